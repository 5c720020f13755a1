#include "menu/frmpopup.h"

#include "app/launcher.h"
#include "menu/menu_drawing.h"
#include "menu/menu_state.h"

namespace menu {

using platform::Surface;
using platform::SystemColor;

frmpopup::frmpopup(app::Launcher& app) : app_(app) {
  auto& ws = app.os.windows;
  platform::WindowOptions options;
  options.frame = platform::WindowFrame::None;
  options.taskbarEntry = false;
  options.takesFocusOnShow = false;
  options.width = kMenuWidth;
  options.height = kMenuHeight;
  window = ws.CreateWindow(options);

  picmenu = Surface(kMenuWidth / platform::kTwipsPerPixel, kMenuHeight / platform::kTwipsPerPixel,
                    ws.SystemColorOf(SystemColor::ButtonFace));
  picmenu.SetTextFont(platform::Font{"ＭＳ Ｐゴシック", 11.25});
  pictate = Surface(24, 256, platform::kWhite);
  picbgc = Surface(209, 33, ws.SystemColorOf(SystemColor::Menu));
  selbtn = Surface(209, 33, platform::Rgb(0, 0, 192));

  picmenuView = window->CreateSurfaceView(picmenu);
  picmenuView->SetBounds(0, 0, kMenuWidth, kMenuHeight);
  // Made after picmenu so that it lies in front and keeps the pointer off
  // the rows' left edge.
  pictateView = window->CreateSurfaceView(pictate);

  // The load step.
  window->Resize(kMenuWidth, kMenuHeight);
  pictateView->SetBounds(0, 0, pictate.Width() * platform::kTwipsPerPixel,
                         pictate.Height() * platform::kTwipsPerPixel);
  app.menu.menuHotRow = kNoHotRow;
  auto& labels = app.menu.menuLabels;
  labels[0] = "グループ1表示中";
  labels[1] = "グループ2";
  labels[2] = "グループ3";
  labels[3] = SelectThreeLabel(app.selectThreeMode);
  labels[4] = "スキンチェンジ";
  labels[5] = "バージョン情報＆設定";
  labels[6] = "本日の運勢";
  labels[7] = "終了";
}

void frmpopup::Print(const std::string& text) {
  app_.os.text.Print(picmenu, text);
}

}  // namespace menu
