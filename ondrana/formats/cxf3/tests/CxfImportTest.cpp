/*
 * Drives the CxF3 import through CxfWrapper and checks what the caller gets back: patches,
 * attributes, the calibration standard in effect, and the questions, messages and log lines
 * produced on the way. Most of the flow runs from a chart file written to a temporary folder,
 * through an engine stream, to patches whose spectra are compared with those written or with the
 * calibration library's own transform. Answers are scripted and messages recorded by objects that
 * must exist before the wrapper is called. Helper entry points such as the chooser, the in-place
 * conversion and the text form are also called directly. Failure cases check both the reported
 * reason and that the caller's data stay as they were.
 */
#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/tests/CxfImportTestSupport.h"

#include "core/ColorValue.h"
#include "app/Customization.h"
#include "engine/Exception.h"
#include "core/PatchVec.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"

#include <QFile>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>

using namespace cxfimporttest;

namespace {

// The spectrum of a patch's measured value of the condition; empty when none.
std::vector<double> measuredSpectrum(const KvCT::Patch& patch, eIlluminationMode condition,
                                     int* standard = nullptr) {
  // The three pointers are filled one after the other, each lookup working on the result of the
  // one before, so the short-circuit order below may not be changed.
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value) ||
      !value->toSpectral(spectral))
    return {};
  // Reached when a spectrum was found. Otherwise the caller's variable keeps its value, which is
  // why the tests preset it to -1 and so notice a missing spectrum.
  if (standard)
    *standard = int(spectral->calibrationStandard());
  return spectral->coordinates();
}

// The size check guards the indexing in the loop. As a fatal assertion inside a helper it ends
// this function but not the calling test, which goes on to its next line. A missing spectrum
// arrives here as an empty vector and fails on size, 0 against 36 for example.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << "value " << i;
}

// What one import leaves with its caller. The defaults describe a failed import, so an early
// return needs no further filling in.
struct ImportResult {
  bool ok = false;
  QList<KvCT::Patch> patches;
  QMap<QString, QString> attributes;
  eDeviceCalibrationStandard from = kCalibrationStandardUnknown;
};

// Opens the file as a stream, reads the measurements from it and closes it. The tests look at the
// patches after the stream is closed, so the patches have to stand without it.
ImportResult importFile(const QString& path, bool anchor, eDeviceCalibrationStandard to, int workflowType) {
  ImportResult result;
  // A marker entry: a successful import replaces the map and the entry is gone, a failed one must
  // leave it in place.
  result.attributes.insert(QStringLiteral("Before"), QStringLiteral("kept on failure"));
  const int64_t stream = CxfWrapper::instance()->validateCxfFile(path);
  // A non-fatal check with a return of its own, because gtest's ASSERT macros can't be used in a
  // function that returns a value. A stream of 0 means the file was not opened, so there is
  // nothing to close.
  EXPECT_NE(stream, 0);
  if (!stream)
    return result;
  result.ok = CxfWrapper::instance()->deSerializeMeasurementsFromCxf(
      stream, result.patches, result.attributes, result.from, anchor, to, toWorkflowKind(workflowType));
  CxfWrapper::instance()->closeStream(stream);
  return result;
}

}  // namespace

// A printer file in FmDI, imported where KvGA is recommended: the user either
// keeps the data as FmDI (declared, no conversion) or converts them to KvGA;
// the converted spectra are exactly what the calibration library makes.
TEST(CxfImport, DifferentStandardDeclaredOrConverted) {
  // Each test loads the engines itself, so that one can run alone under a filter without relying
  // on an earlier one.
  loadEngines();
  const auto spectra = sampleSpectra(3);
  const QString file = writeMeasurementFile(QStringLiteral("fmdi.cxf"), spectra, QStringLiteral("FmDI"));
  // The same file is imported once per row. The first field is what the scripted user picks in the
  // dialog, the second the standard the patches must carry afterwards.
  const struct {
    int conversion;
    eDeviceCalibrationStandard expected;
  } cases[] = {{kCalibrationStandardKvGA, kCalibrationStandardKvGA}, {kCalibrationStandardFmDI, kCalibrationStandardFmDI},
               {kCalibrationStandardKvDI, kCalibrationStandardKvDI}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.conversion);
    ScriptedQuestions questions;
    // The script has to be ready before the import, since the dialog is answered during that call.
    // With -1 for the declared standard the spectra are still treated as FmDI, the file's own
    // standard, as the source code 1 passed to calTransform below shows.
    questions.acceptWith(-1, c.conversion);
    const ImportResult result = importFile(file, false, kCalibrationStandardKvGA, 5);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(questions.declareDialogs.size(), 1u);
    const ShownDeclareDialog& shown = questions.declareDialogs[0];
    EXPECT_EQ(shown.title, "Import and Convert Measurements");
    EXPECT_EQ(shown.fieldLabel, "Measurement file:");
    EXPECT_EQ(shown.message, "Ondrana recommends measurements that are calibrated to the KvGA - Korvel standard here. "
                             "The measurement file you want to import uses a different standard.");
    // The file states its standard, so there is a single entry to declare; the choice left to the
    // user lies in the conversions.
    EXPECT_EQ(shown.declared, QStringList{"FmDI - Fennimar"});
    EXPECT_EQ(shown.declaredCurrent, "FmDI - Fennimar");
    // The texts are compared exactly, including the blank that ends the last entry.
    EXPECT_EQ(shown.conversions, (QStringList{"KvGA (recommended)", "FmDI (no conversion)", "KvDI "}));
    EXPECT_EQ(shown.conversionCurrent, "KvGA (recommended)");

    // This reports the standard after the import, not the one found in the file: the FmDI file
    // gives KvGA when conversion to KvGA was picked.
    EXPECT_EQ(result.from, c.expected);
    EXPECT_EQ(result.attributes.value("Printer"), "Press 7");
    EXPECT_FALSE(result.attributes.contains("Before"));
    ASSERT_EQ(result.patches.size(), 3);
    for (int p = 0; p < 3; ++p) {
      int standard = -1;
      const std::vector<double> imported = measuredSpectrum(result.patches[p], eIlluminationM2, &standard);
      // The application's enum and the library number the standards differently, so the choice is
      // translated first. Picking KvDI gives 0 and the expected spectrum is calTransform(spectrum,
      // 1, 0); picking FmDI gives 1, equal to the source, and the spectrum must come back as
      // written.
      EXPECT_EQ(standard, int(c.expected));
      // Library codes: 0 KvDI, 1 FmDI, 2 KvGA.
      const int libraryTo = c.conversion == kCalibrationStandardKvGA ? 2 : c.conversion == kCalibrationStandardKvDI ? 0 : 1;
      const std::vector<double> expected =
          libraryTo == 1 ? spectra[size_t(p)] : calTransform(spectra[size_t(p)], 1, libraryTo);
      expectNear(imported, expected);
      // Without this check the comparison above would also pass if import and library transform
      // both left the spectrum alone. The threshold of 1e-5 lies well above the 1e-9 that
      // expectNear tolerates.
      if (c.conversion != kCalibrationStandardFmDI) {
        EXPECT_GT(std::fabs(imported[0] - spectra[size_t(p)][0]), 1e-5) << "really converted";
      }
      // The device colour has to survive beside the measured one, whether or not the spectra were
      // converted.
      KvCT::ColorValue* target = nullptr;
      ASSERT_TRUE(result.patches[p].targetColor(target));
      EXPECT_EQ(target->colorSpace(), KvCT::KvCS_CMYK);
    }
  }
}

// UV-included and visible-only readings in KvDI: both conditions convert.
TEST(CxfImport, UvAndVisibleReadingsConvertTogether) {
  loadEngines();
  const auto vis = sampleSpectra(4);
  const auto uv = sampleSpectra(4, 36);
  // The UV-included set gets 0.05 added to its fourth value, so that it differs from the visible
  // set for certain. If the import swapped M0 and M2, or converted one and copied it to the other,
  // the comparisons below would fail.
  std::vector<std::vector<double>> m0 = uv;
  for (auto& spectrum : m0)
    spectrum[3] += 0.05;
  const QString file = writeMeasurementFile(QStringLiteral("kvdi.cxf"), vis, QStringLiteral("KvDI"), &m0);
  ScriptedQuestions questions;
  questions.acceptWith(-1, kCalibrationStandardKvGA);
  const ImportResult result = importFile(file, false, kCalibrationStandardKvGA, 5);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.from, kCalibrationStandardKvGA);
  ASSERT_EQ(result.patches.size(), 4);
  for (int p = 0; p < 4; ++p) {
    // The source code is 0 (KvDI) and the target 2 (KvGA) for both conditions, but each starts
    // from its own readings.
    expectNear(measuredSpectrum(result.patches[p], eIlluminationM0), calTransform(m0[size_t(p)], 0, 2));
    expectNear(measuredSpectrum(result.patches[p], eIlluminationM2), calTransform(vis[size_t(p)], 0, 2));
  }
}

// Data the calibration library cannot convert (no wavelength layout for 37
// values) keep the declared standard, and are labelled with it.
TEST(CxfImport, UnconvertibleSpectraKeepTheirStandard) {
  loadEngines();
  const auto spectra = sampleSpectra(2, 37);
  const QString file = writeMeasurementFile(QStringLiteral("odd.cxf"), spectra, QStringLiteral("FmDI"));
  ScriptedQuestions questions;
  questions.acceptWith(-1, kCalibrationStandardKvGA);
  const ImportResult result = importFile(file, false, kCalibrationStandardKvGA, 5);
  ASSERT_TRUE(result.ok);
  // The user picked KvGA and the import succeeds, yet the result is FmDI. A caller must therefore
  // read the returned standard and not assume that the choice was carried out.
  EXPECT_EQ(result.from, kCalibrationStandardFmDI);
  ASSERT_EQ(result.patches.size(), 2);
  for (int p = 0; p < 2; ++p) {
    int standard = -1;
    expectNear(measuredSpectrum(result.patches[p], eIlluminationM2, &standard), spectra[size_t(p)]);
    EXPECT_EQ(standard, int(kCalibrationStandardFmDI));
  }
  // The numbers in this log line are not the library codes, in which the step from FmDI to KvGA
  // would read 1 to 2.
  EXPECT_TRUE(mainLogHas("could not be converted from calibration standard 2 to 1"));
}

// A refused question and a standard the engine cannot read both end with a
// critical message and leave the caller's list and attributes as they were.
TEST(CxfImport, RefusalOrUnreadableStandardImportsNothing) {
  loadEngines();
  const QString fmdi = writeMeasurementFile(QStringLiteral("refused.cxf"), sampleSpectra(3), QStringLiteral("FmDI"));
  // Device colours only in "Measurement": its values have no measurement
  // condition, so no calibration standard can be read.
  const QString unreadable = writeMeasurementFile(
      QStringLiteral("unreadable.cxf"), {}, QString(), nullptr, [](CxfIO& document) {
        // The same CMYK colours serve both groups, so the file has a measurement group of the
        // right size and fails on the missing standard, not on a missing or short group.
        Colors targets(sampleCmyk(3), 9);
        document.addColors(QStringLiteral("Target"), targets.data(), targets.count(), 0);
        document.addColors(QStringLiteral("Measurement"), targets.data(), targets.count(), 0);
      });
  // The first file fails because the scripted user refuses, the second because no standard can be
  // read from it.
  const struct {
    QString file;
    QString message;
  } cases[] = {{fmdi, "User canceled command."},
               {unreadable, "Error reading the calibration standard from the CxF file.\nError: 100"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    ScriptedQuestions questions;  // refuses
    // Made anew on each pass, so the count of one message below belongs to this row alone.
    RecordedMessages messages;
    const ImportResult result = importFile(c.file, false, kCalibrationStandardKvGA, 5);
    EXPECT_FALSE(result.ok);
    // By the time the import fails the file has been opened and holds readable targets. The
    // caller's list may be filled only once the standard is settled, or a refusal would leave a
    // chart without measurements behind.
    EXPECT_TRUE(result.patches.isEmpty()) << "nothing imported, not even the targets";
    EXPECT_EQ(result.attributes.value("Before"), "kept on failure");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.kinds[0], MessagePresenter::Kind::Critical);
    EXPECT_EQ(messages.texts[0], c.message);
    EXPECT_EQ(messages.titles[0], Customization::instance()->applicationName());
  }
}

// Settled cases ask nothing: KvGA data outside an anchor, display workflows
// (labelled 6, unconverted), an anchor's own known standard.
TEST(CxfImport, SettledStandardsAskNothing) {
  loadEngines();
  const auto spectra = sampleSpectra(2);
  const QString kvga = writeMeasurementFile(QStringLiteral("kvga.cxf"), spectra, QStringLiteral("KvGA"));
  const QString fmdi = writeMeasurementFile(QStringLiteral("fmdi2.cxf"), spectra, QStringLiteral("FmDI"));
  // Each row has a different workflow number, so the trace below is enough to tell which row
  // failed. In the last row the anchor keeps FmDI although KvGA is the recommended standard passed
  // in.
  const struct {
    QString file;
    bool anchor;
    int workflow;
    eDeviceCalibrationStandard expected;
  } cases[] = {{kvga, false, 5, kCalibrationStandardKvGA},
               {fmdi, false, 2, eDeviceCalibrationStandard(6)},
               {fmdi, false, 11, eDeviceCalibrationStandard(6)},
               {fmdi, true, 7, kCalibrationStandardFmDI}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workflow);
    // No answer is scripted, so a dialog shown by mistake would be refused and the import would
    // fail, besides being recorded in declareDialogs.
    ScriptedQuestions questions;
    const ImportResult result = importFile(c.file, c.anchor, kCalibrationStandardKvGA, c.workflow);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(questions.declareDialogs.empty());
    EXPECT_EQ(result.from, c.expected);
    ASSERT_EQ(result.patches.size(), 2);
    // The spectrum has to equal the one written, which shows that a new label such as 6 comes
    // without a conversion.
    expectNear(measuredSpectrum(result.patches[1], eIlluminationM2), spectra[1]);
  }
}

// A file without a known standard: the import dialog lists every standard
// and adds the hint; without spectra the declare dialog is shown.
TEST(CxfImport, UnknownStandardIsDeclared) {
  loadEngines();
  ScriptedQuestions questions;
  questions.acceptWith(kCalibrationStandardNIST, -1);
  // Both variables are passed in and written back: the recommended target goes in through one, the
  // standard known so far through the other.
  int to = kCalibrationStandardKvGA, from = kCalibrationStandardUnknown;
  ASSERT_TRUE(
      CxfWrapper::instance()->chooseCalibrationStandard(to, from, false, false, WorkflowKind::PrinterProfileEasy));
  // Without spectra the declared standard comes back in the target, and the source stays unknown.
  // Here the target goes from KvGA to NIST. With spectra, as in the second part of this test, the
  // declared standard comes back in the source instead.
  EXPECT_EQ(to, int(kCalibrationStandardNIST));
  EXPECT_EQ(from, int(kCalibrationStandardUnknown));
  ASSERT_EQ(questions.declareDialogs.size(), 1u);
  EXPECT_EQ(questions.declareDialogs[0].title, "Declare and Convert Measurements");
  EXPECT_EQ(questions.declareDialogs[0].fieldLabel, "Declare as calibration:");
  EXPECT_EQ(questions.declareDialogs[0].message,
            "The measurement file you want to import cannot be converted to another standard because spectral data "
            "is not available.\n\nIf you know the calibration, you can declare it here.");
  EXPECT_EQ(questions.declareDialogs[0].declaredCurrent, "Unknown");
  EXPECT_EQ(questions.declareDialogs[0].declared.size(), 6);

  // Created while the first script still exists. The dialog is recorded in this object, so the
  // latest one made is the one that answers.
  ScriptedQuestions spectral;
  spectral.acceptWith(kCalibrationStandardKvDI, kCalibrationStandardKvGA);
  to = kCalibrationStandardKvGA;
  from = kCalibrationStandardUnknown;
  ASSERT_TRUE(CxfWrapper::instance()->chooseCalibrationStandard(to, from, true, true, WorkflowKind::PrinterQA));
  // Declared as KvDI and to be converted to KvGA: this time source and target both carry an
  // answer, and they differ.
  EXPECT_EQ(from, int(kCalibrationStandardKvDI));
  EXPECT_EQ(to, int(kCalibrationStandardKvGA));
  ASSERT_EQ(spectral.declareDialogs.size(), 1u);
  EXPECT_EQ(spectral.declareDialogs[0].fieldLabel, "Reference measurement:");
  EXPECT_TRUE(spectral.declareDialogs[0].message.endsWith("does not use a known standard.\n\nIf you know the "
                                                          "calibration, you can declare it here."));
  EXPECT_FALSE(spectral.declareDialogs[0].declared.contains("Unknown")) << "an anchor is never unknown";

  // Known standards without spectra stay as they are, unasked.
  ScriptedQuestions none;
  to = kCalibrationStandardKvGA;
  from = kCalibrationStandardNIST;
  ASSERT_TRUE(
      CxfWrapper::instance()->chooseCalibrationStandard(to, from, false, false, WorkflowKind::PrinterProfileEasy));
  // With no spectra there is nothing to convert, so the target is set to the known source: KvGA
  // goes in and NIST comes out.
  EXPECT_EQ(to, int(kCalibrationStandardNIST));
  EXPECT_TRUE(none.declareDialogs.empty());
}

TEST(CxfImport, ConvertToKvGAMatchesTheLibrary) {
  loadEngines();
  const auto spectra = sampleSpectra(3);
  Colors colors(spectra, 12);
  RecordedMessages messages;
  // The conversion works in place: the handles passed in hold the KvGA spectra afterwards, while
  // the local vector keeps the KvDI values to compare with.
  ASSERT_TRUE(CxfWrapper::instance()->convertToKvGA(colors.data(), colors.count(), kCalibrationStandardKvDI));
  for (int i = 0; i < 3; ++i)
    expectNear(cxftest::coordinates(colors.handles[size_t(i)], 36), calTransform(spectra[size_t(i)], 0, 2));
  EXPECT_TRUE(messages.texts.isEmpty());

  // An empty group returns false just as a failure does, so the return value alone doesn't tell
  // the two apart; the absence of a message does.
  EXPECT_FALSE(CxfWrapper::instance()->convertToKvGA(colors.data(), 0, kCalibrationStandardFmDI));
  EXPECT_TRUE(messages.texts.isEmpty()) << "nothing to convert is no error";

  EXPECT_FALSE(CxfWrapper::instance()->convertToKvGA(colors.data(), colors.count(), kCalibrationStandardNIST));
  // The recorder has been collecting since before the first call, so a count of one also confirms
  // that the two earlier calls stayed silent.
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_EQ(messages.texts[0], "Unsupported transformation from '4' to KvGA.");
}

// A group whose colours differ in length is refused before any is touched.
TEST(CxfImport, ConvertToKvGAChecksEveryColoursLength) {
  loadEngines();
  // The first colour has 36 values and the second 41, so a check that looked at the first colour
  // alone would let the group through.
  Colors colors({sampleSpectra(1, 36)[0], sampleSpectra(1, 41)[0]}, 12);
  const std::vector<double> first = cxftest::coordinates(colors.handles[0], 36);
  RecordedMessages messages;
  EXPECT_FALSE(CxfWrapper::instance()->convertToKvGA(colors.data(), colors.count(), kCalibrationStandardFmDI));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_EQ(messages.texts[0], "Could not convert to KvGA: color[1] has 41 values, 36 expected.");
  // Compared exactly, without a tolerance, because the colour must not have been written at all.
  // As the conversion is in place, a length check made colour by colour would leave color[0] in
  // KvGA and color[1] in FmDI within one group.
  EXPECT_EQ(cxftest::coordinates(colors.handles[0], 36), first);
}

// One script object serves all the questions. Its answer is changed before each call and its
// records grow, which is why the checks look at the last entry.
TEST(CxfImport, QuestionsToTheUser) {
  loadEngines();
  ScriptedQuestions questions;
  questions.accept = true;
  questions.pickIndex = 1;
  QString chosen = "unchanged";
  ASSERT_TRUE(CxfWrapper::instance()->askMeasurementDataType({"M0_Measurement", "M2_UV_Cut"}, chosen));
  // The dialog shows the names with blanks for underscores, but the caller gets the original name:
  // index 1 is shown as "M2 UV Cut" and returned as "M2_UV_Cut".
  EXPECT_EQ(chosen, "M2_UV_Cut");
  EXPECT_EQ(questions.pickerItems, (QStringList{"M0 Measurement", "M2 UV Cut"}));
  EXPECT_EQ(questions.pickerTitle, " Select measurement data");
  questions.accept = false;
  chosen = "unchanged";
  EXPECT_FALSE(CxfWrapper::instance()->askMeasurementDataType({"A_B"}, chosen));
  // A refused picker leaves the caller's string alone, so a preset value survives it.
  EXPECT_EQ(chosen, "unchanged");

  questions.answer = CxfImportQuestions::Button::Yes;
  EXPECT_TRUE(CxfWrapper::instance()->askConvertToKvGA("FmDI"));
  EXPECT_EQ(questions.questions.last(), "The calibration standard for the colors you want to import is 'FmDI'.\n\n"
                                        "Convert colors to the KvGA standard (recommended)?");
  // The default button is No even though the text recommends converting, so conversion needs a
  // deliberate Yes.
  EXPECT_EQ(questions.questionDefaults.back(), CxfImportQuestions::Button::No);
  EXPECT_TRUE(questions.questionOffersCancel.back());
  questions.answer = CxfImportQuestions::Button::No;
  EXPECT_FALSE(CxfWrapper::instance()->askConvertToKvGA("FmDI"));
  questions.answer = CxfImportQuestions::Button::Cancel;
  // No and Cancel differ: No returns false and the import can go on unconverted, whereas Cancel
  // throws. A caller has to be ready for the exception as well as for both results.
  EXPECT_THROW(CxfWrapper::instance()->askConvertToKvGA("FmDI"), Exception);

  questions.answer = CxfImportQuestions::Button::Yes;
  EXPECT_TRUE(CxfWrapper::instance()->askContinueImport("NIST", "Measured elsewhere."));
  EXPECT_EQ(questions.questions.last(),
            "Ondrana recommends KvGA color measurements.\n\nMeasured elsewhere.\n\nContinue to import as NIST?");
  EXPECT_FALSE(questions.questionOffersCancel.back());
  questions.answer = CxfImportQuestions::Button::No;
  // There is no Cancel button here, and No itself throws instead of returning false.
  EXPECT_THROW(CxfWrapper::instance()->askContinueImport("NIST", QString()), Exception);
  // With an empty remark its paragraph disappears together with its blank lines, so the two fixed
  // sentences are parted by one blank line and not by several.
  EXPECT_EQ(questions.questions.last(), "Ondrana recommends KvGA color measurements.\n\nContinue to import as NIST?");
}

// Without the program's dialogs nothing is shown: every question is
// declined, a yes/no/cancel one cancelled, the condition is M0 and a
// critical message goes to the main log only.
TEST(CxfImport, WithoutTheProgramsDialogsTheQuestionsAreAnsweredHeadless) {
  loadEngines();
  // Kept before the switch, because once the program's questions are set to null current() gives
  // the headless ones and this object couldn't be found again.
  CxfImportQuestions& program = CxfImportQuestions::current();
  CxfImportQuestions::setProgramQuestions(nullptr);
  RecordedMessages messages;
  QString chosen = "unchanged";
  EXPECT_FALSE(CxfWrapper::instance()->askMeasurementDataType({"M0_Measurement", "M2_UV_Cut"}, chosen));
  EXPECT_EQ(chosen, "unchanged");
  EXPECT_THROW(CxfWrapper::instance()->askConvertToKvGA("FmDI"), Exception);
  EXPECT_THROW(CxfWrapper::instance()->askContinueImport("NIST", QString()), Exception);
  int to = kCalibrationStandardKvGA;
  int from = kCalibrationStandardFmDI;
  // FmDI data with spectra and KvGA recommended would bring up the dialog, as in the import tests;
  // headless the question counts as declined and the result is false.
  EXPECT_FALSE(CxfWrapper::instance()->chooseCalibrationStandard(to, from, true, false, WorkflowKind::Unknown));
  EXPECT_EQ(CxfImportQuestions::current().measurementCondition(), 0);
  CxfImportQuestions::current().critical("Verdanto Display", "A headless critical message.");
  // The recorder stands where message boxes would be seen. It stays empty although a critical
  // message was sent, and the text is looked for in the log instead.
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(mainLogHas("Verdanto Display: A headless critical message."));
  // The questions object is shared by the whole program, so it has to be put back for the tests
  // that follow. The checks above are all non-fatal for that reason: a fatal one would leave the
  // test early and skip this line.
  CxfImportQuestions::setProgramQuestions(&program);
}

// Colours through a profile: L*a*b* gives (L*a*b*, device), a spectrum
// (spectrum, L*a*b*, device); a colour of another space is left out.
TEST(CxfImport, ColoursToDeviceValuesThroughAProfile) {
  loadEngines();
  const QString profile = vdt::test::makeTempFolder(QStringLiteral("cxfimport")) + "/srgb.icc";
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  // The wrapper takes a profile path, not a handle, so the profile has to be on disk before the
  // call.
  ASSERT_TRUE(cmsSaveProfileToFile(srgb, profile.toLocal8Bit().constData()));
  cmsCloseProfile(srgb);
  Colors xyz({{0.4, 0.3, 0.2}}, 0);
  Colors lab({{50.0, 10.0, -10.0}}, 1);
  Colors spectral(sampleSpectra(1), 12);
  // The vector holds plain handles, so the three Colors objects have to outlive the call that uses
  // them.
  const QVector<int64_t> colors{xyz.handles[0], lab.handles[0], spectral.handles[0]};
  QList<KvCT::Patch> patches;
  EXPECT_TRUE(CxfWrapper::instance()->colorsToDeviceFromKvColorRef(colors, profile, patches));
  // Three colours go in and two patches come out, and the call still returns true. Indices shift
  // as a result: the XYZ colour at 0 is dropped, so patches[0] belongs to the L*a*b* colour at 1
  // and patches[1] to the spectrum at 2.
  ASSERT_EQ(patches.size(), 2);
  EXPECT_EQ(patches[0].targetCount(), 2);
  EXPECT_EQ(patches[1].targetCount(), 3);
  KvCT::ColorValue* device = nullptr;
  // The device value comes last. For the L*a*b* patch with its two targets that is index 1, and
  // its space is RGB because the profile is sRGB.
  ASSERT_TRUE(patches[0].targetColorByIndex(1, device));
  EXPECT_EQ(device->colorSpace(), KvCT::KvCS_RGB);
  EXPECT_TRUE(mainLogHas("; color 0 ignored."));
}

// The measurement colours of every group of a file: spectra preferred,
// device groups passed over.
TEST(CxfImport, MeasurementColoursOfAFile) {
  loadEngines();
  const QString profile = vdt::test::makeTempFolder(QStringLiteral("cxfimport")) + "/srgb2.icc";
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  ASSERT_TRUE(cmsSaveProfileToFile(srgb, profile.toLocal8Bit().constData()));
  cmsCloseProfile(srgb);
  const QString file = writeMeasurementFile(QStringLiteral("colours.cxf"), sampleSpectra(3), QStringLiteral("KvGA"));
  QList<KvCT::Patch> patches;
  ASSERT_TRUE(CxfWrapper::instance()->readMeasurementColorsFromFile(profile, file, patches));
  // The file also holds a group of CMYK targets; three patches and not six show that it was passed
  // over.
  ASSERT_EQ(patches.size(), 3);
  KvCT::ColorValue* first = nullptr;
  // The colours read arrive as targets of the new patches, not as measured values, so they are
  // fetched with targetColor.
  ASSERT_TRUE(patches[0].targetColor(first));
  EXPECT_EQ(first->colorSpace(), KvCT::KvCS_Spectral);

  QList<KvCT::Patch> none;
  // The profile is present and the chart file is not, so the failure and its log line concern the
  // chart alone.
  EXPECT_FALSE(CxfWrapper::instance()->readMeasurementColorsFromFile(profile, file + ".missing", none));
  EXPECT_TRUE(mainLogHas("CxF3 file not found: '" + file + ".missing'"));
}

TEST(CxfImport, FilesAndTextsIntoStreams) {
  loadEngines();
  const QString file = writeMeasurementFile(QStringLiteral("text.cxf"), sampleSpectra(2), QStringLiteral("KvGA"));
  QString text;
  ASSERT_TRUE(CxfWrapper::instance()->readCxfFile(file, text));
  // Reading to text and then parsing takes the same file to a stream in two steps, where
  // validateCxfFile does it in one. Both report failure with a stream of 0.
  const int64_t stream = CxfWrapper::instance()->parseCxfText(text);
  ASSERT_NE(stream, 0);
  QVector<int64_t> colors;
  ASSERT_TRUE(CxfWrapper::instance()->readMeasurementColors(stream, colors));
  EXPECT_EQ(colors.size(), 2);
  // The handles read from a stream belong to the caller and have to be released by hand, unlike
  // those kept in a Colors object.
  cxftest::releaseColors(colors.constData(), int32_t(colors.size()));
  CxfWrapper::instance()->closeStream(stream);

  EXPECT_EQ(CxfWrapper::instance()->validateCxfFile(file + ".none"), 0);
  EXPECT_TRUE(mainLogHas("CxF3 file not found: " + file + ".none"));
  const QString damaged = file + ".damaged";
  QFile out(damaged);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // Half the document leaves its root element unclosed, so the XML parser must reject it.
  out.write(text.toUtf8().left(text.size() / 2));
  // Closed before the check, because QFile buffers its writes and the file is opened again by its
  // path.
  out.close();
  EXPECT_EQ(CxfWrapper::instance()->validateCxfFile(damaged), 0);
  EXPECT_TRUE(mainLogHas("while parsing Cxf3 file: " + damaged));
  // This text is well-formed XML, so it is refused for its content and not for its syntax, unlike
  // the damaged file above.
  EXPECT_EQ(CxfWrapper::instance()->parseCxfText("<not cxf/>"), 0);
  EXPECT_FALSE(CxfWrapper::instance()->readCxfFile(file + ".none", text));
  EXPECT_TRUE(mainLogHas("Unable to load file: " + file + ".none"));
}

// The text form: what the engine's measurement writer made reads back as
// targets, M2 measurements and attributes.
TEST(CxfImport, MeasurementTextRoundTrip) {
  loadEngines();
  const auto spectra = sampleSpectra(2);
  Colors targets(sampleCmyk(2), 9);
  Colors m2(spectra, 12);
  int64_t err = 0, message = 0;
  const int64_t map = cxftest::makeMap({{"Key", "Value"}});
  // Declared before the document that keeps its address, and so destroyed after it.
  LogStream log(QStringLiteral("CxfImportTest"));
  CxfIO document(&log);
  ASSERT_TRUE(engineOk(engine().call(VDT_FN(KvCxf3AddMeasurementDataWithCustomAttributes), document.stream(), m2.count(), m2.data(),
                           targets.data(), int64_t(0), map, &message, &err),
                       err));
  // The map is needed for the engine call alone; the attributes are in the document by now and are
  // read back from its text below.
  cxftest::releaseMap(map);
  const QString text = document.toText();
  QList<KvCT::Patch> patches;
  QMap<QString, QString> attributes;
  // This form takes neither a recommended standard nor a workflow, so no question is scripted and
  // the spectra must come back unconverted.
  ASSERT_TRUE(CxfWrapper::instance()->deSerializeMeasurementsFromCxf(text, patches, attributes));
  ASSERT_EQ(patches.size(), 2);
  expectNear(measuredSpectrum(patches[1], eIlluminationM2), spectra[1]);
  EXPECT_EQ(attributes.value("Key"), "Value");

  QList<KvCT::Patch> untouched;
  QMap<QString, QString> kept{{"A", "B"}};
  // The first 40 characters are no complete document. The list and the map are fresh ones with
  // known contents, so that a partly filled result would show.
  EXPECT_FALSE(CxfWrapper::instance()->deSerializeMeasurementsFromCxf(text.left(40), untouched, kept));
  EXPECT_TRUE(untouched.isEmpty());
  EXPECT_EQ(kept.value("A"), "B");
}

TEST(CxfImport, DeclareAndConvertOverAList) {
  loadEngines();
  const auto spectra = sampleSpectra(1);
  Colors m2(spectra, 12);
  QList<KvCT::Patch> patches;
  // The wrapper object works on the list it was given: the measurement added through it is read
  // from patches below. The list starts empty, so adding one measurement also creates the patch.
  KvCT::PatchVec list(patches);
  // The array of 64-bit handles is read as an array of colour pointers, which holds as long as
  // handle and pointer have the same width.
  ASSERT_TRUE(list.kvAddMeasurements(eIlluminationM2, reinterpret_cast<_KvColor* const*>(m2.data()), 1));
  // The first standard is what the caller declares the data to be, the second what they become,
  // both in place. Declared as FmDI and converted to KvGA, the spectrum must equal the library's
  // transform from 1 to 2.
  EXPECT_TRUE(CxfWrapper::declareAndConvertCalibration(patches, kCalibrationStandardFmDI, kCalibrationStandardKvGA));
  int standard = -1;
  expectNear(measuredSpectrum(patches[0], eIlluminationM2, &standard), calTransform(spectra[0], 1, 2));
  EXPECT_EQ(standard, int(kCalibrationStandardKvGA));
}

// UV-included readings need visible-only readings of the same count; either
// fault ends the import before anything is asked or set.
TEST(CxfImport, UvReadingsWithoutMatchingVisibleReadingsFail) {
  loadEngines();
  // No spectra are passed, so the groups come from the function given last. The group name decides
  // the condition: "UVMeasurement" for UV-included readings, "VISMeasurement" for visible-only
  // ones.
  const QString noVisible = writeMeasurementFile(QStringLiteral("uvonly.cxf"), {}, QString(), nullptr, [](CxfIO& d) {
    Colors targets(sampleCmyk(2), 9);
    Colors uv(sampleSpectra(2), 12);
    d.addColors(QStringLiteral("Target"), targets.data(), targets.count(), 0);
    d.addColors(QStringLiteral("UVMeasurement"), uv.data(), uv.count(), 0);
  });
  // Here both groups are present, with two UV readings against one visible one; pairing them by
  // index would run past the shorter group.
  const QString fewerVisible = writeMeasurementFile(QStringLiteral("uvvis.cxf"), {}, QString(), nullptr, [](CxfIO& d) {
    Colors targets(sampleCmyk(2), 9);
    Colors uv(sampleSpectra(2), 12);
    Colors vis(sampleSpectra(1), 12);
    d.addColors(QStringLiteral("Target"), targets.data(), targets.count(), 0);
    d.addColors(QStringLiteral("UVMeasurement"), uv.data(), uv.count(), 0);
    d.addColors(QStringLiteral("VISMeasurement"), vis.data(), vis.count(), 0);
  });
  const struct {
    QString file;
    QString logged;
  } cases[] = {{noVisible, "reading Visible (non-UV) measurements from CxF3 file."},
               {fewerVisible, "UV-include measurement count 2 differs from UV-exclude measurement count 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged.toStdString());
    ScriptedQuestions questions;
    const ImportResult result = importFile(c.file, false, kCalibrationStandardKvGA, 5);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.patches.isEmpty());
    // An empty record of dialogs shows that the counts are checked first: the user isn't asked
    // about a standard for data that can't be imported.
    EXPECT_TRUE(questions.declareDialogs.empty());
    EXPECT_TRUE(mainLogHas(c.logged));
  }
}

// The chart form appends the colours and tells the standard of the spectra.
TEST(CxfImport, MeasurementColoursOfAFileWithTheirStandard) {
  loadEngines();
  const QString profile = vdt::test::makeTempFolder(QStringLiteral("cxfimport")) + "/srgb3.icc";
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  ASSERT_TRUE(cmsSaveProfileToFile(srgb, profile.toLocal8Bit().constData()));
  cmsCloseProfile(srgb);
  const QString file = writeMeasurementFile(QStringLiteral("fmdi3.cxf"), sampleSpectra(2), QStringLiteral("FmDI"));
  QList<KvCT::Patch> patches;
  // An empty patch put in beforehand tells appending from replacing: 1 + 2 gives 3, where a
  // replaced list would have 2.
  patches << KvCT::Patch();
  int state = -1;
  ASSERT_TRUE(CxfWrapper::instance()->readMeasurementColorsFromFile(profile, file, nullptr, patches, state));
  EXPECT_EQ(patches.size(), 3);
  EXPECT_EQ(state, int(kCalibrationStandardFmDI));

  state = -1;
  EXPECT_FALSE(CxfWrapper::instance()->readMeasurementColorsFromFile(profile, file + ".gone", nullptr, patches, state));
  // On failure neither the list nor the state is touched, so the three patches and the preset -1
  // must still be there.
  EXPECT_EQ(patches.size(), 3);
  EXPECT_EQ(state, -1);
}

// A measurement file written by hand to the core's rules, each measurement's
// spectrum after its L*a*b* value: both are imported.
TEST(CxfImport, EveryMeasuredValueOfAnObjectIsImported) {
  loadEngines();
  const QString file = QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/lab-then-spectra.cxf");
  // The fixture is checked against the schema first, so that a failure further down points to the
  // import and not to a malformed file.
  EXPECT_EQ(cxftest::schemaErrors(file), "");
  ScriptedQuestions questions;
  const ImportResult result = importFile(file, false, kCalibrationStandardKvGA, 5);
  ASSERT_TRUE(result.ok);
  EXPECT_TRUE(questions.declareDialogs.empty());
  EXPECT_EQ(result.from, kCalibrationStandardKvGA);
  ASSERT_EQ(result.patches.size(), 2);
  // These values and the formula below repeat what the data file holds, so the two have to be
  // changed together. For the second patch the formula runs from 0.05 + 0.1 = 0.15 to 0.05 + 0.70
  // + 0.1 = 0.85.
  const std::vector<std::vector<double>> lab = {{50, 10, -20}, {90, -1, 2.5}};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    std::vector<double> spectrum;
    for (int i = 0; i < 36; ++i)
      spectrum.push_back(0.05 + 0.02 * i + 0.1 * p);
    expectNear(measuredSpectrum(result.patches[p], eIlluminationM2), spectrum);
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    // Joined with && so that the second call isn't made through a null pointer when the condition
    // is missing.
    ASSERT_TRUE(result.patches[p].measuredColor(eIlluminationM2, measured) &&
                measured->colorValue(KvCT::KvCS_Lab, value));
    expectNear(value->coordinates(), lab[size_t(p)]);
  }
}

namespace {

// Another program's chart of CMYK targets and one measurement object per
// patch holding `values` (CxF3 colour values) under the M2 specification S
// (380 to 730 nm).
QString foreignChartFile(const QString& name, const QList<QByteArray>& values) {
  // The XML is put together by hand because the case is a file that the engine's own writer didn't
  // make. The inserted values must name the specification S, which is defined at the end of the
  // text.
  QByteArray text = "<?xml version='1.0'?><cc:CxF xmlns:cc='http://colorexchangeformat.com/CxF3-core'>"
                    "<cc:FileInformation><cc:Creator>Another Program</cc:Creator>"
                    "<cc:CreationDate>2024-05-01T09:00:00Z</cc:CreationDate></cc:FileInformation>"
                    "<cc:Resources><cc:ObjectCollection>";
  // Targets and measurements are written in two loops of the same length and order, so that patch
  // p has target p and measurement p. Cyan is 0 for the first and 50 for the second; with a fourth
  // value it would pass 100.
  for (int p = 0; p < values.size(); ++p) {
    const QByteArray n = QByteArray::number(p + 1);
    text += "<cc:Object ObjectType='Target' Name='Target" + n + "' Id='t" + n +
            "'><cc:CreationDate>2024-05-01T09:00:00Z</cc:CreationDate>"
            "<cc:DeviceColorValues><cc:ColorCMYK ColorSpecification='Unknown'><cc:Cyan>" +
            QByteArray::number(p * 50) +
            "</cc:Cyan><cc:Magenta>0</cc:Magenta><cc:Yellow>0</cc:Yellow><cc:Black>0</cc:Black></cc:ColorCMYK>"
            "</cc:DeviceColorValues></cc:Object>";
  }
  for (int p = 0; p < values.size(); ++p) {
    const QByteArray n = QByteArray::number(p + 1);
    text += "<cc:Object ObjectType='Measurement' Name='Measurement" + n + "' Id='m" + n +
            "'><cc:CreationDate>2024-05-01T09:00:00Z</cc:CreationDate><cc:ColorValues>" + values[p] +
            "</cc:ColorValues></cc:Object>";
  }
  // The references used above need their definitions here: S for the measured values and "Unknown"
  // for the CMYK targets. Starting at 380 with steps of 10, the 36 values of a full spectrum end
  // at 380 + 35 * 10 = 730.
  text += "</cc:ObjectCollection><cc:ColorSpecificationCollection>"
          "<cc:ColorSpecification Id='S'><cc:MeasurementSpec><cc:MeasurementType>Spectrum_Reflectance"
          "</cc:MeasurementType><cc:GeometryChoice><cc:UnknownGeometry>Unknown</cc:UnknownGeometry>"
          "</cc:GeometryChoice><cc:WavelengthRange StartWL='380' Increment='10'/><cc:CalibrationStandard>KvGA"
          "</cc:CalibrationStandard><cc:Device><cc:DeviceIllumination>M2_UVExcluded</cc:DeviceIllumination>"
          "</cc:Device></cc:MeasurementSpec></cc:ColorSpecification>"
          "<cc:ColorSpecification Id='Unknown'><cc:MeasurementSpec><cc:MeasurementType>Colorimetric_Reflectance"
          "</cc:MeasurementType><cc:GeometryChoice><cc:UnknownGeometry>Target</cc:UnknownGeometry>"
          "</cc:GeometryChoice></cc:MeasurementSpec></cc:ColorSpecification>"
          "</cc:ColorSpecificationCollection></cc:Resources></cc:CxF>";
  const QString file = vdt::test::makeTempFolder(QStringLiteral("cxfone")) + "/" + name;
  vdt::test::writeFile(file, text);
  return file;
}

}  // namespace

// Another program's chart whose spectra hold a single value each (a regular
// spectrum of one value, a custom spectrum of one point): the engine reads
// them, but one value gives no colour, so the import is refused with a
// message saying so and nothing is imported; beside an L*a*b* value such a
// spectrum is no obstacle.
TEST(CxfImport, SpectraOfASingleValueAreRefusedSayingWhy) {
  loadEngines();
  const QByteArray oneValue = "<cc:ReflectanceSpectrum ColorSpecification='S' StartWL='400'>0.375</cc:ReflectanceSpectrum>";
  const QByteArray onePoint =
      "<cc:CustomSpectrum ColorSpecification='S'><cc:SpectralPoint WL='550'>0.625</cc:SpectralPoint></cc:CustomSpectrum>";
  QByteArray full = "<cc:ReflectanceSpectrum ColorSpecification='S' StartWL='380'>";
  // The last of the 36 values is followed by the end tag in place of a blank, so the list has no
  // trailing separator.
  for (int i = 0; i < 36; ++i)
    full += QByteArray::number(0.2 + 0.01 * i) + (i < 35 ? " " : "</cc:ReflectanceSpectrum>");
  const QByteArray lab =
      "<cc:ColorCIELab ColorSpecification='S'><cc:L>50</cc:L><cc:A>10</cc:A><cc:B>-20</cc:B></cc:ColorCIELab>";
  // The second row shows that one full spectrum doesn't save the chart: the single-value one
  // beside it is still counted and the whole import refused.
  const struct {
    QString name;
    QList<QByteArray> values;
    int withoutColour;  // 0: imported
  } cases[] = {
      {"one-point-chart.cxf", {oneValue, onePoint}, 2},
      {"one-of-two.cxf", {full, onePoint}, 1},
      {"beside-lab.cxf", {lab + oneValue, lab + onePoint}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const QString file = foreignChartFile(c.name, c.values);
    EXPECT_EQ(cxftest::schemaErrors(file), "") << "the fixture keeps to the core";
    ScriptedQuestions questions;
    RecordedMessages messages;
    const ImportResult result = importFile(file, false, kCalibrationStandardKvGA, 5);
    if (c.withoutColour == 0) {
      ASSERT_TRUE(result.ok);
      ASSERT_EQ(result.patches.size(), 2);
      // The single value is kept as a spectrum beside the L*a*b* value. Exact comparison is
      // possible because 0.625 is 5/8 and has an exact binary form.
      EXPECT_EQ(measuredSpectrum(result.patches[1], eIlluminationM2), (std::vector<double>{0.625}));
      EXPECT_TRUE(messages.texts.isEmpty());
      // The checks below describe a refusal, so the imported row skips them.
      continue;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.patches.isEmpty()) << "nothing imported, not even the targets";
    EXPECT_EQ(result.attributes.value("Before"), "kept on failure");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.kinds[0], MessagePresenter::Kind::Critical);
    EXPECT_EQ(messages.texts[0], QStringLiteral("The CxF3 file cannot be imported as measurements: %1 of its measured "
                                                "spectra hold a single value (one wavelength), and one value gives no "
                                                "colour.")
                                     .arg(c.withoutColour));
  }
}

// A spectrum that starts past the chart's range (StartWL 800) holds no value
// of it: the import is refused saying so, as the main program's reader
// refuses the file, rather than read as if it started at 380 nm.
TEST(CxfImport, SpectraOutsideTheChartsRangeAreRefusedSayingWhy) {
  loadEngines();
  // Both spectra hold the same 36 values and differ in their start alone. From 800 in steps of 10
  // the values reach 1150, so not one of them falls between 380 and 730.
  QByteArray past = "<cc:ReflectanceSpectrum ColorSpecification='S' StartWL='800'>";
  QByteArray inside = "<cc:ReflectanceSpectrum ColorSpecification='S' StartWL='380'>";
  for (int i = 0; i < 36; ++i) {
    past += QByteArray::number(0.2 + 0.01 * i) + (i < 35 ? " " : "</cc:ReflectanceSpectrum>");
    inside += QByteArray::number(0.2 + 0.01 * i) + (i < 35 ? " " : "</cc:ReflectanceSpectrum>");
  }
  const QString file = foreignChartFile("past-the-range.cxf", {inside, past});
  ScriptedQuestions questions;
  RecordedMessages messages;
  const ImportResult result = importFile(file, false, kCalibrationStandardKvGA, 5);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.patches.isEmpty());
  ASSERT_EQ(messages.texts.size(), 1);
  // The count is 1 because the first patch lies inside the range, yet that patch isn't imported
  // either.
  EXPECT_EQ(messages.texts[0], QStringLiteral("The CxF3 file cannot be imported as measurements: 1 of its measured "
                                              "spectra lie wholly outside the chart's range (380 to 730 nm)."));

  // Both inside: imported.
  const QString sound = foreignChartFile("inside-the-range.cxf", {inside, inside});
  // A recorder of its own, since the first one already holds the refusal's message and could no
  // longer show that nothing was reported.
  RecordedMessages none;
  const ImportResult read = importFile(sound, false, kCalibrationStandardKvGA, 5);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.patches.size(), 2);
  EXPECT_TRUE(none.texts.isEmpty());
}
