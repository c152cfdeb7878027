// The display QA measurement page and its model, made by the program's own
// makers: the chart of the reference patches with the display's readings,
// the Start button's conditions, a run started on the full-screen host and
// its end marking the QA measurement step; and the display measurement
// model the factory makes over the run's records.

#include "Binder.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorSample.h"
#include "app/DisplayDeviceFactory.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayMeasurementModel.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileRegistration.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/DisplayUniformityInfo.h"
#include "app/FullScreenStackedWidget.h"
#include "settings/MessagePresenter.h"
#include "display/tests/TestPatchLoopSupport.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace qameasurementtest {

// One page over its own run records, its model made by the program's maker;
// with a host, the full-screen host over the program's page maker.
struct QAPage {
  // Hands the factory the addresses of the page's own records, so a test changes what the page
  // shows by writing to them. If the model is not of the expected type, the view stays null; tests
  // therefore assert the model before they use the page.
  explicit QAPage(bool withHost = false) : factory(&options, &info, &qa, &uniformity) {
    model = qobject_cast<DisplayQAMeasurementModel*>(factory.qaMeasurementModel());
    if (!model)
      return;
    if (withHost) {
      pages = std::make_unique<DisplayDeviceFactory>(&factory);
      host = std::make_unique<FullScreenStackedWidget>(&options, pages.get());
    }
    view = std::make_unique<DisplayQAMeasurementView>(model, host.get());
    view->resize(888, 441);
  }
  // The view goes first, because it points to the host, then the host, which uses the page maker.
  // The records and the factory are members declared earlier and outlive all three.
  ~QAPage() {
    view.reset();
    host.reset();
    pages.reset();
  }
  // A reference set whose profile exists and passed the criteria.
  void makeReady(int patches) {
    qa.referencePatches = testpatchloop::qaReferencePatches(patches);
    qa.activeProfilePath = folder.filePath(QStringLiteral("active.icc"));
    // Opening for writing creates an empty file, closed when the function ends. That is enough,
    // since the Start button asks for the file's existence and not for its content.
    QFile profile(qa.activeProfilePath);
    profile.open(QIODevice::WriteOnly);
    qa.criteriaMet = true;
  }
  // Reads the cells back from the chart and skips items of other kinds. Because the order is that
  // of adding, index i is the cell of reference patch i, which the position and reading checks
  // rely on.
  QList<ColorSample*> samples() const {
    QList<ColorSample*> list;
    // In the order they were added.
    for (QGraphicsItem* item : view->chart()->items(Qt::AscendingOrder))
      if (auto* sample = dynamic_cast<ColorSample*>(item))
        list.append(sample);
    return list;
  }

  QTemporaryDir folder;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo info;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  // Keeps pointers to the four records above, so it stays below them: it is built after them and
  // destroyed before them.
  DisplayModelFactory factory;
  DisplayQAMeasurementModel* model = nullptr;
  std::unique_ptr<DisplayDeviceFactory> pages;
  std::unique_ptr<FullScreenStackedWidget> host;
  std::unique_ptr<DisplayQAMeasurementView> view;
};

// Sets up the display QA workflow with the bundled engine and the registered services, and undoes
// this afterwards, since the workflow and its type are shared by the whole process.
class QAMeasurementPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    WorkFlow::createInstance(WorkflowKind::DisplayQA);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayQA, 0);
    registerDisplayProfileServices();
    // Replaces the real message boxes, which would wait for a click in an unattended run.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) { messages << title + ": " + text; });
  }
  void TearDown() override {
    // The presenter holds the fixture's this pointer and must not outlive it.
    MessagePresenter::setPresenter({});
    // A test that stops at a failed assert after Start would leave this timer running for the
    // tests behind it.
    Utilities::instance()->stopSystemActivityTimer();
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  QStringList messages;
};

// Asks for the emissive reading, the kind a display gives. The pointer is needed by the call but
// thrown away; the returned flag is the answer.
bool hasReading(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* reading = nullptr;
  return patch.measuredColor(eIlluminationEmissive, reading);
}

}  // namespace qameasurementtest

using namespace qameasurementtest;

TEST(QAMeasurementChart, TheGridHasOneColumnMoreThanTheRootOfThePatchCount) {
  struct Case {
    int patches, columns, side;
  };
  // Columns are the whole part of the root plus one, and the side is 10000 divided by that,
  // rounded down. For 300 patches the root is 17.3, giving 18 columns and a side of 555. A square
  // number gets the extra column too: 16 patches take 5 columns, not 4. No patches still give one
  // column, so there is no division by zero.
  for (const Case& c : {Case{0, 1, 10000}, Case{1, 2, 5000}, Case{3, 2, 5000}, Case{10, 4, 2500},
                        Case{16, 5, 2000}, Case{24, 5, 2000}, Case{300, 18, 555}}) {
    // Both start at 0, a value no case expects, so an output left unset would fail.
    int columns = 0, side = 0;
    DisplayQAMeasurementView::chartLayout(c.patches, columns, side);
    EXPECT_EQ(columns, c.columns) << c.patches;
    EXPECT_EQ(side, c.side) << c.patches;
  }
}

TEST_F(QAMeasurementPage, EachReferencePatchGetsItsCellInRowsOfTheGrid) {
  QAPage page;
  ASSERT_NE(page.model, nullptr);
  page.options.name = QStringLiteral("Studio Left");
  page.qa.referencePatches = testpatchloop::qaReferencePatches(10);
  page.view->drawPatchView();
  EXPECT_EQ(page.view->form().displayMeasurementTitleLabel->text(), QStringLiteral("Studio Left"));
  const QList<ColorSample*> samples = page.samples();
  ASSERT_EQ(samples.size(), 10);
  for (int i = 0; i < samples.size(); ++i) {
    // Ten patches make 4 columns of 2500. Patch 5, for example, is in column 1 of row 1, at 2500,
    // 2500.
    EXPECT_EQ(samples[i]->pos(), QPointF((i % 4) * 2500, (i / 4) * 2500)) << i;
    // The bounding rectangle is 10 wider than the cell, while the positions keep steps of the
    // plain side.
    EXPECT_EQ(samples[i]->boundingRect().width(), 2500 + 10);
    // There are no display readings yet, so each cell holds a reference alone.
    EXPECT_FALSE(hasReading(samples[i]->patch()));
  }
  // The last of three rows holds two.
  EXPECT_EQ(samples.back()->pos(), QPointF(2500, 5000));
  // The reference record keeps its own patches.
  EXPECT_EQ(page.qa.referencePatches.size(), 10);

  // One patch: one cell of half the chart.
  page.qa.referencePatches = testpatchloop::qaReferencePatches(1);
  // Drawing again must first remove the old cells: ten become one here, and then none for an empty
  // list.
  page.view->drawPatchView();
  ASSERT_EQ(page.samples().size(), 1);
  EXPECT_EQ(page.samples().front()->pos(), QPointF(0, 0));
  EXPECT_EQ(page.samples().front()->boundingRect().width(), 5000 + 10);

  page.qa.referencePatches.clear();
  page.view->drawPatchView();
  EXPECT_TRUE(page.samples().isEmpty());
}

TEST_F(QAMeasurementPage, FewerReadingsThanReferencesDrawEveryReferenceAndTheReadingsThereAre) {
  QAPage page;
  ASSERT_NE(page.model, nullptr);
  page.qa.referencePatches = testpatchloop::qaReferencePatches(10);
  // Three readings for ten references. A reading belongs to the reference at the same place in the
  // list, so cells 0 to 2 get one and cells 3 to 9 do not.
  for (int i = 0; i < 3; ++i) {
    KvCT::Patch reading;
    KvCT::MeasuredColorValue value = testpatchloop::xyzReading(20 + i, 21 + i, 22 + i);
    reading.setMeasuredColor(new KvCT::MeasuredColorValue(value));
    page.qa.displayPatches.append(reading);
  }
  page.view->drawPatchView();
  const QList<ColorSample*> samples = page.samples();
  // The number of cells follows the references; the shorter list of readings must not cut the
  // chart or be read past its end.
  ASSERT_EQ(samples.size(), 10);
  for (int i = 0; i < samples.size(); ++i) EXPECT_EQ(hasReading(samples[i]->patch()), i < 3) << i;
}

TEST_F(QAMeasurementPage, StartNeedsReferencePatchesAnExistingActiveProfileAndTheCriteriaMet) {
  struct Case {
    bool patches, profile, criteria, enabled;
  };
  // The first case meets all three conditions; each of the others takes away just one, so a
  // condition that was not checked would show.
  for (const Case& c : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, true, false},
                        Case{true, true, false, false}}) {
    QAPage page;
    ASSERT_NE(page.model, nullptr);
    page.makeReady(4);
    if (!c.patches) page.qa.referencePatches.clear();
    // The path is set but no file is there, so a test for a non-empty path would not be enough.
    if (!c.profile) page.qa.activeProfilePath = page.folder.filePath(QStringLiteral("gone.icc"));
    page.qa.criteriaMet = c.criteria;
    // The button is read after showing the page, since the record was changed after the view was
    // made.
    page.view->show();
    EXPECT_EQ(page.view->form().btnStartMeasurement->isEnabled(), c.enabled)
        << c.patches << c.profile << c.criteria;
  }
}

TEST_F(QAMeasurementPage, TheEndOfARunMarksTheQAStepInDisplayAndProjectorQAAlike) {
  struct Case {
    int workflow;
    bool success;
  };
  // Both workflows are run with a good and a bad end, each on a new page, so no result is carried
  // over from the round before.
  for (const Case& c : {Case{10, true}, Case{12, true}, Case{10, false}, Case{12, false}}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 0);
    QAPage page;
    ASSERT_NE(page.model, nullptr);
    page.makeReady(4);
    page.view->show();
    // Made after the first show, so that only the signal sent at the end of the run is counted.
    QSignalSpy step(page.view.get(), &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
    // A run that ends well has read every patch into the record.
    if (c.success)
      page.qa.displayPatches = page.qa.referencePatches;
    // Calls the slot directly in place of a real run.
    page.view->onMeasurementsDone(c.success);
    ASSERT_EQ(step.size(), 1);
    EXPECT_EQ(step.first().at(0).value<Step>(), Step::DisplayQAMeasurement);
    // A failed run signals as well, with false, so that a tick from an earlier run can be taken
    // away.
    EXPECT_EQ(step.first().at(1).toBool(), c.success);
    // Shown again, a page whose run succeeded offers to measure again; a
    // failed run leaves the text as it was.
    page.view->hide();
    page.view->show();
    EXPECT_EQ(page.view->form().btnStartMeasurement->text(),
              c.success ? QStringLiteral("Remeasure") : QStringLiteral("Start Measurement..."));
  }
}

// The record's readings go when the display is chosen anew, as it is after
// another instrument was chosen on Home: shown again, the page neither
// offers to measure again nor keeps its step ticked over a chart without
// readings.
TEST_F(QAMeasurementPage, ReadingsGoneSinceTheRunLeaveNeitherRemeasureNorTheTick) {
  QAPage page;
  ASSERT_NE(page.model, nullptr);
  page.makeReady(4);
  page.view->show();
  page.qa.displayPatches = page.qa.referencePatches;
  page.view->onMeasurementsDone(true);
  page.view->hide();
  // Emptied while the page is hidden, so the page has to notice it when it is shown again and
  // cannot rely on a signal.
  page.qa.displayPatches.clear();
  // Begins after the successful end, so the one signal counted is the false sent by showing the
  // page again.
  QSignalSpy step(page.view.get(), &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
  page.view->show();
  EXPECT_EQ(page.view->form().btnStartMeasurement->text(), QStringLiteral("Start Measurement..."));
  // The remembered result must fall together with the button text; otherwise the page would still
  // count as measured.
  EXPECT_FALSE(page.view->lastResult());
  ASSERT_EQ(step.size(), 1);
  EXPECT_EQ(step.first().at(0).value<Step>(), Step::DisplayQAMeasurement);
  EXPECT_FALSE(step.first().at(1).toBool());
  for (ColorSample* sample : page.samples())
    EXPECT_FALSE(hasReading(sample->patch()));
  // Measured again, the page offers to measure once more.
  page.qa.displayPatches = page.qa.referencePatches;
  // A second full round shows that losing the readings does not block a later success.
  page.view->onMeasurementsDone(true);
  page.view->hide();
  page.view->show();
  EXPECT_EQ(page.view->form().btnStartMeasurement->text(), QStringLiteral("Remeasure"));
}

TEST_F(QAMeasurementPage, TheModelHandsASuccessfulRunsRecordToAnalysisAndClearsItAfterAFailure) {
  QAPage page;
  ASSERT_NE(page.model, nullptr);
  page.qa.referencePatches = testpatchloop::qaReferencePatches(3);
  page.qa.displayNumber = 2;
  EXPECT_EQ(page.model->displayIndex(), 2);
  EXPECT_EQ(page.model->referencePatches().size(), 3);
  // The record keeps the full path, while the chart's title is the file name without folder and
  // suffix.
  page.model->onReferenceFileSelected(QStringLiteral("/refs/Korvel Tabula Classic.mxf"));
  EXPECT_EQ(page.qa.referenceName, QStringLiteral("/refs/Korvel Tabula Classic.mxf"));
  EXPECT_EQ(page.model->testChartInfo()->getTitle(), QStringLiteral("Korvel Tabula Classic"));

  // Collects addresses, not copies, to show that the signal hands over the run's own record.
  QList<const DisplayQAReferenceInfo*> handed;
  QObject::connect(page.model, &DisplayQAMeasurementModel::sgDisplayQAMeasurements,
                   [&handed](const DisplayQAReferenceInfo& record) { handed << &record; });
  QSignalSpy cleared(page.model, &DisplayQAMeasurementModel::sgClearDisplayQAMeasurements);
  page.model->onMeasurementsDone(true);
  ASSERT_EQ(handed.size(), 1);
  EXPECT_EQ(handed.front(), &page.qa);
  // Each end gives one of the two signals: success hands over the record without clearing, failure
  // clears without handing over again.
  EXPECT_TRUE(cleared.isEmpty());
  page.model->onMeasurementsDone(false);
  EXPECT_EQ(handed.size(), 1);
  EXPECT_EQ(cleared.size(), 1);
}

TEST_F(QAMeasurementPage, StartPutsTheHostOnTheQADisplayAndKeepsTheMachineAwakeUntilTheRunEnds) {
  // Made with a host, since Start needs one to show the patches on.
  QAPage page(true);
  ASSERT_NE(page.model, nullptr);
  page.makeReady(4);
  page.qa.displayNumber = 0;
  page.view->show();
  ASSERT_TRUE(page.view->form().btnStartMeasurement->isEnabled());
  page.view->form().btnStartMeasurement->click();
  // Taken from the QA record's display number, set to 0 above.
  EXPECT_EQ(page.view->runDisplayIndex(), 0);
  EXPECT_TRUE(Utilities::instance()->isSystemActivityTimerRunning());
  EXPECT_TRUE(page.host->isVisible());
  // The page is not ready while a run is going on, from the click until the host reports the end.
  EXPECT_FALSE(page.view->isReady());

  // The host's end reaches the page while it is shown.
  QSignalSpy step(page.view.get(), &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
  // Emitted by hand, so the test needs no instrument; it goes through the connection the page made
  // with the host.
  emit page.host->sgMeasurementsDone(true);
  ASSERT_EQ(step.size(), 1);
  // The end must stop the timer, or the machine would be kept awake after the run.
  EXPECT_FALSE(Utilities::instance()->isSystemActivityTimerRunning());
  EXPECT_TRUE(page.view->isReady());
  page.host->hide();
  // Hidden, the page no longer listens.
  page.view->hide();
  emit page.host->sgMeasurementsDone(true);
  // Still one: a hidden page that kept its connection would mark the step a second time.
  EXPECT_EQ(step.size(), 1);
}

TEST_F(QAMeasurementPage, TheFactoryMakesADistinctMeasurementModelOverTheSameRecordsEachCall) {
  QAPage page;
  // The caller owns each model, which has no parent to delete it; the unique_ptr does so here.
  std::unique_ptr<QObject> first(page.factory.createMeasurementModel());
  std::unique_ptr<QObject> second(page.factory.createMeasurementModel());
  auto* a = qobject_cast<DisplayMeasurementModel*>(first.get());
  auto* b = qobject_cast<DisplayMeasurementModel*>(second.get());
  // Both casts must succeed before the pointers are used below.
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(a->options(), &page.options);
  EXPECT_EQ(b->options(), &page.options);
  EXPECT_EQ(a->measurementInfo(), &page.info);
  EXPECT_EQ(b->measurementInfo(), &page.info);
  // Defaults: the first display; a later choice is what the next call sees.
  EXPECT_EQ(a->displayIndex(), 0);
  // The models read the shared record at each call and keep no copy, so one change is seen through
  // both, although they were made before it.
  page.options.displayIndex = 1;
  EXPECT_EQ(a->displayIndex(), 1);
  EXPECT_EQ(b->displayIndex(), 1);
  // The records outlive the models.
  page.options.name = QStringLiteral("kept");
  first.reset();
  second.reset();
  EXPECT_EQ(page.options.name, QStringLiteral("kept"));
  EXPECT_EQ(page.options.displayIndex, 1);
}

TEST_F(QAMeasurementPage, APageOverAFactoryWithoutAQARecordShowsNothingAndStartsNothing) {
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo info;
  // The last two arguments, the QA and the uniformity record, are null; the model is made all the
  // same.
  DisplayModelFactory factory(&options, &info, nullptr, nullptr);
  auto* model = qobject_cast<DisplayQAMeasurementModel*>(factory.qaMeasurementModel());
  ASSERT_NE(model, nullptr);
  // Without a record the index is -1, which no real display has, and the patch list is empty.
  EXPECT_EQ(model->displayIndex(), -1);
  EXPECT_TRUE(model->referencePatches().isEmpty());
  // The host is null as well; showing the page must still work, and Start stays disabled.
  DisplayQAMeasurementView view(model, nullptr);
  view.show();
  EXPECT_TRUE(view.chart()->items().isEmpty());
  EXPECT_FALSE(view.form().btnStartMeasurement->isEnabled());
  QSignalSpy cleared(model, &DisplayQAMeasurementModel::sgClearDisplayQAMeasurements);
  // Even a run reported as successful has no record to hand over here, so the model sends the
  // clearing signal as it does after a failure.
  model->onMeasurementsDone(true);
  EXPECT_EQ(cleared.size(), 1);
}
