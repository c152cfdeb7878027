// The conversion as the program ships: the bundle's own resources with its
// sample colour books and covers, the engine-made generic CMYK profile in the
// user's ICC folder, and a book converted on it; then the settings after a
// restart.
#include "SimulateWorkflow.h"
#include "SpotFixture.h"

#include "CMYKSwatch.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "GraphicsLibrary.h"
#include "KvSpotColorOptimization.h"
#include "Localize.h"
#include "NavigationBar.h"
#include "NavigationNotifier.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "ProfilePopup.h"
#include "Vantor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>

using namespace spottest;

namespace {

const QString kBundleResources = QStringLiteral(VDT_BUNDLE_RESOURCES);

// Sets up the state the program has after its start: resources, preferences, ICC profiles and the
// notifier. Each test then opens the page itself, which lets the restart test do so twice.
class BundledConversion : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    Extensions::setResourceFolderOverride(kBundleResources);
    // Reset after the folder is switched, so that pictures are fetched from the bundle's resources
    // from here on.
    GraphicsLibrary::Reset();
    Preferences::Initialize("VIZi3");
    useMarluneColor();
    // The generic CMYK profile the engine made, installed for the user.
    const QString icc = Vantor::getUserProfilePath();
    ASSERT_FALSE(icc.isEmpty());
    ASSERT_TRUE(QDir().mkpath(icc));
    ASSERT_TRUE(QFile::copy(kBundleResources + "/profiles/VDT Generic CMYK Profile.icc",
                            icc + "/VDT Generic CMYK Profile.icc"));
    // Has to follow the copy, or the new profile would not be among those loaded.
    Vantor::LoadProfiles();
    notifier = std::make_unique<NavigationNotifier>();
    // GlobalAccess keeps a plain pointer, while the fixture owns the notifier; TearDown therefore
    // clears the pointer before the object goes.
    GlobalAccess::notifier = notifier.get();
  }
  void TearDown() override {
    // The workflow goes first, while the notifier and the preferences its page may use are still
    // there.
    workflow.reset();
    GlobalAccess::notifier = nullptr;
    notifier.reset();
    Preferences::userPrefs.reset();
    Preferences::GUI.reset();
    GraphicsLibrary::Reset();
    SpotTest::TearDown();
  }
  // Returns null when the workflow's widget is not a SimulationWidget. page is a plain pointer
  // obtained from the workflow, so call this again after resetting the workflow before using page.
  SimulationWidget* open() {
    workflow = std::make_shared<SimulateWorkflow>();
    page = dynamic_cast<SimulationWidget*>(workflow->getWidget());
    if (page) {
      page->resize(669, 313);
      page->show();
      workflow->setWorkflowActiveState(true);
    }
    return page;
  }
  // Does nothing unless VDT_SCREENSHOT_DIR is set, so an ordinary run writes no picture.
  void screenshot(const char* name) {
    const char* dir = std::getenv("VDT_SCREENSHOT_DIR");
    if (!dir)
      return;
    QCoreApplication::processEvents();
    // On the workflow background the main window draws behind its pages.
    QImage shot(page->size(), QImage::Format_ARGB32);
    shot.fill(GlobalAccess::workflowBackgroundColour());
    // Without the DrawWindowBackground flag, the filled background shows through behind the page's
    // children.
    page->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    ASSERT_TRUE(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
  }
  std::unique_ptr<NavigationNotifier> notifier;
  std::shared_ptr<SimulateWorkflow> workflow;
  SimulationWidget* page = nullptr;
};

}  // namespace

TEST_F(BundledConversion, ABookConvertedOnTheGenericCMYKProfile) {
  ASSERT_TRUE(open());
  auto* covers = page->fandeckSelection();
  // The sample books, with their own covers.
  ASSERT_GE(covers->RowCount(), 2);
  for (int r = 0; r < covers->RowCount(); ++r) {
    EXPECT_FALSE(covers->RowTag(r).value<QImage>().isNull()) << r;
    EXPECT_FALSE(covers->CellTag(r, 0).value<FandeckPtr>()->getIsUserFandeck()) << r;
  }
  // Convert: a book (the most colourful one when it is there), Next.
  int chosen = 0;
  for (int r = 0; r < covers->RowCount(); ++r)
    if (covers->CellTag(r, 0).value<FandeckPtr>()->GetTitle().contains("Spectrum"))
      chosen = r;
  // Row 0 unless a title contains "Spectrum"; with several such titles it is the last.
  covers->setListIndex(chosen);
  const FandeckPtr book = covers->getSelectedFandeck();
  ASSERT_TRUE(page->canStepForward());
  workflow->setSubStepIndex(1);
  ASSERT_EQ(page->getSubStepIndex(), 1);
  // The engine-made CMYK printer profile is offered; choosing it simulates.
  auto* profiles = page->CMYKProfileSelection();
  // Stays -1 when the profile is not offered. The check for more than 0 below also rules out the
  // first row.
  qint64 generic = -1;
  // Found by the file's name and not by the text shown. A row may carry something other than a
  // profile, so the cast is tested before it is used.
  for (qint64 i = 0; i < profiles->ListCount(); ++i)
    if (profiles->RowTag(i).as<KvProfileRef>() &&
        QFileInfo(profiles->RowTag(i).as<KvProfileRef>()->GetLocation()).fileName() == "VDT Generic CMYK Profile.icc")
      generic = i;
  ASSERT_GT(generic, 0);
  // The method is chosen before the profile, because choosing the profile simulates and the
  // figures are then in DE 2000.
  page->BuildPreferences()->setListIndex(3);
  profiles->setListIndex(generic);
  const auto* stats = page->theBridgeStats();
  EXPECT_EQ(stats->fandeckName()->text(), book->GetTitle());
  EXPECT_EQ(stats->fandeckIccProfile()->text(), profiles->Text());
  EXPECT_TRUE(stats->tolerance()->text().startsWith("DE 2000 -  4.0 (")) << stats->tolerance()->text().toStdString();
  // Only the total is fixed, as the book's number of swatches; how many are in tolerance is left
  // open.
  EXPECT_TRUE(stats->tolerance()->text().endsWith(QString(" of %1 in tolerance)").arg(book->GetSwatchCount())));
  EXPECT_TRUE(stats->minandMaxDE()->text().contains(" / "));
  EXPECT_NE(stats->avgDE()->text(), "NA");
  EXPECT_EQ(stats->Values()->RowCount(), book->GetSwatchCount());
  EXPECT_TRUE(page->canStepForward());
  EXPECT_FALSE(NavigationBar::getLocked());
  screenshot("spot-simulation.png");
}

TEST_F(BundledConversion, ToleranceAndMethodAreTheLastUsedAfterARestart) {
  ASSERT_TRUE(open());
  // Unlike the 4.0 seen in the conversion above, so a preset value could not pass for the
  // remembered one.
  page->TheTolerance()->setText("1.5");
  page->BuildPreferences()->setListIndex(1);
  // The restart: the page goes, the preferences are saved and dropped from memory, and Initialize
  // reads them again. Without the drop the values could come from memory instead of the file.
  workflow.reset();
  Preferences::saveUserPrefs();
  Preferences::userPrefs.reset();
  Preferences::Initialize("VIZi3");
  ASSERT_TRUE(open());
  EXPECT_EQ(page->TheTolerance()->text(), "1.5");
  EXPECT_EQ(page->BuildPreferences()->Text(), "DE CMC");
}
