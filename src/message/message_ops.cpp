#include "message/message_ops.h"

#include "message/frmmsg.h"
#include "message/message_host.h"
#include "platform/files.h"

namespace message {

using platform::BitBlt;
using platform::RasterOp;

void frmmsg::ShowBanner() {
  Picture1.Cls();
  BitBlt(Picture1, 0, 0, srcpic.Width(), srcpic.Height(), &srcpic, 0, 0, RasterOp::And);
}

void frmmsg::PrintOutlined(const std::string& text) {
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

std::string frmmsg::TitleText() const {
  const std::string title = host_.SkinTitle();
  return title.empty() ? std::string(kProductPhrase) : title;
}

void frmmsg::ShowTitle() {
  PrintOutlined(TitleText());
}

void frmmsg::ExpandMessage() {
  if (window->Width() == kExpandedWidth) return;
  window->Resize(kExpandedWidth, window->Height());
  Timer1->SetEnabled(true);
  ShowBanner();
  Picture1View->Refresh();
  ShowTitle();
}

void frmmsg::ShowOpenHint(const std::string& p) {
  ShowBanner();
  const std::string text = p.empty() ? std::string("登録されていない")
                                     : "「" + FileNamePart(p) + "」" + " をオープンする ";
  PrintOutlined(text);
  Picture1View->Refresh();
}

std::string FileNamePart(const std::string& path) {
  // Either separator: a path read from a file shared with a Windows install
  // names its folders with '\\' on every platform.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace message
