// The scanning table's light-box and film chart steps (71 and 72) through
// the main frame on the simulated "Qe Tarvo 3 PLUS": the table's chart
// printed onto the virtual press, the light box read through the template
// with the corners on its cross marks, then the chart made film and read page
// by page, each value against the stand-in's film over its box; a first
// scan off the white patch on either step keeps nothing.
#include "transmissive/tests/TableChartLoopSupport.h"
#include "ExportedFunctions.h"
#include "TestPictures.h"
#include "measurement/MeasurementRegistration.h"
#include "settings/MessagePresenter.h"

#include <map>

using namespace tableclosedloop;

TEST_F(TableChartLoop, TheLightBoxThroughTheTemplateThenTheFilmChartPageByPage) {
  ASSERT_NO_FATAL_FAILURE(printChartAndLayTable());
  TestChartInfo& record = chart();

  // ---- Step 71: the template on the box.
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
  auto* lightBox = enter<Tarvo3TransmissiveLightBoxMeasurementView>(Step::TarvoTransLightBox);
  ASSERT_NE(lightBox, nullptr);
  ASSERT_EQ(shownPage(lightBox), QStringLiteral("instructionsPage"));
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-loop-71-instructions.png")));
  lightBox->form().instructionContinueBtn->click();
  ASSERT_EQ(shownPage(lightBox), QStringLiteral("measurementPage"));

  // The second row first: without the white patch the alert sounds, the
  // page says why and nothing is kept.
  scriptFirstRow = 1;  // KV_SIM_READ_WRONG_ROW
  lightBox->form().measureButton->click();
  pump();
  ASSERT_EQ(shownPage(lightBox), QStringLiteral("cropMarkTemplatePage"));
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-loop-71-corner.png")));
  for (int corner = 0; corner < 3; ++corner) teachCrossMark(corner);
  pump();
  EXPECT_GE(alerts, 1);
  EXPECT_EQ(lightBox->form()._messageLabel->text(),
            QStringLiteral("White Patch Not Detected. You MUST begin measurement with the first patch of the test "
                           "chart."));
  EXPECT_EQ(measured(record.getLightTablePatches()), 0);
  EXPECT_EQ(TransmissiveUtilities::instance()->whiteReference(), nullptr);

  // Again from the first row: the whole template.
  ASSERT_NO_FATAL_FAILURE(readTemplate(lightBox));
  ASSERT_EQ(measured(record.getLightTablePatches()), rows * columns) << lightBox->form()._messageLabel->text().toStdString();
  EXPECT_EQ(shownPage(lightBox), QStringLiteral("measurementPage"));
  EXPECT_EQ(lightBox->form()._messageLabel->text(),
            QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  // Each cell is the box's light where it lies (its fall-off towards the
  // corners), relative to the first.
  const QList<KvCT::Patch>& box = record.getLightTablePatches();
  std::map<std::pair<int, int>, std::vector<double>> light;
  for (const KvCT::Patch& patch : box) light[{patch.location().row(), patch.location().column()}] = lightboxrun::spectrumOf(patch);
  ASSERT_EQ(int(light.size()), rows * columns);
  const auto level = [&](int r, int c) {
    return instrtest::kvCall(VDT_FN(KvSimulatorLightBoxLevel), 0, (c + 0.5) * cell,
                             (r + 0.5) * cell);
  };
  const double firstCell = light[std::make_pair(0, 0)].at(20), firstLevel = level(0, 0);
  for (const auto& [at, spectrum] : light) {
    ASSERT_EQ(spectrum.size(), 36u);
    EXPECT_NEAR(spectrum[20] / firstCell, level(at.first, at.second) / firstLevel, 0.005)
        << at.first << "," << at.second;
  }
  EXPECT_EQ(measured(record.getCorePatches()), 0);

  // ---- Step 72: the chart made film, taped onto the template, page by page.
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1));
  auto* chartPage = enter<Tarvo3TransmissiveTestChartMeasurementView>(Step::TarvoTransMeasurement);
  ASSERT_NE(chartPage, nullptr);
  ASSERT_EQ(shownPage(chartPage), QStringLiteral("instructionsPage"));
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-loop-72-instructions.png")));
  chartPage->form().instructionContinueBtn->click();
  // The second row first: the bare box's white does not stand for the
  // film's, so the alert sounds, the page says why and nothing is kept.
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
  const int alertsBefore = alerts;
  scriptFirstRow = 1;  // KV_SIM_READ_WRONG_ROW
  chartPage->form().measureButton->click();
  pump();
  tablerun::teachCorners(kTable, record.getNumberOfRowsOnPage(1), columns);
  pump();
  EXPECT_GT(alerts, alertsBefore);
  EXPECT_EQ(chartPage->form()._messageLabel->text(),
            QStringLiteral("White Patch Not Detected. You MUST begin measurement with the first patch of the test "
                           "chart."));
  EXPECT_EQ(measured(record.getCorePatches()), 0);
  EXPECT_EQ(measured(record.getLightTablePatches()), rows * columns);
  ASSERT_NO_FATAL_FAILURE(readFilmChart(chartPage));
  EXPECT_EQ(chartPage->form()._messageLabel->text(),
            QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-loop-72-done.png")));
  const QList<KvCT::Patch>& core = record.getCorePatches();
  ASSERT_EQ(measured(core), 420);
  EXPECT_EQ(measured(record.getLightTablePatches()), rows * columns);

  // Each reading is the box's light at its cell through the film of its
  // device values; marked emissive against the white patch, within ΔE00 0.5.
  const auto expected = [&](const KvCT::Patch& patch) {
    const std::vector<double> device = filmmeasurerun::deviceValuesOf(patch, 1);
    std::array<double, 36> t{};
    EXPECT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorFilmSpectrum), device.data(), int64_t(device.size()), 1, t.data()));
    std::vector<double> want = light[{patch.location().row(), patch.location().column()}];
    for (size_t i = 0; i < want.size(); ++i) want[i] *= t[i];
    return want;
  };
  const std::vector<double> white = expected(core.first());
  double worst = 0;
  for (const KvCT::Patch& patch : core) {
    const KvCT::PatchLocation& at = patch.location();
    SCOPED_TRACE(testing::Message() << "page " << at.page() << " row " << at.row() << " column " << at.column());
    const std::vector<double> read = lightboxrun::spectrumOf(patch);
    const std::vector<double> want = expected(patch);
    ASSERT_EQ(read.size(), 36u);
    for (size_t i = 0; i < 36; ++i) ASSERT_NEAR(read[i], want[i], 0.01 * want[i] + 1e-9) << "band " << i;
    auto* lab = lightboxrun::firstColorOf<KvCT::LabColorValue>(patch, KvCT::KvCS_Lab);
    ASSERT_NE(lab, nullptr);
    const double dE = lab->deltaE(eDeltaE2000, emissiveLab(want, white));
    worst = std::max(worst, dE);
    EXPECT_LE(dE, 0.5);
  }
  RecordProperty("worstDeltaE00", QString::number(worst, 'f', 3).toStdString());
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

  // ---- The files through the frame's routing: a chart file dropped on 72
  // brings the chart's readings back; a light-box file on 71 its cells, and
  // no chart readings.
  const QString folder = WorkspaceUtilities::tableTransmissiveMeasurementsPath(WorkflowModel::testChartColorSpace());
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString chartFile = QDir(folder).filePath(QStringLiteral("Film Chart.tmxf"));
  const QString boxFile = QDir(folder).filePath(QStringLiteral("Film Box.lbxf"));
  ASSERT_TRUE(TransmissiveUtilities::saveFilmDocument(record, chartFile));
  ASSERT_TRUE(TransmissiveUtilities::saveFilmDocument(record, boxFile));
  // The chart file takes the place of readings no file keeps: the one
  // question first, and the user lets them go. The box file then takes the
  // place of readings the chart file just read keeps: nothing to ask.
  const bool letGo = false;
  QStringList leaveQuestions;
  answerTheLeaveQuestion(letGo, leaveQuestions);
  record.clearMeasurements({KvCT::kPatchKindCore});
  dropOn(Step::TarvoTransMeasurement, chartFile);
  EXPECT_EQ(leaveQuestions.size(), 1);
  EXPECT_EQ(measured(record.getCorePatches()), 420);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  press(Step::TarvoTransLightBox);
  record.clearMeasurements({KvCT::kPatchKindLightTable});
  dropOn(Step::TarvoTransLightBox, boxFile);
  EXPECT_EQ(leaveQuestions.size(), 1) << leaveQuestions.join('|').toStdString();
  EXPECT_EQ(measured(record.getLightTablePatches()), rows * columns);
  EXPECT_EQ(measured(record.getCorePatches()), 0);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
}

// The spectra of the page's patches, patch by patch; none where unread.
static std::vector<std::vector<double>> spectraOfPage(const QList<KvCT::Patch>& core, int sheet) {
  std::vector<std::vector<double>> spectra;
  for (const KvCT::Patch& patch : core)
    if (patch.location().page() == sheet) spectra.push_back(lightboxrun::spectrumOf(patch));
  return spectra;
}

// The film chart's page 1 read, then Cancel during page 2: the rows read,
// the first page's among them, stay by count and value, and the page says
// so. Measure on page 1 over them asks the one question: Stay starts no
// run and keeps them; only letting them go reads the page afresh.
TEST_F(TableChartLoop, ACancelKeepsThePagesReadAndAFreshRunOverThemAsksFirst) {
  registerMeasurementPages();
  ASSERT_NO_FATAL_FAILURE(printChartAndLayTable());
  TestChartInfo& record = chart();
  bool stay = true;
  QStringList leaveQuestions;
  answerTheLeaveQuestion(stay, leaveQuestions);
  Tarvo3TransmissiveLightBoxMeasurementView* lightBox = nullptr;
  ASSERT_NO_FATAL_FAILURE(readTemplateOnItsStep(lightBox));

  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1));
  auto* page = enter<Tarvo3TransmissiveTestChartMeasurementView>(Step::TarvoTransMeasurement);
  ASSERT_NE(page, nullptr);
  page->form().instructionContinueBtn->click();
  const auto message = [page] { return page->form()._messageLabel->text(); };
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->form().measureButton->isEnabled(); }, 5000));
  page->form().measureButton->click();
  pump();
  tablerun::teachCorners(kTable, record.getNumberOfRowsOnPage(1), columns);
  pump();
  ASSERT_EQ(page->currentPage(), 2) << message().toStdString();
  const int firstPageCount = measured(record.getCorePatches());
  const std::vector<std::vector<double>> firstPage = spectraOfPage(record.getCorePatches(), 1);
  ASSERT_EQ(firstPageCount, int(firstPage.size()));

  // ---- Page 2: Cancel while its second row is scanned.
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 2);
  page->form().measureButton->click();
  pump();
  const int lastRow = record.getNumberOfRowsOnPage(2) - 1;
  tablerun::teachPatch(kTable, 0, 0);
  tablerun::teachPatch(kTable, lastRow, 0);
  tablerun::pressAtPatch(kTable, lastRow, columns - 1);
  ASSERT_TRUE(tablerun::runTableUntil([&] { return message() == QStringLiteral("Measuring row 2 on page 2"); }))
      << message().toStdString();
  ASSERT_TRUE(page->form().cancelButton->isEnabled());
  page->form().cancelButton->click();
  ASSERT_TRUE(tablerun::runTableUntil(
      [&] { return page->form().measureButton->isEnabled() && !page->form().cancelButton->isEnabled(); }))
      << message().toStdString();
  // Page 2's first row and the row under way at the Cancel, each whole.
  const int kept = measured(record.getCorePatches());
  std::map<std::pair<int, int>, std::pair<int, int>> rowsRead;  // (page, row) -> (read, patches)
  for (const KvCT::Patch& patch : record.getCorePatches()) {
    auto& [read, patches] = rowsRead[{patch.location().page(), patch.location().row()}];
    read += patch.measuredColorCount() > 0 ? 1 : 0;
    ++patches;
  }
  int rowsKept = 0;
  for (const auto& [at, counts] : rowsRead) {
    if (counts.first == 0) continue;
    ++rowsKept;
    EXPECT_EQ(counts.first, counts.second) << "page " << at.first << " row " << at.second;
    if (at.first == 2) EXPECT_LT(at.second, 2) << at.second;
  }
  const int secondPagesTwoRows = rowsRead[std::make_pair(2, 0)].second + rowsRead[std::make_pair(2, 1)].second;
  EXPECT_EQ(kept - firstPageCount, secondPagesTwoRows);
  EXPECT_EQ(spectraOfPage(record.getCorePatches(), 1), firstPage);
  EXPECT_EQ(message(), QStringLiteral("Measuring cancelled. The %1 rows measured so far are kept; press \"Measure\" "
                                      "to measure page 2 again.")
                           .arg(rowsKept));
  EXPECT_EQ(page->currentPage(), 2);
  EXPECT_NE(TransmissiveUtilities::instance()->whiteReference(), nullptr);
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-loop-72-cancel-kept.png")));
  EXPECT_TRUE(leaveQuestions.isEmpty()) << leaveQuestions.join('|').toStdString();

  // ---- Page 1 again: Measure over the rows asks first; Stay starts nothing.
  page->form()._pageBackButton->click();
  pump();
  ASSERT_EQ(page->currentPage(), 1);
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 1);
  const QString before = message();
  page->form().measureButton->click();
  pump();
  ASSERT_EQ(leaveQuestions.size(), 1);
  EXPECT_TRUE(leaveQuestions[0].startsWith(QStringLiteral("The chart is measured only in part: its readings are lost "
                                                          "when you go on.")))
      << leaveQuestions[0].toStdString();
  EXPECT_EQ(message(), before);
  EXPECT_TRUE(page->form().measureButton->isEnabled());
  EXPECT_FALSE(page->form().cancelButton->isEnabled());
  KorvelDevice::QeTarvo3DeviceController* table = Tarvo3TransmissiveMeasurementView::tableController();
  ASSERT_NE(table, nullptr);
  EXPECT_NE(table->currentStep(), 101u);
  EXPECT_EQ(measured(record.getCorePatches()), kept);
  EXPECT_EQ(spectraOfPage(record.getCorePatches(), 1), firstPage);

  // Letting them go: the page is read afresh, and the earlier run's rows go.
  stay = false;
  page->form().measureButton->click();
  pump();
  EXPECT_EQ(leaveQuestions.size(), 2);
  ASSERT_TRUE(message().startsWith(QStringLiteral("Set position 1:"))) << message().toStdString();
  tablerun::teachCorners(kTable, record.getNumberOfRowsOnPage(1), columns);
  pump();
  EXPECT_EQ(page->currentPage(), 2);
  EXPECT_EQ(measured(record.getCorePatches()), firstPageCount);
  EXPECT_EQ(spectraOfPage(record.getCorePatches(), 1), firstPage);
}
