// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/sound.h"

namespace platform::alsa {

// The shared libraries that decode and play the sounds, by soname.
struct SoundLibraryNames {
  std::string sndfile = "libsndfile.so.1";
  std::string alsa = "libasound.so.2";
};

struct SoundLibraries;

// Plays sound files (WAV and whatever else libsndfile decodes) on an ALSA
// PCM device. One sound plays at a time: a new one stops the one still
// playing. The sounds play on one worker thread, started at the first Play,
// so that stopping a sound never blocks the caller; Wait mode blocks until
// its own sound has ended. Play and the destructor belong to one thread.
//
// libsndfile (with the eight codec libraries it pulls in) and ALSA are
// loaded by the worker for a sound, not at exec, and let go again (ALSA's
// configuration first) once no sound is left to play: a program starts
// faster and smaller without them, and a launcher running all day plays a
// sound now and then, for a second. When one cannot be loaded, every sound
// is silent and standard error says once why.
class AlsaSound : public Sound {
 public:
  explicit AlsaSound(std::string device = "default", SoundLibraryNames libraries = {});
  ~AlsaSound() override;
  AlsaSound(const AlsaSound&) = delete;
  AlsaSound& operator=(const AlsaSound&) = delete;

  // A file that cannot be decoded or a device that cannot be opened ends
  // the request at once and prints nothing.
  void Play(const std::string& path, SoundMode mode) override;

 private:
  struct Request {
    std::string path;
    std::uint64_t id = 0;
  };

  void Run();
  void PlayFile(const std::string& path);
  bool StartWorker();
  // Loads the libraries unless they are loaded; false when they are
  // missing (tried once). Worker thread only.
  bool LoadLibraries();
  // Lets them go; the next sound loads them again. Worker thread only.
  void UnloadLibraries();

  std::string device_;
  SoundLibraryNames libraryNames_;
  // Worker thread only; loaded while a sound plays, or found missing once.
  std::unique_ptr<SoundLibraries> libraries_;
  bool librariesTried_ = false;
  std::mutex mutex_;
  std::condition_variable requested_;
  std::condition_variable finished_;
  std::optional<Request> pending_;
  std::uint64_t lastId_ = 0;
  std::uint64_t finishedId_ = 0;
  bool quit_ = false;
  // Read by the worker between two blocks of samples: a newer request or
  // the destructor wants the current sound to stop.
  std::atomic<bool> interrupt_{false};
  std::thread worker_;
};

}  // namespace platform::alsa
