// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/app_folders.h"
#include "platform/files.h"

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since local midnight, with fraction (for seeding the random
  // generator).
  virtual double SecondsSinceMidnight() = 0;
};

class Process {
 public:
  virtual ~Process() = default;
  // The program's folder, without a trailing separator.
  virtual std::string AppPath() = 0;
  // The user's own folder for our settings when the program's folder
  // cannot hold them; empty for none.
  virtual std::string UserSettingsFolder() { return platform::UserSettingsFolder(); }
  // How new text goes into a settings or slot file that gives no lean of
  // its own (none existed, ASCII alone, or as much of each encoding):
  // the way the platform's other installations write theirs.
  TextEncoding plainFileEncoding = TextEncoding::Utf8;
  // The system's ANSI code page (GetACP on Windows): how it spells text
  // for programs that know no Unicode, and so how the other installations
  // sharing our files read and write them. Linux speaks UTF-8.
  virtual unsigned AnsiCodePage() const { return kCodePageUtf8; }
  bool AnsiCodePageIs932() const { return AnsiCodePage() == kCodePageJapanese; }
  static constexpr unsigned kCodePageUtf8 = 65001;
  static constexpr unsigned kCodePageJapanese = 932;
  // Ends the process at once, with exitStatus: no timer or other handler
  // runs any more.
  virtual void ExitNow() = 0;
  // The status the process ends with, however it is ended: 1 for a copy
  // that gave way to one already running.
  int exitStatus = 0;
  // Called on the user-interface thread when the session asks the program
  // to end (SIGTERM, SIGINT, SIGHUP on Linux).
  std::function<void()> onTerminate;
  // Called when the process is ending without the program's own close: the
  // toolkit gave up because the display went away, as when the X server
  // ends first at a logout. Only saving what must outlive the run may
  // happen here; no window is usable any more.
  std::function<void()> onAbruptEnd;
  // Called on the user-interface thread when a second copy started on our
  // settings folder asks this one to show itself (CallFolderOwner).
  std::function<void()> onCalledByAnotherCopy;
};

}  // namespace platform
