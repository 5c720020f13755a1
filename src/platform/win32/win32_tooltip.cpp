// SPDX-License-Identifier: MIT
#include "platform/win32/win32_tooltip.h"

#include <commctrl.h>

#include "platform/win32/wide.h"

namespace platform::win32 {

ToolTip::~ToolTip() {
  if (tip_) DestroyWindow(tip_);
}

void ToolTip::Set(HWND owner, HINSTANCE instance, int maxWidth, const std::string& text) {
  text_ = Widen(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(owner);
  tool.lpszText = text_.data();
  if (!tip_) {
    if (text_.empty()) return;
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
    if (!tip_) return;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Long paths wrap instead of running off the screen.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, maxWidth);
    return;
  }
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip_, TTM_ACTIVATE, text_.empty() ? FALSE : TRUE, 0);
}

}  // namespace platform::win32
