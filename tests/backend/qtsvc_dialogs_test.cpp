// SPDX-License-Identifier: MIT
// Modal dialogs of the Qt backend, answered from inside their own event
// loops as a user would answer them.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_services.h"

// Readable failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

using platform::FileFilter;
using platform::MessageAnswer;
using platform::MessageButtons;

using backend_test::EnsureApp;

// sendEvent delivers at once and does not take ownership, so both events can live on the stack and
// target has handled them when Key returns. They do not pass through the window system, so target
// needs no active window to get them.
void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

// Runs answer once the modal widget of the given kind has come up, inside
// its event loop.
template <typename Widget>
void WhenShown(std::function<void(Widget*)> answer) {
  // WhenShown must be called before the call that opens the dialog: that call blocks until the
  // dialog closes, and the timer fires inside the loop it runs. Whatever answer captures by
  // reference has to live that long.
  auto* poll = new QTimer;
  poll->setInterval(1);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    // A QMenu opens as a popup and not as a modal widget, so popups are asked for first.
    QWidget* modal = QApplication::activePopupWidget();
    if (modal == nullptr) modal = QApplication::activeModalWidget();
    if (auto* w = qobject_cast<Widget*>(modal); w != nullptr && w->isVisible()) {
      // Stop before answering: an answer may process events itself, as Listed does, and a timer
      // still running would then answer a second time. deleteLater is used because this code runs
      // inside the timer's own signal.
      poll->stop();
      poll->deleteLater();
      answer(w);
    }
  });
  poll->start();
}

// SetUpTestSuite runs before the first fixture object is built, so the application already exists
// when the initialiser of dialogs_ runs.
class DialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
  std::unique_ptr<platform::Dialogs> dialogs_ = platform::qt::CreateDialogs();
};

TEST_F(DialogsTest, YesNoBoxShowsTextAndTitleAndGivesTheAnswer) {
  // The markup has to come out as typed. text() returns the raw string in either format, so the
  // box's format is checked as well.
  const std::string path = "/home/u/<b>prog</b>";
  struct Case {
    const char* press;
    MessageAnswer expected;
  };
  for (Case c : {Case{"yes", MessageAnswer::Yes}, Case{"no", MessageAnswer::No},
                 Case{"escape", MessageAnswer::No}}) {
    SCOPED_TRACE(c.press);
    QString shownText, shownTitle;
    QStringList buttons;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      shownText = box->text();
      shownTitle = box->windowTitle();
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      if (std::string(c.press) == "yes") box->button(QMessageBox::Yes)->click();
      if (std::string(c.press) == "no") box->button(QMessageBox::No)->click();
      if (std::string(c.press) == "escape") Key(box, Qt::Key_Escape);
    });
    // Blocks until the lambda above has pressed something. The lone \r in the message is expected
    // as \n in the box.
    MessageAnswer answer =
        dialogs_->MessageBox(path + "\r削除していいですか。", path, MessageButtons::YesNo);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(shownText, QString::fromStdString(path + "\n削除していいですか。"));
    EXPECT_EQ(shownTitle, QString::fromStdString(path));
    EXPECT_EQ(buttons.size(), 2);
  }
}

TEST_F(DialogsTest, OkBoxAnswersOk) {
  QString shownText;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    shownText = box->text();
    EXPECT_EQ(box->buttons().size(), 1);
    box->buttons().front()->click();
  });
  // A \r\n pair must become one line break, not two.
  EXPECT_EQ(dialogs_->MessageBox("今日の運勢\r\n大吉", "本日の運勢", MessageButtons::Ok),
            MessageAnswer::Ok);
  EXPECT_EQ(shownText, QString("今日の運勢\n大吉"));
}

TEST_F(DialogsTest, PopupMenuGivesTheChosenIndex) {
  const std::vector<std::string> items{"登録削除", "登録変更", "Skinchange", "about", "終了"};
  QStringList shown;
  WhenShown<QMenu>([&](QMenu* menu) {
    for (QAction* a : menu->actions()) shown << a->text();
    // No entry is current at first, so the first Down goes to index 0 and the second to index 1,
    // which Return then chooses.
    Key(menu, Qt::Key_Down);
    Key(menu, Qt::Key_Down);
    Key(menu, Qt::Key_Return);
  });
  EXPECT_EQ(dialogs_->PopupMenu(items), 1);
  EXPECT_EQ(shown, (QStringList{"登録削除", "登録変更", "Skinchange", "about", "終了"}));

  WhenShown<QMenu>([](QMenu* menu) { Key(menu, Qt::Key_Escape); });
  // Closing the menu without a choice is told apart from index 0 by an empty optional.
  EXPECT_EQ(dialogs_->PopupMenu(items), std::nullopt);
}

class OpenDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/qtsvc-dialog-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // The temporary stream is closed at the end of its statement, and chmod then sets the exact
    // mode, whatever the umask took away.
    auto make = [&](const std::string& name, mode_t mode) {
      std::ofstream(dir_ + "/" + name) << "x";
      ::chmod((dir_ + "/" + name).c_str(), mode);
    };
    // The names probe the program filter: an execute bit without an extension, an extension in
    // capitals, and old.exe.txt, where .exe is not at the end.
    make("program", 0755);
    make("app.desktop", 0644);
    make("SETUP.EXE", 0644);
    make("notes.txt", 0644);
    make("picture.png", 0644);
    make("Makefile", 0644);
    make("old.exe.txt", 0644);
    ::mkdir((dir_ + "/folder").c_str(), 0755);
  }
  void TearDown() override {
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // The names the dialog's view shows in its folder, once it has read it.
  static QStringList Listed(QFileDialog* dialog, const std::string& folder) {
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(dialog->proxyModel());
    if (model == nullptr || proxy == nullptr) return {"no model"};
    QString path = QString::fromStdString(folder);
    QModelIndex root = model->index(path);
    // The model reads folders on a thread of its own; every entry of the
    // fixture's folder must have arrived.
    QDeadlineTimer deadline(5000);
    // Counts rows in the source model, since the proxy hides some of them and might never reach
    // kEntries. After five seconds the loop gives up, and the caller's comparison shows what is
    // lacking.
    while (model->rowCount(root) < kEntries && !deadline.hasExpired()) {
      if (model->canFetchMore(root)) model->fetchMore(root);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Rows are read through the proxy, as the view does, so the current file type filter applies.
    QModelIndex proxyRoot = proxy->mapFromSource(root);
    QStringList names;
    for (int row = 0; row < proxy->rowCount(proxyRoot); ++row)
      names << proxy->index(row, 0, proxyRoot).data().toString();
    // The sort is case-sensitive, so capitals come first: Makefile, SETUP.EXE, then app.desktop.
    names.sort();
    return names;
  }

  // Seven files and one folder. Keep it in step with SetUp: too small and Listed may read a
  // half-filled folder, too large and it waits out its deadline.
  static constexpr int kEntries = 8;
  const std::vector<FileFilter> filters_{{"実行可能ファイル", "*.exe"},
                                         {"すべてのファイル", "*.*"}};
  std::string dir_;
};

TEST_F(OpenDialogTest, ShowsTitleAndFiltersAndListsProgramsFirst) {
  QString title;
  QStringList filterNames, programs, everything;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    for (int i = 0; i < types->count(); ++i) filterNames << types->itemText(i);
    dialog->setDirectory(QString::fromStdString(dir_));
    programs = Listed(dialog, dir_);
    // The user picks the second entry of the file type list.
    Key(types, Qt::Key_Down);
    // Same folder, other filter: the difference from programs comes from the Down key alone.
    everything = Listed(dialog, dir_);
    dialog->reject();
  });
  EXPECT_EQ(dialogs_->OpenFile("ボタンの登録", filters_), std::nullopt);
  EXPECT_EQ(title, QString("ボタンの登録"));
  EXPECT_EQ(filterNames, (QStringList{"実行可能ファイル", "すべてのファイル"}));
  EXPECT_EQ(programs, (QStringList{"SETUP.EXE", "app.desktop", "folder", "program"}));
  EXPECT_EQ(everything, (QStringList{"Makefile", "SETUP.EXE", "app.desktop", "folder", "notes.txt",
                                     "old.exe.txt", "picture.png", "program"}));
}

TEST_F(OpenDialogTest, TypedPathAndEnterChooseThatFileAndTheNextOpeningStartsThere) {
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // A widget has the focus only in an active window, which a test run may not get, so the check
    // is dropped there.
    EXPECT_TRUE(name->hasFocus() || !dialog->isActiveWindow());
    // Not a program: a typed name is taken whatever the filter shows.
    name->setText(QString::fromStdString(dir_ + "/notes.txt"));
    Key(name, Qt::Key_Return);
  });
  EXPECT_EQ(dialogs_->OpenFile("ボタンの登録", filters_), dir_ + "/notes.txt");

  QString folder, typed;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    // The second opening goes through the same dialogs_ object, and its state is read before
    // anything is typed.
    folder = dialog->directory().absolutePath();
    typed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
    dialog->reject();
  });
  EXPECT_EQ(dialogs_->OpenFile("ボタンの登録", filters_), std::nullopt);
  EXPECT_EQ(folder, QString::fromStdString(dir_));
  EXPECT_EQ(typed, QString("notes.txt"));
}

TEST_F(OpenDialogTest, RelativeNameIsTakenInTheShownFolder) {
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    // The bare name below must be resolved against this folder and not against the working
    // directory of the process.
    dialog->setDirectory(QString::fromStdString(dir_));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setText("program");
    Key(name, Qt::Key_Return);
  });
  EXPECT_EQ(dialogs_->OpenFile("ボタンの登録", filters_), dir_ + "/program");
}

}  // namespace
