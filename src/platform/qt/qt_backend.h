// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

class QApplication;

namespace platform {
class HandlerGate;
}

namespace platform::freetype {
class FaceStore;
class FreeTypeText;
}  // namespace platform::freetype

namespace platform::qt {

class KeyboardState;
class X11;
class QtWindowSystem;
class QtScreen;
class QtInput;
class QtPictures;
class QtClock;
class QtProcess;
class TipWindow;
class FullScreenWatch;

// The Qt 6 backend: owns the application object and every platform service
// for one run. Create one per process, before any window.
class QtBackend {
 public:
  QtBackend(int argc, char** argv);
  ~QtBackend();
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  Platform& Services() { return *services_; }

  // Runs the event loop until the process ends.
  int Run();

  // One size of the program's icon, which every window of the run carries
  // (_NET_WM_ICON on X11): side x side pixels of straight RGBA, row by row.
  void AddProgramIcon(int side, const std::vector<std::uint8_t>& rgba);

 private:
  // What Qt is started with: the program's arguments, and the platform
  // when it has to be named. Qt keeps pointers into them for the run.
  std::vector<std::string> qtArgumentText_;
  std::vector<char*> qtArgv_;
  int qtArgc_;
  // The installed faces that cover Japanese, best first, found while Qt
  // starts, with the faces the first text needs opened by then.
  std::vector<std::string> japaneseFaces_;
  std::unique_ptr<freetype::FaceStore> preloadedFaces_;
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<HandlerGate> gate_;
  std::unique_ptr<KeyboardState> keyboard_;
  std::unique_ptr<X11> x11_;
  std::unique_ptr<QtWindowSystem> windows_;
  std::unique_ptr<QtScreen> screen_;
  std::unique_ptr<QtInput> input_;
  std::unique_ptr<freetype::FreeTypeText> text_;
  std::unique_ptr<TipWindow> tips_;
  std::unique_ptr<QtPictures> pictures_;
  std::unique_ptr<Icons> icons_;
  std::unique_ptr<Dialogs> dialogs_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<QtClock> clock_;
  std::unique_ptr<QtProcess> process_;
  std::unique_ptr<FullScreenWatch> fullScreen_;
  std::unique_ptr<Platform> services_;
};

}  // namespace platform::qt
