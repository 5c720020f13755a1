// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fortune {

// The fortune table: 22 entries of one to three lines each. The last line
// of entry n ends with the number n + 1.
inline constexpr int kFortuneCount = 22;

// The lines of entry n (0..21); an empty span for any other n.
std::span<const std::string_view> FortuneTable(int n);

// The lines of entry n joined by CR LF, with none after the last; empty
// for an n outside the table.
std::string FortuneText(int n);

}  // namespace fortune
