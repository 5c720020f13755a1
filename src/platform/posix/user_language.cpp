// SPDX-License-Identifier: MIT
#include <cstdlib>

#include "platform/translation.h"

namespace platform {

Language UserLanguage() {
  // The environment of a run does not change under it: asked once.
  static const Language language =
      LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                              std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  return language;
}

}  // namespace platform
