#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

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
class RecordReader {
 public:
  // The whole file's bytes. They are UTF-8, or code page 932 when they are
  // not valid UTF-8 (a file written by a Japanese Windows install); a UTF-8
  // byte order mark at the start is skipped.
  explicit RecordReader(std::string bytes);

  // Each returns false, leaving value as it was, when no value is left.
  bool ReadText(std::string& value);
  // A value that is not a whole decimal number within -32768..32767 reads
  // as 0, as an empty one does.
  bool ReadInteger(std::int16_t& value);
  // "#TRUE#" and "#FALSE#" (any case), "True" and "False" (any case) and
  // numbers (nonzero is True); anything else, the empty value too, is False.
  bool ReadBoolean(bool& value);

 private:
  // The next value's text, quotes removed; false past the last value.
  bool NextValue(std::string& value);

  std::string text_;
  std::size_t pos_ = 0;
};

// The file at path as a reader, or nothing when it cannot be read.
std::optional<RecordReader> OpenRecordFile(const std::string& path);

// Writes values the way the reader reads them back: each on its own line,
// every line ending in CR LF, the last one included. The output is UTF-8.
class RecordWriter {
 public:
  // The text between double quotes; a quote inside it is doubled so that a
  // path holding one cannot split into two values. Bytes that are not UTF-8
  // are written as U+FFFD: one such value must not turn the whole file into
  // something the reader decodes as code page 932.
  void WriteText(std::string_view text);
  // Decimal, with a leading '-' when negative.
  void WriteInteger(std::int16_t value);
  // "#TRUE#" or "#FALSE#".
  void WriteBoolean(bool value);

  const std::string& Bytes() const { return bytes_; }
  std::string TakeBytes() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace storage
