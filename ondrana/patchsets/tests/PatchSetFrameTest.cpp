// The patch set as the program runs it: entered through the main frame's
// workflow start, the frame's own model made over the shared chart record,
// its files written and read back, its write protection shown and locked by
// the frame, and the optimisation of a profile with its picture and spot
// colours.
#include "app/tests/MainFrameTestPages.h"
#include "charts/tests/ChartTestSupport.h"
#include "formats/cxf3/CxfWrapper.h"
#include "app/MainFrame.h"
#include "settings/MessagePresenter.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/tests/PatchSetTestSupport.h"
#include "core/ProfilesDirectory.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace patchsetframetest {

using namespace patchsettest;

class PatchSetInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    folder = vdt::test::makeTempFolder(QStringLiteral("patchsetframe"));
    world.modelFactory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    frame = std::make_unique<MainFrame>(world.modelFactory.get(), world.displayFactory.get(), nullptr);
    patchSet = frame->pages().patchSetModel.data();
    ASSERT_NE(patchSet, nullptr);
  }
  void TearDown() override {
    frame.reset();
    MessagePresenter::setPresenter({});
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  TestChartInfo& chart() { return world.modelFactory->testChartInfo(); }
  QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }

  mainframetest::MainFrameTestWorld world;
  TestChartWrapper wrapper;
  std::unique_ptr<MainFrame> frame;
  PatchSetModel* patchSet = nullptr;
  QString folder;
  QStringList boxes;
};

// Printer Profiling, CMYK, 1,000 patches within 300 % ink: the set reads
// back equal from ".pxf", ".cxf" and CGATS; CGATS comes back locked and
// protected, and the frame shows the protection and keeps it locked.
TEST_F(PatchSetInFrame, AThousandPatchProfilingSetRoundTripsAndCgatsComesBackLocked) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  ASSERT_EQ(WorkFlow::currentType(), 6);
  EXPECT_EQ(PatchSetModel::instance(), patchSet);
  EXPECT_EQ(&chart(), patchSet->testChartInfo()) << "over the shared chart record";
  // Entering the workflow reset the set to the kind's defaults.
  EXPECT_EQ(patchSet->getTestChartType(), 14);
  EXPECT_EQ(patchSet->requestedNumberOfPatches(), 2033);
  EXPECT_EQ(patchSet->getInkLimit(), 400);

  patchSet->setInkLimit(300);
  patchSet->setNumberOfPatches(1000);
  const Targets written = targetsOf(chart().getCorePatches(), KvCT::KvCS_CMYK);
  ASSERT_GE(written.size(), 900);
  ASSERT_LE(written.size(), 1000);
  EXPECT_EQ(chart().getTitle(), QStringLiteral("Chart %1 Patches").arg(written.size()));
  for (const std::vector<double>& cmyk : written) {
    ASSERT_EQ(cmyk.size(), 4u);
    ASSERT_LE(cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3], 300.0 + 1e-6);
  }

  const struct {
    const char* filter;
    const char* name;
    double tolerance;
    bool locked;
  } kinds[] = {{"Patch set files (*.pxf)", "Press.pxf", 1e-6, false},
               {"Cxf files (*.cxf)", "Press.cxf", 1e-6, false},
               {"Ondrana CGATS(*.txt)", "Press.txt", 0.01, true}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(patchSet->savePatchSet(file(QLatin1String(k.name)), QLatin1String(k.filter)));
    TestChartInfo fresh;
    PatchSetModel reader(&wrapper, CxfWrapper::instance(), &fresh);
    ASSERT_TRUE(reader.loadPatchSet(file(QLatin1String(k.name))));
    EXPECT_TRUE(sameTargets(targetsOf(fresh.getCorePatches(), KvCT::KvCS_CMYK), written, k.tolerance));
    EXPECT_EQ(fresh.getLockWriteProtection(), k.locked);
  }

  // The CGATS set read into the program's own record: the frame shows the
  // protection and its lock button cannot lift it.
  ASSERT_TRUE(patchSet->loadPatchSet(file(QStringLiteral("Press.txt"))));
  EXPECT_TRUE(sameTargets(targetsOf(chart().getCorePatches(), KvCT::KvCS_CMYK), written, 0.01));
  EXPECT_TRUE(patchSet->isWriteProtected());
  EXPECT_TRUE(patchSet->isWriteProtectionLocked());
  auto* protection = frame->findChild<QLabel*>(QStringLiteral("_lblWriteProtect"));
  ASSERT_NE(protection, nullptr);
  EXPECT_TRUE(protection->isVisibleTo(frame.get()));
  boxes.clear();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onLockButtonToggled", Q_ARG(bool, false)));
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Cannot unlock write protection|This file is locked against editing")});
  EXPECT_TRUE(patchSet->isWriteProtected());
}

// Optimisation: the profile's anchor data make it the profile to optimise,
// 400 asked give 400, a picture of twenty blocks twenty image patches in
// its CMYK, a spot ".cxf" spot patches.
TEST_F(PatchSetInFrame, OptimisingAProfileDrawsItsPatchesPictureAndSpots) {
  frame->startWorkflow(WorkflowKind::PrinterProfileOptimization, 1);
  ASSERT_EQ(WorkFlow::currentType(), 7);
  const QString profile = cmykProfileWithCxf(file(QStringLiteral("Press.icc")), anchorCxf(60));
  ASSERT_FALSE(profile.isEmpty());
  ASSERT_TRUE(patchSet->setOptimizeProfile(profile)) << boxes.join('\n').toStdString();
  patchSet->setNumberOfPatches(400);
  EXPECT_EQ(patchSet->getNumberOfPatches(), 400);
  for (const std::vector<double>& cmyk : targetsOf(chart().getCorePatches(), KvCT::KvCS_CMYK))
    ASSERT_EQ(cmyk.size(), 4u);

  const QString picture = file(QStringLiteral("Blocks.png"));
  ASSERT_TRUE(twentyBlocks().save(picture));
  ASSERT_TRUE(patchSet->setImage(picture, 20, true));
  EXPECT_EQ(patchSet->getNumberOfImagePatches(), 20);
  for (const std::vector<double>& cmyk : targetsOf(chart().getImagePatches(), KvCT::KvCS_CMYK))
    ASSERT_EQ(cmyk.size(), 4u);

  const QString spots = file(QStringLiteral("Spots.cxf"));
  {
    QFile f(spots);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(anchorCxf(5));
  }
  ASSERT_TRUE(patchSet->addSpotColorsFromFile(spots, true));
  EXPECT_EQ(patchSet->getNumberOfSpotPatches(), 5);
  EXPECT_EQ(chart().getNumberCorePatches(), 400) << "the set itself stays";
  // The chart prints the set, its picture's and its spot patches.
  EXPECT_EQ(patchSet->getNumberOfPatches(), 425);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

} // namespace patchsetframetest
