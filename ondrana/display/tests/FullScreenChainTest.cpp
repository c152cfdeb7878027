// The full-screen host's page chain over the display device factory's real
// pages for the simulated instruments on the virtual "DDC Panel": the order
// of the pages per workflow type and options, driven through each page's
// own end signal; going back; the factory's cache, its connected list and
// the callbacks it passes to the current page only.

#include "VirtualPanelSupport.h"

#include "ConfirmationMessage.h"
#include "DeviceSettings.h"
#include "DisplayDeviceFactory.h"
#include "DisplayFlarePageView.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasureQAPatchesView.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayRegistration.h"
#include "DisplayTimings.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityPageView.h"
#include "FullScreenStackedWidget.h"
#include "InstrumentsTestSupport.h"
#include "LabColorValue.h"
#include "DeviceColorValues.h"
#include "MessagePresenter.h"
#include "TestSupport.h"
#include "WorkflowModel.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

using KorvelDevice::DeviceController;

namespace chaintest {

// The program's main window as the pages find it: a window with a menu bar.
class StandInMainWindow : public QWidget {
 public:
  StandInMainWindow() { new QMenuBar(this); }
};

// The page's own class, whether it declares itself to Qt or not.
QString className(const QObject* object) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
  const QString text = QString::fromLatin1(status == 0 && name ? name : typeid(*object).name());
  std::free(name);
  return text;
}

// Ends the page the way it ends itself: its own end signal.
void endPage(BaseDeviceView* page, ePageAction action) {
  const bool next = action == PageActionNext;
  if (auto* instruction = qobject_cast<DisplayInstructionPageView*>(page))
    emit instruction->sgChangePage(action, WorkflowModel::workflowType());
  else if (auto* grid = qobject_cast<DisplayUniformityPageView*>(page))
    emit grid->sgChangePage(action, 11);
  else if (auto* patches = qobject_cast<DisplayMeasureTestPatchesView*>(page))
    emit patches->sgMeasurementsDone(next);
  else if (auto* qa = qobject_cast<DisplayMeasureQAPatchesView*>(page))
    emit qa->sgMeasurementsDone(next);
  else
    emit page->sgChangePage(action);
}

// The simulated instrument on the panel's centre, the bundled engine, and a
// host over the program's own page and model makers.
class PageChain : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0, 0, 0, 1, 1});
    savedDevice_ = WorkflowSettingsName();
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    paneltest::usePanel();
    screen = QGuiApplication::screens().front()->geometry();
    instrtest::kvCall<void(int64_t, int64_t)>("KvSimulatorSetInstrumentPosition", screen.center().x(),
                                              screen.center().y());
    mainWindow.setGeometry(screen);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
          boxes << title + ": " + text;
        });
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
    options.whitePointKind = DisplayProfileOptionsInfo::Illuminant;
    options.illuminantIndex = 2;
    options.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
    options.luminance = 120.0;
    options.gammaValue = 2.2;
    options.standardChartType = 0;
    // Every pre-calibration page has something to adjust.
    options.adjustBrightness = true;
    options.adjustContrast = true;
    options.adjustRGBGains = true;
    // The QA run's references.
    for (int i = 0; i < 24; ++i) {
      KvCT::Patch patch;
      patch.addTargetColor(new KvCT::RgbColorValue((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
      patch.addTargetColor(new KvCT::LabColorValue(40 + i, i - 12, 12 - i, KvCT::KvIlluminantType(1),
                                                   KvCT::KvObserverType(0)));
      qa.referencePatches.append(patch);
    }
    registerDisplayServices();
    models = std::make_unique<DisplayModelFactory>(&options, &record, &qa, &uniformity);
  }
  void TearDown() override {
    host.reset();
    factory.reset();
    models.reset();
    options.releaseDisplayProfileObject();
    instrtest::detachAndSettle();
    MessagePresenter::setPresenter({});
    ConfirmationMessage::setRunner(nullptr);
    DeviceSettings::instance()->setDefaultDisplayDeviceName(savedDevice_);
    DisplayTimings::setCurrent(saved_);
  }
  static QString WorkflowSettingsName() { return DeviceSettings::instance()->defaultDisplayDeviceRecord(); }

  // The instrument attached and chosen as default display instrument, then
  // the factory and the host made over it.
  void useInstrument(const char* model, const QString& deviceName) {
    DeviceSettings::instance()->setDefaultDisplayDeviceName(deviceName);
    instrtest::attach(model);
    instrtest::runUntilIdle();
    factory = std::make_unique<DisplayDeviceFactory>(models.get());
    instrtest::runUntilIdle();
    host = std::make_unique<FullScreenStackedWidget>(&options, factory.get());
  }

  // Starts a run and ends each page as `actions` says (the last action
  // repeats); the pages' class names in the order shown.
  QStringList runChain(bool dispilot, bool preCal, const std::vector<ePageAction>& actions = {PageActionNext}) {
    QStringList shown;
    host->showOnScreen(0, dispilot, preCal);
    for (size_t step = 0; step < 16; ++step) {
      BaseDeviceView* page = host->currentPage();
      if (!host->isVisible() || !page)
        break;
      EXPECT_EQ(factory->currentPage(), page);
      shown << className(page);
      endPage(page, actions[std::min(step, actions.size() - 1)]);
      // The host answers at once or after its short pause.
      vdt::test::runEventsUntil([&] { return !host->isVisible() || host->currentPage() != page; }, 2000);
      if (host->isVisible() && host->currentPage() == page)
        break;
    }
    return shown;
  }

  QRect screen;
  StandInMainWindow mainWindow;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  std::unique_ptr<DisplayModelFactory> models;
  std::unique_ptr<DisplayDeviceFactory> factory;
  std::unique_ptr<FullScreenStackedWidget> host;
  QStringList boxes;

 private:
  DisplayTimings saved_;
  QString savedDevice_;
};

struct ChainCase {
  const char* name;
  int workflowType;
  bool veilguard;
  bool lumisense;
  double lux;
  int whiteKind;
  int luminanceKind;
  bool preCal;
  QStringList pages;
  bool result;
};

const QString kInstruction = "QeD3DisplayInstructionPageView";
const QString kTestPatches = "QeD3DisplayMeasureTestPatchesView";
const QString kDiffuser = "QeD3DisplayInstructionAmbientView";
const QString kAmbient = "QeD3DisplayAmbientPageView";
const QString kFlare = "QeD3DisplayFlarePageView";

} // namespace chaintest

using namespace chaintest;

TEST_F(PageChain, ThePagesFollowEachOtherByWorkflowTypeAndOptionsWithTheColorimeter) {
  useInstrument("Qe Display 3", kQeDisplayDeviceName);
  ASSERT_TRUE(factory->isDefaultDeviceConnected());
  const int illuminant = DisplayProfileOptionsInfo::Illuminant;
  const int custom = DisplayProfileOptionsInfo::LuminanceCustom;
  const ChainCase cases[] = {
      {"display", 1, false, false, -1, illuminant, custom, false, {kInstruction, kTestPatches, kDiffuser}, true},
      {"basic display", 3, false, false, -1, illuminant, custom, false, {kInstruction, kTestPatches, kDiffuser}, true},
      {"pre-calibration",
       3,
       false,
       false,
       -1,
       illuminant,
       custom,
       true,
       {kInstruction, "DisplayContrastClipTestView", "DisplayMaxContrastPageView", "DisplayMeasurePreCalContrastView",
        "DisplayWhitePointView", "DisplayMeasurePreCalBrightnessView", kTestPatches, kDiffuser},
       true},
      {"flare and room light, none known",
       1,
       true,
       true,
       -1,
       DisplayProfileOptionsInfo::Measured,
       custom,
       false,
       {kAmbient, kFlare, kInstruction, kTestPatches, kDiffuser},
       true},
      {"room light known, white measured: flare first",
       1,
       true,
       false,
       50,
       DisplayProfileOptionsInfo::MeasuredFile,
       custom,
       false,
       {kFlare, kInstruction, kTestPatches, kDiffuser},
       true},
      {"room light only", 1, false, true, -1, illuminant, custom, false, {kAmbient, kInstruction, kTestPatches, kDiffuser}, true},
      {"room light known, luminance from the white",
       1,
       false,
       true,
       50,
       illuminant,
       DisplayProfileOptionsInfo::LuminanceSameAsWhite,
       false,
       {kInstruction, kTestPatches, kDiffuser},
       true},
      {"room light known, luminance to be read", 1, false, true, 50, illuminant, custom, false,
       {kAmbient, kInstruction, kTestPatches, kDiffuser}, true},
      {"projector", 2, true, true, 50, illuminant, custom, false,
       {kAmbient, kFlare, kInstruction, "QeD3DisplayProjectorAngleFinderPageView", kTestPatches}, true},
      {"basic projector", 4, false, false, -1, illuminant, custom, true,
       {kInstruction, "QeD3DisplayProjectorAngleFinderPageView", kTestPatches}, true},
      {"display QA", 10, true, true, -1, illuminant, custom, false, {kInstruction, "DisplayMeasureQAPatchesView"}, true},
      {"projector QA", 12, true, true, -1, illuminant, custom, false, {kInstruction, "DisplayMeasureQAPatchesView"}, true},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowModel::setWorkflowType(c.workflowType, 0);
    options.veilguard = c.veilguard;
    options.lumisense = c.lumisense;
    options.ambientLux = c.lux;
    options.whitePointKind = c.whiteKind;
    options.luminanceKind = c.luminanceKind;
    QSignalSpy done(host.get(), qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
    QSignalSpy complete(host.get(), &FullScreenStackedWidget::sgProcessComplete);
    EXPECT_EQ(runChain(false, c.preCal).join(", ").toStdString(), c.pages.join(", ").toStdString());
    EXPECT_FALSE(host->isVisible());
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done.first().at(0).toBool(), c.result);
    EXPECT_EQ(complete.size(), 1);
    // The run over, no page is current and the host holds none.
    EXPECT_EQ(factory->currentPage(), nullptr);
    EXPECT_EQ(host->count(), 0);
  }
}
