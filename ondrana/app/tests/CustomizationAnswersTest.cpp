/*
 * Checks a plain Customization against the process-wide one, which has to be the suite's edition
 * for the expectations to hold. Fixed answers are compared through one table; the tests after it
 * first set shared state, such as the workflow type, the section settings, the display list or the
 * attached head, and then ask again. That state outlives a single test, so several of them put a
 * neutral value back at the end.
 */
#include "app/Customization.h"
#include "core/Product.h"
#include "settings/DisplaySelector.h"
#include "settings/MainFrameFlags.h"
#include "settings/OndranaSettings.h"
#include "app/VerdantoCustomization.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QCoreApplication>
#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One question with the answer expected from each edition. QVariant lets bool, int and text
// answers share a table; a string literal becomes a QString in it, and Qt's enum values are cast
// to int so that both sides compare as numbers. The combineVersion row, for example, asks with 3
// and 7 and expects 307 (3 * 100 + 7) from both.
struct Answer {
  const char* name;
  // Takes the object as a const base reference, so the same call goes to either edition and
  // virtual dispatch picks the answer.
  std::function<QVariant(const Customization&)> ask;
  QVariant base;
  // Can differ from the base without an override of its own: onlineLabelText is not among the
  // suite's overrides, yet its text begins with the suite's application name.
  QVariant suite;
};

// What each edition answers; the suite's column is what the running program
// gives.
const Answer kAnswers[] = {
    {"applicationName", [](const Customization& c) { return QVariant(c.applicationName()); }, "Ondrana",
     "Verdanto Display"},
    {"organizationName", [](const Customization& c) { return QVariant(c.organizationName()); }, "Korvel", "Verdanto"},
    {"showLandingHelpRow", [](const Customization& c) { return QVariant(c.showLandingHelpRow()); }, true, false},
    {"allowsUsageTracking", [](const Customization& c) { return QVariant(c.allowsUsageTracking()); }, true, false},
    {"supportsProfileReminder", [](const Customization& c) { return QVariant(c.supportsProfileReminder()); }, true,
     false},
    {"isSoftwareOnlyDisplay", [](const Customization& c) { return QVariant(c.isSoftwareOnlyDisplay("Any")); }, true,
     true},
    {"ddcProgressSteps", [](const Customization& c) { return QVariant(c.ddcProgressSteps()); }, 0, 12},
    {"showDisplaySection", [](const Customization& c) { return QVariant(c.showDisplaySection()); }, true, true},
    {"showDisplayProfilingButton", [](const Customization& c) { return QVariant(c.showDisplayProfilingButton()); },
     true, true},
    {"showProjectorSection", [](const Customization& c) { return QVariant(c.showProjectorSection()); }, true, false},
    {"isProjectorSectionExpanded", [](const Customization& c) { return QVariant(c.isProjectorSectionExpanded()); },
     true, false},
    {"showProjectorProfilingButton",
     [](const Customization& c) { return QVariant(c.showProjectorProfilingButton()); }, true, false},
    {"showPrinterSection", [](const Customization& c) { return QVariant(c.showPrinterSection()); }, true, false},
    {"showPrinterProfilingButton", [](const Customization& c) { return QVariant(c.showPrinterProfilingButton()); },
     true, false},
    {"showScannerSection", [](const Customization& c) { return QVariant(c.showScannerSection()); }, true, false},
    {"showScannerProfilingButton", [](const Customization& c) { return QVariant(c.showScannerProfilingButton()); },
     true, false},
    {"showToolsSection", [](const Customization& c) { return QVariant(c.showToolsSection()); }, true, false},
    {"showPatchSetEditor", [](const Customization& c) { return QVariant(c.showPatchSetEditor()); }, true, true},
    {"showLoadCalibration", [](const Customization& c) { return QVariant(c.showLoadCalibration()); }, false, true},
    {"showRgbPrinterWorkflows", [](const Customization& c) { return QVariant(c.showRgbPrinterWorkflows()); }, true,
     false},
    {"showCmykPrinterWorkflows", [](const Customization& c) { return QVariant(c.showCmykPrinterWorkflows()); }, true,
     false},
    {"showPrinterQualityWorkflows", [](const Customization& c) { return QVariant(c.showPrinterQualityWorkflows()); },
     true, false},
    {"showDeviceLinkWorkflows", [](const Customization& c) { return QVariant(c.showDeviceLinkWorkflows()); }, true,
     false},
    {"resourcePrefix", [](const Customization& c) { return QVariant(c.resourcePrefix()); }, ":/", ":/"},
    {"styleResourcePrefix", [](const Customization& c) { return QVariant(c.styleResourcePrefix()); }, ":/Qeg2style/",
     ":/Verdanto/"},
    {"landingPageResourcePrefix", [](const Customization& c) { return QVariant(c.landingPageResourcePrefix()); },
     ":/Qeg2style/LandingPage/", ":/Verdanto/"},
    {"workflowButtonResourcePrefix",
     [](const Customization& c) { return QVariant(c.workflowButtonResourcePrefix()); },
     ":/Qeg2style/workflowbuttons/", ":/Qeg2style/workflowbuttons/"},
    {"deviceResourcePrefix", [](const Customization& c) { return QVariant(c.deviceResourcePrefix()); },
     ":/Qeg2style/Devices/", ":/Qeg2style/Devices/"},
    {"colorimeterImagePrefix", [](const Customization& c) { return QVariant(c.colorimeterImagePrefix()); },
     ":/deviceimages/QeD3/", ":/deviceimages/QeD3/"},
    {"showProfilePreviewControls", [](const Customization& c) { return QVariant(c.showProfilePreviewControls()); },
     true, false},
    {"translationFilePrefix", [](const Customization& c) { return QVariant(c.translationFilePrefix()); }, "Ondrana_",
     "Verdanto_"},
    {"offersDefaultQaReference", [](const Customization& c) { return QVariant(c.offersDefaultQaReference()); }, false,
     true},
    {"showProModeButton", [](const Customization& c) { return QVariant(c.showProModeButton()); }, true, false},
    {"hasTrainingVideos", [](const Customization& c) { return QVariant(c.hasTrainingVideos()); }, true, true},
    {"defaultDeviceType", [](const Customization& c) { return QVariant(c.defaultDeviceType()); }, "ZaDav 3 SA",
     "ZaDav 3 SA"},
    {"maximumTargetLuminance", [](const Customization& c) { return QVariant(c.maximumTargetLuminance()); }, 5000,
     5000},
    {"uniformityDurationMinutes", [](const Customization& c) { return QVariant(c.uniformityDurationMinutes()); }, 30,
     30},
    {"restrictsLuminanceTargets", [](const Customization& c) { return QVariant(c.restrictsLuminanceTargets()); },
     false, false},
    {"offersPrinterProfileSource", [](const Customization& c) { return QVariant(c.offersPrinterProfileSource()); },
     true, true},
    {"splashMessageColor", [](const Customization& c) { return QVariant(c.splashMessageColor()); }, int(Qt::white),
     int(Qt::white)},
    {"measurementCursorShape", [](const Customization& c) { return QVariant(c.measurementCursorShape()); },
     int(Qt::BlankCursor), int(Qt::BlankCursor)},
    {"onlineLabelText", [](const Customization& c) { return QVariant(c.onlineLabelText()); }, "Ondrana online",
     "Verdanto Display online"},
    {"trainingVideoTitle", [](const Customization& c) { return QVariant(c.trainingVideoTitle()); }, "Training Video",
     "Training Video"},
    {"trainingVideoIconPath", [](const Customization& c) { return QVariant(c.trainingVideoIconPath()); },
     ":/Qeg2style/LandingPage/Video_Icon_25x17.png", ":/Qeg2style/LandingPage/Video_Icon_25x17.png"},
    {"listsQeDisplayPlus", [](const Customization& c) { return QVariant(c.listsQeDisplayPlus()); }, true, true},
    {"listsZaDav3Sa", [](const Customization& c) { return QVariant(c.listsZaDav3Sa()); }, true, true},
    {"spareFlagH", [](const Customization& c) { return QVariant(c.spareFlagH()); }, true, true},
    {"spareFlagJ", [](const Customization& c) { return QVariant(c.spareFlagJ()); }, true, true},
    {"spareValueK", [](const Customization& c) { return QVariant(c.spareValueK()); }, 1, 1},
    {"combineVersion", [](const Customization& c) { return QVariant(c.combineVersion(3, 7)); }, 307, 307},
};

} // namespace

// Asks every row of both objects. EXPECT carries on after a mismatch, so one run reports all
// differing answers, each with its edition and the row's name. A new row needs a value in both
// columns, even where the suite inherits the base's answer.
TEST(CustomizationAnswers, EachEditionAnswersItsOwn) {
  Customization base;
  const Customization* suite = Customization::instance();
  for (const Answer& a : kAnswers) {
    EXPECT_EQ(a.ask(base), a.base) << "base " << a.name;
    EXPECT_EQ(a.ask(*suite), a.suite) << "suite " << a.name;
  }
}

// The instrument and edition answers are the product's, the same in every
// edition.
TEST(CustomizationAnswers, InstrumentsAndSpecialEditionsAreTheProducts) {
  EXPECT_FALSE(Product::supportsBrioDevice());
  EXPECT_TRUE(Product::supportsQeTarvo3Device());
  // False although the process-wide object answers as Verdanto Display, so this flag cannot stand
  // in for asking the Customization object.
  EXPECT_FALSE(Product::isSuiteEdition());
  EXPECT_FALSE(Product::isLanternaEdition());
}

// The suite still reads the printer, scanner and tools states; only the
// projector section is shut for good.
TEST(CustomizationAnswers, SectionsOpenAsTheUserLeftThem) {
  // A QSettings object built without names takes its store from these two, so they are set before
  // this test asks for the settings object.
  QCoreApplication::setOrganizationName(QStringLiteral("Verdanto"));
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto Display"));
  const Customization* suite = Customization::instance();
  OndranaSettings* settings = OndranaSettings::instance();
  // Read before this test writes anything: both sections are expected to start open.
  EXPECT_TRUE(suite->isDisplaySectionExpanded());
  EXPECT_TRUE(suite->isToolsSectionExpanded());
  settings->setDisplayProfilingMenu(false);
  settings->setPrinterProfilingMenu(false);
  settings->setScannerProfilingMenu(false);
  settings->setToolsMenu(false);
  // Set the opposite way from the other four, so that the suite's false for the projector section
  // below cannot have come from the setting.
  settings->setProjectorProfilingMenu(true);
  EXPECT_FALSE(suite->isDisplaySectionExpanded());
  EXPECT_FALSE(suite->isPrinterSectionExpanded());
  EXPECT_FALSE(suite->isScannerSectionExpanded());
  EXPECT_FALSE(suite->isToolsSectionExpanded());
  EXPECT_FALSE(suite->isProjectorSectionExpanded());
  Customization base;
  // The base edition follows the same settings object: with the projector flag true and the tools
  // flag false it answers true and false, where the suite gives false for both.
  EXPECT_TRUE(base.isProjectorSectionExpanded());
  EXPECT_FALSE(base.isToolsSectionExpanded());
  // Shows that a change is seen by an object that already exists, and leaves the display section
  // open again.
  settings->setDisplayProfilingMenu(true);
  EXPECT_TRUE(base.isDisplaySectionExpanded());
}

// Goes through the types 0 to 31, both ends included, and expects the display choice to be locked
// for 2, 4 and 12 only: type 4 gives false, type 5 true. The failing type is printed, since the
// loop goes on after a mismatch.
TEST(CustomizationAnswers, ProjectorWorkflowsKeepTheirDisplay) {
  Customization c;
  for (int type = 0; type <= 31; ++type) {
    WorkflowModel::setWorkflowType(toWorkflowKind(type), -1);
    EXPECT_EQ(c.allowsDisplaySelectionChange(), type != 2 && type != 4 && type != 12) << type;
  }
  // The type is held by the model and not by the local object, so without this the last value of
  // the loop, 31, would carry over into later tests.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

// The device type follows the head in both directions, 0 to 2 and back to 0. The flag belongs to
// Product as a whole, so detaching the head at the end also restores the state for other tests.
TEST(CustomizationAnswers, TheHandheldsHeadSetsTheChartsDeviceType) {
  EXPECT_EQ(Product::defaultMeasurementDeviceType(), 0);
  Product::setM3HeadAttached(true);
  EXPECT_EQ(Product::defaultMeasurementDeviceType(), 2);
  Product::setM3HeadAttached(false);
  EXPECT_EQ(Product::defaultMeasurementDeviceType(), 0);
}

// Covers the members that store a value or fill in a caller's variable, which the table of plain
// answers cannot show.
TEST(CustomizationAnswers, StoredFlagsAndFilledLists) {
  Customization c;
  EXPECT_FALSE(c.customColorSpaceInUse());
  c.setCustomColorSpaceInUse(true);
  EXPECT_TRUE(c.customColorSpaceInUse());
  // Empty but not null: Qt tells the two apart, and a default-constructed string would be both.
  EXPECT_TRUE(c.hardwareCalibrationDisplayFilter().isEmpty());
  EXPECT_FALSE(c.hardwareCalibrationDisplayFilter().isNull());

  // The name is passed by reference and could be rewritten in place; the base edition has to leave
  // it as it was.
  QString name = QStringLiteral("Display 1");
  c.adjustDisplayName(name);
  EXPECT_EQ(name, QStringLiteral("Display 1"));
  // Starts with text so that the clearing can be seen: the call returns false and must also empty
  // the path, leaving the caller no stale file name.
  QString path = QStringLiteral("left over");
  EXPECT_FALSE(c.extraColorimeterCalibrationFile(path));
  EXPECT_TRUE(path.isEmpty());
}

// Indexes count from 0. With two displays, 1 picks "Right", while 2, one past the end, and -1 both
// give an empty name instead of reading outside the list.
TEST(CustomizationAnswers, SelectedDisplayNameFollowsTheSelector) {
  Customization c;
  DisplaySelector* selector = DisplaySelector::instance();
  selector->setDisplayIds({QStringLiteral("Left"), QStringLiteral("Right")});
  selector->setSelectedIndex(1);
  EXPECT_EQ(c.selectedDisplayName(), QStringLiteral("Right"));
  selector->setSelectedIndex(2);
  EXPECT_TRUE(c.selectedDisplayName().isEmpty());
  selector->setSelectedIndex(-1);
  EXPECT_TRUE(c.selectedDisplayName().isEmpty());
  // The selector is shared by the whole process, so the made-up displays are taken out again.
  selector->setDisplayIds({});
}

TEST(CustomizationAnswers, RightsNoticeRunsToThisYear) {
  Customization c;
  EXPECT_EQ(c.rightsNoticeFirstYear(), 2011);
  int year = 0;
  QString notice;
  // The year and the notice are taken in one step and compared with the date dayOfStep returns for
  // it. A separate reading of the clock could fall on the other side of midnight at New Year.
  const QDate today = vdt::test::dayOfStep([&] {
    year = c.currentYear();
    notice = c.rightsNoticeText();
  });
  EXPECT_EQ(year, today.year());
  // The years are joined by an en dash without spaces, so in 2030 the notice has to contain
  // "2011–2030". The wording around them is left open.
  EXPECT_TRUE(notice.contains(QStringLiteral("2011\u2013%1").arg(today.year()))) << notice.toStdString();
}

// The display options' controls follow the last workflow made; the suite
// keeps the white point and drops contrast and flare.
TEST(CustomizationAnswers, DisplayControlsByTheWorkflowType) {
  Customization base;
  const Customization* suite = Customization::instance();
  // Type 3 is the row that tells the answers apart: it counts as display profiling and has
  // contrast controls, but neither white point nor flare. A single display-or-not check could not
  // meet all four columns.
  const struct {
    int type;
    bool displayProfiling, whitePoint, contrast, flare;
  } cases[] = {{1, true, true, true, true}, {3, true, false, true, false}, {2, false, false, false, false},
               {10, false, false, false, false}};
  for (const auto& k : cases) {
    // The base object is never handed the workflow; making one is what changes its answers, so
    // this has to come before the questions. The pointer owns the workflow and deletes it at the
    // end of each round.
    std::unique_ptr<WorkFlow> made(WorkFlow::make(toWorkflowKind(k.type)));
    EXPECT_EQ(base.isDisplayProfiling(), k.displayProfiling) << k.type;
    EXPECT_EQ(base.showWhitePointControls(), k.whitePoint) << k.type;
    EXPECT_EQ(base.showContrastControls(), k.contrast) << k.type;
    EXPECT_EQ(base.showFlareControls(), k.flare) << k.type;
    EXPECT_TRUE(base.showColorSpaceControlA());
    EXPECT_TRUE(base.showColorSpaceControlB());
    // The suite overrides only the form that takes a workflow kind, so these calls without an
    // argument also check that the short form reaches that override. For type 3 the suite says
    // true where the base says false.
    EXPECT_TRUE(suite->showWhitePointControls()) << k.type;
    EXPECT_FALSE(suite->showContrastControls()) << k.type;
    EXPECT_FALSE(suite->showFlareControls()) << k.type;
  }
}

// The options page's remaining rows: contrast in display profiling, ambient
// control in both display workflows, never the primaries; the suite shows the
// contrast row everywhere and no ambient control.
TEST(CustomizationAnswers, OptionsPageRowsByTheWorkflowType) {
  // Near-equal names ask for different things here: for type 3 the base gives true for
  // showContrastControls in the test above, but false for showsContrastRatioRow. Only type 1 has
  // both the contrast and the ambient row.
  Customization base;
  const Customization* suite = Customization::instance();
  const struct {
    int type;
    bool contrastRow, ambientRow;
  } cases[] = {{1, true, true}, {3, false, true}, {2, false, false}, {4, false, false}, {10, false, false}};
  for (const auto& k : cases) {
    std::unique_ptr<WorkFlow> made(WorkFlow::make(toWorkflowKind(k.type)));
    EXPECT_EQ(base.showsContrastRatioRow(), k.contrastRow) << k.type;
    EXPECT_EQ(base.showsAmbientControlRow(), k.ambientRow) << k.type;
    EXPECT_FALSE(base.showsRgbPrimaries());
    EXPECT_FALSE(base.offersNativePrimaries());
    EXPECT_TRUE(base.showsToneCurveRow());
    // Holds even for types 2, 4 and 10, where the base shows neither row, because the suite's
    // overrides ignore the workflow kind.
    EXPECT_TRUE(suite->showsContrastRatioRow()) << k.type;
    EXPECT_FALSE(suite->showsAmbientControlRow()) << k.type;
    EXPECT_FALSE(suite->showsRgbPrimaries());
  }
}
