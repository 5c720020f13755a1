#pragma once

#include <optional>
#include <string>

#include "platform/surface.h"

namespace platform {

// Loading and saving pictures for surfaces. Failures are results, never
// exceptions: a missing, corrupt, truncated or absurdly large file gives
// nothing.
class Pictures {
 public:
  virtual ~Pictures() = default;
  // LoadPicture: a Windows .bmp, or any other format the backend reads.
  virtual std::optional<Surface> LoadPicture(const std::string& path) = 0;
};

// SavePicture: writes the surface as a 24-bit Windows .bmp, first to a
// temporary file in the same folder that is then renamed over the target,
// so a failed save leaves an earlier file intact. False when it failed.
bool SavePicture(const Surface& surface, const std::string& path);

// The .bmp codec itself, shared by every backend so that a saved bar loads
// back exactly. Accepts 1, 4, 8, 24 and 32 bits per pixel, uncompressed,
// bottom-up or top-down.
std::optional<Surface> DecodeBmp(const std::string& bytes);
std::string EncodeBmp(const Surface& surface);

}  // namespace platform
