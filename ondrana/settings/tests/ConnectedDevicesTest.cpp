/*
 * Checks the connected-devices table, shown in a dialog and in a settings tab, against a simulated
 * instrument framework. A test first picks the simulated models through environment variables and
 * resets the binder, then builds and shows the widget, and calls settle() so that framework events
 * reach the table before its cells are read. Detaching an instrument while the dialog is open
 * shows which rows vanish by themselves and which wait for Refresh. The environment and the binder
 * are shared by the whole process, so the model list has to be set before a widget is created.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "settings/ConnectedDevices.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/Utilities.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Both variables are written with overwrite on, so a list left by an earlier test is replaced.
// They are set before reset() and the constants are fetched after it, which keeps the constants in
// step with the library named here.
void useSimulatedInstruments(const char* models) {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("KORVELDEVICE_SIMULATOR", models, 1);
  vdt::binder::korvelDevice().reset();
  KorvelDevice::initializeControllerConstants();
}

// Delivers the framework's queue and the events it raises.
void settle() {
  // Handling events in one round may queue further framework work, so the pair is repeated. The
  // count is fixed at five; nothing here detects that a longer chain of events is still pending.
  for (int i = 0; i < 5; ++i) {
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorRunUntilIdle));
    Utilities::pumpDeviceEvents();
  }
}

// Cells without an item are skipped, so the result counts filled cells rather than rows: a ten-row
// table with four instruments gives four strings. An index in the list equals the row number only
// while no empty cell precedes it.
QStringList column(const QTableWidget* table, int index) {
  QStringList texts;
  for (int row = 0; row < table->rowCount(); ++row)
    if (const QTableWidgetItem* item = table->item(row, index))
      texts << item->text();
  return texts;
}

} // namespace

TEST(ConnectedDevices, DeviceNameOfEachKind) {
  useSimulatedInstruments("");
  const std::string la = KorvelDevice::kKvDeviceZaDavDeviceTypeZaDav3LA();
  const std::string sa = KorvelDevice::kKvDeviceZaDavDeviceTypeZaDav3SA();
  // With an empty constant the "QeTarvo 3" cases would contradict each other, as the same three
  // inputs would have to give both PLUS and "No device".
  ASSERT_FALSE(la.empty());
  // The type decides the text for "ZaDav 3" and the third-generation tables, the mode for
  // "QeTarvo". So "QeTarvo3" with a mode but no type still gives "No device", and an unknown type
  // on "ZaDav 3" falls back to SA.
  const struct {
    std::string name, type, mode;
    QString expected;
  } cases[] = {
      {"ZaDav 2", "", "ScanningReflectance", "ZaDav 2"},
      {"ZaDav 3", la, "", "ZaDav 3 PLUS"},
      {"ZaDav 3", sa, "", "ZaDav 3 SA"},
      {"ZaDav 3", "SomethingElse", "", "ZaDav 3 SA"},
      {"QeTarvo", "", "SingleReflectance", "QeTarvo(ZaDav 2)"},
      {"QeTarvo", "", "", "QeTarvo(No device)"},
      {"QeTarvo3", la, "", "QeTarvo3(ZaDav 3 PLUS)"},
      {"QeTarvo3", sa, "", "QeTarvo3(ZaDav 3 SA)"},
      {"QeTarvo3", "", "SingleReflectance", "QeTarvo3(No device)"},
      {"QeTarvo 3", la, "", "QeTarvo 3(ZaDav 3 PLUS)"},
      {"QeTarvo 3", "", "", "QeTarvo 3(No device)"},
      {"QeSorta", "", "ChartReflectance", "QeSorta"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConnectedDevicesTable::deviceNameText(c.name, c.type, c.mode), c.expected)
        << c.name << " / " << c.type << " / " << c.mode;
}

TEST(ConnectedDevicesDialog, WithNoInstrumentTheTableHasTenEmptyRows) {
  useSimulatedInstruments("");
  ConnectedDevicesDialog dialog(nullptr);
  dialog.show();
  settle();
  EXPECT_EQ(dialog.windowTitle(), "Ondrana: Connected Devices");
  EXPECT_EQ(dialog.table()->objectName(), "devicesWidget");
  EXPECT_EQ(dialog.table()->rowCount(), 10);
  EXPECT_EQ(dialog.table()->horizontalHeaderItem(0)->text(), "Device Name");
  EXPECT_EQ(dialog.table()->horizontalHeaderItem(1)->text(), "Serial number");
  EXPECT_EQ(dialog.table()->horizontalHeaderItem(2)->text(), "Firmware");
  EXPECT_TRUE(column(dialog.table(), 0).isEmpty());
  // Refresh is the standard Apply button with its text replaced, so it is looked up by the Apply
  // role.
  EXPECT_EQ(dialog.buttonBox()->button(QDialogButtonBox::Apply)->text(), "Refresh");
  ASSERT_NE(dialog.buttonBox()->button(QDialogButtonBox::Close), nullptr);
  dialog.buttonBox()->button(QDialogButtonBox::Close)->click();
  EXPECT_FALSE(dialog.isVisible());
}

TEST(ConnectedDevicesDialog, ListsTheInstrumentsAndDropsADetachedHandheldAtOnce) {
  useSimulatedInstruments("Za Dav 2,Za Dav 3 LA,Qe Tarvo,Qe Sorta");
  ConnectedDevicesDialog dialog(nullptr);
  EXPECT_TRUE(column(dialog.table(), 0).isEmpty());  // empty until shown
  dialog.show();
  settle();
  const QStringList names = column(dialog.table(), 0);
  // A fatal check, because names[3] below would be out of range with fewer rows.
  ASSERT_EQ(names.size(), 4) << names.join(" | ").toStdString();
  EXPECT_EQ(names[0], "ZaDav 2");
  EXPECT_EQ(names[1], "ZaDav 3 PLUS");
  EXPECT_TRUE(names[2].startsWith("QeTarvo(")) << names[2].toStdString();
  EXPECT_EQ(names[3], "QeSorta");
  const QStringList serials = column(dialog.table(), 1);
  ASSERT_EQ(serials.size(), 4);
  for (const QString& serial : serials)
    EXPECT_FALSE(serial.isEmpty());
  EXPECT_EQ(column(dialog.table(), 2), (QStringList{"Unknown", "Unknown", "Unknown", "Unknown"}));
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 3; ++c)
      EXPECT_FALSE(dialog.table()->item(row, c)->flags() & Qt::ItemIsEditable);

  // The handheld goes: its row goes without a press on Refresh.
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorDetach), "Za Dav");
  settle();
  EXPECT_FALSE(column(dialog.table(), 0).contains("ZaDav 2")) << column(dialog.table(), 0).join(" | ").toStdString();
  EXPECT_TRUE(column(dialog.table(), 0).contains("ZaDav 3 PLUS"));

  // The chart reader announces nothing: its row stays until Refresh.
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorDetach), "Qe Sorta");
  settle();
  EXPECT_TRUE(column(dialog.table(), 0).contains("QeSorta"));
  dialog.buttonBox()->button(QDialogButtonBox::Apply)->click();
  EXPECT_FALSE(column(dialog.table(), 0).contains("QeSorta"));
  // Four rows less the detached ZaDav 2 and QeSorta.
  EXPECT_EQ(column(dialog.table(), 0).size(), 2);
}

TEST(ConnectedDevicesDialog, ListsEveryKindAndGivesRowsPastTheTenth) {
  useSimulatedInstruments("Za Dav 2,Za Dav 3,Qe Tarvo Empty,Qe Tarvo 3,Qe Display 3,ColorBrio,Qe Sorta 2");
  ConnectedDevicesDialog dialog(nullptr);
  dialog.show();
  settle();
  // The compact spectrophotometer is a kind this build does not offer: its
  // controller is null and it gets no row.
  const QStringList names = column(dialog.table(), 0);
  ASSERT_EQ(names.size(), 6) << names.join(" | ").toStdString();
  EXPECT_EQ(names[0], "ZaDav 2");
  EXPECT_EQ(names[1], "ZaDav 3 SA");
  // The table's controller has a mode whether or not a handheld is mounted.
  EXPECT_EQ(names[2], "QeTarvo(ZaDav 2)");
  // The third table shows the type of the handheld mounted on it.
  EXPECT_EQ(names[3], "QeTarvo 3(ZaDav 3 SA)");
  EXPECT_EQ(names[4], "QeDisplay 3");
  EXPECT_EQ(names[5], "QeSorta 2");
  EXPECT_EQ(column(dialog.table(), 1).size(), 6);
  // The framework keeps one instrument per kind, so the rows past the tenth
  // come from listing every controller's instruments a second time.
  for (KorvelDevice::DeviceController* controller : dialog.controllers())
    if (controller)
      dialog.addControllerDevices(controller);
  // Six rows from the first listing and six from the second; the table grows beyond its initial
  // ten instead of dropping the surplus.
  EXPECT_EQ(dialog.table()->rowCount(), 12);
  EXPECT_EQ(column(dialog.table(), 0).mid(6), names);
  EXPECT_FALSE(dialog.table()->item(11, 2)->flags() & Qt::ItemIsEditable);
  // A rebuild starts again from ten rows.
  dialog.refreshDevices();
  EXPECT_EQ(dialog.table()->rowCount(), 10);
  EXPECT_EQ(column(dialog.table(), 0), names);
}

TEST(SettingsConnectedDevicesTab, HasOnlyRefreshAndTheSameRows) {
  useSimulatedInstruments("Za Dav 3 LA,Qe Sorta");
  SettingsConnectedDevicesTab tab;
  tab.show();
  settle();
  EXPECT_EQ(column(tab.table(), 0), (QStringList{"ZaDav 3 PLUS", "QeSorta"}));
  // Compares the whole button set, so a Close button in the tab would fail here.
  EXPECT_EQ(tab.buttonBox()->standardButtons(), QDialogButtonBox::Apply);
  EXPECT_EQ(tab.buttonBox()->button(QDialogButtonBox::Apply)->text(), "Refresh");
}
