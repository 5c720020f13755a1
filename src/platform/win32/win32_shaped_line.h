// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_colour_glyphs.h"

#include <usp10.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace platform::win32 {

// The faces a line's characters come from when the surface's face lacks
// them: Windows' own faces for each script, then those a Linux desktop
// lends Wine. Each item is shaped with the surface's face first, then with
// the first installed face of the list that has all of its characters; the
// face found is remembered for the script and the block of its first
// character, and an item that no face has for its own text. HFONTs and
// Uniscribe's caches of each face live here.
class FallbackFaces {
 public:
  FallbackFaces() = default;
  ~FallbackFaces();
  FallbackFaces(const FallbackFaces&) = delete;
  FallbackFaces& operator=(const FallbackFaces&) = delete;

  struct Face {
    HFONT font = nullptr;
    SCRIPT_CACHE* cache = nullptr;
  };
  // The surface's own font, as Uniscribe's caches know it.
  Face Primary(HFONT font);
  // The installed faces of the list, at the primary's size.
  std::vector<Face> Candidates(HFONT primary);
  // Before the surface's font is deleted: its handle may come back for
  // another font.
  void Forget(HFONT primary);
  // The face's colour pictures when it has them (read once), else null.
  ColourGlyphs* Colour(HDC dc, HFONT font);
  // The face found before for an item of the script and block.
  std::map<std::tuple<int, int, HFONT>, HFONT>& Answers() { return answers_; }
  // Whether no face was found for the item's text; noted once asked.
  bool Unshaped(const std::wstring& item, HFONT primary) const;
  void NoteUnshaped(const std::wstring& item, HFONT primary);

 private:
  struct Entry {
    HFONT font = nullptr;
    bool owned = false;
    SCRIPT_CACHE cache = nullptr;
    bool colourRead = false;
    std::unique_ptr<ColourGlyphs> colour;
  };
  Entry& EntryFor(HFONT font, bool owned);

  std::map<HFONT, Entry> entries_;
  std::map<HFONT, std::vector<HFONT>> candidates_;
  std::map<std::tuple<int, int, HFONT>, HFONT> answers_;
  std::set<std::pair<std::wstring, HFONT>> unshaped_;
};

// The line with each base character and the combining marks after it
// composed where Unicode has one character for them (e + U+0301 is é).
// In a face without mark positioning (the IPA faces, whose U+0301 is a
// glyph with a width of its own) the accent otherwise prints beside the e. Only such sequences
// change: a character without marks keeps its code point (composing the whole line would turn CJK
// compatibility ideographs into the unified ones, another glyph).
std::wstring ComposedMarks(const std::wstring& line);

// A line shaped by Uniscribe, with its marks composed first, run by run: complex scripts shaped,
// right-to-left runs in their visual order (the paragraph reads right to
// left when its first strongly directed character does), and each run in
// a face that has its characters (else the surface's face, whose
// missing-glyph boxes then show). An emoji sequence is a run of its own,
// in a colour face when one has it.
class ShapedLine {
 public:
  ShapedLine(HDC dc, HFONT font, const std::wstring& line, FallbackFaces& faces);

  bool Valid() const { return valid_; }
  int Width() const { return width_; }
  // Draws with the top of the primary face's line at y, in the DC's text
  // colour, restoring the DC's font and alignment. The faces the line was
  // shaped with must still be there.
  void Draw(HDC dc, int x, int y) const;

 private:
  struct Run {
    FallbackFaces::Face face;
    ColourGlyphs* colour = nullptr;  // the face's pictures, for a run drawn in them
    SCRIPT_ANALYSIS analysis{};
    std::vector<WORD> glyphs;
    std::vector<int> advances;
    std::vector<GOFFSET> offsets;
    int width = 0;
  };
  bool ShapeItem(HDC dc, const std::wstring& line, int start, int end, SCRIPT_ANALYSIS analysis,
                 FallbackFaces::Face face, FallbackFaces& faces, Run& run, bool allowMissing) const;
  bool ShapeInColour(HDC dc, const std::wstring& text, SCRIPT_ANALYSIS analysis,
                     FallbackFaces::Face face, ColourGlyphs& colour, Run& run,
                     bool allowMissing) const;
  void DrawColour(HDC dc, const Run& run, int x, int baseline) const;
  static bool HasDefaultGlyph(HDC dc, FallbackFaces::Face face, const std::vector<WORD>& glyphs);
  bool ShapeInColourFace(HDC dc, HFONT font, const std::wstring& line, int start, int end,
                         SCRIPT_ANALYSIS analysis, FallbackFaces& faces, Run& run) const;
  bool ShapeInFallback(HDC dc, HFONT font, const std::wstring& line, int start, int end,
                       SCRIPT_ANALYSIS analysis, FallbackFaces& faces, Run& run) const;

  std::vector<Run> visual_;
  int width_ = 0;
  int ascent_ = 0;
  int em_ = 0;  // the primary face's size, which colour pictures are scaled to
  bool valid_ = false;
};

}  // namespace platform::win32
