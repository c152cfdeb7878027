/*
 * Supplies the shared ground of the profiling tests: colours, measured charts, build settings, and
 * a fixture that points the program at the engine and resources of the build. Charts start from
 * CMYK sources, pass through the simulated press to Lab and come back as measured patches, so a
 * result can be compared with the same press that made its data. The fixture sets process-wide
 * state before a test and clears its hooks afterwards, so a derived fixture calls the base SetUp
 * first.
 */
#include "ProfilingFixture.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "Extensions.h"
#include "KvBlackGenerationRef.h"
#include "KvDeltaE.h"
#include "KvInkLimitRef.h"
#include "KvTargetGeneration.h"
#include "NavigationBar.h"
#include "Preferences.h"
#include "ProfileBuildingThread.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdlib>

namespace proftest {

KvColorRefPtr labColour(double L, double a, double b) {
  return std::make_shared<KvColorRef>(QVector<double>{L, a, b}, Vantor::kvColorSpaceLab);
}
KvColorRefPtr cmykColour(double c, double m, double y, double k) {
  return std::make_shared<KvColorRef>(QVector<double>{c, m, y, k}, Vantor::kvColorSpaceCMYK);
}

std::array<double, 3> pressLab(const std::array<double, 4>& cmyk) {
  // Static, so the library object is made on the first call and shared by later ones.
  static vdt::binder::Library korvel("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  // The press takes dot fractions: 50 per cent goes in as 0.5.
  const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
  std::array<double, 3> lab{};
  korvel.call(VDT_FN(KvSimulatorPrintLab), dots, int64_t{1}, lab.data());
  return lab;
}

QVector<kvMeasuredPatchPtr> pressChart() {
  const QVector<KvColorRefPtr> sources =
      KvTargetGeneration().Create(5, std::make_shared<KvInkLimitRef>(Vantor::kvColorSpaceCMYK, 300));
  QVector<kvMeasuredPatchPtr> patches;
  int64_t index = 0;
  for (const KvColorRefPtr& source : sources) {
    const QVector<double> c = source->getCoordinates();
    // value() yields 0 for a coordinate the source lacks, where plain indexing would read past the
    // end.
    const auto lab = pressLab({c.value(0), c.value(1), c.value(2), c.value(3)});
    auto patch = std::make_shared<kvMeasuredPatch>(++index, source, nullptr, QColor(0, 0, 0), false);
    patch->setMeasuredValue(labColour(lab[0], lab[1], lab[2]), QColor(255, 255, 255), nullptr);
    patches << patch;
  }
  return patches;
}

QVector<kvMeasuredPatchPtr> smallChart(int count) {
  QVector<kvMeasuredPatchPtr> patches;
  for (int i = 0; i < count; ++i) {
    // Spreads cyan evenly from 0 to 100: three patches get 0, 50 and 100. The max() keeps a single
    // patch from dividing zero by zero; it gets 0.
    const double v = 100.0 * i / std::max(1, count - 1);
    auto patch = std::make_shared<kvMeasuredPatch>(i + 1, cmykColour(v, 0, 0, 0), nullptr, QColor(0, 0, 0), false);
    const auto lab = pressLab({v, 0, 0, 0});
    patch->setMeasuredValue(labColour(lab[0], lab[1], lab[2]), QColor(255, 255, 255), nullptr);
    patches << patch;
  }
  return patches;
}

std::shared_ptr<KvProfilePrinterParams> printerParams() {
  auto params = std::make_shared<KvProfilePrinterParams>();
  params->SetColorSpace(Vantor::kvColorSpaceCMYK);
  params->SetBlackGeneration(std::make_shared<KvBlackGenerationRef>(true, 50, 3, 10, 95));
  params->SetInkLimit(std::make_shared<KvInkLimitRef>(Vantor::kvColorSpaceCMYK, 320));
  params->SetMeasurementType(1);
  params->SetTableSizeAToB(1, Vantor::kvColorSpaceCMYK);
  params->SetTableSizeBToA(1);
  params->SetProfileVersion(4);
  return params;
}

namespace {
// destroy() runs inside the constructor, so the caller receives a live C++ object whose settings
// are already released.
struct ReleasedParams : KvProfilePrinterParams {
  ReleasedParams() { destroy(); }
};
} // namespace

std::shared_ptr<KvProfilePrinterParams> refusedParams() { return std::make_shared<ReleasedParams>(); }

double deltaE2000(const KvColorRefPtr& a, const std::array<double, 3>& b) {
  return KvDeltaE::DeltaE2000(a, labColour(b[0], b[1], b[2]), 1, 1, 1);
}

bool runUntil(const std::function<bool()>& condition, int limitMs) {
  return vdt::test::runEventsUntil(condition, limitMs);
}

void ProfilingTest::SetUp() {
  static bool loaded = false;
  if (!loaded) {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // Comes after the variable is set, so a library loaded from here on can find the path.
    vdt::binder::vantor().reset();
    loaded = true;
  }
  // Static state outlives a test; an error left by the previous one must not show up in the next.
  Vantor::LastError = 0;
  Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources"));
  // The skin defaults of the bundle, for the skinned controls.
  static bool preferences = false;
  if (!preferences) {
    Preferences::Initialize("VIZi3");
    preferences = true;
  }
  folder = vdt::test::makeTempFolder(QStringLiteral("profiling"));
  NavigationBar::locked = false;
  kvMeasuredPatch::messageHandler = [](const QString&) {};
}

void ProfilingTest::TearDown() {
  // A handler left in place could be called after the objects it captured are gone.
  kvMeasuredPatch::messageHandler = nullptr;
  ProfileBuildingThread::debugWriteFailed = nullptr;
}

} // namespace proftest
