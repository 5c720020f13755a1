// SPDX-License-Identifier: MIT
#include "platform/win32/win32_watched_places.h"

#include <cstdio>

#include "platform/win32/win32_drag_watch.h"

namespace platform::win32 {

namespace {

constexpr DWORD kWatchedExStyle =
    WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
constexpr BYTE kAlmostTransparent = 1;

LRESULT CALLBACK WatchedPlaceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* context = reinterpret_cast<Context*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_MOUSEMOVE:
      if (context) PointerOver(*context, hwnd);
      return 0;
    case WM_MOUSELEAVE:
      if (context) PointerOver(*context, nullptr);
      return 0;
    case WM_MOUSEACTIVATE:
      // A press there must not take the focus from the program in front.
      return MA_NOACTIVATE;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

WatchedPlaces::~WatchedPlaces() {
  for (HWND hwnd : windows_) {
    StopWatchingDrags(hwnd, context_.dragWatch);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
  }
}

HWND WatchedPlaces::Create() {
  HWND hwnd = CreateWindowExW(kWatchedExStyle, kWatchedPlaceClass, L"", WS_POPUP, 0, 0, 0, 0,
                              nullptr, nullptr, context_.instance, &context_);
  if (!hwnd) return nullptr;
  // A layered window takes neither paint nor the mouse until it has its
  // attributes.
  if (!SetLayeredWindowAttributes(hwnd, 0, kAlmostTransparent, LWA_ALPHA)) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // Another program's drag holds the pointer: only the drag tells of it.
  WatchDrags(hwnd, context_.dragWatch);
  return hwnd;
}

void WatchedPlaces::Set(const std::vector<PixelRect>& places) {
  if (places == places_) return;
  const Dpi& dpi = context_.dpi;
  std::size_t shown = 0;
  bool complete = true;
  for (const PixelRect& place : places) {
    // Device edges as our windows get theirs, so that the places meet them.
    const int left = dpi.LogicalToDevice(place.left);
    const int top = dpi.LogicalToDevice(place.top);
    const int right = dpi.LogicalToDevice(place.right);
    const int bottom = dpi.LogicalToDevice(place.bottom);
    if (right <= left || bottom <= top) continue;
    if (shown == windows_.size()) {
      HWND hwnd = Create();
      if (!hwnd) {
        complete = false;
        break;
      }
      windows_.push_back(hwnd);
    }
    SetWindowPos(windows_[shown], HWND_TOPMOST, left, top, right - left, bottom - top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ++shown;
  }
  for (std::size_t i = shown; i < windows_.size(); ++i) ShowWindow(windows_[i], SW_HIDE);
  if (complete) {
    places_ = places;
  } else {
    // The next list tries again; until then a call there may go unheard.
    places_.reset();
    std::fputs("mendle-launch: no window to watch the top edge with\n", stderr);
  }
}

void RegisterWatchedPlaceClass(HINSTANCE instance) {
  WNDCLASSEXW watched{};
  watched.cbSize = sizeof watched;
  watched.lpfnWndProc = WatchedPlaceProc;
  watched.hInstance = instance;
  // No cursor of its own: the pointer keeps the shape of what lies below.
  watched.hCursor = nullptr;
  watched.lpszClassName = kWatchedPlaceClass;
  RegisterClassExW(&watched);
}

}  // namespace platform::win32
