// The display run's CxF3 document: what each kind of save writes and in
// which order, what each page's step reads back, documents the reader
// refuses or reads in part, and the files reopened in a fresh process.

#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "ExportedFunctions.h"
#include "display/tests/DisplayFileTestSupport.h"

#include "core/DisplayMeasurementInfo.h"
#include "formats/cxf3/CxfIO.h"
#include "formats/cxf3/tests/CxfImportTestSupport.h"
#include "formats/cxf3/tests/StructureDamages.h"
#include "core/DisplayColorSpace.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/WorkflowNames.h"
#include "engine/DisplayEngineParams.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <iostream>

using namespace cxftest;
using namespace cxfserialtest;
using namespace displayfiletest;

namespace {

// Writes display runs to files, reads them back and checks both the document and the run that
// results. The fixture sets the workflow singleton and its kind, which the saves take from
// WorkflowModel, and gives each test a temporary folder and a recorded log. Most tests fill a run
// with the support functions, save it with one file object and open it with another, so that
// nothing is carried over in memory. Refusals are tested over a run that already holds data, which
// must stay as it was. Further tests reopen files in a second process, compare bytes with stored
// texts and damage a workflow file piece by piece.
class DisplayFile : public ::testing::Test {
 protected:
  void SetUp() override {
    useBundledEngine();
    WorkFlow::createInstance(WorkflowKind::DisplayProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    folder_ = vdt::test::makeTempFolder(QStringLiteral("displayfile"));
  }
  // The instance and the workflow type are process-wide, so both are undone for the tests that
  // follow.
  void TearDown() override {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  QString path(const QString& name) const { return folder_ + "/" + name; }

  // The colour groups of a written file, in document order.
  static QStringList groupsOf(const QString& file) {
    // A file that cannot be parsed gives an empty list, so a comparison with the expected groups
    // fails instead of passing unseen.
    CxfIO reader(nullptr);
    QStringList names;
    if (reader.parseFile(file))
      reader.getObjectTypes(names);
    return names;
  }

  RecordedLog log_;
  QString folder_;
};

const QStringList kRole0 = {"Target", "Measurement"};
// The order is part of what is checked: for each role the targets come first and the readings
// next, then any further target lists of that role, and the flare last.
const QStringList kAllMeasured = {"Target",
                                  "Measurement",
                                  "OptTarget",
                                  "OptMeasurement",
                                  "SpotColorTarget",
                                  "SpotColorMeasurement",
                                  "SpotColorTargetLab",
                                  "SpotColorTargetSpectral",
                                  "ImageExtractedTarget",
                                  "ImageExtractedMeasurement",
                                  "ImageExtractedTargetLab",
                                  "FlareMeasurement"};
// The same order with the readings and the flare left out; the Lab and spectral lists stay because
// they are targets.
const QStringList kAllTargets = {"Target",          "OptTarget",          "SpotColorTarget",
                                 "SpotColorTargetLab", "SpotColorTargetSpectral", "ImageExtractedTarget",
                                 "ImageExtractedTargetLab"};

}  // namespace

TEST_F(DisplayFile, EachSaveWritesItsGroupsInOrderAndValidates) {
  struct Case {
    const char* name;
    // One number of patches per role, starting with role 0; {4} fills role 0 alone and {5, 3, 2,
    // 2} all four.
    std::vector<int> counts;
    bool measured;
    int flare;
    // What the save asks for, apart from measured, which says what the run has. The Measurement
    // group appears only when both are true, as the first three cases show.
    bool withMeasurements;
    QStringList groups;
  };
  const std::vector<Case> cases = {
      {"role0-measurement.dmxf", {4}, true, 0, true, kRole0},
      {"role0-patchset.dptf", {4}, true, 0, false, {"Target"}},
      {"role0-unmeasured.dmxf", {4}, false, 0, true, {"Target"}},
      {"all-measured.dwxf", {5, 3, 2, 2}, true, 5, true, kAllMeasured},
      // A patch set keeps neither readings nor flare, even when the run has them.
      {"all-patchset.dptf", {5, 3, 2, 2}, true, 5, false, kAllTargets},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayMeasurementInfo info;
    fillRun(info, c.counts, c.measured);
    FlareReadings flare(c.flare);
    info.setFlareMeasurements(flare.pointers());
    DisplayProfileOptionsInfo options;
    Cxf3DisplayMeasurementFile file(&log_.stream);
    ASSERT_TRUE(file.save(options, info, path(c.name), c.withMeasurements, WorkflowModel::workflowKind()));
    EXPECT_EQ(groupsOf(path(c.name)), c.groups);
    EXPECT_EQ(schemaErrors(path(c.name)), "");
    QString text;
    ASSERT_TRUE(CxfIO::readTextFile(path(c.name), text));
    // The version is read from the raw text, so it is what the file says of itself and not what a
    // reader makes of it.
    EXPECT_EQ(Cxf3PatchSetFile::fileVersionOfText(text), Cxf3PatchSetFile::kVersion1_1);
  }
}

TEST_F(DisplayFile, EachStepReadsWhatItsPageNeeds) {
  DisplayMeasurementInfo written;
  fillRun(written, {6, 4, 3, 2}, true);
  FlareReadings flare(5);
  written.setFlareMeasurements(flare.pointers());
  DisplayProfileOptionsInfo options;
  options.luminance = 140.0;
  options.standardChartType = 1;
  const QString file = path("run.dwxf");
  {
    Cxf3DisplayMeasurementFile writer(&log_.stream);
    ASSERT_TRUE(writer.save(options, written, file, true, WorkflowModel::workflowKind()));
  }
  struct Case {
    int step;
    bool readings;
  };
  // Step 18 takes the targets and leaves the readings out, while 19 and 39 take both. The same
  // file serves all three, so the difference comes from the step alone.
  for (const Case c : {Case{18, false}, Case{19, true}, Case{39, true}}) {
    SCOPED_TRACE(c.step);
    DisplayMeasurementInfo info;
    // Earlier readings of the run are replaced whatever the step.
    FlareReadings earlier(2);
    // Two old flare readings go in. At steps 19 and 39 the file's five must stand in their place,
    // and at step 18 none may be left.
    info.setFlareMeasurements(earlier.pointers());
    DisplayProfileOptionsInfo read;
    Cxf3DisplayMeasurementFile reader(&log_.stream);
    ASSERT_TRUE(reader.open(file, read, info, toStep(c.step)));
    const std::vector<int> counts = {6, 4, 3, 2};
    for (int role = 0; role < 4; ++role) {
      QList<KvCT::Patch>& patches = info.patches(role);
      ASSERT_EQ(patches.size(), counts[size_t(role)]) << role;
      EXPECT_EQ(info.hasMeasurements(role), c.readings) << role;
      // The last patch is compared, index 5 for the 6 patches of role 0, so a shift or a loss
      // within the list would show. RGB gets a tolerance of 0.01.
      EXPECT_TRUE(near(targetIn(patches.last(), KvCT::KvCS_RGB), rgbOf(role, counts[size_t(role)] - 1), 0.01));
      if (c.readings)
        EXPECT_TRUE(near(measuredOf(patches.last(), eIlluminationEmissive), xyzOf(role, counts[size_t(role)] - 1)));
    }
    // The further target lists must land on the same patches as the RGB targets: Lab and spectral
    // for role 2, Lab for role 3. They are targets and so come back at step 18 too.
    EXPECT_TRUE(near(targetIn(info.patches(2)[1], KvCT::KvCS_Lab), labOf(2, 1)));
    EXPECT_FALSE(targetIn(info.patches(2)[1], KvCT::KvCS_Spectral).empty());
    EXPECT_TRUE(near(targetIn(info.patches(3)[1], KvCT::KvCS_Lab), labOf(3, 1)));
    ASSERT_EQ(int(info.flareMeasurements().size()), c.readings ? 5 : 0);
    if (c.readings)
      EXPECT_TRUE(near(xyzOfReading(info.flareMeasurements()[4]), flareOf(4)));
    EXPECT_EQ(read.standardChartType, 1);
  }
}

TEST_F(DisplayFile, AFlareReadingWithoutXyzFailsTheSaveBeforeAnythingIsAdded) {
  DisplayMeasurementInfo info;
  fillRun(info, {3}, true);
  FlareReadings flare(3);
  // A reading that carries only Lab, while the flare is written as XYZ.
  KvCT::MeasuredColorValue labOnly(eIlluminationEmissive, nullptr);
  labOnly.addColorValue(new KvCT::LabColorValue(labOf(0, 0), KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  std::vector<KvCT::MeasuredColorValue*> readings = flare.pointers();
  // It goes in at index 1, between sound readings. The log counts from one and therefore names it
  // reading 2.
  readings.insert(readings.begin() + 1, &labOnly);
  info.setFlareMeasurements(readings);
  DisplayProfileOptionsInfo options;

  Cxf3DisplayMeasurementFile file(&log_.stream);
  EXPECT_FALSE(file.save(options, info, path("flare.dmxf"), true, WorkflowModel::workflowKind()));
  EXPECT_FALSE(QFileInfo::exists(path("flare.dmxf")));
  QStringList groups;
  // The refused save must also leave the file object's own document without groups, not only the
  // disk without a file.
  file.getObjectTypes(groups);
  EXPECT_TRUE(groups.isEmpty());
  EXPECT_TRUE(logHas("Flare reading 2 has no XYZ value"));

  // Without measurements the flare is not written, so the same run saves.
  Cxf3DisplayMeasurementFile patchSet(&log_.stream);
  EXPECT_TRUE(patchSet.save(options, info, path("flare.dptf"), false, WorkflowModel::workflowKind()));
}

TEST_F(DisplayFile, CustomAttributesTravelWithTheParameters) {
  DisplayMeasurementInfo info;
  fillRun(info, {2}, true);
  DisplayProfileOptionsInfo options;
  const QMap<QString, QString> attributes = {{"WorkflowType", "DisplayProfile"}, {"WorkflowStep", "DisplayMeasurement"}};
  Cxf3DisplayMeasurementFile writer(&log_.stream);
  ASSERT_TRUE(writer.saveWithAttributes(options, info, attributes, path("attributes.dwxf"), true,
                                        WorkflowModel::workflowKind()));

  DisplayMeasurementInfo read;
  // An entry the file does not have. It must be gone afterwards, which shows that the map is
  // replaced and not merged.
  QMap<QString, QString> back = {{"Stale", "x"}};
  Cxf3DisplayMeasurementFile reader(&log_.stream);
  ASSERT_TRUE(reader.openWithAttributes(path("attributes.dwxf"), options, read, back, Step::DisplayWorkflow));
  EXPECT_EQ(back.value("WorkflowType"), "DisplayProfile");
  EXPECT_EQ(back.value("WorkflowStep"), "DisplayMeasurement");
  EXPECT_FALSE(back.contains("Stale"));
}

namespace {

// A hand-made document: group name and colours, then the display parameters.
struct HandMadeGroup {
  QString name;
  int count;
  // 5 makes RGB colours and 1 makes Lab; any other value makes XYZ, as the readings use.
  int colorSpace;
};

// Goes straight to CxfIO instead of through the display writer, so the groups can have counts that
// do not match. The path is handed back so that the call can stand inside an open(). The checks
// are EXPECT because a failed ASSERT cannot return from a function with a result.
QString writeHandMade(const QString& file, const std::vector<HandMadeGroup>& groups) {
  CxfIO writer(nullptr);
  for (const HandMadeGroup& g : groups) {
    // Handles to engine colours made here and released here, once the group has been added.
    std::vector<int64_t> colors;
    for (int i = 0; i < g.count; ++i)
      colors.push_back(g.colorSpace == 5   ? makeColor(rgbOf(0, i), 5)
                       : g.colorSpace == 1 ? makeColor(labOf(0, i), 1)
                                           : makeColor(xyzOf(0, i), 0));
    EXPECT_TRUE(writer.addColors(g.name, colors.data(), int32_t(colors.size()), 0));
    releaseColors(colors.data(), int32_t(colors.size()));
  }
  DisplayProfileOptionsInfo options;
  // The handle belongs to this function and is released only after the document has been given the
  // parameters.
  const int64_t params = DisplayEngineParams::createProfileParams(options, WorkflowKind::DisplayProfile);
  EXPECT_TRUE(writer.addProfileParams(params));
  engine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
  EXPECT_TRUE(writer.writeFile(file));
  return file;
}

}  // namespace

// A role the measurement step cannot read whole refuses the file: read
// without it, the page would show a run of fewer roles as the file's, and a
// profile built on it would lack them. The run held before stays, and the
// damage is named for the page's box. The patch-set step still reads the
// targets it needs and leaves the readings alone.
TEST_F(DisplayFile, ARoleTheMeasurementStepCannotReadRefusesTheFileWhole) {
  struct Case {
    const char* name;
    std::vector<HandMadeGroup> groups;
    // The exact sentence expected from damage(), with both counts and both group names.
    const char* damage;
  };
  const std::vector<HandMadeGroup> whole = {{"Target", 10, 5},          {"Measurement", 10, 0},
                                            {"OptTarget", 3, 5},        {"OptMeasurement", 3, 0},
                                            {"SpotColorTarget", 4, 5},  {"SpotColorMeasurement", 4, 0},
                                            {"SpotColorTargetLab", 4, 1}};
  // Copies the sound list and changes the count of one group, so each case has a single fault.
  // With "Measurement" and 9, 9 readings face 10 targets.
  auto with = [&whole](const char* group, int count) {
    std::vector<HandMadeGroup> groups = whole;
    for (HandMadeGroup& g : groups)
      if (g.name == QLatin1String(group))
        g.count = count;
    return groups;
  };
  const std::vector<Case> cases = {
      {"short.dmxf", with("Measurement", 9), "It holds 9 readings \"Measurement\" for 10 targets \"Target\"."},
      {"long.dmxf", with("OptMeasurement", 4), "It holds 4 readings \"OptMeasurement\" for 3 targets \"OptTarget\"."},
      {"lab.dmxf", with("SpotColorTargetLab", 3),
       "It holds 3 targets \"SpotColorTargetLab\" for 4 targets \"SpotColorTarget\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = writeHandMade(path(c.name), c.groups);
    DisplayMeasurementInfo info;
    // The run held before has 3 and 2 patches and nothing in role 2, so even one role taken over
    // from the file would show.
    fillRun(info, {3, 2}, true);
    FlareReadings flare(2);
    info.setFlareMeasurements(flare.pointers());
    DisplayProfileOptionsInfo options;
    options.luminance = 95.0;
    Cxf3DisplayMeasurementFile reader(&log_.stream);
    EXPECT_FALSE(reader.open(file, options, info, Step::DisplayMeasurement));
    EXPECT_EQ(reader.damage(), QString::fromLatin1(c.damage));
    EXPECT_EQ(info.patches(0).size(), 3);
    EXPECT_EQ(info.patches(1).size(), 2);
    // The file does have colours for role 2. An empty list here means that no role of a refused
    // file came through.
    EXPECT_TRUE(info.patches(2).isEmpty());
    EXPECT_TRUE(info.hasMeasurements(0));
    EXPECT_EQ(info.flareMeasurements().size(), 2u);
    EXPECT_EQ(options.luminance, 95.0);

    // The patch-set step reads every role's targets, and no readings.
    DisplayMeasurementInfo set;
    Cxf3DisplayMeasurementFile patchSet(&log_.stream);
    // The same file opens at this step even when the Lab targets are one short, because the damage
    // stops only the measurement step.
    ASSERT_TRUE(patchSet.open(file, options, set, Step::MonitorPatchSet));
    EXPECT_EQ(set.patches(0).size(), 10);
    EXPECT_EQ(set.patches(2).size(), 4);
    EXPECT_FALSE(set.hasMeasurements(0));
  }
  // The same document whole reads at the measurement step.
  DisplayMeasurementInfo info;
  DisplayProfileOptionsInfo options;
  Cxf3DisplayMeasurementFile reader(&log_.stream);
  // The counterpart to the cases above: it shows that the hand-made form itself is accepted and
  // that the refusals come from the changed counts.
  ASSERT_TRUE(reader.open(writeHandMade(path("whole.dmxf"), whole), options, info, Step::DisplayMeasurement));
  EXPECT_EQ(info.patches(0).size(), 10);
  EXPECT_TRUE(info.hasMeasurements(1));
  // Index 3 is the last of the four spot colours, so the Lab list has reached the end of the role.
  EXPECT_FALSE(targetIn(info.patches(2)[3], KvCT::KvCS_Lab).empty());
}

TEST_F(DisplayFile, ARefusedDocumentLeavesTheRunAsItWas) {
  // Declared outside the block, whose end closes both files. Only then is the cut copy sure to be
  // on the disk for the loop below.
  const QString truncated = path("truncated.dptf");
  {
    DisplayMeasurementInfo info;
    fillRun(info, {8, 4}, false);
    DisplayProfileOptionsInfo options;
    Cxf3DisplayMeasurementFile writer(&log_.stream);
    ASSERT_TRUE(writer.save(options, info, path("whole.dptf"), false, WorkflowModel::workflowKind()));
    QFile whole(path("whole.dptf"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Half of a file that was written correctly, so the start is valid and the reader meets the
    // damage on its way.
    cut.write(whole.readAll().left(int(whole.size() / 2)));
  }
  // Colours the reader accepts but no display parameters: refused late.
  const QString withoutParams = path("noparams.dmxf");
  {
    CxfIO writer(nullptr);
    std::vector<int64_t> colors = {makeColor(rgbOf(0, 0), 5)};
    ASSERT_TRUE(writer.addColors("Target", colors.data(), 1, 0));
    releaseColors(colors.data(), 1);
    ASSERT_TRUE(writer.writeFile(withoutParams));
  }
  QFile foreign(path("foreign.dptf"));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("<?xml version=\"1.0\"?><notcxf/>");
  // Closed by hand because the object lives on through the loop that reads the file.
  foreign.close();

  // Four ways to fail: cut short, without parameters, valid XML of another kind, and a file that
  // was never made.
  for (const QString& file : {truncated, withoutParams, path("foreign.dptf"), path("missing.dptf")}) {
    SCOPED_TRACE(file.toStdString());
    DisplayMeasurementInfo info;
    fillRun(info, {3, 2, 1}, true);
    FlareReadings flare(4);
    info.setFlareMeasurements(flare.pointers());
    DisplayProfileOptionsInfo options;
    // Settings count as part of the held run, so two of them get set values that have to survive
    // the refusal.
    options.luminance = 95.0;
    options.standardChartType = 2;
    Cxf3DisplayMeasurementFile reader(&log_.stream);
    EXPECT_FALSE(reader.open(file, options, info, Step::DisplayMeasurement));
    EXPECT_EQ(info.patches(0).size(), 3);
    EXPECT_EQ(info.patches(1).size(), 2);
    EXPECT_EQ(info.patches(2).size(), 1);
    EXPECT_TRUE(info.hasMeasurements(0));
    EXPECT_EQ(info.flareMeasurements().size(), 4u);
    EXPECT_EQ(options.luminance, 95.0);
    EXPECT_EQ(options.standardChartType, 2);
  }
}

TEST_F(DisplayFile, AProfileWithoutDataIsRefusedQuietly) {
  QFile plain(path("plain.icc"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write(QByteArray(256, '\0'));
  plain.close();
  DisplayMeasurementInfo info;
  fillRun(info, {2}, false);
  DisplayProfileOptionsInfo options;
  // The count is taken just before the read. Equal counts afterwards mean that the refusal wrote
  // nothing to the log.
  const size_t before = log_.count();
  Cxf3DisplayMeasurementFile reader(&log_.stream);
  EXPECT_FALSE(reader.loadFromProfile(path("plain.icc"), options, info, Step::DisplayMeasurement));
  EXPECT_EQ(log_.count(), before);
  EXPECT_EQ(info.patches(0).size(), 2);
}

TEST_F(DisplayFile, TheTextOfAProfileReadsBackLikeAFile) {
  DisplayMeasurementInfo info;
  fillRun(info, {4, 2}, true);
  DisplayProfileOptionsInfo options;
  const int64_t params = DisplayEngineParams::createProfileParams(options, WorkflowKind::DisplayProfile);
  // 0 stands for a handle that could not be made, and the serialiser must not be given it.
  ASSERT_NE(params, 0);
  QString text;
  Cxf3DisplayMeasurementFile writer(&log_.stream);
  ASSERT_TRUE(writer.serializeDisplayData(info, params, text, true));
  // Writing the text does not take the parameters over, so the handle is released here once the
  // text exists.
  engine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
  EXPECT_EQ(validate(text, "profile-data.cxf"), "");

  DisplayMeasurementInfo read;
  Cxf3DisplayMeasurementFile reader(&log_.stream);
  ASSERT_TRUE(reader.loadFromText(text, options, read, Step::DisplayMeasurement));
  EXPECT_EQ(read.patches(0).size(), 4);
  EXPECT_TRUE(read.hasMeasurements(1));
}

// ---- Files reopened in a fresh process -------------------------------------

namespace {

// Used by the writing test and by the checks in the child process. Both run the same program, so
// the counts cannot drift apart.
const std::vector<int> kFreshCounts = {9, 5, 3, 2};

// Starts this test program again for a single test and hands it the file through an environment
// variable. The child has its own singletons and engine state, so the file alone must carry the
// run.
void runFreshProcess(const char* test, const QString& file) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY_FILE_UNDER_TEST"), file);
  child.setProcessEnvironment(env);
  // The tests meant for the child are named DISABLED_, so a normal run skips them, since the
  // variable they need is not set there. The first flag lifts that, and the filter picks one.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=DisplayFileFreshProcess.%1").arg(QLatin1String(test))});
  // Waits up to 120000 ms, which is two minutes. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  ASSERT_TRUE(child.waitForFinished(120000));
  const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // A filter that matches no test also ends with exit code 0, so the line about one passed test is
  // needed to prove that the test ran.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace

TEST_F(DisplayFile, PatchSetAndWorkflowFilesReopenInAFreshProcess) {
  DisplayMeasurementInfo info;
  fillRun(info, kFreshCounts, true);
  FlareReadings flare(5);
  info.setFlareMeasurements(flare.pointers());
  DisplayProfileOptionsInfo options;
  options.luminance = 160.0;
  options.standardChartType = 2;
  {
    // Each save has its own block and its own file object, so nothing of the first document can
    // get into the second.
    Cxf3DisplayMeasurementFile writer(&log_.stream);
    ASSERT_TRUE(writer.save(options, info, path("fresh.dptf"), false, WorkflowModel::workflowKind()));
  }
  {
    Cxf3DisplayMeasurementFile writer(&log_.stream);
    ASSERT_TRUE(writer.save(options, info, path("fresh.dwxf"), true, WorkflowModel::workflowKind()));
  }
  runFreshProcess("DISABLED_OpensThePatchSet", path("fresh.dptf"));
  runFreshProcess("DISABLED_OpensTheWorkflow", path("fresh.dwxf"));
}

// A suite name of its own lets the filter in runFreshProcess() reach these tests, while the
// fixture's setup is still inherited. A new name here has to be changed there too.
class DisplayFileFreshProcess : public DisplayFile {
 protected:
  void openAndCheck(int step, bool readings) {
    const QString file = QString::fromLocal8Bit(qgetenv("DISPLAY_FILE_UNDER_TEST"));
    // Without the variable there is nothing to open, so a run started by hand must set it.
    ASSERT_FALSE(file.isEmpty());
    DisplayMeasurementInfo info;
    DisplayProfileOptionsInfo options;
    Cxf3DisplayMeasurementFile reader(&log_.stream);
    ASSERT_TRUE(reader.open(file, options, info, toStep(step)));
    for (int role = 0; role < 4; ++role) {
      const int count = kFreshCounts[size_t(role)];
      ASSERT_EQ(info.patches(role).size(), count);
      EXPECT_EQ(info.hasMeasurements(role), readings);
      // Here each patch is compared, not only the last, because a fresh process holds nothing that
      // could fill a gap.
      for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(near(targetIn(info.patches(role)[i], KvCT::KvCS_RGB), rgbOf(role, i), 0.01));
        if (readings)
          EXPECT_TRUE(near(measuredOf(info.patches(role)[i], eIlluminationEmissive), xyzOf(role, i)));
      }
    }
    ASSERT_EQ(int(info.flareMeasurements().size()), readings ? 5 : 0);
    // The loop condition includes readings, so the flare list is never indexed when it is expected
    // to be empty.
    for (int i = 0; readings && i < 5; ++i)
      EXPECT_TRUE(near(xyzOfReading(info.flareMeasurements()[size_t(i)]), flareOf(i)));
    EXPECT_EQ(options.standardChartType, 2);
    // The chart type is compared for both files, the luminance only for the one opened with its
    // readings.
    if (readings)
      EXPECT_DOUBLE_EQ(options.luminance, 160.0);
  }
};

// The numbers go through toStep(): 18 is the step that leaves readings out and 39 one that takes
// them, as in EachStepReadsWhatItsPageNeeds.
TEST_F(DisplayFileFreshProcess, DISABLED_OpensThePatchSet) { openAndCheck(18, false); }
TEST_F(DisplayFileFreshProcess, DISABLED_OpensTheWorkflow) { openAndCheck(39, true); }

// ---- The bytes each display serialiser writes ------------------------------

namespace {

// The program's version and the clock's dates as they stand in a written
// text, so a new version or another second does not change what the
// comparison sees.
QByteArray withoutVersion(QByteArray text) {
  // Replaces the version wherever it occurs in the text, so the placeholder must stand in the
  // stored texts as well.
  text.replace(QByteArray(Cxf3PatchSetFile::kApplicationVersion), QByteArrayLiteral("@VERSION@"));
  // The pattern stops at the next angle bracket, so each date is replaced on its own and nothing
  // between two dates is lost.
  const QString dated = QString::fromUtf8(text).replace(
      QRegularExpression(QStringLiteral("<cc:CreationDate>[^<]*</cc:CreationDate>")),
      QStringLiteral("<cc:CreationDate>@DATE@</cc:CreationDate>"));
  return dated.toUtf8();
}

// Compares a written text with the stored one; VDT_WRITE_GOLDEN=1 stores it
// instead (for a deliberate change of the format only).
void expectSameBytes(const QByteArray& written, const char* name) {
  const QString stored = QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/") + QString::fromLatin1(name);
  // Only the presence of the variable counts, not its value. In this mode nothing is compared, so
  // the test passes whatever was written.
  if (qEnvironmentVariableIsSet("VDT_WRITE_GOLDEN")) {
    vdt::test::writeFile(stored, withoutVersion(written));
    return;
  }
  ASSERT_TRUE(QFile::exists(stored)) << name;
  // Only the new text has its version and dates replaced here; the stored one already got its
  // placeholders when it was saved.
  EXPECT_EQ(withoutVersion(written).toStdString(), vdt::test::readFile(stored).toStdString()) << name;
}

}  // namespace

TEST_F(DisplayFile, EachDisplaySerialiserWritesTheBytesItWroteBefore) {
  DisplayMeasurementInfo info;
  fillRun(info, {5, 3, 2, 2}, true);
  FlareReadings flare(3);
  info.setFlareMeasurements(flare.pointers());
  DisplayProfileOptionsInfo options;
  options.luminance = 120.0;

  // The run's document, with and without its readings.
  {
    Cxf3DisplayMeasurementFile writer(&log_.stream);
    // The bytes are read back from the disk, so the comparison covers what writing the file does
    // as well as the document built in memory.
    ASSERT_TRUE(writer.save(options, info, path("run.dwxf"), true, WorkflowModel::workflowKind()));
    expectSameBytes(vdt::test::readFile(path("run.dwxf")), "display-run.dwxf");
  }
  {
    Cxf3DisplayMeasurementFile writer(&log_.stream);
    ASSERT_TRUE(writer.save(options, info, path("set.dptf"), false, WorkflowModel::workflowKind()));
    expectSameBytes(vdt::test::readFile(path("set.dptf")), "display-set.dptf");
  }
  // The text a display profile carries, written both ways the pages write it.
  const int64_t params = DisplayEngineParams::createProfileParams(options, WorkflowKind::DisplayProfile);
  // One handle serves both text forms below and is released after the second, so the two are
  // written from the same settings.
  ASSERT_NE(params, 0);
  {
    QString text;
    Cxf3DisplayMeasurementFile writer(&log_.stream);
    ASSERT_TRUE(writer.serializeDisplayData(info, params, text, true));
    expectSameBytes(text.toUtf8(), "display-profile-data.cxf");
  }
  // The static way needs no file object and reports failure as an empty text, which is ruled out
  // before the comparison.
  const QString sets = Cxf3DisplayMeasurementFile::serializeDisplayMeasurementsToCxf(info, params);
  ASSERT_FALSE(sets.isEmpty());
  expectSameBytes(sets.toUtf8(), "display-measurement-sets.cxf");
  engine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
}

namespace {

// What a workflow read gives the run: every patch of the four roles with its
// targets and readings, the flare readings, the settings the file carries
// and its custom attributes.
QString displayModel(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                     const QMap<QString, QString>& attributes) {
  // Everything goes into one text, one entry per line, so two runs are equal exactly when their
  // texts are. A value missing here is a value the damage test cannot see change.
  QStringList out;
  for (int role = 0; role < 4; ++role)
    out << structuredamage::readingsSummary(info.patches(role));
  // Numbers are printed with ten significant digits, so a difference below that does not count as
  // another model.
  for (KvCT::MeasuredColorValue* reading : info.flareMeasurements())
    for (double v : xyzOfReading(reading))
      out << QString::number(v, 'g', 10);
  out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
             .arg(options.whitePointKind)
             .arg(options.illuminantIndex)
             .arg(options.colorTemperature)
             .arg(options.luminanceKind)
             .arg(options.luminance, 0, 'g', 10)
             .arg(options.contrastKind)
             .arg(options.gammaKind)
             .arg(options.gammaValue, 0, 'g', 10)
             .arg(options.standardChartType);
  out << QStringLiteral("%1 %2 %3").arg(options.profileVersion).arg(options.chromaticAdaptation).arg(options.profileType);
  // The rest of what the settings give the options.
  const auto numbers = [](const QList<double>& values) {
    // Joins the values with commas; an empty list gives an empty text, so a list that was lost
    // still differs from one that was read.
    QStringList texts;
    for (double v : values)
      texts << QString::number(v, 'g', 10);
    return texts.join(QLatin1Char(','));
  };
  out << QStringLiteral("ambient %1 hit %2 veil %3 lumi %4 hw %5 embedded %6")
             .arg(options.ambientLux, 0, 'g', 10)
             .arg(options.hitTargetLuminance)
             .arg(options.veilguard)
             .arg(options.lumisense)
             .arg(options.hardwareCalibrated)
             .arg(options.embeddedProfileVersion);
  out << QStringLiteral("contrast %1 black %2 %3")
             .arg(options.contrastRatio)
             .arg(options.customBlackLuminance, 0, 'g', 10)
             .arg(options.measuredBlackLuminance, 0, 'g', 10);
  out << QStringLiteral("white %1 %2 sources %3 %4 image %5")
             .arg(numbers(options.whiteYxy), numbers(options.whiteUpVp))
             .arg(options.whiteMeasurementSource)
             .arg(options.luminanceMeasurementSource)
             .arg(options.extractedImageFilePath);
  out << QStringLiteral("measured %1 %2")
             .arg(numbers(QList<double>(options.measuredWhite.coordinates().begin(), options.measuredWhite.coordinates().end())),
                  numbers(QList<double>(options.measuredBlack.coordinates().begin(), options.measuredBlack.coordinates().end())));
  // The colour space is a pointer that may be null, and -2 is printed in that case.
  out << QStringLiteral("primaries %1 %2")
             .arg(options.colorSpace ? options.colorSpace->kind : -2)
             .arg(numbers(QList<double>(std::begin(options.primaries), std::end(options.primaries))));
  // A QMap runs in the order of its keys, so the order in which the attributes were added makes no
  // difference to the text.
  for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
    out << it.key() + QLatin1Char('=') + it.value();
  return out.join(QLatin1Char('\n'));
}

}  // namespace

// The program's own display workflow (the four roles measured, their L*a*b*
// and spectral targets), damaged in the structure of its patch lists: one
// copy per element of its resources dropped and per attribute emptied or
// changed, every kind they hold. The workflow reader refuses each copy whole
// with one box that names the file, leaving the run as it was and the copy
// as written, or reads it to the same model as the sound file; a copy whose
// objects are only exchanged or moved in the document reads.
TEST_F(DisplayFile, EveryDamageOfTheWorkflowsStructureIsRefusedWholeOrReadsTheSameModel) {
  DisplayMeasurementInfo written;
  fillRun(written, {6, 4, 3, 2}, true);
  DisplayProfileOptionsInfo writtenOptions;
  writtenOptions.luminance = 140.0;
  writtenOptions.standardChartType = 1;
  writtenOptions.gammaValue = 2.4;
  const QString file = path("sound.dwxf");
  {
    Cxf3DisplayMeasurementFile writer(&log_.stream);
    // Workflow mode is set on the writer here and on the reader in Run::load(), so both sides
    // treat the document as a workflow.
    writer.setWorkflowMode(true);
    // The workflow's attributes as the workflow model writes them.
    const QMap<QString, QString> attributes = {
        {"WorkflowType", WorkflowNames::typeName(WorkflowKind::DisplayProfile)},
        {"WorkflowStep", WorkflowNames::stepName(Step::DisplayMeasurement)}};
    // An empty name would still be written and read back equal, so the names are checked before
    // they serve as a reference.
    ASSERT_FALSE(attributes.value("WorkflowType").isEmpty());
    ASSERT_FALSE(attributes.value("WorkflowStep").isEmpty());
    ASSERT_TRUE(writer.saveWithAttributes(writtenOptions, written, attributes, file, true,
                                          WorkflowModel::workflowKind()));
  }
  const QByteArray sound = vdt::test::readFile(file);
  // Collects the boxes' texts. The list is cleared for each copy, so a count of 1 refers to that
  // copy alone.
  cxfimporttest::RecordedMessages messages;

  // Read as Load Workflow reads it, over a run held before.
  struct Run {
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo info;
    FlareReadings flare{2};
    QMap<QString, QString> attributes = {{"Held", "1"}};
    // The members are ready before this body runs, so flare already has its two readings when its
    // pointers are passed on.
    Run() {
      fillRun(info, {3, 2}, true);
      info.setFlareMeasurements(flare.pointers());
      options.luminance = 95.0;
      options.standardChartType = 2;
    }
    bool load(const QString& from, RecordedLog& log) {
      // The attributes are read into a copy and kept only on success. The options and the patches
      // are handed over directly, so it is up to the reader to leave them alone when it refuses.
      QMap<QString, QString> read = attributes;
      Cxf3DisplayMeasurementFile reader(&log.stream);
      reader.setWorkflowMode(true);
      if (!reader.openWithAttributes(from, options, info, read, Cxf3DisplayMeasurementFile::kWorkflowStep))
        return false;
      attributes = read;
      return true;
    }
    QString model() { return displayModel(options, info, attributes); }
  };
  QString saved;
  {
    // The sound file is read over a held run as well, so the reference is what a good read makes
    // of exactly that start.
    Run run;
    ASSERT_TRUE(run.load(file, log_));
    ASSERT_TRUE(messages.texts.isEmpty());
    saved = run.model();
  }
  const QString held = Run().model();
  // The two texts must differ, or a read that changed nothing could not be told from one that
  // brought the whole model.
  ASSERT_NE(held, saved);

  std::vector<structuredamage::DamagedCopy> copies = structuredamage::damagedCopies(sound, 3);
  // Without its resources the document is the one a run saved before any
  // patch set was chosen, which the program writes and reads as such.
  std::erase_if(copies, [](const structuredamage::DamagedCopy& c) {
    return c.what.startsWith(QLatin1String("drop cc:CxF/cc:Resources ("));
  });
  // A floor for the number of copies: if the generator found little to damage, the loop would pass
  // without testing much.
  ASSERT_GT(copies.size(), 600u);
  const QString copy = path("damaged.dwxf");
  int refused = 0;
  for (const structuredamage::DamagedCopy& damaged : copies) {
    SCOPED_TRACE(damaged.what.toStdString());
    vdt::test::writeFile(copy, damaged.text);
    messages.texts.clear();
    // A new run for each copy, so a change made by one damaged file cannot reach the next check.
    Run run;
    bool loaded = false;
    // An exception counts as a refusal. It gets no easier treatment: one box must still have been
    // shown and the held run must be unchanged.
    try {
      loaded = run.load(copy, log_);
    } catch (...) {
      loaded = false;
    }
    // A copy that reads must do so without a box and give the text of the sound file, so partial
    // or altered data is never accepted silently.
    if (loaded) {
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(run.model() == saved) << "read to another model";
      continue;
    }
    ++refused;
    const QString shown = messages.texts.join(QLatin1Char('\n'));
    // Objects exchanged or moved in the document keep their links: each is
    // placed by its name, the copy read as the sound file.
    EXPECT_FALSE(damaged.what.startsWith(QLatin1String("swap ")) ||
                 damaged.what.endsWith(QLatin1String(" to the end of the collection")))
        << "reordered with its links intact, yet refused: " << shown.toStdString();
    EXPECT_EQ(messages.texts.size(), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("The file \"damaged.dwxf\" is damaged and was not read"))) << shown.toStdString();
    // A damaged setting is named, the engine's own reason included.
    static const QRegularExpression setting(QStringLiteral("kv:(DisplayParams|CustomAttributes) \\(1 of 1\\)@(\\w+)$"));
    // Only damage to an attribute of the settings matches. For a description ending in
    // "kv:DisplayParams (1 of 1)@Gamma" the second capture is "Gamma", and the box has to contain
    // that word.
    if (const QRegularExpressionMatch m = setting.match(damaged.what); m.hasMatch())
      EXPECT_TRUE(shown.contains(m.captured(2))) << shown.toStdString();
    EXPECT_TRUE(run.model() == held) << "the held run changed";
    // The damaged file stays on the disk byte for byte, so a refusal neither repairs nor rewrites
    // it.
    EXPECT_EQ(vdt::test::readFile(copy), damaged.text);
  }
  // Printed for information only. No fixed number of refusals is asked for, because a copy may be
  // refused or read as long as the rules above hold.
  std::cout << copies.size() << " damaged copies, " << refused << " refused" << std::endl;
  // The settings are damaged in each of their kinds, not only the patch lists.
  EXPECT_TRUE(std::any_of(copies.begin(), copies.end(), [](const structuredamage::DamagedCopy& c) {
    return c.what.contains(QLatin1String("kv:DisplayParams (1 of 1)@Gamma"));
  }));
}
