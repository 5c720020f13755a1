#pragma once

#include <memory>

#include "platform/window.h"

namespace app {
class Launcher;
}

namespace storage {

// The settings and about window "設定＆ラローについて".
class about {
 public:
  explicit about(app::Launcher& app);  // the load step; starts hidden

  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Controls> controls;
  platform::Surface Image1Picture;
  std::unique_ptr<platform::ImageBox> Image1;
  std::unique_ptr<platform::TextBox> Text1;
  std::unique_ptr<platform::CheckBox> chkcache;
  std::unique_ptr<platform::Label> Label1;
  std::unique_ptr<platform::ComboBox> Combo1;
  std::unique_ptr<platform::Button> Command1;

 private:
  app::Launcher& app_;
};

}  // namespace storage
