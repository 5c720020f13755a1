#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/freetype/face_store.h"
#include "platform/text.h"

namespace platform::freetype {

class FaceFile;

// What the desktop says about text, read by the backend once.
struct TextSetup {
  std::string desktopFace;                 // for surfaces that name no face
  std::vector<std::string> japaneseFaces;  // installed ones, best first
};

// Prints with FreeType straight from the face files fontconfig names. A
// toolkit's text stack (its font database of every installed face, the
// shaper, the mapped font files) would cost the launcher more memory than
// all its windows, for labels that need no more than glyphs in a row:
// Japanese and Latin text without ligatures or right-to-left runs.
//
// Each character comes from the first face of the surface's list that has
// it: the named face when installed (else the desktop face when none is
// named), then the Japanese faces, then whatever face fontconfig finds
// for the character.
class FreeTypeText : public TextRenderer {
 public:
  // deviceScale: device pixels to the logical pixel of the screens. A
  // store of faces opened already may come along.
  FreeTypeText(TextSetup setup, std::function<int()> deviceScale,
               std::unique_ptr<FaceStore> store = nullptr);
  ~FreeTypeText() override;
  FreeTypeText(const FreeTypeText&) = delete;
  FreeTypeText& operator=(const FreeTypeText&) = delete;

  void Print(Surface& surface, const std::string& text) override;

  struct LineMetrics {
    int ascent = 0;
    int height = 0;  // from one line's top to the next one's
  };
  LineMetrics Metrics(const Font& font);
  // Lets fontconfig's configuration go once the texts of the start have
  // their faces; a later question loads it again.
  void ReleaseLookups() { store_->ReleaseConfig(); }
  // How far the text reaches when printed: its widest line and the
  // height of its lines, in logical pixels.
  struct Extent {
    int width = 0;
    int height = 0;
  };
  Extent ExtentOf(const Font& font, const std::string& text);
  // The family the character is printed in; "" when no face has it.
  std::string FamilyOf(const Font& font, char32_t code);

 private:
  struct Glyph {
    int left = 0, top = 0, width = 0, height = 0;
    int advance = 0;  // in 1/64 pixel
    std::vector<std::uint8_t> coverage;
  };
  // A face of a surface's list, looked up and opened when a character
  // is not in the ones before it.
  struct ChainFace {
    std::string family;
    bool anyMatch = false;  // the desktop face: whatever fontconfig takes for it
    bool looked = false;
    FaceFile* face = nullptr;
  };
  struct Chain {
    std::vector<ChainFace> faces;
    FaceFile* primary = nullptr;  // the first that opens; it gives the metrics
    LineMetrics metrics;
  };

  Chain& ChainFor(const Font& font);
  FaceFile* Resolve(ChainFace& face);
  // The face of the chain (or a fallback found for it) with the glyph, and
  // the glyph's index; the chain's first face and 0 (its box) when none.
  std::pair<FaceFile*, unsigned> Lookup(Chain& chain, char32_t code);
  const Glyph& Rendered(FaceFile* face, unsigned index, int pixels);
  void PrintLine(std::uint32_t* bits, int width, int height, Chain& chain, int pixels,
                 const std::u32string& line, int x, int baseline, std::uint32_t fore);

  TextSetup setup_;
  std::function<int()> deviceScale_;
  std::unique_ptr<FaceStore> store_;
  std::map<std::tuple<std::string, double>, Chain> chains_;
  std::map<std::tuple<FaceFile*, unsigned, int>, Glyph> glyphs_;
};

}  // namespace platform::freetype
