// SPDX-License-Identifier: MIT
// Form controls of the Qt backend: placement, values and the events that
// reach the launcher.
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_services.h"

// GoogleTest finds this through argument-dependent lookup, so it stands in QString's own global
// namespace and not in the anonymous one below. It makes failed comparisons readable.
static void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

using backend_test::EnsureApp;

// Both events are delivered synchronously, so a check may follow directly. text is what an editor
// inserts; keys such as Return are recognised by their code and need none.
void Key(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

void Type(QWidget* target, const QString& text) {
  for (QChar c : text) Key(target, 0, QString(c));
}

void Mouse(QWidget* target, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Gives each test a shown window and a factory for its controls. Controls a test makes as locals
// go before controls_ and window_, which last as long as the fixture unless a test resets them.
class ControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
    window_->show();
    controls_ = platform::qt::CreateControls(window_.get());
  }
  template <typename W>
  W* Only() {
    // Direct children only, so that the line edit inside a combo box, for instance, is not
    // counted. EXPECT does not stop the test: with none found the result is null, with several the
    // first.
    QList<W*> found = window_->findChildren<W*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(found.size(), 1);
    return found.isEmpty() ? nullptr : found.front();
  }

  std::unique_ptr<QWidget> window_;
  std::unique_ptr<platform::Controls> controls_;
};

TEST_F(ControlsTest, BoundsAreTwipsOnTheWindow) {
  auto list = controls_->CreateFileList();
  list->SetBounds(120, 120, 1935, 2250);
  auto* widget = Only<QListWidget>();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->parentWidget(), window_.get());
  // 15 twips make a pixel: 120 / 15 = 8, 1935 / 15 = 129 and 2250 / 15 = 150.
  EXPECT_EQ(widget->geometry(), QRect(8, 8, 129, 150));
  // Qt leaves a child added to a window already shown hidden until it is shown itself, so the
  // control has to do that.
  EXPECT_TRUE(widget->isVisible());
}

TEST_F(ControlsTest, ControlGoesWithItsWindowOrAlone) {
  auto label = controls_->CreateLabel();
  auto button = controls_->CreateButton();
  button.reset();
  EXPECT_EQ(window_->findChildren<QPushButton*>().size(), 0);
  // Deleting a QWidget deletes its children, while the label control still belongs to the test.
  window_.reset();
  // The window took its widgets along; the control is left harmless.
  label->SetText("x");
  EXPECT_EQ(label->Text(), "");
  label->SetBounds(0, 0, 15, 15);
}

TEST_F(ControlsTest, LabelShowsPlainTextAndGivesItBack) {
  auto label = controls_->CreateLabel();
  for (std::string text :
       {"エラー、skinファイルが不正です。", "<b>not bold</b>", "two\r\nlines", "lf\nonly", ""}) {
    label->SetText(text);
    EXPECT_EQ(label->Text(), text);
  }
  auto* widget = Only<QLabel>();
  EXPECT_EQ(widget->textFormat(), Qt::PlainText);
  EXPECT_TRUE(widget->wordWrap());
}

TEST_F(ControlsTest, ToolTipIsPlainText) {
  auto box = controls_->CreateCheckBox();
  box->SetToolTip("アイコン画像をキャッシュするかどうかを決めます。");
  EXPECT_EQ(Only<QCheckBox>()->toolTip(),
            QString("アイコン画像をキャッシュするかどうかを決めます。"));
  box->SetToolTip("<i>a</i> & b");
  // Qt would read a text with tags as rich text, so this one is escaped and wrapped in a paragraph
  // that keeps its white space; the text above has no markup and passes unchanged.
  EXPECT_EQ(Only<QCheckBox>()->toolTip(),
            QString("<p style='white-space:pre'>&lt;i&gt;a&lt;/i&gt; &amp; b</p>"));
}

TEST_F(ControlsTest, ButtonTakesItsAccessKeyAndReportsClicks) {
  auto button = controls_->CreateButton();
  int clicks = 0;
  button->onClick = [&] { ++clicks; };
  button->SetText("了解 (&a)");
  auto* widget = Only<QPushButton>();
  EXPECT_EQ(widget->text(), QString("了解 (&a)"));
  EXPECT_EQ(widget->shortcut(), QKeySequence(Qt::ALT | Qt::Key_A));
  widget->click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, CheckBoxReportsUserClicksOnly) {
  auto box = controls_->CreateCheckBox();
  box->SetText("画像キャッシュ有効");
  int clicks = 0;
  bool checkedAtClick = false;
  box->onClick = [&] {
    ++clicks;
    checkedAtClick = box->Checked();
  };
  // The state changes twice here, yet onClick must stay silent, since only a user's click counts.
  box->SetChecked(true);
  EXPECT_TRUE(box->Checked());
  box->SetChecked(false);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks, 0);
  Only<QCheckBox>()->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(checkedAtClick);
  EXPECT_EQ(Only<QCheckBox>()->text(), QString("画像キャッシュ有効"));
}

class ComboTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    combo_ = controls_->CreateComboBox();
    // Set before the rows are added, so that a report caused by filling the list would show up in
    // choices_.
    combo_->onListChoice = [this] { choices_.push_back(combo_->ListIndex()); };
    const char* rows[] = {"とても遅い", "ゆっくり", "普通", "早い", "即"};
    int data[] = {1, 4, 8, 16, 32};
    for (int i = 0; i < 5; ++i) combo_->AddItem(rows[i], data[i]);
    combo_->SetText("出現スピード");
    widget_ = Only<QComboBox>();
  }

  // Opens the list and chooses a row in it, as with the keyboard.
  void ChooseFromList(int row) {
    widget_->showPopup();
    QAbstractItemView* view = widget_->view();
    // This only moves the highlight in the open list; Return then makes it the choice.
    view->setCurrentIndex(view->model()->index(row, 0));
    Key(view, Qt::Key_Return);
  }

  std::unique_ptr<platform::ComboBox> combo_;
  QComboBox* widget_ = nullptr;
  std::vector<int> choices_;
};

TEST_F(ComboTest, StartsWithItsTextAndNoRow) {
  EXPECT_TRUE(widget_->isEditable());
  EXPECT_EQ(combo_->Text(), "出現スピード");
  EXPECT_EQ(combo_->ListIndex(), -1);
  EXPECT_EQ(widget_->count(), 5);
  EXPECT_EQ(combo_->ItemData(0), 1);
  EXPECT_EQ(combo_->ItemData(4), 32);
  // Rows run from 0 to 4; outside them the answer is 0, which no row here uses as data.
  EXPECT_EQ(combo_->ItemData(5), 0);
  EXPECT_EQ(combo_->ItemData(-1), 0);
  EXPECT_TRUE(choices_.empty());
}

TEST_F(ComboTest, ChoosingARowReportsIt) {
  ChooseFromList(3);
  EXPECT_EQ(choices_, std::vector<int>{3});
  EXPECT_EQ(combo_->Text(), "早い");
  EXPECT_EQ(combo_->ItemData(combo_->ListIndex()), 16);
  // Choosing the same row again is a choice all the same.
  ChooseFromList(3);
  EXPECT_EQ(choices_, (std::vector<int>{3, 3}));
  // So is stepping through the closed list with the arrow keys.
  Key(widget_, Qt::Key_Down);
  EXPECT_EQ(choices_, (std::vector<int>{3, 3, 4}));
}

TEST_F(ComboTest, SettingOrTypingTextIsNoChoice) {
  ChooseFromList(1);
  // The same text as row 2, yet the index becomes -1: text set by code is not matched to a row.
  combo_->SetText("普通");
  EXPECT_EQ(combo_->Text(), "普通");
  EXPECT_EQ(combo_->ListIndex(), -1);

  QLineEdit* edit = widget_->lineEdit();
  edit->setFocus();
  // Selected so that the typing replaces 普通 instead of adding to it. The typed word equals row 3,
  // and neither Return nor the loss of focus may turn it into a choice; choices_ keeps only the 1
  // from the start.
  edit->selectAll();
  Type(edit, "早い");
  Key(edit, Qt::Key_Return);
  EXPECT_EQ(combo_->Text(), "早い");
  edit->clearFocus();
  EXPECT_EQ(choices_, std::vector<int>{1});
  EXPECT_EQ(combo_->ListIndex(), -1);
  EXPECT_EQ(widget_->count(), 5) << "typed text became a row";
}

TEST_F(ControlsTest, TextBoxKeepsWindowsLineBreaks) {
  auto text = controls_->CreateTextBox();
  const std::string info = "title     Sample\r\nskinpath  \r\nmoji      m.bmp\r\n          \r\n";
  text->SetText(info);
  EXPECT_EQ(text->Text(), info);
  auto* widget = Only<QPlainTextEdit>();
  // Four line breaks make five blocks, the last one empty.
  EXPECT_EQ(widget->blockCount(), 5);
  text->SetText("lf\nonly");
  EXPECT_EQ(text->Text(), "lf\nonly");
  // What the user types reads back with Windows line breaks.
  widget->setPlainText("typed\nby hand");
  EXPECT_EQ(text->Text(), "typed\r\nby hand");
  text->SetBorder(false);
  EXPECT_EQ(widget->frameShape(), QFrame::NoFrame);
  text->SetBorder(true);
  EXPECT_NE(widget->frameShape(), QFrame::NoFrame);
  text->SetBackColor(platform::Rgb(0xD4, 0xD0, 0xC8));
  EXPECT_EQ(widget->palette().color(QPalette::Base), QColor(0xD4, 0xD0, 0xC8));
}

class FileListTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // mkdtemp writes the final name into this array, so it has to be writable.
    char pattern[] = "/tmp/qtsvc-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // Five files match *.skin when case is ignored. The others probe the edges: a hidden file, a
    // name without a dot, a second extension and, below, a folder whose name matches.
    for (const char* name : {"b.skin", "A.skin", "c.txt", ".hidden.skin", "skin", "10.skin",
                             "9.skin", "LOUD.SKIN", "a.skin.bak"})
      std::ofstream(dir_ + "/" + name) << "x";
    ::mkdir((dir_ + "/folder.skin").c_str(), 0755);
    list_ = controls_->CreateFileList();
    list_->onClick = [this] { clicks_.push_back(list_->ListIndex()); };
    list_->onDoubleClick = [this] { doubleClicks_.push_back(list_->ListIndex()); };
    list_->SetBounds(0, 0, 1935, 2250);
  }
  void TearDown() override {
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < list_->Count(); ++i) items.push_back(list_->Item(i));
    return items;
  }
  QPoint RowCentre(int row) {
    auto* widget = Only<QListWidget>();
    // In viewport coordinates, which is where the mouse events go. The row must exist, as item()
    // gives null otherwise.
    return widget->visualItemRect(widget->item(row)).center();
  }

  std::string dir_;
  std::unique_ptr<platform::FileList> list_;
  std::vector<int> clicks_, doubleClicks_;
};

TEST_F(FileListTest, ListsMatchingFilesSortedWithNothingSelected) {
  list_->SetFolder(dir_, "*.skin");
  // Numbers compare by value, so 9 comes before 10, and letters without regard to case, so A, b,
  // LOUD.
  EXPECT_EQ(Items(),
            (std::vector<std::string>{"9.skin", "10.skin", "A.skin", "b.skin", "LOUD.SKIN"}));
  EXPECT_EQ(list_->ListIndex(), -1);
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(list_->Item(5), "");
  EXPECT_EQ(list_->Item(-1), "");

  list_->SetFolder(dir_, "*.*");
  // Nine files and a folder, less the hidden file and the folder, leave 8; *.* also takes the name
  // without a dot.
  EXPECT_EQ(list_->Count(), 8);
  list_->SetFolder(dir_, "*.txt;*.bak");
  // Semicolons separate patterns, and the matches are sorted together, not pattern by pattern.
  EXPECT_EQ(Items(), (std::vector<std::string>{"a.skin.bak", "c.txt"}));
  list_->SetFolder(dir_ + "/missing", "*.skin");
  EXPECT_EQ(list_->Count(), 0);
}

// The user's skins and the shipped ones in one list: each folder's files
// sorted in turn, a name the first folder has listed once.
TEST_F(FileListTest, SeveralFoldersAreListedInTurnEachNameOnce) {
  const std::string second = dir_ + "/second";
  ::mkdir(second.c_str(), 0755);
  for (const char* name : {"b.skin", "0.skin", "z.skin", "d.txt"})
    std::ofstream(second + "/" + name) << "x";
  // The folder second gives 0, b and z, the missing one nothing, and dir_ adds 9, 10, A and LOUD;
  // its b.skin is dropped because that name is already listed. The folders are not merged, so
  // 9.skin follows z.skin.
  list_->SetFolders({second, dir_ + "/missing", dir_}, "*.skin");
  EXPECT_EQ(Items(), (std::vector<std::string>{"0.skin", "b.skin", "z.skin", "9.skin", "10.skin",
                                               "A.skin", "LOUD.SKIN"}));
  EXPECT_EQ(list_->ListIndex(), -1);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(FileListTest, ClicksAndDoubleClicksReportTheRow) {
  list_->SetFolder(dir_, "*.skin");
  QWidget* viewport = Only<QListWidget>()->viewport();
  Mouse(viewport, QEvent::MouseButtonPress, RowCentre(2));
  Mouse(viewport, QEvent::MouseButtonRelease, RowCentre(2));
  EXPECT_EQ(clicks_, std::vector<int>{2});
  EXPECT_EQ(list_->ListIndex(), 2);
  EXPECT_EQ(list_->Item(list_->ListIndex()), "A.skin");

  // A double click: its first press and release select, the second press
  // is the double click.
  Mouse(viewport, QEvent::MouseButtonPress, RowCentre(3));
  Mouse(viewport, QEvent::MouseButtonRelease, RowCentre(3));
  Mouse(viewport, QEvent::MouseButtonDblClick, RowCentre(3));
  Mouse(viewport, QEvent::MouseButtonRelease, RowCentre(3));
  // The second press and its release add no click: row 3 is counted once.
  EXPECT_EQ(clicks_, (std::vector<int>{2, 3}));
  EXPECT_EQ(doubleClicks_, std::vector<int>{3});

  // Listing anew drops the selection without reporting a click.
  std::size_t before = clicks_.size();
  list_->SetFolder(dir_, "*.skin");
  EXPECT_EQ(list_->ListIndex(), -1);
  EXPECT_EQ(clicks_.size(), before);
}

TEST_F(ControlsTest, ImageBoxWithoutPictureShowsOnlyItsBorder) {
  auto image = controls_->CreateImageBox();
  image->SetBounds(2160, 120, 855, 855);
  auto* widget = Only<QLabel>();
  EXPECT_EQ(widget->frameShape(), QFrame::Box);
  EXPECT_EQ(widget->lineWidth(), 1);
  image->SetPicture(std::nullopt);
  EXPECT_TRUE(widget->pixmap().isNull());
  // An empty surface counts as no picture, just like nullopt.
  image->SetPicture(platform::Surface());
  EXPECT_TRUE(widget->pixmap().isNull());
  // 2160 / 15 = 144 and 855 / 15 = 57: without a picture the box keeps the size it was given.
  EXPECT_EQ(widget->geometry(), QRect(144, 8, 57, 57));
}

TEST_F(ControlsTest, ImageBoxTakesTheSizeOfItsPicture) {
  auto image = controls_->CreateImageBox();
  image->SetBounds(2160, 120, 855, 855);
  platform::Surface mascot(45, 40, platform::Rgb(10, 20, 30));
  mascot.Cls();
  // The far corner differs from the fill, so a cropped, shifted or flipped picture would fail the
  // check.
  mascot.SetPixel(44, 39, platform::Rgb(250, 0, 0));
  image->SetPicture(mascot);
  auto* widget = Only<QLabel>();
  QImage shown = widget->pixmap().toImage();
  ASSERT_EQ(shown.size(), QSize(45, 40));
  EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(shown.pixel(44, 39), qRgb(250, 0, 0));
  // The picture and its one-pixel border, at the place given.
  EXPECT_EQ(widget->geometry(), QRect(144, 8, 47, 42));
  EXPECT_EQ(widget->contentsRect().size(), QSize(45, 40));
  image->SetPicture(std::nullopt);
  EXPECT_TRUE(widget->pixmap().isNull());
}

}  // namespace
