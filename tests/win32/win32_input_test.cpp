// SPDX-License-Identifier: MIT
// Where the pointer is heard of on Win32: crossings of our own windows,
// warped or not, and raw input only while the logic asks for motion from
// the whole screen.
#include "platform/win32/win32_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/win32_window.h"
#include "win32_fixture.h"

namespace {

using platform::win32::Win32Input;
using platform::win32::Win32Window;

class Win32InputTest : public ::testing::Test, public win32test::BackendTest {
 protected:
  void SetUp() override {
    os().input.onPointerMotion = [this] { ++reports_; };
    // Off our windows, and nothing to hear of while only they report.
    os().input.SetMotionEverywhere(false);
    SetCursorPos(kAway.x, kAway.y);
    PumpFor(100);
  }
  void TearDown() override { os().input.onPointerMotion = nullptr; }

  // Warps the pointer as another program would and waits for a report.
  bool WarpIsReported(POINT to) {
    PumpFor(20);
    reports_ = 0;
    SetCursorPos(to.x, to.y);
    return PumpUntil([&] { return reports_ > 0; }, 3000);
  }

  std::unique_ptr<platform::Window> ShownWindow(int left, int top, int width, int height) {
    platform::WindowOptions options;
    options.left = left;
    options.top = top;
    options.width = width;
    options.height = height;
    auto window = os().windows.CreateWindow(options);
    window->SetTopmost(1);
    return window;
  }

  static constexpr POINT kAway{1100, 900};
  int reports_ = 0;
};

TEST_F(Win32InputTest, CrossingsOfOurWindowsAreReportedWithoutRawInput) {
  EXPECT_TRUE(os().input.ReportsCrossings());
  // Under Wine raw input would report the moves over our windows only.
  EXPECT_EQ(os().input.ReportsPointerMotion(), !platform::win32::RunningUnderWine());
  auto window = ShownWindow(200 * 15, 150 * 15, 120 * 15, 80 * 15);
  RECT rect;
  GetWindowRect(static_cast<Win32Window&>(*window).Handle(), &rect);
  const struct {
    const char* what;
    POINT to;
  } warps[] = {
      {"onto the window", {rect.left + 10, rect.top + 10}},
      {"over it", {rect.right - 5, rect.bottom - 5}},
      {"off it", {rect.right + 40, rect.bottom + 40}},
      {"onto it again", {rect.left, rect.top}},
      {"off it again", {kAway.x, kAway.y}},
  };
  for (const auto& warp : warps) EXPECT_TRUE(WarpIsReported(warp.to)) << warp.what;
}

// The raw input devices this process has registered for the mouse.
std::vector<RAWINPUTDEVICE> RegisteredMice() {
  UINT count = 0;
  GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE));
  std::vector<RAWINPUTDEVICE> devices(count);
  if (count > 0 &&
      GetRegisteredRawInputDevices(devices.data(), &count, sizeof(RAWINPUTDEVICE)) == UINT(-1)) {
    return {};
  }
  devices.resize(count);
  std::erase_if(devices, [](const RAWINPUTDEVICE& d) {
    return !(d.usUsagePage == 0x01 && d.usUsage == 0x02);
  });
  return devices;
}

TEST_F(Win32InputTest, RawInputIsRegisteredOnlyWhileMotionIsAskedForEverywhere) {
  // The backend's own input registers nothing under Wine; this one does,
  // as on Windows.
  {
    Win32Input input(context(), true);
    ASSERT_TRUE(input.ReportsPointerMotion());
    std::vector<RAWINPUTDEVICE> mice = RegisteredMice();
    ASSERT_EQ(mice.size(), 1u);
    EXPECT_TRUE(mice[0].dwFlags & RIDEV_INPUTSINK);
    EXPECT_EQ(mice[0].hwndTarget, context().appWindow);
    input.SetMotionEverywhere(false);
    EXPECT_TRUE(RegisteredMice().empty());
    // It still can, when asked again.
    EXPECT_TRUE(input.ReportsPointerMotion());
    input.SetMotionEverywhere(false);
    EXPECT_TRUE(RegisteredMice().empty());
    input.SetMotionEverywhere(true);
    EXPECT_EQ(RegisteredMice().size(), 1u);
    input.SetMotionEverywhere(true);
    EXPECT_EQ(RegisteredMice().size(), 1u);
  }
  EXPECT_TRUE(RegisteredMice().empty());

  Win32Input without(context(), false);
  EXPECT_FALSE(without.ReportsPointerMotion());
  EXPECT_TRUE(without.ReportsCrossings());
  without.SetMotionEverywhere(true);
  EXPECT_TRUE(RegisteredMice().empty());
}

}  // namespace
