// The device-link models over the current link workflow: the profile
// model's completeness, name and hot folders, and the settings model's
// black curve and default link name.
#include "app/ProgramRegistration.h"
#include "devicelink/LinkProfileModel.h"
#include "devicelink/LinkProfileSettingsModel.h"

#include "engine/tests/EngineTestSupport.h"

#include "devicelink/LinkProfileWorkflow.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Sets up a real link workflow as the current one, because the models find their data through it
// and not through a constructor argument. The current workflow and the hot folders are shared by
// the whole program, so both are put back for each test.
class LinkModels : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    // The hot-folder list belongs to the settings singleton and would carry over from one test to
    // the next.
    WorkflowSettings::instance()->setHotFolder({WorkflowSettings::tr("None")});
    WorkflowSettings::instance()->setLastHotFolderSelected(WorkflowSettings::tr("None"));
    registerProgramServices();  // the link workflow stands with its pages
    WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DeviceLinkProfile, 1);
    // Can only be asked for once the workflow was created and made current. The fixture holds the
    // pointer but does not own it; TearDown deletes the workflow through WorkFlow.
    link = LinkProfileWorkflow::getInstance();
    folder = vdt::test::makeTempFolder(QStringLiteral("link-models"));
  }
  void TearDown() override {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  // Makes a file that merely exists. Its content is no profile, which is enough where only the
  // presence of the file is asked for.
  QString touch(const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    vdt::test::writeFile(path, QByteArray("x"));
    return path;
  }

  LinkProfileWorkflow* link = nullptr;
  QString folder;
};

} // namespace

TEST_F(LinkModels, DataIsCompleteOnlyWhileBothProfileFilesExist) {
  ASSERT_NE(link, nullptr);
  LinkProfileModel model;
  EXPECT_FALSE(model.isDataComplete());
  link->setProfilePath(0, touch(QStringLiteral("source.icc")));
  EXPECT_FALSE(model.isDataComplete());
  const QString destination = touch(QStringLiteral("destination.icc"));
  link->setProfilePath(1, destination);
  EXPECT_TRUE(model.isDataComplete());
  // The path is still set in the workflow and only the file is gone: the model looks at the disk
  // on each call and does not remember its earlier answer.
  QFile::remove(destination);
  EXPECT_FALSE(model.isDataComplete());
}

TEST_F(LinkModels, NameVersionAndFixedAnswersFollowTheWorkflow) {
  LinkProfileModel model;
  model.setProfileName(QStringLiteral("Press to proof"));
  EXPECT_EQ(model.profileName(), QStringLiteral("Press to proof"));
  EXPECT_EQ(link->record().linkProfileName, QStringLiteral("Press to proof"));
  model.clearProfileName();
  // Clearing does not leave an empty name but sets "Default".
  EXPECT_EQ(model.profileName(), QStringLiteral("Default"));
  model.setProfileVersion(QStringLiteral("Version 2"));
  EXPECT_EQ(model.profileVersionIndex(), 0);
  // A link has no such data to include: the setter is accepted and the answer stays false. The
  // measurement questions likewise have fixed answers.
  model.setIncludeCxfData(true);
  EXPECT_FALSE(model.includeCxfData());
  EXPECT_EQ(model.measuredPatchCount(), 0);
  EXPECT_FALSE(model.hasMeasurements());
  EXPECT_TRUE(model.chartTitle().isEmpty());

  // Without a link workflow: empty answers, no build.
  delete WorkFlow::getInstance();
  // The same model object now meets a workflow of another kind, so it must look up the current
  // workflow at each call and not keep the deleted one.
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  EXPECT_TRUE(model.profileName().isEmpty());
  EXPECT_FALSE(model.isDataComplete());
  EXPECT_EQ(model.profileVersionIndex(), -1);
  model.createProfile(QStringLiteral("Nothing"));
  EXPECT_FALSE(model.isProfiling());
}

TEST_F(LinkModels, HotFoldersAreListedAddedTwiceAndRemovedOnce) {
  LinkProfileModel model;
  EXPECT_EQ(model.hotFolders(), QStringList{QStringLiteral("None")});
  EXPECT_FALSE(model.isHotFolderSelected());
  QSignalSpy ready(&model, &IccProfileModel::sgReadyToMakeProfile);
  QSignalSpy views(&model, &LinkProfileModel::sgUpdateView);
  // The same folder twice gives two entries. Removing it takes out one of them, and the selection
  // goes back to "None" even though the other is still listed.
  model.addHotFolder(folder);
  model.addHotFolder(folder);
  EXPECT_EQ(model.hotFolders(), (QStringList{QStringLiteral("None"), folder, folder}));
  EXPECT_TRUE(model.isHotFolderSelected());
  EXPECT_EQ(model.lastHotFolderSelected(), folder);
  model.removeHotFolder(folder);
  EXPECT_EQ(model.hotFolders(), (QStringList{QStringLiteral("None"), folder}));
  EXPECT_EQ(model.lastHotFolderSelected(), QStringLiteral("None"));
  EXPECT_FALSE(model.isHotFolderSelected());
  model.removeHotFolder(QStringLiteral("/not/listed"));
  EXPECT_EQ(model.hotFolders().size(), 2);
  // Two adds and two removes make four of each signal, so removing a folder that is not listed
  // still reports.
  EXPECT_EQ(ready.count(), 4);
  EXPECT_EQ(views.count(), 4);
}

TEST_F(LinkModels, TheBlackCurveHasTwoHundredPointsFromThePresetOfTheChosenKind) {
  LinkProfileSettingsModel& settings = link->linkSettingsModel();
  QList<QList<BlackCoordinate>> curves;
  // The settings model hands out the curve only through its signal, so the four results are
  // collected in the order of the cases below and picked by index later.
  QObject::connect(&settings, &LinkProfileSettingsModel::sgUpdateCurve,
                   [&](const QList<BlackCoordinate>& curve) { curves << curve; });
  struct Case {
    int blackStart, maxBlack, curve;
  };
  for (const Case c : {Case{10, 100, 0}, Case{0, 100, 0}, Case{30, 80, 2}, Case{30, 80, 1}}) {
    link->record().blackStart = c.blackStart;
    link->record().maxBlack = c.maxBlack;
    link->record().blackCurve = c.curve;
    settings.updateCurve();
  }
  ASSERT_EQ(curves.size(), 4);
  for (const QList<BlackCoordinate>& curve : curves) {
    ASSERT_EQ(curve.size(), 200);
    // The curve may run level but must not turn back.
    for (int k = 1; k < 200; ++k) EXPECT_GE(curve[k].y(), curve[k - 1].y());
  }
  double heaviest = 0, lightest = 0;
  for (const BlackCoordinate& p : curves[2]) {
    // Here x is the amount of black, which the chosen maximum of 80 limits. The small margin is
    // for rounding.
    EXPECT_LE(p.x(), 80.0 + 1e-6);
    heaviest += p.x();
  }
  for (const BlackCoordinate& p : curves[3]) lightest += p.x();
  // Heavy black puts in more K than light black everywhere taken together.
  EXPECT_GT(heaviest, lightest);
  // Black from the start: the medium preset (engine type 3) without its
  // paper anchor; from 10 on, all of it.
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  QList<BlackCoordinate> medium0 = engine->presetBlackCurve(0, 3, 100);
  // The first point is about to be taken off, and at least two must remain to sample a curve from.
  ASSERT_GT(medium0.size(), 2);
  medium0.removeFirst();
  // Index 1 is the case that starts at 0 and index 0 the one that starts at 10; only the first
  // loses its opening point.
  EXPECT_EQ(curves[1], engine->sampledBlackCurve(medium0));
  EXPECT_EQ(curves[0], engine->sampledBlackCurve(engine->presetBlackCurve(10, 3, 100)));
}

TEST_F(LinkModels, TheDefaultLinkNameJoinsBothProfilesBaseNames) {
  LinkProfileSettingsModel& settings = link->linkSettingsModel();
  EXPECT_TRUE(settings.updateLinkName());
  // With no profile chosen, each side is named by a placeholder.
  EXPECT_EQ(link->record().linkProfileName, QStringLiteral("Source_Destination"));
  link->setProfilePath(0, QStringLiteral("/p/A very long printer profile name.v2.icc"));
  link->setProfilePath(1, QStringLiteral("/p/Press.icc"));
  EXPECT_TRUE(settings.updateLinkName());
  // The first name is cut to 29 characters, in the middle of its last word, while the short one
  // stays whole.
  EXPECT_EQ(link->record().linkProfileName, QStringLiteral("A very long printer profile n_Press"));
  link->setProfilePath(1, link->profilePath(0));
  // The same profile on both sides is reported as false.
  EXPECT_FALSE(settings.updateLinkName());
}
