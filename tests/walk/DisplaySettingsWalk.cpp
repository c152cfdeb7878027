// Advanced mode's Display Settings over a finished run that no file keeps,
// with the user's clicks alone: a white or luminance measured on the page
// and kept asks the one question once, and Stay goes no further; a
// luminance the user set without a question (the slider of "Custom...")
// stays through a Stay on another setting, and the profile is built to it;
// and the door walk of the page, its saved luminance measurements listed.
#include "DisplayWalk.h"

#include "app/MainFrame.h"
#include "core/MeasuredColorValue.h"
#include "core/YxyColorValue.h"
#include "formats/cxf3/CxfLightingExport.h"
#include "settings/WorkspaceUtilities.h"
#include "measurement/MeasurementWidgetForm.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <lcms2.h>

namespace walk {

namespace {

const QString kSettingsRunUnkept = QStringLiteral("no profile or measurement file keeps its readings");
const QString kMeasuredData = QStringLiteral("You currently have measured data.");

// Advanced mode's Display Profiling with the colorimeter, from wherever the
// walk before left the program: Display Settings shown.
void startProProfiling(DisplayWalk& walk) {
  if (!DisplayWalk::shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  if (!DisplayWalk::shown(QStringLiteral("btnDisplayProfiling")))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseDisplayInstrument(QStringLiteral("QeDisplay")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnDisplayProfiling")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 16 && DisplayWalk::shown(QStringLiteral("whitePointComboBox")); },
                        20000))
      << DisplayWalk::describeScreen();
}

// The settings steps as they stand by Next, and the run of the patches
// alone to its end; the Measurement step shown.
void measureTheRun(DisplayWalk& walk) {
  for (int next = 0; next < 6 && currentStep() != 19; ++next) {
    const int at = currentStep();
    ASSERT_NO_FATAL_FAILURE(walk.clickNext());
    ASSERT_TRUE(waitUntil([at] { return currentStep() != at; }, 20000)) << DisplayWalk::describeScreen();
  }
  ASSERT_NO_FATAL_FAILURE(walk.measure(false, false));
}

// The step of that number by its button in the workflow pane; Display
// Settings says first that it holds measured data.
void toStep(int step) {
  auto* pane = DisplayWalk::frame()->findChild<WorkflowView*>(QStringLiteral("_workflowFrame"));
  ASSERT_NE(pane, nullptr);
  WorkflowButton* button = nullptr;
  for (WorkflowButton* each : pane->stepOrder())
    if (toNumber(each->step) == step && each->isVisible() && each->isEnabled())
      button = each;
  ASSERT_NE(button, nullptr) << "no button of step " << step << "\n" << DisplayWalk::describeScreen();
  const auto told = answers::message(kMeasuredData, QStringLiteral("OK"));
  click(button);
  ASSERT_TRUE(waitUntil([step] { return currentStep() == step; }, 20000)) << DisplayWalk::describeScreen();
  waitUntilQuiet();
  if (step == 16)
    EXPECT_TRUE(*told) << "Display Settings did not say it holds measured data";
  answers::forget(told);
}

// The luminance typed into the slider's field of "Custom...", as a user
// types it and goes on.
void typeLuminance(const QString& cdm2) {
  auto* field = DisplayWalk::shown<QLineEdit>(QStringLiteral("luminanceSliderTss_lineEdit"));
  ASSERT_NE(field, nullptr) << DisplayWalk::describeScreen();
  // The user's click into the field makes the window the active one again
  // after the run's own window: only there does Tab leave the field.
  if (QApplication::activeWindow() != field->window())
    field->window()->activateWindow();
  ASSERT_TRUE(waitUntil([field] { return QApplication::activeWindow() == field->window(); }, 5000));
  ASSERT_NO_FATAL_FAILURE(typeInto(field, cdm2));
  QTest::keyClick(field, Qt::Key_Tab);
  waitUntilQuiet();
}

// The luminance the profile's own tag holds, in cd/m²; -1 without one.
double profileLuminance(const QString& profile) {
  cmsHPROFILE opened = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
  if (!opened)
    return -1;
  const auto* luminance = static_cast<const cmsCIEXYZ*>(cmsReadTag(opened, cmsSigLuminanceTag));
  const double Y = luminance ? luminance->Y : -1;
  cmsCloseProfile(opened);
  return Y;
}

// "Measure..." chosen in that box of Display Settings, the reading taken on
// the page's own instrument panel and Keep Measurement pressed, its question
// (if any) answered with that button. The questions asked meanwhile.
int measureAndKeep(DisplayWalk& walk, const QString& comboName, const QString& answer) {
  const int before = MeasurementWidgetForm::readingsQuestionsAsked();
  [&] {
    ASSERT_NO_FATAL_FAILURE(walk.chooseItem(comboName, QStringLiteral("Measure..."), false));
    waitUntilQuiet();
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("measureButton"), 60000));
    ASSERT_TRUE(waitUntil(
        [] {
          auto* keep = DisplayWalk::shown<QAbstractButton>(QStringLiteral("keepMeasurementButton"));
          return keep && keep->isEnabled();
        },
        60000))
        << "nothing to keep\n" << DisplayWalk::describeScreen();
    answers::message(kSettingsRunUnkept, answer);
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("keepMeasurementButton")));
    waitUntilQuiet();
  }();
  answers::forgetExpected();
  return MeasurementWidgetForm::readingsQuestionsAsked() - before;
}

}  // namespace

// Advanced mode's Display Settings on "Ideal" with the colorimeter: the walk
// of its doors over a run, and the door walk of the page.
class BaseWalkDisplaySettings : public DisplayWalk {};

// One run, measured to 100 cd/m² set on the slider of "Custom..." (below
// what the monitor reaches) and kept by no file, over which the user changes
// the targets on Display Settings:
// - the slider moved to 80 asks nothing; another white point then, answered
//   Stay, keeps the run and its white, and the luminance stays 80;
// - "Measure..." of the white, then of the luminance, measured on the page
//   and Keep Measurement pressed: each asks the one question once, and Stay
//   keeps the run by count and value and the page as it was, "Use luminance
//   from white point measurements" as unoffered as before;
// - the profile built afterwards holds the 80 cd/m² set (its luminance tag).
TEST_F(BaseWalkDisplaySettings, DisplaySettingsOverAnUnkeptRunAskOnceAndStayPutsBackOnlyItsOwnSetting) {
  ASSERT_NO_FATAL_FAILURE(startProProfiling(*this));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("luminanceComboBox"), QStringLiteral("Custom...")));
  ASSERT_NO_FATAL_FAILURE(typeLuminance(QStringLiteral("100")));
  ASSERT_NO_FATAL_FAILURE(measureTheRun(*this));
  const QList<double> held = displayRunReadings();
  ASSERT_FALSE(held.isEmpty()) << "the run left no reading";
  ASSERT_NO_FATAL_FAILURE(toStep(16));
  auto* field = shown<QLineEdit>(QStringLiteral("luminanceSliderTss_lineEdit"));
  ASSERT_NE(field, nullptr) << describeScreen();
  ASSERT_EQ(field->text(), QStringLiteral("100"));

  // The slider, then a Stay on the white.
  ASSERT_NO_FATAL_FAILURE(typeLuminance(QStringLiteral("80")));
  EXPECT_EQ(displayRunReadings(), held) << "the slider let the run go";
  EXPECT_TRUE(answers::unexpected().isEmpty()) << "the slider asked: "
                                               << answers::unexpected().join(QLatin1Char('|')).toStdString();
  auto* white = shown<QComboBox>(QStringLiteral("whitePointComboBox"));
  ASSERT_NE(white, nullptr);
  const QString whiteBefore = white->currentText();
  const QString d50 = QStringLiteral("CIE Illuminant D50"), d65 = QStringLiteral("CIE Illuminant D65");
  const auto stayed = answers::message(kSettingsRunUnkept, QStringLiteral("Yes"));
  ASSERT_NO_FATAL_FAILURE(chooseItem(white->objectName(), whiteBefore == d50 ? d65 : d50, false));
  waitUntilQuiet();
  EXPECT_TRUE(*stayed) << "another white asked nothing";
  answers::forgetExpected();
  EXPECT_EQ(white->currentText(), whiteBefore) << "Stay: the white the run was measured with went";
  EXPECT_EQ(displayRunReadings(), held) << "Stay: the run went";
  EXPECT_EQ(field->text(), QStringLiteral("80")) << "Stay on the white put the luminance the user set back";
  keepScreenshot(QStringLiteral("BaseWalkDisplaySettings.TheSliderStayed"));

  // A white and a luminance measured on the page and kept, answered Stay.
  for (const QString& comboName : {QStringLiteral("whitePointComboBox"), QStringLiteral("luminanceComboBox")}) {
    SCOPED_TRACE(comboName.toStdString());
    auto* box = shown<QComboBox>(comboName);
    ASSERT_NE(box, nullptr) << describeScreen();
    const QString before = box->currentText();
    auto* sameAsWhite = frame()->findChild<QCheckBox*>(QStringLiteral("chkSameAsWhite"));
    ASSERT_NE(sameAsWhite, nullptr);
    const bool offeredBefore = sameAsWhite->isVisible() && sameAsWhite->isEnabled();
    int asked = 0;
    ASSERT_NO_FATAL_FAILURE(asked = measureAndKeep(*this, comboName, QStringLiteral("Yes")));
    EXPECT_EQ(asked, 1) << "Keep Measurement asked " << asked << " times: "
                        << answers::unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(displayRunReadings(), held) << "Stay: the readings went";
    EXPECT_EQ(box->currentText(), before) << "Stay: the page does not show the setting as it was";
    EXPECT_EQ(sameAsWhite->isVisible() && sameAsWhite->isEnabled(), offeredBefore)
        << "Stay: \"Use luminance from white point measurements\" is offered as it was not before";
    auto* luminance = shown<QLineEdit>(QStringLiteral("luminanceSliderTss_lineEdit"));
    EXPECT_TRUE(luminance && luminance->text() == QStringLiteral("80")) << "Stay put the luminance set back";
    answers::forgetExpected();
  }
  keepScreenshot(QStringLiteral("BaseWalkDisplaySettings.KeepMeasurementStayed"));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // The profile of the run, built to the luminance set.
  ASSERT_NO_FATAL_FAILURE(toStep(19));
  QString profile;
  ASSERT_NO_FATAL_FAILURE(saveProfile(QStringLiteral("Stay at 80.icc"), &profile));
  EXPECT_NEAR(profileLuminance(profile), 80.0, 1.0) << profile.toStdString();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The door walk of Display Settings over a finished run that no file keeps
// (the Measurement and ICC Profile steps are DisplayWalkDoors' and
// BaseWalkDisplayQADoors'): the run measured to a saved luminance
// measurement, so that the list of them is on the page, and the walk on
// the page itself. Its pairs take the list, the sliders, the check boxes,
// and the "Measure..." choices measured and kept.
TEST_F(BaseWalkDisplaySettings, EveryControlOfDisplaySettingsOverAFinishedRunKeepsItOrAsksFirst) {
  // Saved luminance measurements, written by the program's own writer where
  // its instrument page saves them.
  const QString ambient = WorkspaceUtilities::colorimeterAmbientMeasurementsPath();
  ASSERT_TRUE(QDir().mkpath(ambient)) << ambient.toStdString();
  for (const auto& [name, luminance] :
       {std::pair{"Door room", 110.0}, std::pair{"Door office", 100.0}, std::pair{"Door studio", 90.0}}) {
    KvCT::MeasuredColorValue reading(eIlluminationEmissive, nullptr);
    reading.addColorValue(new KvCT::YxyColorValue(luminance, 0.3127, 0.3290));
    ASSERT_TRUE(saveMeasuredColorToCxf(reading, QDir(ambient).filePath(QLatin1String(name) + QStringLiteral(".cxf"))));
  }
  const auto measured = [this] {
    ASSERT_NO_FATAL_FAILURE(startProProfiling(*this));
    ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("luminanceComboBox"), QStringLiteral("Saved...")));
    ASSERT_NO_FATAL_FAILURE(measureTheRun(*this));
    ASSERT_NO_FATAL_FAILURE(toStep(16));
  };
  DoorOptions doors;
  doors.readingsHeld = displayRunHeld;
  doors.notices << kMeasuredData;
  doors.otherSteps = false;
  // Remove deletes the saved measurement the list shows, unasked, as it
  // should; pressed before the list's doors, it would take the files their
  // items and pairs read.
  doors.leftOut << QStringLiteral("rmLumMeasureButton") << QStringLiteral("rmWhiteMeasureButton");
  everyDoorKeepsTheReadings(measured, 16, kSettingsRunUnkept, doors);
}

}  // namespace walk
