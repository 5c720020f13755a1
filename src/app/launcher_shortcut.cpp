// SPDX-License-Identifier: MIT
// The shortcut that brings the bar down for the keyboard.
#include <cstdio>

#include "app/key_chord.h"
#include "app/launcher.h"
#include "autohide/auto_hide.h"
#include "bar/bar.h"
#include "platform/translation.h"

namespace app {

bool Launcher::UseShortcut(const platform::KeyChord& chord) {
  const std::string keys = KeyChordText(chord);
  const std::string problem = os_.windows.GrabShortcut(chord);
  if (!problem.empty()) {
    // Started from the autostart entry nobody reads the standard error:
    // the box says it too, once, and the bar works as without the option.
    std::fprintf(stderr, "mendle-launch: the shortcut %s cannot be used: %s; running without it\n",
                 keys.c_str(), problem.c_str());
    os_.dialogs.MessageBox(platform::Tr("ショートカット %1 を使えませんでした。\n"
                                        "ショートカットなしで動き続けます。",
                                        keys) +
                               "\n\n(" + problem + ")",
                           "Mendle Launch", platform::MessageButtons::Ok);
    return false;
  }
  os_.windows.onShortcut = [this] { BringBarForKeys(); };
  return true;
}

void Launcher::BringBarForKeys() {
  if (unloading_ || !form1_ || !autoHide_) return;
  // Pressed again while the bar has the keys, the focus it would note is
  // the bar's own: the window to go back to stays the first one.
  if (!keyboardVisit_) os_.windows.NoteFocusOwner();
  keyboardVisit_ = true;
  autoHide_->HoldDown();
  form1_->TakeKeys();
}

void Launcher::EndKeyboardVisit() {
  if (!keyboardVisit_) return;
  DropKeyboardVisit();
  os_.windows.GiveFocusBack();
}

void Launcher::DropKeyboardVisit() {
  if (!keyboardVisit_) return;
  keyboardVisit_ = false;
  // A screen reader's hold, when one pressed something, lasts until it is
  // done.
  if (autoHide_ && !readerVisit_) autoHide_->ReleaseHold();
}

void Launcher::OpenMainMenu() {
  if (unloading_ || !form1_ || !autoHide_) return;
  // Pressed by a screen reader, with the pointer anywhere: the bar and the
  // menu stay down until the reader is done with them or the pointer comes
  // and goes.
  autoHide_->HoldDown();
  readerVisit_ = true;
  ShowMainMenu();
}

void Launcher::EndReaderVisit() {
  if (!readerVisit_) return;
  readerVisit_ = false;
  // The keys' hold, when the shortcut gave one, lasts until they are done.
  if (autoHide_ && !keyboardVisit_) autoHide_->ReleaseHold();
}

}  // namespace app
