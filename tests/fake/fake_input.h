#pragma once

#include <set>

#include "platform/input.h"
#include "platform/window.h"

namespace fake {

// The pointer and the keyboard, as the test sets them.
class FakeInput : public platform::Input {
 public:
  // The user's hand: reported through onPointerMotion when the pointer
  // really moves and motion reports are on.
  void MovePointer(int x, int y);
  // Another program moves the pointer: nothing is reported.
  void WarpPointer(int x, int y) { pointer_ = {x, y}; }
  // On by default; off, the logic must poll as if no backend could report
  // motion.
  void SetReportsPointerMotion(bool reports) { reportsMotion_ = reports; }
  void SetKeyDown(int virtualKey, bool down);
  bool keyDown(int virtualKey) const { return down_.count(virtualKey) != 0; }

  platform::Point CursorPos() override;
  // 0x80 while the key is down, else 0 (no toggle bit).
  int KeyState(int virtualKey) override;
  bool ReportsPointerMotion() override { return reportsMotion_; }

  platform::Point pointer() const { return pointer_; }
  // How often the logic read the pointer: a still pointer read again and
  // again is what an idle poll costs.
  long cursorReads() const { return cursorReads_; }

 private:
  platform::Point pointer_{0, 0};
  std::set<int> down_;
  long cursorReads_ = 0;
  bool reportsMotion_ = true;
};

// A screen of a chosen size in pixels, reported in twips.
class FakeScreen : public platform::Screen {
 public:
  FakeScreen(int widthPixels, int heightPixels) : width_(widthPixels), height_(heightPixels) {}
  void SetSizePixels(int widthPixels, int heightPixels) {
    width_ = widthPixels;
    height_ = heightPixels;
  }
  int widthPixels() const { return width_; }
  int heightPixels() const { return height_; }

  int WidthTwips() override { return width_ * platform::kTwipsPerPixel; }
  int HeightTwips() override { return height_ * platform::kTwipsPerPixel; }

 private:
  int width_;
  int height_;
};

}  // namespace fake
