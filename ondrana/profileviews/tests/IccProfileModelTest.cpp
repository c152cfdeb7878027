/*
 * Drives a profile model through builds, loads and resets, then checks what lands on disk, which
 * signals go out and what the user is told. The tests play the engine's part: createProfile starts
 * a build, the temporary file is written by hand, and onProfilingThreadFinished hands in a result
 * and a status. Sounds and message boxes are diverted into a counter and a list, so that both can
 * be checked. Destinations come from the shared WorkflowSettings instance and the model's
 * hotFolder, and the workflow kind is static, so a test sets them before the call that depends on
 * them. The gamut tests at the end read real profiles from the resources folder.
 */
#include "profileviews/IccProfileModel.h"
#include "profileviews/tests/TestIccProfileModel.h"

#include "build/CreateProfileThread.h"
#include "engine/Exception.h"
#include "core/GamutDescription.h"
#include "core/FolderUtils.h"
#include "settings/MessagePresenter.h"
#include "settings/Utilities.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The callbacks installed in SetUp capture this fixture, so TearDown has to clear them: a later
// alert would otherwise write into a destroyed object. Googletest makes a new fixture for each
// test, so alerts starts at 0 and boxes starts empty.
class IccProfileModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The system level path has to lie below this temporary folder, as
    // ProfileExistsInTheChosenFoldersOnly asserts before it creates files there.
    startPrinterProfiling(systemFolder.path());
    Utilities::setSoundPlayer([this] { ++alerts; });
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  }
  void TearDown() override {
    Utilities::setSoundPlayer({});
    MessagePresenter::setPresenter({});
    // The environment belongs to the process. Left set, the variable would send the next test to a
    // folder that is deleted together with this fixture.
    qunsetenv("VDT_SYSTEM_ICC_FOLDER");
  }

  // A build as the subclasses start it, the profile written (or not) into
  // the temporary file as the thread writes it.
  void startBuild(const QString& name, bool writeFile = true) {
    model.createProfile(name);
    if (writeFile) {
      // The local file object closes at the end of the block, so the bytes are on disk before the
      // end of the build makes the model copy them.
      QFile file(model.temporaryProfilePath());
      // A failed ASSERT leaves just this helper, not the test that called it. A caller that must
      // stop wraps the call in ASSERT_NO_FATAL_FAILURE.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("new profile");
    }
  }
  // The build started and ended by the thread's signal.
  void build(const QString& name, bool result, int status, bool writeFile = true) {
    startBuild(name, writeFile);
    // Called directly instead of through a thread, so callers can check files and signals on their
    // next line without running an event loop.
    model.onProfilingThreadFinished(result, status);
  }

  // A file that can't be opened reads as empty. Comparing with a text that isn't empty therefore
  // also proves that the file exists.
  static QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Both folders are declared before the model, so they are destroyed after it and stay on disk as
  // long as the model lives.
  QTemporaryDir systemFolder;
  QTemporaryDir hotFolder;
  TestIccProfileModel model;
  int alerts = 0;
  QStringList boxes;
};

} // namespace

TEST_F(IccProfileModelTest, DefaultProfileNames) {
  // The expected name with %1 for the day.
  struct Case {
    int type;
    QString base;
    QString expected;
  };
  // Kind 7 adds _opt unless the base already ends in exactly that: "Glossy_opt" stays as it is,
  // while "Glossy_OPT" gets a second ending because case counts. A base with a dot of its own,
  // such as "Paper.v2", gets the day but no .icc. An empty base falls back to the default name.
  const Case cases[] = {
      {1, "", "Default Profile Name_%1.icc"}, {6, "Glossy", "Glossy_%1.icc"},
      {7, "Glossy", "Glossy_opt_%1.icc"},     {7, "Glossy_opt", "Glossy_opt_%1.icc"},
      {7, "Glossy_OPT", "Glossy_OPT_opt_%1.icc"}, {6, "Paper.v2", "Paper.v2_%1"},
  };
  for (const Case& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.type), 1);
    QString name;
    // The name carries the day on which it was made, so the expected name uses the day reported
    // for that very step, not one read separately.
    const QDate day = vdt::test::dayOfStep([&] { name = model.defaultProfileName(c.base); });
    EXPECT_EQ(name, c.expected.arg(day.toString(QStringLiteral("dd-MM-yy")))) << c.type << " " << c.base.toStdString();
  }
}

TEST_F(IccProfileModelTest, ProfileExistsInTheChosenFoldersOnly) {
  model.hotFolder = hotFolder.path();
  // Argument 0 gives the system level folder and 1 the user level folder. Both paths end in a
  // separator, since file names are appended to them directly; the hot folder path needs its slash
  // added.
  const QString system = WorkspaceUtilities::colorSyncProfilesPath(0);
  const QString user = WorkspaceUtilities::colorSyncProfilesPath(1);
  ASSERT_TRUE(system.startsWith(systemFolder.path()));
  struct Case {
    QString folder;
    bool systemChosen, userChosen, hotChosen;
    bool exists;
  };
  // A folder is tried once with its own switch on and once with just the other two on, so a file
  // lying in a folder that isn't chosen must not count.
  const Case cases[] = {
      {system, true, false, false, true},  {system, false, true, true, false}, {user, false, true, false, true},
      {user, true, false, true, false},    {hotFolder.path() + "/", false, false, true, true},
      {hotFolder.path() + "/", true, true, false, false},
  };
  for (const Case& c : cases) {
    // The unnamed QFile is destroyed at the end of the statement and leaves an empty file, which
    // is enough because existence alone is tested.
    QFile(c.folder + "Glossy.icc").open(QIODevice::WriteOnly);
    WorkflowSettings::instance()->setSaveToSystemFolder(c.systemChosen);
    WorkflowSettings::instance()->setSaveToUserFolder(c.userChosen);
    model.hotFolder = c.hotChosen ? hotFolder.path() : QString();
    EXPECT_EQ(model.profileExists("Glossy"), c.exists) << c.folder.toStdString();
    EXPECT_EQ(model.profileExists("Glossy.icc"), c.exists);
    EXPECT_FALSE(model.profileExists("Matte"));
    // A file left here would spoil later rows: the system folder's file from the second row would
    // make the fourth row, which chooses the system folder, find a profile.
    QFile::remove(c.folder + "Glossy.icc");
  }
}

TEST_F(IccProfileModelTest, AllowedWithADestinationCompleteDataAndNoBuild) {
  struct Case {
    bool system, user, hot, complete, allowed;
  };
  // One destination is enough, whichever it is, but it doesn't replace complete data: the last row
  // has three destinations and is still refused.
  const Case cases[] = {
      {false, false, false, true, false}, {true, false, false, true, true}, {false, true, false, true, true},
      {false, false, true, true, true},   {true, true, true, false, false},
  };
  for (const Case& c : cases) {
    WorkflowSettings::instance()->setSaveToSystemFolder(c.system);
    WorkflowSettings::instance()->setSaveToUserFolder(c.user);
    model.hotFolder = c.hot ? hotFolder.path() : QString();
    model.dataComplete = c.complete;
    // A new spy per row starts from zero, so a count of 1 belongs to this row's update alone.
    QSignalSpy ready(&model, &IccProfileModel::sgReadyToMakeProfile);
    model.updateReadyToMakeProfile();
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.first().first().toBool(), c.allowed);
  }
  model.createProfile("Glossy");
  EXPECT_TRUE(model.isProfiling());
  EXPECT_FALSE(model.isAllowedToMakeProfile());
}

TEST_F(IccProfileModelTest, CheckStatesChooseTheInstallLevels) {
  QSignalSpy ready(&model, &IccProfileModel::sgReadyToMakeProfile);
  model.setSaveToSystemFolder(Qt::Checked);
  model.setSaveToUserFolder(Qt::Unchecked);
  EXPECT_TRUE(model.isSaveToSystemFolder());
  EXPECT_FALSE(model.isSaveToUserFolder());
  // A partly checked box counts as off; Qt::Checked alone turns a level on. Each of the three
  // setter calls also announces the readiness once, hence the 3 below.
  model.setSaveToSystemFolder(Qt::PartiallyChecked);
  EXPECT_FALSE(model.isSaveToSystemFolder());
  EXPECT_EQ(ready.count(), 3);
}

TEST_F(IccProfileModelTest, EndOfABuildByStatus) {
  struct Case {
    int type;
    bool result;
    int status;
    int reported;
    bool installed;
    bool loaded;
    int alerts;
  };
  // Statuses 0 and 79 with a true result install the profile and give one alert; a false result or
  // status 53 installs nothing and gives three. Being installed isn't the same as being loaded:
  // status 79 and kind 16 both save the file without the loaded signal.
  const Case cases[] = {
      {6, true, 0, 0, true, true, 1},     {6, true, 79, 79, true, false, 1},
      {6, false, 0, 0, false, false, 3},  {6, true, 53, 53, false, false, 3},
      {16, true, 0, 0, true, false, 1},
  };
  for (const Case& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.type), 1);
    model.hotFolder = hotFolder.path();
    // The rows share one fixture and one file name, so the counter and both installed files are
    // cleared first. Otherwise an earlier row's success would pass for this one's.
    alerts = 0;
    const QString user = WorkspaceUtilities::colorSyncProfilesPath(1) + "Build.icc";
    const QString hot = hotFolder.filePath("Build.icc");
    QFile::remove(user);
    QFile::remove(hot);
    QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
    QSignalSpy loaded(&model, &IccProfileModel::sgProfileLoaded);
    build("Build", c.result, c.status);
    ASSERT_EQ(finished.count(), 1);
    // The third argument is the status the model reports, which can differ from the one handed in:
    // a failed save turns 0 into 1 and a cancelled build turns it into 53, as later tests check.
    EXPECT_EQ(finished.first().at(2).toInt(), c.reported) << c.status;
    EXPECT_EQ(loaded.count(), c.loaded ? 1 : 0) << c.status;
    EXPECT_EQ(QFileInfo::exists(user), c.installed) << c.status;
    EXPECT_EQ(QFileInfo::exists(hot), c.installed) << c.status;
    // A failed build keeps its file; a saved one leaves none behind.
    EXPECT_EQ(QFileInfo::exists(model.temporaryProfilePath()), !c.installed) << c.status;
    // With copies in both places the user level one becomes the current profile. After a failure
    // the path is empty, even though an earlier row had set it.
    EXPECT_EQ(model.profilePath(), c.installed ? user : QString()) << c.status;
    EXPECT_EQ(alerts, c.alerts) << c.status;
    EXPECT_FALSE(model.isProfiling());
    EXPECT_TRUE(boxes.isEmpty());
  }
}

TEST_F(IccProfileModelTest, TemporaryFileIsPrivateToTheBuild) {
  model.createProfile("Glossy.ICM");
  const QFileInfo temp(model.temporaryProfilePath());
  // A suffix the user typed is kept with its case; a name without one gets .icc, as the second
  // build shows.
  EXPECT_EQ(temp.fileName(), "Glossy.ICM");
  // The file must not lie directly in the common temporary folder, where two builds of the same
  // name would meet.
  EXPECT_NE(temp.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  model.createProfile("Matte");
  EXPECT_EQ(QFileInfo(model.temporaryProfilePath()).fileName(), "Matte.icc");
}

TEST_F(IccProfileModelTest, AFailedCopyKeepsTheInstalledProfileAndTheBuiltOne) {
  const QString user = WorkspaceUtilities::colorSyncProfilesPath(1) + "Build.icc";
  {
    QFile old(user);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("installed profile");
  }
  // A folder where the copy would go makes the copy fail, for root too.
  ASSERT_TRUE(QDir().mkpath(user + ".partial"));
  QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
  build("Build", true, 0);
  ASSERT_EQ(finished.count(), 1);
  // The engine's 0 became 1, because the build succeeded but saving didn't.
  EXPECT_EQ(finished.first().at(2).toInt(), 1);
  EXPECT_EQ(contents(user), "installed profile");
  EXPECT_TRUE(model.profilePath().isEmpty());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().startsWith("Error saving the profile to:\n" + user + "\n"));
  // The message has to name the temporary file, since after a failed copy it is the one place
  // where the new profile exists.
  EXPECT_TRUE(boxes.first().contains(model.temporaryProfilePath()));
  EXPECT_EQ(contents(model.temporaryProfilePath()), "new profile");
  EXPECT_EQ(alerts, 3);
  // The user folder outlives the test within one run: leave it as found.
  QDir(user + ".partial").removeRecursively();
  QFile::remove(user);
}

TEST_F(IccProfileModelTest, ARebuildReplacesTheInstalledProfile) {
  // A hot folder that is gone doesn't disturb a build that also goes to the user folder: no box
  // appears here, unlike when it is the sole destination.
  model.hotFolder = hotFolder.path() + "/deleted";
  build("Build", true, 0);
  const QString user = WorkspaceUtilities::colorSyncProfilesPath(1) + "Build.icc";
  EXPECT_EQ(contents(user), "new profile");
  model.createProfile("Build");
  QFile file(model.temporaryProfilePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("second profile");
  // This file object lives until the test ends, so it is closed by hand; otherwise the model might
  // copy the file before the buffered bytes reach it.
  file.close();
  model.onProfilingThreadFinished(true, 0);
  EXPECT_EQ(contents(user), "second profile");
  EXPECT_FALSE(QFileInfo::exists(user + ".partial"));
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(IccProfileModelTest, AGoneHotFolderAsTheOnlyDestinationSavesToTheUserFolderAndSaysSo) {
  WorkflowSettings::instance()->setSaveToUserFolder(false);
  model.hotFolder = hotFolder.path() + "/deleted";
  const QString user = WorkspaceUtilities::colorSyncProfilesPath(1) + "Build.icc";
  QFile::remove(user);
  QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
  QSignalSpy loaded(&model, &IccProfileModel::sgProfileLoaded);
  build("Build", true, 0);
  ASSERT_EQ(finished.count(), 1);
  // Here 1 means that the chosen destination failed although a profile was saved elsewhere. So the
  // loaded signal stays out, while profilePath names the fallback copy and one alert sounds
  // instead of the three of a failure.
  EXPECT_EQ(finished.first().at(2).toInt(), 1);
  EXPECT_EQ(loaded.count(), 0);
  EXPECT_EQ(contents(user), "new profile");
  EXPECT_EQ(model.profilePath(), user);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().startsWith("Error saving the profile to:\n" + model.hotFolder + "\n"));
  EXPECT_TRUE(boxes.first().contains("The hot folder no longer exists."));
  EXPECT_TRUE(boxes.first().endsWith("The profile was saved to:\n" + user));
  EXPECT_EQ(alerts, 1);
  QFile::remove(user);
}

TEST_F(IccProfileModelTest, ABuildCancelledWhileItRanInstallsNothing) {
  model.hotFolder = hotFolder.path();
  const QString user = WorkspaceUtilities::colorSyncProfilesPath(1) + "Build.icc";
  QFile::remove(user);
  QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
  QSignalSpy loaded(&model, &IccProfileModel::sgProfileLoaded);
  ASSERT_NO_FATAL_FAILURE(startBuild("Build"));
  // Pressed before the engine could stop the build, which then ended well.
  model.cancelProfileCreation();
  model.onProfilingThreadFinished(true, 0);
  ASSERT_EQ(finished.count(), 1);
  // The cancel wins over the engine's success: 0 was handed in and 53 is reported.
  EXPECT_EQ(finished.first().at(2).toInt(), 53);
  EXPECT_EQ(loaded.count(), 0);
  EXPECT_FALSE(QFileInfo::exists(user));
  EXPECT_FALSE(QFileInfo::exists(hotFolder.filePath("Build.icc")));
  // A cancelled build also gives up its temporary file, whereas a failed one keeps it.
  EXPECT_FALSE(QFileInfo::exists(model.temporaryProfilePath()));
  EXPECT_TRUE(model.profilePath().isEmpty());
  // The next build is not cancelled by it.
  build("Build", true, 0);
  ASSERT_EQ(finished.count(), 2);
  EXPECT_EQ(finished.at(1).at(2).toInt(), 0);
  EXPECT_EQ(contents(user), "new profile");
  QFile::remove(user);
}

TEST_F(IccProfileModelTest, LoadingAProfileMarksTheStepsOfTheKind) {
  struct Case {
    int type;
    std::vector<int> steps;
  };
  // Kinds 1 and 2 share one run of steps, 6 and 8 another, and 29 has its own that also ends in
  // 14. Kinds 5 and 20 mark no step, yet the title, the path and the loaded signal still follow.
  const Case cases[] = {
      {1, {16, 17, 18, 19, 20}},
      {2, {16, 17, 18, 19, 20}},
      {6, {6, 7, 8, 11, 14}},
      {8, {6, 7, 8, 11, 14}},
      {29, {59, 60, 61, 62, 63, 64, 65, 66, 14}},
      {5, {}},
      {20, {}},
  };
  for (const Case& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.type), 1);
    QSignalSpy steps(&model, &IccProfileModel::sgAnimateUpdate);
    QSignalSpy title(&model, &IccProfileModel::sgUpdateIndependentTitleString);
    QSignalSpy loaded(&model, &IccProfileModel::sgProfileLoaded);
    // Given a value first, so that the check at the end of the loop sees it being cleared.
    model.name = "kept";
    model.loadProfile("/nowhere/My.Profile.icc");
    std::vector<int> seen;
    for (const auto& args : steps)
      seen.push_back(args.first().toInt());
    EXPECT_EQ(seen, c.steps) << c.type;
    ASSERT_EQ(title.count(), 1);
    // Just the last suffix is cut off: "My.Profile.icc" gives "My.Profile", not "My".
    EXPECT_EQ(title.first().first().toString(), "My.Profile");
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(model.profilePath(), "/nowhere/My.Profile.icc");
    // An unreadable file has no description.
    EXPECT_TRUE(model.name.isEmpty());
  }
}

TEST_F(IccProfileModelTest, ResetAndChartChangesForgetTheProfile) {
  model.setProfilePath("/p/a.icc");
  QSignalSpy changed(&model, &IccProfileModel::sgWorkFlowTypeChanged);
  QSignalSpy gamut(&model, &IccProfileModel::sgUpdateGamutView);
  model.resetForWorkflowType();
  EXPECT_TRUE(model.profilePath().isEmpty());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(gamut.count(), 1);

  model.setProfilePath("/p/a.icc");
  QSignalSpy reset(&model, &IccProfileModel::sgResetView);
  // Invoked by name through the meta-object. In the same thread the slot runs before the call
  // returns, so its effects can be checked at once.
  QMetaObject::invokeMethod(&model, "onTestChartInfoUpdated");
  EXPECT_TRUE(model.profilePath().isEmpty());
  EXPECT_EQ(reset.count(), 1);
}

TEST_F(IccProfileModelTest, NoGamutWithoutMeasurements) {
  model.setProfilePath("/p/a.icc");
  // The odd pointers and the 7s are markers that nobody dereferences. They show that the model
  // overwrites its outputs with null and -1 instead of leaving them as they came.
  float* vertices = reinterpret_cast<float*>(1);
  int* faces = reinterpret_cast<int*>(1);
  int vertexCount = 7, faceCount = 7;
  model.gamutBoundary(&vertices, &faces, &vertexCount, &faceCount);
  EXPECT_EQ(vertices, nullptr);
  EXPECT_EQ(faces, nullptr);
  EXPECT_EQ(vertexCount, -1);
  EXPECT_EQ(faceCount, -1);
  float* points = reinterpret_cast<float*>(1);
  int pointCount = 7;
  model.measuredGamutPoints(&points, &pointCount);
  EXPECT_EQ(points, nullptr);
  EXPECT_EQ(pointCount, -1);
}

TEST_F(IccProfileModelTest, BaseAnswers) {
  EXPECT_EQ(model.measurementDeviceName(), "Device not found");
  EXPECT_TRUE(model.isUserFolderOptionVisible());
  EXPECT_FALSE(model.includeCxfData());
  QString message = "untouched";
  EXPECT_TRUE(model.validateProfileCreation(message));
  EXPECT_EQ(message, "untouched");
  // Native white, tone response and luminance aside, the base controller
  // stores nothing and needs nothing.
  EXPECT_TRUE(model.saveCalibrationData());
}

TEST_F(IccProfileModelTest, GamutOfAProfileAsAMesh) {
  // Four inks, then five to eight.
  for (const char* name : {"CMYK-Profile.icc", "CMYK_1-Profile.icc", "CMYK_2-Profile.icc", "CMYK_3-Profile.icc",
                           "CMYK_4-Profile.icc"}) {
    // Without measurements the model gives no boundary at all, so a patch count has to be set
    // before the profile is asked for one.
    model.patchCount = 1617;
    model.setProfilePath(QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/") + name);
    float* vertices = nullptr;
    int* faces = nullptr;
    int vertexCount = 0, faceCount = 0;
    model.gamutBoundary(&vertices, &faces, &vertexCount, &faceCount);
    // The two counts fit a closed triangle mesh: 1280 faces have 1280 * 3 / 2 = 1920 edges, and
    // 642 - 1920 + 1280 = 2.
    ASSERT_EQ(vertexCount, 642) << name;
    ASSERT_EQ(faceCount, 1280) << name;
    // The description takes the arrays over.
    GamutDescription gamut(vertices, vertexCount, faces, faceCount);
    // Three vertex indices per face make 3840 entries, and each must lie between 0 and 641.
    for (int i = 0; i < 3 * faceCount; ++i)
      ASSERT_TRUE(faces[i] >= 0 && faces[i] < vertexCount) << name;
    float lowest = 100, highest = 0, chroma = 0;
    for (int v = 0; v < vertexCount; ++v) {
      // Vertices are packed in threes. The third value is the lightness, and the first two are the
      // colour axes whose hypotenuse is the chroma. The last vertex, 641, takes the entries 1923
      // to 1925.
      lowest = std::min(lowest, vertices[3 * v + 2]);
      highest = std::max(highest, vertices[3 * v + 2]);
      chroma = std::max(chroma, std::hypot(vertices[3 * v], vertices[3 * v + 1]));
    }
    // A printed gamut: dark to paper white, with colour.
    EXPECT_LT(lowest, 40) << name;
    EXPECT_GT(highest, 85) << name;
    EXPECT_GT(chroma, 40) << name;
  }
}

TEST_F(IccProfileModelTest, AProfileWithoutADeviceGamutThrows) {
  model.patchCount = 1;
  model.setProfilePath(QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/Lab-Profile.icm"));
  float* vertices = nullptr;
  int* faces = nullptr;
  int vertexCount = 0, faceCount = 0;
  try {
    model.gamutBoundary(&vertices, &faces, &vertexCount, &faceCount);
    ADD_FAILURE() << "no exception";
  } catch (Exception* e) {
    // The exception is thrown as a pointer, so the handler catches a pointer and has to delete it.
    EXPECT_TRUE(e->message().contains(" ---> Error generating gamut boundary in function "
                                      "KvCreateGamutBoundaryFromTarget() with Error status "));
    delete e;
  }
  // Even when the call throws, the outputs hold null and -1, so a caller that catches the
  // exception isn't left with stale values.
  EXPECT_EQ(vertices, nullptr);
  EXPECT_EQ(vertexCount, -1);
}
