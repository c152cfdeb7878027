/*
 * Tests the path chart patches take through Cxf3PatchSetFile1_1: addChartPatches and write on one
 * side, parse and readChartPatches on the other. The round-trip tests write a chart to a temporary
 * file, check its schema and text, then read it into a second chart and compare the patches. A
 * TransferWorkflow has to be alive while a chart is read, because the session and the colour space
 * come from WorkflowModel. The other tests cover refused patches, files without a matching chart
 * group, and a stored sRGB chart.
 */
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3PatchSetFile.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "core/PlusNColor.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <memory>

#include <gtest/gtest.h>

using namespace cxftest;

namespace {

QString transferFile(const QString& name) {
  return vdt::test::makeTempFolder(QStringLiteral("cxftransfer")) + "/" + name;
}

// CMYK patches with a location each; the first `named` carry a sample name.
QList<KvCT::Patch> transferPatches(int count, int page, double offset) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patch.location().setPage(page);
    // Rows of three: patch 4 goes to row 1, column 1.
    patch.location().setRow(i / 3);
    patch.location().setColumn(i % 3);
    // The name is built from page and index, so the second patch on page 2 is P2-1.
    patch.location().setSampleName(QString("P%1-%2").arg(page).arg(i));
    KvCT::ColorValue* target = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    // With offset 10, patch 2 gets {20, 90, 4, 10}. The offset tells patch sets apart. Past 21
    // patches the second ink would fall below 0, and offset + 5 * i has to stay within 100 too.
    target->setCoordinates({offset + 5.0 * i, 100.0 - 5.0 * i, 2.0 * i, offset});
    patch.addTargetColor(target);
    patches.append(patch);
  }
  return patches;
}

void expectSamePatches(const QList<KvCT::Patch>& actual, const QList<KvCT::Patch>& expected, const char* what) {
  // Guards the indexing below. A failed ASSERT leaves only this function; the calling test goes on
  // with its next check.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (int i = 0; i < actual.size(); ++i) {
    KvCT::ColorValue* read = nullptr;
    KvCT::ColorValue* written = nullptr;
    // The index in the message tells which patch of the set differs, as the loop itself leaves no
    // trace in the output.
    ASSERT_TRUE(actual[i].targetColorByIndex(0, read) && read) << what << " " << i;
    ASSERT_TRUE(expected[i].targetColorByIndex(0, written) && written);
    EXPECT_EQ(read->colorSpace(), KvCT::KvCS_CMYK) << what << " " << i;
    const std::vector<double> a = read->coordinates();
    const std::vector<double> b = written->coordinates();
    ASSERT_EQ(a.size(), b.size());
    // The coordinates have been through a text file, so a tiny difference is allowed.
    for (size_t c = 0; c < a.size(); ++c)
      EXPECT_NEAR(a[c], b[c], 1e-6) << what << " " << i;
    EXPECT_EQ(actual[i].location().page(), expected[i].location().page()) << what << " " << i;
    EXPECT_EQ(actual[i].location().row(), expected[i].location().row()) << what << " " << i;
    EXPECT_EQ(actual[i].location().column(), expected[i].location().column()) << what << " " << i;
    EXPECT_EQ(actual[i].location().sampleName(), expected[i].location().sampleName()) << what << " " << i;
  }
}

// Patches of a CMYK chart with two extra inks (six-colour targets).
QList<KvCT::Patch> sixColourPatches(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patch.location().setPage(1);
    patch.location().setRow(0);
    patch.location().setColumn(i);
    KvCT::ColorValue* target = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_6Color);
    // Patch 3 gets {30, 5, 0, 20, 9, 47}. The fifth coordinate, 3 * i, is the one the extra-ink
    // test compares.
    target->setCoordinates({10.0 * i, 5.0, 0.0, 20.0, 3.0 * i, 50.0 - i});
    patch.addTargetColor(target);
    patches.append(patch);
  }
  return patches;
}

// A current workflow working on charts of a colour space.
struct TransferWorkflow {
  explicit TransferWorkflow(int testChartColorSpace) {
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, testChartColorSpace);
  }
  // Deletes whichever instance is current, so two of these must not overlap; a test that needs two
  // workflows puts each in its own scope.
  ~TransferWorkflow() {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

// The chart written through the transfer into `file`.
bool writeChartFile(TestChartInfo& chart, const QString& file, LogStream* log) {
  Cxf3PatchSetFile1_1 writer(log);
  writer.setPath(file);
  // write runs only when the patches were accepted, so a refused chart leaves no new file.
  return writer.addChartPatches(chart) && writer.write();
}

// The chart groups of `file` read back into `into` as the chart step reads
// them; fails when the file does not parse or the groups are not read.
::testing::AssertionResult readChartFile(const QString& file, LogStream* log, TestChartInfo& into) {
  // The result carries a message, so ASSERT_TRUE in a test tells a file that does not parse from
  // one whose groups were not read.
  Cxf3PatchSetFile1_1 reader(log);
  reader.setPath(file);
  if (!reader.parse())
    return ::testing::AssertionFailure() << file.toStdString() << " does not parse";
  reader.setSession(WorkflowModel::session());
  // The colour space is the current workflow's, not that of the receiving chart; a file written
  // under another space is refused here.
  if (!reader.readChartPatches(into, Step::PatchSet, WorkflowModel::testChartColorSpace()))
    return ::testing::AssertionFailure() << "the chart groups of " << file.toStdString() << " were not read";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Cxf3ChartTransfer, ChartPatchesRoundTripWithTargetsNamesAndLocations) {
  useBundledEngine();
  TransferWorkflow workflow(1);
  RecordedLog log;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setTitle(QStringLiteral("Transfer chart"));
  // Count, page and offset differ for each kind, so a patch that lands in the wrong group shows up
  // in the comparison.
  const QList<KvCT::Patch> core = transferPatches(6, 1, 0.0);
  const QList<KvCT::Patch> spot = transferPatches(2, 2, 30.0);
  const QList<KvCT::Patch> image = transferPatches(3, 3, 60.0);
  chart.setPatches(core, KvCT::kPatchKindCore);
  chart.setPatches(spot, KvCT::kPatchKindSpot);
  chart.setImagePatches(image);
  const QString file = transferFile("chart.cxf");
  ASSERT_TRUE(writeChartFile(chart, file, &log.stream));
  EXPECT_EQ(schemaErrors(file), "");
  // The raw text is searched as well, because a round trip alone would not notice a group written
  // and read under the same wrong name.
  const QString text = QString::fromUtf8(vdt::test::readFile(file));
  for (const char* group : {"ObjectType=\"CorePatch\"", "ObjectType=\"SpotPatch\"", "ObjectType=\"ImagePatch\"",
                            "Transfer chart"})
    EXPECT_TRUE(text.contains(group)) << group;
  // The chart has no spot-colour sources: no group for them.
  EXPECT_FALSE(text.contains("ObjectType=\"BaseSpotPatch\""));

  TestChartInfo loaded;
  // The receiving chart starts with nine other core patches: reading has to replace them, as
  // adding to them would give 15 instead of 6.
  loaded.setPatches(transferPatches(9, 7, 1.0), KvCT::kPatchKindCore);
  ASSERT_TRUE(readChartFile(file, &log.stream, loaded));
  expectSamePatches(loaded.getCorePatches(), core, "core");
  expectSamePatches(loaded.getSpotPatches(), spot, "spot");
  expectSamePatches(loaded.getImagePatches(), image, "image");
  EXPECT_EQ(loaded.getTitle(), "Transfer chart");
}

TEST(Cxf3ChartTransfer, AChartWithOnlyCorePatchesWritesOnlyThatGroup) {
  useBundledEngine();
  TransferWorkflow workflow(1);
  RecordedLog log;
  TestChartInfo chart;
  chart.colorSpace = 1;
  const QList<KvCT::Patch> core = transferPatches(4, 1, 10.0);
  chart.setPatches(core, KvCT::kPatchKindCore);
  const QString file = transferFile("core.cxf");
  ASSERT_TRUE(writeChartFile(chart, file, &log.stream));
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = QString::fromUtf8(vdt::test::readFile(file));
  EXPECT_TRUE(text.contains("ObjectType=\"CorePatch\""));
  EXPECT_FALSE(text.contains("ObjectType=\"SpotPatch\""));
  EXPECT_FALSE(text.contains("ObjectType=\"ImagePatch\""));

  TestChartInfo loaded;
  // The file holds no image group, so these two patches must be gone after reading; a chart does
  // not keep old patches of a kind the file lacks.
  loaded.setImagePatches(transferPatches(2, 5, 0.0));
  ASSERT_TRUE(readChartFile(file, &log.stream, loaded));
  expectSamePatches(loaded.getCorePatches(), core, "core");
  EXPECT_TRUE(loaded.getImagePatches().isEmpty());
}

TEST(Cxf3ChartTransfer, PatchesWithoutTargetsAreRefusedAndLogged) {
  useBundledEngine();
  TransferWorkflow workflow(1);
  RecordedLog log;
  Cxf3PatchSetFile1_1 writer(&log.stream);
  // Default patches have no target colour, so there is nothing to convert. The group's type
  // appears in the logged message.
  QList<KvCT::Patch> untargeted{KvCT::Patch(), KvCT::Patch()};
  EXPECT_FALSE(writer.addPatches(writer.corePatchType(), untargeted, 0));
  EXPECT_TRUE(log.has("Error converting 'CorePatch' Patches to KvColor Array"));
  // An empty list is refused just like patches without targets, this time under the image type.
  QList<KvCT::Patch> none;
  EXPECT_FALSE(writer.addPatches(writer.imagePatchType(), none, 0));
  EXPECT_TRUE(log.has("Error converting 'ImagePatch' Patches to KvColor Array"));

  TestChartInfo chart;
  chart.colorSpace = 1;
  // The same patches as a chart's core set: the refusal of one group makes the whole transfer
  // fail.
  chart.setPatches(untargeted, KvCT::kPatchKindCore);
  EXPECT_FALSE(writer.addChartPatches(chart));
}

TEST(Cxf3ChartTransfer, ReadingRefusesFilesWithoutChartGroupsOfTheCurrentSpace) {
  useBundledEngine();
  RecordedLog log;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(transferPatches(3, 1, 0.0), KvCT::kPatchKindCore);
  const QString file = transferFile("cmyk.cxf");
  {
    // This scope ends the writing workflow before the reading one below is created.
    TransferWorkflow workflow(1);
    ASSERT_TRUE(writeChartFile(chart, file, &log.stream));
  }
  // An RGB workflow finds no chart group of its space; the chart stays.
  {
    TransferWorkflow workflow(0);
    Cxf3PatchSetFile1_1 reader(&log.stream);
    reader.setPath(file);
    // Parsing succeeds whatever the workflow's colour space is; the refusal comes only from
    // readChartPatches.
    ASSERT_TRUE(reader.parse());
    TestChartInfo kept;
    // Five patches against three in the file, so the count at the end shows that the refused read
    // changed nothing.
    kept.setPatches(transferPatches(5, 2, 0.0), KvCT::kPatchKindCore);
    EXPECT_FALSE(reader.readChartPatches(kept, Step::PatchSet, WorkflowModel::testChartColorSpace()));
    EXPECT_TRUE(log.has("No patches in this CxF file match the current color space."));
    EXPECT_EQ(kept.getCorePatches().size(), 5);
  }
  // A plain patch-set file holds "Target", none of the chart groups.
  {
    TransferWorkflow workflow(1);
    const QString plain = transferFile("plain.cxf");
    Cxf3PatchSetFile1_1 writer(&log.stream);
    writer.setPath(plain);
    QList<KvCT::Patch> targets = transferPatches(2, 1, 0.0);
    // A named holder keeps the string handle alive through the addTargets call.
    UniStringHolder type(QStringLiteral("Target"));
    // addTargets writes the patches under a type given by the caller, which is how this file gets
    // CMYK patches of the right space but no chart group.
    ASSERT_TRUE(writer.addTargets(type.handle(), KvCT::KvCS_CMYK, targets));
    ASSERT_TRUE(writer.write());
    Cxf3PatchSetFile1_1 reader(&log.stream);
    reader.setPath(plain);
    ASSERT_TRUE(reader.parse());
    TestChartInfo kept;
    // Four patches against two in the file; again the old count has to survive.
    kept.setPatches(transferPatches(4, 2, 0.0), KvCT::kPatchKindCore);
    EXPECT_FALSE(reader.readChartPatches(kept, Step::PatchSet, WorkflowModel::testChartColorSpace()));
    EXPECT_EQ(kept.getCorePatches().size(), 4);
  }
}

TEST(Cxf3ChartTransfer, ExtraInkChartsCarryTheirInkNames) {
  useBundledEngine();
  // Matches the chart's colour space set below, as reading looks for groups of the workflow's
  // space.
  TransferWorkflow workflow(3);
  RecordedLog log;
  TestChartInfo chart;
  chart.colorSpace = 3;
  chart.setPlusNColor(1, PlusNColor(1, QStringLiteral("Orange"), 60, 40, 70));
  chart.setPlusNColor(2, PlusNColor(2, QStringLiteral("Violet"), 30, 40, -50));
  const QList<KvCT::Patch> core = sixColourPatches(4);
  chart.setPatches(core, KvCT::kPatchKindCore);
  const QString file = transferFile("six.cxf");
  ASSERT_TRUE(writeChartFile(chart, file, &log.stream));
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = QString::fromUtf8(vdt::test::readFile(file));
  // The ink names are looked for in the file's text only; the chart read back is checked for its
  // patches.
  EXPECT_TRUE(text.contains("Orange"));
  EXPECT_TRUE(text.contains("Violet"));

  TestChartInfo loaded;
  ASSERT_TRUE(readChartFile(file, &log.stream, loaded));
  const QList<KvCT::Patch> read = loaded.getCorePatches();
  ASSERT_EQ(read.size(), core.size());
  for (int i = 0; i < read.size(); ++i) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(read[i].targetColorByIndex(0, target) && target);
    EXPECT_EQ(target->colorSpace(), KvCT::KvCS_6Color);
    // The fifth coordinate is the first of the two extra inks. It runs 0, 3, 6, 9 over the four
    // patches, so a lost ink or a changed patch order would show.
    EXPECT_NEAR(target->coordinates().at(4), 3.0 * i, 1e-6);
    EXPECT_EQ(read[i].location().column(), i);
  }
}

// A chart written by hand to the core's rules, whose sRGB targets follow
// each patch's L*a*b* value: an RGB workflow reads every target.
TEST(Cxf3ChartTransfer, SRGBTargetsAfterOtherValuesAreRead) {
  useBundledEngine();
  RecordedLog log;
  // A stored file instead of one written by the test, so the reader is tried on input that the
  // writer did not produce.
  const QString file = QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/srgb-chart.cxf");
  EXPECT_EQ(schemaErrors(file), "");
  TransferWorkflow workflow(0);
  TestChartInfo chart;
  ASSERT_TRUE(readChartFile(file, &log.stream, chart));
  const QList<KvCT::Patch> core = chart.getCorePatches();
  ASSERT_EQ(core.size(), 4);
  // Entry i belongs to core patch i, so the order counts as well. Rows such as {12, 34, 56} would
  // also reveal swapped channels.
  const std::vector<std::vector<double>> rgb = {{255, 0, 0}, {0, 128, 255}, {12, 34, 56}, {250, 250, 250}};
  for (int i = 0; i < core.size(); ++i) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(core[i].targetColorByIndex(0, target) && target) << i;
    // An L*a*b* value has three coordinates too, so the space is checked to be sure the sRGB
    // target was taken.
    EXPECT_EQ(target->colorSpace(), KvCT::KvCS_RGB) << i;
    const std::vector<double> read = target->coordinates();
    ASSERT_EQ(read.size(), 3u);
    for (size_t c = 0; c < 3; ++c)
      EXPECT_NEAR(read[c], rgb[size_t(i)][c], 1e-9) << i;
  }
}
