#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3ControlWedgeMeasurementFile.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "analysis/DataAnalysisModel.h"
#include "charts/ChartsRegistration.h"
#include "engine/Exception.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/PrinterQAInfo.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QFile>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

using namespace cxftest;

namespace {

QString wedgeFile(const QString& name) { return vdt::test::makeTempFolder(QStringLiteral("cxfwedge")) + "/" + name; }

QString wedgeText(const QString& file) { return QString::fromUtf8(vdt::test::readFile(file)); }

KvCT::ColorValue* wedgeValue(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  EXPECT_NE(value, nullptr);
  if (value) {
    EXPECT_TRUE(value->setCoordinates(coordinates));
  }
  return value;
}

std::vector<double> wedgeSpectrum(int index, double shift) {
  std::vector<double> values;
  for (int band = 0; band < 36; ++band)
    values.push_back(0.05 + 0.8 * (0.5 + 0.45 * std::sin(0.13 * band + index * 0.7 + shift)));
  return values;
}

// CMYK patches, each measured under the conditions as a spectrum and L*a*b*.
QList<KvCT::Patch> wedgePatches(int count, const QList<eIlluminationMode>& conditions, double offset) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patch.addTargetColor(wedgeValue(KvCT::KvCS_CMYK, {offset + 7.0 * i, 3.0 * i, 90.0 - 4 * i, 1.5 * i}));
    for (eIlluminationMode condition : conditions) {
      auto* measured = new KvCT::MeasuredColorValue(condition, &patch);
      measured->addColorValue(wedgeValue(KvCT::KvCS_Spectral, wedgeSpectrum(i, offset + int(condition))));
      measured->addColorValue(wedgeValue(KvCT::KvCS_Lab, {35.0 + i, 2.0 * int(condition), -2.0 * i}));
      patch.addMeasuredColor(measured);
    }
    patches.append(patch);
  }
  return patches;
}

std::vector<double> wedgeTargetOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  return patch.targetColor(KvCT::KvCS_CMYK, target) && target ? target->coordinates() : std::vector<double>();
}

std::vector<double> wedgeSpectrumOf(const KvCT::Patch& patch, eIlluminationMode condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* spectrum = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(KvCT::KvCS_Spectral, spectrum) ||
      !spectrum)
    return {};
  return spectrum->coordinates();
}

void expectSameList(const QList<KvCT::Patch>& actual, const QList<KvCT::Patch>& expected,
                    const QList<eIlluminationMode>& conditions, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (int i = 0; i < actual.size(); ++i) {
    const std::vector<double> target = wedgeTargetOf(actual[i]);
    const std::vector<double> wanted = wedgeTargetOf(expected[i]);
    ASSERT_EQ(target.size(), wanted.size()) << what << " target " << i;
    for (size_t c = 0; c < target.size(); ++c)
      EXPECT_NEAR(target[c], wanted[c], 1e-6) << what << " target " << i;
    for (eIlluminationMode condition : conditions) {
      const std::vector<double> read = wedgeSpectrumOf(actual[i], condition);
      const std::vector<double> written = wedgeSpectrumOf(expected[i], condition);
      ASSERT_EQ(read.size(), written.size()) << what << " M" << int(condition) << " patch " << i;
      for (size_t band = 0; band < read.size(); ++band)
        EXPECT_NEAR(read[band], written[band], 1e-6) << what << " M" << int(condition) << " patch " << i;
    }
  }
}

// The print-QA workflow with the process-wide models its files reach.
struct PrintQASetting {
  PrintQASetting() : workflowModel(&modelQA, nullptr, nullptr), reference(nullptr, nullptr, &referenceQA),
                     analysis(nullptr, &analysisChart, &analysisQA, nullptr) {
    WorkFlow::createInstance(WorkflowKind::PrinterQA);
    // The wedge and the reference are read under different conditions; the
    // question that raises belongs to the workflow and is answered in its
    // own tests, so it stays closed here.
    WorkFlow::getInstance()->setMismatchCheckEnabled(false);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
    printerChart.colorSpace = 1;
    measurement.setTestChartInfo(&printerChart);
    gMeasurementModel = &measurement;
    ReferenceQASettingsModel::setInstance(&reference);
    DataAnalysisModel::setInstance(&analysis);
  }
  ~PrintQASetting() {
    DataAnalysisModel::setInstance(nullptr);
    ReferenceQASettingsModel::setInstance(nullptr);
    gMeasurementModel = nullptr;
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  // The charts the print-QA page hands the files.
  PrintQAWorkflowCharts charts() { return {reference.referenceChart(), &printerChart}; }
  PrinterQAInfo modelQA;
  WorkflowModel workflowModel;
  PrinterQAInfo referenceQA;
  ReferenceQASettingsModel reference;
  TestChartInfo analysisChart;
  PrinterQAInfo analysisQA;
  DataAnalysisModel analysis;
  TestChartInfo printerChart;
  MeasurementModel measurement;
};

// Messages for the user are recorded instead of shown.
struct WedgeShownMessages {
  WedgeShownMessages() {
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { texts << text; });
  }
  ~WedgeShownMessages() { MessagePresenter::setPresenter({}); }
  QStringList texts;
};

KvCT::IlluminationModeList dataSetModes(int dataSet) {
  KvCT::IlluminationModeList modes;
  WorkFlow::getInstance()->illuminationModes(dataSet, modes);
  return modes;
}

}  // namespace

TEST(Cxf3ControlWedgeFile, FactoriesGiveTheDocumentOfTheVersion) {
  useBundledEngine();
  std::unique_ptr<Cxf3ControlWedgeMeasurementFile> current(Cxf3ControlWedgeMeasurementFile::create("w.mxf", 3));
  ASSERT_NE(current, nullptr);
  EXPECT_NE(dynamic_cast<Cxf3ControlWedgeMeasurementFile1_1*>(current.get()), nullptr);
  EXPECT_EQ(current->path(), "w.mxf");
  std::unique_ptr<Cxf3ControlWedgeMeasurementFile> old(Cxf3ControlWedgeMeasurementFile::create("o.mxf", 2));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(dynamic_cast<Cxf3ControlWedgeMeasurementFile1_1*>(old.get()), nullptr);
  for (int version : {0, 1, 4, -1})
    EXPECT_EQ(std::unique_ptr<Cxf3ControlWedgeMeasurementFile>(Cxf3ControlWedgeMeasurementFile::create("x", version)),
              nullptr)
        << version;
}

TEST(Cxf3ControlWedgeFile, PrintQAWorkflowRoundTripValidatesAndRestoresBothLists) {
  useBundledEngine();
  PrintQASetting setting;
  setting.reference.referenceChart()->setTitle(QStringLiteral("Reference sheet"));
  PrinterQAInfo qa;
  qa.controlWedgeType = 4;
  qa.referenceFileName = QStringLiteral("reference.mxf");
  qa.controlWedgePatches = wedgePatches(5, {eIlluminationM1, eIlluminationM2}, 0.0);
  qa.referencePatches = wedgePatches(4, {eIlluminationM2}, 20.0);
  const QString file = wedgeFile("qa.mxf");
  {
    std::unique_ptr<Cxf3ControlWedgeMeasurementFile> writer(Cxf3ControlWedgeMeasurementFile::create(file, 3));
    ASSERT_TRUE(writer->saveWorkflow(qa, {{"WorkflowStep", "PrinterQAReference"}, {"Note", "evening run"}},
                                     setting.charts()));
    EXPECT_TRUE(writer->workflowMode());
  }
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = wedgeText(file);
  for (const char* group : {"ControlWedgeTarget", "ReferenceTarget", "M1_ControlWedgeMeasurement",
                            "M2_ControlWedgeMeasurement", "M2_ReferenceMeasurement"})
    EXPECT_TRUE(text.contains(group)) << group;
  EXPECT_FALSE(text.contains("M1_ReferenceMeasurement"));
  EXPECT_FALSE(text.contains("TargetNotYetDefined"));

  setting.reference.referenceChart()->setTitle(QString());
  int version = 0;
  std::unique_ptr<Cxf3ControlWedgeMeasurementFile> reader(Cxf3ControlWedgeMeasurementFile::open(file, version));
  ASSERT_EQ(version, 3);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->name(), "qa");
  PrinterQAInfo loaded;
  QMap<QString, QString> attributes;
  reader->setWorkflowAttributesModel(WorkflowModel::instance());
  ASSERT_TRUE(reader->loadWorkflow(loaded, attributes, setting.charts()));
  offerPrintQAListConditions(loaded);
  EXPECT_EQ(attributes.value("Note"), "evening run");
  EXPECT_EQ(attributes.value("ReferenceFileName"), "reference.mxf");
  EXPECT_EQ(loaded.controlWedgeType, 4);
  EXPECT_EQ(loaded.referenceFileName, "reference.mxf");
  expectSameList(loaded.controlWedgePatches, qa.controlWedgePatches, {eIlluminationM1, eIlluminationM2}, "wedge");
  expectSameList(loaded.referencePatches, qa.referencePatches, {eIlluminationM2}, "reference");
  EXPECT_EQ(dataSetModes(0), (KvCT::IlluminationModeList{eIlluminationM1, eIlluminationM2}));
  EXPECT_EQ(dataSetModes(1), (KvCT::IlluminationModeList{eIlluminationM2}));
  EXPECT_EQ(setting.analysis.getSelectedMeasurementCondition(1), eIlluminationM1);
  EXPECT_EQ(setting.analysis.getSelectedMeasurementCondition(2), eIlluminationM2);
  EXPECT_EQ(WorkflowModel::instance()->step(), WorkflowModel::stepForName("PrinterQAReference"));
  EXPECT_EQ(setting.reference.referenceChart()->getTitle(), "Reference sheet");
}

TEST(Cxf3ControlWedgeFile, NeitherListWritesThePlaceholderAndAttributesOnly) {
  useBundledEngine();
  PrintQASetting setting;
  PrinterQAInfo qa;
  qa.referenceFileName = QStringLiteral("none.mxf");
  const QString file = wedgeFile("empty.mxf");
  {
    std::unique_ptr<Cxf3ControlWedgeMeasurementFile> writer(Cxf3ControlWedgeMeasurementFile::create(file, 3));
    ASSERT_TRUE(writer->saveWorkflow(qa, {}, setting.charts()));
  }
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = wedgeText(file);
  EXPECT_TRUE(text.contains("TargetNotYetDefined"));
  EXPECT_FALSE(text.contains("ControlWedgeTarget"));
  EXPECT_FALSE(text.contains("ControlWedgeMeasurement"));
  EXPECT_FALSE(text.contains("ReferenceTarget"));

  PrinterQAInfo loaded;
  loaded.controlWedgePatches = wedgePatches(2, {eIlluminationM2}, 0.0);
  QMap<QString, QString> attributes;
  std::unique_ptr<Cxf3ControlWedgeMeasurementFile> reader(Cxf3ControlWedgeMeasurementFile::create(file, 3));
  reader->setWorkflowAttributesModel(WorkflowModel::instance());
  ASSERT_TRUE(reader->loadWorkflow(loaded, attributes, setting.charts()));
  offerPrintQAListConditions(loaded);
  EXPECT_TRUE(loaded.controlWedgePatches.isEmpty());
  EXPECT_TRUE(loaded.referencePatches.isEmpty());
  EXPECT_EQ(loaded.referenceFileName, "none.mxf");
}

TEST(Cxf3ControlWedgeFile, OnlyReferencePatchesLeaveTheWedgeDataSetAlone) {
  useBundledEngine();
  PrintQASetting setting;
  PrinterQAInfo qa;
  qa.referencePatches = wedgePatches(3, {eIlluminationM0, eIlluminationM2}, 10.0);
  const QString file = wedgeFile("reference-only.mxf");
  {
    std::unique_ptr<Cxf3ControlWedgeMeasurementFile> writer(Cxf3ControlWedgeMeasurementFile::create(file, 3));
    ASSERT_TRUE(writer->saveWorkflow(qa, {}, setting.charts()));
  }
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = wedgeText(file);
  EXPECT_FALSE(text.contains("ControlWedgeTarget"));
  EXPECT_FALSE(text.contains("ControlWedgeMeasurement"));
  EXPECT_TRUE(text.contains("M0_ReferenceMeasurement"));

  WorkFlow::getInstance()->setIlluminationModes(0, {eIlluminationM3});
  PrinterQAInfo loaded;
  QMap<QString, QString> attributes;
  std::unique_ptr<Cxf3ControlWedgeMeasurementFile> reader(Cxf3ControlWedgeMeasurementFile::create(file, 3));
  reader->setWorkflowAttributesModel(WorkflowModel::instance());
  ASSERT_TRUE(reader->loadWorkflow(loaded, attributes, setting.charts()));
  offerPrintQAListConditions(loaded);
  EXPECT_TRUE(loaded.controlWedgePatches.isEmpty());
  expectSameList(loaded.referencePatches, qa.referencePatches, {eIlluminationM0, eIlluminationM2}, "reference");
  EXPECT_EQ(dataSetModes(0), (KvCT::IlluminationModeList{eIlluminationM3}));
  EXPECT_EQ(dataSetModes(1), (KvCT::IlluminationModeList{eIlluminationM0, eIlluminationM2}));
}

TEST(Cxf3ControlWedgeFile, VersionOneFileOpensButNeitherSavesNorLoads) {
  useBundledEngine();
  PrintQASetting setting;
  const QString file = wedgeFile("old.mxf");
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(wedgePatches(3, {eIlluminationM2}, 0.0), QStringLiteral("Core"));
  {
    std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, 2));
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->saveMeasurements(chart));
  }
  const QByteArray before = vdt::test::readFile(file);
  int version = 0;
  std::unique_ptr<Cxf3ControlWedgeMeasurementFile> opened(Cxf3ControlWedgeMeasurementFile::open(file, version));
  ASSERT_EQ(version, 2);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(dynamic_cast<Cxf3ControlWedgeMeasurementFile1_1*>(opened.get()), nullptr);
  PrinterQAInfo qa;
  qa.controlWedgeType = 4;
  QMap<QString, QString> attributes;
  EXPECT_FALSE(opened->loadWorkflow(qa, attributes, setting.charts()));
  EXPECT_TRUE(attributes.isEmpty());
  EXPECT_EQ(qa.controlWedgeType, 4);

  RecordedLog log;
  Cxf3ControlWedgeMeasurementFile document(&log.stream);
  document.setPath(file);
  EXPECT_FALSE(document.saveWorkflow(qa, {}, setting.charts()));
  EXPECT_TRUE(log.has("Saving v1.0 workflow is not supported."));
  EXPECT_EQ(vdt::test::readFile(file), before);
}

TEST(Cxf3ControlWedgeFile, FileOfAnotherProgramGivesNoDocument) {
  useBundledEngine();
  // The documents show through the workflow as the program has them show.
  registerChartServices();
  PrintQASetting setting;
  // A well-formed CxF3 file that another program wrote.
  const QString file = wedgeFile("foreign.cxf");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<cc:CxF xmlns:cc="http://colorexchangeformat.com/CxF3-core">
  <cc:FileInformation>
    <cc:Creator>Another Maker</cc:Creator>
    <cc:CreationDate>2020-01-01T00:00:00</cc:CreationDate>
  </cc:FileInformation>
  <cc:Resources>
    <cc:ObjectCollection>
      <cc:Object ObjectType="ControlWedgeTarget" Name="P1" Id="o1"/>
    </cc:ObjectCollection>
  </cc:Resources>
</cc:CxF>
)");
  }
  int version = -1;
  std::unique_ptr<Cxf3ControlWedgeMeasurementFile> opened(Cxf3ControlWedgeMeasurementFile::open(file, version));
  EXPECT_EQ(version, 0);
  EXPECT_EQ(opened, nullptr);
  WedgeShownMessages shown;
  const QString missing = wedgeFile("missing.mxf");
  EXPECT_THROW(Cxf3ControlWedgeMeasurementFile::open(missing, version), Exception);
  EXPECT_EQ(shown.texts, QStringList{"Could not open file: \n\n" + missing});
}

TEST(Cxf3ControlWedgeFile, DamagedFileFailsAndLeavesTheRecord) {
  useBundledEngine();
  PrintQASetting setting;
  PrinterQAInfo qa;
  qa.controlWedgePatches = wedgePatches(4, {eIlluminationM2}, 0.0);
  const QString file = wedgeFile("damaged.mxf");
  {
    std::unique_ptr<Cxf3ControlWedgeMeasurementFile> writer(Cxf3ControlWedgeMeasurementFile::create(file, 3));
    ASSERT_TRUE(writer->saveWorkflow(qa, {}, setting.charts()));
  }
  const QByteArray whole = vdt::test::readFile(file);
  for (int length : {int(whole.size() / 3), int(whole.size() / 2), int(whole.size() - 20)}) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(whole.left(length));
    out.close();
    PrinterQAInfo loaded;
    loaded.referenceFileName = QStringLiteral("kept");
    QMap<QString, QString> attributes;
    RecordedLog log;
    Cxf3ControlWedgeMeasurementFile1_1 reader(&log.stream);
    reader.setPath(file);
    reader.setWorkflowAttributesModel(WorkflowModel::instance());
    EXPECT_FALSE(reader.loadWorkflow(loaded, attributes, setting.charts())) << length;
    EXPECT_EQ(loaded.referenceFileName, "kept");
    EXPECT_TRUE(loaded.controlWedgePatches.isEmpty());
  }
}
