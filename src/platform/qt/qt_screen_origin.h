// SPDX-License-Identifier: MIT
#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>

namespace platform::qt {

// The launcher's screen is the primary screen: its window places and the
// pointer count from that screen's top-left corner, wherever it lies on a
// desktop of several heads, so the bar, its reveal strip and its menu
// stay on it.
inline QPoint PrimaryOrigin() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().topLeft() : QPoint();
}

}  // namespace platform::qt
