// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>

#include <QGuiApplication>

namespace platform::qt {

// The whole number of device pixels a logical pixel gets in the surfaces'
// companions: the highest device pixel ratio of the screens, rounded up (a
// ratio of 1.5 draws at 2 and lets the screen scale down, which stays
// sharper than scaling 1 up).
inline int DeviceScale() {
  const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  return std::clamp(static_cast<int>(std::ceil(ratio - 1e-6)), 1, 4);
}

}  // namespace platform::qt
