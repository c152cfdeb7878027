// Device links built from the device-link workflow's two sides, whose charts
// come from CMYK printer profiles the engine made, checked against those
// profiles; the link parameters' refusals, a stop through the caller's
// control, the workflow's build and the link settings files.

#include "build/BuildRegistration.h"
#include "app/ProgramRegistration.h"
#include "core/CoreHooks.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "workflow/tests/LogLines.h"

#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "build/CreateProfileThread.h"
#include "formats/cxf3/Cxf3LinkProfileFile.h"
#include "formats/cxf3/Cxf3LinkProfileSettingsFile.h"
#include "formats/cxf3/Cxf3ProfileFile.h"
#include "core/LightingInfo.h"
#include "measurement/MeasurementModel.h"
#include "workflow/WorkflowModel.h"
#include "core/PatchVec.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "charts/ChartsRegistration.h"
#include "measurement/MeasurementRegistration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString kProfile0 = QStringLiteral(LINK_TEST_PROFILE_DIR "/VDT Generic CMYK Profile.icc");
const QString kProfile1 = QStringLiteral(LINK_TEST_PROFILE_DIR "/FullInkPreviewProfile.icc");
constexpr int kCondition = 1;  // M1

// The device colours and colours through the A2B table of a profile, as
// measured patches of `condition`.
QList<KvCT::Patch> profilePatches(const QString& path, int condition) {
  cxftest::RecordedLog log;
  Cxf3MeasurementFile1_1 reader(&log.stream);
  UniStringHolder iccPath(path);
  QList<KvCT::Patch> patches;
  EXPECT_TRUE(reader.readProfileAToB(iccPath.handle(), patches, condition)) << path.toStdString();
  return patches;
}

// An RGB cube of 9 steps a side (0..255) measured through an RGB profile
// (relative colorimetric, D50), as patches of `condition`.
QList<KvCT::Patch> rgbProfilePatches(const QString& path, int condition) {
  cmsHPROFILE rgb = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab =
      rgb ? cmsCreateTransform(rgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0) : nullptr;
  std::vector<int64_t> targets;
  std::vector<int64_t> readings;
  for (int r = 0; r < 9 && toLab; ++r)
    for (int g = 0; g < 9; ++g)
      for (int b = 0; b < 9; ++b) {
        const double device[3] = {std::min(255.0, r * 32.0), std::min(255.0, g * 32.0), std::min(255.0, b * 32.0)};
        const double unit[3] = {device[0] / 255, device[1] / 255, device[2] / 255};
        cmsCIELab measured{};
        cmsDoTransform(toLab, unit, &measured, 1);
        targets.push_back(cxftest::makeColor({device[0], device[1], device[2]}, 5));
        readings.push_back(cxftest::makeColor({measured.L, measured.a, measured.b}, 1));
      }
  QList<KvCT::Patch> patches;
  KvCT::PatchVec vec(patches);
  EXPECT_TRUE(vec.kvAddTargets(reinterpret_cast<_KvColor* const*>(targets.data()), int(targets.size())));
  EXPECT_TRUE(vec.kvSetMeasurements(eIlluminationMode(condition), reinterpret_cast<_KvColor* const*>(readings.data()),
                                    int(readings.size())));
  cxftest::releaseColors(targets.data(), int32_t(targets.size()));
  cxftest::releaseColors(readings.data(), int32_t(readings.size()));
  if (toLab) cmsDeleteTransform(toLab);
  cmsCloseProfile(lab);
  if (rgb) cmsCloseProfile(rgb);
  return patches;
}

// A device-link workflow (the current one) over the two profiles, measured
// in M1, with settings that every engine accepts.
class LinkDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    cxftest::useBundledEngine();
    VantorSDKWrapper::instance();
    registerProgramServices();  // the link workflow stands with its pages
    WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
    link = LinkProfileWorkflow::getInstance();
    ASSERT_NE(link, nullptr);
    // Each case starts from a new record, not from the settings the last
    // workflow left behind.
    link->setRecord(LinkProfileInfo());
    folder = vdt::test::makeTempFolder(QStringLiteral("link-docs"));
    link->setProfilePath(0, kProfile0);
    link->setProfilePath(1, kProfile1);
    link->setProfileColorSpace(0, 9);
    link->setProfileColorSpace(1, 9);
    link->testChartInfo(0)->setCorePatches(profilePatches(kProfile0, kCondition));
    link->testChartInfo(1)->setCorePatches(profilePatches(kProfile1, kCondition));
    link->setMeasurementCondition(0, kCondition);
    link->setMeasurementCondition(1, kCondition);
    LinkProfileInfo& record = link->record();
    record.colorMapping = 3;         // relative colorimetric
    record.blackGenerationType = 3;  // the fixed black generation
    record.linkTableSize = 2;        // 17 points
    record.totalInkCoverage = 320;
    link->setPerceptualContrast(0, 50);
    link->setPerceptualSaturation(0, 50);
    link->setPerceptualContrast(1, 50);
    link->setPerceptualSaturation(1, 50);
    link->setSmoothing(0, 50);
    link->setSmoothing(1, 50);
  }
  void TearDown() override {}

  // What the current device-link workflow hands its build; none without one.
  static std::optional<LinkBuildSettings> currentLink() {
    LinkProfileWorkflow* current = LinkProfileWorkflow::getInstance();
    if (!current) return std::nullopt;
    return current->linkBuildSettings();
  }
  static const LinkBuildSettings* orNull(const std::optional<LinkBuildSettings>& link) {
    return link ? &*link : nullptr;
  }

  bool build(const QString& path, int& err, int64_t control = 0) {
    Cxf3LinkProfileFile1_1 document(&log.stream);
    const std::optional<LinkBuildSettings> link = currentLink();
    return document.buildLinkProfile(path, kCondition, kCondition, err, control, orNull(link));
  }
  // The workflow's settings saved to a settings file; its bytes.
  QByteArray savedSettings() {
    const QString path = folder + QStringLiteral("/settings.lsxf");
    std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path));
    EXPECT_TRUE(document->saveProfileSettings(*link, true));
    EXPECT_TRUE(document->writeFile(path));
    return vdt::test::readFile(path);
  }
  // A settings file of these bytes loaded: refused with the log line,
  // and the workflow's settings as they were.
  void expectRefusedLeavingTheSettings(const QByteArray& bytes, const QString& logged, const std::string& what) {
    const QString damaged = folder + QStringLiteral("/damaged.lsxf");
    vdt::test::writeFile(damaged, bytes);
    QMap<QString, QString> before;
    link->writeSettingsAttributes(before);
    cxftest::RecordedLog errors;
    Cxf3LinkProfileSettingsFile document(&errors.stream);
    document.setPath(damaged);
    EXPECT_FALSE(document.loadProfileSettings(*link, true)) << what;
    EXPECT_TRUE(errors.has(logged)) << what;
    QMap<QString, QString> after;
    link->writeSettingsAttributes(after);
    EXPECT_EQ(after, before) << what;
  }
  // The parameters alone; released here.
  bool params() {
    Cxf3LinkProfileFile1_1 document(&log.stream);
    int64_t p = 0;
    const bool made = document.getLinkProfileParamsRefCopy(p, orNull(currentLink()));
    if (p) cxftest::engine().call(VDT_FN(KvLinkProfileParamsRelease), p);
    return made;
  }

  cxftest::RecordedLog log;
  LinkProfileWorkflow* link = nullptr;
  QString folder;
};

// Lab of device colours (percent) through a profile's A2B, or through a link
// and then a profile.
class ProfileLab {
 public:
  ProfileLab(const QString& path, const QString& linkPath = QString(), cmsUInt32Number input = TYPE_CMYK_DBL) {
    lab_ = cmsCreateLab4Profile(nullptr);
    profile_ = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
    if (!linkPath.isEmpty()) link_ = cmsOpenProfileFromFile(linkPath.toLocal8Bit().constData(), "r");
    if (!profile_ || !lab_ || (!linkPath.isEmpty() && !link_)) return;
    std::vector<cmsHPROFILE> chain;
    if (link_) chain.push_back(link_);
    chain.push_back(profile_);
    chain.push_back(lab_);
    transform_ = cmsCreateMultiprofileTransform(chain.data(), cmsUInt32Number(chain.size()), input, TYPE_Lab_DBL,
                                                INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  }
  ~ProfileLab() {
    if (transform_) cmsDeleteTransform(transform_);
    for (cmsHPROFILE h : {link_, profile_, lab_})
      if (h) cmsCloseProfile(h);
  }
  bool ok() const { return transform_ != nullptr; }
  cmsCIELab operator()(const std::array<double, 4>& cmyk) const {
    cmsCIELab lab{};
    cmsDoTransform(transform_, cmyk.data(), &lab, 1);
    return lab;
  }

 private:
  cmsHPROFILE lab_ = nullptr;
  cmsHPROFILE profile_ = nullptr;
  cmsHPROFILE link_ = nullptr;
  cmsHTRANSFORM transform_ = nullptr;
};

// A stop made by another thread once the build reports: a host that holds
// that thread up until the build has ended makes it come too late, and the
// build answers 0 with its file. Such a run is made again (its file gone),
// a few times at most, so the stop meets the build while it runs; a stop
// that is never honoured still answers 0 on the last run. The step answers
// the build's code.
int untilTheStopMeetsTheBuild(const QString& path, const std::function<int()>& step) {
  constexpr int kRuns = 5;
  int code = -1;
  for (int run = 0; run < kRuns; ++run) {
    code = step();
    if (code != 0)
      break;
    QFile::remove(path);
  }
  return code;
}

}  // namespace

TEST_F(LinkDocuments, TheLinkReproducesTheFirstPrintingConditionOnTheSecond) {
  const QString path = folder + QStringLiteral("/link.icc");
  int err = -1;
  ASSERT_TRUE(build(path, err));
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(QFile::exists(path));

  ProfileLab direct(kProfile0);
  ProfileLab linked(kProfile1, path);
  ASSERT_TRUE(direct.ok());
  ASSERT_TRUE(linked.ok());
  // In-gamut colours of the first condition (under its ink limit).
  double total = 0;
  double worst = 0;
  int n = 0;
  for (double c : {0.0, 20.0, 45.0, 70.0})
    for (double m : {0.0, 25.0, 60.0})
      for (double y : {0.0, 30.0, 65.0})
        for (double k : {0.0, 30.0, 60.0}) {
          if (c + m + y + k > 240) continue;
          const std::array<double, 4> cmyk{c, m, y, k};
          cmsCIELab a = direct(cmyk);
          cmsCIELab b = linked(cmyk);
          const double dE = cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
          total += dE;
          worst = std::max(worst, dE);
          ++n;
        }
  ASSERT_GT(n, 50);
  EXPECT_LT(total / n, 1.5);
  EXPECT_LT(worst, 4.0);

  // The metadata marks the link as this program's, names both sides and
  // carries the link settings.
  QMap<QString, QString> meta;
  VantorSDKWrapper::instance()->profileMetaData(path, meta);
  EXPECT_EQ(meta.value(QStringLiteral("CreatorApp")), QStringLiteral("Ondrana"));
  EXPECT_EQ(meta.value(QStringLiteral("DeviceLinkSourceProfileName")), kProfile0);
  EXPECT_EQ(meta.value(QStringLiteral("DeviceLinkDestinationProfileName")), kProfile1);
  EXPECT_EQ(meta.value(QStringLiteral("ColorMapping")), QStringLiteral("3"));
  EXPECT_EQ(meta.value(QStringLiteral("TotalInkCoverage")), QStringLiteral("320"));
}

// An RGB first side and a CMYK second one: the first side is what the link
// reads, so RGB colours come out as CMYK that prints them.
TEST_F(LinkDocuments, AnRgbFirstSideIsTheLinksInput) {
  const QString rgbProfile = QStringLiteral(LINK_TEST_PROFILE_DIR "/sRGB-Profile.icc");
  link->setProfilePath(0, rgbProfile);
  link->setProfileColorSpace(0, 5);
  link->testChartInfo(0)->setCorePatches(rgbProfilePatches(rgbProfile, kCondition));
  ASSERT_GT(link->testChartInfo(0)->getNumberCorePatches(), 0);
  link->record().blackGenerationType = 1;  // nothing set for an RGB input
  const QString path = folder + QStringLiteral("/rgb-link.icc");
  int err = -1;
  ASSERT_TRUE(build(path, err));
  EXPECT_EQ(err, 0);
  cmsHPROFILE made = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(cmsGetDeviceClass(made), cmsSigLinkClass);
  EXPECT_EQ(cmsGetColorSpace(made), cmsSigRgbData);
  EXPECT_EQ(cmsGetPCS(made), cmsSigCmykData);
  cmsCloseProfile(made);
  ProfileLab direct(rgbProfile, QString(), TYPE_RGB_DBL);
  ProfileLab linked(kProfile1, path, TYPE_RGB_DBL);
  ASSERT_TRUE(direct.ok());
  ASSERT_TRUE(linked.ok());
  // Muted colours, well inside the press's gamut.
  double total = 0;
  int n = 0;
  for (double r : {0.35, 0.5, 0.65})
    for (double g : {0.35, 0.5, 0.65})
      for (double b : {0.35, 0.5, 0.65}) {
        const std::array<double, 4> rgb{r, g, b, 0};
        cmsCIELab a = direct(rgb);
        cmsCIELab c = linked(rgb);
        total += cmsCIE2000DeltaE(&a, &c, 1, 1, 1);
        ++n;
      }
  EXPECT_LT(total / n, 2.0);
}

// A CMYK first side and an RGB second one: the link writes RGB, which has
// no ink limit to set.
TEST_F(LinkDocuments, AnRgbSecondSideIsTheLinksOutputWithoutAnInkLimit) {
  const QString rgbProfile = QStringLiteral(LINK_TEST_PROFILE_DIR "/sRGB-Profile.icc");
  link->setProfilePath(1, rgbProfile);
  link->setProfileColorSpace(1, 5);
  link->testChartInfo(1)->setCorePatches(rgbProfilePatches(rgbProfile, kCondition));
  link->record().blackGenerationType = 0;
  link->record().totalInkCoverage = 260;
  const QString path = folder + QStringLiteral("/to-rgb.icc");
  const int before = logFileText("Logger.txt").count(QLatin1String("KvLinkProfileParamsSetInkLimit"));
  int err = -1;
  ASSERT_TRUE(build(path, err));
  EXPECT_EQ(err, 0);
  EXPECT_EQ(logFileText("Logger.txt").count(QLatin1String("KvLinkProfileParamsSetInkLimit")), before);
  cmsHPROFILE made = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(cmsGetColorSpace(made), cmsSigCmykData);
  EXPECT_EQ(cmsGetPCS(made), cmsSigRgbData);
  cmsCloseProfile(made);
}

TEST_F(LinkDocuments, AStopThroughTheCallersControlIsTrueWith53AndLeavesNoFile) {
  // Stopped once the build has begun reporting, each run on a control of
  // its own.
  const QString path = folder + QStringLiteral("/stopped.icc");
  std::atomic<bool> stopped{false};
  bool result = false;
  const int code = untilTheStopMeetsTheBuild(path, [&] {
    int64_t err = 0;
    const int64_t control = cxftest::engine().call(VDT_FN(KvProgressControlObjectCreate), 100, &err);
    if (control == 0) {
      ADD_FAILURE() << "no progress control";
      return -1;
    }
    std::thread user([&] {
      while (VantorSDKWrapper::instance()->progressValue(control, 0) <= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      stopped = VantorSDKWrapper::instance()->cancelProfileBuild(control);
    });
    int runCode = -1;
    result = build(path, runCode, control);
    user.join();
    cxftest::engine().call(VDT_FN(KvProgressControlObjectRelease), control);
    return runCode;
  });
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(result);
  EXPECT_EQ(code, 53);
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LinkDocuments, WithoutALinkWorkflowNothingIsBuilt) {
  registerProgramServices();  // the measure-chart workflows stand with their pages
  WorkFlow::createInstance(WorkflowKind::MeasureChart);
  // Refused before the engine is asked: the caller's code stays.
  int err = 1;
  EXPECT_FALSE(build(folder + QStringLiteral("/none.icc"), err));
  EXPECT_EQ(err, 1);
  EXPECT_TRUE(log.has(QStringLiteral("Can't build profile; not on a link profile workflow.")));
  EXPECT_FALSE(params());
}

TEST_F(LinkDocuments, AnUnknownColourSpaceRefusesTheParameters) {
  link->setProfileColorSpace(1, 29);
  int err = -1;
  EXPECT_FALSE(build(folder + QStringLiteral("/cs.icc"), err));
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("Error getting colorspace.")));
  EXPECT_TRUE(log.has(QStringLiteral("getLinkProfileParamsRefCopy() failed.")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/cs.icc")));

  // Five inks: the engine links RGB and CMYK only.
  SetUp();
  link->setProfileColorSpace(0, 13);
  EXPECT_FALSE(params());
  EXPECT_TRUE(logFileText("Logger.txt")
                  .contains(QLatin1String("Failed to create a reference to the profile params. "
                                          "KvLinkProfileParamsCreate() returned error code: ")));
}

// A refused setting names its step in the general log.
TEST_F(LinkDocuments, ARefusedSettingNamesItsStep) {
  struct Case {
    std::function<void(LinkProfileWorkflow&)> change;
    const char* text;
  };
  const Case cases[] = {
      {[](LinkProfileWorkflow& w) { w.record().profileVersion = 2; },  // ICC 5: the engine makes 2 and 4
       "Failed calling KvLinkProfileParamsSetProfileVersion() returned error code: "},
      {[](LinkProfileWorkflow& w) { w.record().colorMapping = 4; },  // -1 for the engine
       "Failed calling KvLinkProfileParamsSetGamutMapping() returned error code: "},
      {[](LinkProfileWorkflow& w) { w.setPerceptualSaturation(0, 150); },
       "Failed calling KvLinkProfileParamsSetTargetPerceptualSaturation() returned error code: "},
      {[](LinkProfileWorkflow& w) { w.setPerceptualContrast(1, -1); },
       "Failed calling KvLinkProfileParamsSetSourcePerceptualContrast() returned error code: "},
      {[](LinkProfileWorkflow& w) { w.record().totalInkCoverage = 0; },
       "Failed calling KvLinkProfileParamsSetInkLimit() returned error code: "},
      {[](LinkProfileWorkflow& w) { w.setSmoothing(0, 101); },
       "Failed calling KvLinkProfileParamsSetTargetSmoothing() with INPUT_SRC returned error code: "},
      {[](LinkProfileWorkflow& w) { w.setSmoothing(1, 101); },
       "Failed calling KvLinkProfileParamsSetSourceSmoothing() returned error code: "},
      {[](LinkProfileWorkflow& w) { w.record().linkTableSize = 7; },
       "Failed calling KvLinkProfileParamsSetTableDimensions() returned error code: "},
  };
  for (const Case& c : cases) {
    SetUp();
    c.change(*link);
    const int before = logFileText("Logger.txt").count(QLatin1String(c.text));
    EXPECT_FALSE(params()) << c.text;
    EXPECT_EQ(logFileText("Logger.txt").count(QLatin1String(c.text)), before + 1) << c.text;
  }
}

// The workflow's colour kinds reach the engine as its components: black,
// cyan, magenta, yellow, red, green, blue are 3, 0, 2, 1, 4, 5, 6. A tone
// range the engine refuses names the component in the log.
TEST_F(LinkDocuments, PreservedColoursNameTheirEngineComponent) {
  const char* names[] = {"COMPONENT_CYAN", "COMPONENT_MAGENTA", "COMPONENT_YELLOW", "COMPONENT_BLACK",
                         "COMPONENT_RED",  "COMPONENT_GREEN",   "COMPONENT_BLUE"};
  for (int kind = 0; kind < 7; ++kind) {
    SetUp();
    link->setPreserveColor(kind, true);
    link->setPreserveColorLevel(kind, 101);
    const QString text = QStringLiteral(
                             "KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings() with %1 "
                             "returned error code: ")
                             .arg(QLatin1String(names[kind]));
    const int before = logFileText("Logger.txt").count(text);
    EXPECT_FALSE(params()) << names[kind];
    EXPECT_EQ(logFileText("Logger.txt").count(text), before + 1) << names[kind];
  }
  // A flag that is off makes no call, whatever its values; mapping 0 goes
  // in as the engine's 1.
  SetUp();
  link->setPreserveColorLevel(1, 101);
  link->setPreserveColor(2, true);
  link->setPreserveColorLevel(2, 80);
  link->setPreserveColorSpread(2, 20);
  link->setPreserveColorMapping(2, 0);
  EXPECT_TRUE(params());
}

TEST_F(LinkDocuments, TheLinkTypesBuildAndAProfileWithoutDataRefusesItsBlackGeneration) {
  for (int type : {0, 2, 3, 4, 5, 9}) {
    SetUp();
    link->record().blackGenerationType = type;
    EXPECT_TRUE(params()) << type;
  }
  // The side's printer profile carries no CxF3 data: its black generation
  // cannot be read, yet the parameters are handed out.
  SetUp();
  link->record().blackGenerationType = 1;
  Cxf3LinkProfileFile1_1 document(&log.stream);
  int64_t p = 0;
  EXPECT_FALSE(document.getLinkProfileParamsRefCopy(p, orNull(currentLink())));
  EXPECT_NE(p, 0);
  cxftest::engine().call(VDT_FN(KvLinkProfileParamsRelease), p);
  EXPECT_TRUE(logFileText("Logger.txt")
                  .contains(QLatin1String("Failed calling KvProfileGetCxfDataBuffer() with returned error code: ")));
  int err = -1;
  EXPECT_FALSE(build(folder + QStringLiteral("/bg.icc"), err));
  EXPECT_TRUE(log.has(QStringLiteral("getLinkProfileParamsRefCopy() failed.")));
  // An RGB first side sets no black generation at all.
  SetUp();
  link->record().blackGenerationType = 1;
  link->setProfileColorSpace(0, 5);
  EXPECT_TRUE(params());
}

TEST_F(LinkDocuments, SidesWithoutTheirDataAreRefused) {
  int err = -1;
  // No patches at all: refused without a message of the side's own.
  link->testChartInfo(1)->clearCorePatches();
  EXPECT_FALSE(build(folder + QStringLiteral("/a.icc"), err));
  EXPECT_TRUE(log.has(QStringLiteral("Failed to set destination data from %1 into link params.").arg(kProfile1)));
  EXPECT_FALSE(log.has(QStringLiteral("Failed to add measurements")));

  // Measured in another condition than the one asked for.
  SetUp();
  Cxf3LinkProfileFile1_1 document(&log.stream);
  EXPECT_FALSE(document.buildLinkProfile(folder + QStringLiteral("/b.icc"), 2, kCondition, err, 0,
                                         orNull(currentLink())));
  EXPECT_TRUE(log.has(QStringLiteral("Failed to add measurements")));
  EXPECT_TRUE(log.has(QStringLiteral("Failed to set source data from %1 into link params.").arg(kProfile0)));

  // Targets of another colour space: both messages, the side refused.
  SetUp();
  link->setProfileColorSpace(0, 5);
  const size_t before = log.count();
  EXPECT_FALSE(build(folder + QStringLiteral("/c.icc"), err));
  EXPECT_TRUE(log.has(QStringLiteral("Failed to add targets")));
  EXPECT_GT(log.count(), before);
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/c.icc")));
}

TEST_F(LinkDocuments, VersionOneDocumentsBuildNothing) {
  std::unique_ptr<Cxf3LinkProfileFile> v10(Cxf3LinkProfileFile::create(QStringLiteral("x.icc"), 2));
  ASSERT_NE(v10, nullptr);
  EXPECT_EQ(dynamic_cast<Cxf3LinkProfileFile1_1*>(v10.get()), nullptr);
  std::unique_ptr<Cxf3LinkProfileFile> v11(Cxf3LinkProfileFile::create(QStringLiteral("y.icc"), 3));
  ASSERT_NE(dynamic_cast<Cxf3LinkProfileFile1_1*>(v11.get()), nullptr);
  EXPECT_EQ(v11->path(), QStringLiteral("y.icc"));
  EXPECT_EQ(Cxf3LinkProfileFile::create(QStringLiteral("z.icc"), 0), nullptr);

  Cxf3LinkProfileFile document(&log.stream);
  document.setPath(QStringLiteral("old.icc"));
  TestChartInfo chart;
  ProfileSettingsInfo settings;
  LightingInfo lighting;
  EXPECT_FALSE(document.saveProfile(chart, settings, lighting, 0));
  EXPECT_TRUE(
      log.has(QStringLiteral("Cxf3LinkProfileFile::saveProfile(old.icc): creating v1.0 profiles is not supported.")));
}

// The 1.1 document builds printer profiles like the printer document; a
// link then takes the black generation of such a profile from its CxF3 data.
TEST_F(LinkDocuments, PrinterProfilesOfTheDocumentGiveTheLinkTheirBlackGeneration) {
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setCorePatches(link->testChartInfo(1)->getCorePatches());
  chart.setSelectedMeasurementCondition(kCondition);
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  MeasurementModel model(nullptr, &chart);
  gMeasurementModel = &model;
  // The document's own build takes the document's session and reads the
  // measurement model's chart through the program's hook, filled by the
  // program's own registration; the build is the builds'.
  registerChartServices();
  registerMeasurementPages();
  registerBuildServices();
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  settings.setTotalInkLimit(300);
  LightingInfo lighting{int32_t(1)};
  const QString printer = folder + QStringLiteral("/printer.icc");
  Cxf3LinkProfileFile1_1 document(&log.stream);
  document.setPath(printer);
  document.setSession(WorkflowModel::session());
  const bool built = document.saveProfile(chart, settings, lighting, 0);
  gMeasurementModel = nullptr;
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  ASSERT_TRUE(built);
  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> reopened(Cxf3ProfileFile::openFromProfile(printer, version));
  EXPECT_EQ(version, 3);
  EXPECT_NE(dynamic_cast<Cxf3ProfileFile1_1*>(reopened.get()), nullptr);

  // A build the engine refuses is false, as the printer document answers.
  Cxf3LinkProfileFile1_1 refused(&log.stream);
  refused.setPath(folder + QStringLiteral("/no-such-folder/printer.icc"));
  gMeasurementModel = &model;
  EXPECT_FALSE(refused.saveProfile(chart, settings, lighting, 0));
  gMeasurementModel = nullptr;
  CoreHooks::measurementDocument = nullptr;

  SetUp();
  link->setProfilePath(1, printer);
  link->record().blackGenerationType = 1;
  const QString path = folder + QStringLiteral("/black-from-profile.icc");
  int err = -1;
  EXPECT_TRUE(build(path, err));
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(QFile::exists(path));
}

// ---- The workflow's build

class LinkWorkflowBuild : public LinkDocuments {
 protected:
  void SetUp() override {
    LinkDocuments::SetUp();
    KvCT::ColorToolsLogger::getStream(0)->attach(&toolkit);
  }
  void TearDown() override {
    KvCT::ColorToolsLogger::getStream(0)->detach(&toolkit);
    LinkDocuments::TearDown();
  }
  RecordingObserver toolkit;
};

TEST_F(LinkWorkflowBuild, BuildsTheLinkAtTheOutputPathAndLogsItsEnds) {
  const QString path = folder + QStringLiteral("/workflow-link.icc");
  link->linkProfileModel().setProfilePath(path);
  int status = -1;
  EXPECT_TRUE(link->createDeviceLinkProfile(&status));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(link->progressControl(), 0);
  const QString linkLog = logFileText("LinkLogger.txt");
  const int start = linkLog.lastIndexOf(QLatin1String("START profile creation in createDeviceLinkProfile()"));
  const int done = linkLog.lastIndexOf(QLatin1String("Done with LinkProfileWorkflow::createProfile()"));
  EXPECT_GE(start, 0);
  EXPECT_GT(done, start);
}

TEST_F(LinkWorkflowBuild, AStopOfTheRunningBuildIsLoggedAsCanceledAndAnsweredTrue) {
  const QString path = folder + QStringLiteral("/canceled.icc");
  link->linkProfileModel().setProfilePath(path);
  const int before = logFileText("LinkLogger.txt").count(QLatin1String("Device link profile build canceled."));
  std::atomic<bool> stopped{false};
  bool result = false;
  const int status = untilTheStopMeetsTheBuild(path, [&] {
    // The workflow lets its control go with the build: a stopping thread
    // held up past the build's end stops waiting for it.
    std::atomic<bool> ended{false};
    std::thread user([&] {
      int64_t control = 0;
      while (!ended &&
             (!(control = link->progressControl()) || VantorSDKWrapper::instance()->progressValue(control, 0) <= 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (!ended)
        stopped = VantorSDKWrapper::instance()->cancelProfileBuild(control);
    });
    int runStatus = -1;
    result = link->createProfile(runStatus);
    ended = true;
    user.join();
    return runStatus;
  });
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(result);
  EXPECT_EQ(status, 53);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(link->progressControl(), 0);
  EXPECT_EQ(logFileText("LinkLogger.txt").count(QLatin1String("Device link profile build canceled.")), before + 1);
}

// The profile-building thread builds the current device-link workflow;
// when that workflow ends during the build (another workflow is chosen),
// its destructor stops the build and waits for it, so the build never reads
// a workflow that is gone. The thread then reports the stop.
TEST_F(LinkWorkflowBuild, AWorkflowEndingDuringTheThreadsBuildStopsItAndWaits) {
  const QString path = folder + QStringLiteral("/ended.icc");
  link->linkProfileModel().setProfilePath(path);
  const int canceled = logFileText("LinkLogger.txt").count(QLatin1String("Device link profile build canceled."));
  int progress = -1;
  QObject::connect(link, &LinkProfileWorkflow::sgUpdateProgressValue, [&progress](int value) { progress = value; });
  CreateProfileThread thread(WorkflowKind::DeviceLinkProfile);
  QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
  thread.startLinkCreation(nullptr, path, &LinkProfileWorkflow::buildCurrent);
  // The pane's poll: the build is under way once its control reports.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        link->onProfileTimeout();
        return progress > 0;
      },
      120000));
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  link = nullptr;
  // The old workflow is gone only after its build ended.
  EXPECT_TRUE(finished.count() == 1 || finished.wait(120000));
  ASSERT_EQ(finished.count(), 1);
  EXPECT_TRUE(thread.wait(120000));
  EXPECT_TRUE(finished.at(0).at(0).toBool());
  EXPECT_EQ(finished.at(0).at(1).toInt(), 53);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(logFileText("LinkLogger.txt").count(QLatin1String("Device link profile build canceled.")), canceled + 1);
  EXPECT_EQ(WorkFlow::currentType(), 6);
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

// Without a condition recorded for the destination the document is asked
// for condition -1, which no patch was measured in.
TEST_F(LinkWorkflowBuild, NoConditionRecordedForASideRefusesThatSide) {
  link->linkProfileModel().setProfilePath(folder + QStringLiteral("/unmeasured.icc"));
  link->clearMeasurementCondition(1);
  ASSERT_EQ(link->measurementCondition(1), -1);
  int status = -1;
  EXPECT_FALSE(link->createProfile(status));
  EXPECT_EQ(status, 0);
  bool refused = false;
  for (const std::string& line : toolkit.texts())
    refused = refused || QString::fromStdString(line).contains(
                             QStringLiteral("Failed to set destination data from %1 into link params.").arg(kProfile1));
  EXPECT_TRUE(refused);
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/unmeasured.icc")));
}

TEST_F(LinkWorkflowBuild, AnEngineFailureIsLoggedWithItsCodeAndAnsweredFalse) {
  // No output path: the engine cannot write the link.
  const int before =
      logFileText("LinkLogger.txt").count(QLatin1String("error creating device link profile. Error Code: "));
  int status = 0;
  EXPECT_FALSE(link->createProfile(status));
  EXPECT_NE(status, 0);
  EXPECT_NE(status, 53);
  EXPECT_EQ(logFileText("LinkLogger.txt").count(QLatin1String("error creating device link profile. Error Code: ")),
            before + 1);
  EXPECT_EQ(link->progressControl(), 0);
  // A build refused before the engine ran keeps the code 1 it starts with
  // and is logged as a failure with that code.
  link->setProfileColorSpace(0, 29);
  status = -1;
  EXPECT_FALSE(link->createProfile(status));
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(logFileText("LinkLogger.txt").contains(QLatin1String("error creating device link profile. Error Code: 1")));
  status = -1;
  EXPECT_FALSE(link->createDeviceLinkProfile(&status));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(link->createDeviceLinkProfile(nullptr), false);
}

// ---- Settings files

TEST_F(LinkDocuments, SettingsFilesRoundTripWithAndWithoutWorkflowKeys) {
  LinkProfileInfo& record = link->record();
  record.colorMapping = 2;
  record.blackGenerationType = 4;
  record.preserve[4] = true;
  record.toneRange[4] = 35;
  record.colorRange[4] = 12;
  record.solidInkMapping[4] = 2;
  record.blackStart = 22;
  record.totalInkCoverage = 300;
  record.sourceSmoothing = 12.5;
  record.linkProfileName = QStringLiteral("press A to press B");
  const LinkProfileInfo saved = record;
  QMap<QString, QString> savedSettings;
  link->writeSettingsAttributes(savedSettings);

  const QString withKeys = folder + QStringLiteral("/workflow.lsxf");
  const QString withoutKeys = folder + QStringLiteral("/lastSettings.lsxf");
  for (const auto& [path, keys] : {std::pair{withKeys, true}, std::pair{withoutKeys, false}}) {
    std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path));
    ASSERT_TRUE(document->saveProfileSettings(*link, keys));
    ASSERT_TRUE(document->writeFile(path));
    EXPECT_EQ(Cxf3PatchSetFile::fileVersionOfText(document->toText()), Cxf3PatchSetFile::kVersion1_1);
  }
  EXPECT_EQ(cxftest::schemaErrors(withKeys), "");

  // Saved with the keys, loaded without them: settings back, keys left.
  registerProgramServices();  // the link workflow stands with its pages
  WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
  link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  std::unique_ptr<Cxf3LinkProfileSettingsFile> reader(Cxf3LinkProfileSettingsFile::create(withKeys));
  ASSERT_TRUE(reader->loadProfileSettings(*link, false));
  QMap<QString, QString> loaded;
  link->writeSettingsAttributes(loaded);
  EXPECT_EQ(loaded, savedSettings);
  EXPECT_EQ(link->record().linkProfileName, LinkProfileInfo().linkProfileName);
  EXPECT_EQ(link->profilePath(0), QString());

  // With the keys the workflow's names come back too.
  std::unique_ptr<Cxf3LinkProfileSettingsFile> full(Cxf3LinkProfileSettingsFile::create(withKeys));
  ASSERT_TRUE(full->loadProfileSettings(*link, true));
  EXPECT_EQ(link->record().linkProfileName, saved.linkProfileName);
  EXPECT_EQ(link->profilePath(1), kProfile1);

  // A settings file written without the keys gives none.
  registerProgramServices();  // the link workflow stands with its pages
  WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
  link = LinkProfileWorkflow::getInstance();
  std::unique_ptr<Cxf3LinkProfileSettingsFile> last(Cxf3LinkProfileSettingsFile::create(withoutKeys));
  ASSERT_TRUE(last->loadProfileSettings(*link, true));
  EXPECT_EQ(link->profilePath(0), QString());
  EXPECT_EQ(link->record().toneRange[4], 35);
}

TEST_F(LinkDocuments, DamagedSettingsFilesLeaveTheWorkflowAlone) {
  const QByteArray bytes = savedSettings();
  ASSERT_FALSE(bytes.isEmpty());
  link->record().colorMapping = 1;
  for (int length : {0, 40, int(bytes.size()) / 2, int(bytes.size()) - 20})
    expectRefusedLeavingTheSettings(
        bytes.left(length), QStringLiteral("Cxf3LinkProfileSettingsFile::loadProfileSettings(): Error in readFile()"),
        std::to_string(length));
}

// A settings file whose numbers are not finite ones (NaN, infinity, a
// decimal comma, text) is refused with the key named, and the
// workflow keeps its settings.
TEST_F(LinkDocuments, SettingsFilesWithNonFiniteNumbersAreRefused) {
  link->record().sourceSmoothing = 12.5;
  const QByteArray bytes = savedSettings();
  const QByteArray smoothing("SourceSmoothing=\"12.500000\"");
  ASSERT_TRUE(bytes.contains(smoothing));
  link->record().colorMapping = 1;
  for (const QByteArray& value : {QByteArray("nan"), QByteArray("inf"), QByteArray("-Infinity"), QByteArray("1e999"),
                                  QByteArray("12,5"), QByteArray("12.5.0"), QByteArray("twelve")})
    expectRefusedLeavingTheSettings(QByteArray(bytes).replace(smoothing, "SourceSmoothing=\"" + value + "\""),
                                    QStringLiteral("Link settings refused: \"SourceSmoothing\" holds"),
                                    value.toStdString());
}
