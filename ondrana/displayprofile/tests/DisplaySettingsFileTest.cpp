// Display and profile settings files written by the options models and read
// back, here and in a fresh process, through the bundled engine.

#include "displayprofile/tests/BundledEngine.h"
#include "displayprofile/tests/DisplaySettingsSupport.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "workflow/WorkflowModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

namespace {

class DisplaySettingsFile : public BundledEngineTest {
 protected:
  void SetUp() override {
    BundledEngineTest::SetUp();
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  }
  QTemporaryDir dir;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo store;
  DisplayProfileOptionsModel model{&options, &store};
};

// Different targets for each display and projector workflow type.
void setTargets(DisplayProfileOptionsInfo& o, int workflowType) {
  o.reset(toWorkflowKind(workflowType));
  switch (toWorkflowKind(workflowType)) {
    case WorkflowKind::DisplayProfile:
      o.whitePointKind = DisplayProfileOptionsInfo::DaylightTemperature;
      o.colorTemperature = 6500;
      o.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
      o.luminance = 140;
      o.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
      o.contrastRatio = 500;
      o.gammaKind = DisplayProfileOptionsInfo::GammaCustom;
      o.gammaValue = 2.4;
      o.veilguard = true;
      break;
    case WorkflowKind::ProjectorProfile:
      o.whitePointKind = DisplayProfileOptionsInfo::CustomXy;
      o.whiteYxy = {1.0, 0.3127, 0.329};
      o.luminanceKind = DisplayProfileOptionsInfo::LuminancePreset;
      o.luminance = 160;
      o.gammaKind = DisplayProfileOptionsInfo::GammaBt1886;
      o.gammaValue = 2.4;
      break;
    case WorkflowKind::BasicDisplayProfile:
      o.whitePointKind = DisplayProfileOptionsInfo::Illuminant;
      o.illuminantIndex = 0;
      o.luminanceKind = DisplayProfileOptionsInfo::LuminancePreset;
      o.luminance = 100;
      o.gammaKind = DisplayProfileOptionsInfo::GammaSrgb;
      o.lumisense = true;
      break;
    default:
      o.whitePointKind = DisplayProfileOptionsInfo::Native;
      o.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
      o.luminance = 90;
      o.gammaKind = DisplayProfileOptionsInfo::GammaStandard;
      o.gammaValue = 2.2;
      break;
  }
}

}  // namespace

// Run by the test below in a process of its own: loads the file named by the
// environment in the workflow type named there and prints what it holds.
TEST_F(DisplaySettingsFile, DISABLED_LoadInThisProcess) {
  const int workflowType = qEnvironmentVariableIntValue("DISPLAY_SETTINGS_TYPE");
  WorkflowModel::setWorkflowType(toWorkflowKind(workflowType), 0);
  ASSERT_TRUE(model.loadDisplaySettings(QString::fromUtf8(qgetenv("DISPLAY_SETTINGS_FILE"))));
  std::printf("TARGETS<%s>\n", displayTargets(options).toUtf8().constData());
}

TEST_F(DisplaySettingsFile, EachWorkflowTypesFileLoadsInAFreshProcess) {
  for (int workflowType = 1; workflowType <= 4; ++workflowType) {
    SCOPED_TRACE(workflowType);
    WorkflowModel::setWorkflowType(toWorkflowKind(workflowType), 0);
    setTargets(options, workflowType);
    const QString path = dir.filePath(QStringLiteral("settings%1%2").arg(workflowType).arg(
        workflowType % 2 ? QStringLiteral(".dpxf") : QStringLiteral(".ppxf")));
    ASSERT_TRUE(model.saveDisplaySettings(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));  // no byte-order mark
    EXPECT_TRUE(bytes.contains("RGBPrimaries"));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY_SETTINGS_FILE"), path);
    env.insert(QStringLiteral("DISPLAY_SETTINGS_TYPE"), QString::number(workflowType));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=DisplaySettingsFile.DISABLED_LoadInThisProcess")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    const int from = out.indexOf(QLatin1String("TARGETS<"));
    ASSERT_GE(from, 0) << out.toStdString();
    const QString loaded = out.mid(from + 8, out.indexOf(QLatin1Char('>'), from) - from - 8);
    EXPECT_EQ(loaded.toStdString(), displayTargets(options).toStdString());
  }
}

TEST_F(DisplaySettingsFile, ADisplayFileGivesOnlyTheDisplayPartAProfileFileOnlyTheProfilePart) {
  DisplayProfileSettingsModel settings(&options);
  setTargets(options, 1);
  options.chromaticAdaptation = 2;
  options.profileType = 0;
  const QString path = dir.filePath(QStringLiteral("both.dpsf"));
  ASSERT_TRUE(settings.saveProfileSettings(path));
  const QString targets = displayTargets(options);
  const QString profile = profileSettings(options);

  DisplayProfileOptionsInfo other;
  DisplayMeasurementInfo otherStore;
  DisplayProfileOptionsModel otherModel(&other, &otherStore);
  DisplayProfileSettingsModel otherSettings(&other);
  const QString defaultTargets = displayTargets(other);
  const QString defaultProfile = profileSettings(other);
  QSignalSpy steps(&otherSettings, &DisplayProfileSettingsModel::sgAnimateUpdate);
  QSignalSpy updated(&otherSettings, &DisplayProfileSettingsModel::sgUpdateView);
  ASSERT_TRUE(otherSettings.loadProfileSettings(path));
  EXPECT_EQ(profileSettings(other), profile);
  EXPECT_EQ(displayTargets(other), defaultTargets);
  ASSERT_EQ(steps.count(), 1);
  EXPECT_EQ(steps.at(0).at(0).value<Step>(), Step::DisplayProfileSettings);
  EXPECT_EQ(updated.count(), 1);

  DisplayProfileOptionsInfo third;
  DisplayProfileOptionsModel thirdModel(&third, &otherStore);
  ASSERT_TRUE(thirdModel.loadDisplaySettings(path));
  EXPECT_EQ(displayTargets(third), targets);
  EXPECT_EQ(profileSettings(third), defaultProfile);
}

TEST_F(DisplaySettingsFile, BadFilesChangeNothing) {
  setTargets(options, 1);
  const QString before = displayTargets(options) + profileSettings(options);
  DisplayProfileSettingsModel settings(&options);
  QFile junk(dir.filePath(QStringLiteral("junk.dpxf")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"/>");
  junk.close();
  const QString linear = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/Korvel_LinearProfile.icc");
  ASSERT_TRUE(QFile::exists(linear));

  struct Case {
    const char* what;
    std::function<bool()> load;
    const char* logLine;
    int steps;
  };
  QSignalSpy optionSteps(&model, &DisplayProfileOptionsModel::sgAnimateUpdate);
  QSignalSpy settingSteps(&settings, &DisplayProfileSettingsModel::sgAnimateUpdate);
  const Case cases[] = {
      {"missing settings file", [&] { return model.loadDisplaySettings(dir.filePath("none.dpxf")); },
       "Profile Configuration file not found - ", 0},
      {"no parameters in the file", [&] { return model.loadDisplaySettings(junk.fileName()); }, nullptr, 1},
      {"no parameters in a profile file", [&] { return settings.loadProfileSettings(junk.fileName()); }, nullptr, 1},
      {"missing profile", [&] { return model.loadDisplaySettingsFromProfile(dir.filePath("none.icc")); },
       "Profile not found - ", 0},
      {"profile without CxF3 data", [&] { return model.loadDisplaySettingsFromProfile(linear); }, nullptr, 1},
      {"profile settings from it", [&] { return settings.loadProfileSettingsFromProfile(linear); }, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    optionSteps.clear();
    settingSteps.clear();
    EXPECT_FALSE(c.load());
    EXPECT_EQ(displayTargets(options) + profileSettings(options), before);
    EXPECT_EQ(optionSteps.count() + settingSteps.count(), c.steps);
    if (c.logLine)
      EXPECT_TRUE(displayLogHas(QString::fromLatin1(c.logLine)));
  }
}

TEST_F(DisplaySettingsFile, AnUnwritablePlaceLeavesNoFile) {
  const QString path = dir.filePath(QStringLiteral("missing/folder/a.dpxf"));
  EXPECT_FALSE(model.saveDisplaySettings(path));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(displayLogHas(QStringLiteral("Could not save file, error opening file. filename: ") + path));
  // An existing file is replaced whole by a good save.
  const QString good = dir.filePath(QStringLiteral("a.dpxf"));
  QFile old(good);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  ASSERT_TRUE(model.saveDisplaySettings(good));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_TRUE(old.readAll().startsWith("<?xml"));
}
