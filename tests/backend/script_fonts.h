// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "fake/temp_dir.h"

namespace backend_test {

// A fontconfig configuration of the tests' own: only the faces that the
// setup script installs for every script (Noto, its colour emoji and CJK
// faces, the IPA gothic), with Noto Sans as the sans face, whatever else
// the machine has. Fontconfig and the printer read it while this lives.
class ScriptFonts {
 public:
  ScriptFonts();
  ~ScriptFonts();
  ScriptFonts(const ScriptFonts&) = delete;
  ScriptFonts& operator=(const ScriptFonts&) = delete;

  // A configuration of just these face files.
  explicit ScriptFonts(const std::vector<std::string>& faceFiles);

 private:
  fake::TempDir folder_;
  std::string before_;
  bool hadBefore_ = false;
};

}  // namespace backend_test
