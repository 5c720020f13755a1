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
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_services.h"

namespace {

using platform::qt::QtIcons;

using backend_test::EnsureApp;

void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  ::chmod(path.c_str(), mode);
}

constexpr int kWidth = 100, kHeight = 60;
constexpr std::uint32_t kBackground = 0xFF20A040;

// A surface's pixels: 0xFFRRGGBB, row by row.
struct Pixels {
  std::vector<std::uint32_t> bits = std::vector<std::uint32_t>(kWidth * kHeight, kBackground);
  std::uint32_t At(int x, int y) const { return bits[static_cast<std::size_t>(y * kWidth + x)]; }
};

// What blending icon over the background gives at one pixel.
std::uint32_t Blend(QRgb premultiplied, std::uint32_t background) {
  int a = qAlpha(premultiplied);
  auto channel = [&](int src, int shift) {
    int bg = static_cast<int>((background >> shift) & 0xFF);
    return src + (bg * (255 - a) + 127) / 255;
  };
  return 0xFF000000u | static_cast<std::uint32_t>(channel(qRed(premultiplied), 16) << 16) |
         static_cast<std::uint32_t>(channel(qGreen(premultiplied), 8) << 8) |
         static_cast<std::uint32_t>(channel(qBlue(premultiplied), 0));
}

int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16, 24}) {
    int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    worst = std::max(worst, d);
  }
  return worst;
}

class IconsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }

  void SetUp() override {
    char pattern[] = "/tmp/qtsvc-icons-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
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
    ASSERT_EQ(icon.size(), QSize(32, 32));
    int changed = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        std::uint32_t got = p.At(x, y);
        ASSERT_EQ(got >> 24, 0xFFu) << "top byte at " << x << "," << y;
        bool inside = x >= x0 && x < x0 + 32 && y >= y0 && y < y0 + 32;
        if (!inside) {
          ASSERT_EQ(got, kBackground) << "outside the box at " << x << "," << y;
          continue;
        }
        QRgb src = icon.pixel(x - x0, y - y0);
        if (qAlpha(src) == 0) {
          ASSERT_EQ(got, kBackground) << "transparent at " << x << "," << y;
        }
        ASSERT_LE(ChannelDistance(got, Blend(src, kBackground)), 2) << "at " << x << "," << y;
        if (got != kBackground) ++changed;
      }
    }
    EXPECT_GT(changed, 100) << "hardly anything drawn";
  }

  // The icon drawn for path; a null image when there is none.
  QImage Icon(const std::string& path) {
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
    Pixels p;
    ASSERT_TRUE(icons_.DrawIconInto(p.bits.data(), kWidth, kHeight, 30, 12, dir_ + "/" + name));
    ExpectDrawn(p, *icon, 30, 12);
  }
  EXPECT_NE(Icon(dir_ + "/program"), Icon(dir_ + "/notes.txt"));
}

TEST_F(IconsTest, IconsAreTheThemesIconsForTheKindOfFile) {
  auto themed = [](const char* name) {
    QImage image = QIcon::fromTheme(name).pixmap(QSize(32, 32), 1.0).toImage();
    EXPECT_FALSE(image.isNull()) << name << " is not in the theme";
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
  for (const std::string& path : {dir_ + "/missing", std::string(), std::string(560, ' ')}) {
    Pixels p;
    EXPECT_FALSE(icons_.DrawIconInto(p.bits.data(), kWidth, kHeight, 0, 0, path)) << path;
    EXPECT_EQ(p.bits, Pixels().bits) << path;
  }
  platform::Surface empty;
  auto icons = platform::qt::CreateIcons();
  EXPECT_FALSE(icons->DrawIcon(empty, 0, 0, dir_ + "/missing"));
  EXPECT_TRUE(icons->DrawIcon(empty, 0, 0, dir_ + "/notes.txt"));
}

TEST_F(IconsTest, DesktopEntryDrawsItsOwnIconFile) {
  // Left half opaque red, right half clear, a half-transparent blue row.
  QImage png(32, 32, QImage::Format_ARGB32);
  png.fill(Qt::transparent);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) png.setPixel(x, y, qRgba(255, 0, 0, 255));
  for (int x = 0; x < 32; ++x) png.setPixel(x, 20, qRgba(0, 0, 255, 128));
  ASSERT_TRUE(png.save(QString::fromStdString(dir_ + "/own.png")));
  WriteFile(dir_ + "/app.desktop",
            "[Desktop Entry]\nType=Application\nExec=true\nIcon=" + dir_ + "/own.png\n");

  Pixels p;
  ASSERT_TRUE(icons_.DrawIconInto(p.bits.data(), kWidth, kHeight, 40, 5, dir_ + "/app.desktop"));
  EXPECT_EQ(p.At(40, 5), 0xFFFF0000u);
  EXPECT_EQ(p.At(55, 36), 0xFFFF0000u);
  EXPECT_EQ(p.At(56, 5), kBackground);
  EXPECT_EQ(p.At(71, 36), kBackground);
  EXPECT_LE(ChannelDistance(p.At(60, 25), Blend(qRgba(0, 0, 128, 128), kBackground)), 2);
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
  EXPECT_EQ(p.At(0, 0), 0xFF0000FFu);
  EXPECT_EQ(p.At(31, 31), 0xFF0000FFu);
  EXPECT_EQ(p.At(32, 31), kBackground);
}

TEST_F(IconsTest, DesktopEntryIconByThemeNameOrElseTheEntrysType) {
  WriteFile(dir_ + "/named.desktop", "[Desktop Entry]\nExec=true\nIcon=folder\n");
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
    EXPECT_NE(*icon, folder) << name;
  }
}

TEST_F(IconsTest, IconsAtTheEdgesAreClipped) {
  const QImage* icon = icons_.IconOf(dir_ + "/notes.txt");
  ASSERT_NE(icon, nullptr);
  Pixels p;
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
  EXPECT_LE(ChannelDistance(p.At(5, 5), Blend(icon->pixel(21, 21), kBackground)), 2);
  EXPECT_LE(ChannelDistance(p.At(kWidth - 11, kHeight - 11), Blend(icon->pixel(5, 5), kBackground)),
            2);
}

TEST_F(IconsTest, SurfaceTakesTheIconThroughTheInterface) {
  auto icons = platform::qt::CreateIcons();
  platform::Surface surface(kWidth, kHeight, kBackground & 0xFFFFFF);
  surface.Cls();
  ASSERT_TRUE(icons->DrawIcon(surface, 64, 0, dir_ + "/program"));
  Pixels p;
  std::copy(surface.Bits(), surface.Bits() + kWidth * kHeight, p.bits.begin());
  ExpectDrawn(p, Icon(dir_ + "/program"), 64, 0);
  platform::Surface untouched = surface;
  EXPECT_FALSE(icons->DrawIcon(surface, 0, 0, dir_ + "/missing"));
  EXPECT_TRUE(surface == untouched);
}

TEST(IconThemeTest, AThemeIsFoundWhenTheDesktopNamesNone) {
  EnsureApp();
  QIcon::setThemeName("no-such-theme");
  QtIcons icons;
  EXPECT_FALSE(QIcon::themeName() == "no-such-theme");
  EXPECT_TRUE(QIcon::hasThemeIcon("folder"));
  EXPECT_NE(icons.IconOf("/"), nullptr);
}

}  // namespace
