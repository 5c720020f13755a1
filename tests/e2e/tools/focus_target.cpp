// SPDX-License-Identifier: MIT
// A window the user types in, for end-to-end tests that check that the
// launcher never takes the keyboard focus away: an ordinary managed window
// with one text field that prints each change of its text.
//   focus_target [title] [x y width height]
#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLineEdit field;
  field.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("focus target"));
  if (argc > 5) {
    field.setGeometry(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]));
  } else {
    field.setGeometry(100, 400, 300, 40);
  }
  QObject::connect(&field, &QLineEdit::textChanged, [](const QString& text) {
    std::printf("text %s\n", text.toUtf8().constData());
    std::fflush(stdout);
  });
  field.show();
  field.activateWindow();
  return app.exec();
}
