#pragma once
// The film workflow's first chart through the main frame, as its runs share
// it: the 100-patch chart printed onto the virtual press, the light box
// measured under the template the chart page laid, the film chart step
// entered, its rows read by the simulated user and checked against the box's
// light through the stand-in's film.
#include "transmissive/tests/FilmChartPageTestSupport.h"
#include "ExportedFunctions.h"

#include "transmissive/tests/LightBoxRunSupport.h"

#include "transmissive/BacklightMeasurementView.h"
#include "core/FolderUtils.h"
#include "widgets/PatchGridScene.h"
#include "widgets/TestChartWrapper.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "widgets/TriLabelsStyleWidget.h"

#include <QPushButton>

#include <array>
#include <cmath>
#include <set>

using namespace filmchartpage;

namespace filmmeasurerun {

// The device values of a patch's target as its printed page carries them:
// 0..1 in steps of 1/255 (RGB from 255, CMYK from 100).
inline std::vector<double> deviceValuesOf(const KvCT::Patch& patch, int colorSpace) {
  KvCT::ColorValue* target = nullptr;
  std::vector<double> values;
  if (!patch.targetColor(target) || !target) return values;
  for (const double v : target->coordinates())
    values.push_back(std::round(v / (colorSpace == 0 ? 255.0 : 100.0) * 255.0) / 255.0);
  return values;
}

class FilmMeasurementOnTheFrame : public FilmChartOnTheFrame {
 protected:
  void SetUp() override {
    FilmChartOnTheFrame::SetUp();
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    logs = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/");
    QDir(logs).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(logs));
  }
  void TearDown() override {
    instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), -1);
    lightboxrun::takeAwayBox();
    QDir(logs).removeRecursively();
    FilmChartOnTheFrame::TearDown();
  }
  // The first chart of 100 patches on A4 for the film, previewed and printed
  // onto the press with "Print All" (the template and the chart pages).
  void printFirstChart(int colorSpace, int media) {
    enterFirstChart(colorSpace);
    ASSERT_EQ(makeFirstChart(colorSpace, 100), 100);
    // The spots' patches, as the film patch set gives them with its chart.
    TestChartInfo& chart = *first->testChartInfo();
    for (const QString& spot : {QString(KvCT::kPatchKindReflectiveSpot), QString(KvCT::kPatchKindReflectiveBackspot),
                                QString(KvCT::kPatchKindEmissiveSpot)})
      chart.setPatches(TestChartWrapper::createBlankPatches(chart.getTestChartType(), 1, 1), spot);
    first->setPaperFormat(2);
    enterStep();
    TriLabelsStyleWidget* material = media == 0 ? ui()._clearMediaWidget : ui()._translucentMediaWidget;
    emit material->sgSelected(material);
    ASSERT_EQ(first->testChartInfo()->getMediaType(), media);
    ui()._printChartsBtn->click();
    pump();
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    pressPages = int(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)));
    ASSERT_GE(pressPages, 2);
  }
  // The light-box step on its page, the template the chart page laid.
  void measureLightBox() {
    TestChartInfo& chart = *first->testChartInfo();
    instrtest::attach("Za Dav 3 LA");
    pump();
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TransmissiveLightSource)));
    auto* lightBox = frame->pages().backlightMeasurementView.data();
    ASSERT_NE(lightBox, nullptr);
    ASSERT_TRUE(vdt::test::runEventsUntil([lightBox] { return lightBox->isVisible(); }, 5000));
    templateRows = chart.getNumberPatchRows();
    templateColumns = chart.getNumberPatchColumns();
    ASSERT_EQ(templateRows * templateColumns, chart.getLightTablePatches().size());
    // The light-box page places its row samples by the template's cells as
    // the film chart prints them; the box under the taped template has the
    // same.
    templateCell = TestChartWrapper().templateCellMm(chart);
    ASSERT_GT(templateCell, 0.0);
    lightboxrun::setUpBox(templateRows, templateColumns, templateCell);
    instrtest::runSimulatorFor(1000);
    lightboxrun::measureLightBox(lightboxrun::PageSteps(lightBox, QStringLiteral("film-light-box")), templateRows);
    box = lightboxrun::spectrumOf(chart.getCollectionPatches(KvCT::kPatchKindEmissiveSpot).first());
    ASSERT_EQ(box.size(), 36u);
  }
  // The first chart printed on `media`, its light box read and `film` under
  // the handheld: the film chart step, or null after a failure.
  TransmissiveMeasurementView* chartStepOverFilm(int media, int film) {
    printFirstChart(1, media);
    if (HasFatalFailure()) return nullptr;
    measureLightBox();
    if (HasFatalFailure()) return nullptr;
    if (!instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), film)) {
      ADD_FAILURE() << "the film could not be laid";
      return nullptr;
    }
    return enterChartMeasurement();
  }
  // The film chart step shown, once the instrument settled on its page.
  TransmissiveMeasurementView* enterChartMeasurement() {
    if (!QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TransmissiveMeasurement1))) return nullptr;
    auto* page = frame->pages().transmissiveMeasurementView.data();
    if (!page || !vdt::test::runEventsUntil([page] { return page->isVisible(); }, 5000)) return nullptr;
    instrtest::runSimulatorFor(1000);
    return page;
  }
  // Every row of the chart's first `pages` pages (0: all) read by the
  // simulated user; chart page 1 lies on the press's page `firstPressPage`.
  void scanRows(TransmissiveMeasurementView* page, const lightboxrun::PageSteps& steps, int pages = 0,
                int firstPressPage = 1) {
    TestChartInfo& chart = *first->testChartInfo();
    if (pages == 0) pages = chart.getNumberPatchPages();
    for (int p = 1; p <= pages; ++p) {
      ASSERT_EQ(page->currentPage(), p) << steps.message().toStdString();
      const int rows = chart.getNumberOfRowsOnPage(p);
      for (int row = 0; row < rows; ++row) {
        // The first chart's print holds the template first, then its pages.
        instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition),
                          firstPressPage + p - 1, row, 0);
        const QString before = steps.message();
        instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
        // The simulator's clock runs until the page has taken the row.
        for (int t = 0; t < 3000 && steps.message() == before; t += 100) {
          instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 100);
          QCoreApplication::processEvents();
        }
        pump();
        if (p == 1 && row == 1) steps.look("rows");
      }
    }
  }
  // Each chart patch's reading (of the first `pages` pages, 0: all; of the
  // rows of page 1 in `rows`, counted from 0, when there are any) against
  // the box's light where it lies times the film's transmittance of its
  // device values: within 1 %.
  void expectFilmThroughTheBox(int colorSpace, int media, int pages = 0, const std::set<int>& rows = {}) {
    TestChartInfo& chart = *first->testChartInfo();
    const double width = templateColumns * templateCell, height = templateRows * templateCell;
    const int columns = chart.getNumberPatchColumns();
    int checked = 0;
    for (const KvCT::Patch& patch : chart.getCorePatches()) {
      const KvCT::PatchLocation& at = patch.location();
      if (pages > 0 && at.page() > pages) continue;
      if (!rows.empty() && (at.page() != 1 || !rows.count(at.row()))) continue;
      SCOPED_TRACE(testing::Message() << "page " << at.page() << " row " << at.row() << " column " << at.column());
      const std::vector<double> read = lightboxrun::spectrumOf(patch);
      ASSERT_EQ(read.size(), 36u);
      const std::vector<double> device = deviceValuesOf(patch, colorSpace);
      std::array<double, 36> t{};
      ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorFilmSpectrum), device.data(), int64_t(device.size()), media, t.data()));
      const int rows = chart.getNumberOfRowsOnPage(at.page());
      const double level = instrtest::kvCall(VDT_FN(KvSimulatorLightBoxLevel), 0, (at.column() + 0.5) / columns * width, (at.row() + 0.5) / rows * height);
      for (size_t i = 0; i < 36; ++i) {
        const double want = box[i] * level * t[i];
        ASSERT_NEAR(read[i], want, 0.01 * want) << "band " << i;
      }
      ++checked;
    }
    if (pages == 0 && rows.empty()) EXPECT_EQ(checked, 100);
    EXPECT_GT(checked, 0);
  }

  QString logs;
  int pressPages = 0;
  int templateRows = 0, templateColumns = 0;
  double templateCell = 0;
  std::vector<double> box;
};

}  // namespace filmmeasurerun
