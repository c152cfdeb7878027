#include "Binder.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/SelectProfilesView.h"
#include "display/DisplayMeasurementView.h"
#include "patchsets/PatchSetEditorView.h"
#include "printerprofile/LightingParametersView.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "printerprofile/REZParametersView.h"
#include "printing/LinearizationView.h"
#include "printing/ReferenceQASettingsView.h"
#include "app/Customization.h"
#include "app/tests/MainFrameTestPages.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayPatchSetView.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "displayprofile/DisplayQAReferenceView.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "assets/AssetTreeView.h"
#include "assets/AssetView.h"
#include "charts/TestChartView.h"
#include "devicelink/LinkProfileView.h"
#include "displayprofile/DisplayProfileOptionsView.h"
#include "displayprofile/DisplayProfileSettingsView.h"
#include "measurement/DataSetView.h"
#include "measurement/MeasurementWidgetForm.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printing/HoleyCheckerModel.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "transmissive/TransmissiveTestChart2View.h"
#include "display/BaseDeviceView.h"
#include "app/DisplayDeviceFactory.h"
#include "app/LandingsView.h"
#include "widgets/M3MismatchDialog.h"
#include "app/MainFrame.h"
#include "app/ProgramRegistration.h"
#include "printerprofile/REZParametersModel.h"
#include "TestSupport.h"
#include "settings/MessagePresenter.h"
#include "widgets/ChartFileDialog.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"

#include <QAbstractItemModel>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QSignalSpy>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The frame's own reports of connection ends it could not find and of pairs
// it connected twice; other messages still go out.
class WiringWarnings {
 public:
  WiringWarnings() { previous_ = qInstallMessageHandler(&WiringWarnings::handle); }
  ~WiringWarnings() { qInstallMessageHandler(previous_); }
  static QStringList& seen() {
    static QStringList warnings;
    return warnings;
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("MainFrame: the workflow pane has no step button")) ||
        message.contains(QLatin1String("is connected twice")))
      seen().append(message);
    if (previous_)
      previous_(type, context, message);
  }
  static inline QtMessageHandler previous_ = nullptr;
};

// The receivers of the frame's Load and Save presses after the patch-set
// page, in the order they are connected.
const QStringList kImportReceivers = {
    "referenceQASettingsView", "testChartView",          "measurementWidgetForm",     "linearizationView",
    "rezParametersView",       "lightingParametersView", "printerProfileSettingsView", "displayProfileOptionsView",
    "displayProfileSettingsView", "displayPatchSetView", "displayMeasurementView",     "displayQAReferenceView",
    "dataSetViewA",            "sourceProfilesView",     "destinationProfilesView",    "dataSetViewB",
    "linkProfileSettingsView", "patchSetEditorView"};

const QStringList kSaveReceivers = {
    "testChartView",           "measurementWidgetForm",  "linearizationView",          "rezParametersView",
    "lightingParametersView",  "printerProfileSettingsView", "displayProfileOptionsView", "displayProfileSettingsView",
    "displayPatchSetView",     "displayMeasurementView", "displayQAReferenceView",     "dataSetViewA",
    "dataSetViewB",            "linkProfileSettingsView", "patchSetEditorView"};

// ---- the wiring inside a real frame

class MainFrameWiringInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    WiringWarnings::seen().clear();
    registerProgramServices();
  }
  std::unique_ptr<MainFrame> makeFrame() { return std::make_unique<MainFrame>(nullptr, nullptr, nullptr); }
  WiringWarnings warnings_;
};

TEST_F(MainFrameWiringInFrame, TheFourServiceShortcutsBelongToTheWindow) {
  auto frame = makeFrame();
  QStringList keys;
  for (QShortcut* shortcut : frame->findChildren<QShortcut*>()) {
    EXPECT_EQ(shortcut->parent(), frame.get());
    EXPECT_EQ(shortcut->context(), Qt::WindowShortcut);
    keys << shortcut->key().toString(QKeySequence::PortableText);
  }
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"Ctrl+Alt+Shift+C", "Ctrl+Alt+Shift+I", "Ctrl+Alt+Shift+L", "Ctrl+Alt+Shift+M"}));
}


// ---- the wiring inside a frame of the program's own pages

// A question for a file, with the widget it was asked over.
struct WiringFileQuestion {
  QString caption;
  QPointer<QWidget> over;
};

// A frame over the program's own pages and models, as its registration
// makes them. The pages' file questions are noted and answered with
// `answer` (cancelled while it is empty); boxes and other questions are
// noted, never shown.
class MainFrameWiringWithPages : public MainFrameWiringInFrame {
 protected:
  void SetUp() override {
    MainFrameWiringInFrame::SetUp();
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
    MessagePresenter::setDialogRunner([this](QDialog& dialog) {
      boxes << dialog.windowTitle();
      return int(QDialog::Rejected);
    });
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode, QWidget* over, const QString& caption,
                                          const QString&, const QString&) {
      questions.push_back({caption, over});
      return answer;
    });
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode, QWidget* over, const QString& caption, const QString&,
                                       const QString&, QString*) {
      questions.push_back({caption, over});
      return answer;
    });
    // The pages reach the engine when their kinds start.
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    world = std::make_unique<mainframetest::MainFrameTestWorld>();
    frame = world->makeFrame();
  }
  void TearDown() override {
    frame.reset();
    world.reset();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    ::unsetenv("VDT_VANTOR_LIBRARY");
    vdt::binder::vantor().reset();
    WorkflowFileDialog::setChooser({});
    ChartFileDialog::setChooser({});
    MessagePresenter::setPresenter({});
    MessagePresenter::setDialogRunner({});
    MessagePresenter::setAsker({});
  }

  QWidget* pageWidget(const FramePageRef& page) const { return qobject_cast<QWidget*>(page.of(frame->pages())); }
  // Whether the question was asked over the page or one of its parts.
  static bool askedOver(const WiringFileQuestion& question, const QWidget* page) {
    QWidget* over = question.over.data();
    return page && over && (over == page || page->isAncestorOf(over));
  }
  void showStep(int step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Qt::DirectConnection,
                                          Q_ARG(Step, toStep(step))));
  }

  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<MainFrame> frame;
  std::vector<WiringFileQuestion> questions;
  QString answer;
  QStringList boxes;
};

// How a page shows that the frame's Load or Save press reached it.
enum class WiringReaction {
  Question,      // it asks for a file over itself
  LaterQuestion, // it asks a moment later, over the active window
  Box,           // it explains why there is nothing to do
  Connected,     // it does nothing for the press: only its connection shows
};

// A page that owns a step of a workflow kind, and what it does when the
// frame's Load or Save button is pressed on that step.
struct WiringFileCase {
  FramePageRef page;
  int kind;
  int colorSpace;
  int step;
  WiringReaction reaction;
  // The question's caption, or the box's text.
  const char* text;
  // The step's page is shown first (the measurement form takes its view for
  // the workflow then).
  bool shown = false;
  // The file the question is answered with: a display profile, which the
  // page refuses with a text of its own.
  bool displayProfile = false;
};

using R = WiringReaction;

// The patch-set page first, then the frame's receivers in the order of its
// connections (kImportReceivers).
const WiringFileCase kLoadCases[] = {
    {FRAME_PAGE_REF(patchSetView), 6, 1, 6, R::Question, "Select patch set"},
    {FRAME_PAGE_REF(referenceQASettingsView), 13, 1, 9, R::Question, "Load reference measurement file"},
    {FRAME_PAGE_REF(testChartView), 6, 1, 7, R::Question, "Select Test Chart"},
    {FRAME_PAGE_REF(measurementWidgetForm), 6, 1, 8, R::Question, "Select measurement", true},
    {FRAME_PAGE_REF(linearizationView), 9, 1, 10, R::Question, "Select Linearization Result"},
    {FRAME_PAGE_REF(rezParametersView), 8, 1, 11, R::Question, "Open REZ Parameters"},
    {FRAME_PAGE_REF(lightingParametersView), 6, 1, 12, R::Question, "Select Lighting Settings"},
    {FRAME_PAGE_REF(printerProfileSettingsView), 6, 1, 13, R::Question, "Select Profile Settings"},
    {FRAME_PAGE_REF(displayProfileOptionsView), 1, -1, 16, R::Question, "Select display settings"},
    {FRAME_PAGE_REF(displayProfileSettingsView), 1, -1, 17, R::Question, "Select display profile settings"},
    {FRAME_PAGE_REF(displayPatchSetView), 1, -1, 18, R::Question, "Select Patch Set File"},
    {FRAME_PAGE_REF(displayMeasurementView), 1, -1, 19, R::Question, "Select Display Measurements"},
    {FRAME_PAGE_REF(displayQAReferenceView), 10, -1, 26, R::Question, "Select Reference File"},
    {FRAME_PAGE_REF(dataSetViewA), 15, 1, 36, R::Question, "Select measurement data"},
    {FRAME_PAGE_REF(sourceProfilesView), 20, 1, 45, R::LaterQuestion,
     "Only regular printer profiles may be selected as source profiles", false, true},
    {FRAME_PAGE_REF(destinationProfilesView), 20, 1, 44, R::LaterQuestion,
     "Only regular printer profiles may be selected as destination profiles", false, true},
    {FRAME_PAGE_REF(dataSetViewB), 15, 1, 37, R::Question, "Select measurement data"},
    {FRAME_PAGE_REF(linkProfileSettingsView), 20, 1, 43, R::Question, "Load Device Link Profile Settings"},
    {FRAME_PAGE_REF(patchSetEditorView), 26, 1, 58, R::Question, "Select patch set"},
};

// The patch-set page first, then the frame's receivers in the order of its
// connections (kSaveReceivers). The data-set pages save nothing.
const WiringFileCase kSaveCases[] = {
    {FRAME_PAGE_REF(patchSetView), 6, 1, 6, R::Question, "Save patch set"},
    {FRAME_PAGE_REF(testChartView), 6, 1, 7, R::Question, "Save test chart"},
    {FRAME_PAGE_REF(measurementWidgetForm), 6, 1, 8, R::Box, "There are no measurements available to save.", true},
    {FRAME_PAGE_REF(linearizationView), 9, 1, 10, R::Question, "Save linearization results"},
    {FRAME_PAGE_REF(rezParametersView), 8, 1, 11, R::Question, "Save REZ parameters"},
    {FRAME_PAGE_REF(lightingParametersView), 6, 1, 12, R::Question, "Save Lighting Settings"},
    {FRAME_PAGE_REF(printerProfileSettingsView), 6, 1, 13, R::Question, "Save profile settings"},
    {FRAME_PAGE_REF(displayProfileOptionsView), 1, -1, 16, R::Question, "Save file"},
    {FRAME_PAGE_REF(displayProfileSettingsView), 1, -1, 17, R::Question, "Save File"},
    {FRAME_PAGE_REF(displayPatchSetView), 1, -1, 18, R::Question, "Save Patch Set File"},
    {FRAME_PAGE_REF(displayMeasurementView), 1, -1, 19, R::Question, "Save File"},
    {FRAME_PAGE_REF(displayQAReferenceView), 10, -1, 26, R::Question, "Save Reference File"},
    {FRAME_PAGE_REF(dataSetViewA), 15, 1, 36, R::Connected, ""},
    {FRAME_PAGE_REF(dataSetViewB), 15, 1, 37, R::Connected, ""},
    {FRAME_PAGE_REF(linkProfileSettingsView), 20, 1, 43, R::Question, "Save Device Link Profile Settings"},
    {FRAME_PAGE_REF(patchSetEditorView), 26, 1, 58, R::Question, "Save patch set"},
};

TEST_F(MainFrameWiringWithPages, LoadAndSaveReachTheOwnPageOfEachStepAndNoOther) {
  ASSERT_NE(frame->pages().patchSetView.data(), nullptr);
  // The cases name every receiver of the frame's Load and Save presses.
  QStringList loadPages{"patchSetView"}, savePages{"patchSetView"};
  for (const WiringFileCase& c : kLoadCases)
    if (!loadPages.contains(QLatin1String(c.page.name))) loadPages << QLatin1String(c.page.name);
  for (const WiringFileCase& c : kSaveCases)
    if (!savePages.contains(QLatin1String(c.page.name))) savePages << QLatin1String(c.page.name);
  EXPECT_EQ(loadPages, QStringList{"patchSetView"} + kImportReceivers);
  EXPECT_EQ(savePages, QStringList{"patchSetView"} + kSaveReceivers);

  // A display profile: no printer profile for the device-link pages.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString displayProfile = folder.filePath(QStringLiteral("screen.icc"));
  ASSERT_TRUE(mainframetest::writeScreenProfile(displayProfile));

  // Each step's own page answers the press on it, and no other page does.
  // No two of these pages own a step, so the order in which one press
  // reaches them cannot be seen from outside.
  auto press = [&](const WiringFileCase& c, bool load) {
    SCOPED_TRACE(std::string(load ? "Load " : "Save ") + c.page.name);
    frame->startWorkflow(toWorkflowKind(c.kind), c.colorSpace);
    ASSERT_EQ(WorkFlow::currentType(), c.kind);
    if (c.shown) showStep(c.step);
    QWidget* page = pageWidget(c.page);
    ASSERT_NE(page, nullptr);
    if (c.reaction == R::Connected) {
      // Nothing to see but the connection itself, which is taken away to
      // tell (the page is not pressed again).
      auto* dataSet = qobject_cast<DataSetView*>(page);
      ASSERT_NE(dataSet, nullptr);
      EXPECT_TRUE(load ? QObject::disconnect(frame.get(), &MainFrame::sgImportButtonPressed, dataSet,
                                             &DataSetView::onImportButtonPressed)
                       : QObject::disconnect(frame.get(), &MainFrame::sgSaveButtonPressed, dataSet,
                                             &DataSetView::onSaveButtonPressed));
      return;
    }
    questions.clear();
    boxes.clear();
    answer = c.displayProfile ? displayProfile : QString();
    if (load)
      emit frame->sgImportButtonPressed(toStep(c.step));
    else
      emit frame->sgSaveButtonPressed(toStep(c.step));
    switch (c.reaction) {
      case R::Question:
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].caption, QLatin1String(c.text));
        EXPECT_TRUE(askedOver(questions[0], page))
            << (questions[0].over ? questions[0].over->metaObject()->className() : "no widget");
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        break;
      case R::LaterQuestion:
        EXPECT_TRUE(questions.empty());
        vdt::test::runEventsUntil([this] { return !boxes.isEmpty(); }, 10000);
        EXPECT_EQ(questions.size(), 1u);
        EXPECT_EQ(boxes, QStringList{QLatin1String(c.text)});
        break;
      case R::Box:
        EXPECT_TRUE(questions.empty());
        EXPECT_EQ(boxes, QStringList{QLatin1String(c.text)});
        break;
      case R::Connected:
        break;
    }
    answer.clear();
  };
  for (const WiringFileCase& c : kLoadCases) press(c, true);
  for (const WiringFileCase& c : kSaveCases) press(c, false);

}

// A frame made without the display models has none of the display pages;
// the pages it has are wired all the same.
TEST_F(MainFrameWiringWithPages, AMissingPageLeavesTheOthersWired) {
  frame.reset();
  frame = std::make_unique<MainFrame>(world->modelFactory.get(), nullptr, nullptr);
  ASSERT_EQ(frame->pages().displayPatchSetView.data(), nullptr);
  ASSERT_NE(frame->pages().patchSetView.data(), nullptr);

  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  questions.clear();
  emit frame->sgImportButtonPressed(Step::MonitorPatchSet);
  EXPECT_TRUE(questions.empty());
  emit frame->sgImportButtonPressed(Step::PatchSet);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, QStringLiteral("Select patch set"));
  EXPECT_TRUE(askedOver(questions[0], pageWidget(FRAME_PAGE_REF(patchSetView))));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(MainFrameWiringWithPages, ThePagesReachTheFramesWorkflowPaneAndSaveButton) {
  auto* profile = frame->pages().displayIccProfileView.data();
  auto* patchSet = frame->pages().displayPatchSetView.data();
  ASSERT_TRUE(profile && patchSet);
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  ASSERT_NE(pane, nullptr);

  emit profile->sgUpdateProgressValue(55);
  EXPECT_EQ(pane->button("_iccDisplayProfileButton")->progressValue(), 55);
  emit patchSet->sgUpdateMetaInfo("24");
  EXPECT_EQ(pane->button("_displayPatchSetButton")->metaInfo(), QStringLiteral("24"));

  auto* save = frame->findChild<QPushButton*>("_saveButton");
  ASSERT_NE(save, nullptr);
  emit patchSet->sgEnableSaveButton(false);
  EXPECT_FALSE(save->isEnabled());
  emit patchSet->sgEnableSaveButton(true);
  EXPECT_TRUE(save->isEnabled());
}

// Every step button the frame connects by name is one of the pane's, and no
// signal reaches one slot twice.
TEST_F(MainFrameWiringWithPages, EveryStepButtonIsInThePaneAndNothingIsConnectedTwice) {
  EXPECT_EQ(WiringWarnings::seen().join('\n').toStdString(), "");
}

// Each long job shows its wheel and progress on its own step button alone,
// and holds the window's lock while it runs.
TEST_F(MainFrameWiringWithPages, ProfileBuildsShowTheirProgressOnTheirStepButtonAndLockTheWindow) {
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  ASSERT_NE(pane, nullptr);
  auto* rez = frame->pages().rezParametersModel.data();
  auto* printer = frame->pages().printerIccProfileView.data();
  auto* display = frame->pages().displayIccProfileView.data();
  auto* link = frame->pages().linkProfileView.data();
  auto* film = frame->pages().transmissiveIccProfileView.data();
  auto* filmChart = frame->pages().transmissiveTestChart2View.data();
  ASSERT_TRUE(rez && printer && display && link && film && filmChart);
  struct Build {
    std::function<void(bool)> run;
    std::function<void(int)> progress;
    const char* button;
  };
  const std::vector<Build> builds = {
      {[&](bool on) { emit rez->sgRunProgressTimer(on); }, [&](int v) { emit rez->sgUpdateProgressValue(v); },
       "_rezButton"},
      {[&](bool on) { emit printer->sgRunProgressTimer(on); }, [&](int v) { emit printer->sgUpdateProgressValue(v); },
       "_iccProfileButton"},
      {[&](bool on) { emit display->sgRunProgressTimer(on); }, [&](int v) { emit display->sgUpdateProgressValue(v); },
       "_iccDisplayProfileButton"},
      {[&](bool on) { emit link->sgRunProgressTimer(on); }, [&](int v) { emit link->sgUpdateProgressValue(v); },
       "_btnICCLinkProfile"},
      {[&](bool on) { emit film->sgRunProgressTimer(on); }, [&](int v) { emit film->sgUpdateProgressValue(v); },
       "_transmissiveIccProfileButton"},
      {[&](bool on) { emit filmChart->sgRunProgressTimer(on); },
       [&](int v) { emit filmChart->sgUpdateProgressValue(v); }, "_transmissiveTestChartButton2"},
  };
  int value = 10;
  for (const Build& build : builds) {
    SCOPED_TRACE(build.button);
    ASSERT_TRUE(pane->isEnabled());
    build.run(true);
    build.progress(++value);
    EXPECT_FALSE(pane->isEnabled());
    for (WorkflowButton* step : pane->allStepButtons()) {
      const bool own = step->objectName() == QLatin1String(build.button);
      EXPECT_EQ(step->isProgressWheelRunning(), own) << step->objectName().toStdString();
      if (own) EXPECT_EQ(step->progressValue(), value);
    }
    build.run(false);
    EXPECT_TRUE(pane->isEnabled());
  }
}

// A measurement in progress locks the window; a model or page asks the frame
// for a step, or to enable its workflow Save button.
TEST_F(MainFrameWiringWithPages, ThePagesAndModelsReachTheFrameSlots) {
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  ASSERT_NE(pane, nullptr);
  auto* form = frame->pages().measurementWidgetForm.data();
  auto* options = frame->pages().displayProfileOptionsView.data();
  ASSERT_TRUE(form && options);
  emit form->sgMeasurementInProgress(true);
  EXPECT_FALSE(pane->isEnabled());
  emit form->sgMeasurementInProgress(false);
  EXPECT_TRUE(pane->isEnabled());
  emit options->sgMeasurementInProgress(true);
  EXPECT_FALSE(pane->isEnabled());
  emit options->sgMeasurementInProgress(false);
  EXPECT_TRUE(pane->isEnabled());

  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  auto* settings = frame->pages().printerProfileSettingsModel.data();
  auto* holey = frame->pages().holeyCheckerModel.data();
  ASSERT_TRUE(settings && holey);
  emit settings->sgWorkflowButtonPressed(Step::LightingParameters);
  EXPECT_EQ(WorkflowModel::instance()->step(), Step::LightingParameters);
  emit holey->sgWorkflowButtonPressed(Step::ProfileSettings);
  EXPECT_EQ(WorkflowModel::instance()->step(), Step::ProfileSettings);

  auto* save = frame->findChild<QWidget*>("_saveWorkflowButton");
  auto* chart = frame->pages().testChartView.data();
  auto* displaySettings = frame->pages().displayProfileSettingsView.data();
  ASSERT_TRUE(save && chart && displaySettings);
  emit chart->sgEnableWorkflowButton(2, false);
  EXPECT_FALSE(save->isEnabled());
  emit displaySettings->sgEnableWorkflowButton(2, true);
  EXPECT_TRUE(save->isEnabled());
}

// The printer patch-set page writes its texts on the pane's receivers, turns
// them green and enables the frame's workflow Load button.
TEST_F(MainFrameWiringWithPages, ThePatchSetPageTalksToThePaneAndTheFrame) {
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  auto* patchSet = frame->pages().patchSetView.data();
  auto* load = frame->findChild<QWidget*>("_loadWorkflowButton");
  ASSERT_TRUE(pane && patchSet && load);
  emit patchSet->sgUpdateMetaInfo("3 sets");
  emit patchSet->sgUpdatePageNumInfo("2 pages");
  EXPECT_EQ(pane->metaInfoReceiver()->metaInfo(), QStringLiteral("3 sets"));
  EXPECT_EQ(pane->pageNumInfoReceiver()->metaInfo(), QStringLiteral("2 pages"));
  emit patchSet->sgWorkflowStepSetGreen(Step::PatchSet, true);
  EXPECT_TRUE(pane->metaInfoReceiver()->isGreen());
  emit patchSet->sgEnableWorkflowButton(1, false);
  EXPECT_FALSE(load->isEnabled());
  emit patchSet->sgEnableWorkflowButton(1, true);
  EXPECT_TRUE(load->isEnabled());
}

// The workflow model's word on initialising the patches of the next chart
// reaches the patch-set model and the printer profile model (and the frame,
// between them, which keeps it to itself).
TEST_F(MainFrameWiringWithPages, TheWorkflowModelTellsThePatchSetAndTheProfileToInitialise) {
  auto* workflow = frame->pages().workflowModel.data();
  auto* patchSet = frame->pages().patchSetModel.data();
  auto* profile = frame->pages().printerIccProfileModel.data();
  ASSERT_TRUE(workflow && patchSet && profile);
  for (bool initialize : {false, true}) {
    emit workflow->sgInitializePatches(initialize);
    EXPECT_EQ(patchSet->initializesPatches(), initialize);
    EXPECT_EQ(profile->resetsProfileName(), initialize);
  }
}

// A file dropped on the display patch-set step reaches the display patch-set
// page and the display measurement page: each takes back its step's green.
TEST_F(MainFrameWiringWithPages, FilesDroppedOnTheDisplayPatchSetStepReachBothDisplayPages) {
  frame->startWorkflow(WorkflowKind::DisplayProfile, -1);
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  ASSERT_NE(pane, nullptr);
  WorkflowButton* patchSetStep = pane->button("_displayPatchSetButton");
  WorkflowButton* measurementStep = pane->button("_displayPatchesMeasurementButton");
  ASSERT_TRUE(patchSetStep && measurementStep);
  auto makeGreen = [&] {
    pane->onWorkflowStepSetGreen(toStep(18), true);
    pane->onWorkflowStepSetGreen(toStep(19), true);
    return patchSetStep->isGreen() && measurementStep->isGreen();
  };
  ASSERT_TRUE(makeGreen());
  emit patchSetStep->sgPatchSetDropped("/nowhere/set.txt");
  EXPECT_FALSE(patchSetStep->isGreen());
  EXPECT_FALSE(measurementStep->isGreen());

  // A profile dropped there reaches the measurement page too.
  ASSERT_TRUE(makeGreen());
  emit patchSetStep->sgIccProfileDropped("/nowhere/screen.icc");
  EXPECT_FALSE(measurementStep->isGreen());
}

// A workflow started after another drops the marks of the one before and
// shows its settings steps done, as the pane is built: the printer's
// lighting and profile settings and the device link's profile settings,
// which no page marks again.
TEST_F(MainFrameWiringWithPages, AWorkflowStartedAfterAnotherShowsItsSettingsStepsDone) {
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  ASSERT_NE(pane, nullptr);
  const auto green = [pane](const char* name) {
    WorkflowButton* b = pane->button(QLatin1String(name));
    return b && b->isGreen();
  };
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  pane->onWorkflowStepSetGreen(Step::IccProfile, true);
  frame->startWorkflow(WorkflowKind::DeviceLinkProfile, 1);
  EXPECT_TRUE(green("_btnLinkProfileSettings"));
  EXPECT_FALSE(green("_btnICCLinkProfile"));
  pane->onWorkflowStepSetGreen(Step::DeviceLinkProfile, true);
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_TRUE(green("_lightingButton"));
  EXPECT_TRUE(green("_profileSettingsButton"));
  EXPECT_FALSE(green("_iccProfileButton"));
  EXPECT_FALSE(green("_btnICCLinkProfile"));
}

// A page asks the asset browser to rebuild for a kind; so does a step button
// that took a workflow file. A display uniformity run lists its saved grids
// there, and nothing of a printer's.
TEST_F(MainFrameWiringWithPages, APageAndAStepButtonRebuildTheAssetBrowser) {
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  auto* browser = frame->pages().assetView.data();
  auto* chart = frame->pages().testChartView.data();
  ASSERT_TRUE(pane && browser && browser->assetTreeView() && chart);
  WorkflowButton* step = pane->button("_testChartButton");
  ASSERT_NE(step, nullptr);
  auto listed = [browser] {
    QAbstractItemModel* model = browser->assetTreeView()->model();
    return model ? model->rowCount() : 0;
  };
  // The spacer row and the grids' node.
  emit step->sgRebuildAssetView(toWorkflowKind(11));
  EXPECT_EQ(listed(), 2);
  emit chart->sgRebuildAssetView(WorkflowKind::PrinterProfilePro);
  EXPECT_GT(listed(), 2);
  emit step->sgRebuildAssetView(toWorkflowKind(11));
  EXPECT_EQ(listed(), 2);
}

// A patch-set file chosen in the asset browser reaches the display
// patch-set page, which takes back its step's green when it cannot read it.
TEST_F(MainFrameWiringWithPages, APatchSetChosenInTheAssetBrowserReachesTheDisplayPatchSetPage) {
  frame->startWorkflow(WorkflowKind::DisplayProfile, -1);
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  auto* browser = frame->pages().assetView.data();
  ASSERT_TRUE(pane && browser && browser->assetTreeView());
  pane->onWorkflowStepSetGreen(toStep(18), true);
  WorkflowButton* step = pane->button("_displayPatchSetButton");
  ASSERT_TRUE(step && step->isGreen());
  emit browser->assetTreeView()->sgLoadInPatchSetPage(QStringLiteral("/nowhere/set") +
                                                      QLatin1String(DisplayPatchSetModel::kPatchSetExtension));
  EXPECT_FALSE(step->isGreen());
}

// The printer patch-set step turning green takes down the linearization
// page's success line.
TEST_F(MainFrameWiringWithPages, ThePatchSetStepTurningGreenClearsTheLinearizationMessage) {
  auto* patchSet = frame->pages().patchSetView.data();
  QWidget* linearization = pageWidget(FRAME_PAGE_REF(linearizationView));
  ASSERT_TRUE(patchSet && linearization);
  auto* message = linearization->findChild<QWidget*>("_linearizationSuccessLabel");
  ASSERT_NE(message, nullptr);
  message->show();
  ASSERT_FALSE(message->isHidden());
  emit patchSet->sgWorkflowStepSetGreen(Step::PatchSet, true);
  EXPECT_TRUE(message->isHidden());
}

// A patch set or a profile dropped on the pane's receiver of the printer
// patch-set texts reaches the printer patch-set page.
TEST_F(MainFrameWiringWithPages, FilesDroppedOnThePanesReceiverReachThePrinterPatchSetPage) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  ASSERT_TRUE(pane && pane->metaInfoReceiver());
  emit pane->metaInfoReceiver()->sgPatchSetDropped(QStringLiteral("/nowhere/Chart.pxf"));
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Cannot load patch set file")});

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString screen = folder.filePath(QStringLiteral("screen.icc"));
  ASSERT_TRUE(mainframetest::writeScreenProfile(screen));
  boxes.clear();
  emit pane->metaInfoReceiver()->sgIccProfileDropped(screen);
  EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
}

// When the create-profile model has read a workflow it asks the test chart
// and patch-set pages to show their models again, and gives the settings
// pages the workflow's title.
TEST_F(MainFrameWiringWithPages, TheCreateProfileModelsUpdateReachesItsPages) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  auto* model = frame->pages().createProfileWorkflowModel.data();
  QWidget* chart = pageWidget(FRAME_PAGE_REF(testChartView));
  QWidget* patchSet = pageWidget(FRAME_PAGE_REF(patchSetView));
  ASSERT_TRUE(model && chart && patchSet);
  auto* chartTitle = chart->findChild<QLabel*>("_testChartLabel");
  auto* smallCount = patchSet->findChild<QWidget*>("_patchSmallCountWarningLabel");
  ASSERT_TRUE(chartTitle && smallCount);
  chartTitle->setText(QStringLiteral("stale"));
  smallCount->hide();
  emit model->sgUpdateView();
  EXPECT_NE(chartTitle->text(), QStringLiteral("stale"));
  // The default chart of a printer run has fewer than 400 patches.
  EXPECT_FALSE(smallCount->isHidden());
}

// A file chosen in the asset browser as a patch set reaches the printer
// patch-set page in a printer run and the display QA reference page in a
// display QA run, which starts on its reference and measurement steps; the
// printer patch-set page, which a display run does not show, stays quiet.
TEST_F(MainFrameWiringWithPages, APatchSetChosenInTheAssetBrowserReachesThePrinterAndDisplayQAPages) {
  auto* browser = frame->pages().assetView.data();
  auto* qaReference = frame->pages().displayQAReferenceView.data();
  ASSERT_TRUE(browser && browser->assetTreeView() && qaReference);
  QSignalSpy qaSteps(qaReference, &DisplayQAReferenceView::sgAnimateUpdate);

  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  emit browser->assetTreeView()->sgLoadInPatchSetPage(QStringLiteral("/nowhere/Chart.pxf"));
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Cannot load patch set file")});
  EXPECT_EQ(qaSteps.count(), 0);

  frame->startWorkflow(WorkflowKind::DisplayQA, -1);
  qaSteps.clear();
  boxes.clear();
  emit browser->assetTreeView()->sgLoadInPatchSetPage(QStringLiteral("/nowhere/Reference.mxf"));
  ASSERT_EQ(qaSteps.count(), 2);
  EXPECT_EQ(qaSteps.at(0).at(0).value<Step>(), Step::DisplayQAReference);
  EXPECT_FALSE(boxes.contains(QStringLiteral("Cannot load patch set file"))) << boxes.join('|').toStdString();
}

// A display patch set dropped on its step is read by the patch-set page
// before the measurement page redraws its chart: the chart shows the
// dropped set's patches.
TEST_F(MainFrameWiringWithPages, ADroppedDisplayPatchSetIsReadBeforeTheMeasurementChartIsRedrawn) {
  frame->startWorkflow(WorkflowKind::DisplayProfile, -1);
  WorkflowView* pane = frame->findChild<WorkflowView*>("_workflowFrame");
  auto* model = frame->pages().displayPatchSetModel.data();
  QWidget* measurement = pageWidget(FRAME_PAGE_REF(displayMeasurementView));
  ASSERT_TRUE(pane && model && measurement && pane->button("_displayPatchSetButton"));
  auto* chart = measurement->findChild<QGraphicsView*>("_colorChartView");
  ASSERT_TRUE(chart && chart->scene());
  auto patchCount = [model] {
    int count = 0;
    for (int kind = 0; kind <= 3; ++kind) count += model->patches(kind).size();
    return count;
  };
  ASSERT_GT(model->patches(0).size(), 5);

  // A set with five spot colours more than the run has now.
  model->setPatches(2, model->patches(0).mid(0, 5));
  const int saved = patchCount();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("Spots") + QLatin1String(DisplayPatchSetModel::kPatchSetExtension));
  ASSERT_TRUE(model->savePatchSetFile(path));
  model->setPatches(2, {});
  ASSERT_EQ(patchCount(), saved - 5);

  emit pane->button("_displayPatchSetButton")->sgPatchSetDropped(path);
  EXPECT_TRUE(pane->button("_displayPatchSetButton")->isGreen());
  EXPECT_EQ(patchCount(), saved);
  EXPECT_EQ(chart->scene()->items().size(), saved);
}

} // namespace

