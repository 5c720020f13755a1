// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform::qt {

// Qt hears none of the moves of another program's drag (the source holds
// the pointer), so after a drop it still holds the pointer's place from
// before the drag, and a first move back onto that very place it takes for
// no move at all: the surface under the pointer never hears of it. Armed
// by a drop, this hears the first move over the window from the X server
// itself and hands it on when Qt does not. It listens only from a drop to
// the first move after it.
class MoveAfterDrop : public QObject, public QAbstractNativeEventFilter {
 public:
  // onSwallowed: the buttons held (the launcher's numbering) and the
  // pointer's place in the native window, in device pixels.
  explicit MoveAfterDrop(std::function<void(int buttons, QPoint inWindow)> onSwallowed);
  ~MoveAfterDrop() override;
  MoveAfterDrop(const MoveAfterDrop&) = delete;
  MoveAfterDrop& operator=(const MoveAfterDrop&) = delete;

  // A drop came to this native window.
  void Arm(std::uint32_t window);
  // Qt delivered a move itself: nothing is to be made up.
  void Delivered();

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  struct Move {
    int buttons;
    QPoint inWindow;
  };
  void Listen(bool on);
  void HandOn();

  std::function<void(int, QPoint)> onSwallowed_;
  std::uint32_t window_ = 0;
  std::uint8_t xinputOpcode_ = 0;
  bool listening_ = false;
  std::optional<Move> pending_;
};

}  // namespace platform::qt
