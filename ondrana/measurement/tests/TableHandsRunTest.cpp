// A printed chart measured on the scanning table through the main frame as a
// person does it with the simulated instruments of the settings file: the
// settings name the table and nothing else; the simulated user teaches the
// corners when the page asks for them and lays each page on the table; the
// test only clicks the page's buttons and answers its questions.
#include "measurement/tests/PressLoopSupport.h"
#include "charts/TestChartModel.h"
#include "transmissive/tests/LightBoxRunSupport.h"

#include "measurement/MeasurementViewBase.h"
#include "measurement/MeasurementWidgetForm.h"
#include "measurement/QeTarvoMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveLightBoxMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveSpotMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveTestChartMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveTestChartView.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>

#include <cstdlib>
#include <functional>

namespace tablehands {

// The patch height (percent of the table's range) that lays the 917
// patches out on two pages.
constexpr double kTallPatches = 50;

// The settings file a person writes, read when the framework starts, with
// the simulated world at a tenth of its pace: the hands and the table take
// every step they take at a person's pace in a tenth of the time.
void writeSettings(const QByteArray& text) {
  const QString folder = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/KorvelDevice");
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(folder + QStringLiteral("/Simulator.conf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text + "pace = 0.1\n");
}

class TableHandsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
    ::unsetenv("KORVELDEVICE_SIMULATOR");
    vdt::binder::korvelDevice().reset();
  }
  void startFrame(int workflowKind = 6) {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    MessagePresenter::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    // The corners are accepted; refused ones are read anyway.
    MessagePresenter::setAsker([this](QWidget*, const QString& title, const QString& text) {
      asked << title + QStringLiteral("|") + text;
      return !title.startsWith(QStringLiteral("Warning")) && !text.contains(QLatin1String("Assets"));
    });
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
    folder = vdt::test::makeTempFolder(QStringLiteral("tablehands"));
    printIntoPdf = std::make_unique<chartprinttest::PrintIntoPdf>(folder + "/printed.pdf");
    enginetest::installTechnologyTable();
    KorvelDevice::DeviceCenter::sharedInstance();
    world.modelFactory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    frame = world.makeFrame();
    frame->startWorkflow(toWorkflowKind(workflowKind), 1);
    measurement = gMeasurementModel;
    chartModel = frame->pages().testChartModel.data();
    frame->resize(1400, 900);
    frame->show();
  }
  void TearDown() override {
    ConfirmationMessage::setRunner({});
    MessagePresenter::setAsker({});
    frame.reset();
    printIntoPdf.reset();
    MessagePresenter::setPresenter(nullptr);
    MessagePresenter::setDialogRunner(nullptr);
  }
  // The engine's 917-patch CMYK set laid out for the table on two pages,
  // saved as the chart's pages and printed onto the press.
  int makeAndPrintChart(int device) {
    TestChartInfo& chart = *measurement->testChartInfo();
    chart.colorSpace = 1;
    chart.setTitle(QStringLiteral("Table hands"));
    chart.setTestChartType(7);
    chartModel->setMeasurementDevice(device);
    chart.setPatchSizeHeightPercent(kTallPatches);
    if (chart.measurementDeviceCode() != device || wrapper.generatePatchSet(7, 50, 0, chart) != 917 ||
        chartModel->createTestChart(0) != 917)
      return 0;
    measurement->regenerateTestChart();
    measurement->updatePatchLayout();
    // The printed patch size in the record, as the chart page's preview
    // leaves it: the table's corner check measures the chart by it.
    wrapper.updateTestChartInfoLayout(chart);
    const int pages = chart.getNumberOfPages();
    QDir().mkpath(folder + "/pages");
    if (chartModel->saveTestChartImages(folder + "/pages/chart.tif", 0) != pages) return 0;
    QStringList files;
    for (const QString& name : QDir(folder + "/pages").entryList({QStringLiteral("*.tif")}, QDir::Files, QDir::Name))
      files << folder + "/pages/" + name;
    TestChartPrint().printTestChart(files, 1, wrapper.getPaperOrientation(), QString());
    return pages;
  }

  void measureFilmChart(const QByteArray& settings, bool spots = false);

  QStringList boxes, asked;
  QString folder;
  std::unique_ptr<chartprinttest::PrintIntoPdf> printIntoPdf;
  TestChartWrapper wrapper;
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  MeasurementModel* measurement = nullptr;
  TestChartModel* chartModel = nullptr;
};

}  // namespace tablehands

using tablehands::TableHandsRun;

// Measure, and the simulated user does the rest at the table: calibrated by
// the page, the corners taught when it asks, each page laid in turn; the
// chart ends measured, every reading the print's.
TEST_F(TableHandsRun, ThePrintedChartIsMeasuredWithTheSimulatedUsersHandsAtTheTable) {
  ASSERT_NO_FATAL_FAILURE(tablehands::writeSettings("attach = Qe Tarvo\nnoise = 0\nseed = 3\n"));
  startFrame();
  const int pages = makeAndPrintChart(6);
  ASSERT_EQ(pages, 2);
  ASSERT_TRUE(boxes.isEmpty()) << boxes.front().toStdString();

  auto* form = frame->pages().measurementWidgetForm.data();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::Measurement)));
  form->onUpdateDeviceView();
  auto* view = qobject_cast<QeTarvoMeasurementView*>(form->currentView());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return view->form().measureButton->isEnabled(); }, 10000))
      << view->form()._messageLabel->text().toStdString();
  if (view->form().singleScan->isVisible() && !view->form().singleScan->isChecked()) view->form().singleScan->click();
  QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
  TestChartInfo& chart = *measurement->testChartInfo();
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    ASSERT_EQ(view->currentPage(), page);
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return view->form().measureButton->isEnabled(); }, 10000));
    view->form().measureButton->click();
    const auto pageDone = [&] { return page < pages ? view->currentPage() == page + 1 : green.count() > 0; };
    // Waiting for the corners, the page can be given up. On a loaded host
    // the hands' timers can all fall due in one pass of the events, and the
    // page is then read before a look finds it waiting.
    const auto waitingForCorners = [&] {
      return view->form()._messageLabel->text().startsWith(QLatin1String("Set position 1"));
    };
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return waitingForCorners() || pageDone(); }, 20000))
        << view->form()._messageLabel->text().toStdString();
    if (waitingForCorners())
      EXPECT_TRUE(view->form().cancelButton->isEnabled());
    const bool done = vdt::test::runEventsUntil(pageDone, 240000);
    ASSERT_TRUE(done) << view->form()._messageLabel->text().toStdString();
  }
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.at(0).at(0).value<Step>(), Step::Measurement);
  EXPECT_TRUE(green.at(0).at(1).toBool());
  for (const QString& question : asked) EXPECT_FALSE(question.contains(QStringLiteral("differ significantly")));
  // The hands taught the printed chart's corner patches: the page's check
  // found them on every page and doubted none.
  EXPECT_EQ(asked.filter(QStringLiteral("Incorrect corner point selection")), QStringList())
      << asked.join('\n').toStdString();
  EXPECT_EQ(asked.filter(QStringLiteral("QeTarvo info|The corner patches have been located.")).size(), pages);
  double worst = 0;
  for (const KvCT::Patch& patch : chart.getCorePatches()) {
    cmsCIELab read{};
    ASSERT_TRUE(pressloop::readingLab(patch, 0, read));
    const cmsCIELab printed = pressloop::pressLab(pressloop::inksOf(patch), 0);
    worst = std::max(worst, cmsCIE2000DeltaE(&read, &printed, 1, 1, 1));
  }
  EXPECT_LE(worst, 0.5);
}

// With "corners = manual" the table waits at the first corner for the
// test's own hands; Cancel gives the corner step up and the page is idle
// again, Measure and the frame's steps usable.
TEST_F(TableHandsRun, HeldCornersWaitAndCancelLeavesTheCornerStep) {
  ASSERT_NO_FATAL_FAILURE(tablehands::writeSettings("attach = Qe Tarvo\nnoise = 0\ncorners = manual\n"));
  startFrame();
  ASSERT_EQ(makeAndPrintChart(6), 2);
  auto* form = frame->pages().measurementWidgetForm.data();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::Measurement)));
  form->onUpdateDeviceView();
  auto* view = qobject_cast<QeTarvoMeasurementView*>(form->currentView());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return view->form().measureButton->isEnabled(); }, 10000));
  QSignalSpy inProgress(view, &MeasurementViewBase::sgMeasurementInProgress);
  view->form().measureButton->click();
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] { return view->form()._messageLabel->text().startsWith(QLatin1String("Set position 1")); }, 20000));
  // Nobody teaches: the page still waits for its first corner.
  vdt::test::runEventsUntil([] { return false; }, 6000);
  EXPECT_TRUE(view->form()._messageLabel->text().startsWith(QLatin1String("Set position 1")));
  ASSERT_TRUE(view->form().cancelButton->isEnabled());
  view->form().cancelButton->click();
  EXPECT_EQ(view->form()._messageLabel->text(),
            QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically."));
  EXPECT_TRUE(view->form().measureButton->isEnabled());
  EXPECT_FALSE(view->form().cancelButton->isEnabled());
  ASSERT_FALSE(inProgress.isEmpty());
  EXPECT_FALSE(inProgress.last().at(0).toBool());
}

namespace tablehands {

int measuredCount(const QList<KvCT::Patch>& list) {
  int n = 0;
  for (const KvCT::Patch& patch : list) n += patch.measuredColorCount() > 0 ? 1 : 0;
  return n;
}

// Runs a table page as its user does until done: past its instructions,
// Measure whenever the page offers it (the next page of the chart), the
// rest the simulated user's.
bool runTablePage(Tarvo3TransmissiveMeasurementView* page, const std::function<bool()>& done, int timeoutMs) {
  return vdt::test::runEventsUntil(
      [&] {
        if (done()) return true;
        if (page->form().instructionContinueBtn->isVisible()) page->form().instructionContinueBtn->click();
        else if (page->form().measureButton->isVisible() && page->form().measureButton->isEnabled())
          page->form().measureButton->click();
        return done();
      },
      timeoutMs);
}

}  // namespace tablehands

// The film chart of the table workflow with the light box and film of the
// settings: printed with its template, the bare template read over the lit
// box (the corners on its cross marks), then the film taped on and the
// chart read page by page; both steps end measured.
void TableHandsRun::measureFilmChart(const QByteArray& settings, bool spots) {
  ASSERT_NO_FATAL_FAILURE(tablehands::writeSettings(settings));
  startFrame(30);
  auto* area = frame->findChild<QScrollArea*>(QStringLiteral("_scrollArea"));
  ASSERT_NE(area, nullptr);
  const auto enter = [&](int step) {
    EXPECT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, toStep(step))));
    QWidget* page = area->widget();
    vdt::test::runEventsUntil([page] { return page && page->isVisible(); }, 5000);
    return page;
  };
  enter(68);
  auto* chartStep = qobject_cast<Tarvo3TransmissiveTestChartView*>(enter(69));
  ASSERT_NE(chartStep, nullptr);
  TestChartInfo& record = frame->modelFactory()->testChartInfo();
  const int rows = record.getNumberPatchRows(), columns = record.getNumberPatchColumns();
  const int core = record.getCorePatches().size();
  ASSERT_GT(core, 0);
  chartStep->printCharts(3);
  ASSERT_TRUE(boxes.isEmpty()) << boxes.front().toStdString();

  if (spots) {
    // The spot step by its buttons alone: the simulated user lays the film
    // on the box for its back, takes it off for the box with the light off
    // and presses the table's button each time.
    auto* spot = qobject_cast<Tarvo3TransmissiveSpotMeasurementView*>(enter(70));
    ASSERT_NE(spot, nullptr);
    auto& form = spot->form();
    const auto showing = [&](QWidget* page, int timeoutMs) {
      return vdt::test::runEventsUntil([&] { return form.stackedWidget->currentWidget() == page; }, timeoutMs);
    };
    if (form.stackedWidget->currentWidget() == form.instructionsPage) form.instructionContinueBtn->click();
    ASSERT_TRUE(showing(form.backSpotMeasurePage, 5000)) << form.stackedWidget->currentWidget()->objectName().toStdString();
    form.measureBackSideBtn->click();
    ASSERT_TRUE(showing(form.instructionsPage, 60000)) << form.stackedWidget->currentWidget()->objectName().toStdString();
    EXPECT_TRUE(record.hasMeasuredColors(record.getReflectiveBackspotPatches()));
    EXPECT_FALSE(record.hasMeasuredColors(record.getReflectiveSpotPatches()));
    form.instructionContinueBtn->click();
    ASSERT_TRUE(showing(form.measureSpotLightOffPage, 5000));
    form.measureLightOffBtn->click();
    ASSERT_TRUE(showing(form.measurementsDonePage, 60000))
        << form.stackedWidget->currentWidget()->objectName().toStdString();
    // The film's back (translucent: 0.55 at 730 nm) against the box's
    // diffuser (0.76).
    ASSERT_FALSE(record.getReflectiveBackspotPatches().isEmpty());
    ASSERT_FALSE(record.getReflectiveSpotPatches().isEmpty());
    const std::vector<double> back = lightboxrun::spectrumOf(record.getReflectiveBackspotPatches().first());
    const std::vector<double> box = lightboxrun::spectrumOf(record.getReflectiveSpotPatches().first());
    ASSERT_EQ(back.size(), 36u);
    ASSERT_EQ(box.size(), 36u);
    ASSERT_GT(box.back(), 0);
    EXPECT_NEAR(back.back() / box.back(), 0.55 / 0.76, 0.01);
  }

  auto* lightBox = qobject_cast<Tarvo3TransmissiveLightBoxMeasurementView*>(enter(71));
  ASSERT_NE(lightBox, nullptr);
  const bool boxRead = tablehands::runTablePage(
      lightBox, [&] { return tablehands::measuredCount(record.getLightTablePatches()) == rows * columns; }, 120000);
  ASSERT_TRUE(boxRead) << lightBox->form()._messageLabel->text().toStdString() << " "
                       << tablehands::measuredCount(record.getLightTablePatches());
  vdt::test::runEventsUntil([] { return false; }, 500);
  EXPECT_EQ(lightBox->form()._messageLabel->text(),
            QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));

  auto* chartPage = qobject_cast<Tarvo3TransmissiveTestChartMeasurementView*>(enter(72));
  ASSERT_NE(chartPage, nullptr);
  const bool chartRead = tablehands::runTablePage(
      chartPage, [&] { return tablehands::measuredCount(record.getCorePatches()) == core; }, 300000);
  ASSERT_TRUE(chartRead) << chartPage->form()._messageLabel->text().toStdString() << " "
                         << tablehands::measuredCount(record.getCorePatches()) << " of " << core;
  vdt::test::runEventsUntil([] { return false; }, 500);
  EXPECT_EQ(chartPage->form()._messageLabel->text(),
            QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  for (const QString& box : boxes) ADD_FAILURE() << box.toStdString();
}

TEST_F(TableHandsRun, TheFilmChartIsMeasuredOverTheSettingsLightBox) {
  measureFilmChart("attach = Qe Tarvo 3 PLUS\nnoise = 0\nlightbox = 5000 2000 10\nfilm = translucent\n");
}

// Without a light box or film in the settings the simulated user lays the
// default ones for the film chart's print: the same run, after the spot
// step's film back and dark box read by its buttons alone.
TEST_F(TableHandsRun, TheFilmChartIsMeasuredOverTheDefaultLightBoxAndFilm) {
  measureFilmChart("attach = Qe Tarvo 3 PLUS\nnoise = 0\n", true);
}

// With the corners held the light-box page waits on its crop-mark page; its
// Cancel gives the run up: the measuring page again, ready for Measure.
TEST_F(TableHandsRun, TheLightBoxCornerStepIsLeftWithTheCropMarkPagesCancel) {
  ASSERT_NO_FATAL_FAILURE(tablehands::writeSettings(
      "attach = Qe Tarvo 3 PLUS\nnoise = 0\nlightbox = 5000 2000 10\nfilm = translucent\ncorners = manual\n"));
  startFrame(30);
  auto* area = frame->findChild<QScrollArea*>(QStringLiteral("_scrollArea"));
  ASSERT_NE(area, nullptr);
  const auto enter = [&](int step) {
    EXPECT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, toStep(step))));
    QWidget* page = area->widget();
    vdt::test::runEventsUntil([page] { return page && page->isVisible(); }, 5000);
    return page;
  };
  enter(68);
  auto* chartStep = qobject_cast<Tarvo3TransmissiveTestChartView*>(enter(69));
  ASSERT_NE(chartStep, nullptr);
  chartStep->printCharts(3);
  auto* lightBox = qobject_cast<Tarvo3TransmissiveLightBoxMeasurementView*>(enter(71));
  ASSERT_NE(lightBox, nullptr);
  Tarvo3TransmissiveMeasurementForm& ui = lightBox->form();
  const bool asked = tablehands::runTablePage(
      lightBox, [&] { return ui.stackedWidget->currentWidget() == ui.cropMarkTemplatePage; }, 30000);
  ASSERT_TRUE(asked) << ui._messageLabel->text().toStdString();
  vdt::test::runEventsUntil([] { return false; }, 6000);
  ASSERT_EQ(ui.stackedWidget->currentWidget(), ui.cropMarkTemplatePage);  // nobody teaches
  ui.cropMarkCancelBtn->click();
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.measurementPage);
  EXPECT_EQ(ui._messageLabel->text(),
            QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically."));
  EXPECT_TRUE(ui.measureButton->isEnabled());
}
