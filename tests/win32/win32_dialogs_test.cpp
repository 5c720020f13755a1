// SPDX-License-Identifier: MIT
// The message box, the open dialog and the popup menu, answered by a
// helper thread as a user would answer them; the form controls.
#include <gtest/gtest.h>

#include "platform/win32/win32_api.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "platform/win32/wide.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_window.h"
#include "win32_fixture.h"

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

// Waits on its own thread for a window of a class (and title), then acts
// on it.
class Answerer {
 public:
  // The dialog calls block the test's thread, so the answer has to come from this one. It looks up
  // to 500 times, 20 ms apart, about ten seconds in all, and then gives up without calling act.
  Answerer(const wchar_t* className, std::wstring title, std::function<void(HWND)> act)
      : thread_([=, this] {
          for (int i = 0; i < 500 && !stop_; ++i) {
            // A null title matches any window of the class; the menu tests pass an empty one.
            HWND found = FindWindowW(className, title.empty() ? nullptr : title.c_str());
            if (found && IsWindowVisible(found)) {
              Sleep(100);  // let the dialog finish its set-up
              act(found);
              return;
            }
            Sleep(20);
          }
        }) {}
  ~Answerer() {
    // Ends the search if no window came. An act that is already running is waited for, so locals
    // it captures by reference must be declared before the Answerer.
    stop_ = true;
    thread_.join();
  }

 private:
  // Declared before thread_, so that it is initialised by the time the new thread reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class Win32DialogsTest : public ::testing::Test, public win32test::BackendTest {};

TEST_F(Win32DialogsTest, TheYesNoBoxReportsTheButtonPressed) {
  for (const int button : {IDYES, IDNO}) {
    Answerer answer(L"#32770", L"登録削除", [button](HWND box) {
      // Both buttons are there; the one named is pressed.
      if (GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO)) {
        // Posted, not sent, so the helper thread does not wait while the box handles the press and
        // closes.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
      }
    });
    // Returns only once the box is answered, so the Answerer has to exist before this call.
    const MessageAnswer got =
        os().dialogs.MessageBox("削除しますか？", "登録削除", MessageButtons::YesNo);
    EXPECT_EQ(got, button == IDYES ? MessageAnswer::Yes : MessageAnswer::No);
  }
}

TEST_F(Win32DialogsTest, TheOkBoxShowsItsTextAndTitle) {
  std::wstring shown;
  Answerer answer(L"#32770", L"本日の運勢", [&shown](HWND box) {
    wchar_t text[256] = {};
    // The text is the box's static control 0xFFFF.
    GetDlgItemTextW(box, 0xFFFF, text, 256);
    // Set before the answer is posted, so the text is there when MessageBox returns to the test.
    shown = text;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(os().dialogs.MessageBox("大吉\r\nです", "本日の運勢", MessageButtons::Ok),
            MessageAnswer::Ok);
  EXPECT_NE(shown.find(L"大吉"), std::wstring::npos);
}

TEST(Win32FilterString, EachEntryAndTheEndAreNulTerminated) {
  const std::wstring s =
      platform::win32::FilterString({{"実行可能ファイル", "*.exe"}, {"すべてのファイル", "*.*"}});
  // The length is given because the text holds NULs, at the first of which the plain constructor
  // would stop: 8+1+5+1 for the first entry, 8+1+3+1 for the second and 1 for the end make 29.
  EXPECT_EQ(s, std::wstring(L"実行可能ファイル\0*.exe\0すべてのファイル\0*.*\0\0", 29));
}

TEST_F(Win32DialogsTest, TheOpenDialogReturnsTheChosenFileAndOffersBothFilters) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring file = std::wstring(temp) + L"ボタン 登録.txt";
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the dialog opens.
  std::ofstream(file.c_str()) << "x";
  std::vector<std::wstring> filters;
  bool topmost = false;
  Answerer answer(L"#32770", L"ボタンの登録", [&](HWND dialog) {
    // cmb1 is the dialog's list of file types, cmb13 below its file name field.
    HWND types = GetDlgItem(dialog, cmb1);
    const LRESULT count = SendMessageW(types, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t text[128] = {};
      SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      filters.push_back(text);
    }
    // Above the topmost bar, so that its caption is not covered.
    topmost = (GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    // Sent, so the name is in the field before the OK posted next is handled. The full path makes
    // the result independent of the folder the dialog opened in.
    SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(file.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  const auto chosen = os().dialogs.OpenFile(
      "ボタンの登録", {{"実行可能ファイル", "*.exe"}, {"すべてのファイル", "*.*"}});
  // Stops here when nothing was chosen, as the next line reads the value.
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, platform::win32::Narrow(file));
  EXPECT_EQ(filters, (std::vector<std::wstring>{L"実行可能ファイル", L"すべてのファイル"}));
  EXPECT_TRUE(topmost);
  DeleteFileW(file.c_str());
}

TEST_F(Win32DialogsTest, ACancelledOpenDialogReturnsNothing) {
  Answerer answer(L"#32770", L"ボタンの登録", [](HWND dialog) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_FALSE(os().dialogs.OpenFile("ボタンの登録", {{"すべてのファイル", "*.*"}}).has_value());
}

TEST_F(Win32DialogsTest, ThePopupMenuReportsTheItemChosenOrNothing) {
  {
    // The braces end this Answerer before the next one starts to look for a window of the same
    // class.
    Answerer answer(L"#32768", L"", [](HWND menu) {
      // The first Down highlights item 0 and the second item 1, which Return then chooses; hence
      // the 1 expected below.
      PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(os().dialogs.PopupMenu({"登録削除", "登録変更", "終了"}), std::optional<int>(1));
  }
  {
    Answerer answer(L"#32768", L"",
                    [](HWND menu) { PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0); });
    EXPECT_EQ(os().dialogs.PopupMenu({"登録削除", "終了"}), std::nullopt);
  }
  // No Answerer runs here: an empty menu has to return by itself, as nobody would close it.
  EXPECT_EQ(os().dialogs.PopupMenu({}), std::nullopt);
}

class Win32ControlsTest : public ::testing::Test, public win32test::BackendTest {
 protected:
  // Sizes are in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so the width of 6225 is
  // 415 pixels.
  Win32ControlsTest() {
    platform::WindowOptions options;
    options.frame = platform::WindowFrame::FixedDialog;
    options.width = 6225;
    options.height = 3900;
    window = os().windows.CreateWindow(options);
    // Buttons take clicks only where they can be seen.
    window->Show();
    controls = window->CreateControls();
  }
  // The control's window: the last child made lies above the others.
  HWND Newest() const {
    // Call this right after creating a control, since the next one made takes its place at the
    // top.
    return GetWindow(static_cast<platform::win32::Win32Window&>(*window).Handle(), GW_CHILD);
  }
  // What the control sends its parent when the user acts on it.
  static void Notify(HWND control, WORD code) {
    // Sent, so the handler has run when this returns and the test can check its effect at once.
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
  }

  // Destroyed in reverse order: the controls before their window, and both before the backend,
  // which belongs to a base class.
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Controls> controls;
};

TEST_F(Win32ControlsTest, TheComboBoxReportsChoicesFromItsListWithTheirData) {
  auto combo = controls->CreateComboBox();
  HWND hwnd = Newest();
  combo->SetBounds(3000, 2760, 2535, 300);
  for (int speed : {1, 4, 8, 16, 32}) combo->AddItem(std::to_string(speed), speed);
  combo->SetText("8");
  EXPECT_EQ(combo->Text(), "8");
  // Setting the text selects nothing, even though 8 is in the list at index 2.
  EXPECT_EQ(combo->ListIndex(), -1);
  int chosen = 0;
  combo->onListChoice = [&] { chosen = combo->ItemData(combo->ListIndex()); };
  // Selecting by message raises no notification, so it is sent by hand. Index 3 of 1, 4, 8, 16, 32
  // carries 16.
  SendMessageW(hwnd, CB_SETCURSEL, 3, 0);
  Notify(hwnd, CBN_SELCHANGE);
  EXPECT_EQ(chosen, 16);
  EXPECT_EQ(combo->ListIndex(), 3);
  // Typing in the field makes the text the user's own, so the earlier choice no longer counts.
  Notify(hwnd, CBN_EDITCHANGE);
  EXPECT_EQ(combo->ListIndex(), -1);
  // An index past the five items gives 0 instead of failing.
  EXPECT_EQ(combo->ItemData(9), 0);
  // Its drop-down list has room below the field.
  RECT rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_GT(rect.bottom - rect.top, dpi().TwipsToDevice(300));
}

TEST_F(Win32ControlsTest, CheckBoxButtonAndTextBoxCarryTheirValues) {
  auto check = controls->CreateCheckBox();
  HWND checkHwnd = Newest();
  check->SetBounds(3000, 2400, 2055, 255);
  check->SetText("画像キャッシュ有効");
  check->SetChecked(true);
  EXPECT_TRUE(check->Checked());
  int clicks = 0;
  check->onClick = [&] { ++clicks; };
  // A change made by the program must not look like a click: the count stays 0 until BM_CLICK,
  // which also turns the box back on.
  check->SetChecked(false);
  EXPECT_EQ(clicks, 0);
  SendMessageW(checkHwnd, BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(check->Checked());

  auto button = controls->CreateButton();
  HWND buttonHwnd = Newest();
  button->SetBounds(120, 3600, 6135, 255);
  button->SetText("了解 (&a)");
  int pressed = 0;
  button->onClick = [&] { ++pressed; };
  SendMessageW(buttonHwnd, BM_CLICK, 0, 0);
  EXPECT_EQ(pressed, 1);

  auto text = controls->CreateTextBox();
  HWND textHwnd = Newest();
  text->SetText("一行目\n二行目\r\n三行目");
  // The text comes back exactly as it was set, the bare line feed included.
  EXPECT_EQ(text->Text(), "一行目\n二行目\r\n三行目");
  // Changes the control behind the wrapper's back, as typing would; Text() must then give the new
  // content and not the string set earlier.
  SetWindowTextW(textHwnd, L"書き換え\r\nた");
  EXPECT_EQ(text->Text(), "書き換え\r\nた");

  // The scroll bar only while the text does not fit.
  text->SetBounds(840, 120, 5415, 1200);
  text->SetText("一行");
  EXPECT_FALSE(GetWindowLongPtrW(textHwnd, GWL_STYLE) & WS_VSCROLL);
  // Forty lines in a box 1200 twips high leave 30 twips a line, two pixels at 96 dpi, so they
  // cannot fit.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "行\r\n";
  text->SetText(many);
  EXPECT_TRUE(GetWindowLongPtrW(textHwnd, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(Win32ControlsTest, AControlMayDestroyItsWindowInItsOwnEvent) {
  auto button = controls->CreateButton();
  HWND buttonHwnd = Newest();
  button->SetBounds(120, 3600, 6135, 255);
  // The handler destroys the button that called it, then the controls and the window, all while
  // BM_CLICK is still being handled. The code that called the handler must not touch any of them
  // afterwards.
  button->onClick = [&] {
    button.reset();
    controls.reset();
    window.reset();
  };
  SendMessageW(buttonHwnd, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindow(buttonHwnd));
}

TEST_F(Win32ControlsTest, TheFileListShowsTheFolderMatchingItsPattern) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // The process id keeps the folders of test runs going on at the same time apart.
  const std::wstring folder =
      std::wstring(temp) + L"mendle-filelist-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  for (const wchar_t* name : {L"夜空.skin", L"b.skin", L"c.txt"}) {
    std::ofstream((folder + L"\\" + name).c_str()) << "x";
  }
  auto list = controls->CreateFileList();
  HWND hwnd = Newest();
  list->SetFolder(platform::win32::Narrow(folder), "*.skin");
  // Stops here on another count, since items 0 and 1 are read below.
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->ListIndex(), -1);
  std::vector<std::string> items{list->Item(0), list->Item(1)};
  // Sorted so that the order of the listing does not matter. The bytes compare as unsigned: b is
  // 0x62 and 夜 begins with 0xE5, so b.skin comes first.
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<std::string>{"b.skin", "夜空.skin"}));
  EXPECT_EQ(SendMessageW(hwnd, LB_GETCOUNT, 0, 0), 2);
  int clicked = -1, doubled = 0;
  list->onClick = [&] { clicked = list->ListIndex(); };
  list->onDoubleClick = [&] { ++doubled; };
  // LB_SETCURSEL raises no notification either; both events are sent by hand.
  SendMessageW(hwnd, LB_SETCURSEL, 1, 0);
  Notify(hwnd, LBN_SELCHANGE);
  Notify(hwnd, LBN_DBLCLK);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(doubled, 1);
  // The files go first, because RemoveDirectoryW takes only an empty folder.
  for (const wchar_t* name : {L"夜空.skin", L"b.skin", L"c.txt"}) {
    DeleteFileW((folder + L"\\" + name).c_str());
  }
  RemoveDirectoryW(folder.c_str());
}

TEST_F(Win32ControlsTest, KeysOnAControlReachTheWindowsKeyPreviewFirst) {
  auto button = controls->CreateButton();
  HWND buttonHwnd = Newest();
  button->SetBounds(120, 3600, 6135, 255);
  std::vector<int> keys;
  window->onKeyDown = [&](int key) { keys.push_back(key); };
  // Escape closes the settings window; the dialog keys still work after it.
  PostMessageW(buttonHwnd, WM_KEYDOWN, VK_ESCAPE, 0);
  // The key was posted, so it stays in the queue until the backend's message loop takes it, which
  // is where the preview gets its chance.
  ASSERT_TRUE(PumpUntil([&] { return !keys.empty(); }));
  EXPECT_EQ(keys, std::vector<int>{platform::kKeyEscape});
}

TEST_F(Win32ControlsTest, AFramedWindowGrowsToHoldItsControlsWithAMargin) {
  HWND top = static_cast<platform::win32::Win32Window&>(*window).Handle();
  // The settings window's button reaches 30 twips past its width, and
  // ends 45 twips above its bottom, less than the margin.
  auto button = controls->CreateButton();
  button->SetBounds(120, 3600, 6135, 255);
  RECT after;
  GetClientRect(top, &after);
  // The button's right edge is 120+6135 = 6255 twips and its bottom 3600+255 = 3855, at 96 dpi 417
  // and 257 pixels, to which the margin is added.
  EXPECT_EQ(after.right, dpi().TwipsToDevice(6255) + dpi().LogicalToDevice(8));
  EXPECT_EQ(after.bottom, dpi().TwipsToDevice(3855) + dpi().LogicalToDevice(8));
  // A control well inside changes nothing.
  auto label = controls->CreateLabel();
  // Ends at 1240 and 540 twips, far from both edges.
  label->SetBounds(240, 240, 1000, 300);
  RECT still;
  GetClientRect(top, &still);
  EXPECT_EQ(still.right, after.right);
  EXPECT_EQ(still.bottom, after.bottom);
}

TEST_F(Win32ControlsTest, TheImageBoxTakesThePicturesSizeAndABorder) {
  auto image = controls->CreateImageBox();
  HWND hwnd = Newest();
  image->SetBounds(2160, 120, 855, 855);
  image->SetPicture(platform::Surface(40, 30, platform::kBlack));
  RECT rect;
  GetWindowRect(hwnd, &rect);
  // The picture's 40 by 30 replaces the 855 twips asked for. The 2 is added after the scaling: a
  // border of one device pixel on each side at any dpi.
  EXPECT_EQ(rect.right - rect.left, dpi().LogicalToDevice(40) + 2);
  EXPECT_EQ(rect.bottom - rect.top, dpi().LogicalToDevice(30) + 2);
  // Taking the picture away must be accepted too; nothing is measured after it.
  image->SetPicture(std::nullopt);
}

}  // namespace
