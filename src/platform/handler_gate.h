// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace platform {

// Shared by the backends: counts the handlers of the logic that are
// running. A modal dialog or menu opened inside a handler runs a nested
// event loop; timers must not tick inside it, since the logic's timers never
// run during another handler.
class HandlerGate {
 public:
  bool Busy() const { return depth_ > 0; }

  // Runs each time before the outermost handler starts, and each time it
  // has returned.
  std::function<void()> beforeHandlers;
  std::function<void()> afterHandlers;

  class Scope {
   public:
    explicit Scope(HandlerGate& gate) : gate_(gate) {
      if (gate_.depth_++ == 0 && gate_.beforeHandlers) gate_.beforeHandlers();
    }
    ~Scope() {
      if (--gate_.depth_ == 0 && gate_.afterHandlers) gate_.afterHandlers();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    HandlerGate& gate_;
  };

 private:
  int depth_ = 0;
};

// Calls a copy of the handler, so that a handler that destroys its own
// owner (a window closing itself) does not run on a destroyed function.
template <typename Function, typename... Args>
void CallHandler(HandlerGate& gate, const Function& handler, Args&&... args) {
  if (!handler) return;
  Function copy = handler;
  HandlerGate::Scope scope(gate);
  copy(static_cast<Args&&>(args)...);
}

}  // namespace platform
