// The load-calibration and advanced-editor pages over their workflows and a
// scripted display controller handed out through the customisation's
// controller table: connecting, the stored calibrations and their
// description, loading with progress and cancel, presets and gains.
#include "displayhardware/AdvancedEditorView.h"
#include "display/DisplayControllers.h"
#include "displayhardware/LoadCalibrationView.h"

#include "display/AdvancedEditorWorkflow.h"
#include "display/BaseDisplayController.h"
#include "app/Customization.h"
#include "settings/DisplaySelector.h"
#include "display/DisplayTimings.h"
#include "display/LoadCalibrationWorkflow.h"
#include "settings/MessagePresenter.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "core/tests/PatchMakers.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/WorkspaceUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A monitor that answers as told and notes what it was asked.
class ScriptedHardware : public BaseDisplayController {
 public:
  // Every test drives the pages through this double; its public fields are the script to set
  // beforehand and the notes to read afterwards.
  ScriptedHardware() : BaseDisplayController(DisplayProfileOptionsInfo::instance(), "NoSuchInstrument") {}
  bool attachObservers() override { return true; }
  void startCalibration() override {}
  // The sleep stands for a slow connection. The flag is raised last, so whoever sees
  // connectReturned true knows that the delay is over and the status written. Only code 0 counts
  // as connected.
  bool setCurrentDisplay(int& status) override {
    if (connectMs > 0)
      QThread::msleep(connectMs);
    status = connectStatus;
    connectReturned = true;
    return status == 0;
  }
  // An empty list is reported as failure, which is how a monitor with no stored calibrations looks
  // to the page.
  bool calibrationFiles(const QString& serial, const QString&, QStringList& list) override {
    askedSerial = serial;
    list = files;
    return !list.isEmpty();
  }
  bool setCalibrationPath(const QString&) override { return true; }
  // The name arrives without folder or last suffix, so entries of damaged must have the same form:
  // "Broken", not "Broken.xml".
  bool loadCalibration(const QString& name) override {
    loaded = name;
    return !damaged.contains(name);
  }
  // While profile is empty the calibration has no associated profile; a path to a file that does
  // not exist brings up the page's warning.
  bool associatedProfilePath(QString& path) override {
    path = profile;
    return !profile.isEmpty();
  }
  bool colorSpaceName(QString& name) override {
    name = QStringLiteral("sRGB");
    return true;
  }
  // Clearing whiteName makes this fail, and the page then has to describe the white point from
  // whitePoint().
  bool whitePointName(QString& name) override {
    name = whiteName;
    return !name.isEmpty();
  }
  bool whitePoint(double& x, double& y) override {
    x = white[0];
    y = white[1];
    return true;
  }
  // Luminance and gamma have no names here, so the page must fall back on the numbers 120 and 2.2.
  bool luminanceName(QString&) override { return false; }
  bool luminance(double& value) override {
    value = 120.0;
    return true;
  }
  bool gammaName(QString&) override { return false; }
  bool gamma(double& value) override {
    value = 2.2;
    return true;
  }
  // The comma operator counts the request before the answer is given, so a refused start is
  // counted in sends as well.
  bool sendCalibration() override { return ++sends, sendStarts; }
  bool cancelSendCalibration() override { return ++cancels, true; }
  // Firmware 1.2 has the hue and saturation commands as far as the editor is concerned; with 1.0
  // it reports the feature as unsupported.
  bool firmwareVersion(int& major, int& minor) override {
    major = 1;
    minor = hueSaturation ? 2 : 0;
    return true;
  }
  bool sendCurrentPreset() override { return commands << QStringLiteral("preset"), true; }
  // The bytes go out as scripted, even when there are fewer than the twelve the editor has sliders
  // for.
  bool getHueSaturation(std::vector<unsigned char>& values) override {
    values = gains;
    return true;
  }
  // Commands are logged as text in the order of arrival, with the axis as its enum number: axis 0
  // and gain 12.0 become "hue 0=12".
  bool setHue(DisplayProfileOptionsInfo::eAxisColor axis, float gain) override {
    commands << QStringLiteral("hue %1=%2").arg(int(axis)).arg(gain);
    return true;
  }
  bool setSaturation(DisplayProfileOptionsInfo::eAxisColor axis, float gain) override {
    commands << QStringLiteral("saturation %1=%2").arg(int(axis)).arg(gain);
    return true;
  }
  bool enableOsdControls() override { return commands << QStringLiteral("osd on"), true; }

  // 0 connects; any other value is the error code whose help the page shows.
  int connectStatus = 0;
  unsigned long connectMs = 0;
  // Atomic because the connection may finish on another thread while the test polls the flag.
  std::atomic<bool> connectReturned{false};
  QStringList files;
  QStringList damaged;
  QString askedSerial;
  QString loaded;
  QString profile;
  QString whiteName = QStringLiteral("D65");
  double white[2] = {0.3127, 0.3290};
  bool sendStarts = true;
  int sends = 0;
  int cancels = 0;
  bool hueSaturation = true;
  std::vector<unsigned char> gains;
  QStringList commands;
};

// Shared ground for both pages: one display, one scripted controller behind it, and message boxes
// collected as text. It works by replacing program-wide state, so whatever SetUp installs TearDown
// has to take out again.
class HardwarePages : public ::testing::Test {
 protected:
  void SetUp() override {
    // setCurrent hands back the timings it replaces; they are kept so that TearDown can restore
    // them for later tests.
    saved = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0, 0, 0, 0, 0});
    display.name = QStringLiteral("Calibrating Panel");
    display.displayIndex = 0;
    display.displayId = 0;
    display.serialNumber = QStringLiteral("SN-42");
    DisplaySelector::instance()->setDisplays({display});
    DisplayProfileOptionsInfo::instance()->displayIndex = 0;
    // The creator must be in place before rebuild, which calls it. The controller is handed over
    // to the table, and monitor is only a borrowed pointer to it, valid until the next rebuild.
    DisplayControllers::setCreator(
        [this](const DisplayInfo&, QWidget*, const std::string&) -> BaseDisplayController* {
          monitor = new ScriptedHardware;
          return monitor;
        });
    DisplayControllers::rebuild(nullptr);
    // Proves that the rebuild went through the creator; the tests use monitor without checking it
    // again.
    ASSERT_NE(monitor, nullptr);
    // With a presenter installed, a message ends up in boxes, where a test can check that none
    // appeared.
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  }
  // The presenter and the creator both capture this fixture, so they are removed before it goes
  // away. The creator is cleared before the rebuild, otherwise the rebuild would make another
  // scripted controller.
  void TearDown() override {
    MessagePresenter::setPresenter({});
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
    DisplaySelector::instance()->setDisplays({});
    DisplayTimings::setCurrent(saved);
  }
  // Leaves the display without a controller in the middle of a test. The old controller must not
  // be touched after the rebuild, hence the null pointer.
  void noController() {
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
    monitor = nullptr;
  }
  // Finds a widget by its object name, so renaming one in the page breaks the tests here. EXPECT
  // is used because ASSERT cannot be used in a function that returns a value; a missing widget is
  // reported by name and null is returned.
  template <typename T>
  static T* child(QWidget& page, const char* name) {
    T* found = page.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QStringList entries(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
      texts << box->itemText(i);
    return texts;
  }
  DisplayTimings saved;
  DisplayInfo display;
  ScriptedHardware* monitor = nullptr;
  QStringList boxes;
};

// --- Load calibration ---------------------------------------------------

class LoadCalibrationPage : public HardwarePages {
 protected:
  // The base goes first, so that the display and its controller exist before the page is built.
  void SetUp() override {
    HardwarePages::SetUp();
    page = std::make_unique<LoadCalibrationView>(nullptr, &workflow);
    page->resize(1002, 662);
  }
  void TearDown() override {
    // The page goes before the base rebuilds the table, because its connection may still be using
    // the controller.
    page.reset();
    HardwarePages::TearDown();
  }
  // Shown, the display chosen and connected: the load page.
  bool connectPage() {
    page->show();
    // Emitting the selector's signal takes the place of a user picking the display.
    emit child<MultipleDisplaySelectorWidget>(*page, "displaySelectorWidget")->displaySelected(display);
    auto* stack = child<QStackedWidget>(*page, "stackedWidget");
    // Index 1 is the load page. Waiting for connectReturned too makes sure the scripted connection
    // has really run; the result is false if the wait runs out.
    return vdt::test::runEventsUntil([&] { return stack->currentIndex() == 1 && monitor->connectReturned; });
  }
  QComboBox* files() { return child<QComboBox>(*page, "cbxCalFile"); }
  QString parameters() { return child<QTextEdit>(*page, "txtSelectedFileData")->toHtml(); }
  QPushButton* loadButton() { return child<QPushButton>(*page, "btnLoadCalibration"); }
  QString status() { return child<QLabel>(*page, "lblLoadingStatusMessage")->text(); }
  // A combo box emits activated only for a user's choice, not for setCurrentIndex, so the signal
  // is sent by hand. This also lets a test choose the same entry twice and have the page read the
  // calibration again.
  void choose(int index) {
    files()->setCurrentIndex(index);
    emit files()->activated(index);
  }

  // Declared before the page, which holds a pointer to it, so it is destroyed after the page.
  LoadCalibrationWorkflow workflow;
  std::unique_ptr<LoadCalibrationView> page;
};

TEST_F(LoadCalibrationPage, ListsTheMonitorsCalibrationsAndDescribesTheChosenOne) {
  const QString folder = WorkspaceUtilities::calibrationsPath();
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString office = QDir(folder).filePath("Office.day.xml");
  const QString broken = QDir(folder).filePath("Broken.xml");
  // Empty files are enough: the scripted monitor judges a calibration by its name and never opens
  // it.
  for (const QString& path : {office, broken}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Set before connecting, since the page fills its list as part of the connection.
  monitor->files = QStringList{office, broken};
  monitor->damaged = QStringList{"Broken"};
  ASSERT_TRUE(connectPage());
  EXPECT_EQ(monitor->askedSerial, "SN-42");
  EXPECT_EQ(child<QLineEdit>(*page, "edConnectedDisplay")->text(), "Calibrating Panel [ SN-42 ]");
  EXPECT_EQ(entries(child<QComboBox>(*page, "cbxCalPreset")), (QStringList{"Calibration 1", "Calibration 2"}));
  // Only the last suffix is dropped: "Office.day.xml" is listed as "Office.day". Entry 0 is a
  // placeholder, so the files start at index 1.
  EXPECT_EQ(entries(files()), (QStringList{"-- Select calibration file --", "Office.day", "Broken"}));
  EXPECT_FALSE(loadButton()->isEnabled());

  // The named white point, the numbers in general format, and the warning
  // for a profile that is not there.
  monitor->profile = QDir(folder).filePath("Missing.icc");
  choose(1);
  EXPECT_EQ(monitor->loaded, "Office.day");
  EXPECT_TRUE(loadButton()->isEnabled());
  QString text = child<QTextEdit>(*page, "txtSelectedFileData")->toPlainText();
  for (const char* expected : {"Color Space:", "sRGB", "White Point:", "D65", "Luminance:", "120", "Gamma:", "2.2",
                               "Warning: Could not find the associated profile file:", "Missing.icc",
                               "You can still load the calibration, but accuracy may be impaired."})
    EXPECT_TRUE(text.contains(expected)) << expected << "\n" << qPrintable(text);

  // Without a name the white point shows its temperature, else x and y.
  struct WhiteCase {
    // With x=0.3127 and y=0.3290 any temperature from 6500K to 6509K passes. With y=0 no
    // temperature can be worked out, so the coordinates themselves must end a line.
    double x, y;
    const char* shown;
  } cases[] = {{0.3127, 0.3290, "650\\dK"}, {0.3127, 0.0, "x=0\\.3127, y=0$"}};
  patchtest::loadEngine();
  monitor->whiteName.clear();
  for (const WhiteCase& c : cases) {
    monitor->white[0] = c.x;
    monitor->white[1] = c.y;
    // The index is already 1; it is the activated signal inside choose that makes the page
    // describe the new white point.
    choose(1);
    text = child<QTextEdit>(*page, "txtSelectedFileData")->toPlainText();
    EXPECT_TRUE(text.contains(QRegularExpression(c.shown, QRegularExpression::MultilineOption))) << c.shown << "\n" << qPrintable(text);
  }

  // A damaged calibration: the error block, Load disabled.
  choose(2);
  text = child<QTextEdit>(*page, "txtSelectedFileData")->toPlainText();
  EXPECT_TRUE(text.contains("Could not load calibration file:")) << qPrintable(text);
  EXPECT_TRUE(text.contains("File format error."));
  EXPECT_FALSE(loadButton()->isEnabled());
  // The placeholder clears the text.
  choose(1);
  // A good calibration comes first, so that there is a description to clear and an enabled button
  // to disable.
  choose(0);
  EXPECT_TRUE(child<QTextEdit>(*page, "txtSelectedFileData")->toPlainText().trimmed().isEmpty());
  EXPECT_FALSE(loadButton()->isEnabled());
  // Both the missing profile and the damaged file are reported inside the page, without a message
  // box.
  EXPECT_TRUE(boxes.isEmpty());
  QFile::remove(office);
  QFile::remove(broken);
}

// The files list stays empty, so calibrationFiles fails. The connection itself still succeeds, and
// the page says so with a single entry instead of the usual placeholder.
TEST_F(LoadCalibrationPage, NoStoredCalibrationLeavesLoadDisabled) {
  ASSERT_TRUE(connectPage());
  EXPECT_EQ(entries(files()), QStringList{"-- No calibrations available --"});
  EXPECT_FALSE(loadButton()->isEnabled());
}

TEST_F(LoadCalibrationPage, LoadsWithProgressAndCancels) {
  // The path need not exist, because the scripted monitor accepts any name that is not in damaged.
  monitor->files = QStringList{QStringLiteral("/nowhere/Office.xml")};
  ASSERT_TRUE(connectPage());
  choose(1);
  ASSERT_TRUE(loadButton()->isEnabled());
  QSignalSpy finished(page.get(), &LoadCalibrationView::sgLoadCalibrationFinished);
  // One button serves both purposes: it starts the load, then reads "Cancel" while the load runs.
  loadButton()->click();
  EXPECT_EQ(monitor->sends, 1);
  EXPECT_EQ(loadButton()->text(), "Cancel");
  EXPECT_EQ(status(), "Loading...");
  // The file list is locked during the load and must be given back on every way out: completion,
  // cancel and a failed start.
  EXPECT_FALSE(files()->isEnabled());
  auto* bar = child<QProgressBar>(*page, "loadingProgressBar");
  // The bar counts three steps to a percent and holds whole numbers: 33.4 gives 100.2 and shows
  // 100, and 100 percent gives 300.
  const struct {
    float percent;
    int value;
  } steps[] = {{0.0f, 0}, {33.4f, 100}, {50.0f, 150}, {100.0f, 300}};
  for (const auto& step : steps) {
    emit monitor->sgSendProgress(step.percent);
    EXPECT_EQ(bar->value(), step.value) << step.percent;
  }
  emit monitor->sgSendMessage(QStringLiteral("Writing curves"));
  EXPECT_EQ(status(), "Writing curves");

  // Cancelling is only a request. The page stays in "Canceling..." with the button disabled, so it
  // cannot be sent twice, until the controller reports completion.
  loadButton()->click();
  EXPECT_EQ(monitor->cancels, 1);
  EXPECT_EQ(status(), "Canceling...");
  EXPECT_FALSE(loadButton()->isEnabled());
  // The scripted controller never completes by itself, so the test sends the end: false for not
  // loaded, with the text the page is to show.
  emit monitor->sgSendComplete(false, QStringLiteral("Load canceled by user."));
  EXPECT_EQ(status(), "Load canceled by user.");
  EXPECT_TRUE(loadButton()->isEnabled());
  EXPECT_EQ(loadButton()->text(), "Load Calibration");
  EXPECT_TRUE(files()->isEnabled());
  // The cancelled load still announces its end, once, with false as its result.
  ASSERT_EQ(finished.size(), 1);
  EXPECT_FALSE(finished.front().at(0).toBool());
  // The controller's signals no longer reach the page.
  emit monitor->sgSendMessage(QStringLiteral("late"));
  // The page lets go of the controller's signals when a load ends, so a late message cannot
  // overwrite the final status.
  EXPECT_EQ(status(), "Load canceled by user.");

  // A send that does not start.
  monitor->sendStarts = false;
  // No completion signal follows a refused start, so the page has to restore the button and the
  // list straight from the false return.
  loadButton()->click();
  EXPECT_EQ(status(), "Load failed to start.");
  EXPECT_EQ(loadButton()->text(), "Load Calibration");
  EXPECT_TRUE(files()->isEnabled());
}

TEST_F(LoadCalibrationPage, AFailedConnectionShowsTheHelpForItsCode) {
  // Codes 1 to 3 have their own text; 7 gets the general "Connection error.", the same text as
  // when there is no controller.
  const struct {
    int code;
    const char* help;
  } cases[] = {{1, "No matching displays found."},
               {2, "Found more than one matching display."},
               {3, "A matching display was found, but it could not be opened."},
               {7, "Connection error."}};
  page->show();
  auto* help = child<QTextEdit>(*page, "txtErrorHelp");
  auto* retry = child<QPushButton>(*page, "btnConnectRetry");
  emit child<MultipleDisplaySelectorWidget>(*page, "displaySelectorWidget")->displaySelected(display);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    monitor->connectReturned = false;
    monitor->connectStatus = c.code;
    // The choice emitted above serves the first case; each later code needs a click on Retry to
    // connect again.
    if (c.code != 1)
      retry->click();
    // The page may connect twice on the first choice (the selector's own and
    // ours): the help of this code, not only the button, ends the wait.
    ASSERT_TRUE(vdt::test::runEventsUntil(
        [&] { return retry->text() == "Retry" && help->toPlainText().contains(c.help); }))
        << qPrintable(help->toPlainText());
    // Index 0 is the connection page: a failure must not move on to the load page.
    EXPECT_EQ(child<QStackedWidget>(*page, "stackedWidget")->currentIndex(), 0);
    EXPECT_TRUE(child<QWidget>(*page, "connectErrorWidget")->isVisible());
    EXPECT_TRUE(help->toPlainText().contains(c.help)) << qPrintable(help->toPlainText());
    EXPECT_TRUE(help->toPlainText().contains("USB 2.0 cable"));
    EXPECT_TRUE(help->toHtml().contains("align=\"center\"")) << qPrintable(help->toHtml());
  }
  // No controller for the display: not the earlier code's help.
  monitor->connectStatus = 2;
  // Brings the help for code 2 on screen first, so the next wait can tell from its disappearance
  // that the new result has arrived.
  retry->click();
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] { return retry->text() == "Retry" && help->toPlainText().contains("Found more than one"); }));
  // From here on monitor is null, so the rest of the test looks at the page only.
  noController();
  retry->click();
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] { return retry->text() == "Retry" && !help->toPlainText().contains("Found more than one"); }));
  EXPECT_TRUE(help->toPlainText().contains("Connection error.")) << qPrintable(help->toPlainText());
}

TEST_F(LoadCalibrationPage, ThePageWaitsForItsConnection) {
  // Long enough for the page to be destroyed while setCurrentDisplay is still sleeping.
  monitor->connectMs = 200;
  page->show();
  emit child<MultipleDisplaySelectorWidget>(*page, "displaySelectorWidget")->displaySelected(display);
  auto* shown = child<QLineEdit>(*page, "edSelectedDisplay");
  // The display's name appears once the connection is under way, which marks the moment to destroy
  // the page.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !shown->text().isEmpty(); }));
  EXPECT_EQ(shown->text(), "Calibrating Panel [ SN-42 ]");
  page.reset();
  // The flag is raised only after the sleep, so finding it true right after the reset shows that
  // the destructor waited. The controller belongs to the table and outlives the page.
  EXPECT_TRUE(monitor->connectReturned);
}

TEST_F(LoadCalibrationPage, SeveralDisplaysWaitForTheUsersChoice) {
  DisplayInfo second = display;
  second.name = QStringLiteral("Second Panel");
  second.displayIndex = 1;
  second.displayId = 1;
  DisplaySelector::instance()->setDisplays({display, second});
  // The page from SetUp was built with a single display, so a new one is made after the list has
  // changed.
  page = std::make_unique<LoadCalibrationView>(nullptr, &workflow);
  page->show();
  auto* prompt = child<QLabel>(*page, "lblConnectingToDisplay");
  auto* picker = child<MultipleDisplaySelectorWidget>(*page, "displaySelectorWidget");
  ASSERT_GE(picker->displayCount(), 2);
  // With the flag pending, the first selection only brings up the prompt; the second one, for the
  // same display, connects.
  workflow.setFirstSelectionPending(true);
  emit picker->displaySelected(display);
  EXPECT_EQ(prompt->text(), "Select a display to load.");
  EXPECT_EQ(child<QStackedWidget>(*page, "stackedWidget")->currentIndex(), 0);
  emit picker->displaySelected(display);
  // load() is needed because the lambda's return type is deduced, and an atomic cannot be returned
  // by value.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return monitor->connectReturned.load(); }));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return child<QStackedWidget>(*page, "stackedWidget")->currentIndex() == 1; }));
}

// --- Advanced editor ------------------------------------------------------

const char* const kSliders[12] = {"tssHueRed",        "tssHueGreen",        "tssHueBlue",
                                  "tssHueCyan",       "tssHueMagenta",      "tssHueYellow",
                                  "tssSaturationRed", "tssSaturationGreen", "tssSaturationBlue",
                                  "tssSaturationCyan", "tssSaturationMagenta", "tssSaturationYellow"};

// Differs from the load page's fixture in its widget names and in its stack, where index 2 is the
// editing page that a chosen preset leads to.
class AdvancedEditorPage : public HardwarePages {
 protected:
  void SetUp() override {
    HardwarePages::SetUp();
    page = std::make_unique<AdvancedEditorView>(nullptr, &workflow);
    page->resize(1002, 662);
  }
  void TearDown() override {
    page.reset();
    HardwarePages::TearDown();
  }
  // Ends on either outcome, presets opened or a message shown, so true does not mean that the
  // presets can be edited; the tests check that themselves.
  bool connectPage() {
    page->show();
    emit child<MultipleDisplaySelectorWidget>(*page, "displaySelectorWidget2")->displaySelected(display);
    return vdt::test::runEventsUntil([&] { return presets()->isEnabled() || !message().isEmpty(); });
  }
  QComboBox* presets() { return child<QComboBox>(*page, "cbxCalPreset"); }
  QString message() { return child<QTextEdit>(*page, "txtSelectedFileData")->toPlainText().trimmed(); }
  // Indexes 0 to 5 are hue and 6 to 11 saturation, each in the order red, green, blue, cyan,
  // magenta, yellow. Slider 9 is therefore cyan saturation, axis 3.
  TobrenStyleSliderWidget* slider(int i) { return child<TobrenStyleSliderWidget>(*page, kSliders[i]); }
  void choosePreset(int index) {
    presets()->setCurrentIndex(index);
    emit presets()->activated(index);
    auto* stack = child<QStackedWidget>(*page, "stackedWidget");
    // The stack may still be at 2 from an earlier preset. Moving it to 1 makes the wait end only
    // when this choice has brought it back to 2.
    stack->setCurrentIndex(1);
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return stack->currentIndex() == 2; }));
  }

  AdvancedEditorWorkflow workflow;
  std::unique_ptr<AdvancedEditorView> page;
};

TEST_F(AdvancedEditorPage, EditsThePresetsGains) {
  for (int i = 0; i < 12; ++i)
    monitor->gains.push_back(static_cast<unsigned char>(30 + i));
  ASSERT_TRUE(connectPage());
  EXPECT_TRUE(presets()->isEnabled());
  EXPECT_TRUE(message().isEmpty());
  EXPECT_EQ(entries(presets()),
            (QStringList{"-- Select calibration preset --", "Calibration 1", "Calibration 2"}));
  EXPECT_EQ(child<QLineEdit>(*page, "edConnectedDisplay_2")->text(), "Calibrating Panel [ SN-42 ]");
  for (int i = 0; i < 12; ++i)
    EXPECT_FALSE(slider(i)->isEnabled());

  // Drops whatever connecting has logged, so the checks below see only what choosing the preset
  // sends.
  monitor->commands.clear();
  choosePreset(1);
  EXPECT_TRUE(monitor->commands.contains("preset"));
  // contains on a list compares whole entries; joining them allows a search for part of one, such
  // as "hue 0=30".
  EXPECT_FALSE(monitor->commands.join(",").contains("hue")) << "loading moves the sliders silently";
  for (int i = 0; i < 12; ++i) {
    // The monitor's bytes 30 to 41 must land in slider order, hue before saturation; distinct
    // values would expose a swapped pair.
    EXPECT_EQ(slider(i)->data(), 30 + i) << kSliders[i];
    EXPECT_TRUE(slider(i)->isEnabled());
  }
  // A user's change goes to the monitor at once.
  monitor->commands.clear();
  emit slider(9)->dataChanged(37.0f);
  emit slider(0)->dataChanged(12.0f);
  // Slider 9 becomes saturation on axis 3 and slider 0 becomes hue on axis 0. Comparing the whole
  // list also rules out extra commands.
  EXPECT_EQ(monitor->commands, (QStringList{"saturation 3=37", "hue 0=12"}));

  // Done gives the controls back and disables itself.
  monitor->commands.clear();
  // The monitor's own controls have to be handed back when editing ends, here through the button
  // and further down through hiding the page.
  child<QPushButton>(*page, "btnEditingDone")->click();
  EXPECT_TRUE(monitor->commands.contains("osd on"));
  EXPECT_FALSE(child<QPushButton>(*page, "btnEditingDone")->isEnabled());

  // The placeholder: all at 50, disabled.
  choosePreset(0);
  // The values 30 to 41 were on the sliders before, so 50 shows that the placeholder really reset
  // them.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(slider(i)->data(), 50);
    EXPECT_FALSE(slider(i)->isEnabled());
  }
  EXPECT_FALSE(child<QPushButton>(*page, "btnSetDefaultValues")->isEnabled());

  // Hiding ends the editing even when nothing was edited.
  monitor->commands.clear();
  page->hide();
  EXPECT_TRUE(monitor->commands.contains("osd on"));
}

TEST_F(AdvancedEditorPage, MissingGainsShowTheMiddle) {
  // Three of twelve values: the first three sliders show 10, 20 and 30, and the remaining nine
  // fall back to 50 instead of reading past the end.
  monitor->gains = {10, 20, 30};
  ASSERT_TRUE(connectPage());
  choosePreset(2);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(slider(i)->data(), i < 3 ? 10 * (i + 1) : 50) << kSliders[i];
}

TEST_F(AdvancedEditorPage, AMonitorWithoutTheCommandsKeepsThePresetsClosed) {
  // The connection succeeds with firmware 1.0; it is the version check that fails, so connectPage
  // ends on the message rather than on open presets.
  monitor->hueSaturation = false;
  ASSERT_TRUE(connectPage());
  EXPECT_EQ(message(), "This display does not support this feature.");
  EXPECT_TRUE(child<QTextEdit>(*page, "txtSelectedFileData")->toHtml().contains("#ff8000"));
  EXPECT_FALSE(presets()->isEnabled());
}

TEST_F(AdvancedEditorPage, RetriesAFailedConnection) {
  // The first attempt fails with code 2; setting the status to 0 later lets the same controller
  // connect on Retry.
  monitor->connectStatus = 2;
  page->show();
  emit child<MultipleDisplaySelectorWidget>(*page, "displaySelectorWidget2")->displaySelected(display);
  auto* retry = child<QPushButton>(*page, "btnConnectRetry2");
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return retry->text() == "Retry"; }));
  EXPECT_TRUE(child<QTextEdit>(*page, "txtErrorHelp")->toPlainText().contains("Found more than one matching display."));
  monitor->connectStatus = 0;
  retry->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return presets()->isEnabled(); }));
  retry->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return presets()->isEnabled(); }));
  // One placeholder and two presets make three; filling the list again on the second connection
  // would raise the count.
  EXPECT_EQ(presets()->count(), 3) << "filled once";
  EXPECT_EQ(presets()->currentIndex(), 0);
}

TEST_F(AdvancedEditorPage, ThePageWaitsForItsConnection) {
  monitor->connectMs = 200;
  page->show();
  emit child<MultipleDisplaySelectorWidget>(*page, "displaySelectorWidget2")->displaySelected(display);
  auto* shown = child<QLineEdit>(*page, "edSelectedDisplay");
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !shown->text().isEmpty(); }));
  // Destroyed during the 200 ms sleep, the editor page too must wait until the connection has
  // returned before it goes.
  page.reset();
  EXPECT_TRUE(monitor->connectReturned);
}

}  // namespace
