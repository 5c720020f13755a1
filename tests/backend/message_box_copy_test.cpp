// SPDX-License-Identifier: MIT
// Ctrl+C in a message box of the Qt backend copies what the box says, as a
// Windows message box does.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_services.h"

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

using backend_test::EnsureApp;

// Runs answer inside the box's own event loop once it shows.
void WhenBoxShown(std::function<void(QMessageBox*)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(1);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    answer(box);
  });
  poll->start();
}

// Ctrl+C as the user types it: to the widget with the focus (a button),
// which passes it on to the box.
void CtrlC(QMessageBox* box) {
  QWidget* target = box->focusWidget() ? box->focusWidget() : box;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier, "c");
  QApplication::sendEvent(target, &release);
}

class MessageBoxCopyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
  std::unique_ptr<platform::Dialogs> dialogs_ = platform::qt::CreateDialogs();
};

TEST_F(MessageBoxCopyTest, CtrlCCopiesTitleTextAndButtons) {
  QGuiApplication::clipboard()->setText("before");
  QString copied;
  WhenBoxShown([&](QMessageBox* box) {
    CtrlC(box);
    copied = QGuiApplication::clipboard()->text();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(dialogs_->MessageBox("金銭運1  健康運2  恋愛運3\r\n\r\n一日｡5", "本日の運勢",
                                 MessageButtons::Ok),
            MessageAnswer::Ok);
  const QString dashes = "---------------------------\n";
  EXPECT_EQ(copied.toStdString(),
            (dashes + "本日の運勢\n" + dashes + "金銭運1  健康運2  恋愛運3\n\n一日｡5\n" + dashes +
             "OK   \n" + dashes)
                .toStdString());
}

TEST_F(MessageBoxCopyTest, YesNoBoxCopiesItsButtonsWithoutMnemonicsAndStillAnswers) {
  QString copied;
  WhenBoxShown([&](QMessageBox* box) {
    CtrlC(box);
    copied = QGuiApplication::clipboard()->text();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(dialogs_->MessageBox("消しますか？", "確認", MessageButtons::YesNo), MessageAnswer::No);
  EXPECT_NE(copied.indexOf("はい(Y)   いいえ(N)   "), -1) << copied.toStdString();
  EXPECT_NE(copied.indexOf("\n確認\n"), -1) << copied.toStdString();
}

}  // namespace
