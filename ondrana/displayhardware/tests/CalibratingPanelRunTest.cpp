// A whole hardware calibration through the controller: the real
// monitor-calibration library on the virtual "Calibrating Panel", the
// dispilot page painting the library's patches and the simulated colorimeter
// reading the painted screen; then the calibration saved into
// "Calibrations", found by its serial, loaded back and sent to the monitor.
#include "displayhardware/DisplayController.h"
#include "display/DisplayControllers.h"
#include "ExportedFunctions.h"

#include "displayhardware/AdvancedEditorView.h"
#include "display/AdvancedEditorWorkflow.h"
#include "app/Customization.h"
#include "settings/DisplaySelector.h"
#include "displayhardware/LoadCalibrationView.h"
#include "display/LoadCalibrationWorkflow.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"

#include "displayprofile/tests/PanelLoopSupport.h"
#include "display/tests/VirtualPanelSupport.h"

#include "instruments/DeviceIdentifiers.h"
#include "displayhardware/DisplayDDCPageModel.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayTimings.h"
#include "settings/MessagePresenter.h"
#include "TestSupport.h"
#include "settings/WorkspaceUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The program's main window as the pages find it: a window with a menu bar.
class PanelMainWindow : public QWidget {
 public:
  // The window is the menu bar's parent and deletes it.
  PanelMainWindow() { new QMenuBar(this); }
};

// sRGB with a D65 white, the white at Y.
panelloop::Vec3 srgbXyz(int r, int g, int b, double Y) {
  // A plain 2.2 power, not the piecewise sRGB curve, because the run asks for a custom gamma of
  // 2.2.
  const double lr = std::pow(r / 255.0, 2.2), lg = std::pow(g / 255.0, 2.2), lb = std::pow(b / 255.0, 2.2);
  // The middle row's factors add up to 1, so white lands exactly on Y: for 120 the result is X
  // 114.06, Y 120 and Z 130.68.
  return {Y * (0.4124 * lr + 0.3576 * lg + 0.1805 * lb), Y * (0.2126 * lr + 0.7152 * lg + 0.0722 * lb),
          Y * (0.0193 * lr + 0.1192 * lg + 0.9505 * lb)};
}

// Eighteen colours, then six near-neutral greys from light to dark, so that both the primaries and
// the tone curve are checked.
const int kCheckPatches[24][3] = {
    {115, 82, 68},   {194, 150, 130}, {98, 122, 157},  {87, 108, 67},   {133, 128, 177}, {103, 189, 170},
    {214, 126, 44},  {80, 91, 166},   {193, 90, 99},   {94, 60, 108},   {157, 188, 64},  {224, 163, 46},
    {56, 61, 150},   {70, 148, 73},   {175, 54, 60},   {231, 199, 31},  {187, 86, 149},  {8, 133, 161},
    {243, 243, 242}, {200, 200, 200}, {160, 160, 160}, {122, 122, 121}, {85, 85, 85},    {52, 52, 52}};

// Joins controller, page model and page to the simulated colorimeter. Readings and page steps
// arrive through the Qt event loop, so a test has to wait with runEventsUntil() and must not
// block.
class CalibratingPanelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // setCurrent() returns the timings in force before, which TearDown() puts back.
    saved = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0, 0, 0, 0, 0});
    qputenv("VDT_TEMPERON_LIBRARY", QByteArray(TEMPERON_LIBRARY));
    vdt::binder::temperon().reset();
    screen = QGuiApplication::screens().front()->geometry();
    // The colorimeter sits at the screen's centre, the same point at which the test later asks the
    // panel model for its colours.
    instrument = paneltest::attachColorimeterOnPanel(screen.center(), "Calibrating Panel");
    ASSERT_NE(instrument, nullptr);
    instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 0.0);
    mainWindow.setGeometry(screen);
    mainWindow.show();
    // The colorimeter reads the painted screen, so the window has to be on it before anything is
    // measured. If an assertion ends SetUp() early, TearDown() still runs, and its resets of the
    // null pointers do nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

    VmIdentityInfo identity{};
    ASSERT_EQ(VmIdentity(0, &identity), VM_OK);
    options = DisplayProfileOptionsInfo::instance();
    // The options are one shared instance, so values left by an earlier test are cleared before
    // the targets are set.
    options->reset(WorkflowKind::DisplayProfile);
    // The panel's own serial goes into the options, since the saved calibration is later looked up
    // by the options' serial number.
    options->displayText1 = QString::fromUtf8(identity.serial);
    options->displayText2 = QString::fromUtf8(identity.maker);
    options->setCalibrationPreset(DisplayProfileOptionsInfo::PresetCalibration1);
    options->setColorSpace(1);
    options->whitePointKind = DisplayProfileOptionsInfo::Illuminant;
    options->illuminantIndex = 2;
    options->luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
    options->luminance = 120.0;
    options->gammaKind = DisplayProfileOptionsInfo::GammaCustom;
    options->gammaValue = 2.2;
    options->contrastKind = DisplayProfileOptionsInfo::ContrastNative;

    controller = std::make_unique<DisplayController>(options, KorvelDevice::kQed3DeviceIdentifier());
    model = std::make_unique<DisplayDDCPageModel>(options);
    page = std::make_unique<DisplayDDCPageView>(model.get(), KorvelDevice::kQed3DeviceIdentifier());
    // Messages are collected instead of shown: a modal box would halt the run, and the test
    // expects the list to stay empty.
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
    // The simulator advances only when it is run, so this timer drives it for as long as the test
    // processes events.
    pump.setInterval(1);
    QObject::connect(&pump, &QTimer::timeout, [] { instrtest::runUntilIdle(); });
    pump.start();
  }
  void TearDown() override {
    // Stopped first, so that no simulator event reaches the objects taken down below.
    pump.stop();
    // The creator goes before the table is rebuilt: it hands out this fixture's controller, which
    // can be released only once.
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
    DisplaySelector::instance()->setDisplays(savedDisplays);
    MessagePresenter::setPresenter({});
    // Users go before what they use: the page points to the model, and the model to the
    // controller.
    page.reset();
    model.reset();
    controller.reset();
    instrtest::detachAndSettle();
    DisplayTimings::setCurrent(saved);
  }

  DisplayTimings saved;
  QRect screen;
  KorvelDevice::DeviceController* instrument = nullptr;
  PanelMainWindow mainWindow;
  DisplayProfileOptionsInfo* options = nullptr;
  // Owned here until the test's creator releases it to the controller table; null from then on.
  std::unique_ptr<DisplayController> controller;
  std::unique_ptr<DisplayDDCPageModel> model;
  std::unique_ptr<DisplayDDCPageView> page;
  QTimer pump;
  QStringList boxes;
  // Taken when the fixture is constructed, before SetUp() or the test can change the list.
  QList<DisplayInfo> savedDisplays = DisplaySelector::instance()->displays();
};

TEST_F(CalibratingPanelRun, CalibratesToSrgbThenSavesLoadsAndSendsTheCalibration) {
  // Kept to show later that the calibration really rewrote this preset.
  VmPreset before{};
  ASSERT_EQ(VmPresetState(0, VM_PRESET_CAL1, &before), VM_OK);

  QSignalSpy done(model.get(), &DisplayDDCPageModel::sgCalibrationDone);
  int shown = 0;
  QObject::connect(controller.get(), &BaseDisplayController::sgDisplayColor, [&](const KvCT::RgbColorValue&) { ++shown; });
  // The model needs its controller before activate(), which starts the run.
  model->setController(controller.get());
  page->activate();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return done.size() == 1; }, 120000));
  EXPECT_EQ(done.front().at(0).value<eCalibrationResult>(), CalibrationAdjusted);
  EXPECT_EQ(done.front().at(1).toInt(), 1);
  EXPECT_TRUE(options->hardwareCalibrationSucceeded());
  // Every patch the library asked for was painted and read from the screen.
  EXPECT_GE(shown, 14);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();

  // The monitor holds the written preset and shows sRGB at 120 cd/m2.
  int preset = 0;
  int maximum = 0;
  ASSERT_EQ(VmGetVcp(0, VM_VCP_PRESET, &preset, &maximum), VM_OK);
  EXPECT_EQ(preset, VM_PRESET_CAL1);
  VmPreset written{};
  ASSERT_EQ(VmPresetState(0, VM_PRESET_CAL1, &written), VM_OK);
  // Comparing the bytes shows only that the preset changed; the colour checks below show that it
  // changed to the right values.
  EXPECT_NE(std::memcmp(&before, &written, sizeof(VmPreset)), 0);
  const panelloop::Vec3 white = srgbXyz(255, 255, 255, 120.0);
  double whiteModel[3] = {};
  ASSERT_EQ(VmModelXYZ(0, 255, 255, 255, screen.center().x(), screen.center().y(), whiteModel), VM_OK);
  // One per cent of the target: 118.8 to 121.2 cd/m2.
  EXPECT_NEAR(whiteModel[1], 120.0, 1.2);
  for (const auto& p : kCheckPatches) {
    double shown[3] = {};
    ASSERT_EQ(VmModelXYZ(0, p[0], p[1], p[2], screen.center().x(), screen.center().y(), shown), VM_OK);
    // Both colours are converted against the target's white, not the panel's own, so an error in
    // luminance or white point counts as a colour difference too.
    const double e = panelloop::deltaE2000(panelloop::labOf({shown[0], shown[1], shown[2]}, white),
                                           panelloop::labOf(srgbXyz(p[0], p[1], p[2], 120.0), white));
    // The limit holds for each patch, so one bad colour cannot hide in an average.
    EXPECT_LE(e, 1.0) << p[0] << ", " << p[1] << ", " << p[2];
  }
  // The display is closed once the run is finalised; saving, searching and loading below work
  // without it being open.
  EXPECT_TRUE(controller->finalizeCalibration());
  EXPECT_TRUE(controller->closeCurrentDisplay());

  // Saved into the workspace's calibrations, found by the monitor's serial.
  const QString folder = WorkspaceUtilities::calibrationsPath();
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = QDir(folder).filePath("Panel sRGB.xml");
  ASSERT_TRUE(controller->saveCalibration(path));
  const QString damaged = QDir(folder).filePath("Damaged.xml");
  {
    // An XML file that breaks off inside its serial element, placed beside the good one so that
    // the search has to pass over it. The inner scope closes the file, and so writes it out,
    // before the folder is searched.
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Calibration><Serial>");
  }
  QStringList files;
  ASSERT_TRUE(controller->calibrationFiles(options->displaySerialNumber(), folder, files));
  // The paths come back in canonical form, so the expected one is made canonical too; a symbolic
  // link in the workspace path would otherwise make them differ.
  EXPECT_EQ(files, QStringList{QFileInfo(path).canonicalFilePath()});
  QStringList other;
  // No match is reported as false, not as success with an empty list.
  EXPECT_FALSE(controller->calibrationFiles("another serial", folder, other));

  // A damaged file is refused; the saved one loads and describes itself.
  EXPECT_FALSE(controller->loadCalibration(damaged));
  // Loading right after the refusal also shows that a damaged file does not block the next one.
  ASSERT_TRUE(controller->loadCalibration(path));
  EXPECT_TRUE(controller->isCalibrationLoaded());
  QString name;
  EXPECT_TRUE(controller->colorSpaceName(name));
  EXPECT_EQ(name, "sRGB");
  EXPECT_TRUE(controller->whitePointName(name));
  EXPECT_EQ(name, "D65");
  double gamma = 0.0;
  EXPECT_TRUE(controller->gamma(gamma));
  EXPECT_DOUBLE_EQ(gamma, 2.2);

  // Sent to the monitor; a second send cancelled at once changes nothing.
  int status = -1;
  // The display was closed after the run, so it is opened again before sending.
  ASSERT_TRUE(controller->setCurrentDisplay(status));
  // Both spies exist before the send starts, so no signal is missed.
  QSignalSpy complete(controller.get(), &BaseDisplayController::sgSendComplete);
  QSignalSpy progress(controller.get(), &BaseDisplayController::sgSendProgress);
  // The return value tells only that sending began; the outcome arrives with sgSendComplete.
  ASSERT_TRUE(controller->sendCalibration());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return complete.size() == 1; }, 30000));
  EXPECT_TRUE(complete.front().at(0).toBool());
  EXPECT_EQ(complete.front().at(1).toString(), "Calibration loaded successfully.");
  EXPECT_FALSE(progress.isEmpty());
  ASSERT_TRUE(controller->sendCalibration());
  // No events are processed between the send and this call. A cancelled send still completes, with
  // false and its own message, so the wait below counts a second signal.
  EXPECT_TRUE(controller->cancelSendCalibration());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return complete.size() == 2; }, 30000));
  EXPECT_EQ(complete.back().at(1).toString(), "Load canceled by user.");
  EXPECT_FALSE(complete.back().at(0).toBool());
  EXPECT_TRUE(controller->closeCurrentDisplay());

  // The same monitor through the two pages, its controller handed out by the
  // customisation's controller table.
  DisplayInfo panel;
  panel.name = QStringLiteral("Calibrating Panel");
  panel.displayIndex = 0;
  panel.displayId = 0;
  panel.serialNumber = options->displaySerialNumber();
  DisplaySelector::instance()->setDisplays({panel});
  DisplayController* served = controller.get();
  // release() passes ownership to the table, so from here on the controller is reached through
  // served. A second call of the creator would return null.
  DisplayControllers::setCreator(
      [&](const DisplayInfo&, QWidget*, const std::string&) -> BaseDisplayController* { return controller.release(); });
  DisplayControllers::rebuild(nullptr);
  ASSERT_EQ(DisplayControllers::forWindow(nullptr), served);
  {
    // The workflow is declared before the page that points to it, so the page is destroyed first.
    LoadCalibrationWorkflow workflow;
    LoadCalibrationView loadPage(nullptr, &workflow);
    loadPage.resize(1002, 662);
    loadPage.show();
    emit loadPage.findChild<MultipleDisplaySelectorWidget*>("displaySelectorWidget")->displaySelected(panel);
    auto* files = loadPage.findChild<QComboBox*>("cbxCalFile");
    // Two entries: the one at index 0, which is no file, and the saved calibration. The damaged
    // file is not offered.
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return files->count() == 2; }, 30000));
    EXPECT_EQ(files->itemText(1), "Panel sRGB");
    files->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex(), so the test emits it
    // itself.
    emit files->activated(1);
    const QString described = loadPage.findChild<QTextEdit*>("txtSelectedFileData")->toPlainText();
    EXPECT_TRUE(described.contains("sRGB") && described.contains("D65")) << qPrintable(described);
    auto* load = loadPage.findChild<QPushButton*>("btnLoadCalibration");
    auto* status = loadPage.findChild<QLabel*>("lblLoadingStatusMessage");
    ASSERT_TRUE(load->isEnabled());
    load->click();
    // The button's caption returns to this text when the sending has ended.
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return load->text() == "Load Calibration"; }, 30000));
    EXPECT_EQ(status->text(), "Calibration loaded successfully.");
    load->click();
    // The first click starts a send; the second one, while it is under way, cancels it.
    load->click();
    EXPECT_EQ(status->text(), "Canceling...");
    // The button is enabled again only when the cancelled send has ended, and only then is the
    // final message shown.
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return load->isEnabled(); }, 30000));
    EXPECT_EQ(status->text(), "Load canceled by user.");
  }
  // Closed between the pages, so that the editor has to open the display itself.
  ASSERT_TRUE(served->closeCurrentDisplay());
  {
    AdvancedEditorWorkflow workflow;
    AdvancedEditorView editor(nullptr, &workflow);
    editor.resize(1002, 662);
    editor.show();
    emit editor.findChild<MultipleDisplaySelectorWidget*>("displaySelectorWidget2")->displaySelected(panel);
    auto* presets = editor.findChild<QComboBox*>("cbxCalPreset");
    // The preset box becomes usable once the editor has dealt with the selected display.
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return presets->isEnabled(); }, 30000));
    // The stack is first turned to page 1, so that reaching page 2 proves a new load. Without this
    // a second choice would find page 2 still showing and return at once, before the values were
    // read.
    auto choose = [&](int index) {
      auto* stack = editor.findChild<QStackedWidget*>("stackedWidget");
      stack->setCurrentIndex(1);
      presets->setCurrentIndex(index);
      emit presets->activated(index);
      return vdt::test::runEventsUntil([&] { return stack->currentIndex() == 2; }, 30000);
    };
    ASSERT_TRUE(choose(1));
    const QList<TobrenStyleSliderWidget*> sliders = editor.findChildren<TobrenStyleSliderWidget*>();
    ASSERT_EQ(sliders.size(), 12);
    // Each gain written by its slider, then the preset read back.
    QMap<QString, int> written;
    // The twelve sliders get 20, 25 and so on up to 75. Each value differs, so two gains written
    // to each other's place would be noticed.
    int value = 20;
    for (TobrenStyleSliderWidget* slider : sliders) {
      written[slider->objectName()] = value;
      slider->setData(value);
      // Emitted by hand, as a user's drag would, so that the editor takes the value over.
      emit slider->dataChanged(value);
      value += 5;
    }
    // Going to the other preset and back makes the editor read the gains again, so the comparison
    // is not just with what the sliders were last set to.
    ASSERT_TRUE(choose(0));
    ASSERT_TRUE(choose(1));
    for (TobrenStyleSliderWidget* slider : sliders)
      EXPECT_EQ(slider->data(), written[slider->objectName()]) << qPrintable(slider->objectName());
  }
  // Neither the calibration nor the two pages may have raised a message.
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
}

}  // namespace
