// SPDX-License-Identifier: MIT
#include "platform/pictures.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace platform {

namespace {

// Sizes past these are not pictures the launcher could show; refusing them
// keeps a corrupt header from asking for gigabytes.
constexpr std::int64_t kMaxSide = 32768;
// At 4 bytes a pixel this caps a decoded surface at 256 MiB.
constexpr std::int64_t kMaxPixels = std::int64_t{64} << 20;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // the old OS/2 header
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kOs2InfoHeaderSize = 64;

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dots per inch

// Put together byte by byte, so neither the alignment of p nor the byte order of the machine
// matters.
std::uint32_t U16(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int64_t S32(const unsigned char* p) {
  // The cast to 32 bits brings the sign back before widening. In 64 bits even the lowest height
  // can be negated without overflow.
  return static_cast<std::int32_t>(U32(p));
}

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t max = 0;  // the largest value of the field, 0 for no field

  // Scales with rounding to the nearest value: in a 5-bit field max is 31, so 16 gives (4080 + 15)
  // / 31 = 132 and 31 gives 255. The product needs 64 bits because a mask may be up to 32 bits
  // wide.
  std::uint32_t Of(std::uint32_t pixel) const {
    if (max == 0) return 0;
    const std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
  }
};

// A mask must be one run of set bits inside the pixel.
std::optional<Channel> MakeChannel(std::uint32_t mask, int bitsPerPixel) {
  Channel c;
  // A missing channel is allowed; its max stays 0 and Of yields 0 for it.
  if (mask == 0) return c;
  // The test for 32 comes first because shifting a 32-bit value by 32 is undefined.
  if (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0) return std::nullopt;
  c.mask = mask;
  c.shift = std::countr_zero(mask);
  const std::uint32_t field = mask >> c.shift;
  // A run of ones plus one shares no bit with the run: 0x1F & 0x20 is 0, while 0x1B & 0x1C is 0x18
  // and is refused. A full 32-bit field wraps to 0 and passes.
  if ((field & (field + 1)) != 0) return std::nullopt;
  c.max = field;
  return c;
}

// The header fields in one form, whichever header they came from. The defaults for compression and
// colour count stand for the 12-byte header, from which neither is read.
struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colorsUsed = 0;
  std::size_t paletteEntrySize = 4;
};

}  // namespace

std::optional<Surface> DecodeBmp(const std::string& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  // The 4 extra bytes are the info header's own size field, which is read before the rest of that
  // header is known to be there.
  if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  const std::uint64_t dataOffset = U32(data + 10);
  const std::uint32_t headerSize = U32(data + kFileHeaderSize);
  const bool knownHeader = headerSize == kCoreHeaderSize || headerSize == kInfoHeaderSize ||
                           headerSize == 52 || headerSize == 56 ||
                           headerSize == kOs2InfoHeaderSize || headerSize == 108 ||
                           headerSize == 124;
  // Past this check the fixed fields read below lie inside the input, as each branch reads no
  // further than its smallest header.
  if (!knownHeader || kFileHeaderSize + headerSize > size) return std::nullopt;
  const unsigned char* header = data + kFileHeaderSize;

  Layout layout;
  if (headerSize == kCoreHeaderSize) {
    layout.width = U16(header + 4);
    layout.height = U16(header + 6);
    layout.bitsPerPixel = static_cast<int>(U16(header + 10));
    layout.paletteEntrySize = 3;
  } else {
    layout.width = S32(header + 4);
    layout.height = S32(header + 8);
    if (layout.height < 0) {
      layout.topDown = true;
      layout.height = -layout.height;
    }
    layout.bitsPerPixel = static_cast<int>(U16(header + 14));
    layout.compression = U32(header + 16);
    layout.colorsUsed = U32(header + 32);
  }
  // The area needs its own limit: 32768 by 32768 passes both side checks but is 1024 M pixels.
  if (layout.width < 1 || layout.height < 1 || layout.width > kMaxSide ||
      layout.height > kMaxSide || layout.width * layout.height > kMaxPixels)
    return std::nullopt;
  const int bpp = layout.bitsPerPixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;

  std::uint64_t tableStart = kFileHeaderSize + headerSize;

  // Where the channels of a 16- or 32-bit pixel lie.
  std::uint32_t masks[3] = {0, 0, 0};
  // Defaults for pixels without stored masks: 5 bits a channel in 16, 8 bits a channel in 32.
  // Other depths keep zero masks and never use the channels.
  if (bpp == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else if (bpp == 32) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  if (layout.compression == kBiBitfields || layout.compression == kBiAlphaBitfields) {
    // The OS/2 header uses the same code for a compression we do not read.
    if ((bpp != 16 && bpp != 32) || headerSize == kOs2InfoHeaderSize) return std::nullopt;
    // Longer headers hold the masks themselves, from byte 40 on; the 52-byte one has room for
    // exactly these three.
    const unsigned char* maskBytes = header + kInfoHeaderSize;
    if (headerSize == kInfoHeaderSize) {
      // The masks follow a plain info header.
      const std::uint64_t maskSize = layout.compression == kBiAlphaBitfields ? 16 : 12;
      if (tableStart + maskSize > size) return std::nullopt;
      maskBytes = data + tableStart;
      tableStart += maskSize;
    }
    // A fourth mask, for alpha, is stepped over by tableStart but not read.
    for (int i = 0; i < 3; ++i) masks[i] = U32(maskBytes + 4 * i);
    if (masks[0] == 0 && masks[1] == 0 && masks[2] == 0) return std::nullopt;
  } else if (layout.compression != kBiRgb) {
    return std::nullopt;  // run-length and embedded JPEG or PNG data
  }
  Channel channels[3];
  for (int i = 0; i < 3; ++i) {
    auto channel = MakeChannel(masks[i], bpp);
    if (!channel) return std::nullopt;
    channels[i] = *channel;
  }

  // Pixels may not start inside the headers or masks. This also keeps the subtraction for the
  // palette's room from wrapping below zero.
  if (dataOffset < tableStart || dataOffset > size) return std::nullopt;

  std::array<std::uint32_t, 256> palette{};
  std::size_t paletteSize = 0;
  if (bpp <= 8) {
    const std::size_t entries = std::size_t{1} << bpp;
    if (layout.colorsUsed > entries) return std::nullopt;
    std::uint64_t count = layout.colorsUsed != 0 ? layout.colorsUsed : entries;
    const std::uint64_t room = (dataOffset - tableStart) / layout.paletteEntrySize;
    if (count > room) {
      // A full palette is assumed when none is given; writers that store a
      // shorter one say so by where the pixels start.
      if (layout.colorsUsed != 0) return std::nullopt;
      // With 8 bits a pixel, a 40-byte header and pixels at byte 118, the room is (118 - 54) / 4 =
      // 16 entries instead of 256.
      count = room;
    }
    if (count == 0) return std::nullopt;
    paletteSize = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < paletteSize; ++i) {
      const unsigned char* e = data + tableStart + i * layout.paletteEntrySize;
      // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored.
      palette[i] = Rgb(e[2], e[1], e[0]);
    }
  }

  const auto width = static_cast<std::uint64_t>(layout.width);
  const auto height = static_cast<std::uint64_t>(layout.height);
  const std::uint64_t bitsPerRow = width * static_cast<std::uint64_t>(bpp);
  // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, so stride is 12 while
  // rowBytes is 9.
  const std::uint64_t stride = (bitsPerRow + 31) / 32 * 4;
  const std::uint64_t rowBytes = (bitsPerRow + 7) / 8;
  // Only the last row may go without its padding.
  if (dataOffset + stride * (height - 1) + rowBytes > size) return std::nullopt;

  // Allocated only now that the input is known to hold all the rows, so a short file with a large
  // header costs no memory.
  Surface surface(static_cast<int>(width), static_cast<int>(height), kWhite);
  std::uint32_t* bits = surface.Bits();
  const std::size_t w = static_cast<std::size_t>(width);
  // The usual masks skip the scaling in Of, which would return 8-bit fields unchanged anyway.
  const bool plain32 =
      bpp == 32 && masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 && masks[2] == 0x000000FF;
  for (std::uint64_t r = 0; r < height; ++r) {
    const unsigned char* in = data + dataOffset + r * stride;
    // Bottom-up files store the last row first, so r = 0 lands at height - 1.
    const std::uint64_t y = layout.topDown ? r : height - 1 - r;
    std::uint32_t* out = bits + y * width;
    switch (bpp) {
      case 8:
        // An index past a short palette reads a zero entry: black, as the
        // system shows it.
        for (std::size_t i = 0; i < w; ++i) out[i] = 0xFF000000u | palette[in[i]];
        break;
      case 1:
      case 4: {
        const std::size_t perByte = static_cast<std::size_t>(8 / bpp);
        const unsigned indexMask = (1u << bpp) - 1;
        for (std::size_t i = 0; i < w; ++i) {
          // The leftmost pixel sits in the highest bits: with 4 bits the shifts run 4, 0, with 1
          // bit from 7 down to 0.
          const int shift = 8 - bpp * (1 + static_cast<int>(i % perByte));
          out[i] = 0xFF000000u | palette[(in[i / perByte] >> shift) & indexMask];
        }
        break;
      }
      case 16:
        for (std::size_t i = 0; i < w; ++i) {
          const std::uint32_t p = U16(in + 2 * i);
          out[i] = 0xFF000000u |
                   Rgb(static_cast<int>(channels[0].Of(p)), static_cast<int>(channels[1].Of(p)),
                       static_cast<int>(channels[2].Of(p)));
        }
        break;
      case 24:
        for (std::size_t i = 0; i < w; ++i) {
          const unsigned char* p = in + 3 * i;
          out[i] = 0xFF000000u | Rgb(p[2], p[1], p[0]);
        }
        break;
      case 32:
        if (plain32) {
          for (std::size_t i = 0; i < w; ++i) {
            const unsigned char* p = in + 4 * i;
            // The fourth byte is left unread and the top byte set to 0xFF, whatever alpha the file
            // holds.
            out[i] = 0xFF000000u | Rgb(p[2], p[1], p[0]);
          }
        } else {
          for (std::size_t i = 0; i < w; ++i) {
            const std::uint32_t p = U32(in + 4 * i);
            out[i] = 0xFF000000u |
                     Rgb(static_cast<int>(channels[0].Of(p)), static_cast<int>(channels[1].Of(p)),
                         static_cast<int>(channels[2].Of(p)));
          }
        }
        break;
    }
  }
  return surface;
}

namespace {

void Put16(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, std::uint32_t v) {
  // Put16 keeps only the low 16 bits, so v needs no masking here.
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

}  // namespace

std::string EncodeBmp(const Surface& surface) {
  const int width = surface.Width();
  const int height = surface.Height();
  if (width <= 0 || height <= 0) return {};
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);
  // Rounds up to a multiple of 4: a width of 2 gives 6 bytes of colour and a stride of 8.
  const std::size_t stride = (w * 3 + 3) / 4 * 4;
  const std::size_t imageSize = stride * h;
  const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
  const std::size_t fileSize = offset + imageSize;
  // The header's size fields are 32 bits wide.
  if (fileSize > 0xFFFFFFFFu) return {};

  // The zero fill matters: reserved fields, colour counts and row padding are never written
  // afterwards.
  std::string bytes(fileSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  out[0] = 'B';
  out[1] = 'M';
  Put32(out + 2, static_cast<std::uint32_t>(fileSize));
  Put32(out + 10, static_cast<std::uint32_t>(offset));
  unsigned char* info = out + kFileHeaderSize;
  Put32(info, kInfoHeaderSize);
  Put32(info + 4, static_cast<std::uint32_t>(width));
  Put32(info + 8, static_cast<std::uint32_t>(height));  // positive: bottom-up
  Put16(info + 12, 1);                                  // planes
  Put16(info + 14, 24);
  Put32(info + 16, kBiRgb);
  Put32(info + 20, static_cast<std::uint32_t>(imageSize));
  Put32(info + 24, kPixelsPerMetre);
  Put32(info + 28, kPixelsPerMetre);
  // Colours used and important stay 0: no palette.

  const std::uint32_t* bits = surface.Bits();
  for (std::size_t y = 0; y < h; ++y) {
    // The first row written is the surface's last, the mirror of the flip in DecodeBmp.
    const std::uint32_t* in = bits + (h - 1 - y) * w;
    unsigned char* row = out + offset + y * stride;
    for (std::size_t i = 0; i < w; ++i) {
      const std::uint32_t p = in[i];
      // Blue is the lowest byte of a pixel and goes first; the top byte is not stored.
      row[3 * i] = static_cast<unsigned char>(p);
      row[3 * i + 1] = static_cast<unsigned char>(p >> 8);
      row[3 * i + 2] = static_cast<unsigned char>(p >> 16);
    }
  }
  return bytes;
}

FileResult SavePicture(const Surface& surface, const std::string& path, const FileSeam* seam) {
  // The whole file is built in memory first, so when there is nothing to encode the target is
  // never touched.
  const std::string bytes = EncodeBmp(surface);
  if (bytes.empty()) return {"the picture is empty"};
  return WriteFileAtomically(path, bytes, seam);
}

}  // namespace platform
