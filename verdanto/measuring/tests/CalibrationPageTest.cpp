// The handheld's calibration page on the simulated handhelds: its picture by
// generation, its texts, a calibration followed through the instrument's
// answers, and the ends a calibration can take.
#include "WizardFixture.h"

#include "MeasuringRegistration.h"
#include "DefaultLocalization.h"
#include "GraphicsLibrary.h"
#include "KvDeviceRef.h"
#include "Localize.h"
#include "NavigationBar.h"
#include "ZaDavCalibrationImage.h"
#include "kvDeviceConnectionStatusButton.h"
#include "kvPushButton.h"

#include "kvLabel.h"

using namespace wizardtest;
namespace H = KvDeviceHelper;

namespace {

class CalibrationPageTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    for (const char* name : {"QeCalibration", "Qe2Calibration", "Qe3Calibration"})
      pictureColour[QString::fromLatin1(name)] =
          skin->picture(QStringLiteral("measurement display"), QString::fromLatin1(name), QSize(200, 158));
  }
  // The handheld of the model, known to the helper, not calibrated.
  std::shared_ptr<KvDeviceRef> attachHandheld(const char* model) {
    EXPECT_NE(KvSimulatorAttach(model), 0);
    settle();
    auto dav = H::getZaDav();
    EXPECT_NE(dav, nullptr);
    return dav;
  }
  QString statusText() const { return calibration->status()->text(); }
  bool buttonsEnabled() const {
    return calibration->cancelButton()->isEnabled() && calibration->calibrationButton()->isEnabled();
  }
  bool buttonsDisabled() const {
    return !calibration->cancelButton()->isEnabled() && !calibration->calibrationButton()->isEnabled();
  }
  QMap<QString, QColor> pictureColour;
};

TEST_F(CalibrationPageTest, ThePictureIsTheCradleOfTheGenerationUsedLast) {
  const struct {
    int64_t model;
    const char* picture;
  } cases[] = {{0, "Qe2Calibration"}, {1, "QeCalibration"}, {2, "Qe2Calibration"},
               {3, "Qe3Calibration"}, {4, ""},              {-1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    H::LastUsedZaDav = c.model;
    ZaDavCalibrationImage image;
    image.resize(200, 158);
    image.Event_Open();
    EXPECT_EQ(image.lastImage, QString::fromLatin1(c.picture));
    if (*c.picture)
      EXPECT_TRUE(skintest::same(image.backdrop().pixelColor(5, 5), pictureColour[c.picture]));
    else
      EXPECT_TRUE(image.backdrop().isNull());
    image.Event_Close();
  }
}

TEST_F(CalibrationPageTest, OpenPicturesFollowANewGenerationAndAClosedOneIsLeftAlone) {
  vdt::measuring::registerServices();
  H::LastUsedZaDav = 2;
  ZaDavCalibrationImage first, second, closed;
  for (ZaDavCalibrationImage* image : {&first, &closed, &second})
    image->Event_Open();
  closed.Event_Close();
  ASSERT_EQ(ZaDavCalibrationImage::ZaDavCalibrationImages,
            (std::vector<ZaDavCalibrationImage*>{&first, &second}));
  const int readsBefore = GraphicsLibrary::diskReads();
  ZaDavCalibrationImage::updateImages();  // same generation: nothing is loaded
  EXPECT_EQ(GraphicsLibrary::diskReads(), readsBefore);

  attachHandheld("Za Dav 3");  // the helper learns the third generation
  EXPECT_EQ(H::LastUsedZaDav, 3);
  EXPECT_EQ(first.lastImage, QStringLiteral("Qe3Calibration"));
  EXPECT_EQ(second.lastImage, QStringLiteral("Qe3Calibration"));
  EXPECT_EQ(closed.lastImage, QStringLiteral("Qe2Calibration"));
  EXPECT_TRUE(skintest::same(first.backdrop().pixelColor(1, 1), pictureColour["Qe3Calibration"]));
  first.Event_Close();
  second.Event_Close();
  EXPECT_TRUE(ZaDavCalibrationImage::ZaDavCalibrationImages.empty());
}

TEST_F(CalibrationPageTest, APictureDestroyedWithoutClosingLeavesTheList) {
  {
    ZaDavCalibrationImage image;
    image.Event_Open();
    EXPECT_EQ(ZaDavCalibrationImage::ZaDavCalibrationImages.size(), 1u);
  }
  EXPECT_TRUE(ZaDavCalibrationImage::ZaDavCalibrationImages.empty());
  ZaDavCalibrationImage::updateImages();
}

TEST_F(CalibrationPageTest, ThePageShowsItsTextsAndListensToTheHandheldUsedLast) {
  const struct {
    int64_t model;
    const char* name;
  } cases[] = {{0, "Za Dav"}, {2, "Za Dav"}, {3, "Za Dav 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    H::LastUsedZaDav = c.model;
    auto& page = openCalibration();
    EXPECT_EQ(page.zaDavVersion(), QString::fromLatin1(c.name));
    EXPECT_EQ(page.size(), QSize(478, 291));
    EXPECT_EQ(page.header()->text(), QStringLiteral("ZaDav Calibration"));
    EXPECT_EQ(page.instructions()->text(),
              QStringLiteral("The ZaDav must be calibrated before it can be used.\n\nTo calibrate the ZaDav, place it "
                             "firmly in the calibration cradle and then click the button labeled \"Calibrate\".\n"));
    EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
    EXPECT_FALSE(page.getLastStatus());
    EXPECT_EQ(page.calibrationButton()->Caption(), QStringLiteral("Calibrate"));
    EXPECT_EQ(page.cancelButton()->Caption(), DefaultLocalization::klCancel());
    EXPECT_EQ(page.calibrationButton()->geometry(), QRect(353, 243, 105, 31));
    EXPECT_EQ(page.cancelButton()->geometry(), QRect(220, 243, 105, 31));
    EXPECT_EQ(page.picture()->geometry(), QRect(13, 66, 200, 158));
    EXPECT_EQ(page.indicator()->identity(), QString::fromLatin1(c.name));
    EXPECT_TRUE(buttonsEnabled());
    page.Event_Close();
    calibration.reset();
  }
}

// Both later generations, each under its own framework name.
class CalibrationByModel : public CalibrationPageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CalibrationByModel, ACalibrationIsFollowedThroughTheInstrumentsAnswers) {
  auto dav = attachHandheld(GetParam());
  ASSERT_NE(dav, nullptr);
  const QString name = dav->name()->toText();
  auto& page = openCalibration();
  ASSERT_EQ(page.zaDavVersion(), name);
  NavigationBar::locked = true;

  click(page.calibrationButton());
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));  // the click itself changes nothing
  KvSimulatorRunFor(100);  // the instrument says it began
  EXPECT_EQ(statusText(), QStringLiteral("Calibrating..."));
  EXPECT_TRUE(buttonsDisabled());
  EXPECT_TRUE(NavigationBar::locked);
  EXPECT_TRUE(results.empty());

  settle();  // ... and that it ended
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(statusText(), QStringLiteral("Calibrated"));
  EXPECT_TRUE(buttonsEnabled());
  EXPECT_FALSE(NavigationBar::locked);
  // The program took over the instrument's success light.
  EXPECT_EQ(attribute(dav, "OnMeasurementSuccessNoLedIndication"), QStringLiteral("true"));
  // The page's own record of the state follows the indicator, which hears the
  // instrument calibrated on its own road.
  ASSERT_TRUE(waitFor([&] { return page.indicator()->Connected(); }));
  EXPECT_TRUE(page.getLastStatus());
  EXPECT_EQ(statusText(), QStringLiteral("Calibrated"));
}

TEST_P(CalibrationByModel, AFailedCalibrationIsReportedAsNotCalibrated) {
  auto dav = attachHandheld(GetParam());
  ASSERT_NE(dav, nullptr);
  KvSimulatorScriptCommandFailure(dav->name()->toText().toLatin1().constData(), "Calibrate", 14);
  openCalibration();
  click(calibration->calibrationButton());
  settle();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
  EXPECT_TRUE(buttonsEnabled());
}

TEST_P(CalibrationByModel, AHandheldThatGoesDuringItsCalibrationIsNotCalibrated) {
  auto dav = attachHandheld(GetParam());
  ASSERT_NE(dav, nullptr);
  const QByteArray name = dav->name()->toText().toLatin1();
  dav.reset();
  openCalibration();
  NavigationBar::locked = true;
  click(calibration->calibrationButton());
  KvSimulatorRunFor(100);
  ASSERT_EQ(statusText(), QStringLiteral("Calibrating..."));
  KvSimulatorDetach(name.constData());
  settle();
  // The answer still ends the calibration: the page is usable again and the
  // host hears of a failure.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
  EXPECT_TRUE(buttonsEnabled());
  EXPECT_FALSE(NavigationBar::locked);
}

INSTANTIATE_TEST_SUITE_P(Handhelds, CalibrationByModel, ::testing::Values("Za Dav 2", "Za Dav 3"));

TEST_F(CalibrationPageTest, AnswersWhileTheHostIsInactiveAreDroppedWhole) {
  attachHandheld("Za Dav 2");
  openCalibration();
  hostActive = false;
  click(calibration->calibrationButton());
  settle();
  // Neither answer reached the page: it never showed the calibration going on
  // and told the host nothing. Only the indicator, which hears the instrument
  // itself, brings the new state.
  ASSERT_TRUE(waitFor([&] { return calibration->indicator()->Connected(); }));
  EXPECT_TRUE(buttonsEnabled());
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(statusText(), QStringLiteral("Calibrated"));

  // Active for the start, not for the end: the page stays calibrating.
  hostActive = true;
  click(calibration->calibrationButton());
  KvSimulatorRunFor(100);
  EXPECT_EQ(statusText(), QStringLiteral("Calibrating..."));
  hostActive = false;
  settle();
  EXPECT_TRUE(buttonsDisabled());
  EXPECT_TRUE(results.empty());
  // A host that handles no activity question counts as inactive.
  calibration->getIsActive = nullptr;
  H::getZaDav()->doCalibrate();
  settle();
  EXPECT_TRUE(results.empty());
}

// The host leaves the page while the instrument calibrates: the page ends as
// a Cancel, usable again and saying what the instrument says, although the
// instrument's last answer never reaches it.
TEST_F(CalibrationPageTest, APageLeftDuringACalibrationEndsUsableAgain) {
  attachHandheld("Za Dav 2");
  openCalibration();
  NavigationBar::locked = true;
  click(calibration->calibrationButton());
  KvSimulatorRunFor(100);
  ASSERT_EQ(statusText(), QStringLiteral("Calibrating..."));
  ASSERT_TRUE(buttonsDisabled());
  hostActive = false;
  calibration->leaveUnfinished();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(buttonsEnabled());
  EXPECT_FALSE(NavigationBar::locked);
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
  settle();
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(buttonsEnabled());
}

TEST_F(CalibrationPageTest, APageListensOnlyToTheNameItOpenedWith) {
  attachHandheld("Za Dav 3");
  ASSERT_EQ(H::LastUsedZaDav, 3);
  ASSERT_NE(KvSimulatorAttach("Za Dav 2"), 0);
  settle();
  openCalibration();
  ASSERT_EQ(calibration->zaDavVersion(), QStringLiteral("Za Dav 3"));
  device(QStringLiteral("Za Dav"))->doCalibrate();
  settle();
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
  device(QStringLiteral("Za Dav 3"))->doCalibrate();
  settle();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(CalibrationPageTest, OtherAnswersChangeNothing) {
  auto dav = attachHandheld("Za Dav 2");
  openCalibration();
  dav->doSetMode(KvStringRef::fromText(QStringLiteral("SingleReflectance")));
  settle();
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
  EXPECT_TRUE(buttonsEnabled());
  EXPECT_TRUE(results.empty());
}

TEST_F(CalibrationPageTest, CancelTellsTheHostAndReleasesNavigationWithoutATouchOfTheInstrument) {
  attachHandheld("Za Dav 2");
  instest::Listener listener;
  listener.watchCommands(QStringLiteral("Za Dav"));
  openCalibration();
  NavigationBar::locked = true;
  click(calibration->cancelButton());
  settle();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(NavigationBar::locked);
  EXPECT_TRUE(listener.commands.empty());
}

TEST_F(CalibrationPageTest, CalibrateWithoutAHandheldDoesNothing) {
  openCalibration();
  click(calibration->calibrationButton());
  settle();
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
  EXPECT_TRUE(results.empty());
  calibration->updateCalibrationStatus();  // no instrument: the text stays
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
}

TEST_F(CalibrationPageTest, TheStatusIsWrittenOnlyWhenTheInstrumentsStateChanged) {
  auto dav = attachHandheld("Za Dav 2");
  openCalibration();
  calibration->updateCalibrationStatus();  // not calibrated, as recorded
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
  EXPECT_FALSE(calibration->getLastStatus());

  click(calibration->calibrationButton());
  KvSimulatorRunFor(100);
  ASSERT_EQ(statusText(), QStringLiteral("Calibrating..."));
  // Still not calibrated while it calibrates: the same state, the text stays.
  calibration->updateCalibrationStatus();
  EXPECT_EQ(statusText(), QStringLiteral("Calibrating..."));
  settle();
  // From here the indicator tells the page of each change of the instrument.
  ASSERT_TRUE(waitFor([&] { return calibration->indicator()->Connected(); }));
  EXPECT_EQ(statusText(), QStringLiteral("Calibrated"));
  EXPECT_TRUE(calibration->getLastStatus());
  KvSimulatorSetCalibrated("Za Dav", false);
  ASSERT_TRUE(waitFor([&] { return !calibration->indicator()->Connected(); }));
  EXPECT_EQ(statusText(), QStringLiteral("Not Calibrated"));
  EXPECT_FALSE(calibration->getLastStatus());
  KvSimulatorSetCalibrated("Za Dav", true);
  ASSERT_TRUE(waitFor([&] { return calibration->indicator()->Connected(); }));
  calibration->updateCalibrationStatus();  // the state as recorded: nothing more
  EXPECT_EQ(statusText(), QStringLiteral("Calibrated"));
  EXPECT_TRUE(calibration->getLastStatus());
}

} // namespace
