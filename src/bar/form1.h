#pragma once

#include <array>
#include <memory>
#include <optional>

#include "bar/pointer.h"
#include "platform/window.h"

namespace app {
class Launcher;
}

namespace bar {

// The bar window: the start-up and main window, with the visible bar
// surface Picbar and the never-shown surfaces and tiles the bar is drawn
// from.
class Form1 {
 public:
  explicit Form1(app::Launcher& app);

  // Top 0, Left 0, Height 480 and the screen width less 960 twips; Picbar
  // and whitebar take that width.
  void Place();
  // A skin's logo strip, which takes the size of its picture; nothing
  // gives the built-in one.
  void SetLogoStrip(std::optional<platform::Surface> picture);

  std::unique_ptr<platform::Window> window;

  platform::Surface Picbar;
  std::array<platform::Surface, 3> Picbarss;
  platform::Surface whitebar;
  platform::Surface picwhite;
  platform::Surface gray;
  platform::Surface picpush;
  platform::Surface picmove;
  platform::Surface selcolor;
  platform::Surface selcolor2;
  platform::Surface Picani;

  std::unique_ptr<platform::SurfaceView> PicbarView;

  std::unique_ptr<platform::Timer> Timerstate;  // the auto-hide poll, 10 ms
  std::unique_ptr<platform::Timer> Timermove;   // the slide, 10 ms
  std::unique_ptr<platform::Timer> timeranme;   // the logo animation, 100 ms

  PointerGesture gesture;  // the press now in progress on Picbar

 private:
  app::Launcher& app_;
};

}  // namespace bar
