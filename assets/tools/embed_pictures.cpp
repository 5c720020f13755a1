// SPDX-License-Identifier: MIT
// Draws the built-in pictures and writes them as C++ arrays, so that the
// program carries them ready-made instead of drawing them at every start.
#include <cstdio>
#include <fstream>
#include <string>

#include "pictures/app_icon.h"
#include "pictures/builtin_pictures.h"

namespace {

void Emit(std::ofstream& out, const char* name, const platform::Surface& picture) {
  out << "inline constexpr int k" << name << "Width = " << picture.Width() << ";\n";
  out << "inline constexpr int k" << name << "Height = " << picture.Height() << ";\n";
  out << "inline constexpr std::uint32_t k" << name << "Pixels[] = {";
  const int count = picture.Width() * picture.Height();
  char cell[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(cell, sizeof cell, "%s0x%08Xu,", i % 8 == 0 ? "\n    " : " ",
                  static_cast<unsigned>(picture.Bits()[i]));
    out << cell;
  }
  out << "\n};\n\n";
}

void EmitRgba(std::ofstream& out, const std::string& name, const assets::RgbaImage& picture) {
  out << "inline constexpr int k" << name << "Side = " << picture.width << ";\n";
  out << "inline constexpr std::uint8_t k" << name << "Rgba[] = {";
  char cell[16];
  for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
    std::snprintf(cell, sizeof cell, "%s%u,", i % 16 == 0 ? "\n    " : " ",
                  static_cast<unsigned>(picture.rgba[i]));
    out << cell;
  }
  out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: embed_pictures OUTPUT.h\n");
    return 2;
  }
  const std::string target = argv[1];
  const std::string temp = target + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    const assets::Theme theme = assets::DefaultTheme();
    out << "// Made by assets/tools/embed_pictures.cpp; do not edit.\n#pragma once\n\n"
           "#include <cstdint>\n\nnamespace assets::embedded {\n\n";
    Emit(out, "LogoStrip", assets::DrawLogoStrip(theme));
    Emit(out, "Banner", assets::DrawBanner(theme));
    Emit(out, "Mascot", assets::DrawMascot(theme));
    Emit(out, "Number", assets::DrawNumber(theme));
    Emit(out, "MenuStrip", assets::DrawMenuStrip(theme));
    Emit(out, "AboutIcon", assets::DrawAboutIcon(theme));
    for (const int side : assets::kBuiltinAppIconSides) {
      EmitRgba(out, "AppIcon" + std::to_string(side), assets::DrawAppIcon(side));
    }
    out << "}  // namespace assets::embedded\n";
    if (!out) {
      std::fprintf(stderr, "embed_pictures: could not write %s\n", temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    std::fprintf(stderr, "embed_pictures: could not write %s\n", target.c_str());
    return 1;
  }
  return 0;
}
