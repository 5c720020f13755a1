// SPDX-License-Identifier: MIT
#include "platform/qt/qt_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "platform/qt/qt_surface_view.h"
#include "platform/qt/qt_window.h"

namespace platform::qt {

namespace {

QAccessible::Role RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::ToolBar:
      return QAccessible::ToolBar;
    case AccessibleRole::Button:
      return QAccessible::Button;
    case AccessibleRole::Menu:
      return QAccessible::PopupMenu;
    case AccessibleRole::MenuItem:
      return QAccessible::MenuItem;
    case AccessibleRole::Label:
      return QAccessible::StaticText;
    case AccessibleRole::Pane:
      break;
  }
  return QAccessible::Pane;
}

bool Pressable(AccessibleRole role) {
  return role == AccessibleRole::Button || role == AccessibleRole::MenuItem;
}

const AccessibleView* ViewOf(const QPointer<SurfaceWidget>& widget) {
  if (!widget) return nullptr;
  const QtSurfaceView* view = widget->View();
  return view ? &view->Accessible() : nullptr;
}

// One part drawn on a surface: it has no widget of its own, so it answers
// from the view's items, by its place among them.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PartAccessible(SurfaceWidget* widget, int index) : widget_(widget), index_(index) {}

  bool isValid() const override { return Item() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    const AccessibleItem* item = Item();
    if (!item) return {};
    switch (t) {
      case QAccessible::Name:
        return QString::fromStdString(item->name);
      case QAccessible::Description:
        return QString::fromStdString(item->description);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const AccessibleItem* item = Item();
    if (!item) return {};
    const PixelArea& a = item->area;
    return QRect(widget_->mapToGlobal(QPoint(a.x, a.y)), QSize(a.width, a.height));
  }
  QAccessible::Role role() const override {
    const AccessibleItem* item = Item();
    return item ? RoleOf(item->role) : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const AccessibleItem* item = Item();
    if (!item) {
      s.invalid = true;
      return s;
    }
    s.invisible = !widget_->isVisible();
    // The bar while it is up: there, but nowhere on the screens.
    s.offscreen = OutsideScreens(rect());
    s.focusable = Pressable(item->role);
    s.focused = s.focusable && widget_->View()->AccessibleFocus() == index_ &&
                widget_->window()->isActiveWindow();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    const AccessibleItem* item = Item();
    if (!item || !Pressable(item->role)) return {};
    return {pressAction()};
  }
  void doAction(const QString& actionName) override {
    if (actionName != pressAction() || actionNames().isEmpty()) return;
    // After the reader's call has returned: what the press opens (a
    // message box, a launch that takes a while) must not keep the reader
    // waiting for its answer.
    const QPointer<SurfaceWidget> widget = widget_;
    const int index = index_;
    QTimer::singleShot(0, widget.data(), [widget, index] {
      if (widget && widget->View()) widget->View()->PressedByReader(index);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  int Index() const { return index_; }
  SurfaceWidget* Widget() const { return widget_.data(); }

 private:
  const AccessibleItem* Item() const {
    const AccessibleView* view = ViewOf(widget_);
    if (!view || index_ < 0 || index_ >= static_cast<int>(view->items.size())) return nullptr;
    return &view->items[static_cast<std::size_t>(index_)];
  }

  QPointer<SurfaceWidget> widget_;
  int index_;
};

// A surface widget: the view's role and name, and its items as children.
class SurfaceAccessible : public QAccessibleWidget {
 public:
  explicit SurfaceAccessible(SurfaceWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Pane), surface_(widget) {}
  ~SurfaceAccessible() override { Keep(0, false); }

  QString text(QAccessible::Text t) const override {
    const AccessibleView* view = ViewOf(surface_);
    if (!view) return QAccessibleWidget::text(t);
    switch (t) {
      case QAccessible::Name:
        return QString::fromStdString(view->name);
      case QAccessible::Description:
        return QString::fromStdString(view->description);
      default:
        return QAccessibleWidget::text(t);
    }
  }
  QAccessible::Role role() const override {
    const AccessibleView* view = ViewOf(surface_);
    return view ? RoleOf(view->role) : QAccessible::Pane;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.offscreen = OutsideScreens(rect());
    // The parts take the keys, not the picture as a whole.
    s.focusable = false;
    s.focused = false;
    return s;
  }
  int childCount() const override {
    const AccessibleView* view = ViewOf(surface_);
    return view ? static_cast<int>(view->items.size()) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    auto* self = const_cast<SurfaceAccessible*>(this);
    self->Keep(childCount(), true);
    return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* part = dynamic_cast<const PartAccessible*>(child);
    if (!part || part->Widget() != surface_.data()) return -1;
    return part->Index() < childCount() ? part->Index() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* part = child(i);
      if (part && part->rect().contains(x, y)) return part;
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const QtSurfaceView* view = surface_ ? surface_->View() : nullptr;
    if (!view || view->AccessibleFocus() < 0) return nullptr;
    return child(view->AccessibleFocus());
  }

  // The interfaces of the first count parts exist (made: they are made
  // when missing), those past them are let go, a reader told so.
  void Keep(int count, bool tell) {
    while (static_cast<int>(children_.size()) > count) {
      const QAccessible::Id id = children_.back();
      children_.pop_back();
      if (QAccessibleInterface* part = QAccessible::accessibleInterface(id)) {
        if (tell) {
          QAccessibleEvent gone(part, QAccessible::ObjectDestroyed);
          QAccessible::updateAccessibility(&gone);
        }
      }
      QAccessible::deleteAccessibleInterface(id);
    }
    while (static_cast<int>(children_.size()) < count) {
      auto* part = new PartAccessible(surface_.data(), static_cast<int>(children_.size()));
      children_.push_back(QAccessible::registerAccessibleInterface(part));
    }
  }
  bool Made(int index) const { return index >= 0 && index < static_cast<int>(children_.size()); }
  int MadeCount() const { return static_cast<int>(children_.size()); }

 private:
  QPointer<SurfaceWidget> surface_;
  std::vector<QAccessible::Id> children_;
};

// A top-level window of ours: a window or a dialog named by its title, or,
// untitled (the menu), by what its surface is.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(TopWidget* widget)
      : QAccessibleWidget(widget, RoleFor(widget)), top_(widget) {}

  // A surface that tells a reader nothing (the menu's side strip, a
  // picture only) is left out, as a decoration is.
  int childCount() const override { return static_cast<int>(Shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QAccessibleInterface*> shown = Shown();
    return index >= 0 && index < static_cast<int>(shown.size())
               ? shown[static_cast<std::size_t>(index)]
               : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QAccessibleInterface*> shown = Shown();
    const auto found = std::find(shown.begin(), shown.end(), child);
    return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
  }

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !text.isEmpty() || !top_) return text;
    for (SurfaceWidget* surface : top_->findChildren<SurfaceWidget*>()) {
      const QtSurfaceView* view = surface->View();
      if (view && !view->Accessible().name.empty())
        return QString::fromStdString(view->Accessible().name);
    }
    return text;
  }

 private:
  std::vector<QAccessibleInterface*> Shown() const {
    std::vector<QAccessibleInterface*> shown;
    const int count = QAccessibleWidget::childCount();
    for (int i = 0; i < count; ++i) {
      QAccessibleInterface* child = QAccessibleWidget::child(i);
      if (!child) continue;
      const auto* surface = dynamic_cast<SurfaceWidget*>(child->object());
      if (surface && surface->View() && surface->View()->Accessible() == AccessibleView{}) continue;
      shown.push_back(child);
    }
    return shown;
  }

  static QAccessible::Role RoleFor(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Dialog || type == Qt::Tool ? QAccessible::Dialog : QAccessible::Window;
  }

  QPointer<TopWidget> top_;
};

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  if (auto* surface = dynamic_cast<SurfaceWidget*>(object)) return new SurfaceAccessible(surface);
  if (auto* top = dynamic_cast<TopWidget*>(object)) return new WindowAccessible(top);
  return nullptr;
}

SurfaceAccessible* InterfaceOf(SurfaceWidget& widget) {
  return dynamic_cast<SurfaceAccessible*>(QAccessible::queryAccessibleInterface(&widget));
}

void Send(QAccessibleInterface* target, QAccessible::Event type) {
  if (!target) return;
  QAccessibleEvent event(target, type);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallAccessibleFactory() {
  // Qt keeps a factory once however often it is installed.
  QAccessible::installFactory(&MakeInterface);
}

void TellAccessibleChanges(SurfaceWidget& widget, const AccessibleView& before,
                           const AccessibleView& now) {
  if (!QAccessible::isActive()) return;
  SurfaceAccessible* surface = InterfaceOf(widget);
  if (!surface) return;
  // The view's own name (the message window's text) is told by the
  // announcement the logic makes of it, or silently read when asked.
  if (before.description != now.description) Send(surface, QAccessible::DescriptionChanged);
  const int count = static_cast<int>(now.items.size());
  const int kept = std::min(count, static_cast<int>(before.items.size()));
  // Parts no reader asked for yet need no word: it reads them when it does.
  const int made = surface->MadeCount();
  if (made > count) surface->Keep(count, true);
  for (int i = 0; i < std::min(kept, made); ++i) {
    const AccessibleItem& was = before.items[static_cast<std::size_t>(i)];
    const AccessibleItem& is = now.items[static_cast<std::size_t>(i)];
    QAccessibleInterface* part = surface->child(i);
    if (was.name != is.name) Send(part, QAccessible::NameChanged);
    if (was.description != is.description) Send(part, QAccessible::DescriptionChanged);
    if (was.area != is.area) Send(part, QAccessible::LocationChanged);
  }
  if (count > made && made > 0) {
    for (int i = made; i < count; ++i) Send(surface->child(i), QAccessible::ObjectCreated);
  }
}

void TellAccessibleFocus(SurfaceWidget& widget, int item) {
  if (!QAccessible::isActive() || item < 0) return;
  if (SurfaceAccessible* surface = InterfaceOf(widget))
    Send(surface->child(item), QAccessible::Focus);
}

void TellAccessibleNameChange(SurfaceWidget& widget, int item) {
  if (!QAccessible::isActive()) return;
  SurfaceAccessible* surface = InterfaceOf(widget);
  if (!surface) return;
  Send(item < 0 ? surface : surface->child(item), QAccessible::NameChanged);
}

}  // namespace platform::qt
