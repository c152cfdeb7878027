// The base of the display measurement pages: the panel of the default
// display instrument in the page's containers, rebuilt when the instrument
// changes; the controller restart and the adaptive measurement by kind.
#include "display/BaseDisplayMeasurementView.h"

#include "display/AttachedInstrumentOffer.h"
#include "instruments/tests/ConversationSupport.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "settings/DeviceSettings.h"
#include "workflow/tests/LogLines.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "instruments/QeD3DeviceController.h"
#include "display/QeD3DisplayMeasurementBase.h"
#include "instruments/ZaDavDeviceController.h"
#include "display/ZaDavDisplayMeasurementBase.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Runs the base measurement page with a bare subclass that makes some of its calls public and
// brings plain boxes as containers. The fixture starts each test on the simulator with no
// instrument. The tests either call the page directly or change the default in DeviceSettings and
// look at the panel that results. Checks on the log take its length first and read only what is
// added after it. What passes through a simulated device shows only after pump() has let the
// events run out.
class MeasurementPage : public BaseDisplayMeasurementView {
 public:
  MeasurementPage() {
    // The tests count panels through each box's layout, so both boxes need one before
    // setDeviceContainers gets them.
    new QVBoxLayout(&statusBox);
    new QVBoxLayout(&panelBox);
  }
  // The widget whose hidden state the page switches by instrument kind; handing out a member lets
  // a test set that state beforehand and read it afterwards.
  QWidget* spectrophotometerOnlyWidget() override { return &spectralOnly; }
  void onDeviceModeChanged(const QString& mode) override { modes << mode; }

  using BaseDisplayMeasurementView::createInstrumentPanel;
  using BaseDisplayMeasurementView::refreshDeviceController;
  using BaseDisplayMeasurementView::setAdaptiveMeasurements;
  // The slot is called by its name through the meta-object, so renaming it still compiles and
  // fails only at run time. Within one thread the call is direct: the slot has finished when
  // focus() returns. A null from means the focus enters the program, a null to means it leaves.
  void focus(QWidget* from, QWidget* to) {
    QMetaObject::invokeMethod(this, "onFocusChanged", Q_ARG(QWidget*, from), Q_ARG(QWidget*, to));
  }

  // Held by value without a parent. Where a layout later makes them children of the page, they are
  // still destroyed before its QWidget base and leave its child list, so nothing is deleted twice.
  QWidget statusBox;
  QWidget panelBox;
  QWidget spectralOnly;
  QStringList modes;
};

// The log grows over the tests, so from must be taken with logSize() before the action under test;
// with nothing added the result is empty.
QString logged(int from) { return logFileText("DisplayLogger.txt").mid(from); }
int logSize() { return logFileText("DisplayLogger.txt").size(); }

// The simulated framework with no instrument until a test attaches one.
class DisplayMeasurementPage : public ::testing::Test {
 protected:
  void SetUp() override { instrtest::useSimulator(""); }
  // The default instrument is process-wide state that tests here change, so it is set to a fixed
  // name before the simulator lets go of its instrument.
  void TearDown() override {
    DeviceSettings::instance()->setDefaultDisplayDeviceName(QStringLiteral("ZaDav 3 SA"));
    instrtest::detachAndSettle();
  }
  static void pump() { instrtest::runUntilIdle(); }
};

TEST_F(DisplayMeasurementPage, EachKindGetsItsPanelOrNone) {
  const struct {
    int kind;
    const char* panel;  // class name, empty for none
    bool spectral;
  } cases[] = {{0, "ZaDav3DisplayMeasurement", true},  {1, "ZaDav3DisplayMeasurement", true},
               {3, "ZaDavDisplayMeasurement", true},   {4, "ZaDavDisplayMeasurement", true},
               {17, "QeD3DisplayMeasurement", false},  {18, "QeD3DisplayMeasurement", false},
               {2, "", false},                         {5, "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    MeasurementPage page;
    // With a supported default this call already builds a panel, so a kind without one must also
    // clear both boxes, as the counts of 0 below demand.
    page.setDeviceContainers(&page.statusBox, &page.panelBox, false);
    // A kind without panel leaves the widget as it is, shown or hidden.
    page.spectralOnly.setHidden(c.kind == 2);
    // isHidden() is used because the page is never shown here, and isVisible() would be false
    // either way. Kind 2 starts hidden and kind 5 starts shown, which covers both states being
    // left alone.
    const bool spectralBefore = !page.spectralOnly.isHidden();
    const int from = logSize();
    page.createInstrumentPanel(c.kind);
    DeviceDisplayMeasurementBase* panel = page.instrumentPanel();
    if (!*c.panel) {
      EXPECT_EQ(panel, nullptr);
      EXPECT_EQ(page.statusBox.layout()->count(), 0);
      EXPECT_EQ(page.panelBox.layout()->count(), 0);
      EXPECT_EQ(!page.spectralOnly.isHidden(), spectralBefore);
      EXPECT_TRUE(logged(from).contains(QStringLiteral("Unsupported default display device: %1").arg(c.kind)));
      continue;
    }
    ASSERT_NE(panel, nullptr);
    // The meta-object names the real class behind the base pointer, so kinds 3 and 4 can be seen
    // to share one panel class and 0 and 1 another.
    EXPECT_STREQ(panel->metaObject()->className(), c.panel);
    EXPECT_EQ(!page.spectralOnly.isHidden(), c.spectral);
    ASSERT_EQ(page.panelBox.layout()->count(), 1);
    EXPECT_EQ(page.panelBox.layout()->itemAt(0)->widget(), panel);
    ASSERT_EQ(page.statusBox.layout()->count(), 1);
    // The status widget is reached through the panel but sits in the other box, so replacing a
    // panel has to empty both.
    EXPECT_EQ(page.statusBox.layout()->itemAt(0)->widget(), panel->statusControlWidget());
  }
}

TEST_F(DisplayMeasurementPage, ChangingTheDefaultInstrumentTwiceLeavesOnePanel) {
  DeviceSettings* settings = DeviceSettings::instance();
  settings->setDefaultDisplayDeviceName(QStringLiteral("ZaDav 3 SA"));
  MeasurementPage page;
  page.setDeviceContainers(&page.statusBox, &page.panelBox, false);
  ASSERT_NE(page.instrumentPanel(), nullptr);
  // A QPointer turns null once its object is deleted. No events run before the checks, so the old
  // panel and its status widget must be gone as soon as the setting changes.
  QPointer<QWidget> first = page.instrumentPanel();
  QPointer<QWidget> firstStatus = page.instrumentPanel()->statusControlWidget();
  // Two changes in a row, so the panel built for the first has to give way to the second as well.
  settings->setDefaultDisplayDeviceName(QStringLiteral("QeDisplay"));
  settings->setDefaultDisplayDeviceName(QStringLiteral("ZaDav 2"));
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(firstStatus.isNull());
  ASSERT_NE(page.instrumentPanel(), nullptr);
  EXPECT_STREQ(page.instrumentPanel()->metaObject()->className(), "ZaDavDisplayMeasurement");
  EXPECT_EQ(page.statusBox.layout()->count(), 1);
  EXPECT_EQ(page.panelBox.layout()->count(), 1);
  // The layout count misses a widget that was taken out of the layout but still lives in the box;
  // counting the direct children finds it.
  EXPECT_EQ(page.statusBox.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(DisplayMeasurementPage, KindsWithoutARestartOrAdaptiveMeasurementAreLogged) {
  MeasurementPage page;
  // The page has no containers here: both calls log their message without any panel being built.
  // The restart's message speaks of the default display device, the adaptive one only of the
  // display device.
  int from = logSize();
  page.refreshDeviceController(4);
  EXPECT_TRUE(logged(from).contains("Unsupported default display device: 4"));
  from = logSize();
  page.setAdaptiveMeasurements(4, KorvelDevice::kKvDeviceModeSpotEmission(), true);
  EXPECT_TRUE(logged(from).contains("Unsupported display device: 4"));
  from = logSize();
  page.setAdaptiveMeasurements(17, KorvelDevice::kKvDeviceModeSpotEmission(), true);
  EXPECT_TRUE(logged(from).contains("Unsupported display device: 17"));
  // A reflectance mode is no request at all, whatever the kind.
  from = logSize();
  for (int kind : {0, 3, 4, 17})
    page.setAdaptiveMeasurements(kind, KorvelDevice::kKvDeviceModeSpotReflectance(), true);
  EXPECT_FALSE(logged(from).contains("Unsupported"));
}

TEST_F(DisplayMeasurementPage, TheHandheldsAdaptiveMeasurementIsSwitchedOnlyWhenItDiffers) {
  instrtest::attach("Za Dav 2");
  pump();
  auto* handheld = dynamic_cast<KorvelDevice::ZaDavGen2DeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  ASSERT_NE(handheld, nullptr);
  // The first pump lets the attached instrument be noticed, the second lets the controller just
  // fetched become available.
  pump();
  ASSERT_TRUE(handheld->isAvailable());
  MeasurementPage page;
  const std::string& emission = KorvelDevice::kKvDeviceModeSpotEmission();
  // The two flags run opposite ways: adaptive false gives accelerated true, adaptive true gives
  // accelerated false. The last request repeats the one before it and must leave the mode as it
  // stands.
  page.setAdaptiveMeasurements(3, emission, false);
  pump();
  EXPECT_TRUE(handheld->acceleratedMode());
  page.setAdaptiveMeasurements(3, emission, true);
  pump();
  EXPECT_FALSE(handheld->acceleratedMode());
  page.setAdaptiveMeasurements(3, emission, true);
  pump();
  EXPECT_FALSE(handheld->acceleratedMode());
}

TEST_F(DisplayMeasurementPage, FocusComingBackRestartsTheStepsAndListensToTheMode) {
  DeviceSettings::instance()->setDefaultDisplayDeviceName(QStringLiteral("QeDisplay"));
  instrtest::attach("Qe Display 3");
  pump();
  DeviceController* colorimeter = DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
  ASSERT_NE(colorimeter, nullptr);
  convtest::PlainRecorder recorder;
  colorimeter->addListener(&recorder);
  pump();
  MeasurementPage page;
  page.setDeviceContainers(&page.statusBox, &page.panelBox, false);
  DeviceDisplayMeasurementBase* panel = page.instrumentPanel();
  ASSERT_NE(panel, nullptr);
  QWidget a, b;

  // Attaching and building the page may already have recorded steps, so the list is emptied to
  // count only what the focus change causes.
  recorder.steps.clear();
  page.focus(&a, &b);
  pump();
  EXPECT_TRUE(recorder.steps.empty()) << "a move inside the program restarts nothing";
  // The signal is emitted by hand. The page has not yet gained the focus from outside, so it is
  // not listening and no mode arrives.
  emit panel->sgDeviceModeChanged(QStringLiteral("SingleEmission"));
  EXPECT_TRUE(page.modes.isEmpty());

  page.focus(nullptr, &a);
  pump();
  EXPECT_FALSE(recorder.steps.empty()) << "the colorimeter runs its steps again";
  emit panel->sgDeviceModeChanged(QStringLiteral("SingleEmission"));
  // One emission follows the second gain. Were the signal connected twice, the list below would
  // hold three entries instead of two.
  page.focus(nullptr, &b);  // a second gain connects nothing twice
  emit panel->sgDeviceModeChanged(QStringLiteral("SingleAmbientLight"));
  EXPECT_EQ(page.modes, (QStringList{"SingleEmission", "SingleAmbientLight"}));

  // Leaving the program ends the listening, so the emission that follows keeps the count at 2.
  page.focus(&a, nullptr);
  emit panel->sgDeviceModeChanged(QStringLiteral("SingleEmission"));
  EXPECT_EQ(page.modes.size(), 2);
  // The recorder lives on the stack, so it is taken off the controller before it goes out of
  // scope.
  colorimeter->removeListener(&recorder);
}

// The landing page keeps the user's choice, which may name an instrument
// that is not attached while another is: the page offers that one, and
// taking it makes it the default with its panel at once.
TEST_F(DisplayMeasurementPage, TheAttachedInstrumentIsOfferedWhenTheDefaultIsNot) {
  DeviceSettings* settings = DeviceSettings::instance();
  settings->setDefaultDisplayDeviceName(QStringLiteral("ZaDav 2"));
  MeasurementPage page;
  // The offer is looked up by its index in this column, and its visibility can only be true on a
  // shown page, hence the real layout and the wait for the window.
  auto* column = new QVBoxLayout(&page);
  column->addWidget(&page.statusBox);
  column->addWidget(&page.panelBox);
  page.setDeviceContainers(&page.statusBox, &page.panelBox, false);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  AttachedInstrumentOffer* offer = page.attachedInstrumentOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->isVisible()) << "nothing attached, nothing offered";

  instrtest::attach("Qe Display 3");
  ASSERT_TRUE(vdt::test::runEventsUntil([&] {
    pump();
    return offer->isVisible();
  }));
  // Below the status, which keeps its own content.
  EXPECT_EQ(column->indexOf(offer), column->indexOf(&page.statusBox) + 1);
  EXPECT_EQ(offer->findChild<QLabel*>(QStringLiteral("attachedInstrumentLabel"))->text(),
            "ZaDav 2 is not attached, QeDisplay is.");
  EXPECT_EQ(offer->useButton()->text(), "Use QeDisplay");
  page.grab().save(vdt::test::picturePath(QStringLiteral("attached-instrument-offer.png")));

  // No events are run after the click: the default, the new panel and the hidden offer are all in
  // place when it returns. Kind 17 is one that gets the QeD3 panel in the table of kinds above.
  offer->useButton()->click();
  EXPECT_EQ(settings->defaultDisplayDeviceKind(), 17);
  EXPECT_EQ(settings->defaultDisplayDeviceRecord(), "QeDisplay");
  ASSERT_NE(page.instrumentPanel(), nullptr);
  EXPECT_STREQ(page.instrumentPanel()->metaObject()->className(), "QeD3DisplayMeasurement");
  EXPECT_EQ(page.panelBox.layout()->itemAt(0)->widget(), page.instrumentPanel());
  EXPECT_FALSE(offer->isVisible());
  EXPECT_TRUE(offer->offeredIdentifier().empty());
}

TEST_F(DisplayMeasurementPage, ReadyFollowsThePage) {
  MeasurementPage page;
  EXPECT_FALSE(page.isReady());
  page.setReady();
  EXPECT_TRUE(page.isReady());
  page.clearReady();
  EXPECT_FALSE(page.isReady());
  EXPECT_FALSE(page.deviceStatus().isDeviceOnline());
}

}  // namespace
