// popup_M, the bar's context menu: its captions and their commands.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bar/bar_menu.h"

#include "bar/bar_host.h"
#include "bar/form1.h"

namespace bar {

namespace {

struct BarMenuItem {
  const char* caption;
  void (*command)(Form1& bar, BarHost& host);
};

constexpr std::array<BarMenuItem, 5> kPopupM{{
    {"登録削除", [](Form1& bar, BarHost&) { bar.DeleteSlot(); }},
    {"登録変更", [](Form1& bar, BarHost&) { bar.RegisterSlot(bar.ContextSlot()); }},
    // The skin chooser and the settings window show where they stand.
    {"Skinchange", [](Form1&, BarHost& host) { host.ShowSkinChooser(false); }},
    {"about", [](Form1&, BarHost& host) { host.ShowAboutWindow(); }},
    // Closing Form1 is its unload handler, which ends the program.
    {"終了", [](Form1&, BarHost& host) { host.Unload(); }},
}};

}  // namespace

std::vector<std::string> BarMenuItems() {
  std::vector<std::string> captions;
  for (const BarMenuItem& item : kPopupM) captions.emplace_back(item.caption);
  return captions;
}

void Form1::OpenBarMenu() {
  const std::optional<int> chosen = host_.OpenContextMenu(BarMenuItems());
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(kPopupM.size())) return;
  kPopupM[static_cast<std::size_t>(*chosen)].command(*this, host_);
}

}  // namespace bar
