// SPDX-License-Identifier: MIT
#include "platform/win32/win32_tooltip.h"

#include <uxtheme.h>
#include <vsstyle.h>

#include <algorithm>
#include <utility>

#include "platform/text_lines.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_shaped_line.h"

namespace platform::win32 {

namespace {

constexpr const wchar_t* kTipProperty = L"MendleLaunch.ToolTip";
constexpr UINT_PTR kSubclassId = 1;

std::wstring TrimmedRight(std::wstring line) {
  while (!line.empty() && line.back() == L' ') line.pop_back();
  return line;
}

// Width of a line as it prints, shaped, in the DC's selected font.
int WidthOf(HDC dc, HFONT font, const std::wstring& line, FallbackFaces& faces) {
  if (line.empty()) return 0;
  const ShapedLine shaped(dc, font, line, faces);
  if (shaped.Valid()) return shaped.Width();
  SIZE size{};
  GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
  return static_cast<int>(size.cx);
}

}  // namespace

ToolTip::ToolTip() = default;

ToolTip::~ToolTip() {
  if (!tip_) return;
  RemoveWindowSubclass(tip_, TipProc, kSubclassId);
  RemovePropW(tip_, kTipProperty);
  DestroyWindow(tip_);
}

void ToolTip::Set(HWND owner, HINSTANCE instance, int maxWidth, const std::string& text) {
  std::wstring wide = Widen(text);
  // The bar sets its tip at every move of the pointer: the same text is
  // not shaped again.
  const bool changed = !tip_ || wide != text_ || maxWidth != maxWidth_;
  text_ = std::move(wide);
  maxWidth_ = maxWidth;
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
    SetPropW(tip_, kTipProperty, this);
    SetWindowSubclass(tip_, TipProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    Measure();
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Long texts wrap instead of running off the screen.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, maxWidth);
    return;
  }
  // Measured before the control shows the new text: it sizes the window
  // as it does so.
  if (changed || TipFont() != facesFont_) Measure();
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip_, TTM_ACTIVATE, text_.empty() ? FALSE : TRUE, 0);
}

HFONT ToolTip::TipFont() const {
  if (HFONT font = reinterpret_cast<HFONT>(SendMessageW(tip_, WM_GETFONT, 0, 0))) return font;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void ToolTip::Measure() {
  lines_.clear();
  textWidth_ = 0;
  if (!faces_) faces_ = std::make_unique<FallbackFaces>();
  const HFONT font = TipFont();
  if (facesFont_ && facesFont_ != font) faces_->Forget(facesFont_);
  facesFont_ = font;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // As the control's lines: their external leading included.
  lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;
  // The control's own measure, as it makes it to size its window.
  RECT own{0, 0, maxWidth_, 0};
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &own,
            DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK | DT_NOPREFIX);
  ownSize_ = {own.right - own.left, own.bottom - own.top};
  const auto keep = [this](const std::wstring& line, int width) {
    lines_.push_back(line);
    textWidth_ = std::max(textWidth_, width);
  };
  for (const std::wstring& paragraph : SplitLines(text_)) {
    const int whole = WidthOf(dc, font, paragraph, *faces_);
    if (whole <= maxWidth_) {
      keep(paragraph, whole);
      continue;
    }
    // As the control wraps: at spaces only, a word longer than the line
    // standing alone.
    std::wstring line;
    std::size_t start = 0;
    while (start < paragraph.size()) {
      std::size_t end = paragraph.find(L' ', start);
      end = end == std::wstring::npos ? paragraph.size() : end + 1;
      const std::wstring word = paragraph.substr(start, end - start);
      start = end;
      const std::wstring candidate = TrimmedRight(line + word);
      if (!line.empty() && WidthOf(dc, font, candidate, *faces_) > maxWidth_) {
        const std::wstring full = TrimmedRight(line);
        keep(full, WidthOf(dc, font, full, *faces_));
        line = word;
      } else {
        line += word;
      }
    }
    const std::wstring last = TrimmedRight(line);
    keep(last, WidthOf(dc, font, last, *faces_));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
}

void ToolTip::Fit(WINDOWPOS& place) const {
  if ((place.flags & (SWP_NOSIZE | SWP_HIDEWINDOW)) || text_.empty() || place.cx <= 0) return;
  // The control's size is its measure of the text and its padding; the
  // padding stays, the measure becomes ours.
  place.cx = std::max(1, place.cx + textWidth_ - static_cast<int>(ownSize_.cx));
  place.cy = std::max(1, place.cy + TextHeight() - static_cast<int>(ownSize_.cy));
  // The control kept its own size on the screen; ours may be wider.
  POINT corner{place.x, place.y};
  if (place.flags & SWP_NOMOVE) {
    RECT now{};
    GetWindowRect(tip_, &now);
    corner = {now.left, now.top};
  }
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const LONG right = monitor.rcMonitor.right;
  if (corner.x + place.cx > right) {
    place.x = std::max(monitor.rcMonitor.left, right - place.cx);
    place.y = corner.y;
    place.flags &= ~static_cast<UINT>(SWP_NOMOVE);
  }
}

void ToolTip::PaintBackground(HDC dc, const RECT& client) const {
  // Painted again over what the control drew: a themed control may print
  // its text whatever the measuring flag says, and it must not show twice.
  if (HTHEME theme = OpenThemeData(tip_, L"TOOLTIP")) {
    DrawThemeBackground(theme, dc, TTP_STANDARD, TTSS_NORMAL, &client, nullptr);
    CloseThemeData(theme);
    return;
  }
  HBRUSH back =
      CreateSolidBrush(static_cast<COLORREF>(SendMessageW(tip_, TTM_GETTIPBKCOLOR, 0, 0)));
  FillRect(dc, &client, back);
  DeleteObject(back);
}

LRESULT ToolTip::CustomDraw(NMTTCUSTOMDRAW& draw) {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
    // The control paints its background and frame and only measures its
    // text; ours is printed over them afterwards.
    draw.uDrawFlags |= DT_CALCRECT;
    return CDRF_NOTIFYPOSTPAINT;
  }
  if (draw.nmcd.dwDrawStage != CDDS_POSTPAINT || !faces_) return CDRF_DODEFAULT;
  HDC dc = draw.nmcd.hdc;
  RECT client{};
  GetClientRect(tip_, &client);
  PaintBackground(dc, client);
  // In the middle of the padding the control left around its own text.
  const int left = (client.right - textWidth_) / 2;
  const HFONT font = TipFont();
  HGDIOBJ old = SelectObject(dc, font);
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF ink =
      SetTextColor(dc, static_cast<COLORREF>(SendMessageW(tip_, TTM_GETTIPTEXTCOLOR, 0, 0)));
  const UINT align = SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  int y = (client.bottom - TextHeight()) / 2;
  for (const std::wstring& line : lines_) {
    const ShapedLine shaped(dc, font, line, *faces_);
    if (shaped.Valid()) {
      shaped.Draw(dc, left, y);
    } else if (!line.empty()) {
      TextOutW(dc, left, y, line.c_str(), static_cast<int>(line.size()));
    }
    y += lineHeight_;
  }
  SetTextAlign(dc, align);
  SetTextColor(dc, ink);
  SetBkMode(dc, mode);
  SelectObject(dc, old);
  return CDRF_DODEFAULT;
}

bool ToolTip::Notified(NMHDR& header, LRESULT& result) {
  if (header.code != static_cast<UINT>(NM_CUSTOMDRAW) || !header.hwndFrom) return false;
  auto* self = static_cast<ToolTip*>(GetPropW(header.hwndFrom, kTipProperty));
  if (!self || self->tip_ != header.hwndFrom) return false;
  result = self->CustomDraw(reinterpret_cast<NMTTCUSTOMDRAW&>(header));
  return true;
}

LRESULT CALLBACK ToolTip::TipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR /*id*/, DWORD_PTR self) {
  if (message == WM_WINDOWPOSCHANGING) {
    reinterpret_cast<const ToolTip*>(self)->Fit(*reinterpret_cast<WINDOWPOS*>(lParam));
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, TipProc, kSubclassId);
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace platform::win32
