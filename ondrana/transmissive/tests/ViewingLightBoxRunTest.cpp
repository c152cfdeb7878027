// The viewing light-box step of the handheld film workflow entered through
// the main frame: the PLUS handheld on a simulated 6500 K viewing box reads
// its surface with the light off, then its light, which becomes the viewing
// lighting; textile film takes one reading of the ambient head instead.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"

#include "ui_TransmissiveViewingBacklightMeasurementView.h"

#include "widgets/ChromaticityWidget.h"
#include "printerprofile/LightingParametersModel.h"
#include "app/MainFrame.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "engine/VantorSDKWrapper.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"
#include "TestPictures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace viewingrun {

// Takes the page through whole measurements inside the main frame, with button clicks as the only
// way to measure and simulated time passing between them. A test sets the media type first, then
// enters the step, calibrates, arranges the simulated light and presses "Measure". Results are
// read from the record and the lighting model that the frame's page shares, so the tests also
// prove that a reading reaches the lighting.
class ViewingBoxOnTheFrame : public pressloop::PressLoopTest {
 protected:
  void SetUp() override {
    pressloop::PressLoopTest::SetUp();
    frame->startWorkflow(WorkflowKind::PrinterTransmissiveProfile, 1);
    page = frame->pages().viewingBacklightMeasurementView.data();
    lighting = frame->pages().viewingLightingModel.data();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(lighting, nullptr);
    // The record is reached through this model below, so it has to be the very one the page writes
    // to.
    ASSERT_EQ(page->lightingModel(), lighting);
    // The box is simulated at 6500 K before the instrument is attached; the light-on test expects
    // that temperature back.
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetLightBox), 1, 6500.0,
                                  1200.0, 0.0));
    instrtest::attach("Za Dav 3 LA");
    pump();
    frame->show();
    QApplication::setActiveWindow(frame.get());
  }
  // Enters the step by the frame's slot, called by name; invokeMethod() returns false if no such
  // slot takes the argument. A failed ASSERT in this helper leaves only the helper, and the test
  // goes on.
  void enterStep() {
    ASSERT_TRUE(
        QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TransmissiveBacklight)));
    ASSERT_TRUE(page->isVisible());
    instrtest::runSimulatorFor(1000);
  }
  static void light(bool on) {
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxOn), 1, on));
  }
  Ui::TransmissiveViewingBacklightMeasurementForm& ui() { return page->form(); }
  // Works only while the calibration page is showing, so the step must have been entered with an
  // uncalibrated instrument.
  void calibrate() {
    ASSERT_EQ(ui().stackedWidget->currentWidget(), ui().calibrationPage);
    ui().calibrateButton_2->click();
    instrtest::runSimulatorFor(3000);
  }

  // Both pointers are borrowed from the frame and must not be deleted here.
  TransmissiveViewingBacklightMeasurementView* page = nullptr;
  LightingParametersModel* lighting = nullptr;
};

using pressloop::temperatureOf;

}  // namespace viewingrun

using namespace viewingrun;

TEST_F(ViewingBoxOnTheFrame, LightOffThenLightOnGivesTheViewingLighting) {
  TestChartInfo& chart = *lighting->testChartInfo();
  chart.setMediaType(1);
  enterStep();
  // The click must write the choice into the record, which the next check reads.
  ui().rbMeasureViewingLightBox->click();
  EXPECT_TRUE(chart.getViewingLightboxMeasurementsUsed());
  instrtest::runSimulatorFor(1000);
  calibrate();
  ASSERT_EQ(ui().stackedWidget->currentWidget(), ui().measureSpotLightOffPage);

  // The lamp has to be switched before the button is pressed, since the reading is taken from the
  // box as it is at that moment.
  light(false);
  ui().measureLightOffBtn->click();
  instrtest::runSimulatorFor(3000);
  // On failure the last message box is printed, which usually tells why the page did not move on.
  ASSERT_EQ(ui().stackedWidget->currentWidget(), ui().measureSpotLightOnPage) << (boxes.empty() ? std::string() : boxes.back().toStdString());
  EXPECT_TRUE(ui().backlightReflectiveSpotMeasureStatus->isMeasureAgainVisible());

  light(true);
  ui().measureLightOnBtn->click();
  instrtest::runSimulatorFor(3000);
  EXPECT_EQ(ui().stackedWidget->currentWidget(), ui().illuminantPage);
  EXPECT_TRUE(ui().backlightEmissiveSpotMeasureStatus->isMeasureAgainVisible());
  ASSERT_FALSE(chart.getViewingEmissiveSpotPatches().isEmpty());
  // A patch in the list does not prove a reading, as patches can stand there unmeasured; the count
  // of measured colours does.
  EXPECT_GT(chart.getViewingEmissiveSpotPatches().first().measuredColorCount(), 0);
  EXPECT_GT(chart.getViewingReflectiveSpotPatches().first().measuredColorCount(), 0);
  EXPECT_TRUE(lighting->isMeasuredLighting());
  EXPECT_NEAR(temperatureOf(lighting->lighting().spectrum), 6500, 50);
  page->grab().save(vdt::test::picturePath(QStringLiteral("viewing-light-box-measured.png")));
}

// The choice of box is set in the record before the step is entered, so no radio button is clicked
// here.
TEST_F(ViewingBoxOnTheFrame, TextileReadsTheAmbientHead) {
  TestChartInfo& chart = *lighting->testChartInfo();
  chart.setMediaType(2);
  chart.setViewingLightboxMeasurementsUsed(true);
  // The ambient light is set to 5000 K while the simulated box stays at 6500 K. The temperature at
  // the end therefore shows which of the two was read.
  instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 1000.0);
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetHead), "Za Dav 3", "Ambient"));
  enterStep();
  EXPECT_TRUE(ui().measureStatusWidget2->isVisible());
  EXPECT_FALSE(ui().measureStatusWidget->isVisible());
  calibrate();
  ASSERT_EQ(ui().stackedWidget->currentWidget(), ui().backlightMeasurePage);
  ui().measureAmbientBtn->click();
  instrtest::runSimulatorFor(3000);
  EXPECT_TRUE(ui().backlightAmbientMeasureStatus->isMeasureAgainVisible());
  auto* luminance = ui().chromaticityWidget->findChild<QLabel*>(QStringLiteral("lblLuminance"));
  ASSERT_NE(luminance, nullptr);
  // An ambient level of 1000 gives 40 + 0.13 * 1000 = 170, in agreement with the table for
  // ambientLuminance().
  EXPECT_TRUE(luminance->text().contains(QStringLiteral("170 cd/m\u00b2"))) << luminance->text().toStdString();
  EXPECT_NEAR(temperatureOf(lighting->lighting().spectrum), 5000, 50);
  page->grab().save(vdt::test::picturePath(QStringLiteral("viewing-light-box-ambient.png")));
}
