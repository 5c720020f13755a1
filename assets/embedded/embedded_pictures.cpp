// SPDX-License-Identifier: MIT
// The built-in pictures, as the build drew them.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "builtin_pictures_data.h"
#include "pictures/builtin_pictures.h"

namespace assets {

namespace {

// N is deduced from the array, and std::copy writes that many pixels in one run from Bits() on.
// The array must therefore hold width * height pixels, in the surface's own pixel order.
template <std::size_t N>
platform::Surface FromPixels(int width, int height, const std::uint32_t (&pixels)[N]) {
  platform::Surface picture(width, height, platform::kWhite);
  std::copy(std::begin(pixels), std::end(pixels), picture.Bits());
  return picture;
}

}  // namespace

using namespace embedded;

platform::Surface BuiltinLogoStrip() {
  return FromPixels(kLogoStripWidth, kLogoStripHeight, kLogoStripPixels);
}
platform::Surface BuiltinBanner() {
  return FromPixels(kBannerWidth, kBannerHeight, kBannerPixels);
}
platform::Surface BuiltinMascot() {
  return FromPixels(kMascotWidth, kMascotHeight, kMascotPixels);
}
platform::Surface BuiltinNumber() {
  return FromPixels(kNumberWidth, kNumberHeight, kNumberPixels);
}
platform::Surface BuiltinMenuStrip() {
  return FromPixels(kMenuStripWidth, kMenuStripHeight, kMenuStripPixels);
}
RgbaImage BuiltinAppIcon(int side) {
  // The lambda is generic because arrays of different lengths are different types. It copies the
  // bytes, while side is merely recorded, so an array needs side * side * 4 of them.
  const auto image = [side](const auto& rgba) {
    return RgbaImage{side, side, std::vector<std::uint8_t>(std::begin(rgba), std::end(rgba))};
  };
  switch (side) {
    case kAppIcon16Side:
      return image(kAppIcon16Rgba);
    case kAppIcon32Side:
      return image(kAppIcon32Rgba);
    case kAppIcon48Side:
      return image(kAppIcon48Rgba);
    default:
      // Nothing is scaled: a side without its own array yields a 0 x 0 image without bytes.
      return {};
  }
}

platform::Surface BuiltinAboutIcon() {
  return FromPixels(kAboutIconWidth, kAboutIconHeight, kAboutIconPixels);
}

}  // namespace assets
