// SPDX-License-Identifier: MIT
// Prints the text on the clipboard, so that an end-to-end case can read
// what a message box copied there with Ctrl+C.
#include <QApplication>
#include <QClipboard>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
  return 0;
}
