// SPDX-License-Identifier: MIT
// Where the user's icon theme is read when Qt's platform theme does not
// say: the XSETTINGS manager's settings in either byte order, and the
// configuration files of GTK 3, GTK 2 and KDE, in that order; and broken or
// random bytes, which name no theme and never crash the reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fake/temp_dir.h"
#include "platform/posix/icon_theme_choice.h"

namespace {

using platform::posix::ConfiguredIconTheme;
using platform::posix::GtkIniIconTheme;
using platform::posix::GtkRcIconTheme;
using platform::posix::KdeGlobalsIconTheme;
using platform::posix::XSettingsString;

// The bytes of an _XSETTINGS_SETTINGS property, as a manager writes them.
class Settings {
 public:
  explicit Settings(bool msbFirst) : msb_(msbFirst) {
    bytes_ += static_cast<char>(msbFirst ? 1 : 0);
    bytes_.append(3, '\0');
    Card(4, 7);  // serial
    Card(4, 0);  // the count, filled in as settings come
  }
  Settings& Integer(const std::string& name, std::uint32_t value) {
    Head(0, name);
    Card(4, value);
    return Count();
  }
  Settings& String(const std::string& name, const std::string& value) {
    Head(1, name);
    Card(4, static_cast<std::uint32_t>(value.size()));
    Padded(value);
    return Count();
  }
  Settings& Color(const std::string& name) {
    Head(2, name);
    for (int i = 0; i < 4; ++i) Card(2, 0x1234);
    return Count();
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void Card(int size, std::uint32_t value) {
    for (int i = 0; i < size; ++i) {
      const int shift = 8 * (msb_ ? size - 1 - i : i);
      bytes_ += static_cast<char>((value >> shift) & 0xFF);
    }
  }
  void Padded(const std::string& text) {
    bytes_ += text;
    bytes_.append((4 - text.size() % 4) % 4, '\0');
  }
  void Head(int type, const std::string& name) {
    bytes_ += static_cast<char>(type);
    bytes_ += '\0';
    Card(2, static_cast<std::uint32_t>(name.size()));
    Padded(name);
    Card(4, 3);  // last change
  }
  Settings& Count() {
    ++count_;
    std::string counted;
    for (int i = 0; i < 4; ++i) {
      const int shift = 8 * (msb_ ? 3 - i : i);
      counted += static_cast<char>((count_ >> shift) & 0xFF);
    }
    bytes_.replace(8, 4, counted);
    return *this;
  }

  bool msb_;
  std::uint32_t count_ = 0;
  std::string bytes_;
};

TEST(XSettings, TheIconThemeNameInEitherByteOrderAmongOtherSettings) {
  for (bool msb : {false, true}) {
    Settings settings(msb);
    settings.Integer("Net/DoubleClickTime", 400)
        .Color("Gtk/ColorScheme")
        .String("Net/ThemeName", "Greybird")
        .String("Net/IconThemeName", "elementary-xfce-dark")
        .String("Gtk/FontName", "Sans 10");
    EXPECT_EQ(XSettingsString(settings.bytes(), "Net/IconThemeName"), "elementary-xfce-dark")
        << msb;
    EXPECT_EQ(XSettingsString(settings.bytes(), "Net/ThemeName"), "Greybird") << msb;
    // An integer of that name is no theme; a name not there is nothing.
    EXPECT_EQ(XSettingsString(settings.bytes(), "Net/DoubleClickTime"), std::nullopt) << msb;
    EXPECT_EQ(XSettingsString(settings.bytes(), "Net/CursorThemeName"), std::nullopt) << msb;
  }
}

TEST(XSettings, BrokenSettingsNameNothing) {
  Settings settings(false);
  settings.String("Net/ThemeName", "Adwaita").String("Net/IconThemeName", "Papirus");
  const std::string whole = settings.bytes();
  // Cut anywhere inside the icon theme's setting, the value is not read.
  const std::size_t iconSetting = whole.find("Net/IconThemeName") - 8;
  for (std::size_t cut = iconSetting; cut < whole.size(); ++cut)
    EXPECT_EQ(XSettingsString(whole.substr(0, cut), "Net/IconThemeName"), std::nullopt) << cut;
  std::string badOrder = whole;
  badOrder[0] = 2;
  EXPECT_EQ(XSettingsString(badOrder, "Net/IconThemeName"), std::nullopt);
  std::string unknownType = whole;
  unknownType[12] = 9;
  EXPECT_EQ(XSettingsString(unknownType, "Net/IconThemeName"), std::nullopt);
  EXPECT_EQ(XSettingsString("", "Net/IconThemeName"), std::nullopt);

  // Random bytes, and a good start with random bytes after it.
  std::mt19937 rng(23);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> length(0, 200);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes = round % 2 ? whole.substr(0, 12) : std::string();
    for (std::size_t n = length(rng); n > 0; --n) bytes += static_cast<char>(byte(rng));
    if (round % 4 == 1 && !bytes.empty()) bytes[0] = 1;
    (void)XSettingsString(bytes, "Net/IconThemeName");
  }
}

TEST(DesktopConfig, EachFilesFormNamesTheTheme) {
  struct Case {
    std::optional<std::string> (*parse)(std::string_view);
    std::string text;
    std::optional<std::string> theme;
  } cases[] = {
      {GtkIniIconTheme, "[Settings]\ngtk-theme-name=Adwaita\ngtk-icon-theme-name = Papirus \n",
       "Papirus"},
      {GtkIniIconTheme, "# comment\r\n[Settings]\r\ngtk-icon-theme-name=Tango\r\n", "Tango"},
      {GtkIniIconTheme, "[Other]\ngtk-icon-theme-name=Tango\n", std::nullopt},
      {GtkIniIconTheme, "[Settings]\ngtk-icon-theme-name=\n", std::nullopt},
      {GtkIniIconTheme, "[Settings]\ngtk-icon-theme-name=A\ngtk-icon-theme-name=B\n", "B"},
      {GtkRcIconTheme, "gtk-theme-name=\"Clearlooks\"\ngtk-icon-theme-name=\"gnome-brave\"\n",
       "gnome-brave"},
      {GtkRcIconTheme, "  gtk-icon-theme-name = \"Mint-Y\"  # chosen\n", "Mint-Y"},
      {GtkRcIconTheme, "gtk-icon-theme-name=\"unclosed\n", std::nullopt},
      {GtkRcIconTheme, "gtk-icon-theme-names=\"x\"\n", std::nullopt},
      {KdeGlobalsIconTheme, "[General]\nTheme=no\n[Icons]\nTheme=breeze-dark\n", "breeze-dark"},
      {KdeGlobalsIconTheme, "[Icons]\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.parse(c.text), c.theme) << c.text;
}

TEST(DesktopConfig, GtkThreeFirstThenGtkTwoThenKde) {
  fake::TempDir dir;
  const std::string config = dir.file("config");
  const std::string home = dir.file("home");
  ASSERT_TRUE(dir.MakeFolder("config"));
  ASSERT_TRUE(dir.MakeFolder("home"));
  EXPECT_EQ(ConfiguredIconTheme(config, home), std::nullopt);
  ASSERT_TRUE(dir.Write("config/kdeglobals", "[Icons]\nTheme=breeze\n"));
  EXPECT_EQ(ConfiguredIconTheme(config, home), "breeze");
  ASSERT_TRUE(dir.Write("home/.gtkrc-2.0", "gtk-icon-theme-name=\"gnome\"\n"));
  EXPECT_EQ(ConfiguredIconTheme(config, home), "gnome");
  // A settings.ini that names no theme leaves the choice to the others.
  ASSERT_TRUE(dir.Write("config/gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n"));
  EXPECT_EQ(ConfiguredIconTheme(config, home), "gnome");
  ASSERT_TRUE(
      dir.Write("config/gtk-3.0/settings.ini", "[Settings]\ngtk-icon-theme-name=Papirus\n"));
  EXPECT_EQ(ConfiguredIconTheme(config, home), "Papirus");
}

}  // namespace
