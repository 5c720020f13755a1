// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::win32 {

class FallbackFaces;

// The tool tip of one child window, made at the first text. Tips show
// whether or not the window's program is the active one: the bar never is.
//
// The system's control shows, places, times and hides the tip and paints
// its background and frame; the text is ours to print (custom draw), shaped
// by Uniscribe with the fallback faces of the surfaces' printer, and the
// window is fitted to that text. The control's own text drawing uses one
// font and, under Wine, no fallback: boxes for every script its face lacks.
class ToolTip {
 public:
  ToolTip();
  ~ToolTip();
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  void Set(HWND owner, HINSTANCE instance, int maxWidth, const std::string& text);

  // A notification that reached one of our windows; true when it was a
  // tip's custom draw, answered in result. The control sends it to its
  // owner, the top-level window, or on some versions to the tool's window.
  static bool Notified(NMHDR& header, LRESULT& result);

 private:
  static LRESULT CALLBACK TipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR id, DWORD_PTR self);
  LRESULT CustomDraw(NMTTCUSTOMDRAW& draw);
  // The control's background, themed or in its colour, over its client.
  void PaintBackground(HDC dc, const RECT& client) const;
  // The text's lines, wrapped at spaces past the widest, their box, and
  // the control's own measure of the text.
  void Measure();
  void Fit(WINDOWPOS& place) const;
  HFONT TipFont() const;
  int TextHeight() const { return lineHeight_ * static_cast<int>(lines_.size()); }

  HWND tip_ = nullptr;
  std::wstring text_;
  int maxWidth_ = 0;
  std::unique_ptr<FallbackFaces> faces_;
  HFONT facesFont_ = nullptr;  // the font faces_ knows as the primary
  std::vector<std::wstring> lines_;
  int textWidth_ = 0;
  int lineHeight_ = 0;
  SIZE ownSize_{};  // the control's measure of the text, with its font alone
};

}  // namespace platform::win32
