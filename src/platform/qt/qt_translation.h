// SPDX-License-Identifier: MIT
#pragma once

namespace platform::qt {

// Qt's own texts in the widgets it builds (the file dialog's column
// headers, tool buttons and menus, the edit menu of text fields) in
// Japanese, as everything else the launcher shows, whatever the desktop's
// language. Call before building such a widget: the catalogue is read at
// the first call only, so that start-up does not pay for it. Without
// Debian's Qt translations installed, those texts stay in English.
void LoadQtTranslations();

}  // namespace platform::qt
