// CxF3 text of test charts and their measurements, the calibration standard
// of a colour group, and the profile parameters a CxF3 text carries.

#include "CxfWrapper.h"

#include "CxfEngineHandles.h"
#include "Customization.h"
#include "Exception.h"
#include "Logger.h"
#include "MessagePresenter.h"
#include "PatchVec.h"
#include "UniStringHolder.h"

#include <QApplication>

#include <vector>

namespace cxh = cxfhandles;

// Collects three parallel arrays of colour handles (targets, M0 and M2 readings) and hands them to
// the engine in one call, so index i in each array is the same patch. The first array that cannot
// be filled ends the method before the stream is touched, which means one patch without an M0 or
// M2 reading stops the whole write. The engine's message handle goes back through the last
// parameter and is not released here; that is left to the caller.
bool CxfWrapper::writeUVinclUVexclMeasurementsToCxf(int64_t stream, QList<KvCT::Patch>& patches,
                                                    int64_t customAttributes, int64_t params, int64_t& message) {
  KvCT::PatchVec vec(patches);
  std::vector<_KvColor*> targets;
  if (!vec.kvTargets(targets)) {
    logError(LOG_LOCATION, QStringLiteral("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting targets."));
    return false;
  }
  // The handles stay the property of the patches, so the list behind vec must not be changed or
  // destroyed before the engine call below has returned.
  QVector<_KvColor*> m0;
  if (!kvMeasuredColors(vec, eIlluminationM0, m0)) {
    logError(LOG_LOCATION,
             QStringLiteral("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting M0 measurements."));
    return false;
  }
  QVector<_KvColor*> m2;
  if (!kvMeasuredColors(vec, eIlluminationM2, m2)) {
    logError(LOG_LOCATION,
             QStringLiteral("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting M2 measurements."));
    return false;
  }
  int64_t err = 0;
  // Success is judged by the returned flag here, while err only supplies the code for the log. The
  // argument order is targets, M0, M2.
  const bool added =
      cxh::engine().call<uint8_t(int64_t, int32_t, const int64_t*, const int64_t*, const int64_t*, int64_t, int64_t,
                            int64_t*, int64_t*)>("KvCxf3AddUvInclUvExclData", stream, int32_t(vec.count()),
                                                 cxh::handles(targets), cxh::handles(m0), cxh::handles(m2), params,
                                                 customAttributes, &message, &err) != 0;
  if (!added) {
    logError(LOG_LOCATION, QStringLiteral("Error adding UVIncl/UVExcl data to stream.\n    error: %1\n     code: %2")
                               .arg(cxh::text(message))
                               .arg(err));
    return false;
  }
  return true;
}

// The M2-only counterpart of the method above. It keeps the engine's message to itself, so the
// caller learns the reason for a failure only from the log.
bool CxfWrapper::writeMeasurementsToCxf(int64_t stream, QList<KvCT::Patch>& patches, int64_t customAttributes,
                                        int64_t params) {
  KvCT::PatchVec vec(patches);
  std::vector<_KvColor*> targets;
  if (!vec.kvTargets(targets)) {
    logError(LOG_LOCATION, QStringLiteral("CxfWrapper::writeMeasurementsToCxf(): Error extracting targets."));
    return false;
  }
  QVector<_KvColor*> m2;
  if (!kvMeasuredColors(vec, eIlluminationM2, m2)) {
    logError(LOG_LOCATION, QStringLiteral("CxfWrapper::writeMeasurementsToCxf(): Error extracting M2 measurements."));
    return false;
  }
  cxh::String message;
  int64_t err = 0;
  // This entry point takes the measurements before the targets, the reverse of the UV variant.
  // Both arrays have the same type, so swapping them would compile without complaint. The outcome
  // is read from err, not from the returned flag.
  cxh::engine().call<uint8_t(int64_t, int32_t, const int64_t*, const int64_t*, int64_t, int64_t, int64_t*, int64_t*)>(
      "KvCxf3AddMeasurementDataWithCustomAttributes", stream, int32_t(vec.count()), cxh::handles(m2), cxh::handles(targets),
      params, customAttributes, message.out(), &err);
  if (err != 0) {
    logError(LOG_LOCATION, cxh::text(message.get()));
    return false;
  }
  return true;
}

// Marks a named colour group of the stream with its calibration standard, translating the enum
// into the engine's pair of type number and name.
bool CxfWrapper::setCalibrationStandard(int64_t stream, const QString& group, eDeviceCalibrationStandard standard) {
  int32_t type = 0;
  QString name;
  // KvGA has a type of its own and needs no name; the other named standards share type 2 and are
  // told apart by the name. FmDI, for example, becomes type 2 with "FmDI". Any other value keeps
  // type 0 and no name, and is still sent to the engine.
  switch (standard) {
    case kCalibrationStandardKvGA: type = 1; break;
    case kCalibrationStandardFmDI: type = 2; name = QStringLiteral("FmDI"); break;
    case kCalibrationStandardKvDI: type = 2; name = QStringLiteral("KvDI"); break;
    case kCalibrationStandardNIST: type = 2; name = QStringLiteral("NIST"); break;
    case kCalibrationStandardReference: type = 2; name = QStringLiteral("Reference"); break;
    default: break;
  }
  cxh::String groupString(cxh::newString(group));
  // An empty name is passed as handle 0 and not as an empty engine string.
  cxh::String nameString(name.isEmpty() ? 0 : cxh::newString(name));
  int64_t err = 0;
  cxh::engine().call<uint8_t(int64_t, int64_t, int32_t, int64_t, int64_t*)>(
      "KvCxf3SetCalibrationStandard", stream, groupString.get(), type, nameString.get(), &err);
  if (err != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error setting calibration %1. Error: %2").arg(int(standard)).arg(err));
    return false;
  }
  return true;
}

// Reads back the standard of a group as text and maps it to the enum. On failure the output
// parameter keeps its former value, so callers must check the result before using it.
bool CxfWrapper::readGroupCalibrationStandard(int64_t stream, const QString& group,
                                              eDeviceCalibrationStandard& standard) {
  try {
    cxh::String groupString(cxh::newString(group));
    cxh::String name;
    int64_t err = 0;
    cxh::engine().call<uint8_t(int64_t, int64_t, int64_t*, int64_t*)>("KvCxf3GetCalibrationStandard", stream,
                                                                  groupString.get(), name.out(), &err);
    if (err != 0)
      throw Exception(QApplication::translate("CxfWrapper", "Error reading the calibration standard from the CxF file.\nError: %1")
                          .arg(err));
    // A name that matches no standard gives the unknown value and still returns true; false is
    // kept for a failed read.
    standard = calibrationStandardFromText(cxh::text(name.get()));
    return true;
  } catch (const Exception& e) {
    // An engine error is both logged and shown to the user, whereas an unexpected exception below
    // is only logged. Nothing is thrown to the caller in either case.
    logError(LOG_LOCATION, e.message());
    MessagePresenter::show(MessagePresenter::Kind::Critical, QApplication::activeWindow(),
                           Customization::instance()->applicationName(), e.message());
    return false;
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unexpected error processing the CxF calibration standard."));
    return false;
  }
}

int64_t CxfWrapper::profileParamsFromCxf(const QString& cxf) { return unmarshalProfileParams(cxf); }

int64_t CxfWrapper::unmarshalProfileParams(const QString& cxf) {
  cxh::Stream stream;
  cxh::String textString(cxh::newString(cxf));
  cxh::String message;
  // If the stream did not open, its open error takes the place of the engine's code. The call is
  // then skipped, params stays 0, and the common error path below reports it.
  int64_t err = stream.isOpen() ? 0 : stream.openError();
  int64_t params = 0;
  if (stream.isOpen())
    params = cxh::engine().call<int64_t(int64_t, int64_t, int64_t*, int64_t*)>(
        "KvUnmarshalProfileParamsFromCxf3", stream.get(), textString.get(), message.out(), &err);
  // Both conditions must hold: a handle that comes with an error code is not returned. The caller
  // receives a bare handle, with 0 meaning failure.
  if (params && err == 0)
    return params;
  const QString engineMessage = message ? cxh::text(message.get()) : QStringLiteral("got nothing");
  logError(LOG_LOCATION,
           QStringLiteral("Error in KvUnmarshalProfileParamsFromCxf3(): Error code: %1\n  CxF error: %2").arg(err).arg(engineMessage));
  return 0;
}

// Returns 0 without logging when the profile carries no CxF data or the data cannot be read; only
// a failure to parse the text is logged, further down the chain.
int64_t CxfWrapper::profileParamsFromProfile(const QString& profilePath) {
  UniStringHolder path(profilePath);
  int64_t err = 0;
  cxh::String data(cxh::engine().call<int64_t(int64_t, int64_t*)>("KvProfileGetCxfDataBuffer", path.handle(), &err));
  if (!data || err != 0)
    return 0;
  const char* utf8 = cxh::engine().call<const char*(int64_t)>("KvUniStringToUtf8", data.get());
  if (!utf8)
    return 0;
  // The text is copied into a QString while data still holds the engine string it was obtained
  // from.
  return profileParamsFromCxf(QString::fromUtf8(utf8));
}
