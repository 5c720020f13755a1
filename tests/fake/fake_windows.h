// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake/fake_clock.h"
#include "fake/fake_controls.h"
#include "fake/fake_input.h"
#include "platform/window.h"

namespace fake {

class FakeWindow;
class FakeWindowSystem;

// A picture box on a fake window. The Fire helpers deliver an event as the
// toolkit would, with x, y in surface pixels, after putting the pointer at
// that place on the screen (the window's place plus the view's place plus
// x, y, rounded down). They return false and deliver nothing when the user
// could not have made the event: the process has ended; the window or the
// view is hidden (moves and releases still arrive while a button pressed on
// this view is held, as the pressed view keeps the pointer); a drop on a
// view that does not accept drops.
class FakeSurfaceView : public platform::SurfaceView {
 public:
  FakeSurfaceView(WindowHandle window, platform::Surface& surface);
  ~FakeSurfaceView() override;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override { visible_ = visible; }
  // Counts, and keeps a copy of the surface as the screen now shows it.
  void Refresh() override;
  void SetToolTip(const std::string& text) override { toolTip_ = text; }
  void SetAcceptsDrops(bool accepts) override { acceptsDrops_ = accepts; }
  void SetAccessible(const platform::AccessibleView& view) override { accessible_ = view; }
  void SetAccessibleFocus(int item) override { accessibleFocus_ = item; }
  void AnnounceAccessibleChange(int item) override { announced_.push_back(item); }

  platform::Surface& surface() const { return surface_; }
  // Null once the window is gone.
  FakeWindow* window() const { return *window_; }
  const Rect& bounds() const { return bounds_; }
  // Views start visible, as a picture box does.
  bool visible() const { return visible_; }
  int refreshCount() const { return refreshCount_; }
  // The image at the last Refresh: what the user sees. Empty before the
  // first one.
  const platform::Surface& shown() const { return shown_; }
  const std::string& toolTip() const { return toolTip_; }
  bool acceptsDrops() const { return acceptsDrops_; }
  const platform::AccessibleView& accessible() const { return accessible_; }
  int accessibleFocus() const { return accessibleFocus_; }
  // The parts whose change was announced, in order.
  const std::vector<int>& announced() const { return announced_; }

  // Whether the user can see it: the window and the view are visible.
  bool Showing() const;
  // The screen position, in pixels, of the surface's (0, 0).
  double screenX() const;
  double screenY() const;
  // Whether the screen pixel lies on the shown part of the view.
  bool ContainsScreenPoint(int x, int y) const;

  bool FirePointerDown(int button, double x, double y);
  bool FirePointerMove(int buttons, double x, double y);
  bool FirePointerUp(int button, double x, double y);
  bool FireDropFiles(const std::vector<std::string>& files, double x, double y);
  bool FireDrop(const platform::DropData& data, double x, double y);
  // A screen reader presses part item: works on a hidden view too, as a
  // screen reader reads the tree, not the screen. False when the item is
  // not one the view told of, or nobody listens.
  bool FireAccessibleAction(int item);

 private:
  friend class FakeMouse;
  bool Live() const;
  void MovePointerTo(double x, double y) const;
  // Deliver without moving the pointer or checking visibility.
  void DeliverDown(int button, double x, double y);
  void DeliverMove(int buttons, double x, double y);
  void DeliverUp(int button, double x, double y);

  WindowHandle window_;
  platform::Surface& surface_;
  Rect bounds_;
  bool visible_ = true;
  platform::AccessibleView accessible_;
  int accessibleFocus_ = -1;
  std::vector<int> announced_;
  int refreshCount_ = 0;
  platform::Surface shown_;
  std::string toolTip_;
  bool acceptsDrops_ = false;
  int held_ = 0;  // buttons pressed through the Fire helpers
};

// A top-level window. It has no frame decorations: its client area is its
// whole place. Windows start hidden at the place their options give.
class FakeWindow : public platform::Window {
 public:
  FakeWindow(FakeWindowSystem& system, int id, const platform::WindowOptions& options);
  ~FakeWindow() override;

  int Left() const override { return rect_.left; }
  int Top() const override { return rect_.top; }
  int Width() const override { return rect_.width; }
  int Height() const override { return rect_.height; }
  void Move(int left, int top) override;
  void Resize(int width, int height) override;

  // Showing a hidden window puts it above the others of its band (topmost
  // or not).
  void Show() override;
  void Hide() override;
  bool Visible() const override { return visible_; }

  // Every call is logged in FakeWindowSystem::topmostLog(). 1: topmost,
  // shown and raised above every other topmost window; 0: no longer
  // topmost, raised above the other normal windows; else nothing.
  void SetTopmost(int flag) override;
  // true: topmost no more, and below every other window; false: topmost
  // and raised again, its visibility as it was.
  void StepBelow(bool below) override;
  bool steppedBelow() const { return steppedBelow_; }
  // Recorded; the window then follows DragBy (or the FakeMouse) until the
  // drag ends.
  void BeginDrag() override;
  // Recorded; the window gets the focus and is raised.
  void TakeFocus() override;

  std::unique_ptr<platform::SurfaceView> CreateSurfaceView(platform::Surface& surface) override;
  std::unique_ptr<platform::Controls> CreateControls() override;

  int id() const { return id_; }
  const platform::WindowOptions& options() const { return options_; }
  const std::string& caption() const { return options_.caption; }
  Rect rect() const { return rect_; }
  // Every place and size the window took through Move and Resize.
  const std::vector<Rect>& geometryLog() const { return geometryLog_; }
  bool topmost() const { return topmost_; }
  bool focused() const;
  int focusRequests() const { return focusRequests_; }
  int dragsBegun() const { return dragsBegun_; }
  bool dragging() const { return dragging_; }
  // During a drag, moves the window and the pointer by (dx, dy) pixels, as
  // the user's hand would. False, with nothing moved, when no drag runs.
  bool DragBy(int dx, int dy);
  // The button is released: the drag ends.
  void EndDrag();

  // The window manager asks to close the window; false when nobody
  // listens or the process has ended.
  bool FireCloseRequest();
  // A key goes down while the window has the focus.
  bool FireKeyDown(int virtualKey);

  // Whether the screen pixel lies inside the window (left and top edges
  // included, right and bottom excluded).
  bool ContainsScreenPoint(int x, int y) const;

  // Live views and controls made on this window, in creation order.
  const std::vector<FakeSurfaceView*>& views() const { return views_; }
  const std::vector<FakeControl*>& controls() const { return controls_; }
  template <class T>
  std::vector<T*> ControlsOf() const {
    std::vector<T*> found;
    for (FakeControl* control : controls_)
      if (auto* typed = dynamic_cast<T*>(control)) found.push_back(typed);
    return found;
  }
  // The first live control of that kind with exactly this text; null when
  // there is none.
  FakeButton* FindButton(const std::string& text) const;
  FakeCheckBox* FindCheckBox(const std::string& text) const;
  FakeLabel* FindLabel(const std::string& text) const;

  FakeWindowSystem& system() const { return system_; }
  const WindowHandle& handle() const { return handle_; }

 private:
  friend class FakeWindowSystem;
  friend class FakeSurfaceView;
  friend class FakeControl;
  void SetGeometry(const Rect& rect);

  FakeWindowSystem& system_;
  int id_;
  platform::WindowOptions options_;
  WindowHandle handle_;
  Rect rect_;
  std::vector<Rect> geometryLog_;
  bool visible_ = false;
  bool topmost_ = false;
  bool steppedBelow_ = false;
  std::uint64_t raisedAt_ = 0;
  int focusRequests_ = 0;
  int dragsBegun_ = 0;
  bool dragging_ = false;
  std::vector<FakeSurfaceView*> views_;
  std::vector<FakeControl*> controls_;
};

// The window system: creates windows and timers, answers the system
// colours, keeps the stacking order and the focus, and logs every
// SetTopmost call in order.
class FakeWindowSystem : public platform::WindowSystem {
 public:
  struct WindowRecord {
    int id = 0;
    platform::WindowOptions options;
    FakeWindow* window = nullptr;  // null once destroyed
    bool destroyed = false;
  };
  struct TopmostCall {
    int windowId = 0;
    std::string caption;
    int flag = 0;
    std::int64_t atMs = 0;
  };

  // The colours SystemColorOf gives until a test sets others: a classic
  // desktop scheme, with Menu and ButtonFace distinct so a test can tell
  // which one a surface took.
  static constexpr platform::Color kMenuColor = platform::Rgb(240, 240, 240);
  static constexpr platform::Color kButtonFaceColor = platform::Rgb(236, 233, 216);
  static constexpr platform::Color kActiveCaptionColor = platform::Rgb(153, 180, 209);
  static constexpr platform::Color kWindowColor = platform::kWhite;
  static constexpr platform::Color kWindowTextColor = platform::kBlack;

  // Hooks onHandlerDone to the clock's after-handlers hook.
  FakeWindowSystem(FakeClock& clock, FakeInput& input);
  ~FakeWindowSystem() override;
  FakeWindowSystem(const FakeWindowSystem&) = delete;
  FakeWindowSystem& operator=(const FakeWindowSystem&) = delete;

  std::unique_ptr<platform::Window> CreateWindow(const platform::WindowOptions& options) override;
  std::unique_ptr<platform::Timer> CreateTimer(int milliseconds, bool enabled,
                                               std::function<void()> onTick) override;
  platform::Color SystemColorOf(platform::SystemColor which) override;
  void SetSystemColor(platform::SystemColor which, platform::Color color);

  // Every window ever created, in creation order, destroyed ones included.
  const std::vector<WindowRecord>& createdWindows() const { return records_; }
  std::vector<FakeWindow*> liveWindows() const;
  // The most recently created live window with this caption, or null.
  FakeWindow* FindWindow(const std::string& caption) const;
  std::vector<FakeWindow*> FindWindows(const std::string& caption) const;
  FakeWindow* WindowById(int id) const;

  const std::vector<TopmostCall>& topmostLog() const { return topmostLog_; }
  // The visible windows, the one on top first: topmost ones above the
  // others, each band ordered by the last raise.
  std::vector<FakeWindow*> StackingOrder() const;
  // The visible window on top at that screen pixel, or null (the desktop).
  FakeWindow* WindowAt(int x, int y) const;
  // The visible view on top at that screen pixel (the last created of the
  // window on top), or null.
  FakeSurfaceView* ViewAt(int x, int y) const;
  FakeWindow* focusedWindow() const { return focused_; }

  // The shortcut on the whole desktop: GrabShortcut records the chord and
  // answers shortcutRefusal (empty: the shortcut is had). PressShortcut is
  // the user pressing it, in whatever program; false when nobody listens.
  std::string GrabShortcut(const platform::KeyChord& chord) override;
  std::string shortcutRefusal;
  const std::optional<platform::KeyChord>& grabbedShortcut() const { return grabbed_; }
  bool PressShortcut();
  // The focus owner noted is a window of ours or, null, another program's;
  // giving it back puts the focus there.
  void NoteFocusOwner() override;
  void GiveFocusBack() override;
  int focusReturns() const { return focusReturns_; }
  // The user clicks a window of another program: the window of ours that
  // had the focus loses it and hears so. False when none had it.
  bool FocusOtherProgram();

  FakeClock& clock() const { return clock_; }
  FakeInput& input() const { return input_; }

 private:
  friend class FakeWindow;
  friend class FakeSurfaceView;
  friend class FakeMouse;
  void Raise(FakeWindow& window) { window.raisedAt_ = ++raiseCounter_; }
  void Lower(FakeWindow& window) { window.raisedAt_ = 0; }
  void LogTopmost(const FakeWindow& window, int flag);
  void Forget(FakeWindow& window);
  void Forget(FakeSurfaceView& view);

  FakeClock& clock_;
  FakeInput& input_;
  std::map<platform::SystemColor, platform::Color> colors_;
  std::vector<WindowRecord> records_;
  std::vector<TopmostCall> topmostLog_;
  std::uint64_t raiseCounter_ = 0;
  FakeWindow* focused_ = nullptr;
  std::optional<platform::KeyChord> grabbed_;
  std::optional<FakeWindow*> focusNoted_;
  int focusReturns_ = 0;
  // The view that holds the pointer while a button pressed on it is held
  // (FakeMouse), and the window a drag moves.
  FakeSurfaceView* capture_ = nullptr;
  FakeWindow* dragWindow_ = nullptr;
};

// The fakes behind the logic's interface pointers, for the test to drive.
// Each throws std::bad_cast when the object is not a fake.
FakeWindow& AsFake(platform::Window& window);
FakeSurfaceView& AsFake(platform::SurfaceView& view);
// The windows and views the launcher lets others only read: the test acts
// on them as the window system and the user would, through the fake window
// system that keeps them.
FakeWindow& AsFake(const platform::Window& window);
FakeSurfaceView& AsFake(const platform::SurfaceView& view);
FakeTimer& AsFake(platform::Timer& timer);
const FakeTimer& AsFake(const platform::Timer& timer);
FakeLabel& AsFake(platform::Label& control);
FakeButton& AsFake(platform::Button& control);
FakeCheckBox& AsFake(platform::CheckBox& control);
FakeComboBox& AsFake(platform::ComboBox& control);
FakeTextBox& AsFake(platform::TextBox& control);
FakeFileList& AsFake(platform::FileList& control);
FakeImageBox& AsFake(platform::ImageBox& control);
// The controls of windows that let others only read them: the test clicks
// and types as the user would, through the window that keeps them.
FakeLabel& AsFake(const platform::Label& control);
FakeButton& AsFake(const platform::Button& control);
FakeCheckBox& AsFake(const platform::CheckBox& control);
FakeComboBox& AsFake(const platform::ComboBox& control);
FakeTextBox& AsFake(const platform::TextBox& control);
FakeFileList& AsFake(const platform::FileList& control);
FakeImageBox& AsFake(const platform::ImageBox& control);
template <class T>
auto& AsFake(const std::unique_ptr<T>& object) {
  return AsFake(*object);
}

}  // namespace fake
