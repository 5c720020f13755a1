// SPDX-License-Identifier: MIT
// Qt's own texts in the backend's dialogs read in Japanese, loaded at the
// first dialog rather than at start-up. Each case runs in a fresh copy of
// this test program, since a translation once installed stays for the
// life of the process.
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/qt_backend.h"

namespace {

// Runs answer once a modal widget of the given kind has come up, inside
// its event loop.
template <typename Widget>
void WhenShown(std::function<void(Widget*)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(1);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (auto* w = qobject_cast<Widget*>(QApplication::activeModalWidget());
        w != nullptr && w->isVisible()) {
      poll->stop();
      poll->deleteLater();
      answer(w);
    }
  });
  poll->start();
}

int QtTranslators() {
  int count = 0;
  for (QObject* child : QCoreApplication::instance()->children()) {
    if (qobject_cast<QTranslator*>(child) != nullptr) ++count;
  }
  return count;
}

// What the child case saw, one "key: value" line each, on standard output.
[[noreturn]] void RunChildCase() {
  static int argc = 1;
  static char name[] = "qt_translation_child";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the process ends with _exit.
  auto* backend = new platform::qt::QtBackend(argc, argv);
  platform::Dialogs& dialogs = backend->Services().dialogs;

  std::printf("before: %s\n", qPrintable(QCoreApplication::translate("QFileSystemModel", "Name")));
  std::printf("translators before: %d\n", QtTranslators());

  WhenShown<QFileDialog>([](QFileDialog* dialog) {
    auto* view = dialog->findChild<QTreeView*>("treeView");
    QStringList headers;
    if (view != nullptr && view->model() != nullptr) {
      for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
        headers << view->model()->headerData(column, Qt::Horizontal).toString();
      }
    }
    std::printf("headers: %s\n", qPrintable(headers.join(QLatin1Char('|'))));
    auto* back = dialog->findChild<QToolButton*>("backButton");
    std::printf("back: %s\n", back != nullptr ? qPrintable(back->toolTip()) : "(none)");
    dialog->reject();
  });
  dialogs.OpenFile("ファイルを開く", {{"すべてのファイル", "*.*"}});
  std::printf("translators after the first: %d\n", QtTranslators());
  // What the folder view's type column says for a folder.
  std::printf("folder: %s\n",
              qPrintable(QFileIconProvider().type(QFileInfo(QDir::rootPath() + "tmp"))));

  WhenShown<QMessageBox>([](QMessageBox* box) { box->accept(); });
  dialogs.MessageBox("テスト", "mendle Launch", platform::MessageButtons::Ok);
  std::printf("translators after the second: %d\n", QtTranslators());
  std::printf("edit menu: %s\n", qPrintable(QCoreApplication::translate("QLineEdit", "&Copy")));
  std::fflush(stdout);
  _exit(0);
}

const bool kChildCaseRan = [] {
  if (std::getenv("MENDLE_TRANSLATION_CHILD") != nullptr) RunChildCase();
  return false;
}();

// Standard output of the child case, or an empty string when it failed.
std::string RunChild() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "";
  const pid_t child = fork();
  if (child < 0) return "";
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    setenv("MENDLE_TRANSLATION_CHILD", "1", 1);
    execl("/proc/self/exe", "qt_translation_child", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "";
  }
  return output;
}

std::string Line(const std::string& output, const std::string& key) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + ": ", 0) == 0) return line.substr(key.size() + 2);
  }
  return "(no " + key + ")";
}

TEST(QtTranslationTest, TheOpenDialogReadsInJapaneseAndStartUpLoadsNoTranslation) {
  const std::string output = RunChild();
  ASSERT_FALSE(output.empty()) << "the child case failed";
  // Nothing was loaded when the backend was made.
  EXPECT_EQ(Line(output, "before"), "Name");
  EXPECT_EQ(Line(output, "translators before"), "0");
  // The folder view's column headers and the dialog's own buttons.
  EXPECT_EQ(Line(output, "headers"), "名前|サイズ|タイプ|更新日");
  EXPECT_EQ(Line(output, "back"), "戻る");
  // Debian's catalogue lacks this one since Qt 6 renamed it.
  EXPECT_EQ(Line(output, "folder"), "フォルダ");
  // Loaded once for every later dialog, and for text fields' edit menus.
  EXPECT_NE(Line(output, "translators after the first"), "0");
  EXPECT_EQ(Line(output, "translators after the second"),
            Line(output, "translators after the first"));
  EXPECT_EQ(Line(output, "edit menu"), "コピー(&C)");
}

}  // namespace
