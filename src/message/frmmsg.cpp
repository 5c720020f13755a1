#include "message/frmmsg.h"

#include "app/launcher.h"
#include "message/message_ops.h"

namespace message {

frmmsg::frmmsg(app::Launcher& app) : app_(app) {
  auto& ws = app.os.windows;
  platform::WindowOptions options;
  options.caption = "mendle Launch";
  options.frame = platform::WindowFrame::None;
  options.taskbarEntry = true;
  options.takesFocusOnShow = false;
  options.width = kExpandedWidth;
  options.height = kMessageHeight;
  window = ws.CreateWindow(options);

  Picture1 = platform::Surface(kExpandedWidth / platform::kTwipsPerPixel,
                               kMessageHeight / platform::kTwipsPerPixel, platform::kWhite);
  Picture1.SetForeColor(platform::kWhite);
  srcpic = platform::Surface(223, 45, platform::kWhite);
  moji = platform::Surface(45, 45, platform::kWhite);
  number = platform::Surface(135, 45, platform::kWhite);
  Picture1View = window->CreateSurfaceView(Picture1);
  Picture1View->SetBounds(0, 0, kExpandedWidth, kMessageHeight);
  // FIXME: the collapse poll is not wired yet.
  Timer1 = ws.CreateTimer(1, false, [] {});
}

void frmmsg::Load() {
  // Under the bar, which starts down, at the screen's horizontal centre.
  window->Resize(kExpandedWidth, kMessageHeight);
  window->Move(app_.os.screen.WidthTwips() / 2, 480);
  platform::BitBlt(Picture1, 0, 0, srcpic.Width(), srcpic.Height(), &srcpic, 0, 0,
                   platform::RasterOp::And);
  ShowTitle(app_);
  Picture1View->Refresh();
  window->SetTopmost(1);
}

}  // namespace message
