// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"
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
// so a failed save leaves an earlier file intact. False when it failed, and
// for a surface without pixels.
FileResult SavePicture(const Surface& surface, const std::string& path,
                       const FileSeam* seam = nullptr);

// The .bmp codec itself, shared by every backend so that a saved bar loads
// back exactly. Decodes 1, 4 and 8 bits per pixel with a palette, 16 and 32
// bits plain or with channel masks, and 24 bits; uncompressed, bottom-up or
// top-down, after any of the usual info headers or the old OS/2 one. Sides
// past 32768 pixels or more than 64 M pixels are refused. The decoded
// surface has a white background.
std::optional<Surface> DecodeBmp(const std::string& bytes);
// 24 bits per pixel, bottom-up, with a plain info header. Empty for a
// surface without pixels, which no .bmp can hold.
std::string EncodeBmp(const Surface& surface);

}  // namespace platform
