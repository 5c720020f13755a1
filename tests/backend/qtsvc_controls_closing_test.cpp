// SPDX-License-Identifier: MIT
// Controls whose own event destroys them, as the skin chooser's "ＯＫ" and
// the settings window's "了解 (&a)" close their window from their click.
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_services.h"

namespace {

using backend_test::EnsureApp;

// sendEvent delivers at once, so the handlers have run, and may have destroyed target, by the time
// this returns. A release says that no button is held any more, as Qt reports it.
void Mouse(QWidget* target, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// A window with its controls, all of which a handler may throw away.
struct Form {
  // Declared first so that it is destroyed last: the controls go before the window they were made
  // for, the same order as in Close.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  std::unique_ptr<platform::Controls> controls;
  std::unique_ptr<platform::Button> button;
  std::unique_ptr<platform::FileList> list;

  Form() {
    window->resize(400, 300);
    window->show();
    controls = platform::qt::CreateControls(window.get());
  }
  void Close() {
    // May run inside a callback of list or button, so the control is destroyed while its own event
    // is still on the stack. Resetting a pointer that is already empty does nothing.
    list.reset();
    button.reset();
    controls.reset();
    window.reset();
  }
};

class ControlsClosingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
};

TEST_F(ControlsClosingTest, ButtonThatClosesItsWindowFromItsClick) {
  Form form;
  form.button = form.controls->CreateButton();
  form.button->SetText("ＯＫ");
  int clicks = 0;
  form.button->onClick = [&] {
    ++clicks;
    form.Close();
  };
  // QPointer turns null when the widget is deleted, so it can still be asked after the window is
  // gone.
  QPointer<QPushButton> widget = form.window->findChild<QPushButton*>();
  ASSERT_TRUE(widget);
  // A real click: press and release on the button.
  Mouse(widget, QEvent::MouseButtonPress, QPoint(3, 3));
  Mouse(widget, QEvent::MouseButtonRelease, QPoint(3, 3));
  EXPECT_EQ(clicks, 1);
  // No event loop runs here, so deletions put off with deleteLater are carried out by hand before
  // the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(widget);
}

TEST_F(ControlsClosingTest, FileListThatClosesItsWindowFromADoubleClick) {
  const std::string dir = ::testing::TempDir() + "closing-list";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/a.skin") << "x";
  std::ofstream(dir + "/b.skin") << "y";
  Form form;
  form.list = form.controls->CreateFileList();
  form.list->SetBounds(0, 0, 3000, 3000);
  form.list->SetFolder(dir, "*.skin");
  int clicks = 0, doubleClicks = 0;
  form.list->onClick = [&] { ++clicks; };
  form.list->onDoubleClick = [&] {
    ++doubleClicks;
    form.Close();
  };
  QPointer<QListWidget> widget = form.window->findChild<QListWidget*>();
  ASSERT_TRUE(widget);
  QWidget* viewport = widget->viewport();
  // Item views take mouse events on their viewport, and visualItemRect is in its coordinates. Row
  // 1 exists because two files match.
  const QPoint row = widget->visualItemRect(widget->item(1)).center();
  Mouse(viewport, QEvent::MouseButtonPress, row);
  Mouse(viewport, QEvent::MouseButtonRelease, row);
  Mouse(viewport, QEvent::MouseButtonDblClick, row);
  // The double click may have deleted the list and the viewport with it; the release is sent only
  // if they survived.
  if (widget) Mouse(viewport, QEvent::MouseButtonRelease, row);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubleClicks, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(widget);
  std::filesystem::remove_all(dir);
}

// Outside its events, a control that goes leaves its window at once.
TEST_F(ControlsClosingTest, ControlLeavesItsWindowAtOnce) {
  Form form;
  form.button = form.controls->CreateButton();
  int clicks = 0;
  form.button->onClick = [&] { ++clicks; };
  QPointer<QPushButton> widget = form.window->findChild<QPushButton*>();
  form.button.reset();
  // A button merely queued for deletion would still be found here, so it must have left the
  // window's children.
  EXPECT_EQ(form.window->findChildren<QPushButton*>().size(), 0);
  // A widget still waiting for deletion must no longer reach the handler.
  if (widget) widget->click();
  EXPECT_EQ(clicks, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(widget);
}

}  // namespace
