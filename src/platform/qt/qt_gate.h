// SPDX-License-Identifier: MIT
#pragma once

#include "platform/handler_gate.h"

namespace platform::qt {

using platform::CallHandler;
using platform::HandlerGate;

}  // namespace platform::qt
