/*
 * Puts the state the instrument panels share back to its start values before each test and checks
 * after it that nothing was left behind. That state is static in TheDeviceSelection, so it
 * outlives a single panel and would carry over into the next test. The helpers that list modes,
 * attributes and commands filter what the listener recorded, so their results depend on the
 * commands having been delivered first.
 */
#include "PanelFixture.h"

#include "kvRadioButton.h"

namespace paneltest {

void PanelTest::SetUp() {
  InstrumentsTest::SetUp();
  skin = std::make_unique<skintest::TestSkin>(true);
  for (const char* name : {"ZaDavIcon", "ZaDav2Icon", "ZaDav3Icon", "QeTarvoIcon", "QeSortaIcon"})
    pictureColours[QString::fromLatin1(name)] =
        skin->picture(QStringLiteral("measurement display"), QString::fromLatin1(name), QSize(40, 40));
  const struct {
    const char* group;
    const char* name;
    QSize size;
  } controls[] = {{"radio", "RadiobuttonOn", {16, 16}},           {"radio", "RadiobuttonOff", {16, 16}},
                  {"checkbox", "Checkbox", {16, 16}},             {"checkbox", "CheckboxChecked", {16, 16}},
                  {"checkbox", "CheckboxHover", {16, 16}},        {"checkbox", "CheckboxDisabled", {16, 16}},
                  {"checkbox", "CheckboxDisabledChecked", {16, 16}}, {"pushbutton", "normal", {40, 31}},
                  {"pushbutton", "down", {40, 31}},               {"pushbutton", "disabled", {40, 31}},
                  {"deviceconnection", "connected", {21, 21}},    {"deviceconnection", "disconnected", {21, 21}}};
  for (const auto& c : controls)
    pictureColours[QString::fromLatin1(c.name)] =
        skin->picture(QString::fromLatin1(c.group), QString::fromLatin1(c.name), c.size);

  // No page holds spot mode from an earlier test.
  qint64 held = 0;
  TheDeviceSelection::LeaveSpotMode(held, false);
  // These assignments follow LeaveSpotMode so that they have the last word on the mode and its
  // flags, whatever that call does to them.
  TheDeviceSelection::CurrentMMode = 0;
  TheDeviceSelection::IsSpotMode = false;
  TheDeviceSelection::UIChangeOnly = false;
  TheDeviceSelection::mTheDeviceSelections.clear();
  for (const char* name : {"Za Dav", "Za Dav 3", "Qe Sorta", "Qe Tarvo"})
    commands.watchCommands(QString::fromLatin1(name));
}

void PanelTest::TearDown() {
  // Pending events are delivered first, so that the two checks see the final state. Panels from
  // openPanel must be destroyed before this point, as a unique_ptr local to the test body is.
  settle();
  EXPECT_TRUE(TheDeviceSelection::mTheDeviceSelections.isEmpty());
  EXPECT_FALSE(TheDeviceSelection::UIChangeOnly);
  skin.reset();
  InstrumentsTest::TearDown();
}

void PanelTest::attach(const char* model) {
  ASSERT_NE(KvSimulatorAttach(model), 0) << model;
  settle();
  KvDeviceHelper::getZaDav();
  KvDeviceHelper::getQeSorta();
}

QStringList PanelTest::modesSent() const {
  QStringList out;
  // The arguments are joined and the key is cut out, so "Mode=2" is listed as "2".
  for (const auto& c : commands.sent(QStringLiteral("SetMode")))
    out.append(c.arguments.join(QLatin1Char(' ')).remove(QStringLiteral("Mode=")));
  return out;
}

QStringList PanelTest::attributesSent() const {
  QStringList out;
  for (const auto& c : commands.sent(QStringLiteral("SetAttribute")))
    out.append(c.arguments.join(QLatin1Char(' ')));
  return out;
}

QStringList PanelTest::commandsSent() const {
  QStringList out;
  for (const auto& c : commands.commands)
    out.append(c.command);
  return out;
}

std::unique_ptr<TheDeviceSelection> PanelTest::openPanel() {
  auto panel = std::make_unique<TheDeviceSelection>();
  panel->Event_Open();
  return panel;
}

int PanelTest::selected(TheDeviceSelection& panel, bool chartReader) {
  int found = -1;
  for (int i = 0; i < 3; ++i) {
    kvRadioButton* radio = chartReader ? panel.rbMTypeSorta(i) : panel.rbMType(i);
    if (radio->Value())
      found = found == -1 ? i : -2;
  }
  return found;
}

} // namespace paneltest
