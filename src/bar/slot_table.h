#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bar {

constexpr int kGroups = 3;
constexpr int kSlotsPerGroup = 51;
constexpr int kLastSlot = kSlotsPerGroup - 1;
constexpr int kLogoWidth = 64;
constexpr int kSlotSize = 32;
constexpr int kBarHeight = 32;
constexpr int kFreeRightPixels = 64;  // the screen's right end the bar leaves free
constexpr std::int16_t kNoHighlight = 66;  // highlightSlot: no slot
constexpr std::int16_t kLogoArea = -1;     // SlotAt and contextSlot: no slot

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

// The state the whole bar shares, with its start values.
struct BarState {
  SlotPaths SlotTable;
  std::int16_t currentGroup = 0;
  std::array<std::int16_t, kGroups> groupDrawn{0, 0, 0};
  std::int16_t highlightSlot = 0;
  std::int16_t pressedSlot = 0;
  std::int16_t dragTargetSlot = 0;
  std::int16_t contextSlot = 0;
  std::int16_t logoFrame = 0;
};

constexpr int slotX(int s) {
  return kLogoWidth + kSlotSize * s;
}

// The slot under bar position x, or -1 left of slot 0. There is no upper
// bound: callers test the result with IsSlot before it names a slot.
std::int16_t SlotAt(double x);

// From the bar window's width in twips: the last slot a group image draws.
int lastDrawnSlot(double barWidthTwips);
// From Picbar's width in pixels: the last slot wholly inside the bar.
int lastKeyboardSlot(double picbarWidthPixels);

}  // namespace bar
