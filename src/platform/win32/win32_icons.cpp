// SPDX-License-Identifier: MIT
#include "platform/win32/win32_icons.h"

#include "platform/win32/win32_api.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "platform/win32/wide.h"
#include "platform/win32/win32_gdi.h"

namespace platform::win32 {

namespace {

constexpr int kIconSize = 32;

// IID_IImageList, which no import library of the cross compiler defines.
constexpr GUID kImageListId = {
    0x46eb5926, 0x582e, 0x4017, {0x9f, 0xdf, 0xe8, 0x99, 0x8d, 0xaa, 0x09, 0x50}};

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

// The icon of a file at a size above 32 pixels, from the shell's list of
// its largest pictures (48 or 256 pixels), which DrawIconEx then shrinks.
HICON LargeIconOf(const std::wstring& path, int side) {
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX)) return nullptr;
  IImageList* list = nullptr;
  if (FAILED(SHGetImageList(side > 48 ? SHIL_JUMBO : SHIL_EXTRALARGE, kImageListId,
                            reinterpret_cast<void**>(&list))) ||
      !list) {
    return nullptr;
  }
  HICON icon = nullptr;
  if (FAILED(list->GetIcon(info.iIcon, ILD_TRANSPARENT, &icon))) icon = nullptr;
  list->Release();
  return icon;
}

class Win32Icons final : public Icons {
 public:
  explicit Win32Icons(int deviceScale)
      : dc_(CreateCompatibleDC(nullptr)), deviceScale_(std::max(1, deviceScale)) {}
  ~Win32Icons() override { DeleteDC(dc_); }
  Win32Icons(const Win32Icons&) = delete;
  Win32Icons& operator=(const Win32Icons&) = delete;

  bool DrawIcon(Surface& surface, int x, int y, const std::string& path) override {
    if (path.empty()) return false;
    const std::wstring wide = Widen(path);
    HICON icon = IconOf(wide);
    if (!icon) return false;
    Draw(surface.BitsChanging({x, y, kIconSize, kIconSize}), surface.Width(), surface.Height(), x,
         y, kIconSize, icon);
    const int scale = std::max(deviceScale_, surface.Scale());
    if (surface.Width() > 0 && surface.Height() > 0 && scale > 1) {
      surface.SetScale(scale);
      const int side = kIconSize * scale;
      HICON large = LargeIconOf(wide, side);
      Draw(surface.DeviceBits(), surface.DeviceWidth(), surface.DeviceHeight(), x * scale,
           y * scale, side, large ? large : icon);
      if (large) DestroyIcon(large);
    }
    DestroyIcon(icon);
    return true;
  }

 private:
  // Over the pixels under the icon, blended by its transparency.
  void Draw(std::uint32_t* bits, int width, int height, int x, int y, int side, HICON icon) {
    DrawOver(dc_, {bits, width, height}, RECT{x, y, x + side, y + side},
             [&](HDC dc, int originX, int originY) {
               DrawIconEx(dc, originX, originY, icon, side, side, 0, nullptr, DI_NORMAL);
             });
  }

  HDC dc_;
  int deviceScale_;
};

}  // namespace

std::unique_ptr<Icons> CreateWin32Icons(int deviceScale) {
  return std::make_unique<Win32Icons>(deviceScale);
}

}  // namespace platform::win32
