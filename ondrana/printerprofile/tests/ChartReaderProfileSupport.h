#pragma once
// A printer profile made as a user makes it in printer profiling entered by
// the frame: the engine's 917-patch chart laid out for the second-generation
// chart reader, printed by the chart printer into a PDF and onto the virtual
// press, read sheet by sheet on the frame's measurement page and built on the
// "ICC Profile" step into a hot folder chosen with the page's plus button.
#include "core/WorkflowKind.h"
#include "measurement/tests/PressLoopSupport.h"
#include "printerprofile/tests/ProfilePageBuildSupport.h"

#include "profileviews/IccProfileModel.h"
#include "core/MeasurementDevice.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "measurement/QeSortaMeasurementView.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/WorkflowSettings.h"

#include <QSignalSpy>

#include <iostream>

namespace chartreaderprofile {

class ChartReaderProfileLoop : public pressloop::PressLoopTest {
 protected:
  void SetUp() override {
    PressLoopTest::SetUp();
    WorkflowSettings::instance()->setHotFolder({WorkflowSettings::tr("None")});
    WorkflowSettings::instance()->setLastHotFolderSelected(WorkflowSettings::tr("None"));
    WorkflowFileDialog::setChooser(
        [this](WorkflowFileDialog::Mode mode, QWidget*, const QString&, const QString&, const QString&) {
          return mode == WorkflowFileDialog::Mode::Folder ? chosenFolder : QString();
        });
  }
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    PressLoopTest::TearDown();
  }
  // The page shown as the frame's "ICC Profile" step, with the run's hot
  // folder chosen through its plus button.
  void openProfileStep(PrinterIccProfileView* page, QString& hot) {
    hot = folder + "/hot";
    profilepagebuild::showWithHotFolder(*frame, Step::IccProfile, page, hot, chosenFolder);
  }

  // The chart printed, read by "Qe Sorta 2" (every patch within 0.5
  // CIEDE2000 of the press) and `name` built from the page within 300 %;
  // `hot` the hot folder and `temporary` the path the build used.
  void readAndBuildOnTheProfilePage(const QString& name, QString& hot, QString& temporary) {
    ASSERT_NE(measurement, nullptr);
    auto* page = frame->pages().printerIccProfileView.data();
    auto* iccModel = frame->pages().printerIccProfileModel.data();
    auto* settingsModel = frame->pages().printerProfileSettingsModel.data();
    ASSERT_TRUE(page && iccModel && settingsModel);
    TestChartInfo& chart = *measurement->testChartInfo();

    int pages = 0;
    ASSERT_NO_FATAL_FAILURE(
        printAndReadThroughChartReader<QeSortaMeasurementView>(name, eQeSorta2, "Qe Sorta 2", pages));
    chart.setSelectedMeasurementCondition(2);

    settingsModel->setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    settingsModel->profileSettings()->setTotalInkLimit(300);
    iccModel->setSaveToUserFolder(Qt::Checked);
    iccModel->setSaveToSystemFolder(Qt::Unchecked);
    ASSERT_NO_FATAL_FAILURE(openProfileStep(page, hot));
    page->ui.profileNameLineEdit->setText(name);
    ASSERT_TRUE(page->ui.createProfileButton->isEnabled());
    QSignalSpy finished(iccModel, &IccProfileModel::sgProfileCreationFinish);
    QMetaObject::invokeMethod(page, "on_createProfileButton_clicked");
    ASSERT_TRUE(iccModel->isProfiling());
    temporary = iccModel->temporaryProfilePath();
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return finished.count() == 1; }, 180000));
    ASSERT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  }

  QString chosenFolder;
};

}  // namespace chartreaderprofile
