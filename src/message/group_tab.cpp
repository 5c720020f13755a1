#include "message/group_tab.h"

#include <string>

namespace message {

namespace {
// Outside the screen's top-left corner until select-three mode lays the
// tabs out.
constexpr int kHiddenLeft = -1500;
constexpr int kHiddenTop = -150;
// One row more than the window shows; the window cuts it off.
constexpr int kLabelWidth = 100;
constexpr int kLabelHeight = 17;
}  // namespace

GroupTab::GroupTab(platform::Platform& os, int group) : os_(os), group_(group) {
  auto& ws = os_.windows;
  platform::WindowOptions options;
  options.caption = "mendle tab " + std::to_string(group_ + 1);
  options.frame = platform::WindowFrame::None;
  options.taskbarEntry = false;
  options.takesFocusOnShow = false;
  options.left = kHiddenLeft;
  options.top = kHiddenTop;
  options.width = kTabWidth;
  options.height = kTabHeight;
  window = ws.CreateWindow(options);

  Picstring =
      platform::Surface(kLabelWidth, kLabelHeight, ws.SystemColorOf(platform::SystemColor::Menu));
  Picstring.SetForeColor(ws.SystemColorOf(platform::SystemColor::WindowText));
  PicstringView = window->CreateSurfaceView(Picstring);
  PicstringView->SetBounds(0, 0, kLabelWidth * platform::kTwipsPerPixel,
                           kLabelHeight * platform::kTwipsPerPixel);
  // Touches are read from the pointer position by the bar's poll; the tab
  // itself answers no pointer event.
  window->SetTopmost(1);
}

void GroupTab::ShowLabel(const std::string& label) {
  Picstring.Cls();
  Picstring.SetCurrentX(0);
  Picstring.SetCurrentY(0);
  os_.text.Print(Picstring, label);
  PicstringView->Refresh();
}

}  // namespace message
