// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fake/temp_dir.h"

namespace storage::testing {

// Whether taking the write right from a folder keeps this process from
// writing in it: not for root, and not on Windows, whose read-only
// attribute on a folder does not stop a file being made in it.
inline bool ReadOnlyFoldersStopWrites() {
#ifdef _WIN32
  return false;
#else
  return ::geteuid() != 0;
#endif
}

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() : path_(fake::FsPath(made_.path())) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path() const { return made_.path(); }
  std::string File(const std::string& name) const {
    return fake::Utf8Of(path_ / fake::FsPath(name));
  }

  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / fake::FsPath(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
  }

  std::optional<std::string> Get(const std::string& name) const {
    std::ifstream in(path_ / fake::FsPath(name), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Names in the folder: a write that failed must leave no temporary file.
  std::size_t EntryCount() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++n;
    return n;
  }

 private:
  fake::TempDir made_;
  std::filesystem::path path_;
};

}  // namespace storage::testing
