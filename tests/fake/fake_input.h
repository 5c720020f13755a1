// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <set>
#include <utility>

#include "platform/input.h"
#include "platform/window.h"

namespace fake {

class FakeClock;

// The pointer and the keyboard, as the test sets them.
class FakeInput : public platform::Input {
 public:
  // The user's hand: reported through onPointerMotion when the pointer
  // really moves and motion reports are on, from the whole screen or (when
  // the logic asked for its own windows alone) from where it starts or
  // ends on one of the program's windows or watched places.
  void MovePointer(int x, int y);
  // Another program moves the pointer: reported through onPointerMotion
  // only when it starts or ends on one of the program's windows (or
  // watched places) and crossings are reported, as the window system tells
  // those windows.
  void WarpPointer(int x, int y);
  // On by default; off, the logic must poll as if no backend could report
  // motion.
  void SetReportsPointerMotion(bool reports) { reportsMotion_ = reports; }
  // On by default; off, warps are never reported.
  void SetReportsCrossings(bool reports) { reportsCrossings_ = reports; }
  // A backend that hears of the pointer only on its own windows and
  // watched places, never elsewhere (Wine's): crossings without motion.
  void SetReportsOnlyCrossings() {
    reportsMotion_ = false;
    onlyCrossings_ = true;
  }
  // Whether a screen pixel lies on a visible window of the program.
  void SetOverWindow(std::function<bool(int, int)> overWindow) {
    overWindow_ = std::move(overWindow);
  }
  void SetKeyDown(int virtualKey, bool down);
  bool keyDown(int virtualKey) const { return down_.count(virtualKey) != 0; }

  platform::Point CursorPos() override;
  // 0x80 while the key is down, else 0 (no toggle bit).
  int KeyState(int virtualKey) override;
  bool ReportsPointerMotion() override { return reportsMotion_; }
  bool ReportsCrossings() override {
    return (reportsMotion_ || onlyCrossings_) && reportsCrossings_;
  }
  bool CanListenToItsOwnAlone() override { return listensAlone_; }
  // On by default; off, the logic's requests below are not carried out.
  void SetCanListenToItsOwnAlone(bool can) { listensAlone_ = can; }
  void SetMotionEverywhere(bool everywhere) override { everywhere_ = everywhere && listensAlone_; }
  void SetWatchedPlaces(const std::vector<platform::PixelRect>& places) override {
    watched_ = listensAlone_ ? places : std::vector<platform::PixelRect>{};
  }
  // What the logic asked for.
  bool motionEverywhere() const { return everywhere_; }
  const std::vector<platform::PixelRect>& watchedPlaces() const { return watched_; }
  // How often onPointerMotion was called: each one wakes the program.
  long motionReports() const { return motionReports_; }
  // Known while the pointer is on one of the program's windows, as the
  // window system's events there give it.
  std::optional<platform::Point> KnownCursorPos() override;

  platform::Point pointer() const { return pointer_; }
  // How often the logic read the pointer: a still pointer read again and
  // again is what an idle poll costs.
  long cursorReads() const { return cursorReads_; }

 private:
  platform::Point pointer_{0, 0};
  std::set<int> down_;
  long cursorReads_ = 0;
  bool OnOurs(platform::Point p) const;
  void Report();

  bool reportsMotion_ = true;
  bool reportsCrossings_ = true;
  bool onlyCrossings_ = false;
  bool listensAlone_ = true;
  bool everywhere_ = true;
  std::vector<platform::PixelRect> watched_;
  long motionReports_ = 0;
  std::function<bool(int, int)> overWindow_;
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

  // A test makes the active window full-screen, or ends that: the program
  // hears of it as it would from the window manager.
  bool ActiveWindowFullScreen() override { return reported_; }
  // Runs onFullScreenChange inside a handler of the clock, when attached.
  void SetActiveWindowFullScreen(bool on);
  // A change the platform does not announce: the program hears of it
  // only when it looks again (CheckFullScreen).
  void SetActiveWindowFullScreenQuietly(bool on) { fullScreen_ = on; }
  void CheckFullScreen() override;
  // Whether the program is told that changes may come unannounced.
  bool AnnouncesFullScreen() override { return announces; }
  bool announces = true;
  int fullScreenChecks() const { return checks_; }
  void AttachClock(FakeClock* clock) { clock_ = clock; }

 private:
  int width_;
  int height_;
  void ReportFullScreen();

  bool fullScreen_ = false;  // the truth
  bool reported_ = false;    // what the program was told
  int checks_ = 0;
  FakeClock* clock_ = nullptr;
};

}  // namespace fake
