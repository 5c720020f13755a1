// SPDX-License-Identifier: MIT
#include "platform/win32/win32_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/wide.h"

namespace platform::win32 {

namespace {

// The longest path the open dialog hands back (long paths included).
constexpr DWORD kPathBuffer = 32768;

// The open dialog's first moment: it goes above the launcher's own topmost
// windows (the bar would cover its caption) and to the middle of the
// screen, where a new dialog stands, instead of beside its hidden owner.
UINT_PTR CALLBACK PlaceOpenDialog(HWND child, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (message != WM_INITDIALOG) return 0;
  // An explorer-style hook gets a child of the dialog itself.
  HWND dialog = GetParent(child);
  RECT rect;
  if (!dialog || !GetWindowRect(dialog, &rect)) return 0;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  SetWindowPos(dialog, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
  return 0;
}

using OpenFileNameCall = BOOL(WINAPI*)(LPOPENFILENAMEW);

class Win32Dialogs final : public Dialogs {
 public:
  explicit Win32Dialogs(Context& context) : context_(context) {}
  ~Win32Dialogs() override {
    if (dialogLibrary_) FreeLibrary(dialogLibrary_);
  }
  Win32Dialogs(const Win32Dialogs&) = delete;
  Win32Dialogs& operator=(const Win32Dialogs&) = delete;

  MessageAnswer MessageBox(const std::string& text, const std::string& title,
                           MessageButtons buttons) override {
    // Above the launcher's own topmost windows, and in front even when the
    // program is not.
    UINT style = MB_TOPMOST | MB_SETFOREGROUND | MB_TASKMODAL;
    style |= buttons == MessageButtons::YesNo ? MB_YESNO : MB_OK;
    const int answer = ::MessageBoxW(nullptr, Widen(text).c_str(), Widen(title).c_str(), style);
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return answer == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
  }

  std::optional<std::string> OpenFile(const std::string& title,
                                      const std::vector<FileFilter>& filters) override {
    const std::wstring filter = FilterString(filters);
    const std::wstring caption = Widen(title);
    // The dialog opens where the last chosen file lies, with its name.
    std::vector<wchar_t> file(kPathBuffer, L'\0');
    if (!lastChosen_.empty() && lastChosen_.size() < kPathBuffer) {
      lastChosen_.copy(file.data(), lastChosen_.size());
    }
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = context_.appWindow;
    dialog.lpstrFilter = filters.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kPathBuffer;
    dialog.lpstrTitle = caption.c_str();
    // NOCHANGEDIR: the program's working folder is not the dialog's business.
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_NOCHANGEDIR | OFN_LONGNAMES | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    dialog.lpfnHook = PlaceOpenDialog;
    const OpenFileNameCall openFileName = OpenFileNameFunction();
    if (!openFileName || !openFileName(&dialog)) return std::nullopt;
    lastChosen_ = file.data();
    if (lastChosen_.empty()) return std::nullopt;
    return Narrow(lastChosen_);
  }

  std::optional<int> PopupMenu(const std::vector<std::string>& items) override {
    if (items.empty()) return std::nullopt;
    HMENU menu = CreatePopupMenu();
    if (!menu) return std::nullopt;
    for (std::size_t i = 0; i < items.size(); ++i) {
      AppendMenuW(menu, MF_STRING, i + 1, Widen(items[i]).c_str());
    }
    POINT at{};
    GetCursorPos(&at);
    // A menu closes when the user clicks elsewhere only if its owner is the
    // foreground window; the null message afterwards lets the next menu
    // open at once.
    SetForegroundWindow(context_.appWindow);
    const BOOL chosen = TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x,
        at.y, 0, context_.appWindow, nullptr);
    PostMessageW(context_.appWindow, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (chosen <= 0) return std::nullopt;
    return static_cast<int>(chosen) - 1;
  }

 private:
  // The common dialogs' library comes in at the first file dialog, from the
  // system's folder only, and stays: imported, it brought the printing
  // system into every run (under Wine: CUPS, TLS and Kerberos, 2.5 MB).
  OpenFileNameCall OpenFileNameFunction() {
    if (!dialogLibrary_)
      dialogLibrary_ = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!dialogLibrary_) return nullptr;
    return reinterpret_cast<OpenFileNameCall>(
        reinterpret_cast<void*>(GetProcAddress(dialogLibrary_, "GetOpenFileNameW")));
  }

  Context& context_;
  std::wstring lastChosen_;
  HMODULE dialogLibrary_ = nullptr;
};

}  // namespace

std::wstring FilterString(const std::vector<FileFilter>& filters) {
  std::wstring s;
  for (const FileFilter& f : filters) {
    s += Widen(f.description);
    s += L'\0';
    s += Widen(f.pattern);
    s += L'\0';
  }
  s += L'\0';
  return s;
}

std::unique_ptr<Dialogs> CreateWin32Dialogs(Context& context) {
  return std::make_unique<Win32Dialogs>(context);
}

}  // namespace platform::win32
