// SPDX-License-Identifier: MIT
#include "platform/qt/qt_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

namespace platform::qt {

namespace {

// Known faces, nearest to the Japanese desktop's proportional gothic first.
constexpr std::array<std::string_view, 16> kPreferred = {
    "MS PGothic",         "IPAPGothic",      "IPAexGothic",         "Noto Sans CJK JP",
    "Source Han Sans JP", "Noto Sans JP",    "VL PGothic",          "TakaoPGothic",
    "IPAGothic",          "VL Gothic",       "TakaoGothic",         "Droid Sans Japanese",
    "Noto Sans CJK SC",   "Source Han Sans", "Droid Sans Fallback", "MS Gothic",
};

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool IsMincho(std::string_view family) {
  return Contains(family, "Mincho") || Contains(family, "Serif") || Contains(family, "明朝");
}

// One family, merged from all the fonts listed under its name.
struct Candidate {
  std::string family;
  bool fixedPitch = false;
};

// Lower sorts first.
auto Rank(const Candidate& c) {
  // A face outside the table gets the index 16, behind "MS Gothic" at 15. The later tuple fields
  // therefore order just the unknown faces: a fixed gothic still precedes a proportional mincho,
  // and the name makes the order repeatable.
  const auto known = std::find(kPreferred.begin(), kPreferred.end(), c.family);
  return std::make_tuple(known - kPreferred.begin(), IsMincho(c.family), c.fixedPitch, c.family);
}

}  // namespace

std::vector<std::string> FindJapaneseFaces(FcConfig* config) {
  FcPattern* pattern = FcPatternCreate();
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  // The pattern keeps its own copy of the language set, so this one can go at once.
  FcLangSetDestroy(languages);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
  FcFontSet* fonts = FcFontList(config, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);

  std::vector<Candidate> found;
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    // The first name is the one the font gives in English, as Qt lists it.
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    // Stays in force when the font states no spacing. Dual-width fonts (90) fall below FC_MONO
    // (100) and count as proportional.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
    Candidate candidate{reinterpret_cast<const char*>(family), spacing >= FC_MONO};
    const auto same = std::find_if(found.begin(), found.end(), [&](const Candidate& c) {
      return c.family == candidate.family;
    });
    // A family counts as fixed pitch only if every font of it does; one proportional font clears
    // the flag for good.
    if (same == found.end())
      found.push_back(candidate);
    else
      same->fixedPitch = same->fixedPitch && candidate.fixedPitch;
  }
  // The family strings belonged to this set; the candidates hold copies, so it can be freed before
  // sorting.
  if (fonts != nullptr) FcFontSetDestroy(fonts);

  std::sort(found.begin(), found.end(),
            [](const Candidate& a, const Candidate& b) { return Rank(a) < Rank(b); });
  std::vector<std::string> families;
  for (Candidate& c : found) families.push_back(std::move(c.family));
  return families;
}

std::string MissingJapaneseFontWarning(const std::vector<std::string>& faces) {
  // Any face at all suppresses the warning, even a mincho one.
  if (!faces.empty()) return "";
  return "mendle-launch: no installed font has Japanese glyphs, so the labels show as empty "
         "boxes; install one (Debian: fonts-ipafont-gothic or fonts-noto-cjk)\n";
}

}  // namespace platform::qt
