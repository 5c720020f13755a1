#include "message/message_ops.h"

#include "app/launcher.h"
#include "message/frmmsg.h"
#include "platform/files.h"

namespace message {

using platform::BitBlt;
using platform::RasterOp;

void ShowBanner(app::Launcher& app) {
  frmmsg& m = *app.msg;
  m.Picture1.Cls();
  BitBlt(m.Picture1, 0, 0, m.srcpic.Width(), m.srcpic.Height(), &m.srcpic, 0, 0, RasterOp::And);
}

void PrintOutlined(app::Launcher& app, const std::string& text) {
  platform::Surface& p = app.msg->Picture1;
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
    app.os.text.Print(p, text);
  }
}

std::string TitleText(const app::Launcher& app) {
  return app.skin.activeSkinTitle.empty() ? std::string(kProductPhrase) : app.skin.activeSkinTitle;
}

void ShowTitle(app::Launcher& app) {
  PrintOutlined(app, TitleText(app));
}

void ExpandMessage(app::Launcher& app) {
  frmmsg& m = *app.msg;
  if (m.window->Width() == kExpandedWidth) return;
  m.window->Resize(kExpandedWidth, m.window->Height());
  m.Timer1->SetEnabled(true);
  ShowBanner(app);
  m.Picture1View->Refresh();
  ShowTitle(app);
}

namespace {

// Whether drawing this hint now would give what Picture1 shows already.
bool HintShownAlready(const frmmsg& m, const std::string& text) {
  const std::optional<frmmsg::HintDrawn>& last = m.lastHint;
  return last && last->text == text && last->font == m.Picture1.TextFont() &&
         last->backColor == m.Picture1.BackColor() && last->banner == m.srcpic &&
         last->result == m.Picture1;
}

}  // namespace

void ShowOpenHint(app::Launcher& app, const std::string& p) {
  frmmsg& m = *app.msg;
  const std::string text = p.empty() ? std::string("登録されていない")
                                     : "「" + FileNamePart(p) + "」" + " をオープンする ";
  if (HintShownAlready(m, text)) {
    // The pixels are there; the text cursor and colour end as the prints
    // would leave them.
    m.Picture1.SetCurrentX(m.lastHint->currentX);
    m.Picture1.SetCurrentY(m.lastHint->currentY);
    m.Picture1.SetForeColor(m.lastHint->foreColor);
  } else {
    ShowBanner(app);
    PrintOutlined(app, text);
    m.lastHint = frmmsg::HintDrawn{text,
                                   m.srcpic,
                                   m.Picture1,
                                   m.Picture1.TextFont(),
                                   m.Picture1.BackColor(),
                                   m.Picture1.CurrentX(),
                                   m.Picture1.CurrentY(),
                                   m.Picture1.ForeColor()};
  }
  m.Picture1View->Refresh();
}

std::string FileNamePart(const std::string& path) {
  // Either separator: a path read from a file shared with a Windows install
  // names its folders with '\\' on every platform.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace message
