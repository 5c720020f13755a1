// SPDX-License-Identifier: MIT
// The floor our toolkit sets for the launcher: a Qt 6 program with one
// frameless stay-on-top window of the bar's size at the top-left corner and
// nothing else. bench/measure_process.sh compares the launcher with it.
//
//   floor-window [--timers | --poll] [--logo] [--managed]
//
// --timers  also runs a 10-ms and a 1-ms timer that only read the pointer,
//           the launcher's polls without their work.
// --poll    runs the 10-ms timer alone: the launcher's poll while the
//           message window's collapse poll is stopped.
// --logo    repaints a 64 x 32 logo at the window's left end every 100 ms,
//           the least a bar with an animated logo must do.
// --managed lets the window manager manage the window; by default it
//           bypasses it (override-redirect), as the launcher's bar does.
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstring>

namespace {

// A window that paints a frame of a four-frame logo strip at its left end.
class LogoWindow : public QWidget {
 public:
  explicit LogoWindow(Qt::WindowFlags flags) : QWidget(nullptr, flags) {
    for (std::size_t k = 0; k < frames_.size(); ++k) {
      frames_[k] = QImage(64, 32, QImage::Format_RGB32);
      frames_[k].fill(QColor::fromHsv(static_cast<int>(k) * 90, 160, 220));
    }
  }
  void Step() {
    frame_ = (frame_ + 1) % frames_.size();
    update(0, 0, 64, 32);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    painter.drawImage(0, 0, frames_[frame_]);
  }

 private:
  std::array<QImage, 4> frames_;
  std::size_t frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  bool timers = false;
  bool fast = false;
  bool managed = false;
  bool logo = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--timers") == 0) timers = fast = true;
    if (std::strcmp(argv[i], "--poll") == 0) timers = true;
    if (std::strcmp(argv[i], "--managed") == 0) managed = true;
    if (std::strcmp(argv[i], "--logo") == 0) logo = true;
  }
  QApplication app(argc, argv);

  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
  if (!managed) flags |= Qt::X11BypassWindowManagerHint;
  LogoWindow bar(flags);
  bar.setWindowTitle(QStringLiteral("floor"));
  bar.setAttribute(Qt::WA_ShowWithoutActivating);
  const int width = QGuiApplication::primaryScreen()->geometry().width() - 64;
  bar.setGeometry(0, 0, width, 32);
  bar.show();

  // The pointer position goes somewhere the compiler cannot drop it.
  int sink = 0;
  QTimer poll;
  QTimer fastPoll;
  if (timers) {
    poll.setTimerType(Qt::PreciseTimer);
    fastPoll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&sink] { sink += QCursor::pos().x(); });
    QObject::connect(&fastPoll, &QTimer::timeout, [&sink] { sink += QCursor::pos().y(); });
    poll.start(10);
    if (fast) fastPoll.start(1);
  }
  QTimer logoTimer;
  if (logo) {
    QObject::connect(&logoTimer, &QTimer::timeout, [&bar] { bar.Step(); });
    logoTimer.start(100);
  }
  const int status = QApplication::exec();
  return status + (sink == 1 ? 1 : 0);
}
