#include "platform/qt/qt_text.h"

#include <fontconfig/fontconfig.h>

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

std::unique_ptr<freetype::FaceStore> OpenFirstFaces(const std::vector<std::string>& japanese) {
  auto faces = std::make_unique<freetype::FaceStore>();
  freetype::FaceStore::Warm(faces->Matched(kDesktopFaceGuess), U'a');
  if (!japanese.empty()) freetype::FaceStore::Warm(faces->Installed(japanese.front()), U'あ');
  return faces;
}

}  // namespace

FontConfigPreload::FontConfigPreload() {
  try {
    thread_ = std::thread([this] {
      FcInit();
      japaneseFaces_ = FindJapaneseFaces();
      faces_ = OpenFirstFaces(japaneseFaces_);
    });
  } catch (const std::system_error&) {
    // No thread: the list is made here, and Qt reads the configuration
    // again when it first needs it.
    japaneseFaces_ = FindJapaneseFaces();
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
