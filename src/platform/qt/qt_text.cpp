#include "platform/qt/qt_text.h"

#include <system_error>
#include <utility>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include "platform/qt/qt_fonts.h"

namespace platform::qt {

namespace {

// The face Qt names for its default font on a desktop without a platform
// theme of its own; the printer matches another name itself.
constexpr const char* kDesktopFaceGuess = "Sans Serif";

// The faces the first texts ask for: the desktop's, the first Japanese
// one, and the dialog face the menu names (installed or not).
void OpenFirstFaces(freetype::FaceStore& faces, const std::vector<std::string>& japanese) {
  freetype::FaceStore::Warm(faces.Matched(kDesktopFaceGuess), U'a');
  if (!japanese.empty()) freetype::FaceStore::Warm(faces.Installed(japanese.front()), U'あ');
  faces.Installed(kDialogFace);
}

}  // namespace

FontConfigPreload::FontConfigPreload() : faces_(std::make_unique<freetype::FaceStore>()) {
  auto load = [this] {
    japaneseFaces_ = FindJapaneseFaces(faces_->Config());
    OpenFirstFaces(*faces_, japaneseFaces_);
  };
  try {
    thread_ = std::thread(load);
  } catch (const std::system_error&) {
    load();  // no thread: here, then
  }
}

FontConfigPreload::~FontConfigPreload() {
  Wait();
}

void FontConfigPreload::Wait() {
  if (thread_.joinable()) thread_.join();
}

QFont FontFor(const Font& font, const std::vector<std::string>& japaneseFaces) {
  QStringList families;
  // The named face only when it is installed: looking for the fallbacks
  // of a missing face costs fontconfig a sort of every font, at start-up.
  const QString face = QString::fromStdString(font.face);
  if (!face.isEmpty() && QFontDatabase::hasFamily(face)) families << face;
  // The desktop's own face comes first when none is named; Qt then takes
  // each character from the first face in the list that has it.
  if (face.isEmpty()) families << QGuiApplication::font().family();
  if (japaneseFaces.empty()) {
    for (const char* japanese : kJapaneseFaces) families << QString::fromLatin1(japanese);
  }
  for (const std::string& japanese : japaneseFaces) families << QString::fromStdString(japanese);
  QFont result;
  result.setFamilies(families);
  result.setPixelSize(PointsToPixels(font.points));
  return result;
}

freetype::TextSetup DesktopTextSetup(std::vector<std::string> japaneseFaces) {
  return {QGuiApplication::font().family().toStdString(), std::move(japaneseFaces)};
}

}  // namespace platform::qt
