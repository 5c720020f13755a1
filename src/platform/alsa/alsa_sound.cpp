#include "platform/alsa/alsa_sound.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::alsa {

namespace {

// ALSA reports every failed open on standard error ("cannot find card",
// "Unknown PCM"); a launcher on a machine without sound stays quiet.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

struct PcmCloser {
  void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using Pcm = std::unique_ptr<snd_pcm_t, PcmCloser>;

// How much the device may hold ahead of what is heard; it bounds how long
// the end of a sound takes to drain.
constexpr unsigned kLatencyMicroseconds = 100000;

Pcm OpenDevice(const std::string& device, const SF_INFO& info) {
  snd_pcm_t* raw = nullptr;
  // Opened non-blocking so that a device held by another program fails at
  // once instead of waiting for it to be released; playing then blocks.
  if (snd_pcm_open(&raw, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    return nullptr;
  }
  Pcm pcm(raw);
  if (snd_pcm_nonblock(pcm.get(), 0) < 0) return nullptr;
  if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                         static_cast<unsigned>(info.channels),
                         static_cast<unsigned>(info.samplerate), 1, kLatencyMicroseconds) < 0) {
    return nullptr;
  }
  return pcm;
}

// Writes one block of interleaved frames, recovering from underruns and
// suspends. Returns false when the device has failed for good.
bool WriteBlock(snd_pcm_t* pcm, const short* samples, snd_pcm_uframes_t frames,
                std::size_t channels, const std::atomic<bool>& interrupt) {
  while (frames > 0 && !interrupt) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples, frames);
    if (written < 0) {
      if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) return false;
      continue;
    }
    samples += static_cast<std::size_t>(written) * channels;
    frames -= static_cast<snd_pcm_uframes_t>(written);
  }
  return true;
}

}  // namespace

AlsaSound::AlsaSound(std::string device) : device_(std::move(device)) {
  // The handler is process-wide; installing the same one again is harmless.
  snd_lib_error_set_handler(IgnoreAlsaError);
}

AlsaSound::~AlsaSound() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    interrupt_ = true;
  }
  requested_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void AlsaSound::Play(const std::string& path, SoundMode mode) {
  std::unique_lock lock(mutex_);
  if (!worker_.joinable() && !StartWorker()) return;
  const std::uint64_t id = ++lastId_;
  pending_ = Request{path, id};
  interrupt_ = true;
  requested_.notify_one();
  if (mode == SoundMode::Wait) {
    finished_.wait(lock, [this, id] { return finishedId_ >= id; });
  }
}

bool AlsaSound::StartWorker() {
  try {
    worker_ = std::thread([this] { Run(); });
    return true;
  } catch (const std::system_error&) {
    // No thread, no sound; the launcher goes on without it.
    return false;
  }
}

void AlsaSound::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    requested_.wait(lock, [this] { return quit_ || pending_.has_value(); });
    if (quit_) break;
    Request request = std::move(*pending_);
    pending_.reset();
    interrupt_ = false;
    lock.unlock();
    PlayFile(request.path);
    lock.lock();
    // A request replaced before it started counts as finished as well:
    // ids only grow.
    finishedId_ = request.id;
    finished_.notify_all();
  }
  finishedId_ = lastId_;
  finished_.notify_all();
}

void AlsaSound::PlayFile(const std::string& path) {
  SF_INFO info{};
  SoundFile file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file || info.channels <= 0 || info.samplerate <= 0 || info.frames == 0) return;
  Pcm pcm = OpenDevice(device_, info);
  if (!pcm) return;

  // Blocks of about 20 ms: a newer sound waits no longer than that.
  const auto channels = static_cast<std::size_t>(info.channels);
  const sf_count_t blockFrames = std::max<sf_count_t>(64, info.samplerate / 50);
  std::vector<short> block(static_cast<std::size_t>(blockFrames) * channels);
  while (!interrupt_) {
    sf_count_t frames = sf_readf_short(file.get(), block.data(), blockFrames);
    if (frames <= 0) break;
    if (!WriteBlock(pcm.get(), block.data(), static_cast<snd_pcm_uframes_t>(frames), channels,
                    interrupt_)) {
      return;
    }
  }
  if (interrupt_) {
    snd_pcm_drop(pcm.get());
  } else {
    snd_pcm_drain(pcm.get());
  }
}

}  // namespace platform::alsa
