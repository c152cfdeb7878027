// The scanning table's set-up wizard: its pages, step list, texts and
// pictures, and where each button leads.
#include "WizardFixture.h"

#include "DefaultLocalization.h"
#include "NavigationBar.h"
#include "RefreshingPanel.h"
#include "TarvoCoordinate.h"
#include "TarvoPicture.h"
#include "kvPushButton.h"
#include "theStep.h"

#include "kvLabel.h"

using namespace wizardtest;

namespace {

// Adds page helpers to the shared wizard fixture. The two helpers that use the wizard dereference
// it, so openWizard() must have run before them.
class TarvoWizardPagesTest : public WizardTest {
 protected:
  // Teaches all three corners under indices 0, 1 and 2: top left, bottom left, bottom right. The
  // first two share x 25.00 and the last two share y 45.00. Index k belongs to wizard page 2 + k,
  // which the test of a lost corner relies on.
  void teachAll() {
    TarvoCoordinate::make(QStringLiteral("25.00"), QStringLiteral("30.00"), 0);
    TarvoCoordinate::make(QStringLiteral("25.00"), QStringLiteral("45.00"), 1);
    TarvoCoordinate::make(QStringLiteral("46.00"), QStringLiteral("45.00"), 2);
  }
  // A control's place in the wizard's own coordinates.
  QRect inWizard(QWidget* control) const {
    // geometry() would be relative to the page the control sits on. Mapping its origin up to the
    // wizard gives places that can be compared across pages; mapTo() needs the control to be a
    // descendant of the wizard.
    return QRect(control->mapTo(wizard.get(), QPoint(0, 0)), control->size());
  }
  // Jumps straight to a page without pressing the buttons that lead there, so neither calibration
  // nor measured corners are needed first.
  void showPage(int page) { wizard->steps()->setValue(page); }
};

TEST_F(TarvoWizardPagesTest, EveryPageHasItsStepTextPictureAndButtons) {
  const struct {
    int page;
    const char* step;
    const char* instruction;
    const char* picture;
    const char* back;     // the page's Go Back caption, or none
    const char* forward;  // the page's forward button caption, or none
  } pages[] = {
      {0, "Place Page", "Position the printed chart on the QeTarvo table as shown in the picture below.", "pageplaced",
       nullptr, "Calibrate"},
      {1, "Calibrate",
       "The QeTarvo is calibrating in preparation for measurement. You will proceed to locate the corner positions "
       "once calibration is complete.",
       "pagePlaced", nullptr, nullptr},
      {2, "Locate Corner 1",
       "Locate the top left position. Click the measure button on the ZaDav when the crosshairs are over the patch "
       "indicated in the illustration below.",
       "topleft", "Go Back", nullptr},
      {3, "Locate Corner 2",
       "Locate the bottom left position. Click the measure button on the ZaDav when the crosshairs are over the "
       "patch indicated in the illustration below.",
       "bottomleft", "Go Back", nullptr},
      {4, "Locate Corner 3",
       "Locate the bottom right position. Click the measure button on the ZaDav when the crosshairs are over the "
       "patch indicated in the illustration below.",
       "bottomright", "Go Back", nullptr},
      {5, "Measure", "The QeTarvo is ready to measure the target. Click \"Measure\" below to proceed.",
       "measureready", "Go Back", "Measure"},
  };
  // This colour is compared at the end with a pixel from the pictures of pages 0 and 1. The size
  // is the 265 by 190 that every page's picture is checked against below.
  const QColor placed = skin->picture(QStringLiteral("QeTarvo"), QStringLiteral("pageplaced"), QSize(265, 190));
  auto& w = openWizard();
  EXPECT_EQ(w.size(), QSize(545, 340));
  // Fatal on purpose: the loop below indexes pages 0 to 5 and would dereference missing ones.
  ASSERT_EQ(w.steps()->count(), 6);
  // The gaps are uneven (32, 36, 36, 37 and 29 pixels), so the tops are listed rather than
  // computed from the index.
  const int stepTops[] = {25, 57, 93, 129, 166, 195};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    showPage(p.page);
    EXPECT_EQ(w.stepLabel(p.page)->text(), QString::fromLatin1(p.step));
    EXPECT_EQ(w.stepLabel(p.page)->geometry(), QRect(7, stepTops[p.page], 118, 20));
    EXPECT_EQ(w.instruction(p.page)->text(), QString::fromUtf8(p.instruction));
    // Position and width are fixed here, but the height is not, so the text may wrap to as many
    // lines as it needs.
    EXPECT_EQ(inWizard(w.instruction(p.page)).topLeft(), QPoint(174, 14));
    EXPECT_EQ(w.instruction(p.page)->width(), 344);
    // The comparison is case sensitive, so page 1 has to keep the capital P in its picture name.
    EXPECT_EQ(w.picture(p.page)->pictureName(), QString::fromLatin1(p.picture));
    EXPECT_EQ(inWizard(w.picture(p.page)), QRect(214, 93, 265, 190));
    kvPushButton* back = w.goBackButton(p.page);
    if (p.back) {
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->Caption(), QString::fromLatin1(p.back));
      // As a Qt child of the page, the button is shown and hidden together with it. The same holds
      // for the forward button.
      EXPECT_EQ(back->parentWidget(), w.steps()->widget(p.page));
      // The two buttons line up with the picture: Go Back starts at its left edge, 214, and the
      // forward button ends at its right edge, since 361 + 118 = 214 + 265 = 479. The picture ends
      // at 93 + 190 = 283, three pixels above them.
      EXPECT_EQ(inWizard(back), QRect(214, 286, 118, 31));
    } else {
      EXPECT_EQ(back, nullptr);
    }
    // Pages 0 and 5 are the two with a forward button, each with its own accessor. On the other
    // pages both this pointer and the expected caption are null, so the block below is skipped.
    kvPushButton* forward = p.page == 0 ? w.calibrateButton() : p.page == 5 ? w.measureButton() : nullptr;
    if (p.forward) {
      ASSERT_NE(forward, nullptr);
      EXPECT_EQ(forward->Caption(), QString::fromLatin1(p.forward));
      EXPECT_EQ(forward->parentWidget(), w.steps()->widget(p.page));
      EXPECT_EQ(inWizard(forward), QRect(361, 286, 118, 31));
    }
    // The current step and those before it are white, the ones to come black.
    for (int i = 0; i < 6; ++i) {
      // On page 2, for example, labels 0 to 2 are white and 3 to 5 black. The label index is added
      // to the message because the trace names just the page.
      EXPECT_EQ(w.stepLabel(i)->TextColor(), i <= p.page ? QColor(255, 255, 255) : QColor(0, 0, 0)) << i;
      // Only the current one is bold: it stands out from the ones done.
      EXPECT_EQ(w.stepLabel(i)->font().bold(), i == p.page) << i;
    }
  }
  // Pages 0 and 1 name the same picture but for one letter's case.
  EXPECT_TRUE(skintest::same(w.picture(0)->backdrop().pixelColor(3, 3), placed));
  EXPECT_TRUE(skintest::same(w.picture(1)->backdrop().pixelColor(3, 3), placed));
  EXPECT_EQ(w.startOverButton()->Caption(), QStringLiteral("Start Over"));
  EXPECT_EQ(w.startOverButton()->geometry(), QRect(7, 245, 118, 31));
  EXPECT_EQ(w.cancelButton()->Caption(), DefaultLocalization::klCancel());
  EXPECT_EQ(w.cancelButton()->geometry(), QRect(7, 286, 118, 31));
  // No table has been attached, so nothing has confirmed a mode and Calibrate is still disabled.
  // Measure is enabled although no corner is taught: the corners are checked when it is clicked.
  EXPECT_FALSE(w.calibrateButton()->isEnabled());
  EXPECT_TRUE(w.measureButton()->isEnabled());
}

TEST_F(TarvoWizardPagesTest, APictureIsFramedWhetherOrNotItWasFound) {
  auto& w = openWizard();
  const QImage drawn = skintest::paint(*w.picture(2));  // no picture in the skin
  // The frame is sampled at two opposite corners and in the middle of the top edge; (264, 189) is
  // the last pixel of a 265 by 190 picture. The centre has to stay transparent, so the frame is
  // not a filled box.
  EXPECT_TRUE(skintest::same(drawn.pixelColor(0, 0), Qt::black));
  EXPECT_TRUE(skintest::same(drawn.pixelColor(264, 189), Qt::black));
  EXPECT_TRUE(skintest::same(drawn.pixelColor(132, 0), Qt::black));
  EXPECT_EQ(drawn.pixelColor(132, 95).alpha(), 0);
}

TEST_F(TarvoWizardPagesTest, GoBackLeadsToTheStepBeforeAndFromTheFirstCornerToThePlacePage) {
  // Page 2 skips page 1 on the way back, because the calibrating page has neither a Go Back nor a
  // forward button of its own.
  const struct {
    int from, to;
  } cases[] = {{2, 0}, {3, 2}, {4, 3}, {5, 4}};
  auto& w = openWizard();
  teachAll();
  // Calibrate starts disabled, so enabling it by hand, like setting the lock, makes an unwanted
  // reset visible.
  w.calibrateButton()->setEnabled(true);
  NavigationBar::locked = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    showPage(c.from);
    click(w.goBackButton(c.from));
    EXPECT_EQ(w.page(), c.to);
    // Nothing else moves: corners, lock and Calibrate stay.
    EXPECT_TRUE(NavigationBar::locked);
    EXPECT_TRUE(w.calibrateButton()->isEnabled());
    EXPECT_EQ(TarvoCoordinate::TopLeftPosition->getX(), QStringLiteral("25.00"));
  }
}

// Start Over acts in two stages: the click itself shows page 0 and disables Calibrate, then the
// table's answer to the mode command enables it again. Every page is tried with the lock off and
// on.
TEST_F(TarvoWizardPagesTest, StartOverOnAnyPageStartsAgainAndKeepsCornersAndLock) {
  attachTable();
  instest::Listener listener;
  listener.watchCommands(QStringLiteral("Qe Tarvo"));
  auto& w = openWizard();
  teachAll();
  const auto topLeft = TarvoCoordinate::TopLeftPosition;
  for (int page = 0; page < 6; ++page) {
    for (const bool locked : {false, true}) {
      // Packs both loop variables into one number: 31 means page 3 with the lock on.
      SCOPED_TRACE(page * 10 + locked);
      NavigationBar::locked = locked;
      showPage(page);
      // The confirmation of the previous round left Calibrate enabled, but the first round has
      // none, so it is set each time. Otherwise the disabled state after the click would prove
      // nothing.
      w.calibrateButton()->setEnabled(true);
      listener.clear();
      click(w.startOverButton());
      EXPECT_EQ(w.page(), 0);
      EXPECT_FALSE(w.calibrateButton()->isEnabled());
      EXPECT_EQ(NavigationBar::locked, locked);
      EXPECT_EQ(TarvoCoordinate::TopLeftPosition, topLeft);
      for (int i = 1; i < 6; ++i)
        EXPECT_EQ(w.stepLabel(i)->TextColor(), QColor(0, 0, 0));
      settle();  // the table confirms: Calibrate can be pressed
      const auto sent = listener.sent(QStringLiteral("SetMode"));
      // Fatal, because sent[0] is read next. Clearing the listener before the click makes the
      // count belong to this round alone.
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].arguments, (QStringList{"Mode=SingleReflectance", "note=Starting"}));
      EXPECT_TRUE(w.calibrateButton()->isEnabled());
      EXPECT_EQ(w.page(), 0);
    }
  }
}

TEST_F(TarvoWizardPagesTest, CancelOnAnyPageReleasesNavigationAndTellsTheHostOnce) {
  auto& w = openWizard();
  for (int page = 0; page < 6; ++page) {
    SCOPED_TRACE(page);
    showPage(page);
    // The previous round's click released the lock and raised the count, so both are set afresh
    // for each page.
    NavigationBar::locked = true;
    cancels = 0;
    click(w.cancelButton());
    EXPECT_FALSE(NavigationBar::locked);
    EXPECT_EQ(cancels, 1);
    // The wizard stays on its page; what follows a cancel is left to the host.
    EXPECT_EQ(w.page(), page);
  }
}

TEST_F(TarvoWizardPagesTest, MeasureLocksAsksForScanningAndWaitsForTheTable) {
  attachTable();
  instest::Listener listener;
  listener.watchCommands(QStringLiteral("Qe Tarvo"));
  auto& w = openWizard();
  teachAll();
  showPage(5);
  click(w.measureButton());
  // Before events are processed just the lock has changed. Leaving the page and reporting ready
  // wait for the table to confirm the scanning mode.
  EXPECT_TRUE(NavigationBar::locked);
  EXPECT_EQ(w.page(), 5);
  EXPECT_EQ(ready, 0);
  settle();
  const auto sent = listener.sent(QStringLiteral("SetMode"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].arguments, (QStringList{"Mode=ScanningReflectance", "note=Measuring"}));
  EXPECT_EQ(w.page(), 0);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(NavigationBar::locked);  // the canvas releases it when its scan ends
}

TEST_F(TarvoWizardPagesTest, MeasureWithACornerLostSinceItWasTaughtGoesBackToThatCorner) {
  attachTable();
  instest::Listener listener;
  listener.watchCommands(QStringLiteral("Qe Tarvo"));
  auto& w = openWizard();
  for (int missing = 0; missing < 3; ++missing) {
    SCOPED_TRACE(missing);
    // Starts each round without corners, then teaches all but one. With corner 1 missing, the
    // click must lead to page 2 + 1 = 3.
    TarvoCoordinate::ClearPositions();
    for (int k = 0; k < 3; ++k)
      if (k != missing)
        TarvoCoordinate::make(QStringLiteral("1"), QStringLiteral("2"), k);
    showPage(5);
    listener.clear();
    click(w.measureButton());
    settle();
    EXPECT_EQ(w.page(), 2 + missing);
    // No command of any kind may go out, and navigation stays free, because the corners are
    // checked before the wizard locks or asks for a mode.
    EXPECT_TRUE(listener.commands.empty());
    EXPECT_FALSE(NavigationBar::locked);
    EXPECT_EQ(ready, 0);
  }
}

TEST_F(TarvoWizardPagesTest, WithoutATableCalibrateStaysDisabledAndCalibrationWaits) {
  auto& w = openWizard();
  w.Started();
  settle();
  EXPECT_EQ(w.page(), 0);
  EXPECT_FALSE(w.calibrateButton()->isEnabled());
  click(w.calibrateButton());  // disabled: nothing happens
  EXPECT_EQ(w.page(), 0);
  EXPECT_FALSE(NavigationBar::locked);
  // Forces the click that the missing table would prevent. The wizard then moves to the
  // calibrating page and stays there with navigation locked, as no table answers.
  w.calibrateButton()->setEnabled(true);
  click(w.calibrateButton());
  settle();
  EXPECT_EQ(w.page(), 1);
  EXPECT_TRUE(NavigationBar::locked);
}

} // namespace
