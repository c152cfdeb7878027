// The Standardize page on its own: taking a measured chart and its tolerance
// sets, showing, editing and holding them, and saving the custom standard
// with every refusal leaving the support folder as it was.
#include "HostFixture.h"

#include "ConfigurationUtilities.h"
#include "CreateCustomPrintStandardWidget.h"
#include "CustomStandardFiles.h"
#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "KvDeviceHelper.h"
#include "Preferences.h"
#include "QC.h"
#include "TestSupport.h"
#include "customStandardNotice.h"
#include "kvCheckButton.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <deque>

using canvastest::makeChart;

namespace {

// Three sets: two levels, one level with a composed-grey ΔE, and one with
// rows of different levels (it cannot be held as it was loaded).
constexpr char kThreeSets[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tolerances Name="Std" ChartFormat="3x4">
  <QCDescription GroupName="Coated" ToleranceSetNames="Press,Proof" MaximumDeltaE="2,4" AverageDeltaE="1,2"
                 DeltaEMethod="3" RoundingDeltaE="True" PaperIDs="P1" PrimaryIDs="P2,P3"/>
  <QCDescription GroupName="Uncoated" MaximumDeltaE="5" ComposedGreyDeltaE="9" DeltaEMethod="5"/>
  <QCDescription GroupName="Uneven" MaximumDeltaE="2,3" AverageDeltaE="4"/>
</Tolerances>
)";

// Puts a fake-measured chart and a page already on screen before each test. The page's messages,
// questions and notice are redirected into lists and counters here, so a test can check what the
// user would have been told and no dialog waits for an answer.
class StandardizePage : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    support = Extensions::GetSupportFolder(QStringLiteral("VIZi3"));
    // The chart below names its tolerance file "Std", so this file is what gives the page its
    // three sets once SetTarget is called.
    writeStandard("Std", kThreeSets);
    chart = makeChart(4, 1, 3, 4, 0).chart;
    chart->setTestChartName(QStringLiteral("Measured"));
    chart->setCustomTolerance(QStringLiteral("Std"));
    chart->fakeAllMeasurements(QStringLiteral("Za Dav"), 0, QString());
    page = std::make_unique<CreateCustomPrintStandardWidget>();
    page->resize(650, 500);
    page->showMessage = [this](const QString& text) { messages << text; };
    // Stands in for the question dialog: it records the text and answers with confirmAnswer. That
    // is false unless a test changes it, so overwriting has to be asked for.
    page->confirm = [this](const QString& text) {
      confirmations << text;
      return confirmAnswer;
    };
    // plainMessage and runModal belong to the class, not to a notice, so a replacement outlives
    // the test unless TearDown undoes it. The old plainMessage is kept for that.
    keptPlainMessage = customStandardNotice::plainMessage;
    // Counts the notice and presses its first button at once; a real exec() would hold the test
    // until someone closed the dialog.
    customStandardNotice::runModal = [this](customStandardNotice& notice) {
      ++notices;
      notice.kvPushButton1_Action();
    };
    page->show();
    page->Event_Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    // Connected only after Event_Open, so announced holds what later steps of a test emit, chiefly
    // a save.
    QObject::connect(page.get(), &CreateCustomPrintStandardWidget::NewVerificationTargetAvailable,
                     [this](const QString& file) { announced << file; });
  }
  // The page goes first, because its hooks and the signal connection capture this fixture. The
  // shared notice hooks are then put back before the base class tears down.
  void TearDown() override {
    page.reset();
    customStandardNotice::runModal = [](customStandardNotice& notice) { notice.exec(); };
    customStandardNotice::plainMessage = keptPlainMessage;
    HostTest::TearDown();
  }
  void writeStandard(const QString& name, const QByteArray& text) {
    vdt::test::writeFile(QC::GetQCFolder(false) + "/" + name + ".qet", text);
  }
  // Paths relative to the support folder, sorted so that two listings can be compared whatever
  // order the iterator gives. Folders are listed too, so an empty one left behind by a refused
  // save shows up. Contents are not compared; a test that cares about them reads the file itself.
  QStringList files() const {
    QStringList out;
    QDirIterator it(support, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
      out << it.next().mid(support.size() + 1);
    out.sort();
    return out;
  }
  kvListBox* list() const { return page->standardSpecification(); }
  // Tests are addressed by number and mapped to a row here, so the checks do not depend on the
  // order in which the table shows them.
  int row(int64_t test) const { return page->table()->rowOfTest(test); }
  QString text(int64_t test) const { return page->table()->toleranceText(row(test)); }
  bool ticked(int64_t test) const { return page->table()->isTicked(row(test)); }
  void name(const QString& standard, const QString& tolerance) {
    page->newCustomname()->setText(standard);
    page->customQCName()->setText(tolerance);
  }
  // The user ticks a row and types its tolerance.
  void tickAndType(int64_t test, const QString& typed) {
    const int r = row(test);
    // A simulated click lands on a point in the viewport, so the row has to be scrolled into view
    // before its rectangle is of use.
    list()->scrollToItem(list()->item(r, 0));
    // A click on a row that is already ticked would clear its tick, so in that case the tolerance
    // cell in column 2 is opened directly. An unticked row is clicked, and the click is expected
    // to open the editor by itself.
    if (!page->table()->isTicked(r))
      QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                        list()->visualRect(list()->model()->index(r, 0)).center());
    else
      list()->EditCell(r, 2);
    QLineEdit* editor = list()->ActiveEditor();
    // A failed ASSERT leaves only this helper; the calling test goes on, so its later checks may
    // fail as a consequence.
    ASSERT_NE(editor, nullptr);
    // Selected first so that the typed text replaces the old tolerance instead of being added to
    // it.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // Calls the button's action directly instead of clicking, so the page's own refusals are
  // exercised even while the button is disabled.
  void save() {
    page->SaveCustomStandardButton_Action();
    QCoreApplication::processEvents();
  }

  QString support;
  kvChartMeasurementGridPtr chart;
  std::unique_ptr<CreateCustomPrintStandardWidget> page;
  QStringList messages, confirmations, announced;
  bool confirmAnswer = false;
  int notices = 0;
  std::function<void(const QString&, QWidget*)> keptPlainMessage;
};

// The state straight after construction: no sets, no target and a hidden group pop-up. The save
// button starts out enabled here and is switched off only once a chart has been taken without
// names.
TEST_F(StandardizePage, BeforeTheFirstChart) {
  EXPECT_TRUE(page->customQC().isEmpty());
  EXPECT_EQ(page->currentQC(), 0);
  EXPECT_EQ(page->theTarget(), nullptr);
  EXPECT_EQ(page->qg(), nullptr);
  EXPECT_EQ(page->newCustomname()->text(), "");
  EXPECT_TRUE(page->pmQCGroup()->isHidden());
  EXPECT_EQ(page->pmQCGroup()->count(), 0);
  EXPECT_EQ(page->theDeltaEMethod()->Text(), "Delta E 76");
  EXPECT_FALSE(page->RoundDEs()->Value());
  EXPECT_TRUE(page->SaveCustomStandardButton()->isEnabled());
  EXPECT_EQ(page->SaveCustomStandardButton()->Caption(), "Save Custom Standard");
  ASSERT_EQ(list()->RowCount(), 15);
  EXPECT_EQ(page->StaticText5()->text(), "Create Custom Print Standard");
  // Counted in UTF-8 bytes, so a character outside ASCII counts more than once. Any edit to the
  // directions that changes their length has to change this number too.
  EXPECT_EQ(page->stDirections()->text().toUtf8().size(), 535);
}

TEST_F(StandardizePage, TakesTheChartAndShowsItsFirstSet) {
  page->SetTarget(chart);
  EXPECT_EQ(page->theTarget(), chart);
  ASSERT_NE(page->qg(), nullptr);
  ASSERT_EQ(page->customQC().size(), 3);
  EXPECT_FALSE(page->pmQCGroup()->isHidden());
  ASSERT_EQ(page->pmQCGroup()->count(), 3);
  EXPECT_EQ(page->pmQCGroup()->itemText(2), "Uneven");
  EXPECT_EQ(page->pmQCGroup()->currentIndex(), 0);
  EXPECT_TRUE(ticked(0));
  // The levels appear as the file lists them: MaximumDeltaE="2,4" fills test 0 and
  // AverageDeltaE="1,2" fills test 1. A test the set does not mention, such as test 2, is unticked
  // and reads "0".
  EXPECT_EQ(text(0), "2,4");
  EXPECT_EQ(text(1), "1,2");
  EXPECT_FALSE(ticked(2));
  EXPECT_EQ(text(2), "0");
  // DeltaEMethod="3" in the file is used directly as the index into the pop-up.
  EXPECT_EQ(page->theDeltaEMethod()->ListIndex(), 3);
  EXPECT_TRUE(page->RoundDEs()->Value());
  // No list in the three sets has more than two values.
  EXPECT_EQ(page->maxToleranceSets(), 2);
  EXPECT_EQ(page->customQC()[0].value("Group Name").toString(), "Coated");
  EXPECT_EQ(page->customQC()[0].value("Paper Delta E").toString(), "0");
  // Without names the save waits.
  EXPECT_FALSE(page->SaveCustomStandardButton()->isEnabled());
  name("Mine", "Mine tolerances");
  EXPECT_TRUE(page->SaveCustomStandardButton()->isEnabled());

  // The second set: its composed-grey ΔE is shown nowhere, and an unknown
  // method leaves the pop-up where it was.
  page->pmQCGroup()->setCurrentIndex(1);
  EXPECT_EQ(page->currentQC(), 1);
  EXPECT_EQ(text(0), "5");
  EXPECT_FALSE(ticked(1));
  // Every row is searched, since the 9 must not turn up under some other test either.
  for (int r = 0; r < list()->RowCount(); ++r)
    EXPECT_NE(page->table()->toleranceText(r), "9");
  EXPECT_EQ(page->theDeltaEMethod()->ListIndex(), 3);
  // This set has no RoundingDeltaE attribute, and that reads as off. Unlike the method, the tick
  // is not carried over from the set shown before.
  EXPECT_FALSE(page->RoundDEs()->Value());
}

TEST_F(StandardizePage, EditsSurviveSwitchingAndTheNextChartDropsThem) {
  page->SetTarget(chart);
  // On this test the last number is a share, not a level. 3.5 and 4 are the two levels, matching
  // the set's other rows, and 95 is taken as a percentage and becomes 0.95.
  tickAndType(9, "3.5,4,95");
  EXPECT_EQ(text(9), "3.5,4,0.95");
  tickAndType(14, "1,2");
  QTest::mouseClick(page->stRoundDeltaEValues(), Qt::LeftButton);
  EXPECT_FALSE(page->RoundDEs()->Value());
  // Changing the pop-up first holds the edits of the set being left and then shows the new one.
  // Test 14 must therefore be unticked here and come back with "1,2" below.
  page->pmQCGroup()->setCurrentIndex(1);
  ASSERT_EQ(page->currentQC(), 1);
  EXPECT_FALSE(ticked(14));
  page->pmQCGroup()->setCurrentIndex(0);
  ASSERT_EQ(page->currentQC(), 0);
  EXPECT_EQ(text(9), "3.5,4,0.95");
  EXPECT_EQ(text(14), "1,2");
  EXPECT_FALSE(page->RoundDEs()->Value());
  EXPECT_TRUE(messages.isEmpty());

  // Choosing the shown set again changes nothing.
  page->pmQCGroup_Change();
  EXPECT_EQ(page->currentQC(), 0);

  name("a", "b");
  // Taking a chart reads its sets afresh, even when it is the same chart. Names are emptied, the
  // typed tolerances are gone, and rounding is back to the True of the file.
  page->SetTarget(chart);
  EXPECT_EQ(page->newCustomname()->text(), "");
  EXPECT_EQ(page->customQCName()->text(), "");
  EXPECT_EQ(text(9), "0");
  EXPECT_FALSE(ticked(14));
  EXPECT_TRUE(page->RoundDEs()->Value());
}

TEST_F(StandardizePage, HoldingRefusesUnevenLevels) {
  const QString unmatched = "You must enter the same number of tolerance sets for all tests";
  const QString warning = "Quantile value requires tolerance and percent. Enter percent last (3.5, 0.95)";
  struct Case {
    const char* what;
    int64_t test;
    const char* typed;
    QString message;
  };
  // All cases edit the first set, whose other rows have two levels. "4" is one level too few and
  // "1,2,3,4" is over the limit of three. The last case's test wants a share at the end, so two
  // levels would need three values, as in 3.5,4,95; "3.5,4" draws both complaints in one message.
  const Case cases[] = {
      {"one level where two are", 2, "4", unmatched},
      {"four levels", 0, "1,2,3,4", "The maximum number of tolerance sets is three"},
      {"select-patches share missing", 12, "3.5,4", unmatched + "\n" + warning},
  };
  for (const Case& c : cases) {
    messages.clear();
    // Reloading drops the previous case's bad entry, so each case starts from the sets as they are
    // in the file.
    page->SetTarget(chart);
    tickAndType(c.test, c.typed);
    page->pmQCGroup()->setCurrentIndex(1);
    // A refused hold cancels the switch: the current set stays 0, and the pop-up, already moved to
    // 1, has to be set back to match.
    EXPECT_EQ(page->currentQC(), 0) << c.what;
    EXPECT_EQ(page->pmQCGroup()->currentIndex(), 0) << c.what;
    ASSERT_EQ(messages, QStringList{c.message}) << c.what;
    // The refused entry is opened for editing again with the caret behind its last character, so
    // the user can carry on typing.
    ASSERT_NE(list()->ActiveEditor(), nullptr) << c.what;
    EXPECT_EQ(list()->ActiveEditor()->cursorPosition(), list()->ActiveEditor()->text().size()) << c.what;
    // The save does not start either.
    name("x", "y");
    // Both names are filled in by now, so the uneven levels are what is left to stop this save.
    const QStringList before = files();
    save();
    EXPECT_EQ(files().join('|').toStdString(), before.join('|').toStdString()) << c.what;
    EXPECT_FALSE(QFileInfo::exists(support + "/References")) << c.what;
  }
}

TEST_F(StandardizePage, NothingToSaveWithoutAChartOrItsSets) {
  page->SetTarget(nullptr);
  name("a", "b");
  // Names and a ticked row with a tolerance are in place, so the missing chart is what keeps the
  // button off.
  page->table()->setRow(0, true, "3");
  page->table()->CheckCanSave();
  EXPECT_FALSE(page->SaveCustomStandardButton()->isEnabled());
  chart->setCustomTolerance(QString());  // verified against no standard: no group
  page->SetTarget(chart);
  name("a", "b");
  tickAndType(0, "3");
  EXPECT_FALSE(page->SaveCustomStandardButton()->isEnabled());
  EXPECT_TRUE(page->customQC().isEmpty());
}

TEST_F(StandardizePage, SavesEverySetAndTheChartAsAReference) {
  // Measured under M1: the new reference's aims are M1 readings.
  chart->getPageAtIndex(0)->setProperty(QStringLiteral("MMode"), QStringLiteral("1"));
  page->SetTarget(chart);
  // The blanks around both names are there to be trimmed: the files below are "My Press.reference"
  // and "My Tolerances.qet".
  name("  My Press  ", " My Tolerances ");
  tickAndType(2, "1.5,3");
  // The third set is made even before the save walks through it.
  page->pmQCGroup()->setCurrentIndex(2);
  ASSERT_EQ(page->currentQC(), 2);
  // The loaded set has two levels in "2,3" but one in "4". Typing "4,5" into test 1 gives both
  // rows two, so the set can be held.
  tickAndType(1, "4,5");
  const QStringList before = files();
  save();
  ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  // A save makes two files, the reference in its instrument's folder and the tolerance file. The
  // two new folders are expected as well, because files() lists folders.
  QStringList expected = before + QStringList{"References", "References/ZaDav", "References/ZaDav/My Press.reference",
                                              "tolerances/My Tolerances.qet"};
  expected.sort();
  EXPECT_EQ(files().join('|').toStdString(), expected.join('|').toStdString());
  EXPECT_EQ(notices, 1);
  // The signal carries the full path of the reference, not that of the tolerance file.
  ASSERT_EQ(announced, QStringList{support + "/References/ZaDav/My Press.reference"});
  // Afterwards the page shows the last set.
  EXPECT_EQ(page->currentQC(), 2);

  // The checks read the saved file back through QCGroup, so they cover what a later load would see
  // and not the text of the XML.
  QCGroup group(support + "/tolerances/My Tolerances.qet", chart->getMeasuredPatches(false), 4);
  ASSERT_EQ(group.maxQCs(), 2);
  EXPECT_EQ(group.Name, "My Tolerances");
  EXPECT_EQ(group.ChartFormat, "3x4");
  const QStringList names{"Coated", "Uncoated", "Uneven"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(group.fetchQC(i)->getGroupName(), names[i]);
  const QCPtr coated = group.fetchQC(0);
  // The levels keep the names the user's standard gave them; a set that
  // names none gets the shipped standards' names.
  EXPECT_EQ(coated->getSetNames(), QStringList({"Press", "Proof"}));
  EXPECT_EQ(coated->toleranceList(2), QVector<double>({1.5, 3}));
  EXPECT_EQ(coated->toleranceList(6), QVector<double>());
  EXPECT_EQ(coated->getDeltaEmethod(), 3);
  EXPECT_TRUE(coated->getRoundingDeltaE());
  // Nothing in this test touches the paper and primary IDs, so they must pass from the loaded set
  // into the saved one.
  EXPECT_EQ(coated->GetPapersByID(), QStringList{"P1"});
  EXPECT_EQ(coated->GetPrimariesByID(), QStringList({"P2", "P3"}));
  // A set with a single level is saved without level names. The shipped names appear only for the
  // unnamed set with two levels, further down.
  EXPECT_EQ(group.fetchQC(1)->getSetNames(), QStringList());
  EXPECT_EQ(group.fetchQC(1)->toleranceList(0), QVector<double>({5}));
  // Test 1 is unticked in this set, yet it reads back as a single 0, while test 6 of the first set
  // reads back as an empty list.
  EXPECT_EQ(group.fetchQC(1)->toleranceList(1), QVector<double>({0}));
  EXPECT_EQ(group.fetchQC(2)->toleranceList(1), QVector<double>({4, 5}));
  EXPECT_EQ(group.fetchQC(2)->getSetNames(), QStringList({"Strict", "Standard"}));

  kvChartMeasurementGrid reference(support + "/References/ZaDav/My Press.reference");
  ASSERT_TRUE(reference.isValid());
  EXPECT_EQ(reference.getTestChartName(), "My Press");
  EXPECT_EQ(reference.getVerificationReferenceType(), 1);
  // The reference points to the tolerance set saved with it, not to "Std", the one the chart was
  // measured against.
  EXPECT_EQ(reference.getVerificationReferenceName(), "My Tolerances");
  EXPECT_EQ(reference.getQCGroup()->maxQCs(), 2);
  EXPECT_EQ(reference.getAimsCondition(), 1);
  // The page's chart is still the measured one.
  EXPECT_EQ(chart->getTestChartName(), "Measured");
  EXPECT_EQ(chart->getVerificationReferenceName(), "Std");
  EXPECT_TRUE(chart->getOriginalPatch(0)->getHasMeasuredValue("lab"));
}

// A standard whose reference would not read back as the chart is told, and
// neither file is written; the page then saves the mended chart.
TEST_F(StandardizePage, AStandardThatDoesNotReadBackIsToldAndWritesNothing) {
  // Half of a character pair, which no UTF-8 file holds.
  chart->getOriginalPatch(1)->setPatchName(QStringLiteral("A2") + QChar(0xD800));
  page->SetTarget(chart);
  name("My Press", "My Tolerances");
  tickAndType(2, "1.5,3");
  // The third set is made even, as a user must before a save.
  page->pmQCGroup()->setCurrentIndex(2);
  tickAndType(1, "4,5");
  const QStringList before = files();
  save();
  ASSERT_EQ(messages.size(), 1);
  // The message gives the full path and the reason, so a change in either wording or folder layout
  // shows here.
  EXPECT_EQ(messages[0].toStdString(),
            ("The custom print standard could not be saved: " + support +
             "/References/ZaDav/My Press.reference does not read back as the chart: it reads as no chart.")
                .toStdString());
  // The folders for the reference remain, since they are made before the check that fails. No file
  // may be left in them, and the tolerance file must not appear either.
  QStringList expected = before + QStringList{"References", "References/ZaDav"};
  expected.sort();
  EXPECT_EQ(files().join('|').toStdString(), expected.join('|').toStdString());
  EXPECT_TRUE(announced.isEmpty());
  EXPECT_EQ(notices, 0);

  messages.clear();
  // The chart object is mended in place and saved without another SetTarget, so the page must
  // still have the names and the edited sets after the failure.
  chart->getOriginalPatch(1)->setPatchName(QStringLiteral("A2"));
  save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  ASSERT_EQ(announced, QStringList{support + "/References/ZaDav/My Press.reference"});
  kvChartMeasurementGrid reference(announced[0]);
  ASSERT_EQ(reference.getPatchCount(), chart->getPatchCount());
  // Compared patch by patch, so a reference with the right count but shifted or renamed patches
  // would fail.
  for (int64_t i = 0; i < chart->getPatchCount(); ++i) {
    EXPECT_EQ(reference.getOriginalPatch(i)->getPatchName(), chart->getOriginalPatch(i)->getPatchName());
    EXPECT_EQ(reference.getOriginalPatch(i)->getIndex(), chart->getOriginalPatch(i)->getIndex());
  }
}

TEST_F(StandardizePage, RefusalsWriteNothing) {
  const QString failure = "An error occurred saving this custom print standard. Please restart VDT and try again.";
  writeStandard("Taken", "<Tolerances/>");
  QDir().mkpath(support + "/References/ZaDav");
  // The content "old" serves as a marker: files() would not notice an overwritten file, so the
  // tests read this text back.
  vdt::test::writeFile(support + "/References/ZaDav/Existing.reference", "old");
  struct Case {
    const char* what;
    QString standard, tolerance;
    Vantor::KvInstrumentLayoutTypes layout;
    bool confirmed;
    QString message;  // empty: none
    bool asked;
  };
  // Each case reloads "Std" with its uneven third set, yet none gets the message about uneven
  // levels. The name checks, the folder lookup and the overwrite question therefore come before
  // the walk through the sets. The second case would answer yes to overwriting, but the taken
  // tolerance name is refused before the question is asked.
  const Case cases[] = {
      {"a user tolerance file of the name", "New", "Taken", 4, false,
       "A custom verification tolerance set with this name exists. Please specify a unique name.", false},
      {"the same tolerance name, and a reference to replace", "Existing", "Taken", 4, true,
       "A custom verification tolerance set with this name exists. Please specify a unique name.", false},
      {"a tolerance name with a separator", "New", "a/b", 4, false, CustomStandardFiles::nameRefusal(), false},
      {"a tolerance name leaving the folder", "New", "../Up", 4, false, CustomStandardFiles::nameRefusal(), false},
      {"a standard name leaving the folder", "../../x", "New", 4, false, CustomStandardFiles::nameRefusal(), false},
      {"a hidden standard name", ".x", "New", 4, false, CustomStandardFiles::nameRefusal(), false},
      {"a layout without an instrument folder", "New", "New", 0, false, failure, false},
      {"a hidden standard name for the table", ".x", "New", 8, false, CustomStandardFiles::nameRefusal(), false},
      {"Cancel at an existing reference", "Existing", "New", 4, false, "", true},
  };
  for (const Case& c : cases) {
    messages.clear();
    confirmations.clear();
    chart->setDevice(c.layout);
    page->SetTarget(chart);
    name(c.standard, c.tolerance);
    confirmAnswer = c.confirmed;
    const QStringList before = files();
    save();
    EXPECT_EQ(files().join('|').toStdString(), before.join('|').toStdString()) << c.what;
    EXPECT_EQ(vdt::test::readFile(support + "/References/ZaDav/Existing.reference"), "old") << c.what;
    EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.what;
    EXPECT_EQ(confirmations.size(), c.asked ? 1 : 0) << c.what;
    EXPECT_TRUE(announced.isEmpty()) << c.what;
    EXPECT_EQ(notices, 0) << c.what;
  }

  // A set that cannot be held as loaded stops the walk before any write,
  // and leaves no new folder either.
  chart->setDevice(13);
  const QStringList before = files();
  page->SetTarget(chart);
  name("New", "New");
  messages.clear();
  save();
  EXPECT_EQ(messages, QStringList{"You must enter the same number of tolerance sets for all tests"});
  EXPECT_EQ(files().join('|').toStdString(), before.join('|').toStdString());
  EXPECT_FALSE(QFileInfo::exists(support + "/References/QeSorta"));
  EXPECT_TRUE(announced.isEmpty());
  chart->setDevice(4);
  page->SetTarget(chart);
  name("New", "New");
  // Leaving the first set succeeds because its levels are even. The third is then on show and can
  // be mended before the save walks through it.
  page->pmQCGroup()->setCurrentIndex(2);

  // OK replaces the reference; the name of a built-in tolerance file is
  // accepted.
  ConfigurationUtilities::currentRegion = QStringLiteral("EU");
  const QString builtIn = skin->root() + QStringLiteral("/versions/1 EU/tolerances");
  QDir().mkpath(builtIn);
  vdt::test::writeFile(builtIn + "/Fresh.qet", "<Tolerances Name=\"Fresh\"/>");
  // Checks the setup first: unless "Fresh" is found as a built-in file, the save below would not
  // show that such a name is accepted.
  ASSERT_EQ(QC::GetQCFileByName("Fresh", true), builtIn + "/Fresh.qet");
  ASSERT_EQ(page->currentQC(), 2);
  tickAndType(1, "4,5");
  messages.clear();
  name("Existing", "Fresh");
  confirmAnswer = true;
  save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  // The list still holds the question from the loop's Cancel case, hence last() and not a check on
  // the whole list.
  EXPECT_EQ(confirmations.last(), "A target with this name exists. Are you sure you want to proceed to overwrite it?");
  EXPECT_NE(vdt::test::readFile(support + "/References/ZaDav/Existing.reference"), "old");
  // The built-in file keeps its place; the custom set goes into the user's tolerance folder under
  // the same name.
  EXPECT_TRUE(QFileInfo::exists(support + "/tolerances/Fresh.qet"));
  EXPECT_EQ(announced.size(), 1);
  ConfigurationUtilities::currentRegion.clear();
}

// Layouts 3 to 6 share one folder, whichever device LastUsedZaDav says was used last. Layout 8 has
// a folder of its own, and 13 and 14 share another.
TEST_F(StandardizePage, EveryHandheldLayoutIsFiledUnderZaDav) {
  const struct {
    Vantor::KvInstrumentLayoutTypes layout;
    int64_t lastUsed;
    const char* folder;
  } cases[] = {{3, 2, "ZaDav"}, {3, 3, "ZaDav"}, {3, 7, "ZaDav"}, {4, 0, "ZaDav"}, {5, 3, "ZaDav"},
               {6, 3, "ZaDav"}, {8, 0, "QeTarvo"}, {13, 0, "QeSorta"}, {14, 0, "QeSorta"}};
  int n = 0;
  for (const auto& c : cases) {
    KvDeviceHelper::LastUsedZaDav = c.lastUsed;
    chart->setDevice(c.layout);
    page->SetTarget(chart);
    // S1, S2 and so on: a repeated tolerance name would be refused, and a repeated reference would
    // raise a question that is answered with Cancel here.
    const QString standard = QString("S%1").arg(++n);
    name(standard, standard);
    // SetTarget has just reloaded the uneven third set, so it has to be made even again for each
    // layout.
    page->pmQCGroup()->setCurrentIndex(2);
    tickAndType(1, "4,5");
    save();
    EXPECT_TRUE(QFileInfo::exists(support + "/References/" + c.folder + "/" + standard + ".reference"))
        << c.layout << " " << c.lastUsed;
  }
  // A shared static value, set back so that later tests do not inherit the last case's 0 or any
  // other choice.
  KvDeviceHelper::LastUsedZaDav = 0;
}

TEST_F(StandardizePage, WithTheNoticeTurnedOffAPlainMessage) {
  Preferences::userPrefs->BooleanValue(QStringLiteral("DontShowCustomValidationWarning"), true);
  QStringList plain;
  // Captures a local list by reference, so it must not outlive this test; TearDown puts the kept
  // function back.
  customStandardNotice::plainMessage = [&](const QString& text, QWidget*) { plain << text; };
  page->SetTarget(chart);
  name("Quiet", "Quiet");
  page->pmQCGroup()->setCurrentIndex(2);
  tickAndType(1, "4,5");
  save();
  EXPECT_EQ(plain, QStringList{"The custom print standards and associated tolerances have been saved and are ready for use."});
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(announced.size(), 1);
  // The preference is shared, and left on it would keep the notice from appearing in tests that
  // count it.
  Preferences::userPrefs->BooleanValue(QStringLiteral("DontShowCustomValidationWarning"), false);
}

// The page in the program's own skin, as the workflow shows it; written only
// when a folder for screenshots is given.
TEST_F(StandardizePage, PaintsInTheProgramsSkin) {
  Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_RESOURCES));
  GraphicsLibrary::Reset();
  Preferences::Initialize("VIZi3");
  // The controls read the skin once; this one is another.
  kvListBox::hasSetup = false;
  kvPushButton::HasSetup = false;
  kvCheckButton::HasSetup = false;
  kvPopupMenu::HasSetup = false;
  writeStandard("Std", kThreeSets);
  // The fixture's page was built with the earlier skin, so a second page is made after the switch.
  CreateCustomPrintStandardWidget shown;
  shown.resize(650, 500);
  shown.show();
  shown.Event_Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
  shown.SetTarget(chart);
  shown.newCustomname()->setText(QStringLiteral("Press A, coated"));
  shown.customQCName()->setText(QStringLiteral("Press A tolerances"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(shown.SaveCustomStandardButton()->isEnabled());
  EXPECT_EQ(shown.SaveCustomStandardButton()->Caption(), "Save Custom Standard");
  const QImage image = shown.grab().toImage();
  EXPECT_EQ(image.size(), QSize(650, 500));
  // Without the variable the page is still painted and its size checked; only the writing of the
  // picture is skipped.
  if (const char* dir = std::getenv("VDT_SCREENSHOT_DIR")) {
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("standardize.png"))));
  }
}

}  // namespace

// A name longer than its field is shown from its first character when it is
// set and once the user has typed it and moved on; while typing, the caret
// stays where the user types.
TEST_F(StandardizePage, ANameSetOrLeftIsShownFromItsFirstCharacter) {
  // Focus events reach the fields only while the window is active, and the second half of this
  // test depends on a field losing focus.
  page->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
  const QString longName = QStringLiteral("Press A, coated, heatset web offset, second shift tolerances");
  QLineEdit* fields[] = {page->newCustomname(), page->customQCName()};
  for (QLineEdit* field : fields) {
    SCOPED_TRACE(field->objectName().toStdString());
    QLineEdit* other = field == fields[0] ? fields[1] : fields[0];
    // Were the name to fit, its start would be visible wherever the caret stood, and the test
    // would prove nothing.
    ASSERT_GT(field->fontMetrics().horizontalAdvance(longName), field->width()) << "a name that does not fit";
    field->setText(longName);
    // QLineEdit itself puts the caret at the end after setText, so position 0 shows that the page
    // moved it back.
    EXPECT_EQ(field->cursorPosition(), 0);

    field->setFocus(Qt::MouseFocusReason);
    // The field already holds the same name; selecting it makes the typing replace it, not double
    // it.
    field->selectAll();
    QTest::keyClicks(field, longName);
    EXPECT_EQ(field->text(), longName);
    EXPECT_EQ(field->cursorPosition(), longName.size());
    other->setFocus(Qt::TabFocusReason);
    // The focus change may arrive later through the event loop, so it is waited for before the
    // caret is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 2000));
    EXPECT_EQ(field->cursorPosition(), 0);
  }
}
