// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/input.h"
#include "platform/qt/qt_gate.h"
#include "platform/qt/qt_move_after_drop.h"
#include "platform/window.h"

namespace platform::qt {

class QtSurfaceView;
class QtWindow;
class TipWindow;

// Buttons as the launcher numbers them: 1 left, 2 right, 4 middle.
int ButtonOf(Qt::MouseButton button);
int ButtonsOf(Qt::MouseButtons buttons);

// The child widget of a surface view: paints the surface's pixels where
// they are and turns the pointer and drops into the view's handlers.
class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(QWidget* parent, Surface& surface, QtSurfaceView& view);
  // The view is going away: paint and report nothing any more.
  void Detach();
  // A refresh was kept back while the window lay outside the screens.
  void DeferRefresh() { deferred_ = true; }
  void ShowDeferred();
  // Repaints what changed on the surface since the last refresh.
  void UpdateChanged();
  // The view, for its screen readers' side; null once it has gone.
  QtSurfaceView* View() const { return view_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Press(QMouseEvent* event);
  // A move after a drop that Qt did not deliver.
  void SwallowedMove(int buttons, QPoint inWindow);
  DropData FetchDropData(const QMimeData& mime);
  QtWindow* Window() const;
  const QImage& Image();

  Surface* surface_;
  QtSurfaceView* view_;
  // The surface's pixels seen as an image, without a copy; wrapped again
  // whenever the surface's buffer or size changes.
  QImage image_;
  const void* imageBits_ = nullptr;
  bool deferred_ = false;
  MoveAfterDrop moveAfterDrop_;
};

class QtSurfaceView : public SurfaceView {
 public:
  // tips: where the view's tool tip is shown; null: Qt's own tool tip.
  QtSurfaceView(QWidget* window, Surface& surface, HandlerGate& gate, TipWindow* tips = nullptr);
  ~QtSurfaceView() override;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void Refresh() override;
  void SetToolTip(const std::string& text) override;
  void SetAcceptsDrops(bool accepts) override;
  void SetAccessible(const AccessibleView& view) override;
  void SetAccessibleFocus(int item) override;
  void AnnounceAccessibleChange(int item) override;

  QWidget* Widget() const { return widget_; }

  // From the widget.
  void PointerDown(int button, QPointF position);
  void PointerMove(int buttons, QPointF position);
  void PointerUp(int button, QPointF position);
  void Dropped(const DropData& data, QPointF position);
  // The pointer rested on the view, or left it (or pressed, or scrolled).
  bool ShowsOwnTips() const { return tips_ != nullptr; }
  void ShowTip(QPoint pointer);
  void HideTip();
  // What a screen reader reads of the view, and the part selected.
  const AccessibleView& Accessible() const { return accessible_; }
  int AccessibleFocus() const { return accessibleFocus_; }
  // A screen reader pressed part item. Not while a modal dialog of the
  // logic is open: the pointer could not press it either.
  void PressedByReader(int item);

 private:
  HandlerGate& gate_;
  QPointer<SurfaceWidget> widget_;
  TipWindow* tips_;
  std::string toolTip_;
  AccessibleView accessible_;
  int accessibleFocus_ = -1;
};

// The files of a drop: the local files of its URL list, in order.
DropData DropDataOf(const QMimeData& mime);

}  // namespace platform::qt
