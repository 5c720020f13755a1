// Every character the menu rows and the message window show has its glyph
// in a face the Linux backend really prints them with.
#include <QList>
#include <QString>
#include <string>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/freetype/freetype_text.h"
#include "platform/qt/qt_fonts.h"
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
  platform::freetype::FreeTypeText printer(
      platform::qt::DesktopTextSetup(platform::qt::FindJapaneseFaces()), [] { return 1; });
  // The menu names its face; the message window prints with the default.
  for (const std::string& face : {std::string("ＭＳ Ｐゴシック"), std::string()}) {
    const platform::Font font{face, face.empty() ? 9.0 : 11.25};
    for (const char* text : kTexts) {
      for (const char32_t code : QString::fromUtf8(text).toUcs4()) {
        if (code == U' ') continue;
        EXPECT_FALSE(printer.FamilyOf(font, code).empty())
            << "U+" << std::hex << static_cast<unsigned>(code) << " of '" << text << "' in '"
            << face << "'";
      }
    }
  }
}

}  // namespace
