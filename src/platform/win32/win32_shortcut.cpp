// SPDX-License-Identifier: MIT
// The shortcut on the whole desktop: RegisterHotKey on the backend's window,
// whose WM_HOTKEY the backend hands to HotKeyMessage.
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_window.h"

namespace platform::win32 {

namespace {

constexpr int kShortcutId = 1;

}  // namespace

std::string Win32WindowSystem::GrabShortcut(const KeyChord& chord) {
  if (!context_.appWindow) return "the program has no window for it";
  if (shortcutHeld_) UnregisterHotKey(context_.appWindow, kShortcutId);
  shortcutHeld_ = false;
  UINT modifiers = MOD_NOREPEAT;
  if (chord.control) modifiers |= MOD_CONTROL;
  if (chord.alt) modifiers |= MOD_ALT;
  if (chord.shift) modifiers |= MOD_SHIFT;
  if (chord.super) modifiers |= MOD_WIN;
  if (!RegisterHotKey(context_.appWindow, kShortcutId, modifiers,
                      static_cast<UINT>(chord.virtualKey))) {
    const DWORD error = GetLastError();
    if (error == ERROR_HOTKEY_ALREADY_REGISTERED) return "another program already uses it";
    return ErrorText(error);
  }
  shortcutHeld_ = true;
  return {};
}

void Win32WindowSystem::HotKeyMessage(WPARAM id) {
  if (shortcutHeld_ && id == kShortcutId) Call(context_, onShortcut);
}

void Win32WindowSystem::NoteFocusOwner() {
  focusOwner_ = GetForegroundWindow();
}

void Win32WindowSystem::GiveFocusBack() {
  const HWND owner = focusOwner_;
  focusOwner_ = nullptr;
  // The program that had the keys may have closed its window meanwhile.
  if (owner && IsWindow(owner)) {
    context_.focusGivenTo = owner;
    SetForegroundWindow(owner);
  }
}

void Win32WindowSystem::ReleaseShortcut() {
  if (shortcutHeld_ && context_.appWindow) UnregisterHotKey(context_.appWindow, kShortcutId);
  shortcutHeld_ = false;
}

}  // namespace platform::win32
