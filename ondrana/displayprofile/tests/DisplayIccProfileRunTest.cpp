// A run measured on the virtual "DDC Panel": the profile page's model builds
// the profile on its thread, installs it as the screen's profile with its
// curves in the panel, and the white measured through it is the target.

#include "displayprofile/tests/PanelLoopSupport.h"

#include "engine/tests/CorrectionTestSupport.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "display/DisplayProfileEngine.h"
#include "display/DisplayProfileUtil.h"
#include "core/ProfilesDirectory.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {

using namespace panelloop;

class DisplayIccProfileRun : public PanelMeasuringTest {};

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(DisplayIccProfileRun, TheBuiltProfileIsInstalledAndItsWhiteIsTheTarget) {
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  WorkflowSettings::instance()->setSaveToSystemFolder(false);
  WorkflowSettings::instance()->setSaveToUserFolder(true);
  DisplayProfileOptionsInfo options;
  setTargets(options, 1, 1);
  options.displayName = QStringLiteral("DDC Panel");
  DisplayMeasurementInfo store;
  ASSERT_FALSE(measureRun(options, store).isEmpty());
  // The run's own passes fed the profile object as they were measured.
  ASSERT_TRUE(DisplayProfileEngine::buildDisplayProfile(options, store, WorkflowKind::DisplayProfile));

  DisplayIccProfileModel model(&options, &store);
  model.onDisplayNameChanged(options.displayName);
  ASSERT_TRUE(model.isDataComplete());
  QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
  model.createProfile(model.profileName());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return finished.count() == 1; }, 20000));
  ASSERT_TRUE(finished.first().at(0).toBool()) << finished.first().at(1).toString().toStdString();
  ASSERT_FALSE(model.profilePath().isEmpty());

  model.installCreatedProfile(true, finished.first().at(2).toInt());
  EXPECT_TRUE(options.profileInstalled);
  EXPECT_EQ(options.savedProfilePath, model.profilePath());
  const QString screenProfile = ProfilesDirectory::instance()->defaultDisplayProfile(0);
  ASSERT_FALSE(screenProfile.isEmpty());
  EXPECT_EQ(fileBytes(screenProfile), fileBytes(model.profilePath()));

  // The panel holds the profile's curves, which the page draws as bytes.
  std::vector<uint16_t> held(768);
  ASSERT_EQ(VmGetRamps(0, held.data(), held.data() + 256, held.data() + 512, 256), VM_OK);
  std::array<double, 256> red{}, green{}, blue{};
  ASSERT_TRUE(model.profileLutCurves(red, green, blue));
  for (int i = 0; i < 256; i += 51) {
    EXPECT_EQ(red[i], held[i] >> 8) << i;
    EXPECT_EQ(blue[i], held[512 + i] >> 8) << i;
  }

  // White and black measured through the installed curves.
  const Vec3 white = read({255, 255, 255});
  const Vec3 black = read({0, 0, 0});
  options.measuredWhite = KvCT::XYZColorValue(white[0], white[1], white[2]);
  options.measuredBlack = KvCT::XYZColorValue(black[0], black[1], black[2]);
  ASSERT_TRUE(model.computeResults());
  QList<double> xy;
  ASSERT_TRUE(model.measuredWhiteXy(xy));
  EXPECT_LT(deltaUv(kD65, xy[0], xy[1]), 0.002);
  EXPECT_NEAR(white[1], 120.0, 1.2);
  EXPECT_EQ(model.achievedLuminanceText(), QStringLiteral("120 cd/m") + QChar(0x00B2));
}

TEST_F(DisplayIccProfileRun, ThePreviewGoesThroughTheScreensProfileInAFolderOfItsOwn) {
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  DisplayProfileOptionsInfo options;
  setTargets(options, 1, 1);
  DisplayMeasurementInfo store;
  DisplayIccProfileModel model(&options, &store);
  const auto pixel = [](int x, int) { return x < 6 ? std::vector<uint8_t>{200, 40, 40} : std::vector<uint8_t>{90, 90, 90}; };
  const QString tagged = corrtest::writePicture("preview.tif", 12, 8, 3, corrtest::srgbProfileBytes(), pixel);
  const QString untagged = corrtest::writePicture("plain.tif", 12, 8, 3, QByteArray(), pixel);
  QFile::remove(QDir::tempPath() + "/transformed_image.tif");

  // The screen's profile: an sRGB profile of our own, installed.
  const QString screenSrgb = dir.filePath("screen-srgb.icc");
  {
    QFile file(screenSrgb);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(corrtest::srgbProfileBytes());
  }
  QString error;
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(screenSrgb, 0, error)) << error.toStdString();

  // Each state through the screen's profile, cached for the same picture.
  const QPixmap before = model.transformedPreview(tagged, false, false);
  ASSERT_FALSE(before.isNull()) << displayLogLines().mid(displayLogLines().size() - 4).join("\n").toStdString();
  EXPECT_EQ(before.size(), QSize(12, 8));
  EXPECT_EQ(model.transformedPreview(tagged, false, false).cacheKey(), before.cacheKey());
  const QPixmap after = model.transformedPreview(tagged, true, false);
  ASSERT_FALSE(after.isNull());
  EXPECT_NE(after.cacheKey(), before.cacheKey());
  // Nothing left under the fixed name in the shared temporary folder.
  EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/transformed_image.tif"));

  // A picture without a profile: nothing shown, the previous one forgotten.
  EXPECT_TRUE(model.transformedPreview(untagged, true, false).isNull());
  EXPECT_TRUE(model.transformedPreview(untagged, false, false).isNull());
  EXPECT_TRUE(displayLogHas("Error transform AFTER image from Vantor"));
  EXPECT_TRUE(displayLogHas("Error transform BEFORE image from Vantor"));
}

TEST_F(DisplayIccProfileRun, BeforeAndAfterPutTheKeptAndTheNewProfileOnTheScreen) {
  DisplayProfileOptionsInfo options;
  setTargets(options, 1, 1);
  DisplayMeasurementInfo store;
  DisplayIccProfileModel model(&options, &store);
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const QByteArray previousBytes = corrtest::srgbProfileBytes();
  cmsCIExyY d65{0.3127, 0.3290, 1.0};
  cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.8);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  const QByteArray newBytes = corrtest::savedProfileBytes(cmsCreateRGBProfile(&d65, &primaries, curves));
  cmsFreeToneCurve(gamma);
  ASSERT_NE(previousBytes, newBytes);

  // The screen's profile before the build, kept by the engine wrapper as
  // creation does, then replaced by the new one.
  QString error;
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(write("previous.icc", previousBytes), 0, error));
  options.currentProfilePath = ProfilesDirectory::instance()->defaultDisplayProfile(0);
  VantorSDKWrapper::instance()->cacheBeforeProfile(options);
  ASSERT_TRUE(QFile::exists(model.beforeProfileCopyPath()));
  const QString fresh = write("fresh.icc", newBytes);
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(fresh, 0, error));
  model.setProfilePath(fresh);
  ASSERT_EQ(fileBytes(options.currentProfilePath), newBytes);

  EXPECT_TRUE(model.hasPreviousProfileFile());
  ASSERT_TRUE(model.activateBeforeProfile());
  EXPECT_EQ(fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0)), previousBytes);
  ASSERT_TRUE(model.activateNewProfile());
  EXPECT_EQ(fileBytes(ProfilesDirectory::instance()->defaultDisplayProfile(0)), newBytes);
}
