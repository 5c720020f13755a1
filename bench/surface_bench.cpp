// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/pictures.h"
#include "platform/surface.h"

namespace {

using platform::BitBlt;
using platform::RasterOp;
using platform::Rgb;
using platform::Surface;

constexpr int kBarWidth = 1696;  // a 1760-pixel screen less the 64 on the right
constexpr int kTile = 32;

Surface Noise(int width, int height) {
  Surface s(width, height, platform::kWhite);
  std::uint32_t v = 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Relies on unsigned wrap-around modulo 2^32; a signed type would overflow. The fixed start
      // of 1 gives the same image in every run. The first step yields 1015568748, and the shift by
      // 8 stores 3967065 (0x3C8859), so nothing lands above the three colour bytes.
      v = v * 1664525u + 1013904223u;
      s.SetPixel(x, y, v >> 8);
    }
  return s;
}

// The hover look of one slot: white the tile, place the group image's
// tile, tint it.
void BM_HoverChange(benchmark::State& state) {
  Surface bar(kBarWidth, kTile, Rgb(212, 208, 200));
  const Surface group = Noise(kBarWidth, kTile);
  const Surface picwhite(kTile, kTile, platform::kWhite);
  const Surface selcolor(kTile, kTile, Rgb(10, 36, 106));
  const int x = 64 + kTile * 25;
  for (auto _ : state) {
    // Or with white sets all colour bits, so the And leaves exactly the group's pixels, whatever
    // the last pass left; without it the old tint would mix in. A channel of 200 becomes 255, And
    // with 16 gives 16, and Or with a tint of 106 gives 122.
    BitBlt(bar, x, 0, kTile, kTile, &picwhite, 0, 0, RasterOp::Or);
    BitBlt(bar, x, 0, kTile, kTile, &group, x, 0, RasterOp::And);
    BitBlt(bar, x, 0, kTile, kTile, &selcolor, 0, 0, RasterOp::Or);
    // Nothing reads the pixels later, so the compiler could drop the writes; these two calls make
    // it treat them as observed.
    benchmark::DoNotOptimize(bar.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HoverChange);

// Moving the hover from one slot to the next: restore the old, tint the new.
void BM_HoverMoveToNextSlot(benchmark::State& state) {
  Surface bar(kBarWidth, kTile, Rgb(212, 208, 200));
  const Surface group = Noise(kBarWidth, kTile);
  const Surface picwhite(kTile, kTile, platform::kWhite);
  const Surface selcolor(kTile, kTile, Rgb(10, 36, 106));
  const int oldX = 64 + kTile * 25;
  const int newX = oldX + kTile;
  for (auto _ : state) {
    // Two copies restore the old slot at 864 and three tint the new one at 896. The slots touch
    // but do not overlap, so neither step undoes the other.
    BitBlt(bar, oldX, 0, kTile, kTile, &picwhite, 0, 0, RasterOp::Or);
    BitBlt(bar, oldX, 0, kTile, kTile, &group, oldX, 0, RasterOp::And);
    BitBlt(bar, newX, 0, kTile, kTile, &picwhite, 0, 0, RasterOp::Or);
    BitBlt(bar, newX, 0, kTile, kTile, &group, newX, 0, RasterOp::And);
    BitBlt(bar, newX, 0, kTile, kTile, &selcolor, 0, 0, RasterOp::Or);
    benchmark::DoNotOptimize(bar.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HoverMoveToNextSlot);

void BM_WholeBarAndCopy(benchmark::State& state) {
  Surface bar(kBarWidth, kTile, platform::kWhite);
  const Surface group = Noise(kBarWidth, kTile);
  for (auto _ : state) {
    BitBlt(bar, 0, 0, kBarWidth, kTile, &group, 0, 0, RasterOp::And);
    benchmark::DoNotOptimize(bar.Bits());
    benchmark::ClobberMemory();
  }
  // One pass covers 1696 * 32 * 4 = 217088 bytes. The 64-bit iteration count stands first, which
  // keeps the whole product in 64 bits.
  state.SetBytesProcessed(state.iterations() * kBarWidth * kTile * 4);
}
BENCHMARK(BM_WholeBarAndCopy);

// The same hover change and composition at twice the density: the bar and
// the group image carry device companions four times their size, the
// tiles do not (they are scaled as they are copied).
void BM_HoverChangeAtScale2(benchmark::State& state) {
  Surface bar(kBarWidth, kTile, Rgb(212, 208, 200));
  bar.SetScale(2);
  Surface group = Noise(kBarWidth, kTile);
  group.SetScale(2);
  const Surface picwhite(kTile, kTile, platform::kWhite);
  const Surface selcolor(kTile, kTile, Rgb(10, 36, 106));
  const int x = 64 + kTile * 25;
  for (auto _ : state) {
    BitBlt(bar, x, 0, kTile, kTile, &picwhite, 0, 0, RasterOp::Or);
    BitBlt(bar, x, 0, kTile, kTile, &group, x, 0, RasterOp::And);
    BitBlt(bar, x, 0, kTile, kTile, &selcolor, 0, 0, RasterOp::Or);
    benchmark::DoNotOptimize(bar.DeviceBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HoverChangeAtScale2);

void BM_ComposeBarAtScale2(benchmark::State& state) {
  Surface bar(kBarWidth, kTile, platform::kWhite);
  bar.SetScale(2);
  Surface group = Noise(kBarWidth, kTile);
  group.SetScale(2);
  for (auto _ : state) {
    BitBlt(bar, 0, 0, kBarWidth, kTile, nullptr, 0, 0, RasterOp::FillWhite);
    BitBlt(bar, 0, 0, kBarWidth, kTile, &group, 0, 0, RasterOp::And);
    benchmark::DoNotOptimize(bar.DeviceBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeBarAtScale2);

// Composing the bar: a white fill, then the group image AND-copied on.
void BM_ComposeBar(benchmark::State& state) {
  Surface bar(kBarWidth, kTile, platform::kWhite);
  const Surface group = Noise(kBarWidth, kTile);
  for (auto _ : state) {
    BitBlt(bar, 0, 0, kBarWidth, kTile, nullptr, 0, 0, RasterOp::FillWhite);
    BitBlt(bar, 0, 0, kBarWidth, kTile, &group, 0, 0, RasterOp::And);
    benchmark::DoNotOptimize(bar.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeBar);

// The eight lines of one slot's 3-D frame.
void BM_SlotFrame(benchmark::State& state) {
  Surface bar(kBarWidth, kTile, Rgb(212, 208, 200));
  const int x = 64 + kTile * 25;
  for (auto _ : state) {
    bar.Line(x, 0, x, 32, platform::kWhite);
    bar.Line(x, 0, x + 32, 0, platform::kWhite);
    bar.Line(x + 1, 1, x + 1, 33, Rgb(220, 220, 220));
    bar.Line(x + 1, 1, x + 33, 1, Rgb(220, 220, 220));
    // The light lines come first, so the dark ones win where they cross: with x = 864, pixel (894,
    // 1) turns from grey 220 to grey 80.
    bar.Line(x + 30, 0, x + 30, 32, Rgb(80, 80, 80));
    bar.Line(x, 30, x + 32, 30, Rgb(80, 80, 80));
    bar.Line(x + 31, 0, x + 31, 31, platform::kBlack);
    bar.Line(x, 31, x + 31, 31, platform::kBlack);
    benchmark::DoNotOptimize(bar.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SlotFrame);

void BM_EncodeBmp(benchmark::State& state) {
  const Surface group = Noise(kBarWidth, kTile);
  for (auto _ : state) {
    // Made and freed in the loop, so the string's allocation counts towards the time.
    std::string bytes = platform::EncodeBmp(group);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodeBmp);

void BM_DecodeBmp(benchmark::State& state) {
  const std::string bytes = platform::EncodeBmp(Noise(kBarWidth, kTile));
  for (auto _ : state) {
    auto surface = platform::DecodeBmp(bytes);
    benchmark::DoNotOptimize(surface);
  }
  // The rate counts the encoded bytes, not the decoded pixels.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeBmp);

}  // namespace

BENCHMARK_MAIN();
