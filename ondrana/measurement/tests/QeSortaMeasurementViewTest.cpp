// The chart reader's page against a reader controller whose commands the
// tests see: its reaction to every step, the chart record it sends, the bar
// code, the filing of readings by row and column, cancelling, errors.
#include "core/tests/PatchMakers.h"
#include "measurement/tests/MeasurementViewTestSupport.h"

#include "widgets/ChartFileDialog.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementModel.h"
#include "measurement/tests/UnfinishableModel.h"
#include "settings/MessagePresenter.h"
#include "widgets/PatchGridScene.h"
#include "measurement/QeSortaMeasurementView.h"
#include "widgets/ReflectionContainerWidget.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

namespace sortatest {

using KorvelDevice::DeviceController;

// The commands the view gives the reader, in order.
std::vector<std::string> commands;
// Returned by TestReader::barcodeText whenever the view asks for it, so a test can set it after
// SetUp has built the view. It outlives a single test, as the command list does, and SetUp empties
// both.
std::string barcode;

// Stands in for the hardware: a command is only noted, and none of these overrides moves the
// reader to another step. A test has to bring on each step itself through the fixture's step(),
// while currentStep() shows where the view or the test last put the reader.
class TestReader : public KorvelDevice::QeSortaDeviceController {
 public:
  void setChartGeometry(const SortaChartGeometry& geometry) override {
    sent = geometry;
    commands.push_back("chart info");
  }
  void prescan() override { commands.push_back("prescan"); }
  void measure() override { commands.push_back("measure"); }
  void cancelMeasurement() override { commands.push_back("cancel"); }
  // The mode is part of the noted text, so the step table can tell a single scan from a dual one.
  void setMode(const std::string& mode) override { commands.push_back("mode " + mode); }
  std::string barcodeText() override { return barcode; }
  // Given as text; the dual scan test expects it in the chart record as the number 31337.
  std::string serialNumber() override { return "31337"; }
  SortaChartGeometry sent;
};

// Installed with setControllerMaker, so that controllerForDevice yields a TestReader for this one
// identifier. Other identifiers still get their ordinary controller.
DeviceController* makeReader(const std::string& identifier) {
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeSorta()) return new TestReader;
  return DeviceController::createKnownController(identifier);
}

// One reading at row and column under the illuminations, L*a*b* and spectrum.
KorvelDevice::Measurement reading(int row, int column, const std::vector<std::string>& illuminations) {
  // Two fields per illumination: three illuminations give six fields in one reading. Row and
  // column count from 0 and travel as text. No page is given, so the view has to supply it.
  std::vector<patchtest::RepresentationFields> fields;
  const std::vector<std::pair<std::string, std::string>> at = {{"Row", std::to_string(row)},
                                                               {"Column", std::to_string(column)}};
  for (const std::string& illumination : illuminations) {
    fields.push_back({"Lab", {50, 1, 2}, illumination, at});
    fields.push_back({"Spectral", patchtest::flatSpectrum(0.4), illumination, at});
  }
  return patchtest::makeMeasurement("Reflective", fields);
}

// Puts a real view and model over a small chart, with the reader, the message boxes and the
// questions replaced by recorders. Tests drive it from the reader's side, by steps and deliveries,
// and from the user's side, by the buttons.
class QeSortaViewTest : public ::testing::Test {
 protected:
  // The maker has to be installed before controllerForDevice is called below; otherwise the cast
  // to TestReader gives null. A fatal failure here keeps the test body from running, so the tests
  // use the reader without checking it again.
  void SetUp() override {
    patchtest::loadFramework();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    WorkflowSettings::instance()->setPrinterNames({});
    StringsFactory::instance()->loadStrings();
    DeviceController::setControllerMaker(&makeReader);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes << text;
    });
    // The answer is looked up when the question comes, so a test may change it after SetUp. It is
    // false unless a test sets it.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions << text;
      return answer;
    });
    // Two pages of 3 rows and 4 columns on the second chart reader.
    chart_.setMeasurementDevice(13);
    chart_.setMeasurementMode(1);
    chart_.setNumberPatchRows(3);
    chart_.setNumberPatchColumns(4);
    QList<KvCT::Patch> patches;
    // Pages count from 1, rows and columns from 0: 2 x 3 x 4 gives 24 patches, the last at page 2,
    // row 2, column 3.
    for (int page = 1; page <= 2; ++page)
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
          // The target the readings below give, so a read chart verifies.
          KvCT::Patch patch = measurementviewtest::placedPatch(page, r, c);
          patch.addTargetColor(KvCT::LabColorValue(50, 0, 0, 1, 0));
          patches.append(patch);
        }
    chart_.setCorePatches(patches);
    // Emptied before the view is built, so a test that does not clear the list again also sees
    // whatever building and attaching the view would send. The unknown illumination test relies on
    // that being nothing.
    commands.clear();
    barcode.clear();
    view = std::make_unique<QeSortaMeasurementView>(&model_);
    reader = dynamic_cast<TestReader*>(DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeSorta()));
    ASSERT_NE(reader, nullptr);
    view->attachToController();
  }
  void TearDown() override {
    // The view goes first, while the model, the chart and the recorders it may still call exist.
    // The presenter and asker hold a pointer to this fixture and must not outlast it.
    view.reset();
    DeviceController::setControllerMaker(nullptr);
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    // The unknown bar code test sets a chooser that refers to a list local to that test, and
    // leaves it to this line to remove it.
    ChartFileDialog::setChooser({});
  }
  QString message() const { return view->form()._messageLabel->text(); }
  // Every patch of the current page read under M0 as its target: a grey of
  // L* 50 (a flat reflectance of 0.1842).
  void readPage() {
    // All 12 readings go in one delivery. They name no page, so the same call fills page 1 at
    // first and page 2 once step 305 has moved the view on.
    std::vector<KorvelDevice::Measurement> page;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) {
        const std::vector<std::pair<std::string, std::string>> at = {{"Row", std::to_string(r)},
                                                                     {"Column", std::to_string(c)}};
        // The two representations agree: the cube root of 0.1842 is about 0.569, and 116 x 0.569 -
        // 16 gives L* 50. Both equal the target set in SetUp, which lets the finished chart pass
        // without a box.
        page.push_back(patchtest::makeMeasurement(
            "Reflective", {{"Lab", {50, 0, 0}, "M0", at}, {"Spectral", patchtest::flatSpectrum(0.1842), "M0", at}}));
      }
    view->deviceControllerDidReceiveMeasurement(reader, page);
  }
  // The tests look at the label, the buttons and the commands straight after this call without
  // running an event loop, so the view has to react within it.
  void step(int number) { reader->setStep(KorvelDevice::DeviceControllerStep(number), true); }
  // Counts illumination conditions, not representations: a reading under M0 with L*a*b* and
  // spectrum counts 1, one under M0, M1 and M2 counts 3. An unread patch gives 0, and a place the
  // chart does not have gives -1, so a wrong coordinate cannot pass for an unread patch.
  int conditionsOf(int page, int row, int column) {
    // Held as a constant list so that looping over it does not detach Qt's shared data.
    const QList<KvCT::Patch>& patches = chart_.getCorePatches();
    for (const KvCT::Patch& patch : patches)
      if (patch.location().page() == page && patch.location().row() == row && patch.location().column() == column)
        return patch.measuredColors().count();
    return -1;
  }

  // The order matters: the model takes the chart's address and the view takes the model's, and
  // members are destroyed in reverse order.
  TestChartInfo chart_;
  // Behaves as the measurement model until a test sets conversionFails, after which finishing the
  // chart fails.
  measurementtest::UnfinishableModel<MeasurementModel> model_{nullptr, &chart_};
  std::unique_ptr<QeSortaMeasurementView> view;
  // Obtained from controllerForDevice and not deleted by the fixture.
  TestReader* reader = nullptr;
  QStringList boxes;
  QStringList questions;
  bool answer = false;
};

}  // namespace sortatest

using namespace sortatest;

// The cases run in order on one view and one reader, so button states and the reader's step carry
// over from case to case; only the label, the command list and the scan mode are set afresh. Step
// 303 comes three times to show that mode 2 alone chooses the dual scan, while 1 and 4 both give
// the single one.
TEST_F(QeSortaViewTest, EachStepAsTheReaderReachesIt) {
  struct Case {
    int step;
    int mode;
    bool cancel;
    const char* message;  // null: unchanged
    std::vector<std::string> commands;
    bool measureEnabled;
    bool cancelEnabled;
  };
  const std::string single = KorvelDevice::kKvDeviceModeScanningReflectance();
  const std::string dual = KorvelDevice::kKvDeviceModeScanningReflectanceDual();
  const Case cases[] = {
      {1, 1, false, "Please press \"Measure\" to begin measuring", {}, true, false},
      // From the wait for a sheet on, the pass may be cancelled.
      {301, 1, false, "Please insert test chart paper in device to start measurement", {}, true, true},
      {302, 1, false, nullptr, {"chart info"}, true, true},
      {300, 1, false, "Analyzing test chart....", {"prescan"}, true, true},
      {303, 1, false, nullptr, {"mode " + single}, true, true},
      {303, 2, false, nullptr, {"mode " + dual}, true, true},
      {303, 4, false, nullptr, {"mode " + single}, true, true},
      {4, 1, false, "Measuring rows 0 and 1 on page 1", {"measure"}, false, true},
      {4, 1, true, "Measuring rows 0 and 1 on page 1", {"cancel"}, false, true},
      {0, 1, false, nullptr, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    chart_.setMeasurementMode(c.mode);
    commands.clear();
    view->form()._messageLabel->clear();
    // Pressed after the command list was cleared, so a cancel counts whether the press or the step
    // sends it. The case expects exactly one cancel and no measure, and the request must be used
    // up once the step is handled.
    if (c.cancel) view->on_cancelButton_clicked();
    // Created after the cancel press, so it counts only what the step itself announces.
    QSignalSpy progress(view.get(), &MeasurementViewBase::sgMeasurementInProgress);
    step(c.step);
    // With a null message the label is not looked at.
    if (c.message) EXPECT_EQ(message(), QString::fromUtf8(c.message));
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(view->form().measureButton->isEnabled(), c.measureEnabled);
    EXPECT_EQ(view->form().cancelButton->isEnabled(), c.cancelEnabled);
    EXPECT_FALSE(view->cancelRequested());
    // Step 0 turns both buttons off and must also announce, exactly once, that no measurement is
    // in progress; otherwise the rest of the window would not learn of it.
    if (c.step == 0) {
      ASSERT_EQ(progress.count(), 1);
      EXPECT_FALSE(progress.first().first().toBool());
    }
  }
}

// Cancel during page 2's pass keeps page 1 read whole and the row of page 2
// filed before it, says so, and returns to ready.
TEST_F(QeSortaViewTest, ACancelledPassKeepsThePagesReadAndReturnsToReady) {
  readPage();
  // Step 305 ends a page's pass. Page 1 is read whole, so the view turns to page 2.
  step(305);
  ASSERT_EQ(view->currentPage(), 2);
  // The false is no refusal: the next check finds the reading filed under its three conditions.
  ASSERT_TRUE(view->applyMeasurements({reading(0, 0, {"M0", "M1", "M2"})}) == false);
  ASSERT_EQ(conditionsOf(2, 0, 0), 3);
  // Step 304 is the reader's answer that a pass was cancelled. The view then puts the reader back
  // to step 1 itself.
  step(304);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(conditionsOf(1, r, c), 1) << r << "," << c;
  EXPECT_EQ(conditionsOf(2, 0, 0), 3);
  EXPECT_EQ(reader->currentStep(), 1u);
  // The 4 rows are the 3 of page 1 and one of page 2. That last row counts although only its first
  // column was read.
  EXPECT_EQ(message(), QStringLiteral("Measuring cancelled. The 4 rows measured so far are kept; press \"Measure\" "
                                      "to measure page 2 again."));
  EXPECT_TRUE(view->form().measureButton->isEnabled());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

// The reader stops short of the page's last row (a sheet shorter than the
// chart): the pass would wait for rows that never come. Cancel is sent to
// the reader at once, a delivery still under way is dropped, and the
// reader's answer ends the pass with the rows read kept.
TEST_F(QeSortaViewTest, CancelWhileThePassWaitsForItsRowsReachesTheReaderAtOnce) {
  view->form().measureButton->click();
  step(4);
  ASSERT_EQ(commands.back(), "measure");
  // Row 0 is delivered whole and rows 1 and 2 never come, so the pass stays open with one row
  // filed.
  view->deviceControllerDidReceiveMeasurement(reader, {reading(0, 0, {"M0"}), reading(0, 1, {"M0"}),
                                                       reading(0, 2, {"M0"}), reading(0, 3, {"M0"})});
  ASSERT_EQ(conditionsOf(1, 0, 3), 1);
  commands.clear();
  ASSERT_TRUE(view->form().cancelButton->isEnabled());
  view->form().cancelButton->click();
  // No step follows the press, so the command can only come from the press itself. As it has
  // already reached the reader, no request is left pending for a later step or delivery.
  EXPECT_EQ(commands, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(view->cancelRequested());
  // The reader may still hand over a row it had under way. Filing it would make the count in the
  // message below wrong and keep a row read after the user gave up.
  view->deviceControllerDidReceiveMeasurement(reader, {reading(1, 0, {"M0"})});
  EXPECT_EQ(conditionsOf(1, 1, 0), 0) << "a row delivered after the cancel was filed";
  step(304);
  EXPECT_EQ(reader->currentStep(), 1u);
  // One row has a wording of its own, in the singular.
  EXPECT_EQ(message(), QStringLiteral("Measuring cancelled. The row measured so far is kept; press \"Measure\" to "
                                      "measure page 1 again."));
  EXPECT_TRUE(view->form().measureButton->isEnabled());
  EXPECT_EQ(conditionsOf(1, 0, 0), 1);
}

// Measure pressed with no sheet in the reader: the pass waits for one, and
// its Cancel is offered. Pressed, the reader is ready again, the pages read
// before are kept, and the window is the user's again.
TEST_F(QeSortaViewTest, APassWaitingForItsSheetIsCancelledAndKeepsThePagesRead) {
  readPage();
  step(305);
  ASSERT_EQ(view->currentPage(), 2);
  // Created after page 1 is done, so its last entry belongs to the pass started below.
  QSignalSpy inProgress(view.get(), &MeasurementViewBase::sgMeasurementInProgress);
  view->form().measureButton->click();
  step(301);
  ASSERT_EQ(message(), QStringLiteral("Please insert test chart paper in device to start measurement"));
  ASSERT_TRUE(view->form().cancelButton->isEnabled());
  // The step table finds this button enabled at step 301; here it is off because the pass was
  // started by pressing it.
  EXPECT_FALSE(view->form().measureButton->isEnabled());
  view->form().cancelButton->click();
  // Nothing sends step 304 here. While the reader only waits for a sheet, the press alone must
  // bring it back to step 1, unlike a cancel during measuring, which ends with the reader's
  // answer.
  EXPECT_EQ(reader->currentStep(), 1u);
  EXPECT_EQ(message(), QStringLiteral("Measuring cancelled. The 3 rows measured so far are kept; press \"Measure\" "
                                      "to measure page 2 again."));
  EXPECT_TRUE(view->form().measureButton->isEnabled());
  EXPECT_FALSE(view->form().cancelButton->isEnabled());
  ASSERT_FALSE(inProgress.isEmpty());
  EXPECT_FALSE(inProgress.last().at(0).toBool()) << "the window stays locked as while measuring";
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(conditionsOf(1, r, c), 1) << r << "," << c;
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

// Step 305 means two things, depending on what is still unread: after page 1 it asks for page 2,
// and after page 2 it finishes the chart, marks the workflow step done and opens the confirmation
// once each.
TEST_F(QeSortaViewTest, APageDoneAsksForTheNextAndTheLastFinishesTheChart) {
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  QSignalSpy confirm(view.get(), &MeasurementViewBase::sgLaunchConfirmationDialog);
  readPage();
  step(305);
  EXPECT_EQ(message(), QStringLiteral("Please insert page 2 into device and press \"Measure\" to continue..."));
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_EQ(green.count(), 0);
  readPage();
  step(305);
  // Fatal, because the lines below take the first entry, which an empty list does not have.
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.first().at(0).value<Step>(), Step::Measurement);
  EXPECT_TRUE(green.first().at(1).toBool());
  EXPECT_EQ(confirm.count(), 1);
  EXPECT_TRUE(view->measurementDone());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(QeSortaViewTest, AChartThatCannotBeFinishedIsReportedAndItsStepStaysOpen) {
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  QSignalSpy confirm(view.get(), &MeasurementViewBase::sgLaunchConfirmationDialog);
  // Set before any page is read, yet it has no effect until the second 305, when the chart is
  // complete and the view tries to finish it. The readings themselves are good, so only the finish
  // can fail.
  model_.conversionFails = true;
  readPage();
  step(305);
  readPage();
  step(305);
  EXPECT_EQ(green.count(), 0);
  EXPECT_EQ(confirm.count(), 0);
  EXPECT_FALSE(view->measurementDone());
  EXPECT_EQ(message(), MeasurementCompletion::failedText());
  // Compared as a whole list, so the failure must be told in exactly one box, with the same text
  // as the label.
  EXPECT_EQ(boxes, QStringList{MeasurementCompletion::failedText()});
}

// Which page is due follows from the readings filed in the chart, not from the page number or the
// count of passes. Of the three 305 steps here, the first comes after the last page and the second
// after an empty pass, and only the third finds both pages read.
TEST_F(QeSortaViewTest, TheLastPageDoesNotFinishAChartWithAPageUnread) {
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  // The last page read straight away (as a bar code selects it): page 1 is
  // still due, so the chart is not finished.
  view->setCurrentPage(2);
  readPage();
  step(305);
  EXPECT_EQ(message(), QStringLiteral("Please insert page 1 into device and press \"Measure\" to continue..."));
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(green.count(), 0);
  EXPECT_FALSE(view->measurementDone());
  // A pass over page 1 that filed nothing leaves it due.
  step(305);
  EXPECT_EQ(message(), QStringLiteral("Please insert page 1 into device and press \"Measure\" to continue..."));
  EXPECT_EQ(green.count(), 0);
  readPage();
  step(305);
  ASSERT_EQ(green.count(), 1);
  EXPECT_TRUE(view->measurementDone());
}

// Without the bar code the view has to describe the sheet to the reader in full; with it, the
// sizes and counts stay 0. The dual scan flag follows measurement mode 2.
TEST_F(QeSortaViewTest, TheChartRecordCarriesTheModelsGeometryUnlessTheBarcodeTellsIt) {
  // 7 x 8 mm patches: the geometry the model derives for the reader.
  chart_.setPatchSizeWidthValue(7.0);
  chart_.setPatchSizeHeightValue(8.0);
  chart_.setMeasurementMode(2);
  model_.setUseBarcode(false);
  SortaChartGeometry info = view->buildChartInfo();
  EXPECT_FALSE(info.barcodeChart);
  EXPECT_TRUE(info.dualScan);
  EXPECT_EQ(info.rowCount, 3);
  EXPECT_EQ(info.columnCount, 4);
  // With 7 mm wide patches the expected widths are multiples of 7: the first field at 10.5 is 1.5
  // patches, the large bar 4, the chart 8, and in the text below the large bar's distance 5 and
  // the marker distance 6. Other patch sizes above need these numbers worked out again.
  EXPECT_FLOAT_EQ(info.patchWidth, 7.0f);
  EXPECT_FLOAT_EQ(info.largeBarWidth, 28.0f);
  EXPECT_FLOAT_EQ(info.chartWidth, 56.0f);
  EXPECT_FLOAT_EQ(info.distanceToFirstLineY, 13.0f);
  EXPECT_FLOAT_EQ(info.distanceToFirstField, 10.5f);
  // The whole text is compared, so the order of the entries, the tabs and the blank before each
  // line break count too. Whole numbers appear without decimals, 56 and not 56.0.
  EXPECT_EQ(QeSortaMeasurementView::chartInfoText(info),
            QStringLiteral("QeSorta testchart info: \nbarcodeOnChart        \t: false \nscanningIncludingUV   \t: true \n"
                           "ChartSizeX           \t: 56 \nDistToFirstField  \t: 10.5 \nDistToFirstLineY \t: 13 \n"
                           "DistToLargeBar    \t: 35 \nLargeBarSizeX        \t: 28 \nLargeBarSizeY        \t: 6 \n"
                           "MarkerDistance        \t: 42 \nNumberOfColumns       \t: 4 \nNumberOfRows          \t: 3 \n"
                           "PatchSizeX           \t: 7 \nPatchSizeY           \t: 8 \n"));
  model_.setUseBarcode(true);
  chart_.setMeasurementMode(1);
  info = view->buildChartInfo();
  EXPECT_TRUE(info.barcodeChart);
  EXPECT_FALSE(info.dualScan);
  EXPECT_EQ(info.rowCount, 0);
  EXPECT_FLOAT_EQ(info.chartWidth, 0.0f);
}

// What stands before the first blank is the page if it is a number, else the page is 0; the rest
// is the name, with its later blanks kept, so "12 A  B" gives 12 and "A  B". Without a blank the
// whole text is the name. A leading blank leaves nothing before it, hence page 0 for " LEAD".
TEST(QeSortaBarcode, TheTextSplitsAtItsFirstBlank) {
  struct Case {
    const char* text;
    int page;
    const char* name;
  };
  const Case cases[] = {{"3 CHART A", 3, "CHART A"}, {"CHART", 0, "CHART"},      {"0 X", 0, "X"},
                        {"x2 Y", 0, "Y"},            {"12 A  B", 12, "A  B"},    {"", 0, ""},
                        {" LEAD", 0, "LEAD"}};
  for (const Case& c : cases) {
    // Starting values that no case expects, so an output left unwritten shows up, above all for
    // the empty text, which must give page 0 and an empty name.
    int page = -5;
    QString name = QStringLiteral("old");
    QeSortaMeasurementView::splitBarcode(QString::fromUtf8(c.text), page, name);
    EXPECT_EQ(page, c.page) << c.text;
    EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text;
  }
}

TEST_F(QeSortaViewTest, ReadingsAreFiledAtTheirRowAndColumnOfTheCurrentPage) {
  view->setCurrentPage(2);
  // Row 7, column 9 lies outside the 3 x 4 page. Such a reading must not keep the others of its
  // delivery from being filed, unlike an unknown illumination, which refuses them all.
  view->deviceControllerDidReceiveMeasurement(
      reader, {reading(0, 0, {"M0", "M1", "M2"}), reading(2, 3, {"M0", "M1", "M2"}), reading(7, 9, {"M0"})});
  EXPECT_EQ(conditionsOf(2, 0, 0), 3);
  EXPECT_EQ(conditionsOf(2, 2, 3), 3);
  EXPECT_EQ(conditionsOf(1, 0, 0), 0);
  KvCT::MeasuredColorValue* m1 = nullptr;
  const QList<KvCT::Patch>& patches = chart_.getCorePatches();
  for (const KvCT::Patch& patch : patches)
    if (patch.location().page() == 2 && patch.location().row() == 2 && patch.location().column() == 3)
      ASSERT_TRUE(patch.measuredColor(eIlluminationM1, m1));
  ASSERT_NE(m1, nullptr);
  // The L*a*b* and the spectrum of one illumination end up as two values of one measured colour,
  // not as two readings.
  EXPECT_EQ(m1->colorValueCount(), 2);
  // A negative selected row is taken as 0, so the message then names rows 0 and 1.
  const int row = std::max(0, view->scene()->selectedRow());
  EXPECT_EQ(message(), QStringLiteral("Measuring rows %1 and %2 on page 2").arg(row).arg(row + 1));
  // A dual scan's second pass records the reader's serial number.
  chart_.setMeasurementMode(2);
  view->deviceControllerDidReceiveMeasurement(reader, {reading(1, 1, {"M2"})});
  EXPECT_EQ(chart_.getMeasurementDeviceSerialNumber(), 31337);
}

TEST_F(QeSortaViewTest, AnUnknownIlluminationRefusesTheWholeDeliveryWithAMessage) {
  view->deviceControllerDidReceiveMeasurement(
      reader, {reading(0, 0, {"M0"}), reading(0, 1, {"M3"}), reading(0, 2, {"M2"})});
  // Columns 0 and 2 carry known illuminations and still stay unread: the delivery has to be
  // checked as a whole before its first reading is filed.
  for (int column = 0; column < 3; ++column) EXPECT_EQ(conditionsOf(1, 0, column), 0) << column;
  // The refusal is the view's own; the reader is not sent a cancel for it.
  EXPECT_TRUE(commands.empty());
  // Kept to show below that the end of the pass does not write over the reason for the refusal.
  const QString refused = message();
  EXPECT_TRUE(refused.contains(QStringLiteral("QeSorta: unsupported illumination mode."))) << refused.toStdString();
  EXPECT_TRUE(view->form().measureButton->isEnabled());
  // What the reader still delivers of that pass is dropped, and its end is
  // no completion.
  view->deviceControllerDidReceiveMeasurement(reader, {reading(1, 0, {"M0"})});
  EXPECT_EQ(conditionsOf(1, 1, 0), 0);
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  step(305);
  EXPECT_EQ(green.count(), 0);
  EXPECT_EQ(message(), refused);
  EXPECT_EQ(view->currentPage(), 1);
}

// No pass is running when Cancel is pressed, so the request stays pending, whereas in a running
// pass it goes to the reader at once. The next delivery uses it up: its readings are dropped, one
// cancel is sent and the view ignores what follows.
TEST_F(QeSortaViewTest, ACancelDropsTheNextDeliveryAndEveryLaterOne) {
  view->on_cancelButton_clicked();
  EXPECT_TRUE(view->cancelRequested());
  view->deviceControllerDidReceiveMeasurement(reader, {reading(0, 0, {"M0"})});
  EXPECT_EQ(commands, std::vector<std::string>{"cancel"});
  EXPECT_TRUE(view->ignoresMeasurements());
  view->deviceControllerDidReceiveMeasurement(reader, {reading(1, 0, {"M0"})});
  EXPECT_EQ(conditionsOf(1, 0, 0), 0);
  EXPECT_EQ(conditionsOf(1, 1, 0), 0);
  // Still one command: a delivery that is already being ignored must not send a second cancel.
  EXPECT_EQ(commands.size(), 1u);
  // The next pass takes readings again.
  step(4);
  view->deviceControllerDidReceiveMeasurement(reader, {reading(1, 0, {"M0"})});
  EXPECT_EQ(conditionsOf(1, 1, 0), 1);
}

// The same code 43 reads differently with and without the bar code, since the user has different
// things to check on the sheet. Code 0 has its own text.
TEST_F(QeSortaViewTest, ErrorTextsFollowTheBarcodeUse) {
  model_.setUseBarcode(true);
  EXPECT_EQ(view->decodeError(43), QStringLiteral("Unable to identify the barcode for this chart, please ensure that a "
                                                  "barcode is printed on the sheet and try again."));
  model_.setUseBarcode(false);
  EXPECT_EQ(view->decodeError(43), QStringLiteral("Unable to read the chart. Please make sure the target matches the "
                                                  "specified test chart and try again."));
  view->deviceControllerError(reader, 0);
  EXPECT_EQ(message(), QStringLiteral("Internal device error. Could not measure selected row"));
  // An error, too, leaves measurementDone true, so that alone does not tell a finished chart; the
  // green workflow step does.
  EXPECT_TRUE(view->measurementDone());
  view->deviceControllerError(reader, 43);
  EXPECT_EQ(message(), view->decodeError(43));
}

// The text splits into page 2 and a name for which no reference file is found. The view asks once,
// opens the file dialog because the answer is OK, gets no file, and then cancels the pass and says
// which chart was missing.
TEST_F(QeSortaViewTest, AnUnknownBarcodeChartAsksOnceAndFindReferenceCanBeCancelled) {
  model_.setUseBarcode(true);
  barcode = "2 NO SUCH CHART";
  QStringList dialogs;
  ChartFileDialog::setChooser([&dialogs](ChartFileDialog::Mode, QWidget*, const QString& caption, const QString&,
                                         const QString& filters, QString*) {
    // Caption and filter are noted together, so one comparison checks both and shows that the
    // dialog opened once. The empty string returned stands for a dialog the user closed without
    // choosing.
    dialogs << caption + "|" + filters;
    return QString();
  });
  answer = true;
  view->deviceControllerDidPrescan(reader);
  EXPECT_EQ(view->chartName(), QStringLiteral("NO SUCH CHART"));
  EXPECT_EQ(view->barcodePage(), 2);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions.first(),
            QStringLiteral("The reference file for the test chart NO SUCH CHART could not be found in the test chart "
                           "folder.\n\nPress 'OK' to locate the reference file in your file system. Without the "
                           "corresponding reference file the measurement of this test chart is not possible."));
  EXPECT_EQ(dialogs, QStringList{QStringLiteral("Find Reference|Test Chart Reference Files (*.txf)")});
  EXPECT_EQ(commands, std::vector<std::string>{"cancel"});
  EXPECT_EQ(message(), QStringLiteral("File not found: 'NO SUCH CHART'. Make sure you have saved the test chart you "
                                      "are trying to read."));
  // The page named by the bar code is not taken over when its chart is not found.
  EXPECT_EQ(view->currentPage(), 1);
  // Without the bar code the reader just goes on.
  model_.setUseBarcode(false);
  questions.clear();
  // Puts the reader where a prescan ends, so the 303 checked below can only have been set by the
  // view.
  reader->setStep(300, false);
  view->deviceControllerDidPrescan(reader);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(reader->currentStep(), 303u);
}

TEST_F(QeSortaViewTest, TheInstructionPageScalesItsPictureToAtLeastItsMinimum) {
  QeSortaInstructions* page = view->instructions();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->objectName(), QStringLiteral("QeSortaInstructionWidget"));
  EXPECT_EQ(page->instructionsLabel()->text(), QStringLiteral("Click the Measure button and insert the profiling chart."));
  EXPECT_FALSE(page->sourcePicture().isNull());
  // The event is sent by hand and the page is not really resized, so the handler runs at once with
  // exactly 200 x 150.
  QResizeEvent resize(QSize(200, 150), page->size());
  QCoreApplication::sendEvent(page, &resize);
  // Although the event is only 200 wide, the picture must not shrink below its minimum; the 1
  // taken off allows for rounding when the proportions are kept.
  EXPECT_GE(page->scaledPicture().width(), 350 - 1);
  EXPECT_LE(page->scaledPicture().height(), 200);
  EXPECT_EQ(page->pictureLabel()->parentWidget() != nullptr, true);
}
