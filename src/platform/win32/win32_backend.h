// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/win32_context.h"

namespace platform::win32 {

class Win32WindowSystem;
class Win32Input;
class Win32Screen;
class ForegroundWatch;
class Win32TextRenderer;

// The program's icon at one size: straight RGBA rows from the top.
struct IconPicture {
  int size = 0;
  std::vector<std::uint8_t> rgba;
};
using IconPainter = std::function<IconPicture(int size)>;

// The Win32 backend: owns every platform service for one run and the
// backend's hidden window (timers, raw input, the session's end, the owner
// of popup menus). Create one per process, before any window. The painter,
// when given, draws the icon every window of the program carries, at the
// sizes of the screen's large and small icons.
class Win32Backend {
 public:
  explicit Win32Backend(HINSTANCE instance, const IconPainter& programIcon = nullptr);
  ~Win32Backend();
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  Platform& Services() { return *services_; }
  Context& Shared() { return context_; }

  // Runs the message loop until the process ends (or WM_QUIT comes).
  int Run();
  // Handles the messages waiting now, as Run would, and returns.
  void RunPending();

  static LRESULT CALLBACK AppWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT HandleAppMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Terminate();
  // The screens changed (WM_DISPLAYCHANGE, WM_DPICHANGED): one report to
  // the logic for the messages that came together.
  void ScreensChanged();

  Context context_;
  std::unique_ptr<Win32WindowSystem> windows_;
  std::unique_ptr<Win32Screen> screen_;
  std::unique_ptr<Win32Input> input_;
  std::unique_ptr<Win32TextRenderer> text_;
  std::unique_ptr<Pictures> pictures_;
  std::unique_ptr<Icons> icons_;
  std::unique_ptr<Dialogs> dialogs_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Process> process_;
  std::unique_ptr<Platform> services_;
  std::unique_ptr<ForegroundWatch> foregroundWatch_;
  UINT foregroundMessage_ = 0;
  bool oleStarted_ = false;
  UINT callMessage_ = 0;
  bool screenReportPending_ = false;
  HICON largeIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
};

// An icon of straight RGBA pixels, or null when the picture is not one.
HICON IconOf(const IconPicture& picture);

// One message as the backend's loop handles it: the key preview of our
// windows, the dialog keys of windows with controls, then the window.
void DispatchOne(MSG& message);

}  // namespace platform::win32
