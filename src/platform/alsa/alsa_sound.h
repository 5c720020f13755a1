#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/sound.h"

namespace platform::alsa {

// Plays sound files (WAV and whatever else libsndfile decodes) on an ALSA
// PCM device. One sound plays at a time: a new one stops the one still
// playing. The sounds play on one worker thread, started at the first Play,
// so that stopping a sound never blocks the caller; Wait mode blocks until
// its own sound has ended. Play and the destructor belong to one thread.
class AlsaSound : public Sound {
 public:
  explicit AlsaSound(std::string device = "default");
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

  std::string device_;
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
