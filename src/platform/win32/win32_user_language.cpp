// SPDX-License-Identifier: MIT
#include "platform/translation.h"
#include "platform/win32/win32_api.h"

namespace platform {

Language UserLanguage() {
  // The interface language the user chose in the settings, asked once.
  static const Language language = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH
                                       ? Language::English
                                       : Language::Japanese;
  return language;
}

}  // namespace platform
