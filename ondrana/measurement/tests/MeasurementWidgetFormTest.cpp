// The measurement page host in the main frame: it waits for a workflow,
// shows the view of the current chart's instrument, binds it to the
// workflow's model through the workflow's begin and finish, and relays each
// of the view's signals once however often the chart's instrument changes.
#include "app/tests/MainFrameTestPages.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "app/MainFrame.h"
#include "core/DeviceColorValues.h"
#include "core/KeptReadings.h"
#include "core/LabColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/Step.h"
#include "measurement/tests/MeasurementViewTestSupport.h"
#include "widgets/ChartFileDialog.h"
#include "widgets/iPhotoButton.h"
#include "workflow/WorkflowModel.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/MeasurementViewRegistry.h"
#include "measurement/MeasurementWidgetForm.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "widgets/WidgetHooks.h"
#include "settings/MessagePresenter.h"
#include "measurement/QeSortaMeasurementView.h"
#include "printing/PatchWedgeView.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace formtest {

class MeasurementWidgetFormInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});
    frame = world.makeFrame();
    frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
    form = frame->pages().measurementWidgetForm.data();
  }
  void TearDown() override {
    frame.reset();
    MessagePresenter::setPresenter(nullptr);
  }
  void useDevice(int code) {
    gMeasurementModel->testChartInfo()->setMeasurementDevice(code);
    form->onUpdateDeviceView();
  }

  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  MeasurementWidgetForm* form = nullptr;
};

}  // namespace formtest

using formtest::MeasurementWidgetFormInFrame;

namespace {

void addReading(TestChartInfo& chart, int patch) {
  chart.getCorePatches()[patch].addMeasuredColor(
      eIlluminationM0, new KvCT::LabColorValue(50, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
}

// Four patches, the first `measured` of them with a reading, stored into
// the chart's patches as the scanning table stores its rows (the chart's
// full list is taken again only after the run).
void fillChart(TestChartInfo& chart, int measured) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 4; ++i) {
    KvCT::Patch patch = measurementviewtest::placedPatch(1, i / 2, i % 2);
    patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{25.0 * i, 10, 0, 0}));
    patches << patch;
  }
  chart.setCorePatches(patches);
  for (int i = 0; i < measured; ++i) addReading(chart, i);
}

}  // namespace

// A page that puts other readings in the place of those held (a load, a
// print, a new run) asks in words of going on, not of a workflow left.
TEST_F(MeasurementWidgetFormInFrame, APageThatReplacesTheReadingsAsksInWordsOfGoingOn) {
  QStringList asked;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    asked << text;
    return true;
  });
  fillChart(*gMeasurementModel->testChartInfo(), 2);
  EXPECT_FALSE(WidgetHooks::readingsMayGo());
  EXPECT_EQ(asked, QStringList{QStringLiteral("The chart is measured only in part: its readings are lost when you go "
                                              "on.\nDo you want to keep the measurement?")});
  MessagePresenter::setAsker({});
}

// Home leaves the workflow, and its chart goes with it: a chart measured in
// part (such a measurement cannot be saved) is dropped only when the user
// says so. Yes keeps it and the workflow; No leaves. A chart without
// readings is left without a question; one read whole is asked about until
// a file or a saved profile keeps its readings.
TEST_F(MeasurementWidgetFormInFrame, HomeAsksBeforeAPartlyMeasuredChartIsDropped) {
  QStringList asked;
  bool keep = true;
  MessagePresenter::setAsker([&](QWidget*, const QString& title, const QString& text) {
    asked << title + QStringLiteral("|") + text;
    return keep;
  });
  auto* home = frame->findChild<iPhotoButton*>(QStringLiteral("_homeButton"));
  ASSERT_NE(home, nullptr);
  TestChartInfo& chart = *gMeasurementModel->testChartInfo();
  const auto fill = [&chart](int measured) { fillChart(chart, measured); };
  const int step = toNumber(WorkflowModel::instance()->step());
  ASSERT_NE(toStep(step), Step::LandingsPage);

  fill(2);
  iPhotoButton::click(home);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], QCoreApplication::applicationName() +
                          QStringLiteral("|The chart is measured only in part: its readings are lost when you leave "
                                         "this workflow.\nDo you want to keep the measurement and stay in this "
                                         "workflow?"));
  EXPECT_EQ(toNumber(WorkflowModel::instance()->step()), step);
  EXPECT_GT(chart.getCorePatches()[1].measuredColorCount(), 0);

  keep = false;
  iPhotoButton::click(home);
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(WorkflowModel::instance()->step(), Step::LandingsPage);

  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  fill(0);
  iPhotoButton::click(home);
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(WorkflowModel::instance()->step(), Step::LandingsPage);

  // Read whole and in no file: asked; No leaves.
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  fill(4);
  iPhotoButton::click(home);
  ASSERT_EQ(asked.size(), 3);
  EXPECT_EQ(asked[2], QCoreApplication::applicationName() +
                          QStringLiteral("|The chart is measured, but no file or profile keeps its readings yet: they "
                                         "are lost when you leave this workflow.\nDo you want to keep the "
                                         "measurement and stay in this workflow?"));
  EXPECT_EQ(WorkflowModel::instance()->step(), Step::LandingsPage);

  // The assets rebuilt say nothing of a file that reads the readings back:
  // Home asks. So does a profile that does not give them back: only what a
  // profile gives back is kept by it.
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  fill(4);
  ASSERT_NE(form->currentView(), nullptr);
  emit form->currentView()->sgRebuildAssetView(WorkflowKind::PrinterProfilePro);
  keep = true;
  iPhotoButton::click(home);
  ASSERT_EQ(asked.size(), 4);
  ASSERT_NE(WorkflowModel::instance()->step(), Step::LandingsPage);
  // The profile model's profile gives nothing back (it has none): Home
  // still asks.
  emit frame->pages().printerIccProfileModel->sgProfileLoaded();
  iPhotoButton::click(home);
  EXPECT_EQ(asked.size(), 5);
  EXPECT_NE(WorkflowModel::instance()->step(), Step::LandingsPage);
  MessagePresenter::setAsker({});
}

// The window's close request asks as Home does; Yes keeps the window and
// the readings. Readings just written to a workflow file are not asked
// about, until another reading comes or another workflow starts.
TEST_F(MeasurementWidgetFormInFrame, ClosingTheWindowAsksUnlessTheReadingsAreInAWorkflowFile) {
  int asked = 0;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    asked += text.startsWith(QLatin1String("The chart is measured only in part")) ? 1 : 0;
    return true;
  });
  const auto closeAccepted = [this] {
    QCloseEvent close;
    QCoreApplication::sendEvent(frame.get(), &close);
    return close.isAccepted();
  };
  // Save Workflow into a file, as its button does: the file is read back.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  int saves = 0;
  const auto saveTheWorkflow = [&] {
    // The chart's full list taken again, as after a run.
    gMeasurementModel->testChartInfo()->refreshFullList();
    const QString file = folder.filePath(QStringLiteral("Kept %1.pwxf").arg(++saves));
    WorkflowModel::instance()->onSaveWorkFlow(file);
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  };
  TestChartInfo& chart = *gMeasurementModel->testChartInfo();
  fillChart(chart, 2);
  EXPECT_FALSE(closeAccepted());
  EXPECT_EQ(asked, 1);
  EXPECT_GT(chart.getCorePatches()[1].measuredColorCount(), 0);

  // A save told without a file that reads back keeps nothing, and says so.
  // (The workflow pane tells of each save as well.)
  QStringList told;
  MessagePresenter::setPresenter([&told](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
    if (text.contains(QLatin1String("does not"))) told << text;
  });
  emit WorkflowModel::instance()->sgWorkflowSaved(true);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QLatin1String("the file does not read back"))) << told[0].toStdString();
  EXPECT_FALSE(closeAccepted());
  EXPECT_EQ(asked, 2);
  asked = 1;
  told.clear();

  saveTheWorkflow();
  EXPECT_TRUE(closeAccepted());
  EXPECT_EQ(asked, 1);

  addReading(chart, 2);
  EXPECT_FALSE(closeAccepted());
  EXPECT_EQ(asked, 2);

  // A failed save keeps nothing; a read workflow file keeps what it read.
  emit WorkflowModel::instance()->sgWorkflowSaved(false);
  EXPECT_FALSE(closeAccepted());
  EXPECT_EQ(asked, 3);
  emit WorkflowModel::instance()->sgWorkflowLoaded(true);
  EXPECT_TRUE(closeAccepted());

  // A patch read again over the kept readings (a chart measured anew): as
  // many readings as were kept, but not the same ones.
  ASSERT_NE(form->currentView(), nullptr);
  emit form->currentView()->sgMeasurementInProgress(true);
  chart.getCorePatches()[0].setMeasuredColor(
      eIlluminationM0, new KvCT::LabColorValue(60, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  emit form->currentView()->sgMeasurementInProgress(false);
  EXPECT_FALSE(closeAccepted());
  EXPECT_EQ(asked, 4);
  saveTheWorkflow();
  EXPECT_TRUE(closeAccepted());

  // Another workflow with as many readings is asked about again.
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  fillChart(chart, 3);
  EXPECT_FALSE(closeAccepted());
  EXPECT_EQ(asked, 5);
  EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
  MessagePresenter::setPresenter({});
  MessagePresenter::setAsker({});
}

namespace {

// A spectrum as a handheld reads it, 380 to 730 nm, that of the patch and
// condition.
KvCT::SpectralColorValue* spectrumOf(int patch, int condition, double shift = 0) {
  std::vector<double> values;
  for (int band = 0; band < 36; ++band)
    values.push_back(0.05 + 0.8 * ((patch * 7 + band + condition) % 36) / 36.0 + shift);
  return new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
}

// The first `count` patches read under M0 and M2; every patch when -1.
void readPatches(TestChartInfo& chart, int count = -1) {
  QList<KvCT::Patch>& patches = chart.getCorePatches();
  const int read = count < 0 ? int(patches.size()) : count;
  for (int i = 0; i < read; ++i)
    for (int condition : {0, 2})
      patches[i].setMeasuredColor(static_cast<eIlluminationMode>(condition), spectrumOf(i, condition));
}

// The questions asked, each answered Stay, and the boxes told (with
// `failuresOnly`, those saying a file does not read back or hold the
// readings), while it lives.
struct Boxes {
  QStringList asked;
  QStringList told;
  explicit Boxes(bool failuresOnly = true) {
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      asked << text;
      return true;
    });
    MessagePresenter::setPresenter(
        [this, failuresOnly](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
          if (!failuresOnly || text.contains(QLatin1String("does not"))) told << text;
        });
  }
  ~Boxes() {
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
  }
};

}  // namespace

// Print QA's Save Workflow keeps the wedge its file reads back, by value
// and place. The wedge read whole and finished, saved: Home leaves without a
// question, and the file opened in a fresh workflow holds every reading on
// its patch; Home leaves that too. A wedge read in part, which the file does
// not hold, is told and asked about; so is a reading changed since the file
// was read, though as many patches hold one.
TEST_F(MeasurementWidgetFormInFrame, PrintQAsSaveWorkflowKeepsTheWedgeItsFileReadsBack) {
  Boxes boxes;
  QStringList& asked = boxes.asked;
  QStringList& told = boxes.told;
  auto* home = frame->findChild<iPhotoButton*>(QStringLiteral("_homeButton"));
  ASSERT_NE(home, nullptr);
  PatchWedgeView* wedges = frame->pages().patchWedgeView.data();
  ASSERT_NE(wedges, nullptr);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("Press check.pwxf"));
  // Print QA with the first wedge of its list, as the user chooses it.
  const auto startPrintQA = [&] {
    frame->startWorkflow(WorkflowKind::PrinterQA, 1);
    const int entry = wedges->entryOfType(0);
    wedges->form()->_controlWedgeComboBox->setCurrentIndex(entry);
    wedges->on__controlWedgeComboBox_activated(entry);
  };
  startPrintQA();
  TestChartInfo& chart = *gMeasurementModel->testChartInfo();
  ASSERT_GT(chart.getCorePatches().size(), 4);

  // Read in part: the file holds no wedge.
  readPatches(chart, 3);
  WorkflowModel::instance()->onSaveWorkFlow(file);
  ASSERT_TRUE(QFileInfo::exists(file));
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QLatin1String("does not hold the readings of the chart"))) << told[0].toStdString();
  EXPECT_FALSE(MeasurementWidgetForm::confirmLeaving());
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(QLatin1String("The chart is measured only in part"))) << asked[0].toStdString();

  // Read whole and finished as the page finishes it, then saved.
  readPatches(chart);
  gMeasurementModel->confirmChartColours();
  ASSERT_TRUE(gMeasurementModel->finalizeMeasurement());
  const QList<KvCT::Patch> held = chart.getCorePatches();
  told.clear();
  WorkflowModel::instance()->onSaveWorkFlow(file);
  EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
  iPhotoButton::click(home);
  EXPECT_EQ(asked.size(), 1) << asked.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(WorkflowModel::instance()->step(), Step::LandingsPage);

  // Opened in a fresh workflow, from printer profiling.
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  WorkflowModel::instance()->onWorkflowDropped(file);
  ASSERT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterQA);
  TestChartInfo& reopened = *gMeasurementModel->testChartInfo();
  ASSERT_EQ(reopened.getCorePatches().size(), held.size());
  EXPECT_TRUE(KeptReadings::heldBy(held, {&reopened.getCorePatches()})) << "the file reads back other readings";
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_EQ(asked.size(), 1) << asked.join(QLatin1Char('|')).toStdString();

  // A reading changed since, as many patches holding one.
  reopened.getCorePatches()[1].setMeasuredColor(eIlluminationM2, spectrumOf(1, 2, 0.01));
  EXPECT_FALSE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_EQ(asked.size(), 2);
  EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
}

// The measure-chart workflows' Save Workflow keeps the readings its file
// reads back: a print chart read in part from its second patch on, one read
// whole and a reference chart read whole, each saved, opened in a fresh
// workflow with every reading on its patch, and left by Home without a
// question.
TEST_F(MeasurementWidgetFormInFrame, MeasureChartsSaveWorkflowKeepsTheReadingsItsFileReadsBack) {
  Boxes boxes;
  QStringList& asked = boxes.asked;
  QStringList& told = boxes.told;
  auto* home = frame->findChild<iPhotoButton*>(QStringLiteral("_homeButton"));
  ASSERT_NE(home, nullptr);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto chartOf = [] { return WorkFlow::getInstance()->measurementModel()->testChartInfo(); };
  const struct {
    const char* name;
    WorkflowKind kind;
    const char* suffix;
    int unread;
  } cases[] = {{"in part", WorkflowKind::MeasureChart, ".cwxf", 1},
               {"whole", WorkflowKind::MeasureChart, ".cwxf", 0},
               {"reference", WorkflowKind::MeasureReferenceChart, ".rwxf", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame->startWorkflow(c.kind, 1);
    // A grid of 3 x 2, as the chart's step defines it.
    auto* workflow = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::getInstance());
    ASSERT_NE(workflow, nullptr);
    workflow->setNumberPatchRows(3);
    workflow->setNumberPatchColumns(2);
    workflow->rebuildChartPatches();
    TestChartInfo* chart = chartOf();
    ASSERT_NE(chart, nullptr);
    ASSERT_GT(chart->getCorePatches().size(), 2);
    readPatches(*chart);
    // The first patch unread: the readings of the others are the file's.
    if (c.unread) chart->getCorePatches()[0].clearMeasurements();
    // In the standard the instrument reads in, as a run sets it.
    chart->setCalibrationStandard(1, WorkflowKind::MeasureChart);
    // The chart's full list taken again, as after a run.
    chart->refreshFullList();
    const QList<KvCT::Patch> held = chart->getCorePatches();
    const QString file = folder.filePath(QLatin1String(c.name) + QLatin1String(c.suffix));
    WorkflowModel::instance()->onSaveWorkFlow(file);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    iPhotoButton::click(home);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(WorkflowModel::instance()->step(), Step::LandingsPage);

    frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
    WorkflowModel::instance()->onWorkflowDropped(file);
    ASSERT_EQ(WorkflowModel::workflowKind(), c.kind);
    chart = chartOf();
    ASSERT_EQ(chart->getCorePatches().size(), held.size());
    EXPECT_TRUE(KeptReadings::heldBy(held, {&chart->getCorePatches()})) << "the file reads back other readings";
    EXPECT_EQ(KeptReadings::heldBy(chart->getCorePatches(), {&held}), true) << "the file reads back more readings";
    EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
    told.clear();
    asked.clear();
  }
}

// The Measurement page's save as tab-delimited text keeps what the text
// reads back: the ink values and the readings of the chart's condition, in
// the chart's order. A chart read under that one condition is kept whole:
// Home asks nothing, and the text opened in a fresh workflow puts every
// reading back on its patch. A chart read under two conditions is not, and
// Home asks; the fields' Cancel writes nothing and tells nothing.
TEST_F(MeasurementWidgetFormInFrame, ATabDelimitedSaveKeepsWhatTheTextReadsBack) {
  Boxes boxes(false);
  QStringList& asked = boxes.asked;
  QStringList& told = boxes.told;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString answer;
  ChartFileDialog::setChooser([&](ChartFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&,
                                  QString* selected) {
    if (selected) *selected = QStringLiteral("Tab Delimited Text files (TDT) (*.txt)");
    return answer;
  });
  // The text's fields, the reading's condition: as the dialogs propose.
  bool accept = true;
  QTimer dialogs;
  QObject::connect(&dialogs, &QTimer::timeout, [&accept] {
    if (auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget())) accept ? shown->accept() : shown->reject();
  });
  dialogs.start(1);
  const struct {
    const char* name;
    QList<int> conditions;
    bool cancelled;
    bool kept;
  } cases[] = {{"one condition", {0}, false, true}, {"two conditions", {0, 2}, false, false},
               {"cancelled", {0}, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
    TestChartInfo& chart = *gMeasurementModel->testChartInfo();
    fillChart(chart, 4);
    for (int condition : c.conditions)
      for (int i = 0; i < 4; ++i)
        chart.getCorePatches()[i].setMeasuredColor(
            static_cast<eIlluminationMode>(condition),
            new KvCT::LabColorValue(40 + 10 * i, 2.5 * condition - i, 3 + i, KvCT::KvIlluminantType(1),
                                    KvCT::KvObserverType(0)));
    chart.setSelectedMeasurementCondition(0);
    chart.refreshFullList();
    const QList<KvCT::Patch> held = chart.getCorePatches();
    ASSERT_NE(form->currentView(), nullptr);
    answer = folder.filePath(QStringLiteral("%1.txt").arg(QLatin1String(c.name)));
    accept = !c.cancelled;
    form->currentView()->onSaveButtonPressed(Step::Measurement);
    EXPECT_EQ(QFileInfo::exists(answer), !c.cancelled);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(MeasurementWidgetForm::confirmLeaving(), c.kept);
    EXPECT_EQ(asked.size(), c.kept ? 0 : 1) << asked.join(QLatin1Char('|')).toStdString();
    asked.clear();
    if (!c.kept) continue;

    // The text opened in a fresh workflow, its condition as the dialog
    // proposes it.
    frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
    TestChartInfo& fresh = *gMeasurementModel->testChartInfo();
    fresh.setSelectedMeasurementCondition(0);
    form->currentView()->onMeasurementDropped(answer);
    ASSERT_EQ(fresh.getCorePatches().size(), held.size());
    EXPECT_TRUE(KeptReadings::heldBy(held, {&fresh.getCorePatches()})) << "the text reads back other readings";
    EXPECT_TRUE(KeptReadings::heldBy(fresh.getCorePatches(), {&held})) << "the text reads back more readings";
    told.clear();
    asked.clear();
  }
  ChartFileDialog::setChooser({});
}

// The chart's readings saved into two files: they stay kept while either
// file is where it was written or moved to through the asset pane; once
// the pane has deleted both, Home asks.
TEST_F(MeasurementWidgetFormInFrame, TheReadingsStayKeptWhileAFileThatHoldsThemIsThere) {
  Boxes boxes(false);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString answer;
  ChartFileDialog::setChooser([&](ChartFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&,
                                  QString* selected) {
    if (selected) *selected = QStringLiteral("Tab Delimited Text files (TDT) (*.txt)");
    return answer;
  });
  QTimer dialogs;
  QObject::connect(&dialogs, &QTimer::timeout, [] {
    if (auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget())) shown->accept();
  });
  dialogs.start(1);
  TestChartInfo& chart = *gMeasurementModel->testChartInfo();
  fillChart(chart, 4);
  chart.setSelectedMeasurementCondition(0);
  chart.refreshFullList();
  ASSERT_NE(form->currentView(), nullptr);
  const QString first = folder.filePath(QStringLiteral("first.txt"));
  const QString second = folder.filePath(QStringLiteral("second.txt"));
  const QString moved = folder.filePath(QStringLiteral("moved.txt"));
  for (const QString& file : {first, second}) {
    answer = file;
    form->currentView()->onSaveButtonPressed(Step::Measurement);
    ASSERT_TRUE(QFileInfo::exists(file));
  }
  EXPECT_TRUE(boxes.told.isEmpty()) << boxes.told.join(QLatin1Char('|')).toStdString();
  const struct {
    const char* move;
    QString from, to;
    bool kept;
  } steps[] = {{"the first deleted", first, {}, true},
               {"the second moved", second, moved, true},
               {"the moved one deleted", moved, {}, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.move);
    if (!step.to.isEmpty()) ASSERT_TRUE(QFile::rename(step.from, step.to));
    else ASSERT_TRUE(QFile::remove(step.from));
    WidgetHooks::assetFileMoved(step.from, step.to);
    EXPECT_EQ(MeasurementWidgetForm::confirmLeaving(), step.kept);
    EXPECT_EQ(boxes.asked.size(), step.kept ? 0 : 1) << boxes.asked.join(QLatin1Char('|')).toStdString();
    boxes.asked.clear();
  }
  ChartFileDialog::setChooser({});
}

// A device link's workflow file holds its settings and profiles, no
// reading: readings the chart holds stay in no file after its Save Workflow.
TEST_F(MeasurementWidgetFormInFrame, ADeviceLinksSaveWorkflowKeepsNoReading) {
  Boxes boxes;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  frame->startWorkflow(WorkflowKind::DeviceLinkProfile, 1);
  fillChart(*gMeasurementModel->testChartInfo(), 4);
  const QString file = folder.filePath(QStringLiteral("Link.lwxf"));
  QSignalSpy saved(WorkflowModel::instance(), &WorkflowModel::sgWorkflowSaved);
  WorkflowModel::instance()->onSaveWorkFlow(file);
  ASSERT_EQ(saved.count(), 1);
  ASSERT_TRUE(saved.first().first().toBool());
  EXPECT_FALSE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_EQ(boxes.asked.size(), 1);
}

TEST(MeasurementWidgetForm, AFormMadeOutsideAWorkflowWaitsForOne) {
  ASSERT_EQ(MeasurementWidgetForm::instance(), nullptr);
  EXPECT_THROW(WorkFlow::getInstance(), std::exception);
  MeasurementWidgetForm form;
  EXPECT_EQ(MeasurementWidgetForm::instance(), &form);
  EXPECT_EQ(form.objectName(), QStringLiteral("MeasurementWidgetForm"));
  EXPECT_EQ(form.contentWidget()->objectName(), QStringLiteral("contentWidget"));
  EXPECT_EQ(form.size(), QSize(897, 709));
  EXPECT_EQ(form.registry(), nullptr);
  EXPECT_EQ(form.currentView(), nullptr);
  // Without a view every request is dropped.
  form.onImportButtonPressed(Step::Measurement);
  form.onSaveButtonPressed(Step::Measurement);
  form.onLoadInMeasurementPage(QStringLiteral("/nowhere/a.ICM"));
  form.onMeasurementsDropped({QStringLiteral("/nowhere/a.mxf")});
  form.attachCurrentView();
  form.detachCurrentView();
  form.show();
  EXPECT_EQ(form.registry(), nullptr);
}

TEST_F(MeasurementWidgetFormInFrame, TheFormIsTheProgramsAndShowsTheChartsView) {
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(MeasurementWidgetForm::instance(), form);
  ASSERT_NE(form->registry(), nullptr);
  useDevice(13);
  auto* reader = dynamic_cast<QeSortaMeasurementView*>(form->currentView());
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->parentWidget(), form->contentWidget());
  EXPECT_EQ(reader->model(), gMeasurementModel);
  // The same chart again keeps the view.
  useDevice(11);
  EXPECT_EQ(form->currentView(), reader);
  // A display colorimeter's chart has no view.
  useDevice(15);
  EXPECT_EQ(form->currentView(), nullptr);
  EXPECT_TRUE(reader->isHidden());
}

TEST_F(MeasurementWidgetFormInFrame, EachRelayIsConnectedOnceAfterSwitchingBackAndForth) {
  ASSERT_NE(form, nullptr);
  for (int round = 0; round < 2; ++round) {
    useDevice(13);
    useDevice(15);
  }
  useDevice(14);
  auto* reader = dynamic_cast<QeSortaMeasurementView*>(form->currentView());
  ASSERT_NE(reader, nullptr);
  QSignalSpy progress(form, &MeasurementWidgetForm::sgMeasurementInProgress);
  QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
  QSignalSpy buttons(form, &MeasurementWidgetForm::sgEnableWorkflowButton);
  emit reader->sgMeasurementInProgress(true);
  emit reader->sgWorkflowStepSetGreen(Step::Measurement, true);
  emit reader->sgEnableWorkflowButton(2, false);
  EXPECT_EQ(progress.count(), 1);
  EXPECT_EQ(green.count(), 1);
  EXPECT_EQ(buttons.count(), 1);

  // The print-QA model's updates reach the current view only.
  ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
  ASSERT_NE(qa, nullptr);
  QCheckBox* barcode = reader->form().barcodeCheckBox;
  gMeasurementModel->setUseBarcode(true);
  emit qa->sgUpdateView();
  EXPECT_TRUE(barcode->isChecked());
  useDevice(15);
  gMeasurementModel->setUseBarcode(false);
  emit qa->sgUpdateView();
  EXPECT_TRUE(barcode->isChecked());
  emit reader->sgMeasurementInProgress(true);
  EXPECT_EQ(progress.count(), 1);
}

TEST_F(MeasurementWidgetFormInFrame, TheWorkflowsBeginAndFinishBindTheCurrentView) {
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WorkFlow::hasMeasurementViewHost());
  useDevice(12);
  MeasurementViewBase* view = form->currentView();
  ASSERT_NE(view, nullptr);
  view->disconnectModelSignals();
  view->setModel(nullptr);
  WorkFlow::getInstance()->attachViews();
  EXPECT_EQ(view->model(), gMeasurementModel);
  EXPECT_TRUE(view->signalsConnected());
  WorkFlow::getInstance()->detachViews();
  EXPECT_FALSE(view->signalsConnected());
  // Entering the kind again detaches the old run and attaches the new one.
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_TRUE(view->signalsConnected());
}

TEST_F(MeasurementWidgetFormInFrame, FilesLoadedOnThePageGoByTheirKind) {
  ASSERT_NE(form, nullptr);
  useDevice(13);
  ASSERT_NE(form->currentView(), nullptr);
  QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
  // A profile goes to the profile path, which takes no unreadable file.
  form->onLoadInMeasurementPage(QStringLiteral("/nowhere/Press.ICM"));
  EXPECT_EQ(green.count(), 0);
  // Anything else is a measurement: the unreadable one takes the step back.
  form->onLoadInMeasurementPage(QStringLiteral("/nowhere/Press.txt"));
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.first().at(0).value<Step>(), Step::Measurement);
  EXPECT_FALSE(green.first().at(1).toBool());
}

TEST_F(MeasurementWidgetFormInFrame, AViewListensToItsInstrumentOnlyWhileShown) {
  ASSERT_NE(form, nullptr);
  frame->resize(1400, 1000);
  frame->show();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::Measurement)));
  useDevice(13);
  auto* reader = dynamic_cast<QeSortaMeasurementView*>(form->currentView());
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->isVisible());
  auto* controller = KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeSorta());
  ASSERT_NE(controller, nullptr);
  QLabel* message = reader->form()._messageLabel;
  controller->setStep(301, true);
  EXPECT_EQ(message->text(), QStringLiteral("Please insert test chart paper in device to start measurement"));
  useDevice(15);
  message->clear();
  controller->setStep(301, true);
  EXPECT_TRUE(message->text().isEmpty()) << message->text().toStdString();
  // Shown again, it listens again.
  useDevice(11);
  controller->setStep(301, true);
  EXPECT_FALSE(message->text().isEmpty());
  frame->hide();
}

namespace formtest {

// A controller's listener list, read through the access a subclass has.
struct ListenerAccess : KorvelDevice::DeviceController {
  static std::vector<KorvelDevice::IDeviceControllerListener*> of(const KorvelDevice::DeviceController& controller) {
    std::vector<KorvelDevice::IDeviceControllerListener*> listeners;
    for (KorvelDevice::IDeviceControllerListener* listener : (controller.*(&ListenerAccess::listeners))())
      listeners.push_back(listener);
    return listeners;
  }
};

// How often the view is a listener of any of the instruments' controllers.
int listeningCount(MeasurementViewBase* view) {
  auto* listener = dynamic_cast<KorvelDevice::IDeviceControllerListener*>(view);
  if (!listener) return 0;
  int n = 0;
  for (const std::string* id :
       {&KorvelDevice::kKvDeviceIdentifierZaDav3(), &KorvelDevice::kKvDeviceIdentifierZaDav(),
        &KorvelDevice::kKvDeviceIdentifierQeTarvo(), &KorvelDevice::kKvDeviceIdentifierQeTarvo3(),
        &KorvelDevice::kKvDeviceIdentifierQeSorta(), &KorvelDevice::kKvDeviceIdentifierColorBrio()})
    if (auto* controller = KorvelDevice::DeviceController::controllerForDevice(*id))
      for (KorvelDevice::IDeviceControllerListener* l : ListenerAccess::of(*controller)) n += l == listener ? 1 : 0;
  return n;
}

}  // namespace formtest

TEST_F(MeasurementWidgetFormInFrame, SwitchingBetweenFamiliesKeepsOneRelayAndOneListener) {
  ASSERT_NE(form, nullptr);
  frame->resize(1400, 1000);
  frame->show();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::Measurement)));
  ASSERT_NE(form->registry(), nullptr);
  const QList<MeasurementViewBase*> views = form->registry()->views();
  // Handheld, the three tables and the reader, back and forth, with the
  // chart of a display instrument (no view) between them.
  for (const int code : {0, 6, 11, 5, 7, 0, 15, 13, 6, 9, 0, 5}) {
    SCOPED_TRACE(testing::Message() << "device " << code);
    useDevice(code);
    MeasurementViewBase* shown = form->currentView();
    ASSERT_EQ(shown, code == 15 ? nullptr : form->registry()->viewForCode(code));
    if (shown) EXPECT_TRUE(shown->isVisible());
    for (MeasurementViewBase* view : views) {
      EXPECT_EQ(formtest::listeningCount(view), view == shown ? 1 : 0) << view->metaObject()->className();
      QSignalSpy progress(form, &MeasurementWidgetForm::sgMeasurementInProgress);
      QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
      QSignalSpy assets(form, &MeasurementWidgetForm::sgRebuildAssetView);
      emit view->sgMeasurementInProgress(false);
      emit view->sgWorkflowStepSetGreen(Step::Measurement, false);
      emit view->sgRebuildAssetView(WorkflowKind::PrinterProfilePro);
      const int relayed = view == shown ? 1 : 0;
      EXPECT_EQ(progress.count(), relayed) << view->metaObject()->className();
      EXPECT_EQ(green.count(), relayed) << view->metaObject()->className();
      EXPECT_EQ(assets.count(), relayed) << view->metaObject()->className();
    }
  }
  frame->hide();
}
