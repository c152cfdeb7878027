#include "app/Customization.h"
#include "measurement/DefinePatchChartView.h"
#include "display/BaseDeviceView.h"
#include "app/DisplayDeviceFactory.h"
#include "app/LandingsView.h"
#include "widgets/M3MismatchDialog.h"
#include "app/MainFrame.h"
#include "app/MainFrameWiring.h"
#include "app/PageRegistry.h"
#include "app/ProgramRegistration.h"
#include "printerprofile/REZParametersModel.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QPushButton>
#include <QShortcut>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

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
  // The program's registration comes first, so that the recorders a test
  // registers afterwards stand in for the program's own pages.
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

// Registers recorders as the pages of the roles, made with the frame as
// parent so that they end with it.
class WiringRegisteredPages {
 public:
  explicit WiringRegisteredPages(const QStringList& roles) : roles_(roles) {
    for (const QString& role : roles)
      PageRegistry::registerCreator(role, [role](MainFrame* frame) -> QObject* { return new WiringRecorder(role, frame); });
  }
  ~WiringRegisteredPages() {
    for (const QString& role : roles_)
      PageRegistry::unregisterCreator(role);
  }

 private:
  QStringList roles_;
};

TEST_F(MainFrameWiringInFrame, LoadAndSaveReachThePatchSetPageThenTheRegisteredPagesInOrder) {
  QStringList roles = kImportReceivers + kSaveReceivers;
  roles.removeDuplicates();
  WiringRegisteredPages pages(roles + QStringList{"gPatchSetView"});
  auto frame = makeFrame();
  ASSERT_NE(frame->page("gPatchSetView"), nullptr);

  emit frame->sgImportButtonPressed(6);
  EXPECT_EQ(wiringLog(), expectedCalls(QStringList{"gPatchSetView"} + kImportReceivers, "onImportButtonPressed(6)"));
  wiringLog().clear();
  emit frame->sgSaveButtonPressed(18);
  EXPECT_EQ(wiringLog(), expectedCalls(QStringList{"gPatchSetView"} + kSaveReceivers, "onSaveButtonPressed(18)"));

  // Asking again wires nothing twice.
  wiringLog().clear();
  QMetaObject::invokeMethod(frame.get(), "connectPatchSetView", Qt::DirectConnection);
  emit frame->sgImportButtonPressed(6);
  EXPECT_EQ(wiringLog().count("gPatchSetView.onImportButtonPressed(6)"), 1);
}

TEST_F(MainFrameWiringInFrame, AMissingPageLeavesTheOthersWired) {
  QStringList present = kImportReceivers;
  present.removeAll("_displayPatchSetView");
  present.removeAll("gLinkProfileSettingsView");
  WiringRegisteredPages pages(present);
  auto frame = makeFrame();
  EXPECT_EQ(frame->page("_displayPatchSetView"), nullptr);

  emit frame->sgImportButtonPressed(19);
  EXPECT_EQ(wiringLog(), expectedCalls(present, "onImportButtonPressed(19)"));
}

TEST_F(MainFrameWiringInFrame, RegisteredPagesReachTheFramesWorkflowPaneAndSaveButton) {
  WiringRegisteredPages pages({"gDisplayIccProfileView", "_displayPatchSetView"});
  auto frame = makeFrame();
  auto* profile = frame->pageAs<WiringRecorder>("gDisplayIccProfileView");
  auto* patchSet = frame->pageAs<WiringRecorder>("_displayPatchSetView");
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

TEST_F(MainFrameWiringInFrame, APageThatWasNotMadeIsNotStoodInForByItsFormContainer) {
  QuietConnectWarnings::connectWarnings().clear();
  registerProgramServices();
  // The asset browser's folder made no page this time.
  PageRegistry::unregisterCreator(QStringLiteral("_assetView"));
  auto frame = std::make_unique<MainFrame>(nullptr, nullptr, nullptr);
  ASSERT_EQ(frame->page("_assetView"), nullptr);
  ASSERT_NE(frame->findChild<QWidget*>("_assetView"), nullptr);
  for (const QString& warning : QuietConnectWarnings::connectWarnings())
    EXPECT_FALSE(warning.contains(QLatin1String("_assetView"))) << warning.toStdString();
}

} // namespace

#include "MainFrameWiringTest.moc"
