// SPDX-License-Identifier: MIT
// The record files: parse and format of a full 153-slot file, the read and
// write of the real files in a temporary folder, and the reader over a
// 10 MB file to show it stays linear on bad input.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bar/slot_table.h"
#include "platform/files.h"
#include "storage/record_file.h"
#include "storage/settings_file.h"
#include "storage/slot_file.h"

namespace {

// Paths of the kind a user registers: desktop entries, programs, documents
// in Japanese folders, some with blanks and commas.
const char* const kPaths[] = {
    "/usr/share/applications/org.gnome.Nautilus.desktop",
    "/usr/share/applications/firefox-esr.desktop",
    "/usr/bin/gimp",
    "/home/yuki/ドキュメント/見積書 2024,改訂版.ods",
    "/home/yuki/デスクトップ/メモ帳.txt",
    "/opt/LibreOffice 7.6/program/soffice",
    "/home/yuki/ダウンロード/写真/旅行 京都 (秋).jpg",
    "/home/yuki/bin/backup-everything.sh",
    "",
    "/media/yuki/USB ドライブ/音楽/お気に入り.m3u",
};

// The running number i goes on across groups, so it tells apart slots that share one of the ten
// paths: slot 0 ends in "Nautilus.desktop0" and slot 10 in "Nautilus.desktop10". The empty entry
// gets no number, so slots 8, 18, 28 and so on stay empty and the file has unregistered slots
// among the full ones.
bar::SlotPaths FullTable() {
  bar::SlotPaths slots;
  int i = 0;
  for (int g = 0; g < bar::kGroups; ++g)
    for (int s = 0; s <= bar::kLastSlot; ++s, ++i)
      slots.At(g, s) = std::string(kPaths[i % std::size(kPaths)]) +
                       (kPaths[i % std::size(kPaths)][0] ? std::to_string(i) : "");
  return slots;
}

// Twice the input plus 16 is ample room, since this text never grows in CP932: ASCII stays one
// byte and a three-byte kana or kanji becomes two.
std::string ToCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* put = out.data();
  std::size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &put, &outLeft);
  iconv_close(cd);
  // iconv lowers outLeft by what it wrote. "メモ" is 6 bytes in UTF-8, so out starts at 28; 4 bytes
  // are written, outLeft is 24 and out shrinks to 4.
  out.resize(out.size() - outLeft);
  return out;
}

// A scratch directory owned by one benchmark run: made on construction, removed with its contents
// when the object goes out of scope.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mendle-bench-XXXXXX").string();
    // mkdtemp puts the chosen name over the X's in pattern itself, so pattern is the real path
    // only after success.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Folder() {
    // With an error code, remove_all reports a failed removal there and not by an exception, which
    // must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return platform::JoinPath(path_, name); }

 private:
  std::string path_;
};

void BM_FormatSlots(benchmark::State& state) {
  // Built before the loop, so only formatting is timed.
  const bar::SlotPaths slots = FullTable();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = storage::FormatSlots(slots);
    bytes += out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_FormatSlots);

void BM_ParseSlots(benchmark::State& state) {
  const std::string file = storage::FormatSlots(FullTable());
  for (auto _ : state) {
    // A fresh table for each pass keeps one parse from working on the slots filled by the last;
    // making and freeing it is part of the measured time.
    bar::SlotPaths slots;
    storage::ParseSlots(file, slots);
    benchmark::DoNotOptimize(slots);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_ParseSlots);

// The same file as a Japanese Windows install writes it.
void BM_ParseSlotsCp932(benchmark::State& state) {
  // The size is taken after conversion, so the byte rate counts CP932 bytes, fewer than the UTF-8
  // file has for the same slots.
  const std::string file = ToCp932(storage::FormatSlots(FullTable()));
  for (auto _ : state) {
    bar::SlotPaths slots;
    storage::ParseSlots(file, slots);
    benchmark::DoNotOptimize(slots);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ParseSlotsCp932);

void BM_ReadSlotFile(benchmark::State& state) {
  Folder folder;
  const std::string path = folder.File("setting.ini");
  // No return is needed: after SkipWithError the loop below runs no passes.
  if (!storage::WriteSlotsTo(path, FullTable())) state.SkipWithError("could not write");
  for (auto _ : state) {
    bar::SlotPaths slots;
    storage::ReadSlotsFrom(path, slots);
    benchmark::DoNotOptimize(slots);
  }
}
BENCHMARK(BM_ReadSlotFile);

// Each write is flushed to the disk before the rename, so this measures the
// disk as much as the code.
void BM_WriteSlotFile(benchmark::State& state) {
  Folder folder;
  const std::string path = folder.File("setting.ini");
  // The path stays the same, so passes after the first replace an existing file.
  const bar::SlotPaths slots = FullTable();
  for (auto _ : state)
    if (!storage::WriteSlotsTo(path, slots)) state.SkipWithError("could not write");
}
BENCHMARK(BM_WriteSlotFile)->Unit(benchmark::kMicrosecond);

void BM_ReadSettingsFile(benchmark::State& state) {
  Folder folder;
  const std::string path = folder.File("ralo.ini");
  if (!storage::WriteSettingsTo(path, {"さくら.skin", 16, true})) state.SkipWithError("write");
  for (auto _ : state) {
    storage::Settings settings;
    storage::ReadSettingsFrom(path, settings);
    benchmark::DoNotOptimize(settings);
  }
}
BENCHMARK(BM_ReadSettingsFile);

void BM_WriteSettingsFile(benchmark::State& state) {
  Folder folder;
  const std::string path = folder.File("ralo.ini");
  const storage::Settings settings{"さくら.skin", 16, true};
  for (auto _ : state)
    if (!storage::WriteSettingsTo(path, settings)) state.SkipWithError("could not write");
}
BENCHMARK(BM_WriteSettingsFile)->Unit(benchmark::kMicrosecond);

// Every value of a 10 MB file, for the kinds of bad input the reader meets.
void ReadAllValues(benchmark::State& state, const std::string& file) {
  for (auto _ : state) {
    // A reader moves forward through its file, so each pass needs a new one to start at the
    // beginning.
    storage::RecordReader reader(file);
    std::string value;
    std::size_t count = 0;
    while (reader.ReadText(value)) ++count;
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

constexpr std::size_t kTenMegabytes = 10u << 20;

// Appends whole copies, so no line is cut and the result may run over by less than one piece,
// which the reserve allows for. The 47-byte UTF-8 line is repeated 223,102 times, giving
// 10,485,794 bytes. An empty piece would loop forever.
std::string Repeat(const std::string& piece) {
  std::string out;
  out.reserve(kTenMegabytes + piece.size());
  while (out.size() < kTenMegabytes) out += piece;
  return out;
}

void BM_Read10MbSlotLines(benchmark::State& state) {
  ReadAllValues(state, Repeat("\"/home/yuki/デスクトップ/メモ帳.txt\"\r\n"));
}
void BM_Read10MbCp932Lines(benchmark::State& state) {
  // Converting one line and repeating it gives the same bytes as converting the whole file, as
  // CP932 carries no state between characters.
  ReadAllValues(state, Repeat(ToCp932("\"/home/yuki/デスクトップ/メモ帳.txt\"\r\n")));
}
void BM_Read10MbNul(benchmark::State& state) {
  ReadAllValues(state, std::string(kTenMegabytes, '\0'));
}
void BM_Read10MbUnclosedQuote(benchmark::State& state) {
  // No second quote and no line end follow the opening quote.
  ReadAllValues(state, "\"" + std::string(kTenMegabytes, 'a'));
}
void BM_Read10MbCommas(benchmark::State& state) {
  ReadAllValues(state, std::string(kTenMegabytes, ','));
}
void BM_Read10MbDoubledQuotes(benchmark::State& state) {
  // The extra byte makes the count odd: after the opening quote come 5,242,880 pairs, so a reader
  // that takes a doubled quote as one character finds no lone quote to close the value.
  ReadAllValues(state, std::string(kTenMegabytes + 1, '"'));
}
void BM_Read10MbBinary(benchmark::State& state) {
  std::string file(kTenMegabytes, '\0');
  // A fixed seed gives the same bytes on every run, so results can be compared. It must not be
  // zero, because the shifts and xors below would then yield only zeros.
  std::uint32_t x = 2463534242u;
  for (char& c : file) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  ReadAllValues(state, file);
}
BENCHMARK(BM_Read10MbSlotLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10MbCp932Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10MbNul)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10MbUnclosedQuote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10MbCommas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10MbDoubledQuotes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10MbBinary)->Unit(benchmark::kMillisecond);

}  // namespace

// Stays outside the unnamed namespace because it defines the program's main, which runs the
// benchmarks registered above.
BENCHMARK_MAIN();
