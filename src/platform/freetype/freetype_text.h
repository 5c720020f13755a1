// SPDX-License-Identifier: MIT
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
#include "platform/freetype/glyph_raster.h"
#include "platform/freetype/shaper.h"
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
// mapped font files) would cost the launcher more memory than all its
// windows. File names come in every script, so each line is still laid
// out as a desktop's text is: the bidirectional algorithm orders it,
// HarfBuzz shapes each run (joining, conjuncts, marks, emoji sequences)
// and FreeType draws the glyphs, colour ones included.
//
// Each character comes from the first face of the surface's list that is
// open and has it: the named face when installed (else the desktop face
// when none is named), then the Japanese faces. For one that none of the
// open ones has, fontconfig is asked once which face covers it; an emoji
// asks for a colour face first. A character no face has is drawn as the
// missing-glyph box.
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
  // their faces; a later question loads it again, and it goes again once
  // that text has its faces.
  void ReleaseLookups();
  // How far the text reaches when printed: its widest line and the
  // height of its lines, in logical pixels.
  struct Extent {
    int width = 0;
    int height = 0;
  };
  Extent ExtentOf(const Font& font, const std::string& text);
  // The family the character is printed in; "" when no face has it.
  std::string FamilyOf(const Font& font, char32_t code);

  // What the text's first line is drawn as at the font's size in logical
  // pixels: glyphs left to right, where HarfBuzz put them.
  struct PlacedGlyph {
    FaceLocation face;
    unsigned index = 0;       // 0: the face's missing-glyph box
    long x = 0, y = 0;        // in 1/64 pixel from the line's start, up from the baseline
    std::size_t cluster = 0;  // the first code point it shows
    bool colour = false;      // a picture of its own, not the text colour
  };
  std::vector<PlacedGlyph> GlyphsOf(const Font& font, const std::string& text);
  // The faces open now.
  std::size_t OpenFaces() const { return store_->OpenFaces(); }

 private:
  // A face of a surface's list, looked up and opened when the list is
  // made or a character is found in it.
  struct ChainFace {
    std::string family;
    bool anyMatch = false;  // the desktop face: whatever fontconfig takes for it
    bool looked = false;
    FaceFile* face = nullptr;
  };
  struct Chain {
    std::vector<ChainFace> faces;
    std::vector<std::string> families;  // what fontconfig is asked first
    FaceFile* primary = nullptr;        // the first that opens; it gives the metrics
    LineMetrics metrics;
  };
  struct Shaped {
    std::vector<ShapedGlyph> glyphs;
    long advance = 0;  // 1/64 pixel
  };

  Chain& ChainFor(const Font& font);
  FaceFile* Resolve(ChainFace& face);
  // The face a character of the line is drawn with; null when none has it.
  FaceFile* FaceFor(Chain& chain, const std::u32string& line, std::size_t at, FaceFile* previous);
  const Shaped& Shape(Chain& chain, int pixels, const std::u32string& line);
  Shaped ShapeAnew(Chain& chain, int pixels, const std::u32string& line);
  const GlyphImage& Rendered(const ShapedGlyph& glyph, int pixels);
  void PrintLine(std::uint32_t* bits, int width, int height, Chain& chain, int pixels,
                 const std::u32string& line, int x, int baseline, std::uint32_t fore);
  void Forget(FaceFile* face);
  void LetLookupsGo();

  TextSetup setup_;
  std::function<int()> deviceScale_;
  std::unique_ptr<FaceStore> store_;
  Shaper shaper_;
  bool releaseLookups_ = false;
  std::map<std::tuple<std::string, double>, Chain> chains_;
  std::map<std::tuple<FaceFile*, unsigned, int>, GlyphImage> glyphs_;
  std::map<std::tuple<const Chain*, int, std::u32string>, Shaped> shaped_;
};

}  // namespace platform::freetype
