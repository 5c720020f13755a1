// SPDX-License-Identifier: MIT
// The readers of a colour emoji face's tables, which the Windows printer
// reads from whatever face the system gives it: the bitmap index (and a
// picture's record in the data table), the ligatures, and the layers with
// their palette. The first byte says which table the rest is.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colour_bitmaps.h"
#include "platform/colour_layers.h"
#include "platform/ligatures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view view(bytes);
  switch (data[0] % 4) {
    case 0:
      if (const auto index = platform::ColourBitmapIndex::Read(bytes)) {
        for (const int glyph : {0, 1, 2, 3, 7, 300, 65535}) {
          for (const int pixels : {1, 15, 109, 400}) {
            const auto place = index->Find(static_cast<std::uint16_t>(glyph), pixels);
            // The same bytes stand for the data table.
            if (place && place->offset <= view.size() &&
                place->length <= view.size() - place->offset)
              platform::ReadColourBitmap(*place, view.substr(place->offset, place->length));
          }
        }
      }
      break;
    case 1:
      if (const auto ligatures = platform::LigatureTable::Read(bytes)) {
        std::vector<std::uint16_t> glyphs = {1, 2, 3, 1, 2, 4, 5};
        for (std::size_t i = 0; i + 1 < view.size() && glyphs.size() < 64; i += 7)
          glyphs.push_back(static_cast<std::uint16_t>(data[i] << 8 | data[i + 1]));
        ligatures->Apply(glyphs);
      }
      break;
    case 3:
      // The palette's length, the palette, then the layers.
      if (!view.empty()) {
        const std::size_t split =
            std::min<std::size_t>(static_cast<unsigned char>(view[0]), view.size() - 1);
        if (const auto layers =
                platform::ColourLayers::Read(bytes.substr(1 + split), bytes.substr(1, split))) {
          for (const int glyph : {0, 1, 3, 4, 7, 65535})
            layers->LayersOf(static_cast<std::uint16_t>(glyph));
        }
      }
      break;
    default:
      for (const int format : {17, 18, 19}) {
        platform::BitmapPlace place;
        place.imageFormat = format;
        platform::ReadColourBitmap(place, view);
        place.metrics = platform::BitmapMetrics{};
        platform::ReadColourBitmap(place, view);
      }
  }
  return 0;
}
