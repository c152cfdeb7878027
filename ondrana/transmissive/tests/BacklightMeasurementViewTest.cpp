// The light-box page on its own, over the film workflow's measurement model
// and the simulated PLUS handheld: its form, the road from the template to
// the row scan as the instrument's steps move it, the modes, the errors and
// the one hardware box per connection, the readings, and the files.
#include "measurement/tests/HandheldTestSupport.h"
#include "measurement/tests/UnfinishableModel.h"

#include "transmissive/BacklightMeasurementView.h"
#include "transmissive/LightBoxProcessing.h"
#include "core/MeasuredColorValue.h"
#include "widgets/ChartFileDialog.h"
#include "widgets/ColorChartView.h"
#include "widgets/ConfirmationMessage.h"
#include "widgets/FittingPictureLabel.h"
#include "widgets/WidgetImportQuestions.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/FolderUtils.h"
#include "widgets/KvDReconnectWidget.h"
#include "measurement/MeasurementCompletion.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "settings/tests/PatchDataSupport.h"
#include "widgets/PatchGridScene.h"
#include "core/tests/PatchMakers.h"
#include "core/TestChartInfo.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/TestChartWrapper.h"
#include "ShownWhole.h"
#include "TestSupport.h"
#include "widgets/TitleWidget.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "instruments/ZaDavDeviceController.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace backlighttest {

// A spectrum of the level in every band: reflective under M0, else emissive.
KorvelDevice::Measurement reading(const char* mode, double level) {
  const std::string illumination =
      std::string(mode) == "Reflective" ? KorvelDevice::kKvDeviceIlluminationM0() : std::string();
  return patchtest::makeMeasurement(mode, {{"Spectral", patchtest::flatSpectrum(level), illumination, {}}});
}

// What the measurement log writer makes of one white RGB patch with a flat
// spectrum.
QByteArray whitePatchLog(const char* level) {
  QByteArray text = "R,G,B,Spectrals\n255,255,255,,";
  for (int i = 0; i < 36; ++i)
    text += QByteArray(level) + ",";
  return text + "\n";
}

// The import's questions answered without a dialog.
class AcceptingQuestions : public WidgetImportQuestions {
 public:
  // The program's dialogs, accepted as they are set up.
  int run(QDialog&) override { return 1; }
  Button ask(const YesNo&) override { return Button::Yes; }
};

class BacklightPage : public handheldtest::SimulatedHandheld {
 protected:
  void SetUp() override {
    handheldtest::SimulatedHandheld::SetUp();
    patchtest::loadEngine();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 0);
    WorkFlow::createInstance(WorkflowKind::PrinterTransmissiveProfile);
    // The light-box step is the current one, as the frame makes it.
    workflowModel.setCurrentStep(Step::TransmissiveLightSource);
    chart.colorSpace = 0;
    chart.setDimensionUnit(2);
    chart.setPatchSizeWidthValue(20);
    // A4: the template is that paper's own grid of light-box cells, printed
    // as large as the sheet holds them.
    chart.setPaperFormat(2);
    chart.setNumberPatchRows(6);
    chart.setNumberPatchColumns(9);
    chart.setLayoutValues({6});
    chart.setNumberPatchPages(1);
    chart.setPatches(TestChartWrapper::createBlankPatches(0, 6, 9), KvCT::kPatchKindLightTable);
    chart.setPatches(TestChartWrapper::createBlankPatches(0, 1, 1), KvCT::kPatchKindReflectiveSpot);
    chart.setPatches(TestChartWrapper::createBlankPatches(0, 1, 1), KvCT::kPatchKindEmissiveSpot);
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode mode, QWidget*, const QString& caption,
                                       const QString& path, const QString& filters, QString*) {
      dialogs << QStringList{mode == ChartFileDialog::Mode::Open ? "open" : "save", caption, path, filters};
      return chosen;
    });
  }
  void TearDown() override {
    view.reset();
    ChartFileDialog::setChooser({});
    BacklightMeasurementView::setShowDeviceStatusDetails(true);
    handheldtest::SimulatedHandheld::TearDown();
  }
  // Samples 3 mm apart from the first cell's middle to the end of a row of
  // the nine cells of the template as the chart prints it.
  int samplesAlongARow() {
    const double cell = TestChartWrapper().templateCellMm(chart);
    EXPECT_GT(cell, 0.0);
    return int(9 * cell / 3.0) + 1;
  }
  void makeView() {
    view = std::make_unique<BacklightMeasurementView>(new ZaDav3DeviceStatusControl(nullptr), &model);
    view->resize(1100, 800);
  }
  template <class T>
  T* child(const char* name) {
    T* found = view->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString currentPage() { return child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(); }
  QString message() { return child<QLabel>("_messageLabel")->text(); }
  KorvelDevice::ZaDav3DeviceController* controller() { return BacklightMeasurementView::currentDeviceController(); }
  // The simulated PLUS handheld attached, the page shown and calibrated.
  void showCalibrated(const char* model = "Za Dav 3 LA") {
    instrtest::attach(model);
    pump();
    makeView();
    view->show();
    pump();
  }
  void calibrate() {
    child<QPushButton>("calibratePage1Btn")->click();
    pump();
  }

  WorkflowModel workflowModel{nullptr, nullptr, nullptr};
  TestChartInfo chart;
  measurementtest::UnfinishableModel<TransmissiveMeasurementModel> model{nullptr, &chart};
  std::unique_ptr<BacklightMeasurementView> view;
  QList<QStringList> dialogs;
  QString chosen;
};

}  // namespace backlighttest

using backlighttest::BacklightPage;

TEST_F(BacklightPage, FormControlsAndTheirTexts) {
  makeView();
  struct Row {
    const char* name;
    const char* className;
    const char* text;
  };
  const Row rows[] = {
      {"importMeasureDataBtn", "QPushButton", "Import Measured Data"},
      {"exportMeasureDataBtn", "QPushButton", "Export Measured Data"},
      {"instrumentButton", "QPushButton", "MEASUREMENT MODE"},
      {"measurementInstrumentWidget", "KvShrinkWidget", nullptr},
      {"spotModeTransmissive", "QRadioButton", "Spot (Reflective)"},
      {"scanModeTransmissive", "QRadioButton", "Single Scan (Reflective)"},
      {"label_10", "QLabel", "MEASUREMENTS NEEDED"},
      {"reflectiveSpotMeasureStatus", "TransmissiveMeasurementsStatusWidget", nullptr},
      {"emissiveSpotMeasureStatus", "TransmissiveMeasurementsStatusWidget", nullptr},
      {"emissiveScanMeasureStatus", "TransmissiveMeasurementsStatusWidget", nullptr},
      {"label_11", "QLabel", "Export includes current\nsettings and measured data."},
      {"checkBoxShowDeviceStatus", "QCheckBox", "Show Device Status Details"},
      {"lightBoxTitleWidget", "TitleWidget", nullptr},
      {"_colorChartView", "ColorChartView", nullptr},
      {"calibrateButton", "QPushButton", "Calibrate"},
      {"label_3", "QLabel", "Please connect a measurement device to your computer."},
      {"label", "QLabel", "Tape the Template to the Light Box"},
      {"tapeTemplateContinueBtn", "QPushButton", "Continue"},
      {"reconnectButton", "QPushButton", "Reconnect"},
      {"label_7", "QLabel", "Place the ZaDav 3 PLUS on the calibration plate and click \"Calibrate\"."},
      {"lightOffLabel", "QLabel", "TURN LIGHT BOX OFF"},
      {"lightOnLabel", "QLabel", "TURN LIGHT BOX ON"},
      {"measureLightOffBtn", "QPushButton", "Measure"},
      {"calibrateAgainLightOnPageBtn", "QPushButton", "click here"},
      {"label3", "QLabel", "How to Scan the Light Box"},
      {"continueScanLightSourceBtn", "QPushButton", "Continue"},
      {"_reflectionContainerWidget", "ReflectionContainerWidget", nullptr},
  };
  for (const Row& row : rows) {
    QObject* object = view->findChild<QObject*>(QString::fromLatin1(row.name));
    ASSERT_NE(object, nullptr) << row.name;
    EXPECT_TRUE(object->inherits(row.className)) << row.name;
    if (row.text)
      EXPECT_EQ(object->property("text").toString(), QString::fromUtf8(row.text)) << row.name;
  }
  const QStringList pages = {"measurementPage",   "connectionPage",         "calibrationPage",
                             "instructionsPage",  "instructionsPage1",      "reconnectPage",
                             "calibrationPage1",  "measureSpotLightOffPage", "measureSpotLightOnPage",
                             "scanLightSourcePage", "measurementPage1",     "illuminantPage"};
  auto* stack = child<QStackedWidget>("stackedWidget");
  ASSERT_EQ(stack->count(), pages.size());
  for (int i = 0; i < pages.size(); ++i)
    EXPECT_EQ(stack->widget(i)->objectName(), pages[i]) << i;
  // Before the first show the form's own page stays; the label is emptied.
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage1"));
  EXPECT_TRUE(message().isEmpty());
  EXPECT_FALSE(child<QWidget>("measurementCondWidget")->isEnabled());
  EXPECT_TRUE(child<QRadioButton>("scanModeTransmissive")->isChecked());
  // A radio button changes nothing of the page's state.
  child<QRadioButton>("spotModeTransmissive")->click();
  EXPECT_EQ(view->stepKind(), 0);
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage1"));
  // The buttons reach the page's slots by name.
  child<QPushButton>("importMeasureDataBtn")->click();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0][1], QStringLiteral("Select Light Box Measurements"));
  EXPECT_EQ(dialogs[0][3], QStringLiteral("Light Box Measurement Files (*.lb1xf)"));
}

TEST_F(BacklightPage, PicturesKeepTheirProportions) {
  makeView();
  // Each step's drawing sits whole in its frame, never stretched to it: as
  // large as drawn where there is room, smaller with its shape kept where
  // there is not.
  int pictures = 0;
  for (FittingPictureLabel* label : view->findChildren<FittingPictureLabel*>()) {
    const QPixmap picture = label->pixmap(Qt::ReturnByValue);
    if (picture.isNull()) continue;
    ++pictures;
    const std::string name = label->objectName().toStdString();
    EXPECT_FALSE(label->hasScaledContents()) << name;
    EXPECT_EQ(label->sizeHint(), picture.size()) << name;
    for (const QSize room : {label->sizeHint() * 2, label->sizeHint(), label->minimumSizeHint()}) {
      label->resize(room);
      const QRect drawn = label->pictureRect();
      EXPECT_TRUE(label->contentsRect().contains(drawn)) << name << " at " << room.width() << " x " << room.height();
      EXPECT_LE(drawn.width(), picture.width()) << name;
      EXPECT_NEAR(double(drawn.width()) / drawn.height(), double(picture.width()) / picture.height(), 0.02)
          << name << " at " << room.width() << " x " << room.height();
    }
  }
  EXPECT_GE(pictures, 5);
}

// Each step of the page is read whole in the page area the frame gives it:
// the walks' window (1085 px wide) and the window's least width (1024 px),
// the left pane beside it. The area scrolls, so what does not fit is cut
// off at its edge.
TEST_F(BacklightPage, EveryStepIsShownWholeInThePageAreaOfTheSmallWindows) {
  showCalibrated();
  QScrollArea area;
  ASSERT_TRUE(vdt::test::holdInPageArea(area, view.get(), QStringLiteral(PROGRAM_STYLE_SHEET)));
  const auto stepFaults = [&](const char* page, const char* button) {
    QStringList faults;
    for (const QSize room : {QSize(880, 590), QSize(820, 590)}) {
      QStringList cut = vdt::test::faultsInPageArea(area, *view, room, {child<QWidget>(button)}, &pump);
      if (currentPage() != QLatin1String(page))
        cut << QStringLiteral("%1 is shown").arg(currentPage());
      if (!cut.isEmpty())
        faults << QStringLiteral("%1 at %2 x %3: ").arg(QLatin1String(page)).arg(room.width()).arg(room.height()) +
                      cut.join(QLatin1String("; "));
    }
    return faults.join(QLatin1Char('\n')).toStdString();
  };
  EXPECT_EQ(stepFaults("calibrationPage1", "calibratePage1Btn"), "");
  calibrate();
  EXPECT_EQ(stepFaults("instructionsPage1", "tapeTemplateContinueBtn"), "");
  child<QPushButton>("tapeTemplateContinueBtn")->click();
  pump();
  EXPECT_EQ(stepFaults("measureSpotLightOffPage", "measureLightOffBtn"), "");
  view->deviceControllerDidReceiveMeasurement(controller(), {backlighttest::reading("Reflective", 0.5)});
  pump();
  EXPECT_EQ(stepFaults("measureSpotLightOnPage", "measureLightOnBtn"), "");
  view->deviceControllerDidReceiveMeasurement(controller(), {backlighttest::reading("Emissive", 1.0)});
  pump();
  EXPECT_EQ(stepFaults("scanLightSourcePage", "continueScanLightSourceBtn"), "");
  child<QPushButton>("continueScanLightSourceBtn")->click();
  pump();
  EXPECT_EQ(stepFaults("measurementPage", "exportMeasureDataBtn"), "");
  area.takeWidget();
}

TEST_F(BacklightPage, ColumnLabelsAndErrorTexts) {
  EXPECT_EQ(BacklightMeasurementView::columnLabel(0), QStringLiteral("A"));
  EXPECT_EQ(BacklightMeasurementView::columnLabel(26), QStringLiteral("2A"));
  const std::pair<int, const char*> texts[] = {
      {20, "Error: The scan was started before the light box was ready. Press the scan button and wait 2 seconds "
           "before reading the row. Please scan row 3 again"},
      {66, "Error: Incomplete measurement. Please rescan row 3 at a slower speed."},
      {64, "Error: Incomplete measurement. Do not release the scan button until the entire row is read. Please scan "
           "row 3 again."},
  };
  for (const auto& [code, text] : texts)
    EXPECT_EQ(BacklightMeasurementView::rowScanErrorText(code, 3), QString::fromUtf8(text)) << code;
  for (const int code : {28, 62, 65})
    EXPECT_FALSE(BacklightMeasurementView::hardwareErrorText(code).isEmpty()) << code;
  EXPECT_TRUE(BacklightMeasurementView::hardwareErrorText(66).isEmpty());
  const std::pair<int, std::string> modes[] = {{0, KorvelDevice::kKvDeviceModeSpotReflectance()},
                                              {1, KorvelDevice::kKvDeviceModeSpotReflectance()},
                                              {2, KorvelDevice::kKvDeviceModeSpotEmission()},
                                              {3, KorvelDevice::kKvDeviceModeScanningEmission()}};
  for (const auto& [kind, mode] : modes)
    EXPECT_EQ(BacklightMeasurementView::modeOfStepKind(kind), mode) << kind;
}

TEST_F(BacklightPage, FromTheTemplateToTheRowScan) {
  showCalibrated();
  ASSERT_NE(controller(), nullptr);
  // Nothing measured, not calibrated: the calibration page.
  EXPECT_EQ(currentPage(), QStringLiteral("calibrationPage1"));
  EXPECT_EQ(view->stepKind(), 1);
  calibrate();
  ASSERT_EQ(controller()->calibrationStatus(), 1);
  EXPECT_EQ(currentPage(), QStringLiteral("instructionsPage1"));

  child<QPushButton>("tapeTemplateContinueBtn")->click();
  pump();
  EXPECT_EQ(currentPage(), QStringLiteral("measureSpotLightOffPage"));
  EXPECT_EQ(controller()->mode(), KorvelDevice::kKvDeviceModeSpotReflectance());
  EXPECT_TRUE(child<QRadioButton>("spotModeTransmissive")->isChecked());

  // The light-off spot: kept, logged, and the light-on step follows.
  const QString logs = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/");
  ASSERT_TRUE(QDir().mkpath(logs));
  QFile::remove(logs + QStringLiteral("BacklightReflectiveSpot.csv"));
  view->deviceControllerDidReceiveMeasurement(controller(), {backlighttest::reading("Reflective", 0.5)});
  pump();
  {
    QFile log(logs + QStringLiteral("BacklightReflectiveSpot.csv"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), backlighttest::whitePatchLog("0.5"));
  }
  // Where the folder is missing the logs are not written, nor is it made.
  ASSERT_TRUE(QDir(logs).removeRecursively());
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getCollectionPatches(KvCT::kPatchKindReflectiveSpot)));
  EXPECT_EQ(view->stepKind(), 2);
  EXPECT_EQ(controller()->mode(), KorvelDevice::kKvDeviceModeSpotEmission());
  EXPECT_EQ(currentPage(), QStringLiteral("measureSpotLightOnPage"));
  EXPECT_EQ(child<QRadioButton>("spotModeTransmissive")->text(), QStringLiteral("Spot (Emissive)"));

  view->deviceControllerDidReceiveMeasurement(controller(), {backlighttest::reading("Emissive", 1.0)});
  pump();
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getCollectionPatches(KvCT::kPatchKindEmissiveSpot)));
  EXPECT_EQ(view->stepKind(), 3);
  EXPECT_EQ(currentPage(), QStringLiteral("scanLightSourcePage"));
  EXPECT_EQ(controller()->mode(), KorvelDevice::kKvDeviceModeScanningEmission());
  EXPECT_FALSE(QDir(logs).exists());

  child<QPushButton>("continueScanLightSourceBtn")->click();
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage"));
  EXPECT_EQ(model.integrationTime(), QStringLiteral("0.15"));
  EXPECT_EQ(view->scene()->selectedRow(), 1);

  // An emission scan of 35 samples is too fast; 36 wait for their positions.
  KorvelDevice::ZaDav3DeviceController* handheld = controller();
  const auto scanOf = [](int count) {
    std::vector<KorvelDevice::Measurement> scan;
    for (int j = 0; j < count; ++j)
      scan.push_back(backlighttest::reading("Emissive", 1.0));
    return scan;
  };
  sounds.clear();
  view->deviceControllerDidReceiveMeasurement(handheld, scanOf(35));
  EXPECT_EQ(message(),
            QStringLiteral("Device moves too fast for patch recognition. Please rescan row 1 at a slower speed."));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), QStringLiteral("beep")), 3);
  // Samples 3 mm apart along the row of the template the chart prints: held,
  // then placed on the nine patches of row 1.
  const int samples = samplesAlongARow();
  view->deviceControllerDidReceiveMeasurement(handheld, scanOf(samples));
  EXPECT_EQ(chart.getCollectionPatches(KvCT::kPatchKindLightTable).size(), 54);
  QStringList positions;
  for (int j = 0; j < samples; ++j)
    positions << QString::number((0.5 + 3.0 * j) / 1000.0);
  view->deviceControllerAttributesChanged(handheld, {{"EmissionScanPositions", positions.join(';').toStdString()}});
  int measured = 0;
  for (const KvCT::Patch& patch : chart.getCollectionPatches(KvCT::kPatchKindLightTable)) {
    KvCT::MeasuredColorValue* value = nullptr;
    if (patch.measuredColorByIndex(0, value) && value) {
      ++measured;
      EXPECT_EQ(patch.location().row(), 0);
    }
  }
  EXPECT_EQ(measured, 9);
  EXPECT_EQ(view->scene()->selectedRow(), 2);

  // The template read whole (its last rows as the user scanned them): the
  // page drawn again asks for no row.
  QList<KvCT::Patch>& box = chart.getCollectionPatches(KvCT::kPatchKindLightTable);
  KvCT::MeasuredColorValue* read = nullptr;
  ASSERT_TRUE(box.first().measuredColorByIndex(0, read) && read);
  const KvCT::MeasuredColorValue light(*read);
  for (KvCT::Patch& patch : box)
    if (patch.measuredColorCount() == 0)
      patch.addMeasuredColor(new KvCT::MeasuredColorValue(light));
  view->onDrawPatchesAndUpdateUI(KvCT::kPatchKindLightTable);
  EXPECT_EQ(message(), LightBoxProcessing::completedText());
  EXPECT_FALSE(view->scene()->hasSelection());
}

TEST_F(BacklightPage, ALightBoxThatCannotBeFinishedIsReportedAndItsStepStaysOpen) {
  showCalibrated();
  calibrate();
  child<QPushButton>("tapeTemplateContinueBtn")->click();
  pump();
  view->deviceControllerDidReceiveMeasurement(controller(), {backlighttest::reading("Reflective", 0.5)});
  pump();
  view->deviceControllerDidReceiveMeasurement(controller(), {backlighttest::reading("Emissive", 1.0)});
  pump();
  child<QPushButton>("continueScanLightSourceBtn")->click();
  ASSERT_EQ(currentPage(), QStringLiteral("measurementPage"));
  model.conversionFails = true;
  KorvelDevice::ZaDav3DeviceController* handheld = controller();
  const int samples = samplesAlongARow();
  const std::vector<KorvelDevice::Measurement> scan(size_t(samples), backlighttest::reading("Emissive", 1.0));
  QStringList positions;
  for (int j = 0; j < samples; ++j) positions << QString::number((0.5 + 3.0 * j) / 1000.0);
  for (int row = 0; row < 6; ++row) {
    view->deviceControllerDidReceiveMeasurement(handheld, scan);
    view->deviceControllerAttributesChanged(handheld, {{"EmissionScanPositions", positions.join(';').toStdString()}});
  }
  EXPECT_EQ(message(), MeasurementCompletion::failedText());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes.front().endsWith(MeasurementCompletion::failedText()));
  EXPECT_FALSE(child<TransmissiveMeasurementsStatusWidget>("emissiveScanMeasureStatus")->isMeasureAgainVisible());
}

TEST_F(BacklightPage, ThePlainHandheldKeepsTheReconnectPage) {
  showCalibrated("Za Dav 3");
  EXPECT_EQ(currentPage(), QStringLiteral("reconnectPage"));
  EXPECT_EQ(child<TitleWidget>("reconnectTitleWidget")->text(), QStringLiteral("Connect your ZaDav 3 PLUS instrument"));
  // Each click adds one more reconnect panel (its notice confirmed).
  ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
  child<QPushButton>("reconnectButton")->click();
  child<QPushButton>("reconnectButton")->click();
  EXPECT_EQ(view->findChildren<KvDReconnectWidget*>().size(), 2);
  view.reset();
  ConfirmationMessage::setRunner(nullptr);
  QFile::remove(KvDReconnectWidget::triggerFilePath());
}

TEST_F(BacklightPage, TheHardwareBoxOncePerConnection) {
  showCalibrated();
  calibrate();
  KorvelDevice::ZaDav3DeviceController* handheld = controller();
  ASSERT_NE(handheld, nullptr);
  view->deviceControllerError(handheld, 62);
  view->deviceControllerError(handheld, 62);
  // The box comes from the event loop, never inside the instrument's callback.
  EXPECT_TRUE(boxes.empty());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !boxes.empty(); }, 2000));
  QCoreApplication::processEvents();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Hardware Error|The internal diagnostic")));
  EXPECT_FALSE(child<QPushButton>("calibrateButton")->isEnabled());
  // Gone and back: shown once more.
  view->deviceControllerStepChanged(handheld, 0);
  EXPECT_FALSE(view->hardwareErrorShown());
  view->deviceControllerError(handheld, 62);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return boxes.size() == 2; }, 2000));

  // Any other code while measuring stays as the pending message.
  view->deviceControllerError(handheld, 66);
  EXPECT_EQ(view->pendingMessage(), BacklightMeasurementView::rowScanErrorText(66, view->scene()->selectedRow()));
  EXPECT_TRUE(child<QPushButton>("_pageForwardButton")->isEnabled());
}

TEST_F(BacklightPage, LosingTheInstrumentFollowsTheDetailsChoice) {
  showCalibrated();
  calibrate();
  KorvelDevice::ZaDav3DeviceController* handheld = controller();
  ASSERT_NE(handheld, nullptr);
  child<QCheckBox>("checkBoxShowDeviceStatus")->click();
  pump();
  EXPECT_FALSE(BacklightMeasurementView::showDeviceStatusDetails());
  instrtest::detachAndSettle();
  EXPECT_FALSE(view->isInstrumentConnected());
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage"));
  EXPECT_EQ(child<TitleWidget>("lightBoxTitleWidget")->text(), QStringLiteral("ZaDav 3 PLUS not connected"));
  // Back, and gone again with the details shown: the reconnect page.
  instrtest::attach("Za Dav 3 LA");
  pump();
  child<QCheckBox>("checkBoxShowDeviceStatus")->click();
  pump();
  instrtest::detachAndSettle();
  EXPECT_EQ(currentPage(), QStringLiteral("reconnectPage"));
}

// A chart and the light box both read, and in no file: the one leave
// question names them both, not only the first it finds.
TEST_F(BacklightPage, TheLeaveQuestionNamesEveryListNoFileKeeps) {
  makeView();
  gMeasurementModel = &model;
  for (KvCT::Patch& cell : chart.getCollectionPatches(KvCT::kPatchKindLightTable))
    patchdata::addMeasurement(cell, patchdata::flatSpectrum(1.0));
  chart.setPatches(TestChartWrapper::createBlankPatches(0, 1, 2), KvCT::kPatchKindCore);
  for (KvCT::Patch& patch : chart.getCorePatches())
    patchdata::addMeasurement(patch, patchdata::flatSpectrum(0.4));
  this->questions.clear();
  MeasurementWidgetForm::confirmLeaving();
  ASSERT_EQ(this->questions.size(), 1u);
  EXPECT_TRUE(this->questions[0].contains(QStringLiteral("The chart is measured, but no file or profile keeps")))
      << this->questions[0].toStdString();
  EXPECT_TRUE(this->questions[0].contains(QStringLiteral("The light box is measured, but no file keeps")))
      << this->questions[0].toStdString();
}

TEST_F(BacklightPage, ExportImportAndRoutedFiles) {
  makeView();
  // Nothing measured on the light-off spot.
  child<QPushButton>("exportMeasureDataBtn")->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("|No measurements to save.")));
  EXPECT_TRUE(dialogs.isEmpty());

  QList<KvCT::Patch>& off = chart.getCollectionPatches(KvCT::kPatchKindReflectiveSpot);
  patchdata::addMeasurement(off[0], patchdata::flatSpectrum(0.5));
  QList<KvCT::Patch>& table = chart.getCollectionPatches(KvCT::kPatchKindLightTable);
  patchdata::addMeasurement(table[0], patchdata::flatSpectrum(1.0));
  child<QPushButton>("exportMeasureDataBtn")->click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[1].endsWith(QStringLiteral("|Not all patches for the light box have measurements.")));

  for (KvCT::Patch& patch : table)
    if (!chart.hasAnyMeasuredColor({patch}))
      patchdata::addMeasurement(patch, patchdata::flatSpectrum(1.0));
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("lightbox"));
  chosen = folder + QStringLiteral("/Box.lb1xf");
  QSignalSpy rebuilt(view.get(), &BacklightMeasurementView::sgRebuildAssetView);
  gMeasurementModel = &model;
  child<QPushButton>("exportMeasureDataBtn")->click();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0][0], QStringLiteral("save"));
  EXPECT_TRUE(dialogs[0][2].endsWith(QStringLiteral("Light Box.lb1xf"))) << dialogs[0][2].toStdString();
  ASSERT_TRUE(QFile::exists(chosen));
  EXPECT_EQ(rebuilt.count(), 1);
  // Read back as the page opens it, the file keeps the light box: leaving
  // asks nothing over it. Read again since, the light box is in no file.
  EXPECT_EQ(boxes.size(), 2u) << boxes.back().toStdString();
  this->questions.clear();
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_TRUE(this->questions.empty()) << this->questions.front().toStdString();
  patchdata::addMeasurement(table[4], patchdata::flatSpectrum(0.9));
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  ASSERT_EQ(this->questions.size(), 1u);
  EXPECT_TRUE(this->questions[0].contains(QStringLiteral("The light box is measured, but no file keeps")))
      << this->questions[0].toStdString();

  backlighttest::AcceptingQuestions questions;
  CxfImportQuestions::setCurrent(&questions);
  // Files are not copied into the assets.
  ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::No); });
  // A foreign file: the warning, the record unchanged, no wait cursor left.
  const QString foreign = folder + QStringLiteral("/foreign.lb1xf");
  {
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a measurement file");
  }
  boxes.clear();
  view->onLoadInBackLightMeasurementPage(foreign);
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(boxes.back().endsWith(QStringLiteral("|Cannot load display settings file.")));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getCollectionPatches(KvCT::kPatchKindLightTable)));

  // The exported file loads back into a cleared record; the import logs follow.
  chart.clearMeasurements({KvCT::kPatchKindLightTable, KvCT::kPatchKindReflectiveSpot});
  ASSERT_FALSE(chart.hasAnyMeasuredColor(chart.getCollectionPatches(KvCT::kPatchKindLightTable)));
  const QString logs = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/");
  ASSERT_TRUE(QDir().mkpath(logs));
  boxes.clear();
  view->onLoadInBackLightMeasurementPage(chosen);
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().toStdString());
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getCollectionPatches(KvCT::kPatchKindLightTable)));
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getCollectionPatches(KvCT::kPatchKindReflectiveSpot)));
  for (const char* log : {"Backlight_RefectiveSpot_import.csv", "Backlight_EmissiveSpot_import.csv",
                          "Backlight_EmissiveScan_import.csv"})
    EXPECT_TRUE(QFile::exists(logs + QString::fromLatin1(log))) << log;
  QDir(logs).removeRecursively();
  ConfirmationMessage::setRunner(nullptr);
  CxfImportQuestions::setCurrent(nullptr);
}
