// The panel's layout, the choice of the sample that the next measurement
// fills, and the hand-off to the calibration page.
#include "CompareFixture.h"

#include "GlobalAccess.h"
#include "KvDeviceHelper.h"
#include "Localize.h"
#include "QeCalibration.h"
#include "SampleColour.h"
#include "SelectedGroup.h"
#include "SelfValidating.h"
#include "TheDeviceSelection.h"
#include "kvCheckButton.h"
#include "kvLabel.h"
#include "kvSmallButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTest>

using namespace comparetest;

namespace {

// Border colours the tests expect: blue marks the frame of the chosen sample, grey the other one,
// and black a frame for which no selection has been made yet.
const QColor kBlue(0, 0, 255);
const QColor kGrey(80, 80, 80);
const QColor kBlack(0, 0, 0);

class ComparisonPanelTest : public CompareTest {
 protected:
  // Takes the expected border of frame 0 first, then that of frame 1. A frame stores its top-left
  // and bottom-right border colours separately, so both are compared and a half-updated border
  // fails.
  void expectFrames(const QColor& first, const QColor& second) {
    EXPECT_EQ(panel->whichActive(0)->TopLeftColor(), first);
    EXPECT_EQ(panel->whichActive(0)->BottomRightColor(), first);
    EXPECT_EQ(panel->whichActive(1)->TopLeftColor(), second);
    EXPECT_EQ(panel->whichActive(1)->BottomRightColor(), second);
  }
  // The position is in the clicked widget's own coordinates. Pending events are processed before
  // returning, so that callers can check focus and frames straight away.
  void click(QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
  }
};

// Builds the widget directly instead of calling openPanel(), so these are the values the
// constructor alone leaves behind.
TEST_F(ComparisonPanelTest, BeforeOpeningTheDesignTextsStand) {
  ColourComparisonWidget fresh;
  EXPECT_EQ(fresh.size(), QSize(625, 386));
  EXPECT_EQ(fresh.L1()->text(), QStringLiteral("100"));
  EXPECT_EQ(fresh.L2()->text(), QStringLiteral("100"));
  for (SelfValidating* f : {fresh.A1(), fresh.B1(), fresh.a2(), fresh.b2()})
    EXPECT_EQ(f->text(), QStringLiteral("0"));
  for (kvLabel* l : {fresh.Chroma1(), fresh.Chroma2(), fresh.DeltaL(), fresh.DeltaA(), fresh.DeltaB(), fresh.DeltaC()})
    EXPECT_EQ(l->text(), QStringLiteral("0"));
  for (kvLabel* l : {fresh.DeltaLDescription(), fresh.DeltaADescription(), fresh.DeltaBDescription(),
                     fresh.DeltaCDescription(), fresh.DeltaE76(), fresh.DeltaECMC(), fresh.DeltaE94(),
                     fresh.DeltaE2000()})
    EXPECT_EQ(l->text(), Localize::klNA());
  EXPECT_EQ(fresh.PagePanel1()->currentIndex(), 0);
  // CMC is the second row, 94 the third.
  EXPECT_EQ(fresh.DeltaLBL11()->text(), QStringLiteral("Delta E CMC"));
  // The caption and the value are separate widgets. Checking the caption text alone would miss two
  // swapped value labels, so their heights are compared as well.
  EXPECT_LT(fresh.DeltaECMC()->y(), fresh.DeltaE94()->y());
  EXPECT_EQ(fresh.selectedSample(), 0);
  // Before any selection both frames keep their black design border.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(fresh.whichActive(i)->TopLeftColor(), kBlack);
    EXPECT_EQ(fresh.whichActive(i)->BottomRightColor(), kBlack);
  }
  // No host: measurements are not wanted.
  EXPECT_FALSE(fresh.getMeasurementActive());
}

// mapTo() adds up the offsets of all parents in between, so the expected points hold however
// deeply a widget is nested. L1 at (62,157), for example, lies 8 pixels right of and 143 below the
// corner of frame 0 at (54,14).
TEST_F(ComparisonPanelTest, PlacesInPanelCoordinates) {
  ColourComparisonWidget fresh;
  const auto at = [&](QWidget* w) { return w->mapTo(&fresh, QPoint(0, 0)); };
  EXPECT_EQ(at(fresh.whichActive(0)), QPoint(54, 14));
  EXPECT_EQ(at(fresh.whichActive(1)), QPoint(154, 14));
  EXPECT_EQ(at(fresh.Sample2()), QPoint(154, 14));
  EXPECT_EQ(at(fresh.L1()), QPoint(62, 157));
  EXPECT_EQ(at(fresh.b2()), QPoint(161, 209));
  EXPECT_EQ(at(fresh.Chroma2()), QPoint(161, 236));
  EXPECT_EQ(at(fresh.DeltaE2000()), QPoint(409, 76));
  EXPECT_EQ(at(fresh.saveColour(1)), QPoint(207, 284));
  EXPECT_EQ(at(fresh.TheDeviceSelection1()), QPoint(0, 324));
  fresh.show();
  // Growing the panel keeps the instrument panel at the bottom, full width.
  fresh.resize(700, 450);
  // The strip keeps its height of 62 and follows the bottom edge: 386 - 62 = 324 at the design
  // size, 450 - 62 = 388 here. The panel must be visible by now, because Qt holds back the resize
  // event of a hidden widget until it is shown.
  EXPECT_EQ(fresh.TheDeviceSelection1()->geometry(), QRect(0, 388, 700, 62));
  EXPECT_EQ(fresh.QeCalibrationWidget()->geometry(), QRect(20, 14, 478, 416));
  EXPECT_EQ(at(fresh.L1()), QPoint(62, 157));
}

TEST_F(ComparisonPanelTest, TheFocusWalksTheSixFields) {
  openPanel();
  panel->L1()->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  QStringList order;
  SelfValidating* fields[] = {panel->L1(), panel->A1(), panel->B1(), panel->L2(), panel->a2(), panel->b2()};
  // Each round notes the index of the focused field, then presses Tab. If the focus lands on some
  // other widget nothing is noted, so the joined string comes out too short and the comparison
  // fails.
  for (int i = 0; i < 6; ++i) {
    for (int f = 0; f < 6; ++f)
      if (QApplication::focusWidget() == fields[f])
        order << QString::number(f);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("0,1,2,3,4,5"));
}

TEST_F(ComparisonPanelTest, TheFocusedFieldChoosesTheSample) {
  openPanel();
  // Sample 0 is the choice on opening, so the test starts with a field of sample 1 to force a real
  // change. Using b2 and then A1 shows that the choice does not depend on the L fields.
  panel->b2()->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->selectedSample(), 1);
  expectFrames(kGrey, kBlue);
  panel->A1()->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->selectedSample(), 0);
  expectFrames(kBlue, kGrey);
}

TEST_F(ComparisonPanelTest, ClicksOnAFrameOrAColourChooseTheSample) {
  openPanel();
  // Starts in B1 rather than L1, so the focus is inside sample 0 but not on the field that a click
  // on its frame would pick.
  panel->B1()->setFocus();
  QCoreApplication::processEvents();
  // A free part of frame 1, left of its fields.
  click(panel->whichActive(1), QPoint(3, 150));
  // A click on a frame moves the focus to the L field of its sample, and the selection and borders
  // follow.
  EXPECT_EQ(QApplication::focusWidget(), panel->L2());
  EXPECT_EQ(panel->selectedSample(), 1);
  expectFrames(kGrey, kBlue);
  click(panel->whichActive(0), QPoint(3, 150));
  EXPECT_EQ(QApplication::focusWidget(), panel->L1());
  EXPECT_EQ(panel->selectedSample(), 0);
  expectFrames(kBlue, kGrey);
  // Clicking the colour whose field has the focus draws the frames again.
  panel->whichActive(1)->SetActive(true);
  // L1 already has the focus, so this click brings no focus change that could repaint the frames.
  // Frame 1 was just marked active by hand, so the check passes only if the click itself restores
  // both borders.
  click(panel->Sample(), QPoint(10, 10));
  EXPECT_EQ(panel->selectedSample(), 0);
  expectFrames(kBlue, kGrey);
  // Pressed on sample 2, released outside it.
  QTest::mousePress(panel->Sample2(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  // The point is relative to Sample2. The choice must hold even though the button is let go
  // elsewhere.
  QTest::mouseRelease(panel->Sample2(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->selectedSample(), 1);
  EXPECT_EQ(QApplication::focusWidget(), panel->L2());
  expectFrames(kGrey, kBlue);
}

TEST_F(ComparisonPanelTest, AKeyReachingAFrameIsConsumed) {
  openPanel();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QCoreApplication::sendEvent(panel->whichActive(0), &key);
  // QWidget ignores a key it does not handle, and Qt then offers it to the parent. An accepted
  // event shows that the frame stopped it there.
  EXPECT_TRUE(key.isAccepted());
  EXPECT_EQ(panel->selectedSample(), 0);
  EXPECT_EQ(panel->L1()->text(), QStringLiteral("100"));
}

TEST_F(ComparisonPanelTest, FramesAndButtonsOpenOnTheWorkflowColour) {
  // The expected colours are read from the skin at the size the buttons use, and compared below
  // with one pixel inside each button's image.
  const QColor import = skin->picture(QStringLiteral("smallbuttons"), QStringLiteral("import"), QSize(21, 21));
  const QColor exportColour = skin->picture(QStringLiteral("smallbuttons"), QStringLiteral("export"), QSize(21, 21));
  openPanel();
  EXPECT_TRUE(skintest::same(panel->loadColour(1)->StandardImage.pixelColor(5, 5), import));
  EXPECT_TRUE(skintest::same(panel->saveColour(0)->StandardImage.pixelColor(5, 5), exportColour));
  EXPECT_EQ(panel->whichActive(0)->FillColor(), GlobalAccess::workflowBackgroundColour());
  EXPECT_EQ(panel->loadColour(0)->buttonType(), 5);
  EXPECT_EQ(panel->saveColour(1)->buttonType(), 6);
  EXPECT_EQ(panel->loadColour(1)->backgroundColor(), GlobalAccess::workflowBackgroundColour());
  // Without a focus policy a click on the button leaves the keyboard focus in the current field.
  // This matters because the focused field decides which sample is selected.
  EXPECT_EQ(panel->loadColour(0)->focusPolicy(), Qt::NoFocus);
}

TEST_F(ComparisonPanelTest, TheInstrumentPanelShowsTheHandheldWithoutTheSpotChoice) {
  openPanel();
  EXPECT_FALSE(panel->TheDeviceSelection1()->CB_SpotMeasurementMode()->isEnabled());
  EXPECT_FALSE(panel->TheDeviceSelection1()->stSpotMeasurementMode()->isEnabled());
}

TEST_F(ComparisonPanelTest, TheCalibrationPageComesAndGoes) {
  openPanel();
  EXPECT_FALSE(panel->QeCalibrationWidget_getIsActive());
  // Emits the instrument panel's signal directly, in place of a user action. No events are
  // processed before the checks, so the page has to change during the emit.
  emit panel->TheDeviceSelection1()->QeCalibrationCalled();
  EXPECT_EQ(panel->PagePanel1()->currentIndex(), 1);
  EXPECT_TRUE(panel->QeCalibrationWidget_getIsActive());
  // Being active takes both the calibration page in front and an active host; here only the host's
  // part is withdrawn.
  hostActive = false;
  EXPECT_FALSE(panel->QeCalibrationWidget_getIsActive());
  hostActive = true;

  panel->QeCalibrationWidget()->Result(false);
  // Compares the whole list, so a second message would fail too. After a failed calibration the
  // page stays open for another try; only cancelling or a success leads back to page 0.
  EXPECT_EQ(shownMessages, QStringList{Localize::klErrorCalibratingZaDav() + QLatin1Char('\n') +
                                       Localize::klErrorPleaseTryAgain()});
  EXPECT_EQ(panel->PagePanel1()->currentIndex(), 1);
  panel->QeCalibrationWidget()->cancelled();
  EXPECT_EQ(panel->PagePanel1()->currentIndex(), 0);
  // A device message opens the same page as the signal above, this time starting from page 0 after
  // the cancel.
  panel->DeviceMessage(KvDeviceHelper::kvNeedsCalibration);
  EXPECT_EQ(panel->PagePanel1()->currentIndex(), 1);
  panel->QeCalibrationWidget()->Result(true);
  EXPECT_EQ(panel->PagePanel1()->currentIndex(), 0);
  // Other codes do nothing.
  panel->DeviceMessage(KvDeviceHelper::kvScanFailed);
  // The panel was on page 0 before this code arrived, so a wrongly opened calibration page would
  // show up here.
  EXPECT_EQ(panel->PagePanel1()->currentIndex(), 0);
}

} // namespace
