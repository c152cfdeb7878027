// The viewing light-box page over a chart record and the simulated PLUS
// handheld: its form, the page it shows in each situation, the plot, the
// ambient luminance, and its files.
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "ExportedFunctions.h"

#include "ui_TransmissiveViewingBacklightMeasurementView.h"

#include "widgets/ChromaticityWidget.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "instruments/DeviceCenter.h"
#include "instruments/DeviceIdentifiers.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "core/LightingInfo.h"
#include "printerprofile/LightingParametersModel.h"
#include "settings/MessagePresenter.h"
#include "widgets/SpectralCurve.h"
#include "widgets/SpectralCurvePlot.h"
#include "transmissive/TransmissiveUtilities.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "instruments/ZaDavDeviceStatusControls.h"
#include "settings/SettingsRegistration.h"

#include <qwt_plot_curve.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace filmtest;
using KorvelDevice::ZaDav3DeviceController;
using Page = TransmissiveViewingBacklightMeasurementView;

namespace viewingpage {

// Drives the page on its own, without the main frame, over one chart record and simulated
// instruments, and reads the outcome from the form, the record and the collected messages. Each
// test calls start() to choose the instruments and build the page, then changes the record or the
// simulator, lets pending events run and compares. Message boxes and questions are diverted into
// two string lists, so a refusal can be told from silence. Presenter, asker, chooser, workflow
// kind and the details flag live outside the fixture, which is why TearDown has to put them back.
class ViewingPage : public ::testing::Test {
 protected:
  // Everything here precedes the page, which only start() builds. A test that needs another
  // workflow kind can therefore still switch it between SetUp and start().
  void SetUp() override {
    workflow = std::make_unique<FilmWorkflow>(WorkflowKind::PrinterTransmissiveProfile);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes << text;
    });
    // Files are not copied into the workspace.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      // Answering false declines whatever is asked; the question is kept so that a test can count
      // how often one came.
      questions << text;
      return false;
    });
    loadFilmEngines();
    chart.colorSpace = 1;
  }
  // The page goes first, while the callbacks, the instruments and the workflow it may use still
  // exist. The callbacks are then emptied because they capture this fixture, and one chooser
  // captures locals of its test, all of which are gone before the next test runs.
  void TearDown() override {
    page.reset();
    WorkflowFileDialog::setChooser({});
    MessagePresenter::setAsker({});
    MessagePresenter::setPresenter({});
    // The flag is static: the test that unticks the details box would otherwise leave it off for
    // the tests after it.
    TransmissiveUtilities::setShowDeviceStatusDetails(true);
    instrtest::detachAndSettle();
    workflow.reset();
  }
  // The framework with these instruments, and the page over the record.
  void start(const char* models) {
    // The simulator is chosen before the device center is first asked for, and the events are
    // drained before the page exists, so the page is built with the instruments already settled.
    // An empty string means no instrument.
    instrtest::useSimulator(models);
    KorvelDevice::DeviceCenter::sharedInstance();
    // With the noise at zero, repeated simulated readings do not scatter.
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    instrtest::runUntilIdle();
    // The lighting model works on the fixture's own record and the page on that model, so a test
    // can change the chart directly and see the page follow.
    lighting = std::make_unique<LightingParametersModel>(&chart);
    page = std::make_unique<Page>(&panel, lighting.get());
    page->resize(1200, 800);
  }
  static void pump() { instrtest::runUntilIdle(); }
  Ui::TransmissiveViewingBacklightMeasurementForm& ui() const { return page->form(); }
  QWidget* shownPage() const { return ui().stackedWidget->currentWidget(); }
  // Sets the simulator's state instead of running a calibration. White and black are separate
  // settings, the second passed as text. The instrument is addressed as "Za Dav 3" although the
  // callers attach "Za Dav 3 LA". Callers let events run afterwards so that the page side learns
  // of it.
  static void setCalibrated(bool white, bool black) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav 3", white);
    instrtest::kvCall(VDT_FN(KvSimulatorSetAttribute), "Za Dav 3",
                      "IsBlackCalibrated", black ? "true" : "false");
  }
  // One measured viewing reading of each list, as the record keeps them.
  void measureViewing(bool reflective, bool emissive) {
    // False leaves a list as it is and does not empty it, so a caller that wants "not measured"
    // must start from a cleared record.
    if (reflective)
      chart.setViewingReflectiveSpotPatches(repeated(1, {{eIlluminationM0, flat(0.8)}}));
    if (emissive)
      chart.setViewingEmissiveSpotPatches(repeated(1, {{eIlluminationEmissive, coolLight()}}));
  }

  // The order of the members matters: they are destroyed from the bottom up, so the page goes
  // before the model and panel it points to, and the model before the record.
  std::unique_ptr<FilmWorkflow> workflow;
  TestChartInfo chart;
  ZaDav3DeviceStatusControl panel{nullptr};
  std::unique_ptr<LightingParametersModel> lighting;
  std::unique_ptr<Page> page;
  QStringList boxes;
  QStringList questions;
};

}  // namespace viewingpage

using namespace viewingpage;

// The form's controls by object name, their kinds and texts.
TEST_F(ViewingPage, TheFormHoldsItsControls) {
  // No instrument is attached, so the texts checked below do not depend on one.
  start("");
  // A null text means that the control's text is not compared, as for containers and custom
  // widgets.
  struct Control {
    const char* name;
    const char* kind;
    const char* text;
  };
  const Control controls[] = {
      {"_controlWidget", "QWidget", nullptr},
      {"importMeasureDataBtn", "QPushButton", "Import Measured Data"},
      {"label_10", "QLabel", "LIGHT BOX MEASUREMENTS"},
      {"rbSameAsMeasurementLightBox", "QRadioButton", "Same as the measurement light box"},
      {"rbMeasureViewingLightBox", "QRadioButton", "Measure the viewing light box"},
      {"measurementControlWidget", "QGroupBox", nullptr},
      {"instrumentButton", "QPushButton", "MEASUREMENT MODE"},
      {"deviceInfoWidget", "QGroupBox", nullptr},
      {"MModeWidget", "QWidget", nullptr},
      {"spotMode", "QRadioButton", "Spot (Reflectance)"},
      {"measurementsNeededLabel", "QLabel", "MEASUREMENTS NEEDED"},
      {"measureStatusWidget2", "QGroupBox", nullptr},
      {"measureStatusWidget", "QGroupBox", nullptr},
      {"backlightAmbientMeasureStatus", "TransmissiveMeasurementsStatusWidget", nullptr},
      {"backlightReflectiveSpotMeasureStatus", "TransmissiveMeasurementsStatusWidget", nullptr},
      {"backlightEmissiveSpotMeasureStatus", "TransmissiveMeasurementsStatusWidget", nullptr},
      {"exportMeasureDataBtn", "QPushButton", "Export Measured Data"},
      {"stackedWidget", "QStackedWidget", nullptr},
      {"checkBoxShowDeviceStatus", "QCheckBox", "Show Device Status Details"},
      {"instructionsLabel", "QLabel",
       "Remove the ZaDav 3 PLUS from QeTarvo 3 table and connect it to your computer. Click 'Continue' when you are "
       "ready."},
      {"instructionContinueBtn", "QPushButton", "Continue"},
      {"reconnectTitleWidget", "TitleWidget", nullptr},
      {"label_6", "QLabel",
       "Connect your device and wait 30 seconds. If Ondrana still does not see the device, click Reconnect"},
      {"reconnectButton", "QPushButton", "Reconnect"},
      {"cancelMeasureButton", "QPushButton", "Cancel"},
      {"calibrationTitleWidget", "TitleWidget", nullptr},
      {"label_7", "QLabel", "Place the ZaDav 3 PLUS on the calibration plate and click \"Calibrate\"."},
      {"calibrateButton_2", "QPushButton", "Calibrate"},
      {"lightOffLabel", "QLabel", "TURN LIGHT BOX OFF"},
      {"label1", "QLabel", "Light Source Surface Spot Measurement"},
      {"label_51", "QLabel", "Measure one spot within the template area."},
      {"measureLightOffBtn", "QPushButton", "Measure"},
      {"label_8", "QLabel", "To calibrate again,"},
      {"calibrateAgainLightOffPageBtn", "QPushButton", "click here"},
      {"lightOnLabel", "QLabel", "TURN LIGHT BOX ON"},
      {"measureLightOnBtn", "QPushButton", "Measure"},
      {"calibrateAgainLightOnPageBtn", "QPushButton", "click here"},
      {"label2", "QLabel", "Measure the Viewing Light Box"},
      {"measureAmbientBtn", "QPushButton", "Measure"},
      {"calibrateAgainBacklightAmbientBtn", "QPushButton", "click here"},
      {"chromaticityWidget", "ChromaticityWidget", nullptr},
      {"illuminantTitleWidget", "TitleWidget", nullptr},
      {"_reflectionContainerWidget", "ReflectionContainerWidget", nullptr},
  };
  // Kinds are compared by exact class name, so replacing a control by a subclass with its own
  // meta-object fails here as well.
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    auto* w = page->findChild<QWidget*>(QString::fromLatin1(c.name));
    // Ends the test at once, since the next line dereferences the pointer; the trace above names
    // the control that was not found.
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), c.kind);
    if (!c.text) continue;
    // Reading the property by name serves labels, buttons and check boxes alike without a cast. A
    // widget without a text property yields an empty string, which matches no text in the table.
    const QVariant text = w->property("text");
    EXPECT_EQ(text.toString(), QString::fromUtf8(c.text));
  }
  const QStringList pages{"instructionsPage", "reconnectPage", "calibrationPage", "measureSpotLightOffPage",
                          "measureSpotLightOnPage", "backlightMeasurePage", "shoeSolePage", "illuminantPage"};
  for (const QString& name : pages) {
    auto* w = page->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    // Being somewhere below the page is not enough: each of these must be a direct child of the
    // stack, as the pages of a QStackedWidget are.
    EXPECT_EQ(w->parentWidget(), ui().stackedWidget) << name.toStdString();
  }
  EXPECT_EQ(ui()._controlWidget->maximumWidth(), 450);
  EXPECT_EQ(ui().importMeasureDataBtn->styleSheet(), QStringLiteral("btn_transmissive"));
  EXPECT_EQ(ui().measureAmbientBtn->styleSheet(), QStringLiteral("transmissive_btn"));
  EXPECT_TRUE(ui().instrumentButton->isCheckable() && ui().instrumentButton->isChecked());
  EXPECT_EQ(ui().MModeWidget->whatsThis(), QStringLiteral("measurementmode"));
  // The banners after construction, and the rows with their steps.
  EXPECT_EQ(ui().reconnectTitleWidget->text(), QStringLiteral("Connect your ZaDav 3 PLUS instrument"));
  // Compared with the title widget's own style functions, so a change of its colours does not
  // break the test.
  EXPECT_EQ(ui().reconnectTitleWidget->styleSheet(), TitleWidget::notReadyStyleSheet());
  // This is the wording at the start, not a report: no instrument is attached and the test has not
  // asked for a view update.
  EXPECT_EQ(ui().lightOnTitleWidget->text(), QStringLiteral("ZaDav 3 PLUS connected. Ready to measure."));
  EXPECT_EQ(ui().illuminantTitleWidget->styleSheet(), TitleWidget::readyStyleSheet());
  EXPECT_EQ(ui().backlightAmbientMeasureStatus->statusText(), QStringLiteral("Light box ambient measurement (light on)"));
  EXPECT_EQ(ui().backlightReflectiveSpotMeasureStatus->statusText(), QStringLiteral("Light box measurement (light off)"));
  EXPECT_EQ(ui().backlightEmissiveSpotMeasureStatus->statusText(), QStringLiteral("Light box measurement (light on)"));
  EXPECT_TRUE(ui().rbSameAsMeasurementLightBox->isChecked());
  // The radio button and the record's flag must agree from the start, here both on the measurement
  // light box.
  EXPECT_FALSE(chart.getViewingLightboxMeasurementsUsed());
  EXPECT_TRUE(page->isHandheld());
}

// The page the view update chooses, by instrument, choice and readings.
TEST_F(ViewingPage, PageChoiceTable) {
  // One situation per row. The instrument's state, the record's content and the choice are all set
  // from it before the page is shown.
  struct Case {
    const char* name;
    const char* instrument;  // "" none
    bool white, black;
    bool measureViewingBox;
    int mediaType;
    bool reflective, emissive;
    const char* page;
  };
  // The rows fix the precedence. Complete readings win over the instrument: with both lists filled
  // the result page shows even when nothing is attached, while with none filled the same situation
  // asks to reconnect. Film of media type 1 needs the light-off reading before the light-on one;
  // textile, media type 2, skips both spot pages and is complete with the emissive reading alone.
  const Case cases[] = {
      {"no instrument", "", false, false, true, 1, false, false, "reconnectPage"},
      {"not calibrated", "Za Dav 3 LA", false, false, true, 1, false, false, "calibrationPage"},
      {"same as the measurement box", "Za Dav 3 LA", true, true, false, 1, false, false, "illuminantPage"},
      {"nothing measured", "Za Dav 3 LA", true, true, true, 1, false, false, "measureSpotLightOffPage"},
      {"textile, nothing measured", "Za Dav 3 LA", true, true, true, 2, false, false, "backlightMeasurePage"},
      {"light off measured", "Za Dav 3 LA", true, true, true, 1, true, false, "measureSpotLightOnPage"},
      {"all measured", "Za Dav 3 LA", true, true, true, 1, true, true, "illuminantPage"},
      {"all measured, no instrument", "", false, false, true, 1, true, true, "illuminantPage"},
      {"textile measured", "Za Dav 3 LA", true, true, true, 2, false, true, "illuminantPage"},
  };
  start("Za Dav 3 LA");
  // Mirrors what start() has just attached. It has to stay in step with the simulator, because the
  // loop attaches and detaches only on a change.
  bool attached = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old page goes before the record and the instruments change, so it cannot react to the
    // next row's setup.
    page.reset();
    chart.clearPatches();
    const bool wanted = *c.instrument != 0;
    // Traced over the table: row one detaches, row two attaches, rows three to seven keep the
    // instrument, row eight detaches and row nine attaches again.
    if (wanted && !attached) instrtest::attach(c.instrument);
    if (!wanted && attached) instrtest::detachAll();
    attached = wanted;
    pump();
    // Needed on every row with an instrument, since the instrument carries over: row two leaves it
    // uncalibrated and row three expects it calibrated.
    if (wanted) setCalibrated(c.white, c.black);
    pump();
    page = std::make_unique<Page>(&panel, lighting.get());
    chart.setMediaType(c.mediaType);
    // The media type is set first, then the spot patches are ensured, and only then are measured
    // ones put in, so the readings are what the page finds.
    lighting->ensureViewingSpotPatches();
    measureViewing(c.reflective, c.emissive);
    // The choice goes into the record, not through a click; the check of the radio button below
    // proves that the page takes it from there.
    chart.setViewingLightboxMeasurementsUsed(c.measureViewingBox);
    page->show();
    // The page has to be really shown, as isVisible() is false for any child of a hidden window
    // and the visibility checks below would fail.
    pump();
    page->onUpdateView();
    EXPECT_EQ(shownPage()->objectName(), QString::fromLatin1(c.page));
    EXPECT_EQ(ui().rbMeasureViewingLightBox->isChecked(), c.measureViewingBox);
    EXPECT_EQ(ui().measurementControlWidget->isVisible(), c.measureViewingBox);
    if (c.measureViewingBox) {
      // Exactly one of the two status groups shows: the first for textile, the second for other
      // film.
      EXPECT_EQ(ui().measureStatusWidget2->isVisible(), c.mediaType == 2);
      EXPECT_EQ(ui().measureStatusWidget->isVisible(), c.mediaType != 2);
    }
    // Only the "light off measured" row comes here. Measuring again is offered for the reading
    // that exists and not for the one still to be taken.
    if (c.reflective && !c.emissive) {
      EXPECT_TRUE(ui().backlightReflectiveSpotMeasureStatus->isMeasureAgainVisible());
      EXPECT_FALSE(ui().backlightEmissiveSpotMeasureStatus->isMeasureAgainVisible());
    }
    page->hide();
  }
}

// The page is never shown here; each state is produced by calling the update or the plot method
// directly, so no show event takes part.
TEST_F(ViewingPage, PlotAndAmbientLuminance) {
  start("");
  chart.setViewingLightboxMeasurementsUsed(false);
  page->onUpdateView();
  // Nothing measured on the measurement light box. No instrument is used
  // for it, so the banner tells of that box, never that none is attached.
  EXPECT_EQ(page->plot()->title().text(), QStringLiteral("No light box measurement found."));
  // The plot's title doubles as its empty message: with no curve it holds the text, and once a
  // curve is drawn it is blank.
  EXPECT_TRUE(page->plot()->curves().isEmpty());
  EXPECT_EQ(ui().illuminantTitleWidget->text(), QStringLiteral("No light box measurement found."));
  // This list belongs to the measurement light box. The viewing lists stay empty, so the curve
  // that follows can only come from the shared choice.
  chart.setEmissiveSpotPatches(repeated(1, {{eIlluminationEmissive, warmLight()}}));
  page->onUpdateView();
  EXPECT_TRUE(page->plot()->title().text().isEmpty());
  ASSERT_EQ(page->plot()->curves().size(), 1);
  EXPECT_EQ(ui().illuminantTitleWidget->text(), QStringLiteral("Measurement done"));
  EXPECT_EQ(ui().illuminantTitleWidget->styleSheet(), TitleWidget::doneStyleSheet());
  // Measuring the viewing box, the banner follows the instrument again.
  ui().rbMeasureViewingLightBox->click();
  // The curve's reading is still in the record, yet the banner changes, because only the choice of
  // box decides what it reports.
  EXPECT_EQ(ui().illuminantTitleWidget->text(), QStringLiteral("ZaDav 3 PLUS not connected"));
  ui().rbSameAsMeasurementLightBox->click();
  EXPECT_EQ(ui().illuminantTitleWidget->text(), QStringLiteral("Measurement done"));

  // Starts from no curves, so the checks below count only what plotSpectrum() adds.
  page->plot()->clearCurves();
  // One value short of the 36 a spectrum has here: nothing is drawn.
  page->plotSpectrum(std::vector<double>(35, 1.0), QStringLiteral("short"));
  EXPECT_TRUE(page->plot()->curves().isEmpty());
  std::vector<double> values(36, 0.5);
  // One value below zero and one far above the rest, at known positions, so that their places on
  // the drawn scale can be checked.
  values[3] = -0.2;
  values[10] = 300.0;
  page->plotSpectrum(values, QStringLiteral("Custom Illuminant"));
  ASSERT_EQ(page->plot()->curves().size(), 1);
  // The plot draws its normalised scale: the negative value lowest, the
  // largest highest, the running maximum its value-axis maximum.
  const QwtSeriesData<QPointF>* drawn = page->plot()->curves().first()->data();
  ASSERT_EQ(drawn->size(), 36u);
  // Both start beyond anything the plot draws, so the first sample replaces them.
  double lowest = 1e9, highest = -1e9;
  for (size_t i = 0; i < 36; ++i) {
    lowest = std::min(lowest, drawn->sample(i).y());
    highest = std::max(highest, drawn->sample(i).y());
  }
  EXPECT_EQ(drawn->sample(3).y(), lowest);
  // The strict comparison is needed: the equality above would also hold if all samples were drawn
  // at one height. Here -0.2 must lie below the 0.5 of sample 0.
  EXPECT_LT(drawn->sample(3).y(), drawn->sample(0).y());
  EXPECT_EQ(drawn->sample(10).y(), highest);
  // The maximum is kept in the units of the values passed in, not in the normalised scale of the
  // curve.
  EXPECT_EQ(page->plotMaximum(), 300.0);

  // The rows fit 40 + 0.13 * lux with a floor of 80. For 100 lux that gives 53, so 80 is returned;
  // 400 lux gives 52 + 40 = 92 and 1000 lux gives 130 + 40 = 170. The value 307.69 sits at the
  // bend, where the sum is 79.9997, within the tolerance of 0.001.
  const struct {
    double lux, luminance;
  } ambient[] = {{0, 80}, {100, 80}, {307.69, 80}, {400, 92}, {1000, 170}};
  for (const auto& a : ambient) EXPECT_NEAR(Page::ambientLuminance(a.lux), a.luminance, 1e-3) << a.lux;
}

// A file or profile that cannot be read leaves every film reading of the
// record as it was (the first chart, the substrate, both light boxes).
TEST_F(ViewingPage, AFailedLoadKeepsTheRecord) {
  // The profile checks warn through the box the program's settings give them.
  registerSettingsServices();
  start("");
  // All lists begin measured, so any list that a failed load touched would show up as a loss.
  fillFilmChart(chart, 0, true);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("viewingpage"));
  const QString garbage = folder + "/broken.lb2xf";
  vdt::test::writeFile(garbage, "not a film document");
  page->onLoadInViewingLightboxPage(garbage);
  // Comparing the whole list also proves that there was one message only.
  ASSERT_EQ(boxes, QStringList{"Cannot load measurement file."});
  for (const QString& kind : eightKinds()) EXPECT_TRUE(isMeasured(chart.getCollectionPatches(kind))) << kind.toStdString();
  // Being measured is not enough, as another reading would pass too: the light table must still
  // hold its own spectrum.
  EXPECT_EQ(spectrumOf(chart.getLightTablePatches().first(), eIlluminationEmissive), warmLight());

  // A film profile built without its data: no light-box data to take.
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  // Leaves the measurement data out, which makes a profile that can be written but has nothing for
  // this page to load.
  settings.setEnableCxfData(false);
  LightingInfo light(int32_t(1));
  cxftest::RecordedLog log;
  int err = 0;
  const QString bare = folder + "/bare.icc";
  {
    // The document lives only in this block, so it is gone before the page opens the file it
    // wrote.
    Cxf3TransmissiveMeasurementFile1_1 document(&log.stream);
    document.setSession(WorkflowModel::session());
    // If the profile were not written, the load below would be refused for a different reason and
    // prove nothing.
    ASSERT_TRUE(document.saveProfile(bare, chart, &settings, &light, 0, &err));
  }
  // The profile check refuses it with its own warning; nothing else happens.
  boxes.clear();
  // Created after the first failed load, so it counts the updates of the second one only.
  QSignalSpy updated(page.get(), &Page::sgUpdateView);
  page->onLoadInViewingLightboxPage(bare);
  ASSERT_EQ(boxes.size(), 1);
  // This text belongs to a later stage of loading; any other single message shows that the check
  // stopped the load earlier.
  EXPECT_NE(boxes.first(), QStringLiteral("Cannot load test chart from profile"));
  EXPECT_EQ(updated.count(), 0);
  for (const QString& kind : eightKinds()) EXPECT_TRUE(isMeasured(chart.getCollectionPatches(kind))) << kind.toStdString();
}

TEST_F(ViewingPage, ExportAndImport) {
  start("");
  fillFilmChart(chart, 0, true);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("viewingfiles"));
  // The chooser reads this variable by reference at each call, so assigning it again redirects the
  // next dialog. The first path lies in a folder that does not exist, which makes the export fail.
  QString answer = folder + "/no/such/folder/x.lb2xf";
  QStringList asked;
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode, QWidget*, const QString& caption, const QString& proposed,
                                     const QString& filter) {
    // Keeps caption, proposed name and filter as one string. Only the part after the last slash is
    // kept, because the folder differs from run to run.
    asked << caption + "|" + proposed.section('/', -1) + "|" + filter;
    return answer;
  });
  QSignalSpy saved(page.get(), &Page::sgSavedMeasurements);
  page->on_exportMeasureDataBtn_clicked();
  EXPECT_EQ(boxes, QStringList{"Error saving masurements"});
  // A failed export shows its message and must not announce a saved file.
  EXPECT_EQ(saved.count(), 0);
  EXPECT_EQ(asked.value(0), QStringLiteral("Save File|Viewing Light Box.lb2xf|Light Box Measurement Files (*.lb2xf)"));

  boxes.clear();
  answer = folder + "/viewing.lb2xf";
  page->on_exportMeasureDataBtn_clicked();
  EXPECT_TRUE(boxes.isEmpty());
  // The spy has watched both attempts, so a count of one means that only the successful export
  // sent the signal.
  ASSERT_EQ(saved.count(), 1);
  EXPECT_EQ(saved.at(0).at(0).toString(), answer);
  EXPECT_FALSE(saved.at(0).at(1).toBool());

  // Read back into a record whose viewing readings were cleared.
  TransmissiveUtilities::instance()->clearTransmissiveMeasurements(chart);
  // The viewing lists have just been emptied, so whatever the import leaves in them comes from the
  // file. The current step is set to the viewing light box before the import is started.
  WorkflowModel steps(nullptr, nullptr, nullptr);
  steps.setCurrentStep(Step::TransmissiveBacklight);
  page->on_importMeasureDataBtn_clicked();
  EXPECT_TRUE(boxes.isEmpty());
  // Index 2 is the third dialog, after the two exports.
  EXPECT_EQ(asked.value(2).section('|', 0, 0), QStringLiteral("Select Light Box Measurements"));
  ASSERT_FALSE(chart.getViewingEmissiveSpotPatches().isEmpty());
  // The viewing box was filled with the cool spectrum and the measurement box with the warm one,
  // so a mix-up of the two lists would be noticed.
  EXPECT_EQ(spectrumOf(chart.getViewingEmissiveSpotPatches().first(), eIlluminationEmissive), coolLight());
  // The import asked once and was told no, yet the readings arrived: declining does not cancel the
  // load.
  EXPECT_EQ(questions.size(), 1);
}

// Only the PLUS measures here: a plain third generation stays not connected
// and the controller takes only the PLUS until it goes.
TEST_F(ViewingPage, APlainThirdGenerationIsNotAccepted) {
  start("Za Dav 3");
  chart.setViewingLightboxMeasurementsUsed(true);
  page->show();
  pump();
  ZaDav3DeviceController* controller = Page::getDeviceController();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(page->isInstrumentConnected());
  EXPECT_FALSE(ui().deviceInfoWidget->isEnabled());
  // With the viewing box chosen, an accepted instrument would lead to calibration or to the first
  // spot, so neither page may appear.
  EXPECT_NE(shownPage(), ui().calibrationPage);
  EXPECT_NE(shownPage(), ui().measureSpotLightOffPage);
  instrtest::detachAll();
  pump();
  // Read through the pointer taken before the instrument left: the controller outlives it and
  // reports no aperture.
  EXPECT_EQ(controller->aperture(), -1);
  page->hide();
}

// Details unchecked: losing the instrument shows the result page.
TEST_F(ViewingPage, WithoutDetailsTheResultPageStays) {
  start("Za Dav 3 LA");
  // Calibrated and chosen but with nothing measured, so the result page at the end cannot be
  // explained by complete readings.
  setCalibrated(true, true);
  pump();
  chart.setViewingLightboxMeasurementsUsed(true);
  page->show();
  pump();
  // The box is ticked at this point, so a single click turns the details off, and the shared flag
  // must follow.
  ui().checkBoxShowDeviceStatus->click();
  EXPECT_FALSE(TransmissiveUtilities::showDeviceStatusDetails());
  instrtest::detachAll();
  pump();
  // With details on, the same loss without readings leads to the reconnect page, as the table of
  // page choices shows. Here only the banner tells of it.
  EXPECT_EQ(shownPage(), ui().illuminantPage);
  EXPECT_EQ(ui().illuminantTitleWidget->text(), QStringLiteral("ZaDav 3 PLUS not connected"));
  page->hide();
}

// The scanning-table workflow's page starts on the instructions, the light-off
// step waits for "Continue".
TEST_F(ViewingPage, TheScanningTablePageStartsOnTheInstructions) {
  // Replaces the kind set in SetUp and must come before start(), which builds the page.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  start("Za Dav 3 LA");
  setCalibrated(true, true);
  pump();
  EXPECT_FALSE(page->isHandheld());
  chart.setViewingLightboxMeasurementsUsed(true);
  page->show();
  pump();
  EXPECT_TRUE(page->showsInstructions());
  EXPECT_EQ(shownPage(), ui().instructionsPage);
  // QLabel hands the pixmap back by value, so an image that was not loaded appears as a null
  // pixmap and not as a null pointer.
  EXPECT_FALSE(ui().removeDeviceLabel->pixmap(Qt::ReturnByValue).isNull());
  ui().instructionContinueBtn->click();
  EXPECT_FALSE(page->showsInstructions());
  // The instrument is already calibrated, so "Continue" goes straight to the first spot without
  // the calibration page.
  EXPECT_EQ(shownPage(), ui().measureSpotLightOffPage);
  page->hide();
}
