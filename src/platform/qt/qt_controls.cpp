// SPDX-License-Identifier: MIT
// Form controls as Qt widgets on a window.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>
#include <utility>

#include "platform/qt/qt_services.h"
#include "platform/qt/qt_translation.h"
#include "platform/window.h"

namespace platform::qt {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

int ToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

// Tool tips are plain text; Qt would read one that looks like markup as
// rich text.
QString PlainToolTip(const std::string& text) {
  QString s = Q(text);
  if (s.isEmpty() || !Qt::mightBeRichText(s)) return s;
  return "<p style='white-space:pre'>" + s.toHtmlEscaped() + "</p>";
}

// Texts of the launcher break lines with CR LF, as the Windows controls
// do; Qt's text widgets break them with LF.
QString FromWindowsText(const std::string& text) {
  QString s = Q(text);
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

std::string ToWindowsText(QString s) {
  s.replace('\n', "\r\n");
  return s.toStdString();
}

// Calls a copy of a handler: the launcher may destroy the control inside
// its own event (a button that closes its window), and with it the
// handler.
template <typename Handler, typename... Args>
void Call(const Handler& handler, Args&&... args) {
  if (!handler) return;
  Handler copy = handler;
  copy(std::forward<Args>(args)...);
}

// The layouts give a dialog's size with its frame, as Windows counts it,
// and place the last controls up to and past that edge: a framed window
// grows until it holds each control with the layout's own left margin
// on its right and below it too, so that no button is cut off.
constexpr int kDialogMargin = 8;  // pixels: 120 twips

void HoldInWindow(QWidget& control) {
  QWidget* window = control.window();
  if (window == &control || window->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  const QRect area = control.geometry();
  const QSize needed(area.right() + 1 + kDialogMargin, area.bottom() + 1 + kDialogMargin);
  const QSize size = window->size().expandedTo(needed);
  if (size != window->size()) window->setFixedSize(size);
}

// The widget part every control shares. The widget is a child of the
// window, which may be destroyed first; the control then holds nothing.
// The control's connections live on guard_, so none reaches a destroyed
// control.
template <typename Base, typename Widget>
class WidgetControl : public Base {
 public:
  explicit WidgetControl(Widget* widget) : widget_(widget) { widget_->show(); }
  // The control may go inside one of its widget's own signals: the widget
  // leaves the window at once and is deleted once the event is over.
  ~WidgetControl() override {
    if (!widget_) return;
    widget_->hide();
    widget_->setParent(nullptr);
    widget_->deleteLater();
  }

  void SetBounds(int left, int top, int width, int height) override {
    if (!widget_) return;
    widget_->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
    HoldInWindow(*widget_);
  }
  void SetToolTip(const std::string& text) override {
    if (widget_) widget_->setToolTip(PlainToolTip(text));
  }

 protected:
  QPointer<Widget> widget_;
  QObject guard_;
};

class QtLabel final : public WidgetControl<Label, QLabel> {
 public:
  explicit QtLabel(QWidget* parent) : WidgetControl(new QLabel(parent)) {
    widget_->setTextFormat(Qt::PlainText);
    widget_->setWordWrap(true);
    widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  // The caption reads back exactly as it was set, whatever its line
  // breaks.
  void SetText(const std::string& text) override {
    if (!widget_) return;
    widget_->setText(FromWindowsText(text));
    text_ = text;
  }
  std::string Text() const override { return widget_ ? text_ : std::string(); }

 private:
  std::string text_;
};

class QtButton final : public WidgetControl<Button, QPushButton> {
 public:
  explicit QtButton(QWidget* parent) : WidgetControl(new QPushButton(parent)) {
    widget_->setAutoDefault(false);
    QObject::connect(widget_, &QPushButton::clicked, &guard_, [this] { Call(onClick); });
  }
  // QPushButton reads "&a" as the access key Alt+A, as the text means.
  void SetText(const std::string& text) override {
    if (widget_) widget_->setText(Q(text));
  }
};

class QtCheckBox final : public WidgetControl<CheckBox, QCheckBox> {
 public:
  explicit QtCheckBox(QWidget* parent) : WidgetControl(new QCheckBox(parent)) {
    // clicked comes from the user only, not from SetChecked.
    QObject::connect(widget_, &QCheckBox::clicked, &guard_, [this] { Call(onClick); });
  }
  void SetText(const std::string& text) override {
    if (widget_) widget_->setText(Q(text));
  }
  void SetChecked(bool checked) override {
    if (widget_) widget_->setChecked(checked);
  }
  bool Checked() const override { return widget_ && widget_->isChecked(); }
};

class QtComboBox final : public WidgetControl<ComboBox, QComboBox> {
 public:
  explicit QtComboBox(QWidget* parent) : WidgetControl(new QComboBox(parent)) {
    widget_->setEditable(true);
    widget_->setInsertPolicy(QComboBox::NoInsert);
    // Qt's combo box selects the row whose text was typed when the field
    // loses the focus, and reports that as a choice from the list. Typing
    // is not choosing: this handler runs before the combo box's own and
    // marks that activation, the one after it clears the mark.
    auto* edit = new QLineEdit(widget_);
    QObject::connect(edit, &QLineEdit::editingFinished, &guard_, [this] { typing_ = true; });
    widget_->setLineEdit(edit);
    QObject::connect(edit, &QLineEdit::editingFinished, &guard_, [this] { typing_ = false; });
    QObject::connect(edit, &QLineEdit::textEdited, &guard_, [this] { listIndex_ = -1; });
    widget_->setCompleter(nullptr);
    QObject::connect(widget_, &QComboBox::activated, &guard_, [this](int row) {
      if (typing_) return;
      listIndex_ = row;
      Call(onListChoice);
    });
  }
  void AddItem(const std::string& text, int itemData) override {
    if (!widget_) return;
    // Adding the first row would put its text into the field.
    QString shown = widget_->currentText();
    widget_->addItem(Q(text), itemData);
    widget_->setCurrentIndex(-1);
    widget_->setEditText(shown);
  }
  // Only the text shown changes; no row is chosen by it.
  void SetText(const std::string& text) override {
    if (!widget_) return;
    widget_->setCurrentIndex(-1);
    widget_->setEditText(Q(text));
    listIndex_ = -1;
  }
  std::string Text() const override {
    return widget_ ? widget_->currentText().toStdString() : std::string();
  }
  int ListIndex() const override { return listIndex_; }
  int ItemData(int row) const override {
    if (!widget_ || row < 0 || row >= widget_->count()) return 0;
    return widget_->itemData(row).toInt();
  }

 private:
  int listIndex_ = -1;
  bool typing_ = false;
};

class QtTextBox final : public WidgetControl<TextBox, QPlainTextEdit> {
 public:
  explicit QtTextBox(QWidget* parent) : WidgetControl(new QPlainTextEdit(parent)) {
    widget_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    widget_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The Windows text box keeps its text 1 to 2 pixels from the edge; Qt's
    // wider margin would push the last line of a box sized for that out.
    widget_->document()->setDocumentMargin(2);
  }
  void SetText(const std::string& text) override {
    if (!widget_) return;
    widget_->setPlainText(FromWindowsText(text));
    set_ = text;
    shown_ = widget_->toPlainText();
  }
  // What the user typed comes back with CR LF line breaks; text nobody
  // has edited comes back exactly as it was set.
  std::string Text() const override {
    if (!widget_) return {};
    QString now = widget_->toPlainText();
    return now == shown_ ? set_ : ToWindowsText(now);
  }
  void SetBackColor(Color color) override {
    if (!widget_) return;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(RedOf(color), GreenOf(color), BlueOf(color)));
    widget_->setPalette(palette);
  }
  void SetBorder(bool border) override {
    if (widget_) widget_->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
  }

 private:
  std::string set_;
  QString shown_;
};

// Matches file names as the Windows file list does: "*" and "?" wildcards,
// several patterns separated by ";", letters in either case, "*.*" for
// every file.
std::vector<QRegularExpression> NamePatterns(const std::string& pattern) {
  std::vector<QRegularExpression> patterns;
  for (QString p : Q(pattern).split(';', Qt::SkipEmptyParts)) {
    p = p.trimmed();
    if (p == "*.*") p = "*";
    patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(p),
                          QRegularExpression::CaseInsensitiveOption);
  }
  return patterns;
}

// Orders names as a file manager does: letters in either case alike, and
// runs of digits by their value, so "9.skin" comes before "10.skin".
bool NaturalLess(const QString& a, const QString& b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype si = i, sj = j;
      while (si < a.size() && a[si] == '0') ++si;
      while (sj < b.size() && b[sj] == '0') ++sj;
      qsizetype ei = si, ej = sj;
      while (ei < a.size() && a[ei].isDigit()) ++ei;
      while (ej < b.size() && b[ej].isDigit()) ++ej;
      if (ei - si != ej - sj) return ei - si < ej - sj;
      int c = QStringView(a).sliced(si, ei - si).compare(QStringView(b).sliced(sj, ej - sj));
      if (c != 0) return c < 0;
      i = ei;
      j = ej;
      continue;
    }
    QChar x = a[i].toCaseFolded(), y = b[j].toCaseFolded();
    if (x != y) return x < y;
    ++i;
    ++j;
  }
  if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
  return a < b;  // names equal but for case or leading zeros: a fixed order
}

class QtFileList final : public WidgetControl<FileList, QListWidget> {
 public:
  explicit QtFileList(QWidget* parent) : WidgetControl(new QListWidget(parent)) {
    widget_->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(widget_, &QListWidget::itemSelectionChanged, &guard_, [this] {
      if (filling_ || ListIndex() < 0) return;
      Call(onClick);
    });
    QObject::connect(widget_, &QListWidget::itemDoubleClicked, &guard_,
                     [this] { Call(onDoubleClick); });
  }

  // Lists the regular files of the folders as they are now; hidden files
  // stay hidden, as the Windows list leaves them out.
  void SetFolders(const std::vector<std::string>& folders, const std::string& pattern) override {
    if (!widget_) return;
    std::vector<QRegularExpression> patterns = NamePatterns(pattern);
    QStringList names;
    for (const std::string& folder : folders) {
      QStringList own;
      for (const QFileInfo& info :
           QDir(Q(folder)).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QString name = info.fileName();
        if (names.contains(name)) continue;
        for (const QRegularExpression& re : patterns) {
          if (re.match(name).hasMatch()) {
            own << name;
            break;
          }
        }
      }
      std::sort(own.begin(), own.end(), NaturalLess);
      names << own;
    }
    filling_ = true;
    widget_->clear();
    widget_->addItems(names);
    widget_->setCurrentRow(-1);
    widget_->clearSelection();
    filling_ = false;
  }
  int Count() const override { return widget_ ? widget_->count() : 0; }
  std::string Item(int row) const override {
    if (!widget_ || row < 0 || row >= widget_->count()) return {};
    return widget_->item(row)->text().toStdString();
  }
  int ListIndex() const override {
    if (!widget_) return -1;
    QList<QListWidgetItem*> selected = widget_->selectedItems();
    return selected.isEmpty() ? -1 : widget_->row(selected.front());
  }

 private:
  bool filling_ = false;
};

// A picture with a single black border, sized to the picture it shows.
class QtImageBox final : public WidgetControl<ImageBox, QLabel> {
 public:
  explicit QtImageBox(QWidget* parent) : WidgetControl(new QLabel(parent)) {
    widget_->setFrameShape(QFrame::Box);
    widget_->setLineWidth(kBorder);
    widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    widget_->setPalette(palette);
  }
  void SetPicture(const std::optional<Surface>& picture) override {
    if (!widget_) return;
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
      widget_->clear();
      return;
    }
    QImage image(reinterpret_cast<const uchar*>(picture->Bits()), picture->Width(),
                 picture->Height(), picture->Width() * 4, QImage::Format_RGB32);
    widget_->setPixmap(QPixmap::fromImage(image.copy()));
    widget_->resize(picture->Width() + 2 * kBorder, picture->Height() + 2 * kBorder);
  }

 private:
  static constexpr int kBorder = 1;
};

class QtControls final : public Controls {
 public:
  explicit QtControls(QWidget* window) : window_(window) {}

  std::unique_ptr<Label> CreateLabel() override { return std::make_unique<QtLabel>(window_); }
  std::unique_ptr<Button> CreateButton() override { return std::make_unique<QtButton>(window_); }
  std::unique_ptr<CheckBox> CreateCheckBox() override {
    return std::make_unique<QtCheckBox>(window_);
  }
  std::unique_ptr<ComboBox> CreateComboBox() override {
    return std::make_unique<QtComboBox>(window_);
  }
  std::unique_ptr<TextBox> CreateTextBox() override { return std::make_unique<QtTextBox>(window_); }
  std::unique_ptr<FileList> CreateFileList() override {
    return std::make_unique<QtFileList>(window_);
  }
  std::unique_ptr<ImageBox> CreateImageBox() override {
    return std::make_unique<QtImageBox>(window_);
  }

 private:
  QWidget* window_;
};

}  // namespace

std::unique_ptr<Controls> CreateControls(QWidget* window) {
  // Text fields have Qt's edit menu.
  LoadQtTranslations();
  return std::make_unique<QtControls>(window);
}

}  // namespace platform::qt
