#include "fake/fake_input.h"

namespace fake {

void FakeInput::SetKeyDown(int virtualKey, bool down) {
  if (down) {
    down_.insert(virtualKey);
  } else {
    down_.erase(virtualKey);
  }
}

platform::Point FakeInput::CursorPos() {
  ++cursorReads_;
  return pointer_;
}

int FakeInput::KeyState(int virtualKey) {
  return keyDown(virtualKey) ? 0x80 : 0;
}

}  // namespace fake
