/*
 * Loads CGATS, measurement and profile files into DataAnalysisModel and checks what set A (role 1)
 * or B (role 2) holds after success and after failure. The fixture supplies a DataAnalysis
 * workflow, a temporary folder for input files and a list that catches message boxes; its tests
 * read back sets, signals, conditions and log lines. The later tests build their own model and
 * cover pairing two patch lists by target, the title and the comparison grid's hook.
 */
#include "analysis/AnalysisRegistration.h"
#include "analysis/tests/AnalysisTestSupport.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DetailDataMappers.h"
#include "display/DisplayQAReferenceInfo.h"
#include "settings/MessagePresenter.h"
#include "workflow/WorkFlow.h"
#include "widgets/WidgetHooks.h"
#include "workflow/WorkflowModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using analysistest::cmykCgats;
using analysistest::logCount;
using analysistest::rgbCgats;

namespace {

struct ShownBox {
  MessagePresenter::Kind kind;
  QString title, text;
};

class DataAnalysisLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    WorkFlow::createInstance(WorkflowKind::DataAnalysis)->setMismatchCheckEnabled(false);
    WorkflowModel::setWorkflowType(WorkflowKind::DataAnalysis, 1);
    // The lambda keeps this fixture's address, so TearDown must take it out before the fixture is
    // destroyed; otherwise a later message would write into a dead vector.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { shown.push_back({kind, title, text}); });
  }
  void TearDown() override { MessagePresenter::setPresenter({}); }
  // Writes the bytes without text-mode translation, so lone carriage returns survive, and closes
  // the file as the local QFile goes out of scope, before a caller loads it.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
  std::vector<ShownBox> shown;
  DataAnalysisModel model{nullptr, nullptr, nullptr, nullptr};
};

}  // namespace

TEST_F(DataAnalysisLoading, CgatsWithAConditionSelectsItAndReplacesTheOldSet) {
  const QString path = write("a.txt", cmykCgats());
  QSignalSpy updated(&model, &DataAnalysisModel::sgUpdateDataSetA);
  ASSERT_TRUE(model.loadCgatsFile(path, 1));
  EXPECT_EQ(model.getDataSetA().size(), 4);
  EXPECT_EQ(model.getDataSetAFileName(), path);
  // One signal comes from selecting the condition and one from the new set; the file without a
  // condition signals once.
  EXPECT_EQ(updated.count(), 2);
  EXPECT_EQ(model.getSelectedMeasurementCondition(1), 1);
  EXPECT_EQ(model.getLabConverter(1).measurementCondition(), 1);
  KvCT::IlluminationModeList choices;
  ASSERT_TRUE(model.getMeasurementConditionChoices(1, choices));
  EXPECT_EQ(choices, KvCT::IlluminationModeList({eIlluminationM1}));
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::DataAnalysis);
  EXPECT_EQ(logCount("loaded cgats file: " + path), 1);

  // A second load replaces the set instead of appending to it.
  ASSERT_TRUE(model.loadCgatsFile(path, 1));
  EXPECT_EQ(model.getDataSetA().size(), 4);
}

TEST_F(DataAnalysisLoading, CgatsWithoutConditionKeepsTheChoicesAndSignalsOnce) {
  QByteArray text = cmykCgats(false);
  // Targets only: no measurement, so no condition to ask for.
  text.replace("NUMBER_OF_FIELDS\t9", "NUMBER_OF_FIELDS\t6");
  // The header must agree with the rows: three Lab columns go, so 9 fields become 6.
  text.replace("\tLAB_L\tLAB_A\tLAB_B", "");
  // A replace that finds nothing changes nothing, so these must match the Lab values of the four
  // rows exactly, or a row keeps more values than the header names.
  for (const char* lab : {"\t95.5\t0.5\t-2", "\t55\t-37\t-50", "\t48\t74\t-3", "\t89\t-5\t93"})
    text.replace(lab, "");
  const QString path = write("b.txt", text);
  QSignalSpy updated(&model, &DataAnalysisModel::sgUpdateDataSetB);
  ASSERT_TRUE(model.loadCgatsFile(path, 2));
  EXPECT_EQ(model.getDataSetB().size(), 4);
  EXPECT_EQ(updated.count(), 1);
  EXPECT_EQ(model.getSelectedMeasurementCondition(2), -1);
  KvCT::IlluminationModeList choices;
  EXPECT_FALSE(model.getMeasurementConditionChoices(2, choices));
}

TEST_F(DataAnalysisLoading, DataSetBOfAnotherColourSetupIsRefusedAndEmptied) {
  // Set B is filled first, so finding it empty later shows that a refused file also costs the set
  // already loaded.
  ASSERT_TRUE(model.loadCgatsFile(write("b.txt", cmykCgats()), 2));
  ASSERT_EQ(model.getDataSetB().size(), 4);
  const QString rgb = write("screen.txt", rgbCgats());
  EXPECT_FALSE(model.loadCgatsFile(rgb, 2));
  EXPECT_TRUE(model.getDataSetB().isEmpty());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, MessagePresenter::Kind::Information);
  EXPECT_EQ(shown[0].title, QStringLiteral("The document screen cannot be loaded into this workflow. The data uses a "
                                           "different color setup."));
  EXPECT_EQ(shown[0].text, QStringLiteral("Please load a 1 CGATS document instead."));
  EXPECT_EQ(logCount("Tried loading CGATS file with incorrect color space: " + rgb), 1);
}

TEST_F(DataAnalysisLoading, UnreadableAndDamagedCgatsFail) {
  EXPECT_FALSE(model.loadCgatsFile(dir_.filePath("absent.txt"), 1));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, MessagePresenter::Kind::Critical);
  EXPECT_TRUE(shown[0].text.startsWith("Error opening CGATS file: \n\n"));

  ASSERT_TRUE(model.loadCgatsFile(write("a.txt", cmykCgats()), 1));
  // The header promises 9 sets while 4 rows follow, so the file opens but reading it fails, and
  // the set loaded just before is dropped.
  const QString damaged = write("damaged.txt", QByteArray(cmykCgats()).replace("NUMBER_OF_SETS\t4", "NUMBER_OF_SETS\t9"));
  EXPECT_FALSE(model.loadCgatsFile(damaged, 1));
  EXPECT_TRUE(model.getDataSetA().isEmpty());
  EXPECT_EQ(logCount("Error reading CGATS file: " + damaged), 1);
}

TEST_F(DataAnalysisLoading, CarriageReturnFilesLoadThroughACopyThatIsRemoved) {
  const QString path = write("mac.txt", QByteArray(cmykCgats()).replace('\n', '\r'));
  ASSERT_TRUE(model.loadCgatsFile(path, 1));
  EXPECT_EQ(model.getDataSetA().size(), 4);
  // The set names the user's file, not the private copy.
  EXPECT_EQ(model.getDataSetAFileName(), path);
}

TEST_F(DataAnalysisLoading, ForeignMeasurementAndProfileFilesFailWithoutLoss) {
  ASSERT_TRUE(model.loadCgatsFile(write("a.txt", cmykCgats()), 1));
  const QString junk = write("junk.mxf", "<not cxf/>");
  // Unlike a damaged CGATS file, these three failures leave the loaded set with its 4 patches.
  EXPECT_FALSE(model.loadMeasurementFile(junk, 1));
  EXPECT_FALSE(model.loadMeasurementOnlyFile(write("junk.cmxf", "nothing"), 1));
  EXPECT_FALSE(model.loadProfile(write("junk.icc", "no profile"), 1));
  EXPECT_EQ(logCount("Unsupported version of profile. Failed to deSerialize and update from profile: junk.icc"), 1);
  EXPECT_EQ(model.getDataSetA().size(), 4);
}

namespace {

// Numbers the patches upwards from firstSample; the lists start at 1, 11 and 21, so a sample id
// tells which list a location came from.
QList<KvCT::Patch> patchesOf(const std::vector<std::vector<double>>& targets, int firstSample) {
  QList<KvCT::Patch> list;
  for (const auto& t : targets) {
    KvCT::Patch p;
    p.addTargetColor(new KvCT::CmykColorValue(t));
    p.location().setSampleId(firstSample++);
    list.append(p);
  }
  return list;
}

// A patch without a target gives an empty vector, so a comparison fails instead of following a
// null pointer.
std::vector<double> targetOf(const KvCT::Patch& p) {
  KvCT::ColorValue* v = nullptr;
  return p.targetColor(v) && v ? v->coordinates() : std::vector<double>{};
}

}  // namespace

// The longer list is cut down and put in the order of the shorter one. When A is cut it takes B's
// locations; when B is cut it keeps its own. If each list has a patch the other lacks, the call
// fails and the sets stay.
TEST(DataAnalysisMatching, PairsByTargetInEitherDirection) {
  DataAnalysisModel model(nullptr, nullptr, nullptr, nullptr);
  const QList<KvCT::Patch> a = patchesOf({{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0}}, 1);
  const QList<KvCT::Patch> b = patchesOf({{0, 100.05, 0, 0}, {0, 0, 0, 0}}, 11);
  ASSERT_TRUE(model.matchDataSets(a, b));
  // {100, 0, 0, 0} has no partner in b and falls out. 100 and 100.05 still pair, and A keeps its
  // own 100.
  ASSERT_EQ(model.getDataSetA().size(), 2);
  EXPECT_EQ(targetOf(model.getDataSetA()[0]), std::vector<double>({0, 100, 0, 0}));
  EXPECT_EQ(model.getDataSetA()[0].location().sampleId(), 11);  // b's location
  EXPECT_EQ(model.getDataSetB().size(), 2);

  // a a subset of b: B in a's order with its own locations.
  ASSERT_TRUE(model.matchDataSets(b, a));
  ASSERT_EQ(model.getDataSetB().size(), 2);
  EXPECT_EQ(targetOf(model.getDataSetB()[1]), std::vector<double>({0, 0, 0, 0}));
  EXPECT_EQ(model.getDataSetB()[1].location().sampleId(), 1);

  // An unmatched patch on each side: nothing changes.
  const QList<KvCT::Patch> c = patchesOf({{50, 0, 0, 0}, {0, 0, 0, 0}}, 21);
  // a lacks {50, 0, 0, 0} and c lacks {100, 0, 0, 0}, so neither list contains the other.
  EXPECT_FALSE(model.matchDataSets(a, c));
  EXPECT_EQ(model.getDataSetB().size(), 2);

  // Matching the model's own lists in place works on copies.
  ASSERT_TRUE(model.matchDataSets(model.getDataSetA(), model.getDataSetB()));
  // An empty list counts as contained in the other: the match succeeds and empties both sets.
  EXPECT_TRUE(model.matchDataSets(a, {}));
  EXPECT_TRUE(model.getDataSetA().isEmpty());
  EXPECT_TRUE(model.getDataSetB().isEmpty());
}

TEST(DataAnalysisTitle, DisplayQaNamesTheActiveProfile) {
  DisplayQAReferenceInfo display;
  DataAnalysisModel model(nullptr, nullptr, nullptr, &display);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayQA, 0);
  EXPECT_EQ(model.getTitle(), QStringLiteral("(No active profile)"));
  // The model reads the caller's record at each call, so a changed path shows at once; only the
  // last suffix is cut, leaving .v2 in the title.
  display.activeProfilePath = QStringLiteral("/x/Studio Display.v2.icc");
  EXPECT_EQ(model.getTitle(), QStringLiteral("Studio Display.v2"));
  model.clearDisplayQAReferenceInfo();
  EXPECT_TRUE(display.activeProfilePath.isEmpty());
  WorkflowModel::setWorkflowType(WorkflowKind::DataAnalysis, 1);
  EXPECT_TRUE(model.getTitle().isEmpty());
}

TEST(AnalysisRegistration, TheComparisonGridShowsEachSetUnderItsConvertersCondition) {
  registerAnalysisServices();
  ASSERT_TRUE(WidgetHooks::compareIlluminationMode);
  WorkFlow::createInstance(WorkflowKind::DataAnalysis)->setMismatchCheckEnabled(false);
  DataAnalysisModel model(nullptr, nullptr, nullptr, nullptr);
  // 0 is a real selection, and differs from the 2 that the hook returns for a role without one or
  // for a null model.
  model.setSelectedMeasurementCondition(2, 0);
  EXPECT_EQ(WidgetHooks::compareIlluminationMode(&model, 1), 2);
  EXPECT_EQ(WidgetHooks::compareIlluminationMode(&model, 2), 0);
  EXPECT_EQ(WidgetHooks::compareIlluminationMode(nullptr, 1), 2);
}
