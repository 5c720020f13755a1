// SPDX-License-Identifier: MIT
// popup_M, the bar's context menu: its captions and their commands.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bar/bar_menu.h"

#include "bar/bar.h"
#include "bar/bar_host.h"
#include "platform/translation.h"

namespace bar {

namespace {

struct BarMenuItem {
  const char* caption;
  void (*command)(Bar& bar, BarHost& host);
};

constexpr std::array<BarMenuItem, 5> kPopupM{{
    {TR_NOOP("登録削除"), [](Bar& bar, BarHost&) { bar.DeleteSlot(); }},
    {TR_NOOP("登録変更"), [](Bar& bar, BarHost&) { bar.RegisterSlot(bar.ContextSlot()); }},
    // The skin chooser and the settings window show where they stand.
    {TR_NOOP("Skinchange"), [](Bar&, BarHost& host) { host.ShowSkinChooser(false); }},
    {TR_NOOP("about"), [](Bar&, BarHost& host) { host.ShowAboutWindow(); }},
    // Closing Bar is its unload handler, which ends the program.
    {TR_NOOP("終了"), [](Bar&, BarHost& host) { host.Unload(); }},
}};

}  // namespace

std::vector<std::string> BarMenuItems() {
  std::vector<std::string> captions;
  for (const BarMenuItem& item : kPopupM) captions.push_back(platform::Tr(item.caption));
  return captions;
}

void Bar::OpenBarMenu() {
  const std::optional<int> chosen = host_.OpenContextMenu(BarMenuItems());
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(kPopupM.size())) return;
  kPopupM[static_cast<std::size_t>(*chosen)].command(*this, host_);
}

}  // namespace bar
