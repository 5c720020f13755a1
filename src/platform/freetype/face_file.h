#pragma once

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/freetype/face_location.h"

namespace platform::freetype {

// A face opened for FreeType. Its file is read with pread where FreeType
// asks, not mapped: a mapped CJK font of several megabytes ends up
// largely resident, since every glyph touched faults its neighbours in.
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
  FaceFile() = default;
  int fd_ = -1;
  FT_StreamRec stream_{};
  FT_Face face_ = nullptr;
  FaceLocation where_;
};

}  // namespace platform::freetype
