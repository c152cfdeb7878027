// The monitors that keep settings and curves of their own: on this platform
// the interface reaches none, so saving and restoring pass through; a monitor
// backend's interface is served the same way.
#include "display/Cncs_EizoIF_mac.h"
#include "display/EizoUtil.h"

#include "core/Logger.h"
#include "core/tests/PatchMakers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A backend that reports one monitor everywhere and records what it is given.
class OneMonitorInterface : public Cncs_EizoIF_base {
 public:
  int openChannel() override { return 1; }
  quint32 lastErrorCode() override { return 0; }
  void closeChannel() override {}
  int monitorCount() override { return 1; }
  int findMonitorAtPoint(qint16& index, int, int) override {
    index = 4;
    return 0;
  }
  bool saveSettings(qint16, Cncs_EizoSettings& settings) override {
    settings.data = "saved";
    return saves;
  }
  bool restoreSettings(qint16, const Cncs_EizoSettings& settings) override {
    restored << settings.data;
    return true;
  }
  bool saves = true;
  QList<QByteArray> restored;
};

class EizoMonitors : public ::testing::Test {
 protected:
  void TearDown() override {
    setMonitorInterface(nullptr);
    EizoUtil::setInstance(nullptr);
  }
};

TEST_F(EizoMonitors, ThisPlatformsInterfaceAnswersNoMonitor) {
  Cncs_EizoIF_base* monitors = monitorInterface();
  ASSERT_NE(monitors, nullptr);
  EXPECT_EQ(monitorInterface(), monitors) << "one interface for the process";
  EXPECT_FALSE(monitors->isMonitorConnected());
  qint16 index = -1;
  EXPECT_EQ(monitors->findMonitorAtPoint(index, 10, 10), -1);
  EXPECT_EQ(index, -1);
  Cncs_EizoSettings record;
  EXPECT_FALSE(monitors->saveSettings(0, record));
  EXPECT_FALSE(monitors->restoreSettings(0, record));
  EXPECT_FALSE(monitors->performCalibration(nullptr, 0, 120, 0.31, 0.33));
  EXPECT_FALSE(monitors->commitLuts(0));
  EXPECT_EQ(monitors->lastErrorCode(), 0x80000011u);
}

TEST_F(EizoMonitors, AnyOtherMonitorPassesSettingsThroughAndTakesNoCurves) {
  EizoUtil* util = EizoUtil::instance();
  EXPECT_FALSE(util->findMonitor(2));
  EXPECT_EQ(util->monitorIndex(), -1);
  for (bool before : {true, false}) {
    EXPECT_TRUE(util->saveSettings(2, before));
    EXPECT_TRUE(util->restoreSettings(2, before));
  }
  QString error = QStringLiteral("earlier");
  EXPECT_FALSE(util->setDisplayLutsFromProfile(2, QStringLiteral("/no/such.icc"), error));
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(EizoMonitors, OnlySavedSettingsAreRestoredAndCurvesNeedAFullTable) {
  patchtest::loadEngine();
  auto backend = std::make_unique<OneMonitorInterface>();
  OneMonitorInterface* monitor = backend.get();
  setMonitorInterface(std::move(backend));
  EizoUtil* util = EizoUtil::instance();
  EXPECT_TRUE(util->findMonitor(0));
  EXPECT_EQ(util->monitorIndex(), 4);
  // Nothing saved yet: neither record is put back.
  EXPECT_FALSE(util->restoreSettings(0, true));
  EXPECT_FALSE(util->restoreSettings(0, false));
  monitor->saves = false;
  EXPECT_FALSE(util->saveSettings(0, true));
  EXPECT_FALSE(util->restoreSettings(0, true));
  monitor->saves = true;
  EXPECT_TRUE(util->saveSettings(0, true));
  // A record can be restored more than once; the other one stays invalid.
  EXPECT_TRUE(util->restoreSettings(0, true));
  EXPECT_TRUE(util->restoreSettings(0, true));
  EXPECT_FALSE(util->restoreSettings(0, false));
  EXPECT_EQ(monitor->restored.size(), 2);
  // A profile that gives no full table of curves is refused with the
  // extraction message, nothing written.
  QTemporaryDir folder;
  const QString broken = folder.filePath(QStringLiteral("broken.icc"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a profile");
  file.close();
  QString error;
  EXPECT_FALSE(util->setDisplayLutsFromProfile(0, broken, error));
  EXPECT_EQ(error, QStringLiteral("Failed to extract the Display LUTs from the profile %1").arg(broken));
}

}  // namespace
