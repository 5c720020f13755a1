// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "pictures/app_icon.h"
#include "platform/surface.h"

namespace assets {

// What decorates a look: the banner's ornaments, the mascot's accessory and
// the emblem on the menu strip.
enum class Motif {
  Sparkles,  // a day sky with a rocket, sparkles and an antenna star
  Petals,    // cherry blossoms and falling petals
  Stars,     // a night sky with a crescent moon; the mascot is sleepy
};

// The colours and motif of one look. The built-in pictures and every skin
// we ship are drawn by the same code from one of these.
struct Theme {
  Motif motif = Motif::Sparkles;
  platform::Color ink;  // outlines, eyes and lettering
  // Sky behind the banner and the mascot, top to bottom, and the hills at
  // the banner's foot.
  platform::Color skyTop;
  platform::Color skyBottom;
  platform::Color hillsFar;
  platform::Color hillsNear;
  platform::Color ornament;       // sparkles, petals or stars
  platform::Color ornamentLight;  // their highlight
  // Behind the logo, top to bottom, and its first word.
  platform::Color logoTop;
  platform::Color logoBottom;
  platform::Color logoInk;
  // The rocket of the logo and the icon.
  platform::Color rocketBody;
  platform::Color rocketShade;
  platform::Color rocketTrim;
  platform::Color rocketWindow;
  platform::Color flameOuter;
  platform::Color flameInner;
  platform::Color wordmark;  // the second word of the logo's wordmark
  // The mascot.
  platform::Color mascotBody;
  platform::Color mascotShade;
  platform::Color mascotEar;  // inside of the ears
  platform::Color mascotCheek;
  // The menu's side strip, top to bottom, and its lettering.
  platform::Color stripTop;
  platform::Color stripBottom;
  platform::Color stripText;
  platform::Color stripShadow;
  // The three panels of the group picture.
  std::array<platform::Color, 3> groups;
};

Theme DefaultTheme();  // the look without a skin: a bright day sky
Theme SakuraTheme();   // pink blossoms
Theme YozoraTheme();   // a starry night

// The pictures, drawn for a theme. Every one covers its whole area, so an
// AND-copy onto white shows it exactly as drawn.
// The frames of the built-in logo strips; each frame's tables are checked
// against it.
constexpr int kLogoStripFrames = 4;

platform::Surface DrawLogoStrip(const Theme& theme);  // 64 x 128: four 64 x 32 frames
platform::Surface DrawBanner(const Theme& theme);     // 223 x 45, calm where the title goes
platform::Surface DrawMascot(const Theme& theme);     // 45 x 45
platform::Surface DrawNumber(const Theme& theme);     // 135 x 45: panels 1, 2, 3
platform::Surface DrawMenuStrip(const Theme& theme);  // 24 x 256, at most 16 colours
platform::Surface DrawAboutIcon(const Theme& theme);  // 32 x 32, at most 16 colours

// The built-in pictures: the default theme's, drawn once at build time and
// compiled into the program (drawing them takes tens of milliseconds, which
// would all land before the bar's first picture).
platform::Surface BuiltinLogoStrip();
platform::Surface BuiltinBanner();
platform::Surface BuiltinMascot();
platform::Surface BuiltinNumber();
platform::Surface BuiltinMenuStrip();
platform::Surface BuiltinAboutIcon();

// The program's icon at the sizes window lists and title bars ask for, as
// DrawAppIcon draws them (drawing the three takes tens of milliseconds).
inline constexpr int kBuiltinAppIconSides[] = {16, 32, 48};
// Empty for any other side.
RgbaImage BuiltinAppIcon(int side);

// Where the banner's title is printed, outline included; the banner keeps
// this area light and even.
constexpr int kTitleLeft = 24;
constexpr int kTitleTop = 14;
constexpr int kTitleRight = 200;
constexpr int kTitleBottom = 31;

}  // namespace assets
