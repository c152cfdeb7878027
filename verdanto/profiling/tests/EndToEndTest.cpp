// The whole road with the real engine: a 328-patch chart measured on the
// simulated press builds through the progress page of a small host, the
// review shows paper and solids as the press prints them, the session file
// appears and is listed, the profile rebuilt from it agrees; a cancelled
// build saves nothing.
#include "ProfilingFixture.h"

#include "GlobalAccess.h"
#include "KvDeltaE.h"
#include "NavigationBar.h"
#include "ProfileBuildingProgressWidget.h"
#include "ProfileReview.h"
#include "RebuildProfileSelectionWindow.h"

#include <QDir>
#include <QVBoxLayout>

using namespace proftest;

namespace {

// What a workflow page does with the two pages: progress first, then the
// review of the built profile; and it takes a chosen session.
class HostPage : public QWidget, public SessionReceiver {
 public:
  HostPage() {
    resize(640, 720);
    progress = new ProfileBuildingProgressWidget(this);
    progress->setGeometry(0, 0, 421, 269);
    review = new ProfileReview(this);
    review->setGeometry(20, 280, 577, 420);
    progress->profilebuilt = [this](const KvProfileRefPtr& p) {
      built = p;
      review->SetProfile(p);
    };
    QObject::connect(progress->PBEngine, &ProfileBuildingThread::started, [this] {
      ++starts;
      lockedWhileRunning = NavigationBar::getLocked();
    });
    QObject::connect(progress->PBEngine, &ProfileBuildingThread::progress,
                     [this](double) { shown << progress->working->theProgress; });
  }
  void setSession(const kvSessionDataPtr& s) override { session = s; }

  ProfileBuildingProgressWidget* progress;
  ProfileReview* review;
  KvProfileRefPtr built;
  kvSessionDataPtr session;
  int starts = 0;
  bool lockedWhileRunning = false;
  QVector<int64_t> shown;
};

// Pictures of the pages for the notes, only where asked (VDT_SHOTS_DIR).
void saveShot(QWidget* page, const char* name) {
  const QString dir = qEnvironmentVariable("VDT_SHOTS_DIR");
  if (!dir.isEmpty())
    page->grab().save(dir + "/" + name);
}

QVector<KvColorRefPtr> reviewOf(const KvProfileRefPtr& profile) {
  ProfileReview page;
  page.SetProfile(profile);
  return page.reviewColours;
}

} // namespace

using EndToEnd = ProfilingTest;

TEST_F(EndToEnd, BuildReviewSessionRebuildAndCancel) {
  QDir(GlobalAccess::getSessionFolder()).removeRecursively();
  const QString sessions = GlobalAccess::getSessionFolder();
  HostPage host;
  host.show();
  const QVector<kvMeasuredPatchPtr> chart = pressChart();
  ASSERT_EQ(chart.size(), 328);
  auto session = std::make_shared<kvSessionData>(&chart, 10, 95, 320, 50, 3, 4);
  host.progress->SetNewProfileData(chart, folder + "/Press Build.icc", printerParams(), session);
  host.progress->Run();
  ASSERT_TRUE(runUntil([&] { return host.progress->HasBeenBuilt(); }));
  EXPECT_EQ(host.starts, 1);
  EXPECT_TRUE(host.lockedWhileRunning);
  EXPECT_FALSE(NavigationBar::getLocked());
  ASSERT_FALSE(host.shown.isEmpty());
  EXPECT_TRUE(std::is_sorted(host.shown.begin(), host.shown.end()));
  EXPECT_GT(host.shown.last(), 0);
  EXPECT_EQ(host.progress->ProfileBuildStatus->text(), "Profile Build Complete");
  ASSERT_TRUE(host.built);
  saveShot(host.progress, "progress.png");

  // Paper and the seven solids as the press prints them.
  ASSERT_EQ(host.review->reviewColours.size(), 8);
  for (int i = 0; i < 8; ++i) {
    const auto& ink = ProfileReview::reviewCmyk()[size_t(i)];
    EXPECT_LE(deltaE2000(host.review->reviewColours[i], pressLab(ink)), 1.0) << "colour " << i;
  }
  ASSERT_EQ(host.review->BG_Settings->k.size(), 101);
  EXPECT_GT(host.review->BG_Settings->k.last(), 50.0);
  saveShot(host.review, "review.png");

  // The session file and the window that lists it.
  ASSERT_FALSE(host.progress->lastSessionFile.isEmpty());
  EXPECT_EQ(QDir(sessions).entryList(QDir::Files).size(), 1);
  RebuildProfileSelectionWindow window(&host);
  ASSERT_EQ(window.theList->rowCount(), 1);
  EXPECT_EQ(window.theList->item(0, 0)->text(), host.built->GetDescription());
  window.theList->selectRow(0);
  window.theSelectButton_Action();
  ASSERT_TRUE(host.session);
  ASSERT_EQ(host.session->getMeasuredPatches().size(), 328);

  // Rebuilt from the session alone.
  ProfileBuildingThread engine;
  KvProfileRefPtr rebuilt;
  bool ended = false;
  QObject::connect(&engine, &ProfileBuildingThread::profileBuilt, [&](const KvProfileRefPtr& p) {
    rebuilt = p;
    ended = true;
  });
  engine.SetNewProfileData(host.session->getMeasuredPatches(), folder + "/Rebuilt.icc", printerParams());
  engine.DoRun();
  ASSERT_TRUE(runUntil([&] { return ended; }));
  ASSERT_TRUE(rebuilt);
  const QVector<KvColorRefPtr> again = reviewOf(rebuilt);
  ASSERT_EQ(again.size(), 8);
  for (int i = 0; i < 8; ++i)
    EXPECT_LE(KvDeltaE::DeltaE2000(again[i], host.review->reviewColours[i], 1, 1, 1), 0.1) << "colour " << i;

  // Cancelled: the message, no profile, no new session.
  host.built.reset();
  host.progress->SetNewProfileData(chart, folder + "/Cancelled.icc", printerParams(), session);
  bool cancelled = false;
  QObject::connect(host.progress->PBEngine, &ProfileBuildingThread::started, [&] {
    if (!cancelled) {
      cancelled = true;
      emit host.progress->CancelBuildButton->Action();
    }
  });
  host.progress->Run();
  ASSERT_TRUE(runUntil([&] { return host.progress->HasBeenBuilt(); }));
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(host.progress->ProfileBuildStatus->text(), "Cancelled. The profile was not built.");
  EXPECT_FALSE(host.built);
  EXPECT_EQ(QDir(sessions).entryList(QDir::Files).size(), 1);
  EXPECT_FALSE(NavigationBar::getLocked());
}
