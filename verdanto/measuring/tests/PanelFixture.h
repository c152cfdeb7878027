#pragma once
// Fixture of the instrument-panel tests: the real framework stand-in with its
// simulated instruments (nothing attached at the start), a private skin of
// solid pictures, the shared measurement mode back at its start values, and a
// command observer on every instrument the panel follows.

#include "InstrumentsFixture.h"
#include "SkinFixture.h"
#include "TheDeviceSelection.h"

#include <QColor>
#include <QMap>
#include <QStringList>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QColor& colour, std::ostream* os) { *os << colour.name(QColor::HexArgb).toStdString(); }

namespace paneltest {

class PanelTest : public instest::InstrumentsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Attaches a simulated model, delivers its arrival and refreshes the last
  // used model codes from it.
  static void attach(const char* model);
  // The modes sent with "SetMode" since the last clear, in order.
  QStringList modesSent() const;
  // The "Key=Value" pairs sent with "SetAttribute" since the last clear.
  QStringList attributesSent() const;
  // Every command name sent since the last clear.
  QStringList commandsSent() const;
  // A new panel, opened (and so listed and registered) with its controls.
  static std::unique_ptr<TheDeviceSelection> openPanel();
  // The selected index of a condition set (-1 none, -2 more than one).
  static int selected(TheDeviceSelection& panel, bool chartReader);

  std::unique_ptr<skintest::TestSkin> skin;
  instest::Listener commands;
  // The solid colour of each picture of the skin, by picture name.
  QMap<QString, QColor> pictureColours;
};

} // namespace paneltest
