#include "DeviceColorValues.h"
#include "Exception.h"
#include "LinkProfileWorkflow.h"
#include "LogLines.h"
#include "MeasurePrintChartWorkflow.h"
#include "MeasurementModel.h"
#include "MessagePresenter.h"
#include "ScannerProfileWorkflow.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

KvCT::IlluminationModeList modes(std::initializer_list<eIlluminationMode> list) { return KvCT::IlluminationModeList(list); }

} // namespace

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
  EXPECT_FALSE(logFileText("Logger.txt").contains(QLatin1String("error.")));
  EXPECT_EQ(LinkProfileWorkflow::getInstance(), nullptr);
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("LinkProfileWorkflow error.")));
}

TEST(WorkFlow, CreateInstanceMakesTheKindOfTheTypeCurrentAndReplacesTheOldOne) {
  struct Case {
    int type;
    const char* className;
  };
  const Case cases[] = {{1, "DisplayWorkflow"},           {12, "DisplayWorkflow"},
                        {16, "ScannerProfileWorkflow"},   {17, "ScannerProfileWorkflow"},
                        {18, "MeasurePrintChartWorkflow"}, {20, "LinkProfileWorkflow"},
                        {6, "WorkFlow"},                  {0, "WorkFlow"}};
  for (const Case& c : cases) {
    WorkFlow* created = WorkFlow::createInstance(c.type);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(WorkFlow::getInstance(), created);
    EXPECT_STREQ(created->metaObject()->className(), c.className) << c.type;
    EXPECT_EQ(WorkFlow::currentType(), c.type);
  }
  WorkFlow::createInstance(18);
  EXPECT_NE(MeasurePrintChartWorkflow::getInstance(), nullptr);
  EXPECT_EQ(ScannerProfileWorkflow::getInstance(), nullptr);
  WorkFlow::createInstance(17);
  EXPECT_NE(ScannerProfileWorkflow::getInstance(), nullptr);
  EXPECT_EQ(MeasurePrintChartWorkflow::getInstance(), nullptr);
}

TEST(WorkFlow, DeletingTheCurrentWorkflowClearsIt) {
  delete WorkFlow::createInstance(6);
  EXPECT_THROW(WorkFlow::getInstance(), Exception);
}

TEST(WorkFlow, DataSetLabelsFollowTheType) {
  const WorkFlow analysis(15), optimisation(7), printer(6);
  EXPECT_EQ(analysis.dataSetLabel[0], QStringLiteral("Measured Data"));
  EXPECT_EQ(analysis.dataSetLabel[1], QStringLiteral("Target Data"));
  EXPECT_EQ(optimisation.dataSetLabel[0], QStringLiteral("Measurements"));
  EXPECT_EQ(optimisation.dataSetLabel[1], QStringLiteral("Profile"));
  EXPECT_EQ(printer.dataSetLabel[1], QStringLiteral("Reference"));
}

TEST(WorkFlow, MeasurementConditionIsRecordedPerDataSetAndReplacedOnlyAfterClearing) {
  WorkFlow workflow(6);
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
  EXPECT_TRUE(workflow.mismatchMessage.isEmpty());
}

TEST(WorkFlow, RecordingNoneReadsAsNoneAndRaisesNothing) {
  WorkFlow workflow(6);
  workflow.setMeasurementCondition(1, 2);
  workflow.setMeasurementCondition(0, -1);
  EXPECT_EQ(workflow.measurementCondition(0), -1);
  EXPECT_TRUE(workflow.mismatchMessage.isEmpty());
  // -1 is stored: a later condition needs a clear first.
  workflow.setMeasurementCondition(0, 1);
  EXPECT_EQ(workflow.measurementCondition(0), -1);
}

TEST(WorkFlow, MismatchAdviceFollowsTheAvailableConditions) {
  const QString headline = QStringLiteral(
      "Measurement Condition Mismatch.\n\nThis can increase color deviations on papers that contain Optical "
      "Brightening Agents.\n");
  struct Case {
    KvCT::IlluminationModeList setA, setB;
    QString advice;
  };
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
    WorkFlow workflow(6);
    workflow.setIlluminationModes(0, c.setA);
    workflow.setIlluminationModes(1, c.setB);
    workflow.setMeasurementCondition(0, 1);
    workflow.setMeasurementCondition(1, 2);
    EXPECT_EQ(workflow.mismatchMessage, headline);
    EXPECT_EQ(workflow.mismatchAdvice, c.advice);
    EXPECT_EQ(workflow.conditionName[0], QStringLiteral("M1"));
    EXPECT_EQ(workflow.conditionName[1], QStringLiteral("M2"));
  }
}

TEST(WorkFlow, MatchingConditionsClearTheMismatch) {
  WorkFlow workflow(6);
  workflow.setMeasurementCondition(0, 1);
  workflow.setMeasurementCondition(1, 2);
  ASSERT_FALSE(workflow.mismatchMessage.isEmpty());
  workflow.clearMeasurementCondition(1);
  workflow.setMeasurementCondition(1, 1);
  EXPECT_TRUE(workflow.mismatchMessage.isEmpty());
}

TEST(WorkFlow, MismatchWithoutCommonConditionAndDisabledCheckStillSetsTheTexts) {
  WorkFlow workflow(6);
  workflow.setMismatchCheckEnabled(false);
  workflow.setMeasurementCondition(0, 0);
  workflow.setMeasurementCondition(1, 2);
  EXPECT_FALSE(workflow.mismatchMessage.isEmpty());
  EXPECT_TRUE(workflow.mismatchAdvice.contains(QLatin1String("either use measurements")));
}

TEST(WorkFlow, CalibrationStandardIsRecordedOnce) {
  WorkFlow workflow(6);
  EXPECT_EQ(workflow.calibrationStandard(1), -1);
  workflow.setCalibrationStandard(1, 3);
  workflow.setCalibrationStandard(1, 1);
  EXPECT_EQ(workflow.calibrationStandard(1), 3);
  EXPECT_EQ(workflow.calibrationStandard(0), -1);
}

TEST(WorkFlow, IlluminationModesOfASetWithoutListAreEmptyAndCommonModesAreFound) {
  WorkFlow workflow(6);
  KvCT::IlluminationModeList out = modes({eIlluminationM0});
  workflow.illuminationModes(1, out);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_FALSE(workflow.haveCommonIlluminationMode());
  workflow.setIlluminationModes(0, modes({eIlluminationM0, eIlluminationM2}));
  workflow.setIlluminationModes(1, modes({eIlluminationM1}));
  EXPECT_FALSE(workflow.haveCommonIlluminationMode());
  workflow.setIlluminationModes(1, modes({eIlluminationM1, eIlluminationM2}));
  EXPECT_TRUE(workflow.haveCommonIlluminationMode());
  workflow.illuminationModes(1, out);
  EXPECT_EQ(out, modes({eIlluminationM1, eIlluminationM2}));
}

TEST(WorkFlow, BaseAnswersOfTheVirtualOperations) {
  WorkFlow workflow(6);
  QMap<QString, QString> attributes{{QStringLiteral("Kept"), QStringLiteral("1")}};
  EXPECT_TRUE(workflow.saveCustomAttributes(attributes));
  EXPECT_EQ(attributes.size(), 1);
  EXPECT_TRUE(workflow.loadCustomAttributes(attributes));
  EXPECT_EQ(workflow.workflowName(), QStringLiteral("Workflow"));
  EXPECT_TRUE(workflow.usesPrinterAndPaper());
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
    const QCursor* cursor = QApplication::overrideCursor();
    shown.append({kind, title, text, cursor ? cursor->shape() : Qt::BitmapCursor});
  });
  WorkFlow::showError(QStringLiteral("Chart not loaded."));
  WorkFlow::showWarning(QStringLiteral("Careful."));
  WorkFlow::showInformation(QStringLiteral("Default values will be applied."));
  MessagePresenter::setPresenter({});
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].kind, MessagePresenter::Kind::Critical);
  EXPECT_EQ(shown[1].kind, MessagePresenter::Kind::Warning);
  EXPECT_EQ(shown[2].kind, MessagePresenter::Kind::Information);
  EXPECT_EQ(shown[0].title, QCoreApplication::applicationName());
  EXPECT_EQ(shown[0].text, QStringLiteral("Chart not loaded."));
  for (const Shown& s : shown) EXPECT_EQ(s.cursor, Qt::ArrowCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WorkFlow, ShowQuestionIsTrueOnlyForYes) {
  for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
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
  ShownBoxes() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) {
      boxes.append({kind, text});
    });
  }
  ~ShownBoxes() { MessagePresenter::setPresenter({}); }
};

// Answers the next question box with the button.
void answerNextQuestion(QMessageBox::StandardButton button, QString* text = nullptr) {
  QTimer::singleShot(0, [button, text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    if (text) *text = box->text();
    box->button(button)->click();
  });
}

KvCT::Patch cmykTargetPatch() {
  KvCT::Patch patch;
  EXPECT_TRUE(patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{10, 20, 30, 40})));
  return patch;
}

} // namespace

TEST(WorkFlow, DestroyingAWorkflowThatIsNotCurrentLeavesTheCurrentOne) {
  WorkFlow* current = WorkFlow::createInstance(6);
  { WorkFlow scratch(15); }
  EXPECT_EQ(WorkFlow::getInstance(), current);
  delete new LinkProfileWorkflow(20);
  EXPECT_EQ(WorkFlow::getInstance(), current);
}

TEST(WorkFlow, ReplacingDetachesTheOldWorkflowBeforeDeletingItAndAttachesTheNewOne) {
  MeasurementModel model;
  gMeasurementModel = &model;
  QStringList calls;
  WorkFlow* old = WorkFlow::createInstance(6);
  QObject::connect(old, &QObject::destroyed, [&] { calls << QStringLiteral("destroyed"); });
  WorkFlow::setMeasurementViewHost(
      [&](MeasurementModel* bound) {
        calls << (bound == &model ? QStringLiteral("attach shared model") : QStringLiteral("attach other"));
      },
      [&] { calls << QStringLiteral("detach"); });
  WorkFlow* made = WorkFlow::createInstance(2);
  WorkFlow::setMeasurementViewHost({}, {});
  gMeasurementModel = nullptr;
  EXPECT_EQ(calls, (QStringList{QStringLiteral("detach"), QStringLiteral("destroyed"),
                                QStringLiteral("attach shared model")}));
  EXPECT_EQ(WorkFlow::getInstance(), made);
  EXPECT_EQ(DisplayWorkflow::getInstance(), made);
}

TEST(WorkFlow, PerWorkflowStateNeverSurvivesAReplacement) {
  WorkFlow* first = WorkFlow::createInstance(6);
  first->setMeasurementCondition(0, 1);
  first->setMeasurementCondition(1, 2);
  first->setCalibrationStandard(1, 3);
  WorkFlow* second = WorkFlow::createInstance(6);
  EXPECT_EQ(second->measurementCondition(0), -1);
  EXPECT_EQ(second->calibrationStandard(1), -1);
  EXPECT_TRUE(second->mismatchMessage.isEmpty());
}

TEST(WorkFlow, DisplayGetterLogsWhenTheCurrentWorkflowIsAnotherKind) {
  WorkFlow::createInstance(18);
  EXPECT_EQ(DisplayWorkflow::getInstance(), nullptr);
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("DisplayWorkflow error.")));
}

TEST(WorkFlow, ProfileModelFollowsTheCurrentType) {
  auto* printer = reinterpret_cast<IccProfileModel*>(0x1000);
  auto* display = reinterpret_cast<IccProfileModel*>(0x2000);
  gPrinterIccProfileModel = printer;
  gDisplayIccProfileModel = display;
  const QMap<int, IccProfileModel*> expected{{5, printer},  {6, printer},  {8, printer},  {29, printer},
                                             {30, printer}, {1, display},  {2, display},  {3, display},
                                             {4, display},  {7, nullptr},  {18, nullptr}, {26, nullptr}};
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    WorkFlow workflow(it.key());
    EXPECT_EQ(workflow.iccProfileModel(), it.value()) << it.key();
  }
  gPrinterIccProfileModel = nullptr;
  gDisplayIccProfileModel = nullptr;
}

TEST(WorkFlow, LegacyChartFlagReachesTheMeasurementModelsChartOrIsLogged) {
  WorkFlow workflow(6);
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

TEST(WorkFlow, SaveAndLoadAttributesUseTheKindsCustomAttributes) {
  MeasurePrintChartWorkflow chartWorkflow;
  chartWorkflow.setNumberPatchRows(3);
  QMap<QString, QString> attributes;
  WorkFlow& base = chartWorkflow;
  EXPECT_TRUE(base.saveAttributes(QStringLiteral("unused.cwxf"), attributes));
  EXPECT_EQ(attributes.value(QStringLiteral("NumberPatchRows")), QStringLiteral("3"));
  WorkFlow plain(6);
  EXPECT_TRUE(plain.loadAttributes(QString(), attributes));
  EXPECT_FALSE(plain.canImport(57));
}

TEST(WorkFlow, ColorSpaceCheckAcceptsOnlyThePrinterKinds) {
  struct Case {
    int colorSpace;
    bool accepted;
  };
  const Case cases[] = {{-1, false}, {0, true}, {1, true}, {5, true}, {6, false}};
  for (const Case& c : cases) {
    ShownBoxes shown;
    WorkFlow workflow(6);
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
  const Case cases[] = {{6, 0.005, 6, true}, {6, 6, 0, true}, {6, 6, 6, false}, {26, 0.005, 0, false}};
  for (const Case& c : cases) {
    ShownBoxes shown;
    WorkFlow workflow(c.type);
    TestChartInfo chart;
    chart.setPatchSizeWidthValueCm(c.widthMm / 10);
    chart.setPatchSizeHeightValueCm(c.heightMm / 10);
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
  WorkFlow workflow(6);
  TestChartInfo chart;
  chart.colorSpace = 9;
  EXPECT_FALSE(workflow.checkImport(&chart));
  EXPECT_EQ(shown.boxes.size(), 1);
  chart.colorSpace = 1;
  EXPECT_TRUE(workflow.checkImport(&chart));
  EXPECT_EQ(shown.boxes.size(), 2);
  EXPECT_EQ(shown.boxes[1].first, MessagePresenter::Kind::Information);
}

TEST(WorkFlow, ChartColorSpaceFromTheCoreTargetsIsUsedButNotStored) {
  WorkflowModel::setWorkflowType(6, 1);
  TestChartInfo chart;
  chart.setCorePatches({cmykTargetPatch()});
  ShownBoxes shown;
  EXPECT_TRUE(WorkFlow::checkChartColorSpace(&chart));
  EXPECT_EQ(chart.colorSpace, -1);
  EXPECT_TRUE(shown.boxes.isEmpty());
}

TEST(WorkFlow, ChartColorSpaceDifferentFromTheWorkflowsIsRefusedWithBothNames) {
  WorkflowModel::setWorkflowType(6, 1);
  TestChartInfo chart;
  chart.colorSpace = 0;
  ShownBoxes shown;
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
  ASSERT_EQ(shown.boxes.size(), 1);
  EXPECT_EQ(shown.boxes[0].second, QStringLiteral("Chart not loaded.\n\nChart colorspace (RGB) does not match the "
                                                  "current workflow colorspace (CMYK)."));
  EXPECT_EQ(chart.colorSpace, 0);
}

TEST(WorkFlow, UndeterminedChartColorSpaceIsAskedAndAYesIsStored) {
  WorkflowModel::setWorkflowType(6, 2);
  TestChartInfo chart;
  QString question;
  answerNextQuestion(QMessageBox::Yes, &question);
  EXPECT_TRUE(WorkFlow::checkChartColorSpace(&chart));
  EXPECT_EQ(chart.colorSpace, 2);
  EXPECT_EQ(question, QStringLiteral("The colorspace of this workflow is set to CMYK + 1.\nThe chart does not contain a "
                                     "colorspace setting.\nDoes it contain measurements of CMYK + 1 patches?"));
  TestChartInfo refused;
  answerNextQuestion(QMessageBox::No);
  EXPECT_THROW(WorkFlow::checkChartColorSpace(&refused), Exception);
  EXPECT_EQ(refused.colorSpace, -1);
}
