// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <shellapi.h>

#include <string>

#include "platform/input.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_automation.h"
#include "platform/win32/win32_context.h"
#include "platform/win32/win32_tooltip.h"
#include "platform/window.h"

namespace platform::win32 {

// A 32-bit top-down DIB section holding a copy of a surface's pixels: what
// a surface view or an image box paints from.
class DibSection {
 public:
  DibSection() = default;
  ~DibSection();
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  // Makes the section as large as the surface's finest picture (its device
  // companion, when it has one) and copies its pixels in. False for a
  // surface without pixels.
  bool Take(const Surface& surface);
  // Paints the section at (x, y) of dc, scaled to w x h device pixels.
  void Paint(HDC dc, int x, int y, int w, int h) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  HBITMAP bitmap_ = nullptr;
  void* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// A picture box: a child window that shows a surface, scaled from the
// logic's 96-DPI pixels to the device, and reports the pointer and drops
// on it in surface pixels. A press captures the pointer until every
// button is released. Screen readers read it through MSAA.
class Win32SurfaceView : public SurfaceView, private AccessibleSource {
 public:
  Win32SurfaceView(Context& context, HWND parent, Surface& surface);
  ~Win32SurfaceView() override;
  Win32SurfaceView(const Win32SurfaceView&) = delete;
  Win32SurfaceView& operator=(const Win32SurfaceView&) = delete;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void Refresh() override;
  void SetToolTip(const std::string& text) override;
  void SetAcceptsDrops(bool accepts) override;
  void SetAccessible(const AccessibleView& view) override;
  void SetAccessibleFocus(int item) override;
  void AnnounceAccessibleChange(int item) override;

  HWND Handle() const { return hwnd_; }
  // The window the view lies in took the keys: the selected part is
  // announced as focused.
  void KeysArrived();
  // The window the view lies in was shown or hidden.
  void WindowShown(bool shown);

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void Press(int button, LPARAM lParam);
  void Release(int button, WPARAM wParam, LPARAM lParam);
  void Moved(WPARAM wParam, LPARAM lParam);
  void Dropped(HDROP drop);
  double X(LPARAM lParam) const;
  double Y(LPARAM lParam) const;
  LRESULT AccessibleObject(WPARAM wParam);
  bool IsLabel() const;
  LabelAutomation& Automation();
  void ForgetAccessible();
  void AnnounceFocus();
  void AnnounceShown(bool shown);

  HWND AccessibleHandle() const override { return hwnd_; }
  const AccessibleView& AccessibleContent() const override { return accessible_; }
  int AccessibleSelection() const override { return accessibleFocus_; }
  const Dpi& AccessibleScale() const override { return context_.dpi; }
  void RequestAccessibleAction(int item) override;

  Context& context_;
  Surface& surface_;
  HWND hwnd_ = nullptr;
  // Dropped files come as WM_DROPFILES; otherwise drags are only watched.
  bool acceptsDrops_ = false;
  ToolTip toolTip_;
  AccessibleView accessible_;
  int accessibleFocus_ = -1;
  // Made when a screen reader first asks; null until then.
  SurfaceAccessible* accessibleObject_ = nullptr;
  // A label's UI Automation provider, made as lazily.
  LabelAutomation* automation_ = nullptr;
  DibSection dib_;
};

// The buttons held, as the launcher numbers them, from a mouse message's
// key state.
int ButtonsOf(WPARAM keyState);

// The files of a drop, in the order delivered.
DropData DropDataOf(HDROP drop);

void RegisterSurfaceClasses(HINSTANCE instance);

// Calls what on every surface view in a top-level window.
void ForEachView(HWND window, void (*what)(Win32SurfaceView& view));

}  // namespace platform::win32
