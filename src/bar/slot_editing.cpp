#include "bar/slot_editing.h"

#include <string>
#include <vector>

#include "app/launcher.h"
#include "bar/form1.h"
#include "bar/group_images.h"
#include "bar/pointer.h"
#include "bar/slot_table.h"
#include "platform/dialogs.h"

namespace bar {

namespace {

// Draws slot s anew on the bar for path: the empty look, its icon, its
// frame.
void DrawNewSlot(app::Launcher& app, int s, const std::string& path) {
  DrawEmptyLook(app, s);
  DrawSlotIcon(app, app.form1->Picbar, s, path);
  DrawSlotFrame(app.form1->Picbar, s);
}

}  // namespace

void RegisterSlot(app::Launcher& app, int s) {
  const std::vector<platform::FileFilter> filters{{"実行可能ファイル", "*.exe"},
                                                  {"すべてのファイル", "*.*"}};
  const std::optional<std::string> chosen = app.os.dialogs.OpenFile("ボタンの登録", filters);
  // The session may have ended the program while the dialog was open; the
  // slot file is written by then.
  if (!chosen || chosen->empty() || app.Closing()) return;
  if (!IsSlot(s)) return;
  app.bar.SlotTable.At(app.bar.currentGroup, s) = *chosen;
  DrawNewSlot(app, s, *chosen);
  CaptureEditedBar(app, {s});
}

void DeleteSlot(app::Launcher& app) {
  BarState& b = app.bar;
  const int s = b.contextSlot;
  if (!IsSlot(s)) return;
  const std::string path = b.SlotTable.At(b.currentGroup, s);
  if (path.empty()) return;
  const platform::MessageAnswer answer = app.os.dialogs.MessageBox(
      path + "\r" + "削除していいですか。", path, platform::MessageButtons::YesNo);
  if (answer != platform::MessageAnswer::Yes || app.Closing()) return;
  DrawEmptyLook(app, s);
  DrawSlotFrame(app.form1->Picbar, s);
  CaptureEditedBar(app, {s});
  b.SlotTable.At(b.currentGroup, s).clear();
  app.os.sound.Play(app.DataFile("noroi.wav"), platform::SoundMode::Background);
}

void PicbarDrop(app::Launcher& app, const platform::DropData& data, double x) {
  BarState& b = app.bar;
  const int s = PointerSlot(app, x);
  if (s < 0) return;
  // A list that holds no file has nothing to register or hand over.
  if (!data.hasFileList || data.files.empty()) return;
  const std::string& first = data.files.front();
  std::string& entry = b.SlotTable.At(b.currentGroup, s);
  if (entry.empty()) {
    // An empty name would register nothing but an empty slot.
    if (first.empty()) return;
    entry = first;
    DrawNewSlot(app, s, first);
    if (s != b.highlightSlot) DrawNormalLook(app, b.highlightSlot);
    CaptureEditedBar(app, {s});
    return;
  }
  const std::string program = entry;
  for (const std::string& file : data.files) {
    if (file.empty()) continue;
    // Each file goes to the program as one argument of its own. The short
    // form is the path itself here; a file gone since the drop has none and
    // is passed as delivered, never as a run of blanks.
    std::string parameter = ShortPath(app, file);
    if (parameter.find_first_not_of(' ') == std::string::npos) parameter = file;
    app.os.shell.Open(program, {parameter});
  }
}

}  // namespace bar
