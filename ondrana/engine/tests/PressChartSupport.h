#pragma once
// Charts "printed" on the simulated press: CMYK targets with the press's
// reflectance as M0 and M2 readings, and a grey wedge for brightener
// corrected builds.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/CalibrationStandardNames.h"
#include "engine/tests/ChartParamsTestSupport.h"
#include "core/REZInfo.h"
#include "core/SpectralColorValue.h"
#include "core/PatchCollection.h"
#include "core/TestChartInfo.h"

#include <QPair>

#include <array>
#include <cstdlib>
#include <vector>

namespace presschart {

// The press and the calibration-standard library the documents convert with.
inline void loadPress() {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  vdt::binder::korvelDevice().reset();
  vdt::binder::korvelStandard().reset();
}

// The press's reflectance of a CMYK patch (percent) under the condition
// (0 M0, 2 M2), 36 values from 380 nm.
inline KvCT::ColorValue* pressReading(const std::array<double, 4>& cmykPercent, int condition) {
  const double cmyk[4] = {cmykPercent[0] / 100, cmykPercent[1] / 100, cmykPercent[2] / 100, cmykPercent[3] / 100};
  std::vector<double> spectrum(36, 0.0);
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintSpectrum), cmyk,
                                   int64_t(condition), spectrum.data());
  return new KvCT::SpectralColorValue(spectrum, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
}

inline KvCT::Patch pressPatch(KvCT::ColorValue* target, const std::array<double, 4>& cmyk) {
  KvCT::Patch patch;
  patch.addTargetColor(target);
  chartparams::addReading(patch, eIlluminationM0, {pressReading(cmyk, 0)});
  chartparams::addReading(patch, eIlluminationM2, {pressReading(cmyk, 2)});
  return patch;
}

// Every combination of the levels (percent), numbered in order.
inline QList<KvCT::Patch> pressPatches(const std::vector<double>& levels) {
  QList<KvCT::Patch> patches;
  int index = 0;
  for (double c : levels)
    for (double m : levels)
      for (double y : levels)
        for (double k : levels) {
          KvCT::Patch patch = pressPatch(chartparams::makeValue(KvCT::KvCS_CMYK, {c, m, y, k}), {c, m, y, k});
          patch.setPatchIndex(index++);
          patches << patch;
        }
  return patches;
}

// A measured CMYK chart of the press for the workflow, M2 selected.
inline void fillPressChart(TestChartInfo& chart, const std::vector<double>& levels, WorkflowKind workflowType) {
  chart.setTitle(QStringLiteral("Press chart"));
  chart.colorSpace = 1;
  chart.setAnchorCalibration(kCalibrationStandardKvGA);
  chart.setCorePatches(pressPatches(levels));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, workflowType);
  chart.setSelectedMeasurementCondition(2);
}

// The grey wedge N8, N6.5, N5, N3.5 as black tints of the press.
inline void fillPressGreys(REZInfo& rez) {
  const double black[] = {20, 40, 60, 80};
  QList<KvCT::Patch> greys;
  for (int i = 0; i < 4; ++i)
    greys << pressPatch(chartparams::makeValue(KvCT::KvCS_CMYK, {0, 0, 0, black[i]}), {0, 0, 0, black[i]});
  rez.setTitle(QStringLiteral("Gray wedge"));
  rez.setGlossLevel(1);
  rez.setN8Index(0);
  rez.setN65Index(1);
  rez.setN5Index(2);
  rez.setN35Index(3);
  rez.setPatches(greys);
}

// A film chart seen in a light box: the press's M2 reflectance stands for
// the film's transmittance; Core and the second chart read as emissive
// light through the film, the light table and emissive spot as the light.
// The viewing workflow (on the scanning table) also reads the viewing box: its light, emissive
// and ambient, and a white reflective reference in M0 and M1.
inline void fillFilmChart(TestChartInfo& chart, WorkflowKind workflowType) {
  std::vector<double> light;
  for (int band = 0; band < 36; ++band)
    light.push_back(20.0 + 80.0 * band / 35.0);
  const auto emissive = [](const std::vector<double>& values) {
    return new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
  };
  const auto through = [&](const std::array<double, 4>& cmyk) {
    const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
    std::vector<double> t(36, 0.0);
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintSpectrum), dots,
                                     int64_t(2), t.data());
    for (size_t band = 0; band < t.size(); ++band)
      t[band] *= light[band];
    return t;
  };
  const auto filmPatches = [&](const std::vector<double>& steps) {
    QList<KvCT::Patch> patches;
    for (double k : {0.0, 40.0, 80.0})
      for (double c : steps)
        for (double m : steps)
          for (double y : steps) {
            KvCT::Patch patch;
            patch.addTargetColor(chartparams::makeValue(KvCT::KvCS_CMYK, {c, m, y, k}));
            chartparams::addReading(patch, eIlluminationEmissive, {emissive(through({c, m, y, k}))});
            patches << patch;
          }
    return patches;
  };
  const auto readPatches = [&](int count, const QList<QPair<eIlluminationMode, std::vector<double>>>& readings) {
    QList<KvCT::Patch> patches;
    for (int i = 0; i < count; ++i) {
      KvCT::Patch patch;
      patch.addTargetColor(chartparams::makeValue(KvCT::KvCS_CMYK, {0, 0, 0, 0}));
      for (const auto& reading : readings)
        chartparams::addReading(patch, reading.first, {emissive(reading.second)});
      patches << patch;
    }
    return patches;
  };
  const auto lightPatches = [&](int count) { return readPatches(count, {{eIlluminationEmissive, light}}); };
  chart.setTitle(QStringLiteral("Film chart"));
  chart.colorSpace = 1;
  chart.setMediaType(0);
  chart.setAnchorCalibration(kCalibrationStandardKvGA);
  chart.setCalibrationStandard(kCalibrationStandardKvGA, workflowType);
  chart.setPatches(filmPatches({0, 33.3, 66.7, 100}), KvCT::kPatchKindCore);
  chart.setPatches(filmPatches({10, 90}), KvCT::kPatchKindSecondChart);
  chart.setPatches(lightPatches(3), KvCT::kPatchKindLightTable);
  chart.setPatches(lightPatches(2), KvCT::kPatchKindEmissiveSpot);
  const bool viewingBox = workflowType == WorkflowKind::PrinterTarvoTransmissiveProfile;
  chart.setViewingLightboxMeasurementsUsed(viewingBox);
  if (viewingBox) {
    std::vector<double> daylight;
    for (int band = 0; band < 36; ++band)
      daylight.push_back(90.0 - 20.0 * band / 35.0);
    chart.setPatches(readPatches(1, {{eIlluminationM0, std::vector<double>(36, 0.8)},
                                     {eIlluminationM1, std::vector<double>(36, 0.81)}}),
                     KvCT::kPatchKindViewingReflectiveSpot);
    chart.setPatches(readPatches(1, {{eIlluminationEmissive, daylight}, {eIlluminationAmbient, daylight}}),
                     KvCT::kPatchKindViewingEmissiveSpot);
  }
  chart.updateAllPatches();
}

}  // namespace presschart
