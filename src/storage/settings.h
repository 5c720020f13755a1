#pragma once

#include <cstdint>
#include <string>

namespace storage {

// What "ralo.ini" keeps, with the values it has before the file is read.
struct Settings {
  std::string skinFileName;
  std::int16_t appearSpeed = 0;
  bool imageCacheEnabled = false;
};

}  // namespace storage
