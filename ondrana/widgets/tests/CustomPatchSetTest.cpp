/*
 * Checks how a measurement file becomes a set of display patches, how a failed load leaves the
 * previous set in place, and which dropped files the view accepts. Patches are built in memory,
 * written to a temporary folder through the CxF3 writer and loaded back from that path by the
 * model. The expected RGB comes from LittleCMS, called directly with the same profile, so the
 * model is measured against a second calculation. Workflow, message presenter and analysis model
 * are global state, set up and taken down around the code that needs them. The target profile has
 * to be set before a load, because the conversion happens during it.
 */
#include "widgets/CustomPatchSetModel.h"
#include "analysis/AnalysisRegistration.h"
#include "widgets/CustomPatchSetView.h"

#include "core/CalibrationStandardNames.h"
#include "core/ColorValue.h"
#include "core/ColorimetryTypes.h"
#include "app/Customization.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "analysis/DataAnalysisModel.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace KvCT;

namespace {

// The model and lcmsDisplayRgb both open this one file, so a difference between them comes from
// the conversion and not from the profile.
const QString kDisplayProfile = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/sRGB-Profile.icc");

// Holds the global workflow state for the life of one test. As a member of the fixture it is
// constructed before SetUp runs and destroyed after the test body, so the singleton exists
// throughout.
struct CustomWorkflow {
  CustomWorkflow() {
    WorkFlow::createInstance(WorkflowKind::PrinterProfileOptimization);
    WorkFlow::getInstance()->setMismatchCheckEnabled(false);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 0);
    // This presenter drops each message, so no box can stop a test. A test that wants to read the
    // messages puts a CustomMessages in its place.
    MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});
  }
  ~CustomWorkflow() {
    MessagePresenter::setPresenter({});
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

// Records messages instead of showing them. The presenter captures this object's address, so the
// object must stay where it was built until its destructor has removed the presenter.
struct CustomMessages {
  CustomMessages() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) {
      // The three lists grow together: the same position in each belongs to one message, which is
      // why a test may compare last() of all three.
      kinds.append(kind);
      titles.append(title);
      texts.append(text);
    });
  }
  ~CustomMessages() { MessagePresenter::setPresenter({}); }
  QList<MessagePresenter::Kind> kinds;
  QStringList titles;
  QStringList texts;
};

// Returns the whole log as it stands. Nothing here empties the file, so the text may hold lines
// from before the call under test.
QString customLogText() {
  const QString path =
      Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath();
  return QString::fromUtf8(vdt::test::readFile(path));
}

// The caller owns the returned value: spectrumLab puts it in a unique_ptr, while customPatch hands
// it on to a patch or a reading.
ColorValue* customValue(KvColorSpace space, const std::vector<double>& coordinates) {
  ColorValue* value = ColorValue::colorValueFactory(space);
  EXPECT_NE(value, nullptr);
  // EXPECT_NE records the failure but does not leave the function, so the pointer still has to be
  // tested before use.
  if (value)
    EXPECT_TRUE(value->setCoordinates(coordinates));
  return value;
}

// Gives a smooth curve of 36 samples between 0.135 and 0.765, since the sine term moves 0.5 by at
// most 0.45. The index shifts the phase by 1.3 per step, so different indexes give different
// colours; index 0 starts at 0.1 + 0.7 * 0.5 = 0.45.
std::vector<double> customSpectrum(int index) {
  std::vector<double> values;
  for (int i = 0; i < 36; ++i)
    values.push_back(0.1 + 0.7 * (0.5 + 0.45 * std::sin(0.2 * i + index * 1.3)));
  return values;
}

// One measured condition of a patch: a L*a*b* value and, when asked, a spectrum.
struct CustomMeasurement {
  eIlluminationMode condition;
  std::vector<double> lab;
  bool withSpectrum;
  // Read when withSpectrum is true; otherwise the value has no effect.
  int spectrumIndex;
};

// The RGB target is a placeholder that a load has to replace with the display colour: index 7
// gives 70, 100, 200. An empty list of measurements gives a patch with just this target, which the
// tests use as the model's earlier content.
Patch customPatch(int index, const QList<CustomMeasurement>& measurements) {
  Patch patch;
  patch.setPatchIndex(index);
  patch.addTargetColor(customValue(KvCS_RGB, {10.0 * index, 100.0, 200.0}));
  for (const CustomMeasurement& m : measurements) {
    auto* measured = new MeasuredColorValue(m.condition, &patch);
    if (m.withSpectrum)
      measured->addColorValue(customValue(KvCS_Spectral, customSpectrum(m.spectrumIndex)));
    measured->addColorValue(customValue(KvCS_Lab, m.lab));
    patch.addMeasuredColor(measured);
  }
  return patch;
}

// Writes a CxF3 measurement document of the patches.
QString writeCustomChart(const QString& name, const QList<Patch>& patches) {
  // The name is used unchanged because the model derives the patch set's name from it, and one
  // test depends on its capital extension.
  const QString file = vdt::test::makeTempFolder(QStringLiteral("customsets")) + QLatin1Char('/') + name;
  TestChartInfo chart;
  chart.colorSpace = 0;
  chart.setPatches(patches, QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  // The writer stores the chart's selected condition for every patch.
  MeasuredColorValue* first = nullptr;
  // The empty check comes first because patches[0] needs an element. If the first patch has no
  // reading, the chart keeps its default condition.
  if (!patches.isEmpty() && patches[0].measuredColorByIndex(0, first))
    chart.setSelectedMeasurementCondition(int(first->measurementCondition()));
  std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, 3));
  EXPECT_NE(writer, nullptr);
  if (writer)
    EXPECT_TRUE(writer->saveChart(chart));
  return file;
}

// The display RGB (0..255) of a L*a*b* value, absolute colorimetric, computed by LittleCMS directly.
std::vector<double> lcmsDisplayRgb(const std::vector<double>& lab) {
  // The double formats take L*a*b* in its usual units and return RGB from 0 to 1, hence the factor
  // 255 at the end.
  cmsHPROFILE labProfile = cmsCreateLab4Profile(cmsD50_xyY());
  cmsHPROFILE display = cmsOpenProfileFromFile(kDisplayProfile.toLocal8Bit().constData(), "r");
  EXPECT_NE(display, nullptr);
  cmsHTRANSFORM transform =
      cmsCreateTransform(labProfile, TYPE_Lab_DBL, display, TYPE_RGB_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
  cmsCIELab in{lab[0], lab[1], lab[2]};
  double out[3] = {0, 0, 0};
  cmsDoTransform(transform, &in, out, 1);
  cmsDeleteTransform(transform);
  cmsCloseProfile(display);
  cmsCloseProfile(labProfile);
  return {out[0] * 255.0, out[1] * 255.0, out[2] * 255.0};
}

// The expected value uses the program's own spectral conversion. A test built on it therefore
// shows that the spectrum was chosen as the source, not that the spectral calculation itself is
// right.
std::vector<double> spectrumLab(int index) {
  std::unique_ptr<ColorValue> value(customValue(KvCS_Spectral, customSpectrum(index)));
  SpectralColorValue* spectral = nullptr;
  EXPECT_TRUE(value->toSpectral(spectral));
  LabColorValue lab;
  EXPECT_TRUE(spectral->convertTo(lab, kDefaultIlluminant, kDefaultObserver));
  return lab.coordinates();
}

// A patch without an RGB target gives an empty vector, which the size check in expectNearRgb
// catches before any channel is read.
std::vector<double> deviceTarget(const Patch& patch) {
  ColorValue* value = nullptr;
  EXPECT_TRUE(patch.targetColor(KvCS_RGB, value));
  return value ? value->coordinates() : std::vector<double>{};
}

// The tolerance is one step of the 0 to 255 scale. A failed ASSERT leaves this helper but not the
// calling test, so the label is needed to tell which patch was wrong.
void expectNearRgb(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
  ASSERT_EQ(actual.size(), 3u) << what;
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1.0) << what << " channel " << i;
}

class CustomPatchSetTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a missing profile is reported by
  // its path and not as a series of wrong colours.
  void SetUp() override { ASSERT_TRUE(QFile::exists(kDisplayProfile)) << kDisplayProfile.toStdString(); }
  CustomWorkflow workflow;
};

TEST_F(CustomPatchSetTest, MeasuredColoursBecomeDisplayTargetsAsLittleCmsComputesThem) {
  const QList<Patch> patches{customPatch(0, {{eIlluminationM2, {50, 20, -10}, false, 0}}),
                             customPatch(1, {{eIlluminationM2, {70, -30, 40}, false, 0}}),
                             customPatch(2, {{eIlluminationM2, {30, 5, 5}, false, 0}})};
  const QString file = writeCustomChart(QStringLiteral("chart.mxf"), patches);
  CustomPatchSetModel model;
  model.setTargetColorProfilePath(kDisplayProfile);
  // The spy is attached before the load; three patches must arrive under a single signal, not one
  // signal per patch.
  QSignalSpy changed(&model, &BasePatchSetModel::sgPatchesChanged);
  ASSERT_TRUE(model.loadMeasurementFile(file));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(model.patchSetName(), QStringLiteral("chart"));
  ASSERT_EQ(model.patches().size(), 3);
  expectNearRgb(deviceTarget(model.patches()[0]), lcmsDisplayRgb({50, 20, -10}), "first");
  expectNearRgb(deviceTarget(model.patches()[1]), lcmsDisplayRgb({70, -30, 40}), "second");
  expectNearRgb(deviceTarget(model.patches()[2]), lcmsDisplayRgb({30, 5, 5}), "third");
}

TEST_F(CustomPatchSetTest, FirstConditionInProgramOrderAndSpectrumBeforeLab) {
  struct Case {
    const char* what;
    QList<CustomMeasurement> measurements;
    std::vector<double> expectedLab;  // empty: from spectrum 4
  };
  // In the second case the reading holds both a light neutral L*a*b* of 90, 0, 0 and spectrum 4.
  // The expected colour is derived from the spectrum, so taking the L*a*b* would miss it.
  const Case cases[] = {
      {"M2 only", {{eIlluminationM2, {40, 10, 10}, false, 0}}, {40, 10, 10}},
            {"spectrum wins", {{eIlluminationM2, {90, 0, 0}, true, 4}}, {}},
  };
  for (const Case& c : cases) {
    const QString file = writeCustomChart(QStringLiteral("order.mxf"), {customPatch(0, c.measurements)});
    CustomPatchSetModel model;
    model.setTargetColorProfilePath(kDisplayProfile);
    ASSERT_TRUE(model.loadMeasurementFile(file)) << c.what;
    ASSERT_EQ(model.patches().size(), 1) << c.what;
    // An empty expectedLab is the marker for a colour that must come from the spectrum.
    const std::vector<double> lab = c.expectedLab.empty() ? spectrumLab(4) : c.expectedLab;
    expectNearRgb(deviceTarget(model.patches()[0]), lcmsDisplayRgb(lab), c.what);
  }
}

// With two dots in the name the result tells the cut apart from one that drops just the extension:
// "my.chart.mxf" must give "my" and not "my.chart".
TEST_F(CustomPatchSetTest, NameIsTheFileNameUpToItsFirstDot) {
  const QString file = writeCustomChart(QStringLiteral("my.chart.mxf"), {customPatch(0, {{eIlluminationM2, {50, 0, 0}, false, 0}})});
  CustomPatchSetModel model;
  model.setTargetColorProfilePath(kDisplayProfile);
  ASSERT_TRUE(model.loadMeasurementFile(file));
  EXPECT_EQ(model.patchSetName(), QStringLiteral("my"));
}

TEST_F(CustomPatchSetTest, FailedConversionLeavesTheModelAsItWas) {
  struct Case {
    const char* what;
    QString profile;
    QList<Patch> patches;
    const char* logged;
  };
  // The log line quotes the profile path between blanks inside the brackets, so an empty path
  // leaves two blanks next to each other.
  const Case cases[] = {
      {"no profile", QString(), {customPatch(0, {{eIlluminationM2, {50, 0, 0}, false, 0}})},
       "Failed to convert LAB values to profile color space. Profiler[  ]"},
      {"profile naming nothing", QStringLiteral("/nowhere/none.icc"), {customPatch(0, {{eIlluminationM2, {50, 0, 0}, false, 0}})},
       "Failed to convert LAB values to profile color space. Profiler[ /nowhere/none.icc ]"},
  };
  for (const Case& c : cases) {
    const QString file = writeCustomChart(QStringLiteral("bad.mxf"), c.patches);
    CustomPatchSetModel model;
    // The model starts with a patch of index 7 while the file holds index 0, so the checks below
    // can tell the old content from a partly loaded one.
    model.setPatches({customPatch(7, {})}, QStringLiteral("before"));
    model.setTargetColorProfilePath(c.profile);
    QSignalSpy changed(&model, &BasePatchSetModel::sgPatchesChanged);
    EXPECT_FALSE(model.loadMeasurementFile(file)) << c.what;
    EXPECT_EQ(changed.count(), 0) << c.what;
    EXPECT_EQ(model.patchSetName(), QStringLiteral("before")) << c.what;
    ASSERT_EQ(model.patches().size(), 1) << c.what;
    EXPECT_EQ(model.patches()[0].patchIndex(), 7) << c.what;
    // The one target is the RGB value from customPatch; a second would mean that the failed load
    // had touched the old patch.
    EXPECT_EQ(model.patches()[0].targetCount(), 1) << c.what;
    EXPECT_TRUE(customLogText().contains(QLatin1String(c.logged))) << c.what;
  }
}

TEST_F(CustomPatchSetTest, SelectedConditionGoesToTheDataAnalysisModelWhenItExists) {
  // The analysis learns the condition through the hook the program's start fills.
  registerAnalysisServices();
  const QString file = writeCustomChart(QStringLiteral("cond.mxf"), {customPatch(0, {{eIlluminationM2, {50, 0, 0}, false, 0}})});
  int version = 0;
  // The file is read a second time without the model, so the expected condition is the one the
  // file really yields and not one assumed from the patches.
  std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(file, version));
  ASSERT_NE(reader, nullptr);
  TestChartInfo chart;
  ASSERT_TRUE(reader->loadTestChart(chart, WorkflowKind::PrinterProfileOptimization));
  DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
  DataAnalysisModel::setInstance(&analysis);
  CustomPatchSetModel model;
  model.setTargetColorProfilePath(kDisplayProfile);
  const bool loaded = model.loadMeasurementFile(file);
  // The instance points at a local object, so it is cleared before ASSERT_TRUE(loaded), which may
  // leave the test at once. That is why the result is kept in a variable first.
  DataAnalysisModel::setInstance(nullptr);
  ASSERT_TRUE(loaded);
  // A custom set sets the condition under 1, whereas the display standards in their own tests use
  // 2.
  EXPECT_EQ(analysis.getSelectedMeasurementCondition(1), chart.getSelectedMeasurementCondition());
}

TEST_F(CustomPatchSetTest, DroppedFilesAreCheckedBeforeTheModelSeesThem) {
  const QString good = writeCustomChart(QStringLiteral("drop.MXF"), {customPatch(0, {{eIlluminationM2, {50, 0, 0}, false, 0}}),
                                                                    customPatch(1, {{eIlluminationM2, {60, 0, 0}, false, 0}})});
  const QString folder = QFileInfo(good).absolutePath();
  const QString text = folder + QStringLiteral("/notes.txt");
  vdt::test::writeFile(text, "not a measurement");
  const QString foreign = folder + QStringLiteral("/foreign.mxf");
  // This is well-formed XML with a foreign root element, so it gets past the XML parser and must
  // be refused for its content, with its own message.
  vdt::test::writeFile(foreign, "<plist/>");
  const QString missing = folder + QStringLiteral("/missing.mxf");
  const QString app = Customization::instance()->applicationName();
  struct Case {
    const char* what;
    QString path;
    bool accepted;
    QString message;
  };
  // mid(1) cuts the leading slash, so "/tmp/a.mxf" arrives as "tmp/a.mxf". The view has to put it
  // back: the accepted case must find the file, and the missing one must name the full path in its
  // message.
  const Case cases[] = {
      {"capital extension", good, true, QString()},
      {"no leading slash", good.mid(1), true, QString()},
      {"text file", text, false, QStringLiteral("Invalid measurement file")},
      {"foreign document", foreign, false,
       QStringLiteral("Invalid measurement file: the file is XML but no CxF3 document.")},
      {"missing file", missing, false, QStringLiteral("Unable to open %1 file").arg(missing)},
      {"missing without slash", missing.mid(1), false, QStringLiteral("Unable to open %1 file").arg(missing)},
  };
  for (const Case& c : cases) {
    // A new recorder for each case starts with empty lists. It is declared before the model and
    // the view, so it outlives both and still catches what they might report while being
    // destroyed.
    CustomMessages messages;
    CustomPatchSetModel model;
    model.setPatches({customPatch(9, {})}, QStringLiteral("before"));
    model.setTargetColorProfilePath(kDisplayProfile);
    CustomPatchSetView view(&model);
    EXPECT_EQ(view.loadDroppedMeasurement(c.path), c.accepted) << c.what;
    // No override cursor may be left behind, whether the file was accepted or refused.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.what;
    if (c.accepted) {
      EXPECT_TRUE(messages.texts.isEmpty()) << c.what;
      EXPECT_EQ(model.patchSetName(), QStringLiteral("drop")) << c.what;
      EXPECT_EQ(model.patches().size(), 2) << c.what;
    } else {
      // The document reader may have warned first; the page's warning comes last.
      ASSERT_FALSE(messages.texts.isEmpty()) << c.what;
      EXPECT_EQ(messages.texts.last(), c.message) << c.what;
      EXPECT_EQ(messages.kinds.last(), MessagePresenter::Kind::Warning) << c.what;
      EXPECT_EQ(messages.titles.last(), app) << c.what;
      EXPECT_EQ(model.patchSetName(), QStringLiteral("before")) << c.what;
      EXPECT_EQ(model.patches().size(), 1) << c.what;
    }
  }
}

}  // namespace
