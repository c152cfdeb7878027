/*
 * Tests the device-link workflow, mostly on a local object, and through WorkFlow::createInstance
 * where the current workflow or the settings kept between runs matter. The tests share state
 * outside the objects: the two log files, the last-settings file, the message presenter and the
 * global pane pointer. Log counts are therefore compared with a count taken beforehand, and the
 * tests that replace the presenter or the pane pointer put them back. Values go in through setters
 * or straight into the record and are read back through getters, written attributes, signals or
 * the pane's buttons.
 */
#include "app/ProgramRegistration.h"
#include "Folders.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "workflow/tests/LogLines.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"
#include "TestSupport.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(LinkProfileWorkflow, GetInstanceGivesTheCurrentLinkWorkflowAndLogsOtherwise) {
  // Reads the log anew at each call. The tests compare differences, since other tests may have
  // left the same line there.
  const auto notes = [] {
    return logFileText("Logger.txt")
        .count(QLatin1String("  INFO  LinkProfileWorkflow: no device-link workflow is current."));
  };
  const int before = notes();
  registerProgramServices();  // the link workflow stands with its pages
  WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link, WorkFlow::getInstance());
  // The lookup that succeeded must not have logged; the failed one below adds exactly one line.
  EXPECT_EQ(notes(), before);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  WorkFlow::createInstance(WorkflowKind::MeasureChart);
  EXPECT_EQ(LinkProfileWorkflow::getInstance(), nullptr);
  EXPECT_EQ(notes(), before + 1);
}

TEST(LinkProfileWorkflow, TableGridPointsByDestinationColourSpaceAndChoice) {
  // The points are indexed by the record's linkTableSize, 0 to 4: colour space 9 with choice 2
  // gives 17.
  struct Row {
    int colorSpace;
    int points[5];
  };
  // The last two rows stand for colour spaces without a table, which give 0 for each choice.
  const Row rows[] = {{5, {3, 17, 33, 37, 45}}, {9, {3, 7, 17, 25, 33}},  {13, {6, 7, 10, 12, 17}},
                      {14, {4, 5, 7, 8, 11}},   {15, {3, 4, 5, 6, 7}},    {16, {2, 3, 4, 5, 6}},
                      {7, {0, 0, 0, 0, 0}},     {29, {0, 0, 0, 0, 0}}};
  LinkProfileWorkflow link;
  for (const Row& row : rows) {
    // Set in the record directly, so the setter with its logging plays no part here.
    link.record().destinationColorSpace = row.colorSpace;
    // The source side does not count.
    link.record().sourceColorSpace = 5;
    for (int choice = 0; choice < 5; ++choice) {
      link.record().linkTableSize = choice;
      EXPECT_EQ(link.linkTableGridPoints(), row.points[choice]) << row.colorSpace << " choice " << choice;
    }
    // The nearest choices outside 0 to 4 on either side must give 0 and not read past the row.
    for (int choice : {-1, 5}) {
      link.record().linkTableSize = choice;
      EXPECT_EQ(link.linkTableGridPoints(), 0);
    }
  }
}

TEST(LinkProfileWorkflow, NewWorkflowGivesSeventeenPointsForCmyk) {
  LinkProfileWorkflow link;
  // Leaves the table size as a new record has it. In the table above 17 points for colour space 9
  // belong to choice 2, so this also pins down the default choice.
  link.setProfileColorSpace(1, 9);
  EXPECT_EQ(link.linkTableGridPoints(), 17);
}

TEST(LinkProfileWorkflow, MaximumTotalInkCoverage) {
  LinkProfileWorkflow link;
  // Source, destination, expected limit. The source counts here, unlike for the grid points:
  // destination 29 gives 500 beside source 13 but 400 beside source 29.
  const int cases[][3] = {{9, 14, 600}, {5, 29, 400}, {16, 9, 800}, {13, 29, 500}, {29, 29, 400}};
  for (const auto& c : cases) {
    link.record().sourceColorSpace = c[0];
    link.record().destinationColorSpace = c[1];
    EXPECT_EQ(link.maxTotalInkCoverage(), c[2]) << c[0] << "/" << c[1];
  }
}

TEST(LinkProfileWorkflow, ProfileVersionFromTheMenuText) {
  // The version and embedded version expected in the record; -1 stands where the text yields none.
  struct Case {
    const char* text;
    int version, embedded;
  };
  // The order matters because one workflow takes all the texts in turn. "ICC v4" after "ICC v4
  // max" must bring the embedded version from 2 back to -1, and the empty text after "ICC v5" must
  // clear both numbers.
  const Case cases[] = {{"ICC v4 MAX", 1, 2}, {"ICC v4 max", 1, 2}, {"ICC v4", 1, -1}, {"ICC v2 and 4", 0, -1},
                        {"ICC v5", 1, 2},     {"", -1, -1},         {"none", -1, -1}};
  LinkProfileWorkflow link;
  for (const Case& c : cases) {
    link.setProfileVersion(QString::fromLatin1(c.text));
    EXPECT_EQ(link.record().profileVersion, c.version) << c.text;
    EXPECT_EQ(link.record().embeddedProfileVersion, c.embedded) << c.text;
  }
}

TEST(LinkProfileWorkflow, SideValuesReadZeroOrEmptyOutsideTheTwoDataSets) {
  LinkProfileWorkflow link;
  link.setProfilePath(0, QStringLiteral("/p/source.icc"));
  link.setProfilePath(1, QStringLiteral("/p/dest.icc"));
  // Side 0 is the source and side 1 the destination; a write to any other index is dropped,
  // without touching those two.
  link.setProfilePath(2, QStringLiteral("/p/ignored.icc"));
  EXPECT_EQ(link.profilePath(0), QStringLiteral("/p/source.icc"));
  EXPECT_EQ(link.profilePath(1), QStringLiteral("/p/dest.icc"));
  EXPECT_TRUE(link.profilePath(2).isEmpty());
  EXPECT_TRUE(link.profilePath(-1).isEmpty());

  link.setSmoothing(0, 80);
  link.setSmoothing(1, 60);
  link.setSmoothing(2, 10);
  EXPECT_DOUBLE_EQ(link.smoothing(0), 80);
  EXPECT_DOUBLE_EQ(link.smoothing(1), 60);
  EXPECT_DOUBLE_EQ(link.smoothing(2), 0);
  QMap<QString, QString> parameters;
  link.writeSettingsAttributes(parameters);
  // Numbers are written with six decimals, so 80 becomes "80.000000".
  EXPECT_EQ(parameters.value(QStringLiteral("SourceSmoothing")), QStringLiteral("80.000000"));
  EXPECT_EQ(parameters.value(QStringLiteral("DestinationSmoothing")), QStringLiteral("60.000000"));

  link.setPerceptualContrast(1, 1.5);
  link.setPerceptualSaturation(0, 0.5);
  // Dropped like the other writes out of range; side 0, never set, still reads 0 below.
  link.setPerceptualContrast(3, 9);
  EXPECT_DOUBLE_EQ(link.perceptualContrast(1), 1.5);
  EXPECT_DOUBLE_EQ(link.perceptualContrast(0), 0);
  EXPECT_DOUBLE_EQ(link.perceptualSaturation(0), 0.5);
  EXPECT_DOUBLE_EQ(link.perceptualSaturation(2), 0);

  EXPECT_EQ(link.testChartInfo(0) == nullptr, false);
  // Each side has a chart of its own, so a change to one can't show up in the other.
  EXPECT_NE(link.testChartInfo(0), link.testChartInfo(1));
  EXPECT_EQ(link.testChartInfo(2), nullptr);
  // An index out of range reads -1 here, not 0 as the smoothing does; a side whose standard was
  // never set reads -1 as well.
  EXPECT_EQ(link.calibrationStandard(5), -1);

  // One side alone isn't enough; the combined answer turns true with the second.
  link.setHasPrinterParameters(0, true);
  EXPECT_FALSE(link.bothHavePrinterParameters());
  link.setHasPrinterParameters(1, true);
  EXPECT_TRUE(link.bothHavePrinterParameters());
  EXPECT_FALSE(link.hasPrinterParameters(2));
}

TEST(LinkProfileWorkflow, ProfileColourSpaceIsFalseWhenNoneIsDetermined) {
  LinkProfileWorkflow link;
  // A value the workflow never gives, to tell an untouched output from a written one.
  int code = -7;
  EXPECT_FALSE(link.profileColorSpace(0, code));
  // False still writes the output when the side exists: 29 is the code of a colour space not
  // determined.
  EXPECT_EQ(code, 29);
  link.setProfileColorSpace(0, 9);
  EXPECT_TRUE(link.profileColorSpace(0, code));
  EXPECT_EQ(code, 9);
  code = -7;
  EXPECT_FALSE(link.profileColorSpace(2, code));
  // For a side that doesn't exist the output stays as the caller left it, so a caller can't rely
  // on it after false.
  EXPECT_EQ(code, -7);
  // The log line is written even for a side that doesn't exist, while nothing is stored: the
  // destination is still unknown at the end.
  link.setProfileColorSpace(4, 5);
  const QString log = logFileText("LinkLogger.txt");
  EXPECT_TRUE(log.contains(QLatin1String("input 0 cs = 9")));
  EXPECT_TRUE(log.contains(QLatin1String("input 4 cs = 5")));
  EXPECT_FALSE(link.isSourceRgb());
  EXPECT_TRUE(link.isDestinationColorSpaceUnknown());
}

TEST(LinkProfileWorkflow, PreserveColourSettingsOfTheSevenKinds) {
  LinkProfileWorkflow link;
  // New workflow: black mapped solid, nothing preserved.
  EXPECT_EQ(link.preserveColorMapping(3), 1);
  // Kind 3 is the exception among the defaults; kind 0 stands here for a mapping of 0.
  EXPECT_EQ(link.preserveColorMapping(0), 0);
  // The offsets keep the ranges apart (levels 10 to 16, spreads 20 to 26, mappings 30 to 36), and
  // reading starts after the last write. Two kinds or two fields sharing a place would therefore
  // show.
  for (int kind = 0; kind < 7; ++kind) {
    link.setPreserveColor(kind, kind % 2 == 0);
    link.setPreserveColorLevel(kind, kind + 10);
    link.setPreserveColorSpread(kind, kind + 20);
    link.setPreserveColorMapping(kind, kind + 30);
  }
  for (int kind = 0; kind < 7; ++kind) {
    EXPECT_EQ(link.preserveColor(kind), kind % 2 == 0);
    EXPECT_EQ(link.preserveColorLevel(kind), kind + 10);
    EXPECT_EQ(link.preserveColorSpread(kind), kind + 20);
    EXPECT_EQ(link.preserveColorMapping(kind), kind + 30);
  }
  // 7 and -1 lie just outside the kinds 0 to 6: writes are ignored and reads give false or 0.
  link.setPreserveColor(7, true);
  link.setPreserveColorLevel(-1, 5);
  EXPECT_FALSE(link.preserveColor(7));
  EXPECT_EQ(link.preserveColorLevel(-1), 0);
  EXPECT_EQ(link.preserveColorSpread(7), 0);
  EXPECT_EQ(link.preserveColorMapping(7), 0);
  QMap<QString, QString> parameters;
  link.writeSettingsAttributes(parameters);
  EXPECT_EQ(parameters.value(QStringLiteral("PreserveBlue")), QStringLiteral("1"));
  EXPECT_EQ(parameters.value(QStringLiteral("PreserveGreen")), QStringLiteral("0"));
  // Ties index and field to the attribute names: magenta is kind 1 with level 1 + 10, yellow kind
  // 2 with spread 2 + 20, red kind 4 with mapping 4 + 30.
  EXPECT_EQ(parameters.value(QStringLiteral("ToneRangeMagenta")), QStringLiteral("11"));
  EXPECT_EQ(parameters.value(QStringLiteral("ColorRangeYellow")), QStringLiteral("22"));
  EXPECT_EQ(parameters.value(QStringLiteral("SolidInkMappingRed")), QStringLiteral("34"));
}

TEST(LinkProfileWorkflow, MeasurementConditionGoesToThatSidesChartTheBaseAndTheLinkLog) {
  LinkProfileWorkflow link;
  // No conditions are offered: with the check on, the resolve step would
  // clear the texts at once.
  link.setMismatchCheckEnabled(false);
  // The sides get different conditions, 2 and 1, which is what leaves a mismatch text below.
  link.setMeasurementCondition(1, 2);
  link.setMeasurementCondition(0, 1);
  EXPECT_EQ(link.testChartInfo(1)->getSelectedMeasurementCondition(), 2);
  EXPECT_EQ(link.testChartInfo(0)->getSelectedMeasurementCondition(), 1);
  EXPECT_EQ(link.measurementCondition(0), 1);
  EXPECT_EQ(link.measurementCondition(1), 2);
  EXPECT_FALSE(link.mismatchMessage.isEmpty());
  EXPECT_TRUE(logFileText("LinkLogger.txt").contains(QLatin1String("input 1 meas. cond. = 2")));
}

TEST(LinkProfileWorkflow, CurrentStepIsKeptInTheRecordAndWrittenByName) {
  LinkProfileWorkflow link;
  EXPECT_EQ(link.currentStep(), Step::SelectSourceProfile);
  link.setCurrentStep(Step::DeviceLinkProfileSettings);
  QMap<QString, QString> attributes;
  link.writeWorkflowAttributes(attributes);
  // Step and kind are written as names, and workflow files carry the same keys, so a renamed step
  // changes what such a file holds.
  EXPECT_EQ(attributes.value(QStringLiteral("WorkflowStep")), QStringLiteral("DeviceLinkProfileSettings"));
  EXPECT_EQ(attributes.value(QStringLiteral("WorkflowType")), QStringLiteral("DeviceLinkProfile"));
}

TEST(LinkProfileWorkflow, ChartCalibrationStandardIsStoredOnTheSidesChartAndLogged) {
  LinkProfileWorkflow link;
  link.setChartCalibrationStandard(1, 3);
  EXPECT_EQ(link.calibrationStandard(1), 3);
  // Setting side 1 leaves the source's chart without a standard.
  EXPECT_EQ(link.calibrationStandard(0), -1);
  EXPECT_TRUE(logFileText("LinkLogger.txt").contains(QLatin1String("input 1 calibration = 3")));
}

// ---- Settings kept between runs, workflow files, progress and cancel

namespace {

// Boxes shown through the message presenter, kept instead of shown.
struct LinkBoxes {
  // The clock starts before the presenter is set, so that no box can come before there is a time
  // to note.
  LinkBoxes() {
    sinceMade.start();
    // The presenter holds a pointer to this object, so the object must stay in place, and a second
    // one made meanwhile would take over its boxes.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) {
      shown << qMakePair(kind, text);
      shownAtMs << sinceMade.elapsed();
    });
  }
  // Must run before the lists go, since the presenter would otherwise write into a dead object.
  ~LinkBoxes() { MessagePresenter::setPresenter({}); }
  QList<QPair<MessagePresenter::Kind, QString>> shown;
  // When each box came, from the boxes' making: a lower bound on how long
  // after any later step it came, however slow the host.
  QElapsedTimer sinceMade;
  // Runs parallel to shown: the same index belongs to the same box.
  QList<qint64> shownAtMs;
};

// The values differ from a new record's, so a read that did nothing can't pass. 42.125 is exact in
// binary and fits six decimals, so it comes back unchanged from text.
void changeLinkSettings(LinkProfileWorkflow& link) {
  link.record().colorMapping = 2;
  link.record().blackGenerationType = 4;
  link.setPreserveColor(5, true);
  link.setPreserveColorLevel(5, 35);
  link.setSmoothing(0, 42.125);
  link.record().linkTableSize = 3;
  link.record().totalInkCoverage = 310;
}

}  // namespace

TEST(LinkProfileWorkflow, LastSettingsLiveInThePrivateCacheFolderAndComeBackWithTheNextWorkflow) {
  const QString path = LinkProfileWorkflow::lastSettingsPath();
  EXPECT_TRUE(path.startsWith(vdt::desktop::cacheFolder() + QLatin1Char('/'))) << path.toStdString();
  EXPECT_NE(QFileInfo(path).absolutePath(), QDir(QDir::tempPath()).absolutePath());
  EXPECT_TRUE(path.endsWith(QLatin1String("/lastSettings.lsxf")));
  // A file left by an earlier run would otherwise supply the values that are expected to be the
  // defaults.
  QFile::remove(path);

  // A first run finds none and keeps the new record's values quietly.
  registerProgramServices();  // the link workflow stands with its pages
  WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->record().colorMapping, 0);
  EXPECT_EQ(link->dataSetLabel[0], QStringLiteral("Source"));
  EXPECT_EQ(link->dataSetLabel[1], QStringLiteral("Destination"));
  changeLinkSettings(*link);
  // Path and step are workflow keys. They are set here so that their absence after the return
  // means something.
  link->setProfilePath(0, QStringLiteral("/nowhere/source.icc"));
  link->setCurrentStep(Step::DeviceLinkProfileSettings);
  QMap<QString, QString> written;
  // Taken before the workflow is replaced, as the pointer must not be used afterwards.
  link->writeSettingsAttributes(written);

  // Leaving the workflow stores the settings; the next one takes them, but
  // not the workflow keys.
  registerProgramServices();  // the measure-chart workflows stand with their pages
  WorkFlow::createInstance(WorkflowKind::MeasureChart);
  EXPECT_TRUE(QFileInfo::exists(path));
  registerProgramServices();  // the link workflow stands with its pages
  WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
  link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  QMap<QString, QString> read;
  link->writeSettingsAttributes(read);
  // Comparing the whole maps also catches a setting that is written but not read back.
  EXPECT_EQ(read, written);
  EXPECT_EQ(read.value(QStringLiteral("SourceSmoothing")), QStringLiteral("42.125000"));
  EXPECT_TRUE(link->profilePath(0).isEmpty());
  EXPECT_EQ(link->currentStep(), Step::SelectSourceProfile);
  // The workflow goes before the file, so that nothing stored at its end is left for another test.
  delete WorkFlow::getInstance();
  QFile::remove(path);
}

TEST(LinkProfileWorkflow, AttachingClearsThePagesAndMarksBothProfileStepsNotDone) {
  LinkProfileWorkflow link;
  // The spies must stand before attachViews(), which emits these signals while it runs.
  QSignalSpy cleared(&link, &LinkProfileWorkflow::sgClearLinkProfileResults);
  QSignalSpy source(&link, &LinkProfileWorkflow::sgUpdateMetaInfoSource);
  QSignalSpy destination(&link, &LinkProfileWorkflow::sgUpdateMetaInfoDestination);
  QSignalSpy green(&link, &LinkProfileWorkflow::sgWorkflowStepSetGreen);
  link.attachViews();
  EXPECT_EQ(cleared.count(), 1);
  ASSERT_EQ(source.count(), 1);
  EXPECT_EQ(source.at(0).at(0).toString(), QString());
  ASSERT_EQ(destination.count(), 1);
  ASSERT_EQ(green.count(), 2);
  // The whole argument lists are compared, so the order counts as well: source first, then
  // destination.
  EXPECT_EQ(green.at(0), (QList<QVariant>{QVariant::fromValue(Step::SelectSourceProfile), false}));
  EXPECT_EQ(green.at(1), (QList<QVariant>{QVariant::fromValue(Step::SelectDestinationProfile), false}));
}

TEST(LinkProfileWorkflow, AttachingTiesTheProgressProfilesAndDoneMarksToThePane) {
  WorkflowView pane;
  // Has to be set before attachViews(), which connects the workflow to the pane found here. The
  // inner block ends the workflow while the pane still lives, and the pointer is cleared before
  // the pane goes.
  gWorkflowView = &pane;
  {
    LinkProfileWorkflow link;
    link.attachViews();
    emit link.sgUpdateProgressValue(40);
    emit link.sgUpdateMetaInfoSource(QStringLiteral("Press.icc"));
    emit link.sgUpdateMetaInfoDestination(QStringLiteral("Proof.icc"));
    // The text without a side belongs to the link profile's button, which also shows the progress.
    emit link.sgUpdateMetaInfo(QStringLiteral("Press to proof.icc"));
    emit link.sgWorkflowStepSetGreen(Step::SelectSourceProfile, true);
    EXPECT_EQ(pane.btnICCLinkProfile()->progressValue(), 40);
    EXPECT_EQ(pane.btnSourceProfile()->metaInfo(), QStringLiteral("Press.icc"));
    EXPECT_EQ(pane.btnDestinationProfile()->metaInfo(), QStringLiteral("Proof.icc"));
    EXPECT_EQ(pane.btnICCLinkProfile()->metaInfo(), QStringLiteral("Press to proof.icc"));
    EXPECT_TRUE(pane.btnSourceProfile()->isGreen());
    // The mark reaches just the button of its own step.
    EXPECT_FALSE(pane.btnDestinationProfile()->isGreen());
  }
  gWorkflowView = nullptr;
}

TEST(LinkProfileWorkflow, WorkflowFileKeepsSettingsAndKeysAndReportsMissingProfilesOnce) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("lwxf"));
  const QString path = folder + QStringLiteral("/press to proof.lwxf");
  const QString source = folder + QStringLiteral("/gone/source.icc");
  const QString destination = folder + QStringLiteral("/gone/destination.icc");
  {
    LinkProfileWorkflow link;
    changeLinkSettings(link);
    link.record().linkProfileName = QStringLiteral("Press to proof");
    link.setProfilePath(0, source);
    link.setProfilePath(1, destination);
    // Stored as numbers in the file, since the missing profiles can't supply them at the read.
    link.setProfileColorSpace(0, 9);
    link.setProfileColorSpace(1, 14);
    link.setCurrentStep(Step::DeviceLinkProfileSettings);
    QMap<QString, QString> unused;
    ASSERT_TRUE(link.saveAttributes(path, unused));
    // Saving leaves the caller's map as it was; loading below fills it.
    EXPECT_TRUE(unused.isEmpty());
  }
  // Made before the read, so the time noted for a box is never shorter than its delay after the
  // read.
  LinkBoxes boxes;
  LinkProfileWorkflow read;
  QMap<QString, QString> attributes;
  // False reports the missing profiles and doesn't mean that nothing was read.
  EXPECT_FALSE(read.loadAttributes(path, attributes));
  // Settings and keys are back although the profiles are gone.
  EXPECT_EQ(read.record().colorMapping, 2);
  EXPECT_EQ(read.record().linkTableSize, 3);
  EXPECT_TRUE(read.preserveColor(5));
  EXPECT_DOUBLE_EQ(read.smoothing(0), 42.125);
  EXPECT_EQ(read.record().linkProfileName, QStringLiteral("Press to proof"));
  EXPECT_EQ(read.profilePath(0), source);
  EXPECT_EQ(read.profilePath(1), destination);
  EXPECT_EQ(read.record().destinationColorSpace, 14);
  EXPECT_EQ(read.currentStep(), Step::DeviceLinkProfileSettings);
  EXPECT_EQ(attributes.value(QStringLiteral("WorkflowType")), QStringLiteral("DeviceLinkProfile"));
  EXPECT_EQ(attributes.value(QStringLiteral("WorkflowStep")), QStringLiteral("DeviceLinkProfileSettings"));
  EXPECT_EQ(attributes.value(QStringLiteral("SourceProfileName")), source);

  // One box, a second after the read, naming both files: none as the read
  // returns, then one (waited for, since a loaded machine may run the timer
  // late) a second or more after the boxes were first watched, before the
  // read, and no second one.
  EXPECT_TRUE(boxes.shown.isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.isEmpty(); }, 10000));
  ASSERT_EQ(boxes.shown.size(), 1);
  EXPECT_GE(boxes.shownAtMs.at(0), 1000);
  EXPECT_EQ(boxes.shown.at(0).first, MessagePresenter::Kind::Information);
  // Both paths go in with one arg() call, so a percent sign in the first can't be taken for a
  // place marker.
  EXPECT_EQ(boxes.shown.at(0).second, QStringLiteral("Source Profile not found: %1\n\nDestination Profile not found: %2")
                                          .arg(source, destination));
  // Longer than the one-second delay, so a second box started by the same read would have come by
  // now.
  QTest::qWait(1200);
  EXPECT_EQ(boxes.shown.size(), 1);
}

TEST(LinkProfileWorkflow, AFileThatIsNoWorkflowFileIsRefusedAndChangesNothing) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("lwxf-bad"));
  const QString path = folder + QStringLiteral("/broken.lwxf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<not a colour exchange file>");
  file.close();
  LinkBoxes boxes;
  LinkProfileWorkflow link;
  // Starts from changed settings, so that a reset to the defaults would show as well as a partial
  // read.
  changeLinkSettings(link);
  QMap<QString, QString> before;
  link.writeSettingsAttributes(before);
  QMap<QString, QString> attributes;
  EXPECT_FALSE(link.loadAttributes(path, attributes));
  QMap<QString, QString> after;
  link.writeSettingsAttributes(after);
  EXPECT_EQ(after, before);
}

TEST(LinkProfileWorkflow, PollsAndCancelsWithoutABuildDoNothing) {
  LinkProfileWorkflow link;
  QSignalSpy progress(&link, &LinkProfileWorkflow::sgUpdateProgressValue);
  QSignalSpy text(&link, &LinkProfileWorkflow::sgUpdateMetaInfo);
  // Called directly in place of the timer; without a build it must send neither progress nor text.
  link.onProfileTimeout();
  EXPECT_EQ(progress.count(), 0);
  EXPECT_EQ(text.count(), 0);
  const int before = logFileText("Logger.txt").count(QLatin1String("Cancel profile build"));
  // True although there is nothing to cancel, and without a log line, so a caller needn't ask
  // first whether a build runs.
  EXPECT_TRUE(link.cancelProfileBuild());
  EXPECT_EQ(logFileText("Logger.txt").count(QLatin1String("Cancel profile build")), before);
}

TEST(LinkProfileWorkflow, ProfilesThatAreNoPrinterProfilesAreRefusedWithoutABox) {
  LinkBoxes boxes;
  LinkProfileWorkflow link;
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("not-printer"));
  const QString text = folder + QStringLiteral("/text.icc");
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no profile");
  file.close();
  // Three ways to fail: a file that is no profile, a file that is absent and a side that doesn't
  // exist. Each gives false and leaves the source as it was.
  EXPECT_FALSE(link.loadProfile(0, text));
  EXPECT_FALSE(link.loadProfile(1, folder + QStringLiteral("/absent.icc")));
  EXPECT_FALSE(link.loadProfile(2, text));
  EXPECT_TRUE(boxes.shown.isEmpty());
  EXPECT_TRUE(link.profilePath(0).isEmpty());
  EXPECT_TRUE(link.isSourceColorSpaceUnknown());
}

TEST(LinkProfileWorkflow, ConditionOfATakenProfileIsTheChartsOwnWhenMeasuredElseTheHighest) {
  // Makes a patch with one reading per condition; the choice depends on which conditions are
  // present, not on the colours.
  const auto patchMeasuredIn = [](std::initializer_list<int> conditions) {
    KvCT::Patch patch;
    for (int condition : conditions) {
      auto* reading = new KvCT::MeasuredColorValue(eIlluminationMode(condition), &patch);
      // The number of values must match the range: 36 steps of 10 from 380 end at 730.
      reading->addColorValue(new KvCT::SpectralColorValue(std::vector<double>(36, 0.5),
                                                          KvCT::SpectralRange(36, 380.0, 10.0),
                                                          eDeviceCalibrationStandard(0)));
      patch.addMeasuredColor(reading);
    }
    return patch;
  };
  struct Case {
    // The lists live as long as the array because Case is a plain aggregate; a constructor taking
    // them would leave them dangling.
    std::initializer_list<int> measured;
    int chart;
    int chosen;
  };
  // With 0 and 2 measured, a chart set to 1 gets the highest, 2, while a chart set to 0 keeps 0.
  // No reading gives -1, and so does a reading under 5 alone, even when the chart asks for 5.
  const Case cases[] = {{{0, 2}, 1, 2}, {{0, 2}, 0, 0}, {{0, 2}, 2, 2}, {{0, 1, 3}, -1, 3},
                        {{1}, 6, 1},    {{}, 0, -1},    {{5}, 5, -1}};
  for (const Case& c : cases) {
    const KvCT::Patch patch = patchMeasuredIn(c.measured);
    EXPECT_EQ(LinkProfileWorkflow::chooseMeasurementCondition(patch, c.chart), c.chosen) << "chart " << c.chart;
  }
}
