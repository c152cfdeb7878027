// CxF3 text of printer QA workflows and optical-brightener (REZ) data.

#include "CxfWrapper.h"

#include "CxfEngineHandles.h"
#include "Exception.h"
#include "Logger.h"
#include "PatchVec.h"
#include "PrinterQAInfo.h"
#include "TestChartInfo.h"
#include "VantorSDKWrapper.h"
#include "VantorUtilities.h"

#include <vector>

namespace cxp = cxfhandles;

namespace {

// One new patch per target with its M2 reading; false leaves `patches` empty.
bool qaPatches(const cxp::Colors& targets, const cxp::Colors& m2, QList<KvCT::Patch>& patches) {
  // The patches are built in a local list and assigned only after both steps succeed, so a failure
  // halfway never hands a list of targets without readings to the caller.
  QList<KvCT::Patch> made;
  KvCT::PatchVec vec(made);
  if (!vec.kvAddTargets(targets.data(), targets.count()))
    return false;
  // The targets must be added first, since they create the patches that these readings are then
  // attached to.
  if (!vec.kvSetMeasurements(eIlluminationM2, m2.data(), m2.count()))
    return false;
  patches = made;
  return true;
}

}  // namespace

// Writes the control wedge and the reference chart, each as targets with M2 readings, plus the
// attributes as name and value pairs. An empty set is logged but tolerated, while a set that has
// patches must convert completely or the result is an empty string.
QString CxfWrapper::serializePrinterQAWorkflowToCxf(const PrinterQAInfo& printerQAInfo,
                                                    const QMap<QString, QString>& attributes) {
  logInfo(QStringLiteral("Starting CxfWrapper::serializePrinterQAWorkflowToCxf( const PrinterQAInfo& printerQAInfo, "
                         "const QMap<QString, QString>& attributes )"));
  // Used only once the engine has been called, so a start line in the log without its finish line
  // means that one of the early returns was taken.
  const auto finished = [] {
    logInfo(QStringLiteral("Finished CxfWrapper::serializePrinterQAWorkflowToCxf( const PrinterQAInfo& printerQAInfo, "
                           "const QMap<QString, QString>& attributes )"));
  };
  // Copies: the colour handles belong to them until the text is made.
  QList<KvCT::Patch> wedge = printerQAInfo.controlWedgePatches;
  QList<KvCT::Patch> reference = printerQAInfo.referencePatches;
  std::vector<_KvColor*> wedgeTargets;
  QVector<_KvColor*> wedgeM2;
  std::vector<_KvColor*> referenceTargets;
  QVector<_KvColor*> referenceM2;

  KvCT::PatchVec wedgeVec(wedge);
  // With no patches the arrays stay empty and the engine gets a count of 0. A wedge of 72 patches
  // and no reference, for example, is sent with the counts 72 and 0.
  if (wedge.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No control wedge patches available"));
  } else {
    // One patch without an M2 reading makes this fail for the whole wedge, and no partial text is
    // written.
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
  cxp::NameValueMap map(cxp::engine().call<int64_t(int64_t*)>("KvNameValueMapCreate", &err));
  if (err != 0 || !map) {
    logError(LOG_LOCATION, QStringLiteral("Error creating custom attributes for cxf. Error code: %1").arg(err));
    return QString();
  }
  // The map has to be filled before the marshalling call, which receives its handle along with the
  // colours.
  for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
    VantorUtilities::addNameValue(map.get(), it.key(), it.value());

  QString result;
  cxp::String message;
  // Cleared so that the check below judges the marshalling call alone.
  err = 0;
  // The counts come from the target arrays, so they agree with what was really collected. The
  // wedge arguments come before the reference arguments, and within each set the targets come
  // before the M2 readings.
  cxp::String written(cxp::engine().call<int64_t(int32_t, const int64_t*, const int64_t*, int32_t, const int64_t*,
                                                 const int64_t*, int64_t, int64_t*, int64_t*)>(
      "KvPrinterQAWorkflowMarshalToCxf3", int32_t(wedgeTargets.size()), cxp::handles(wedgeTargets),
      cxp::handles(wedgeM2), int32_t(referenceTargets.size()), cxp::handles(referenceTargets),
      cxp::handles(referenceM2), map.get(), message.out(), &err));
  if (!written || err != 0)
    logError(LOG_LOCATION, QStringLiteral("Error marshaling patch data to cxf.\n  Error code: %1\n  CxF error: %2")
                               .arg(err)
                               .arg(cxp::text(message.get())));
  else
    result = cxp::text(written.get());
  finished();
  return result;
}

// Reverses the method above: the engine parses the text into four colour arrays and a map, and the
// arrays become new patch lists. Nothing is written to the output parameters until the parse has
// been accepted, so a false result leaves them as they were.
bool CxfWrapper::deSerializePrinterQAWorkflowFromCxf(const QString& cxf, PrinterQAInfo& printerQAInfo,
                                                     QMap<QString, QString>& customAttributes) {
  logInfo(QStringLiteral("Starting CxfWrapper::deSerializePrinterQAWorkflowFromCxf(QString cxfStr, PrinterQAInfo& "
                         "printerQAInfo, QMap<QString, QString>& customAttributes)"));
  logInfo(QStringLiteral("Calling KvPrinterQAWorkflowUnMarshalFromCxf3()"));
  int64_t err = 0;
  cxp::NameValueMap map(cxp::engine().call<int64_t(int64_t*)>("KvNameValueMapCreate", &err));
  cxp::Stream stream;
  // The parser needs an open stream to work in, so this is settled before any text is converted.
  if (!stream.isOpen()) {
    logError(LOG_LOCATION,
             QStringLiteral("Error unmarshaling patch data: KvCxf3OpenStream() Error code: %1").arg(stream.openError()));
    return false;
  }
  cxp::String textString(cxp::newString(cxf));
  int32_t wedgeCount = 0;
  int32_t referenceCount = 0;
  const int64_t* wedgeTargetArray = nullptr;
  const int64_t* wedgeM2Array = nullptr;
  const int64_t* referenceTargetArray = nullptr;
  const int64_t* referenceM2Array = nullptr;
  cxp::String message;
  err = 0;
  cxp::engine().call<uint8_t(int64_t, int64_t, int32_t*, const int64_t**, const int64_t**, int32_t*, const int64_t**,
                             const int64_t**, int64_t, int64_t*, int64_t*)>(
      "KvPrinterQAWorkflowUnMarshalFromCxf3", stream.get(), textString.get(), &wedgeCount, &wedgeTargetArray,
      &wedgeM2Array, &referenceCount, &referenceTargetArray, &referenceM2Array, map.get(), message.out(), &err);
  cxp::Colors wedgeTargets;
  cxp::Colors wedgeM2;
  cxp::Colors referenceTargets;
  cxp::Colors referenceM2;
  // The arrays belong to the engine and last only until its next call, while the colours become
  // ours. They are therefore taken at once, before any other engine call, and before the error
  // check so that they have an owner on the failure path too.
  wedgeTargets.take(wedgeTargetArray, wedgeCount);
  // One count serves both arrays of a set, as each target is paired with one M2 reading.
  wedgeM2.take(wedgeM2Array, wedgeCount);
  referenceTargets.take(referenceTargetArray, referenceCount);
  referenceM2.take(referenceM2Array, referenceCount);
  logInfo(QStringLiteral("Done Calling KvPrinterQAWorkflowUnMarshalFromCxf3()"));
  // Only the wedge targets are required. A missing reference set is accepted and handled further
  // down.
  if (!wedgeTargetArray || err != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                               .arg(err)
                               .arg(cxp::text(message.get())));
    return false;
  }

  QList<KvCT::Patch> wedge;
  // A set that cannot be turned into patches leaves the list already held by printerQAInfo in
  // place, and the method goes on and still returns true.
  if (qaPatches(wedgeTargets, wedgeM2, wedge))
    printerQAInfo.controlWedgePatches = wedge;
  QList<KvCT::Patch> reference;
  // Without a reference array the conversion is not attempted and the present reference patches
  // are kept.
  if (referenceTargetArray && qaPatches(referenceTargets, referenceM2, reference))
    printerQAInfo.referencePatches = reference;

  // The caller's map is replaced, not merged, so earlier entries are lost. The same attributes are
  // then stored in printerQAInfo.
  customAttributes = VantorUtilities::fromNameValueMap(map.get());
  printerQAInfo.setAttributes(customAttributes);
  logInfo(QStringLiteral("Finished CxfWrapper::deSerializePrinterQAWorkflowFromCxf(QString cxfStr, PrinterQAInfo& "
                         "printerQAInfo, QMap<QString, QString>& customAttributes)"));
  return true;
}

// Collects targets, M0 and M2 readings for two patch sets, the measured chart and the grays, adds
// them to a fresh stream, marks the calibration standard and returns the stream as text. Unlike
// the printer QA export, both sets are mandatory: an empty one, or a patch lacking either reading,
// ends with an empty string.
QString CxfWrapper::serializeREZDataToCxf(TestChartInfo& chart, PlusNColorInfo* extraInks,
                                          const QList<KvCT::Patch>& grayPatches,
                                          const QMap<QString, QString>& attributes) {
  logInfo(QStringLiteral("Starting CxfWrapper::serializeREZDataToCxf(const PatchList_t measuredPatches, const "
                         "PatchList_t grayPatches, QMap<QString, QString> attributes)"));
  // This local list owns the colours behind the handles gathered below, so it has to live until
  // the engine call has returned.
  QList<KvCT::Patch> measured = chart.getAllPatches();
  if (measured.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No measured colors."));
    return QString();
  }
  KvCT::PatchVec measuredVec(measured);
  // The three arrays run in parallel: a chart of 100 patches gives 100 targets, 100 M0 and 100 M2
  // handles in the same order. The engine is given just one count per set, taken from the targets.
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
  // A copy, because the parameter is const while PatchVec is built on a list that can be modified.
  // The gray handles depend on it in the same way.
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
    // Opened outside the try block but checked inside it, so a stream that failed to open is
    // reported like the other errors. The enclosing braces end its life before the finish line is
    // logged.
    cxp::Stream stream;
    try {
      int colorSpaceIndex = chart.colorSpace;
      // Held by an owner object, so the parameters are given up on each way out, including the
      // exceptions thrown below.
      cxp::PrinterParams params(VantorSDKWrapper::instance()->createPrinterProfileParamsForKind(colorSpaceIndex, extraInks));
      int64_t err = 0;
      cxp::NameValueMap map(cxp::engine().call<int64_t(int64_t*)>("KvNameValueMapCreate", &err));
      if (err != 0 || !map)
        throw Exception(QStringLiteral("Error creating custom attributes for CxF. Error code: %1").arg(err));
      for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        VantorUtilities::addNameValue(map.get(), it.key(), it.value());
      if (!stream.isOpen())
        throw Exception(QStringLiteral("CxF3 stream open failed."));
      cxp::String message;
      // Resets the code left by creating the map, so the message below can only show the error of
      // this call.
      err = 0;
      const bool added =
          cxp::engine().call<uint8_t(int64_t, int32_t, const int64_t*, const int64_t*, const int64_t*, int32_t,
                                     const int64_t*, const int64_t*, const int64_t*, int64_t, int64_t, int64_t*,
                                     int64_t*)>(
              "KvCxf3AddREZData", stream.get(), int32_t(targets.size()), cxp::handles(targets), cxp::handles(m0),
              cxp::handles(m2), int32_t(grayTargets.size()), cxp::handles(grayTargets), cxp::handles(grayM0),
              cxp::handles(grayM2), params.get(), map.get(), message.out(), &err) != 0;
      // The attributes are needed only by the call just made, so the map is dropped here, ahead of
      // the error check and the remaining steps.
      map.reset(0);
      if (!added)
        throw Exception(QStringLiteral("Error marshaling REZ data to CxF.\n    Error code: %1\n     CxF error: %2")
                            .arg(err)
                            .arg(cxp::text(message.get())));
      const QString group = QStringLiteral("UVMeasurement");
      // The standard is set after the data have been added and before the stream is written, so
      // that the text includes it. If this fails, the export is abandoned and no text without its
      // standard is returned.
      if (!setCalibrationStandard(stream.get(), group,
                                  eDeviceCalibrationStandard(chart.getCalibrationStandard())))
        throw Exception(QStringLiteral("Error in setCalibrationStandard(%1).").arg(group));
      const char* written = nullptr;
      int64_t length = 0;
      err = 0;
      // The write counts as done only if the engine reports success and also supplies a buffer,
      // since the conversion below needs one.
      if (!cxp::engine().call<uint8_t(int64_t, const char**, int64_t*, int64_t*)>("KvCxf3WriteStream", stream.get(),
                                                                                   &written, &length, &err) ||
          !written)
        throw Exception(QStringLiteral("%1 -> Error writing data to CxF. Error code: %2").arg(LOG_LOCATION).arg(err));
      // Copies the buffer up to its terminating zero while the stream is still open; the returned
      // string no longer depends on the engine.
      result = QString::fromUtf8(written);
    } catch (const Exception& e) {
      // Failures end here and are not passed on. As result is assigned only in the last step of
      // the try block, the caller receives either the complete text or an empty string.
      logError(LOG_LOCATION, e.message());
    } catch (...) {
      logError(LOG_LOCATION, QStringLiteral("Unexpected error in serializeREZDataToCxf."));
    }
  }
  logInfo(QStringLiteral("Finished CxfWrapper::serializeREZDataToCxf(const PatchList_t measuredPatches, const "
                         "PatchList_t grayPatches, QMap<QString, QString> attributes)"));
  return result;
}
