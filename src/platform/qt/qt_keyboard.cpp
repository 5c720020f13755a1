// SPDX-License-Identifier: MIT
#include "platform/qt/qt_keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace platform::qt {

namespace {

struct KeyCode {
  int qtKey;
  int virtualKey;
};

constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // The punctuation keys of a US layout, shifted or not.
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// The keypad's own keys, which Qt reports as the main keys with the keypad
// modifier.
constexpr KeyCode kKeypadCodes[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
};

}  // namespace

int VirtualKeyOf(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return keypad ? 96 + (qtKey - Qt::Key_0) : qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  if (keypad) {
    for (const KeyCode& code : kKeypadCodes) {
      if (code.qtKey == qtKey) return code.virtualKey;
    }
  }
  for (const KeyCode& code : kKeyCodes) {
    if (code.qtKey == qtKey) return code.virtualKey;
  }
  return 0;
}

KeyboardState::KeyboardState() {
  QCoreApplication::instance()->installEventFilter(this);
}

KeyboardState::~KeyboardState() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

int KeyboardState::KeyState(int virtualKey) const {
  Qt::KeyboardModifier live = Qt::NoModifier;
  if (virtualKey == 16) live = Qt::ShiftModifier;
  if (virtualKey == 17) live = Qt::ControlModifier;
  if (virtualKey == 18) live = Qt::AltModifier;
  if (live != Qt::NoModifier) {
    return (QGuiApplication::queryKeyboardModifiers() & live) ? 0x80 : 0;
  }
  if (virtualKey < 0 || virtualKey >= static_cast<int>(down_.size())) return 0;
  return down_[static_cast<std::size_t>(virtualKey)] ? 0x80 : 0;
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ApplicationDeactivate) {
    // Keys released while another program has the focus never reach us.
    down_.fill(false);
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // A key event reaches the QWindow first and is then passed on to the
  // widgets (and up their parents); acting on the window's delivery alone
  // sees each key event once.
  if (!watched->isWindowType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const int vk = VirtualKeyOf(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
  if (vk == 0) return false;
  if (type == QEvent::KeyRelease) {
    // Auto-repeat sends release and press pairs while the key stays down.
    if (!key->isAutoRepeat()) down_[static_cast<std::size_t>(vk)] = false;
    return false;
  }
  down_[static_cast<std::size_t>(vk)] = true;
  if (onKeyPress) onKeyPress(static_cast<QWindow*>(watched), vk);
  return false;
}

}  // namespace platform::qt
