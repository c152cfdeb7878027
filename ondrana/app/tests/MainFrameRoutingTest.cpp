// The main frame's file routing, workflow files, side pages and product
// information, against recording pages registered under their role names.

#include "assets/AssetsModel.h"
#include "app/Customization.h"
#include "engine/Exception.h"
#include "Folders.h"
#include "core/Logger.h"
#include "app/MainFrame.h"
#include "settings/MainFrameFlags.h"
#include "app/MainFramePages.h"
#include "app/tests/MainFrameTestPages.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "app/ModelFactory.h"
#include "app/PageRegistry.h"
#include "charts/PrinterListUtil.h"
#include "core/Patch.h"
#include "printerprofile/REZParametersModel.h"
#include "settings/SlidingStackedWidget.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QDialog>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QSysInfo>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const bool kRoutingEngineLibrariesChosen = [] {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  return true;
}();

// Every call a recording page receives, as "role.operation(arguments)".
QStringList gRoutingCalls;

} // namespace

// A page or model under one role: records each operation with its file.
class RoutingRecorder : public QWidget {
  Q_OBJECT
 public:
  explicit RoutingRecorder(const QString& role) : role_(role) { setObjectName(role); }

  // The loads that fail, as "role.operation".
  static inline QStringList failingLoads;
  // The loads that throw: 1 the program's Exception, 2 anything else.
  static inline QMap<QString, int> throwingLoads;
  static inline TestChartInfo* chart = nullptr;
  static inline TestChartInfo* chart2 = nullptr;

  Q_INVOKABLE bool loadFromProfile(const QString& path) { return load("loadFromProfile", path); }
  Q_INVOKABLE bool loadBacklightDataFromProfile(const QString& path) {
    return load("loadBacklightDataFromProfile", path);
  }
  Q_INVOKABLE void loadProfile(const QString& path) { record("loadProfile", path); }
  Q_INVOKABLE TestChartInfo* testChartInfo() const {
    return role_ == QLatin1String("gTransmissiveTestChartModel2") ? chart2 : chart;
  }
  Q_INVOKABLE int generatePatches() {
    record("generatePatches", QString());
    return 0;
  }
  Q_INVOKABLE void showPatch(KvCT::Patch* patch) { record("showPatch", QString::number(quintptr(patch))); }

 public slots:
  void onIccProfileDropped(const QString& path) { record("onIccProfileDropped", path); }
  void onProfileDropped(const QString& path) { record("onProfileDropped", path); }
  void onDataSetADropped(const QString& path) { record("onDataSetADropped", path); }
  void onDataSetBDropped(const QString& path) { record("onDataSetBDropped", path); }
  void onPatchSetDropped(const QString& path) { record("onPatchSetDropped", path); }
  void onPatchSetDropped(const QString& path, const QString& text) {
    record("onPatchSetDropped", path + QLatin1Char('|') + text);
  }
  void onTestChartDropped(const QString& path) { record("onTestChartDropped", path); }
  void onMeasurementDropped(const QString& path) { record("onMeasurementDropped", path); }
  void on__referenceMeasurementComboBox_currentIndexChanged(const QString& name) {
    record("on__referenceMeasurementComboBox_currentIndexChanged", name);
  }
  void onDisplayPatchSetDropped(const QString& path) { record("onDisplayPatchSetDropped", path); }
  void onLightingParametersDropped(const QString& path) { record("onLightingParametersDropped", path); }
  void onProfileSettingsDropped(const QString& path) { record("onProfileSettingsDropped", path); }
  void onDisplayProfileOptionsDropped(const QString& path) { record("onDisplayProfileOptionsDropped", path); }
  void onDisplayProfileSettingsDropped(const QString& path) { record("onDisplayProfileSettingsDropped", path); }
  void onDisplayMeasurementsDropped(const QString& path) { record("onDisplayMeasurementsDropped", path); }
  void onLoadInTestChartPage(const QString& path) { record("onLoadInTestChartPage", path); }
  void onLoadInBackLightMeasurementPage(const QString& path) { record("onLoadInBackLightMeasurementPage", path); }
  void onLoadInFirstMeasurementPage(const QString& path) { record("onLoadInFirstMeasurementPage", path); }
  void onLoadInProfileSettingsPage(const QString& path) { record("onLoadInProfileSettingsPage", path); }
  void onLoadInSecondMeasurementPage(const QString& path) { record("onLoadInSecondMeasurementPage", path); }
  void onLoadInViewingLightboxPage(const QString& path) { record("onLoadInViewingLightboxPage", path); }
  void onLoadInLightingParametersPage(const QString& path) { record("onLoadInLightingParametersPage", path); }
  void onUpdateGreenChecks() { record("onUpdateGreenChecks", QString()); }

 signals:
  void sgRebuildAssetView(int workflowType);

 private:
  void record(const char* operation, const QString& argument) {
    gRoutingCalls << QStringLiteral("%1.%2(%3)").arg(role_, QLatin1String(operation), argument);
  }
  bool load(const char* operation, const QString& path) {
    record(operation, path);
    const QString key = role_ + QLatin1Char('.') + QLatin1String(operation);
    if (throwingLoads.value(key) == 1)
      throw Exception(QStringLiteral("Command canceled."));
    if (throwingLoads.value(key) == 2)
      throw std::runtime_error("broken profile data");
    return !failingLoads.contains(role_ + QLatin1Char('.') + QLatin1String(operation));
  }

  QString role_;
};

namespace {

const char* const kRoutingRoles[] = {
    "_holeyCheckerView", "gPatchSetView", "_testChartView", "gMeasurementWidgetForm",
    "_rezParametersView", "_lightingParametersView", "_printerProfileSettingsView", "_displayProfileOptionsView",
    "_displayProfileSettingsView", "_displayMeasurementView", "gDataCompareView", "gDestinationProfilesView",
    "gSourceProfilesView", "_patchSetEditorView", "gLinkProfileView", "_transmissiveTestChart2View",
    "_displayPatchSetView", "_displayQAReferenceView", "gReferenceQASettingsView", "gLinkProfileSettingsView",
    "_transmissiveTestChartView", "_backlightMeasurementView", "_transmissiveMeasurementView",
    "_transmissiveProfileSettingsView", "_viewingBacklightMeasurementView", "gLightingParametersModel", "gPrinterProfileSettingsModel", "gPrinterIccProfileModel",
    "gTransmissiveProfileSettingsModel", "gTransmissiveIccProfileModel", "_tarvo3TransmissiveWorkflow",
    "gTransmissiveTestChartModel", "gTransmissiveTestChartModel2", "gTransmissivePatchSetModel",
    "_patchViewerWidget",
};

QString routingCall(const QString& role, const char* operation, const QString& argument) {
  return QStringLiteral("%1.%2(%3)").arg(role, QLatin1String(operation), argument);
}

// Writes a display profile; with creatorTag it carries this program's
// creator entry, so the engine wrapper accepts it for a workflow.
QString writeRoutingProfile(const QString& path, bool creatorTag) {
  cmsHPROFILE profile = cmsCreate_sRGBProfile();
  cmsSetDeviceClass(profile, cmsSigDisplayClass);
  if (creatorTag) {
    cmsHANDLE dict = cmsDictAlloc(nullptr);
    cmsDictAddEntry(dict, L"CreatorApp", L"Ondrana", nullptr, nullptr);
    cmsWriteTag(profile, cmsSigMetaTag, dict);
    cmsDictFree(dict);
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
  cmsCloseProfile(profile);
  return path;
}

QString writeRoutingLinkProfile(const QString& path) {
  cmsHPROFILE link = cmsCreateInkLimitingDeviceLink(cmsSigCmykData, 300);
  QDir().mkpath(QFileInfo(path).absolutePath());
  cmsSaveProfileToFile(link, QFile::encodeName(path).constData());
  cmsCloseProfile(link);
  return path;
}

QString routingLogText(const char* suffix) {
  QFile file(Logger::instance(Customization::instance()->applicationName() + QLatin1String(suffix))->filePath());
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(file.readAll());
}

class MainFrameRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    gRoutingCalls.clear();
    // A refusal mutes the profile check's warnings for a while; every test
    // starts with them on.
    VantorSDKWrapper::instance()->onEnableProfileErrorDialogs();
    RoutingRecorder::failingLoads.clear();
    RoutingRecorder::throwingLoads.clear();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      messages << text;
    });
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                          const QString& folder, const QString& filter) {
      dialogs << QStringList{mode == WorkflowFileDialog::Mode::Open ? "open" : "save", caption, folder, filter};
      return dialogAnswer;
    });
    PrinterListUtil::setPrinters({});
    world = std::make_unique<mainframetest::MainFrameTestWorld>();
    // The frame's recording pages of the roles routed to record the calls.
    for (const char* role : kRoutingRoles)
      world->registerDouble(QString::fromLatin1(role), [role](MainFrame*) -> QObject* {
        return new RoutingRecorder(QString::fromLatin1(role));
      });
    for (const auto& [model, role] : mainframetest::displayModelRoles())
      if (role == QLatin1String("gDisplayMeasurementModel") || role == QLatin1String("gDisplayIccProfileModel"))
        DisplayModelFactory::registerCreator(model, [role = role](const DisplayModelFactory::Shared&) -> QObject* {
          return new RoutingRecorder(role);
        });
    frame = world->makeFrame();
    ASSERT_NE(WorkflowModel::instance(), nullptr);
    QObject::connect(frame.get(), &MainFrame::sgLoadWorkFlow,
                     [](const QString& path) { gRoutingCalls << routingCall("frame", "sgLoadWorkFlow", path); });
    QObject::connect(frame.get(), &MainFrame::sgSaveWorkFlow,
                     [](const QString& path) { gRoutingCalls << routingCall("frame", "sgSaveWorkFlow", path); });
    QObject::connect(frame.get(), &MainFrame::sgRebuildAssetView, [](int kind) {
      gRoutingCalls << routingCall("frame", "sgRebuildAssetView", QString::number(kind));
    });
    gRoutingCalls.clear();
  }

  void TearDown() override {
    frame.reset();
    world.reset();
    MessagePresenter::setPresenter({});
    WorkflowFileDialog::setChooser({});
  }

  void enter(int kind, int colorSpace, int step) {
    WorkflowModel::setWorkflowType(kind, colorSpace);
    WorkflowModel::instance()->setCurrentStep(step);
  }

  // The program's asset catalogue lists the profile, as the asset browser
  // does after finding it.
  void knowProfile(const QString& path) {
    auto* assets = qobject_cast<AssetsModel*>(frame->page(QStringLiteral("_assetsModel")));
    ASSERT_NE(assets, nullptr);
    ProfileMap profiles = assets->profileMap();
    profiles.insert(QFileInfo(path).completeBaseName().toLower(), QFileInfo(path));
    assets->setProfileMap(profiles);
  }

  // Double-clicks a name in an asset tree.
  void choose(const QString& name) {
    QStandardItemModel tree;
    tree.appendRow(new QStandardItem(name));
    gRoutingCalls.clear();
    frame->onFileSelectedForLoading(tree.index(0, 0));
  }

  QStringList messages;
  QList<QStringList> dialogs;
  QString dialogAnswer;
  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<MainFrame> frame;
};

// ---- Profiles chosen in the asset browser, by step

struct ProfileRow {
  int step;
  const char* role;
  const char* operation;
};

TEST_F(MainFrameRouting, ProfileGoesToTheReceiverOfTheCurrentStep) {
  const ProfileRow rows[] = {
      {4, "_holeyCheckerView", "onIccProfileDropped"},
      {6, "gPatchSetView", "onProfileDropped"},
      {7, "_testChartView", "onProfileDropped"},
      {8, "gMeasurementWidgetForm", "onProfileDropped"},
      {11, "_rezParametersView", "onProfileDropped"},
      {12, "_lightingParametersView", "onIccProfileDropped"},
      {13, "_printerProfileSettingsView", "onIccProfileDropped"},
      {16, "_displayProfileOptionsView", "onIccProfileDropped"},
      {17, "_displayProfileSettingsView", "onIccProfileDropped"},
      {19, "_displayMeasurementView", "onIccProfileDropped"},
      {36, "gDataCompareView", "onDataSetADropped"},
      {37, "gDataCompareView", "onDataSetBDropped"},
      {44, "gDestinationProfilesView", "onProfileDropped"},
      {45, "gSourceProfilesView", "onProfileDropped"},
      {58, "_patchSetEditorView", "onProfileDropped"},
      {5, nullptr, nullptr},
      {9, nullptr, nullptr},
      {43, nullptr, nullptr},
  };
  knowProfile(QStringLiteral("/assets/Profiles/Paper.ICC"));
  for (const ProfileRow& row : rows) {
    SCOPED_TRACE(row.step);
    enter(6, 1, row.step);
    choose(QStringLiteral("Paper.ICC"));
    const QStringList expected =
        row.role ? QStringList{routingCall(row.role, row.operation, "/assets/Profiles/Paper.ICC")} : QStringList{};
    EXPECT_EQ(gRoutingCalls, expected);
  }
}

TEST_F(MainFrameRouting, ProfileStepsOfTheWholeWorkflowLoadTheProfileItself) {
  const QString folder = WorkspaceUtilities::userColorSyncProfilesPath();
  const QString path = writeRoutingProfile(QDir(folder).filePath(QStringLiteral("Screen.icc")), true);
  knowProfile(path);
  const QString full = QFileInfo(path).absolutePath() + QStringLiteral("/Screen.icc");
  for (int step : {14, 20, 25, 67}) {
    SCOPED_TRACE(step);
    enter(1, -1, step);
    choose(QStringLiteral("Screen.icc"));
    EXPECT_EQ(gRoutingCalls, (QStringList{routingCall("gDisplayMeasurementModel", "loadFromProfile", full),
                                          routingCall("gDisplayIccProfileModel", "loadProfile", full)}));
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainFrameRouting, DeviceLinkProfileGoesToTheLinkPageOnEveryStep) {
  const QString path = writeRoutingLinkProfile(QDir::temp().filePath(QStringLiteral("routing/Link.icm")));
  knowProfile(path);
  for (int step : {6, 44, 3}) {
    enter(20, 1, step);
    choose(QStringLiteral("Link.icm"));
    EXPECT_EQ(gRoutingCalls, QStringList{routingCall("gLinkProfileView", "onProfileDropped", path)});
  }
}

TEST_F(MainFrameRouting, UnknownProfileChangesNothing) {
  enter(6, 1, 6);
  choose(QStringLiteral("Unknown.icc"));
  EXPECT_TRUE(gRoutingCalls.isEmpty());
  EXPECT_TRUE(messages.isEmpty());
}

// ---- Asset files by extension, kind and step

struct AssetRow {
  int kind;
  int step;
  const char* name;
  const char* role;       // null: nothing happens
  const char* operation;  // "sgLoadWorkFlow": the frame's signal
  QString (*folder)(int kind, int colorSpace);
  const char* extra = nullptr;  // second argument, or the bare name
};

TEST_F(MainFrameRouting, AssetFilesGoToTheirPagesByExtensionKindAndStep) {
  using W = WorkspaceUtilities;
  const AssetRow rows[] = {
      {6, 6, "Chart.PXF", "gPatchSetView", "onPatchSetDropped", [](int, int cs) { return W::patchSetsPath(cs); }},
      {9, 6, "Lin.pxf", "gPatchSetView", "onPatchSetDropped",
       [](int, int cs) { return W::linearizationPatchSetsPath(cs); }},
      {13, 6, "Wedge.pxf", "gPatchSetView", "onPatchSetDropped", [](int, int cs) { return W::controlPatchesPath(cs); }},
      {6, 58, "Edit.pxf", "_patchSetEditorView", "onPatchSetDropped", [](int, int cs) { return W::patchSetsPath(cs); },
       ""},
      {13, 7, "Wedge.txf", "_testChartView", "onTestChartDropped", [](int, int cs) { return W::wedgeLayoutsPath(cs); }},
      {6, 7, "Chart.Txf", "_testChartView", "onTestChartDropped", [](int, int cs) { return W::testChartsPath(cs); }},
      {6, 8, "Chart.txf", nullptr, nullptr, nullptr},
      {5, 3, "Second.t2xf", "_transmissiveTestChart2View", "onTestChartDropped",
       [](int, int cs) { return W::testChartsPath(cs); }},
      {1, 16, "Second.T2XF", "_transmissiveTestChart2View", "onTestChartDropped",
       [](int, int cs) { return W::testChartsPath(cs); }},
      {6, 8, "Run.mxf", "gMeasurementWidgetForm", "onMeasurementDropped",
       [](int, int cs) { return W::measurementsPath(cs); }},
      {13, 8, "Run.mxf", "gMeasurementWidgetForm", "onMeasurementDropped",
       [](int, int cs) { return W::qaMeasurementsPath(cs); }},
      {13, 9, "Reference.mxf", "gReferenceQASettingsView", "on__referenceMeasurementComboBox_currentIndexChanged", nullptr,
       "Reference.mxf"},
      {13, 6, "Run.mxf", nullptr, nullptr, nullptr},
      {10, 26, "Qa.mxf", "_displayQAReferenceView", "onMeasurementDropped",
       [](int, int) { return W::displayQAReferenceMeasurementsPath(); }},
      {12, 34, "Qa.mxf", "_displayQAReferenceView", "onMeasurementDropped",
       [](int, int) { return W::displayQAReferenceMeasurementsPath(); }},
      {15, 36, "A.mxf", "gDataCompareView", "onDataSetADropped",
       [](int, int) { return W::findAssetFile(QStringLiteral("A.mxf"), 15, 8); }},
      {6, 36, "A.mxf", nullptr, nullptr, nullptr},
      {6, 12, "Light.lxf", "_lightingParametersView", "onLightingParametersDropped",
       [](int, int) { return W::lightingParametersPath(); }},
      {8, 11, "Rez.oxf", "_rezParametersView", "onMeasurementDropped",
       [](int, int cs) { return W::rezParametersPath(cs); }},
      {6, 13, "Settings.sxf", "_printerProfileSettingsView", "onProfileSettingsDropped",
       [](int, int cs) { return W::profileSettingsPath(cs); }},
      {20, 43, "Link.lsxf", "gLinkProfileSettingsView", "onProfileSettingsDropped",
       [](int, int) { return W::deviceLinkProfileSettingsPath(); }},
      {1, 16, "Options.dpxf", "_displayProfileOptionsView", "onDisplayProfileOptionsDropped",
       [](int, int) { return W::displayProfileOptionsPath(); }},
      {1, 17, "Settings.dpsf", "_displayProfileSettingsView", "onDisplayProfileSettingsDropped",
       [](int, int) { return W::displayProfileSettingsPath(); }},
      {1, 18, "Patches.dptf", "_displayPatchSetView", "onDisplayPatchSetDropped",
       [](int, int) { return W::displayPatchSetsPath(); }},
      {1, 19, "Run.dmxf", "_displayMeasurementView", "onDisplayMeasurementsDropped",
       [](int, int) { return W::displayMeasurementsPath(); }},
      {2, 16, "Options.ppxf", "_displayProfileOptionsView", "onDisplayProfileOptionsDropped",
       [](int, int) { return W::projectorProfileOptionsPath(); }},
      {2, 17, "Settings.ppsf", "_displayProfileSettingsView", "onDisplayProfileSettingsDropped",
       [](int, int) { return W::projectorProfileSettingsPath(); }},
      {2, 24, "Run.pmxf", "_displayMeasurementView", "onDisplayMeasurementsDropped",
       [](int, int) { return W::projectorMeasurementsPath(); }},
      {6, 3, "Chart.cmxf", "gMeasurementWidgetForm", "onMeasurementDropped",
       [](int, int cs) { return W::measureChartMeasurementsPath(cs); }},
      {19, 45, "Ref.RMXF", "gMeasurementWidgetForm", "onMeasurementDropped",
       [](int, int cs) { return W::measureReferenceMeasurementsPath(cs); }},
      {6, 7, "notes.txt", nullptr, nullptr, nullptr},
      {6, 7, "Chart", nullptr, nullptr, nullptr},
  };
  for (const AssetRow& row : rows) {
    SCOPED_TRACE(QStringLiteral("%1 in kind %2, step %3").arg(row.name).arg(row.kind).arg(row.step).toStdString());
    enter(row.kind, 1, row.step);
    const QString name = QString::fromLatin1(row.name);
    QStringList expected;
    if (row.role) {
      QString argument = row.folder ? row.folder(row.kind, 1) + name : QString::fromLatin1(row.extra);
      if (row.folder && row.extra)
        argument += QLatin1Char('|') + QString::fromLatin1(row.extra);
      expected << routingCall(row.role, row.operation, argument);
    }
    choose(name);
    EXPECT_EQ(gRoutingCalls, expected);
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainFrameRouting, WorkflowFilesAreOpenedOnEveryStep) {
  using W = WorkspaceUtilities;
  const AssetRow rows[] = {
      {1, 3, "Screen.dwxf", "frame", "sgLoadWorkFlow", [](int, int) { return W::displayWorkflowsPath(); }},
      {6, 18, "Projector.PJXF", "frame", "sgLoadWorkFlow", [](int, int) { return W::projectorWorkflowsPath(); }},
      {6, 7, "Printer.pwxf", "frame", "sgLoadWorkFlow", [](int k, int cs) { return W::workflowsPath(k, cs); }},
      {18, 57, "Chart.cwxf", "frame", "sgLoadWorkFlow",
       [](int, int cs) { return W::measureChartWorkflowsPath(cs); }},
      {19, 8, "Reference.rwxf", "frame", "sgLoadWorkFlow",
       [](int, int cs) { return W::measureReferenceWorkflowsPath(cs); }},
  };
  for (const AssetRow& row : rows) {
    SCOPED_TRACE(row.name);
    enter(row.kind, 1, row.step);
    choose(QString::fromLatin1(row.name));
    EXPECT_EQ(gRoutingCalls,
              QStringList{routingCall("frame", "sgLoadWorkFlow", row.folder(row.kind, 1) + QString::fromLatin1(row.name))});
  }
}

// ---- The light-box transmissive kind

TEST_F(MainFrameRouting, LightBoxAssetsGoToThePageOfTheStep) {
  using W = WorkspaceUtilities;
  knowProfile(QStringLiteral("/assets/Profiles/Film.icc"));
  const AssetRow rows[] = {
      {29, 59, "Chart.t1xf", "_transmissiveTestChartView", "onLoadInTestChartPage",
       [](int, int cs) { return W::testChartsPath(cs); }},
      {29, 60, "Settings.SXF", "_backlightMeasurementView", "onLoadInBackLightMeasurementPage",
       [](int, int cs) { return W::profileSettingsPath(cs); }},
      {29, 60, "notes.txt", "_backlightMeasurementView", "onLoadInBackLightMeasurementPage", nullptr, ""},
      {29, 61, "First.tm1xf", "_transmissiveMeasurementView", "onLoadInFirstMeasurementPage",
       [](int, int cs) { return W::measurementsPath(cs); }},
      {29, 61, "Film.icc", "_transmissiveMeasurementView", "onLoadInFirstMeasurementPage",
       [](int, int) { return QStringLiteral("/assets/Profiles/"); }},
      {29, 62, "Box.lb2xf", "_transmissiveProfileSettingsView", "onLoadInProfileSettingsPage",
       [](int, int cs) { return W::measurementsPath(cs); }},
      {29, 63, "Second.t2xf", "_transmissiveTestChart2View", "onLoadInTestChartPage",
       [](int, int cs) { return W::testChartsPath(cs); }},
      {29, 64, "Second.tm2xf", "_transmissiveMeasurementView", "onLoadInSecondMeasurementPage",
       [](int, int cs) { return W::measurementsPath(cs); }},
      {29, 65, "View.lb1xf", "_viewingBacklightMeasurementView", "onLoadInViewingLightboxPage",
       [](int, int cs) { return W::measurementsPath(cs); }},
      {29, 66, "Light.lxf", "_lightingParametersView", "onLoadInLightingParametersPage",
       [](int, int) { return W::lightingParametersPath(); }},
      {29, 67, "Settings.sxf", nullptr, nullptr, nullptr},
      {29, 58, "Settings.sxf", nullptr, nullptr, nullptr},
  };
  for (const AssetRow& row : rows) {
    SCOPED_TRACE(QStringLiteral("%1 on step %2").arg(row.name).arg(row.step).toStdString());
    enter(row.kind, 0, row.step);
    const QString name = QString::fromLatin1(row.name);
    QStringList expected;
    if (row.role)
      expected << routingCall(row.role, row.operation, row.folder ? row.folder(row.kind, 0) + name : QString());
    choose(name);
    EXPECT_EQ(gRoutingCalls, expected);
  }
}

TEST_F(MainFrameRouting, FilesDroppedOnLightBoxStepsGoToThePageOfTheStep) {
  const ProfileRow rows[] = {
      {59, "_transmissiveTestChartView", "onLoadInTestChartPage"},
      {60, "_backlightMeasurementView", "onLoadInBackLightMeasurementPage"},
      {61, "_transmissiveMeasurementView", "onLoadInFirstMeasurementPage"},
      {62, "_transmissiveProfileSettingsView", "onLoadInProfileSettingsPage"},
      {63, "_transmissiveTestChart2View", "onLoadInTestChartPage"},
      {64, "_transmissiveMeasurementView", "onLoadInSecondMeasurementPage"},
      {65, "_viewingBacklightMeasurementView", "onLoadInViewingLightboxPage"},
      {66, "_lightingParametersView", "onLoadInLightingParametersPage"},
      {58, nullptr, nullptr},
      {68, nullptr, nullptr},
  };
  enter(29, 0, 59);
  for (const ProfileRow& row : rows) {
    SCOPED_TRACE(row.step);
    gRoutingCalls.clear();
    frame->onTransmissiveDragnDropped(QStringLiteral("Dropped.tm1xf"), row.step);
    const QStringList expected =
        row.role ? QStringList{routingCall(row.role, row.operation, "Dropped.tm1xf")} : QStringList{};
    EXPECT_EQ(gRoutingCalls, expected);
  }
}

TEST_F(MainFrameRouting, ProfileDroppedOnTheLightBoxProfileStepLoadsTheWorkflowFromIt) {
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Film.icc"), true);
  enter(29, 0, 67);
  frame->onTransmissiveDragnDropped(path, 67);
  EXPECT_EQ(gRoutingCalls,
            (QStringList{routingCall("gLightingParametersModel", "loadBacklightDataFromProfile", path),
                         routingCall("gLightingParametersModel", "loadFromProfile", path),
                         routingCall("gTransmissiveProfileSettingsModel", "loadFromProfile", path),
                         routingCall("gTransmissiveIccProfileModel", "loadProfile", path)}));
}

// ---- A profile dropped for the whole workflow

TEST_F(MainFrameRouting, DroppedProfileLoadsMeasurementsSettingsAndProfileByKind) {
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Own.icc"), true);
  struct KindRow {
    int kind;
    QStringList calls;
  };
  const KindRow rows[] = {
      {2, {routingCall("gDisplayMeasurementModel", "loadFromProfile", path),
           routingCall("gDisplayIccProfileModel", "loadProfile", path)}},
      {30, {routingCall("gLightingParametersModel", "loadBacklightDataFromProfile", path),
            routingCall("_tarvo3TransmissiveWorkflow", "onUpdateGreenChecks", ""),
            routingCall("gLightingParametersModel", "loadFromProfile", path),
            routingCall("gTransmissiveProfileSettingsModel", "loadFromProfile", path),
            routingCall("gTransmissiveIccProfileModel", "loadProfile", path)}},
  };
  for (const KindRow& row : rows) {
    SCOPED_TRACE(row.kind);
    enter(row.kind, 0, 20);
    gRoutingCalls.clear();
    frame->onIccProfileDropped(path);
    EXPECT_EQ(gRoutingCalls, row.calls);
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainFrameRouting, ProfileThatFailsTheCheckStopsExceptForDeviceLinks) {
  // Not made by this program: the check refuses it with its own warning.
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Foreign.icc"), false);
  enter(1, -1, 20);
  frame->onIccProfileDropped(path);
  EXPECT_TRUE(gRoutingCalls.isEmpty());
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(MainFrameRouting, DeviceLinkWorkflowLoadsMeasurementsOfAProfileThatFailsTheCheck) {
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Foreign.icc"), false);
  enter(20, 1, 44);
  frame->onIccProfileDropped(path);
  ASSERT_FALSE(messages.isEmpty());
  // The printer measurement model is asked next: a load it cannot make stops
  // the drop with an error line and a warning.
  EXPECT_TRUE(routingLogText("Logger.txt").contains("Failed to load measurements from Profile."));
  EXPECT_EQ(messages.size(), 2) << messages.join(" / ").toStdString();
}

TEST_F(MainFrameRouting, ProfileWhoseMeasurementsCannotBeLoadedIsLoggedAndShown) {
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Broken.icc"), true);
  RoutingRecorder::failingLoads << QStringLiteral("gDisplayMeasurementModel.loadFromProfile");
  enter(1, -1, 20);
  const int logged = routingLogText("Logger.txt").count("Failed to load measurements from Profile.");
  frame->onIccProfileDropped(path);
  EXPECT_EQ(gRoutingCalls, QStringList{routingCall("gDisplayMeasurementModel", "loadFromProfile", path)});
  EXPECT_EQ(routingLogText("Logger.txt").count("Failed to load measurements from Profile."), logged + 1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains(path));
}

TEST_F(MainFrameRouting, ProfileWhoseSettingsCannotBeLoadedDoesNotLoadTheProfile) {
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Film.icc"), true);
  struct FailureRow {
    const char* failing;
    int calls;
    const char* logged;
  };
  const FailureRow rows[] = {
      {"gLightingParametersModel.loadFromProfile", 2, "Failed to load transmissive lighting parameters from Profile."},
      {"gTransmissiveProfileSettingsModel.loadFromProfile", 3,
       "Failed to load transmissive profile settings from Profile."},
  };
  enter(29, 0, 67);
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.failing);
    RoutingRecorder::failingLoads = QStringList{QString::fromLatin1(row.failing)};
    gRoutingCalls.clear();
    messages.clear();
    const int logged = routingLogText("Logger.txt").count(QLatin1String(row.logged));
    frame->onIccProfileDropped(path);
    EXPECT_EQ(gRoutingCalls.size(), row.calls);
    EXPECT_FALSE(gRoutingCalls.join(' ').contains("loadProfile("));
    EXPECT_EQ(routingLogText("Logger.txt").count(QLatin1String(row.logged)), logged + 1);
    EXPECT_EQ(messages.size(), 1);
  }
}

TEST_F(MainFrameRouting, ExceptionsWhileLoadingAProfileAreLoggedAndStopTheDrop) {
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Own.icc"), true);
  enter(1, -1, 20);
  // The program's own exception comes after its own message: only logged.
  RoutingRecorder::throwingLoads.insert(QStringLiteral("gDisplayMeasurementModel.loadFromProfile"), 1);
  const int canceled = routingLogText("Logger.txt").count("CMD caught exception; command canceled.");
  frame->onIccProfileDropped(path);
  EXPECT_EQ(routingLogText("Logger.txt").count("CMD caught exception; command canceled."), canceled + 1);
  EXPECT_TRUE(messages.isEmpty());
  // Anything else could not load the profile's data: logged and shown.
  RoutingRecorder::throwingLoads.insert(QStringLiteral("gDisplayMeasurementModel.loadFromProfile"), 2);
  gRoutingCalls.clear();
  const int unexpected = routingLogText("Logger.txt").count("CMD caught unexpected exception; command canceled.");
  frame->onIccProfileDropped(path);
  EXPECT_EQ(routingLogText("Logger.txt").count("CMD caught unexpected exception; command canceled."), unexpected + 1);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(gRoutingCalls, QStringList{routingCall("gDisplayMeasurementModel", "loadFromProfile", path)});
}

TEST_F(MainFrameRouting, ScanningTableFilesAreLeftToItsOwnAssetTree) {
  enter(30, 0, 69);
  choose(QStringLiteral("Chart.t1xf"));
  EXPECT_TRUE(gRoutingCalls.isEmpty());
  choose(QStringLiteral("Chart.pxf"));
  EXPECT_TRUE(gRoutingCalls.isEmpty());
}

TEST_F(MainFrameRouting, LoadedWorkflowAnnouncesItsDataAndShowsItsSavedStep) {
  MeasurementModel* measurement = gMeasurementModel;
  ASSERT_NE(measurement, nullptr);
  QStringList announced;
  QObject::connect(measurement, &MeasurementModel::sgTestChartInfoUpdated, [&announced] { announced << "chart"; });
  QObject::connect(measurement, &MeasurementModel::sgWorkflowLoaded, [&announced] { announced << "loaded"; });

  WorkFlow::createInstance(6);
  enter(6, 1, 2);
  frame->onWorkflowLoaded(8);
  EXPECT_EQ(announced, (QStringList{"chart", "loaded"}));
  EXPECT_EQ(WorkflowModel::instance()->currentStep(), 8);

  // A display workflow has nothing more to announce.
  announced.clear();
  enter(1, -1, 2);
  frame->onWorkflowLoaded(17);
  EXPECT_TRUE(announced.isEmpty());
  EXPECT_EQ(WorkflowModel::instance()->currentStep(), 17);

  // REZ profiling: the REZ model takes the loaded chart; the measurement
  // model, told so, lays its chart out again and announces it once.
  ASSERT_NE(gREZParametersModel, nullptr);
  int rezAnnounced = 0;
  QObject::connect(gREZParametersModel, &REZParametersModel::sgTestChartInfoUpdated, [&rezAnnounced] { ++rezAnnounced; });
  enter(8, 1, 2);
  frame->onWorkflowLoaded(11);
  EXPECT_EQ(rezAnnounced, 1);
  EXPECT_EQ(announced, QStringList{"chart"});
  EXPECT_EQ(WorkflowModel::instance()->currentStep(), 11);
}

// ---- Workflow files of the status bar

struct WorkflowFileRow {
  int kind;
  int colorSpace;
  QString (*loadFolder)(int colorSpace);
  QString (*saveFolder)(int colorSpace);
  const char* loadFilter;
  const char* saveFilter;
};

TEST_F(MainFrameRouting, WorkflowFileDialogsOfferTheFolderFilterAndExtensionOfTheKind) {
  using W = WorkspaceUtilities;
  const WorkflowFileRow rows[] = {
      {1, -1, [](int) { return W::displayWorkflowsPath(); }, [](int) { return W::displayWorkflowsPath(); },
       "Display Workflow Files (*.dwxf)", "Display Workflow Files (*.dwxf)"},
      {2, -1, [](int) { return W::projectorWorkflowsPath(); }, [](int) { return W::projectorWorkflowsPath(); },
       "Projector Workflow Files (*.pjxf)", "Projector Workflow Files (*.pjxf)"},
      {13, 1, [](int cs) { return W::workflowsPath(13, cs); }, [](int) { return W::printerQAWorkflowsPath(1); },
       "Printer Workflow Files (*.pwxf)", "PrinterQA Workflow Files (*.pwxf)"},
      {18, 2, [](int cs) { return W::measureChartWorkflowsPath(cs); },
       [](int cs) { return W::measureChartWorkflowsPath(cs); }, "Measure Chart Workflow Files (*.cwxf)",
       "Measure Chart Workflow Files (*.cwxf)"},
      {19, 1, [](int cs) { return W::measureReferenceWorkflowsPath(cs); },
       [](int cs) { return W::measureReferenceWorkflowsPath(cs); }, "Measure Reference Workflow Files (*.rwxf)",
       "Measure Reference Workflow Files (*.rwxf)"},
      {20, 1, [](int) { return W::deviceLinkProfilingWorkflowsPath(); },
       [](int) { return W::deviceLinkProfilingWorkflowsPath(); }, "Device Link Profiling Workflow Files (*.lwxf)",
       "Device Link Profiling Workflow Files (*.lwxf)"},
      {6, 0, [](int cs) { return W::workflowsPath(6, cs); }, [](int cs) { return W::workflowsPath(6, cs); },
       "Printer Workflow Files (*.pwxf)", "Printer Workflow Files (*.pwxf)"},
      {8, 1, [](int cs) { return W::workflowsPath(8, cs); }, [](int cs) { return W::workflowsPath(8, cs); },
       "Printer Workflow Files (*.pwxf)", "Printer Workflow Files (*.pwxf)"},
  };
  for (const WorkflowFileRow& row : rows) {
    SCOPED_TRACE(row.kind);
    enter(row.kind, row.colorSpace, 3);
    dialogs.clear();
    frame->onLoadWorkFlowButtonClicked();
    frame->onSaveWorkFlowButtonClicked();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0], (QStringList{"open", "Load Workflow File", row.loadFolder(row.colorSpace), row.loadFilter}));
    EXPECT_EQ(dialogs[1], (QStringList{"save", "Save Workflow File", row.saveFolder(row.colorSpace), row.saveFilter}));
  }
  // Both dialogs were cancelled: no file is read or written.
  EXPECT_TRUE(gRoutingCalls.isEmpty());
}

TEST_F(MainFrameRouting, ChosenWorkflowFilesAreLoadedAndSavedWithTheKindsExtension) {
  struct SaveRow {
    int kind;
    const char* chosen;
    const char* saved;
  };
  const SaveRow rows[] = {
      {1, "/w/Screen", "/w/Screen.dwxf"},     {2, "/w/Beamer.pjxf", "/w/Beamer.pjxf"},
      {13, "/w/Qa.PWXF", "/w/Qa.PWXF"},       {18, "/w/Chart", "/w/Chart.cwxf"},
      {19, "/w/Ref", "/w/Ref.rwxf"},          {20, "/w/Link", "/w/Link.lwxf"},
      {6, "/w/Printer", "/w/Printer.pwxf"},
  };
  for (const SaveRow& row : rows) {
    SCOPED_TRACE(row.kind);
    enter(row.kind, 1, 3);
    dialogAnswer = QString::fromLatin1(row.chosen);
    gRoutingCalls.clear();
    frame->onLoadWorkFlowButtonClicked();
    frame->onSaveWorkFlowButtonClicked();
    EXPECT_EQ(gRoutingCalls, (QStringList{routingCall("frame", "sgLoadWorkFlow", row.chosen),
                                          routingCall("frame", "sgSaveWorkFlow", row.saved)}));
  }
}

TEST_F(MainFrameRouting, SavedWorkflowRebuildsTheAssetBrowserOfTheKind) {
  auto* assets = frame->page(QStringLiteral("_assetsModel"));
  ASSERT_NE(assets, nullptr);
  QList<int> rebuilt;
  QObject::connect(qobject_cast<AssetsModel*>(assets), &AssetsModel::sgRebuildAssetView,
                   [&rebuilt](int kind) { rebuilt << kind; });
  enter(18, 1, 57);
  dialogAnswer = QStringLiteral("/w/Chart.cwxf");
  frame->onSaveWorkFlowButtonClicked();
  EXPECT_EQ(rebuilt, QList<int>{18});
  dialogAnswer.clear();
  frame->onSaveWorkFlowButtonClicked();
  EXPECT_EQ(rebuilt, QList<int>{18});
}

// ---- Side pages

TEST_F(MainFrameRouting, SelectProfilesViewHandsOutTheSourceAndDestinationPages) {
  EXPECT_EQ(frame->selectProfilesView(0), frame->page(QStringLiteral("gSourceProfilesView")));
  EXPECT_EQ(frame->selectProfilesView(1), frame->page(QStringLiteral("gDestinationProfilesView")));
  EXPECT_NE(frame->selectProfilesView(0), nullptr);
  EXPECT_EQ(frame->selectProfilesView(2), nullptr);
  EXPECT_EQ(frame->selectProfilesView(-1), nullptr);
}

TEST_F(MainFrameRouting, RebuildRequestsCarryTheCurrentKind) {
  enter(19, 1, 8);
  MainFrame::emitRebuildAssetView();
  EXPECT_EQ(gRoutingCalls, QStringList{routingCall("frame", "sgRebuildAssetView", "19")});
}

TEST_F(MainFrameRouting, TransmissiveChartsShareTheInkLimit) {
  TestChartInfo first;
  TestChartInfo second;
  RoutingRecorder::chart = &first;
  RoutingRecorder::chart2 = &second;
  first.setInkLimit(260);
  second.setInkLimit(300);
  frame->onUpdateTransmissiveCorePatches();
  EXPECT_EQ(second.getInkLimit(), 260);
  EXPECT_EQ(gRoutingCalls, QStringList{routingCall("gTransmissivePatchSetModel", "generatePatches", "")});
  first.setInkLimit(100);  // raised to 120 by the record
  frame->onUpdateTransmissiveCorePatches();
  EXPECT_EQ(second.getInkLimit(), 120);
  RoutingRecorder::chart = nullptr;
  RoutingRecorder::chart2 = nullptr;
}

TEST_F(MainFrameRouting, PatchViewerShowsAPatchOfTheCoreListOrReturnsTheLeftPane) {
  WorkFlow::createInstance(6);
  // The printer measurement model the frame made, or one of the test's own.
  TestChartInfo ownChart;
  MeasurementModel ownModel(nullptr, &ownChart);
  const bool frameModel = WorkFlow::getInstance()->measurementModel() != nullptr;
  if (!frameModel)
    gMeasurementModel = &ownModel;
  const auto restore = qScopeGuard([frameModel] {
    if (!frameModel)
      gMeasurementModel = nullptr;
  });
  MeasurementModel* model = WorkFlow::getInstance()->measurementModel();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->testChartInfo(), nullptr);
  QList<KvCT::Patch>& core = model->testChartInfo()->getPatches(QStringLiteral("Core"), WorkflowModel::session());
  core.clear();
  for (int i = 0; i < 5; ++i)
    core.append(KvCT::Patch());
  auto* pane = frame->findChild<SlidingStackedWidget*>(QStringLiteral("leftAssetStackWidget"));
  auto* viewer = frame->findChild<QWidget*>(QStringLiteral("patchViewerPage"));
  auto* help = frame->findChild<QWidget*>(QStringLiteral("helpPage"));
  auto* assets = frame->findChild<QWidget*>(QStringLiteral("assetsPage"));
  ASSERT_TRUE(pane && viewer && help && assets);
  const auto settle = [pane] {
    QSignalSpy finished(pane, &SlidingStackedWidget::animationFinished);
    finished.wait(3000);
  };

  enter(6, 1, 6);
  gHelpPaneShown = true;
  frame->onShowPatchViewerDialog(0);
  EXPECT_EQ(gRoutingCalls, QStringList{routingCall("_patchViewerWidget", "showPatch", QString::number(quintptr(&core[0])))});
  EXPECT_TRUE(gPatchViewerShown);
  EXPECT_FALSE(gHelpPaneShown);
  settle();
  EXPECT_EQ(pane->currentWidget(), viewer);

  gRoutingCalls.clear();
  frame->onShowPatchViewerDialog(5);
  EXPECT_TRUE(gRoutingCalls.isEmpty());
  EXPECT_FALSE(gPatchViewerShown);
  settle();
  EXPECT_EQ(pane->currentWidget(), assets);

  frame->onShowPatchViewerDialog(4);
  settle();
  gHelpPaneShown = true;
  frame->onShowPatchViewerDialog(-1);
  settle();
  EXPECT_EQ(pane->currentWidget(), help);

  // Display kinds have no patch viewer.
  enter(1, -1, 19);
  gRoutingCalls.clear();
  gPatchViewerShown = true;
  frame->onShowPatchViewerDialog(0);
  EXPECT_TRUE(gRoutingCalls.isEmpty());
  EXPECT_TRUE(gPatchViewerShown);
}

TEST_F(MainFrameRouting, AdvancedEditorRowFollowsTheRequest) {
  auto* editor = frame->findChild<QWidget*>(QStringLiteral("DisplayAdvancedEditor"));
  ASSERT_NE(editor, nullptr);
  bool show = true;
  frame->onShowAdvancedEditor(show);
  EXPECT_FALSE(editor->isHidden());
  show = false;
  frame->onShowAdvancedEditor(show);
  EXPECT_TRUE(editor->isHidden());
}

// ---- Product information

TEST_F(MainFrameRouting, ProductInformationTextListsTheFactsInOrder) {
  const QString makerFolder = vdt::desktop::applicationSupportFolder() + QStringLiteral("/Korvel/");
  QDir(makerFolder).removeRecursively();
  frame->setGeometry(10, 20, 300, 200);
  const QString text = MainFrame::productInformationText(frame.get());
  ASSERT_TRUE(text.startsWith(QStringLiteral("\nOS: ") + QSysInfo::prettyProductName() + '\n'));
  const QStringList lines = text.split('\n');
  EXPECT_TRUE(text.contains(QStringLiteral("\nKvD version : ")));
  EXPECT_TRUE(text.contains(QStringLiteral("\n") + MainFrame::productVersionText() + '\n'));
  const QRect window = frame->geometry();
  EXPECT_TRUE(text.contains(QStringLiteral("\nApplication Window coordinates: L: %1, T: %2, R: %3, B: %4\n")
                                .arg(window.left())
                                .arg(window.top())
                                .arg(window.left() + window.width() - 1)
                                .arg(window.top() + window.height() - 1)));
  EXPECT_TRUE(text.contains(QStringLiteral("\nNumber of connected displays: ")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("Folder [%1] write permissions: FALSE\n\n").arg(makerFolder)))
      << text.toStdString();
  QDir().mkpath(makerFolder);
  EXPECT_TRUE(MainFrame::productInformationText(frame.get())
                  .endsWith(QStringLiteral("Folder [%1] write permissions: TRUE\n\n").arg(makerFolder)));
  EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n")));
  // The parts come in their order.
  EXPECT_LT(text.indexOf("KvD version"), text.indexOf("Application Window"));
  EXPECT_LT(text.indexOf("Application Window"), text.indexOf("Number of connected displays"));
  EXPECT_LT(text.indexOf("Number of connected displays"), text.indexOf("Folder ["));
  Q_UNUSED(lines);
}

TEST_F(MainFrameRouting, ProductInformationWithoutAFrameSaysTheEngineIsNotDefined) {
  frame.reset();
  ASSERT_EQ(gMainFrame, nullptr);
  const QString text = MainFrame::productInformationText(nullptr);
  EXPECT_TRUE(text.contains(QStringLiteral("\nNot defined\n")));
}

TEST_F(MainFrameRouting, ProductInformationIsLoggedAsOneInfoEntry) {
  // The landing page has logged it once while the frame was built.
  const int before = routingLogText("ProductInfoLogger.txt").count(QStringLiteral("INFO  "));
  EXPECT_GE(before, 1);
  frame->logProductInformation();
  const QString log = routingLogText("ProductInfoLogger.txt");
  EXPECT_EQ(log.count(QStringLiteral("INFO  ")), before + 1);
  EXPECT_TRUE(log.contains(QStringLiteral("OS: ")));
  EXPECT_TRUE(log.contains(QStringLiteral("write permissions: ")));
}

TEST_F(MainFrameRouting, ServiceWindowsOpenModelessOverTheFrame) {
  frame->displayProductInfo();
  frame->displayConnectedDevices();
  frame->showHiddenMsg();
  const auto dialogs = frame->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
  int shown = 0;
  for (QDialog* dialog : dialogs)
    if (dialog->isVisible() && !dialog->isModal())
      ++shown;
  EXPECT_EQ(shown, 3);
}

} // namespace

#include "MainFrameRoutingTest.moc"
