/*
 * Computes the second film chart with one blocking engine call. The CMYK and RGB entries both end
 * in generateOptimizedTestChart; the CMYK one first creates a black generation from the profile
 * settings and releases it afterwards, while the RGB one passes 0. The common part fetches
 * correction values, collects engine colour handles from the chart record, runs the engine and
 * writes the resulting targets into the caller's list. Engine objects are held as int64_t handles
 * and given back on the failure paths too, by small guard structs. A false result means that no
 * usable chart was made.
 */
#include "transmissive/TransmissiveChartGenerator.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/Logger.h"
#include "core/PatchCollection.h"
#include "core/PatchVec.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"

#include <memory>
#include <vector>

namespace filmgenerator {

// The two codes go to the engine unchanged and also choose the name used in the log texts.
constexpr int kCmykChartCode = 17;
constexpr int kRgbChartCode = 18;
constexpr int kCorrectionValueCount = 100;

vdt::binder::Library& engine() { return vdt::binder::vantor(); }

QString chartName(int code) { return code == kCmykChartCode ? QStringLiteral("Cmyk") : QStringLiteral("Rgb"); }

// Views the vector's pointers as the engine's 64-bit handles without copying, which needs pointers
// of eight bytes. The result is valid only while the vector lives and is not resized, so the
// vectors have to outlast the engine call.
const int64_t* handles(const std::vector<_KvColor*>& colors) {
  return reinterpret_cast<const int64_t*>(colors.data());
}

}  // namespace filmgenerator

using namespace filmgenerator;

TransmissiveChartGenerator::TransmissiveChartGenerator(PrinterProfileSettingsModel* settingsModel, QObject* parent)
    : QObject(parent), settingsModel_(settingsModel) {}

bool TransmissiveChartGenerator::generateOptimizedCmykTestChart(QList<KvCT::Patch>, int, QList<KvCT::Patch>& out) {
  if (!settingsModel_ || !settingsModel_->profileSettings()) return false;
  const ProfileSettingsInfo& settings = *settingsModel_->profileSettings();
  // The black curve as the profile settings step derives it when shown: a
  // start that came here past that step (or a workflow opened again, whose
  // settings derive it on load) generates by the same curve.
  if (settingsModel_->curvePoints().isEmpty())
    settingsModel_->updateCurve(0);
  // blackCurvePointArrays hands over two arrays that this method must free; the
  // unique_ptr<double[]> owners do so with delete[] on each return. The point count passed below
  // is read after the curve update above, so it matches the arrays.
  double* first = nullptr;
  double* second = nullptr;
  settingsModel_->blackCurvePointArrays(&first, &second);
  const std::unique_ptr<double[]> firstOwner(first), secondOwner(second);
  int err = 0;
  const int64_t blackGeneration = VantorSDKWrapper::instance()->createBlackGen(
      settings.useMaximumBlack, settings.intelligentBlack(), first, second, int(settingsModel_->curvePoints().size()),
      settings.blackCurveType(), double(settings.blackWidth()), err);
  // A second chart without the workflow's black generation would not be the
  // one its profile separates by.
  if (!blackGeneration || err != 0) {
    logError(LOG_LOCATION,
             QStringLiteral("TransmissiveChartGenerator::generateOptimizedCmykTestChart(): KvBlackGenerationCreate() "
                            "failed with error code: %1")
                 .arg(err));
    return false;
  }
  // The result is held in a variable so that the black generation is released after a failed run
  // as well as after a good one. It must stay alive until the shared method returns, because the
  // engine call in there takes it.
  const bool made = generateOptimizedTestChart(out, blackGeneration, kCmykChartCode);
  engine().call(VDT_FN(KvBlackGenerationRelease), blackGeneration);
  return made;
}

bool TransmissiveChartGenerator::generateOptimizedRgbTestChart(QList<KvCT::Patch>, int, QList<KvCT::Patch>& out) {
  return generateOptimizedTestChart(out, 0, kRgbChartCode);
}

bool TransmissiveChartGenerator::generateOptimizedTestChart(QList<KvCT::Patch>& out, int64_t blackGeneration,
                                                            int chartCode) {
  if (!settingsModel_ || !settingsModel_->testChart()) return false;
  TestChartInfo& chart = *settingsModel_->testChart();
  const QString kind = chartName(chartCode);
  // Logs the failing call and yields false, so a check can log and leave in one statement. With
  // code 17 and "kvTargets" the text reads "generateOptimizedCmykTestChart(): kvTargets() failed."
  const auto failed = [&](const char* what) {
    logError(LOG_LOCATION, QStringLiteral("TransmissiveChartGenerator::generateOptimized%1TestChart(): %2() failed.")
                               .arg(kind, QLatin1String(what)));
    return false;
  };

  // Goes in as 100 and is passed by address, so the engine can change it. From here on the
  // returned count is used, not the constant.
  int32_t valueCount = kCorrectionValueCount;
  int64_t error = 0;
  const int64_t* corrections = engine().call(VDT_FN(KvColorCorrectionValuesLabCreate),
                                             &valueCount, &error);
  if (!corrections || valueCount <= 0 || error != 0) {
    logError(LOG_LOCATION,
             QStringLiteral("Failed to generate transmissive correction values. Num Values: %1, Error Code: %2")
                 .arg(valueCount)
                 .arg(error));
    return false;
  }
  // The engine's array is only valid until its next call on this thread.
  const std::vector<int64_t> correctionValues(corrections, corrections + valueCount);
  // Releases the correction handles on each return below. It refers to correctionValues, which is
  // declared first and therefore destroyed after it, so the handles are still readable when the
  // destructor runs.
  struct Release {
    const std::vector<int64_t>& values;
    ~Release() { engine().call(VDT_FN(KvReleaseChart), values.data(), int32_t(values.size())); }
  } releaseCorrections{correctionValues};

  QList<KvCT::Patch>& core = chart.getCollectionPatches(KvCT::kPatchKindCore);
  QList<KvCT::Patch>& lightTable = chart.getCollectionPatches(KvCT::kPatchKindLightTable);
  KvCT::PatchVec coreVec(core);
  KvCT::PatchVec lightVec(lightTable);
  KvCT::PatchVec spotVec(chart.getCollectionPatches(KvCT::kPatchKindReflectiveSpot));
  KvCT::PatchVec backVec(chart.getCollectionPatches(KvCT::kPatchKindReflectiveBackspot));
  std::vector<_KvColor*> targets, measurements, light, spots, backSpots;
  if (!coreVec.kvTargets(targets)) return failed("kvTargets");
  if (!coreVec.kvMeasurements(eIlluminationEmissive, KvCT::KvCS_Spectral, measurements))
    return failed("kvMeasuredColors");
  if (!lightVec.kvMeasurements(eIlluminationEmissive, KvCT::KvCS_Spectral, light))
    return failed("kvBacklightMeasuredColors");
  // An empty list is refused here because spots.front() is passed to the engine below, and front()
  // on an empty vector is undefined.
  if (!spotVec.kvMeasurements(eIlluminationM0, KvCT::KvCS_Spectral, spots) || spots.empty())
    return failed("kvReflectiveSpotMeasuredColors");
  // Media type 0 needs no back spot: the handle stays 0 and the engine gets media 4. Any other
  // type must have a measured back spot, whose first reading is passed along with media 5.
  const bool clearFilm = chart.getMediaType() == 0;
  int64_t backSpot = 0;
  if (!clearFilm) {
    if (!backVec.kvMeasurements(eIlluminationM0, KvCT::KvCS_Spectral, backSpots) || backSpots.empty())
      return failed("kvReflectiveBackspotMeasuredColors");
    backSpot = int64_t(backSpots.front());
  }
  // The arrays the engine reads are the lists' own: their own lengths.
  const int32_t patchCount = int32_t(targets.size());
  const int32_t lightCount = int32_t(light.size());
  const int32_t media = clearFilm ? 4 : 5;
  int32_t targetCount = 0;
  int64_t status = 0;

  // The start signal and the event pump come before the engine call, since this thread handles no
  // events while that call runs.
  emit sgOptimizedTestChartGenerationStart();
  Utilities::pumpDeviceEvents();
  const int64_t* made =
      engine()
          .call(VDT_FN(KvOptimizedBacklightTargetCreate), int32_t(chartCode), correctionValues.data(),
              int32_t(correctionValues.size()), handles(light), int64_t(spots.front()), handles(targets),
              handles(measurements), backSpot, int32_t(1), media, patchCount, lightCount, &targetCount,
              blackGeneration, &status, 1.0);
  // Sent before the status is checked, so a failed run also ends what the start signal began.
  // Receivers get the engine's status, with 0 for success.
  emit sgOptimizedTestChartGenerationEnd(int(status));
  if (status != 0 || !made) {
    logError(LOG_LOCATION, QStringLiteral("Failed to generate transmissive opt %1 target. Num Values: %2, Error Code: %3")
                               .arg(kind)
                               .arg(targetCount)
                               .arg(status));
    return false;
  }
  // The targets are the caller's once the engine hands them out.
  const std::vector<int64_t> madeTargets(made, made + targetCount);
  // Keeps the target handles alive until the method returns, which is after kvSetTargets has read
  // them, and releases them on the failure path too.
  struct ReleaseTargets {
    const std::vector<int64_t>& values;
    ~ReleaseTargets() {
      engine().call(VDT_FN(KvReleaseChart), values.data(), int32_t(values.size()));
    }
  } releaseTargets{madeTargets};
  KvCT::PatchVec outVec(out);
  if (!outVec.newPatches(targetCount) ||
      !outVec.kvSetTargets(reinterpret_cast<_KvColor* const*>(madeTargets.data()), targetCount))
    return failed("kvSetTargets");
  // Success also requires the list to be exactly as long as the engine's count, so a list with
  // surplus or lacking patches is reported as a failure.
  return out.size() == targetCount;
}
