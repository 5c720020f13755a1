// SPDX-License-Identifier: MIT
#include "backend/qt_app.h"

#include <QApplication>

namespace backend_test {

void EnsureApp() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "mendle_backend_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace backend_test
