// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/freetype/face_location.h"

namespace platform::freetype {

// Hinting that keeps the glyphs' shapes and sharpens their rows, as the
// desktop's own text does by default.
inline constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;

// A face opened for FreeType. Its file is read with pread where FreeType
// asks, not mapped: a mapped CJK font of several megabytes ends up
// largely resident, since every glyph touched faults its neighbours in.
// A CFF face is mapped all the same (see Open).
class FaceFile {
 public:
  // Null when the file cannot be opened or holds no face FreeType reads.
  static std::unique_ptr<FaceFile> Open(FT_Library library, const FaceLocation& where);
  ~FaceFile();
  FaceFile(const FaceFile&) = delete;
  FaceFile& operator=(const FaceFile&) = delete;

  FT_Face Face() const { return face_; }
  const FaceLocation& Location() const { return where_; }

 private:
  // FreeType reads a face in many small pieces (a table entry, a glyph, its
  // metrics); a few pages kept from the last reads save most of the
  // system calls.
  static constexpr unsigned long kPage = 4096;
  struct Page {
    unsigned long start = 0;
    unsigned long length = 0;
    unsigned long lastUse = 0;
    std::array<unsigned char, kPage> bytes{};
  };

  FaceFile() = default;
  static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                            unsigned long count);
  unsigned long ReadFile(unsigned long offset, unsigned char* buffer, unsigned long count) const;
  const Page* PageAt(unsigned long start);
  bool HoldsCff(int index) const;

  int fd_ = -1;
  void* mapped_ = nullptr;  // the whole file, for a CFF face
  std::array<Page, 8> pages_{};
  unsigned long uses_ = 0;
  FT_StreamRec stream_{};
  FT_Face face_ = nullptr;
  FaceLocation where_;
};

}  // namespace platform::freetype
