// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <chrono>
#include <functional>
#include <memory>

#include "platform/win32/win32_backend.h"

namespace win32test {

// One backend per test, on the thread that runs the test.
class BackendTest {
 public:
  BackendTest()
      : backend_(std::make_unique<platform::win32::Win32Backend>(GetModuleHandleW(nullptr))) {}

  platform::Platform& os() { return backend_->Services(); }
  platform::win32::Context& context() { return backend_->Shared(); }
  const platform::win32::Dpi& dpi() { return backend_->Shared().dpi; }

  // Handles messages until done() holds or the time is up; false then.
  bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      backend_->RunPending();
    }
    return true;
  }
  // Handles the messages of the next moments, whatever they are.
  void PumpFor(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
  }

 private:
  std::unique_ptr<platform::win32::Win32Backend> backend_;
};

}  // namespace win32test
