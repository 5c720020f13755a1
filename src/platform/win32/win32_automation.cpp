// SPDX-License-Identifier: MIT
#include "platform/win32/win32_automation.h"

#include <string>

namespace platform::win32 {

namespace {

// Identifiers of UI Automation (UIAutomationClient.h), not all of which
// MinGW's headers carry (and its uiautomationcoreapi.h is no C++).
constexpr PROPERTYID kNameProperty = 30005;
constexpr PROPERTYID kControlTypeProperty = 30003;
constexpr PROPERTYID kHelpTextProperty = 30013;
constexpr PROPERTYID kLiveSettingProperty = 30135;
constexpr long kTextControlType = 50020;
constexpr long kPolite = 1;
constexpr EVENTID kLiveRegionChangedEvent = 20024;
constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);

// uiautomationcore.dll's functions, which MinGW has no import library for,
// looked up once on first use.
struct Core {
  LRESULT(WINAPI* returnProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* hostProvider)(HWND, IRawElementProviderSimple**) = nullptr;
  HRESULT(WINAPI* raiseEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;
  BOOL(WINAPI* clientsListening)() = nullptr;
  HRESULT(WINAPI* disconnect)(IRawElementProviderSimple*) = nullptr;
};

const Core& TheCore() {
  static const Core core = [] {
    Core found;
    const HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    FindFunction(library, "UiaReturnRawElementProvider", found.returnProvider);
    FindFunction(library, "UiaHostProviderFromHwnd", found.hostProvider);
    FindFunction(library, "UiaRaiseAutomationEvent", found.raiseEvent);
    FindFunction(library, "UiaClientsAreListening", found.clientsListening);
    FindFunction(library, "UiaDisconnectProvider", found.disconnect);
    return found;
  }();
  return core;
}

void SetText(VARIANT* value, const std::string& utf8) {
  value->bstrVal = NewString(utf8);
  if (value->bstrVal) value->vt = VT_BSTR;
}

}  // namespace

LabelAutomation::LabelAutomation(AccessibleSource& source) : source_(&source) {}

bool LabelAutomation::ClientsListening() {
  // A screen reader says it runs (SPI_SETSCREENREADER); without one the
  // library is never loaded for this.
  BOOL reader = FALSE;
  if (!SystemParametersInfoW(SPI_GETSCREENREADER, 0, &reader, 0) || !reader) return false;
  const Core& core = TheCore();
  return core.clientsListening && core.clientsListening();
}

LRESULT LabelAutomation::Return(WPARAM wParam, LPARAM lParam) {
  const Core& core = TheCore();
  if (!core.returnProvider || !source_) return 0;
  return core.returnProvider(source_->AccessibleHandle(), wParam, lParam, this);
}

void LabelAutomation::Changed() {
  const Core& core = TheCore();
  if (source_ && core.raiseEvent) core.raiseEvent(this, kLiveRegionChangedEvent);
}

void LabelAutomation::Disconnect() {
  if (!source_) return;
  const Core& core = TheCore();
  // The window is going: UI Automation lets go of what it was given for it.
  if (core.returnProvider) core.returnProvider(source_->AccessibleHandle(), 0, 0, nullptr);
  if (core.disconnect) core.disconnect(this);
  source_ = nullptr;
}

HRESULT LabelAutomation::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IRawElementProviderSimple)) {
    *object = static_cast<IRawElementProviderSimple*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG LabelAutomation::AddRef() {
  return ++references_;
}

ULONG LabelAutomation::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT LabelAutomation::get_ProviderOptions(ProviderOptions* options) {
  if (!options) return E_POINTER;
  // Called on the window's own thread, as the MSAA object is.
  *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                          ProviderOptions_UseComThreading);
  return S_OK;
}

HRESULT LabelAutomation::GetPatternProvider(PATTERNID, IUnknown** provider) {
  if (!provider) return E_POINTER;
  *provider = nullptr;
  return source_ ? S_OK : kElementNotAvailable;
}

HRESULT LabelAutomation::GetPropertyValue(PROPERTYID property, VARIANT* value) {
  if (!value) return E_POINTER;
  ClearVariant(value);
  if (!source_) return kElementNotAvailable;
  const AccessibleView& view = source_->AccessibleContent();
  switch (property) {
    case kNameProperty:
      SetText(value, view.name);
      break;
    case kHelpTextProperty:
      SetText(value, view.description);
      break;
    case kControlTypeProperty:
      value->vt = VT_I4;
      value->lVal = kTextControlType;
      break;
    case kLiveSettingProperty:
      value->vt = VT_I4;
      value->lVal = kPolite;
      break;
    default:
      break;  // the host window's, or the default
  }
  return S_OK;
}

HRESULT LabelAutomation::get_HostRawElementProvider(IRawElementProviderSimple** host) {
  if (!host) return E_POINTER;
  *host = nullptr;
  if (!source_) return kElementNotAvailable;
  const Core& core = TheCore();
  return core.hostProvider ? core.hostProvider(source_->AccessibleHandle(), host) : S_OK;
}

}  // namespace platform::win32
