// SPDX-License-Identifier: MIT
// Windows, surface views, timers and keys of the Qt backend, on the
// offscreen platform.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_gate.h"
#include "platform/qt/qt_input.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_screen.h"
#include "platform/qt/qt_surface_view.h"
#include "platform/qt/qt_units.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_x11.h"

namespace {

using platform::Surface;
using platform::WindowFrame;
using platform::WindowOptions;
using platform::qt::HandlerGate;
using platform::qt::KeyboardState;
using platform::qt::QtInput;
using platform::qt::QtScreen;
using platform::qt::QtSurfaceView;
using platform::qt::QtWindow;
using platform::qt::QtWindowSystem;
using platform::qt::X11;

using backend_test::EnsureApp;

// Lets queued events (deferred deletes among them) run.
void Settle() {
  // Handling one event may queue others, such as a deletion that posts further deletions, so a few
  // rounds are made.
  for (int i = 0; i < 3; ++i) {
    // Deferred deletes are asked for by type, because processEvents alone does not run them when
    // no event loop is there to return to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

class QtWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
  // Windows local to a test are gone by now, but their widgets may still wait for deletion; that
  // runs here, while the gate, keyboard and window system exist.
  void TearDown() override { Settle(); }

  // Ownership passes from the interface pointer to one of the concrete type, so that tests can
  // reach Widget, MovedBySystem and Dragging. The unchecked cast relies on the window system being
  // the Qt one.
  std::unique_ptr<QtWindow> MakeWindow(WindowOptions options = {}) {
    auto window = windows.CreateWindow(options);
    return std::unique_ptr<QtWindow>(static_cast<QtWindow*>(window.release()));
  }

  HandlerGate gate;
  KeyboardState keyboard;
  X11 x11;
  QtWindowSystem windows{gate, keyboard, x11};
};

// A surface with a different colour at every pixel, so that a shifted or
// scaled presentation shows.
Surface Pattern(int width, int height) {
  Surface surface(width, height, platform::kWhite);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // 7 and 11 are odd, so their multiples modulo 256 do not repeat for coordinates below 256:
      // red alone tells the column and green the row. Pixel (40, 25) gets 280 % 256 = 24, 275 %
      // 256 = 19 and 195.
      surface.SetPixel(x, y, platform::Rgb(x * 7 % 256, y * 11 % 256, (x + y) * 3 % 256));
    }
  }
  return surface;
}

platform::Color PixelOf(const QImage& image, int x, int y) {
  // QImage returns an alpha byte on top, which the colours compared here do not have.
  return image.pixel(x, y) & 0xFFFFFFu;
}

// A pointer event as the window system delivers it to the window, at a
// place in the window and, when given, a global place of its own.
void SendMouse(QWidget* top, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, std::optional<QPoint> global = std::nullopt) {
  // Without a global place the window's present position decides it. Drag tests pass their own,
  // because the window moves under the pointer between events.
  QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(global.value_or(top->mapToGlobal(at))),
                    button, buttons, Qt::NoModifier);
  // The event goes to the native window, not to a widget, so that Qt itself finds the child under
  // the pointer and keeps sending to it while a button is held. The handle must exist, so the
  // window has to be shown first.
  QCoreApplication::sendEvent(top->windowHandle(), &event);
}

// Like the mouse events, keys enter at the native window and Qt passes them on to the widget with
// the focus. The window must have been shown.
void SendKey(QWidget* top, QEvent::Type type, int key,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
  QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
  QCoreApplication::sendEvent(top->windowHandle(), &event);
}

TEST(QtUnits, TwipsBecomeLogicalPixelsAndBack) {
  struct Case {
    int twips;
    int pixels;
  };
  // A pixel is 15 twips, rounded to the nearest and alike on both sides of zero: 7 twips give 0
  // and 8 give 1, just as -7 gives 0 and -8 gives -1.
  const Case cases[] = {{0, 0},      {15, 1},   {-480, -32}, {480, 32},  {14400, 960},
                        {3345, 223}, {675, 45}, {-150, -10}, {7, 0},     {8, 1},
                        {-7, 0},     {-8, -1},  {2025, 135}, {1500, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::qt::TwipsToPixels(c.twips), c.pixels) << c.twips << " twips";
  }
  EXPECT_EQ(platform::qt::PixelsToTwips(-32), -480);
  EXPECT_EQ(platform::qt::PixelsToTwips(960), 14400);
}

TEST_F(QtWindowTest, ScreenIsThePrimaryScreenInTwips) {
  QtScreen screen(gate);
  const QRect geometry = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(screen.WidthTwips(), geometry.width() * 15);
  EXPECT_EQ(screen.HeightTwips(), geometry.height() * 15);
  EXPECT_GT(screen.WidthTwips(), 0);
}

TEST_F(QtWindowTest, PlacesAreKeptInTwipsAndShownInPixels) {
  WindowOptions options;
  options.left = 7680;
  options.top = -150;
  options.width = 1500;
  options.height = 240;
  auto window = MakeWindow(options);
  EXPECT_EQ(window->Left(), 7680);
  EXPECT_EQ(window->Top(), -150);
  // 7680 / 15 = 512 and -150 / 15 = -10: places above or left of the screen are kept, not clamped
  // to 0.
  EXPECT_EQ(window->Widget()->pos(), QPoint(512, -10));
  EXPECT_EQ(window->Widget()->size(), QSize(100, 16));
  EXPECT_FALSE(window->Visible());

  window->Move(0, -480);
  window->Resize(14400, 480);
  EXPECT_EQ(window->Top(), -480);
  EXPECT_EQ(window->Width(), 14400);
  EXPECT_EQ(window->Widget()->pos(), QPoint(0, -32));
  EXPECT_EQ(window->Widget()->size(), QSize(960, 32));

  // A value between two pixels reads back as it was written.
  window->Move(7, 22);
  // 7 twips round to pixel 0 and 22 to pixel 1, so reading the place back from the widget would
  // give 0 and 15. The window therefore has to remember the twips themselves.
  EXPECT_EQ(window->Left(), 7);
  EXPECT_EQ(window->Top(), 22);
}

TEST_F(QtWindowTest, LateReportsOfOwnMovesAreNotMistakenForUserMoves) {
  WindowOptions managed;
  // The taskbar entry puts the window under the window manager. The default window bypasses it and
  // ignores such reports, as the next test shows.
  managed.taskbarEntry = true;
  auto window = MakeWindow(managed);
  window->Move(0, 480);
  window->Move(0, 360);
  window->Move(0, 240);
  // The window system confirms the earlier places late; the window stays
  // where it was last sent.
  window->MovedBySystem(QPoint(0, 32));
  // Reports come in pixels: 32 is the 480 twips of the first move, and 24 in the next report is
  // the 360 of the second. Both are known as places the window was sent to, so 240 stands.
  EXPECT_EQ(window->Top(), 240);
  window->MovedBySystem(QPoint(0, 24));
  EXPECT_EQ(window->Top(), 240);
  // A place nobody asked for is where the user or the window manager put it.
  window->MovedBySystem(QPoint(300, 200));
  // An unknown place is taken over and converted: 300 * 15 = 4500 and 200 * 15 = 3000.
  EXPECT_EQ(window->Left(), 4500);
  EXPECT_EQ(window->Top(), 3000);
}

TEST_F(QtWindowTest, NothingButTheProgramMovesAWindowThatBypassesTheWindowManager) {
  auto window = MakeWindow();
  ASSERT_TRUE(window->BypassesWindowManager());
  window->Move(0, -120);
  window->MovedBySystem(QPoint(0, 0));
  window->MovedBySystem(QPoint(300, 200));
  // Even (300, 200), a place never asked for, is ignored here, where a managed window would have
  // taken it over.
  EXPECT_EQ(window->Left(), 0);
  EXPECT_EQ(window->Top(), -120);
}

TEST_F(QtWindowTest, AMoveBackToAPlaceQtWronglyBelievesItHoldsIsStillMade) {
  auto window = MakeWindow();
  window->Show();
  window->Move(0, 0);
  window->Move(0, -120);
  // A late confirmation of the first place makes Qt believe the window is
  // at 0 again; moving there must not be skipped.
  window->Widget()->move(0, 0);
  // The line above moved the widget directly, past the window's own Move, so Qt's idea of the
  // place and the last place asked for, -120 twips, disagree at this point.
  window->Move(0, 0);
  EXPECT_EQ(window->Widget()->pos(), QPoint(0, 0));
  EXPECT_EQ(window->Top(), 0);
}

TEST_F(QtWindowTest, WindowKindsGetTheirFlags) {
  struct Case {
    WindowFrame frame;
    bool taskbarEntry;
    bool bypass;
    Qt::WindowType type;
  };
  // In these cases only a window with neither a frame nor a taskbar entry bypasses the window
  // manager; either one is enough to have it managed.
  const Case cases[] = {
      {WindowFrame::None, false, true, Qt::Window},
      {WindowFrame::None, true, false, Qt::Window},
      {WindowFrame::ToolWindow, false, false, Qt::Tool},
      {WindowFrame::FixedDialog, true, false, Qt::Dialog},
  };
  for (const Case& c : cases) {
    WindowOptions options;
    options.frame = c.frame;
    options.taskbarEntry = c.taskbarEntry;
    auto window = MakeWindow(options);
    const Qt::WindowFlags flags = window->Widget()->windowFlags();
    EXPECT_EQ(window->BypassesWindowManager(), c.bypass);
    EXPECT_EQ(flags.testFlag(Qt::X11BypassWindowManagerHint), c.bypass);
    // Qt's window types share bits (Tool and Dialog both contain the Window bit), so the type is
    // compared whole under the mask rather than tested as a flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, c.type);
    EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), c.frame == WindowFrame::None);
    if (c.frame != WindowFrame::None) {
      EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
      EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
      EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
    // Showing a window of any of these kinds must not take the focus from the program being used.
    EXPECT_TRUE(window->Widget()->testAttribute(Qt::WA_ShowWithoutActivating));
  }
}

TEST_F(QtWindowTest, TopmostShowsRaisesAndStaysOnTop) {
  auto window = MakeWindow();
  // A value other than 0 and 1 does nothing at all: it does not even show the hidden window.
  window->SetTopmost(2);
  EXPECT_FALSE(window->Visible());
  EXPECT_FALSE(window->Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  window->SetTopmost(1);
  EXPECT_TRUE(window->Visible());
  EXPECT_TRUE(window->Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  ASSERT_NE(window->Widget()->windowHandle(), nullptr);
  // The widget and its native window each hold flags of their own, so both are checked; a change
  // to one alone would leave them out of step.
  EXPECT_TRUE(window->Widget()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

  // Other values change nothing; 0 ends it and leaves the window shown.
  window->SetTopmost(-1);
  EXPECT_TRUE(window->Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  window->SetTopmost(0);
  EXPECT_TRUE(window->Visible());
  EXPECT_FALSE(window->Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(window->Widget()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

  window->Hide();
  EXPECT_FALSE(window->Visible());
  window->Show();
  EXPECT_TRUE(window->Visible());
}

TEST_F(QtWindowTest, CloseRequestIsReportedAndTheWindowStays) {
  WindowOptions options;
  options.frame = WindowFrame::FixedDialog;
  auto window = MakeWindow(options);
  window->Show();
  int requests = 0;
  window->onCloseRequest = [&] { ++requests; };
  // close returns false because the close event is refused: the window only reports the request,
  // and whether it goes is left to the handler.
  EXPECT_FALSE(window->Widget()->close());
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(window->Visible());
}

TEST_F(QtWindowTest, TheLogicMayDestroyAWindowFromItsOwnCloseRequest) {
  auto window = MakeWindow();
  window->Show();
  // A QPointer turns null when its widget is deleted, so it can be asked after the window is gone,
  // when a plain pointer would dangle.
  QPointer<QWidget> widget = window->Widget();
  // The window is destroyed while its widget is still inside close, with Qt's code for that widget
  // on the stack. The widget's end is therefore checked only after Settle has run the deferred
  // deletes.
  window->onCloseRequest = [&] { window.reset(); };
  widget->close();
  EXPECT_EQ(window, nullptr);
  Settle();
  EXPECT_TRUE(widget.isNull());
}

// The view takes 100 by 40 pixels at (20, 10) in a 200 by 60 window and shows an 80 by 30 surface,
// which leaves a strip uncovered at its right and bottom. Handlers log each pointer event as text,
// so that a test compares kind, button, place and order in one go.
class SurfaceViewTest : public QtWindowTest {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = 200 * 15;
    options.height = 60 * 15;
    window = MakeWindow(options);
    view = window->CreateSurfaceView(surface);
    view->SetBounds(20 * 15, 10 * 15, 100 * 15, 40 * 15);
    window->Show();
    view->onPointerDown = [this](int button, double x, double y) {
      events.push_back("down " + std::to_string(button) + " " + Xy(x, y));
    };
    view->onPointerMove = [this](int buttons, double x, double y) {
      events.push_back("move " + std::to_string(buttons) + " " + Xy(x, y));
    };
    view->onPointerUp = [this](int button, double x, double y) {
      events.push_back("up " + std::to_string(button) + " " + Xy(x, y));
    };
  }

  static std::string Xy(double x, double y) {
    // The fraction is cut off, so places are compared in whole pixels.
    return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
  }

  QWidget* ViewWidget() { return static_cast<QtSurfaceView*>(view.get())->Widget(); }
  // grab paints the widget right away, so no event loop has to run before the pixels are compared.
  QImage Grab() { return ViewWidget()->grab().toImage(); }

  // Declared before the window and the view, the surface outlives both, as the view shows this
  // very object.
  Surface surface = Pattern(80, 30);
  std::unique_ptr<QtWindow> window;
  std::unique_ptr<platform::SurfaceView> view;
  std::vector<std::string> events;
};

TEST_F(SurfaceViewTest, PresentsTheSurfacePixelForPixel) {
  ASSERT_EQ(ViewWidget()->geometry(), QRect(20, 10, 100, 40));
  // The colour for the part of the view that the surface does not reach, from column 80 and row 30
  // on.
  surface.SetBackColor(platform::Rgb(1, 2, 3));
  const QImage shown = Grab();
  // Equal sizes also show that nothing was scaled; the pixel loop below relies on one image pixel
  // for each view pixel.
  ASSERT_EQ(shown.size(), QSize(100, 40));
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 100; ++x) {
      const platform::Color expected = x < surface.Width() && y < surface.Height()
                                           ? surface.Pixel(x, y)
                                           : platform::Rgb(1, 2, 3);
      // ASSERT ends the test at the first wrong pixel; a shifted picture would otherwise report up
      // to 4000 of them.
      ASSERT_EQ(PixelOf(shown, x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(SurfaceViewTest, ShowsWhatWasDrawnAfterARefreshAndAResize) {
  // The result is thrown away: the view is made to paint the old pixels once, so that the next
  // grab shows whether the change gets through.
  Grab();
  surface.SetPixel(5, 6, platform::Rgb(250, 0, 0));
  view->Refresh();
  EXPECT_EQ(PixelOf(Grab(), 5, 6), platform::Rgb(250, 0, 0));

  // A larger surface has a new buffer; the view follows it.
  surface.Resize(100, 40);
  surface.SetPixel(95, 35, platform::Rgb(0, 250, 0));
  view->Refresh();
  const QImage shown = Grab();
  EXPECT_EQ(PixelOf(shown, 95, 35), platform::Rgb(0, 250, 0));
  // The pixel set before the resize is still there: a larger surface keeps its old picture.
  EXPECT_EQ(PixelOf(shown, 5, 6), platform::Rgb(250, 0, 0));

  // Assignment puts another size and other pixels into the same object, so the view, which still
  // refers to it, needs only a refresh. This time the surface shrinks.
  surface = Pattern(10, 10);
  view->Refresh();
  EXPECT_EQ(PixelOf(Grab(), 9, 9), Pattern(10, 10).Pixel(9, 9));
}

TEST_F(SurfaceViewTest, ReportsThePointerInSurfacePixelsWithTheLaunchersButtonNumbers) {
  QWidget* top = window->Widget();
  SendMouse(top, QEvent::MouseMove, QPoint(30, 15), Qt::NoButton, Qt::NoButton);
  SendMouse(top, QEvent::MouseButtonPress, QPoint(30, 15), Qt::LeftButton, Qt::LeftButton);
  // Held down, the view keeps the pointer outside itself and its window.
  SendMouse(top, QEvent::MouseMove, QPoint(300, -20), Qt::NoButton, Qt::LeftButton);
  SendMouse(top, QEvent::MouseButtonRelease, QPoint(300, -20), Qt::LeftButton, Qt::NoButton);
  SendMouse(top, QEvent::MouseButtonPress, QPoint(21, 11), Qt::RightButton, Qt::RightButton);
  SendMouse(top, QEvent::MouseButtonPress, QPoint(21, 11), Qt::MiddleButton,
            Qt::RightButton | Qt::MiddleButton);
  SendMouse(top, QEvent::MouseMove, QPoint(22, 11), Qt::NoButton,
            Qt::RightButton | Qt::MiddleButton);
  SendMouse(top, QEvent::MouseButtonRelease, QPoint(22, 11), Qt::MiddleButton, Qt::RightButton);
  SendMouse(top, QEvent::MouseButtonRelease, QPoint(22, 11), Qt::RightButton, Qt::NoButton);
  // The view starts at (20, 10), so (30, 15) becomes 10,5 and (300, -20) becomes 280,-30. Left is
  // 1, right 2 and middle 4; presses and releases name the one button, while moves give the sum of
  // those held, 2 + 4 = 6.
  const std::vector<std::string> expected = {
      "move 0 10,5", "down 1 10,5", "move 1 280,-30", "up 1 280,-30", "down 2 1,1",
      "down 4 1,1",  "move 6 2,1",  "up 4 2,1",       "up 2 2,1",
  };
  EXPECT_EQ(events, expected);
}

TEST_F(SurfaceViewTest, TheSecondPressOfADoubleClickIsAPress) {
  QWidget* top = window->Widget();
  SendMouse(top, QEvent::MouseButtonPress, QPoint(30, 15), Qt::LeftButton, Qt::LeftButton);
  SendMouse(top, QEvent::MouseButtonRelease, QPoint(30, 15), Qt::LeftButton, Qt::NoButton);
  // Qt hands the widget a double-click event in place of the second press.
  for (const auto& [type, buttons] :
       {std::pair{QEvent::MouseButtonDblClick, Qt::MouseButtons(Qt::LeftButton)},
        std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
    // This goes straight to the view's widget, so the first place is already the view's own: (10,
    // 5) for (30, 15) in the window.
    QMouseEvent event(type, QPointF(10, 5), QPointF(30, 15), QPointF(130, 215), Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(ViewWidget(), &event);
  }
  const std::vector<std::string> expected = {"down 1 10,5", "up 1 10,5", "down 1 10,5",
                                             "up 1 10,5"};
  EXPECT_EQ(events, expected);
}

TEST_F(SurfaceViewTest, DragMovesTheWindowWithThePointerUntilTheRelease) {
  QWidget* top = window->Widget();
  // 1500 and 3000 twips are pixel (100, 200), the start from which the places below are counted.
  window->Move(1500, 3000);
  // This replaces the fixture's handler: a drag begins from inside the press it follows.
  view->onPointerDown = [this](int button, double, double) {
    events.push_back("down " + std::to_string(button));
    if (button == 1) window->BeginDrag();
  };
  // The pointer's global places; the window starts at (100, 200).
  SendMouse(top, QEvent::MouseButtonPress, QPoint(30, 15), Qt::LeftButton, Qt::LeftButton,
            QPoint(130, 215));
  EXPECT_TRUE(window->Dragging());
  SendMouse(top, QEvent::MouseMove, QPoint(40, 35), Qt::NoButton, Qt::LeftButton, QPoint(140, 235));
  // The pointer went from (130, 215) to (140, 235) on the screen, and the window follows by the
  // same 10 and 20 pixels.
  EXPECT_EQ(window->Left(), (100 + 10) * 15);
  EXPECT_EQ(window->Top(), (200 + 20) * 15);
  SendMouse(top, QEvent::MouseMove, QPoint(15, -15), Qt::NoButton, Qt::LeftButton,
            QPoint(125, 205));
  // (125, 205) is 5 left of and 10 above the press, which puts the window at (95, 190).
  EXPECT_EQ(window->Left(), (100 - 5) * 15);
  EXPECT_EQ(window->Top(), (200 - 10) * 15);
  EXPECT_EQ(top->pos(), QPoint(95, 190));
  // The release moves the window as well: its global place is that of the press, so the window
  // returns from (95, 190) to (100, 200).
  SendMouse(top, QEvent::MouseButtonRelease, QPoint(35, 25), Qt::LeftButton, Qt::NoButton,
            QPoint(130, 215));
  EXPECT_FALSE(window->Dragging());
  EXPECT_EQ(top->pos(), QPoint(100, 200));
  // The view saw the press and nothing of the drag.
  EXPECT_EQ(events, std::vector<std::string>{"down 1"});

  // Afterwards the pointer reaches the view again.
  SendMouse(top, QEvent::MouseMove, QPoint(30, 15), Qt::NoButton, Qt::NoButton);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].substr(0, 6), "move 0");
}

TEST_F(SurfaceViewTest, ADragWhoseReleaseWentElsewhereEndsAtTheNextPlainMove) {
  QWidget* top = window->Widget();
  view->onPointerDown = [this](int, double, double) { window->BeginDrag(); };
  SendMouse(top, QEvent::MouseButtonPress, QPoint(30, 15), Qt::LeftButton, Qt::LeftButton);
  ASSERT_TRUE(window->Dragging());
  view->onPointerMove = [this](int buttons, double, double) {
    events.push_back("move " + std::to_string(buttons));
  };
  // A move with no button held shows that the release was missed. It ends the drag and is itself
  // handed on to the view, as the logged "move 0" confirms.
  SendMouse(top, QEvent::MouseMove, QPoint(31, 15), Qt::NoButton, Qt::NoButton);
  EXPECT_FALSE(window->Dragging());
  EXPECT_EQ(events, std::vector<std::string>{"move 0"});
}

TEST(QtDrops, LocalFilesOfAUrlListBecomeTheFileListInOrder) {
  // This test has no fixture to set up the application, so it asks for it itself.
  EnsureApp();
  QMimeData files;
  // The web address is left out and the rest keep their order: "b file.txt" stays ahead of
  // "a.exe", so nothing is sorted.
  files.setUrls({QUrl::fromLocalFile("/tmp/b file.txt"), QUrl("https://example.org/x"),
                 QUrl::fromLocalFile("/tmp/日本語/a.exe")});
  const platform::DropData data = platform::qt::DropDataOf(files);
  EXPECT_TRUE(data.hasFileList);
  EXPECT_EQ(data.files, (std::vector<std::string>{"/tmp/b file.txt", "/tmp/日本語/a.exe"}));

  QMimeData text;
  text.setText("just words");
  EXPECT_FALSE(platform::qt::DropDataOf(text).hasFileList);
  EXPECT_TRUE(platform::qt::DropDataOf(text).files.empty());

  QMimeData web;
  web.setUrls({QUrl("https://example.org/x")});
  // A URL list without a single local file counts as no file list, just like plain text.
  EXPECT_FALSE(platform::qt::DropDataOf(web).hasFileList);
}

TEST_F(SurfaceViewTest, ADropReachesTheViewWithItsFilesAndPlace) {
  view->SetAcceptsDrops(true);
  EXPECT_TRUE(ViewWidget()->acceptDrops());
  std::vector<std::string> dropped;
  QPointF at;
  view->onDrop = [&](const platform::DropData& data, double x, double y) {
    dropped = data.files;
    at = QPointF(x, y);
  };
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/tmp/one"), QUrl::fromLocalFile("/tmp/two")});
  // Qt offers a drop only to a widget that accepted the enter event, so that answer is checked
  // before the drop is sent. The events hold only a pointer to the MIME data, which must outlive
  // them.
  QDragEnterEvent enter(QPoint(40, 8), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(ViewWidget(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(40, 8), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(ViewWidget(), &drop);
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/one", "/tmp/two"}));
  EXPECT_EQ(at, QPointF(40, 8));
}

TEST_F(SurfaceViewTest, AViewOutlivedByItsWindowOrDroppedInAHandlerIsSafe) {
  QPointer<QWidget> widget = ViewWidget();
  // The handler destroys the view that holds it, in the middle of that view's press event, so it
  // must touch nothing of its own after the reset.
  view->onPointerDown = [this](int, double, double) { view.reset(); };
  SendMouse(window->Widget(), QEvent::MouseButtonPress, QPoint(30, 15), Qt::LeftButton,
            Qt::LeftButton);
  EXPECT_EQ(view, nullptr);
  Settle();
  EXPECT_TRUE(widget.isNull());

  // The usual order is turned round here: the window goes first and the view object stays behind
  // without a widget.
  auto second = window->CreateSurfaceView(surface);
  window.reset();
  Settle();
  // Its widget went with the window; the view does nothing any more.
  second->Refresh();
  second->SetBounds(0, 0, 15, 15);
}

TEST(QtKeys, QtKeysBecomeWindowsVirtualKeyCodes) {
  struct Case {
    int qtKey;
    bool keypad;
    int virtualKey;
  };
  // Letters and digits keep their ASCII codes. The keypad flag tells apart keys that Qt gives one
  // code: 5 on the keypad is 101, not the 53 of the digit row. Keys without a virtual code give 0.
  const Case cases[] = {
      {Qt::Key_Return, false, 13},  {Qt::Key_Enter, true, 13},     {Qt::Key_Left, false, 37},
      {Qt::Key_Right, false, 39},   {Qt::Key_Up, false, 38},       {Qt::Key_Down, false, 40},
      {Qt::Key_Shift, false, 16},   {Qt::Key_Control, false, 17},  {Qt::Key_Alt, false, 18},
      {Qt::Key_A, false, 65},       {Qt::Key_Z, false, 90},        {Qt::Key_0, false, 48},
      {Qt::Key_9, false, 57},       {Qt::Key_5, true, 101},        {Qt::Key_Escape, false, 27},
      {Qt::Key_Space, false, 32},   {Qt::Key_Delete, false, 46},   {Qt::Key_F1, false, 112},
      {Qt::Key_F12, false, 123},    {Qt::Key_Plus, true, 107},     {Qt::Key_Comma, false, 188},
      {Qt::Key_Tab, false, 9},      {Qt::Key_Backspace, false, 8}, {Qt::Key_unknown, false, 0},
      {Qt::Key_VolumeUp, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::qt::VirtualKeyOf(c.qtKey, c.keypad), c.virtualKey) << std::hex << c.qtKey;
  }
}

TEST_F(QtWindowTest, KeysOfTheWindowAndItsChildrenReachItsKeyHandlerFirst) {
  auto window = MakeWindow();
  Surface surface(10, 10, platform::kWhite);
  auto view = window->CreateSurfaceView(surface);
  window->Show();
  // A child with the focus sees the key after the window.
  QWidget* child = static_cast<QtSurfaceView*>(view.get())->Widget();
  child->setFocusPolicy(Qt::StrongFocus);
  child->setFocus();
  std::vector<int> keys;
  window->onKeyDown = [&](int virtualKey) { keys.push_back(virtualKey); };
  // The input object reads the same keyboard state that the window system was built with, so keys
  // sent to the window show up in it.
  QtInput input(keyboard);

  SendKey(window->Widget(), QEvent::KeyPress, Qt::Key_Left);
  // 0x80 means held down and 0 released; 37 is the left arrow.
  EXPECT_EQ(input.KeyState(37), 0x80);
  SendKey(window->Widget(), QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_EQ(input.KeyState(37), 0);
  SendKey(window->Widget(), QEvent::KeyPress, Qt::Key_Return);
  // Auto-repeat: the key stays down between the repeats.
  SendKey(window->Widget(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, true);
  EXPECT_EQ(input.KeyState(13), 0x80);
  SendKey(window->Widget(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true);
  SendKey(window->Widget(), QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_EQ(input.KeyState(13), 0);
  SendKey(window->Widget(), QEvent::KeyPress, Qt::Key_A);
  SendKey(window->Widget(), QEvent::KeyPress, Qt::Key_VolumeUp);
  // Left, Return, its repeat and A. Releases are not reported, and the volume key has no virtual
  // code, so it does not reach the handler.
  EXPECT_EQ(keys, (std::vector<int>{37, 13, 13, 65}));
  EXPECT_EQ(input.KeyState(65), 0x80);
  // Codes outside the table, below or above, count as keys that are not down.
  EXPECT_EQ(input.KeyState(-1), 0);
  EXPECT_EQ(input.KeyState(100000), 0);

  // Keys released while another program had the focus are forgotten.
  QEvent deactivate(QEvent::ApplicationDeactivate);
  // A was pressed above and never released, so only the deactivation can have cleared it.
  QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
  EXPECT_EQ(input.KeyState(65), 0);
}

TEST_F(QtWindowTest, TimersTickWhileEnabledAndNeverInsideAnotherHandler) {
  int ticks = 0;
  auto timer = windows.CreateTimer(1, true, [&] { ++ticks; });
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 1);
  QElapsedTimer clock;
  clock.start();
  // The time limit turns a timer that never ticks into a failed check instead of an endless loop.
  while (ticks < 3 && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_GE(ticks, 3);

  // Inside a handler (a modal dialog's nested event loop) no tick runs.
  {
    // The scope holds the gate as a running handler would. With an interval of 1 ms, the 30 ms
    // that follow would otherwise bring many ticks.
    HandlerGate::Scope busy(gate);
    const int before = ticks;
    clock.restart();
    while (clock.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    EXPECT_EQ(ticks, before);
  }

  timer->SetEnabled(false);
  EXPECT_FALSE(timer->Enabled());
  const int stopped = ticks;
  clock.restart();
  while (clock.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  EXPECT_EQ(ticks, stopped);

  // Interval 0 keeps an enabled timer from ticking.
  timer->SetInterval(0);
  // A plain QTimer with interval 0 fires on every pass of the event loop, so this value needs
  // handling of its own.
  timer->SetEnabled(true);
  clock.restart();
  while (clock.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(QtWindowTest, ATimerMayDestroyItselfInItsOwnTick) {
  std::unique_ptr<platform::Timer> timer;
  int ticks = 0;
  // The lambda refers to the variable that the call's result is still to be assigned to. That
  // works because ticks come from the event loop, which runs only after the assignment.
  timer = windows.CreateTimer(1, true, [&] {
    ++ticks;
    // The reset destroys the timer whose tick is running, so the count is raised before it and
    // nothing follows it.
    timer.reset();
  });
  QElapsedTimer clock;
  clock.start();
  while (timer && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(timer, nullptr);
  Settle();
  // Checked after Settle, so that a tick still queued when the timer went would be counted too.
  EXPECT_EQ(ticks, 1);
}

}  // namespace
