// The uniformity correction of a display-profiling run on the hardware-
// calibrated "Calibrating Panel", whose corners are 27 % darker: after the
// test patches (which let the monitor go) the host shows the grid page, the
// simulated colorimeter is put on each cell and Next pressed; the grid page
// then starts the correction through the real monitor-calibration library,
// which switches the monitor's zone scaling on and flattens its corners.

#include "display/tests/DisplayRunSupport.h"
#include "display/DisplayControllers.h"

#include "display/BaseDisplayController.h"
#include "app/Customization.h"
#include "displayhardware/DisplayController.h"
#include "display/DisplayMeasurementView.h"
#include "settings/DisplaySelector.h"
#include "uniformity/DisplayUniformityPageView.h"
#include "core/DeviceColorValues.h"
#include "VirtualMonitor.h"

#include <QComboBox>

using namespace displayrun;

namespace uniformitycorrectionrun {

class CalibratingPanelUniformityRun : public DisplayRun {
 protected:
  void SetUp() override {
    DisplayRun::SetUp();
    if (HasFatalFailure())
      return;
    qputenv("VDT_TEMPERON_LIBRARY", QByteArray(TEMPERON_LIBRARY));
    vdt::binder::temperon().reset();
    ASSERT_EQ(VmReset(), VM_OK);
    ASSERT_EQ(VmAttach(0, "Calibrating Panel"), VM_OK);
    ASSERT_EQ(VmSetNonUniformity(0, 0.73, 0.0), VM_OK);
    VmIdentityInfo identity{};
    ASSERT_EQ(VmIdentity(0, &identity), VM_OK);
    for (DisplayProfileOptionsInfo* o : {&options, DisplayProfileOptionsInfo::instance()}) {
      o->displayText1 = QString::fromUtf8(identity.serial);
      o->displayText2 = QString::fromUtf8(identity.maker);
    }
    DisplayInfo calibrating;
    calibrating.name = QStringLiteral("Calibrating Panel");
    calibrating.displayIndex = 0;
    calibrating.serialNumber = options.displaySerialNumber();
    DisplaySelector::instance()->setDisplays({calibrating});
    // The creator table as an edition with hardware calibration fills it.
    DisplayControllers::setCreator(
        [](const DisplayInfo& display, QWidget*, const std::string& device) -> BaseDisplayController* {
          return display.name == QLatin1String("Calibrating Panel")
                     ? new DisplayController(DisplayProfileOptionsInfo::instance(), device)
                     : nullptr;
        });
    DisplayControllers::rebuild(nullptr);
    ASSERT_NE(dynamic_cast<DisplayController*>(DisplayControllers::forWindow(nullptr)), nullptr);
  }
  void TearDown() override {
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
    DisplaySelector::instance()->setDisplays(savedDisplays);
    DisplayControllers::setUniformityCorrectionSelected(false);
    DisplayRun::TearDown();
  }
  // What the panel shows in white at a global pixel.
  static double whiteY(const QPoint& at) {
    double xyz[3] = {};
    EXPECT_EQ(VmModelXYZ(0, 255, 255, 255, at.x(), at.y(), xyz), VM_OK);
    return xyz[1];
  }
  static KvCT::Patch runPatch(int r, int g, int b, const QPoint& at) {
    double xyz[3] = {};
    EXPECT_EQ(VmModelXYZ(0, r, g, b, at.x(), at.y(), xyz), VM_OK);
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue(std::vector<double>{double(r), double(g), double(b)}));
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(std::vector<double>{xyz[0], xyz[1], xyz[2]}));
    return patch;
  }

  QList<DisplayInfo> savedDisplays = DisplaySelector::instance()->displays();
};

TEST_F(CalibratingPanelUniformityRun, TheGridPageEndsWithZoneScalingOnAndFlatCorners) {
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  // The correction grid chosen on the measuring page.
  auto* measuring = frame->pages().displayMeasurementView.data();
  ASSERT_NE(measuring, nullptr);
  // Shown, the page finds the models its choice goes to.
  measuring->show();
  QCoreApplication::processEvents();
  QComboBox* grids = measuring->form().cbxUniformityCorrectionGrid;
  if (grids->findData(0) < 0)
    grids->addItem(QStringLiteral("3x3 Grid"), 0);
  grids->setCurrentIndex(grids->findData(0));
  ASSERT_TRUE(loop->uniformityCorrection());
  ASSERT_TRUE(uniformity.uniformityCorrection);
  ASSERT_TRUE(uniformity.createUniformityPatches(0));
  // The run's primaries and white, read at the centre.
  const QPoint centre = screen.center();
  record.currentPatchList = {runPatch(255, 0, 0, centre), runPatch(0, 255, 0, centre), runPatch(0, 0, 255, centre),
                             runPatch(255, 255, 255, centre)};

  // The test patches are done and ask for the grid; they let the monitor go.
  ASSERT_TRUE(QMetaObject::invokeMethod(host, "onGetUniformityMeasurements"));
  ASSERT_TRUE(waitForPage("QeD3DisplayUniformityPageView"));
  auto* cells = qobject_cast<DisplayUniformityPageView*>(host->currentPage());
  ASSERT_NE(cells, nullptr);
  QSignalSpy corrected(cells, &DisplayUniformityPageView::sgUniformityCorrectionComplete);
  const int count = int(cells->cells().size());
  ASSERT_EQ(count, 9);
  QList<QPoint> centres;
  for (const UniformityCell& cell : cells->cells())
    centres << cells->mapToGlobal(cell.rect.center());
  const double cornerBefore = whiteY(centres[0]) / whiteY(centre);
  ASSERT_LT(cornerBefore, 0.9);
  for (int k = 0; k < count; ++k) {
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return indicator() && indicator()->nextButton()->isEnabled(); }))
        << "Next stays off at cell " << k;
    placeInstrument(centres[k]);
    indicator()->nextButton()->click();
    ASSERT_TRUE(vdt::test::runEventsUntil(
        [&] { return !corrected.isEmpty() || (!cells->isMeasuring() && cells->cellIndex() == k + 1); }, 20000))
        << "cell " << k << " was not read";
  }
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !corrected.isEmpty(); }, 20000));
  EXPECT_TRUE(corrected.first().at(0).toBool()) << boxes.join('\n').toStdString();

  uint16_t scale[3 * VM_ZONE_COUNT] = {};
  int32_t on = 0;
  ASSERT_EQ(VmGetZoneScaling(0, scale, 3 * VM_ZONE_COUNT, &on), VM_OK);
  EXPECT_EQ(on, 1);
  // Re-measured at the cells' centres: the corners within 2 % of the centre.
  const double middle = whiteY(centres[4]);
  for (int corner : {0, 2, 6, 8}) {
    const double y = whiteY(centres[corner]);
    EXPECT_LT(std::abs(y - middle) / middle, 0.02) << corner << ": " << y << " against " << middle;
  }
}

}  // namespace uniformitycorrectionrun
