// A printer profile built from the printer profile page's model in printer
// profiling entered as the program enters it: the engine's 917-patch chart
// printed onto the virtual press and read by the third-generation handheld,
// "Press A" built on the profiling thread into a hot folder and the user's
// profile folder, the copies predicting the press, the embedded settings read
// back equal, and the workflow saved as a file that reopens.
#include "measurement/tests/PressLoopSupport.h"

#include "printerprofile/CreateProfileWorkflowModel.h"
#include "instruments/DeviceIdentifiers.h"
#include "profileviews/IccProfileModel.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <iostream>

using namespace pressloop;

namespace {

class PrinterProfileLoop : public PressLoopTest {};

} // namespace

TEST_F(PrinterProfileLoop, PressAFromTheProfilePagesModelPredictsThePress) {
  ASSERT_NE(measurement, nullptr);
  auto* iccModel = frame->pages().printerIccProfileModel.data();
  auto* settingsModel = frame->pages().printerProfileSettingsModel.data();
  ASSERT_NE(iccModel, nullptr);
  ASSERT_NE(settingsModel, nullptr);
  EXPECT_EQ(gPrinterIccProfileModel, iccModel);
  TestChartInfo& chart = *measurement->testChartInfo();
  EXPECT_EQ(iccModel->testChart(), &chart);
  ProfileSettingsInfo& settings = *settingsModel->profileSettings();
  EXPECT_EQ(iccModel->profileSettings(), &settings);

  ASSERT_GE(makeChart(QStringLiteral("Press A"), eZaDav3Plus), 1);
  PressReading onPress;
  ASSERT_NO_FATAL_FAILURE(printAndRead(chart, onPress, [&] { measurement->startMeasurement(); }));
  ASSERT_EQ(onPress.filled, 917);
  ASSERT_TRUE(measurement->finalizeMeasurement());
  chart.setSelectedMeasurementCondition(2);

  // The page's defaults with an ink limit of 300 under the default viewing
  // light (D50), into a hot folder and the user's profile folder.
  frame->modelFactory()->viewingConditions().setStandardIlluminant(1);
  settingsModel->setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  settings.setTotalInkLimit(300);
  const QString hot = folder + "/hot";
  ASSERT_TRUE(QDir().mkpath(hot));
  iccModel->addHotFolder(hot);
  iccModel->setSaveToUserFolder(Qt::Checked);
  iccModel->setSaveToSystemFolder(Qt::Unchecked);
  ASSERT_TRUE(iccModel->isDataComplete());
  ASSERT_TRUE(iccModel->isAllowedToMakeProfile());

  QSignalSpy finished(iccModel, &IccProfileModel::sgProfileCreationFinish);
  iccModel->createProfile(QStringLiteral("Press A"));
  EXPECT_TRUE(iccModel->isProfiling());
  EXPECT_FALSE(iccModel->isAllowedToMakeProfile());  // no second build meanwhile
  const QString temporary = iccModel->temporaryProfilePath();
  ASSERT_TRUE(finished.count() == 1 || finished.wait(180000));
  ASSERT_EQ(finished.count(), 1);
  ASSERT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
  EXPECT_EQ(finished.at(0).at(2).toInt(), 0);
  EXPECT_FALSE(iccModel->isProfiling());

  const QString inHot = hot + "/Press A.icc";
  ASSERT_NO_FATAL_FAILURE(expectInstalledAndPredictingPress(hot, QStringLiteral("Press A"), temporary, 300));

  // The settings the profile embeds read back equal.
  ProfileSettingsInfo embedded;
  TestChartInfo otherChart;
  REZInfo otherRez;
  PrinterProfileSettingsModel reader(CxfWrapper::instance(), &embedded, &otherChart, &otherRez, nullptr);
  ASSERT_TRUE(reader.loadFromProfile(inHot));
  EXPECT_EQ(embedded.deviceColorSpace(), settings.deviceColorSpace());
  EXPECT_EQ(embedded.totalInkLimit(), 300);
  EXPECT_EQ(embedded.blackCurveType(), settings.blackCurveType());
  EXPECT_EQ(embedded.perceptualType(), settings.perceptualType());
  EXPECT_EQ(embedded.iccVersion(), settings.iccVersion());
  EXPECT_EQ(embedded.tableType(), settings.tableType());

  // The workflow saved through the workflow model reopens the chart and the
  // settings.
  ASSERT_NE(gWorkflowModel, nullptr);
  QSignalSpy saved(gWorkflowModel, &WorkflowModel::sgWorkflowSaved);
  const QString workflowFile = folder + "/Press A.pwxf";
  gWorkflowModel->onSaveWorkFlow(workflowFile);
  ASSERT_EQ(saved.count(), 1);
  ASSERT_TRUE(saved.at(0).at(0).toBool());
  settings.setTotalInkLimit(250);
  chart.clearChartMeasurements();
  ASSERT_FALSE(chart.hasMeasuredCorePatchesForCondition(2, WorkflowModel::session()));
  QSignalSpy loaded(gWorkflowModel, &WorkflowModel::sgWorkflowLoaded);
  auto* workflowFiles = frame->pages().createProfileWorkflowModel.data();
  ASSERT_NE(workflowFiles, nullptr);
  QSignalSpy title(workflowFiles, &CreateProfileWorkflowModel::sgUpdateIndependentTitleString);
  gWorkflowModel->onWorkflowDropped(workflowFile);
  ASSERT_GE(loaded.count(), 1);
  EXPECT_TRUE(loaded.at(0).at(0).toBool());
  ASSERT_EQ(title.count(), 1);
  EXPECT_EQ(title.at(0).at(0).toString(), QStringLiteral("Press A"));
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfilePro);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
  EXPECT_EQ(measurement->testChartInfo()->getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 917);
  EXPECT_TRUE(measurement->testChartInfo()->hasMeasuredCorePatchesForCondition(2, WorkflowModel::session()));
  EXPECT_EQ(settings.totalInkLimit(), 300);
}
