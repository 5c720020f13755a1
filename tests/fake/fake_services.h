// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fake/fake_clock.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/sound.h"

namespace fake {

// Records what the program asks the shell to open; starts nothing.
class FakeShell : public platform::Shell {
 public:
  struct OpenCall {
    std::string file;
    std::vector<std::string> parameters;
  };

  // Open returns this (true until set otherwise).
  void SetOpenResult(bool succeeds) { openResult_ = succeeds; }
  // Runs inside each Open, after it is recorded.
  std::function<void(const OpenCall&)> onOpen;

  bool Open(const std::string& file, const std::vector<std::string>& parameters) override;
  // Linux has no short names: the path itself when it names something that
  // exists (platform::FileExists), else the empty string.
  std::string ShortPathName(const std::string& path) override;
  // The paths in missingTargets are missing, every other one is present,
  // so a test says which targets are gone (none unless it does).
  std::vector<bool> MissingTargets(const std::vector<std::string>& paths) override;
  std::set<std::string> missingTargets;
  // Each path MissingTargets looked at, in order.
  const std::vector<std::string>& targetQueries() const { return targetQueries_; }

  const std::vector<OpenCall>& opens() const { return opens_; }
  const std::vector<std::string>& shortPathQueries() const { return shortPathQueries_; }

 private:
  bool openResult_ = true;
  std::vector<OpenCall> opens_;
  std::vector<std::string> shortPathQueries_;
  std::vector<std::string> targetQueries_;
};

// Records what the program plays; plays nothing and returns at once in
// either mode.
class FakeSound : public platform::Sound {
 public:
  struct PlayCall {
    std::string path;
    platform::SoundMode mode = platform::SoundMode::Wait;
    std::int64_t atMs = 0;
  };

  // The clock stamps each call; it may be null.
  explicit FakeSound(const FakeClock* clock = nullptr) : clock_(clock) {}
  // Runs inside each Play, after it is recorded: for a test to look at the
  // world while a sound plays to its end.
  std::function<void(const PlayCall&)> onPlay;

  void Play(const std::string& path, platform::SoundMode mode) override;
  const std::vector<PlayCall>& plays() const { return plays_; }

 private:
  const FakeClock* clock_;
  std::vector<PlayCall> plays_;
};

// The process: its folder, its end and the session's request to end it.
class FakeProcess : public platform::Process {
 public:
  // The clock, when given, stops firing anything once the process ends.
  explicit FakeProcess(std::string appPath, FakeClock* clock = nullptr)
      : appPath_(std::move(appPath)), clock_(clock) {}

  std::string AppPath() override { return appPath_; }
  // None unless a test gives one: no test run touches the real home.
  std::string UserSettingsFolder() override { return userSettingsFolder; }
  std::string userSettingsFolder;
  // What the backend would report: 932 stands for a Japanese Windows.
  unsigned AnsiCodePage() const override { return ansiCodePage; }
  unsigned ansiCodePage = kCodePageUtf8;
  // Records the end and halts the clock. The calling code goes on running
  // in a test (a real process would be gone), so what it does after the
  // call is the program's fault to avoid.
  void ExitNow() override;

  // The session asks the program to end (as SIGTERM would): runs
  // onTerminate. False when nobody listens or the process has ended.
  bool Terminate();

  bool exited() const { return exitCount_ > 0; }
  int exitCount() const { return exitCount_; }

 private:
  std::string appPath_;
  FakeClock* clock_;
  int exitCount_ = 0;
};

}  // namespace fake
