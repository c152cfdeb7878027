#pragma once
// The chart selection page under test: a private skin and resources folder
// with the engine's profiles, a configuration folder of the region "EU", the
// user preferences, and the real or the recording colour engine.

#include "ChartSources.h"
#include "EngineFixture.h"
#include "SkinFixture.h"
#include "TargetSelectionByDeviceWidget.h"
#include "DeviceButton.h"
#include "kvCheckButton.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QLabel>
#include <QStackedWidget>

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace chartstest {

class ChartsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The real engine with the profiles the program ships.
  void useRealEngineWithProfiles();
  // The recording engine with stand-in profiles under the same names.
  void useFakeEngineWithProfiles();
  // A page of that kind, with the instrument family's button pressed (-1: none).
  TargetSelectionByDeviceWidget& makePage(int targetType, int family = -1);
  void pressFamily(int family);

  static QStringList rowNames(const kvListBox* list);
  // The description line of the shown page.
  QString description() const;

  std::unique_ptr<skintest::TestSkin> skin;
  QString resources;
  QString configuration;
  std::unique_ptr<TargetSelectionByDeviceWidget> page;
  int targetSelectedCount = 0;
  QStringList toldUser;
};

// The recording chart printer.
void useRecordingPressel();
void usePresselAt(const QString& path);
QStringList presselCalls();

// A chart reference file of a verification target.
void writeReference(const QString& file, const QString& chartName, int verificationType,
                    const QString& referenceName, int patches = 4);
// A tolerance file "<name>.qet" in the folder with one set named after the
// file, for the chart format.
void writeToleranceSet(const QString& folder, const QString& name, const QString& chartFormat = "ISO Coated");

} // namespace chartstest
