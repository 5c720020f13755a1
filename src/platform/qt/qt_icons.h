// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QMimeDatabase>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/icons.h"
#include "platform/posix/icon_theme.h"

namespace platform::qt {

// File icons from the freedesktop icon theme: a folder's, a program's, a
// desktop entry's own Icon=, or the icon of the file's MIME type. The theme
// is searched by our own lookup and the files decoded by the reader of
// their format only, so that only what the icons need is loaded.
class QtIcons final : public Icons {
 public:
  QtIcons();

  bool DrawIcon(Surface& surface, int x, int y, const std::string& path) override;

  // The same drawing into a buffer of width * height pixels 0xFFRRGGBB,
  // row by row, as a surface holds them, at scale device pixels to the
  // logical pixel: the icon is rendered at 32 * scale from the theme.
  bool DrawIconInto(std::uint32_t* pixels, int width, int height, int x, int y,
                    const std::string& path, int scale = 1);

  // The 32 x 32 picture (premultiplied ARGB) drawn for path, or null when
  // it has none; side gives another size. It stays valid as long as this
  // object.
  const QImage* IconOf(const std::string& path, int side = 32);

 private:
  const QImage* EntryIcon(const std::string& path, int side);
  const QImage* ByType(const std::string& path, int side);
  const QImage* Themed(const QString& name, int side);
  const QImage* FromFile(const std::string& file, int side);

  std::unique_ptr<posix::IconThemes> themes_;
  QMimeDatabase mimes_;
  // Rendered icons by theme name or icon file: many files share a type,
  // and rendering (an SVG above all) is the costly step.
  std::unordered_map<std::string, std::optional<QImage>> rendered_;
};

}  // namespace platform::qt
