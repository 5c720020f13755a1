// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/color.h"

namespace platform {

// The font a surface prints with; the backend picks the nearest face that
// has the glyphs when the named one is not installed.
struct Font {
  std::string face;  // empty: the desktop's default user-interface font
  double points = 9.0;
  bool operator==(const Font&) const = default;
};

// An area of a surface in pixels; empty when either side is 0 or less.
struct PixelArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelArea&) const = default;
};

// A picture area with a persistent image: a plain 32-bit pixel buffer with
// the drawing words the launcher uses. Everything drawn stays until it is
// cleared; showing it on screen is the job of a SurfaceView.
//
// On a high-density screen a surface may also carry its image at the
// device's resolution: a companion buffer Scale() times as wide and high.
// Every drawing word is carried out on both; on the companion each logical
// pixel is a Scale() x Scale() block, so its raster operations stay the
// same exact integer operations. Only the backends' text and icons draw
// finer there than the blocks. The logical pixels alone are what Pixel(),
// equality, saving and every test of the logic see.
class Surface {
 public:
  Surface() = default;
  // Filled with the background colour; a negative side counts as 0.
  Surface(int width, int height, Color background);
  Surface(const Surface&) = default;
  Surface(Surface&&) = default;
  // A new picture in place of the old one changes all of it.
  Surface& operator=(const Surface& other);
  Surface& operator=(Surface&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Resizing keeps the picture at the top-left corner; new area takes the
  // background colour, as a picture box's persistent image does.
  void Resize(int width, int height);

  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c) { backColor_ = c; }
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c) { foreColor_ = c; }
  const Font& TextFont() const { return font_; }
  void SetTextFont(const Font& f) { font_ = f; }

  // The text cursor, in pixels: the top-left corner of the next printed text.
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double x) { currentX_ = x; }
  void SetCurrentY(double y) { currentY_ = y; }

  // Fills with the background colour and homes the text cursor.
  void Cls();

  // Draws from (x1, y1) towards (x2, y2) without the end point, so a line
  // has max(|x2 - x1|, |y2 - y1|) pixels and one to its own start none;
  // pixels outside the surface are dropped.
  void Line(int x1, int y1, int x2, int y2, Color color);

  Color Pixel(int x, int y) const;           // 0x00RRGGBB; black outside the surface
  void SetPixel(int x, int y, Color color);  // ignored outside the surface

  // Raw access for raster operations and backends: Width() * Height()
  // pixels, row by row, each 0xFFRRGGBB. Writing access counts as a change
  // of the whole picture, or of the area named.
  std::uint32_t* Bits() {
    MarkChanged({0, 0, width_, height_});
    return pixels_.data();
  }
  std::uint32_t* BitsChanging(const PixelArea& area) {
    MarkChanged(area);
    return pixels_.data();
  }
  const std::uint32_t* Bits() const { return pixels_.data(); }

  // The bounding box of what changed since the last call, so that a view
  // repaints only that.
  PixelArea TakeChanged();

  // Same size and the same pixels; colours, font and text cursor aside.
  bool operator==(const Surface& other) const;

  // The device companion: 1 means there is none. Setting a larger scale
  // builds it from the logical pixels, each one a block; setting 1 drops it.
  int Scale() const { return scale_; }
  void SetScale(int scale);
  int DeviceWidth() const { return width_ * scale_; }
  int DeviceHeight() const { return height_ * scale_; }
  // DeviceWidth() * DeviceHeight() pixels, row by row, each 0xFFRRGGBB;
  // the logical pixels themselves while the scale is 1. Writing access
  // counts as a change of the whole picture.
  std::uint32_t* DeviceBits() {
    MarkChanged({0, 0, width_, height_});
    return scale_ == 1 ? pixels_.data() : device_.data();
  }
  std::uint32_t* DeviceBitsChanging(const PixelArea& area) {
    MarkChanged(area);
    return scale_ == 1 ? pixels_.data() : device_.data();
  }
  const std::uint32_t* DeviceBits() const { return scale_ == 1 ? pixels_.data() : device_.data(); }

 private:
  // Writes one logical pixel, and its block on the companion.
  void Put(std::size_t x, std::size_t y, std::uint32_t value);
  void FillDeviceRow(std::size_t y, std::size_t from, std::size_t to, std::uint32_t value);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  int scale_ = 1;
  std::vector<std::uint32_t> device_;
  Color backColor_ = kWhite;
  Color foreColor_ = kBlack;
  Font font_;
  double currentX_ = 0;
  double currentY_ = 0;
  PixelArea changed_;

  void MarkChanged(PixelArea area);
};

enum class RasterOp {
  Copy,       // SRCCOPY
  And,        // SRCAND
  Or,         // SRCPAINT
  FillWhite,  // 0x00FFFFFF, no source
  FillBlack,  // BLACKNESS, no source
};

// Block transfer of w x h pixels from (sx, sy) of src to (x, y) of dst. The
// area is clipped to both surfaces: a pixel is changed only when it and its
// source pixel both exist. The fills read no source, so src may be null for
// them; a copy without a source does nothing. src may be dst itself, even
// overlapping: the source is read as it was before the call.
void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy,
            RasterOp op);

// A picture area of fixed size takes a picture: the top-left part of a
// larger one, white around a smaller one.
void PutPicture(Surface& area, const Surface& picture);

}  // namespace platform
