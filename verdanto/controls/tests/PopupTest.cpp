// The skinned pop-up menu and the profile pop-up: selection clamping, the
// Change rules, choosing from the native menu, drawing, and the registry.
#include "Binder.h"
#include "KvProfileRef.h"
#include "Localize.h"
#include "ProfilePopup.h"
#include "SkinFixture.h"
#include "TestSupport.h"
#include "Vantor.h"
#include "kvPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <lcms2.h>

#include <cstdlib>
#include <stdexcept>

using skintest::paint;
using skintest::same;
using skintest::TestSkin;

namespace {
// Each picture gets its own colour, so one pixel of a painted control tells which picture was
// drawn there. The TestSkin base is built before these members, so its folder exists when their
// initialisers write into it.
struct PopupSkin : TestSkin {
  QColor left = picture("popup", "PopupLeft", {8, 20});
  QColor leftSel = picture("popup", "PopupLeftSel", {8, 20});
  QColor fill = picture("popup", "PopupFill", {4, 20});
  QColor fillSel = picture("popup", "PopupFillSel", {4, 20});
  QColor handle = picture("popup", "PopupHandle", {20, 20});
  QColor handleSel = picture("popup", "PopupHandleSel", {20, 20});
};

// Replaces the native menu: picks the entry whose text starts with `pick`, or
// dismisses the menu when pick is empty; records what the menu held.
struct FakeMenu {
  QStringList entries;
  QString firstRaw;
  int separators = 0;
  QString checked;
  // The hook is static and its lambda holds a pointer to this object, so the FakeMenu has to be
  // alive whenever a pop-up opens its menu.
  explicit FakeMenu(QString pick) {
    kvPopupMenu::showMenu = [this, pick](QMenu& menu, const QPoint&) -> QAction* {
      entries.clear();
      if (!menu.actions().isEmpty())
        firstRaw = menu.actions().first()->text();
      QAction* chosen = nullptr;
      for (QAction* a : menu.actions()) {
        if (a->isSeparator()) {
          ++separators;
          continue;
        }
        entries << a->text().trimmed();
        if (a->isChecked())
          checked = a->text().trimmed();
        // The whole trimmed text has to match, because the first entry carries padding; with equal
        // texts the first one wins.
        if (!pick.isEmpty() && !chosen && a->text().trimmed() == pick)
          chosen = a;
      }
      return chosen;
    };
  }
};
}  // namespace

// With three rows the index is held to -1..2: 5 is stored as 2 and -7 as -1. Assigning the index
// already held, as with the second 1, still raises Change.
TEST(PopupMenu, ListIndexIsClampedAndAlwaysRaisesChange) {
  PopupSkin skin;
  kvPopupMenu menu;
  QSignalSpy change(&menu, &kvPopupMenu::Change);
  for (const char* t : {"a", "b", "c"})
    menu.addRow(t);
  EXPECT_EQ(change.count(), 0);
  const struct {
    qint64 assigned, stored;
  } cases[] = {{5, 2}, {-7, -1}, {1, 1}, {1, 1}, {-1, -1}, {0, 0}};
  int expected = 0;
  for (const auto& c : cases) {
    menu.setListIndex(c.assigned);
    EXPECT_EQ(menu.ListIndex(), c.stored) << c.assigned;
    EXPECT_EQ(change.count(), ++expected);
  }
  // Emptying the list raises one Change and leaves -1. With no rows -1 is also the highest index,
  // so the later 3 ends there too.
  menu.DeleteAllRows();
  EXPECT_EQ(change.count(), ++expected);
  EXPECT_EQ(menu.ListIndex(), -1);
  menu.setListIndex(3);
  EXPECT_EQ(menu.ListIndex(), -1);
}

TEST(PopupMenu, InsertAndRemoveKeepTheSelectionWithoutChange) {
  PopupSkin skin;
  kvPopupMenu menu;
  for (const char* t : {"a", "b", "c"})
    menu.addRow(t);
  menu.setListIndex(2);
  // The spy starts after the selection was made, so the final count of 0 covers just the inserts
  // and removals.
  QSignalSpy change(&menu, &kvPopupMenu::Change);
  // From a, b, c with 2 selected this leaves b, c with 1 selected: the index moves so that the
  // text stays.
  menu.removeRow(0);  // before the selection: the same row stays selected
  EXPECT_EQ(menu.Text(), "c");
  menu.removeRow(1);  // the selected last row: the new last row
  EXPECT_EQ(menu.ListIndex(), 0);
  EXPECT_EQ(menu.Text(), "b");
  menu.InsertRow(0, "x");  // at the selected index: the new row is selected
  EXPECT_EQ(menu.ListIndex(), 0);
  EXPECT_EQ(menu.Text(), "x");
  menu.InsertRow(1, "y");  // after the selection: it stays
  EXPECT_EQ(menu.Text(), "x");
  // The rows are x, y, b here. An insert at -1 is ignored, one at 40 appends, and removing row 40
  // does nothing, which leaves x, y, b, end: four rows, with "end" at 3.
  menu.InsertRow(-1, "z");
  menu.InsertRow(40, "end");
  menu.removeRow(40);
  EXPECT_EQ(menu.ListCount(), 4);
  EXPECT_EQ(menu.List(3), "end");
  EXPECT_EQ(menu.List(4), "");
  EXPECT_EQ(menu.List(-1), "");
  // Reading or writing the tag of a row that does not exist is harmless: the read gives an empty
  // tag and the write is dropped.
  EXPECT_TRUE(menu.RowTag(9).isNone());
  menu.setRowTag(9, kvTag::text("ignored"));
  EXPECT_EQ(change.count(), 0);
}

TEST(PopupMenu, ChoosingFromTheMenu) {
  PopupSkin skin;
  kvPopupMenu menu;
  menu.resize(120, 20);
  menu.addRow("Relative");
  menu.addSeparator();
  menu.addRow("Perceptual");
  // A row whose text is "-" shows as a separator, just like one made by addSeparator(), hence the
  // two separators counted below.
  menu.addRow("-");
  menu.addRow("Saturation");
  menu.setListIndex(0);
  QSignalSpy change(&menu, &kvPopupMenu::Change);
  {
    FakeMenu fake("Saturation");
    menu.pop();
    EXPECT_EQ(fake.entries, QStringList({"Relative", "Perceptual", "Saturation"}));
    EXPECT_EQ(fake.separators, 2);
    EXPECT_EQ(fake.checked, "Relative");
    // The first entry is padded so the menu opens about as wide as the control.
    EXPECT_TRUE(fake.firstRaw.startsWith("Relative "));
  }
  // Separators take up row numbers: Relative 0, separator 1, Perceptual 2, separator 3, Saturation
  // 4. The index is that of the row, not the position among the entries that can be chosen.
  EXPECT_EQ(menu.ListIndex(), 4);
  EXPECT_EQ(change.count(), 1);
  {
    FakeMenu fake("Saturation");  // the selected entry again: Change again
    menu.pop();
  }
  EXPECT_EQ(change.count(), 2);
  {
    FakeMenu fake("");  // dismissed
    menu.pop();
  }
  // A dismissed menu returns a null action, which changes neither the selection nor the Change
  // count.
  EXPECT_EQ(change.count(), 2);
  EXPECT_FALSE(menu.isOpen());
}

// The chosen row has to be found by its position, not by looking up its tag: rows 0 and 1 share a
// tag, so a search by tag would give 0 for "second". A row with an empty tag can be chosen as
// well.
TEST(PopupMenu, RowsSharingOneTagSelectTheRowThatWasChosen) {
  PopupSkin skin;
  kvPopupMenu menu;
  menu.resize(120, 20);
  menu.addRow("first");
  menu.addRow("second");
  menu.addRow("untagged");
  const kvTag shared = kvTag::text("same");
  menu.setRowTag(0, shared);
  menu.setRowTag(1, shared);
  menu.setRowTag(2, kvTag());
  menu.addSeparator();
  {
    FakeMenu fake("second");
    menu.pop();
  }
  EXPECT_EQ(menu.ListIndex(), 1);
  {
    FakeMenu fake("untagged");
    menu.pop();
  }
  EXPECT_EQ(menu.ListIndex(), 2);
}

TEST(PopupMenu, PressOpensTheMenuFromTheTimer) {
  PopupSkin skin;
  kvPopupMenu menu;
  menu.resize(120, 20);
  menu.addRow("one");
  menu.addRow("two");
  FakeMenu fake("two");
  // The far corner still counts as inside: 120 is accepted on a control 120 wide, and 121 is
  // refused below.
  ASSERT_TRUE(menu.Event_MouseDown(120, 20));
  EXPECT_TRUE(menu.isOpen());
  EXPECT_EQ(menu.ListIndex(), -1);  // not inside the press
  EXPECT_EQ(menu.timer()->interval(), 5);
  // The press only starts a 5 ms timer; this macro runs the event loop until the timer has opened
  // the menu and the choice has been stored.
  QTRY_COMPARE(menu.ListIndex(), qint64(1));
  EXPECT_FALSE(menu.isOpen());
  EXPECT_FALSE(menu.Event_MouseDown(121, 5));
  menu.setEnabled(false);
  EXPECT_FALSE(menu.Event_MouseDown(5, 5));
  EXPECT_FALSE(menu.isOpen());
}

// The page that holds a pop-up may go while its native menu is open (a
// workflow step replaced from a timer, a window closed): the menu closes and
// the control touches nothing of itself afterwards.
TEST(PopupMenu, PageDestroyedWhileItsMenuIsOpen) {
  enum class Gone { DeletePage, DeletePageLater, DeletePopup };
  for (const Gone gone : {Gone::DeletePage, Gone::DeletePageLater, Gone::DeletePopup}) {
    PopupSkin skin;
    // The toolkit's own menu with its own event loop.
    const auto previous = kvPopupMenu::showMenu;
    // Uses the real exec(), so that the page goes away while the pop-up's own call is still
    // waiting in a nested event loop.
    kvPopupMenu::showMenu = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
    // QPointer turns null when its object is destroyed, which lets the test see who is gone and
    // keeps the final delete from running twice.
    QPointer<QWidget> page = new QWidget;
    page->resize(300, 100);
    QPointer<kvPopupMenu> popup = new kvPopupMenu(page);
    popup->setGeometry(10, 10, 120, 20);
    popup->addRow("one");
    popup->addRow("two");
    popup->setListIndex(0);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));

    bool removedWhileOpen = false;
    QTimer remover;
    remover.setInterval(10);
    // Fires every 10 ms and waits until a QMenu is the active popup, so the removal happens inside
    // the menu's loop and not before it.
    QObject::connect(&remover, &QTimer::timeout, [&] {
      // Only once the menu's own loop runs.
      if (!popup || !qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return;
      remover.stop();
      // Read before the switch, since the pop-up may no longer exist after it.
      removedWhileOpen = popup->isOpen();
      switch (gone) {
        case Gone::DeletePage: delete page; break;
        // The deferred delete is carried out by the menu's own loop after this handler returns,
        // not within the handler as in the other two cases.
        case Gone::DeletePageLater: page->deleteLater(); break;
        case Gone::DeletePopup: delete popup; break;
      }
    });
    remover.start();
    ASSERT_TRUE(popup->Event_MouseDown(5, 5));
    // Both conditions are needed: the pop-up is gone, and the stopped timer shows that the removal
    // above was what did it.
    QTRY_VERIFY_WITH_TIMEOUT(popup.isNull() && !remover.isActive(), 5000);
    EXPECT_TRUE(removedWhileOpen);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The event loop goes on normally afterwards.
    QTest::qWait(20);
    // Only DeletePopup leaves the page alive; in the other cases the pointer is null and the
    // delete does nothing.
    delete page;
    kvPopupMenu::showMenu = previous;
  }
}

TEST(PopupMenu, ChangeHandlerThatDestroysThePage) {
  PopupSkin skin;
  FakeMenu fake("two");
  QPointer<QWidget> page = new QWidget;
  QPointer<kvPopupMenu> popup = new kvPopupMenu(page);
  popup->addRow("one");
  popup->addRow("two");
  // The pop-up is a child of the page, so it is destroyed while it is still emitting Change from
  // within pop(). After the signal, pop() must not use any member.
  QObject::connect(popup, &kvPopupMenu::Change, [&] { delete page; });
  popup->pop();
  EXPECT_TRUE(page.isNull());
  EXPECT_TRUE(popup.isNull());
}

TEST(PopupMenu, DrawsCapsFillHandleAndFollowsItsSize) {
  PopupSkin skin;
  kvPopupMenu menu;
  menu.resize(100, 20);
  menu.setBackgroundColor(QColor(1, 2, 3));
  QImage shot = paint(menu);
  // x 2 lies in the 8 pixel left cap, x 50 in the fill, which has to cover more than its own 4
  // pixels, and x 99 in the handle at the right edge.
  EXPECT_TRUE(same(shot.pixelColor(2, 10), skin.left));
  EXPECT_TRUE(same(shot.pixelColor(50, 2), skin.fill));
  EXPECT_TRUE(same(shot.pixelColor(99, 2), skin.handle));
  menu.Event_MouseDown(5, 5);
  shot = paint(menu);
  EXPECT_TRUE(same(shot.pixelColor(2, 10), skin.leftSel));
  EXPECT_TRUE(same(shot.pixelColor(99, 2), skin.handleSel));
  // Stopped before it can open the menu; the control stays pressed, so the paint after the resize
  // still shows the selected handle.
  menu.timer()->stop();
  // A resize after the first paint composes at the new size.
  menu.resize(160, 24);
  shot = paint(menu);
  EXPECT_EQ(menu.offscreen().size(), QSize(160, 24));
  EXPECT_TRUE(same(shot.pixelColor(159, 2), skin.handleSel));
  EXPECT_TRUE(same(shot.pixelColor(50, 22), QColor(1, 2, 3)));  // below the pictures
  // While repress returns true the control paints nothing, so the picture keeps the transparent
  // ground that paint() gave it.
  menu.repress = [] { return true; };
  EXPECT_EQ(paint(menu).pixelColor(50, 2).alpha(), 0);
}

TEST(PopupMenu, TextOnlyForASelectedNonBlankRow) {
  PopupSkin skin;
  kvPopupMenu menu;
  menu.resize(140, 20);
  menu.addRow("    ");
  menu.addRow("Perceptual");
  // Painted with no selection as the reference: a selected row of spaces must give the very same
  // pixels, and a row with text must not.
  const QImage empty = paint(menu);
  menu.setListIndex(0);
  EXPECT_EQ(paint(menu), empty);
  menu.setListIndex(1);
  EXPECT_NE(paint(menu), empty);
}

TEST(PopupMenu, MissingPicturesDoNotStopPainting) {
  TestSkin skin;
  // Only the left cap exists. The parts without a picture are left out, and the background colour
  // shows where the handle would be.
  skin.picture("popup", "PopupLeft", {8, 20});
  kvPopupMenu menu;
  menu.resize(100, 20);
  menu.setBackgroundColor(QColor(1, 2, 3));
  menu.addRow("Shown");
  menu.setListIndex(0);
  QImage shot;
  EXPECT_NO_THROW(shot = paint(menu));
  EXPECT_TRUE(same(shot.pixelColor(99, 2), QColor(1, 2, 3)));
}

TEST(PopupMenu, PaddingEndsAndWidensTheFirstEntry) {
  PopupSkin skin;
  kvPopupMenu menu;
  menu.resize(300, 20);
  const QString padded = menu.PadMenuText("A");
  EXPECT_GT(padded.size(), 1);
  EXPECT_TRUE(padded.startsWith("A "));
  // At 10 pixels the text is already wider than the control, so it comes back without padding. The
  // padding loop must end in this case too.
  menu.resize(10, 20);
  EXPECT_EQ(menu.PadMenuText("Already wide"), "Already wide");
}

namespace {
// The engine of the build, its profile discovery limited to a private folder.
struct Engine {
  QString folder = vdt::test::makeTempFolder("profiles");
  Engine() {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // Has to follow the setenv: after the reset the next engine call loads the library that the
    // variable names now.
    vdt::binder::vantor().reset();
    Vantor::setProfileFolderSource([this] { return QStringList{folder}; }, [this] { return folder + "/user"; });
    Vantor::Profiles.clear();
  }
  // The folder sources capture this object, so they are taken out before it goes. The profile list
  // is shared by the whole program and is emptied for the next test.
  ~Engine() {
    Vantor::Profiles.clear();
    Vantor::setProfileFolderSource({}, {});
  }
  // An RGB profile with that description, written into the folder (not yet
  // among the loaded profiles).
  QString write(const QString& description) {
    // The running number gives p1.icc, p2.icc and so on, so profiles with the same description do
    // not overwrite each other.
    const QString file = QDir(folder).filePath(QString("p%1.icc").arg(++written));
    cmsHPROFILE p = cmsCreate_sRGBProfile();
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description.toUtf8().constData());
    // Little CMS stores its own copy of the tag, so the text is still freed here, apart from the
    // profile.
    cmsWriteTag(p, cmsSigProfileDescriptionTag, text);
    EXPECT_TRUE(cmsSaveProfileToFile(p, QFile::encodeName(file).constData()));
    cmsMLUfree(text);
    cmsCloseProfile(p);
    return file;
  }
  // A profile with that description among the engine's loaded profiles.
  KvProfileRefPtr add(const QString& description) {
    auto profile = std::make_shared<KvProfileRef>(write(description));
    EXPECT_TRUE(profile->Valid());
    Vantor::Profiles << profile;
    return profile;
  }
  int written = 0;
};
QStringList rows(const kvPopupMenu& m) {
  QStringList r;
  for (qint64 i = 0; i < m.ListCount(); ++i)
    r << m.List(i);
  return r;
}
}  // namespace

TEST(ProfilePopup, WithoutAnInstalledProfileOnlyNone) {
  PopupSkin skin;
  Engine engine;
  ProfilePopup popup;
  popup.Update();
  EXPECT_EQ(rows(popup), QStringList({Localize::klNone()}));
  EXPECT_EQ(popup.ListIndex(), 0);
  EXPECT_TRUE(popup.GetSelectedProfile().isNone());
}

// Descriptions are compared trimmed and without regard to case. Of the four profiles "coated
// fogra39" repeats the first and "NONE" repeats the fixed first row, which leaves two profile rows
// after None.
TEST(ProfilePopup, RowsFromDistinctDescriptionsOfTheColourSpace) {
  PopupSkin skin;
  Engine engine;
  auto coated = engine.add("  Coated FOGRA39  ");
  engine.add("coated fogra39");
  engine.add("NONE");
  auto news = engine.add("Newsprint");
  ProfilePopup popup;
  popup.SetColorSpace(Vantor::kvColorSpaceRGB);
  popup.Update();
  EXPECT_EQ(rows(popup), QStringList({"None", "Coated FOGRA39", "Newsprint"}));
  // Each row holds the engine's own profile object.
  EXPECT_TRUE(popup.RowTag(1).sameObject(kvTag::of(coated)));
  EXPECT_TRUE(popup.RowTag(2).sameObject(kvTag::of(news)));
  // A different object with the same description is a duplicate too: " NEWSPRINT" matches
  // "Newsprint".
  EXPECT_TRUE(popup.IsDuplicate(kvTag::of(std::make_shared<KvProfileRef>(engine.write(" NEWSPRINT")))));
  popup.setListIndex(2);
  EXPECT_TRUE(popup.GetSelectedProfile().sameObject(kvTag::of(news)));
  // The profiles written by Engine are all RGB, so a CMYK pop-up has nothing to list but None.
  ProfilePopup cmyk;
  cmyk.SetColorSpace(Vantor::kvColorSpaceCMYK);
  cmyk.Update();
  EXPECT_EQ(rows(cmyk), QStringList({"None"}));
}

TEST(ProfilePopup, ProfileSelectedRules) {
  PopupSkin skin;
  Engine engine;
  auto p = engine.add("Proof");
  // The page is never shown. What decides about the signal is therefore the pop-up's own hide(),
  // not whether it can be seen on the screen.
  QWidget page;
  ProfilePopup popup(&page);
  popup.SetColorSpace(Vantor::kvColorSpaceNone);  // every colour space
  QSignalSpy selected(&popup, &ProfilePopup::ProfileSelected);
  popup.Update();  // visible: exactly one, with no profile
  ASSERT_EQ(selected.count(), 1);
  EXPECT_TRUE(selected.last().at(1).value<kvTag>().isNone());
  popup.setListIndex(1);
  ASSERT_EQ(selected.count(), 2);
  EXPECT_TRUE(selected.last().at(1).value<kvTag>().sameObject(kvTag::of(p)));
  popup.setListIndex(1);
  EXPECT_EQ(selected.count(), 3);
  // This row becomes index 2, after None and Proof. It carries no profile, so selecting it reports
  // an empty tag.
  popup.addRow("page's own row");
  popup.setListIndex(2);
  EXPECT_TRUE(selected.last().at(1).value<kvTag>().isNone());
  popup.hide();
  popup.Update();
  // While hidden, neither the refill nor this selection raises the signal, so the count stays 4;
  // the selected profile can still be read.
  popup.setListIndex(1);
  EXPECT_EQ(selected.count(), 4);
  EXPECT_FALSE(popup.GetSelectedProfile().isNone());
}

TEST(ProfilePopup, EngineFailureLeavesTheRows) {
  PopupSkin skin;
  Engine engine;
  // Written but not loaded, so the row can only come from the engine's own search of the folder.
  engine.write("Kept");
  ProfilePopup popup;
  popup.SetColorSpace(Vantor::kvColorSpaceRGB);
  popup.Update();  // the first listing discovers the folder's profile
  ASSERT_EQ(rows(popup), QStringList({"None", "Kept"}));
  popup.setListIndex(1);
  // With no loaded profiles the next Update() has to ask the engine again, which now cannot be
  // loaded. The exception must come before any row is touched.
  Vantor::Profiles.clear();
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/no-such-libVantor.so", 1);
  vdt::binder::vantor().reset();
  EXPECT_THROW(popup.Update(), vdt::binder::FunctionNotFoundException);
  EXPECT_EQ(rows(popup), QStringList({"None", "Kept"}));
  EXPECT_EQ(popup.ListIndex(), 1);
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
}

TEST(ProfilePopup, RegistryRefillsOpenPopups) {
  PopupSkin skin;
  Engine engine;
  engine.add("First");
  ProfilePopup a, b, closed;
  for (ProfilePopup* p : {&a, &b, &closed})
    p->SetColorSpace(Vantor::kvColorSpaceRGB);
  int opened = 0;
  // Opened is raised before the pop-up enters the registry, so a handler sees it still
  // unregistered.
  QObject::connect(&a, &ProfilePopup::Opened, [&] {
    ++opened;
    EXPECT_FALSE(ProfilePopup::RegisteredPopups.contains(&a));
  });
  a.Event_Open();
  b.Event_Open();
  closed.Event_Open();
  closed.Event_Close();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ProfilePopup::RegisteredPopups, QVector<ProfilePopup*>({&a, &b}));
  a.Update();
  b.Update();
  b.setListIndex(1);
  // The engine tells of each profile it imports.
  ProfilePopup::registerWithEngine();
  // Each import refills the registered pop-ups. The description "first " equals "First" once
  // trimmed, so only "Built" adds a row.
  Vantor::importedProfile(std::make_shared<KvProfileRef>(engine.write("first ")));  // a duplicate: no row
  Vantor::importedProfile(std::make_shared<KvProfileRef>(engine.write("Built")));
  EXPECT_EQ(rows(a), QStringList({"None", "First", "Built"}));
  EXPECT_EQ(rows(b), QStringList({"None", "First", "Built"}));
  // The refill puts the selection back to None, although row 1 was selected before.
  EXPECT_EQ(b.ListIndex(), 0);
  EXPECT_TRUE(rows(closed).isEmpty());
  {
    // Destroyed without Event_Close(): the destructor has to take it out of the registry, or a
    // later import would reach a dangling pointer.
    ProfilePopup gone;
    gone.Event_Open();
  }
  EXPECT_EQ(ProfilePopup::RegisteredPopups.size(), 2);
}
