// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "fake/fake_clock.h"
#include "fake/fake_controls.h"
#include "fake/fake_dialogs.h"
#include "fake/fake_drawing.h"
#include "fake/fake_input.h"
#include "fake/fake_mouse.h"
#include "fake/fake_pictures.h"
#include "fake/fake_services.h"
#include "fake/fake_windows.h"
#include "fake/temp_dir.h"
#include "platform/platform.h"

namespace fake {

// The whole deterministic test backend: every platform service, wired
// together, with no display. Build a launcher on platform() and drive it
// through the typed accessors:
//
//   fake::TempDir dir;
//   fake::FakePlatform os(dir.path());
//   app::Launcher launcher(os.platform());
//   launcher.Start();
//   os.mouse().MoveTo(600, 0);
//   os.clock().Advance(100);
//
// The FakePlatform must outlive everything built on it.
class FakePlatform {
 public:
  explicit FakePlatform(std::string appFolder, int screenWidthPixels = 1024,
                        int screenHeightPixels = 768);
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  platform::Platform& platform() { return platform_; }

  FakeClock& clock() { return clock_; }
  FakeInput& input() { return input_; }
  FakeScreen& screen() { return screen_; }
  FakeWindowSystem& windows() { return windows_; }
  FakeTextRenderer& text() { return text_; }
  FakePictures& pictures() { return pictures_; }
  FakeIcons& icons() { return icons_; }
  FakeDialogs& dialogs() { return dialogs_; }
  FakeShell& shell() { return shell_; }
  FakeSound& sound() { return sound_; }
  FakeProcess& process() { return process_; }
  FakeMouse& mouse() { return mouse_; }

  // The primary screen takes this size, and the window system tells of it
  // as a handler of the program.
  void ChangeScreen(int widthPixels, int heightPixels);

 private:
  FakeClock clock_;
  FakeInput input_;
  FakeScreen screen_;
  FakeWindowSystem windows_;
  FakeTextRenderer text_;
  FakePictures pictures_;
  FakeIcons icons_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  FakeSound sound_;
  FakeProcess process_;
  FakeMouse mouse_;
  platform::Platform platform_;
};

}  // namespace fake
