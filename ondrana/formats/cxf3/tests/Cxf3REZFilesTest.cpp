// REZ parameter files and REZ profiles: saved, opened and read back into the
// program-wide measurement and REZ models, and the brightener-corrected
// profile built from the virtual press's M0 and M2 readings.

#include "core/CoreHooks.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "Colorimetry.h"
#include "PressModel.h"

#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3REZParametersFile.h"
#include "formats/cxf3/Cxf3REZProfileFile.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/tests/CxfImportTestSupport.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "core/DeviceColorValues.h"
#include "engine/Exception.h"
#include "core/LightingInfo.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "core/PrinterQAInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "printerprofile/REZParametersModel.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "printerprofile/PrinterProfileRegistration.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "formats/cxf3/tests/OutsideDocuments.h"
#include "formats/cxf3/tests/StructureDamages.h"
#include "charts/ChartsRegistration.h"

#include <QFile>
#include <QFileInfo>

#include <lcms2.h>

#include <array>
#include <iostream>
#include <memory>

#include <gtest/gtest.h>

using namespace cxftest;
using namespace cxfimporttest;

namespace {

QString rezFile(const QString& name) { return vdt::test::makeTempFolder(QStringLiteral("cxfrez")) + "/" + name; }

QString rezText(const QString& file) { return QString::fromUtf8(vdt::test::readFile(file)); }

KvCT::SpectralColorValue* spectralValue(const std::vector<double>& values) {
  return new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
}

std::vector<double> pressSpectrum(const std::array<double, 4>& cmyk, int condition) {
  const double dots[4] = {cmyk[0] / 100.0, cmyk[1] / 100.0, cmyk[2] / 100.0, cmyk[3] / 100.0};
  const kv::cie::Spectrum reflectance = kv::press::reflectance(dots, condition);
  return std::vector<double>(reflectance.begin(), reflectance.end());
}

// A printed CMYK patch as the virtual press makes it, read in the conditions
// asked for (M0 = 0, M1 = 1, M2 = 2), each a spectrum.
KvCT::Patch pressPatch(int index, const std::array<double, 4>& cmyk, const QList<int>& conditions) {
  KvCT::Patch patch;
  patch.setPatchIndex(index);
  patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>(cmyk.begin(), cmyk.end())));
  for (int condition : conditions)
    patch.addMeasuredColor(eIlluminationMode(condition), spectralValue(pressSpectrum(cmyk, condition)));
  return patch;
}

// The profiling chart: CMY levels with three black levels, total ink at
// most 300 %, paper white first.
QList<KvCT::Patch> pressChart(const QList<int>& conditions, int levels = 4) {
  QList<KvCT::Patch> patches;
  std::vector<double> steps;
  for (int i = 0; i < levels; ++i)
    steps.push_back(100.0 * i / (levels - 1));
  int index = 0;
  for (double k : {0.0, 50.0, 100.0})
    for (double c : steps)
      for (double m : steps)
        for (double y : steps)
          if (c + m + y + k <= 300.0)
            patches.append(pressPatch(index++, {c, m, y, k}, conditions));
  return patches;
}

// The grey chart: neutral references without brightener, read alike with
// and without ultraviolet, in the conditions asked for.
QList<KvCT::Patch> greyChart(const QList<int>& conditions) {
  QList<KvCT::Patch> patches;
  const double levels[] = {0.62, 0.45, 0.36, 0.2, 0.1, 0.05};
  for (int i = 0; i < 6; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{0, 0, 0, 10.0 + 15.0 * i}));
    for (int condition : conditions)
      patch.addMeasuredColor(eIlluminationMode(condition), spectralValue(std::vector<double>(36, levels[i])));
    patches.append(patch);
  }
  return patches;
}

std::vector<double> spectrumOf(const KvCT::Patch& patch, int condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColor(eIlluminationMode(condition), measured) || !measured ||
      !measured->colorValue(KvCT::KvCS_Spectral, value) || !value)
    return {};
  return value->coordinates();
}

std::vector<double> targetOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* value = nullptr;
  if (!patch.targetColor(KvCT::KvCS_CMYK, value) || !value)
    return {};
  return value->coordinates();
}

void expectSamePatches(const QList<KvCT::Patch>& actual, const QList<KvCT::Patch>& expected,
                       const QList<int>& conditions) {
  ASSERT_EQ(actual.size(), expected.size());
  for (int i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<double> target = targetOf(actual[i]);
    const std::vector<double> expectedTarget = targetOf(expected[i]);
    ASSERT_EQ(target.size(), expectedTarget.size());
    for (size_t c = 0; c < target.size(); ++c)
      EXPECT_NEAR(target[c], expectedTarget[c], 1e-6);
    for (int condition : conditions) {
      const std::vector<double> values = spectrumOf(actual[i], condition);
      const std::vector<double> original = spectrumOf(expected[i], condition);
      ASSERT_EQ(values.size(), 36u) << "condition " << condition;
      ASSERT_EQ(original.size(), 36u);
      for (size_t b = 0; b < values.size(); ++b)
        EXPECT_NEAR(values[b], original[b], 1e-6) << "condition " << condition << " band " << b;
    }
  }
}

// L*a*b* (D50) of a CMYK colour through a profile, by LittleCMS.
std::array<double, 3> labThrough(const QString& profilePath, const std::array<double, 4>& cmyk) {
  std::array<double, 3> lab{-1, -1, -1};
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
  if (!profile)
    return lab;
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM transform =
      cmsCreateTransform(profile, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
  if (transform) {
    cmsCIELab out;
    cmsDoTransform(transform, cmyk.data(), &out, 1);
    lab = {out.L, out.a, out.b};
    cmsDeleteTransform(transform);
  }
  cmsCloseProfile(labProfile);
  cmsCloseProfile(profile);
  return lab;
}

}  // namespace

// Workflow 8 (printer profiling with brightener correction) as the current
// one, and the two program-wide models over records of the test's own.
class REZDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    loadEngines();
    ASSERT_TRUE(vdt::binder::vantor().available());
    WorkFlow::createInstance(WorkflowKind::PrinterProfileREZ);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
    measurementModel = std::make_unique<MeasurementModel>(nullptr, &chart);
    rezModel = std::make_unique<REZParametersModel>(nullptr, nullptr, &chart, &rez);
    gMeasurementModel = measurementModel.get();
    gREZParametersModel = rezModel.get();
    // The REZ documents reach the program's REZ data through the hook the
    // program's start registration fills.
    registerPrinterProfileServices();
    registerChartServices();
    questions.acceptWith(-1, kCalibrationStandardKvGA);
    settings.setDefaults(true);
    settings.setDeviceColorSpace(1);
  }
  void TearDown() override {
    gMeasurementModel = nullptr;
    gREZParametersModel = nullptr;
    REZHooks::programREZParameters = nullptr;
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  // A measured chart and grey chart in the models, with the REZ settings.
  void fillModels(const QList<int>& chartConditions, const QList<int>& greyConditions, int levels = 3) {
    chart.reset();
    chart.colorSpace = 1;
    chart.setMeasurementDevice(11);
    chart.setTitle(QStringLiteral("Gloss proof"));
    chart.setAnchorCalibration(kCalibrationStandardKvGA);
    writtenChart = pressChart(chartConditions, levels);
    chart.setCorePatches(writtenChart);
    chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileREZ);
    writtenGrey = greyChart(greyConditions);
    rez.reset();
    rez.setPatches(writtenGrey);
    rez.setGlossLevel(1);
    rez.setN8Index(0);
    rez.setN65Index(1);
    rez.setN5Index(2);
    rez.setN35Index(4);
  }

  // What a new start of the program has: empty records.
  void clearModels() {
    chart.reset();
    chart.setAnchorCalibration(kCalibrationStandardKvGA);
    rez.reset();
    rez.setGlossLevel(0);
  }

  void expectModelsHoldWhatWasSaved(const QList<int>& conditions) {
    expectSamePatches(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()), writtenChart, conditions);
    expectSamePatches(rez.getPatches(), writtenGrey, {eIlluminationM0, eIlluminationM2});
    EXPECT_EQ(rez.getGlossLevel(), 1);
    EXPECT_EQ(rez.getN8Index(), 0);
    EXPECT_EQ(rez.getN65Index(), 1);
    EXPECT_EQ(rez.getN5Index(), 2);
    EXPECT_EQ(rez.getN35Index(), 4);
    EXPECT_EQ(chart.getCalibrationStandard(), kCalibrationStandardKvGA);
    EXPECT_EQ(rezModel->greyChartState(), 1);
  }

  // Writes the models, settings and viewing light as a workflow document of
  // the given version with one "PressRun" attribute.
  void writeWorkflow(const QString& file, int version, const QString& pressRun) {
    std::unique_ptr<Cxf3REZProfileFile> writer(Cxf3REZProfileFile::create(file, version));
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->saveWorkflow(chart, rez, settings, lighting, {{"PressRun", pressRun}}));
  }

  // What a workflow document gives back besides the chart and REZ data.
  struct LoadedWorkflow {
    ProfileSettingsInfo settings;
    LightingInfo lighting;
    QMap<QString, QString> attributes;
    PrinterQAInfo qa;
  };

  // Opens the workflow document, which must be of the given version, and
  // loads it into the records given.
  void readWorkflow(const QString& file, int version, TestChartInfo& intoChart, REZInfo& intoRez,
                    LoadedWorkflow& loaded) {
    int found = 0;
    std::unique_ptr<Cxf3REZProfileFile> reader(Cxf3REZProfileFile::open(file, found));
    ASSERT_EQ(found, version);
    ASSERT_TRUE(reader);
    reader->setWorkflowAttributesModel(WorkflowModel::instance());
    reader->setSession(WorkflowModel::session());
    ASSERT_TRUE(reader->loadWorkflow(intoChart, intoRez, loaded.settings, loaded.lighting, loaded.attributes,
                                     loaded.qa));
  }

  TestChartInfo chart;
  REZInfo rez;
  std::unique_ptr<MeasurementModel> measurementModel;
  std::unique_ptr<REZParametersModel> rezModel;
  WorkflowModel workflowModel{nullptr, nullptr, nullptr};
  ScriptedQuestions questions;
  RecordedMessages messages;
  ProfileSettingsInfo settings;
  // The viewing light: D50.
  LightingInfo lighting{int32_t(1)};
  QList<KvCT::Patch> writtenChart;
  QList<KvCT::Patch> writtenGrey;
};

TEST_F(REZDocuments, FactoriesGiveTheDocumentOfEachVersion) {
  for (int version : {0, 1, 4, 5}) {
    SCOPED_TRACE(version);
    EXPECT_EQ(Cxf3REZParametersFile::create("a.oxf", version), nullptr);
    EXPECT_EQ(Cxf3REZProfileFile::create("a.icc", version), nullptr);
  }
  std::unique_ptr<Cxf3REZParametersFile> v11(Cxf3REZParametersFile::create("a.oxf", 3));
  std::unique_ptr<Cxf3REZParametersFile> v10(Cxf3REZParametersFile::create("b.oxf", 2));
  std::unique_ptr<Cxf3REZProfileFile> p11(Cxf3REZProfileFile::create("a.icc", 3));
  std::unique_ptr<Cxf3REZProfileFile> p10(Cxf3REZProfileFile::create("b.icc", 2));
  EXPECT_NE(dynamic_cast<Cxf3REZParametersFile1_1*>(v11.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Cxf3REZParametersFile1_1*>(v10.get()), nullptr);
  EXPECT_NE(dynamic_cast<Cxf3REZProfileFile1_1*>(p11.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Cxf3REZProfileFile1_1*>(p10.get()), nullptr);
  EXPECT_EQ(v10->path(), "b.oxf");
  EXPECT_EQ(p11->path(), "a.icc");
}

// Version 1.1: the chart's M0 and M2 readings, the grey targets with every
// condition the grey patches were read in ("Gray" groups in that order) and
// the REZ settings come back into the two models; the file validates.
TEST_F(REZDocuments, VersionOneOneRoundTripFillsBothModels) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM1, eIlluminationM2});
  const QString file = rezFile(QString::fromUtf8("Matt \xc3\xa9t\xc3\xa9.oxf"));
  {
    std::unique_ptr<Cxf3REZParametersFile> writer(Cxf3REZParametersFile::create(file, 3));
    ASSERT_TRUE(writer->saveREZParameters(*rezModel));
  }
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = rezText(file);
  EXPECT_TRUE(text.contains("\"GrayTarget\""));
  const int m0 = text.indexOf("M0_Gray_spec"), m1 = text.indexOf("M1_Gray_spec"), m2 = text.indexOf("M2_Gray_spec");
  ASSERT_GE(m0, 0);
  ASSERT_GE(m1, 0);
  ASSERT_GE(m2, 0);
  EXPECT_LT(m0, m1);
  EXPECT_LT(m1, m2);
  EXPECT_TRUE(text.contains("M0_Measurement_spec"));
  EXPECT_TRUE(text.contains("M2_Measurement_spec"));
  EXPECT_TRUE(text.contains(" GlossLevel=\""));
  EXPECT_TRUE(text.contains(" N35Index=\"4\""));

  clearModels();
  int version = 0;
  std::unique_ptr<Cxf3REZParametersFile> reader(Cxf3REZParametersFile::open(file, version));
  ASSERT_EQ(version, 3);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->name(), QString::fromUtf8("Matt \xc3\xa9t\xc3\xa9"));
  ASSERT_TRUE(reader->load(*rezModel));
  expectModelsHoldWhatWasSaved({eIlluminationM0, eIlluminationM2});
  EXPECT_EQ(chart.getTitle(), QString::fromUtf8("Matt \xc3\xa9t\xc3\xa9"));
  EXPECT_EQ(chart.colorSpace, 1);
  EXPECT_EQ(rez.getGrayChartType(), 0) << "the chart reader reads the two-dimensional grey chart";
}

// Version 1.0: the model writes the utility's REZ layout itself; the
// document's own empty stream must not replace it afterwards.
TEST_F(REZDocuments, VersionOneZeroIsWrittenByTheModelAndReadBack) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  chart.setMeasurementDevice(1);
  const QString file = rezFile("Utility layout.oxf");
  {
    std::unique_ptr<Cxf3REZParametersFile> writer(Cxf3REZParametersFile::create(file, 2));
    ASSERT_TRUE(writer->saveREZParameters(*rezModel));
  }
  EXPECT_EQ(rez.getTitle(), "Utility layout") << "the record is named after the file";
  const QString text = rezText(file);
  EXPECT_TRUE(text.contains("UVMeasurement"));
  EXPECT_EQ(text.count(" TitleString=\""), 1) << "each key once";

  clearModels();
  int version = 0;
  std::unique_ptr<Cxf3REZParametersFile> reader(Cxf3REZParametersFile::open(file, version));
  ASSERT_EQ(version, 2);
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->load(*rezModel));
  expectModelsHoldWhatWasSaved({eIlluminationM0, eIlluminationM2});
  EXPECT_EQ(rez.getGrayChartType(), 1) << "instrument 1 reads the single-row grey chart";
}

TEST_F(REZDocuments, ModelSaveFailuresAreReported) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  EXPECT_FALSE(rezModel->saveMeasurementFileWithREZ(QString()));
  EXPECT_EQ(rez.getTitle(), "");
  EXPECT_TRUE(mainLogHas("Empty save file name"));
  const QString missingFolder = rezFile("no such folder/x.oxf");
  EXPECT_FALSE(rezModel->saveMeasurementFileWithREZ(missingFolder));
  EXPECT_TRUE(mainLogHas("Could not save file, error opening file. filename: " + missingFolder));
  rez.clearPatches();
  const QString noGrey = rezFile("no grey.oxf");
  EXPECT_FALSE(rezModel->saveMeasurementFileWithREZ(noGrey));
  EXPECT_TRUE(mainLogHas("Could not save file, error serializing to cxf. filename: " + noGrey));
  EXPECT_FALSE(QFile::exists(noGrey));
}

// Without both chart readings, or without both grey groups, a file is
// refused with its message and the models keep what they held.
TEST_F(REZDocuments, LoadRefusesFilesWithoutBothConditions) {
  struct Case {
    const char* name;
    QList<int> chartConditions;
    QList<int> greyConditions;
    const char* message;
  };
  const Case cases[] = {
      {"no M2", {eIlluminationM0}, {eIlluminationM0, eIlluminationM2},
       "Cxf3REZParametersFile1_1::load(): Both M0 and M2 measurements are required for REZ."},
      {"no M0", {eIlluminationM2}, {eIlluminationM0, eIlluminationM2},
       "Cxf3REZParametersFile1_1::load(): Both M0 and M2 measurements are required for REZ."},
      {"grey without M2", {eIlluminationM0, eIlluminationM2}, {eIlluminationM0},
       "Cxf3REZParametersFile1_1::load(): Both M0 and M2 gray measurements are required for REZ."},
      {"grey without M0", {eIlluminationM0, eIlluminationM2}, {eIlluminationM1, eIlluminationM2},
       "Cxf3REZParametersFile1_1::load(): Both M0 and M2 gray measurements are required for REZ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fillModels(c.chartConditions, c.greyConditions);
    const QString file = rezFile(QString("%1.oxf").arg(c.name));
    {
      std::unique_ptr<Cxf3REZParametersFile> writer(Cxf3REZParametersFile::create(file, 3));
      ASSERT_TRUE(writer->saveREZParameters(*rezModel));
    }
    rez.reset();
    RecordedLog log;
    Cxf3REZParametersFile1_1 reader(&log.stream);
    reader.setPath(file);
    EXPECT_FALSE(reader.load(*rezModel));
    EXPECT_TRUE(log.has(c.message));
    EXPECT_EQ(rezModel->greyChartState(), -1) << "nothing announced";
  }
}

// An empty grey list writes the chart only; reading it back stops at the
// missing grey targets without a message of its own.
TEST_F(REZDocuments, EmptyGreyListSavesTheChartOnly) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  rez.clearPatches();
  const QString file = rezFile("chart only.oxf");
  {
    std::unique_ptr<Cxf3REZParametersFile> writer(Cxf3REZParametersFile::create(file, 3));
    ASSERT_TRUE(writer->saveREZParameters(*rezModel));
  }
  const QString text = rezText(file);
  EXPECT_TRUE(text.contains("M2_Measurement_spec"));
  EXPECT_FALSE(text.contains("GrayTarget"));
  RecordedLog log;
  Cxf3REZParametersFile1_1 reader(&log.stream);
  reader.setPath(file);
  EXPECT_FALSE(reader.load(*rezModel));
  EXPECT_FALSE(log.has("gray measurements are required"));
}

// Damaged files: every cut of a saved file ends in false (or the version
// check's Exception), never in a crash, and the REZ record stays as it was.
TEST_F(REZDocuments, TruncatedAndForeignFilesAreRefused) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2}, 2);
  const QString file = rezFile("whole.oxf");
  {
    std::unique_ptr<Cxf3REZParametersFile> writer(Cxf3REZParametersFile::create(file, 3));
    ASSERT_TRUE(writer->saveREZParameters(*rezModel));
  }
  const QByteArray whole = vdt::test::readFile(file);
  ASSERT_GT(whole.size(), 400);
  rez.reset();
  rez.setTitle("kept");
  for (int cut : {200, whole.size() / 3, whole.size() / 2, whole.size() - 40}) {
    SCOPED_TRACE(cut);
    const QString damaged = rezFile(QString("cut %1.oxf").arg(cut));
    vdt::test::writeFile(damaged, whole.left(cut));
    try {
      int version = 0;
      std::unique_ptr<Cxf3REZParametersFile> reader(Cxf3REZParametersFile::open(damaged, version));
      if (reader) {
        EXPECT_FALSE(reader->load(*rezModel));
      }
    } catch (const Exception&) {
      // The version check shows and raises for a file it cannot read.
    }
    EXPECT_EQ(rez.getTitle(), "kept");
    EXPECT_TRUE(rez.getPatches().isEmpty());
  }
  const QString foreign = rezFile("foreign.oxf");
  vdt::test::writeFile(foreign, QByteArray("<?xml version=\"1.0\"?><other xmlns=\"urn:x\"/>"));
  try {
    int version = -1;
    std::unique_ptr<Cxf3REZParametersFile> reader(Cxf3REZParametersFile::open(foreign, version));
    EXPECT_EQ(reader, nullptr);
  } catch (const Exception&) {
  }
  EXPECT_EQ(rez.getTitle(), "kept");
}

// The brightener-corrected profile from the virtual press: its paper white
// is bluer than the paper read without ultraviolet (the brightener's light
// counts under the viewing light); it is marked as REZ, carries the REZ data,
// and building again gives the same profile because the chart keeps its
// own readings.
TEST_F(REZDocuments, BuildsTheBrightenerCorrectedProfileFromThePress) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2}, 4);
  const QString first = rezFile("rez first.icc");
  const QString second = rezFile("rez second.icc");
  int err = -1;
  {
    std::unique_ptr<Cxf3REZProfileFile> builder(Cxf3REZProfileFile::create(first, 3));
    builder->setSession(WorkflowModel::session());
    ASSERT_TRUE(builder->saveProfile(chart, settings, lighting, rez, 0, err));
  }
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(QFile::exists(first));
  EXPECT_TRUE(VantorSDKWrapper::instance()->isREZProfile(first));
  QMap<QString, QString> metadata;
  VantorSDKWrapper::instance()->profileMetaData(first, metadata);
  EXPECT_EQ(metadata.value("CreatorApp"), "Ondrana");
  EXPECT_EQ(metadata.value("CreatorType"), "REZPrinter");
  expectSamePatches(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()), writtenChart, {eIlluminationM0, eIlluminationM2});

  const std::array<double, 4> paper{0, 0, 0, 0};
  const std::array<double, 3> built = labThrough(first, paper);
  kv::cie::Spectrum m2{};
  const std::vector<double> m2Values = pressSpectrum(paper, kv::press::M2);
  std::copy(m2Values.begin(), m2Values.end(), m2.begin());
  const kv::cie::Lab uvExcluded = kv::cie::labD50(m2);
  EXPECT_NEAR(built[0], uvExcluded.L, 3.0);
  EXPECT_LT(built[2], uvExcluded.b - 1.0) << "profile b* " << built[2] << ", M2 paper b* " << uvExcluded.b;

  {
    std::unique_ptr<Cxf3REZProfileFile> builder(Cxf3REZProfileFile::create(second, 3));
    builder->setSession(WorkflowModel::session());
    ASSERT_TRUE(builder->saveProfile(chart, settings, lighting, rez, 0, err));
  }
  for (const std::array<double, 4>& cmyk : {paper, std::array<double, 4>{40, 0, 0, 0}, std::array<double, 4>{20, 30, 60, 10}}) {
    const std::array<double, 3> a = labThrough(first, cmyk), b = labThrough(second, cmyk);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(a[size_t(c)], b[size_t(c)], 0.01) << "channel " << c;
  }

  // The profile's CxF3 data are an REZ parameter file of version 1.1.
  clearModels();
  int version = 0;
  std::unique_ptr<Cxf3REZParametersFile> reader(Cxf3REZParametersFile::openFromProfile(first, version));
  ASSERT_EQ(version, 3);
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->path().isEmpty());
  EXPECT_EQ(reader->name(), "rez first");
  ASSERT_TRUE(reader->loadFromProfile(*rezModel));
  expectModelsHoldWhatWasSaved({eIlluminationM0, eIlluminationM2});
}

TEST_F(REZDocuments, ProfileWithoutCxfDataOpensNoDocument) {
  // A LittleCMS profile carries no CxF3 text.
  const QString path = rezFile("plain.icc");
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  ASSERT_TRUE(cmsSaveProfileToFile(lab, QFile::encodeName(path).constData()));
  cmsCloseProfile(lab);
  int version = 42;
  EXPECT_EQ(Cxf3REZParametersFile::openFromProfile(path, version), nullptr);
  EXPECT_EQ(version, 42);
}

TEST_F(REZDocuments, VersionOneZeroDoesNotBuild) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  const QString path = rezFile("old.icc");
  RecordedLog log;
  Cxf3REZProfileFile builder(&log.stream);
  builder.setPath(path);
  int err = -1;
  EXPECT_FALSE(builder.saveProfile(chart, settings, lighting, rez, 0, err));
  EXPECT_TRUE(log.has(QString("Cxf3REZProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.").arg(path)));
  EXPECT_FALSE(QFile::exists(path));
}

// A build whose settings cannot become printer parameters stops: no profile
// on defaults reported as built, and the released parameters are not used
// again.
TEST_F(REZDocuments, BuildStopsWhenTheSettingsCannotBeStored) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  settings.setIccVersion(7);
  const QString path = rezFile("refused.icc");
  RecordedLog log;
  int err = 0;
  {
    Cxf3REZProfileFile1_1 builder(&log.stream);
    builder.setPath(path);
    EXPECT_FALSE(builder.saveProfile(chart, settings, lighting, rez, 0, err));
    EXPECT_EQ(builder.profileParams(), 0);
  }
  EXPECT_TRUE(log.has("Error saving profile settings params"));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(REZDocuments, BuildFailsWithoutGreyReadingsOrCorrectedPatches) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  rez.setPatches(greyChart({eIlluminationM2}));
  const QString path = rezFile("no grey.icc");
  RecordedLog log;
  Cxf3REZProfileFile1_1 builder(&log.stream);
  builder.setPath(path);
  int err = 0;
  EXPECT_FALSE(builder.saveProfile(chart, settings, lighting, rez, 0, err));
  EXPECT_TRUE(log.has("Cxf3REZParametersFile1_1::saveProfile(): getREZCorrectedMeasurements() failed."));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(REZDocuments, StoppedBuildAnswersTrueWithTheStopCode) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  int64_t controlErr = 0;
  const int64_t control =
      engine().call(VDT_FN(KvProgressControlObjectCreate), 100, &controlErr);
  ASSERT_NE(control, 0);
  engine().call(VDT_FN(KvProgressControlStopProcess), control, &controlErr);
  RecordedLog log;
  int err = 0;
  {
    Cxf3REZProfileFile1_1 builder(&log.stream);
    builder.setPath(rezFile("stopped.icc"));
    EXPECT_TRUE(builder.saveProfile(chart, settings, lighting, rez, control, err));
  }
  EXPECT_EQ(err, 53);
  EXPECT_TRUE(log.has("KvCxf3CreateProfileAdv() canceled by user. 53"));
  engine().call(VDT_FN(KvProgressControlObjectRelease), control);
}

// The REZ printer workflow of version 1.1 goes through the program-wide
// models; settings, viewing light and workflow attributes come back.
TEST_F(REZDocuments, VersionOneOneWorkflowRoundTrip) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  settings.setSaturation(37);
  const QString file = rezFile("workflow.oxf");
  ASSERT_NO_FATAL_FAILURE(writeWorkflow(file, 3, QStringLiteral("11")));
  EXPECT_EQ(schemaErrors(file), "");
  clearModels();
  LoadedWorkflow loaded;
  ASSERT_NO_FATAL_FAILURE(readWorkflow(file, 3, chart, rez, loaded));
  EXPECT_EQ(loaded.attributes.value("PressRun"), "11");
  EXPECT_DOUBLE_EQ(loaded.settings.saturation(), 37);
  expectSamePatches(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()), writtenChart, {eIlluminationM0, eIlluminationM2});
  expectSamePatches(rez.getPatches(), writtenGrey, {eIlluminationM0, eIlluminationM2});
}

// A workflow saved while its chart is measured only in part keeps the
// readings there are, each on its own patch, wherever they lie (here not on
// the first patch); a new start reads them back and the other patches stay
// without. A measurement file of the same chart is still refused.
TEST_F(REZDocuments, WorkflowOfAChartMeasuredInPartKeepsTheReadingsThereAre) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  QList<KvCT::Patch> partly;
  QList<int> read;
  for (int i = 0; i < writtenChart.size(); ++i) {
    const bool measured = (i >= 1 && i < 12) || (i >= 15 && i < 18);
    const std::vector<double> cmyk = targetOf(writtenChart[i]);
    ASSERT_EQ(cmyk.size(), 4u);
    partly.append(pressPatch(i, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]},
                             measured ? QList<int>{eIlluminationM0, eIlluminationM2} : QList<int>{}));
    if (measured)
      read.append(i);
  }
  ASSERT_GT(partly.size(), 18);
  chart.setCorePatches(partly);
  const QString file = rezFile("part measured.oxf");
  ASSERT_NO_FATAL_FAILURE(writeWorkflow(file, 3, QStringLiteral("12")));
  EXPECT_EQ(schemaErrors(file), "");

  clearModels();
  LoadedWorkflow loaded;
  ASSERT_NO_FATAL_FAILURE(readWorkflow(file, 3, chart, rez, loaded));
  EXPECT_EQ(loaded.attributes.value("PressRun"), "12");
  const QList<KvCT::Patch> back = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(back.size(), partly.size());
  for (int i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(targetOf(back[i]), targetOf(partly[i]));
    if (!read.contains(i)) {
      EXPECT_EQ(back[i].measuredColorCount(), 0);
      continue;
    }
    for (int condition : {eIlluminationM0, eIlluminationM2}) {
      const std::vector<double> values = spectrumOf(back[i], condition);
      const std::vector<double> original = spectrumOf(partly[i], condition);
      ASSERT_EQ(values.size(), original.size()) << "condition " << condition;
      for (size_t b = 0; b < values.size(); ++b)
        EXPECT_NEAR(values[b], original[b], 1e-6) << "condition " << condition << " band " << b;
    }
  }
  expectSamePatches(rez.getPatches(), writtenGrey, {eIlluminationM0, eIlluminationM2});

  // Measured whole and saved again, the file holds every reading and no
  // trace of the part it held before.
  chart.setCorePatches(writtenChart);
  const QString whole = rezFile("measured whole.oxf");
  ASSERT_NO_FATAL_FAILURE(writeWorkflow(whole, 3, QStringLiteral("13")));
  EXPECT_FALSE(rezText(whole).contains(Cxf3MeasurementFile1_1::measuredPatchesKey()));
  clearModels();
  ASSERT_NO_FATAL_FAILURE(readWorkflow(whole, 3, chart, rez, loaded));
  expectSamePatches(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()), writtenChart,
                    {eIlluminationM0, eIlluminationM2});

  chart.setCorePatches(partly);
  std::unique_ptr<Cxf3MeasurementFile> measurement(Cxf3MeasurementFile::create(rezFile("part.mxf"), true, 3));
  auto* measurementFile = dynamic_cast<Cxf3MeasurementFile1_1*>(measurement.get());
  ASSERT_NE(measurementFile, nullptr);
  measurementFile->setSession(WorkflowModel::session());
  EXPECT_FALSE(measurementFile->saveMeasurementsAndWrite(chart, {}));
}

// A workflow whose measured patches do not all hold the same conditions (a
// table run per condition) keeps each reading on its own patch: each
// condition is saved over the patches that hold it, in part or whole, and
// a new start reads every patch back with just the conditions it had.
TEST_F(REZDocuments, WorkflowKeepsEachConditionOnThePatchesThatHoldIt) {
  const QList<int> both{eIlluminationM0, eIlluminationM2};
  struct Case {
    const char* name;
    bool whole;
    QList<int> odd;  // the conditions of patch 5
  };
  const Case cases[] = {
      {"in part, a patch with M0 only", false, {eIlluminationM0}},
      {"in part, a patch with M2 only", false, {eIlluminationM2}},
      {"whole, a patch with M0 only", true, {eIlluminationM0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fillModels(both, both);
    QList<KvCT::Patch> patches;
    QList<QList<int>> held;
    for (int i = 0; i < writtenChart.size(); ++i) {
      const QList<int> conditions = i == 5 ? c.odd : (c.whole || (i >= 1 && i < 12)) ? both : QList<int>{};
      const std::vector<double> cmyk = targetOf(writtenChart[i]);
      ASSERT_EQ(cmyk.size(), 4u);
      patches.append(pressPatch(i, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]}, conditions));
      held.append(conditions);
    }
    chart.setCorePatches(patches);
    const QString file = rezFile(QStringLiteral("mixed %1.oxf").arg(c.whole ? "whole" : "part"));
    ASSERT_NO_FATAL_FAILURE(writeWorkflow(file, 3, QStringLiteral("14")));
    EXPECT_EQ(schemaErrors(file), "");

    clearModels();
    LoadedWorkflow loaded;
    ASSERT_NO_FATAL_FAILURE(readWorkflow(file, 3, chart, rez, loaded));
    const QList<KvCT::Patch> back = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
    ASSERT_EQ(back.size(), patches.size());
    for (int i = 0; i < back.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(back[i].measuredColorCount(), held[i].size());
      for (int condition : both) {
        const std::vector<double> values = spectrumOf(back[i], condition);
        if (!held[i].contains(condition)) {
          EXPECT_TRUE(values.empty()) << "condition " << condition;
          continue;
        }
        const std::vector<double> original = spectrumOf(patches[i], condition);
        ASSERT_EQ(values.size(), original.size()) << "condition " << condition;
        for (size_t b = 0; b < values.size(); ++b)
          EXPECT_NEAR(values[b], original[b], 1e-6) << "condition " << condition << " band " << b;
      }
    }
  }
}

// Readings the workflow file cannot hold (a condition it has no group for)
// fail the workflow's save, which says so, rather than leaving them out.
TEST_F(REZDocuments, AWorkflowWhoseReadingsCannotBeSavedIsNotSaved) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  QList<KvCT::Patch> patches = writtenChart;
  const std::vector<double> cmyk = targetOf(patches[3]);
  ASSERT_EQ(cmyk.size(), 4u);
  patches[3] = pressPatch(3, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]}, {eIlluminationM0, eIlluminationCustom});
  chart.setCorePatches(patches);
  std::unique_ptr<Cxf3REZProfileFile> writer(Cxf3REZProfileFile::create(rezFile("unsavable.oxf"), 3));
  ASSERT_TRUE(writer);
  EXPECT_FALSE(writer->saveWorkflow(chart, rez, settings, lighting, {{"PressRun", "15"}}));
}

// A grey chart measured in part is not written: its groups hold one reading
// per grey patch and the file names no places for them (with the first grey
// patch unread the save once left every grey reading out). Save Workflow says
// why in its box and writes nothing over the file; measured whole, it saves.
TEST_F(REZDocuments, AGreyChartMeasuredInPartIsNotSavedAndTheSaveSaysWhy) {
  const QList<int> both{eIlluminationM0, eIlluminationM2};
  struct Case {
    const char* name;
    QList<int> unread, m0Only;
    const char* named;  // empty: saved
  };
  const Case cases[] = {
      {"the first grey patch unread", {0}, {}, "1 of its 6 patches hold no M0 reading"},
      {"two grey patches unread", {2, 5}, {}, "2 of its 6 patches hold no M0 reading"},
      {"a grey patch without M2", {}, {3}, "1 of its 6 patches hold no M2 reading"},
      {"the grey chart whole", {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fillModels(both, both);
    const QList<KvCT::Patch> whole = greyChart(both), m0 = greyChart({eIlluminationM0});
    QList<KvCT::Patch> grey;
    for (int i = 0; i < whole.size(); ++i) {
      KvCT::Patch unread;
      unread.setPatchIndex(i);
      unread.addTargetColor(new KvCT::CmykColorValue(targetOf(whole[i])));
      grey.append(c.unread.contains(i) ? unread : c.m0Only.contains(i) ? m0[i] : whole[i]);
    }
    rez.setPatches(grey);
    const QString file = rezFile(QStringLiteral("grey in part.oxf"));
    const QByteArray before("an earlier workflow");
    vdt::test::writeFile(file, before);

    CreateProfileWorkflowModel printer(&chart, &rez, &settings, &lighting, measurementModel.get(), nullptr);
    WorkflowModel model(nullptr, nullptr, &printer);
    WorkflowView view;
    view.setWorkflowModel(&model);
    messages.texts.clear();
    model.onSaveWorkFlow(file);
    if (QByteArray(c.named).isEmpty()) {
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
      EXPECT_NE(vdt::test::readFile(file), before);
      continue;
    }
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Error saving workflow:\n\nThe grey chart is measured in part: ")) &&
                messages.texts[0].contains(QLatin1String(c.named)))
        << messages.texts[0].toStdString();
    EXPECT_EQ(vdt::test::readFile(file), before);
  }
}

// A page's readings filed in the chart's own list alone, beside the patches
// a save reads (as the scanning table's page once filed them), fail the
// workflow's save rather than leave a file that keeps none of them; filed as
// every instrument's page files them, they are saved and read back.
TEST_F(REZDocuments, AWorkflowThatWouldKeepNoneOfItsReadingsIsNotSaved) {
  const QList<int> both{eIlluminationM0, eIlluminationM2};
  fillModels(both, both);
  QList<KvCT::Patch> bare;
  for (int i = 0; i < writtenChart.size(); ++i) {
    const std::vector<double> cmyk = targetOf(writtenChart[i]);
    ASSERT_EQ(cmyk.size(), 4u);
    KvCT::Patch patch = pressPatch(i, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]}, {});
    patch.location().setPage(1);
    patch.location().setRow(i / 6);
    patch.location().setColumn(i % 6);
    bare.append(patch);
  }
  const QList<int> read{2, 3, 4, 7};
  ASSERT_GT(bare.size(), read.last());
  chart.setCorePatches(bare);
  for (int i : read)
    ASSERT_TRUE(chart.getCorePatches()[i].setMeasuredColor(writtenChart[i].measuredColors()));
  std::unique_ptr<Cxf3REZProfileFile> writer(Cxf3REZProfileFile::create(rezFile("none kept.oxf"), 3));
  ASSERT_TRUE(writer);
  EXPECT_FALSE(writer->saveWorkflow(chart, rez, settings, lighting, {{"PressRun", "16"}}));

  chart.setCorePatches(bare);
  for (int i : read) {
    const KvCT::PatchLocation& at = bare[i].location();
    bool refused = true;
    EXPECT_NE(chart.fileReading(at.page(), at.row(), at.column(), writtenChart[i].measuredColors(),
                                WorkflowModel::session(), &refused),
              nullptr);
    EXPECT_FALSE(refused);
  }
  const QString file = rezFile("filed.oxf");
  ASSERT_NO_FATAL_FAILURE(writeWorkflow(file, 3, QStringLiteral("17")));
  clearModels();
  LoadedWorkflow loaded;
  ASSERT_NO_FATAL_FAILURE(readWorkflow(file, 3, chart, rez, loaded));
  const QList<KvCT::Patch> back = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(back.size(), bare.size());
  for (int i = 0; i < back.size(); ++i)
    EXPECT_EQ(back[i].measuredColorCount(), read.contains(i) ? 2 : 0) << i;
}

// The places of the readings as the file names them: runs of neighbours
// joined, and nothing taken from a text that is no ascending list of places
// inside the chart.
TEST(MeasuredPatchPlaces, AreWrittenAsRangesAndReadBackOnlyWhenSound) {
  EXPECT_EQ(Cxf3MeasurementFile1_1::patchIndexRanges({0, 1, 2, 5, 7, 8}), "0-2,5,7-8");
  EXPECT_EQ(Cxf3MeasurementFile1_1::patchIndexRanges({}), "");
  EXPECT_EQ(Cxf3MeasurementFile1_1::patchIndicesOfRanges("0-2,5,7-8", 9), (QList<int>{0, 1, 2, 5, 7, 8}));
  EXPECT_EQ(Cxf3MeasurementFile1_1::patchIndicesOfRanges(" 4 ", 5), (QList<int>{4}));
  for (const char* refused : {"", "3-1", "a", "1,1", "0-5", "1--2", "2,1", "-1", "0-2,2-3", "5"}) {
    SCOPED_TRACE(refused);
    EXPECT_TRUE(Cxf3MeasurementFile1_1::patchIndicesOfRanges(QString::fromLatin1(refused), 5).isEmpty());
  }
}

TEST_F(REZDocuments, VersionOneZeroWorkflowRoundTrip) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  settings.setSaturation(44);
  const QString file = rezFile("old workflow.oxf");
  ASSERT_NO_FATAL_FAILURE(writeWorkflow(file, 2, QStringLiteral("9")));
  TestChartInfo loadedChart;
  loadedChart.setAnchorCalibration(kCalibrationStandardKvGA);
  REZInfo loadedRez;
  LoadedWorkflow loaded;
  ASSERT_NO_FATAL_FAILURE(readWorkflow(file, 2, loadedChart, loadedRez, loaded));
  EXPECT_EQ(loaded.attributes.value("PressRun"), "9");
  EXPECT_DOUBLE_EQ(loaded.settings.saturation(), 44);
  EXPECT_EQ(loadedChart.getTitle(), "old workflow");
  EXPECT_EQ(loadedChart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), writtenChart.size());
  EXPECT_EQ(loadedRez.getPatches().size(), writtenGrey.size());
}

// A version-1.0 workflow file that holds a print-QA workflow loads as such
// after the printer workflow could not be read; the chart becomes CMYK.
TEST_F(REZDocuments, VersionOneZeroWorkflowFileWithPrintQALoadsAsPrintQA) {
  PrinterQAInfo written;
  written.controlWedgePatches = pressChart({eIlluminationM2}, 2).mid(0, 4);
  written.referencePatches = pressChart({eIlluminationM2}, 2).mid(4, 6);
  const QString text =
      CxfWrapper::instance()->serializePrinterQAWorkflowToCxf(written, {{"ReferenceFileName", "ref.mxf"}});
  ASSERT_FALSE(text.isEmpty());
  const QString file = rezFile("print qa.oxf");
  vdt::test::writeFile(file, text.toUtf8());

  TestChartInfo loadedChart;
  loadedChart.colorSpace = 0;
  REZInfo loadedRez;
  ProfileSettingsInfo loadedSettings;
  LightingInfo loadedLighting;
  QMap<QString, QString> attributes;
  PrinterQAInfo qa;
  RecordedLog log;
  Cxf3REZProfileFile reader(&log.stream);
  reader.setPath(file);
  reader.setSession(WorkflowModel::session());
  ASSERT_TRUE(reader.loadWorkflow(loadedChart, loadedRez, loadedSettings, loadedLighting, attributes, qa));
  EXPECT_TRUE(log.has("Cxf3REZParametersFile::loadWorkflow(): deserializePrinterWorkflowFromCxf() failed."));
  EXPECT_EQ(loadedChart.colorSpace, 1);
  EXPECT_EQ(qa.controlWedgePatches.size(), 4);
  EXPECT_EQ(qa.referencePatches.size(), 6);
  EXPECT_EQ(attributes.value("ReferenceFileName"), "ref.mxf");

  // Neither kind: both failures are told and the load fails.
  const QString other = rezFile("neither.oxf");
  vdt::test::writeFile(other, QByteArray("not a CxF3 text"));
  Cxf3REZProfileFile neither(&log.stream);
  neither.setPath(other);
  EXPECT_FALSE(neither.loadWorkflow(loadedChart, loadedRez, loadedSettings, loadedLighting, attributes, qa));
}

namespace {

// What a chart holds, patch by patch: its target and the conditions read.
QString chartSummary(const QList<KvCT::Patch>& patches) {
  QStringList out;
  for (const KvCT::Patch& patch : patches) {
    QStringList conditions;
    for (int condition : {eIlluminationM0, eIlluminationM1, eIlluminationM2, eIlluminationM3})
      if (!spectrumOf(patch, condition).empty())
        conditions << QString::number(condition);
    QStringList target;
    for (double v : targetOf(patch))
      target << QString::number(v);
    out << target.join(QLatin1Char(' ')) + QLatin1Char(':') + conditions.join(QLatin1Char(','));
  }
  return out.join(QLatin1Char('|'));
}

// One copy of a file damaged in one place: `from` (which must occur)
// becomes `to`; with `value`, the first number after `from` becomes `to`.
// The message must name `named`.
struct Damage {
  const char* name;
  const char* from;
  const char* to;
  bool value;
  const char* named;
};

QByteArray damaged(const QByteArray& text, const Damage& d) {
  const int at = text.indexOf(d.from);
  if (at < 0)
    return {};
  QByteArray copy = text;
  if (!d.value)
    return copy.replace(at, int(qstrlen(d.from)), d.to);
  const int start = at + int(qstrlen(d.from));
  int end = start;
  while (end < copy.size() && copy.at(end) != ' ' && copy.at(end) != '<')
    ++end;
  return copy.replace(start, end - start, d.to);
}

}  // namespace

// The program's own REZ workflow, its chart measured in part under M0 and
// M2 (M2 on fewer patches), damaged one value per copy: every reader of the
// document refuses each copy whole, with a message that names the damage,
// leaves the records as they were and writes nothing over the file; the
// undamaged file reads whole.
TEST_F(REZDocuments, AWorkflowDamagedInOneValueIsRefusedWholeByEveryReader) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  ASSERT_EQ(writtenChart.size(), 76);
  QList<KvCT::Patch> partly;
  for (int i = 0; i < writtenChart.size(); ++i) {
    const std::vector<double> cmyk = targetOf(writtenChart[i]);
    ASSERT_EQ(cmyk.size(), 4u);
    const bool m0 = (i >= 1 && i <= 4) || (i >= 6 && i <= 12);
    const bool m2 = (i >= 1 && i <= 4) || (i >= 6 && i <= 10);
    QList<int> conditions;
    if (m0)
      conditions << eIlluminationM0;
    if (m2)
      conditions << eIlluminationM2;
    partly.append(pressPatch(i, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]}, conditions));
  }
  chart.setCorePatches(partly);
  const QString file = rezFile("damaged one value.oxf");
  ASSERT_NO_FATAL_FAILURE(writeWorkflow(file, 3, QStringLiteral("16")));
  const QByteArray sound = vdt::test::readFile(file);
  ASSERT_TRUE(sound.contains("MeasuredPatches=\"1-4,6-12\"")) << sound.left(4000).toStdString();
  ASSERT_TRUE(sound.contains("M2_MeasuredPatches=\"1-4,6-10\""));
  const QString saved = chartSummary(partly);

  const Damage damages[] = {
      {"an M2 spectral value NaN", "M2_Measurement_spec\">", "NaN", true, "M2_Measurement1"},
      {"an M0 value 1e", "M0_Measurement_spec\">", "1e", true, "M0_Measurement1"},
      {"the M2 places misread", "M2_MeasuredPatches=\"1-4,6-10\"", "M2_MeasuredPatches=\"1-4,6-1x\"", false,
       "M2_MeasuredPatches"},
      {"the M2 places out of order", "M2_MeasuredPatches=\"1-4,6-10\"", "M2_MeasuredPatches=\"6-10,1-4\"", false,
       "M2_MeasuredPatches"},
      {"the M2 places one too many", "M2_MeasuredPatches=\"1-4,6-10\"", "M2_MeasuredPatches=\"1-4,6-11\"", false,
       "M2_MeasuredPatches"},
      {"the M2 places empty", "M2_MeasuredPatches=\"1-4,6-10\"", "M2_MeasuredPatches=\"\"", false,
       "M2_MeasuredPatches"},
      {"the M2 places misspelt", "M2_MeasuredPatches=", "M2_MeasuredPatchez=", false, "MeasuredPatches"},
      {"the places misread", " MeasuredPatches=\"1-4,6-12\"", " MeasuredPatches=\"1-4,6-1x\"", false,
       "MeasuredPatches"},
      {"a target 5..2", "<cc:Yellow>50</cc:Yellow>", "<cc:Yellow>5..2</cc:Yellow>", false, "Target2"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    const QByteArray text = damaged(sound, d);
    ASSERT_FALSE(text.isEmpty());
    const QString copy = rezFile(QStringLiteral("damaged %1.oxf").arg(QString::fromLatin1(d.name)));
    vdt::test::writeFile(copy, text);

    // Load Workflow.
    fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
    chart.setCorePatches(partly);
    messages.texts.clear();
    {
      int version = 0;
      std::unique_ptr<Cxf3REZProfileFile> reader(Cxf3REZProfileFile::open(copy, version));
      ASSERT_TRUE(reader);
      reader->setWorkflowAttributesModel(WorkflowModel::instance());
      reader->setSession(WorkflowModel::session());
      LoadedWorkflow loaded;
      EXPECT_FALSE(reader->loadWorkflow(chart, rez, loaded.settings, loaded.lighting, loaded.attributes, loaded.qa));
      EXPECT_TRUE(reader->damage().contains(QString::fromLatin1(d.named))) << reader->damage().toStdString();
    }
    const QString shown = messages.texts.join(QLatin1Char('\n'));
    EXPECT_EQ(messages.texts.size(), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("is damaged and was not read")));
    EXPECT_TRUE(shown.contains(QString::fromLatin1(d.named))) << shown.toStdString();
    EXPECT_EQ(chartSummary(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session())), saved);

    // The REZ page's Load of the same document, and the measurement page's.
    {
      int version = 0;
      std::unique_ptr<Cxf3REZParametersFile> reader(Cxf3REZParametersFile::open(copy, version));
      ASSERT_TRUE(reader);
      EXPECT_FALSE(reader->load(*rezModel));
      EXPECT_FALSE(reader->damage().isEmpty());
    }
    EXPECT_EQ(chartSummary(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session())), saved);
    {
      int version = 0;
      std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(copy, version));
      ASSERT_TRUE(reader);
      reader->setSession(WorkflowModel::session());
      EXPECT_FALSE(reader->loadTestChart(chart, WorkflowKind::PrinterProfileREZ));
      EXPECT_FALSE(reader->damage().isEmpty());
    }
    EXPECT_EQ(chartSummary(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session())), saved);
    EXPECT_EQ(vdt::test::readFile(copy), text) << "nothing is written over a refused file";
  }

  // The sound file reads whole.
  clearModels();
  messages.texts.clear();
  LoadedWorkflow loaded;
  ASSERT_NO_FATAL_FAILURE(readWorkflow(file, 3, chart, rez, loaded));
  EXPECT_EQ(chartSummary(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session())), saved);
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_EQ(vdt::test::readFile(file), sound);
}

namespace {

// The copy of `text` without the object that `opening` starts (which must
// occur), or with it twice.
QByteArray withObject(const QByteArray& text, const QByteArray& opening, bool doubled) {
  const int start = text.lastIndexOf('<', text.indexOf(opening));
  const QByteArray closing = "</cc:Object>";
  const int end = text.indexOf(closing, start) + closing.size();
  if (start < 0 || end < closing.size())
    return {};
  QByteArray copy = text;
  if (doubled)
    return copy.insert(end, text.mid(start, end - start));
  return copy.remove(start, end - start);
}

}  // namespace

// Load Workflow as the program runs it: the workflow model asks the printer
// profile model, which reads printer workflow files into the program's chart
// and REZ record.
class REZWorkflowFiles : public REZDocuments {
 protected:
  void SetUp() override {
    REZDocuments::SetUp();
    printerFiles = std::make_unique<CreateProfileWorkflowModel>(&chart, &rez, &settings, &lighting,
                                                                measurementModel.get(), CxfWrapper::instance());
    loadingModel = std::make_unique<WorkflowModel>(nullptr, nullptr, printerFiles.get());
  }
  void TearDown() override {
    loadingModel.reset();
    printerFiles.reset();
    REZDocuments::TearDown();
  }

  // The program's own REZ workflow: the chart measured in part under M0 and
  // M2 (M2 on fewer patches), the grey chart under both.
  QByteArray writeMeasuredWorkflow(const QString& file) {
    fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
    QList<KvCT::Patch> partly;
    for (int i = 0; i < writtenChart.size(); ++i) {
      const std::vector<double> cmyk = targetOf(writtenChart[i]);
      QList<int> conditions;
      if ((i >= 1 && i <= 4) || (i >= 6 && i <= 12))
        conditions << eIlluminationM0;
      if ((i >= 1 && i <= 4) || (i >= 6 && i <= 10))
        conditions << eIlluminationM2;
      partly.append(pressPatch(i, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]}, conditions));
    }
    chart.setCorePatches(partly);
    // Settings of the user's own (kv:PrinterParams), not the defaults.
    settings.setTotalInkLimit(285);
    settings.setBlackStart(17);
    settings.setSaturation(0.75);
    writeWorkflow(file, 3, QStringLiteral("21"));
    return vdt::test::readFile(file);
  }

  // A workflow the program holds when a file is dropped on it, unlike any
  // the tests write, its settings the defaults.
  void holdAnotherWorkflow() {
    fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0}, 2);
    chart.setTitle(QStringLiteral("Held"));
    settings.setDefaults(true);
    settings.setDeviceColorSpace(1);
  }

  // The chart's and the grey chart's readings, and the printer settings.
  QString modelSummary() {
    QStringList held;
    const QMap<QString, QString> printerSettings = settings.toMap();
    for (auto it = printerSettings.constBegin(); it != printerSettings.constEnd(); ++it)
      held << it.key() + QLatin1Char('=') + it.value();
    return structuredamage::readingsSummary(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session())) +
           QStringLiteral(" / ") + structuredamage::readingsSummary(rez.getPatches()) + QStringLiteral(" / ") +
           held.join(QLatin1Char(' '));
  }

  // The model the sound file reads to, over another workflow, which must
  // differ from it.
  QString soundModel(const QString& file) {
    holdAnotherWorkflow();
    const QString held = modelSummary();
    EXPECT_TRUE(dropWorkflow(file));
    const QString read = modelSummary();
    EXPECT_NE(read, held);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    return read;
  }

  // Drops the file on the workflow model, as Load Workflow does; true when
  // the workflow read it.
  bool dropWorkflow(const QString& file) {
    QList<bool> loaded;
    const QMetaObject::Connection heard = QObject::connect(loadingModel.get(), &WorkflowModel::sgWorkflowLoaded,
                                                           [&loaded](bool read) { loaded << read; });
    loadingModel->onWorkflowDropped(file);
    QObject::disconnect(heard);
    return !loaded.isEmpty() && loaded.last();
  }

  // A copy refused whole: one box that names the file and the damage, the
  // held workflow as it was and the copy as written.
  void expectRefusedWhole(const QString& copy, const QByteArray& text, const QString& held, const QString& named) {
    messages.texts.clear();
    EXPECT_FALSE(dropWorkflow(copy));
    const QString shown = messages.texts.join(QLatin1Char('\n'));
    EXPECT_EQ(messages.texts.size(), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"%1\" is damaged and was not read").arg(QFileInfo(copy).fileName())))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(named)) << shown.toStdString();
    EXPECT_EQ(modelSummary(), held);
    EXPECT_EQ(vdt::test::readFile(copy), text) << "nothing is written over a refused file";
  }

  std::unique_ptr<CreateProfileWorkflowModel> printerFiles;
  std::unique_ptr<WorkflowModel> loadingModel;
};

// A workflow damaged in its structure (a target retyped or missing, a
// condition's specification renamed, the grey chart a reading short or long,
// an object's name numbered past its group's last patch, as another's or
// from 0, the program's stamp damaged) is refused through Load Workflow with one box
// that names the damage, leaving the held workflow as it was; the sound file
// reads whole.
TEST_F(REZWorkflowFiles, AWorkflowDamagedInItsStructureIsRefusedWhole) {
  const QString file = rezFile("structure.pwxf");
  const QByteArray sound = writeMeasuredWorkflow(file);
  ASSERT_TRUE(sound.contains("numberCorePatches=\"76\""));
  const QString saved = soundModel(file);

  struct Case {
    const char* name;
    QByteArray text;
    const char* named;
  };
  auto replaced = [&](const char* from, const char* to) {
    EXPECT_TRUE(sound.contains(from)) << from;
    return QByteArray(sound).replace(from, to);
  };
  // The chart's targets numbered 0 to 75.
  QByteArray fromZero = sound;
  for (int n = 1; n <= 76; ++n)
    fromZero.replace(QStringLiteral("Name=\"Target%1\"").arg(n).toUtf8(), QStringLiteral("Name=\"Target%1\"").arg(n - 1).toUtf8());
  const Case cases[] = {
      // A name's number is its patch: one that names no patch, or another's,
      // would put every later target or reading on the next patch.
      {"a target numbered past the last", replaced("Name=\"Target6\"", "Name=\"Target77\""),
       "\"Target77\" (Id \"c6\") of \"Target\" is numbered 77, but its group has 76 patches"},
      {"a grey target numbered past the last", replaced("Name=\"GrayTarget2\"", "Name=\"GrayTarget7\""),
       "\"GrayTarget7\""},
      {"a grey reading numbered past the last", replaced("Name=\"M2_Gray3\"", "Name=\"M2_Gray7\""), "\"M2_Gray7\""},
      {"a target numbered as another", replaced("Name=\"Target6\"", "Name=\"Target7\""), "claim one place"},
      {"the targets numbered from 0", fromZero, "\"Target0\" (Id \"c1\") of \"Target\" is numbered 0, but its group's "
                                                "patches are numbered from 1"},
      // A target retyped or missing would put every later reading on the
      // next patch's target.
      {"a target's type emptied", replaced("ObjectType=\"Target\" Name=\"Target6\"", "ObjectType=\"\" Name=\"Target6\""),
       "numberCorePatches"},
      {"a target's type changed", replaced("ObjectType=\"Target\" Name=\"Target6\"", "ObjectType=\"Targex\" Name=\"Target6\""),
       "numberCorePatches"},
      {"a target missing", withObject(sound, "Name=\"Target6\"", false), "numberCorePatches"},
      // Readings whose condition's specification is renamed belong to no
      // condition: damage, not a condition less.
      {"M2's specification emptied", replaced("Id=\"M2_Measurement_spec\"", "Id=\"\""), "M2_Measurement_spec"},
      {"M2's specification renamed", replaced("Id=\"M2_Measurement_spec\"", "Id=\"M2_Measurement_specs\""),
       "M2_Measurement_spec"},
      {"M0's specification renamed", replaced("Id=\"M0_Measurement_spec\"", "Id=\"M0_Measurement_specs\""),
       "M0_Measurement_spec"},
      {"the grey M2 specification renamed", replaced("Id=\"M2_Gray_spec\"", "Id=\"M2_Gray_specs\""), "M2_Gray_spec"},
      // The grey chart a reading short or long, or a grey target retyped.
      {"a grey reading missing", withObject(sound, "Name=\"M2_Gray3\"", false), "M2_Gray"},
      {"a grey reading doubled", withObject(sound, "Name=\"M2_Gray3\"", true), "M2_Gray"},
      {"a grey target retyped", replaced("ObjectType=\"GrayTarget\" Name=\"GrayTarget2\"",
                                         "ObjectType=\"GrayTargex\" Name=\"GrayTarget2\""),
       "_Gray"},
      // A damaged stamp is no older file.
      {"the application tag missing", replaced("<cc:Tag Name=\"VantorAppName\" Value=\"Ondrana\"/>", ""), "VantorAppName"},
      {"the application tag renamed", replaced("Name=\"VantorAppName\"", "Name=\"VantorAppNamx\""), "VantorAppName"},
      {"the application's name changed", replaced("Value=\"Ondrana\"", "Value=\"Ondranx\""), "VantorAppName"},
  };
  holdAnotherWorkflow();
  const QString held = modelSummary();
  ASSERT_NE(held, saved);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.text.isEmpty());
    const QString copy = rezFile(QStringLiteral("%1.pwxf").arg(QString::fromLatin1(c.name)));
    vdt::test::writeFile(copy, c.text);
    expectRefusedWhole(copy, c.text, held, QString::fromLatin1(c.named));
  }

  messages.texts.clear();
  EXPECT_TRUE(dropWorkflow(file));
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(modelSummary(), saved);
}

// The program's own REZ workflow (M0 and M2 on a chart measured in part, a
// grey chart under both), damaged in its structure: one copy per element
// dropped and per attribute emptied or changed, every kind the document
// holds. Load Workflow refuses each copy whole with one box that names the
// file, leaving the held workflow as it was and the copy as written, or reads
// it to the same model (every patch of the chart and the grey chart with its
// target and readings) as the sound file.
TEST_F(REZWorkflowFiles, EveryDamageOfItsStructureIsRefusedWholeOrReadsTheSameModel) {
  const QString file = rezFile("sound.pwxf");
  const QByteArray sound = writeMeasuredWorkflow(file);
  const QString saved = soundModel(file);
  const std::vector<structuredamage::DamagedCopy> copies = structuredamage::damagedCopies(sound, 3);
  ASSERT_GT(copies.size(), 100u);
  holdAnotherWorkflow();
  const QString held = modelSummary();
  const QString copy = rezFile("damaged.pwxf");
  int refused = 0;
  for (const structuredamage::DamagedCopy& damaged : copies) {
    SCOPED_TRACE(damaged.what.toStdString());
    vdt::test::writeFile(copy, damaged.text);
    messages.texts.clear();
    if (dropWorkflow(copy)) {
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(modelSummary() == saved) << "read to another model";
      holdAnotherWorkflow();
      continue;
    }
    ++refused;
    const QString shown = messages.texts.join(QLatin1Char('\n'));
    EXPECT_EQ(messages.texts.size(), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"damaged.pwxf\""))) << shown.toStdString();
    EXPECT_TRUE(modelSummary() == held) << "the held workflow changed";
    EXPECT_EQ(vdt::test::readFile(copy), damaged.text);
  }
  std::cout << copies.size() << " damaged copies, " << refused << " refused" << std::endl;
}

// A REZ workflow of another writer, its objects named otherwise and placed by
// their SampleID tags, in any order, reads through Load Workflow to the model
// of the program's own; a chart or grey reading tagged with a patch that has
// no target, or with another reading's, is refused and named.
TEST_F(REZWorkflowFiles, AWorkflowOfAnotherWriterIsPlacedByItsObjectsLinks) {
  fillModels({eIlluminationM0, eIlluminationM2}, {eIlluminationM0, eIlluminationM2});
  settings.setTotalInkLimit(285);
  const QString file = rezFile("another writer.pwxf");
  writeWorkflow(file, 3, QStringLiteral("21"));
  const QByteArray sound = vdt::test::readFile(file);
  const QString saved = soundModel(file);
  const QString copy = rezFile("outside.pwxf");
  const auto read = [&](const QByteArray& text) {
    holdAnotherWorkflow();
    return outsidedocs::readCopy(
        copy, text, messages.texts, [&](const QString& path) { return dropWorkflow(path); },
        [&] { return modelSummary(); });
  };
  for (const char* readings : {"M2_Measurement", "M0_Gray"}) {
    SCOPED_TRACE(readings);
    outsidedocs::expectPlacedByTheirLinks(sound, saved, QString::fromLatin1(readings), QStringLiteral("outside.pwxf"),
                                          read);
  }
}
