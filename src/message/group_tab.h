// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/window.h"

namespace message {

class MessageHost;

constexpr int kTabWidth = 1500;  // 100 px
constexpr int kTabHeight = 240;  // 16 px

// One of the three group tabs of select-three mode.
class GroupTab {
 public:
  // Created hidden outside the screen's top-left corner, then made topmost.
  // The host hears when a screen reader presses the tab.
  GroupTab(platform::Platform& os, int group, MessageHost& host);

  // The label repainted from the top-left corner of Picstring.
  void ShowLabel(const std::string& label);

  // The label's background from the next ShowLabel on.
  void SetBackColor(platform::Color color);

  // Where the tab stands; select-three mode shows, hides and lays it out.
  const platform::Window& Window() const { return *window_; }
  void MoveTo(int left, int top);
  void SetTop(int top);
  void Show();
  void Hide();
  // Out of a full-screen window's way, or back on top.
  void StepBelow(bool below) { window_->StepBelow(below); }

  // The label and its view, for reading.
  const platform::Surface& Picstring() const { return Picstring_; }
  const platform::SurfaceView& PicstringView() const { return *PicstringView_; }

 private:
  // Tells the view what a screen reader reads: one button, the label.
  void DescribeToScreenReaders(const std::string& label);

  std::unique_ptr<platform::Window> window_;
  platform::Surface Picstring_;  // the label, 100 x 17 px
  std::unique_ptr<platform::SurfaceView> PicstringView_;

  platform::Platform& os_;
  MessageHost& host_;
  int group_;
  platform::AccessibleView described_;
};

}  // namespace message
