// The library folders and the page's list of collections: free names, in-place
// renaming with its refusals, removal and loading.
#include "MarluneLibrary.h"
#include "SpotColourCollection.h"
#include "SpotFixture.h"

#include "Localize.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace spottest;

namespace {

// Maps a collection name to its file, so spotPath("Reds") ends in "/Reds.xml". An empty name would
// give "/.xml", which the test of unusable names checks for.
QString spotPath(const QString& name) { return ColourCollection::spotFolder() + "/" + name + ".xml"; }

// A list with its message box recorded, rows typed in as the user would.
class CollectionList : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    list.showMessage = [this](const QString& m) { messages << m; };
    list.resize(200, 200);
  }
  // Goes through the real cell editor rather than the model, so the list's own checks on a new
  // name run. The ASSERT leaves this helper only; a test that calls it goes on after a failure
  // here.
  void type(int row, const QString& text) {
    list.EditCell(row, 0, false);
    QLineEdit* editor = list.ActiveEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits from the event loop.
    QApplication::processEvents();
  }
  QStringList names() const {
    QStringList out;
    for (int row = 0; row < list.RowCount(); ++row)
      out << list.CellText(row, 0);
    return out;
  }

  SpotColourCollection list;
  // Grows for the whole test, so a test that counts refusals per attempt clears it first.
  QStringList messages;
};

}  // namespace

TEST_F(CollectionList, NewCollectionsTakeTheFirstFreeName) {
  struct Case {
    QStringList rows;
    QString created;
  };
  // The number is the lowest that is free, and the bare name counts as free even when "Untitled 1"
  // is taken. A row "untitled" blocks "Untitled" because names are compared without regard to
  // case, hence "Untitled 1".
  const Case cases[] = {
      {{}, "Untitled"},
      {{"Untitled", "Untitled 1"}, "Untitled 2"},
      {{"untitled"}, "Untitled 1"},
      {{"Untitled 1"}, "Untitled"},
  };
  for (const Case& c : cases) {
    // Both the files and the rows of the case before must go, since either of them can make a name
    // taken.
    QDir(ColourCollection::spotFolder()).removeRecursively();
    list.DeleteAllRows();
    for (const QString& row : c.rows)
      list.AddCollection(row, false);
    list.AddCollection(QStringLiteral("Untitled"), false);
    EXPECT_EQ(list.CellText(list.LastIndex(), 0), c.created) << c.rows.join(",").toStdString();
    EXPECT_TRUE(QFileInfo::exists(spotPath(c.created)));
    EXPECT_EQ(list.collectionAt(list.LastIndex())->GetName(), c.created);
    // Passing false adds the row without choosing it, so the list still has no selection.
    EXPECT_EQ(list.ListIndex(), -1);
  }
}

TEST_F(CollectionList, AFileNoRowShowsIsNeverReplaced) {
  // No collection has been made yet in this test, so the folder must be created before a file can
  // be put in it.
  QDir().mkpath(ColourCollection::spotFolder());
  vdt::test::writeFile(spotPath("Untitled"), "precious");
  list.AddCollection(QStringLiteral("Untitled"), false);
  // The list was empty, so only the file on disk can have pushed the new name on to "Untitled 1".
  EXPECT_EQ(list.CellText(0, 0), "Untitled 1");
  EXPECT_EQ(fileText(spotPath("Untitled")), "precious");
}

TEST_F(CollectionList, AddingToEditSelectsTheRowAndOpensItsName) {
  list.show();
  // Attached before the row is added, because the selection made inside AddCollection is what
  // should raise Change.
  QSignalSpy change(&list, &kvListBox::Change);
  list.AddCollection(QStringLiteral("Untitled"), true);
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_GE(change.count(), 1);
  ASSERT_NE(list.ActiveEditor(), nullptr);
  EXPECT_EQ(list.ActiveEditor()->selectedText(), "Untitled");
  // Typing replaces the name, and the file follows.
  QTest::keyClicks(list.ActiveEditor(), "Greens");
  QTest::keyClick(list.ActiveEditor(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(list.collectionAt(0)->GetName(), "Greens");
  EXPECT_TRUE(QFileInfo::exists(spotPath("Greens")));
  EXPECT_FALSE(QFileInfo::exists(spotPath("Untitled")));
}

// One click on a collection's name chooses it; only a click on the chosen
// one opens its name for editing, so a collection is never renamed by the
// click that picks it.
TEST_F(CollectionList, TheFirstClickChoosesACollectionTheNextOpensItsName) {
  list.AddCollection(QStringLiteral("Reds"), false);
  list.AddCollection(QStringLiteral("Blues"), false);
  list.show();
  // The click below is aimed at a row's rectangle, so the window has to be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QSignalSpy changed(&list, &kvListBox::Change);
  // Mouse events for an item view go to its viewport, and visualRect answers in viewport
  // coordinates, so the two fit together.
  const auto click = [this](int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 0)).center());
    QApplication::processEvents();
  };
  // Row 0 comes last on purpose: it is then the chosen row, and the click after the loop is the
  // second one on it.
  for (int row : {1, 0}) {
    SCOPED_TRACE(row);
    click(row);
    EXPECT_EQ(list.ListIndex(), row);
    EXPECT_EQ(list.ActiveEditor(), nullptr);
  }
  EXPECT_EQ(changed.count(), 2);
  click(0);
  EXPECT_EQ(list.ListIndex(), 0);
  ASSERT_NE(list.ActiveEditor(), nullptr);
  EXPECT_EQ(list.ActiveEditor()->text(), "Reds");
}

TEST_F(CollectionList, RenamingInPlace) {
  list.show();
  list.AddCollection(QStringLiteral("Reds"), false);
  list.AddCollection(QStringLiteral("Blues"), false);
  // Made after both rows are added, so the counts below cover the typed names alone.
  QSignalSpy updated(&list, &SpotColourCollection::nameUpdated);

  // Another collection's name: refused, the old name shown again.
  type(0, QStringLiteral("Blues"));
  EXPECT_EQ(messages, QStringList{Localize::klErrorNameInUse()});
  EXPECT_EQ(list.CellText(0, 0), "Reds");
  EXPECT_TRUE(QFileInfo::exists(spotPath("Reds")));
  EXPECT_EQ(updated.count(), 0);

  // Only the case changes: nothing is renamed, the row shows what was typed.
  type(0, QStringLiteral("REDS"));
  EXPECT_EQ(list.CellText(0, 0), "REDS");
  // The row and the collection differ from here on: the cell reads "REDS" while the collection and
  // its file stay "Reds".
  EXPECT_EQ(list.collectionAt(0)->GetName(), "Reds");
  EXPECT_EQ(updated.count(), 0);

  // A free name renames the file and tells the page once.
  type(0, QStringLiteral("Warm Reds"));
  EXPECT_EQ(list.collectionAt(0)->GetName(), "Warm Reds");
  EXPECT_TRUE(QFileInfo::exists(spotPath("Warm Reds")));
  EXPECT_FALSE(QFileInfo::exists(spotPath("Reds")));
  // A running total: the refused name and the change of case added nothing, so this single signal
  // belongs to "Warm Reds".
  EXPECT_EQ(updated.count(), 1);
}

TEST_F(CollectionList, NamesThatCannotBeFilesKeepTheOldName) {
  list.show();
  list.AddCollection(QStringLiteral("Reds"), false);
  // An empty name, a path out of the folder, a path into a subfolder and a leading dot. Each must
  // give exactly one message and leave row, collection and file as they were.
  for (const QString& bad : {QString(), QStringLiteral("../Reds"), QStringLiteral("a/b"), QStringLiteral(".hidden")}) {
    messages.clear();
    type(0, bad);
    EXPECT_EQ(messages.size(), 1) << bad.toStdString();
    EXPECT_EQ(list.CellText(0, 0), "Reds");
    EXPECT_EQ(list.collectionAt(0)->GetName(), "Reds");
  }
  EXPECT_TRUE(QFileInfo::exists(spotPath("Reds")));
  EXPECT_FALSE(QFileInfo::exists(ColourCollection::spotFolder() + "/.xml"));
}

TEST_F(CollectionList, RemovingTheSelectedCollection) {
  for (const char* name : {"A", "B", "C"})
    list.AddCollection(QString::fromLatin1(name), false);
  // The rows were added with false, so nothing is selected and the call must leave all three in
  // place.
  list.removeSelectedCollection();
  EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
  // Index 1 is "B"; removing it takes both its row and its file, and the neighbours keep their
  // order.
  list.setListIndex(1);
  list.removeSelectedCollection();
  EXPECT_EQ(names(), (QStringList{"A", "C"}));
  EXPECT_FALSE(QFileInfo::exists(spotPath("B")));
  EXPECT_TRUE(QFileInfo::exists(spotPath("A")));
}

TEST_F(CollectionList, LoadListsStoredCollectionsEveryTime) {
  // Each temporary writes its file in the constructor and is gone at once, which leaves stored
  // files for Load to find.
  for (const char* name : {"Pastels", "Brand"})
    ColourCollection{QString::fromLatin1(name)};
  vdt::test::writeFile(ColourCollection::spotFolder() + "/Capitals.XML", "<ColourCollection/>");
  vdt::test::writeFile(ColourCollection::spotFolder() + "/notes.txt", "not a collection");
  list.Load();
  // The rows come in name order, not in the order the files were made. "Capitals.XML" shows that
  // the extension matches in either case, and "notes.txt" gets no row.
  EXPECT_EQ(names(), (QStringList{"Brand", "Capitals", "Pastels"}));
  EXPECT_EQ(list.CellType(0, 0), int(kvListBox::TypeEditable));
  list.Load();
  // Load appends without clearing, so the same three files listed twice make 3 + 3 = 6 rows. A
  // caller that wants a fresh list has to empty it first.
  EXPECT_EQ(list.RowCount(), 6);
}

TEST_F(CollectionList, LibraryFoldersAreMadeOnDemand) {
  // Without a folder name there is no path to give, so the answer is an empty string.
  EXPECT_TRUE(MarluneLibrary::getMarluneUserFolder(QString()).isEmpty());
  const QString decks = MarluneLibrary::getCustomFandeckFolder();
  EXPECT_TRUE(decks.endsWith("/Libraries/Decks"));
  // Nothing in the test makes this folder; asking for its path is enough to create it.
  EXPECT_TRUE(QFileInfo(decks).isDir());
  const auto viewer = MarluneLibrary::getProfileViewerColourCollection();
  EXPECT_EQ(viewer->GetName(), "Colors");
  EXPECT_TRUE(QFileInfo::exists(MarluneLibrary::getMarluneUserFolder("ProfileViewer") + "/Colors.xml"));
}
