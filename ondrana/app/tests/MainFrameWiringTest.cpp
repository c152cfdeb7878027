#include "Binder.h"
#include "app/Customization.h"
#include "app/tests/MainFrameTestPages.h"
#include "display/DisplayPatchSetView.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "measurement/DefinePatchChartView.h"
#include "display/BaseDeviceView.h"
#include "app/DisplayDeviceFactory.h"
#include "app/LandingsView.h"
#include "widgets/M3MismatchDialog.h"
#include "app/MainFrame.h"
#include "app/MainFrameWiring.h"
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

#include <QColorSpace>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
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

#include <map>
#include <memory>
#include <set>
#include <string>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// What the recording objects saw, as "role.slot(argument)", in call order.
QStringList& wiringLog() {
  static QStringList log;
  return log;
}

// A page or model of any role: the slots and signals the wiring rows name
// for the behaviours under test. Each call is written to wiringLog.
class WiringRecorder : public QObject {
  Q_OBJECT
 public:
  explicit WiringRecorder(const QString& role, QObject* parent = nullptr) : QObject(parent), role_(role) {}
  const QString& role() const { return role_; }

 signals:
  void sgWorkflowStepSetGreen(int step, bool setGreen);
  void sgRunProgressTimer(bool run);
  void sgUpdateProgressValue(int value);
  void sgUpdateMetaInfo(const QString& text);
  void sgUpdatePageNumInfo(const QString& text);
  void sgMeasurementInProgress(bool running);
  void sgEnableWorkflowButton(int button, bool enable);
  void sgWorkflowButtonPressed(int step);
  void sgRebuildAssetView(int workflowType);
  void sgInitializePatches(bool initialize);
  void sgLoadInPatchSetPage(const QString& path);
  void sgUpdateView();
  void sgImportButtonPressed(int step);
  void sgSaveButtonPressed(int step);
  void sgEnableSaveButton(bool enable);

 public slots:
  void onImportButtonPressed(int step) { note("onImportButtonPressed", QString::number(step)); }
  void onSaveButtonPressed(int step) { note("onSaveButtonPressed", QString::number(step)); }
  void onDisplayPatchSetDropped(const QString& path) { note("onDisplayPatchSetDropped", path); }
  void onIccProfileDropped(const QString& path) { note("onIccProfileDropped", path); }
  void onMeasurementDropped(const QString& path) { note("onMeasurementDropped", path); }
  void onProfileDropped(const QString& path) { note("onProfileDropped", path); }
  void onLoadInDisplayPatchSetPage(const QString& path) { note("onLoadInDisplayPatchSetPage", path); }
  void onLoadInPatchSetPage(const QString& path) { note("onLoadInPatchSetPage", path); }
  void onInitializePatches(bool initialize) { note("onInitializePatches", initialize ? "true" : "false"); }
  void onInitializeData(bool initialize) { note("onInitializeData", initialize ? "true" : "false"); }
  void onUpdateView() { note("onUpdateView", {}); }
  void onLockUI(bool lock) { note("onLockUI", lock ? "true" : "false"); }
  void onWorkflowButtonPressed(int step) { note("onWorkflowButtonPressed", QString::number(step)); }
  void onEnableWorkflowButton(int button, bool enable) {
    note("onEnableWorkflowButton", QStringLiteral("%1,%2").arg(button).arg(enable ? "true" : "false"));
  }
  void onRebuildAssetView(int workflowType) { note("onRebuildAssetView", QString::number(workflowType)); }
  void onClearLinearizationMessage() { note("onClearLinearizationMessage", {}); }

 private:
  void note(const char* slot, const QString& argument) {
    wiringLog().append(QStringLiteral("%1.%2(%3)").arg(role_, QLatin1String(slot), argument));
  }
  QString role_;
};

// The roles' objects of one test: recorders made on demand, plus any real
// objects the test puts in.
class WiringObjects {
 public:
  WiringRecorder* recorder(const QString& role) {
    auto& slot = recorders_[role];
    if (!slot)
      slot = std::make_unique<WiringRecorder>(role);
    objects_[role] = slot.get();
    return slot.get();
  }
  void put(const QString& role, QObject* object) { objects_[role] = object; }
  MainFrameWiring::Resolver resolver() {
    return [this](const QString& role) { return objects_.value(role); };
  }

 private:
  std::map<QString, std::unique_ptr<WiringRecorder>> recorders_;
  QHash<QString, QObject*> objects_;
};

// The connection warnings that rows to slots our recorders lack produce are
// expected here; other messages still go out.
class QuietConnectWarnings {
 public:
  QuietConnectWarnings() { previous_ = qInstallMessageHandler(&QuietConnectWarnings::handle); }
  ~QuietConnectWarnings() { qInstallMessageHandler(previous_); }
  // The connection warnings held back so far.
  static QStringList& connectWarnings() {
    static QStringList warnings;
    return warnings;
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QObject::connect"))) {
      connectWarnings().append(message);
      return;
    }
    if (previous_)
      previous_(type, context, message);
  }
  static inline QtMessageHandler previous_ = nullptr;
};

const QStringList kImportReceivers = {
    "gReferenceQASettingsView", "_testChartView",          "gMeasurementWidgetForm",     "_linearizationView",
    "_rezParametersView",       "_lightingParametersView", "_printerProfileSettingsView", "_displayProfileOptionsView",
    "_displayProfileSettingsView", "_displayPatchSetView", "_displayMeasurementView",     "_displayQAReferenceView",
    "_dataSetViewA",            "gSourceProfilesView",     "gDestinationProfilesView",    "_dataSetViewB",
    "gLinkProfileSettingsView", "_patchSetEditorView"};

const QStringList kSaveReceivers = {
    "_testChartView",           "gMeasurementWidgetForm",  "_linearizationView",          "_rezParametersView",
    "_lightingParametersView",  "_printerProfileSettingsView", "_displayProfileOptionsView", "_displayProfileSettingsView",
    "_displayPatchSetView",     "_displayMeasurementView", "_displayQAReferenceView",     "_dataSetViewA",
    "_dataSetViewB",            "gLinkProfileSettingsView", "_patchSetEditorView"};

QStringList expectedCalls(const QStringList& roles, const QString& call) {
  QStringList calls;
  for (const QString& role : roles)
    calls << role + QLatin1Char('.') + call;
  return calls;
}

std::vector<MainFrameWiring::Connection> allRows() {
  std::vector<MainFrameWiring::Connection> rows = MainFrameWiring::frameConnections();
  const auto& patchSet = MainFrameWiring::patchSetViewConnections();
  rows.insert(rows.end(), patchSet.begin(), patchSet.end());
  return rows;
}

class MainFrameWiringTable : public ::testing::Test {
 protected:
  void SetUp() override { wiringLog().clear(); }
  QuietConnectWarnings quiet_;
  WiringObjects objects_;
};

TEST_F(MainFrameWiringTable, SignaturesAreWrittenNormalised) {
  for (const auto& row : allRows()) {
    EXPECT_EQ(QMetaObject::normalizedSignature(row.signal), QByteArray(row.signal)) << row.sender << " " << row.signal;
    EXPECT_EQ(QMetaObject::normalizedSignature(row.slot), QByteArray(row.slot)) << row.receiver << " " << row.slot;
  }
}

TEST_F(MainFrameWiringTable, NoConnectionIsMadeTwice) {
  std::set<std::string> seen;
  for (const auto& row : allRows()) {
    const std::string key = std::string(row.sender) + "|" + row.signal + "|" + row.receiver + "|" + row.slot;
    EXPECT_TRUE(seen.insert(key).second) << key;
  }
}

// Every row whose end is a class that already exists names a signal or slot
// that class declares, so no row silently fails to connect.
TEST_F(MainFrameWiringTable, RowsMatchTheClassesThatExist) {
  WorkflowView pane;
  QPushButton pushButton;
  const std::map<std::string, const QMetaObject*> classes = {
      {"_workflowFrame", &WorkflowView::staticMetaObject},
      {"gWorkflowModel", &WorkflowModel::staticMetaObject},
      {"gLandingsView", &LandingsView::staticMetaObject},
      {"gDisplayDeviceFactory", &DisplayDeviceFactory::staticMetaObject},
      {"gRezParametersModel", &REZParametersModel::staticMetaObject},
      {"gDefinePatchChartView", &DefinePatchChartView::staticMetaObject},
      {MainFrameWiring::kMismatchDialog, &M3MismatchDialog::staticMetaObject},
      {MainFrameWiring::kCustomization, &Customization::staticMetaObject},
      {MainFrameWiring::kApplication, &QCoreApplication::staticMetaObject},
      {MainFrameWiring::kMetaInfoReceiver, &WorkflowButton::staticMetaObject},
      {MainFrameWiring::kPageNumInfoReceiver, &WorkflowButton::staticMetaObject},
      {"_displayProfilingButton", pushButton.metaObject()},
      {"_projectorProfilingButton", pushButton.metaObject()},
      {"_printerProfilingButton", pushButton.metaObject()},
      {"_scannerProfilingButton", pushButton.metaObject()},
      {"btnSwitchToPresetWorkflow", pushButton.metaObject()},
      {"btnSwitchToSavedWorkflow", pushButton.metaObject()},
      {"_saveButton", pushButton.metaObject()},
  };
  auto classOf = [&](const char* role) -> const QMetaObject* {
    auto found = classes.find(role);
    if (found != classes.end())
      return found->second;
    if (pane.button(QString::fromLatin1(role)))
      return &WorkflowButton::staticMetaObject;
    return nullptr;
  };
  int checked = 0;
  for (const auto& row : allRows()) {
    if (const QMetaObject* sender = classOf(row.sender)) {
      EXPECT_GE(sender->indexOfSignal(row.signal), 0) << row.sender << " lacks " << row.signal;
      ++checked;
    }
    // The frame's own signals are declared with the frame; its slots come
    // with the files that define them.
    if (std::string(row.sender) == MainFrameWiring::kFrame) {
      EXPECT_GE(MainFrame::staticMetaObject.indexOfSignal(row.signal), 0) << row.signal;
      ++checked;
    }
    if (const QMetaObject* receiver = classOf(row.receiver)) {
      EXPECT_GE(receiver->indexOfMethod(row.slot), 0) << row.receiver << " lacks " << row.slot;
      ++checked;
    }
  }
  EXPECT_GT(checked, 200);
}

// A name that reads as a step button is one of the workflow pane's.
TEST_F(MainFrameWiringTable, StepButtonRolesExistInTheWorkflowPane) {
  WorkflowView pane;
  const QSet<QString> formButtons = {"_displayProfilingButton", "_projectorProfilingButton", "_printerProfilingButton",
                                     "_scannerProfilingButton", "_saveButton"};
  const QRegularExpression stepName(QStringLiteral("^_(btn\\w+|\\w+Button\\d?)$"));
  for (const auto& row : allRows()) {
    for (const char* end : {row.sender, row.receiver}) {
      const QString role = QString::fromLatin1(end);
      if (!stepName.match(role).hasMatch() || formButtons.contains(role))
        continue;
      EXPECT_NE(pane.button(role), nullptr) << end;
    }
  }
}

TEST_F(MainFrameWiringTable, LoadReachesThePatchSetPageThenItsEighteenReceiversInOrder) {
  WiringRecorder* frame = objects_.recorder(MainFrameWiring::kFrame);
  for (const QString& role : kImportReceivers + kSaveReceivers)
    objects_.recorder(role);
  objects_.recorder("gPatchSetView");
  // The patch-set page is wired while the printer pages are made, before the
  // frame's own table.
  MainFrameWiring::apply(MainFrameWiring::patchSetViewConnections(), objects_.resolver());
  MainFrameWiring::apply(MainFrameWiring::frameConnections(), objects_.resolver());

  emit frame->sgImportButtonPressed(7);
  EXPECT_EQ(wiringLog(), expectedCalls(QStringList{"gPatchSetView"} + kImportReceivers, "onImportButtonPressed(7)"));

  wiringLog().clear();
  emit frame->sgSaveButtonPressed(19);
  EXPECT_EQ(wiringLog(), expectedCalls(QStringList{"gPatchSetView"} + kSaveReceivers, "onSaveButtonPressed(19)"));
}

TEST_F(MainFrameWiringTable, ARowWithAMissingObjectIsSkipped) {
  WiringRecorder* frame = objects_.recorder(MainFrameWiring::kFrame);
  QStringList present = kImportReceivers;
  present.removeAll("_linearizationView");
  present.removeAll("gSourceProfilesView");
  for (const QString& role : present)
    objects_.recorder(role);

  const int attempted = MainFrameWiring::apply(MainFrameWiring::frameConnections(), objects_.resolver());
  EXPECT_GT(attempted, 0);
  EXPECT_LT(attempted, static_cast<int>(MainFrameWiring::frameConnections().size()));

  emit frame->sgImportButtonPressed(10);
  EXPECT_EQ(wiringLog(), expectedCalls(present, "onImportButtonPressed(10)"));
}

TEST_F(MainFrameWiringTable, NothingIsConnectedWithoutObjects) {
  EXPECT_EQ(MainFrameWiring::apply(MainFrameWiring::frameConnections(), objects_.resolver()), 0);
  EXPECT_EQ(MainFrameWiring::apply(MainFrameWiring::patchSetViewConnections(), objects_.resolver()), 0);
}

TEST_F(MainFrameWiringTable, FilesDroppedOnTheDisplayPatchSetStepReachBothDisplayPages) {
  WorkflowButton button;
  objects_.put("_displayPatchSetButton", &button);
  objects_.recorder("_displayPatchSetView");
  objects_.recorder("_displayMeasurementView");
  MainFrameWiring::apply(MainFrameWiring::frameConnections(), objects_.resolver());

  emit button.sgPatchSetDropped("/w/set.cxf");
  emit button.sgIccProfileDropped("/w/screen.icc");
  EXPECT_EQ(wiringLog(), (QStringList{"_displayPatchSetView.onDisplayPatchSetDropped(/w/set.cxf)",
                                      "_displayMeasurementView.onDisplayPatchSetDropped(/w/set.cxf)",
                                      "_displayPatchSetView.onIccProfileDropped(/w/screen.icc)",
                                      "_displayMeasurementView.onDisplayPatchSetDropped(/w/screen.icc)"}));
}

TEST_F(MainFrameWiringTable, PagesReachTheFrameSlots) {
  objects_.recorder(MainFrameWiring::kFrame);
  struct Case {
    const char* sender;
    const char* signal;  // emitted through the recorder below
    QString expected;
  };
  const std::vector<Case> cases = {
      {"gRezParametersModel", "progress", "this.onLockUI(true)"},
      {"gLinkProfileView", "progress", "this.onLockUI(true)"},
      {"_transmissiveTestChart2View", "progress", "this.onLockUI(true)"},
      {"gMeasurementWidgetForm", "measuring", "this.onLockUI(true)"},
      {"_displayProfileOptionsView", "measuring", "this.onLockUI(true)"},
      {"gPrinterProfileSettingsModel", "step", "this.onWorkflowButtonPressed(14)"},
      {"_holeyCheckerModel", "step", "this.onWorkflowButtonPressed(14)"},
      {"_testChartView", "enable", "this.onEnableWorkflowButton(2,true)"},
      {"_displayProfileSettingsView", "enable", "this.onEnableWorkflowButton(2,true)"},
      {"gMeasurementModel", "initialize", "this.onInitializePatches(false)"},
  };
  for (const Case& c : cases)
    objects_.recorder(c.sender);
  MainFrameWiring::apply(MainFrameWiring::frameConnections(), objects_.resolver());

  for (const Case& c : cases) {
    wiringLog().clear();
    WiringRecorder* sender = objects_.recorder(c.sender);
    const std::string kind = c.signal;
    if (kind == "progress")
      emit sender->sgRunProgressTimer(true);
    else if (kind == "measuring")
      emit sender->sgMeasurementInProgress(true);
    else if (kind == "step")
      emit sender->sgWorkflowButtonPressed(14);
    else if (kind == "enable")
      emit sender->sgEnableWorkflowButton(2, true);
    else
      emit sender->sgInitializePatches(false);
    EXPECT_EQ(wiringLog(), QStringList{c.expected}) << c.sender << " " << c.signal;
  }
}

TEST_F(MainFrameWiringTable, TheWorkflowModelResetsThePatchSetBeforeTheFrameAndTheProfile) {
  WorkflowModel model(nullptr, nullptr, nullptr);
  objects_.put("gWorkflowModel", &model);
  objects_.recorder(MainFrameWiring::kFrame);
  objects_.recorder("gPatchSetModel");
  objects_.recorder("gPrinterIccProfileModel");
  MainFrameWiring::apply(MainFrameWiring::frameConnections(), objects_.resolver());

  emit model.sgInitializePatches(true);
  EXPECT_EQ(wiringLog(), (QStringList{"gPatchSetModel.onInitializePatches(true)", "this.onInitializePatches(true)",
                                      "gPrinterIccProfileModel.onInitializeData(true)"}));
}

TEST_F(MainFrameWiringTable, PagesReachTheWorkflowPaneAndItsStepButtons) {
  WorkflowView pane;
  objects_.put("_workflowFrame", &pane);
  for (WorkflowButton* step : pane.allStepButtons())
    objects_.put(step->objectName(), step);
  WiringRecorder* displayProfile = objects_.recorder("gDisplayIccProfileView");
  WiringRecorder* displayPatchSet = objects_.recorder("_displayPatchSetView");
  WiringRecorder* rebuilder = objects_.recorder("_testChartView");
  objects_.recorder("_assetView");
  MainFrameWiring::apply(MainFrameWiring::frameConnections(), objects_.resolver());

  WorkflowButton* profileButton = pane.button("_iccDisplayProfileButton");
  ASSERT_NE(profileButton, nullptr);
  emit displayProfile->sgRunProgressTimer(true);
  emit displayProfile->sgUpdateProgressValue(42);
  EXPECT_TRUE(profileButton->isProgressWheelRunning());
  EXPECT_EQ(profileButton->progressValue(), 42);
  emit displayProfile->sgRunProgressTimer(false);
  EXPECT_FALSE(profileButton->isProgressWheelRunning());

  WorkflowButton* patchSetButton = pane.button("_displayPatchSetButton");
  ASSERT_NE(patchSetButton, nullptr);
  emit displayPatchSet->sgUpdateMetaInfo("96");
  EXPECT_EQ(patchSetButton->metaInfo(), QStringLiteral("96"));
  emit displayPatchSet->sgWorkflowStepSetGreen(18, true);
  EXPECT_TRUE(patchSetButton->isGreen());

  // A page asks the asset browser to rebuild; so does a step button that
  // took a workflow file.
  emit rebuilder->sgRebuildAssetView(6);
  emit pane.button("_testChartButton")->sgRebuildAssetView(19);
  EXPECT_EQ(wiringLog(), (QStringList{"_assetView.onRebuildAssetView(6)", "_assetView.onRebuildAssetView(19)"}));
}

// Each long build shows its wheel and progress on its own step button.
TEST_F(MainFrameWiringTable, ProfileBuildsShowTheirProgressOnTheirStepButton) {
  WorkflowView pane;
  for (WorkflowButton* step : pane.allStepButtons())
    objects_.put(step->objectName(), step);
  const std::vector<std::pair<QString, QString>> builds = {
      {"gRezParametersModel", "_rezButton"},
      {"gPrinterIccProfileView", "_iccProfileButton"},
      {"gDisplayIccProfileView", "_iccDisplayProfileButton"},
      {"gLinkProfileView", "_btnICCLinkProfile"},
      {"gTransmissiveIccProfileView", "_transmissiveIccProfileButton"},
      {"_transmissiveTestChart2View", "_transmissiveTestChartButton2"},
  };
  for (const auto& build : builds)
    objects_.recorder(build.first);
  MainFrameWiring::apply(MainFrameWiring::frameConnections(), objects_.resolver());

  int value = 10;
  for (const auto& build : builds) {
    WiringRecorder* page = objects_.recorder(build.first);
    emit page->sgRunProgressTimer(true);
    emit page->sgUpdateProgressValue(++value);
    for (WorkflowButton* step : pane.allStepButtons()) {
      const bool own = step->objectName() == build.second;
      EXPECT_EQ(step->isProgressWheelRunning(), own) << build.first.toStdString() << " " << step->objectName().toStdString();
      if (own)
        EXPECT_EQ(step->progressValue(), value);
    }
    emit page->sgRunProgressTimer(false);
  }
}

// A patch-set file chosen in the asset browser goes to the display QA
// reference page, the display patch-set page and, when it exists, the
// printer patch-set page.
TEST_F(MainFrameWiringTable, APatchSetChosenInTheAssetBrowserReachesEveryPatchSetPage) {
  for (bool printerPage : {true, false}) {
    WiringObjects objects;
    WiringRecorder* tree = objects.recorder(MainFrameWiring::kAssetTree);
    objects.recorder("_displayQAReferenceView");
    objects.recorder("_displayPatchSetView");
    if (printerPage)
      objects.recorder("gPatchSetView");
    MainFrameWiring::apply(MainFrameWiring::patchSetViewConnections(), objects.resolver());
    MainFrameWiring::apply(MainFrameWiring::frameConnections(), objects.resolver());

    wiringLog().clear();
    emit tree->sgLoadInPatchSetPage("/a/set.cxf");
    QStringList expected = {"_displayQAReferenceView.onMeasurementDropped(/a/set.cxf)",
                            "_displayPatchSetView.onLoadInDisplayPatchSetPage(/a/set.cxf)"};
    if (printerPage)
      expected.prepend("gPatchSetView.onLoadInPatchSetPage(/a/set.cxf)");
    EXPECT_EQ(wiringLog(), expected) << printerPage;
  }
}

TEST_F(MainFrameWiringTable, ThePatchSetPageTalksToThePaneFrameAndLinearisationPage) {
  WorkflowView pane;
  WiringRecorder* patchSet = objects_.recorder("gPatchSetView");
  objects_.recorder(MainFrameWiring::kFrame);
  objects_.recorder("_linearizationView");
  WiringRecorder* createProfile = objects_.recorder("_createProfileWorkflowModel");
  objects_.put("_workflowFrame", &pane);
  objects_.put(MainFrameWiring::kMetaInfoReceiver, pane.metaInfoReceiver());
  objects_.put(MainFrameWiring::kPageNumInfoReceiver, pane.pageNumInfoReceiver());
  MainFrameWiring::apply(MainFrameWiring::patchSetViewConnections(), objects_.resolver());

  emit patchSet->sgUpdateMetaInfo("3 sets");
  emit patchSet->sgUpdatePageNumInfo("2 pages");
  EXPECT_EQ(pane.metaInfoReceiver()->metaInfo(), QStringLiteral("3 sets"));
  EXPECT_EQ(pane.pageNumInfoReceiver()->metaInfo(), QStringLiteral("2 pages"));

  emit pane.metaInfoReceiver()->sgIccProfileDropped("/p/a.icc");
  emit patchSet->sgWorkflowStepSetGreen(6, true);
  emit patchSet->sgEnableWorkflowButton(1, false);
  emit createProfile->sgUpdateView();
  EXPECT_TRUE(pane.metaInfoReceiver()->isGreen());
  EXPECT_EQ(wiringLog(), (QStringList{"gPatchSetView.onProfileDropped(/p/a.icc)",
                                      "_linearizationView.onClearLinearizationMessage()",
                                      "this.onEnableWorkflowButton(1,false)", "gPatchSetView.onUpdateView()"}));
}


// ---- the wiring inside a real frame

class MainFrameWiringInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    wiringLog().clear();
    registerProgramServices();
  }
  std::unique_ptr<MainFrame> makeFrame() { return std::make_unique<MainFrame>(nullptr, nullptr, nullptr); }
  QuietConnectWarnings quiet_;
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

TEST_F(MainFrameWiringInFrame, ThePatchSetPageWiringIsReachableByNameAndWaitsForThePage) {
  auto frame = makeFrame();
  ASSERT_EQ(frame->page(QStringLiteral("gPatchSetView")), nullptr);
  EXPECT_TRUE(QMetaObject::invokeMethod(frame.get(), "connectPatchSetView", Qt::DirectConnection));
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
    WorkflowModel::setWorkflowType(0, -1);
    ::unsetenv("VDT_VANTOR_LIBRARY");
    vdt::binder::vantor().reset();
    WorkflowFileDialog::setChooser({});
    ChartFileDialog::setChooser({});
    MessagePresenter::setPresenter({});
    MessagePresenter::setDialogRunner({});
    MessagePresenter::setAsker({});
  }

  QWidget* pageWidget(const char* role) const { return frame->pageAs<QWidget>(QLatin1String(role)); }
  // Whether the question was asked over the page or one of its parts.
  static bool askedOver(const WiringFileQuestion& question, const QWidget* page) {
    QWidget* over = question.over.data();
    return page && over && (over == page || page->isAncestorOf(over));
  }
  void showStep(int step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Qt::DirectConnection,
                                          Q_ARG(int, step)));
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
  const char* page;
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
// table (kImportReceivers).
const WiringFileCase kLoadCases[] = {
    {"gPatchSetView", 6, 1, 6, R::Question, "Select patch set"},
    {"gReferenceQASettingsView", 13, 1, 9, R::Question, "Load reference measurement file"},
    {"_testChartView", 6, 1, 7, R::Question, "Select Test Chart"},
    {"gMeasurementWidgetForm", 6, 1, 8, R::Question, "Select measurement", true},
    {"_linearizationView", 9, 1, 10, R::Question, "Select Linearization Result"},
    {"_rezParametersView", 8, 1, 11, R::Question, "Open REZ Parameters"},
    {"_lightingParametersView", 6, 1, 12, R::Question, "Select Lighting Settings"},
    {"_printerProfileSettingsView", 6, 1, 13, R::Question, "Select Profile Settings"},
    {"_displayProfileOptionsView", 1, -1, 16, R::Question, "Select display settings"},
    {"_displayProfileSettingsView", 1, -1, 17, R::Question, "Select display profile settings"},
    {"_displayPatchSetView", 1, -1, 18, R::Question, "Select Patch Set File"},
    {"_displayMeasurementView", 1, -1, 19, R::Question, "Select Display Measurements"},
    {"_displayQAReferenceView", 10, -1, 26, R::Question, "Select Reference File"},
    {"_dataSetViewA", 15, 1, 36, R::Question, "Select measurement data"},
    {"gSourceProfilesView", 20, 1, 45, R::LaterQuestion,
     "Only regular printer profiles may be selected as source profiles", false, true},
    {"gDestinationProfilesView", 20, 1, 44, R::LaterQuestion,
     "Only regular printer profiles may be selected as destination profiles", false, true},
    {"_dataSetViewB", 15, 1, 37, R::Question, "Select measurement data"},
    {"gLinkProfileSettingsView", 20, 1, 43, R::Question, "Load Device Link Profile Settings"},
    {"_patchSetEditorView", 26, 1, 58, R::Question, "Select patch set"},
};

// The patch-set page first, then the frame's receivers in the order of its
// table (kSaveReceivers). The data-set pages save nothing.
const WiringFileCase kSaveCases[] = {
    {"gPatchSetView", 6, 1, 6, R::Question, "Save patch set"},
    {"_testChartView", 6, 1, 7, R::Question, "Save test chart"},
    {"gMeasurementWidgetForm", 6, 1, 8, R::Box, "There are no measurements available to save.", true},
    {"_linearizationView", 9, 1, 10, R::Question, "Save linearization results"},
    {"_rezParametersView", 8, 1, 11, R::Question, "Save REZ parameters"},
    {"_lightingParametersView", 6, 1, 12, R::Question, "Save Lighting Settings"},
    {"_printerProfileSettingsView", 6, 1, 13, R::Question, "Save profile settings"},
    {"_displayProfileOptionsView", 1, -1, 16, R::Question, "Save file"},
    {"_displayProfileSettingsView", 1, -1, 17, R::Question, "Save File"},
    {"_displayPatchSetView", 1, -1, 18, R::Question, "Save Patch Set File"},
    {"_displayMeasurementView", 1, -1, 19, R::Question, "Save File"},
    {"_displayQAReferenceView", 10, -1, 26, R::Question, "Save Reference File"},
    {"_dataSetViewA", 15, 1, 36, R::Connected, ""},
    {"_dataSetViewB", 15, 1, 37, R::Connected, ""},
    {"gLinkProfileSettingsView", 20, 1, 43, R::Question, "Save Device Link Profile Settings"},
    {"_patchSetEditorView", 26, 1, 58, R::Question, "Save patch set"},
};

TEST_F(MainFrameWiringWithPages, LoadAndSaveReachThePatchSetPageThenTheRegisteredPagesInOrder) {
  ASSERT_NE(frame->page("gPatchSetView"), nullptr);
  // The table names every receiver of the frame's Load and Save rows.
  QStringList loadPages{"gPatchSetView"}, savePages{"gPatchSetView"};
  for (const WiringFileCase& c : kLoadCases)
    if (!loadPages.contains(QLatin1String(c.page))) loadPages << QLatin1String(c.page);
  for (const WiringFileCase& c : kSaveCases)
    if (!savePages.contains(QLatin1String(c.page))) savePages << QLatin1String(c.page);
  EXPECT_EQ(loadPages, QStringList{"gPatchSetView"} + kImportReceivers);
  EXPECT_EQ(savePages, QStringList{"gPatchSetView"} + kSaveReceivers);

  // A display profile: no printer profile for the device-link pages.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString displayProfile = folder.filePath(QStringLiteral("screen.icc"));
  ASSERT_TRUE(mainframetest::writeScreenProfile(displayProfile));

  // Each step's own page answers the press on it, and no other page does.
  // No two of these pages own a step, so the order in which one press
  // reaches them is not to be seen here: the row table's test above
  // (LoadReachesThePatchSetPageThenItsEighteenReceiversInOrder) shows it.
  auto press = [&](const WiringFileCase& c, bool load) {
    SCOPED_TRACE(std::string(load ? "Load " : "Save ") + c.page);
    frame->startWorkflow(c.kind, c.colorSpace);
    ASSERT_EQ(WorkFlow::currentType(), c.kind);
    if (c.shown) showStep(c.step);
    QWidget* page = pageWidget(c.page);
    ASSERT_NE(page, nullptr);
    if (c.reaction == R::Connected) {
      // Nothing to see but the connection itself, which is taken away to
      // tell (the page is not pressed again).
      const char* signal = load ? SIGNAL(sgImportButtonPressed(int)) : SIGNAL(sgSaveButtonPressed(int));
      const char* slot = load ? SLOT(onImportButtonPressed(int)) : SLOT(onSaveButtonPressed(int));
      EXPECT_TRUE(QObject::disconnect(frame.get(), signal, page, slot));
      return;
    }
    questions.clear();
    boxes.clear();
    answer = c.displayProfile ? displayProfile : QString();
    if (load)
      emit frame->sgImportButtonPressed(c.step);
    else
      emit frame->sgSaveButtonPressed(c.step);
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

  // Asking again wires nothing twice: the patch-set page asks once.
  frame->startWorkflow(6, 1);
  QMetaObject::invokeMethod(frame.get(), "connectPatchSetView", Qt::DirectConnection);
  questions.clear();
  emit frame->sgImportButtonPressed(6);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(askedOver(questions[0], pageWidget("gPatchSetView")));
}

// A frame made without the display models has none of the display pages;
// the pages it has are wired all the same.
TEST_F(MainFrameWiringWithPages, AMissingPageLeavesTheOthersWired) {
  frame.reset();
  frame = std::make_unique<MainFrame>(world->modelFactory.get(), nullptr, nullptr);
  ASSERT_EQ(frame->page("_displayPatchSetView"), nullptr);
  ASSERT_NE(frame->page("gPatchSetView"), nullptr);

  frame->startWorkflow(6, 1);
  questions.clear();
  emit frame->sgImportButtonPressed(18);
  EXPECT_TRUE(questions.empty());
  emit frame->sgImportButtonPressed(6);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, QStringLiteral("Select patch set"));
  EXPECT_TRUE(askedOver(questions[0], pageWidget("gPatchSetView")));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(MainFrameWiringWithPages, RegisteredPagesReachTheFramesWorkflowPaneAndSaveButton) {
  auto* profile = frame->pageAs<DisplayIccProfileView>("gDisplayIccProfileView");
  auto* patchSet = frame->pageAs<DisplayPatchSetView>("_displayPatchSetView");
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

} // namespace

#include "MainFrameWiringTest.moc"
