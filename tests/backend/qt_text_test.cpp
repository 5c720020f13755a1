// Text printed into surfaces by the Qt backend: Japanese glyphs from a face
// that has them, at the text cursor, in the foreground colour.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <string>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_text.h"

namespace {

using platform::Font;
using platform::Surface;
using platform::qt::FontFor;
using platform::qt::QtTextRenderer;

using backend_test::EnsureApp;

const char* const kMenuLabels[] = {"グループ1表示中",        "セレクトThreeＯＮ！！",
                                   "バージョン情報＆設定",   "本日の運勢 不可",
                                   "めんどるラdaze、らろー", "登録されていない"};

bool IsJapaneseFace(const QString& family) {
  for (const char* face : platform::qt::kJapaneseFaces) {
    if (family.compare(QLatin1String(face), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int count = 0;
  bool Any() const { return count > 0; }
};

Ink InkOf(const Surface& surface, platform::Color background) {
  Ink ink;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) == background) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

class QtTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
  QtTextRenderer text;
};

TEST(QtTextUnits, PointsBecomePixelsAt96Dpi) {
  EXPECT_EQ(platform::qt::PointsToPixels(11.25), 15);
  EXPECT_EQ(platform::qt::PointsToPixels(9), 12);
  EXPECT_EQ(platform::qt::PointsToPixels(12), 16);
  EXPECT_EQ(platform::qt::PointsToPixels(0), 1);
}

// An empty box passes a test that counts ink: check that the face that is
// really used holds every character of the launcher's Japanese texts.
TEST_F(QtTextTest, TheFaceUsedHasTheJapaneseGlyphs) {
  for (const std::string& face : {std::string("ＭＳ Ｐゴシック"), std::string()}) {
    const QFont font = FontFor(Font{face, 11.25});
    EXPECT_EQ(font.pixelSize(), 15);
    for (const char* label : kMenuLabels) {
      const QString characters = QString::fromUtf8(label);
      for (const char32_t code : characters.toUcs4()) {
        if (code < 0x80) continue;
        // Qt takes each character from the first face in the list that has
        // it; that face must be a Japanese one that holds the glyph.
        const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Japanese);
        ASSERT_TRUE(raw.isValid());
        EXPECT_TRUE(IsJapaneseFace(raw.familyName())) << raw.familyName().toStdString();
        EXPECT_TRUE(raw.supportsCharacter(code))
            << "U+" << std::hex << static_cast<unsigned>(code) << " in '" << face << "'";
      }
    }
  }
  // Where the named face is missing, the primary face is a Japanese one.
  const QFontInfo info(FontFor(Font{"ＭＳ Ｐゴシック", 11.25}));
  EXPECT_TRUE(IsJapaneseFace(info.family())) << info.family().toStdString();
}

// The glyphs printed are those of the Japanese face, not boxes and not
// another face's.
TEST_F(QtTextTest, PrintsTheSameGlyphsAsTheJapaneseFaceDoes) {
  const QString label = QString::fromUtf8("グループ表示中");
  for (const std::string& face : {std::string("ＭＳ Ｐゴシック"), std::string()}) {
    Surface printed(140, 24, platform::kWhite);
    printed.SetTextFont(Font{face, 11.25});
    printed.SetForeColor(platform::kBlack);
    text.Print(printed, label.toStdString());

    QFont japanese(QString::fromLatin1(platform::qt::kJapaneseFaces[0]));
    japanese.setPixelSize(15);
    Surface reference(140, 24, platform::kWhite);
    QImage image(reinterpret_cast<uchar*>(reference.Bits()), 140, 24, 140 * 4,
                 QImage::Format_RGB32);
    {
      QPainter painter(&image);
      painter.setFont(japanese);
      painter.setPen(Qt::black);
      painter.drawText(QPointF(0, QFontMetrics(japanese).ascent()), label);
    }
    EXPECT_GT(InkOf(printed, platform::kWhite).count, 100);
    EXPECT_TRUE(printed == reference) << "face '" << face << "'";

    // A character no installed face has comes out as something else.
    Surface missing(140, 24, platform::kWhite);
    missing.SetTextFont(Font{face, 11.25});
    text.Print(missing, "\U000F0000\U000F0001\U000F0002\U000F0003\U000F0004\U000F0005\U000F0006");
    EXPECT_FALSE(missing == printed);
  }
}

TEST_F(QtTextTest, PrintsAtTheTextCursorInTheForegroundColourOverThePicture) {
  const platform::Color green = platform::Rgb(0, 160, 0);
  Surface surface(200, 60, green);
  surface.Cls();
  surface.SetTextFont(Font{"ＭＳ Ｐゴシック", 11.25});
  surface.SetForeColor(platform::Rgb(255, 0, 0));
  surface.SetCurrentX(25);
  surface.SetCurrentY(15);
  text.Print(surface, "登録されていない");

  const Ink ink = InkOf(surface, green);
  ASSERT_TRUE(ink.Any());
  // Top-left at the cursor, within the height of one line.
  const QFontMetrics metrics(FontFor(surface.TextFont()));
  EXPECT_GE(ink.left, 25);
  EXPECT_LE(ink.left, 27);
  EXPECT_GE(ink.top, 15);
  EXPECT_LE(ink.bottom, 15 + metrics.height());
  // No background box: outside the glyphs the picture stays.
  EXPECT_EQ(surface.Pixel(25, 15), green);
  EXPECT_EQ(surface.Pixel(ink.right + 1, ink.top), green);
  bool sawRed = false;
  for (int y = ink.top; y <= ink.bottom; ++y) {
    for (int x = ink.left; x <= ink.right; ++x) sawRed = sawRed || surface.Pixel(x, y) == 0xFF0000;
  }
  EXPECT_TRUE(sawRed);
  // Every pixel keeps the top byte a surface needs.
  for (int i = 0; i < surface.Width() * surface.Height(); ++i) {
    ASSERT_EQ(surface.Bits()[i] >> 24, 0xFFu);
  }

  // The cursor moves to the start of the next line.
  EXPECT_EQ(surface.CurrentX(), 0);
  EXPECT_EQ(surface.CurrentY(), 15 + metrics.height());
  text.Print(surface, "ー");
  EXPECT_EQ(surface.CurrentY(), 15 + 2 * metrics.height());
  const Ink second = InkOf(surface, green);
  EXPECT_GT(second.bottom, ink.bottom);
  EXPECT_LT(second.left, 5);
}

TEST_F(QtTextTest, TextOutsideOrOnAnEmptySurfaceIsClippedAndStillMovesTheCursor) {
  Surface empty;
  empty.SetCurrentY(3);
  text.Print(empty, "グループ");
  EXPECT_GT(empty.CurrentY(), 3);

  Surface small(10, 10, platform::kWhite);
  small.SetCurrentX(-500);
  small.SetCurrentY(-500);
  text.Print(small, "グループ");
  EXPECT_FALSE(InkOf(small, platform::kWhite).Any());

  Surface lines(100, 60, platform::kWhite);
  lines.SetTextFont(Font{"", 9});
  text.Print(lines, "a\r\nb");
  const int height = QFontMetrics(FontFor(lines.TextFont())).height();
  EXPECT_EQ(lines.CurrentY(), 2 * height);
}

}  // namespace
