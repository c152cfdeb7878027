#include "core/TestChartInfo.h"

#include "core/Product.h"

#include "core/BaseSettings.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/InstrumentNames.h"
#include "core/PaperSizes.h"
#include "core/PatchVec.h"
#include "core/PrinterTypes.h"
#include "core/Settings.h"
#include "core/Logger.h"
#include "core/SpotCorrection.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
const int kChartToEngine[19] = {1, 2, 3, 4, 0, 5, 6, 7, 8, 9, 10, 11, 12, 18, 17, 13, 14, 15, 16};

// A non-empty text of decimal digits and minus signs only.
bool isDigitsOnly(const QString& text) {
  if (text.isEmpty())
    return false;
  for (const QChar c : text)
    if (!c.isDigit() && c != QLatin1Char('-'))
      return false;
  return true;
}

int toNumber(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  return ok ? value : 0;
}

double toDecimal(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? value : 0.0;
}

QString flagText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
bool readFlag(const QString& text) { return text == QLatin1String("True"); }
QString lengthText(double mm) { return QString::number(mm, 'f', 2); }

// The code of a name in a table; fallback when the table has none.
int codeForName(const QMap<int, QString>& table, const QString& name, int fallback) {
  for (auto it = table.constBegin(); it != table.constEnd(); ++it)
    if (it.value() == name)
      return it.key();
  return fallback;
}

// Which group of the attribute reader a step enters: viewing 0, second chart
// 1, measurement 2, layout 3, chart 4; -1 reads nothing.
int entryGroup(Step step) {
  switch (step) {
    case Step::TransmissiveBacklight:
    case Step::TransmissiveIccProfile:
    case Step::TarvoTransViewingLightBox:
    case Step::TarvoTransIccProfile:
      return 0;
    case Step::TransmissiveTestChart2:
    case Step::TransmissiveMeasurement2:
      return 1;
    case Step::Measurement:
    case Step::TransmissiveMeasurement1:
      return 2;
    case Step::TestChart:
    case Step::TransmissiveTestChart1:
    case Step::TransmissiveLightSource:
    case Step::TarvoTransPatchSet:
    case Step::TarvoTransTestChart:
    case Step::TarvoTransMeasureMedia:
    case Step::TarvoTransLightBox:
    case Step::TarvoTransMeasurement:
      return 3;
    case Step::PatchSet:
      return 4;
    default:
      return -1;
  }
}

const QStringList& groupKeys(int group) {
  static const QStringList groups[5] = {
      {QStringLiteral("ViewingLightgboxMeasurementsUsed"), QStringLiteral("NumberViewingReflectiveSpotPatches"),
       QStringLiteral("NumberViewingEmissiveSpotPatches")},
      {QStringLiteral("NumberSecondChartPatches"), QStringLiteral("NumberOfSecondaryPatchesToGenerate")},
      {QStringLiteral("MeasurementPerPatch"), QStringLiteral("MeasurementMode"),
       QStringLiteral("LowTestChartResolution"), QStringLiteral("PrinterType"), QStringLiteral("PaperType"),
       QStringLiteral("PrinterName"), QStringLiteral("Paper"), QStringLiteral("SelectedMeasurementCondition")},
      {QStringLiteral("NumberLightTablePatches"), QStringLiteral("ViewingLightgboxMeasurementsUsed"),
       QStringLiteral("NumberViewingReflectiveSpotPatches"), QStringLiteral("NumberViewingEmissiveSpotPatches"),
       QStringLiteral("numberCorePatches"), QStringLiteral("NumberReflectiveSpotPatches"),
       QStringLiteral("NumberEmissiveSpotPatches"), QStringLiteral("NumberReflectiveMediaSpotPatches"),
       QStringLiteral("PaperFormat"), QStringLiteral("PaperOrientation"), QStringLiteral("MeasurementDevice"),
       QStringLiteral("MeasurementDeviceSerialNumber"), QStringLiteral("MeasurementMode"),
       QStringLiteral("DimensionUnit"), QStringLiteral("PrintMarginTop"), QStringLiteral("PrintMarginBottom"),
       QStringLiteral("PrintMarginLeft"), QStringLiteral("PrintMarginRight"),
       QStringLiteral("HeaderEdgeSizePercent"), QStringLiteral("PatchSizeWidthPercent"),
       QStringLiteral("PatchSizeHeightPercent"), QStringLiteral("PatchSizeWidthValue"),
       QStringLiteral("PatchSizeHeightValue"), QStringLiteral("UsePatchSettingDefaults"),
       QStringLiteral("UseLegacyTestChart"), QStringLiteral("PageWidth"), QStringLiteral("PageHeight"),
       QStringLiteral("NumberPatchPages"), QStringLiteral("NumberPatchRows"), QStringLiteral("NumberPatchColumns"),
       QStringLiteral("BarCodeEnabled"), QStringLiteral("TightMarginsEnabled")},
      {QStringLiteral("ScramblePatches"), QStringLiteral("MeasurementMode"), QStringLiteral("numLinearSteps"),
       QStringLiteral("linearMeasurements"), QStringLiteral("PLUS_1_COLOR"), QStringLiteral("PLUS_2_COLOR"),
       QStringLiteral("PLUS_3_COLOR"), QStringLiteral("PLUS_4_COLOR"), QStringLiteral("TitleString"),
       QStringLiteral("ControlWedgeType"), QStringLiteral("OptimizeProfile"), QStringLiteral("ImagePath"),
       QStringLiteral("TestChartType"), QStringLiteral("ColorSpace"), QStringLiteral("InkLimit"),
       QStringLiteral("numberCorePatches"), QStringLiteral("numberImagePatches"),
       QStringLiteral("numberSpotPatches"), QStringLiteral("ColorCorrectionPatchCount"),
       QStringLiteral("DarkLightRatio"), QStringLiteral("LockWriteProtection"), QStringLiteral("WriteProtected"),
       QStringLiteral("Media_Type")}};
  return groups[group];
}

// Attribute key of each counted kind, in the collection's kind order.
const QStringList& countKeys() {
  static const QStringList keys{QStringLiteral("numberCorePatches"),
                                QStringLiteral("numberImagePatches"),
                                QStringLiteral("numberSpotPatches"),
                                QStringLiteral("NumberLightTablePatches"),
                                QStringLiteral("NumberReflectiveSpotPatches"),
                                QStringLiteral("NumberEmissiveSpotPatches"),
                                QStringLiteral("NumberReflectiveMediaSpotPatches"),
                                QStringLiteral("NumberSecondChartPatches"),
                                QStringLiteral("NumberViewingReflectiveSpotPatches"),
                                QStringLiteral("NumberViewingEmissiveSpotPatches")};
  return keys;
}

}  // namespace

const QStringList& TestChartInfo::countAttributeKeys() { return countKeys(); }

namespace {

// The print spaces followed by the display spaces, each once.
KvCT::ByFirstColorSpace measurementSpaces() {
  KvCT::ByFirstColorSpace spaces;
  for (KvCT::KvColorSpace space : KvCT::ColorValue::printMeasurementColorSpaces())
    if (!spaces.contains(space))
      spaces.append(space);
  for (KvCT::KvColorSpace space : KvCT::ColorValue::displayMeasurementColorSpaces())
    if (!spaces.contains(space))
      spaces.append(space);
  return spaces;
}

KvCT::ByFirstColorSpace printSpaces() {
  KvCT::ByFirstColorSpace spaces;
  for (KvCT::KvColorSpace space : KvCT::ColorValue::printMeasurementColorSpaces())
    if (!spaces.contains(space))
      spaces.append(space);
  return spaces;
}
}  // namespace

int chartTypeToEngineChart(int chartType) {
  return chartType >= 0 && chartType <= 18 ? kChartToEngine[chartType] : 19;
}

int engineChartToChartType(int engineChart) {
  for (int type = 0; type <= 18; ++type)
    if (kChartToEngine[type] == engineChart)
      return type;
  return -1;
}

const QMap<int, QString>& testChartTypeNames() {
  static const QMap<int, QString> names = [] {
    const char* const texts[] = {"RGB 50 Patches",    "RGB 343 patches",   "RGB 729 patches",  "RGB 1728 patches",
                                 "CMYK 50 Patches",   "CMYK 328 patches",  "CMYK 530 patches", "CMYK 917 patches",
                                 "CMYK 1379 patches", "CMYK 2989 patches", "ECI",              "IT8.7 3",
                                 "IT8.7 4",           "RGB Variable",      "CMYK Variable",    "CMYK + 1",
                                 "CMYK + 2",          "CMYK + 3",          "CMYK + 4",         "Linear RGB",
                                 "Linear CMYK",       "Linear CMYK + 1",   "Linear CMYK + 2",  "Linear CMYK + 3",
                                 "Linear CMYK + 4"};
    QMap<int, QString> m;
    for (int i = 0; i < 25; ++i)
      m.insert(i, QString::fromLatin1(texts[i]));
    return m;
  }();
  return names;
}

TestChartInfo::TestChartInfo() : QObject(nullptr), collection_(nullptr), spotSources_(nullptr) {
  // Queued receivers and signal spies need the name of the grey-chart type.
  static const int registered = qRegisterMetaType<REZGrayChartType>("REZGrayChartType");
  Q_UNUSED(registered);
  plusNColorInfo_ = new PlusNColorInfo();
  ownsPlusNColorInfo_ = true;
  TestChartInfo::reset();
}

TestChartInfo::TestChartInfo(const TestChartInfo& other)
    : QObject(nullptr), collection_(nullptr), spotSources_(nullptr), sessionSource_(other.sessionSource_) {
  static const int registered = qRegisterMetaType<REZGrayChartType>("REZGrayChartType");
  Q_UNUSED(registered);
  *this = other;
}

TestChartInfo& TestChartInfo::operator=(const TestChartInfo& other) {
  if (this == &other)
    return *this;
  title_ = other.title_;
  fileBaseName_ = other.fileBaseName_;
  controlWedgeType_ = other.controlWedgeType_;
  paperFormat_ = other.paperFormat_;
  paperOrientation_ = other.paperOrientation_;
  measurementDevice_ = other.measurementDevice_;
  serialNumber_ = other.serialNumber_;
  testChartType_ = other.testChartType_;
  dimensionUnit_ = other.dimensionUnit_;
  mediaType_ = other.mediaType_;
  if (ownsPlusNColorInfo_)
    delete plusNColorInfo_;
  plusNColorInfo_ = new PlusNColorInfo(*other.plusNColorInfo_);
  ownsPlusNColorInfo_ = true;
  optimizeProfile_ = other.optimizeProfile_;
  // A copied chart never carries less than 200 % ink.
  inkLimit_ = std::max(other.inkLimit_, 200);
  colorCorrectionPatchCount_ = other.colorCorrectionPatchCount_;
  marginTop_ = other.marginTop_;
  marginBottom_ = other.marginBottom_;
  marginLeft_ = other.marginLeft_;
  marginRight_ = other.marginRight_;
  headerEdgeSizePercent_ = other.headerEdgeSizePercent_;
  patchWidthPercent_ = other.patchWidthPercent_;
  patchHeightPercent_ = other.patchHeightPercent_;
  patchWidth_ = other.patchWidth_;
  patchHeight_ = other.patchHeight_;
  pageWidth_ = other.pageWidth_;
  pageHeight_ = other.pageHeight_;
  numberPatchPages_ = other.numberPatchPages_;
  numberPatchRows_ = other.numberPatchRows_;
  numberPatchColumns_ = other.numberPatchColumns_;
  rowsPerPage_ = other.rowsPerPage_;
  lockWriteProtection_ = other.lockWriteProtection_;
  writeProtected_ = other.writeProtected_;
  barCode_ = other.barCode_;
  tightMargins_ = other.tightMargins_;
  usePaperFormat_ = other.usePaperFormat_;
  scramblePatches_ = other.scramblePatches_;
  numLinearSteps_ = other.numLinearSteps_;
  linearMeasurements_ = other.linearMeasurements_;
  clearPatches();
  allPatches_ = other.allPatches_;
  fullListIsSecondChart_ = other.fullListIsSecondChart_;
  collection_ = other.collection_;
  spotSources_ = other.spotSources_;
  selectedCondition_ = other.selectedCondition_;
  measurementCalibration_ = other.measurementCalibration_;
  targetCalibration_ = other.targetCalibration_;
  secondaryPatches_ = other.secondaryPatches_;
  legacyChart_ = other.legacyChart_;
  measurementMode_ = other.measurementMode_;
  darkLightRatio_ = other.darkLightRatio_;
  lightTemplate_ = other.lightTemplate_;
  usesLightTemplate_ = other.usesLightTemplate_;
  colorSpace = other.colorSpace;
  lowResolution_ = other.lowResolution_;
  measurementsPerPatch_ = other.measurementsPerPatch_;
  printerType_ = other.printerType_;
  printerName_ = other.printerName_;
  paperType_ = other.paperType_;
  paper_ = other.paper_;
  usePatchSettingDefaults_ = other.usePatchSettingDefaults_;
  imagePath_ = other.imagePath_;
  controlWedgeSelected = other.controlWedgeSelected;
  return *this;
}

TestChartInfo::~TestChartInfo() {
  if (ownsPlusNColorInfo_)
    delete plusNColorInfo_;
}

void TestChartInfo::reset() {
  title_.clear();
  fileBaseName_.clear();
  controlWedgeType_ = -1;
  paperFormat_ = 16;
  paperOrientation_ = 1;
  // The handheld with its M3 head while the main frame has seen one.
  measurementDevice_ = Product::defaultMeasurementDeviceType();
  profileDevice_ = -1;
  serialNumber_ = 0;
  testChartType_ = -1;
  dimensionUnit_ = 2;
  mediaType_ = 1;
  optimizeProfile_.clear();
  inkLimit_ = 300;
  colorCorrectionPatchCount_ = 0;
  marginTop_ = marginBottom_ = marginLeft_ = marginRight_ = 0;
  headerEdgeSizePercent_ = 0;
  patchWidthPercent_ = patchHeightPercent_ = 0;
  patchWidth_ = patchHeight_ = 0;
  pageWidth_ = pageHeight_ = 50.0;
  numberPatchPages_ = numberPatchRows_ = numberPatchColumns_ = 0;
  lockWriteProtection_ = writeProtected_ = false;
  barCode_ = tightMargins_ = false;
  usePaperFormat_ = true;
  scramblePatches_ = false;
  numLinearSteps_ = 28;
  linearMeasurements_.clear();
  clearPatches();
  measurementCalibration_ = -1;
  targetCalibration_ = -1;
  secondaryPatches_ = 100;
  loadingAttributes_ = false;
  viewingLightboxUsed_ = false;
  legacyChart_ = false;
  measurementMode_ = (measurementDevice_ == 2 || measurementDevice_ == 9) ? 6 : 1;
  darkLightRatio_ = 50;
  lightTemplate_ = -1;
  usesLightTemplate_ = false;
  colorSpace = -1;
  lowResolution_ = false;
  measurementsPerPatch_ = 0;
  printerType_ = 0;
  printerName_.clear();
  paperType_ = 0;
  paper_.clear();
  usePatchSettingDefaults_ = true;
  imagePath_.clear();
  controlWedgeSelected = false;
}

QString TestChartInfo::getTitle() const { return title_.isEmpty() ? fileBaseName_ : title_; }

QString TestChartInfo::getFileBaseName() const { return fileBaseName_.isEmpty() ? title_ : fileBaseName_; }

void TestChartInfo::setMeasurementDevice(int device) {
  measurementDevice_ = device;
  emit sgGrayChartTypeUpdated(grayChartTypeForDevice(device));
}

QString TestChartInfo::getMeasurementDeviceName() const {
  return InstrumentNames::chartInstrumentNames().value(MeasurementDevice(measurementDevice_));
}

REZGrayChartType TestChartInfo::grayChartTypeForDevice(int device) {
  switch (device) {
    case 0: case 1: case 4: case 6: case 7: case 8: return 1;
    default: return 0;
  }
}

void TestChartInfo::setMeasurementModeFromText(const QString& text) {
  int mode = isDigitsOnly(text) ? toNumber(text) : codeForName(InstrumentNames::scanModeNames(), text, 0);
  measurementMode_ = mode == 0 ? 1 : mode;
}

void TestChartInfo::updateControlWedgeTypeFromTitle() {
  if (controlWedgeType_ != -1)
    return;
  const QString title = getTitle();
  if (title.isEmpty())
    return;
  const int wedge = controlWedgeId(title);
  if (wedge != -1)
    controlWedgeType_ = wedge;
}

void TestChartInfo::setInkLimit(int percent) {
  inkLimit_ = std::max(percent, 120);
  if (!loadingAttributes_)
    emit sgInkLimitUpdated(inkLimit_);
}

PlusNColor TestChartInfo::getPlusNColor(int channel) const { return plusNColorInfo_->getColor(channel); }

void TestChartInfo::setPlusNColor(int channel, const PlusNColor& color) { plusNColorInfo_->setColor(channel, color); }

void TestChartInfo::setPlusNColorInfo(PlusNColorInfo* set, bool owned) {
  if (!set || set == plusNColorInfo_) {
    if (set)
      ownsPlusNColorInfo_ = owned;
    return;
  }
  if (ownsPlusNColorInfo_)
    delete plusNColorInfo_;
  plusNColorInfo_ = set;
  ownsPlusNColorInfo_ = owned;
}

void TestChartInfo::setMeasurementState(int standard, WorkflowKind workflow) {
  measurementCalibration_ = standard;
  // Optimisation, print QA and data analysis compare against a reference
  // whose standard stays its own.
  if (workflow != WorkflowKind::PrinterProfileOptimization && workflow != WorkflowKind::PrinterQA &&
      workflow != WorkflowKind::DataAnalysis)
    targetCalibration_ = standard;
}

QMap<QString, QString> TestChartInfo::getAttributes() const {
  QMap<QString, QString> m;
  m.insert(QStringLiteral("TitleString"), getTitle());
  const QString wedge = controlWedgeName(controlWedgeType_);
  if (!wedge.isEmpty())
    m.insert(QStringLiteral("ControlWedgeType"), wedge);
  m.insert(QStringLiteral("PaperFormat"), QString::number(paperFormat_));
  m.insert(QStringLiteral("SelectedMeasurementCondition"), QString::number(selectedCondition_));
  m.insert(QStringLiteral("PaperOrientation"), PaperOrientation::names().value(paperOrientation_));
  // A discontinued instrument keeps its name, so a reopened file can still
  // tell which one read it.
  const MeasurementDevice device = MeasurementDevice(measurementDevice_);
  m.insert(QStringLiteral("MeasurementDevice"),
           InstrumentNames::chartInstrumentNames().value(device, InstrumentNames::spotInstrumentNames().value(device)));
  m.insert(QStringLiteral("MeasurementDeviceSerialNumber"), QString::number(serialNumber_));
  m.insert(QStringLiteral("MeasurementPerPatch"), QString::number(measurementsPerPatch_));
  m.insert(QStringLiteral("MeasurementMode"), QString::number(measurementMode_));
  m.insert(QStringLiteral("LowTestChartResolution"), flagText(lowResolution_));
  m.insert(QStringLiteral("OptimizeProfile"), optimizeProfile_);
  m.insert(QStringLiteral("ImagePath"), imagePath_);
  m.insert(QStringLiteral("TestChartType"), testChartTypeNames().value(testChartType_));
  m.insert(QStringLiteral("DimensionUnit"), QString::number(dimensionUnit_));
  m.insert(QStringLiteral("ColorSpace"), Settings::deviceColorSpaceChoices.value(colorSpace));
  m.insert(QStringLiteral("InkLimit"), QString::number(inkLimit_));
  const QStringList kinds = collection_.getKinds();
  for (int i = 0; i < kinds.size(); ++i)
    m.insert(countKeys().at(i), QString::number(collection_.getPatchCount(kinds.at(i))));
  m.insert(QStringLiteral("NumberOfSecondaryPatchesToGenerate"), QString::number(secondaryPatches_));
  m.insert(QStringLiteral("ColorCorrectionPatchCount"),
           Settings::spotCorrectionPatchChoices.value(colorCorrectionPatchCount_));
  m.insert(QStringLiteral("PrintMarginTop"), lengthText(marginTop_));
  m.insert(QStringLiteral("PrintMarginBottom"), lengthText(marginBottom_));
  m.insert(QStringLiteral("PrintMarginLeft"), lengthText(marginLeft_));
  m.insert(QStringLiteral("PrintMarginRight"), lengthText(marginRight_));
  m.insert(QStringLiteral("HeaderEdgeSizePercent"), QString::number(headerEdgeSizePercent_));
  m.insert(QStringLiteral("PatchSizeWidthPercent"), QString::number(patchWidthPercent_, 'f', 15));
  m.insert(QStringLiteral("PatchSizeHeightPercent"), QString::number(patchHeightPercent_, 'f', 15));
  m.insert(QStringLiteral("PatchSizeWidthValue"), lengthText(patchWidth_));
  m.insert(QStringLiteral("PatchSizeHeightValue"), lengthText(patchHeight_));
  m.insert(QStringLiteral("UsePatchSettingDefaults"), flagText(usePatchSettingDefaults_));
  m.insert(QStringLiteral("UseLegacyTestChart"), flagText(legacyChart_));
  m.insert(QStringLiteral("DarkLightRatio"), QString::number(darkLightRatio_));
  m.insert(QStringLiteral("PageWidth"), lengthText(pageWidth_));
  m.insert(QStringLiteral("PageHeight"), lengthText(pageHeight_));
  m.insert(QStringLiteral("NumberPatchPages"), QString::number(numberPatchPages_));
  m.insert(QStringLiteral("NumberPatchRows"), QString::number(numberPatchRows_));
  m.insert(QStringLiteral("NumberPatchColumns"), QString::number(numberPatchColumns_));
  m.insert(QStringLiteral("LockWriteProtection"), flagText(lockWriteProtection_));
  m.insert(QStringLiteral("WriteProtected"), flagText(writeProtected_));
  m.insert(QStringLiteral("BarCodeEnabled"), flagText(barCode_));
  m.insert(QStringLiteral("TightMarginsEnabled"), flagText(tightMargins_));
  m.insert(QStringLiteral("ScramblePatches"), flagText(scramblePatches_));
  m.insert(QStringLiteral("numLinearSteps"), QString::number(numLinearSteps_));
  m.insert(QStringLiteral("linearMeasurements"), linearMeasurements_);
  for (int channel = 1; channel <= 4; ++channel)
    m.insert(QStringLiteral("PLUS_%1_COLOR").arg(channel), PlusNColorInfo::toString(getPlusNColor(channel)));
  PrinterTypes* types = PrinterTypes::instance();
  m.insert(QStringLiteral("PrinterType"), types->getPrintingProcesses().value(printerType_));
  m.insert(QStringLiteral("PaperType"), types->getPaperTypes().value(paperType_));
  m.insert(QStringLiteral("PrinterName"), printerName_);
  m.insert(QStringLiteral("Paper"), paper_);
  m.insert(QStringLiteral("Media_Type"), types->getMediaTypes().value(mediaType_));
  m.insert(QStringLiteral("ViewingLightgboxMeasurementsUsed"), flagText(viewingLightboxUsed_));
  return m;
}

void TestChartInfo::setAttributes(const QMap<QString, QString>& map, WorkflowKind workflow, Step step) {
  loadingAttributes_ = true;
  lockWriteProtection_ = false;
  writeProtected_ = false;
  const int entry = entryGroup(step);
  if (entry >= 0) {
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
      for (int group = entry; group < 5; ++group) {
        if (!groupKeys(group).contains(it.key()))
          continue;
        // The chart group leaves the core count to the film pages in the
        // handheld transmissive workflow.
        if (group == 4 && workflow == WorkflowKind::PrinterTransmissiveProfile &&
            it.key() == QLatin1String("numberCorePatches"))
          continue;
        readAttribute(it.key(), it.value(), group, workflow, map);
        break;
      }
    }
  }
  updateControlWedgeTypeFromTitle();
  loadingAttributes_ = false;
}

void TestChartInfo::readMeasurementDevice(const QString& text, WorkflowKind workflow) {
  QString value = text;
  if (value == QLatin1String("ZaDav 2nd Generation")) {
    measurementDevice_ = 4;
    emit sgGrayChartTypeUpdated(1);
    return;
  }
  if (value == QLatin1String("QeTarvo (Compatibility Mode)"))
    value = tr("QeTarvo (Compatibility Mode)");
  if (value == QLatin1String("ZaDav") || value == QLatin1String("QeTarvo")) {
    measurementDevice_ = value == QLatin1String("ZaDav") ? 3 : 5;
    emit sgGrayChartTypeUpdated(0);
    return;
  }
  const MeasurementDeviceMap_t names = InstrumentNames::chartInstrumentNamesForWorkflow(workflow);
  for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
    if (it.value() == value) {
      measurementDevice_ = it.key();
      emit sgGrayChartTypeUpdated(grayChartTypeForDevice(it.key()));
      return;
    }
  }
  measurementDevice_ = 0;
  emit sgGrayChartTypeUpdated(1);
}

std::optional<int> TestChartInfo::wholeNumber(const QString& text, int most) {
  const QString digits = text.trimmed();
  bool whole = !digits.isEmpty();
  for (const QChar c : digits)
    whole = whole && c.isDigit() && c.unicode() < 128;
  const int value = whole ? digits.toInt(&whole) : 0;
  if (!whole || value > most)
    return std::nullopt;
  return value;
}

namespace {

int layoutCountLimit(const QString& key) {
  if (key == QLatin1String("NumberPatchPages"))
    return TestChartInfo::kMaxPatchPages;
  if (key == QLatin1String("NumberPatchRows"))
    return TestChartInfo::kMaxPatchRows;
  return TestChartInfo::kMaxPatchColumns;
}

}  // namespace

QString TestChartInfo::layoutCountDamage(const QString& key, const QString& text) {
  const int most = layoutCountLimit(key);
  if (wholeNumber(text, most))
    return QString();
  return QStringLiteral("\"%1\" holds \"%2\", which is no whole number from 0 to %3.").arg(key, text.left(40)).arg(most);
}

QString TestChartInfo::attributeDamage(const QMap<QString, QString>& attributes) {
  for (const char* key : {"NumberPatchPages", "NumberPatchRows", "NumberPatchColumns"}) {
    const auto it = attributes.constFind(QLatin1String(key));
    if (it == attributes.constEnd())
      continue;
    if (const QString damage = layoutCountDamage(QLatin1String(key), it.value()); !damage.isEmpty())
      return damage;
  }
  // A chart of every page, row and column full holds at most this many
  // patches of a kind.
  constexpr int kMostPatches = kMaxPatchPages * kMaxPatchRows * kMaxPatchColumns;
  for (const QString& key : countKeys()) {
    const auto it = attributes.constFind(key);
    if (it != attributes.constEnd() && !wholeNumber(it.value(), kMostPatches))
      return QStringLiteral("The chart's count \"%1\" = \"%2\" is no number of patches.").arg(key, it.value().left(40));
  }
  const auto space = attributes.constFind(QStringLiteral("ColorSpace"));
  if (space != attributes.constEnd()) {
    QStringList names = Settings::deviceColorSpaceChoices.values();
    names << QStringLiteral("Please select...");  // the choice's text untranslated
    if (!names.contains(space.value()))
      return QStringLiteral("\"ColorSpace\" holds \"%1\", which is no colour space of a chart (%2).")
          .arg(space.value().left(40), Settings::deviceColorSpaceChoices.values().mid(1).join(QStringLiteral(", ")));
  }
  return QString();
}

bool TestChartInfo::readAttribute(const QString& key, const QString& value, int group, WorkflowKind workflow,
                                  const QMap<QString, QString>& map) {
  const int countIndex = countKeys().indexOf(key);
  if (countIndex >= 0) {
    collection_.setStoredPatchCount(collection_.getKinds().at(countIndex), toNumber(value));
    return true;
  }
  if (key == QLatin1String("TitleString")) {
    title_ = value;
  } else if (key == QLatin1String("ControlWedgeType")) {
    controlWedgeType_ = controlWedgeId(value);
  } else if (key == QLatin1String("PaperFormat")) {
    paperFormat_ = isDigitsOnly(value) ? toNumber(value)
                                       : codeForName(PaperSizes::getNames(dimensionUnit_ != 0), value, 0);
    usePaperFormat_ = paperFormat_ != 0;
  } else if (key == QLatin1String("PaperOrientation")) {
    paperOrientation_ = codeForName(PaperOrientation::names(), value, 0);
  } else if (key == QLatin1String("SelectedMeasurementCondition")) {
    if (isDigitsOnly(value)) {
      selectedCondition_ = toNumber(value);
    } else {
      selectedCondition_ = -1;
      for (int condition = 0; condition < 4; ++condition) {
        if (value.contains(QStringLiteral("M%1").arg(condition))) {
          selectedCondition_ = condition;
          break;
        }
      }
    }
  } else if (key == QLatin1String("MeasurementDevice")) {
    readMeasurementDevice(value, workflow);
  } else if (key == QLatin1String("MeasurementDeviceSerialNumber")) {
    serialNumber_ = toNumber(value);
  } else if (key == QLatin1String("MeasurementPerPatch")) {
    measurementsPerPatch_ = toNumber(value);
  } else if (key == QLatin1String("MeasurementMode")) {
    if (group == 2 && map.contains(QStringLiteral("MeasurementScanningMode"))) {
      if (value.contains(QLatin1String("Strip"), Qt::CaseInsensitive))
        measurementMode_ = 1;
      else if (value.contains(QLatin1String("Spot"), Qt::CaseInsensitive))
        measurementMode_ = 3;
    } else {
      setMeasurementModeFromText(value);
    }
  } else if (key == QLatin1String("LowTestChartResolution")) {
    lowResolution_ = readFlag(value);
  } else if (key == QLatin1String("OptimizeProfile")) {
    optimizeProfile_ = value;
  } else if (key == QLatin1String("ImagePath")) {
    imagePath_ = value;
  } else if (key == QLatin1String("TestChartType")) {
    testChartType_ = codeForName(testChartTypeNames(), value, 0);
  } else if (key == QLatin1String("DimensionUnit")) {
    dimensionUnit_ = isDigitsOnly(value) ? toNumber(value) : codeForName(BaseSettings::paperDimensionUnits(), value, 0);
  } else if (key == QLatin1String("ColorSpace")) {
    colorSpace = codeForName(Settings::deviceColorSpaceChoices, value, 0);
  } else if (key == QLatin1String("InkLimit")) {
    setInkLimit(toNumber(value));
  } else if (key == QLatin1String("NumberOfSecondaryPatchesToGenerate")) {
    secondaryPatches_ = toNumber(value);
  } else if (key == QLatin1String("ColorCorrectionPatchCount")) {
    colorCorrectionPatchCount_ = codeForName(Settings::spotCorrectionPatchChoices, value, 0);
  } else if (key == QLatin1String("PrintMarginTop")) {
    marginTop_ = toDecimal(value);
  } else if (key == QLatin1String("PrintMarginBottom")) {
    marginBottom_ = toDecimal(value);
  } else if (key == QLatin1String("PrintMarginLeft")) {
    marginLeft_ = toDecimal(value);
  } else if (key == QLatin1String("PrintMarginRight")) {
    marginRight_ = toDecimal(value);
  } else if (key == QLatin1String("HeaderEdgeSizePercent")) {
    headerEdgeSizePercent_ = toNumber(value);
  } else if (key == QLatin1String("PatchSizeWidthPercent")) {
    patchWidthPercent_ = toDecimal(value);
  } else if (key == QLatin1String("PatchSizeHeightPercent")) {
    patchHeightPercent_ = toDecimal(value);
  } else if (key == QLatin1String("PatchSizeWidthValue")) {
    patchWidth_ = toDecimal(value);
  } else if (key == QLatin1String("PatchSizeHeightValue")) {
    patchHeight_ = toDecimal(value);
  } else if (key == QLatin1String("UsePatchSettingDefaults")) {
    usePatchSettingDefaults_ = readFlag(value);
  } else if (key == QLatin1String("UseLegacyTestChart")) {
    legacyChart_ = readFlag(value);
  } else if (key == QLatin1String("DarkLightRatio")) {
    darkLightRatio_ = toNumber(value);
  } else if (key == QLatin1String("PageWidth")) {
    pageWidth_ = toDecimal(value);
  } else if (key == QLatin1String("PageHeight")) {
    pageHeight_ = toDecimal(value);
  } else if (key == QLatin1String("NumberPatchPages")) {
    numberPatchPages_ = toNumber(value);
  } else if (key == QLatin1String("NumberPatchRows")) {
    numberPatchRows_ = toNumber(value);
  } else if (key == QLatin1String("NumberPatchColumns")) {
    numberPatchColumns_ = toNumber(value);
  } else if (key == QLatin1String("LockWriteProtection")) {
    lockWriteProtection_ = readFlag(value);
  } else if (key == QLatin1String("WriteProtected")) {
    writeProtected_ = readFlag(value);
  } else if (key == QLatin1String("BarCodeEnabled")) {
    barCode_ = readFlag(value);
  } else if (key == QLatin1String("TightMarginsEnabled")) {
    tightMargins_ = readFlag(value);
  } else if (key == QLatin1String("ScramblePatches")) {
    scramblePatches_ = readFlag(value);
  } else if (key == QLatin1String("numLinearSteps")) {
    numLinearSteps_ = toNumber(value);
  } else if (key == QLatin1String("linearMeasurements")) {
    linearMeasurements_ = value;
  } else if (key.startsWith(QLatin1String("PLUS_")) && key.endsWith(QLatin1String("_COLOR"))) {
    const int channel = key.mid(5, 1).toInt();
    setPlusNColor(channel, PlusNColorInfo::fromString(value));
  } else if (key == QLatin1String("PrinterType")) {
    printerType_ = codeForName(PrinterTypes::instance()->getPrintingProcesses(), value, 0);
  } else if (key == QLatin1String("PaperType")) {
    paperType_ = codeForName(PrinterTypes::instance()->getPaperTypes(), value, 0);
  } else if (key == QLatin1String("PrinterName")) {
    printerName_ = value;
  } else if (key == QLatin1String("Paper")) {
    paper_ = value;
  } else if (key == QLatin1String("Media_Type")) {
    mediaType_ = codeForName(PrinterTypes::instance()->getMediaTypes(), value, 0);
  } else if (key == QLatin1String("ViewingLightgboxMeasurementsUsed")) {
    viewingLightboxUsed_ = readFlag(value);
  } else {
    return false;
  }
  return true;
}

void TestChartInfo::setDimensionUnitByName(const QString& name) {
  dimensionUnit_ = codeForName(BaseSettings::paperDimensionUnits(), name, 0);
}

void TestChartInfo::setMediaTypeByName(const QString& name) {
  mediaType_ = codeForName(PrinterTypes::instance()->getMediaTypes(), name, 0);
}

bool TestChartInfo::isColorSpaceSupported(QString* error) const {
  if (Settings::printerTypeNames().contains(colorSpace))
    return true;
  if (error)
    *error = tr("Cannot import this file.\n\nColorspace setting not found or not supported.");
  return false;
}

bool TestChartInfo::checkPatchSize(QString* notice) const {
  if (notice && (patchWidth_ < 0.01 || patchHeight_ < 0.01))
    *notice = tr("This file does not contain patch size information.\n\nDefault values for the patch size will be "
                 "applied.\nAll patches will be imported, but the layout on the page may change.");
  return true;
}

int TestChartInfo::getNumberOfPages() const {
  const int cells = numberPatchRows_ * numberPatchColumns_;
  if (cells < 1)
    return 1;
  return int(std::ceil(double(allPatches_.size()) / double(cells)));
}

int TestChartInfo::getNumberOfRowsOnPage(int page) const {
  if (page > 0 && rowsPerPage_.size() >= 2 && page < rowsPerPage_.size())
    return rowsPerPage_.at(page - 1);
  const int t = measurementDevice_;
  const int r = numberPatchRows_;
  const int c = numberPatchColumns_;
  if ((t >= 5 && t <= 14) || t == 16)
    return r;
  // The handhelds' charts, and the earlier display colorimeter's, which
  // print by the same generic layout: full pages, the last as short as its
  // patches allow.
  if ((t >= 0 && t <= 4) || t == 15) {
    const int n = allPatches_.size();
    const int p = r * c > 0 ? int(std::ceil(double(n) / double(r * c))) : 1;
    if (page < p)
      return r;
    if (c <= 0)
      return 0;
    const int m = n - r * c * (p - 1);
    return m / c + (m % c ? 1 : 0);
  }
  return -1;
}

int TestChartInfo::getNumberOfColumnsOnPage(int page) const {
  const int c = numberPatchColumns_;
  if (measurementDevice_ != 10)
    return c;
  const int r = numberPatchRows_;
  if (r * c == 0)
    return c;
  const int n = allPatches_.size();
  const int p = int(std::ceil(double(n) / double(r * c)));
  if (page == p)
    return c - int(std::floor(double(r * c * page - n) / double(r)));
  return c;
}

QList<KvCT::Patch>& TestChartInfo::allPatches() {
  collection_.updateCombinedPatches();
  return allPatches_;
}

QList<KvCT::Patch>& TestChartInfo::getCollectionPatches(const QString& kind) {
  if (kind == KvCT::kPatchKindAll)
    return collection_.getCombinedPatches();
  return collection_.getPatches(kind);
}

QList<KvCT::Patch>& TestChartInfo::getPatches(const QString& kind, WorkflowSession session) {
  // The transmissive workflows answer with the list of the page being
  // measured, whatever kind is asked for.
  const WorkflowKind workflow = session.kind;
  if (workflow == WorkflowKind::PrinterTransmissiveProfile ||
      workflow == WorkflowKind::PrinterTarvoTransmissiveProfile) {
    const Step step = session.step;
    if (workflow == WorkflowKind::PrinterTarvoTransmissiveProfile) {
      if (step == Step::TarvoTransPatchSet || step == Step::TarvoTransTestChart || step == Step::TarvoTransMeasurement)
        return collection_.getPatches(KvCT::kPatchKindCore);
      if (step == Step::TarvoTransLightBox)
        return collection_.getPatches(KvCT::kPatchKindLightTable);
    } else {
      if (step == Step::TransmissiveTestChart1 || step == Step::TransmissiveMeasurement1)
        return collection_.getPatches(KvCT::kPatchKindCore);
      if (step == Step::TransmissiveLightSource)
        return collection_.getPatches(KvCT::kPatchKindLightTable);
      if (step == Step::TransmissiveMeasurement2)
        return collection_.getPatches(KvCT::kPatchKindSecondChart);
    }
    return allPatches_;
  }
  if (kind == KvCT::kPatchKindCore)
    return allPatches_;
  if (kind == KvCT::kPatchKindAll)
    return collection_.getCombinedPatches();
  return collection_.getPatches(kind);
}

QList<KvCT::Patch>& TestChartInfo::getAllKindsPatches() {
  collection_.updateFlatPatches();
  return collection_.getFlatPatches();
}

void TestChartInfo::setPatches(const QList<KvCT::Patch>& patches, const QString& kind) {
  if (kind == KvCT::kPatchKindAll)
    collection_.setAllPatches(patches);
  else
    collection_.setPatches(kind, patches);
  fullListIsSecondChart_ = kind == KvCT::kPatchKindSecondChart;
  allPatches_ = fullListIsSecondChart_ ? collection_.getPatches(KvCT::kPatchKindSecondChart)
                                       : collection_.getCombinedPatches();
  updateSelectedMeasurementCondition(ownerSession());
  emit sgTestChartUpdated(kind);
}

void TestChartInfo::setImagePatches(const QList<KvCT::Patch>& patches) {
  collection_.setPatches(KvCT::kPatchKindImage, patches);
  fullListIsSecondChart_ = false;
  allPatches_ = collection_.getCombinedPatches();
  updateSelectedMeasurementCondition(ownerSession());
}

QList<KvCT::Patch>& TestChartInfo::insertPatch(int index, const KvCT::Patch& patch, const QString& kind) {
  QList<KvCT::Patch>& list = collection_.insertPatch(index, patch, kind);
  collection_.updateCombinedPatches();
  return list;
}

void TestChartInfo::removePatch(int index, const QString& kind) {
  collection_.removePatch(index, kind);
  collection_.updateCombinedPatches();
}

void TestChartInfo::updateAllPatches() {
  collection_.updateCombinedPatches();
  fullListIsSecondChart_ = false;
  allPatches_ = collection_.getCombinedPatches();
}

void TestChartInfo::clearPatches() {
  collection_.clear();
  fullListIsSecondChart_ = false;
  allPatches_ = collection_.getCombinedPatches();
  selectedCondition_ = -1;
}

bool TestChartInfo::hasMeasuredColors(const QList<KvCT::Patch>& patches) const {
  QList<KvCT::Patch> copy = patches;
  return KvCT::PatchVec(copy).hasMeasuredColor(measurementSpaces());
}

bool TestChartInfo::hasMeasuredCorePatchesForCondition(int condition, WorkflowSession session) {
  return KvCT::PatchVec(getPatches(KvCT::kPatchKindCore, session))
      .hasMeasuredColor(measurementSpaces(), static_cast<eIlluminationMode>(condition));
}

bool TestChartInfo::hasAnyMeasuredColor(const QList<KvCT::Patch>& patches) const {
  QList<KvCT::Patch> copy = patches;
  return KvCT::PatchVec(copy).hasAtLeastOneMeasuredColor(printSpaces());
}

bool TestChartInfo::hasM0Measurements() const {
  QList<KvCT::Patch> copy = allPatches_;
  return KvCT::PatchVec(copy).hasMeasurementCondition(static_cast<eIlluminationMode>(0));
}

bool TestChartInfo::hasMeasuredColor() const { return hasMeasuredColors(allPatches_); }

bool TestChartInfo::hasIncompleteMeasurements() const {
  QList<KvCT::Patch> copy = allPatches_;
  return KvCT::PatchVec(copy).hasIncompleteMeasuredColor(measurementSpaces());
}

bool TestChartInfo::hasMeasuredCorePatches(WorkflowSession session) {
  return KvCT::PatchVec(getPatches(KvCT::kPatchKindCore, session)).hasAtLeastOneMeasuredColor(printSpaces());
}

KvCT::Patch* TestChartInfo::fileReading(int page, int row, int column, const KvCT::MeasuredColor& measured,
                                        WorkflowSession session, bool* refused) {
  if (refused)
    *refused = false;
  // Each list takes the reading in its own copy: a list still shared with
  // another chart is copied first, so the other never takes it.
  QList<KvCT::Patch>* lists[] = {&getCorePatches(), &getPatches(KvCT::kPatchKindCore, session)};
  KvCT::Patch* filed = nullptr;
  for (int l = 0; l < 2; ++l) {
    if (l == 1 && lists[1] == lists[0])
      break;
    for (KvCT::Patch& candidate : *lists[l]) {
      const KvCT::PatchLocation& at = candidate.location();
      if (at.page() != page || at.row() != row || at.column() != column)
        continue;
      if (!candidate.setMeasuredColor(measured)) {
        if (refused)
          *refused = true;
        return nullptr;
      }
      if (l == 0)
        filed = &candidate;
      break;
    }
  }
  return filed;
}

QList<int> TestChartInfo::getMeasurementConditions(WorkflowSession session) {
  QList<int> conditions;
  const QList<KvCT::Patch>& core = getPatches(KvCT::kPatchKindCore, session);
  if (core.isEmpty())
    return conditions;
  for (eIlluminationMode mode : core.first().mConditionList())
    conditions.append(mode);
  return conditions;
}

int TestChartInfo::updateSelectedMeasurementCondition(WorkflowSession session) {
  if (!hasMeasuredCorePatches(session)) {
    selectedCondition_ = -1;
    return selectedCondition_;
  }
  const QList<int> conditions = getMeasurementConditions(session);
  if (!conditions.contains(selectedCondition_))
    selectedCondition_ = conditions.isEmpty() ? -1 : conditions.first();
  return selectedCondition_;
}

void TestChartInfo::clearChartMeasurements() {
  for (const QString& kind : {KvCT::kPatchKindCore, KvCT::kPatchKindSpot, KvCT::kPatchKindImage,
                              KvCT::kPatchKindMarlune})
    KvCT::PatchVec(collection_.getPatches(kind)).clearMeasurements();
  refreshFullList();
  selectedCondition_ = -1;
}

// The full list holds copies: after measurements are cleared in the kinds it
// is taken again from the list it follows, so the measuring views and the
// profile builders do not keep the cleared readings.
void TestChartInfo::refreshFullList() {
  collection_.updateCombinedPatches();
  allPatches_ = fullListIsSecondChart_ ? collection_.getPatches(KvCT::kPatchKindSecondChart)
                                       : collection_.getCombinedPatches();
}

void TestChartInfo::clearMeasurements(const QStringList& kinds) {
  for (const QString& kind : kinds)
    KvCT::PatchVec(collection_.getPatches(kind)).clearMeasurements();
  refreshFullList();
}

// ---- Spot-colour sources

void TestChartInfo::setSpotColors(const QList<KvCT::Patch>& patches) {
  spotSources_.setPatches(KvCT::kPatchKindSpot, patches);
  updateSpotPatches();
}

void TestChartInfo::addSpotColors(const QList<KvCT::Patch>& patches) {
  spotSources_.appendPatches(KvCT::kPatchKindSpot, patches);
  updateSpotPatches();
}

void TestChartInfo::clearSpotColors() {
  spotSources_.removeKind(KvCT::kPatchKindSpot);
  collection_.removeKind(KvCT::kPatchKindSpot);
  updateSpotPatches();
}

void TestChartInfo::setColorCorrectionPatchCount(int mode) {
  colorCorrectionPatchCount_ = mode;
  updateSpotPatches();
}

bool TestChartInfo::addSpotColorRefs(const std::vector<_KvColor*>& colors) {
  QList<KvCT::Patch> made;
  KvCT::PatchVec patches(made);
  if (!patches.kvAddTargets(colors.data(), int(colors.size()))) {
    logError(LOG_LOCATION, QStringLiteral("Could not append KvColorRefs into list of patches"));
    return false;
  }
  if (!patches.updateTargetsWithProfile(optimizeProfile_)) {
    logError(LOG_LOCATION,
             QStringLiteral("Failed to convert spectral color to lab or lab to profile color space. [%1]")
                 .arg(optimizeProfile_));
    return false;
  }
  spotSources_.appendPatches(KvCT::kPatchKindSpot, made);
  updateSpotPatches();
  return true;
}

void TestChartInfo::updateSpotColorsWithProfile() {
  // Converted on a copy so a failure leaves the sources as they were.
  QList<KvCT::Patch> sources = getSpotColors();
  if (!KvCT::PatchVec(sources).updateTargetsWithProfile(optimizeProfile_)) {
    logError(LOG_LOCATION,
             QStringLiteral("Failed to convert target colors with profile [%1]").arg(optimizeProfile_));
    return;
  }
  spotSources_.setPatches(KvCT::kPatchKindSpot, sources);
  updateSpotPatches();
}

void TestChartInfo::updateSpotPatches() {
  const QList<KvCT::Patch> sources = getSpotColors();
  if (colorCorrectionPatchCount_ != 0 && colorCorrectionPatchCount_ != -1 && !sources.isEmpty())
    generateSpotCorrectionPatches();
  else
    collection_.setPatches(KvCT::kPatchKindSpot, sources);
  fullListIsSecondChart_ = false;
  allPatches_ = collection_.getCombinedPatches();
  updateSelectedMeasurementCondition(ownerSession());
}

void TestChartInfo::generateSpotCorrectionPatches() {
  const QList<KvCT::Patch> sources = getSpotColors();
  if (colorCorrectionPatchCount_ == 0 || colorCorrectionPatchCount_ == -1 || sources.isEmpty())
    return;
  generateSpotColorCorrection(optimizeProfile_, colorCorrectionPatchCount_, sources,
                              collection_.getPatches(KvCT::kPatchKindSpot));
  collection_.updateCombinedPatches();
  if (collection_.getPatches(KvCT::kPatchKindSpot).isEmpty())
    logError(LOG_LOCATION, QStringLiteral("Spot color correction patch generation failed."));
}

bool TestChartInfo::generateSpotColorCorrection(const QString& profilePath, int mode,
                                                const QList<KvCT::Patch>& sources, QList<KvCT::Patch>& output) {
  if (profilePath.isEmpty())
    return false;
  QList<KvCT::Patch> spots = sources;
  QList<KvCT::Patch> clusters;
  KvCT::PatchVec spotVec(spots);
  KvCT::PatchVec clusterVec(clusters);
  if (!SpotCorrection::generate(profilePath, mode, spotVec, clusterVec))
    return false;
  output = clusters;
  return true;
}
