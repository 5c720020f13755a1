#include "fake/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace fake {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      platform::JoinPath(base != nullptr && *base != '\0' ? base : "/tmp", "mendle-test-XXXXXX");
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr)
    throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
  path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& name) const {
  return platform::JoinPath(path_, name);
}

bool TempDir::Write(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path target = file(name);
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) return false;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
  std::filesystem::create_directories(file(name), error);
  return !error;
}

bool TempDir::Remove(const std::string& name) const {
  std::error_code error;
  return std::filesystem::remove_all(file(name), error) > 0 && !error;
}

}  // namespace fake
