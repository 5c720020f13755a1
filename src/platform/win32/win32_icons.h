// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "platform/icons.h"
#include "platform/pictures.h"

namespace platform::win32 {

// Icons from the shell (SHGetFileInfoW, then ExtractAssociatedIconW), drawn
// 32 x 32 with their transparency by DrawIconEx. With a device scale above
// 1 the icon is drawn again into the surface's device companion, from the
// shell's larger picture of it.
std::unique_ptr<Icons> CreateWin32Icons(int deviceScale = 1);

// Windows bitmaps through the shared codec, so a saved bar loads back
// exactly; other formats (JPEG, GIF, PNG, compressed bitmaps) through the
// Windows Imaging Component.
std::unique_ptr<Pictures> CreateWin32Pictures();

}  // namespace platform::win32
