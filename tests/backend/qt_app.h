// SPDX-License-Identifier: MIT
#pragma once

namespace backend_test {

// Makes the one QApplication of the test program at its first call. It is
// never destroyed: at exit Qt's own globals may be gone before it.
void EnsureApp();

}  // namespace backend_test
