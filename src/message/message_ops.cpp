// SPDX-License-Identifier: MIT
#include "message/message_ops.h"

#include "message/message_host.h"
#include "message/message_window.h"
#include "platform/files.h"
#include "platform/translation.h"

namespace message {

using platform::BitBlt;
using platform::RasterOp;

void MessageWindow::ShowBanner() {
  Picture1_.Cls();
  BitBlt(Picture1_, 0, 0, srcpic_.Width(), srcpic_.Height(), &srcpic_, 0, 0, RasterOp::And);
}

void MessageWindow::PrintOutlined(const std::string& text) {
  platform::Surface& p = Picture1_;
  struct Pass {
    int x, y;
    platform::Color color;
  };
  static constexpr Pass kPasses[] = {{25, 16, platform::kBlack},
                                     {25, 14, platform::kBlack},
                                     {26, 15, platform::kBlack},
                                     {24, 15, platform::kBlack},
                                     {25, 15, platform::kWhite}};
  for (const Pass& pass : kPasses) {
    p.SetForeColor(pass.color);
    p.SetCurrentX(pass.x);
    p.SetCurrentY(pass.y);
    os_.text.Print(p, text);
  }
}

std::string MessageWindow::TitleText() const {
  const std::string title = host_.SkinTitle();
  return title.empty() ? platform::Tr(kProductPhrase) : title;
}

void MessageWindow::ShowTitle() {
  const std::string title = TitleText();
  PrintOutlined(title);
  SayToScreenReaders(title, true);
}

void MessageWindow::SayToScreenReaders(const std::string& text, bool announce) {
  if (said_ == text) return;
  const bool first = !said_;
  said_ = text;
  platform::AccessibleView view;
  view.role = platform::AccessibleRole::Label;
  view.name = text;
  Picture1View_->SetAccessible(view);
  if (announce && !first) Picture1View_->AnnounceAccessibleChange(-1);
}

void MessageWindow::ExpandMessage() {
  if (window_->Width() == kExpandedWidth) return;
  window_->Resize(kExpandedWidth, window_->Height());
  Timer1_->SetEnabled(true);
  ShowBanner();
  Picture1View_->Refresh();
  ShowTitle();
}

void MessageWindow::ShowOpenHint(const std::string& p) {
  ShowHint(p.empty() ? platform::Tr("登録されていない")
                     : platform::Tr("「%1」 をオープンする ", FileNamePart(p)));
}

void MessageWindow::ShowMissingHint(const std::string& p) {
  ShowHint(platform::Tr("「%1」が見つかりません", FileNamePart(p)));
}

void MessageWindow::ShowHint(const std::string& text) {
  if (HintShownAlready(text)) {
    // The pixels are there; the text cursor and colour end as the prints
    // would leave them.
    Picture1_.SetCurrentX(lastHint_->currentX);
    Picture1_.SetCurrentY(lastHint_->currentY);
    Picture1_.SetForeColor(lastHint_->foreColor);
  } else {
    ShowBanner();
    PrintOutlined(text);
    lastHint_ = HintDrawn{text,
                          srcpic_,
                          Picture1_,
                          Picture1_.TextFont(),
                          Picture1_.BackColor(),
                          Picture1_.CurrentX(),
                          Picture1_.CurrentY(),
                          Picture1_.ForeColor()};
  }
  SayToScreenReaders(text, true);
  Picture1View_->Refresh();
}

bool MessageWindow::HintShownAlready(const std::string& text) const {
  return lastHint_ && lastHint_->text == text && lastHint_->font == Picture1_.TextFont() &&
         lastHint_->backColor == Picture1_.BackColor() && lastHint_->banner == srcpic_ &&
         lastHint_->result == Picture1_;
}

}  // namespace message
