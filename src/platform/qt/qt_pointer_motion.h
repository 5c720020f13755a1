// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPoint>

#include <QAbstractNativeEventFilter>
#include <QMetaObject>

#include "platform/input.h"

struct xcb_connection_t;

namespace platform::qt {

class WatchedPlaces;

// What one event of the X connection tells of the pointer.
struct PointerNews {
  enum class Kind {
    kNothing,    // not about the pointer
    kRawMotion,  // the hand moved; where to, the event does not say
    kAt,         // the pointer is at place, in the X server's pixels
    kElsewhere,  // the pointer moved or crossed to a place not known here
  };
  Kind kind = Kind::kNothing;
  QPoint place;
};

// Reads an xcb event (message) for PointerMotionWatch. xinputOpcode is the
// XInput extension's major opcode; masterPointers are the master pointers'
// device ids. Only the master pointer's events give a place: a slave
// device's XInput 2 event carries the root position from before its own
// move is applied, and while another client grabs the master pointer (a
// GTK 2 drag) it is the only event our windows get for a move over them.
PointerNews ReadPointerEvent(const void* message, std::uint8_t xinputOpcode,
                             const std::vector<std::uint16_t>& masterPointers);

// Hears of every move the user makes with the pointer anywhere on the
// screen: XInput 2 raw motion events of the master pointers, selected on
// the root window. They come whichever window lies under the pointer and
// whoever has grabbed it (the server sends them through every grab to
// clients of XInput 2.1 and later, as Qt's is), but not for warps, which
// move the pointer without a device. Inactive when Qt does not run on X11
// or the server has no XInput 2.
//
// It also hears of the pointer entering, leaving and moving over the
// program's own windows, which the window system reports for warps too,
// and keeps the place the master pointer's events give. Such an event is
// true when it comes: another client's grab lets only crossings through to
// our windows, each with the place of that moment, and any later move of
// the hand comes first as raw motion, which forgets the place. So while the
// pointer is on one of our windows and nobody else holds it, every move of
// it, warped or not, comes with its place and the place is known without
// asking the X server; otherwise the place is unknown and must be asked.
class PointerMotionWatch : public QAbstractNativeEventFilter {
 public:
  explicit PointerMotionWatch(std::function<void()> onMotion);
  ~PointerMotionWatch() override;
  PointerMotionWatch(const PointerMotionWatch&) = delete;
  PointerMotionWatch& operator=(const PointerMotionWatch&) = delete;

  bool Active() const { return active_; }
  // Raw motion from the whole screen (on, the start), or only the events of
  // our own windows and of the watched places (off). While a drag of any
  // program is in progress its source holds the pointer, our windows get
  // no events, and raw motion stays on until the button is let go; where
  // drags cannot be told, it stays on always.
  void SetEverywhere(bool everywhere);
  // Whether a drag's start is heard of (XFixes tells of the drag-and-drop
  // selection's new owner).
  bool HearsOfDrags() const { return active_ && xfixesEvent_ != 0; }
  // Places in the X server's pixels where no window of ours lies but the
  // pointer is watched as if one did.
  void SetWatchedPlaces(const std::vector<PixelRect>& places);
  // Where the pointer is, in the X server's pixels, when the last event
  // about it was a move over or onto one of our windows; nothing once a
  // device move or a leave may have taken it elsewhere.
  std::optional<QPoint> KnownPosition() const { return known_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  bool Select(std::uint32_t mask);
  // Asks to hear whenever a program takes the drag-and-drop selection,
  // which every drag's source does as it starts.
  bool WatchDrags();
  void SelectForState();
  void Moved(std::optional<QPoint> knownAt);
  void ReportRawMotion();

  std::function<void()> onMotion_;
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  std::uint8_t opcode_ = 0;
  std::vector<std::uint16_t> masterPointers_;
  bool active_ = false;
  // The raw events selected while listening everywhere.
  std::uint32_t rawMask_ = 0;
  bool everywhere_ = true;
  std::uint8_t xfixesEvent_ = 0;  // 0: drags are not heard of
  bool dragging_ = false;
  std::unique_ptr<WatchedPlaces> watched_;
  std::optional<QPoint> known_;
  // A raw move not yet reported: the event on our window that follows it
  // in the same batch (when the pointer is on one) reports it with its
  // place; otherwise it is reported once the batch is done.
  bool rawPending_ = false;
  QMetaObject::Connection batchDone_;
};

}  // namespace platform::qt
