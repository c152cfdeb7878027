// The handheld's calibration and instruction pages: pictures by generation
// and chart device, the smallest picture area, the instruction texts, and
// the refresh that updates the page before the instrument's run loop.
#include "instruments/tests/ConversationSupport.h"
#include "measurement/tests/HandheldTestSupport.h"
#include "measurement/DeviceBaseCalibration.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "measurement/MeasurementModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/TestChartInfo.h"
#include "measurement/ZaDavCalibration.h"
#include "instruments/ZaDavDeviceController.h"
#include "measurement/ZaDavInstructions.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace handheldpagestest {

// A calibration page that records its hook; the run loop's deliveries are
// seen through a listener of the shared handheld controller.
class RecordingCalibration : public DeviceBaseCalibration {
 public:
  // Borrowed from the test and dereferenced unchecked by the hook, so it must be set before the
  // first refresh.
  std::vector<std::string>* order = nullptr;

 protected:
  void updateCalibrationView() override { order->push_back("update"); }
};

// The step change a pump delivers after the hook ran.
class OrderListener : public convtest::PlainRecorder {};

// Pixmaps have no pixel comparison of their own, hence the images. The null check keeps two
// pictures that both failed to load from counting as equal.
bool samePicture(const QPixmap& a, const QPixmap& b) { return !a.isNull() && a.toImage() == b.toImage(); }

// Adds one listener to the simulated handheld's fixture. The listener is registered only by the
// test that needs it, but taken off for all of them.
class HandheldPages : public handheldtest::SimulatedHandheld {
 protected:
  void TearDown() override {
    // The controller is shared and would keep a pointer to the listener, which dies with this
    // fixture. It is removed before the base fixture takes down its part, so no step change from
    // there reaches it.
    if (auto* c = KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()))
      c->removeListener(&listener);
    handheldtest::SimulatedHandheld::TearDown();
  }
  OrderListener listener;
};

}  // namespace handheldpagestest

using namespace handheldpagestest;

TEST_F(HandheldPages, RefreshUpdatesThePageFirstAndThenDeliversWaitingCallbacks) {
  std::vector<std::string> order;
  RecordingCalibration page;
  page.order = &order;
  // Construction loads no picture; both stay null until a refresh sets them.
  EXPECT_TRUE(page.fullPicture().isNull());
  EXPECT_TRUE(page.scaledPicture().isNull());
  ASSERT_NE(page.pictureLabel(), nullptr);
  EXPECT_EQ(page.pictureLabel()->parentWidget(), &page);
  EXPECT_EQ(page.pictureLabel()->alignment(), Qt::AlignCenter);

  // Nothing attached: the hook runs and the pump delivers nothing, twice.
  page.refreshCalibration();
  // The second call shows that refreshing is repeatable and that each call runs the hook exactly
  // once.
  page.refreshCalibration();
  EXPECT_EQ(order, (std::vector<std::string>{"update", "update"}));

  // An instrument plugged in: its arrival reaches the listener only in the
  // pump, after the page was updated.
  auto* controller =
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav());
  ASSERT_NE(controller, nullptr);
  controller->addListener(&listener);
  // Steps go into the same list as the hook's entries, so the list records which of the two came
  // first.
  listener.onStep = [&](KorvelDevice::DeviceControllerStep step) { order.push_back("step " + std::to_string(step)); };
  // Drops the two entries from the refreshes above, so that front() belongs to the refresh under
  // test.
  order.clear();
  instrtest::attach("Za Dav 2");
  page.refreshCalibration();
  // How many steps arrive is left open; two entries are the least that the order check below
  // needs, and order[1] must exist.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order.front(), "update");
  // rfind with position 0 can match only at the start, so this tests for the prefix whatever the
  // step number is.
  EXPECT_EQ(order[1].rfind("step ", 0), 0u) << order[1];
  // The lambda refers to the local list, while the listener lives on until the fixture is gone.
  listener.onStep = nullptr;
}

TEST_F(HandheldPages, CalibrationPicturesFollowTheGenerationAndKeepTheSmallestArea) {
  ZaDavCalibration first;
  EXPECT_EQ(first.objectName(), QStringLiteral("ZaDavCalibrationWidget"));
  EXPECT_EQ(first.form().reflection->objectName(), QStringLiteral("ZaDavCalReflWidget"));
  EXPECT_EQ(first.form().holder->objectName(), QStringLiteral("widget"));
  EXPECT_EQ(first.form().reflection->minimumSize(), QSize(350, 200));
  // The picture label is the reflection container's content, so the picture is drawn inside that
  // container and not beside it.
  EXPECT_EQ(first.form().reflection->contentWidget(), first.pictureLabel());
  EXPECT_TRUE(first.form().secondDisplayInstructionsLabel->text().startsWith("Please position your device"));
  first.resize(200, 120);  // smaller than the area the picture keeps
  first.refreshCalibration();
  const QPixmap generic(QStringLiteral(":/deviceimages/DevicePage_sm.png"));
  // Without this check a missing resource would only show up later as a picture that does not
  // match.
  ASSERT_FALSE(generic.isNull());
  EXPECT_TRUE(samePicture(first.fullPicture(), generic));
  // The picture is fitted into 350 by 200, the container's minimum size, although the page is only
  // 200 by 120. The aspect ratio is kept: a picture of 700 by 200 would become 350 by 100.
  EXPECT_EQ(first.scaledPicture().size(), generic.size().scaled(350, 200, Qt::KeepAspectRatio));
  EXPECT_EQ(first.pictureLabel()->pixmap(Qt::ReturnByValue).size(), first.scaledPicture().size());

  ZaDav3Calibration third;
  third.refreshCalibration();
  EXPECT_TRUE(samePicture(third.fullPicture(), QPixmap(QStringLiteral(":/Transmissive/Calibrate_Instruction.png"))));

  // A second-generation instrument shows its own picture after the next
  // refresh; the third generation's page stays as it is.
  instrtest::attach("Za Dav 2");
  // The lookup returns the general controller type, but the generation query belongs to the
  // handheld's own class. The cast gives null for any other type, which the assertion catches.
  auto* controller = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  ASSERT_NE(controller, nullptr);
  // The attached instrument reaches the controller only when events are pumped; device() is asked
  // for after that.
  pump();
  ASSERT_TRUE(controller->isSecondGenerationHardware(controller->device()));
  first.refreshCalibration();
  EXPECT_TRUE(samePicture(first.fullPicture(), QPixmap(QStringLiteral(":/deviceimages/ZaDavGen2/QeP_Calibrating_sm.png"))));
  // The third generation's page is refreshed with the same instrument attached, to show that its
  // picture does not depend on it.
  third.refreshCalibration();
  EXPECT_TRUE(samePicture(third.fullPicture(), QPixmap(QStringLiteral(":/Transmissive/Calibrate_Instruction.png"))));
}

TEST_F(HandheldPages, InstructionPictureFollowsTheChartDeviceAndTheInstrument) {
  // Makes the page handle a resize although it is never shown. Qt holds back resize events for
  // hidden widgets, so one is sent directly, after a detour over a size one pixel larger that
  // guarantees a real change of size.
  const auto resized = [](ZaDavInstructions& page, QSize size) {
    page.resize(size + QSize(1, 1));
    page.resize(size);
    QResizeEvent event(size, size);
    QCoreApplication::sendEvent(&page, &event);
  };
  // Without a model the page is the second generation's.
  ZaDavInstructions none(nullptr);
  EXPECT_EQ(none.objectName(), QStringLiteral("ZaDavInstructionWidget"));
  EXPECT_EQ(none.form().reflection->objectName(), QStringLiteral("ZaDavMeasureReflWidget"));
  EXPECT_EQ(none.form().holderLayout->objectName(), QStringLiteral("verticalLayout_23"));
  // With no model there is no device name to build a text from, so the label keeps the text of its
  // form.
  EXPECT_EQ(none.form().secondDisplayInstructionsLabel->text(), QStringLiteral("DO NOT TRANSLATE THIS TEXT"));
  resized(none, QSize(300, 150));
  EXPECT_TRUE(samePicture(none.picture(), none.scannerPicture()));
  // The page is 300 by 150 here, yet the picture is still scaled to 350 by 200, the same smallest
  // area as on the calibration page.
  EXPECT_EQ(none.scaledPicture().size(), none.scannerPicture().size().scaled(350, 200, Qt::KeepAspectRatio));

  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  ZaDavInstructions page(&model);
  // The device is set after the page was built, so the page must read it from the chart when it is
  // resized, not when it is constructed.
  chart.setMeasurementDevice(eZaDav3Plus);
  ASSERT_EQ(chart.getMeasurementDeviceName(), QStringLiteral("ZaDav 3 PLUS"));
  resized(page, QSize(500, 400));
  EXPECT_TRUE(samePicture(page.picture(), page.thirdGenerationPicture()));

  chart.setMeasurementDevice(eZaDav2);
  // With the second-generation device in the chart but no instrument attached, the page falls back
  // to the scanner picture.
  resized(page, QSize(520, 400));
  EXPECT_TRUE(samePicture(page.picture(), page.scannerPicture()));
  instrtest::attach("Za Dav 2");
  KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav());
  // Chart and device stay as they were; only the arrival of the instrument, delivered by this
  // pump, changes the picture at the next resize.
  pump();
  resized(page, QSize(500, 400));
  EXPECT_TRUE(samePicture(page.picture(), page.secondGenerationPicture()));
}

// Needs no simulator or fixture, because the text depends on nothing but the name passed in.
TEST(HandheldInstructionTexts, ByDeviceName) {
  ZaDavInstructions page(nullptr);
  // Returns the text by value, so each result stays valid after the next call replaces the label's
  // text.
  const auto text = [&page](const QString& name) {
    page.setInstructionsText(name);
    return page.form().secondDisplayInstructionsLabel->text();
  };
  const QString second = text(QStringLiteral("ZaDav 2"));
  EXPECT_TRUE(second.contains("Use the clip to hold the paper on the clipboard."));
  EXPECT_TRUE(second.contains("Position the ZaDav 2 over the white patch"));
  const QString third = text(QStringLiteral("ZaDav 3 PLUS"));
  // The clip and clipboard belong to the second generation's text alone; the name passed in is
  // also inserted into the sentence about the white patch.
  EXPECT_FALSE(third.contains("clipboard"));
  EXPECT_TRUE(third.startsWith("Please make sure the test chart is dry before starting.\n\nCenter the top row"));
  EXPECT_TRUE(third.contains("Position the ZaDav 3 PLUS over the white patch"));
  // Compared in full because this text is also the fallback: a name that matches neither handheld
  // gets the table instructions, as the last check shows.
  EXPECT_EQ(text(QStringLiteral("QeTarvo 2")),
            QStringLiteral("Please make sure the test chart is dry before starting.\nCenter the test chart on the "
                           "white static mat on the QeTarvo table.\nClick \"Measure\" and follow the on-screen "
                           "instructions."));
  // Case matters: "zadav 2" is neither handheld.
  EXPECT_TRUE(text(QStringLiteral("zadav 2")).contains("QeTarvo table"));
}
