#pragma once
// Film charts for tests: light-box spectra, patches with CMYK targets and
// readings by condition, and a chart record whose every film list is
// measured as the film workflows measure them; the engines the film
// documents need, and the current film workflow.

#include "app/ProgramRegistration.h"
#include "core/ColorValue.h"
#include "ExportedFunctions.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/PatchCollection.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include "Binder.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace filmtest {

inline void loadFilmEngines() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  vdt::binder::vantor().reset();
  vdt::binder::korvelStandard().reset();
  vdt::binder::korvelDevice().reset();
}

// The current film workflow, removed after the test.
struct FilmWorkflow {
  explicit FilmWorkflow(WorkflowKind type = WorkflowKind::PrinterTransmissiveProfile) {
    // The measure-chart workflows stand with their pages.
    registerProgramServices();
    WorkFlow::createInstance(type);
    WorkflowModel::setWorkflowType(type, 1);
  }
  ~FilmWorkflow() {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

using Spectrum = std::vector<double>;

// A warm light box (more red than blue), 380..730 nm every 10 nm.
inline Spectrum warmLight() {
  Spectrum light;
  for (int band = 0; band < 36; ++band)
    light.push_back(20.0 + 80.0 * band / 35.0);
  return light;
}

// A daylight-like viewing light box: flat with a little more blue.
inline Spectrum coolLight() {
  Spectrum light;
  for (int band = 0; band < 36; ++band)
    light.push_back(90.0 - 20.0 * band / 35.0);
  return light;
}

inline Spectrum scaled(const Spectrum& spectrum, double factor) {
  Spectrum out;
  for (double value : spectrum)
    out.push_back(value * factor);
  return out;
}

inline Spectrum flat(double value) { return Spectrum(36, value); }

// The film's transmittance of CMYK (percent): the virtual press's M2
// reflectance stands for it.
inline Spectrum filmTransmittance(const std::vector<double>& cmyk) {
  const double inks[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
  Spectrum t(36, 0.0);
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintSpectrum), inks,
                                   int64_t(2), t.data());
  return t;
}

inline KvCT::ColorValue* newValue(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  EXPECT_NE(value, nullptr);
  if (value) {
    EXPECT_TRUE(value->setCoordinates(coordinates));
  }
  return value;
}

// A patch with a CMYK target and the given spectra by condition.
inline KvCT::Patch filmPatch(const std::vector<double>& cmyk, const std::map<int, Spectrum>& spectra) {
  KvCT::Patch patch;
  patch.addTargetColor(newValue(KvCT::KvCS_CMYK, cmyk));
  for (const auto& [condition, spectrum] : spectra) {
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationMode(condition), &patch);
    measured->addColorValue(newValue(KvCT::KvCS_Spectral, spectrum));
    patch.addMeasuredColor(measured);
  }
  return patch;
}

// A CMYK film chart of `levels`^3 CMY steps at three black levels, seen in
// the light box; without light only the targets.
inline QList<KvCT::Patch> filmChartPatches(int levels, const Spectrum& light, bool measured, double offset = 0) {
  QList<KvCT::Patch> patches;
  for (double k : {0.0, 40.0, 80.0})
    for (int c = 0; c < levels; ++c)
      for (int m = 0; m < levels; ++m)
        for (int y = 0; y < levels; ++y) {
          const double step = 100.0 / (levels - 1);
          const std::vector<double> cmyk{std::min(100.0, c * step + offset), m * step, y * step, k};
          std::map<int, Spectrum> spectra;
          if (measured) {
            Spectrum through = filmTransmittance(cmyk);
            for (size_t band = 0; band < through.size(); ++band)
              through[band] *= light[band];
            spectra[eIlluminationEmissive] = through;
          }
          patches.append(filmPatch(cmyk, spectra));
        }
  return patches;
}

inline QList<KvCT::Patch> repeated(int count, const std::map<int, Spectrum>& spectra) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i)
    patches.append(filmPatch({0, 0, 0, 0}, spectra));
  return patches;
}

inline const QStringList& eightKinds() {
  static const QStringList kinds{KvCT::kPatchKindCore,
                                 KvCT::kPatchKindSecondChart,
                                 KvCT::kPatchKindLightTable,
                                 KvCT::kPatchKindReflectiveSpot,
                                 KvCT::kPatchKindEmissiveSpot,
                                 KvCT::kPatchKindReflectiveBackspot,
                                 KvCT::kPatchKindViewingReflectiveSpot,
                                 KvCT::kPatchKindViewingEmissiveSpot};
  return kinds;
}

// Every list of a film chart, measured as the workflows measure them.
inline void fillFilmChart(TestChartInfo& chart, int mediaType, bool viewingBox, bool measured = true) {
  chart.colorSpace = 1;
  chart.setMediaType(mediaType);
  chart.setViewingLightboxMeasurementsUsed(viewingBox);
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterTransmissiveProfile);
  chart.setAnchorCalibration(kCalibrationStandardKvGA);
  const Spectrum light = warmLight();
  const auto when = [&](std::map<int, Spectrum> spectra) { return measured ? spectra : std::map<int, Spectrum>(); };
  chart.setPatches(filmChartPatches(4, light, measured), KvCT::kPatchKindCore);
  chart.setPatches(filmChartPatches(2, light, measured, 10.0), KvCT::kPatchKindSecondChart);
  chart.setPatches(repeated(3, when({{eIlluminationEmissive, light}})), KvCT::kPatchKindLightTable);
  chart.setPatches(repeated(2, when({{eIlluminationM0, flat(0.82)}, {eIlluminationM1, flat(0.84)}})),
                   KvCT::kPatchKindReflectiveSpot);
  chart.setPatches(repeated(2, when({{eIlluminationEmissive, light}})), KvCT::kPatchKindEmissiveSpot);
  chart.setPatches(repeated(2, when({{eIlluminationM0, flat(0.30)}, {eIlluminationM1, flat(0.31)}})),
                   KvCT::kPatchKindReflectiveBackspot);
  chart.setPatches(repeated(1, when({{eIlluminationM0, flat(0.80)}, {eIlluminationM1, flat(0.81)}})),
                   KvCT::kPatchKindViewingReflectiveSpot);
  chart.setPatches(repeated(1, when({{eIlluminationEmissive, coolLight()}, {eIlluminationAmbient, coolLight()}})),
                   KvCT::kPatchKindViewingEmissiveSpot);
  chart.updateAllPatches();
}

inline bool isMeasured(const QList<KvCT::Patch>& list) {
  return !list.isEmpty() && list.first().measuredColorCount() > 0;
}

inline bool hasTarget(const QList<KvCT::Patch>& list) { return !list.isEmpty() && list.first().targetCount() > 0; }

// The L*a*b* a measured colour of the patch got when it was read.
inline Spectrum spectrumOf(const KvCT::Patch& patch, eIlluminationMode condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(KvCT::KvCS_Spectral, value))
    return {};
  return value->coordinates();
}

}  // namespace filmtest
