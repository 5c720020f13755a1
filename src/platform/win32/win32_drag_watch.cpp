// SPDX-License-Identifier: MIT
#include "platform/win32/win32_drag_watch.h"

#include <utility>

namespace platform::win32 {

namespace {

// COM objects end through Release, never through a pointer to the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class DragWatch final : public IDropTarget {
 public:
  explicit DragWatch(std::function<void()> moved) : moved_(std::move(moved)) {}
  DragWatch(const DragWatch&) = delete;
  DragWatch& operator=(const DragWatch&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

 private:
  ~DragWatch() = default;
  HRESULT Refuse(DWORD* effect);

  ULONG references_ = 1;
  std::function<void()> moved_;
};
#pragma GCC diagnostic pop

HRESULT DragWatch::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG DragWatch::AddRef() {
  return ++references_;
}

ULONG DragWatch::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT DragWatch::Refuse(DWORD* effect) {
  if (effect) *effect = DROPEFFECT_NONE;
  if (moved_) moved_();
  return S_OK;
}

HRESULT DragWatch::DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) {
  return Refuse(effect);
}

HRESULT DragWatch::DragOver(DWORD, POINTL, DWORD* effect) {
  return Refuse(effect);
}

HRESULT DragWatch::DragLeave() {
  if (moved_) moved_();
  return S_OK;
}

HRESULT DragWatch::Drop(IDataObject*, DWORD, POINTL, DWORD* effect) {
  return Refuse(effect);
}

}  // namespace

IDropTarget* CreateDragWatch(bool oleStarted, std::function<void()> moved) {
  return oleStarted ? new DragWatch(std::move(moved)) : nullptr;
}

void WatchDrags(HWND hwnd, IDropTarget* watch) {
  // Already watched (DRAGDROP_E_ALREADYREGISTERED) is as good.
  if (watch && hwnd) RegisterDragDrop(hwnd, watch);
}

void StopWatchingDrags(HWND hwnd, IDropTarget* watch) {
  if (watch && hwnd) RevokeDragDrop(hwnd);
}

}  // namespace platform::win32
