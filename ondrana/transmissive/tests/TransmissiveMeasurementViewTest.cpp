// The film chart measurement page on its own, over the film workflow's
// measurement model and the simulated PLUS handheld: its form, the chart
// phase and the mode it wants, the road from the back spot to the row scan,
// readings relative to the white patch, pages and completion, instrument
// errors, and the chart measurement files.
#include "measurement/tests/HandheldTestSupport.h"
#include "measurement/tests/UnfinishableModel.h"

#include "widgets/ChartFileDialog.h"
#include "widgets/ConfirmationMessage.h"
#include "widgets/WidgetImportQuestions.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/FolderUtils.h"
#include "widgets/KvDReconnectWidget.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "settings/tests/PatchDataSupport.h"
#include "core/DeviceColorValues.h"
#include "widgets/PatchGridScene.h"
#include "core/tests/PatchMakers.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "ShownWhole.h"
#include "TestSupport.h"
#include "widgets/TitleWidget.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "transmissive/TransmissiveUtilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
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

#include <cmath>

namespace filmmeasuretest {

// An emissive reading of the level in every band; a reflective one under M0.
KorvelDevice::Measurement reading(const char* mode, double level) {
  const std::string illumination =
      std::string(mode) == "Reflective" ? KorvelDevice::kKvDeviceIlluminationM0() : std::string();
  return patchtest::makeMeasurement(mode, {{"Spectral", patchtest::flatSpectrum(level), illumination, {}}});
}

std::vector<KorvelDevice::Measurement> row(int count, double level = 0.5) {
  std::vector<KorvelDevice::Measurement> samples;
  for (int i = 0; i < count; ++i)
    samples.push_back(reading("Emissive", i == 0 ? 1.0 : level));
  return samples;
}

// The first spectral level a patch holds, -1 when none.
double levelOf(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* value = nullptr;
  KvCT::ColorValue* color = nullptr;
  if (!patch.measuredColorByIndex(0, value) || !value || !value->colorValue(KvCT::KvCS_Spectral, color) || !color)
    return -1;
  return color->coordinates().empty() ? -1 : color->coordinates()[10];
}

class AcceptingQuestions : public WidgetImportQuestions {
 public:
  // The program's dialogs, accepted as they are set up.
  int run(QDialog&) override { return 1; }
  Button ask(const YesNo&) override { return Button::Yes; }
};

class FilmMeasurePage : public handheldtest::SimulatedHandheld {
 protected:
  void SetUp() override {
    handheldtest::SimulatedHandheld::SetUp();
    patchtest::loadEngine();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 0);
    WorkFlow::createInstance(WorkflowKind::PrinterTransmissiveProfile);
    workflowModel.setCurrentStep(Step::TransmissiveMeasurement1);
    layOut(24, 2, 4);
    chart.setMediaType(0);
    chart.setPatches(TestChartWrapper::createBlankPatches(0, 1, 1), KvCT::kPatchKindReflectiveBackspot);
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode mode, QWidget*, const QString& caption,
                                       const QString& path, const QString& filters, QString*) {
      dialogs << QStringList{mode == ChartFileDialog::Mode::Open ? "open" : "save", caption, path, filters};
      return chosen;
    });
    logs = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/");
    QDir(logs).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(logs));
  }
  void TearDown() override {
    view.reset();
    gMeasurementModel = nullptr;
    MeasurementWidgetForm::followChartReadAgain(nullptr);
    QDir(logs).removeRecursively();
    ChartFileDialog::setChooser({});
    TransmissiveUtilities::setShowDeviceStatusDetails(true);
    handheldtest::SimulatedHandheld::TearDown();
  }
  // The film chart: `patches` white patches, `rows` rows of `columns` per
  // page, laid out as the film chart's measuring device lays them.
  void layOut(int patches, int rows, int columns) {
    chart.colorSpace = 0;
    chart.setMeasurementDevice(1);
    chart.setNumberPatchRows(rows);
    chart.setNumberPatchColumns(columns);
    QList<KvCT::Patch> core = TestChartWrapper::createBlankPatches(0, (patches + columns - 1) / columns, columns);
    while (core.size() > patches) core.removeLast();
    chart.setPatches(core, KvCT::kPatchKindCore);
    chart.setPatches(core, KvCT::kPatchKindSecondChart);
    readTheTemplate(true);
  }
  // The light box's template, read whole or not at all: the first chart is
  // read over it once it is.
  void readTheTemplate(bool read) {
    QList<KvCT::Patch> cells = TestChartWrapper::createBlankPatches(0, 2, 3);
    if (read)
      for (KvCT::Patch& cell : cells)
        patchdata::addMeasurement(cell, patchdata::flatSpectrum(0.9));
    chart.setPatches(cells, KvCT::kPatchKindLightTable);
  }
  void makeView() {
    view = std::make_unique<TransmissiveMeasurementView>(new ZaDav3DeviceStatusControl(nullptr), &model);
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
  KorvelDevice::ZaDav3DeviceController* controller() { return TransmissiveMeasurementView::currentDeviceController(); }
  int beeps() const { return int(std::count(sounds.begin(), sounds.end(), QStringLiteral("beep"))); }
  // The PLUS handheld attached, the page shown and calibrated; on the chart
  // page once "Continue" was pressed.
  void showCalibrated(const char* instrument = "Za Dav 3 LA") {
    instrtest::attach(instrument);
    pump();
    makeView();
    view->show();
    pump();
    child<QPushButton>("calibratePage1Btn")->click();
    pump();
  }
  void startScanning() {
    showCalibrated();
    ASSERT_EQ(currentPage(), QStringLiteral("scanLightSourcePage"));
    child<QPushButton>("continueScanLightSourceBtn")->click();
    ASSERT_EQ(currentPage(), QStringLiteral("measurementPage"));
    ASSERT_EQ(view->scene()->selectedRow(), 1);
  }
  void receive(const std::vector<KorvelDevice::Measurement>& readings) {
    view->deviceControllerDidReceiveMeasurement(controller(), readings);
    pump();
  }

  WorkflowModel workflowModel{nullptr, nullptr, nullptr};
  TestChartInfo chart;
  measurementtest::UnfinishableModel<TransmissiveMeasurementModel> model{nullptr, &chart};
  std::unique_ptr<TransmissiveMeasurementView> view;
  QList<QStringList> dialogs;
  QString chosen;
  QString logs;
};

}  // namespace filmmeasuretest

using namespace filmmeasuretest;

TEST_F(FilmMeasurePage, FormObjectsTextsAndPages) {
  makeView();
  struct Row {
    const char* name;
    const char* className;
    const char* text;
  };
  const Row rows[] = {
      {"importMeasureDataBtn", "QPushButton", "Import Measured Data"},
      {"instrumentButton", "QPushButton", "MEASUREMENT MODE"},
      {"measurementInstrumentWidget", "KvShrinkWidget", nullptr},
      {"spotModeTransmissive", "QRadioButton", "Spot (Emissive)"},
      {"scanModeTransmissive", "QRadioButton", "Single Scan (Emissive)"},
      {"reflectiveBackSpotMeasureStatus", "TransmissiveMeasurementsStatusWidget", nullptr},
      {"emissiveScanMeasureStatus", "TransmissiveMeasurementsStatusWidget", nullptr},
      {"exportMeasureDataBtn", "QPushButton", "Export Measured Data"},
      {"checkBoxShowDeviceStatus", "QCheckBox", "Show Device Status Details"},
      {"measurementTitleWidget", "TitleWidget", nullptr},
      {"_colorChartView", "ColorChartView", nullptr},
      {"calibrateButton", "QPushButton", "Calibrate"},
      {"measureBackSideBtn", "QPushButton", "Measure"},
      {"reconnectButton", "QPushButton", "Reconnect"},
      {"label_7", "QLabel", "Place the ZaDav 3 PLUS on the calibration plate and click \"Calibrate\"."},
      {"continueScanLightSourceBtn", "QPushButton", "Continue"},
      {"_reflectionContainerWidget", "ReflectionContainerWidget", nullptr},
      {"_pageBackButton", "QPushButton", ""},
      {"_pageForwardButton", "QPushButton", ""},
  };
  for (const Row& r : rows) {
    QObject* object = view->findChild<QObject*>(QString::fromLatin1(r.name));
    ASSERT_NE(object, nullptr) << r.name;
    EXPECT_TRUE(object->inherits(r.className)) << r.name;
    if (r.text) EXPECT_EQ(object->property("text").toString(), QString::fromUtf8(r.text)) << r.name;
  }
  const QStringList pages = {"measurementPage",        "connectionPage",         "calibrationPage",
                             "instructionsPage",       "backSpotMeasurePage",    "reconnectPage",
                             "calibrationPage1",       "measureSpotLightOffPage", "measureSpotLightOnPage",
                             "scanLightSourcePage",    "measurementPage1",       "illuminantPage"};
  auto* stack = child<QStackedWidget>("stackedWidget");
  ASSERT_EQ(stack->count(), pages.size());
  for (int i = 0; i < pages.size(); ++i) EXPECT_EQ(stack->widget(i)->objectName(), pages[i]) << i;
  EXPECT_EQ(currentPage(), QStringLiteral("backSpotMeasurePage"));
  EXPECT_EQ(child<TitleWidget>("reconnectTitleWidget")->text(), QStringLiteral("Connect your ZaDav 3 PLUS instrument"));
  // The mode panel folds away with its button; the buttons reach their slots.
  child<QPushButton>("instrumentButton")->click();
  EXPECT_FALSE(child<QWidget>("measurementInstrumentWidget")->isVisibleTo(view.get()));
  child<QPushButton>("importMeasureDataBtn")->click();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0][1], QStringLiteral("Select Transmissive Measurements"));
  EXPECT_EQ(dialogs[0][3], QStringLiteral("Transmissive Measurements (*.tm1xf)"));
  view->show();
  EXPECT_FALSE(child<QWidget>("_paperPrinterWidget")->isVisible());
}

TEST_F(FilmMeasurePage, PhaseAndWantedModeByStepFilmAndMode) {
  struct Case {
    int step, media;
    bool backSpotMeasured, scan;
    int phase;
    const char* mode;
    bool backSpotRowShown;
  };
  const Case cases[] = {
      {61, 0, false, true, 1, "EmissionScan", false},
      {61, 0, false, false, 1, "SingleEmission", false},
      {61, 1, false, true, 0, "SingleReflectance", true},
      {61, 2, false, false, 0, "SingleReflectance", true},
      {61, 1, true, true, 1, "EmissionScan", true},
      {61, 1, true, false, 1, "SingleEmission", true},
      {64, 1, false, true, 2, "EmissionScan", false},
      {64, 0, false, false, 2, "SingleEmission", false},
  };
  makeView();
  view->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " media " << c.media << " spot " << c.backSpotMeasured
                                    << " scan " << c.scan);
    workflowModel.setCurrentStep(toStep(c.step));
    chart.setMediaType(c.media);
    chart.getReflectiveBackspotPatches().clear();
    chart.setPatches(TestChartWrapper::createBlankPatches(0, 1, 1), KvCT::kPatchKindReflectiveBackspot);
    if (c.backSpotMeasured)
      patchdata::addMeasurement(chart.getReflectiveBackspotPatches()[0], patchdata::flatSpectrum(0.8));
    // Without an instrument the mode panel is disabled; the slots still set the mode.
    QMetaObject::invokeMethod(view.get(), c.scan ? "on_scanModeTransmissive_clicked" : "on_spotModeTransmissive_clicked");
    view->onUpdateView();
    EXPECT_EQ(view->chartPhase(), c.phase);
    EXPECT_EQ(view->wantedMeasurementMode(), c.mode);
    EXPECT_EQ(child<QWidget>("reflectiveBackSpotMeasureStatus")->isVisible(), c.backSpotRowShown);
  }
}

TEST_F(FilmMeasurePage, LabelsAreasAndErrorTexts) {
  for (const auto& [index, label] : {std::pair{0, "A"}, {25, "Z"}, {26, "2A"}, {51, "2Z"}, {52, "3A"}})
    EXPECT_EQ(TransmissiveMeasurementView::columnLabel(index), QString::fromLatin1(label)) << index;
  EXPECT_EQ(TransmissiveMeasurementView::sceneArea(8, 11), QRectF(0, 0, 1300, 1200));
  EXPECT_EQ(TransmissiveMeasurementView::sceneArea(10, 12), QRectF(0, 0, 1400, 1300));
  const std::pair<int, const char*> texts[] = {
      {20, "Error: The scan was started before the light source was ready. Press the scan button and wait 2 seconds "
           "before reading the row. Please scan row 13 again"},
      {25, "Error reading strip. Make sure the printed target matches the number of columns expected to be measured. "
           "Please rescan row 13 again."},
      {27, "Error: An internal error has occurred. Please rescan row 13 again."},
      {63, "Error: Device not moved enough on ruler during scan. Please scan row 13 again."},
      {64, "Device moves too fast for patch recognition. Please rescan row 13 at a slower speed."},
      {66, "Error: Incomplete measurement. Please rescan row 13 at a slower speed."},
      {67, "Error: Device did not move during scan. Please scan row 13 again."},
  };
  for (const auto& [code, text] : texts)
    EXPECT_EQ(TransmissiveMeasurementView::scanErrorMessage(code, 13), QString::fromUtf8(text)) << code;
  EXPECT_FALSE(TransmissiveMeasurementView::scanErrorMessage(14, 13).contains(QLatin1String("13")));
  for (const int code : {28, 62, 65}) EXPECT_FALSE(TransmissiveMeasurementView::hardwareErrorText(code).isEmpty());
  EXPECT_TRUE(TransmissiveMeasurementView::hardwareErrorText(64).isEmpty());
}

TEST_F(FilmMeasurePage, TranslucentFilmFromTheBackSpotToTheRows) {
  chart.setMediaType(1);
  showCalibrated();
  ASSERT_NE(controller(), nullptr);
  ASSERT_EQ(controller()->calibrationStatus(), 1);
  EXPECT_EQ(currentPage(), QStringLiteral("backSpotMeasurePage"));
  EXPECT_EQ(controller()->mode(), KorvelDevice::kKvDeviceModeSpotReflectance());
  EXPECT_TRUE(child<QRadioButton>("spotModeTransmissive")->isChecked());
  EXPECT_FALSE(child<QRadioButton>("scanModeTransmissive")->isEnabled());
  EXPECT_EQ(child<QRadioButton>("spotModeTransmissive")->text(), QStringLiteral("Spot (Reflective)"));

  // Two readings for one spot: refused, and without a white the page asks
  // for the white patch.
  receive({reading("Reflective", 0.8), reading("Reflective", 0.8)});
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getReflectiveBackspotPatches()));
  EXPECT_TRUE(message().startsWith(QStringLiteral("White Patch Not Detected."))) << message().toStdString();

  receive({reading("Reflective", 0.8)});
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getReflectiveBackspotPatches()));
  EXPECT_TRUE(view->backSpotDone());
  EXPECT_EQ(view->chartPhase(), TransmissiveMeasurementView::FirstChart);
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("BackspotMeasurementSpot.csv")));
  EXPECT_EQ(controller()->mode(), KorvelDevice::kKvDeviceModeScanningEmission());
  EXPECT_EQ(currentPage(), QStringLiteral("scanLightSourcePage"));
  EXPECT_EQ(model.integrationTime(), QStringLiteral("0.15"));
  child<QPushButton>("continueScanLightSourceBtn")->click();
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage"));
  EXPECT_EQ(message(), QStringLiteral("Measuring row 1 of 6 on page 1"));
}

// The back's Measure is offered only while the instrument can read the
// back: not while it waits for its calibration, nor while the page's mode
// change for the chart's scan is awaited (a press then would be dropped),
// and again once Measure Again has the spot mode set.
TEST_F(FilmMeasurePage, TheBacksMeasureIsOfferedOnlyWhileTheInstrumentCanReadIt) {
  chart.setMediaType(1);
  instrtest::attach("Za Dav 3 LA");
  pump();
  makeView();
  view->show();
  pump();
  auto* measure = child<QPushButton>("measureBackSideBtn");
  ASSERT_NE(controller(), nullptr);
  ASSERT_NE(controller()->calibrationStatus(), 1);
  EXPECT_FALSE(measure->isEnabled()) << "before the calibration";
  child<QPushButton>("calibratePage1Btn")->click();
  pump();
  ASSERT_EQ(currentPage(), QStringLiteral("backSpotMeasurePage"));
  EXPECT_TRUE(measure->isEnabled());

  view->deviceControllerDidReceiveMeasurement(controller(), {reading("Reflective", 0.8)});
  ASSERT_TRUE(controller()->isCommandPending());
  EXPECT_FALSE(measure->isEnabled()) << "while the chart's mode is awaited";
  pump();
  ASSERT_EQ(currentPage(), QStringLiteral("scanLightSourcePage"));
  EXPECT_FALSE(measure->isEnabled()) << "on the chart's set-up";

  view->onReMeasureBackSpot();
  EXPECT_FALSE(measure->isEnabled()) << "while the spot mode is awaited";
  pump();
  EXPECT_EQ(currentPage(), QStringLiteral("backSpotMeasurePage"));
  EXPECT_TRUE(measure->isEnabled()) << "Measure Again";
}

// Each state of the page is read whole in the page area the frame gives it:
// the walks' window (1085 px wide) and the window's least width (1024 px),
// the left pane beside it. The area scrolls, so what does not fit is cut
// off at its edge.
TEST_F(FilmMeasurePage, EveryStateIsShownWholeInThePageAreaOfTheSmallWindows) {
  // The walks' chart: a hundred patches in 17 rows of six on one page.
  layOut(100, 17, 6);
  chart.setMediaType(1);
  showCalibrated();
  QScrollArea area;
  ASSERT_TRUE(vdt::test::holdInPageArea(area, view.get(), QStringLiteral(PROGRAM_STYLE_SHEET)));
  const auto stateFaults = [&](const QSize& room, const char* state, const char* button) {
    const QStringList faults = vdt::test::faultsInPageArea(area, *view, room, {child<QWidget>(button)}, &pump);
    return QStringLiteral("%1 at %2 x %3: ").arg(QLatin1String(state)).arg(room.width()).arg(room.height()) +
           faults.join(QLatin1String("; "));
  };
  const QSize rooms[] = {{880, 590}, {820, 590}};
  for (const QSize& room : rooms) {
    ASSERT_EQ(currentPage(), QStringLiteral("backSpotMeasurePage"));
    const QString backSpot = stateFaults(room, "back spot", "measureBackSideBtn");
    EXPECT_TRUE(backSpot.endsWith(QLatin1String(": "))) << backSpot.toStdString();
  }
  receive({reading("Reflective", 0.8)});
  for (const QSize& room : rooms) {
    ASSERT_EQ(currentPage(), QStringLiteral("scanLightSourcePage"));
    const QString setUp = stateFaults(room, "chart set-up", "continueScanLightSourceBtn");
    EXPECT_TRUE(setUp.endsWith(QLatin1String(": "))) << setUp.toStdString();
  }
  child<QPushButton>("continueScanLightSourceBtn")->click();
  for (const QSize& room : rooms) {
    ASSERT_EQ(currentPage(), QStringLiteral("measurementPage"));
    const QString rows = stateFaults(room, "rows", "exportMeasureDataBtn");
    EXPECT_TRUE(rows.endsWith(QLatin1String(": "))) << rows.toStdString();
  }
  for (int i = 0; i < 17; ++i) receive(row(6));
  for (const QSize& room : rooms) {
    ASSERT_TRUE(message().startsWith(QLatin1String("Measurement completed"))) << message().toStdString();
    const QString completed = stateFaults(room, "chart measured", "calibrateButton");
    EXPECT_TRUE(completed.endsWith(QLatin1String(": "))) << completed.toStdString();
  }
  area.takeWidget();
}

TEST_F(FilmMeasurePage, TheWhitePatchComesFirstAndRowsFollowIt) {
  startScanning();
  // Row 2 first: refused, nothing kept.
  view->scene()->selectRow(2);
  sounds.clear();
  receive(row(4));
  EXPECT_EQ(message(),
            QStringLiteral("White Patch Not Detected. You MUST begin measurement with the first row of the test chart."));
  EXPECT_EQ(beeps(), 3);
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getCorePatches()));
  EXPECT_EQ(view->whiteReference(), nullptr);

  // Row 1: its first sample is the white, the row is kept, relative to it.
  view->scene()->selectRow(1);
  receive(row(4));
  ASSERT_NE(view->whiteReference(), nullptr);
  int measured = 0;
  for (const KvCT::Patch& patch : chart.getCorePatches())
    if (patch.location().page() == 1 && patch.location().row() == 0) {
      EXPECT_NEAR(levelOf(patch), patch.location().column() == 0 ? 1.0 : 0.5, 1e-9);
      ++measured;
    }
  EXPECT_EQ(measured, 4);
  EXPECT_EQ(view->scene()->selectedRow(), 2);

  // More samples than patches: the extra one is dropped; fewer leave the
  // row's last patch open; no sample at all is a failed conversion.
  receive(row(5, 0.25));
  receive(row(2, 0.125));
  EXPECT_EQ(view->scene()->selectedRow(), 2);
  int open = 0;
  for (const KvCT::Patch& patch : chart.getCorePatches())
    if (patch.location().page() == 1 && patch.location().row() == 1 && levelOf(patch) < 0) ++open;
  EXPECT_EQ(open, 0);
  receive({});
  EXPECT_EQ(message(), QStringLiteral("Error reading patches from row 2.Read 0 patches out of 4.\nPlease scan row 2 again."));
}

TEST_F(FilmMeasurePage, AChartThatCannotBeFinishedIsReportedAndItsStepStaysOpen) {
  startScanning();
  model.conversionFails = true;
  for (int i = 0; i < 6; ++i) receive(row(4));
  EXPECT_EQ(message(), MeasurementCompletion::failedText());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes.front().endsWith(MeasurementCompletion::failedText()));
  EXPECT_FALSE(child<TransmissiveMeasurementsStatusWidget>("emissiveScanMeasureStatus")->isMeasureAgainVisible());
  EXPECT_FALSE(QFile::exists(logs + QStringLiteral("FirstChartMeasurements.csv")));
  EXPECT_EQ(view->chartPhase(), TransmissiveMeasurementView::FirstChart);
}

TEST_F(FilmMeasurePage, ARowScannedFromTheRightIsStoredInItsColumns) {
  // The second row of four greys, light to dark.
  const int greys[] = {220, 160, 100, 40};
  QList<KvCT::Patch> core = chart.getCorePatches();
  for (KvCT::Patch& patch : core) {
    if (patch.location().page() != 1 || patch.location().row() != 1) continue;
    const int grey = greys[patch.location().column()];
    patch.clearTargets();
    patch.addTargetColor(new KvCT::RgbColorValue(QColor(grey, grey, grey)));
  }
  chart.setPatches(core, KvCT::kPatchKindCore);
  startScanning();
  receive(row(4));
  ASSERT_EQ(view->scene()->selectedRow(), 2);
  // The film passes each grey's linear light; scanned from the right, the
  // darkest comes first.
  const auto linear = [](int grey) { return std::pow((grey / 255.0 + 0.055) / 1.055, 2.4); };
  std::vector<KorvelDevice::Measurement> fromTheRight;
  for (int column = 3; column >= 0; --column) fromTheRight.push_back(reading("Emissive", linear(greys[column])));
  receive(fromTheRight);
  EXPECT_EQ(message(), QStringLiteral("Page 1 of 3 completed. Continue with test chart page 2"));
  for (const KvCT::Patch& patch : chart.getCorePatches())
    if (patch.location().page() == 1 && patch.location().row() == 1)
      EXPECT_NEAR(levelOf(patch), linear(greys[patch.location().column()]), 1e-9) << patch.location().column();
}

TEST_F(FilmMeasurePage, PagesEndAndTheChartCompletes) {
  startScanning();
  EXPECT_EQ(child<QLabel>("_pageLabel")->text(), QStringLiteral("Page 1 of 3"));
  EXPECT_TRUE(child<QPushButton>("_pageForwardButton")->isEnabled());
  EXPECT_FALSE(child<QPushButton>("_pageBackButton")->isEnabled());
  sounds.clear();
  receive(row(4));
  receive(row(4));
  EXPECT_EQ(message(), QStringLiteral("Page 1 of 3 completed. Continue with test chart page 2"));
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_TRUE(child<QPushButton>("_pageBackButton")->isEnabled());
  EXPECT_FALSE(QFile::exists(logs + QStringLiteral("FirstChartMeasurements.csv")));
  for (int i = 0; i < 4; ++i) receive(row(4));
  EXPECT_EQ(message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("FirstChartMeasurements.csv")));
  EXPECT_EQ(beeps(), 6);
  // The first chart stays shown, and a row read again goes to it.
  EXPECT_EQ(view->chartPhase(), TransmissiveMeasurementView::FirstChart);
  EXPECT_GT(view->scene()->items().size(), 4);
  view->scene()->selectRow(1);
  receive(row(4, 0.7));
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getSecondChartPatches()));

  // The second chart is read relative to the first chart's white patch.
  workflowModel.setCurrentStep(Step::TransmissiveMeasurement2);
  ASSERT_EQ(view->currentPage(), 3);
  view->hide();
  view->show();
  pump();
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(view->chartPhase(), TransmissiveMeasurementView::SecondChart);
  EXPECT_FALSE(child<QWidget>("reflectiveBackSpotMeasureStatus")->isVisible());
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage"));
  view->scene()->selectRow(2);
  receive(row(4, 0.3));
  int measured = 0;
  for (const KvCT::Patch& patch : chart.getSecondChartPatches()) measured += levelOf(patch) > 0 ? 1 : 0;
  EXPECT_EQ(measured, 4);
  // Forgotten as a workflow's entry forgets it, the white is the first
  // chart's white patch the record holds (a workflow opened again goes on):
  // the next row is read.
  view->clearWhiteReference();
  receive(row(4, 0.3));
  measured = 0;
  for (const KvCT::Patch& patch : chart.getSecondChartPatches()) measured += levelOf(patch) > 0 ? 1 : 0;
  EXPECT_EQ(measured, 8) << message().toStdString();
  // With the first chart's readings gone as well (a new workflow kind), the
  // second chart is refused.
  chart.clearMeasurements({KvCT::kPatchKindCore});
  view->clearWhiteReference();
  receive(row(4, 0.3));
  EXPECT_TRUE(message().startsWith(QStringLiteral("White Patch Not Detected."))) << message().toStdString();
}

// Only the sheet that is due takes a scan. The first chart waits for the
// light box's template: its page asks for no row, does not set the
// instrument up for the film's rows, and a scan that comes anyway is stored
// nowhere. A chart read whole waits for nothing more: shown again it asks
// for no row and a scan changes none of its readings, until the user asks
// to measure it again.
TEST_F(FilmMeasurePage, OnlyTheSheetThatIsDueTakesAScan) {
  const QString templateFirst = QStringLiteral("Scan the light box's template first.");
  const QString completed = QStringLiteral("Measurement completed successfully. Double Click to view Patch Data.");
  readTheTemplate(false);
  showCalibrated();
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage"));
  EXPECT_EQ(message(), templateFirst);
  EXPECT_FALSE(view->scene()->hasSelection());
  EXPECT_FALSE(TransmissiveMeasurementView::recognisesFilmRows(controller()));
  sounds.clear();
  receive(row(4));
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getCorePatches()));
  EXPECT_EQ(message(), templateFirst);
  EXPECT_EQ(beeps(), 3);

  // The template read, the chart is due from its first row.
  readTheTemplate(true);
  view->hide();
  view->show();
  pump();
  ASSERT_EQ(currentPage(), QStringLiteral("scanLightSourcePage"));
  child<QPushButton>("continueScanLightSourceBtn")->click();
  EXPECT_EQ(message(), QStringLiteral("Measuring row 1 of 6 on page 1"));
  for (int i = 0; i < 6; ++i) receive(row(4));
  ASSERT_EQ(message(), completed);
  const auto levels = [this] {
    QList<double> all;
    for (const KvCT::Patch& patch : chart.getCorePatches()) all << levelOf(patch);
    return all;
  };
  const QList<double> read = levels();

  // Read whole, it completes once: shown again, or a row selected, it asks
  // for none, and a scan is stored nowhere.
  view->hide();
  view->show();
  pump();
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage"));
  EXPECT_EQ(message(), completed);
  EXPECT_FALSE(view->scene()->hasSelection());
  view->scene()->selectRow(1);
  receive(row(4, 0.7));
  EXPECT_EQ(levels(), read);
  EXPECT_EQ(message(), completed);

  // Measure Again: its rows are read anew from the first.
  emit child<TransmissiveMeasurementsStatusWidget>("emissiveScanMeasureStatus")->sgMeasurementsStatusBtnClicked();
  pump();
  ASSERT_EQ(currentPage(), QStringLiteral("scanLightSourcePage"));
  child<QPushButton>("continueScanLightSourceBtn")->click();
  EXPECT_EQ(message(), QStringLiteral("Measuring row 1 of 6 on page 1"));
  receive(row(4, 0.7));
  EXPECT_EQ(levels().count(0.7), 3);
  EXPECT_EQ(view->scene()->selectedRow(), 2);

  // Part-way through, the chart holds a reading of every patch, of two
  // reads: leaving says it is measured only in part. Read whole again, it
  // is measured.
  gMeasurementModel = &model;
  const auto leaveQuestion = [this] {
    questions.clear();
    EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
    return questions.empty() ? QString() : questions.front().section(QLatin1Char('|'), 1);
  };
  EXPECT_TRUE(leaveQuestion().startsWith(QStringLiteral("The chart is measured only in part:")))
      << leaveQuestion().toStdString();
  for (int i = 0; i < 5; ++i) receive(row(4, 0.7));
  ASSERT_EQ(message(), completed);
  EXPECT_TRUE(leaveQuestion().startsWith(QStringLiteral("The chart is measured, but no file"))) << leaveQuestion().toStdString();
}

// A chart read again part-way holds rows of two reads: Next from it asks as
// from a chart read in part. Left there, it stays so: leaving the workflow
// says it is measured only in part, and shown again the page reads on at
// the page and row it had come to, until its end. A list changed while the
// page was left (a file loaded) is no longer the one read again.
TEST_F(FilmMeasurePage, AChartLeftPartWayThroughItsReadAgainIsReadOnWhereItWas) {
  const QString completed = QStringLiteral("Measurement completed successfully. Double Click to view Patch Data.");
  gMeasurementModel = &model;
  const auto leaveQuestion = [this] {
    questions.clear();
    EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
    return questions.empty() ? QString() : questions.front().section(QLatin1Char('|'), 1);
  };
  const auto readAgainFromRowOne = [this](int rows) {
    emit child<TransmissiveMeasurementsStatusWidget>("emissiveScanMeasureStatus")->sgMeasurementsStatusBtnClicked();
    pump();
    ASSERT_EQ(currentPage(), QStringLiteral("scanLightSourcePage"));
    child<QPushButton>("continueScanLightSourceBtn")->click();
    ASSERT_EQ(message(), QStringLiteral("Measuring row 1 of 6 on page 1"));
    for (int i = 0; i < rows; ++i) receive(row(4, 0.7));
  };
  startScanning();
  for (int i = 0; i < 6; ++i) receive(row(4));
  ASSERT_EQ(message(), completed);
  EXPECT_FALSE(MeasurementWidgetForm::measurementUnfinished());

  ASSERT_NO_FATAL_FAILURE(readAgainFromRowOne(2));
  EXPECT_TRUE(MeasurementWidgetForm::measurementUnfinished()) << "Next from the chart read again part-way asks nothing";
  view->hide();
  pump();
  EXPECT_TRUE(MeasurementWidgetForm::measurementUnfinished()) << "the page left, the chart is taken as read whole";
  EXPECT_TRUE(leaveQuestion().startsWith(QStringLiteral("The chart is measured only in part:")))
      << leaveQuestion().toStdString();
  view->show();
  pump();
  EXPECT_EQ(message(), QStringLiteral("Measuring row 3 of 6 on page 2"));
  EXPECT_EQ(view->currentPage(), 2);
  for (int i = 0; i < 4; ++i) receive(row(4, 0.7));
  ASSERT_EQ(message(), completed);
  // Every row holds the read again (each row's first patch is the white).
  for (const KvCT::Patch& patch : chart.getCorePatches())
    if (patch.location().column() > 0)
      EXPECT_EQ(levelOf(patch), 0.7) << "page " << patch.location().page() << " row " << patch.location().row() + 1;
  EXPECT_FALSE(MeasurementWidgetForm::measurementUnfinished());
  EXPECT_TRUE(leaveQuestion().startsWith(QStringLiteral("The chart is measured, but no file")))
      << leaveQuestion().toStdString();

  // Read again on a row, left, and a whole chart put in its place: that
  // chart is read whole, and the page asks for no row of it.
  ASSERT_NO_FATAL_FAILURE(readAgainFromRowOne(1));
  view->hide();
  pump();
  QList<KvCT::Patch> loaded = chart.getCorePatches();
  for (KvCT::Patch& patch : loaded) {
    patch.clearMeasurements();
    patchdata::addMeasurement(patch, patchdata::flatSpectrum(0.4));
  }
  chart.setPatches(loaded, KvCT::kPatchKindCore);
  EXPECT_FALSE(MeasurementWidgetForm::measurementUnfinished());
  view->show();
  pump();
  EXPECT_EQ(message(), completed);
}

// Step 64 straight after step 61: the handheld stays ready in the same
// scanning mode, so the page gets no new step of its own. Shown again it
// still draws the second chart (its own pages), prompts its first row and
// stores the next row there; shown again after step 61, it goes on there.
TEST_F(FilmMeasurePage, TheSecondChartIsDrawnWhenTheInstrumentIsAlreadyReady) {
  QList<KvCT::Patch> second = TestChartWrapper::createBlankPatches(0, 2, 4);
  chart.setPatches(second, KvCT::kPatchKindSecondChart);
  startScanning();
  for (int i = 0; i < 6; ++i) receive(row(4));
  ASSERT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  ASSERT_EQ(view->currentPage(), 3);
  const std::string scanning = KorvelDevice::kKvDeviceModeScanningEmission();
  ASSERT_EQ(controller()->mode(), scanning);

  workflowModel.setCurrentStep(Step::TransmissiveMeasurement2);
  view->hide();
  view->show();
  pump();
  EXPECT_EQ(controller()->mode(), scanning);
  EXPECT_EQ(view->chartPhase(), TransmissiveMeasurementView::SecondChart);
  EXPECT_EQ(chart.getNumberPatchPages(), 1);
  EXPECT_EQ(child<QLabel>("_pageLabel")->text(), QStringLiteral("Page 1 of 1"));
  EXPECT_FALSE(child<QPushButton>("_pageForwardButton")->isEnabled());
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage"));
  EXPECT_EQ(view->scene()->selectedRow(), 1);
  EXPECT_EQ(message(), QStringLiteral("Measuring row 1 of 2 on page 1"));
  EXPECT_FALSE(view->scene()->items().isEmpty());

  receive(row(4, 0.3));
  int measured = 0;
  for (const KvCT::Patch& patch : chart.getSecondChartPatches())
    if (patch.location().row() == 0) measured += levelOf(patch) > 0 ? 1 : 0;
  EXPECT_EQ(measured, 4);
  EXPECT_EQ(view->scene()->selectedRow(), 2);

  // The first chart's step shown meanwhile (its chart read whole, no row
  // asked): the second chart, read in part, goes on at its first row
  // without a reading, not at its first row.
  workflowModel.setCurrentStep(Step::TransmissiveMeasurement1);
  view->hide();
  view->show();
  pump();
  EXPECT_FALSE(view->scene()->hasSelection());
  workflowModel.setCurrentStep(Step::TransmissiveMeasurement2);
  view->hide();
  view->show();
  pump();
  EXPECT_EQ(view->scene()->selectedRow(), 2);
  EXPECT_EQ(message(), QStringLiteral("Measuring row 2 of 2 on page 1"));
}

TEST_F(FilmMeasurePage, SpotsStartAtTheFirstPatch) {
  showCalibrated();
  child<QRadioButton>("spotModeTransmissive")->click();
  pump();
  EXPECT_EQ(controller()->mode(), KorvelDevice::kKvDeviceModeSpotEmission());
  ASSERT_TRUE(view->scene()->selectPatch(1, 2));
  receive({reading("Emissive", 1.0)});
  EXPECT_EQ(message(),
            QStringLiteral("White Patch Not Detected. You MUST begin measurement with the first patch of the test chart."));
  ASSERT_TRUE(view->scene()->selectPatch(1, 1));
  receive({reading("Emissive", 1.0), reading("Emissive", 0.2)});
  EXPECT_NEAR(levelOf(chart.getCorePatches().first()), 1.0, 1e-9);
  // A white reading without a spectrum gives no white.
  view->clearWhiteReference();
  ASSERT_TRUE(view->scene()->selectPatch(1, 1));
  receive({patchtest::makeMeasurement("Emissive", {{"Lab", {50, 0, 0}, "", {}}})});
  EXPECT_EQ(view->whiteReference(), nullptr);
  EXPECT_TRUE(message().startsWith(QStringLiteral("White Patch Not Detected."))) << message().toStdString();
}

TEST_F(FilmMeasurePage, InstrumentErrorsAndTheHardwareBoxOncePerConnection) {
  startScanning();
  KorvelDevice::ZaDav3DeviceController* handheld = controller();
  ASSERT_NE(handheld, nullptr);
  chart.setNumberPatchRows(10);
  view->on__pageForwardButton_clicked();
  ASSERT_EQ(view->currentPage(), 2);
  view->scene()->selectRow(2);
  sounds.clear();
  view->deviceControllerError(handheld, 64);
  EXPECT_EQ(message(),
            QStringLiteral("Device moves too fast for patch recognition. Please rescan row 12 at a slower speed."));
  EXPECT_EQ(view->lastErrorText(), message());
  EXPECT_EQ(beeps(), 3);
  chart.setNumberPatchRows(2);

  sounds.clear();
  view->deviceControllerError(handheld, 28);
  view->deviceControllerError(handheld, 28);
  EXPECT_TRUE(boxes.empty());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !boxes.empty(); }, 2000));
  QCoreApplication::processEvents();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Hardware Error|The internal diagnostic")));
  EXPECT_EQ(beeps(), 0);
  for (const char* name : {"_pageForwardButton", "_pageBackButton", "deviceInfoWidget", "calibrateButton"})
    EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
  // A reading clears the error; gone and back, the box shows once more.
  receive(row(4));
  EXPECT_TRUE(view->lastErrorText().isEmpty());
  view->deviceControllerStepChanged(handheld, 0);
  EXPECT_FALSE(view->hardwareErrorShown());
  view->deviceControllerError(handheld, 65);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return boxes.size() == 2; }, 2000));
}

TEST_F(FilmMeasurePage, LosingTheInstrumentFollowsTheSharedDetailsChoice) {
  startScanning();
  child<QCheckBox>("checkBoxShowDeviceStatus")->click();
  pump();
  EXPECT_FALSE(TransmissiveUtilities::showDeviceStatusDetails());
  instrtest::detachAndSettle();
  EXPECT_FALSE(view->isInstrumentConnected());
  EXPECT_EQ(currentPage(), QStringLiteral("measurementPage"));
  EXPECT_EQ(child<TitleWidget>("measurementTitleWidget")->text(), QStringLiteral("ZaDav 3 PLUS not connected"));
  instrtest::attach("Za Dav 3 LA");
  pump();
  child<QCheckBox>("checkBoxShowDeviceStatus")->click();
  pump();
  instrtest::detachAndSettle();
  EXPECT_EQ(currentPage(), QStringLiteral("reconnectPage"));
}

TEST_F(FilmMeasurePage, ThePlainHandheldKeepsTheReconnectPage) {
  showCalibrated("Za Dav 3");
  EXPECT_EQ(currentPage(), QStringLiteral("reconnectPage"));
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getCorePatches()));
  // Each click adds one more reconnect panel (its notice confirmed).
  ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
  child<QPushButton>("reconnectButton")->click();
  child<QPushButton>("reconnectButton")->click();
  EXPECT_EQ(view->findChildren<KvDReconnectWidget*>().size(), 2);
  view.reset();
  ConfirmationMessage::setRunner(nullptr);
  QFile::remove(KvDReconnectWidget::triggerFilePath());
}

TEST_F(FilmMeasurePage, ExportRefusalsByFilmAndMeasurements) {
  makeView();
  struct Case {
    int step, media;
    bool backSpot;
    int coreMeasured;    // 0 none, 1 one, 2 all
    const char* box;     // null: the save dialog
    int secondMeasured;  // as coreMeasured, for the second chart
  };
  const Case cases[] = {
      {61, 1, false, 2, "No measurements to save.", 0},
      {61, 1, true, 1, "Not all patches have measurements.", 0},
      {61, 1, true, 2, nullptr, 0},
      {61, 0, false, 0, nullptr, 0},
      {64, 1, false, 1, nullptr, 0},
      // The second chart measured in part would be written without its
      // readings: refused as the first is.
      {64, 1, false, 2, "Not all patches have measurements.", 1},
      {64, 1, false, 2, nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " media " << c.media << " second " << c.secondMeasured);
    workflowModel.setCurrentStep(toStep(c.step));
    chart.setMediaType(c.media);
    chart.clearMeasurements(
        {KvCT::kPatchKindCore, KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindSecondChart});
    if (c.backSpot) patchdata::addMeasurement(chart.getReflectiveBackspotPatches()[0], patchdata::flatSpectrum(0.8));
    for (int i = 0; i < (c.coreMeasured == 2 ? chart.getCorePatches().size() : c.coreMeasured); ++i)
      patchdata::addMeasurement(chart.getCorePatches()[i], patchdata::flatSpectrum(0.5));
    for (int i = 0; i < (c.secondMeasured == 2 ? chart.getSecondChartPatches().size() : c.secondMeasured); ++i)
      patchdata::addMeasurement(chart.getSecondChartPatches()[i], patchdata::flatSpectrum(0.4));
    boxes.clear();
    dialogs.clear();
    child<QPushButton>("exportMeasureDataBtn")->click();
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(boxes[0].endsWith(QString::fromLatin1(c.box))) << boxes[0].toStdString();
      EXPECT_TRUE(dialogs.isEmpty());
    } else {
      ASSERT_EQ(dialogs.size(), 1);
      const QString name = c.step == 61 ? "TransmissiveMeasurements1.tm1xf" : "TransmissiveMeasurements2.tm2xf";
      EXPECT_TRUE(dialogs[0][2].endsWith(name)) << dialogs[0][2].toStdString();
      EXPECT_EQ(dialogs[0][3], QStringLiteral("Transmissive Measurement Files (*%1)").arg(name.right(6)));
    }
  }
}

TEST_F(FilmMeasurePage, AnExportedChartLoadsBackWithItsPhaseAndWhite) {
  makeView();
  chart.setMediaType(1);
  patchdata::addMeasurement(chart.getReflectiveBackspotPatches()[0], patchdata::flatSpectrum(0.8));
  for (KvCT::Patch& patch : chart.getCorePatches()) patchdata::addMeasurement(patch, patchdata::flatSpectrum(0.5));
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("filmmeasure"));
  chosen = folder + QStringLiteral("/First.tm1xf");
  QSignalSpy rebuilt(view.get(), &TransmissiveMeasurementView::sgRebuildAssetView);
  child<QPushButton>("exportMeasureDataBtn")->click();
  ASSERT_TRUE(QFile::exists(chosen)) << (boxes.empty() ? "" : boxes.back().toStdString());
  EXPECT_EQ(rebuilt.count(), 1);

  AcceptingQuestions questions;
  CxfImportQuestions::setCurrent(&questions);
  ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::No); });
  // A foreign file: the warning, the record as it was.
  const QString foreign = folder + QStringLiteral("/foreign.tm1xf");
  {
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><other/>");
  }
  boxes.clear();
  view->onLoadInFirstMeasurementPage(foreign);
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(boxes.back().endsWith(QStringLiteral("|Cannot load transmissive measurements file.")));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  EXPECT_EQ(view->whiteReference(), nullptr);

  // Back into a cleared record, with the ink limit raised to 120.
  chart.clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindReflectiveBackspot});
  chart.setInkLimit(100);
  boxes.clear();
  view->onLoadInFirstMeasurementPage(chosen);
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().toStdString());
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getReflectiveBackspotPatches()));
  EXPECT_EQ(view->chartPhase(), TransmissiveMeasurementView::FirstChart);
  ASSERT_NE(view->whiteReference(), nullptr);
  EXPECT_GE(chart.getInkLimit(), 120);
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("Trans_Chart1_import.csv")));
  // Routed to the second chart while the first is shown: loaded for step 64,
  // the phase and log of the step shown.
  view->onLoadInSecondMeasurementPage(chosen);
  EXPECT_EQ(view->chartPhase(), TransmissiveMeasurementView::FirstChart);
  ConfirmationMessage::setRunner(nullptr);
  CxfImportQuestions::setCurrent(nullptr);
}

// An exported chart counts as kept only as the page reads its file back,
// by value and place: then leaving asks nothing. A file that does not give
// the chart back (a reading under a condition the file leaves out, a value
// no reader takes) is a failed save: the user is told, and leaving still
// asks.
TEST_F(FilmMeasurePage, AnExportKeepsWhatItsFileReadsBack) {
  makeView();
  gMeasurementModel = &model;
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("filmkept"));
  struct Case {
    const char* name;
    int step;
    void (*damage)(QList<KvCT::Patch>& chart);
    const char* told;  // null: nothing
  };
  const Case cases[] = {
      {"first chart", 61, nullptr, nullptr},
      {"second chart", 64, nullptr, nullptr},
      {"a condition the file leaves out", 61,
       [](QList<KvCT::Patch>& patches) {
         patches[3].addMeasuredColor(patchdata::measuredValue(eIlluminationEmissive, patchdata::flatSpectrum(0.3)));
       },
       "but the file does not hold the readings of the chart as they stand: they are in no file yet."},
      {"a value no reader takes", 64,
       [](QList<KvCT::Patch>& patches) {
         patches[2].clearMeasurements();
         patchdata::addMeasurement(patches[2], patchdata::flatSpectrum(2e5));
       },
       "but the file does not read back: they are in no file yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    workflowModel.setCurrentStep(toStep(c.step));
    chart.setMediaType(1);
    chart.clearMeasurements(
        {KvCT::kPatchKindCore, KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindSecondChart});
    patchdata::addMeasurement(chart.getReflectiveBackspotPatches()[0], patchdata::flatSpectrum(0.8));
    for (KvCT::Patch& patch : chart.getCorePatches()) patchdata::addMeasurement(patch, patchdata::flatSpectrum(0.5));
    if (c.step == 64)
      for (KvCT::Patch& patch : chart.getSecondChartPatches())
        patchdata::addMeasurement(patch, patchdata::flatSpectrum(0.4));
    if (c.damage) c.damage(c.step == 61 ? chart.getCorePatches() : chart.getSecondChartPatches());
    chosen = folder + QStringLiteral("/%1.tm%2xf")
                          .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')))
                          .arg(c.step == 61 ? 1 : 2);
    boxes.clear();
    questions.clear();
    child<QPushButton>("exportMeasureDataBtn")->click();
    ASSERT_TRUE(QFile::exists(chosen));
    if (c.told) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(boxes[0].endsWith(QString::fromLatin1(c.told))) << boxes[0].toStdString();
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    }
    EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
    if (c.told) {
      ASSERT_EQ(questions.size(), 1u);
      EXPECT_TRUE(questions[0].contains(QStringLiteral("but no file or profile keeps its readings yet")))
          << questions[0].toStdString();
    } else {
      EXPECT_TRUE(questions.empty()) << questions.front().toStdString();
    }
  }
}
