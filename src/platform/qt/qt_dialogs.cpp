// SPDX-License-Identifier: MIT
// Modal message boxes, the open dialog and context menus.
#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

#include "platform/qt/qt_services.h"
#include "platform/translation.h"

namespace platform::qt {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Line breaks as the Windows message box reads them: CR LF, CR or LF.
QString ForDisplay(const std::string& text) {
  QString s = Q(text);
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

// What one entry of the open dialog's filter list shows. "*.exe" stands for
// the programs of this system: executable files and desktop entries, and
// .exe files all the same. "*.*" means every file, as it does on Windows.
struct FilterRule {
  bool programs = false;
  std::vector<QRegularExpression> patterns;

  static FilterRule From(const std::string& pattern) {
    FilterRule rule;
    for (const QString& part : Q(pattern).split(';', Qt::SkipEmptyParts)) {
      QString p = part.trimmed();
      if (p.compare("*.exe", Qt::CaseInsensitive) == 0) rule.programs = true;
      if (p == "*.*") p = "*";
      rule.patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(p),
                                 QRegularExpression::CaseInsensitiveOption);
    }
    return rule;
  }

  bool Accepts(const QFileInfo& info) const {
    if (programs && info.isFile() && (info.isExecutable() || info.suffix() == "desktop"))
      return true;
    const QString name = info.fileName();
    for (const QRegularExpression& re : patterns) {
      if (re.match(name).hasMatch()) return true;
    }
    return false;
  }
};

// Filters the dialog's folder view by the chosen rule; folders always show
// so that the user can move through them.
class FilterProxy final : public QSortFilterProxyModel {
 public:
  void SetRule(const FilterRule* rule) {
    rule_ = rule;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
    if (model == nullptr || rule_ == nullptr) return true;
    QModelIndex index = model->index(row, 0, parent);
    QFileInfo info = model->fileInfo(index);
    return info.isDir() || rule_->Accepts(info);
  }

 private:
  const FilterRule* rule_ = nullptr;
};

// Ctrl+C copies the box's title, text and buttons to the clipboard, framed
// by dashed lines, as a Windows message box does; Qt's own box does that
// only on Windows.
class CopyableMessageBox final : public QMessageBox {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!event->matches(QKeySequence::Copy)) {
      QMessageBox::keyPressEvent(event);
      return;
    }
    const QString separator = QStringLiteral("---------------------------\n");
    QString buttonTexts;
    for (const QAbstractButton* button : buttons()) {
      buttonTexts += QString(button->text()).remove('&') + QStringLiteral("   ");
    }
    QGuiApplication::clipboard()->setText(separator + windowTitle() + '\n' + separator + text() +
                                          '\n' + separator + buttonTexts + '\n' + separator);
    event->accept();
  }
};

class QtDialogs final : public Dialogs {
 public:
  MessageAnswer MessageBox(const std::string& text, const std::string& title,
                           MessageButtons buttons) override {
    CopyableMessageBox box;
    box.setWindowTitle(Q(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(ForDisplay(text));
    box.setIcon(QMessageBox::NoIcon);
    // Above the launcher's own stay-on-top windows.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (buttons == MessageButtons::YesNo) {
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.button(QMessageBox::Yes)->setText(Q(Tr("はい(&Y)")));
      box.button(QMessageBox::No)->setText(Q(Tr("いいえ(&N)")));
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::No);
      return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText("OK");
    box.exec();
    return MessageAnswer::Ok;
  }

  std::optional<std::string> OpenFile(const std::string& title,
                                      const std::vector<FileFilter>& filters) override {
    // The folder model lists every file; the proxy applies the rule of the
    // chosen entry, which no name pattern of Qt's could express.
    std::vector<FilterRule> rules;
    QStringList names;
    for (const FileFilter& f : filters) {
      rules.push_back(FilterRule::From(f.pattern));
      names << Q(f.description) + " (*)";
    }
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowTitle(Q(title));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::LookIn, Q(Tr("ファイルの場所:")));
    dialog.setLabelText(QFileDialog::FileName, Q(Tr("ファイル名(&N):")));
    dialog.setLabelText(QFileDialog::FileType, Q(Tr("ファイルの種類:")));
    dialog.setLabelText(QFileDialog::Accept, Q(Tr("開く(&O)")));
    dialog.setLabelText(QFileDialog::Reject, Q(Tr("キャンセル")));

    auto* proxy = new FilterProxy;  // the dialog takes it over
    dialog.setProxyModel(proxy);
    if (!names.isEmpty()) {
      dialog.setOption(QFileDialog::HideNameFilterDetails);
      dialog.setNameFilters(names);
      proxy->SetRule(&rules[0]);
      QObject::connect(&dialog, &QFileDialog::filterSelected,
                       [&names, &rules, proxy](const QString& chosen) {
                         // Shown without its pattern, the entry may come back either way.
                         qsizetype i = names.indexOf(chosen);
                         if (i < 0) i = names.indexOf(chosen + " (*)");
                         proxy->SetRule(i >= 0 ? &rules[static_cast<std::size_t>(i)] : nullptr);
                       });
    }

    // The dialog opens where the last chosen file lies, with its name.
    if (!lastChosen_.isEmpty()) {
      dialog.selectFile(lastChosen_);
    } else {
      dialog.setDirectory(QDir::homePath());
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    lastChosen_ = QFileInfo(chosen.front()).absoluteFilePath();
    return lastChosen_.toStdString();
  }

  std::optional<int> PopupMenu(const std::vector<std::string>& items) override {
    if (items.empty()) return std::nullopt;
    QMenu menu;
    for (std::size_t i = 0; i < items.size(); ++i) {
      QAction* action = menu.addAction(Q(items[i]));
      action->setData(static_cast<int>(i));
    }
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == nullptr) return std::nullopt;
    return chosen->data().toInt();
  }

 private:
  QString lastChosen_;
};

}  // namespace

std::unique_ptr<Dialogs> CreateDialogs() {
  return std::make_unique<QtDialogs>();
}

}  // namespace platform::qt
