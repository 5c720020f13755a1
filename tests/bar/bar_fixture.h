// SPDX-License-Identifier: MIT
// A whole launcher on the test backend, started on a screen of a chosen
// width, with helpers to read the looks of single slots.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "app/launcher.h"
#include "bar/bar.h"
#include "bar/slot_table.h"
#include "fake/fake_platform.h"
#include "platform/surface.h"

namespace bartest {

using platform::Color;
using platform::Surface;

constexpr Color kMenu = fake::FakeWindowSystem::kMenuColor;
constexpr Color kCaption = fake::FakeWindowSystem::kActiveCaptionColor;
constexpr Color kBlue = platform::Rgb(0, 0, 255);
constexpr Color kLight = platform::Rgb(220, 220, 220);
constexpr Color kDark = platform::Rgb(80, 80, 80);

// The slot file for group 0 from a few slots; every other entry is empty.
inline std::string SlotFile(const std::map<int, std::string>& group0,
                            const std::map<int, std::string>& group1 = {},
                            const std::map<int, std::string>& group2 = {}) {
  std::string out;
  const std::map<int, std::string>* groups[] = {&group0, &group1, &group2};
  for (const auto* group : groups) {
    for (int s = 0; s <= bar::kLastSlot; ++s) {
      auto found = group->find(s);
      out += "\"" + (found == group->end() ? std::string() : found->second) + "\"\r\n";
    }
  }
  return out;
}

// The 32 x 32 area of slot s.
inline Surface SlotArea(const Surface& surface, int s) {
  Surface area(bar::kSlotSize, bar::kSlotSize, platform::kWhite);
  platform::BitBlt(area, 0, 0, bar::kSlotSize, bar::kSlotSize, &surface, bar::slotX(s), 0,
                   platform::RasterOp::Copy);
  return area;
}

// Every pixel OR-ed with c, as an OR-copy of a tile of that colour does.
inline Surface Tinted(Surface area, Color c) {
  for (int y = 0; y < area.Height(); ++y)
    for (int x = 0; x < area.Width(); ++x) area.SetPixel(x, y, area.Pixel(x, y) | c);
  return area;
}

// The pressed look of a slot whose group image area is `image`, written
// out pixel by pixel: the picture one pixel right and down, a two-pixel
// black edge at the top and left, all tinted with the caption colour.
inline Surface PressedOf(const Surface& image) {
  Surface out(bar::kSlotSize, bar::kSlotSize, platform::kWhite);
  for (int y = 0; y < bar::kSlotSize; ++y)
    for (int x = 0; x < bar::kSlotSize; ++x) {
      const Color under = (x < 2 || y < 2) ? platform::kBlack : image.Pixel(x - 1, y - 1);
      out.SetPixel(x, y, under | kCaption);
    }
  return out;
}

enum class Look { Normal, Hover, Pressed, DragTarget, HoverAndDragTarget, Other };

inline const char* LookName(Look look) {
  switch (look) {
    case Look::Normal:
      return "normal";
    case Look::Hover:
      return "hover";
    case Look::Pressed:
      return "pressed";
    case Look::DragTarget:
      return "drag-target";
    case Look::HoverAndDragTarget:
      return "hover+drag-target";
    case Look::Other:
      break;
  }
  return "other";
}

class BarTest : public ::testing::Test {
 protected:
  // Writes the files, then builds and starts the launcher.
  void Start(int screenWidth = 1024, const std::string& slotFile = "",
             const std::string& settingsFile = "") {
    launcher.reset();  // a second run in the same folder
    if (!slotFile.empty()) dir.Write("setting.ini", slotFile);
    if (!settingsFile.empty()) dir.Write("ralo.ini", settingsFile);
    os = std::make_unique<fake::FakePlatform>(dir.path(), screenWidth);
    // On the bar right of the logo: the auto-hide poll keeps the bar down
    // and opens no menu until a test moves the pointer.
    os->input().MovePointer(500, 10);
    launcher = std::make_unique<app::Launcher>(os->platform());
    launcher->Start();
  }

  // A path in the test folder that exists, so that it has a short form and
  // the fake icon theme gives it an icon of its own colour.
  std::string File(const std::string& name) {
    dir.Write(name, "x");
    return dir.file(name);
  }

  app::Launcher& app() { return *launcher; }
  bar::Bar& form() { return launcher->Bar(); }
  const Surface& Picbar() { return form().Picbar(); }
  const Surface& Image() { return form().Picbarss(form().CurrentGroup()); }
  fake::FakeSurfaceView& View() { return fake::AsFake(form().PicbarView()); }
  fake::FakeMouse& Mouse() { return os->mouse(); }
  const std::string& Slot(int s) { return form().Slots().At(form().CurrentGroup(), s); }

  // The pointer over the middle of slot s, or over any bar pixel.
  void MoveToSlot(int s, int y = 10) { Mouse().MoveTo(bar::slotX(s) + 16, y); }

  // Which look slot s wears on the bar, judged against the group image.
  Look LookOf(int s) {
    const Surface shown = SlotArea(Picbar(), s);
    const Surface image = SlotArea(Image(), s);
    if (shown == image) return Look::Normal;
    if (shown == Tinted(image, kCaption)) return Look::Hover;
    if (shown == PressedOf(image)) return Look::Pressed;
    if (shown == Tinted(image, kBlue)) return Look::DragTarget;
    if (shown == Tinted(Tinted(image, kCaption), kBlue)) return Look::HoverAndDragTarget;
    return Look::Other;
  }

  // Every slot shown on the bar but those listed wears the normal look.
  ::testing::AssertionResult OthersNormal(std::initializer_list<int> except) {
    const int last = std::min(bar::kLastSlot, (Picbar().Width() - bar::kLogoWidth - 1) / 32);
    for (int s = 0; s <= last; ++s) {
      if (std::find(except.begin(), except.end(), s) != except.end()) continue;
      if (LookOf(s) != Look::Normal)
        return ::testing::AssertionFailure() << "slot " << s << " is " << LookName(LookOf(s));
    }
    return ::testing::AssertionSuccess();
  }

  fake::TempDir dir;
  std::unique_ptr<fake::FakePlatform> os;
  std::unique_ptr<app::Launcher> launcher;
};

}  // namespace bartest
