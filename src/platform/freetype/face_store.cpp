// SPDX-License-Identifier: MIT
#include "platform/freetype/face_store.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/freetype/face_file.h"
#include "platform/freetype/face_lookup.h"

namespace platform::freetype {

namespace {

// More characters than the launcher's texts ever hold; past it the
// answers are asked again rather than kept for every name shown.
constexpr std::size_t kMostAnswers = 4096;

bool SameFace(const FaceLocation& a, const FaceLocation& b) {
  return a.file == b.file && a.index == b.index;
}

}  // namespace

FaceStore::FaceStore() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FaceStore::~FaceStore() {
  fallbacks_.clear();
  faces_.clear();
  if (library_ != nullptr) FT_Done_FreeType(library_);
  ReleaseConfig();
}

FcConfig* FaceStore::Config() {
  if (config_ == nullptr) config_ = FcInitLoadConfigAndFonts();
  return config_;
}

void FaceStore::ReleaseConfig() {
  if (config_ != nullptr) FcConfigDestroy(config_);
  config_ = nullptr;
}

FaceFile* FaceStore::Find(const FaceLocation& where) const {
  for (const auto& face : faces_) {
    if (SameFace(face->Location(), where)) return face.get();
  }
  return nullptr;
}

FaceFile* FaceStore::Open(const std::optional<FaceLocation>& where) {
  if (!where || library_ == nullptr) return nullptr;
  if (FaceFile* open = Find(*where)) return open;
  // A face first found for a character and now named stays open for good.
  const auto fallback = std::find_if(fallbacks_.begin(), fallbacks_.end(), [&](const Fallback& f) {
    return SameFace(f.face->Location(), *where);
  });
  if (fallback != fallbacks_.end()) {
    faces_.push_back(std::move(fallback->face));
    fallbacks_.erase(fallback);
    return faces_.back().get();
  }
  std::unique_ptr<FaceFile> opened = FaceFile::Open(library_, *where);
  if (!opened) return nullptr;
  faces_.push_back(std::move(opened));
  return faces_.back().get();
}

void FaceStore::CloseUnusedFallbacks() {
  while (fallbacks_.size() >= kMostFallbackFaces) {
    const auto oldest = std::min_element(
        fallbacks_.begin(), fallbacks_.end(),
        [](const Fallback& a, const Fallback& b) { return a.lastText < b.lastText; });
    if (oldest->lastText == text_) return;  // the text being printed holds them all
    if (onClose_) onClose_(oldest->face.get());
    fallbacks_.erase(oldest);
  }
}

FaceFile* FaceStore::OpenFallback(const FaceLocation& where) {
  if (FaceFile* named = Find(where)) return named;
  for (Fallback& fallback : fallbacks_) {
    if (SameFace(fallback.face->Location(), where)) {
      fallback.lastText = text_;
      return fallback.face.get();
    }
  }
  if (library_ == nullptr) return nullptr;
  std::unique_ptr<FaceFile> opened = FaceFile::Open(library_, where);
  if (!opened) return nullptr;
  CloseUnusedFallbacks();
  fallbacks_.push_back({std::move(opened), text_});
  return fallbacks_.back().face.get();
}

FaceFile* FaceStore::Installed(const std::string& family) {
  // The null entry put in first also records a failure, so a missing family is searched for once.
  auto [it, fresh] = installed_.try_emplace(family, nullptr);
  if (fresh) it->second = Open(InstalledFamily(Config(), family));
  return it->second;
}

FaceFile* FaceStore::Matched(const std::string& family) {
  auto [it, fresh] = matched_.try_emplace(family, nullptr);
  if (fresh) it->second = Open(MatchFamily(Config(), family));
  return it->second;
}

FaceFile* FaceStore::Covering(const std::vector<std::string>& families, char32_t code,
                              bool colour) {
  auto key = std::make_tuple(families, code, colour);
  auto found = covering_.find(key);
  if (found == covering_.end()) {
    if (covering_.size() >= kMostAnswers) covering_.clear();
    found = covering_.emplace(std::move(key), FaceCovering(Config(), families, code, colour)).first;
  }
  return found->second ? OpenFallback(*found->second) : nullptr;
}

void FaceStore::Warm(FaceFile* face, char32_t code) {
  if (face == nullptr) return;
  const FT_Face ft = face->Face();
  if (FT_Set_Pixel_Sizes(ft, 0, 12) != 0) return;
  // The 12 pixel size stays set on the face, so later users must set their own.
  FT_Load_Glyph(ft, FT_Get_Char_Index(ft, code), kLoadFlags);
}

}  // namespace platform::freetype
