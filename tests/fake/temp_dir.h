// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fake {

// std::filesystem paths from the launcher's UTF-8 text and back: a plain
// std::string would be read in the ANSI code page on Windows.
std::filesystem::path FsPath(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path& path);
// A path written with '/' between folders, spelt with the platform's
// separator (the same text on Linux).
std::string NativePath(std::string path);

// A fresh folder for one test (private, under the system's temporary
// folder: $TMPDIR or /tmp, %TEMP% on Windows), removed
// with everything in it when the object goes. Names passed to the helpers
// are relative to it and may contain subfolders ("skins/a.skin"), which
// Write creates.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The full path of a name inside the folder, with the platform's
  // separator between its folders.
  std::string file(const std::string& name) const;

  // False when the file could not be written.
  bool Write(const std::string& name, std::string_view bytes) const;
  std::optional<std::string> Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  bool MakeFolder(const std::string& name) const;
  bool Remove(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace fake
