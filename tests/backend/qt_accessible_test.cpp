// SPDX-License-Identifier: MIT
// The Qt backend's screen-reader side, read through Qt's own accessibility
// interfaces on the offscreen platform: the windows and surfaces by role
// and name, a view's items as children with their places, and presses.
// (Offscreen has no bridge, so what is sent to a listening reader is seen
// end to end only.)
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QWidget>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_gate.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_surface_view.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_x11.h"

namespace {

using platform::AccessibleItem;
using platform::AccessibleRole;
using platform::AccessibleView;
using platform::WindowOptions;
using platform::qt::HandlerGate;
using platform::qt::KeyboardState;
using platform::qt::QtSurfaceView;
using platform::qt::QtWindow;
using platform::qt::QtWindowSystem;
using platform::qt::X11;

void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

AccessibleView Bar(int count) {
  AccessibleView view;
  view.role = AccessibleRole::ToolBar;
  view.name = "Mendle Launch";
  view.description = "グループ1";
  view.items.push_back({AccessibleRole::Button, "メニュー", "", {0, 0, 64, 32}});
  for (int s = 0; s < count; ++s)
    view.items.push_back({AccessibleRole::Button, "空き", "グループ1", {64 + 32 * s, 0, 32, 32}});
  return view;
}

class QtAccessibleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    backend_test::EnsureApp();
    platform::qt::InstallAccessibleFactory();
  }
  void SetUp() override {
    WindowOptions options;
    options.caption = "Mendle Launch";
    options.width = 300 * 15;
    options.height = 32 * 15;
    window.reset(static_cast<QtWindow*>(windows.CreateWindow(options).release()));
    view = window->CreateSurfaceView(surface);
    view->SetBounds(0, 0, 300 * 15, 32 * 15);
    view->onAccessibleAction = [this](int item) { pressed.push_back(item); };
    window->Show();
  }
  void TearDown() override {
    view.reset();
    window.reset();
    Settle();
  }
  QtSurfaceView& QtView() { return static_cast<QtSurfaceView&>(*view); }
  QAccessibleInterface* Reader() {
    return QAccessible::queryAccessibleInterface(QtView().Widget());
  }

  HandlerGate gate;
  KeyboardState keyboard;
  X11 x11;
  QtWindowSystem windows{gate, keyboard, x11};
  platform::Surface surface{300, 32, platform::kWhite};
  std::unique_ptr<QtWindow> window;
  std::unique_ptr<platform::SurfaceView> view;
  std::vector<int> pressed;
};

TEST_F(QtAccessibleTest, TheWindowAndItsSurfaceAreNamedAndThePartsAreChildren) {
  view->SetAccessible(Bar(3));
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window->Widget());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->role(), QAccessible::Window);
  EXPECT_EQ(top->text(QAccessible::Name), "Mendle Launch");
  ASSERT_EQ(top->childCount(), 1);
  QAccessibleInterface* bar = top->child(0);
  ASSERT_EQ(bar, Reader());
  EXPECT_EQ(bar->role(), QAccessible::ToolBar);
  EXPECT_EQ(bar->text(QAccessible::Description), "グループ1");
  ASSERT_EQ(bar->childCount(), 4);
  QAccessibleInterface* slot = bar->child(2);
  EXPECT_EQ(slot->role(), QAccessible::Button);
  EXPECT_EQ(slot->text(QAccessible::Name), "空き");
  EXPECT_EQ(slot->text(QAccessible::Description), "グループ1");
  EXPECT_EQ(slot->parent(), bar);
  EXPECT_EQ(bar->indexOfChild(slot), 2);
  EXPECT_TRUE(slot->state().focusable);
  const QPoint origin = QtView().Widget()->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(slot->rect(), QRect(origin + QPoint(96, 0), QSize(32, 32)));
  EXPECT_EQ(bar->childAt(origin.x() + 100, origin.y() + 5), slot);
  // Fewer parts: the ones past them are gone.
  view->SetAccessible(Bar(1));
  EXPECT_EQ(bar->childCount(), 2);
  EXPECT_EQ(bar->child(2), nullptr);
}

TEST_F(QtAccessibleTest, APressReachesTheLogicAfterTheReadersCallOutsideDialogs) {
  view->SetAccessible(Bar(2));
  QAccessibleInterface* slot = Reader()->child(1);
  QAccessibleActionInterface* action = slot->actionInterface();
  ASSERT_NE(action, nullptr);
  ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  action->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(pressed.empty()) << "not inside the reader's call";
  Settle();
  EXPECT_EQ(pressed, std::vector<int>{1});
  // While a handler runs (a modal dialog of the logic is open) a press
  // does nothing, as a click could not reach the window either.
  {
    HandlerGate::Scope inside(gate);
    action->doAction(QAccessibleActionInterface::pressAction());
    Settle();
  }
  EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(QtAccessibleTest, AnUntitledWindowTakesItsSurfacesNameAndAnUndescribedSurfaceIsLeftOut) {
  WindowOptions options;
  options.width = 200 * 15;
  options.height = 100 * 15;
  std::unique_ptr<QtWindow> menu(static_cast<QtWindow*>(windows.CreateWindow(options).release()));
  platform::Surface rows(200, 100, platform::kWhite);
  platform::Surface strip(20, 100, platform::kWhite);
  auto rowsView = menu->CreateSurfaceView(rows);
  auto stripView = menu->CreateSurfaceView(strip);
  AccessibleView described;
  described.role = AccessibleRole::Menu;
  described.name = "メニュー";
  described.items.push_back({AccessibleRole::MenuItem, "終了", "", {0, 0, 200, 32}});
  rowsView->SetAccessible(described);
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(menu->Widget());
  EXPECT_EQ(top->text(QAccessible::Name), "メニュー");
  ASSERT_EQ(top->childCount(), 1);
  EXPECT_EQ(top->child(0)->role(), QAccessible::PopupMenu);
  EXPECT_EQ(top->child(0)->child(0)->role(), QAccessible::MenuItem);
  rowsView.reset();
  stripView.reset();
  menu.reset();
  Settle();
}

}  // namespace
