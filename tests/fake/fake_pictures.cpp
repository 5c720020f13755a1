// SPDX-License-Identifier: MIT
#include "fake/fake_pictures.h"

#include "platform/files.h"

namespace fake {

void FakePictures::Register(const std::string& path, const platform::Surface& picture) {
  registered_[path] = picture;
}

void FakePictures::Unregister(const std::string& path) {
  registered_.erase(path);
}

std::optional<platform::Surface> FakePictures::LoadPicture(const std::string& path) {
  std::optional<platform::Surface> picture;
  if (auto found = registered_.find(path); found != registered_.end()) {
    picture = found->second;
  } else if (std::optional<std::string> bytes = platform::ReadFileBytes(path);
             bytes && bytes->size() >= 2 && bytes->compare(0, 2, "BM") == 0) {
    picture = platform::DecodeBmp(*bytes);
  }
  // Failures are logged as well, so a test can see which paths were asked for in vain.
  loads_.push_back({path, picture.has_value()});
  return picture;
}

}  // namespace fake
