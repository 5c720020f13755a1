// SPDX-License-Identifier: MIT
// The tool tips of the launcher's surfaces: shown where the pointer rests,
// printed by the launcher's own printer, gone when the pointer leaves,
// presses or the text goes.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/freetype/freetype_text.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_gate.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_surface_view.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_tip.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_x11.h"

namespace {

using platform::Surface;
using platform::qt::QtSurfaceView;
using platform::qt::TipWindow;

// Two views of one surface lie side by side in one window, 100 pixels wide each with a gap of 50
// between them. Bounds are in twips, 15 to the pixel, hence the factors.
class TipTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backend_test::EnsureApp(); }

  void SetUp() override {
    // The tip window is handed over before any window or view is made. The last test leaves this
    // call out and gets Qt's own tool tip instead.
    windows.SetTips(&tips);
    platform::WindowOptions options;
    options.width = 300 * 15;
    options.height = 40 * 15;
    window = windows.CreateWindow(options);
    first = window->CreateSurfaceView(surface);
    second = window->CreateSurfaceView(surface);
    first->SetBounds(0, 0, 100 * 15, 40 * 15);
    second->SetBounds(150 * 15, 0, 100 * 15, 40 * 15);
    window->Show();
  }

  static QWidget* WidgetOf(const std::unique_ptr<platform::SurfaceView>& view) {
    // The cast is unchecked: it holds because the views passed in come from the Qt window system.
    return static_cast<QtSurfaceView*>(view.get())->Widget();
  }

  // The pointer has rested on the view: what Qt sends after its delay.
  static bool Rest(const std::unique_ptr<platform::SurfaceView>& view, QPoint global) {
    QWidget* widget = WidgetOf(view);
    // The local place is worked out from the global one and may lie outside the widget, since the
    // tests rest at places of the screen. The event is delivered before sendEvent returns, so the
    // tip can be checked at once.
    QHelpEvent event(QEvent::ToolTip, widget->mapFromGlobal(global), global);
    return QCoreApplication::sendEvent(widget, &event);
  }

  // Far from every edge, so that the tip's offset from the pointer can be checked exactly.
  static QPoint Middle() { return QGuiApplication::primaryScreen()->geometry().center(); }

  // The order matters: the window system is built from the gate, keyboard and X11 objects, and the
  // tips from the printer. Members go in reverse, so the views are destroyed before the window,
  // the surface and the tips.
  platform::qt::HandlerGate gate;
  platform::qt::KeyboardState keyboard;
  platform::qt::X11 x11;
  platform::qt::QtWindowSystem windows{gate, keyboard, x11};
  platform::freetype::FreeTypeText text{
      platform::qt::DesktopTextSetup(platform::qt::FindJapaneseFaces()), [] { return 1; }};
  TipWindow tips{text};
  Surface surface{100, 40, platform::kWhite};
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::SurfaceView> first;
  std::unique_ptr<platform::SurfaceView> second;
};

TEST_F(TipTest, ARestShowsTheViewsTextPrintedBelowThePointer) {
  first->SetToolTip("/usr/share/写真/夏.png");
  EXPECT_FALSE(tips.Visible());
  ASSERT_TRUE(Rest(first, Middle()));
  ASSERT_TRUE(tips.Visible());
  EXPECT_EQ(tips.Text(), "/usr/share/写真/夏.png");
  QWidget* tip = tips.Widget();
  EXPECT_EQ(tip->pos(), Middle() + QPoint(2, 16));
  EXPECT_TRUE(tip->windowFlags().testFlag(Qt::ToolTip));

  // The tip's colours, a frame, and the text's ink between.
  const QImage shown = tip->grab().toImage();
  // The expected colours are read from the running palette, so the check holds under whatever
  // theme is set.
  const QPalette palette = QGuiApplication::palette();
  const QRgb base = palette.color(QPalette::ToolTipBase).rgb();
  const QRgb ink = palette.color(QPalette::ToolTipText).rgb();
  // The frame is one pixel wide and has the text's colour: (0, 0) lies on it and (1, 1) already
  // inside.
  EXPECT_EQ(shown.pixel(0, 0), ink);
  EXPECT_EQ(shown.pixel(1, 1), base);
  int inked = 0;
  // Starting 2 pixels in from each edge keeps the frame out of the count, so what differs from the
  // base colour is text.
  for (int y = 2; y < shown.height() - 2; ++y)
    for (int x = 2; x < shown.width() - 2; ++x) inked += shown.pixel(x, y) != base ? 1 : 0;
  EXPECT_GT(inked, 60);
  const auto extent = text.ExtentOf(platform::Font{"", 9}, "/usr/share/写真/夏.png");
  // Frame and margins together add 8 pixels to the width the printer measures for the text.
  EXPECT_EQ(shown.width(), extent.width + 8);

  // A rest elsewhere with the same text leaves the tip where it is.
  ASSERT_TRUE(Rest(first, Middle() + QPoint(10, 0)));
  EXPECT_EQ(tip->pos(), Middle() + QPoint(2, 16));

  // The next rest on another view with another text moves the tip there.
  second->SetToolTip("/usr/bin/gvim");
  ASSERT_TRUE(Rest(second, Middle() + QPoint(30, 0)));
  EXPECT_EQ(tips.Text(), "/usr/bin/gvim");
  EXPECT_EQ(tip->pos(), Middle() + QPoint(32, 16));
}

TEST_F(TipTest, AtTheScreensEdgeTheTipStaysOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  first->SetToolTip("/usr/share/applications/org.example.Long.desktop");
  // With the usual offset of (2, 16) the tip would start 1 pixel past the right edge and 15 below
  // the bottom one, so both directions have to be corrected.
  ASSERT_TRUE(Rest(first, screen.bottomRight() - QPoint(1, 1)));
  const QRect tip = tips.Widget()->geometry();
  EXPECT_LE(tip.right(), screen.right());
  EXPECT_LT(tip.bottom(), screen.bottom() - 1);  // above the pointer
}

TEST_F(TipTest, LeavingPressingOrScrollingOrNoTextHidesIt) {
  // Each case pairs a name for the failure message with an act on the first view. The last ignores
  // the widget it is given and goes through the view.
  const struct {
    const char* what;
    std::function<void(QWidget*)> act;
  } cases[] = {
      {"leave",
       [](QWidget* w) {
         QEvent leave(QEvent::Leave);
         QCoreApplication::sendEvent(w, &leave);
       }},
      {"press",
       [](QWidget* w) {
         QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                           QPointF(w->mapToGlobal(QPoint(5, 5))), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
         QCoreApplication::sendEvent(w, &press);
       }},
      {"wheel",
       [](QWidget* w) {
         QWheelEvent wheel(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(),
                           QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(w, &wheel);
       }},
      {"no text", [this](QWidget*) { first->SetToolTip(""); }},
  };
  for (const auto& c : cases) {
    // The act of the case before has hidden the tip, so the text is set and the rest made anew
    // each round.
    first->SetToolTip("/usr/bin/gvim");
    ASSERT_TRUE(Rest(first, Middle()));
    ASSERT_TRUE(tips.Visible()) << c.what;
    // What happens on the other view leaves this one's tip alone.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(WidgetOf(second), &leave);
    EXPECT_TRUE(tips.Visible()) << c.what;
    c.act(WidgetOf(first));
    EXPECT_FALSE(tips.Visible()) << c.what;
  }
  // A view without a text shows nothing, and a view that goes takes its tip.
  first->SetToolTip("");
  Rest(first, Middle());
  EXPECT_FALSE(tips.Visible());
  first->SetToolTip("/usr/bin/gvim");
  Rest(first, Middle());
  // No events are processed between this and the check, so the view's destruction itself must hide
  // the tip.
  first.reset();
  EXPECT_FALSE(tips.Visible());
}

TEST_F(TipTest, WithoutATipWindowTheViewUsesQtsToolTip) {
  // It shares the fixture's gate, keyboard and X11 objects and differs only in having no SetTips
  // call.
  platform::qt::QtWindowSystem plain{gate, keyboard, x11};
  auto other = plain.CreateWindow({});
  auto view = other->CreateSurfaceView(surface);
  view->SetToolTip("/usr/bin/gvim");
  EXPECT_EQ(static_cast<QtSurfaceView*>(view.get())->Widget()->toolTip(), "/usr/bin/gvim");
}

}  // namespace
