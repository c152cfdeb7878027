// The printer-profiling workflow in the main window, end to end on the real
// engine and the simulated second-generation handheld: the chart chosen and
// scanned row by row from the virtual press, the build settings with a saved
// preset and the preview, two builds (black curve "Minimum", then "Max") to
// their review, and File > Rebuild Profile refilling the build page from
// the stored session.
#include "CanvasFixture.h"

#include "ConfigurationUtilities.h"
#include "ProgramRegistration.h"
#include "DeviceButton.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "GraphicsLibrary.h"
#include "KvTargetGeneration.h"
#include "KvInkLimitRef.h"
#include "Localize.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "MenuBar1.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "ProfileConfiguration.h"
#include "ProfileReview.h"
#include "ProfileWidget.h"
#include "RebuildProfileSelectionWindow.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TestSupport.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "blackGenerationPlot.h"
#include "kvSessionData.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <numeric>

namespace {

// Runs the event loop until the condition holds; the engine builds in its
// own background and reports through the loop.
bool loopUntil(const std::function<bool()>& condition, int limitMs = 300000) {
  return vdt::test::runEventsUntil(condition, limitMs);
}

class ProfileWindowTest : public canvastest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // The program's own resources: skin, profiles, sample pictures.
    Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_RESOURCES));
    GraphicsLibrary::Reset();
    Preferences::Initialize("VIZi3");
    ConfigurationUtilities::currentRegion = QStringLiteral("EU");
    registerProgramServices();
    MenuBar1::rebuildForTests();
    Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), 1);
    Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve"), 0);
    TargetSelectionByDeviceWidget::isZaDav3LA = [] { return false; };
    TargetSelectionByDeviceWidget::releaseStage = [] { return 3; };
    TheDeviceSelection::CurrentMMode = 0;
    folder = vdt::test::makeTempFolder(QStringLiteral("profiles"));
    ProfileConfiguration::messageHandler = [this](const QString& m) { pageMessages << m; };
    ProfileConfiguration::chooseSaveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
      return folder + "/" + profileName;
    };
    ProfileConfiguration::askPresetName = [](QWidget*, const QString&) { return QStringLiteral("Window preset"); };
    ProfileConfiguration::confirm = [](const QString&) { return true; };
  }
  void TearDown() override {
    window.reset();
    ConfigurationUtilities::currentRegion.clear();
    CanvasTest::TearDown();
  }

  // The engine's 328-patch profiling chart on two handheld pages (M1), its
  // patches printed on the virtual press.
  canvastest::PrintedChart profilingChart() {
    const auto sources =
        KvTargetGeneration().Create(5, std::make_shared<KvInkLimitRef>(Vantor::kvColorSpaceCMYK, 300));
    canvastest::PrintedChart printed;
    printed.rows = 8;
    printed.columns = 21;
    QStringList names;
    QVector<KvColorRefPtr> references;
    for (int i = 0; i < sources.size(); ++i) {
      const QVector<double> v = sources[i]->getCoordinates();
      const canvastest::Cmyk c{v[0] / 100, v[1] / 100, v[2] / 100, v[3] / 100};
      printed.cmyk.push_back(c);
      names << QStringLiteral("P%1").arg(i + 1);
      const auto lab = canvastest::pressLab(c, 1);
      references << std::make_shared<KvColorRef>(QVector<double>{lab[0], lab[1], lab[2]}, Vantor::kvColorSpaceLab);
    }
    printed.chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, 2, printed.columns,
                                                             printed.rows, Vantor::KvInstrumentLayoutTypes(4), false);
    printed.chart->setTestChartName(QStringLiteral("Profiling chart (M1)"));
    return printed;
  }

  // Builds with the page's values into the named file, to the review.
  void buildTo(ProfileWidget* host, const QString& name) {
    auto* page = host->ProfConfigure();
    profileName = name;
    page->BuildProfile_Action();
    ASSERT_EQ(page->profileBuildingStep->Value(), 1);
    ASSERT_TRUE(page->Timer1->isActive());
    page->Timer1->stop();
    page->Timer1_Action();
    ASSERT_TRUE(loopUntil([&] { return page->getProfileHasBeenBuilt(); }));
    ASSERT_TRUE(host->canStepForward());
    window->NextButton_Action();
    ASSERT_EQ(host->getSubStepIndex(), 3);
  }
  static double blackOf(const blackGenerationPlot* plot) {
    return std::accumulate(plot->k.begin(), plot->k.end(), 0.0);
  }
  static int versionByte(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
      return -1;
    return uint8_t(f.read(9).at(8));
  }

  std::unique_ptr<VDTWindow> window;
  QString folder;
  QString profileName;
  QStringList pageMessages;
};

} // namespace

TEST_F(ProfileWindowTest, FromChartToReviewAndBackThroughRebuildProfile) {
  auto printed = profilingChart();
  printPages(printed);
  ASSERT_NE(handheld("Za Dav 2", "ScanningReflectanceDual"), nullptr);
  window = std::make_unique<VDTWindow>();
  window->show();
  window->Event_Open();
  settle();
  auto* host = window->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->getSubStepIndex(), 0);

  // Sub-step 0: the handheld's family and the chart.
  auto* selection = host->ProfileTargetSelection();
  ASSERT_TRUE(waitFor([&] { return selection->deviceImage[0]->getIsEnabled(); }));
  selection->deviceImage[0]->setIsSelected(true, false);
  selection->SelectedTarget = printed.chart;
  ASSERT_TRUE(host->canStepForward());
  TheDeviceSelection::CurrentMMode = 1;
  window->NextButton_Action();
  settle();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  auto* measuring = host->targetMeasurementViewer();
  ASSERT_EQ(measuring->getTarget(), printed.chart);

  // Sub-step 1: every row scanned, each pass twice (the first scan is
  // checked, the second stored).
  const int64_t passes = printed.chart->getNumberOfAveragingPasses();
  for (int64_t pass = 0; pass < passes; ++pass)
    for (int64_t p = 0; p < printed.chart->getPageCount(); ++p)
      for (int64_t row = 0; row < printed.chart->getPageAtIndex(p)->getRowCount(); ++row) {
        SCOPED_TRACE(testing::Message() << "pass " << pass << " page " << p << " row " << row);
        scan(QStringLiteral("Za Dav"), p, row);
        scan(QStringLiteral("Za Dav"), p, row);
        ASSERT_TRUE(shownMessages.isEmpty()) << shownMessages.front().toStdString();
      }
  ASSERT_TRUE(measuring->MeasurementComplete());
  ASSERT_TRUE(host->canStepForward());
  window->NextButton_Action();
  ASSERT_EQ(host->getSubStepIndex(), 2);
  auto* page = host->ProfConfigure();
  ASSERT_EQ(page->getMeasurementData().size(), 328);

  // The build settings: a saved preset, listed by a new page and gone after
  // Delete there.
  page->tac->setText("300");
  page->blackStart->setText("5");
  page->blackLimit->setText("95");
  page->gcrAmount->setText("60");
  page->blackCurveType->setListIndex(0);
  page->profileVersion->setListIndex(0);
  page->SaveSettings_Action();
  EXPECT_EQ(page->SeparationPresetList->Text(), "Window preset");
  {
    ProfileConfiguration listing;
    listing.Event_Open();
    qint64 row = -1;
    for (qint64 r = 0; r < listing.SeparationPresetList->ListCount(); ++r)
      if (listing.SeparationPresetList->List(r) == "Window preset")
        row = r;
    ASSERT_GE(row, 0);
    listing.SeparationPresetList->setListIndex(row);
    EXPECT_EQ(listing.tac->text(), "300");
    listing.deleteSaved_Action();
    ProfileConfiguration after;
    after.Event_Open();
    for (qint64 r = 0; r < after.SeparationPresetList->ListCount(); ++r)
      EXPECT_NE(after.SeparationPresetList->List(r), "Window preset");
  }
  // The preview runs once the delay ends.
  ASSERT_TRUE(page->Timer2->isActive());
  page->Timer2->stop();
  ASSERT_TRUE(QMetaObject::invokeMethod(page->Timer2, "timeout"));
  EXPECT_FALSE(page->separation[4]->getPicture().isNull());
  if (const char* dir = std::getenv("VDT_SCREENSHOT_DIR")) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("profile-window-build.png")));
  }

  // Build with "Minimum": the file in the chosen version, its review.
  ASSERT_NO_FATAL_FAILURE(buildTo(host, "Press Minimum"));
  EXPECT_TRUE(pageMessages.isEmpty()) << pageMessages.join("|").toStdString();
  EXPECT_EQ(versionByte(folder + "/Press Minimum.icc"), 2);
  const double minimumBlack = blackOf(host->theReview()->BG_Settings);

  // Back to the settings, "Max", build again.
  window->Previousbutton_Action();
  ASSERT_EQ(host->getSubStepIndex(), 2);
  page->BuildingProgress->returnToBuildSettings();
  ASSERT_EQ(page->profileBuildingStep->Value(), 0);
  page->blackCurveType->setListIndex(4);
  ASSERT_NO_FATAL_FAILURE(buildTo(host, "Press Max"));
  EXPECT_EQ(versionByte(folder + "/Press Max.icc"), 2);
  const double maximumBlack = blackOf(host->theReview()->BG_Settings);
  EXPECT_GT(maximumBlack, minimumBlack * 1.1) << minimumBlack << " " << maximumBlack;

  // Home, then File > Rebuild Profile: the session of the last build, chosen
  // in the session list, refills the build page.
  window->GoHome_Action();
  ASSERT_EQ(host->getSubStepIndex(), 0);
  page->tac->setText("400");
  page->blackCurveType->setListIndex(1);
  page->profileVersion->setListIndex(1);
  int listed = 0;
  ProfileWidget::chooseSession = [&](ProfileWidget* h) {
    RebuildProfileSelectionWindow chooser(h, h->window());
    chooser.theList_Open();
    for (int r = 0; r < chooser.theList->rowCount(); ++r)
      if (chooser.theList->item(r, 0)->text().contains("Press Max")) {
        ++listed;
        chooser.theList->selectRow(r);
      }
    chooser.theSelectButton_Action();
  };
  QAction* rebuild = MenuBar1::instance().item(QStringLiteral("FileRebuildProfile"));
  ASSERT_NE(rebuild, nullptr);
  MenuBar1::instance().enableMenuItems();
  ASSERT_TRUE(rebuild->isEnabled());
  rebuild->trigger();
  EXPECT_EQ(listed, 1);
  ASSERT_EQ(host->getSubStepIndex(), 2);
  EXPECT_EQ(page->tac->text(), "300");
  EXPECT_EQ(page->blackStart->text(), "5");
  EXPECT_EQ(page->blackLimit->text(), "95");
  EXPECT_EQ(page->gcrAmount->text(), "60");
  EXPECT_EQ(page->blackCurveType->Text(), Localize::klMax());
  EXPECT_EQ(page->profileVersion->Text(), "2");
  EXPECT_EQ(page->getMeasurementData().size(), 328);
}
