// SPDX-License-Identifier: MIT
#include "platform/win32/win32_api.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/win32/win32_icons.h"
#include "platform/win32/win32_wic.h"

namespace platform::win32 {

namespace {

// An absurd or corrupt picture file fails at once instead of taking the
// memory and time of a huge read.
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

// Transparent pixels come out white, the colour the launcher's pictures
// are AND-copied onto.
std::optional<Surface> Decoded(const std::string& bytes) {
  const std::optional<WicPixels> pixels = DecodeWithWic(bytes, GUID_WICPixelFormat32bppBGRA);
  if (!pixels) return std::nullopt;
  Surface surface(pixels->width, pixels->height, kWhite);
  std::uint32_t* out = surface.Bits();
  for (std::size_t i = 0; i < static_cast<std::size_t>(pixels->width) * pixels->height; ++i) {
    const std::uint8_t* p = &pixels->bytes[i * 4];
    const int a = p[3];
    auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    out[i] = 0xFF000000u | Rgb(over(p[2]), over(p[1]), over(p[0]));
  }
  return surface;
}

class Win32Pictures final : public Pictures {
 public:
  std::optional<Surface> LoadPicture(const std::string& path) override {
    const std::optional<std::string> bytes = ReadFileBytes(path, kMaxPictureFileBytes);
    if (!bytes || bytes->empty()) return std::nullopt;
    if (bytes->size() >= 2 && (*bytes)[0] == 'B' && (*bytes)[1] == 'M') {
      if (auto bitmap = DecodeBmp(*bytes)) return bitmap;
      // Compressed bitmaps are left to the imaging component.
    }
    return Decoded(*bytes);
  }
};

}  // namespace

std::unique_ptr<Pictures> CreateWin32Pictures() {
  return std::make_unique<Win32Pictures>();
}

}  // namespace platform::win32
