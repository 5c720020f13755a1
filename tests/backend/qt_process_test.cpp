// SPDX-License-Identifier: MIT
// The process services of the Qt backend: the session's end signals reach
// the logic on the user-interface thread; the app folder; the clock.
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTime>
#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_gate.h"
#include "platform/qt/qt_process.h"

namespace {

using platform::qt::HandlerGate;
using platform::qt::QtProcess;

using backend_test::EnsureApp;

// Runs the event loop until the condition holds (or a generous limit).
template <typename Condition>
void ProcessEventsUntil(Condition condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
}

class QtProcessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
  HandlerGate gate;
};

TEST_F(QtProcessTest, EndSignalsCallOnTerminateOnTheUserInterfaceThread) {
  QtProcess process(gate);
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    int calls = 0;
    bool onUiThread = false;
    process.onTerminate = [&] {
      ++calls;
      onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    };
    ASSERT_EQ(raise(signalNumber), 0);
    // The handler only wakes the event loop; nothing runs inside it.
    EXPECT_EQ(calls, 0) << signalNumber;
    ProcessEventsUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1) << signalNumber;
    EXPECT_TRUE(onUiThread);
  }
}

TEST_F(QtProcessTest, ASignalStillReachesTheLogicInsideAModalHandler) {
  QtProcess process(gate);
  int calls = 0;
  process.onTerminate = [&] { ++calls; };
  HandlerGate::Scope busy(gate);
  raise(SIGTERM);
  ProcessEventsUntil([&] { return calls > 0; });
  EXPECT_EQ(calls, 1);
}

// Cases that end their process run in a fresh copy of this test program,
// started with MENDLE_PROCESS_CHILD naming the case; it runs before main().
[[noreturn]] void RunChildCase(const std::string& name) {
  EnsureApp();
  HandlerGate gate;
  QtProcess process(gate);
  if (name == "signal-with-no-handler") {
    raise(SIGTERM);
    ProcessEventsUntil([] { return false; });
  } else if (name == "exit-now") {
    std::atexit([] { _exit(4); });
    process.ExitNow();
  }
  _exit(3);
}

const bool kChildCaseRan = [] {
  if (const char* name = std::getenv("MENDLE_PROCESS_CHILD")) RunChildCase(name);
  return false;
}();

// The wait status of a child case.
int RunChild(const std::string& name) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    setenv("MENDLE_PROCESS_CHILD", name.c_str(), 1);
    execl("/proc/self/exe", "qt_process_child", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return status;
}

TEST_F(QtProcessTest, WithNobodyToSaveAnythingASignalEndsTheProcess) {
  const int status = RunChild("signal-with-no-handler");
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(QtProcessTest, ExitNowEndsAtOnceWithNothingElseRunning) {
  const int status = RunChild("exit-now");
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(QtProcessTest, TheDefaultActionComesBackWhenTheProcessServiceGoes) {
  { QtProcess process(gate); }
  struct sigaction action {};
  sigaction(SIGTERM, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_DFL);
}

TEST_F(QtProcessTest, AppPathIsTheFolderOfTheRunningProgram) {
  QtProcess process(gate);
  const std::string path = process.AppPath();
  EXPECT_EQ(path, QCoreApplication::applicationDirPath().toStdString());
  EXPECT_FALSE(path.empty());
  EXPECT_NE(path.back(), '/');
  EXPECT_EQ(access((path + "/mendle_backend_tests").c_str(), X_OK), 0);
}

TEST(QtProcessFolders, TheFolderOfAPathHasNoTrailingSeparator) {
  EXPECT_EQ(platform::qt::FolderOf("/opt/mendle/mendle-launch"), "/opt/mendle");
  EXPECT_EQ(platform::qt::FolderOf("/mendle-launch"), "/");
  EXPECT_EQ(platform::qt::FolderOf("mendle-launch"), ".");
  EXPECT_EQ(platform::qt::FolderOf("/a b/日本語/x"), "/a b/日本語");
}

TEST(QtClock, SecondsSinceMidnightFollowTheLocalClock) {
  platform::qt::QtClock clock;
  const double before = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
  const double now = clock.SecondsSinceMidnight();
  const double after = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
  EXPECT_GE(now, 0.0);
  EXPECT_LT(now, 86400.0);
  // Across midnight `after` is smaller than `before`.
  if (after >= before) {
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
  }
}

}  // namespace
