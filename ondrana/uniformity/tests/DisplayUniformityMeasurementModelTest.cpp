/*
 * Passes a model nine patches, then ten, and expects the ten to be refused with a log line and
 * nine measurements still held.
 */
#include "uniformity/DisplayUniformityMeasurementModel.h"

#include "app/Customization.h"
#include "core/Logger.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
QString uniformityGeneralLog() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + "Logger.txt")->filePath());
  // A log that cannot be opened reads as empty, so the expected message is not found.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

TEST(DisplayUniformityMeasurementModel, OlderSetsNeedExactlyNineMeasurements) {
  DisplayUniformityInfo info;
  DisplayUniformityMeasurementModel model(&info);
  QList<KvCT::Patch> storage;
  // All ten patches are added before any address is taken, because a growing list may move its
  // elements.
  for (int i = 0; i < 10; ++i)
    storage << KvCT::Patch();
  QList<KvCT::Patch*> nine;
  for (int i = 0; i < 9; ++i)
    nine << &storage[i];
  EXPECT_TRUE(model.checkMeasurementSet(nine));
  nine << &storage[9];
  EXPECT_FALSE(model.checkMeasurementSet(nine));
  EXPECT_TRUE(uniformityGeneralLog().contains("Uniformity measurement set: expected 9 measurements, got 10."));
  EXPECT_EQ(model.measurements().size(), 9);
}
