// SPDX-License-Identifier: MIT
#include "fake/fake_windows.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace fake {

namespace {

using platform::kTwipsPerPixel;

// The division is done in double, so a place half a pixel off the grid stays at .5 instead of
// being cut to a whole pixel.
double TwipsToPixels(int twips) {
  return static_cast<double>(twips) / kTwipsPerPixel;
}

// Right and bottom are excluded so that two areas sharing an edge never both claim a pixel: left 5
// and right 15 cover 5 to 14. An area of no width or height contains nothing.
bool Inside(double left, double top, double right, double bottom, int x, int y) {
  return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

FakeSurfaceView::FakeSurfaceView(WindowHandle window, platform::Surface& surface)
    : window_(std::move(window)), surface_(surface) {}

// A view may outlive its window; the handle then gives null and there is no list left to leave.
// Otherwise the window's raw pointer to this view must go, or ViewAt would follow it after the
// view is freed.
FakeSurfaceView::~FakeSurfaceView() {
  if (FakeWindow* w = window()) {
    auto& views = w->views_;
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    w->system_.Forget(*this);
  }
}

void FakeSurfaceView::SetBounds(int left, int top, int width, int height) {
  bounds_ = {left, top, width, height};
}

void FakeSurfaceView::Refresh() {
  ++refreshCount_;
  shown_ = surface_;
}

bool FakeSurfaceView::Showing() const {
  FakeWindow* w = window();
  return w != nullptr && w->Visible() && visible_;
}

// Tests for the window first, so callers that pass this check may use window() without testing it
// again.
bool FakeSurfaceView::Live() const {
  FakeWindow* w = window();
  return w != nullptr && !w->system_.clock().halted();
}

// Window place and view place are added as twips and converted once, so the fractions of both
// count. Gives 0 when the window is gone.
double FakeSurfaceView::screenX() const {
  FakeWindow* w = window();
  return w == nullptr ? 0.0 : TwipsToPixels(w->Left() + bounds_.left);
}

double FakeSurfaceView::screenY() const {
  FakeWindow* w = window();
  return w == nullptr ? 0.0 : TwipsToPixels(w->Top() + bounds_.top);
}

// The point must lie in the window as well, so a part of the view that sticks out past the
// window's edge is never hit.
bool FakeSurfaceView::ContainsScreenPoint(int x, int y) const {
  FakeWindow* w = window();
  if (!Showing() || !w->ContainsScreenPoint(x, y)) return false;
  const double left = screenX();
  const double top = screenY();
  return Inside(left, top, left + TwipsToPixels(bounds_.width), top + TwipsToPixels(bounds_.height),
                x, y);
}

// Uses floor because a plain cast cuts towards zero: for a window partly off the left of the
// screen, -0.5 must give pixel -1, not 0. The window must still exist.
void FakeSurfaceView::MovePointerTo(double x, double y) const {
  window()->system_.input().MovePointer(static_cast<int>(std::floor(screenX() + x)),
                                        static_cast<int>(std::floor(screenY() + y)));
}

// Handlers run from copies: a handler may destroy the view or the window
// that holds it.
void FakeSurfaceView::DeliverDown(int button, double x, double y) {
  // The clock is fetched before the handler runs; nothing after the handler may touch the view,
  // which may be gone by then.
  FakeClock::HandlerScope scope(window()->system_.clock());
  if (auto handler = onPointerDown) handler(button, x, y);
}

void FakeSurfaceView::DeliverMove(int buttons, double x, double y) {
  FakeClock::HandlerScope scope(window()->system_.clock());
  if (auto handler = onPointerMove) handler(buttons, x, y);
}

void FakeSurfaceView::DeliverUp(int button, double x, double y) {
  FakeClock::HandlerScope scope(window()->system_.clock());
  if (auto handler = onPointerUp) handler(button, x, y);
}

bool FakeSurfaceView::FirePointerDown(int button, double x, double y) {
  if (!Live() || !Showing()) return false;
  MovePointerTo(x, y);
  // Set before delivery, as the handler may hide the view and the moves and the release that
  // follow must still pass the held_ test. It may also destroy the view, so held_ cannot be
  // written afterwards.
  held_ |= button;
  DeliverDown(button, x, y);
  return true;
}

bool FakeSurfaceView::FirePointerMove(int buttons, double x, double y) {
  if (!Live() || (!Showing() && held_ == 0)) return false;
  MovePointerTo(x, y);
  DeliverMove(buttons, x, y);
  return true;
}

bool FakeSurfaceView::FirePointerUp(int button, double x, double y) {
  if (!Live() || (!Showing() && held_ == 0)) return false;
  MovePointerTo(x, y);
  // Buttons are bits: with 1 and 2 held, held_ is 3, and releasing 1 leaves 2, so a hidden view
  // goes on receiving moves. The test above comes before this clearing, so the last release still
  // arrives.
  held_ &= ~button;
  DeliverUp(button, x, y);
  return true;
}

bool FakeSurfaceView::FireDropFiles(const std::vector<std::string>& files, double x, double y) {
  platform::DropData data;
  // Set even for an empty list, which then arrives as a file drop without files.
  data.hasFileList = true;
  data.files = files;
  return FireDrop(data, x, y);
}

bool FakeSurfaceView::FireDrop(const platform::DropData& data, double x, double y) {
  // Unlike moves and releases, a drop gets no exception for a held button: the view must be
  // showing. The result is true even when onDrop is not set.
  if (!Live() || !Showing() || !acceptsDrops_) return false;
  MovePointerTo(x, y);
  FakeClock::HandlerScope scope(window()->system_.clock());
  if (auto handler = onDrop) handler(data, x, y);
  return true;
}

// The handle is a shared cell holding this window's address; views and controls get the cell, not
// the bare address, so they can notice the window's end.
FakeWindow::FakeWindow(FakeWindowSystem& system, int id, const platform::WindowOptions& options)
    : system_(system),
      id_(id),
      options_(options),
      handle_(std::make_shared<FakeWindow*>(this)),
      rect_{options.left, options.top, options.width, options.height} {}

// The handle is nulled first, so views and controls that outlive the window read null instead of a
// dead address.
FakeWindow::~FakeWindow() {
  *handle_ = nullptr;
  system_.Forget(*this);
}

// Logs each call, even one that changes nothing; the starting place from the options is not
// logged.
void FakeWindow::SetGeometry(const Rect& rect) {
  rect_ = rect;
  geometryLog_.push_back(rect);
}

void FakeWindow::Move(int left, int top) {
  SetGeometry({left, top, rect_.width, rect_.height});
}

void FakeWindow::Resize(int width, int height) {
  SetGeometry({rect_.left, rect_.top, width, height});
}

void FakeWindow::Show() {
  // A window already visible keeps its place in the stack; only a hidden one is raised.
  if (visible_) return;
  visible_ = true;
  system_.Raise(*this);
}

// The focus goes to no window, not to the next one in the stack. The topmost state stays, so a
// later Show brings the window back in the same band.
void FakeWindow::Hide() {
  visible_ = false;
  if (system_.focused_ == this) system_.focused_ = nullptr;
}

void FakeWindow::SetTopmost(int flag) {
  system_.LogTopmost(*this, flag);
  if (flag == 1) steppedBelow_ = false;
  if (flag == 1) {
    topmost_ = true;
    visible_ = true;
    system_.Raise(*this);
  } else if (flag == 0) {
    topmost_ = false;
    system_.Raise(*this);
  }
}

void FakeWindow::StepBelow(bool below) {
  steppedBelow_ = below;
  topmost_ = !below;
  if (below) {
    system_.Lower(*this);
  } else {
    system_.Raise(*this);
  }
}

void FakeWindow::BeginDrag() {
  ++dragsBegun_;
  dragging_ = true;
}

void FakeWindow::EndDrag() {
  dragging_ = false;
  if (system_.dragWindow_ == this) system_.dragWindow_ = nullptr;
}

bool FakeWindow::DragBy(int dx, int dy) {
  if (!dragging_ || system_.clock().halted()) return false;
  // Pixels become twips here: dx of 2 adds 2 * kTwipsPerPixel. The window moves before the
  // pointer, so WindowAt already uses its new place when the pointer follows.
  Move(rect_.left + dx * kTwipsPerPixel, rect_.top + dy * kTwipsPerPixel);
  platform::Point p = system_.input().pointer();
  system_.input().MovePointer(p.x + dx, p.y + dy);
  return true;
}

void FakeWindow::TakeFocus() {
  ++focusRequests_;
  system_.focused_ = this;
  system_.Raise(*this);
}

bool FakeWindow::focused() const {
  return system_.focused_ == this;
}

std::unique_ptr<platform::SurfaceView> FakeWindow::CreateSurfaceView(platform::Surface& surface) {
  auto view = std::make_unique<FakeSurfaceView>(handle_, surface);
  // The list only observes: the caller owns the view, and the view's destructor takes it off this
  // list.
  views_.push_back(view.get());
  return view;
}

std::unique_ptr<platform::Controls> FakeWindow::CreateControls() {
  return std::make_unique<FakeControls>(handle_);
}

bool FakeWindow::FireCloseRequest() {
  if (system_.clock().halted() || !onCloseRequest) return false;
  // Closing usually destroys the window, and with it this handler.
  std::function<void()> handler = onCloseRequest;
  FakeClock::HandlerScope scope(system_.clock());
  // After this call no member may be read, as the window may be gone.
  handler();
  return true;
}

std::string FakeWindowSystem::GrabShortcut(const platform::KeyChord& chord) {
  if (shortcutRefusal.empty()) grabbed_ = chord;
  return shortcutRefusal;
}

bool FakeWindowSystem::PressShortcut() {
  if (!grabbed_ || clock_.halted() || !onShortcut) return false;
  std::function<void()> handler = onShortcut;
  FakeClock::HandlerScope scope(clock_);
  handler();
  return true;
}

void FakeWindowSystem::NoteFocusOwner() {
  focusNoted_ = focused_;
}

void FakeWindowSystem::GiveFocusBack() {
  if (!focusNoted_) return;
  focused_ = *focusNoted_;
  focusNoted_.reset();
  ++focusReturns_;
}

bool FakeWindowSystem::FocusOtherProgram() {
  FakeWindow* had = focused_;
  if (had == nullptr || clock_.halted()) return false;
  focused_ = nullptr;
  if (std::function<void()> handler = had->onFocusLost) {
    FakeClock::HandlerScope scope(clock_);
    handler();
  }
  return true;
}

bool FakeSurfaceView::FireAccessibleAction(int item) {
  if (!Live() || !onAccessibleAction) return false;
  if (item < 0 || item >= static_cast<int>(accessible_.items.size())) return false;
  std::function<void(int)> handler = onAccessibleAction;
  FakeClock::HandlerScope scope(window()->system_.clock());
  handler(item);
  return true;
}

bool FakeWindow::FireKeyDown(int virtualKey) {
  if (system_.clock().halted() || !onKeyDown) return false;
  // Copied for the same reason as the close handler: a key may close the window too.
  std::function<void(int)> handler = onKeyDown;
  FakeClock::HandlerScope scope(system_.clock());
  handler(virtualKey);
  return true;
}

// Looks at the place only; hidden windows are left out by StackingOrder, and by Showing for views.
bool FakeWindow::ContainsScreenPoint(int x, int y) const {
  const double left = TwipsToPixels(rect_.left);
  const double top = TwipsToPixels(rect_.top);
  return Inside(left, top, left + TwipsToPixels(rect_.width), top + TwipsToPixels(rect_.height), x,
                y);
}

FakeButton* FakeWindow::FindButton(const std::string& text) const {
  for (FakeButton* button : ControlsOf<FakeButton>())
    if (button->text() == text) return button;
  return nullptr;
}

FakeCheckBox* FakeWindow::FindCheckBox(const std::string& text) const {
  for (FakeCheckBox* box : ControlsOf<FakeCheckBox>())
    if (box->text() == text) return box;
  return nullptr;
}

FakeLabel* FakeWindow::FindLabel(const std::string& text) const {
  for (FakeLabel* label : ControlsOf<FakeLabel>())
    if (label->Text() == text) return label;
  return nullptr;
}

FakeWindowSystem::FakeWindowSystem(FakeClock& clock, FakeInput& input)
    : clock_(clock), input_(input) {
  using platform::SystemColor;
  colors_[SystemColor::Menu] = kMenuColor;
  colors_[SystemColor::ButtonFace] = kButtonFaceColor;
  colors_[SystemColor::ActiveCaption] = kActiveCaptionColor;
  colors_[SystemColor::Window] = kWindowColor;
  colors_[SystemColor::WindowText] = kWindowTextColor;
  // The hook is looked up at each call, so a test may set it at any time after construction. It
  // runs from a copy, so it may replace itself.
  clock_.SetAfterHandlers([this] {
    if (onHandlerDone) {
      std::function<void()> hook = onHandlerDone;
      hook();
    }
  });
  clock_.SetBeforeHandlers([this] {
    if (onHandlerStart) {
      std::function<void()> hook = onHandlerStart;
      hook();
    }
  });
  // The window system tells our windows of a pointer crossing them.
  input_.SetOverWindow([this](int x, int y) { return WindowAt(x, y) != nullptr; });
}

// The three callbacks capture this object, so they are removed before it goes; otherwise the clock
// or the input could call into freed memory.
FakeWindowSystem::~FakeWindowSystem() {
  clock_.SetAfterHandlers(nullptr);
  clock_.SetBeforeHandlers(nullptr);
  input_.SetOverWindow(nullptr);
}

std::unique_ptr<platform::Window> FakeWindowSystem::CreateWindow(
    const platform::WindowOptions& options) {
  // Ids start at 1 and records are never removed, so an id stays unique and its record sits at
  // index id - 1.
  const int id = static_cast<int>(records_.size()) + 1;
  auto window = std::make_unique<FakeWindow>(*this, id, options);
  records_.push_back({id, options, window.get(), false});
  return window;
}

std::unique_ptr<platform::Timer> FakeWindowSystem::CreateTimer(int milliseconds, bool enabled,
                                                               std::function<void()> onTick) {
  return std::make_unique<FakeTimer>(clock_, milliseconds, enabled, std::move(onTick));
}

platform::Color FakeWindowSystem::SystemColorOf(platform::SystemColor which) {
  auto found = colors_.find(which);
  // A colour that was never set comes out as black.
  return found == colors_.end() ? platform::kBlack : found->second;
}

void FakeWindowSystem::SetSystemColor(platform::SystemColor which, platform::Color color) {
  colors_[which] = color;
}

std::vector<FakeWindow*> FakeWindowSystem::liveWindows() const {
  std::vector<FakeWindow*> live;
  for (const WindowRecord& record : records_)
    if (record.window != nullptr) live.push_back(record.window);
  return live;
}

FakeWindow* FakeWindowSystem::FindWindow(const std::string& caption) const {
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->window != nullptr && it->options.caption == caption) return it->window;
  return nullptr;
}

std::vector<FakeWindow*> FakeWindowSystem::FindWindows(const std::string& caption) const {
  std::vector<FakeWindow*> found;
  for (const WindowRecord& record : records_)
    if (record.window != nullptr && record.options.caption == caption)
      found.push_back(record.window);
  return found;
}

// With three records, ids 1 to 3 are looked up, while 0 and 4 give null. So does the id of a
// destroyed window, whose record holds a null pointer.
FakeWindow* FakeWindowSystem::WindowById(int id) const {
  if (id < 1 || id > static_cast<int>(records_.size())) return nullptr;
  return records_[static_cast<std::size_t>(id - 1)].window;
}

std::vector<FakeWindow*> FakeWindowSystem::StackingOrder() const {
  std::vector<FakeWindow*> order;
  for (const WindowRecord& record : records_)
    if (record.window != nullptr && record.window->Visible()) order.push_back(record.window);
  // If A was raised first, topmost B second and C third, the order is B, C, A. Each raise takes a
  // new counter value and becoming visible always raises, so no two visible windows tie.
  std::stable_sort(order.begin(), order.end(), [](const FakeWindow* a, const FakeWindow* b) {
    if (a->topmost_ != b->topmost_) return a->topmost_;
    return a->raisedAt_ > b->raisedAt_;
  });
  return order;
}

FakeWindow* FakeWindowSystem::WindowAt(int x, int y) const {
  for (FakeWindow* window : StackingOrder())
    if (window->ContainsScreenPoint(x, y)) return window;
  return nullptr;
}

// Only the window on top is searched: over a bare part of it the result is null, even if a lower
// window has a view there. The reverse walk lets later views cover earlier ones.
FakeSurfaceView* FakeWindowSystem::ViewAt(int x, int y) const {
  FakeWindow* window = WindowAt(x, y);
  if (window == nullptr) return nullptr;
  for (auto it = window->views_.rbegin(); it != window->views_.rend(); ++it)
    if ((*it)->ContainsScreenPoint(x, y)) return *it;
  return nullptr;
}

// Copies the id and caption, so an entry stays readable after its window is destroyed.
void FakeWindowSystem::LogTopmost(const FakeWindow& window, int flag) {
  topmostLog_.push_back({window.id(), window.caption(), flag, clock_.now()});
}

void FakeWindowSystem::Forget(FakeWindow& window) {
  for (WindowRecord& record : records_) {
    if (record.window == &window) {
      record.window = nullptr;
      record.destroyed = true;
    }
  }
  if (focused_ == &window) focused_ = nullptr;
  if (focusNoted_ && *focusNoted_ == &window) *focusNoted_ = nullptr;
  if (dragWindow_ == &window) dragWindow_ = nullptr;
}

void FakeWindowSystem::Forget(FakeSurfaceView& view) {
  if (capture_ == &view) capture_ = nullptr;
}

FakeWindow& AsFake(platform::Window& window) {
  return dynamic_cast<FakeWindow&>(window);
}
FakeSurfaceView& AsFake(platform::SurfaceView& view) {
  return dynamic_cast<FakeSurfaceView&>(view);
}
FakeWindow& AsFake(const platform::Window& window) {
  const auto& fake = dynamic_cast<const FakeWindow&>(window);
  return *fake.system().WindowById(fake.id());
}
FakeSurfaceView& AsFake(const platform::SurfaceView& view) {
  const auto& fake = dynamic_cast<const FakeSurfaceView&>(view);
  for (FakeSurfaceView* live : fake.window()->views())
    if (live == &fake) return *live;
  throw std::logic_error("a view of no live window");
}
FakeTimer& AsFake(platform::Timer& timer) {
  return dynamic_cast<FakeTimer&>(timer);
}
const FakeTimer& AsFake(const platform::Timer& timer) {
  return dynamic_cast<const FakeTimer&>(timer);
}
FakeLabel& AsFake(platform::Label& control) {
  return dynamic_cast<FakeLabel&>(control);
}
FakeButton& AsFake(platform::Button& control) {
  return dynamic_cast<FakeButton&>(control);
}
FakeCheckBox& AsFake(platform::CheckBox& control) {
  return dynamic_cast<FakeCheckBox&>(control);
}
FakeComboBox& AsFake(platform::ComboBox& control) {
  return dynamic_cast<FakeComboBox&>(control);
}
FakeTextBox& AsFake(platform::TextBox& control) {
  return dynamic_cast<FakeTextBox&>(control);
}
FakeFileList& AsFake(platform::FileList& control) {
  return dynamic_cast<FakeFileList&>(control);
}
FakeImageBox& AsFake(platform::ImageBox& control) {
  return dynamic_cast<FakeImageBox&>(control);
}

namespace {

template <class Fake, class Control>
Fake& LiveControl(const Control& control) {
  const auto& fake = dynamic_cast<const Fake&>(control);
  for (FakeControl* live : fake.window()->controls())
    if (live == &fake) return dynamic_cast<Fake&>(*live);
  throw std::logic_error("a control of no live window");
}

}  // namespace

FakeLabel& AsFake(const platform::Label& control) {
  return LiveControl<FakeLabel>(control);
}
FakeButton& AsFake(const platform::Button& control) {
  return LiveControl<FakeButton>(control);
}
FakeCheckBox& AsFake(const platform::CheckBox& control) {
  return LiveControl<FakeCheckBox>(control);
}
FakeComboBox& AsFake(const platform::ComboBox& control) {
  return LiveControl<FakeComboBox>(control);
}
FakeTextBox& AsFake(const platform::TextBox& control) {
  return LiveControl<FakeTextBox>(control);
}
FakeFileList& AsFake(const platform::FileList& control) {
  return LiveControl<FakeFileList>(control);
}
FakeImageBox& AsFake(const platform::ImageBox& control) {
  return LiveControl<FakeImageBox>(control);
}

}  // namespace fake
