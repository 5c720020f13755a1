// SPDX-License-Identifier: MIT
#include "storage/record_file.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "storage/name_scripts.h"
#include "storage/text_encoding.h"

namespace storage {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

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

// Appends text with its quotes doubled.
void AppendQuoted(std::string& out, std::string_view text) {
  for (std::size_t q; (q = text.find('"')) != std::string_view::npos;) {
    out.append(text.substr(0, q + 1));
    out.push_back('"');
    text.remove_prefix(q + 1);
  }
  out.append(text);
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Which way a file leans: lines only valid as code page 932 against lines
// only valid as UTF-8. Lines, not values, so that it costs no allocation
// on a huge file.
bool LeansToCp932(std::string_view body) {
  int cp932Only = 0;
  int utf8Only = 0;
  while (!body.empty()) {
    const std::size_t lineEnd = body.find_first_of("\r\n");
    const std::string_view line = body.substr(0, lineEnd);
    if (!IsAscii(line)) {
      const bool utf8 = IsValidUtf8(line);
      const bool cp932 = Cp932ToUtf8(line).has_value();
      if (utf8 && !cp932) ++utf8Only;
      if (cp932 && !utf8) ++cp932Only;
    }
    if (lineEnd == std::string_view::npos) break;
    body.remove_prefix(lineEnd + 1);
  }
  // A tie goes to code page 932: the lean decides only values that read
  // as no plausible name either way, in a file that has Windows lines.
  return cp932Only > 0 && cp932Only >= utf8Only;
}

std::string_view LineEndAt(std::string_view text, std::size_t p) {
  if (p >= text.size()) return {};
  if (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n') return text.substr(p, 2);
  return text.substr(p, 1);
}

// The line end most lines of the file have; CR LF when it has none.
std::string MainLineEnd(std::string_view text) {
  std::size_t crlf = 0, lf = 0, cr = 0;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n') {
      ++crlf;
      ++p;
    } else if (text[p] == '\n') {
      ++lf;
    } else if (text[p] == '\r') {
      ++cr;
    }
  }
  if (lf > crlf && lf >= cr) return "\n";
  if (cr > crlf && cr > lf) return "\r";
  return std::string(kLineEnd);
}

}  // namespace

RecordReader::RecordReader(std::string bytes, Options options)
    : bytes_(std::move(bytes)), options_(options) {
  std::string_view body(bytes_);
  if (body.starts_with(kByteOrderMark)) {
    pos_ = kByteOrderMark.size();
    body.remove_prefix(pos_);
  }
  ambiguousAsCp932_ = LeansToCp932(body);
  if (options_.keepLayout) {
    layout_.start = bytes_.substr(0, pos_);
    layout_.lineEnd = MainLineEnd(body);
  }
}

std::optional<std::string> RecordReader::OtherReading(std::string_view content,
                                                      const std::string& chosen) {
  if (IsAscii(content) || !IsValidUtf8(content)) return std::nullopt;
  if (chosen != content) return std::string(content);  // read as code page 932
  auto cp932 = Cp932ToUtf8(content);
  if (!cp932 || *cp932 == chosen) return std::nullopt;
  return cp932;
}

// A value valid both as UTF-8 and as code page 932, read differently in
// each, is decided in this order:
//  1. For a slot path and a skin name, the reading that names something
//     that exists. That needs the file system, so the callers do it after
//     the read with the reading kept in the layout: one look per such value
//     at start-up (storage::PreferExistingSlotReadings,
//     app::Launcher::PreferAnExistingSkinName).
//  2. The platform's code page. Where the ANSI code page is 932, code page
//     932, unless that reading is no Japanese while the UTF-8 one is a
//     plausible name (a Linux user's Cyrillic folder). Elsewhere UTF-8,
//     unless that reading is no plausible name while the code page 932
//     one is plausible Japanese (ﾂｰﾙｽ, whose bytes read as "°ٽ"). Names
//     are judged by the scripts of their words (storage/name_scripts.h).
//  3. Away from code page 932, when neither reading is plausible: the way
//     the rest of the file leans (LeansToCp932).
bool RecordReader::Cp932Wins(std::string_view utf8, const std::string& cp932) const {
  if (options_.codePage932) return IsPlausibleJapanese(cp932) || !IsPlausibleName(utf8);
  const bool utf8Plausible = IsPlausibleName(utf8);
  const bool cp932Plausible = IsPlausibleJapanese(cp932);
  if (utf8Plausible != cp932Plausible) return cp932Plausible;
  if (utf8Plausible) return false;
  return ambiguousAsCp932_;
}

std::string RecordReader::Decode(std::string_view content) {
  if (IsAscii(content)) return std::string(content);
  const bool utf8 = IsValidUtf8(content);
  auto cp932 = Cp932ToUtf8(content);
  if (utf8 && (!cp932 || *cp932 == content || !Cp932Wins(content, *cp932))) {
    ++readAsUtf8_;
    return std::string(content);
  }
  if (cp932) {
    ++readAsCp932_;
    return std::move(*cp932);
  }
  // Not text in either encoding: the bytes themselves, which still name
  // the file on Linux.
  return std::string(content);
}

bool RecordReader::NextValue(std::string& value) {
  const std::string_view text(bytes_);
  const std::size_t n = text.size();
  const std::size_t begin = pos_;
  std::size_t p = pos_;
  while (p < n && IsBlank(text[p])) ++p;
  // Blanks at the end of the file are no value; they stay for the layout.
  if (p >= n) return false;

  std::string content;
  bool unclosed = false;
  if (text[p] == '"') {
    const std::size_t start = ++p;
    std::size_t end = n;
    bool doubled = false;
    for (;;) {
      std::size_t q = text.find('"', p);
      if (q == std::string_view::npos) {
        // No closing quote: the value runs to the end of the file.
        p = n;
        unclosed = true;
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
    std::string_view quoted = text.substr(start, end - start);
    if (doubled) {
      // Inside the quotes every quote is one of a doubled pair.
      content.reserve(quoted.size());
      for (std::size_t i = 0; i < quoted.size(); ++i) {
        content.push_back(quoted[i]);
        if (quoted[i] == '"') ++i;
      }
    } else {
      content.assign(quoted);
    }
    while (p < n && !IsDelimiter(text[p])) ++p;
  } else {
    std::size_t start = p;
    while (p < n && !IsDelimiter(text[p])) ++p;
    content.assign(Trim(text.substr(start, p - start)));
  }
  const std::size_t valueEnd = p;
  std::string_view end;
  if (p < n) {
    end = text[p] == ',' ? text.substr(p, 1) : LineEndAt(text, p);
    p += end.size();
  }
  pos_ = p;

  const bool tooLong = content.size() > options_.maxValueBytes;
  // The value is known whole before it is stored, so a slot's string is
  // assigned once and keeps its buffer.
  if (tooLong)
    value.clear();
  else
    value = Decode(content);
  if (options_.keepLayout) {
    RecordLayout::Value kept;
    kept.text = value;
    if (!tooLong) kept.otherReading = OtherReading(content, value);
    // A value left out keeps its bytes in the file: its place reads as
    // empty, and only what the user puts there replaces it.
    kept.bytes = std::string(text.substr(begin, valueEnd - begin));
    // Written back with values after it, a value that ran to the end of the
    // file would swallow them: its closing quote, which reads the same.
    if (unclosed) kept.bytes += '"';
    kept.end = std::string(end);
    layout_.values.push_back(std::move(kept));
  }
  if (tooLong) ++layout_.dropped;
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

RecordLayout RecordReader::TakeLayout() {
  // New text follows what most of the file's text is.
  if (readAsCp932_ != readAsUtf8_)
    layout_.lean =
        readAsCp932_ > readAsUtf8_ ? platform::TextEncoding::Cp932 : platform::TextEncoding::Utf8;
  layout_.rest = bytes_.substr(std::min(pos_, bytes_.size()));
  return std::move(layout_);
}

TextFileBytes ReadTextFile(const std::string& path, std::size_t maxBytes) {
  // One byte more than the limit tells a file that is too large from one
  // that just fits.
  auto bytes = platform::ReadFileBytes(path, maxBytes + 1);
  if (!bytes)
    return {platform::FileExists(path) ? TextFileRead::Unreadable : TextFileRead::Absent, {}};
  if (bytes->size() > maxBytes) return {TextFileRead::TooLarge, {}};
  return {TextFileRead::Read, std::move(*bytes)};
}

std::optional<RecordReader> OpenRecordFile(const std::string& path) {
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return RecordReader(std::move(*bytes));
}

namespace {

bool SameText(std::string_view kept, std::string_view text) {
  return kept == text;
}
bool SameInteger(std::string_view kept, std::string_view text) {
  return ParseInteger(kept) == ParseInteger(text);
}
bool SameBoolean(std::string_view kept, std::string_view text) {
  return ParseBoolean(kept) == ParseBoolean(text);
}

std::string Quoted(std::string_view content) {
  std::string out;
  out.reserve(content.size() + 2);
  out.push_back('"');
  AppendQuoted(out, content);
  out.push_back('"');
  return out;
}

}  // namespace

const RecordLayout::Value* RecordWriter::Kept(std::string_view text,
                                              bool (*same)(std::string_view,
                                                           std::string_view)) const {
  if (!original_) return nullptr;
  const auto& values = original_->values;
  const std::size_t at = written_.size();
  if (at < values.size() && same(values[at].text, text)) return &values[at];
  // A moved text (two buttons swapped) takes its bytes along; an emptied
  // place is written as an empty value, whatever spelling of one the file
  // had elsewhere.
  if (same != SameText || text.empty()) return nullptr;
  for (const auto& value : values)
    if (value.text == text) return &value;
  return nullptr;
}

platform::TextEncoding RecordWriter::NewTextEncoding() const {
  if (original_ && original_->lean) return *original_->lean;
  return plain_;
}

void RecordWriter::Put(Written written) {
  written_.push_back(std::move(written));
}

void RecordWriter::WriteText(std::string_view text) {
  Written w;
  w.text = std::string(text);
  if (const auto* kept = Kept(text, SameText)) {
    w.bytes = kept->bytes;
  } else {
    std::optional<std::string> cp932;
    if (NewTextEncoding() == platform::TextEncoding::Cp932 && !IsAscii(text))
      cp932 = Utf8ToCp932(text);
    w.bytes = Quoted(cp932 ? std::string_view(*cp932) : text);
  }
  Put(std::move(w));
}

void RecordWriter::WriteInteger(std::int16_t value) {
  const std::string text = std::to_string(value);
  Written w;
  w.text = text;
  const auto* kept = Kept(text, SameInteger);
  w.bytes = kept ? kept->bytes : text;
  Put(std::move(w));
}

void RecordWriter::WriteBoolean(bool value) {
  const std::string text = value ? "#TRUE#" : "#FALSE#";
  Written w;
  w.text = text;
  const auto* kept = Kept(text, SameBoolean);
  w.bytes = kept ? kept->bytes : text;
  Put(std::move(w));
}

std::string RecordWriter::Join(const std::vector<Written>& values) const {
  std::string out;
  const std::string lineEnd = original_ ? original_->lineEnd : std::string(kLineEnd);
  if (original_) out = original_->start;
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += values[i].bytes;
    std::string_view end;
    if (original_ && i < original_->values.size()) end = original_->values[i].end;
    // The file's last value had no line end; one follows it now.
    if (end.empty() && (i + 1 < values.size() || !original_ || i >= original_->values.size()))
      end = lineEnd;
    out += end;
  }
  if (original_) out += original_->rest;
  return out;
}

std::string RecordWriter::Bytes() const {
  return Join(written_);
}

}  // namespace storage
