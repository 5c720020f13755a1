// SPDX-License-Identifier: MIT
// Randomised input for the record reader, from fixed seeds so that a failure
// can be replayed: random bytes and broken files must never crash or hang
// it, and any slot table must survive a write and a read.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "storage/name_scripts.h"
#include "storage/record_file.h"
#include "storage/slot_file.h"
#include "storage/slot_paths.h"

namespace storage {
namespace {

// Bytes the reader treats specially, and some it must not.
constexpr char kInteresting[] = {'"',    ',',    '\r',   '\n',   ' ',    '\t',   '\0',   '#',
                                 '-',    '0',    '8',    'a',    'T',    '\\',   '\x83', '\x5c',
                                 '\xEF', '\xBB', '\xBF', '\xFF', '\xE3', '\x81', '\x80'};

std::string RandomBytes(std::mt19937& rng, std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<int> coin(0, 3);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kInteresting - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::string bytes(length(rng), '\0');
  for (char& b : bytes)
    b = coin(rng) == 0 ? static_cast<char>(anyByte(rng)) : kInteresting[pick(rng)];
  return bytes;
}

// A value needs a byte of its own, and a new one starts only after a comma
// or a line end, so no input holds more values than delimiters plus one.
std::size_t MostValues(const std::string& bytes) {
  auto delimiters = std::count_if(bytes.begin(), bytes.end(),
                                  [](char c) { return c == ',' || c == '\r' || c == '\n'; });
  return std::min(bytes.size(), static_cast<std::size_t>(delimiters) + 1);
}

// Reads with every kind of read in turn until the reader says the values
// are gone, and gives the number read.
std::size_t ReadEverything(const std::string& bytes, std::mt19937& rng) {
  RecordReader reader(bytes);
  std::uniform_int_distribution<int> kind(0, 2);
  const std::size_t cap = bytes.size() + 1;
  std::size_t count = 0;
  for (; count <= cap; ++count) {
    std::string text;
    std::int16_t number = 0;
    bool flag = false;
    bool more = false;
    switch (kind(rng)) {
      case 0:
        more = reader.ReadText(text);
        break;
      case 1:
        more = reader.ReadInteger(number);
        break;
      default:
        more = reader.ReadBoolean(flag);
    }
    if (!more) break;
  }
  return count;
}

TEST(RecordReaderFuzz, RandomBytesNeverYieldMoreValuesThanTheyHold) {
  std::mt19937 rng(20240611);
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = RandomBytes(rng, i < 2000 ? 40 : 400);
    std::size_t count = ReadEverything(bytes, rng);
    ASSERT_LE(count, MostValues(bytes)) << "case " << i;
    // Once it has said no, it keeps saying no.
    RecordReader reader(bytes);
    std::string value;
    std::size_t texts = 0;
    while (texts <= bytes.size() && reader.ReadText(value)) ++texts;
    ASSERT_EQ(texts, count) << "case " << i;
    ASSERT_FALSE(reader.ReadText(value)) << "case " << i;
  }
}

// Pieces of paths that stress the syntax: commas, quotes, line ends,
// blanks, Japanese text, a four-byte character and a NUL.
const std::vector<std::string> kPathPieces = {
    "/",
    "home",
    "C:\\Program Files\\",
    ".exe",
    ",",
    "\"",
    "\"\"",
    "\r\n",
    "\r",
    "\n",
    " ",
    "\t",
    "日本語",
    "ツール",
    "ソフト",
    "表示",
    "メモ帳",
    "😀",
    "#TRUE#",
    "8",
    "",
    std::string(1, '\0'),
};

std::string RandomPath(std::mt19937& rng) {
  std::uniform_int_distribution<int> empty(0, 3);
  if (empty(rng) == 0) return "";
  std::uniform_int_distribution<std::size_t> pieces(1, 8);
  std::uniform_int_distribution<std::size_t> pick(0, kPathPieces.size() - 1);
  std::string path;
  for (std::size_t n = pieces(rng); n > 0; --n) path += kPathPieces[pick(rng)];
  return path;
}

SlotPaths RandomTable(std::mt19937& rng) {
  SlotPaths slots;
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s <= kLastSlot; ++s) slots.At(g, s) = RandomPath(rng);
  return slots;
}

TEST(RecordReaderFuzz, SlotTablesSurviveFormatAndParse) {
  std::mt19937 rng(7);
  for (int i = 0; i < 1000; ++i) {
    SlotPaths original = RandomTable(rng);
    std::string bytes = FormatSlots(original);

    // Start from a table full of other text, so that a slot the parse
    // skipped shows.
    SlotPaths read;
    for (int g = 0; g < kGroups; ++g)
      for (int s = 0; s <= kLastSlot; ++s) read.At(g, s) = "stale";
    ParseSlots(bytes, read);
    for (int g = 0; g < kGroups; ++g)
      for (int s = 0; s <= kLastSlot; ++s)
        ASSERT_EQ(read.At(g, s), original.At(g, s)) << "case " << i << " slot " << g << "/" << s;
    ASSERT_EQ(FormatSlots(read), bytes) << "case " << i;
  }
}

std::string Mutate(std::string bytes, std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kInteresting - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> rounds(1, 6);
  for (int r = rounds(rng); r > 0; --r) {
    std::uniform_int_distribution<std::size_t> at(0, bytes.size());
    std::size_t p = at(rng);
    switch (kind(rng)) {
      case 0:  // overwrite a byte
        if (p < bytes.size()) bytes[p] = static_cast<char>(anyByte(rng));
        break;
      case 1:  // insert a byte the syntax cares about
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(p), kInteresting[pick(rng)]);
        break;
      case 2:  // delete a stretch
        bytes.erase(p, std::uniform_int_distribution<std::size_t>(1, 20)(rng));
        break;
      case 3:  // cut the file short
        bytes.resize(p);
        break;
      case 4: {  // repeat a stretch
        std::string stretch = bytes.substr(p, 30);
        bytes.insert(p, stretch);
        break;
      }
      default:  // drop every byte of one kind
        bytes.erase(std::remove(bytes.begin(), bytes.end(), kInteresting[pick(rng)]), bytes.end());
    }
  }
  return bytes;
}

TEST(RecordReaderFuzz, BrokenSlotFilesReadAsFarAsTheyGo) {
  std::mt19937 rng(1234);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes = Mutate(FormatSlots(RandomTable(rng)), rng);
    ASSERT_LE(ReadEverything(bytes, rng), MostValues(bytes)) << "case " << i;

    SlotPaths slots;
    ParseSlots(bytes, slots);
    // Whatever was read is UTF-8 and writes out as a file that reads back
    // the same.
    SlotPaths reread;
    ParseSlots(FormatSlots(slots), reread);
    for (int g = 0; g < kGroups; ++g)
      for (int s = 0; s <= kLastSlot; ++s)
        ASSERT_EQ(reread.At(g, s), slots.At(g, s)) << "case " << i << " slot " << g << "/" << s;
  }
}

// The bytes where the two encodings overlap: UTF-8 two- and three-byte
// forms, which are half-width katakana and kanji in code page 932.
std::string OverlappingBytes(std::mt19937& rng, std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<int> lead(0xC2, 0xEF);
  std::uniform_int_distribution<int> trail(0x80, 0xBF);
  std::uniform_int_distribution<int> ascii(0, 5);
  std::string bytes;
  for (std::size_t n = length(rng); n > 0; --n) {
    if (ascii(rng) == 0) {
      bytes += "/\\a. "[static_cast<std::size_t>(ascii(rng)) % 5];
      continue;
    }
    const int first = lead(rng);
    bytes.push_back(static_cast<char>(first));
    bytes.push_back(static_cast<char>(trail(rng)));
    if (first >= 0xE0) bytes.push_back(static_cast<char>(trail(rng)));
  }
  return bytes;
}

// Whichever way each platform decides, a file read and written unchanged is
// the same file, and the judges take any bytes.
TEST(RecordReaderFuzz, LinesValidInBothEncodingsKeepTheirBytesOnEitherRules) {
  std::mt19937 rng(932);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes;
    for (int v = 0; v < 153; ++v) bytes += "\"" + OverlappingBytes(rng, 6) + "\"\r\n";
    IsPlausibleName(bytes);
    IsPlausibleJapanese(bytes);
    for (const bool windows : {false, true}) {
      SlotPaths slots;
      RecordLayout layout;
      ParseSlots(bytes, slots, &layout, windows);
      PreferExistingSlotReadings(slots, layout,
                                 [&](const std::string& path) { return path.size() % 3 == 0; });
      ASSERT_EQ(FormatSlots(slots, &layout), bytes) << "case " << i;
    }
  }
}

}  // namespace
}  // namespace storage
