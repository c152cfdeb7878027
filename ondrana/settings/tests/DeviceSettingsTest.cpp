/*
 * Checks how the default display instrument is chosen, stored and translated between its name, its
 * record name, its numeric kind and its framework identifier. Setting a name or an identifier
 * stores the choice and raises the change signal, after which the record, kind and identifier are
 * read back. Unsupported input still raises the signal and is reported in the display log, whose
 * exact lines the tests compare. The settings objects and the binder are shared, so a test
 * prepares the environment, and sometimes the stored name, before it first asks for
 * DeviceSettings.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "core/Logger.h"
#include "settings/tests/SettingsTestSupport.h"
#include "core/WorkflowSettings.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
void useFramework() {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
  // The reset comes after the variables are set, so that a library or simulator chosen earlier is
  // not carried on.
  vdt::binder::korvelDevice().reset();
}
// The display log's lines without their stamps.
QStringList displayLog() {
  Logger::instance(QStringLiteral("Verdanto DisplayDisplayLogger.txt"));  // made empty when nothing was written yet
  QStringList lines = settingstest::logLines(QStringLiteral("Verdanto DisplayDisplayLogger.txt"));
  for (QString& line : lines)
    line = line.mid(27);
  return lines;
}
} // namespace

TEST(DeviceSettings, FreshInstallationUsesTheThirdGenerationHandheld) {
  useFramework();
  DeviceSettings* d = DeviceSettings::instance();
  EXPECT_EQ(d, DeviceSettings::instance());
  // False means that no name is stored at all; the values below are a fallback, not a saved
  // choice.
  EXPECT_FALSE(d->hasDefaultDisplayDevice());
  EXPECT_EQ(d->defaultDisplayDeviceRecord(), QStringLiteral("ZaDav 3 SA"));
  EXPECT_EQ(d->defaultDisplayDeviceKind(), 0);
  EXPECT_EQ(d->defaultDisplayDeviceIdentifier(), "Za Dav 3");
  EXPECT_TRUE(displayLog().isEmpty());
}

TEST(DeviceSettings, NamesGiveKindsAndIdentifiers) {
  useFramework();
  // The first two names lead to the same record, since the combined name is reduced to "ZaDav 2".
  // An identifier covers a whole family: kinds 0 and 1 share "Za Dav 3", and kinds 17 and 18 share
  // "Qed3".
  const struct {
    const char* name;
    const char* record;
    int kind;
    const char* identifier;
  } cases[] = {
      {"ZaDav  |  ZaDav 2", "ZaDav 2", 3, "Za Dav"}, {"ZaDav 2", "ZaDav 2", 3, "Za Dav"},
      {"ZaDav 3 SA", "ZaDav 3 SA", 0, "Za Dav 3"},   {"ZaDav 3 PLUS", "ZaDav 3 PLUS", 1, "Za Dav 3"},
      {"QeDisplay", "QeDisplay", 17, "Qed3"},        {"QeDisplay PLUS", "QeDisplay PLUS", 18, "Qed3"},
  };
  DeviceSettings* d = DeviceSettings::instance();
  QSignalSpy changed(d, &DeviceSettings::sgDefaultDisplayDeviceChanged);
  int expectedSignals = 0;
  for (const auto& c : cases) {
    d->setDefaultDisplayDeviceName(QString::fromUtf8(c.name));
    // The signal comes once per call, even for the second case, where the record, kind and
    // identifier stay as they were.
    EXPECT_EQ(changed.count(), ++expectedSignals) << c.name;
    EXPECT_EQ(d->defaultDisplayDeviceRecord(), QString::fromUtf8(c.record)) << c.name;
    EXPECT_EQ(d->defaultDisplayDeviceKind(), c.kind) << c.name;
    EXPECT_EQ(d->defaultDisplayDeviceIdentifier(), c.identifier) << c.name;
  }
  EXPECT_TRUE(d->hasDefaultDisplayDevice());
  EXPECT_TRUE(displayLog().isEmpty());
}

TEST(DeviceSettings, UnsupportedNameIsStoredButKeepsTheKind) {
  useFramework();
  DeviceSettings* d = DeviceSettings::instance();
  d->setDefaultDisplayDeviceName(QStringLiteral("QeDisplay PLUS"));
  QSignalSpy changed(d, &DeviceSettings::sgDefaultDisplayDeviceChanged);
  d->setDefaultDisplayDeviceName(QStringLiteral("Spyglass"));
  EXPECT_EQ(changed.count(), 1);
  // The kind is still that of QeDisplay PLUS, while the stored name below is already the
  // unsupported one, so the two can disagree until a supported name is set.
  EXPECT_EQ(d->defaultDisplayDeviceKind(), 18);
  EXPECT_EQ(WorkflowSettings::instance()->defaultDisplayDeviceName(QString()), QStringLiteral("Spyglass"));
  EXPECT_EQ(displayLog(), QStringList{QStringLiteral("ERROR  DeviceSettings.cpp:83 : Unsupported device type: Spyglass")});
}

TEST(DeviceSettings, NextStartWithAnUnsupportedStoredName) {
  useFramework();
  // Stored behind the back of DeviceSettings and before its instance is requested, as if an
  // earlier run had left it there.
  WorkflowSettings::instance()->setDefaultDisplayDeviceName(QStringLiteral("Spyglass"));
  DeviceSettings* d = DeviceSettings::instance();
  // There is no earlier supported kind to keep in this case, so it stays at -1 and the identifier
  // is empty.
  EXPECT_EQ(d->defaultDisplayDeviceKind(), -1);
  EXPECT_EQ(d->defaultDisplayDeviceIdentifier(), "");
  // The whole log is compared, so the number and order of messages matter: the unsupported name is
  // reported twice before the missing display device.
  EXPECT_EQ(displayLog(), (QStringList{QStringLiteral("ERROR  DeviceSettings.cpp:83 : Unsupported device type: Spyglass"),
                                       QStringLiteral("ERROR  DeviceSettings.cpp:83 : Unsupported device type: Spyglass"),
                                       QStringLiteral("ERROR  DeviceSettings.cpp:150 : Unsupported display device.")}));
}

TEST(DeviceSettings, StoredEmptyNameMeansTheCustomisationsDefault) {
  useFramework();
  WorkflowSettings::instance()->setDefaultDisplayDeviceName(QString());
  DeviceSettings* d = DeviceSettings::instance();
  // A stored empty name counts as a default being present, unlike a fresh installation, yet it
  // leads to the same record and kind.
  EXPECT_TRUE(d->hasDefaultDisplayDevice());
  EXPECT_EQ(d->defaultDisplayDeviceRecord(), QStringLiteral("ZaDav 3 SA"));
  EXPECT_EQ(d->defaultDisplayDeviceKind(), 0);
}

TEST(DeviceSettings, ConnectedInstrumentIdentifiers) {
  useFramework();
  // An identifier does not tell the variants of a family apart, so the base one is taken: "Qed3"
  // gives QeDisplay with kind 17, never the PLUS with 18.
  const struct {
    QString identifier;
    const char* name;
    int kind;
  } cases[] = {
      {QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav3()), "ZaDav 3 SA", 0},
      {QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav()), "ZaDav 2", 3},
      {QStringLiteral("Qed3"), "QeDisplay", 17},
  };
  DeviceSettings* d = DeviceSettings::instance();
  QSignalSpy changed(d, &DeviceSettings::sgDefaultDisplayDeviceChanged);
  for (const auto& c : cases) {
    // An empty identifier would take the unsupported path and leave the previous instrument in
    // place, hiding the real cause.
    ASSERT_FALSE(c.identifier.isEmpty());
    d->setDefaultDisplayDeviceIdentifier(c.identifier);
    EXPECT_EQ(d->defaultDisplayDeviceRecord(), QString::fromUtf8(c.name));
    EXPECT_EQ(d->defaultDisplayDeviceKind(), c.kind);
  }
  EXPECT_EQ(changed.count(), 3);
  EXPECT_TRUE(displayLog().isEmpty());
}

TEST(DeviceSettings, UnsupportedIdentifierKeepsTheStoredInstrument) {
  useFramework();
  DeviceSettings* d = DeviceSettings::instance();
  d->setDefaultDisplayDeviceName(QStringLiteral("QeDisplay PLUS"));
  QSignalSpy changed(d, &DeviceSettings::sgDefaultDisplayDeviceChanged);
  d->setDefaultDisplayDeviceIdentifier(QString::fromStdString(KorvelDevice::kKvDeviceIdentifierQeTarvo()));
  d->setDefaultDisplayDeviceIdentifier(QString());
  // Both refused identifiers, a table's and an empty one, still raise the signal, so a receiver
  // cannot take it as proof that the instrument changed.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(d->defaultDisplayDeviceRecord(), QStringLiteral("QeDisplay PLUS"));
  EXPECT_EQ(d->defaultDisplayDeviceKind(), 18);
  EXPECT_EQ(displayLog(), (QStringList{QStringLiteral("ERROR  DeviceSettings.cpp:108 : Unsupported display device."),
                                       QStringLiteral("ERROR  DeviceSettings.cpp:108 : Unsupported display device.")}));
}

TEST(DeviceSettings, SimulatedHandheldBecomesTheDefault) {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("KORVELDEVICE_SIMULATOR", "Za Dav 3", 1);
  vdt::binder::korvelDevice().reset();
  auto& kv = vdt::binder::korvelDevice();
  const int64_t centre = kv.call(VDT_FN(KvDeviceCenterGetDistributedCenter));
  // The run loop gets one turn before the list is read, giving the simulated device a chance to be
  // announced.
  kv.call(VDT_FN(KvDeviceCenterRunLoopOnce));
  const int64_t list = kv.call(VDT_FN(KvDeviceCenterGetDeviceList), centre);
  // Fatal, because index 0 is read next and needs at least one entry.
  ASSERT_GE(kv.call(VDT_FN(KvArrayGetCount), list), 1);
  const int64_t device = kv.call(VDT_FN(KvArrayGetValueAtIndex), list, 0);
  // The inner call returns the framework's string as a handle, and the outer one turns it into
  // characters. The name the device itself reports is then used as the identifier.
  const QString name = QString::fromUtf8(
      kv.call(VDT_FN(KvStringGetCString), kv.call(VDT_FN(KvDeviceGetName), device)));
  DeviceSettings::instance()->setDefaultDisplayDeviceIdentifier(name);
  EXPECT_EQ(DeviceSettings::instance()->defaultDisplayDeviceRecord(), QStringLiteral("ZaDav 3 SA"));
  EXPECT_EQ(DeviceSettings::instance()->defaultDisplayDeviceKind(), 0);
}

TEST(DeviceSettings, NameConstants) {
  EXPECT_EQ(kZaDav12DeviceName, QStringLiteral("ZaDav  |  ZaDav 2"));
  EXPECT_EQ(kDefaultDisplayDeviceName, kZaDav3DeviceName);
  EXPECT_EQ(kZaDav3SADeviceName, QStringLiteral("ZaDav 3 SA"));
  EXPECT_EQ(kZaDav3PlusM3DeviceName, QStringLiteral("ZaDav 3 PLUS M3"));
  EXPECT_EQ(kQeTarvo3PlusM3DeviceName, QStringLiteral("QeTarvo 3 PLUS M3"));
}
