// The printer profile page: progress polled once a second, the end of a
// build (names, green step, error boxes), hot folders chosen through the
// folder question, the workflows started with the finished profile; and the
// closed loop through the main frame: a chart printed on the virtual press
// and read, "Press A" built from this page into a hot folder and the user's
// profile folder, predicting the press, a cancelled build leaving no file,
// and the iterative profile opening the optimisation workflow with it.
#include "measurement/tests/PressLoopSupport.h"
#include "workflow/WorkflowView.h"
#include "printerprofile/tests/ChartReaderProfileSupport.h"
#include "printerprofile/tests/ProfilePageBuildSupport.h"

#include "profileviews/IccProfileModel.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/ConfirmationMessage.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "patchsets/PatchSetView.h"
#include "core/PlusNColorInfo.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "measurement/QeSortaMeasurementView.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

class PrinterIccProfilePage : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowSettings::instance()->setHotFolder({none()});
    WorkflowSettings::instance()->setLastHotFolderSelected(none());
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                          const QString&, const QString&) {
      asked << caption;
      return mode == WorkflowFileDialog::Mode::Folder ? chosenFolder : QString();
    });
    // The build's closing note goes through the confirmation runner.
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      notes << box.text();
      return int(QMessageBox::Ok);
    });
    folder = vdt::test::makeTempFolder(QStringLiteral("priccpage"));
    chart.setTitle(QStringLiteral("Press run"));
  }
  void TearDown() override {
    ConfirmationMessage::setRunner({});
    WorkflowFileDialog::setChooser({});
    MessagePresenter::setPresenter(nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  static QString none() { return WorkflowSettings::tr("None"); }
  QStringList hotFolderItems() const {
    QStringList items;
    for (int i = 0; i < page.ui.cbHotFolder->count(); ++i) items << page.ui.cbHotFolder->itemText(i);
    return items;
  }

  TestChartInfo chart;
  ProfileSettingsInfo settings;
  LightingInfo lighting;
  REZInfo rez;
  PlusNColorInfo inks;
  PrinterIccProfileModel model{&chart, &settings, &lighting, &rez, &inks};
  PrinterIccProfileView page{&model};
  QStringList boxes;
  QStringList notes;
  QStringList asked;
  QString chosenFolder;
  QString folder;
};

} // namespace

TEST_F(PrinterIccProfilePage, IsThePrinterPageWithoutVersionAndDisplayControls) {
  EXPECT_EQ(page.objectName(), QStringLiteral("gPrinterIccProfileView"));
  page.resize(1000, 700);
  page.show();
  ASSERT_TRUE(vdt::test::runEventsUntil([this] { return page.isVisible(); }));
  for (QWidget* hidden : {static_cast<QWidget*>(page.ui.profileVersionButton),
                          static_cast<QWidget*>(page.ui.profileVersionWidget),
                          static_cast<QWidget*>(page.ui.versionLine), static_cast<QWidget*>(page.ui.gamutButton),
                          static_cast<QWidget*>(page.ui.resultsButton), static_cast<QWidget*>(page.ui.lutsButton),
                          static_cast<QWidget*>(page.ui.baButton), static_cast<QWidget*>(page.ui.cbPreviewImages),
                          static_cast<QWidget*>(page.ui.beforeButton), static_cast<QWidget*>(page.ui.afterButton)})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  EXPECT_FALSE(page.ui.titleBarWidget->isHidden());
  EXPECT_TRUE(page.ui.hotFolderWidget->isVisible());
  EXPECT_TRUE(page.ui.hotFolderWarning->isHidden());  // "None" is always usable
  // The refresh: title, proposed name selected, hot folders, the CxF row.
  EXPECT_EQ(page.ui._titleLabel->text(), QStringLiteral("Press run"));
  EXPECT_TRUE(page.ui.profileNameLineEdit->text().startsWith(QStringLiteral("Press run_")));
  EXPECT_EQ(page.ui.profileNameLineEdit->selectedText(), page.ui.profileNameLineEdit->text());
  EXPECT_EQ(hotFolderItems(), QStringList{none()});
  EXPECT_EQ(page.ui.cbHotFolder->currentText(), none());
  EXPECT_FALSE(page.ui.btnHotFolferMinus->isEnabled());
  EXPECT_TRUE(page.ui.includecxfWidget->isVisible());
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 1);
  page.onUpdateView();
  EXPECT_FALSE(page.ui.includecxfWidget->isVisible());  // basic profiling embeds no choice
  page.grab().save(vdt::test::picturePath(QStringLiteral("printer-icc-profile-page.png")));
}

TEST_F(PrinterIccProfilePage, ProgressIsPolledOnceASecondAndStoppedOnce) {
  QSignalSpy values(&page, &IccProfileView::sgUpdateProgressValue);
  QSignalSpy texts(&page, &IccProfileView::sgUpdateMetaInfo);
  page.onRunProgressTimer(false);  // no timer: nothing
  EXPECT_EQ(values.count() + texts.count(), 0);
  page.onRunProgressTimer(true);
  QPointer<QTimer> first = page.progressTimer();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->interval(), 1000);
  EXPECT_TRUE(first->isActive());
  page.onRunProgressTimer(true);  // a second start replaces the first timer
  EXPECT_TRUE(first.isNull());
  ASSERT_NE(page.progressTimer(), nullptr);
  EXPECT_EQ(page.findChildren<QTimer*>().size(), 1);

  // Outside the printer builds every poll reads 0; in them, with no build
  // running, the engine answers -1 and nothing is reported.
  struct Case {
    int workflowType;
    int reports;
  };
  for (const Case& c : std::vector<Case>{{3, 1}, {16, 1}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}) {
    SCOPED_TRACE(c.workflowType);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 1);
    values.clear();
    texts.clear();
    page.onTimeout();
    ASSERT_EQ(values.count(), c.reports);
    ASSERT_EQ(texts.count(), c.reports);
    if (c.reports) {
      EXPECT_EQ(values.at(0).at(0).toInt(), 0);
      EXPECT_EQ(texts.at(0).at(0).toString(), QStringLiteral("0%"));
    }
  }
  values.clear();
  texts.clear();
  page.onRunProgressTimer(false);
  EXPECT_EQ(page.progressTimer(), nullptr);
  ASSERT_EQ(values.count(), 1);
  EXPECT_EQ(values.at(0).at(0).toInt(), -1);
  ASSERT_EQ(texts.count(), 1);
  EXPECT_TRUE(texts.at(0).at(0).toString().isEmpty());
  page.onRunProgressTimer(false);
  EXPECT_EQ(values.count(), 1);
}

TEST_F(PrinterIccProfilePage, HotFoldersAreChosenAddedAndRemoved) {
  const QString hot = folder + "/hot";
  ASSERT_TRUE(QDir().mkpath(hot));
  // A cancelled question changes nothing.
  page.on_btnHotFolferPlus_clicked();
  EXPECT_EQ(asked, QStringList{QStringLiteral("Select Folder")});
  EXPECT_EQ(model.hotFolders(), QStringList{none()});
  // A folder that cannot be written to: the warning, the list unchanged.
  chosenFolder = folder + "/missing";
  page.on_btnHotFolferPlus_clicked();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.front().endsWith(
      QStringLiteral("|The selected folder is not writable. Profile can not be saved to this folder.")));
  EXPECT_EQ(model.hotFolders(), QStringList{none()});
  // A writable one twice is listed twice and selected.
  chosenFolder = hot;
  page.on_btnHotFolferPlus_clicked();
  page.on_btnHotFolferPlus_clicked();
  EXPECT_EQ(hotFolderItems(), (QStringList{none(), hot, hot}));
  EXPECT_EQ(page.ui.cbHotFolder->currentText(), hot);
  EXPECT_TRUE(page.ui.btnHotFolferMinus->isEnabled());
  EXPECT_TRUE(model.isHotFolderSelected());
  // Choosing "None" disables the minus button.
  page.on_cbHotFolder_activated(none());
  EXPECT_FALSE(page.ui.btnHotFolferMinus->isEnabled());
  EXPECT_FALSE(model.isHotFolderSelected());
  // A last choice no longer listed leaves no current item.
  WorkflowSettings::instance()->setLastHotFolderSelected(folder + "/gone");
  page.onUpdateView();
  EXPECT_EQ(page.ui.cbHotFolder->currentIndex(), -1);
  // A selected folder that became unwritable shows the warning.
  page.updateSystemLevelChoice();
  EXPECT_FALSE(page.ui.hotFolderWarning->isHidden());
  page.on_cbHotFolder_activated(hot);
  page.updateSystemLevelChoice();
  EXPECT_TRUE(page.ui.hotFolderWarning->isHidden());
  // The minus button removes the shown one; the last removal selects "None".
  page.onUpdateView();
  page.on_btnHotFolferMinus_clicked();
  EXPECT_EQ(hotFolderItems(), (QStringList{none(), hot}));
  WorkflowSettings::instance()->setHotFolder({hot});
  page.on_cbHotFolder_activated(hot);
  page.onUpdateView();
  page.on_btnHotFolferMinus_clicked();
  EXPECT_TRUE(model.hotFolders().isEmpty());
  EXPECT_EQ(model.hotFolderPath(), none());
  EXPECT_FALSE(page.ui.btnHotFolferMinus->isEnabled());
  EXPECT_EQ(boxes.size(), 1);
}

TEST_F(PrinterIccProfilePage, TheCxfChoiceReachesTheSettings) {
  settings.setEnableCxfData(true);
  page.ui._enableCxfChk->setChecked(false);
  page.on__enableCxfChk_clicked(false);
  EXPECT_FALSE(settings.enableCxfData());
  EXPECT_FALSE(page.ui._disableCxfWarningLbl->isHidden());
  page.ui._enableCxfChk->setChecked(true);
  page.on__enableCxfChk_clicked(true);
  EXPECT_TRUE(settings.enableCxfData());
  EXPECT_TRUE(page.ui._disableCxfWarningLbl->isHidden());
}

TEST_F(PrinterIccProfilePage, TheEndOfABuildNamesGreensOrReports) {
  const QString built = folder + "/Press run.v2.icc";
  struct Case {
    bool result;
    int status;
    QString box;   // empty: none
    bool renamed;  // name field and chart title from the profile
  };
  const std::vector<Case> cases = {
      {true, 0, {}, true},
      {true, 53, {}, false},
      {false, 53, "Error creating profile.\n\nengine said no", false},
      {false, 128, "Error creating profile.\n\nThe gamut of this device is not supported.", false},
      {true, 1, "Error creating profile.\n\nengine said no", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    boxes.clear();
    chart.setTitle(QStringLiteral("Press run"));
    settings.profileFileName = QStringLiteral("typed.icc");
    model.setProfilePath(built);
    page.onRunProgressTimer(true);
    QSignalSpy green(&page, &PrinterIccProfileView::sgWorkflowStepSetGreen);
    page.onProfileCreationFinish(c.result, QStringLiteral("engine said no"), c.status);
    ASSERT_EQ(green.count(), 1);
    EXPECT_EQ(green.at(0).at(0).value<Step>(), Step::IccProfile);
    EXPECT_EQ(green.at(0).at(1).toBool(), c.result);
    EXPECT_EQ(page.progressTimer(), nullptr);
    if (c.box.isEmpty()) {
      EXPECT_TRUE(boxes.isEmpty()) << boxes.join(";").toStdString();
    } else {
      ASSERT_EQ(boxes.size(), 1);
      EXPECT_TRUE(boxes.front().endsWith("|" + c.box)) << boxes.front().toStdString();
    }
    EXPECT_EQ(chart.getTitle(), c.renamed ? QStringLiteral("Press run.v2") : QStringLiteral("Press run"));
    EXPECT_EQ(page.ui.createProfileButton->isVisible(), page.isVisible());
    EXPECT_TRUE(page.ui.cancelProfileButton->isHidden());
  }
  // The successful build and the two stopped ones closed with their note.
  ASSERT_EQ(notes.size(), 3);
  EXPECT_TRUE(notes.at(0).startsWith(QStringLiteral("Profile saved successfully.")));
  EXPECT_EQ(notes.at(1), QStringLiteral("Profile creation has been cancelled."));
  EXPECT_EQ(notes.at(2), notes.at(1));
}

TEST_F(PrinterIccProfilePage, TheFinishedProfileStartsTheOptimisationOrTheProofChart) {
  QSignalSpy start(&page, &PrinterIccProfileView::sgStartIterativeProfileWithProfileName);
  page.onIterativeProfileClicked();
  page.onHoleyCheckerClicked();
  EXPECT_EQ(start.count(), 0);
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes.at(0).endsWith(QStringLiteral("|No profile to load.")));
  const QString path = folder + "/Press A.icc";
  model.setProfilePath(path);
  page.onIterativeProfileClicked();
  page.onHoleyCheckerClicked();
  ASSERT_EQ(start.count(), 2);
  EXPECT_EQ(start.at(0).at(0).toString(), path);
  EXPECT_EQ(start.at(0).at(1).value<WorkflowKind>(), WorkflowKind::PrinterProfileOptimization);
  EXPECT_EQ(start.at(1).at(1).value<WorkflowKind>(), WorkflowKind::TabulaProof);
  EXPECT_EQ(boxes.size(), 2);
}

TEST_F(PrinterIccProfilePage, AProfileThatCannotBeReadAddsNoGamut) {
  const QString garbage = folder + "/not a profile.icc";
  QFile file(garbage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not an ICC profile at all");
  file.close();
  for (const QString& path : {garbage, folder + "/missing.icc"}) {
    boxes.clear();
    EXPECT_FALSE(page.loadProfileData(path, true));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.front(), QStringLiteral("Profile loading error|Unsupported profile type."));
  }
  EXPECT_TRUE(page.gamutList.isEmpty());
  page.onSetMeasurementCalibration(2);
  EXPECT_EQ(page.measurementCalibration(), 2);
}

// ---- Through the main frame, on the virtual press

namespace {

class PrinterIccProfilePageLoop : public chartreaderprofile::ChartReaderProfileLoop {};

} // namespace

TEST_F(PrinterIccProfilePageLoop, PressABuiltFromThePagePredictsThePressAndStartsTheOptimisation) {
  ASSERT_NE(measurement, nullptr);
  auto* page = frame->pages().printerIccProfileView.data();
  auto* iccModel = frame->pages().printerIccProfileModel.data();
  auto* settingsModel = frame->pages().printerProfileSettingsModel.data();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(iccModel, nullptr);
  ASSERT_NE(settingsModel, nullptr);
  EXPECT_EQ(page->profileModel(), iccModel);
  TestChartInfo& chart = *measurement->testChartInfo();

  ASSERT_GE(makeChart(QStringLiteral("Press A"), eZaDav3Plus), 1);
  pressloop::PressReading onPress;
  ASSERT_NO_FATAL_FAILURE(printAndRead(chart, onPress, [&] { measurement->startMeasurement(); }));
  ASSERT_EQ(onPress.filled, 917);
  ASSERT_TRUE(measurement->finalizeMeasurement());
  chart.setSelectedMeasurementCondition(2);

  // The settings' defaults (default white point) with an ink limit of 300.
  settingsModel->setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  ProfileSettingsInfo& settings = *settingsModel->profileSettings();
  settings.setTotalInkLimit(300);
  iccModel->setSaveToUserFolder(Qt::Checked);
  iccModel->setSaveToSystemFolder(Qt::Unchecked);

  // The page shown as the frame's "ICC Profile" step; the hot folder chosen
  // with its plus button, the name typed.
  const QString hot = folder + "/hot";
  ASSERT_NO_FATAL_FAILURE(profilepagebuild::showWithHotFolder(*frame, Step::IccProfile, page, hot, chosenFolder));
  page->grab().save(vdt::test::picturePath(QStringLiteral("printer-icc-profile-ready.png")));

  // A cancelled build leaves neither its temporary file nor a copy.
  ASSERT_NO_FATAL_FAILURE(
      profilepagebuild::expectCancelledBuildLeavesNoFile(page, iccModel, QStringLiteral("Press B"), hot));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  // So does one cancelled the moment it starts.
  ASSERT_NO_FATAL_FAILURE(
      profilepagebuild::expectCancelledBuildLeavesNoFile(page, iccModel, QStringLiteral("Press C"), hot, true));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

  // Then "Press A" is built whole.
  QString temporary;
  ASSERT_NO_FATAL_FAILURE(profilepagebuild::expectBuiltFromPage(page, iccModel, QStringLiteral("Press A"), temporary));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

  ASSERT_NO_FATAL_FAILURE(
      pressloop::expectInstalledAndPredictingPress(hot, QStringLiteral("Press A"), temporary, 300));
  const QString inUser = WorkspaceUtilities::colorSyncProfilesPath(1) + "Press A.icc";
  EXPECT_EQ(page->ui.profileNameLineEdit->text(), QStringLiteral("Press A.icc"));
  EXPECT_EQ(chart.getTitle(), QStringLiteral("Press A"));
  // The sections open again once their animation has run.
  EXPECT_TRUE(vdt::test::runEventsUntil([page] { return page->ui.profileNameWidget->height() > 0; }, 5000));
  page->grab().save(vdt::test::picturePath(QStringLiteral("printer-icc-profile-built.png")));

  // The iterative profile opens the optimisation workflow with the profile.
  EXPECT_EQ(iccModel->profilePath(), inUser);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame->pages().workflowView.data(),
                                        "sgIterativeProcessButtonClicked"));
  pump();
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfileOptimization);
  EXPECT_EQ(QFileInfo(chart.getOptimizeProfile()).fileName(), QStringLiteral("Press A.icc"));
  // The program's profile in the user's profile folder is one the patch set
  // page offers to optimise.
  auto* patchSetView = frame->pages().patchSetView.data();
  ASSERT_NE(patchSetView, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(patchSetView, "onUpdateView"));
  const QComboBox* sources = patchSetView->form().cbSourceProfiles;
  EXPECT_GE(sources->findText(QStringLiteral("Press A.icc")), 1);
  EXPECT_EQ(sources->currentText(), QStringLiteral("Press A.icc"));
}

// The engine's 917-patch chart laid out for the second-generation chart
// reader, printed by the chart printer into a PDF and onto the virtual
// press, read sheet by sheet on the frame's measurement page and built on
// the profile page: the profile predicts the press.
TEST_F(PrinterIccProfilePageLoop, ProfileOfAChartReadByTheChartReaderPredictsThePress) {
  QString hot, temporary;
  ASSERT_NO_FATAL_FAILURE(readAndBuildOnTheProfilePage(QStringLiteral("Press QS"), hot, temporary));
  ASSERT_NO_FATAL_FAILURE(
      pressloop::expectInstalledAndPredictingPress(hot, QStringLiteral("Press QS"), temporary, 300));
  frame->hide();
}
