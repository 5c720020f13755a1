#pragma once

#include <string>
#include <vector>

namespace app {
class Launcher;
}

namespace bar {

// The captions of the bar's context menu popup_M, top to bottom.
std::vector<std::string> BarMenuItems();

// Opens popup_M on Form2 at the pointer and runs the chosen command before
// it returns: "登録削除" deletes contextSlot, "登録変更" registers into it,
// "終了" closes Form1.
void OpenBarMenu(app::Launcher& app);

}  // namespace bar
