// SPDX-License-Identifier: MIT
// A window whose press starts a real drag and drop, for end-to-end tests of
// drops on the bar: the test presses on it with xdotool and moves the
// pointer to the target with real motion events.
//   drag_source x y width height [--stall] [--text TEXT | FILE...]
// With files the drag carries their file:// URLs (what a file manager
// drags); with --text it carries plain text only. Prints "ready" once
// shown and "drop <action>" when a drag ends (0 when nobody took it).
// With --stall the program stops itself (SIGSTOP) when the target first
// asks for the data: a source that hangs mid-transfer.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

class StallingMime final : public QMimeData {
 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    if (!stalled_) {
      stalled_ = true;
      std::printf("stalling\n");
      std::fflush(stdout);
      std::raise(SIGSTOP);
    }
    return QMimeData::retrieveData(mimeType, type);
  }

 private:
  mutable bool stalled_ = false;
};

class DragSource final : public QWidget {
 public:
  DragSource(QStringList files, QString text, bool stall)
      : files_(std::move(files)), text_(std::move(text)), stall_(stall) {
    setWindowTitle("drag source");
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    QMimeData* mime = stall_ ? new StallingMime : new QMimeData;
    if (!files_.isEmpty()) {
      QList<QUrl> urls;
      for (const QString& file : files_) urls << QUrl::fromLocalFile(file);
      mime->setUrls(urls);
    } else {
      mime->setText(text_);
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    std::printf("drop %d\n", static_cast<int>(action));
    std::fflush(stdout);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(250, 220, 120));
    painter.drawText(rect(), Qt::AlignCenter, files_.isEmpty() ? "text" : "files");
  }

  void showEvent(QShowEvent*) override {
    std::printf("ready\n");
    std::fflush(stdout);
  }

 private:
  QStringList files_;
  QString text_;
  bool stall_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: drag_source x y width height [--stall] [--text TEXT | FILE...]\n");
    return 2;
  }
  QStringList files;
  QString text;
  bool stall = false;
  for (int i = 5; i < argc; ++i) {
    if (QString::fromLocal8Bit(argv[i]) == "--stall") {
      stall = true;
    } else if (QString::fromLocal8Bit(argv[i]) == "--text" && i + 1 < argc) {
      text = QString::fromLocal8Bit(argv[++i]);
    } else {
      files << QString::fromLocal8Bit(argv[i]);
    }
  }
  DragSource source(files, text, stall);
  source.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                     std::atoi(argv[4]));
  source.show();
  return app.exec();
}
