// SPDX-License-Identifier: MIT
// Pictures loaded by the Qt backend: Windows bitmaps through the shared
// codec, other formats through Qt, and bad files failing quickly.
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/pictures.h"
#include "platform/qt/qt_pictures.h"

namespace {

using platform::Surface;
using platform::qt::QtPictures;

using backend_test::EnsureApp;

class QtPicturesTest : public ::testing::Test {
 protected:
  // QImage and the picture loader are used with the application already made.
  static void SetUpTestSuite() { EnsureApp(); }

  std::string PathOf(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before a caller opens it. Binary mode keeps them unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  QTemporaryDir folder;
  QtPictures pictures;
};

// Red steps by 9 per column and green by 5 per row, modulo 256. Both steps are odd, so neither
// repeats within 256 pixels, and a shifted, mirrored or channel-swapped picture compares unequal.
// Column 29, for example, has red 261 % 256 = 5.
Surface Pattern(int width, int height) {
  Surface surface(width, height, platform::kWhite);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      surface.SetPixel(x, y, platform::Rgb(x * 9 % 256, y * 5 % 256, (x ^ y) % 256));
    }
  }
  return surface;
}

// The CRC-32 that PNG chunks carry, computed bit by bit. The subtraction yields a mask of all ones
// when the low bit is set and zero otherwise, which replaces a branch.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0x89 would otherwise widen to 0xFFFFFF89 and spoil the
    // upper bits.
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG stores its numbers with the high byte first: 13 becomes 00 00 00 0D.
std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A PNG whose header claims a picture of the given size and holds no data.
std::string PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
  // The explicit length keeps the zero bytes. The chunk's length field counts the 13 bytes after
  // the type name (4 + 4 + 5), while its checksum covers the name too. A correct checksum lets the
  // claimed size, not a damaged chunk, be what the loader has to refuse.
  const std::string ihdr =
      "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\x02\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + ihdr + BigEndian(Crc32(ihdr));
}

TEST_F(QtPicturesTest, ABitmapLoadsBackExactlyAsSaved) {
  ASSERT_TRUE(folder.isValid());
  const Surface bar = Pattern(96, 32);
  const std::string path = PathOf("0.bmp");
  ASSERT_TRUE(platform::SavePicture(bar, path));
  const std::optional<Surface> loaded = pictures.LoadPicture(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(*loaded == bar);
}

TEST_F(QtPicturesTest, OtherFormatsLoadThroughQtWithTransparencyOnWhite) {
  QImage image(6, 4, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 255));
  image.setPixel(1, 2, qRgba(200, 100, 50, 255));
  // Fully transparent black: dropping the alpha would give black, blending over white gives white.
  image.setPixel(5, 3, qRgba(0, 0, 0, 0));
  const std::string png = PathOf("moji.png");
  ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
  const std::optional<Surface> loaded = pictures.LoadPicture(png);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Width(), 6);
  EXPECT_EQ(loaded->Height(), 4);
  EXPECT_EQ(loaded->Pixel(0, 0), platform::Rgb(10, 20, 30));
  EXPECT_EQ(loaded->Pixel(1, 2), platform::Rgb(200, 100, 50));
  EXPECT_EQ(loaded->Pixel(5, 3), platform::kWhite);
  // All 6 x 4 = 24 pixels must come out opaque, the transparent one included.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(loaded->Bits()[i] >> 24, 0xFFu);

  // The content decides, not the name.
  QImage gif(3, 3, QImage::Format_RGB32);
  gif.fill(qRgb(0, 128, 255));
  const std::string misnamed = PathOf("banner.bmp");
  // The format is named because Qt would otherwise go by the suffix and write a real bitmap.
  ASSERT_TRUE(gif.save(QString::fromStdString(misnamed), "PNG"));
  const std::optional<Surface> fromPng = pictures.LoadPicture(misnamed);
  ASSERT_TRUE(fromPng.has_value());
  EXPECT_EQ(fromPng->Pixel(2, 2), platform::Rgb(0, 128, 255));
}

TEST_F(QtPicturesTest, MissingCorruptAndAbsurdFilesFailQuickly) {
  const std::string valid = PathOf("valid.png");
  ASSERT_TRUE(QImage(64, 64, QImage::Format_RGB32).save(QString::fromStdString(valid), "PNG"));
  std::string validBytes;
  {
    // The block closes the file once its bytes are read; half of them make the cut picture below.
    std::ifstream in(valid, std::ios::binary);
    validBytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The claimed sizes are the dangerous rows: 100000 x 100000 is 10^10 pixels, and a row of 2^30
  // pixels at four bytes each is 2^32 bytes, one more than 32 bits can count.
  const Case cases[] = {
      {"empty.bmp", ""},
      {"noise.png", std::string(4096, '\x5a')},
      {"text.bmp", "not a picture at all"},
      {"cut.png", validBytes.substr(0, validBytes.size() / 2)},
      {"header-only.bmp", std::string("BM\x10\x00\x00\x00", 6)},
      {"huge.png", PngHeaderClaiming(100000, 100000)},
      {"wide.png", PngHeaderClaiming(1u << 30, 1)},
      {"zero.png", PngHeaderClaiming(0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(pictures.LoadPicture(Write(c.name, c.bytes)).has_value()) << c.name;
  }
  EXPECT_FALSE(pictures.LoadPicture(PathOf("no such file.bmp")).has_value());
  // An existing folder given as the picture must fail like a missing file.
  EXPECT_FALSE(pictures.LoadPicture(folder.path().toStdString()).has_value());
}

}  // namespace
