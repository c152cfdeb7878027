// The scanning-table film workflow entered through the main frame: each
// step's title and page, the green marks of the steps 68 to 73 after each
// page's report, the first-entry note once per run, and a file dropped on a
// step button reaching the page of that step.
#include "transmissive/tests/TableFrameTestSupport.h"

#include "formats/cxf3/tests/FilmChartSupport.h"
#include "workflow/tests/LogLines.h"

#include "app/MainFrame.h"
#include "app/MainFramePageMakers.h"
#include "app/MainFramePages.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "transmissive/TransmissiveRegistration.h"
#include "transmissive/TransmissiveUtilities.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"
#include "TestPictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QUrl>

#include <map>

namespace {

class TableWorkflowOnTheFrame : public tabletest::TableOnTheFrame {
 protected:
  void SetUp() override {
    tabletest::TableOnTheFrame::SetUp();
    title = frame->findChild<QLabel*>(QStringLiteral("_titleLabel"));
    line2 = frame->findChild<QLabel*>(QStringLiteral("_titleLabelLine2"));
  }
  // The steps 68 to 76 whose buttons carry the green mark.
  QList<int> greenSteps() {
    QList<int> green;
    for (int step = 68; step <= 76; ++step)
      if (button(toStep(step)) && button(toStep(step))->isGreen()) green << step;
    return green;
  }
  QLabel* title = nullptr;
  QLabel* line2 = nullptr;
};

}  // namespace

TEST_F(TableWorkflowOnTheFrame, EachStepShowsItsTitleAndThePageOfItsOwn) {
  ASSERT_NE(workflow, nullptr);
  ASSERT_TRUE(workflow->pagesMade());
  ASSERT_NE(title, nullptr);
  ASSERT_NE(area, nullptr);
  const struct {
    Step step;
    const char* title;
    const char* line2;
  } steps[] = {
      {Step::TarvoTransPatchSet, "Patch Set", "Select patch set range for Test Chart"},
      {Step::TarvoTransTestChart, "Print Template and Test Chart", "Print test chart on printer to be used for final production"},
      {Step::TarvoTransMeasureMedia, "Spot Measurements for Substrate and Light Box",
       "Measure the back of the substrate and the light box surface with the light off"},
      {Step::TarvoTransLightBox, "Measure Light Box", "Measure the light box that will be used while measuring the test chart"},
      {Step::TarvoTransMeasurement, "Measure Test Chart", "Measure printed chart using the light box you previously measured"},
      {Step::TarvoTransViewingLightBox, "Measure the Viewing Light Box", "Measure the light box on which the final print will be displayed"},
      {Step::TarvoTransLighting, "Adjust for Ambient Lighting", "Adjust for your current ambient lighting"},
      {Step::TarvoTransProfileSettings, "Profile Settings", "Configure your profile"},
      {Step::TarvoTransIccProfile, "ICC Profile", "Name and save your profile for use"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(toNumber(s.step));
    press(s.step);
    EXPECT_EQ(title->text(), QString::fromLatin1(s.title));
    EXPECT_EQ(line2->text(), QString::fromLatin1(s.line2));
    EXPECT_EQ(area->widget(), workflow->page(s.step));
    if (QWidget* page = workflow->page(s.step)) {
      EXPECT_TRUE(page->isVisible());
      QApplication::processEvents();
      frame->grab().save(vdt::test::picturePath(QStringLiteral("table-workflow-step-%1.png").arg(toNumber(s.step))));
    }
  }
  // The landed pages are made, the viewing box's with the frame as parent;
  // leaving a step keeps its page.
  ASSERT_NE(workflow->viewingLightBoxView(), nullptr);
  ASSERT_NE(workflow->profileSettingsView(), nullptr);
  press(Step::TarvoTransViewingLightBox);
  QWidget* viewing = workflow->viewingLightBoxView();
  press(Step::TarvoTransProfileSettings);
  EXPECT_EQ(workflow->viewingLightBoxView(), viewing);
  EXPECT_FALSE(viewing->isVisible());
  press(Step::TarvoTransViewingLightBox);
  EXPECT_EQ(area->widget(), viewing);
  EXPECT_EQ(area->widget()->parentWidget(), area->viewport());

  // A step of no page of the workflow changes neither title nor page.
  const QString before = title->text();
  workflow->showStep(toStep(77), title, line2, area);
  EXPECT_EQ(title->text(), before);
  EXPECT_EQ(area->widget(), viewing);
  EXPECT_TRUE(logFileText("Logger.txt").contains("Tarvo3 Transmissive workflow step not found"));
}

TEST_F(TableWorkflowOnTheFrame, TheMarksFollowTheChartAfterEachPageReports) {
  using namespace filmtest;
  const auto measured = [](int count) { return repeated(count, {{eIlluminationEmissive, flat(0.5)}}); };
  const auto bare = [](int count) { return repeated(count, {}); };
  // One unmeasured patch at the end of a list.
  const auto partly = [&](int count) {
    QList<KvCT::Patch> list = measured(count - 1);
    list << bare(1);
    return list;
  };
  const QString lists[] = {KvCT::kPatchKindCore, KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindLightTable,
                               KvCT::kPatchKindViewingReflectiveSpot, KvCT::kPatchKindViewingEmissiveSpot};
  struct Case {
    const char* name;
    std::map<QString, QList<KvCT::Patch>> lists;
    QList<int> green;
  };
  const Case cases[] = {
      {"no patches, even with measurements", {{KvCT::kPatchKindLightTable, measured(3)}}, {}},
      {"a patch set", {{KvCT::kPatchKindCore, bare(4)}}, {68, 69}},
      {"substrate", {{KvCT::kPatchKindCore, bare(4)}, {KvCT::kPatchKindReflectiveSpot, measured(2)}}, {68, 69, 70}},
      {"substrate in part", {{KvCT::kPatchKindCore, bare(4)}, {KvCT::kPatchKindReflectiveSpot, partly(2)}}, {68, 69}},
      // A measured light box serves the viewing box only once its step is
      // shown (below).
      {"light box", {{KvCT::kPatchKindCore, bare(4)}, {KvCT::kPatchKindLightTable, measured(3)}}, {68, 69, 71}},
      {"light box in part", {{KvCT::kPatchKindCore, bare(4)}, {KvCT::kPatchKindLightTable, partly(3)}}, {68, 69}},
      {"chart", {{KvCT::kPatchKindCore, measured(4)}}, {68, 69, 72}},
      {"chart in part", {{KvCT::kPatchKindCore, partly(4)}}, {68, 69}},
      // One viewing reading of either kind is enough.
      {"viewing reflective",
       {{KvCT::kPatchKindCore, bare(4)}, {KvCT::kPatchKindViewingReflectiveSpot, partly(2)}},
       {68, 69, 73}},
      {"viewing emissive",
       {{KvCT::kPatchKindCore, bare(4)}, {KvCT::kPatchKindViewingEmissiveSpot, partly(2)}},
       {68, 69, 73}},
      {"empty viewing lists", {{KvCT::kPatchKindCore, bare(4)}}, {68, 69}},
  };
  QWidget* viewing = workflow->viewingLightBoxView();
  ASSERT_NE(viewing, nullptr);
  // The marks of 74 to 76 are the pages' own.
  button(Step::TarvoTransProfileSettings)->setIsGreen(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int step = 68; step <= 73; ++step) button(toStep(step))->setIsGreen(true);
    for (const QString& list : lists) chart().setPatches({}, list);
    for (const auto& [list, patches] : c.lists) chart().setPatches(patches, list);
    // The viewing page reports, as after its measurements.
    ASSERT_TRUE(QMetaObject::invokeMethod(viewing, "sgUpdateGreenCheckMarks"));
    QList<int> expected = c.green;
    expected << 75;
    EXPECT_EQ(greenSteps(), expected);
  }
  // The viewing box's step shown with the measurement light box measured:
  // now it stands for the viewing box.
  for (const QString& list : lists) chart().setPatches({}, list);
  chart().setPatches(bare(4), KvCT::kPatchKindCore);
  chart().setPatches(measured(3), KvCT::kPatchKindLightTable);
  press(Step::TarvoTransViewingLightBox);
  workflow->onUpdateGreenChecks();
  EXPECT_EQ(greenSteps(), (QList<int>{68, 69, 71, 73, 75}));
  chart().setPatches({}, KvCT::kPatchKindLightTable);
  // At each step the marks answer the chart's lists by name.
  chart().setPatches(measured(4), KvCT::kPatchKindCore);
  for (Step step : {Step::TarvoTransPatchSet, Step::TarvoTransLightBox, Step::TarvoTransViewingLightBox,
                    Step::TarvoTransIccProfile}) {
    press(step);
    workflow->onUpdateGreenChecks();
    EXPECT_EQ(greenSteps(), (QList<int>{68, 69, 72, 75})) << toNumber(step);
  }
}

// Lighting and Profile Settings measure nothing: each is ticked once the user
// has been on it and gone on; a step jumped over stays to do, and a new run
// starts them afresh.
TEST_F(TableWorkflowOnTheFrame, LightingAndProfileSettingsAreTickedOncePassed) {
  chart().setPatches(filmtest::repeated(4, {}), KvCT::kPatchKindCore);
  const auto ticked = [this](Step step) { return button(step)->isGreen(); };
  press(Step::TarvoTransViewingLightBox);
  press(Step::TarvoTransIccProfile);
  EXPECT_FALSE(ticked(Step::TarvoTransLighting));
  EXPECT_FALSE(ticked(Step::TarvoTransProfileSettings));
  press(Step::TarvoTransLighting);
  EXPECT_FALSE(ticked(Step::TarvoTransLighting));
  press(Step::TarvoTransProfileSettings);
  EXPECT_TRUE(ticked(Step::TarvoTransLighting));
  EXPECT_FALSE(ticked(Step::TarvoTransProfileSettings));
  press(Step::TarvoTransIccProfile);
  EXPECT_TRUE(ticked(Step::TarvoTransProfileSettings));
  // A page's report keeps them.
  workflow->onUpdateGreenChecks();
  EXPECT_TRUE(ticked(Step::TarvoTransLighting));
  EXPECT_TRUE(ticked(Step::TarvoTransProfileSettings));
  // A new run: shown before is not passed now.
  button(Step::TarvoTransLighting)->setIsGreen(false);
  workflow->startWorkflow(true);
  press(Step::TarvoTransIccProfile);
  EXPECT_FALSE(ticked(Step::TarvoTransLighting));
}

TEST_F(TableWorkflowOnTheFrame, TheFirstEntryNoteComesOncePerRun) {
  int notes = 0;
  Tarvo3TransmissiveWorkflow::registerFirstEntryNote([&notes](QWidget*) { ++notes; });
  // The frame entered the workflow before the note was there.
  EXPECT_FALSE(workflow->firstStart());
  Tarvo3TransmissiveWorkflow fresh(tableWorkflowModels(frame->modelFactory()), frame.get());
  fresh.startWorkflow(false);
  fresh.startWorkflow(true);
  // The note comes once the entry has run its course.
  QCoreApplication::processEvents();
  EXPECT_EQ(notes, 1);
  frame->startWorkflow(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(notes, 1);
  // The program's own note again, as its start registers it.
  registerTransmissiveServices();
  EXPECT_TRUE(fresh.pagesMade());
}

// A run entered anew measures against no white an earlier run read.
TEST_F(TableWorkflowOnTheFrame, ANewRunStartsWithoutTheLastRunsWhite) {
  using namespace filmtest;
  TransmissiveUtilities* utilities = TransmissiveUtilities::instance();
  KvCT::MeasuredColor white;
  auto* value = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
  value->addColorValue(newValue(KvCT::KvCS_Spectral, flat(0.9)));
  ASSERT_TRUE(white.setMeasuredColorValue(value));
  ASSERT_TRUE(utilities->readWhitePatch(white, true, chart()));
  ASSERT_NE(utilities->whiteReference(), nullptr);
  frame->startWorkflow(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  EXPECT_EQ(utilities->whiteReference(), nullptr);
}

TEST_F(TableWorkflowOnTheFrame, AFileDroppedOnAStepReachesItsPage) {
  press(Step::TarvoTransViewingLightBox);
  WorkflowButton* target = button(Step::TarvoTransViewingLightBox);
  ASSERT_NE(target, nullptr);
  const QString path = WorkspaceUtilities::tableTransmissiveMeasurementsPath(1) + QStringLiteral("missing.lb2xf");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(target)->event(&drop);
  pump();
  // The viewing page tried the file and refused it.
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(boxes.back().endsWith(QStringLiteral("|Cannot load measurement file."))) << boxes.back().toStdString();
  EXPECT_TRUE(button(Step::TarvoTransTestChart)->isUpdateWheelRunning() || button(Step::TarvoTransViewingLightBox)->isUpdateWheelRunning());
}
