#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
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
class FaceStore {
 public:
  FaceStore();
  ~FaceStore();
  FaceStore(const FaceStore&) = delete;
  FaceStore& operator=(const FaceStore&) = delete;

  // The regular face of a family installed under that name; null when
  // there is none or it does not open.
  FaceFile* Installed(const std::string& family);
  // Whatever face fontconfig takes for a name (generic names included).
  FaceFile* Matched(const std::string& family);
  // A face with a glyph for the character.
  FaceFile* WithCharacter(char32_t code);

  // The configuration the answers come from, loaded at need.
  _FcConfig* Config();
  void ReleaseConfig();

  // Renders a glyph of the face once with the hinting the printer uses,
  // which sets up the hinter's data for the whole face.
  static void Warm(FaceFile* face, char32_t code);

 private:
  FaceFile* Open(const std::optional<FaceLocation>& where);

  FT_LibraryRec_* library_ = nullptr;
  _FcConfig* config_ = nullptr;
  std::vector<std::unique_ptr<FaceFile>> faces_;
  std::map<std::string, FaceFile*> installed_;
  std::map<std::string, FaceFile*> matched_;
  std::map<char32_t, FaceFile*> withCharacter_;
};

}  // namespace platform::freetype
