// SPDX-License-Identifier: MIT
// Top-level windows: styles, places in twips at the screen's scale, the
// topmost switch, and the timers.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "child_process.h"
#include "platform/win32/win32_call.h"
#include "platform/win32/win32_window.h"
#include "win32_fixture.h"

namespace {

using platform::WindowFrame;
using platform::WindowOptions;
using platform::win32::Dpi;
using platform::win32::Win32Timer;
using platform::win32::Win32Window;
using platform::win32::Win32WindowSystem;

// Milliseconds, with their fraction, for readable failures.
double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// One length, given in twips and in the device pixels it takes at a certain density.
struct DpiCase {
  int dpi;
  int twips;
  int device;
};

TEST(Win32Dpi, TwipsAreInchesAtEveryScale) {
  // Both directions are checked, so a new row must convert without a remainder: 480 * 144 / 1440 =
  // 48 and 1200 * 120 / 1440 = 100. Negative places occur when a window slides above the screen.
  const DpiCase cases[] = {
      {96, 480, 32},    {144, 480, 48},     {192, 480, 64},   {96, -480, -32},
      {144, -480, -48}, {192, 14400, 1920}, {120, 1200, 100}, {144, 960, 96},
  };
  for (const DpiCase& c : cases) {
    const Dpi dpi(c.dpi);
    EXPECT_EQ(dpi.TwipsToDevice(c.twips), c.device) << c.dpi << " dpi, " << c.twips << " twips";
    EXPECT_EQ(dpi.DeviceToTwips(c.device), c.twips) << c.dpi << " dpi, " << c.device << " px";
  }
  EXPECT_DOUBLE_EQ(Dpi(96).TwipsPerPixel(), 15.0);
  EXPECT_DOUBLE_EQ(Dpi(144).TwipsPerPixel(), 10.0);
  // 1440 / 192 is not a whole number, so this ratio has to stay a double.
  EXPECT_DOUBLE_EQ(Dpi(192).TwipsPerPixel(), 7.5);
}

TEST(Win32Dpi, TheLogicsPixelsCoverTheDevicesPixels) {
  // The pointer on device pixel 47 at 144 DPI lies in the logic's pixel
  // 31, the last of a 32-pixel bar; 48 is the first pixel below it.
  EXPECT_EQ(Dpi(144).DeviceToLogical(47), 31);
  // 48 * 96 / 144 is exactly 32, while 47 gives 31.33 and is rounded down.
  EXPECT_EQ(Dpi(144).DeviceToLogical(48), 32);
  // The exact value is -0.5. Rounding goes down, not towards zero; otherwise a pointer just
  // outside the left or top edge would count as being on pixel 0.
  EXPECT_EQ(Dpi(192).DeviceToLogical(-1), -1);
  EXPECT_EQ(Dpi(96).DeviceToLogical(500), 500);
  EXPECT_EQ(Dpi(192).LogicalToDevice(32), 64);
  // A density of zero is replaced by 96, which keeps it out of the divisions.
  EXPECT_EQ(Dpi(0).DotsPerInch(), 96);
}

class Win32WindowTest : public ::testing::Test, public win32test::BackendTest {
 protected:
  // All four numbers are twips. The window comes back hidden; SetTopmost(1) or Show brings it up.
  std::unique_ptr<platform::Window> Make(WindowFrame frame, bool taskbar, int left, int top,
                                         int width, int height) {
    WindowOptions options;
    options.caption = "ウィンドウ";
    options.frame = frame;
    options.taskbarEntry = taskbar;
    options.left = left;
    options.top = top;
    options.width = width;
    options.height = height;
    return os().windows.CreateWindow(options);
  }
  // The cast is unchecked and holds because these windows come from the Win32 backend.
  static HWND Handle(platform::Window& w) { return static_cast<Win32Window&>(w).Handle(); }
  static LONG_PTR Style(platform::Window& w) { return GetWindowLongPtrW(Handle(w), GWL_STYLE); }
  static LONG_PTR ExStyle(platform::Window& w) { return GetWindowLongPtrW(Handle(w), GWL_EXSTYLE); }
};

TEST_F(Win32WindowTest, BorderlessWindowsAreToolWindowsUnlessTheyHaveATaskbarEntry) {
  auto bar = Make(WindowFrame::None, false, 0, 0, 9600, 480);
  auto message = Make(WindowFrame::None, true, 0, 0, 3000, 1200);
  EXPECT_TRUE(Style(*bar) & WS_POPUP);
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so this rules out a thin border as
  // well as a title bar.
  EXPECT_FALSE(Style(*bar) & WS_CAPTION);
  // WS_EX_TOOLWINDOW keeps a window off the taskbar and WS_EX_APPWINDOW puts it there, so each of
  // the two windows must have one and lack the other.
  EXPECT_TRUE(ExStyle(*bar) & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(ExStyle(*bar) & WS_EX_APPWINDOW);
  EXPECT_TRUE(Style(*message) & WS_POPUP);
  EXPECT_FALSE(Style(*message) & WS_CAPTION);
  EXPECT_TRUE(ExStyle(*message) & WS_EX_APPWINDOW);
  EXPECT_FALSE(ExStyle(*message) & WS_EX_TOOLWINDOW);
  wchar_t caption[32] = {};
  GetWindowTextW(Handle(*bar), caption, 32);
  EXPECT_STREQ(caption, L"ウィンドウ");
}

TEST_F(Win32WindowTest, FramedWindowsGetACaptionAndTheirSizeIsTheClientArea) {
  auto chooser = Make(WindowFrame::ToolWindow, false, 1500, 1500, 4875, 3150);
  auto about = Make(WindowFrame::FixedDialog, true, 1500, 1500, 6225, 3900);
  EXPECT_TRUE(Style(*chooser) & WS_CAPTION);
  EXPECT_TRUE(ExStyle(*chooser) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(Style(*about) & WS_CAPTION);
  EXPECT_FALSE(Style(*about) & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
  EXPECT_TRUE(ExStyle(*about) & WS_EX_APPWINDOW);
  RECT client;
  GetClientRect(Handle(*about), &client);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  EXPECT_EQ(client.right, dpi().TwipsToDevice(6225));
  EXPECT_EQ(client.bottom, dpi().TwipsToDevice(3900));
  RECT outer;
  GetWindowRect(Handle(*chooser), &outer);
  // The place, unlike the size, is that of the outer frame.
  EXPECT_EQ(outer.left, dpi().TwipsToDevice(1500));
  EXPECT_EQ(outer.top, dpi().TwipsToDevice(1500));
}

TEST_F(Win32WindowTest, AWindowTheSystemPlacesReportsThatPlaceUntilMoved) {
  WindowOptions options;
  options.frame = WindowFrame::FixedDialog;
  options.width = 6225;
  options.height = 3900;
  options.placedBySystem = true;
  auto about = os().windows.CreateWindow(options);
  about->Show();
  RECT rect;
  GetWindowRect(Handle(*about), &rect);
  // No place was asked for, so Left and Top have to agree with the rectangle Windows chose.
  EXPECT_EQ(about->Left(), dpi().DeviceToTwips(rect.left));
  EXPECT_EQ(about->Top(), dpi().DeviceToTwips(rect.top));
  about->Move(1500, 3000);
  GetWindowRect(Handle(*about), &rect);
  EXPECT_EQ(rect.left, dpi().TwipsToDevice(1500));
  EXPECT_EQ(rect.top, dpi().TwipsToDevice(3000));
  EXPECT_EQ(about->Left(), 1500);
}

TEST_F(Win32WindowTest, PlacesInTwipsReachTheScreenAndAboveIt) {
  auto bar = Make(WindowFrame::None, false, 0, 0, 9600, 480);
  bar->SetTopmost(1);
  // The bar is 480 twips high, so at -480 it lies wholly above the screen's upper edge; its place
  // must not be pushed back into view.
  bar->Move(0, -480);
  RECT rect;
  GetWindowRect(Handle(*bar), &rect);
  EXPECT_EQ(rect.top, dpi().TwipsToDevice(-480));
  EXPECT_EQ(rect.bottom - rect.top, dpi().TwipsToDevice(480));
  EXPECT_EQ(rect.right - rect.left, dpi().TwipsToDevice(9600));
  EXPECT_EQ(bar->Top(), -480);
  bar->Move(150, -240);
  bar->Resize(4800, 480);
  GetWindowRect(Handle(*bar), &rect);
  EXPECT_EQ(rect.left, dpi().TwipsToDevice(150));
  EXPECT_EQ(rect.top, dpi().TwipsToDevice(-240));
  EXPECT_EQ(rect.right - rect.left, dpi().TwipsToDevice(4800));
  // At 120 dots per inch 150 twips are 12.5 pixels, so the window's rectangle could not give back
  // 150. Left has to answer with the twips it was given.
  EXPECT_EQ(bar->Left(), 150);
  EXPECT_EQ(bar->Width(), 4800);
}

TEST_F(Win32WindowTest, OnADenserScreenTheSamePlacesTakeMoreDevicePixels) {
  // A screen of 144 dots per inch, whatever this one has.
  context().dpi = Dpi(144);
  // The density is replaced before the window is made, as creation already converts the place and
  // size.
  auto bar = Make(WindowFrame::None, false, 0, -480, 9600, 480);
  RECT rect;
  GetWindowRect(Handle(*bar), &rect);
  // -480 * 144 / 1440 = -48, and the height of 48 brings the lower edge to 0; 9600 twips become
  // 960 pixels.
  EXPECT_EQ(rect.top, -48);
  EXPECT_EQ(rect.bottom, 0);
  EXPECT_EQ(rect.right - rect.left, 960);
  bar->Move(0, -240);
  GetWindowRect(Handle(*bar), &rect);
  EXPECT_EQ(rect.top, -24);
  // The pointer comes in the logic's pixels, a third fewer.
  SetCursorPos(300, 150);
  POINT p;
  // The position is read back, since a small screen may have clipped it. If it was reached, 300
  // and 150 become 200 and 100.
  GetCursorPos(&p);
  const platform::Point logical = os().input.CursorPos();
  EXPECT_EQ(logical.x, p.x * 96 / 144);
  EXPECT_EQ(logical.y, p.y * 96 / 144);
}

TEST_F(Win32WindowTest, TheSessionsEndSavesAsATerminationDoes) {
  int terminated = 0;
  os().process.onTerminate = [&] { ++terminated; };
  // The question is answered with yes but nothing is saved yet, as another program may still stop
  // the end of the session.
  EXPECT_EQ(SendMessageW(context().appWindow, WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(terminated, 0);
  // A cancelled end of session is no end.
  SendMessageW(context().appWindow, WM_ENDSESSION, FALSE, 0);
  EXPECT_EQ(terminated, 0);
  SendMessageW(context().appWindow, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(terminated, 1);
  // A polite close from outside (taskkill without /f) too.
  SendMessageW(context().appWindow, WM_CLOSE, 0, 0);
  // The count goes on to 2: each of these messages calls the handler anew, even after an earlier
  // one did.
  EXPECT_EQ(terminated, 2);
  // The handler refers to a local variable, so it is removed before that variable is gone.
  os().process.onTerminate = nullptr;
}

TEST_F(Win32WindowTest, ASecondCopysCallReachesTheProcess) {
  int called = 0;
  os().process.onCalledByAnotherCopy = [&] { ++called; };
  // Posted, as a call from another process would be, so it arrives only when the message loop
  // runs.
  PostMessageW(context().appWindow, platform::win32::CallMessage(), 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return called == 1; }));
  os().process.onCalledByAnotherCopy = nullptr;
}

TEST_F(Win32WindowTest, SetTopmostShowsAndStacksAndOtherValuesDoNothing) {
  auto menu = Make(WindowFrame::None, false, 0, 480, 1500, 3000);
  EXPECT_FALSE(menu->Visible());
  menu->SetTopmost(2);
  // 2 is no known value: the window is neither shown nor made topmost.
  EXPECT_FALSE(menu->Visible());
  EXPECT_FALSE(ExStyle(*menu) & WS_EX_TOPMOST);
  menu->SetTopmost(1);
  EXPECT_TRUE(menu->Visible());
  EXPECT_TRUE(ExStyle(*menu) & WS_EX_TOPMOST);
  // Shown without taking the focus from the program in front.
  EXPECT_NE(GetForegroundWindow(), Handle(*menu));
  menu->SetTopmost(-1);
  // -1 leaves the switch as it was; only 0 turns it off.
  EXPECT_TRUE(ExStyle(*menu) & WS_EX_TOPMOST);
  menu->SetTopmost(0);
  EXPECT_FALSE(ExStyle(*menu) & WS_EX_TOPMOST);
  menu->Hide();
  EXPECT_FALSE(menu->Visible());
}

TEST_F(Win32WindowTest, TheScreenIsMeasuredInTwipsOfItsRealScale) {
  // The system metric is in device pixels: a width of 1920 at 192 dots per inch makes 14400 twips.
  EXPECT_EQ(os().screen.WidthTwips(), dpi().DeviceToTwips(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(os().screen.HeightTwips(), dpi().DeviceToTwips(GetSystemMetrics(SM_CYSCREEN)));
  POINT p;
  GetCursorPos(&p);
  const platform::Point logical = os().input.CursorPos();
  EXPECT_EQ(logical.x, dpi().DeviceToLogical(static_cast<int>(p.x)));
}

TEST(Win32ProgramIcon, RgbaPicturesBecomeIconsOfTheirSize) {
  // Four bytes a pixel, 1024 in all; zeros everywhere mean fully transparent.
  platform::win32::IconPicture picture{16, std::vector<std::uint8_t>(16 * 16 * 4, 0)};
  // A red dot in the middle, transparent elsewhere.
  for (int i : {7 * 16 + 7, 7 * 16 + 8, 8 * 16 + 7, 8 * 16 + 8}) {
    // The first index is 7 * 16 + 7 = 119, so its red byte is at 476 and its alpha byte, three
    // further on, at 479.
    picture.rgba[i * 4] = 255;
    picture.rgba[i * 4 + 3] = 255;
  }
  HICON icon = platform::win32::IconOf(picture);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  // GetIconInfo hands out new copies of both bitmaps, which the caller has to delete apart from
  // the icon.
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP color{};
  GetObjectW(info.hbmColor, sizeof color, &color);
  EXPECT_EQ(color.bmWidth, 16);
  EXPECT_EQ(color.bmHeight, 16);
  EXPECT_EQ(color.bmBitsPixel, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  // Ten bytes are too few for 16 x 16 pixels, which need 1024, so no icon is made; the same goes
  // for an empty picture.
  EXPECT_EQ(platform::win32::IconOf({16, std::vector<std::uint8_t>(10)}), nullptr);
  EXPECT_EQ(platform::win32::IconOf({}), nullptr);
}

TEST_F(Win32WindowTest, TheCloseBoxAsksTheLogic) {
  auto about = Make(WindowFrame::FixedDialog, true, 1500, 1500, 6225, 3900);
  int asked = 0;
  about->onCloseRequest = [&] { ++asked; };
  SendMessageW(Handle(*about), WM_CLOSE, 0, 0);
  EXPECT_EQ(asked, 1);
  // By default WM_CLOSE destroys the window. Here it only calls the handler, and the window lives
  // on until the logic lets go of it.
  EXPECT_TRUE(IsWindow(Handle(*about)));
}

TEST_F(Win32WindowTest, KeysReachTheWindowsKeyPreview) {
  auto bar = Make(WindowFrame::None, false, 0, 0, 9600, 480);
  std::vector<int> keys;
  bar->onKeyDown = [&](int key) { keys.push_back(key); };
  // Posting straight to the window goes around the keyboard focus, so the bar need not be shown or
  // active.
  PostMessageW(Handle(*bar), WM_KEYDOWN, VK_RIGHT, 0);
  PostMessageW(Handle(*bar), WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(PumpUntil([&] { return keys.size() == 2; }));
  EXPECT_EQ(keys, (std::vector<int>{platform::kKeyRight, platform::kKeyEnter}));
}

TEST_F(Win32WindowTest, KeysLostToAnotherProgramAreToldButNotWhenKeptByUsOrGivenBack) {
  auto bar = Make(WindowFrame::None, false, 1500, 1500, 3000, 480);
  auto about = Make(WindowFrame::FixedDialog, true, 6000, 1500, 6225, 3900);
  int lost = 0;
  bar->onFocusLost = [&] { ++lost; };
  const auto activeIs = [](HWND hwnd) { return [hwnd] { return GetForegroundWindow() == hwnd; }; };
  bar->Show();
  bar->TakeFocus();
  ASSERT_TRUE(PumpUntil(activeIs(Handle(*bar))));
  // To a window of ours: nothing lost.
  about->Show();
  about->TakeFocus();
  ASSERT_TRUE(PumpUntil(activeIs(Handle(*about))));
  bar->TakeFocus();
  ASSERT_TRUE(PumpUntil(activeIs(Handle(*bar))));
  PumpFor(100);
  EXPECT_EQ(lost, 0);
  // Another program's window takes them.
  platform::win32::testing::ChildProcess other(MENDLE_FULL_SCREEN_WINDOW, {});
  ASSERT_TRUE(other.Started());
  ASSERT_TRUE(PumpUntil([&] { return lost > 0; }, 15000));
  EXPECT_EQ(lost, 1);
  const HWND otherWindow = GetForegroundWindow();
  ASSERT_NE(otherWindow, Handle(*bar));
  // Given back by the program itself: nothing to tell.
  os().windows.NoteFocusOwner();
  bar->TakeFocus();
  ASSERT_TRUE(PumpUntil(activeIs(Handle(*bar))));
  os().windows.GiveFocusBack();
  ASSERT_TRUE(PumpUntil(activeIs(otherWindow)));
  PumpFor(200);
  EXPECT_EQ(lost, 1);
  // And taken by the user again later, it is.
  bar->TakeFocus();
  ASSERT_TRUE(PumpUntil(activeIs(Handle(*bar))));
  SetForegroundWindow(otherWindow);
  ASSERT_TRUE(PumpUntil([&] { return lost == 2; }));
}

TEST_F(Win32WindowTest, TimersTickOnTheirIntervalButNeverInsideAHandler) {
  int ticks = 0;
  auto timer = os().windows.CreateTimer(10, true, [&] { ++ticks; });
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  timer->SetEnabled(false);
  const int stopped = ticks;
  // Six intervals pass without a tick after the timer was disabled.
  PumpFor(60);
  EXPECT_EQ(ticks, stopped);

  // A modal loop inside a handler (as a message box runs) lets no tick in.
  timer->SetEnabled(true);
  // Starts at -1 so that a handler which never ran cannot pass for one that saw no ticks.
  int inside = -1;
  std::function<void()> handler = [&] {
    const int before = ticks;
    // This pumps messages for eight intervals while CallHandler still holds the gate, which is
    // what keeps the ticks out.
    PumpFor(80);
    inside = ticks - before;
  };
  platform::CallHandler(context().gate, handler);
  EXPECT_EQ(inside, 0);
  // The timer is not stopped by this; its ticks go on once the handler has returned.
  ASSERT_TRUE(PumpUntil([&] { return ticks > stopped; }));
}

TEST_F(Win32WindowTest, ASleepingTimerSkipsItsTicksAndCountsThemWhenWoken) {
  using std::chrono::steady_clock;
  int ticks = 0;
  // The schedule starts inside CreateTimer and is read inside Wake: a loaded
  // machine may stall the test anywhere around those calls, so the count is
  // checked against the times that bracket them.
  const auto beforeCreate = steady_clock::now();
  auto timer = os().windows.CreateTimer(20, true, [&] { ++ticks; });
  const auto afterCreate = steady_clock::now();
  timer->Sleep();
  EXPECT_TRUE(timer->Asleep());
  EXPECT_TRUE(timer->Enabled());
  // 150 ms hold seven whole intervals of 20 ms, the least that Wake may report below.
  PumpFor(150);
  EXPECT_EQ(ticks, 0);
  const auto beforeWake = steady_clock::now();
  const std::int64_t skipped = timer->Wake();
  const auto afterWake = steady_clock::now();
  EXPECT_FALSE(timer->Asleep());
  // Every whole interval of the sleep, counted from the start of the schedule.
  EXPECT_GE(skipped, (beforeWake - afterCreate) / std::chrono::milliseconds(20));
  // Dividing two durations gives a whole number, rounded down. The inner pair of times gives the
  // shortest possible sleep and the outer pair the longest, so the true count lies between them
  // however long the calls took.
  EXPECT_LE(skipped, (afterWake - beforeCreate) / std::chrono::milliseconds(20));
  EXPECT_GE(skipped, 7);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 2; }));
  // Disabling ends a sleep.
  timer->Sleep();
  timer->SetEnabled(false);
  EXPECT_FALSE(timer->Asleep());
  // A timer that is not asleep has skipped nothing.
  EXPECT_EQ(timer->Wake(), 0);
}

TEST_F(Win32WindowTest, AfterItsFirstTickAWokenTimerTicksOnItsWholeIntervalAgain) {
  // Woken 30 ms before a moment of its stepped schedule, the timer ticks
  // about 30 ms later, and from that tick on a whole interval apart, not
  // every 30 ms. A loaded machine only delays ticks: the first tick is
  // allowed half an interval. Windows keeps timer periods in its clock's
  // ticks of 15.6 ms, so a tick may come up to one of them early.
  using namespace std::chrono_literals;
  using std::chrono::steady_clock;
  constexpr auto kInterval = 400ms;
  constexpr auto kEarly = 16ms;
  steady_clock::time_point stepped{};
  std::vector<steady_clock::time_point> ticks;
  Win32Timer timer(
      static_cast<Win32WindowSystem&>(os().windows), context(), static_cast<int>(kInterval.count()),
      true, [&] { ticks.push_back(steady_clock::now()); }, [&] { return stepped; });
  timer.Sleep();
  stepped += 3 * kInterval - 30ms;
  const auto woke = steady_clock::now();
  EXPECT_EQ(timer.Wake(), 2);
  ASSERT_TRUE(PumpUntil([&] { return ticks.size() >= 3; }));
  timer.SetEnabled(false);
  EXPECT_GE(Ms(ticks[0] - woke), Ms(30ms - kEarly));
  EXPECT_LT(Ms(ticks[0] - woke), Ms(kInterval / 2));
  EXPECT_GE(Ms(ticks[1] - ticks[0]), Ms(kInterval - kEarly));
  EXPECT_GE(Ms(ticks[2] - ticks[0]), Ms(2 * (kInterval - kEarly)));
}

TEST(Win32TimerInterval, SetTimerIsGivenNoIntervalBelowWindowsMinimum) {
  const struct {
    int asked;
    UINT given;
  } cases[] = {{-5, 10}, {0, 10},  {1, 10},  {9, 10},
               {10, 10}, {11, 11}, {55, 55}, {3600000, 3600000}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::win32::SetTimerInterval(c.asked), c.given) << c.asked << " ms";
  }
}

TEST_F(Win32WindowTest, ATimerMayDestroyItselfInItsOwnTick) {
  std::unique_ptr<platform::Timer> timer;
  int ticks = 0;
  timer = os().windows.CreateTimer(10, true, [&] {
    ++ticks;
    // This destroys the timer while its own callback is running, so the callback must not touch
    // its captures afterwards; the count is raised first for that reason.
    timer.reset();
  });
  ASSERT_TRUE(PumpUntil([&] { return timer == nullptr; }));
  // Five more intervals, in which a tick already under way for the destroyed timer would show.
  PumpFor(50);
  EXPECT_EQ(ticks, 1);
}

TEST_F(Win32WindowTest, EveryHandlerEndsWithTheAfterHandlerCall) {
  int done = 0;
  os().windows.onHandlerDone = [&] { ++done; };
  int ticks = 0;
  auto timer = os().windows.CreateTimer(10, true, [&] { ++ticks; });
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 2; }));
  timer->SetEnabled(false);
  // Not an exact match: other handlers may have run as well, and each of them ends with this call
  // too.
  EXPECT_GE(done, ticks);
  os().windows.onHandlerDone = nullptr;
}

}  // namespace
