// SPDX-License-Identifier: MIT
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
  window_ = ws.CreateWindow(options);

  Picstring_ =
      platform::Surface(kLabelWidth, kLabelHeight, ws.SystemColorOf(platform::SystemColor::Menu));
  Picstring_.SetForeColor(ws.SystemColorOf(platform::SystemColor::WindowText));
  PicstringView_ = window_->CreateSurfaceView(Picstring_);
  PicstringView_->SetBounds(0, 0, kLabelWidth * platform::kTwipsPerPixel,
                            kLabelHeight * platform::kTwipsPerPixel);
  // Touches are read from the pointer position by the bar's poll; the tab
  // itself answers no pointer event.
  window_->SetTopmost(1);
}

void GroupTab::ShowLabel(const std::string& label) {
  Picstring_.Cls();
  Picstring_.SetCurrentX(0);
  Picstring_.SetCurrentY(0);
  os_.text.Print(Picstring_, label);
  PicstringView_->Refresh();
}

void GroupTab::SetBackColor(platform::Color color) {
  Picstring_.SetBackColor(color);
}

void GroupTab::MoveTo(int left, int top) {
  window_->Move(left, top);
}

void GroupTab::SetTop(int top) {
  window_->Move(window_->Left(), top);
}

void GroupTab::Show() {
  window_->Show();
}

void GroupTab::Hide() {
  window_->Hide();
}

}  // namespace message
