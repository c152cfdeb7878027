// Display Settings over a finished run that no file keeps, with the user's
// clicks alone: a white or luminance measured on the page and kept asks the
// one question once, and Stay goes no further; a luminance the user set
// without a question (the slider of "Custom...") stays through a Stay on
// another setting, and the profile is built to it.
#include "DisplayWalk.h"

#include "app/MainFrame.h"
#include "measurement/MeasurementWidgetForm.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <lcms2.h>

namespace walk {

namespace {

const QString kRunUnkept = QStringLiteral("no profile or measurement file keeps its readings");
const QString kMeasuredData = QStringLiteral("You currently have measured data.");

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
    answers::message(kRunUnkept, answer);
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("keepMeasurementButton")));
    waitUntilQuiet();
  }();
  answers::forgetExpected();
  return MeasurementWidgetForm::readingsQuestionsAsked() - before;
}

}  // namespace

// Keep Measurement of a white, then of a luminance, measured on Display
// Settings over a finished run no file keeps: each asks the one question
// once; Stay keeps the run by count and value and the page as it was, the
// white's luminance box ("Use luminance from white point measurements") as
// unoffered as before. No to the white's question lets the run go at once,
// and nothing asks again.
TEST_F(DisplayWalkIdeal, KeepMeasurementOverAnUnkeptRunAsksOnceAndStayGoesNoFurther) {
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(measure(false, false));
  const QList<double> held = displayRunReadings();
  ASSERT_FALSE(held.isEmpty()) << "the run left no reading";
  ASSERT_NO_FATAL_FAILURE(toStep(16));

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
    keepScreenshot(QStringLiteral("DisplayWalkIdeal.KeepMeasurementStayed"));
    answers::forgetExpected();
  }
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // No: the run goes with the one answer, and the measured white is the
  // target.
  int asked = 0;
  ASSERT_NO_FATAL_FAILURE(asked = measureAndKeep(*this, QStringLiteral("whitePointComboBox"), QStringLiteral("No")));
  EXPECT_EQ(asked, 1) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(displayRunReadings().isEmpty()) << "No kept the run";
  EXPECT_EQ(shown<QComboBox>(QStringLiteral("whitePointComboBox"))->currentText(), QStringLiteral("From Measurement"));
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  answers::forgetExpected();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The run measured to 130 cd/m² set on the slider of "Custom..."; over it
// the slider moved to 170 (no question), then another white point answered
// Stay: the luminance stays 170, and the profile built afterwards holds it
// (its luminance tag).
TEST_F(DisplayWalkIdeal, ALuminanceSetOnTheSliderStaysThroughAStayOnTheWhite) {
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("luminanceComboBox"), QStringLiteral("Custom...")));
  ASSERT_NO_FATAL_FAILURE(typeLuminance(QStringLiteral("130")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(measure(false, false));
  const QList<double> held = displayRunReadings();
  ASSERT_FALSE(held.isEmpty()) << "the run left no reading";
  ASSERT_NO_FATAL_FAILURE(toStep(16));
  auto* field = shown<QLineEdit>(QStringLiteral("luminanceSliderTss_lineEdit"));
  ASSERT_NE(field, nullptr) << describeScreen();
  ASSERT_EQ(field->text(), QStringLiteral("130"));

  ASSERT_NO_FATAL_FAILURE(typeLuminance(QStringLiteral("170")));
  EXPECT_EQ(displayRunReadings(), held) << "the slider let the run go";
  EXPECT_TRUE(answers::unexpected().isEmpty()) << "the slider asked: "
                                               << answers::unexpected().join(QLatin1Char('|')).toStdString();
  auto* white = shown<QComboBox>(QStringLiteral("whitePointComboBox"));
  ASSERT_NE(white, nullptr);
  const QString whiteBefore = white->currentText();
  const QString d50 = QStringLiteral("CIE Illuminant D50"), d65 = QStringLiteral("CIE Illuminant D65");
  const auto stayed = answers::message(kRunUnkept, QStringLiteral("Yes"));
  ASSERT_NO_FATAL_FAILURE(chooseItem(white->objectName(), whiteBefore == d50 ? d65 : d50, false));
  waitUntilQuiet();
  EXPECT_TRUE(*stayed) << "another white asked nothing";
  answers::forgetExpected();
  EXPECT_EQ(white->currentText(), whiteBefore) << "Stay: the white the run was measured with went";
  EXPECT_EQ(displayRunReadings(), held) << "Stay: the run went";
  EXPECT_EQ(field->text(), QStringLiteral("170")) << "Stay on the white put the luminance the user set back";
  keepScreenshot(QStringLiteral("DisplayWalkIdeal.TheSliderStayed"));

  // The profile of the run, built to the luminance set.
  ASSERT_NO_FATAL_FAILURE(toStep(19));
  QString profile;
  ASSERT_NO_FATAL_FAILURE(saveProfile(QStringLiteral("Stay at 170.icc"), &profile));
  EXPECT_NEAR(profileLuminance(profile), 170.0, 0.5) << profile.toStdString();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

}  // namespace walk
