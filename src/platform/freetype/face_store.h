// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/freetype/face_location.h"

struct FT_LibraryRec_;
struct _FcConfig;

namespace platform::freetype {

class FaceFile;

// The faces a run has opened and what fontconfig answered for them, each
// asked once. One thread at a time: the start-up thread that loads
// fontconfig may fill it before the printer takes it over.
//
// Its fontconfig configuration is its own, not the one Qt's controls
// share: every configuration file and font cache of the machine, several
// hundred kilobytes that the run needs only until its texts have their
// faces. It can be let go then and is loaded again at the next question.
//
// The faces the surfaces name stay open. Those found for characters the
// named ones lack (another script, an emoji) are a few at most: past
// kMostFallbackFaces the one unused longest is closed, as long as the text
// being printed does not use it, and opened again when a text needs it.
class FaceStore {
 public:
  static constexpr std::size_t kMostFallbackFaces = 2;

  FaceStore();
  ~FaceStore();
  FaceStore(const FaceStore&) = delete;
  FaceStore& operator=(const FaceStore&) = delete;

  // The regular face of a family installed under that name; null when
  // there is none or it does not open.
  FaceFile* Installed(const std::string& family);
  // Whatever face fontconfig takes for a name (generic names included).
  FaceFile* Matched(const std::string& family);
  // The face for a character none of the families' faces has, fontconfig
  // asked once for each; null when no installed face has it. colour: a
  // colour face first (an emoji shown as a picture).
  FaceFile* Covering(const std::vector<std::string>& families, char32_t code, bool colour);

  // A text starts: the fallback faces it takes are kept open until the
  // next one starts.
  void BeginText() { ++text_; }
  // Told of a face just before it is closed, to let go of what was made
  // from it.
  void OnClose(std::function<void(FaceFile*)> listener) { onClose_ = std::move(listener); }
  // The faces open now, named and fallback ones.
  std::size_t OpenFaces() const { return faces_.size() + fallbacks_.size(); }

  // The configuration the answers come from, loaded at need.
  _FcConfig* Config();
  void ReleaseConfig();
  bool HoldsConfig() const { return config_ != nullptr; }

  // Renders a glyph of the face once with the hinting the printer uses,
  // which sets up the hinter's data for the whole face.
  static void Warm(FaceFile* face, char32_t code);

 private:
  struct Fallback {
    std::unique_ptr<FaceFile> face;
    unsigned long lastText = 0;
  };

  FaceFile* Open(const std::optional<FaceLocation>& where);
  FaceFile* OpenFallback(const FaceLocation& where);
  FaceFile* Find(const FaceLocation& where) const;
  void CloseUnusedFallbacks();

  FT_LibraryRec_* library_ = nullptr;
  _FcConfig* config_ = nullptr;
  std::vector<std::unique_ptr<FaceFile>> faces_;
  std::vector<Fallback> fallbacks_;
  unsigned long text_ = 1;
  std::function<void(FaceFile*)> onClose_;
  std::map<std::string, FaceFile*> installed_;
  std::map<std::string, FaceFile*> matched_;
  // Where each character was found; remembered past the face's closing.
  std::map<std::tuple<std::vector<std::string>, char32_t, bool>, std::optional<FaceLocation>>
      covering_;
};

}  // namespace platform::freetype
