// SPDX-License-Identifier: MIT
#include "fake/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/files.h"

namespace fake {

std::filesystem::path FsPath(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string NativePath(std::string path) {
  std::replace(path.begin(), path.end(), '/', platform::kPathSeparator);
  return path;
}

TempDir::TempDir() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) throw std::runtime_error("no temporary folder: " + error.message());
  std::random_device seed;
  // create_directory fails on a name that exists, so a clash only costs
  // another try.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("mendle-test-" + std::to_string(seed()));
    if (std::filesystem::create_directory(candidate, error)) {
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
      path_ = Utf8Of(candidate);
      return;
    }
  }
  // create_directory also returns false on a real error, such as a base folder that can't be
  // written, so that case ends here too after 100 tries.
  throw std::runtime_error("cannot make a test folder under " + Utf8Of(base));
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code form keeps remove_all from throwing, which in a destructor would end the
  // program.
  std::filesystem::remove_all(FsPath(path_), ignored);
}

std::string TempDir::file(const std::string& name) const {
  // Names use '/' between folders; the full path is spelt as the
  // platform's own paths are.
  return platform::JoinPath(path_, NativePath(name));
}

bool TempDir::Write(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path target = FsPath(file(name));
  std::error_code error;
  // This returns false for a folder that already exists, so only the error code tells of failure.
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) return false;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the stream state returned below.
  out.close();
  return static_cast<bool>(out);
}

std::optional<std::string> TempDir::Read(const std::string& name) const {
  return platform::ReadFileBytes(file(name));
}

bool TempDir::Exists(const std::string& name) const {
  return platform::FileExists(file(name));
}

bool TempDir::MakeFolder(const std::string& name) const {
  std::error_code error;
  std::filesystem::create_directories(FsPath(file(name)), error);
  return !error;
}

bool TempDir::Remove(const std::string& name) const {
  std::error_code error;
  // A missing name gives 0 and so false. On an error the count is the largest value, which is
  // above 0, hence the second check.
  return std::filesystem::remove_all(FsPath(file(name)), error) > 0 && !error;
}

}  // namespace fake
