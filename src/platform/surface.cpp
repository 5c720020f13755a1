// SPDX-License-Identifier: MIT
#include "platform/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Exact arithmetic for lines whose end points lie anywhere in the int range:
// the products of two 33-bit differences do not fit in 64 bits.
__extension__ using Wide = __int128;

// Forces the top byte to FF whatever the colour holds there: 0x123456 is kept as 0xFF123456. Pixel
// takes the byte off again, and operator== can compare the buffers directly because of it.
constexpr std::uint32_t Stored(Color c) {
  return kOpaque | (c & 0x00FFFFFFu);
}

// Multiplies as size_t, so a large picture does not overflow int. Area(width, y) also serves as
// the index of the first pixel of row y. Neither argument may be negative, as the cast would turn
// it into a huge number.
std::size_t Area(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

// The buffer is sized from the clamped members, not the arguments, so width_ and height_ have to
// be declared before pixels_. A negative size gives an empty picture.
Surface::Surface(int width, int height, Color background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(Area(width_, height_), Stored(background)),
      backColor_(background) {}

Surface& Surface::operator=(const Surface& other) {
  if (this == &other) return *this;
  // The copy is made before anything here is touched, so a failed allocation leaves this surface
  // as it was.
  Surface copy(other);
  return *this = std::move(copy);
}

Surface& Surface::operator=(Surface&& other) noexcept {
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  scale_ = other.scale_;
  device_ = std::move(other.device_);
  backColor_ = other.backColor_;
  foreColor_ = other.foreColor_;
  font_ = std::move(other.font_);
  currentX_ = other.currentX_;
  currentY_ = other.currentY_;
  // The other surface's changed area is not taken over: every pixel here may differ from before,
  // so the whole picture counts as changed.
  changed_ = {0, 0, width_, height_};
  return *this;
}

void Surface::MarkChanged(PixelArea area) {
  // Clipped to the picture, in 64 bits so that no int arguments overflow.
  const std::int64_t l = std::max<std::int64_t>(area.x, 0);
  const std::int64_t t = std::max<std::int64_t>(area.y, 0);
  const std::int64_t r = std::min<std::int64_t>(std::int64_t{area.x} + area.width, width_);
  const std::int64_t b = std::min<std::int64_t>(std::int64_t{area.y} + area.height, height_);
  // Nothing is left inside the picture; an empty or negative area ends here too.
  if (r <= l || b <= t) return;
  const int left = static_cast<int>(l), top = static_cast<int>(t);
  const int right = static_cast<int>(r), bottom = static_cast<int>(b);
  if (changed_.Empty()) {
    changed_ = {left, top, right - left, bottom - top};
    return;
  }
  // Keeps one rectangle around everything changed, not a list. {2, 2, 3, 3} joined with {8, 0, 1,
  // 1} becomes {2, 0, 7, 5}, which also covers pixels nobody drew.
  const int x = std::min(changed_.x, left);
  const int y = std::min(changed_.y, top);
  // The new width and height need the old x and y, so those are replaced last.
  changed_.width = std::max(changed_.x + changed_.width, right) - x;
  changed_.height = std::max(changed_.y + changed_.height, bottom) - y;
  changed_.x = x;
  changed_.y = y;
}

PixelArea Surface::TakeChanged() {
  // Swaps in a fresh area, so a change is handed over once.
  return std::exchange(changed_, PixelArea{});
}

// Keeps the top left part that both sizes share and fills the rest with the background. Going from
// 4x3 to 6x2 copies four pixels in each of two rows and leaves columns 4 and 5 in the background
// colour. An unchanged size returns without marking anything.
void Surface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  std::vector<std::uint32_t> resized(Area(width, height), Stored(backColor_));
  const int keepWidth = std::min(width, width_);
  const int keepHeight = std::min(height, height_);
  // With nothing to keep, either buffer may be empty and its data pointer null, so memcpy is not
  // called at all.
  for (int y = 0; keepWidth > 0 && y < keepHeight; ++y) {
    std::memcpy(resized.data() + Area(width, y), pixels_.data() + Area(width_, y),
                static_cast<std::size_t>(keepWidth) * sizeof(std::uint32_t));
  }
  pixels_ = std::move(resized);
  // The companion is cut from its own old pixels, not scaled up again from the logical ones, so
  // finer drawing survives the resize.
  if (scale_ > 1) {
    const auto sc = static_cast<std::size_t>(scale_);
    const std::size_t oldWidth = static_cast<std::size_t>(width_) * sc;
    const std::size_t newWidth = static_cast<std::size_t>(width) * sc;
    std::vector<std::uint32_t> device(newWidth * static_cast<std::size_t>(height) * sc,
                                      Stored(backColor_));
    for (std::size_t y = 0; keepWidth > 0 && y < static_cast<std::size_t>(keepHeight) * sc; ++y) {
      std::memcpy(device.data() + newWidth * y, device_.data() + oldWidth * y,
                  static_cast<std::size_t>(keepWidth) * sc * sizeof(std::uint32_t));
    }
    device_ = std::move(device);
  }
  // Set only now, because the copies above need the old width as the stride of the source rows.
  width_ = width;
  height_ = height;
  MarkChanged({0, 0, width_, height_});
}

// Any real change of scale builds the companion anew from the logical pixels, so finer drawing in
// the old one is lost. Asking for the present scale keeps it.
void Surface::SetScale(int scale) {
  scale = std::clamp(scale, 1, 8);
  if (scale == scale_) return;
  scale_ = scale;
  if (scale == 1) {
    // At scale 1 the logical pixels are the whole picture, and the companion stays empty.
    device_ = {};
    return;
  }
  const auto sc = static_cast<std::size_t>(scale);
  const auto w = static_cast<std::size_t>(width_);
  const std::size_t deviceWidth = w * sc;
  device_.assign(deviceWidth * static_cast<std::size_t>(height_) * sc, 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
    std::uint32_t* first = device_.data() + deviceWidth * y * sc;
    const std::uint32_t* row = pixels_.data() + w * y;
    // Builds one device row and then repeats it: at scale 2 the pixels A B become A A B B, on two
    // rows.
    for (std::size_t x = 0; x < w; ++x) std::fill(first + x * sc, first + (x + 1) * sc, row[x]);
    for (std::size_t r = 1; r < sc; ++r)
      std::memcpy(first + deviceWidth * r, first, deviceWidth * sizeof(std::uint32_t));
  }
}

// Neither checks the range nor marks a change; the callers do both. At scale 3 the pixel (2, 1)
// fills device columns 6 to 8 in rows 3 to 5.
void Surface::Put(std::size_t x, std::size_t y, std::uint32_t value) {
  pixels_[Area(width_, static_cast<int>(y)) + x] = value;
  if (scale_ == 1) return;
  const auto sc = static_cast<std::size_t>(scale_);
  for (std::size_t r = 0; r < sc; ++r) FillDeviceRow(y * sc + r, x * sc, (x + 1) * sc, value);
}

// Takes device coordinates, with to exclusive.
void Surface::FillDeviceRow(std::size_t y, std::size_t from, std::size_t to, std::uint32_t value) {
  std::uint32_t* row = device_.data() + y * static_cast<std::size_t>(DeviceWidth());
  std::fill(row + from, row + to, value);
}

void Surface::Cls() {
  std::fill(pixels_.begin(), pixels_.end(), Stored(backColor_));
  // Does nothing at scale 1, where the companion is empty.
  std::fill(device_.begin(), device_.end(), Stored(backColor_));
  MarkChanged({0, 0, width_, height_});
  currentX_ = 0;
  currentY_ = 0;
}

void Surface::Line(int x1, int y1, int x2, int y2, Color color) {
  if (width_ == 0 || height_ == 0) return;
  const std::uint32_t value = Stored(color);
  // The difference of two ints can need 33 bits, so it is taken in 64.
  const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
  const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  // The line has max(|dx|, |dy|) pixels: the start point up to, but not
  // including, the end point. A line to its own start draws nothing.
  const std::int64_t steps = std::max(adx, ady);
  if (steps == 0) return;

  // Walk along the major axis; only the steps whose major coordinate lies
  // on the surface are visited, so a line reaching far outside costs no
  // more than one across the surface.
  const bool xMajor = adx >= ady;
  const std::int64_t major0 = xMajor ? x1 : y1;
  const std::int64_t minor0 = xMajor ? y1 : x1;
  const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t minorDelta = xMajor ? ady : adx;
  const std::int64_t majorSize = xMajor ? width_ : height_;
  const std::int64_t minorSize = xMajor ? height_ : width_;

  std::int64_t first = 0;
  std::int64_t last = steps;  // exclusive
  // Solves for the steps whose major coordinate is on the surface. With width 10, a line from x =
  // -5 to 20 has 25 steps, of which 5 up to but not including 15 remain: x = 0 to 9.
  if (majorStep > 0) {
    first = std::max<std::int64_t>(first, -major0);
    last = std::min<std::int64_t>(last, majorSize - major0);
  } else {
    // The mirror case for a falling coordinate: starting at x = 12 with width 10, step 3 is the
    // first inside, at x = 9.
    first = std::max<std::int64_t>(first, major0 - (majorSize - 1));
    last = std::min<std::int64_t>(last, major0 + 1);
  }
  if (first >= last) return;
  {
    // Marks the box around both end points. It includes the end point that is not drawn, so it can
    // be larger than the line but does not miss a pixel of it.
    const std::int64_t left = std::max<std::int64_t>(std::min(x1, x2), 0);
    const std::int64_t top = std::max<std::int64_t>(std::min(y1, y2), 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{std::max(x1, x2)} + 1, width_);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{std::max(y1, y2)} + 1, height_);
    if (right > left && bottom > top) {
      MarkChanged({static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top)});
    }
  }

  if (minorDelta == 0) {
    // The minor coordinate is the same for the whole line, so one check decides it.
    if (minor0 < 0 || minor0 >= minorSize) return;
    if (xMajor) {
      const std::int64_t a = major0 + majorStep * first;
      // last is exclusive, so the final pixel is at last - 1. A line from 7 to 3 gives a = 7 and b
      // = 4, and the fill needs them in rising order.
      const std::int64_t b = major0 + majorStep * (last - 1);
      std::uint32_t* row = pixels_.data() + Area(width_, static_cast<int>(minor0));
      std::fill(row + std::min(a, b), row + std::max(a, b) + 1, value);
      const auto sc = static_cast<std::size_t>(scale_);
      for (std::size_t r = 0; scale_ > 1 && r < sc; ++r) {
        FillDeviceRow(static_cast<std::size_t>(minor0) * sc + r,
                      static_cast<std::size_t>(std::min(a, b)) * sc,
                      static_cast<std::size_t>(std::max(a, b) + 1) * sc, value);
      }
    } else {
      // Pixels in a column are not adjacent in memory, so they go one by one through Put, which
      // also serves the companion.
      for (std::int64_t i = first; i < last; ++i) {
        const std::int64_t y = major0 + majorStep * i;
        Put(static_cast<std::size_t>(minor0), static_cast<std::size_t>(y), value);
      }
    }
    return;
  }

  // Adding steps before dividing by twice steps does the rounding. From (0, 0) to (4, 2) the minor
  // offsets are 0, 1, 1, 2. The rounding acts on the distance from the start, before minorStep
  // gives the direction, so a half moves away from the start either way.
  for (std::int64_t i = first; i < last; ++i) {
    // The minor coordinate nearest to the ideal line, halves rounded up.
    const Wide scaled = (static_cast<Wide>(2 * i) * minorDelta + steps) / (2 * steps);
    const std::int64_t minor = minor0 + minorStep * static_cast<std::int64_t>(scaled);
    // Skips and does not stop: a line that starts above or beside the surface may still enter it
    // at a later step.
    if (minor < 0 || minor >= minorSize) continue;
    const std::int64_t major = major0 + majorStep * i;
    const int px = static_cast<int>(xMajor ? major : minor);
    const int py = static_cast<int>(xMajor ? minor : major);
    Put(static_cast<std::size_t>(px), static_cast<std::size_t>(py), value);
  }
}

Color Surface::Pixel(int x, int y) const {
  // Reading outside the picture is allowed and gives black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  return pixels_[Area(width_, y) + static_cast<std::size_t>(x)] & 0x00FFFFFFu;
}

void Surface::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Put(static_cast<std::size_t>(x), static_cast<std::size_t>(y), Stored(color));
  MarkChanged({x, y, 1, 1});
}

// Compares the size and the logical pixels only. Scale, companion, colours, font and drawing
// position do not count, so two surfaces that differ in finer drawing alone are equal.
bool Surface::operator==(const Surface& other) const {
  return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
}

namespace {

// Four pixels at a time in the compiler's generic vectors (plain SSE2 on
// x86-64, NEON on ARM): the default build does not vectorise loops itself.
using Quad = std::uint32_t __attribute__((vector_size(16)));

// Goes through memcpy because a row may start at any pixel, while a Quad read through a pointer
// would have to be aligned to 16 bytes.
Quad Load(const std::uint32_t* p) {
  Quad v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store(std::uint32_t* p, Quad v) {
  std::memcpy(p, &v, sizeof v);
}

// One raster operation over a block of rows; dst and src do not overlap.
// combine works on single pixels and on quads alike.
template <typename Combine>
void CombineRows(std::uint32_t* dst, std::size_t dstStride, const std::uint32_t* src,
                 std::size_t srcStride, std::size_t width, std::size_t height, Combine combine) {
  // Strides count pixels, not bytes, and may exceed the width when the block is part of a wider
  // picture.
  for (std::size_t r = 0; r < height; ++r, dst += dstStride, src += srcStride) {
    std::size_t i = 0;
    // Groups of four first, then the rest singly: a width of 10 is two quads and two single
    // pixels.
    for (; i + 4 <= width; i += 4) Store(dst + i, combine(Load(dst + i), Load(src + i)));
    for (; i < width; ++i) dst[i] = combine(dst[i], src[i]);
  }
}

// The fills do not read src, which may then be null. Each operation sets the top byte again, so
// the result keeps the form Stored gives, whatever the source held there.
void ApplyRows(std::uint32_t* dst, std::size_t dstStride, const std::uint32_t* src,
               std::size_t srcStride, std::size_t width, std::size_t height, RasterOp op) {
  switch (op) {
    case RasterOp::Copy:
      CombineRows(dst, dstStride, src, srcStride, width, height,
                  [](auto, auto s) { return s | kOpaque; });
      break;
    case RasterOp::And:
      CombineRows(dst, dstStride, src, srcStride, width, height,
                  [](auto d, auto s) { return (d & s) | kOpaque; });
      break;
    case RasterOp::Or:
      CombineRows(dst, dstStride, src, srcStride, width, height,
                  [](auto d, auto s) { return d | s | kOpaque; });
      break;
    case RasterOp::FillWhite:
    case RasterOp::FillBlack: {
      const std::uint32_t value = op == RasterOp::FillWhite ? 0xFFFFFFFFu : kOpaque;
      const Quad quad = {value, value, value, value};
      for (std::size_t r = 0; r < height; ++r, dst += dstStride) {
        std::size_t i = 0;
        for (; i + 4 <= width; i += 4) Store(dst + i, quad);
        for (; i < width; ++i) dst[i] = value;
      }
      break;
    }
  }
}

// The same transfer on dst's device companion: the logical block scaled
// up. A source without a companion of that scale gives its logical pixels
// as blocks.
void DeviceBlt(Surface& dst, std::size_t dx, std::size_t dy, std::size_t cols, std::size_t rows,
               const Surface* src, std::size_t srcX, std::size_t srcY, RasterOp op) {
  const auto sc = static_cast<std::size_t>(dst.Scale());
  const auto dstStride = static_cast<std::size_t>(dst.DeviceWidth());
  // Only the block changes, as on the logical pixels.
  std::uint32_t* target = dst.DeviceBitsChanging({static_cast<int>(dx), static_cast<int>(dy),
                                                  static_cast<int>(cols), static_cast<int>(rows)}) +
                          dy * sc * dstStride + dx * sc;
  const std::size_t deviceCols = cols * sc;
  const std::size_t deviceRows = rows * sc;
  // BitBlt passes null for the fills alone.
  if (src == nullptr) {
    ApplyRows(target, dstStride, nullptr, 0, deviceCols, deviceRows, op);
    return;
  }
  std::vector<std::uint32_t> block;
  // BitBlt has already raised the target to at least the source's scale, so the source is the
  // coarser one here. Its logical pixels are enlarged into a temporary block, even if it has a
  // companion of its own at a smaller scale.
  if (src->Scale() != dst.Scale()) {
    block.resize(deviceCols * deviceRows);
    const auto srcStride = static_cast<std::size_t>(src->Width());
    for (std::size_t r = 0; r < rows; ++r) {
      const std::uint32_t* in = src->Bits() + (srcY + r) * srcStride + srcX;
      std::uint32_t* first = block.data() + r * sc * deviceCols;
      for (std::size_t c = 0; c < cols; ++c) std::fill(first + c * sc, first + (c + 1) * sc, in[c]);
      for (std::size_t k = 1; k < sc; ++k)
        std::memcpy(first + k * deviceCols, first, deviceCols * sizeof(std::uint32_t));
    }
    ApplyRows(target, dstStride, block.data(), deviceCols, deviceCols, deviceRows, op);
    return;
  }
  const auto srcStride = static_cast<std::size_t>(src->DeviceWidth());
  const std::uint32_t* source = src->DeviceBits() + srcY * sc * srcStride + srcX * sc;
  // Copies whenever both are the same surface, without testing for overlap as BitBlt does.
  if (src == &dst) {
    // A block moved onto itself reads the source as it was before the call.
    block.resize(deviceCols * deviceRows);
    for (std::size_t r = 0; r < deviceRows; ++r) {
      std::memcpy(block.data() + r * deviceCols, source + r * srcStride,
                  deviceCols * sizeof(std::uint32_t));
    }
    ApplyRows(target, dstStride, block.data(), deviceCols, deviceCols, deviceRows, op);
    return;
  }
  ApplyRows(target, dstStride, source, srcStride, deviceCols, deviceRows, op);
}

}  // namespace

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy,
            RasterOp op) {
  // The fills ignore the source and its offsets, so these must not clip them.
  const bool usesSource = op == RasterOp::Copy || op == RasterOp::And || op == RasterOp::Or;
  if (usesSource && src == nullptr) return;
  // A finer source makes the target fine too, so that what was drawn finer
  // survives the copy.
  if (usesSource && src->Scale() > dst.Scale()) dst.SetScale(src->Scale());

  // 64-bit throughout, so that no combination of int arguments overflows.
  std::int64_t dx = x, dy = y, width = w, height = h, srcX = sx, srcY = sy;
  if (width <= 0 || height <= 0) return;
  // Cutting the part left of the target moves the source start by the same amount: x = -3 with
  // width 10 and sx = 0 becomes dx = 0, width 7, srcX = 3. Otherwise the picture would shift.
  if (dx < 0) {
    srcX -= dx;
    width += dx;
    dx = 0;
  }
  if (dy < 0) {
    srcY -= dy;
    height += dy;
    dy = 0;
  }
  if (usesSource) {
    // The same the other way round: a source start of -2 moves the target right by 2. dx only
    // grows here, so the clipping above still holds.
    if (srcX < 0) {
      dx -= srcX;
      width += srcX;
      srcX = 0;
    }
    if (srcY < 0) {
      dy -= srcY;
      height += srcY;
      srcY = 0;
    }
    // The far edges come after the near ones because they depend on the adjusted starts. A start
    // beyond the far edge makes the size negative, which the check below catches.
    width = std::min<std::int64_t>(width, src->Width() - srcX);
    height = std::min<std::int64_t>(height, src->Height() - srcY);
  }
  width = std::min<std::int64_t>(width, dst.Width() - dx);
  height = std::min<std::int64_t>(height, dst.Height() - dy);
  if (width <= 0 || height <= 0) return;

  const auto dstStride = static_cast<std::size_t>(dst.Width());
  std::uint32_t* target = dst.BitsChanging({static_cast<int>(dx), static_cast<int>(dy),
                                            static_cast<int>(width), static_cast<int>(height)}) +
                          static_cast<std::size_t>(dy) * dstStride + static_cast<std::size_t>(dx);
  const auto cols = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  // Both buffers get the same clipped block, the companion first.
  if (dst.Scale() > 1) {
    DeviceBlt(dst, static_cast<std::size_t>(dx), static_cast<std::size_t>(dy), cols, rows,
              usesSource ? src : nullptr, static_cast<std::size_t>(srcX),
              static_cast<std::size_t>(srcY), op);
  }
  if (!usesSource) {
    ApplyRows(target, dstStride, nullptr, 0, cols, rows, op);
    return;
  }

  const auto srcStride = static_cast<std::size_t>(src->Width());
  const std::uint32_t* source =
      src->Bits() + static_cast<std::size_t>(srcY) * srcStride + static_cast<std::size_t>(srcX);
  // The two blocks are half-open rectangles. Moving four columns from 0 to 2 in the same rows
  // overlaps; moving them to 4 only touches and needs no copy.
  const bool overlaps = src == &dst && srcX < dx + width && dx < srcX + width &&
                        srcY < dy + height && dy < srcY + height;
  if (overlaps) {
    // A block moved onto itself reads the source as it was before the call.
    std::vector<std::uint32_t> copy(cols * rows);
    for (std::size_t r = 0; r < rows; ++r) {
      std::memcpy(copy.data() + r * cols, source + r * srcStride, cols * sizeof(std::uint32_t));
    }
    ApplyRows(target, dstStride, copy.data(), cols, cols, rows, op);
    return;
  }
  ApplyRows(target, dstStride, source, srcStride, cols, rows, op);
}

void PutPicture(Surface& area, const Surface& picture) {
  // White goes first because the copy stops at the picture's edges: a 6x4 picture on a 10x10 area
  // leaves the right four columns and the lower six rows white. A larger picture is cut off at the
  // right and the bottom.
  BitBlt(area, 0, 0, area.Width(), area.Height(), nullptr, 0, 0, RasterOp::FillWhite);
  BitBlt(area, 0, 0, area.Width(), area.Height(), &picture, 0, 0, RasterOp::Copy);
}

}  // namespace platform
