// A print starts a new chart, and Load asks as every way out does: on
// Verify's pages with the simulated handheld, a print from the menu over a
// chart a file keeps, a print from the Review step, and a Load over readings
// that no file keeps once the load warning's "Don't Remind Me" is ticked;
// and a print after Home left a calibration the user had opened.
#include "Walk.h"

#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "QeCalibration.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "VerificationResults.h"
#include "VerifyWidget.h"
#include "kvListBox.h"
#include "kvPushButton.h"

#include <QCheckBox>
#include <QFileInfo>

namespace walk {

namespace {

const QString kNoFileKeeps = QStringLiteral("are kept in no file");
const QStringList kMenuPrint{QStringLiteral("Measurements"), QStringLiteral("Preconfigured Printable Charts"),
                             QStringLiteral("Za Dav Charts")};

// Verify on its Reference step, then the standard's chart printed from the
// menu and measured whole.
VerifyWidget* verifyMeasured(ProgramWalk& walk) {
  auto* page = walk.window()->findChild<VerifyWidget*>();
  EXPECT_NE(page, nullptr);
  if (!page)
    return nullptr;
  walk.clickWorkflow(QStringLiteral("Verify"));
  if (page->getSubStepIndex() != 0)
    walk.clickHome();
  walk.printAndMeasureVerificationChart(page, QStringLiteral("Coated Offset EU"));
  return page;
}

// What the Measure step shows at a moment: the workflow's step, the chart's
// readings and whether Next is on.
struct MeasureStepSeen {
  bool seen = false;
  qint64 step = -1;
  QVector<double> values;
  bool canStepForward = false, nextOn = false;
};

MeasureStepSeen seenNow(ProgramWalk& walk, VerifyWidget* page) {
  return {true, page->getSubStepIndex(), ProgramWalk::measuredValues(page->measurements()), page->canStepForward(),
          walk.window()->NextButton()->isEnabled()};
}

// The print's notice, and what the Measure step showed while it was up.
std::shared_ptr<const bool> expectThePressNoticeOver(ProgramWalk& walk, VerifyWidget* page,
                                                     const std::shared_ptr<MeasureStepSeen>& seen) {
  return answers::message(QStringLiteral("laid on the virtual press"), QStringLiteral("OK"),
                          [&walk, page, seen](QWidget*) { *seen = seenNow(walk, page); });
}

// A new chart on the Measure step, as seen at the moment the print was
// told or the step was opened: on that step, none of the earlier print's
// readings (the handheld's user may have scanned the new print's first row
// while the notice was read), not read whole, Next off. Then the new print
// read whole, none of its readings the earlier print's, and reviewed.
void expectANewChartOnTheMeasureStep(ProgramWalk& walk, VerifyWidget* page, const QVector<double>& earlier,
                                     const MeasureStepSeen& seen) {
  MeasurementWidget* measuring = page->measurements();
  ASSERT_TRUE(seen.seen) << "the Measure step was never looked at";
  ASSERT_EQ(seen.step, 1) << "the print left the workflow on another step";
  ASSERT_EQ(page->getSubStepIndex(), 1);
  EXPECT_EQ(ProgramWalk::sharedReadings(seen.values, earlier), 0)
      << "readings of the earlier print stayed on the new chart";
  EXPECT_LT(seen.values.size(), earlier.size()) << seen.values.size() / 3 << " readings on the new chart at once";
  EXPECT_FALSE(seen.canStepForward) << "Next is on before the new print is measured";
  EXPECT_FALSE(seen.nextOn);
  ASSERT_NO_FATAL_FAILURE(walk.calibrateAndScan(measuring, [&] { return page->canStepForward(); }));
  const QVector<double> newPrint = ProgramWalk::measuredValues(measuring);
  ASSERT_EQ(newPrint.size(), earlier.size());
  EXPECT_EQ(ProgramWalk::sharedReadings(newPrint, earlier), 0) << "readings of the earlier print";
  // What the chart held at the notice is the new print's, where it stands.
  EXPECT_EQ(ProgramWalk::sharedReadings(seen.values, newPrint.mid(0, seen.values.size())), seen.values.size() / 3)
      << "a reading at the notice is not the new print's";
  walk.clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 2);
  EXPECT_EQ(page->TheResults()->PatchResults()->rowCount(), 72);
}

} // namespace

class NewPrintWalk : public ProgramWalk {};

// Measured and saved: a print from the menu asks nothing (the file keeps
// the readings) and starts a new chart, which Review then shows.
TEST_F(NewPrintWalk, AMenuPrintOverASavedChartStartsANewChart) {
  VerifyWidget* page = verifyMeasured(*this);
  ASSERT_FALSE(HasFatalFailure());
  MeasurementWidget* measuring = page->measurements();
  ASSERT_NO_FATAL_FAILURE(saveMeasurements(measuring, userFile(QStringLiteral("Saved Print.cxf"))));
  const QVector<double> saved = measuredValues(measuring);
  ASSERT_EQ(saved.size(), 72 * 3);

  const auto seen = std::make_shared<MeasureStepSeen>();
  const auto told = expectThePressNoticeOver(*this, page, seen);
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem(kMenuPrint));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  keepScreenshot(QStringLiteral("NewPrintWalk.NewChartAfterASavedOne"));
  ASSERT_NO_FATAL_FAILURE(expectANewChartOnTheMeasureStep(*this, page, saved, *seen));
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

// On Review of readings no file keeps, a print from the menu asks about
// them: Stay keeps them and the Review; after Leave the print starts a new
// chart on the Measure step, which holds none of the old readings.
TEST_F(NewPrintWalk, AMenuPrintFromReviewAsksAndStartsANewChartOnTheMeasureStep) {
  VerifyWidget* page = verifyMeasured(*this);
  ASSERT_FALSE(HasFatalFailure());
  MeasurementWidget* measuring = page->measurements();
  const QVector<double> earlier = measuredValues(measuring);
  clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 2);

  const auto stayed = answers::message(kNoFileKeeps, QStringLiteral("Stay"), [](QWidget*) {
    keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT), QStringLiteral("NewPrintWalk.PrintFromReviewAsks"));
  });
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem(kMenuPrint));
  ASSERT_TRUE(waitUntil([&] { return *stayed; }, 10000)) << "nothing asked; " << unexpected().join('|').toStdString();
  EXPECT_EQ(page->getSubStepIndex(), 2);
  EXPECT_EQ(measuredValues(measuring), earlier);

  const auto left = answers::message(kNoFileKeeps, QStringLiteral("Leave"));
  const auto seen = std::make_shared<MeasureStepSeen>();
  const auto told = expectThePressNoticeOver(*this, page, seen);
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem(kMenuPrint));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  ASSERT_TRUE(*left) << "nothing asked; " << unexpected().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(expectANewChartOnTheMeasureStep(*this, page, earlier, *seen));
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

// "Don't Remind Me" ticked on the warning of a Load over saved readings:
// a later Load over readings no file keeps still asks about them. Stay
// loads nothing; Save... writes them, and the file chosen is loaded. A
// print over the loaded chart then starts a new one, still the standard's by
// name: Home asks about its readings by that name.
TEST_F(NewPrintWalk, LoadOverReadingsNoFileKeepsAsksWhateverTheReminder) {
  VerifyWidget* page = verifyMeasured(*this);
  ASSERT_FALSE(HasFatalFailure());
  MeasurementWidget* measuring = page->measurements();
  const QString kept = userFile(QStringLiteral("Kept Print.cxf"));
  ASSERT_NO_FATAL_FAILURE(saveMeasurements(measuring, kept));
  const QVector<double> keptValues = measuredValues(measuring);

  // The warning over the saved readings, "Don't Remind Me" ticked.
  auto reminded = std::make_shared<bool>(false);
  answers::expect({[](QWidget* modal) { return modal->inherits("wLoadWithExistingDataWarning"); },
                   [reminded](QWidget* modal) {
                     auto* dontRemind = modal->findChild<QCheckBox*>(QStringLiteral("cbDontRemindMe"));
                     ASSERT_NE(dontRemind, nullptr);
                     click(dontRemind);
                     *reminded = dontRemind->isChecked();
                     click(modal->findChild<QWidget*>(QStringLiteral("pbOk")));
                   }});
  answerFileDialog(kept);
  click(measuring->viewer()->LoadCxFButton());
  ASSERT_TRUE(waitUntil([&] { return *reminded && !measuring->viewer()->holdsUnkeptReadings(); }, 20000))
      << unexpected().join('|').toStdString();

  // Another print, by Home and the Reference step, measured: no file keeps it.
  clickHome();
  ASSERT_NO_FATAL_FAILURE(printAndMeasureVerificationChart(page, QStringLiteral("Coated Offset EU")));
  const QVector<double> fresh = measuredValues(measuring);
  ASSERT_TRUE(measuring->viewer()->holdsUnkeptReadings());

  // Load: the question, Stay; nothing is loaded and no file dialog opens.
  const auto stayed = answers::message(kNoFileKeeps, QStringLiteral("Stay"), [](QWidget*) {
    keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT), QStringLiteral("NewPrintWalk.LoadAsks"));
  });
  click(measuring->viewer()->LoadCxFButton());
  ASSERT_TRUE(waitUntil([&] { return *stayed; }, 10000)) << "nothing asked; " << unexpected().join('|').toStdString();
  EXPECT_EQ(measuredValues(measuring), fresh);
  EXPECT_TRUE(measuring->viewer()->holdsUnkeptReadings());
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();

  // Load again: Save... writes the fresh readings, then the kept file loads.
  const QString fresher = userFile(QStringLiteral("Fresh Print.cxf"));
  QFile::remove(fresher);
  const auto saved = answers::message(kNoFileKeeps, QStringLiteral("Save..."));
  answerFileDialog(fresher);
  answerFileDialog(kept);
  click(measuring->viewer()->LoadCxFButton());
  ASSERT_TRUE(waitUntil([&] { return *saved && measuredValues(measuring) == keptValues; }, 20000))
      << "nothing was loaded; " << unexpected().join('|').toStdString();
  EXPECT_GT(QFileInfo(fresher).size(), 0) << "the fresh readings were not saved";

  // A print over the loaded chart: nothing asked, a new chart read whole.
  const auto seen = std::make_shared<MeasureStepSeen>();
  const auto told = expectThePressNoticeOver(*this, page, seen);
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem(kMenuPrint));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  ASSERT_NO_FATAL_FAILURE(expectANewChartOnTheMeasureStep(*this, page, keptValues, *seen));
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();

  // The chart the files were loaded into is still the standard's by name:
  // Home asks about the new print's readings by it, not by the chart format
  // the files name. Leave.
  const auto named = answers::message(QStringLiteral("\"Coated Offset EU\" ") + kNoFileKeeps,
                                      QStringLiteral("Leave"), [](QWidget*) {
                                        keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT),
                                                          QStringLiteral("NewPrintWalk.HomeNamesTheStandard"));
                                      });
  click(window()->GoHome());
  EXPECT_TRUE(*named) << "not asked by the standard's name; " << unexpected().join('|').toStdString();
  answers::forget(named);
  if (page->getSubStepIndex() != 0)
    clickHome();
}

// Calibrate pressed on the Measure step opens the calibration view; the
// user goes Home from it, neither calibrating nor cancelling, and prints a
// new chart from the menu: Next shows the Measure step, and the handheld
// reads the new print whole.
TEST_F(NewPrintWalk, APrintAfterHomeFromAnOpenCalibrationIsReadWhole) {
  VerifyWidget* page = verifyMeasured(*this);
  ASSERT_FALSE(HasFatalFailure());
  MeasurementWidget* measuring = page->measurements();
  const QVector<double> earlier = measuredValues(measuring);
  QeCalibration* calibration = measuring->findChild<QeCalibration*>();
  ASSERT_NE(calibration, nullptr);
  kvPushButton* calibrate = measuring->viewer()->DevControl()->calibrateButton();
  ASSERT_TRUE(waitUntil([&] { return calibrate->isVisible(); }, 10000));
  click(calibrate);
  ASSERT_TRUE(waitUntil([&] { return calibration->isVisible(); }, 10000)) << "Calibrate opened no calibration view";
  keepScreenshot(QStringLiteral("NewPrintWalk.CalibrationLeftOpen"));

  clickHome();
  ASSERT_EQ(page->getSubStepIndex(), 0);
  ASSERT_NO_FATAL_FAILURE(
      chooseChart(page->VerificationTargetSelection(), 2, QStringLiteral("Coated Offset EU")));
  const auto told = expectVirtualPressNotice();
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem(kMenuPrint));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 10000));
  clickNext();
  // As the step opens, before a scan can reach it: no reading at all.
  const MeasureStepSeen seen = seenNow(*this, page);
  EXPECT_TRUE(seen.values.isEmpty()) << seen.values.size() / 3 << " readings on the Measure step as it opened";
  ASSERT_EQ(page->getSubStepIndex(), 1);
  EXPECT_FALSE(calibration->isVisible()) << "the calibration left open came back on the Measure step";
  ASSERT_NO_FATAL_FAILURE(expectANewChartOnTheMeasureStep(*this, page, earlier, seen));
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

} // namespace walk
