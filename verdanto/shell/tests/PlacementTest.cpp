// Window placement on a made-up set of screens.
#include "Errors.h"
#include "Extensions.h"
#include "Preferences.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

using Extensions::ScreenArea;

namespace {
// Screen 0: 1440 x 900 with a 25-point menu bar; screen 1 to its right.
const ScreenArea screen0{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)};
const ScreenArea screen1{QRect(1440, 0, 1920, 1080), QRect(1440, 0, 1920, 1080)};

struct Screens {
  explicit Screens(QList<ScreenArea> list) {
    Extensions::setScreenSource([list] { return list; });
  }
  ~Screens() { Extensions::setScreenSource(nullptr); }
};

struct Window : QWidget {
  Window(int x, int y, int w, int h) {
    move(x, y);
    resize(w, h);
  }
};
} // namespace

TEST(Placement, PercentageOfControlOnScreen) {
  Screens s({screen0});
  EXPECT_DOUBLE_EQ(Extensions::PercentageOfControlOnScreen(100, 100, 200, 100, 0), 1.0);
  EXPECT_DOUBLE_EQ(Extensions::PercentageOfControlOnScreen(-100, 100, 200, 100, 0), 0.5);
  EXPECT_DOUBLE_EQ(Extensions::PercentageOfControlOnScreen(-300, 100, 200, 100, 0), 0.0);
  EXPECT_DOUBLE_EQ(Extensions::PercentageOfControlOnScreen(100, 100, 0, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(Extensions::PercentageOfControlOnScreen(100, 100, 10, 10, 5), 0.0);
}

TEST(Placement, LocateAndIsInScreen) {
  Screens s({screen0, screen1});
  Window w(1300, 100, 400, 300);  // 140 on screen 0, 260 on screen 1
  EXPECT_EQ(Extensions::LocateScreen(&w), 1);
  EXPECT_EQ(Extensions::isInScreen(&w), 0);
  w.move(1440, 900);  // the corner on the right edge of screen 0 counts as inside
  EXPECT_EQ(Extensions::isInScreen(&w), 0);
  w.move(5000, 5000);
  EXPECT_EQ(Extensions::isInScreen(&w), -1);
  EXPECT_EQ(Extensions::LocateScreen(&w), 0);
}

TEST(Placement, SetRelativePositionClamps) {
  Screens s({screen0});
  Window w(0, 0, 400, 300);
  Extensions::setRelativePosition(&w, 0, 100, 80);
  EXPECT_EQ(w.pos(), QPoint(100, 105));
  Extensions::setRelativePosition(&w, 0, 100, 0);  // top on the available top moves 20 down
  EXPECT_EQ(w.pos(), QPoint(100, 45));
  Extensions::setRelativePosition(&w, 0, 1300, 700);  // past right and bottom
  EXPECT_EQ(w.pos(), QPoint(1040, 600));
  Extensions::setRelativePosition(&w, 7, 10, 10);  // missing screen means screen 0
  EXPECT_EQ(w.pos(), QPoint(10, 35));

  Window wide(0, 0, 2000, 300);
  wide.setMinimumWidth(100);
  Extensions::setRelativePosition(&wide, 0, 50, 50);
  EXPECT_EQ(wide.x(), 0);
  EXPECT_EQ(wide.width(), 1440);
  Window stiff(0, 0, 2000, 300);
  stiff.setMinimumWidth(1600);
  Extensions::setRelativePosition(&stiff, 0, 50, 50);
  EXPECT_EQ(stiff.x(), 0);
  EXPECT_EQ(stiff.width(), 1600);
}

TEST(Placement, SaveAndRestoreThroughThePreferences) {
  Preferences::Initialize("VIZi3");
  {
    Screens s({screen0, screen1});
    Window w(1540, 80, 500, 400);
    Extensions::SaveWindowLocation(&w, "VDTMainWindow", true, true);
    EXPECT_EQ(Preferences::user().IntegerValue("vdtmainwindow_windowlocationspecified"), 1);
    EXPECT_EQ(Preferences::user().IntegerValue("VDTMainWindow_RelPosX"), 100);
    EXPECT_EQ(Preferences::user().IntegerValue("VDTMainWindow_RelPosY"), 80);
    EXPECT_EQ(Preferences::user().IntegerValue("VDTMainWindow_Width"), 500);
  }
  Screens only({screen0});  // screen 1 is gone
  Window back(0, 0, 300, 200);
  Extensions::RestoreWindowLocation(&back, "VDTMainWindow", false, false);
  // The same offset from screen 0's bounds: below its menu bar already.
  EXPECT_EQ(back.pos(), QPoint(100, 80));
  EXPECT_EQ(back.size(), QSize(300, 200));
  Window sized(0, 0, 300, 200);
  sized.setMinimumHeight(450);
  Extensions::RestoreWindowLocation(&sized, "VDTMainWindow", true, true);
  EXPECT_EQ(sized.size(), QSize(500, 450));

  Window never(7, 8, 300, 200);
  Extensions::RestoreWindowLocation(&never, "NeverSaved", true, true);
  EXPECT_EQ(never.pos(), QPoint(7, 8));
}

// Saving when the program quits and restoring when it starts again, as often
// as the user starts it, leaves the window where it was: on a screen with a
// menu bar or a top panel, on one with a panel at its left, and on one placed
// above and to the left of the first.
TEST(Placement, RestartsDoNotMoveTheWindow) {
  const ScreenArea panelLeft{QRect(1440, 0, 1920, 1080), QRect(1500, 32, 1860, 1048)};
  const ScreenArea aboveLeft{QRect(-1280, -1024, 1280, 1024), QRect(-1280, -990, 1280, 990)};
  Screens s({screen0, panelLeft, aboveLeft});
  const struct {
    QPoint at;
    int screen;
  } cases[] = {
      {{200, 300}, 0}, {{0, 46}, 0},       {{1040, 600}, 0}, {{1600, 100}, 1},
      {{1500, 53}, 1}, {{-1000, -900}, 2}, {{-1280, -969}, 2},
  };
  for (const auto& c : cases) {
    Preferences::Initialize("VIZi3");
    Window w(c.at.x(), c.at.y(), 400, 300);
    for (int start = 0; start < 5; ++start) {
      Extensions::SaveWindowLocation(&w, "VDTMainWindow", true, true);
      Preferences::saveUserPrefs();
      Preferences::Initialize("VIZi3");
      Window next(0, 0, 400, 300);
      Extensions::RestoreWindowLocation(&next, "VDTMainWindow", false, false);
      EXPECT_EQ(next.pos(), c.at) << "start " << start << " from " << c.at.x() << "," << c.at.y();
      EXPECT_EQ(Extensions::LocateScreen(&next), c.screen);
      w.move(next.pos());
    }
  }
}

// Locations stored by earlier versions of the program (offsets from the
// screen's bounds, under the same keys) come back where they were saved.
TEST(Placement, LocationsInAnExistingPreferencesFileRestore) {
  TestResources resources;
  vdt::test::writeFile(Preferences::userPrefsPath("VIZi3"),
                       "<dictionary>"
                       "<entry key=\"vdtmainwindow_windowlocationspecified\" value=\"0\"/>"
                       "<entry key=\"vdtmainwindow_relposx\" value=\"240\"/>"
                       "<entry key=\"vdtmainwindow_relposy\" value=\"130\"/>"
                       "<entry key=\"vdtmainwindow_width\" value=\"900\"/>"
                       "<entry key=\"vdtmainwindow_height\" value=\"700\"/>"
                       "</dictionary>");
  Preferences::Initialize("VIZi3");
  Screens s({screen0, screen1});
  Window w(0, 0, 500, 400);
  Extensions::RestoreWindowLocation(&w, "VDTMainWindow", false, false);
  EXPECT_EQ(w.pos(), QPoint(240, 130));
  EXPECT_EQ(w.size(), QSize(500, 400));
  // An offset that now lies under the menu bar is clamped below it.
  Preferences::user().IntegerValue("VDTMainWindow_RelPosY", 10);
  Extensions::RestoreWindowLocation(&w, "VDTMainWindow", false, false);
  EXPECT_EQ(w.pos(), QPoint(240, 45));
}

// A window saved on a screen that is gone comes back on the primary screen
// (screen 0), also when the primary screen does not begin at the origin.
TEST(Placement, AGoneScreenGivesThePrimaryScreen) {
  Preferences::Initialize("VIZi3");
  const ScreenArea primary{QRect(1920, 0, 1440, 900), QRect(1920, 25, 1440, 875)};
  const ScreenArea left{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
  const ScreenArea third{QRect(3360, 0, 1920, 1080), QRect(3360, 0, 1920, 1080)};
  {
    Screens s({primary, left, third});
    Window w(3460, 300, 400, 300);
    Extensions::SaveWindowLocation(&w, "VDTMainWindow", false, false);
    EXPECT_EQ(Preferences::user().IntegerValue("VDTMainWindow_WindowLocationSpecified"), 2);
  }
  Screens s({primary, left});
  Window back(0, 0, 400, 300);
  Extensions::RestoreWindowLocation(&back, "VDTMainWindow", false, false);
  EXPECT_EQ(back.pos(), QPoint(2020, 300));
  EXPECT_EQ(Extensions::LocateScreen(&back), 0);
  // Too far right for the primary screen: clamped into it.
  Preferences::user().IntegerValue("VDTMainWindow_RelPosX", 5000);
  Extensions::RestoreWindowLocation(&back, "VDTMainWindow", false, false);
  EXPECT_EQ(back.pos(), QPoint(1920 + 1440 - 400, 300));
}

TEST(Placement, DisplayIndexForControlRect) {
  Screens s({screen0, screen1});
  QWidget window;
  window.setGeometry(1400, 100, 400, 300);
  QWidget control(&window);
  control.setGeometry(10, 10, 100, 50);  // at 1410..1510: 30 on screen 0, 70 on screen 1
  int x = 0, y = 0;
  Extensions::ControlAbsolutePosition(&control, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(1410, 110));
  EXPECT_EQ(Extensions::DisplayIndexForControlRect(&control), 1);
  EXPECT_EQ(Extensions::DisplayIndexForControlRect(&control, 0, 0, 20, 20), 0);
  window.setGeometry(9000, 9000, 400, 300);
  EXPECT_EQ(Extensions::DisplayIndexForControlRect(&control), 0);
  EXPECT_THROW(Extensions::DisplayIndexForControlRect(nullptr), vdt::shell::MissingObjectException);
}
