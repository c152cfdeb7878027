// The scanning-table pages of three generations against scripted
// controllers: each step's commands and texts, the corner boxes, the modes
// per workflow and chart, and the instruction page.
#include "measurement/tests/MeasurementViewTestSupport.h"
#include "measurement/tests/TableViewTestSupport.h"

#include "widgets/KvShrinkWidget.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "measurement/QeTarvo3MeasurementView.h"
#include "measurement/QeTarvoGen2MeasurementView.h"
#include "measurement/QeTarvoInstructions.h"
#include "measurement/QeTarvoMeasurementView.h"
#include "widgets/QeTarvoPatchGridScene.h"
#include "widgets/ReflectionContainerWidget.h"
#include "workflow/StringsFactory.h"
#include "core/FolderUtils.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkflowModel.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "widgets/TestChartWrapper.h"
#include "ShownWhole.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using measurementviewtest::fillChart;
using tableviewtest::ScriptedFirstTable;
using tableviewtest::ScriptedThirdTable;

namespace tableviewtest {

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The workflow type is set through a static call and outlives a test.
    // SecondGenerationModesByWorkflow changes it, so every test starts by putting it back.
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    StringsFactory::instance()->loadStrings();
    // These numbers come back in the expected controller calls: 3 and 4 in "layout 3 4 ...", 4
    // again in "patchesPerLine 4", and the patch size below in "corners 6 6 7.5 ...". Changing
    // them here means changing the tables.
    fillChart(chart_, 3, 4, 2);
    chart_.setPatchSizeWidthValue(6);
    chart_.setPatchSizeHeightValue(7.5);
    // Each question takes the next scripted answer off the front of the list. With none left the
    // reply is true, so a test that leaves the list empty accepts every question.
    MessagePresenter::setAsker([this](QWidget*, const QString& title, const QString& text) {
      questions << title + QStringLiteral("|") + text;
      return answers.isEmpty() ? true : answers.takeFirst();
    });
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
  }
  // Both handlers capture the fixture but are held statically, so they are emptied before the
  // fixture is destroyed. Otherwise a later message would write into a dead object.
  void TearDown() override {
    MessagePresenter::setAsker({});
    MessagePresenter::setPresenter({});
  }
  QString label(MeasurementViewBase& view) { return view.form()._messageLabel->text(); }

  TestChartInfo chart_;
  // Holds a pointer to chart_, so it must stay declared after it: members are built in this order
  // and destroyed in reverse.
  MeasurementModel model_{nullptr, &chart_};
  QStringList questions;
  QList<bool> answers;
  QStringList boxes;
};

}  // namespace tableviewtest

using tableviewtest::TableViewTest;

// Runs every step on a new view and a new scripted controller, so a row shows the effect of that
// step alone. The calls are the controller's own record, joined by semicolons in the order they
// were made, so "setMode ...;proceed" also fixes that the mode is set before the controller goes
// on.
TEST_F(TableViewTest, FirstGenerationStepTable) {
  const QString corner = QStringLiteral("Move the arm of the QeTarvo and place the crosshair over the center of the "
                                        "patch located at the %1 of the test chart. To record the patch position, "
                                        "click the measurement button on the Qe.");
  const struct {
    int step;
    const char* calls;
    QString message;   // empty: not changed
    int doubleClick;  // -1 not changed (off before), else the flag after the step
  } cases[] = {
      {0, "", QStringLiteral("Device not connected"), -1},
      {1, "", QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically."), -1},
      {2, "calibrate", {}, -1},
      {100, "setMode SingleReflectance;proceed", {}, 0},
      {101, "", QStringLiteral("Set position 1: ") + corner.arg(QStringLiteral("TOP LEFT")), -1},
      {102, "", QStringLiteral("Set position 2: ") + corner.arg(QStringLiteral("BOTTOM LEFT")), -1},
      {103, "", QStringLiteral("Set position 3: ") + corner.arg(QStringLiteral("BOTTOM RIGHT")), -1},
      {104, "layout 3 4 0 0 0", {}, -1},
      {105, "setMode ScanningReflectance;proceed", {}, 0},
      {107, "proceed", QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically."),
       1},
      {6, "", {}, 1},
      {5, "", {}, 1},
  };
  chart_.setMeasurementPerPatch(0);
  for (const auto& c : cases) {
    QeTarvoMeasurementView view(&model_);
    ScriptedFirstTable table;
    // A marker text: a step with an empty message in the table must leave exactly this in the
    // label.
    view.form()._messageLabel->setText(QStringLiteral("before"));
    // Switched off first, so a true flag afterwards can only come from the step. The check expects
    // true for 1 alone; 0 and -1 both expect false.
    view.scene()->setDoubleClickSelectsPatch(false);
    view.deviceControllerStepChanged(&table, c.step);
    EXPECT_EQ(table.calls(), QLatin1String(c.calls)) << c.step;
    EXPECT_EQ(label(view), c.message.isEmpty() ? QStringLiteral("before") : c.message) << c.step;
    EXPECT_EQ(view.scene()->doubleClickSelectsPatch(), c.doubleClick == 1) << c.step;
  }
}

// Walks one view from ready to offline. Step 1 comes first, so the online flag and the Measure
// button are seen to be on before step 0 has to turn them off.
TEST_F(TableViewTest, OfflineAndReadyStates) {
  QeTarvoMeasurementView view(&model_);
  ScriptedFirstTable table;
  QSignalSpy progress(&view, &MeasurementViewBase::sgMeasurementInProgress);
  view.deviceControllerStepChanged(&table, 1);
  EXPECT_TRUE(view.deviceStatus().isDeviceOnline());
  EXPECT_TRUE(view.form().measureButton->isEnabled());
  EXPECT_FALSE(view.form().cancelButton->isEnabled());
  view.deviceControllerStepChanged(&table, 0);
  EXPECT_FALSE(view.deviceStatus().isDeviceOnline());
  EXPECT_FALSE(view.form().measureButton->isEnabled());
  EXPECT_FALSE(view.form().deviceInfoWidget->isEnabled());
  // The spy was attached before both steps, so the count of 1 covers them together: one signal in
  // all, carrying false. The assertion also guards the access to the first entry below.
  ASSERT_EQ(progress.count(), 1);
  EXPECT_FALSE(progress.at(0).at(0).toBool());
}

// The corner steps' long instructions are read whole on a page of the size
// a first start gives the measurement step.
TEST_F(TableViewTest, TheCornerInstructionsAreShownWhole) {
  QeTarvoMeasurementView view(&model_);
  ScriptedFirstTable table;
  view.resize(1300, 700);
  view.show();
  // A stacked widget shows only its current page, so the measurement page is brought to the front
  // before its label is examined.
  view.form().stackedWidget->setCurrentIndex(MeasurementViewBase::kMeasurementPage);
  for (int step : {101, 102, 103}) {
    view.deviceControllerStepChanged(&table, step);
    // Lets the pending layout and paint events run, so the label has its final size for the new
    // text when it is measured.
    QCoreApplication::processEvents();
    const QString fault = vdt::test::cutShort(*view.form()._messageLabel);
    EXPECT_TRUE(fault.isEmpty()) << step << ": " << fault.toStdString();
  }
}

// Step 4 checks the corners and then asks one question, whose meaning depends on the result. With
// reason -1 the corners are accepted: true measures, false goes back with "ready;proceed". With
// reason 0 or 1 they are refused: true restarts, while false measures anyway. The same answer
// therefore leads to opposite calls, as the rows {-1, true} "measure" and {1, true}
// "restart;proceed" show.
TEST_F(TableViewTest, CornerCheckBoxes) {
  const QString located = QStringLiteral("QeTarvo info|The corner patches have been located.\n\nIf the corner patch "
                                         "locations are correct, click 'OK' to read all patches, or 'Cancel' to start "
                                         "over.");
  const QString refused = QStringLiteral("Warning|Incorrect corner point selection. Press 'Retry' to try again or "
                                         "'Cancel' to continue anyway.\n\n");
  const QString angle = QStringLiteral("Error detecting the corner positions of the test chart. Please make sure "
                                       "that the cross hairs on the QeTarvo arm are positioned correctly on the "
                                       "corner patches.");
  const QString size =
      QStringLiteral("Test chart appears to have incorrect dimensions. It may be in the wrong orientation.");
  const struct {
    // What the scripted corner check reports: -1 for no objection, 0 for the text about the cross
    // hairs, 1 for the text about the chart's dimensions.
    int reason;
    bool answer;
    QString question;
    const char* calls;  // after the check itself
  } cases[] = {
      {-1, true, located, "measure"},
      {-1, false, located, "ready;proceed"},
      {0, true, refused + angle, "restart;proceed"},
      {1, true, refused + size, "restart;proceed"},
      {1, false, refused + size, "measure"},
  };
  for (const auto& c : cases) {
    QeTarvoMeasurementView view(&model_);
    ScriptedFirstTable table;
    table.cornerReason = c.reason;
    // The list belongs to the fixture and grows across rows, so it is emptied for the check below
    // that exactly one question was asked.
    questions.clear();
    answers = {c.answer};
    // Step 101 makes no controller calls of its own, as the step table shows, so the record
    // compared below still begins with the corner check.
    view.deviceControllerStepChanged(&table, 101);  // the page drawn
    view.deviceControllerStepChanged(&table, 4);
    EXPECT_EQ(table.calls(), QStringLiteral("corners 6 6 7.5 1;") + QLatin1String(c.calls)) << c.reason;
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.front(), c.question);
    // Only the rows that end in measuring change the page to its running state: first row named,
    // Cancel available, and patch selection by double click off.
    if (QLatin1String(c.calls) == QLatin1String("measure")) {
      EXPECT_EQ(label(view), QStringLiteral("Measuring row 1 on page 1"));
      EXPECT_TRUE(view.form().cancelButton->isEnabled());
      EXPECT_FALSE(view.scene()->doubleClickSelectsPatch());
    }
  }
}

TEST_F(TableViewTest, ErrorsShowTheirTextAfterTheCallback) {
  QeTarvoMeasurementView view(&model_);
  ScriptedFirstTable table;
  view.deviceControllerError(&table, 14);
  EXPECT_EQ(label(view), QStringLiteral("Unknown Device error"));
  EXPECT_TRUE(boxes.isEmpty());  // the box comes from a timer
  // Runs the event loop until the box arrives or the limit is reached. It has to be an assertion,
  // since the next line reads the first entry of the list.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !boxes.isEmpty(); }, 2000));
  EXPECT_TRUE(boxes.front().endsWith(QStringLiteral("|Unknown Device error")));
  EXPECT_TRUE(view.form().measureButton->isEnabled());
  EXPECT_FALSE(view.form().cancelButton->isEnabled());

  // The third generation lets a failed mode change pass.
  KorvelDevice::QeTarvo3MeasurementView third(&model_);
  ScriptedThirdTable thirdTable;
  boxes.clear();
  third.form()._messageLabel->setText(QStringLiteral("before"));
  // Code 4 leaves the label alone, while code 14 on the same view replaces it. The second call
  // shows that the silence belongs to the code and not to the view or its controller.
  third.deviceControllerError(&thirdTable, 4);
  EXPECT_EQ(label(third), QStringLiteral("before"));
  third.deviceControllerError(&thirdTable, 14);
  EXPECT_EQ(label(third), QStringLiteral("Unknown Device error"));
}

TEST_F(TableViewTest, MeasureWithoutControllerAndCancel) {
  QeTarvoMeasurementView view(&model_);
  // No table in this process: the identifier finds no controller.
  if (!KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeTarvo())) {
    view.on_measureButton_clicked();
    EXPECT_EQ(label(view), QStringLiteral("Error initializing device. Please restart."));
  }
  // No measurement is running, so the button is enabled by hand. That it is disabled afterwards is
  // then the work of the cancel handler.
  view.form().cancelButton->setEnabled(true);
  view.on_cancelButton_clicked();
  EXPECT_TRUE(view.cancelRequested());
  EXPECT_FALSE(view.form().cancelButton->isEnabled());
  EXPECT_EQ(label(view), QStringLiteral("Canceling measurements. Please wait..."));
}

// Follows one view through its modes, each part building on the chart state left by the one
// before. The view is never shown, so the checks use isHidden(), which reports a widget's own
// hidden flag; isVisible() would be false for every control here.
TEST_F(TableViewTest, FirstGenerationModes) {
  QeTarvoMeasurementView view(&model_);
  MeasurementForm& ui = view.form();
  EXPECT_TRUE(ui.calibrateButton->isHidden());
  EXPECT_TRUE(ui.dualSpotMode->isHidden());
  EXPECT_TRUE(ui.dualScan->isHidden());
  EXPECT_TRUE(ui.barcodeCheckBox->isHidden());
  EXPECT_EQ(ui.numberOfMeasurementPerPatch->upperLimit(), 5);

  // Mode 3 sets one measurement per patch and offers averaging. Mode 1, further down, sets the
  // count back to 0 and swaps the averaging controls for the low resolution box.
  view.setMeasurementMode(3);
  EXPECT_EQ(chart_.getMeasurementMode(), 3);
  EXPECT_EQ(chart_.getMeasurementPerPatch(), 1);
  EXPECT_FALSE(ui.averagingButton->isHidden());
  EXPECT_FALSE(ui._averageMeasurementLineFrame->isHidden());
  EXPECT_TRUE(ui.lowResolutionTestChartCheckBox->isHidden());
  view.setMeasurementMode(4);  // not this generation's
  EXPECT_EQ(chart_.getMeasurementMode(), 3);
  view.setMeasurementMode(1);
  EXPECT_EQ(chart_.getMeasurementPerPatch(), 0);
  EXPECT_TRUE(ui.averagingButton->isHidden());
  EXPECT_FALSE(ui.lowResolutionTestChartCheckBox->isHidden());

  // The compatibility chart measures once per patch and offers no modes.
  chart_.setMeasurementDevice(10);
  // Mode 1 left the count at 0, so the 1 expected next comes from this update with device 10 set.
  view.onUpdateView();
  EXPECT_EQ(chart_.getMeasurementPerPatch(), 1);
  view.setupModeControls();
  EXPECT_TRUE(ui.spotMode->isHidden());
  EXPECT_TRUE(ui.singleScan->isHidden());
  EXPECT_TRUE(ui.averagingButton->isHidden());

  // The table in M2 names its condition on the radios.
  ScriptedFirstTable table;
  view.updateModeButtons(&table);
  EXPECT_EQ(ui.spotMode->text(), QStringLiteral("Spot (M0)"));
  view.on_lowResolutionTestChartCheckBox_toggled(true);
  EXPECT_TRUE(chart_.getLowTestChartResolution());
  // The slider delivers a float and the chart keeps a whole number: 3.7 is stored as 3, cut off
  // and not rounded to 4.
  view.on_numberOfMeasurementPerPatch_dataChanged(3.7f);
  EXPECT_EQ(chart_.getMeasurementPerPatch(), 3);
}

// The workflow can override the mode stored in the chart, and the result is written back. Workflow
// 8 turns mode 1 into 4 and workflow 9 turns 3 into 1, while workflow 6 keeps 2 and 3 as they are.
// Workflow 13 with wedge 14 turns 2 into 1 and hides the dual scan.
TEST_F(TableViewTest, SecondGenerationModesByWorkflow) {
  const struct {
    int workflow, wedge, chartMode;
    int mode;  // applied and stored
    // A pointer to member, because each row builds its own view: the table names which radio to
    // look at, and the loop applies it to that row's form.
    QRadioButton* MeasurementForm::*checked;
    bool singleShown, dualScanShown;
  } cases[] = {
      {8, -1, 1, 4, &MeasurementForm::dualSpotMode, false, true},
      {9, -1, 3, 1, &MeasurementForm::singleScan, true, true},
      {6, -1, 2, 2, &MeasurementForm::dualScan, true, true},
      {6, -1, 3, 3, &MeasurementForm::spotMode, true, true},
      {13, 14, 2, 1, &MeasurementForm::singleScan, true, false},
  };
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    chart_.setMeasurementMode(c.chartMode);
    PrinterQAInfo qaInfo;
    qaInfo.controlWedgeType = c.wedge;
    TestChartWrapper wrapper;
    ReferenceQASettingsModel qa(&wrapper, &chart_, &qaInfo);
    // Installed before the view is built, so the view finds this row's wedge type from its
    // construction on.
    ReferenceQASettingsModel::setInstance(&qa);
    QeTarvoGen2MeasurementView view(&model_);
    // The checks below use isVisible(), which is true only for a widget whose parents are shown
    // too.
    view.show();
    MeasurementForm& ui = view.form();
    EXPECT_EQ(chart_.getMeasurementMode(), c.mode) << c.workflow;
    EXPECT_TRUE((ui.*c.checked)->isChecked()) << c.workflow;
    EXPECT_EQ(ui.singleScan->isVisible(), c.singleShown) << c.workflow;
    EXPECT_EQ(ui.dualScan->isVisible(), c.dualScanShown) << c.workflow;
    EXPECT_TRUE(ui.barcodeCheckBox->isHidden());
    view.hide();
    // The settings object is local to this pass, so the static pointer is cleared before the
    // object goes out of scope.
    ReferenceQASettingsModel::setInstance(nullptr);
  }
}

// In step 105 the checked radio decides the mode sent to the controller. Dual spot sends a single
// reflectance mode and no recognition call; the two scans each send their own recognition between
// setting the mode and proceeding.
TEST_F(TableViewTest, SecondGenerationScanningModeFromTheRadios) {
  const struct {
    QRadioButton* MeasurementForm::*radio;
    const char* calls;
  } cases[] = {
      {&MeasurementForm::dualSpotMode, "setMode SingleReflectanceDual;proceed"},
      {&MeasurementForm::dualScan, "setMode ScanningReflectanceDual;recognition RecognitionPosition;proceed"},
      {&MeasurementForm::singleScan, "setMode ScanningReflectance;recognition RecognitionBasic;proceed"},
  };
  for (const auto& c : cases) {
    QeTarvoGen2MeasurementView view(&model_);
    ScriptedFirstTable table;
    (view.form().*c.radio)->setChecked(true);
    view.deviceControllerStepChanged(&table, 105);
    EXPECT_EQ(table.calls(), QLatin1String(c.calls));
  }
  // Dual spot is a spot mode here.
  QeTarvoGen2MeasurementView view(&model_);
  view.form().dualSpotMode->setChecked(true);
  // Checking a radio from code does not emit clicked, so the handler is called directly.
  view.on_dualSpotMode_clicked(true);
  EXPECT_EQ(chart_.getMeasurementMode(), 4);
  EXPECT_EQ(chart_.getMeasurementPerPatch(), 1);
  EXPECT_FALSE(view.form().averagingButton->isHidden());
}

// Differs from the first generation's table in several ways: modes 5 and 6 select the M3 variants,
// step 105 also sends recognition and patches per line, and step 4 sends a gap before measuring.
// The legacy flag changes step 4 in two places, the last corner value from 0 to 1 and the gap from
// 0 to 0.9, which is what legacyGapSize() gives when its file is absent.
TEST_F(TableViewTest, ThirdGenerationStepTable) {
  const QString corner = QStringLiteral("Move the arm of the QeTarvo and place the crosshair over the center of the "
                                        "patch located at the %1 of the test chart. To record the patch position, "
                                        "click the measurement button on the ZaDav 3 PLUS.");
  const struct {
    int chartMode;
    bool legacy;
    int step;
    const char* calls;
    QString message;
  } cases[] = {
      {1, false, 100, "setMode SingleReflectance;proceed", {}},
      {5, false, 100, "setMode SingleM3Reflectance;proceed", {}},
      {6, false, 105, "setMode ScanningM3Reflectance;recognition RecognitionPositionDark;patchesPerLine 4;proceed", {}},
      {1, false, 105, "setMode ScanningReflectance;recognition RecognitionPositionDark;patchesPerLine 4;proceed", {}},
      {1, false, 4, "corners 6 6 7.5 0;gap 0;measure", {}},
      {1, true, 4, "corners 6 6 7.5 1;gap 0.9;measure", {}},
      {1, false, 1, "", QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate "
                                                 "automatically.")},
      {1, false, 102, "", QStringLiteral("Set position 2: ") + corner.arg(QStringLiteral("BOTTOM LEFT"))},
      {1, false, 104, "layout 3 4 0 1 0", {}},
  };
  for (const auto& c : cases) {
    chart_.setMeasurementMode(c.chartMode);
    chart_.setUseLegacyTestChart(c.legacy);
    chart_.setMeasurementPerPatch(1);
    KorvelDevice::QeTarvo3MeasurementView view(&model_);
    ScriptedThirdTable table;
    view.form()._messageLabel->setText(QStringLiteral("before"));
    // Accepts the question that step 4 asks, which leads to "measure". Assigning the list anew
    // also drops an answer left over from a row that asked nothing.
    answers = {true};
    if (c.step == 4) view.deviceControllerStepChanged(&table, 101);  // the page drawn
    // Forgets whatever was recorded so far, so the comparison covers the tested step alone.
    table.clear();
    view.deviceControllerStepChanged(&table, c.step);
    EXPECT_EQ(table.calls(), QLatin1String(c.calls)) << c.step << " mode " << c.chartMode;
    if (c.step == 4)
      EXPECT_EQ(label(view), QStringLiteral("Measuring row 1 on page 1"));
    else
      EXPECT_EQ(label(view), c.message.isEmpty() ? QStringLiteral("before") : c.message) << c.step;
    // Another generation's controller is not this page's.
    ScriptedFirstTable other;
    view.deviceControllerStepChanged(&other, c.step);
    EXPECT_EQ(other.calls(), QString()) << c.step;
  }
}

// A legacy chart shows the plain and dual scans and hides M3; the other rows hide the dual scan,
// and M3 appears for modes 5 and 6 but not for 3. Starting from a count of 0, modes 5 and 3 raise
// it to 1, while 6 and 1 leave it at 0.
TEST_F(TableViewTest, ThirdGenerationModeRadios) {
  const struct {
    int mode;
    bool legacy;
    bool plainShown, dualShown, m3Shown, plainEnabled;
    int perPatchAfter;  // from 0
  } cases[] = {
      {5, false, false, false, true, true, 1},
      {6, false, false, false, true, true, 0},
      {1, true, true, true, false, false, 0},
      {3, false, true, false, false, true, 1},
  };
  for (const auto& c : cases) {
    chart_.setMeasurementMode(c.mode);
    chart_.setUseLegacyTestChart(c.legacy);
    chart_.setMeasurementPerPatch(0);
    KorvelDevice::QeTarvo3MeasurementView view(&model_);
    view.show();
    MeasurementForm& ui = view.form();
    EXPECT_EQ(ui.singleScan->isVisible(), c.plainShown) << c.mode;
    EXPECT_EQ(ui.dualScan->isVisible(), c.dualShown) << c.mode;
    EXPECT_EQ(ui.spotModeM3->isVisible(), c.m3Shown) << c.mode;
    // Qt sets this attribute when a widget is disabled itself, so the check is not affected by a
    // disabled parent, as isEnabled() would be.
    EXPECT_EQ(!ui.spotMode->testAttribute(Qt::WA_ForceDisabled), c.plainEnabled) << c.mode;
    EXPECT_EQ(chart_.getMeasurementPerPatch(), c.perPatchAfter) << c.mode;
    EXPECT_TRUE(ui.lowResolutionTestChartCheckBox->isHidden());
    EXPECT_EQ(ui.singleScan->text(), QStringLiteral("Single scan (M0,M1,M2 and REZ)"));
    view.hide();
  }
}

TEST_F(TableViewTest, ThirdGenerationDesiredModelAndLegacyGap) {
  const QString file = QDir(FolderUtils::instance()->productDataFolder()).filePath("tarvoLegacyGapSize.txt");
  QDir().mkpath(FolderUtils::instance()->productDataFolder());
  // The file lies in the product data folder and may remain from an earlier run, so it is removed
  // before the default of 0.9 is checked.
  QFile::remove(file);
  EXPECT_FLOAT_EQ(KorvelDevice::QeTarvo3MeasurementView::legacyGapSize(), 0.9f);
  // The last line wins: "1.5" followed by "0.7" gives 0.7, and a final line break is not required.
  // Text that is not a number gives 0, whereas an empty file falls back to 0.9 like an absent one.
  const struct {
    const char* content;
    float gap;
  } gaps[] = {{"1.5\n0.7\n", 0.7f}, {"2.25", 2.25f}, {"abc\n", 0.0f}, {"", 0.9f}};
  for (const auto& g : gaps) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(g.content);
    // Closing writes out the buffered text, which must be on disk before the gap is read back.
    out.close();
    EXPECT_FLOAT_EQ(KorvelDevice::QeTarvo3MeasurementView::legacyGapSize(), g.gap) << g.content;
  }
  // Left in place, the file would change the gap of 0.9 that ThirdGenerationStepTable expects.
  QFile::remove(file);

  // Code 9 is told as 8, while 7 and 8 come back unchanged. The remaining codes tried, 5, 3 and
  // -1, are all told as -1.
  const struct {
    int code;
    int told;
  } kinds[] = {{9, 8}, {7, 7}, {8, 8}, {-1, -1}, {5, -1}, {3, -1}};
  for (const auto& k : kinds) {
    ScriptedThirdTable table;
    table.setDesiredInstrumentKind(k.code);
    EXPECT_EQ(table.desiredInstrumentKind(), k.told) << k.code;
  }
}

TEST_F(TableViewTest, InstructionPicture) {
  QeTarvoInstructions page;
  EXPECT_EQ(page.objectName(), QStringLiteral("QeTarvoInstructionWidget"));
  ASSERT_FALSE(page.picture().isNull());
  EXPECT_GE(page.picture().width(), 350);
  EXPECT_GE(page.picture().height(), 200);
  EXPECT_EQ(page.form().secondDisplayInstructionsLabel->text(),
            QStringLiteral("Place the profiling chart on the Tarvo table. \n\nClick the Measure button once the target "
                           "is loaded."));
  // The minimum applies to the size as a whole: 500 x 150 is too low, and the result is 350 x 200,
  // not 500 x 200. A size large enough both ways passes unchanged.
  EXPECT_EQ(QeTarvoInstructions::pictureSizeFor(QSize(500, 150)), QSize(350, 200));
  EXPECT_EQ(QeTarvoInstructions::pictureSizeFor(QSize(800, 600)), QSize(800, 600));
  page.resize(900, 800);
  page.show();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !page.scaledPicture().isNull(); }, 2000));
  // Scales once more after the page has been laid out, so the picture belongs to the same area
  // that is read on the next line.
  page.rescalePicture();
  const QSize area = QeTarvoInstructions::pictureSizeFor(page.form().QeTarvoMeasureReflWidget->contentSize());
  const QSize scaled = page.scaledPicture().size();
  // The picture keeps its proportions, so it need fill the area in one direction only; the two
  // checks after this one keep it from exceeding the area in either.
  EXPECT_TRUE(scaled.width() == area.width() || scaled.height() == area.height());
  EXPECT_LE(scaled.width(), area.width());
  EXPECT_LE(scaled.height(), area.height());
  page.grab().save(vdt::test::picturePath(QStringLiteral("table-instructions.png")));

  // Each table page carries its own, and its Measure button starts measuring.
  QeTarvoMeasurementView view(&model_);
  ASSERT_NE(view.instructions(), nullptr);
  EXPECT_EQ(view.instructionsWidget(), view.instructions());
  // A real click goes through the button's connection. Some text in the label is enough here,
  // since which one appears depends on whether a controller is found.
  view.form().measureBtn->click();
  EXPECT_FALSE(label(view).isEmpty());
}
