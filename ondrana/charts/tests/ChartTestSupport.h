#pragma once
// Shared helpers of the chart tests: patch lists and the program's main log.

#include "core/ColorValue.h"
#include "app/Customization.h"
#include "core/Logger.h"
#include "core/tests/ChartRecordTestSupport.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

inline bool mainLogHas(const QString& text) {
  for (const QString& line : mainLogLines())
    if (line.contains(text))
      return true;
  return false;
}

// CMYK patches with target values, numbered from 1.
inline QList<KvCT::Patch> cmykPatches(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    EXPECT_TRUE(value->setCoordinates({double(i % 101), double((i * 7) % 101), double((i * 13) % 101), 0}));
    patch.addTargetColor(value);
    patch.setPatchIndex(i + 1);
    patches << patch;
  }
  return patches;
}

// A CMYK chart of that many patches for the instrument on Letter.
inline void makeChart(TestChartInfo& chart, int patches, int device = 0) {
  chart.colorSpace = 1;
  chart.setTitle(QStringLiteral("Chart A"));
  chart.setMeasurementDevice(device);
  chart.setCorePatches(cmykPatches(patches));
}
