// SPDX-License-Identifier: MIT
// Where the pointer is heard of on Win32: crossings of our own windows and
// of the watched places, warped or not, and raw input only while the logic
// asks for motion from the whole screen.
#include "platform/win32/win32_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/win32/win32_drag_watch.h"
#include "platform/win32/win32_surface_view.h"
#include "platform/win32/win32_watched_places.h"
#include "platform/win32/win32_window.h"
#include "win32_fixture.h"

namespace {

using platform::PixelRect;
using platform::win32::Dpi;
using platform::win32::kWatchedPlaceClass;
using platform::win32::Win32Input;
using platform::win32::Win32SurfaceView;
using platform::win32::Win32Window;

bool IsWatchedPlace(HWND hwnd) {
  wchar_t name[64] = {};
  return hwnd && GetClassNameW(hwnd, name, 64) && lstrcmpW(name, kWatchedPlaceClass) == 0;
}

// The watched places' windows of this thread, shown or not.
std::vector<HWND> WatchedWindows(bool visibleOnly) {
  struct Found {
    bool visibleOnly;
    std::vector<HWND> windows;
  } found{visibleOnly, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto& f = *reinterpret_cast<Found*>(param);
        if (IsWatchedPlace(hwnd) && (!f.visibleOnly || IsWindowVisible(hwnd))) {
          f.windows.push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

// Whether a drag over the window goes to a drop target of ours: a window
// can have one only, so a probe's registration is refused.
bool HasDropTarget(HWND hwnd) {
  IDropTarget* probe = platform::win32::CreateDragWatch(true, {});
  const HRESULT result = RegisterDragDrop(hwnd, probe);
  if (result == S_OK) RevokeDragDrop(hwnd);
  probe->Release();
  return result == DRAGDROP_E_ALREADYREGISTERED;
}

std::string Describe(const PixelRect& r) {
  return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + " - " +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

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

TEST_F(Win32InputTest, UnderWineTheLeaveIsLookedForEveryTenMilliseconds) {
  auto window = ShownWindow(200 * 15, 150 * 15, 120 * 15, 80 * 15);
  HWND hwnd = static_cast<Win32Window&>(*window).Handle();
  RECT rect;
  GetWindowRect(hwnd, &rect);
  ASSERT_TRUE(WarpIsReported(POINT{rect.left + 10, rect.top + 10}));
  TRACKMOUSEEVENT tracked{sizeof tracked, TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&tracked));
  EXPECT_EQ(tracked.hwndTrack, hwnd);
  EXPECT_TRUE(tracked.dwFlags & TME_LEAVE);
  if (platform::win32::RunningUnderWine()) {
    // Wine looks for the leave at the hover time: a leave 400 ms late
    // would keep a sleeping poll asleep that long.
    EXPECT_TRUE(tracked.dwFlags & TME_HOVER);
    EXPECT_EQ(tracked.dwHoverTime, static_cast<DWORD>(USER_TIMER_MINIMUM));
  } else {
    EXPECT_FALSE(tracked.dwFlags & TME_HOVER);
  }
  EXPECT_TRUE(WarpIsReported(kAway));
}

TEST_F(Win32InputTest, WatchedPlacesAreWindowsNobodySeesThatTakeThePointer) {
  const struct {
    int dpi;
    std::vector<PixelRect> places;
  } cases[] = {
      {96, {{0, 0, 1, 2}, {300, 0, 524, 2}}},
      {96, {{700, 0, 701, 2}}},
      {144, {{40, 0, 41, 2}, {500, 0, 724, 2}}},
  };
  HWND foreground = GetForegroundWindow();
  for (const auto& c : cases) {
    context().dpi = Dpi(c.dpi);
    os().input.SetWatchedPlaces(c.places);
    EXPECT_EQ(WatchedWindows(true).size(), c.places.size()) << c.dpi << " dpi";
    for (const PixelRect& place : c.places) {
      SCOPED_TRACE(Describe(place) + " at " + std::to_string(c.dpi) + " dpi");
      const Dpi& dpi = context().dpi;
      const RECT device{dpi.LogicalToDevice(place.left), dpi.LogicalToDevice(place.top),
                        dpi.LogicalToDevice(place.right), dpi.LogicalToDevice(place.bottom)};
      HWND hwnd = WindowFromPoint(POINT{device.left, device.top});
      ASSERT_TRUE(IsWatchedPlace(hwnd));
      EXPECT_EQ(WindowFromPoint(POINT{device.right - 1, device.bottom - 1}), hwnd);
      EXPECT_NE(WindowFromPoint(POINT{device.right, device.top}), hwnd);
      EXPECT_NE(WindowFromPoint(POINT{device.left, device.bottom}), hwnd);
      RECT rect;
      GetWindowRect(hwnd, &rect);
      EXPECT_TRUE(EqualRect(&rect, &device));
      const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
      for (LONG_PTR flag : std::initializer_list<LONG_PTR>{WS_EX_LAYERED, WS_EX_TOOLWINDOW,
                                                           WS_EX_TOPMOST, WS_EX_NOACTIVATE}) {
        EXPECT_TRUE(ex & flag) << std::hex << flag;
      }
      BYTE alpha = 0;
      DWORD flags = 0;
      ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags));
      EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
      EXPECT_EQ(alpha, 1);

      // The pointer's arrival and its leave, warped, are heard of.
      EXPECT_TRUE(WarpIsReported(POINT{device.right - 1, device.top}));
      EXPECT_TRUE(WarpIsReported(POINT{device.left, device.bottom + 30}));
      EXPECT_TRUE(WarpIsReported(POINT{device.left, device.bottom - 1}));
      EXPECT_TRUE(WarpIsReported(kAway));
    }
    EXPECT_EQ(GetForegroundWindow(), foreground);
  }
  // None stays where nothing is watched any more.
  os().input.SetWatchedPlaces({});
  EXPECT_TRUE(WatchedWindows(true).empty());
  for (const auto& c : cases) {
    for (const PixelRect& place : c.places) {
      const Dpi dpi(c.dpi);
      EXPECT_FALSE(IsWatchedPlace(
          WindowFromPoint(POINT{dpi.LogicalToDevice(place.left), dpi.LogicalToDevice(place.top)})))
          << Describe(place);
    }
  }
  EXPECT_FALSE(WarpIsReported(POINT{0, 0}));
}

TEST_F(Win32InputTest, TheWatchedPlacesWindowsGoWithTheInput) {
  {
    Win32Input input(context(), false);
    input.SetWatchedPlaces({{0, 0, 1, 2}, {10, 0, 30, 2}});
    EXPECT_EQ(WatchedWindows(true).size(), 2u);
    input.SetWatchedPlaces({{50, 0, 51, 2}});
    EXPECT_EQ(WatchedWindows(true).size(), 1u);
  }
  EXPECT_TRUE(WatchedWindows(false).empty());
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

// While another program drags, it holds the pointer and no mouse message
// reaches us: only the drag's calls on a drop target tell where it goes.
TEST_F(Win32InputTest, AnotherProgramsDragIsHeardOverOurWindowsAndTheWatchedPlaces) {
  ASSERT_TRUE(os().input.CanListenToItsOwnAlone());
  auto window = ShownWindow(200, 0, 100, 20);
  platform::Surface picture(100, 20, platform::kWhite);
  auto view = window->CreateSurfaceView(picture);
  HWND hwnd = static_cast<Win32SurfaceView&>(*view).Handle();
  EXPECT_TRUE(HasDropTarget(hwnd));
  // A window that takes dropped files gets them as WM_DROPFILES, which a
  // drop target would take from it.
  view->SetAcceptsDrops(true);
  EXPECT_FALSE(HasDropTarget(hwnd));
  EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  view->SetAcceptsDrops(false);
  EXPECT_TRUE(HasDropTarget(hwnd));

  os().input.SetWatchedPlaces({{300, 0, 524, 2}});
  const std::vector<HWND> watched = WatchedWindows(true);
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_TRUE(HasDropTarget(watched[0]));

  // What OLE calls as the drag comes, moves and goes: each is heard of,
  // and the drag is told that nothing can be dropped here.
  IDropTarget* watch = context().dragWatch;
  ASSERT_NE(watch, nullptr);
  const POINTL at{400, 0};
  const struct {
    const char* call;
    std::function<HRESULT(DWORD*)> make;
  } calls[] = {
      {"DragEnter",
       [&](DWORD* effect) { return watch->DragEnter(nullptr, MK_LBUTTON, at, effect); }},
      {"DragOver", [&](DWORD* effect) { return watch->DragOver(MK_LBUTTON, at, effect); }},
      {"DragLeave", [&](DWORD*) { return watch->DragLeave(); }},
      {"Drop", [&](DWORD* effect) { return watch->Drop(nullptr, 0, at, effect); }},
  };
  for (const auto& c : calls) {
    reports_ = 0;
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    EXPECT_EQ(c.make(&effect), S_OK) << c.call;
    EXPECT_EQ(reports_, 1) << c.call;
    if (std::string(c.call) != "DragLeave") {
      EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE)) << c.call;
    }
  }
}
