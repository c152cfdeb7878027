// Printer profiling with brightener correction entered as the program
// enters it: the engine's chart printed on the virtual press's brightened
// paper and read under M0 and M2 by the third-generation handheld, the grey
// chart computed on the REZ page, printed onto the press and read the same
// way, the four letters picked by clicks on the closest patches, saved as
// ".oxf" and read back, a brightener-corrected profile built, and the
// workflow saved through the frame and reopened by a fresh process.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"

#include "printerprofile/CreateProfileWorkflowModel.h"
#include "instruments/DeviceIdentifiers.h"
#include "profileviews/IccProfileModel.h"
#include "core/LightingInfo.h"
#include "printerprofile/tests/REZSceneTestSupport.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "printerprofile/REZParametersModel.h"
#include "printerprofile/REZParametersView.h"
#include "VantorChartPlacement.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/ViewingConditions.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSignalSpy>

#include <iostream>

using namespace pressloop;

namespace {

// What the saved workflow must give back in the fresh process.
const char* const kWorkflowFileVariable = "REZ_RUN_WORKFLOW_FILE";
const char* const kExpectedVariable = "REZ_RUN_EXPECTED";

class REZRun : public PressLoopTest {
 protected:
  WorkflowKind workflowKind() const override { return WorkflowKind::PrinterProfileREZ; }
  void SetUp() override {
    PressLoopTest::SetUp();
    // The pages' notices (measured data present, and the like) answered.
    ConfirmationMessage::setRunner([this](ConfirmationMessage&) {
      ++confirmations;
      return int(QMessageBox::Ok);
    });
    // Files are not offered to the workspace.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString&) {
      ++questions;
      return false;
    });
  }
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    PressLoopTest::TearDown();
  }
  REZParametersView* rezPage() const {
    return frame->pages().rezParametersView.data();
  }
  int confirmations = 0;
  int questions = 0;
  // The record's settings, lighting and letters as one line.
  static QString summary(TestChartInfo& chart, const REZInfo& rez, const ProfileSettingsInfo& settings,
                         const LightingInfo& lighting) {
    return QStringLiteral("%1 core|%2 grey|%3 %4 %5 %6|gloss %7|ink %8|light %9 %10")
        .arg(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size())
        .arg(rez.getPatches().size())
        .arg(rez.getN8Index())
        .arg(rez.getN65Index())
        .arg(rez.getN5Index())
        .arg(rez.getN35Index())
        .arg(rez.getGlossLevel())
        .arg(settings.totalInkLimit())
        .arg(lighting.kind())
        .arg(lighting.illuminantType());
  }
};

}  // namespace

TEST_F(REZRun, BrightenedPaperGivesFourLettersAnOxfAndARezProfile) {
  REZParametersView* page = rezPage();
  auto* rezModel = frame->pages().rezParametersModel.data();
  auto* iccModel = frame->pages().printerIccProfileModel.data();
  auto* settingsModel = frame->pages().printerProfileSettingsModel.data();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(rezModel, nullptr);
  ASSERT_NE(iccModel, nullptr);
  ASSERT_NE(settingsModel, nullptr);
  ASSERT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfileREZ);
  TestChartInfo& chart = *measurement->testChartInfo();
  REZInfo& rez = *rezModel->rezInfo();

  // The main chart printed and read under M0 and M2.
  ASSERT_GE(makeChart(QStringLiteral("Brightened"), eZaDav3Plus), 1);
  PressReading onPress;
  ASSERT_NO_FATAL_FAILURE(printAndRead(chart, onPress, [&] { measurement->startMeasurement(); }));
  ASSERT_EQ(onPress.filled, 917);
  ASSERT_TRUE(measurement->finalizeMeasurement());
  ASSERT_TRUE(chart.hasM0Measurements());
  EXPECT_TRUE(measurement->isOpticalBrightenerPresent());
  EXPECT_EQ(rez.getGrayChartType(), 1);

  // The REZ step as the user reaches it; the grey chart from its button.
  frame->resize(1400, 1000);
  frame->show();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::REZ)));
  pump();
  ASSERT_TRUE(vdt::test::runEventsUntil([page] { return page->isVisible(); }, 5000));
  auto* generate = page->findChild<QPushButton*>(QStringLiteral("_generateGreyChartButton"));
  ASSERT_TRUE(generate->isEnabled());
  QSignalSpy finished(rezModel, &REZParametersModel::sgREZGreyChartThreadFinished);
  generate->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !finished.isEmpty(); }, 60000));
  ASSERT_TRUE(finished.at(0).at(0).toBool());
  ASSERT_EQ(rez.getPatches().size(), 76);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

  // Printed from the page onto the press and read row by row.
  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
  page->findChild<QPushButton*>(QStringLiteral("_btnPrint"))->click();
  pump();
  ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
  ASSERT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), 1);
  const int rows = wrapper.getNumberPatchRows(), columns = wrapper.getNumberPatchColumns();
  std::map<std::tuple<int, int, int>, int> places;
  std::map<std::pair<int, int>, int> rowLengths;
  for (int k = 0; k < 76; ++k) {
    KvChartCell cell;
    ASSERT_TRUE(KvChartPatchCell(16, rows, columns, 1, 76, k, &cell));
    places[{1, int(cell.row), int(cell.column)}] = k;
    ++rowLengths[{1, int(cell.row)}];
  }
  std::map<int, cmsCIELab> read;
  ASSERT_NO_FATAL_FAILURE(readRows(
      places, rowLengths, columns,
      [&](int k, const KvCT::MeasuredColor& measured) {
        KvCT::Patch patch;
        ASSERT_TRUE(patch.setMeasuredColor(measured));
        ASSERT_TRUE(readingLab(patch, 2, read[k]));
      },
      [](const KvCT::MeasuredColor&) {}));
  ASSERT_EQ(read.size(), 76u);

  // Per standard, the letter of the closest printed patch, clicked.
  const QList<KvCT::Patch>& standards = rez.getReferencePatches();
  ASSERT_EQ(standards.size(), 4);
  int chosen[4] = {-1, -1, -1, -1};
  for (int c = 0; c < 4; ++c) {
    cmsCIELab standard{};
    ASSERT_TRUE(readingLab(standards.at(c), 2, standard));
    double closest = 1e9;
    for (int r = 0; r < 19; ++r) {
      const double difference = cmsCIE2000DeltaE(&read[19 * c + r], &standard, 1, 1, 1);
      if (difference < closest) {
        closest = difference;
        chosen[c] = r;
      }
    }
    std::cout << "column " << c << ": letter " << char('A' + chosen[c]) << ", " << closest
              << " CIEDE2000 from the standard under M2" << std::endl;
    EXPECT_LT(closest, 3.0);
    ASSERT_TRUE(rezscenetest::clickCell(*page->scene(), QString(QChar('A' + chosen[c])), c));
  }
  EXPECT_EQ(rez.getN8Index(), chosen[0]);
  EXPECT_EQ(rez.getN65Index(), chosen[1]);
  EXPECT_EQ(rez.getN5Index(), chosen[2]);
  EXPECT_EQ(rez.getN35Index(), chosen[3]);
  EXPECT_TRUE(rezModel->hasN8Selection());

  // Saved as ".oxf" from the step's save command and read back by a drop.
  const QString oxf = folder + "/Brightened.oxf";
  WorkflowFileDialog::setChooser(
      [&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return oxf; });
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "onSaveButtonPressed", Q_ARG(Step, Step::REZ)));
  ASSERT_TRUE(QFileInfo::exists(oxf));
  rez.setN8Index(-1);
  rez.setN35Index(-1);
  // The file's chart takes the place of the one read, which no file keeps:
  // the one question comes first, and Yes (keep) reads nothing.
  int stayQuestions = 0;
  bool stay = true;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    if (!text.contains(QStringLiteral("Do you want to keep the measurement?"))) {
      ++questions;
      return false;
    }
    ++stayQuestions;
    return stay;
  });
  page->onMeasurementDropped(oxf);
  EXPECT_EQ(stayQuestions, 1);
  EXPECT_EQ(rez.getN8Index(), -1);
  EXPECT_EQ(rez.getN35Index(), -1);
  // No lets the readings go: the file is read.
  stay = false;
  page->onMeasurementDropped(oxf);
  EXPECT_EQ(stayQuestions, 2);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(rez.getN8Index(), chosen[0]);
  EXPECT_EQ(rez.getN35Index(), chosen[3]);
  EXPECT_EQ(rez.getPatches().size(), 76);
  EXPECT_EQ(rezModel->greyChartState(), 1);
  EXPECT_TRUE(chart.hasM0Measurements());

  // A brightener-corrected profile built from the profile page's model.
  ProfileSettingsInfo& settings = *settingsModel->profileSettings();
  settingsModel->setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  settings.setTotalInkLimit(300);
  iccModel->setSaveToUserFolder(Qt::Checked);
  iccModel->setSaveToSystemFolder(Qt::Unchecked);
  ASSERT_TRUE(iccModel->isDataComplete());
  QSignalSpy built(iccModel, &IccProfileModel::sgProfileCreationFinish);
  iccModel->createProfile(QStringLiteral("Brightened REZ"));
  ASSERT_TRUE(built.count() == 1 || built.wait(180000));
  ASSERT_TRUE(built.at(0).at(0).toBool()) << built.at(0).at(1).toString().toStdString();
  const QString profile = WorkspaceUtilities::colorSyncProfilesPath(1) + "Brightened REZ.icc";
  ASSERT_TRUE(QFileInfo::exists(profile));
  EXPECT_TRUE(VantorSDKWrapper::instance()->isREZProfile(profile));
  EXPECT_TRUE(rezModel->loadFromProfile(profile));
  EXPECT_EQ(rez.getN8Index(), chosen[0]);

  // The workflow saved through the frame's workflow model, reopened by a
  // fresh process of this program's tests.
  ViewingConditions& viewing = frame->modelFactory()->viewingConditions();
  viewing.setStandardIlluminant(2);
  ASSERT_NE(gWorkflowModel, nullptr);
  QSignalSpy saved(gWorkflowModel, &WorkflowModel::sgWorkflowSaved);
  const QString workflowFile = folder + "/Brightened.pwxf";
  gWorkflowModel->onSaveWorkFlow(workflowFile);
  ASSERT_EQ(saved.count(), 1);
  ASSERT_TRUE(saved.at(0).at(0).toBool());
  const QString expected = summary(chart, rez, settings, viewing.first);

  // A copy with one M2 reading damaged ("NaN") is refused whole through Load
  // Workflow: the box names the damage, the records stay as they are, and
  // nothing is written over the file.
  {
    QByteArray text = vdt::test::readFile(workflowFile);
    const QByteArray anchor = "ColorSpecification=\"M2_Measurement_spec\">";
    const int at = text.indexOf(anchor);
    ASSERT_GE(at, 0);
    const int start = at + anchor.size();
    text.replace(start, text.indexOf(' ', start) - start, "NaN");
    const QString damaged = folder + "/Damaged.pwxf";
    vdt::test::writeFile(damaged, text);
    QSignalSpy loaded(gWorkflowModel, &WorkflowModel::sgWorkflowLoaded);
    boxes.clear();
    gWorkflowModel->onWorkflowDropped(damaged);
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_FALSE(loaded.at(0).at(0).toBool());
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("\"Damaged.pwxf\" is damaged and was not read")) &&
                boxes.front().contains(QStringLiteral("M2_Measurement")))
        << boxes.front().toStdString();
    EXPECT_EQ(summary(chart, rez, settings, viewing.first), expected);
    EXPECT_TRUE(chart.hasMeasuredCorePatchesForCondition(2, WorkflowModel::session()));
    EXPECT_EQ(vdt::test::readFile(damaged), text);
    boxes.clear();
  }

  QProcess fresh;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kWorkflowFileVariable), workflowFile);
  environment.insert(QString::fromLatin1(kExpectedVariable), expected);
  fresh.setProcessEnvironment(environment);
  fresh.setProcessChannelMode(QProcess::MergedChannels);
  fresh.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=REZRun.FreshProcessReopensTheSavedWorkflow")});
  ASSERT_TRUE(fresh.waitForFinished(240000));
  const QString output = QString::fromLocal8Bit(fresh.readAll());
  EXPECT_EQ(fresh.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();

  // The same chart as a discontinued instrument read it: the file keeps the
  // instrument, and reopening it warns and refuses.
  chart.setMeasurementDevice(3);
  const QString oldFile = folder + "/Old instrument.pwxf";
  gWorkflowModel->onSaveWorkFlow(oldFile);
  ASSERT_EQ(saved.count(), 2);
  ASSERT_TRUE(saved.at(1).at(0).toBool());
  chart.setMeasurementDevice(eZaDav3Plus);
  auto* workflowFiles = frame->pages().createProfileWorkflowModel.data();
  ASSERT_NE(workflowFiles, nullptr);
  QSignalSpy warned(workflowFiles, &CreateProfileWorkflowModel::sgDisplayDiscontinuedWarning);
  QSignalSpy loaded(gWorkflowModel, &WorkflowModel::sgWorkflowLoaded);
  int warningBoxes = 0;
  ConfirmationMessage::setRunner([&](ConfirmationMessage&) {
    ++warningBoxes;
    return int(QMessageBox::Ok);
  });
  gWorkflowModel->onWorkflowDropped(oldFile);
  ASSERT_EQ(warned.count(), 1);
  EXPECT_EQ(warned.at(0).at(0).toString(),
            QStringLiteral("The file \"Old instrument\" was created by the ZaDav device, which is no longer supported in "
                           "Ondrana. The measurement data will be reformatted for the ZaDav 3 device."));
  EXPECT_EQ(warningBoxes, 1);
  ASSERT_GE(loaded.count(), 1);
  EXPECT_FALSE(loaded.at(0).at(0).toBool());
  EXPECT_EQ(chart.measurementDeviceCode(), 0);
}

// Run by the test above in a process of its own.
TEST_F(REZRun, FreshProcessReopensTheSavedWorkflow) {
  const QString file = qEnvironmentVariable(kWorkflowFileVariable);
  if (file.isEmpty()) GTEST_SKIP() << "run by BrightenedPaperGivesFourLettersAnOxfAndARezProfile";
  auto* rezModel = frame->pages().rezParametersModel.data();
  auto* settingsModel = frame->pages().printerProfileSettingsModel.data();
  ASSERT_NE(rezModel, nullptr);
  ASSERT_NE(settingsModel, nullptr);
  ASSERT_NE(gWorkflowModel, nullptr);
  QSignalSpy loaded(gWorkflowModel, &WorkflowModel::sgWorkflowLoaded);
  gWorkflowModel->onWorkflowDropped(file);
  ASSERT_GE(loaded.count(), 1);
  ASSERT_TRUE(loaded.at(0).at(0).toBool());
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfileREZ);
  TestChartInfo& chart = *measurement->testChartInfo();
  EXPECT_EQ(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 917);
  EXPECT_TRUE(chart.hasM0Measurements());
  EXPECT_TRUE(chart.hasMeasuredCorePatchesForCondition(2, WorkflowModel::session()));
  EXPECT_EQ(rezModel->greyChartState(), 1);
  // The chart is named after the file it came from.
  EXPECT_EQ(chart.getTitle(), QFileInfo(file).completeBaseName());
  EXPECT_EQ(summary(chart, *rezModel->rezInfo(), *settingsModel->profileSettings(),
                    frame->modelFactory()->viewingConditions().first)
                .toStdString(),
            qEnvironmentVariable(kExpectedVariable).toStdString());
}
