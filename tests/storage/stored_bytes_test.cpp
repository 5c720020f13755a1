// What a read and a write do to the bytes of setting.ini and ralo.ini: a
// value the user did not change comes back byte for byte, in whatever
// encoding and form the file held it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/record_file.h"
#include "storage/settings_file.h"
#include "storage/slot_file.h"

namespace storage {
namespace {

// One stored value as the file spells it, and the line end after it.
struct Line {
  std::string bytes;
  std::string end;
};

struct FileCase {
  const char* what;
  std::string start;         // a byte order mark or nothing
  std::vector<Line> lines;   // the third is empty: the place a new button goes
  std::string text0, text1;  // what the first two read as
  // A new button "/opt/新規" and "/opt/😀" (no code page 932 form), as written.
  std::string added, addedWithoutCp932Form;
};

const std::string kCp932Tool = "\"C:\\\x83\x63\x81\x5B\x83\x8B\\a.exe\"";  // C:\ツール\a.exe
const std::string kUtf8Memo = "\"/home/ゆき/メモ帳\"";
const std::string kNew = "/opt/新規";
const std::string kNewCp932 = "\"/opt/\x90\x56\x8B\x4B\"";
const std::string kNewUtf8 = "\"/opt/新規\"";
const std::string kEmoji = "/opt/😀";
const std::string kEmojiUtf8 = "\"/opt/😀\"";

const FileCase kCases[] = {
    {"UTF-8",
     "",
     {{kUtf8Memo, "\r\n"}, {"\"/usr/bin/xterm\"", "\r\n"}, {"\"\"", "\r\n"}},
     "/home/ゆき/メモ帳",
     "/usr/bin/xterm",
     kNewUtf8,
     kEmojiUtf8},
    {"code page 932",
     "",
     {{kCp932Tool, "\r\n"}, {"\"\x83\x81\x83\x82\x92\xA0\"", "\r\n"}, {"\"\"", "\r\n"}},
     "C:\\ツール\\a.exe",
     "メモ帳",
     kNewCp932,
     kEmojiUtf8},
    // One Windows line among UTF-8 ones: each reads in its own encoding,
    // and the file stays UTF-8 for new values.
    {"mixed",
     "",
     {{kCp932Tool, "\r\n"}, {kUtf8Memo, "\r\n"}, {"\"\"", "\r\n"}, {kUtf8Memo, "\r\n"}},
     "C:\\ツール\\a.exe",
     "/home/ゆき/メモ帳",
     kNewUtf8,
     kEmojiUtf8},
    // 写真 and 音楽 in UTF-8 are valid code page 932 as well (蜀咏悄, 髻ｳ讌ｽ);
    // a Windows line in the same file must not turn them into that.
    {"mixed, UTF-8 lines valid in both",
     "",
     {{kCp932Tool, "\r\n"},
      {"\"/home/u/写真\"", "\r\n"},
      {"\"\"", "\r\n"},
      {"\"/home/u/音楽\"", "\r\n"}},
     "C:\\ツール\\a.exe",
     "/home/u/写真",
     kNewUtf8,
     kEmojiUtf8},
    // CF B2 is ﾏｲ in code page 932 and U+03F2 in UTF-8; the file's other
    // line is code page 932 only.
    {"ambiguous in a code page 932 file",
     "",
     {{"\"\xCF\xB2.exe\"", "\r\n"}, {kCp932Tool, "\r\n"}, {"\"\"", "\r\n"}},
     "ﾏｲ.exe",
     "C:\\ツール\\a.exe",
     kNewCp932,
     kEmojiUtf8},
    {"ambiguous in a UTF-8 file",
     "",
     {{"\"\xCF\xB2.exe\"", "\r\n"}, {kUtf8Memo, "\r\n"}, {"\"\"", "\r\n"}},
     "\xCF\xB2.exe",
     "/home/ゆき/メモ帳",
     kNewUtf8,
     kEmojiUtf8},
    // A Linux name in Latin-1 is text in neither encoding: its bytes stay.
    {"undecodable bytes",
     "",
     {{"\"/tmp/caf\xE9.txt\"", "\r\n"}, {"\"/tmp/\xFF\xFE\"", "\r\n"}, {"\"\"", "\r\n"}},
     "/tmp/caf\xE9.txt",
     "/tmp/\xFF\xFE",
     kNewUtf8,
     kEmojiUtf8},
    {"LF line ends",
     "",
     {{"\"/a\"", "\n"}, {"\"/b\"", "\n"}, {"\"\"", "\n"}},
     "/a",
     "/b",
     kNewUtf8,
     kEmojiUtf8},
    {"byte order mark",
     "\xEF\xBB\xBF",
     {{kUtf8Memo, "\r\n"}, {"\"/b\"", "\r\n"}, {"\"\"", "\r\n"}},
     "/home/ゆき/メモ帳",
     "/b",
     kNewUtf8,
     kEmojiUtf8},
    // Unquoted values with blanks, a bare empty line and no line end at the
    // end of the file: all kept as written.
    {"hand-edited",
     "",
     {{"  /usr/bin/a  ", "\r\n"}, {"\"/b\"  junk", "\r\n"}, {"", "\r\n"}, {"\"/c\"", ""}},
     "/usr/bin/a",
     "/b",
     kNewUtf8,
     kEmojiUtf8},
};

std::string Join(const std::string& start, const std::vector<Line>& lines) {
  std::string out = start;
  for (const auto& line : lines) out += line.bytes + line.end;
  return out;
}

struct ReadFile {
  SlotPaths slots;
  RecordLayout layout;
};

ReadFile Read(const std::string& bytes) {
  ReadFile file;
  ParseSlots(bytes, file.slots, &file.layout);
  return file;
}

TEST(StoredBytes, ValuesTheUserDidNotChangeKeepTheirBytes) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string original = Join(c.start, c.lines);
    ReadFile file = Read(original);
    ASSERT_EQ(file.slots.At(0, 0), c.text0);
    ASSERT_EQ(file.slots.At(0, 1), c.text1);

    // Nothing edited: the same file.
    EXPECT_EQ(FormatSlots(file.slots, &file.layout), original);

    // A swap moves the two values' bytes; each line keeps its own end.
    std::vector<Line> swapped = c.lines;
    std::swap(swapped[0].bytes, swapped[1].bytes);
    SlotPaths s = file.slots;
    std::swap(s.At(0, 0), s.At(0, 1));
    EXPECT_EQ(FormatSlots(s, &file.layout), Join(c.start, swapped));

    // A delete empties that one line.
    std::vector<Line> deleted = c.lines;
    deleted[1].bytes = "\"\"";
    s = file.slots;
    s.At(0, 1).clear();
    EXPECT_EQ(FormatSlots(s, &file.layout), Join(c.start, deleted));

    // A new value goes in the file's encoding where it can, and reads back.
    for (const auto& [text, bytes] :
         {std::pair{kNew, c.added}, std::pair{kEmoji, c.addedWithoutCp932Form}}) {
      std::vector<Line> added = c.lines;
      added[2].bytes = bytes;
      s = file.slots;
      s.At(0, 2) = text;
      const std::string written = FormatSlots(s, &file.layout);
      EXPECT_EQ(written, Join(c.start, added)) << text;
      ReadFile again = Read(written);
      EXPECT_EQ(again.slots.At(0, 2), text);
      EXPECT_EQ(again.slots.At(0, 0), c.text0);
      EXPECT_EQ(again.slots.At(0, 1), c.text1);
    }
  }
}

// What follows the 153rd value is no button, but it is the user's.
TEST(StoredBytes, BytesAfterTheLastSlotStay) {
  std::string original;
  for (int i = 0; i < 153; ++i) original += "\"/p" + std::to_string(i) + "\"\r\n";
  original += "\"extra\"\r\n; a note\r\n";
  ReadFile file = Read(original);
  EXPECT_EQ(FormatSlots(file.slots, &file.layout), original);
  std::swap(file.slots.At(0, 0), file.slots.At(2, 50));
  std::string expected = original;
  expected.replace(0, 5, "\"/p152\"");
  const std::size_t last = expected.find("\"/p152\"\r\n\"extra\"");
  expected.replace(last, 7, "\"/p0\"");
  EXPECT_EQ(FormatSlots(file.slots, &file.layout), expected);
}

// A new skin name in a code page 932 ralo.ini: ﾏｲ.skin is valid UTF-8 in
// that encoding too, and must still read back as itself.
TEST(StoredBytes, SettingsKeepTheirBytesAndANewSkinNameReadsBack) {
  const std::string original = "\"\x83\x81\x83\x82.skin\"\r\n 16 \r\n#true#\r\n";
  Settings settings;
  RecordLayout layout;
  ParseSettings(original, settings, &layout);
  EXPECT_EQ(settings.skinFileName, "メモ.skin");
  EXPECT_EQ(FormatSettings(settings, &layout), original);

  settings.skinFileName = "ﾏｲ.skin";
  const std::string written = FormatSettings(settings, &layout);
  Settings again;
  ParseSettings(written, again);
  EXPECT_EQ(again.skinFileName, "ﾏｲ.skin");
  EXPECT_EQ(written.substr(written.find("\r\n")), "\r\n 16 \r\n#true#\r\n");

  settings.appearSpeed = 4;
  EXPECT_EQ(FormatSettings(settings, &layout).substr(written.find("\r\n")), "\r\n4\r\n#true#\r\n");
}

// A file that gives no lean of its own (none yet, ASCII alone, or as
// much of each encoding) takes new text the platform's way: Windows
// installations write code page 932, Linux programs UTF-8. A file that
// leans one way keeps to it on either platform.
TEST(StoredBytes, FilesWithoutALeanTakeThePlatformsEncodingForNewText) {
  using platform::TextEncoding;
  const std::string kMixed = kCp932Tool + "\r\n" + kUtf8Memo + "\r\n";
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: none existed
    TextEncoding plain;
    std::string added;  // how "/opt/新規" goes into the next free place
  } cases[] = {
      {"none, Linux", std::nullopt, TextEncoding::Utf8, kNewUtf8},
      {"none, Windows", std::nullopt, TextEncoding::Cp932, kNewCp932},
      {"ASCII, Linux", "\"C:\\a.exe\"\r\n", TextEncoding::Utf8, kNewUtf8},
      {"ASCII, Windows", "\"C:\\a.exe\"\r\n", TextEncoding::Cp932, kNewCp932},
      {"as much of each, Linux", kMixed, TextEncoding::Utf8, kNewUtf8},
      {"as much of each, Windows", kMixed, TextEncoding::Cp932, kNewCp932},
      {"UTF-8, Windows", kUtf8Memo + "\r\n", TextEncoding::Cp932, kNewUtf8},
      {"code page 932, Linux", kCp932Tool + "\r\n", TextEncoding::Utf8, kNewCp932},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReadFile file = Read(c.file.value_or(""));
    const RecordLayout* asRead = c.file ? &file.layout : nullptr;
    const int at = c.file ? 2 : 0;
    file.slots.At(0, at) = kNew;
    // Text with no code page 932 form goes as UTF-8 on its own line.
    file.slots.At(0, at + 1) = kEmoji;
    const std::string written = FormatSlots(file.slots, asRead, c.plain);
    const std::size_t added = written.find(c.added + "\r\n" + kEmojiUtf8 + "\r\n");
    EXPECT_NE(added, std::string::npos) << written.substr(0, 80);
    if (!c.file) {
      EXPECT_EQ(added, 0u);
      EXPECT_EQ(written.size(), added + c.added.size() + kEmojiUtf8.size() + 151 * 4 + 4);
    }
    ReadFile again = Read(written);
    EXPECT_EQ(again.slots.At(0, at), kNew);
    EXPECT_EQ(again.slots.At(0, at + 1), kEmoji);
  }

  // ralo.ini the same way: a skin name chosen on a first start on Windows.
  Settings settings;
  settings.skinFileName = "さくら.skin";
  settings.appearSpeed = 8;
  EXPECT_EQ(FormatSettings(settings, nullptr, TextEncoding::Cp932),
            "\"\x82\xB3\x82\xAD\x82\xE7.skin\"\r\n8\r\n#FALSE#\r\n");
  EXPECT_EQ(FormatSettings(settings, nullptr, TextEncoding::Utf8),
            "\"さくら.skin\"\r\n8\r\n#FALSE#\r\n");
}

// A quoted value whose closing quote is missing runs to the end of the
// file; written back with values after it, it is closed so that it does
// not swallow them (as the fuzzer found with a settings file).
TEST(StoredBytes, AValueWithoutItsClosingQuoteIsClosedWhenOthersFollow) {
  Settings settings;
  RecordLayout layout;
  ParseSettings("\"sakura.skin\r\n8\r\n#TRUE#", settings, &layout);
  EXPECT_EQ(settings.skinFileName, "sakura.skin\r\n8\r\n#TRUE#");
  settings.appearSpeed = 16;
  const std::string written = FormatSettings(settings, &layout);
  EXPECT_EQ(written, "\"sakura.skin\r\n8\r\n#TRUE#\"\r\n16\r\n#FALSE#\r\n");
  Settings again;
  ParseSettings(written, again);
  EXPECT_EQ(again.skinFileName, settings.skinFileName);
  EXPECT_EQ(again.appearSpeed, 16);
}

// A value longer than any path is left out: it reads as empty, but its
// bytes stay in the file until the user puts something in its place.
TEST(StoredBytes, OverlongValuesAreLeftOutButKept) {
  const std::string huge(kMaxStoredValueBytes + 1, 'x');
  const std::string file = "\"/a\"\r\n\"" + huge + "\"\r\n\"/c\"\r\n";
  ReadFile read = Read(file);
  EXPECT_EQ(read.slots.At(0, 1), "");
  EXPECT_EQ(read.layout.dropped, 1);
  EXPECT_EQ(FormatSlots(read.slots, &read.layout), file);
  // Another slot changed: the long value still stays.
  read.slots.At(0, 2) = "/d";
  EXPECT_EQ(FormatSlots(read.slots, &read.layout), "\"/a\"\r\n\"" + huge + "\"\r\n\"/d\"\r\n");
  // Registered into its slot: now it is replaced.
  read.slots.At(0, 1) = "/b";
  EXPECT_EQ(FormatSlots(read.slots, &read.layout), "\"/a\"\r\n\"/b\"\r\n\"/d\"\r\n");

  Settings settings;
  RecordLayout layout;
  const std::string ralo = "\"" + huge + "\"\r\n8\r\n";
  ParseSettings(ralo, settings, &layout);
  EXPECT_EQ(settings.skinFileName, "");
  EXPECT_EQ(settings.appearSpeed, 8);
  EXPECT_EQ(FormatSettings(settings, &layout), ralo + "#FALSE#\r\n");
  settings.skinFileName = "a.skin";
  EXPECT_EQ(FormatSettings(settings, &layout), "\"a.skin\"\r\n8\r\n#FALSE#\r\n");
  // One byte less is a value like any other.
  ReadFile fits = Read("\"" + huge.substr(1) + "\"");
  EXPECT_EQ(fits.slots.At(0, 0).size(), kMaxStoredValueBytes);
}

}  // namespace
}  // namespace storage
