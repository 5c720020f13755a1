// SPDX-License-Identifier: MIT
#include "platform/qt/qt_pictures.h"

#include <cstring>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "platform/files.h"

namespace platform::qt {

namespace {

// Both sides can pass and the area still fail: 16384 x 16384 is 268435456 pixels, over the limit
// of 33554432.
bool SizeIsSane(QSize size) {
  return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
         size.height() <= kMaxPictureSide &&
         static_cast<long long>(size.width()) * size.height() <= kMaxPicturePixels;
}

std::optional<Surface> DecodeWithQt(const std::string& bytes) {
  // Borrows the memory of bytes without copying, so bytes must outlive the buffer and the reader.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // In megabytes: a 32-bit picture of kMaxPicturePixels and some room.
  reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1 << 20)) + 16);
  // Readers that know the size from the header tell it before decoding.
  const QSize announced = reader.size();
  // An invalid size means the reader could not tell it in advance; the check after decoding then
  // decides.
  if (announced.isValid() && !SizeIsSane(announced)) return std::nullopt;
  QImage image;
  if (!reader.read(&image) || image.isNull() || !SizeIsSane(image.size())) return std::nullopt;

  Surface surface(image.width(), image.height(), kWhite);
  // A view of the surface's own pixels: whatever is written to target lands in surface.
  QImage target(reinterpret_cast<uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                static_cast<qsizetype>(surface.Width()) * 4, QImage::Format_RGB32);
  // Blends over the white fill, so half-transparent black comes out mid-grey.
  if (image.hasAlphaChannel()) {
    QPainter painter(&target);
    painter.drawImage(0, 0, image);
  } else {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
      std::memcpy(target.scanLine(y), rgb.constScanLine(y),
                  static_cast<std::size_t>(rgb.width()) * 4);
    }
  }
  // Every pixel of a surface has its top byte set.
  std::uint32_t* pixels = surface.Bits();
  const std::size_t count = static_cast<std::size_t>(surface.Width()) * surface.Height();
  for (std::size_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
  return surface;
}

}  // namespace

std::optional<Surface> DecodePicture(const std::string& bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    if (auto bitmap = DecodeBmp(bytes)) return bitmap;
    // Compressed bitmaps are left to Qt's reader.
  }
  return DecodeWithQt(bytes);
}

std::optional<Surface> QtPictures::LoadPicture(const std::string& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path, kMaxPictureFileBytes);
  if (!bytes || bytes->empty()) return std::nullopt;
  return DecodePicture(*bytes);
}

}  // namespace platform::qt
