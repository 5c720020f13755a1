// SPDX-License-Identifier: MIT
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_full_screen.h"

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include "platform/alsa/alsa_sound.h"
#include "platform/freetype/face_store.h"
#include "platform/freetype/freetype_text.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_device_scale.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_gate.h"
#include "platform/qt/qt_input.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_process.h"
#include "platform/qt/qt_screen.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_tip.h"
#include "platform/qt/qt_translation.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_x11.h"

namespace platform::qt {

namespace {

constexpr int kTrimAfterStartMs = 1000;

// Setting up the icon theme takes longer than the rest of the services
// together, and a bar of empty slots draws no icon: it waits for the first.
class DeferredIcons : public Icons {
 public:
  bool DrawIcon(Surface& surface, int x, int y, const std::string& path) override {
    if (!icons_) icons_ = CreateIcons();
    return icons_->DrawIcon(surface, x, y, path);
  }

 private:
  std::unique_ptr<Icons> icons_;
};

// The C library serves a block of this size or more with a mapping of its
// own, given back whole when the block is freed. Left to itself it raises
// that bound to the largest block freed so far, and then a window's
// buffers made again (the menu's, at each showing) come from the heap,
// which only shrinks from its top. And one heap for all threads: the
// short-lived ones (the font preload, the sound) would each keep a heap of
// their own, with what they freed in it, for the rest of the run.
void SetUpTheHeap() {
  constexpr int kOwnMappingBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_ARENA_MAX, 1);
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv,
                                               std::vector<std::string>& japaneseFaces,
                                               std::unique_ptr<freetype::FaceStore>& faces) {
  // The first picture prints text: fontconfig reads its configuration and
  // finds the Japanese faces while Qt loads its platform plugin and
  // connects to the X server.
  SetUpTheHeap();
  FontConfigPreload fontConfig;
  auto application = std::make_unique<QApplication>(argc, argv);
  fontConfig.Wait();
  japaneseFaces = fontConfig.JapaneseFaces();
  faces = fontConfig.TakeFaces();
  // Once per run: without such a face every label is a row of boxes.
  std::fputs(MissingJapaneseFontWarning(japaneseFaces).c_str(), stderr);
  return application;
}

// Qt's texts in the dialogs it builds are read in Japanese at the first
// dialog that has any, not at start-up.
class TranslatedDialogs : public Dialogs {
 public:
  MessageAnswer MessageBox(const std::string& text, const std::string& title,
                           MessageButtons buttons) override {
    LoadQtTranslations();
    return dialogs_->MessageBox(text, title, buttons);
  }
  std::optional<std::string> OpenFile(const std::string& title,
                                      const std::vector<FileFilter>& filters) override {
    LoadQtTranslations();
    return dialogs_->OpenFile(title, filters);
  }
  // A menu of the launcher's own items has no text of Qt's.
  std::optional<int> PopupMenu(const std::vector<std::string>& items) override {
    return dialogs_->PopupMenu(items);
  }

 private:
  std::unique_ptr<Dialogs> dialogs_ = CreateDialogs();
};

// The program's arguments, with the platform named when it must be.
std::vector<std::string> QtArgumentText(int argc, char** argv) {
  std::vector<std::string> text(argv, argv + argc);
  if (MustAskForX11()) text.insert(text.begin() + (argc > 0 ? 1 : 0), {"-platform", "xcb"});
  return text;
}

// Qt's argv: pointers into the text, ending with a null pointer.
std::vector<char*> PointersInto(std::vector<std::string>& text) {
  std::vector<char*> pointers;
  for (std::string& argument : text) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

QtBackend::QtBackend(int argc, char** argv)
    : qtArgumentText_(QtArgumentText(argc, argv)),
      qtArgv_(PointersInto(qtArgumentText_)),
      qtArgc_(static_cast<int>(qtArgv_.size()) - 1),
      application_(StartApplication(qtArgc_, qtArgv_.data(), japaneseFaces_, preloadedFaces_)),
      gate_(std::make_unique<HandlerGate>()),
      keyboard_(std::make_unique<KeyboardState>()),
      x11_(std::make_unique<X11>()),
      windows_(std::make_unique<QtWindowSystem>(*gate_, *keyboard_, *x11_)),
      screen_(std::make_unique<QtScreen>(*gate_)),
      input_(std::make_unique<QtInput>(*keyboard_)),
      text_(std::make_unique<freetype::FreeTypeText>(DesktopTextSetup(japaneseFaces_), &DeviceScale,
                                                     std::move(preloadedFaces_))),
      pictures_(std::make_unique<QtPictures>()),
      icons_(std::make_unique<DeferredIcons>()),
      dialogs_(std::make_unique<TranslatedDialogs>()),
      shell_(CreateShell()),
      sound_(std::make_unique<alsa::AlsaSound>()),
      clock_(std::make_unique<QtClock>()),
      process_(std::make_unique<QtProcess>(*gate_)) {
  // The program ends when the logic says so, never because a window closed.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallAccessibleFactory();
  windows_->SetJapaneseFaces(japaneseFaces_);
  tips_ = std::make_unique<TipWindow>(*text_);
  windows_->SetTips(tips_.get());
  fullScreen_ =
      std::make_unique<FullScreenWatch>(x11_->Connection(), x11_->Root(), *gate_, *screen_);
  screen_->SetFullScreenWatch(fullScreen_.get());
  services_ =
      std::make_unique<Platform>(Platform{*windows_, *screen_, *input_, *text_, *pictures_, *icons_,
                                          *dialogs_, *shell_, *sound_, *clock_, *process_});
}

QtBackend::~QtBackend() = default;

void QtBackend::AddProgramIcon(int side, const std::vector<std::uint8_t>& rgba) {
  if (side <= 0 || rgba.size() != static_cast<std::size_t>(side) * side * 4) return;
  const QImage picture(rgba.data(), side, side, side * 4, QImage::Format_RGBA8888);
  QIcon icon = QApplication::windowIcon();
  icon.addPixmap(QPixmap::fromImage(picture.copy()));
  QApplication::setWindowIcon(icon);
}

int QtBackend::Run() {
  // Start-up reads files, decodes pictures and looks up fonts in memory it
  // frees again; once the first pictures are on the screen the freed
  // memory goes back to the system instead of staying with the process
  // for the rest of its run.
  QTimer::singleShot(kTrimAfterStartMs, [this] {
    text_->ReleaseLookups();
    malloc_trim(0);
  });
  return QApplication::exec();
}

}  // namespace platform::qt
