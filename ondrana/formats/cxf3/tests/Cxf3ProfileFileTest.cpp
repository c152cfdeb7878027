// Printer profiles built from charts printed on the virtual press and read
// back: the CxF3 data they carry, the A2B charts of profiles without it,
// version-1.0 refusals, stops through the progress control and bad input.

#include "build/BuildRegistration.h"
#include "formats/cxf3/ProfileBuildHook.h"
#include "build/PrinterProfileBuild.h"
#include "ExportedFunctions.h"
#include "core/CoreHooks.h"
#include "core/CalibrationStandardNames.h"
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3ExternalProfileFile.h"
#include "formats/cxf3/Cxf3ProfileFile.h"
#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "core/LightingInfo.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "charts/ChartsRegistration.h"
#include "measurement/MeasurementRegistration.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTimer>

#include <lcms2.h>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

using namespace cxftest;

namespace {

QString profilePathFor(const QString& name) {
  return vdt::test::makeTempFolder(QStringLiteral("cxfprofiles")) + "/" + name;
}

void loadPress() {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  // The variable has to be set before the binder is reset, so that a binding made afterwards sees
  // the simulator's path.
  vdt::binder::korvelDevice().reset();
}

KvCT::ColorValue* profileTestValue(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  EXPECT_NE(value, nullptr);
  if (value) {
    EXPECT_TRUE(value->setCoordinates(coordinates));
  }
  return value;
}

// The engine's 328-patch CMYK chart printed on the virtual press and read
// spectrally with L*a*b* in each of the conditions.
QList<KvCT::Patch> pressChartPatches(const QList<eIlluminationMode>& conditions) {
  int32_t count = 0;
  int64_t err = 0;
  const int64_t* colors =
      engine().call(VDT_FN(KvChartCreate), 5, 0, &count, &err);
  EXPECT_EQ(err, 0);
  // Copies the engine's handles into a list of our own. A null array gives an empty range, so a
  // failed chart creation ends in an empty patch list instead of reading through null; the check
  // above is non-fatal and doesn't stop the function.
  const std::vector<int64_t> handles(colors, colors ? colors + count : colors);
  QList<KvCT::Patch> patches;
  for (size_t i = 0; i < handles.size(); ++i) {
    const std::vector<double> cmyk = coordinates(handles[i], 4);
    KvCT::Patch patch;
    patch.setPatchIndex(int(i));
    patch.addTargetColor(profileTestValue(KvCT::KvCS_CMYK, cmyk));
    // The patches hold ink in percent while the simulator is given fractions, so 50 becomes 0.5.
    const double ink[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
    for (eIlluminationMode condition : conditions) {
      // The simulator writes through raw pointers, so both buffers need their full size
      // beforehand: 36 bands and three L*a*b* coordinates.
      std::vector<double> reflectance(36);
      std::vector<double> lab(3);
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintSpectrum), ink,
                                       int64_t(condition), reflectance.data());
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintLab), ink,
                                       int64_t(condition), lab.data());
      auto* measured = new KvCT::MeasuredColorValue(condition, &patch);
      measured->addColorValue(profileTestValue(KvCT::KvCS_Spectral, reflectance));
      measured->addColorValue(profileTestValue(KvCT::KvCS_Lab, lab));
      patch.addMeasuredColor(measured);
    }
    patches.append(patch);
  }
  // The handles can go only now, after the loop has read the coordinates of each one.
  releaseColors(handles.data(), int32_t(handles.size()));
  return patches;
}

// An absent target gives an empty vector, which distance turns into a failure.
std::vector<double> valuesOf(const KvCT::Patch& patch, KvCT::KvColorSpace space) {
  KvCT::ColorValue* value = nullptr;
  return patch.targetColor(space, value) && value ? value->coordinates() : std::vector<double>();
}

std::vector<double> measuredValues(KvCT::Patch& patch, eIlluminationMode condition, KvCT::KvColorSpace space) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured)
    return {};
  KvCT::ColorValue* value = nullptr;
  return measured->colorValue(space, value) && value ? value->coordinates() : std::vector<double>();
}

// Euclidean distance, which for L*a*b* is the classic colour difference: (50, 0, 0) against (50,
// 3, 4) gives 5. Vectors of different length, and empty ones, give 1e9 so that missing data fails
// the tests' upper limits. Without this, two absent colours would count as a perfect match.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size() || a.empty())
    return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum);
}

// The texts written to the colour toolkit's stream, which the documents use.
struct ToolkitLog {
  // Only texts written after this point are recorded, so a log has to be declared before the step
  // it observes. The stream knows the observer by address until the destructor detaches it.
  ToolkitLog() { KvCT::ColorToolsLogger::getStream(0)->attach(&observer); }
  ~ToolkitLog() { KvCT::ColorToolsLogger::getStream(0)->detach(&observer); }
  // Looks for the text inside one recorded entry at a time; a message spread over two entries
  // isn't found.
  bool has(const QString& text) const {
    for (const std::string& line : observer.texts())
      if (QString::fromStdString(line).contains(text))
        return true;
    return false;
  }
  RecordingObserver observer;
};

// Reads the log file from disk, which may also hold entries from earlier tests, so the text
// searched for should name something of the test's own, such as its profile path.
bool mainLogContains(const QString& text) {
  const QString path =
      QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto DisplayLogger.txt";
  return QString::fromUtf8(vdt::test::readFile(path)).contains(text);
}

// Owns one progress handle of the engine, created with an end value of 100. It must outlive the
// build that is given the handle, and it must not be copied, since each copy would release the
// same handle.
struct ProgressControl {
  ProgressControl() {
    int64_t err = 0;
    handle = engine().call(VDT_FN(KvProgressControlObjectCreate), 100, &err);
  }
  ~ProgressControl() { engine().call(VDT_FN(KvProgressControlObjectRelease), handle); }
  int value() const {
    int64_t err = 0;
    return engine().call(VDT_FN(KvProgressControlGetCurrentValue), handle, &err);
  }
  void stop() {
    int64_t err = 0;
    engine().call(VDT_FN(KvProgressControlStopProcess), handle, &err);
  }
  int64_t handle = 0;
};

// An RGB output profile made by LittleCMS whose A2B table is a linear map of
// RGB to L*a*b* (rgbToLab), with `cxf` in the CxF3 tag when given.
std::vector<double> rgbToLab(double r, double g, double b) {
  // Black gives (20, 0, 0), white (80, 0, 0) and pure red (40, 40, 0). Being linear, the map is
  // reproduced by interpolation between table nodes, so a test can compute the expected colour of
  // any RGB value.
  return {20.0 + 60.0 * (r + g + b) / 3.0, 40.0 * (r - g), 40.0 * (g - b)};
}

// LittleCMS calls this once per table node with 16-bit inputs, which are scaled to 0..1 for
// rgbToLab and encoded back to 16-bit L*a*b*. Returning zero would abort the sampling.
int rgbToLabSampler(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
  const std::vector<double> lab = rgbToLab(in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0);
  const cmsCIELab value{lab[0], lab[1], lab[2]};
  cmsFloat2LabEncoded(out, &value);
  return 1;
}

QString lutProfile(const QString& name, const QByteArray& cxf) {
  const QString path = profilePathFor(name);
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  // The version has to be set before the table is written, because LittleCMS chooses the stored
  // type of the A2B tag by it.
  cmsSetProfileVersion(profile, 4.3);
  cmsSetDeviceClass(profile, cmsSigOutputClass);
  cmsSetColorSpace(profile, cmsSigRgbData);
  cmsSetPCS(profile, cmsSigLabData);
  cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 3, 3);
  // Nine nodes per channel make 9 × 9 × 9 = 729 entries, the patch count the A2B tests expect.
  cmsStage* table = cmsStageAllocCLut16bit(nullptr, 9, 3, 3, nullptr);
  cmsStageSampleCLut16bit(table, rgbToLabSampler, nullptr, 0);
  // The version 4 table type wants curves on both sides of the colour table, so identity curves
  // (the null argument) are put before and after it. LittleCMS refuses to write the table alone.
  cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  cmsPipelineInsertStage(pipeline, cmsAT_END, table);
  cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  cmsWriteTag(profile, cmsSigAToB0Tag, pipeline);
  // cmsWriteTag stored its own copy, so the pipeline can be freed here. That also frees the three
  // stages, which it took over on insertion.
  cmsPipelineFree(pipeline);
  cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  if (!cxf.isEmpty()) {
    // The explicit length of 12 keeps the zero bytes of the tag's header. Without it the array
    // would end at the first zero, right after "data".
    QByteArray tag("data\0\0\0\0\0\0\0\1", 12);
    tag += cxf;
    cmsWriteRawTag(profile, cmsTagSignature(0x43784620u), tag.constData(), cmsUInt32Number(tag.size()));
  }
  cmsSaveProfileToFile(profile, path.toLocal8Bit().constData());
  cmsCloseProfile(profile);
  return path;
}

// Answers the next measurement-condition question with `condition`,
// dismissing the window instead of pressing OK when asked to.
void answerConditionQuestion(int condition, bool dismiss, bool* asked) {
  // Call this before the code that opens the window: that code blocks in the window's own event
  // loop, and the timer fires there. The arguments are captured by value because this function has
  // long returned by then, while the flag behind the pointer has to live on in the test.
  QTimer::singleShot(0, [=]() {
    auto* dialog = qobject_cast<SelectMeasurementConditionDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      // No question is on screen yet, so try again on a later turn of the event loop. If the
      // window never comes, the flag stays false.
      answerConditionQuestion(condition, dismiss, asked);
      return;
    }
    *asked = true;
    // A condition without a button leaves the window's own choice in place.
    if (QRadioButton* button = dialog->conditionButton(condition))
      button->setChecked(true);
    if (dismiss)
      dialog->reject();
    else
      dialog->accept();
  });
}

}  // namespace

// A printer-profiling workflow over a chart of the virtual press, measured
// in M2, with the process-wide measurement model on it.
class PrinterProfileBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    useBundledEngine();
    // The press has to be loaded before the chart is made, since the chart's measurements come
    // from it.
    loadPress();
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    chart.colorSpace = 1;
    // The patches carry M2 values only. Selecting another condition therefore gives a chart that
    // can't be built from.
    chart.setPatches(pressChartPatches({eIlluminationM2}), QStringLiteral("Core"));
    chart.setSelectedMeasurementCondition(eIlluminationM2);
    chart.setMeasurementDevice(3);
    chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfilePro);
    // The model works on the fixture's chart by address, so changes that a test makes to the chart
    // afterwards reach the model as well.
    model = std::make_unique<MeasurementModel>(nullptr, &chart);
    gMeasurementModel = model.get();
    // The document's own build takes the document's session and reads the
    // measurement model's chart through the program's hook, filled by the
    // program's own registration.
    registerChartServices();
    registerMeasurementPages();
    registerBuildServices();
    settings.setDeviceColorSpace(1);
    settings.setTotalInkLimit(320);
  }
  void TearDown() override {
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    // The process-wide pointers are cleared before the fixture's members are destroyed, so none of
    // them is left pointing at a dead model.
    CoreHooks::measurementDocument = nullptr;
    gMeasurementModel = nullptr;
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  // Builds the 1.1 document's profile at the path.
  bool build(const QString& path, int64_t control, int& err) {
    std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::create(path, 3));
    EXPECT_NE(dynamic_cast<Cxf3ProfileFile1_1*>(document.get()), nullptr);
    // The session goes in before the build, which takes it from the document. When no document was
    // made the answer is false and err keeps the caller's value, which lets tests tell an
    // untouched code from a reported one.
    if (document) document->setSession(WorkflowModel::session());
    return document && document->saveProfile(chart, settings, lighting, control, err);
  }

  // Declared before the model so that it is destroyed after it, because the model holds its
  // address.
  TestChartInfo chart;
  std::unique_ptr<MeasurementModel> model;
  ProfileSettingsInfo settings;
  LightingInfo lighting{int32_t(1)};
};


TEST_F(PrinterProfileBuild, BuiltProfileReopensWithTheChartItWasBuiltFrom) {
  const QString path = profilePathFor("press.icc");
  ProgressControl control;
  int err = -1;
  ASSERT_TRUE(build(path, control.handle, err));
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(QFile::exists(path));
  // The control was created with 100 as its end, so the build must have reported its progress to
  // completion.
  EXPECT_EQ(control.value(), 100);
  EXPECT_TRUE(VantorSDKWrapper::instance()->isOptimizableProfile(path));

  // The profile reproduces the press: its A2B table (absolute colorimetry)
  // against the press's own L*a*b* of each patch.
  cmsHPROFILE built = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  ASSERT_NE(built, nullptr);
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  // LittleCMS takes CMYK doubles in percent, just as the patches hold them, so no scaling is
  // needed here. Absolute colorimetry leaves out the scaling to the paper's white, which makes the
  // result comparable with measured L*a*b*.
  cmsHTRANSFORM toLab = cmsCreateTransform(built, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL,
                                           INTENT_ABSOLUTE_COLORIMETRIC, 0);
  ASSERT_NE(toLab, nullptr);
  double sum = 0;
  QList<KvCT::Patch>& written = chart.getCorePatches();
  for (KvCT::Patch& patch : written) {
    const std::vector<double> cmyk = valuesOf(patch, KvCT::KvCS_CMYK);
    cmsCIELab lab{};
    cmsDoTransform(toLab, cmyk.data(), &lab, 1);
    sum += distance({lab.L, lab.a, lab.b}, measuredValues(patch, eIlluminationM2, KvCT::KvCS_Lab));
  }
  cmsDeleteTransform(toLab);
  cmsCloseProfile(labProfile);
  cmsCloseProfile(built);
  // The limit is on the mean: over 328 patches the differences may add up to 820, and single
  // patches may lie above 2.5.
  EXPECT_LT(sum / written.size(), 2.5);

  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> reopened(Cxf3ProfileFile::openFromProfile(path, version));
  EXPECT_EQ(version, 3);
  ASSERT_NE(dynamic_cast<Cxf3ProfileFile1_1*>(reopened.get()), nullptr);
  EXPECT_TRUE(reopened->hasCxfData());
  EXPECT_EQ(reopened->name(), "press");
  EXPECT_EQ(reopened->profilePath(), path);
  // A document opened from a profile has no CxF3 file of its own; the ICC file is known through
  // profilePath instead.
  EXPECT_TRUE(reopened->path().isEmpty());
  const QString carried = profilePathFor("carried.cxf");
  // The schema check works on files, so the text carried in the profile is written out first.
  vdt::test::writeFile(carried, reopened->cxfText().toUtf8());
  EXPECT_EQ(schemaErrors(carried), "");
  int space = -1;
  EXPECT_TRUE(reopened->profileColorSpace(space));
  EXPECT_EQ(space, 9);

  TestChartInfo read;
  read.setAnchorCalibration(kCalibrationStandardKvGA);
  ASSERT_TRUE(reopened->loadTestChart(read, WorkflowKind::PrinterProfilePro));
  EXPECT_EQ(read.getCalibrationStandard(), kCalibrationStandardKvGA);
  QList<KvCT::Patch>& patches = read.getCorePatches();
  ASSERT_EQ(patches.size(), written.size());
  // Compared index by index, so the order of the patches has to survive as well as their values.
  for (int i = 0; i < patches.size(); ++i) {
    EXPECT_LT(distance(valuesOf(patches[i], KvCT::KvCS_CMYK), valuesOf(written[i], KvCT::KvCS_CMYK)), 1e-6) << i;
    EXPECT_LT(distance(measuredValues(patches[i], eIlluminationM2, KvCT::KvCS_Spectral),
                       measuredValues(written[i], eIlluminationM2, KvCT::KvCS_Spectral)),
              1e-6)
        << i;
  }
  // The separation settings travel as attributes of the CxF3 data.
  QString inkLimit;
  // QMap is sorted by key, so firstKey and first belong to the same entry. Whichever setting comes
  // first serves as the sample.
  EXPECT_TRUE(reopened->customAttribute(settings.toMap().firstKey(), inkLimit));
  EXPECT_EQ(inkLimit, settings.toMap().first());
}

TEST_F(PrinterProfileBuild, StopThroughTheProgressControlAnswersTrueWithCode53AndNoFile) {
  const QString path = profilePathFor("stopped.icc");
  ToolkitLog log;
  ProgressControl control;
  // The stop is requested before the build begins, which makes the outcome independent of timing.
  control.stop();
  int err = 0;
  // A cancelled build answers true, so the result alone doesn't mean that a profile exists; the
  // code has to be looked at too. True with 0 is a finished profile, true with 53 a cancelled one.
  EXPECT_TRUE(build(path, control.handle, err));
  EXPECT_EQ(err, 53);
  EXPECT_TRUE(log.has("KvCxf3CreateProfileAdv() canceled by user. 53"));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrinterProfileBuild, VersionOneZeroAndExternalDocumentsRefuseToBuild) {
  ToolkitLog log;
  const QString path = profilePathFor("old.icc");
  std::unique_ptr<Cxf3ProfileFile> old(Cxf3ProfileFile::create(path, 2));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(dynamic_cast<Cxf3ProfileFile1_1*>(old.get()), nullptr);
  EXPECT_EQ(old->path(), path);
  // An arbitrary starting value: finding 7 again after each refusal shows that the code was left
  // untouched.
  int err = 7;
  EXPECT_FALSE(old->saveProfile(chart, settings, lighting, 0, err));
  EXPECT_EQ(err, 7);
  EXPECT_TRUE(log.has(QString("Cxf3ProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.").arg(path)));

  Cxf3ExternalProfileFile external(KvCT::ColorToolsLogger::getStream(0));
  EXPECT_FALSE(external.saveProfile(chart, settings, lighting, 0, err));
  EXPECT_EQ(err, 7);
  EXPECT_FALSE(QFile::exists(path));

  // The numbers 0 and 1 are answers of openFromProfile, for foreign data and for no data. They
  // describe what was found and can't be created.
  for (int version : {0, 1, 4, -1})
    EXPECT_EQ(Cxf3ProfileFile::create(path, version), nullptr) << version;
}

TEST_F(PrinterProfileBuild, UnmeasuredConditionFailsBeforeTheEngineIsAsked) {
  const QString path = profilePathFor("unmeasured.icc");
  ToolkitLog log;
  // The chart was measured in M2 only, so no patch has a colour for the condition now selected.
  chart.setSelectedMeasurementCondition(eIlluminationM1);
  int err = 0;
  EXPECT_FALSE(build(path, 0, err));
  // False with an unchanged code separates this from an engine refusal, which answers false with a
  // code other than 0.
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(log.has("Failed to create measurement KvColor Array from list of patches in createPrinterProfile()"));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrinterProfileBuild, RefusedSettingsStopTheBuildAndLeaveNoParametersBehind) {
  const QString path = profilePathFor("badsettings.icc");
  ToolkitLog log;
  settings.setBlackCurveType(99);
  int err = 0;
  // Doesn't go through the fixture's build helper, which destroys its document on return; this one
  // is still needed to look at its parameters afterwards.
  std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::create(path, 3));
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(document->saveProfile(chart, settings, lighting, 0, err));
  EXPECT_TRUE(log.has("Error saving profile settings info"));
  // The wrapper released the parameters on refusal: the document holds none
  // that it would use or release a second time.
  EXPECT_EQ(document->profileParams(), 0);
  EXPECT_FALSE(QFile::exists(path));
}

// The document reaches the build through the builds' hook; without it the
// document builds nothing and writes no profile.
TEST_F(PrinterProfileBuild, WithoutTheBuildsHookTheDocumentBuildsNoProfile) {
  // The hook is shared by the whole process. It is registered again at the end of the test, and
  // SetUp registers it for each test of the fixture too.
  Cxf3Hooks::printerProfileBuild = nullptr;
  const QString path = profilePathFor("unbuilt.icc");
  int err = 0;
  EXPECT_FALSE(build(path, 0, err));
  EXPECT_FALSE(QFileInfo::exists(path));
  registerBuildServices();
  EXPECT_TRUE(Cxf3Hooks::printerProfileBuild);
}

TEST_F(PrinterProfileBuild, NoMeasurementModelFailsTheBuild) {
  const QString path = profilePathFor("nomodel.icc");
  ToolkitLog log;
  // The chart passed to the build is still fully measured, yet the build fails: the measurement
  // data are taken through the model and not from that argument. The fixture goes on owning the
  // model, so nothing leaks.
  gMeasurementModel = nullptr;
  int err = 0;
  EXPECT_FALSE(build(path, 0, err));
  EXPECT_TRUE(log.has("Error saving measurement data"));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrinterProfileBuild, ProfileWithoutCxfDataIsReadThroughItsA2BWithTheConditionAsked) {
  const QString path = profilePathFor("plain.icc");
  // The build still succeeds, but the profile carries no CxF3 data, which leaves the A2B table as
  // the only source for a chart.
  settings.setEnableCxfData(false);
  int err = 0;
  ASSERT_TRUE(build(path, 0, err));
  ASSERT_EQ(err, 0);

  // Created after the build so that it holds only what opening and reading the profile say.
  ToolkitLog log;
  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openFromProfile(path, version));
  EXPECT_EQ(version, 1);
  ASSERT_NE(dynamic_cast<Cxf3ExternalProfileFile*>(document.get()), nullptr);
  EXPECT_FALSE(document->hasCxfData());
  // Data that are absent are no cause for a message; it is meant for data that are present but
  // foreign.
  EXPECT_FALSE(log.has("Unsupported cxf"));
  int space = -1;
  EXPECT_TRUE(document->profileColorSpace(space));
  EXPECT_EQ(space, 9);

  // M3 is read as M2.
  bool asked = false;
  // Queued before the load because loadTestChart doesn't return until the question has been
  // answered.
  answerConditionQuestion(3, false, &asked);
  TestChartInfo read;
  ASSERT_TRUE(document->loadTestChart(read, WorkflowKind::PrinterProfilePro));
  EXPECT_TRUE(asked);
  EXPECT_EQ(read.getSelectedMeasurementCondition(), 2);
  QList<KvCT::Patch>& patches = read.getCorePatches();
  ASSERT_EQ(patches.size(), 328);
  // The A2B colours are the profile's view of the press it was built from.
  cmsHPROFILE built = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab =
      cmsCreateTransform(built, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
  ASSERT_NE(toLab, nullptr);
  // A sample of every 17th patch, 0 to 323, makes 20 comparisons across the chart.
  for (int i = 0; i < patches.size(); i += 17) {
    const std::vector<double> cmyk = valuesOf(patches[i], KvCT::KvCS_CMYK);
    ASSERT_EQ(cmyk.size(), 4u) << i;
    cmsCIELab lab{};
    cmsDoTransform(toLab, cmyk.data(), &lab, 1);
    // Tighter than the 2.5 allowed against the press, because here two readings of the same table
    // are compared and the profile's own error plays no part.
    EXPECT_LT(distance({lab.L, lab.a, lab.b}, measuredValues(patches[i], eIlluminationM2, KvCT::KvCS_Lab)), 1.0)
        << i;
  }
  cmsDeleteTransform(toLab);
  cmsCloseProfile(labProfile);
  cmsCloseProfile(built);
}

TEST_F(PrinterProfileBuild, TheBuildRunsOnAnyVersionOneOneMeasurementDocument) {
  const QString path = profilePathFor("measurement-document.icc");
  // A plain measurement document, not a profile document. It needs the same two things set by hand
  // that the fixture's helper sees to: the path to write to and the session.
  Cxf3MeasurementFile1_1 document(KvCT::ColorToolsLogger::getStream(0));
  document.setPath(path);
  document.setSession(WorkflowModel::session());
  int err = -1;
  ASSERT_TRUE(buildPrinterProfile(document, chart, settings, lighting, 0, err));
  EXPECT_EQ(err, 0);
  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> reopened(Cxf3ProfileFile::openFromProfile(path, version));
  EXPECT_EQ(version, 3);
  EXPECT_NE(dynamic_cast<Cxf3ProfileFile1_1*>(reopened.get()), nullptr);
}

TEST_F(PrinterProfileBuild, EngineRefusalAnswersFalseWithTheEnginesCode) {
  ToolkitLog log;
  // The folder doesn't exist, so everything up to the engine's own writing of the file is in order
  // and the failure has to come from there.
  const QString path = profilePathFor("no-such-folder/refused.icc");
  int err = 0;
  EXPECT_FALSE(build(path, 0, err));
  EXPECT_NE(err, 0);
  // 53 is kept for cancelling, and that case answers true. The test pins down no particular code,
  // only that the one returned is the one logged.
  EXPECT_NE(err, 53);
  EXPECT_TRUE(log.has(QString("Error creating profile in KvCxf3CreateProfileAdv(). Error %1").arg(err)));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrinterProfileBuild, VersionOneZeroDataOpensAsTheReadingDocument) {
  // mid makes a list of its own, so the twelve patches remain for the comparison after setPatches
  // has replaced the chart's list.
  QList<KvCT::Patch> first = chart.getCorePatches().mid(0, 12);
  chart.setPatches(first, QStringLiteral("Core"));
  // The 3 passed here isn't the version seen on opening: the resulting text is recognised as 2.
  const QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, 3);
  ASSERT_FALSE(text.isEmpty());
  int version = -1;
  // The profile's own table is RGB, so the CMYK patches read below can only have come from the
  // embedded data.
  std::unique_ptr<Cxf3ProfileFile> document(
      Cxf3ProfileFile::openFromProfile(lutProfile("old-data.icc", text.toUtf8()), version));
  EXPECT_EQ(version, 2);
  ASSERT_NE(document, nullptr);
  // Neither cast may succeed: the document is the plain base class, which reads charts but refuses
  // to build profiles.
  EXPECT_EQ(dynamic_cast<Cxf3ProfileFile1_1*>(document.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Cxf3ExternalProfileFile*>(document.get()), nullptr);
  EXPECT_TRUE(document->hasCxfData());

  TestChartInfo read;
  read.setAnchorCalibration(kCalibrationStandardKvGA);
  ASSERT_TRUE(document->loadTestChart(read, WorkflowKind::PrinterProfilePro));
  QList<KvCT::Patch>& patches = read.getCorePatches();
  ASSERT_EQ(patches.size(), first.size());
  for (int i = 0; i < patches.size(); ++i) {
    EXPECT_LT(distance(valuesOf(patches[i], KvCT::KvCS_CMYK), valuesOf(first[i], KvCT::KvCS_CMYK)), 1e-6) << i;
    EXPECT_LT(distance(measuredValues(patches[i], eIlluminationM2, KvCT::KvCS_Spectral),
                       measuredValues(first[i], eIlluminationM2, KvCT::KvCS_Spectral)),
              1e-6)
        << i;
  }
}

TEST(Cxf3ExternalProfileFile, LittleCmsProfileGivesItsA2BChartInTheConditionGiven) {
  useBundledEngine();
  const QString path = lutProfile("rgb.icc", {});
  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openFromProfile(path, version));
  EXPECT_EQ(version, 1);
  auto* external = dynamic_cast<Cxf3ExternalProfileFile*>(document.get());
  ASSERT_NE(external, nullptr);
  int space = -1;
  EXPECT_TRUE(external->profileColorSpace(space));
  EXPECT_EQ(space, 5);

  // Conditions 0 to 2 are kept as given. 3 is stored as 2, and so is a value outside the range
  // such as -4.
  const struct {
    int given;
    int stored;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-4, 2}};
  for (const auto& c : cases) {
    // A new chart for each case, so that no condition or patch from the previous one can pass for
    // a result.
    TestChartInfo chart;
    ASSERT_TRUE(external->loadFromAToB(chart, c.given)) << c.given;
    EXPECT_EQ(chart.getSelectedMeasurementCondition(), c.stored) << c.given;
    QList<KvCT::Patch>& patches = chart.getCorePatches();
    ASSERT_EQ(patches.size(), 729) << c.given;
    // Steps through 20 of the 729 patches. As 37 isn't a multiple of the nine steps per channel,
    // the sample doesn't stay on one value of the fastest-changing channel.
    for (int i = 0; i < patches.size(); i += 37) {
      const std::vector<double> rgb = valuesOf(patches[i], KvCT::KvCS_RGB);
      ASSERT_EQ(rgb.size(), 3u);
      // The patches hold RGB as 0..255 and the map takes 0..1, hence the division. The tolerance
      // leaves room for the table's 16-bit rounding.
      EXPECT_LT(distance(measuredValues(patches[i], eIlluminationMode(c.stored), KvCT::KvCS_Lab),
                         rgbToLab(rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0)),
                0.05)
          << i;
    }
  }
}

TEST(Cxf3ExternalProfileFile, DismissedQuestionKeepsTheConditionShown) {
  useBundledEngine();
  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openFromProfile(lutProfile("asked.icc", {}), version));
  ASSERT_NE(document, nullptr);
  bool asked = false;
  // Checks the button for condition 1 and then rejects the window. The load still goes ahead with
  // the choice that was showing, so dismissing the question doesn't cancel the reading.
  answerConditionQuestion(1, true, &asked);
  TestChartInfo chart;
  ASSERT_TRUE(document->loadTestChart(chart, WorkflowKind::PrinterProfilePro));
  EXPECT_TRUE(asked);
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), 1);
}

TEST(Cxf3ExternalProfileFile, ForeignCxfDataIsReadThroughTheA2BWithAMessage) {
  useBundledEngine();
  QString foreign = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"
      "<cc:FileInformation><cc:Creator>Another Maker</cc:Creator></cc:FileInformation></cc:CxF>");
  ToolkitLog log;
  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> document(
      Cxf3ProfileFile::openFromProfile(lutProfile("foreign.icc", foreign.toUtf8()), version));
  // A creator that isn't recognised gives 0, as for measurement files, but a document still comes
  // back because the profile's table can be read without the data.
  EXPECT_EQ(version, 0);
  ASSERT_NE(dynamic_cast<Cxf3ExternalProfileFile*>(document.get()), nullptr);
  EXPECT_TRUE(log.has("Unsupported cxf but continue getting patches"));
  TestChartInfo chart;
  // Called directly with a condition, which avoids the question that loadTestChart would put on
  // screen. The cast relies on the assertion above.
  EXPECT_TRUE(static_cast<Cxf3ExternalProfileFile*>(document.get())->loadFromAToB(chart, 0));
  EXPECT_EQ(chart.getCorePatches().size(), 729);
}

TEST(Cxf3ExternalProfileFile, ProfileWithoutA2BLeavesTheChartAsItWas) {
  useBundledEngine();
  const QString path = profilePathFor("lab.icc");
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsSaveProfileToFile(lab, path.toLocal8Bit().constData());
  cmsCloseProfile(lab);
  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openFromProfile(path, version));
  auto* external = dynamic_cast<Cxf3ExternalProfileFile*>(document.get());
  ASSERT_NE(external, nullptr);

  TestChartInfo chart;
  QList<KvCT::Patch> before;
  // One patch and condition 1 stand for a user's existing chart. The read asks for condition 0, so
  // a chart cleared or changed before the failure was noticed would show in the last two checks.
  before.append(KvCT::Patch());
  before.first().addTargetColor(profileTestValue(KvCT::KvCS_CMYK, {1, 2, 3, 4}));
  chart.setPatches(before, QStringLiteral("Core"));
  chart.setSelectedMeasurementCondition(1);
  EXPECT_FALSE(external->loadFromAToB(chart, 0));
  // This message goes to the program's main log and not to the toolkit's stream. The match stops
  // before the code, which is the engine's to choose.
  EXPECT_TRUE(mainLogContains(QString("Failed to read data from A2B tag for profile %1. Error code: ").arg(path)));
  EXPECT_EQ(chart.getCorePatches().size(), 1);
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), 1);
}

TEST(Cxf3ProfileFile, UnreadableProfilesOpenNoDocument) {
  useBundledEngine();
  const QString garbage = profilePathFor("garbage.icc");
  vdt::test::writeFile(garbage, "not a profile at all");
  const QString truncated = profilePathFor("truncated.icc");
  const QByteArray whole = vdt::test::readFile(lutProfile("whole.icc", {}));
  // An ICC header takes 128 bytes, so 200 bytes keep it and the beginning of the tag table but
  // lose the colour table's data.
  vdt::test::writeFile(truncated, whole.left(200));
  for (const QString& path : {profilePathFor("missing.icc"), garbage}) {
    int version = -1;
    std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openFromProfile(path, version));
    EXPECT_EQ(document, nullptr) << path.toStdString();
  }
  // The engine may open what is left of the header; the table is gone then.
  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> cut(Cxf3ProfileFile::openFromProfile(truncated, version));
  // Both outcomes are accepted: no document at all, or one whose table can't be read and which
  // leaves the chart empty.
  if (auto* external = dynamic_cast<Cxf3ExternalProfileFile*>(cut.get())) {
    TestChartInfo chart;
    EXPECT_FALSE(external->loadFromAToB(chart, 0));
    EXPECT_TRUE(chart.getCorePatches().isEmpty());
  } else {
    EXPECT_EQ(cut, nullptr);
  }

  Cxf3ProfileFile document(KvCT::ColorToolsLogger::getStream(0));
  // Keeping 42 shows that a document without an open profile leaves the output argument alone when
  // it answers false.
  int space = 42;
  EXPECT_FALSE(document.profileColorSpace(space));
  EXPECT_EQ(space, 42);
  UniStringHolder missing(profilePathFor("missing.icc"));
  // The text is handed over together with a path that can't be opened. A failed open must keep
  // neither, so the handle, the text and the name are all still empty afterwards.
  EXPECT_FALSE(document.openProfile(missing, QStringLiteral("text")));
  EXPECT_EQ(document.profile(), 0);
  EXPECT_TRUE(document.cxfText().isEmpty());
  EXPECT_TRUE(document.name().isEmpty());
}
