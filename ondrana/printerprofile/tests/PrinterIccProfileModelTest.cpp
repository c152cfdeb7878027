// The printer profile model's rules: the proposed name, data completeness by
// workflow, the basic workflow's reset, the optimisation check, the hot
// folders and the names a build refuses.
#include "printerprofile/PrinterIccProfileModel.h"

#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/PlusNColorInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QDate>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Each condition gets its own new L*a*b* value, the same neutral 50, 0, 0 throughout, because the
// tests only look at which conditions are measured. An empty list gives a patch without a reading.
KvCT::Patch measuredPatch(const std::vector<int>& conditions) {
  KvCT::Patch patch;
  for (int condition : conditions)
    patch.setMeasuredColor(eIlluminationMode(condition),
                           new KvCT::LabColorValue(50, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  return patch;
}

class PrinterIccProfileModelTest : public ::testing::Test {
 protected:
  // The hot folder list and the selection live in a process-wide settings object, so each test
  // begins with the single translated "None" entry, and with it selected.
  void SetUp() override {
    WorkflowSettings::instance()->setHotFolder({WorkflowSettings::tr("None")});
    WorkflowSettings::instance()->setLastHotFolderSelected(WorkflowSettings::tr("None"));
  }
  void TearDown() override {
    // The workflow type and the default locale are process-wide as well. A locale left at Chinese
    // would change the names proposed in whatever runs next.
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  TestChartInfo chart;
  ProfileSettingsInfo settings;
  LightingInfo lighting;
  REZInfo rez;
  PlusNColorInfo inks;
  // Declared last because it is given the addresses of the records above: it is built after them
  // and destroyed before them.
  PrinterIccProfileModel model{&chart, &settings, &lighting, &rez, &inks};
};

} // namespace

TEST_F(PrinterIccProfileModelTest, ClearingTheProfileNameEmptiesTheRecordsFileName) {
  settings.profileFileName = QStringLiteral("Press run.icc");
  model.clearProfileName();
  EXPECT_TRUE(settings.profileFileName.isEmpty());
  EXPECT_EQ(model.profileSettings(), &settings);
  PrinterIccProfileModel none(nullptr, nullptr, nullptr, nullptr, nullptr);
  none.clearProfileName();  // no record: nothing to clear
  EXPECT_FALSE(none.isDataComplete());
}

TEST_F(PrinterIccProfileModelTest, TheProposedNameComesFromTheChartAndIsKept) {
  chart.setTitle(QStringLiteral("Press run"));
  QList<KvCT::Patch> patches;
  // Only the number of patches counts here, so empty ones will do. For Japanese and Chinese the
  // proposed name is built from that number instead of the chart's title.
  for (int i = 0; i < 1617; ++i)
    patches << KvCT::Patch();
  chart.setPatches(patches, QStringLiteral("Core"));
  struct Case {
    QLocale::Language language;
    QString base;
  };
  for (const Case& c : std::vector<Case>{{QLocale::English, "Press run_"},
                                         {QLocale::Japanese, "Chart 1617 Patches_"},
                                         {QLocale::Chinese, "Chart 1617 Patches_"}}) {
    SCOPED_TRACE(int(c.language));
    QLocale::setDefault(QLocale(c.language));
    QString proposed;
    const QDate day = vdt::test::dayOfStep([&] {
      // Cleared inside the step, because profileName() returns a stored name as it is; only an
      // empty one makes it propose a name with the day's date.
      settings.profileFileName.clear();
      proposed = model.profileName();
    });
    const QString expected = c.base + day.toString(QStringLiteral("dd-MM-yy")) + ".icc";
    EXPECT_EQ(proposed.toStdString(), expected.toStdString());
    EXPECT_EQ(settings.profileFileName, expected);
    EXPECT_EQ(model.profileName(), expected);  // kept, not renamed
  }
  // A chart change names the profile after the bare title.
  QSignalSpy reset(&model, &IccProfileModel::sgResetView);
  ASSERT_TRUE(QMetaObject::invokeMethod(&model, "onTestChartInfoUpdated"));
  // The chart change replaces even a stored name. The default locale is still Chinese from the
  // loop's last pass, yet the title is used, without a date and without ".icc".
  EXPECT_EQ(settings.profileFileName, QStringLiteral("Press run"));
  EXPECT_EQ(model.profileName(), QStringLiteral("Press run"));
  EXPECT_EQ(reset.count(), 1);
}

TEST_F(PrinterIccProfileModelTest, DataIsCompleteByWorkflow) {
  struct Case {
    const char* name;
    int kind;
    std::vector<int> conditions;
    int selected;
    bool greys;
    int n8;
    bool complete;
  };
  // Kind 6 asks for the selected condition: with 2 selected, readings under 2 are enough and
  // readings under 0 are not. The last two rows differ only in the N8 index, so -1 counts as none
  // and 0 as a real position.
  const std::vector<Case> cases = {
      {"no patches", 6, {}, 2, false, -1, false},
      {"selected condition measured", 6, {2}, 2, false, -1, true},
      {"another condition", 6, {0}, 2, false, -1, false},
      {"REZ with M0 only", 8, {0}, 0, true, 3, false},
      {"REZ without greys", 8, {0, 2}, 2, false, 3, false},
      {"REZ without N8", 8, {0, 2}, 2, true, -1, false},
      {"REZ complete", 8, {0, 2}, 2, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.kind), 1);
    TestChartInfo record;
    // Without this check the first case would get two unmeasured patches in place of an empty
    // chart.
    if (std::string(c.name) != "no patches")
      record.setPatches({measuredPatch(c.conditions), measuredPatch(c.conditions)}, QStringLiteral("Core"));
    record.setSelectedMeasurementCondition(c.selected);
    REZInfo grey;
    if (c.greys)
      grey.setPatches({measuredPatch({0, 2})});
    grey.setN8Index(c.n8);
    PrinterIccProfileModel m(&record, &settings, &lighting, &grey, &inks);
    EXPECT_EQ(m.isDataComplete(), c.complete);
  }
}

TEST_F(PrinterIccProfileModelTest, TheBasicWorkflowStartsFromDefaults) {
  struct Case {
    int kind, space;
    double ink;
    bool maxBlack;
  };
  for (const Case& c : std::vector<Case>{{5, 1, 400, true}, {5, 0, 300, false}, {5, 3, 300, false}}) {
    SCOPED_TRACE(c.space);
    // Each pass first moves the settings away from the defaults, so that what is found afterwards
    // was written by the reset: the saturation, for instance, has to go from 10 to 50.
    settings.setSaturation(10);
    settings.useMaximumBlack = false;
    settings.setIntelligentBlack(false);
    settings.profileFileName = QStringLiteral("old");
    QSignalSpy changed(&model, &IccProfileModel::sgWorkFlowTypeChanged);
    model.resetForWorkflow(toWorkflowKind(c.kind), c.space);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(settings.profileFileName.isEmpty());
    EXPECT_EQ(settings.saturation(), 50);
    EXPECT_EQ(settings.deviceColorSpace(), c.space);
    EXPECT_EQ(settings.totalInkLimit(), c.ink);
    EXPECT_EQ(settings.useMaximumBlack, c.maxBlack);
    EXPECT_TRUE(settings.intelligentBlack());  // on by default, and switched on for CMYK
    EXPECT_EQ(settings.whitePointType, 0);
  }
  // Other kinds keep the settings; a patch set that keeps its patches keeps
  // the name.
  settings.setSaturation(10);
  model.onInitializeData(false);
  settings.profileFileName = QStringLiteral("kept");
  model.resetForWorkflow(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_EQ(settings.saturation(), 10);
  EXPECT_EQ(settings.profileFileName, QStringLiteral("kept"));
}

TEST_F(PrinterIccProfileModelTest, OnlyTheOptimisationChecksItsSourceProfile) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("optimise"));
  // The folder "gone" is never created, so no file can exist at this path. The first workflow
  // accepts it all the same; the optimisation refuses it with a message that quotes the file's
  // name without its folder.
  chart.setOptimizeProfile(folder + "/gone/Old press.icc");
  QString error;
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_TRUE(model.validateProfileCreation(error));
  EXPECT_TRUE(error.isEmpty());
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 1);
  EXPECT_FALSE(model.validateProfileCreation(error));
  EXPECT_EQ(error.toStdString(), "The selected profile \"Old press.icc\" could not be found on your computer.\n"
                                 "Please go back and select a valid profile on the Patch Set page.");
  // A single "x" as content is enough to pass, so this step asks whether the file exists, not
  // whether it holds a valid profile.
  vdt::test::writeFile(folder + "/Old press.icc", "x");
  chart.setOptimizeProfile(folder + "/Old press.icc");
  EXPECT_TRUE(model.validateProfileCreation(error));
}

TEST_F(PrinterIccProfileModelTest, HotFoldersAreListedAsAddedAndRemovedOneAtATime) {
  const QString none = WorkflowSettings::tr("None");
  EXPECT_FALSE(model.isHotFolderSelected());
  QSignalSpy view(&model, &PrinterIccProfileModel::sgUpdateView);
  QSignalSpy ready(&model, &IccProfileModel::sgReadyToMakeProfile);
  model.addHotFolder(QStringLiteral("/srv/a"));
  model.addHotFolder(QStringLiteral("/srv/a"));
  EXPECT_EQ(model.hotFolders(), (QStringList{none, "/srv/a", "/srv/a"}));
  EXPECT_TRUE(model.isHotFolderSelected());
  EXPECT_EQ(model.hotFolderPath(), QStringLiteral("/srv/a"));
  EXPECT_EQ(view.count(), 2);
  EXPECT_EQ(ready.count(), 2);
  // Only one of the two equal entries goes, and the selection falls back to "None" although
  // "/srv/a" is still in the list.
  model.removeHotFolder(QStringLiteral("/srv/a"));
  EXPECT_EQ(model.hotFolders(), (QStringList{none, "/srv/a"}));
  EXPECT_EQ(model.hotFolderPath(), none);
  EXPECT_FALSE(model.isHotFolderSelected());
  // The last entry gone, nothing is selected rather than a missing entry.
  WorkflowSettings::instance()->setHotFolder({QStringLiteral("/srv/b")});
  model.removeHotFolder(QStringLiteral("/srv/b"));
  EXPECT_TRUE(model.hotFolders().isEmpty());
  // The path reads "None" although the list no longer holds that entry, so a caller must not
  // expect to find the path in the list.
  EXPECT_EQ(model.hotFolderPath(), none);
  // Two additions and two removals, with one signal each.
  EXPECT_EQ(view.count(), 4);
}

TEST_F(PrinterIccProfileModelTest, ABuildRefusesANameWithAFolderPart) {
  QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
  // The names cover both kinds of slash, the parent folder and a blank name. The third one holds a
  // single backslash, which is refused whatever separator the platform itself uses.
  for (const char* name : {"../Press A", "sub/Press A", "a\\b", "..", " "}) {
    SCOPED_TRACE(name);
    finished.clear();
    model.createProfile(QString::fromLatin1(name));
    // The signal has already arrived when createProfile() returns, so a refusal needs no event
    // loop. The count is asserted because the next check reads the first entry.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_FALSE(model.isProfiling());
  }
  EXPECT_TRUE(model.temporaryProfilePath().isEmpty());
  model.setIncludeCxfData(false);
  EXPECT_FALSE(settings.enableCxfData());
  EXPECT_FALSE(model.includeCxfData());
}
