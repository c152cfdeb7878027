/*
 * Pins what two product editions answer and how the running product comes to have one. A table
 * pairs a reader of an edition record with the matching static Product call, and one loop checks a
 * plain Customization, the process's Customization::instance() and Product against the expected
 * values. Product's answers rest on process-wide state that the first instance() call sets up, or
 * that the first question put to Product sets up by itself. Tests that need the state from before
 * that moment therefore run in a child process, while the others work with whatever instance the
 * process already has.
 */
#include "app/Customization.h"
#include "app/VerdantoCustomization.h"

#include "core/Product.h"
#include "core/RGBPrimaries.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// The offered colour spaces' keys, in order, as one text.
QString presetKeys(const QList<int>& keys) {
  // Both sides of the primariesPresets row pass through here, because a QVariant has no
  // constructor taking a QList<int>. The list's order is kept, so {3, 7} gives "3,7" and {7, 3}
  // gives "7,3", and the two do not compare equal.
  QStringList texts;
  for (int key : keys) texts << QString::number(key);
  return texts.join(QLatin1Char(','));
}

// One row of the table: two ways to get the same answer and the value expected in each edition.
// The members are filled by position, so their order here must match the order in every row.
struct Question {
  // Used only in failure messages, to tell which row broke, since all rows share the same three
  // checks.
  const char* name;
  // Takes the record as an argument, so the same reader serves both the base and the suite record.
  std::function<QVariant(const Product::Edition&)> edition;
  // Takes nothing, because Product answers from process-wide state. It must be called when the row
  // is checked, not when the table is built, or static initialisation would already ask for the
  // edition.
  std::function<QVariant()> product;
  // Expected from a plain Customization. A string literal given here becomes a QVariant holding a
  // QString, so it compares as text with the QString answers.
  QVariant base;
  // Expected twice: from the suite's own record and from Product, which must agree with it.
  QVariant suite;
};

// Within a row the base value comes before the suite value. Both are plain QVariants, so swapping
// them still compiles and shows up only as failed checks. Rows whose values differ, such as
// ddcProgressSteps with 0 and 12, are the ones that tell the editions apart. Settings that depend
// on a workflow kind are lists rather than single values and have their own test below.
const Question kQuestions[] = {
    {"applicationName", [](const Product::Edition& e) { return QVariant(e.applicationName); },
     [] { return QVariant(Product::applicationName()); }, "Ondrana", "Verdanto Display"},
    {"organizationName", [](const Product::Edition& e) { return QVariant(e.organizationName); },
     [] { return QVariant(Product::organizationName()); }, "Korvel", "Verdanto"},
    {"isMonitorMakerEdition", [](const Product::Edition& e) { return QVariant(e.isMonitorMakerEdition); },
     [] { return QVariant(Product::isMonitorMakerEdition()); }, false, false},
    {"hasDisplayProfiling", [](const Product::Edition& e) { return QVariant(e.hasDisplayProfiling); },
     [] { return QVariant(Product::hasDisplayProfiling()); }, true, true},
    {"hasProjectorProfiling", [](const Product::Edition& e) { return QVariant(e.hasProjectorProfiling); },
     [] { return QVariant(Product::hasProjectorProfiling()); }, true, false},
    {"hasRgbPrinterWorkflows", [](const Product::Edition& e) { return QVariant(e.hasRgbPrinterWorkflows); },
     [] { return QVariant(Product::hasRgbPrinterWorkflows()); }, true, false},
    {"hasCmykPrinterWorkflows", [](const Product::Edition& e) { return QVariant(e.hasCmykPrinterWorkflows); },
     [] { return QVariant(Product::hasCmykPrinterWorkflows()); }, true, false},
    {"hasPrinterQAWorkflows", [](const Product::Edition& e) { return QVariant(e.hasPrinterQAWorkflows); },
     [] { return QVariant(Product::hasPrinterQAWorkflows()); }, true, false},
    {"hasDeviceLinkWorkflows", [](const Product::Edition& e) { return QVariant(e.hasDeviceLinkWorkflows); },
     [] { return QVariant(Product::hasDeviceLinkWorkflows()); }, true, false},
    {"allowsUsageTracking", [](const Product::Edition& e) { return QVariant(e.allowsUsageTracking); },
     [] { return QVariant(Product::allowsUsageTracking()); }, true, false},
    {"supportsProfileReminder", [](const Product::Edition& e) { return QVariant(e.supportsProfileReminder); },
     [] { return QVariant(Product::supportsProfileReminder()); }, true, false},
    {"showProjectorProfilingButton",
     [](const Product::Edition& e) { return QVariant(e.showProjectorProfilingButton); },
     [] { return QVariant(Product::showProjectorProfilingButton()); }, true, false},
    {"resourcePrefix", [](const Product::Edition& e) { return QVariant(e.resourcePrefix); },
     [] { return QVariant(Product::resourcePrefix()); }, ":/", ":/"},
    {"styleResourcePrefix", [](const Product::Edition& e) { return QVariant(e.styleResourcePrefix); },
     [] { return QVariant(Product::styleResourcePrefix()); }, ":/Qeg2style/", ":/Verdanto/"},
    {"workflowButtonResourcePrefix",
     [](const Product::Edition& e) { return QVariant(e.workflowButtonResourcePrefix); },
     [] { return QVariant(Product::workflowButtonResourcePrefix()); }, ":/Qeg2style/workflowbuttons/",
     ":/Qeg2style/workflowbuttons/"},
    {"defaultDeviceType", [](const Product::Edition& e) { return QVariant(e.defaultDeviceType); },
     [] { return QVariant(Product::defaultDeviceType()); }, "ZaDav 3 SA", "ZaDav 3 SA"},
    {"restrictsLuminanceTargets", [](const Product::Edition& e) { return QVariant(e.restrictsLuminanceTargets); },
     [] { return QVariant(Product::restrictsLuminanceTargets()); }, false, false},
    {"offersPrinterProfileSource", [](const Product::Edition& e) { return QVariant(e.offersPrinterProfileSource); },
     [] { return QVariant(Product::offersPrinterProfileSource()); }, true, true},
    {"showsDiagramSelector", [](const Product::Edition& e) { return QVariant(e.showsDiagramSelector); },
     [] { return QVariant(Product::showsDiagramSelector()); }, true, true},
    {"offersTabulaClassicMini", [](const Product::Edition& e) { return QVariant(e.offersTabulaClassicMini); },
     [] { return QVariant(Product::offersTabulaClassicMini()); }, false, false},
    {"allowsUniformityPrevious", [](const Product::Edition& e) { return QVariant(e.allowsUniformityPrevious); },
     [] { return QVariant(Product::allowsUniformityPrevious()); }, true, true},
    {"calibratesAtNativeTargets", [](const Product::Edition& e) { return QVariant(e.calibratesAtNativeTargets); },
     [] { return QVariant(Product::calibratesAtNativeTargets()); }, false, false},
    {"keepsUniformityReferenceColor", [](const Product::Edition& e) { return QVariant(e.keepsUniformityReferenceColor); },
     [] { return QVariant(Product::keepsUniformityReferenceColor()); }, false, false},
    {"scalesUniformityPatchColors", [](const Product::Edition& e) { return QVariant(e.scalesUniformityPatchColors); },
     [] { return QVariant(Product::scalesUniformityPatchColors()); }, false, false},
    {"measurementCursorShape", [](const Product::Edition& e) { return QVariant(e.measurementCursorShape); },
     [] { return QVariant(Product::measurementCursorShape()); }, int(Qt::BlankCursor), int(Qt::BlankCursor)},
    {"supportPageUrl", [](const Product::Edition& e) { return QVariant(e.supportPageUrl); },
     [] { return QVariant(Product::supportPageUrl()); }, QString("https://www.korvel.example/support/Ondrana"), QString("https://www.verdanto.example/colour/")},
    {"offersThirdCalibrationPreset", [](const Product::Edition& e) { return QVariant(e.offersThirdCalibrationPreset); },
     [] { return QVariant(Product::offersThirdCalibrationPreset()); }, false, false},
    {"offersNativePrimaries", [](const Product::Edition& e) { return QVariant(e.offersNativePrimaries); },
     [] { return QVariant(Product::offersNativePrimaries()); }, false, false},
    {"primariesPresets", [](const Product::Edition& e) { return QVariant(presetKeys(e.primariesPresets)); },
     [] {
       // Product is asked about one key at a time here, so the list has to be rebuilt before it
       // can be compared with the edition's.
       QList<int> offered;
       // The keys are tried in the order keys() returns them, and the edition's list must have
       // that same order for the joined texts to match.
       for (int key : RGBPrimaries::primariesNames().keys())
         if (Product::offersPrimariesPreset(key)) offered << key;
       // Joined by the same helper as the edition's side, so both are compared as text.
       return QVariant(presetKeys(offered));
     },
     QString(), QString()},    {"hasCalibrationPresetTimes", [](const Product::Edition& e) { return QVariant(e.hasCalibrationPresetTimes); },
     [] { return QVariant(Product::hasCalibrationPresetTimes()); }, false, false},
    {"supportsUniformityCorrection", [](const Product::Edition& e) { return QVariant(e.supportsUniformityCorrection); },
     [] { return QVariant(Product::supportsUniformityCorrection()); }, false, false},
    {"supportsUniformityCompensation", [](const Product::Edition& e) { return QVariant(e.supportsUniformityCompensation); },
     [] { return QVariant(Product::supportsUniformityCompensation()); }, false, false},
    {"supportsCalibrationPresets", [](const Product::Edition& e) { return QVariant(e.supportsCalibrationPresets); },
     [] { return QVariant(Product::supportsCalibrationPresets()); }, false, false},
    {"showErrorCheck", [](const Product::Edition& e) { return QVariant(e.showErrorCheck); },
     [] { return QVariant(Product::showErrorCheck()); }, false, false},
    {"allowsStartMeasurement", [](const Product::Edition& e) { return QVariant(e.allowsStartMeasurement); },
     [] { return QVariant(Product::allowsStartMeasurement()); }, true, true},
    {"hardwareUniformityCompensation", [](const Product::Edition& e) { return QVariant(e.hardwareUniformityCompensation); },
     [] { return QVariant(Product::hardwareUniformityCompensation()); }, false, false},
    {"colorimeterImagePrefix", [](const Product::Edition& e) { return QVariant(e.colorimeterImagePrefix); },
     [] { return QVariant(Product::colorimeterImagePrefix()); }, QString(":/deviceimages/QeD3/"), QString(":/deviceimages/QeD3/")},
    {"maximumTargetLuminance", [](const Product::Edition& e) { return QVariant(e.maximumTargetLuminance); },
     [] { return QVariant(Product::maximumTargetLuminance()); }, 5000, 5000},
    {"ddcProgressSteps", [](const Product::Edition& e) { return QVariant(e.ddcProgressSteps); },
     [] { return QVariant(Product::ddcProgressSteps()); }, 0, 12},
    {"showsRgbPrimaries", [](const Product::Edition& e) { return QVariant(e.showsRgbPrimaries); },
     [] { return QVariant(Product::showsRgbPrimaries()); }, false, false},
    {"showsToneCurveRow", [](const Product::Edition& e) { return QVariant(e.showsToneCurveRow); },
     [] { return QVariant(Product::showsToneCurveRow()); }, true, true},
    {"offersDisplayTechnologyChoice", [](const Product::Edition& e) { return QVariant(e.offersDisplayTechnologyChoice); },
     [] { return QVariant(Product::offersDisplayTechnologyChoice()); }, true, true},
    {"showsContrastRatio", [](const Product::Edition& e) { return QVariant(e.showsContrastRatio); },
     [] { return QVariant(Product::showsContrastRatio()); }, true, true},
    {"colorimeterPicture", [](const Product::Edition& e) { return QVariant(e.colorimeterPicture); },
     [] { return QVariant(Product::colorimeterPicture()); }, QString(":/Qeg2style/Devices/ZEZ-QeDisplay3-332x92.png"),
     QString(":/Qeg2style/Devices/ZEZ-QeDisplay3-332x92.png")},
    {"extraColorimeterCalibrationFile",
     [](const Product::Edition& e) { return QVariant(e.extraColorimeterCalibrationFile); },
     [] { return QVariant(Product::extraColorimeterCalibrationFile()); }, QString(), QString()},
    {"rightsNoticeFirstYear", [](const Product::Edition& e) { return QVariant(e.rightsNoticeFirstYear); },
     [] { return QVariant(Product::edition().rightsNoticeFirstYear); }, 2011, 2011},
    {"hardwareCalibrationDisplayFilter",
     [](const Product::Edition& e) { return QVariant(e.hardwareCalibrationDisplayFilter); },
     [] { return QVariant(Product::hardwareCalibrationDisplayFilter()); }, QString(""), QString("")},
};

} // namespace

// Each edition hands over its own answers; the product answers the suite's,
// the edition the program's start makes.
TEST(Product, AnswersAsTheEditionTheStartMade) {
  // Fetched first, so the process's customization exists before Product is asked anything in the
  // loop.
  const Customization* suite = Customization::instance();
  // A second customization, alive during the whole loop. It must not take over as the product's
  // edition: the ddcProgressSteps row still expects 12 from Product while this object's record
  // says 0.
  const Customization base;
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each wrong
  // row.
  for (const Question& q : kQuestions) {
    EXPECT_EQ(q.edition(base.productEdition()), q.base) << "base " << q.name;
    EXPECT_EQ(q.edition(suite->productEdition()), q.suite) << "suite " << q.name;
    // Compared with the suite column, never the base one. For ddcProgressSteps the three checks
    // expect 0, 12 and 12.
    EXPECT_EQ(q.product(), q.suite) << "product " << q.name;
  }
  // The name is also reachable on the customization itself, without going through the record, and
  // both routes must agree.
  EXPECT_EQ(Product::applicationName(), suite->applicationName());
  // The charts carry the notice the landing page shows.
  EXPECT_EQ(Product::rightsNoticeText(), suite->rightsNoticeText());
}

// The display options page's rows by workflow kind: the base edition shows
// the white point, flare and contrast-ratio rows in display profiling and the
// luminance and ambient rows in both display profiling kinds; the suite shows
// the white point and contrast ratio everywhere, never flare or ambient.
TEST(Product, TheOptionsRowsFollowTheWorkflowKindAsTheEditionSays) {
  using K = WorkflowKind;
  // The temporary Customization is gone after this statement, so the record is kept as an object
  // of its own.
  const Product::Edition base = Customization().productEdition();
  // The base edition is checked through its lists, because Product's questions by kind are
  // answered by the suite in this process.
  EXPECT_EQ(base.whitePointControlKinds, QList<K>{K::DisplayProfile});
  EXPECT_EQ(base.flareControlKinds, QList<K>{K::DisplayProfile});
  EXPECT_EQ(base.contrastRatioRowKinds, QList<K>{K::DisplayProfile});
  // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
  // comma between the two kinds would split the macro's arguments.
  EXPECT_EQ(base.luminanceControlKinds, (QList<K>{K::DisplayProfile, K::BasicDisplayProfile}));
  EXPECT_EQ(base.ambientControlRowKinds, (QList<K>{K::DisplayProfile, K::BasicDisplayProfile}));
  // Kinds outside display profiling are included on purpose, so that "everywhere" and "never" are
  // tried on more than the kinds the base lists name.
  for (const K kind : {K::Unknown, K::DisplayProfile, K::ProjectorProfile, K::BasicDisplayProfile, K::DisplayQA,
                       K::PrinterTarvoTransmissiveProfile}) {
    // The expectations below do not print the kind, so its number is attached to any failure
    // inside the loop.
    SCOPED_TRACE(toNumber(kind));
    EXPECT_TRUE(Product::showsWhitePointControls(kind));
    EXPECT_TRUE(Product::showsContrastRatioRow(kind));
    EXPECT_FALSE(Product::showsFlareControls(kind));
    EXPECT_FALSE(Product::showsAmbientControlRow(kind));
    // The one answer here that varies with the kind: true for DisplayProfile and
    // BasicDisplayProfile, false for the other four, which matches the base edition's luminance
    // list.
    EXPECT_EQ(Product::showsLuminanceControls(kind), kind == K::DisplayProfile || kind == K::BasicDisplayProfile);
  }
}

// What the display pages ask that no edition changes.
TEST(Product, TheDisplayAnswersAreTheSameInEveryEdition) {
  for (const char* display : {"", "Display 1", "Monitor"}) {
    EXPECT_FALSE(Product::supportsHardwareCalibration(QString::fromUtf8(display))) << display;
    EXPECT_TRUE(Product::showsDisplayTechnologyChoice(QString::fromUtf8(display))) << display;
  }
  // A marker value. The call must report a connection and leave its argument alone, so 42 has to
  // be there afterwards.
  int status = 42;
  EXPECT_TRUE(Product::checkDisplayConnection(status));
  EXPECT_EQ(status, 42);
  for (int preset : {0, 1, 2}) EXPECT_TRUE(Product::calibrationPresetTime(preset).isNull()) << preset;
  const QMap<int, QString> grids{{0, QStringLiteral("3x3 Grid")}};
  EXPECT_EQ(Product::uniformityCorrectionGrids(), grids);
  EXPECT_EQ(Product::uniformityGridTypes(), grids);
}

// The notice names one year, or the span from the first year to this one.
TEST(Product, TheRightsNoticeSpansFromTheFirstYearToThisOne) {
  // Passing both years keeps the result independent of the clock. Equal years collapse to a single
  // one.
  EXPECT_EQ(Product::rightsNoticeText(2011, 2011), QString::fromUtf8("\u00A9 2011 Korvel. All rights reserved."));
  // A later second year gives a span, joined by an en dash (U+2013) and not a hyphen.
  EXPECT_EQ(Product::rightsNoticeText(2011, 2026), QString::fromUtf8("\u00A9 2011\u20132026 Korvel. All rights reserved."));
  // A current year before the first, as a wrongly set clock would give, must not produce a
  // backward span such as 2011–2009. The first year stands alone.
  EXPECT_EQ(Product::rightsNoticeText(2011, 2009), QString::fromUtf8("\u00A9 2011 Korvel. All rights reserved."));
}

// Nothing answers for the product before the start: the first making of the
// process's customisation hands the edition over, once.
TEST(Product, TheFirstMakingOfTheCustomizationHandsTheEditionOver) {
  // In this style the child starts the test binary afresh and runs just this test, so it does not
  // inherit an instance that earlier tests made in the parent. A plain fork would carry that
  // instance along.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Expectations failing in the child would not reach the parent, so the findings are folded into
  // the exit code, 0 when all hold. The order matters: the state is read before anything is made,
  // and again once the local object has been destroyed at its closing brace. hasEdition() is
  // tested ahead of applicationName(), since asking for the name can itself make the edition.
  EXPECT_EXIT(
      {
        const bool before = Product::hasEdition();
        // An edition made by hand is not the process's.
        { const VerdantoCustomization local; }
        const bool afterLocal = Product::hasEdition();
        Customization::instance();
        const bool made = Product::hasEdition() && Product::applicationName() == QLatin1String("Verdanto Display");
        std::exit(!before && !afterLocal && made ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A tool or test that asks for the name before any start makes the edition
// by asking, as the start would.
TEST(Product, AskingBeforeAnyStartMakesTheSuitesEdition) {
  // Set again because googletest restores its flags after each test. The fresh process matters
  // here too, as the test needs a state with no instance.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No instance() call appears in the block: asking for the name must create the instance. The
  // first hasInstance() is stored beforehand, because it could no longer be false after the
  // question. hasProjectorProfiling() is true in the base edition and false in the suite, so a
  // false answer confirms which edition was made.
  EXPECT_EXIT(
      {
        const bool before = Customization::hasInstance();
        const bool named = Product::applicationName() == QLatin1String("Verdanto Display");
        std::exit(!before && named && Customization::hasInstance() && !Product::hasProjectorProfiling() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
