// SPDX-License-Identifier: MIT
#include "platform/qt/qt_text.h"

#include <cstdio>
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

FontConfigPreload::FontConfigPreload() : work_(std::make_shared<Work>()) {
  work_->faces = std::make_unique<freetype::FaceStore>();
  auto load = [work = work_] {
    work->japaneseFaces = FindJapaneseFaces(work->faces->Config());
    OpenFirstFaces(*work->faces, work->japaneseFaces);
    const std::lock_guard<std::mutex> hold(work->mutex);
    work->done = true;
    work->ended.notify_all();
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

void FontConfigPreload::Wait(std::chrono::milliseconds limit) {
  if (!work_) return;
  std::unique_lock<std::mutex> hold(work_->mutex);
  if (!work_->ended.wait_for(hold, limit, [this] { return work_->done; })) {
    hold.unlock();
    std::fprintf(stderr, "mendle-launch: the fonts took over %lld ms to load; starting without\n",
                 static_cast<long long>(limit.count()));
    // The thread keeps its share of the work and drops it when it ends.
    if (thread_.joinable()) thread_.detach();
    work_.reset();
    return;
  }
  japaneseFaces_ = std::move(work_->japaneseFaces);
  faces_ = std::move(work_->faces);
  hold.unlock();
  if (thread_.joinable()) thread_.join();
  work_.reset();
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
