// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace message {

struct CollapseInputs;

// What the message window needs from the rest of the launcher, which
// implements it.
class MessageHost {
 public:
  virtual ~MessageHost() = default;

  // Select-three mode hides the window and gives it the number picture.
  virtual bool SelectThreeMode() const = 0;
  // The title of the skin in use; empty when none names one.
  virtual std::string SkinTitle() const = 0;

  // The bar's and the menu's windows, which the collapse poll reads; null
  // while they are not made. Reading them makes nothing.
  virtual const platform::Window* BarWindow() const = 0;
  virtual const platform::Window* MenuWindowIfMade() const = 0;
  // After each tick of the collapse poll, with what it read.
  virtual void AfterCollapseTick(const CollapseInputs& before) = 0;

  // m_moji, the window's context menu: opened at the pointer, the index of
  // the chosen item or nothing, and the commands it offers.
  virtual std::optional<int> OpenContextMenu(const std::vector<std::string>& items) = 0;
  virtual void ShowSkinChooser(bool fromMenu) = 0;
  virtual void ShowAboutWindow() = 0;
  // A screen reader pressed the tab of group g: as the pointer touching it,
  // the bar comes down with that group, and stays down for the reader
  // until it opens a slot or the pointer comes and goes.
  virtual void PressTab(int g) = 0;
  virtual void Unload() = 0;
};

}  // namespace message
