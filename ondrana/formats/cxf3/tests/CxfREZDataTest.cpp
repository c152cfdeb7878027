// Brightener (REZ) data and whole printer workflows written as CxF3 text by
// the program and read back by it, with the calibration questions answered
// by script.

#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/tests/CxfImportTestSupport.h"
#include "formats/cxf3/tests/CxfSerialTestSupport.h"

#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "core/LightingInfo.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

using namespace cxfimporttest;
using namespace cxfserialtest;

namespace {

// A reflectance spectrum as the text holds it: the stored values of the
// patch's reading.
std::vector<double> rezSpectrum(KvCT::Patch& patch, eIlluminationMode condition, int* standard = nullptr) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value) ||
      !value->toSpectral(spectral))
    return {};
  if (standard)
    *standard = int(spectral->calibrationStandard());
  return spectral->coordinates();
}

struct REZText {
  QList<KvCT::Patch> measured = cmykPatches(5, true, true);
  QList<KvCT::Patch> gray = cmykPatches(3, true, true, 20);
  QString cxf;
};

REZText writeREZ(eDeviceCalibrationStandard standard) {
  REZText written;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setCorePatches(written.measured);
  chart.setCalibrationStandard(standard, WorkflowKind::PrinterProfileEasy);
  written.cxf = CxfWrapper::instance()->serializeREZDataToCxf(
      chart, nullptr, written.gray, {{"GlossLevel", "1"}, {"PrinterName", "Proofer 4"}});
  return written;
}

struct REZRead {
  bool ok = false;
  QList<KvCT::Patch> measured;
  QList<KvCT::Patch> gray;
  QMap<QString, QString> attributes{{"Stale", "yes"}};
  eDeviceCalibrationStandard standard = kCalibrationStandardUnknown;
};

void readREZ(const QString& cxf, REZRead& read) {
  read.ok = CxfWrapper::instance()->deSerializeREZDataFromCxf(cxf, read.measured, read.gray, read.attributes,
                                                              read.standard, false, WorkflowKind::PrinterProfileEasy);
}

// Library codes of the calibration library: 0 KvDI, 1 FmDI, 2 KvGA.
int libraryCode(int standard) {
  return standard == kCalibrationStandardKvDI ? 0 : standard == kCalibrationStandardFmDI ? 1 : 2;
}

void expectReadings(QList<KvCT::Patch>& read, QList<KvCT::Patch>& written, int writtenIn, int readIn) {
  ASSERT_EQ(read.size(), written.size());
  for (int i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(near(targetOf(read[i]), targetOf(written[i])));
    for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM2}) {
      int standard = -1;
      const std::vector<double> values = rezSpectrum(read[i], condition, &standard);
      EXPECT_EQ(standard, readIn);
      const std::vector<double> original = rezSpectrum(written[i], condition);
      const std::vector<double> expected =
          readIn == writtenIn ? original : calTransform(original, libraryCode(writtenIn), libraryCode(readIn));
      EXPECT_TRUE(near(values, expected, 1e-6));
      if (readIn != writtenIn) {
        EXPECT_FALSE(near(values, original, 1e-5)) << "really converted";
      }
    }
  }
}

}  // namespace

// Written and read back in the standard of the text: nothing to convert, the
// readings and attributes come back as they were.
TEST(CxfREZData, RoundTripInTheStandardOfTheText) {
  loadEngines();
  REZText written = writeREZ(kCalibrationStandardKvGA);
  ASSERT_FALSE(written.cxf.isEmpty());
  EXPECT_EQ(validate(written.cxf, "rez-kvga.cxf"), "");
  ScriptedQuestions questions;
  questions.acceptWith(-1, kCalibrationStandardKvGA);
  REZRead read;
  read.standard = kCalibrationStandardKvGA;
  readREZ(written.cxf, read);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.standard, kCalibrationStandardKvGA);
  EXPECT_EQ(read.attributes.value("GlossLevel"), "1");
  EXPECT_EQ(read.attributes.value("PrinterName"), "Proofer 4");
  EXPECT_FALSE(read.attributes.contains("Stale"));
  expectReadings(read.measured, written.measured, kCalibrationStandardKvGA, kCalibrationStandardKvGA);
  expectReadings(read.gray, written.gray, kCalibrationStandardKvGA, kCalibrationStandardKvGA);
}

// FmDI data: kept as they are, or converted to the standard the user
// chooses; the caller's standard names the one the data are in afterwards
// (it used to keep the text's label after a conversion).
TEST(CxfREZData, ConversionLabelsTheDataWithTheirNewStandard) {
  loadEngines();
  REZText written = writeREZ(kCalibrationStandardFmDI);
  ASSERT_FALSE(written.cxf.isEmpty());
  for (int conversion : {int(kCalibrationStandardKvGA), int(kCalibrationStandardKvDI), int(kCalibrationStandardFmDI)}) {
    SCOPED_TRACE(conversion);
    ScriptedQuestions questions;
    questions.acceptWith(-1, conversion);
    REZRead read;
    read.standard = kCalibrationStandardKvGA;
    readREZ(written.cxf, read);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(questions.declareDialogs.size(), 1u);
    EXPECT_EQ(int(read.standard), conversion);
    expectReadings(read.measured, written.measured, kCalibrationStandardFmDI, conversion);
    expectReadings(read.gray, written.gray, kCalibrationStandardFmDI, conversion);
  }
}

// Data read are appended to what the caller's lists hold.
TEST(CxfREZData, ReadPatchesAreAppended) {
  loadEngines();
  REZText written = writeREZ(kCalibrationStandardKvGA);
  ScriptedQuestions questions;
  questions.acceptWith(-1, kCalibrationStandardKvGA);
  REZRead read;
  read.standard = kCalibrationStandardKvGA;
  read.measured = cmykPatches(2, false, false, 40);
  read.gray = cmykPatches(1, false, false, 41);
  readREZ(written.cxf, read);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.measured.size(), 7);
  EXPECT_EQ(read.gray.size(), 4);
  EXPECT_TRUE(near(targetOf(read.measured[2]), targetOf(written.measured[0])));
}

// Damaged or foreign text, and a refused calibration question, leave the
// caller's lists, attributes and standard as they were.
TEST(CxfREZData, FailedReadsChangeNothing) {
  loadEngines();
  REZText written = writeREZ(kCalibrationStandardFmDI);
  const QString damaged[] = {QString(), QStringLiteral("<cc:CxF/>"), QStringLiteral("not CxF3 at all"),
                             written.cxf.left(written.cxf.size() / 2),
                             QString(written.cxf).replace("UVMeasurement", "UVMeasurment")};
  for (const QString& cxf : damaged) {
    SCOPED_TRACE(cxf.left(40).toStdString());
    ScriptedQuestions questions;
    questions.acceptWith(-1, kCalibrationStandardKvGA);
    RecordedMessages messages;
    REZRead read;
    read.measured = cmykPatches(2, false, false);
    read.standard = kCalibrationStandardKvDI;
    readREZ(cxf, read);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.measured.size(), 2);
    EXPECT_TRUE(read.gray.isEmpty());
    EXPECT_EQ(read.attributes, (QMap<QString, QString>{{"Stale", "yes"}}));
    EXPECT_EQ(read.standard, kCalibrationStandardKvDI);
  }
  EXPECT_TRUE(mainLogHas("Error unmarshaling patch data from cxf."));

  ScriptedQuestions refusing;
  RecordedMessages messages;
  REZRead read;
  read.standard = kCalibrationStandardKvGA;
  readREZ(written.cxf, read);
  EXPECT_FALSE(read.ok);
  EXPECT_TRUE(read.measured.isEmpty());
  EXPECT_TRUE(read.gray.isEmpty());
  EXPECT_EQ(read.standard, kCalibrationStandardKvGA);
  EXPECT_TRUE(mainLogHas("Error getting calibration standard from group 'UVMeasurement' REZ measurement file. "));
}

namespace {

struct WorkflowRecords {
  TestChartInfo chart;
  REZInfo rez;
  ProfileSettingsInfo settings;
  LightingInfo lighting{5000.0};
  QMap<QString, QString> attributes{{"Stale", "yes"}};
};

void fillWorkflow(WorkflowRecords& w, bool measured) {
  w.chart.colorSpace = 1;
  w.chart.setTitle(QStringLiteral("Press proof 9"));
  w.chart.setCorePatches(cmykPatches(6, measured, measured));
  if (measured) w.chart.setCalibrationStandard(kCalibrationStandardFmDI, WorkflowKind::BasicDisplayProfile);
  w.rez.setGlossLevel(1);
  w.rez.setPatches(cmykPatches(3, true, true, 30));
  w.settings.setDeviceColorSpace(1);
  w.settings.setSaturation(57);
  w.lighting = LightingInfo(4200.0);
}

}  // namespace

// A measured workflow with brightener data: chart readings (M0 and M2), the
// grey patches, settings, lighting, calibration standard and attributes all
// come back.
TEST(CxfREZData, PrinterWorkflowRoundTrip) {
  loadEngines();
  WorkflowRecords w;
  fillWorkflow(w, true);
  // The REZ record's settings travel in the custom attributes, as the
  // documents pass them.
  QMap<QString, QString> attributes = w.rez.getAttributes();
  attributes.insert(QStringLiteral("TitleString"), QStringLiteral("Saved workflow"));
  const QString cxf =
      CxfWrapper::instance()->serializePrinterWorkflowToCxf(w.chart, w.rez, w.settings, w.lighting, attributes);
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "workflow-rez.cxf"), "");

  WorkflowRecords r;
  ASSERT_TRUE(CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(
      cxf, r.chart, r.rez, r.settings, r.lighting, WorkflowKind::BasicDisplayProfile, r.attributes));
  EXPECT_EQ(r.attributes.value("TitleString"), "Saved workflow");
  EXPECT_FALSE(r.attributes.contains("Stale"));
  EXPECT_EQ(r.chart.getTitle(), "Saved workflow");
  EXPECT_EQ(r.chart.getCalibrationStandard(), kCalibrationStandardFmDI);
  EXPECT_EQ(r.rez.getGlossLevel(), 1);
  EXPECT_DOUBLE_EQ(r.settings.saturation(), 57);
  EXPECT_DOUBLE_EQ(r.lighting.colorTemperature(), 4200.0);
  QList<KvCT::Patch>& core = r.chart.getCorePatches();
  QList<KvCT::Patch>& writtenCore = w.chart.getCorePatches();
  ASSERT_EQ(core.size(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(near(targetOf(core[i]), targetOf(writtenCore[i])));
    EXPECT_TRUE(near(measuredOf(core[i], eIlluminationM0), measuredOf(writtenCore[i], eIlluminationM0)));
    EXPECT_TRUE(near(measuredOf(core[i], eIlluminationM2), measuredOf(writtenCore[i], eIlluminationM2)));
  }
  QList<KvCT::Patch> gray = r.rez.getPatches();
  QList<KvCT::Patch> writtenGray = w.rez.getPatches();
  ASSERT_EQ(gray.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(near(targetOf(gray[i]), targetOf(writtenGray[i])));
    EXPECT_TRUE(near(measuredOf(gray[i], eIlluminationM0), measuredOf(writtenGray[i], eIlluminationM0)));
    EXPECT_TRUE(near(measuredOf(gray[i], eIlluminationM2), measuredOf(writtenGray[i], eIlluminationM2)));
  }
}

// An unmeasured chart is written with its targets only and no standard; read
// back, "Core" holds target-only patches.
TEST(CxfREZData, UnmeasuredWorkflowHoldsTargetsOnly) {
  loadEngines();
  WorkflowRecords w;
  fillWorkflow(w, false);
  const QString cxf = CxfWrapper::instance()->serializePrinterWorkflowToCxf(w.chart, w.rez, w.settings, w.lighting, {});
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "workflow-targets.cxf"), "");
  WorkflowRecords r;
  r.chart.setCalibrationStandard(kCalibrationStandardNIST, WorkflowKind::BasicDisplayProfile);
  ASSERT_TRUE(CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(
      cxf, r.chart, r.rez, r.settings, r.lighting, WorkflowKind::BasicDisplayProfile, r.attributes));
  EXPECT_EQ(r.chart.getCalibrationStandard(), kCalibrationStandardUnknown);
  QList<KvCT::Patch>& core = r.chart.getCorePatches();
  ASSERT_EQ(core.size(), 6);
  EXPECT_TRUE(near(targetOf(core[5]), targetOf(w.chart.getCorePatches()[5])));
  EXPECT_TRUE(measuredOf(core[0], eIlluminationM2).empty());
}

// A damaged workflow text leaves every record as it was.
TEST(CxfREZData, DamagedWorkflowTextChangesNothing) {
  loadEngines();
  WorkflowRecords w;
  fillWorkflow(w, true);
  const QString cxf = CxfWrapper::instance()->serializePrinterWorkflowToCxf(w.chart, w.rez, w.settings, w.lighting, {});
  ASSERT_FALSE(cxf.isEmpty());
  for (const QString& damaged : {QString(), QStringLiteral("<cc:CxF/>"), cxf.left(cxf.size() / 3)}) {
    WorkflowRecords r;
    r.chart.setCorePatches(cmykPatches(2, false, false));
    r.rez.setPatches(cmykPatches(4, false, false));
    r.settings.setSaturation(44);
    EXPECT_FALSE(CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(
        damaged, r.chart, r.rez, r.settings, r.lighting, WorkflowKind::BasicDisplayProfile, r.attributes));
    EXPECT_EQ(r.chart.getCorePatches().size(), 2);
    EXPECT_EQ(r.rez.getPatches().size(), 4);
    EXPECT_DOUBLE_EQ(r.settings.saturation(), 44);
    EXPECT_EQ(r.attributes, (QMap<QString, QString>{{"Stale", "yes"}}));
  }
}

// The older REZ document of the engine's tests names no calibration
// standard: reading it asks for one in the program's own dialog, which is
// run by the program's dialog runner (so a walk or a test can answer it)
// and stands over the program's main window.
TEST(CxfREZData, TheOlderDocumentsCalibrationQuestionGoesThroughTheDialogRunner) {
  loadEngines();
  const QString cxf = QString::fromUtf8(
      vdt::test::readFile(QStringLiteral(VDT_SOURCE_DIR "/platform/vantor/tests/data/cxf3-older/rez.cxf")));
  ASSERT_FALSE(cxf.isEmpty());
  QMainWindow main;
  main.show();
  // Answers the dialogs as the runner is given them (declared FmDI, to be
  // converted to KvGA); the program's own questions ask.
  ScriptedQuestions script;
  script.acceptWith(kCalibrationStandardFmDI, kCalibrationStandardKvGA);
  CxfImportQuestions::setCurrent(&WidgetImportQuestions::instance());
  QList<QWidget*> owners;
  MessagePresenter::setDialogRunner([&](QDialog& dialog) {
    owners << dialog.parentWidget();
    return script.run(dialog);
  });
  const auto restore = qScopeGuard([] { MessagePresenter::setDialogRunner({}); });
  // A dialog run past the runner is closed unanswered once it shows, so
  // that the test fails instead of waiting.
  QStringList pastTheRunner;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      pastTheRunner << QString::fromLatin1(dialog->metaObject()->className());
      dialog->reject();
    }
  });
  closer.start(10);
  REZRead read;
  readREZ(cxf, read);
  EXPECT_TRUE(pastTheRunner.isEmpty()) << pastTheRunner.join(' ').toStdString();
  ASSERT_EQ(script.declareDialogs.size(), 1u);
  EXPECT_TRUE(script.declareDialogs[0].message.contains("does not use a known standard"))
      << script.declareDialogs[0].message.toStdString();
  EXPECT_EQ(owners, QList<QWidget*>{&main});
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.measured.size(), 2);
  EXPECT_EQ(read.gray.size(), 1);
  EXPECT_EQ(read.standard, kCalibrationStandardKvGA);
}
