// SPDX-License-Identifier: MIT
#include "platform/win32/win32_input.h"

#include "platform/win32/win32_full_screen.h"

#include <cstdio>

namespace platform::win32 {

namespace {

constexpr USHORT kGenericDesktop = 0x01;
constexpr USHORT kMouse = 0x02;

}  // namespace

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

Win32Input::Win32Input(Context& context, bool rawInput) : context_(context), watched_(context) {
  context_.pointerCrossed = [this] {
    if (onPointerMotion) onPointerMotion();
  };
  if (rawInput) rawInput_ = registered_ = Register();
}

Win32Input::~Win32Input() {
  context_.pointerCrossed = nullptr;
  if (registered_) Unregister();
}

bool Win32Input::Register() {
  RAWINPUTDEVICE mouse{};
  mouse.usUsagePage = kGenericDesktop;
  mouse.usUsage = kMouse;
  mouse.dwFlags = RIDEV_INPUTSINK;
  mouse.hwndTarget = context_.appWindow;
  return RegisterRawInputDevices(&mouse, 1, sizeof mouse) != FALSE;
}

void Win32Input::Unregister() {
  RAWINPUTDEVICE mouse{};
  mouse.usUsagePage = kGenericDesktop;
  mouse.usUsage = kMouse;
  mouse.dwFlags = RIDEV_REMOVE;
  mouse.hwndTarget = nullptr;
  // Should the removal fail, WM_INPUT keeps coming: more than was asked.
  if (RegisterRawInputDevices(&mouse, 1, sizeof mouse)) registered_ = false;
}

void Win32Input::SetMotionEverywhere(bool everywhere) {
  // Off, a hand working in another program wakes nothing.
  if (!rawInput_ || everywhere == registered_) return;
  if (!everywhere) {
    Unregister();
    return;
  }
  registered_ = Register();
  if (!registered_) {
    // The logic reads this before it lets a poll sleep on raw input.
    rawInput_ = false;
    std::fputs("mendle-launch: raw mouse input could not be registered again\n", stderr);
  }
}

void Win32Input::RawInput(HRAWINPUT input) {
  RAWINPUTHEADER header{};
  UINT size = sizeof header;
  // The header alone tells a mouse from other devices; the distance moved is not read, as
  // CursorPos asks for the position.
  if (GetRawInputData(input, RID_HEADER, &header, &size, sizeof(RAWINPUTHEADER)) == UINT(-1)) {
    return;
  }
  if (header.dwType == RIM_TYPEMOUSE && onPointerMotion) onPointerMotion();
}

Point Win32Input::CursorPos() {
  POINT position{};
  GetCursorPos(&position);
  const Dpi& dpi = context_.dpi;
  return Point{dpi.DeviceToLogical(static_cast<int>(position.x)),
               dpi.DeviceToLogical(static_cast<int>(position.y))};
}

int Win32Input::KeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  // The high bit means the key is down; the low toggle bit is dropped.
  return (GetKeyState(virtualKey) & 0x8000) ? 0x80 : 0;
}

int Win32Screen::WidthTwips() {
  return context_.dpi.DeviceToTwips(GetSystemMetrics(SM_CXSCREEN));
}

void Win32Screen::UpdateFullScreen(bool report) {
  const bool full = ForegroundIsFullScreen();
  if (full == fullScreen_) return;
  fullScreen_ = full;
  if (report) Call(context_, onFullScreenChange);
}

int Win32Screen::HeightTwips() {
  return context_.dpi.DeviceToTwips(GetSystemMetrics(SM_CYSCREEN));
}

}  // namespace platform::win32
