// Every character the menu rows and the message window show has its glyph
// in the Japanese face the Qt backend really prints them with.
#include <QApplication>
#include <QRawFont>
#include <QString>
#include <string>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_text.h"

namespace {

using backend_test::EnsureApp;

// All labels of the menu in every form they take, and the message
// window's fixed texts with the brackets of its hint.
const char* const kTexts[] = {
    "グループ1表示中",        "グループ2表示中",
    "グループ3表示中",        "グループ１",
    "セレクトThreeＯＮ！！",  "セレクトThreeOFF・・・",
    "スキンチェンジ",         "バージョン情報＆設定",
    "本日の運勢 不可",        "終了",
    "めんどるラdaze、らろー", "登録されていない",
    "「」 をオープンする ",
};

TEST(MenuAndMessageFont, EveryCharacterHasItsGlyphInTheFaceUsed) {
  EnsureApp();
  // The menu names its face; the message window prints with the default.
  for (const std::string& face : {std::string("ＭＳ Ｐゴシック"), std::string()}) {
    const QFont font = platform::qt::FontFor(platform::Font{face, face.empty() ? 9.0 : 11.25});
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Japanese);
    ASSERT_TRUE(raw.isValid()) << face;
    for (const char* text : kTexts) {
      for (const char32_t code : QString::fromUtf8(text).toUcs4()) {
        if (code == U' ') continue;
        EXPECT_TRUE(raw.supportsCharacter(code))
            << "U+" << std::hex << static_cast<unsigned>(code) << " of '" << text << "' in "
            << raw.familyName().toStdString();
      }
    }
  }
}

}  // namespace
