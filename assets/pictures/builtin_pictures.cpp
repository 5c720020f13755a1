// SPDX-License-Identifier: MIT
#include "pictures/builtin_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pictures/paint.h"
#include "pictures/pixel_font.h"

namespace assets {

using platform::Color;
using platform::Rgb;
using platform::Surface;

namespace {

constexpr Color kWhite = platform::kWhite;

// One step of a stacked drawing; a later layer in the vector covers an earlier one. The opacity
// counts in PaintLayers alone, since PaintLayersHard passes on just the shape and colour.
struct Layer {
  Sdf shape;
  Color color;
  double opacity = 1.0;
};

Surface Blank(int w, int h, Color c) {
  Surface s(w, h, c);
  FillRect(s, 0, 0, w, h, c);
  return s;
}

// Negative to the right of x, which is the inside: with x = 1.6 a point at 4 gives -2.4. Intersect
// with this keeps a shape's right-hand part.
Sdf HalfPlaneRight(double x) {
  return [x](Vec p) { return x - p.x; };
}

// The y axis points down, so "above" means smaller y: with y = 7.5 a point at 0 gives -7.5 and is
// inside.
Sdf HalfPlaneAbove(double y) {
  return [y](Vec p) { return p.y - y; };
}

// Ground whose top edge follows height(x); fine for gentle slopes.
Sdf Ground(std::function<double(double)> height) {
  // This is the vertical distance, not the shortest one, so it reads too large on a slope. The
  // curves in DrawHills climb by at most about 0.28, where the excess stays below 4 percent; steep
  // ground would get a visibly different edge.
  return [h = std::move(height)](Vec p) { return h(p.x) - p.y; };
}

// A four-pointed twinkle around the origin, radius 1.
Sdf Twinkle() {
  Sdf vertical = Polygon({{0, -1}, {0.28, 0}, {0, 1}, {-0.28, 0}});
  Sdf horizontal = Polygon({{-1, 0}, {0, -0.28}, {1, 0}, {0, 0.28}});
  return Union(vertical, horizontal);
}

// A five-pointed star around the origin, outer radius 1.
Sdf FiveStar() {
  std::vector<Vec> pts;
  for (int i = 0; i < 10; ++i) {
    // Even corners are tips and odd ones notches, 36 degrees apart. Corner 0 lands at (0, -1), so
    // an unrotated star stands on two tips with one pointing up.
    const double r = i % 2 == 0 ? 1.0 : 0.45;
    const double a = i * std::numbers::pi / 5.0;
    pts.push_back({r * std::sin(a), -r * std::cos(a)});
  }
  return Polygon(std::move(pts));
}

// A cherry blossom around the origin, radius 1: five notched petals.
Sdf Blossom() {
  // The petal spans y -1.02 to 0.02, just past the origin, so the five copies overlap in the
  // middle and leave no hole. The notch circle reaches down to -0.92, which cuts about 0.1 into
  // the tip.
  Sdf petal = Subtract(Ellipse({0, -0.5}, 0.36, 0.52), Circle({0, -1.08}, 0.16));
  Sdf flower = petal;
  // Starts at 1 because the unrotated petal is already in the flower; the others follow at 72,
  // 144, 216 and 288 degrees.
  for (int i = 1; i < 5; ++i) flower = Union(flower, Rotate(petal, {0, 0}, 72.0 * i));
  return flower;
}

// One falling petal, about 1 long.
Sdf Petal() {
  return Subtract(Ellipse({0, 0}, 0.32, 0.5), Circle({0, -0.62}, 0.14));
}

// A crescent opening to the lower left, radius 1.
Sdf Crescent() {
  // The bite's centre lies 0.54 from the origin, so towards the upper right it ends 0.28 from the
  // origin and leaves a crescent 0.72 thick at its widest.
  return Subtract(Circle({0, 0}, 1.0), Circle({-0.45, 0.3}, 0.82));
}

void PaintLayers(Surface& s, const std::vector<Layer>& layers) {
  for (const Layer& l : layers) Fill(s, l.shape, l.color, l.opacity);
}

void PaintLayersHard(Surface& s, const std::vector<Layer>& layers) {
  for (const Layer& l : layers) FillHard(s, l.shape, l.color);
}

// The rocket, nose up around its own origin (body y -12..7.5, fins to 9.5,
// flame below), placed by Place(). With an outline layer first when asked.
std::vector<Layer> RocketLayers(const Theme& t, Vec at, double scale, double degrees, double flame,
                                bool outline) {
  // Each layer goes through the same placement, which keeps the parts aligned. Whatever is built
  // or grown before this call is in rocket units and scales along with the rocket.
  auto place = [&](Sdf local) { return Place(std::move(local), at, scale, degrees); };
  Sdf body = Intersect(Ellipse({0, 0}, 4.6, 12.0), HalfPlaneAbove(7.5));
  Sdf leftFin = Polygon({{-3.6, 0.5}, {-8.2, 6.5}, {-8.2, 9.6}, {-3.6, 6.8}});
  Sdf rightFin = Polygon({{3.6, 0.5}, {8.2, 6.5}, {8.2, 9.6}, {3.6, 6.8}});
  Sdf nozzle = RoundBox({-2.7, 6.8}, {2.7, 9.4}, 0.6);
  // The union serves the ink outline alone. The flame is left out of it and gets a faint glow of
  // its own colour instead of an ink edge.
  Sdf hull = Union(Union(body, nozzle), Union(leftFin, rightFin));
  // The tip lies at 9.8 + flame: a flame of 7.5 ends at 17.3, and the inner drop, at 0.55 of that
  // length, at about 13.9. The circle rounds the top, most of which the nozzle later covers.
  Sdf flameOuter =
      Union(Circle({0, 9.8}, 2.7), Polygon({{-2.7, 9.8}, {2.7, 9.8}, {0, 9.8 + flame}}));
  Sdf flameInner =
      Union(Circle({0, 9.8}, 1.4), Polygon({{-1.4, 9.8}, {1.4, 9.8}, {0, 9.8 + flame * 0.55}}));

  std::vector<Layer> layers;
  if (flame > 0) {
    if (outline) layers.push_back({place(Grow(flameOuter, 0.6)), t.flameOuter, 0.35});
    layers.push_back({place(flameOuter), t.flameOuter});
    layers.push_back({place(flameInner), t.flameInner});
  }
  // Grown before placing, so the outline is 1.0 rocket unit wide: about 0.62 pixels at the
  // banner's scale and 0.92 at the logo's. It has to come before the parts, which cover all of it
  // but the rim.
  if (outline) layers.push_back({place(Grow(hull, 1.0)), t.ink});
  layers.push_back({place(Union(leftFin, rightFin)), t.rocketTrim});
  layers.push_back({place(nozzle), Rgb(128, 132, 148)});
  layers.push_back({place(body), t.rocketBody});
  layers.push_back({place(Intersect(body, HalfPlaneRight(1.6))), t.rocketShade});
  // Painted after the shade so that the cap hides the shade's upper end; both are cut from the
  // body and so follow its curve.
  layers.push_back({place(Intersect(body, HalfPlaneAbove(-6.8))), t.rocketTrim});
  layers.push_back({place(Capsule({0, 3.5}, {0, 9.2}, 0.95)), t.rocketTrim});
  // The ink disc is larger than the glass by 0.9, and that ring is the window's frame.
  layers.push_back({place(Circle({0, -2.2}, 3.0)), t.ink});
  layers.push_back({place(Circle({0, -2.2}, 2.1)), t.rocketWindow});
  layers.push_back({place(Circle({-0.75, -2.95}, 0.75)), kWhite});
  return layers;
}

// Small sparkles scattered over an area, given as (x, y, radius).
struct Spot {
  // In DrawLogoFrame some spots carry a radius of 0, because a pulse table there supplies the
  // radius for each frame. For petals r is the scale, roughly the length in pixels.
  double x, y, r;
};

void DrawTwinkles(Surface& s, const std::vector<Spot>& spots, Color c, Color light) {
  for (const Spot& p : spots) {
    Fill(s, Place(Twinkle(), {p.x, p.y}, p.r, 0), c);
    // Below radius 3 the core would be a blur of little more than half a pixel. The logo's pulses
    // peak at 2.8, so its twinkles stay in one colour.
    if (p.r >= 3) Fill(s, Circle({p.x, p.y}, p.r * 0.22), light);
  }
}

void DrawStars(Surface& s, const std::vector<Spot>& spots, Color c, Color light) {
  for (const Spot& p : spots) {
    if (p.r < 1.5) {
      // Small stars become plain dots with a minimum radius so that they don't fade out: 1.0 would
      // give 0.6 and is raised to 0.7, while 1.4 gives 0.84.
      Fill(s, Circle({p.x, p.y}, std::max(p.r * 0.6, 0.7)), light);
    } else {
      Fill(s, Place(Twinkle(), {p.x, p.y}, p.r, 0), c);
      Fill(s, Circle({p.x, p.y}, 0.6), light);
    }
  }
}

void DrawPetals(Surface& s, const std::vector<Spot>& spots, Color c, Color ink) {
  for (size_t i = 0; i < spots.size(); ++i) {
    const Spot& p = spots[i];
    // The angle comes from the index, 35 degrees for the first petal and 105 for the second, so
    // inserting or reordering spots turns the petals after them.
    Sdf petal = Place(Petal(), {p.x, p.y}, p.r, 35.0 + 70.0 * static_cast<double>(i));
    // Grown after Place(), so the rim is half a pixel wide whatever the petal's size.
    Fill(s, Grow(petal, 0.5), Mix(c, ink, 0.35), 0.6);
    Fill(s, petal, c);
  }
}

void DrawBlossom(Surface& s, const Theme& t, Vec at, double r, double degrees) {
  Sdf flower = Place(Blossom(), at, r, degrees);
  // Four fills from the outside in: rim, pale petals, a deeper flower at 0.55 of the size and the
  // centre. Both flowers share one angle so that their petals line up.
  Fill(s, Grow(flower, 0.7), Mix(t.ornament, t.ink, 0.45));
  Fill(s, flower, t.ornamentLight);
  Fill(s, Place(Blossom(), at, r * 0.55, degrees), t.ornament, 0.7);
  Fill(s, Circle(at, r * 0.2), Mix(t.ornament, t.ink, 0.3));
}

void DrawCloud(Surface& s, Vec at, double size, double opacity) {
  // The puffs are joined into one shape before filling. Filled one by one at partial opacity, they
  // would show whiter patches where they overlap.
  Sdf cloud = Union(Union(Circle({at.x - size * 0.9, at.y + size * 0.15}, size * 0.55),
                          Circle({at.x, at.y - size * 0.15}, size * 0.75)),
                    Union(Circle({at.x + size * 0.9, at.y + size * 0.2}, size * 0.5),
                          RoundBox({at.x - size * 1.4, at.y},
                                   {at.x + size * 1.35, at.y + size * 0.7}, size * 0.35)));
  Fill(s, cloud, kWhite, opacity);
}

void DrawBorder(Surface& s, Color c) {
  FillRect(s, 0, 0, s.Width(), 1, c);
  FillRect(s, 0, s.Height() - 1, s.Width(), 1, c);
  FillRect(s, 0, 0, 1, s.Height(), c);
  FillRect(s, s.Width() - 1, 0, 1, s.Height(), c);
}

Color BorderOf(const Theme& t) {
  return Mix(t.skyBottom, t.ink, 0.45);
}

// The two rows of rolling hills along a picture's foot.
void DrawHills(Surface& s, const Theme& t, double base, double phase) {
  // The far row goes first because the two curves can cross: it may dip to base + 3.5, while the
  // near row may rise to base + 1.0. The phase gives each picture its own skyline.
  Fill(s, Ground([=](double x) {
         return base + 2.2 * std::sin(x * 0.045 + phase) + 1.3 * std::sin(x * 0.13 + 2 * phase);
       }),
       t.hillsFar);
  Fill(s, Ground([=](double x) {
         return base + 3.6 + 1.8 * std::sin(x * 0.07 + 3 + phase) + 0.8 * std::sin(x * 0.19);
       }),
       t.hillsNear);
}

// 4 x 4 ordered dither thresholds, in sixteenths.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Picks one of `steps` colours between a and b so that, dithered, the area
// reads as the smooth blend at t.
Color DitheredBlend(Color a, Color b, double t, int steps, int x, int y) {
  // Needs at least two steps, since steps - 1 is also the divisor below. For t = 0.5 and 8 steps,
  // v is 3.5: index 3 with a remainder of 0.5.
  const double v = std::clamp(t, 0.0, 1.0) * (steps - 1);
  int index = static_cast<int>(std::floor(v));
  const double frac = v - index;
  // A remainder of 0.5 gives 8, which beats the thresholds 0 to 7, so half of the 16 cells move up
  // one colour. The added 0.5 keeps an exact step flat, and the masks repeat the tile every four
  // pixels.
  if (frac * 16.0 > kBayer[y & 3][x & 3] + 0.5) ++index;
  if (index > steps - 1) index = steps - 1;
  return Mix(a, b, index / static_cast<double>(steps - 1));
}

void DrawLogoFrame(Surface& s, const Theme& t, int frame) {
  const int top = 32 * frame;
  Surface f = Blank(64, 32, t.logoTop);
  Fill(f, RoundBox({-1, -1}, {65, 33}, 0), VerticalGradient(t.logoTop, t.logoBottom, 0, 32));

  // Everything that moves comes back to where it started after frame 3, so
  // the four frames loop without a jump.
  const double angle = 40.0;
  const double rad = angle * std::numbers::pi / 180.0;
  const Vec back{-std::sin(rad), std::cos(rad)};
  constexpr double bob[] = {0.0, -1.0, -1.5, -0.5};
  static_assert(std::size(bob) == kLogoStripFrames);
  const Vec at{13.0, 14.5 + bob[frame]};
  const double phase = frame * std::numbers::pi / 2.0;

  switch (t.motif) {
    case Motif::Sparkles: {
      const Spot places[] = {{3.5, 5.5, 0}, {23.5, 27.0, 0}, {7.0, 11.0, 0}};
      constexpr double pulse[][3] = {
          {2.8, 1.2, 0}, {1.6, 2.6, 1.2}, {0.8, 1.8, 2.4}, {2.0, 0, 1.6}};
      static_assert(std::size(pulse) == kLogoStripFrames);
      for (int i = 0; i < 3; ++i) {
        if (pulse[frame][i] <= 0) continue;
        DrawTwinkles(f, {{places[i].x, places[i].y, pulse[frame][i]}}, t.ornament, t.ornamentLight);
      }
      break;
    }
    case Motif::Petals: {
      // Petals fall a quarter of the frame's height a frame, swaying.
      const Spot petals[] = {{4, 3, 3.0}, {22, 12, 2.6}, {9, 21, 2.4}, {25, 27, 2.8}};
      for (size_t i = 0; i < std::size(petals); ++i) {
        const Spot& p = petals[i];
        const double x = p.x + 1.8 * std::sin(phase + static_cast<double>(i));
        double y = p.y + 8.0 * frame;
        if (y > 33) y -= 32;
        Sdf petal =
            Place(Petal(), {x, y}, p.r, 30.0 + 90.0 * frame + 50.0 * static_cast<double>(i));
        Fill(f, Grow(petal, 0.5), Mix(t.ornament, t.ink, 0.35), 0.5);
        Fill(f, petal, t.ornament);
      }
      break;
    }
    case Motif::Stars: {
      const Spot places[] = {{3, 4, 0}, {24, 28, 0}, {10, 3, 0}, {18, 29, 0}, {3, 11, 0}};
      constexpr double pulse[][5] = {{3.2, 1.6, 1.0, 1.4, 1.0},
                                     {1.6, 3.0, 1.4, 1.0, 1.4},
                                     {1.0, 1.6, 3.0, 1.4, 1.0},
                                     {1.4, 1.0, 1.6, 2.8, 1.4}};
      static_assert(std::size(pulse) == kLogoStripFrames);
      for (int i = 0; i < 5; ++i) {
        DrawStars(f, {{places[i].x, places[i].y, pulse[frame][i]}}, t.ornament, t.ornamentLight);
      }
      break;
    }
  }

  // Puffs left behind drift back along the path.
  for (int i = 0; i < 3; ++i) {
    const double d = 17.0 + 5.0 * i + 1.25 * frame;
    const double r = 1.1 + 0.5 * i + 0.12 * frame;
    Fill(f, Circle({at.x + back.x * d - 1.5 * i, at.y + back.y * d}, r),
         Mix(t.logoBottom, Rgb(150, 156, 176), 0.4), 0.9 - 0.2 * i);
  }

  const double flames[] = {7.5, 10.5, 8.5, 11.5};
  PaintLayers(f, RocketLayers(t, at, 0.92, angle, flames[frame], true));

  DrawText(f, 28, 5, "Mendle", 1, t.logoInk);
  DrawText(f, 28, 16, "Launch", 1, t.wordmark);
  // A little underline that grows as the rocket climbs.
  const int underline[] = {10, 18, 26, 34};
  FillRect(f, 28, 26, underline[frame], 1, Mix(t.wordmark, t.logoBottom, 0.45));

  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) s.SetPixel(x, top + y, f.Pixel(x, y));
  }
}

}  // namespace

// The other themes start from this one and override it, so a colour changed here also reaches them
// wherever they don't set it. The application icon takes its colours from here too.
Theme DefaultTheme() {
  Theme t;
  t.motif = Motif::Sparkles;
  t.ink = Rgb(38, 42, 66);
  t.skyTop = Rgb(200, 228, 255);
  t.skyBottom = Rgb(238, 247, 255);
  t.hillsFar = Rgb(176, 222, 186);
  t.hillsNear = Rgb(128, 196, 146);
  t.ornament = Rgb(255, 196, 54);
  t.ornamentLight = Rgb(255, 246, 196);
  t.rocketBody = Rgb(248, 248, 252);
  t.rocketShade = Rgb(206, 212, 230);
  t.rocketTrim = Rgb(232, 72, 84);
  t.rocketWindow = Rgb(92, 176, 238);
  t.flameOuter = Rgb(255, 140, 40);
  t.flameInner = Rgb(255, 232, 110);
  t.wordmark = Rgb(232, 72, 84);
  t.logoTop = kWhite;
  t.logoBottom = kWhite;
  t.logoInk = t.ink;
  t.mascotBody = Rgb(255, 226, 150);
  t.mascotShade = Rgb(246, 190, 104);
  t.mascotEar = Rgb(255, 170, 150);
  t.mascotCheek = Rgb(255, 140, 140);
  t.stripTop = Rgb(120, 190, 255);
  t.stripBottom = Rgb(24, 52, 140);
  t.stripText = kWhite;
  t.stripShadow = Rgb(14, 24, 70);
  t.groups = {Rgb(255, 150, 140), Rgb(130, 210, 160), Rgb(130, 180, 250)};
  return t;
}

Theme SakuraTheme() {
  // The rocket's body and shade and both flame colours are left as they are in the default.
  Theme t = DefaultTheme();
  t.motif = Motif::Petals;
  t.ink = Rgb(86, 44, 62);
  t.skyTop = Rgb(255, 222, 234);
  t.skyBottom = Rgb(255, 246, 249);
  t.hillsFar = Rgb(250, 206, 222);
  t.hillsNear = Rgb(236, 170, 196);
  t.ornament = Rgb(250, 150, 186);
  t.ornamentLight = Rgb(255, 232, 240);
  t.rocketTrim = Rgb(236, 96, 146);
  t.rocketWindow = Rgb(150, 200, 240);
  t.wordmark = Rgb(222, 78, 132);
  t.logoTop = kWhite;
  t.logoBottom = Rgb(255, 236, 243);
  // Needed although it repeats the default's line: logoInk there was copied from the default's
  // ink, and changing ink afterwards doesn't update it.
  t.logoInk = t.ink;
  t.mascotBody = Rgb(255, 252, 252);
  t.mascotShade = Rgb(240, 214, 224);
  t.mascotEar = Rgb(255, 176, 200);
  t.mascotCheek = Rgb(255, 150, 182);
  t.stripTop = Rgb(255, 196, 220);
  t.stripBottom = Rgb(176, 48, 104);
  t.stripText = kWhite;
  t.stripShadow = Rgb(96, 20, 56);
  t.groups = {Rgb(255, 170, 196), Rgb(246, 200, 150), Rgb(200, 176, 240)};
  return t;
}

Theme YozoraTheme() {
  // Just the two flame colours are inherited here.
  Theme t = DefaultTheme();
  t.motif = Motif::Stars;
  t.ink = Rgb(24, 22, 52);
  t.skyTop = Rgb(70, 80, 156);
  t.skyBottom = Rgb(176, 160, 220);
  t.hillsFar = Rgb(66, 62, 122);
  t.hillsNear = Rgb(40, 38, 86);
  t.ornament = Rgb(255, 226, 120);
  t.ornamentLight = Rgb(255, 250, 220);
  t.rocketBody = Rgb(240, 240, 252);
  t.rocketShade = Rgb(192, 196, 228);
  t.rocketTrim = Rgb(118, 104, 220);
  t.rocketWindow = Rgb(255, 222, 120);
  t.wordmark = Rgb(255, 214, 110);
  t.logoTop = Rgb(36, 38, 94);
  t.logoBottom = Rgb(84, 78, 158);
  // Light instead of ink, since this theme's logo has a dark background.
  t.logoInk = Rgb(246, 244, 255);
  t.mascotBody = Rgb(168, 176, 240);
  t.mascotShade = Rgb(124, 130, 210);
  t.mascotEar = Rgb(232, 170, 214);
  t.mascotCheek = Rgb(240, 150, 200);
  t.stripTop = Rgb(88, 84, 184);
  t.stripBottom = Rgb(14, 14, 48);
  t.stripText = Rgb(255, 240, 190);
  t.stripShadow = Rgb(6, 6, 24);
  t.groups = {Rgb(120, 128, 220), Rgb(150, 110, 210), Rgb(90, 150, 210)};
  return t;
}

Surface DrawLogoStrip(const Theme& theme) {
  Surface s = Blank(64, 32 * kLogoStripFrames, kWhite);
  for (int frame = 0; frame < kLogoStripFrames; ++frame) DrawLogoFrame(s, theme, frame);
  return s;
}

Surface DrawBanner(const Theme& t) {
  Surface s = Blank(223, 45, t.skyBottom);
  // The gradient ends at row 34, a little above the hills' base line, so the whole blend shows
  // over them.
  Fill(s, RoundBox({-1, -1}, {224, 46}, 0), VerticalGradient(t.skyTop, t.skyBottom, 0, 34));
  switch (t.motif) {
    case Motif::Sparkles:
      DrawCloud(s, {38, 6}, 6.0, 0.85);
      DrawCloud(s, {150, 5}, 4.5, 0.7);
      DrawHills(s, t, 36.5, 0.0);
      DrawTwinkles(
          s, {{9, 12, 4}, {16, 26, 2.5}, {6, 33, 1.8}, {96, 6, 2.2}, {189, 7, 2.6}, {204, 34, 2.2}},
          t.ornament, t.ornamentLight);
      // The puffs climb from (199.5, 37) to (207.3, 26.8) and widen from 0.7 to 1.6 towards the
      // rocket, which is painted after them and covers any overlap.
      for (int i = 0; i < 4; ++i) {
        Fill(s, Circle({199.5 + 2.6 * i, 37.0 - 3.4 * i}, 0.7 + 0.3 * i), Rgb(214, 220, 232), 0.9);
      }
      PaintLayers(s, RocketLayers(t, {213, 20}, 0.62, 35.0, 7.0, true));
      break;
    case Motif::Petals:
      DrawHills(s, t, 37.0, 1.3);
      // A branch reaching in from the top-right corner.
      Fill(s, Capsule({224, 3}, {205, 9}, 1.4), Rgb(132, 88, 80));
      Fill(s, Capsule({212, 7}, {203, 2}, 0.9), Rgb(132, 88, 80));
      Fill(s, Capsule({206, 9}, {196, 12}, 0.8), Rgb(132, 88, 80));
      DrawBlossom(s, t, {213, 14}, 6.0, 10);
      DrawBlossom(s, t, {201, 5}, 4.5, 40);
      DrawBlossom(s, t, {219, 29}, 4.0, 20);
      DrawBlossom(s, t, {8, 10}, 5.0, 25);
      DrawPetals(s,
                 {{17, 6, 2.6},
                  {12, 25, 2.2},
                  {5, 33, 2.0},
                  {62, 7, 2.0},
                  {120, 4, 1.8},
                  {170, 9, 2.2},
                  {207, 38, 2.2},
                  {150, 38, 1.9}},
                 t.ornament, t.ink);
      break;
    case Motif::Stars: {
      DrawStars(s,
                {{10, 9, 3.4},
                 {19, 24, 2.2},
                 {6, 29, 1.2},
                 {40, 6, 1.2},
                 {70, 4, 2.0},
                 {102, 9, 1.2},
                 {131, 5, 1.4},
                 {160, 9, 2.2},
                 {186, 4, 1.2},
                 {200, 34, 1.2},
                 {55, 11, 1.0},
                 {116, 11, 1.0}},
                t.ornament, t.ornamentLight);
      // Here Grow comes before Place(), so 0.12 becomes nearly a pixel at scale 8. The faint halo
      // has to go under the smaller moon.
      Fill(s, Place(Grow(Crescent(), 0.12), {211, 15}, 8.0, 0), t.ornament, 0.3);
      Fill(s, Place(Crescent(), {211, 15}, 7.0, 0), t.ornament);
      DrawHills(s, t, 37.0, 2.1);
      // A few cottages with lit windows in the hills.
      const Vec houses[] = {{28, 38}, {120, 39.5}, {176, 38.5}};
      for (Vec h : houses) {
        const Color wall = Mix(t.hillsNear, t.ink, 0.4);
        // The walls reach 7 below h.y, to row 45 or beyond, so they run off the lower edge and
        // need no base. The houses are painted after the hills and stand in front of them.
        Fill(s, RoundBox({h.x, h.y}, {h.x + 7, h.y + 7}, 0), wall);
        Fill(s, Polygon({{h.x - 1.2, h.y + 0.3}, {h.x + 3.5, h.y - 3.5}, {h.x + 8.2, h.y + 0.3}}),
             wall);
        Fill(s, RoundBox({h.x + 2, h.y + 1.5}, {h.x + 5, h.y + 4}, 0), t.ornament);
      }
      break;
    }
  }
  // Goes last because hills, walls and ornaments run right up to the edges.
  DrawBorder(s, BorderOf(t));
  return s;
}

Surface DrawMascot(const Theme& t) {
  Surface s = Blank(45, 45, t.skyBottom);
  Fill(s, RoundBox({-1, -1}, {46, 46}, 0), VerticalGradient(t.skyTop, t.skyBottom, 0, 45));
  DrawHills(s, t, 39.5, 0.6);

  const Vec c{22.5, 27.0};
  Sdf head = Ellipse(c, 15.5, 13.0);
  Sdf leftEar = Grow(Polygon({{9.5, 19}, {10.5, 8.5}, {18.5, 15.5}}), 1.2);
  Sdf rightEar = Grow(Polygon({{35.5, 19}, {34.5, 8.5}, {26.5, 15.5}}), 1.2);
  // Joining head and ears first gives one outline around the whole silhouette and one gradient
  // across it.
  Sdf creature = Union(head, Union(leftEar, rightEar));

  // Shadow on the ground, then the outline and the body.
  Fill(s, Ellipse({22.5, 41.5}, 13, 2.2), t.ink, 0.25);
  Fill(s, Grow(creature, 1.1), t.ink);
  Fill(s, creature, VerticalGradient(t.mascotBody, t.mascotShade, 16, 40));
  Fill(s, Ellipse({c.x, c.y + 5}, 9.5, 5.5), Mix(t.mascotBody, kWhite, 0.5), 0.55);
  Fill(s, Grow(Polygon({{11.8, 16.5}, {12.4, 11.5}, {16.4, 15.2}}), 0.6), t.mascotEar);
  Fill(s, Grow(Polygon({{33.2, 16.5}, {32.6, 11.5}, {28.6, 15.2}}), 0.6), t.mascotEar);

  const bool sleepy = t.motif == Motif::Stars;
  for (double ex : {16.0, 29.0}) {
    if (sleepy) {
      // Closed eyes: little downward arcs.
      Sdf ring = Subtract(Circle({ex, 25.2}, 2.7), Circle({ex, 25.2}, 1.5));
      // Keeps the part of the ring below its centre. The 25.2 here must match the centre's y in
      // both circles, or the arc is cut off-centre.
      Fill(s, Intersect(ring, [](Vec p) { return 25.2 - p.y; }), t.ink);
    } else {
      Fill(s, Ellipse({ex, 26.0}, 2.3, 3.0), t.ink);
      Fill(s, Circle({ex + 0.7, 24.8}, 0.9), kWhite);
      Fill(s, Circle({ex - 0.8, 27.6}, 0.45), kWhite, 0.8);
    }
  }
  Fill(s, Ellipse({11.0, 31.0}, 3.0, 1.8), t.mascotCheek, 0.75);
  Fill(s, Ellipse({34.0, 31.0}, 3.0, 1.8), t.mascotCheek, 0.75);
  // A small cat mouth.
  for (double mx : {21.0, 24.0}) {
    // Two lower half rings, spanning x 19.1 to 22.9 and 22.1 to 25.9, meet at 22.5, the middle of
    // the face, and form a rounded w.
    Sdf ring = Subtract(Circle({mx, 30.2}, 1.9), Circle({mx, 30.2}, 1.0));
    Fill(s, Intersect(ring, [](Vec p) { return 30.2 - p.y; }), t.ink);
  }

  switch (t.motif) {
    case Motif::Sparkles: {
      Fill(s, Capsule({23.5, 14.5}, {27.5, 6.5}, 0.75), t.ink);
      Sdf star = Place(FiveStar(), {28.0, 6.0}, 4.6, 12);
      Fill(s, Grow(star, 1.0), t.ink);
      Fill(s, star, t.ornament);
      Fill(s, Circle({27.3, 5.0}, 0.9), t.ornamentLight);
      break;
    }
    case Motif::Petals:
      DrawBlossom(s, t, {33.5, 12.5}, 6.0, 15);
      break;
    case Motif::Stars: {
      // A night cap slipping to the right, with a pom-pom.
      Sdf cap = Polygon({{9.5, 18.5},
                         {14, 11},
                         {23, 7.5},
                         {32, 8.5},
                         {39.5, 13.5},
                         {37, 18.5},
                         {26.5, 15},
                         {15, 16.5}});
      Sdf brim = Capsule({10.5, 18.2}, {36.5, 17.5}, 1.7);
      // Cap and brim get a common outline, so no ink line runs between them. The brim is filled
      // after the cap and its dots to lie over the lower edge.
      Fill(s, Grow(Union(cap, brim), 1.0), t.ink);
      Fill(s, cap, t.rocketTrim);
      Fill(s, Circle({24, 11.5}, 1.0), t.ornament);
      Fill(s, Circle({31, 12.5}, 0.8), t.ornament);
      Fill(s, Circle({17.5, 13.5}, 0.8), t.ornament);
      Fill(s, brim, kWhite);
      Fill(s, Circle({40.0, 15.0}, 3.0), t.ink);
      Fill(s, Circle({40.0, 15.0}, 2.1), kWhite);
      DrawText(s, 3, 2, "z", 1, t.ornamentLight);
      break;
    }
  }
  DrawBorder(s, BorderOf(t));
  return s;
}

Surface DrawNumber(const Theme& t) {
  // The same sky as the banner's and the mascot's, since it stands in the
  // message window's place.
  Surface s = Blank(135, 45, t.skyBottom);
  Fill(s, RoundBox({-1, -1}, {136, 46}, 0), VerticalGradient(t.skyTop, t.skyBottom, 0, 45));
  for (int i = 0; i < 3; ++i) {
    const double x0 = 45.0 * i;
    // One colour per panel, so the theme's groups must have at least three entries.
    const Color c = t.groups[static_cast<size_t>(i)];
    // This box is one pixel larger on each side than the next and its corner radius is larger by
    // one too, which leaves a rim of even width around the corners.
    Fill(s, RoundBox({x0 + 2.5, 2.5}, {x0 + 42.5, 42.5}, 6), Mix(c, t.ink, 0.55));
    Fill(s, RoundBox({x0 + 3.5, 3.5}, {x0 + 41.5, 41.5}, 5),
         VerticalGradient(Mix(c, kWhite, 0.55), c, 3, 42));
    Fill(s, RoundBox({x0 + 6, 4.5}, {x0 + 39, 12}, 3.5), kWhite, 0.35);
    const std::string label = "GROUP";
    // Centres the text in its 45-pixel panel; with an odd remainder the spare pixel falls on the
    // right.
    const int lx = static_cast<int>(x0) + (45 - TextWidth(label, 1)) / 2;
    DrawText(s, lx, 5, label, 1, Mix(c, t.ink, 0.7));
    const std::string digit(1, static_cast<char>('1' + i));
    const int dx = static_cast<int>(x0) + (45 - TextWidth(digit, 3)) / 2;
    const Color edge = Mix(c, t.ink, 0.75);
    // Sixteen dark copies make the edge: one pixel to the left and above, two to the right and
    // below, so it doubles as a drop shadow. The white digit must come last.
    for (int oy = -1; oy <= 2; ++oy) {
      for (int ox = -1; ox <= 2; ++ox) DrawText(s, dx + ox, 16 + oy, digit, 3, edge);
    }
    DrawText(s, dx, 16, digit, 3, kWhite);
  }
  DrawBorder(s, BorderOf(t));
  return s;
}

Surface DrawMenuStrip(const Theme& t) {
  Surface s = Blank(24, 256, t.stripBottom);
  constexpr int kSteps = 8;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 24; ++x) {
      // Eight colours make seven transitions, so each one is spread over about 36 of the 256 rows.
      s.SetPixel(x, y, DitheredBlend(t.stripTop, t.stripBottom, y / 255.0, kSteps, x, y));
    }
  }
  const std::string name = "Mendle Launch";
  const int bottom = 250;
  // The shadow lies one pixel right and down, and comes first so that the text covers it.
  DrawTextUp(s, 5, bottom + 1, name, 2, t.stripShadow);
  DrawTextUp(s, 4, bottom, name, 2, t.stripText);

  // The emblem at the top, drawn hard so the strip keeps its few colours.
  switch (t.motif) {
    case Motif::Sparkles:
      FillHard(s, Place(Twinkle(), {12, 16}, 9.5, 0), t.ornament);
      FillHard(s, Place(Twinkle(), {12, 16}, 5, 0), t.ornamentLight);
      break;
    case Motif::Petals:
      FillHard(s, Place(Blossom(), {12, 16}, 9.0, 0), t.ornamentLight);
      FillHard(s, Place(Blossom(), {12, 16}, 5.0, 0), t.ornament);
      break;
    case Motif::Stars:
      FillHard(s, Place(Crescent(), {12, 15}, 8.5, 0), t.ornament);
      break;
  }
  const Vec dots[] = {{5, 34}, {18, 40}, {9, 52}, {17, 63}, {6, 75}, {15, 86}};
  // The box is one unit wide with its corners on whole coordinates, so each dot is a single pixel.
  for (Vec d : dots) FillHard(s, RoundBox(d, {d.x + 1, d.y + 1}, 0), t.ornamentLight);
  FillRect(s, 23, 0, 1, 256, t.stripShadow);
  return s;
}

Surface DrawAboutIcon(const Theme& t) {
  Surface s = Blank(32, 32, t.skyTop);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // With three steps there are just the two end colours and their midpoint. This loop sets
      // every pixel, so nothing of the Blank() colour remains.
      s.SetPixel(x, y, DitheredBlend(t.stripTop, t.skyBottom, y / 31.0, 3, x, y));
    }
  }
  // The rocket is drawn on a keyed layer first so that it can take a
  // one-pixel outline of its own, then laid over the sky.
  constexpr Color kKey = Rgb(255, 0, 255);
  Surface rocket = Blank(32, 32, kKey);
  // Soft edges would mix the key colour into the rim, and those pixels would no longer equal kKey
  // and would be copied as a coloured fringe. The layers' own outline is off because OutlineHard
  // adds one.
  PaintLayersHard(rocket, RocketLayers(t, {15.5, 14.5}, 0.95, 40.0, 7.0, false));
  OutlineHard(rocket, 0, 0, 32, 32, kKey, t.ink);
  FillHard(s, Place(Twinkle(), {7, 7}, 4.5, 0), t.ornament);
  FillHard(s, Place(Twinkle(), {25, 25}, 3.5, 0), kWhite);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Pixels still holding the key are skipped, so the sky and the twinkles drawn before show
      // around the rocket.
      if (rocket.Pixel(x, y) != kKey) s.SetPixel(x, y, rocket.Pixel(x, y));
    }
  }
  DrawBorder(s, t.ink);
  return s;
}

}  // namespace assets
