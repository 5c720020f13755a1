// SPDX-License-Identifier: MIT
// File icons from the freedesktop icon theme, drawn 32 x 32 into surfaces.
#include <sys/stat.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cctype>

#include "platform/files.h"
#include "platform/posix/desktop_entry.h"
#include "platform/posix/icon_theme_choice.h"
#include "platform/posix/spawn.h"
#include "platform/qt/qt_device_scale.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_x11.h"

namespace platform::qt {

namespace {

constexpr int kIconSize = 32;

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether an executable file really is a program (a binary or a script),
// as opposed to a document that carries an execute bit.
bool LooksLikeProgram(const std::string& path) {
  std::optional<std::string> head = ReadFileBytes(path, 4);
  return head && (head->rfind("#!", 0) == 0 || *head ==
                                                   "\x7F"
                                                   "ELF");
}

// The folders that hold icon themes, as the freedesktop icon theme
// specification lists them.
QStringList IconFolders() {
  QStringList folders;
  const QString home = QDir::homePath();
  QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  if (dataHome.isEmpty()) dataHome = home + "/.local/share";
  folders << dataHome + "/icons" << home + "/.icons";
  QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dataDirs.isEmpty()) dataDirs = "/usr/local/share:/usr/share";
  for (const QString& dir : dataDirs.split(':', Qt::SkipEmptyParts)) folders << dir + "/icons";
  return folders;
}

// The icon theme the user chose where Qt's platform theme does not say
// (its generic one, on Xfce, LXDE or MATE without Qt's GTK theme): the
// XSETTINGS manager's Net/IconThemeName, else the configuration files GTK
// and KDE programs read. Read once, at the first icon drawn.
std::optional<std::string> UserIconTheme() {
  if (const std::optional<std::string> settings = ReadXSettings()) {
    if (auto theme = posix::XSettingsString(*settings, "Net/IconThemeName")) return theme;
  }
  const QString home = QDir::homePath();
  QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (configHome.isEmpty()) configHome = home + "/.config";
  return posix::ConfiguredIconTheme(configHome.toStdString(), home.toStdString());
}

// Without a desktop environment Qt may know neither where themes live (as
// on the offscreen platform) nor which theme to use, and its default,
// hicolor, holds almost no file-type icons: fill in what is missing, take
// the theme the user chose, else an installed full theme. Qt's own loader gets the same settings,
// for whatever of Qt's draws a themed icon (the file dialog).
std::unique_ptr<posix::IconThemes> EnsureIconTheme() {
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& folder : IconFolders()) {
    if (!paths.contains(folder) && QFileInfo(folder).isDir()) paths << folder;
  }
  QIcon::setThemeSearchPaths(paths);
  // Desktop entries may name an icon that lies loose in the pixmaps folder.
  QStringList fallback = QIcon::fallbackSearchPaths();
  if (!fallback.contains("/usr/share/pixmaps")) {
    fallback << "/usr/share/pixmaps";
    QIcon::setFallbackSearchPaths(fallback);
  }
  if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName("hicolor");

  posix::IconSearch search;
  for (const QString& folder : paths) search.themeFolders.push_back(folder.toStdString());
  for (const QString& folder : fallback) search.pixmapFolders.push_back(folder.toStdString());
  search.fallbackTheme = QIcon::fallbackThemeName().toStdString();
  auto themes =
      std::make_unique<posix::IconThemes>(std::move(search), QIcon::themeName().toStdString());
  // Qt's generic platform theme answers hicolor, which is nobody's choice.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") {
    const std::optional<std::string> chosen = UserIconTheme();
    if (chosen && themes->Installed(*chosen)) {
      // The user's choice stands, as in the desktop's own programs: what it
      // lacks comes from hicolor and the loose icons.
      QIcon::setThemeName(QString::fromStdString(*chosen));
      themes->UseTheme(*chosen);
      return themes;
    }
  }
  if (themes->Find("folder", kIconSize) && themes->Find("text-x-generic", kIconSize)) return themes;
  for (const char* name : {"Adwaita", "breeze", "oxygen", "Tango", "gnome"}) {
    if (themes->Installed(name)) {
      QIcon::setThemeName(name);
      themes->UseTheme(name);
      break;
    }
  }
  return themes;
}

// The reader of a file's format: the one its suffix names, so that nothing
// else is loaded (a reader left to guess asks every image plugin Qt has,
// loading them all), or a guessing one for other suffixes.
std::unique_ptr<QImageReader> FormatReader(QBuffer& bytes, const char* format) {
  bytes.seek(0);
  auto reader = std::make_unique<QImageReader>(&bytes, format);
  if (format != nullptr) reader->setAutoDetectImageFormat(false);
  if (!reader->canRead()) return nullptr;
  return reader;
}

const char* FormatOf(posix::IconFile::Format format) {
  switch (format) {
    case posix::IconFile::Format::Png:
      return "png";
    case posix::IconFile::Format::Svg:
      return "svg";
    case posix::IconFile::Format::Xpm:
      return "xpm";
  }
  return nullptr;
}

// The format an icon file's own suffix names, or none.
const char* FormatOfSuffix(const std::string& file) {
  const std::size_t dot = file.find_last_of("./");
  if (dot == std::string::npos || file[dot] != '.') return nullptr;
  std::string suffix = file.substr(dot + 1);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* known : {"png", "xpm", "svg", "svgz"}) {
    if (suffix == known) return known;
  }
  return nullptr;
}

// Of a file holding several pictures (an .ico), the smallest that is at
// least side x side, else the largest.
QImage BestOf(QImageReader& reader, int side) {
  QImage best = reader.read();
  while (reader.jumpToNextImage()) {
    QImage next = reader.read();
    if (next.isNull()) break;
    const bool bestFits = best.width() >= side && best.height() >= side;
    const bool nextFits = next.width() >= side && next.height() >= side;
    const qint64 bestArea = qint64(best.width()) * best.height();
    const qint64 nextArea = qint64(next.width()) * next.height();
    if (best.isNull() || (nextFits && (!bestFits || nextArea < bestArea)) ||
        (!bestFits && !nextFits && nextArea > bestArea))
      best = std::move(next);
  }
  return best;
}

// Decodes an icon file for a box of side x side pixels: a drawing
// rendered to fit the box, a picture as it is, or made smaller to fit.
QImage Decode(QImageReader& reader, int side) {
  const bool drawing = reader.format().startsWith("svg");
  if (drawing) {
    QSize size = reader.size();
    if (size.isEmpty()) {
      size = QSize(side, side);
    } else {
      size.scale(side, side, Qt::KeepAspectRatio);
    }
    reader.setScaledSize(size);
  }
  QImage image = drawing || reader.imageCount() <= 1 ? reader.read() : BestOf(reader, side);
  if (image.isNull()) return image;
  // In the formats Qt's pixmaps keep, so that scaling gives the pixels a
  // themed QIcon gives.
  image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
  if (image.width() > side || image.height() > side)
    image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

// An icon at side x side pixels; smaller pictures are scaled up and
// pictures of another shape are centred, as the icon box is square.
std::optional<QImage> Boxed(QImage image, int side) {
  if (image.isNull()) return std::nullopt;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.width() == side && image.height() == side) return image;
  QImage scaled = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage boxed(side, side, QImage::Format_ARGB32_Premultiplied);
  boxed.fill(Qt::transparent);
  QPainter painter(&boxed);
  painter.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
  return boxed;
}

// No icon file is this large; a larger one is not read.
constexpr std::size_t kMaxIconFileBytes = 16u << 20;

std::optional<QImage> LoadIconFile(const std::string& file, const char* format, int side) {
  // Read here, where only a plain file is read and a named pipe cannot
  // stall the bar, rather than by Qt's own open.
  const std::optional<std::string> bytes = ReadFileBytes(file, kMaxIconFileBytes);
  if (!bytes) return std::nullopt;
  QByteArray held = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
  QBuffer buffer(&held);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  std::unique_ptr<QImageReader> reader = FormatReader(buffer, format);
  // A file whose suffix is not what it holds is left to the guessing reader.
  if (!reader && format != nullptr) reader = FormatReader(buffer, nullptr);
  if (reader == nullptr) return std::nullopt;
  return Boxed(Decode(*reader, side), side);
}

}  // namespace

QtIcons::QtIcons() : themes_(EnsureIconTheme()) {}

bool QtIcons::DrawIcon(Surface& surface, int x, int y, const std::string& path) {
  if (!DrawIconInto(surface.Bits(), surface.Width(), surface.Height(), x, y, path)) return false;
  // The icon again at the device's resolution, from the theme's larger
  // picture rather than from the 32-pixel one scaled up.
  if (const int scale = std::max(DeviceScale(), surface.Scale()); scale > 1) {
    surface.SetScale(scale);
    DrawIconInto(surface.DeviceBits(), surface.DeviceWidth(), surface.DeviceHeight(), x * scale,
                 y * scale, path, scale);
  }
  return true;
}

bool QtIcons::DrawIconInto(std::uint32_t* pixels, int width, int height, int x, int y,
                           const std::string& path, int scale) {
  const int side = kIconSize * scale;
  const QImage* icon = IconOf(path, side);
  if (icon == nullptr) return false;
  if (pixels == nullptr || width <= 0 || height <= 0) return true;
  QImage target(reinterpret_cast<uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32);
  {
    QPainter painter(&target);
    painter.drawImage(x, y, *icon);
  }
  // Surfaces keep the top byte of every pixel set.
  for (int row = std::max(y, 0); row < std::min(y + side, height); ++row) {
    std::uint32_t* line = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    for (int col = std::max(x, 0); col < std::min(x + side, width); ++col) line[col] |= 0xFF000000u;
  }
  return true;
}

const QImage* QtIcons::IconOf(const std::string& path, int side) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return nullptr;
  if (S_ISDIR(st.st_mode)) {
    if (const QImage* icon = Themed("folder", side)) return icon;
    return ByType(path, side);
  }
  if (S_ISREG(st.st_mode) && EndsWith(path, ".desktop")) {
    if (const QImage* icon = EntryIcon(path, side)) return icon;
  } else if (S_ISREG(st.st_mode) && posix::IsExecutableFile(path) && LooksLikeProgram(path)) {
    if (const QImage* icon = Themed("application-x-executable", side)) return icon;
  }
  return ByType(path, side);
}

// A desktop entry's own Icon=: an absolute file, or a name in the theme
// (some entries add the file extension to the name).
const QImage* QtIcons::EntryIcon(const std::string& path, int side) {
  std::optional<posix::DesktopEntry> entry = posix::DesktopEntry::Load(path);
  if (!entry) return nullptr;
  std::string icon = entry->String("Icon");
  if (icon.empty()) return nullptr;
  if (icon[0] == '/') return FromFile(icon, side);
  for (const char* extension : {".png", ".svg", ".xpm"}) {
    if (EndsWith(icon, extension)) {
      icon.resize(icon.size() - 4);
      break;
    }
  }
  return Themed(QString::fromStdString(icon), side);
}

// The icon of the file's type, as its MIME type names it, then of the
// types it derives from, then a plain document.
const QImage* QtIcons::ByType(const std::string& path, int side) {
  QMimeType type = mimes_.mimeTypeForFile(QString::fromStdString(path));
  QStringList names{type.iconName(), type.genericIconName()};
  for (const QString& parent : type.allAncestors()) {
    QMimeType ancestor = mimes_.mimeTypeForName(parent);
    names << ancestor.iconName() << ancestor.genericIconName();
  }
  names << "application-x-generic"
        << "text-x-generic";
  for (const QString& name : names) {
    if (const QImage* icon = Themed(name, side)) return icon;
  }
  return nullptr;
}

const QImage* QtIcons::Themed(const QString& name, int side) {
  if (name.isEmpty()) return nullptr;
  std::string key = "theme:" + std::to_string(side) + ":" + name.toStdString();
  auto it = rendered_.find(key);
  if (it == rendered_.end()) {
    std::optional<QImage> image;
    if (std::optional<posix::IconFile> file = themes_->Find(name.toStdString(), side))
      image = LoadIconFile(file->path, FormatOf(file->format), side);
    it = rendered_.emplace(key, std::move(image)).first;
  }
  return it->second ? &*it->second : nullptr;
}

const QImage* QtIcons::FromFile(const std::string& file, int side) {
  std::string key = "file:" + std::to_string(side) + ":" + file;
  auto it = rendered_.find(key);
  if (it == rendered_.end()) {
    std::optional<QImage> image;
    if (QFileInfo(QString::fromStdString(file)).isFile())
      image = LoadIconFile(file, FormatOfSuffix(file), side);
    it = rendered_.emplace(key, std::move(image)).first;
  }
  return it->second ? &*it->second : nullptr;
}

std::unique_ptr<Icons> CreateIcons() {
  return std::make_unique<QtIcons>();
}

}  // namespace platform::qt
