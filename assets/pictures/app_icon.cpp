// SPDX-License-Identifier: MIT
#include "pictures/app_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <utility>

#include "pictures/builtin_pictures.h"
#include "pictures/paint.h"

namespace assets {

using platform::Color;
using platform::Rgb;

namespace {

constexpr double kUnits = 64.0;  // the drawing's width and height

enum class Kind { Circle, Polygon, Capsule, RoundBox };

// One plain shape, in the part's own units: a circle around a of radius
// rx, a capsule from a to b of radius rx, a box from a
// to b with corners of radius rx, or a polygon.
struct Shape {
  Kind kind = Kind::Polygon;
  Vec a;
  Vec b;
  double rx = 0;
  double ry = 0;
  std::vector<Vec> points;
};

// Where a part's own units land in the drawing: scaled, turned clockwise by
// degrees and moved so that its origin lies at `at` (as Place() does).
struct Placement {
  Vec at;
  double scale = 1;
  double degrees = 0;
};

// A shape painted in one colour, or in a vertical gradient from `color` at
// y0 to `bottom` at y1 (drawing units; only for parts placed as they are).
// With an outline width the shape is widened by it on every side, as a
// stroke of twice that width around it would widen it.
struct Part {
  Shape shape;
  Color color = 0;
  Color bottom = 0;
  double y0 = 0;
  double y1 = 0;
  bool gradient = false;
  double outline = 0;
  Placement place;
};

Shape CircleShape(Vec c, double r) {
  return {Kind::Circle, c, {}, r, r, {}};
}
Shape CapsuleShape(Vec a, Vec b, double r) {
  return {Kind::Capsule, a, b, r, r, {}};
}
Shape BoxShape(Vec min, Vec max, double r) {
  return {Kind::RoundBox, min, max, r, r, {}};
}
Shape PolygonShape(std::vector<Vec> points) {
  return {Kind::Polygon, {}, {}, 0, 0, std::move(points)};
}

std::vector<Vec> EllipsePoints(Vec c, double rx, double ry, int count) {
  std::vector<Vec> points;
  for (int i = 0; i < count; ++i) {
    const double a = 2 * std::numbers::pi * i / count;
    points.push_back({c.x + rx * std::sin(a), c.y - ry * std::cos(a)});
  }
  return points;
}

// The corner arcs of a rounded box, clockwise from the top left.
std::vector<Vec> RoundBoxPoints(Vec min, Vec max, double r, int perCorner) {
  const Vec centres[] = {{max.x - r, min.y + r},
                         {max.x - r, max.y - r},
                         {min.x + r, max.y - r},
                         {min.x + r, min.y + r}};
  std::vector<Vec> points;
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= perCorner; ++i) {
      const double a = std::numbers::pi / 2 * (corner + static_cast<double>(i) / perCorner);
      points.push_back({centres[corner].x + r * std::sin(a), centres[corner].y - r * std::cos(a)});
    }
  }
  return points;
}

// The part of a polygon on the side of the line through `on` that `inward`
// points to (one step of Sutherland and Hodgman's clipping).
std::vector<Vec> ClipToHalfPlane(const std::vector<Vec>& polygon, Vec on, Vec inward) {
  auto side = [&](Vec p) { return (p.x - on.x) * inward.x + (p.y - on.y) * inward.y; };
  std::vector<Vec> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec p = polygon[i];
    const Vec q = polygon[(i + 1) % polygon.size()];
    const double sp = side(p);
    const double sq = side(q);
    if (sp >= 0) kept.push_back(p);
    if ((sp >= 0) != (sq >= 0)) {
      const double t = sp / (sp - sq);
      kept.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
  }
  return kept;
}

// A polygon cut to the inside of a convex one (clockwise on screen).
std::vector<Vec> ClipToConvex(std::vector<Vec> polygon, const std::vector<Vec>& convex) {
  for (std::size_t i = 0; i < convex.size() && !polygon.empty(); ++i) {
    const Vec a = convex[i];
    const Vec b = convex[(i + 1) % convex.size()];
    polygon = ClipToHalfPlane(polygon, a, {-(b.y - a.y), b.x - a.x});
  }
  return polygon;
}

std::vector<Vec> TwinklePoints(Vec c, double r) {
  const double w = 0.3 * r;
  return {{c.x, c.y - r}, {c.x + w * 0.45, c.y - w * 0.45},
          {c.x + r, c.y}, {c.x + w * 0.45, c.y + w * 0.45},
          {c.x, c.y + r}, {c.x - w * 0.45, c.y + w * 0.45},
          {c.x - r, c.y}, {c.x - w * 0.45, c.y - w * 0.45}};
}

// The rocket of the logo, nose up around its own origin (body y -12..7.5,
// fins to 9.6, flame below), drawn in the same layers.
void AddRocket(std::vector<Part>& parts, const Theme& t, Placement place, double flame) {
  const std::vector<Vec> hullEllipse = EllipsePoints({0, 0}, 4.6, 12.0, 72);
  const std::vector<Vec> body = ClipToHalfPlane(hullEllipse, {0, 7.5}, {0, -1});
  const std::vector<Vec> shade = ClipToHalfPlane(body, {1.6, 0}, {1, 0});
  const std::vector<Vec> noseCap = ClipToHalfPlane(body, {0, -6.8}, {0, -1});
  const Shape leftFin = PolygonShape({{-3.6, 0.5}, {-8.2, 6.5}, {-8.2, 9.6}, {-3.6, 6.8}});
  const Shape rightFin = PolygonShape({{3.6, 0.5}, {8.2, 6.5}, {8.2, 9.6}, {3.6, 6.8}});
  const Shape nozzle = BoxShape({-2.7, 6.8}, {2.7, 9.4}, 0.6);
  const Color nozzleGrey = Rgb(128, 132, 148);
  auto add = [&](Shape shape, Color color, double outline = 0) {
    Part part;
    part.shape = std::move(shape);
    part.color = color;
    part.outline = outline;
    part.place = place;
    parts.push_back(std::move(part));
  };

  // The flame: a drop of two colours, round at the nozzle.
  add(PolygonShape({{-2.7, 9.8}, {2.7, 9.8}, {0, 9.8 + flame}}), t.flameOuter);
  add(CircleShape({0, 9.8}, 2.7), t.flameOuter);
  add(PolygonShape({{-1.4, 9.8}, {1.4, 9.8}, {0, 9.8 + flame * 0.55}}), t.flameInner);
  add(CircleShape({0, 9.8}, 1.4), t.flameInner);
  // The ink outline under the hull.
  for (const Shape& piece : {PolygonShape(body), nozzle, leftFin, rightFin}) add(piece, t.ink, 1.0);
  add(leftFin, t.rocketTrim);
  add(rightFin, t.rocketTrim);
  add(nozzle, nozzleGrey);
  add(PolygonShape(body), t.rocketBody);
  add(PolygonShape(shade), t.rocketShade);
  add(PolygonShape(noseCap), t.rocketTrim);
  add(CapsuleShape({0, 3.5}, {0, 9.2}, 0.95), t.rocketTrim);
  add(CircleShape({0, -2.2}, 3.0), t.ink);
  add(CircleShape({0, -2.2}, 2.1), t.rocketWindow);
  add(CircleShape({-0.75, -2.95}, 0.75), platform::kWhite);
}

std::vector<Part> IconParts() {
  const Theme t = DefaultTheme();
  std::vector<Part> parts;
  auto flat = [&](Shape shape, Color color, double outline = 0) {
    Part part;
    part.shape = std::move(shape);
    part.color = color;
    part.outline = outline;
    parts.push_back(std::move(part));
  };

  // The sky: a rounded square with an ink rim, a bit deeper in colour at
  // the top than the banner's so that it holds on a light panel.
  const Vec min{4, 4};
  const Vec max{60, 60};
  const double corner = 12;
  flat(BoxShape(min, max, corner), t.ink, 1.4);
  Part sky;
  sky.shape = BoxShape(min, max, corner);
  sky.gradient = true;
  sky.color = Rgb(150, 204, 255);
  sky.bottom = t.skyBottom;
  sky.y0 = min.y;
  sky.y1 = max.y;
  parts.push_back(sky);

  // Hills at its foot, cut to the square.
  const std::vector<Vec> square = RoundBoxPoints(min, max, corner, 16);
  auto hills = [&](double base, double amplitude, double phase) {
    std::vector<Vec> points;
    for (int i = 0; i <= 32; ++i) {
      const double x = kUnits * i / 32;
      points.push_back({x, base - amplitude * std::sin(x / kUnits * 2 * std::numbers::pi + phase)});
    }
    points.push_back({kUnits, kUnits});
    points.push_back({0, kUnits});
    return ClipToConvex(std::move(points), square);
  };
  flat(PolygonShape(hills(50, 3.0, 0.6)), t.hillsFar);
  flat(PolygonShape(hills(55, 2.2, 2.4)), t.hillsNear);

  // Sparkles, as on the default banner.
  flat(PolygonShape(TwinklePoints({16, 16}, 5.5)), t.ornament);
  flat(CircleShape({16, 16}, 1.1), t.ornamentLight);
  flat(PolygonShape(TwinklePoints({48, 43}, 3.6)), t.ornament);

  AddRocket(parts, t, {{35, 28}, 1.95, 40.0}, 8.5);
  return parts;
}

// Pixel drawing.

Sdf LocalSdf(const Shape& s) {
  switch (s.kind) {
    case Kind::Circle:
      return Circle(s.a, s.rx);
    case Kind::Capsule:
      return Capsule(s.a, s.b, s.rx);
    case Kind::RoundBox:
      return RoundBox(s.a, s.b, s.rx);
    case Kind::Polygon:
      return Polygon(s.points);
  }
  return Polygon(s.points);
}

struct Premultiplied {
  double r = 0, g = 0, b = 0, a = 0;
};

void Over(Premultiplied& dst, Color c, double alpha) {
  dst.r = platform::RedOf(c) / 255.0 * alpha + dst.r * (1 - alpha);
  dst.g = platform::GreenOf(c) / 255.0 * alpha + dst.g * (1 - alpha);
  dst.b = platform::BlueOf(c) / 255.0 * alpha + dst.b * (1 - alpha);
  dst.a = alpha + dst.a * (1 - alpha);
}

std::uint8_t ToByte(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

// SVG text.

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  std::string s(text);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(c & 0xFFFFFF));
  return text;
}

std::string ShapeElement(const Shape& s, const std::string& paint) {
  switch (s.kind) {
    case Kind::Circle:
      return "<circle cx=\"" + Number(s.a.x) + "\" cy=\"" + Number(s.a.y) + "\" r=\"" +
             Number(s.rx) + "\"" + paint + "/>";
    case Kind::Capsule:
      return "<line x1=\"" + Number(s.a.x) + "\" y1=\"" + Number(s.a.y) + "\" x2=\"" +
             Number(s.b.x) + "\" y2=\"" + Number(s.b.y) + "\"" + paint + "/>";
    case Kind::RoundBox:
      return "<rect x=\"" + Number(s.a.x) + "\" y=\"" + Number(s.a.y) + "\" width=\"" +
             Number(s.b.x - s.a.x) + "\" height=\"" + Number(s.b.y - s.a.y) + "\" rx=\"" +
             Number(s.rx) + "\"" + paint + "/>";
    case Kind::Polygon: {
      std::string points;
      for (const Vec& p : s.points) {
        if (!points.empty()) points += ' ';
        points += Number(p.x) + "," + Number(p.y);
      }
      return "<polygon points=\"" + points + "\"" + paint + "/>";
    }
  }
  return "";
}

}  // namespace

std::string AppIconSvg() {
  std::string defs;
  std::string body;
  int gradients = 0;
  for (const Part& part : IconParts()) {
    std::string colour = Hex(part.color);
    if (part.gradient) {
      const std::string id = "sky" + std::to_string(++gradients);
      defs += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" +
              Number(part.y0) + "\" x2=\"0\" y2=\"" + Number(part.y1) + "\"><stop offset=\"0\" " +
              "stop-color=\"" + Hex(part.color) + "\"/><stop offset=\"1\" stop-color=\"" +
              Hex(part.bottom) + "\"/></linearGradient>";
      colour = "url(#" + id + ")";
    }
    std::string paint;
    if (part.shape.kind == Kind::Capsule) {
      // A capsule is a round-capped line as wide as the capsule.
      paint = " fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
              Number(2 * (part.shape.rx + part.outline)) + "\" stroke-linecap=\"round\"";
    } else if (part.outline > 0) {
      paint = " fill=\"" + colour + "\" stroke=\"" + colour + "\" stroke-width=\"" +
              Number(2 * part.outline) + "\" stroke-linejoin=\"round\"";
    } else {
      paint = " fill=\"" + colour + "\"";
    }
    std::string element = ShapeElement(part.shape, paint);
    const Placement& p = part.place;
    if (p.scale != 1 || p.degrees != 0 || p.at.x != 0 || p.at.y != 0) {
      element = "<g transform=\"translate(" + Number(p.at.x) + " " + Number(p.at.y) + ") rotate(" +
                Number(p.degrees) + ") scale(" + Number(p.scale) + ")\">" + element + "</g>";
    }
    body += element + "\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"64\" height=\"64\" "
         "viewBox=\"0 0 64 64\">\n<title>Mendle Launch</title>\n<defs>" +
         defs + "</defs>\n" + body + "</svg>\n";
}

RgbaImage DrawAppIcon(int size) {
  RgbaImage image;
  image.width = image.height = std::max(size, 0);
  std::vector<Premultiplied> pixels(static_cast<std::size_t>(image.width) * image.height);
  const double pixelsPerUnit = image.width / kUnits;
  constexpr int kSamples = 4;
  const double halfDiagonal = 0.7072 / pixelsPerUnit;
  for (const Part& part : IconParts()) {
    Sdf local = LocalSdf(part.shape);
    if (part.outline > 0) local = Grow(std::move(local), part.outline);
    const Sdf inDrawing =
        Place(std::move(local), part.place.at, part.place.scale, part.place.degrees);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        // Every shape's distance is exact, so a pixel whose centre lies
        // farther from the edge than its corners are needs no samples.
        const double centre = inDrawing({(x + 0.5) / pixelsPerUnit, (y + 0.5) / pixelsPerUnit});
        if (centre > halfDiagonal) continue;
        int inside = centre < -halfDiagonal ? kSamples * kSamples : 0;
        for (int sy = 0; sy < kSamples && centre >= -halfDiagonal; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const Vec p{(x + (sx + 0.5) / kSamples) / pixelsPerUnit,
                        (y + (sy + 0.5) / kSamples) / pixelsPerUnit};
            if (inDrawing(p) < 0) ++inside;
          }
        }
        if (inside == 0) continue;
        Color colour = part.color;
        if (part.gradient) {
          const double yUnits = (y + 0.5) / pixelsPerUnit;
          colour = Mix(part.color, part.bottom, (yUnits - part.y0) / (part.y1 - part.y0));
        }
        Over(pixels[static_cast<std::size_t>(y) * image.width + x], colour,
             static_cast<double>(inside) / (kSamples * kSamples));
      }
    }
  }
  image.rgba.reserve(pixels.size() * 4);
  for (const Premultiplied& p : pixels) {
    const double a = p.a > 0 ? p.a : 1;
    image.rgba.push_back(ToByte(p.r / a));
    image.rgba.push_back(ToByte(p.g / a));
    image.rgba.push_back(ToByte(p.b / a));
    image.rgba.push_back(ToByte(p.a));
  }
  return image;
}

}  // namespace assets
