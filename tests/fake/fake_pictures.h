// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/pictures.h"

namespace fake {

// Loads pictures as the real backends do for .bmp files: the file's bytes
// through platform::DecodeBmp when they begin with "BM". Other formats
// decode to nothing here; a test registers a surface for such a path
// instead. A registered path gives its surface whether a file exists there
// or not.
class FakePictures : public platform::Pictures {
 public:
  struct LoadCall {
    std::string path;
    bool loaded = false;
  };

  void Register(const std::string& path, const platform::Surface& picture);
  void Unregister(const std::string& path);

  std::optional<platform::Surface> LoadPicture(const std::string& path) override;
  const std::vector<LoadCall>& loads() const { return loads_; }

 private:
  std::map<std::string, platform::Surface> registered_;
  std::vector<LoadCall> loads_;
};

}  // namespace fake
