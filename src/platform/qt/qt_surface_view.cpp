// SPDX-License-Identifier: MIT
#include "platform/qt/qt_surface_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <utility>

#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_drop_fetch.h"
#include "platform/qt/qt_tip.h"
#include "platform/qt/qt_units.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_x11.h"

namespace platform::qt {

namespace {

// As long as Qt itself waits for a drop's data.
constexpr int kDropTimeoutMs = 5000;

}  // namespace

int ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kButtonLeft;
    case Qt::RightButton:
      return kButtonRight;
    case Qt::MiddleButton:
      return kButtonMiddle;
    default:
      return 0;
  }
}

int ButtonsOf(Qt::MouseButtons buttons) {
  int result = 0;
  if (buttons & Qt::LeftButton) result |= kButtonLeft;
  if (buttons & Qt::RightButton) result |= kButtonRight;
  if (buttons & Qt::MiddleButton) result |= kButtonMiddle;
  return result;
}

DropData DropDataOf(const QMimeData& mime) {
  DropData data;
  if (mime.hasUrls()) {
    for (const QUrl& url : mime.urls()) {
      if (url.isLocalFile()) data.files.push_back(url.toLocalFile().toStdString());
    }
  }
  data.hasFileList = !data.files.empty();
  return data;
}

SurfaceWidget::SurfaceWidget(QWidget* parent, Surface& surface, QtSurfaceView& view)
    : QWidget(parent),
      surface_(&surface),
      view_(&view),
      moveAfterDrop_([this](int buttons, QPoint inWindow) { SwallowedMove(buttons, inWindow); }) {
  // Moves with no button held are reported too.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  show();
}

void SurfaceWidget::Detach() {
  surface_ = nullptr;
  view_ = nullptr;
  image_ = QImage();
  imageBits_ = nullptr;
}

// The finest picture the surface has: its device companion, when it has
// one, carries its scale as the image's device pixel ratio.
const QImage& SurfaceWidget::Image() {
  // Read only: the writing access would count as a change.
  const void* bits = std::as_const(*surface_).DeviceBits();
  const int width = surface_->DeviceWidth();
  const int height = surface_->DeviceHeight();
  if (bits != imageBits_ || image_.width() != width || image_.height() != height) {
    imageBits_ = bits;
    if (width > 0 && height > 0) {
      image_ = QImage(static_cast<const uchar*>(bits), width, height,
                      static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
      image_.setDevicePixelRatio(surface_->Scale());
    } else {
      image_ = QImage();
    }
  }
  return image_;
}

bool SurfaceWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      if (view_ && view_->ShowsOwnTips()) {
        view_->ShowTip(static_cast<QHelpEvent*>(event)->globalPos());
        return true;
      }
      break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Hide:
      if (view_) view_->HideTip();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!surface_) {
    painter.fillRect(event->rect(), palette().window());
    return;
  }
  const Color back = surface_->BackColor();
  const QColor backColor(RedOf(back), GreenOf(back), BlueOf(back));
  const QImage& image = Image();
  const QRect area = event->rect();
  const int scale = surface_->Scale();
  painter.drawImage(
      QRectF(area), image,
      QRectF(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale));
  // Beyond the picture the surface shows its background colour.
  const QRegion outside = QRegion(area) - QRegion(0, 0, surface_->Width(), surface_->Height());
  for (const QRect& rect : outside) painter.fillRect(rect, backColor);
}

QtWindow* SurfaceWidget::Window() const {
  auto* top = dynamic_cast<TopWidget*>(window());
  return top ? top->Owner() : nullptr;
}

void SurfaceWidget::Press(QMouseEvent* event) {
  if (QtWindow* owner = Window()) owner->Pressed(event->globalPosition());
  const int button = ButtonOf(event->button());
  if (view_ && button != 0) view_->PointerDown(button, event->position());
  event->accept();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
  Press(event);
}

// The second press of a double click is a press like any other.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  Press(event);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
  moveAfterDrop_.Delivered();
  if (view_) view_->PointerMove(ButtonsOf(event->buttons()), event->position());
  event->accept();
}

void SurfaceWidget::SwallowedMove(int buttons, QPoint inWindow) {
  if (!view_) return;
  const QPointF logical = QPointF(inWindow) / window()->devicePixelRatioF();
  view_->PointerMove(buttons, mapFrom(window(), logical));
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (QtWindow* owner = Window(); owner && event->buttons() == Qt::NoButton) owner->Released();
  const int button = ButtonOf(event->button());
  if (view_ && button != 0) view_->PointerUp(button, event->position());
  event->accept();
}

// Any drag is let in: what a drop without files means is the logic's call.
void SurfaceWidget::dragEnterEvent(QDragEnterEvent* event) {
  event->acceptProposedAction();
}

void SurfaceWidget::dragMoveEvent(QDragMoveEvent* event) {
  event->acceptProposedAction();
}

void SurfaceWidget::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  if (!view_ || !event->mimeData()) return;
  const QPointF position = event->position();
  const QPointer<SurfaceWidget> self(this);
  const DropData dropped = FetchDropData(*event->mimeData());
  if (!self || !view_) return;
  view_->Dropped(dropped, position);
  if (self && view_) moveAfterDrop_.Arm(static_cast<std::uint32_t>(window()->winId()));
}

// On X11 the list is asked of the source on a thread while the event loop
// runs on, so that the timers keep ticking however long the source takes
// to answer (or if it never does).
DropData SurfaceWidget::FetchDropData(const QMimeData& mime) {
  QtWindow* owner = Window();
  if (owner == nullptr || !owner->Xlib().Active() || !mime.hasUrls()) return DropDataOf(mime);
  DropFetch fetch(owner->Xlib().DisplayName(), owner->Xlib().LastDropTime(), kDropTimeoutMs);
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (fetch.Done()) loop.quit();
  });
  check.start(5);
  loop.exec();
  DropData dropped;
  if (fetch.UriList()) dropped.files = FilesOfUriList(*fetch.UriList());
  dropped.hasFileList = !dropped.files.empty();
  return dropped;
}

QtSurfaceView::QtSurfaceView(QWidget* window, Surface& surface, HandlerGate& gate, TipWindow* tips)
    : gate_(gate), widget_(new SurfaceWidget(window, surface, *this)), tips_(tips) {}

QtSurfaceView::~QtSurfaceView() {
  HideTip();
  if (!widget_) return;
  widget_->Detach();
  widget_->hide();
  // The logic may drop a view from inside one of its own events.
  widget_->deleteLater();
}

void QtSurfaceView::SetBounds(int left, int top, int width, int height) {
  if (!widget_) return;
  widget_->setGeometry(TwipsToPixels(left), TwipsToPixels(top), std::max(0, TwipsToPixels(width)),
                       std::max(0, TwipsToPixels(height)));
}

void QtSurfaceView::SetVisible(bool visible) {
  if (widget_) widget_->setVisible(visible);
}

void QtSurfaceView::Refresh() {
  if (!widget_) return;
  // Nothing on a window wholly outside the screens can be seen (the bar
  // while it is up, whose logo still runs): its picture goes to the screen
  // with the move that brings the window back.
  QWidget* top = widget_->window();
  if (top->isVisible() && OutsideScreens(top->geometry())) {
    if (auto* owner = dynamic_cast<TopWidget*>(top); owner && owner->Owner()) {
      widget_->DeferRefresh();
      owner->Owner()->RefreshDeferred();
      return;
    }
  }
  widget_->UpdateChanged();
}

void SurfaceWidget::ShowDeferred() {
  if (!deferred_) return;
  deferred_ = false;
  if (surface_) surface_->TakeChanged();
  update();
}

void SurfaceWidget::UpdateChanged() {
  if (!surface_) return;
  // Only what was drawn since the last refresh goes to the screen: the
  // logo's 64 x 32 pixels, not the whole bar, ten times a second.
  const PixelArea changed = surface_->TakeChanged();
  if (!changed.Empty()) update(changed.x, changed.y, changed.width, changed.height);
}

void QtSurfaceView::SetToolTip(const std::string& text) {
  if (!tips_) {
    if (widget_) widget_->setToolTip(QString::fromStdString(text));
    return;
  }
  toolTip_ = text;
  // A tip on the screen takes a new text at the pointer's next rest, as
  // Qt's does; without a text it goes at once.
  if (text.empty()) tips_->HideFor(this);
}

void QtSurfaceView::ShowTip(QPoint pointer) {
  if (tips_) tips_->Show(pointer, toolTip_, this);
}

void QtSurfaceView::HideTip() {
  if (tips_) tips_->HideFor(this);
}

void QtSurfaceView::SetAcceptsDrops(bool accepts) {
  if (widget_) widget_->setAcceptDrops(accepts);
}

void QtSurfaceView::PointerDown(int button, QPointF position) {
  CallHandler(gate_, onPointerDown, button, position.x(), position.y());
}

void QtSurfaceView::PointerMove(int buttons, QPointF position) {
  CallHandler(gate_, onPointerMove, buttons, position.x(), position.y());
}

void QtSurfaceView::PointerUp(int button, QPointF position) {
  CallHandler(gate_, onPointerUp, button, position.x(), position.y());
}

void QtSurfaceView::Dropped(const DropData& data, QPointF position) {
  CallHandler(gate_, onDrop, data, position.x(), position.y());
}

// Kept for the screen readers' side of the backend, which reads it when
// asked; nothing is sent while no reader listens.
void QtSurfaceView::SetAccessible(const AccessibleView& view) {
  const AccessibleView before = std::exchange(accessible_, view);
  if (accessibleFocus_ >= static_cast<int>(accessible_.items.size())) accessibleFocus_ = -1;
  if (widget_) TellAccessibleChanges(*widget_, before, accessible_);
}

void QtSurfaceView::SetAccessibleFocus(int item) {
  accessibleFocus_ = item >= 0 && item < static_cast<int>(accessible_.items.size()) ? item : -1;
  if (widget_) TellAccessibleFocus(*widget_, accessibleFocus_);
}

void QtSurfaceView::AnnounceAccessibleChange(int item) {
  if (widget_) TellAccessibleNameChange(*widget_, item);
}

void QtSurfaceView::PressedByReader(int item) {
  if (gate_.Busy() || item < 0 || item >= static_cast<int>(accessible_.items.size())) return;
  CallHandler(gate_, onAccessibleAction, item);
}

}  // namespace platform::qt
