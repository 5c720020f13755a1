// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "platform/process.h"
#include "platform/qt/qt_gate.h"

class QSocketNotifier;

namespace platform::qt {

class QtClock : public Clock {
 public:
  double SecondsSinceMidnight() override;
};

// SIGTERM, SIGINT and SIGHUP (a logout, a kill, Ctrl+C) become a call of
// onTerminate on the user-interface thread: the signal handler only writes
// a byte into a pipe that the event loop watches. Only one instance may
// exist at a time.
class QtProcess : public Process {
 public:
  explicit QtProcess(HandlerGate& gate);
  ~QtProcess() override;
  QtProcess(const QtProcess&) = delete;
  QtProcess& operator=(const QtProcess&) = delete;

  std::string AppPath() override;
  // Flushes standard output and error and ends the process with status 0
  // without running any destructor or handler.
  [[noreturn]] void ExitNow() override;

 private:
  void Drain();

  HandlerGate& gate_;
  int readFd_ = -1;
  int writeFd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// The folder of an executable path, without a trailing separator.
std::string FolderOf(const std::string& path);

}  // namespace platform::qt
