// SPDX-License-Identifier: MIT
#include "fake/fake_services.h"

#include "platform/files.h"

namespace fake {

bool FakeShell::Open(const std::string& file, const std::vector<std::string>& parameters) {
  opens_.push_back({file, parameters});
  // The handler gets a copy: it may open more and so grow the record.
  if (auto handler = onOpen) handler(OpenCall(opens_.back()));
  return openResult_;
}

std::string FakeShell::ShortPathName(const std::string& path) {
  shortPathQueries_.push_back(path);
  return platform::FileExists(path) ? path : std::string();
}

std::vector<bool> FakeShell::MissingTargets(const std::vector<std::string>& paths) {
  std::vector<bool> missing;
  for (const std::string& path : paths) {
    targetQueries_.push_back(path);
    missing.push_back(missingTargets.count(path) != 0);
  }
  return missing;
}

void FakeSound::Play(const std::string& path, platform::SoundMode mode) {
  // Without a clock the stamp is 0, the same as for a call made at time 0.
  plays_.push_back({path, mode, clock_ ? clock_->now() : 0});
  if (auto handler = onPlay) handler(PlayCall(plays_.back()));
}

void FakeProcess::ExitNow() {
  ++exitCount_;
  if (clock_ != nullptr) clock_->Halt();
}

bool FakeProcess::Terminate() {
  if (exited() || !onTerminate) return false;
  // Runs from a copy, so the handler may replace or clear onTerminate while it runs.
  std::function<void()> handler = onTerminate;
  if (clock_ == nullptr) {
    handler();
    return true;
  }
  FakeClock::HandlerScope scope(*clock_);
  handler();
  return true;
}

}  // namespace fake
