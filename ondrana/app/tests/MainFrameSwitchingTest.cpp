// The main frame's workflow switching against recording pages and models put
// under the role names the switching looks for.

#include "TestSupport.h"
#include "measurement/DefinePatchChartView.h"
#include "app/Customization.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/Logger.h"
#include "app/MainFrame.h"
#include "settings/MainFrameFlags.h"
#include "measurement/MeasurementModel.h"
#include "printerprofile/REZParametersModel.h"
#include "app/tests/MainFrameTestPages.h"
#include "analysis/DataAnalysisModel.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowButton.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/SlidingStackedWidget.h"
#include "app/PageRegistry.h"
#include "workflow/WorkflowView.h"
#include "app/HelpView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QAbstractAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QStringList& switchJournal() {
  static QStringList journal;
  return journal;
}

QString switchArgs(const QVariantList& args) {
  QStringList parts;
  for (const QVariant& arg : args) parts << arg.toString();
  return parts.join(QLatin1Char(','));
}

} // namespace

// A page or model under one role that writes every call it receives, the
// event of a page being left and its being shown into one journal.
class SwitchRecordingPage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool secondStatusFlag READ unused WRITE setSecondStatusFlag)
  Q_PROPERTY(int _gridMode READ unusedInt WRITE setGridMode)
  Q_PROPERTY(int _gridCount READ unusedInt WRITE setGridCount)
 public:
  explicit SwitchRecordingPage(const QString& role) { setObjectName(role); }
  TestChartInfo chart;

  bool unused() const { return false; }
  int unusedInt() const { return 0; }
  void setSecondStatusFlag(bool on) { record("secondStatusFlag=", {on}); }
  void setGridMode(int mode) { record("_gridMode=", {mode}); }
  void setGridCount(int value) { record("_gridCount=", {value}); }

 public slots:
  TestChartInfo* testChartInfo() { return &chart; }
  void resetForWorkflow(bool init) { record("resetForWorkflow", {init}); }
  void updateWorkflowType(bool reset) { record("updateWorkflowType", {reset}); }
  void resetForWorkflow(int kind, int colorSpace) { record("resetForWorkflow", {kind, colorSpace}); }
  void prepareForWorkflow() { record("prepareForWorkflow"); }
  void markWorkflowEntered() { record("markWorkflowEntered"); }
  void resetMeasurementCalibration(bool init) { record("resetMeasurementCalibration", {init}); }
  void setWorkflowType(int kind, int colorSpace) { record("setWorkflowType", {kind, colorSpace}); }
  void setWorkflowType(int kind) { record("setWorkflowType", {kind}); }
  void setDefaults(bool clearWhitePoint) { record("setDefaults", {clearWhitePoint}); }
  void initiateWorkflow(bool init) { record("initiateWorkflow", {init}); }
  void workflowChanged(bool init) { record("workflowChanged", {init}); }
  void workflowChanged() { record("workflowChanged"); }
  void resetForWorkflowType() { record("resetForWorkflowType"); }
  void resetUniformityInfo() { record("resetUniformityInfo"); }
  void useDisplayQualityCriteria() { record("useDisplayQualityCriteria"); }
  void setPageTitle(const QString& title) { record("setPageTitle", {title}); }
  void resetWedgeSelection() { record("resetWedgeSelection"); }
  void fillWedgeComboBox() { record("fillWedgeComboBox"); }
  void selectCriteriaForControlWedge() { record("selectCriteriaForControlWedge"); }
  void clearPrinterQAInfo() { record("clearPrinterQAInfo"); }
  void resetDataSetLabel() { record("resetDataSetLabel"); }
  void reset() { record("reset"); }
  void clearDataSetA() { record("clearDataSetA"); }
  void clearDataSetB() { record("clearDataSetB"); }
  void resetLegacyCharts() { record("resetLegacyCharts"); }
  void clearWhiteReference() { record("clearWhiteReference"); }
  void startWorkflow(bool init) { record("startWorkflow", {init}); }
  void onUpdateDeviceView() { record("onUpdateDeviceView"); }
  void setupAmbientMeasurement(const QString& identifier) { record("setupAmbientMeasurement", {identifier}); }
  void resetDisplayMeasurementInfo() { record("resetDisplayMeasurementInfo"); }
  void resetGreyChartState() { record("resetGreyChartState"); }
  void sgRebuildAssetView(int kind) { record("sgRebuildAssetView", {kind}); }
  void showStep(int step, QLabel* title, QLabel*, QScrollArea*) {
    record("showStep", {step});
    title->setText(QStringLiteral("scanning table %1").arg(step));
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Type(1001)) switchJournal() << QStringLiteral("left ") + objectName();
    if (event->type() == QEvent::Show) switchJournal() << QStringLiteral("shown ") + objectName();
    return QWidget::event(event);
  }

 private:
  void record(const char* what, const QVariantList& args = {}) {
    const QString name = QString::fromLatin1(what);
    switchJournal() << objectName() + QLatin1Char('.') + name +
                           (name.endsWith(QLatin1Char('=')) ? switchArgs(args)
                                                            : QLatin1Char('(') + switchArgs(args) + QLatin1Char(')'));
  }
};

namespace {

// Journals when a page of the program's own is left or shows, as the
// recording pages journal it themselves.
class SwitchShowJournal : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Type(1001)) switchJournal() << QStringLiteral("left ") + watched->objectName();
    if (event->type() == QEvent::Show) switchJournal() << QStringLiteral("shown ") + watched->objectName();
    return false;
  }
};

// The roles the frame makes as objects of their own classes; the others are
// recording pages. Calls to these are not in the journal.
bool switchRecorded(const QString& entry, const QHash<QString, SwitchRecordingPage*>& pages) {
  return pages.contains(entry.section(QLatin1Char('.'), 0, 0));
}

// Lets the left pane's slides run to their end.
bool switchWaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
  return vdt::test::runEventsUntil(done, milliseconds);
}

int switchLogCount(const QString& text) {
  QFile file(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath());
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return QString::fromUtf8(file.readAll()).count(text);
}

class MainFrameSwitchingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowSettings::instance()->setUseEasyMode(false);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) {
      boxes << QStringLiteral("%1|%2|%3").arg(int(kind)).arg(title, text);
    });
    Customization::setDisplayListProvider([] {
      DisplayInfo display;
      display.name = QStringLiteral("Test display");
      display.displayIndex = 0;
      return QList<DisplayInfo>{display};
    });
    StringsFactory::instance()->loadStrings();
    buildFrame();
  }
  // A frame whose registered pages and display models are recording pages;
  // the role `missingRole` has no creator.
  void buildFrame() {
    world = std::make_unique<mainframetest::MainFrameTestWorld>(QStringList{missingRole});
    // A role the program's own folders fill is left out as well.
    if (!missingRole.isEmpty())
      PageRegistry::unregisterCreator(missingRole);
    pages.clear();
    // The transmissive measurement model is the factory's single instance:
    // the frame keeps it without owning it.
    transmissiveMeasurement = std::make_unique<SwitchRecordingPage>(QStringLiteral("gTransmissiveMeasurementModel"));
    for (const QString& role : mainframetest::registryRoles()) {
      if (role == missingRole || (world->programRoles.contains(role) && !recordedRoles.contains(role))) continue;
      world->registerDouble(role, [this, role](MainFrame*) -> QObject* {
        SwitchRecordingPage* page = role == QLatin1String("gTransmissiveMeasurementModel")
                                        ? transmissiveMeasurement.get()
                                        : new SwitchRecordingPage(role);
        pages.insert(role, page);
        return page;
      });
    }
    for (const auto& [model, role] : mainframetest::displayModelRoles()) {
      if (role == missingRole || world->programRoles.contains(role)) continue;
      const QString name = role;
      DisplayModelFactory::registerCreator(model, [this, name](const DisplayModelFactory::Shared&) -> QObject* {
        auto* page = new SwitchRecordingPage(name);
        pages.insert(name, page);
        return page;
      });
    }
    frame = world->makeFrame();
    ASSERT_NE(WorkflowModel::instance(), nullptr);
    view = frame->findChild<WorkflowView*>();
    ASSERT_NE(view, nullptr);
    // The connections the frame's wiring makes; unique, so a frame that
    // already made them keeps one of each.
    QObject::connect(WorkflowModel::instance(), SIGNAL(sgWorkFlowTypeChangedUpdateView(int, int)), view,
                     SLOT(onWorkFlowTypeChanged(int, int)), Qt::UniqueConnection);
    QObject::connect(view, SIGNAL(sgWorkflowButtonPressed(int)), frame.get(), SLOT(onWorkflowButtonPressed(int)),
                     Qt::UniqueConnection);
    QObject::connect(view, SIGNAL(sgHomeButtonClicked()), frame.get(), SLOT(onHomeButtonClicked()),
                     Qt::UniqueConnection);
    frame->resize(1200, 900);
    frame->show();
    switchJournal().clear();
  }
  void tearDownFrame() {
    frame.reset();
    world.reset();
    transmissiveMeasurement.reset();
    pages.clear();
  }
  void TearDown() override {
    tearDownFrame();
    WorkflowModel::setWorkflowType(0, -1);
    Customization::setDisplayListProvider({});
    MessagePresenter::setPresenter({});
    WorkflowSettings::instance()->setUseEasyMode(false);
  }

  template <class T>
  T* child(const char* name) const {
    T* widget = frame->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QString title() const { return child<QLabel>("_titleLabel")->text(); }
  // The chart record of the program's own test chart model.
  TestChartInfo& chartModelRecord() const {
    auto* model = qobject_cast<TestChartModel*>(frame->page(QStringLiteral("gTestChartModel")));
    EXPECT_NE(model, nullptr);
    return *model->testChartInfo();
  }
  QWidget* shownPage() const { return child<QScrollArea>("_scrollArea")->widget(); }
  bool hidden(const char* name) const { return child<QWidget>(name)->isHidden(); }
  QString helpTopic() const {
    return frame->findChild<HelpView*>()->textBrowser()->source().toString().remove(QStringLiteral(".htm"));
  }

  void enter(int kind, int colorSpace = -1) {
    WorkFlow::createInstance(kind);
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkFlowTypeChanged", Q_ARG(int, kind),
                                          Q_ARG(int, colorSpace)));
  }
  void press(int step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(int, step)));
  }
  int currentStep() const { return WorkflowModel::instance()->currentStep(); }

  QString missingRole;
  // Roles the program makes that a recording page stands in for.
  // Program roles recorded all the same; the scanning-table workflow's own
  // steps are checked by its tests.
  QStringList recordedRoles{QStringLiteral("_tarvo3TransmissiveWorkflow")};
  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<SwitchRecordingPage> transmissiveMeasurement;
  std::unique_ptr<MainFrame> frame;
  WorkflowView* view = nullptr;
  QHash<QString, SwitchRecordingPage*> pages;
  QStringList boxes;
};

// ---- Preparations of a kind (entries of the calls to models and pages)

struct SwitchKindCase {
  int kind;
  int colorSpace;
  QStringList calls;
  QString firstPage;  // the first page shown; empty for a first step without a page
};

QStringList switchPrinterReset(int kind, int cs) {
  return {"gPatchSetModel.updateWorkflowType(true)",
          "gTestChartModel.prepareForWorkflow()",
          "gTestChartModel.secondStatusFlag=false",
          "gMeasurementModel.markWorkflowEntered()",
          "gMeasurementModel.resetMeasurementCalibration(true)",
          "gRezParametersModel.resetGreyChartState()",
          QStringLiteral("gPrinterProfileSettingsModel.setWorkflowType(%1,%2)").arg(kind).arg(cs),
          QStringLiteral("gPrinterIccProfileModel.resetForWorkflow(%1,%2)").arg(kind).arg(cs)};
}

QStringList switchTransmissive(int kind, bool scanningTable) {
  return {scanningTable ? "_tarvo3TransmissiveWorkflow.startWorkflow(true)"
                        : "gTransmissivePatchSetModel.resetForWorkflow(true)",
          "gTransmissiveMeasurementModel.markWorkflowEntered()",
          "gTransmissiveMeasurementModel.resetMeasurementCalibration(true)",
          QStringLiteral("gTransmissiveProfileSettingsModel.setWorkflowType(%1,1)").arg(kind),
          QStringLiteral("gTransmissiveIccProfileModel.resetForWorkflow(%1,1)").arg(kind),
          "_transmissiveMeasurementView.clearWhiteReference()"};
}

std::vector<SwitchKindCase> switchKindCases() {
  const QStringList display = {"gDisplayProfileOptionsModel.initiateWorkflow(true)",
                               "_displayPatchSetModel.workflowChanged(true)",
                               "gDisplayIccProfileModel.resetForWorkflowType()",
                               "gDisplayUniformityMeasurementModel.reset()"};
  return {
      {1, -1, display, "shown _displayProfileOptionsView"},
      {4, -1, display, "shown _displayProfileOptionsView"},
      {5, 0,
       {"gPatchSetModel.updateWorkflowType(true)", "gTestChartModel.prepareForWorkflow()",
        "gMeasurementModel.markWorkflowEntered()", "gPrinterProfileSettingsModel.setDefaults(true)",
        "gPrinterProfileSettingsModel.setWorkflowType(5,0)", "gPrinterIccProfileModel.resetForWorkflow(5,0)"},
       "shown _easyModePrinterSelectView"},
      {22, 1, {}, "shown _easyModePrinterSelectView"},
      {6, 1, switchPrinterReset(6, 1), "shown gPatchSetView"},
      {9, 2, switchPrinterReset(9, 2), "shown gPatchSetView"},
      {31, 1, switchPrinterReset(31, 1), "shown gPatchSetView"},
      {10, -1,
       {"gDisplayQAReferenceModel.workflowChanged()", "gQAReportView.useDisplayQualityCriteria()",
        "gQAReportView.setPageTitle(Display QA Tool)", "gQAReportView.setWorkflowType(10)"},
       "shown _displayQAReferenceView"},
      {11, -1, {}, "shown _displayUniformitySelectView"},
      {12, -1,
       {"gDisplayQAReferenceModel.workflowChanged()", "gQAReportView.useDisplayQualityCriteria()",
        "gQAReportView.setPageTitle(Projector QA Tool)", "gQAReportView.setWorkflowType(12)"},
       "shown _displayQAReferenceView"},
      {13, 1,
       {"gPatchSetModel.updateWorkflowType(true)", "_patchWedgeView.resetWedgeSelection()",
        "_patchWedgeView.fillWedgeComboBox()", "gTestChartModel.prepareForWorkflow()",
        "gMeasurementModel.markWorkflowEntered()", "gMeasurementModel.resetMeasurementCalibration(true)",
        "gQAReportView.selectCriteriaForControlWedge()", "gQAReportView._gridMode=1",
        "gQAReportView._gridCount=0", "gQAReportView.setPageTitle(Printer QA Tool)",
        "gQAReportView.setWorkflowType(13)", "gQAReportModel.clearPrinterQAInfo()"},
       "shown _patchWedgeView"},
      {14, 1, {}, "shown _holeyCheckerView"},
      {15, -1,
       {"gDataCompareView.resetDataSetLabel()", "_dataSetViewA.reset()", "_dataSetViewB.reset()",
        "gDataCompareModel.clearDataSetA()", "gDataCompareModel.clearDataSetB()"},
       "shown _dataSetViewA"},
      {16, -1, {}, "shown gScannerLoadTargetView"},
      {18, 1, {"gDefinePatchChartView.resetLegacyCharts()"}, "shown gDefinePatchChartView"},
      {20, 1,
       {"gPrinterProfileSettingsModel.setWorkflowType(20,1)", "gPrinterIccProfileModel.resetForWorkflow(20,1)"},
       "shown gSourceProfilesView"},
      {25, -1, {}, "shown _lightingParametersView"},
      {26, -1, {}, "shown _patchSetEditorView"},
      {28, -1, {}, ""},
      {29, 1, switchTransmissive(29, false), "shown _transmissiveTestChartView"},
      {30, 1, switchTransmissive(30, true), "_tarvo3TransmissiveWorkflow.showStep(68)"},
  };
}

// The calls of a kind's preparation: the journal without pages shown or left
// and without the per-step work of the first step.
QStringList switchPreparationCalls() {
  QStringList calls;
  for (const QString& entry : switchJournal()) {
    if (entry.startsWith(QLatin1String("shown ")) || entry.startsWith(QLatin1String("left ")) ||
        entry.contains(QLatin1String(".onUpdateDeviceView(")) ||
        entry.contains(QLatin1String(".setupAmbientMeasurement(")) || entry.contains(QLatin1String(".showStep(")))
      continue;
    calls << entry;
  }
  return calls;
}

TEST_F(MainFrameSwitchingTest, EachKindRunsItsPreparationInOrderAndShowsItsFirstStep) {
  for (const SwitchKindCase& data : switchKindCases()) {
    SCOPED_TRACE(data.kind);
    switchJournal().clear();
    enter(data.kind, data.colorSpace);
    EXPECT_EQ(gEnteredWorkflowType, data.kind);
    // The program's basic printer page, shown first, runs its kind as the
    // basic printer kind in the space of the printer (none here: RGB).
    const bool printerPage = data.firstPage == QLatin1String("shown _easyModePrinterSelectView") &&
                             !pages.contains(QStringLiteral("_easyModePrinterSelectView"));
    EXPECT_EQ(WorkflowModel::workflowType(), printerPage ? 5 : data.kind);
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), printerPage ? 0 : data.colorSpace);
    QStringList expected;
    for (const QString& call : QStringList{QStringLiteral("_assetsModel.sgRebuildAssetView(%1)").arg(data.kind)} + data.calls)
      if (switchRecorded(call, pages)) expected << call;
    EXPECT_EQ(switchPreparationCalls(), expected);
    // The frame shows the first step before the workflow pane presses its
    // own first step.
    const QStringList shown = switchJournal().filter(QRegularExpression(QStringLiteral("^shown |showStep")));
    if (data.firstPage.isEmpty()) {
      EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    } else if (data.firstPage.startsWith(QLatin1String("shown ")) && !pages.contains(data.firstPage.mid(6))) {
      // A page of its own class: shown, with nothing to record.
      EXPECT_EQ(shownPage(), frame->page(data.firstPage.mid(6)));
    } else {
      ASSERT_FALSE(shown.isEmpty());
      EXPECT_EQ(shown.first(), data.firstPage);
    }
  }
}

TEST_F(MainFrameSwitchingTest, DisplayKindsResetTheProgramsUniformityModel) {
  // The program's own model, from the uniformity folder's registration.
  auto* uniformity = frame->pageAs<DisplayUniformityMeasurementModel>("gDisplayUniformityMeasurementModel");
  ASSERT_NE(uniformity, nullptr);
  for (int kind : {1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    uniformity->info()->setGridKind(0);
    uniformity->info()->uniformityCorrection = true;
    enter(kind, -1);
    EXPECT_EQ(uniformity->info()->gridKind(), -1);
    EXPECT_FALSE(uniformity->info()->uniformityCorrection);
  }
}

TEST_F(MainFrameSwitchingTest, TheInitializeFlagIsHandedOnceAndThenSetBack) {
  // The flag as the patch set model receives it.
  recordedRoles << QStringLiteral("gPatchSetModel") << QStringLiteral("gPrinterIccProfileModel");
  tearDownFrame();
  buildFrame();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onInitializePatches", Q_ARG(bool, false)));
  enter(6, 1);
  EXPECT_TRUE(switchJournal().contains("gPatchSetModel.updateWorkflowType(false)"));
  EXPECT_TRUE(switchJournal().contains("gPrinterIccProfileModel.resetForWorkflow(6,1)"));
  switchJournal().clear();
  enter(6, 1);
  EXPECT_TRUE(switchJournal().contains("gPatchSetModel.updateWorkflowType(true)"));
}

TEST_F(MainFrameSwitchingTest, PrinterKindsResetTheMeasurementModelAndTheComparedDataSets) {
  auto* measurement = frame->pageAs<MeasurementModel>("gMeasurementModel");
  ASSERT_NE(measurement, nullptr);
  ASSERT_NE(measurement->testChartInfo(), nullptr);
  measurement->testChartInfo()->setCalibrationStandard(2, 6);
  auto* rez = frame->pageAs<REZParametersModel>("gRezParametersModel");
  ASSERT_NE(rez, nullptr);
  rez->dataLoaded();
  ASSERT_EQ(rez->greyChartState(), 1);
  enter(6, 1);
  EXPECT_EQ(rez->greyChartState(), -1);
  EXPECT_TRUE(measurement->workflowEntered());
  EXPECT_EQ(measurement->testChartInfo()->getCalibrationStandard(), -1);

  auto* compare = frame->pageAs<DataAnalysisModel>("gDataCompareModel");
  ASSERT_NE(compare, nullptr);
  compare->setDataSetAFileName(QStringLiteral("a.pcxf"));
  compare->setDataSetBFileName(QStringLiteral("b.pcxf"));
  enter(15);
  EXPECT_TRUE(compare->getDataSetAFileName().isEmpty());
  EXPECT_TRUE(compare->getDataSetBFileName().isEmpty());
}

TEST_F(MainFrameSwitchingTest, DisplayQualityKindsSwitchTheMismatchCheckOff) {
  enter(10);
  EXPECT_FALSE(WorkFlow::getInstance()->mismatchCheckEnabled());
  enter(6, 1);
  EXPECT_TRUE(WorkFlow::getInstance()->mismatchCheckEnabled());
}

TEST_F(MainFrameSwitchingTest, NoDisplayOnlyShowsTheCriticalBox) {
  Customization::setDisplayListProvider([] { return QList<DisplayInfo>{}; });
  gEnteredWorkflowType = 0;
  QWidget* before = shownPage();
  enter(6, 1);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0], QStringLiteral("%1|%2|%3")
                          .arg(int(MessagePresenter::Kind::Critical))
                          .arg(QCoreApplication::applicationName(), Customization::instance()->noDisplaysMessage()));
  EXPECT_EQ(gEnteredWorkflowType, 0);
  EXPECT_EQ(WorkflowModel::workflowType(), 0);
  EXPECT_TRUE(switchJournal().isEmpty());
  EXPECT_EQ(shownPage(), before);
}

// ---- Pages of the steps

struct SwitchStepCase {
  int kind;
  int step;
  QString page;  // empty: no page
  QString title;
  bool pageData;  // settings label, Load and Save shown
};

std::vector<SwitchStepCase> switchStepCases() {
  return {
      {6, 4, "_holeyCheckerView", "Tabula Proof", false},
      {6, 5, "_easyModePrinterSelectView", "Printer", false},
      {6, 6, "gPatchSetView", "Patch Set", true},
      {13, 6, "_patchWedgeView", "Control Wedge", false},
      {6, 7, "_testChartView", "Test Chart", true},
      {13, 7, "_controlWedgeView", "Wedge Layout", false},
      {6, 8, "gMeasurementWidgetForm", "Measurement", true},
      {6, 10, "_linearizationView", "Linearization", false},
      {6, 11, "_rezParametersView", "REZ", true},
      {6, 12, "_lightingParametersView", "Lighting", true},
      {6, 13, "_printerProfileSettingsView", "Profile Settings", true},
      {6, 14, "gPrinterIccProfileView", "ICC Profile", false},
      {6, 15, "gQAReportView", "Report", false},
      {1, 16, "_displayProfileOptionsView", "Display Settings", true},
      {2, 16, "_displayProfileOptionsView", "Projector Settings", true},
      {1, 17, "_displayProfileSettingsView", "Profile Settings", true},
      {1, 18, "_displayPatchSetView", "Patch Set", true},
      {1, 19, "_displayMeasurementView", "Measurement", true},
      {1, 20, "gDisplayIccProfileView", "ICC Profile", false},
      {2, 21, "_displayProfileOptionsView", "Projector Settings", true},
      {10, 26, "_displayQAReferenceView", "Display QA Reference", true},
      {10, 27, "_displayQAMeasurementView", "Display QA Measurement", false},
      {12, 35, "_displayQAMeasurementView", "Projector QA Measurement", false},
      {10, 28, "_displayQATrendsView", "Display QA Trending", false},
      {11, 29, "_displayUniformitySelectView", "Select Display", false},
      {11, 30, "_displayUniformityMeasurementView", "Display Uniformity Measurement", false},
      {11, 31, "_displayUniformityResultsView", "Display Uniformity Results", false},
      {12, 34, "_displayQAReferenceView", "Projector QA Reference", true},
      {15, 38, "gDataCompareView", "Measurement Data Analysis", false},
      {20, 42, "gLinkProfileView", "Create and Save Device Link Profile", false},
      {20, 43, "gLinkProfileSettingsView", "Select DeviceLink Profile Settings", true},
      {17, 53, "gScannerLoadTargetView", "Load Target", true},
      {17, 54, "gScannerReferenceView", "Select Reference", true},
      {17, 55, "_scannerTargetView", "Crop Target", true},
      {26, 58, "_patchSetEditorView", "Patch Set Editor", true},
      {6, 67, "gTransmissiveIccProfileView", "ICC Profile", false},
      {6, 0, "", "", false},
      {6, 3, "", "", false},
      {6, 41, "", "", false},
      {6, 47, "", "", false},
      {6, 77, "", "", false},
  };
}

TEST_F(MainFrameSwitchingTest, EachStepShowsItsPageTitleAndPageData) {
  for (const SwitchStepCase& data : switchStepCases()) {
    SCOPED_TRACE(QStringLiteral("kind %1 step %2").arg(data.kind).arg(data.step).toStdString());
    WorkflowModel::setWorkflowType(data.kind, 1);
    press(data.step);
    EXPECT_EQ(currentStep(), data.step);
    if (data.page.isEmpty()) {
      EXPECT_EQ(shownPage(), nullptr);
      EXPECT_TRUE(hidden("_titleWidget"));
      EXPECT_EQ(title(), QString());
      EXPECT_EQ(currentStep(), data.step);
      continue;
    }
    // The program's own pages are the frame's; the others recording pages.
    EXPECT_EQ(shownPage(), pages.contains(data.page) ? pages.value(data.page) : frame->page(data.page));
    EXPECT_NE(shownPage(), nullptr);
    EXPECT_FALSE(hidden("_titleWidget"));
    EXPECT_EQ(title(), data.title);
    EXPECT_EQ(!hidden("_settingsLabel") && !hidden("_importButton") && !hidden("_saveButton"), data.pageData);
  }
}

TEST_F(MainFrameSwitchingTest, TheLeavingPageHearsFirstAndLivesOn) {
  WorkflowModel::setWorkflowType(1, -1);
  press(16);
  EXPECT_FALSE(switchJournal().join('|').contains(QLatin1String("left ")));
  switchJournal().clear();
  SwitchShowJournal showJournal;
  for (const char* role : {"_displayProfileSettingsView", "_displayProfileOptionsView"}) {
    QObject* own = frame->page(role);
    if (own && !pages.contains(role)) own->installEventFilter(&showJournal);
  }
  press(17);
  const int left = switchJournal().indexOf("left _displayProfileOptionsView");
  const int shown = switchJournal().indexOf("shown _displayProfileSettingsView");
  ASSERT_GE(left, 0);
  ASSERT_GT(shown, left);
  QWidget* options = pages.contains("_displayProfileOptionsView")
                         ? pages.value("_displayProfileOptionsView")
                         : qobject_cast<QWidget*>(frame->page("_displayProfileOptionsView"));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(frame->page("_displayProfileOptionsView"), options);
  EXPECT_TRUE(options->isHidden());
  EXPECT_NE(options->parent(), nullptr);
  // Back to the first page: the same object comes back.
  press(16);
  EXPECT_EQ(shownPage(), options);
}

TEST_F(MainFrameSwitchingTest, PageDataControlsFollowTheKind) {
  WorkflowModel::setWorkflowType(5, 0);
  press(13);
  EXPECT_TRUE(hidden("_importButton"));
  EXPECT_TRUE(hidden("_saveButton"));
  EXPECT_TRUE(hidden("_settingsLabel"));
  WorkflowModel::setWorkflowType(6, 1);
  press(6);
  EXPECT_EQ(child<QPushButton>("_importButton")->text(), QStringLiteral("Load"));
  EXPECT_EQ(child<QPushButton>("_importButton")->styleSheet(), QStringLiteral("mac_btn_left"));
  EXPECT_FALSE(hidden("_saveButton"));
  WorkflowModel::setWorkflowType(13, 1);
  press(9);
  EXPECT_EQ(child<QPushButton>("_importButton")->text(), QStringLiteral("Import Reference"));
  EXPECT_EQ(child<QPushButton>("_importButton")->styleSheet(), QStringLiteral("mac_btn_single"));
  EXPECT_FALSE(hidden("_importButton"));
  EXPECT_TRUE(hidden("_saveButton"));
  EXPECT_TRUE(hidden("_settingsLabel"));
  WorkflowModel::setWorkflowType(15, -1);
  press(36);
  EXPECT_EQ(child<QPushButton>("_importButton")->styleSheet(), QStringLiteral("mac_btn_single"));
  EXPECT_FALSE(hidden("_importButton"));
  EXPECT_TRUE(hidden("_saveButton"));
  press(38);
  EXPECT_FALSE(hidden("_resultsWidget"));
  EXPECT_EQ(frame->pageAs<DataAnalysisModel>("gDataCompareModel")->testChartInfo()->getTitle(),
            QStringLiteral("Data Analysis"));
  press(37);
  EXPECT_TRUE(hidden("_resultsWidget"));
}

TEST_F(MainFrameSwitchingTest, KindTwentyFiveHidesBackOnEveryStep) {
  for (int step : {12, 16, 17, 18}) {
    SCOPED_TRACE(step);
    WorkflowModel::setWorkflowType(25, -1);
    press(step);
    EXPECT_TRUE(hidden("_backButton"));
    EXPECT_TRUE(hidden("_backLabel"));
    WorkflowModel::setWorkflowType(5, 0);
    press(step);
    EXPECT_FALSE(hidden("_backButton"));
    EXPECT_FALSE(hidden("_backLabel"));
  }
}

TEST_F(MainFrameSwitchingTest, AMissingPageLeavesTheAreaEmptyAndLogsItOnce) {
  // A fresh frame in which the display patch-set page was never made.
  tearDownFrame();
  missingRole = QStringLiteral("_displayPatchSetView");
  buildFrame();
  ASSERT_EQ(frame->page(missingRole), nullptr);
  WorkflowModel::setWorkflowType(1, -1);
  SwitchShowJournal journal;
  QObject* settings = frame->page("_displayProfileSettingsView");
  if (settings && !pages.contains("_displayProfileSettingsView")) settings->installEventFilter(&journal);
  press(17);
  ASSERT_EQ(shownPage(), pages.contains("_displayProfileSettingsView") ? pages.value("_displayProfileSettingsView")
                                                                        : frame->page("_displayProfileSettingsView"));
  ASSERT_NE(shownPage(), nullptr);
  const int before = switchLogCount(QStringLiteral("_displayPatchSetView"));
  press(18);
  EXPECT_EQ(shownPage(), nullptr);
  EXPECT_TRUE(hidden("_titleWidget"));
  EXPECT_EQ(title(), QString());
  EXPECT_EQ(currentStep(), 18);
  EXPECT_EQ(switchLogCount(QStringLiteral("_displayPatchSetView")), before + 1);
  EXPECT_TRUE(switchJournal().contains("left _displayProfileSettingsView"));
}

TEST_F(MainFrameSwitchingTest, StepsWithoutAPageOfTheirOwnOnlyLog) {
  WorkflowModel::setWorkflowType(6, 1);
  press(6);
  const QString before = title();
  for (const auto& [step, text] : std::vector<std::pair<int, QString>>{
           {32, "LoadCalibrationView is not defined for this configuration."},
           {33, "AdvancedEditorView is not defined for this configuration."}}) {
    SCOPED_TRACE(step);
    const int logged = switchLogCount(text);
    press(step);
    EXPECT_EQ(switchLogCount(text), logged + 1);
    EXPECT_EQ(shownPage(), nullptr);
    EXPECT_EQ(title(), before);
  }
}

TEST_F(MainFrameSwitchingTest, TheLandingPageHidesTheTitlePaneAndActions) {
  WorkflowModel::setWorkflowType(6, 1);
  press(6);
  press(2);
  EXPECT_EQ(shownPage(), frame->page("gLandingsView"));
  EXPECT_TRUE(hidden("_titleWidget"));
  EXPECT_TRUE(hidden("_workflowFrame"));
  EXPECT_TRUE(hidden("_workflowActionFrame"));
  EXPECT_TRUE(hidden("_importButton"));
  EXPECT_TRUE(hidden("_saveButton"));
}

TEST_F(MainFrameSwitchingTest, StepExtrasReachTheirPages) {
  // The measurement and lighting pages as the frame calls them.
  recordedRoles << QStringLiteral("gMeasurementWidgetForm") << QStringLiteral("_lightingParametersView");
  tearDownFrame();
  buildFrame();
  WorkflowModel::setWorkflowType(6, 1);
  const QString handheld3 = QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav3());
  const QString handheld = QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav());
  ASSERT_NE(handheld3, handheld);
  for (const auto& [instrument, identifier] :
       std::vector<std::pair<int, QString>>{{0, handheld3}, {1, handheld3}, {2, handheld}, {5, handheld}}) {
    SCOPED_TRACE(instrument);
    chartModelRecord().setMeasurementDevice(instrument);
    switchJournal().clear();
    press(12);
    EXPECT_EQ(switchJournal().filter("setupAmbientMeasurement"),
              QStringList{"_lightingParametersView.setupAmbientMeasurement(" + identifier + ")"});
    EXPECT_LT(switchJournal().indexOf("_lightingParametersView.setupAmbientMeasurement(" + identifier + ")"),
              switchJournal().indexOf("shown _lightingParametersView"));
  }
  WorkflowModel::setWorkflowType(29, 1);
  switchJournal().clear();
  press(66);
  EXPECT_TRUE(switchJournal().contains("_lightingParametersView.setupAmbientMeasurement(" + handheld3 + ")"));

  WorkflowModel::setWorkflowType(6, 1);
  switchJournal().clear();
  press(8);
  const int update = switchJournal().indexOf("gMeasurementWidgetForm.onUpdateDeviceView()");
  ASSERT_GE(update, 0);
  EXPECT_LT(update, switchJournal().indexOf("shown gMeasurementWidgetForm"));

  WorkflowModel::setWorkflowType(30, 1);
  press(70);
  EXPECT_TRUE(switchJournal().contains("_tarvo3TransmissiveWorkflow.showStep(70)"));
  EXPECT_EQ(title(), QStringLiteral("scanning table 70"));

  // The report's title: the display QA chart's for the display kinds, the
  // measured chart's for printer QA, else "QA Report".
  TestChartInfo* report = frame->pageAs<DataAnalysisModel>("gQAReportModel")->testChartInfo();
  ASSERT_NE(report, nullptr);
  WorkflowModel::setWorkflowType(6, 1);
  press(15);
  EXPECT_EQ(report->getTitle(), QStringLiteral("QA Report"));
  TestChartInfo* displayChart = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(frame->page(QStringLiteral("_displayQAMeasurementModel")), "testChartInfo",
                                        Q_RETURN_ARG(TestChartInfo*, displayChart)));
  ASSERT_NE(displayChart, nullptr);
  displayChart->setTitle(QStringLiteral("Display chart"));
  WorkflowModel::setWorkflowType(10, -1);
  press(15);
  EXPECT_EQ(report->getTitle(), QStringLiteral("Display chart"));
}

// ---- Next, Back, Home and help through every step of four kinds

struct SwitchWalkStep {
  int step;
  QString title;
  QString help;
};

struct SwitchWalkCase {
  int kind;
  std::vector<SwitchWalkStep> steps;
  // The pane's own state before its first step: the load-calibration button
  // carries no step, so pressing it leaves the pane before its first step
  // and the pane still offers a next one.
  bool paneBeforeFirstStep = false;
};

std::vector<SwitchWalkCase> switchWalkCases() {
  return {
      {1,
       {{16, "Display Settings", "DisplayProfileOptions"},
        {17, "Profile Settings", "DisplayProfileSettings"},
        {18, "Patch Set", "monitorpatchset"},
        {19, "Measurement", "DisplayMeasurement"},
        {20, "ICC Profile", "IccDisplayProfile"}}},
      {10,
       {{26, "Display QA Reference", "DisplayQAReference"},
        {27, "Display QA Measurement", "DisplayQAMeasurement"},
        {15, "Report", "QA Report"},
        {28, "Display QA Trending", "trending"}}},
      {11,
       {{29, "Select Display", "DisplayUniformity"},
        {30, "Display Uniformity Measurement", "DisplayUniformityMeasurement"},
        {31, "Display Uniformity Results", "DisplayUniformityResults"}}},
      {27, {{32, "", "loadcalibrationpage"}}, true},
  };
}

TEST_F(MainFrameSwitchingTest, NextBackAndHomeWalkEveryStepWithTitlesAndHelp) {
  for (const SwitchWalkCase& data : switchWalkCases()) {
    SCOPED_TRACE(data.kind);
    child<QLabel>("_titleLabel")->clear();
    enter(data.kind);
    ASSERT_EQ(view->stepOrder().size(), int(data.steps.size()));
    const int last = int(data.steps.size()) - 1;
    auto check = [&](int index) {
      const SwitchWalkStep& expected = data.steps[index];
      SCOPED_TRACE(expected.step);
      EXPECT_EQ(currentStep(), expected.step);
      if (!data.paneBeforeFirstStep) EXPECT_EQ(view->stepOrder().at(index)->step, expected.step);
      if (!expected.title.isEmpty()) EXPECT_EQ(title(), expected.title);
      EXPECT_EQ(helpTopic(), expected.help);
      const bool next = index < last || data.paneBeforeFirstStep;
      EXPECT_EQ(child<QLabel>("_nextLabel")->text(), next ? QStringLiteral("Next") : QStringLiteral("Home"));
      EXPECT_EQ(child<QPushButton>("_nextButton")->styleSheet(),
                next ? QStringLiteral("wizard_btn_next") : QStringLiteral("wizard_btn_home"));
      EXPECT_EQ(child<QLabel>("_backLabel")->text(), index > 0 ? QStringLiteral("Previous") : QStringLiteral("Home"));
      EXPECT_EQ(child<QPushButton>("_backButton")->styleSheet(),
                index > 0 ? QStringLiteral("wizard_btn_back") : QStringLiteral("wizard_btn_home"));
    };
    check(0);
    for (int index = 1; index <= last; ++index) {
      child<QPushButton>("_nextButton")->click();
      check(index);
    }
    for (int index = last - 1; index >= 0; --index) {
      child<QPushButton>("_backButton")->click();
      check(index);
    }
    // Back on the first step goes home: the landing page.
    child<QPushButton>("_backButton")->click();
    EXPECT_EQ(currentStep(), 2);
    EXPECT_EQ(shownPage(), frame->page("gLandingsView"));
    EXPECT_TRUE(hidden("_titleWidget"));
  }
}

TEST_F(MainFrameSwitchingTest, NextOnTheLastStepGoesHome) {
  enter(11);
  child<QPushButton>("_nextButton")->click();
  child<QPushButton>("_nextButton")->click();
  ASSERT_EQ(currentStep(), 31);
  chartModelRecord().setTitle(QStringLiteral("Old chart"));
  switchJournal().clear();
  // The program's own options model says it dropped the measurements.
  QSignalSpy displayResets(frame->page("gDisplayProfileOptionsModel"), SIGNAL(sgResetProfile()));
  child<QPushButton>("_nextButton")->click();
  EXPECT_EQ(currentStep(), 2);
  EXPECT_EQ(shownPage(), frame->page("gLandingsView"));
  EXPECT_NE(chartModelRecord().getTitle(), QStringLiteral("Old chart"));
  const QString displayReset = QStringLiteral("gDisplayProfileOptionsModel.resetDisplayMeasurementInfo()");
  if (switchRecorded(displayReset, pages))
    EXPECT_TRUE(switchJournal().contains(displayReset));
  else
    EXPECT_EQ(displayResets.count(), 1);
  // Home while the landing page shows changes nothing more.
  switchJournal().clear();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onHomeButtonClicked"));
  EXPECT_TRUE(switchJournal().isEmpty());
  EXPECT_EQ(child<QWidget>("splitter")->styleSheet(), QStringLiteral("splitterHorWorkflow"));
}

struct SwitchHelpCase {
  int kind;
  int step;
  QString topic;
};

TEST_F(MainFrameSwitchingTest, HelpTopicsFollowTheFirstMatchingRule) {
  const std::vector<SwitchHelpCase> cases = {
      {13, 6, "PrinterQA"},
      {9, 6, "linearization"},
      {13, 7, "controlwedgeWorkflowPage"},
      {13, 15, "qaresultforprinter"},
      {18, 57, "DefineChart"},
      {2, 18, "monitorpatchset"},
      {6, 18, "monitorpatchset"},
      {2, 16, "projDisplayProfileOptions"},
      {4, 16, "projDisplayProfileOptions"},
      {2, 23, "proj"},
      {1, 16, "DisplayProfileOptions"},
      {26, 58, "patchseteditor"},
      {28, 33, "advancededitorpage"},
      {29, 59, "transmissivetestchart1"},
      {29, 62, "profilesettings"},
      {29, 66, "lightingparameters"},
      {29, 67, "iccprofile"},
      {6, 7, "TestChart"},
  };
  for (const SwitchHelpCase& data : cases) {
    SCOPED_TRACE(QStringLiteral("kind %1 step %2").arg(data.kind).arg(data.step).toStdString());
    WorkFlow::createInstance(data.kind);
    WorkflowModel::setWorkflowType(data.kind, 1);
    press(data.step);
    EXPECT_EQ(helpTopic(), data.topic);
  }
}

TEST_F(MainFrameSwitchingTest, PageDataButtonsSendTheShownStep) {
  QList<int> imports;
  QList<int> saves;
  QObject::connect(frame.get(), &MainFrame::sgImportButtonPressed, [&](int step) { imports << step; });
  QObject::connect(frame.get(), &MainFrame::sgSaveButtonPressed, [&](int step) { saves << step; });
  // The settings page takes both presses; its dialogs are cancelled.
  QStringList captions;
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode, QWidget*, const QString& caption, const QString&,
                                     const QString&) {
    captions << caption;
    return QString();
  });
  WorkflowModel::setWorkflowType(6, 1);
  press(13);
  child<QPushButton>("_importButton")->click();
  child<QPushButton>("_saveButton")->click();
  press(47);
  child<QPushButton>("_importButton")->click();
  EXPECT_EQ(imports, (QList<int>{13, 0}));
  EXPECT_EQ(saves, (QList<int>{13}));
  EXPECT_TRUE(captions.contains(QStringLiteral("Select Profile Settings")));
  EXPECT_TRUE(captions.contains(QStringLiteral("Save profile settings")));
  WorkflowFileDialog::setChooser({});
}

TEST_F(MainFrameSwitchingTest, UnknownWorkflowButtonCodesAreLogged) {
  const QString text = QStringLiteral("MainFrame::onEnableWorkflowButton(): Unknown button code.");
  const int before = switchLogCount(text);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onEnableWorkflowButton", Q_ARG(int, 3), Q_ARG(bool, true)));
  EXPECT_EQ(switchLogCount(text), before + 1);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onEnableWorkflowButton", Q_ARG(int, 1), Q_ARG(bool, false)));
  EXPECT_EQ(switchLogCount(text), before + 1);
}

// ---- Easy mode, the workflow-file buttons and the left pane

TEST_F(MainFrameSwitchingTest, EasyModeShowsHelpAndHidesTheNavigationButtons) {
  auto* stack = child<SlidingStackedWidget>("leftAssetStackWidget");
  // The pane ignores a slide asked for while one runs, as the frame's start
  // may still be sliding on a loaded machine: the slide below starts idle.
  ASSERT_TRUE(switchWaitFor([&] { return stack->findChildren<QAbstractAnimation*>().isEmpty(); }));
  WorkflowSettings::instance()->setUseEasyMode(true);
  enter(6, 1);
  EXPECT_TRUE(gHelpPaneShown);
  for (const char* name : {"_helpButton", "_assetsButton", "_loadWorkflowButton", "_saveWorkflowButton"})
    EXPECT_TRUE(hidden(name)) << name;
  EXPECT_FALSE(hidden("_homeButton"));
  EXPECT_TRUE(switchWaitFor([&] { return stack->currentIndex() == 5; }));

  WorkflowSettings::instance()->setUseEasyMode(false);
  enter(6, 1);
  EXPECT_FALSE(gHelpPaneShown);
  for (const char* name : {"_helpButton", "_assetsButton", "_loadWorkflowButton", "_saveWorkflowButton"})
    EXPECT_FALSE(hidden(name)) << name;
  EXPECT_TRUE(switchWaitFor([&] { return stack->currentIndex() == 0; }));

  for (int kind : {10, 11, 12, 14, 25, 26, 27, 28}) {
    SCOPED_TRACE(kind);
    enter(kind, -1);
    EXPECT_TRUE(hidden("_loadWorkflowButton"));
    EXPECT_TRUE(hidden("_saveWorkflowButton"));
    EXPECT_FALSE(hidden("_helpButton"));
    EXPECT_FALSE(hidden("_assetsButton"));
  }
}

TEST_F(MainFrameSwitchingTest, KindsWithoutPageDataDisableTheWorkflowFileButtons) {
  WorkflowModel::setWorkflowType(5, 0);
  press(13);
  EXPECT_FALSE(child<QWidget>("_loadWorkflowButton")->isEnabled());
  EXPECT_FALSE(child<QWidget>("_saveWorkflowButton")->isEnabled());
  WorkflowModel::setWorkflowType(6, 1);
  press(13);
  EXPECT_TRUE(child<QWidget>("_loadWorkflowButton")->isEnabled());
  EXPECT_TRUE(child<QWidget>("_saveWorkflowButton")->isEnabled());
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onEnableWorkflowButton", Q_ARG(int, 2), Q_ARG(bool, false)));
  EXPECT_FALSE(child<QWidget>("_saveWorkflowButton")->isEnabled());
  EXPECT_TRUE(child<QWidget>("_loadWorkflowButton")->isEnabled());
}

TEST_F(MainFrameSwitchingTest, StepsLeaveTheSavedWorkflowsAndThePatchViewerForTheAssets) {
  auto* stack = child<SlidingStackedWidget>("leftAssetStackWidget");
  stack->setSpeed(20);
  WorkflowModel::setWorkflowType(6, 1);
  stack->setCurrentIndex(3);
  for (const char* name : {"_assetsButton", "_homeButton", "_helpButton"}) child<QWidget>(name)->hide();
  press(7);
  EXPECT_TRUE(switchWaitFor([&] { return stack->currentIndex() == 0; }));
  for (const char* name : {"_assetsButton", "_homeButton", "_helpButton"}) EXPECT_FALSE(hidden(name)) << name;

  // The patch viewer stays for the patch set, chart and measurement steps.
  stack->setCurrentIndex(6);
  for (int step : {6, 7, 8}) {
    press(step);
    EXPECT_FALSE(switchWaitFor([&] { return stack->currentIndex() != 6; }, 300));
  }
  press(13);
  EXPECT_TRUE(switchWaitFor([&] { return stack->currentIndex() == 0; }));

  // Kinds without page data leave the pane as it is.
  stack->setCurrentIndex(3);
  WorkflowModel::setWorkflowType(5, 0);
  press(13);
  EXPECT_FALSE(switchWaitFor([&] { return stack->currentIndex() != 3; }, 300));
}

TEST_F(MainFrameSwitchingTest, AMissingPatchSetPageIsMadeOnceOnItsFirstVisit) {
  tearDownFrame();
  missingRole = QStringLiteral("gPatchSetView");
  buildFrame();
  ASSERT_EQ(frame->page(missingRole), nullptr);
  int made = 0;
  PageRegistry::registerCreator(missingRole, [&](MainFrame*) -> QObject* {
    ++made;
    return new SwitchRecordingPage(QStringLiteral("gPatchSetView"));
  });
  WorkflowModel::setWorkflowType(13, 1);
  press(6);
  EXPECT_EQ(made, 0);
  WorkflowModel::setWorkflowType(6, 1);
  press(6);
  ASSERT_EQ(made, 1);
  QObject* patchSetView = frame->page(missingRole);
  ASSERT_NE(patchSetView, nullptr);
  EXPECT_EQ(shownPage(), patchSetView);
  press(7);
  press(6);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(shownPage(), patchSetView);
}

// ---- The shipped help pages

// The bundle's English help folder, where the build installs the pages.
QString switchShippedHelpFolder() {
  return QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Resources/Help/en");
}

// The heading a shipped page opens with, as the panel shows it.
QString switchPageHeading(const QString& topic) {
  QFile file(switchShippedHelpFolder() + QLatin1Char('/') + topic + HelpView::kPageSuffix);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QRegularExpressionMatch heading =
      QRegularExpression(QStringLiteral("<h1>(.*)</h1>")).match(QString::fromUtf8(file.readAll()));
  return heading.hasMatch() ? heading.captured(1).replace(QStringLiteral("Ondrana"),
                                                          Customization::instance()->applicationName())
                            : QString();
}

TEST_F(MainFrameSwitchingTest, EachStepShowsItsShippedHelpPage) {
  auto* help = frame->findChild<HelpView*>();
  ASSERT_NE(help, nullptr);
  // The panel's own lookup reaches the bundle's folder.
  ASSERT_GE(help->searchPaths().size(), 2);
  EXPECT_EQ(QFileInfo(help->searchPaths().at(1)).canonicalFilePath(),
            QFileInfo(switchShippedHelpFolder()).canonicalFilePath());

  // Every kind a start button starts, but those of the printer-match edition
  // (21 to 24) and the scanning-table transmissive kind (30), whose workflow
  // names its own topics.
  const std::vector<int> kinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                  25, 26, 27, 28, 29};
  QStringList missing;
  int checked = 0;
  for (int kind : kinds) {
    SCOPED_TRACE(kind);
    enter(kind, 1);
    const int steps = int(view->stepOrder().size());
    for (int index = 0; index < qMax(steps, 1); ++index) {
      if (index > 0) child<QPushButton>("_nextButton")->click();
      const QString topic = helpTopic();
      SCOPED_TRACE(QStringLiteral("step %1 topic '%2'").arg(currentStep()).arg(topic).toStdString());
      const QString heading = switchPageHeading(topic);
      if (topic.isEmpty() || heading.isEmpty()) {
        missing << QStringLiteral("%1/%2:%3").arg(kind).arg(currentStep()).arg(topic);
        continue;
      }
      EXPECT_TRUE(help->textBrowser()->toPlainText().startsWith(heading)) << heading.toStdString();
      ++checked;
    }
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
  EXPECT_GT(checked, 40);
}

TEST_F(MainFrameSwitchingTest, EveryHoverTopicHasAShippedHelpPage) {
  auto* help = frame->findChild<HelpView*>();
  ASSERT_NE(help, nullptr);
  QList<QWidget*> widgets = frame->findChildren<QWidget*>();
  // The landing page has no parent of its own.
  if (auto* landing = qobject_cast<QWidget*>(frame->page(QStringLiteral("gLandingsView"))))
    widgets << landing << landing->findChildren<QWidget*>();
  QSet<QString> topics;
  for (QWidget* widget : widgets)
    if (!widget->whatsThis().isEmpty()) topics.insert(widget->whatsThis());
  ASSERT_FALSE(topics.isEmpty());
  for (const QString& topic : topics) {
    SCOPED_TRACE(topic.toStdString());
    const QString heading = switchPageHeading(topic);
    ASSERT_FALSE(heading.isEmpty());
    help->showTopic(topic);
    EXPECT_TRUE(help->textBrowser()->toPlainText().startsWith(heading));
  }
}

} // namespace

#include "MainFrameSwitchingTest.moc"
