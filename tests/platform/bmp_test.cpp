// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fake/temp_dir.h"
#include "platform/files.h"
#include "platform/pictures.h"
#include "platform/surface.h"

namespace platform {
namespace {

using Rows = std::vector<std::vector<Color>>;

// Low byte first, as .bmp files store numbers: 0x1234 becomes 34 12. Bits above the sixteenth are
// dropped.
void Put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
// Signed fields are cast before they get here, so a height of -2 is stored as FE FF FF FF.
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
// Walks from the highest byte down, shifting as it goes. The cast to unsigned char keeps bytes
// from 0x80 up from being sign-extended over the higher ones.
std::uint32_t Get32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}
std::uint32_t Get16(const std::string& s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

// Taking ints lets the tests write 0xFF without a narrowing error, and appending one char at a
// time keeps zero bytes inside the string.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// A .bmp file put together field by field, so that each test can break
// exactly one thing.
struct BmpFile {
  // 12 selects the short core layout in Build. For other values the header is cut or filled with
  // zeros to exactly this size.
  std::uint32_t headerSize = 40;
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint32_t bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> masks;  // inside a V4/V5 header, or after a plain one
  std::vector<Color> palette;        // 0x00RRGGBB
  std::vector<std::string> rows;     // in file order, padding included
  // Changes only the offset written in the file header; Build still puts the pixels straight after
  // the palette. Left empty, the field tells the true position.
  std::optional<std::uint32_t> dataOffset;

  std::string Build() const {
    std::string info;
    Put32(info, headerSize);
    // The core header has 16-bit sides and ends after the depth, so compression, colour count and
    // masks are not written for it.
    if (headerSize == 12) {
      Put16(info, static_cast<std::uint32_t>(width));
      Put16(info, static_cast<std::uint32_t>(height));
      Put16(info, 1);
      Put16(info, bitsPerPixel);
    } else {
      Put32(info, static_cast<std::uint32_t>(width));
      Put32(info, static_cast<std::uint32_t>(height));
      Put16(info, 1);
      Put16(info, bitsPerPixel);
      Put32(info, compression);
      Put32(info, 0);
      Put32(info, 2835);
      Put32(info, 2835);
      Put32(info, colorsUsed);
      Put32(info, 0);
      // In a larger header the masks go in before the resize, so they fill bytes 40 onwards and
      // the rest becomes zeros. After a 40-byte header they must be added after the resize, which
      // would cut them off. Either way they start at byte 54 of the file.
      if (headerSize > 40)
        for (std::uint32_t m : masks) Put32(info, m);
      info.resize(headerSize, '\0');
      if (headerSize == 40)
        for (std::uint32_t m : masks) Put32(info, m);
    }
    for (Color c : palette) {
      info += static_cast<char>(BlueOf(c));
      info += static_cast<char>(GreenOf(c));
      info += static_cast<char>(RedOf(c));
      // Palette entries take four bytes, but only three under the core header.
      if (headerSize != 12) info += '\0';
    }
    std::string pixels;
    for (const auto& r : rows) pixels += r;
    // For Palette8 this is 14 + 40 + 4 * 4 = 70, and its two 4-byte rows bring the file to 78
    // bytes.
    const std::uint32_t offset = dataOffset.value_or(static_cast<std::uint32_t>(14 + info.size()));
    std::string file = "BM";
    Put32(file, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    return file + info + pixels;
  }
};

// Lists the colours from the top row down, whatever order the file had, so one comparison covers
// both orientation and colour.
Rows RowsOf(const Surface& s) {
  Rows rows(static_cast<std::size_t>(s.Height()));
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) rows[static_cast<std::size_t>(y)].push_back(s.Pixel(x, y));
  return rows;
}

// Looks at the raw pixels, because the top byte does not show in the colours that RowsOf compares.
bool AllOpaque(const Surface& s) {
  for (int i = 0; i < s.Width() * s.Height(); ++i)
    if ((s.Bits()[i] >> 24) != 0xFF) return false;
  return true;
}

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 255, 0);
constexpr Color kBlue = Rgb(0, 0, 255);
// Three different channel values, so that swapped channels cannot go unnoticed as they could with
// a grey.
constexpr Color kDusk = Rgb(10, 20, 30);

// 3 x 2, 8 bits per pixel, bottom-up: the first row in the file is the
// bottom row of the picture.
BmpFile Palette8() {
  BmpFile f;
  f.width = 3;
  f.height = 2;
  f.bitsPerPixel = 8;
  f.palette = {kRed, kGreen, kBlue, kDusk};
  // Three index bytes need one byte of padding to reach a multiple of four. It is 0x55 rather than
  // zero, so padding taken for a pixel would not pass as index 0.
  f.rows = {Bytes({0, 1, 2, 0x55}), Bytes({3, 3, 0, 0x55})};
  return f;
}

// The same seed gives the same picture in each run. The multiplication wraps around in unsigned
// arithmetic, and the shift keeps the upper 24 bits as the colour, since the low bits of such a
// generator repeat quickly.
Surface Noise(int width, int height, std::uint32_t seed) {
  Surface s(width, height, kWhite);
  std::uint32_t v = seed;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      v = v * 1664525u + 1013904223u;
      s.SetPixel(x, y, v >> 8);
    }
  return s;
}

TEST(DecodeBmp, PalettedBottomUp) {
  auto s = DecodeBmp(Palette8().Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(RowsOf(*s), (Rows{{kDusk, kDusk, kRed}, {kRed, kGreen, kBlue}}));
  EXPECT_TRUE(AllOpaque(*s));
}

TEST(DecodeBmp, PalettedTopDown) {
  BmpFile f = Palette8();
  // A negative height marks the rows as stored top first. The surface still reports 2, and the
  // same bytes now give the rows in the opposite order.
  f.height = -2;
  auto s = DecodeBmp(f.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Height(), 2);
  EXPECT_EQ(RowsOf(*s), (Rows{{kRed, kGreen, kBlue}, {kDusk, kDusk, kRed}}));
}

TEST(DecodeBmp, FourAndOneBitPixelsReadHighBitsFirst) {
  BmpFile four;
  four.width = 3;
  four.bitsPerPixel = 4;
  four.palette = {kRed, kGreen, kBlue};
  four.rows = {Bytes({0x21, 0x0F, 0, 0})};  // 2, 1, 0 and padding nibbles
  auto s = DecodeBmp(four.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(RowsOf(*s), (Rows{{kBlue, kGreen, kRed}}));

  BmpFile one;
  one.width = 9;  // reaches into a second byte
  one.height = 2;
  one.bitsPerPixel = 1;
  one.palette = {kBlack, kWhite};
  // 0xA5 is 10100101, giving W B W B B W B W, and the high bit of 0x7F adds the ninth pixel, B.
  // This row comes second in the file and so ends up on top.
  one.rows = {Bytes({0x00, 0x80, 0, 0}), Bytes({0xA5, 0x7F, 0, 0})};
  s = DecodeBmp(one.Build());
  ASSERT_TRUE(s);
  const Color B = kBlack, W = kWhite;
  EXPECT_EQ(RowsOf(*s), (Rows{{W, B, W, B, B, W, B, W, B}, {B, B, B, B, B, B, B, B, W}}));
}

TEST(DecodeBmp, TwentyFourBitsInBlueGreenRedOrder) {
  BmpFile f;
  f.width = 2;
  f.height = 2;
  // Two pixels take 6 bytes and 2 more fill the row. Bytes 01 02 03 are blue, green, red and make
  // 0x030201.
  f.rows = {Bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0}),
            Bytes({0xFF, 0x00, 0x80, 0x00, 0x00, 0x00, 0, 0})};
  auto s = DecodeBmp(f.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(RowsOf(*s), (Rows{{Rgb(0x80, 0, 0xFF), kBlack}, {0x030201, 0x060504}}));
  f.height = -2;
  s = DecodeBmp(f.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(RowsOf(*s), (Rows{{0x030201, 0x060504}, {Rgb(0x80, 0, 0xFF), kBlack}}));
}

TEST(DecodeBmp, ThirtyTwoBitsIgnoreTheFourthByte) {
  BmpFile f;
  f.width = 2;
  f.bitsPerPixel = 32;
  // The fourth bytes, 0x00 and 0x7F, would make the pixels transparent if they were used as alpha.
  f.rows = {Bytes({0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x7F})};
  auto s = DecodeBmp(f.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(RowsOf(*s), (Rows{{0x302010, 0x605040}}));
  EXPECT_TRUE(AllOpaque(*s));
}

TEST(DecodeBmp, ChannelMasksAfterAPlainHeaderAndInsideNewerOnes) {
  // Red in the top byte, then green, then blue; the low byte is alpha.
  const std::vector<std::uint32_t> rgba = {0xFF000000, 0x00FF0000, 0x0000FF00};
  const std::string pixel = Bytes({0x99, 0x30, 0x20, 0x10});  // R 0x10, G 0x20, B 0x30
  // With size 40 the masks follow the header; with the larger sizes they lie inside it.
  for (std::uint32_t headerSize : {40u, 56u, 108u, 124u}) {
    BmpFile f;
    f.headerSize = headerSize;
    f.bitsPerPixel = 32;
    f.compression = 3;
    f.masks = rgba;
    f.rows = {pixel};
    auto s = DecodeBmp(f.Build());
    ASSERT_TRUE(s) << headerSize;
    EXPECT_EQ(s->Pixel(0, 0), Rgb(0x10, 0x20, 0x30)) << headerSize;
  }
  BmpFile alpha;  // masks for alpha too, after a plain header
  alpha.bitsPerPixel = 32;
  alpha.compression = 6;
  // The fourth mask picks 0x99 out of the pixel, which must not change the colour. It also moves
  // the pixel data to 14 + 40 + 16 = 70.
  alpha.masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
  alpha.rows = {pixel};
  auto s = DecodeBmp(alpha.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Pixel(0, 0), Rgb(0x10, 0x20, 0x30));
}

TEST(DecodeBmp, SixteenBitsScaleEachChannelToTheNearestValue) {
  BmpFile plain;  // 5 bits each, red highest
  plain.width = 4;
  plain.bitsPerPixel = 16;
  // Read low byte first, the pixels are 0x7FFF, 0x7C00, 0x03E0 and 0x0010: white, full red, full
  // green and a blue of 16.
  plain.rows = {Bytes({0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03, 0x10, 0x00})};
  auto s = DecodeBmp(plain.Build());
  ASSERT_TRUE(s);
  // 16 of 31 is 131.6 of 255.
  EXPECT_EQ(RowsOf(*s), (Rows{{kWhite, kRed, kGreen, Rgb(0, 0, 132)}}));

  for (std::uint32_t headerSize : {40u, 108u}) {
    BmpFile f;  // 5-6-5
    f.headerSize = headerSize;
    f.width = 3;
    f.bitsPerPixel = 16;
    f.compression = 3;
    f.masks = {0xF800, 0x07E0, 0x001F};
    // The pixels are 0x07E0, 0x0400 and 0xF81F. The middle one has only the top green bit set, a
    // green of 32, and the last has red and blue full.
    f.rows = {Bytes({0xE0, 0x07, 0x00, 0x04, 0x1F, 0xF8, 0, 0})};
    s = DecodeBmp(f.Build());
    ASSERT_TRUE(s) << headerSize;
    // 32 of 63 is 129.5 of 255.
    EXPECT_EQ(RowsOf(*s), (Rows{{kGreen, Rgb(0, 130, 0), Rgb(255, 0, 255)}})) << headerSize;
  }
}

TEST(DecodeBmp, OldCoreHeaderWithThreeBytePalette) {
  BmpFile f = Palette8();
  f.headerSize = 12;
  // The core header has no field for a colour count, so a shorter palette could not be announced.
  f.palette.resize(256, kWhite);  // the core header always has a full palette
  auto s = DecodeBmp(f.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(RowsOf(*s), (Rows{{kDusk, kDusk, kRed}, {kRed, kGreen, kBlue}}));

  BmpFile rgb;
  rgb.headerSize = 12;
  rgb.width = 1;
  rgb.rows = {Bytes({0x03, 0x02, 0x01, 0})};
  s = DecodeBmp(rgb.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Pixel(0, 0), 0x010203u);
}

TEST(DecodeBmp, ShortPalettes) {
  // Fewer entries than the depth allows, given by the count...
  BmpFile counted = Palette8();
  counted.colorsUsed = 4;
  auto s = DecodeBmp(counted.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(RowsOf(*s), (Rows{{kDusk, kDusk, kRed}, {kRed, kGreen, kBlue}}));
  // ...or only by where the pixels start.
  s = DecodeBmp(Palette8().Build());
  // The count is zero here, but the 16 bytes between the header's end at 54 and the pixels at 70
  // hold exactly four entries.
  ASSERT_TRUE(s);
  // An index past the palette shows black.
  BmpFile past = Palette8();
  past.colorsUsed = 2;
  past.palette = {kRed, kGreen};
  // With two entries, both 2 and 255 lie past the end. The second row is the top one, so it reads
  // black, green, red.
  past.rows = {Bytes({0, 1, 2, 0}), Bytes({255, 1, 0, 0})};
  s = DecodeBmp(past.Build());
  ASSERT_TRUE(s);
  EXPECT_EQ(RowsOf(*s), (Rows{{kBlack, kGreen, kRed}, {kRed, kGreen, kBlack}}));
}

TEST(DecodeBmp, PixelDataMayStartAfterAGap) {
  BmpFile f;
  f.width = 1;
  f.dataOffset = 14 + 40 + 10;
  std::string file = f.Build();
  // Build was given no rows, so the file ends at 54 and the filler lands at its end, pushing the
  // pixel to 64. The size field still says 54, so decoding must not depend on it.
  file.insert(54, std::string(10, '\x77'));
  file += Bytes({0x0C, 0x0B, 0x0A, 0});
  auto s = DecodeBmp(file);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Pixel(0, 0), 0x0A0B0Cu);
}

TEST(DecodeBmp, LastRowMayLackItsPadding) {
  const std::string full = Palette8().Build();
  // The last byte is the padding of the top row, so all six pixels are still there.
  EXPECT_TRUE(DecodeBmp(full.substr(0, full.size() - 1)));
}

TEST(DecodeBmp, EveryTruncationIsRefused) {
  const std::string full = Palette8().Build();
  // Stops at 76 of the 78 bytes, because a file that lacks only its last padding byte is accepted.
  for (std::size_t n = 0; n + 1 < full.size(); ++n)
    EXPECT_FALSE(DecodeBmp(full.substr(0, n))) << "cut at " << n << " of " << full.size();
}

TEST(DecodeBmp, RefusesBrokenAndAbsurdFiles) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Changes a fresh valid file before it is built, so the remaining fields still agree with the
  // change.
  auto with = [](auto change) {
    BmpFile f = Palette8();
    change(f);
    return f.Build();
  };
  // Overwrites four bytes of a finished file. The huge header size needs this way, as Build would
  // try to resize the header to almost 4 GB.
  auto patched = [](std::size_t at, std::uint32_t value) {
    std::string s = Palette8().Build();
    std::string v;
    Put32(v, value);
    s.replace(at, 4, v);
    return s;
  };
  std::string wrongMagic = Palette8().Build();
  wrongMagic[0] = 'P';
  const Case cases[] = {
      {"empty", ""},
      {"magic only", "BM"},
      {"wrong magic", wrongMagic},
      {"file header only", Palette8().Build().substr(0, 14)},
      {"unknown header size", with([](BmpFile& f) { f.headerSize = 20; })},
      {"absurd header size", patched(14, 0xFFFFFFF0u)},
      {"newest header cut short", with([](BmpFile& f) { f.headerSize = 124; }).substr(0, 100)},
      {"zero width", with([](BmpFile& f) { f.width = 0; })},
      {"negative width", with([](BmpFile& f) { f.width = -3; })},
      {"zero height", with([](BmpFile& f) { f.height = 0; })},
      {"most negative height", with([](BmpFile& f) { f.height = INT_MIN; })},
      {"width past the limit", with([](BmpFile& f) { f.width = 40000; })},
      {"height past the limit", with([](BmpFile& f) { f.height = -40000; })},
      {"too many pixels", with([](BmpFile& f) {
         // Each side is below the limit of 32768, so only the product, 400 million pixels, can
         // cause the refusal.
         f.width = 20000;
         f.height = 20000;
       })},
      {"large picture without its data", with([](BmpFile& f) {
         // 32768 * 2048 is exactly 64 * 2^20, the largest area allowed, so this picture must fail
         // for its missing data and not for its size.
         f.width = 32768;
         f.height = 2048;
       })},
      {"no bits per pixel", with([](BmpFile& f) { f.bitsPerPixel = 0; })},
      {"two bits per pixel", with([](BmpFile& f) { f.bitsPerPixel = 2; })},
      {"seven bits per pixel", with([](BmpFile& f) { f.bitsPerPixel = 7; })},
      {"run-length 8", with([](BmpFile& f) { f.compression = 1; })},
      {"run-length 4", with([](BmpFile& f) {
         f.bitsPerPixel = 4;
         f.compression = 2;
       })},
      {"embedded JPEG", with([](BmpFile& f) { f.compression = 4; })},
      {"unknown compression", with([](BmpFile& f) { f.compression = 77; })},
      {"masks on 8 bits", with([](BmpFile& f) {
         f.compression = 3;
         f.masks = {0xE0, 0x1C, 0x03};
       })},
      {"more colours than the depth has", with([](BmpFile& f) { f.colorsUsed = 300; })},
      {"palette past the pixel data", with([](BmpFile& f) {
         // Four entries need the bytes from 54 to 70, but the pixels are said to start at 62.
         f.colorsUsed = 4;
         f.dataOffset = 14 + 40 + 8;
       })},
      {"pixel data inside the header", with([](BmpFile& f) { f.dataOffset = 30; })},
      {"pixel data past the end", with([](BmpFile& f) { f.dataOffset = 0xFFFFFFFFu; })},
      {"pixel data runs past the end", with([](BmpFile& f) { f.dataOffset = 14 + 40 + 16 + 2; })},
  };
  // In the last case the pixels start at 72, leaving 6 of the 78 bytes. Two rows need at least 7,
  // even without the final padding.
  for (const auto& c : cases) EXPECT_FALSE(DecodeBmp(c.bytes)) << c.name;

  BmpFile oneBit;
  oneBit.bitsPerPixel = 1;
  // One bit can only tell two colours apart, so a count of 16 contradicts the depth, although the
  // palette really holds that many.
  oneBit.colorsUsed = 16;
  oneBit.palette.assign(16, kWhite);
  oneBit.rows = {Bytes({0, 0, 0, 0})};
  EXPECT_FALSE(DecodeBmp(oneBit.Build())) << "16 colours for 1 bit";

  BmpFile noPalette = Palette8();
  // With no entries the pixels start right at 54, so neither the count nor the offset leaves a
  // palette. A short palette is accepted, an absent one is not.
  noPalette.palette.clear();
  EXPECT_FALSE(DecodeBmp(noPalette.Build())) << "8 bits without a palette";

  struct MaskCase {
    const char* name;
    std::uint32_t bits;
    std::vector<std::uint32_t> masks;
  } masks[] = {
      {"gap in a mask", 16, {0xF400, 0x07E0, 0x001F}},
      {"mask wider than the pixel", 16, {0x1F0000, 0x07E0, 0x001F}},
      {"no channel at all", 32, {0, 0, 0}},
      {"masks on 24 bits", 24, {0xFF0000, 0xFF00, 0xFF}},
  };
  for (const auto& m : masks) {
    BmpFile f;
    f.bitsPerPixel = m.bits;
    f.compression = 3;
    f.masks = m.masks;
    // Four bytes are a full row for one pixel at 16, 24 or 32 bits, so only the masks can be at
    // fault. 0xF400, for one, has bit 11 clear between set bits.
    f.rows = {std::string(4, '\0')};
    EXPECT_FALSE(DecodeBmp(f.Build())) << m.name;
  }
  BmpFile shortMasks;  // the masks after a plain header are cut off
  shortMasks.bitsPerPixel = 32;
  shortMasks.compression = 3;
  shortMasks.dataOffset = 54;
  // Only 6 bytes follow the header, while three masks need 12.
  std::string cut = shortMasks.Build() + std::string(6, '\xFF');
  EXPECT_FALSE(DecodeBmp(cut));
}

TEST(DecodeBmp, DamagedFilesNeverCrash) {
  // Flip bytes of valid files, mostly in the headers, and decode each.
  std::vector<std::string> originals = {Palette8().Build(), EncodeBmp(Noise(5, 3, 1))};
  BmpFile masks;
  masks.width = 2;
  masks.bitsPerPixel = 16;
  masks.compression = 3;
  masks.masks = {0xF800, 0x07E0, 0x001F};
  masks.rows = {Bytes({1, 2, 3, 4})};
  originals.push_back(masks.Build());
  // A fixed start makes the damage the same in each run, so a failure can be repeated.
  std::uint32_t v = 12345;
  auto next = [&v] {
    v = v * 1103515245u + 12345u;
    return v >> 8;
  };
  int decoded = 0;
  for (const std::string& original : originals) {
    for (int round = 0; round < 3000; ++round) {
      std::string bytes = original;
      const int flips = 1 + static_cast<int>(next() % 4);
      for (int k = 0; k < flips; ++k) {
        // About half of the positions fall in the first 70 bytes, where headers, masks and
        // palettes lie; the others are spread over the whole file.
        const std::size_t at = next() % 2 == 0 ? next() % std::min<std::size_t>(bytes.size(), 70)
                                               : next() % bytes.size();
        bytes[at] = static_cast<char>(next());
      }
      // About one file in eight is also cut short. This comes last because it may leave the string
      // empty, and the remainders above need a size above zero.
      if (next() % 8 == 0) bytes.resize(next() % bytes.size());
      auto s = DecodeBmp(bytes);
      // A refusal is a good answer to damage. What does decode must keep the same limits that the
      // refused files above break.
      if (!s) continue;
      ++decoded;
      EXPECT_GE(s->Width(), 1);
      EXPECT_LE(s->Width(), 32768);
      EXPECT_GE(s->Height(), 1);
      EXPECT_LE(s->Height(), 32768);
      EXPECT_LE(static_cast<std::int64_t>(s->Width()) * s->Height(), std::int64_t{64} << 20);
      EXPECT_TRUE(AllOpaque(*s));
    }
  }
  // Without this the loop would also pass if each damaged file were refused and the checks on the
  // surface never ran.
  EXPECT_GT(decoded, 0) << "some damage lies in the pixels and still decodes";
}

TEST(EncodeBmp, WritesTwentyFourBitBottomUpWithPaddedRows) {
  // Three marked pixels with different channels, the others white, so a swapped row, column or
  // channel changes the bytes.
  Surface s(3, 2, kWhite);
  s.SetPixel(0, 0, 0x010203);
  s.SetPixel(2, 0, 0x040506);
  s.SetPixel(0, 1, 0x0A0B0C);
  const std::string b = EncodeBmp(s);
  ASSERT_EQ(b.size(), 54u + 2 * 12);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(Get32(b, 2), b.size());
  EXPECT_EQ(Get32(b, 6), 0u);
  EXPECT_EQ(Get32(b, 10), 54u);
  EXPECT_EQ(Get32(b, 14), 40u);
  EXPECT_EQ(Get32(b, 18), 3u);
  EXPECT_EQ(Get32(b, 22), 2u) << "positive height: bottom-up";
  EXPECT_EQ(Get16(b, 26), 1u);
  EXPECT_EQ(Get16(b, 28), 24u);
  EXPECT_EQ(Get32(b, 30), 0u);
  // The size of the pixel data with padding: two rows of 12 bytes.
  EXPECT_EQ(Get32(b, 34), 24u);
  EXPECT_EQ(Get32(b, 38), 2835u);
  EXPECT_EQ(Get32(b, 42), 2835u);
  EXPECT_EQ(Get32(b, 46), 0u);
  EXPECT_EQ(Get32(b, 50), 0u);
  // The bottom row first, blue green red, padded with zeros to 12 bytes.
  EXPECT_EQ(b.substr(54, 12),
            Bytes({0x0C, 0x0B, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
  EXPECT_EQ(b.substr(66, 12),
            Bytes({0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0x06, 0x05, 0x04, 0, 0, 0}));
}

TEST(EncodeBmp, RoundTripsExactly) {
  // Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding, so each possible row ending is covered.
  for (int width : {1, 2, 3, 4, 5, 31, 32, 33, 1696}) {
    for (int height : {1, 2, 7, 32}) {
      const Surface s = Noise(width, height, static_cast<std::uint32_t>(width * 100 + height));
      const std::string bytes = EncodeBmp(s);
      // Rounds the row up to a multiple of four: a width of 5 has 15 bytes of colour and takes 16.
      const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
      EXPECT_EQ(bytes.size(), 54 + stride * static_cast<std::size_t>(height));
      auto back = DecodeBmp(bytes);
      ASSERT_TRUE(back) << width << "x" << height;
      EXPECT_TRUE(*back == s) << width << "x" << height;
    }
  }
}

TEST(EncodeBmp, NothingForASurfaceWithoutPixels) {
  EXPECT_EQ(EncodeBmp(Surface(0, 32, kWhite)), "");
  EXPECT_EQ(EncodeBmp(Surface(32, 0, kWhite)), "");
  EXPECT_EQ(EncodeBmp(Surface()), "");
}

class SavePictureTest : public ::testing::Test {
 protected:
  // Must stay above dir_, since members are initialised in order of declaration and dir_ asks this
  // one for its path.
  fake::TempDir made_;
  std::string dir_ = made_.path();
};

TEST_F(SavePictureTest, SavedPictureLoadsBackAndReplacesTheOldFile) {
  const std::string path = JoinPath(dir_, "0.bmp");
  // The old file is far longer than the new picture, 54 + 100 * 32 = 3254 bytes, so any remains of
  // it would show in the comparison below.
  ASSERT_TRUE(WriteFileAtomically(path, std::string(100000, 'x')));
  const Surface s = Noise(33, 32, 5);
  ASSERT_TRUE(SavePicture(s, path));
  auto bytes = ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, EncodeBmp(s));
  auto back = DecodeBmp(*bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == s);
  // Counts the entries in the folder; exactly one means that no temporary file is left beside the
  // picture.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(SavePictureTest, FailsIntoAMissingFolderAndForAnEmptySurface) {
  EXPECT_FALSE(SavePicture(Noise(4, 4, 1), JoinPath(JoinPath(dir_, "missing"), "0.bmp")));
  const std::string path = JoinPath(dir_, "1.bmp");
  ASSERT_TRUE(SavePicture(Noise(4, 4, 1), path));
  const auto before = ReadFileBytes(path);
  // EncodeBmp gives an empty string for this surface, and writing that out would wipe the good
  // picture saved just before.
  EXPECT_FALSE(SavePicture(Surface(0, 32, kWhite), path));
  EXPECT_EQ(ReadFileBytes(path), before) << "a failed save leaves the earlier file";
}

}  // namespace
}  // namespace platform
