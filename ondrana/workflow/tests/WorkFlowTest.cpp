/*
 * Exercises WorkFlow and its kinds: the factory, the single current workflow and its typed
 * getters, the measurement conditions of the two data sets, and the chart checks made on import.
 * Much of what it touches is process-wide, such as the current workflow, gMeasurementModel, the
 * message presenter and the dialog clock, so tests that point a global or hook at a local object
 * take it back before that object goes. Recording a second, different condition can open a modal
 * dialog inside setMeasurementCondition(). Tests that expect a box or dialog therefore queue the
 * answer with a zero timer before the call that opens it.
 */
#include "app/ProgramRegistration.h"
#include "core/DeviceColorValues.h"
#include "engine/Exception.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "workflow/tests/LogLines.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "widgets/ResolveMismatchDialog.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lets the tests write a mode list in braces where a KvCT::IlluminationModeList is needed.
KvCT::IlluminationModeList modes(std::initializer_list<eIlluminationMode> list) { return KvCT::IlluminationModeList(list); }

} // namespace

// Needs a process in which no workflow is current. The message has the form "[place] text"; the
// line number after "WorkFlow.cpp:" is not compared, so edits to that source do not break the
// test.
TEST(WorkFlow, GetInstanceWithoutWorkflowThrowsWithTheLocationAndText) {
  try {
    WorkFlow::getInstance();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.message().startsWith(QLatin1String("[")));
    EXPECT_TRUE(e.message().contains(QLatin1String("WorkFlow.cpp:")));
    EXPECT_TRUE(e.message().endsWith(QLatin1String("] WorkFlow::getInstance: No WorkFlow object.")));
    EXPECT_EQ(e.code(), 0);
  }
}

TEST(WorkFlow, TypedGettersWithoutWorkflowAreNullAndOnlyTheLinkGetterLogs) {
  EXPECT_EQ(MeasurePrintChartWorkflow::getInstance(), nullptr);
  EXPECT_EQ(ScannerProfileWorkflow::getInstance(), nullptr);
  // Read before the link getter runs, so the line found afterwards can only come from that getter.
  // The check needs a log in which nothing has yet written "workflow".
  EXPECT_FALSE(logFileText("Logger.txt").contains(QLatin1String("workflow")));
  EXPECT_EQ(LinkProfileWorkflow::getInstance(), nullptr);
  EXPECT_TRUE(logFileText("Logger.txt").contains(
      QLatin1String("  INFO  LinkProfileWorkflow: no device-link workflow is current.")));
  EXPECT_FALSE(logFileText("Logger.txt").contains(QLatin1String("ERROR")));
}

// The factory never fails: a type without a kind of its own runs as a
// plain workflow; the scanner's kind comes from the maker the program's
// start hands over.
TEST(WorkFlow, EveryTypeGetsAWorkflow) {
  // Hands over the maker for the kinds that WorkFlow cannot build by itself; without it types 17,
  // 19 and 20 below would throw.
  registerProgramServices();
  const struct {
    int type;
    const char* className;
  } cases[] = {{0, "WorkFlow"},        {5, "WorkFlow"},           {31, "WorkFlow"},
               {17, "ScannerProfileWorkflow"}, {3, "DisplayWorkflow"}, {11, "DisplayWorkflow"},
               {19, "MeasureReferenceChartWorkflow"}, {20, "LinkProfileWorkflow"}};
  for (const auto& k : cases) {
    // make() gives ownership to the caller, unlike createInstance(), whose result is deleted when
    // the next one replaces it.
    std::unique_ptr<WorkFlow> made(WorkFlow::make(toWorkflowKind(k.type)));
    ASSERT_NE(made, nullptr) << k.type;
    // className() names the most derived class that carries Q_OBJECT, so a kind without that macro
    // would show up here as its base.
    EXPECT_STREQ(made->metaObject()->className(), k.className) << k.type;
    // Making a workflow is enough to set the current type; createInstance() is not needed for it.
    EXPECT_EQ(WorkFlow::currentType(), k.type);
  }
}

// Without the program's maker a scanner type is refused, not made as a
// plain workflow.
// The kinds whose workflows stand with their pages come from the maker the
// program's start hands over; without it they are refused, not made plain.
TEST(WorkFlow, PageFolderKindsNeedTheProgramsMaker) {
  struct Case {
    int type;
    const char* className;
  };
  const Case cases[] = {{16, "ScannerProfileWorkflow"},
                        {20, "LinkProfileWorkflow"},
                        {18, "MeasurePrintChartWorkflow"},
                        {19, "MeasureReferenceChartWorkflow"}};
  // An empty maker undoes any registration done earlier in the process, so the refusal does not
  // depend on test order.
  WorkFlow::setPageFolderWorkflowMaker({});
  // The exception leaves make() before delete runs; the delete is there so that a workflow
  // returned against expectation is not leaked.
  for (const Case& c : cases) EXPECT_THROW(delete WorkFlow::make(toWorkflowKind(c.type)), Exception) << c.type;
  // Proves that the same four types work once the maker is back, and leaves it registered for
  // later tests.
  registerProgramServices();
  for (const Case& c : cases) {
    std::unique_ptr<WorkFlow> made(WorkFlow::make(toWorkflowKind(c.type)));
    EXPECT_STREQ(made->metaObject()->className(), c.className) << c.type;
  }
}

// The measurement chart is the process-wide model's through the program's
// hook, or the chart of the kind's own model; none before either stands.
TEST(WorkFlow, TheMeasurementChartIsTheProcessModelsOrTheKindsOwn) {
  registerProgramServices();
  // Declared before the model that points to it, so that it is destroyed after that model.
  TestChartInfo processChart;
  MeasurementModel processModel(nullptr, &processChart);
  std::unique_ptr<WorkFlow> plain(WorkFlow::make(WorkflowKind::PrinterProfileEasy));
  EXPECT_EQ(plain->measurementChart(), nullptr);
  // The plain workflow was made while no model stood and still finds this one, so the model is
  // looked up at each call and not kept from construction.
  gMeasurementModel = &processModel;
  EXPECT_EQ(plain->measurementDocument(), &processModel);
  EXPECT_EQ(plain->measurementChart(), &processChart);
  std::unique_ptr<WorkFlow> printChart(WorkFlow::make(WorkflowKind::MeasureChart));
  // The chart kind's own model is asked for only after setup(). The process-wide model is still
  // set at this point, which shows that a kind's own model takes precedence over it.
  printChart->setup();
  ASSERT_NE(printChart->measurementModel(), nullptr);
  EXPECT_NE(printChart->measurementModel(), &processModel);
  EXPECT_EQ(printChart->measurementChart(), printChart->measurementModel()->testChartInfo());
  EXPECT_NE(printChart->measurementChart(), &processChart);
  // The global points to a local model and has to be cleared before that model is destroyed.
  gMeasurementModel = nullptr;
}

TEST(WorkFlow, CreateInstanceMakesTheKindOfTheTypeCurrentAndReplacesTheOldOne) {
  registerProgramServices();
  struct Case {
    int type;
    const char* className;
  };
  // Covers kinds with a class of their own and, with 6 and 0, types that fall back to the plain
  // WorkFlow.
  const Case cases[] = {{1, "DisplayWorkflow"},           {12, "DisplayWorkflow"},
                        {16, "ScannerProfileWorkflow"},   {17, "ScannerProfileWorkflow"},
                        {18, "MeasurePrintChartWorkflow"}, {20, "LinkProfileWorkflow"},
                        {6, "WorkFlow"},                  {0, "WorkFlow"}};
  for (const Case& c : cases) {
    // The pointer is valid only until the next round: createInstance() deletes the workflow it
    // replaces, so the test must not delete it as well.
    WorkFlow* created = WorkFlow::createInstance(toWorkflowKind(c.type));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(WorkFlow::getInstance(), created);
    EXPECT_STREQ(created->metaObject()->className(), c.className) << c.type;
    EXPECT_EQ(WorkFlow::currentType(), c.type);
  }
  registerProgramServices();  // the measure-chart workflows stand with their pages
  WorkFlow::createInstance(WorkflowKind::MeasureChart);
  // A typed getter answers only when the current workflow is of its class. Switching from the
  // chart kind to the scanner kind therefore swaps which of the two getters is null.
  EXPECT_NE(MeasurePrintChartWorkflow::getInstance(), nullptr);
  EXPECT_EQ(ScannerProfileWorkflow::getInstance(), nullptr);
  WorkFlow::createInstance(WorkflowKind::ScannerProfile);
  EXPECT_NE(ScannerProfileWorkflow::getInstance(), nullptr);
  EXPECT_EQ(MeasurePrintChartWorkflow::getInstance(), nullptr);
}

TEST(WorkFlow, DeletingTheCurrentWorkflowClearsIt) {
  // Deleting the current workflow directly is allowed: its destruction clears the current pointer,
  // so getInstance() throws instead of returning a dangling one.
  delete WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  EXPECT_THROW(WorkFlow::getInstance(), Exception);
}

// Index 0 names the measured set and index 1 what it is compared with. The second label changes
// with the type: target data, profile or reference.
TEST(WorkFlow, DataSetLabelsFollowTheType) {
  const WorkFlow analysis(WorkflowKind::DataAnalysis), optimisation(WorkflowKind::PrinterProfileOptimization),
      printer(WorkflowKind::PrinterProfilePro);
  EXPECT_EQ(analysis.dataSetLabel[0], QStringLiteral("Measured Data"));
  EXPECT_EQ(analysis.dataSetLabel[1], QStringLiteral("Target Data"));
  EXPECT_EQ(optimisation.dataSetLabel[0], QStringLiteral("Measurements"));
  EXPECT_EQ(optimisation.dataSetLabel[1], QStringLiteral("Profile"));
  EXPECT_EQ(printer.dataSetLabel[1], QStringLiteral("Reference"));
}

// The first condition recorded for a set wins until it is cleared, and -1 means none. Set 0 goes
// 1, stays 1 when 2 is offered, is cleared to -1 and then takes 2.
TEST(WorkFlow, MeasurementConditionIsRecordedPerDataSetAndReplacedOnlyAfterClearing) {
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  EXPECT_EQ(workflow.measurementCondition(0), -1);
  EXPECT_EQ(workflow.measurementCondition(1), -1);
  workflow.setMeasurementCondition(0, 1);
  EXPECT_EQ(workflow.measurementCondition(0), 1);
  EXPECT_EQ(workflow.measurementCondition(1), -1);
  workflow.setMeasurementCondition(0, 2);
  EXPECT_EQ(workflow.measurementCondition(0), 1);
  workflow.clearMeasurementCondition(0);
  EXPECT_EQ(workflow.measurementCondition(0), -1);
  workflow.setMeasurementCondition(0, 2);
  EXPECT_EQ(workflow.measurementCondition(0), 2);
  workflow.setMeasurementCondition(1, 2);
  EXPECT_EQ(workflow.measurementCondition(1), 2);
  // Both sets now hold 2. While set 0 held 1, set 1 had no condition, so at no point were there
  // two different conditions to report.
  EXPECT_TRUE(workflow.mismatchMessage.isEmpty());
}

TEST(WorkFlow, RecordingNoneReadsAsNoneAndRaisesNothing) {
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  workflow.setMeasurementCondition(1, 2);
  // Set 1 holds 2 and set 0 gets -1. The values differ, but -1 counts as no condition, so no
  // mismatch is raised.
  workflow.setMeasurementCondition(0, -1);
  EXPECT_EQ(workflow.measurementCondition(0), -1);
  EXPECT_TRUE(workflow.mismatchMessage.isEmpty());
  // -1 is stored: a later condition needs a clear first.
  workflow.setMeasurementCondition(0, 1);
  EXPECT_EQ(workflow.measurementCondition(0), -1);
}

// Set A is measured in M1 and set B in M2 in each case; only the conditions on offer differ, and
// they select the advice.
TEST(WorkFlow, MismatchAdviceFollowsTheAvailableConditions) {
  const QString headline = QStringLiteral(
      "Measurement Condition Mismatch.\n\nThis can increase color deviations on papers that contain Optical "
      "Brightening Agents.\n");
  struct Case {
    KvCT::IlluminationModeList setA, setB;
    QString advice;
  };
  // In order: both sets can switch to the other's condition, neither can, only the measurement can
  // (A also offers M2), only the reference can (B also offers M1).
  const Case cases[] = {
      {modes({eIlluminationM1, eIlluminationM2}), modes({eIlluminationM1, eIlluminationM2}),
       QStringLiteral("\nFor best results, select a pair of measurement conditions that match.")},
      {modes({eIlluminationM1}), modes({eIlluminationM2}),
       QStringLiteral("\nFor best results, either use measurements with a matching measurement condition, or select "
                      "a reference with a matching measurement condition.")},
      {modes({eIlluminationM1, eIlluminationM2}), modes({eIlluminationM2}),
       QStringLiteral("\nFor best results, select the measurement condition that matches the reference.")},
      {modes({eIlluminationM1}), modes({eIlluminationM1, eIlluminationM2}),
       QStringLiteral("\nFor best results, select the matching reference measurement condition.")},
  };
  for (const Case& c : cases) {
    WorkFlow workflow(WorkflowKind::PrinterProfilePro);
    // Only the texts here; the dialog has tests of its own.
    workflow.setMismatchCheckEnabled(false);
    // The lists have to be in place before the conditions, because recording the second condition
    // is what composes the texts from them.
    workflow.setIlluminationModes(0, c.setA);
    workflow.setIlluminationModes(1, c.setB);
    workflow.setMeasurementCondition(0, 1);
    workflow.setMeasurementCondition(1, 2);
    // The headline is the same for each mismatch; only the advice varies.
    EXPECT_EQ(workflow.mismatchMessage, headline);
    EXPECT_EQ(workflow.mismatchAdvice, c.advice);
    EXPECT_EQ(workflow.conditionName[0], QStringLiteral("M1"));
    EXPECT_EQ(workflow.conditionName[1], QStringLiteral("M2"));
  }
}

TEST(WorkFlow, MatchingConditionsClearTheMismatch) {
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  workflow.setMismatchCheckEnabled(false);
  workflow.setMeasurementCondition(0, 1);
  workflow.setMeasurementCondition(1, 2);
  // Makes sure there is a mismatch to clear; otherwise the last check would pass without proving
  // anything.
  ASSERT_FALSE(workflow.mismatchMessage.isEmpty());
  // Without this the recorded 2 would stay and the matching 1 would be ignored.
  workflow.clearMeasurementCondition(1);
  workflow.setMeasurementCondition(1, 1);
  EXPECT_TRUE(workflow.mismatchMessage.isEmpty());
}

TEST(WorkFlow, MismatchWithoutCommonConditionAndDisabledCheckStillSetsTheTexts) {
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  workflow.setMismatchCheckEnabled(false);
  // M0 against M2 with no lists set: neither side can switch, so the advice is the one for using
  // other measurements or another reference. Turning the check off suppresses the dialog, not the
  // texts.
  workflow.setMeasurementCondition(0, 0);
  workflow.setMeasurementCondition(1, 2);
  EXPECT_FALSE(workflow.mismatchMessage.isEmpty());
  EXPECT_TRUE(workflow.mismatchAdvice.contains(QLatin1String("either use measurements")));
}

TEST(WorkFlow, CalibrationStandardIsRecordedOnce) {
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  EXPECT_EQ(workflow.calibrationStandard(1), -1);
  workflow.setCalibrationStandard(1, 3);
  // Follows the same rule as the conditions: the 3 recorded first stays and the later 1 is
  // ignored. Set 0 is unaffected, since the sets are kept apart.
  workflow.setCalibrationStandard(1, 1);
  EXPECT_EQ(workflow.calibrationStandard(1), 3);
  EXPECT_EQ(workflow.calibrationStandard(0), -1);
}

TEST(WorkFlow, IlluminationModesOfASetWithoutListAreEmptyAndCommonModesAreFound) {
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  // Filled beforehand to show that asking for a set without a list empties the output instead of
  // leaving it as it was.
  KvCT::IlluminationModeList out = modes({eIlluminationM0});
  workflow.illuminationModes(1, out);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_FALSE(workflow.haveCommonIlluminationMode());
  workflow.setIlluminationModes(0, modes({eIlluminationM0, eIlluminationM2}));
  // {M0, M2} and {M1} share nothing. The next list, {M1, M2}, shares M2 and turns the answer to
  // true.
  workflow.setIlluminationModes(1, modes({eIlluminationM1}));
  EXPECT_FALSE(workflow.haveCommonIlluminationMode());
  // A list is simply replaced by a later one, unlike a condition, which has to be cleared first.
  workflow.setIlluminationModes(1, modes({eIlluminationM1, eIlluminationM2}));
  EXPECT_TRUE(workflow.haveCommonIlluminationMode());
  workflow.illuminationModes(1, out);
  EXPECT_EQ(out, modes({eIlluminationM1, eIlluminationM2}));
}

TEST(WorkFlow, BaseAnswersOfTheVirtualOperations) {
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  // One entry goes in so that the size check shows the base neither adds to nor empties the map
  // while it reports success.
  QMap<QString, QString> attributes{{QStringLiteral("Kept"), QStringLiteral("1")}};
  EXPECT_TRUE(workflow.saveCustomAttributes(attributes));
  EXPECT_EQ(attributes.size(), 1);
  EXPECT_TRUE(workflow.loadCustomAttributes(attributes));
  EXPECT_EQ(workflow.workflowName(), QStringLiteral("Workflow"));
  EXPECT_TRUE(workflow.usesPrinterAndPaper());
  // The base has no model of its own: the answer is null until gMeasurementModel is set and then
  // follows that pointer.
  EXPECT_EQ(workflow.measurementModel(), nullptr);
  MeasurementModel model;
  gMeasurementModel = &model;
  EXPECT_EQ(workflow.measurementModel(), &model);
  gMeasurementModel = nullptr;
}

TEST(WorkFlow, OkBoxesGoThroughThePresenterTitledWithTheApplicationNameAndAnArrowCursor) {
  struct Shown {
    MessagePresenter::Kind kind;
    QString title, text;
    Qt::CursorShape cursor;
  };
  QList<Shown> shown;
  MessagePresenter::setPresenter([&](MessagePresenter::Kind kind, QWidget*, const QString& title, const QString& text) {
    // Read while the box would be on screen, as the override cursor is gone again once the call
    // returns. With no override, Qt returns null; BitmapCursor then stands in, so the arrow check
    // fails instead of a null pointer being read.
    const QCursor* cursor = QApplication::overrideCursor();
    shown.append({kind, title, text, cursor ? cursor->shape() : Qt::BitmapCursor});
  });
  WorkFlow::showError(QStringLiteral("Chart not loaded."));
  WorkFlow::showWarning(QStringLiteral("Careful."));
  WorkFlow::showInformation(QStringLiteral("Default values will be applied."));
  // The presenter refers to the local list and must be dropped before the test ends.
  MessagePresenter::setPresenter({});
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].kind, MessagePresenter::Kind::Critical);
  EXPECT_EQ(shown[1].kind, MessagePresenter::Kind::Warning);
  EXPECT_EQ(shown[2].kind, MessagePresenter::Kind::Information);
  EXPECT_EQ(shown[0].title, QCoreApplication::applicationName());
  EXPECT_EQ(shown[0].text, QStringLiteral("Chart not loaded."));
  for (const Shown& s : shown) EXPECT_EQ(s.cursor, Qt::ArrowCursor);
  // Each box has to take back the arrow it pushed; an override left on Qt's cursor stack would
  // outlive the box.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WorkFlow, ShowQuestionIsTrueOnlyForYes) {
  for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
    // The question box runs its own event loop inside showQuestion(), so the click has to be
    // queued first. The timer fires in that nested loop, when the box is the active modal widget.
    QTimer::singleShot(0, [button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box->button(button)->click();
    });
    EXPECT_EQ(WorkFlow::showQuestion(QStringLiteral("Continue?")), button == QMessageBox::Yes);
  }
}

namespace {

// Records what the message presenter was asked to show, for the duration of
// a test.
struct ShownBoxes {
  QList<QPair<MessagePresenter::Kind, QString>> boxes;
  // The presenter keeps this object's address, so an instance must stay where it was built and
  // must not be copied.
  ShownBoxes() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) {
      boxes.append({kind, text});
    });
  }
  // Clears the presenter altogether instead of restoring an earlier one, so only one recorder may
  // be alive at a time.
  ~ShownBoxes() { MessagePresenter::setPresenter({}); }
};

// Answers the next question box with the button.
void answerNextQuestion(QMessageBox::StandardButton button, QString* text = nullptr) {
  // Must be called before the operation that asks. The text pointer is kept until the timer fires,
  // so its target has to live that long.
  QTimer::singleShot(0, [button, text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Taken before the click, which closes the box.
    if (text) *text = box->text();
    box->button(button)->click();
  });
}

KvCT::Patch cmykTargetPatch() {
  KvCT::Patch patch;
  // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function has
  // to return a patch.
  EXPECT_TRUE(patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{10, 20, 30, 40})));
  return patch;
}

} // namespace

TEST(WorkFlow, DestroyingAWorkflowThatIsNotCurrentLeavesTheCurrentOne) {
  // The destructor may clear the current pointer only when it points to the object being
  // destroyed. Both a plain workflow on the stack and a derived one on the heap are tried.
  WorkFlow* current = WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  { WorkFlow scratch(WorkflowKind::DataAnalysis); }
  EXPECT_EQ(WorkFlow::getInstance(), current);
  delete new LinkProfileWorkflow(WorkflowKind::DeviceLinkProfile);
  EXPECT_EQ(WorkFlow::getInstance(), current);
}

TEST(WorkFlow, ReplacingDetachesTheOldWorkflowBeforeDeletingItAndAttachesTheNewOne) {
  MeasurementModel model;
  gMeasurementModel = &model;
  QStringList calls;
  WorkFlow* old = WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  // QObject emits destroyed() from its destructor, so the entry marks the moment of the actual
  // deletion.
  QObject::connect(old, &QObject::destroyed, [&] { calls << QStringLiteral("destroyed"); });
  // Installed after the old workflow was created, so the list holds only the calls caused by the
  // replacement.
  WorkFlow::setMeasurementViewHost(
      [&](MeasurementModel* bound) {
        calls << (bound == &model ? QStringLiteral("attach shared model") : QStringLiteral("attach other"));
      },
      [&] { calls << QStringLiteral("detach"); });
  WorkFlow* made = WorkFlow::createInstance(WorkflowKind::ProjectorProfile);
  // Both hooks capture locals, so they are removed before the test ends; the same goes for the
  // model pointer below.
  WorkFlow::setMeasurementViewHost({}, {});
  gMeasurementModel = nullptr;
  // The view has to let go before the old workflow dies, since a model owned by that workflow
  // would die with it. Only then is the new workflow's model attached, here the shared one.
  EXPECT_EQ(calls, (QStringList{QStringLiteral("detach"), QStringLiteral("destroyed"),
                                QStringLiteral("attach shared model")}));
  EXPECT_EQ(WorkFlow::getInstance(), made);
  // The projector kind is one of the display kinds, so the display getter finds it too.
  EXPECT_EQ(DisplayWorkflow::getInstance(), made);
}

TEST(WorkFlow, PerWorkflowStateNeverSurvivesAReplacement) {
  WorkFlow* first = WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  first->setMeasurementCondition(0, 1);
  // 1 and 2 differ, but no set has a list of conditions to offer, so no dialog opens and the test
  // does not block.
  first->setMeasurementCondition(1, 2);
  first->setCalibrationStandard(1, 3);
  // Deletes the first workflow; its pointer must not be used from here on. The kind is the same on
  // purpose, to show that even then nothing is carried over.
  WorkFlow* second = WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  EXPECT_EQ(second->measurementCondition(0), -1);
  EXPECT_EQ(second->calibrationStandard(1), -1);
  EXPECT_TRUE(second->mismatchMessage.isEmpty());
}

TEST(WorkFlow, DisplayGetterLogsWhenTheCurrentWorkflowIsAnotherKind) {
  registerProgramServices();  // the measure-chart workflows stand with their pages
  WorkFlow::createInstance(WorkflowKind::MeasureChart);
  // This getter writes an error when another kind is current, while the scanner and print-chart
  // getters return null without logging when there is no workflow.
  EXPECT_EQ(DisplayWorkflow::getInstance(), nullptr);
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("DisplayWorkflow error.")));
}

TEST(WorkFlow, ProfileModelFollowsTheCurrentType) {
  // The two addresses only serve as distinct markers to compare; nothing may read through them.
  auto* printer = reinterpret_cast<IccProfileModel*>(0x1000);
  auto* display = reinterpret_cast<IccProfileModel*>(0x2000);
  gPrinterIccProfileModel = printer;
  gDisplayIccProfileModel = display;
  // Printer kinds map to the printer model, 1 to 4 to the display model, and 7, 18 and 26 to none,
  // although both globals are set.
  const QMap<int, IccProfileModel*> expected{{5, printer},  {6, printer},  {8, printer},  {29, printer},
                                             {30, printer}, {1, display},  {2, display},  {3, display},
                                             {4, display},  {7, nullptr},  {18, nullptr}, {26, nullptr}};
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    WorkFlow workflow(toWorkflowKind(it.key()));
    EXPECT_EQ(workflow.iccProfileModel(), it.value()) << it.key();
  }
  // These addresses belong to no object, so they must not stay behind for later code to use.
  gPrinterIccProfileModel = nullptr;
  gDisplayIccProfileModel = nullptr;
}

TEST(WorkFlow, LegacyChartFlagReachesTheMeasurementModelsChartOrIsLogged) {
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  // Has to come first, while there is no model: the call then only logs. The same call further
  // down reaches the chart through gMeasurementModel.
  workflow.setUseLegacyTestChart(true);
  EXPECT_TRUE(logFileText("Logger.txt").contains(
      QLatin1String("Internal error - MeasurementModel not defined in Workflow.")));
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  gMeasurementModel = &model;
  workflow.setUseLegacyTestChart(true);
  EXPECT_TRUE(chart.getUseLegacyTestChart());
  workflow.setUseLegacyTestChart(false);
  EXPECT_FALSE(chart.getUseLegacyTestChart());
  gMeasurementModel = nullptr;
}

namespace {

// A kind that keeps its state only in custom attributes and leaves saving
// and loading to the base.
class WorkFlowTestAttributesKind : public WorkFlow {
 public:
  WorkFlowTestAttributesKind() : WorkFlow(WorkflowKind::PrinterProfilePro) {}
  // The only override: loading is left to the base, so what the save test finds in the map can
  // only come through this function.
  bool saveCustomAttributes(QMap<QString, QString>& attributes) override {
    attributes.insert(QStringLiteral("NumberPatchRows"), QStringLiteral("3"));
    return true;
  }
};

} // namespace

TEST(WorkFlow, SaveAndLoadAttributesUseTheKindsCustomAttributes) {
  WorkFlowTestAttributesKind kind;
  QMap<QString, QString> attributes;
  // Called through the base type to show that saveAttributes() reaches the kind's override by
  // virtual dispatch.
  WorkFlow& base = kind;
  EXPECT_TRUE(base.saveAttributes(QStringLiteral("unused.cwxf"), attributes));
  EXPECT_EQ(attributes.value(QStringLiteral("NumberPatchRows")), QStringLiteral("3"));
  WorkFlow plain(WorkflowKind::PrinterProfilePro);
  // A plain workflow accepts attributes it has no use for, and an empty path does not make loading
  // fail.
  EXPECT_TRUE(plain.loadAttributes(QString(), attributes));
  EXPECT_FALSE(plain.canImport(Step::DefineChart));
}

TEST(WorkFlow, ColorSpaceCheckAcceptsOnlyThePrinterKinds) {
  struct Case {
    int colorSpace;
    bool accepted;
  };
  // The cases sit around both ends of the accepted values: -1, a chart without a setting, and 6
  // are refused, while 0, 1 and 5 pass.
  const Case cases[] = {{-1, false}, {0, true}, {1, true}, {5, true}, {6, false}};
  for (const Case& c : cases) {
    // A new recorder for each case, so the box count starts at zero.
    ShownBoxes shown;
    WorkFlow workflow(WorkflowKind::PrinterProfilePro);
    TestChartInfo chart;
    chart.colorSpace = c.colorSpace;
    EXPECT_EQ(workflow.checkColorSpace(&chart), c.accepted) << c.colorSpace;
    if (c.accepted) {
      EXPECT_TRUE(shown.boxes.isEmpty());
    } else {
      ASSERT_EQ(shown.boxes.size(), 1);
      EXPECT_EQ(shown.boxes[0].first, MessagePresenter::Kind::Critical);
      EXPECT_EQ(shown.boxes[0].second,
                QStringLiteral("Cannot import this file.\n\nColorspace setting not found or not supported."));
    }
  }
}

TEST(WorkFlow, PatchSizeCheckInformsAboutMissingSizesButNeverRefuses) {
  struct Case {
    int type;
    double widthMm, heightMm;
    bool informs;
  };
  // Either side alone is enough to inform: a width of 0.005 mm counts as no size, and so does a
  // height of 0. Type 26 stays silent even with both sizes absent.
  const Case cases[] = {{6, 0.005, 6, true}, {6, 6, 0, true}, {6, 6, 6, false}, {26, 0.005, 0, false}};
  for (const Case& c : cases) {
    ShownBoxes shown;
    WorkFlow workflow(toWorkflowKind(c.type));
    TestChartInfo chart;
    // The table is in millimetres and the chart takes centimetres, so 6 becomes 0.6 and 0.005
    // becomes 0.0005.
    chart.setPatchSizeWidthValueCm(c.widthMm / 10);
    chart.setPatchSizeHeightValueCm(c.heightMm / 10);
    // The result is true in each case; the box only informs and does not stop the import.
    EXPECT_TRUE(workflow.checkPatchSize(&chart));
    ASSERT_EQ(shown.boxes.size(), c.informs ? 1 : 0) << c.type << " " << c.widthMm;
    if (c.informs) {
      EXPECT_EQ(shown.boxes[0].first, MessagePresenter::Kind::Information);
      EXPECT_TRUE(shown.boxes[0].second.startsWith(QLatin1String("This file does not contain patch size information.")));
    }
  }
}

TEST(WorkFlow, ImportCheckStopsAtARefusedColorSpace) {
  ShownBoxes shown;
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  TestChartInfo chart;
  chart.colorSpace = 9;
  EXPECT_FALSE(workflow.checkImport(&chart));
  // One box means the check ended at the colour space. The chart has no patch size either, so
  // going on would have added a second one.
  EXPECT_EQ(shown.boxes.size(), 1);
  chart.colorSpace = 1;
  EXPECT_TRUE(workflow.checkImport(&chart));
  // The count includes the earlier refusal: the accepted colour space adds nothing and the absent
  // patch size adds one information box.
  EXPECT_EQ(shown.boxes.size(), 2);
  EXPECT_EQ(shown.boxes[1].first, MessagePresenter::Kind::Information);
}

TEST(WorkFlow, ChartColorSpaceFromTheCoreTargetsIsUsedButNotStored) {
  // The 1 sets the workflow's colour space to CMYK, which is also what the chart's target patch
  // contains.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  chart.setCorePatches({cmykTargetPatch()});
  ShownBoxes shown;
  EXPECT_TRUE(WorkFlow::checkChartColorSpace(&chart));
  // The colour space found from the patches serves the comparison only; the chart's own setting
  // stays unset, and the user is not asked.
  EXPECT_EQ(chart.colorSpace, -1);
  EXPECT_TRUE(shown.boxes.isEmpty());
}

TEST(WorkFlow, ChartColorSpaceDifferentFromTheWorkflowsIsRefusedWithBothNames) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  chart.colorSpace = 0;
  ShownBoxes shown;
  // The inner handler checks the message and rethrows, so that EXPECT_THROW still sees the
  // exception and its type.
  EXPECT_THROW(
      {
        try {
          WorkFlow::checkChartColorSpace(&chart);
        } catch (const Exception& e) {
          EXPECT_EQ(e.message(), QStringLiteral("Command canceled."));
          throw;
        }
      },
      Exception);
  // The reason goes to the user in the box, while the exception only says that the command was
  // cancelled. The chart keeps its own setting, 0 for RGB.
  ASSERT_EQ(shown.boxes.size(), 1);
  EXPECT_EQ(shown.boxes[0].second, QStringLiteral("Chart not loaded.\n\nChart colorspace (RGB) does not match the "
                                                  "current workflow colorspace (CMYK)."));
  EXPECT_EQ(chart.colorSpace, 0);
}

TEST(WorkFlow, UndeterminedChartColorSpaceIsAskedAndAYesIsStored) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 2);
  TestChartInfo chart;
  QString question;
  // Queued before the check, which waits in the question box until it is answered.
  answerNextQuestion(QMessageBox::Yes, &question);
  EXPECT_TRUE(WorkFlow::checkChartColorSpace(&chart));
  // Yes writes the workflow's value, 2 for CMYK + 1, into the chart. No, tried below on a fresh
  // chart, throws and leaves it at -1.
  EXPECT_EQ(chart.colorSpace, 2);
  EXPECT_EQ(question, QStringLiteral("The colorspace of this workflow is set to CMYK + 1.\nThe chart does not contain a "
                                     "colorspace setting.\nDoes it contain measurements of CMYK + 1 patches?"));
  TestChartInfo refused;
  answerNextQuestion(QMessageBox::No);
  EXPECT_THROW(WorkFlow::checkChartColorSpace(&refused), Exception);
  EXPECT_EQ(refused.colorSpace, -1);
}

namespace {

// What the next resolve dialog showed, and how it was answered.
struct MismatchDialogSeen {
  bool shown = false;
  QStringList choices[2];
  // Stays at -1 for a set whose side of the dialog has no choice box.
  int preselected[2] = {-1, -1};
  QString message;
};

// Answers the next resolve dialog (choosing the positions given, -1 leaves
// a side alone) and records what it showed. Events are drained after the
// operation under test, so a dialog that never opened leaves nothing behind.
void answerNextMismatchDialog(MismatchDialogSeen* seen, bool accept, int choiceA = -1, int choiceB = -1) {
  // Copies the pointer and not the record, so the record has to live until the event has run; the
  // processEvents() after each operation sees to that.
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<ResolveMismatchDialog*>(QApplication::activeModalWidget());
    // No failure here, since some tests expect that no dialog opens and check the shown flag
    // themselves.
    if (!dialog) return;
    seen->shown = true;
    const int chosen[2] = {choiceA, choiceB};
    for (int set = 0; set < 2; ++set) {
      // The dialog counts its sides from 1, the arrays here from 0. A null box means that this set
      // has nothing to choose from.
      QComboBox* box = dialog->choiceBox(set + 1);
      if (!box) continue;
      for (int i = 0; i < box->count(); ++i) seen->choices[set] << box->itemText(i);
      // Read before the new position is set, or the record would hold the test's choice instead of
      // the dialog's.
      seen->preselected[set] = box->currentIndex();
      if (chosen[set] >= 0) box->setCurrentIndex(chosen[set]);
    }
    accept ? dialog->accept() : dialog->reject();
  });
}

// At namespace scope so that the clock function can read it without a capture and tests can move
// the time forward.
qint64 fakeMismatchClock = 0;

struct FakeMismatchClock {
  // Sets the start time before installing the clock, so the first reading is already the wanted
  // one. The unit is milliseconds: the two-second block is checked as 2000.
  explicit FakeMismatchClock(qint64 start) {
    fakeMismatchClock = start;
    WorkFlow::setMismatchDialogClock([] { return fakeMismatchClock; });
  }
  ~FakeMismatchClock() { WorkFlow::setMismatchDialogClock({}); }
};

} // namespace

TEST(WorkFlowMismatchDialog, AcceptingMatchingChoicesClearsTheMismatchAndSignalsOncePerChangedSet) {
  FakeMismatchClock clock(1000);
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  QList<int> signalled;
  QObject::connect(&workflow, &WorkFlow::sgUpdateIllumination, [&](int condition) { signalled << condition; });
  workflow.setIlluminationModes(0, modes({eIlluminationM0, eIlluminationM1, eIlluminationM2}));
  workflow.setIlluminationModes(1, modes({eIlluminationM0, eIlluminationM2}));
  // With only one condition recorded there is nothing to compare yet; the dialog opens inside the
  // later call for set 1.
  workflow.setMeasurementCondition(0, 1);
  MismatchDialogSeen seen;
  // Position 0 is M0 in both lists, so the accepted choices match.
  answerNextMismatchDialog(&seen, true, 0, 0);
  workflow.setMeasurementCondition(1, 2);
  QCoreApplication::processEvents();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.choices[0],
            (QStringList{QStringLiteral("M0 (UV Included)"), QStringLiteral("M1 (D50)"), QStringLiteral("M2 (UV Excluded)")}));
  EXPECT_EQ(seen.choices[1], (QStringList{QStringLiteral("M0 (UV Included)"), QStringLiteral("M2 (UV Excluded)")}));
  // Each side starts at its recorded condition: position 1 is M1 in the first list but M2 in the
  // second, which has no M1.
  EXPECT_EQ(seen.preselected[0], 1);
  EXPECT_EQ(seen.preselected[1], 1);
  // Set 0 goes from 1 to 0 and set 1 from 2 to 0, so the new condition is signalled twice.
  EXPECT_EQ(signalled, (QList<int>{0, 0}));
  EXPECT_EQ(workflow.measurementCondition(0), 0);
  EXPECT_EQ(workflow.measurementCondition(1), 0);
  EXPECT_TRUE(workflow.mismatchMessage.isEmpty());
  EXPECT_TRUE(workflow.conditionsChangedInDialog());
}

TEST(WorkFlowMismatchDialog, OnlyTheSetThatChangedIsSignalled) {
  FakeMismatchClock clock(1000);
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  QList<int> signalled;
  QObject::connect(&workflow, &WorkFlow::sgUpdateIllumination, [&](int condition) { signalled << condition; });
  workflow.setIlluminationModes(0, modes({eIlluminationM1, eIlluminationM2}));
  workflow.setIlluminationModes(1, modes({eIlluminationM1, eIlluminationM2}));
  workflow.setMeasurementCondition(0, 1);
  MismatchDialogSeen seen;
  // Position 1 is M2 on both sides. Set 0 changes from 1 to 2, while set 1 already holds 2 and
  // sends no signal.
  answerNextMismatchDialog(&seen, true, 1, 1);
  workflow.setMeasurementCondition(1, 2);
  QCoreApplication::processEvents();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(signalled, QList<int>{2});
  EXPECT_EQ(workflow.measurementCondition(0), 2);
  EXPECT_TRUE(workflow.mismatchMessage.isEmpty());
}

TEST(WorkFlowMismatchDialog, RejectedDialogChangesNothingAndBlocksForTwoSecondsAfterClosing) {
  FakeMismatchClock clock(1000);
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  workflow.setIlluminationModes(0, modes({eIlluminationM1, eIlluminationM2, eIlluminationM3}));
  workflow.setIlluminationModes(1, modes({eIlluminationM1, eIlluminationM2, eIlluminationM3}));
  workflow.setMeasurementCondition(0, 1);
  MismatchDialogSeen first;
  // The choices are moved to M1 on both sides before rejecting, which shows that a rejected dialog
  // discards them.
  answerNextMismatchDialog(&first, false, 0, 0);
  workflow.setMeasurementCondition(1, 2);
  QCoreApplication::processEvents();
  ASSERT_TRUE(first.shown);
  EXPECT_EQ(workflow.measurementCondition(0), 1);
  EXPECT_EQ(workflow.measurementCondition(1), 2);
  EXPECT_FALSE(workflow.mismatchMessage.isEmpty());
  EXPECT_FALSE(workflow.conditionsChangedInDialog());

  struct Step {
    qint64 at;
    int condition;
    bool dialog;
  };
  // The dialog closed at 1000. At 2999 only 1999 ms have passed and none opens; at 3000 the full
  // 2000 ms are over and one does.
  const Step steps[] = {{2999, 3, false}, {3000, 2, true}};
  for (const Step& step : steps) {
    fakeMismatchClock = step.at;
    // Lets the next condition be recorded. Set 0 stays at 1, so both 3 and 2 are a mismatch again.
    workflow.clearMeasurementCondition(1);
    MismatchDialogSeen seen;
    answerNextMismatchDialog(&seen, false);
    workflow.setMeasurementCondition(1, step.condition);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.shown, step.dialog) << step.at;
    // The texts follow every mismatch, blocked or not.
    EXPECT_EQ(workflow.conditionName[1], step.condition == 3 ? QStringLiteral("M3") : QStringLiteral("M2"));
    EXPECT_FALSE(workflow.mismatchMessage.isEmpty());
  }
}

TEST(WorkFlowMismatchDialog, DisabledCheckOrBothListsEmptyShowNoDialog) {
  FakeMismatchClock clock(1000);
  {
    WorkFlow workflow(WorkflowKind::PrinterProfilePro);
    workflow.setMismatchCheckEnabled(false);
    workflow.setIlluminationModes(0, modes({eIlluminationM1, eIlluminationM2}));
    workflow.setIlluminationModes(1, modes({eIlluminationM1, eIlluminationM2}));
    workflow.setMeasurementCondition(0, 1);
    MismatchDialogSeen seen;
    answerNextMismatchDialog(&seen, true, 0, 0);
    workflow.setMeasurementCondition(1, 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(seen.shown);
    // With the check off, the texts are still set although no dialog opens.
    EXPECT_FALSE(workflow.mismatchMessage.isEmpty());
  }
  {
    WorkFlow workflow(WorkflowKind::PrinterProfilePro);
    workflow.setMeasurementCondition(0, 1);
    MismatchDialogSeen seen;
    answerNextMismatchDialog(&seen, true);
    workflow.setMeasurementCondition(1, 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(seen.shown);
    // With the check on and nothing to choose on either side, 1 against 2 leaves no text either;
    // with the check off the texts are set even without lists.
    EXPECT_TRUE(workflow.mismatchMessage.isEmpty());
    // No block followed: a mismatch with conditions to offer opens at once.
    workflow.setIlluminationModes(1, modes({eIlluminationM1, eIlluminationM2}));
    workflow.clearMeasurementCondition(1);
    MismatchDialogSeen next;
    answerNextMismatchDialog(&next, false);
    workflow.setMeasurementCondition(1, 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(next.shown);
  }
}

TEST(WorkFlowMismatchDialog, ASetWithoutChoicesKeepsItsConditionWhenTheOtherIsChosen) {
  FakeMismatchClock clock(1000);
  WorkFlow workflow(WorkflowKind::PrinterProfilePro);
  QList<int> signalled;
  QObject::connect(&workflow, &WorkFlow::sgUpdateIllumination, [&](int condition) { signalled << condition; });
  workflow.setIlluminationModes(1, modes({eIlluminationM1, eIlluminationM2}));
  workflow.setMeasurementCondition(0, 0);
  MismatchDialogSeen seen;
  // Set 0 is left alone; position 1 of set 1 is M2, so its condition goes from the 1 just recorded
  // to 2.
  answerNextMismatchDialog(&seen, true, -1, 1);
  workflow.setMeasurementCondition(1, 1);
  QCoreApplication::processEvents();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(workflow.measurementCondition(0), 0);
  EXPECT_EQ(workflow.measurementCondition(1), 2);
  EXPECT_EQ(signalled, QList<int>{2});
  EXPECT_EQ(workflow.conditionName[1], QStringLiteral("M2"));
  // Accepting does not have to resolve the mismatch: M0 against M2 remains, and the texts now name
  // the new pair.
  EXPECT_FALSE(workflow.mismatchMessage.isEmpty());
}

// A set that offers no conditions shows the one it was measured in, on
// either side, never the form's "<ChoiceA>" or "<ChoiceB>".
TEST(WorkFlowMismatchDialog, ASetWithoutChoicesShowsItsOwnConditionAndNoPlaceholder) {
  for (int empty = 0; empty < 2; ++empty) {
    SCOPED_TRACE(empty);
    // The second round starts 10000 ms after the first, well beyond the 2000 ms block that follows
    // a closed dialog.
    FakeMismatchClock clock(1000 + 10000 * empty);
    WorkFlow workflow(WorkflowKind::PrinterProfilePro);
    // Only the other side gets a list, so each round tests the side without choices once as set 0
    // and once as set 1.
    workflow.setIlluminationModes(1 - empty, modes({eIlluminationM1, eIlluminationM2}));
    workflow.setMeasurementCondition(empty, 0);
    QString shown[2];
    bool visible[2] = {false, false};
    bool opened = false;
    // Reads the labels itself, since the shared helper records only the choice boxes. The locals
    // taken by reference outlive the timer because events are drained before the round ends.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ResolveMismatchDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      opened = true;
      for (int side = 1; side <= 2; ++side) {
        shown[side - 1] = dialog->singleChoiceLabel(side)->text();
        // isHidden() tells whether the label itself was hidden, whatever the state of its parents.
        visible[side - 1] = !dialog->singleChoiceLabel(side)->isHidden();
      }
      dialog->accept();
    });
    workflow.setMeasurementCondition(1 - empty, 1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(opened);
    EXPECT_EQ(shown[empty], QStringLiteral("M0 (UV Included)"));
    EXPECT_TRUE(visible[empty]);
    // A side with a list shows its choice box instead, so its label stays hidden.
    EXPECT_FALSE(visible[1 - empty]);
    // What shows is never a placeholder (the other side shows its list).
    for (int set = 0; set < 2; ++set)
      if (visible[set]) EXPECT_FALSE(shown[set].startsWith(QLatin1Char('<'))) << shown[set].toStdString();
    // Accepted, the set keeps its condition.
    EXPECT_EQ(workflow.measurementCondition(empty), 0);
  }
}
