/*
 * Answers questions about faces and keeps each answer, a null one included. A new question goes
 * through fontconfig to a location and then to Open, which shares one FaceFile between questions
 * that lead to the same file and index. The maps hold plain pointers to faces that faces_ owns, so
 * a face must not leave faces_ before the maps are done with.
 */
#include "platform/freetype/face_store.h"

#include <fontconfig/fontconfig.h>

#include "platform/freetype/face_file.h"
#include "platform/freetype/face_lookup.h"

namespace platform::freetype {

FaceStore::FaceStore() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FaceStore::~FaceStore() {
  // The faces go before the library, since FT_Done_FreeType would free those still open and their
  // destructors would then free them again.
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

FaceFile* FaceStore::Open(const std::optional<FaceLocation>& where) {
  if (!where || library_ == nullptr) return nullptr;
  for (const auto& face : faces_) {
    if (face->Location().file == where->file && face->Location().index == where->index)
      return face.get();
  }
  std::unique_ptr<FaceFile> opened = FaceFile::Open(library_, *where);
  if (!opened) return nullptr;
  faces_.push_back(std::move(opened));
  return faces_.back().get();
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

FaceFile* FaceStore::WithCharacter(char32_t code) {
  auto [it, fresh] = withCharacter_.try_emplace(code, nullptr);
  if (fresh) it->second = Open(FaceWithCharacter(Config(), code));
  return it->second;
}

void FaceStore::Warm(FaceFile* face, char32_t code) {
  if (face == nullptr) return;
  const FT_Face ft = face->Face();
  if (FT_Set_Pixel_Sizes(ft, 0, 12) != 0) return;
  // The 12 pixel size stays set on the face, so later users must set their own.
  FT_Load_Glyph(ft, FT_Get_Char_Index(ft, code), kLoadFlags);
}

}  // namespace platform::freetype
