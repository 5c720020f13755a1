#pragma once

#include <memory>

#include "platform/window.h"

namespace app {
class Launcher;
}

namespace storage {

// The skin chooser "スキン選択フォーム".
class frmoption {
 public:
  explicit frmoption(app::Launcher& app);  // the load step

  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Controls> controls;
  std::unique_ptr<platform::FileList> File1;
  std::unique_ptr<platform::ImageBox> imgmoji;
  std::unique_ptr<platform::Label> lbltitle;
  std::unique_ptr<platform::TextBox> Text1;
  std::unique_ptr<platform::Button> cmdexit;
  std::unique_ptr<platform::Button> cmds;
  std::unique_ptr<platform::Button> cmdok;

 private:
  app::Launcher& app_;
};

}  // namespace storage
