#include "platform/win32/win32_icons.h"

#include "platform/win32/win32_api.h"
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/wide.h"

namespace platform::win32 {

namespace {

constexpr int kIconSize = 32;

// The icon of a file: its own (a program's first icon), its program's, or
// its type's; null when the path names nothing.
HICON IconOf(const std::wstring& path) {
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  SHFILEINFOW info{};
  if (SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON) &&
      info.hIcon) {
    return info.hIcon;
  }
  // It writes the path of the icon's file back into the buffer.
  std::vector<wchar_t> buffer(std::max<std::size_t>(path.size() + 1, MAX_PATH), L'\0');
  path.copy(buffer.data(), path.size());
  WORD index = 0;
  return ExtractAssociatedIconW(GetModuleHandleW(nullptr), buffer.data(), &index);
}

class Win32Icons final : public Icons {
 public:
  Win32Icons() : dc_(CreateCompatibleDC(nullptr)) {}
  ~Win32Icons() override { DeleteDC(dc_); }
  Win32Icons(const Win32Icons&) = delete;
  Win32Icons& operator=(const Win32Icons&) = delete;

  bool DrawIcon(Surface& surface, int x, int y, const std::string& path) override {
    if (path.empty()) return false;
    HICON icon = IconOf(Widen(path));
    if (!icon) return false;
    Draw(surface, x, y, icon);
    DestroyIcon(icon);
    return true;
  }

 private:
  // Into a DIB section holding the pixels under the icon, then back.
  void Draw(Surface& surface, int x, int y, HICON icon) {
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(surface.Width(), x + kIconSize);
    const int bottom = std::min(surface.Height(), y + kIconSize);
    if (right <= left || bottom <= top) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kIconSize;
    info.bmiHeader.biHeight = -kIconSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int row = top; row < bottom; ++row) {
      std::memcpy(pixels + (row - y) * kIconSize + (left - x),
                  surface.Bits() + static_cast<std::size_t>(row) * surface.Width() + left,
                  static_cast<std::size_t>(right - left) * 4);
    }
    HGDIOBJ old = SelectObject(dc_, bitmap);
    DrawIconEx(dc_, 0, 0, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    GdiFlush();
    for (int row = top; row < bottom; ++row) {
      std::uint32_t* target = surface.Bits() + static_cast<std::size_t>(row) * surface.Width();
      const std::uint32_t* source = pixels + (row - y) * kIconSize;
      for (int col = left; col < right; ++col) target[col] = source[col - x] | 0xFF000000u;
    }
    SelectObject(dc_, old);
    DeleteObject(bitmap);
  }

  HDC dc_;
};

}  // namespace

std::unique_ptr<Icons> CreateWin32Icons() {
  return std::make_unique<Win32Icons>();
}

}  // namespace platform::win32
