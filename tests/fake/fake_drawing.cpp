// SPDX-License-Identifier: MIT
#include "fake/fake_drawing.h"

#include <cmath>
#include <cstdint>

#include "platform/files.h"

namespace fake {

namespace {

// Writes straight into the pixel buffer: the fake draws with nothing but
// the surface's own storage.
void PutPixel(platform::Surface& surface, int x, int y, platform::Color color) {
  // The buffer is one run of rows, so without this test x = 80 on a surface 80 wide would land on
  // x = 0 of the next row.
  if (x < 0 || y < 0 || x >= surface.Width() || y >= surface.Height()) return;
  surface.Bits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.Width()) +
                 static_cast<std::size_t>(x)] = 0xFF000000u | (color & 0x00FFFFFFu);
}

// The code points of UTF-8 text; a malformed byte counts as one code
// point of its own.
std::vector<std::uint32_t> Decode(const std::string& text) {
  std::vector<std::uint32_t> points;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = -1;
    if (lead < 0x80) {
      extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
    }
    // No lead byte, or a sequence cut off by the end of the text: the byte stands for itself and
    // decoding resumes at the next one.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      points.push_back(lead);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
    // E7 B5 82 gives 7, then 0x1F5, then 0x7D42.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3Fu);
    }
    if (!ok) {
      points.push_back(lead);
      ++i;
      continue;
    }
    points.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return points;
}

bool IsSpace(std::uint32_t cp) {
  return cp == 0x20 || cp == 0x3000 || cp == 0x09;
}

}  // namespace

int FakeTextRenderer::LineHeight(const platform::Font& font) {
  // The small subtraction keeps floating-point noise from lifting a whole result to the next
  // pixel; 10 points give 13.33 and so 14.
  return static_cast<int>(std::ceil(font.points * 96.0 / 72.0 - 1e-9));
}

int FakeTextRenderer::CodePoints(const std::string& text) {
  return static_cast<int>(Decode(text).size());
}

void FakeTextRenderer::Print(platform::Surface& surface, const std::string& text) {
  // Logged before the cursor moves, with the unrounded position.
  prints_.push_back({&surface, text, surface.CurrentX(), surface.CurrentY(), surface.ForeColor(),
                     surface.TextFont()});
  const int x = static_cast<int>(std::lround(surface.CurrentX()));
  const int y = static_cast<int>(std::lround(surface.CurrentY()));
  const std::vector<std::uint32_t> points = Decode(text);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (IsSpace(points[i])) continue;
    const int column = x + kAdvance * static_cast<int>(i);
    for (int row = 0; row < kStrokeHeight; ++row)
      PutPixel(surface, column, y + row, surface.ForeColor());
  }
  surface.SetCurrentX(0);
  surface.SetCurrentY(surface.CurrentY() + LineHeight(surface.TextFont()));
}

std::vector<FakeTextRenderer::PrintCall> FakeTextRenderer::PrintsOn(
    const platform::Surface& surface, std::size_t since) const {
  std::vector<PrintCall> found;
  for (std::size_t i = since; i < prints_.size(); ++i)
    if (prints_[i].surface == &surface) found.push_back(prints_[i]);
  return found;
}

std::vector<std::string> FakeTextRenderer::TextsOn(const platform::Surface& surface,
                                                   std::size_t since) const {
  std::vector<std::string> found;
  for (const PrintCall& call : PrintsOn(surface, since)) found.push_back(call.text);
  return found;
}

platform::Color FakeIcons::ColorFor(const std::string& path) {
  // FNV-1a: stable across runs and platforms.
  std::uint32_t hash = 2166136261u;
  for (char c : path) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // A remainder of 0..159 plus 40 gives the range 40..199.
  auto channel = [hash](int shift) { return 40 + static_cast<int>((hash >> shift) % 160u); };
  return platform::Rgb(channel(0), channel(10), channel(20));
}

void FakeIcons::SetIcon(const std::string& path, platform::Color color) {
  // A path sits in one of the two tables at most, so the latest registration wins.
  noIcon_.erase(path);
  icons_[path] = color;
}

void FakeIcons::SetNoIcon(const std::string& path) {
  icons_.erase(path);
  noIcon_.insert(path);
}

bool FakeIcons::DrawIcon(platform::Surface& surface, int x, int y, const std::string& path) {
  // Logged as not drawn before the outcome is known, so refused lookups count too.
  lookups_.push_back({path, &surface, x, y, false});
  platform::Color color = 0;
  if (auto registered = icons_.find(path); registered != icons_.end()) {
    color = registered->second;
  } else if (path.empty() || noIcon_.count(path) != 0 || !platform::FileExists(path)) {
    return false;
  } else {
    color = ColorFor(path);
  }
  for (int row = kBorder; row < kIconSize - kBorder; ++row)
    for (int column = kBorder; column < kIconSize - kBorder; ++column)
      PutPixel(surface, x + column, y + row, color);
  lookups_.back().drawn = true;
  return true;
}

std::size_t FakeIcons::LookupsOf(const std::string& path) const {
  std::size_t count = 0;
  for (const Lookup& lookup : lookups_)
    if (lookup.path == path) ++count;
  return count;
}

}  // namespace fake
