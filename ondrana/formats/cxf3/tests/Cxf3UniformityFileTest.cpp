/*
 * Writes display uniformity readings to .duxf files, loads them again and compares the outcome
 * with the readings put in. A DisplayUniformityInfo plan holds one patch per grid cell and grey
 * level, a DisplayUniformityMeasurementModel is built on that plan, and the file classes move data
 * between model and disk. The usual path is a measured plan, saveAssetFile, assetFilePath, then
 * loadAssetFile into a second, unmeasured plan. Cxf3UniformityFile1_1 handles one group per grey
 * level, while its counterpart Cxf3UniformityFile covers a single group of white readings. Each
 * test calls useBundledEngine first, and both the written and the expected values come from
 * readingOf.
 */
#include "core/ColorValue.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/Cxf3UniformityFile.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "charts/ChartsRegistration.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "engine/Exception.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace cxftest;

namespace {

// A current workflow for the version detection, removed after the test.
struct UniformityWorkflow {
  // The workflow and its type are process-wide, so the guard must be a local of the test: its
  // destructor runs even when an ASSERT leaves the test early, and the next test starts without a
  // current workflow.
  UniformityWorkflow() {
    WorkFlow::createInstance(WorkflowKind::DisplayProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 1);
  }
  ~UniformityWorkflow() {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

// A near-D65 screen reading, dimmer per grey level and slightly different
// per cell, as a screen that is not quite uniform gives.
std::vector<double> readingOf(int cell, int level) {
  // Level 0 is white, and each further cell loses one per cent. Cell 8 at level 0 gives scale 0.92
  // and Y 92; cell 24, the last of a 5 x 5 grid, gives Y 76 at level 0 and 3.8 at level 2. X grows
  // and Z shrinks slightly with the cell, so the colour differs between cells as well as the
  // brightness, and swapped cells would be noticed.
  const double scale = (level == 0 ? 1.0 : level == 1 ? 0.21 : 0.05) * (1.0 - 0.01 * cell);
  return {95.04 * scale * (1.0 + 0.002 * cell), 100.0 * scale, 108.9 * scale * (1.0 - 0.003 * cell)};
}

// Builds the reading as emissive because readingOfCell asks for that illumination. The two objects
// made with new are handed on, the XYZ value to the reading and the reading to the patch, and
// nothing here deletes them.
void measure(KvCT::Patch& patch, const std::vector<double>& xyz) {
  auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, &patch);
  measured->addColorValue(new KvCT::XYZColorValue(xyz));
  patch.addMeasuredColor(measured);
}

// Settings of an n x n grid at three grey levels; measured when asked.
std::unique_ptr<DisplayUniformityInfo> uniformityPlan(int gridKind, bool measured, const QString& display) {
  auto info = std::make_unique<DisplayUniformityInfo>();
  info->setGridKind(gridKind);
  info->displayName = display;
  // The argument 1 asks for three grey levels per cell, where 0 gives white only. EXPECT is used
  // since an ASSERT can only stand in a function that returns void.
  EXPECT_TRUE(info->createUniformityPatches(1));
  // The key of each entry is its grey level, so the reading stored is the one readingOf gives for
  // the same cell and level, which is what the checks later compute again.
  if (measured)
    for (int cell = 0; cell < info->measurements.size(); ++cell)
      for (auto it = info->measurements[cell].begin(); it != info->measurements[cell].end(); ++it)
        measure(it.value(), readingOf(cell, it.key()));
  return info;
}

// Fetches the emissive XYZ reading of one cell and level and derives its colour temperature.
// Returns false when the patch is unmeasured, has no XYZ value, or has no colour temperature; in
// that last case xyz has already been filled, so callers should look at the outputs only after a
// true result.
bool readingOfCell(DisplayUniformityInfo& info, int cell, int level, std::vector<double>& xyz, double& cct) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!info.measurements[cell][level].measuredColor(eIlluminationEmissive, measured) ||
      !measured->colorValue(KvCT::KvCS_XYZ, value))
    return false;
  xyz = value->coordinates();
  return measured->colorTemperature(cct);
}

// Nine white readings in the older single-group layout, written to `file`.
void writeOlderLayout(const QString& file, int count, LogStream* log) {
  // The parameter count decides how many readings go in, which lets callers produce sets that fit
  // no grid, such as 4. A failing ASSERT here ends only this helper, not the test that called it.
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    measure(patch, readingOf(i, 0));
    patches.append(patch);
  }
  Cxf3UniformityFile writer(log);
  ASSERT_TRUE(writer.addMeasuredColors(patches));
  ASSERT_TRUE(writer.writeFile(file));
}

QString uniformityFile(const QString& name) {
  return vdt::test::makeTempFolder(QStringLiteral("cxfuniformity")) + "/" + name;
}

}  // namespace

// Version 3 is the one number create accepts; older numbers and the next higher one give a null
// pointer. A new document has neither path set, as both are filled by opening or saving.
TEST(Cxf3UniformityFile, CreateGivesOnlyTheCurrentVersion) {
  useBundledEngine();
  std::unique_ptr<Cxf3UniformityFile1_1> document(Cxf3UniformityFile1_1::create(3));
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->path().isEmpty());
  EXPECT_TRUE(document->assetFilePath().isEmpty());
  for (int version : {0, 1, 2, 4})
    EXPECT_EQ(Cxf3UniformityFile1_1::create(version), nullptr) << version;
}

class UniformityGrid : public ::testing::TestWithParam<int> {};

// Takes a full grid through saving, schema validation, version detection and loading. Loading goes
// into a separate plan without readings, so whatever is found there must have come from the file.
TEST_P(UniformityGrid, SavedGridReopensWithEveryLevelAndValidates) {
  useBundledEngine();
  UniformityWorkflow workflow;
  const int gridKind = GetParam();
  // Grid kind 1 means 5 x 5 and kind 0 means 3 x 3, so the plans hold 25 or 9 cells.
  const int n = gridKind == 1 ? 5 : 3;
  auto written = uniformityPlan(gridKind, true, QStringLiteral("Studio 27"));
  DisplayUniformityMeasurementModel writerModel(written.get());
  std::unique_ptr<Cxf3UniformityFile1_1> writer(Cxf3UniformityFile1_1::create(3));
  ASSERT_TRUE(writer->saveAssetFile(writerModel));

  const QString file = writer->assetFilePath();
  const QFileInfo info(file);
  EXPECT_TRUE(info.exists());
  // Despite its name, the helper's result is compared with a folder here; the grid size selects
  // which one.
  EXPECT_EQ(QDir(info.absolutePath()), QDir(WorkspaceUtilities::displayUniformityMeasurementFileName(n)));
  // The name is built from the prefix, the display name, eight date digits and six time digits,
  // for example "uni_Studio 27_20261219_235959.duxf".
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^uni_Studio 27_\\d{8}_\\d{6}\\.duxf$")).match(info.fileName()).hasMatch())
      << info.fileName().toStdString();
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = QString::fromUtf8(vdt::test::readFile(file));
  // Each grey level is stored as a group of its own, numbered like the level keys in the plan.
  for (const char* group : {"UniformityMeasurement_Gray0", "UniformityMeasurement_Gray1", "UniformityMeasurement_Gray2"})
    EXPECT_TRUE(text.contains(group)) << group;

  int version = 0;
  // open reports the detected version through its second argument and may return null, so both are
  // checked before the reader is used. The caller owns the returned object.
  std::unique_ptr<Cxf3UniformityFile1_1> reader(Cxf3UniformityFile1_1::open(file, version));
  ASSERT_EQ(version, 3);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->name(), info.completeBaseName());
  EXPECT_EQ(reader->path(), file);

  // The plan must have the same grid and levels as the saved one, since loading refuses a file
  // that does not match it.
  auto loaded = uniformityPlan(gridKind, false, QStringLiteral("Studio 27"));
  DisplayUniformityMeasurementModel readerModel(loaded.get());
  ASSERT_TRUE(reader->loadAssetFile(file, readerModel));
  ASSERT_EQ(loaded->measurements.size(), n * n);
  for (int cell = 0; cell < n * n; ++cell) {
    for (int level : {0, 1, 2}) {
      std::vector<double> xyz;
      double cct = 0.0;
      ASSERT_TRUE(readingOfCell(*loaded, cell, level, xyz, cct)) << cell << "/" << level;
      const std::vector<double> expected = readingOf(cell, level);
      ASSERT_EQ(xyz.size(), 3u);
      // The tolerance is relative, because the values span a wide range: a Y of 100 may be off by
      // 0.01, while a Y of 3.8 may be off by only 0.00038.
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(xyz[c], expected[c], 1e-4 * expected[c]) << cell << "/" << level << "/" << c;
      // The expected temperature is computed from the XYZ values before they were written. The
      // fixed limits below it catch the case where both sides agree on a temperature that is
      // implausible for a near-D65 screen.
      double expectedCct = 0.0;
      ASSERT_TRUE(KvCT::XYZColorValue(expected).colorTemperature(expectedCct));
      EXPECT_NEAR(cct, expectedCct, 1.0) << cell << "/" << level;
      EXPECT_GT(cct, 5500.0);
      EXPECT_LT(cct, 7500.0);
    }
  }
}

// The parameters are grid kinds, not sizes: the suite runs once for 3 x 3 and once for 5 x 5.
INSTANTIATE_TEST_SUITE_P(ThreeAndFive, UniformityGrid, ::testing::Values(0, 1));

// The display name becomes part of the file name, so its separators and dots must not act as a
// path. With "../../Screen/1" the file still has to land directly in the folder for the 3 x 3
// grid, under a name that starts with the usual prefix.
TEST(Cxf3UniformityFile, DisplayNameCannotLeaveTheGridFolder) {
  useBundledEngine();
  auto plan = uniformityPlan(0, true, QStringLiteral("../../Screen/1"));
  DisplayUniformityMeasurementModel model(plan.get());
  Cxf3UniformityFile1_1 writer(nullptr);
  ASSERT_TRUE(writer.saveAssetFile(model));
  const QFileInfo info(writer.assetFilePath());
  EXPECT_TRUE(info.exists());
  EXPECT_EQ(QDir(info.absolutePath()), QDir(WorkspaceUtilities::displayUniformityMeasurementFileName(3)));
  EXPECT_TRUE(info.fileName().startsWith("uni_")) << info.fileName().toStdString();
}

// The number of readings must match the nine cells of the model. Files with 4 or 25 readings are
// valid by the schema and can be parsed, so it is the comparison with the model that turns them
// down.
TEST(Cxf3UniformityFile, OlderNineCellSetIsCheckedByTheModel) {
  useBundledEngine();
  RecordedLog log;
  auto plan = uniformityPlan(0, false, QStringLiteral("Screen"));
  DisplayUniformityMeasurementModel model(plan.get());
  struct Case {
    int count;
    bool accepted;
  };
  for (const Case& c : {Case{9, true}, Case{4, false}, Case{25, false}}) {
    const QString file = uniformityFile(QString("older%1.duxf").arg(c.count));
    writeOlderLayout(file, c.count, &log.stream);
    EXPECT_EQ(schemaErrors(file), "");
    Cxf3UniformityFile reader(&log.stream);
    EXPECT_EQ(reader.loadAssetFile(file, model), c.accepted) << c.count;
    QList<KvCT::Patch> patches;
    // The colours stay readable from the document after loadAssetFile has refused them, because
    // the refusal concerns the model and not the file's content.
    ASSERT_TRUE(reader.readUniformityColors(patches));
    EXPECT_EQ(patches.size(), c.count);
  }
  // The older layout is read, never written.
  Cxf3UniformityFile older(&log.stream);
  EXPECT_FALSE(older.saveAssetFile(model));
}

TEST(Cxf3UniformityFile, WhiteOnlyPlanIsWrittenAndReadBackButEmptyListsAreNot) {
  useBundledEngine();
  UniformityWorkflow workflow;
  RecordedLog log;
  auto plan = std::make_unique<DisplayUniformityInfo>();
  plan->setGridKind(0);
  // With 0 the plan gets the white level only, so each cell has the single key 0 and the saved
  // file must contain no group for grey level 1.
  ASSERT_TRUE(plan->createUniformityPatches(0));
  for (int cell = 0; cell < plan->measurements.size(); ++cell)
    measure(plan->measurements[cell][0], readingOf(cell, 0));
  DisplayUniformityMeasurementModel model(plan.get());
  Cxf3UniformityFile1_1 writer(&log.stream);
  ASSERT_TRUE(writer.saveAssetFile(model));
  const QString file = writer.assetFilePath();
  EXPECT_EQ(schemaErrors(file), "");
  const QString text = QString::fromUtf8(vdt::test::readFile(file));
  EXPECT_TRUE(text.contains("UniformityMeasurement_Gray0"));
  EXPECT_FALSE(text.contains("UniformityMeasurement_Gray1"));

  // A white-only plan reads it back; a plan of three levels refuses it.
  auto whiteOnly = std::make_unique<DisplayUniformityInfo>();
  whiteOnly->setGridKind(0);
  ASSERT_TRUE(whiteOnly->createUniformityPatches(0));
  DisplayUniformityMeasurementModel whiteModel(whiteOnly.get());
  {
    Cxf3UniformityFile1_1 reader(&log.stream);
    ASSERT_TRUE(reader.loadAssetFile(file, whiteModel));
  }
  for (int cell = 0; cell < 9; ++cell) {
    std::vector<double> xyz;
    double cct = 0.0;
    ASSERT_TRUE(readingOfCell(*whiteOnly, cell, 0, xyz, cct)) << cell;
    // Y alone is enough to tell the cells apart, as it drops from 100 in cell 0 to 92 in cell 8.
    EXPECT_NEAR(xyz[1], readingOf(cell, 0)[1], 1e-4 * readingOf(cell, 0)[1]) << cell;
  }
  auto threeLevels = uniformityPlan(0, false, QStringLiteral("Screen"));
  DisplayUniformityMeasurementModel threeModel(threeLevels.get());
  {
    Cxf3UniformityFile1_1 reader(&log.stream);
    // This plan also expects levels 1 and 2, for which the file has no groups, so the load fails
    // although the white readings would fit.
    EXPECT_FALSE(reader.loadAssetFile(file, threeModel));
  }

  QList<KvCT::Patch> none;
  Cxf3UniformityFile older(&log.stream);
  EXPECT_FALSE(older.addMeasuredColors(none));
}

// File names carry the time to the second; a save never replaces a file.
TEST(Cxf3UniformityFile, SavesWithinOneSecondKeepEveryFile) {
  useBundledEngine();
  UniformityWorkflow workflow;
  auto plan = uniformityPlan(0, true, QStringLiteral("Studio 27"));
  DisplayUniformityMeasurementModel model(plan.get());
  QStringList saved;
  // If the clock moves on during the loop the names differ by their time, otherwise by a counter.
  // The set drops duplicates, so a size of 3 proves that no save reused an earlier path.
  for (int i = 0; i < 3; ++i) {
    Cxf3UniformityFile1_1 writer(nullptr);
    ASSERT_TRUE(writer.saveAssetFile(model));
    saved.append(writer.assetFilePath());
  }
  EXPECT_EQ(QSet<QString>(saved.begin(), saved.end()).size(), 3) << saved.join(", ").toStdString();
  for (const QString& file : saved) {
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(schemaErrors(file), "") << file.toStdString();
  }
  // Within one second, the names count on from the first (a display of its
  // own each attempt, so no earlier file stands in the way).
  Cxf3UniformityFile1_1 namer(nullptr);
  // Repeats the naming until two names fall within the same second, with five attempts at most.
  // Only then can the counter be checked.
  for (int attempt = 0; attempt < 5; ++attempt) {
    auto named = uniformityPlan(0, false, QString("Namer %1").arg(attempt));
    DisplayUniformityMeasurementModel model(named.get());
    namer.makeAssetFileName(model);
    const QString first = namer.assetFilePath();
    // makeAssetFileName only chooses a path. The test has to put a file there itself, or the next
    // call would find the name free and give it out again.
    vdt::test::writeFile(first, "taken");
    namer.makeAssetFileName(model);
    const QString second = namer.assetFilePath();
    vdt::test::writeFile(second, "taken");
    namer.makeAssetFileName(model);
    const QString third = namer.assetFilePath();
    // Cuts the extension with its dot, five characters, so that "uni_Namer 0_20261219_235959.duxf"
    // becomes a stem to which "_2.duxf" can be added.
    const QString stem = first.chopped(int(qstrlen(Cxf3UniformityFile::kAssetFileExtension)));
    if (!second.startsWith(stem))
      continue;  // the clock passed a second between the names
    EXPECT_EQ(second, stem + "_2.duxf");
    // The clock may also tick between the second and third name. The third is then left unchecked,
    // and the test still ends here because the second has shown the counting.
    if (third.startsWith(stem))
      EXPECT_EQ(third, stem + "_3.duxf");
    return;
  }
  ADD_FAILURE() << "the clock passed a second between every pair of names";
}

// The written name reads back into its fields, whatever the display's name
// holds; names of any other shape are not uniformity result names.
TEST(Cxf3UniformityFile, AssetFileNamesReadBackIntoTheirFields) {
  useBundledEngine();
  // The second name itself ends in something shaped like a date and time, so the parser must take
  // the last such pair as the time stamp. The third holds characters that displayNamePart has to
  // deal with, and the last is a null string.
  for (const QString& display : {QStringLiteral("Studio 27"), QStringLiteral("Panel_2_20250101_101010"),
                                QStringLiteral("A/B:C"), QString()}) {
    SCOPED_TRACE(display.toStdString());
    auto plan = uniformityPlan(0, false, display);
    DisplayUniformityMeasurementModel model(plan.get());
    Cxf3UniformityFile1_1 namer(nullptr);
    // File names carry whole seconds, so the parsed time can lie before the moment of the call.
    // Starting at 10:15:30.400, this gives 10:15:29.400, and the check below removes the
    // milliseconds to get 10:15:29.000; a name stamped 10:15:30 then passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    namer.makeAssetFileName(model);
    Cxf3UniformityFile::AssetFileName fields;
    ASSERT_TRUE(Cxf3UniformityFile::parseAssetFileName(QFileInfo(namer.assetFilePath()).fileName(), fields));
    EXPECT_EQ(fields.displayPart, Cxf3UniformityFile::displayNamePart(display));
    EXPECT_GE(fields.written, before.addMSecs(-before.time().msec()));
    EXPECT_LE(fields.written, QDateTime::currentDateTime());
    // A name without a counter suffix reads back as counter 1, which fits with the next name in
    // the same second ending in "_2".
    EXPECT_EQ(fields.counter, 1);
  }
  // The accepted rows show that spaces, an empty display part, a counter of several digits and an
  // upper-case extension are allowed. The refused rows each break one thing: the month, the length
  // of the time, the prefix, the extension, or the start of the name. Their display and counter
  // entries are not looked at.
  const struct {
    const char* name;
    bool parsed;
    const char* display;
    int counter;
  } cases[] = {
      {"uni_Studio 27_20261219_235959.duxf", true, "Studio 27", 1},
      {"uni_Studio 27_20261219_235959_12.duxf", true, "Studio 27", 12},
      {"uni_Studio 27 Pro_20261219_235959.DUXF", true, "Studio 27 Pro", 1},
      {"uni__20261219_235959.duxf", true, "", 1},
      {"uni_Studio 27_20261319_235959.duxf", false, "", 0},  // no 13th month
      {"uni_Studio 27_20261219_2359.duxf", false, "", 0},
      {"Studio 27_20261219_235959.duxf", false, "", 0},
      {"uni_Studio 27_20261219_235959.dpxf", false, "", 0},
      {"my uni_Studio 27_20261219_235959.duxf", false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cxf3UniformityFile::AssetFileName fields;
    ASSERT_EQ(Cxf3UniformityFile::parseAssetFileName(QString::fromUtf8(c.name), fields), c.parsed);
    if (!c.parsed)
      continue;
    EXPECT_EQ(fields.displayPart, QString::fromUtf8(c.display));
    EXPECT_EQ(fields.counter, c.counter);
    // One expected time serves the whole table because the accepted rows share the same stamp.
    EXPECT_EQ(fields.written, QDateTime(QDate(2026, 12, 19), QTime(23, 59, 59)));
  }
}

TEST(Cxf3UniformityFile, MismatchedGridAndBadReadingsLeaveTheModelUntouched) {
  useBundledEngine();
  UniformityWorkflow workflow;
  RecordedLog log;
  auto three = uniformityPlan(0, true, QStringLiteral("Screen"));
  DisplayUniformityMeasurementModel threeModel(three.get());
  Cxf3UniformityFile1_1 writer(&log.stream);
  ASSERT_TRUE(writer.saveAssetFile(threeModel));

  // The file holds 9 cells and this plan has 25, and the log line must name both numbers.
  auto five = uniformityPlan(1, false, QStringLiteral("Screen"));
  DisplayUniformityMeasurementModel fiveModel(five.get());
  Cxf3UniformityFile1_1 reader(&log.stream);
  EXPECT_FALSE(reader.loadAssetFile(writer.assetFilePath(), fiveModel));
  EXPECT_TRUE(log.has("Cxf3UniformityFile1_1::loadAssetFile(): Number of patches expected: 25 but read from file: 9"));
  KvCT::MeasuredColorValue* measured = nullptr;
  // measuredColor returning false means the patch still has no reading; the pointer is only there
  // because the call needs it.
  EXPECT_FALSE(five->measurements[0][0].measuredColor(eIlluminationEmissive, measured));

  // A black last grey level has no colour temperature: nothing is taken,
  // not even the levels read before it.
  auto dark = uniformityPlan(0, false, QStringLiteral("Black"));
  // Levels 0 and 1 get ordinary readings and only level 2 is black. Saving accepts this, so the
  // refusal comes from the load, which needs a colour temperature for each reading.
  for (int cell = 0; cell < dark->measurements.size(); ++cell)
    for (int level : {0, 1, 2})
      measure(dark->measurements[cell][level], level == 2 ? std::vector<double>{0.0, 0.0, 0.0} : readingOf(cell, level));
  DisplayUniformityMeasurementModel darkModel(dark.get());
  Cxf3UniformityFile1_1 darkWriter(&log.stream);
  ASSERT_TRUE(darkWriter.saveAssetFile(darkModel));
  auto target = uniformityPlan(0, false, QStringLiteral("Black"));
  DisplayUniformityMeasurementModel targetModel(target.get());
  Cxf3UniformityFile1_1 darkReader(&log.stream);
  EXPECT_FALSE(darkReader.loadAssetFile(darkWriter.assetFilePath(), targetModel));
  EXPECT_TRUE(log.has("Cxf3UniformityFile1_1::loadAssetFile(): converting patch to colorTemperature"));
  // Levels 0 and 1 could be converted, so finding them empty shows that the load does not write to
  // the model while it is still converting.
  for (int level : {0, 1, 2})
    EXPECT_FALSE(target->measurements[0][level].measuredColor(eIlluminationEmissive, measured)) << level;
}

TEST(Cxf3UniformityFile, MissingLevelAndDamagedFilesAreRefused) {
  useBundledEngine();
  // The version detection shows through the workflow, as in the program.
  registerChartServices();
  UniformityWorkflow workflow;
  RecordedLog log;
  // Only the white level, stamped as the current version.
  const QString partial = uniformityFile("partial.duxf");
  {
    auto plan = uniformityPlan(0, true, QStringLiteral("Screen"));
    QList<KvCT::Patch> whites;
    for (auto& cell : plan->measurements)
      whites.append(cell[0]);
    Cxf3UniformityFile1_1 writer(&log.stream);
    int64_t err = 0;
    // The engine hands out the parameters as a number that stands for an object. It has to stay
    // alive until addGrayLevelColors has used it and must then be released by this code.
    const int64_t params = engine().call(VDT_FN(KvProfileDisplayParamsCreate), &err);
    ASSERT_TRUE(writer.addGrayLevelColors(0, whites, params));
    engine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
    writer.addCurrentVersionInfo();
    ASSERT_TRUE(writer.writeFile(partial));
  }
  auto plan = uniformityPlan(0, false, QStringLiteral("Screen"));
  DisplayUniformityMeasurementModel model(plan.get());
  {
    Cxf3UniformityFile1_1 reader(&log.stream);
    EXPECT_FALSE(reader.loadAssetFile(partial, model));
    // The log line shows that the load got as far as fetching the colours of a level, unlike the
    // missing file below, which already fails in readFile.
    EXPECT_TRUE(log.has("Cxf3UniformityFile1_1::loadAssetFile(): getMeasuredColors()"));
  }
  {
    Cxf3UniformityFile1_1 reader(&log.stream);
    EXPECT_FALSE(reader.loadAssetFile(uniformityFile("missing.duxf"), model));
    EXPECT_TRUE(log.has("Cxf3UniformityFile1_1::loadAssetFile(): readFile(). FilePath: "));
  }

  auto measuredPlan = uniformityPlan(0, true, QStringLiteral("Screen"));
  DisplayUniformityMeasurementModel measuredModel(measuredPlan.get());
  Cxf3UniformityFile1_1 writer(&log.stream);
  ASSERT_TRUE(writer.saveAssetFile(measuredModel));
  const QByteArray whole = vdt::test::readFile(writer.assetFilePath());
  const QString damaged = uniformityFile("damaged.duxf");
  // The version detection's boxes are counted, not shown.
  int shown = 0;
  // The presenter holds a reference to the local counter, so it has to be reset before this test
  // ends.
  MessagePresenter::setPresenter([&shown](MessagePresenter::Kind, QWidget*, const QString&, const QString&) { ++shown; });
  // Cuts the file at 0, 97, 194 and so on, always short of its full size. For 1000 bytes the last
  // cut would be at 970, so the intact file is not among the cases.
  for (int length = 0; length < whole.size(); length += 97) {
    vdt::test::writeFile(damaged, whole.left(length));
    // A cut file may end in three ways: open returns null, it returns a reader whose load fails,
    // or it throws after a message box. The counter runs on over all lengths, so the check asks
    // for at least one box up to that point.
    try {
      int version = 0;
      std::unique_ptr<Cxf3UniformityFile1_1> reader(Cxf3UniformityFile1_1::open(damaged, version));
      if (reader) {
        EXPECT_FALSE(reader->loadAssetFile(damaged, model)) << length;
      }
    } catch (const Exception&) {
      EXPECT_GT(shown, 0) << length;  // told to the user by the version detection
    }
    // The same empty plan is offered at each length, so a reading left behind by any cut would
    // show up here.
    KvCT::MeasuredColorValue* measured = nullptr;
    EXPECT_FALSE(plan->measurements[0][0].measuredColor(eIlluminationEmissive, measured)) << length;
  }
  MessagePresenter::setPresenter({});
}

// An older file holds one white reading per cell of the grid it was taken
// on: accepted sets land under the white key of every cell, others leave the
// list as it was.
TEST(Cxf3UniformityFile, OlderSetsAreCheckedAgainstTheGridAndPlacedAsWhite) {
  useBundledEngine();
  RecordedLog log;
  struct Case {
    int gridKind;
    int count;
    bool accepted;
  };
  // The same two counts are tried on both grids, so it is the match with the grid that decides and
  // not the count itself.
  for (const Case& c : {Case{0, 9, true}, Case{1, 25, true}, Case{1, 9, false}, Case{0, 25, false}}) {
    SCOPED_TRACE(c.count);
    auto plan = uniformityPlan(c.gridKind, false, QStringLiteral("Screen"));
    const int cells = plan->gridSize * plan->gridSize;
    DisplayUniformityMeasurementModel model(plan.get());
    // Both numbers go into the name because each count occurs with both grid kinds.
    const QString file = uniformityFile(QString("olderplaced%1_%2.duxf").arg(c.gridKind).arg(c.count));
    writeOlderLayout(file, c.count, &log.stream);
    Cxf3UniformityFile reader(&log.stream);
    ASSERT_EQ(reader.loadAssetFile(file, model), c.accepted);
    ASSERT_EQ(plan->measurements.size(), cells);
    if (!c.accepted) {
      EXPECT_FALSE(plan->hasAllMeasurements());
      // After a refusal the cells still have their three planned levels, none of them replaced by
      // a white-only entry.
      EXPECT_EQ(plan->measurements.first().size(), 3);
      continue;
    }
    EXPECT_TRUE(plan->hasAllMeasurements());
    for (int cell = 0; cell < cells; ++cell) {
      // An accepted set replaces the three planned levels of a cell by the key 0 alone. That is
      // why hasAllMeasurements is true although no darker level was read.
      EXPECT_EQ(plan->measurements[cell].keys(), QList<int>{0});
      // Cells are numbered row by row: cell 7 is row 2, column 1 in a 3 x 3 grid, but row 1,
      // column 2 in a 5 x 5 grid.
      EXPECT_EQ(plan->measurements[cell][0].location().row(), cell / plan->gridSize);
      EXPECT_EQ(plan->measurements[cell][0].location().column(), cell % plan->gridSize);
      std::vector<double> xyz;
      double cct = 0;
      ASSERT_TRUE(readingOfCell(*plan, cell, 0, xyz, cct));
      EXPECT_NEAR(xyz[1], readingOf(cell, 0)[1], 1e-3);
      EXPECT_GT(cct, 0);
    }
  }
}
