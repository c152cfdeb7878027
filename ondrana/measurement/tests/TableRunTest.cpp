// The scanning-table pages in conversation with the simulated tables of
// each generation: a two-page chart measured row by row after the corners
// were taught with the table's head, the wrong-chart question, a cancel,
// and a reading without a spectrum.
#include "measurement/tests/PressColorSupport.h"
#include "ExportedFunctions.h"
#include "measurement/tests/TableRunSupport.h"
#include "measurement/tests/TableViewTestSupport.h"
#include "measurement/tests/UnfinishableModel.h"

#include "engine/tests/EngineTestSupport.h"

#include "instruments/DeviceCenter.h"
#include "core/DeviceColorValues.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/FolderUtils.h"
#include "instruments/KorvelDeviceObjects.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementModel.h"
#include "core/Patch.h"
#include "widgets/PatchGridScene.h"
#include "core/PrinterQAInfo.h"
#include "measurement/QeTarvo3MeasurementView.h"
#include "instruments/QeTarvoDeviceController.h"
#include "measurement/QeTarvoGen2MeasurementView.h"
#include "measurement/QeTarvoMeasurementView.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "workflow/StringsFactory.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace tablerun {

constexpr int kRows = 4, kColumns = 6, kPages = 2;

// The coverage (0..1) of a patch's CMYK target.
std::array<double, 4> coverage(const KvCT::Patch& patch) {
  std::array<double, 4> dots = pressloop::inksOf(patch);
  for (double& dot : dots) dot /= 100.0;
  return dots;
}

class TableRun : public ::testing::Test {
 protected:
  void SetUp() override {
    pressloop::useSimulatedPress();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    StringsFactory::instance()->loadStrings();
    // The chart record, laid out as the model lays it out.
    QList<KvCT::Patch> patches;
    for (int i = 0; i < kRows * kColumns * kPages; ++i) {
      const double percent[4] = {double(i * 37 % 100), double(i * 53 % 100), double(i * 71 % 100), (i % 4) * 10.0};
      KvCT::Patch patch;
      patch.addTargetColor(KvCT::CmykColorValue(percent, 4));
      patches << patch;
    }
    chart.colorSpace = 1;
    chart.setMeasurementDevice(5);
    chart.setNumberPatchRows(kRows);
    chart.setNumberPatchColumns(kColumns);
    chart.setCorePatches(patches);
    // The simulated table's grid: 7 mm pitch across (6 mm patches and the
    // table's gap), 7.5 mm down.
    chart.setPatchSizeWidthValue(6);
    chart.setPatchSizeHeightValue(7.5);
    chart.setMeasurementMode(1);
    model.updatePatchLayout();
    printChart();
  }
  // The pages printed as the record places its patches.
  void printChart() {
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
    std::vector<std::vector<double>> pages(kPages, std::vector<double>(kRows * kColumns * 4, 0.0));
    const QList<KvCT::Patch>& all = chart.getCorePatches();
    for (const KvCT::Patch& patch : all) {
      const KvCT::PatchLocation& at = patch.location();
      ASSERT_GE(at.page(), 1);
      ASSERT_LE(at.page(), kPages);
      const std::array<double, 4> dots = coverage(patch);
      std::copy(dots.begin(), dots.end(), pages[at.page() - 1].begin() + (at.row() * kColumns + at.column()) * 4);
    }
    for (const std::vector<double>& page : pages)
      instrtest::kvCall(VDT_FN(KvSimulatorAddPage), kRows, kColumns, page.data());
  }
  void TearDown() override {
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
    instrtest::detachAndSettle();
  }

  // Every patch within ΔE00 0.5 of the press under the condition.
  void expectPressColours(int condition) {
    double worst = 0;
    int measured = 0;
    const QList<KvCT::Patch>& all = chart.getCorePatches();
    for (const KvCT::Patch& patch : all) {
      cmsCIELab read{};
      if (!pressloop::readingLab(patch, condition, read)) continue;
      ++measured;
      const cmsCIELab press = pressloop::pressLab(pressloop::inksOf(patch), condition);
      worst = std::max(worst, cmsCIE2000DeltaE(&read, &press, 1, 1, 1));
    }
    EXPECT_EQ(measured, kRows * kColumns * kPages);
    EXPECT_LE(worst, 0.5);
  }

  // Both pages measured: the second laid on the table when the page asks.
  void measureBothPages(MeasurementViewBase& view, const char* device) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
    measurePage(view, device, kRows, kColumns);
    ASSERT_EQ(view.form()._messageLabel->text(),
              QStringLiteral("Please place page 2 on the QeTarvo table and press \"Measure\" to continue..."));
    ASSERT_EQ(view.currentPage(), 2);
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
    measurePage(view, device, kRows, kColumns);
  }

  TestChartInfo chart;
  measurementtest::UnfinishableModel<MeasurementModel> model{nullptr, &chart};
};

}  // namespace tablerun

using tablerun::TableRun;

namespace tablerun {

struct Generation {
  const char* model;
  const char* device;  // the name the table reports
  int chartCode;
  std::function<MeasurementViewBase*(MeasurementModel*)> make;
};

const std::vector<Generation>& generations() {
  static const std::vector<Generation> all = {
      {"Qe Tarvo 1", "Qe Tarvo", 5, [](MeasurementModel* m) -> MeasurementViewBase* { return new QeTarvoMeasurementView(m); }},
      {"Qe Tarvo", "Qe Tarvo", 6, [](MeasurementModel* m) -> MeasurementViewBase* { return new QeTarvoGen2MeasurementView(m); }},
      {"Qe Tarvo 3", "Qe Tarvo 3", 7,
       [](MeasurementModel* m) -> MeasurementViewBase* { return new KorvelDevice::QeTarvo3MeasurementView(m); }},
  };
  return all;
}

// The generation's table attached and calibrated, the chart cleared for it
// and its page made, not yet shown.
std::unique_ptr<MeasurementViewBase> openGeneration(const Generation& generation, TestChartInfo& chart,
                                                    MeasurementModel& model) {
  instrtest::attach(generation.model);
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), generation.device, true);
  pump();
  chart.setMeasurementDevice(generation.chartCode);
  chart.setMeasurementMode(1);
  chart.clearChartMeasurements();
  return std::unique_ptr<MeasurementViewBase>(generation.make(&model));
}

// The same, and the page shown.
std::unique_ptr<MeasurementViewBase> showGeneration(const Generation& generation, TestChartInfo& chart,
                                                    MeasurementModel& model) {
  std::unique_ptr<MeasurementViewBase> view = openGeneration(generation, chart, model);
  view->show();
  pump();
  return view;
}

}  // namespace tablerun

TEST_F(TableRun, EveryGenerationMeasuresTwoPages) {
  // One process-wide controller per table kind: each generation in turn.
  for (const tablerun::Generation& c : tablerun::generations()) {
    SCOPED_TRACE(c.model);
    tablerun::ScriptedAnswers answers;
    std::unique_ptr<MeasurementViewBase> view = tablerun::showGeneration(c, chart, model);
    QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
    ASSERT_TRUE(view->form().measureButton->isEnabled());
    measureBothPages(*view, c.device);
    ASSERT_EQ(green.count(), 1) << view->form()._messageLabel->text().toStdString();
    EXPECT_EQ(green.at(0).at(0).value<Step>(), Step::Measurement);
    EXPECT_TRUE(green.at(0).at(1).toBool());
    EXPECT_EQ(view->form()._messageLabel->text(),
              QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
    // The corner boxes, one per page; the chart's colours raised no question.
    EXPECT_EQ(answers.asked.size(), 2) << answers.asked.join(QStringLiteral("\n")).toStdString();
    for (const QString& question : answers.asked) EXPECT_TRUE(question.startsWith(QStringLiteral("QeTarvo info|")));
    expectPressColours(0);
    view->hide();
    view.reset();
    instrtest::detachAndSettle();
  }
}

TEST_F(TableRun, EveryGenerationReportsAChartItCannotFinishAndKeepsItsStepOpen) {
  model.conversionFails = true;
  for (const tablerun::Generation& c : tablerun::generations()) {
    SCOPED_TRACE(c.model);
    tablerun::ScriptedAnswers answers;
    std::unique_ptr<MeasurementViewBase> view = tablerun::openGeneration(c, chart, model);
    QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
    QSignalSpy confirmation(view.get(), &MeasurementViewBase::sgLaunchConfirmationDialog);
    view->show();
    tablerun::pump();
    measureBothPages(*view, c.device);
    EXPECT_EQ(green.count(), 0);
    EXPECT_EQ(confirmation.count(), 0);
    EXPECT_EQ(view->form()._messageLabel->text(), MeasurementCompletion::failedText());
    EXPECT_EQ(answers.shown,
              QStringList{QStringLiteral("Measurement not completed|") + MeasurementCompletion::failedText()});
    // The page is ready to measure again.
    EXPECT_TRUE(view->form().measureButton->isEnabled());
    view->hide();
    view.reset();
    instrtest::detachAndSettle();
  }
}

namespace tablerun {

// When the user presses Cancel during a scan of the first page.
enum class CancelMoment { MidRow, RightAfterARow, OnThePagesLastRow, AtThePageTurn };

struct CancelCase {
  const char* name;
  CancelMoment moment;
};

const QString kReadyText =
    QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically.");

int measuredPatchesOf(TestChartInfo& chart) {
  int n = 0;
  for (const KvCT::Patch& patch : chart.getCorePatches()) n += patch.measuredColorCount() > 0 ? 1 : 0;
  return n;
}

// Each patch's M0 L*a*b* reading, in the order of the chart's patches; NaN
// where there is none.
std::vector<std::array<double, 3>> readingsOf(TestChartInfo& chart) {
  std::vector<std::array<double, 3>> readings;
  for (const KvCT::Patch& patch : chart.getCorePatches()) {
    cmsCIELab lab{};
    if (pressloop::readingLab(patch, 0, lab))
      readings.push_back({lab.L, lab.a, lab.b});
    else
      readings.push_back({std::nan(""), std::nan(""), std::nan("")});
  }
  return readings;
}

// The same readings, patch by patch: none where there was none.
void expectSameReadings(const std::vector<std::array<double, 3>>& before,
                        const std::vector<std::array<double, 3>>& after) {
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    for (int k = 0; k < 3; ++k) {
      if (std::isnan(before[i][k]))
        EXPECT_TRUE(std::isnan(after[i][k]));
      else
        EXPECT_EQ(after[i][k], before[i][k]);
    }
  }
}

// Cancel pressed at the moment: the page comes back to ready, and measuring
// from there finishes the chart.
void cancelAtMoment(MeasurementViewBase& view, const char* device, TestChartInfo& chart, CancelMoment moment) {
  MeasurementForm& ui = view.form();
  auto label = [&] { return ui._messageLabel->text(); };
  // Row 2 is under way once row 1 is filed; row kRows is the page's last.
  const int rowUnderWay = moment == CancelMoment::MidRow ? 2 : kRows;
  int pressedOnPage = 1;
  if (moment == CancelMoment::AtThePageTurn) {
    measurePage(view, device, kRows, kColumns);
    ASSERT_EQ(view.currentPage(), 2) << label().toStdString();
    // Between the pages no scan is under way: there is nothing to cancel.
    EXPECT_FALSE(ui.cancelButton->isEnabled());
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
    ui.measureButton->click();
    pump();
    ASSERT_TRUE(label().startsWith(QStringLiteral("Set position 1:"))) << label().toStdString();
    ASSERT_TRUE(ui.cancelButton->isEnabled());
    ui.cancelButton->click();
    pressedOnPage = 2;
  } else if (moment == CancelMoment::RightAfterARow) {
    // Pressed as the page shows the first row taken, before it asks for the
    // next.
    int selections = 0;
    QMetaObject::Connection pressed = QObject::connect(view.scene(), &PatchGridScene::sgColorSelected, &view, [&] {
      if (++selections == 2) ui.cancelButton->click();
    });
    measurePage(view, device, kRows, kColumns);
    QObject::disconnect(pressed);
    ASSERT_GE(selections, 2);
  } else {
    ui.measureButton->click();
    pump();
    teachPatch(device, 0, 0);
    teachPatch(device, kRows - 1, 0);
    pressAtPatch(device, kRows - 1, kColumns - 1);
    // The row is being scanned: the page asks for it and holds the rows
    // before it, not this one.
    const QString asked = QStringLiteral("Measuring row %1 on page 1").arg(rowUnderWay);
    ASSERT_TRUE(runTableUntil([&] { return label() == asked; })) << label().toStdString();
    ASSERT_EQ(measuredPatchesOf(chart), (rowUnderWay - 1) * kColumns);
    ASSERT_TRUE(ui.cancelButton->isEnabled());
    ui.cancelButton->click();
    EXPECT_EQ(label(), QStringLiteral("Canceling measurements. Please wait..."));
  }
  // Back at ready without the user doing anything more. A Cancel while the
  // rows are read keeps those read so far and says so; one while the
  // corners of the next page are taught has none of it to keep, and asks
  // for that page again.
  const bool duringRows = pressedOnPage == 1;
  const auto told = [&] {
    const int rows = measuredPatchesOf(chart) / kColumns;
    return !duringRows ? QStringLiteral("Please place page 2 on the QeTarvo table and press \"Measure\" to continue...")
           : rows == 1 ? QStringLiteral("Measuring cancelled. The row measured so far is kept; press \"Measure\" to "
                                        "measure page 1 again.")
                       : QStringLiteral("Measuring cancelled. The %1 rows measured so far are kept; press "
                                        "\"Measure\" to measure page 1 again.")
                             .arg(rows);
  };
  ASSERT_TRUE(runTableUntil([&] { return label() == told() && ui.measureButton->isEnabled(); }))
      << label().toStdString();
  EXPECT_FALSE(ui.cancelButton->isEnabled());
  // The pages before keep their readings, and the page cancelled its rows
  // read so far, whole: at least the one the page asked for when Cancel was
  // pressed.
  EXPECT_EQ(measuredPatchesOf(chart) % kColumns, 0);
  const int atLeast = !duringRows ? kRows : moment == CancelMoment::OnThePagesLastRow ? kRows - 1 : 1;
  EXPECT_GE(measuredPatchesOf(chart), atLeast * kColumns);
  EXPECT_GT(measuredPatchesOf(chart), 0);
  // Measuring goes on from the page the user is on to the chart's end.
  QSignalSpy green(&view, &MeasurementViewBase::sgWorkflowStepSetGreen);
  if (pressedOnPage == 1) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
    measurePage(view, device, kRows, kColumns);
    ASSERT_EQ(view.currentPage(), 2) << label().toStdString();
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
  }
  measurePage(view, device, kRows, kColumns);
  ASSERT_TRUE(runTableUntil([&] { return green.count() == 1; })) << label().toStdString();
  EXPECT_EQ(label(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  EXPECT_EQ(measuredPatchesOf(chart), kRows * kColumns * kPages);
}

}  // namespace tablerun

// Cancel pressed while a row is scanned, right after a row is taken, while
// the page's last row is scanned, and at the turn to the next page: on every
// table generation the page is ready again by itself and the chart can be
// measured to its end from there.
// The second-generation page's default, Dual scan: on the second-generation
// table every row is read in its two passes and the chart holds M0, M1 and
// M2 of the print. A table whose handheld has no dual pass (the first
// generation's) refuses the mode when the page sets it: the page says so
// then and there, asks nothing about the corners and reads no row.
TEST_F(TableRun, DualScanReadsEveryConditionOrIsReportedRefusedWhenTheModeIsSet) {
  const tablerun::Generation& second = tablerun::generations()[1];
  {
    tablerun::ScriptedAnswers answers;
    std::unique_ptr<MeasurementViewBase> view = tablerun::openGeneration(second, chart, model);
    chart.setMeasurementMode(2);
    QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
    view->show();
    tablerun::pump();
    ASSERT_TRUE(view->form().dualScan->isChecked());
    ASSERT_NO_FATAL_FAILURE(measureBothPages(*view, second.device));
    ASSERT_EQ(green.count(), 1) << view->form()._messageLabel->text().toStdString();
    EXPECT_EQ(answers.count(QStringLiteral("QeTarvo info|")), 2) << answers.asked.join('\n').toStdString();
    for (int condition : {0, 1, 2}) {
      SCOPED_TRACE(condition);
      expectPressColours(condition);
    }
    view->hide();
    view.reset();
    instrtest::detachAndSettle();
  }
  tablerun::ScriptedAnswers answers;
  tablerun::Generation older = second;
  older.model = "Qe Tarvo 1";
  std::unique_ptr<MeasurementViewBase> view = tablerun::openGeneration(older, chart, model);
  chart.setMeasurementMode(2);
  view->show();
  tablerun::pump();
  ASSERT_TRUE(view->form().dualScan->isChecked());
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
  tablerun::measurePage(*view, second.device, tablerun::kRows, tablerun::kColumns);
  const QString refused = QStringLiteral("Unsupported Device Mode");
  EXPECT_TRUE(tablerun::runTableUntil([&] { return answers.shown.filter(refused).size() == 1; }))
      << answers.shown.join('\n').toStdString();
  EXPECT_EQ(view->form()._messageLabel->text(), refused) << answers.shown.join('\n').toStdString();
  EXPECT_TRUE(answers.asked.isEmpty()) << answers.asked.join('\n').toStdString();
  EXPECT_EQ(answers.shown.filter(QStringLiteral("Invalid Argument")), QStringList());
  EXPECT_EQ(tablerun::measuredPatchesOf(chart), 0);
  EXPECT_TRUE(view->form().measureButton->isEnabled());
  view->hide();
  view.reset();
}

TEST_F(TableRun, CancelAtAnyMomentOfAScanLeavesEveryGenerationReadyToMeasureOn) {
  const tablerun::CancelCase cases[] = {
      {"mid-row", tablerun::CancelMoment::MidRow},
      {"right after a row", tablerun::CancelMoment::RightAfterARow},
      {"on the page's last row", tablerun::CancelMoment::OnThePagesLastRow},
      {"at the page turn", tablerun::CancelMoment::AtThePageTurn},
  };
  for (const tablerun::Generation& c : tablerun::generations()) {
    for (const tablerun::CancelCase& moment : cases) {
      SCOPED_TRACE(std::string(c.model) + ", " + moment.name);
      tablerun::ScriptedAnswers answers;
      std::unique_ptr<MeasurementViewBase> view = tablerun::openGeneration(c, chart, model);
      view->show();
      tablerun::pump();
      instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
      ASSERT_TRUE(view->form().measureButton->isEnabled());
      tablerun::cancelAtMoment(*view, c.device, chart, moment.moment);
      view->hide();
      view.reset();
      instrtest::detachAndSettle();
      if (HasFatalFailure()) return;
    }
  }
}

namespace tablerun {

// A first-generation page over the simulated table, calibrated and shown.
class FirstTableRun : public TableRun {
 protected:
  void SetUp() override {
    TableRun::SetUp();
    instrtest::attach("Qe Tarvo 1");
    instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), kDevice, true);
    pump();
    view = std::make_unique<QeTarvoMeasurementView>(&model);
    view->show();
    pump();
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
  }
  void TearDown() override {
    view.reset();
    TableRun::TearDown();
  }
  int measuredPatches() {
    int n = 0;
    const QList<KvCT::Patch>& all = chart.getCorePatches();
    for (const KvCT::Patch& patch : all) n += patch.measuredColorCount() > 0 ? 1 : 0;
    return n;
  }
  QString label() const { return view->form()._messageLabel->text(); }

  static constexpr const char* kDevice = "Qe Tarvo";
  const QString kWrongChart = QStringLiteral("Verdanto Display|The test chart colors differ significantly");
  const QString kReady =
      QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically.");
  std::unique_ptr<QeTarvoMeasurementView> view;
};

// Black where the chart has colours.
const std::vector<double> kBlackRow(kColumns * 4, 1.0);

}  // namespace tablerun

using tablerun::FirstTableRun;

TEST_F(FirstTableRun, WrongChartIsAskedOncePerMeasurement) {
  tablerun::ScriptedAnswers answers;
  // The first two rows read black; OK on the question accepts both and the
  // rows of the next page.
  answers.onAsk = [&](const QString& question) {
    if (question.startsWith(QStringLiteral("QeTarvo info|")) || question.startsWith(kWrongChart))
      tablerun::scriptNextRow(kDevice, tablerun::kBlackRow);
  };
  tablerun::measurePage(*view, kDevice, tablerun::kRows, tablerun::kColumns);
  EXPECT_EQ(answers.count(kWrongChart), 1) << answers.asked.join('\n').toStdString();
  EXPECT_EQ(measuredPatches(), tablerun::kRows * tablerun::kColumns);
  ASSERT_EQ(view->currentPage(), 2);
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
  tablerun::measurePage(*view, kDevice, tablerun::kRows, tablerun::kColumns);
  EXPECT_EQ(answers.count(kWrongChart), 1);
  EXPECT_EQ(measuredPatches(), 2 * tablerun::kRows * tablerun::kColumns);

  // A new measurement asks again; Cancel stops the table, the row is not
  // stored and every reading of the chart stays as the press read it.
  view->setCurrentPage(1);
  const std::vector<std::array<double, 3>> before = tablerun::readingsOf(chart);
  answers.answers = {true, false};  // the corners, then Cancel on the question
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
  tablerun::measurePage(*view, kDevice, tablerun::kRows, tablerun::kColumns);
  EXPECT_EQ(answers.count(kWrongChart), 2);
  EXPECT_EQ(measuredPatches(), 2 * tablerun::kRows * tablerun::kColumns);
  tablerun::expectSameReadings(before, tablerun::readingsOf(chart));
  EXPECT_EQ(label(), QStringLiteral("Measuring stopped: the row was not stored. The %1 rows measured so far are kept; "
                                    "press \"Measure\" to measure page 1 again.")
                         .arg(2 * tablerun::kRows));
  EXPECT_TRUE(view->form().measureButton->isEnabled());
  EXPECT_FALSE(view->wrongChartConfirmed());
}

// In print QA with a wedge chosen, readings the user said OK to when the
// page questioned their colours are kept when the chart is finished: the
// model does not refuse them again and wipe what was confirmed.
TEST_F(FirstTableRun, ReadingsConfirmedOnTheColourQuestionAreKeptWhenTheWedgeIsFinished) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  PrinterQAInfo qaInfo;
  qaInfo.controlWedgeType = 1;
  ReferenceQASettingsModel qa(nullptr, &chart, &qaInfo);
  ReferenceQASettingsModel::setInstance(&qa);
  tablerun::ScriptedAnswers answers;
  // Every row reads black.
  answers.onAsk = [&](const QString&) { tablerun::scriptNextRow(kDevice, tablerun::kBlackRow); };
  QObject::connect(view->scene(), &PatchGridScene::sgColorSelected, view.get(),
                   [&] { tablerun::scriptNextRow(kDevice, tablerun::kBlackRow); });
  measureBothPages(*view, kDevice);
  QObject::disconnect(view->scene(), &PatchGridScene::sgColorSelected, view.get(), nullptr);
  ReferenceQASettingsModel::setInstance(nullptr);
  EXPECT_EQ(answers.count(kWrongChart), 1) << answers.asked.join('\n').toStdString();
  EXPECT_TRUE(model.refusal().isEmpty()) << model.refusal().toStdString();
  EXPECT_TRUE(answers.shown.filter(QStringLiteral("Measurement not completed")).isEmpty())
      << answers.shown.join('\n').toStdString();
  EXPECT_EQ(measuredPatches(), tablerun::kRows * tablerun::kColumns * tablerun::kPages);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
}

TEST_F(FirstTableRun, CancelWhileScanningKeepsTheRowsReadSoFar) {
  tablerun::ScriptedAnswers answers;
  tablerun::measurePage(*view, kDevice, tablerun::kRows, tablerun::kColumns);
  ASSERT_EQ(measuredPatches(), tablerun::kRows * tablerun::kColumns);
  // Cancel pressed once the second page's first row is filed: the next
  // row that arrives ends the measurement.
  int selections = 0;
  QObject::connect(view->scene(), &PatchGridScene::sgColorSelected, view.get(), [&] {
    if (++selections == 2) view->form().cancelButton->click();
  });
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  tablerun::measurePage(*view, kDevice, tablerun::kRows, tablerun::kColumns);
  // The first page and the second's rows read before the Cancel took
  // effect are kept, and the page says how many.
  const int rows = measuredPatches() / tablerun::kColumns;
  EXPECT_EQ(measuredPatches() % tablerun::kColumns, 0);
  EXPECT_GT(rows, tablerun::kRows);
  EXPECT_EQ(green.count(), 0);
  EXPECT_FALSE(view->cancelRequested());
  EXPECT_EQ(label(), QStringLiteral("Measuring cancelled. The %1 rows measured so far are kept; press \"Measure\" to "
                                    "measure page 2 again.")
                         .arg(rows));
  auto* table = view->tableController();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->currentStep(), 1u);
}

// The first page read, the step left and shown again (its page hidden goes
// back to page 1): the page in view is the one the table reads next, and
// the page asks for it as before it was left. Measure then reads the
// second page onto its own patches, the first page's rows as they were.
TEST_F(FirstTableRun, AStepShownAgainGoesOnWithThePageAfterThoseRead) {
  tablerun::ScriptedAnswers answers;
  tablerun::measurePage(*view, kDevice, tablerun::kRows, tablerun::kColumns);
  ASSERT_EQ(measuredPatches(), tablerun::kRows * tablerun::kColumns);
  const QString nextPage =
      QStringLiteral("Please place page 2 on the QeTarvo table and press \"Measure\" to continue...");
  ASSERT_EQ(label(), nextPage);
  const std::vector<std::array<double, 3>> firstPage = tablerun::readingsOf(chart);
  view->hide();
  tablerun::pump();
  view->show();
  tablerun::pump();
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_EQ(label(), nextPage);
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  tablerun::measurePage(*view, kDevice, tablerun::kRows, tablerun::kColumns);
  ASSERT_TRUE(tablerun::runTableUntil([&] { return green.count() == 1; })) << label().toStdString();
  EXPECT_EQ(answers.count(kWrongChart), 0);
  EXPECT_EQ(measuredPatches(), tablerun::kRows * tablerun::kColumns * tablerun::kPages);
  const std::vector<std::array<double, 3>> both = tablerun::readingsOf(chart);
  ASSERT_EQ(both.size(), firstPage.size());
  for (size_t i = 0; i < firstPage.size(); ++i)
    if (!std::isnan(firstPage[i][0]))
      EXPECT_EQ(both[i], firstPage[i]) << "patch " << i << " of the first page read again";
  expectPressColours(0);
}

TEST_F(FirstTableRun, RefusedCornersRetryOrContinue) {
  tablerun::ScriptedAnswers answers;
  const QString refused = QStringLiteral("Warning|Incorrect corner point selection.");
  // The bottom right taught four columns beyond the chart: its width is wrong.
  answers.answers = {true};  // Retry
  view->form().measureButton->click();
  tablerun::pump();
  tablerun::teachPatch(kDevice, 0, 0);
  tablerun::teachPatch(kDevice, tablerun::kRows - 1, 0);
  tablerun::teachPatch(kDevice, tablerun::kRows - 1, tablerun::kColumns + 3);
  ASSERT_EQ(answers.count(refused), 1) << answers.asked.join('\n').toStdString();
  EXPECT_TRUE(answers.asked.back().endsWith(
      QStringLiteral("Test chart appears to have incorrect dimensions. It may be in the wrong orientation.")));
  // Retry: the corners are asked again from the first.
  EXPECT_TRUE(label().startsWith(QStringLiteral("Set position 1:"))) << label().toStdString();
  EXPECT_EQ(measuredPatches(), 0);
  tablerun::teachCorners(kDevice, tablerun::kRows, tablerun::kColumns);
  tablerun::pump();
  EXPECT_EQ(answers.count(refused), 1);
  EXPECT_EQ(measuredPatches(), tablerun::kRows * tablerun::kColumns);

  // A corner off the chart's right angle, read anyway with Cancel.
  answers.answers = {false};
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
  view->form().measureButton->click();
  tablerun::pump();
  tablerun::teachPatch(kDevice, 0, 3);
  tablerun::teachPatch(kDevice, tablerun::kRows - 1, 0);
  tablerun::teachPatch(kDevice, tablerun::kRows - 1, tablerun::kColumns - 1);
  tablerun::pump();
  ASSERT_EQ(answers.count(refused), 2);
  EXPECT_TRUE(answers.asked.filter(refused).last().endsWith(
      QStringLiteral("positioned correctly on the corner patches.")));
  // Read along the skewed corners: the rows are filed, and their colours
  // are far from the chart's.
  EXPECT_EQ(measuredPatches(), 2 * tablerun::kRows * tablerun::kColumns);
  EXPECT_EQ(answers.count(kWrongChart), 1);
}

TEST_F(FirstTableRun, AReadingWithoutSpectrumIsRefused) {
  tablerun::ScriptedAnswers answers;
  tableviewtest::ScriptedFirstTable table;
  chart.getCorePatches()[0].addMeasuredColor(
      eIlluminationM0, new KvCT::LabColorValue(50, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  // A measurement without any colour, as a faulty instrument library gives.
  const KorvelDevice::KvTypeRef created = instrtest::kvCall(VDT_FN(KvMeasurementCreate));
  const std::vector<KorvelDevice::Measurement> readings{KorvelDevice::Measurement(created, true)};
  instrtest::kvCall(VDT_FN(KvRelease), created);
  view->deviceControllerDidReceiveMeasurement(&table, readings);
  EXPECT_EQ(table.calls(), QStringLiteral("stop"));
  EXPECT_EQ(label(), QStringLiteral("The instrument delivered a reading without spectral data. The row was not "
                                    "stored; please measure the page again."));
  EXPECT_EQ(measuredPatches(), 0);
  EXPECT_TRUE(answers.shown.isEmpty());  // the box follows the callback
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !answers.shown.isEmpty(); }, 2000));
  EXPECT_TRUE(answers.shown.front().endsWith(label()));
}

TEST_F(TableRun, ThirdGenerationLegacyChartScansWithTheGapOfItsFile) {
  tablerun::ScriptedAnswers answers;
  const QString folder = FolderUtils::instance()->productDataFolder();
  QDir().mkpath(folder);
  QFile gapFile(QDir(folder).filePath(QStringLiteral("tarvoLegacyGapSize.txt")));
  ASSERT_TRUE(gapFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
  gapFile.write("0.5\n0.75\n");
  gapFile.close();
  instrtest::attach("Qe Tarvo 3 PLUS");  // reports itself as "Qe Tarvo 3"
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Qe Tarvo 3", true);
  tablerun::pump();
  chart.setMeasurementDevice(9);
  chart.setProfileDevice(9);  // "QeTarvo 3 PLUS M3": the table is told the PLUS model
  chart.setUseLegacyTestChart(true);
  KorvelDevice::QeTarvo3MeasurementView view(&model);
  view.show();
  tablerun::pump();
  auto* table = dynamic_cast<KorvelDevice::QeTarvo3DeviceController*>(view.tableController());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->desiredInstrumentKind(), 8);
  // The dual radios are the legacy chart's, the plain ones not to be changed.
  EXPECT_TRUE(view.form().dualScan->isVisible());
  EXPECT_TRUE(view.form().singleScan->testAttribute(Qt::WA_ForceDisabled));
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
  // The corners are checked with the legacy gap of 1 mm: accepted.
  tablerun::measurePage(view, "Qe Tarvo 3", tablerun::kRows, tablerun::kColumns);
  EXPECT_EQ(answers.count(QStringLiteral("Warning|")), 0) << answers.asked.join('\n').toStdString();
  EXPECT_EQ(view.currentPage(), 2);
  EXPECT_EQ(QString::fromStdString(
                table->device()->stringAttributeForKey(KorvelDevice::kKvDeviceQeTarvo3AttributeScanChartGapSize()))
                .toDouble(),
            0.75);
  view.hide();
  QFile::remove(gapFile.fileName());
}

TEST_F(FirstTableRun, NoColourQuestionForManyInksOrTheMeasurePrintChartWorkflow) {
  // Six inks have no estimate to compare with: beside four-ink patches
  // they leave the mean to those, and do not water it down.
  enum class Inks { four, six, sixBesideFour };
  const struct {
    const char* what;
    int workflow;
    Inks inks;
    int questions;
  } cases[] = {{"measure print chart", 18, Inks::four, 0},
               {"six inks beside four", 6, Inks::sixBesideFour, 1},
               {"six inks", 6, Inks::six, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    if (c.inks != Inks::four) {
      QList<KvCT::Patch>& all = chart.getCorePatches();
      for (KvCT::Patch& patch : all) {
        if (c.inks == Inks::sixBesideFour && patch.location().column() == 0) continue;
        const std::array<double, 4> dots = tablerun::coverage(patch);
        const std::vector<double> inks{dots[0] * 100, dots[1] * 100, dots[2] * 100, dots[3] * 100, 10, 20};
        patch.clearTargets();
        KvCT::ColorValue* six = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_6Color);
        ASSERT_NE(six, nullptr);
        six->setCoordinates(inks);
        ASSERT_TRUE(patch.addTargetColor(six));  // the patch owns it
      }
    }
    chart.clearChartMeasurements();
    view->setCurrentPage(1);
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
    tablerun::ScriptedAnswers answers;
    // Every row reads black.
    answers.onAsk = [&](const QString&) { tablerun::scriptNextRow(kDevice, tablerun::kBlackRow); };
    QObject::connect(view->scene(), &PatchGridScene::sgColorSelected, view.get(),
                     [&] { tablerun::scriptNextRow(kDevice, tablerun::kBlackRow); });
    tablerun::measurePage(*view, kDevice, tablerun::kRows, tablerun::kColumns);
    EXPECT_EQ(answers.count(kWrongChart), c.questions) << answers.asked.join('\n').toStdString();
    EXPECT_EQ(measuredPatches(), tablerun::kRows * tablerun::kColumns);
    QObject::disconnect(view->scene(), &PatchGridScene::sgColorSelected, view.get(), nullptr);
  }
}

namespace tablerun {

// A row of the second page refused as another chart's (Cancel on the colour
// question), or failed (its patches cannot be compared with their targets).
enum class StoppedRow { AnotherChart, Failed };

struct StoppedRowCase {
  const char* name;
  StoppedRow row;
  QString box;  // the box shown for it, besides the corners' question
};

}  // namespace tablerun

// The rows and the pages read before a row that is refused or fails stay
// as they were, by count and by value; the page says what it kept and asks
// for its page again, and reading it again finishes the chart.
TEST_F(FirstTableRun, ARowRefusedOrFailedKeepsTheRowsAndPagesReadBefore) {
  using tablerun::kColumns;
  using tablerun::kRows;
  const tablerun::StoppedRowCase cases[] = {
      {"another chart's", tablerun::StoppedRow::AnotherChart, QString()},
      {"failed", tablerun::StoppedRow::Failed,
       QStringLiteral("The reading of the row could not be used. The row was not stored; please measure the page "
                      "again.")},
  };
  for (const tablerun::StoppedRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    chart.clearChartMeasurements();
    view->setCurrentPage(1);
    tablerun::ScriptedAnswers answers;
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
    tablerun::measurePage(*view, kDevice, kRows, kColumns);
    ASSERT_EQ(view->currentPage(), 2) << label().toStdString();
    ASSERT_EQ(measuredPatches(), kRows * kColumns);

    // Once the second page's first row is filed, the next row goes wrong.
    QList<KvCT::Patch*> secondRow;
    for (KvCT::Patch& patch : chart.getCorePatches())
      if (patch.location().page() == 2 && patch.location().row() == 1) secondRow << &patch;
    ASSERT_EQ(secondRow.size(), kColumns);
    std::vector<std::array<double, 4>> secondRowInks;
    std::vector<std::array<double, 3>> before;
    int selections = 0;
    if (c.row == tablerun::StoppedRow::AnotherChart) {
      // The corners confirmed, the first row reads the print and the second
      // bare paper, far from that row's colours.
      answers.onAsk = [&](const QString& question) {
        if (!question.startsWith(QStringLiteral("QeTarvo info|")) || selections > 0) return;
        instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), kDevice, int64_t(0) /* as printed */,
                          int64_t(0));
        tablerun::scriptNextRow(kDevice, std::vector<double>(kColumns * 4, 0.0));
        answers.answers = {true, false};  // then Cancel on the colour question
      };
    }
    QMetaObject::Connection wrong = QObject::connect(view->scene(), &PatchGridScene::sgColorSelected, view.get(), [&] {
      if (++selections != 2) return;
      before = tablerun::readingsOf(chart);
      if (c.row == tablerun::StoppedRow::Failed) {
        for (KvCT::Patch* patch : secondRow) {
          secondRowInks.push_back(pressloop::inksOf(*patch));
          patch->clearTargets();
        }
      }
    });
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
    QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
    tablerun::measurePage(*view, kDevice, kRows, kColumns);
    QObject::disconnect(wrong);
    const QString kept = QStringLiteral("Measuring stopped: the row was not stored. The %1 rows measured so far are "
                                        "kept; press \"Measure\" to measure page 2 again.")
                             .arg(kRows + 1);
    // The table ready again by itself.
    auto* table = view->tableController();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(tablerun::runTableUntil(
        [&] { return table->currentStep() == 1u && view->form().measureButton->isEnabled(); }))
        << label().toStdString();
    EXPECT_EQ(label(), kept);
    EXPECT_EQ(answers.count(kWrongChart), c.row == tablerun::StoppedRow::AnotherChart ? 1 : 0);
    if (!c.box.isEmpty()) {
      ASSERT_TRUE(tablerun::runTableUntil([&] { return !answers.shown.isEmpty(); }));
      ASSERT_EQ(answers.shown.size(), 1) << answers.shown.join('\n').toStdString();
      EXPECT_TRUE(answers.shown.front().endsWith(QStringLiteral("|") + c.box)) << answers.shown.front().toStdString();
    } else {
      EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.join('\n').toStdString();
    }
    // The first page and the second's first row, as they were read.
    EXPECT_EQ(green.count(), 0);
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_EQ(measuredPatches(), (kRows + 1) * kColumns);
    ASSERT_EQ(before.size(), size_t(kRows * kColumns * tablerun::kPages));
    tablerun::expectSameReadings(before, tablerun::readingsOf(chart));

    // The failed row's patches mended, the page read again finishes the chart.
    for (size_t i = 0; i < secondRowInks.size(); ++i) {
      const double percent[4] = {secondRowInks[i][0], secondRowInks[i][1], secondRowInks[i][2], secondRowInks[i][3]};
      secondRow[int(i)]->addTargetColor(KvCT::CmykColorValue(percent, 4));
    }
    tablerun::measurePage(*view, kDevice, kRows, kColumns);
    ASSERT_TRUE(tablerun::runTableUntil([&] { return green.count() == 1; })) << label().toStdString();
    EXPECT_EQ(label(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
    expectPressColours(0);
  }
}

// A row stopped at the colour question (Cancel) on the first page, the
// page left and shown again (it sets the table's recognition on show, while
// the table waits for nothing); Measure again reads the page anew onto its
// own patches: no device error, and both pages finish with the press's
// colours.
TEST_F(TableRun, AShownPageMeasuresAgainAfterARowStoppedAtTheColourQuestion) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 1);
  using tablerun::kColumns;
  using tablerun::kRows;
  for (const tablerun::Generation& c : tablerun::generations()) {
    SCOPED_TRACE(c.model);
    tablerun::ScriptedAnswers answers;
    std::unique_ptr<MeasurementViewBase> view = tablerun::showGeneration(c, chart, model);
    QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
    // Once the corners are confirmed the first row reads the print and the
    // second bare paper, far from that row's colours.
    bool scripted = false;
    answers.onAsk = [&](const QString& question) {
      if (scripted || !question.startsWith(QStringLiteral("QeTarvo info|"))) return;
      scripted = true;
      instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), c.device, int64_t(0) /* as printed */, int64_t(0));
      tablerun::scriptNextRow(c.device, std::vector<double>(kColumns * 4, 0.0));
      answers.answers = {true, false};  // the corners, then Cancel on the colour question
    };
    instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
    tablerun::measurePage(*view, c.device, kRows, kColumns);
    ASSERT_EQ(answers.count(QStringLiteral("Verdanto Display|The test chart colors differ significantly")), 1)
        << answers.asked.join('\n').toStdString();
    ASSERT_TRUE(tablerun::runTableUntil([&] { return view->form().measureButton->isEnabled(); }))
        << view->form()._messageLabel->text().toStdString();
    const std::string stopped =
        "Measuring stopped: the row was not stored. The row measured so far is kept; "
        "press \"Measure\" to measure page 1 again.";
    EXPECT_EQ(view->form()._messageLabel->text().toStdString(), stopped);
    EXPECT_EQ(tablerun::measuredPatchesOf(chart), kColumns);
    // The user looks elsewhere and comes back: the page sets its recognition
    // again on show while the table waits for nothing, and still says what it
    // kept, for that is what it holds.
    const auto lookElsewhereAndBack = [&] {
      view->hide();
      tablerun::pump();
      view->show();
      tablerun::pump();
    };
    lookElsewhereAndBack();
    EXPECT_EQ(view->form()._messageLabel->text().toStdString(), stopped);
    EXPECT_TRUE(view->form().measureButton->isEnabled());
    // Once those readings are gone the page is simply ready. (Let go, the
    // page redraws from the chart's lists taken anew, as it does after the
    // one question.)
    chart.clearChartMeasurements();
    view->onDrawPatchesAndUpdateUI();
    lookElsewhereAndBack();
    EXPECT_EQ(view->form()._messageLabel->text(), tablerun::kReadyText);
    EXPECT_TRUE(view->form().measureButton->isEnabled());

    answers.onAsk = {};
    measureBothPages(*view, c.device);
    ASSERT_TRUE(tablerun::runTableUntil([&] { return green.count() == 1; }))
        << view->form()._messageLabel->text().toStdString() << "\n"
        << answers.shown.join('\n').toStdString();
    EXPECT_EQ(view->form()._messageLabel->text(),
              QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.join('\n').toStdString();
    expectPressColours(0);
    view->hide();
    view.reset();
    instrtest::detachAndSettle();
  }
}

