#pragma once

#include <array>
#include <memory>
#include <string>

#include "bar/slot_table.h"
#include "platform/platform.h"
#include "storage/settings.h"

namespace bar {
class Form1;
}

namespace app {

// The one application object of a run: it owns the state every part of the
// launcher shares and the windows, so a test can build a whole launcher,
// drive it and throw it away.
class Launcher {
 public:
  explicit Launcher(platform::Platform& platform);
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // The load handler of Form1: brings the system up in its fixed order.
  void Start();
  // The unload handler of Form1: writes what outlives the run, plays the
  // closing sound and ends the process. Runs at most once.
  void Unload();

  // App.Path joined with a file name.
  std::string AppFile(const std::string& name) const;

  platform::Platform& os;
  std::string appPath;

  bar::BarState bar;
  storage::Settings settings;

  std::unique_ptr<bar::Form1> form1;

 private:
  bool unloading_ = false;
};

}  // namespace app
