// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>

namespace platform::win32 {

// Twips are 1440 to the inch whatever the screen: 15 to the pixel at 96
// dots per inch, 10 at 144, 7.5 at 192. The launcher's logic counts 15
// twips to its pixel, so its pixels are 96-DPI pixels ("logical" here),
// each DotsPerInch() / 96 pixels of the device.
class Dpi {
 public:
  explicit Dpi(int dotsPerInch) : dpi_(dotsPerInch > 0 ? dotsPerInch : kNormal) {}

  static constexpr int kNormal = 96;
  static constexpr int kTwipsPerInch = 1440;

  int DotsPerInch() const { return dpi_; }
  bool Normal() const { return dpi_ == kNormal; }
  double TwipsPerPixel() const { return static_cast<double>(kTwipsPerInch) / dpi_; }
  // The whole number of device pixels a logical pixel gets in the
  // surfaces' device companions: 144 DPI draws at 2 and is shown a quarter
  // smaller, which stays sharper than drawing at 1 and scaling up.
  int DeviceScale() const { return std::clamp((dpi_ + kNormal - 1) / kNormal, 1, 4); }

  int TwipsToDevice(int twips) const {
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi_ / kTwipsPerInch));
  }
  int DeviceToTwips(int pixels) const {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * kTwipsPerInch / dpi_));
  }
  // A device pixel lies in the logical pixel that covers it.
  int DeviceToLogical(int pixels) const {
    return static_cast<int>(std::floor(static_cast<double>(pixels) * kNormal / dpi_));
  }
  double DeviceToLogical(double pixels) const { return pixels * kNormal / dpi_; }
  int LogicalToDevice(int pixels) const {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * dpi_ / kNormal));
  }

 private:
  int dpi_;
};

// The dots per inch of the screen as a DPI-aware program sees them.
int ScreenDotsPerInch();

}  // namespace platform::win32
