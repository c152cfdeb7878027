// The "Ocula" entry of the measurements menu and the filter window.
#include "OculaFixture.h"

#include "App.h"
#include "Hooks.h"
#include "MenuBar1.h"
#include "OculaMenu.h"
#include "OculaModule.h"
#include "OculaSerialInstrument.h"
#include "OculaWindow.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using ocutest::OculaTest;

// Replaces the menu's message box, modal run and port list with recorders and fixed data, so no
// dialog blocks a test and each text shown lands in messages.
class OculaUiTest : public OculaTest {
 protected:
  void SetUp() override {
    OculaTest::SetUp();
    OculaUi::messageBox = [this](const QString& text) { messages << text; };
    // The window is not shown here; onModal, when set, plays the user while the menu's window
    // still exists.
    OculaUi::runModal = [this](QDialog* window) {
      ++windowsShown;
      if (onModal)
        onModal(static_cast<OculaWindow*>(window));
    };
    OculaUi::portSource = [this] {
      return QList<OculaUi::Port>{{"ttyS0", "/dev/ttyS0-none"}, {"simulator", sim.portName()}};
    };
  }
  void TearDown() override {
    // The replacement reads this fixture's sim, so the real port list goes back in before the
    // fixture is torn down.
    OculaUi::portSource = OculaUi::availablePorts;
    OculaTest::TearDown();
  }
  QStringList messages;
  int windowsShown = 0;
  std::function<void(OculaWindow*)> onModal;
};

TEST_F(OculaUiTest, TheEntryListsThePortsInOrderAndPassesTheChosenOne) {
  OculaMenu menu;
  EXPECT_EQ(menu.title(), "Ocula");
  const QList<QAction*> items = menu.actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items.at(0)->text(), "Connect...");
  EXPECT_EQ(items.at(1)->text(), "Disconnect");
  EXPECT_EQ(items.at(2)->text(), "Filter...");
  const auto ports = menu.connectMenu()->ports();
  ASSERT_EQ(ports.size(), 2);
  EXPECT_EQ(ports.at(0)->text(), "ttyS0");
  EXPECT_EQ(ports.at(1)->text(), "simulator");

  // The first port names a device that does not exist, so connecting fails and only the error
  // message appears.
  ports.at(0)->trigger();
  EXPECT_EQ(messages, QStringList({"Could not connect to the Ocula.\nPlease double check connections."}));
  menu.enableItems();
  EXPECT_TRUE(menu.connectMenu()->menuAction()->isEnabled());
  EXPECT_TRUE(ports.at(1)->isEnabled());
  EXPECT_FALSE(menu.disconnectItem()->isEnabled());
  EXPECT_FALSE(menu.filterItem()->isEnabled());

  messages.clear();
  ports.at(1)->trigger();
  EXPECT_EQ(messages, QStringList({"Ocula Connected"}));
  // Goes through the shared menu bar instead of the menu itself, so this also checks that the
  // bar's update reaches the entry.
  MenuBar1::instance().enableMenuItems();
  EXPECT_FALSE(menu.connectMenu()->menuAction()->isEnabled());
  EXPECT_FALSE(ports.at(0)->isEnabled());
  EXPECT_FALSE(ports.at(1)->isEnabled());
  EXPECT_TRUE(menu.disconnectItem()->isEnabled());
  EXPECT_TRUE(menu.filterItem()->isEnabled());

  menu.disconnectItem()->trigger();
  EXPECT_FALSE(ocula->isConnected());
  MenuBar1::instance().enableMenuItems();
  EXPECT_TRUE(menu.connectMenu()->menuAction()->isEnabled());
  EXPECT_FALSE(menu.filterItem()->isEnabled());
  // Disconnect with nothing connected does nothing.
  menu.disconnectItem()->trigger();
  // Still the one "Ocula Connected": neither disconnect showed a message.
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(OculaUiTest, NoPortsNoEntries) {
  OculaUi::portSource = [] { return QList<OculaUi::Port>{}; };
  OculaMenu menu;
  EXPECT_TRUE(menu.connectMenu()->actions().isEmpty());
}

TEST_F(OculaUiTest, WithTheFlagOnTheMeasurementsMenuShowsTheEntry) {
  App app;
  // createOcula returns early while an object is registered, so the fixture's own is set aside
  // first.
  OculaModule::ocl = nullptr;
  OculaSerialInstrument::installHooks();
  app.OculaEnabled = true;
  // What the start-up does with the flag set.
  Hooks::createOcula();
  app.AddOculaMjenu();
  ASSERT_NE(OculaModule::ocl, nullptr);
  Ocula* made = OculaModule::ocl;
  QMenu* measurements = MenuBar1::instance().menu("InstrumentMenu");
  ASSERT_NE(measurements, nullptr);
  QAction* entry = measurements->actions().last();
  EXPECT_EQ(entry->text(), "Ocula");
  EXPECT_TRUE(measurements->actions().at(measurements->actions().size() - 2)->isSeparator());
  auto* menu = qobject_cast<OculaMenu*>(entry->menu());
  ASSERT_NE(menu, nullptr);
  // This object did not come from the fixture, so its waits are shortened here.
  made->timeoutScale = 0.1;
  menu->connectMenu()->ports().at(1)->trigger();
  EXPECT_EQ(messages, QStringList({"Ocula Connected"}));
  EXPECT_TRUE(made->isConnected());
  // The hooks are global and would otherwise stay in place for later tests.
  Hooks::createOcula = nullptr;
  Hooks::createOculaMenu = nullptr;
  delete menu;
  // Deleting the object clears the module pointer through its destroyed signal; the fixture's
  // object is then put back.
  delete made;
  EXPECT_EQ(OculaModule::ocl, nullptr);
  OculaModule::ocl = ocula.get();
}

TEST_F(OculaUiTest, TheWindowShowsTheHeldCode) {
  connectToSimulator();
  const struct {
    qint64 code;
    int row;
  } cases[] = {{1, 0}, {2, 1}, {3, 2}, {5, 3}, {0, 0}, {-4, 0}, {4, -1}, {9, -1}};
  // 0 and -4 fall back to the "NO" row, while 4 and 9 are positive but have no row and leave
  // nothing selected. The window picks its row on construction, hence a new one per case.
  for (const auto& c : cases) {
    ASSERT_TRUE(ocula->SetFilter(c.code));
    // Forgets the SetFilter above, so that a command found in the record came from the window.
    sim.clearRecord();
    OculaWindow window;
    EXPECT_EQ(window.PopupMenu1()->currentIndex(), c.row) << c.code;
    EXPECT_FALSE(window.isSettingUp);
    // Opening sends nothing to the instrument.
    EXPECT_TRUE(sim.commands().isEmpty());
  }
}

TEST_F(OculaUiTest, ChoosingD65SendsItOnceAndARefusalIsTakenBack) {
  connectToSimulator();
  OculaWindow window;
  EXPECT_EQ(window.windowTitle(), "Ocula");
  EXPECT_EQ(window.size(), QSize(288, 93));
  EXPECT_EQ(window.PopupMenu1()->currentText(), "NO");
  EXPECT_EQ(window.StaticText1()->text(), "Filter");
  // Row 2 carries code 3. Setting the index raises the same change signal as a user's choice.
  window.PopupMenu1()->setCurrentIndex(2);
  EXPECT_EQ(heard("; 178"), QStringList({"; 178 3"}));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(ocula->GetFilter(), 3);

  sim.clearRecord();
  sim.refuseFilter(2);
  window.PopupMenu1()->setCurrentIndex(1);
  EXPECT_EQ(messages, QStringList({"Error Setting Filter"}));
  EXPECT_EQ(window.PopupMenu1()->currentText(), "D65");
  EXPECT_EQ(ocula->GetFilter(), 3);
  // The instrument object and the window each send the old code back.
  EXPECT_EQ(heard("; 178"), QStringList({"; 178 2", "; 178 3", "; 178 3"}));
  EXPECT_FALSE(window.isSettingUp);

  // After the refusal a new choice must get through, which fails if isSettingUp stayed on.
  sim.clearRecord();
  window.PopupMenu1()->setCurrentIndex(3);
  EXPECT_EQ(heard("; 178"), QStringList({"; 178 5"}));
  EXPECT_EQ(ocula->GetFilter(), 5);
}

TEST_F(OculaUiTest, EachFilterChoiceOpensANewWindowAndOKChangesNothing) {
  connectToSimulator();
  ASSERT_TRUE(ocula->SetFilter(2));
  sim.clearRecord();
  OculaMenu menu;
  QList<OculaWindow*> seen;
  // Each window must start from the held code 2, "Pol"; the picture is optional and taken of the
  // first window only.
  onModal = [&](OculaWindow* w) {
    seen << w;
    EXPECT_EQ(w->PopupMenu1()->currentText(), "Pol");
    if (const char* dir = std::getenv("VDT_SCREENSHOT_DIR"); dir && seen.size() == 1) {
      w->show();
      w->grab().save(QDir(dir).filePath("ocula.png"));
    }
    w->PushButton1()->click();
  };
  menu.filterItem()->trigger();
  menu.filterItem()->trigger();
  EXPECT_EQ(windowsShown, 2);
  // Other commands are allowed here; only a filter command fails the check.
  EXPECT_TRUE(sim.commands().isEmpty() || !heard("; 178").size());
  EXPECT_EQ(ocula->GetFilter(), 2);
}

TEST_F(OculaUiTest, WithoutAnInstrumentTheWindowSelectsNothing) {
  // The fixture keeps owning its object; only the module pointer is hidden, and it is put back at
  // the end.
  OculaModule::ocl = nullptr;
  OculaWindow window;
  EXPECT_EQ(window.PopupMenu1()->count(), 4);
  EXPECT_EQ(window.PopupMenu1()->currentIndex(), -1);
  EXPECT_FALSE(window.isSettingUp);
  OculaModule::ocl = ocula.get();
}
