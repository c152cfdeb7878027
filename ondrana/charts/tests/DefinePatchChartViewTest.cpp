// The define-chart page over the measure-chart workflows: the two layouts,
// rows and columns, the chart reader's geometry, the device choices, dropped
// chart definitions and the instrument listeners while shown.
#include "app/ProgramRegistration.h"
#include "charts/tests/ChartTestSupport.h"
#include "widgets/ColorChartView.h"
#include "measurement/DefinePatchChartView.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceSDKWrapper.h"
#include "widgets/KvShrinkWidget.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The page installed as the frame's, shown, in a measure-chart workflow that
// set it up as it starts.
class DefinePage : public ::testing::Test {
 protected:
  // The page goes into the global pointer before start() makes the workflow, since the workflow
  // sets up the page it finds there. The presenter catches messages in a list, so no message box
  // can hold up a test.
  void SetUp() override {
    gDefinePatchChartView = &page;
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      messages << text;
    });
  }
  // The page is hidden while its workflow and the global pointer still stand. Only then is the
  // workflow replaced and the pointer cleared. The presenter goes as well, because its lambda
  // holds this fixture.
  void TearDown() override {
    page.hide();
    WorkFlow::createInstance(WorkflowKind::Unknown);
    gDefinePatchChartView = nullptr;
    MessagePresenter::setPresenter({});
  }
  // Sets the kind first, then registers the services, creates the workflow and shows the page
  // last. The null check is an EXPECT because an ASSERT cannot be used in a function that returns
  // a value.
  MeasurePrintChartWorkflow* start(int type) {
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
    registerProgramServices();  // the measure-chart workflows stand with their pages
    auto* workflow = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::createInstance(toWorkflowKind(type)));
    EXPECT_NE(workflow, nullptr);
    page.resize(900, 500);
    page.show();
    return workflow;
  }
  const Ui::DefinePatchChartForm& ui() const { return page.form(); }

  DefinePatchChartView page;
  QStringList messages;
};

// A page that notes which controllers still reach it.
class RecordingDefinePage : public DefinePatchChartView {
 public:
  // Filled by deviceControllerError and emptied by listens() before each probe.
  QList<KorvelDevice::DeviceController*> reached;
  // Values in the order they arrive. Nothing clears the list, so a check of the whole list has to
  // come before a second show.
  QList<int> availability;

 protected:
  // Does not call the base class, so a probe error is noted without the page acting on it.
  void deviceControllerError(KorvelDevice::DeviceController* controller, int) override { reached << controller; }
  void deviceControllerAvailabilityChanged(KorvelDevice::DeviceController* controller, int available) override {
    availability << available;
    DefinePatchChartView::deviceControllerAvailabilityChanged(controller, available);
  }
};

// Whether the controller of the identifier reaches the page.
bool listens(const std::string& identifier, RecordingDefinePage& page) {
  KorvelDevice::DeviceController* controller = KorvelDevice::DeviceController::controllerForDevice(identifier);
  // An identifier without a controller counts as not listening, so a false result does not prove
  // that a controller exists.
  if (!controller)
    return false;
  // A controller noted by an earlier probe would otherwise still count after the page stopped
  // listening.
  page.reached.clear();
  // The error is only a probe. The answer is read on the next line, so it has to be delivered
  // within this call.
  controller->notifyError(1);
  return page.reached.contains(controller);
}

} // namespace

TEST_F(DefinePage, PrintChartEditsRowsAndColumnsWithSliders) {
  MeasurePrintChartWorkflow* workflow = start(18);
  EXPECT_FALSE(page.isEditMode());
  EXPECT_EQ(ui()._tssRowCount->data(), 18);
  EXPECT_EQ(ui()._tssColCount->data(), 28);
  EXPECT_TRUE(ui()._tssRowCount->isVisible());
  EXPECT_FALSE(ui()._lblRowCount->isVisible());
  EXPECT_FALSE(ui()._lblColumnCount->isVisible());
  EXPECT_FALSE(ui()._subPageWidget->isVisible());
  EXPECT_EQ(ui()._controlWidget->whatsThis(), "DefineChart");
  // The size fits ten units for each patch plus ten: 28 columns give 290 and 18 rows give 190.
  // With 20 rows the height becomes 210 further down.
  EXPECT_EQ(page.chartRectangle().size(), QSizeF(290, 190));

  QSignalSpy green(&page, &DefinePatchChartView::sgWorkflowStepSetGreen);
  ui()._tssRowCount->setData(20);
  // Emitted by hand in place of a user moving the slider. The page's handler carries the new count
  // to the workflow, which lays out the patches again.
  emit ui()._tssRowCount->dataChanged(20);
  EXPECT_EQ(workflow->numberPatchRows(), 20);
  EXPECT_EQ(workflow->testChartInfo().getCorePatches().size(), 20 * 28);
  // An ASSERT, because first() on an empty spy is not allowed.
  ASSERT_EQ(green.count(), 1);
  // The false takes the green from the measurement step: a changed layout no longer matches what
  // was measured.
  EXPECT_EQ(green.first(), (QVariantList{QVariant::fromValue(Step::Measurement), false}));
  EXPECT_EQ(ui()._patchGridCount->text(), QString::number(20 * 28));
  EXPECT_EQ(page.chartRectangle().size(), QSizeF(290, 210));
  // A lower bound, as the scene may hold more than the 560 patches.
  EXPECT_EQ(page.scene()->items().size() >= 20 * 28, true);

  page.hide();
  EXPECT_TRUE(page.scene()->items().isEmpty());
}

TEST_F(DefinePage, ReferenceChartShowsTheCountsAsNumbers) {
  start(19);
  EXPECT_TRUE(page.isEditMode());
  EXPECT_FALSE(ui()._tssRowCount->isVisible());
  EXPECT_FALSE(ui()._tssColCount->isVisible());
  // No reference has been loaded yet, so both counts are zero.
  EXPECT_EQ(ui()._lblRowCount->text(), "0");
  EXPECT_EQ(ui()._lblColumnCount->text(), "0");
  EXPECT_TRUE(ui()._subPageWidget->isVisible());
  EXPECT_EQ(ui()._controlWidget->whatsThis(), "DefineReference");
}

TEST_F(DefinePage, PatchSizesGiveTheChartReaderGeometry) {
  MeasurePrintChartWorkflow* workflow = start(18);
  ui()._patchWidthSlider->setData(8);
  ui()._patchHeightSlider->setData(7);
  // Only the height signal is emitted by hand, after both values are set. The stored geometry must
  // still carry the width of 8 along with the height of 7.
  emit ui()._patchHeightSlider->dataChanged(7);
  const ChartReaderGeometry g = workflow->measurementModel()->storedChartGeometry();
  EXPECT_FLOAT_EQ(g.ChartSizeX, 252);
  // 28 columns of 8 mm make the bar 224 wide. The marker distance of 238 lies midway between this
  // and the chart's 252.
  EXPECT_FLOAT_EQ(g.BarSizeX, 224);
  EXPECT_FLOAT_EQ(g.MarkersDistance, 238);
  EXPECT_FLOAT_EQ(g.DistBarToFirstLine, 12.5);
  EXPECT_FLOAT_EQ(g.BarSizeY, 6);
  EXPECT_FLOAT_EQ(g.DistancePaperEdgeToBar, 35);
  EXPECT_FLOAT_EQ(g.MarkerPatchDistance, 10.5);
  EXPECT_FLOAT_EQ(g.PatchSizeX, 8);
  EXPECT_FLOAT_EQ(g.PatchSizeY, 7);
  // The sliders start at 6 mm within 6 to 12.
  DefinePatchChartView fresh;
  // Read from a second page, because the fixture's sliders were already moved to 8 and 7.
  EXPECT_EQ(fresh.form()._patchWidthSlider->data(), 6);
  EXPECT_EQ(fresh.form()._patchHeightSlider->lowerLimit(), 6);
  EXPECT_EQ(fresh.form()._patchHeightSlider->upperLimit(), 12);
  EXPECT_EQ(fresh.form()._tssRowCount->upperLimit(), 100);
}

// Which sections a device shows, per workflow.
TEST_F(DefinePage, TheDeviceDecidesTheSectionsShown) {
  struct Case {
    int type, device;
    bool patchLayout, legacy;
  };
  // The sections depend on both values: device 12 shows the patch layout in workflow 18 but not in
  // 19, while device 3 shows neither section.
  for (const Case c : {Case{18, 12, true, false}, Case{19, 12, false, false}, Case{18, 7, false, true},
                       Case{18, 3, false, false}, Case{19, 4, false, true}}) {
    MeasurePrintChartWorkflow* workflow = start(c.type);
    workflow->testChartInfo().setMeasurementDevice(c.device);
    // The device was written straight into the chart, so the page is told to read it again.
    page.onUpdateView();
    EXPECT_EQ(ui()._patchLayoutWidget->isVisible(), c.patchLayout) << c.type << " " << c.device;
    EXPECT_EQ(ui()._legacyChartWidget->isVisible(), c.legacy) << c.type << " " << c.device;
    // Hidden so that the next round's start() really shows the page again. The visibility checks
    // must come before this, since children of a hidden page are not visible.
    page.hide();
  }
}

TEST_F(DefinePage, DeviceChoicesAndTheChosenDevice) {
  MeasurePrintChartWorkflow* workflow = start(18);
  // With no device in the chart, filling the box must choose its first entry and write that code,
  // 0, back to the chart.
  workflow->testChartInfo().setMeasurementDevice(-1);
  page.onSetDeviceChoices(DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::MeasureChart));
  ASSERT_GT(ui()._cbxDeviceType->count(), 0);
  EXPECT_EQ(ui()._cbxDeviceType->currentData().toInt(), 0);
  EXPECT_EQ(workflow->testChartInfo().measurementDeviceCode(), 0);

  page.form()._ckbUseLegacyCharts->click();
  EXPECT_TRUE(workflow->testChartInfo().getUseLegacyTestChart());
  // Entries are found by the device code in their item data, as a code need not equal its position
  // in the box.
  const int index = ui()._cbxDeviceType->findData(7);
  ASSERT_GE(index, 0);
  // Choosing a device also sets its default scan mode and switches off the legacy charts that were
  // just switched on.
  emit ui()._cbxDeviceType->activated(index);
  EXPECT_EQ(workflow->testChartInfo().measurementDeviceCode(), 7);
  EXPECT_EQ(workflow->testChartInfo().getMeasurementMode(), DeviceSDKWrapper::defaultScanMode(MeasurementDevice(7)));
  EXPECT_FALSE(ui()._ckbUseLegacyCharts->isChecked());
  EXPECT_FALSE(workflow->testChartInfo().getUseLegacyTestChart());

  // A device the box does not offer selects nothing.
  page.onSetDeviceChoices(DeviceSDKWrapper::chartReaderModelNames());
  workflow->testChartInfo().setMeasurementDevice(7);
  page.onUpdateView();
  EXPECT_EQ(ui()._cbxDeviceType->currentIndex(), -1);

  page.form()._ckbUseLegacyCharts->click();
  // Must clear both the box and the chart's own flag, or the two would disagree.
  page.resetLegacyCharts();
  EXPECT_FALSE(ui()._ckbUseLegacyCharts->isChecked());
  EXPECT_FALSE(workflow->testChartInfo().getUseLegacyTestChart());
}

// Only the measure-chart extensions are taken, in any case; a file of the
// workflow's own kind is offered for the assets once it was read; a file that
// does not load leaves the chart as it was and is not offered.
TEST_F(DefinePage, DroppedDefinitions) {
  MeasurePrintChartWorkflow* workflow = start(18);
  QStringList questions;
  // The answer to the question, captured by reference, so changing it later changes what the next
  // drop gets.
  bool copy = false;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    questions << text;
    return copy;
  });
  QSignalSpy green(&page, &DefinePatchChartView::sgWorkflowStepSetGreen);
  QSignalSpy rebuilt(&page, &DefinePatchChartView::sgRebuildAssetView);
  QTemporaryDir folder;
  const QString dropped = folder.filePath(QStringLiteral("Earlier chart.CMXF"));
  const QString reference = folder.filePath(QStringLiteral("Earlier chart.rmxf"));
  // Both files have accepted extensions but unreadable content, so they pass the extension check
  // and fail in loading.
  for (const QString& path : {dropped, reference}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a measurement file");
  }

  // No such file was written. The extension alone turns it away, before any load error could be
  // reported.
  page.onDefineChartDropped(folder.filePath(QStringLiteral("chart.cwxf")));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(questions.isEmpty());

  // Not read: not offered, so it cannot replace a chart of its name there.
  page.onDefineChartDropped(dropped);
  EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
  EXPECT_EQ(messages.count(QStringLiteral("Error loading chart.")), 1);
  EXPECT_EQ(rebuilt.count(), 0);
  EXPECT_EQ(green.count(), 0);

  // The workflow's own definition, read and then offered: declined, then
  // copied.
  const QString good = folder.filePath(QStringLiteral("Own chart.cmxf"));
  // Saved from the running workflow, so the file is of its own kind and can be read.
  ASSERT_TRUE(workflow->measurementModel()->saveMeasurementFile(good));
  page.onDefineChartDropped(good);
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(rebuilt.count(), 0);
  // Declining the copy does not undo the load: the step signal still came.
  EXPECT_EQ(green.count(), 1);
  copy = true;
  page.onDefineChartDropped(good);
  const QString copied = WorkspaceUtilities::measureChartMeasurementsPath(WorkflowModel::testChartColorSpace()) +
                         QStringLiteral("/Own chart.cmxf");
  EXPECT_TRUE(QFileInfo::exists(copied)) << copied.toStdString();
  ASSERT_EQ(rebuilt.count(), 1);
  EXPECT_EQ(rebuilt.first().first().value<WorkflowKind>(), WorkflowKind::MeasureChart);
  // The copy lies in the workspace, outside the temporary folder, so it has to be removed by hand.
  QFile::remove(copied);

  // The other kind's file is not offered for the assets.
  page.onDefineChartDropped(reference);
  // Still two, one for each drop of the good file. The load errors also stand at two, one for each
  // unreadable file.
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(rebuilt.count(), 1);
  EXPECT_EQ(messages.count(QStringLiteral("Error loading chart.")), 2);
  EXPECT_EQ(green.count(), 2);
  EXPECT_EQ(workflow->numberPatchRows(), 18);
  // The asker refers to locals of this test and must not outlive them.
  MessagePresenter::setAsker({});
}

// Does without the fixture, because the page has to be destroyed in the middle of the test.
TEST(DefinePatchChartViewListeners, ListensToTheHandheldsOnlyWhileShown) {
  using namespace KorvelDevice;
  const std::string* handhelds[] = {&KorvelDevice::kKvDeviceIdentifierQeTarvo(), &KorvelDevice::kKvDeviceIdentifierZaDav(),
                                    &KorvelDevice::kKvDeviceIdentifierZaDav3(), &KorvelDevice::kKvDeviceIdentifierQeTarvo3()};
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  WorkFlow::createInstance(WorkflowKind::MeasureChart);
  {
    // The inner block ends the page's life while the controllers live on.
    RecordingDefinePage page;
    gDefinePatchChartView = &page;
    EXPECT_FALSE(listens(KorvelDevice::kKvDeviceIdentifierZaDav3(), page));
    page.show();
    // Each controller reports its instrument at once: none here.
    EXPECT_EQ(page.availability, QList<int>({0, 0, 0, 0}));
    for (const std::string* id : handhelds)
      EXPECT_TRUE(listens(*id, page)) << *id;
    EXPECT_FALSE(listens(KorvelDevice::kKvDeviceIdentifierQeSorta(), page));
    page.hide();
    for (const std::string* id : handhelds)
      EXPECT_FALSE(listens(*id, page)) << *id;
    // Shown again so that the page is destroyed while still registered, not after a hide has
    // already removed it.
    page.show();
    EXPECT_TRUE(listens(KorvelDevice::kKvDeviceIdentifierZaDav(), page));
    // Cleared before the page goes, so the workflow that is still running cannot find a destroyed
    // page.
    gDefinePatchChartView = nullptr;
  }
  // Destroyed while shown: no controller keeps it (the sanitizer would
  // catch a call into the freed page).
  for (const std::string* id : handhelds)
    DeviceController::controllerForDevice(*id)->notifyError(1);
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

// The page as the user sees it in the print-chart workflow.
TEST_F(DefinePage, LooksLikeADefineChartPage) {
  start(18);
  page.onSetDeviceChoices(DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::MeasureChart));
  page.onUpdateView();
  EXPECT_EQ(page.objectName(), "DefinePatchChartForm");
  EXPECT_EQ(ui()._lblTitle->text(), "Define Chart");
  EXPECT_EQ(ui()._btnPatchLayout->text(), "Patch Layout");
  EXPECT_EQ(ui()._legacyChartWidget->whatsThis(), "legacycharts");
  EXPECT_EQ(ui()._lblRowCount->styleSheet(), "datalabel");
  // The picture is written only on request. An unset variable counts as empty here, so ordinary
  // runs save nothing.
  if (!qEnvironmentVariableIsEmpty("VDT_SAVE_PAGE_PNG"))
    page.grab().save(qEnvironmentVariable("VDT_SAVE_PAGE_PNG"));
}
