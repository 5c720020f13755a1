// SPDX-License-Identifier: MIT
#include "platform/alsa/alsa_sound.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <malloc.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::alsa {

// The entry points the player uses, resolved from the libraries loaded at
// the first sound. The headers give their types; nothing is linked.
struct SoundLibraries {
  void* sndfile = nullptr;
  void* alsa = nullptr;
  decltype(&::sf_open) sfOpen = nullptr;
  decltype(&::sf_close) sfClose = nullptr;
  decltype(&::sf_readf_short) sfReadfShort = nullptr;
  decltype(&::snd_lib_error_set_handler) sndLibErrorSetHandler = nullptr;
  decltype(&::snd_pcm_open) sndPcmOpen = nullptr;
  decltype(&::snd_pcm_nonblock) sndPcmNonblock = nullptr;
  decltype(&::snd_pcm_set_params) sndPcmSetParams = nullptr;
  decltype(&::snd_pcm_writei) sndPcmWritei = nullptr;
  decltype(&::snd_pcm_recover) sndPcmRecover = nullptr;
  decltype(&::snd_pcm_drop) sndPcmDrop = nullptr;
  decltype(&::snd_pcm_drain) sndPcmDrain = nullptr;
  decltype(&::snd_pcm_close) sndPcmClose = nullptr;
  decltype(&::snd_config_update_free_global) sndConfigUpdateFreeGlobal = nullptr;

  SoundLibraries() = default;
  SoundLibraries(const SoundLibraries&) = delete;
  SoundLibraries& operator=(const SoundLibraries&) = delete;
  // ALSA's configuration, read at the first open, goes before ALSA does.
  ~SoundLibraries() {
    if (sndConfigUpdateFreeGlobal != nullptr) sndConfigUpdateFreeGlobal();
    if (alsa != nullptr) dlclose(alsa);
    if (sndfile != nullptr) dlclose(sndfile);
  }
};

namespace {

// ALSA reports every failed open on standard error ("cannot find card",
// "Unknown PCM"); a launcher on a machine without sound stays quiet.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

std::string LastLoadError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

void* OpenLibrary(const std::string& name, std::string& error) {
  void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) error = LastLoadError();
  return library;
}

template <typename Function>
bool Resolve(void* library, const char* name, Function& function, std::string& error) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) {
    error = LastLoadError();
    return false;
  }
  function = reinterpret_cast<Function>(symbol);
  return true;
}

std::unique_ptr<SoundLibraries> Load(const SoundLibraryNames& names, std::string& error) {
  auto l = std::make_unique<SoundLibraries>();
  l->sndfile = OpenLibrary(names.sndfile, error);
  if (l->sndfile == nullptr) return nullptr;
  l->alsa = OpenLibrary(names.alsa, error);
  if (l->alsa == nullptr) return nullptr;
  void* sndfile = l->sndfile;
  void* alsa = l->alsa;
  const bool resolved =
      Resolve(sndfile, "sf_open", l->sfOpen, error) &&
      Resolve(sndfile, "sf_close", l->sfClose, error) &&
      Resolve(sndfile, "sf_readf_short", l->sfReadfShort, error) &&
      Resolve(alsa, "snd_lib_error_set_handler", l->sndLibErrorSetHandler, error) &&
      Resolve(alsa, "snd_pcm_open", l->sndPcmOpen, error) &&
      Resolve(alsa, "snd_pcm_nonblock", l->sndPcmNonblock, error) &&
      Resolve(alsa, "snd_pcm_set_params", l->sndPcmSetParams, error) &&
      Resolve(alsa, "snd_pcm_writei", l->sndPcmWritei, error) &&
      Resolve(alsa, "snd_pcm_recover", l->sndPcmRecover, error) &&
      Resolve(alsa, "snd_pcm_drop", l->sndPcmDrop, error) &&
      Resolve(alsa, "snd_pcm_drain", l->sndPcmDrain, error) &&
      Resolve(alsa, "snd_pcm_close", l->sndPcmClose, error) &&
      Resolve(alsa, "snd_config_update_free_global", l->sndConfigUpdateFreeGlobal, error);
  if (!resolved) return nullptr;
  // Before the first ALSA call that could complain. The handler is
  // process-wide; installing the same one again is harmless.
  l->sndLibErrorSetHandler(IgnoreAlsaError);
  return l;
}

class SoundFile {
 public:
  SoundFile(const SoundLibraries& l, const std::string& path, SF_INFO& info)
      : l_(l), file_(l.sfOpen(path.c_str(), SFM_READ, &info)) {}
  ~SoundFile() {
    if (file_ != nullptr) l_.sfClose(file_);
  }
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  SNDFILE* get() const { return file_; }

 private:
  const SoundLibraries& l_;
  SNDFILE* file_;
};

class Pcm {
 public:
  explicit Pcm(const SoundLibraries& l) : l_(l) {}
  ~Pcm() {
    if (pcm_ != nullptr) l_.sndPcmClose(pcm_);
  }
  Pcm(const Pcm&) = delete;
  Pcm& operator=(const Pcm&) = delete;

  // Opened non-blocking so that a device held by another program fails at
  // once instead of waiting for it to be released; playing then blocks.
  bool Open(const std::string& device) {
    snd_pcm_t* raw = nullptr;
    if (l_.sndPcmOpen(&raw, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      return false;
    }
    pcm_ = raw;
    return l_.sndPcmNonblock(pcm_, 0) >= 0;
  }
  snd_pcm_t* get() const { return pcm_; }

 private:
  const SoundLibraries& l_;
  snd_pcm_t* pcm_ = nullptr;
};

// How much the device may hold ahead of what is heard; it bounds how long
// the end of a sound takes to drain.
constexpr unsigned kLatencyMicroseconds = 100000;

bool OpenDevice(const SoundLibraries& l, Pcm& pcm, const std::string& device, const SF_INFO& info) {
  if (!pcm.Open(device)) return false;
  return l.sndPcmSetParams(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(info.channels),
                           static_cast<unsigned>(info.samplerate), 1, kLatencyMicroseconds) >= 0;
}

// Writes one block of interleaved frames, recovering from underruns and
// suspends. Returns false when the device has failed for good.
bool WriteBlock(const SoundLibraries& l, snd_pcm_t* pcm, const short* samples,
                snd_pcm_uframes_t frames, std::size_t channels,
                const std::atomic<bool>& interrupt) {
  while (frames > 0 && !interrupt) {
    snd_pcm_sframes_t written = l.sndPcmWritei(pcm, samples, frames);
    if (written < 0) {
      if (l.sndPcmRecover(pcm, static_cast<int>(written), 1) < 0) return false;
      continue;
    }
    samples += static_cast<std::size_t>(written) * channels;
    frames -= static_cast<snd_pcm_uframes_t>(written);
  }
  return true;
}

}  // namespace

AlsaSound::AlsaSound(std::string device, SoundLibraryNames libraries)
    : device_(std::move(device)), libraryNames_(std::move(libraries)) {}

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
    if (!pending_ && !quit_) {
      // Nothing more to play: what the sound needed goes until the next.
      lock.unlock();
      UnloadLibraries();
      lock.lock();
    }
    // A request replaced before it started counts as finished as well:
    // ids only grow.
    finishedId_ = request.id;
    finished_.notify_all();
  }
  finishedId_ = lastId_;
  finished_.notify_all();
}

void AlsaSound::UnloadLibraries() {
  if (!libraries_) return;
  libraries_.reset();
  librariesTried_ = false;
  // What the libraries and the decoding took went back to this thread's
  // own heap, which the C library keeps for it unless told to let go.
  malloc_trim(0);
}

bool AlsaSound::LoadLibraries() {
  if (!librariesTried_) {
    librariesTried_ = true;
    std::string error;
    libraries_ = Load(libraryNames_, error);
    // A broken installation, unlike a machine without sound: say it once.
    if (!libraries_) std::fprintf(stderr, "mendle-launch: no sound: %s\n", error.c_str());
  }
  return libraries_ != nullptr;
}

void AlsaSound::PlayFile(const std::string& path) {
  if (!LoadLibraries()) return;
  const SoundLibraries& l = *libraries_;
  SF_INFO info{};
  SoundFile file(l, path, info);
  if (file.get() == nullptr || info.channels <= 0 || info.samplerate <= 0 || info.frames == 0) {
    return;
  }
  Pcm pcm(l);
  if (!OpenDevice(l, pcm, device_, info)) return;

  // Blocks of about 20 ms: a newer sound waits no longer than that.
  const auto channels = static_cast<std::size_t>(info.channels);
  const sf_count_t blockFrames = std::max<sf_count_t>(64, info.samplerate / 50);
  std::vector<short> block(static_cast<std::size_t>(blockFrames) * channels);
  while (!interrupt_) {
    sf_count_t frames = l.sfReadfShort(file.get(), block.data(), blockFrames);
    if (frames <= 0) break;
    if (!WriteBlock(l, pcm.get(), block.data(), static_cast<snd_pcm_uframes_t>(frames), channels,
                    interrupt_)) {
      return;
    }
  }
  if (interrupt_) {
    l.sndPcmDrop(pcm.get());
  } else {
    l.sndPcmDrain(pcm.get());
  }
}

}  // namespace platform::alsa
