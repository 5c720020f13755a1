#include "message/message_ops.h"

#include "message/message_host.h"
#include "message/message_window.h"
#include "platform/files.h"

namespace message {

using platform::BitBlt;
using platform::RasterOp;

void MessageWindow::ShowBanner() {
  Picture1.Cls();
  BitBlt(Picture1, 0, 0, srcpic.Width(), srcpic.Height(), &srcpic, 0, 0, RasterOp::And);
}

void MessageWindow::PrintOutlined(const std::string& text) {
  platform::Surface& p = Picture1;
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
  return title.empty() ? std::string(kProductPhrase) : title;
}

void MessageWindow::ShowTitle() {
  PrintOutlined(TitleText());
}

void MessageWindow::ExpandMessage() {
  if (window->Width() == kExpandedWidth) return;
  window->Resize(kExpandedWidth, window->Height());
  Timer1->SetEnabled(true);
  ShowBanner();
  Picture1View->Refresh();
  ShowTitle();
}

void MessageWindow::ShowOpenHint(const std::string& p) {
  const std::string text = p.empty() ? std::string("登録されていない")
                                     : "「" + FileNamePart(p) + "」" + " をオープンする ";
  if (HintShownAlready(text)) {
    // The pixels are there; the text cursor and colour end as the prints
    // would leave them.
    Picture1.SetCurrentX(lastHint_->currentX);
    Picture1.SetCurrentY(lastHint_->currentY);
    Picture1.SetForeColor(lastHint_->foreColor);
  } else {
    ShowBanner();
    PrintOutlined(text);
    lastHint_ = HintDrawn{text,
                          srcpic,
                          Picture1,
                          Picture1.TextFont(),
                          Picture1.BackColor(),
                          Picture1.CurrentX(),
                          Picture1.CurrentY(),
                          Picture1.ForeColor()};
  }
  Picture1View->Refresh();
}

bool MessageWindow::HintShownAlready(const std::string& text) const {
  return lastHint_ && lastHint_->text == text && lastHint_->font == Picture1.TextFont() &&
         lastHint_->backColor == Picture1.BackColor() && lastHint_->banner == srcpic &&
         lastHint_->result == Picture1;
}

std::string FileNamePart(const std::string& path) {
  // Either separator: a path read from a file shared with a Windows install
  // names its folders with '\\' on every platform.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace message
