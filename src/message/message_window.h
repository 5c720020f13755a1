// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace message {

class MessageHost;

// Window sizes in twips.
constexpr int kExpandedWidth = 3345;  // 223 px
constexpr int kMessageHeight = 675;   // 45 px

// What one tick of the collapse poll reads, window places in twips.
struct CollapseInputs {
  platform::Point pointer;
  int msgLeft = 0, msgTop = 0, msgWidth = 0, msgHeight = 0;
  int barTop = 0, barHeight = 0, barWidth = 0;
  bool menuVisible = false;
  int menuTop = 0, menuHeight = 0, menuWidth = 0;
  bool selectThreeMode = false;
  bool operator==(const CollapseInputs&) const = default;
};

// The regions that keep the window expanded, all bounds inclusive: W on
// the window (its column just right and its row just below included), R
// over the bar's columns, N over the visible menu's columns.
bool OnMessageWindow(const CollapseInputs& in);
bool OverBarColumns(const CollapseInputs& in);
bool OverMenuColumns(const CollapseInputs& in);
// Whether the poll leaves the window as it is: W, R or N in normal mode;
// R or N in select-three mode, where the window is hidden.
bool StaysExpanded(const CollapseInputs& in);

// The floating message window: the skin's banner with the title, the hint
// for the slot under the pointer, or the mascot when collapsed.
class MessageWindow {
 public:
  MessageWindow(platform::Platform& os, MessageHost& host);
  // The load step: places the window at top (under the bar, which starts
  // down) at the screen's centre, draws the banner and title and makes the
  // window topmost. Runs once, right after the window is made (the
  // launcher's MessageWindow()).
  void Load(int top);

  // The pointer moved over Picture1: back to full width with the title.
  void PointerMove(int buttons, double x, double y);
  // A button went down on Picture1: the right one opens m_moji, the left
  // one drags the window.
  void ButtonDown(int button, double x, double y);
  // One tick of Timer1, the collapse poll.
  void CollapsePoll();
  // What the collapse poll would read now, with the pointer given.
  CollapseInputs ReadCollapseInputs(platform::Point pointer) const;
  // Whether a tick of the collapse poll with the pointer at p would leave
  // the window as it is.
  bool KeepsExpandedAt(platform::Point p) const { return StaysExpanded(ReadCollapseInputs(p)); }
  // The collapse poll, which sleeps with the auto-hide poll while nothing
  // changes.
  bool CollapsePollRunning() const { return Timer1_->Enabled(); }
  bool CollapsePollAsleep() const { return Timer1_->Asleep(); }
  void SleepCollapsePoll() { Timer1_->Sleep(); }
  void WakeCollapsePoll() { Timer1_->Wake(); }

  // Picture1 cleared to white with the banner AND-copied over it.
  void ShowBanner();
  // White text with a one-pixel black outline, printed at (25, 15).
  void PrintOutlined(const std::string& text);
  // The skin's title, or the product phrase, over what Picture1 shows.
  void ShowTitle();
  // The title of the skin in use, or the product phrase.
  std::string TitleText() const;
  // Back to full width with the banner and title; starts the collapse poll.
  void ExpandMessage();
  // Names the file a slot holding path would open.
  void ShowOpenHint(const std::string& path);
  // Out of a full-screen window's way, or back on top.
  void StepBelow(bool below) { window_->StepBelow(below); }
  // Says that the file a slot holds is not there: 「name」が見つかりません.
  void ShowMissingHint(const std::string& path);
  // Opens m_moji, the context menu, and runs the chosen command once the
  // menu has closed.
  void OpenMessageMenu();

  // A skin's mascot and banner; nothing gives the built-in picture.
  void SetMascot(const std::optional<platform::Surface>& picture);
  void SetBanner(const std::optional<platform::Surface>& picture);
  // Cleared, with the mascot alone at the left and nothing printed,
  // whatever width the window has now; not brought to the screen.
  void ShowMascotAlone();

  // Where the window stands, and its moves by the hide and slide and by
  // select-three mode.
  const platform::Window& Window() const { return *window_; }
  void SetTop(int top);
  // The screens changed: the Left start-up gives on the primary screen as
  // it is now, at this Top.
  void FollowScreen(int top);
  void Show();
  void Hide();
  // Brings Picture1 as it is now to the screen.
  void RefreshPicture();

  // The pictures, the view and the collapse poll, for reading.
  const platform::Surface& Picture1() const { return Picture1_; }
  const platform::Surface& srcpic() const { return srcpic_; }
  const platform::Surface& moji() const { return moji_; }
  const platform::Surface& number() const { return number_; }
  const platform::SurfaceView& Picture1View() const { return *Picture1View_; }
  const platform::Timer& Timer1() const { return *Timer1_; }

 private:
  // The last hint drawn and what it was drawn over, so that the same hint
  // over the same picture (a pointer moving within a slot) is not drawn
  // again: it would give the same pixels.
  struct HintDrawn {
    std::string text;
    platform::Surface banner;  // srcpic as it was
    platform::Surface result;  // Picture1 right after
    platform::Font font;
    platform::Color backColor = platform::kWhite;
    double currentX = 0, currentY = 0;
    platform::Color foreColor = platform::kBlack;
  };

  void Collapse(bool selectThreeMode);
  // Whether drawing this hint now would give what Picture1 shows already.
  bool HintShownAlready(const std::string& text) const;
  // Tells Picture1's view what a screen reader reads: a label with the
  // text shown, its changes announced when asked.
  void SayToScreenReaders(const std::string& text, bool announce);
  // The banner with text printed over it, unless it shows that already.
  void ShowHint(const std::string& text);

  std::unique_ptr<platform::Window> window_;
  platform::Surface Picture1_;  // the visible surface
  platform::Surface srcpic_;    // the banner
  platform::Surface moji_;      // the mascot
  platform::Surface number_;    // the select-three picture
  std::unique_ptr<platform::SurfaceView> Picture1View_;
  std::unique_ptr<platform::Timer> Timer1_;  // the collapse poll, 1 ms

  std::optional<HintDrawn> lastHint_;
  std::optional<std::string> said_;  // what the label reads now
  platform::Platform& os_;
  MessageHost& host_;
};

}  // namespace message
