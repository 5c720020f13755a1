// SPDX-License-Identifier: MIT
// The ALSA sound backend against a real ALSA: the default device is a file
// PCM over the null device, so that what is played lands in a capture file
// named for its rate and channel count. A FIFO in place of a capture file
// makes a device that takes samples only as fast as the test reads them.

#include "platform/alsa/alsa_sound.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::SoundMode;
using platform::alsa::AlsaSound;
using namespace std::chrono_literals;
using namespace std::string_literals;

// Real threads and a real library: deadlines are generous and only reached
// when something is broken.
constexpr auto kDeadline = 10s;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Eventually(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + kDeadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

struct Decoded {
  int rate = 0;
  int channels = 0;
  std::vector<short> samples;

  // What the device receives: interleaved native-endian 16-bit samples.
  std::string Bytes() const {
    return std::string(reinterpret_cast<const char*>(samples.data()),
                       samples.size() * sizeof(short));
  }
};

std::optional<Decoded> Decode(const fs::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return std::nullopt;
  Decoded decoded{info.samplerate, info.channels, {}};
  decoded.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t got = sf_readf_short(file, decoded.samples.data(), info.frames);
  sf_close(file);
  if (got != info.frames) return std::nullopt;
  return decoded;
}

bool WriteSound(const fs::path& path, int rate, int channels, int format, sf_count_t frames,
                const std::function<double(sf_count_t, int)>& sample) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  std::vector<double> samples(static_cast<std::size_t>(frames * channels));
  for (sf_count_t n = 0; n < frames; ++n) {
    for (int c = 0; c < channels; ++c) {
      samples[static_cast<std::size_t>(n * channels + c)] = sample(n, c);
    }
  }
  const bool written = sf_writef_double(file, samples.data(), frames) == frames;
  return sf_close(file) == 0 && written;
}

// Points ALSA at a configuration of our own before the first ALSA call of
// the process. Nothing of the machine's configuration is read, so that a
// sound server, /etc/asound.conf or a user's ~/.asoundrc cannot redirect
// what is played.
class AlsaCaptureEnvironment : public testing::Environment {
 public:
  static fs::path root;

  static fs::path Captures() { return root / "captures"; }
  static fs::path Capture(int rate, int channels) {
    return Captures() / (std::to_string(rate) + "-" + std::to_string(channels) + ".raw");
  }
  static fs::path Sound(const std::string& name) { return root / "sounds" / name; }

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mendle-sound-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "sounds");
    std::ofstream config(root / "alsa.conf");
    config << "pcm.default {\n"
              "  type file\n"
              "  slave.pcm { type null }\n"
              "  file \""
           << (Captures() / "%r-%c.raw").string()
           << "\"\n"
              "  format \"raw\"\n"
              "}\n"
              "pcm.nocard { type hw card 99 device 0 }\n";
    config.close();
    ASSERT_TRUE(config);
    ASSERT_EQ(setenv("ALSA_CONFIG_PATH", (root / "alsa.conf").c_str(), 1), 0);
    // A test that fails while the player writes into a FIFO must not kill
    // the process when it closes the reading end.
    std::signal(SIGPIPE, SIG_IGN);

    constexpr double kTwoPi = 6.283185307179586;
    ASSERT_TRUE(WriteSound(
        Sound("stereo.wav"), 44100, 2, SF_FORMAT_PCM_16, 13230, [&](sf_count_t n, int c) {
          return 0.5 *
                 std::sin(kTwoPi * (c == 0 ? 440.0 : 660.0) * static_cast<double>(n) / 44100.0);
        }));
    ASSERT_TRUE(
        WriteSound(Sound("float.wav"), 48000, 1, SF_FORMAT_FLOAT, 9600, [&](sf_count_t n, int) {
          return 0.8 * std::sin(kTwoPi * 220.0 * static_cast<double>(n) / 48000.0);
        }));
    // About 8 MB at the device: far more than the test ever lets through
    // before it stops the sound. The ramp makes every position distinct.
    ASSERT_TRUE(WriteSound(
        Sound("long.wav"), 44100, 2, SF_FORMAT_PCM_16, 2'000'000, [](sf_count_t n, int c) {
          return static_cast<double>((n * 7 + c * 1000) % 30000) / 32768.0 - 0.45;
        }));
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

fs::path AlsaCaptureEnvironment::root;

[[maybe_unused]] testing::Environment* const kAlsaCapture =
    testing::AddGlobalTestEnvironment(new AlsaCaptureEnvironment);

fs::path Noroi() {
  return fs::path(MENDLE_APP_DIR) / "noroi.wav";
}

std::vector<fs::path> CaptureFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(AlsaCaptureEnvironment::Captures())) {
    files.push_back(entry.path());
  }
  return files;
}

// Redirects standard error (the descriptor, so that C libraries are caught
// too) into a temporary file for its lifetime.
class StderrCapture {
 public:
  StderrCapture() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (file_ != nullptr) dup2(fileno(file_), STDERR_FILENO);
  }
  ~StderrCapture() { Finish(); }

  std::string Finish() {
    if (saved_ < 0) return text_;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    if (file_ == nullptr) return text_ = "(no temporary file for standard error)";
    std::rewind(file_);
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, got);
    std::fclose(file_);
    file_ = nullptr;
    return text_;
  }

 private:
  std::FILE* file_;
  int saved_ = -1;
  std::string text_;
};

// A capture that is a FIFO of one page: the player's writes block until
// the test reads, which is a device the test can hold back.
class PacedCapture {
 public:
  explicit PacedCapture(const fs::path& path) {
    if (mkfifo(path.c_str(), 0600) != 0) return;
    // Opened before the player so that its open of the file does not block.
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) fcntl(fd_, F_SETPIPE_SZ, 4096);
  }
  ~PacedCapture() {
    if (fd_ >= 0) close(fd_);
  }
  PacedCapture(const PacedCapture&) = delete;
  PacedCapture& operator=(const PacedCapture&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& bytes() const { return bytes_; }

  // Reads until at least `count` bytes have come.
  bool ReadAtLeast(std::size_t count) {
    return Pump([&] { return bytes_.size() >= count; }, 0ms);
  }
  // Reads until the player closes the device, pausing after each page so
  // that the device takes at most about 2 MB a second.
  bool ReadToEnd(std::chrono::milliseconds pause = 0ms) {
    return Pump([this] { return ended_; }, pause);
  }

 private:
  bool Pump(const std::function<bool()>& enough, std::chrono::milliseconds pause) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    char page[4096];
    while (!enough()) {
      if (ended_) return false;
      ssize_t got = read(fd_, page, sizeof page);
      if (got > 0) {
        bytes_.append(page, static_cast<std::size_t>(got));
        if (pause > 0ms) std::this_thread::sleep_for(pause);
        continue;
      }
      // No writer yet reads as end of file too; only after the first bytes
      // does it mean the player has closed the device.
      if (got == 0 && !bytes_.empty()) {
        ended_ = true;
        continue;
      }
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  int fd_ = -1;
  bool ended_ = false;
  std::string bytes_;
};

// Starts a sound on a held-back device, which takes nothing until the test
// reads: a Play that waited for the device would never return. Returns
// false when it did not; the rescue then lets the device run so that the
// test fails instead of hanging.
bool PlayInBackground(AlsaSound& sound, const fs::path& path, PacedCapture& device) {
  std::promise<void> returned;
  bool rescued = false;
  std::thread rescue([&, done = returned.get_future()] {
    if (done.wait_for(kDeadline) == std::future_status::timeout) {
      rescued = true;
      device.ReadToEnd();
    }
  });
  sound.Play(path.string(), SoundMode::Background);
  returned.set_value();
  rescue.join();
  return !rescued;
}

class AlsaSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    std::error_code ignored;
    fs::remove_all(AlsaCaptureEnvironment::Captures(), ignored);
    fs::create_directories(AlsaCaptureEnvironment::Captures());
    auto noroi = Decode(Noroi());
    ASSERT_TRUE(noroi) << "the build should have made " << Noroi();
    noroi_ = *noroi;
    auto longSound = Decode(AlsaCaptureEnvironment::Sound("long.wav"));
    ASSERT_TRUE(longSound);
    long_ = *longSound;
  }

  static void ExpectPrefixOf(const std::string& captured, const std::string& whole) {
    EXPECT_LT(captured.size(), whole.size()) << "the sound was not stopped";
    EXPECT_TRUE(whole.compare(0, captured.size(), captured) == 0)
        << "what was played before the stop is not the start of the sound";
  }

  Decoded noroi_;
  Decoded long_;
};

TEST_F(AlsaSoundTest, WaitReturnsWhenEverySampleHasReachedTheDevice) {
  const fs::path sounds[] = {Noroi(), AlsaCaptureEnvironment::Sound("stereo.wav"),
                             AlsaCaptureEnvironment::Sound("float.wav")};
  AlsaSound sound;
  for (const fs::path& path : sounds) {
    SCOPED_TRACE(path.string());
    fs::remove_all(AlsaCaptureEnvironment::Captures());
    fs::create_directories(AlsaCaptureEnvironment::Captures());
    auto decoded = Decode(path);
    ASSERT_TRUE(decoded);

    sound.Play(path.string(), SoundMode::Wait);

    // The capture's name carries the rate and channels the device was set
    // to; the device closes (and the file is complete) before Wait returns.
    const fs::path capture = AlsaCaptureEnvironment::Capture(decoded->rate, decoded->channels);
    EXPECT_EQ(CaptureFiles(), std::vector<fs::path>{capture});
    auto captured = ReadFile(capture);
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->size(), decoded->Bytes().size());
    EXPECT_TRUE(*captured == decoded->Bytes());
  }
}

TEST_F(AlsaSoundTest, BackgroundReturnsBeforeTheDeviceHasTakenTheSound) {
  PacedCapture device(AlsaCaptureEnvironment::Capture(noroi_.rate, noroi_.channels));
  ASSERT_TRUE(device.ok());
  AlsaSound sound;

  ASSERT_TRUE(PlayInBackground(sound, Noroi(), device))
      << "Play blocked until the device had taken the sound";

  ASSERT_TRUE(device.ReadToEnd());
  EXPECT_EQ(device.bytes().size(), noroi_.Bytes().size());
  EXPECT_TRUE(device.bytes() == noroi_.Bytes());
}

TEST_F(AlsaSoundTest, NewSoundStopsTheOneStillPlaying) {
  PacedCapture device(AlsaCaptureEnvironment::Capture(long_.rate, long_.channels));
  ASSERT_TRUE(device.ok());
  AlsaSound sound;
  ASSERT_TRUE(PlayInBackground(sound, AlsaCaptureEnvironment::Sound("long.wav"), device));
  ASSERT_TRUE(device.ReadAtLeast(1)) << "the long sound never started";

  sound.Play(Noroi().string(), SoundMode::Background);

  ASSERT_TRUE(device.ReadToEnd()) << "the long sound was not stopped";
  ExpectPrefixOf(device.bytes(), long_.Bytes());
  const fs::path noroiCapture = AlsaCaptureEnvironment::Capture(noroi_.rate, noroi_.channels);
  EXPECT_TRUE(Eventually([&] { return ReadFile(noroiCapture) == noroi_.Bytes(); }))
      << "the new sound did not play to its end";
}

TEST_F(AlsaSoundTest, WaitStopsTheBackgroundSoundFirst) {
  PacedCapture device(AlsaCaptureEnvironment::Capture(long_.rate, long_.channels));
  ASSERT_TRUE(device.ok());
  AlsaSound sound;
  ASSERT_TRUE(PlayInBackground(sound, AlsaCaptureEnvironment::Sound("long.wav"), device));
  ASSERT_TRUE(device.ReadAtLeast(1)) << "the long sound never started";

  // The held-back device has to move for the player to notice the stop;
  // at its pace the whole long sound would take seconds.
  bool ended = false;
  std::thread reader([&] { ended = device.ReadToEnd(2ms); });
  sound.Play(Noroi().string(), SoundMode::Wait);
  auto noroiCapture = ReadFile(AlsaCaptureEnvironment::Capture(noroi_.rate, noroi_.channels));
  reader.join();

  EXPECT_TRUE(noroiCapture == noroi_.Bytes()) << "Wait returned before its sound had ended";
  ASSERT_TRUE(ended);
  ExpectPrefixOf(device.bytes(), long_.Bytes());
}

TEST_F(AlsaSoundTest, DestructorStopsTheSoundAndClosesTheDevice) {
  PacedCapture device(AlsaCaptureEnvironment::Capture(long_.rate, long_.channels));
  ASSERT_TRUE(device.ok());
  auto sound = std::make_unique<AlsaSound>();
  ASSERT_TRUE(PlayInBackground(*sound, AlsaCaptureEnvironment::Sound("long.wav"), device));
  ASSERT_TRUE(device.ReadAtLeast(1)) << "the long sound never started";

  bool ended = false;
  std::thread reader([&] { ended = device.ReadToEnd(2ms); });
  sound.reset();
  reader.join();

  ASSERT_TRUE(ended) << "the device was left open";
  ExpectPrefixOf(device.bytes(), long_.Bytes());
}

// A launcher runs all day and plays a sound now and then: between sounds
// ALSA is not in the process, and the next sound loads it again.
TEST_F(AlsaSoundTest, AlsaIsLetGoOnceNoSoundIsLeftAndComesBackForTheNext) {
  const auto alsaLoaded = [] {
    void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
  };
  ASSERT_FALSE(alsaLoaded()) << "the test program should not hold ALSA itself";
  AlsaSound sound;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(AlsaCaptureEnvironment::Captures());
    fs::create_directories(AlsaCaptureEnvironment::Captures());
    sound.Play(Noroi().string(), SoundMode::Wait);
    auto captured = ReadFile(AlsaCaptureEnvironment::Capture(noroi_.rate, noroi_.channels));
    ASSERT_TRUE(captured);
    EXPECT_TRUE(*captured == noroi_.Bytes());
    EXPECT_FALSE(alsaLoaded());
  }
}

struct QuietCase {
  const char* name;
  std::function<fs::path()> file;
  const char* device;
};

void PrintTo(const QuietCase& quietCase, std::ostream* out) {
  *out << quietCase.name;
}

class AlsaSoundQuietTest : public AlsaSoundTest, public testing::WithParamInterface<QuietCase> {};

// Nothing to play or nothing to play on: both modes return at once, print
// nothing and leave no capture behind.
TEST_P(AlsaSoundQuietTest, PlaysNothingAndPrintsNothing) {
  const fs::path path = GetParam().file();
  StderrCapture stderrCapture;
  {
    AlsaSound sound(GetParam().device);
    sound.Play(path.string(), SoundMode::Wait);
    sound.Play(path.string(), SoundMode::Background);
  }
  EXPECT_EQ(stderrCapture.Finish(), "");
  EXPECT_TRUE(CaptureFiles().empty());
}

fs::path MakeFile(const std::string& name, const std::string& bytes) {
  const fs::path path = AlsaCaptureEnvironment::root / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AlsaSoundQuietTest,
    testing::Values(
        QuietCase{"MissingFile", [] { return AlsaCaptureEnvironment::root / "gone.wav"; },
                  "default"},
        QuietCase{"Garbage",
                  [] { return MakeFile("garbage.wav", "RIFF\x10\0\0\0WAVEnot a sound"s); },
                  "default"},
        QuietCase{"EmptyFile", [] { return MakeFile("empty.wav", ""); }, "default"},
        QuietCase{"Folder", [] { return AlsaCaptureEnvironment::root / "sounds"; }, "default"},
        QuietCase{"UnknownDevice", [] { return Noroi(); }, "nonexistent"},
        QuietCase{"NoSuchCard", [] { return Noroi(); }, "nocard"}),
    [](const testing::TestParamInfo<QuietCase>& param) { return std::string(param.param.name); });

struct MissingLibraryCase {
  const char* name;
  platform::alsa::SoundLibraryNames libraries;
  // What the one line on standard error names.
  const char* culprit;
};

void PrintTo(const MissingLibraryCase& missingCase, std::ostream* out) {
  *out << missingCase.name;
}

class AlsaSoundMissingLibraryTest : public AlsaSoundTest,
                                    public testing::WithParamInterface<MissingLibraryCase> {};

// The libraries are loaded at the first sound: a broken installation costs
// the sounds, never the program. Both modes still return, nothing plays,
// and standard error says once, at the first sound, what is missing.
TEST_P(AlsaSoundMissingLibraryTest, StaysSilentAndSaysWhyOnce) {
  StderrCapture stderrCapture;
  std::string atConstruction;
  {
    AlsaSound sound("default", GetParam().libraries);
    std::fflush(stderr);
    atConstruction = ReadFile("/proc/self/fd/2").value_or("");
    sound.Play(Noroi().string(), SoundMode::Wait);
    sound.Play(Noroi().string(), SoundMode::Background);
    sound.Play(Noroi().string(), SoundMode::Wait);
  }
  const std::string said = stderrCapture.Finish();
  EXPECT_EQ(atConstruction, "") << "the libraries were loaded before the first sound";
  EXPECT_EQ(said.rfind("mendle-launch: no sound: ", 0), 0u) << said;
  EXPECT_NE(said.find(GetParam().culprit), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(CaptureFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Installations, AlsaSoundMissingLibraryTest,
    testing::Values(MissingLibraryCase{"NoDecoder",
                                       {"libmendle-missing-sndfile.so.1", "libasound.so.2"},
                                       "libmendle-missing-sndfile.so.1"},
                    MissingLibraryCase{"NoAlsa",
                                       {"libsndfile.so.1", "libmendle-missing-asound.so.2"},
                                       "libmendle-missing-asound.so.2"},
                    // A library of that name without the entry points, as an
                    // incompatible version would be.
                    MissingLibraryCase{"WrongLibrary",
                                       {"libsndfile.so.1", "libm.so.6"},
                                       "snd_lib_error_set_handler"}),
    [](const testing::TestParamInfo<MissingLibraryCase>& param) {
      return std::string(param.param.name);
    });

// The closing sound the build makes: short, audible, never clipping, no
// click at either end, and a well-formed canonical header of our own.
TEST(NoroiWavTest, IsAShortCleanMonoSound) {
  SF_INFO info{};
  SNDFILE* file = sf_open(Noroi().c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  sf_close(file);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.channels, 1);
  EXPECT_TRUE(info.samplerate == 22050 || info.samplerate == 44100) << info.samplerate;

  auto decoded = Decode(Noroi());
  ASSERT_TRUE(decoded);
  const std::vector<short>& s = decoded->samples;
  ASSERT_FALSE(s.empty());
  const double seconds = static_cast<double>(s.size()) / info.samplerate;
  EXPECT_GE(seconds, 0.8);
  EXPECT_LE(seconds, 1.5);

  int peak = 0;
  double energy = 0.0;
  for (short v : s) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    energy += static_cast<double>(v) * v;
  }
  const double rms = std::sqrt(energy / static_cast<double>(s.size()));
  EXPECT_LT(peak, 32767 * 0.95) << "too close to clipping";
  EXPECT_GT(peak, 32767 * 0.3) << "too quiet";
  EXPECT_GT(rms, 32767 * 0.05) << "mostly silence";
  EXPECT_LT(std::abs(s.front()), 64) << "starts with a click";
  EXPECT_LT(std::abs(s.back()), 64) << "ends with a click";

  auto bytes = ReadFile(Noroi());
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 44 + 2 * s.size());
  auto le32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>((*bytes)[at + i]);
    return v;
  };
  EXPECT_EQ(bytes->substr(0, 4), "RIFF");
  EXPECT_EQ(le32(4), bytes->size() - 8);
  EXPECT_EQ(bytes->substr(36, 4), "data");
  EXPECT_EQ(le32(40), 2 * s.size());
}

TEST(NoroiWavTest, TheToolMakesTheSameBytesEveryTime) {
  const fs::path again = AlsaCaptureEnvironment::root / "noroi-again.wav";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl(MENDLE_MAKE_NOROI, MENDLE_MAKE_NOROI, again.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(ReadFile(again) == ReadFile(Noroi()));
}

}  // namespace
