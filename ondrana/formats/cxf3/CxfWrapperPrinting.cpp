// CxF3 text of printer QA workflows and optical-brightener (REZ) data.

#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "core/PrinterQAInfo.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"

#include <QStringList>

#include <vector>

namespace cxp = cxfhandles;

namespace {

// One new patch per target with its M2 reading; false leaves `patches` empty.
bool qaPatches(const cxp::Colors& targets, const cxp::Colors& m2, QList<KvCT::Patch>& patches) {
  // The patches are built in a local list that PatchVec fills, and the caller's list is assigned
  // only after both steps succeed.
  QList<KvCT::Patch> made;
  KvCT::PatchVec vec(made);
  if (!vec.kvAddTargets(targets.data(), targets.count()))
    return false;
  // Targets come first because they create the patches that these readings are then attached to,
  // so the two steps can't be swapped.
  if (!vec.kvSetMeasurements(eIlluminationM2, m2.data(), m2.count()))
    return false;
  patches = made;
  return true;
}

// One patch per target with its M0 and M2 readings; false (after logging the
// step's message) leaves `patches` as it was.
bool rezPatches(const cxp::Colors& targets, const cxp::Colors& m0, const cxp::Colors& m2,
                const QStringList& messages, QList<KvCT::Patch>& patches) {
  QList<KvCT::Patch> made;
  KvCT::PatchVec vec(made);
  // The initialisers run from left to right and all three run even when an earlier one fails,
  // which is harmless because they touch only the local list. Their order must match the order of
  // the messages: targets, M0, M2.
  const bool ok[] = {vec.kvAddTargets(targets.data(), targets.count()),
                     vec.kvSetMeasurements(eIlluminationM0, m0.data(), m0.count()),
                     vec.kvSetMeasurements(eIlluminationM2, m2.data(), m2.count())};
  // The first failed step picks the message, so if M0 and M2 both fail, only messages[1] is
  // logged. The caller must pass at least three messages.
  for (int i = 0; i < 3; ++i)
    if (!ok[i]) {
      logError(LOG_LOCATION, messages[i]);
      return false;
    }
  patches = made;
  return true;
}

// Whether the patches hold spectra and every one of them is in `standard`.
bool rezSpectraAllIn(const QList<KvCT::Patch>& patches, int standard) {
  // Counting the spectra lets the end of the function tell "all match" from "nothing to check".
  int spectra = 0;
  for (const KvCT::Patch& patch : patches)
    for (int j = 0; j < patch.measuredColorCount(); ++j) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      KvCT::SpectralColorValue* spectral = nullptr;
      // A reading without a spectral value is skipped and does not count as a mismatch. A patch
      // with spectral M0 and M2 readings adds two to the count.
      if (patch.measuredColorByIndex(j, measured) && measured->colorValue(KvCT::KvCS_Spectral, value) &&
          value->toSpectral(spectral)) {
        if (int(spectral->calibrationStandard()) != standard)
          return false;
        ++spectra;
      }
    }
  // An empty list, or ten patches without a single spectrum, ends with 0 and gives false, so
  // callers that accept an empty list must test for it themselves.
  return spectra > 0;
}

// Converts every spectrum of the patches to `to`; false when the standard
// is none the conversion reaches or a spectrum did not get there.
bool rezConvert(QList<KvCT::Patch>& patches, int to) {
  // Other values are turned away before the patches are touched: 4 gives false here, and so does
  // -1, the value the REZ reader starts its target with.
  if (!(to == 1 || to == 2 || to == 3 || to == 5))
    return false;
  // The result of the conversion call is not enough on its own, so the spectra are read back and
  // must all carry the new standard. The list may already have been altered when this gives false,
  // so pass a copy if the old data still matter.
  return KvCT::PatchVec(patches).convertCalibration(eDeviceCalibrationStandard(to)) && rezSpectraAllIn(patches, to);
}

}  // namespace

// Collects target and M2 colour handles from both patch lists, puts the attributes in an engine
// map and lets one engine call turn them into text. Failures are logged and give a null string. An
// empty list is logged too but doesn't stop the work.
QString CxfWrapper::serializePrinterQAWorkflowToCxf(const PrinterQAInfo& printerQAInfo,
                                                    const QMap<QString, QString>& attributes) {
  logInfo(QStringLiteral("Starting CxfWrapper::serializePrinterQAWorkflowToCxf( const PrinterQAInfo& printerQAInfo, "
                         "const QMap<QString, QString>& attributes )"));
  const auto finished = [] {
    logInfo(QStringLiteral("Finished CxfWrapper::serializePrinterQAWorkflowToCxf( const PrinterQAInfo& printerQAInfo, "
                           "const QMap<QString, QString>& attributes )"));
  };
  // Copies: the colour handles belong to them until the text is made.
  QList<KvCT::Patch> wedge = printerQAInfo.controlWedgePatches;
  QList<KvCT::Patch> reference = printerQAInfo.referencePatches;
  // Targets and readings are parallel arrays. The engine call below gets one count for each pair,
  // taken from the targets, so entry i of the M2 array has to belong to entry i of the targets.
  std::vector<_KvColor*> wedgeTargets;
  QVector<_KvColor*> wedgeM2;
  std::vector<_KvColor*> referenceTargets;
  QVector<_KvColor*> referenceM2;

  KvCT::PatchVec wedgeVec(wedge);
  // An empty wedge leaves both of its arrays empty and goes to the engine with a count of 0. Only
  // a wedge that has patches but can't deliver its handles ends the method.
  if (wedge.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No control wedge patches available"));
  } else {
    if (!kvMeasuredColors(wedgeVec, eIlluminationM2, wedgeM2)) {
      logError(LOG_LOCATION, QStringLiteral("Error getting control wedge measurements."));
      return QString();
    }
    if (!wedgeVec.kvTargets(wedgeTargets)) {
      logError(LOG_LOCATION, QStringLiteral("Error getting control wedge targets."));
      return QString();
    }
  }
  KvCT::PatchVec referenceVec(reference);
  // The reference chart follows the same rule as the wedge: empty is accepted with a count of 0, a
  // failed lookup is not.
  if (reference.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No reference chart patches."));
  } else {
    if (!kvMeasuredColors(referenceVec, eIlluminationM2, referenceM2)) {
      logError(LOG_LOCATION, QStringLiteral("Error getting reference measurements."));
      return QString();
    }
    if (!referenceVec.kvTargets(referenceTargets)) {
      logError(LOG_LOCATION, QStringLiteral("Error getting reference targets."));
      return QString();
    }
  }

  int64_t err = 0;
  cxp::NameValueMap map(cxp::engine().call(VDT_FN(KvNameValueMapCreate), &err));
  if (err != 0 || !map) {
    logError(LOG_LOCATION, QStringLiteral("Error creating custom attributes for cxf. Error code: %1").arg(err));
    return QString();
  }
  // The attributes must be in the map before the marshal call, which takes the map as one of its
  // inputs.
  for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
    VantorUtilities::addNameValue(map.get(), it.key(), it.value());

  QString result;
  cxp::String message;
  err = 0;
  cxp::String written(cxp::engine().call(VDT_FN(KvPrinterQAWorkflowMarshalToCxf3), int32_t(wedgeTargets.size()), cxp::handles(wedgeTargets),
      cxp::handles(wedgeM2), int32_t(referenceTargets.size()), cxp::handles(referenceTargets),
      cxp::handles(referenceM2), map.get(), message.out(), &err));
  // A missing text and a non-zero error code each count as failure. The result then stays null,
  // and the closing log line is still written.
  if (!written || err != 0)
    logError(LOG_LOCATION, QStringLiteral("Error marshaling patch data to cxf.\n  Error code: %1\n  CxF error: %2")
                               .arg(err)
                               .arg(cxp::text(message.get())));
  else
    result = cxp::text(written.get());
  finished();
  return result;
}

// Reads the text through an engine stream into colour arrays and rebuilds patches from them. True
// means that the engine read the text; each patch list in printerQAInfo is replaced only if its
// own patches could be built, and otherwise keeps its old content.
bool CxfWrapper::deSerializePrinterQAWorkflowFromCxf(const QString& cxf, PrinterQAInfo& printerQAInfo,
                                                     QMap<QString, QString>& customAttributes) {
  logInfo(QStringLiteral("Starting CxfWrapper::deSerializePrinterQAWorkflowFromCxf(QString cxfStr, PrinterQAInfo& "
                         "printerQAInfo, QMap<QString, QString>& customAttributes)"));
  logInfo(QStringLiteral("Calling KvPrinterQAWorkflowUnMarshalFromCxf3()"));
  int64_t err = 0;
  cxp::NameValueMap map(cxp::engine().call(VDT_FN(KvNameValueMapCreate), &err));
  cxp::Stream stream;
  if (!stream.isOpen()) {
    logError(LOG_LOCATION,
             QStringLiteral("Error unmarshaling patch data: KvCxf3OpenStream() Error code: %1").arg(stream.openError()));
    return false;
  }
  cxp::String textString(cxp::newString(cxf));
  // Zero counts and null pointers are the starting state, so an array the engine never delivers
  // can be recognised by its null pointer afterwards.
  int32_t wedgeCount = 0;
  int32_t referenceCount = 0;
  const int64_t* wedgeTargetArray = nullptr;
  const int64_t* wedgeM2Array = nullptr;
  const int64_t* referenceTargetArray = nullptr;
  const int64_t* referenceM2Array = nullptr;
  cxp::String message;
  // Clears whatever the map creation left behind, so the test below sees only the outcome of the
  // unmarshal call.
  err = 0;
  cxp::engine().call(VDT_FN(KvPrinterQAWorkflowUnMarshalFromCxf3), stream.get(), textString.get(), &wedgeCount, &wedgeTargetArray,
      &wedgeM2Array, &referenceCount, &referenceTargetArray, &referenceM2Array, map.get(), message.out(), &err);
  cxp::Colors wedgeTargets;
  cxp::Colors wedgeM2;
  cxp::Colors referenceTargets;
  cxp::Colors referenceM2;
  // The arrays are handed to the Colors objects before the error test, so that whatever a failing
  // call did deliver is handed over as well. Targets and M2 readings share one count per list.
  wedgeTargets.take(wedgeTargetArray, wedgeCount);
  wedgeM2.take(wedgeM2Array, wedgeCount);
  referenceTargets.take(referenceTargetArray, referenceCount);
  referenceM2.take(referenceM2Array, referenceCount);
  logInfo(QStringLiteral("Done Calling KvPrinterQAWorkflowUnMarshalFromCxf3()"));
  // Only the wedge targets are required. A text without reference colours is accepted and dealt
  // with further down.
  if (!wedgeTargetArray || err != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                               .arg(err)
                               .arg(cxp::text(message.get())));
    return false;
  }

  QList<KvCT::Patch> wedge;
  if (qaPatches(wedgeTargets, wedgeM2, wedge))
    printerQAInfo.controlWedgePatches = wedge;
  QList<KvCT::Patch> reference;
  // Without reference targets, or when their patches can't be built, referencePatches stays as the
  // caller passed it and the method still goes on to the attributes.
  if (referenceTargetArray && qaPatches(referenceTargets, referenceM2, reference))
    printerQAInfo.referencePatches = reference;

  // The caller's map is replaced, not merged, and the same attributes are then stored in
  // printerQAInfo so that both agree.
  customAttributes = VantorUtilities::fromNameValueMap(map.get());
  printerQAInfo.setAttributes(customAttributes);
  logInfo(QStringLiteral("Finished CxfWrapper::deSerializePrinterQAWorkflowFromCxf(QString cxfStr, PrinterQAInfo& "
                         "printerQAInfo, QMap<QString, QString>& customAttributes)"));
  return true;
}

// Writes the chart's patches and the gray patches, each with targets, M0 and M2, into an engine
// stream, labels the data with the chart's calibration standard and returns the stream's text.
// Both lists must have patches, unlike in the printer QA text. A failure is logged and gives a
// null string.
QString CxfWrapper::serializeREZDataToCxf(TestChartInfo& chart, PlusNColorInfo* extraInks,
                                          const QList<KvCT::Patch>& grayPatches,
                                          const QMap<QString, QString>& attributes) {
  logInfo(QStringLiteral("Starting CxfWrapper::serializeREZDataToCxf(const PatchList_t measuredPatches, const "
                         "PatchList_t grayPatches, QMap<QString, QString> attributes)"));
  // This list has to live until the engine has taken the data, because the handle arrays below are
  // raw pointers to colours its patches hold.
  QList<KvCT::Patch> measured = chart.getAllPatches();
  if (measured.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No measured colors."));
    return QString();
  }
  KvCT::PatchVec measuredVec(measured);
  std::vector<_KvColor*> targets;
  QVector<_KvColor*> m0;
  QVector<_KvColor*> m2;
  if (!measuredVec.kvTargets(targets)) {
    logError(LOG_LOCATION, QStringLiteral("Error converting Ink Patch Info to KvColor Array"));
    return QString();
  }
  if (!kvMeasuredColors(measuredVec, eIlluminationM0, m0)) {
    logError(LOG_LOCATION, QStringLiteral("Error converting M0 Patch Info to KvColor Array"));
    return QString();
  }
  if (!kvMeasuredColors(measuredVec, eIlluminationM2, m2)) {
    logError(LOG_LOCATION, QStringLiteral("Error converting M2 Patch Info to KvColor Array"));
    return QString();
  }
  // The same holds for this copy, which also gives PatchVec a list it may change, as the parameter
  // is const.
  QList<KvCT::Patch> gray = grayPatches;
  if (gray.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No REZ gray colors."));
    return QString();
  }
  KvCT::PatchVec grayVec(gray);
  std::vector<_KvColor*> grayTargets;
  QVector<_KvColor*> grayM0;
  QVector<_KvColor*> grayM2;
  if (!grayVec.kvTargets(grayTargets)) {
    logError(LOG_LOCATION, QStringLiteral("Error converting Gray Ink Patch Info to KvColor Array"));
    return QString();
  }
  if (!kvMeasuredColors(grayVec, eIlluminationM0, grayM0)) {
    logError(LOG_LOCATION, QStringLiteral("Error converting Gray M0 Patch Info to KvColor Array"));
    return QString();
  }
  if (!kvMeasuredColors(grayVec, eIlluminationM2, grayM2)) {
    logError(LOG_LOCATION, QStringLiteral("Error converting Gray M2 Patch Info to KvColor Array"));
    return QString();
  }

  QString result;
  {
    // Declared ahead of the try block, so the stream outlives the parameters, the map and the
    // message created inside it. Whether it opened is tested inside, where a failure can be thrown
    // to the common handlers.
    cxp::Stream stream;
    try {
      int colorSpaceIndex = chart.colorSpace;
      cxp::PrinterParams params(VantorSDKWrapper::instance()->createPrinterProfileParamsForKind(colorSpaceIndex, extraInks));
      int64_t err = 0;
      cxp::NameValueMap map(cxp::engine().call(VDT_FN(KvNameValueMapCreate), &err));
      if (err != 0 || !map)
        throw Exception(QStringLiteral("Error creating custom attributes for CxF. Error code: %1").arg(err));
      for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        VantorUtilities::addNameValue(map.get(), it.key(), it.value());
      if (!stream.isOpen())
        throw Exception(QStringLiteral("CxF3 stream open failed."));
      cxp::String message;
      err = 0;
      // The engine's return value alone decides success here; err only goes into the message. The
      // arguments run count, targets, M0, M2 for the measured patches, then the same for the gray
      // ones.
      const bool added =
          cxp::engine().call(VDT_FN(KvCxf3AddREZData), stream.get(), int32_t(targets.size()), cxp::handles(targets), cxp::handles(m0),
              cxp::handles(m2), int32_t(grayTargets.size()), cxp::handles(grayTargets), cxp::handles(grayM0),
              cxp::handles(grayM2), params.get(), map.get(), message.out(), &err) != 0;
      // The map has served its purpose once the data are in the stream. Nothing below may use it.
      map.reset(0);
      if (!added)
        throw Exception(QStringLiteral("Error marshaling REZ data to CxF.\n    Error code: %1\n     CxF error: %2")
                            .arg(err)
                            .arg(cxp::text(message.get())));
      const QString group = QStringLiteral("UVMeasurement");
      // The label goes on after the data were added and before the text is written, so that the
      // text carries it.
      if (!setCalibrationStandard(stream.get(), group,
                                  eDeviceCalibrationStandard(chart.getCalibrationStandard())))
        throw Exception(QStringLiteral("Error in setCalibrationStandard(%1).").arg(group));
      const char* written = nullptr;
      int64_t length = 0;
      err = 0;
      if (!cxp::engine().call(VDT_FN(KvCxf3WriteStream), stream.get(),
                              &written, &length, &err) ||
          !written)
        throw Exception(QStringLiteral("%1 -> Error writing data to CxF. Error code: %2").arg(LOG_LOCATION).arg(err));
      // The text is copied into the result while the stream still exists. As this is the last step
      // that can matter, an exception anywhere before it leaves the result null.
      result = QString::fromUtf8(written);
    } catch (const Exception& e) {
      logError(LOG_LOCATION, e.message());
    } catch (...) {
      logError(LOG_LOCATION, QStringLiteral("Unexpected error in serializeREZDataToCxf."));
    }
  }
  logInfo(QStringLiteral("Finished CxfWrapper::serializeREZDataToCxf(const PatchList_t measuredPatches, const "
                         "PatchList_t grayPatches, QMap<QString, QString> attributes)"));
  return result;
}

// Reads a REZ text, builds both patch lists and, if asked to, brings them to another calibration
// standard. `standard` works both ways: it supplies the starting value for the standard of the
// text and returns the one the data end up in. When false is returned, none of the caller's output
// arguments has been changed by this method itself.
bool CxfWrapper::deSerializeREZDataFromCxf(const QString& cxf, QList<KvCT::Patch>& measuredPatches,
                                           QList<KvCT::Patch>& grayPatches, QMap<QString, QString>& customAttributes,
                                           eDeviceCalibrationStandard& standard, bool anchorCalibration,
                                           WorkflowKind workflowType) {
  logInfo(QStringLiteral("Starting CxfWrapper::deSerializeREZDataFromCxf(QString cxfStr, PatchList_t& measuredPatches, "
                         "PatchList_t& grayPatches, QMap<QString, QString>& customAttributes, "
                         "eDeviceCalibrationStandard& devCalStd)"));
  try {
    cxp::String textString(cxp::newString(cxf));
    int64_t err = 0;
    cxp::NameValueMap map(cxp::engine().call(VDT_FN(KvNameValueMapCreate), &err));
    cxp::Stream stream;
    if (!stream.isOpen())
      throw Exception(
          QStringLiteral("Error unmarshaling patch data: KvCxf3OpenStream() Error code: %1").arg(stream.openError()));

    logInfo(QStringLiteral("Calling KvREZDataUnMarshalFromCxF3()"));
    int32_t count = 0;
    int32_t grayCount = 0;
    const int64_t* targetArray = nullptr;
    const int64_t* m0Array = nullptr;
    const int64_t* m2Array = nullptr;
    const int64_t* grayTargetArray = nullptr;
    const int64_t* grayM0Array = nullptr;
    const int64_t* grayM2Array = nullptr;
    cxp::String message;
    err = 0;
    cxp::engine().call(VDT_FN(KvREZDataUnMarshalFromCxf3), stream.get(), textString.get(), &count, &targetArray, &m0Array, &m2Array,
        &grayCount, &grayTargetArray, &grayM0Array, &grayM2Array, map.get(), message.out(), &err);
    cxp::Colors targets;
    cxp::Colors m0;
    cxp::Colors m2;
    cxp::Colors grayTargets;
    cxp::Colors grayM0;
    cxp::Colors grayM2;
    // As with the printer QA text, the arrays are handed over before the error test. One count
    // covers the three measured arrays and another the three gray ones.
    targets.take(targetArray, count);
    m0.take(m0Array, count);
    m2.take(m2Array, count);
    grayTargets.take(grayTargetArray, grayCount);
    grayM0.take(grayM0Array, grayCount);
    grayM2.take(grayM2Array, grayCount);
    logInfo(QStringLiteral("Done Calling KvREZDataUnMarshalFromCxF3()"));
    // All six arrays are required, so a text that yields no gray arrays is rejected as a whole.
    if (!targetArray || !m0Array || !m2Array || !grayTargetArray || !grayM0Array || !grayM2Array || err != 0) {
      const QString engineMessage = cxp::text(message.get());
      throw Exception(QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                          .arg(err)
                          .arg(engineMessage.isEmpty() ? QStringLiteral("Unknown") : engineMessage));
    }

    const QString group = QStringLiteral("UVMeasurement");
    // -1 stands for no target yet. If the check leaves it so, the conversion below refuses it and
    // the data stay in the standard they came in.
    int target = -1;
    int from = int(standard);
    if (!checkCalibrationStandard(stream.get(), group, target, from, anchorCalibration, workflowType))
      throw Exception(QStringLiteral("Error getting calibration standard from group '%1' REZ measurement file. ")
                          .arg(group));

    // Both lists are made first: the caller's lists change only when the
    // whole text was read.
    logInfo(QStringLiteral("Converting Measured patches from Vantor Types to Ondrana Types"));
    QList<KvCT::Patch> measured;
    // rezPatches has already logged the failed step, so this returns directly instead of throwing,
    // which would log a second error.
    if (!rezPatches(targets, m0, m2,
                    {QStringLiteral("CxfWrapper::deSerializeREZDataFromCxf(): set ink values failed."),
                     QStringLiteral("CxfWrapper::deSerializeREZDataFromCxf(): set m0 measurements failed."),
                     QStringLiteral("CxfWrapper::deSerializeREZDataFromCxf(): set m2 measurements failed.")},
                    measured))
      return false;
    logInfo(QStringLiteral("Done Converting Measured patches from Vantor Types to Ondrana Types"));

    logInfo(QStringLiteral("Converting Gray patches from Vantor Types to Ondrana Types"));
    QList<KvCT::Patch> gray;
    if (!rezPatches(grayTargets, grayM0, grayM2,
                    {QStringLiteral("CxfWrapper::deSerializeREZDataFromCxf(): set gray targets failed."),
                     QStringLiteral("CxfWrapper::deSerializeREZDataFromCxf(): set gray m0 measurements failed."),
                     QStringLiteral("CxfWrapper::deSerializeREZDataFromCxf(): set gray m2 measurements failed.")},
                    gray))
      return false;
    logInfo(QStringLiteral("Done Converting Gray patches from Vantor Types to Ondrana Types"));

    // Both lists are in the standard of the text, or both in the one chosen:
    // the data carry one label, so a list that cannot be converted keeps the
    // other one as it was too.
    int dataIn = from;
    // The spectra are marked with the standard of the text before any conversion, which needs to
    // know where it starts from. If the measured list can't be marked, the gray one isn't tried.
    const bool declared = KvCT::PatchVec(measured).declareCalibration(eDeviceCalibrationStandard(from)) &&
                          KvCT::PatchVec(gray).declareCalibration(eDeviceCalibrationStandard(from));
    if (declared && target != from) {
      // Conversion works on copies, so that a half-finished result can be dropped. With from 2 and
      // target 3, if the measured list converts but the gray one fails, both stay in 2 and dataIn
      // stays 2.
      QList<KvCT::Patch> convertedMeasured = measured;
      QList<KvCT::Patch> convertedGray = gray;
      // An empty gray list needs its own test, since rezConvert gives false for a list without
      // spectra and would block the measured list too.
      if (rezConvert(convertedMeasured, target) && (gray.isEmpty() || rezConvert(convertedGray, target))) {
        measured.swap(convertedMeasured);
        gray.swap(convertedGray);
        dataIn = target;
      } else {
        // A conversion that fails is only noted; the patches are still delivered, in the standard
        // of the text. When target equals from, neither branch runs and no note is written.
        logInfo(QStringLiteral("Note: did not convert measurement calibration."));
      }
    } else if (!declared) {
      logInfo(QStringLiteral("Note: did not convert measurement calibration."));
    }

    // Patches are added behind those the caller's lists already hold, whereas the attributes
    // replace the old map.
    measuredPatches.append(measured);
    grayPatches.append(gray);
    customAttributes = VantorUtilities::fromNameValueMap(map.get());
    // The data are labelled with the standard they are in now.
    standard = eDeviceCalibrationStandard(dataIn);
    logInfo(QStringLiteral("Finished CxfWrapper::deSerializeREZDataFromCxf(QString cxfStr, PatchList_t& "
                           "measuredPatches, PatchList_t& grayPatches, QMap<QString, QString>& customAttributes)"));
    return true;
  } catch (const Exception& e) {
    // Exceptions end here, so the caller learns of a failure only through the false below and the
    // log.
    logError(LOG_LOCATION, e.message());
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unexpected error in deSerializeREZDataFromCxf."));
  }
  return false;
}
