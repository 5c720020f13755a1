// SPDX-License-Identifier: MIT
// Registering, deleting and dropping files onto the bar's slots.
#include <string>
#include <vector>

#include "bar/bar.h"
#include "bar/bar_host.h"
#include "bar/slot_table.h"
#include "platform/dialogs.h"
#include "platform/translation.h"

namespace bar {

void Bar::DrawNewSlot(int s, const std::string& path) {
  DrawEmptyLook(s);
  DrawSlotIcon(Picbar_, s, path);
  DrawSlotFrame(Picbar_, s);
}

void Bar::RegisterSlot(int s) {
  const std::vector<platform::FileFilter> filters{{platform::Tr("実行可能ファイル"), "*.exe"},
                                                  {platform::Tr("すべてのファイル"), "*.*"}};
  const std::optional<std::string> chosen =
      os_.dialogs.OpenFile(platform::Tr("ボタンの登録"), filters);
  // The session may have ended the program while the dialog was open; the
  // slot file is written by then.
  if (!chosen || chosen->empty() || host_.Closing()) return;
  if (!IsSlot(s)) return;
  state_.SlotTable.At(state_.currentGroup, s) = *chosen;
  DrawNewSlot(s, *chosen);
  CaptureEditedBar({s});
}

void Bar::DeleteSlot() {
  BarState& b = state_;
  const int s = b.contextSlot;
  if (!IsSlot(s)) return;
  const std::string path = b.SlotTable.At(b.currentGroup, s);
  if (path.empty()) return;
  const platform::MessageAnswer answer = os_.dialogs.MessageBox(
      path + "\r" + platform::Tr("削除していいですか。"), path, platform::MessageButtons::YesNo);
  if (answer != platform::MessageAnswer::Yes || host_.Closing()) return;
  b.SlotTable.At(b.currentGroup, s).clear();
  DrawEmptyLook(s);
  DrawSlotFrame(Picbar_, s);
  CaptureEditedBar({s});
  os_.sound.Play(host_.DataFile("noroi.wav"), platform::SoundMode::Background);
}

void Bar::PicbarDrop(const platform::DropData& data, double x) {
  BarState& b = state_;
  const int s = PointerSlot(x);
  if (s < 0) return;
  // A list that holds no file has nothing to register or hand over.
  if (!data.hasFileList || data.files.empty()) return;
  const std::string& first = data.files.front();
  std::string& entry = b.SlotTable.At(b.currentGroup, s);
  if (entry.empty()) {
    // An empty name would register nothing but an empty slot.
    if (first.empty()) return;
    entry = first;
    DrawNewSlot(s, first);
    if (s != b.highlightSlot) DrawNormalLook(b.highlightSlot);
    CaptureEditedBar({s});
    return;
  }
  // A program that is gone cannot take them: the user hears why.
  if (TellIfMissing(s)) return;
  const std::string program = entry;
  for (const std::string& file : data.files) {
    if (file.empty()) continue;
    // Each file goes to the program as one argument of its own, by its
    // short form; a file gone since the drop has none and is passed as
    // delivered, never as a run of blanks.
    std::string parameter = ShortPath(file);
    if (parameter.find_first_not_of(' ') == std::string::npos) parameter = file;
    os_.shell.Open(program, {parameter});
  }
}

}  // namespace bar
