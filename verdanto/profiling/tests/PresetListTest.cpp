// The preset list of the build-settings page: which files it lists and in
// what order, what choosing a row writes into the page, the return to
// "Custom", and saving and deleting the user's own presets with their
// refusals and questions.
#include "PresetPageFixture.h"

#include "AppFileTypes.h"
#include "Localize.h"
#include "PresetSeparation.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

using namespace proftest;

// Writes preset files into the built-in and saved folders, opens a build-settings page on them and
// checks rows, fields and files after each action. A page reads the folders when it opens, so
// files are laid down before openPage, and a second page shows what a save or delete really left
// on disk. The page's dialogs are answered by the fixture: typedNames supplies names to the save
// prompt and confirmAnswer the reply to questions, while proposals, questions and messages record
// what the user would have seen.
TEST_F(PresetPage, RowsFollowTheFileNamesAndSkipWhatIsNoPreset) {
  builtInPreset("a.xml", "Zeta");
  builtInPreset("B.xml", "Alpha");
  builtInPreset("_hidden.xml", "Hidden");
  builtInPreset("other.txt", "Text");
  builtInPreset("untitled.xml", QString());  // no name: "Untitled"
  vdt::test::writeFile(builtIn + "/empty.xml", QByteArray());
  vdt::test::writeFile(builtIn + "/broken.xml", "not xml at all");
  struct Case {
    QStringList saved;  // file names of saved presets, each named "Mine " + file
    QStringList expected;
  };
  const QString sep = QStringLiteral("-");
  // Rows follow the file names without regard to letter case: a.xml before B.xml, although "Zeta"
  // sorts after "Alpha". Names with a leading underscore, a foreign extension or unreadable
  // content give no row, and saved presets need their own extension, so d.xml is left out. The
  // separator appears only when saved presets follow.
  const Case cases[] = {
      {{}, {Localize::klCustom(), "Zeta", "Alpha"}},
      {{"b.verdantosettings", "A.verdantosettings", "_c.verdantosettings", "d.xml"},
       {Localize::klCustom(), "Zeta", "Alpha", sep, "Mine A.verdantosettings", "Mine b.verdantosettings"}},
  };
  // The files stay between the cases; the first case saves none, so the second starts from the
  // same built-in folder.
  for (const Case& c : cases) {
    for (const QString& file : c.saved)
      savedPreset(file, "Mine " + file);
    auto page = openPage();
    EXPECT_EQ(rows(*page), c.expected);
    EXPECT_EQ(page->SeparationPresetList->ListIndex(), 0);
    EXPECT_FALSE(page->deleteSaved->isEnabled());
  }
}

TEST_F(PresetPage, WithoutABuiltInFolderOnlyCustomIsListed) {
  savedPreset("mine.verdantosettings", "Mine");
  // Removed before the page opens. A missing built-in folder ends the listing at "Custom", even
  // though a saved preset exists; an empty one, as in the next test, does not.
  QDir(builtIn).removeRecursively();
  EXPECT_EQ(rows(*openPage()), QStringList{Localize::klCustom()});
}

TEST_F(PresetPage, SavedPresetsWithAnEmptyBuiltInFolderFollowTheSeparator) {
  savedPreset("mine.verdantosettings", "Mine");
  EXPECT_EQ(rows(*openPage()), (QStringList{Localize::klCustom(), "-", "Mine"}));
}

TEST_F(PresetPage, TheShippedPresetsAreListedInBothRegions) {
  // Reads the presets of the application bundle itself instead of test files, so a renamed or
  // added shipped preset must be matched here.
  Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources"));
  for (const char* region : {"EU", "NA"}) {
    // The region is static and must be set before the page opens; both regions are expected to
    // give the same rows.
    ConfigurationUtilities::currentRegion = QString::fromLatin1(region);
    EXPECT_EQ(rows(*openPage()), (QStringList{Localize::klCustom(), "Coated Paper", "Newsprint", "Uncoated Paper"}))
        << region;
  }
}

TEST_F(PresetPage, ABuiltInPresetFillsThePageAndAnEditReturnsToCustom) {
  // The numbers are total 300, black start 0, black limit 90, GCR 60 and curve 5, as the checks
  // below show.
  builtInPreset("press.xml", "Press", 300, 0, 90, 60, 5);
  // Curve 1 belongs to no row of the curve list, while the other values are ordinary.
  builtInPreset("odd.xml", "Odd curve", 320, 10, 80, 30, 1);
  auto page = openPage();
  page->SeparationPresetList->setListIndex(rowOf(*page, "Press"));
  EXPECT_EQ(page->tac->text(), "300");
  EXPECT_EQ(page->blackStart->text(), "1");  // the preset's 0 is held to the field's range
  EXPECT_EQ(page->blackLimit->text(), "90");
  EXPECT_EQ(page->gcrAmount->text(), "60");
  EXPECT_EQ(page->blackCurveType->Text(), Localize::klHeavy());
  // The preference is not the preset's own number: curve 5 is kept as 2. The saving test shows the
  // same distance, with row 3 written as curve 6.
  EXPECT_EQ(Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve")), 2);
  // Writing the preset did not return the list to "Custom".
  EXPECT_EQ(page->SeparationPresetList->Text(), "Press");
  EXPECT_FALSE(page->deleteSaved->isEnabled());
  // A built-in preset leaves the settings name empty, so a later save proposes no name.
  EXPECT_TRUE(page->settingsName.isEmpty());
  EXPECT_TRUE(page->Timer2->isActive());

  // A curve no row carries leaves the curve as it was.
  page->SeparationPresetList->setListIndex(rowOf(*page, "Odd curve"));
  EXPECT_EQ(page->blackCurveType->Text(), Localize::klHeavy());
  // The unknown curve does not stop the rest of the preset from being written.
  EXPECT_EQ(page->tac->text(), "320");

  // An edit means the fields no longer match the built-in preset, so the list goes to "Custom".
  // That change of row must not write anything itself, or the 280 just typed would be lost.
  page->tac->setText("280");
  EXPECT_EQ(page->SeparationPresetList->ListIndex(), 0);
  EXPECT_EQ(page->tac->text(), "280");
  // On "Custom" an edit leaves the list alone.
  page->gcrAmount->setText("20");
  EXPECT_EQ(page->SeparationPresetList->ListIndex(), 0);
}

TEST_F(PresetPage, ASavedPresetStaysChosenWhileItIsEdited) {
  // Curve 7 is the row "Max" checked below.
  savedPreset("mine.verdantosettings", "Mine", 280, 5, 95, 40, 7);
  auto page = openPage();
  const qint64 row = rowOf(*page, "Mine");
  page->SeparationPresetList->setListIndex(row);
  EXPECT_TRUE(page->deleteSaved->isEnabled());
  EXPECT_EQ(page->settingsName, "Mine");
  EXPECT_EQ(page->blackCurveType->Text(), Localize::klMax());
  // Unlike a built-in preset, the user's own one stays chosen, so that saving can write the edit
  // back under the same name.
  page->tac->setText("250");
  page->blackCurveType->setListIndex(0);
  EXPECT_EQ(page->SeparationPresetList->ListIndex(), row);
  EXPECT_TRUE(page->deleteSaved->isEnabled());
}

TEST_F(PresetPage, SavingUnderANewNameWritesTheFileAndAppendsItsRow) {
  builtInPreset("press.xml", "Press");
  auto page = openPage();
  page->tac->setText("310");
  // The fraction is cut off, not rounded: 12.7 is stored as 12.
  page->blackStart->setText("12.7");
  page->blackCurveType->setListIndex(3);
  // The characters <, > and & have a meaning in XML, so the name must be escaped in the file and
  // read back unchanged.
  typedNames << "Gloss <A> & B";
  page->SaveSettings_Action();
  // Nothing saved is chosen, so the prompt opens with an empty proposal.
  EXPECT_EQ(proposals, QStringList{QString()});
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_TRUE(messages.isEmpty());
  // No separator before the first preset saved on this page.
  EXPECT_EQ(rows(*page), (QStringList{Localize::klCustom(), "Press", "Gloss <A> & B"}));
  EXPECT_EQ(page->SeparationPresetList->ListIndex(), 2);
  EXPECT_EQ(page->settingsName, "Gloss <A> & B");
  EXPECT_TRUE(page->deleteSaved->isEnabled());
  // Read back from the file, so the check does not depend on what the page holds in memory.
  const PresetSeparation stored(savedFolder() + "/Gloss <A> & B.verdantosettings", true);
  EXPECT_EQ(stored.name, "Gloss <A> & B");
  EXPECT_EQ(stored.tac, 310);
  EXPECT_EQ(stored.kstart, 12);
  EXPECT_EQ(stored.kcurve, 6);
  // These two were not touched above; they are the values the page opened with.
  EXPECT_EQ(stored.gcr, 75);
  EXPECT_EQ(stored.kmax, 100);
  // A new page lists it after the separator.
  EXPECT_EQ(rows(*openPage()), (QStringList{Localize::klCustom(), "Press", "-", "Gloss <A> & B"}));
}

TEST_F(PresetPage, SavingUnderTheChosenPresetsNameUpdatesItsRowWithoutAsking) {
  savedPreset("mine.verdantosettings", "Mine");
  auto page = openPage();
  page->SeparationPresetList->setListIndex(rowOf(*page, "Mine"));
  // Taken before the save, to show that the row is updated and no second one is added.
  const qint64 count = page->SeparationPresetList->ListCount();
  page->tac->setText("222");
  typedNames << "Mine";
  page->SaveSettings_Action();
  EXPECT_EQ(proposals, QStringList{"Mine"});
  // The user saves over the preset that is chosen, so no question is needed.
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(page->SeparationPresetList->ListCount(), count);
  EXPECT_EQ(page->SeparationPresetList->Text(), "Mine");
  // Row and file must both carry the new value: choosing a row fills the page from its tag, and an
  // old tag would bring back the former total.
  EXPECT_EQ(page->SeparationPresetList->RowTag(rowOf(*page, "Mine")).as<PresetSeparation>()->tac, 222);
  EXPECT_EQ(PresetSeparation(savedFolder() + "/mine.verdantosettings", true).tac, 222);
}

TEST_F(PresetPage, SavingUnderAnotherSavedPresetsNameAsksThenUpdatesThatRow) {
  savedPreset("First.verdantosettings", "First", 280);
  savedPreset("Second.verdantosettings", "Second", 260);
  auto page = openPage();
  page->SeparationPresetList->setListIndex(rowOf(*page, "First"));
  page->tac->setText("200");
  const QStringList before = rows(*page);

  // With the question refused, the rows, the file of "Second" and the choice of "First" must all
  // be as before.
  confirmAnswer = false;
  typedNames << "Second";
  page->SaveSettings_Action();
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].contains("Second"));
  EXPECT_EQ(rows(*page), before);
  EXPECT_EQ(PresetSeparation(savedFolder() + "/Second.verdantosettings", true).tac, 260);
  EXPECT_EQ(page->SeparationPresetList->Text(), "First");

  // Letter case does not make another name.
  confirmAnswer = true;
  // "second" is taken for the existing "Second", so the question comes again and that preset is
  // replaced.
  typedNames << "second";
  page->SaveSettings_Action();
  ASSERT_EQ(questions.size(), 2);
  EXPECT_EQ(rows(*page).size(), before.size());
  // The row and the settings name take the spelling just typed.
  EXPECT_EQ(page->SeparationPresetList->Text(), "second");
  EXPECT_EQ(page->settingsName, "second");
  EXPECT_EQ(page->SeparationPresetList->RowTag(page->SeparationPresetList->ListIndex()).as<PresetSeparation>()->tac,
            200);
  // "First" was the chosen row while its fields were edited, but the edit was saved under the
  // other name; its own file keeps 280.
  EXPECT_EQ(PresetSeparation(savedFolder() + "/First.verdantosettings", true).tac, 280);
  // Searched without regard to letter case, so a second file differing only in case would show up
  // as a second row.
  const QStringList listed = rows(*openPage());
  EXPECT_EQ(listed.filter("second", Qt::CaseInsensitive).size(), 1) << listed.join(",").toStdString();
}

TEST_F(PresetPage, ASaveNeverPutsASavedPresetOnCustomOrABuiltInRow) {
  builtInPreset("press.xml", "Press");
  savedPreset("mine.verdantosettings", "Mine");
  for (const QString& chosen : {Localize::klCustom(), QStringLiteral("Press")}) {
    auto page = openPage();
    // "Mine" is chosen first and then left, so anything still remembered from it would show in the
    // save.
    page->SeparationPresetList->setListIndex(rowOf(*page, "Mine"));
    page->SeparationPresetList->setListIndex(rowOf(*page, chosen));
    EXPECT_TRUE(page->settingsName.isEmpty());
    // With "Press" chosen this edit moves the list to "Custom", so in both passes the save starts
    // from there.
    page->tac->setText("199");
    typedNames << "Mine";
    page->SaveSettings_Action();
    // "Custom" carries no preset, and a save must not give it one.
    EXPECT_FALSE(page->presetAt(0));
    const auto press = page->SeparationPresetList->RowTag(rowOf(*page, "Press")).as<PresetSeparation>();
    ASSERT_TRUE(press);
    EXPECT_FALSE(press->userSaved);
    EXPECT_EQ(rows(*page).filter("Mine").size(), 1);
    EXPECT_EQ(page->SeparationPresetList->Text(), "Mine");
    EXPECT_EQ(PresetSeparation(savedFolder() + "/mine.verdantosettings", true).tac, 199);
  }
  // One question in each pass: "Mine" exists but is no longer the chosen preset.
  EXPECT_EQ(questions.size(), 2);
}

TEST_F(PresetPage, ANameThatIsNoPlainFileNameIsRefusedAndNothingIsWritten) {
  auto page = openPage();
  const QStringList before = rows(*page);
  const QString folder = savedFolder();
  // Path separators, a leading dot, the parent folder and a control character: each would lead out
  // of the folder, hide the file or make an unusable name.
  for (const QString& name : {QStringLiteral("../outside"), QStringLiteral("a/b"), QStringLiteral(".hidden"),
                              QStringLiteral(".."), QStringLiteral("tab\there")}) {
    // Cleared on each pass, so exactly one message can be asked for per name.
    messages.clear();
    typedNames << name;
    page->SaveSettings_Action();
    EXPECT_EQ(messages.size(), 1) << name.toStdString();
    EXPECT_EQ(rows(*page), before) << name.toStdString();
  }
  // Hidden entries are included, as a file written for ".hidden" would otherwise go unnoticed.
  EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(folder + "/../outside.verdantosettings"));
}

TEST_F(PresetPage, AnEmptyNameSavesNothing) {
  auto page = openPage();
  page->SaveSettings_Action();  // the prompt's Cancel
  // The prompt did appear; it is the empty answer that ends the save, without a message.
  EXPECT_EQ(proposals.size(), 1);
  EXPECT_EQ(rows(*page), QStringList{Localize::klCustom()});
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PresetPage, FolderAndWriteErrorsAreReportedNotRaised) {
  auto page = openPage();
  // The file's place is taken by a folder: the write fails.
  QDir().mkpath(savedFolder() + "/Taken.verdantosettings/inner");
  typedNames << "Taken";
  // Any question about replacing is answered yes, so only the failed write can stop the save.
  confirmAnswer = true;
  EXPECT_NO_THROW(page->SaveSettings_Action());
  EXPECT_EQ(messages, QStringList{Localize::klCannotWriteToDirectory()});
  // The row is added only after a successful write, so a failure leaves the list as it was.
  EXPECT_EQ(rows(*page), QStringList{Localize::klCustom()});

  // The folder's place is taken by a file: it cannot be made.
  QDir(savedFolder()).removeRecursively();
  // With a plain file under the folder's name, the folder cannot be created, and that error has to
  // reach the user the same way.
  vdt::test::writeFile(Extensions::GetSupportFolder("VIZi3") + "/profile settings", "a file");
  messages.clear();
  typedNames << "Fresh";
  EXPECT_NO_THROW(page->SaveSettings_Action());
  EXPECT_EQ(messages, QStringList{Localize::klCannotWriteToDirectory()});
  EXPECT_EQ(rows(*page), QStringList{Localize::klCustom()});
}

// A preset whose file would not read back as the settings is told, and
// neither file nor row is added; the mended name then saves.
TEST_F(PresetPage, APresetThatDoesNotReadBackIsToldAndAddsNothing) {
  auto page = openPage();
  page->tac->setText("310");
  // Half of a character pair, which no UTF-8 file holds.
  typedNames << QStringLiteral("Gloss") + QChar(0xD800);
  page->SaveSettings_Action();
  // An ASSERT, because messages[0] is read right after it.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("The preset could not be saved: ")) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains(" does not read back as its entries: its entry \"name\" reads"))
      << messages[0].toStdString();
  EXPECT_EQ(rows(*page), QStringList{Localize::klCustom()});
  // The failed attempt must not leave its file behind, or the next page would list it.
  EXPECT_TRUE(QDir(savedFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());

  messages.clear();
  typedNames << "Gloss";
  // The same page saves again after the refusal, and the total of 310 typed before is still there.
  page->SaveSettings_Action();
  EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
  EXPECT_EQ(rows(*page), (QStringList{Localize::klCustom(), "Gloss"}));
  const PresetSeparation stored(savedFolder() + "/Gloss.verdantosettings", true);
  EXPECT_EQ(stored.name, "Gloss");
  EXPECT_EQ(stored.tac, 310);
}

TEST_F(PresetPage, DeletingAsksRemovesFileAndRowAndLeavesNothingToDeleteAgain) {
  builtInPreset("press.xml", "Press");
  savedPreset("a.verdantosettings", "A");
  savedPreset("b.verdantosettings", "B");
  auto page = openPage();
  page->SeparationPresetList->setListIndex(rowOf(*page, "A"));

  // Refused, the delete changes nothing: file, row and choice all stay.
  confirmAnswer = false;
  page->deleteSaved_Action();
  EXPECT_EQ(questions, QStringList{"Are you sure you want to delete the saved separator settings?"});
  EXPECT_TRUE(QFileInfo::exists(savedFolder() + "/a.verdantosettings"));
  EXPECT_EQ(page->SeparationPresetList->Text(), "A");

  confirmAnswer = true;
  page->deleteSaved_Action();
  EXPECT_FALSE(QFileInfo::exists(savedFolder() + "/a.verdantosettings"));
  EXPECT_EQ(rows(*page), (QStringList{Localize::klCustom(), "Press", "-", "B"}));
  // The choice goes to "Custom", not to the row that moved up into the gap; otherwise a second
  // press could delete "B".
  EXPECT_EQ(page->SeparationPresetList->ListIndex(), 0);
  EXPECT_TRUE(page->settingsName.isEmpty());
  EXPECT_FALSE(page->deleteSaved->isEnabled());
  // A second delete has nothing to act on: no question, "B" stays.
  page->deleteSaved_Action();
  // Still the two questions from before.
  EXPECT_EQ(questions.size(), 2);
  EXPECT_TRUE(QFileInfo::exists(savedFolder() + "/b.verdantosettings"));
  EXPECT_EQ(rows(*openPage()), (QStringList{Localize::klCustom(), "Press", "-", "B"}));
  // A built-in preset is never deleted.
  page->SeparationPresetList->setListIndex(rowOf(*page, "Press"));
  // Built-in presets are turned away before any question, so the count stays at 2 and the file
  // remains.
  page->deleteSaved_Action();
  EXPECT_EQ(questions.size(), 2);
  EXPECT_TRUE(QFileInfo::exists(builtIn + "/press.xml"));
}

TEST_F(PresetPage, APresetWhoseFileIsGoneLeavesTheListSilently) {
  savedPreset("gone.verdantosettings", "Gone");
  auto page = openPage();
  page->SeparationPresetList->setListIndex(rowOf(*page, "Gone"));
  // Removed after the page has read the folder, so the list still has a row for a file that is no
  // longer there.
  QFile::remove(savedFolder() + "/gone.verdantosettings");
  page->deleteSaved_Action();
  // A missing file is what the delete was meant to achieve, so the row goes and no error is shown.
  EXPECT_EQ(rows(*page), QStringList{Localize::klCustom()});
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PresetPage, AFileThatCannotBeDeletedKeepsItsRowWithAMessage) {
  savedPreset("stuck.verdantosettings", "Stuck");
  auto page = openPage();
  page->SeparationPresetList->setListIndex(rowOf(*page, "Stuck"));
  // A folder with content in the file's place cannot be removed as a file.
  QFile::remove(savedFolder() + "/stuck.verdantosettings");
  // The folder inside keeps this one from being empty, so it cannot be taken away as an empty
  // folder either.
  QDir().mkpath(savedFolder() + "/stuck.verdantosettings/inner");
  page->deleteSaved_Action();
  EXPECT_EQ(messages.size(), 1);
  // The row stays chosen and the button enabled, so the list agrees with the disk and the user can
  // try again.
  EXPECT_EQ(page->SeparationPresetList->Text(), "Stuck");
  EXPECT_TRUE(page->deleteSaved->isEnabled());
}
