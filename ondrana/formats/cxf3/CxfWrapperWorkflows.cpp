// A printer workflow (chart, REZ record, settings, lighting and custom
// attributes) as one CxF3 text, and read back from it.

#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "core/EngineStrings.h"
#include "engine/Exception.h"
#include "core/LightingInfo.h"
#include "core/Logger.h"
#include "core/PatchVec.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"

#include <memory>
#include <vector>

namespace cxw = cxfhandles;

namespace {

// One patch per target with its M0 and M2 readings; the message names the
// step that failed.
void workflowPatchesWithReadings(const cxw::Colors& targets, const cxw::Colors& m0, const cxw::Colors& m2,
                                 const QString& missingTargets, QList<KvCT::Patch>& patches) {
  // The vector works on the caller's list, so a throw can leave that list partly filled. The
  // callers here pass local lists, which are dropped in that case.
  KvCT::PatchVec vec(patches);
  // The caller supplies this text with a %1 for the location, so that core and grey patches can
  // report different messages.
  if (!vec.kvAddTargets(targets.data(), targets.count()))
    throw Exception(missingTargets.arg(LOG_LOCATION));
  if (!vec.kvSetMeasurements(eIlluminationM0, m0.data(), m0.count()))
    throw Exception(QStringLiteral("%1 -> Error unmarshalling m0 data.").arg(LOG_LOCATION));
  if (!vec.kvSetMeasurements(eIlluminationM2, m2.data(), m2.count()))
    throw Exception(QStringLiteral("%1 -> Error unmarshalling m2 data.").arg(LOG_LOCATION));
}

}  // namespace

// Puts everything but the patches into one parameter object, adds it to a stream together with the
// patch colours, marks the calibration standard and turns the stream into text. Failures inside
// the try block are logged and give an empty string.
QString CxfWrapper::serializePrinterWorkflowToCxf(TestChartInfo& chart, REZInfo& rez, ProfileSettingsInfo& settings,
                                                  LightingInfo& lighting,
                                                  const QMap<QString, QString>& customAttributes) {
  QString result;
  try {
    cxw::PrinterParams params(
        VantorSDKWrapper::instance()->createPrinterProfileParams(settings, lighting, chart, rez, customAttributes));
    if (!params)
      throw Exception(
          QStringLiteral("%1 -> Error marshaling patch data: createPrinterProfileParams()").arg(LOG_LOCATION));
    // A copy: the colour handles belong to it until the text is made.
    QList<KvCT::Patch> core = chart.getCorePatches();
    // The handles taken through this vector are passed to the engine as plain pointers, so both
    // the vector and the list must outlive the call that adds them to the stream.
    KvCT::PatchVec coreVec(core);
    std::vector<_KvColor*> targets;
    if (!coreVec.kvTargets(targets))
      throw Exception(
          QStringLiteral("%1 -> Error converting ink Patch Info to KvColor Array [convertInkToKvColorArray()] ")
              .arg(LOG_LOCATION));
    // A chart without readings is still written: the M2 list stays empty, null is passed in its
    // place and no calibration standard is set.
    const bool measured = chart.hasMeasuredColor();
    QVector<_KvColor*> m2;
    if (measured && !kvMeasuredColors(coreVec, eIlluminationM2, m2)) {
      logError(LOG_LOCATION, QStringLiteral("CxfWrapper::serializePrinterWorkflowToCxf(): Error extracting M2 measurements."));
      return QString();
    }
    cxw::Stream stream;
    if (!stream.isOpen())
      return QString();
    cxw::String message;
    int64_t err = 0;
    // The returned flag decides success here, and err only feeds the message. One count, the
    // number of targets, covers both arrays, so 24 targets need 24 M2 readings in the same order.
    const bool added =
        cxw::engine().call(VDT_FN(KvCxf3AddData), stream.get(), int32_t(targets.size()),
                           measured ? cxw::handles(m2) : nullptr, cxw::handles(targets),
                           params.get(), message.out(), nullptr, &err) != 0;
    if (!added)
      throw Exception(QStringLiteral("%1 -> Error in KvCxf3AddData():\n       Error code: %2\n    Error message: %3")
                          .arg(LOG_LOCATION)
                          .arg(err)
                          .arg(cxw::text(message.get())));
    // This has to follow the adding of the data and precede the writing of the stream. The group
    // name must match the one deserializePrinterWorkflowFromCxf() asks for.
    if (measured && !setCalibrationStandard(stream.get(), QStringLiteral("Measurement"),
                                            eDeviceCalibrationStandard(chart.getCalibrationStandard())))
      throw Exception(QStringLiteral("Error setting calibration in CxF stream."));
    const char* written = nullptr;
    int64_t length = 0;
    err = 0;
    // Both a true result and a non-null pointer are required, otherwise result stays empty.
    // fromUtf8() copies the bytes, so the string no longer depends on the stream.
    if (cxw::engine().call(VDT_FN(KvCxf3WriteStream), stream.get(),
                           &written, &length, &err) &&
        written)
      result = QString::fromUtf8(written);
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message());
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unexpected error in serializePrinterWorkflowToCxf."));
  }
  return result;
}

// Reads two shapes of text. With a REZ record the core patches get M0 and M2 readings and there
// may be grey patches; without one the patches get M2 readings at most. Returns true only after
// the caller's records have been filled.
bool CxfWrapper::deserializePrinterWorkflowFromCxf(const QString& cxf, TestChartInfo& chart, REZInfo& rez,
                                                   ProfileSettingsInfo& settings, LightingInfo& lighting,
                                                   WorkflowKind workflowType,
                                                   QMap<QString, QString>& customAttributes) {
  try {
    // Owned as an array so that it is freed with delete[]. It must stay alive while the engine
    // builds its own string from it.
    std::unique_ptr<char[]> utf8(toNewUtf8(cxf));
    cxw::String textString(cxw::engine().call(VDT_FN(KvUniStringCreate), utf8.get()));
    cxw::Stream stream;
    if (!stream.isOpen())
      throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvCxf3OpenStream() Error code: %2")
                          .arg(LOG_LOCATION)
                          .arg(stream.openError()));

    const int64_t* measurementArray = nullptr;
    const int64_t* targetArray = nullptr;
    int32_t count = 0;
    cxw::PrinterParams params;
    cxw::String message;
    int64_t err = 0;
    cxw::engine().call(VDT_FN(KvDataUnmarshalFromCxf3), stream.get(), textString.get(),
                       &measurementArray, &targetArray, &count, params.out(),
                       message.out(), 0, &err);
    cxw::Colors targets;
    cxw::Colors measurements;
    // Targets and measurements share one count. Both arrays are handed over before err is tested,
    // so a throw leaves neither without a holder.
    targets.take(targetArray, count);
    measurements.take(measurementArray, count);
    if (err != 0)
      throw Exception(
          QStringLiteral("%1 -> Error unmarshaling patch data: KvDataUnmarshalFromCxf3() Error code: %2 and error "
                         "message [%3]")
              .arg(LOG_LOCATION)
              .arg(err)
              .arg(cxw::text(message.get())));

    // Text with targets but no measurements keeps the unknown standard, and that is what the chart
    // receives later. Once measurements are present, a standard that can't be read fails the whole
    // call.
    auto standard = kCalibrationStandardUnknown;
    if (measurements.received() && !readGroupCalibrationStandard(stream.get(), QStringLiteral("Measurement"), standard))
      throw Exception(QStringLiteral("Error reading calibration from CxF stream."));

    // Everything is read into these first; the caller's records change only
    // when the whole text was read.
    QList<KvCT::Patch> core;
    QList<KvCT::Patch> gray;
    bool hasGray = false;
    int64_t rezErr = 0;
    // The holder pairs the handle with its own release function. It is empty when there are no
    // parameters or the engine returns no REZ record, and that emptiness selects the branch below.
    cxw::Held rezParams(VDT_FN(KvProfileREZParamsRelease),
                        params ? cxw::engine().call(VDT_FN(KvProfilePrinterParamsGetREZParams),
                                                    params.get(), &rezErr)
                               : 0);
    if (!rezParams) {
      // Without a REZ record the targets are the only source of patches, so none at all is an
      // error.
      if (targets.count() == 0)
        throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find measurements or ink patches")
                            .arg(LOG_LOCATION));
      KvCT::PatchVec vec(core);
      if (!vec.kvAddTargets(targets.data(), targets.count()))
        throw Exception(
            QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find ink patches").arg(LOG_LOCATION));
      // Readings are optional here: a chart written before it was measured comes back as patches
      // with targets only. M2 is also the one condition the writer passes to the stream.
      if (measurements.received() && !vec.kvSetMeasurements(eIlluminationM2, measurements.data(), measurements.count()))
        throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find measurement patches")
                            .arg(LOG_LOCATION));
    } else {
      // In this branch the readings come from the REZ record. The measurements array from the
      // stream has served only to decide whether a calibration standard is read.
      const int64_t* m0Array = nullptr;
      const int64_t* m2Array = nullptr;
      int32_t n = 0;
      err = 0;
      cxw::engine().call(VDT_FN(KvProfileREZParamsGetMeasuredUVSpectrals), rezParams.get(), &m0Array, &m2Array, &n, &err);
      cxw::Colors m0;
      cxw::Colors m2;
      m0.take(m0Array, n);
      m2.take(m2Array, n);
      if (err != 0)
        throw Exception(
            QStringLiteral("%1 -> Error unmarshaling patch data: KvProfileREZParamsGetMeasuredUVSpectrals() Error code: %2")
                .arg(LOG_LOCATION)
                .arg(err));
      const int64_t* grayTargetArray = nullptr;
      const int64_t* grayM0Array = nullptr;
      const int64_t* grayM2Array = nullptr;
      // Grey patches have a count of their own, apart from the core readings, and it covers their
      // targets, M0 and M2 alike.
      int32_t grayCount = 0;
      err = 0;
      cxw::engine().call(VDT_FN(KvProfileREZParamsGetGrayPatches), rezParams.get(), &grayTargetArray, &grayM0Array, &grayM2Array,
          &grayCount, &err);
      cxw::Colors grayTargets;
      cxw::Colors grayM0;
      cxw::Colors grayM2;
      grayTargets.take(grayTargetArray, grayCount);
      grayM0.take(grayM0Array, grayCount);
      grayM2.take(grayM2Array, grayCount);
      if (err != 0)
        throw Exception(
            QStringLiteral("%1 -> Error unmarshaling patch data: KvProfileREZParamsGetGrayPatches() Error code: %2")
                .arg(LOG_LOCATION)
                .arg(err));
      workflowPatchesWithReadings(targets, m0, m2,
                                  QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find ink patches"),
                                  core);
      // Grey patches are optional. With a count of 0 the flag stays false, and the patches already
      // in rez are then left alone.
      if (grayCount >= 1) {
        workflowPatchesWithReadings(
            grayTargets, grayM0, grayM2,
            QStringLiteral("%1 -> Error unmarshaling patch data. Could not find grey ink patches"), gray);
        hasGray = true;
      }
    }

    err = 0;
    cxw::NameValueMap map(
        params ? cxw::engine().call(VDT_FN(KvProfilePrinterParamsGetCustomAttributes),
                                    params.get(), &err)
               : 0);
    // The attribute map is required in both branches. Text without printer parameters ends here,
    // with an error code of 0 in the message because no engine call was made.
    if (!map || err != 0)
      throw Exception(
          QStringLiteral("%1 -> Error unmarshaling patch data: KvProfilePrinterParamsGetCustomAttributes() Error code: %2")
              .arg(LOG_LOCATION)
              .arg(err));
    const QMap<QString, QString> attributes = VantorUtilities::fromNameValueMap(map.get());

    // The calibration standard and the attributes are stored in the chart under workflowType, so
    // the caller's choice decides where they land.
    chart.setCalibrationStandard(standard, workflowType);
    chart.setPatches(core, QStringLiteral("Core"));
    if (hasGray)
      rez.setPatches(gray);
    // The caller's map is replaced, not merged: keys it held before are gone unless the text has
    // them too. The chart and rez receive the same full set.
    customAttributes = attributes;
    chart.setAttributes(attributes, workflowType, Step::Measurement);
    rez.setAttributes(attributes);
    // params can't be empty at this point, since without it there would be no attribute map and
    // the check above would have thrown. The white point is included.
    VantorSDKWrapper::instance()->populatePrinterProfileSettingsWithProfileParams(params.get(), settings, true);
    VantorSDKWrapper::instance()->viewingIlluminantFromParams(params.get(), lighting);
    return true;
  } catch (const Exception& e) {
    // Errors thrown while reading arrive here before the caller's records were touched, and
    // control then falls through to the false result.
    logError(LOG_LOCATION, e.message());
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unexpected error in deserializePrinterWorkflowFromCxf."));
  }
  return false;
}
