// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The code point of the well-formed UTF-8 sequence at bytes[i], advancing
// i past it; nothing (and i unchanged) when there is none. Overlong forms,
// surrogates and values past U+10FFFF are not UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view bytes, std::size_t& i);

// The code points of UTF-8 text; a byte that starts no well-formed
// sequence becomes U+FFFD, as in the file names of another encoding.
std::u32string DecodeUtf8(std::string_view text);

// A piece of text set into a sentence between first-strong isolate marks:
// a name that begins right to left then turns only itself, and the
// sentence around it still reads in its own direction.
std::string Isolated(std::string_view text);

}  // namespace platform
