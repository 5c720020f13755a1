// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <hb.h>

namespace platform::freetype {

class FaceFile;

// A piece of a line that is shaped at once: one direction, one script,
// one face.
struct TextRun {
  std::size_t start = 0;  // in the line's code points
  std::size_t length = 0;
  bool rightToLeft = false;
  hb_script_t script = HB_SCRIPT_COMMON;
  FaceFile* face = nullptr;
  bool operator==(const TextRun&) const = default;
};

// The runs of a line in the order they are drawn, left to right: the
// Unicode bidirectional algorithm orders its levels (the first strong
// character sets the paragraph's direction), and within a level a run
// ends where the script or the face changes. faces: the face of each
// code point. Characters of no script of their own (spaces, digits,
// punctuation, marks) go with their neighbours'.
std::vector<TextRun> VisualRuns(const std::u32string& line, const std::vector<FaceFile*>& faces);

// Characters of Latin, kana, the unified ideographs and the full- and
// half-width forms that are neither right to left, nor marks, joiners,
// selectors or emoji: the questions below are answered for them without
// ICU.
bool IsPlainLeftToRight(char32_t code);

// Characters drawn with the face of the one before them when it has them:
// combining marks, joiners, variation selectors, emoji modifiers and tags.
bool JoinsPrevious(char32_t code);

// The marks and isolates that steer the bidirectional algorithm and show
// nothing themselves.
bool IsBidiControl(char32_t code);

// Characters shown as a colour picture where a colour face has them: those
// that are emoji by default, unless a text selector follows, and any
// followed by the emoji selector.
bool WantsColour(const std::u32string& line, std::size_t at);

}  // namespace platform::freetype
