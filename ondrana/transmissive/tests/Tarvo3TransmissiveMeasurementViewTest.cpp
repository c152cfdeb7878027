// The table chart page alone: its form, refresh, banner, pages and grid,
// profile drops, instructions and reconnect panels.
#include "transmissive/tests/TableChartPageTestSupport.h"

#include "core/ProfileSettingsInfo.h"
#include "workflow/WorkflowModel.h"
#include "widgets/ColorChartView.h"
#include "widgets/ConfirmationMessage.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/MultiLogger.h"
#include "core/LightingInfo.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColor.h"
#include "core/Patch.h"
#include "transmissive/PlayVideoWidget.h"
#include "transmissive/TransmissiveUtilities.h"
#include "widgets/PatchControlItem.h"
#include "widgets/QeTarvoPatchGridScene.h"
#include "widgets/TarvoIndicatorItem.h"
#include "widgets/TitleWidget.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"

#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tablechartpagetest;

// Checks one page object against a chart record that the test and the page share. A test usually
// sets the grid, patches or mode on the record, makes the page, and then refreshes it or clicks a
// form button, since a change to the record reaches the form only with a refresh. What the refresh
// shows depends on three things: the device details flag with the table offline, whether a reading
// exists, and whether the instructions are still pending. The load tests first write a film
// profile of their own and then hand its path to the page, comparing the record's readings, the
// messages and the update signals afterwards.
TEST_F(TableChartPage, ConstructionSetsUpTheFormForTheKind) {
  // Kind 0 works on the "LightTable" patches and kind 1 on the "Core" ones. The page is built
  // directly, without makePage or a refresh, so the checks below see the state the constructor
  // leaves.
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    PageUnderTest built(&model, kind);
    Tarvo3TransmissiveMeasurementForm& ui = built.form();
    EXPECT_EQ(built.objectName(), QStringLiteral("Tarvo3TransmissiveMeasurementForm"));
    EXPECT_EQ(built.collectionName(), kind == 0 ? QStringLiteral("LightTable") : QStringLiteral("Core"));
    EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.reconnectPage);
    // The positions are pinned as well as the current page, so reordering the pages in the form
    // fails here even when the right one is on top.
    EXPECT_EQ(ui.stackedWidget->indexOf(ui.measurementPage), 0);
    EXPECT_EQ(ui.stackedWidget->indexOf(ui.cropMarkTemplatePage), 1);
    EXPECT_EQ(ui.stackedWidget->indexOf(ui.instructionsPage), 2);
    EXPECT_EQ(ui.stackedWidget->indexOf(ui.reconnectPage), 3);
    EXPECT_FALSE(ui.measurementCondWidget->isEnabled());
    EXPECT_FALSE(ui.deviceInfoWidget->isEnabled());
    EXPECT_TRUE(ui.spotMode->isChecked());
    EXPECT_EQ(ui.spotMode->text(), QStringLiteral("Spot (Emissive)"));
    EXPECT_EQ(ui.emissiveSpotMeasureStatus->statusText(), kind == 1 ? QStringLiteral("Test chart measurement (light on)")
                                                                   : QStringLiteral("Light box measurement (light on)"));
    EXPECT_EQ(ui._colorChartView->scene(), built.patchScene());
    // The banner starts as one space, not as an empty text, so an isEmpty() test on it would be
    // false.
    EXPECT_EQ(ui._messageLabel->text(), QStringLiteral(" "));
    EXPECT_TRUE(ui.checkBoxShowDeviceStatus->isChecked());
    EXPECT_TRUE(built.instructionsPending());
    EXPECT_EQ(chart.getSelectedMeasurementCondition(), -1);
  }
}

namespace {

// The page without the device-status page, for the refresh on its own.
class TableChartPageRefresh : public TableChartPage {
 protected:
  // The base set-up runs first and the flag is cleared after it. With the flag on, the offline
  // table would put the reconnect page in front and the tests could not reach the instructions or
  // the grid.
  void SetUp() override {
    TableChartPage::SetUp();
    TransmissiveUtilities::setShowDeviceStatusDetails(false);
  }
  // The flag is set through a static function and outlives the test, so it is put back here, also
  // when an ASSERT ended the test early or the test changed the flag itself.
  void TearDown() override {
    TransmissiveUtilities::setShowDeviceStatusDetails(true);
    TableChartPage::TearDown();
  }
  // The patch count is independent of rows and columns, which is how a test gets several pages:
  // one patch more than two full grids makes three. Only the record changes, so a page already
  // made needs onUpdateView() afterwards.
  void grid(int rows, int columns, int patches) {
    chart.setNumberPatchRows(rows);
    chart.setNumberPatchColumns(columns);
    QList<KvCT::Patch> list;
    for (int i = 0; i < patches; ++i) list << cmykPatch(i);
    chart.setPatches(list, KvCT::kPatchKindCore);
  }
};

}  // namespace

TEST_F(TableChartPageRefresh, TheSceneIsAtLeast1300By1200AndGrowsWithTheGrid) {
  // The expected sizes follow 100 per column plus 200 and 100 per row plus 300, with 1300 by 1200
  // as the floor. So 15 rows by 12 columns give 1400 by 1800, 9 by 11 lands exactly on the floor,
  // and 3 by 5 would be 700 by 600 and is raised to it.
  const struct {
    int rows, columns, width, height;
  } cases[] = {{9, 11, 1300, 1200}, {3, 5, 1300, 1200}, {15, 12, 1400, 1800}, {10, 14, 1600, 1300}};
  makePage(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
    grid(c.rows, c.columns, c.rows * c.columns);
    page->onUpdateView();
    EXPECT_EQ(page->patchScene()->sceneRect(), QRectF(0, 0, c.width, c.height));
    EXPECT_EQ(page->form()._pageLabel->text(), QStringLiteral("Page 1/1"));
  }
}

TEST_F(TableChartPageRefresh, PagesAreBrowsedAndAPageBeyondTheChartReturnsToTheFirst) {
  // The one patch beyond two full grids still needs a page of its own, so the count rounds up to
  // 3. The grid is set before the page is made, so the first refresh already sees it.
  grid(kRows, kColumns, 2 * kRows * kColumns + 1);
  makePage(1);
  Tarvo3TransmissiveMeasurementForm& ui = page->form();
  EXPECT_EQ(ui._pageLabel->text(), QStringLiteral("Page 1/3"));
  EXPECT_TRUE(ui._pageForwardButton->isEnabled());
  EXPECT_FALSE(ui._pageBackButton->isEnabled());
  // Two clicks lead from page 1 to page 3. Qt's click() does nothing on a disabled button, so a
  // further click cannot pass the last page once the button is off.
  ui._pageForwardButton->click();
  ui._pageForwardButton->click();
  ui._pageForwardButton->click();  // no fourth page
  EXPECT_EQ(page->currentPage(), 3);
  EXPECT_EQ(ui._pageLabel->text(), QStringLiteral("Page 3/3"));
  EXPECT_FALSE(ui._pageForwardButton->isEnabled());
  EXPECT_TRUE(ui._pageBackButton->isEnabled());
  ui._pageBackButton->click();
  EXPECT_EQ(page->currentPage(), 2);
  // Back from page 2 to page 3, so that the current page is out of range when the chart shrinks.
  ui._pageForwardButton->click();
  // The chart shrinks to one page: the next refresh shows the first.
  grid(kRows, kColumns, kRows * kColumns);
  page->onUpdateView();
  EXPECT_EQ(page->currentPage(), 1);
  EXPECT_EQ(ui._pageLabel->text(), QStringLiteral("Page 1/1"));
  // Hidden and shown again: back on the first page.
  grid(kRows, kColumns, 2 * kRows * kColumns);
  page->onUpdateView();
  // Page 2 has to be current before hiding, or the reset to page 1 would not show.
  ui._pageForwardButton->click();
  page->hide();
  // The page number is already back when hide() returns; it does not wait for the next show.
  EXPECT_EQ(page->currentPage(), 1);
}

TEST_F(TableChartPageRefresh, InstructionsFirstThenTheMeasuringPage) {
  makePage(1);
  // The spy is attached after makePage, so refreshes from making the page are not counted and the
  // single signal below belongs to the Continue click.
  QSignalSpy checks(page.get(), &Tarvo3TransmissiveMeasurementView::sgUpdateGreenCheckMarks);
  Tarvo3TransmissiveMeasurementForm& ui = page->form();
  EXPECT_EQ(page->instructionSetUps, 1);
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.instructionsPage);
  EXPECT_TRUE(page->instructionsPending());
  ui.instructionContinueBtn->click();
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.measurementPage);
  EXPECT_FALSE(page->instructionsPending());
  EXPECT_EQ(checks.count(), 1);  // every refresh ends with the green checks
  // Nothing read yet: the row is the step at hand, not measured, and offers
  // no Measure Again.
  EXPECT_FALSE(ui.emissiveSpotMeasureStatus->isMeasureAgainVisible());
  // Every show starts with the instructions again.
  page->hide();
  page->show();
  EXPECT_EQ(page->instructionSetUps, 2);
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.instructionsPage);
  // A measured list goes straight to the measuring page.
  page->hide();
  // A reference into the record's own list, so the reading is seen by the page. It is set while
  // the page is hidden, which leaves the choice of page to the next show; one measured patch is
  // enough to skip the instructions.
  KvCT::Patch& first = chart.getCorePatches().first();
  ASSERT_TRUE(first.setMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(50, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0))));
  page->show();
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.measurementPage);
  EXPECT_TRUE(ui.emissiveSpotMeasureStatus->isMeasureAgainVisible());
}

TEST_F(TableChartPageRefresh, TheOfflineTableShowsTheReconnectPageWhileDetailsAreAsked) {
  // Undoes the fixture's setting, and does so before makePage because the first refresh already
  // chooses the page to show.
  TransmissiveUtilities::setShowDeviceStatusDetails(true);
  makePage(1);
  Tarvo3TransmissiveMeasurementForm& ui = page->form();
  EXPECT_FALSE(page->deviceStatus().isDeviceOnline());
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.reconnectPage);
  EXPECT_EQ(ui.measurementTitleWidget->text(), QStringLiteral("Connect your QeTarvo 3 PLUS instrument"));
  EXPECT_EQ(ui.measurementTitleWidget->styleSheet(), Tarvo3TransmissiveMeasurementView::warningStyleSheet());
  EXPECT_FALSE(ui.measureButton->isEnabled());
  EXPECT_TRUE(ui.checkBoxShowDeviceStatus->isEnabled());
  // Without details the page only tells it in its banner.
  ui.checkBoxShowDeviceStatus->click();
  EXPECT_FALSE(TransmissiveUtilities::showDeviceStatusDetails());
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.instructionsPage);
  // Every click on Reconnect adds one panel, each starting its reset with
  // its notice.
  ui.checkBoxShowDeviceStatus->click();
  // The second click turned the details on again. The rest needs the reconnect page in front,
  // hence an ASSERT.
  ASSERT_EQ(ui.stackedWidget->currentWidget(), ui.reconnectPage);
  int notices = 0;
  // The runner answers in place of the dialog, so no modal box waits for a user, and it counts the
  // notices.
  ConfirmationMessage::setRunner([&notices](ConfirmationMessage&) {
    ++notices;
    return int(QMessageBox::Ok);
  });
  ui.reconnectButton->click();
  ui.reconnectButton->click();
  // The runner holds a reference to the local counter, so it is removed before the test can
  // return; for the same reason no ASSERT stands between setting and removing it.
  ConfirmationMessage::setRunner(nullptr);
  // The second click adds a panel beside the first and does not replace it.
  EXPECT_EQ(ui.reconnectLayout->count(), 2);
  EXPECT_EQ(notices, 2);
}

TEST_F(TableChartPageRefresh, SpotModeKeepsOneReadingPerPatchOtherModesNone) {
  // Mode 3 is the spot mode. The count starts at 0, so the 1 found after makePage shows that the
  // page itself raised it.
  chart.setMeasurementPerPatch(0);
  chart.setMeasurementMode(3);
  makePage(1);
  Tarvo3TransmissiveMeasurementForm& ui = page->form();
  EXPECT_EQ(chart.getMeasurementPerPatch(), 1);
  // isHidden() reads the widget's own state, whereas isVisible() would also be false whenever a
  // parent is not shown.
  EXPECT_FALSE(ui.averagingButtonWidget->isHidden());
  page->setMeasurementMode(1);
  EXPECT_EQ(chart.getMeasurementPerPatch(), 0);
  EXPECT_EQ(chart.getMeasurementMode(), 1);
  EXPECT_TRUE(ui.averagingButtonWidget->isHidden());
  EXPECT_TRUE(ui._averageMeasurementLineFrame->isHidden());
  page->on_spotMode_clicked();  // the instrument area is disabled without the table
  EXPECT_EQ(chart.getMeasurementMode(), 3);
  EXPECT_EQ(chart.getMeasurementPerPatch(), 1);
}

TEST_F(TableChartPageRefresh, TheColourCheckOfAPatch) {
  makePage(1);
  // The result is -1 when no comparison can be made. None of the patches has a reading, so the 0
  // for six values shows that the number of values is judged before a reading is looked for, while
  // four values get as far as needing one.
  const struct {
    std::vector<double> target;  // empty: no target
    double expected;
  } cases[] = {
      {{}, -1},                        // no target colour
      {{10, 20}, -1},                  // two values or fewer
      {{10, 20, 30, 40, 50, 60}, 0},   // more than four: passes
      {{10, 20, 30, 40}, -1},          // no reading to compare
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.size());
    KvCT::Patch patch;
    // With an empty list no target is added at all, which is a different case from a target
    // without values.
    if (!c.target.empty()) patch.addTargetColor(new KvCT::CmykColorValue(c.target));
    EXPECT_EQ(page->getTarget2MeasurementDeltaE(patch), c.expected);
  }
}

TEST_F(TableChartPageRefresh, AnAssetLoadGoesToTheProfileOrTheFileHook) {
  struct RoutingPage : PageUnderTest {
    using PageUnderTest::PageUnderTest;
    // Records the path in place of loading it, so the test sees which way a name was sent without
    // needing a real file.
    void onTransmissiveMeasurementsDropped(const QString& path) override { files << path; }
    QStringList files;
  };
  tablerun::ScriptedAnswers answers;
  RoutingPage routed(&model, 1);
  QSignalSpy updates(&routed, &Tarvo3TransmissiveMeasurementView::sgUpdateView);
  routed.onLoadMeasurementViewPage(QStringLiteral("/nowhere/Test Chart Measurements.tmxf"));
  EXPECT_EQ(routed.files, QStringList{QStringLiteral("/nowhere/Test Chart Measurements.tmxf")});
  // A profile the engine refuses changes nothing.
  routed.onLoadMeasurementViewPage(QStringLiteral("/nowhere/film.icc"));
  // The count is still 1: the ".icc" name took the profile way and did not reach the hook.
  EXPECT_EQ(routed.files.size(), 1);
  EXPECT_EQ(updates.count(), 0);
}

TEST_F(TableChartPageRefresh, AMissingInstructionMovieGivesThePlayButtonBack) {
  makePage(1);
  Tarvo3TransmissiveMeasurementForm& ui = page->form();
  page->setInstructionVideoName(QStringLiteral("No_Such_Movie"));
  ui.instructionVideoPlayButton->click();
  ASSERT_NE(page->videoWidget(), nullptr);
  EXPECT_FALSE(ui.instructionVideoPlayButton->isEnabled());
  // The button is disabled at once by the click, but comes back only later through the event loop,
  // so events have to run until then.
  EXPECT_TRUE(vdt::test::runEventsUntil([&] { return ui.instructionVideoPlayButton->isEnabled(); }));
  EXPECT_EQ(ui.instructionReflectionLayout->itemAt(0)->widget(), ui.instructionVideoStillLabel);
}

namespace tablechartpagetest {

// A profile carrying a CMYK film chart's readings in its CxF3 data.
void writeFilmProfile(const QString& path) {
  TestChartInfo source;
  filmtest::fillFilmChart(source, 0, true);
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  LightingInfo lighting(int32_t(1));
  LogStream log(QStringLiteral("TableChartPageTest"));
  int err = 0;
  Cxf3TransmissiveMeasurementFile1_1 document(&log);
  document.setSession(WorkflowModel::session());
  // A failed ASSERT returns from this helper only, not from the test that called it; callers
  // therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(document.saveProfile(path, source, &settings, &lighting, 0, &err));
}

}  // namespace tablechartpagetest
using tablechartpagetest::writeFilmProfile;

// A film profile dropped on the page: its readings come back; on the
// light-box page the chart's own readings go.
TEST_F(TableChartPageRefresh, ADroppedFilmProfileLoadsItsReadings) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("film.icc"));
  ASSERT_NO_FATAL_FAILURE(writeFilmProfile(path));
  tablerun::ScriptedAnswers answers;
  steps.setCurrentStep(Step::TarvoTransLightBox);
  makePage(0);
  QSignalSpy updates(page.get(), &Tarvo3TransmissiveMeasurementView::sgUpdateView);
  page->onLoadMeasurementViewPage(path);
  EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(updates.count(), 1);
  // The two collections are checked together: the profile's readings must arrive in the template's
  // patches, and none may stand in the chart's own.
  EXPECT_TRUE(chart.hasAnyMeasuredColor(chart.getLightTablePatches()));
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getCorePatches()));
}

// A CMYK film profile in an RGB run: refused by the model, which leaves the
// record as it was, so the run's film readings stay; the user is told.
TEST_F(TableChartPageRefresh, AFilmProfileThatDoesNotLoadKeepsTheFilmReadings) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("rgb film.icc"));
  ASSERT_NO_FATAL_FAILURE(writeFilmProfile(path));
  tablerun::ScriptedAnswers answers;
  makePage(1);
  // The reading is put on the template's patch, not on the chart the page measures, because it is
  // the one that must survive the refused load.
  ASSERT_TRUE(chart.getLightTablePatches().first().setMeasuredColor(
      eIlluminationEmissive, new KvCT::LabColorValue(90, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0))));
  QSignalSpy updates(page.get(), &Tarvo3TransmissiveMeasurementView::sgUpdateView);
  // The 0 makes this an RGB run, while the profile was written with colour space 1, CMYK. The
  // switch comes after the page is made, just before the drop.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 0);
  page->onProfileDropped(path);
  EXPECT_EQ(answers.shown.filter(QStringLiteral("Cannot load measurements from profile")).size(), 1)
      << answers.shown.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(chart.hasAnyMeasuredColor(chart.getLightTablePatches()));
  // A drop signals one update even though the load failed, unlike the refused asset load above,
  // which signals none.
  EXPECT_EQ(updates.count(), 1);
}

// The film chart's page shares its record with the light box's template:
// the column count of a wider template leaves the veil and the corner
// markers on the patches the page draws.
TEST_F(TableChartPageRefresh, TheVeilAndTheCornersAreThoseOfTheDrawnPatches) {
  grid(3, 5, 15);
  makePage(1);
  page->resize(1200, 800);
  page->form().instructionContinueBtn->click();
  // Only the column count changes; the 15 patches keep their places in 3 rows of 5, so record and
  // drawing now disagree.
  chart.setNumberPatchColumns(8);
  page->onUpdateView();
  QeTarvoPatchGridScene* scene = page->patchScene();
  ASSERT_NE(scene->veil(), nullptr);
  EXPECT_EQ(scene->drawnColumns(), 5);
  // 500 by 300 is 5 columns and 3 rows of 100 each; taken from the record's 8 columns the veil
  // would be 800 wide.
  EXPECT_EQ(scene->veil()->rect(), QRectF(90, 90, 500, 300));
  // Each corner's marker stands over its patch.
  const auto patchAt = [&](int row, int column) -> QGraphicsItem* {
    // The scene holds other items too, the veil and markers among them, so the cast filters for
    // patches, and an item without a patch is passed over.
    for (QGraphicsItem* item : scene->items()) {
      auto* patch = dynamic_cast<PatchControlItem*>(item);
      if (patch && patch->patch() && patch->patch()->location().row() == row &&
          patch->patch()->location().column() == column)
        return patch;
    }
    return nullptr;
  };
  const struct {
    void (QeTarvoPatchGridScene::*show)();
    TarvoIndicatorItem* marker;
    // Rows and columns count from 0, so the last drawn patch is at 2, 4. Using the record's 8
    // columns would look for column 7, where no patch is drawn.
    int row, column;
  } corners[] = {{&QeTarvoPatchGridScene::showFirstCornerMarkers, scene->topLeftMarker(), 0, 0},
                 {&QeTarvoPatchGridScene::showSecondCornerMarkers, scene->bottomLeftMarker(), 2, 0},
                 {&QeTarvoPatchGridScene::showThirdCornerMarkers, scene->bottomRightMarker(), 2, 4}};
  for (const auto& corner : corners) {
    SCOPED_TRACE(testing::Message() << corner.row << "," << corner.column);
    QGraphicsItem* patch = patchAt(corner.row, corner.column);
    ASSERT_NE(patch, nullptr);
    (scene->*corner.show)();
    EXPECT_TRUE(corner.marker->isVisible());
    // A graphics item stands at 0, 0 until it is moved, so that position would mean the show call
    // did not place the marker.
    EXPECT_NE(corner.marker->pos(), QPointF()) << "the marker was not placed";
    // Both rectangles are in scene coordinates, and only the patch's centre has to lie inside the
    // marker, so their sizes and edges need not match.
    EXPECT_TRUE(corner.marker->sceneBoundingRect().contains(patch->sceneBoundingRect().center()));
  }
}
