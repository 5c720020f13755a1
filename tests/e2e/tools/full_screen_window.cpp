// SPDX-License-Identifier: MIT
// Another program's window for the end-to-end tests of a full-screen game
// or video: a plain managed window of one colour that takes the focus,
// full-screen from the start when asked ("full"). The tests make it leave
// and enter full-screen through the window manager, as F11 does.
//   full_screen_window [full]
#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("full screen window"));
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(20, 120, 60));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.setGeometry(200, 300, 320, 200);
  if (argc > 1 && std::strcmp(argv[1], "full") == 0) {
    window.showFullScreen();
  } else {
    window.show();
  }
  window.activateWindow();
  std::printf("shown %llu\n", static_cast<unsigned long long>(window.winId()));
  std::fflush(stdout);
  return app.exec();
}
