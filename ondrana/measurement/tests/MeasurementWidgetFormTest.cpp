// The measurement page host in the main frame: it waits for a workflow,
// shows the view of the current chart's instrument, binds it to the
// workflow's model through the workflow's begin and finish, and relays each
// of the view's signals once however often the chart's instrument changes.
#include "app/tests/MainFrameTestPages.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "app/MainFrame.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/Step.h"
#include "measurement/tests/MeasurementViewTestSupport.h"
#include "widgets/iPhotoButton.h"
#include "workflow/WorkflowModel.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/MeasurementViewRegistry.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/WidgetHooks.h"
#include "settings/MessagePresenter.h"
#include "measurement/QeSortaMeasurementView.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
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
