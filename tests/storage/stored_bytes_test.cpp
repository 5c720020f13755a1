// SPDX-License-Identifier: MIT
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
#include "storage/text_encoding.h"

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
    // Among UTF-8 lines too: as UTF-8 it would be a lone Greek symbol.
    {"ambiguous in a UTF-8 file",
     "",
     {{"\"\xCF\xB2.exe\"", "\r\n"}, {kUtf8Memo, "\r\n"}, {"\"\"", "\r\n"}},
     "ﾏｲ.exe",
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

constexpr std::size_t kAllSlots = 153;

// The file as the writer gives back a short one: its lines, the last one
// ended, then empty values up to the 153rd in the file's line ends.
std::string Whole(const std::string& start, std::vector<Line> lines,
                  const std::string& lineEnd = "\r\n") {
  if (!lines.empty() && lines.back().end.empty()) lines.back().end = lineEnd;
  std::string out = Join(start, lines);
  for (std::size_t i = lines.size(); i < kAllSlots; ++i) out += "\"\"" + lineEnd;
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
    const std::string& lineEnd = c.lines.front().end;
    const std::string original = Join(c.start, c.lines);
    ReadFile file = Read(original);
    ASSERT_EQ(file.slots.At(0, 0), c.text0);
    ASSERT_EQ(file.slots.At(0, 1), c.text1);

    // Nothing edited: the same values, made whole.
    EXPECT_EQ(FormatSlots(file.slots, &file.layout), Whole(c.start, c.lines, lineEnd));
    // And once whole, the same file.
    const std::string whole = Whole(c.start, c.lines, lineEnd);
    ReadFile full = Read(whole);
    EXPECT_EQ(FormatSlots(full.slots, &full.layout), whole);

    // A swap moves the two values' bytes; each line keeps its own end.
    std::vector<Line> swapped = c.lines;
    std::swap(swapped[0].bytes, swapped[1].bytes);
    SlotPaths s = file.slots;
    std::swap(s.At(0, 0), s.At(0, 1));
    EXPECT_EQ(FormatSlots(s, &file.layout), Whole(c.start, swapped, lineEnd));

    // A delete empties that one line.
    std::vector<Line> deleted = c.lines;
    deleted[1].bytes = "\"\"";
    s = file.slots;
    s.At(0, 1).clear();
    EXPECT_EQ(FormatSlots(s, &file.layout), Whole(c.start, deleted, lineEnd));

    // A new value goes in the file's encoding where it can, and reads back.
    for (const auto& [text, bytes] :
         {std::pair{kNew, c.added}, std::pair{kEmoji, c.addedWithoutCp932Form}}) {
      std::vector<Line> added = c.lines;
      added[2].bytes = bytes;
      s = file.slots;
      s.At(0, 2) = text;
      const std::string written = FormatSlots(s, &file.layout);
      EXPECT_EQ(written, Whole(c.start, added, lineEnd)) << text;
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
  const auto whole = [&](const std::string& second, const std::string& third) {
    return Whole("", {{"\"/a\"", "\r\n"}, {second, "\r\n"}, {third, "\r\n"}});
  };
  ReadFile read = Read(file);
  EXPECT_EQ(read.slots.At(0, 1), "");
  EXPECT_EQ(read.layout.dropped, 1);
  EXPECT_EQ(FormatSlots(read.slots, &read.layout), whole("\"" + huge + "\"", "\"/c\""));
  // Another slot changed: the long value still stays.
  read.slots.At(0, 2) = "/d";
  EXPECT_EQ(FormatSlots(read.slots, &read.layout), whole("\"" + huge + "\"", "\"/d\""));
  // Registered into its slot: now it is replaced.
  read.slots.At(0, 1) = "/b";
  EXPECT_EQ(FormatSlots(read.slots, &read.layout), whole("\"/b\"", "\"/d\""));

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

namespace storage {
namespace {

// A line valid both as UTF-8 and as code page 932 is read on each platform's
// rules: Linux (UTF-8 unless that reading is no name while the code page
// 932 one is Japanese) and a Windows whose ANSI code page is 932 (code
// page 932 unless that reading is no Japanese while the UTF-8 one is a
// name); either way the reading that names an existing file comes first.
struct ReadingCase {
  const char* what;
  std::string context;  // the line before it: code page 932 only, or ASCII
  std::string bytes;    // the value, unquoted
  std::string onLinux, onWindows;
};

const std::string kCp932Line = "\"C:\\\x83\x63\x81\x5B\x83\x8B\\a.exe\"";  // C:\ツール\a.exe
const std::string kAsciiLine = "\"C:\\Windows\\notepad.exe\"";

const ReadingCase kReadingCases[] = {
    // UTF-8 names beside a Windows line.
    {"Cyrillic", kCp932Line, "/home/u/Видео.txt", "/home/u/Видео.txt", "/home/u/Видео.txt"},
    {"Greek", kCp932Line, "/home/u/Ελληνικά", "/home/u/Ελληνικά", "/home/u/Ελληνικά"},
    {"Spanish", kCp932Line, "/home/u/Ñandú", "/home/u/Ñandú", "/home/u/Ñandú"},
    {"Korean", kCp932Line, "/home/u/한국어", "/home/u/한국어", "/home/u/한국어"},
    {"Arabic", kCp932Line, "/home/u/مرحبا", "/home/u/مرحبا", "/home/u/مرحبا"},
    // Three kanji in code page 932 as well (蜀咏悄): only a file tells on
    // Windows (below).
    {"kanji", kCp932Line, "/home/u/写真", "/home/u/写真", "/home/u/蜀咏悄"},
    // Windows names in half-width katakana among ASCII lines.
    {"ﾂｰﾙｽ", kAsciiLine, "C:\\\xC2\xB0\xD9\xBD\\marker.exe", "C:\\ﾂｰﾙｽ\\marker.exe",
     "C:\\ﾂｰﾙｽ\\marker.exe"},
    {"ﾏｲ", kAsciiLine, "C:\\\xCF\xB2\\marker.exe", "C:\\ﾏｲ\\marker.exe", "C:\\ﾏｲ\\marker.exe"},
    {"ﾃﾞｽｸﾄｯﾌﾟ", kAsciiLine, "C:\\\xC3\xDE\xBD\xB8\xC4\xAF\xCC\xDF\\marker.exe",
     "C:\\ﾃﾞｽｸﾄｯﾌﾟ\\marker.exe", "C:\\ﾃﾞｽｸﾄｯﾌﾟ\\marker.exe"},
    // ﾐｸ (D0 B8) is a Cyrillic и as UTF-8, a name too: Linux reads that
    // unless the code page 932 reading names a file (below).
    {"ﾐｸ", kAsciiLine, "/mnt/c/\xD0\xB8", "/mnt/c/и", "/mnt/c/ﾐｸ"},
};

// Both readings of the bytes where they differ; one where they do not.
std::vector<std::string> Readings(const std::string& bytes) {
  std::vector<std::string> readings;
  if (IsValidUtf8(bytes)) readings.push_back(bytes);
  if (auto cp932 = Cp932ToUtf8(bytes); cp932 && *cp932 != bytes) readings.push_back(*cp932);
  return readings;
}

TEST(StoredBytes, ALineValidInBothEncodingsIsReadOnEachPlatformsRules) {
  for (const auto& c : kReadingCases) {
    for (const bool windows : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (windows ? ", Windows" : ", Linux"));
      const std::string& expected = windows ? c.onWindows : c.onLinux;
      std::string original = c.context + "\r\n\"" + c.bytes + "\"\r\n";
      for (std::size_t i = 2; i < kAllSlots; ++i) original += "\"\"\r\n";

      SlotPaths slots;
      RecordLayout layout;
      ParseSlots(original, slots, &layout, windows);
      EXPECT_EQ(slots.At(0, 1), expected);

      // Where both readings exist, or neither, the rules above stand; one
      // look each when the other reading names nothing.
      for (const bool both : {false, true}) {
        SlotPaths s = slots;
        RecordLayout l = layout;
        int looks = 0;
        PreferExistingSlotReadings(s, l, [&](const std::string&) {
          ++looks;
          return both;
        });
        EXPECT_EQ(s.At(0, 1), expected);
        EXPECT_LE(looks, both ? 2 : 1);
      }

      // Only the other reading names a file: that one, and the line keeps
      // its bytes.
      const std::vector<std::string> readings = Readings(c.bytes);
      for (const auto& existing : readings) {
        SlotPaths s = slots;
        RecordLayout l = layout;
        PreferExistingSlotReadings(s, l, [&](const std::string& path) { return path == existing; });
        EXPECT_EQ(s.At(0, 1), existing);
        EXPECT_EQ(FormatSlots(s, &l), original);
      }
      EXPECT_EQ(FormatSlots(slots, &layout), original);
    }
  }
}

// New text goes in the file's encoding wherever every character has a form
// there, also when those bytes are valid UTF-8 too; read on the rules of
// the platform that wrote it, it comes back as written.
TEST(StoredBytes, NewTextTakesTheFilesEncodingAndReadsBack) {
  using platform::TextEncoding;
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: none existed
    bool windows;                     // the writer's rules, and the reader's
    std::string text, bytes;
  } cases[] = {
      // A drop into a fresh folder on a Japanese Windows.
      {"ﾏｲ, new file, Windows", std::nullopt, true, "C:\\ﾏｲ\\marker.exe",
       "\"C:\\\xCF\xB2\\marker.exe\""},
      {"ﾂｰﾙｽ, new file, Windows", std::nullopt, true, "C:\\ﾂｰﾙｽ\\marker.exe",
       "\"C:\\\xC2\xB0\xD9\xBD\\marker.exe\""},
      {"ﾂｰﾙｽ, code page 932 file, Linux", kCp932Line + "\r\n", false, "/mnt/c/ﾂｰﾙｽ",
       "\"/mnt/c/\xC2\xB0\xD9\xBD\""},
      {"ﾏｲ, code page 932 file, Linux", kCp932Line + "\r\n", false, "/mnt/c/ﾏｲ",
       "\"/mnt/c/\xCF\xB2\""},
      {"ﾏｲ, new file, Linux", std::nullopt, false, "/mnt/c/ﾏｲ", "\"/mnt/c/ﾏｲ\""},
      // Code page 932 has the Cyrillic letters (row 7), not hangul: that
      // goes as UTF-8 in any file.
      {"Cyrillic, code page 932 file, Windows", kCp932Line + "\r\n", true, "/home/u/Видео.txt",
       "\"/home/u/\x84\x42\x84\x79\x84\x74\x84\x75\x84\x80.txt\""},
      {"Korean, code page 932 file, Windows", kCp932Line + "\r\n", true, "/home/u/한국어",
       "\"/home/u/한국어\""},
      {"Cyrillic, UTF-8 file, Linux", "\"/home/u/音楽\"\r\n", false, "/home/u/Видео.txt",
       "\"/home/u/Видео.txt\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SlotPaths slots;
    RecordLayout layout;
    if (c.file) ParseSlots(*c.file, slots, &layout, c.windows);
    const int at = c.file ? 1 : 0;
    slots.At(0, at) = c.text;
    const std::string written = FormatSlots(slots, c.file ? &layout : nullptr,
                                            c.windows ? TextEncoding::Cp932 : TextEncoding::Utf8);
    const std::size_t line = written.find("\r\n" + c.bytes + "\r\n");
    EXPECT_TRUE(at == 0 ? written.starts_with(c.bytes + "\r\n") : line != std::string::npos)
        << written.substr(0, 60);
    SlotPaths again;
    ParseSlots(written, again, nullptr, c.windows);
    EXPECT_EQ(again.At(0, at), c.text);
  }
}

}  // namespace
}  // namespace storage
