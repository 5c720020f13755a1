// SPDX-License-Identifier: MIT
// Form controls as native Windows controls on a window.
#include "platform/win32/win32_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/wide.h"
#include "platform/win32/win32_folder.h"
#include "platform/win32/win32_surface_view.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_tooltip.h"
#include "platform/win32/win32_window.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kControlProperty[] = L"MendleLaunchControl";

// The layouts give a dialog's size with its frame, as Windows counts it,
// and place the last controls up to and past that edge: a framed window
// grows until it holds each control with the layout's own left margin on
// its right and below it too, so that no button is cut off.
constexpr int kDialogMargin = 8;  // logical pixels: 120 twips

// What the parent's window procedure hands a control of ours.
class ControlSink {
 public:
  virtual ~ControlSink() = default;
  virtual void Command(WORD /*code*/) {}
  // A brush for WM_CTLCOLOR*, or null for the default colours.
  virtual HBRUSH Colors(HDC /*dc*/) { return nullptr; }
};

std::wstring GetText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(0, got)));
  return text;
}

// Texts of the launcher break lines with CR LF, as the edit control needs;
// a lone CR or LF becomes one too.
std::string ToWindowsLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// The font a window's controls share; it outlives the controls object.
using SharedFont = std::shared_ptr<std::remove_pointer_t<HFONT>>;

// The part every control shares: the child window, its place, its font,
// its tool tip and the route of its notifications. The parent may be
// destroyed first, which destroys the child; the control then holds a
// dead handle, which every call below tolerates.
template <typename Base>
class NativeControl : public Base, public ControlSink {
 public:
  NativeControl(Context& context, HWND parent, SharedFont font, const wchar_t* className,
                DWORD style, DWORD exStyle = 0)
      : context_(context), font_(std::move(font)) {
    hwnd_ =
        CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0,
                        0, 0, 0, parent, nullptr, context_.instance, nullptr);
    if (!hwnd_) return;
    SetPropW(hwnd_, kControlProperty, static_cast<ControlSink*>(this));
    StackOnTop(hwnd_);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }
  ~NativeControl() override {
    if (!IsWindow(hwnd_)) return;
    RemovePropW(hwnd_, kControlProperty);
    DestroyWindow(hwnd_);
  }
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;

  void SetBounds(int left, int top, int width, int height) override {
    const Dpi& dpi = context_.dpi;
    MoveWindow(hwnd_, dpi.TwipsToDevice(left), dpi.TwipsToDevice(top),
               std::max(0, dpi.TwipsToDevice(width)),
               ExtraHeight(std::max(0, dpi.TwipsToDevice(height))), TRUE);
    HoldInWindow(GetParent(hwnd_), dpi.TwipsToDevice(left + width), dpi.TwipsToDevice(top + height),
                 dpi);
  }
  void SetToolTip(const std::string& text) override {
    toolTip_.Set(hwnd_, context_.instance, context_.dpi.LogicalToDevice(600), text);
  }

 protected:
  // A combo box's window holds its drop-down list too.
  virtual int ExtraHeight(int height) const { return height; }

  // Calls a copy of a handler: the logic may destroy the control inside
  // its own event (a button that closes its window).
  template <typename Handler>
  void Raise(const Handler& handler) {
    Call(context_, handler);
  }

  Context& context_;
  SharedFont font_;
  HWND hwnd_ = nullptr;
  ToolTip toolTip_;
};

class Win32Label final : public NativeControl<Label> {
 public:
  Win32Label(Context& context, HWND parent, SharedFont font)
      : NativeControl(context, parent, std::move(font), L"STATIC", SS_LEFT | SS_NOPREFIX) {}
  // The caption reads back exactly as it was set, whatever its line breaks.
  void SetText(const std::string& text) override {
    text_ = text;
    SetWindowTextW(hwnd_, Widen(ToWindowsLines(text)).c_str());
  }
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

class Win32Button final : public NativeControl<Button> {
 public:
  Win32Button(Context& context, HWND parent, SharedFont font)
      : NativeControl(context, parent, std::move(font), L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP) {}
  // "&a" is the access key Alt+A, as the text means.
  void SetText(const std::string& text) override { SetWindowTextW(hwnd_, Widen(text).c_str()); }
  void Command(WORD code) override {
    if (code == BN_CLICKED) Raise(onClick);
  }
};

class Win32CheckBox final : public NativeControl<CheckBox> {
 public:
  Win32CheckBox(Context& context, HWND parent, SharedFont font)
      : NativeControl(context, parent, std::move(font), L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP) {}
  void SetText(const std::string& text) override { SetWindowTextW(hwnd_, Widen(text).c_str()); }
  // BM_SETCHECK sends no BN_CLICKED: only the user's clicks are reported.
  void SetChecked(bool checked) override {
    SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  bool Checked() const override { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void Command(WORD code) override {
    if (code == BN_CLICKED) Raise(onClick);
  }
};

class Win32ComboBox final : public NativeControl<ComboBox> {
 public:
  Win32ComboBox(Context& context, HWND parent, SharedFont font)
      : NativeControl(context, parent, std::move(font), L"COMBOBOX",
                      CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP) {}
  void AddItem(const std::string& text, int itemData) override {
    const LRESULT row =
        SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
    if (row >= 0) SendMessageW(hwnd_, CB_SETITEMDATA, static_cast<WPARAM>(row), itemData);
  }
  // Only the text shown changes; no row is chosen by it.
  void SetText(const std::string& text) override {
    SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextW(hwnd_, Widen(text).c_str());
    listIndex_ = -1;
  }
  std::string Text() const override { return Narrow(GetText(hwnd_)); }
  int ListIndex() const override { return listIndex_; }
  int ItemData(int row) const override {
    const LRESULT count = SendMessageW(hwnd_, CB_GETCOUNT, 0, 0);
    if (row < 0 || row >= count) return 0;
    return static_cast<int>(SendMessageW(hwnd_, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
  }
  void Command(WORD code) override {
    if (code == CBN_EDITCHANGE) {
      // Typing is not choosing.
      listIndex_ = -1;
    } else if (code == CBN_SELCHANGE) {
      listIndex_ = static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
      if (listIndex_ >= 0) Raise(onListChoice);
    }
  }

 protected:
  int ExtraHeight(int height) const override { return height + context_.dpi.LogicalToDevice(160); }

 private:
  int listIndex_ = -1;
};

class Win32TextBox final : public NativeControl<TextBox> {
 public:
  Win32TextBox(Context& context, HWND parent, SharedFont font)
      : NativeControl(context, parent, std::move(font), L"EDIT",
                      ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
                      WS_EX_CLIENTEDGE) {}
  ~Win32TextBox() override {
    if (brush_) DeleteObject(brush_);
  }
  void SetText(const std::string& text) override {
    set_ = text;
    SetWindowTextW(hwnd_, Widen(ToWindowsLines(text)).c_str());
    shown_ = GetText(hwnd_);
    UpdateScrollBar();
  }
  void SetBounds(int left, int top, int width, int height) override {
    NativeControl::SetBounds(left, top, width, height);
    UpdateScrollBar();
  }
  void Command(WORD code) override {
    if (code == EN_CHANGE) UpdateScrollBar();
  }
  // What the user typed comes back with CR LF line breaks; text nobody
  // has edited comes back exactly as it was set.
  std::string Text() const override {
    std::wstring now = GetText(hwnd_);
    return now == shown_ ? set_ : Narrow(now);
  }
  void SetBackColor(Color color) override {
    if (brush_) DeleteObject(brush_);
    back_ = RGB(RedOf(color), GreenOf(color), BlueOf(color));
    brush_ = CreateSolidBrush(back_);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  void SetBorder(bool border) override {
    LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    ex = border ? (ex | WS_EX_CLIENTEDGE) : (ex & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  HBRUSH Colors(HDC dc) override {
    if (!brush_) return nullptr;
    SetBkColor(dc, back_);
    return brush_;
  }

 private:
  // The scroll bar only while the text is longer than the box, as the
  // Linux build shows it; the lines are counted as they wrap without it.
  void UpdateScrollBar() {
    ShowScrollBar(hwnd_, SB_VERT, FALSE);
    RECT client;
    GetClientRect(hwnd_, &client);
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font_.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    const LRESULT lines = SendMessageW(hwnd_, EM_GETLINECOUNT, 0, 0);
    if (lines * metrics.tmHeight > client.bottom) ShowScrollBar(hwnd_, SB_VERT, TRUE);
  }

  std::string set_;
  std::wstring shown_;
  HBRUSH brush_ = nullptr;
  COLORREF back_ = 0;
};

class Win32FileList final : public NativeControl<FileList> {
 public:
  Win32FileList(Context& context, HWND parent, SharedFont font)
      : NativeControl(context, parent, std::move(font), L"LISTBOX",
                      LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                      WS_EX_CLIENTEDGE) {}
  // The files of the folders as they are now, each folder's in the order
  // its listing gives them, a name listed once; nothing selected.
  void SetFolders(const std::vector<std::string>& folders, const std::string& pattern) override {
    names_.clear();
    for (const std::string& folder : folders)
      for (std::string& name : ListFolder(folder, pattern))
        if (!Listed(name)) names_.push_back(std::move(name));
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : names_) {
      SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(name).c_str()));
    }
    SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  int Count() const override { return static_cast<int>(names_.size()); }
  std::string Item(int row) const override {
    if (row < 0 || row >= Count()) return {};
    return names_[static_cast<std::size_t>(row)];
  }
  int ListIndex() const override {
    const LRESULT row = SendMessageW(hwnd_, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
  }
  void Command(WORD code) override {
    if (code == LBN_SELCHANGE && ListIndex() >= 0) Raise(onClick);
    if (code == LBN_DBLCLK) Raise(onDoubleClick);
  }

 private:
  // File names on Windows match without regard to case.
  bool Listed(const std::string& name) const {
    const std::wstring wide = Widen(name);
    for (const std::string& listed : names_) {
      const std::wstring other = Widen(listed);
      if (CompareStringOrdinal(wide.c_str(), static_cast<int>(wide.size()), other.c_str(),
                               static_cast<int>(other.size()), TRUE) == CSTR_EQUAL)
        return true;
    }
    return false;
  }

  std::vector<std::string> names_;
};

// A picture with a single black border, sized to the picture it shows.
class Win32ImageBox final : public NativeControl<ImageBox> {
 public:
  Win32ImageBox(Context& context, HWND parent, SharedFont font)
      : NativeControl(context, parent, std::move(font), kImageBoxClass, 0) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Win32ImageBox() override { SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0); }

  void SetPicture(const std::optional<Surface>& picture) override {
    shown_ = picture && picture->Width() > 0 && picture->Height() > 0 && dib_.Take(*picture);
    if (shown_) {
      width_ = picture->Width();
      height_ = picture->Height();
      const Dpi& dpi = context_.dpi;
      SetWindowPos(hwnd_, nullptr, 0, 0, dpi.LogicalToDevice(width_) + 2 * kBorder,
                   dpi.LogicalToDevice(height_) + 2 * kBorder,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

  void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (shown_) {
      const Dpi& dpi = context_.dpi;
      dib_.Paint(dc, kBorder, kBorder, dpi.LogicalToDevice(width_), dpi.LogicalToDevice(height_));
    }
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &paint);
  }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32ImageBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
      self->Paint(hwnd);
      return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

 private:
  static constexpr int kBorder = 1;
  DibSection dib_;
  bool shown_ = false;
  int width_ = 0, height_ = 0;  // the picture's logical pixels
};

class Win32Controls final : public Controls {
 public:
  Win32Controls(Context& context, HWND parent)
      : context_(context), parent_(parent), font_(CreateDialogFont(context.dpi), DeleteObject) {}

  std::unique_ptr<Label> CreateLabel() override { return Make<Win32Label>(); }
  std::unique_ptr<Button> CreateButton() override { return Make<Win32Button>(); }
  std::unique_ptr<CheckBox> CreateCheckBox() override { return Make<Win32CheckBox>(); }
  std::unique_ptr<ComboBox> CreateComboBox() override { return Make<Win32ComboBox>(); }
  std::unique_ptr<TextBox> CreateTextBox() override { return Make<Win32TextBox>(); }
  std::unique_ptr<FileList> CreateFileList() override { return Make<Win32FileList>(); }
  std::unique_ptr<ImageBox> CreateImageBox() override { return Make<Win32ImageBox>(); }

 private:
  template <typename Control>
  std::unique_ptr<Control> Make() {
    return std::make_unique<Control>(context_, parent_, font_);
  }

  Context& context_;
  HWND parent_;
  SharedFont font_;
};

}  // namespace

void HoldInWindow(HWND window, int right, int bottom, const Dpi& dpi) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  if (!window || !(style & WS_CAPTION)) return;
  RECT client;
  GetClientRect(window, &client);
  const int margin = dpi.LogicalToDevice(kDialogMargin);
  const LONG width = std::max<LONG>(client.right, right + margin);
  const LONG height = std::max<LONG>(client.bottom, bottom + margin);
  if (width == client.right && height == client.bottom) return;
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(style), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

std::unique_ptr<Controls> CreateWin32Controls(Context& context, HWND parent) {
  return std::make_unique<Win32Controls>(context, parent);
}

bool ControlMessage(Context& /*context*/, UINT message, WPARAM wParam, LPARAM lParam,
                    LRESULT& result) {
  HWND control = reinterpret_cast<HWND>(lParam);
  if (!control) return false;
  auto* sink = static_cast<ControlSink*>(GetPropW(control, kControlProperty));
  if (!sink) return false;
  if (message == WM_COMMAND) {
    sink->Command(HIWORD(wParam));
    result = 0;
    return true;
  }
  HBRUSH brush = sink->Colors(reinterpret_cast<HDC>(wParam));
  if (!brush) return false;
  result = reinterpret_cast<LRESULT>(brush);
  return true;
}

HFONT CreateDialogFont(const Dpi& dpi) {
  // 9 points of the Japanese face the launcher's dialogs were laid out
  // for; the font mapper takes the nearest installed Japanese face when
  // that one is missing.
  LOGFONTW font{};
  font.lfHeight = -MulDiv(9, dpi.DotsPerInch(), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  lstrcpynW(font.lfFaceName, InstalledFace(L"ＭＳ Ｐゴシック").c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

void RegisterImageBoxClass(HINSTANCE instance) {
  WNDCLASSEXW image{};
  image.cbSize = sizeof image;
  image.lpfnWndProc = Win32ImageBox::WindowProc;
  image.hInstance = instance;
  image.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  image.lpszClassName = kImageBoxClass;
  RegisterClassExW(&image);
}

}  // namespace platform::win32
