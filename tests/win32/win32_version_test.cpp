// SPDX-License-Identifier: MIT
// The version resource of the built program, read as Explorer's
// properties read it.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/wide.h"

namespace platform::win32 {
namespace {

class ProgramVersion : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring program = Widen(MENDLE_APP_DIR "/mendle-launch.exe");
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    ASSERT_NE(size, 0u) << "no version resource, error " << GetLastError();
    block_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, block_.data()));
  }

  std::wstring Text(const wchar_t* name) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block_.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        value == nullptr) {
      return L"(missing)";
    }
    return std::wstring(value, length > 0 && value[length - 1] == L'\0' ? length - 1 : length);
  }

  std::vector<unsigned char> block_;
};

TEST_F(ProgramVersion, NamesTheProductItsVersionAndLicence) {
  EXPECT_EQ(Text(L"ProductName"), L"Mendle Launch");
  EXPECT_EQ(Text(L"ProductVersion"), Widen(MENDLE_TEST_VERSION));
  EXPECT_EQ(Text(L"FileVersion"), Widen(MENDLE_TEST_VERSION));
  EXPECT_EQ(Text(L"OriginalFilename"), L"mendle-launch.exe");
  EXPECT_NE(Text(L"LegalCopyright").find(L"MIT"), std::wstring::npos);
  EXPECT_NE(Text(L"CompanyName").find(L"Mendle Launch"), std::wstring::npos);
}

TEST_F(ProgramVersion, FixedVersionIsTheProjectsVersion) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const std::string version = std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwProductVersionMS));
  EXPECT_EQ(version, MENDLE_TEST_VERSION);
  EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

}  // namespace
}  // namespace platform::win32
