// The printer patch set over the program's chart record and generator: the
// defaults of each workflow and colour space, the patch count, generation,
// scrambling, the options and the extra inks.
#include "patchsets/PatchSetModel.h"

#include "charts/tests/ChartTestSupport.h"
#include "formats/cxf3/CxfWrapper.h"
#include "settings/MessagePresenter.h"
#include "app/ModelFactory.h"
#include "app/ProgramRegistration.h"
#include "core/ProfilesDirectory.h"
#include "widgets/TestChartWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace patchsetmodeltest {

// Each test sets the workflow kind and colour space through WorkflowModel, drives one
// PatchSetModel, then reads the result from the chart record that the model shares with the
// ModelFactory. The workflow type is static state outside the fixture, so a test sets the type it
// depends on and TearDown puts a fixed one back. updateWorkflowType(true) carries that type into
// the record and resets it to defaults, so options such as the ink limit are set after it and the
// patch count last. Signal spies are created just before the call under test, which keeps earlier
// emissions out of their counts.
class PatchSets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Services are registered before the factory and model are built, and the presenter is
    // replaced so that message texts land in boxes instead of opening a dialog.
    registerProgramServices();
    factory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    model.reset(factory->createPatchSetModel());
    ASSERT_NE(model, nullptr);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes << text;
    });
  }
  // The model goes first, while the factory that owns its chart record still exists. The presenter
  // has to be cleared because its lambda captures this fixture, which is destroyed after the test.
  void TearDown() override {
    model.reset();
    MessagePresenter::setPresenter(nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  }
  TestChartInfo& chart() { return factory->testChartInfo(); }
  // The targets of the "Core" patches, in order.
  QList<std::vector<double>> coreTargets() {
    QList<std::vector<double>> out;
    for (const KvCT::Patch& patch : qAsConst(chart().getCorePatches())) {
      KvCT::ColorValue* target = nullptr;
      // A patch without a target colour gives an empty vector, so positions in the list still
      // match positions in the record.
      out << (patch.targetColor(target) ? target->coordinates() : std::vector<double>{});
    }
    return out;
  }

  TestChartWrapper wrapper;
  std::unique_ptr<ModelFactory> factory;
  std::unique_ptr<PatchSetModel> model;
  QStringList boxes;
};

// The workflow and chart type are plain numbers here; toWorkflowKind turns the first into the
// enum. A colour space of -1 stands for none.
struct DefaultsCase {
  int workflow;
  int colorSpace;
  int chartType;
  int inkLimit;
  bool scramble;
  int requested;  // the patch count asked (steps in the linearisation workflow)
};

// What a reset gives per workflow kind and colour space, as the page shows it
// at once; the counts that need the engine are checked by the next tests.
TEST_F(PatchSets, ResetGivesTheDefaultsOfTheKindAndColourSpace) {
  // In the rows for kinds 5, 6, 8 and 9 with a known colour space, the ink limit is 100 per
  // channel: space 3 has six channels and gives 600, space 5 has eight and gives 800. Kind 7 has
  // 300 in space 1, where kind 6 has 400.
  const DefaultsCase cases[] = {
      {6, 1, 14, 400, false, 2033}, {6, 0, 13, 300, false, 2033}, {6, 5, 18, 800, false, 2033},
      {9, 3, 22, 600, true, 28},    {9, 0, 19, 300, true, 28},    {8, 2, 15, 500, false, 2033},
      {5, 1, 14, 400, true, 0},
      // The optimisation starts from a reset record: its type stays, its limit does not.
      {7, 1, 14, 300, false, 0},    {6, -1, -1, 120, false, 2033},
  };
  for (const DefaultsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "workflow " << c.workflow << " colour space " << c.colorSpace);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), c.colorSpace);
    QSignalSpy changed(model.get(), &PatchSetModel::sgWorkFlowTypeChanged);
    // The flag has to be up before updateWorkflowType and down again afterwards, since it stays as
    // set and would hold back later redraws.
    model->easyModeSetupPending = true;  // the engine is not needed here
    model->updateWorkflowType(true);
    model->easyModeSetupPending = false;
    EXPECT_EQ(changed.count(), 1);
    // The colour space was given only to WorkflowModel; finding it in the record shows that
    // updateWorkflowType copied it there.
    EXPECT_EQ(chart().colorSpace, c.colorSpace);
    EXPECT_EQ(model->getTestChartType(), c.chartType);
    EXPECT_EQ(model->getInkLimit(), c.inkLimit);
    EXPECT_EQ(model->getScramblePatches(), c.scramble);
    EXPECT_EQ(model->getColorCorrectionPatchCount(), 0);
    if (c.workflow == 9)
      EXPECT_EQ(model->getNumLinearSteps(), c.requested);
    else
      EXPECT_EQ(model->requestedNumberOfPatches(), c.requested);
  }
}

// The minimum follows the workflow type directly, with no updateWorkflowType call in between. In
// the rows for kinds 5 and 6 it climbs with the colour space, from 50 for space 0 to 1000 for
// space 5, and an unknown space takes 50. Kind 8 needs 1400 in spaces 1 and 5 but 729 in space 0.
TEST_F(PatchSets, MinimumCountsFollowKindAndColourSpace) {
  const struct {
    int workflow, colorSpace, minimum;
  } cases[] = {{5, 1, 60},    {6, 2, 120},   {6, 3, 240},  {5, 4, 600},   {6, 5, 1000}, {6, 0, 50},
               {5, -1, 50},   {7, 3, 0},     {8, 1, 1400}, {8, 5, 1400},  {8, 0, 729},  {9, 4, 28},
               {29, 0, 100},  {13, 1, 50},   {18, 1, 50}};
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), c.colorSpace);
    EXPECT_EQ(model->getMinimumNumberOfPatches(), c.minimum) << c.workflow << " / " << c.colorSpace;
  }
}

// Types 13 to 18 map one to one onto spaces 0 to 5, so 16 gives 3. Type 19 gives -1 although the
// linearisation reset uses it with space 0, so the space cannot be recovered from such a type.
// Negative and too large numbers also give -1.
TEST_F(PatchSets, ChartTypesGiveTheirColourSpace) {
  const struct {
    int type, colorSpace;
  } cases[] = {{0, 0},  {3, 0},  {13, 0}, {4, 1},  {12, 1},  {14, 1}, {15, 2}, {16, 3},
               {17, 4}, {18, 5}, {19, -1}, {24, -1}, {-1, -1}, {-7, -1}, {99, -1}};
  for (const auto& c : cases) EXPECT_EQ(PatchSetModel::colorSpaceForTestChartType(c.type), c.colorSpace) << c.type;
}

// The engine's set for every colour space: the count the generator placed
// titles the chart, each target has the space's channels and keeps within
// the ink limit.
TEST_F(PatchSets, TheCountMakesTheVariableSetOfTheColourSpaceWithinTheInkLimit) {
  const struct {
    int colorSpace, channels;
  } cases[] = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {5, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colorSpace);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, c.colorSpace);
    model->easyModeSetupPending = true;
    model->updateWorkflowType(true);
    model->easyModeSetupPending = false;
    // This must follow updateWorkflowType, whose reset would put the default limit back, for
    // example 800 for space 5.
    model->setInkLimit(300);
    QSignalSpy redraw(model.get(), &PatchSetModel::sgUpdateColorPatchesView);
    model->setNumberOfPatches(400);
    EXPECT_EQ(redraw.count(), 1);
    // The requested count is an upper bound: 400 asked may place fewer, and the title and
    // getNumberOfPatches report what was placed.
    const int made = chart().getNumberCorePatches();
    EXPECT_GE(made, 300);
    EXPECT_LE(made, 400);
    EXPECT_EQ(model->getNumberOfPatches(), made);
    EXPECT_EQ(chart().getTitle(), QStringLiteral("Chart %1 Patches").arg(made));
    for (const std::vector<double>& target : coreTargets()) {
      ASSERT_EQ(int(target.size()), c.channels);
      // The three channels of space 0 are not ink amounts, so their sum is not held against the
      // limit.
      if (c.colorSpace == 0) continue;
      double total = 0;
      for (double ink : target) total += ink;
      // The small margin absorbs floating-point rounding in the sum.
      ASSERT_LE(total, 300.0 + 1e-6);
    }
  }
}

TEST_F(PatchSets, NoCountLeavesTheSetAndEasyModeSetupRedrawsNothing) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 1);
  model->easyModeSetupPending = true;
  model->updateWorkflowType(true);
  QSignalSpy redraw(model.get(), &PatchSetModel::sgUpdateColorPatchesView);
  model->setNumberOfPatches(400);
  // The raised flag holds back only the redraw here; setNumberOfPatches still generates the set.
  const int made = chart().getNumberCorePatches();
  EXPECT_GT(made, 0);
  EXPECT_EQ(redraw.count(), 0);
  model->setDarkLightRatio(30);
  EXPECT_EQ(redraw.count(), 0);
  model->easyModeSetupPending = false;
  // Zero is stored as the requested count but generates nothing, so the earlier patches stay and
  // no redraw is sent even with the flag down.
  model->setNumberOfPatches(0);
  EXPECT_EQ(model->requestedNumberOfPatches(), 0);
  EXPECT_EQ(chart().getNumberCorePatches(), made);
  EXPECT_EQ(redraw.count(), 0);
  // The frame's name of the flag.
  EXPECT_TRUE(model->setProperty("colorPatchUpdateHold", true));
  // setProperty returns true only for a declared property, and this read shows that
  // colorPatchUpdateHold writes the same flag.
  EXPECT_TRUE(model->easyModeSetupPending);
}

TEST_F(PatchSets, TheLinearisationWorkflowCountsSteps) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileLinearization, 1);
  model->easyModeSetupPending = true;
  model->updateWorkflowType(true);
  model->easyModeSetupPending = false;
  const int requested = model->requestedNumberOfPatches();
  // In this workflow the number is taken as steps, so the requested patch count keeps its previous
  // value.
  model->setNumberOfPatches(28);
  EXPECT_EQ(model->getNumLinearSteps(), 28);
  EXPECT_EQ(model->requestedNumberOfPatches(), requested);
  EXPECT_EQ(model->getNumberOfPatches(), 217);
  // The two similar getters differ here: the model's core count returns the 28 steps, while the
  // record holds all 217 patches made from them.
  EXPECT_EQ(model->getNumberOfCorePatches(), 28);
  EXPECT_EQ(chart().getNumberCorePatches(), 217);
}

TEST_F(PatchSets, ARefusedCountIsLoggedAndKeepsTheSet) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  model->setNumberOfPatches(300);
  const QList<std::vector<double>> before = coreTargets();
  // Type -1 belongs to no colour space, so the request for 200 cannot be generated. The earlier
  // patches must survive the failure, which means they may not be cleared before generation has
  // succeeded.
  model->setTestChartType(-1);
  model->setNumberOfPatches(200);
  EXPECT_EQ(coreTargets(), before);
  EXPECT_TRUE(mainLogHas("Failed to generate patches"));
}

// Scrambling is reproducible: the same list always takes the same order.
TEST_F(PatchSets, ScramblingTheSameListGivesTheSameOrder) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  chart().setCorePatches(cmykPatches(60));
  const QList<std::vector<double>> plain = coreTargets();
  model->scramblePatches();
  const QList<std::vector<double>> first = coreTargets();
  // Without this check, a scramble that moved nothing would pass the comparison of the two runs.
  EXPECT_NE(first, plain);
  // The first scramble reordered the record itself, so the same list is put back before the second
  // run.
  chart().setCorePatches(cmykPatches(60));
  model->scramblePatches();
  EXPECT_EQ(coreTargets(), first);
  QList<std::vector<double>> sortedFirst = first;
  QList<std::vector<double>> sortedPlain = plain;
  std::sort(sortedFirst.begin(), sortedFirst.end());
  std::sort(sortedPlain.begin(), sortedPlain.end());
  EXPECT_EQ(sortedFirst, sortedPlain) << "the same patches, only reordered";

  // A single patch has only one possible order, and scrambling must cope with it.
  chart().setCorePatches(cmykPatches(1));
  const QList<std::vector<double>> single = coreTargets();
  model->scramblePatches();
  EXPECT_EQ(coreTargets(), single);
}

TEST_F(PatchSets, OptimisationWithoutProfileOrWithTooFewPatchesKeepsTheSet) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 1);
  chart().setCorePatches(cmykPatches(30));
  // Generating a set renames the chart, as in "Chart 400 Patches", so an unchanged title is a
  // second sign that nothing was generated.
  chart().setTitle(QStringLiteral("Kept"));
  const QList<std::vector<double>> before = coreTargets();
  model->setNumberOfPatches(400);  // no profile to optimise
  EXPECT_EQ(coreTargets(), before);
  chart().setOptimizeProfile(ProfilesDirectory::instance()->cmykProfile());
  // A profile is set now, but 49 patches are too few to optimise with, so the set stays as it was.
  model->setNumberOfPatches(49);
  EXPECT_EQ(coreTargets(), before);
  EXPECT_EQ(chart().getTitle(), QStringLiteral("Kept"));
}

TEST_F(PatchSets, RefreshingExtraInksRebuildsTheirDisplayProfileOnlyForPlusN) {
  for (int space : {0, 1}) {
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, space);
    QSignalSpy redraw(model.get(), &PatchSetModel::sgUpdateColorPatchesView);
    model->refreshPatchColors(true);
    EXPECT_EQ(redraw.count(), 0) << space;
  }
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 4);
  // setWorkflowType alone does not fill in the record, and updateWorkflowType is not called here,
  // so the record's colour space is set by hand.
  chart().colorSpace = 4;
  // A changed extra ink rewrites the CMYK+3 display profile.
  const QString profile = ProfilesDirectory::instance()->cmyk3Profile();
  auto bytes = [&profile] {
    QFile file(profile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  // The profile is written once with the present inks to give a baseline for the comparison below.
  EXPECT_TRUE(model->createPlusNProfile().isEmpty());
  const QByteArray before = bytes();
  // An unreadable file gives empty bytes, which would make the later inequality hold without any
  // rewrite.
  EXPECT_FALSE(before.isEmpty()) << profile.toStdString();
  PlusNColor ink = model->getPlusNColor(3);
  ink.lab = KvCT::LabColorValue(45, 60, 20, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0));
  model->setPlusNColor(3, ink);
  QSignalSpy redraw(model.get(), &PatchSetModel::sgUpdateColorPatchesView);
  model->refreshPatchColors(true);
  EXPECT_EQ(redraw.count(), 1);
  EXPECT_NE(bytes(), before);
  model->resetPlusNColor(3);
  // The frame's refreshes emit nothing of their own.
  QSignalSpy view(model.get(), &PatchSetModel::sgUpdateView);
  model->onWorkflowLoaded();
  // With false, even the space with extra inks sends no redraw, so the count stays at the one from
  // the call with true.
  model->refreshPatchColors(false);
  EXPECT_EQ(redraw.count(), 1);
  EXPECT_EQ(view.count(), 0);
}

TEST_F(PatchSets, ExtraInkPatchesCarryTheirInksLab) {
  PlusNColor ink = model->getPlusNColor(2);
  ink.lab = KvCT::LabColorValue(40, 10, -20, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0));
  model->setPlusNColor(2, ink);
  const KvCT::Patch patch = model->getPlusNPatch(2);
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(patch.targetColor(KvCT::KvCS_Lab, target));
  // Exact equality is intended: the ink's Lab values reach the patch without conversion.
  EXPECT_EQ(target->coordinates(), (std::vector<double>{40, 10, -20}));
  model->resetPlusNColor(2);
  EXPECT_TRUE(model->isDefaultPlusNColor(2));
  QList<PlusNColor> out;
  // A profile that cannot be read returns false and leaves the output list empty.
  EXPECT_FALSE(model->extraInkColorsFromProfile(QStringLiteral("/nonexistent/profile.icc"), out));
  EXPECT_TRUE(out.isEmpty());
}

TEST_F(PatchSets, ClearingKeepsWhatALoadingWorkflowGaveAndStillRedraws) {
  chart().colorSpace = 1;
  chart().setSpotColors(cmykPatches(3));
  chart().setImagePatches(cmykPatches(4));
  chart().setImagePath(QStringLiteral("/pictures/p.png"));
  chart().setCorePatches(cmykPatches(5));
  QSignalSpy view(model.get(), &PatchSetModel::sgUpdateView);
  // The argument stays in force for the clear calls that follow: after false they leave the 3
  // spot, 4 image and 5 core patches alone, after true they remove them.
  model->onInitializePatches(false);
  model->clearSpotColors();
  model->clearImageColors();
  model->clearCorePatches();
  // Each round of four calls sends two view updates, whether or not patches were removed, so the
  // total goes from 2 to 4.
  EXPECT_EQ(view.count(), 2);
  EXPECT_EQ(chart().getSpotColors().size(), 3);
  EXPECT_EQ(chart().getNumberImagePatches(), 4);
  EXPECT_EQ(chart().getImagePath(), QStringLiteral("/pictures/p.png"));
  EXPECT_EQ(chart().getNumberCorePatches(), 5);
  model->onInitializePatches(true);
  model->clearSpotColors();
  model->clearImageColors();
  model->clearCorePatches();
  EXPECT_EQ(view.count(), 4);
  EXPECT_TRUE(chart().getSpotColors().isEmpty());
  EXPECT_EQ(chart().getNumberImagePatches(), 0);
  // The number of colours to take from a picture is kept apart from the image patches present: it
  // reads 20 while the record holds none.
  EXPECT_EQ(model->getNumberOfImageColors(), 20);
  EXPECT_TRUE(chart().getImagePath().isEmpty());
  EXPECT_EQ(chart().getNumberCorePatches(), 0);
}

TEST_F(PatchSets, WriteProtectionIsAnnouncedWithTheLockThenStored) {
  chart().setLockWriteProtection(true);
  QSignalSpy protection(model.get(), &PatchSetModel::sgUpdateWriteProtection);
  // The slot runs inside setWriteProtected, before the record changes. A listener must therefore
  // use the signal's arguments, protection first and lock second, because the record still has the
  // old value.
  QObject::connect(model.get(), &PatchSetModel::sgUpdateWriteProtection,
                   [this] { EXPECT_FALSE(chart().getWriteProtected()) << "announced before it is stored"; });
  model->setWriteProtected(true);
  ASSERT_EQ(protection.count(), 1);
  EXPECT_EQ(protection.at(0).at(0).toBool(), true);
  EXPECT_EQ(protection.at(0).at(1).toBool(), true);
  EXPECT_TRUE(model->isWriteProtected());
  EXPECT_TRUE(model->isWriteProtectionLocked());
}

TEST_F(PatchSets, ResettingTheRecordKeepsItsColourSpaceAndType) {
  chart().colorSpace = 3;
  chart().setTestChartType(16);
  chart().setInkLimit(250);
  chart().setCorePatches(cmykPatches(5));
  model->resetTestChartInfo();
  EXPECT_EQ(chart().colorSpace, 3);
  EXPECT_EQ(chart().getTestChartType(), 16);
  // The bare reset gives 300 whatever the colour space, unlike updateWorkflowType, which gives 600
  // for space 3 in the linearisation workflow.
  EXPECT_EQ(chart().getInkLimit(), 300);
  EXPECT_EQ(chart().getNumberCorePatches(), 0);
}

} // namespace patchsetmodeltest
