// The standard display patch sets: the 24-patch chart from its spectra, a
// printed standard's layout filled with a reference file, and the matching
// of a wedge against a reference.

#include "Binder.h"
#include "analysis/AnalysisRegistration.h"
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/CalibrationStandardNames.h"
#include "formats/cxf3/Cxf3PatchSetFile.h"
#include "widgets/WidgetImportQuestions.h"
#include "analysis/DataAnalysisModel.h"
#include "widgets/DisplayStandardPatchSetModel.h"
#include "widgets/GenericPatchSetView.h"
#include "core/LabColorValue.h"
#include "core/MultiLogger.h"
#include "widgets/MatchControlWedge.h"
#include "core/MeasuredColorValue.h"
#include "core/ProfilesDirectory.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "core/UniStringHolder.h"
#include "settings/MessagePresenter.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "widgets/tests/WidgetPixels.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The third argument replaces values already in the environment. The variables are set before the
// binders are reset, so that whatever the binders load afterwards finds the new paths.
void stdUseBuiltEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  vdt::binder::vantor().reset();
  vdt::binder::korvelStandard().reset();
}

// A log that has not been written yet gives an empty list, so a search in it fails in the normal
// way instead of stopping on a missing file.
QStringList stdLogLines(const QString& fileName) {
  const QString path = QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/" + fileName;
  if (!QFile::exists(path))
    return {};
  return QString::fromUtf8(vdt::test::readFile(path)).split('\n', Qt::SkipEmptyParts);
}

// The text must lie within one line; a message that spans two lines would not be found.
bool stdLogHas(const QString& fileName, const QString& text) {
  for (const QString& line : stdLogLines(fileName))
    if (line.contains(text))
      return true;
  return false;
}
bool mainLogHas(const QString& text) { return stdLogHas(QStringLiteral("Verdanto DisplayLogger.txt"), text); }
bool displayLogHas(const QString& text) {
  return stdLogHas(QStringLiteral("Verdanto DisplayDisplayLogger.txt"), text);
}

// The caller receives a raw pointer and passes it on to a patch or a reading. The null test is
// needed because EXPECT_NE does not leave the function.
KvCT::ColorValue* stdValue(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  EXPECT_NE(value, nullptr);
  if (value)
    EXPECT_TRUE(value->setCoordinates(coordinates));
  return value;
}

// The first channel is twice the index, so no two patches share a CMYK value, which matching by
// colour depends on. Index 3 gives 6, 97, 21, 30. Up to index 50 the first two channels stay
// within 0 to 100.
std::vector<double> stdCmyk(int i) { return {double(i * 2), double(100 - i), double((i * 7) % 100), double(i % 5) * 10}; }
// Lightness rises by one per index, so a reading paired with the wrong patch shows up. Index 3
// gives 23, -8, 18.
std::vector<double> stdLab(int i) { return {20.0 + i, double(i % 11) * 4 - 20, 30.0 - double(i % 13) * 4}; }

// Wedge patches: CMYK targets only.
QList<KvCT::Patch> stdWedge(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patch.addTargetColor(stdValue(KvCT::KvCS_CMYK, stdCmyk(i)));
    patches.append(patch);
  }
  return patches;
}

// Reference patches in reverse order, each with an M2 reading (Lab, and
// optionally only a spectrum).
QList<KvCT::Patch> stdReference(int count, bool spectrumOnly = false) {
  QList<KvCT::Patch> patches;
  for (int i = count - 1; i >= 0; --i) {
    KvCT::Patch patch;
    // With 50 patches the first in the list has index 0 but carries colour 49. Matching by
    // position or by index would therefore pair the wrong colours; matching by CMYK pairs the
    // right ones.
    patch.setPatchIndex(count - 1 - i);
    patch.addTargetColor(stdValue(KvCT::KvCS_CMYK, stdCmyk(i)));
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM2, &patch);
    // The spectrum is flat and differs by 0.01 per patch. Such a reading holds no Lab value, which
    // is what the refusal test needs.
    if (spectrumOnly)
      measured->addColorValue(stdValue(KvCT::KvCS_Spectral, std::vector<double>(36, 0.2 + 0.01 * i)));
    else
      measured->addColorValue(stdValue(KvCT::KvCS_Lab, stdLab(i)));
    patch.addMeasuredColor(measured);
    patches.append(patch);
  }
  return patches;
}

// The workflow singleton is created with the same kind each time; the number passed in goes to
// WorkflowModel, and that is what the tests vary. The destructor removes both, so the next test
// starts from an unknown workflow.
struct StdWorkflow {
  explicit StdWorkflow(int type) {
    WorkFlow::createInstance(WorkflowKind::PrinterProfileOptimization);
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
  }
  ~StdWorkflow() {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

// Writes to the very path loadStandard will read for this type, replacing a file already there. An
// ASSERT that fails in here leaves the helper but not the test that called it.
void writeLayout(int type, const QList<KvCT::Patch>& patches) {
  const QString path = DisplayStandardPatchSetModel::standardFilePath(type);
  QFile::remove(path);
  LogStream log(QStringLiteral("StdTest"));
  Cxf3PatchSetFile1_1 writer(&log);
  UniStringHolder target(QStringLiteral("Target"));
  QList<KvCT::Patch> copy = patches;
  ASSERT_TRUE(writer.addTargets(target.handle(), KvCT::KvCS_CMYK, copy));
  writer.setPath(path);
  ASSERT_TRUE(writer.write());
}

// The name is given without folder or extension, just as loadReference takes it; the path is put
// together here.
void writeReference(const QString& name, const QList<KvCT::Patch>& patches) {
  const QString path = WorkspaceUtilities::referenceMeasurementsPath(1) + name + ".mxf";
  QFile::remove(path);
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(patches, QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(path, true, 3));
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->saveChart(chart));
}

// An empty result means that the patch has no target in that colour space, so comparing sizes also
// checks that the target exists.
std::vector<double> coordinatesOfTarget(const KvCT::Patch& patch, KvCT::KvColorSpace space) {
  KvCT::ColorValue* value = nullptr;
  if (!patch.targetColor(space, value))
    return {};
  return value->coordinates();
}

// No import question may wait for a user: each is declined.
class StdDecliningQuestions : public WidgetImportQuestions {
 public:
  // Zero is QDialog::Rejected, so a dialog counts as cancelled without ever being shown.
  int run(QDialog&) override { return 0; }
  Button ask(const YesNo&) override { return Button::No; }
};

class StandardPatchSets : public ::testing::Test {
 protected:
  void SetUp() override {
    stdUseBuiltEngine();
    CxfImportQuestions::setCurrent(&questions_);
  }
  // The pointer to questions_ is withdrawn while the member still exists; the fixture's members
  // are destroyed after TearDown.
  void TearDown() override { CxfImportQuestions::setCurrent(nullptr); }

 private:
  StdDecliningQuestions questions_;
};

}  // namespace

TEST_F(StandardPatchSets, ChartBuildsTwentyFourDisplayPatchesForTypesFourAndFive) {
  StdWorkflow workflow(10);
  for (int type : {4, 5}) {
    SCOPED_TRACE(type);
    DisplayStandardPatchSetModel model;
    model.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfile());
    QSignalSpy changed(&model, &BasePatchSetModel::sgPatchesChanged);
    // Starts as the opposite of the expected answer, so the check below proves that loadStandard
    // wrote to it.
    bool fromFile = true;
    ASSERT_TRUE(model.loadStandard(type, &fromFile));
    EXPECT_FALSE(fromFile);
    EXPECT_EQ(model.standardPatchSetType(), type);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.patchSetName(), QString::fromUtf8("Tabula\xc2\xae 24 Patch"));
    ASSERT_EQ(model.patches().size(), 24);
    for (int i = 0; i < 24; ++i) {
      const KvCT::Patch& patch = model.patches()[i];
      KvCT::MeasuredColorValue* measured = nullptr;
      ASSERT_TRUE(patch.measuredColor(eIlluminationEmissive, measured)) << i;
      KvCT::ColorValue* value = nullptr;
      EXPECT_TRUE(measured->colorValue(KvCT::KvCS_Spectral, value)) << i;
      ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Lab, value)) << i;
      const std::vector<double> lab = value->coordinates();
      // The device target is the display profile's media-relative colour
      // of that Lab.
      KvCT::LabColorValue again(lab, 1, 0);
      KvCT::ColorValue* device = nullptr;
      ASSERT_TRUE(again.convertWithProfile(ProfilesDirectory::instance()->srgbProfile(), device, 1));
      // The converted value is a new object that this code has to free, unlike the target fetched
      // below, which stays with its patch.
      std::unique_ptr<KvCT::ColorValue> owned(device);
      KvCT::ColorValue* target = nullptr;
      ASSERT_TRUE(patch.targetColor(target)) << i;
      EXPECT_EQ(target->colorSpace(), device->colorSpace());
      // Exact equality is possible because both sides run the same conversion on the same Lab
      // value, with no file in between.
      EXPECT_EQ(target->coordinates(), device->coordinates()) << i;
    }
    // White (19th) is light and neutral, black (24th) dark.
    KvCT::MeasuredColorValue* white = nullptr;
    KvCT::ColorValue* whiteLab = nullptr;
    ASSERT_TRUE(model.patches()[18].measuredColor(eIlluminationEmissive, white));
    ASSERT_TRUE(white->colorValue(KvCT::KvCS_Lab, whiteLab));
    EXPECT_GT(whiteLab->coordinates()[0], 90.0);
    EXPECT_LT(std::abs(whiteLab->coordinates()[1]), 3.0);
    KvCT::MeasuredColorValue* black = nullptr;
    KvCT::ColorValue* blackLab = nullptr;
    ASSERT_TRUE(model.patches()[23].measuredColor(eIlluminationEmissive, black));
    ASSERT_TRUE(black->colorValue(KvCT::KvCS_Lab, blackLab));
    EXPECT_LT(blackLab->coordinates()[0], 25.0);
  }
}

// On a plain patch page the chart is a 5 x 5 grid: white in row 4, column 4,
// black below it, red in row 3, column 5.
TEST_F(StandardPatchSets, ChartOnAPatchPageShowsItsColours) {
  StdWorkflow workflow(10);
  DisplayStandardPatchSetModel model;
  model.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfile());
  GenericPatchSetView view(&model);
  view.resize(500, 500);
  view.show();
  // The second argument may be null when the caller does not need to know whether the standard
  // came from a file.
  ASSERT_TRUE(model.loadStandard(4, nullptr));
  QImage image;
  // Rows and columns count from 1, and the point lies in the middle of the cell: in a picture 500
  // wide, at(4, 4) reads pixel 350, 350. The picture is captured by reference, so it must have
  // been filled before the first call.
  const auto at = [&](int row, int column) {
    const double cell = image.width() / 5.0;
    return QColor(image.pixel(int((column - 0.5) * cell), int((row - 0.5) * cell)));
  };
  // The view shows the page once the model's patches reach it: wait for the
  // black patch (the empty page is white), not for a fixed time.
  QTest::qWaitFor(
      [&] {
        // The picture is taken again on each round and kept, so the checks below look at the one
        // that ended the wait. If the time runs out, they fail and name the colour found.
        image = widgetpixels::picture(*view.graphicsView());
        const QColor black = at(5, 4);
        return std::max({black.red(), black.green(), black.blue()}) < 90;
      },
      10000);
  const QColor white = at(4, 4);
  // The smallest channel has to be high for white and the largest has to be low for black, so one
  // strong channel cannot pass a coloured patch as either.
  EXPECT_GT(std::min({white.red(), white.green(), white.blue()}), 200) << white.name().toStdString();
  const QColor black = at(5, 4);
  EXPECT_LT(std::max({black.red(), black.green(), black.blue()}), 90) << black.name().toStdString();
  EXPECT_TRUE(widgetpixels::reddish(at(3, 5))) << at(3, 5).name().toStdString();
}

// The display checks (kinds 10 and 12) compare data set B under emissive
// light; other kinds leave the data-analysis choice alone.
TEST_F(StandardPatchSets, ChartSelectsEmissiveForDataSetBInDisplayChecks) {
  // The analysis learns the condition through the hook the program's start fills.
  registerAnalysisServices();
  const struct {
    int kind;
    bool selects;
  } cases[] = {{10, true}, {12, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    StdWorkflow workflow(c.kind);
    DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
    DataAnalysisModel::setInstance(&analysis);
    const int before = analysis.getSelectedMeasurementCondition(2);
    // If the analysis started out with 6, the cases that expect a change would pass without one.
    ASSERT_NE(before, 6);
    DisplayStandardPatchSetModel model;
    model.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfile());
    // Building the chart succeeds for kind 1 too; what the kind decides is whether the analysis is
    // told.
    EXPECT_TRUE(model.buildCheckerPatches());
    EXPECT_EQ(analysis.getSelectedMeasurementCondition(2), c.selects ? 6 : before);
    DataAnalysisModel::setInstance(nullptr);
  }
}

TEST_F(StandardPatchSets, ChartWithoutDisplayProfileEmptiesSilently) {
  StdWorkflow workflow(10);
  for (const QString& profile : {QString(), vdt::test::makeTempFolder("stdnone") + "/absent.icc"}) {
    SCOPED_TRACE(profile.toStdString());
    DisplayStandardPatchSetModel model;
    model.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfile());
    // The chart is loaded with a working profile first, so that there are 24 patches to lose.
    // Unlike a custom set, which keeps its content when the conversion fails, this model ends up
    // empty.
    ASSERT_TRUE(model.loadStandard(4, nullptr));
    model.setTargetColorProfilePath(profile);
    QSignalSpy changed(&model, &BasePatchSetModel::sgPatchesChanged);
    bool fromFile = true;
    EXPECT_FALSE(model.loadStandard(4, &fromFile));
    EXPECT_FALSE(fromFile);
    EXPECT_TRUE(model.patches().isEmpty());
    // The patches are emptied without a signal, so a listener does not learn of it from
    // sgPatchesChanged.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(displayLogHas("No display profile active for DisplayName: " + profile));
  }
}

TEST_F(StandardPatchSets, UnsupportedTypeIsStoredAndRefused) {
  StdWorkflow workflow(10);
  DisplayStandardPatchSetModel model;
  bool fromFile = false;
  EXPECT_FALSE(model.loadStandard(6, &fromFile));
  // The type is stored even though the load is refused, so standardPatchSetType alone does not
  // tell whether a standard is loaded. A reset goes back to type 4.
  EXPECT_EQ(model.standardPatchSetType(), 6);
  EXPECT_TRUE(mainLogHas("Unsupported standardPatchSetType"));
  model.reset();
  EXPECT_EQ(model.standardPatchSetType(), 4);
  EXPECT_TRUE(model.standardPatches().isEmpty());
}

TEST_F(StandardPatchSets, TypeTableNamesFoldersFilesAndListedTexts) {
  struct Case {
    int type;
    const char* folder;
    const char* file;
    const char* listed;
  } cases[] = {
      {0, "WedgeLayouts", "IDEAlliance ISO 12647-7 Digital Control Strip 2009 ZaDav.txf", "IDEAlliance ISO 12647-7 2009"},
      {1, "WedgeLayouts", "Ugra-FOGRA Mediawedge CMYK v3 AED ZaDav.txf", "Ugra/Fogra Media Wedge CMYK v3"},
      {2, "TestCharts", "IT8.7-4 CMYK visual 1P QeSorta.txf", "IT8.7-4 CMYK Visual"},
      {3, "TestCharts", "IT8.7-3 CMYK visual 1P QeTarvo Scan GR5.txf", "IT8.7-3 CMYK Visual"},
  };
  for (const Case& c : cases) {
    // The file name is appended directly, so the folder paths must end in a slash. Types 0 and 1
    // live among the wedge layouts, 2 and 3 among the test charts.
    const QString expected = (QString(c.folder) == "WedgeLayouts" ? WorkspaceUtilities::wedgeLayoutsPath(1)
                                                                  : WorkspaceUtilities::testChartsPath(1)) +
                             c.file;
    EXPECT_EQ(DisplayStandardPatchSetModel::standardFilePath(c.type), expected);
    EXPECT_TRUE(expected.contains("/" + QString(c.folder) + "/"));
    EXPECT_EQ(DisplayStandardPatchSetModel::standardDisplayName(c.type), c.listed);
  }
  EXPECT_EQ(DisplayStandardPatchSetModel::standardDisplayName(4), QString::fromUtf8("Korvel Tabula\xc2\xae Classic"));
  // Type 5 loads the same chart as type 4 but has no name to list, and neither of the two is
  // backed by a layout file.
  EXPECT_TRUE(DisplayStandardPatchSetModel::standardDisplayName(5).isEmpty());
  EXPECT_TRUE(DisplayStandardPatchSetModel::standardFilePath(4).isEmpty());
}

TEST_F(StandardPatchSets, StandardLayoutThenReferenceGivesOneDevicePatchPerStandardPatch) {
  StdWorkflow workflow(10);
  DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
  DataAnalysisModel::setInstance(&analysis);
  writeLayout(1, stdWedge(50));
  writeReference("ref50", stdReference(50));

  DisplayStandardPatchSetModel model;
  model.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfile());
  QSignalSpy changed(&model, &BasePatchSetModel::sgPatchesChanged);
  bool fromFile = false;
  // Loading a printed standard is only the first of two steps. It fills standardPatches and leaves
  // the displayed patches and listeners alone; loadReference then supplies the colours and sends
  // the one signal.
  ASSERT_TRUE(model.loadStandard(1, &fromFile));
  EXPECT_TRUE(fromFile);
  EXPECT_EQ(model.standardPatches().size(), 50);
  EXPECT_TRUE(model.patches().isEmpty());
  EXPECT_EQ(changed.count(), 0);

  ASSERT_TRUE(model.loadReference("ref50"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(model.patchSetName(), "ref50");
  ASSERT_EQ(model.patches().size(), 50);
  for (int i = 0; i < 50; ++i) {
    const KvCT::Patch& patch = model.patches()[i];
    KvCT::ColorValue* first = nullptr;
    // Without a colour space targetColor gives the first target, which must still be the CMYK
    // value of the layout; the display colour is an additional target, looked up by its own space
    // below.
    ASSERT_TRUE(patch.targetColor(first));
    EXPECT_EQ(first->colorSpace(), KvCT::KvCS_CMYK);
    // The patches follow the order of the layout, although the reference file lists them in
    // reverse.
    EXPECT_EQ(first->coordinates(), stdCmyk(i));
    KvCT::LabColorValue lab(stdLab(i), 1, 0);
    KvCT::ColorValue* device = nullptr;
    ASSERT_TRUE(lab.convertWithProfile(ProfilesDirectory::instance()->srgbProfile(), device, 1));
    std::unique_ptr<KvCT::ColorValue> owned(device);
    const std::vector<double> shown = coordinatesOfTarget(patch, device->colorSpace());
    ASSERT_EQ(shown.size(), device->coordinates().size()) << i;
    // The Lab readings have been through a file here, so the colours are compared with a small
    // tolerance instead of exactly.
    for (size_t k = 0; k < shown.size(); ++k)
      EXPECT_NEAR(shown[k], device->coordinates()[k], 1e-6) << i;
  }
  EXPECT_EQ(analysis.getSelectedMeasurementCondition(2), 2);
  DataAnalysisModel::setInstance(nullptr);
}

// A layout whose patch count is no whole number is refused, and its box
// names the count; read as 0 patches it was taken without a word.
TEST_F(StandardPatchSets, ALayoutWhoseCountIsNoNumberIsRefusedWithItsName) {
  StdWorkflow workflow(10);
  QStringList boxes;
  MessagePresenter::setPresenter(
      [&boxes](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  const struct {
    const char* count;
    bool reads;
  } cases[] = {{"50", true}, {"5x", false}, {"", false}, {"-50", false}, {"5e1", false}, {"50.0", false}};
  // The file holds 50 patches in each case and only the text of the attribute changes. "5x" begins
  // with a digit, and "5e1" and "50.0" both equal 50 as decimal numbers, yet all three must be
  // refused because they are not written as whole numbers.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const QString path = DisplayStandardPatchSetModel::standardFilePath(1);
    QFile::remove(path);
    LogStream log(QStringLiteral("StdTest"));
    Cxf3PatchSetFile1_1 writer(&log);
    UniStringHolder target(QStringLiteral("Target"));
    QList<KvCT::Patch> patches = stdWedge(50);
    ASSERT_TRUE(writer.addTargets(target.handle(), KvCT::KvCS_CMYK, patches));
    ASSERT_TRUE(writer.addCustomAttributes({{QStringLiteral("numberCorePatches"), QString::fromLatin1(c.count)}}));
    writer.setPath(path);
    ASSERT_TRUE(writer.write());

    // Cleared after the file is written, so that just the messages of the load are counted.
    boxes.clear();
    DisplayStandardPatchSetModel model;
    bool fromFile = false;
    EXPECT_EQ(model.loadStandard(1, &fromFile), c.reads);
    if (c.reads) {
      EXPECT_EQ(model.standardPatches().size(), 50);
      EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
      continue;
    }
    EXPECT_TRUE(model.standardPatches().isEmpty());
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("\"numberCorePatches\" = \"%1\" is no number of patches")
                                      .arg(QLatin1String(c.count))))
        << boxes[0].toStdString();
  }
  MessagePresenter::setPresenter({});
}

TEST_F(StandardPatchSets, RefusedReferenceKeepsPatchesNameAndLayout) {
  StdWorkflow workflow(10);
  writeLayout(0, stdWedge(50));
  writeReference("good", stdReference(50));
  writeReference("missing", stdReference(49));
  writeReference("spectral", stdReference(50, true));

  DisplayStandardPatchSetModel model;
  model.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfile());
  // Before any file-based standard there is nothing to match.
  QSignalSpy changed(&model, &BasePatchSetModel::sgPatchesChanged);
  // With no layout loaded the reference is refused, yet one signal is still sent; a signal
  // therefore does not mean that the load succeeded.
  EXPECT_FALSE(model.loadReference("good"));
  EXPECT_EQ(changed.count(), 1);

  ASSERT_TRUE(model.loadStandard(0, nullptr));
  ASSERT_TRUE(model.loadReference("good"));
  const QList<KvCT::Patch> before = model.patches();
  // A file that was read but did not match, for a missing patch or for lack of Lab values, still
  // sends one signal. A name that leads to no file, or that contains a folder path, is turned down
  // without one.
  const struct {
    const char* name;
    int emitted;
  } cases[] = {{"missing", 1}, {"spectral", 1}, {"absent", 0}, {"../ReferenceMeasurements/good", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The spy goes on collecting, so it is emptied to count the signals of this case alone.
    changed.clear();
    EXPECT_FALSE(model.loadReference(c.name));
    EXPECT_EQ(changed.count(), c.emitted);
    EXPECT_EQ(model.patchSetName(), "good");
    ASSERT_EQ(model.patches().size(), before.size());
    // The layout holds no readings of the refused file.
    for (const KvCT::Patch& standard : model.standardPatches()) {
      KvCT::MeasuredColorValue* measured = nullptr;
      // Each layout patch must still carry the reading from "good". Had "missing" been kept,
      // colour 49 would have no reading; had "spectral" been kept, the reading would be there but
      // without a Lab value.
      ASSERT_TRUE(standard.measuredColor(eIlluminationM2, measured));
      KvCT::ColorValue* lab = nullptr;
      EXPECT_TRUE(measured->colorValue(KvCT::KvCS_Lab, lab));
    }
  }
  EXPECT_TRUE(mainLogHas("Error opening stream from file: " + WorkspaceUtilities::referenceMeasurementsPath(1) +
                         "absent.mxf"));

  // A missing layout file leaves no layout behind.
  QFile::remove(DisplayStandardPatchSetModel::standardFilePath(2));
  EXPECT_FALSE(model.loadStandard(2, nullptr));
  EXPECT_TRUE(model.standardPatches().isEmpty());
  EXPECT_TRUE(mainLogHas("Error opening stream from file: " + DisplayStandardPatchSetModel::standardFilePath(2)));
}

// The program ships the layout of every printed standard; installed into the
// workspace as at start, each loads with its number of CMYK patches and
// leaves the displayed patches to the reference. Without the file the
// choice fails and names the path.
TEST_F(StandardPatchSets, ShippedLayoutsLoadForEveryPrintedStandard) {
  StdWorkflow workflow(10);
  // Installing keeps files the workspace already holds, so the counts below apply where no other
  // layout is stored under these names.
  DisplayStandardPatchSetModel::installShippedStandards(QStringLiteral(VDT_BUNDLE_ROOT) +
                                                        "/Verdanto Display.app/Contents/Resources");
  const struct {
    int type;
    int patches;
    std::vector<double> first;
    std::vector<double> last;
  } cases[] = {
      {0, 54, {100, 0, 0, 0}, {0, 0, 0, 0}},
      {1, 72, {0, 0, 0, 0}, {100, 100, 100, 0}},
      {2, 1617, {0, 0, 0, 0}, {95, 93, 93, 80}},
      {3, 928, {3, 0, 0, 0}, {100, 100, 100, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    DisplayStandardPatchSetModel model;
    QSignalSpy changed(&model, &BasePatchSetModel::sgPatchesChanged);
    bool fromFile = false;
    ASSERT_TRUE(model.loadStandard(c.type, &fromFile));
    EXPECT_TRUE(fromFile);
    const KvCT::PatchList_t& layout = model.standardPatches();
    ASSERT_EQ(layout.size(), c.patches);
    // Checking the first and the last patch as well as the count shows that the order of the file
    // is kept.
    EXPECT_EQ(coordinatesOfTarget(layout.first(), KvCT::KvCS_CMYK), c.first);
    EXPECT_EQ(coordinatesOfTarget(layout.last(), KvCT::KvCS_CMYK), c.last);
    // A reference is matched by the CMYK target of every patch.
    for (const KvCT::Patch& patch : layout)
      ASSERT_EQ(coordinatesOfTarget(patch, KvCT::KvCS_CMYK).size(), 4u);
    EXPECT_TRUE(model.patches().isEmpty());
    EXPECT_EQ(changed.count(), 0);

    const QString path = DisplayStandardPatchSetModel::standardFilePath(c.type);
    ASSERT_TRUE(QFile::remove(path));
    // The same model still holds the layout from the load above. It has to drop it on failure, or
    // a later reference would be matched against a standard that is no longer selected.
    EXPECT_FALSE(model.loadStandard(c.type, &fromFile));
    EXPECT_TRUE(model.standardPatches().isEmpty());
    EXPECT_TRUE(mainLogHas("Error opening stream from file: " + path));
  }
}

// The CxF3 documents the program ships, its 24-patch chart among its
// resources and the printed standards' layouts and references in its
// bundle, keep to the CxF3 core, a creation date on every object included.
TEST_F(StandardPatchSets, ShippedDocumentsKeepToTheCxf3Core) {
  QFile resource(QString::fromLatin1(DisplayStandardPatchSetModel::kCheckerResourcePath));
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  const QString chart = vdt::test::makeTempFolder("shippedcxf") + QStringLiteral("/tabula24_spectral.cxf");
  // The schema check takes a file path, so the resource is copied to disk. The copy is closed
  // before the check so that buffered data has been written.
  QFile copy(chart);
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(resource.readAll());
  copy.close();
  EXPECT_EQ(cxftest::schemaErrors(chart), "");
  QStringList shipped;
  QDirIterator files(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Resources/Standards"),
                     {QStringLiteral("*.mxf"), QStringLiteral("*.txf")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) shipped << files.next();
  // With an empty list the loop below would check nothing and the test would pass, for instance
  // after the folder had been moved.
  EXPECT_FALSE(shipped.isEmpty());
  for (const QString& file : shipped) EXPECT_EQ(cxftest::schemaErrors(file), "") << file.toStdString();
}

// Installing never replaces a layout the workspace holds, and a resources
// folder without the layouts installs nothing.
TEST_F(StandardPatchSets, InstallingKeepsWorkspaceLayouts) {
  StdWorkflow workflow(10);
  writeLayout(1, stdWedge(50));
  DisplayStandardPatchSetModel::installShippedStandards(vdt::test::makeTempFolder("stdnoresources"));
  // Shows that a folder without layouts puts nothing in place. It needs a workspace that did not
  // hold this layout beforehand.
  EXPECT_FALSE(QFile::exists(DisplayStandardPatchSetModel::standardFilePath(0)));
  DisplayStandardPatchSetModel::installShippedStandards(QStringLiteral(VDT_BUNDLE_ROOT) +
                                                        "/Verdanto Display.app/Contents/Resources");
  DisplayStandardPatchSetModel model;
  ASSERT_TRUE(model.loadStandard(1, nullptr));
  // The shipped layout of type 1 has 72 patches, so 50 proves that the workspace's own file was
  // kept. The 54 patches of type 0 show that the same call did install the layout that was absent.
  EXPECT_EQ(model.standardPatches().size(), 50);
  ASSERT_TRUE(model.loadStandard(0, nullptr));
  EXPECT_EQ(model.standardPatches().size(), 54);
}

TEST(MatchControlWedge, RefusalsAndFilling) {
  // This test does not use the fixture, so it has to select the engine libraries itself.
  stdUseBuiltEngine();
  struct Case {
    const char* name;
    int wedge;
    int reference;
    // Excluded patches do not count towards the minimum of 46: 47 patches less two leaves 45,
    // which is refused. An excluded patch also needs no counterpart, so a wedge of 50 matches a
    // reference of 49 once patch 49 is left out.
    QSet<int> excluded;
    bool nonCmyk;
    bool result;
    // Counted apart from the result because matchControlWedge writes into the list it is given.
    // With one patch absent from the reference it returns false, yet 49 patches have been filled,
    // so a caller cannot take a refusal to mean an untouched list.
    int filled;
  } cases[] = {
      {"empty wedge", 0, 50, {}, false, false, 0},
      {"empty reference", 50, 0, {}, false, false, 0},
      {"45 patches", 45, 50, {}, false, false, 0},
      {"46 patches", 46, 50, {}, false, true, 46},
      {"47 less two excluded", 47, 50, {0, 1}, false, false, 0},
      {"one not in reference", 50, 49, {}, false, false, 49},
      {"excluded patch skipped", 50, 49, {49}, false, true, 49},
      {"RGB target", 50, 50, {}, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<KvCT::Patch> wedge = stdWedge(c.wedge);
    if (c.nonCmyk) {
      // Replaced by a new patch, so that no CMYK target is left beside the RGB one. This single
      // patch, the first of 50, is enough to refuse the wedge before any reading is filled in.
      wedge[0] = KvCT::Patch();
      wedge[0].addTargetColor(stdValue(KvCT::KvCS_RGB, {1, 2, 3}));
    }
    QList<KvCT::Patch> reference = stdReference(c.reference);
    EXPECT_EQ(matchControlWedge(wedge, reference, c.excluded), c.result);
    int filled = 0;
    for (const KvCT::Patch& patch : wedge)
      filled += patch.measuredColorCount() > 0 ? 1 : 0;
    EXPECT_EQ(filled, c.filled);
  }
  EXPECT_TRUE(mainLogHas("Control wedge (45 patches) is smaller than the minimum required (46 patches)."));
  EXPECT_TRUE(mainLogHas("Target is not CMYK."));
  EXPECT_TRUE(mainLogHas("Control wedge patch not found in reference."));
}
