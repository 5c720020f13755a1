// SPDX-License-Identifier: MIT
#include "platform/win32/win32_api.h"

#include <wincodec.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/win32/win32_icons.h"

namespace platform::win32 {

namespace {

// Limits that make an absurd or corrupt picture fail at once instead of
// taking the memory and time of a huge decode.
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;
constexpr UINT kMaxPictureSide = 16384;
constexpr unsigned long long kMaxPicturePixels = 32ULL << 20;

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* Get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

std::optional<Surface> DecodeWithWic(const std::string& bytes) {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out())))) {
    return std::nullopt;
  }
  ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.Out())) ||
      FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          static_cast<DWORD>(bytes.size())))) {
    return std::nullopt;
  }
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.Out()))) {
    return std::nullopt;
  }
  ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.Out()))) return std::nullopt;
  UINT width = 0, height = 0;
  if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
      width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<unsigned long long>(width) * height > kMaxPicturePixels) {
    return std::nullopt;
  }
  ComPtr<IWICBitmapSource> converted;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), converted.Out()))) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  if (FAILED(converted->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size()),
                                   pixels.data()))) {
    return std::nullopt;
  }
  // Transparent pixels come out white, the colour the launcher's pictures
  // are AND-copied onto.
  Surface surface(static_cast<int>(width), static_cast<int>(height), kWhite);
  std::uint32_t* out = surface.Bits();
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    const std::uint8_t* p = &pixels[i * 4];
    const int a = p[3];
    auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    out[i] = 0xFF000000u | Rgb(over(p[2]), over(p[1]), over(p[0]));
  }
  return surface;
}

class Win32Pictures final : public Pictures {
 public:
  std::optional<Surface> LoadPicture(const std::string& path) override {
    const std::optional<std::string> bytes = ReadFileBytes(path, kMaxPictureFileBytes);
    if (!bytes || bytes->empty()) return std::nullopt;
    if (bytes->size() >= 2 && (*bytes)[0] == 'B' && (*bytes)[1] == 'M') {
      if (auto bitmap = DecodeBmp(*bytes)) return bitmap;
      // Compressed bitmaps are left to the imaging component.
    }
    return DecodeWithWic(*bytes);
  }
};

}  // namespace

std::unique_ptr<Pictures> CreateWin32Pictures() {
  return std::make_unique<Win32Pictures>();
}

}  // namespace platform::win32
