// SPDX-License-Identifier: MIT
// Skins: reading a skin file, a huge one, and a chooser click and apply on
// the test backend with the pictures a skin has.
#include <benchmark/benchmark.h>

#include <string>

#include "app/launcher.h"
#include "fake/fake_platform.h"
#include "options/skin_chooser.h"
#include "platform/pictures.h"
#include "storage/skin_file.h"
#include "storage/skins.h"

namespace {

const std::string kSkinText =
    "\"よぞら\"\r\n\"yozora/\"\r\n\"moji.bmp\"\r\n\"banner.bmp\"\r\n\"anime.bmp\"\r\n"
    "\"menu.bmp\"\r\n";

// An app folder with one skin whose four pictures have their usual sizes.
struct SkinFolder {
  fake::TempDir dir;
  SkinFolder() {
    dir.Write("skins/yozora.skin", kSkinText);
    dir.MakeFolder("skins/yozora");
    const struct {
      const char* name;
      int width, height;
    } pictures[] = {{"moji.bmp", 45, 45},
                    {"banner.bmp", 223, 45},
                    {"anime.bmp", 64, 128},
                    {"menu.bmp", 24, 256}};
    for (const auto& p : pictures)
      platform::SavePicture(platform::Surface(p.width, p.height, platform::Rgb(30, 40, 90)),
                            dir.file(std::string("skins/yozora/") + p.name));
  }
};

void BM_ReadSkinFile(benchmark::State& state) {
  SkinFolder folder;
  storage::SkinRecord skin;
  for (auto _ : state) {
    benchmark::DoNotOptimize(storage::ReadSkinFile(folder.dir.file("skins/yozora.skin"), skin));
  }
}
BENCHMARK(BM_ReadSkinFile);

// A 10 MB file costs no more than its first 64 KiB.
void BM_ReadHugeSkinFile(benchmark::State& state) {
  fake::TempDir dir;
  dir.Write("huge.skin", kSkinText + std::string(10u << 20, 'x'));
  storage::SkinRecord skin;
  for (auto _ : state) {
    benchmark::DoNotOptimize(storage::ReadSkinFile(dir.file("huge.skin"), skin));
  }
}
BENCHMARK(BM_ReadHugeSkinFile);

void BM_ChooserClickAndApply(benchmark::State& state) {
  SkinFolder folder;
  fake::FakePlatform os(folder.dir.path());
  app::Launcher launcher(os.platform());
  launcher.Start();
  launcher.ShowSkinChooser(true);
  auto& list = fake::AsFake(launcher.OpenedSkinChooser()->File1());
  for (auto _ : state) {
    list.ClickRow("yozora.skin");
    launcher.ApplySkinFromChooser(launcher.OpenedSkinChooser()->SelectedFile());
  }
}
BENCHMARK(BM_ChooserClickAndApply);

}  // namespace

BENCHMARK_MAIN();
