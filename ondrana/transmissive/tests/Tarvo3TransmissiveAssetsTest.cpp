#include "Tarvo3TransmissiveAssets.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(Tarvo3TransmissiveAssets, OneObjectRoutesFilesOfItsStepsOnly) {
  Tarvo3TransmissiveAssets* assets = Tarvo3TransmissiveAssets::instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_EQ(Tarvo3TransmissiveAssets::instance(), assets);
  QSignalSpy routed(assets, &Tarvo3TransmissiveAssets::sgLoadInStepPage);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("chart.txf"), 69);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("set.pxf"), 68);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("profile.icc"), 76);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("other.txf"), 67);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("other.txf"), 77);
  assets->onTARVO3TransmissiveDragnDropped(QString(), 70);
  ASSERT_EQ(routed.count(), 3);
  EXPECT_EQ(routed.at(0).at(0).toString(), QStringLiteral("chart.txf"));
  EXPECT_EQ(routed.at(0).at(1).toInt(), 69);
  EXPECT_EQ(routed.at(1).at(1).toInt(), 68);
  EXPECT_EQ(routed.at(2).at(0).toString(), QStringLiteral("profile.icc"));
  EXPECT_EQ(routed.at(2).at(1).toInt(), 76);
}
