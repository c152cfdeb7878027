// The scanning table's spot page (step 70) through the main frame, over the
// simulated "Qe Tarvo 3 PLUS" on the light box: Begin calibrates, the
// table's button reads the film's back and the light box switched off, the
// readings go out as a ".smxf" and come back with both CSV logs; the page
// flow for clear film, readings that have nowhere to go, a failed
// calibration's banner, and the instrument's errors.
#include "transmissive/tests/TableFrameTestSupport.h"
#include "ExportedFunctions.h"

#include "workflow/tests/LogLines.h"

#include "widgets/ChartFileDialog.h"
#include "widgets/ConfirmationMessage.h"
#include "widgets/WidgetImportQuestions.h"
#include "instruments/DeviceStatusControls.h"
#include "core/FolderUtils.h"
#include "core/MeasuredColorValue.h"
#include "instruments/QeTarvoDeviceController.h"
#include "core/SpectralColorValue.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "transmissive/Tarvo3TransmissiveSpotMeasurementView.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "widgets/TitleWidget.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrl>

#include <algorithm>
#include <deque>

namespace {

// The readings carry no known calibration standard: the import's question
// is answered by declaring the one offered.
class SpotFileQuestions : public WidgetImportQuestions {
 public:
  // The program's dialogs, accepted as they are set up.
  int run(QDialog&) override { return 1; }
  Button ask(const YesNo&) override { return Button::Yes; }
};

// Each test drives the page as a user would, through buttons and simulated table events, while the
// fixture swaps sound, sleeping and file dialogs for recorders. Much of what a test checks comes
// back through beeps, fileDialogs and the inherited boxes, so these must be read, or cleared,
// between the phases of a test.
class TableSpotOnTheFrame : public tabletest::TableOnTheFrame {
 protected:
  // The base class builds its part first, since the steps below use the chart and the simulator.
  // The film and light box are set before the media type, so a test that opens the step finds the
  // translucent film already laid.
  void SetUp() override {
    tabletest::TableOnTheFrame::SetUp();
    // This and the chooser below capture the fixture, so TearDown has to replace them before the
    // object goes away.
    Utilities::setSoundPlayer([this] { ++beeps; });
    // Waits return at once, which keeps the device steps from slowing the test down.
    Utilities::setSleeper([](unsigned) {});
    // Each dialog is recorded as "mode|caption|path|filters" and answered from the front of the
    // queue. With nothing queued it returns a null string, as a cancelled dialog does, so an
    // unexpected dialog cannot block the run.
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode mode, QWidget*, const QString& caption,
                                       const QString& path, const QString& filters, QString*) {
      fileDialogs << QStringList{mode == ChartFileDialog::Mode::Open ? "open" : "save", caption, path, filters}.join(
          QStringLiteral("|"));
      if (answers.empty()) return QString();
      const QString answer = answers.front();
      answers.pop_front();
      return answer;
    });
    // Copying a chosen file into the assets is declined.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    logs = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/");
    // The folder starts empty, so a CSV log found there later was written by the running test and
    // not left by an earlier one.
    QDir(logs).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(logs));
    // Without noise a reading repeats exactly, which lets the tests expect fixed band values
    // within 0.005.
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    instrtest::attach("Qe Tarvo 3 PLUS");
    instrtest::kvCall(VDT_FN(KvSimulatorSetFirmwareVersion), "Qe Tarvo 3", "263");
    ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetLightBox), 0, 5000.0,
                                   2000.0, 10.0)));
    ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxTemplate), 10, 14, 16.0)));
    ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxOn), 0, false)));
    // The film's back first: translucent film laid on the box.
    ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1)));
    pump();
    // The pointer refers to a member of this fixture and is taken back in TearDown before that
    // member is destroyed.
    CxfImportQuestions::setCurrent(&questions);
    // Media type 1 makes the page ask for the film's back first. The clear film test sets 0 before
    // opening the step, and the substrate part is then skipped.
    chart().setMediaType(1);
    chart().setMeasurementDevice(8);
  }
  // Process-wide hooks and settings are put back before the base class tears down, because they
  // would otherwise reach the next test and call into a destroyed fixture.
  void TearDown() override {
    CxfImportQuestions::setCurrent(nullptr);
    ChartFileDialog::setChooser({});
    Utilities::setSleeper({});
    Utilities::setSoundPlayer({});
    // The offline test switches this setting off by a click on the page, and a later test that
    // expects the reconnect page needs it on.
    TransmissiveUtilities::setShowDeviceStatusDetails(true);
    instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), -1);
    QDir(logs).removeRecursively();
    tabletest::TableOnTheFrame::TearDown();
  }
  // Opens the step by its button and returns the page found in the frame's content area. The
  // checks are EXPECTs because a gtest ASSERT cannot be used in a function that returns a value.
  // The result may therefore be null, and callers assert on it before use.
  Tarvo3TransmissiveSpotMeasurementView* openSpotStep() {
    press(Step::TarvoTransMeasureMedia);
    auto* shown = qobject_cast<Tarvo3TransmissiveSpotMeasurementView*>(area->widget());
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(shown, workflow->spotMeasurementView());
    return shown;
  }
  QString stackPage(Tarvo3TransmissiveSpotMeasurementView* page) {
    return page->form().stackedWidget->currentWidget()->objectName();
  }
  // The controller is looked up anew on each call and may be null, which is why waitForStep tests
  // it before reading the step.
  static KorvelDevice::QeTarvo3DeviceController* table() {
    return Tarvo3TransmissiveSpotMeasurementView::tableController();
  }
  // The table's own button pressed with the head at (x, y).
  void pressTableButton(double x, double y) {
    // The head is moved before the button goes down, so the reading is taken at (x, y). The pump
    // then delivers the result to the page before the caller checks it.
    instrtest::kvCall(VDT_FN(KvSimulatorMoveTableHead), x, y);
    instrtest::kvCall(VDT_FN(KvSimulatorPressButton), "Qe Tarvo 3", "measure");
    pump();
  }
  // Runs the simulator until it is idle, then compares the step, and repeats this for up to 5000
  // ms. The comparison is for equality at the moment of looking, so it suits a step where the
  // table comes to rest; one that is merely passed through could be missed.
  bool waitForStep(unsigned step) {
    return vdt::test::runEventsUntil(
        [&] {
          instrtest::runUntilIdle();
          return table() && table()->currentStep() == step;
        },
        5000);
  }
  // The first and last band of a list's first patch's spectrum.
  static std::pair<double, double> bandsOf(QList<KvCT::Patch>& patches) {
    // A missing patch, a missing spectrum or one without 36 bands gives {-1, -1}. That is far from
    // the expected values such as 0.52, so a lost reading fails the comparison instead of crashing
    // on front().
    if (patches.isEmpty()) return {-1, -1};
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* color = nullptr;
    if (!patches.first().measuredColorByIndex(0, measured) || !measured ||
        !measured->colorValue(KvCT::KvCS_Spectral, color) || !color || color->coordinates().size() != 36)
      return {-1, -1};
    return {color->coordinates().front(), color->coordinates().back()};
  }
  // Counts message boxes by the start of their "title|text" entry, so a test can give the title
  // and the first words and leave out the rest of a long message.
  int boxCount(const QString& start) const {
    return int(std::count_if(boxes.begin(), boxes.end(), [&](const QString& b) { return b.startsWith(start); }));
  }

  SpotFileQuestions questions;
  int beeps = 0;
  QStringList fileDialogs;
  // One entry is used up per dialog, in order. A test must queue its path before the click,
  // because the chooser is asked while the click is handled.
  std::deque<QString> answers;
  QString logs;
};

}  // namespace

TEST_F(TableSpotOnTheFrame, BeginCalibratesThenTheButtonReadsTheFilmsBackAndTheDarkBoxAndTheFileComesBack) {
  Tarvo3TransmissiveSpotMeasurementView* page = openSpotStep();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(table(), nullptr);
  // Showing the step is enough to put the table into spot mode; no button has been pressed yet.
  EXPECT_TRUE(table()->isSpotMode());
  EXPECT_EQ(stackPage(page), QStringLiteral("backSpotMeasurePage"));
  EXPECT_EQ(page->instrumentName(), QStringLiteral("QeTarvo 3 PLUS"));
  EXPECT_TRUE(page->form().reflectiveMediaSpotMeasureStatus->isVisible());
  EXPECT_EQ(page->form().backSpotTitleWidget->text(), QStringLiteral("QeTarvo 3 PLUS connected. Calibration needed."));
  // Not ready yet: the yellow banner of the other pages, not the blue one.
  EXPECT_EQ(page->form().backSpotTitleWidget->styleSheet(), TitleWidget::notReadyStyleSheet());
  // The placing page's button says it in plain words.
  EXPECT_EQ(page->form().instructionVideoPlayButton->text(), QStringLiteral("Place the light box on the QeTarvo table"));
  // The instructions read as written: no doubled blanks, no misspelling.
  for (const QLabel* label : page->form().stackedWidget->findChildren<QLabel*>()) {
    EXPECT_FALSE(label->text().contains(QStringLiteral("  "))) << label->objectName().toStdString();
    EXPECT_FALSE(label->text().contains(QStringLiteral("accomodate"))) << label->objectName().toStdString();
  }

  // Begin: the table calibrates and comes to rest with its button live.
  page->form().measureBackSideBtn->click();
  // Begin goes dead as soon as it is clicked, so a second click cannot start another calibration
  // while this one runs.
  EXPECT_FALSE(page->form().measureBackSideBtn->isEnabled());
  // The table's button is pressed after this wait and not before, because the readings depend on
  // the calibration having ended.
  ASSERT_TRUE(waitForStep(106)) << table()->currentStep();
  EXPECT_EQ(table()->calibrationStatus(), 1);
  EXPECT_EQ(table()->mode(), KorvelDevice::kKvDeviceModeSpotReflectance());
  EXPECT_EQ(page->form().backSpotTitleWidget->text(), QStringLiteral("QeTarvo 3 PLUS connected. Ready to measure."));
  EXPECT_EQ(page->form().backSpotTitleWidget->styleSheet(), TitleWidget::readyStyleSheet());
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-spot-70-substrate.png")));

  pressTableButton(240, 150);
  const auto substrate = bandsOf(chart().getReflectiveBackspotPatches());
  EXPECT_NEAR(substrate.first, 0.52, 0.005);  // the translucent base, a milky white
  EXPECT_NEAR(substrate.second, 0.55, 0.005);
  // One beep for one accepted reading; the dropped reading in a later test gives none.
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(stackPage(page), QStringLiteral("instructionsPage"));
  EXPECT_TRUE(page->form().reflectiveMediaSpotMeasureStatus->isMeasureAgainVisible());
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-spot-70-instructions.png")));

  // The film taken away; the box's surface with its light off.
  ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), -1)));
  // The page does not notice that the film is gone. Continue is the user's word for it, so the
  // simulator's film has to be removed before the next reading, or the film would be measured in
  // place of the box.
  page->form().instructionContinueBtn->click();
  EXPECT_EQ(stackPage(page), QStringLiteral("measureSpotLightOffPage"));
  page->form().measureLightOffBtn->click();
  pump();
  EXPECT_FALSE(page->form().measureLightOffBtn->isEnabled());  // calibrated: no command, the arm parks
  pressTableButton(240, 150);
  const auto lightBox = bandsOf(chart().getReflectiveSpotPatches());
  EXPECT_NEAR(lightBox.first, 0.80, 0.005);  // the box's diffuser
  EXPECT_NEAR(lightBox.second, 0.76, 0.005);
  EXPECT_EQ(stackPage(page), QStringLiteral("measurementsDonePage"));
  // Both readings are now present, which completes the step and turns its button green.
  EXPECT_TRUE(workflow && button(Step::TarvoTransMeasureMedia) && button(Step::TarvoTransMeasureMedia)->isGreen());
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-spot-70-done.png")));

  // Out as a ".smxf", the readings cleared, the file imported.
  const QString folder = Tarvo3TransmissiveSpotMeasurementView::spotFileFolder();
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("Table Spots.smxf");
  // A file left by an earlier run would make the exists check below pass without an export.
  QFile::remove(path);
  answers.push_back(path);
  page->form().exportMeasureDataBtn->click();
  ASSERT_TRUE(QFile::exists(path));
  // The dialog is offered a default name, "Spot Measurements.smxf", while the file is written
  // under the name the chooser answered, "Table Spots.smxf".
  EXPECT_EQ(fileDialogs.last(), QStringLiteral("save|Save File|") + folder +
                                    QStringLiteral("Spot Measurements.smxf|Spot Measurement Files (*.smxf)"));
  chart().clearMeasurements({QString(KvCT::kPatchKindReflectiveSpot), QString(KvCT::kPatchKindReflectiveBackspot)});
  // The chart was changed behind the page's back, so the page has to be refreshed by hand. Its
  // return to the first page shows that the readings are gone and that the import below has to
  // bring them back.
  page->onUpdateView();
  EXPECT_EQ(stackPage(page), QStringLiteral("backSpotMeasurePage"));

  answers.push_back(path);
  page->form().importMeasureDataBtn->click();
  EXPECT_TRUE(fileDialogs.last().startsWith(QStringLiteral("open|Select Spot Measurements|") + folder));
  // The round trip is held to 1e-6, far tighter than the 0.005 allowed for a reading against its
  // nominal value, so rounding in the file to two decimals could be noticed.
  EXPECT_NEAR(bandsOf(chart().getReflectiveBackspotPatches()).first, substrate.first, 1e-6);
  EXPECT_NEAR(bandsOf(chart().getReflectiveSpotPatches()).first, lightBox.first, 1e-6);
  EXPECT_EQ(stackPage(page), QStringLiteral("measurementsDonePage"));
  for (const char* log : {"Tarvo3_Substrate_Spot_import.csv", "Tarvo3_Lightbox_Off_Spot_import.csv"}) {
    QFile file(logs + QLatin1String(log));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << log;
    EXPECT_TRUE(file.readAll().contains("Spectrals")) << log;
  }
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

  // The same file dropped on the step's button, as the user drops it.
  chart().clearMeasurements({QString(KvCT::kPatchKindReflectiveSpot), QString(KvCT::kPatchKindReflectiveBackspot)});
  {
    // QDropEvent keeps a pointer to the mime data and does not own it. Declared first, the data is
    // destroyed last and outlives the event.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    ASSERT_NE(button(Step::TarvoTransMeasureMedia), nullptr);
    // QWidget's event() is protected while QObject's is public and virtual. The cast gives access,
    // and the call still reaches the button's own handler.
    static_cast<QObject*>(button(Step::TarvoTransMeasureMedia))->event(&drop);
    pump();
  }
  EXPECT_NEAR(bandsOf(chart().getReflectiveBackspotPatches()).first, substrate.first, 1e-6);
  EXPECT_NEAR(bandsOf(chart().getReflectiveSpotPatches()).first, lightBox.first, 1e-6);
  EXPECT_EQ(stackPage(page), QStringLiteral("measurementsDonePage"));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  QFile::remove(path);

  // Measure Again on the substrate row: its page, Begin live again, and the
  // next press replaces the reading (textile laid now).
  auto* again = page->form().reflectiveMediaSpotMeasureStatus->findChild<QPushButton*>(QStringLiteral("measureAgainBtn"));
  ASSERT_NE(again, nullptr);
  again->click();
  EXPECT_EQ(stackPage(page), QStringLiteral("backSpotMeasurePage"));
  // Begin is live again, but the test does not need it: the earlier calibration still holds, and
  // the table's button alone takes the new reading.
  EXPECT_TRUE(page->form().measureBackSideBtn->isEnabled());
  ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 2)));
  pressTableButton(240, 150);
  EXPECT_NEAR(bandsOf(chart().getReflectiveBackspotPatches()).first, 0.56, 0.005);
  // Replacing the substrate leaves the light box reading untouched, and since both are then
  // present the page goes straight back to the done page without asking for the light box again.
  EXPECT_NEAR(bandsOf(chart().getReflectiveSpotPatches()).first, lightBox.first, 1e-6);
  EXPECT_EQ(stackPage(page), QStringLiteral("measurementsDonePage"));

  // Hidden, the table is left scanning for the chart pages.
  press(Step::TarvoTransTestChart);
  EXPECT_FALSE(table()->isSpotMode());
}

// The program's window closed while the spot step shows: the table, which
// the process keeps, scans charts again, so a chart's Measure later teaches
// corners instead of reading spots.
TEST_F(TableSpotOnTheFrame, AWindowClosedOnTheSpotStepLeavesTheTableToItsScans) {
  ASSERT_NE(openSpotStep(), nullptr);
  ASSERT_NE(table(), nullptr);
  EXPECT_TRUE(table()->isSpotMode());
  // Destroys the frame and the page with it, so no page pointer is kept in this test. The table is
  // reached through the static lookup, which still works afterwards.
  frame.reset();
  pump();
  ASSERT_NE(table(), nullptr);
  EXPECT_FALSE(table()->isSpotMode());
}

TEST_F(TableSpotOnTheFrame, ClearFilmSkipsTheSubstrateAndCannotBeExportedWithoutIt) {
  // The type must be set before the step opens, because the page shown first depends on it.
  chart().setMediaType(0);
  Tarvo3TransmissiveSpotMeasurementView* page = openSpotStep();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->skipSubstrate());
  EXPECT_FALSE(page->form().reflectiveMediaSpotMeasureStatus->isVisible());
  EXPECT_EQ(stackPage(page), QStringLiteral("instructionsPage"));
  // The instructions page has no status banner of its own, so callers of currentTitle() must be
  // ready for null.
  EXPECT_EQ(page->currentTitle(), nullptr);
  page->form().instructionContinueBtn->click();
  EXPECT_EQ(stackPage(page), QStringLiteral("measureSpotLightOffPage"));

  ASSERT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), -1)));
  page->form().measureLightOffBtn->click();
  // With the substrate page skipped, no calibration has happened yet, so the light-off button
  // starts it here. In the first test the same button found the table calibrated.
  ASSERT_TRUE(waitForStep(106));
  pressTableButton(240, 150);
  EXPECT_EQ(stackPage(page), QStringLiteral("measurementsDonePage"));
  EXPECT_TRUE(chart().hasMeasuredColors(chart().getReflectiveSpotPatches()));

  page->form().exportMeasureDataBtn->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes.back().endsWith(QStringLiteral("|No substrate measurements to save.")));
  // The export gives up before it asks for a file name, so the user is not led to choose a name
  // for nothing.
  EXPECT_TRUE(fileDialogs.isEmpty());
}

TEST_F(TableSpotOnTheFrame, AReadingWithNowhereToGoIsLoggedAndDropped) {
  Tarvo3TransmissiveSpotMeasurementView* page = openSpotStep();
  ASSERT_NE(page, nullptr);
  page->form().measureBackSideBtn->click();
  ASSERT_TRUE(waitForStep(106));
  // A record whose set-up made no substrate patch.
  chart().getReflectiveBackspotPatches().clear();
  // The calibrated table delivers a good reading, but there is no patch to hold it. The page must
  // not create one, nor put the reading into the light box list instead.
  pressTableButton(240, 150);
  EXPECT_TRUE(chart().getReflectiveBackspotPatches().isEmpty());
  EXPECT_FALSE(chart().hasAnyMeasuredColor(chart().getReflectiveSpotPatches()));
  EXPECT_EQ(stackPage(page), QStringLiteral("backSpotMeasurePage"));
  // The button stays as Begin left it: a dropped reading neither moves the page on nor asks for a
  // new calibration.
  EXPECT_FALSE(page->form().measureBackSideBtn->isEnabled());
  EXPECT_EQ(beeps, 0);
  const QString log = logFileText("MeasurementLogger.txt");
  EXPECT_TRUE(log.contains(QStringLiteral("No patch in \"ReflectiveBackspot\"; the reading is dropped.")));
  EXPECT_TRUE(log.contains(QStringLiteral(
      "Tarvo3TransmissiveSpotMeasurementView::processMeasurements. Unable to get back of substrate measurement")));

  // A result without readings cannot be converted.
  page->deviceControllerDidReceiveMeasurement(table(), {});
  EXPECT_TRUE(logFileText("MeasurementLogger.txt")
                  .contains(QStringLiteral("processMeasurementReceivedPerSpot. Error converting KvD Measurements")));
  EXPECT_EQ(stackPage(page), QStringLiteral("backSpotMeasurePage"));
}

TEST_F(TableSpotOnTheFrame, AFailedCalibrationStaysOnTheBannerUntilTheNextStarts) {
  Tarvo3TransmissiveSpotMeasurementView* page = openSpotStep();
  ASSERT_NE(page, nullptr);
  // The failure banner is tested on an uncalibrated table; an earlier successful calibration would
  // make the starting state a different one.
  ASSERT_NE(table()->calibrationStatus(), 1);
  TitleWidget* banner = page->form().backSpotTitleWidget;
  // Disabled by hand because the callbacks are called directly and Begin was not clicked. The
  // check after the failure then proves that the callback enables it.
  page->form().measureBackSideBtn->setEnabled(false);
  page->deviceControllerDidBeginCalibration(table());
  EXPECT_EQ(banner->text(), QStringLiteral("QeTarvo 3 PLUS connected. Device calibrating..."));
  page->deviceControllerDidCalibrate(table(), false, 5);
  const QString failed = QStringLiteral("QeTarvo 3 PLUS connected. Calibration failed. Please retry.");
  EXPECT_EQ(banner->text(), failed);
  EXPECT_EQ(banner->styleSheet(), Tarvo3TransmissiveSpotMeasurementView::warningStyle());
  EXPECT_TRUE(page->form().measureBackSideBtn->isEnabled());
  EXPECT_TRUE(page->form().measureLightOffBtn->isEnabled());
  // A null override cursor means none is left on Qt's cursor stack, so a failed calibration does
  // not leave a busy pointer over the program.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Refreshes keep it.
  page->onUpdateView();
  EXPECT_EQ(banner->text(), failed);

  // The retry: its start replaces the failure, its end makes the table ready.
  page->form().measureBackSideBtn->click();
  ASSERT_TRUE(waitForStep(106));
  EXPECT_FALSE(page->calibrationFailed());
  EXPECT_EQ(banner->text(), QStringLiteral("QeTarvo 3 PLUS connected. Ready to measure."));
}

TEST_F(TableSpotOnTheFrame, DeviceErrorsAndTheHardwareBoxOncePerConnection) {
  Tarvo3TransmissiveSpotMeasurementView* page = openSpotStep();
  ASSERT_NE(page, nullptr);
  KorvelDevice::QeTarvo3DeviceController* c = table();
  ASSERT_NE(c, nullptr);
  // Step 2 counts as calibrating, and errors are then kept off the page, as the end of this test
  // shows. The cases below would all come out silent.
  ASSERT_NE(c->currentStep(), 2u);
  int notes = 0;
  // Stands in for the modal box, which would otherwise wait for a user. It captures locals of this
  // test, so it is removed at the end.
  ConfirmationMessage::setRunner([&](ConfirmationMessage& box) {
    ++notes;
    EXPECT_EQ(box.text(), QStringLiteral("The ZaDav 3 PLUS is not in the QeTarvo 3 Table."));
    return int(QMessageBox::Ok);
  });
  // Each case gives an error code and what the page must do with it. The order matters for the
  // last three: they share one hardware box per connection, so 28 shows it while 65 and 62 add
  // none.
  const struct Case {
    int code;
    const char* banner;  // while online and not calibrated; null: the general one
    int beeps;
    int notes;
    const char* box;  // the hardware box's text start, shown once per connection
  } cases[] = {
      {1, "The ZaDav 3 PLUS is not in the QeTarvo 3 Table.", 3, 1, nullptr},
      {27, "Error: An internal error has occurred", 3, 0, nullptr},
      {28, nullptr, 0, 0, "The internal diagnostic of your QeTarvo 3 has discovered a problem with the instrument."},
      {65, nullptr, 0, 0, "The internal diagnostic of your QeTarvo 3 has discovered a problem with the spectral sensor."},
      {62, nullptr, 0, 0, "The internal diagnostic of your QeTarvo 3 has discovered a problem with the power supply"},
  };
  bool firstHardware = true;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    beeps = 0;
    notes = 0;
    boxes.clear();
    // Put back to disabled for each case, so that each error has to enable the button by itself.
    page->form().measureBackSideBtn->setEnabled(false);
    page->deviceControllerError(c, k.code);
    EXPECT_TRUE(page->form().measureBackSideBtn->isEnabled());
    EXPECT_EQ(beeps, k.beeps);
    EXPECT_EQ(notes, k.notes);
    if (k.banner) {
      EXPECT_EQ(page->lastErrorText(), QString::fromLatin1(k.banner));
      // The refresh must not overwrite the error with the ordinary connection text.
      page->onUpdateView();
      EXPECT_EQ(page->form().backSpotTitleWidget->text(), QString::fromLatin1(k.banner));
      EXPECT_EQ(page->form().backSpotTitleWidget->styleSheet(), Tarvo3TransmissiveSpotMeasurementView::warningStyle());
    }
    if (k.box) {
      EXPECT_EQ(page->lastErrorText(), Tarvo3TransmissiveSpotMeasurementView::errorText(k.code));
      // For code 28 the count is 1. For 65 and 62 it is 0, although their error text is still
      // stored, as the check above shows.
      EXPECT_EQ(boxCount(QStringLiteral("Hardware Error|") + QLatin1String(k.box)), firstHardware ? 1 : 0);
      EXPECT_EQ(int(boxes.size()), firstHardware ? 1 : 0);
      EXPECT_TRUE(page->hardwareErrorShown());
      firstHardware = false;
    }
  }

  // Gone and back: the box once more, also when the box itself brings the
  // next error while it is up.
  page->deviceControllerStepChanged(c, 0);
  // Step 0 means the table is away. Losing it clears the flag, so the next connection may show the
  // hardware box again.
  EXPECT_FALSE(page->hardwareErrorShown());
  EXPECT_EQ(stackPage(page), QStringLiteral("reconnectPage"));
  EXPECT_EQ(page->form().reconnectTitleWidget->text(), QStringLiteral("Connect your QeTarvo 3 PLUS instrument"));
  EXPECT_TRUE(page->form().checkBoxShowDeviceStatus->isEnabled());
  page->deviceControllerStepChanged(c, 1);
  pump();
  EXPECT_NE(stackPage(page), QStringLiteral("reconnectPage"));
  boxes.clear();
  // The first box raises error 65 while it is still being shown, as a modal dialog that keeps
  // handling events could. The total stays at one only if the page marks the box as shown before
  // it opens it.
  MessagePresenter::setPresenter([&](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
    boxes.push_back(title + QStringLiteral("|") + text);
    if (boxes.size() == 1) page->deviceControllerError(c, 65);
  });
  page->deviceControllerError(c, 28);
  EXPECT_EQ(boxes.size(), 1u);

  // During calibration only the status panel tells.
  boxes.clear();
  beeps = 0;
  c->setStep(2, false);
  // The same code 27 gave three beeps in the table above; during step 2 it gives none.
  page->deviceControllerError(c, 27);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(beeps, 0);
  ConfirmationMessage::setRunner({});
}

TEST_F(TableSpotOnTheFrame, AFileThatCannotBeLoadedKeepsTheFilmReadings) {
  Tarvo3TransmissiveSpotMeasurementView* page = openSpotStep();
  ASSERT_NE(page, nullptr);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("tablespot"));
  const QString path = folder + QStringLiteral("/Broken.smxf");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The XML breaks off inside its root element, so the file exists and can be read but cannot be
    // parsed.
    file.write("<?xml version=\"1.0\"?><cc:CxF");
  }
  page->form().measureBackSideBtn->click();
  ASSERT_TRUE(waitForStep(106));
  pressTableButton(240, 150);
  ASSERT_TRUE(chart().hasMeasuredColors(chart().getReflectiveBackspotPatches()));

  // A file named as a profile that is none: the check's warning only, the
  // reading kept, nothing told.
  const QString notProfile = folder + QStringLiteral("/Not A Profile.icc");
  {
    QFile file(notProfile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a profile");
  }
  // The signal count tells the two failures apart: the file refused by the profile check stops
  // before any update (0), while the broken measurement file gets as far as one refresh (1).
  QSignalSpy updates(page, &Tarvo3TransmissiveSpotMeasurementView::sgUpdateView);
  // The load is called with a path directly, so no file dialog takes part and the answers queue
  // stays unused.
  page->onLoadInSpotMeasurementViewPage(notProfile);
  EXPECT_FALSE(boxes.empty());
  EXPECT_EQ(updates.count(), 0);
  EXPECT_TRUE(chart().hasMeasuredColors(chart().getReflectiveBackspotPatches()));

  boxes.clear();
  page->onLoadInSpotMeasurementViewPage(path);
  EXPECT_EQ(updates.count(), 1);
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                          [](const QString& b) { return b.endsWith(QStringLiteral("|Cannot load measurement file.")); }));
  // The reading the file did not replace stays.
  EXPECT_TRUE(chart().hasMeasuredColors(chart().getReflectiveBackspotPatches()));
  EXPECT_TRUE(page->form().reflectiveMediaSpotMeasureStatus->isMeasureAgainVisible());
}

TEST_F(TableSpotOnTheFrame, OfflineShowsTheReconnectPageOrOnlyTheBanner) {
  Tarvo3TransmissiveSpotMeasurementView* page = openSpotStep();
  ASSERT_NE(page, nullptr);
  KorvelDevice::QeTarvo3DeviceController* c = table();
  ASSERT_NE(c, nullptr);
  QCheckBox* details = page->form().checkBoxShowDeviceStatus;
  EXPECT_FALSE(details->isEnabled());  // changed only while the table is away
  page->deviceControllerStepChanged(c, 0);
  EXPECT_EQ(stackPage(page), QStringLiteral("reconnectPage"));
  ASSERT_TRUE(details->isEnabled());

  // Details off: the page stays, its banner tells.
  details->click();
  // The click changes a program-wide setting and not just this page; TearDown turns it on again.
  EXPECT_FALSE(TransmissiveUtilities::showDeviceStatusDetails());
  EXPECT_EQ(stackPage(page), QStringLiteral("backSpotMeasurePage"));
  EXPECT_EQ(page->form().backSpotTitleWidget->text(), QStringLiteral("Connect your QeTarvo 3 PLUS instrument"));
  EXPECT_EQ(page->form().backSpotTitleWidget->styleSheet(), Tarvo3TransmissiveSpotMeasurementView::warningStyle());

  // Step 1 brings the table back. The box locks again and the banner returns to the calibration
  // text, even though the details are still switched off.
  page->deviceControllerStepChanged(c, 1);
  EXPECT_FALSE(details->isEnabled());
  EXPECT_EQ(page->form().backSpotTitleWidget->text(), QStringLiteral("QeTarvo 3 PLUS connected. Calibration needed."));
}
