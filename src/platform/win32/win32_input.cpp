/*
 * Gives the program pointer motion, pointer position, key state and screen size. The constructor
 * registers for raw mouse input and, if that works, hooks the context's pointerCrossed, so raw
 * input and crossings both end in onPointerMotion. registered_ remembers the outcome, and the
 * destructor undoes the two steps only when it is set.
 */
#include "platform/win32/win32_input.h"

namespace platform::win32 {

namespace {

constexpr USHORT kGenericDesktop = 0x01;
constexpr USHORT kMouse = 0x02;

}  // namespace

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

Win32Input::Win32Input(Context& context) : context_(context) {
  // Under Wine the moves over other programs' windows never arrive: a poll
  // that slept on them would miss the pointer reaching the top edge, so
  // the polls keep polling there.
  if (RunningUnderWine()) return;
  RAWINPUTDEVICE mouse{};
  mouse.usUsagePage = kGenericDesktop;
  mouse.usUsage = kMouse;
  mouse.dwFlags = RIDEV_INPUTSINK;
  mouse.hwndTarget = context_.appWindow;
  registered_ = RegisterRawInputDevices(&mouse, 1, sizeof mouse) != FALSE;
  if (registered_) {
    // The lambda holds this, so the destructor has to clear it. onPointerMotion is looked up at
    // each call and may be set later.
    context_.pointerCrossed = [this] {
      if (onPointerMotion) onPointerMotion();
    };
  }
}

Win32Input::~Win32Input() {
  if (!registered_) return;
  context_.pointerCrossed = nullptr;
  RAWINPUTDEVICE mouse{};
  mouse.usUsagePage = kGenericDesktop;
  mouse.usUsage = kMouse;
  mouse.dwFlags = RIDEV_REMOVE;
  // RIDEV_REMOVE requires a null target window; the call fails with any other.
  mouse.hwndTarget = nullptr;
  RegisterRawInputDevices(&mouse, 1, sizeof mouse);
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

int Win32Screen::HeightTwips() {
  return context_.dpi.DeviceToTwips(GetSystemMetrics(SM_CYSCREEN));
}

}  // namespace platform::win32
