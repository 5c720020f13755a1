// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

namespace storage {

constexpr int kGroups = 3;
constexpr int kSlotsPerGroup = 51;
constexpr int kLastSlot = kSlotsPerGroup - 1;

constexpr bool IsSlot(int s) {
  return s >= 0 && s <= kLastSlot;
}

// The paths of 3 groups x 51 slots; the empty string marks an empty slot.
// Only indexes that IsSlot accepts may reach it: At() stops the program on
// any other, since such an index is a fault of the caller.
class SlotPaths {
 public:
  std::string& At(int group, int slot);
  const std::string& At(int group, int slot) const;

 private:
  std::array<std::array<std::string, kSlotsPerGroup>, kGroups> paths_;
};

// The file name of a slot's path as the user is told it: the part after
// its last '/' or '\\'.
std::string FileNamePart(const std::string& path);

}  // namespace storage
