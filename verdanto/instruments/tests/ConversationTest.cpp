// Whole conversations with each instrument family through the bindings:
// find it, calibrate, set modes, read, and the answers as the workflows read
// them (device name, answered command, note, code, measurements).
#include "InstrumentsFixture.h"

#include <cmath>

using namespace instest;
namespace H = KvDeviceHelper;

namespace {

// One row of four patches: paper, cyan, magenta, yellow; a second row of red,
// green, blue, black.
const double kPage[] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,
                        0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1};

// The Lab values the simulator prints for a patch, used as the expected reading. Each patch takes
// four ink amounts in kPage: patch 5 starts at element 20 and is 1, 0, 1, 0, the green one.
// Conditions 0, 1 and 2 are compared with M0, M1 and M2.
std::vector<double> printLab(int patch, int condition) {
  double lab[3];
  KvSimulatorPrintLab(&kPage[4 * patch], condition, lab);
  return {lab[0], lab[1], lab[2]};
}

// Straight-line distance between two Lab triples. A missing reading counts as 1e9, so a check
// against 0.5 fails instead of reading past the end of an empty vector.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != 3 || b.size() != 3)
    return 1e9;
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// A measured patch as the measuring canvas reads it: per colour, its space,
// "Illumination" and values.
struct ReadColour {
  QString space, illumination, row, column;
  std::vector<double> values;
};
// One measurement with its colours in framework order. lab() picks the first Lab colour with the
// given illumination and returns an empty vector when there is none, which distance() turns into a
// failure.
struct ReadPatch {
  QString mode;
  std::vector<ReadColour> colours;
  std::vector<double> lab(const QString& condition) const {
    for (const auto& c : colours)
      if (c.space == QLatin1String("Lab") && c.illumination == condition)
        return c.values;
    return {};
  }
};

// Copies a measurement set into plain values. An absent set gives no patches, so a size assertion
// reports the failed reading and nothing dereferences an empty pointer.
std::vector<ReadPatch> read(const std::shared_ptr<KvMeasurementSetRef>& set) {
  std::vector<ReadPatch> patches;
  if (!set)
    return patches;
  for (int64_t i = 0; i < set->measurementCount(); ++i) {
    auto m = set->measurementAtIndex(i);
    ReadPatch p;
    p.mode = m->mode()->toText();
    for (int64_t j = 0; j < m->colorCount(); ++j) {
      auto c = m->colorAtIndex(j);
      ReadColour rc;
      rc.space = c->colorSpace()->toText();
      // A colour without the attribute reads as an empty text here, so it never matches a
      // condition in lab().
      rc.illumination = c->attribute(QStringLiteral("Illumination"))->toText();
      rc.row = c->attribute(QStringLiteral("Row"))->toText().trimmed();
      rc.column = c->attribute(QStringLiteral("Column"))->toText().trimmed();
      rc.values = c->values()->toDoubles();
      p.colours.push_back(rc);
    }
    patches.push_back(p);
  }
  return patches;
}

// Adds one page of two rows by four columns after the base set-up. The tests address it as page 0,
// and its patches count row by row from 0 to 7.
class Conversation : public InstrumentsTest {
 protected:
  void SetUp() override {
    InstrumentsTest::SetUp();
    KvSimulatorAddPage(2, 4, kPage);
  }
};

// Several models share one lookup and one reported name, so each case pairs the model attached
// with the name its family goes by.
TEST_F(Conversation, EachFamilyIsFoundUnderItsName) {
  const struct {
    const char* model;
    const char* name;
    std::function<std::shared_ptr<KvDeviceRef>()> lookUp;
  } cases[] = {
      {"Za Dav 1", "Za Dav", H::getZaDav},       {"Za Dav 2", "Za Dav", H::getZaDav},
      {"Za Dav 2 M2", "Za Dav", H::getZaDav},    {"Za Dav 3", "Za Dav 3", H::getZaDav},
      {"Za Dav 3 LA", "Za Dav 3", H::getZaDav},  {"Qe Tarvo", "Qe Tarvo", H::getQeTarvo},
      {"Qe Tarvo 1", "Qe Tarvo", H::getQeTarvo}, {"Qe Sorta", "Qe Sorta", H::getQeSorta},
      {"Qe Sorta XL", "Qe Sorta", H::getQeSorta}, {"Qe Sorta 2", "Qe Sorta", H::getQeSorta},
      {"Qe Sorta 2 XL", "Qe Sorta", H::getQeSorta},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    // Clearing the simulator first lets the null check prove that no device is left from the
    // previous case, so the device found next is the one just attached.
    KvSimulatorDetachAll();
    EXPECT_EQ(c.lookUp(), nullptr);
    ASSERT_NE(KvSimulatorAttach(c.model), 0);
    auto found = c.lookUp();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name()->compare(QString::fromLatin1(c.name)), 0);
    EXPECT_TRUE(found->connected());
  }
  settle();
}

TEST_F(Conversation, TheHandheldCalibratesAndReadsARowInTwoPasses) {
  KvSimulatorAttach("Za Dav 2");
  Listener listener;
  // The listener is in place before the calibration is sent, so that it catches both answers to
  // it.
  listener.listen(H::GetLastUsedZaDavName());
  auto dav = H::getZaDav();
  ASSERT_NE(dav, nullptr);
  EXPECT_EQ(H::LastUsedZaDav, 2);
  EXPECT_FALSE(dav->calibrated());

  dav->doCalibrate();
  settle();
  // One doCalibrate brings two answers, the begin and the calibration itself. Stopping on a wrong
  // count keeps the indexing below in range.
  ASSERT_EQ(listener.answers.size(), 2u);
  EXPECT_EQ(listener.answers[0].command, QStringLiteral("BeginCalibrate"));
  EXPECT_EQ(listener.answers[1].command, QStringLiteral("Calibrate"));
  EXPECT_EQ(listener.answers[1].code, 0);
  EXPECT_TRUE(dav->calibrated());
  H::GetControlOfZaDavLED();

  dav->doSetMode(KvStringRef::fromText(QStringLiteral("ScanningReflectanceDual")));
  dav->SendSetAttributeCommand(QStringLiteral("RecognitionKey"), QStringLiteral("RecognitionPosition"));
  // Four matches the number of columns in the page, and so the four patches expected from each
  // pass.
  dav->SendSetAttributeCommand(QStringLiteral("PatchesPerLine"), QStringLiteral("4"));
  dav->SendSetAttributeCommand(QStringLiteral("ScanDirectionKey"), QStringLiteral("1"));
  settle();
  for (const auto& a : listener.to(QStringLiteral("SetAttribute")))
    EXPECT_EQ(a.code, 0);
  // The mode set above is a scanning one, so the helper must no longer report spot mode.
  EXPECT_FALSE(H::isQeInSpotMode());

  // First pass from the left: M0 only, in row order.
  KvSimulatorTriggerReading("Za Dav");
  settle();
  auto first = listener.to(QStringLiteral("Measure"));
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(first[0].code, 0);
  auto patches = read(first[0].set);
  ASSERT_EQ(patches.size(), 4u);
  EXPECT_EQ(patches[0].mode, QStringLiteral("Reflective"));
  for (int i = 0; i < 4; ++i)
    EXPECT_LT(distance(patches[i].lab(QStringLiteral("M0")), printLab(i, 0)), 0.5) << i;
  // The direction reported after a pass is one less than the one requested: "1" reads back as "0"
  // here, and "2" as "1" after the second pass.
  EXPECT_EQ(dav->GetAttribute(QStringLiteral("LastScanDirectionKey"))->toText(), QStringLiteral("0"));
  H::setZaDav2LEDStatus(QStringLiteral("IndicatorLedWait4RightScan"));

  // Second pass from the right: all three conditions, in reverse.
  dav->SendSetAttributeCommand(QStringLiteral("ScanDirectionKey"), QStringLiteral("2"));
  settle();
  KvSimulatorTriggerReading("Za Dav");
  settle();
  auto second = listener.to(QStringLiteral("Measure"));
  // The listener has not been cleared, so the first pass is still in the list and the new answer
  // is at index 1.
  ASSERT_EQ(second.size(), 2u);
  patches = read(second[1].set);
  ASSERT_EQ(patches.size(), 4u);
  // The row is read backwards, so reading 3 is patch 0 and reading 0 is patch 3. Checking a
  // different condition at each end covers M1 and M2 as well as the order.
  EXPECT_LT(distance(patches[3].lab(QStringLiteral("M1")), printLab(0, 1)), 0.5);
  EXPECT_LT(distance(patches[0].lab(QStringLiteral("M2")), printLab(3, 2)), 0.5);
  EXPECT_EQ(dav->GetAttribute(QStringLiteral("LastScanDirectionKey"))->toText(), QStringLiteral("1"));
  H::setZaDav2LEDStatus(QStringLiteral("IndicatorLedSucceeded"));
  settle();
  EXPECT_EQ(dav->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(), QStringLiteral("IndicatorLedSucceeded"));
  for (const auto& a : listener.answers)
    EXPECT_EQ(a.source, QStringLiteral("Za Dav"));
  listener.clear();
  listener.stop(QStringLiteral("Za Dav"));
}

// Provokes two failures, one for lack of calibration and one scripted, then takes a good reading
// to show that the device recovers.
TEST_F(Conversation, FailedAndUncalibratedReadingsAreFailuresWithoutMeasurements) {
  KvSimulatorAttach("Za Dav 3");
  Listener listener;
  listener.listen(QStringLiteral("Za Dav 3"));
  auto dav = H::getZaDav();
  // The mode is set but no calibration has been run, so the first trigger must be refused with the
  // not-calibrated code and no set.
  dav->doSetMode(KvStringRef::fromText(QStringLiteral("SingleReflectance")));
  KvSimulatorTriggerReading("Za Dav 3");
  settle();
  ASSERT_EQ(listener.to(QStringLiteral("Measure")).size(), 1u);
  EXPECT_EQ(listener.to(QStringLiteral("Measure"))[0].code, KV_RESULT_NOT_CALIBRATED);
  EXPECT_EQ(listener.to(QStringLiteral("Measure"))[0].set, nullptr);

  // Calibrating first makes the script the only reason left for the next reading to fail.
  dav->doCalibrate();
  settle();
  KvSimulatorScriptNextReading("Za Dav 3", KV_SIM_READ_FAIL, KV_RESULT_FAILED);
  KvSimulatorTriggerReading("Za Dav 3");
  settle();
  // Earlier answers stay in the list, so back() is the one to the latest trigger.
  EXPECT_EQ(listener.to(QStringLiteral("Measure")).back().code, KV_RESULT_FAILED);

  // A spot reading of the third generation: one patch, all three conditions.
  KvSimulatorSetHandheldPosition(0, 1, 1);
  // The position is page 0, row 1, column 1, which is patch 1 * 4 + 1 = 5, the index used for the
  // expected colour below.
  KvSimulatorTriggerReading("Za Dav 3");
  settle();
  const auto spot = read(listener.to(QStringLiteral("Measure")).back().set);
  ASSERT_EQ(spot.size(), 1u);
  for (int condition = 0; condition < 3; ++condition)
    EXPECT_LT(distance(spot[0].lab(QStringLiteral("M%1").arg(condition)), printLab(5, condition)), 0.5) << condition;
  listener.clear();
  listener.stop(QStringLiteral("Za Dav 3"));
}

TEST_F(Conversation, TheScanningTableIsSetUpAndMeasuresARow) {
  KvSimulatorAttach("Qe Tarvo");
  KvSimulatorSetTablePage(0);
  Listener listener;
  listener.listen(QStringLiteral("Qe Tarvo"));
  // The second text comes back as the note of the SetMode answer. It tells this mode change from
  // the later "Measuring" and "Release" ones.
  H::setTarvoMeasurementMode(QStringLiteral("SingleReflectance"), QStringLiteral("Starting"));
  auto table = H::getQeTarvo();
  ASSERT_NE(table, nullptr);
  table->doCalibrate();
  settle();
  EXPECT_EQ(listener.to(QStringLiteral("SetMode")).at(0).note, QStringLiteral("Starting"));
  EXPECT_EQ(listener.to(QStringLiteral("Calibrate")).at(0).code, 0);

  // Corners taught by pressing the button over three patches.
  auto teach = [&](int row, int column) {
    double x, y;
    KvSimulatorTablePatchPosition(row, column, &x, &y);
    KvSimulatorMoveTableHead(x, y);
    KvSimulatorTriggerReading("Qe Tarvo");
    settle();
    auto set = listener.to(QStringLiteral("Measure")).back().set;
    // A non-fatal check with a return of its own, because the fatal ASSERT macros return without a
    // value and cannot be used in a lambda that returns a pair.
    EXPECT_NE(set, nullptr);
    if (!set)
      return std::make_pair(QString(), QString());
    // The head position is read from the spectral colour only.
    auto measurement = set->measurementAtIndex(0);
    for (int64_t j = 0; j < measurement->colorCount(); ++j) {
      auto colour = measurement->colorAtIndex(j);
      // compare gives 0 for equal texts, so this selects the spectral colour and leaves the others
      // out.
      if (colour->colorSpace()->compare(QStringLiteral("Spectral")) == 0)
        return std::make_pair(colour->attribute(QStringLiteral("x"))->toText().trimmed(),
                              colour->attribute(QStringLiteral("y"))->toText().trimmed());
    }
    ADD_FAILURE() << "no spectral colour";
    return std::make_pair(QString(), QString());
  };
  // Top left, bottom left and bottom right of the two by four page: rows 0 and 1, columns 0 and 3.
  // The declarators run in order, so each press has settled before the next one moves the head.
  const auto tl = teach(0, 0), bl = teach(1, 0), br = teach(1, 3);

  H::setTarvoMeasurementMode(QStringLiteral("ScanningReflectance"), QStringLiteral("Measuring"));
  auto measure = std::make_shared<KvDeviceCommandRef>(QStringLiteral("Measure"));
  // The corners go back as the texts the table itself reported. Rows and columns are counts, made
  // into text by the framework's number conversion, while RowToScan counts from 0, so "1" is the
  // second row.
  const std::pair<const char*, QString> arguments[] = {
      {"TopLeftX", tl.first}, {"TopLeftY", tl.second}, {"BotLeftX", bl.first},   {"BotLeftY", bl.second},
      {"BotRightX", br.first}, {"BotRightY", br.second}, {"Rows", KvStringRef::fromNumber(2)->toText()},
      {"Columns", KvStringRef::fromNumber(4)->toText()}, {"RowToScan", QStringLiteral("1")},
  };
  for (const auto& [key, value] : arguments)
    measure->setArgument(QString::fromLatin1(key), value);
  table->doCommand(measure);
  settle();
  EXPECT_EQ(listener.to(QStringLiteral("SetMode")).back().note, QStringLiteral("Measuring"));
  const auto answer = listener.to(QStringLiteral("Measure")).back();
  ASSERT_EQ(answer.code, 0);
  const auto row = read(answer.set);
  ASSERT_EQ(row.size(), 4u);
  for (int column = 0; column < 4; ++column) {
    // The second row starts at patch 4, so column 2 is compared with patch 6.
    EXPECT_LT(distance(row[column].lab(QStringLiteral("M0")), printLab(4 + column, 0)), 0.5) << column;
    // Row and Column are read from the second colour of the patch. They count from 0 and must
    // agree with the row requested.
    EXPECT_EQ(row[column].colours[1].row, QStringLiteral("1"));
    EXPECT_EQ(row[column].colours[1].column, QString::number(column));
  }

  H::SetHomePosition(QStringLiteral("SetToHomePosition"));
  H::ReleaseQeTarvo(QStringLiteral("Release"));
  settle();
  // Each answer is recognised by the note given with its command; the latest SetMode is the one
  // that came with the release.
  EXPECT_EQ(listener.to(QStringLiteral("GoHome")).at(0).note, QStringLiteral("SetToHomePosition"));
  EXPECT_EQ(listener.to(QStringLiteral("SetMode")).back().note, QStringLiteral("Release"));
  EXPECT_EQ(listener.to(QStringLiteral("SetMode")).back().code, 0);
  listener.clear();
  listener.stop(QStringLiteral("Qe Tarvo"));
}

TEST_F(Conversation, TheChartReaderPrescansAndMeasuresAPage) {
  KvSimulatorAttach("Qe Sorta XL");
  Listener listener;
  listener.listen(QStringLiteral("Qe Sorta"));
  KvSimulatorInsertChart(0);
  settle();
  // The prescan needs a chart, so the test stops here if the inserted one has not been noticed.
  ASSERT_TRUE(H::isChartInSorta());
  EXPECT_EQ(H::LastUsedQeSorta, 2);
  // These flags belong to the helper namespace and outlive a single test, so they are set
  // explicitly before the prescan.
  H::hasCancelledSorta = false;
  H::SortaBusy = true;
  H::triggerSortaPrescan();
  settle();
  const auto prescan = listener.to(QStringLiteral("Prescan"));
  ASSERT_EQ(prescan.size(), 1u);
  EXPECT_EQ(prescan[0].code, 0);
  auto reader = H::getQeSorta();
  const int rows = static_cast<int>(reader->GetAttribute(QStringLiteral("NumberOfRows"))->toDouble());
  const int columns = static_cast<int>(reader->GetAttribute(QStringLiteral("NumberOfColumns"))->toDouble());
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 4);
  // The first word of the barcode is the page number. With no barcode, value(0) is an empty text
  // and converts to 0, which the check below rejects. The page is stored before the measurement is
  // triggered.
  H::currentSortaPage =
      reader->GetAttribute(QStringLiteral("BarcodeText"))->toText().split(QLatin1Char(' ')).value(0).toLongLong();
  EXPECT_EQ(H::currentSortaPage, 1);

  H::TriggerSortaMeasurePage();
  settle();
  const auto measured = listener.to(QStringLiteral("Measure"));
  ASSERT_EQ(measured.size(), 1u);
  ASSERT_EQ(measured[0].code, 0);
  const auto page = read(measured[0].set);
  // Two rows of four give eight patches in one answer, row by row, so index i is also the patch
  // number for printLab.
  ASSERT_EQ(page.size(), 8u);
  // The first generation reads the condition its filter gives (M0 here).
  for (int i = 0; i < 8; ++i)
    EXPECT_LT(distance(page[i].lab(QStringLiteral("M0")), printLab(i, 0)), 0.5) << i;
  // Measuring the page must also end with the chart no longer reported in the reader.
  EXPECT_FALSE(H::isChartInSorta());
  listener.clear();
  listener.stop(QStringLiteral("Qe Sorta"));
}

} // namespace
