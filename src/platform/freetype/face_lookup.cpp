// SPDX-License-Identifier: MIT
#include "platform/freetype/face_lookup.h"

#include <fontconfig/fontconfig.h>

namespace platform::freetype {

namespace {

const FcChar8* Text(const std::string& s) {
  return reinterpret_cast<const FcChar8*>(s.c_str());
}

// The best regular face for the pattern, which this takes over.
FcPattern* Match(FcConfig* config, FcPattern* pattern) {
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // FcFontMatch expects both substitutions to have run: the configuration's rules first, then
  // defaults for what is still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  return found;
}

std::optional<FaceLocation> LocationOf(FcPattern* found) {
  FcChar8* file = nullptr;
  // The strings fetched here belong to the found pattern, so they are copied before the caller
  // destroys it. A font without a file gives no location, while a missing index stays 0.
  if (found == nullptr || FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch)
    return std::nullopt;
  FaceLocation where;
  where.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(found, FC_INDEX, 0, &where.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
    where.family = reinterpret_cast<const char*>(family);
  return where;
}

bool HasFamily(FcPattern* found, const std::string& family) {
  FcChar8* name = nullptr;
  // A font can list several names, such as one per language, so each is tried until fontconfig
  // reports no more.
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, Text(family)) == 0) return true;
  }
  return false;
}

FcPattern* FamilyPattern(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, Text(family));
  return pattern;
}

}  // namespace

std::optional<FaceLocation> InstalledFamily(FcConfig* config, const std::string& family) {
  if (family.empty()) return std::nullopt;
  FcPattern* found = Match(config, FamilyPattern(family));
  std::optional<FaceLocation> where;
  if (found != nullptr && HasFamily(found, family)) where = LocationOf(found);
  if (found != nullptr) FcPatternDestroy(found);
  return where;
}

std::optional<FaceLocation> MatchFamily(FcConfig* config, const std::string& family) {
  FcPattern* found = Match(config, FamilyPattern(family));
  std::optional<FaceLocation> where = LocationOf(found);
  if (found != nullptr) FcPatternDestroy(found);
  return where;
}

std::optional<FaceLocation> FaceCovering(FcConfig* config, const std::vector<std::string>& families,
                                         char32_t code, bool colour) {
  FcPattern* pattern = FcPatternCreate();
  for (const std::string& family : families) FcPatternAddString(pattern, FC_FAMILY, Text(family));
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, code);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  // Fontconfig ranks a colour face above the coverage; one that lacks the
  // character sends the question again without it.
  if (colour) FcPatternAddBool(pattern, FC_COLOR, FcTrue);
  // Of the faces that cover a Han character, a Japanese one.
  FcLangSet* japanese = FcLangSetCreate();
  FcLangSetAdd(japanese, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, japanese);
  FcLangSetDestroy(japanese);
  FcPattern* found = Match(config, pattern);
  std::optional<FaceLocation> where;
  FcCharSet* has = nullptr;
  if (found != nullptr && FcPatternGetCharSet(found, FC_CHARSET, 0, &has) == FcResultMatch &&
      FcCharSetHasChar(has, code))
    where = LocationOf(found);
  if (found != nullptr) FcPatternDestroy(found);
  if (!where && colour) return FaceCovering(config, families, code, false);
  return where;
}

}  // namespace platform::freetype
