/*
 * Builds complete main frames and checks what construction leaves behind: named widgets, the order
 * of the pages, process-wide pointers, log files, the restored choices and the window geometry.
 * The usual path is a MainFrameTestWorld, then makeFrame(), then a look at the frame by object
 * name or through pages(). Stored settings and the printer list have to be set before the frame is
 * made, because it applies them while it is built. The world is declared before the frame so that
 * the factories outlive it, and several tests destroy the frame early to see pointers cleared,
 * objects deleted and observers cut off. Tests that replace the engine library, the message
 * handler or the message presenter put them back themselves.
 */
#include "app/tests/MainFrameTestPages.h"
#include "printing/BrioTestChartView.h"
#include "patchsets/PatchSetModel.h"
#include "charts/TestChartView.h"
#include "displayprofile/DisplayQATrendsView.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "printerprofile/PatchViewerWidget.h"
#include "assets/InfoView.h"
#include "assets/WorkflowAssetView.h"
#include "assets/AssetView.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "transmissive/BacklightMeasurementView.h"
#include "display/DisplayMeasurementView.h"
#include "assets/launcher/LauncherUI.h"

#include "Binder.h"
#include "app/Customization.h"
#include "analysis/DataAnalysisModel.h"
#include "measurement/DefinePatchChartView.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/LabColorValue.h"
#include "core/TestChartInfo.h"
#include "core/tests/ChartRecordTestSupport.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "app/DisplayDeviceFactory.h"
#include "app/FullScreenStackedWidget.h"
#include "app/LandingsView.h"
#include "core/Logger.h"
#include "app/MainFramePages.h"
#include "measurement/MeasurementModel.h"
#include "core/MultiLogger.h"
#include "settings/OndranaSettings.h"
#include "charts/PrinterListUtil.h"
#include "printerprofile/REZParametersModel.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "widgets/WorkflowStartButton.h"
#include "workflow/WorkflowView.h"
#include "widgets/WidgetHooks.h"
#include "widgets/iPhotoButton.h"
#include "widgets/HeadsUpHelpWidget.h"
#include "displayprofile/DisplayProfileOptionsView.h"
#include "patchsets/PatchSetView.h"
#include "settings/MainFrameFlags.h"
#include "settings/MessagePresenter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>

#include <cstdlib>

using mainframetest::MainFrameTestWorld;

namespace {

// Finds the file through the logger of that name, so the path is not repeated here. A file that
// cannot be opened gives an empty text, the same as an empty log; a test that must tell them apart
// checks for the file separately.
QString mainFrameTestLogText(const char* suffix) {
  QFile file(Logger::instance(Customization::instance()->applicationName() + QLatin1String(suffix))->filePath());
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// Writes under the organization and application names of the current customization. The sync()
// makes the value available to other QSettings objects before the next frame is built.
void mainFrameTestStore(const char* key, const QVariant& value) {
  Customization* customization = Customization::instance();
  QSettings settings(customization->organizationName(), customization->applicationName());
  settings.setValue(QLatin1String(key), value);
  settings.sync();
}

// Every object in the order the frame makes it, those it makes itself and
// those of the factories included.
const QStringList kMainFrameConstructionOrder = {
    "tarvo3TransmissiveWorkflow", "workflowView", "helpDockWidget", "savedWorkflowView", "assetView",
    "infoDetails", "assetsModel", "landingsView", "referenceQASettingsModel", "testChartModel", "patchSetModel",
    "transmissivePatchSetModel", "testChartView", "controlWedgeView", "measurementModel", "measurementWidgetForm",
    "linearizationView", "lightingParametersModel", "lightingParametersView", "printerProfileSettingsModel",
    "printerProfileSettingsView", "transmissiveProfileSettingsModel", "transmissiveProfileSettingsView",
    "rezParametersModel", "rezParametersView", "printerIccProfileModel", "printerIccProfileView",
    "transmissiveIccProfileModel", "transmissiveIccProfileView", "patchWedgeView", "referenceQASettingsView",
    "createProfileWorkflowModel", "holeyCheckerModel", "holeyCheckerView", "patchSetEditorModel",
    "patchSetEditorView", "qAReportModel", "qAReportView", "dataCompareModel", "dataCompareView", "dataSetViewA",
    "dataSetViewB", "definePatchChartView", "patchSetView", "transmissiveTestChartModel",
    "transmissiveTestChartModel2", "transmissiveTestChartView", "transmissiveTestChart2View",
    "transmissiveMeasurementModel", "backlightMeasurementView", "transmissiveMeasurementView",
    "viewingLightingModel", "viewingBacklightMeasurementView", "displayProfileOptionsModel",
    "displayProfileOptionsView", "displayQAPatchesModel", "displayDeviceFactory", "displayTestPatchesModel",
    "fullScreenStack", "displayMeasurementModel", "displayMeasurementView", "displayPatchSetModel",
    "displayPatchSetView", "displayProfileSettingsModel", "displayProfileSettingsView", "displayIccProfileModel",
    "displayIccProfileView", "displayQAReferenceModel", "displayQAReferenceView", "displayQAMeasurementModel",
    "displayQAMeasurementView", "displayQATrendsModel", "displayQATrendsView", "displayUniformitySelectModel",
    "displayUniformitySelectView", "displayUniformityMeasurementModel", "displayUniformityMeasurementView",
    "displayUniformityResultsModel", "displayUniformityResultsView", "displayWorkflowModel", "quitDisplayHandler",
    "workflowModel", "easyModePrinterSelectView", "sourceProfilesView", "destinationProfilesView",
    "linkProfileSettingsView", "linkProfileModel", "linkProfileView", "scannerLoadTargetView",
    "scannerReferenceView", "scannerTargetView", "scannerIccProfileModel", "scannerIccProfileView", "launcher",
    "patchViewerWidget"};

// A printer patch-set page that counts the help presses it hears.
class MainFrameTestPatchSetPage : public QWidget {
  Q_OBJECT
 public slots:
  void onHelpButtonClicked() { ++helpPresses; }

 public:
  int helpPresses = 0;
};

class MainFrameConstruction : public ::testing::Test {
 protected:
  // The list is static and tests that fill it do not empty it again. Clearing it here also keeps
  // the printers of the machine out of the device choice.
  void SetUp() override { PrinterListUtil::setPrinters({}); }
};

// Other code and the tests find the form's widgets by object name, so the names are checked
// together with class, fixed size and style.
TEST_F(MainFrameConstruction, TheFormHasItsWidgetsUnderTheirNames) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  EXPECT_EQ(frame->objectName(), "MainFrameForm");
  EXPECT_EQ(frame->minimumWidth(), 1024);
  EXPECT_EQ(frame->windowTitle(), "Ondrana");
  EXPECT_TRUE(frame->hasMouseTracking());
  EXPECT_EQ(frame->palette().color(QPalette::Active, QPalette::Light), QColor(255, 255, 255, 0));
  struct Named {
    const char* name;
    const char* className;
    QSize fixedSize;  // an empty size: not fixed
    const char* style;
  };
  const Named named[] = {
      {"splitter", "KvSplitter", {}, "splitterHorWorkflow"},
      {"leftAssetStackWidget", "SlidingStackedWidget", {}, ""},
      {"assetsRefresh", "QPushButton", {23, 17}, "assetRefresh"},
      {"splitter_2", "QSplitter", {}, "splitterVer"},
      {"_helpDockWidget", "HelpView", {}, "helpwidget"},
      {"displayWidgetButton", "QPushButton", {27, 22}, "sidebar"},
      {"toolsWidgetButton", "QPushButton", {27, 22}, "sidebar"},
      {"btnDisplayProfiling", "WorkflowStartButton", {}, "advanced_mode_button"},
      {"btnTarvoTransmissiveProfiling", "WorkflowStartButton", {}, "advanced_mode_button"},
      {"cbColorSpace", "QComboBox", {}, ""},
      {"_displayProfilingButton", "QPushButton", {200, 86}, "easy_mode_button"},
      {"btnManageProfiles", "QPushButton", {}, "advanced_mode_button"},
      {"_lockButton", "QTobrenCheckableButton", {35, 16}, ""},
      {"_lblWriteProtect", "QLabel", {14, 14}, ""},
      {"_scrollArea", "QScrollArea", {}, "mainFrame_scrollbar"},
      {"_backButton", "QPushButton", {39, 39}, "wizard_btn_home"},
      {"_nextButton", "QPushButton", {39, 39}, "wizard_btn_next"},
      {"_importButton", "QPushButton", {}, "mac_btn_left"},
      {"_workflowFrame", "WorkflowView", {}, ""},
      {"menuBar", "QMenuBar", {}, ""},
  };
  for (const Named& n : named) {
    auto* widget = frame->findChild<QWidget*>(QLatin1String(n.name));
    ASSERT_NE(widget, nullptr) << n.name;
    // Asks by class name through the meta-object, so a derived class passes and the widget's
    // header is not needed.
    EXPECT_TRUE(widget->inherits(n.className)) << n.name;
    // A default QSize is empty and means "not checked". A fixed size shows as equal minimum and
    // maximum sizes, which is why both are compared.
    if (!n.fixedSize.isEmpty()) {
      EXPECT_EQ(widget->minimumSize(), n.fixedSize) << n.name;
      EXPECT_EQ(widget->maximumSize(), n.fixedSize) << n.name;
    }
    EXPECT_EQ(widget->styleSheet(), QLatin1String(n.style)) << n.name;
  }
  EXPECT_EQ(frame->findChild<QWidget*>("_workflowFrame")->height(), 150);
  EXPECT_EQ(frame->findChild<QPushButton*>("_displayProfilingButton")->text(), "Display\nProfiling");
  EXPECT_EQ(frame->findChild<QWidget*>("_settingsLabel")->toolTip(), "Load or save page data.");
  EXPECT_EQ(frame->findChild<QWidget*>("_saveButton")->toolTip(), "Save data from this page.");
  EXPECT_FALSE(frame->findChild<QWidget*>("basicPage")->hasMouseTracking());
  EXPECT_TRUE(frame->findChild<QWidget*>("_importButton")->hasMouseTracking());
  auto* stack = frame->findChild<QStackedWidget*>(QStringLiteral("leftAssetStackWidget"));
  const QStringList pages = {"assetsPage",           "workflowPage", "basicPage",      "myWorkflowPage",
                             "lanternaWorkflowPage", "helpPage",     "patchViewerPage"};
  // Checked first because widget(i) returns null past the last page. The loop then pins the order
  // of the seven pages and not merely their presence.
  ASSERT_EQ(stack->count(), pages.size());
  for (int i = 0; i < pages.size(); ++i) EXPECT_EQ(stack->widget(i)->objectName(), pages[i]);
}

// The whole list is compared, so a page that is added, dropped or moved has to be entered in the
// expected order too. Models generally have to be there before what is made over them, as with
// "testChartModel" and "testChartView".
TEST_F(MainFrameConstruction, MakesEveryObjectInItsOrderWithItsMakersAndTheFactories) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  EXPECT_EQ(frame->pageNames(), kMainFrameConstructionOrder);
  EXPECT_TRUE(frame->missingPages().isEmpty()) << frame->missingPages().join(QLatin1Char(' ')).toStdString();
  for (const MainFrame::MadePage& made : frame->madePages())
    EXPECT_NE(made.object, nullptr) << made.name.toStdString();
  // A page of another edition is not made: its member stays null.
  EXPECT_EQ(frame->pages().brioTestChartView, nullptr);
}

// Four pages have to end up as direct children of containers from the form. Three measurement
// pages have to be hidden explicitly, although the frame itself has not been shown.
TEST_F(MainFrameConstruction, ThePagesOfTheLeftPaneSitInTheFormContainers) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  const FramePages& pages = frame->pages();
  const std::pair<QWidget*, const char*> placed[] = {{pages.assetView, "_assetView"},
                                                     {pages.savedWorkflowView, "_savedWorkflowView"},
                                                     {pages.infoDetails, "_infoDetails"},
                                                     {pages.patchViewerWidget, "patchViewerPage"}};
  for (const auto& [page, container] : placed) {
    ASSERT_NE(page, nullptr) << container;
    EXPECT_EQ(page->parentWidget(), frame->findChild<QWidget*>(QLatin1String(container))) << container;
  }
  // The explicit element type converts three different page types to one QWidget pointer, so a
  // single loop can handle them.
  for (QWidget* hidden : std::initializer_list<QWidget*>{pages.backlightMeasurementView,
                                                         pages.transmissiveMeasurementView,
                                                         pages.viewingBacklightMeasurementView})
    EXPECT_TRUE(hidden->isHidden()) << hidden->metaObject()->className();
}

// A frame made without one of its factories has none of that factory's
// models, and none of the pages made over them: each is one error line.
TEST_F(MainFrameConstruction, AMissingPageIsOneErrorLineNamingItsRole) {
  // Names a page in a form the test can use twice: page.name is the role looked for in the log,
  // and page.of() reads the matching member from the frame's pages.
  struct Missing {
    FramePageRef page;
    bool printerModels;  // whether the frame has its printer model factory
  };
  const Missing missing[] = {{FRAME_PAGE_REF(displayUniformityResultsModel), true},
                             {FRAME_PAGE_REF(displayQATrendsView), true},
                             {FRAME_PAGE_REF(testChartView), false},
                             {FRAME_PAGE_REF(patchSetModel), false}};
  // Each case leaves out the factory that its page depends on. displayQATrendsView is missing from
  // a frame with just the printer models, testChartView from one with just the display models.
  for (const auto& [page, printerModels] : missing) {
    const char* role = page.name;
    SCOPED_TRACE(role);
    MainFrameTestWorld world;
    // Taken before the frame is built, so that mid() below keeps only the text beyond this length
    // and lines of earlier cases are not counted.
    const QString before = mainFrameTestLogText("Logger.txt");
    auto frame = printerModels ? std::make_unique<MainFrame>(world.modelFactory.get(), nullptr, nullptr)
                               : std::make_unique<MainFrame>(nullptr, world.displayFactory.get(), nullptr);
    const QString added = mainFrameTestLogText("Logger.txt").mid(before.size());
    // Keeps the lines that contain the full role name. A line about displayUniformityResultsView
    // does not contain "displayUniformityResultsModel" and so is not counted for it.
    const QStringList lines = added.split('\n', Qt::SkipEmptyParts).filter(QLatin1String(role));
    ASSERT_EQ(lines.size(), 1) << added.toStdString();
    EXPECT_TRUE(lines.first().contains(QLatin1String("ERROR")));
    // A missing page shows in three places that have to agree: the log, the null member and the
    // list of made names.
    EXPECT_EQ(page.of(frame->pages()), nullptr);
    EXPECT_FALSE(frame->pageNames().contains(QLatin1String(role)));
  }
}

// Construction fills a set of global pointers and destruction has to empty them, since other code
// reaches the frame and its models through them.
TEST_F(MainFrameConstruction, SetsTheProcessWidePointersAndClearsThemWhenItGoes) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  EXPECT_EQ(gMainFrame, frame.get());
  EXPECT_EQ(gWorkflowView, frame->findChild<WorkflowView*>(QStringLiteral("_workflowFrame")));
  ASSERT_NE(gWorkflowModel, nullptr);
  EXPECT_EQ(gWorkflowModel, WorkflowModel::instance());
  // Compares addresses: the workflow model works on the factory's own record and not on a copy of
  // it.
  EXPECT_EQ(gWorkflowModel->printerQAInfo(), &world.modelFactory->printerQAInfo());
  EXPECT_EQ(gLandingsView, frame->pages().landingsView.data());
  EXPECT_EQ(gMeasurementModel, world.modelFactory->measurementModel());
  EXPECT_EQ(gREZParametersModel, frame->pages().rezParametersModel.data());
  EXPECT_EQ(gDefinePatchChartView, frame->pages().definePatchChartView.data());
  // The QA report and the data compare tools are two distinct models; the
  // second one is the process-wide analysis model.
  QObject* qaReport = frame->pages().qAReportModel.data();
  QObject* dataCompare = frame->pages().dataCompareModel.data();
  ASSERT_TRUE(qaReport && dataCompare);
  EXPECT_NE(qaReport, dataCompare);
  EXPECT_EQ(DataAnalysisModel::instance(), dataCompare);
  // The display pages were made last, while projector profiling was current.
  EXPECT_EQ(WorkFlow::currentType(), 2);

  // The world stays alive, so whatever is null from here on was cleared by the frame and not by
  // the factories going away.
  frame.reset();
  EXPECT_EQ(gMainFrame, nullptr);
  EXPECT_EQ(gWorkflowView, nullptr);
  EXPECT_EQ(gWorkflowModel, nullptr);
  EXPECT_EQ(WorkflowModel::instance(), nullptr);
  EXPECT_EQ(gLandingsView, nullptr);
  // The model belongs to the factory and still exists at this point; just the global pointer to it
  // is cleared.
  EXPECT_EQ(gMeasurementModel, nullptr);
  EXPECT_EQ(gREZParametersModel, nullptr);
  EXPECT_EQ(gDefinePatchChartView, nullptr);
  EXPECT_EQ(DataAnalysisModel::instance(), nullptr);
}

// Checks the sections twice: against the customization that decides them, and against the fixed
// expectation that the display section alone is on. The second check fails if the tests are run
// with a customization that shows more.
TEST_F(MainFrameConstruction, TheSuiteEditionShowsTheDisplaySectionOnly) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  Customization* customization = Customization::instance();
  ASSERT_TRUE(customization->showDisplaySection());
  const std::pair<const char*, bool> sections[] = {
      {"displaySectionWidget", customization->showDisplaySection()},
      {"projectorSectionWidget", customization->showProjectorSection()},
      {"printerSectionWidget", customization->showPrinterSection()},
      {"scannerSectionWidget", customization->showScannerSection()},
      {"toolsSectionWidget", customization->showToolsSection()}};
  for (const auto& [name, shown] : sections) {
    auto* section = frame->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(section, nullptr) << name;
    // The frame is not shown in this test, so isVisible() would be false throughout; isHidden()
    // gives the section's own state.
    EXPECT_EQ(!section->isHidden(), shown) << name;
    EXPECT_EQ(!section->isHidden(), QLatin1String(name) == QLatin1String("displaySectionWidget")) << name;
  }
  // The section's body and its arrow button show the same state, so both are compared with the
  // customization's answer.
  EXPECT_EQ(!frame->findChild<QWidget*>("displayWidget")->isHidden(), customization->isDisplaySectionExpanded());
  EXPECT_EQ(frame->findChild<QPushButton*>("displayWidgetButton")->isChecked(),
            customization->isDisplaySectionExpanded());
  EXPECT_EQ(!frame->findChild<QWidget*>("_projectorProfilingButton")->isHidden(),
            customization->showProjectorProfilingButton());
  // The buttons set up after the sections.
  EXPECT_TRUE(frame->findChild<QWidget*>("btnLighting")->isHidden());
  EXPECT_TRUE(frame->findChild<QWidget*>("DisplayAdvancedEditor")->isHidden());
  EXPECT_EQ(!frame->findChild<QWidget*>("DisplayLoadCalibration")->isHidden(), customization->showLoadCalibration());
  // Start buttons show their text in their inner label.
  EXPECT_EQ(frame->findChild<WorkflowStartButton*>("btnDisplayQA")->labelText(), "Quality");
  EXPECT_EQ(frame->findChild<WorkflowStartButton*>("btnDisplayQA")->text(), QString());
  EXPECT_EQ(frame->findChild<WorkflowStartButton*>("btnTarvoTransmissiveProfiling")->labelText(),
            "Transmissive Profiling with QeTarvo 3 PLUS");
}

// Covers two stored values that the frame reads while it is built: whether the display section is
// open, and the mode that selects the page of the left pane.
TEST_F(MainFrameConstruction, TheStoredSectionStateAndTheModeChooseTheBodyAndTheSelectorPage) {
  for (bool expanded : {true, false}) {
    SCOPED_TRACE(expanded);
    OndranaSettings::instance()->setDisplayProfilingMenu(expanded);
    // Stored as false on purpose, so that an easy mode found after construction can only have been
    // switched on while the frame was made.
    WorkflowSettings::instance()->setUseEasyMode(false);
    MainFrameTestWorld world;
    auto frame = world.makeFrame();
    EXPECT_EQ(frame->findChild<QPushButton*>("displayWidgetButton")->isChecked(), expanded);
    EXPECT_EQ(!frame->findChild<QWidget*>("displayWidget")->isHidden(), expanded);
    // The landing page of the suite, which offers no expert mode, switches
    // easy mode on while the frame is built; the left pane follows the mode.
    auto* stack = frame->findChild<QStackedWidget*>(QStringLiteral("leftAssetStackWidget"));
    ASSERT_NE(stack, nullptr);
    // Read back after the frame is built. In an edition without the expert button this is true in
    // spite of the false stored above, and the pane has to show "basicPage".
    const bool easy = WorkflowSettings::instance()->useEasyMode();
    EXPECT_EQ(easy, !Customization::instance()->showProModeButton());
    EXPECT_EQ(stack->currentWidget()->objectName(), easy ? "basicPage" : "workflowPage");
  }
}

// The five workflow buttons exist but start hidden, so code that looks them up by name still finds
// them.
TEST_F(MainFrameConstruction, TheNavigationBarHidesItsWorkflowButtonsAndKeepsFullScreenAndTheLauncher) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  auto* bar = frame->findChild<QStatusBar*>(QStringLiteral("statusBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->height(), 48);
  for (const char* name :
       {"_loadWorkflowButton", "_saveWorkflowButton", "_assetsButton", "_homeButton", "_helpButton"}) {
    auto* button = frame->findChild<iPhotoButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isHidden()) << name;
  }
  auto* fullScreen = frame->findChild<iPhotoButton*>(QStringLiteral("fullScreenButton"));
  ASSERT_NE(fullScreen, nullptr);
  EXPECT_FALSE(fullScreen->isHidden());
  // The launcher's strip sits in the bar.
  QObject* launcher = frame->pages().launcher.data();
  ASSERT_NE(launcher, nullptr);
  QLayout* strip = nullptr;
  // The launcher is held as a plain QObject, so getLayout is called by name. Both the method name
  // and the return type have to match what the launcher declares; otherwise invokeMethod returns
  // false and the test stops.
  ASSERT_TRUE(QMetaObject::invokeMethod(launcher, "getLayout", Q_RETURN_ARG(QLayout*, strip)));
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->parentWidget(), nullptr);
  // The strip may sit directly in the bar or in a widget inside it; both count.
  EXPECT_TRUE(strip->parentWidget() == bar || bar->isAncestorOf(strip->parentWidget()));
  EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("_statusLabel"))->text(), QString());
}

// Without printers the list has the six kinds alone. Two printers make nine entries: the kinds at
// 0 to 5, a separator at 6 and the printers at 7 and 8.
TEST_F(MainFrameConstruction, TheDeviceChoiceListsTheSixPrinterKindsThenTheInstalledPrinters) {
  const QStringList kinds = {"RGB Printer",    "CMYK Printer",   "CMYK+1 Printer",
                             "CMYK+2 Printer", "CMYK+3 Printer", "CMYK+4 Printer"};
  struct Case {
    QList<PrinterInfo> printers;
    int count;
  };
  const Case cases[] = {{{}, 6}, {{{"Studio Proofer", "", false, true}, {"Office Laser", "", true, false}}, 9}};
  for (const Case& c : cases) {
    PrinterListUtil::setPrinters(c.printers);
    MainFrameTestWorld world;
    auto frame = world.makeFrame();
    auto* combo = frame->findChild<QComboBox*>(QStringLiteral("cbColorSpace"));
    ASSERT_EQ(combo->count(), c.count);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(combo->itemText(i), kinds[i]);
      // A printer kind carries true as its data, the laser printer below carries false and the
      // separator carries none, so code reading the data has to tell an invalid value from false.
      EXPECT_EQ(combo->itemData(i), QVariant(true));
    }
    // With no printers there is no separator either, and the indexes checked below do not exist.
    if (c.printers.isEmpty()) continue;
    EXPECT_FALSE(combo->itemData(6).isValid());
    // Qt marks a combo box separator by this text in the accessible description role, which is how
    // it is recognised here.
    EXPECT_EQ(combo->itemData(6, Qt::AccessibleDescriptionRole).toString(), "separator");
    EXPECT_EQ(combo->itemText(7), "Studio Proofer");
    EXPECT_EQ(combo->itemText(8), "Office Laser");
    EXPECT_EQ(combo->itemData(8), QVariant(false));
  }
}

// The stored index is tried first and the stored name is used to confirm or correct it. For {7,
// "Office Laser"} entry 7 is "Studio Proofer", so the name is searched and found at 8. If the name
// is not found either, the choice falls back to entry 0.
TEST_F(MainFrameConstruction, TheStoredDeviceChoiceIsSelectedAndApplied) {
  struct Case {
    int storedIndex;
    const char* storedName;
    int selected;
    // For a printer kind this equals its index, so kind 3 gives 3. For an installed printer it is
    // 1 or 0, as with "Studio Proofer" and "Office Laser" here.
    int colorSpace;
  };
  const Case cases[] = {
      {3, "", 3, 3},                  // a printer kind by its index
      {1, "Office Laser", 1, 1},      // a printer kind wins over a stored name
      {8, "Office Laser", 8, 0},      // the stored printer at its index
      {7, "Office Laser", 8, 0},      // the index moved: found by name
      {7, "Studio Proofer", 7, 1},    // a CMYK printer
      {7, "Gone Printer", 0, 0},      // gone: the first kind
      {42, "", 0, 0},                 // an index past the end
      {6, "", 0, 0},                  // the separator
  };
  // The order fixes the indexes used in the table: "Studio Proofer" becomes entry 7 and "Office
  // Laser" entry 8, after six kinds and the separator.
  PrinterListUtil::setPrinters({{"Studio Proofer", "", false, true}, {"Office Laser", "", false, false}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedIndex);
    // Both settings are written before the frame exists, since it reads the choice while it is
    // built.
    OndranaSettings::instance()->setLastDeviceSelectionIndex(c.storedIndex);
    OndranaSettings::instance()->setLastDeviceSelection(QLatin1String(c.storedName));
    MainFrameTestWorld world;
    auto frame = world.makeFrame();
    auto* combo = frame->findChild<QComboBox*>(QStringLiteral("cbColorSpace"));
    EXPECT_EQ(combo->currentIndex(), c.selected);
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), c.colorSpace);
    // The resolved index is written back, so a stored 42 has become 0 by the next start.
    EXPECT_EQ(OndranaSettings::instance()->lastDeviceSelectionIndex(), c.selected);
    // Print quality needs colour space 1, while REZ profiling accepts 0 and 1. With the kind at
    // index 3 both buttons are disabled.
    EXPECT_EQ(frame->findChild<QPushButton*>("btnPrinterQA")->isEnabled(), c.colorSpace == 1);
    EXPECT_EQ(frame->findChild<QPushButton*>("btnPrinterREZProfiling")->isEnabled(), c.colorSpace < 2);
  }
}

// Checks the files first, then one stream from end to end: a message sent to stream 4 has to
// appear in the measurement log while the frame lives, and no longer once it is gone.
TEST_F(MainFrameConstruction, OpensTheSixLogFilesEmptyAndFeedsThemFromTheToolkitStreams) {
  const QString application = Customization::instance()->applicationName();
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  const char* const suffixes[] = {"Logger.txt",          "DisplayLogger.txt",     "LinkLogger.txt",
                                  "ScannerLogger.txt",   "MeasurementLogger.txt", "QualityLogger.txt"};
  for (const char* suffix : suffixes) {
    const QString path = Logger::instance(application + QLatin1String(suffix))->filePath();
    // Without a path the checks below would say nothing about the file, so the test stops here.
    ASSERT_FALSE(path.isEmpty()) << suffix;
    EXPECT_EQ(QFileInfo(path).fileName(), application + QLatin1String(suffix));
    EXPECT_TRUE(QFileInfo::exists(path)) << suffix;
  }
  // The scanner load page lists the sixteen target kinds, whose prototypes
  // have no file: an image without a file is nothing to report.
  for (const char* suffix : {"LinkLogger.txt", "QualityLogger.txt", "ScannerLogger.txt"})
    EXPECT_TRUE(mainFrameTestLogText(suffix).isEmpty()) << suffix;

  // The log is read straight after the call with no events run in between, so the text has to be
  // written before message() returns.
  KvCT::ColorToolsLogger::getStream(4)->message(QStringLiteral("patch 12 measured"));
  EXPECT_TRUE(mainFrameTestLogText("MeasurementLogger.txt").contains("patch 12 measured"));
  // The streams outlive the frame and no longer reach its observers.
  frame.reset();
  KvCT::ColorToolsLogger::getStream(4)->message(QStringLiteral("after the frame"));
  EXPECT_FALSE(mainFrameTestLogText("MeasurementLogger.txt").contains("after the frame"));
}

// Qt takes the message handler as a plain function pointer, which cannot capture anything, so the
// lines are collected in a variable outside the test.
QStringList mainFrameTestDebugLines;

// Keeps debug messages and drops the other kinds while it is installed, which is why the test
// installs it around a single call.
void mainFrameTestCollectDebug(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg) mainFrameTestDebugLines << text;
}

TEST_F(MainFrameConstruction, TheVersionTextIsTheEnginesFourNumbersAndADevelopmentBuildOnlyLogsSo) {
  struct Case {
    const char* major;
    const char* text;
    bool developmentLine;
  };
  const Case cases[] = {{"1", "1.2.3.4", false}, {"0", "0.2.3.4", true}};
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FAKE_VERSION_ENGINE, 1);
  // The library path is set just before, so the next call into the engine binds the fake one.
  vdt::binder::vantor().reset();
  // The binder is not reset between the cases, so the fake engine has to follow the variable from
  // one call to the next.
  for (const Case& c : cases) {
    ::setenv("VDT_FAKE_VERSION_MAJOR", c.major, 1);
    mainFrameTestDebugLines.clear();
    // Installed for the one call and taken out again before the checks, so that messages from
    // elsewhere are not swallowed.
    QtMessageHandler previous = qInstallMessageHandler(mainFrameTestCollectDebug);
    const QString text = MainFrame::productVersionText();
    qInstallMessageHandler(previous);
    EXPECT_EQ(text, QLatin1String(c.text));
    EXPECT_EQ(mainFrameTestDebugLines.contains(QStringLiteral("( Development version )")), c.developmentLine);
  }
  ::unsetenv("VDT_FAKE_VERSION_MAJOR");
  ::unsetenv("VDT_VANTOR_LIBRARY");
  // Comes after the variables are removed; otherwise the fake engine would be bound again for the
  // tests that follow.
  vdt::binder::vantor().reset();
}

// Goes through three starts: the form's own size, a stored size that is restored, and stored bytes
// that are no geometry at all.
TEST_F(MainFrameConstruction, RestoresTheStoredGeometryAndKeepsTheFormSizeForABrokenOne) {
  {
    MainFrameTestWorld world;
    auto frame = world.makeFrame();
    EXPECT_EQ(frame->size(), QSize(1085, 838));
    frame->resize(1200, 900);
    // The test stores the geometry itself, under the key the next frame reads, so it does not
    // depend on the frame saving it on close.
    mainFrameTestStore("geometry", frame->saveGeometry());
    mainFrameTestStore("state", frame->saveState());
  }
  {
    MainFrameTestWorld world;
    auto frame = world.makeFrame();
    EXPECT_EQ(frame->size(), QSize(1200, 900));
  }
  // Qt refuses a geometry it did not write and leaves the window alone. The frame then has the
  // form's size and not the 1200 by 900 of the previous start.
  mainFrameTestStore("geometry", QByteArray("not a window geometry"));
  mainFrameTestStore("state", QByteArray("not a state"));
  {
    MainFrameTestWorld world;
    auto frame = world.makeFrame();
    EXPECT_EQ(frame->size(), QSize(MainFrame::kFormWidth, MainFrame::kFormHeight));
  }
}

// The program's own registration fills what its built folders serve; the
// frame's models of those folders are the program's classes.
TEST_F(MainFrameConstruction, TheProgramsRegistrationServesTheFrameWithItsOwnClasses) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  auto* uniformity = frame->pages().displayUniformityMeasurementModel.data();
  ASSERT_NE(uniformity, nullptr);
  // Compares addresses: the frame's model works on the record the world holds and not on a copy.
  EXPECT_EQ(uniformity->info(), &world.displayUniformity);

  // The print-QA model the frame made is the process-wide one, and its
  // wedge chart's patches are the comparison grid's reference.
  auto* referenceQA = frame->pages().referenceQASettingsModel.data();
  ASSERT_NE(referenceQA, nullptr);
  EXPECT_EQ(ReferenceQASettingsModel::instance(), referenceQA);
  // The hook is a function object that may be unset. It is tested before the call, since calling
  // an empty one would throw or crash.
  ASSERT_TRUE(WidgetHooks::printQAReferencePatches);
  // The chart's list is replaced through the reference it returns, so the hook can be checked
  // against two known patches.
  referenceQA->wedgeChart()->getCorePatches() = QList<KvCT::Patch>{KvCT::Patch(), KvCT::Patch()};
  QList<KvCT::Patch*> patches;
  ASSERT_TRUE(WidgetHooks::printQAReferencePatches(patches));
  ASSERT_EQ(patches.size(), 2);
  // The hook hands out pointers into the chart's own list, so a change made through them reaches
  // the chart.
  EXPECT_EQ(patches[1], &referenceQA->wedgeChart()->getCorePatches()[1]);
  frame.reset();
  EXPECT_EQ(ReferenceQASettingsModel::instance(), nullptr);
  // The hook can still be called after the frame is gone, but it then reports false because there
  // is no print quality model left to ask.
  EXPECT_FALSE(WidgetHooks::printQAReferencePatches(patches));

  // High above 250 cd/m2 only.
  ASSERT_TRUE(WidgetHooks::highLuminanceTarget);
  // The limit itself does not count as high: 250 gives false and 251 gives true.
  for (const auto& [luminance, high] : std::vector<std::pair<double, bool>>{{120, false}, {250, false}, {251, true}}) {
    DisplayProfileOptionsInfo::instance()->luminance = luminance;
    EXPECT_EQ(WidgetHooks::highLuminanceTarget(), high) << luminance;
  }
}

// The frame deletes the objects it made, with five exceptions that belong to the factories and
// have to live until the world is destroyed.
TEST_F(MainFrameConstruction, DestroyingTheFrameDeletesWhatItMadeButNotTheFactoriesSingleInstances) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  // A QPointer turns null when its object is deleted. The list has to be copied before the reset,
  // because the frame's own list goes with the frame.
  std::vector<std::pair<QString, QPointer<QObject>>> made;
  for (const MainFrame::MadePage& page : frame->madePages()) made.emplace_back(page.name, page.object);
  const QStringList survivors = {"measurementModel", "transmissiveMeasurementModel", "displayQAPatchesModel",
                                 "displayTestPatchesModel", "displayQAMeasurementModel"};
  frame.reset();
  // One check for both directions: an object has to be gone exactly when its name is not among the
  // survivors.
  for (const auto& [role, object] : made)
    EXPECT_EQ(object.isNull(), !survivors.contains(role)) << role.toStdString();
  EXPECT_NE(world.modelFactory->measurementModel(), nullptr);
}

// One press has to do two things: show the frame's help pane and open the help overlay of the
// patch-set page. The page opens its overlay only in a suitable workflow, so one is started first.
TEST_F(MainFrameConstruction, TheHelpButtonAlsoReachesThePatchSetPage) {
  // The printer pages reach the engine when a printer kind starts.
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
  // Puts the engine back in its destructor, so this also happens when an ASSERT leaves the test
  // early. It is declared before the world and so runs last, after the frame and the factories
  // that may use the engine.
  struct EngineAgain {
    ~EngineAgain() {
      ::unsetenv("VDT_VANTOR_LIBRARY");
      vdt::binder::vantor().reset();
    }
  } engineAgain;
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  auto* patchSetPage = frame->pages().patchSetView.data();
  ASSERT_NE(patchSetPage, nullptr);
  HeadsUpHelpWidget* overlay = patchSetPage->helpOverlay();
  ASSERT_NE(overlay, nullptr);
  auto* help = frame->findChild<iPhotoButton*>(QStringLiteral("_helpButton"));
  ASSERT_NE(help, nullptr);
  // In profile optimisation the page opens its help over the patches when
  // help is asked for. A box the start raises is noted, not shown.
  QStringList boxes;
  // The presenter writes into a local list, so it has to be removed again before the test ends;
  // this is done right after the start.
  MessagePresenter::setPresenter(
      [&boxes](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  frame->startWorkflow(WorkflowKind::PrinterProfileOptimization, 1);
  MessagePresenter::setPresenter({});
  ASSERT_EQ(WorkFlow::currentType(), 7);
  // True whenever the fade is not running. It is used twice, once for a fade left over from the
  // start and once for the one the help press begins.
  auto settled = [overlay] { return overlay->fadeAnimation()->state() != QAbstractAnimation::Running; };
  // A fade the start began ends first.
  vdt::test::runEventsUntil(settled, 10000);
  ASSERT_TRUE(settled());
  // Cleared just before the press, so a true afterwards can come only from this press.
  gHelpPaneShown = false;
  // Emitting the signal reaches the connected slots directly, without a mouse press on a button
  // that starts hidden.
  emit help->sgClicked();
  // The frame shows its help pane as well.
  EXPECT_TRUE(gHelpPaneShown);
  // Checked with no events run in between, so the fade has to begin during the press. Its end
  // value tells that the overlay is opening and not closing.
  EXPECT_EQ(overlay->fadeAnimation()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(overlay->fadeAnimation()->endValue().toInt(), overlay->fullOpacity());
  vdt::test::runEventsUntil(settled, 10000);
  EXPECT_EQ(overlay->opacity(), overlay->fullOpacity());
  EXPECT_FALSE(overlay->isHidden());
}

// The page makers read the frame's factories while it is made.
TEST_F(MainFrameConstruction, PagesAreMadeOverTheFramesFactories) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  // Pointer equality shows that the frame keeps the factories it was given and that the device
  // factory works on the same display models.
  EXPECT_EQ(frame->modelFactory(), world.modelFactory.get());
  EXPECT_EQ(frame->displayModelFactory(), world.displayFactory.get());
  auto* devices = frame->pages().displayDeviceFactory.data();
  ASSERT_NE(devices, nullptr);
  EXPECT_EQ(devices->models(), world.displayFactory.get());
  auto* host = frame->pages().fullScreenStack.data();
  ASSERT_NE(host, nullptr);
}

// Tests the connection in two steps: first the frame's signal alone, which gives an exact count,
// then a real move of the window.
TEST_F(MainFrameConstruction, TheWindowsMovesArePassedOnToTheDisplayOptionsPage) {
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  auto* options = frame->pages().displayProfileOptionsView.data();
  ASSERT_NE(options, nullptr);
  // The page takes the display the window is moved onto; the offscreen
  // platform has one screen only, so the page's own signal is what shows
  // the move reached it.
  int moves = 0;
  QObject::connect(options, &DisplayProfileOptionsView::sgMoveMainFrame, [&moves] { ++moves; });
  // A direct call runs the connected slots before it returns, so the count can be checked on the
  // next line without running events.
  QMetaObject::invokeMethod(frame.get(), "sgMoveApplication", Qt::DirectConnection);
  EXPECT_EQ(moves, 1);
  frame->show();
  frame->move(frame->pos() + QPoint(40, 30));
  vdt::test::runEventsUntil([&moves] { return moves > 1; }, 10000);
  // At least 2 and not exactly 2, because showing and moving the window may produce more than one
  // move event.
  EXPECT_GE(moves, 2) << "a real move of the window";
}

} // namespace

#include "MainFrameConstructionTest.moc"

// The program's chart keeps its selected measurement condition up for the
// workflow and page the workflow model runs: on the light-source page of the
// handheld transmissive workflow its light-table readings count.
TEST_F(MainFrameConstruction, TheProgramsChartServesTheWorkflowModelsSession) {
  // The chart's selected condition depends on the workflow and page that are current in the
  // workflow model, so the same patches are handed over three times under different states.
  MainFrameTestWorld world;
  auto frame = world.makeFrame();
  ASSERT_NE(WorkflowModel::instance(), nullptr);
  TestChartInfo& chart = world.modelFactory->testChartInfo();
  QList<KvCT::Patch> lights = chartPatches(2, 20);
  // Just the first light-table patch gets a reading, and the core patches get none, so an M2
  // result can come only from the light table.
  ASSERT_TRUE(lights[0].addMeasuredColor(
      eIlluminationM2, new KvCT::LabColorValue(50, 1, 2, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver)));
  chart.setCorePatches(chartPatches(3, 1));
  chart.setLightTablePatches(lights);
  // No condition is selected yet: a light-table reading does not count outside the light-source
  // page.
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), -1);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  WorkflowModel::instance()->setCurrentStep(Step::TransmissiveLightSource);
  // Handed over again after the page has changed, so that the selection is read for the new state.
  chart.setLightTablePatches(lights);
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), int(eIlluminationM2));
  // Going back to an unknown workflow and step brings the result back to -1. It also leaves the
  // static workflow type neutral for the tests that follow.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  WorkflowModel::instance()->setCurrentStep(Step::Unknown);
  chart.setLightTablePatches(lights);
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), -1);
}
