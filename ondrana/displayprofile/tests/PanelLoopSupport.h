#pragma once
// Measuring the virtual "DDC Panel" (native 7100 K, 180 cd/m2, gammas 2.35 /
// 2.20 / 2.05) in a closed loop: patches painted full screen and read by the
// simulated colorimeter, the engine's display profile object proposing the
// passes, the profile's curves loaded into the panel, and the colour sums
// that judge the result.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/DisplayMeasurementInfo.h"
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"
#include "core/XYZColorValue.h"

#include "KorvelDevice.h"
#include "ScreenColorimeter.h"
#include "VirtualMonitor.h"
#include "WhitePoint.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace panelloop {

inline vdt::binder::Library& engine() { return vdt::binder::vantor(); }

using Vec3 = std::array<double, 3>;

class PatchWindow : public QWidget {
 public:
  QColor colour = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

inline Vec3 xyzOf(const vmtest::Yxy& v) { return {v.x * v.Y / v.y, v.Y, (1 - v.x - v.y) * v.Y / v.y}; }

inline Vec3 labOf(const Vec3& xyz, const Vec3& white) {
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double deltaE2000(const Vec3& a, const Vec3& b) {
  cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
  return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

using vdt::test::deltaUv;

inline constexpr Vec3 kD50{0.9642, 1.0, 0.8249};
inline const Vec3 kD65 = {0.3127 / 0.3290, 1.0, (1 - 0.3127 - 0.3290) / 0.3290};

inline int64_t rgbColor(const Vec3& rgb) {
  int64_t err = 0;
  return engine().call(VDT_FN(KvColorCreate), rgb.data(), 3,
                       5, int64_t{0}, &err);
}
inline int64_t xyzColor(const Vec3& xyz) {
  int64_t err = 0;
  return engine().call(VDT_FN(KvColorCreate), xyz.data(), 3,
                       0, int64_t{0}, &err);
}
inline void releaseColor(int64_t c) { engine().call(VDT_FN(KvColorRelease), c); }

// Mean and largest CIEDE2000 of the profile's prediction of the readings of
// the RGB colours (0..255), both as D50 relative colorimetry through the
// profile's 'chad', relative to the white's luminance.
inline std::pair<double, double> profileAccuracy(const QString& path, const std::vector<Vec3>& rgb,
                                                 const std::vector<Vec3>& measured, double whiteY) {
  cmsHPROFILE h = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  EXPECT_NE(h, nullptr);
  if (!h)
    return {99, 99};
  const auto* chad = static_cast<const double*>(cmsReadTag(h, cmsSigChromaticAdaptationTag));
  EXPECT_NE(chad, nullptr);
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM t = cmsCreateTransform(h, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  EXPECT_NE(t, nullptr);
  double sum = 0, worst = 0;
  for (size_t i = 0; i < rgb.size() && t && chad; ++i) {
    const double in[3] = {rgb[i][0] / 255, rgb[i][1] / 255, rgb[i][2] / 255};
    double out[3];
    cmsDoTransform(t, in, out, 1);
    Vec3 rel{};
    for (int k = 0; k < 3; ++k)
      rel[k] = (chad[3 * k] * measured[i][0] + chad[3 * k + 1] * measured[i][1] + chad[3 * k + 2] * measured[i][2]) /
               whiteY;
    const double e = deltaE2000(labOf(rel, kD50), {out[0], out[1], out[2]});
    sum += e;
    worst = std::max(worst, e);
  }
  if (t)
    cmsDeleteTransform(t);
  cmsCloseProfile(lab);
  cmsCloseProfile(h);
  return {rgb.empty() ? 99 : sum / double(rgb.size()), worst};
}

// The bundled engine and the "DDC Panel" on a full-screen patch window.
class PanelMeasuringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // The engine reaches the monitors by name, as in the programs: the same
    // library, so the same monitors, as the test's.
    ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
    vdt::binder::virtualMonitor().reset();
    engine().reset();
    ASSERT_EQ(VmReset(), VM_OK);
    ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
    const QRect g = QGuiApplication::screens().front()->geometry();
    window.setGeometry(g);
    window.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    colorimeter = std::make_unique<vmtest::ScreenColorimeter>();
    KvSimulatorSetInstrumentPosition(g.center().x(), g.center().y());
    // A dark room: the screen reflects none of the room's light, so the
    // panel's black (0.2 cd/m2) lies below the 300:1 target's.
    KvSimulatorSetAmbient(5000, 0);
  }
  void TearDown() override { colorimeter.reset(); }

  Vec3 read(const Vec3& rgb) {
    window.colour = QColor(int(std::lround(rgb[0])), int(std::lround(rgb[1])), int(std::lround(rgb[2])));
    window.repaint();
    const auto v = colorimeter->read();
    EXPECT_TRUE(v.has_value());
    return v ? xyzOf(*v) : Vec3{};
  }

  std::vector<Vec3> nextPass(int64_t object) {
    int32_t count = -1;
    int64_t err = -1;
    const int64_t* colors = engine().call(VDT_FN(KvDisplayProfileObjectGetNextTarget), object, &count, &err);
    EXPECT_EQ(err, 0);
    std::vector<Vec3> out;
    for (int32_t i = 0; i < count; ++i) {
      Vec3 v{};
      engine().call(VDT_FN(KvColorGetCoordinates), colors[i], v.data(), &err);
      out.push_back(v);
    }
    return out;
  }

  // Measures a pass, hands it to the object and keeps it in the store.
  void measurePass(int64_t object, int type, DisplayMeasurementInfo& store) {
    const std::vector<Vec3> targets = nextPass(object);
    ASSERT_FALSE(targets.empty());
    std::vector<int64_t> rgb, xyz;
    QList<KvCT::Patch> patches;
    for (const Vec3& t : targets) {
      const Vec3 m = read(t);
      rgb.push_back(rgbColor(t));
      xyz.push_back(xyzColor(m));
      KvCT::Patch patch;
      patch.addTargetColor(new KvCT::RgbColorValue(std::vector<double>(t.begin(), t.end())));
      patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(std::vector<double>(m.begin(), m.end())));
      patches.append(patch);
    }
    EXPECT_EQ((engine().call(VDT_FN(KvDiplayProfileObjectSetPatches), object, rgb.data(), xyz.data(), int32_t(rgb.size()))),
              0);
    for (int64_t c : rgb)
      releaseColor(c);
    for (int64_t c : xyz)
      releaseColor(c);
    store.setPatches(type, patches);
  }

  // A run of the options' two passes, proposed by the engine's own object,
  // measured into the store; the store's CxF3 text as the profile page
  // embeds it, empty after a failure.
  QString measureRun(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& store) {
    const int64_t params = DisplayEngineParams::createProfileParams(options, WorkflowKind::DisplayProfile);
    EXPECT_NE(params, 0);
    if (!params)
      return {};
    int64_t err = -1;
    const int64_t runObject =
        engine().call(VDT_FN(KvDisplayProfileObjectRefCreate), params, &err);
    EXPECT_EQ(err, 0);
    measurePass(runObject, 0, store);
    measurePass(runObject, 1, store);
    engine().call(VDT_FN(KvDisplayProfileObjectRefRelease), runObject);
    const QString cxf = Cxf3DisplayMeasurementFile::serializeDisplayMeasurementsToCxf(store, params);
    engine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
    return cxf;
  }

  // The profile's video-card curves into the display's video card, as the
  // program loads them; the virtual monitor then holds the same curves.
  void applyCurves(const QString& profilePath) {
    const int64_t path = engine().call(VDT_FN(KvUniStringCreate), profilePath.toUtf8().constData());
    std::vector<uint16_t> luts(768);
    int32_t count = 0;
    int64_t err = -1;
    engine().call(VDT_FN(KvProfileExtractLutData), path, luts.data(),
                  &count, &err);
    engine().call(VDT_FN(KvUniStringRelease), path);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(count, 768);
    const uint8_t set = engine().call(VDT_FN(KvSetLUTs), 0,
                                      luts.data(), 768, &err);
    ASSERT_TRUE(set) << "error " << err;
    std::vector<uint16_t> held(768);
    ASSERT_EQ(VmGetRamps(0, held.data(), held.data() + 256, held.data() + 512, 256), VM_OK);
    EXPECT_EQ(held, luts);
  }

  static void setTargets(DisplayProfileOptionsInfo& o, int chartType, int profileType) {
    o.whitePointKind = DisplayProfileOptionsInfo::Illuminant;
    o.illuminantIndex = 2;
    o.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
    o.luminance = 120.0;
    o.hitTargetLuminance = true;
    o.gammaKind = 0;
    o.gammaValue = 2.2;
    o.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
    o.contrastRatio = 300;
    o.profileType = profileType;
    o.standardChartType = chartType;
    o.displayIndex = 0;
  }

  QTemporaryDir dir;
  PatchWindow window;
  std::unique_ptr<vmtest::ScreenColorimeter> colorimeter;
};

// The display's own white of a profile: the D50 white taken back through
// its chromatic adaptation, at its luminance.
inline bool profileWhite(const QString& path, Vec3& white) {
  cmsHPROFILE h = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  if (!h)
    return false;
  const auto* chad = static_cast<const double*>(cmsReadTag(h, cmsSigChromaticAdaptationTag));
  const auto* lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigLuminanceTag));
  const bool ok = chad && lumi;
  if (ok) {
    // The inverse by cofactors; an adaptation matrix is far from singular.
    const auto c = [chad](int r, int k) { return chad[3 * ((r + 3) % 3) + (k + 3) % 3]; };
    const double det = chad[0] * (chad[4] * chad[8] - chad[5] * chad[7]) -
                       chad[1] * (chad[3] * chad[8] - chad[5] * chad[6]) +
                       chad[2] * (chad[3] * chad[7] - chad[4] * chad[6]);
    for (int r = 0; r < 3; ++r) {
      double sum = 0;
      for (int k = 0; k < 3; ++k)
        sum += (c(k + 1, r + 1) * c(k + 2, r + 2) - c(k + 1, r + 2) * c(k + 2, r + 1)) / det * kD50[size_t(k)];
      white[size_t(r)] = sum * lumi->Y;
    }
  }
  cmsCloseProfile(h);
  return ok;
}

}  // namespace panelloop
