// SPDX-License-Identifier: MIT
#include "platform/win32/win32_surface_view.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>

#include "platform/win32/wide.h"
#include "platform/win32/win32_controls.h"
#include "platform/win32/win32_drag_watch.h"
#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_window.h"

namespace platform::win32 {

namespace {

// A screen reader's press, handled once its call has returned.
constexpr UINT kAccessibleActionMessage = WM_APP + 16;

}  // namespace

DibSection::~DibSection() {
  if (bitmap_) DeleteObject(bitmap_);
}

// Keeps the bitmap from one paint to the next and makes a new one only when the device size
// changes. A failed creation resets bits and size, so Paint draws nothing and the next call tries
// again.
bool DibSection::Take(const Surface& surface) {
  if (surface.Width() <= 0 || surface.Height() <= 0) return false;
  const int width = surface.DeviceWidth();
  const int height = surface.DeviceHeight();
  if (!bitmap_ || width_ != width || height_ != height) {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = CreateTopDownDib(nullptr, width, height, &bits_);
    if (!bitmap_) {
      bits_ = nullptr;
      width_ = height_ = 0;
      return false;
    }
    width_ = width;
    height_ = height;
  }
  // GDI may still hold batched drawing that uses the bitmap; it has to finish before the memory is
  // written directly.
  GdiFlush();
  // 0xFFRRGGBB in memory is B, G, R, x: the layout of a 32-bit DIB.
  std::memcpy(bits_, std::as_const(surface).DeviceBits(),
              static_cast<std::size_t>(width_) * height_ * 4);
  return true;
}

// At equal size the pixels are copied one to one. A 64 x 32 section shown at 150 % is drawn as 96
// x 48, and since 96 is not below 64 it takes COLORONCOLOR.
void DibSection::Paint(HDC dc, int x, int y, int w, int h) const {
  if (!bitmap_) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap_);
  if (w == width_ && h == height_) {
    BitBlt(dc, x, y, w, h, memory, 0, 0, SRCCOPY);
  } else {
    // A finer companion is shrunk smoothly; the logic's pixels are
    // enlarged as whole blocks.
    SetStretchBltMode(dc, w < width_ ? HALFTONE : COLORONCOLOR);
    // HALFTONE needs the brush origin set again after the mode is chosen, or its pattern may be
    // misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, x, y, w, h, memory, 0, 0, width_, height_, SRCCOPY);
  }
  // A bitmap cannot be deleted while it is selected into a DC, so it is taken out before Take or
  // the destructor may want to delete it.
  SelectObject(memory, old);
  DeleteDC(memory);
}

// The result is a bit mask, so several buttons can be held at once; Shift and Ctrl in the key
// state are ignored.
int ButtonsOf(WPARAM keyState) {
  int buttons = 0;
  if (keyState & MK_LBUTTON) buttons |= kButtonLeft;
  if (keyState & MK_RBUTTON) buttons |= kButtonRight;
  if (keyState & MK_MBUTTON) buttons |= kButtonMiddle;
  return buttons;
}

// Index 0xFFFFFFFF asks for the number of files. The length of a name leaves out the closing null,
// hence one more character for the call and the resize after it. The handle stays the caller's to
// finish.
DropData DropDataOf(HDROP drop) {
  DropData data;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(length);
    if (!name.empty()) data.files.push_back(Narrow(name));
  }
  data.hasFileList = !data.files.empty();
  return data;
}

Win32SurfaceView::Win32SurfaceView(Context& context, HWND parent, Surface& surface)
    : context_(context), surface_(surface) {
  hwnd_ = CreateWindowExW(0, kSurfaceClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0,
                          0, parent, nullptr, context_.instance, this);
  StackOnTop(hwnd_);
  WatchDrags(hwnd_, context_.dragWatch);
}

Win32SurfaceView::~Win32SurfaceView() {
  ForgetAccessible();
  if (!hwnd_) return;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (!acceptsDrops_) StopWatchingDrags(hwnd_, context_.dragWatch);
  DestroyWindow(hwnd_);
}

// Takes twips, 1440 to the inch: 1500 twips are 100 pixels at 96 DPI. Negative sizes become 0,
// while negative positions are kept.
void Win32SurfaceView::SetBounds(int left, int top, int width, int height) {
  const Dpi& dpi = context_.dpi;
  MoveWindow(hwnd_, dpi.TwipsToDevice(left), dpi.TwipsToDevice(top),
             std::max(0, dpi.TwipsToDevice(width)), std::max(0, dpi.TwipsToDevice(height)), TRUE);
}

void Win32SurfaceView::SetVisible(bool visible) {
  const bool was = IsWindowVisible(hwnd_);
  ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
  if (visible != was) AnnounceShown(visible);
}

void Win32SurfaceView::Refresh() {
  // Nothing on a window wholly outside the screen can be seen (the bar
  // while it is up, whose logo still runs): its picture goes to the screen
  // with the move that brings the window back.
  HWND top = GetAncestor(hwnd_, GA_ROOT);
  RECT place;
  // This path returns before TakeChanged, so the changed area stays recorded; Move later
  // invalidates the whole window with its children.
  if (IsWindowVisible(top) && GetWindowRect(top, &place) && OutsideScreen(place)) {
    if (Win32Window* owner = Win32Window::FromHandle(top)) {
      owner->RefreshDeferred();
      return;
    }
  }
  // Only what was drawn since the last refresh goes to the screen: the
  // logo's 64 x 32 pixels, not the whole bar, ten times a second.
  const PixelArea changed = surface_.TakeChanged();
  if (changed.Empty()) return;
  const Dpi& dpi = context_.dpi;
  // The far edges are converted from x + width and y + height, so that the rounding of a position
  // and of a size cannot add up.
  const RECT dirty{dpi.LogicalToDevice(changed.x), dpi.LogicalToDevice(changed.y),
                   dpi.LogicalToDevice(changed.x + changed.width),
                   dpi.LogicalToDevice(changed.y + changed.height)};
  InvalidateRect(hwnd_, &dirty, FALSE);
}

void Win32SurfaceView::SetToolTip(const std::string& text) {
  toolTip_.Set(hwnd_, context_.instance, context_.dpi.LogicalToDevice(600), text);
}

void Win32SurfaceView::SetAcceptsDrops(bool accepts) {
  if (accepts == acceptsDrops_) return;
  acceptsDrops_ = accepts;
  // A drop comes as WM_DROPFILES only to a window with no drop target.
  if (accepts) {
    StopWatchingDrags(hwnd_, context_.dragWatch);
    DragAcceptFiles(hwnd_, TRUE);
  } else {
    DragAcceptFiles(hwnd_, FALSE);
    WatchDrags(hwnd_, context_.dragWatch);
  }
}

// GET_X_LPARAM keeps the sign: with the pointer captured, a position left of the view arrives as a
// negative number.
double Win32SurfaceView::X(LPARAM lParam) const {
  return context_.dpi.DeviceToLogical(static_cast<double>(GET_X_LPARAM(lParam)));
}

double Win32SurfaceView::Y(LPARAM lParam) const {
  return context_.dpi.DeviceToLogical(static_cast<double>(GET_Y_LPARAM(lParam)));
}

// Fills what the picture leaves free with two strips that do not overlap. A 96 x 48 picture in a
// 100 x 50 client area leaves a right strip 4 wide over the full height and a lower strip 96 wide
// and 2 high. When Take fails, the shown size is 0 x 0 and the right strip covers everything.
void Win32SurfaceView::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  RECT client;
  GetClientRect(hwnd_, &client);
  const Dpi& dpi = context_.dpi;
  int shownW = 0, shownH = 0;
  if (dib_.Take(surface_)) {
    shownW = dpi.LogicalToDevice(surface_.Width());
    shownH = dpi.LogicalToDevice(surface_.Height());
    dib_.Paint(dc, 0, 0, shownW, shownH);
  }
  // Beyond the picture the surface shows its background colour.
  const Color back = surface_.BackColor();
  HBRUSH brush = CreateSolidBrush(RGB(RedOf(back), GreenOf(back), BlueOf(back)));
  if (shownW < client.right) {
    RECT right{shownW, 0, client.right, client.bottom};
    FillRect(dc, &right, brush);
  }
  if (shownH < client.bottom) {
    RECT below{0, shownH, std::min<LONG>(shownW, client.right), client.bottom};
    FillRect(dc, &below, brush);
  }
  DeleteObject(brush);
  EndPaint(hwnd_, &paint);
}

void Win32SurfaceView::Press(int button, LPARAM lParam) {
  SetCapture(hwnd_);
  Call(context_, onPointerDown, button, X(lParam), Y(lParam));
}

// The key state no longer holds the button just released. If the left one goes up while the right
// is down, ButtonsOf gives kButtonRight and the capture stays.
void Win32SurfaceView::Release(int button, WPARAM wParam, LPARAM lParam) {
  // Before the call: the view may be gone after it.
  if (ButtonsOf(wParam) == 0 && GetCapture() == hwnd_) ReleaseCapture();
  Call(context_, onPointerUp, button, X(lParam), Y(lParam));
}

void Win32SurfaceView::Moved(WPARAM wParam, LPARAM lParam) {
  Call(context_, onPointerMove, ButtonsOf(wParam), X(lParam), Y(lParam));
}

// The names are copied out before DragFinish frees the handle, and the handler comes last because
// it may destroy the view.
void Win32SurfaceView::Dropped(HDROP drop) {
  POINT at{};
  DragQueryPoint(drop, &at);
  const DropData data = DropDataOf(drop);
  DragFinish(drop);
  const Dpi& dpi = context_.dpi;
  Call(context_, onDrop, data, dpi.DeviceToLogical(static_cast<double>(at.x)),
       dpi.DeviceToLogical(static_cast<double>(at.y)));
}

LRESULT CALLBACK Win32SurfaceView::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<Win32SurfaceView*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32SurfaceView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) {
    if (message == WM_PAINT) ValidateRect(hwnd, nullptr);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT Win32SurfaceView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_LBUTTONDOWN:
      Press(kButtonLeft, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      Press(kButtonRight, lParam);
      return 0;
    case WM_MBUTTONDOWN:
      Press(kButtonMiddle, lParam);
      return 0;
    case WM_LBUTTONUP:
      Release(kButtonLeft, wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      Release(kButtonRight, wParam, lParam);
      return 0;
    case WM_MBUTTONUP:
      Release(kButtonMiddle, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      PointerOver(context_, hwnd_);
      Moved(wParam, lParam);
      return 0;
    case WM_MOUSELEAVE:
      PointerOver(context_, nullptr);
      return 0;
    case WM_DROPFILES:
      Dropped(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_NOTIFY:
      if (LRESULT result = 0; ToolTip::Notified(*reinterpret_cast<NMHDR*>(lParam), result)) {
        return result;
      }
      break;
    case WM_GETOBJECT:
      if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
        return AccessibleObject(wParam);
      }
      if (static_cast<LONG>(static_cast<DWORD>(lParam)) == kUiaRootObjectId && IsLabel()) {
        return Automation().Return(wParam, lParam);
      }
      break;
    case kAccessibleActionMessage:
      if (wParam < accessible_.items.size()) {
        Call(context_, onAccessibleAction, static_cast<int>(wParam));
      }
      return 0;
    case WM_DESTROY:
      // With the window that holds it (the parent went first).
      ForgetAccessible();
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// The view class gets no background brush, because Paint fills the whole client area itself.
void RegisterSurfaceClasses(HINSTANCE instance) {
  WNDCLASSEXW view{};
  view.cbSize = sizeof view;
  view.lpfnWndProc = Win32SurfaceView::WindowProc;
  view.hInstance = instance;
  view.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  view.lpszClassName = kSurfaceClass;
  RegisterClassExW(&view);
  RegisterImageBoxClass(instance);
}

void ForEachView(HWND window, void (*what)(Win32SurfaceView& view)) {
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t name[64];
        if (GetClassNameW(child, name, 64) && std::wcscmp(name, kSurfaceClass) == 0) {
          auto* view = reinterpret_cast<Win32SurfaceView*>(GetWindowLongPtrW(child, GWLP_USERDATA));
          if (view) reinterpret_cast<void (*)(Win32SurfaceView&)>(data)(*view);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(what));
}

// Kept for the screen reader, who reads it when asked; what changes while
// it is shown is told as it happens, which costs a NotifyWinEvent, a
// no-op while no reader listens.
void Win32SurfaceView::SetAccessible(const AccessibleView& view) {
  const bool reordered = view.items.size() != accessible_.items.size();
  accessible_ = view;
  if (reordered && IsWindowVisible(hwnd_)) {
    NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd_, OBJID_CLIENT, CHILDID_SELF);
  }
}

void Win32SurfaceView::SetAccessibleFocus(int item) {
  accessibleFocus_ = item;
  if (IsWindowVisible(hwnd_) && HasKeys(hwnd_)) AnnounceFocus();
}

void Win32SurfaceView::KeysArrived() {
  const auto count = static_cast<int>(accessible_.items.size());
  if (accessibleFocus_ >= 0 && accessibleFocus_ < count && IsWindowVisible(hwnd_)) {
    AnnounceFocus();
  }
}

void Win32SurfaceView::WindowShown(bool shown) {
  // Only a view that is itself shown appears and goes with its window.
  if (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) AnnounceShown(shown);
}

// A drawn menu opens and closes as the system's own popup menus do, for
// a reader to say so.
void Win32SurfaceView::AnnounceShown(bool shown) {
  if (accessible_.role != AccessibleRole::Menu) return;
  NotifyWinEvent(shown ? EVENT_SYSTEM_MENUPOPUPSTART : EVENT_SYSTEM_MENUPOPUPEND, hwnd_,
                 OBJID_CLIENT, CHILDID_SELF);
}

void Win32SurfaceView::AnnounceFocus() {
  const auto count = static_cast<int>(accessible_.items.size());
  if (accessibleFocus_ >= 0 && accessibleFocus_ < count) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, accessibleFocus_ + 1);
  } else {
    // The selection left the parts: the focus is the window's again.
    NotifyWinEvent(EVENT_OBJECT_FOCUS, GetFocus(), OBJID_CLIENT, CHILDID_SELF);
  }
}

void Win32SurfaceView::AnnounceAccessibleChange(int item) {
  const auto count = static_cast<int>(accessible_.items.size());
  if (item >= count || !IsWindowVisible(hwnd_)) return;
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, item < 0 ? CHILDID_SELF : item + 1);
  // A label's new text is spoken as a live region's, focused or not.
  if (item < 0 && IsLabel() && LabelAutomation::ClientsListening()) Automation().Changed();
}

bool Win32SurfaceView::IsLabel() const {
  return accessible_.role == AccessibleRole::Label && accessible_.items.empty();
}

LabelAutomation& Win32SurfaceView::Automation() {
  if (!automation_) automation_ = new LabelAutomation(*this);
  return *automation_;
}

LRESULT Win32SurfaceView::AccessibleObject(WPARAM wParam) {
  if (!accessibleObject_) accessibleObject_ = new SurfaceAccessible(*this);
  return accessibleObject_->Lresult(wParam);
}

void Win32SurfaceView::ForgetAccessible() {
  if (automation_) {
    automation_->Disconnect();
    automation_->Release();
    automation_ = nullptr;
  }
  if (!accessibleObject_) return;
  accessibleObject_->Disconnect();
  accessibleObject_->Release();
  accessibleObject_ = nullptr;
}

void Win32SurfaceView::RequestAccessibleAction(int item) {
  PostMessageW(hwnd_, kAccessibleActionMessage, static_cast<WPARAM>(item), 0);
}

}  // namespace platform::win32
