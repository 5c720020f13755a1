// SPDX-License-Identifier: MIT
#include "platform/qt/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include "platform/translation.h"

namespace platform::qt {

namespace {

// The translators are children of the application, which owns them and
// tells whether they have been loaded already.
constexpr char kTranslatorName[] = "mendle-qtbase-ja";

// Texts of the file dialog's folder view that Qt 6 renamed and Debian's
// Japanese catalogue does not have yet: the type column would read
// "Folder" among Japanese headers. Spelt as the catalogue spells its own
// "新しいフォルダ".
class MissingTexts final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    if (qstrcmp(sourceText, "Folder") == 0) return QStringLiteral("フォルダ");
    if (qstrcmp(sourceText, "Drive") == 0) return QStringLiteral("ドライブ");
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

void LoadQtTranslations() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return;
  // Qt's own texts follow the language of ours: its source texts are the
  // English ones.
  if (UserLanguage() == Language::English) return;
  const QString name = QString::fromLatin1(kTranslatorName);
  if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
  // Kept when the catalogue is missing too, so that it is looked for once.
  auto* catalogue = new QTranslator(application);
  catalogue->setObjectName(name);
  if (!catalogue->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return;
  }
  // Qt asks the translator installed last first: the catalogue, then ours
  // for what the catalogue lacks.
  QCoreApplication::installTranslator(new MissingTexts(application));
  QCoreApplication::installTranslator(catalogue);
}

}  // namespace platform::qt
