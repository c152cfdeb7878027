// The advanced calibration editor against a monitor controller of its own
// making: the commands it sends, in order and apart, where a failure stops
// them, and the display log lines of each refusal.

#include "display/AdvancedEditorWorkflow.h"
#include "display/DisplayControllers.h"

#include "displayprofile/tests/DisplayLogLines.h"
#include "display/BaseDisplayController.h"
#include "app/Customization.h"
#include "settings/DisplaySelector.h"
#include "display/DisplayTimings.h"
#include "core/WorkflowSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

int logCount(const QString& text) { return displayLogLines().filter(text).size(); }

// A monitor that notes every command with the time it came and refuses the
// commands it is told to.
class ScriptedMonitor : public BaseDisplayController {
 public:
  ScriptedMonitor() : BaseDisplayController(DisplayProfileOptionsInfo::instance(), "NoSuchInstrument") {
    clock.start();
  }
  bool attachObservers() override { return true; }
  void startCalibration() override {}

  bool note(const QString& command) {
    commands << command;
    times << clock.elapsed();
    return !refused.contains(command);
  }
  bool setHue(DisplayProfileOptionsInfo::eAxisColor axis, float gain) override {
    return note(QStringLiteral("hue %1=%2").arg(int(axis)).arg(gain));
  }
  bool setSaturation(DisplayProfileOptionsInfo::eAxisColor axis, float gain) override {
    return note(QStringLiteral("saturation %1=%2").arg(int(axis)).arg(gain));
  }
  bool sendCurrentPreset() override { return note(QStringLiteral("preset")); }
  bool getHueSaturation(std::vector<unsigned char>& gains) override {
    gains = stored;
    return note(QStringLiteral("read gains"));
  }
  bool firmwareVersion(int& major, int& minor) override {
    major = firmware.first;
    minor = firmware.second;
    return note(QStringLiteral("firmware"));
  }
  bool enableOsdControls() override { return note(QStringLiteral("osd on")); }
  bool setCalibrationPath(const QString& folder) override { return note(QStringLiteral("path ") + folder); }
  bool loadCalibration(const QString& name) override { return note(QStringLiteral("load ") + name); }
  bool profileName(QString& name) override {
    name = QStringLiteral("calibrated.icc");
    return note(QStringLiteral("profile name"));
  }

  QStringList commands;
  QList<qint64> times;
  QStringList refused;
  std::vector<unsigned char> stored;
  QPair<int, int> firmware{1, 2};
  QElapsedTimer clock;
};

class AdvancedEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DisplayTimings::setCurrent(DisplayTimings{1, 1, 20});
    DisplayInfo display;
    display.name = QStringLiteral("Edit Panel");
    display.displayIndex = 0;
    display.displayId = 42;
    display.serialNumber = QStringLiteral("SN-7");
    display.manufacturerId = QStringLiteral("KVL");
    display.isAppleDisplay = true;
    display_ = display;
    DisplaySelector::instance()->setDisplays({display});
    DisplayControllers::setCreator(
        [this](const DisplayInfo&, QWidget*, const std::string&) -> BaseDisplayController* {
          monitor_ = new ScriptedMonitor;
          return monitor_;
        });
    DisplayControllers::rebuild(nullptr);
    ASSERT_NE(monitor_, nullptr);
  }
  void TearDown() override {
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
    DisplaySelector::instance()->setDisplays({});
    DisplayTimings::setCurrent(saved_);
  }
  // The controllers' table without any controller.
  void withoutController() {
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
  }

  DisplayTimings saved_;
  DisplayInfo display_;
  ScriptedMonitor* monitor_ = nullptr;
};

std::vector<unsigned char> twelveGains() {
  std::vector<unsigned char> gains;
  for (int i = 0; i < 12; ++i)
    gains.push_back(static_cast<unsigned char>(40 + i));
  return gains;
}

}  // namespace

TEST_F(AdvancedEditor, TheChosenDisplayBecomesTheOptionsDisplay) {
  AdvancedEditorWorkflow editor;
  EXPECT_TRUE(editor.takeFirstDisplayChoicePending());
  EXPECT_FALSE(editor.takeFirstDisplayChoicePending());
  editor.onSelectDisplay(display_);
  DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  EXPECT_EQ(options->displayName, "Edit Panel");
  EXPECT_EQ(options->displayId, "42");
  EXPECT_TRUE(options->isAppleDisplay);
  EXPECT_EQ(options->displaySerialNumber(), "SN-7");
  EXPECT_EQ(options->displayMfgId(), "KVL");
  ASSERT_NE(editor.selectedDisplay(), nullptr);
  EXPECT_EQ(editor.selectedDisplay()->name, "Edit Panel");

  const QString folder = QString::fromUtf8(qgetenv("HOME"));
  editor.onSelectFile(folder + "/stored.cal.xml");
  EXPECT_EQ(monitor_->commands,
            (QStringList{"path " + QDir(folder).canonicalPath(), "load stored", "profile name"}));
  EXPECT_TRUE(editor.isCalibrationLoaded());
}

TEST_F(AdvancedEditor, AllTwelveGainsGoOutAlternatingAndApart) {
  AdvancedEditorWorkflow editor;
  std::vector<unsigned char> gains = twelveGains();
  editor.onSetHueSaturation(gains);
  QStringList expected;
  for (int axis = 0; axis < 6; ++axis)
    expected << QStringLiteral("hue %1=%2").arg(axis).arg(40 + axis)
             << QStringLiteral("saturation %1=%2").arg(axis).arg(46 + axis);
  EXPECT_EQ(monitor_->commands, expected);
  for (int i = 1; i < monitor_->times.size(); ++i)
    EXPECT_GE(monitor_->times[i] - monitor_->times[i - 1], 19) << i;
  std::vector<unsigned char> read;
  editor.onGetHueSaturation(read);
  EXPECT_EQ(read, twelveGains());
}

TEST_F(AdvancedEditor, AFailedCommandStopsThePassAndShortGainsAreRefused) {
  AdvancedEditorWorkflow editor;
  monitor_->refused = QStringList{"saturation 2=48"};
  std::vector<unsigned char> gains = twelveGains();
  editor.onSetHueSaturation(gains);
  EXPECT_EQ(monitor_->commands, (QStringList{"hue 0=40", "saturation 0=46", "hue 1=41", "saturation 1=47",
                                             "hue 2=42", "saturation 2=48"}));
  EXPECT_EQ(logCount("onSetSaturation() failed."), 1);

  monitor_->commands.clear();
  std::vector<unsigned char> shortGains(11, 50);
  editor.onSetHueSaturation(shortGains);
  EXPECT_TRUE(monitor_->commands.isEmpty());
  EXPECT_EQ(logCount("onSetHueSaturation(): 11 gains given, 12 needed."), 1);
  std::vector<unsigned char> kept;
  editor.onGetHueSaturation(kept);
  EXPECT_EQ(kept, twelveGains());
}

TEST_F(AdvancedEditor, APresetIsStoredAndSentAndAFailedReadKeepsTheGains) {
  AdvancedEditorWorkflow editor;
  monitor_->stored = twelveGains();
  editor.onSelectPreset(DisplayProfileOptionsInfo::PresetCalibration2);
  EXPECT_EQ(editor.gains(), twelveGains());
  monitor_->stored = std::vector<unsigned char>(12, 1);
  monitor_->refused = QStringList{"read gains"};
  editor.onSelectPreset(DisplayProfileOptionsInfo::PresetCalibration3);
  EXPECT_EQ(DisplayProfileOptionsInfo::instance()->calibrationPreset(), DisplayProfileOptionsInfo::PresetCalibration3);
  EXPECT_EQ(monitor_->commands, (QStringList{"preset", "read gains", "preset", "read gains"}));
  EXPECT_EQ(editor.gains(), twelveGains());
  EXPECT_EQ(logCount("getHueSaturation() failed."), 1);
}

TEST_F(AdvancedEditor, HueAndSaturationNeedFirmwareOneTwo) {
  struct Case {
    int major, minor;
    bool supported;
    const char* line;
  };
  const Case cases[] = {
      {0, 9, false, "Display firmware version = 0.9. Version 1.2 or greater is required"},
      {1, 1, false, "Display firmware version = 1.1. Version 1.2 or greater is required"},
      {1, 2, true, "INFO  Display firmware version = 1.2. "},
      {2, 0, true, "INFO  Display firmware version = 2.0. "},
  };
  AdvancedEditorWorkflow editor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    monitor_->firmware = {c.major, c.minor};
    bool supported = !c.supported;
    editor.onGetFeatureSupport(supported);
    EXPECT_EQ(supported, c.supported);
    EXPECT_EQ(logCount(QLatin1String(c.line)), 1);
  }
  monitor_->refused = QStringList{"firmware"};
  bool supported = true;
  editor.onGetFeatureSupport(supported);
  EXPECT_FALSE(supported);
  EXPECT_EQ(logCount("firmwareVersion failed. This display may not support the firmwareVersion command."), 1);
}

TEST_F(AdvancedEditor, WithoutAControllerEachSlotLogsOneLineAndSendsNothing) {
  AdvancedEditorWorkflow editor;
  editor.onEditingDone();
  EXPECT_EQ(monitor_->commands, QStringList{"osd on"});
  ScriptedMonitor* before = monitor_;
  withoutController();
  const int lines = logCount("No display controller.");
  editor.onEditingDone();
  std::vector<unsigned char> gains = twelveGains();
  editor.onSetHueSaturation(gains);
  editor.onSetHue(DisplayProfileOptionsInfo::AxisRed, 3.0f);
  bool supported = true;
  editor.onGetFeatureSupport(supported);
  EXPECT_FALSE(supported);
  EXPECT_EQ(logCount("No display controller."), lines + 4);
  EXPECT_EQ(before->commands, QStringList{"osd on"});
}
