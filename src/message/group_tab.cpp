// SPDX-License-Identifier: MIT
#include "message/group_tab.h"

#include <string>

#include "message/message_host.h"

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

GroupTab::GroupTab(platform::Platform& os, int group, MessageHost& host)
    : os_(os), host_(host), group_(group) {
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
  // itself answers no pointer event, only a screen reader's press.
  PicstringView_->onAccessibleAction = [this](int) { host_.PressTab(group_); };
  window_->SetTopmost(1);
}

void GroupTab::ShowLabel(const std::string& label) {
  Picstring_.Cls();
  Picstring_.SetCurrentX(0);
  Picstring_.SetCurrentY(0);
  os_.text.Print(Picstring_, label);
  PicstringView_->Refresh();
  DescribeToScreenReaders(label);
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

void GroupTab::DescribeToScreenReaders(const std::string& label) {
  platform::AccessibleView view;
  view.role = platform::AccessibleRole::Pane;
  platform::AccessibleItem button;
  button.role = platform::AccessibleRole::Button;
  button.name = label;
  button.area = {0, 0, Picstring_.Width(), kTabHeight / platform::kTwipsPerPixel};
  view.items.push_back(std::move(button));
  if (view == described_) return;
  described_ = view;
  PicstringView_->SetAccessible(view);
}

}  // namespace message
