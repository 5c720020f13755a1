// SPDX-License-Identifier: MIT
#include "platform/win32/win32_accessible.h"

#include <limits>
#include <string>

#include "platform/translation.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_window.h"

namespace platform::win32 {

namespace {

// oleacc's and oleaut32's functions, looked up on the first WM_GETOBJECT:
// a program nobody reads does not load them.
struct Oleacc {
  LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, IUnknown*) = nullptr;
  HRESULT(WINAPI* createStandard)(HWND, LONG, REFIID, void**) = nullptr;
  BSTR(WINAPI* allocString)(const OLECHAR*, UINT) = nullptr;
};

const Oleacc& TheOleacc() {
  static const Oleacc oleacc = [] {
    Oleacc found;
    const HMODULE library = LoadLibraryW(L"oleacc.dll");
    FindFunction(library, "LresultFromObject", found.lresultFromObject);
    FindFunction(library, "CreateStdAccessibleObject", found.createStandard);
    FindFunction(LoadLibraryW(L"oleaut32.dll"), "SysAllocStringLen", found.allocString);
    return found;
  }();
  return oleacc;
}

HRESULT CreateStandard(HWND hwnd, LONG object, REFIID riid, void** out) {
  const Oleacc& oleacc = TheOleacc();
  return oleacc.createStandard ? oleacc.createStandard(hwnd, object, riid, out) : E_NOTIMPL;
}

HRESULT Text(const std::string& utf8, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (utf8.empty()) return S_FALSE;
  *out = NewString(utf8);
  return *out ? S_OK : E_OUTOFMEMORY;
}

void SetLong(VARIANT* out, long value) {
  out->vt = VT_I4;
  out->lVal = value;
}

bool Pressable(AccessibleRole role) {
  return role == AccessibleRole::Button || role == AccessibleRole::MenuItem;
}

// What the action is called, as the system's own buttons and menu rows
// call theirs.
std::string ActionName(AccessibleRole role) {
  if (role == AccessibleRole::Button) return Tr("押す");
  if (role == AccessibleRole::MenuItem) return Tr("実行");
  return {};
}

struct Centre {
  long x, y;
};

Centre CentreOf(const PixelArea& area) {
  return {2L * area.x + area.width, 2L * area.y + area.height};  // doubled, kept whole
}

bool Overlap(int start, int length, int otherStart, int otherLength) {
  return start < otherStart + otherLength && otherStart < start + length;
}

}  // namespace

BSTR NewString(const std::string& utf8) {
  const Oleacc& oleacc = TheOleacc();
  if (utf8.empty() || !oleacc.allocString) return nullptr;
  const std::wstring wide = Widen(utf8);
  return oleacc.allocString(wide.data(), static_cast<UINT>(wide.size()));
}

void ClearVariant(VARIANT* value) {
  value->vt = VT_EMPTY;
}

bool HasKeys(HWND view) {
  const HWND focus = GetFocus();
  return focus && (focus == view || IsChild(focus, view)) &&
         GetForegroundWindow() == GetAncestor(view, GA_ROOT);
}

long RoleOf(AccessibleRole role, bool isView) {
  switch (role) {
    case AccessibleRole::ToolBar:
      return ROLE_SYSTEM_TOOLBAR;
    case AccessibleRole::Button:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::Menu:
      return ROLE_SYSTEM_MENUPOPUP;
    case AccessibleRole::MenuItem:
      return ROLE_SYSTEM_MENUITEM;
    case AccessibleRole::Label:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Pane:
      break;
  }
  return isView ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PANE;
}

int NavigateParts(const std::vector<AccessibleItem>& items, int from, long direction) {
  const int count = static_cast<int>(items.size());
  if (from < 0 || from >= count) return -1;
  if (direction == NAVDIR_NEXT) return from + 1 < count ? from + 1 : -1;
  if (direction == NAVDIR_PREVIOUS) return from - 1;
  const bool across = direction == NAVDIR_LEFT || direction == NAVDIR_RIGHT;
  if (!across && direction != NAVDIR_UP && direction != NAVDIR_DOWN) return -1;
  const bool forward = direction == NAVDIR_RIGHT || direction == NAVDIR_DOWN;
  const PixelArea& start = items[from].area;
  const Centre at = CentreOf(start);
  // The nearest part ahead that shares a row (or a column) with this one.
  int best = -1;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 0; i < count; ++i) {
    if (i == from) continue;
    const PixelArea& area = items[i].area;
    const Centre c = CentreOf(area);
    const bool inLine = across ? Overlap(start.y, start.height, area.y, area.height)
                               : Overlap(start.x, start.width, area.x, area.width);
    const long ahead = across ? c.x - at.x : c.y - at.y;
    if (!inLine || (forward ? ahead <= 0 : ahead >= 0)) continue;
    const long distance = ahead < 0 ? -ahead : ahead;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

SurfaceAccessible::SurfaceAccessible(AccessibleSource& source) : source_(&source) {}

LRESULT SurfaceAccessible::Lresult(WPARAM wParam) {
  const Oleacc& oleacc = TheOleacc();
  if (!oleacc.lresultFromObject) return 0;
  return oleacc.lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(this));
}

void SurfaceAccessible::Disconnect() {
  if (!source_) return;
  source_ = nullptr;
  // The stubs that other processes call through let go of this object;
  // their proxies answer RPC_E_DISCONNECTED from now on.
  CoDisconnectObject(static_cast<IAccessible*>(this), 0);
}

HRESULT SurfaceAccessible::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
  } else if (riid == __uuidof(IOleWindow)) {
    *object = static_cast<IOleWindow*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG SurfaceAccessible::AddRef() {
  return ++references_;
}

ULONG SurfaceAccessible::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT SurfaceAccessible::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT SurfaceAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

HRESULT SurfaceAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT SurfaceAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                  UINT*) {
  return E_NOTIMPL;
}

bool SurfaceAccessible::Part(const VARIANT& child, int& item) const {
  long id = 0;
  if (child.vt == VT_I4) {
    id = child.lVal;
  } else if (child.vt == VT_I2) {
    id = child.iVal;
  } else if (child.vt == VT_INT) {
    id = child.intVal;
  } else {
    return false;
  }
  const auto count = static_cast<long>(source_->AccessibleContent().items.size());
  if (id < CHILDID_SELF || id > count) return false;
  item = static_cast<int>(id) - 1;
  return true;
}

const AccessibleItem* SurfaceAccessible::Item(int item) const {
  return item >= 0 ? &source_->AccessibleContent().items[static_cast<std::size_t>(item)] : nullptr;
}

// Places are the logic's pixels within the view, scaled to the device as
// the view paints them.
RECT SurfaceAccessible::ScreenRect(int item) const {
  const HWND hwnd = source_->AccessibleHandle();
  RECT rect{};
  if (const AccessibleItem* part = Item(item)) {
    const Dpi& dpi = source_->AccessibleScale();
    const PixelArea& area = part->area;
    rect = {dpi.LogicalToDevice(area.x), dpi.LogicalToDevice(area.y),
            dpi.LogicalToDevice(area.x + area.width), dpi.LogicalToDevice(area.y + area.height)};
  } else {
    GetClientRect(hwnd, &rect);
  }
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The keys are ours when the window the view lies in is the active one and
// it (or the view) has the focus.
bool SurfaceAccessible::KeysInWindow() const {
  return HasKeys(source_->AccessibleHandle());
}

long SurfaceAccessible::StateOf(int item) const {
  const HWND hwnd = source_->AccessibleHandle();
  long state = 0;
  if (!IsWindowVisible(hwnd)) {
    state |= STATE_SYSTEM_INVISIBLE;
  } else if (RECT window;
             GetWindowRect(GetAncestor(hwnd, GA_ROOT), &window) && OutsideScreen(window)) {
    state |= STATE_SYSTEM_OFFSCREEN;  // the bar while it is up
  }
  const AccessibleItem* part = Item(item);
  const AccessibleRole role = part ? part->role : source_->AccessibleContent().role;
  if (role == AccessibleRole::Label) state |= STATE_SYSTEM_READONLY;
  if (!part) {
    if (GetFocus() == hwnd) state |= STATE_SYSTEM_FOCUSED;
    return state;
  }
  if (Pressable(role)) state |= STATE_SYSTEM_FOCUSABLE;
  if (item == source_->AccessibleSelection() && KeysInWindow()) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

HRESULT SurfaceAccessible::get_accParent(IDispatch** parent) {
  if (!parent) return E_POINTER;
  *parent = nullptr;
  if (!source_) return RPC_E_DISCONNECTED;
  return CreateStandard(source_->AccessibleHandle(), OBJID_WINDOW, __uuidof(IDispatch),
                        reinterpret_cast<void**>(parent));
}

HRESULT SurfaceAccessible::get_accChildCount(long* count) {
  if (!count) return E_POINTER;
  *count = 0;
  if (!source_) return RPC_E_DISCONNECTED;
  *count = static_cast<long>(source_->AccessibleContent().items.size());
  return S_OK;
}

HRESULT SurfaceAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!source_) return RPC_E_DISCONNECTED;
  int item = -1;
  if (!Part(child, item) || item < 0) return E_INVALIDARG;
  return S_FALSE;  // a simple element: its parent answers for it
}

HRESULT SurfaceAccessible::get_accName(VARIANT child, BSTR* name) {
  if (name) *name = nullptr;
  if (!source_) return RPC_E_DISCONNECTED;
  int item = -1;
  if (!Part(child, item)) return E_INVALIDARG;
  const AccessibleItem* part = Item(item);
  return Text(part ? part->name : source_->AccessibleContent().name, name);
}

HRESULT SurfaceAccessible::get_accValue(VARIANT, BSTR* value) {
  if (value) *value = nullptr;
  return source_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT SurfaceAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (description) *description = nullptr;
  if (!source_) return RPC_E_DISCONNECTED;
  int item = -1;
  if (!Part(child, item)) return E_INVALIDARG;
  const AccessibleItem* part = Item(item);
  return Text(part ? part->description : source_->AccessibleContent().description, description);
}

HRESULT SurfaceAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!role) return E_POINTER;
  ClearVariant(role);
  if (!source_) return RPC_E_DISCONNECTED;
  int item = -1;
  if (!Part(child, item)) return E_INVALIDARG;
  const AccessibleItem* part = Item(item);
  SetLong(role, part ? RoleOf(part->role, false) : RoleOf(source_->AccessibleContent().role, true));
  return S_OK;
}

HRESULT SurfaceAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (!state) return E_POINTER;
  ClearVariant(state);
  if (!source_) return RPC_E_DISCONNECTED;
  int item = -1;
  if (!Part(child, item)) return E_INVALIDARG;
  SetLong(state, StateOf(item));
  return S_OK;
}

HRESULT SurfaceAccessible::get_accHelp(VARIANT, BSTR* help) {
  if (help) *help = nullptr;
  return source_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT SurfaceAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file) *file = nullptr;
  if (topic) *topic = 0;
  return source_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT SurfaceAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (shortcut) *shortcut = nullptr;
  return source_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT SurfaceAccessible::get_accFocus(VARIANT* focused) {
  if (!focused) return E_POINTER;
  ClearVariant(focused);
  if (!source_) return RPC_E_DISCONNECTED;
  const int selection = source_->AccessibleSelection();
  const auto count = static_cast<int>(source_->AccessibleContent().items.size());
  if (KeysInWindow() && selection >= 0 && selection < count) {
    SetLong(focused, selection + 1);
  } else if (GetFocus() == source_->AccessibleHandle()) {
    SetLong(focused, CHILDID_SELF);
  } else {
    return S_FALSE;
  }
  return S_OK;
}

HRESULT SurfaceAccessible::get_accSelection(VARIANT* selected) {
  if (selected) ClearVariant(selected);
  return source_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT SurfaceAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action) *action = nullptr;
  if (!source_) return RPC_E_DISCONNECTED;
  int item = -1;
  if (!Part(child, item)) return E_INVALIDARG;
  const AccessibleItem* part = Item(item);
  if (!part || !Pressable(part->role)) return DISP_E_MEMBERNOTFOUND;
  return Text(ActionName(part->role), action);
}

HRESULT SurfaceAccessible::accSelect(long, VARIANT) {
  return source_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT SurfaceAccessible::accLocation(long* left, long* top, long* width, long* height,
                                       VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  *left = *top = *width = *height = 0;
  if (!source_) return RPC_E_DISCONNECTED;
  int item = -1;
  if (!Part(child, item)) return E_INVALIDARG;
  const RECT rect = ScreenRect(item);
  *left = rect.left;
  *top = rect.top;
  *width = rect.right - rect.left;
  *height = rect.bottom - rect.top;
  return S_OK;
}

HRESULT SurfaceAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  ClearVariant(end);
  if (!source_) return RPC_E_DISCONNECTED;
  int item = -1;
  if (!Part(start, item)) return E_INVALIDARG;
  const auto count = static_cast<long>(source_->AccessibleContent().items.size());
  if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
    if (item >= 0) return E_INVALIDARG;  // a simple element has no children
    if (count == 0) return S_FALSE;
    SetLong(end, direction == NAVDIR_FIRSTCHILD ? 1 : count);
    return S_OK;
  }
  if (item < 0) {
    // The view's siblings are windows: the system's client object knows
    // them.
    IAccessible* client = nullptr;
    HRESULT result = CreateStandard(source_->AccessibleHandle(), OBJID_CLIENT,
                                    __uuidof(IAccessible), reinterpret_cast<void**>(&client));
    if (FAILED(result)) return result;
    result = client->accNavigate(direction, start, end);
    client->Release();
    return result;
  }
  const int next = NavigateParts(source_->AccessibleContent().items, item, direction);
  if (next < 0) return S_FALSE;
  SetLong(end, next + 1);
  return S_OK;
}

HRESULT SurfaceAccessible::accHitTest(long left, long top, VARIANT* child) {
  if (!child) return E_POINTER;
  ClearVariant(child);
  if (!source_) return RPC_E_DISCONNECTED;
  const HWND hwnd = source_->AccessibleHandle();
  POINT at{left, top};
  RECT client;
  if (!IsWindowVisible(hwnd) || !ScreenToClient(hwnd, &at) || !GetClientRect(hwnd, &client) ||
      !PtInRect(&client, at)) {
    return S_FALSE;
  }
  const auto& items = source_->AccessibleContent().items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RECT rect = ScreenRect(static_cast<int>(i));
    if (PtInRect(&rect, POINT{left, top})) {
      SetLong(child, static_cast<long>(i) + 1);
      return S_OK;
    }
  }
  SetLong(child, CHILDID_SELF);
  return S_OK;
}

HRESULT SurfaceAccessible::accDoDefaultAction(VARIANT child) {
  if (!source_) return RPC_E_DISCONNECTED;
  int item = -1;
  if (!Part(child, item)) return E_INVALIDARG;
  const AccessibleItem* part = Item(item);
  if (!part || !Pressable(part->role)) return DISP_E_MEMBERNOTFOUND;
  // What the user cannot see, the user cannot press.
  if (!IsWindowVisible(source_->AccessibleHandle())) return E_FAIL;
  source_->RequestAccessibleAction(item);
  return S_OK;
}

HRESULT SurfaceAccessible::put_accName(VARIANT, BSTR) {
  return source_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT SurfaceAccessible::put_accValue(VARIANT, BSTR) {
  return source_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT SurfaceAccessible::GetWindow(HWND* hwnd) {
  if (!hwnd) return E_POINTER;
  *hwnd = nullptr;
  if (!source_) return RPC_E_DISCONNECTED;
  *hwnd = source_->AccessibleHandle();
  return S_OK;
}

HRESULT SurfaceAccessible::ContextSensitiveHelp(BOOL) {
  return E_NOTIMPL;
}

}  // namespace platform::win32
