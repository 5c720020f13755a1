// SPDX-License-Identifier: MIT
#include "platform/qt/qt_shortcut.h"

#include <cstdlib>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include "platform/handler_gate.h"
#include "platform/qt/qt_window.h"

namespace platform::qt {

namespace {

constexpr std::uint32_t kNumLockSym = 0xff7f;

// The X keysym of a virtual key the shortcut may name, or 0.
std::uint32_t KeysymOf(int vk) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<std::uint32_t>('a' + (vk - 'A'));
  if (vk >= '0' && vk <= '9') return static_cast<std::uint32_t>(vk);
  if (vk >= 112 && vk <= 135) return 0xffbe + static_cast<std::uint32_t>(vk - 112);  // F1..F24
  switch (vk) {
    case 32:
      return 0x20;  // space
    case 19:
      return 0xff13;  // Pause
    case 33:
      return 0xff55;  // Prior
    case 34:
      return 0xff56;  // Next
    case 35:
      return 0xff57;  // End
    case 36:
      return 0xff50;  // Home
    case 45:
      return 0xff63;  // Insert
    case 46:
      return 0xffff;  // Delete
    default:
      return 0;
  }
}

// Every key code whose map holds the keysym: a layout may put one keysym
// on two keys, and a press of either is the shortcut.
std::vector<std::uint8_t> KeycodesOf(xcb_connection_t* c, std::uint32_t keysym) {
  std::vector<std::uint8_t> found;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const std::uint8_t first = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, first, static_cast<std::uint8_t>(count)), nullptr);
  if (!reply) return found;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
  const int perCode = reply->keysyms_per_keycode;
  for (int i = 0; i < count; ++i) {
    // The first two columns: the key alone and with Shift.
    for (int j = 0; j < perCode && j < 2; ++j) {
      if (syms[i * perCode + j] == keysym) {
        found.push_back(static_cast<std::uint8_t>(first + i));
        break;
      }
    }
  }
  std::free(reply);
  return found;
}

}  // namespace

X11Shortcut::X11Shortcut() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  connection_ = x11->connection();
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  char* host = nullptr;
  int display = 0;
  int screenNumber = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screenNumber) != 0) std::free(host);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
    if (i == screenNumber || root_ == 0) root_ = it.data->root;
  }
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Shortcut::~X11Shortcut() {
  Ungrab();
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::uint16_t X11Shortcut::NumLockMask() {
  const std::vector<std::uint8_t> numLock = KeycodesOf(connection_, kNumLockSym);
  xcb_get_modifier_mapping_reply_t* reply =
      xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
  std::uint16_t mask = 0;
  if (reply) {
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    for (int m = 0; m < 8; ++m) {
      for (int k = 0; k < perModifier; ++k) {
        for (const std::uint8_t code : numLock) {
          if (code != 0 && codes[m * perModifier + k] == code)
            mask |= static_cast<std::uint16_t>(1 << m);
        }
      }
    }
    std::free(reply);
  }
  return mask ? mask : std::uint16_t{XCB_MOD_MASK_2};
}

std::string X11Shortcut::Grab(const KeyChord& chord, std::function<void()> onPressed) {
  if (!connection_ || root_ == 0) return "the display is not an X11 display";
  Ungrab();
  const std::uint32_t keysym = KeysymOf(chord.virtualKey);
  const std::vector<std::uint8_t> codes =
      keysym ? KeycodesOf(connection_, keysym) : std::vector<std::uint8_t>{};
  if (codes.empty()) return "the keyboard has no such key";
  std::uint16_t mods = 0;
  if (chord.control) mods |= XCB_MOD_MASK_CONTROL;
  if (chord.alt) mods |= XCB_MOD_MASK_1;
  if (chord.shift) mods |= XCB_MOD_MASK_SHIFT;
  if (chord.super) mods |= XCB_MOD_MASK_4;
  const std::uint16_t numLock = NumLockMask();
  const std::uint16_t variants[] = {0, XCB_MOD_MASK_LOCK, numLock,
                                    static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock)};
  std::vector<xcb_void_cookie_t> cookies;
  for (const std::uint8_t code : codes) {
    for (const std::uint16_t variant : variants) {
      cookies.push_back(xcb_grab_key_checked(connection_, 1, root_,
                                             static_cast<std::uint16_t>(mods | variant), code,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
  }
  bool taken = false;
  bool failed = false;
  for (const xcb_void_cookie_t cookie : cookies) {
    if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
      // BadAccess: another client has the same key and modifiers grabbed.
      if (error->error_code == 10) taken = true;
      failed = true;
      std::free(error);
    }
  }
  keycodes_ = codes;
  modifiers_ = mods;
  ignored_ = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock);
  if (failed) {
    // Half a shortcut (working only with Caps Lock on, say) would puzzle
    // more than none.
    Ungrab();
    return taken ? "another program already uses it" : "the display refused it";
  }
  onPressed_ = std::move(onPressed);
  return {};
}

void X11Shortcut::Ungrab() {
  if (!connection_ || keycodes_.empty()) return;
  const std::uint16_t variants[] = {
      0, XCB_MOD_MASK_LOCK, static_cast<std::uint16_t>(ignored_ & ~XCB_MOD_MASK_LOCK), ignored_};
  for (const std::uint8_t code : keycodes_) {
    for (const std::uint16_t variant : variants) {
      xcb_ungrab_key(connection_, code, root_, static_cast<std::uint16_t>(modifiers_ | variant));
    }
  }
  xcb_flush(connection_);
  keycodes_.clear();
  onPressed_ = nullptr;
}

bool X11Shortcut::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (keycodes_.empty() || type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const std::uint8_t kind = event->response_type & 0x7F;
  if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
  const auto* key = static_cast<const xcb_key_press_event_t*>(message);
  if (key->event != root_) return false;
  bool ours = false;
  for (const std::uint8_t code : keycodes_) ours = ours || key->detail == code;
  // Buttons held and the lock keys do not change which shortcut it is.
  constexpr std::uint16_t kModifierBits = 0xFF;
  const std::uint16_t held = static_cast<std::uint16_t>(key->state & kModifierBits & ~ignored_);
  if (!ours || held != modifiers_) return false;
  if (kind == XCB_KEY_PRESS && onPressed_) {
    const std::function<void()> pressed = onPressed_;
    pressed();
  }
  return true;
}

void X11Shortcut::NoteFocusOwner() {
  if (!connection_) return;
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
  if (!reply) return;
  focusOwner_ = reply->focus;
  focusNoted_ = true;
  std::free(reply);
}

void X11Shortcut::GiveFocusBack() {
  if (!connection_ || !focusNoted_) return;
  focusNoted_ = false;
  // The window may have gone meanwhile: the error is ours to drop, and the
  // focus then follows the pointer as the window manager has it.
  const xcb_void_cookie_t cookie = xcb_set_input_focus_checked(
      connection_, XCB_INPUT_FOCUS_POINTER_ROOT, focusOwner_, XCB_CURRENT_TIME);
  if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
    std::free(error);
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    xcb_flush(connection_);
  }
}

std::string QtWindowSystem::GrabShortcut(const KeyChord& chord) {
  if (!shortcut_) shortcut_ = std::make_unique<X11Shortcut>();
  return shortcut_->Grab(chord, [this] { CallHandler(gate_, onShortcut); });
}

void QtWindowSystem::NoteFocusOwner() {
  if (shortcut_) shortcut_->NoteFocusOwner();
}

void QtWindowSystem::GiveFocusBack() {
  if (!shortcut_) return;
  // The window that has the keys now hears nothing of this loss: the
  // program gives them away itself.
  if (auto* top = dynamic_cast<TopWidget*>(QApplication::activeWindow()); top && top->Owner())
    top->Owner()->GivingFocusAway();
  shortcut_->GiveFocusBack();
}

}  // namespace platform::qt
