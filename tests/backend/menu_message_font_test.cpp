// SPDX-License-Identifier: MIT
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
#include "platform/surface.h"
#include "platform/translation.h"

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

// How far the printed text reaches, in pixels from where it starts: one
// past its rightmost inked column.
int PrintedWidth(platform::freetype::FreeTypeText& printer, const platform::Font& font,
                 const std::string& text) {
  platform::Surface surface(400, 30, platform::kWhite);
  surface.SetTextFont(font);
  surface.SetForeColor(platform::kBlack);
  surface.SetCurrentX(0);
  surface.SetCurrentY(0);
  printer.Print(surface, text);
  for (int x = surface.Width() - 1; x >= 0; --x) {
    for (int y = 0; y < surface.Height(); ++y) {
      if (surface.Pixel(x, y) != platform::kWhite) return x + 1;
    }
  }
  return 0;
}

std::string English(const std::string& japanese) {
  const char* english = platform::EnglishOf(japanese);
  EXPECT_NE(english, nullptr) << "no English form of " << japanese;
  return english ? english : japanese;
}

std::string WithArgument(std::string text, const std::string& argument) {
  const std::size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

// The English rows are drawn where the Japanese are: from x 36 of the
// 209-pixel menu, inside its two-pixel border; the message window's texts
// from x 25 of its 223 pixels, with the outline one pixel beyond.
TEST(MenuAndMessageFont, TheEnglishTextsFitWhereTheJapaneseAreDrawn) {
  EnsureApp();
  platform::freetype::FreeTypeText printer(
      platform::qt::DesktopTextSetup(platform::qt::FindJapaneseFaces()), [] { return 1; });
  const platform::Font menuFont{"ＭＳ Ｐゴシック", 11.25};
  constexpr int kMenuRoom = 209 - 36 - 2;
  const std::vector<std::string> rows = {
      WithArgument(English("グループ%1表示中"), "3"),
      WithArgument(English("グループ%1"), "3"),
      English("グループ１"),
      English("セレクトThreeＯＮ！！"),
      English("セレクトThreeOFF・・・"),
      English("スキンチェンジ"),
      English("バージョン情報＆設定"),
      English("本日の運勢"),
      English("本日の運勢 不可"),
      English("終了"),
  };
  for (const std::string& row : rows) {
    EXPECT_LE(PrintedWidth(printer, menuFont, row), kMenuRoom) << row;
  }
  const platform::Font messageFont{"", 9.0};
  constexpr int kMessageRoom = 223 - 25 - 1;
  for (const char* text : {"登録されていない", "めんどるラdaze、らろー"}) {
    EXPECT_LE(PrintedWidth(printer, messageFont, English(text)), kMessageRoom) << text;
  }
  // The hint holds a file's name: its own words take no more room than the
  // Japanese ones, so a name that fits one fits the other.
  EXPECT_LE(
      PrintedWidth(printer, messageFont, WithArgument(English("「%1」 をオープンする "), "x")),
      PrintedWidth(printer, messageFont, "「x」 をオープンする "));
  // The measure sees text at all.
  EXPECT_GT(PrintedWidth(printer, menuFont, English("終了")), 10);
}

}  // namespace
