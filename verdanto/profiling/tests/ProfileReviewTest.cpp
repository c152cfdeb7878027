// The review page: paper and solids through one absolute transform, the
// page in its hosts' sizes, a profile that is not CMYK, the gamut button,
// and the predictions written into a reference chart's patches and verified
// against the reference's tolerance file.
#include "ProfilingFixture.h"

#include "ConfigurationUtilities.h"
#include "Extensions.h"
#include "KvTransformRef.h"
#include "ProfileReview.h"
#include "ReviewHooks.h"
#include "TestSupport.h"
#include "kvListBox.h"

#include <QDir>
#include <QFile>

using namespace proftest;

namespace proftest {
// Each test gets an empty region and an empty message list. The message handler, the region and
// the gamut hook are static state shared by the whole program, so SetUp saves or sets them and
// TearDown puts them back. A test that writes references must do so before it loads a profile,
// because the page lists them at that point.
class Review : public ProfilingTest {
 protected:
  void SetUp() override {
    ProfilingTest::SetUp();
    // The handler captures this fixture, so TearDown must clear it before the fixture goes away.
    // Collecting the messages lets a test count them as well as read them.
    ProfileReview::messageHandler = [this](const QString& m) { messages << m; };
    // No region: the reference list reads the user's folders only.
    region = ConfigurationUtilities::currentRegion;
    ConfigurationUtilities::currentRegion.clear();
    support = Extensions::GetSupportFolder("VIZi3");
  }
  void TearDown() override {
    ProfileReview::messageHandler = nullptr;
    ReviewHooks::showProfileInGamutViewer = nullptr;
    // Both folders go after each test. The tests expect exactly two rows in the reference list,
    // "None" and their own, and a leftover reference would add a third.
    QDir(support + "/References").removeRecursively();
    QDir(support + "/tolerances").removeRecursively();
    ConfigurationUtilities::currentRegion = region;
    ProfilingTest::TearDown();
  }
  // A verification reference of the user's, with a tolerance file of one
  // set for its chart format.
  void writeReference(kvChartMeasurementGrid& chart, const QString& name, const QString& set,
                      const QString& chartFormat) {
    // The name and the tolerance set must be on the chart before Save writes it. The set name is
    // also the stem of the tolerance file, which is how the two are paired. With name "Reference"
    // and format "Format" the page's row reads "Reference - Format".
    chart.setTestChartName(name);
    chart.setCustomTolerance(set);
    QDir().mkpath(support + "/References/ZaDav");
    chart.Save(support + "/References/ZaDav/" + name + ".reference");
    // Both arguments go in with one arg call, so %1 is filled in its two places in a single pass
    // and a percent sign inside the set name is not expanded again.
    vdt::test::writeFile(support + "/tolerances/" + set + ".qet",
                         QString("<Tolerances Name=\"%1\" ChartFormat=\"%2\"><QCDescription Name=\"%1\" "
                                 "ToleranceSetNames=\"Standard\" MaximumDeltaE=\"10\" AverageDeltaE=\"4\"/>"
                                 "</Tolerances>")
                             .arg(set, chartFormat)
                             .toUtf8());
  }
  // Every call makes a new object, so a test that compares profiles by pointer must keep the one
  // it passed in. The bundle root macro has to be a string literal, as it is joined to the path at
  // compile time.
  static KvProfileRefPtr resourceProfile(const char* name) {
    return std::make_shared<KvProfileRef>(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/profiles/") +
                                          name);
  }
  QStringList messages;
  QString region, support;
};
} // namespace proftest

TEST_F(Review, ShowsPaperAndSolidsThroughTheAbsoluteTransformInOrder) {
  ProfileReview page;
  page.show();
  for (QLabel* text : page.labTexts)
    EXPECT_EQ(text->text(), "NA");
  const KvProfileRefPtr profile = resourceProfile("VDT Generic CMYK Profile.icc");
  page.SetProfile(profile);
  EXPECT_EQ(page.S_ProfileName->text(), profile->GetDescription());
  // The expected values come from a second transform over the same chain, profile to Lab, built
  // apart from the page's own.
  const KvTransformRef check(QVector<KvProfileRefPtr>{profile, Vantor::getLabProfile()}, {3, 3}, false);
  // An assertion, not an expectation, since the loop and the paper check below index this list up
  // to 7.
  ASSERT_EQ(page.reviewColours.size(), 8);
  for (int i = 0; i < 8; ++i) {
    const auto& ink = ProfileReview::reviewCmyk()[size_t(i)];
    const KvColorRefPtr want = check.DoTransform(cmykColour(ink[0], ink[1], ink[2], ink[3]));
    ASSERT_TRUE(want);
    EXPECT_EQ(page.labTexts[size_t(i)]->text(), Vantor::DoubleArrayToLabString(want->getCoordinates())) << i;
    EXPECT_TRUE(page.swatches[size_t(i)]->ref) << i;
  }
  // The paper is the media white, not L* 100.
  EXPECT_LT(page.reviewColours[0]->getCoordinates()[0], 99.5);
  EXPECT_EQ(page.BG_Settings->c.size(), 101);
  // The labels round to one decimal: 95.24 gives 95.2, 0.51 gives 0.5 and -2.37 gives -2.4. The
  // label comparisons above are therefore only as fine as one decimal.
  EXPECT_EQ(Vantor::DoubleArrayToLabString({95.24, 0.51, -2.37}), "95.2 0.5 -2.4");
}

TEST_F(Review, AProfileThatIsNotCmykIsRefusedWithAMessage) {
  ProfileReview page;
  page.SetProfile(resourceProfile("sRGB-Profile.icc"));
  // Stops the test unless there is exactly one message, which also guards the index on the next
  // line. After the refusal the page must still look as if no profile had ever been given.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("not a CMYK"));
  EXPECT_EQ(page.S_ProfileName->text(), "NA");
  EXPECT_EQ(page.LoadedICCProfile, nullptr);
  EXPECT_TRUE(page.BG_Settings->c.isEmpty());
}

TEST_F(Review, StretchesInItsHostsSizes) {
  for (const QSize size : {QSize(577, 420), QSize(617, 702)}) {
    QWidget host;
    host.resize(size);
    // The host owns the page and deletes it at the end of each pass, so every size starts with a
    // fresh page.
    auto* page = new ProfileReview(&host);
    page->setGeometry(0, 0, size.width(), size.height());
    host.show();
    // The offsets are taken from a design size of 600 by 423. The first host gives -23 and -3, so
    // the page must shrink as well as grow; the second gives 17 and 279.
    const int dw = size.width() - 600, dh = size.height() - 423;
    EXPECT_EQ(page->ReviewTypePanel->geometry(), QRect(0, 66, 600 + dw, 357 + dh));
    EXPECT_EQ(page->vResults->size(), QSize(598 + dw, 280 + dh));
    EXPECT_EQ(page->S_ProfileName->width(), 452 + dw);
    EXPECT_EQ(page->PB_OpenInViewer->x(), 386 + dw);
    // The plot stays whole inside the panel, its design margin of 8 to the
    // right edge, at its design place where there is room.
    const QRect plot = page->BG_Settings->geometry();
    EXPECT_EQ(plot.size(), QSize(270, 270));
    EXPECT_EQ(plot.top(), 12);
    // At width 577 the limit is 577 - 270 - 8 = 299, so the plot moves left of its design place.
    // At 617 the limit is 339 and the plot stays at 322.
    EXPECT_EQ(plot.left(), std::min(322, page->ReviewTypePanel->width() - 270 - 8));
    EXPECT_GE(plot.left(), page->labTexts[0]->geometry().right() + 1);
  }
}

TEST_F(Review, TheGamutButtonGoesThroughItsHookAndCanBeHidden) {
  ProfileReview page;
  // The page has to be shown, because isVisible() is false for any child of a hidden window and
  // the checks at the end would then prove nothing.
  page.show();
  emit page.PB_OpenInViewer->Action();  // empty hook, no profile: nothing
  KvProfileRefPtr shown;
  ReviewHooks::showProfileInGamutViewer = [&](const KvProfileRefPtr& p) { shown = p; };
  emit page.PB_OpenInViewer->Action();
  EXPECT_EQ(shown, nullptr);
  const auto profile = resourceProfile("VDT Generic CMYK Profile.icc");
  page.SetProfile(profile);
  emit page.PB_OpenInViewer->Action();
  // Pointer equality: the hook receives the very profile object that was loaded, not another one
  // read from the same file.
  EXPECT_EQ(shown, profile);
  page.HideGamutButton();
  // Loading a profile once more must not bring the hidden button back.
  page.SetProfile(profile);
  EXPECT_FALSE(page.PB_OpenInViewer->isVisible());
  page.HideTestSelector();
  EXPECT_FALSE(page.PM_TheTest->isVisible());
  EXPECT_FALSE(page.S_Information->isVisible());
}

TEST_F(Review, PredictsTheReferenceChartIntoItsOwnPatches) {
  kvChartMeasurementGrid written(
      QStringList{"A1", "A2", "A3"},
      QVector<KvColorRefPtr>{cmykColour(0, 0, 0, 0), cmykColour(0, 100, 0, 0), cmykColour(100, 0, 0, 0)},
      QVector<KvColorRefPtr>{labColour(95, 0, -2), labColour(48, 74, -3), labColour(55, -37, -50)}, 1, 3, 1, 0, false);
  writeReference(written, "Reference", "Review Set", "Format");
  ProfileReview page;
  page.show();
  int evaluated = 0;
  // Counts the refreshes of the results, which tells a new evaluation from a mere change in the
  // controls.
  QObject::connect(page.vResults, &VerificationResults::ResultsRefreshed, [&] { ++evaluated; });
  const auto profile = resourceProfile("VDT Generic CMYK Profile.icc");
  page.SetProfile(profile);
  ASSERT_EQ(page.PM_VerificationTarget->ListCount(), 2);
  EXPECT_EQ(page.PM_VerificationTarget->List(0), "None");
  EXPECT_EQ(page.PM_VerificationTarget->List(1), "Reference - Format");
  // The predictions are written into the chart held by the row's tag, so the test reads them from
  // there and not from the grid it saved.
  const auto chart = page.PM_VerificationTarget->RowTag(1).as<kvChartMeasurementGrid>();
  ASSERT_TRUE(chart);
  // Reset so that the count below covers the selection alone and not what loading the profile may
  // have raised.
  evaluated = 0;
  page.PM_VerificationTarget->setListIndex(1);
  EXPECT_EQ(evaluated, 1);
  // The predictions are verified against the reference's tolerance file.
  ASSERT_TRUE(page.vResults->getQCGroup());
  EXPECT_EQ(page.vResults->getQCGroup()->maxQCs(), 0);
  EXPECT_EQ(page.vResults->TargetName()->text(), "Review Set");
  EXPECT_GT(page.vResults->PatchResults()->rowCount(), 0);
  const KvTransformRef check(QVector<KvProfileRefPtr>{profile, Vantor::getLabProfile()}, {3, 3}, false);
  const auto patches = chart->getMeasuredPatches(false);
  ASSERT_EQ(patches.size(), 3);
  for (int i : {0, 1, 2}) {
    const auto want = check.DoTransform(patches[i]->getSourceValue())->getCoordinates();
    ASSERT_TRUE(patches[i]->getMeasuredValue());
    const auto got = patches[i]->getMeasuredValue()->getCoordinates();
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(got[j], want[j], 1e-9);
  }
  // Again: the same pass is overwritten, not a new one added.
  page.PM_VerificationTarget->setListIndex(1);
  // Two runs have now written to this patch. The count stays at 1 because the second replaced the
  // first instead of being averaged with it.
  EXPECT_EQ(patches[0]->getAveragingCount(), 1);
  // Rebuilding the list keeps the choice by its text and evaluates nothing.
  evaluated = 0;
  page.SetProfile(profile);
  EXPECT_EQ(page.PM_VerificationTarget->ListIndex(), 1);
  EXPECT_EQ(evaluated, 0);
  // Proofing ticked with the simulation on "None" predicts as without it.
  page.CB_Proofing->setValue(true);  // as a click: the check button raises Action
  EXPECT_TRUE(page.PM_SimulationProfile->isEnabled());
  // The counter is not reset from here on: ticking the box makes it 1, and choosing "None" below
  // makes it 2.
  EXPECT_EQ(evaluated, 1);
  // "None": the empty report.
  page.PM_VerificationTarget->setListIndex(0);
  EXPECT_EQ(evaluated, 2);
  EXPECT_FALSE(page.vResults->getQCGroup());
  EXPECT_EQ(page.vResults->TargetName()->text(), "NA");
}

// The tolerance file can be missing at two moments. Gone before the list is built, it keeps the
// reference out of the list; gone afterwards, the row is still there and choosing it must give the
// empty report.
TEST_F(Review, AReferenceWhoseToleranceFileIsGoneShowsTheEmptyReport) {
  kvChartMeasurementGrid written(QStringList{"A1"}, QVector<KvColorRefPtr>{cmykColour(0, 0, 0, 0)},
                                 QVector<KvColorRefPtr>{labColour(95, 0, -2)}, 1, 1, 1, 0, false);
  writeReference(written, "Gone", "Gone Set", "Format");
  kvChartMeasurementGrid noFile(QStringList{"A1"}, QVector<KvColorRefPtr>{cmykColour(0, 0, 0, 0)},
                                QVector<KvColorRefPtr>{labColour(95, 0, -2)}, 1, 1, 1, 0, false);
  writeReference(noFile, "Never", "Never Set", "Format");
  QFile::remove(support + "/tolerances/Never Set.qet");
  ProfileReview page;
  page.show();
  page.SetProfile(resourceProfile("VDT Generic CMYK Profile.icc"));
  // A reference without its tolerance file is not offered.
  ASSERT_EQ(page.PM_VerificationTarget->ListCount(), 2);
  EXPECT_EQ(page.PM_VerificationTarget->List(1), "Gone - Format");
  // Deleted only after SetProfile has filled the list, so row 1 still names a reference whose file
  // no longer exists.
  ASSERT_TRUE(QFile::remove(support + "/tolerances/Gone Set.qet"));
  page.PM_VerificationTarget->setListIndex(1);
  EXPECT_FALSE(page.vResults->getQCGroup());
  EXPECT_EQ(page.vResults->TargetName()->text(), "NA");
}

TEST_F(Review, ProofingConvertsTheSimulatedConditionFirst) {
  kvChartMeasurementGrid written(QStringList{"A1"}, QVector<KvColorRefPtr>{cmykColour(0, 100, 100, 0)},
                                 QVector<KvColorRefPtr>{labColour(48, 68, 48)}, 1, 1, 1, 0, false);
  writeReference(written, "Reference", "Review Set", "Format");
  const auto simulation = resourceProfile("CMYK-Profile.icc");
  // The one loaded profile, as the program's discovery would leave it.
  Vantor::Profiles = {simulation};
  ProfileReview page;
  page.show();
  const auto profile = resourceProfile("VDT Generic CMYK Profile.icc");
  page.SetProfile(profile);
  ASSERT_EQ(page.PM_VerificationTarget->ListCount(), 2);
  const auto chart = page.PM_VerificationTarget->RowTag(1).as<kvChartMeasurementGrid>();
  ASSERT_TRUE(chart);
  page.PM_TheTest->setListIndex(1);
  EXPECT_EQ(page.ReviewTypePanel->currentIndex(), 1);
  EXPECT_FALSE(page.PM_SimulationProfile->isEnabled());
  page.PM_VerificationTarget->setListIndex(1);
  // Kept as a value now, because the proofed prediction will overwrite the same patch.
  const auto plain = chart->getMeasuredPatches(true)[0]->getMeasuredValue()->getCoordinates();
  page.CB_Proofing->setValue(true);
  ASSERT_EQ(page.PM_SimulationProfile->ListCount(), 2);
  page.PM_SimulationProfile->setListIndex(1);
  const auto proofed = chart->getMeasuredPatches(true)[0]->getMeasuredValue()->getCoordinates();
  // The expected result takes two steps. The patch's 0, 100, 100, 0 is read as ink of the
  // simulated condition and converted to ink of the loaded profile, and that ink is then converted
  // to Lab. Swapping the steps or leaving out the first would give another colour.
  const KvTransformRef sim(QVector<KvProfileRefPtr>{simulation, profile}, {3, 3}, false);
  const KvTransformRef print(QVector<KvProfileRefPtr>{profile, Vantor::getLabProfile()}, {3, 3}, false);
  const auto want = print.DoTransform(sim.DoTransform(cmykColour(0, 100, 100, 0)))->getCoordinates();
  for (int j = 0; j < 3; ++j)
    EXPECT_NEAR(proofed[j], want[j], 1e-9);
  // Unticked: the pop-up keeps its choice, the prediction is the plain one.
  page.CB_Proofing->setValue(false);
  EXPECT_FALSE(page.PM_SimulationProfile->isEnabled());
  EXPECT_EQ(page.PM_SimulationProfile->ListIndex(), 1);
  // Read from the chart afresh: unticking has to predict again, or the patch would still hold the
  // proofed value.
  const auto again = chart->getMeasuredPatches(true)[0]->getMeasuredValue()->getCoordinates();
  for (int j = 0; j < 3; ++j)
    EXPECT_NEAR(again[j], plain[j], 1e-9);
  // The profile list is global, so it is emptied here to keep the simulation profile out of later
  // tests' pop-ups.
  Vantor::Profiles.clear();
}

TEST_F(Review, MovingThePageRepaintsEverySwatch) {
  QWidget host;
  host.resize(700, 500);
  // Created before the host is shown, so it becomes visible along with it; Qt does not show a
  // child added later by itself.
  auto* page = new ProfileReview(&host);
  host.show();
  page->SetProfile(resourceProfile("VDT Generic CMYK Profile.icc"));
  QVector<int> before;
  QVector<QColor> colours;
  for (ReviewSwatch* s : page->swatches) {
    // The counts are taken after the profile is loaded, so the repaints that loading caused are
    // not credited to the move.
    before << s->redrawRequests();
    colours << s->ref->getDisplayColour();
  }
  page->move(10, 10);
  for (int i = 0; i < 8; ++i) {
    // Each swatch is compared with its own earlier count, so one that was skipped cannot hide
    // behind the others. The colour must stay the same, as a move only repaints.
    EXPECT_GT(page->swatches[size_t(i)]->redrawRequests(), before[i]) << i;
    EXPECT_EQ(page->swatches[size_t(i)]->ref->getDisplayColour(), colours[i]) << i;
  }
}
