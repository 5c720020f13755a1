// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "storage/skin.h"

namespace storage {

// A skin file is six short values; anything much longer is not one. A file
// past this size is read only as far as its last line end before it, and
// a value past kMaxSkinValueBytes ends the read there, so that neither a
// huge file nor one long value can make the launcher print or look up
// megabytes of text.
constexpr std::size_t kMaxSkinFileBytes = 64 * 1024;
constexpr std::size_t kMaxSkinValueBytes = 4096;

// Reads title, skinpath, moji, banner, anime and menu, in that order, in the
// record syntax of the settings files. The read stops at the first value
// that is missing (or too long): the fields read before it keep their new
// values, the others keep what they held. True when all six were read.
// Values after the sixth are never read. codePage932: the platform's ANSI
// code page is 932 (RecordReader::Options).
bool ReadSkinFile(const std::string& path, SkinRecord& skin, bool codePage932 = false);
// The same on a file's bytes.
bool ParseSkin(std::string bytes, SkinRecord& skin, bool codePage932 = false);

}  // namespace storage
