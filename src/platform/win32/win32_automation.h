// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <uiautomationcore.h>

#include "platform/win32/win32_accessible.h"

namespace platform::win32 {

// The object id of WM_GETOBJECT that asks for a UI Automation provider.
inline constexpr LONG kUiaRootObjectId = -25;

// UI Automation's view of a label drawn on a surface view (the message
// window's text): a text element marked as a polite live region, whose new
// text readers speak without its window having the focus, which MSAA has
// no way to ask for. Everything else reaches UI Automation from the view's
// MSAA object through the system's bridge. Made only when a UI Automation
// client asks; uiautomationcore.dll is loaded only then.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class LabelAutomation final : public IRawElementProviderSimple {
 public:
  explicit LabelAutomation(AccessibleSource& source);

  // Answers WM_GETOBJECT for UiaRootObjectId with this provider.
  LRESULT Return(WPARAM wParam, LPARAM lParam);
  // The label's text changed: its listeners hear of it.
  void Changed();
  // The view is gone: later calls fail as for an element no longer there.
  void Disconnect();

  // Whether a screen reader runs and a UI Automation client listens; false
  // where the system has no UI Automation.
  static bool ClientsListening();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

 private:
  ~LabelAutomation() = default;

  ULONG references_ = 1;
  AccessibleSource* source_;
};
#pragma GCC diagnostic pop

}  // namespace platform::win32
