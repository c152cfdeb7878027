#pragma once
// The profiling tests run the real engine of the build with the bundle's own
// resources (profiles, skin pictures); the measurements come from the
// simulated press of the instrument framework.

#include "KvColorRef.h"
#include "KvProfilePrinterParams.h"
#include "KvProfileRef.h"
#include "kvMeasuredPatch.h"

#include <QString>
#include <QVector>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace proftest {

KvColorRefPtr labColour(double L, double a, double b);
KvColorRefPtr cmykColour(double c, double m, double y, double k);
// What the simulated press prints for a CMYK value in per cent (Lab, D50).
std::array<double, 3> pressLab(const std::array<double, 4>& cmyk);
// The 328-patch profiling chart of the engine, each patch measured on the
// press (Lab, one pass).
QVector<kvMeasuredPatchPtr> pressChart();
// A small chart of patches with a source and a Lab measurement.
QVector<kvMeasuredPatchPtr> smallChart(int count);
std::shared_ptr<KvProfilePrinterParams> printerParams();
// Settings the engine refuses to start a build with (released already).
std::shared_ptr<KvProfilePrinterParams> refusedParams();
double deltaE2000(const KvColorRefPtr& a, const std::array<double, 3>& b);

// Runs the event loop until the condition holds (true) or a generous limit
// passes (false). The engine builds in its own background and reports
// through the event loop.
bool runUntil(const std::function<bool()>& condition, int limitMs = 240000);

class ProfilingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString folder;
};

} // namespace proftest
