// A window whose press starts a real drag and drop, for end-to-end tests of
// drops on the bar: the test presses on it with xdotool and moves the
// pointer to the target with real motion events.
//   drag_source x y width height [--text TEXT | FILE...]
// With files the drag carries their file:// URLs (what a file manager
// drags); with --text it carries plain text only. Prints "ready" once
// shown and "drop <action>" when a drag ends (0 when nobody took it).
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class DragSource final : public QWidget {
 public:
  DragSource(QStringList files, QString text) : files_(std::move(files)), text_(std::move(text)) {
    setWindowTitle("drag source");
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* mime = new QMimeData;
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
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: drag_source x y width height [--text TEXT | FILE...]\n");
    return 2;
  }
  QStringList files;
  QString text;
  for (int i = 5; i < argc; ++i) {
    if (QString::fromLocal8Bit(argv[i]) == "--text" && i + 1 < argc) {
      text = QString::fromLocal8Bit(argv[++i]);
    } else {
      files << QString::fromLocal8Bit(argv[i]);
    }
  }
  DragSource source(files, text);
  source.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                     std::atoi(argv[4]));
  source.show();
  return app.exec();
}
