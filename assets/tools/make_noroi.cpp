// SPDX-License-Identifier: MIT
// Synthesises the launcher's closing sound, noroi.wav: four hollow, slightly
// detuned tones falling down an augmented triad, each with a soft attack, a
// vibrato that deepens as it rings and a faint echo; the last tone sags a
// semitone as it fades. The output is 16-bit mono PCM and the same on every
// run, so the build can regenerate it at will.
//
// Usage: make_noroi OUTPUT.wav

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kSeconds = 1.25;
// Peak level as a share of full scale: loud enough to be heard at the end,
// with headroom so that no sample clips.
constexpr double kPeak = 0.72;

struct Note {
  double start;  // seconds
  double hertz;
  double gain;
  double decay;     // seconds for the level to fall to 1/e
  double sagCents;  // pitch drop over the note's life
};

// E5, C5, G#4, E4: an augmented triad has no home key, which is what makes
// the fall sound unsettled rather than sad.
constexpr Note kNotes[] = {
    {0.00, 659.255, 0.55, 0.30, 0.0},
    {0.17, 523.251, 0.60, 0.32, 0.0},
    {0.34, 415.305, 0.70, 0.36, 0.0},
    {0.51, 329.628, 1.00, 0.42, -100.0},
};

constexpr double kDetuneCents = 7.0;  // the two oscillators of a tone beat slowly
constexpr double kVibratoHertz = 5.3;
constexpr double kVibratoCents = 16.0;  // reached after kVibratoRise seconds
constexpr double kVibratoRise = 0.45;
constexpr double kAttack = 0.03;
constexpr double kEchoDelay = 0.13;
constexpr double kEchoFeedback = 0.30;
constexpr double kFadeOut = 0.30;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double CentsToRatio(double cents) {
  return std::exp2(cents / 1200.0);
}

// Raised cosine from 0 to 1 over x in [0, 1].
double Ease(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Odd harmonics give the hollow, flute-in-a-pipe colour; a little of the
// second keeps it from sounding like a square wave.
double Timbre(double phase) {
  return std::sin(phase) + 0.14 * std::sin(2.0 * phase) + 0.24 * std::sin(3.0 * phase) +
         0.06 * std::sin(5.0 * phase);
}

std::vector<double> Synthesise() {
  const auto frames = static_cast<std::size_t>(std::lround(kSeconds * kSampleRate));
  const double dt = 1.0 / kSampleRate;
  std::vector<double> dry(frames, 0.0);

  for (const Note& note : kNotes) {
    double phaseLow = 0.0;
    double phaseHigh = 0.0;
    const double life = kSeconds - note.start;
    for (std::size_t n = 0; n < frames; ++n) {
      const double t = static_cast<double>(n) * dt - note.start;
      if (t < 0.0) continue;
      const double vibrato =
          kVibratoCents * std::min(t / kVibratoRise, 1.0) * std::sin(kTwoPi * kVibratoHertz * t);
      const double sag = note.sagCents * Ease(t / life);
      const double hertz = note.hertz * CentsToRatio(vibrato + sag);
      const double level = note.gain * Ease(t / kAttack) * std::exp(-t / note.decay);
      dry[n] += level * 0.5 * (Timbre(phaseLow) + Timbre(phaseHigh));
      // Integrating the frequency keeps the phase continuous while it bends.
      phaseLow = std::fmod(phaseLow + kTwoPi * hertz * CentsToRatio(-kDetuneCents) * dt, kTwoPi);
      phaseHigh = std::fmod(phaseHigh + kTwoPi * hertz * CentsToRatio(kDetuneCents) * dt, kTwoPi);
    }
  }

  const auto delay = static_cast<std::size_t>(std::lround(kEchoDelay * kSampleRate));
  std::vector<double> wet(dry);
  for (std::size_t n = delay; n < frames; ++n) wet[n] += kEchoFeedback * wet[n - delay];

  // Fade to exact silence so that the sound never ends on a click.
  const auto fadeFrames = static_cast<std::size_t>(std::lround(kFadeOut * kSampleRate));
  for (std::size_t i = 0; i < fadeFrames; ++i) {
    const std::size_t n = frames - 1 - i;
    wet[n] *= Ease(static_cast<double>(i) / static_cast<double>(fadeFrames));
  }
  return wet;
}

std::vector<std::int16_t> Quantise(const std::vector<double>& signal) {
  double peak = 0.0;
  for (double v : signal) peak = std::max(peak, std::abs(v));
  const double scale = peak > 0.0 ? kPeak * 32767.0 / peak : 0.0;
  std::vector<std::int16_t> samples;
  samples.reserve(signal.size());
  for (double v : signal) {
    const long q = std::clamp(std::lround(v * scale), -32767L, 32767L);
    samples.push_back(static_cast<std::int16_t>(q));
  }
  return samples;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A canonical 44-byte RIFF header followed by the samples.
std::string EncodeWav(const std::vector<std::int16_t>& samples) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBitsPerSample = 16;
  constexpr std::uint32_t kBlockAlign = kChannels * kBitsPerSample / 8;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVE";
  out += "fmt ";
  PutLittleEndian(out, 16, 4);  // size of the format chunk
  PutLittleEndian(out, 1, 2);   // integer PCM
  PutLittleEndian(out, kChannels, 2);
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * kBlockAlign, 4);
  PutLittleEndian(out, kBlockAlign, 2);
  PutLittleEndian(out, kBitsPerSample, 2);
  out += "data";
  PutLittleEndian(out, dataBytes, 4);
  for (std::int16_t s : samples) PutLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

// Writes beside the target and renames, so that a failed run never leaves
// a truncated sound that the build would take as up to date.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::path partial = path;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (!error) return true;
  std::error_code ignored;
  std::filesystem::remove(partial, ignored);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
    return 2;
  }
  if (!WriteFile(argv[1], EncodeWav(Quantise(Synthesise())))) {
    std::fprintf(stderr, "make_noroi: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
