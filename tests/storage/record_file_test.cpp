// SPDX-License-Identifier: MIT
#include "storage/record_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/temp_folder.h"

namespace storage {
namespace {

using namespace std::string_literals;

// Every value the reader finds, read as text. The cap keeps a reader that
// never stops from hanging the test: no input holds more values than bytes.
std::vector<std::string> AllTexts(const std::string& bytes) {
  RecordReader reader(bytes);
  std::vector<std::string> values;
  std::string value;
  while (values.size() <= bytes.size() && reader.ReadText(value)) values.push_back(value);
  return values;
}

// The same, counted, for inputs with millions of values.
std::size_t CountValues(const std::string& bytes) {
  RecordReader reader(bytes);
  std::size_t count = 0;
  std::string value;
  while (count <= bytes.size() && reader.ReadText(value)) ++count;
  return count;
}

struct TextCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> values;
};

TEST(RecordReader, ReadsTextValuesOfOddAndBadInput) {
  const TextCase cases[] = {
      {"empty file", "", {}},
      {"only blanks", "  \t ", {}},
      {"one empty line", "\r\n", {""}},
      {"empty text", "\"\"\r\n", {""}},
      {"two values", "\"a\"\r\n\"b\"\r\n", {"a", "b"}},
      {"no line end after the last", "\"a\"\r\n\"b\"", {"a", "b"}},
      {"LF only", "a\nb\n", {"a", "b"}},
      {"CR only", "\"a\"\r\"b\"\r", {"a", "b"}},
      {"mixed line ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"CR CR LF is an empty line", "a\r\r\nb", {"a", "", "b"}},
      {"empty line between", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"blanks after the last line", "a\r\n  \t", {"a"}},
      {"commas", "a,b,,c", {"a", "b", "", "c"}},
      {"comma at the end of the file", "a,", {"a"}},
      {"comma before a line end", "a,\r\nb", {"a", "", "b"}},
      {"blanks around unquoted values",
       "  8  \r\n\t#TRUE#\t\r\n x y ,z",
       {"8", "#TRUE#", "x y", "z"}},
      {"blanks inside quotes stay", "\"  a b\t \"\r\n", {"  a b\t "}},
      {"blanks before and after quotes", "  \"a\"  \r\n\t\"b\"\t,c", {"a", "b", "c"}},
      {"comma inside quotes", "\"C:\\x,y.exe\"\r\n\"z\"", {"C:\\x,y.exe", "z"}},
      {"line ends inside quotes", "\"a\r\nb\nc\rd\"\r\n\"e\"", {"a\r\nb\nc\rd", "e"}},
      {"junk after the closing quote", "\"a\"xyz,b\r\n\"c\" \"d\"\r\ne", {"a", "b", "c", "e"}},
      {"doubled quote inside quotes", "\"say \"\"hi\"\"\"\r\n", {"say \"hi\""}},
      {"only a doubled quote", "\"\"\"\"\r\nx", {"\"", "x"}},
      {"quote in an unquoted value", "ab\"c,d", {"ab\"c", "d"}},
      {"unbalanced quote runs to the end", "\"abc\r\ndef,ghi", {"abc\r\ndef,ghi"}},
      {"unbalanced quote after values", "\"a\"\r\n\"b", {"a", "b"}},
      {"a lone quote", "\"", {""}},
      {"NUL bytes are data", "a\0b\r\n\0\0"s, {"a\0b"s, "\0\0"s}},
      {"control bytes", "\x01\x02,\x7f\r\n\x1b[0m", {"\x01\x02", "\x7f", "\x1b[0m"}},
      {"byte order mark skipped", "\xEF\xBB\xBF\"x\"\r\n", {"x"}},
      {"byte order mark alone", "\xEF\xBB\xBF", {}},
      {"UTF-8 Japanese", "\"/home/ゆき/ツール/メモ帳\"\r\n", {"/home/ゆき/ツール/メモ帳"}},
      // ソ and 表 end in the byte of a backslash in code page 932.
      {"code page 932",
       "\"C:\\\x95\x5c\x8e\xa6\\\x83\x5c\x83\x74\x83\x67.exe\"\r\n\"\x83\x81\x83\x82\x92\xa0\"",
       {"C:\\表示\\ソフト.exe", "メモ帳"}},
      {"code page 932 half-width kana", "\"\xb1\xb2\"\r\n", {"ｱｲ"}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllTexts(c.bytes), c.values) << c.what;
}

TEST(RecordReader, ReadsIntegers) {
  struct Case {
    std::string bytes;
    std::int16_t value;
  } cases[] = {
      {"8\r\n", 8},
      {"\r\n", 0},
      {"-5", -5},
      {"+7", 7},
      {" 16 \r\n", 16},
      {"0008", 8},
      {"\"32\"", 32},
      {"abc", 0},
      {"12abc", 0},
      {"8.5", 0},
      {"-", 0},
      {"#TRUE#", 0},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", 0},
      {"-32769", 0},
      {"99999999999999999999999", 0},
  };
  for (const auto& c : cases) {
    RecordReader reader(c.bytes);
    std::int16_t value = 99;
    ASSERT_TRUE(reader.ReadInteger(value)) << c.bytes;
    EXPECT_EQ(value, c.value) << c.bytes;
  }
}

TEST(RecordReader, ReadsBooleans) {
  struct Case {
    std::string bytes;
    bool value;
  } cases[] = {
      {"#TRUE#", true},   {"#FALSE#", false},   {"#true#", true},   {"True", true},
      {"TRUE\r\n", true}, {"false", false},     {"1", true},        {"-1", true},
      {"0", false},       {"000", false},       {"007", true},      {"yes", false},
      {"\r\n", false},    {"\"#TRUE#\"", true}, {" #TRUE# ", true}, {"#TRUE", false},
  };
  for (const auto& c : cases) {
    RecordReader reader(c.bytes);
    bool value = !c.value;
    ASSERT_TRUE(reader.ReadBoolean(value)) << c.bytes;
    EXPECT_EQ(value, c.value) << c.bytes;
  }
}

TEST(RecordReader, ReadsMixedValuesInOrderAndFailsPastTheLast) {
  RecordReader reader("\"sakura.skin\"\r\n16\r\n#TRUE#\r\n");
  std::string text;
  std::int16_t number = 0;
  bool flag = false;
  EXPECT_TRUE(reader.ReadText(text));
  EXPECT_TRUE(reader.ReadInteger(number));
  EXPECT_TRUE(reader.ReadBoolean(flag));
  EXPECT_EQ(text, "sakura.skin");
  EXPECT_EQ(number, 16);
  EXPECT_TRUE(flag);

  // Every kind of read fails past the end, and leaves its value alone.
  EXPECT_FALSE(reader.ReadText(text));
  EXPECT_FALSE(reader.ReadInteger(number));
  EXPECT_FALSE(reader.ReadBoolean(flag));
  EXPECT_FALSE(reader.ReadText(text));
  EXPECT_EQ(text, "sakura.skin");
  EXPECT_EQ(number, 16);
  EXPECT_TRUE(flag);
}

// Values far apart in a big file, so that a reader that loses its place or
// stops early shows.
TEST(RecordReader, ReadsHugeFilesWhole) {
  constexpr std::size_t kTenMegabytes = 10u << 20;

  std::string lines;
  const std::string line = "\"/usr/local/bin/some-program --with-args\"\r\n";
  while (lines.size() < kTenMegabytes) lines += line;
  lines += "\"last\"\r\n";
  auto values = AllTexts(lines);
  ASSERT_EQ(values.size(), lines.size() / line.size() + 1);
  EXPECT_EQ(values.front(), "/usr/local/bin/some-program --with-args");
  EXPECT_EQ(values.back(), "last");

  const std::string nuls(kTenMegabytes, '\0');
  values = AllTexts(nuls);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], nuls);

  const std::string unbalanced = "\"" + std::string(kTenMegabytes, 'a') + "\r\n,x";
  values = AllTexts(unbalanced);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].size(), kTenMegabytes + 4);

  EXPECT_EQ(CountValues(std::string(kTenMegabytes, ',')), kTenMegabytes);
  EXPECT_EQ(CountValues(std::string(kTenMegabytes, '\r')), kTenMegabytes);
  EXPECT_EQ(CountValues(std::string(kTenMegabytes, '\n')), kTenMegabytes);
  EXPECT_EQ(CountValues(std::string(kTenMegabytes, ' ')), 0u);

  // An opening quote, then doubled quotes to the end: one long value.
  values = AllTexts(std::string(kTenMegabytes + 1, '"'));
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], std::string(kTenMegabytes / 2, '"'));

  // Not UTF-8 anywhere but at the very end: the whole file is code page 932.
  std::string late = lines + "\"\x83\x81\"\r\n";
  values = AllTexts(late);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), "メ");
}

TEST(RecordWriter, WritesEachValueOnALineOfItsOwn) {
  RecordWriter writer;
  writer.WriteText("");
  writer.WriteText("C:\\a b,c.exe");
  writer.WriteText("/home/ゆき/メモ帳");
  writer.WriteInteger(8);
  writer.WriteInteger(0);
  writer.WriteInteger(-32768);
  writer.WriteInteger(32767);
  writer.WriteBoolean(true);
  writer.WriteBoolean(false);
  EXPECT_EQ(writer.Bytes(),
            "\"\"\r\n\"C:\\a b,c.exe\"\r\n\"/home/ゆき/メモ帳\"\r\n8\r\n0\r\n-32768\r\n32767\r\n"
            "#TRUE#\r\n#FALSE#\r\n");
}

TEST(RecordWriter, WritesNothingForNoValues) {
  RecordWriter writer;
  EXPECT_EQ(writer.Bytes(), "");
}

// A Linux path may hold a double quote. Written bare it would end the value
// early and shift every later one; doubled, it reads back as it was.
TEST(RecordFile, PathsWithQuotesKeepTheirPlace) {
  const std::vector<std::string> paths = {
      "/home/u/\"odd\" name/run.sh",
      "\"",
      "\"\"",
      "\"leading",
      "trailing\"",
      "a\",\"b",
      "\"\r\n\"",
      "",
      "after",
  };
  RecordWriter writer;
  for (const auto& p : paths) writer.WriteText(p);
  EXPECT_EQ(writer.Bytes().substr(0, 33), "\"/home/u/\"\"odd\"\" name/run.sh\"\r\n\"\"");
  EXPECT_EQ(AllTexts(writer.Bytes()), paths);
}

// Files from a writer that did not double quotes hold no quote inside a
// value; the mend must read them exactly as before.
TEST(RecordFile, ReadsFilesOfTheUnescapedWriterAsBefore) {
  const std::vector<std::string> values = {"", "C:\\Program Files\\x.exe", "", "", "a,b", " c "};
  std::string plain;
  for (const auto& v : values) plain += "\"" + v + "\"\r\n";
  EXPECT_EQ(AllTexts(plain), values);
}

// One value that is not UTF-8 must not turn the whole file into code page
// 932 on the next read, which would garble every Japanese path in it; the
// value itself, a Linux file name that is no text, keeps its bytes.
TEST(RecordFile, ValueThatIsNotUtf8LeavesTheOthersIntact) {
  RecordWriter writer;
  writer.WriteText("/home/ゆき/メモ帳");
  writer.WriteText("/tmp/caf\xE9\xFF.txt\xE3\x81");  // Latin-1 and a cut sequence
  writer.WriteText("/home/ゆき/\"写真\"");
  std::vector<std::string> expected = {"/home/ゆき/メモ帳", "/tmp/caf\xE9\xFF.txt\xE3\x81",
                                       "/home/ゆき/\"写真\""};
  EXPECT_EQ(AllTexts(writer.Bytes()), expected);
}

TEST(OpenRecordFile, ReadsAFileAndFailsWithoutOne) {
  testing::TempFolder folder;
  folder.Put("x.skin", "\"title\"\r\n\"path\"\r\n");
  auto reader = OpenRecordFile(folder.File("x.skin"));
  ASSERT_TRUE(reader.has_value());
  std::string value;
  EXPECT_TRUE(reader->ReadText(value));
  EXPECT_EQ(value, "title");
  EXPECT_TRUE(reader->ReadText(value));
  EXPECT_EQ(value, "path");
  EXPECT_FALSE(reader->ReadText(value));

  EXPECT_FALSE(OpenRecordFile(folder.File("missing.skin")).has_value());
  EXPECT_FALSE(OpenRecordFile(folder.Path()).has_value());  // a folder is no file
}

}  // namespace
}  // namespace storage
