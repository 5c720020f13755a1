// SPDX-License-Identifier: MIT
#include "storage/slot_paths.h"

#include <cstdio>
#include <cstdlib>

namespace storage {

namespace {

void CheckIndex(int group, int slot) {
  if (group < 0 || group >= kGroups || !IsSlot(slot)) {
    std::fprintf(stderr, "mendle-launch: slot index %d/%d out of range\n", group, slot);
    std::abort();
  }
}

}  // namespace

std::string& SlotPaths::At(int group, int slot) {
  CheckIndex(group, slot);
  return paths_[group][slot];
}

const std::string& SlotPaths::At(int group, int slot) const {
  CheckIndex(group, slot);
  return paths_[group][slot];
}

std::string FileNamePart(const std::string& path) {
  // Either separator: a path read from a file shared with a Windows install
  // names its folders with '\\' on every platform.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace storage
