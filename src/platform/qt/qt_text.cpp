#include "platform/qt/qt_text.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <system_error>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include "platform/qt/qt_device_scale.h"
#include "platform/qt/qt_fonts.h"

namespace platform::qt {

FontConfigPreload::FontConfigPreload() {
  try {
    thread_ = std::thread([this] {
      FcInit();
      japaneseFaces_ = FindJapaneseFaces();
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

int PointsToPixels(double points) {
  return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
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

const QtTextRenderer::Cached& QtTextRenderer::CachedFor(const Font& font) {
  if (!cached_ || cached_->font.face != font.face || cached_->font.points != font.points) {
    Cached entry;
    entry.font = font;
    entry.qfont = FontFor(font, japaneseFaces_);
    const QFontMetrics metrics(entry.qfont);
    entry.ascent = metrics.ascent();
    entry.height = metrics.height();
    cached_ = std::move(entry);
  }
  return *cached_;
}

namespace {

// Prints the lines into a buffer of scale device pixels to the logical
// pixel, with the cursor at (x, y) logical pixels.
void PrintLines(std::uint32_t* bits, int width, int height, int scale, const QFont& logicalFont,
                int ascent, int lineHeight, const QStringList& lines, double x, double y,
                Color fore) {
  QImage image(reinterpret_cast<uchar*>(bits), width, height, static_cast<qsizetype>(width) * 4,
               QImage::Format_RGB32);
  QPainter painter(&image);
  QFont font = logicalFont;
  font.setPixelSize(logicalFont.pixelSize() * scale);
  painter.setFont(font);
  painter.setPen(QColor(RedOf(fore), GreenOf(fore), BlueOf(fore)));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // The text cursor is the top-left corner of the text, not its baseline;
    // the device rendering keeps the logical baseline.
    painter.drawText(QPointF(x * scale, (y + ascent) * scale), line);
    y += lineHeight;
    x = 0;
  }
}

}  // namespace

void QtTextRenderer::Print(Surface& surface, const std::string& text) {
  const Cached& font = CachedFor(surface.TextFont());
  const QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
  const double x = surface.CurrentX();
  const double y = surface.CurrentY();
  if (surface.Width() > 0 && surface.Height() > 0) {
    const Color fore = surface.ForeColor();
    PrintLines(surface.Bits(), surface.Width(), surface.Height(), 1, font.qfont, font.ascent,
               font.height, lines, x, y, fore);
    // Text is drawn again at the device's resolution, where its glyphs are
    // sharper than any scaled-up picture of them.
    if (const int scale = std::max(DeviceScale(), surface.Scale()); scale > 1) {
      surface.SetScale(scale);
      PrintLines(surface.DeviceBits(), surface.DeviceWidth(), surface.DeviceHeight(), scale,
                 font.qfont, font.ascent, font.height, lines, x, y, fore);
    }
  }
  surface.SetCurrentX(0);
  surface.SetCurrentY(y + font.height * static_cast<double>(lines.size()));
}

}  // namespace platform::qt
