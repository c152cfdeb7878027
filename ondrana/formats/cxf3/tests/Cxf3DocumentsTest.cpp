#include "core/CalibrationStandardNames.h"
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/Cxf3PatchSetFile.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "formats/cxf3/tests/OutsideDocuments.h"
#include "formats/cxf3/tests/StructureDamages.h"
#include "analysis/DataAnalysisModel.h"
#include "charts/ChartsRegistration.h"
#include "engine/Exception.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "core/WorkflowSettings.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

using namespace cxftest;

namespace {

QString documentsFile(const QString& name) {
  return vdt::test::makeTempFolder(QStringLiteral("cxfdocs")) + "/" + name;
}

// The measurement file the program writes of the chart, as its bytes; empty
// when the save fails.
QByteArray savedMeasurementFile(TestChartInfo& chart, const QString& file) {
  RecordedLog log;
  Cxf3MeasurementFile1_1 writer(&log.stream);
  writer.setPath(file);
  if (!writer.saveMeasurementsAndWrite(chart, {}))
    return QByteArray();
  return vdt::test::readFile(file);
}

KvCT::ColorValue* valueOf(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  EXPECT_NE(value, nullptr);
  if (value) {
    EXPECT_TRUE(value->setCoordinates(coordinates));
  }
  return value;
}

// A smooth reflectance spectrum, 380..730 nm every 10 nm, of the patch index.
std::vector<double> spectrumOf(int index, double shift) {
  std::vector<double> values;
  for (int i = 0; i < 36; ++i)
    values.push_back(0.05 + 0.8 * (0.5 + 0.45 * std::sin(0.17 * i + index * 0.9 + shift)));
  return values;
}

// CMYK patches with targets and, per condition, a spectrum and L*a*b* (in
// that order, or as an instrument hands them over, L*a*b* first).
QList<KvCT::Patch> measuredCmykPatches(int count, const QList<eIlluminationMode>& conditions,
                                       bool labFirst = false) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patch.addTargetColor(valueOf(KvCT::KvCS_CMYK, {10.0 * i, 5.0 + i, 50.0 - i, 2.5 * i}));
    for (eIlluminationMode condition : conditions) {
      const int code = int(condition);
      auto* measured = new KvCT::MeasuredColorValue(condition, &patch);
      if (labFirst)
        measured->addColorValue(valueOf(KvCT::KvCS_Lab, {40.0 + i, 5.0 * code, -3.0 * i}));
      measured->addColorValue(valueOf(KvCT::KvCS_Spectral, spectrumOf(i, code * 0.3)));
      if (!labFirst)
        measured->addColorValue(valueOf(KvCT::KvCS_Lab, {40.0 + i, 5.0 * code, -3.0 * i}));
      patch.addMeasuredColor(measured);
    }
    patches.append(patch);
  }
  return patches;
}

std::vector<double> coordinatesOf(const KvCT::ColorValue* value) {
  return value ? value->coordinates() : std::vector<double>();
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance,
                const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " [" << i << "]";
}

// Patch `index` as read back holds, in each condition, the spectrum written.
void expectSpectraAsWritten(const KvCT::Patch& loaded, const KvCT::Patch& written,
                            const QList<eIlluminationMode>& conditions, int index) {
  for (eIlluminationMode condition : conditions) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::MeasuredColorValue* source = nullptr;
    ASSERT_TRUE(loaded.measuredColor(condition, measured)) << index << "/" << condition;
    ASSERT_TRUE(written.measuredColor(condition, source));
    KvCT::ColorValue* spectrum = nullptr;
    KvCT::ColorValue* sourceSpectrum = nullptr;
    ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Spectral, spectrum)) << index << "/" << condition;
    ASSERT_TRUE(source->colorValue(KvCT::KvCS_Spectral, sourceSpectrum));
    expectNear(coordinatesOf(spectrum), coordinatesOf(sourceSpectrum), 1e-6, "spectrum");
  }
}

// `file` opened as its version's document and loaded as data set `role`.
bool loadedForAnalysis(const QString& file, DataAnalysisModel& model, int role) {
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
  return reader && reader->load(model, role);
}

// A current workflow for the version detection, removed after the test.
struct CurrentWorkflow {
  explicit CurrentWorkflow(int type) {
    WorkFlow::createInstance(toWorkflowKind(type));
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
  }
  ~CurrentWorkflow() {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

QString writtenText(const QString& file) { return QString::fromUtf8(vdt::test::readFile(file)); }

// The program's patch set of `patches` as targets, with `attributes`.
bool writePatchSet(const QString& file, const QList<KvCT::Patch>& patches,
                   const QMap<QString, QString>& attributes = {}) {
  RecordedLog log;
  Cxf3PatchSetFile1_1 writer(&log.stream);
  QList<KvCT::Patch> targets = patches;
  UniStringHolder target(QStringLiteral("Target"));
  if (!writer.addTargets(target.handle(), KvCT::KvCS_CMYK, targets))
    return false;
  if (!attributes.isEmpty() && !writer.addCustomAttributes(attributes))
    return false;
  writer.setPath(file);
  return writer.write();
}

}  // namespace

TEST(Cxf3PatchSetFile, VersionFromStringsClassifiesExactly) {
  struct Case {
    const char* creator;
    const char* application;
    const char* version;
    int expected;
  };
  const Case cases[] = {
      {"Korvel - Vantor", "Ondrana", "1.1.0", 3},
      {"Korvel - Vantor", "Ondrana", "1.1.1", 0},
      {"Korvel - Vantor", "Ondrana", "", 0},
      {"Korvel - Vantor", "", "", 2},
      // Part of the program's stamp is a damaged one, not an engine's file.
      {"Korvel - Vantor", "ondrana", "1.1.0", 0},
      {"Korvel - Vantor", "Verdanto", "1.1.0", 0},
      {"Korvel - Vantor", "", "1.1.0", 0},
      {"korvel - vantor", "Ondrana", "1.1.0", 0},
      {"Other Maker", "Ondrana", "1.1.0", 0},
      {"", "", "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cxf3PatchSetFile::versionFromStrings(c.creator, c.application, c.version), c.expected)
        << c.creator << "|" << c.application << "|" << c.version;
}

TEST(Cxf3PatchSetFile, TextVersionTellsStampedPlainAndForeignFiles) {
  useBundledEngine();
  RecordedLog log;
  QList<KvCT::Patch> patches = measuredCmykPatches(3, {});
  Cxf3PatchSetFile1_1 stamped(&log.stream);
  UniStringHolder target(QStringLiteral("Target"));
  ASSERT_TRUE(stamped.addTargets(target.handle(), KvCT::KvCS_CMYK, patches));
  const QString stampedText = stamped.toText();
  EXPECT_EQ(Cxf3PatchSetFile::fileVersionOfText(stampedText), 3);

  CxfIO plain(&log.stream);
  const int64_t color = makeColor({1.0, 2.0, 3.0, 4.0}, 9);
  ASSERT_TRUE(plain.addColors(QStringLiteral("Target"), &color, 1, 0));
  releaseColors(&color, 1);
  EXPECT_EQ(Cxf3PatchSetFile::fileVersionOfText(plain.toText()), 2);

  QString foreign = stampedText;
  ASSERT_TRUE(foreign.contains("Korvel - Vantor"));
  foreign.replace("Korvel - Vantor", "Another Maker");
  EXPECT_EQ(Cxf3PatchSetFile::fileVersionOfText(foreign), 0);
  EXPECT_EQ(Cxf3PatchSetFile::fileVersionOfText(QStringLiteral("no CxF3 at all")), 0);
}

// The core makes the header optional: a file without cc:FileInformation is
// of an unknown version, not an error.
TEST(Cxf3PatchSetFile, AFileWithoutFileInformationIsOfAnUnknownVersion) {
  useBundledEngine();
  CurrentWorkflow workflow(1);
  const QString file = documentsFile("no-header.cxf");
  vdt::test::writeFile(file,
                       "<?xml version='1.0'?><cc:CxF xmlns:cc='http://colorexchangeformat.com/CxF3-core'>"
                       "<cc:Resources><cc:ObjectCollection><cc:Object ObjectType='Target' Name='a' Id='a'>"
                       "<cc:DeviceColorValues><cc:ColorCMYK ColorSpecification='s'><cc:Cyan>1</cc:Cyan>"
                       "<cc:Magenta>2</cc:Magenta><cc:Yellow>3</cc:Yellow><cc:Black>4</cc:Black></cc:ColorCMYK>"
                       "</cc:DeviceColorValues></cc:Object></cc:ObjectCollection></cc:Resources></cc:CxF>");
  int version = -5;
  EXPECT_NO_THROW(version = Cxf3PatchSetFile::fileVersion(file));
  EXPECT_EQ(version, Cxf3PatchSetFile::kVersionUnknown);
}

// A file the program's later or earlier version stamped is told as such,
// never called damaged; a stamp that is no version of it stays damage.
TEST(Cxf3PatchSetFile, AFileOfAnotherVersionIsToldAsSuch) {
  useBundledEngine();
  CurrentWorkflow workflow(1);
  const QString file = documentsFile("stamped.txf");
  ASSERT_TRUE(writePatchSet(file, measuredCmykPatches(2, {})));
  const QByteArray sound = vdt::test::readFile(file);
  const QByteArray stamp = "Name=\"VantorAppVersion\" Value=\"1.1.0\"";
  ASSERT_TRUE(sound.contains(stamp));
  const struct {
    const char* version;
    const char* told;
  } cases[] = {
      {"1.2.0", "was written by a newer version of the program (1.2.0) and cannot be read by this one (1.1.0)."},
      {"2.0", "was written by a newer version of the program (2.0)"},
      {"1.1.1", "was written by a newer version of the program (1.1.1)"},
      {"1.0.9", "was written by an earlier version of the program (1.0.9) and cannot be read by this one (1.1.0)."},
      {"1.0", "was written by an earlier version of the program (1.0)"},
      {"1.1", "is damaged and was not read"},
      {"1.1.x", "is damaged and was not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    const QString copy = documentsFile("other version.txf");
    vdt::test::writeFile(copy, QByteArray(sound).replace(stamp, "Name=\"VantorAppVersion\" Value=\"" +
                                                                  QByteArray(c.version) + '"'));
    QString told;
    try {
      Cxf3PatchSetFile::fileVersion(copy);
    } catch (const Exception& e) {
      told = e.message();
    }
    EXPECT_TRUE(told.contains(QLatin1String(c.told))) << told.toStdString();
    EXPECT_EQ(told.contains(QLatin1String("damaged")), QByteArray(c.told).contains("damaged")) << told.toStdString();
  }
  EXPECT_EQ(Cxf3PatchSetFile::fileVersion(file), 3);
}

TEST(Cxf3PatchSetFile, FileVersionNeedsACurrentWorkflow) {
  useBundledEngine();
  // The documents ask for the workflow as the program has them ask.
  registerChartServices();
  const QString file = documentsFile("plain.cxf");
  vdt::test::writeFile(file, "x");
  EXPECT_THROW(Cxf3PatchSetFile::fileVersion(file), Exception);
  int version = -5;
  EXPECT_THROW(Cxf3PatchSetFile::open(file, version), Exception);
}

TEST(Cxf3PatchSetFile, PatchSetRoundTripOpensAsItsVersionAndValidates) {
  useBundledEngine();
  CurrentWorkflow workflow(1);
  RecordedLog log;
  const QString file = documentsFile("chart.txf");
  QList<KvCT::Patch> patches = measuredCmykPatches(4, {});
  {
    Cxf3PatchSetFile1_1 writer(&log.stream);
    UniStringHolder target(QStringLiteral("Target"));
    ASSERT_TRUE(writer.addTargets(target.handle(), KvCT::KvCS_CMYK, patches));
    ASSERT_TRUE(writer.addCustomAttributes({{"Printer", QString::fromUtf8("Pr\xc3\xa4gung 3")}, {"InkLimit", "280"}}));
    writer.setPath(file);
    ASSERT_TRUE(writer.write());
  }
  EXPECT_EQ(schemaErrors(file), "");
  EXPECT_FALSE(vdt::test::readFile(file).startsWith("\xef\xbb\xbf"));

  int version = 0;
  std::unique_ptr<Cxf3PatchSetFile> document(Cxf3PatchSetFile::open(file, version));
  ASSERT_EQ(version, 3);
  ASSERT_NE(document, nullptr);
  EXPECT_NE(dynamic_cast<Cxf3PatchSetFile1_1*>(document.get()), nullptr);
  EXPECT_EQ(document->path(), file);

  TestChartInfo chart;
  document->setSession(WorkflowModel::session());
  ASSERT_TRUE(document->loadPatchSet(chart));
  const QList<KvCT::Patch> loaded = chart.getAllPatches();
  ASSERT_EQ(loaded.size(), patches.size());
  for (int i = 0; i < loaded.size(); ++i) {
    KvCT::ColorValue* read = nullptr;
    KvCT::ColorValue* written = nullptr;
    ASSERT_TRUE(loaded[i].targetColor(KvCT::KvCS_CMYK, read));
    ASSERT_TRUE(patches[i].targetColor(KvCT::KvCS_CMYK, written));
    expectNear(coordinatesOf(read), coordinatesOf(written), 1e-6, "target " + std::to_string(i));
  }
  QString value = "untouched";
  EXPECT_TRUE(document->customAttribute("Printer", value));
  EXPECT_EQ(value, QString::fromUtf8("Pr\xc3\xa4gung 3"));
  value = "untouched";
  EXPECT_FALSE(document->customAttribute("Paper", value));
  EXPECT_EQ(value, "untouched");
  QMap<QString, QString> attributes;
  EXPECT_TRUE(document->customAttributes(attributes));
  EXPECT_EQ(attributes.value("InkLimit"), "280");
  EXPECT_TRUE(document->hasTargets());
}

TEST(Cxf3PatchSetFile, UnstampedFileOpensAsVersionOneZeroAndForeignAsNone) {
  useBundledEngine();
  CurrentWorkflow workflow(1);
  RecordedLog log;
  const QString plainFile = documentsFile("plain.txf");
  {
    CxfIO writer(&log.stream);
    const int64_t color = makeColor({1.0, 2.0, 3.0, 4.0}, 9);
    ASSERT_TRUE(writer.addColors(QStringLiteral("Target"), &color, 1, 0));
    releaseColors(&color, 1);
    writer.setPath(plainFile);
    ASSERT_TRUE(writer.write());
  }
  int version = 0;
  std::unique_ptr<Cxf3PatchSetFile> plain(Cxf3PatchSetFile::open(plainFile, version));
  EXPECT_EQ(version, 2);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<Cxf3PatchSetFile1_1*>(plain.get()), nullptr);

  QString foreign = writtenText(plainFile);
  foreign.replace("Korvel - Vantor", "Another Maker");
  const QString foreignFile = documentsFile("foreign.txf");
  vdt::test::writeFile(foreignFile, foreign.toUtf8());
  version = -1;
  EXPECT_EQ(Cxf3PatchSetFile::open(foreignFile, version), nullptr);
  EXPECT_EQ(version, 0);
}

TEST(Cxf3PatchSetFile, PlaceholderTargetReadsAsAnEmptyChart) {
  useBundledEngine();
  CurrentWorkflow workflow(1);
  RecordedLog log;
  const QString file = documentsFile("empty.txf");
  {
    Cxf3PatchSetFile1_1 writer(&log.stream);
    ASSERT_TRUE(writer.addUndefinedTarget());
    writer.setPath(file);
    ASSERT_TRUE(writer.write());
  }
  EXPECT_EQ(schemaErrors(file), "");
  int version = 0;
  std::unique_ptr<Cxf3PatchSetFile> document(Cxf3PatchSetFile::open(file, version));
  ASSERT_NE(document, nullptr);
  TestChartInfo chart;
  chart.setPatches(measuredCmykPatches(2, {}), QStringLiteral("All"));
  document->setSession(WorkflowModel::session());
  ASSERT_TRUE(document->loadPatchSet(chart));
  EXPECT_EQ(chart.getNumberOfPatches(), 0);
  EXPECT_FALSE(document->hasTargets());
}

TEST(Cxf3PatchSetFile, SaveIsNotADocumentOperation) {
  useBundledEngine();
  RecordedLog log;
  Cxf3PatchSetFile document(&log.stream);
  EXPECT_FALSE(document.save());
  EXPECT_TRUE(log.has("Cxf3PatchSetFile::save(): [NYI]."));
}

TEST(Cxf3PatchSetFile, MissingTargetsReportAndLeaveTheList) {
  useBundledEngine();
  RecordedLog log;
  Cxf3PatchSetFile document(&log.stream);
  QList<KvCT::Patch> patches = measuredCmykPatches(1, {});
  EXPECT_FALSE(document.readTargets(patches));
  EXPECT_EQ(patches.size(), 1);
  EXPECT_TRUE(log.has("Error getting target colors. targetID=Target"));
}

// ---- Measurement documents ------------------------------------------------

TEST(Cxf3MeasurementFile, ConditionTableAndGroupNames) {
  useBundledEngine();
  RecordedLog log;
  Cxf3MeasurementFile1_1 document(&log.stream);
  const struct {
    int condition;
    const char* group;
  } names[] = {{0, "M0_Measurement"},      {1, "M1_Measurement"},         {2, "M2_Measurement"},
               {3, "M3_Measurement"},      {4, "Custom_Measurement"},     {5, "Ambient_Measurement"},
               {6, "Emissive_Measurement"}};
  for (const auto& n : names) {
    UniStringHolder group;
    ASSERT_TRUE(document.measurementObjectType(n.condition, "Measurement", group)) << n.condition;
    EXPECT_EQ(group.text(), n.group);
    UniStringHolder spectralType;
    EXPECT_TRUE(document.spectralObjectType(group.text(), spectralType));
    EXPECT_EQ(spectralType.text(), QString(n.group) + "_spec");
  }
  UniStringHolder none;
  EXPECT_FALSE(document.measurementObjectType(7, "Measurement", none));
  EXPECT_FALSE(document.measurementObjectType(-1, "Measurement", none));
  Cxf3MeasurementFile oldDocument(&log.stream);
  EXPECT_FALSE(oldDocument.measurementObjectType(2, "Measurement", none));

  EXPECT_EQ(Cxf3MeasurementFile::deviceClassForDeviceCode(0), 2);
  EXPECT_EQ(Cxf3MeasurementFile::deviceClassForDeviceCode(14), 2);
  EXPECT_EQ(Cxf3MeasurementFile::deviceClassForDeviceCode(15), 1);
  EXPECT_EQ(Cxf3MeasurementFile::deviceClassForDeviceCode(18), 1);
  EXPECT_EQ(Cxf3MeasurementFile::deviceClassForDeviceCode(19), 0);
  EXPECT_EQ(Cxf3MeasurementFile::deviceClassForDeviceCode(-1), 0);
}

TEST(Cxf3MeasurementFile, UnsupportedConditionsAreNotWritten) {
  useBundledEngine();
  RecordedLog log;
  Cxf3MeasurementFile1_1 document(&log.stream);
  TestChartInfo chart;
  QList<KvCT::Patch> patches = measuredCmykPatches(2, {eIlluminationM2});
  const QString before = document.toText();
  for (int condition : {4, 7}) {
    EXPECT_FALSE(document.save(condition, "Measurement", patches, chart));
    EXPECT_TRUE(log.has(QString("Cxf3MeasurementFile1_1::save(): unsupported measurement condition %1").arg(condition)));
  }
  EXPECT_EQ(document.toText(), before);
}

TEST(Cxf3MeasurementFile, CreateGivesTheVersionsDocuments) {
  useBundledEngine();
  std::unique_ptr<Cxf3MeasurementFile> full(Cxf3MeasurementFile::create("a.mxf", true, 3));
  ASSERT_NE(full, nullptr);
  EXPECT_NE(dynamic_cast<Cxf3MeasurementFile1_1*>(full.get()), nullptr);
  EXPECT_EQ(full->path(), "a.mxf");
  std::unique_ptr<Cxf3MeasurementFile> old(Cxf3MeasurementFile::create("b.mxf", true, 2));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(dynamic_cast<Cxf3MeasurementFile1_1*>(old.get()), nullptr);
  EXPECT_THROW(Cxf3MeasurementFile::create("c.mxf", false, 2), Exception);
  EXPECT_EQ(Cxf3MeasurementFile::create("d.mxf", true, 0), nullptr);
}

TEST(Cxf3MeasurementFile, MeasuredChartRoundTripKeepsSpectraPerConditionAndValidates) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  RecordedLog log;
  const QString file = documentsFile(QString::fromUtf8("Gr\xc3\xbcn.mxf"));
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setMeasurementDevice(3);
  const QList<KvCT::Patch> written = measuredCmykPatches(5, {eIlluminationM0, eIlluminationM1, eIlluminationM2});
  chart.setPatches(written, QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  {
    std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, 3));
    auto* document = dynamic_cast<Cxf3MeasurementFile1_1*>(writer.get());
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->saveMeasurementsAndWrite(chart, {{"Paper", "Gloss"}, {"InkLimit", "999"}}));
  }
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = writtenText(file);
  for (const char* name : {"M0_Measurement_spec", "M1_Measurement_spec", "M2_Measurement_spec"})
    EXPECT_TRUE(text.contains(name)) << name;
  EXPECT_FALSE(text.contains("M3_Measurement"));
  // The caller's value of a key the chart also writes is the one stored, once.
  EXPECT_EQ(text.count(" InkLimit=\""), 2) << "the attribute and the printer parameters' own";
  EXPECT_TRUE(text.contains(" InkLimit=\"999\""));

  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
  ASSERT_EQ(version, 3);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->name(), QString::fromUtf8("Gr\xc3\xbcn"));
  TestChartInfo loaded;
  // Optimisation keeps the reference's standard as the anchor.
  loaded.setAnchorCalibration(kCalibrationStandardKvGA);
  ASSERT_TRUE(reader->loadTestChart(loaded, WorkflowKind::PrinterProfileOptimization));
  const QList<KvCT::Patch> patches = loaded.getAllPatches();
  ASSERT_EQ(patches.size(), written.size());
  for (int i = 0; i < patches.size(); ++i) {
    KvCT::ColorValue* target = nullptr;
    KvCT::ColorValue* expected = nullptr;
    ASSERT_TRUE(patches[i].targetColor(KvCT::KvCS_CMYK, target));
    ASSERT_TRUE(written[i].targetColor(KvCT::KvCS_CMYK, expected));
    expectNear(coordinatesOf(target), coordinatesOf(expected), 1e-6, "target");
    expectSpectraAsWritten(patches[i], written[i], {eIlluminationM0, eIlluminationM1, eIlluminationM2}, i);
  }
  EXPECT_EQ(loaded.getCalibrationStandard(), kCalibrationStandardKvGA);
  QString paper, inkLimit;
  EXPECT_TRUE(reader->customAttribute("Paper", paper));
  EXPECT_EQ(paper, "Gloss");
  EXPECT_TRUE(reader->customAttribute("InkLimit", inkLimit));
  EXPECT_EQ(inkLimit, "999");
  int condition = -1;
  ASSERT_TRUE(reader->measurementCondition(condition));
}

TEST(Cxf3MeasurementFile, EmptyChartWritesOnlyThePlaceholder) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  RecordedLog log;
  const QString file = documentsFile("empty.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  Cxf3MeasurementFile1_1 document(&log.stream);
  document.setPath(file);
  ASSERT_TRUE(document.saveMeasurementsAndWrite(chart, {}));
  const QString text = writtenText(file);
  EXPECT_TRUE(text.contains("TargetNotYetDefined"));
  EXPECT_FALSE(text.contains("_Measurement_spec"));
  EXPECT_EQ(schemaErrors(file), "");
}

// The file is noted as the last used of the workflow the caller names, not
// of the one the workflow model runs.
TEST(Cxf3MeasurementFile, SavesNoteTheFileUnderTheSessionsWorkflow) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  RecordedLog log;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(measuredCmykPatches(3, {eIlluminationM1}), QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  const QString full = documentsFile("session-full.mxf");
  const QString whole = documentsFile("session-whole.mxf");
  WorkflowSettings::instance()->setLastUsedFile(WorkflowKind::PrinterProfileOptimization, QString());
  {
    Cxf3MeasurementFile1_1 writer(&log.stream);
    writer.setPath(full);
    writer.setSession({WorkflowKind::PrinterProfileREZ, Step::Unknown});
    ASSERT_TRUE(writer.saveMeasurementsAndWrite(chart, {}));
  }
  EXPECT_EQ(WorkflowSettings::instance()->lastUsedFile(WorkflowKind::PrinterProfileREZ), full);
  {
    Cxf3MeasurementFile writer(&log.stream);
    writer.setPath(whole);
    writer.setSession({WorkflowKind::PrinterProfilePro, Step::Unknown});
    ASSERT_TRUE(writer.saveChart(chart));
  }
  EXPECT_EQ(WorkflowSettings::instance()->lastUsedFile(WorkflowKind::PrinterProfilePro), whole);
  EXPECT_EQ(WorkflowSettings::instance()->lastUsedFile(WorkflowKind::PrinterProfileOptimization), QString());
}

TEST(Cxf3MeasurementFile, ReadMeasurementsTriesEveryPrintCondition) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  RecordedLog log;
  const QString file = documentsFile("m1m3.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(measuredCmykPatches(3, {eIlluminationM1, eIlluminationM3}), QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  {
    Cxf3MeasurementFile1_1 writer(&log.stream);
    writer.setPath(file);
    ASSERT_TRUE(writer.saveMeasurementsAndWrite(chart, {}));
  }
  Cxf3MeasurementFile1_1 reader(&log.stream);
  reader.setPath(file);
  QList<KvCT::Patch> patches;
  QMap<QString, QString> attributes;
  ASSERT_TRUE(reader.readMeasurements(patches, attributes));
  ASSERT_EQ(patches.size(), 3);
  KvCT::MeasuredColorValue* measured = nullptr;
  EXPECT_TRUE(patches[0].measuredColor(eIlluminationM1, measured));
  EXPECT_TRUE(patches[0].measuredColor(eIlluminationM3, measured));
  EXPECT_FALSE(patches[0].measuredColor(eIlluminationM2, measured));
}

namespace {

// A LittleCMS profile carrying `cxf` in the CxF3 tag when given.
QString profileWithCxf(const QString& name, const QByteArray& cxf) {
  const QString path = documentsFile(name);
  cmsHPROFILE profile = cmsCreateLab4Profile(nullptr);
  if (!cxf.isEmpty()) {
    // A 'data' tag: type, four reserved bytes, the binary flag, the text.
    QByteArray tag("data\0\0\0\0\0\0\0\1", 12);
    tag += cxf;
    cmsWriteRawTag(profile, cmsTagSignature(0x43784620u), tag.constData(), cmsUInt32Number(tag.size()));
  }
  cmsSaveProfileToFile(profile, path.toLocal8Bit().constData());
  cmsCloseProfile(profile);
  return path;
}

}  // namespace

TEST(Cxf3MeasurementFile, OpenFromProfileTakesTheVersionAndTextItCarries) {
  useBundledEngine();
  RecordedLog log;
  QList<KvCT::Patch> patches = measuredCmykPatches(2, {});
  Cxf3PatchSetFile1_1 stamped(&log.stream);
  UniStringHolder target(QStringLiteral("Target"));
  ASSERT_TRUE(stamped.addTargets(target.handle(), KvCT::KvCS_CMYK, patches));
  const QString stampedText = stamped.toText();
  CxfIO plain(&log.stream);
  const int64_t color = makeColor({1.0, 2.0, 3.0, 4.0}, 9);
  ASSERT_TRUE(plain.addColors(QStringLiteral("Target"), &color, 1, 0));
  releaseColors(&color, 1);
  QString foreign = stampedText;
  foreign.replace("Korvel - Vantor", "Another Maker");

  const struct {
    const char* file;
    QString text;
    int version;
    bool full;
  } cases[] = {{"stamped.icc", stampedText, 3, true}, {"plain.icc", plain.toText(), 2, false},
               {"foreign.icc", foreign, 0, false}};
  for (const auto& c : cases) {
    int version = -1;
    std::unique_ptr<Cxf3MeasurementFile> document(
        Cxf3MeasurementFile::openFromProfile(profileWithCxf(c.file, c.text.toUtf8()), version));
    EXPECT_EQ(version, c.version) << c.file;
    if (c.version == 0) {
      EXPECT_EQ(document, nullptr);
      continue;
    }
    ASSERT_NE(document, nullptr) << c.file;
    EXPECT_EQ(dynamic_cast<Cxf3MeasurementFile1_1*>(document.get()) != nullptr, c.full) << c.file;
    EXPECT_EQ(document->name(), QFileInfo(c.file).completeBaseName());
    EXPECT_TRUE(document->path().isEmpty());
    ASSERT_TRUE(document->parse()) << c.file;
    QList<KvCT::Patch> read;
    EXPECT_TRUE(document->readTargets(read));
    EXPECT_FALSE(read.isEmpty());
  }

  int version = -1;
  EXPECT_EQ(Cxf3MeasurementFile::openFromProfile(profileWithCxf("none.icc", {}), version), nullptr);
}

TEST(Cxf3MeasurementFile, VersionOneZeroSavesTheUtilityLayoutAndLoadsItBack) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  RecordedLog log;
  const QString file = documentsFile("old.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  const QList<KvCT::Patch> written = measuredCmykPatches(4, {eIlluminationM2});
  chart.setPatches(written, QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  {
    std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, 2));
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->saveChart(chart));
  }
  EXPECT_EQ(schemaErrors(file), "");
  EXPECT_FALSE(vdt::test::readFile(file).startsWith("\xef\xbb\xbf"));
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
  ASSERT_EQ(version, 2);
  ASSERT_NE(reader, nullptr);
  QList<KvCT::Patch> patches;
  QMap<QString, QString> attributes;
  ASSERT_TRUE(reader->readMeasurements(patches, attributes));
  ASSERT_EQ(patches.size(), written.size());
  for (int i = 0; i < patches.size(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(patches[i].measuredColor(eIlluminationM2, measured)) << i;
  }
  int condition = -1;
  EXPECT_TRUE(reader->measurementCondition(condition));
  EXPECT_EQ(condition, 2);

  std::unique_ptr<Cxf3MeasurementFile> chartReader(Cxf3MeasurementFile::open(file, version));
  ASSERT_NE(chartReader, nullptr);
  TestChartInfo loaded;
  ASSERT_TRUE(chartReader->loadTestChart(loaded, WorkflowKind::PrinterProfileOptimization));
  EXPECT_EQ(loaded.getAllPatches().size(), written.size());
  EXPECT_EQ(loaded.getSelectedMeasurementCondition(), 2);
  EXPECT_EQ(loaded.getFileBaseName(), "old");
  int standard = -5;
  EXPECT_TRUE(chartReader->calibrationStandard(standard));
  EXPECT_EQ(loaded.getCalibrationStandard(), standard);
}

TEST(Cxf3MeasurementFile, VersionOneZeroChartAndPrintQALoadsReadTheSameMeasurements) {
  useBundledEngine();
  CurrentWorkflow workflow(13);
  const QString file = documentsFile("old-qa.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  const QList<KvCT::Patch> written = measuredCmykPatches(3, {eIlluminationM2});
  chart.setPatches(written, QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  {
    std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, 2));
    ASSERT_TRUE(writer->saveChart(chart));
  }
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> chartReader(Cxf3MeasurementFile::open(file, version));
  ASSERT_EQ(version, 2);
  TestChartInfo loaded;
  // The caller's workflow is offered the one condition the layout holds.
  int offers = 0;
  chartReader->setWorkflowConditionOffer([&offers](const KvCT::IlluminationModeList& conditions, int selected) {
    ++offers;
    EXPECT_EQ(conditions.size(), 1);
    EXPECT_EQ(selected, int(eIlluminationM2));
  });
  ASSERT_TRUE(chartReader->load(loaded));
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(loaded.getCalibrationStandard(), kCalibrationStandardKvGA);
  EXPECT_EQ(chartReader->patchCount(), written.size());

  PrinterQAInfo qa;
  ReferenceQASettingsModel reference(nullptr, nullptr, &qa);
  std::unique_ptr<Cxf3MeasurementFile> qaReader(Cxf3MeasurementFile::open(file, version));
  ASSERT_TRUE(qaReader->load(reference));
  const QList<KvCT::Patch> sample = reference.referenceChart()->getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(sample.size(), written.size());
  for (int i = 0; i < sample.size(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    EXPECT_TRUE(sample[i].measuredColor(eIlluminationM2, measured)) << i;
  }
  EXPECT_EQ(reference.referenceChart()->getFileBaseName(), "old-qa");

  // A file that is not CxF3 fails both loads alike.
  const QString broken = documentsFile("old-broken.mxf");
  {
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<cc:CxF");
  }
  RecordedLog log;
  Cxf3MeasurementFile brokenChart(&log.stream);
  brokenChart.setPath(broken);
  EXPECT_FALSE(brokenChart.load(loaded));
  Cxf3MeasurementFile brokenQA(&log.stream);
  brokenQA.setPath(broken);
  EXPECT_FALSE(brokenQA.load(reference));
  EXPECT_EQ(reference.referenceChart()->getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), written.size());
}

TEST(Cxf3MeasurementFile, VersionOneZeroRefusesAChartWithoutMeasurements) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  const QString file = documentsFile("nothing.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(measuredCmykPatches(2, {}), QStringLiteral("Core"));
  std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, 2));
  EXPECT_FALSE(writer->saveMeasurements(chart));
  EXPECT_FALSE(QFile::exists(file));
}

TEST(Cxf3MeasurementFile, WorkflowFileRoundTripWithAndWithoutMeasurements) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  RecordedLog log;
  for (bool measured : {true, false}) {
    const QString file = documentsFile(measured ? "measured.wfx" : "unmeasured.wfx");
    TestChartInfo chart;
    chart.colorSpace = 1;
    chart.setPatches(measuredCmykPatches(3, measured ? QList<eIlluminationMode>{eIlluminationM2}
                                                        : QList<eIlluminationMode>{}),
                     QStringLiteral("Core"));
    chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
    MeasurementModel model;
    model.setTestChartInfo(&chart);
    QMap<QString, QString> attributes{{"WorkflowStep", "4"}};
    {
      std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, 3));
      ASSERT_TRUE(writer->saveWorkflow(model, attributes)) << measured;
    }
    EXPECT_EQ(schemaErrors(file), "") << measured;
    EXPECT_EQ(writtenText(file).contains("MeasurementNotYetDefined"), !measured);

    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
    ASSERT_NE(reader, nullptr);
    TestChartInfo loadedChart;
    loadedChart.setAnchorCalibration(kCalibrationStandardKvGA);
    MeasurementModel loadedModel;
    loadedModel.setTestChartInfo(&loadedChart);
    QMap<QString, QString> read;
    reader->setWorkflowAttributesModel(WorkflowModel::instance());
    ASSERT_TRUE(reader->loadWorkflow(loadedModel, read)) << measured;
    EXPECT_EQ(read.value("WorkflowStep"), "4");
    ASSERT_EQ(loadedChart.getAllPatches().size(), 3);
    KvCT::MeasuredColorValue* value = nullptr;
    EXPECT_EQ(loadedChart.getAllPatches().first().measuredColor(eIlluminationM2, value), measured);
  }
}

TEST(Cxf3MeasurementFile, DataAnalysisLoadFillsTheRolesDataSetAndConditions) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  RecordedLog log;
  const QString file = documentsFile("compare.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(measuredCmykPatches(4, {eIlluminationM1, eIlluminationM2}), QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  {
    Cxf3MeasurementFile1_1 writer(&log.stream);
    writer.setPath(file);
    ASSERT_TRUE(writer.saveMeasurementsAndWrite(chart, {}));
  }
  TestChartInfo analysisChart;
  PrinterQAInfo qa;
  DataAnalysisModel model(nullptr, &analysisChart, &qa, nullptr);
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->load(model, 2));
  EXPECT_EQ(model.getDataSetB().size(), 4);
  EXPECT_TRUE(model.getDataSetA().isEmpty());
  EXPECT_EQ(model.getDataSetBFileName(), file);
  KvCT::IlluminationModeList offered;
  ASSERT_TRUE(model.getMeasurementConditionChoices(2, offered));
  EXPECT_EQ(offered, (KvCT::IlluminationModeList{eIlluminationM1, eIlluminationM2}));
  EXPECT_EQ(model.getSelectedMeasurementCondition(2), 1);
  KvCT::MeasuredColorValue* measured = nullptr;
  EXPECT_TRUE(model.getDataSetB().first().measuredColor(eIlluminationM2, measured));

  // A file without measurements is refused and leaves the data set.
  const QString bare = documentsFile("bare.mxf");
  {
    TestChartInfo targetsOnly;
    targetsOnly.colorSpace = 1;
    Cxf3MeasurementFile1_1 writer(&log.stream);
    writer.setPath(bare);
    writer.setWorkflowMode(true);
    targetsOnly.setPatches(measuredCmykPatches(2, {}), QStringLiteral("Core"));
    ASSERT_TRUE(writer.saveMeasurementsAndWrite(targetsOnly, {}));
  }
  std::unique_ptr<Cxf3MeasurementFile> bareReader(Cxf3MeasurementFile::open(bare, version));
  ASSERT_NE(bareReader, nullptr);
  EXPECT_FALSE(bareReader->load(model, 2));
  EXPECT_EQ(model.getDataSetB().size(), 4);
}

// A saved chart's every condition comes back to the analysis page with its
// spectrum, whichever value the instrument handed over first.
TEST(Cxf3MeasurementFile, SavedChartLoadsEveryConditionWithItsSpectrumForAnalysis) {
  useBundledEngine();
  CurrentWorkflow workflow(15);
  const struct {
    int version;
    QList<eIlluminationMode> conditions;
  } cases[] = {
      {3, {eIlluminationM0, eIlluminationM1, eIlluminationM2}},
      {2, {eIlluminationM0, eIlluminationM1, eIlluminationM2}},
      {3, {eIlluminationM1, eIlluminationM2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << "/" << c.conditions.size());
    const QString file = documentsFile("press run.mxf");
    TestChartInfo chart;
    chart.colorSpace = 1;
    const QList<KvCT::Patch> written = measuredCmykPatches(4, c.conditions, true);
    chart.setPatches(written, QStringLiteral("Core"));
    chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::DataAnalysis);
    {
      std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, c.version));
      ASSERT_TRUE(writer && writer->saveChart(chart));
    }
    EXPECT_EQ(schemaErrors(file), "");
    TestChartInfo analysisChart;
    PrinterQAInfo qa;
    DataAnalysisModel model(nullptr, &analysisChart, &qa, nullptr);
    ASSERT_TRUE(loadedForAnalysis(file, model, 1));
    const QList<KvCT::Patch>& loaded = model.getDataSetA();
    ASSERT_EQ(loaded.size(), written.size());
    KvCT::IlluminationModeList offered;
    ASSERT_TRUE(model.getMeasurementConditionChoices(1, offered));
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(QList<eIlluminationMode>(offered), c.conditions);
    for (int i = 0; i < loaded.size(); ++i)
      expectSpectraAsWritten(loaded[i], written[i], c.conditions, i);
    QFile::remove(file);
  }
}

TEST(Cxf3MeasurementFile, DataSetConditionFollowsTheFirstPrintMeasurement) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  TestChartInfo analysisChart;
  PrinterQAInfo qa;
  DataAnalysisModel model(nullptr, &analysisChart, &qa, nullptr);
  DataAnalysisModel::setInstance(&model);
  QList<KvCT::Patch> measured = measuredCmykPatches(2, {eIlluminationM3, eIlluminationM1});
  EXPECT_TRUE(selectMeasurementConditionForDataSet(measured, 1));
  EXPECT_EQ(model.getSelectedMeasurementCondition(1), 3);
  QList<KvCT::Patch> unmeasured = measuredCmykPatches(2, {});
  EXPECT_FALSE(selectMeasurementConditionForDataSet(unmeasured, 2));
  QList<KvCT::Patch> none;
  EXPECT_FALSE(selectMeasurementConditionForDataSet(none, 2));
  DataAnalysisModel::setInstance(nullptr);
}

namespace {

// Patches with distinct CMYK targets (within 0..100) and an M2 L*a*b*.
QList<KvCT::Patch> manyMeasuredPatches(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patch.addTargetColor(valueOf(KvCT::KvCS_CMYK, {double(i % 101), double((i / 101) % 101), 50.0, 0.0}));
    patch.addMeasuredColor(eIlluminationM2, valueOf(KvCT::KvCS_Lab, {20.0 + (i % 70), 1.0, -1.0}));
    patches.append(patch);
  }
  return patches;
}

double cyanOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  return patch.targetColor(KvCT::KvCS_CMYK, target) ? target->coordinates().at(0) : -1.0;
}

}  // namespace

TEST(Cxf3MeasurementFile, ReferenceKindFifteenDropsItsFivePaperPatches) {
  useBundledEngine();
  CurrentWorkflow workflow(13);
  RecordedLog log;
  PrinterQAInfo qa;
  qa.controlWedgeType = 15;
  ReferenceQASettingsModel reference(nullptr, nullptr, &qa);
  ReferenceQASettingsModel::setInstance(&reference);
  for (int count : {1679, 1678}) {
    const QString file = documentsFile(QString("reference%1.mxf").arg(count));
    TestChartInfo chart;
    chart.colorSpace = 1;
    chart.setPatches(manyMeasuredPatches(count), QStringLiteral("Core"));
    chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterQA);
    MeasurementModel model;
    model.setTestChartInfo(&chart);
    {
      std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, 3));
      ASSERT_TRUE(writer->saveMeasurementModel(model, {}));
    }
    EXPECT_EQ(chart.getNumberOfPatches(), count) << "the model's chart stays whole";
    Cxf3MeasurementFile1_1 reader(&log.stream);
    reader.setPath(file);
    ASSERT_TRUE(reader.parse());
    QList<KvCT::Patch> read;
    ASSERT_TRUE(reader.readTargets(read));
    if (count == 1679) {
      ASSERT_EQ(read.size(), 1674);
      // Positions 1505 and 1506 (from 1) were i = 1504 and 1505; 1504 is gone.
      EXPECT_EQ(cyanOf(read[1503]), double(1503 % 101));
      EXPECT_EQ(cyanOf(read[1504]), double(1505 % 101));
      EXPECT_EQ(cyanOf(read.last()), double(1678 % 101));
    } else {
      EXPECT_EQ(read.size(), 1678);
    }
  }
  ReferenceQASettingsModel::setInstance(nullptr);
}

TEST(Cxf3MeasurementFile, ProfileCxfDataReadsTargetsAndMeasurementsAndLeavesNoFile) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  RecordedLog log;
  TestChartInfo chart;
  chart.colorSpace = 1;
  const QList<KvCT::Patch> written = measuredCmykPatches(3, {eIlluminationM2});
  chart.setPatches(written, QStringLiteral("Core"));
  Cxf3MeasurementFile1_1 writer(&log.stream);
  ASSERT_TRUE(writer.saveMeasurements(chart, {}));
  const QString profile = profileWithCxf("withdata.icc", writer.toText().toUtf8());
  const QString leftover = QDir(QDir::tempPath()).filePath("tmp.cxf");
  QFile::remove(leftover);

  Cxf3MeasurementFile1_1 reader(&log.stream);
  UniStringHolder path(profile);
  QList<KvCT::Patch> patches;
  ASSERT_TRUE(reader.readProfileCxfData(path.handle(), patches, KvCT::KvCS_CMYK, eIlluminationM2));
  ASSERT_EQ(patches.size(), written.size());
  for (int i = 0; i < patches.size(); ++i) {
    EXPECT_EQ(cyanOf(patches[i]), cyanOf(written[i]));
    KvCT::MeasuredColorValue* measured = nullptr;
    EXPECT_TRUE(patches[i].measuredColor(eIlluminationM2, measured));
  }
  EXPECT_FALSE(QFile::exists(leftover));

  UniStringHolder bare(profileWithCxf("bare.icc", {}));
  QList<KvCT::Patch> none;
  EXPECT_FALSE(reader.readProfileCxfData(bare.handle(), none, KvCT::KvCS_CMYK, eIlluminationM2));
  EXPECT_TRUE(none.isEmpty());
}

namespace {

// Records the boxes the workflow shows instead of showing them.
struct ShownMessages {
  ShownMessages() {
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { texts << text; });
  }
  ~ShownMessages() { MessagePresenter::setPresenter({}); }
  QStringList texts;
};

}  // namespace

// A patch set whose layout count is no number is refused before the chart
// given takes any of it: the chart keeps its own patches.
TEST(Cxf3PatchSetFile, ARefusedPatchSetLeavesTheChartAsItWas) {
  useBundledEngine();
  CurrentWorkflow workflow(1);
  ShownMessages shown;
  const QString file = documentsFile("bad count.txf");
  ASSERT_TRUE(writePatchSet(file, measuredCmykPatches(4, {}), {{"NumberPatchRows", "NaN"}}));
  int version = 0;
  std::unique_ptr<Cxf3PatchSetFile> document(Cxf3PatchSetFile::open(file, version));
  ASSERT_NE(document, nullptr);
  document->setSession(WorkflowModel::session());
  TestChartInfo chart;
  // Two patches other than the file's first two, which its targets would
  // take the places of.
  chart.setPatches(measuredCmykPatches(4, {}).mid(2), QStringLiteral("All"));
  const QString before = structuredamage::readingsSummary(chart.getAllPatches());
  EXPECT_FALSE(document->loadPatchSet(chart));
  EXPECT_TRUE(document->damage().contains(QStringLiteral("NumberPatchRows"))) << document->damage().toStdString();
  EXPECT_EQ(structuredamage::readingsSummary(chart.getAllPatches()), before);
  EXPECT_EQ(shown.texts.size(), 1);
}

// A patch set whose place tag ("Location": "Row", "Column") is no whole
// number is refused, naming the tag and its text, and the chart keeps its
// own patches: the patch would otherwise stand at row or column 0.
TEST(Cxf3PatchSetFile, APlaceTagThatIsNoNumberRefusesThePatchSet) {
  useBundledEngine();
  CurrentWorkflow workflow(1);
  QList<KvCT::Patch> patches = measuredCmykPatches(4, {});
  for (int i = 0; i < patches.size(); ++i) {
    patches[i].location().setPage(1);
    patches[i].location().setRow(i / 2);
    patches[i].location().setColumn(i % 2);
    patches[i].location().setSampleId(i + 1);
  }
  const QString sound = documentsFile("placed.txf");
  ASSERT_TRUE(writePatchSet(sound, patches));
  const QByteArray text = vdt::test::readFile(sound);
  for (const auto& [tag, value] : {std::pair<const char*, const char*>{"Row", "-inf"}, {"Column", "--5"},
                                   {"Row", "1.5"}, {"Column", "2x"}}) {
    SCOPED_TRACE(std::string(tag) + " " + value);
    const QByteArray from = QByteArray("Name=\"") + tag + "\" Value=\"1\"";
    ASSERT_TRUE(text.contains(from)) << text.toStdString();
    const QString file = documentsFile("bad place.txf");
    vdt::test::writeFile(file, QByteArray(text).replace(from, QByteArray("Name=\"") + tag + "\" Value=\"" + value + "\""));
    ShownMessages shown;
    int version = 0;
    std::unique_ptr<Cxf3PatchSetFile> document(Cxf3PatchSetFile::open(file, version));
    ASSERT_NE(document, nullptr);
    document->setSession(WorkflowModel::session());
    TestChartInfo chart;
    chart.setPatches(measuredCmykPatches(4, {}).mid(2), QStringLiteral("All"));
    const QString before = structuredamage::readingsSummary(chart.getAllPatches());
    EXPECT_FALSE(document->loadPatchSet(chart));
    EXPECT_TRUE(document->damage().contains(QStringLiteral("%1 \"%2\"").arg(QLatin1String(tag), QLatin1String(value))))
        << document->damage().toStdString();
    EXPECT_EQ(structuredamage::readingsSummary(chart.getAllPatches()), before);
    EXPECT_EQ(shown.texts.size(), 1);
  }
}

TEST(Cxf3MeasurementFile, MissingAndTruncatedFilesEndInAMessage) {
  useBundledEngine();
  // The documents show through the workflow as the program has them show.
  registerChartServices();
  CurrentWorkflow workflow(7);
  ShownMessages shown;
  const QString missing = documentsFile("missing.mxf");
  int version = -1;
  EXPECT_THROW(Cxf3MeasurementFile::open(missing, version), Exception);
  ASSERT_EQ(shown.texts.size(), 1);
  EXPECT_EQ(shown.texts.first(), "Could not open file: \n\n" + missing);

  RecordedLog log;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(measuredCmykPatches(2, {eIlluminationM2}), QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  Cxf3MeasurementFile1_1 writer(&log.stream);
  ASSERT_TRUE(writer.saveMeasurements(chart, {}));
  const QByteArray whole = writer.toText().toUtf8();
  const QString file = documentsFile("truncated.mxf");
  for (int length = 0; length < whole.size(); length += 61) {
    vdt::test::writeFile(file, whole.left(length));
    const int shownBefore = shown.texts.size();
    TestChartInfo target;
    target.setAnchorCalibration(kCalibrationStandardKvGA);
    try {
      std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
      if (!reader)
        continue;  // not recognised: the caller tells the user
      EXPECT_FALSE(reader->loadTestChart(target, WorkflowKind::PrinterProfileOptimization)) << length;
      EXPECT_EQ(target.getNumberOfPatches(), 0) << length;
    } catch (const Exception&) {
      EXPECT_EQ(shown.texts.size(), shownBefore + 1) << length;
    }
  }
}

// A measurement file whose targets read but whose measurements do not is
// refused, and the chart the load was given keeps its own patches,
// measurements and title: the file is read into a copy that replaces the
// chart only when the whole file has been read.
TEST(Cxf3MeasurementFile, RefusedFileLeavesTheChartAsItWas) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  ShownMessages shown;
  RecordedLog log;
  TestChartInfo written;
  written.colorSpace = 1;
  written.setPatches(measuredCmykPatches(2, {eIlluminationM2}), QStringLiteral("Core"));
  written.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  Cxf3MeasurementFile1_1 writer(&log.stream);
  ASSERT_TRUE(writer.saveMeasurements(written, {}));
  const QString whole = writer.toText();
  ASSERT_TRUE(whole.contains("ObjectType=\"M2_Measurement\""));
  ASSERT_TRUE(whole.contains("Id=\"M2_Measurement_spec\""));

  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"no measurement objects", QString(whole).replace("ObjectType=\"M2_Measurement\"", "ObjectType=\"Target\"")},
      {"measurements of an unknown specification",
       QString(whole).replace("Id=\"M2_Measurement_spec\"", "Id=\"elsewhere\"")},
      {"unknown condition", QString(whole).replace("M2_Measurement", "M7_Measurement")},
  };
  for (const auto& c : cases) {
    TestChartInfo chart;
    chart.colorSpace = 1;
    chart.setAnchorCalibration(kCalibrationStandardKvGA);
    chart.setPatches(measuredCmykPatches(5, {eIlluminationM2}), QStringLiteral("Core"));
    chart.setTitle("Kept");
    const QString file = documentsFile("damaged.mxf");
    vdt::test::writeFile(file, c.text.toUtf8());
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
    ASSERT_NE(reader, nullptr) << c.name;
    EXPECT_FALSE(reader->loadTestChart(chart, WorkflowKind::PrinterProfileOptimization)) << c.name;
    ASSERT_EQ(chart.getNumberOfPatches(), 5) << c.name;
    for (int i = 0; i < 5; ++i) {
      KvCT::MeasuredColorValue* measured = nullptr;
      EXPECT_TRUE(chart.getAllPatches()[i].measuredColor(eIlluminationM2, measured)) << c.name << " " << i;
    }
    EXPECT_EQ(chart.customTitle(), "Kept") << c.name;
  }

  // The whole file still replaces what the chart held.
  TestChartInfo chart;
  chart.setAnchorCalibration(kCalibrationStandardKvGA);
  chart.setPatches(measuredCmykPatches(5, {eIlluminationM2}), QStringLiteral("Core"));
  const QString file = documentsFile("whole.mxf");
  vdt::test::writeFile(file, whole.toUtf8());
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->loadTestChart(chart, WorkflowKind::PrinterProfileOptimization));
  EXPECT_EQ(chart.getNumberOfPatches(), 2);
  EXPECT_EQ(chart.getFileBaseName(), "whole");
}

namespace {

// The program's own measurement file of two conditions: six patches, each
// read under M0 and M2, written at `file`; its text, empty when not written.
QByteArray writtenTwoConditionFile(const QString& file, TestChartInfo& written) {
  RecordedLog log;
  written.colorSpace = 1;
  written.setPatches(measuredCmykPatches(6, {eIlluminationM0, eIlluminationM2}), QStringLiteral("Core"));
  written.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  Cxf3MeasurementFile1_1 writer(&log.stream);
  writer.setPath(file);
  if (!writer.saveMeasurementsAndWrite(written, {}))
    return {};
  return vdt::test::readFile(file);
}

}  // namespace

// A measurement file of two conditions (M0 and M2 on every patch) damaged in
// one value per copy: a reading, a target, or a reading under no condition
// (one reading short). Every reader of the document refuses each copy whole
// and names the damage, leaves what it was to fill as it was and writes
// nothing over the file; the sound file reads whole.
TEST(Cxf3MeasurementFile, AMeasurementFileDamagedInOneValueIsRefusedWholeByEveryReader) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  ShownMessages shown;
  TestChartInfo written;
  const QString file = documentsFile("two conditions.mxf");
  const QByteArray sound = writtenTwoConditionFile(file, written);
  ASSERT_FALSE(sound.isEmpty());
  const auto valueAfter = [&sound](const QByteArray& anchor, int nth, const QByteArray& to) {
    int at = -1;
    for (int i = 0; i <= nth; ++i)
      if ((at = sound.indexOf(anchor, at + 1)) < 0)
        return QByteArray();
    const int start = at + anchor.size();
    int end = start;
    while (end < sound.size() && sound.at(end) != ' ' && sound.at(end) != '<')
      ++end;
    return QByteArray(sound).replace(start, end - start, to);
  };
  const struct {
    const char* name;
    QByteArray text;
    const char* named;
  } cases[] = {
      {"an M0 reading NaN", valueAfter("ColorSpecification=\"M0_Measurement_spec\">", 2, "NaN"), "M0_Measurement3"},
      {"an M2 reading 1e", valueAfter("ColorSpecification=\"M2_Measurement_spec\">", 4, "1e"), "M2_Measurement5"},
      {"a target 5..2", valueAfter("<cc:Cyan>", 1, "5..2"), "Target2"},
      // Numbers far out of the range of their kind are no readings.
      {"an M0 reflectance of 1e300", valueAfter("ColorSpecification=\"M0_Measurement_spec\">", 2, "1e300"),
       "holds 1e+300, far out of the range of its values (object 'M0_Measurement3')"},
      {"an M2 reflectance of -1e300", valueAfter("ColorSpecification=\"M2_Measurement_spec\">", 0, "-1e300"),
       "holds -1e+300, far out of the range of its values (object 'M2_Measurement1')"},
      {"an M2 reflectance of 2^31", valueAfter("ColorSpecification=\"M2_Measurement_spec\">", 3, "2147483648"),
       "far out of the range of its values (object 'M2_Measurement4')"},
      {"an M0 reflectance of 1e20", valueAfter("ColorSpecification=\"M0_Measurement_spec\">", 5, "1e20"),
       "holds 1e+20, far out of the range of its values (object 'M0_Measurement6')"},
      {"a target cyan of 1e300", valueAfter("<cc:Cyan>", 2, "1e300"),
       "cc:ColorCMYK holds 1e+300, far out of the range of its values (object 'Target3')"},
      {"a target black of 2147483647", valueAfter("<cc:Black>", 4, "2147483647"),
       "far out of the range of its values (object 'Target5')"},
      // Nearer values no ink or instrument gives: a device value is a
      // percentage, a reflectance factor lies near 0 to 1 (3 at most, for a
      // fluorescent ink).
      {"a target black of -50", valueAfter("<cc:Black>", 1, "-50"),
       "cc:ColorCMYK holds -50, outside 0 to 100 %, the range of a device value (object 'Target2')"},
      {"a target black of 101", valueAfter("<cc:Black>", 2, "101"),
       "cc:ColorCMYK holds 101, outside 0 to 100 %, the range of a device value (object 'Target3')"},
      {"a target black of 9999", valueAfter("<cc:Black>", 3, "9999"), "holds 9999, outside 0 to 100 %"},
      {"an M0 reflectance of -100", valueAfter("ColorSpecification=\"M0_Measurement_spec\">", 1, "-100"),
       "holds -100, outside -0.5 to 10, the range of a reflectance or transmittance factor an instrument reads "
       "(object 'M0_Measurement2')"},
      {"an M2 reflectance of 9999", valueAfter("ColorSpecification=\"M2_Measurement_spec\">", 2, "9999"),
       "holds 9999, outside -0.5 to 10"},
      {"an M2 reading under no condition",
       valueAfter("ColorSpecification=\"M2_Measurement_spec", 3, "_elsewhere\">0.5"), "M2_Measurement"},
      // A spectrum that starts past the chart's range holds no value of it.
      {"an M2 spectrum from 800 nm", valueAfter("<cc:ReflectanceSpectrum StartWL=\"", 7, "800\""),
       "patch 2 in M2_Measurement, 800 to 1150 nm"},
      {"an M0 spectrum from 1e300 nm", valueAfter("<cc:ReflectanceSpectrum StartWL=\"", 2, "1e300\""),
       "M0_Measurement3"},
      // A wavelength range that is no range: read as the default grid, its
      // spectra would stand at other wavelengths.
      {"an Increment of 0", QByteArray(sound).replace("Increment=\"10\"", "Increment=\"0\""),
       "StartWL=\"380\" Increment=\"0\" of specification 'M0_Measurement_spec' is no wavelength range"},
      // Not -10: after 380, 36 readings give -10, the range of the main
      // program's earlier versions, read on the grid as the sound file is.
      {"an Increment of -20", QByteArray(sound).replace("Increment=\"10\"", "Increment=\"-20\""),
       "Increment=\"-20\" of specification 'M2_Measurement_spec' is no wavelength range"},
      {"an Increment of NaN", QByteArray(sound).replace("Increment=\"10\"", "Increment=\"NaN\""),
       "Increment=\"NaN\" of specification"},
      {"an Increment of INF", QByteArray(sound).replace("Increment=\"10\"", "Increment=\"INF\""),
       "Increment=\"INF\" of specification"},
      {"an Increment of 1e300", QByteArray(sound).replace("Increment=\"10\"", "Increment=\"1e300\""),
       "Increment=\"1e300\" of specification"},
      {"a first wavelength of 0", QByteArray(sound).replace("WavelengthRange StartWL=\"380\"", "WavelengthRange StartWL=\"0\""),
       "cc:WavelengthRange StartWL=\"0\" Increment=\"10\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.text.isEmpty());
    ASSERT_NE(c.text, sound);
    const QString copy = documentsFile(QStringLiteral("damaged %1.mxf").arg(QString::fromLatin1(c.name)));
    vdt::test::writeFile(copy, c.text);
    int version = 0;

    // A page's Load of the chart.
    TestChartInfo chart;
    chart.colorSpace = 1;
    chart.setAnchorCalibration(kCalibrationStandardKvGA);
    chart.setPatches(measuredCmykPatches(3, {eIlluminationM2}), QStringLiteral("Core"));
    {
      std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(copy, version));
      ASSERT_NE(reader, nullptr);
      EXPECT_FALSE(reader->loadTestChart(chart, WorkflowKind::PrinterProfileOptimization));
      EXPECT_TRUE(reader->damage().contains(QString::fromLatin1(c.named))) << reader->damage().toStdString();
    }
    EXPECT_EQ(chart.getNumberOfPatches(), 3);

    // The analysis' data set.
    TestChartInfo analysisChart;
    PrinterQAInfo qa;
    DataAnalysisModel model(nullptr, &analysisChart, &qa, nullptr);
    model.getDataSetA() = measuredCmykPatches(2, {eIlluminationM2});
    {
      std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(copy, version));
      ASSERT_NE(reader, nullptr);
      EXPECT_FALSE(reader->load(model, 1));
      EXPECT_TRUE(reader->damage().contains(QString::fromLatin1(c.named))) << reader->damage().toStdString();
    }
    EXPECT_EQ(model.getDataSetA().size(), 2);

    // The readings alone.
    {
      std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(copy, version));
      ASSERT_NE(reader, nullptr);
      QList<KvCT::Patch> patches;
      QMap<QString, QString> attributes;
      EXPECT_FALSE(reader->readMeasurements(patches, attributes));
      EXPECT_TRUE(reader->damage().contains(QString::fromLatin1(c.named))) << reader->damage().toStdString();
    }
    EXPECT_EQ(vdt::test::readFile(copy), c.text) << "nothing is written over a refused file";
    // Each reader said so once.
    ASSERT_EQ(shown.texts.size(), 3) << shown.texts.join("\n").toStdString();
    for (const QString& text : shown.texts)
      EXPECT_TRUE(text.contains(QStringLiteral("is damaged and was not read")) &&
                  text.contains(QString::fromLatin1(c.named)))
          << text.toStdString();
    shown.texts.clear();
  }

  // The sound file reads whole through each.
  int version = 0;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setAnchorCalibration(kCalibrationStandardKvGA);
  std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->loadTestChart(chart, WorkflowKind::PrinterProfileOptimization));
  ASSERT_EQ(chart.getNumberOfPatches(), 6);
  for (int i = 0; i < 6; ++i)
    expectSpectraAsWritten(chart.getAllPatches()[i], written.getAllPatches()[i], {eIlluminationM0, eIlluminationM2},
                           i);
  TestChartInfo analysisChart;
  PrinterQAInfo qa;
  DataAnalysisModel model(nullptr, &analysisChart, &qa, nullptr);
  ASSERT_TRUE(loadedForAnalysis(file, model, 1));
  EXPECT_EQ(model.getDataSetA().size(), 6);
  std::unique_ptr<Cxf3MeasurementFile> alone(Cxf3MeasurementFile::open(file, version));
  QList<KvCT::Patch> patches;
  QMap<QString, QString> attributes;
  ASSERT_TRUE(alone->readMeasurements(patches, attributes));
  EXPECT_EQ(patches.size(), 6);
  EXPECT_EQ(vdt::test::readFile(file), sound);
  EXPECT_TRUE(shown.texts.isEmpty());
}

// A layout count of the chart that is no whole number ("NaN" read as 0
// pages), or a colour space that is none (read as RGB), refuses the file
// with the attribute named; the chart stays as it was.
TEST(Cxf3MeasurementFile, AChartAttributeThatIsNoValueOfItsKindRefusesTheFile) {
  useBundledEngine();
  CurrentWorkflow workflow(7);
  ShownMessages shown;
  TestChartInfo written;
  written.colorSpace = 1;
  written.setNumberPatchPages(2);
  written.setNumberPatchRows(3);
  written.setNumberPatchColumns(1);
  written.setPatches(measuredCmykPatches(6, {eIlluminationM2}), QStringLiteral("Core"));
  written.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  const QByteArray sound = savedMeasurementFile(written, documentsFile("counts.mxf"));
  ASSERT_FALSE(sound.isEmpty());
  const struct {
    const char* key;
    const char* value;
    bool read;
  } cases[] = {
      {"NumberPatchPages", "NaN", false}, {"NumberPatchPages", "abc", false}, {"NumberPatchPages", "-1", false},
      {"NumberPatchPages", "1.5", false}, {"NumberPatchPages", "1e3", false}, {"NumberPatchPages", "", false},
      {"NumberPatchPages", "5000", false}, {"NumberPatchRows", "inf", false}, {"NumberPatchColumns", "x", false},
      {"NumberPatchPages", "3", true},    {"NumberPatchPages", " 2 ", true},
      {"ColorSpace", "CMYKx", false},     {"ColorSpace", "", false},         {"ColorSpace", "cmyk", false},
      {"ColorSpace", "CMYK", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    const QByteArray from = QByteArray(c.key) + "=\"";
    const int at = sound.indexOf(from);
    ASSERT_GE(at, 0);
    const int start = at + from.size();
    const QByteArray text = QByteArray(sound).replace(start, sound.indexOf('"', start) - start, c.value);
    const QString copy = documentsFile("damaged counts.mxf");
    vdt::test::writeFile(copy, text);
    TestChartInfo chart;
    chart.colorSpace = 1;
    chart.setAnchorCalibration(kCalibrationStandardKvGA);
    chart.setNumberPatchPages(7);
    chart.setPatches(measuredCmykPatches(3, {eIlluminationM2}), QStringLiteral("Core"));
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(copy, version));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->loadTestChart(chart, WorkflowKind::PrinterProfileOptimization), c.read);
    if (c.read) {
      EXPECT_EQ(chart.getNumberOfPatches(), 6);
      if (QLatin1String(c.key) == QLatin1String("NumberPatchPages"))
        EXPECT_EQ(chart.getNumberPatchPages(), QString(c.value).trimmed().toInt());
      EXPECT_EQ(chart.colorSpace, 1);
      EXPECT_TRUE(shown.texts.isEmpty());
    } else {
      EXPECT_EQ(chart.getNumberOfPatches(), 3);
      EXPECT_EQ(chart.getNumberPatchPages(), 7);
      EXPECT_EQ(chart.colorSpace, 1);
      ASSERT_EQ(shown.texts.size(), 1);
      EXPECT_TRUE(shown.texts.first().contains(QStringLiteral("is damaged and was not read")) &&
                  shown.texts.first().contains(QStringLiteral("\"%1\" holds \"%2\"").arg(c.key, c.value)))
          << shown.texts.first().toStdString();
    }
    EXPECT_EQ(vdt::test::readFile(copy), text);
    shown.texts.clear();
  }
}

// The program's own measurement file of two conditions (M0 and M2 on every
// patch), damaged in its structure: one copy per element dropped and per
// attribute emptied or changed, every kind the file holds. The measurement
// page's reader refuses each copy whole with one box that names the file
// (the document's own, or the version check's), leaving the chart as it was
// and the copy as written, or reads it to the same chart as the sound file.
// A copy of no version the program reads gives no document, which the page
// reports itself.
TEST(Cxf3MeasurementFile, EveryDamageOfItsStructureIsRefusedWholeOrReadsTheSameChart) {
  useBundledEngine();
  registerChartServices();
  CurrentWorkflow workflow(7);
  ShownMessages shown;
  TestChartInfo written;
  const QString file = documentsFile("two conditions whole.mxf");
  const QByteArray sound = writtenTwoConditionFile(file, written);
  ASSERT_FALSE(sound.isEmpty());
  auto heldChart = [](TestChartInfo& chart) {
    chart.colorSpace = 1;
    chart.setAnchorCalibration(kCalibrationStandardKvGA);
    chart.setPatches(measuredCmykPatches(3, {eIlluminationM2}), QStringLiteral("Core"));
  };
  auto load = [](const QString& path, TestChartInfo& chart, bool& opened) {
    opened = false;
    try {
      int version = 0;
      std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(path, version));
      opened = reader != nullptr;
      return reader && reader->loadTestChart(chart, WorkflowKind::PrinterProfileOptimization);
    } catch (const Exception&) {
      // The version check showed why.
      return false;
    }
  };
  QString saved;
  {
    TestChartInfo chart;
    heldChart(chart);
    bool opened = false;
    ASSERT_TRUE(load(file, chart, opened));
    saved = structuredamage::readingsSummary(chart.getAllPatches());
    ASSERT_TRUE(shown.texts.isEmpty());
  }
  QString held;
  {
    TestChartInfo chart;
    heldChart(chart);
    held = structuredamage::readingsSummary(chart.getAllPatches());
  }
  // Else a copy refused would pass for one read alike.
  ASSERT_NE(saved, held);
  const std::vector<structuredamage::DamagedCopy> copies = structuredamage::damagedCopies(sound, 3);
  ASSERT_GT(copies.size(), 50u);
  const QString copy = documentsFile("damaged.mxf");
  for (const structuredamage::DamagedCopy& damaged : copies) {
    SCOPED_TRACE(damaged.what.toStdString());
    vdt::test::writeFile(copy, damaged.text);
    shown.texts.clear();
    TestChartInfo chart;
    heldChart(chart);
    bool opened = false;
    if (load(copy, chart, opened)) {
      EXPECT_TRUE(shown.texts.isEmpty()) << shown.texts.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(structuredamage::readingsSummary(chart.getAllPatches()) == saved) << "read to another chart";
      continue;
    }
    EXPECT_TRUE(structuredamage::readingsSummary(chart.getAllPatches()) == held) << "the held chart changed";
    EXPECT_EQ(vdt::test::readFile(copy), damaged.text);
    if (opened || !shown.texts.isEmpty()) {
      EXPECT_EQ(shown.texts.size(), 1) << shown.texts.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(shown.texts.join(QLatin1Char('\n')).contains(QStringLiteral("damaged.mxf")))
          << shown.texts.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// A measurement file of another writer, whose objects are named otherwise
// and placed by their SampleID tags, in any order (the readings before the
// targets, the objects shuffled), reads as the program's own; a reading tagged
// with a patch the file holds no target of, or with another reading's, is
// refused and named.
TEST(Cxf3MeasurementFile, AFileOfAnotherWriterIsPlacedByItsObjectsLinks) {
  useBundledEngine();
  registerChartServices();
  CurrentWorkflow workflow(7);
  ShownMessages shown;
  TestChartInfo written;
  const QString file = documentsFile("another writer.mxf");
  const QByteArray sound = writtenTwoConditionFile(file, written);
  ASSERT_FALSE(sound.isEmpty());
  const QString copy = documentsFile("outside.mxf");
  const auto read = [&](const QByteArray& text) {
    TestChartInfo chart;
    const auto load = [&chart](const QString& path) {
      try {
        int version = 0;
        std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(path, version));
        return reader && reader->loadTestChart(chart, WorkflowKind::PrinterProfileOptimization);
      } catch (const Exception&) {
        return false;  // the version check showed why
      }
    };
    return outsidedocs::readCopy(copy, text, shown.texts, load,
                                 [&chart] { return structuredamage::readingsSummary(chart.getAllPatches()); });
  };
  const outsidedocs::Reading own = read(sound);
  ASSERT_TRUE(own.read) << own.shown.join(QLatin1Char('\n')).toStdString();
  outsidedocs::expectPlacedByTheirLinks(sound, own.model, QStringLiteral("M2_Measurement"), QStringLiteral("outside.mxf"),
                                        read);
}
