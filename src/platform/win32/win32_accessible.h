// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <oleacc.h>

#include <string>
#include <vector>

#include "platform/accessible.h"
#include "platform/win32/win32_dpi.h"

namespace platform::win32 {

// What the accessible object of a surface view reads from the view. The
// view owns the object and cuts it off (Disconnect) when it goes: a screen
// reader may hold the object longer than the window lives.
class AccessibleSource {
 public:
  virtual HWND AccessibleHandle() const = 0;
  virtual const AccessibleView& AccessibleContent() const = 0;
  // The part with the keyboard selection, or -1.
  virtual int AccessibleSelection() const = 0;
  virtual const Dpi& AccessibleScale() const = 0;
  // Asks for the default action of part item, to run once the caller has
  // its answer: the action may open a modal dialog, which must not keep a
  // screen reader waiting on its call.
  virtual void RequestAccessibleAction(int item) = 0;

 protected:
  ~AccessibleSource() = default;
};

// The MSAA object of a surface view's client area (OBJID_CLIENT): the view
// with its parts as simple elements, child ids 1 to N in reading order.
// Made on the first WM_GETOBJECT only; reference counted as COM wants, so
// never deleted through a base (whose destructors COM leaves non-virtual).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class SurfaceAccessible final : public IAccessible, public IOleWindow {
 public:
  explicit SurfaceAccessible(AccessibleSource& source);

  // Answers WM_GETOBJECT with a reference to this object.
  LRESULT Lresult(WPARAM wParam);
  // The view is gone: every later call fails with RPC_E_DISCONNECTED, and
  // references held by other processes are dropped.
  void Disconnect();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: the type information is oleacc's, not ours to give.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

  // IOleWindow: which window this is, for WindowFromAccessibleObject.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;

 private:
  ~SurfaceAccessible() = default;
  // The part a child id names: -1 for the view itself; false for an id
  // that names nothing here.
  bool Part(const VARIANT& child, int& item) const;
  const AccessibleItem* Item(int item) const;
  RECT ScreenRect(int item) const;
  bool KeysInWindow() const;
  long StateOf(int item) const;

  ULONG references_ = 1;
  AccessibleSource* source_;
};
#pragma GCC diagnostic pop

// A function of a system library that is loaded only when first needed
// (oleacc.dll, oleaut32.dll, uiautomationcore.dll: when a screen reader
// first asks), or null where the library or the function is missing.
template <typename Function>
void FindFunction(HMODULE library, const char* name, Function& function) {
  function =
      library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
              : nullptr;
}

// A new BSTR of a UTF-8 text for a screen reader, who frees it; null for
// an empty text or where there is no memory.
BSTR NewString(const std::string& utf8);

// An empty VARIANT, as VariantInit makes it.
void ClearVariant(VARIANT* value);

// Whether the keys go to the view: its window is the active one, and the
// focus is in it.
bool HasKeys(HWND view);

// MSAA's role for ours: the view's own (a plain surface is a client area)
// or a part's.
long RoleOf(AccessibleRole role, bool isView);

// Where NAVDIR_* leads from part from among the parts: the neighbour in
// reading order for next and previous, the nearest in that direction on
// the screen for left, right, up and down; -1 for none.
int NavigateParts(const std::vector<AccessibleItem>& items, int from, long direction);

}  // namespace platform::win32
