/*
 * Checks the status panels by looking up their child labels by object name and comparing text and
 * pictures. A panel starts in its not-found display; deviceAvailable hands it a controller for a
 * simulated instrument, and further calls report calibration, errors and measurements. Pictures
 * are compared by pixmap cache key with those the panel itself offers. The expected wording and
 * pictures differ from panel to panel, so each kind has its own test.
 */
#include "instruments/BrioDeviceController.h"
#include "instruments/tests/ConversationSupport.h"
#include "instruments/DeviceErrorMessage.h"
#include "instruments/DeviceStatusControls.h"
#include "measurement/MeasurementModel.h"
#include "instruments/QeD3DeviceController.h"
#include "instruments/QeSortaDeviceController.h"
#include "instruments/QeTarvoDeviceController.h"
#include "core/TestChartInfo.h"
#include "core/WorkflowSettings.h"
#include "instruments/ZaDavDeviceController.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QLabel>

using namespace convtest;
using Picture = DeviceStatusControlBase::Picture;

namespace {

// The names are part of what is tested: a label renamed in a panel has to be renamed here too.
// EXPECT is used because ASSERT cannot stand in a function that returns a value.
QLabel* panelLabel(const QWidget& panel, const char* name) {
  auto* l = panel.findChild<QLabel*>(QLatin1String(name));
  EXPECT_NE(l, nullptr) << name;
  return l;
}

// Copies of a QPixmap share their cache key, so equal keys mean the same picture was set; equal
// pixels loaded separately would not match. 0 stands for a label without a picture.
qint64 shownKey(const QWidget& panel, const char* name) {
  const QPixmap p = panelLabel(panel, name)->pixmap(Qt::ReturnByValue);
  return p.isNull() ? 0 : p.cacheKey();
}

// Follows the same rule for null as shownKey. A picture that failed to load would therefore match
// an empty label, which is why the first test checks the sizes of the pictures.
qint64 pictureKey(const QPixmap& p) { return p.isNull() ? 0 : p.cacheKey(); }

QString labelText(const QWidget& panel, const char* name) { return panelLabel(panel, name)->text(); }

using PanelWithInstrument = SimulatedInstruments;

} // namespace

TEST(DeviceStatusPanel, LayeredLabelsOfTheStrip) {
  struct Geometry {
    const char* name;
    QRect rect;
  };
  // The picture labels lie on top of each other over the full strip and the three text labels sit
  // inside it. lblKvGA is 392 wide, 60 more than the panel.
  const Geometry labels[] = {
      {"lblBackground", {0, 0, 332, 92}}, {"lblDevice", {0, 0, 332, 92}},     {"lblScanMode", {0, 0, 332, 92}},
      {"lblNoFilter", {0, 0, 332, 92}},   {"lblCalibrationStatus", {0, 0, 332, 92}},
      {"lblWarning", {0, 0, 332, 92}},    {"lblUVCut", {0, 0, 332, 92}},      {"lblBarCode", {0, 0, 332, 92}},
      {"lblPageIcon", {0, 0, 332, 92}},   {"lblTitle", {85, 12, 240, 16}},    {"lblStatusMessage", {70, 26, 255, 41}},
      {"lblPageNumber", {295, 68, 30, 20}}, {"lblKvGA", {0, 0, 392, 92}},
  };
  // Set before the panel is built, since the title is composed from this name at construction. The
  // settings object is shared and keeps the name after the test.
  WorkflowSettings::instance()->setDefaultDisplayDeviceName(QStringLiteral("QeDisplay PLUS"));
  QeD3DeviceStatusControl panel;
  EXPECT_EQ(panel.objectName(), QStringLiteral("DeviceStatusBaseWidget"));
  EXPECT_EQ(panel.size(), QSize(332, 92));
  EXPECT_EQ(panel.minimumHeight(), 92);
  for (const Geometry& g : labels) {
    SCOPED_TRACE(g.name);
    EXPECT_EQ(panelLabel(panel, g.name)->geometry(), g.rect);
  }
  // Every panel starts in the not-found display.
  EXPECT_EQ(labelText(panel, "lblTitle"), QStringLiteral("QeDisplay PLUS not found"));
  EXPECT_EQ(labelText(panel, "lblStatusMessage"),
            QStringLiteral("Please connect your measurement instrument to your computer."));
  EXPECT_EQ(shownKey(panel, "lblDevice"), pictureKey(panel.picture(Picture::NoDevice)));
  EXPECT_EQ(shownKey(panel, "lblCalibrationStatus"), 0);
  EXPECT_EQ(shownKey(panel, "lblKvGA"), 0);
  EXPECT_EQ(shownKey(panel, "lblBarCode"), 0);
  EXPECT_EQ(shownKey(panel, "lblBackground") != 0, true);
  EXPECT_TRUE(panelLabel(panel, "lblPageNumber")->isHidden());
  EXPECT_TRUE(panelLabel(panel, "lblPageIcon")->isHidden());

  panel.setPageProgress(3, 12);
  EXPECT_EQ(labelText(panel, "lblPageNumber"), QStringLiteral("3/12"));
  EXPECT_FALSE(panelLabel(panel, "lblPageNumber")->isHidden());
  EXPECT_FALSE(panelLabel(panel, "lblPageIcon")->isHidden());
  // -1 hides the number, while 0 is shown like any other page. Hiding must therefore not be tied
  // to zero.
  panel.setPageNumber(-1);
  EXPECT_TRUE(panelLabel(panel, "lblPageNumber")->isHidden());
  panel.setPageNumber(0);
  EXPECT_EQ(labelText(panel, "lblPageNumber"), QStringLiteral("0"));
  EXPECT_FALSE(panelLabel(panel, "lblPageIcon")->isHidden());

  // The pictures are the shipped resources, each a 332 x 92 layer.
  for (int p = 0; p < Picture::PictureCount; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(panel.picture(Picture(p)).size(), QSize(332, 92));
    EXPECT_TRUE(panel.picture(Picture(p)).hasAlphaChannel());
  }
  // The status checks of the handheld panel tell -1 from 0 by these two pictures, so they have to
  // differ.
  EXPECT_NE(pictureKey(panel.picture(Picture::NotCalibrated)), pictureKey(panel.picture(Picture::NotCalibratedSecond)));
  EXPECT_FALSE(panel.ownDevicePicture().isNull());
  EXPECT_EQ(QPixmap(QStringLiteral(":/Qeg2style/ZEZ-UVcut-330x90.png")).size(), QSize(330, 90));
}

TEST_F(PanelWithInstrument, HandheldPanelShowsCalibrationModeAndErrors) {
  instrtest::attach("Za Dav 2");
  // Set before the controller is made, so that it finds this condition from the start.
  instrtest::setAttribute("Za Dav", "IlluminationMode", "1");  // M0, UV included
  auto c = make<KorvelDevice::ZaDavGen2DeviceController>();
  ZaDavDeviceStatusControl panel;
  EXPECT_EQ(labelText(panel, "lblTitle"), QStringLiteral("ZaDav 2 not found"));
  panel.deviceAvailable(c.get());
  EXPECT_EQ(shownKey(panel, "lblDevice"), pictureKey(panel.secondGenerationPicture()));
  EXPECT_EQ(shownKey(panel, "lblKvGA"), pictureKey(panel.picture(Picture::CalibrationStandard)));
  // An instrument that has not been calibrated is a state, not an error: the title and the
  // calibration picture show it and the warning layer stays empty.
  EXPECT_EQ(shownKey(panel, "lblWarning"), 0);
  EXPECT_EQ(shownKey(panel, "lblScanMode"), pictureKey(panel.picture(Picture::SingleScan)));
  EXPECT_EQ(shownKey(panel, "lblUVCut"), pictureKey(panel.picture(Picture::ConditionM0)));
  EXPECT_EQ(labelText(panel, "lblTitle"), QStringLiteral("Device not calibrated"));
  EXPECT_EQ(shownKey(panel, "lblCalibrationStatus"), pictureKey(panel.picture(Picture::NotCalibrated)));

  struct Case {
    int status;
    const char* title;
    Picture picture;
  };
  // The order matters. Status 5 must follow 1, because it is expected to leave the title and
  // picture of 1 in place; after 0 the same rule would give "Device not calibrated".
  for (const Case& k : {Case{1, "Device ready", Picture::Calibrated},
                        Case{5, "Device ready", Picture::Calibrated},  // unknown: unchanged
                        Case{-1, "Device not calibrated", Picture::NotCalibratedSecond},
                        Case{0, "Device not calibrated", Picture::NotCalibrated}}) {
    SCOPED_TRACE(k.status);
    panel.calibrationStatusChanged(c.get(), k.status);
    EXPECT_EQ(labelText(panel, "lblTitle"), QString::fromUtf8(k.title));
    EXPECT_EQ(shownKey(panel, "lblCalibrationStatus"), pictureKey(panel.picture(k.picture)));
  }
  EXPECT_EQ(labelText(panel, "lblStatusMessage"), QStringLiteral("Calibrating device..."));

  panel.clearError();
  // Code 0 means no error, so neither mark nor text may appear. The panel is cleared first because
  // the calibration message checked above is still showing.
  panel.deviceError(c.get(), 0);
  EXPECT_EQ(shownKey(panel, "lblWarning"), 0);
  EXPECT_TRUE(labelText(panel, "lblStatusMessage").isEmpty());
  panel.deviceError(c.get(), 25);
  EXPECT_EQ(shownKey(panel, "lblWarning"), pictureKey(panel.picture(Picture::ErrorMark)));
  EXPECT_EQ(labelText(panel, "lblStatusMessage"), deviceErrorMessage(25));
  // A code without a text of its own still reaches the user, through the catch-all message.
  panel.deviceError(c.get(), 4711);
  EXPECT_EQ(labelText(panel, "lblStatusMessage"), QStringLiteral("An unknown device error has occurred"));

  // Second-generation hardware: the white-tile hint.
  panel.calibrationFinished(c.get(), 5);
  EXPECT_TRUE(labelText(panel, "lblStatusMessage").startsWith(QStringLiteral("...error during calibration. Make sure")));
  // A calibration that ends with 0 takes the error mark away by itself, with no call to
  // clearError.
  panel.calibrationFinished(c.get(), 0);
  EXPECT_EQ(shownKey(panel, "lblWarning"), 0);

  panel.showDeviceNotFound();
  EXPECT_EQ(shownKey(panel, "lblDevice"), pictureKey(panel.picture(Picture::NoDevice)));
  // Going back to not found has to empty the mode and condition layers too, or they would describe
  // an instrument that is gone.
  EXPECT_EQ(shownKey(panel, "lblScanMode"), 0);
  EXPECT_EQ(shownKey(panel, "lblUVCut"), 0);
}

// The controller class is the same as in the test before; the picture and the message follow the
// attached hardware. The text is compared in full here, so the longer hint of the second
// generation would fail.
TEST_F(PanelWithInstrument, FirstGenerationPictureAndShortCalibrationMessage) {
  instrtest::attach("Za Dav 1");
  auto c = make<KorvelDevice::ZaDavGen2DeviceController>();
  ZaDavDeviceStatusControl panel;
  panel.deviceAvailable(c.get());
  EXPECT_EQ(shownKey(panel, "lblDevice"), pictureKey(panel.firstGenerationPicture()));
  panel.calibrationFinished(c.get(), 5);
  EXPECT_EQ(labelText(panel, "lblStatusMessage"), QStringLiteral("...error during calibration."));
  // The variant panel shows the second generation whatever is attached.
  ZaDav2DeviceStatusControl second;
  second.deviceAvailable(c.get());
  EXPECT_EQ(shownKey(second, "lblDevice"), pictureKey(second.secondGenerationPicture()));
}

TEST_F(PanelWithInstrument, CompactInstrumentInTheHandheldPanelShowsNoDevicePicture) {
  instrtest::attach("ColorBrio");
  auto c = make<KorvelDevice::BrioDeviceController>();
  ZaDavDeviceStatusControl panel;
  panel.deviceAvailable(c.get());
  // Neither generation fits this instrument, so the layer is left empty and no handheld is shown
  // in its place.
  EXPECT_EQ(shownKey(panel, "lblDevice"), 0);
}

TEST_F(PanelWithInstrument, ThirdGenerationPanelNamesTheChartsInstrument) {
  // Without a model there is no chart to name an instrument, so the panel falls back to its
  // general title.
  ZaDav3DeviceStatusControl without(nullptr);
  EXPECT_EQ(labelText(without, "lblTitle"), QStringLiteral("ZaDav 3 not found"));
  // The chart and the model are passed on as bare pointers. Declared before the panel, they are
  // destroyed after it.
  TestChartInfo chart;
  chart.setMeasurementDevice(eZaDav3PlusM3);
  MeasurementModel model;
  model.setTestChartInfo(&chart);
  ZaDav3DeviceStatusControl with(&model);
  EXPECT_EQ(labelText(with, "lblTitle"), QStringLiteral("ZaDav 3 PLUS M3 not found"));

  instrtest::attach("Za Dav 3");
  auto c = make<KorvelDevice::ZaDav3DeviceController>();
  with.deviceAvailable(c.get());
  EXPECT_EQ(shownKey(with, "lblDevice"), pictureKey(with.thirdGenerationPicture()));
  EXPECT_EQ(shownKey(with, "lblUVCut"), pictureKey(with.picture(Picture::ConditionM012)));
}

TEST_F(PanelWithInstrument, ReaderPanelPicksItsModelsPicture) {
  instrtest::attach("Qe Sorta");
  // One controller serves the four cases, so the title and the picture can differ only through the
  // device code in the chart.
  auto c = make<KorvelDevice::QeSortaDeviceController>();
  struct Case {
    MeasurementDevice code;
    const char* title;
    bool xl;
  };
  for (const Case& k : {Case{eQeSorta, "QeSorta not found", false}, Case{eQeSortaXL, "QeSorta XL not found", true},
                        Case{eQeSorta2, "QeSorta 2 not found", false},
                        Case{eQeSorta2XL, "QeSorta 2 XL not found", true}}) {
    SCOPED_TRACE(k.title);
    TestChartInfo chart;
    chart.setMeasurementDevice(k.code);
    MeasurementModel model;
    model.setTestChartInfo(&chart);
    QeSortaDeviceStatusControl panel(&model);
    EXPECT_EQ(labelText(panel, "lblTitle"), QString::fromUtf8(k.title));
    panel.deviceAvailable(c.get());
    EXPECT_EQ(shownKey(panel, "lblDevice"), pictureKey(k.xl ? panel.xlPicture() : panel.standardPicture()));
    panel.calibrationFinished(c.get(), 5);  // nothing, whatever the code
    EXPECT_TRUE(labelText(panel, "lblStatusMessage").isEmpty());
    panel.showBarCode(true);
    EXPECT_EQ(shownKey(panel, "lblBarCode"), pictureKey(panel.picture(Picture::BarCode)));
    panel.showConditionPicture(2);
    EXPECT_EQ(shownKey(panel, "lblUVCut"), pictureKey(panel.picture(Picture::ConditionM0M2)));
    // The condition and this picture share one layer, so the later call replaces the earlier one.
    panel.showRezPicture();
    EXPECT_EQ(shownKey(panel, "lblUVCut"), pictureKey(panel.picture(Picture::ConditionRez)));
  }
}

TEST_F(PanelWithInstrument, TablePanelsShowTheirConditions) {
  instrtest::attach("Qe Tarvo 3");
  auto third = make<KorvelDevice::QeTarvo3DeviceController>();
  QeTarvo3DeviceStatusControl panel(nullptr);
  EXPECT_EQ(labelText(panel, "lblTitle"), QStringLiteral("QeTarvo 3 not found"));
  // The condition changes after the controller was made. Pending events are therefore pumped
  // before the panel reads it.
  instrtest::setAttribute("Qe Tarvo 3", "Illumination", "M3");
  pump();
  panel.deviceAvailable(third.get());
  EXPECT_EQ(shownKey(panel, "lblDevice"), pictureKey(panel.ownDevicePicture()));
  EXPECT_EQ(shownKey(panel, "lblUVCut"), pictureKey(panel.picture(Picture::ConditionM3)));
  panel.measurementStarted();
  EXPECT_EQ(labelText(panel, "lblStatusMessage"), QStringLiteral("...measuring"));

  // The second table knows no M3: it logs and clears both layers.
  QeTarvoDeviceStatusControl second;
  EXPECT_EQ(labelText(second, "lblTitle"), QStringLiteral("QeTarvo 2 not found"));
  // The controller is still the one set to M3, so the same state gives a picture in one table
  // panel and an empty layer in the other.
  second.deviceAvailable(third.get());
  EXPECT_EQ(shownKey(second, "lblUVCut"), 0);
  EXPECT_EQ(shownKey(second, "lblNoFilter"), 0);
}

TEST_F(PanelWithInstrument, ColorimeterPanel) {
  instrtest::attach("Qe Display 3");
  auto c = make<KorvelDevice::QeD3DeviceController>();
  QeD3DeviceStatusControl panel;
  panel.deviceAvailable(c.get());
  EXPECT_EQ(shownKey(panel, "lblDevice"), pictureKey(panel.ownDevicePicture()));
  // Unlike the handheld, the colorimeter is shown as ready at once, without a calibration status
  // being reported first.
  EXPECT_EQ(labelText(panel, "lblTitle"), QStringLiteral("Device ready"));
  EXPECT_EQ(shownKey(panel, "lblScanMode"), pictureKey(panel.picture(Picture::Screen)));
  panel.deviceError(c.get(), 0);
  EXPECT_TRUE(labelText(panel, "lblStatusMessage").isEmpty());
  panel.calibrationStarted();
  EXPECT_EQ(labelText(panel, "lblStatusMessage"), QStringLiteral("Calibrating device..."));
  panel.calibrationFinished(c.get(), 3);
  // This panel has its own wording: "with calibration" and no full stop, where the handheld panel
  // says "during calibration."
  EXPECT_EQ(labelText(panel, "lblStatusMessage"), QStringLiteral("...error with calibration"));
}
