// SPDX-License-Identifier: MIT
// What a screen reader reads of a surface view through MSAA: in this
// process through AccessibleObjectFromWindow, and from another process,
// as a real reader does.
#include <gtest/gtest.h>

#include "platform/win32/win32_api.h"

#include <oleacc.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/surface.h"
#include "platform/translation.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_surface_view.h"
#include "win32_fixture.h"

namespace {

using platform::AccessibleItem;
using platform::AccessibleRole;
using platform::AccessibleView;
using platform::PixelArea;
using platform::win32::Narrow;
using platform::win32::NavigateParts;
using platform::win32::Win32SurfaceView;

constexpr int kPx = platform::kTwipsPerPixel;

VARIANT Child(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// A small bar: three buttons in a row and a label under them.
AccessibleView Bar() {
  AccessibleView view;
  view.role = AccessibleRole::ToolBar;
  view.name = "Mendle Launch";
  view.description = "グループ1";
  view.items = {
      {AccessibleRole::Button, "ロゴ", "メニューを開く", PixelArea{0, 0, 32, 32}},
      {AccessibleRole::Button, "editor.exe", "グループ1", PixelArea{32, 0, 32, 32}},
      {AccessibleRole::Button, "空き", "グループ1", PixelArea{64, 0, 32, 32}},
      {AccessibleRole::Label, "メモ帳を開きます", "", PixelArea{0, 32, 96, 16}},
  };
  return view;
}

class Win32AccessibleTest : public ::testing::Test, public win32test::BackendTest {
 protected:
  void SetUp() override {
    platform::WindowOptions options;
    options.left = 1500;
    options.top = 1500;
    options.width = 128 * kPx;
    options.height = 64 * kPx;
    window_ = os().windows.CreateWindow(options);
    window_->SetTopmost(1);
    window_->Show();
    // The view lies 10 pixels into its window: places are its own.
    view_ = window_->CreateSurfaceView(picture_);
    view_->SetBounds(10 * kPx, 8 * kPx, 100 * kPx, 48 * kPx);
    view_->SetAccessible(Bar());
    view_->onAccessibleAction = [this](int item) { pressed_.push_back(item); };
  }

  HWND ViewHandle() const { return static_cast<Win32SurfaceView&>(*view_).Handle(); }
  HWND WindowHandle() const { return GetAncestor(ViewHandle(), GA_ROOT); }

  IAccessible* Object() {
    IAccessible* object = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(ViewHandle(), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
              S_OK);
    return object;
  }

  // A text property, or "(none)" where the object has none.
  template <typename Get>
  static std::string Text(Get get) {
    BSTR text = nullptr;
    if (get(&text) != S_OK) return "(none)";
    std::string out = Narrow(std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
    return out;
  }
  static std::string Name(IAccessible* object, long id) {
    return Text([&](BSTR* t) { return object->get_accName(Child(id), t); });
  }
  static std::string Description(IAccessible* object, long id) {
    return Text([&](BSTR* t) { return object->get_accDescription(Child(id), t); });
  }

  static long Long(HRESULT result, const VARIANT& value) {
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    return value.vt == VT_I4 ? value.lVal : -999;
  }

  static long Role(IAccessible* object, long id) {
    VARIANT role;
    VariantInit(&role);
    return Long(object->get_accRole(Child(id), &role), role);
  }

  static long State(IAccessible* object, long id) {
    VARIANT state;
    VariantInit(&state);
    return Long(object->get_accState(Child(id), &state), state);
  }

  // The screen rectangle of a rectangle of the view's client area in the
  // logic's pixels.
  RECT OnScreen(int x, int y, int w, int h) {
    const auto& scale = dpi();
    RECT rect{scale.LogicalToDevice(x), scale.LogicalToDevice(y), scale.LogicalToDevice(x + w),
              scale.LogicalToDevice(y + h)};
    MapWindowPoints(ViewHandle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  static RECT Location(IAccessible* object, long id) {
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Child(id)), S_OK);
    return RECT{left, top, left + width, top + height};
  }

  bool Focused() {
    window_->TakeFocus();
    return PumpUntil(
        [&] { return GetFocus() == WindowHandle() && GetForegroundWindow() == WindowHandle(); });
  }

  platform::Surface picture_{100, 48, platform::kWhite};
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::SurfaceView> view_;
  std::vector<int> pressed_;
};

TEST_F(Win32AccessibleTest, TheViewAndItsPartsReadBackWithTheirNamesAndRoles) {
  IAccessible* object = Object();
  ASSERT_NE(object, nullptr);
  long count = 0;
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 4);
  struct Case {
    long id;
    long role;
    const char* name;
    const char* description;
  };
  const Case cases[] = {
      {CHILDID_SELF, ROLE_SYSTEM_TOOLBAR, "Mendle Launch", "グループ1"},
      {1, ROLE_SYSTEM_PUSHBUTTON, "ロゴ", "メニューを開く"},
      {2, ROLE_SYSTEM_PUSHBUTTON, "editor.exe", "グループ1"},
      {3, ROLE_SYSTEM_PUSHBUTTON, "空き", "グループ1"},
      {4, ROLE_SYSTEM_STATICTEXT, "メモ帳を開きます", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Role(object, c.id), c.role);
    EXPECT_EQ(Name(object, c.id), c.name);
    EXPECT_EQ(Description(object, c.id), c.description);
    // The parts are simple elements: their parent answers for them.
    IDispatch* part = nullptr;
    if (c.id != CHILDID_SELF) {
      EXPECT_EQ(object->get_accChild(Child(c.id), &part), S_FALSE);
    }
    EXPECT_EQ(part, nullptr);
  }
  // An id that names nothing is refused, not read out of range.
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(Child(5), &name), E_INVALIDARG);
  EXPECT_EQ(object->get_accName(Child(-3), &name), E_INVALIDARG);
  EXPECT_EQ(name, nullptr);
  // A view told something new says the new.
  AccessibleView menu;
  menu.role = AccessibleRole::Menu;
  menu.items = {{AccessibleRole::MenuItem, "終了", "", PixelArea{0, 0, 50, 20}}};
  view_->SetAccessible(menu);
  EXPECT_EQ(Role(object, CHILDID_SELF), ROLE_SYSTEM_MENUPOPUP);
  EXPECT_EQ(Role(object, 1), ROLE_SYSTEM_MENUITEM);
  EXPECT_EQ(Name(object, CHILDID_SELF), "(none)");
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  // The parent is the window the system describes.
  IDispatch* parent = nullptr;
  ASSERT_EQ(object->get_accParent(&parent), S_OK);
  ASSERT_NE(parent, nullptr);
  parent->Release();
  // The window is known from the object.
  HWND from = nullptr;
  EXPECT_EQ(WindowFromAccessibleObject(object, &from), S_OK);
  EXPECT_EQ(from, ViewHandle());
  object->Release();
}

TEST_F(Win32AccessibleTest, PartsAreWhereTheyAreDrawnOnTheScreenAndFoundThere) {
  IAccessible* object = Object();
  ASSERT_NE(object, nullptr);
  RECT client;
  GetClientRect(ViewHandle(), &client);
  MapWindowPoints(ViewHandle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  const RECT self = Location(object, CHILDID_SELF);
  EXPECT_TRUE(EqualRect(&self, &client));
  const RECT slot = Location(object, 2);
  const RECT expected = OnScreen(32, 0, 32, 32);
  EXPECT_TRUE(EqualRect(&slot, &expected))
      << slot.left << "," << slot.top << " " << slot.right << "," << slot.bottom;
  const RECT label = Location(object, 4);
  const RECT labelExpected = OnScreen(0, 32, 96, 16);
  EXPECT_TRUE(EqualRect(&label, &labelExpected));

  struct Case {
    long x, y;  // the logic's pixels in the view
    VARTYPE type;
    long id;
  };
  const Case cases[] = {
      {40, 10, VT_I4, 2},             // on the second button
      {95, 40, VT_I4, 4},             // on the label
      {98, 20, VT_I4, CHILDID_SELF},  // in the view, on no part
      {-20, 10, VT_EMPTY, 0},         // outside the view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const RECT at = OnScreen(c.x, c.y, 1, 1);
    VARIANT hit;
    VariantInit(&hit);
    const HRESULT result = object->accHitTest(at.left, at.top, &hit);
    EXPECT_EQ(result, c.type == VT_EMPTY ? S_FALSE : S_OK);
    EXPECT_EQ(hit.vt, c.type);
    if (c.type == VT_I4) {
      EXPECT_EQ(hit.lVal, c.id);
    }
  }
  object->Release();
}

TEST_F(Win32AccessibleTest, AtAFinerScaleThePartsAreWhereTheDeviceShowsThem) {
  // A screen of 144 dots per inch: each of the logic's pixels is 1.5 of
  // the device's, and the reader counts the device's.
  context().dpi = platform::win32::Dpi(144);
  view_.reset();
  window_.reset();
  SetUp();
  IAccessible* object = Object();
  ASSERT_NE(object, nullptr);
  RECT origin{0, 0, 0, 0};
  MapWindowPoints(ViewHandle(), nullptr, reinterpret_cast<POINT*>(&origin), 2);
  const RECT slot = Location(object, 2);
  EXPECT_EQ(slot.left - origin.left, 48);
  EXPECT_EQ(slot.top - origin.top, 0);
  EXPECT_EQ(slot.right - slot.left, 48);
  EXPECT_EQ(slot.bottom - slot.top, 48);
  const RECT label = Location(object, 4);
  EXPECT_EQ(label.top - origin.top, 48);
  EXPECT_EQ(label.right - label.left, 144);
  // Device pixel 95 lies in the logic's 63: the second button.
  VARIANT hit;
  VariantInit(&hit);
  EXPECT_EQ(Long(object->accHitTest(origin.left + 95, origin.top + 10, &hit), hit), 2);
  VariantInit(&hit);
  EXPECT_EQ(Long(object->accHitTest(origin.left + 96, origin.top + 10, &hit), hit), 3);
  object->Release();
}

TEST_F(Win32AccessibleTest, NavigationGoesThroughThePartsInOrderAndOnTheScreen) {
  IAccessible* object = Object();
  ASSERT_NE(object, nullptr);
  struct Case {
    long direction;
    long from;
    long to;  // 0: nowhere
  };
  const Case cases[] = {
      {NAVDIR_FIRSTCHILD, CHILDID_SELF, 1},
      {NAVDIR_LASTCHILD, CHILDID_SELF, 4},
      {NAVDIR_NEXT, 1, 2},
      {NAVDIR_NEXT, 4, 0},
      {NAVDIR_PREVIOUS, 2, 1},
      {NAVDIR_PREVIOUS, 1, 0},
      {NAVDIR_RIGHT, 1, 2},
      {NAVDIR_RIGHT, 3, 0},
      {NAVDIR_LEFT, 3, 2},
      {NAVDIR_DOWN, 2, 4},
      {NAVDIR_UP, 4, 1},
      {NAVDIR_UP, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction << " from " << c.from);
    VARIANT end;
    VariantInit(&end);
    const HRESULT result = object->accNavigate(c.direction, Child(c.from), &end);
    if (c.to == 0) {
      EXPECT_EQ(result, S_FALSE);
      EXPECT_EQ(end.vt, VT_EMPTY);
    } else {
      EXPECT_EQ(Long(result, end), c.to);
    }
  }
  // A simple element has no children of its own.
  VARIANT end;
  VariantInit(&end);
  EXPECT_EQ(object->accNavigate(NAVDIR_FIRSTCHILD, Child(2), &end), E_INVALIDARG);
  object->Release();
}

TEST(Win32AccessibleNavigation, TheNearestPartInTheDirectionSharingItsRowOrColumn) {
  // A menu: rows one under another, a strip beside them at the left.
  const std::vector<AccessibleItem> menu = {
      {AccessibleRole::MenuItem, "a", "", PixelArea{20, 0, 180, 20}},
      {AccessibleRole::MenuItem, "b", "", PixelArea{20, 20, 180, 20}},
      {AccessibleRole::MenuItem, "c", "", PixelArea{20, 40, 180, 20}},
      {AccessibleRole::Label, "strip", "", PixelArea{0, 0, 20, 60}},
  };
  EXPECT_EQ(NavigateParts(menu, 0, NAVDIR_DOWN), 1);
  EXPECT_EQ(NavigateParts(menu, 1, NAVDIR_DOWN), 2);
  EXPECT_EQ(NavigateParts(menu, 2, NAVDIR_DOWN), -1);
  EXPECT_EQ(NavigateParts(menu, 2, NAVDIR_UP), 1);
  EXPECT_EQ(NavigateParts(menu, 1, NAVDIR_LEFT), 3);
  EXPECT_EQ(NavigateParts(menu, 3, NAVDIR_RIGHT), 0);  // the nearest centre of those beside it
  EXPECT_EQ(NavigateParts(menu, 3, NAVDIR_UP), -1);
  EXPECT_EQ(NavigateParts(menu, 0, NAVDIR_RIGHT), -1);
  EXPECT_EQ(NavigateParts(menu, 5, NAVDIR_NEXT), -1);
  EXPECT_EQ(NavigateParts({}, 0, NAVDIR_NEXT), -1);
  EXPECT_EQ(NavigateParts(menu, 0, NAVDIR_FIRSTCHILD), -1);
}

TEST_F(Win32AccessibleTest, TheDefaultActionPressesThePartOnceTheReaderHasItsAnswer) {
  IAccessible* object = Object();
  ASSERT_NE(object, nullptr);
  BSTR action = nullptr;
  ASSERT_EQ(object->get_accDefaultAction(Child(2), &action), S_OK);
  EXPECT_EQ(Narrow(std::wstring(action, SysStringLen(action))), platform::Tr("押す"));
  SysFreeString(action);
  action = nullptr;
  EXPECT_EQ(object->get_accDefaultAction(Child(4), &action), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object->get_accDefaultAction(Child(CHILDID_SELF), &action), DISP_E_MEMBERNOTFOUND);

  ASSERT_EQ(object->accDoDefaultAction(Child(2)), S_OK);
  // Not inside the reader's call: a press may open a modal dialog.
  EXPECT_TRUE(pressed_.empty());
  ASSERT_TRUE(PumpUntil([&] { return !pressed_.empty(); }));
  EXPECT_EQ(pressed_, std::vector<int>{1});
  EXPECT_EQ(object->accDoDefaultAction(Child(4)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object->accDoDefaultAction(Child(9)), E_INVALIDARG);

  // Hidden, nothing is pressed, and the parts say so.
  view_->SetVisible(false);
  EXPECT_NE(State(object, 1) & STATE_SYSTEM_INVISIBLE, 0);
  EXPECT_EQ(object->accDoDefaultAction(Child(1)), E_FAIL);
  PumpFor(100);
  EXPECT_EQ(pressed_, std::vector<int>{1});
  object->Release();
}

TEST_F(Win32AccessibleTest, MenuRowsAreExecuted) {
  AccessibleView menu;
  menu.role = AccessibleRole::Menu;
  menu.items = {{AccessibleRole::MenuItem, "終了", "", PixelArea{0, 0, 50, 20}}};
  view_->SetAccessible(menu);
  IAccessible* object = Object();
  ASSERT_NE(object, nullptr);
  BSTR action = nullptr;
  ASSERT_EQ(object->get_accDefaultAction(Child(1), &action), S_OK);
  EXPECT_EQ(Narrow(std::wstring(action, SysStringLen(action))), platform::Tr("実行"));
  SysFreeString(action);
  ASSERT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return !pressed_.empty(); }));
  EXPECT_EQ(pressed_, std::vector<int>{0});
  object->Release();
}

// What the focus and name events a reader hooks for say.
struct Event {
  DWORD event;
  HWND hwnd;
  LONG object;
  LONG child;
  bool operator==(const Event&) const = default;
};

std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  Events().push_back({event, hwnd, object, child});
}

class Hook {
 public:
  Hook()
      : hook_(SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Record, GetCurrentProcessId(), 0,
                              WINEVENT_OUTOFCONTEXT)) {
    Events().clear();
  }
  ~Hook() {
    if (hook_) UnhookWinEvent(hook_);
  }
  bool Hooked() const { return hook_ != nullptr; }
  static bool Heard(const Event& wanted) {
    for (const Event& e : Events()) {
      if (e == wanted) return true;
    }
    return false;
  }

 private:
  HWINEVENTHOOK hook_;
};

TEST_F(Win32AccessibleTest, TheSelectedPartIsAnnouncedAsFocusedWhileTheWindowHasTheKeys) {
  Hook hook;
  ASSERT_TRUE(hook.Hooked());
  // Selected before the window has the keys: nothing said until it takes
  // them, then the selected part.
  view_->SetAccessibleFocus(1);
  PumpFor(100);
  const Event second{EVENT_OBJECT_FOCUS, ViewHandle(), OBJID_CLIENT, 2};
  EXPECT_FALSE(Hook::Heard(second));
  ASSERT_TRUE(Focused());
  ASSERT_TRUE(PumpUntil([&] { return Hook::Heard(second); }));

  Events().clear();
  view_->SetAccessibleFocus(2);
  const Event third{EVENT_OBJECT_FOCUS, ViewHandle(), OBJID_CLIENT, 3};
  ASSERT_TRUE(PumpUntil([&] { return Hook::Heard(third); }));
  IAccessible* object = Object();
  ASSERT_NE(object, nullptr);
  EXPECT_NE(State(object, 3) & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_EQ(State(object, 2) & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_NE(State(object, 2) & STATE_SYSTEM_FOCUSABLE, 0);
  VARIANT focus;
  VariantInit(&focus);
  EXPECT_EQ(Long(object->get_accFocus(&focus), focus), 3);
  // The reader finds what the event names.
  IAccessible* from = nullptr;
  VARIANT child;
  VariantInit(&child);
  ASSERT_EQ(
      AccessibleObjectFromEvent(ViewHandle(), static_cast<DWORD>(OBJID_CLIENT), 3, &from, &child),
      S_OK);
  ASSERT_NE(from, nullptr);
  EXPECT_EQ(Name(from, child.lVal), "空き");
  from->Release();

  // A new text of the label is announced.
  Events().clear();
  view_->AnnounceAccessibleChange(3);
  ASSERT_TRUE(PumpUntil([&] {
    return Hook::Heard({EVENT_OBJECT_NAMECHANGE, ViewHandle(), OBJID_CLIENT, 4});
  }));
  // The selection leaves the parts: the window itself has the focus again.
  Events().clear();
  view_->SetAccessibleFocus(-1);
  ASSERT_TRUE(PumpUntil([&] {
    return Hook::Heard({EVENT_OBJECT_FOCUS, WindowHandle(), OBJID_CLIENT, CHILDID_SELF});
  }));
  EXPECT_EQ(State(object, 3) & STATE_SYSTEM_FOCUSED, 0);
  object->Release();
}

TEST_F(Win32AccessibleTest, ADrawnMenuOpensAndClosesAsAPopupMenuDoes) {
  AccessibleView menu;
  menu.role = AccessibleRole::Menu;
  menu.items = {{AccessibleRole::MenuItem, "終了", "", PixelArea{0, 0, 50, 20}}};
  view_->SetAccessible(menu);
  Hook hook;
  ASSERT_TRUE(hook.Hooked());
  const Event opened{EVENT_SYSTEM_MENUPOPUPSTART, ViewHandle(), OBJID_CLIENT, CHILDID_SELF};
  const Event closed{EVENT_SYSTEM_MENUPOPUPEND, ViewHandle(), OBJID_CLIENT, CHILDID_SELF};
  window_->Hide();
  ASSERT_TRUE(PumpUntil([&] { return Hook::Heard(closed); }));
  window_->Show();
  ASSERT_TRUE(PumpUntil([&] { return Hook::Heard(opened); }));
  // Shown again while shown, it does not open again.
  Events().clear();
  window_->SetTopmost(1);
  window_->Show();
  PumpFor(100);
  EXPECT_FALSE(Hook::Heard(opened));
  // The view alone, too.
  view_->SetVisible(false);
  ASSERT_TRUE(PumpUntil([&] { return Hook::Heard(closed); }));
  // Not a menu: nothing of the kind.
  view_->SetAccessible(Bar());
  Events().clear();
  view_->SetVisible(true);
  window_->Hide();
  PumpFor(100);
  EXPECT_FALSE(Hook::Heard(closed));
  EXPECT_FALSE(Hook::Heard(opened));
}

TEST_F(Win32AccessibleTest, AReferenceKeptPastTheViewFailsCleanly) {
  IAccessible* object = Object();
  ASSERT_NE(object, nullptr);
  view_.reset();
  long count = 7;
  EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(Child(1), &name), RPC_E_DISCONNECTED);
  EXPECT_EQ(name, nullptr);
  VARIANT hit;
  VariantInit(&hit);
  EXPECT_EQ(object->accHitTest(0, 0, &hit), RPC_E_DISCONNECTED);
  EXPECT_EQ(object->accDoDefaultAction(Child(1)), RPC_E_DISCONNECTED);
  PumpFor(50);
  EXPECT_TRUE(pressed_.empty());
  object->Release();
}

TEST_F(Win32AccessibleTest, AReferenceKeptPastTheWindowFailsCleanly) {
  IAccessible* object = Object();
  ASSERT_NE(object, nullptr);
  // The window goes first, taking the view's native window with it.
  window_.reset();
  long left = 0, top = 0, width = 0, height = 0;
  EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Child(1)), RPC_E_DISCONNECTED);
  view_.reset();
  VARIANT role;
  VariantInit(&role);
  EXPECT_EQ(object->get_accRole(Child(CHILDID_SELF), &role), RPC_E_DISCONNECTED);
  object->Release();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What another process reads of the view, as JSON, with these arguments
// to the reader.
std::string ReadFromAnotherProcess(win32test::BackendTest& test, HWND view,
                                   std::vector<std::string> arguments) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string output =
      std::string(folder) + "mendle-accessible-" + std::to_string(GetCurrentProcessId()) + ".json";
  DeleteFileA(output.c_str());
  arguments.insert(arguments.begin(),
                   {output, "--window", std::to_string(reinterpret_cast<INT_PTR>(view))});
  platform::win32::testing::ChildProcess reader(MENDLE_ACCESSIBLE_TREE, arguments);
  EXPECT_TRUE(reader.Started());
  // The reader's calls come in as messages: they are handled meanwhile.
  EXPECT_TRUE(test.PumpUntil(
      [&] { return GetFileAttributesA(output.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000));
  EXPECT_EQ(reader.Wait(), 0);
  const std::string tree = ReadFile(output);
  DeleteFileA(output.c_str());
  return tree;
}

TEST_F(Win32AccessibleTest, AnotherProcessReadsTheViewAndPressesAPart) {
  const std::string tree = ReadFromAnotherProcess(*this, ViewHandle(), {"--press", "editor.exe"});
  EXPECT_NE(tree.find("\"name\": \"Mendle Launch\""), std::string::npos) << tree;
  EXPECT_NE(tree.find("\"role\": 22"), std::string::npos) << tree;  // ROLE_SYSTEM_TOOLBAR
  const RECT place = OnScreen(32, 0, 32, 32);
  const std::string second = "\"id\": 2, \"role\": 43";
  EXPECT_NE(tree.find(second), std::string::npos) << tree;
  const std::string location = "\"location\": [" + std::to_string(place.left) + ", " +
                               std::to_string(place.top) + ", " +
                               std::to_string(place.right - place.left) + ", " +
                               std::to_string(place.bottom - place.top) + "], \"hit\": 2";
  EXPECT_NE(tree.find(location), std::string::npos) << tree;
  EXPECT_NE(tree.find("\"name\": \"メモ帳を開きます\""), std::string::npos) << tree;
  EXPECT_NE(tree.find("\"pressed\": \"0x00000000\""), std::string::npos) << tree;
  ASSERT_TRUE(PumpUntil([&] { return !pressed_.empty(); }));
  EXPECT_EQ(pressed_, std::vector<int>{1});
  // Nothing of it for UI Automation but what the system bridges from MSAA.
  EXPECT_EQ(tree.find("\"uiaLive\": 1"), std::string::npos) << tree;
}

TEST_F(Win32AccessibleTest, AUiAutomationClientReadsALabelAsALiveRegionsText) {
  AccessibleView label;
  label.role = AccessibleRole::Label;
  label.name = "グループ2表示中";
  view_->SetAccessible(label);
  const std::string tree = ReadFromAnotherProcess(*this, ViewHandle(), {});
  EXPECT_NE(tree.find("\"role\": 41"), std::string::npos) << tree;  // ROLE_SYSTEM_STATICTEXT
  // UIA_TextControlTypeId, a polite live region.
  EXPECT_NE(
      tree.find("\"uiaName\": \"グループ2表示中\", \"uiaControlType\": 50020, \"uiaLive\": 1"),
      std::string::npos)
      << tree;
  // Announcing its change with nobody listening costs nothing and breaks
  // nothing; the view goes with the provider given out.
  view_->AnnounceAccessibleChange(-1);
  view_.reset();
  PumpFor(50);
}

}  // namespace
