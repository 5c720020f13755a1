// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include "platform/input.h"
#include "platform/win32/win32_context.h"
#include "platform/win32/win32_watched_places.h"

namespace platform::win32 {

// Whether the program runs under Wine, whose raw input reports only the
// moves over its own windows, not every move on the desktop.
bool RunningUnderWine();

// The pointer and the keys. Every move onto, over and off our own windows
// and the watched places, warped or not, comes as WM_MOUSEMOVE and
// WM_MOUSELEAVE, under Wine too. Motion anywhere on the desktop comes as
// raw input, registered for the backend's window with RIDEV_INPUTSINK
// while the logic asks for it, so that WM_INPUT arrives whichever program
// is in front.
class Win32Input : public Input {
 public:
  // Under Wine the moves over other programs' windows never arrive as raw
  // input: a poll that slept on it would miss the pointer reaching the top
  // edge, so there only our windows and the watched places report.
  explicit Win32Input(Context& context, bool rawInput = !RunningUnderWine());
  ~Win32Input() override;
  Win32Input(const Win32Input&) = delete;
  Win32Input& operator=(const Win32Input&) = delete;

  // GetCursorPos in the logic's 96-DPI pixels.
  Point CursorPos() override;
  int KeyState(int virtualKey) override;
  bool ReportsPointerMotion() override { return rawInput_; }
  bool ReportsCrossings() override { return true; }
  // Other programs' drags are heard through the drop targets.
  bool CanListenToItsOwnAlone() override { return context_.dragWatch != nullptr; }
  void SetMotionEverywhere(bool everywhere) override;
  void SetWatchedPlaces(const std::vector<PixelRect>& places) override { watched_.Set(places); }

  // From the backend's window: a WM_INPUT arrived.
  void RawInput(HRAWINPUT input);

 private:
  bool Register();
  void Unregister();

  Context& context_;
  // Raw input works here; registered_ while it is registered.
  bool rawInput_ = false;
  bool registered_ = false;
  WatchedPlaces watched_;
};

class Win32Screen : public Screen {
 public:
  explicit Win32Screen(Context& context) : context_(context) {}
  int WidthTwips() override;
  int HeightTwips() override;
  // As the foreground watch last found it.
  bool ActiveWindowFullScreen() override { return fullScreen_; }
  void CheckFullScreen() override { UpdateFullScreen(true); }
  // Only foreground changes are: a window may go full-screen in place.
  bool AnnouncesFullScreen() override { return false; }
  // Looks again after a change of the foreground window, and tells the
  // logic when the answer changed; quiet at start-up (report false).
  void UpdateFullScreen(bool report);

 private:
  Context& context_;
  bool fullScreen_ = false;
};

}  // namespace platform::win32
