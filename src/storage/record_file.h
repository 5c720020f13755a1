// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace storage {

// A stored value longer than this is no path or setting of ours: the
// slot and settings readers leave it out (and say so, without echoing it),
// and its place reads as empty. Its bytes stay in the file until the user
// puts something in that place.
constexpr std::size_t kMaxStoredValueBytes = 4096;

// The most of one of the launcher's text files that is read. A larger
// file is not used at all, and never written over: what lies past the
// limit would be lost.
constexpr std::size_t kMaxTextFileBytes = std::size_t{64} << 20;

// How the read of one of the launcher's text files went.
enum class TextFileRead { Read, Absent, Unreadable, TooLarge };

// The bytes of such a file, and how its read went: bytes only when Read.
struct TextFileBytes {
  TextFileRead state = TextFileRead::Absent;
  std::string bytes;
};
TextFileBytes ReadTextFile(const std::string& path, std::size_t maxBytes = kMaxTextFileBytes);

// A record file as it was read, value by value with its bytes, so that a
// write changes only what the user changed. Files shared with a Windows
// install mix code page 932 and UTF-8 lines, and hold bytes that are
// neither; each value that is written back unchanged keeps exactly the
// bytes it had.
struct RecordLayout {
  struct Value {
    std::string text;   // as ReadText gave it
    std::string bytes;  // as the file held it: blanks, quotes and all
    std::string end;    // what ended it: ",", "\r\n", "\n", "\r", or "" at the end of the file
    // For bytes valid in both encodings, the reading that was not chosen:
    // a name that must match a file can be tried both ways.
    std::optional<std::string> otherReading;
  };
  std::string start;  // a byte order mark
  std::vector<Value> values;
  std::string rest;  // whatever followed the last value read
  // What more of the file's text was read as: new text goes in it where it
  // fits. None for a file of ASCII alone or as much of each; new text
  // then goes the platform's way.
  std::optional<platform::TextEncoding> lean;
  std::string lineEnd = "\r\n";  // for lines the file did not have
  // Values left out for being longer than the cap (their bytes are kept).
  int dropped = 0;
};

// The one syntax of the launcher's text files ("ralo.ini", "setting.ini" and
// the skin files): a plain sequence of values, each on a line of its own,
// whose meaning comes only from its position.
//
// The reader takes the values in order. A value ends at a comma or a line end
// (CR LF, lone LF or lone CR). A value that starts with a double quote is the
// text up to the closing quote, commas and line ends included; inside it a
// doubled quote stands for one quote, and whatever follows the closing quote
// up to the next comma or line end is dropped. Blanks and tabs around a value
// without quotes are dropped. An empty line, or nothing between two commas,
// is an empty value. The end of the file after a comma or a line end is not
// one more value, so asking for a value past the last one fails, and the
// caller stops there.
//
// Each value is decoded on its own: UTF-8 when it is valid UTF-8 only, code
// page 932 when it is valid there only, else its bytes are the text
// unchanged (a Linux file name need not be text at all). A value valid in
// both, read differently in each, is decided by the order written at
// RecordReader::Decode; the reading not chosen is kept with the layout, for
// the callers whose values name files (slot paths, the skin name), which
// try it first. A UTF-8 byte order mark at the start is skipped.
class RecordReader {
 public:
  struct Options {
    // Keep every value's bytes for Layout().
    bool keepLayout = false;
    // A longer value reads as empty (and counts as dropped); the layout
    // keeps its bytes.
    std::size_t maxValueBytes = std::numeric_limits<std::size_t>::max();
    // The platform's ANSI code page is 932 (a Japanese Windows): there a
    // value valid in both encodings is code page 932 first.
    bool codePage932 = false;
  };

  explicit RecordReader(std::string bytes) : RecordReader(std::move(bytes), Options()) {}
  RecordReader(std::string bytes, Options options);

  // Each returns false, leaving value as it was, when no value is left.
  bool ReadText(std::string& value);
  // A value that is not a whole decimal number within -32768..32767 reads
  // as 0, as an empty one does.
  bool ReadInteger(std::int16_t& value);
  // "#TRUE#" and "#FALSE#" (any case), "True" and "False" (any case) and
  // numbers (nonzero is True); anything else, the empty value too, is False.
  bool ReadBoolean(bool& value);

  // The values read so far and the bytes after them (with keepLayout).
  RecordLayout TakeLayout();

 private:
  // The next value's text, quotes removed; false past the last value.
  bool NextValue(std::string& value);
  std::string Decode(std::string_view content);
  bool Cp932Wins(std::string_view utf8, const std::string& cp932) const;
  static std::optional<std::string> OtherReading(std::string_view content,
                                                 const std::string& chosen);

  std::string bytes_;
  std::size_t pos_ = 0;
  Options options_;
  bool ambiguousAsCp932_ = false;
  int readAsUtf8_ = 0;
  int readAsCp932_ = 0;
  RecordLayout layout_;
};

// The file at path as a reader, or nothing when it cannot be read.
std::optional<RecordReader> OpenRecordFile(const std::string& path);

// Writes values the way the reader reads them back: each on its own line.
// Over a file as it was read, a value equal to the one the file held at the
// same place, or at another place (a moved one), is written with that
// value's bytes, and each place keeps its own line end; the bytes after the
// last value are kept too. New text is written in the file's encoding where
// every character has a form there (also when those bytes are valid UTF-8
// as well: the reader's order gives them back on the platform that wrote
// them, and anywhere when they name a file that exists), else as UTF-8 (or
// its bytes, when it is not text). A new file, or one that leans neither
// way, takes the given encoding (UTF-8 unless told); a new file has CR LF
// line ends. Values written past the file's last one take its usual line
// end.
class RecordWriter {
 public:
  RecordWriter() = default;
  explicit RecordWriter(const RecordLayout& original) : original_(&original) {}
  RecordWriter(const RecordLayout* original, platform::TextEncoding plain)
      : original_(original), plain_(plain) {}

  // The text between double quotes; a quote inside it is doubled so that a
  // path holding one cannot split into two values.
  void WriteText(std::string_view text);
  // Decimal, with a leading '-' when negative.
  void WriteInteger(std::int16_t value);
  // "#TRUE#" or "#FALSE#".
  void WriteBoolean(bool value);

  std::string Bytes() const;
  std::string TakeBytes() { return Bytes(); }

 private:
  struct Written {
    std::string text;  // what the reader must give back
    std::string bytes;
  };
  const RecordLayout::Value* Kept(std::string_view text,
                                  bool (*same)(std::string_view, std::string_view)) const;
  void Put(Written written);
  std::string Join(const std::vector<Written>& values) const;

  platform::TextEncoding NewTextEncoding() const;

  const RecordLayout* original_ = nullptr;
  platform::TextEncoding plain_ = platform::TextEncoding::Utf8;
  std::vector<Written> written_;
};

}  // namespace storage
