// SPDX-License-Identifier: MIT
#include "message/message_window.h"

#include "message/message_host.h"
#include "message/message_ops.h"
#include "message/tabs.h"
#include "pictures/builtin_pictures.h"

namespace message {

using platform::kTwipsPerPixel;

bool OnMessageWindow(const CollapseInputs& in) {
  const int x = in.pointer.x;
  const int y = in.pointer.y;
  return in.msgLeft / kTwipsPerPixel <= x && x <= (in.msgLeft + in.msgWidth) / kTwipsPerPixel &&
         in.msgTop / kTwipsPerPixel <= y && y <= (in.msgTop + in.msgHeight) / kTwipsPerPixel;
}

bool OverBarColumns(const CollapseInputs& in) {
  return in.pointer.y <= (in.barTop + in.barHeight) / kTwipsPerPixel &&
         in.pointer.x <= in.barWidth / kTwipsPerPixel;
}

bool OverMenuColumns(const CollapseInputs& in) {
  return in.menuVisible && in.pointer.y <= (in.menuTop + in.menuHeight) / kTwipsPerPixel &&
         in.pointer.x <= in.menuWidth / kTwipsPerPixel;
}

bool StaysExpanded(const CollapseInputs& in) {
  if (OverBarColumns(in) || OverMenuColumns(in)) return true;
  return !in.selectThreeMode && OnMessageWindow(in);
}

MessageWindow::MessageWindow(platform::Platform& os, MessageHost& host) : os_(os), host_(host) {
  auto& ws = os.windows;
  platform::WindowOptions options;
  options.caption = "mendle Launch";
  options.frame = platform::WindowFrame::None;
  options.taskbarEntry = true;
  // The bar's reveal cue must be there whichever desktop the user is on.
  options.onEveryDesktop = true;
  options.takesFocusOnShow = false;
  options.width = kExpandedWidth;
  options.height = kMessageHeight;
  window_ = ws.CreateWindow(options);

  Picture1_ = platform::Surface(kExpandedWidth / kTwipsPerPixel, kMessageHeight / kTwipsPerPixel,
                                platform::kWhite);
  Picture1_.SetForeColor(platform::kWhite);
  srcpic_ = assets::BuiltinBanner();
  moji_ = assets::BuiltinMascot();
  number_ = assets::BuiltinNumber();
  Picture1View_ = window_->CreateSurfaceView(Picture1_);
  Picture1View_->SetBounds(0, 0, kExpandedWidth, kMessageHeight);
  Picture1View_->onPointerMove = [this](int buttons, double x, double y) {
    PointerMove(buttons, x, y);
  };
  Picture1View_->onPointerDown = [this](int button, double x, double y) {
    ButtonDown(button, x, y);
  };
  Timer1_ = ws.CreateTimer(1, false, [this] { CollapsePoll(); });
}

void MessageWindow::Load(int top) {
  window_->Resize(kExpandedWidth, kMessageHeight);
  window_->Move(os_.screen.WidthTwips() / 2, top);
  platform::BitBlt(Picture1_, 0, 0, srcpic_.Width(), srcpic_.Height(), &srcpic_, 0, 0,
                   platform::RasterOp::And);
  ShowTitle();
  Picture1View_->Refresh();
  window_->SetTopmost(1);
}

void MessageWindow::FollowScreen(int top) {
  window_->Move(os_.screen.WidthTwips() / 2, top);
}

void MessageWindow::SetTop(int top) {
  window_->Move(window_->Left(), top);
}

void MessageWindow::Show() {
  window_->Show();
}

void MessageWindow::Hide() {
  window_->Hide();
}

void MessageWindow::RefreshPicture() {
  Picture1View_->Refresh();
}

void MessageWindow::PointerMove(int /*buttons*/, double /*x*/, double /*y*/) {
  if (host_.SelectThreeMode()) return;
  window_->Resize(kExpandedWidth, window_->Height());
  Timer1_->SetEnabled(true);
  ShowBanner();
  ShowTitle();
  // Without it the title would replace a hint, or the banner the mascot,
  // only at some later refresh.
  Picture1View_->Refresh();
}

void MessageWindow::ButtonDown(int button, double /*x*/, double /*y*/) {
  if (button == platform::kButtonRight) {
    OpenMessageMenu();
  } else if ((button & platform::kButtonLeft) != 0) {
    window_->BeginDrag();
  }
}

CollapseInputs MessageWindow::ReadCollapseInputs(platform::Point pointer) const {
  CollapseInputs in;
  in.pointer = pointer;
  in.msgLeft = window_->Left();
  in.msgTop = window_->Top();
  in.msgWidth = window_->Width();
  in.msgHeight = window_->Height();
  if (const platform::Window* barWindow = host_.BarWindow()) {
    const platform::Window& bar = *barWindow;
    in.barTop = bar.Top();
    in.barHeight = bar.Height();
    in.barWidth = bar.Width();
  } else {
    // No bar yet: nothing lies above its bottom edge.
    in.barTop = -(1 << 20);
  }
  if (const platform::Window* menuWindow = host_.MenuWindowIfMade()) {
    const platform::Window& menu = *menuWindow;
    in.menuVisible = menu.Visible();
    in.menuTop = menu.Top();
    in.menuHeight = menu.Height();
    in.menuWidth = menu.Width();
  }
  in.selectThreeMode = host_.SelectThreeMode();
  return in;
}

void MessageWindow::SetMascot(const std::optional<platform::Surface>& picture) {
  platform::PutPicture(moji_, picture ? *picture : assets::BuiltinMascot());
}

void MessageWindow::SetBanner(const std::optional<platform::Surface>& picture) {
  platform::PutPicture(srcpic_, picture ? *picture : assets::BuiltinBanner());
}

void MessageWindow::ShowMascotAlone() {
  Picture1_.Cls();
  platform::BitBlt(Picture1_, 0, 0, moji_.Width(), moji_.Height(), &moji_, 0, 0,
                   platform::RasterOp::And);
}

void MessageWindow::CollapsePoll() {
  const CollapseInputs in = ReadCollapseInputs(os_.input.CursorPos());
  if (!StaysExpanded(in)) Collapse(in.selectThreeMode);
  host_.AfterCollapseTick(in);
}

void MessageWindow::Collapse(bool selectThreeMode) {
  const int height = window_->Height();
  // The number picture has a square panel for each group.
  window_->Resize(selectThreeMode ? kTabs * height : height, height);
  Timer1_->SetEnabled(false);
  Picture1_.Cls();
  const platform::Surface& picture = selectThreeMode ? number_ : moji_;
  platform::BitBlt(Picture1_, 0, 0, picture.Width(), picture.Height(), &picture, 0, 0,
                   platform::RasterOp::And);
  // The mascot alone says nothing new; the label keeps reading the title.
  SayToScreenReaders(TitleText(), false);
  // Also while hidden in select-three mode: the number picture is what the
  // window shows when it comes back.
  Picture1View_->Refresh();
}

}  // namespace message
