// The room's light read with the handheld's ambient head on the lighting page
// of a printer profiling run started through the main frame: the measured
// spectrum becomes the viewing lighting the profile build reads.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"

#include "instruments/DeviceIdentifiers.h"
#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/LightingParametersView.h"
#include "app/MainFrame.h"
#include "app/ModelFactory.h"
#include "core/SpectralColorValue.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"
#include "display/ZaDavIlluminant.h"
#include "TestPictures.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

namespace lightingrun {

// The base fixture supplies the frame, the chart model and the world used below; this class only
// adds short helpers for simulator time and panel buttons.
class LightingOnTheFrame : public pressloop::PressLoopTest {
 protected:
  static void runFor(int ms) { instrtest::runSimulatorFor(ms); }
  // Finds the button by object name. QPushButton::click does nothing on a disabled button, so a
  // step taken too early passes silently here and shows only in the later check that the
  // measurement was accepted.
  static void click(QWidget* panel, const char* name) {
    auto* button = panel->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
  }
};

using pressloop::temperatureOf;

}  // namespace lightingrun

using namespace lightingrun;

TEST_F(LightingOnTheFrame, TheAmbientHeadsReadingAt5000KelvinBecomesTheViewingLighting) {
  auto* model = frame->pages().lightingParametersModel.data();
  auto* view = frame->pages().lightingParametersView.data();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(view, nullptr);
  // The factory's shared viewing lighting is the one the page changes.
  EXPECT_EQ(&model->lighting(), &world.modelFactory->viewingConditions().first);

  // The light is set and the ambient head fitted before the page opens, so the panel meets a
  // device that is ready to read 5000 K.
  instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 800.0);
  instrtest::attach("Za Dav 3");
  instrtest::kvCall(VDT_FN(KvSimulatorSetHead), "Za Dav 3", "Ambient");
  pump();
  chartModel->setMeasurementDevice(0);
  frame->show();
  QApplication::setActiveWindow(frame.get());
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::LightingParameters)));
  ASSERT_TRUE(view->isVisible());
  ASSERT_NE(view->measurementPanel(), nullptr);
  EXPECT_EQ(view->measurementPanel()->identifier(), KorvelDevice::kKvDeviceIdentifierZaDav3());

  // The spies are made after the page is open, so signals sent while opening are not counted and
  // the first lock signal belongs to choosing Measure.
  QSignalSpy lock(view, &LightingParametersView::sgMeasurementInProgress);
  QSignalSpy white(view, &LightingParametersView::sgUpdateWhitePointValues);
  ASSERT_TRUE(QMetaObject::invokeMethod(view, "on_cbIlluminantType_activated", Q_ARG(int, 3)));
  ASSERT_EQ(lock.count(), 1);
  EXPECT_TRUE(lock.at(0).at(0).toBool());
  EXPECT_EQ(view->form().illuminantStackedWidget->currentWidget(), view->form().devicePage);
  ZaDavIlluminant* panel = view->measurementPanel();
  panel->resetPanel();
  // Time must pass between the clicks: calibration has to finish before measuring, and the reading
  // has to be in before it can be kept.
  runFor(1000);
  click(panel, "calibrateButton");
  runFor(2000);
  click(panel, "measureButton");
  runFor(3000);
  ASSERT_TRUE(panel->isMeasurementAccepted());
  click(panel, "keepMeasurementButton");

  // Keeping the reading sends the second lock signal, this time false, which releases what
  // choosing Measure had locked.
  ASSERT_EQ(lock.count(), 2);
  EXPECT_FALSE(lock.at(1).at(0).toBool());
  EXPECT_GE(white.count(), 1);
  EXPECT_TRUE(model->isMeasuredLighting());
  EXPECT_TRUE(model->hasMeasuredAmbient());
  // Read through the factory and not through the page's model, so the check covers the lighting
  // that is shared beyond the page.
  const LightingInfo& viewing = world.modelFactory->viewingConditions().first;
  EXPECT_EQ(viewing.kind(), LightingInfo::kSpectrum);
  // The temperature is worked out again from the stored spectrum, so anything from 4950 to 5050 K
  // passes.
  EXPECT_NEAR(temperatureOf(viewing.spectrum), 5000, 50);
  EXPECT_EQ(view->form().illuminantStackedWidget->currentWidget(), view->form().illuminantCurvePage);
  EXPECT_EQ(view->form().stackedWidget->currentWidget(), view->form().fromMeasurementPage);
  view->grab().save(vdt::test::picturePath(QStringLiteral("lighting-page-measured.png")));
}
