// The printer profile settings model over the built engine: settings files
// written and read back, the loads that must change nothing, the workflow
// adaptation, the displayed curve and the custom curve's point rules.
#include "printerprofile/PrinterProfileSettingsModel.h"

#include "engine/tests/EngineTestSupport.h"

#include "formats/cxf3/CxfWrapper.h"
#include "core/LabColorValue.h"
#include "core/PlusNColorInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "printerprofile/tests/ProfileSettingsDescription.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using profilesettingstext::describe;

const KvCT::KvIlluminantType kD50 = KvCT::KvIlluminantType(1);
const KvCT::KvObserverType kTwoDegrees = KvCT::KvObserverType(0);

int linesWith(const QString& text) {
  int count = 0;
  for (const QString& line : enginetest::mainLog())
    count += line.contains(text) ? 1 : 0;
  return count;
}

class PrinterProfileSettingsModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    folder = vdt::test::makeTempFolder(QStringLiteral("printersettings"));
    settings.setDefaults(true);
  }
  void TearDown() override { WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1); }

  // The settings the user story names: ink 300, start 20, maximum 90,
  // "heavy", "Colorful", version 2 and a custom white point.
  void useStorySettings() {
    ProfileSettingsInfo& s = settings;
    s.setDeviceColorSpace(1);
    s.setTotalInkLimit(300);
    // Through the page's setters, which lay the curve down anew.
    model.setBlackCurveType(5);
    model.setBlackStart(20);
    model.setMaximumBlack(90);
    s.setPerceptualType(1);
    s.setIccVersion(2);
    s.whitePointType = 1;
    s.whitePoint = KvCT::LabColorValue(94, 0, -2, kD50, kTwoDegrees);
  }

  QString folder;
  ProfileSettingsInfo settings;
  TestChartInfo chart;
  REZInfo rez;
  PrinterProfileSettingsModel model{CxfWrapper::instance(), &settings, &chart, &rez, nullptr};
};

} // namespace

TEST_F(PrinterProfileSettingsModelTest, SettingsFileReadsBackEqualAndCarriesTheAttributes) {
  useStorySettings();
  const QString path = folder + "/Story.sxf";
  ASSERT_TRUE(model.saveSettingsFile(path));
  const QString text = QString::fromUtf8(vdt::test::readFile(path));
  for (const char* key : {"TableType", "PerceptualType", "ProfileWhitePointType", "ProfileWhitePoint_L"})
    EXPECT_TRUE(text.contains(QLatin1String(key))) << key;
  EXPECT_TRUE(text.contains(QLatin1String("94.0000")));
  EXPECT_TRUE(text.contains(QLatin1String("-2.0000")));

  ProfileSettingsInfo loaded;
  TestChartInfo otherChart;
  PrinterProfileSettingsModel reader(CxfWrapper::instance(), &loaded, &otherChart, &rez, nullptr);
  QSignalSpy animated(&reader, &PrinterProfileSettingsModel::sgAnimateUpdate);
  QSignalSpy curve(&reader, &PrinterProfileSettingsModel::sgUpdateCurve);
  QSignalSpy updated(&reader, &PrinterProfileSettingsModel::sgProfileSettingsUpdated);
  ASSERT_TRUE(reader.loadSettingsFile(path, true));
  EXPECT_EQ(describe(loaded).toStdString(), describe(settings).toStdString());
  ASSERT_EQ(animated.count(), 1);
  EXPECT_EQ(animated.at(0).at(0).value<Step>(), Step::ProfileSettings);
  EXPECT_EQ(updated.count(), 1);
  ASSERT_EQ(curve.count(), 1);
  EXPECT_EQ(curve.at(0).at(0).value<QList<BlackCoordinate>>().size(), 200);

  // Without the white point the loaded record keeps its own.
  ProfileSettingsInfo keeps;
  keeps.whitePointType = 2;
  keeps.whitePoint = KvCT::LabColorValue(50, 1, 1, kD50, kTwoDegrees);
  PrinterProfileSettingsModel keeper(CxfWrapper::instance(), &keeps, &otherChart, &rez, nullptr);
  ASSERT_TRUE(keeper.loadSettingsFile(path, false));
  EXPECT_EQ(keeps.whitePointType, 2);
  EXPECT_DOUBLE_EQ(keeps.whitePoint.L(), 50);
  EXPECT_EQ(keeps.perceptualType(), 1);
}

// Each failure names itself in the log and leaves the settings as they were.
TEST_F(PrinterProfileSettingsModelTest, FailedLoadsAndSavesChangeNothing) {
  useStorySettings();
  const QString before = describe(settings);
  QFile::remove(folder + "/none.sxf");
  const QString truncated = folder + "/truncated.sxf";
  ASSERT_TRUE(model.saveSettingsFile(truncated));
  const QByteArray whole = vdt::test::readFile(truncated);
  vdt::test::writeFile(truncated, whole.left(whole.size() / 2));
  vdt::test::writeFile(folder + "/foreign.sxf", "<?xml version=\"1.0\"?><html><body>not settings</body></html>");
  vdt::test::writeFile(folder + "/empty.sxf", "");
  struct Case {
    const char* name;
    std::function<bool()> run;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"empty save path", [&] { return model.saveSettingsFile(QString()); }, "Empty save file name"},
      {"unwritable save", [&] { return model.saveSettingsFile(folder + "/no/such/folder/a.sxf"); },
       "Could not save file, error opening file. filename: "},
      {"missing file", [&] { return model.loadSettingsFile(folder + "/none.sxf", true); },
       "Profile Configuration file not found - "},
      {"truncated file", [&] { return model.loadSettingsFile(truncated, true); },
       "Failed to de-serialize profile configuration from - "},
      {"foreign file", [&] { return model.loadSettingsFile(folder + "/foreign.sxf", true); },
       "Failed to de-serialize profile configuration from - "},
      {"empty file", [&] { return model.loadSettingsFile(folder + "/empty.sxf", true); },
       "Failed to de-serialize profile configuration from - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int logged = linesWith(QString::fromLatin1(c.logged));
    EXPECT_FALSE(c.run());
    EXPECT_EQ(linesWith(QString::fromLatin1(c.logged)), logged + 1);
    EXPECT_EQ(describe(settings).toStdString(), before.toStdString());
  }
  EXPECT_FALSE(QFile::exists(folder + "/no/such/folder/a.sxf"));
}

TEST_F(PrinterProfileSettingsModelTest, AProfileWithoutSettingsLeavesTheWhitePointPatch) {
  const QString profile = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
  model.whitePointPatch.setMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(95, 0, -1, kD50, kTwoDegrees));
  const int lines = enginetest::mainLog().size();
  EXPECT_FALSE(model.loadFromProfile(profile));
  EXPECT_EQ(enginetest::mainLog().size(), lines);
  EXPECT_EQ(model.whitePointPatch.measuredColorCount(), 1);
}

TEST_F(PrinterProfileSettingsModelTest, WorkflowTypesAdaptColourSpaceAndSmoothing) {
  struct Case {
    int startSpace, kind, space;
    double inkAfter;
    int spaceAfter;
    bool median;
    int announced;
  };
  const std::vector<Case> cases = {
      {0, 29, -1, 300, 0, true, 0},  // transmissive: smoothing only
      {0, 30, -1, 300, 0, true, 0},
      {0, 6, 1, 400, 1, false, 1},   // a new colour space sets its ink limit
      {1, 6, 1, 250, 1, false, 1},   // the same one leaves it but still announces
      {-1, 6, 5, 800, 5, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.space);
    ProfileSettingsInfo s;
    s.setDefaults(true);
    s.setDeviceColorSpace(c.startSpace);
    s.setTotalInkLimit(c.startSpace == 1 ? 250 : 300);
    s.setSmoothness(10);
    PrinterProfileSettingsModel m(CxfWrapper::instance(), &s, &chart, &rez, nullptr);
    QSignalSpy changed(&m, &PrinterProfileSettingsModel::sgColorSpaceChanged);
    m.setWorkflowType(toWorkflowKind(c.kind), c.space);
    EXPECT_EQ(s.totalInkLimit(), c.inkAfter);
    EXPECT_EQ(s.deviceColorSpace(), c.spaceAfter);
    EXPECT_EQ(s.useMedianSmoothing, c.median);
    EXPECT_EQ(s.smoothness(), c.median ? 50 : 10);
    EXPECT_EQ(changed.count(), c.announced);
  }
}

// The drawn curve: 200 samples at k/2 rounded down; the extra inks' fixed
// curves by mode, none for an unknown mode.
TEST_F(PrinterProfileSettingsModelTest, TheDrawnCurveSamplesEveryWholeValueTwice) {
  QSignalSpy curves(&model, &PrinterProfileSettingsModel::sgUpdateCurve);
  model.updateCurve(0);
  ASSERT_EQ(curves.count(), 1);
  const QList<BlackCoordinate> black = curves.at(0).at(0).value<QList<BlackCoordinate>>();
  ASSERT_EQ(black.size(), 200);
  // Evenly over the lightness, black growing towards the dark end.
  EXPECT_NEAR(black.first().y(), 0, 1e-9);
  EXPECT_NEAR(black.last().y(), 100, 1e-9);
  EXPECT_NEAR(black.first().x(), settings.maxBlack(), 1e-6);
  EXPECT_NEAR(black.last().x(), 0, 1e-6);
  for (int k = 1; k < 200; ++k) {
    ASSERT_GT(black[k].y(), black[k - 1].y()) << k;
    ASSERT_LE(black[k].x(), black[k - 1].x() + 1e-9) << k;
  }
  // The working copy was seeded from the engine, and the settings hold the
  // preset of their own curve type.
  EXPECT_GT(model.curvePoints().size(), 3);
  EXPECT_EQ(settings.blackCurvePoints(),
            VantorSDKWrapper::instance()->presetBlackCurve(settings.blackStart(), settings.blackCurveType(),
                                                           int(settings.maxBlack())));

  // Mode 3 starts at half ink, mode 2 at none (the record keeps modes 0..3).
  struct Ink {
    int mode;
    double atZero, atNinetyNine;
  };
  settings.setPlusNColorInfo(new PlusNColorInfo, true);
  for (const Ink& ink : std::vector<Ink>{{3, 50, 100}, {2, 0, 100}}) {
    SCOPED_TRACE(ink.mode);
    settings.setPlusInkMode(1, ink.mode);
    const QList<BlackCoordinate> before = settings.blackCurvePoints();
    curves.clear();
    model.updateCurve(1);
    ASSERT_EQ(curves.count(), 1);
    const QList<BlackCoordinate> drawn = curves.at(0).at(0).value<QList<BlackCoordinate>>();
    ASSERT_EQ(drawn.size(), 200);
    EXPECT_NEAR(drawn.first().x(), ink.atZero, 1e-6);
    EXPECT_NEAR(drawn.last().x(), ink.atNinetyNine, 1.0);
    EXPECT_EQ(settings.blackCurvePoints(), before);  // an ink curve leaves the black
  }
}

// A custom curve keeps its anchor and end pinned to the start and maximum,
// takes a point only behind the black start and with a K and an L of its
// own, and keeps at least four points.
TEST_F(PrinterProfileSettingsModelTest, CustomCurvePointRules) {
  settings.setBlackStart(20);
  settings.setMaxBlack(90);
  model.setBlackCurveType(8);
  QList<BlackCoordinate> points = model.curvePoints();
  ASSERT_GE(points.size(), 5);
  const bool fromPaper = points.first().y() > points.last().y();
  EXPECT_EQ(points[1], BlackCoordinate(0, fromPaper ? 80 : 20));
  EXPECT_EQ(points.last(), BlackCoordinate(90, fromPaper ? 0 : 100));
  EXPECT_EQ(settings.blackCurvePoints(), points);
  // The pinned black start leaves no point on its paper side: the curve's L
  // stays strictly ordered, as the engine needs.
  for (int i = 1; i < points.size(); ++i)
    EXPECT_TRUE(fromPaper ? points[i].y() < points[i - 1].y() : points[i].y() > points[i - 1].y()) << i;

  QSignalSpy selected(&model, &PrinterProfileSettingsModel::sgSelectKLPoint);
  QSignalSpy updated(&model, &PrinterProfileSettingsModel::sgProfileSettingsUpdated);
  struct Add {
    const char* name;
    int x, y;
    bool accepted;
  };
  const int sharedL = int(points[3].y());
  const int sharedK = int(points.last().x());
  const int paperSide = fromPaper ? 99 : 1;  // would land before the black start
  const std::vector<Add> adds = {
      {"equal L", 7, sharedL, false},
      {"equal K", sharedK, 33, false},
      {"before the black start", 3, paperSide, false},
      {"inside", 11, fromPaper ? 33 : 67, true},
  };
  for (const Add& add : adds) {
    SCOPED_TRACE(add.name);
    const int count = model.curvePoints().size();
    selected.clear();
    updated.clear();
    model.addPoint(add.x, add.y);
    EXPECT_EQ(model.curvePoints().size(), count + (add.accepted ? 1 : 0));
    EXPECT_EQ(selected.count(), add.accepted ? 1 : 0);
    EXPECT_EQ(updated.count(), add.accepted ? 1 : 0);
    if (add.accepted) {
      const int index = selected.at(0).at(0).toInt();
      EXPECT_GE(index, 2);
      EXPECT_EQ(model.curvePoints()[index], BlackCoordinate(add.x, add.y));
    }
  }

  // Removing: an index past the end does nothing, -1 only announces; the
  // curve never drops below four points.
  updated.clear();
  const int count = model.curvePoints().size();
  model.removePoint(count);
  EXPECT_EQ(updated.count(), 0);
  model.removePoint(-1);
  EXPECT_EQ(model.curvePoints().size(), count);
  EXPECT_EQ(updated.count(), 1);
  while (model.curvePoints().size() > 4)
    model.removePoint(2);
  updated.clear();
  model.removePoint(2);
  EXPECT_EQ(model.curvePoints().size(), 4);
  EXPECT_EQ(updated.count(), 0);

  // changePoint moves a point inside the list only.
  model.changePoint(2, 40, fromPaper ? 40 : 60);
  EXPECT_EQ(model.curvePoints()[2], BlackCoordinate(40, fromPaper ? 40 : 60));
  updated.clear();
  model.changePoint(9, 1, 1);
  EXPECT_EQ(updated.count(), 0);

  double* first = nullptr;
  double* second = nullptr;
  model.blackCurvePointArrays(&first, &second);
  EXPECT_EQ(first[2], 40);
  EXPECT_EQ(second[0], model.curvePoints()[0].y());
  delete[] first;
  delete[] second;
}

TEST_F(PrinterProfileSettingsModelTest, TheBrightenerWorkflowTakesItsWhitePointUnderOneCondition) {
  KvCT::Patch patch;
  patch.setMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(95, 1, -4, kD50, kTwoDegrees));
  patch.setMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(95, 0, -1, kD50, kTwoDegrees));
  chart.setPatches({patch}, QStringLiteral("Core"));
  QList<int> conditions;
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  model.measurementConditions(conditions);
  EXPECT_EQ(conditions, chart.getMeasurementConditions(WorkflowModel::session()));
  EXPECT_GE(conditions.size(), 2);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  model.measurementConditions(conditions);
  EXPECT_EQ(conditions, QList<int>{4});
  TestChartInfo empty;
  PrinterProfileSettingsModel none(CxfWrapper::instance(), &settings, &empty, &rez, nullptr);
  none.measurementConditions(conditions);
  EXPECT_TRUE(conditions.isEmpty());

  // Without grey patches there is no corrected white.
  QList<KvCT::Patch> measured = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  QList<KvCT::Patch> corrected;
  EXPECT_FALSE(model.loadWhitePointFromCurrentMeasurement(measured, corrected));
  QList<KvCT::Patch> nothing;
  EXPECT_FALSE(model.loadWhitePointFromCurrentMeasurement(nothing, corrected));
}

TEST_F(PrinterProfileSettingsModelTest, PreviewNeedsAnExistingImage) {
  EXPECT_FALSE(model.loadPreviewImage(folder + "/missing.tif"));
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  model.refreshPreviewImage(image, 0);  // nothing loaded: the picture stays
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
}
