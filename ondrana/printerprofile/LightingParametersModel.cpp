/*
 * Changes one LightingInfo, shared or its own, and tells the pages by signal after each change.
 * Setters, saved measurements, settings files and profiles all end in an assignment to *lighting_
 * followed by sgUpdateView, so a receiver reads the new state back through the getters. File
 * readers decode into a local value first and assign only on success. The last measured spectrum
 * is kept beside the lighting, so the user can leave it and come back. The light-box methods work
 * on the chart record instead and return false without one.
 */
#include "printerprofile/LightingParametersModel.h"

#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/CxfLightingExport.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/FolderUtils.h"
#include "core/IlluminationModeList.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {
constexpr Step kLightingStep = Step::LightingParameters;
const QString kCxfSuffix = QStringLiteral(".cxf");

// A saved measurement's name is a file name inside its folder, never a path.
bool isPlainMeasurementName(const QString& name) {
  // Both separators are refused on every platform because the name is joined to the folder by
  // plain concatenation. Dots inside a name are fine: "lamp.2" passes, while exactly "." or ".."
  // does not.
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         name != QStringLiteral(".") && name != QStringLiteral("..");
}

// This text is also written to the settings as the last selection when a file holds no spectrum,
// so loadSavedIlluminant must recognise it and not look for a file of that name.
QString translatedNone() {
  const QString none = StringsFactory::instance()->noneText;
  return none.isEmpty() ? QObject::tr("None") : none;
}
}  // namespace

// Constructing a model overwrites a lighting that was passed in, without a signal, so pages that
// already show it are not told. Taking the address of ownLighting_ in the initializer list is fine
// although that member is constructed later, since it is first written in the body.
LightingParametersModel::LightingParametersModel(CxfWrapper* cxf, TestChartWrapper* chartGenerator,
                                                 TestChartInfo* chart, LightingInfo* lightingInfo, QObject* parent)
    : QObject(parent),
      cxf_(cxf),
      chartGenerator_(chartGenerator),
      testChart_(chart),
      lighting_(lightingInfo ? lightingInfo : &ownLighting_) {
  lightings_ = LightingInfo::standardIlluminants();
  *lighting_ = lightings_.value(1);
}

LightingParametersModel::LightingParametersModel(TestChartInfo* testChart, QObject* parent)
    : LightingParametersModel(nullptr, nullptr, testChart, nullptr, parent) {}

// Built on the first call with no chart and no shared lighting, so a change made through it stays
// in its own lighting.
LightingParametersModel& LightingParametersModel::instance() {
  static LightingParametersModel model;
  return model;
}

// Callers append the file name straight to the result, so both paths have to end with a separator.
QString LightingParametersModel::folderFor(bool backlight) {
  return backlight ? WorkspaceUtilities::backlightAmbientMeasurementsPath()
                   : WorkspaceUtilities::spectroAmbientMeasurementsPath();
}

// Replacing the whole object keeps no name or temperature from the previous kind. The signal comes
// last because receivers read the lighting at once.
void LightingParametersModel::setLighting(const LightingInfo& lighting) {
  *lighting_ = lighting;
  emit sgUpdateView();
}

// ---- The lighting

void LightingParametersModel::setStandardIlluminant(int code) { setLighting(lightings_.value(code)); }

void LightingParametersModel::setColorTemperature(double kelvin) { setLighting(LightingInfo(kelvin)); }

void LightingParametersModel::useMeasuredAmbient() {
  setLighting(hasMeasuredAmbient() ? LightingInfo(measuredAmbient_) : lightings_.value(1));
}

// Needs a spectral value in the measurement: the cast result stays null both when there is none
// and when the value is of another type, and either way the method leaves before it changes a
// member.
void LightingParametersModel::onDone(const KvCT::MeasuredColorValue& measured) {
  KvCT::ColorValue* value = nullptr;
  auto* spectral = measured.colorValue(KvCT::KvCS_Spectral, value) ? dynamic_cast<KvCT::SpectralColorValue*>(value)
                                                                    : nullptr;
  if (!spectral) {
    logError(LOG_LOCATION, QStringLiteral("LightingParametersView::onDone(): Measured color has no spectral data."));
    return;
  }
  // Set before the signal goes out, because the view adds its "from measurement" choice as soon as
  // hasMeasuredAmbient is true during that update.
  measuredAmbient_ = *spectral;
  setLighting(LightingInfo(measuredAmbient_));
}

// ---- Saved illuminant measurements

QStringList LightingParametersModel::listSavedIlluminants(bool backlight) const {
  // Only files the loader can read are offered.
  QStringList names;
  // The loop takes each name by value since remove edits the string in place. A missing or empty
  // folder simply gives an empty list.
  for (QString name : QDir(folderFor(backlight)).entryList({QStringLiteral("*.cxf")}, QDir::Files))
    names << name.remove(kCxfSuffix, Qt::CaseSensitive);
  return names;
}

bool LightingParametersModel::hasSavedIlluminants(bool backlight) const {
  // The view enables its remove button by this, so with two files one can be removed, and with one
  // left the button is off.
  return listSavedIlluminants(backlight).size() > 1;
}

// Not a pure getter: when the lighting is a spectrum, its name wins over the stored selection and
// is written back to the settings. With "Lamp A" stored and an unnamed spectrum current, the
// setting becomes empty and the result is empty, which the view takes as a fresh measurement
// without a file.
QString LightingParametersModel::lastIlluminantSelection() {
  WorkflowSettings* settings = WorkflowSettings::instance();
  QString last = settings->lastIlluminantSelectionFile();
  if (isMeasuredLighting() && lighting_->name() != last) {
    last = lighting_->name();
    settings->setLastIlluminantSelectionFile(last);
  }
  return last;
}

// Each early return leaves the lighting and the settings alone and sends no signal. Only a file
// that was read and decoded reaches the update at the end.
void LightingParametersModel::loadSavedIlluminant(const QString& name, bool backlight) {
  if (!isPlainMeasurementName(name) || name == translatedNone())
    return;
  const QString path = folderFor(backlight) + name + kCxfSuffix;
  if (!QFileInfo(path).isFile())
    return;
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  QString text;
  if (!cxf->readCxfFile(path, text))
    return;
  KvCT::MeasuredColorValue measured(eIlluminationAmbient, nullptr);
  double luminance = 0.0;
  if (!cxf->deSerializeAttributesFromCxf(text, measured, luminance))
    return;
  KvCT::ColorValue* value = nullptr;
  if (measured.colorValue(KvCT::KvCS_Spectral, value) && value) {
    // Rebuilt from the bare coordinates under kCalibrationStandardKvGA; the name is then set so
    // that lastIlluminantSelection finds the lighting and the stored selection in agreement.
    LightingInfo lighting(KvCT::SpectralColorValue(value->coordinates(), kCalibrationStandardKvGA));
    lighting.setName(name);
    *lighting_ = lighting;
    WorkflowSettings::instance()->setLastIlluminantSelectionFile(name);
  } else {
    // The file decoded but holds no spectrum: the current lighting stays and only the stored
    // selection changes.
    WorkflowSettings::instance()->setLastIlluminantSelectionFile(translatedNone());
  }
  emit sgUpdateView();
}

void LightingParametersModel::loadIlluminantFile(const QString& path, bool backlight) {
  if (!path.endsWith(kCxfSuffix, Qt::CaseInsensitive))
    return;
  // Only the base name counts, the directory in the path is dropped: "/tmp/lamp.2.cxf" loads
  // "lamp.2" from the folder the flag selects.
  loadSavedIlluminant(QFileInfo(path).completeBaseName(), backlight);
}

void LightingParametersModel::removeSavedIlluminant(const QString& name, bool backlight) {
  if (!isPlainMeasurementName(name))
    return;
  const QString path = folderFor(backlight) + name + kCxfSuffix;
  if (!QFileInfo(path).isFile())
    return;
  QFile::remove(path);
  // Listed again after the removal, so that the first remaining measurement can take over as the
  // lighting. When none remains, the lighting stays as it is.
  const QStringList names = listSavedIlluminants(backlight);
  if (!names.isEmpty())
    loadSavedIlluminant(names.first(), backlight);
  // Needed even after a load, which sends nothing when it returns early; after a successful load
  // the pages are updated twice.
  emit sgUpdateView();
}

// ---- Files

bool LightingParametersModel::readMeasurementFromAscii(const QString& path, KvCT::MeasuredColorValue& out) {
  if (path.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("LightingParametersModel::readMeasurementFromAscii(): Empty filename."));
    return false;
  }
  // The path as given: a Latin-1 form would lose every other character.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    logError(LOG_LOCATION,
             QStringLiteral("LightingParametersModel::readMeasurementFromAscii(): Error opening file '%1'.").arg(path));
    return false;
  }
  // Numbers up to the end or to the first token that is not one, each read
  // in single precision as the "%f" scan reads it.
  std::vector<double> numbers;
  QTextStream stream(&file);
  while (!stream.atEnd()) {
    QString token;
    stream >> token;
    // Trailing white space is not yet the end of the stream, so after the last number one more
    // read gives an empty token, which ends the loop.
    if (token.isEmpty())
      break;
    bool ok = false;
    // Single precision shows in the result: "0.1" is stored as about 0.10000000149. Numbers must
    // be separated by white space, as "0.1,0.2" is one token that does not convert and stops the
    // scan.
    const float number = token.toFloat(&ok);
    if (!ok)
      break;
    numbers.push_back(double(number));
  }
  file.close();
  // The count alone decides the meaning. Words after the 36th number do no harm because the scan
  // has stopped there, but a 37th number makes the file unrecognized.
  if (numbers.size() == 36) {
    out.addColorValue(new KvCT::SpectralColorValue(numbers, kCalibrationStandardKvGA));
  } else if (numbers.size() == 3) {
    out.addColorValue(new KvCT::XYZColorValue(numbers[0], numbers[1], numbers[2]));
  } else {
    logError(LOG_LOCATION, QStringLiteral("LightingParametersModel::readMeasurementFromAscii(): Unrecognized "
                                          "measurement, File='%1', coordinates=%2.")
                               .arg(path)
                               .arg(numbers.size()));
    return false;
  }
  // The model's lighting is not touched; the result reaches the caller only through out.
  emit sgAnimateUpdate(kLightingStep);
  return true;
}

bool LightingParametersModel::readLightingSettings(const QString& path) {
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  QString text;
  if (!cxf->readCxfFile(path, text)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to read Lighting Settings from file - %1").arg(path));
    return false;
  }
  if (!deSerializeAndUpdate(text)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to de-serialize Lighting Settings from - %1").arg(path));
    return false;
  }
  return true;
}

bool LightingParametersModel::saveToFile(const QString& path) {
  if (path.isEmpty())
    return false;
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  // Serialized before the target is touched, so a lighting that cannot be serialized never reaches
  // the file.
  const QString text = cxf->serializeLightingToCxf(*lighting_);
  if (text.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Could not save file, error serializing to cxf. filename: %1").arg(path));
    return false;
  }
  // Written whole or not at all: a failed write keeps the old file.
  if (FolderUtils::writeUtf8Text(path, text) != FolderUtils::TextWrite::Written) {
    logError(LOG_LOCATION, QStringLiteral("Could not save file, error opening file. filename: %1").arg(path));
    return false;
  }
  return true;
}

bool LightingParametersModel::loadFromProfile(const QString& path) {
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  const QString text = cxf->profileCxfData(path);
  // A profile that yields no lighting text ends quietly with false; only text that is present but
  // does not decode is logged.
  if (text.isEmpty())
    return false;
  if (!deSerializeAndUpdate(text)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to deSerialize and update from profile: %1").arg(path));
    return false;
  }
  return true;
}

bool LightingParametersModel::deSerializeAndUpdate(const QString& cxfText) {
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  // Decoded aside: a failure leaves the lighting as it was.
  LightingInfo decoded;
  if (!cxf->deSerializeLightingFromCxf(cxfText, decoded))
    return false;
  *lighting_ = decoded;
  // An unnamed lighting counts as the latest ambient measurement, to which useMeasuredAmbient
  // returns. A named one belongs to a saved file and leaves the kept spectrum alone.
  if (decoded.name().isEmpty())
    measuredAmbient_ = decoded.spectrum;
  emit sgAnimateUpdate(kLightingStep);
  if (decoded.kind() == LightingInfo::kSpectrum) {
    // The name came from a file: only a file name inside the ambient folder.
    const QString fileName = LightingInfo::fileNameFor(decoded.name());
    if (!fileName.isEmpty()) {
      const QString path = WorkspaceUtilities::spectroAmbientMeasurementsPath() + fileName + kCxfSuffix;
      // An existing measurement of the same name is kept, never overwritten by the one from the
      // settings file or profile.
      if (!QFile::exists(path)) {
        KvCT::MeasuredColorValue ambient(eIlluminationAmbient, nullptr);
        ambient.addColorValue(new KvCT::SpectralColorValue(decoded.spectrum));
        saveMeasuredColorToCxf(ambient, path);
      }
    }
  }
  // Sent after the file is written, so a view that lists the saved measurements in response
  // already finds the new name.
  emit sgUpdateView();
  return true;
}

// ---- Light-box data

bool LightingParametersModel::loadBacklightDataFromProfile(const QString& path) {
  // Sent before anything is read, so these steps are announced even when the load then fails.
  for (Step step : {Step::TransmissiveTestChart1, Step::TransmissiveLightSource, Step::TransmissiveMeasurement1,
                    Step::TransmissiveTestChart2, Step::TransmissiveMeasurement2, Step::TransmissiveBacklight,
                    Step::TransmissiveIccProfile})
    emit sgAnimateUpdate(step);
  const QString fileName = QFileInfo(path).fileName();
  int version = 0;
  std::unique_ptr<Cxf3TransmissiveProfileFile> document(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
  if (!document || !testChart_) {
    logError(LOG_LOCATION, QStringLiteral("Unable to load Cxf data from profile %1.").arg(fileName));
    return false;
  }
  document->setSession(RunningWorkflow::session());
  // The chart is loaded for a step that follows from the running workflow:
  // PrinterTransmissiveProfile uses the backlight step, every other kind the viewing light-box
  // step.
  const int step = toNumber(RunningWorkflow::kind() == WorkflowKind::PrinterTransmissiveProfile
                                ? Step::TransmissiveBacklight
                                : Step::TarvoTransViewingLightBox);
  bool read = false;
  // An exception leaves read false and so ends in the same logged failure as a load that returns
  // false.
  try {
    read = document->load(*testChart_, toStep(step));
  } catch (const std::exception&) {
  }
  if (!read) {
    logError(LOG_LOCATION, QStringLiteral("Failed to deSerialize and update from profile %1.").arg(fileName));
    return false;
  }
  if (!Utilities::checkMeasurementColorSpace(*testChart_))
    return false;
  int standard = -1;
  document->calibrationStandard(standard);
  // The document is released before the signals, so no receiver runs while it is still held. The
  // calibration standard therefore has to be fetched first.
  document.reset();
  emit sgSetMeasurementCalibration(eDeviceCalibrationStandard(standard));
  emit sgMeasurementFileLoaded();
  emit sgUpdateView();
  emit sgTestChartInfoUpdated();
  return true;
}

bool LightingParametersModel::importBacklightMeasurements(const QString& path) {
  if (path.isEmpty() || !testChart_)
    return false;
  std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> document(Cxf3TransmissiveMeasurementFile1_1::create(path, 3));
  if (!document)
    return false;
  document->setSession(RunningWorkflow::session());
  bool read = false;
  try {
    read = document->load(*testChart_, RunningWorkflow::step());
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  document.reset();
  if (!Utilities::checkMeasurementColorSpace(*testChart_))
    return false;
  // Whether the view is refreshed depends on the colour space check alone; the outcome of the
  // load, false after an exception too, only decides the return value.
  emit sgUpdateView();
  return read;
}

bool LightingParametersModel::exportBacklightMeasurements(const QString& path) {
  if (path.isEmpty() || !testChart_)
    return false;
  std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> document(Cxf3TransmissiveMeasurementFile1_1::create(path, 3));
  if (document)
    document->setSession(RunningWorkflow::session());
  try {
    // A document that could not be created gives false through the short circuit, without a log
    // entry.
    return document && document->saveChart(*testChart_);
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
    return false;
  }
}

void LightingParametersModel::ensureViewingSpotPatches() {
  // The reflective patches stand for both sets, which are created together below, so a chart that
  // already has some keeps its measurements.
  if (!testChart_ || testChart_->getNumberViewingReflectiveSpotPatches() > 0)
    return;
  const int chartType = testChart_->getTestChartType();
  testChart_->setViewingReflectiveSpotPatches(TestChartWrapper::createBlankPatches(chartType, 1, 1));
  testChart_->setViewingEmissiveSpotPatches(TestChartWrapper::createBlankPatches(chartType, 1, 1));
}

void LightingParametersModel::resetViewingMeasurements() {
  // A chart whose calibration standard is 1 keeps its measurements; for others the values are
  // cleared first and the state is set for the running workflow afterwards.
  if (!testChart_ || testChart_->getCalibrationStandard() == 1)
    return;
  testChart_->clearChartMeasurements();
  testChart_->setMeasurementState(1, RunningWorkflow::kind());
}
