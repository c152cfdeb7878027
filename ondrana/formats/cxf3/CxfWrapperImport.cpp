// The import side of CxfWrapper: CxF3 files and texts into patch lists, the
// calibration standard of imported measurements and their conversion.

#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"

#include "core/ColorValue.h"
#include "core/Product.h"
#include "formats/cxf3/CxfImportEngine.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/OverrideCursor.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "core/SpectralColorValue.h"
#include "core/UniStringHolder.h"
#include "engine/VantorUtilities.h"
#include "core/WorkflowKind.h"
#include "SpectralGrid.h"

#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

using cxfimport::addMeasuredValues;
using cxfimport::OwnedColors;
using cxfimport::OwnedString;
using cxfimport::OwnedStrings;
using cxfimport::colorSpaceOf;
using cxfimport::coordinateCount;
using cxfimport::getColors;

namespace {

// Free functions have no tr() of their own, so the context is named here. Translations are looked
// up under exactly this name, and the texts passed in must match the catalogue word for word.
QString importText(const char* text) { return QCoreApplication::translate("CxfWrapper", text); }

// The file's bytes up to the first NUL, as UTF-8.
QString textUpToNul(const QByteArray& bytes) {
  // Everything from the first NUL on is dropped, because the engine receives the text as a plain C
  // string. Bytes "ab", NUL, "cd" give "ab"; without a NUL the whole array is decoded, and a
  // leading NUL gives an empty text.
  const int nul = bytes.indexOf('\0');
  return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

void showCritical(const QString& text) {
  CxfImportQuestions::current().critical(Product::applicationName(), text);
}

// The spectral measured values of the patches, and how many of them are in
// `standard`.
void countSpectra(const QList<KvCT::Patch>& patches, int standard, int& spectra, int& inStandard) {
  // Both counts run over readings and not over patches: 10 patches with spectral M0 and M2
  // readings give 20 spectra. The import compares the two numbers to learn whether a conversion is
  // needed and, afterwards, whether it reached every spectrum.
  spectra = inStandard = 0;
  for (const KvCT::Patch& patch : patches)
    for (int j = 0; j < patch.measuredColorCount(); ++j) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      KvCT::SpectralColorValue* spectral = nullptr;
      if (patch.measuredColorByIndex(j, measured) && measured->colorValue(KvCT::KvCS_Spectral, value) &&
          value->toSpectral(spectral)) {
        ++spectra;
        if (int(spectral->calibrationStandard()) == standard)
          ++inStandard;
      }
    }
}

// The measured values that give no colour: a spectrum of a single value
// (one wavelength) with neither L*a*b* nor XYZ beside it.
int valuesWithoutColour(const QList<KvCT::Patch>& patches) {
  int none = 0;
  for (const KvCT::Patch& patch : patches)
    for (int j = 0; j < patch.measuredColorCount(); ++j) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      // Readings without a spectrum and spectra of two or more values are passed over. What
      // remains counts only if it has no L*a*b* and no XYZ value either, since one of those would
      // still give the colour.
      if (!patch.measuredColorByIndex(j, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value) ||
          value->coordinates().size() > 1)
        continue;
      KvCT::ColorValue* colorimetric = nullptr;
      if (!measured->colorValue(KvCT::KvCS_Lab, colorimetric) && !measured->colorValue(KvCT::KvCS_XYZ, colorimetric))
        ++none;
    }
  return none;
}

// The measured spectra that lie wholly outside the chart's range (380 to
// 730 nm, the engine's grid).
int spectraOutsideTheChart(const QList<KvCT::Patch>& patches) {
  int outside = 0;
  for (const KvCT::Patch& patch : patches)
    for (int j = 0; j < patch.measuredColorCount(); ++j) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      KvCT::SpectralColorValue* spectral = nullptr;
      if (!patch.measuredColorByIndex(j, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value) ||
          !value->toSpectral(spectral))
        continue;
      const KvCT::SpectralRange& range = spectral->range();
      // The last wavelength is computed from the number of steps, one fewer than the number of
      // values: 36 values from 380 nm in steps of 10 end at 380 + 35 * 10 = 730 nm.
      if (vdt::engine::spectrumOutsideGrid(range.start, range.start + double(range.count - 1) * range.step))
        ++outside;
    }
  return outside;
}

// An engine name-value map released on every way out.
struct OwnedMap {
  // Release happens here and nowhere else, so the struct must not be copied: two holders of one
  // handle would release it twice. A handle of 0 is left alone.
  ~OwnedMap() {
    if (handle)
      cxfimport::engine().call(VDT_FN(KvNameValueMapRelease), handle);
  }
  int64_t handle = 0;
};

// The libKorvelStandard code of a standard the KvGA conversion starts from.
int kvgaSourceCode(int from) {
  // Note that 0 is a valid code here, for KvDI, so callers must test for a negative result and not
  // for zero.
  if (from == kCalibrationStandardFmDI)
    return 1;
  if (from == kCalibrationStandardKvDI)
    return 0;
  return -1;
}

}  // namespace

// Returns an open stream that already holds the parsed document. The stream is opened before the
// file, so from that point on every failing exit has to close it.
int64_t CxfWrapper::validateCxfFile(const QString& path) {
  if (!QFileInfo::exists(path)) {
    logError(LOG_LOCATION, QStringLiteral("CxF3 file not found: %1").arg(path));
    return 0;
  }
  int64_t err = 0;
  const int64_t stream = cxfimport::engine().call(VDT_FN(KvCxf3OpenStream), &err);
  if (err != 0 || !stream) {
    logError(LOG_LOCATION, importText("Cxf3 stream open failed: %1").arg(path));
    return 0;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    logError(LOG_LOCATION, importText("Cxf3 file open failed: %1").arg(path));
    closeStream(stream);
    return 0;
  }
  // Decoding and encoding again gives the engine valid UTF-8 that ends at the first NUL. The array
  // is a named local because the pointer passed below is only good while it lives.
  const QByteArray text = textUpToNul(file.readAll()).toUtf8();
  file.close();
  err = 0;
  const uint8_t read =
      cxfimport::engine().call(VDT_FN(KvCxf3ReadStream), stream, text.constData(), &err);
  if (!read) {
    logError(LOG_LOCATION, importText("Error %1 while parsing Cxf3 file: %2").arg(err).arg(path));
    closeStream(stream);
    return 0;
  }
  return stream;
}

// The counterpart of validateCxfFile() for text already in memory, with the same contract: a
// non-zero result must be closed with closeStream(), and a stream whose text does not parse is
// closed here.
int64_t CxfWrapper::parseCxfText(const QString& text) {
  int64_t err = 0;
  const int64_t stream = cxfimport::engine().call(VDT_FN(KvCxf3OpenStream), &err);
  if (err != 0 || !stream) {
    logError(LOG_LOCATION, importText("Cxf3 stream open failed: %1").arg(err));
    return 0;
  }
  const QByteArray utf8 = text.toUtf8();
  err = 0;
  if (!cxfimport::engine().call(VDT_FN(KvCxf3ReadStream), stream, utf8.constData(), &err)) {
    logError(LOG_LOCATION, importText("Error %1 while parsing Cxf3 stream").arg(err));
    closeStream(stream);
    return 0;
  }
  return stream;
}

// The error code is taken because the engine call requires it, but it is not passed on. Callers
// have no further use for the stream either way.
void CxfWrapper::closeStream(int64_t stream) {
  int64_t err = 0;
  cxfimport::engine().call(VDT_FN(KvCxf3CloseStream), stream, &err);
}

bool CxfWrapper::readCxfFile(const QString& path, QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    logError(LOG_LOCATION, importText("Unable to load file: %1").arg(path));
    return false;
  }
  // The caller's text is assigned only once the file is open, so a file that cannot be opened
  // leaves it unchanged. Nothing is parsed here, and a true result says nothing about the content
  // being CxF3.
  text = textUpToNul(file.readAll());
  file.close();
  logInfo(QStringLiteral("Read in Cxf file: ") + path);
  return true;
}

// Adds to whatever the vector already holds and does not clear it. An engine error is noticed
// before the first append, so a failed call leaves the vector as it was.
bool CxfWrapper::readMeasurementColors(int64_t stream, QVector<int64_t>& colors) {
  UniStringHolder group(QStringLiteral("Measurement"));
  const int64_t* array = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  cxfimport::engine().call(VDT_FN(KvCxf3GetColors), stream,
                           group.handle(), &array, &count, &err);
  if (err != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error %1 reading Measurement colors from CxF3 file.").arg(err));
    return false;
  }
  // A null array with no error counts as an empty group: nothing is appended and the result is
  // still true.
  for (int32_t i = 0; array && i < count; ++i)
    colors.append(array[i]);
  return true;
}

bool CxfWrapper::containsValue(const int* values, int count, int value) {
  for (int i = 0; values && i < count; ++i)
    if (values[i] == value)
      return true;
  return false;
}

// Each colour gets a patch of its own, filled step by step: the source colour, for spectra the
// derived L*a*b*, then the device value. The order matters to readers of the patch, because the
// target colours are told apart by their place as well as by their space.
bool CxfWrapper::colorsToDeviceFromKvColorRef(const QVector<int64_t>& colors, const QString& profilePath,
                                              QList<KvCT::Patch>& patches) {
  for (int i = 0; i < colors.size(); ++i) {
    // The patch joins the list before it is filled, so when any step throws, removing the last
    // entry takes away the values added so far. Patches from other colours are not touched, and
    // the loop goes on with the next one.
    patches.append(KvCT::Patch());
    KvCT::Patch& patch = patches.last();
    try {
      KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(reinterpret_cast<_KvColor*>(colors[i]));
      if (!value) {
        int64_t err = 0;
        throw Exception(QStringLiteral("Unsupported colorspace %1").arg(colorSpaceOf(colors[i], err)));
      }
      patch.addTargetColor(value);
      KvCT::ColorValue* current = value;
      KvCT::SpectralColorValue* spectral = nullptr;
      if (value->toSpectral(spectral)) {
        KvCT::SpectralColorValue resampled;
        // L*a*b* is computed from a spectrum on the standard grid, 36 values from 380 nm in steps
        // of 10, up to 730 nm. The patch keeps the source spectrum in its own range; the resampled
        // one is temporary.
        if (!spectral->convertTo(resampled, KvCT::SpectralRange(36, 380, 10), spectral->calibrationStandard()))
          throw Exception(QStringLiteral("Conversion of spectral to standard range failed."));
        auto* lab = new KvCT::LabColorValue();
        if (!resampled.convertTo(*lab, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver)) {
          // The object has not been handed to the patch yet, so it has to be freed here before the
          // exception leaves the block.
          delete lab;
          throw Exception(QStringLiteral("Convert Spectral-to-Lab failed"));
        }
        patch.addTargetColor(lab);
        current = lab;
      }
      KvCT::LabColorValue* lab = nullptr;
      // For a spectrum this is the L*a*b* value just derived, otherwise the source colour itself.
      // A colour that is neither spectral nor L*a*b* ends here and is left out.
      if (!current->toLab(lab))
        throw Exception(QStringLiteral("Unsupported colorspace %1").arg(int(current->colorSpace())));
      KvCT::ColorValue* device = nullptr;
      if (!lab->convertWithProfile(profilePath, device) || !device) {
        delete device;
        throw Exception(QStringLiteral("Convert Lab-to-device failed"));
      }
      patch.addTargetColor(device);
    } catch (const Exception& e) {
      logInfo(QStringLiteral("CxfWrapper::colorsToDeviceFromKvColorRef(): ") + e.message() +
              QStringLiteral("; color %1 ignored.").arg(i));
      patches.removeLast();
    }
  }
  return true;
}

bool CxfWrapper::colorsToDeviceFromKvColorRef(const int64_t* colors, int count, const QString& profilePath,
                                              QList<KvCT::Patch>& patches) {
  QVector<int64_t> list;
  for (int i = 0; colors && i < count; ++i)
    list.append(colors[i]);
  return colorsToDeviceFromKvColorRef(list, profilePath, patches);
}

bool CxfWrapper::readMeasurementColorsFromFile(const QString& profilePath, const QString& path,
                                               QList<KvCT::Patch>& patches) {
  int64_t stream = 0;
  try {
    if (!QFileInfo::exists(path))
      throw Exception(QStringLiteral("%1 -> CxF3 file not found: '%2'").arg(LOG_LOCATION, path));
    // From here on the stream has to be closed. The handle is declared outside the try block so
    // that the single close after the handlers covers success and errors alike.
    stream = validateCxfFile(path);
    if (!stream)
      throw Exception(QStringLiteral("%1 -> Cxf3 stream open failed: '%2'").arg(LOG_LOCATION, path));
    auto readError = [&](int64_t err) {
      return Exception(QStringLiteral("%1 -> Error %2 reading Measurement colors from CxF3 file '%3'.")
                           .arg(LOG_LOCATION)
                           .arg(err)
                           .arg(path));
    };
    const int64_t* nameArray = nullptr;
    int32_t nameCount = 0;
    int64_t err = 0;
    const uint8_t listed = cxfimport::engine().call(VDT_FN(KvCxf3GetVantorColorGroupNames), stream, &nameArray, &nameCount, &err);
    OwnedStrings groups;
    // The names are taken over before the error code is looked at, so that the holder owns them
    // even when the next line throws.
    if (listed)
      groups.take(nameArray, nameCount);
    if (!listed || err != 0)
      throw readError(err);
    for (int g = 0; g < groups.count(); ++g) {
      UniStringHolder group(groups.text(g));
      const int32_t* spaceArray = nullptr;
      int32_t spaceCount = 0;
      err = 0;
      cxfimport::engine().call(VDT_FN(KvCxf3GetColorSpacesForGroupID), stream, group.handle(), &spaceArray, &spaceCount, &err);
      if (err != 0)
        throw readError(err);
      int colorSpace = -1;
      // One space is chosen per group, spectral before L*a*b*. A group that lists both is read as
      // spectra only, so its colours are not imported twice. A group with neither is skipped and
      // the others are still read.
      if (containsValue(spaceArray, spaceCount, KvCT::KvCS_Spectral))
        colorSpace = KvCT::KvCS_Spectral;
      else if (containsValue(spaceArray, spaceCount, KvCT::KvCS_Lab))
        colorSpace = KvCT::KvCS_Lab;
      else
        continue;
      const int64_t* colorArray = nullptr;
      int32_t colorCount = 0;
      err = 0;
      cxfimport::engine().call(VDT_FN(KvCxf3GetColorsByColorSpace), stream, group.handle(), colorSpace, &colorArray, &colorCount, &err);
      OwnedColors colors;
      if (err == 0)
        colors.take(colorArray, colorCount);
      if (err != 0)
        throw readError(err);
      // The handles stay with the local holder, and the patches get values made from them. Its
      // result needs no test, since a colour that fails is simply missing from the list.
      colorsToDeviceFromKvColorRef(colors.data(), colors.count(), profilePath, patches);
    }
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message().isEmpty() ? QStringLiteral("Error reading Measurement colors from CxF3 file.")
                                                 : e.message());
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unknown error reading Measurement colors from CxF3 file."));
  }
  if (stream)
    closeStream(stream);
  // The answer depends on the list alone. Patches from groups read before an error count, and so
  // do patches the list held before the call; a caller who wants an answer about this file must
  // pass an empty list.
  return !patches.isEmpty();
}

bool CxfWrapper::readMeasurementColorsFromFile(const QString& profilePath, const QString& path,
                                               TestChartInfo* record, QList<KvCT::Patch>& patches, int& state) {
  // The colours need nothing of the record: the profile path says where they
  // go. The state is the first calibration standard a colour group names.
  Q_UNUSED(record);
  // A fresh list makes the result of the inner call speak for this file only, and it keeps the
  // caller's list and state unchanged when nothing could be read.
  QList<KvCT::Patch> read;
  if (!readMeasurementColorsFromFile(profilePath, path, read))
    return false;
  state = 0;
  // The inner call has closed its stream, so the file is parsed a second time just to find the
  // standard. If that fails, the colours are still delivered and the state stays 0.
  if (const int64_t stream = validateCxfFile(path)) {
    const int64_t* nameArray = nullptr;
    int32_t nameCount = 0;
    int64_t err = 0;
    OwnedStrings groups;
    if (cxfimport::engine().call(VDT_FN(KvCxf3GetVantorColorGroupNames), stream, &nameArray, &nameCount, &err))
      groups.take(nameArray, nameCount);
    // Stops at the first group that yields a standard other than 0. With the groups' standards
    // reading 0, KvDI and KvGA, the state becomes KvDI and the third group is not asked. A group
    // that cannot be asked is passed over.
    for (int g = 0; err == 0 && g < groups.count() && state == 0; ++g) {
      UniStringHolder group(groups.text(g));
      OwnedString name;
      int64_t nameErr = 0;
      cxfimport::engine().call(VDT_FN(KvCxf3GetCalibrationStandard), stream, group.handle(), &name.handle, &nameErr);
      if (nameErr == 0)
        state = int(calibrationStandardFromText(name.text()));
    }
    closeStream(stream);
  }
  patches.append(read);
  return true;
}

bool CxfWrapper::deSerializeMeasurementsFromCxf(int64_t stream, QList<KvCT::Patch>& patchList,
                                                QMap<QString, QString>& customAttributes,
                                                eDeviceCalibrationStandard& fromCalStd, bool isAnchorCalibration,
                                                eDeviceCalibrationStandard toCalStd, WorkflowKind workflowType) {
  const QString name = QStringLiteral(
      "CxfWrapper::deSerializeMeasurementsFromCxf(KvStreamHandle h, PatchList_t& patchList, QMap<QString, QString>& "
      "customAttributes, eDeviceCalibrationStandard& fromCalStd, bool isAnchorCalibration)");
  logInfo(QStringLiteral("Starting ") + name);
  // Declared before the first exit so that the engine map is released on each of the returns
  // below.
  OwnedMap map;
  int64_t err = 0;
  map.handle = cxfimport::engine().call(VDT_FN(KvNameValueMapCreate), &err);
  if (err != 0 || !map.handle) {
    logError(LOG_LOCATION, QStringLiteral("Error %1 creating NameValueMap.").arg(err));
    return false;
  }
  err = 0;
  cxfimport::engine().call(VDT_FN(KvCxf3GetCustomAttributes), stream, map.handle, &err);
  if (err != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error %1 getting custom attributes.").arg(err));
    return false;
  }
  OwnedColors targets;
  if (!getColors(stream, QStringLiteral("Target"), targets, err)) {
    logError(LOG_LOCATION, QStringLiteral("Error %1 reading Target colors from CxF3 file.").arg(err));
    return false;
  }
  // The import lands in the caller's list only when it succeeds as a whole:
  // a refused question or a damaged file leaves the caller's list as it was.
  QList<KvCT::Patch> imported;
  // The vector edits the imported list in place. Adding the targets creates the patches, and the
  // measurements are then matched to them by position, so the targets have to be read and added
  // first.
  KvCT::PatchVec patches(imported);
  auto* const* targetHandles = reinterpret_cast<_KvColor* const*>(targets.data());
  if (!patches.kvAddTargets(targetHandles, targets.count())) {
    logError(LOG_LOCATION, QStringLiteral("Error adding Target colors to patch list."));
    return false;
  }
  const WorkflowKind kind = workflowType;
  // Only profile optimization and printer QA bring a target standard of their own. The others
  // start with -1, which checkCalibrationStandard() replaces with KvGA unless this is an anchor
  // calibration.
  int target =
      (kind == WorkflowKind::PrinterProfileOptimization || kind == WorkflowKind::PrinterQA) ? int(toCalStd) : -1;
  int from = int(fromCalStd);
  const QString m2Error = QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): error setting M2 measurements.");
  OwnedColors uv;
  // The presence of UVMeasurement decides the layout: with it the file must also hold
  // VISMeasurement, without it the single Measurement group is read as M2. If neither can be read,
  // the import ends.
  if (!getColors(stream, QStringLiteral("UVMeasurement"), uv, err)) {
    OwnedColors m2;
    if (!getColors(stream, QStringLiteral("Measurement"), m2, err)) {
      logError(LOG_LOCATION,
               QStringLiteral(
                   "Error %1 reading Measurements from CxF3 file. Neither UV data nor Measurements available.")
                   .arg(err));
      return false;
    }
    // Settles both standards before any reading is attached: from becomes the standard the data
    // are declared in, target the one wanted. A refusal by the user ends the import here, with the
    // caller's list untouched.
    if (!checkCalibrationStandard(stream, QStringLiteral("Measurement"), target, from, isAnchorCalibration,
                                  workflowType))
      return false;
    if (!patches.kvSetMeasurements(eIlluminationM2, reinterpret_cast<_KvColor* const*>(m2.data()), m2.count())) {
      logError(LOG_LOCATION, m2Error);
      return false;
    }
    if (!addMeasuredValues(stream, QStringLiteral("Measurement"), eIlluminationM2, imported, err)) {
      logError(LOG_LOCATION, QStringLiteral("Error %1 reading Measurements from CxF3 file.").arg(err));
      return false;
    }
  } else {
    OwnedColors vis;
    if (!getColors(stream, QStringLiteral("VISMeasurement"), vis, err)) {
      logError(LOG_LOCATION, QStringLiteral("Error %1 reading Visible (non-UV) measurements from CxF3 file.").arg(err));
      return false;
    }
    // The two arrays belong together by index, M0 and M2 of the same patch. With unequal lengths,
    // say 100 and 99, some patch would have only half its readings, so the file is refused.
    if (uv.count() != vis.count()) {
      logError(LOG_LOCATION, QStringLiteral("UV-include measurement count %1 differs from UV-exclude measurement count %2")
                                 .arg(uv.count())
                                 .arg(vis.count()));
      return false;
    }
    // One question covers both conditions: the standard found on UVMeasurement is taken for the M2
    // readings too, which are given no check of their own.
    if (!checkCalibrationStandard(stream, QStringLiteral("UVMeasurement"), target, from, isAnchorCalibration,
                                  workflowType))
      return false;
    if (!patches.kvSetMeasurements(eIlluminationM0, reinterpret_cast<_KvColor* const*>(uv.data()), uv.count())) {
      logError(LOG_LOCATION, QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): error setting M0 measurements."));
      return false;
    }
    if (!patches.kvSetMeasurements(eIlluminationM2, reinterpret_cast<_KvColor* const*>(vis.data()), vis.count())) {
      logError(LOG_LOCATION, m2Error);
      return false;
    }
    if (!addMeasuredValues(stream, QStringLiteral("UVMeasurement"), eIlluminationM0, imported, err) ||
        !addMeasuredValues(stream, QStringLiteral("VISMeasurement"), eIlluminationM2, imported, err)) {
      logError(LOG_LOCATION, QStringLiteral("Error %1 reading Measurements from CxF3 file.").arg(err));
      return false;
    }
  }
  // The further conditions a file may keep beside its layout, each read
  // as the layout's readings are; a group of another length cannot be
  // matched to the patches.
  for (const CxfFurtherCondition& further : kCxfFurtherConditions) {
    const QString group = QString::fromLatin1(further.group);
    OwnedColors colors;
    // These groups are optional, so one that cannot be read is skipped. Once a group has been
    // read, though, a wrong length or a failing step ends the whole import.
    if (!getColors(stream, group, colors, err))
      continue;
    if (colors.count() != imported.size() ||
        !patches.kvSetMeasurements(further.condition, reinterpret_cast<_KvColor* const*>(colors.data()),
                                   colors.count()) ||
        !addMeasuredValues(stream, group, further.condition, imported, err)) {
      logError(LOG_LOCATION, QStringLiteral("Error %1 reading %2 from CxF3 file.").arg(err).arg(group));
      return false;
    }
  }
  // Every use of a measured chart needs its colours: a file whose spectra
  // hold one value each is refused, saying so, rather than read as a chart
  // of patches without colour.
  if (const int none = valuesWithoutColour(imported)) {
    showCritical(importText("The CxF3 file cannot be imported as measurements: %1 of its measured spectra hold a "
                            "single value (one wavelength), and one value gives no colour.")
                     .arg(none));
    return false;
  }
  // As the main program's reader: a spectrum outside the chart's range is
  // none of it.
  if (const int outside = spectraOutsideTheChart(imported)) {
    showCritical(importText("The CxF3 file cannot be imported as measurements: %1 of its measured spectra lie "
                            "wholly outside the chart's range (380 to 730 nm).")
                     .arg(outside));
    return false;
  }
  err = 0;
  // The declaration has to come before the counting below, which compares each spectrum's own
  // standard with the target.
  patches.declareCalibration(eDeviceCalibrationStandard(from));
  // The data are labelled with the standard they are in: when a spectrum
  // cannot be converted, none is, and they keep the declared standard.
  int labelled = target;
  // Only these target codes start a conversion. Others, such as -1 for none given and 6 for
  // display workflows, leave the spectra as they were read.
  const bool converts = target == 1 || target == 2 || target == 3 || target == 5;
  int spectra = 0, inTarget = 0;
  countSpectra(imported, target, spectra, inTarget);
  if (converts && spectra > inTarget) {
    // The conversion is tried on a copy and adopted only if it reaches every spectrum. With 20
    // spectra of which 19 arrive in the target standard, the copy is dropped, all 20 stay in the
    // declared one and the label goes back to it, so standards are never mixed within one import.
    QList<KvCT::Patch> converted = imported;
    KvCT::PatchVec(converted).convertCalibration(eDeviceCalibrationStandard(target));
    countSpectra(converted, target, spectra, inTarget);
    if (inTarget == spectra) {
      imported.swap(converted);
    } else {
      labelled = from;
      logError(LOG_LOCATION, QStringLiteral("Measurements could not be converted from calibration standard %1 to %2; "
                                            "they keep standard %1.")
                                 .arg(from)
                                 .arg(target));
    }
  }
  // The outputs are written only from here on, after the last step that can fail. New code that
  // may return false belongs above this line.
  customAttributes = VantorUtilities::fromNameValueMap(map.handle);
  fromCalStd = eDeviceCalibrationStandard(labelled);
  // An empty list takes over the imported patches by swapping. Otherwise they go after the patches
  // already there, which keep their positions.
  if (patchList.isEmpty())
    patchList.swap(imported);
  else
    patchList.append(imported);
  logInfo(QStringLiteral("Finished ") + name);
  return true;
}

// A shorter route for texts: the engine parses the text and returns targets and measurements in
// one call. The readings are stored as M2, no standard is checked or converted, and on success the
// caller's list is replaced, whereas the stream import adds to it.
bool CxfWrapper::deSerializeMeasurementsFromCxf(const QString& cxfStr, QList<KvCT::Patch>& patchList,
                                                QMap<QString, QString>& customAttributes) {
  const QString name = QStringLiteral(
      "CxfWrapper::deSerializeMeasurementsFromCxf(QString cxfStr, QMap<QString, QString>& customAttributes)");
  logInfo(QStringLiteral("Starting ") + name);
  OwnedMap map;
  int64_t err = 0;
  map.handle = cxfimport::engine().call(VDT_FN(KvNameValueMapCreate), &err);
  err = 0;
  const int64_t stream = cxfimport::engine().call(VDT_FN(KvCxf3OpenStream), &err);
  if (err != 0 || !stream) {
    logError(LOG_LOCATION, QStringLiteral("Error unmarshaling patch data: KvCxf3OpenStream() Error code: %1").arg(err));
    return false;
  }
  UniStringHolder text(cxfStr);
  const int64_t* measurementArray = nullptr;
  const int64_t* targetArray = nullptr;
  int32_t count = 0;
  OwnedString message;
  err = 0;
  cxfimport::engine().call(VDT_FN(KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3), stream, text.handle(),
                           &measurementArray, &targetArray, &count, int64_t(0), map.handle, &message.handle,
                           &err);
  OwnedColors measurements;
  OwnedColors targets;
  bool ok = false;
  if (measurementArray && targetArray && err == 0) {
    measurements.take(measurementArray, count);
    targets.take(targetArray, count);
    // As with the stream import, the caller's list changes only on success.
    QList<KvCT::Patch> imported;
    KvCT::PatchVec patches(imported);
    // The patches are created blank first, one per pair, because the two calls that follow fill
    // existing patches by index. One count serves both arrays.
    ok = patches.newPatches(count);
    if (!ok || !patches.kvSetTargets(reinterpret_cast<_KvColor* const*>(targets.data()), count)) {
      logError(LOG_LOCATION, QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): kvSetTargets() failed."));
      ok = false;
    } else if (!patches.kvSetMeasurements(eIlluminationM2, reinterpret_cast<_KvColor* const*>(measurements.data()),
                                          count)) {
      logError(LOG_LOCATION,
               QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): kvSetMeasurements() failed."));
      ok = false;
    } else {
      // Attributes and patches change together, and only when targets and measurements have both
      // been accepted.
      customAttributes = VantorUtilities::fromNameValueMap(map.handle);
      patchList.swap(imported);
    }
  } else {
    logError(LOG_LOCATION, QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                               .arg(err)
                               .arg(message.text()));
  }
  closeStream(stream);
  logInfo(QStringLiteral("Finished ") + name);
  return ok;
}

// The order is essential. The conversion is told only where to go, so it has to find its starting
// point in the patches, and the declaration puts it there. The result is that of the conversion;
// the declaration remains even when that is false.
bool CxfWrapper::declareAndConvertCalibration(QList<KvCT::Patch>& patches, eDeviceCalibrationStandard declared,
                                              eDeviceCalibrationStandard target) {
  KvCT::PatchVec list(patches);
  list.declareCalibration(declared);
  return list.convertCalibration(target);
}

bool CxfWrapper::checkCalibrationStandard(int64_t stream, const QString& objectType, int& toCalStd, int& fromCalStd,
                                          bool isAnchorCalibration, WorkflowKind workflowType) {
  try {
    UniStringHolder group(objectType);
    OwnedString name;
    int64_t err = 0;
    cxfimport::engine().call(VDT_FN(KvCxf3GetCalibrationStandard), stream,
                             group.handle(), &name.handle, &err);
    if (err != 0)
      throw Exception(importText("Error reading the calibration standard from the CxF file.\nError: %1").arg(err));
    // The caller's value is overwritten with what the file says, even if the user cancels later. A
    // name that is not recognised becomes the unknown standard, which leads to a question further
    // down and not to an error.
    fromCalStd = int(calibrationStandardFromText(name.text()));
    // An anchor calibration must match the standard the caller asked for, while any other import
    // aims at KvGA whatever the caller passed in. If the file already has the wanted standard,
    // nothing is asked.
    if (isAnchorCalibration) {
      if (fromCalStd == toCalStd)
        return true;
    } else {
      toCalStd = kCalibrationStandardKvGA;
      if (fromCalStd == kCalibrationStandardKvGA)
        return true;
    }
    // Cancelling is turned into an exception so that it takes the same path as a read error:
    // logged, shown and answered with false. The spectral check may throw as well, and is caught
    // by the same handlers.
    if (!chooseCalibrationStandard(toCalStd, fromCalStd, hasSpectralData(stream, objectType), isAnchorCalibration,
                                   workflowType))
      throw Exception(importText("User canceled command."));
    return true;
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message());
    showCritical(e.message());
    return false;
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unexpected error processing the CxF calibration standard."));
    return false;
  }
}

// Decides in order of how little has to be asked: an anchor with a named standard, then display
// workflows, then data with spectra, then data without. Only the last two can open a question, and
// false always means that the user declined it.
bool CxfWrapper::chooseCalibrationStandard(int& toCalStd, int& fromCalStd, bool hasSpectralData,
                                           bool isAnchorCalibration, WorkflowKind workflowType) {
  CalibrationStandardNames standards;
  QMap<int, QString> list = *standards.names(1);
  if (isAnchorCalibration) {
    // An anchor has to have a named standard, so code 0, the unknown one, is not offered. If the
    // file names a standard on the list, that becomes the target: an anchor in KvDI stays in KvDI
    // although the caller wanted KvGA.
    list.remove(0);
    if (list.contains(fromCalStd)) {
      toCalStd = fromCalStd;
      return true;
    }
  }
  // Code 6 is outside the codes the import converts to, so display measurements pass through
  // unconverted and without a question.
  if (isDisplayWorkflow(workflowType)) {
    toCalStd = 6;
    return true;
  }
  QString kind = importText("measurement file");
  if (workflowType == WorkflowKind::PrinterProfileOptimization && isAnchorCalibration)
    kind = importText("profile");
  else if (workflowType == WorkflowKind::PrinterQA && isAnchorCalibration)
    kind = importText("reference measurement");
  const QString hint = importText("\n\nIf you know the calibration, you can declare it here.");
  // The label starts a line of its own in the dialog, hence the capital: "measurement file"
  // becomes "Measurement file". The lower-case form is used inside sentences.
  const QString kindLabel = kind.left(1).toUpper() + kind.mid(1);
  OverrideCursor cursor(Qt::ArrowCursor);

  if (hasSpectralData) {
    QString text = importText("Ondrana recommends measurements that are calibrated to the %1 standard here. ")
                       .arg(standards.names(1)->value(toCalStd));
    if (fromCalStd != 0) {
      text += importText("The %1 you want to import uses a different standard.").arg(kind);
      // The name is fetched before the list is cleared. After that the file's own standard is the
      // only choice left, so the user can confirm it but cannot declare a different one.
      const QString fromName = list.value(fromCalStd);
      list.clear();
      list.insert(fromCalStd, fromName);
    } else {
      text += importText("The %1 you want to import does not use a known standard.").arg(kind) + hint;
    }
    CxfImportQuestions::DeclareAndConvert question;
    question.message = text;
    question.mode = 1;
    question.kindLabel = kindLabel;
    question.target = toCalStd;
    question.choices = list;
    // Preselects the file's standard if it is on offer. For an anchor of unknown standard, code 0
    // has been removed above, so the first remaining entry, the one with the lowest code, is
    // preselected.
    question.declared = list.contains(fromCalStd) ? fromCalStd : list.firstKey();
    const std::optional<CxfImportQuestions::Declared> answer = CxfImportQuestions::current().declareAndConvert(question);
    if (!answer)
      return false;
    // The user's declaration replaces what was read from the file. The import then labels the
    // spectra with it before converting, so a wrong choice here changes the converted values.
    fromCalStd = answer->selected;
    toCalStd = answer->convertTarget;
    return true;
  }
  // Without spectra nothing can be converted, so a known standard simply becomes the target as
  // well and the data stay as they are.
  if (fromCalStd != 0) {
    toCalStd = fromCalStd;
    return true;
  }
  CxfImportQuestions::DeclareAndConvert question;
  question.message =
      importText("The %1 you want to import cannot be converted to another standard because spectral data is not "
                 "available.")
          .arg(kind) +
      hint;
  question.choices = list;
  question.declared = 0;
  const std::optional<CxfImportQuestions::Declared> answer = CxfImportQuestions::current().declareAndConvert(question);
  if (!answer)
    return false;
  // The declared standard is stored as the target, which the import uses as the label of the data.
  // The source code stays 0, and as there are no spectra to count, no conversion follows.
  toCalStd = answer->selected;
  return true;
}

bool CxfWrapper::hasSpectralData(int64_t stream, const QString& objectType) {
  OwnedColors colors;
  int64_t err = 0;
  if (!getColors(stream, objectType, colors, err))
    throw Exception(QStringLiteral("CxfWrapper::hasSpectralData(): Error reading CxF colors.\nObjectType: %1\n     "
                                   "Error: %2")
                        .arg(objectType)
                        .arg(err));
  // A group without colours holds no spectra.
  if (colors.count() == 0)
    return false;
  // The first colour stands for the whole group. In a group that mixes spaces, later colours do
  // not influence the answer.
  const int32_t colorSpace = colorSpaceOf(colors[0], err);
  if (err != 0)
    throw Exception(QStringLiteral("CxfWrapper::hasSpectralData(): Error reading CxF colorspace.\nObjectType: %1\n     "
                                   "Error: %2")
                        .arg(objectType)
                        .arg(err));
  return colorSpace == KvCT::KvCS_Spectral;
}

// Runs in two passes, first comparing the lengths of all colours and then reading, transforming
// and writing back each one. An empty or null array gives false without a message, while an
// unsupported standard or an engine error is also shown to the user.
bool CxfWrapper::convertToKvGA(const int64_t* colors, int count, eDeviceCalibrationStandard from) {
  if (count <= 0 || !colors)
    return false;
  try {
    const int code = kvgaSourceCode(from);
    if (code < 0)
      throw Exception(importText("Unsupported transformation from '%1' to KvGA.").arg(int(from)));
    // Every colour is checked before any is converted: a colour of another
    // length would be read past the buffer, and a group is converted whole.
    int64_t err = 0;
    // The first colour sets the length that all others must have. With lengths 36, 36 and 31 the
    // call fails at color[2] before any colour has been changed; a single colour has nothing to be
    // compared with.
    const int64_t n = coordinateCount(colors[0], err);
    if (err != 0 || n <= 0)
      throw Exception(QStringLiteral("Could not convert to KvGA: KvColorGetNumberOfCoordinates failed."));
    for (int i = 1; i < count; ++i) {
      const int64_t ni = coordinateCount(colors[i], err);
      if (err != 0)
        throw Exception(QStringLiteral("Could not convert to KvGA: KvColorGetNumberOfCoordinates failed."));
      if (ni != n)
        throw Exception(
            QStringLiteral("Could not convert to KvGA: color[%1] has %2 values, %3 expected.").arg(i).arg(ni).arg(n));
    }
    std::vector<double> buffer(size_t(n), 0.0);
    for (int i = 0; i < count; ++i) {
      err = 0;
      cxfimport::engine().call(VDT_FN(KvColorGetCoordinates), colors[i], buffer.data(), &err);
      if (err != 0)
        throw Exception(QStringLiteral("Could not convert to KvGA: KvColorGetCoordinates failed."));
      // The buffer is input and output at once, so the result overwrites the coordinates just
      // read. It is filled anew for each colour, and nothing carries over from one to the next.
      const int32_t done = vdt::binder::korvelStandard().call(VDT_FN(KvCalTransform), buffer.data(), int32_t(n), code, 2, 0, buffer.data());
      if (!done)
        throw Exception(importText("Could not convert to KvGA: Transform of color[%1] failed.").arg(i));
      err = 0;
      cxfimport::engine().call(VDT_FN(KvColorSetCoordinates), colors[i], buffer.data(),
                               &err);
      if (err != 0)
        throw Exception(importText("Could not convert to KvGA: Transform of color[%1] failed.").arg(i));
    }
    return true;
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message());
    showCritical(e.message());
    return false;
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unexpected error converting to KvGA."));
    return false;
  }
}

bool CxfWrapper::askMeasurementDataType(const QStringList& dataTypes, QString& chosen) {
  CxfImportQuestions::PickOne question;
  question.title = importText(" Select measurement data");
  question.text = importText("This file contains different types of measurement data. Please select which type you "
                             "would like to import:");
  // The underscores are replaced only in the displayed items. The answer is an index into the
  // caller's list, so a type "A_B" is shown as "A B" but returned as "A_B"; the items must
  // therefore keep the caller's order.
  for (const QString& type : dataTypes)
    question.items << QString(type).replace(QLatin1Char('_'), QLatin1Char(' '));
  // Takes one level off Qt's stack of override cursors before the dialog opens. Unlike the scoped
  // cursor used in the other questions, it is not put back afterwards.
  if (QGuiApplication::overrideCursor())
    QGuiApplication::restoreOverrideCursor();
  const std::optional<int> picked = CxfImportQuestions::current().pickOne(question);
  if (!picked)
    return false;
  const int index = *picked;
  // An index outside the list is treated like a cancelled dialog: false, with the caller's chosen
  // text unchanged.
  if (index < 0 || index >= dataTypes.size())
    return false;
  chosen = dataTypes.at(index);
  return true;
}

bool CxfWrapper::askConvertToKvGA(const QString& standardName) {
  OverrideCursor cursor(Qt::ArrowCursor);
  using Button = CxfImportQuestions::Button;
  const Button answer = CxfImportQuestions::current().ask(
      {importText("The calibration standard for the colors you want to import is '%1'.\n\nConvert colors to the KvGA "
                  "standard (recommended)?")
           .arg(standardName),
       true, Button::No});
  // Three outcomes have to be kept apart: Yes gives true, No gives false and the import may go on
  // without converting, and only Cancel raises the exception.
  if (answer == Button::Cancel)
    throw Exception(importText("User canceled command."));
  return answer == Button::Yes;
}

bool CxfWrapper::askContinueImport(const QString& standardName, const QString& detail) {
  OverrideCursor cursor(Qt::ArrowCursor);
  QString text = importText("Ondrana recommends KvGA color measurements.\n\n");
  if (!detail.isEmpty())
    text += detail + QStringLiteral("\n\n");
  text += importText("Continue to import as %1?").arg(standardName);
  using Button = CxfImportQuestions::Button;
  // Any answer but Yes raises the exception, so a normal return is always true and callers have to
  // handle the refusal as an exception.
  if (CxfImportQuestions::current().ask({text, false, Button::No}) != Button::Yes)
    throw Exception(importText("User canceled command."));
  return true;
}
