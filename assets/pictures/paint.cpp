// SPDX-License-Identifier: MIT
#include "pictures/paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace assets {

using platform::Color;
using platform::Surface;

namespace {

double Length(Vec v) {
  return std::hypot(v.x, v.y);
}

double SegmentDistance(Vec p, Vec a, Vec b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment whose ends coincide has no direction, so t stays 0 and the distance is to a; the
  // clamp below makes points past an end measure to that end.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return Length({p.x - (a.x + t * dx), p.y - (a.y + t * dy)});
}

int ToByte(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

}  // namespace

Sdf Circle(Vec centre, double radius) {
  return [=](Vec p) { return Length({p.x - centre.x, p.y - centre.y}) - radius; };
}

Sdf Ellipse(Vec centre, double rx, double ry) {
  // Scaled circle: exact on the axes and close enough elsewhere for the
  // small, nearly round ellipses drawn here.
  return [=](Vec p) {
    const double k = Length({(p.x - centre.x) / rx, (p.y - centre.y) / ry});
    // k is 1 on the outline. Scaling by the smaller radius never overstates the distance, so the
    // shortcuts in Fill cannot skip an edge pixel.
    return (k - 1.0) * std::min(rx, ry);
  };
}

Sdf RoundBox(Vec min, Vec max, double radius) {
  const Vec centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
  // Half the size of an inner box, which the radius then widens back to min and max: for 0 to 10
  // with radius 2 it is 3. The radius may be at most half the shorter side.
  const Vec half{(max.x - min.x) / 2 - radius, (max.y - min.y) / 2 - radius};
  return [=](Vec p) {
    const double qx = std::abs(p.x - centre.x) - half.x;
    const double qy = std::abs(p.y - centre.y) - half.y;
    // The first term measures outside the inner box, the second is the depth inside it; one of
    // them is zero.
    return Length({std::max(qx, 0.0), std::max(qy, 0.0)}) + std::min(std::max(qx, qy), 0.0) -
           radius;
  };
}

Sdf Capsule(Vec a, Vec b, double radius) {
  return [=](Vec p) { return SegmentDistance(p, a, b) - radius; };
}

Sdf Polygon(std::vector<Vec> points) {
  return [pts = std::move(points)](Vec p) {
    double best = 1e9;
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline. With no points the loop
    // is skipped and the shape covers nothing.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      best = std::min(best, SegmentDistance(p, pts[j], pts[i]));
      const Vec a = pts[i];
      const Vec b = pts[j];
      // Each edge crossed to the right of p flips the parity. A level edge fails the first test,
      // so the division never meets a zero height.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
    return inside ? -best : best;
  };
}

Sdf Union(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](Vec p) { return std::min(a(p), b(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
  // Negation swaps b's inside and outside: 3 deep in a but 1 deep in b gives max(-3, 1) = 1,
  // outside.
  return [a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), -b(p)); };
}

Sdf Grow(Sdf a, double d) {
  return [a = std::move(a), d](Vec p) { return a(p) - d; };
}

Sdf Rotate(Sdf a, Vec centre, double degrees) {
  // The shape turns by `degrees` clockwise on screen (y points down), so
  // each sample turns the other way before the shape is asked.
  const double rad = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(rad);
  const double s = std::sin(rad);
  return [a = std::move(a), centre, c, s](Vec p) {
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return a({centre.x + dx * c + dy * s, centre.y - dx * s + dy * c});
  };
}

Sdf Translate(Sdf a, Vec by) {
  return [a = std::move(a), by](Vec p) { return a({p.x - by.x, p.y - by.y}); };
}

Sdf Place(Sdf local, Vec at, double scale, double degrees) {
  const double rad = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(rad);
  const double s = std::sin(rad);
  return [local = std::move(local), at, scale, c, s](Vec p) {
    const double dx = (p.x - at.x) / scale;
    const double dy = (p.y - at.y) / scale;
    // Undoes the move, the scale and then the turn. Multiplying by scale, which must be positive,
    // returns the distance to pixels, the unit Fill's thresholds assume.
    return local({dx * c + dy * s, -dx * s + dy * c}) * scale;
  };
}

Color Mix(Color a, Color b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto channel = [t](int x, int y) { return ToByte(x + (y - x) * t); };
  return platform::Rgb(channel(platform::RedOf(a), platform::RedOf(b)),
                       channel(platform::GreenOf(a), platform::GreenOf(b)),
                       channel(platform::BlueOf(a), platform::BlueOf(b)));
}

void Blend(Surface& s, int x, int y, Color c, double alpha) {
  if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height() || alpha <= 0) return;
  if (alpha >= 1) {
    s.SetPixel(x, y, c);
    return;
  }
  s.SetPixel(x, y, Mix(s.Pixel(x, y), c, alpha));
}

void Fill(Surface& s, const Sdf& shape, const Paint& paint, double opacity) {
  constexpr int kSamples = 4;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const Vec centre{x + 0.5, y + 0.5};
      const double d = shape(centre);
      // A pixel is at most 0.71 from its centre; beyond 1 it is wholly in
      // or out, which saves the sampling for most of the picture.
      double coverage;
      if (d > 1.0) {
        continue;
      } else if (d < -1.0) {
        coverage = 1.0;
      } else {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const Vec p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
            if (shape(p) <= 0) ++hits;
          }
        }
        // Six hits of the 16 give a coverage of 0.375.
        coverage = hits / static_cast<double>(kSamples * kSamples);
      }
      Blend(s, x, y, paint(centre), coverage * opacity);
    }
  }
}

void Fill(Surface& s, const Sdf& shape, Color c, double opacity) {
  Fill(
      s, shape, [c](Vec) { return c; }, opacity);
}

void FillHard(Surface& s, const Sdf& shape, Color c) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (shape({x + 0.5, y + 0.5}) <= 0) s.SetPixel(x, y, c);
    }
  }
}

Paint VerticalGradient(Color top, Color bottom, double y0, double y1) {
  // Mix clamps the share, so rows beyond y0 and y1 keep the end colours; the two must differ.
  return [=](Vec p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

void OutlineHard(Surface& s, int x, int y, int w, int h, Color background, Color c) {
  std::vector<std::pair<int, int>> edge;
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) {
      if (s.Pixel(px, py) != background) continue;
      const bool touches = [&] {
        const int dx[] = {1, -1, 0, 0};
        const int dy[] = {0, 0, 1, -1};
        for (int i = 0; i < 4; ++i) {
          const int nx = px + dx[i];
          const int ny = py + dy[i];
          if (nx < x || ny < y || nx >= x + w || ny >= y + h) continue;
          const Color n = s.Pixel(nx, ny);
          // Pixels already in c don't count, so repeating the call adds no second ring.
          if (n != background && n != c) return true;
        }
        return false;
      }();
      if (touches) edge.emplace_back(px, py);
    }
  }
  for (auto [px, py] : edge) s.SetPixel(px, py, c);
}

void FillRect(Surface& s, int x, int y, int w, int h, Color c) {
  // Clips to the surface: x = -3 with w = 5 fills columns 0 and 1.
  for (int py = std::max(y, 0); py < std::min(y + h, s.Height()); ++py) {
    for (int px = std::max(x, 0); px < std::min(x + w, s.Width()); ++px) s.SetPixel(px, py, c);
  }
}

}  // namespace assets
