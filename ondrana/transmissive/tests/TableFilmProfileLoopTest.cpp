// The scanning table's film loop to its profile through the main frame on
// the simulated "Qe Tarvo 3 PLUS": the film's back and the dark box read on
// the spot step, the template and the film chart read, the viewing box read
// with the PLUS taken out of the table, lighting and settings, then the
// profile built on the last step; LittleCMS opens it, seeded device colours
// through it are held against the stand-in's film under the viewing box, and
// the profile dropped on its step brings back what it carries.
#include "transmissive/tests/FilmProfilePredictionSupport.h"
#include "ExportedFunctions.h"
#include "transmissive/tests/FilmProfileSupport.h"
#include "transmissive/tests/TableChartLoopSupport.h"

#include "printerprofile/tests/ProfilePageBuildSupport.h"
#include "workflow/tests/LogLines.h"

#include "ui_TransmissiveViewingBacklightMeasurementView.h"

#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "transmissive/Tarvo3TransmissiveICCProfileView.h"
#include "transmissive/Tarvo3TransmissiveLightingParametersView.h"
#include "transmissive/Tarvo3TransmissiveSpotMeasurementView.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "engine/VantorSDKWrapper.h"
#include "TestPictures.h"

#include <QFileInfo>

#include <iostream>

namespace tablefilmprofile {

using namespace tableclosedloop;
using namespace filmprediction;

class TableFilmProfileLoop : public TableChartLoop {
 protected:
  void SetUp() override {
    TableChartLoop::SetUp();
    folder = vdt::test::makeTempFolder(QStringLiteral("table-film-profile"));
  }
  void TearDown() override {
    filmprofile::forgetHotFolderChooser();
    instrtest::kvCall(VDT_FN(KvSimulatorSetLightBox), 1, 0.0, 0.0, 0.0);
    TableChartLoop::TearDown();
  }
  static KorvelDevice::QeTarvo3DeviceController* table() {
    return Tarvo3TransmissiveSpotMeasurementView::tableController();
  }
  // The table's own button pressed with the head at (x, y).
  void pressTableButton(double x, double y) {
    instrtest::kvCall(VDT_FN(KvSimulatorMoveTableHead), x, y);
    instrtest::kvCall(VDT_FN(KvSimulatorPressButton), kTable, "measure");
    pump();
  }
  // Step 70: Begin, the film's back under the head, then the film taken
  // away and the box's surface with its light off.
  void readSpots() {
    auto* page = enter<Tarvo3TransmissiveSpotMeasurementView>(Step::TarvoTransMeasureMedia);
    ASSERT_NE(page, nullptr);
    lightboxrun::switchBox(false);
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1));
    page->form().measureBackSideBtn->click();
    ASSERT_TRUE(vdt::test::runEventsUntil(
        [] {
          instrtest::runUntilIdle();
          return table() && table()->currentStep() == 106;
        },
        5000));
    pressTableButton(240, 150);
    ASSERT_EQ(page->form().stackedWidget->currentWidget()->objectName(), QStringLiteral("instructionsPage"));
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), -1));
    page->form().instructionContinueBtn->click();
    page->form().measureLightOffBtn->click();
    pump();
    pressTableButton(240, 150);
    ASSERT_EQ(page->form().stackedWidget->currentWidget()->objectName(), QStringLiteral("measurementsDonePage"));
    lightboxrun::switchBox(true);
  }
  // Step 73: the PLUS out of the table on the viewing box (6500 K): its
  // surface with the light off, then its light.
  void readViewingBox() {
    auto* viewing = qobject_cast<TransmissiveViewingBacklightMeasurementView*>(workflow->viewingLightBoxView());
    ASSERT_NE(viewing, nullptr);
    // The film comes off the table; the viewing box is bare.
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), -1));
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetLightBox), 1, 6500.0,
                                  1200.0, 0.0));
    instrtest::attach("Za Dav 3 LA");
    pump();
    press(Step::TarvoTransViewingLightBox);
    ASSERT_EQ(area->widget(), viewing);
    instrtest::runSimulatorFor(1000);
    Ui::TransmissiveViewingBacklightMeasurementForm& form = viewing->form();
    form.rbMeasureViewingLightBox->click();
    EXPECT_TRUE(chart().getViewingLightboxMeasurementsUsed());
    instrtest::runSimulatorFor(1000);
    // The page first says how to take the PLUS out of the table.
    if (form.stackedWidget->currentWidget() == form.instructionsPage) {
      form.instructionContinueBtn->click();
      instrtest::runSimulatorFor(1000);
    }
    if (form.stackedWidget->currentWidget() == form.calibrationPage) {
      form.calibrateButton_2->click();
      instrtest::runSimulatorFor(3000);
    }
    ASSERT_EQ(form.stackedWidget->currentWidget(), form.measureSpotLightOffPage)
        << form.stackedWidget->currentWidget()->objectName().toStdString();
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxOn), 1, false));
    form.measureLightOffBtn->click();
    instrtest::runSimulatorFor(3000);
    ASSERT_EQ(form.stackedWidget->currentWidget(), form.measureSpotLightOnPage);
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetLightBoxOn), 1, true));
    form.measureLightOnBtn->click();
    instrtest::runSimulatorFor(3000);
    ASSERT_EQ(form.stackedWidget->currentWidget(), form.illuminantPage);
    frame->grab().save(vdt::test::picturePath(QStringLiteral("table-loop-73-viewing.png")));
  }
  // Step 76: the profile built from the page into the user's folder and a
  // hot folder; its path in the user's folder.
  QString buildProfile(const QString& name) {
    auto* page = qobject_cast<Tarvo3TransmissiveICCProfileView*>(workflow->iccProfileView());
    auto* model = page ? page->findChild<TransmissivePrinterIccProfileModel*>() : nullptr;
    EXPECT_NE(model, nullptr);
    if (!model) return {};
    const QString inUser =
        filmprofile::buildFromProfileStep(*frame, Step::TarvoTransIccProfile, page, model, name, folder + "/hot", chosenFolder);
    if (HasFatalFailure()) return {};
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    frame->grab().save(vdt::test::picturePath(QStringLiteral("table-loop-76-profile.png")));
    return inUser;
  }
  // The profile built on step 76 into the user's folder, checked as a film
  // output profile of the chart's colour space; its path and colour space.
  void buildFilmOutputProfile(const QString& name, QString& profile, int& colorSpace) {
    profile = buildProfile(name);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QFileInfo::exists(profile)) << profile.toStdString();
    EXPECT_TRUE(VantorSDKWrapper::instance()->isTransparencyProfile(profile));
    colorSpace = filmmeasurerun::deviceValuesOf(chart().getCorePatches().first(), 1).size() == 4 ? 1 : 0;
    ASSERT_NO_FATAL_FAILURE(expectOutputProfileOf(ProfileLab(profile, colorSpace), colorSpace));
  }
  bool green(Step step) {
    WorkflowButton* b = button(step);
    return b && b->isGreen();
  }

  QString folder;
  QString chosenFolder;
};

}  // namespace tablefilmprofile

using namespace tablefilmprofile;

TEST_F(TableFilmProfileLoop, TheReadFilmGivesAProfileThatPredictsTheFilmAndComesBackWhenDropped) {
  ASSERT_NO_FATAL_FAILURE(printChartAndLayTable());
  TestChartInfo& record = chart();
  record.setMediaType(1);
  EXPECT_TRUE(green(Step::TarvoTransPatchSet));
  EXPECT_TRUE(green(Step::TarvoTransTestChart));
  EXPECT_FALSE(green(Step::TarvoTransMeasureMedia));
  EXPECT_FALSE(green(Step::TarvoTransViewingLightBox));

  // ---- Step 70: the film's back and the dark box.
  ASSERT_NO_FATAL_FAILURE(readSpots());
  EXPECT_TRUE(green(Step::TarvoTransMeasureMedia));
  EXPECT_FALSE(green(Step::TarvoTransLightBox));
  EXPECT_FALSE(green(Step::TarvoTransViewingLightBox));

  // ---- Step 71: the template.
  Tarvo3TransmissiveLightBoxMeasurementView* lightBox = nullptr;
  ASSERT_NO_FATAL_FAILURE(readTemplateOnItsStep(lightBox));
  EXPECT_TRUE(green(Step::TarvoTransLightBox));
  // The viewing box's step is still to do: the measured light box stands
  // for it only once the user has been there.
  EXPECT_FALSE(green(Step::TarvoTransViewingLightBox));
  EXPECT_FALSE(green(Step::TarvoTransMeasurement));

  // ---- Step 72: the film chart.
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1));
  auto* chartPage = enter<Tarvo3TransmissiveTestChartMeasurementView>(Step::TarvoTransMeasurement);
  ASSERT_NE(chartPage, nullptr);
  chartPage->form().instructionContinueBtn->click();
  ASSERT_NO_FATAL_FAILURE(readFilmChart(chartPage));
  ASSERT_EQ(measured(record.getCorePatches()), 420);
  EXPECT_TRUE(green(Step::TarvoTransMeasurement));

  // ---- Step 73: the viewing box.
  ASSERT_NO_FATAL_FAILURE(readViewingBox());
  ASSERT_FALSE(record.getViewingEmissiveSpotPatches().isEmpty());
  const std::vector<double> viewingLight = lightboxrun::spectrumOf(record.getViewingEmissiveSpotPatches().first());
  ASSERT_EQ(viewingLight.size(), 36u);
  EXPECT_TRUE(green(Step::TarvoTransViewingLightBox));
  for (Step step : {Step::TarvoTransPatchSet, Step::TarvoTransTestChart, Step::TarvoTransMeasureMedia,
                    Step::TarvoTransLightBox, Step::TarvoTransMeasurement})
    EXPECT_TRUE(green(step)) << toNumber(step);

  // ---- Steps 74 and 75: the lighting and the settings, as the user passes.
  press(Step::TarvoTransLighting);
  EXPECT_EQ(area->widget(), workflow->lightingParametersView());
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-loop-74-lighting.png")));
  press(Step::TarvoTransProfileSettings);
  EXPECT_EQ(area->widget(), workflow->profileSettingsView());
  PrinterProfileSettingsModel* settings = workflow->profileSettingsModel();
  ASSERT_NE(settings, nullptr);
  settings->setBlackStart(30);
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-loop-75-settings.png")));

  // ---- Step 76: the profile.
  QString profile;
  int colorSpace = 0;
  ASSERT_NO_FATAL_FAILURE(buildFilmOutputProfile(QStringLiteral("Table Film Loop"), profile, colorSpace));
  const ProfileLab lab(profile, colorSpace);

  // Fifty seeded device colours the chart did not hold: the viewing box's
  // light through the stand-in's film, relative to the film's white.
  const Differences heldOut = heldOutThroughProfile(lab, colorSpace, viewingLight);
  std::cout << "table film loop: held out mean " << heldOut.mean << " max " << heldOut.max << " (" << heldOut.worst
            << ")" << std::endl;
  RecordProperty("heldOutMeanDeltaE00", QString::number(heldOut.mean, 'f', 3).toStdString());
  RecordProperty("heldOutMaxDeltaE00", QString::number(heldOut.max, 'f', 3).toStdString());
  EXPECT_EQ(heldOut.count, 50);
  EXPECT_LE(heldOut.mean, 2.0) << heldOut.worst;
  EXPECT_LE(heldOut.max, 5.0) << heldOut.worst;

  // ---- The profile dropped on step 76 brings back its light box, its
  // lighting and its settings.
  LightingParametersModel* lighting = workflow->sharedLightingModel();
  ASSERT_NE(lighting, nullptr);
  const LightingInfo built = lighting->lighting();
  TransmissiveUtilities::instance()->clearTransmissiveMeasurements(record);
  lighting->setStandardIlluminant(1);
  settings->setBlackStart(10);
  workflow->onUpdateGreenChecks();
  EXPECT_FALSE(green(Step::TarvoTransLightBox));
  EXPECT_FALSE(green(Step::TarvoTransViewingLightBox));
  boxes.clear();
  dropOn(Step::TarvoTransIccProfile, profile);
  EXPECT_EQ(area->widget(), workflow->iccProfileView());
  EXPECT_TRUE(record.hasMeasuredColors(record.getLightTablePatches()));
  EXPECT_TRUE(record.hasAnyMeasuredColor(record.getViewingEmissiveSpotPatches()));
  EXPECT_TRUE(record.hasAnyMeasuredColor(record.getReflectiveBackspotPatches()));
  EXPECT_EQ(lighting->lighting().kind(), built.kind());
  EXPECT_EQ(settings->blackStart(), 30);
  EXPECT_TRUE(green(Step::TarvoTransLightBox));
  EXPECT_TRUE(green(Step::TarvoTransViewingLightBox));
  EXPECT_FALSE(logFileText("Logger.txt").contains(QStringLiteral("from Profile.")));
}

// Without a viewing box the light box read on the table is the film's light:
// the profile is built from the spot step, the template and the chart alone.
TEST_F(TableFilmProfileLoop, WithoutAViewingBoxTheLightBoxGivesTheProfile) {
  ASSERT_NO_FATAL_FAILURE(printChartAndLayTable());
  TestChartInfo& record = chart();
  record.setMediaType(1);
  ASSERT_NO_FATAL_FAILURE(readSpots());
  instrtest::kvCall(VDT_FN(KvSimulatorSetTablePage), 0);
  auto* lightBox = enter<Tarvo3TransmissiveLightBoxMeasurementView>(Step::TarvoTransLightBox);
  ASSERT_NE(lightBox, nullptr);
  lightBox->form().instructionContinueBtn->click();
  ASSERT_NO_FATAL_FAILURE(readTemplate(lightBox));
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1));
  auto* chartPage = enter<Tarvo3TransmissiveTestChartMeasurementView>(Step::TarvoTransMeasurement);
  ASSERT_NE(chartPage, nullptr);
  chartPage->form().instructionContinueBtn->click();
  ASSERT_NO_FATAL_FAILURE(readFilmChart(chartPage));
  EXPECT_FALSE(record.getViewingLightboxMeasurementsUsed());
  EXPECT_FALSE(green(Step::TarvoTransViewingLightBox));
  // Passed with the measurement light box chosen, the step is done.
  press(Step::TarvoTransViewingLightBox);
  EXPECT_TRUE(green(Step::TarvoTransViewingLightBox));
  press(Step::TarvoTransLighting);
  press(Step::TarvoTransProfileSettings);
  QString profile;
  int colorSpace = 0;
  ASSERT_NO_FATAL_FAILURE(
      buildFilmOutputProfile(QStringLiteral("Table Film Without Viewing Box"), profile, colorSpace));
}
