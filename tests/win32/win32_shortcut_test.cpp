// SPDX-License-Identifier: MIT
// The shortcut on the whole desktop: RegisterHotKey, a combination another
// window holds, and the press reaching the logic.
#include <gtest/gtest.h>

#include "win32_fixture.h"

namespace {

// A combination nothing of the desktop uses.
const platform::KeyChord kChord{123 /* F12 */, true, true, true, false};

class Win32ShortcutTest : public ::testing::Test, public win32test::BackendTest {};

void Press(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(input));
}

TEST_F(Win32ShortcutTest, AHeldCombinationIsReportedAndAFreeOneReachesTheLogic) {
  // Another window holds it first.
  const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(other);
  ASSERT_TRUE(RegisterHotKey(other, 7, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F12));
  EXPECT_EQ(os().windows.GrabShortcut(kChord), "another program already uses it");

  UnregisterHotKey(other, 7);
  DestroyWindow(other);
  int pressed = 0;
  os().windows.onShortcut = [&pressed] { ++pressed; };
  ASSERT_EQ(os().windows.GrabShortcut(kChord), "");
  // Now ours: the other window can no longer have it.
  const HWND late = CreateWindowExW(0, L"STATIC", L"late", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  EXPECT_FALSE(RegisterHotKey(late, 8, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F12));
  DestroyWindow(late);

  // The keys as the keyboard sends them.
  constexpr WORD kKeys[] = {VK_CONTROL, VK_MENU, VK_SHIFT, VK_F12};
  for (const WORD key : kKeys) Press(key, false);
  for (int i = 3; i >= 0; --i) Press(kKeys[i], true);
  EXPECT_TRUE(PumpUntil([&pressed] { return pressed > 0; }, 3000));
  EXPECT_EQ(pressed, 1);
  os().windows.onShortcut = nullptr;
}

}  // namespace
