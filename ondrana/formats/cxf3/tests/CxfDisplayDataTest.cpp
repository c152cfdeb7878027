/*
 * Checks the CxF3 texts written for display work: measurement sets, and display parameters in both
 * the settings text and the full document. Each test selects the bundled engine before anything
 * else, fills plain option or patch objects, serializes them and inspects the resulting text. For
 * the parameters, the text is parsed back into an engine handle, which the test queries through
 * exported engine functions and then releases. The last test compares the two writers line by
 * line, so a change to either one shows up there.
 */
#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "formats/cxf3/tests/CxfSerialTestSupport.h"

#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "settings/OptionLists.h"
#include "engine/VantorUtilities.h"
#include "core/XYZColorValue.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cxftest;
using namespace cxfserialtest;

TEST(CxfDisplayData, DisplayMeasurementSets) {
  useBundledEngine();
  DisplayMeasurementInfo measurements;
  QList<KvCT::Patch> first;
  for (int i = 0; i < 3; ++i) {
    KvCT::Patch patch;
    // The 255.0 keeps the division in floating point: red runs 0, 127.5, 255 for i = 0, 1, 2.
    patch.addTargetColor(new KvCT::RgbColorValue(std::vector<double>{255.0 * i / 2, 128, 0}));
    patch.addMeasuredColor(eIlluminationEmissive,
                           new KvCT::XYZColorValue(std::vector<double>{20.0 + i, 30.0 + i, 10.0 + i}));
    first.append(patch);
  }
  // Set 0 is filled here, and the same index is passed to the serializer below.
  measurements.setPatches(0, first);
  const QString cxf = Cxf3DisplayMeasurementFile::serializeDisplayMeasurementsToCxf(measurements, 0);
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "display.cxf"), "");
  // Objects are named after their group and position.
  EXPECT_TRUE(cxf.contains("Measurement3"));
  // Numbering starts at 1, so three patches end at Measurement3; a fourth name would mean an
  // object without a patch behind it.
  EXPECT_FALSE(cxf.contains("Measurement4"));

  // Targets only: the set is written without readings.
  DisplayMeasurementInfo targetsOnly;
  QList<KvCT::Patch> plain;
  KvCT::Patch patch;
  patch.addTargetColor(new KvCT::RgbColorValue(std::vector<double>{10, 20, 30}));
  plain.append(patch);
  targetsOnly.setPatches(0, plain);
  const QString unmeasured = Cxf3DisplayMeasurementFile::serializeDisplayMeasurementsToCxf(targetsOnly, 0);
  ASSERT_FALSE(unmeasured.isEmpty());
  EXPECT_EQ(validate(unmeasured, "display-targets.cxf"), "");
  // The target name proves the patch was written at all; without it, the missing reading below
  // would also hold for a text with no objects.
  EXPECT_TRUE(unmeasured.contains("Target1"));
  EXPECT_FALSE(unmeasured.contains("Measurement1"));

  // With no patches set, the result is an empty text, not a document without objects.
  DisplayMeasurementInfo none;
  EXPECT_EQ(Cxf3DisplayMeasurementFile::serializeDisplayMeasurementsToCxf(none, 0), "");
}

namespace {

// The display parameters a settings-file text reads back to; the caller
// releases them.
int64_t readBackDisplayParams(const QString& cxf) { return CxfWrapper::instance()->profileParamsFromCxf(cxf); }

QMap<QString, QString> displayParamAttributes(int64_t params) {
  // Starts at a non-zero value so that a call which never sets the error code fails the check
  // below.
  int64_t err = -1;
  const int64_t map =
      engine().call(VDT_FN(KvProfileDisplayParamsGetCustomAttributes), params, &err);
  EXPECT_EQ(err, 0);
  const QMap<QString, QString> pairs = VantorUtilities::fromNameValueMap(map);
  // The map is a handle of its own, released once its pairs are copied out; params stays with the
  // caller.
  engine().call(VDT_FN(KvNameValueMapRelease), map);
  return pairs;
}

}  // namespace

TEST(CxfDisplayData, DisplayParametersWithTheMeasuringModesReadBack) {
  useBundledEngine();
  DisplayProfileOptionsInfo options;
  options.whitePointKind = DisplayProfileOptionsInfo::Measured;
  options.whiteYxy = {1.0, 0.3457, 0.3585};
  // White point and luminance get different sources (2 and 1), so swapping the two attributes
  // would fail the test.
  options.whiteMeasurementSource = 2;
  options.luminanceKind = DisplayProfileOptionsInfo::LuminanceMeasured;
  options.luminance = 110.0;
  options.luminanceMeasurementSource = 1;
  options.gammaKind = DisplayProfileOptionsInfo::GammaCustom;
  options.gammaValue = 2.1;
  options.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
  options.contrastRatio = 500;
  options.veilguard = true;

  const QString cxf = CxfWrapper::instance()->serializeDisplayParamsToCxf(options, WorkflowKind::DisplayProfile);
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "display-params.dpxf"), "");

  const int64_t params = readBackDisplayParams(cxf);
  ASSERT_NE(params, 0);
  // The expected mode texts come from the option list under the same codes set above, so the test
  // follows the list's wording.
  const QMap<int, QString> sources = OptionLists::measureSourceChoices(false);
  const QMap<QString, QString> attributes = displayParamAttributes(params);
  EXPECT_EQ(attributes.value("Whitepoint_Measurement_Mode"), sources.value(2));
  EXPECT_EQ(attributes.value("Luminance_Measurement_Mode"), sources.value(1));
  EXPECT_EQ(attributes.value("ContrastRatioType"), "Custom");
  EXPECT_EQ(attributes.value("Veilguard"), "True");
  int64_t err = -1;
  // The engine has its own type codes: a measured white point reads back as 7 and a measured
  // luminance as 5.
  EXPECT_EQ(engine().call(VDT_FN(KvProfileDisplayParamsGetWhitePointType), params, &err), 7);
  EXPECT_EQ(engine().call(VDT_FN(KvProfileDisplayParamsGetLuminanceType), params, &err), 5);
  EXPECT_EQ(engine().call(VDT_FN(KvProfileDisplayParamsGetTargetLuminosity), params, &err),
            110.0);
  // Compared exactly, so the text must carry enough digits for 2.1 to parse back to the same
  // double.
  EXPECT_EQ(engine().call(VDT_FN(KvProfileDisplayParamsGetGamma), params, &err), 2.1);
  EXPECT_EQ(engine().call(VDT_FN(KvProfileDisplayParamsGetContrastRatio), params, &err), 500.0);
  // The checks since the handle was obtained are EXPECTs, which carry on after a failure, so this
  // release is still reached.
  engine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
}

TEST(CxfDisplayData, DisplayParametersKeepTheToneTargetsAndGiveTheFlagBack) {
  useBundledEngine();
  DisplayProfileOptionsInfo options;
  options.hardwareCalibrated = true;
  options.gammaKind = DisplayProfileOptionsInfo::GammaBt1886;

  const QString cxf = CxfWrapper::instance()->serializeDisplayParamsToCxf(options, WorkflowKind::DisplayProfile);
  ASSERT_FALSE(cxf.isEmpty());
  // The serializer works on the caller's own options object, so the flag must hold its earlier
  // value once the call returns.
  EXPECT_TRUE(options.hardwareCalibrated);
  const int64_t params = readBackDisplayParams(cxf);
  ASSERT_NE(params, 0);
  int64_t err = -1;
  // Written with the tone targets, not the linear-LUT setting.
  EXPECT_EQ(engine().call(VDT_FN(KvProfileDisplayParamsGetApplyLinearVideoLuts), params, &err),
            0);
  EXPECT_EQ(engine().call(VDT_FN(KvProfileDisplayParamsGetGammaType), params, &err), 5);
  // The white point kind was left at its default, which reads back as 0.
  EXPECT_EQ(engine().call(VDT_FN(KvProfileDisplayParamsGetWhitePointType), params, &err), 0);
  engine().call(VDT_FN(KvProfileDisplayParamsRelease), params);

  // A build that fails gives an empty text and still restores the flag.
  options.displayIndex = 99;
  EXPECT_TRUE(CxfWrapper::instance()->serializeDisplayParamsToCxf(options, WorkflowKind::DisplayProfile).isEmpty());
  EXPECT_TRUE(options.hardwareCalibrated);
  // Repeated with the flag off: the earlier value must come back, and code that simply set it to
  // true would pass only the first round.
  options.hardwareCalibrated = false;
  EXPECT_TRUE(CxfWrapper::instance()->serializeDisplayParamsToCxf(options, WorkflowKind::DisplayProfile).isEmpty());
  EXPECT_FALSE(options.hardwareCalibrated);
}

namespace {

// A CxF3 text without its creation time, which two writes a second apart
// give differently.
QStringList linesWithoutTheTime(const QString& text) {
  // [^<]* stops at the closing tag, so nothing beyond the time itself is swallowed.
  static const QRegularExpression time(QStringLiteral("<cc:CreationDate>[^<]*</cc:CreationDate>"));
  // Lines are split first and changed one at a time, so their number and order stay as written.
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    line.replace(time, QStringLiteral("<cc:CreationDate/>"));
  return lines;
}

}  // namespace

// The display settings text is the parameters alone, as the engine marshals
// them; a display document built from the same options is that text with the
// program's stamp (two tags) and the parameters' attributes as the
// document's own, besides the run's colours. Both take the parameters from
// one builder, so the rest is the same line for line.
TEST(CxfDisplayData, TheSettingsTextIsTheDisplayDocumentWithoutItsStampAndAttributes) {
  useBundledEngine();
  DisplayProfileOptionsInfo options;
  options.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
  options.luminance = 140.0;
  options.gammaKind = DisplayProfileOptionsInfo::GammaSrgb;
  options.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
  options.contrastRatio = 800;
  options.veilguard = true;

  const QString settings = CxfWrapper::instance()->serializeDisplayParamsToCxf(options, WorkflowKind::DisplayProfile);
  ASSERT_FALSE(settings.isEmpty());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("patches.dptf"));
  RecordedLog log;
  // Saved without patches, so no colour objects add lines that the settings text lacks.
  DisplayMeasurementInfo none;
  Cxf3DisplayMeasurementFile document(&log.stream);
  ASSERT_TRUE(document.save(options, none, path, false, WorkflowKind::DisplayProfile));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList written = linesWithoutTheTime(QString::fromUtf8(file.readAll()));

  // Both lists keep the order of the file, which the index and the comparison below rely on.
  QStringList extra;
  QStringList shared;
  for (const QString& line : written)
    (line.contains(QLatin1String("<cc:Tag Name=\"VantorApp")) || line.contains(QLatin1String("<kv:CustomAttributes "))
         ? extra
         : shared)
        << line;
  // An ASSERT, because extra[2] is read next and needs all three lines: the two tags, then the
  // attributes.
  ASSERT_EQ(extra.size(), 3) << written.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(extra[2].contains(QLatin1String("Veilguard=\"True\""))) << extra[2].toStdString();
  // List equality covers order, count and indentation as well as content.
  EXPECT_EQ(shared, linesWithoutTheTime(settings));
}
