#pragma once
// Custom print standards on the real engine: a private skin with the display
// profiles the chart model needs, charts made from rows of names with CMYK
// and Lab values, and a private support folder for the saved files.

#include "SkinFixture.h"
#include "kvChartMeasurementGrid.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace customtest {

// "ID\tC\tM\tY\tK\tL\ta\tb" rows into a chart of one page, layout 3, aims.
kvChartMeasurementGridPtr chartOf(const QStringList& rows, int64_t columns, int64_t rowCount);

// Every file below the folder, relative to it, sorted.
QStringList filesBelow(const QString& folder);

class CustomStandardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The support folder the saves write into.
  static QString supportFolder();

  std::unique_ptr<skintest::TestSkin> skin;
};

}  // namespace customtest
