// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/input.h"
#include "storage/slot_paths.h"

namespace autohide {

// One group tab per group in select-three mode.
constexpr int kTabs = storage::kGroups;

// Everything one tick of Timerstate reads, window places in twips, and the
// slide state its decision writes. Equal inputs give the same decision.
struct PollInputs {
  platform::Point pointer;
  int barTop = 0, barHeight = 0;
  int msgLeft = 0, msgWidth = 0;
  std::array<std::optional<int>, kTabs> tabLeft;  // a tab not made yet is never touched
  int tabWidth = 0;
  bool menuVisible = false;
  int menuTop = 0, menuHeight = 0, menuWidth = 0;
  bool selectThreeMode = false;
  bool barLowered = false;
  bool heldDown = false;  // SlideState::heldDown
  int currentGroup = 0;
  std::int16_t slideDirection = 0;
  bool slideRunning = false;  // Timermove enabled
  // The active window is full-screen: the top edge and the tabs call
  // nothing, while a bar that is down stays while the pointer is on it.
  bool fullScreen = false;
  // The platform may not announce when a window goes full-screen or leaves
  // it: the poll looks again as the pointer reaches the top edge.
  bool fullScreenUnannounced = false;
  bool operator==(const PollInputs&) const = default;
};

enum class SlideStart { None, Lower, Raise };

// What a tick does, in this order: the group switch of a touched tab (then
// one logo step), ShowMainMenu, HideMenus, the start of a slide.
struct PollDecision {
  int touchedTab = -1;
  bool switchGroup = false;  // the touched tab is not the current group's
  bool showMenu = false;
  bool hideMenu = false;
  SlideStart slide = SlideStart::None;
  // The top edge is touched while a window is full-screen and the platform
  // may not have said when that ends: the poll looks again. It makes the
  // strip a place of its own, so that a sleeping poll wakes there.
  bool lookAgain = false;
  bool operator==(const PollDecision&) const = default;
};

// InMenu: the pointer (screen pixels) lies in the visible menu's region,
// which runs from the screen's top-left corner to the menu's right and
// bottom edges, both included.
bool InMenu(bool menuVisible, int menuTop, int menuHeight, int menuWidth, platform::Point p);

// The strip of the top edge above the message window (A), above the bar's
// bottom edge (B), and the menu region (M).
bool InMessageStrip(const PollInputs& in);
bool AboveBarBottom(const PollInputs& in);
bool InMenu(const PollInputs& in);
// The first tab the pointer touches, or -1.
int TouchedTab(const PollInputs& in);

// Whether the pointer is on the strip or a tab that bring the bar down
// when no window is full-screen.
bool TouchesTopEdge(const PollInputs& in);

// The decision of one tick, a plain function of its inputs.
PollDecision DecidePoll(const PollInputs& in);

}  // namespace autohide
