/*
 * Drives the film patch set model over a real chart record and reads the outcome back from that
 * record. The fixture makes the model through the factory, and the tests reach the factory's chart
 * record directly, so each test first lays out the record, then calls the model, then compares
 * counts, grid and core targets. The workflow type is shared state outside the fixture: tests that
 * reset the model or ask for defaults set it first, because chart type, ink limit and white follow
 * the colour space. The swap that puts white first goes by the record's chart type instead.
 */
#include "transmissive/TransmissivePatchSetModel.h"

#include "core/ColorValue.h"
#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "workflow/tests/LogLines.h"
#include "app/ModelFactory.h"
#include "core/PatchCollection.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "app/ProgramRegistration.h"

#include <QMetaObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace filmtest;

namespace {

// An empty list stands for a patch without a target, so a missing target shows as a mismatch and
// not as a null dereference.
std::vector<double> targetOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  return patch.targetColor(target) && target ? target->coordinates() : std::vector<double>{};
}

QList<std::vector<double>> coreTargets(TestChartInfo& chart) {
  QList<std::vector<double>> out;
  for (const KvCT::Patch& patch : qAsConst(chart.getCorePatches())) out << targetOf(patch);
  return out;
}

// The film patch set as the program makes it: through the factory, over
// its chart record, in the film workflow of a colour space.
class FilmPatchSet : public ::testing::Test {
 protected:
  void SetUp() override {
    loadFilmEngines();
    registerProgramServices();
    factory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    model.reset(factory->createTransmissivePatchSetModel());
    ASSERT_NE(model, nullptr);
  }
  TestChartInfo& chart() { return factory->testChartInfo(); }
  // A "Core" list of the given targets.
  void setCore(KvCT::KvColorSpace space, const QList<std::vector<double>>& targets) {
    QList<KvCT::Patch> patches;
    for (const std::vector<double>& t : targets) {
      KvCT::Patch patch;
      patch.addTargetColor(newValue(space, t));
      // The size is read before the patch is appended, so patches are numbered 1000, 1001, 1002
      // and so on; the swap test tells by these numbers which patch moved.
      patch.setPatchIndex(1000 + patches.size());
      patches << patch;
    }
    chart().setCorePatches(patches);
  }

  // Members are destroyed in reverse order: the model goes first, then its factory, then the
  // wrapper whose address the factory was given.
  FilmWorkflow workflow;
  TestChartWrapper wrapper;
  std::unique_ptr<ModelFactory> factory;
  std::unique_ptr<TransmissivePatchSetModel> model;
};

TEST_F(FilmPatchSet, AResetForTheFilmWorkflowGivesTheFilmDefaults) {
  struct Case {
    int colorSpace;
    int chartType;
    int inkLimit;
    std::vector<double> white;
  };
  for (const Case& c : {Case{1, 14, 400, {0, 0, 0, 0}}, Case{0, 13, 300, {255, 255, 255}}}) {
    SCOPED_TRACE(c.colorSpace);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, c.colorSpace);
    chart().setDimensionUnit(2);
    chart().setPaperFormat(2);
    // Not zero, so the zero expected after the reset can only come from the reset.
    chart().setColorCorrectionPatchCount(12);
    // By name, as the frame calls it when the workflow becomes film.
    ASSERT_TRUE(QMetaObject::invokeMethod(model.get(), "resetForWorkflow", Q_ARG(bool, true)));
    EXPECT_EQ(chart().getTestChartType(), c.chartType);
    EXPECT_EQ(chart().getInkLimit(), c.inkLimit);
    EXPECT_EQ(chart().getColorCorrectionPatchCount(), 0);
    EXPECT_DOUBLE_EQ(chart().getPatchSizeWidthValue(), 40);
    EXPECT_DOUBLE_EQ(chart().getPatchSizeHeightValue(), 16);
    EXPECT_EQ(chart().getNumberPatchRows(), 6);
    EXPECT_EQ(chart().getNumberPatchColumns(), 9);
    EXPECT_EQ(model->requestedNumberOfPatches(), 100);
    EXPECT_EQ(model->getMinimumNumberOfPatches(), 100);
    EXPECT_GT(chart().getCorePatches().size(), 50);
    // As many as the grid has places: 6 rows of 9 columns make 54.
    EXPECT_EQ(chart().getLightTablePatches().size(), 54);
    for (const QString& spot :
         {KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindEmissiveSpot})
      EXPECT_EQ(chart().getCollectionPatches(spot).size(), 1) << spot.toStdString();
    EXPECT_EQ(chart().getTitle(), QStringLiteral("Chart 100 Patches"));
    EXPECT_EQ(coreTargets(chart()).first(), c.white);
    EXPECT_FALSE(chart().getScramblePatches());
  }
}

TEST_F(FilmPatchSet, APaperWithoutTemplateLeavesNoGrid) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  // Format 8 is the paper without a template. Rows and columns drop to 0, but the chart type is
  // still set from the colour space.
  chart().setPaperFormat(8);
  model->applyColorSpaceDefaults();
  EXPECT_EQ(chart().getNumberPatchRows(), 0);
  EXPECT_EQ(chart().getNumberPatchColumns(), 0);
  EXPECT_EQ(chart().getTestChartType(), 14);
}

TEST_F(FilmPatchSet, TheWhitePatchComesFirstByTheSwapRule) {
  const std::vector<double> red{0, 100, 100, 0}, white{0, 0, 0, 0}, cyan{100, 0, 0, 0}, grey{0, 0, 0, 50};
  struct Case {
    const char* name;
    QList<std::vector<double>> before;
    QList<std::vector<double>> after;
  };
  // The first patch changes places with the first white in the list and the others stay put.
  // Without a white the first target is overwritten: red, cyan, grey becomes white, cyan, grey,
  // and red is gone.
  const Case cases[] = {
      {"white fifth", {red, cyan, grey, cyan, white, grey}, {white, cyan, grey, cyan, red, grey}},
      {"no white", {red, cyan, grey}, {white, cyan, grey}},
      {"white already first", {white, red, white}, {white, red, white}},
      {"two whites later", {red, white, cyan, white}, {white, red, cyan, white}},
  };
  chart().setTestChartType(14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setCore(KvCT::KvCS_CMYK, c.before);
    model->makeFirstPatchWhite();
    EXPECT_EQ(coreTargets(chart()), c.after);
  }
  // The former first patch moved whole; the first keeps all but its target.
  setCore(KvCT::KvCS_CMYK, {red, cyan, white});
  model->makeFirstPatchWhite();
  // Red had index 1000 and white 1002. Red is copied whole over white, then the first patch gets
  // only a new target, so both carry 1000 and 1002 is gone.
  EXPECT_EQ(chart().getCorePatches().at(2).patchIndex(), 1000);
  EXPECT_EQ(chart().getCorePatches().at(0).patchIndex(), 1000);

  // RGB: white is 255, 255, 255.
  chart().setTestChartType(13);
  setCore(KvCT::KvCS_RGB, {{255, 0, 0}, {0, 0, 255}, {255, 255, 255}});
  model->makeFirstPatchWhite();
  EXPECT_EQ(coreTargets(chart()), (QList<std::vector<double>>{{255, 255, 255}, {0, 0, 255}, {255, 0, 0}}));
}

TEST_F(FilmPatchSet, ExtraInkChartsKeepTheirFirstPatch) {
  chart().setTestChartType(15);
  setCore(KvCT::KvCS_CMYK, {{0, 100, 100, 0}, {0, 0, 0, 0}});
  model->makeFirstPatchWhite();
  EXPECT_EQ(coreTargets(chart()).first(), (std::vector<double>{0, 100, 100, 0}));
  EXPECT_TRUE(logFileText("Logger.txt").contains(QStringLiteral("Color space not supported")));
}

TEST_F(FilmPatchSet, ScrambledPatchesAreShuffledBeforeTheWhiteComesFirst) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  chart().setPaperFormat(2);
  model->resetForWorkflow(true);
  const QList<std::vector<double>> plain = coreTargets(chart());
  chart().setScramblePatches(true);
  model->generatePatches();
  const QList<std::vector<double>> scrambled = coreTargets(chart());
  ASSERT_EQ(scrambled.size(), plain.size());
  EXPECT_NE(scrambled, plain);
  EXPECT_EQ(scrambled.first(), (std::vector<double>{0, 0, 0, 0}));
  auto sorted = [](QList<std::vector<double>> list) {
    std::sort(list.begin(), list.end());
    return list;
  };
  // Sorted, the lists compare without regard to order: shuffling and the swap may move targets but
  // not lose, double or replace one.
  EXPECT_EQ(sorted(scrambled), sorted(plain));
  model->initializePatchSet(100);
  EXPECT_FALSE(chart().getScramblePatches());
}

}  // namespace
