// The tolerance-set specification editor: its panel, the chart it is given,
// the save rule with the chart, and the save: one single-set tolerance file
// and one reference per ticked instrument, every check and question asked
// before anything is written.
#include "CustomStandardFixture.h"

#include "CustomStandardFiles.h"
#include "Extensions.h"
#include "KvColorRef.h"
#include "PatchList.h"
#include "QC.h"
#include "QCGroup.h"
#include "QCSpecs.h"
#include "TestSupport.h"
#include "ToleranceTableEditor.h"
#include "kvCheckButton.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest/QTest>

using namespace customtest;

namespace {

// Tab-separated columns: patch name, four source values, then the three reference values. P2, for
// instance, is read back in the saving test as source {100, 0, 0, 0} and reference {54.96, -37.12,
// -50}. Tests address patches by position, so P2 is index 1 and row 1 of a list; reordering the
// rows breaks them.
const QStringList kSpecRows = {
    "P1\t0\t0\t0\t0\t95\t-0.02\t-1.96",
    "P2\t100\t0\t0\t0\t54.96\t-37.12\t-50",
    "P3\t0\t100\t0\t0\t47.9\t74.2\t-3.4",
    "P4\t0\t0\t0\t100\t14.95\t0.19\t-0.14",
};

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed open
// the function goes on and returns a null element, so the caller's comparisons fail too instead of
// crashing.
QDomElement rootOf(const QString& file) {
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  QDomDocument doc;
  doc.setContent(&f);
  return doc.documentElement();
}

// Runs the editor without modal dialogs: its message and question hooks are replaced by lambdas
// that record the text, and a question is answered from a member. Tests fill the controls, call
// the save action directly instead of clicking, then compare the recorded texts and the files
// under the support folder.
class QCSpecsTest : public CustomStandardTest {
 protected:
  void SetUp() override {
    CustomStandardTest::SetUp();
    // The hooks are static, so they are shared by all editors, including those a test creates
    // later. They are set before the editor is built, so no real dialog can open during its
    // construction.
    QCSpecs::showMessage = [this](const QString& m, QWidget*) { messages << m; };
    QCSpecs::confirm = [this](const QString& m, QWidget*) {
      asked << m;
      // Read when the question is asked, not when the hook is installed, so a test can change the
      // answer between two saves.
      return answer;
    };
    editor = std::make_unique<QCSpecs>();
    // The visibility checks need a shown window: a child of a hidden window reports isVisible() as
    // false whatever tab is current.
    editor->show();
    QTest::qWaitForWindowExposed(editor.get());
  }
  // The editor goes first, while the hooks and the base fixture it may rely on still stand. The
  // hooks must then be cleared, as both lambdas capture this fixture and would outlive it with a
  // dangling pointer.
  void TearDown() override {
    editor.reset();
    QCSpecs::showMessage = nullptr;
    QCSpecs::confirm = nullptr;
    CustomStandardTest::TearDown();
  }
  // Lets the tests name a tolerance by its test number, the number QC reads it back under, without
  // relying on where the table places it.
  int rowOf(int64_t test) const { return editor->table()->rowOfTest(test); }
  // A chart, two names and a ticked row: what a save needs.
  void fillIn(const QString& standard = "Std", const QString& tolerance = "Tol") {
    // An existing chart is kept, because SetTarget refills the patch lists and drops their ticks.
    // A test that calls this in a loop thus gets its chart on the first pass alone.
    if (!editor->theTarget)
      editor->SetTarget(chartOf(kSpecRows, 2, 2));
    editor->newCustomname->setText(standard);
    editor->customQCName->setText(tolerance);
    editor->table()->setRow(rowOf(0), true, QStringLiteral("3"));
    // Brings the button up to date with everything set above, whichever setters run the rule
    // themselves. No instrument is ticked here, so a save straight after this is refused until the
    // test ticks one.
    editor->CheckCanSave();
  }
  // Where the save puts the tolerance file, as the tolerance name plus ".qet".
  QString toleranceFolder() const { return QC::GetQCFolder(false); }
  // Holds one subfolder per instrument, and the names differ from the check box texts: ZaDav saves
  // to "ZaDav", Tarvo to "QeTarvo" and Sorta to "QeSorta".
  QString references() const { return supportFolder() + QStringLiteral("/References"); }

  std::unique_ptr<QCSpecs> editor;
  // Texts in the order they were shown or asked. They accumulate over several saves in one test,
  // so a test clears them before checking the next save.
  QStringList messages, asked;
  // False declines, so a test that expects an overwrite has to set it to true.
  bool answer = false;
};

TEST_F(QCSpecsTest, AFreshEditor) {
  QCSpecs& e = *editor;
  EXPECT_TRUE(e.newCustomname->text().isEmpty());
  EXPECT_TRUE(e.customQCName->text().isEmpty());
  EXPECT_TRUE(e.theformatting->text().isEmpty());
  for (QCheckBox* box : {e.theZaDav, e.theTarvo, e.theSorta})
    EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(e.theZaDav->text(), QStringLiteral("ZaDav"));
  EXPECT_EQ(e.theTarvo->text(), QStringLiteral("Tarvo"));
  EXPECT_EQ(e.theSorta->text(), QStringLiteral("Sorta"));
  EXPECT_EQ(e.TabPanel1->currentIndex(), 0);
  const QStringList tabs = {"Paper", "Primary", "Grey", "Black", "In Gamut"};
  ASSERT_EQ(e.TabPanel1->count(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(e.TabPanel1->tabText(i), tabs[i]);
  // A tab widget shows just the current page, so with index 0 the paper list is visible and the
  // list on the next tab is not.
  EXPECT_TRUE(e.paperList->isVisible());
  EXPECT_FALSE(e.PrimaryList->isVisible());
  for (PatchList* list : {e.paperList, e.PrimaryList, e.GreyList, e.BlackList, e.InGamutList})
    EXPECT_EQ(list->RowCount(), 0);
  EXPECT_FALSE(e.RoundDEs->Value());
  EXPECT_EQ(e.theDeltaEMethod->ListIndex(), 0);
  EXPECT_EQ(e.standardSpecification->RowCount(), 13);
  EXPECT_EQ(e.StaticText5->text(), QStringLiteral("Create Custom Print Standard"));
  EXPECT_TRUE(e.StaticText5->font().bold());
  EXPECT_EQ(e.StaticText4->text(), QStringLiteral("Custom Test Chart Name"));
  EXPECT_EQ(e.StaticText6->text(), QStringLiteral("Custom Tolerance Name"));
  EXPECT_EQ(e.StaticText61->text(), QStringLiteral("Formatted For"));
  EXPECT_EQ(e.StaticText2->text(), QStringLiteral("Custom Tolerances"));
  EXPECT_EQ(e.StaticText1->text(), QStringLiteral("Round Delta E Values"));
  EXPECT_EQ(e.SaveCustomStandardButton->Caption(), QStringLiteral("Save Custom Standard"));
  // Nothing to save before a chart arrives.
  EXPECT_FALSE(e.SaveCustomStandardButton->isEnabled());
}

// From 663 x 372 to 624 x 411 the width shrinks by 39 and the height grows by 39. A control tied
// to the bottom moves down (RoundDEs: y 295 to 334), one tied to top and bottom grows (the table:
// height 106 to 145), and one tied to left and right narrows (the save button: width 294 to 255).
// The name field keeps its geometry.
TEST_F(QCSpecsTest, ControlsKeepTheirDistanceToTheirEdges) {
  const struct {
    QWidget* control;
    QRect design, inBuilder;
  } cases[] = {
      {editor->RoundDEs, {450, 295, 17, 17}, {450, 334, 17, 17}},
      {editor->standardSpecification, {24, 246, 294, 106}, {24, 246, 294, 145}},
      {editor->newCustomname, {24, 73, 300, 22}, {24, 73, 300, 22}},
      {editor->SaveCustomStandardButton, {336, 321, 294, 31}, {336, 360, 255, 31}},
      {editor->theDeltaEMethod, {336, 296, 102, 20}, {336, 335, 102, 20}},
      {editor->TabPanel1, {336, 16, 306, 268}, {336, 16, 267, 307}},
      {editor->paperList, {350, 52, 278, 220}, {350, 52, 239, 259}},
      {editor->theSorta, {159, 190, 69, 20}, {159, 190, 69, 20}},
  };
  editor->resize(663, 372);
  // Lets pending resize and layout events reach the children before their geometry is read.
  QApplication::processEvents();
  for (const auto& c : cases)
    EXPECT_EQ(c.control->geometry(), c.design) << c.control->objectName().toStdString();
  // The builder gives the editor 624 x 411.
  editor->resize(624, 411);
  QApplication::processEvents();
  for (const auto& c : cases)
    EXPECT_EQ(c.control->geometry(), c.inBuilder) << c.control->objectName().toStdString();
}

TEST_F(QCSpecsTest, EachChartReplacesThePatchesOfAllFiveListsOnly) {
  QCSpecs& e = *editor;
  // Gives the other controls values unlike those of a fresh editor, so that a reset by SetTarget
  // would show in the checks further down.
  e.newCustomname->setText("N");
  e.customQCName->setText("T");
  e.theformatting->setText("F");
  e.theTarvo->setChecked(true);
  e.table()->setRow(rowOf(1), true, "2");
  e.theDeltaEMethod->setListIndex(2);
  e.RoundDEs->setValue(true);
  e.TabPanel1->setCurrentIndex(3);

  e.SetTarget(chartOf(kSpecRows, 2, 2));
  for (PatchList* list : {e.paperList, e.PrimaryList, e.GreyList, e.BlackList, e.InGamutList}) {
    ASSERT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->CellText(3, 2), QStringLiteral("P4"));
  }
  // The lists are independent: one patch on two tabs.
  e.paperList->setCellCheck(0, 0, true);
  e.GreyList->setCellCheck(0, 0, true);
  EXPECT_EQ(e.paperList->getSelection(), QStringList{"P1"});
  EXPECT_EQ(e.GreyList->getSelection(), QStringList{"P1"});
  EXPECT_TRUE(e.PrimaryList->getSelection().isEmpty());

  // P1 is in this chart too, yet its ticks must be gone: a selection belongs to the chart it was
  // made on and isn't carried over by patch name.
  e.SetTarget(chartOf(kSpecRows.mid(0, 2), 2, 1));
  for (PatchList* list : {e.paperList, e.PrimaryList, e.GreyList, e.BlackList, e.InGamutList}) {
    EXPECT_EQ(list->RowCount(), 2);
    EXPECT_TRUE(list->getSelection().isEmpty());
  }
  EXPECT_EQ(e.newCustomname->text(), QStringLiteral("N"));
  EXPECT_EQ(e.customQCName->text(), QStringLiteral("T"));
  EXPECT_EQ(e.theformatting->text(), QStringLiteral("F"));
  EXPECT_TRUE(e.theTarvo->isChecked());
  EXPECT_TRUE(e.table()->isTicked(rowOf(1)));
  EXPECT_EQ(e.theDeltaEMethod->ListIndex(), 2);
  EXPECT_TRUE(e.RoundDEs->Value());
  EXPECT_EQ(e.TabPanel1->currentIndex(), 3);

  // A chart without patches must empty the lists, not leave the previous chart's two rows
  // standing.
  e.SetTarget(chartOf({}, 2, 2));
  EXPECT_EQ(e.InGamutList->RowCount(), 0);
}

// The first case meets the whole rule and the others each take one condition away, so a failure
// points at a single condition. A name of blanks counts as no name.
TEST_F(QCSpecsTest, TheSaveNeedsAChartBothNamesAndATickedRow) {
  const struct {
    const char* what;
    bool chart;
    const char* standard;
    const char* tolerance;
    bool ticked;
    bool enabled;
  } cases[] = {
      {"everything", true, "Std", "Tol", true, true},
      {"no chart", false, "Std", "Tol", true, false},
      {"a name of blanks", true, "  ", "Tol", true, false},
      {"no tolerance name", true, "Std", "", true, false},
      {"no ticked row", true, "Std", "Tol", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new editor per case keeps a chart or tick of the previous case from satisfying the rule.
    // The old editor is destroyed after the new one has been built.
    editor = std::make_unique<QCSpecs>();
    editor->show();
    if (c.chart)
      editor->SetTarget(chartOf(kSpecRows, 2, 2));
    editor->table()->setRow(rowOf(0), c.ticked, c.ticked ? "3" : "0");
    editor->newCustomname->setText(c.standard);
    editor->customQCName->setText(c.tolerance);
    editor->theformatting->setText("x");  // runs the rule once more
    EXPECT_EQ(editor->SaveCustomStandardButton->isEnabled(), c.enabled);
  }
}

TEST_F(QCSpecsTest, SavingWritesOneSetAndAReferencePerTickedInstrument) {
  QCSpecs& e = *editor;
  const kvChartMeasurementGridPtr chart = chartOf(kSpecRows, 2, 2);
  e.SetTarget(chart);
  // The blanks around the names, the format and the tolerance must not reach the files, yet the
  // fields keep them as typed; both are checked below.
  e.newCustomname->setText("  My Std ");
  e.customQCName->setText(" My Tol  ");
  e.theformatting->setText(" Coated 2 ");
  e.table()->setRow(rowOf(0), true, " 3.5 ");
  e.table()->setRow(rowOf(12), true, "2");
  e.table()->setRow(rowOf(1), false, "7");  // unticked: written as 0
  e.theDeltaEMethod->setListIndex(3);
  e.RoundDEs->setValue(true);
  // Rows map to names through the chart's order: row 0 on the paper tab is P1, and rows 1 and 2 on
  // the primary tab become "P2,P3".
  e.paperList->setCellCheck(0, 0, true);
  e.PrimaryList->setCellCheck(1, 0, true);
  e.PrimaryList->setCellCheck(2, 0, true);
  e.theZaDav->setChecked(true);
  e.theSorta->setChecked(true);
  e.CheckCanSave();
  ASSERT_TRUE(e.SaveCustomStandardButton->isEnabled());
  e.SaveCustomStandardButton_Action();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  EXPECT_TRUE(asked.isEmpty());

  const QString qet = toleranceFolder() + "/My Tol.qet";
  // Tarvo was left unticked, so nothing may appear under "QeTarvo".
  EXPECT_EQ(filesBelow(references()), (QStringList{"QeSorta/My Std.reference", "ZaDav/My Std.reference"}));
  ASSERT_TRUE(QFile::exists(qet));

  // The single-set form: root "QCDescription" with the set's attributes in
  // their order and one empty level name.
  const QDomElement root = rootOf(qet);
  EXPECT_EQ(root.tagName(), QStringLiteral("QCDescription"));
  QStringList names;
  const QDomNamedNodeMap attributes = root.attributes();
  for (int i = 0; i < attributes.count(); ++i)
    names << attributes.item(i).nodeName();
  // Checks presence alone, since a QDomNamedNodeMap gives its nodes in no particular order.
  for (const QString& a : QC::attributeOrder())
    EXPECT_TRUE(names.contains(a)) << a.toStdString();
  EXPECT_EQ(root.attribute("Name"), QStringLiteral("My Tol"));
  EXPECT_EQ(root.attribute("ChartFormat"), QStringLiteral("Coated 2"));
  EXPECT_EQ(root.attribute("DeltaEMethod"), QStringLiteral("3"));
  EXPECT_EQ(root.attribute("PaperIDs"), QStringLiteral("P1"));
  EXPECT_EQ(root.attribute("PrimaryIDs"), QStringLiteral("P2,P3"));
  // A missing attribute would pass this as well, because attribute() then returns an empty string.
  // Presence is covered by the loop above for the names in attributeOrder().
  EXPECT_EQ(root.attribute("ComposedGreyIDs"), QString());
  EXPECT_EQ(root.attribute("ToleranceSetNames"), QString());

  // Read back against the chart, as a verification reads it.
  QCGroup group(qet, chart->getMeasuredPatches(false), 3);
  // maxQCs() gives the highest index, not a count: a file with one set yields 0, and that set is
  // fetchQC(0).
  ASSERT_EQ(group.maxQCs(), 0);
  const QCPtr set = group.fetchQC(0);
  EXPECT_EQ(set->getToleranceString(0), QStringLiteral("3.5"));
  EXPECT_EQ(set->getToleranceString(12), QStringLiteral("2"));
  EXPECT_EQ(set->getToleranceString(1), QStringLiteral("0"));
  EXPECT_EQ(set->getDeltaEmethod(), 3);
  EXPECT_TRUE(set->getRoundingDeltaE());
  EXPECT_EQ(set->GetPapersByID(), QStringList{"P1"});
  EXPECT_EQ(set->GetPrimariesByID(), (QStringList{"P2", "P3"}));

  // The chart itself has layout 3, the same as the ZaDav copy, so it is the 13 of the Sorta copy
  // that proves the layout is set per instrument.
  const struct {
    const char* folder;
    int layout;
  } kinds[] = {{"ZaDav", 3}, {"QeSorta", 13}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.folder);
    kvChartMeasurementGrid saved(references() + "/" + k.folder + "/My Std.reference");
    ASSERT_TRUE(saved.isValid());
    EXPECT_EQ(saved.getInstrumentLayoutType(), k.layout);
    EXPECT_EQ(saved.getTestChartName(), QStringLiteral("My Std"));
    // The editor's chart has type 0, as checked at the end, so the save sets the type and the
    // tolerance name on the copies it writes.
    EXPECT_EQ(saved.getVerificationReferenceType(), 1);
    EXPECT_EQ(saved.getVerificationReferenceName(), QStringLiteral("My Tol"));
    ASSERT_EQ(saved.getPatchCount(), 4);
    // Still aims with the builder's values, not a working standard.
    EXPECT_TRUE(saved.getOriginalPatch(1)->getHasAim());
    EXPECT_EQ(saved.getOriginalPatch(1)->getReferenceValue()->getCoordinates(),
              (QVector<double>{54.96, -37.12, -50}));
    EXPECT_EQ(saved.getOriginalPatch(1)->getSourceValue()->getCoordinates(), (QVector<double>{100, 0, 0, 0}));
    // The reference finds its tolerance set.
    const auto found = saved.getQCGroup();
    // The lookup goes through the tolerance name stored in the reference, so it works only if that
    // name matches the .qet file saved beside it, blanks trimmed.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->maxQCs(), 0);
  }
  // The editor's chart is unchanged and every control stays as it was.
  EXPECT_EQ(chart->getTestChartName(), QString());
  EXPECT_EQ(chart->getVerificationReferenceType(), 0);
  EXPECT_EQ(chart->getInstrumentLayoutType(), 3);
  EXPECT_EQ(e.newCustomname->text(), QStringLiteral("  My Std "));
  EXPECT_TRUE(e.theSorta->isChecked());
}

TEST_F(QCSpecsTest, EveryRefusalWritesNothing) {
  const QString taken = toleranceFolder() + "/Taken.qet";
  // Opening for writing creates an empty file, and the temporary closes it at the end of the
  // statement. The name alone is enough to refuse the save.
  QFile(taken).open(QIODevice::WriteOnly);
  QDir().mkpath(references() + "/QeTarvo");
  const QString existing = references() + "/QeTarvo/Old.reference";
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  const QString exists = "A target with this name exists. Are you sure you want to proceed to overwrite it?";
  const struct {
    const char* what;
    QString standard, tolerance;
    bool zaDav, tarvo, sorta;
    QString message;  // empty: none
    bool asks;
  } cases[] = {
      {"a user tolerance file of that name", "New", "Taken", true, false, false,
       "A custom verification tolerance set with this name exists. Please specify a unique name.", false},
      {"no instrument ticked", "New", "Fresh", false, false, false, "Please select at least one device", false},
      {"a tolerance name leading out of its folder", "New", "../Fresh", true, false, false,
       CustomStandardFiles::nameRefusal(), false},
      {"a tolerance name with a separator", "New", "a/b", true, false, false, CustomStandardFiles::nameRefusal(),
       false},
      {"a standard name leading out of its folder", "../../x", "Fresh", true, false, false,
       CustomStandardFiles::nameRefusal(), false},
      {"Cancel at an existing reference of a later instrument", "Old", "Fresh", true, true, true, QString(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    asked.clear();
    answer = false;
    // Taken anew for each case over the whole support folder, so a stray file outside the
    // tolerance and reference folders is noticed too.
    const QStringList before = filesBelow(supportFolder());
    fillIn(c.standard, c.tolerance);
    // One editor serves all cases, so the three boxes are set each time, or ticks from the
    // previous case would remain.
    editor->theZaDav->setChecked(c.zaDav);
    editor->theTarvo->setChecked(c.tarvo);
    editor->theSorta->setChecked(c.sorta);
    editor->SaveCustomStandardButton_Action();
    EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(asked, c.asks ? QStringList{exists} : QStringList());
    EXPECT_EQ(filesBelow(supportFolder()), before);
  }
  // The comparisons above look at file names, which an overwrite would not change; the content
  // shows that the declined save left the old reference alone.
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
}

TEST_F(QCSpecsTest, AFolderThatCannotBeMadeOrAFailedWriteLeavesNothing) {
  // A file where the chart reader's folder should be: it cannot be made.
  QDir().mkpath(references());
  // A plain file blocks the path, so making a folder of that name fails. ZaDav is ticked too and
  // its folder could be made, but it must get no reference either.
  QFile(references() + "/QeSorta").open(QIODevice::WriteOnly);
  QStringList before = filesBelow(supportFolder());
  fillIn("Std", "Tol");
  editor->theZaDav->setChecked(true);
  editor->theSorta->setChecked(true);
  editor->SaveCustomStandardButton_Action();
  EXPECT_EQ(messages, QStringList{"An error occurred saving this custom print standard. Please restart VDT and try "
                                  "again."});
  EXPECT_EQ(filesBelow(supportFolder()), before);

  // A reference that cannot be written (a folder holds its name): the
  // failure passes on and the tolerance file written first is gone again.
  messages.clear();
  // Takes the blocked folder out of the save, so this attempt gets as far as writing. Reusing the
  // name "Tol" works because the first attempt left no tolerance file, which would otherwise be
  // refused as a duplicate.
  editor->theSorta->setChecked(false);
  editor->theTarvo->setChecked(true);
  QDir().mkpath(references() + "/QeTarvo/Std.reference");
  before = filesBelow(supportFolder());
  // Agrees to an overwrite, so a question about the name already present cannot end the save
  // before the write under test.
  answer = true;
  EXPECT_ANY_THROW(editor->SaveCustomStandardButton_Action());
  EXPECT_EQ(filesBelow(supportFolder()), before);
  EXPECT_FALSE(QFile::exists(toleranceFolder() + "/Tol.qet"));
}

// A set whose tolerance file would not read back is told; the reference that
// was there keeps its content and no tolerance file is left. Mended, the
// same standard saves.
TEST_F(QCSpecsTest, ASetThatDoesNotReadBackIsToldAndLeavesTheFilesThatWereThere) {
  QDir().mkpath(references() + "/ZaDav");
  vdt::test::writeFile(references() + "/ZaDav/Std.reference", "the reference that was there");
  // The reference exists, so the save has to be allowed past the overwrite question to reach the
  // point where the tolerance file is written and read back.
  answer = true;
  fillIn("Std", "Tol");
  editor->theZaDav->setChecked(true);
  // Half of a character pair, which no UTF-8 file holds.
  editor->theformatting->setText(QStringLiteral("Coated") + QChar(0xD800));
  const QStringList before = filesBelow(supportFolder());
  editor->SaveCustomStandardButton_Action();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].toStdString(), ("The custom print standard could not be saved: " + toleranceFolder() +
                                        "/Tol.qet does not read back as the tolerance sets: it reads 0 tolerance "
                                        "sets, not 1.")
                                           .toStdString());
  EXPECT_EQ(filesBelow(supportFolder()), before);
  // The name list cannot tell a restored or untouched file from an overwritten one, hence the look
  // at the content.
  EXPECT_EQ(vdt::test::readFile(references() + "/ZaDav/Std.reference"), QByteArray("the reference that was there"));

  messages.clear();
  // Just the format text changes. The tolerance name can be used again because the failed save
  // left no Tol.qet, and the answer is still true for the overwrite.
  editor->theformatting->setText(QStringLiteral("Coated"));
  editor->SaveCustomStandardButton_Action();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  const QCGroup group(toleranceFolder() + "/Tol.qet", {}, 0);
  ASSERT_EQ(group.maxQCs(), 0);
  EXPECT_EQ(group.fetchQC(0)->getChartFormat(), "Coated");
  // The "3" that fillIn typed for test 0, now read as a number.
  EXPECT_EQ(group.fetchQC(0)->toleranceList(0), QVector<double>{3});
  // The file held plain text before, so a valid grid shows that the second save replaced it.
  EXPECT_TRUE(kvChartMeasurementGrid(references() + "/ZaDav/Std.reference").isValid());
}

TEST_F(QCSpecsTest, OkAtAnExistingReferenceOverwritesIt) {
  QDir().mkpath(references() + "/QeTarvo");
  QFile(references() + "/QeTarvo/Old.reference").open(QIODevice::WriteOnly);
  answer = true;
  fillIn("Old", "Fresh");
  editor->theZaDav->setChecked(true);
  editor->theTarvo->setChecked(true);
  editor->SaveCustomStandardButton_Action();
  // Two instruments are ticked but one question is expected: ZaDav has no reference named "Old",
  // so Tarvo alone asks.
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(filesBelow(references()), (QStringList{"QeTarvo/Old.reference", "ZaDav/Old.reference"}));
  // The file was empty before the save, so being valid proves that it was rewritten and not merely
  // kept.
  EXPECT_TRUE(kvChartMeasurementGrid(references() + "/QeTarvo/Old.reference").isValid());
  EXPECT_TRUE(QFile::exists(toleranceFolder() + "/Fresh.qet"));
}

// Names, a ticked row and an instrument are all in place, leaving the chart as the one thing
// absent. The action is called directly, past the disabled button, so it has to check for a chart
// itself; it returns without a message.
TEST_F(QCSpecsTest, WithoutAChartNothingIsSaved) {
  editor->newCustomname->setText("Std");
  editor->customQCName->setText("Tol");
  editor->table()->setRow(rowOf(0), true, "3");
  editor->theZaDav->setChecked(true);
  const QStringList before = filesBelow(supportFolder());
  editor->SaveCustomStandardButton_Action();
  EXPECT_EQ(filesBelow(supportFolder()), before);
  EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
