// CxF3 text of test charts and their measurements, the calibration standard
// of a colour group, and the profile parameters a CxF3 text carries.

#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "core/Product.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"

#include <QApplication>

#include <vector>

namespace cxh = cxfhandles;

namespace {

// The conditions beyond the layout's that every patch holds, in their own
// groups with the readings' calibration standard.
void writeFurtherConditions(CxfWrapper& wrapper, int64_t stream, QList<KvCT::Patch>& patches, int64_t params,
                            eDeviceCalibrationStandard standard) {
  // The vector works on the caller's list rather than on a copy of the colours, and the handles
  // collected below stay with the patches. The list must therefore live, unchanged, until the
  // engine call has returned.
  KvCT::PatchVec vec(patches);
  for (const CxfFurtherCondition& further : kCxfFurtherConditions) {
    QVector<_KvColor*> colors;
    // A condition is written only if every patch holds it, because the engine takes one handle per
    // patch. With 100 patches of which 99 have an M1 reading, no M1Measurement group appears at
    // all, and that is not an error.
    if (!wrapper.kvMeasuredColors(vec, further.condition, colors, KvCT::KvCS_Spectral))
      continue;
    const QString group = QString::fromLatin1(further.group);
    cxh::String name(cxh::newString(group));
    cxh::String message;
    int64_t err = 0;
    const bool added = cxh::engine().call(VDT_FN(KvCxf3AddColors), stream, name.get(),
                                          cxh::handles(colors), int32_t(colors.size()), params,
                                          message.out(), &err) != 0;
    // Throwing here makes serializeTestChartInfoToCxf() give up the whole text, so a document with
    // only part of its conditions is never returned.
    if (!added)
      throw Exception(QStringLiteral("Error adding %1 to the stream: %2").arg(group, cxh::text(message.get())));
    // The standard belongs to a named group, so it is set once the group's colours are in the
    // stream, and again for each further group.
    if (!wrapper.setCalibrationStandard(stream, group, standard))
      throw Exception(QStringLiteral("Error in setCalibrationStandard(%1).").arg(group));
  }
}

}  // namespace

// Hands the engine three parallel arrays: targets, M0 and M2, each with one handle per patch in
// list order. A patch without either reading stops the write before the stream is touched. The
// engine's error text goes to the caller's message handle, which the caller must release.
bool CxfWrapper::writeUVinclUVexclMeasurementsToCxf(int64_t stream, QList<KvCT::Patch>& patches,
                                                    int64_t customAttributes, int64_t params, int64_t& message) {
  KvCT::PatchVec vec(patches);
  std::vector<_KvColor*> targets;
  if (!vec.kvTargets(targets)) {
    logError(LOG_LOCATION, QStringLiteral("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting targets."));
    return false;
  }
  // A spectrum where the patch holds one: its L*a*b* follows from it, and
  // the other illuminants and observers need it.
  QVector<_KvColor*> m0;
  if (!kvMeasuredColors(vec, eIlluminationM0, m0, KvCT::KvCS_Spectral)) {
    logError(LOG_LOCATION,
             QStringLiteral("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting M0 measurements."));
    return false;
  }
  // The serializer chose this layout after looking at the first patch's M0 reading only, so a
  // missing M2 reading in any patch first shows up here.
  QVector<_KvColor*> m2;
  if (!kvMeasuredColors(vec, eIlluminationM2, m2, KvCT::KvCS_Spectral)) {
    logError(LOG_LOCATION,
             QStringLiteral("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting M2 measurements."));
    return false;
  }
  int64_t err = 0;
  // The engine reports success through a non-zero return value here. The error code is used for
  // the log only.
  const bool added =
      cxh::engine().call(VDT_FN(KvCxf3AddUvInclUvExclData), stream, int32_t(vec.count()),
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

// The layout for charts without M0: targets and M2 readings. As with the two-condition layout, the
// arrays run in patch order and a single patch without M2 makes the write fail.
bool CxfWrapper::writeMeasurementsToCxf(int64_t stream, QList<KvCT::Patch>& patches, int64_t customAttributes,
                                        int64_t params) {
  KvCT::PatchVec vec(patches);
  std::vector<_KvColor*> targets;
  if (!vec.kvTargets(targets)) {
    logError(LOG_LOCATION, QStringLiteral("CxfWrapper::writeMeasurementsToCxf(): Error extracting targets."));
    return false;
  }
  QVector<_KvColor*> m2;
  if (!kvMeasuredColors(vec, eIlluminationM2, m2, KvCT::KvCS_Spectral)) {
    logError(LOG_LOCATION, QStringLiteral("CxfWrapper::writeMeasurementsToCxf(): Error extracting M2 measurements."));
    return false;
  }
  cxh::String message;
  int64_t err = 0;
  // This engine function takes the measurements before the targets, the reverse of the M0/M2 call.
  // Both arguments are arrays of colour handles, so swapping them would compile and exchange the
  // two sets.
  cxh::engine().call(VDT_FN(KvCxf3AddMeasurementDataWithCustomAttributes), stream, int32_t(vec.count()), cxh::handles(m2), cxh::handles(targets),
      params, customAttributes, message.out(), &err);
  // Success is judged by the error code, as the return value is not looked at. The code must start
  // at 0 for this test to mean anything.
  if (err != 0) {
    logError(LOG_LOCATION, cxh::text(message.get()));
    return false;
  }
  return true;
}

// Translates the standard into the engine's pair of type and name. KvGA has a type of its own and
// needs no name; the other named standards share type 2 and are told apart by the name alone.
// KvDI, for example, becomes type 2 with "KvDI". Any other value goes out as type 0 without a
// name.
bool CxfWrapper::setCalibrationStandard(int64_t stream, const QString& group, eDeviceCalibrationStandard standard) {
  int32_t type = 0;
  QString name;
  switch (standard) {
    case kCalibrationStandardKvGA: type = 1; break;
    case kCalibrationStandardFmDI: type = 2; name = QStringLiteral("FmDI"); break;
    case kCalibrationStandardKvDI: type = 2; name = QStringLiteral("KvDI"); break;
    case kCalibrationStandardNIST: type = 2; name = QStringLiteral("NIST"); break;
    case kCalibrationStandardReference: type = 2; name = QStringLiteral("Reference"); break;
    default: break;
  }
  cxh::String groupString(cxh::newString(group));
  cxh::String nameString(name.isEmpty() ? 0 : cxh::newString(name));
  int64_t err = 0;
  cxh::engine().call(VDT_FN(KvCxf3SetCalibrationStandard), stream, groupString.get(), type, nameString.get(), &err);
  if (err != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error setting calibration %1. Error: %2").arg(int(standard)).arg(err));
    return false;
  }
  return true;
}

bool CxfWrapper::readGroupCalibrationStandard(int64_t stream, const QString& group,
                                              eDeviceCalibrationStandard& standard) {
  try {
    cxh::String groupString(cxh::newString(group));
    cxh::String name;
    int64_t err = 0;
    cxh::engine().call(VDT_FN(KvCxf3GetCalibrationStandard), stream,
                       groupString.get(), name.out(), &err);
    if (err != 0)
      throw Exception(QApplication::translate("CxfWrapper", "Error reading the calibration standard from the CxF file.\nError: %1")
                          .arg(err));
    // A name that matches no known standard is not an error: the result is then the unknown
    // standard and true. Only an engine error or an exception gives false, and the caller's value
    // then stays as it was.
    standard = calibrationStandardFromText(cxh::text(name.get()));
    return true;
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message());
    CxfImportQuestions::current().critical(Product::applicationName(), e.message());
    return false;
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unexpected error processing the CxF calibration standard."));
    return false;
  }
}

int64_t CxfWrapper::profileParamsFromCxf(const QString& cxf) { return unmarshalProfileParams(cxf); }

// The stream, text and message are local; only the parameter handle leaves the method. A stream
// that did not open is reported through the same log line as a parsing error, since its open error
// is put into the error code first.
int64_t CxfWrapper::unmarshalProfileParams(const QString& cxf) {
  cxh::Stream stream;
  cxh::String textString(cxh::newString(cxf));
  cxh::String message;
  int64_t err = stream.isOpen() ? 0 : stream.openError();
  int64_t params = 0;
  if (stream.isOpen())
    params = cxh::engine().call(VDT_FN(KvUnmarshalProfileParamsFromCxf3), stream.get(), textString.get(), message.out(), &err);
  // Both conditions are needed: a handle that comes with an error code is not given to the caller.
  if (params && err == 0)
    return params;
  const QString engineMessage = message ? cxh::text(message.get()) : QStringLiteral("got nothing");
  logError(LOG_LOCATION,
           QStringLiteral("Error in KvUnmarshalProfileParamsFromCxf3(): Error code: %1\n  CxF error: %2").arg(err).arg(engineMessage));
  return 0;
}

// Fetches the CxF3 text a profile carries and runs it through the same parser as a plain text. A
// profile without such data gives 0 with no log entry; a text that fails to parse is logged by the
// parser.
int64_t CxfWrapper::profileParamsFromProfile(const QString& profilePath) {
  UniStringHolder path(profilePath);
  int64_t err = 0;
  cxh::String data(cxh::engine().call(VDT_FN(KvProfileGetCxfDataBuffer), path.handle(), &err));
  if (!data || err != 0)
    return 0;
  // The characters belong to the engine string held in data. They are copied into a QString before
  // data goes out of scope, so the pointer must not be kept beyond this method.
  const char* utf8 = cxh::engine().call(VDT_FN(KvUniStringToUtf8), data.get());
  if (!utf8)
    return 0;
  return profileParamsFromCxf(QString::fromUtf8(utf8));
}

// Builds parameters, targets and attributes first, then adds the colours to a stream and writes it
// out as text. Each failing step throws to the handlers at the end, which log it, clear the result
// and fill the optional failure text, so callers get a complete document or an empty string.
QString CxfWrapper::serializeTestChartInfoToCxf(TestChartInfo& info, int contentKind, QString* failure) {
  logInfo(QStringLiteral("Starting CxfWrapper::serializeTestChartInfoToCxf(TestChartInfo& info)"));
  QString result;
  try {
    int colorSpaceIndex = info.colorSpace;
    cxh::PrinterParams params(
        VantorSDKWrapper::instance()->createPrinterProfileParamsForKind(colorSpaceIndex, info.getPlusNColorInfo()));
    QList<KvCT::Patch>& patches = info.allPatches();
    if (patches.isEmpty())
      throw Exception(QStringLiteral("%1 -> no target patches available").arg(LOG_LOCATION));
    cxh::Stream stream;
    if (!stream.isOpen())
      throw Exception(QStringLiteral("%1 -> Failed to open stream.").arg(LOG_LOCATION));
    KvCT::PatchVec vec(patches);
    std::vector<_KvColor*> targets;
    // The targets are taken in the colour space that matches the chart's device space, so that
    // they agree with the parameters created above for the same space.
    if (!vec.kvTargets(KvCT::KvColorSpace(colorSpaceForDeviceColorSpace(info.colorSpace)), targets))
      throw Exception(
          QStringLiteral("CxfWrapper::serializeTestChartInfoToCxf(): Error converting Patch Info targets to KvColor Array"));
    setExtraColorNames(params.get(), info);

    int64_t err = 0;
    cxh::NameValueMap map(cxh::engine().call(VDT_FN(KvNameValueMapCreate), &err));
    if (err != 0 || !map)
      throw Exception(
          QStringLiteral("%1 -> Error creating custom attributes for cxf. Error code: %2").arg(LOG_LOCATION).arg(err));
    VantorUtilities::toNameValueMap(map.get(), info.getAttributes());
    // The attributes are put into the parameters as well as being passed to the measurement
    // writers, because the targets-only call further down has no argument for the map.
    cxh::engine().call(VDT_FN(KvProfilePrinterParamsSetCustomAttributes), params.get(),
                       map.get(), &err);
    if (err != 0)
      throw Exception(QStringLiteral("%1 -> Error setting custom attributes into paramsRef. Error code: %2")
                          .arg(LOG_LOCATION)
                          .arg(err));

    cxh::String message;
    QVector<int> codes;
    for (KvCT::KvColorSpace space : KvCT::ColorValue::printMeasurementColorSpaces())
      codes << int(space);
    ColorSpaceList printed;
    // The spaces that count as a printable measurement, each listed once. A reading in the first
    // patch that holds none of them is treated as if it were absent when the layout is chosen.
    for (int code : uniqueIntValues(codes))
      printed << KvCT::KvColorSpace(code);
    const auto standard = eDeviceCalibrationStandard(info.getCalibrationStandard());

    bool measurementsWritten = false;
    if (contentKind == 3) {
      // Only the first patch decides; the writers then need every patch.
      KvCT::Patch& first = patches[0];
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      // M0 is tried first because it selects the layout that holds both conditions. A first patch
      // with M0 and M2 takes this branch, one with M2 alone takes the next, and one with neither
      // leaves the flag false.
      if (first.measuredColor(eIlluminationM0, measured) && findColorValueOfTypes(measured, printed, value)) {
        if (!writeUVinclUVexclMeasurementsToCxf(stream.get(), patches, map.get(), params.get(), *message.out()))
          throw Exception(cxh::text(message.get()));
        const QString group = QStringLiteral("UVMeasurement");
        // In the two-condition layout the standard is recorded on UVMeasurement. The import asks
        // that same group for it, so the two names must stay in step.
        if (!setCalibrationStandard(stream.get(), group, standard))
          throw Exception(QStringLiteral("Error in setCalibrationStandard(%1).").arg(group));
        writeFurtherConditions(*this, stream.get(), patches, params.get(), standard);
        measurementsWritten = true;
      } else if (first.measuredColor(eIlluminationM2, measured) && findColorValueOfTypes(measured, printed, value)) {
        if (!writeMeasurementsToCxf(stream.get(), patches, map.get(), params.get()))
          throw Exception(QStringLiteral("Error in writeMeasurementsToCxf()."));
        if (!setCalibrationStandard(stream.get(), QStringLiteral("Measurement"), standard))
          throw Exception(QStringLiteral("Error in setCalibrationStandard(Measurements)."));
        writeFurtherConditions(*this, stream.get(), patches, params.get(), standard);
        measurementsWritten = true;
      }
    }
    // Content kinds 1 and 2 arrive here directly. Kind 3 does so when its first patch has no
    // usable M0 or M2 reading, and the chart is then written with its targets alone.
    if (!measurementsWritten) {
      err = 0;
      const bool added =
          cxh::engine().call(VDT_FN(KvCxf3AddData), stream.get(), int32_t(targets.size()), nullptr,
                             cxh::handles(targets), params.get(), message.out(), nullptr, &err) != 0;
      if (!added)
        throw Exception(QStringLiteral("Error in KvCxf3AddData(). Error code: %1").arg(err));
    }

    const char* written = nullptr;
    int64_t length = 0;
    err = 0;
    if (!cxh::engine().call(VDT_FN(KvCxf3WriteStream), stream.get(),
                            &written, &length, &err) ||
        !written)
      throw Exception(QStringLiteral("%1 -> Error marshaling data to CxF. Error code: %2").arg(LOG_LOCATION).arg(err));
    // The engine hands out a pointer and not a copy, so the text is copied into the result while
    // the stream is still open.
    result = QString::fromUtf8(written);
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message());
    result.clear();
    if (failure) *failure = e.message();
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unknown error in function serializeTestChartInfoToCxf()"));
    result.clear();
    if (failure) *failure = QStringLiteral("Unknown error in function serializeTestChartInfoToCxf()");
  }
  return result;
}

bool CxfWrapper::deSerializeFromCxf(UniStringHolder& cxf, TestChartInfo& info, WorkflowKind workflowType,
                                    Step workflowStep) {
  try {
    cxh::PatchSetData data;
    cxh::unmarshalPatchSet(cxf.handle(), data, LOG_LOCATION);
    const QMap<QString, QString> attributes = VantorUtilities::fromNameValueMap(data.attributes.get());

    // The vector fills this local list with one patch per target. The chart sees none of it until
    // the list is handed over below.
    QList<KvCT::Patch> patches;
    KvCT::PatchVec vec(patches);
    if (!vec.kvAddTargets(data.targets.data(), data.targets.count()))
      throw Exception(QStringLiteral("%1 -> Error setting targets to patches").arg(LOG_LOCATION));

    cxh::String group(cxh::newString(QStringLiteral("Measurements")));
    cxh::String standardName;
    int64_t standardErr = 0;
    cxh::engine().call(VDT_FN(KvCxf3GetCalibrationStandard), data.stream.get(), group.get(), standardName.out(), &standardErr);

    // Everything was read: only now does the chart change, so a damaged text
    // leaves it as it was.
    info.setAttributes(attributes, workflowType, workflowStep);
    info.setPatches(patches, QStringLiteral("All"));
    // A text whose standard cannot be read still loads: the chart keeps the standard it had and
    // the method returns true.
    if (standardErr == 0)
      info.setCalibrationStandard(calibrationStandardFromText(cxh::text(standardName.get())), workflowType);
    return true;
  } catch (const Exception& e) {
    logInfo(e.message());
  } catch (...) {
    logError(LOG_LOCATION, QString());
  }
  return false;
}
