#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fake {

// A fresh folder for one test (mkdtemp under $TMPDIR, or /tmp), removed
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
  // The full path of a name inside the folder.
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
