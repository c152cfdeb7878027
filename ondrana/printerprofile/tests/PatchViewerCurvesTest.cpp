// The viewer's spectral curves: negatives drawn as 0, the value axis under
// a running maximum that only grows, M3 drawn alone, emittance in its kind.
#include "printerprofile/PatchViewerWidget.h"

#include "printerprofile/LightingParametersModel.h"
#include "core/MeasuredColorValue.h"
#include "widgets/SpectralCurve.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace patchviewercurves {

// Adds one reading per pair in the order given. Tests rely on being able to leave conditions out
// or to pass a spectrum of an unusual length.
KvCT::Patch readings(std::initializer_list<std::pair<eIlluminationMode, std::vector<double>>> spectra) {
  KvCT::Patch patch;
  for (const auto& [condition, values] : spectra) {
    auto* reading = new KvCT::MeasuredColorValue(condition, &patch);
    reading->addColorValue(new KvCT::SpectralColorValue(values, eDeviceCalibrationStandard(0)));
    patch.addMeasuredColor(reading);
  }
  return patch;
}

// Runs from low at index 0 to high at index 35, both ends included. ramp(-0.2, 0.8) starts with
// seven negative samples and reaches 0 at index 7, since -0.2 + 7 / 35 = 0.
std::vector<double> ramp(double low, double high) {
  std::vector<double> values(36);
  for (int i = 0; i < 36; ++i) values[size_t(i)] = low + (high - low) * i / 35.0;
  return values;
}

struct Drawn {
  QString name;
  double lowest, highest;
};

// Takes the extremes from the samples held by the plot, not from the patch, so clamping done by
// the viewer is seen. A curve without samples would keep the start values 1e9 and -1e9.
std::vector<Drawn> drawn(const PatchViewerWidget& viewer) {
  std::vector<Drawn> out;
  for (SpectralCurve* curve : viewer._spectralCurvePlot->curves()) {
    double lowest = 1e9, highest = -1e9;
    for (size_t i = 0; i < curve->dataSize(); ++i) {
      lowest = std::min(lowest, curve->sample(i).y());
      highest = std::max(highest, curve->sample(i).y());
    }
    out.push_back({curve->title().text(), lowest, highest});
  }
  return out;
}

}  // namespace patchviewercurves

using namespace patchviewercurves;

TEST(PatchViewerCurves, ClampNegativesUnderARunningMaximum) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  LightingParametersModel lighting(&chart);
  PatchViewerWidget viewer(&lighting, 0);

  // M0 dips to -0.2 and must be drawn from 0, while the peak of M2 raises the axis to 1.5.
  viewer.showPatch(readings({{eIlluminationM0, ramp(-0.2, 0.8)}, {eIlluminationM2, ramp(0.1, 1.5)}}));
  std::vector<Drawn> curves = drawn(viewer);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].name, QStringLiteral("M0"));
  EXPECT_DOUBLE_EQ(curves[0].lowest, 0.0);
  EXPECT_EQ(curves[1].name, QStringLiteral("M2"));
  EXPECT_DOUBLE_EQ(curves[1].highest, 1.5);
  EXPECT_DOUBLE_EQ(viewer.reflectanceMaximum(), 1.5);

  // A later, lower patch keeps the raised axis; a missing M0 leaves the M1
  // curve its position's name.
  viewer.showPatch(readings({{eIlluminationM1, ramp(0.1, 0.5)}}));
  curves = drawn(viewer);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].name, QStringLiteral("M1"));
  EXPECT_DOUBLE_EQ(viewer.reflectanceMaximum(), 1.5);

  // M3 is drawn alone, named as the first curve.
  viewer.showPatch(readings({{eIlluminationM0, ramp(0.1, 0.5)}, {eIlluminationM3, ramp(0.2, 0.6)}}));
  curves = drawn(viewer);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].name, QStringLiteral("M0"));
  EXPECT_DOUBLE_EQ(curves[0].highest, 0.6);

  // A spectrum of another length draws nothing.
  viewer.showPatch(readings({{eIlluminationM0, std::vector<double>(31, 0.5)}}));
  EXPECT_TRUE(drawn(viewer).empty());
}

TEST(PatchViewerCurves, EmittanceDrawsTheEmissiveReading) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  LightingParametersModel lighting(&chart);
  PatchViewerWidget viewer(&lighting, 0);
  // The kind is set before a patch is shown, so the viewer picks the emissive reading from the
  // start.
  viewer.setMeasurementKind(1);
  EXPECT_EQ(viewer._reflectanceButton->text(), QStringLiteral("Emittance"));
  EXPECT_EQ(viewer._spectralCurvePlot->mode(), 1);
  // The patch also carries an M0 reading that must not be drawn. The single curve is still named
  // M0, after its position. The peak of 2.0 raises only the emittance maximum; the reflectance one
  // stays at 1.0, so each kind keeps its own.
  viewer.showPatch(readings({{eIlluminationEmissive, ramp(-0.5, 2.0)}, {eIlluminationM0, ramp(0.1, 0.5)}}));
  const std::vector<Drawn> curves = drawn(viewer);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].name, QStringLiteral("M0"));
  EXPECT_DOUBLE_EQ(viewer.emittanceMaximum(), 2.0);
  EXPECT_DOUBLE_EQ(viewer.reflectanceMaximum(), 1.0);
  viewer.clearMeasurements();
  EXPECT_TRUE(drawn(viewer).empty());
}
