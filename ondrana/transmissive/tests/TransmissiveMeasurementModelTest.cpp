/*
 * Drives the film measurement model through records, film documents and profiles written to
 * temporary folders. The usual path is a round trip: one record is filled and saved, then a fresh
 * record reads the file back through its own model, and the test compares spectra with the ones
 * the filling put in. Small recorders collect the model's signals and the warnings it raises, so
 * each must exist before the call it watches. The remaining tests work on a record in memory:
 * clearing readings, restoring a record through its guard, and laying out the second chart.
 */
#include "transmissive/TransmissiveMeasurementModel.h"

#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "core/LightingInfo.h"
#include "workflow/tests/LogLines.h"
#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "settings/MessagePresenter.h"
#include "transmissive/TransmissiveUtilities.h"
#include "workflow/WorkflowModel.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace filmtest;

namespace {

// Gives a path and creates no file at it, so the same helper serves for files to write, for a
// missing file and for a folder that does not exist.
QString filmModelFile(const QString& name) {
  return vdt::test::makeTempFolder(QStringLiteral("filmmodel")) + "/" + name;
}

// Counts the warnings instead of showing them.
struct CountedWarnings {
  // The presenter is shared by the whole program and captures this object, so the object must stay
  // where it was built and take the presenter away when it ends; a later warning would otherwise
  // write into a dead list.
  CountedWarnings() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      texts << text;
    });
  }
  // Sets an empty presenter and does not bring back an earlier one, so two of these must not be
  // nested: the end of the inner one would leave the outer one hearing nothing.
  ~CountedWarnings() { MessagePresenter::setPresenter({}); }
  QStringList texts;
};

// The order the model's signals came in, by name.
struct SignalOrder {
  // The connections name no receiver, so they last as long as the model does. No signal may be
  // sent after this recorder is gone, because the lambdas write into its list.
  explicit SignalOrder(TransmissiveMeasurementModel& model) {
    QObject::connect(&model, &MeasurementModel::sgSetMeasurementCalibration, [this](int) { names << "calibration"; });
    QObject::connect(&model, &MeasurementModel::sgMeasurementFileLoaded, [this] { names << "loaded"; });
    QObject::connect(&model, &MeasurementModel::sgUpdateView, [this] { names << "view"; });
    QObject::connect(&model, &MeasurementModel::sgTestChartInfoUpdated, [this] { names << "chart"; });
    // The step's number becomes part of the name, for example "animate 59", so a wrong step shows
    // up as well as a wrong order.
    QObject::connect(&model, &MeasurementModel::sgAnimateUpdate,
                     [this](Step step) { names << QStringLiteral("animate %1").arg(toNumber(step)); });
  }
  QStringList names;
};

// The steps a profile load announces, in order and without 62. They are expected both when the
// load fails and when it succeeds.
const QStringList kAnimated{"animate 59", "animate 60", "animate 61", "animate 63", "animate 64", "animate 65"};

class FilmModel : public ::testing::Test {
 protected:
  void SetUp() override { loadFilmEngines(); }
  // A record with every film list measured, saved by the model as a film
  // document of that name.
  static QString savedFilmRecord(const QString& name) {
    // Writer and record end with this function, so a test that reads the path can get the readings
    // from the file alone.
    TestChartInfo written;
    fillFilmChart(written, 0, true);
    TransmissiveMeasurementModel writer(nullptr, &written);
    const QString path = filmModelFile(name);
    // ASSERT is not possible here because the function returns a value. After a failed save the
    // path is still returned, and the load in the calling test fails too.
    EXPECT_TRUE(writer.saveMeasurementFile(path));
    return path;
  }
  // Built together with the fixture, so before SetUp runs, and it outlives the records and models
  // a test declares in its body.
  FilmWorkflow workflow{WorkflowKind::PrinterTransmissiveProfile};
};

}  // namespace

// A saved record reads back the lists of the step asked for, and only those.
TEST_F(FilmModel, SavedRecordLoadsTheListsOfTheStep) {
  const QString path = savedFilmRecord(QStringLiteral("lightbox.lb1xf"));

  TestChartInfo read;
  // The same colour space the filled chart has; a record that disagrees with the file is the case
  // of the next test.
  read.colorSpace = 1;
  TransmissiveMeasurementModel reader(nullptr, &read);
  SignalOrder order(reader);
  ASSERT_TRUE(reader.loadTransmissiveMeasurementFile(path, Step::TransmissiveLightSource));
  // A plain file load sends one view update and none of the animation, calibration, loaded or
  // chart signals that a profile load sends.
  EXPECT_EQ(order.names, QStringList{"view"});
  EXPECT_EQ(spectrumOf(read.getLightTablePatches().first(), eIlluminationEmissive), warmLight());
  EXPECT_TRUE(isMeasured(read.getReflectiveSpotPatches()));
  EXPECT_TRUE(isMeasured(read.getEmissiveSpotPatches()));
  // Step 60 reads the chart's targets without their readings.
  EXPECT_FALSE(isMeasured(read.getCorePatches()));
  EXPECT_TRUE(read.getViewingEmissiveSpotPatches().isEmpty());

  // Reads into the same record for the other step: the viewing list that was empty a moment ago
  // now holds the cool light, and the core patches gain their readings.
  ASSERT_TRUE(reader.loadTransmissiveMeasurementFile(path, Step::TransmissiveBacklight));
  EXPECT_EQ(spectrumOf(read.getViewingEmissiveSpotPatches().first(), eIlluminationEmissive), coolLight());
  EXPECT_TRUE(isMeasured(read.getCorePatches()));
}

// A CMYK file while the workflow's charts are RGB: the warning, false, no
// view update, and the record as it was before the file.
TEST_F(FilmModel, AFileOfAnotherColourSpaceIsRefusedAndLeavesTheRecord) {
  const QString path = savedFilmRecord(QStringLiteral("cmyk.lb1xf"));

  // Switched after the file is saved, so the writing side is not affected.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 0);
  TestChartInfo record;
  record.colorSpace = 0;
  // A flat 50 in two patches differs from the warm light in the file, so the checks below can tell
  // the old list from a loaded one.
  record.setLightTablePatches(repeated(2, {{eIlluminationEmissive, flat(50)}}));
  TransmissiveMeasurementModel model(nullptr, &record);
  SignalOrder order(model);
  CountedWarnings warnings;
  EXPECT_FALSE(model.loadTransmissiveMeasurementFile(path, Step::TransmissiveLightSource));
  // Has to stop the test on failure, since first() on the next line needs an entry.
  ASSERT_EQ(warnings.texts.size(), 1);
  EXPECT_TRUE(warnings.texts.first().startsWith(QLatin1String("Measurement color space (")));
  EXPECT_TRUE(order.names.isEmpty());
  EXPECT_EQ(record.colorSpace, 0);
  ASSERT_EQ(record.getLightTablePatches().size(), 2);
  EXPECT_EQ(spectrumOf(record.getLightTablePatches().first(), eIlluminationEmissive), flat(50));
  EXPECT_TRUE(record.getReflectiveSpotPatches().isEmpty());
}

// Each failure comes back as false. The two file loads fail without a warning, and the profile
// load leaves a line in the log that names the file without its folder.
TEST_F(FilmModel, BadFilesAndBadProfilesReportFalse) {
  TestChartInfo record;
  record.colorSpace = 1;
  TransmissiveMeasurementModel model(nullptr, &record);
  const QString garbage = filmModelFile("garbage.icc");
  vdt::test::writeFile(garbage, "not a film document");
  CountedWarnings warnings;
  EXPECT_FALSE(model.loadTransmissiveMeasurementFile(garbage, Step::TransmissiveLightSource));
  EXPECT_FALSE(model.loadTransmissiveMeasurementFile(filmModelFile("missing.lb1xf"), Step::TransmissiveLightSource));
  // Stands before the profile load and so speaks for the two file loads alone.
  EXPECT_TRUE(warnings.texts.isEmpty());

  // Created after the file loads, so its list starts with the profile load.
  SignalOrder order(model);
  EXPECT_FALSE(model.loadMeasurementsFromProfile(garbage, Step::TransmissiveLightSource));
  // The animation runs although the load fails, but none of the signals that announce loaded data
  // may follow it.
  EXPECT_EQ(order.names, kAnimated);
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("Unable to load Cxf data from profile garbage.icc.")));
  EXPECT_FALSE(model.saveMeasurementFile(filmModelFile("no/such/folder/x.lb1xf")));
}

// A film profile built with its data embedded gives the step's lists back,
// announcing the calibration before the load and the view updates.
TEST_F(FilmModel, AFilmProfileGivesItsMeasurementsBack) {
  TestChartInfo chart;
  fillFilmChart(chart, 0, true);
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  LightingInfo lighting(int32_t(1));
  const QString path = filmModelFile("film.icc");
  cxftest::RecordedLog log;
  int err = 0;
  {
    // The document lives in its own block and is gone before the profile is read, so the readings
    // must come out of the file.
    Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
    document.setSession(WorkflowModel::session());
    ASSERT_TRUE(document.saveProfile(path, chart, &settings, &lighting, 0, &err));
  }
  TestChartInfo record;
  record.colorSpace = 1;
  TransmissiveMeasurementModel model(nullptr, &record);
  SignalOrder order(model);
  ASSERT_TRUE(model.loadMeasurementsFromProfile(path, Step::TransmissiveBacklight));
  // Ten names: the six animation steps, then the four signals of a load that succeeded.
  EXPECT_EQ(order.names, (kAnimated + QStringList{"calibration", "loaded", "view", "chart"}));
  EXPECT_EQ(spectrumOf(record.getViewingEmissiveSpotPatches().first(), eIlluminationEmissive), coolLight());
}

TEST_F(FilmModel, ClearingTakesTheFilmReadingsAndKeepsThePatches) {
  TestChartInfo chart;
  fillFilmChart(chart, 0, true);
  TransmissiveUtilities* utilities = TransmissiveUtilities::instance();
  ASSERT_EQ(TransmissiveUtilities::instance(), utilities);
  utilities->clearTransmissiveMeasurements(chart);
  for (const QString& kind : {KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindReflectiveSpot,
                              KvCT::kPatchKindLightTable, KvCT::kPatchKindCore,
                              KvCT::kPatchKindViewingReflectiveSpot, KvCT::kPatchKindViewingEmissiveSpot}) {
    // Both checks are needed: this one catches a clearing that drops the patches, the next one a
    // clearing that leaves their readings.
    EXPECT_FALSE(chart.getCollectionPatches(kind).isEmpty()) << kind.toStdString();
    EXPECT_FALSE(isMeasured(chart.getCollectionPatches(kind))) << kind.toStdString();
  }
  // The light box's light-on spot and the second chart are not film readings
  // the clearing takes.
  EXPECT_TRUE(isMeasured(chart.getEmissiveSpotPatches()));
  EXPECT_TRUE(isMeasured(chart.getSecondChartPatches()));
}

TEST_F(FilmModel, TheGuardPutsTheRecordBackUnlessKept) {
  TestChartInfo chart;
  fillFilmChart(chart, 0, true);
  // Compared by address below: the restored record must point to this same object, not to a copy
  // of it.
  PlusNColorInfo shared;
  chart.setPlusNColorInfo(&shared, false);
  {
    // The guard restores when it goes out of scope, so the inner block has to end before the
    // record is checked.
    ChartRecordGuard guard(&chart);
    chart.setLightTablePatches({});
    chart.colorSpace = 0;
  }
  EXPECT_EQ(chart.colorSpace, 1);
  EXPECT_EQ(spectrumOf(chart.getLightTablePatches().first(), eIlluminationEmissive), warmLight());
  EXPECT_EQ(chart.getPlusNColorInfo(), &shared);
  {
    ChartRecordGuard guard(&chart);
    // The value 2 is neither the original 1 nor the 0 of the first block, so a record put back by
    // mistake cannot pass.
    chart.colorSpace = 2;
    guard.keep();
  }
  EXPECT_EQ(chart.colorSpace, 2);
}

// The base lays out only the first chart's list; on the second chart's step
// the second chart's patches get the same places, and only there.
TEST_F(FilmModel, TheSecondChartIsLaidOutOnItsOwnStep) {
  TestChartInfo record;
  record.colorSpace = 1;
  record.setMeasurementDevice(1);
  // Two rows of four give eight places a page, so 14 patches fill page 1 and put six on page 2,
  // whose last row holds just two. This covers a page change and a short row.
  record.setNumberPatchRows(2);
  record.setNumberPatchColumns(4);
  record.setPatches(repeated(14, {}), KvCT::kPatchKindCore);
  record.setPatches(repeated(14, {}), KvCT::kPatchKindSecondChart);
  TransmissiveMeasurementModel model(nullptr, &record);
  // The model is never handed this object; the step set through it reaches the model through
  // shared state. The step must therefore be set before updateView.
  WorkflowModel steps{nullptr, nullptr, nullptr};
  // Pages count from 1, so a lower page number marks a patch that has no place yet.
  const auto placed = [](const KvCT::Patch& patch) { return patch.location().page() >= 1; };

  steps.setCurrentStep(Step::TransmissiveMeasurement1);
  model.updateView(true);
  EXPECT_TRUE(std::all_of(record.getCorePatches().begin(), record.getCorePatches().end(), placed));
  EXPECT_TRUE(std::none_of(record.getSecondChartPatches().begin(), record.getSecondChartPatches().end(), placed));

  steps.setCurrentStep(Step::TransmissiveMeasurement2);
  model.updateView(true);
  const QList<KvCT::Patch>& core = record.getCorePatches();
  const QList<KvCT::Patch>& second = record.getSecondChartPatches();
  // The loop indexes both lists by the second chart's size, so unequal sizes must end the test
  // first.
  ASSERT_EQ(second.size(), core.size());
  for (int i = 0; i < second.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(placed(second[i]));
    EXPECT_EQ(second[i].location().page(), core[i].location().page());
    EXPECT_EQ(second[i].location().row(), core[i].location().row());
    EXPECT_EQ(second[i].location().column(), core[i].location().column());
  }
}
