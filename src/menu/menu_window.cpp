// SPDX-License-Identifier: MIT
#include "menu/menu_window.h"

#include "menu/menu_command.h"
#include "menu/menu_drawing.h"
#include "menu/menu_host.h"
#include "menu/menu_state.h"
#include "pictures/builtin_pictures.h"
#include "platform/translation.h"

namespace menu {

using platform::Surface;
using platform::SystemColor;

namespace {

// Rows past the label table only happen while a button is held far above
// or below the surface; they count as a row below it, which reads no label.
std::int16_t TableRow(int row) {
  return row >= 0 && row < kMenuLabels ? static_cast<std::int16_t>(row) : kNoHotRow;
}

}  // namespace

MenuWindow::MenuWindow(platform::Platform& os, MenuState& state, bool selectThreeMode,
                       MenuHost& host)
    : os_(os), state_(state), host_(host) {
  auto& ws = os.windows;
  platform::WindowOptions options;
  options.frame = platform::WindowFrame::None;
  options.taskbarEntry = false;
  options.takesFocusOnShow = false;
  options.width = kMenuWidth;
  options.height = kMenuHeight;
  window_ = ws.CreateWindow(options);

  picmenu_ = Surface(kMenuWidth / platform::kTwipsPerPixel, kMenuHeight / platform::kTwipsPerPixel,
                     ws.SystemColorOf(SystemColor::ButtonFace));
  // The backend falls back to a Japanese face that has the glyphs when
  // this one is not installed.
  picmenu_.SetTextFont(platform::Font{"ＭＳ Ｐゴシック", 11.25});
  picface_ = Surface(209, 33, ws.SystemColorOf(SystemColor::ButtonFace));
  rowBackground_.fill(&picface_);
  pictate_ = assets::BuiltinMenuStrip();
  picbgc_ = Surface(209, 33, ws.SystemColorOf(SystemColor::Menu));
  selbtn_ = Surface(209, 33, platform::Rgb(0, 0, 192));

  picmenuView_ = window_->CreateSurfaceView(picmenu_);
  picmenuView_->SetBounds(0, 0, kMenuWidth, kMenuHeight);
  picmenuView_->onPointerDown = [this](int button, double x, double y) {
    PointerDown(button, x, y);
  };
  picmenuView_->onPointerMove = [this](int buttons, double x, double y) {
    PointerMove(buttons, x, y);
  };
  picmenuView_->onPointerUp = [this](int button, double x, double y) { PointerUp(button, x, y); };
  // Made after picmenu so that it lies in front and keeps the pointer off
  // the rows' left edge; it has no handlers of its own.
  pictateView_ = window_->CreateSurfaceView(pictate_);
  picmenuView_->onAccessibleAction = [this](int r) { AccessibleAction(r); };

  // The load step.
  window_->Resize(kMenuWidth, kMenuHeight);
  pictateView_->SetBounds(0, 0, pictate_.Width() * platform::kTwipsPerPixel,
                          pictate_.Height() * platform::kTwipsPerPixel);
  state_.menuHotRow = kNoHotRow;
  auto& labels = state_.menuLabels;
  labels[GroupLabel(0)] = CurrentGroupLabel(0);
  for (int g = 1; g < storage::kGroups; ++g) labels[GroupLabel(g)] = PlainGroupLabel(g);
  labels[LabelOf(MenuRow::SelectThree)] = SelectThreeLabel(selectThreeMode);
  labels[LabelOf(MenuRow::SkinChange)] = platform::Tr("スキンチェンジ");
  labels[LabelOf(MenuRow::About)] = platform::Tr("バージョン情報＆設定");
  labels[LabelOf(MenuRow::Fortune)] = platform::Tr("本日の運勢");
  labels[LabelOf(MenuRow::Quit)] = platform::Tr("終了");
}

void MenuWindow::Show() {
  window_->Show();
  Activated();
}

void MenuWindow::Activated() {
  window_->SetTopmost(1);
  PrintRows();
  DescribeToScreenReaders();
  picmenuView_->Refresh();
  pictateView_->Refresh();
}

void MenuWindow::PrintRows() {
  const MenuState& m = state_;
  for (int row = 0; row < kMenuRows; ++row) {
    UnprintRow(row);
    PrintMenuRow(*this, row, m.menuLabels[static_cast<std::size_t>(row)],
                 row == m.menuHotRow ? platform::kWhite : platform::kBlack);
  }
  DrawMenuBorder(*this);
}

void MenuWindow::AccessibleAction(int r) {
  if (r < 0 || r >= kMenuRows) return;
  MenuCommand(host_, static_cast<std::int16_t>(r));
  if (host_.Closing()) return;
  host_.EndReaderVisit();
  // What a click's release redraws: the rows with the labels the command
  // left.
  PrintRows();
  RefreshRows();
}

void MenuWindow::DescribeToScreenReaders() {
  platform::AccessibleView view;
  view.role = platform::AccessibleRole::Menu;
  view.name = platform::Tr("メニュー");
  for (int r = 0; r < kMenuRows; ++r) {
    platform::AccessibleItem row;
    row.role = platform::AccessibleRole::MenuItem;
    row.name = drawnLabels_[static_cast<std::size_t>(r)];
    row.area = {0, r * kMenuRowHeight, picmenu_.Width(), kMenuRowHeight};
    view.items.push_back(std::move(row));
  }
  if (described_ == view) return;
  described_ = view;
  picmenuView_->SetAccessible(view);
}

void MenuWindow::PointerDown(int /*button*/, double /*x*/, double y) {
  state_.menuPressedRow = TableRow(MenuRowAt(y));
}

void MenuWindow::PointerMove(int /*buttons*/, double /*x*/, double y) {
  MenuState& m = state_;
  const std::int16_t r = TableRow(MenuRowAt(y));
  const auto& labels = m.menuLabels;
  ClearMenuRow(*this, m.menuHotRow);
  PrintMenuRow(*this, m.menuHotRow, labels[static_cast<std::size_t>(m.menuHotRow)],
               platform::kBlack);
  PaintRow(r, selbtn_);
  PrintMenuRow(*this, r, labels[static_cast<std::size_t>(r)], platform::kWhite);
  m.menuHotRow = r;
  DrawMenuBorder(*this);
  DescribeToScreenReaders();
  picmenuView_->Refresh();
}

void MenuWindow::PointerUp(int button, double x, double y) {
  const int row = MenuRowAt(y);
  if (row == state_.menuPressedRow && row >= 0 && row < kMenuLabels) {
    MenuCommand(host_, static_cast<std::int16_t>(row));
    // The end command leaves nothing to redraw.
    if (host_.Closing()) return;
  }
  PointerMove(button, x, y);
}

void MenuWindow::SetMenuStrip(const std::optional<platform::Surface>& picture) {
  platform::PutPicture(pictate_, picture ? *picture : assets::BuiltinMenuStrip());
  pictateView_->Refresh();
}

void MenuWindow::PaintRow(int r, const platform::Surface& background) {
  platform::BitBlt(picmenu_, 0, r * kMenuRowHeight, picmenu_.Width(), kMenuRowHeight, &background,
                   0, 0, platform::RasterOp::Copy);
  // Rows past the surface are clipped away whole and change nothing.
  if (r >= 0 && r < kMenuRows) {
    drawnLabels_[static_cast<std::size_t>(r)].clear();
    rowBackground_[static_cast<std::size_t>(r)] = &background;
  }
}

void MenuWindow::UnprintRow(int r) {
  if (r < 0 || r >= kMenuRows) return;
  drawnLabels_[static_cast<std::size_t>(r)].clear();
  platform::BitBlt(picmenu_, 0, r * kMenuRowHeight, picmenu_.Width(), kMenuRowHeight,
                   rowBackground_[static_cast<std::size_t>(r)], 0, 0, platform::RasterOp::Copy);
}

void MenuWindow::Print(double x, double y, platform::Color color, const std::string& text) {
  picmenu_.SetForeColor(color);
  picmenu_.SetCurrentX(x);
  picmenu_.SetCurrentY(y);
  os_.text.Print(picmenu_, text);
  // A row's label is printed once over its cleared background.
  const int r = static_cast<int>(y) / kMenuRowHeight;
  if (y >= 0 && r < kMenuRows) drawnLabels_[static_cast<std::size_t>(r)] = text;
}

void MenuWindow::Line(int x1, int y1, int x2, int y2, platform::Color color) {
  picmenu_.Line(x1, y1, x2, y2, color);
}

void MenuWindow::RefreshRows() {
  DescribeToScreenReaders();
  picmenuView_->Refresh();
}

void MenuWindow::MoveTo(int left, int top) {
  window_->Move(left, top);
}

void MenuWindow::Hide() {
  window_->Hide();
}

}  // namespace menu
