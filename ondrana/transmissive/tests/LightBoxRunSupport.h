#pragma once
// What the runs through the light-box step share: the record's template laid
// out by hand, a patch's first colours and spectrum, a light's luminance,
// the simulated box set up under the template, and the step itself measured
// on the light-box page as a user does it (calibrate, template, the surface
// with the light off and on, then the template row by row).
#include "instruments/tests/InstrumentsTestSupport.h"
#include "ExportedFunctions.h"

#include "transmissive/BacklightMeasurementView.h"
#include "widgets/PatchControlItem.h"
#include "widgets/tests/ChartRowClick.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "widgets/TestChartWrapper.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "core/XYZColorValue.h"

#include <QDir>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace lightboxrun {

constexpr int kRows = 6;
constexpr int kColumns = 9;

// The record's light-box collections as the film chart model lays the A4
// template (6 x 9 cells, in the record's own colour space; the cells as wide
// as the film patch set made them), and one spot each for the light off and
// on.
inline void layOutTemplate(TestChartModel& films, TestChartInfo& chart) {
  // Another paper first: the same paper again only turns it landscape.
  films.setPaperFormat(3);
  films.setPaperFormat(2);
  chart.setLayoutValues({kRows});
  chart.setNumberPatchPages(1);
  const int type = chart.getTestChartType();
  chart.setPatches(TestChartWrapper::createBlankPatches(type, 1, 1), KvCT::kPatchKindReflectiveSpot);
  chart.setPatches(TestChartWrapper::createBlankPatches(type, 1, 1), KvCT::kPatchKindEmissiveSpot);
}

// The first colour of the space a patch's readings hold, null when none.
template <class Value>
Value* firstColorOf(const KvCT::Patch& patch, KvCT::KvColorSpace space) {
  for (int i = 0; i < patch.measuredColorCount(); ++i) {
    KvCT::MeasuredColorValue* value = nullptr;
    KvCT::ColorValue* color = nullptr;
    if (patch.measuredColorByIndex(i, value) && value && value->colorValue(space, color))
      if (auto* found = dynamic_cast<Value*>(color)) return found;
  }
  return nullptr;
}

// The first spectrum a patch holds, empty when it holds none.
inline std::vector<double> spectrumOf(const KvCT::Patch& patch) {
  std::vector<double> values;
  if (auto* spectral = firstColorOf<KvCT::SpectralColorValue>(patch, KvCT::KvCS_Spectral))
    spectral->coordinates(KvCT::SpectralRange(36, 380.0, 10.0), values);
  return values;
}

inline double luminanceOf(const std::vector<double>& spectrum) {
  KvCT::SpectralColorValue light(spectrum, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
  light.setDisplayMethod(KvCT::SpectralColorValue::kDisplayEmissive);
  KvCT::XYZColorValue xyz;
  return light.convertEmissiveTo(xyz) ? xyz.Y() : 0.0;
}

// Box 0 under a template of rows x columns cells: 5000 K, 1500 cd/m2 in its
// middle, 10 % fall-off; taken away by takeAwayBox.
inline void setUpBox(int rows, int columns, double cellMm) {
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxTemplate), rows, columns,
                                cellMm));
  ASSERT_TRUE(
      instrtest::kvCall(VDT_FN(KvSimulatorSetLightBox), 0, 5000.0, 1500.0, 10.0));
}
// Box 0 under the template as the film chart page prints it: page 1 of the
// first chart step made from the record's light-box cells and written as the
// page's print is, the box taking the grid that sheet carries. The cells
// keep the pitch the record's patch width gives the row scans.
inline void setUpBoxUnderPrintedTemplate(TestChartModel& films, const QString& folder, double cellMm) {
  ASSERT_GT(films.createTestChart(1), 0);
  const QString sheet = folder + QStringLiteral("/Qebacklight.tif");
  ASSERT_EQ(films.saveTestChartImages(sheet, 0), 1);
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxTemplateFromPage),
                                sheet.toLocal8Bit().constData(), cellMm));
  ASSERT_TRUE(
      instrtest::kvCall(VDT_FN(KvSimulatorSetLightBox), 0, 5000.0, 1500.0, 10.0));
}
inline void takeAwayBox() {
  instrtest::kvCall(VDT_FN(KvSimulatorSetLightBox), 0, 0.0, 0.0, 0.0);
}
inline void switchBox(bool on) { ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxOn), 0, on)); }

// A film measuring page's children by name and its stacked page.
class PageSteps {
 public:
  explicit PageSteps(QWidget* page, QString pictures) : page_(page), pictures_(std::move(pictures)) {}
  template <class T>
  T* child(const char* name) const {
    T* found = page_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString current() const { return child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(); }
  bool reaches(const char* name) const {
    return vdt::test::runEventsUntil([&] { return current() == QLatin1String(name); }, 5000);
  }
  QString message() const { return child<QLabel>("_messageLabel")->text(); }
  // The page as it shows, saved in the test's home to be looked at.
  void look(const char* name) const {
    page_->grab().save(vdt::test::picturePath(pictures_ + QLatin1Char('-') + QLatin1String(name) + QStringLiteral(".png")));
  }

 private:
  QWidget* page_;
  QString pictures_;
};

// The user clicks the row (from 1) of the chart page a film measuring page
// shows, at its first patch.
inline void clickChartRow(const PageSteps& steps, int row) {
  auto* view = steps.child<QGraphicsView>("_colorChartView");
  ASSERT_TRUE(view && view->scene());
  chartclick::clickRow(*view, row);
}

// The light-box step on its page, the instrument attached and the step
// shown: calibrated, the template confirmed, both spots, up to the page
// that asks for the template's first row.
inline void measureLightBoxSpots(const PageSteps& steps) {
  ASSERT_TRUE(steps.reaches("calibrationPage1")) << steps.current().toStdString();
  steps.child<QPushButton>("calibratePage1Btn")->click();
  instrtest::runSimulatorFor(3000);
  ASSERT_TRUE(steps.reaches("instructionsPage1")) << steps.current().toStdString();
  steps.look("template");
  steps.child<QPushButton>("tapeTemplateContinueBtn")->click();
  ASSERT_TRUE(steps.reaches("measureSpotLightOffPage")) << steps.current().toStdString();
  steps.look("light-off");
  switchBox(false);
  steps.child<QPushButton>("measureLightOffBtn")->click();
  instrtest::runSimulatorFor(3000);
  ASSERT_TRUE(steps.reaches("measureSpotLightOnPage")) << steps.current().toStdString();
  steps.look("light-on");
  switchBox(true);
  steps.child<QPushButton>("measureLightOnBtn")->click();
  instrtest::runSimulatorFor(3000);
  ASSERT_TRUE(steps.reaches("scanLightSourcePage")) << steps.current().toStdString();
  steps.look("scan-instructions");
  steps.child<QPushButton>("continueScanLightSourceBtn")->click();
  ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
}

// The light-box step measured whole from the same start: the spots, then
// `rows` rows scanned. The page ends with the completion text.
inline void measureLightBox(const PageSteps& steps, int rows) {
  ASSERT_NO_FATAL_FAILURE(measureLightBoxSpots(steps));
  for (int row = 0; row < rows; ++row) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition), 0, row, 0);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    instrtest::runSimulatorFor(2000);
    instrtest::runUntilIdle();
    if (row == 2) steps.look("rows");
  }
  steps.look("completed");
  EXPECT_TRUE(steps.message().startsWith(QStringLiteral("Measurement completed successfully")))
      << steps.message().toStdString();
}

}  // namespace lightboxrun
