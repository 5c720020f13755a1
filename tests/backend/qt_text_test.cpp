// SPDX-License-Identifier: MIT
// Text printed into surfaces by the Linux backend: Japanese glyphs from a
// face that has them, at the text cursor, in the foreground colour; and the
// font Qt's own controls take.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/freetype/face_file.h"
#include "platform/freetype/face_lookup.h"
#include "platform/freetype/freetype_text.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_text.h"

namespace {

using platform::Font;
using platform::Surface;
using platform::freetype::FreeTypeText;
using platform::qt::FontFor;

using backend_test::EnsureApp;

const char* const kMenuLabels[] = {"グループ1表示中",        "セレクトThreeＯＮ！！",
                                   "バージョン情報＆設定",   "本日の運勢 不可",
                                   "めんどるラdaze、らろー", "登録されていない"};

bool IsJapaneseFace(const QString& family) {
  for (const char* face : platform::qt::kJapaneseFaces) {
    if (family.compare(QLatin1String(face), Qt::CaseInsensitive) == 0) return true;
  }
  for (const std::string& face : platform::qt::FindJapaneseFaces()) {
    if (family.compare(QString::fromStdString(face), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// How much of a's strokes (pixels darker than the middle of black on
// white) have a stroke of b at most a pixel away: 1 when every stroke of a
// is in b, allowing for where the smoothing puts a stroke's edge.
double StrokesNear(const Surface& a, const Surface& b) {
  auto stroke = [](const Surface& s, int x, int y) {
    return x >= 0 && y >= 0 && x < s.Width() && y < s.Height() && (s.Pixel(x, y) & 0xFF) < 128;
  };
  int strokes = 0, near = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (!stroke(a, x, y)) continue;
      ++strokes;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = stroke(b, x + dx, y + dy);
      near += found ? 1 : 0;
    }
  }
  return strokes == 0 ? 0.0 : static_cast<double>(near) / strokes;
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
  FreeTypeText text{platform::qt::DesktopTextSetup(platform::qt::FindJapaneseFaces()),
                    [] { return 1; }};
};

TEST(QtTextUnits, PointsBecomePixelsAt96Dpi) {
  EXPECT_EQ(platform::PointsToPixels(11.25), 15);
  EXPECT_EQ(platform::PointsToPixels(9), 12);
  EXPECT_EQ(platform::PointsToPixels(12), 16);
  EXPECT_EQ(platform::PointsToPixels(0), 1);
}

// An empty box passes a test that counts ink: check that the face that is
// really used holds every character of the launcher's Japanese texts.
TEST_F(QtTextTest, TheFaceUsedHasTheJapaneseGlyphs) {
  for (const std::string& face : {std::string("ＭＳ Ｐゴシック"), std::string()}) {
    for (const char* label : kMenuLabels) {
      const QString characters = QString::fromUtf8(label);
      for (const char32_t code : characters.toUcs4()) {
        if (code < 0x80) continue;
        // Each character comes from the first face of the list that has
        // it; that face must be a Japanese one that holds the glyph.
        const std::string family = text.FamilyOf(Font{face, 11.25}, code);
        EXPECT_TRUE(IsJapaneseFace(QString::fromStdString(family)))
            << "U+" << std::hex << static_cast<unsigned>(code) << " in '" << face << "' from '"
            << family << "'";
      }
    }
  }
}

// Qt's own controls (the dialogs) take a Japanese face where the named one
// is missing.
TEST_F(QtTextTest, TheControlsFontIsAJapaneseFaceWithTheGlyphs) {
  const QFont font = FontFor(Font{"ＭＳ Ｐゴシック", 11.25});
  EXPECT_EQ(font.pixelSize(), 15);
  const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Japanese);
  ASSERT_TRUE(raw.isValid());
  EXPECT_TRUE(IsJapaneseFace(raw.familyName())) << raw.familyName().toStdString();
  for (const char* label : kMenuLabels) {
    for (const char32_t code : QString::fromUtf8(label).toUcs4()) {
      if (code < 0x80) continue;
      EXPECT_TRUE(raw.supportsCharacter(code)) << label;
    }
  }
  const QFontInfo info(font);
  EXPECT_TRUE(IsJapaneseFace(info.family())) << info.family().toStdString();
}

// The glyphs printed are those of the Japanese face, not boxes and not
// another face's: their strokes lie where the desktop's own text puts them.
TEST_F(QtTextTest, PrintsTheSameGlyphsAsTheJapaneseFaceDoes) {
  const QString label = QString::fromUtf8("グループ表示中");
  const std::vector<std::string> japaneseFaces = platform::qt::FindJapaneseFaces();
  ASSERT_FALSE(japaneseFaces.empty());
  for (const std::string& face : {std::string("ＭＳ Ｐゴシック"), std::string()}) {
    Surface printed(140, 24, platform::kWhite);
    printed.SetTextFont(Font{face, 11.25});
    printed.SetForeColor(platform::kBlack);
    text.Print(printed, label.toStdString());

    QFont japanese(QString::fromStdString(japaneseFaces.front()));
    japanese.setPixelSize(15);
    Surface reference(140, 24, platform::kWhite);
    QImage image(reinterpret_cast<uchar*>(reference.Bits()), 140, 24, 140 * 4,
                 QImage::Format_RGB32);
    {
      QPainter painter(&image);
      painter.setFont(japanese);
      painter.setPen(Qt::black);
      // On the printer's baseline, which the list's first face sets: the
      // desktop's face for a surface that names none.
      painter.drawText(QPointF(0, text.Metrics(printed.TextFont()).ascent), label);
    }
    const Ink ink = InkOf(printed, platform::kWhite);
    const Ink expected = InkOf(reference, platform::kWhite);
    EXPECT_GT(ink.count, 100);
    EXPECT_NEAR(ink.left, expected.left, 1) << "face '" << face << "'";
    EXPECT_NEAR(ink.right, expected.right, 2) << "face '" << face << "'";
    EXPECT_NEAR(ink.top, expected.top, 1) << "face '" << face << "'";
    EXPECT_NEAR(ink.bottom, expected.bottom, 1) << "face '" << face << "'";
    EXPECT_GT(StrokesNear(printed, reference), 0.95) << "face '" << face << "'";
    EXPECT_GT(StrokesNear(reference, printed), 0.95) << "face '" << face << "'";

    // A character no installed face has comes out as something else.
    Surface missing(140, 24, platform::kWhite);
    missing.SetTextFont(Font{face, 11.25});
    text.Print(missing, "\U000F0000\U000F0001\U000F0002\U000F0003\U000F0004\U000F0005\U000F0006");
    EXPECT_FALSE(missing == printed);
  }
}

// A face of several megabytes is read where its glyphs are, not mapped:
// mapped, most of it would count as the launcher's memory.
TEST(FaceFileTest, TheFileIsReadNotMapped) {
  const auto where =
      platform::freetype::InstalledFamily(nullptr, platform::qt::FindJapaneseFaces().at(0));
  ASSERT_TRUE(where.has_value());
  // Qt's own text in other tests of this program may have mapped it.
  auto mappings = [&where] {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
      count += line.find(where->file) != std::string::npos ? 1 : 0;
    return count;
  };
  const int before = mappings();
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  {
    const auto file = platform::freetype::FaceFile::Open(library, *where);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(FT_Set_Pixel_Sizes(file->Face(), 0, 15), 0);
    ASSERT_EQ(FT_Load_Glyph(file->Face(), FT_Get_Char_Index(file->Face(), U'表'), 0), 0);
    EXPECT_EQ(mappings(), before);
  }
  // Neither a missing file nor one that holds no face opens.
  EXPECT_EQ(platform::freetype::FaceFile::Open(library, {"/nonexistent/face.ttf", 0, "x"}),
            nullptr);
  EXPECT_EQ(platform::freetype::FaceFile::Open(library, {"/etc/hostname", 0, "x"}), nullptr);
  FT_Done_FreeType(library);
}

// Fontconfig's configuration goes after start-up; what asks for a face
// afterwards loads it again.
TEST_F(QtTextTest, FacesAreStillFoundAfterTheLookupsWereLetGo) {
  Surface first(140, 24, platform::kWhite);
  first.SetForeColor(platform::kBlack);
  text.Print(first, "グループ");
  text.ReleaseLookups();
  // A size, a face name and a character not asked for before.
  const Font other{"DejaVu Serif", 14};
  EXPECT_FALSE(text.FamilyOf(other, U'表').empty());
  EXPECT_FALSE(text.FamilyOf(Font{"", 9}, U'\u00C5').empty());
  Surface later(140, 24, platform::kWhite);
  later.SetTextFont(other);
  later.SetForeColor(platform::kBlack);
  text.Print(later, "表示中 Å");
  EXPECT_GT(InkOf(later, platform::kWhite).count, 50);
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
  const FreeTypeText::LineMetrics metrics = text.Metrics(surface.TextFont());
  EXPECT_GE(ink.left, 25);
  EXPECT_LE(ink.left, 27);
  EXPECT_GE(ink.top, 15);
  EXPECT_LE(ink.bottom, 15 + metrics.height);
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
  EXPECT_EQ(surface.CurrentY(), 15 + metrics.height);
  text.Print(surface, "ー");
  EXPECT_EQ(surface.CurrentY(), 15 + 2 * metrics.height);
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
  const int height = text.Metrics(lines.TextFont()).height;
  EXPECT_EQ(lines.CurrentY(), 2 * height);
}

}  // namespace
