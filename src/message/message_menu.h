#pragma once

namespace app {
class Launcher;
}

namespace message {

// Opens m_moji, the message window's context menu, at the pointer on the
// hidden Form2, and runs the chosen command once the menu has closed.
void OpenMessageMenu(app::Launcher& app);

}  // namespace message
