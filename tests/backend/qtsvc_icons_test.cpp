// SPDX-License-Identifier: MIT
// File icons of the Qt backend, drawn into pixel buffers as surfaces hold
// them.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "fake/temp_dir.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_services.h"

namespace {

using platform::qt::QtIcons;

using backend_test::EnsureApp;

// The inner block closes the stream, so the text is written out before the mode is set. chmod
// makes the mode exact, whatever the umask.
void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  ::chmod(path.c_str(), mode);
}

// Width and height differ, so a mix-up of rows and columns shows up as pixels in the wrong place.
constexpr int kWidth = 100, kHeight = 60;
// Opaque, with a different value in each colour channel, so swapped channels do not pass
// unnoticed.
constexpr std::uint32_t kBackground = 0xFF20A040;

// A surface's pixels: 0xFFRRGGBB, row by row.
struct Pixels {
  std::vector<std::uint32_t> bits = std::vector<std::uint32_t>(kWidth * kHeight, kBackground);
  // Rows follow each other without padding: (30, 12) is element 12 * 100 + 30 = 1230. There is no
  // range check, so callers stay within kWidth and kHeight.
  std::uint32_t At(int x, int y) const { return bits[static_cast<std::size_t>(y * kWidth + x)]; }
};

// What blending icon over the background gives at one pixel.
std::uint32_t Blend(QRgb premultiplied, std::uint32_t background) {
  // The source colour is already multiplied by its alpha, so it is added as it is and the
  // background alone is scaled, by 255 - a. Adding 127 rounds the division. Premultiplied (0, 0,
  // 128, 128) over kBackground: red 32 gives 16, green 160 gives 80, blue 64 gives 32 + 128 = 160,
  // so the result is 0xFF1050A0.
  int a = qAlpha(premultiplied);
  auto channel = [&](int src, int shift) {
    int bg = static_cast<int>((background >> shift) & 0xFF);
    return src + (bg * (255 - a) + 127) / 255;
  };
  return 0xFF000000u | static_cast<std::uint32_t>(channel(qRed(premultiplied), 16) << 16) |
         static_cast<std::uint32_t>(channel(qGreen(premultiplied), 8) << 8) |
         static_cast<std::uint32_t>(channel(qBlue(premultiplied), 0));
}

// The largest difference in one channel, not the sum: 0xFF102030 against 0xFF112233 gives 3. The
// bytes become int before the subtraction, because an unsigned difference would wrap round.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16, 24}) {
    int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    worst = std::max(worst, d);
  }
  return worst;
}

// A new fixture object is built for each test, so icons_ starts afresh and keeps nothing from the
// test before.
class IconsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }

  void SetUp() override {
    char pattern[] = "/tmp/qtsvc-icons-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // Has both an execute bit and a #! line. The bit alone is not enough, as report.txt shows
    // further down.
    WriteFile(dir_ + "/program", "#!/bin/sh\nexit 0\n", 0755);
    WriteFile(dir_ + "/notes.txt", "some text\n");
  }
  void TearDown() override {
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // Checks that the 32 x 32 box at (x, y) holds icon blended over the
  // background, and that nothing outside the box changed.
  static void ExpectDrawn(const Pixels& p, const QImage& icon, int x0, int y0) {
    // A failed ASSERT leaves this helper at the first bad pixel, so one misplaced icon gives one
    // message and not thousands. The calling test carries on after it.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    int changed = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        std::uint32_t got = p.At(x, y);
        ASSERT_EQ(got >> 24, 0xFFu) << "top byte at " << x << "," << y;
        // The box is half open: with x0 = 30 the columns 30 to 61 are inside and 62 is already
        // outside.
        bool inside = x >= x0 && x < x0 + 32 && y >= y0 && y < y0 + 32;
        if (!inside) {
          ASSERT_EQ(got, kBackground) << "outside the box at " << x << "," << y;
          continue;
        }
        // For a premultiplied image pixel() returns the stored value unchanged, which is the form
        // Blend takes.
        QRgb src = icon.pixel(x - x0, y - y0);
        // Clear pixels must leave the background exactly as it was; the tolerance of the next
        // check is not for them.
        if (qAlpha(src) == 0) {
          ASSERT_EQ(got, kBackground) << "transparent at " << x << "," << y;
        }
        // A distance of up to 2 leaves room for a blend that rounds differently from Blend.
        ASSERT_LE(ChannelDistance(got, Blend(src, kBackground)), 2) << "at " << x << "," << y;
        if (got != kBackground) ++changed;
      }
    }
    // A wholly clear icon would pass all the checks above, so more than 100 of the 1024 pixels in
    // the box must have changed.
    EXPECT_GT(changed, 100) << "hardly anything drawn";
  }

  // The icon drawn for path; a null image when there is none.
  QImage Icon(const std::string& path) {
    // Copies the image, so the result can be kept and compared across further calls of IconOf.
    const QImage* icon = icons_.IconOf(path);
    return icon != nullptr ? *icon : QImage();
  }

  std::string dir_;
  QtIcons icons_;
};

TEST_F(IconsTest, ProgramAndDocumentGetTheirTypesIcons) {
  for (std::string name : {"program", "notes.txt"}) {
    SCOPED_TRACE(name);
    const QImage* icon = icons_.IconOf(dir_ + "/" + name);
    ASSERT_NE(icon, nullptr);
    // The blend is only visible where the icon is partly transparent:
    // theme icons are, at least in their corners.
    ASSERT_EQ(qAlpha(icon->pixel(0, 0)), 0);
    // A fresh buffer for each name, so what the first icon left behind cannot count for the
    // second.
    Pixels p;
    ASSERT_TRUE(icons_.DrawIconInto(p.bits.data(), kWidth, kHeight, 30, 12, dir_ + "/" + name));
    ExpectDrawn(p, *icon, 30, 12);
  }
  // Without this, one general icon for everything would pass the loop above.
  EXPECT_NE(Icon(dir_ + "/program"), Icon(dir_ + "/notes.txt"));
}

TEST_F(IconsTest, IconsAreTheThemesIconsForTheKindOfFile) {
  auto themed = [](const char* name) {
    // The ratio of 1.0 asks for 32 real pixels, whatever the scale of the screen.
    QImage image = QIcon::fromTheme(name).pixmap(QSize(32, 32), 1.0).toImage();
    EXPECT_FALSE(image.isNull()) << name << " is not in the theme";
    // Images of different formats do not compare equal, so the expected one is brought to the
    // premultiplied format.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  ::mkdir((dir_ + "/folder").c_str(), 0755);
  EXPECT_EQ(Icon(dir_ + "/program"), themed("application-x-executable"));
  EXPECT_EQ(Icon(dir_ + "/folder"), themed("folder"));
  EXPECT_EQ(Icon(dir_ + "/notes.txt"), themed("text-x-generic"));
  // An execute bit alone does not make a program.
  WriteFile(dir_ + "/report.txt", "text with an execute bit\n", 0755);
  EXPECT_EQ(Icon(dir_ + "/report.txt"), themed("text-x-generic"));
}

TEST_F(IconsTest, NoFileNoIconNothingDrawn) {
  // A name that does not exist, an empty one and one of nothing but blanks: each must give false
  // and leave the buffer as it was.
  for (const std::string& path : {dir_ + "/missing", std::string(), std::string(560, ' ')}) {
    Pixels p;
    EXPECT_FALSE(icons_.DrawIconInto(p.bits.data(), kWidth, kHeight, 0, 0, path)) << path;
    EXPECT_EQ(p.bits, Pixels().bits) << path;
  }
  platform::Surface empty;
  auto icons = platform::qt::CreateIcons();
  EXPECT_FALSE(icons->DrawIcon(empty, 0, 0, dir_ + "/missing"));
  // The result tells whether the file has an icon, not whether a pixel changed: it is true even on
  // a surface with no pixels.
  EXPECT_TRUE(icons->DrawIcon(empty, 0, 0, dir_ + "/notes.txt"));
}

TEST_F(IconsTest, DesktopEntryDrawsItsOwnIconFile) {
  // Left half opaque red, right half clear, a half-transparent blue row.
  QImage png(32, 32, QImage::Format_ARGB32);
  // A new QImage holds undefined data, so it is cleared before single pixels are set.
  png.fill(Qt::transparent);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) png.setPixel(x, y, qRgba(255, 0, 0, 255));
  // Crosses both halves, so in this row the blue replaces the red as well.
  for (int x = 0; x < 32; ++x) png.setPixel(x, 20, qRgba(0, 0, 255, 128));
  ASSERT_TRUE(png.save(QString::fromStdString(dir_ + "/own.png")));
  WriteFile(dir_ + "/app.desktop",
            "[Desktop Entry]\nType=Application\nExec=true\nIcon=" + dir_ + "/own.png\n");

  Pixels p;
  ASSERT_TRUE(icons_.DrawIconInto(p.bits.data(), kWidth, kHeight, 40, 5, dir_ + "/app.desktop"));
  // The box starts at (40, 5), so the icon's (15, 31) lands on (55, 36), its first clear column on
  // x = 56 and its last pixel on (71, 36). That fixes both the position and the edge between the
  // halves.
  EXPECT_EQ(p.At(40, 5), 0xFFFF0000u);
  EXPECT_EQ(p.At(55, 36), 0xFFFF0000u);
  EXPECT_EQ(p.At(56, 5), kBackground);
  EXPECT_EQ(p.At(71, 36), kBackground);
  // (60, 25) is the icon's (20, 20), in the blue row. Blue 255 at alpha 128 is 128 once
  // premultiplied, which is the value given to Blend.
  EXPECT_LE(ChannelDistance(p.At(60, 25), Blend(qRgba(0, 0, 128, 128), kBackground)), 2);
  // One pixel beyond the left, right and lower edges of the box.
  EXPECT_EQ(p.At(39, 5), kBackground);
  EXPECT_EQ(p.At(72, 5), kBackground);
  EXPECT_EQ(p.At(40, 37), kBackground);
}

TEST_F(IconsTest, SmallIconFileIsScaledToTheIconBox) {
  QImage png(16, 16, QImage::Format_ARGB32);
  png.fill(qRgba(0, 0, 255, 255));
  ASSERT_TRUE(png.save(QString::fromStdString(dir_ + "/small.png")));
  WriteFile(dir_ + "/app.desktop", "[Desktop Entry]\nExec=true\nIcon=" + dir_ + "/small.png\n");
  Pixels p;
  ASSERT_TRUE(icons_.DrawIconInto(p.bits.data(), kWidth, kHeight, 0, 0, dir_ + "/app.desktop"));
  // Both corners of the 32 x 32 box are blue, so the picture was enlarged to fill it and not
  // centred at its own size of 16 x 16.
  EXPECT_EQ(p.At(0, 0), 0xFF0000FFu);
  EXPECT_EQ(p.At(31, 31), 0xFF0000FFu);
  EXPECT_EQ(p.At(32, 31), kBackground);
}

TEST_F(IconsTest, DesktopEntryIconByThemeNameOrElseTheEntrysType) {
  WriteFile(dir_ + "/named.desktop", "[Desktop Entry]\nExec=true\nIcon=folder\n");
  // Icon= with an extension but no folder is still a theme name: folder.png must find the same
  // icon as folder.
  WriteFile(dir_ + "/ext.desktop", "[Desktop Entry]\nExec=true\nIcon=folder.png\n");
  WriteFile(dir_ + "/none.desktop", "[Desktop Entry]\nExec=true\nIcon=no-such-icon-anywhere\n");
  WriteFile(dir_ + "/gone.desktop", "[Desktop Entry]\nExec=true\nIcon=" + dir_ + "/gone.png\n");
  ::mkdir((dir_ + "/folder").c_str(), 0755);
  const QImage folder = Icon(dir_ + "/folder");
  ASSERT_FALSE(folder.isNull());
  EXPECT_EQ(Icon(dir_ + "/named.desktop"), folder);
  EXPECT_EQ(Icon(dir_ + "/ext.desktop"), folder);
  // An entry whose icon is missing still shows an icon, the one of its
  // file type, like any other file.
  for (const char* name : {"none.desktop", "gone.desktop"}) {
    const QImage* icon = icons_.IconOf(dir_ + "/" + name);
    ASSERT_NE(icon, nullptr) << name;
    // Which icon it is depends on the theme, so the test asks only for one that is not the folder
    // icon used above.
    EXPECT_NE(*icon, folder) << name;
  }
}

TEST_F(IconsTest, IconsAtTheEdgesAreClipped) {
  const QImage* icon = icons_.IconOf(dir_ + "/notes.txt");
  ASSERT_NE(icon, nullptr);
  Pixels p;
  // At (-16, -16) the icon's lower right quarter is left to see. The next call leaves its upper
  // left quarter in the opposite corner.
  ASSERT_TRUE(icons_.DrawIconInto(p.bits.data(), kWidth, kHeight, -16, -16, dir_ + "/notes.txt"));
  ASSERT_TRUE(icons_.DrawIconInto(p.bits.data(), kWidth, kHeight, kWidth - 16, kHeight - 16,
                                  dir_ + "/notes.txt"));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bool topLeft = x < 16 && y < 16;
      bool bottomRight = x >= kWidth - 16 && y >= kHeight - 16;
      if (!topLeft && !bottomRight) {
        ASSERT_EQ(p.At(x, y), kBackground) << x << "," << y;
      }
    }
  }
  // Buffer (5, 5) shows the icon's (5 + 16, 5 + 16) = (21, 21). In the other corner, (89, 49) less
  // the origin (84, 44) is the icon's (5, 5).
  EXPECT_LE(ChannelDistance(p.At(5, 5), Blend(icon->pixel(21, 21), kBackground)), 2);
  EXPECT_LE(ChannelDistance(p.At(kWidth - 11, kHeight - 11), Blend(icon->pixel(5, 5), kBackground)),
            2);
}

TEST_F(IconsTest, SurfaceTakesTheIconThroughTheInterface) {
  auto icons = platform::qt::CreateIcons();
  // The colour is passed without its top byte, yet ExpectDrawn wants 0xFF there, so the surface
  // has to hold opaque pixels by itself.
  platform::Surface surface(kWidth, kHeight, kBackground & 0xFFFFFF);
  surface.Cls();
  ASSERT_TRUE(icons->DrawIcon(surface, 64, 0, dir_ + "/program"));
  Pixels p;
  std::copy(surface.Bits(), surface.Bits() + kWidth * kHeight, p.bits.begin());
  ExpectDrawn(p, Icon(dir_ + "/program"), 64, 0);
  // A copy taken after the successful draw, so the failed one is compared with a surface that
  // already shows an icon.
  platform::Surface untouched = surface;
  EXPECT_FALSE(icons->DrawIcon(surface, 0, 0, dir_ + "/missing"));
  EXPECT_TRUE(surface == untouched);
}

TEST(IconThemeTest, AThemeIsFoundWhenTheDesktopNamesNone) {
  EnsureApp();
  // Must come before QtIcons is built: the checks below expect that construction to put a theme
  // that exists in place of this name.
  QIcon::setThemeName("no-such-theme");
  QtIcons icons;
  EXPECT_FALSE(QIcon::themeName() == "no-such-theme");
  EXPECT_TRUE(QIcon::hasThemeIcon("folder"));
  EXPECT_NE(icons.IconOf("/"), nullptr);
}

}  // namespace

// Renders a themed icon as Qt's own loader draws it, boxed as the bar
// shows icons.
QImage QtDrawn(const QString& name, int side) {
  // pixmap() may return less than the size asked for, since it does not enlarge a bitmap. The code
  // below makes up the difference.
  QImage image = QIcon::fromTheme(name).pixmap(QSize(side, side), 1.0).toImage();
  if (image.isNull()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.size() == QSize(side, side)) return image;
  // Keeps the shape and centres it on a clear square: 48 x 30 in a box of 64 becomes 64 x 40,
  // drawn at (0, 12).
  QImage scaled = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage boxed(side, side, QImage::Format_ARGB32_Premultiplied);
  boxed.fill(Qt::transparent);
  QPainter painter(&boxed);
  painter.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
  return boxed;
}

// Qt's loader settings, put back when a test is done with its own.
struct SavedThemeSettings {
  QStringList paths = QIcon::themeSearchPaths();
  QStringList fallbackPaths = QIcon::fallbackSearchPaths();
  QString theme = QIcon::themeName();
  ~SavedThemeSettings() {
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackSearchPaths(fallbackPaths);
    QIcon::setThemeName(theme);
  }
};

TEST(IconThemeTest, OurLookupDrawsWhatQtsLoaderDraws) {
  EnsureApp();
  const SavedThemeSettings saved;
  const fake::TempDir dir;
  auto png = [&](const std::string& file, int width, int height, QRgb colour) {
    ASSERT_TRUE(dir.MakeFolder(file.substr(0, file.rfind('/'))));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The clear border and the white diagonal give edges and slanted detail, so a different way of
    // scaling changes pixels that a plain fill would not show.
    painter.fillRect(1, 1, width - 2, height - 2, QColor::fromRgba(colour));
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, width - 1, height - 1);
    // The painter has to be finished before the image it paints on is saved.
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file(file))));
  };
  // Twice as wide as high, so it must be fitted into the square box, with a half-transparent part
  // to test the alpha channel.
  auto svg = [&](const std::string& file, const char* colour) {
    ASSERT_TRUE(dir.Write(file, std::string("<svg xmlns='http://www.w3.org/2000/svg' width='40' "
                                            "height='20' viewBox='0 0 40 20'><circle cx='10' "
                                            "cy='10' r='9' fill='") +
                                    colour +
                                    "'/><rect x='22' y='2' width='16' height='16' "
                                    "fill='#204080' opacity='0.5'/></svg>"));
  };
  // The three folder types match sizes in different ways. The drawings serve sizes from 20 to 40,
  // so 24 and 32 lie inside their range, 16 and 64 outside.
  ASSERT_TRUE(dir.Write("icons/mt-child/index.theme",
                        "[Icon Theme]\nName=Child\nInherits=mt-parent\n"
                        "Directories=16,24,48,scalable\n"
                        "[16]\nSize=16\nType=Fixed\n[24]\nSize=24\nType=Threshold\n"
                        "[48]\nSize=48\nType=Fixed\n"
                        "[scalable]\nSize=48\nType=Scalable\nMinSize=20\nMaxSize=40\n"));
  ASSERT_TRUE(dir.Write("icons/mt-parent/index.theme",
                        "[Icon Theme]\nName=Parent\nDirectories=32\n[32]\nSize=32\nType=Fixed\n"));
  // Every folder and file type Qt's loader knows: closest sizes, pictures
  // made smaller and larger, other shapes, drawings, inherited and loose
  // icons; folder and text-x-generic keep the theme chosen.
  png("icons/mt-child/16/folder.png", 16, 16, 0xFF3060A0);
  png("icons/mt-child/48/text-x-generic.png", 48, 48, 0xFFE0E0E0);
  // One colour for each size, so a picture taken from the wrong folder is plain to see.
  png("icons/mt-child/16/mt-sizes.png", 16, 16, 0xFFFF0000);
  png("icons/mt-child/24/mt-sizes.png", 24, 24, 0xFF00FF00);
  png("icons/mt-child/48/mt-sizes.png", 48, 48, 0xFF0000FF);
  png("icons/mt-child/48/mt-wide.png", 48, 30, 0xFF808000);
  // A bitmap and a drawing of the same name: 16 fits the bitmap exactly, 32 lies in the drawing's
  // range.
  png("icons/mt-child/16/mt-drawn.png", 16, 16, 0xFFFF00FF);
  svg("icons/mt-child/scalable/mt-drawn.svg", "#20A020");
  svg("icons/mt-child/scalable/mt-drawn-only.svg", "#A02020");
  // Found only by following Inherits from mt-child, and partly transparent through its alpha of
  // 0xC0.
  png("icons/mt-parent/32/mt-inherited.png", 32, 32, 0xC0408040);
  // Lies in no theme at all, so it is reached through the fallback search path.
  png("pixmaps/mt-loose.png", 20, 20, 0xFF004080);
  QImage xpm(12, 12, QImage::Format_RGB32);
  xpm.fill(qRgb(200, 100, 0));
  ASSERT_TRUE(xpm.save(QString::fromStdString(dir.file("pixmaps/mt-xpm.xpm")), "XPM"));

  // Paths and theme are set before QtIcons is built, so it meets the finished set-up.
  QIcon::setThemeSearchPaths({QString::fromStdString(dir.file("icons"))});
  QIcon::setFallbackSearchPaths({QString::fromStdString(dir.file("pixmaps"))});
  QIcon::setThemeName("mt-child");
  QtIcons icons;
  ASSERT_EQ(QIcon::themeName(), "mt-child");
  for (const char* name : {"folder", "text-x-generic", "mt-sizes", "mt-wide", "mt-drawn",
                           "mt-drawn-only", "mt-inherited", "mt-loose", "mt-xpm"}) {
    // IconOf takes a file and not an icon name, so each name is wrapped in a desktop entry.
    const std::string entry = dir.file(std::string(name) + ".desktop");
    ASSERT_TRUE(dir.Write(std::string(name) + ".desktop",
                          std::string("[Desktop Entry]\nExec=true\nIcon=") + name + "\n"));
    for (int side : {16, 24, 32, 64}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(side));
      // The expected image is checked first, so that two missing icons cannot pass as equal.
      const QImage qt = QtDrawn(name, side);
      ASSERT_FALSE(qt.isNull());
      const QImage* ours = icons.IconOf(entry, side);
      ASSERT_NE(ours, nullptr);
      // Exact equality, without the tolerance ExpectDrawn allows: nothing is blended here.
      EXPECT_EQ(*ours, qt);
    }
  }
}
