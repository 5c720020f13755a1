// SPDX-License-Identifier: MIT
#include "platform/qt/qt_window.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_screen_origin.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_shortcut.h"
#include "platform/qt/qt_surface_view.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_units.h"
#include "platform/qt/qt_x11.h"

namespace platform::qt {

namespace {

constexpr std::size_t kRecentMoves = 32;

Qt::WindowFlags FlagsFor(const WindowOptions& options, bool bypass) {
  switch (options.frame) {
    case WindowFrame::ToolWindow:
      return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case WindowFrame::FixedDialog:
      return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case WindowFrame::None:
      break;
  }
  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
  if (bypass) flags |= Qt::X11BypassWindowManagerHint;
  return flags;
}

}  // namespace

TopWidget::TopWidget(QtWindow* owner, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), owner_(owner) {}

QtWindow* TopWidget::OwnerOf(QWindow* window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() != window) continue;
    auto* top = dynamic_cast<TopWidget*>(widget);
    return top ? top->owner_ : nullptr;
  }
  return nullptr;
}

bool TopWidget::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && owner_) owner_->Activated();
  if (event->type() == QEvent::WindowDeactivate && owner_) owner_->Deactivated();
  return QWidget::event(event);
}

void TopWidget::closeEvent(QCloseEvent* event) {
  // Whether the window goes away is the logic's decision.
  event->ignore();
  if (owner_) owner_->CloseRequested();
}

void TopWidget::moveEvent(QMoveEvent* event) {
  if (owner_ && event->spontaneous()) owner_->MovedBySystem(pos());
}

void TopWidget::mousePressEvent(QMouseEvent* event) {
  if (owner_) owner_->Pressed(event->globalPosition());
  event->accept();
}

void TopWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (owner_ && event->buttons() == Qt::NoButton) owner_->Released();
  event->accept();
}

// Moves the window with the pointer until the buttons are released. The
// moves and the release are kept from the window's widgets, as a window
// being dragged by its caption gets none.
class QtWindow::DragTracker : public QObject {
 public:
  DragTracker(QtWindow& owner, QPointF pointerStart)
      : owner_(owner), pointerStart_(pointerStart), windowStart_(owner.widget_->pos()) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~DragTracker() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
      return false;
    }
    // Act on the deliveries to widgets only: the window's own bookkeeping of
    // the pointer grab must still see every event.
    if (!watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != owner_.widget_) {
      // The pointer is no longer held on this window.
      owner_.EndDrag();
      return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
      // The release went elsewhere; this is an ordinary move again.
      owner_.EndDrag();
      return false;
    }
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
      const QPoint target =
          windowStart_ + (mouse->globalPosition() - pointerStart_).toPoint() - PrimaryOrigin();
      owner_.Move(PixelsToTwips(target.x()), PixelsToTwips(target.y()));
    }
    if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton) owner_.EndDrag();
    return true;
  }

 private:
  QtWindow& owner_;
  QPointF pointerStart_;
  QPoint windowStart_;
};

QtWindow::QtWindow(const WindowOptions& options, HandlerGate& gate, X11& x11,
                   const std::vector<std::string>& japaneseFaces, TipWindow* tips)
    : gate_(gate),
      x11_(x11),
      tips_(tips),
      widget_(nullptr),
      bypass_(options.frame == WindowFrame::None && !options.taskbarEntry),
      taskbarEntry_(options.taskbarEntry),
      onEveryDesktop_(options.onEveryDesktop),
      left_(options.left),
      top_(options.top),
      width_(options.width),
      height_(options.height) {
  widget_ = new TopWidget(this, FlagsFor(options, bypass_));
  widget_->setWindowTitle(QString::fromStdString(options.caption));
  // The dialogs' controls speak the desktop font of the layouts they were
  // drawn for, whose size their heights assume.
  if (options.frame != WindowFrame::None)
    widget_->setFont(FontFor(Font{kDialogFace, 9}, japaneseFaces));
  if (!options.takesFocusOnShow) widget_->setAttribute(Qt::WA_ShowWithoutActivating);
  // Qt shows tool tips only in the active window, and the bar never is.
  widget_->setAttribute(Qt::WA_AlwaysShowToolTips);
  requestedSize_ = QSize(std::max(0, TwipsToPixels(width_)), std::max(0, TwipsToPixels(height_)));
  widget_->setFixedSize(requestedSize_);
  requestedPos_ = PrimaryOrigin() + QPoint(TwipsToPixels(left_), TwipsToPixels(top_));
  // A window never moved carries no place in its hints, so the window
  // manager places it by its own rules.
  if (!options.placedBySystem || bypass_) widget_->move(requestedPos_);
}

QtWindow::~QtWindow() {
  EndDrag();
  widget_->Detach();
  widget_->hide();
  // The logic may destroy a window from inside one of its own events.
  widget_->deleteLater();
}

void QtWindow::Move(int left, int top) {
  left_ = left;
  top_ = top;
  const QPoint target = PrimaryOrigin() + QPoint(TwipsToPixels(left), TwipsToPixels(top));
  if (widget_->pos() == target && requestedPos_ != target) {
    // Qt's idea of the place is an echo of an older request; it would skip
    // this one, so step off the place first.
    Request(target + QPoint(1, 0));
  }
  Request(target);
}

void QtWindow::Request(QPoint position) {
  if (position == requestedPos_ && widget_->pos() == position) return;
  requestedPos_ = position;
  recentMoves_.push_back(position);
  if (recentMoves_.size() > kRecentMoves) recentMoves_.pop_front();
  widget_->move(position);
  if (refreshDeferred_ && !OutsideScreens(QRect(position, widget_->size()))) {
    refreshDeferred_ = false;
    for (SurfaceWidget* view : widget_->findChildren<SurfaceWidget*>()) view->ShowDeferred();
  }
}

bool OutsideScreens(const QRect& area) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry().intersects(area)) return false;
  }
  return true;
}

void QtWindow::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  const QSize target(std::max(0, TwipsToPixels(width)), std::max(0, TwipsToPixels(height)));
  if (widget_->size() == target && requestedSize_ != target) {
    widget_->setFixedSize(target + QSize(1, 0));
  }
  requestedSize_ = target;
  widget_->setFixedSize(target);
}

void QtWindow::MovedBySystem(QPoint position) {
  // Nobody but this program moves a window the window manager does not
  // manage; what arrives for it are the window system's late reports of
  // our own moves (and of raises, which repeat the place).
  if (bypass_) return;
  const QPoint origin = PrimaryOrigin();
  if (position == origin + QPoint(TwipsToPixels(left_), TwipsToPixels(top_))) return;
  if (std::find(recentMoves_.begin(), recentMoves_.end(), position) != recentMoves_.end()) return;
  // The window manager or the user moved the window (or refused a place).
  // Reports of the places asked before that one have all arrived by now.
  recentMoves_.clear();
  requestedPos_ = position;
  left_ = PixelsToTwips(position.x() - origin.x());
  top_ = PixelsToTwips(position.y() - origin.y());
}

void QtWindow::Show() {
  const bool wasVisible = widget_->isVisible();
  widget_->show();
  if (!wasVisible) Shown();
}

void QtWindow::Hide() {
  EndDrag();
  const bool wasShown = widget_->isVisible();
  widget_->hide();
  // A window the window manager never sees (the menu, the tabs) keeps
  // nothing while hidden: its buffer is a segment shared with the X
  // server, a quarter of a megabyte for the menu.
  if (wasShown && bypass_) widget_->ReleaseNativeWindow();
}

bool QtWindow::Visible() const {
  return widget_->isVisible();
}

void QtWindow::SetTopmost(int flag) {
  if (flag != 0 && flag != 1) return;
  const bool topmost = flag == 1;
  if (topmost != topmost_) {
    topmost_ = topmost;
    // Changed on the native window, if there is one yet, since
    // QWidget::setWindowFlags would hide a shown window. Before its first
    // show the widget creates its native window with these flags.
    const Qt::WindowFlags flags = widget_->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost);
    widget_->overrideWindowFlags(flags);
    if (QWindow* window = widget_->windowHandle()) window->setFlags(flags);
  }
  if (topmost) {
    Show();
    widget_->raise();
  }
}

void QtWindow::StepBelow(bool below) {
  // An override-redirect window is stacked by us alone: it goes to the
  // bottom, under the full-screen window, and back to the top. A hidden
  // window keeps its place in the stacking for its next showing.
  if (below) {
    widget_->lower();
  } else {
    widget_->raise();
  }
}

void QtWindow::BeginDrag() {
  if (drag_) return;
  // From the press that started it, when there is one: the pointer may
  // have moved on since.
  const QPointF start = pressPosition_ ? *pressPosition_ : QPointF(QCursor::pos());
  drag_ = std::make_unique<DragTracker>(*this, start);
}

void QtWindow::EndDrag() {
  if (!drag_) return;
  // The drag kept the release from the widgets that would have noted it.
  pressPosition_.reset();
  // Called from inside the tracker's own event filter.
  drag_.release()->deleteLater();
}

void QtWindow::TakeFocus() {
  if (bypass_ && x11_.Active()) {
    x11_.SetInputFocus(widget_);
    return;
  }
  widget_->activateWindow();
}

std::unique_ptr<SurfaceView> QtWindow::CreateSurfaceView(Surface& surface) {
  return std::make_unique<QtSurfaceView>(widget_, surface, gate_, tips_);
}

std::unique_ptr<Controls> QtWindow::CreateControls() {
  return platform::qt::CreateControls(widget_);
}

void QtWindow::CloseRequested() {
  CallHandler(gate_, onCloseRequest);
}

void QtWindow::Shown() {
  if (!taskbarEntry_) x11_.SetSkipTaskbar(widget_, !bypass_);
  // An override-redirect window is on every desktop anyway.
  if (onEveryDesktop_ && !bypass_) x11_.SetOnEveryDesktop(widget_);
}

void QtWindow::Pressed(QPointF globalPosition) {
  pressPosition_ = globalPosition;
  // What a window manager does on a click, for a window it does not manage.
  if (bypass_) widget_->raise();
}

void QtWindow::Released() {
  pressPosition_.reset();
}

void QtWindow::KeyPressed(int virtualKey) {
  CallHandler(gate_, onKeyDown, virtualKey);
}

void QtWindow::Deactivated() {
  // Qt makes the window that takes the focus the active one before it tells
  // the old one: a dialog of ours that took it is no loss to report.
  if (std::exchange(givingFocusAway_, false) || QApplication::activeWindow() != nullptr) return;
  CallHandler(gate_, onFocusLost);
}

QtTimer::QtTimer(HandlerGate& gate, int milliseconds, bool enabled, std::function<void()> onTick,
                 SteadyNow now)
    : gate_(gate),
      onTick_(std::move(onTick)),
      now_(std::move(now)),
      timer_(new QTimer),
      tick_(std::make_shared<TickState>()),
      state_(milliseconds) {
  QObject::connect(timer_, &QTimer::timeout, [this, tick = tick_] {
    Apply(state_.Ticked(now_()));
    // Windows timers never pile up, and ours never tick inside a handler.
    if (gate_.Busy()) return;
    tick->ticking = true;
    CallHandler(gate_, onTick_);
    tick->ticking = false;
  });
  Apply(state_.SetEnabled(enabled, now_()));
}

QtTimer::~QtTimer() {
  timer_->stop();
  if (tick_->ticking) {
    // Destroyed by its own tick.
    timer_->deleteLater();
  } else {
    delete timer_;
  }
}

void QtTimer::SetEnabled(bool enabled) {
  Apply(state_.SetEnabled(enabled, now_()));
}

void QtTimer::SetInterval(int milliseconds) {
  // The interval it has already leaves its schedule, and a sleep, as they are.
  if (milliseconds == state_.Interval()) return;
  Apply(state_.SetInterval(milliseconds, now_()));
}

void QtTimer::Sleep() {
  Apply(state_.Sleep());
}

std::int64_t QtTimer::Wake() {
  const TimerState::Woken woken = state_.Wake(now_());
  Apply(woken.command);
  return woken.skipped;
}

void QtTimer::Apply(const TimerCommand& command) {
  switch (command.kind) {
    case TimerCommand::Kind::None:
      break;
    case TimerCommand::Kind::Start:
      timer_->setTimerType(state_.Interval() < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
      timer_->start(command.milliseconds);
      break;
    case TimerCommand::Kind::Stop:
      timer_->stop();
      break;
  }
}

QtWindowSystem::QtWindowSystem(HandlerGate& gate, KeyboardState& keyboard, X11& x11)
    : gate_(gate), keyboard_(keyboard), x11_(x11) {
  keyboard_.onKeyPress = [](QWindow* window, int virtualKey) {
    if (QtWindow* owner = TopWidget::OwnerOf(window)) owner->KeyPressed(virtualKey);
  };
  gate_.beforeHandlers = [this] {
    if (onHandlerStart) {
      std::function<void()> hook = onHandlerStart;
      hook();
    }
  };
  gate_.afterHandlers = [this] {
    if (onHandlerDone) {
      std::function<void()> hook = onHandlerDone;
      hook();
    }
  };
}

QtWindowSystem::~QtWindowSystem() {
  keyboard_.onKeyPress = nullptr;
  gate_.beforeHandlers = nullptr;
  gate_.afterHandlers = nullptr;
}

std::unique_ptr<Window> QtWindowSystem::CreateWindow(const WindowOptions& options) {
  return std::make_unique<QtWindow>(options, gate_, x11_, japaneseFaces_, tips_);
}

std::unique_ptr<Timer> QtWindowSystem::CreateTimer(int milliseconds, bool enabled,
                                                   std::function<void()> onTick) {
  return std::make_unique<QtTimer>(gate_, milliseconds, enabled, std::move(onTick));
}

// The desktop's palette stands in for the Windows system colours:
//   Menu (COLOR_MENU)                   -> Window, the background of menus and windows
//   ButtonFace (COLOR_BTNFACE)          -> Button
//   ActiveCaption (COLOR_ACTIVECAPTION) -> Highlight, the accent of the desktop
//   Window (COLOR_WINDOW)               -> Base, the background of text fields and lists
//   WindowText (COLOR_WINDOWTEXT)       -> Text, the text on Base
Color QtWindowSystem::SystemColorOf(SystemColor which) {
  QPalette::ColorRole role = QPalette::Window;
  switch (which) {
    case SystemColor::Menu:
      role = QPalette::Window;
      break;
    case SystemColor::ButtonFace:
      role = QPalette::Button;
      break;
    case SystemColor::ActiveCaption:
      role = QPalette::Highlight;
      break;
    case SystemColor::Window:
      role = QPalette::Base;
      break;
    case SystemColor::WindowText:
      role = QPalette::Text;
      break;
  }
  const QColor color = QApplication::palette().color(QPalette::Active, role);
  return Rgb(color.red(), color.green(), color.blue());
}

}  // namespace platform::qt
