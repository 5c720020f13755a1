// SPDX-License-Identifier: MIT
#pragma once

#include <array>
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

  // Prints text on picmenu at (x, y) in color.
  void Print(double x, double y, platform::Color color, const std::string& text);
  // Puts a row background (picbgc, selbtn: the menu's own, which it
  // keeps) on picmenu at row r.
  void PaintRow(int r, const platform::Surface& background);
  // A line on picmenu, end points included.
  void Line(int x1, int y1, int x2, int y2, platform::Color color);
  // Brings picmenu as it is now to the screen.
  void RefreshRows();
  // A screen reader chose row r: its command runs as a click on it would
  // run it.
  void AccessibleAction(int r);

  // A skin's side strip, shown at once; nothing gives the built-in one.
  void SetMenuStrip(const std::optional<platform::Surface>& picture);

  // Where the menu stands; Hide takes it off the screen without a command.
  const platform::Window& Window() const { return *window_; }
  void MoveTo(int left, int top);
  void Hide();

  // The rows, the side strip and their views, for reading.
  const platform::Surface& picmenu() const { return picmenu_; }
  const platform::Surface& pictate() const { return pictate_; }
  const platform::Surface& picbgc() const { return picbgc_; }
  const platform::SurfaceView& picmenuView() const { return *picmenuView_; }
  const platform::SurfaceView& pictateView() const { return *pictateView_; }

 private:
  // Row r of picmenu as it was before its label was printed: the labels
  // are smoothed text blended into what lies under them, so a label
  // printed over its last print would grow bolder at every showing.
  void UnprintRow(int r);
  // The labels printed on every row, as the activation step prints them.
  void PrintRows();
  // Tells picmenu's view what a screen reader reads of the rows: the
  // labels as they are drawn now. Nothing is sent when they have not
  // changed.
  void DescribeToScreenReaders();

  // The label each row shows now, empty where none is printed.
  std::array<std::string, kMenuRows> drawnLabels_;
  std::optional<platform::AccessibleView> described_;

  std::unique_ptr<platform::Window> window_;
  platform::Surface picmenu_;  // the rows, 209 x 256 px
  platform::Surface pictate_;  // the skin's side strip, 24 x 256 px
  platform::Surface picbgc_;   // normal row background, 209 x 33 px
  platform::Surface selbtn_;   // highlighted row background, 209 x 33 px
  std::unique_ptr<platform::SurfaceView> picmenuView_;
  std::unique_ptr<platform::SurfaceView> pictateView_;

  platform::Platform& os_;
  // What lies under each row's label: the plain face it was made with, or
  // the row background painted over it last. Every one is a single colour,
  // so this stands for a copy of picmenu without its labels.
  platform::Surface picface_;  // the rows as made, 209 x 33 px
  std::array<const platform::Surface*, kMenuRows> rowBackground_{};
  MenuState& state_;
  MenuHost& host_;
};

}  // namespace menu
