// SPDX-License-Identifier: MIT
#include "platform/qt/qt_process.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTime>

namespace platform::qt {

namespace {

constexpr int kTerminatingSignals[] = {SIGTERM, SIGINT, SIGHUP};
// A second copy started on our folder asks us to show ourselves.
constexpr int kCallSignal = SIGUSR1;

// A signal handler can reach nothing but a global; it holds the pipe's
// write end while a QtProcess exists.
std::atomic<int> signalPipe{-1};

// Qt ends the process with exit() when the X connection breaks, which runs
// no handler of ours; an atexit hook is the only way to save then, and it
// too can reach nothing but a global: the live QtProcess, if any.
std::atomic<QtProcess*> exitingProcess{nullptr};

extern "C" void OnProcessExit() {
  if (QtProcess* process = exitingProcess.exchange(nullptr)) {
    if (process->onAbruptEnd) process->onAbruptEnd();
  }
}

extern "C" void OnTerminatingSignal(int signalNumber) {
  const int savedErrno = errno;
  const int fd = signalPipe.load();
  if (fd >= 0) {
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

double QtClock::SecondsSinceMidnight() {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

QtProcess::QtProcess(HandlerGate& gate) : gate_(gate) {
  exitingProcess.store(this);
  static const bool hooked = std::atexit(OnProcessExit) == 0;
  if (!hooked) std::fprintf(stderr, "mendle-launch: cannot save when the display goes away\n");
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("mendle-launch: no pipe for the session's end signals");
    return;
  }
  readFd_ = fds[0];
  writeFd_ = fds[1];
  signalPipe.store(writeFd_);
  notifier_ = std::make_unique<QSocketNotifier>(readFd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });

  struct sigaction action {};
  action.sa_handler = OnTerminatingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : kTerminatingSignals) sigaction(signalNumber, &action, nullptr);
  sigaction(kCallSignal, &action, nullptr);
}

QtProcess::~QtProcess() {
  QtProcess* self = this;
  exitingProcess.compare_exchange_strong(self, nullptr);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : kTerminatingSignals) sigaction(signalNumber, &action, nullptr);
  // Ignored rather than the default, which would end the process.
  action.sa_handler = SIG_IGN;
  sigaction(kCallSignal, &action, nullptr);
  signalPipe.store(-1);
  notifier_.reset();
  if (readFd_ >= 0) close(readFd_);
  if (writeFd_ >= 0) close(writeFd_);
}

void QtProcess::Drain() {
  char bytes[64];
  bool signalled = false;
  bool called = false;
  for (ssize_t got; (got = read(readFd_, bytes, sizeof bytes)) > 0;) {
    for (ssize_t i = 0; i < got; ++i) {
      if (bytes[i] == static_cast<char>(kCallSignal))
        called = true;
      else
        signalled = true;
    }
  }
  if (called && !signalled) {
    CallHandler(gate_, onCalledByAnotherCopy);
    return;
  }
  if (!signalled) return;
  // With nobody to save anything the signal ends the process, as it would
  // have without our handler.
  if (!onTerminate) ExitNow();
  // Run even inside a modal dialog: a logout must not lose the slots.
  CallHandler(gate_, onTerminate);
}

std::string QtProcess::AppPath() {
  char buffer[4096];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length > 0) return FolderOf(std::string(buffer, static_cast<std::size_t>(length)));
  return QCoreApplication::applicationDirPath().toStdString();
}

void QtProcess::ExitNow() {
  std::fflush(nullptr);
  _exit(exitStatus);
}

}  // namespace platform::qt
