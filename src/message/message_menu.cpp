// SPDX-License-Identifier: MIT
// m_moji, the message window's context menu: its captions and their
// commands, in the same shape as the bar's popup_M.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "message/message_host.h"
#include "message/message_window.h"
#include "platform/translation.h"

namespace message {

namespace {

struct MojiMenuItem {
  const char* caption;
  void (*command)(MessageHost& host);
};

constexpr std::array<MojiMenuItem, 3> kMMoji{{
    // The skin chooser and the settings window show where they stand.
    {TR_NOOP("Skinchange"), [](MessageHost& host) { host.ShowSkinChooser(false); }},
    {TR_NOOP("about"), [](MessageHost& host) { host.ShowAboutWindow(); }},
    // Closing Bar ends the program through its unload handler.
    {TR_NOOP("終了"), [](MessageHost& host) { host.Unload(); }},
}};

}  // namespace

void MessageWindow::OpenMessageMenu() {
  std::vector<std::string> captions;
  for (const MojiMenuItem& item : kMMoji) captions.push_back(platform::Tr(item.caption));
  const std::optional<int> chosen = host_.OpenContextMenu(captions);
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(kMMoji.size())) return;
  kMMoji[static_cast<std::size_t>(*chosen)].command(host_);
}

}  // namespace message
