// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <string>

namespace platform::win32 {

// The tool tip of one child window, made at the first text. Tips show
// whether or not the window's program is the active one: the bar never is.
class ToolTip {
 public:
  ToolTip() = default;
  ~ToolTip();
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  void Set(HWND owner, HINSTANCE instance, int maxWidth, const std::string& text);

 private:
  HWND tip_ = nullptr;
  std::wstring text_;
};

}  // namespace platform::win32
