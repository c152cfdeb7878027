// The colours of a collection on the page: rows, in-place edits with their
// bounds, Tab between cells, removal, and spot readings of the simulated
// handheld becoming new colours of the collection.
#include "ColourCollectionContents.h"
#include "InstrumentsFixture.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "Errors.h"
#include "KvArrayRef.h"
#include "KvDeviceCommandRef.h"
#include "KvDeviceCommandResponseRef.h"
#include "KvDeviceRef.h"
#include "KvMeasurementColorRef.h"
#include "KvMeasurementRef.h"
#include "KvMeasurementSetRef.h"
#include "KvStringRef.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "TestSupport.h"
#include "TheDeviceSelection.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace spottest;

namespace {

// Holds a saved collection of three colours and a list that has not been given it yet: each test
// calls SetCollection itself, so it can set up spies or add colours first.
class ContentsList : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    collection = std::make_shared<ColourCollection>(QStringLiteral("Brand"));
    collection->addNamedColour(named("Red", 52.3, 60.0, -0.5), false);
    // An a and b of exactly 0 tell a real zero, shown as "0.00", from a missing value, shown as an
    // empty cell.
    collection->addNamedColour(named("Zero", 12.0, 0.0, 0.0), false);
    // A colour with CMYK values and no Lab: its row keeps the name, leaves the three number cells
    // empty and is not editable.
    collection->addNamedColour(
        std::make_shared<kvNamedColour>(
            std::make_shared<KvColorRef>(QVector<double>{0, 0, 0, 100}, Vantor::kvColorSpaceCMYK), "No value", false),
        false);
    // The file has to exist before a test begins, as the test of the refused name reads its bytes
    // before the first edit.
    collection->Save(true);
    // At 200 pixels high the list is too short for the 33 rows of the scrolling test, so its last
    // row starts out of view.
    list.resize(400, 200);
  }
  // The list is a plain member and is destroyed only with the fixture object, after TearDown;
  // Close() ends its work while the base fixture is still set up.
  void TearDown() override {
    list.Close();
    SpotTest::TearDown();
  }
  // Types into a cell as the user does and ends the edit with Return.
  void type(int row, int column, const QString& text) {
    // An ASSERT that fails in here leaves only this helper, not the test that called it, so the
    // checks after the call still run.
    list.EditCell(row, column);
    ASSERT_NE(list.ActiveEditor(), nullptr);
    list.ActiveEditor()->setText(text);
    QTest::keyClick(list.ActiveEditor(), Qt::Key_Return);
    // Runs whatever the end of the edit left in the event queue, so the caller can look at cell,
    // collection and file at once.
    QApplication::processEvents();
  }
  // Columns 1 to 4 are the name, L, a and b. Column 0 has no text to compare here; its tag carries
  // the colour's simulation.
  QStringList row(int r) const {
    return {list.CellText(r, 1), list.CellText(r, 2), list.CellText(r, 3), list.CellText(r, 4)};
  }
  // Shared with the list, so an edit made in a cell can be checked on the colour in the
  // collection.
  std::shared_ptr<ColourCollection> collection;
  ColourCollectionContents list;
};

}  // namespace

TEST_F(ContentsList, ShowsEveryColourOfTheCollection) {
  // Connected before the collection is set, to catch the signals sent while the list fills.
  // Despite its name the spy counts passSelectionChanged, not added rows: three colours give two
  // signals.
  QSignalSpy added(&list, &ColourCollectionContents::passSelectionChanged);
  list.SetCollection(collection);
  ASSERT_EQ(list.RowCount(), 3);
  // Two decimals in every number, so a column's numbers line up.
  EXPECT_EQ(row(0), (QStringList{"Red", "52.30", "60.00", "-0.50"}));
  EXPECT_EQ(row(1), (QStringList{"Zero", "12.00", "0.00", "0.00"}));
  EXPECT_EQ(row(2), (QStringList{"No value", "", "", ""}));
  // A colour with a Lab value can be edited in its cells; for one without, even the name cell
  // stays of the default type.
  EXPECT_EQ(list.CellType(0, 2), int(kvListBox::TypeEditable));
  EXPECT_EQ(list.CellType(2, 1), int(kvListBox::TypeDefault));
  EXPECT_EQ(list.CellTag(0, 0).value<QColor>(), collection->GetItemAtIndex(0)->getSimulation());
  EXPECT_EQ(added.count(), 2);
  list.SetCollection(nullptr);
  EXPECT_EQ(list.RowCount(), 0);
  // Without a collection Lab values are dropped, colours refused.
  list.addLab(lab(50, 0, 0), true);
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_THROW(list.addColour(named("X", 1, 2, 3), true), vdt::shell::MissingObjectException);
}

// A colour added at the end of a long collection is scrolled into view, as
// the reading that brought it was just taken; showing the collection leaves
// the list at its top.
TEST_F(ContentsList, ANewColourInALongCollectionIsScrolledIntoView) {
  // With the three colours of SetUp this makes 33. They go in before SetCollection, so the list is
  // filled in one go and has no new colour to scroll to.
  for (int i = 0; i < 30; ++i)
    collection->addNamedColour(named(QStringLiteral("Grey %1").arg(i), 3.0 * i, 0, 0), false);
  list.show();
  list.SetCollection(collection);
  ASSERT_EQ(list.RowCount(), 33);
  // QRect::contains wants the whole row rectangle inside the viewport, so a row cut off at the
  // edge counts as out of view.
  const auto inView = [this](int row) {
    return list.viewport()->rect().contains(list.visualRect(list.model()->index(row, 1)));
  };
  EXPECT_TRUE(inView(0));
  EXPECT_FALSE(inView(list.RowCount() - 1));
  // Twice, as the second colour arrives when the list is already scrolled down: the row counts are
  // 34 and then 35, and the view has to follow each time.
  for (int reading = 0; reading < 2; ++reading) {
    list.addLab(lab(50, 10, 10), false);
    ASSERT_EQ(list.RowCount(), 34 + reading);
    EXPECT_TRUE(inView(list.RowCount() - 1)) << reading;
  }
}

TEST_F(ContentsList, LabEditsWithinTheirBoundsAndTheFileWrittenEveryTime) {
  list.show();
  list.SetCollection(collection);
  // What is typed, what the cell then shows and what the colour then holds; the last two differ
  // when rounding to two decimals hides digits, as with 50.123 shown as "50.12".
  struct Case {
    int column;
    const char* typed;
    const char* shown;
    double stored;
  };
  // The order matters, as a refused value falls back to what an earlier case left. "100.01" is
  // above the limit for L and leaves 100; "-0.01" is below it and leaves 50.123. The limits
  // themselves, 100 for L and -128 and 128 for a and b, are accepted. Text that is no number
  // becomes 0, and -0.004 is stored as typed but shown without its minus sign.
  const Case cases[] = {
      {2, "100", "100.00", 100},       {2, "100.01", "100.00", 100},    {2, "50.123", "50.12", 50.123},
      {3, "-128", "-128.00", -128},    {3, "128.5", "-128.00", -128},   {4, "128", "128.00", 128},
      {4, "abc", "0.00", 0},           {2, "-0.01", "50.12", 50.123},   {3, "-6.998", "-7.00", -6.998},
      {3, "-0.004", "0.00", -0.004},
  };
  const QString file = collection->getLocation().filePath();
  for (const Case& c : cases) {
    // Removed before each edit, so finding it afterwards proves that this very edit wrote it, even
    // one whose value was refused.
    QFile::remove(file);
    type(0, c.column, QString::fromLatin1(c.typed));
    EXPECT_EQ(list.CellText(0, c.column), c.shown) << c.typed;
    // Columns 2, 3 and 4 map to the coordinates 0, 1 and 2, that is L, a and b.
    EXPECT_DOUBLE_EQ(collection->GetItemAtIndex(0)->getLab()->getCoordinates()[c.column - 2], c.stored) << c.typed;
    EXPECT_TRUE(QFileInfo::exists(file)) << c.typed;
  }
  // A name left as it was still writes the file.
  QFile::remove(file);
  // Differing from "Red" only in the case of its letters, the typed name counts as unchanged and
  // the old spelling stays.
  type(0, 1, QStringLiteral("RED"));
  EXPECT_EQ(collection->GetItemAtIndex(0)->getName(), "Red");
  EXPECT_TRUE(QFileInfo::exists(file));
}

// A name typed with a character no collection file holds is told as not
// saved, and the file keeps the colour as it was; the next name saves.
TEST_F(ContentsList, ANameTheFileWouldNotGiveBackIsToldAndTheFileKeepsItsColour) {
  list.show();
  list.SetCollection(collection);
  QSignalSpy refused(&list, &ColourCollectionContents::refused);
  const QString file = collection->getLocation().filePath();
  // Taken before the edit, to compare the file byte for byte after the refused save.
  const QByteArray before = vdt::test::readFile(file);
  // U+0001 is a character XML 1.0 does not allow, not even as a character reference.
  type(0, 1, QStringLiteral("Ruby") + QChar(0x01));
  ASSERT_EQ(refused.size(), 1);
  // Only the start of the message is compared: the typed name goes on after "Ruby" with the
  // control character, and the wording that follows is left open.
  const QString told = refused.at(0).at(0).toString();
  EXPECT_TRUE(told.startsWith("The collection could not be saved: " + file +
                              " does not read back as the collection \"Brand\": colour 1 (\"Ruby"))
      << told.toStdString();
  EXPECT_EQ(vdt::test::readFile(file), before);
  // The new name is in memory but not in the file, so the collection stays dirty until a later
  // save succeeds.
  EXPECT_TRUE(collection->isDirty());

  type(0, 1, QStringLiteral("Ruby"));
  // The count is still the one from before, so saving the plain name was not refused.
  EXPECT_EQ(refused.size(), 1);
  EXPECT_FALSE(collection->isDirty());
  // Built anew from the file, so the checks below see what was written and not the objects in
  // memory. The Lab values must have come through the refused save and the good one unchanged.
  ColourCollection back{QFileInfo(file)};
  ASSERT_EQ(back.Count(), 3);
  EXPECT_EQ(back.GetItemAtIndex(0)->getName(), "Ruby");
  EXPECT_EQ(back.GetItemAtIndex(0)->getLab()->getCoordinates(), (QVector<double>{52.3, 60, -0.5}));
}

TEST_F(ContentsList, AutomaticNamesFollowTheValueUntilTheUserNamesTheColour) {
  list.show();
  list.SetCollection(collection);
  // Passing true also selects the new row, which the ListIndex check below relies on.
  list.addLab(lab(50, 70, 50), true);
  const int last = list.LastIndex();
  EXPECT_EQ(list.ListIndex(), last);
  // The same object the list edits, so its name can be followed through the edits below.
  const auto colour = list.colourAt(last);
  ASSERT_TRUE(colour);
  EXPECT_TRUE(colour->isAutoNamed());
  EXPECT_EQ(collection->Count(), 4);
  // Changing a from 70 to -60 makes the value (50, -60, 50), and the automatic name is looked up
  // again for that Lab.
  type(last, 3, QStringLiteral("-60"));
  EXPECT_EQ(list.CellText(last, 1), colour->getName());
  EXPECT_EQ(colour->getName(), Vantor::LookupCentroidNameFromLab(lab(50, -60, 50)));
  // The name is typed before L is changed: from then on the colour is no longer named
  // automatically, and the new value 80 must leave "House green" alone.
  type(last, 1, QStringLiteral("House green"));
  type(last, 2, QStringLiteral("80"));
  EXPECT_EQ(list.CellText(last, 1), "House green");
  // The file holds what the list shows.
  ColourCollection reread{collection->getLocation()};
  // Index 3 is the colour added above, behind the three of SetUp.
  EXPECT_EQ(reread.GetItemAtIndex(3)->getName(), "House green");
  EXPECT_DOUBLE_EQ(reread.GetItemAtIndex(3)->getLab()->getCoordinates()[0], 80);
}

TEST_F(ContentsList, TabMovesEditingAlongTheRow) {
  list.show();
  list.SetCollection(collection);
  // Column 4, b, is the last cell that can be edited, so Tab has to go round to the name of the
  // same row: "Red", not "Zero" of the next.
  list.EditCell(0, 4);
  QTest::keyClick(list.ActiveEditor(), Qt::Key_Tab);
  ASSERT_NE(list.ActiveEditor(), nullptr);
  EXPECT_EQ(list.ActiveEditor()->text(), "Red");
  // The whole text is selected, so typing at once replaces it.
  EXPECT_EQ(list.ActiveEditor()->selectedText(), "Red");
  // Qt reports Shift+Tab as a key of its own, Key_Backtab. ActiveEditor() is asked for again
  // because each move opens another editor.
  QTest::keyClick(list.ActiveEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_NE(list.ActiveEditor(), nullptr);
  EXPECT_EQ(list.ActiveEditor()->text(), "-0.50");
}

TEST_F(ContentsList, RemovingSelectedRowsRemovesTheirColours) {
  list.SetCollection(collection);
  // A fourth row, so the rows removed below include the first, the last and a gap between them.
  list.addLab(lab(60, 1, 1), false);
  list.setMultipleSelection(true);
  // Row 1 stays between removed ones. Removing row 0 moves every later row up by one, so the
  // removal must not go by indices that have already shifted: "Zero" would be lost instead.
  for (int r : {0, 2, 3})
    list.selectionModel()->select(list.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  list.removeSelectedColour();
  ASSERT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.CellText(0, 1), "Zero");
  ASSERT_EQ(collection->Count(), 1);
  EXPECT_EQ(collection->GetItemAtIndex(0)->getName(), "Zero");
  // Read again from the file, which shows that the removal was saved too.
  EXPECT_EQ(ColourCollection(collection->getLocation()).Count(), 1);
}

namespace {

// The list on the simulated handheld: readings reach it through the device
// centre once it has opened.
class ContentsMeasuring : public instest::InstrumentsTest {
 protected:
  // The order counts: the library path, the skin and the hooks are in place before the list is
  // made, and the list is opened and given its collection before measuring is switched on.
  void SetUp() override {
    InstrumentsTest::SetUp();
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // Reset after the variable is set, so that a library bound from here on is looked up by the
    // new path.
    vdt::binder::vantor().reset();
    skin = std::make_unique<skintest::TestSkin>();
    writeDisplayProfiles(skin->root());
    // Beep and message box are replaced by a counter and a list of texts, so nothing sounds or
    // waits for a click and the tests can tell whether the user would have been disturbed.
    MeasuringAlerts::beep = [this] { ++beeps; };
    MeasuringAlerts::showMessage = [this](const QString& m) { shown << m; };
    collection = std::make_shared<ColourCollection>(QStringLiteral("Measured"));
    list = std::make_unique<ColourCollectionContents>();
    QObject::connect(list.get(), &ColourCollectionContents::DeviceMessage, [this](qint64 m) { messages << m; });
    list->Event_Open();
    list->SetCollection(collection);
    list->setMeasurementActive(true);
  }
  void TearDown() override {
    // The list goes first, while the hooks and the skin it may use still exist, and no signal of
    // it can reach the fixture afterwards.
    list.reset();
    // The hooks are static and outlive the fixture. Left as they were, they would hold a pointer
    // to a destroyed object.
    MeasuringAlerts::beep = [] {};
    MeasuringAlerts::showMessage = [](const QString&) {};
    skin.reset();
    InstrumentsTest::TearDown();
  }
  // Plugs in a simulated handheld, marks it calibrated and sets its measuring mode. It returns
  // null when no handheld turns up, which each caller asserts on.
  std::shared_ptr<KvDeviceRef> attach(const char* model, const char* mode) {
    // An EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_NE(KvSimulatorAttach(model), 0);
    auto dav = KvDeviceHelper::getZaDav();
    if (!dav)
      return dav;
    KvSimulatorSetCalibrated(dav->name()->toText().toLatin1().constData(), true);
    dav->doSetMode(KvStringRef::fromText(QString::fromLatin1(mode)));
    // The mode is set by a command, so time is given for it to take effect before a reading is
    // triggered.
    settle();
    return dav;
  }
  // The inks come as one flat row of four numbers per patch, from 0 to 1: four numbers are one
  // patch, eight are two.
  void press(const std::shared_ptr<KvDeviceRef>& dav, const std::vector<double>& cmyk) {
    KvSimulatorScriptNextPatches(dav->name()->toText().toLatin1().constData(), int64_t(cmyk.size() / 4), cmyk.data());
    KvSimulatorTriggerReading(dav->name()->toText().toLatin1().constData());
    settle();
    // Returns as soon as there is a message, or after three seconds without one, and leaves the
    // judgement to the caller. A message from an earlier press ends the wait at once, so clear
    // messages before pressing again or wait for something else.
    waitFor([this] { return !messages.isEmpty(); }, 3000);
  }
  std::unique_ptr<skintest::TestSkin> skin;
  std::shared_ptr<ColourCollection> collection;
  std::unique_ptr<ColourCollectionContents> list;
  // The codes of DeviceMessage in order of arrival. An accepted reading sends one as well, so an
  // empty list does not mean success.
  QVector<qint64> messages;
  QStringList shown;
  int beeps = 0;
};

}  // namespace

TEST_F(ContentsMeasuring, ASpotReadingOfTheCurrentConditionBecomesOneColour) {
  instest::Listener heard;
  heard.listen("Za Dav");
  // Selects the condition whose Lab is taken: 1 stands for the colours marked M1, as 2 does for M2
  // further down.
  TheDeviceSelection::CurrentMMode = 1;
  const auto dav = attach("Za Dav 2", "SingleReflectanceDual");
  ASSERT_TRUE(dav);
  press(dav, {0, 1, 1, 0});
  ASSERT_EQ(messages, QVector<qint64>{0});
  ASSERT_EQ(collection->Count(), 1);
  // The colour is the handheld's M1 Lab of that reading.
  const auto answers = heard.to("Measure");
  ASSERT_FALSE(answers.empty());
  // The latest answer is the one that belongs to the press above.
  const auto measurement = answers.back().set->measurementAtIndex(0);
  QVector<double> m1;
  for (int64_t i = 0; i < measurement->colorCount(); ++i) {
    const auto c = measurement->colorAtIndex(i);
    if (c->colorSpace()->toText() == "Lab" && c->attribute(QStringLiteral("Illumination"))->toText() == "M1")
      for (double v : c->values()->toDoubles())
        m1 << v;
  }
  // Exactly three numbers mean that one Lab colour carried the M1 mark; two such colours would
  // give six.
  ASSERT_EQ(m1.size(), 3);
  // Compared without a tolerance: the list takes over the handheld's numbers as they are.
  EXPECT_EQ(collection->GetItemAtIndex(0)->getLab()->getCoordinates(), m1);
  EXPECT_TRUE(collection->GetItemAtIndex(0)->isAutoNamed());
  EXPECT_EQ(list->RowCount(), 1);
  // A reading adds its row without selecting it.
  EXPECT_EQ(list->ListIndex(), -1);
  heard.stop("Za Dav");
}

TEST_F(ContentsMeasuring, NothingIsTakenWhileMeasuringIsOffOrUncalibrated) {
  const auto dav = attach("Za Dav 2", "SingleReflectance");
  ASSERT_TRUE(dav);
  // While measuring is off the reading is ignored without a message, so press waits out its full
  // time.
  list->setMeasurementActive(false);
  press(dav, {0, 0, 0, 1});
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(collection->Count(), 0);
  list->setMeasurementActive(true);
  // Measuring is on again but the calibration is gone: now the reading is answered, with the
  // request to calibrate, and still adds no colour.
  KvSimulatorSetCalibrated(dav->name()->toText().toLatin1().constData(), false);
  settle();
  press(dav, {0, 0, 0, 1});
  EXPECT_EQ(messages, QVector<qint64>{KvDeviceHelper::kvNeedsCalibration});
  EXPECT_EQ(collection->Count(), 0);
}

TEST_F(ContentsMeasuring, SerialReadingsAreAddedWithoutChecks) {
  // Hands over a finished Lab value. No handheld is attached here, and no DeviceMessage goes out.
  list->ReceiveOculaMeasurement(lab(70, -20, 30));
  ASSERT_EQ(collection->Count(), 1);
  EXPECT_EQ(list->CellText(0, 2), "70.00");
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ContentsMeasuring, ThreeSpotReadingsOfTheThirdGenerationBecomeStoredColours) {
  TheDeviceSelection::CurrentMMode = 1;
  // Without noise the reading can be compared with the Lab the simulator computes for the same
  // inks.
  KvSimulatorSetNoise(0);
  const auto dav = attach("Za Dav 3", "SingleReflectance");
  ASSERT_TRUE(dav);
  const std::vector<std::vector<double>> inks = {{0, 1, 1, 0}, {1, 0.4, 0, 0}, {0.2, 0.2, 0.2, 0.5}};
  for (const auto& cmyk : inks) {
    // Cleared so that press waits for this reading's message and the check below sees that one
    // alone.
    messages.clear();
    press(dav, cmyk);
    ASSERT_EQ(messages, QVector<qint64>{0});
  }
  EXPECT_EQ(dav->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(), "IndicatorLedSucceeded");
  // Read again from the file, as after a restart.
  const ColourCollection reread{collection->getLocation()};
  ASSERT_EQ(reread.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    double lab[3];
    // The expected Lab of the same ink, for one patch. The tolerance of 0.01 leaves room for
    // rounding on the way through the file.
    KvSimulatorPrintLab(inks[size_t(i)].data(), 1, lab);
    const auto colour = reread.GetItemAtIndex(i);
    EXPECT_TRUE(colour->isAutoNamed());
    // The name is looked up from the Lab read back, so the stored name and the stored value must
    // agree.
    EXPECT_EQ(colour->getName(), Vantor::LookupCentroidNameFromLab(colour->getLab()));
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(colour->getLab()->getCoordinates()[j], lab[j], 0.01) << i;
  }
}

TEST_F(ContentsMeasuring, AScanIsRefusedAsSeveralMeasurements) {
  const auto dav = attach("Za Dav 3", "ScanningReflectance");
  ASSERT_TRUE(dav);
  KvSimulatorSetHandheldPosition(0, 0, 0);
  // Eight numbers, so two patches and more than one measurement. The refusal is told in every way:
  // message code, box, beep and failure light.
  press(dav, {0, 1, 1, 0, 1, 0, 1, 0});
  ASSERT_EQ(messages, QVector<qint64>{KvDeviceHelper::kvScanFailed});
  EXPECT_EQ(shown, QStringList{Localize::klERRORSpotColourMeasurementsOnly()});
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(collection->Count(), 0);
  EXPECT_EQ(dav->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(), "IndicatorLedFailed");
}

namespace {

// A "Measure" answer made by hand, as no instrument sends it: no answering
// device, and a set of the given measurements.
struct CraftedLab {
  const char* illumination;
  std::vector<double> lab;
};

// Builds one measurement with a Lab colour per entry, marked by colour space and "Illumination",
// the same marks the M1 check above looks for in a real answer.
std::shared_ptr<KvMeasurementRef> craftedMeasurement(const QString& mode, const std::vector<CraftedLab>& colours) {
  auto measurement = std::make_shared<KvMeasurementRef>();
  measurement->setMode(KvStringRef::fromText(mode));
  for (const auto& c : colours) {
    auto colour = std::make_shared<KvMeasurementColorRef>();
    colour->setColorSpace(KvStringRef::fromText(QStringLiteral("Lab")));
    colour->setAttribute(KvStringRef::fromText(QStringLiteral("Illumination")),
                         KvStringRef::fromText(QString::fromLatin1(c.illumination)));
    colour->setValues(std::make_shared<KvArrayRef>(c.lab));
    measurement->addColor(colour);
  }
  return measurement;
}

// The set is attached even when it is empty, so an empty argument makes an answer with no
// measurements rather than one without a set.
std::shared_ptr<KvDeviceCommandResponseRef> craftedMeasure(
    const std::vector<std::shared_ptr<KvMeasurementRef>>& measurements) {
  auto response = std::make_shared<KvDeviceCommandResponseRef>(std::make_shared<KvDeviceCommandRef>(QStringLiteral("Measure")));
  auto set = std::make_shared<KvMeasurementSetRef>();
  for (const auto& m : measurements)
    set->addMeasurement(m);
  response->setMeasurementSet(set);
  return response;
}

}  // namespace

TEST_F(ContentsMeasuring, ACraftedAnswerWithoutMeasurementsGivesMessageFive) {
  const auto dav = attach("Za Dav 3", "SingleReflectance");
  ASSERT_TRUE(dav);
  const auto response = craftedMeasure({});
  // Makes sure the answer names no device, be it by a null or an empty name; the checks below rest
  // on that.
  ASSERT_TRUE(response->sourceDeviceName() == nullptr || response->sourceDeviceName()->toText().isEmpty());
  // Called directly it returns the code without sending it: the one message found below comes from
  // commandResponseReceived.
  EXPECT_EQ(list->ProcessMeasurement(response), KvDeviceHelper::kvMessage5);
  list->commandResponseReceived(response);
  EXPECT_EQ(messages, QVector<qint64>{KvDeviceHelper::kvMessage5});
  EXPECT_EQ(collection->Count(), 0);
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ContentsMeasuring, ACraftedAnswerByMode) {
  TheDeviceSelection::CurrentMMode = 2;
  const auto dav = attach("Za Dav 3", "SingleReflectance");
  ASSERT_TRUE(dav);
  // The M2 colour stands in the middle, so taking simply the first or the last would be noticed.
  const std::vector<CraftedLab> lab = {{"M0", {40, 10, -10}}, {"M2", {55.25, -12.5, 30.75}}, {"M1", {60, 0, 0}}};
  struct Case {
    const char* mode;
    qint64 message;
    int added;
    const char* led;
  };
  // "REZ" and "Reflective" are taken; another mode or an empty one is refused with the failure
  // light.
  const Case cases[] = {{"REZ", KvDeviceHelper::kvNoMessage, 1, "IndicatorLedSucceeded"},
                        {"Reflective", KvDeviceHelper::kvNoMessage, 1, "IndicatorLedSucceeded"},
                        {"Transmissive", KvDeviceHelper::kvScanFailed, 0, "IndicatorLedFailed"},
                        {"", KvDeviceHelper::kvScanFailed, 0, "IndicatorLedFailed"}};
  for (const Case& c : cases) {
    messages.clear();
    // The cases share one collection, so each counts from what the earlier ones left; a colour it
    // adds is at this index.
    const int before = collection->Count();
    list->commandResponseReceived(craftedMeasure({craftedMeasurement(QString::fromLatin1(c.mode), lab)}));
    EXPECT_EQ(messages, QVector<qint64>{c.message}) << c.mode;
    ASSERT_EQ(collection->Count(), before + c.added) << c.mode;
    // The light is set through a command the simulator answers later.
    settle();
    EXPECT_EQ(dav->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(), QString::fromLatin1(c.led)) << c.mode;
    if (c.added) {
      // Only the colour of the current condition, M2, is taken.
      EXPECT_EQ(collection->GetItemAtIndex(before)->getLab()->getCoordinates(), (QVector<double>{55.25, -12.5, 30.75}))
          << c.mode;
    }
  }
  // A refusal because of the mode does not beep, although it sends the same code as the refusal of
  // several measurements.
  EXPECT_EQ(beeps, 0);
}

TEST_F(ContentsMeasuring, ACraftedAnswerOfSeveralMeasurementsIsRefused) {
  const auto dav = attach("Za Dav 3", "SingleReflectance");
  ASSERT_TRUE(dav);
  // Both measurements have a mode that is accepted on its own, so their number alone causes the
  // refusal.
  const std::vector<CraftedLab> lab = {{"M1", {50, 0, 0}}};
  list->commandResponseReceived(
      craftedMeasure({craftedMeasurement(QStringLiteral("REZ"), lab), craftedMeasurement(QStringLiteral("REZ"), lab)}));
  EXPECT_EQ(messages, QVector<qint64>{KvDeviceHelper::kvScanFailed});
  EXPECT_EQ(shown, QStringList{Localize::klERRORSpotColourMeasurementsOnly()});
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(collection->Count(), 0);
}

// A reading for a collection whose file was not read whole is not kept and
// holds nobody up: no box, no beep, no failure light, only readingNotKept,
// by which the page says why; the file stays as it was.
TEST_F(ContentsMeasuring, AReadingForACollectionReadInPartIsNotKeptAndHoldsNothingUp) {
  const QString file = ColourCollection::spotFolder() + "/Brand Colours Damaged.xml";
  // QFile::copy does not overwrite, so this also fails if the file is there already.
  ASSERT_TRUE(QFile::copy(VDT_TEST_DATA_DIR "/tests/fixtures/Brand Colours Damaged.xml", file));
  const QByteArray before = vdt::test::readFile(file);
  collection = std::make_shared<ColourCollection>(QFileInfo(file));
  list->SetCollection(collection);
  // One colour could be read, so the collection is shown, and it has to keep that count to the
  // end.
  ASSERT_EQ(collection->Count(), 1);
  int notKept = 0;
  QStringList refused;
  QObject::connect(list.get(), &ColourCollectionContents::readingNotKept, [&] { ++notKept; });
  QObject::connect(list.get(), &ColourCollectionContents::refused, [&](const QString& m) { refused << m; });
  const auto dav = attach("Za Dav 3", "SingleReflectance");
  ASSERT_TRUE(dav);
  // Remembered before the first reading: the light must end as it was, neither succeeded nor
  // failed.
  const QString light = dav->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText();
  for (int reading = 1; reading <= 3; ++reading) {
    press(dav, {0, 1, 1, 0});
    // messages is not cleared in this loop, so from the second reading on press may return early;
    // the count of readingNotKept tells when a reading has been dealt with.
    ASSERT_TRUE(waitFor([&] { return notKept == reading; }, 5000)) << reading;
  }
  list->ReceiveOculaMeasurement(lab(50, 10, 10));
  // Three readings of the handheld and the serial one.
  EXPECT_EQ(notKept, 4);
  EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
  EXPECT_TRUE(refused.isEmpty()) << refused.join('|').toStdString();
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(dav->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(), light);
  // Each handheld reading still sends kvNoMessage; the serial one sends no code, hence three and
  // not four.
  EXPECT_EQ(messages, QVector<qint64>(3, KvDeviceHelper::kvNoMessage));
  EXPECT_EQ(collection->Count(), 1);
  EXPECT_EQ(list->RowCount(), 1);
  EXPECT_EQ(vdt::test::readFile(file), before);
}

// A reading taken while no collection is shown is not kept and holds nobody
// up: no box, no beep, no failure light (the handheld's user would give up),
// only readingNotKept for the page's line; the serial instrument's reading
// the same. Once a collection is shown the next reading goes into it.
TEST_F(ContentsMeasuring, AReadingWithNoCollectionShownIsNotKeptAndHoldsNothingUp) {
  list->SetCollection(nullptr);
  QStringList refused;
  int notKept = 0;
  QObject::connect(list.get(), &ColourCollectionContents::refused, [&](const QString& m) { refused << m; });
  QObject::connect(list.get(), &ColourCollectionContents::readingNotKept, [&] { ++notKept; });
  const auto dav = attach("Za Dav 3", "SingleReflectance");
  ASSERT_TRUE(dav);
  const QString light = dav->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText();
  for (int reading = 1; reading <= 3; ++reading) {
    // Scripted by hand and not through press, which would wait three seconds for a message that
    // does not come without a collection.
    KvSimulatorScriptNextPatches(dav->name()->toText().toLatin1().constData(), 1,
                                 std::vector<double>{0, 1, 1, 0}.data());
    KvSimulatorTriggerReading(dav->name()->toText().toLatin1().constData());
    ASSERT_TRUE(waitFor([&] { return notKept == reading; }, 5000)) << reading;
  }
  // Gives a late message time to arrive before the checks that there was none.
  settle();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(dav->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(), light);
  list->ReceiveOculaMeasurement(lab(50, 10, 10));
  EXPECT_EQ(notKept, 4);
  EXPECT_TRUE(refused.isEmpty()) << refused.join('|').toStdString();
  EXPECT_EQ(list->RowCount(), 0);

  // The same handheld goes on working with nothing attached or set again: the next reading is
  // stored and lights success.
  list->SetCollection(collection);
  press(dav, {0, 1, 1, 0});
  EXPECT_EQ(messages, QVector<qint64>{0});
  EXPECT_EQ(collection->Count(), 1);
  EXPECT_EQ(dav->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(), "IndicatorLedSucceeded");
}
