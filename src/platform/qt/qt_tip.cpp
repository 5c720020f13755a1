// SPDX-License-Identifier: MIT
#include "platform/qt/qt_tip.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <algorithm>

#include "platform/freetype/freetype_text.h"

namespace platform::qt {

namespace {

// As Qt's own tips: below and right of the pointer, gone after ten seconds.
constexpr QPoint kBelowPointer(2, 16);
constexpr int kAbovePointer = 24;
constexpr int kExpireMs = 10000;
// Between the text and the one-pixel frame.
constexpr int kPadX = 3;
constexpr int kPadY = 1;
constexpr int kFrame = 1;
const Font kTipFont{"", 9};

Color ColorOf(const QColor& c) {
  return Rgb(c.red(), c.green(), c.blue());
}

}  // namespace

// Holds a reference to the TipWindow's picture, so a new Surface assigned there is what the next
// paint shows. The TipWindow must outlive it.
class TipWindow::TipWidget : public QWidget {
 public:
  explicit TipWidget(const Surface& picture)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
        picture_(picture) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (picture_.Width() <= 0) return;
    const int scale = picture_.Scale();
    // Wraps the surface's device pixels without copying them, at four bytes each, so the image
    // must not outlive this paint.
    QImage image(reinterpret_cast<const uchar*>(picture_.DeviceBits()), picture_.DeviceWidth(),
                 picture_.DeviceHeight(), static_cast<qsizetype>(picture_.DeviceWidth()) * 4,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(
        QRectF(area), image,
        QRectF(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale));
  }

 private:
  const Surface& picture_;
};

TipWindow::TipWindow(freetype::FreeTypeText& text) : text_(text) {
  expire_.setSingleShot(true);
  QObject::connect(&expire_, &QTimer::timeout, [this] { Hide(); });
}

TipWindow::~TipWindow() {
  // Runs before the members are destroyed, so the widget never refers to a dead picture.
  delete widget_;
}

bool TipWindow::Visible() const {
  return widget_ && widget_->isVisible();
}

void TipWindow::Show(QPoint pointer, const std::string& text, const void* owner) {
  if (text.empty()) {
    HideFor(owner);
    return;
  }
  // The same tip for the same owner stays where it is, as Qt's does: the
  // pointer resting again within a slot moves nothing.
  if (Visible() && text == shown_ && owner == owner_) return;
  if (!widget_) widget_ = new TipWidget(picture_);
  // A visible tip with the same text but another owner skips the drawing and is only moved.
  if (text != shown_ || !Visible()) {
    const QPalette palette = QGuiApplication::palette();
    const freetype::FreeTypeText::Extent extent = text_.ExtentOf(kTipFont, text);
    // Padding and frame count on both sides: a text of 100 x 12 gives a tip of 108 x 16.
    const int width = extent.width + 2 * (kPadX + kFrame);
    const int height = extent.height + 2 * (kPadY + kFrame);
    const Color ink = ColorOf(palette.color(QPalette::ToolTipText));
    picture_ = Surface(width, height, ColorOf(palette.color(QPalette::ToolTipBase)));
    picture_.Line(0, 0, width, 0, ink);
    picture_.Line(0, height - 1, width, height - 1, ink);
    picture_.Line(0, 0, 0, height, ink);
    picture_.Line(width - 1, 0, width - 1, height, ink);
    picture_.SetTextFont(kTipFont);
    picture_.SetForeColor(ink);
    picture_.SetCurrentX(kFrame + kPadX);
    picture_.SetCurrentY(kFrame + kPadY);
    text_.Print(picture_, text);
    widget_->setFixedSize(width, height);
    shown_ = text;
  }
  owner_ = owner;
  QPoint place = pointer + kBelowPointer;
  if (const QScreen* screen = QGuiApplication::screenAt(pointer)) {
    const QRect room = screen->geometry();
    // QRect::right() is the last column inside, hence the + 1. On a screen 1920 wide at 0, a tip
    // 108 wide for a pointer at x 1900 would end at 2010, so it moves to 1812.
    if (place.x() + widget_->width() > room.right() + 1)
      place.setX(std::max(room.left(), room.right() + 1 - widget_->width()));
    // Flips above the pointer instead of sliding up, which could put the tip under the pointer.
    if (place.y() + widget_->height() > room.bottom() + 1)
      place.setY(pointer.y() - kAbovePointer - widget_->height());
  }
  widget_->move(place);
  widget_->show();
  // show() repaints nothing when the widget is already visible, so a changed text needs this.
  widget_->update();
  expire_.start(kExpireMs);
}

void TipWindow::HideFor(const void* owner) {
  if (owner == owner_) Hide();
}

// shown_ keeps its text, which is why Show also tests Visible() before it leaves a tip alone.
void TipWindow::Hide() {
  expire_.stop();
  owner_ = nullptr;
  if (widget_) widget_->hide();
}

}  // namespace platform::qt
