#pragma once

#include <memory>
#include <optional>
#include <string>

#include "menu/menu_state.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace menu {

class MenuHost;

constexpr int kMenuWidth = 3135;                                                    // 209 px
constexpr int kMenuRowHeight = 32;                                                  // px
constexpr int kMenuHeight = kMenuRows * kMenuRowHeight * platform::kTwipsPerPixel;  // 256 px

// The drop-down menu under the logo, drawn by the launcher itself.
class MenuWindow {
 public:
  // The load step; starts hidden. The label table lives beside the menu
  // (the tabs print labels 0..2); the load step fills it.
  MenuWindow(platform::Platform& os, MenuState& state, bool selectThreeMode, MenuHost& host);

  // Shows the window without taking the keyboard focus, then runs the
  // activation step: topmost, the labels, the border, a refresh.
  void Show();
  // The activation step alone.
  void Activated();

  // The pointer on picmenu, in surface pixels.
  void PointerDown(int button, double x, double y);
  void PointerMove(int buttons, double x, double y);
  void PointerUp(int button, double x, double y);

  // Prints at picmenu's text cursor.
  void Print(const std::string& text);
  // Puts a row background (picbgc, selbtn) on picmenu at row r.
  void PaintRow(int r, const platform::Surface& background);

  // A skin's side strip, shown at once; nothing gives the built-in one.
  void SetMenuStrip(const std::optional<platform::Surface>& picture);

  std::unique_ptr<platform::Window> window;
  platform::Surface picmenu;  // the rows, 209 x 256 px
  platform::Surface pictate;  // the skin's side strip, 24 x 256 px
  platform::Surface picbgc;   // normal row background, 209 x 33 px
  platform::Surface selbtn;   // highlighted row background, 209 x 33 px
  std::unique_ptr<platform::SurfaceView> picmenuView;
  std::unique_ptr<platform::SurfaceView> pictateView;

 private:
  // Row r of picmenu as it was before its label was printed: the labels
  // are smoothed text blended into what lies under them, so a label
  // printed over its last print would grow bolder at every showing.
  void UnprintRow(int r);

  platform::Platform& os_;
  platform::Surface unprinted_;  // picmenu without its labels
  MenuState& state_;
  MenuHost& host_;
};

}  // namespace menu
