// The navigation bar: layout and hit-test ranges, presses and releases, the
// lock, and the last used workflow.
#include "FakeWorkflow.h"
#include "GlobalAccess.h"
#include "NavigationBar.h"
#include "Preferences.h"
#include "SkinFixture.h"

#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

using skintest::paint;
using skintest::TestSkin;

namespace {
// Opens a bar with the given number of fake workflows and paints it once, since presses and hit
// tests need the ranges that painting builds.
struct Bar {
  NavigationBar bar;
  QSignalSpy action{&bar, &NavigationBar::Action};
  explicit Bar(int workflows, int width = 560) {
    bar.resize(width, 38);
    bar.Setup = [workflows](NavigationBar*, NavigationBar::WorkflowList& list) {
      const char* titles[] = {"Profile", "Average", "Optimize", "Verify", "Convert", "My Colors", "Compare"};
      // The captions repeat after seven, so more workflows than titles can be asked for.
      for (int i = 0; i < workflows; ++i)
        list.append(FakeWorkflow::withPage(titles[i % 7]));
    };
    bar.Event_Open();
    paint(bar);  // the ranges come from the first paint
  }
  bool click(int x, int y = 10) {
    // A refused press sends no release, as a real click on a dead area would choose nothing.
    if (!bar.Event_MouseDown(x, y))
      return false;
    bar.Event_MouseUp(x, y);
    return true;
  }
};
}  // namespace

TEST(NavigationBar, NoWorkflowsNoButtons) {
  TestSkin skin;
  NavigationBar bar;
  bar.resize(200, 38);
  bar.Event_Open();
  const QImage shot = paint(bar);
  EXPECT_EQ(shot.pixelColor(100, 19).alpha(), 0);  // nothing reaches the control
  EXPECT_FALSE(bar.Event_MouseDown(190, 10));
  EXPECT_EQ(bar.getCurrentWorkflow(), -1);
  QSignalSpy action(&bar, &NavigationBar::Action);
  // Index 0 is already out of range on an empty bar, so no Action follows.
  bar.setCurrentWorkflow(0);
  EXPECT_EQ(action.count(), 0);
  EXPECT_EQ(NavigationBar::sharedBar, &bar);
}

// Positions run from right to left, the reverse of the workflow order: entry 0 belongs to workflow
// 6 and entry 6 to workflow 0.
TEST(NavigationBar, SevenButtonsRightAligned) {
  TestSkin skin;
  Bar b(7);
  const auto& pos = b.bar.positions();
  ASSERT_EQ(pos.size(), 7);
  // Drawn from the right: the last caption's range ends at the right edge.
  EXPECT_EQ(pos[0].getIndex(), 6);
  EXPECT_EQ(pos[0].x() + pos[0].w(), 560);
  EXPECT_EQ(pos[6].getIndex(), 0);
  for (int i = 0; i + 1 < pos.size(); ++i)
    EXPECT_EQ(pos[i + 1].x() + pos[i + 1].w(), pos[i].x());  // neighbours share the separator column
  EXPECT_EQ(b.bar.clickedIndex(559), 6);
  // The end of entry 1 is also the start of entry 0, and this shared column resolves to entry 0,
  // workflow 6.
  EXPECT_EQ(b.bar.clickedIndex(pos[1].x() + pos[1].w()), 6);  // separator: the right-hand button
  EXPECT_EQ(b.bar.clickedIndex(pos[6].x() - 1), -1);
  EXPECT_EQ(b.bar.Captions().first(), "Profile");
}

TEST(NavigationBar, PressesAndReleases) {
  TestSkin skin;
  Bar b(3);
  const auto& pos = b.bar.positions();
  // With three workflows, entry 1 is workflow 1 and entry 0 is workflow 2; 5 pixels past the start
  // lies inside the button.
  const int average = int(pos[1].x() + 5), verify = int(pos[0].x() + 5);
  EXPECT_TRUE(b.click(0 + int(pos[2].x()) + 5));  // the current button: taken, nothing raised
  EXPECT_EQ(b.action.count(), 0);
  EXPECT_TRUE(b.click(average, 38));  // y equal to the height is inside
  ASSERT_EQ(b.action.count(), 1);
  EXPECT_EQ(b.action.last().at(1).toLongLong(), 1);
  EXPECT_FALSE(b.bar.Event_MouseDown(average, 39));
  EXPECT_FALSE(b.bar.Event_MouseDown(average, -1));
  EXPECT_FALSE(b.bar.Event_MouseDown(int(pos[2].x()) - 5, 10));
  // Released over another button, below the bar: that button is chosen.
  ASSERT_TRUE(b.bar.Event_MouseDown(average, 10));
  // The place of the release decides, not that of the press: workflow 2 is chosen although
  // workflow 1 was pressed, and y = 200 does not matter.
  b.bar.Event_MouseUp(verify, 200);
  EXPECT_EQ(b.bar.selected(), 2);
  EXPECT_EQ(b.action.count(), 2);
}

// Unlike a click on the current button, selecting by index raises Action even when nothing
// changes. Indexes -1 and 3 lie outside 0 to 2 and are ignored.
TEST(NavigationBar, ProgrammaticSelection) {
  TestSkin skin;
  Bar b(3);
  b.bar.setCurrentWorkflow(0);
  b.bar.setCurrentWorkflow(0);
  EXPECT_EQ(b.action.count(), 2);  // raised again for the current one
  b.bar.setCurrentWorkflow(-1);
  b.bar.setCurrentWorkflow(3);
  EXPECT_EQ(b.action.count(), 2);
  EXPECT_EQ(b.bar.getCurrentWorkflow(), 0);
}

TEST(NavigationBar, LockRefusesPressesAndNotifiesOnce) {
  TestSkin skin;
  NavigationNotifier notifier;
  GlobalAccess::notifier = &notifier;
  QSignalSpy notified(&notifier, &NavigationNotifier::WorkflowOptionsUpdated);
  NavigationBar::SetLocked(true);  // no bar yet: only the flag
  EXPECT_EQ(notified.count(), 0);
  {
    Bar b(3);
    EXPECT_TRUE(NavigationBar::getLocked());
    EXPECT_FALSE(b.bar.Event_MouseDown(int(b.bar.positions()[0].x()) + 5, 10));
    const int before = b.bar.redrawRequests();
    // The flag was set before the bar existed and is already true, so this call is no change.
    NavigationBar::SetLocked(true);  // unchanged: nothing
    EXPECT_EQ(notified.count(), 0);
    NavigationBar::SetLocked(false);
    EXPECT_EQ(notified.count(), 1);
    // The lock concerns no single page, so the notification carries a null step.
    EXPECT_EQ(notified.last().at(0).value<WizardStep*>(), nullptr);
    EXPECT_EQ(b.bar.redrawRequests(), before + 1);
    EXPECT_TRUE(b.bar.Event_MouseDown(int(b.bar.positions()[0].x()) + 5, 10));
  }
  // The notifier is local to this test, so the global pointer must not outlive it.
  GlobalAccess::notifier = nullptr;
}

TEST(NavigationBar, LockedCaptionsAreDimmedAndTheLockShows) {
  TestSkin skin;
  const QColor lock = skin.picture("navigation", "lock", {16, 16});
  Bar b(2);
  const QImage open = paint(b.bar);
  NavigationBar::SetLocked(true);
  const QImage locked = paint(b.bar);
  // The lock is static and would carry over to the tests that follow.
  NavigationBar::SetLocked(false);
  EXPECT_NE(open, locked);
  // The last entry is the leftmost button, and the lock ends 10 pixels before it. Going back 8 of
  // its 16 pixels, at y = 19 of 38, samples its centre.
  const int lockRight = int(b.bar.positions().last().x()) - 10;
  EXPECT_TRUE(skintest::same(locked.pixelColor(lockRight - 8, 19), lock));
}

TEST(NavigationBar, WideningRebuildsTheRanges) {
  TestSkin skin;
  Bar b(3, 400);
  const qint64 before = b.bar.positions()[0].x();
  b.bar.resize(500, 38);
  paint(b.bar);
  // The buttons are right-aligned, so 100 more pixels of width move each start by 100. The count
  // of 3 shows that the ranges were replaced, not appended.
  EXPECT_EQ(b.bar.positions()[0].x(), before + 100);
  EXPECT_EQ(b.bar.positions().size(), 3);
}

// Closing the bar stores the current workflow, and ReloadLastUsedWorkflow selects it again in a
// later bar.
TEST(NavigationBar, LastUsedWorkflowKeptInThePreferences) {
  TestSkin skin;
  {
    Bar b(6);
    b.bar.ReloadLastUsedWorkflow();  // missing key: workflow 0, with Action
    ASSERT_EQ(b.action.count(), 1);
    EXPECT_EQ(b.action.last().at(1).toLongLong(), 0);
    b.bar.setCurrentWorkflow(4);
    b.bar.Event_Close();
    EXPECT_EQ(NavigationBar::sharedBar, nullptr);
  }
  EXPECT_EQ(Preferences::user().IntegerValue("LastUsedWorkflow"), 4);
  // The form with two arguments writes the value. Six workflows have indexes 0 to 5, so the stored
  // 6 is ignored and workflow 0 stays current without an Action.
  Preferences::user().IntegerValue("LastUsedWorkflow", 6);
  Bar b(6);
  b.bar.ReloadLastUsedWorkflow();  // no workflow 6 in this run
  EXPECT_EQ(b.action.count(), 0);
  EXPECT_EQ(b.bar.getCurrentWorkflow(), 0);
}
