// SPDX-License-Identifier: MIT
// Started by the shell tests: writes the arguments it was given, as
// CommandLineToArgvW reads its command line, into arguments.txt beside
// itself, one per line in UTF-8, and ends.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
  if (length > 1) ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  return out;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr) return 1;
  std::string text;
  for (int i = 1; i < count; ++i) text += Utf8(arguments[i]) + "\n";
  ::LocalFree(arguments);

  std::wstring target(MAX_PATH * 4, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, target.data(), MAX_PATH * 4);
  target.resize(length);
  target = target.substr(0, target.find_last_of(L'\\') + 1) + L"arguments.txt";
  // Written under another name first, so the test never reads half a file.
  const std::wstring temp = target + L".part";
  HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
  return ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
