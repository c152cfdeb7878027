#pragma once
// The chart tests run on the real colour engine of the build, with a
// resources folder of their own (the Lab and sRGB profiles of the display
// colours, and the spectra of simulated measurements).

#include "KvColorRef.h"
#include "kvChartMeasurementGrid.h"

#include <QColor>
#include <QString>
#include <gtest/gtest.h>

namespace charttest {

// The display colour of a measurement without its own.
inline const QColor kWhite(255, 255, 255);

KvColorRefPtr lab(double L, double a, double b);
KvColorRefPtr cmyk(double c, double m, double y, double k);
KvColorRefPtr spectrum(const QVector<double>& values);
QVector<double> coords(const KvColorRefPtr& colour);

// A non-blank patch with a CMYK source and the Lab reference.
kvMeasuredPatchPtr patch(int64_t index, double L, double a, double b);

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Puts the generic CMYK profile the program ships into the resources folder,
  // so charts take their reference colours from it.
  ::testing::AssertionResult useShippedGenericCmykProfile();
  QString resources;
};

// Whether the engine of the build has the test-chart generator; tests that
// need it fail, rather than skip, without it.
bool engineHasGenerator();

} // namespace charttest
