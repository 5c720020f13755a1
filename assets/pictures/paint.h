// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "platform/surface.h"

namespace assets {

// A tiny vector painter for the built-in pictures. Shapes are signed
// distance functions in pixel coordinates (a pixel's centre lies at +0.5),
// negative inside; filling samples each pixel 4 x 4 times, so edges come out
// smooth, or once at its centre for the pictures that must keep few colours.

struct Vec {
  double x = 0;
  double y = 0;
};

using Sdf = std::function<double(Vec)>;
using Paint = std::function<platform::Color(Vec)>;

Sdf Circle(Vec centre, double radius);
Sdf Ellipse(Vec centre, double rx, double ry);
Sdf RoundBox(Vec min, Vec max, double radius);
Sdf Capsule(Vec a, Vec b, double radius);
Sdf Polygon(std::vector<Vec> points);

Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
// Grow(a, d) is a widened by d pixels on every side; a negative d shrinks.
Sdf Grow(Sdf a, double d);
Sdf Rotate(Sdf a, Vec centre, double degrees);
Sdf Translate(Sdf a, Vec by);
// A shape drawn around its own origin, scaled, turned clockwise by degrees
// and moved so that its origin lies at `at`.
Sdf Place(Sdf local, Vec at, double scale, double degrees);

// Blends colour c over the pixel at (x, y) with opacity alpha in 0..1;
// pixels outside the surface are left alone.
void Blend(platform::Surface& s, int x, int y, platform::Color c, double alpha);

platform::Color Mix(platform::Color a, platform::Color b, double t);

// Smooth filling: each pixel takes the paint in proportion to how much of it
// the shape covers, times opacity.
void Fill(platform::Surface& s, const Sdf& shape, const Paint& paint, double opacity = 1.0);
void Fill(platform::Surface& s, const Sdf& shape, platform::Color c, double opacity = 1.0);

// Hard filling: a pixel whose centre lies inside takes the colour as it is.
void FillHard(platform::Surface& s, const Sdf& shape, platform::Color c);

// Paints top to bottom from `top` at y0 to `bottom` at y1.
Paint VerticalGradient(platform::Color top, platform::Color bottom, double y0, double y1);

// Puts one pixel in colour c where the background ends next to something
// else: a one-pixel outline around everything not of colour `background`
// inside the given rectangle (4-neighbourhood, so corners stay soft).
void OutlineHard(platform::Surface& s, int x, int y, int w, int h, platform::Color background,
                 platform::Color c);

void FillRect(platform::Surface& s, int x, int y, int w, int h, platform::Color c);

}  // namespace assets
