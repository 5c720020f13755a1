// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/icons.h"
#include "platform/text.h"

namespace fake {

// Prints no glyphs but leaves a mark a pixel test can find, and logs every
// call so a test can ask what text went where.
//
// The mark: code point i of the text (UTF-8) gets a vertical stroke 1
// pixel wide and kStrokeHeight pixels high in the foreground colour, its
// top at (x + kAdvance * i, y), where (x, y) is the text cursor rounded to
// the nearest pixel. White space (U+0020, U+3000, tab) advances without a
// stroke. Strokes are clipped to the surface. Afterwards the cursor moves
// to the start of the next line: CurrentX 0, CurrentY + LineHeight(font).
class FakeTextRenderer : public platform::TextRenderer {
 public:
  static constexpr int kAdvance = 6;
  static constexpr int kStrokeHeight = 6;

  struct PrintCall {
    const platform::Surface* surface = nullptr;
    std::string text;
    double x = 0;
    double y = 0;
    platform::Color color = platform::kBlack;
    platform::Font font;
  };

  // A line of the font in pixels: its size at 96 dots per inch, rounded
  // up (12 for 9 points).
  static int LineHeight(const platform::Font& font);
  // The number of code points, which is also the number of advances.
  static int CodePoints(const std::string& text);

  void Print(platform::Surface& surface, const std::string& text) override;

  const std::vector<PrintCall>& prints() const { return prints_; }
  // A mark in the log: pass it to the queries below to see only what was
  // printed after it.
  std::size_t mark() const { return prints_.size(); }
  std::vector<PrintCall> PrintsOn(const platform::Surface& surface, std::size_t since = 0) const;
  std::vector<std::string> TextsOn(const platform::Surface& surface, std::size_t since = 0) const;

 private:
  std::vector<PrintCall> prints_;
};

// Icons without an icon theme. A path has an icon when the test registered
// one for it, or when it names something that exists (platform::FileExists)
// and was not registered as having none; the empty path never has one.
//
// The icon: a 32 x 32 picture whose inner 28 x 28 square (x + 2 .. x + 29,
// y + 2 .. y + 29) is one opaque colour and whose 2-pixel border is wholly
// transparent, so what lies beneath still shows around it. The colour is
// the registered one or ColorFor(path). Drawing is clipped to the surface.
class FakeIcons : public platform::Icons {
 public:
  static constexpr int kIconSize = 32;
  static constexpr int kBorder = 2;

  struct Lookup {
    std::string path;
    const platform::Surface* surface = nullptr;
    int x = 0;
    int y = 0;
    bool drawn = false;
  };

  // A colour made from a hash of the path; each channel lies in 40..199,
  // so it is never white, black or a pure primary.
  static platform::Color ColorFor(const std::string& path);

  // The path has an icon of this colour, whether it exists or not.
  void SetIcon(const std::string& path, platform::Color color);
  void SetIcon(const std::string& path) { SetIcon(path, ColorFor(path)); }
  // The path has no icon, whether it exists or not.
  void SetNoIcon(const std::string& path);

  bool DrawIcon(platform::Surface& surface, int x, int y, const std::string& path) override;

  const std::vector<Lookup>& lookups() const { return lookups_; }
  std::size_t LookupsOf(const std::string& path) const;

 private:
  std::map<std::string, platform::Color> icons_;
  std::set<std::string> noIcon_;
  std::vector<Lookup> lookups_;
};

}  // namespace fake
