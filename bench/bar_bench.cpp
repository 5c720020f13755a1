// SPDX-License-Identifier: MIT
// The bar's drawing on the real Qt backend (offscreen): building a group
// image of 51 slots with real icon lookups, a group switch from the image
// cache, a hover change, composing the bar and the logo tick.
//
// Run from the build folder: bench/bar_bench. The icon caches of Qt and the
// icon theme fill on first use, so the first build in the process is
// measured once on its own ("FirstInProcess"), before the warm ones.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "bar/bar.h"
#include "bar/slot_table.h"
#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/pictures.h"
#include "platform/qt/qt_backend.h"

namespace {

struct World {
  app::Launcher* launcher = nullptr;
  platform::Platform* os = nullptr;
  std::string folder;              // documents, entries and the cache files
  std::vector<std::string> paths;  // 51 slots: programs, documents, entries, folders
  std::vector<std::string> programs, documents, entries, folders;
};
World world;

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// 51 things a user registers: programs of this machine, documents of many
// types, desktop entries naming theme icons, and folders.
void MakeSlots() {
  char pattern[] = "/tmp/mendle-bar-bench-XXXXXX";
  world.folder = ::mkdtemp(pattern);
  const char* programs[] = {"sh",   "ls",   "cat",  "cp",   "mv",    "grep", "sed", "awk",  "tar",
                            "gzip", "find", "sort", "date", "touch", "env",  "tee", "xargs"};
  for (const char* p : programs) {
    const std::string path = std::string("/usr/bin/") + p;
    if (platform::FileExists(path)) world.programs.push_back(path);
  }
  const char* documents[] = {"notes.txt",  "page.html",   "paper.pdf",  "photo.png", "song.mp3",
                             "film.mp4",   "sheet.ods",   "letter.odt", "data.csv",  "code.cpp",
                             "script.py",  "archive.zip", "disk.iso",   "book.epub", "draw.svg",
                             "table.xlsx", "mail.eml"};
  for (const char* d : documents) {
    const std::string path = world.folder + "/" + d;
    WriteFile(path, "content\n");
    world.documents.push_back(path);
  }
  const char* icons[] = {
      "utilities-terminal", "text-editor", "web-browser", "mail-unread",   "folder",
      "user-home",          "edit-copy",   "help-about",  "system-search", "media-playback-start"};
  for (const char* icon : icons) {
    const std::string path = world.folder + "/" + icon + ".desktop";
    WriteFile(path, std::string("[Desktop Entry]\nType=Application\nName=") + icon +
                        "\nExec=true\nIcon=" + icon + "\n");
    world.entries.push_back(path);
  }
  for (int i = 0; world.programs.size() + world.documents.size() + world.entries.size() +
                      world.folders.size() <
                  51;
       ++i) {
    const std::string path = world.folder + "/folder" + std::to_string(i);
    ::mkdir(path.c_str(), 0700);
    world.folders.push_back(path);
  }
  for (const auto* list : {&world.programs, &world.documents, &world.entries, &world.folders})
    world.paths.insert(world.paths.end(), list->begin(), list->end());
  world.paths.resize(51);
}

void FillGroup(int g, const std::vector<std::string>& paths) {
  for (int s = 0; s < bar::kSlotsPerGroup; ++s)
    world.launcher->Bar().Slots().At(g, s) =
        s < static_cast<int>(paths.size()) ? paths[static_cast<std::size_t>(s)] : "";
}

// The very first icon of the process: the icon theme's index and the MIME
// database are read here.
void BM_FirstIconInProcess(benchmark::State& state) {
  platform::Surface tile(32, 32, platform::kWhite);
  for (auto _ : state) {
    world.os->icons.DrawIcon(tile, 0, 0, world.documents.front());
    benchmark::DoNotOptimize(tile.Bits());
  }
}
BENCHMARK(BM_FirstIconInProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first build of a group of 51 registered slots in the process (after
// that first icon): what a start with the cache off costs besides it.
void BM_BuildGroup51_FirstInProcess(benchmark::State& state) {
  app::Launcher& app = *world.launcher;
  FillGroup(0, world.paths);
  for (auto _ : state) {
    app.Bar().SetCurrentGroup(0);
    app.Bar().RebuildGroupImage();
    benchmark::DoNotOptimize(app.Bar().Picbarss(0).Bits());
  }
}
BENCHMARK(BM_BuildGroup51_FirstInProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same build once Qt and the icon theme have cached what they read.
void BM_BuildGroup51_Warm(benchmark::State& state) {
  app::Launcher& app = *world.launcher;
  FillGroup(0, world.paths);
  for (auto _ : state) {
    app.Bar().SetCurrentGroup(0);
    app.Bar().RebuildGroupImage();
    benchmark::DoNotOptimize(app.Bar().Picbarss(0).Bits());
  }
}
BENCHMARK(BM_BuildGroup51_Warm)->Unit(benchmark::kMillisecond);

// One icon lookup and draw by kind of path, warm: which kind costs what.
void BM_OneIcon(benchmark::State& state) {
  const std::vector<std::string>* lists[] = {&world.programs, &world.documents, &world.entries,
                                             &world.folders};
  const std::vector<std::string>& list = *lists[state.range(0)];
  platform::Surface tile(32, 32, platform::kWhite);
  std::size_t i = 0;
  for (auto _ : state) {
    world.os->icons.DrawIcon(tile, 0, 0, list[i++ % list.size()]);
    benchmark::DoNotOptimize(tile.Bits());
  }
  const char* names[] = {"program", "document", "desktop entry", "folder"};
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_OneIcon)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A group of 51 empty slots: frames only, no lookup.
void BM_BuildGroup51_Empty(benchmark::State& state) {
  app::Launcher& app = *world.launcher;
  FillGroup(0, {});
  for (auto _ : state) {
    app.Bar().SetCurrentGroup(0);
    app.Bar().RebuildGroupImage();
    benchmark::DoNotOptimize(app.Bar().Picbarss(0).Bits());
  }
}
BENCHMARK(BM_BuildGroup51_Empty)->Unit(benchmark::kMicrosecond);

// Switching to a group not shown yet, with the cache on: its file is read,
// decoded into the group image, and the bar composed.
void BM_GroupSwitchFromCache(benchmark::State& state) {
  app::Launcher& app = *world.launcher;
  FillGroup(0, world.paths);
  app.Bar().SetCurrentGroup(0);
  app.Bar().RebuildGroupImage();
  app.CurrentSettings().imageCacheEnabled = true;
  if (!platform::SavePicture(app.Bar().Picbarss(0), app.Bar().GroupCacheFile(1))) {
    state.SkipWithError("cannot write the cache file");
    return;
  }
  // What showing a group not drawn yet does with the cache on.
  app.Bar().SetCurrentGroup(1);
  for (auto _ : state) {
    app.Bar().LoadGroupCache(1);
    app.Bar().ComposeBar();
    benchmark::DoNotOptimize(app.Bar().Picbar().Bits());
  }
  app.Bar().SetCurrentGroup(0);
}
BENCHMARK(BM_GroupSwitchFromCache)->Unit(benchmark::kMicrosecond);

// Switching back to a group shown before: composing alone.
void BM_ComposeBar(benchmark::State& state) {
  app::Launcher& app = *world.launcher;
  for (auto _ : state) {
    app.Bar().ComposeBar();
    benchmark::DoNotOptimize(app.Bar().Picbar().Bits());
  }
}
BENCHMARK(BM_ComposeBar)->Unit(benchmark::kMicrosecond);

// The hover moving from one slot to the next: the two slots' looks only.
void BM_HoverChangeLooks(benchmark::State& state) {
  app::Launcher& app = *world.launcher;
  int from = 10;
  for (auto _ : state) {
    const int to = from == 10 ? 11 : 10;
    app.Bar().DrawNormalLook(from);
    app.Bar().TintSlot(to);
    from = to;
    benchmark::DoNotOptimize(app.Bar().Picbar().Bits());
  }
}
BENCHMARK(BM_HoverChangeLooks)->Unit(benchmark::kMicrosecond);

// The whole move handler of a hover change: looks, tool tip, the message
// window's hint (banner and outlined text, printed by Qt) and the refresh
// requests.
void BM_HoverChangeWholeMove(benchmark::State& state) {
  app::Launcher& app = *world.launcher;
  FillGroup(0, world.paths);
  int slot = 10;
  for (auto _ : state) {
    slot = slot == 10 ? 11 : 10;
    app.Bar().PicbarPointerMove(0, bar::slotX(slot) + 16, static_cast<double>(state.range(0)));
  }
  state.SetLabel(state.range(0) <= 32 ? "in the top rows: with the message hint"
                                      : "below: bar only");
}
BENCHMARK(BM_HoverChangeWholeMove)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_LogoTick(benchmark::State& state) {
  app::Launcher& app = *world.launcher;
  for (auto _ : state) app.Bar().LogoTick();
}
BENCHMARK(BM_LogoTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  MakeSlots();
  // No display is needed: windows are made offscreen, on a 1760-pixel
  // screen whose bar holds the table's 51 slots exactly.
  const std::string config = world.folder + "/screen.json";
  WriteFile(config, R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1760,)"
                    R"( "height": 1000, "logicalDpi": 96}]})");
  const std::string qpa = "offscreen:configfile=" + config;
  ::setenv("QT_QPA_PLATFORM", qpa.c_str(), 1);
  platform::qt::QtBackend backend(argc, argv);
  // The settings and the cache files go to the scratch folder.
  platform::AppFolders folders = platform::ChooseAppFolders(backend.Services().process.AppPath());
  folders.settings = world.folder;
  app::Launcher launcher(backend.Services(), folders);
  launcher.Start();
  world.launcher = &launcher;
  world.os = &backend.Services();
  std::fprintf(stderr, "bar %d px wide; %zu programs, %zu documents, %zu entries, %zu folders\n",
               launcher.Bar().Picbar().Width(), world.programs.size(), world.documents.size(),
               world.entries.size(), world.folders.size());

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(world.folder, ignored);
  return 0;
}
