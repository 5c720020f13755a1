// SPDX-License-Identifier: MIT
// Writes the program's icon into a folder laid out as an icon theme:
//   make_icon <folder>  ->  <folder>/scalable/apps/mendle-launch.svg
//                           <folder>/<n>x<n>/apps/mendle-launch.png
// and, given a second path, the Windows icon file there as well (its
// output is committed beside the Windows program's resources).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "pictures/app_icon.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out,
               static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// The picture rows as a zlib stream at zlib's best compression: the
// icons are installed as they are, one file per size.
std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> EncodePng(const assets::RgbaImage& image) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  PutChunk(out, "IHDR", header);
  std::vector<std::uint8_t> rows;
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);  // no filter
    const auto start = image.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride);
    rows.insert(rows.end(), start, start + static_cast<std::ptrdiff_t>(stride));
  }
  const std::vector<std::uint8_t> compressed = Compress(rows);
  if (compressed.empty()) return {};
  PutChunk(out, "IDAT", compressed);
  PutChunk(out, "IEND", {});
  return out;
}

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// One picture of an icon file as Windows keeps the small ones: a 32-bit
// bitmap with straight alpha, bottom-up, twice as high for the (empty)
// transparency mask that follows it.
std::vector<std::uint8_t> EncodeIconBitmap(const assets::RgbaImage& image) {
  std::vector<std::uint8_t> out;
  const int size = image.width;
  const std::uint32_t maskRow = static_cast<std::uint32_t>((size + 31) / 32 * 4);
  PutLittle(out, 40, 4);
  PutLittle(out, static_cast<std::uint32_t>(size), 4);
  PutLittle(out, static_cast<std::uint32_t>(size * 2), 4);
  PutLittle(out, 1, 2);
  PutLittle(out, 32, 2);
  PutLittle(out, 0, 4);
  PutLittle(out, static_cast<std::uint32_t>(size * size * 4) + maskRow * size, 4);
  for (int i = 0; i < 4; ++i) PutLittle(out, 0, 4);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  out.insert(out.end(), static_cast<std::size_t>(maskRow) * size, 0);
  return out;
}

// A Windows icon file of the sizes the shell shows up to 150 %: bitmaps
// only, which every Windows and Wine reads; a 256-pixel picture would
// add a quarter of a megabyte to the program for the largest views alone.
std::vector<std::uint8_t> EncodeIco() {
  constexpr int kIconSizes[] = {16, 24, 32, 48};
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const int size : kIconSizes) pictures.push_back(EncodeIconBitmap(assets::DrawAppIcon(size)));
  std::vector<std::uint8_t> out;
  PutLittle(out, 0, 2);
  PutLittle(out, 1, 2);
  PutLittle(out, static_cast<std::uint32_t>(pictures.size()), 2);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int size = kIconSizes[i];
    out.push_back(static_cast<std::uint8_t>(size));
    out.push_back(static_cast<std::uint8_t>(size));
    out.push_back(0);
    out.push_back(0);
    PutLittle(out, 1, 2);
    PutLittle(out, 32, 2);
    PutLittle(out, static_cast<std::uint32_t>(pictures[i].size()), 4);
    PutLittle(out, offset, 4);
    offset += static_cast<std::uint32_t>(pictures[i].size());
  }
  for (const auto& picture : pictures) out.insert(out.end(), picture.begin(), picture.end());
  return out;
}

bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) std::fprintf(stderr, "make_icon: cannot write %s\n", path.string().c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_icon <folder> [<windows icon file>]\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  const std::string svg = assets::AppIconSvg();
  bool ok = WriteFile(folder / "scalable" / "apps" / "mendle-launch.svg", svg.data(), svg.size());
  for (const int size : kSizes) {
    const std::vector<std::uint8_t> png = EncodePng(assets::DrawAppIcon(size));
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    if (png.empty()) {
      std::fprintf(stderr, "make_icon: cannot compress the %s picture\n", name.c_str());
      ok = false;
      continue;
    }
    ok = WriteFile(folder / name / "apps" / "mendle-launch.png", png.data(), png.size()) && ok;
  }
  if (argc == 3) {
    const std::vector<std::uint8_t> ico = EncodeIco();
    ok = WriteFile(argv[2], ico.data(), ico.size()) && ok;
  }
  return ok ? 0 : 1;
}
