#include "storage/record_file.h"

#include <utility>

#include "platform/files.h"

namespace storage {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDelimiter(char c) {
  return c == ',' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char ToUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view s, std::string_view upper) {
  if (s.size() != upper.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (ToUpper(s[i]) != upper[i]) return false;
  return true;
}

// The digits of an optionally signed decimal number, or nothing when s is
// not one.
std::optional<std::string_view> Digits(std::string_view s, bool& negative) {
  negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  return s;
}

std::int16_t ParseInteger(std::string_view s) {
  bool negative = false;
  auto digits = Digits(Trim(s), negative);
  if (!digits) return 0;
  long magnitude = 0;
  for (char c : *digits) {
    magnitude = magnitude * 10 + (c - '0');
    // Past the 16-bit range the value is as good as no number.
    if (magnitude > 32768) return 0;
  }
  long value = negative ? -magnitude : magnitude;
  if (value > 32767) return 0;
  return static_cast<std::int16_t>(value);
}

bool ParseBoolean(std::string_view s) {
  s = Trim(s);
  if (EqualsIgnoringCase(s, "#TRUE#") || EqualsIgnoringCase(s, "TRUE")) return true;
  bool negative = false;
  if (auto digits = Digits(s, negative))
    return digits->find_first_not_of('0') != std::string_view::npos;
  return false;
}

// Length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
  auto c = static_cast<unsigned char>(s[0]);
  if (c < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    length = 2;
    cp = c & 0x1Fu;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    cp = c & 0x0Fu;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    cp = c & 0x07u;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    auto d = static_cast<unsigned char>(s[k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3Fu);
  }
  if ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) ||
      (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    return 0;
  return length;
}

// Appends text with its quotes doubled.
void AppendQuoted(std::string& out, std::string_view text) {
  for (std::size_t q; (q = text.find('"')) != std::string_view::npos;) {
    out.append(text.substr(0, q + 1));
    out.push_back('"');
    text.remove_prefix(q + 1);
  }
  out.append(text);
}

}  // namespace

RecordReader::RecordReader(std::string bytes) {
  std::string_view body(bytes);
  bool bom = body.starts_with(kByteOrderMark);
  if (bom) body.remove_prefix(kByteOrderMark.size());
  if (platform::IsValidUtf8(body)) {
    text_ = std::move(bytes);
    pos_ = bom ? kByteOrderMark.size() : 0;
  } else {
    text_ = platform::Cp932ToUtf8(body);
  }
}

bool RecordReader::NextValue(std::string& value) {
  const std::string_view text(text_);
  const std::size_t n = text.size();
  std::size_t p = pos_;
  while (p < n && IsBlank(text[p])) ++p;
  if (p >= n) {
    pos_ = n;
    return false;
  }

  // The value is known whole before it is stored, so a slot's string is
  // assigned once and keeps its buffer.
  if (text[p] == '"') {
    const std::size_t start = ++p;
    std::size_t end = n;
    bool doubled = false;
    for (;;) {
      std::size_t q = text.find('"', p);
      if (q == std::string_view::npos) {
        // No closing quote: the value runs to the end of the file.
        p = n;
        break;
      }
      if (q + 1 < n && text[q + 1] == '"') {
        doubled = true;
        p = q + 2;
      } else {
        end = q;
        p = q + 1;
        break;
      }
    }
    std::string_view content = text.substr(start, end - start);
    if (doubled) {
      // Inside the quotes every quote is one of a doubled pair.
      value.clear();
      value.reserve(content.size());
      for (std::size_t i = 0; i < content.size(); ++i) {
        value.push_back(content[i]);
        if (content[i] == '"') ++i;
      }
    } else {
      value.assign(content);
    }
    while (p < n && !IsDelimiter(text[p])) ++p;
  } else {
    std::size_t start = p;
    while (p < n && !IsDelimiter(text[p])) ++p;
    value.assign(Trim(text.substr(start, p - start)));
  }

  if (p < n) {
    if (text[p] == '\r' && p + 1 < n && text[p + 1] == '\n') ++p;
    ++p;
  }
  pos_ = p;
  return true;
}

bool RecordReader::ReadText(std::string& value) {
  return NextValue(value);
}

bool RecordReader::ReadInteger(std::int16_t& value) {
  std::string raw;
  if (!NextValue(raw)) return false;
  value = ParseInteger(raw);
  return true;
}

bool RecordReader::ReadBoolean(bool& value) {
  std::string raw;
  if (!NextValue(raw)) return false;
  value = ParseBoolean(raw);
  return true;
}

std::optional<RecordReader> OpenRecordFile(const std::string& path) {
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return RecordReader(std::move(*bytes));
}

void RecordWriter::WriteText(std::string_view text) {
  bytes_.push_back('"');
  if (platform::IsValidUtf8(text)) {
    AppendQuoted(bytes_, text);
  } else {
    while (!text.empty()) {
      std::size_t length = Utf8SequenceLength(text);
      if (length == 0) {
        bytes_.append(kReplacement);
        length = 1;
      } else {
        AppendQuoted(bytes_, text.substr(0, length));
      }
      text.remove_prefix(length);
    }
  }
  bytes_.push_back('"');
  bytes_.append(kLineEnd);
}

void RecordWriter::WriteInteger(std::int16_t value) {
  bytes_.append(std::to_string(value));
  bytes_.append(kLineEnd);
}

void RecordWriter::WriteBoolean(bool value) {
  bytes_.append(value ? "#TRUE#" : "#FALSE#");
  bytes_.append(kLineEnd);
}

}  // namespace storage
