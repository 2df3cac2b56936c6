// MenuBar1: built once, its menus, captions, shortcuts and separators, the window's menu-item
// accessors, the quit item, and the edit items on the focused text control.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "shell/menubar1.h"
#include "shell/window1.h"
#include "shell_fixture.h"

namespace {

using MenuBarTest = ShellTest;

// Expected state of one edit-menu entry. The stored shortcut and the toolkit binding differ on
// purpose: a stored "Cmd+Z" must be bound as Ctrl+Z, and an empty shortcut must bind no keys.
struct ItemCase {
  const char* name;
  const char* caption;
  const char* shortcut;  // as stored; "" for none
  const char* qt_keys;   // what the toolkit binds
  bool separator;
};

// The order of the rows matters: row i is compared with both edit->Item(i) and the i-th QAction of
// the shown menu. Both separators keep the caption "-" and have no shortcut.
const ItemCase kEditItems[] = {
    {"EditUndo", "&Rückgängig", "Cmd+Z", "Ctrl+Z", false},
    {"UntitledMenu1", "-", "", "", true},
    {"EditCut", "&Ausschneiden", "Cmd+X", "Ctrl+X", false},
    {"EditCopy", "&Kopieren", "Cmd+C", "Ctrl+C", false},
    {"EditPaste", "&Einfügen", "Cmd+V", "Ctrl+V", false},
    {"EditClear", "&Löschen", "", "", false},
    {"UntitledMenu0", "-", "", "", true},
    {"EditSelectAll", "&Alles auswählen", "Cmd+A", "Ctrl+A", false},
};

TEST_F(MenuBarTest, BuiltOnceWithTheFileAndEditMenus) {
  auto bar = MenuBar1();
  // Two calls must give the same object, so the bar is built once and then shared.
  EXPECT_EQ(MenuBar1().get(), bar.get());
  ASSERT_EQ(bar->Count(), 2);
  EXPECT_EQ(bar->Item(0)->Name(), "FileMenu");
  EXPECT_EQ(bar->Item(0)->Text(), "&Ablage");
  EXPECT_EQ(bar->Item(0)->Shortcut(), "");
  EXPECT_EQ(bar->Item(1)->Name(), "EditMenu");
  EXPECT_EQ(bar->Item(1)->Text(), "&Bearbeiten");
  EXPECT_EQ(bar->Item(1)->Shortcut(), "");

  // Child finds a direct child by its name; a Count of 1 means the file menu holds the quit item
  // and nothing else.
  auto file = bar->Child("FileMenu");
  ASSERT_EQ(file->Count(), 1);
  auto quit = file->Item(0);
  EXPECT_EQ(quit->Name(), "FileQuit");
  EXPECT_EQ(quit->Text(), "Beenden");
  EXPECT_EQ(quit->Shortcut(), "Cmd+Q");
  EXPECT_EQ(quit->Action()->shortcut(), QKeySequence("Ctrl+Q"));
  // As<fw::QuitMenuItem> is nil unless the item is of that class, so a non-nil result proves that
  // the quit item has the quitting class and is not only a caption.
  EXPECT_FALSE(quit.As<fw::QuitMenuItem>().IsNil());
}

TEST_F(MenuBarTest, EditMenuHasItsEightEntriesInOrder) {
  auto edit = MenuBar1()->Child("EditMenu");
  ASSERT_EQ(edit->Count(), 8);
  const QList<QAction*> shown = edit->Menu()->actions();
  ASSERT_EQ(shown.size(), 8);
  // Each entry is checked on both sides, the framework item and the Qt action, so a stored caption
  // or shortcut that the toolkit does not show fails under that entry's name.
  for (int i = 0; i < 8; ++i) {
    const ItemCase& c = kEditItems[i];
    SCOPED_TRACE(c.name);
    auto item = edit->Item(i);
    EXPECT_EQ(item->Name(), c.name);
    EXPECT_EQ(item->Text(), c.caption);
    EXPECT_EQ(item->Shortcut(), c.shortcut);
    EXPECT_TRUE(item->AutoEnabled());
    EXPECT_TRUE(item->Visible());
    EXPECT_EQ(item->IsSeparator(), c.separator);
    // The item and the shown menu hold one and the same QAction, compared by pointer.
    EXPECT_EQ(shown[i], item->Action());
    EXPECT_EQ(shown[i]->isSeparator(), c.separator);
    EXPECT_EQ(shown[i]->shortcut(), QKeySequence(QString::fromUtf8(c.qt_keys)));
    // The stored caption of a separator stays "-"; the toolkit gets a line with no text to draw.
    EXPECT_EQ(shown[i]->text(), c.separator ? QString() : QString::fromUtf8(c.caption));
  }
}

TEST_F(MenuBarTest, ApplicationAndWindowShareTheOneMenuBar) {
  auto w = Window1();
  EXPECT_EQ(w->MenuBar().get(), MenuBar1().get());
  // The window's QMenuBar holds one action per top menu, and its text keeps the & marker as
  // stored.
  const QList<QAction*> menus = w->Widget()->menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QString("&Ablage"));
  EXPECT_EQ(menus[1]->text(), QString("&Bearbeiten"));
  // Pointer equality shows that the window displays the QMenu built by the shared bar, not a copy
  // of it.
  EXPECT_EQ(menus[1]->menu(), MenuBar1()->Child("EditMenu")->Menu());
}

TEST_F(MenuBarTest, WindowAccessorsFindTheItemsByName) {
  auto w = Window1();
  struct {
    fw::Ref<fw::MenuItem> item;
    const char* name;
  } const cases[] = {{w->EditMenu(), "EditMenu"},
                     {w->EditSelectAll(), "EditSelectAll"},
                     {w->UntitledMenu0(), "UntitledMenu0"},
                     {w->EditClear(), "EditClear"},
                     {w->EditPaste(), "EditPaste"},
                     {w->EditCopy(), "EditCopy"},
                     {w->EditCut(), "EditCut"},
                     {w->UntitledMenu1(), "UntitledMenu1"},
                     {w->EditUndo(), "EditUndo"},
                     {w->FileMenu(), "FileMenu"},
                     {w->FileQuit(), "FileQuit"}};
  for (const auto& c : cases) {
    // Every accessor in the array has already run by this point, so none of them may throw while
    // the bar is attached.
    ASSERT_FALSE(c.item.IsNil()) << c.name;
    EXPECT_EQ(c.item->Name(), c.name);
  }
  EXPECT_EQ(w->EditSelectAll().get(), MenuBar1()->Child("EditMenu")->Child("EditSelectAll").get());
  // Lookup on the bar does not descend into the edit menu, so a grandchild's name gives nil.
  EXPECT_TRUE(MenuBar1()->Child("EditSelectAll").IsNil()) << "Child looks only at direct children";

  // Once the window has no menu bar, the accessors have nowhere to look and raise instead of
  // returning nil.
  w->SetMenuBar(nullptr);
  EXPECT_THROW(w->EditCopy(), fw::NilObjectException);
}

TEST_F(MenuBarTest, AttachingToAMissingMenuRaisesNilObjectException) {
  // A bare bar with no menus: Child returns nil, calling through that nil raises, and adding a
  // null menu raises too.
  fw::MenuBar bar;
  auto item = fw::Ref<fw::MenuItem>::Make();
  EXPECT_THROW(bar.Child("FileMenu")->AddMenu(item), fw::NilObjectException);
  EXPECT_THROW(bar.AddMenu(nullptr), fw::NilObjectException);
}

TEST_F(MenuBarTest, ChoosingBeendenQuitsWithExitCodeZero) {
  auto w = Window1();
  w->FileQuit()->Action()->trigger();
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitCode(), 0);
}

TEST_F(MenuBarTest, ControlQQuitsFromTheWindow) {
  auto w = Window1();
  QMainWindow* top = w->Widget();
  // The key click reaches the shortcut only in the active window; the wait stops the test before
  // quit state is checked with no key delivered.
  QApplication::setActiveWindow(top);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  QTest::keyClick(top, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitCode(), 0);
}

TEST_F(MenuBarTest, SelectAllAndCopyWorkInTheLog) {
  auto w = Window1();
  // Value 1 selects the log tab, so the log widget is shown and can take the focus.
  w->TabPanel1()->SetValue(1);
  QApplication::setActiveWindow(w->Widget());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->Widget()));
  auto log = w->TextArea1_console();
  log->SetText("INITIALISING: [Platform 0]");
  log->Widget()->setFocus();
  // processEvents lets the focus change land before the check; the edit items act on whichever
  // widget has the focus.
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), log->Widget());
  // Clearing the clipboard first means the later clipboard check can pass only because of the
  // copy.
  QApplication::clipboard()->clear();

  w->EditSelectAll()->Action()->trigger();
  EXPECT_EQ(log->Widget()->textCursor().selectedText(), QString("INITIALISING: [Platform 0]"));
  w->EditCopy()->Action()->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), QString("INITIALISING: [Platform 0]"));

  // The log is read-only: cut, clear and paste leave it as it is.
  w->EditCut()->Action()->trigger();
  w->EditClear()->Action()->trigger();
  w->EditPaste()->Action()->trigger();
  EXPECT_EQ(log->Text(), "INITIALISING: [Platform 0]");
}

}  // namespace
