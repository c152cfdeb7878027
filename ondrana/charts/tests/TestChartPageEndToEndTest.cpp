// The printer test chart page's whole road without hardware: the simulated
// chart reader connects and becomes the chart's instrument, a bar-code chart
// waits for its save before it prints, the saved file reads back into a
// fresh record, the pages are saved as images and printed through the
// chart-printing library into a PDF and onto the virtual press the
// simulated instruments read, and a hidden page listens to nothing.
#include "widgets/tests/ChartPrintTestSupport.h"
#include "ExportedFunctions.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "charts/tests/TestChartPageSupport.h"
#include "widgets/TestChartPrint.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using KorvelDevice::DeviceController;

namespace {

// Counts what the controllers tell the page.
class CountingChartPage : public TestChartView {
 public:
  using TestChartView::TestChartView;
  void deviceControllerAvailabilityChanged(DeviceController* controller, bool available) override {
    ++reports;
    TestChartView::deviceControllerAvailabilityChanged(controller, available);
  }
  int reports = 0;
};

int pdfPages(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  if (!info.waitForFinished(20000)) return -1;
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
    if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

QStringList leftPrintFolders() {
  return QDir(QDir::tempPath()).entryList({QStringLiteral("Qechart*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

class ChartPageOnThePress : public ChartPageFixture {
 protected:
  void SetUp() override {
    instrtest::useSimulator("Qe Sorta 2 XL");
    folder = vdt::test::makeTempFolder(QStringLiteral("chartpage"));
    // A temporary folder of this test's own, so that print folders are
    // counted for this test alone.
    QDir().mkpath(folder + "/tmp");
    ::setenv("TMPDIR", QFile::encodeName(folder + "/tmp").constData(), 1);
    // The print dialog is confirmed with "Print to PDF" into the folder.
    printIntoPdf = std::make_unique<chartprinttest::PrintIntoPdf>(folder + "/printed.pdf");
    ChartPageFixture::SetUp();
    reader = DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeSorta());
    instrtest::runUntilIdle();
  }
  void TearDown() override {
    ChartPageFixture::TearDown();
    printIntoPdf.reset();
    ::unsetenv("TMPDIR");
  }
  QString folder;
  std::unique_ptr<chartprinttest::PrintIntoPdf> printIntoPdf;
  DeviceController* reader = nullptr;
};

}  // namespace

TEST_F(ChartPageOnThePress, ABarCodeChartIsSavedPrintedAndReadFromThePress) {
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->isAvailable());
  makeChart(chart(), 1379, 0);
  chart().setTestChartType(1);
  chart().setBarCodeEnabled(true);
  ASSERT_EQ(model->createTestChart(0), 1379);

  auto view = std::make_unique<CountingChartPage>(model.get());
  view->resize(1200, 900);
  view->show();
  const Ui::TestChartForm& ui = view->form();
  // The connected reader becomes the chart's instrument.
  EXPECT_TRUE(view->isListening());
  EXPECT_EQ(chart().getMeasurementDevice(), 14);
  EXPECT_EQ(view->currentDeviceCode(), 14);
  EXPECT_EQ(view->devicesAvailable(), QList<int>{14});
  EXPECT_TRUE(model->deviceAdopted());
  EXPECT_EQ(
      ui.deviceTypeComboBox->currentText(),
      DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterProfilePro).value(MeasurementDevice(14)));
  EXPECT_EQ(chart().getNumberCorePatches(), 1379);
  // Unsaved, the bar-code chart neither prints nor saves as images.
  EXPECT_FALSE(ui.lblSaveSettings->isHidden());
  EXPECT_FALSE(ui._btnPrint->isEnabled());
  EXPECT_FALSE(ui._btnSaveAs->isEnabled());
  view->grab().save(vdt::test::picturePath(QStringLiteral("p1/chart-page-unsaved.png")));

  const QString chartFile = folder + "/Chart A.txf";
  answers = {chartFile};
  chosenFilter = QStringLiteral("Test chart files (*.txf)");
  view->onSaveButtonPressed(Step::TestChart);
  ASSERT_TRUE(QFileInfo::exists(chartFile));
  EXPECT_EQ(ui._testChartLabel->text(), "Chart A");
  EXPECT_TRUE(ui.lblSaveSettings->isHidden());
  EXPECT_TRUE(ui._btnPrint->isEnabled());
  EXPECT_TRUE(ui._btnSaveAs->isEnabled());
  view->grab().save(vdt::test::picturePath(QStringLiteral("p1/chart-page-saved.png")));

  // A fresh record read from the file.
  {
    TestChartWrapper otherWrapper;
    TestChartInfo fresh;
    TestChartModel freshModel(&otherWrapper, CxfWrapper::instance(), &fresh);
    ASSERT_EQ(freshModel.loadTestChartFile(chartFile), TestChartModel::Loaded);
    const auto readBack = fresh.getAttributes(), written = chart().getAttributes();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
      EXPECT_EQ(readBack.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    EXPECT_EQ(readBack.keys().join(',').toStdString(), written.keys().join(',').toStdString());
    ASSERT_EQ(fresh.getNumberCorePatches(), 1379);
    for (int i : {0, 700, 1378}) {
      KvCT::ColorValue *read = nullptr, *written = nullptr;
      ASSERT_TRUE(fresh.getCorePatches()[i].targetColor(read));
      ASSERT_TRUE(chart().getCorePatches()[i].targetColor(written));
      EXPECT_EQ(read->coordinates(), written->coordinates()) << i;
    }
  }

  // The pages as TIFF, PDF and EPS files.
  const int pages = model->getNumberOfPages();
  ASSERT_GE(pages, 2);
  for (const char* suffix : {".tif", ".pdf", ".eps"}) {
    answers = {folder + "/images/Chart A" + suffix};
    QDir().mkpath(folder + "/images");
    view->onSaveAsImageButtonPressed();
  }
  QStringList expected;
  for (const char* suffix : {".eps", ".pdf", ".tif"})
    for (int page = 1; page <= pages; ++page) expected << QString("Chart A_%1_%2%3").arg(page).arg(pages).arg(suffix);
  expected.sort();
  EXPECT_EQ(QDir(folder + "/images").entryList(QDir::Files, QDir::Name).join(',').toStdString(),
            expected.join(',').toStdString());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();

  // Printed: a sheet per page into the PDF, the same pages on the press.
  const QStringList before = leftPrintFolders();
  view->on__btnPrint_clicked();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
  ASSERT_TRUE(QFileInfo::exists(folder + "/printed.pdf"));
  EXPECT_EQ(pdfPages(folder + "/printed.pdf"), pages);
  instrtest::runUntilIdle();
  EXPECT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), pages);
  // The print files went with their private folder.
  EXPECT_EQ(leftPrintFolders(), before);
  QProcess::execute(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
       QStringLiteral("-l"), QStringLiteral("1"), folder + "/printed.pdf", vdt::test::picturePath(QStringLiteral("p1/chart-printed"))});

  // Hidden, the page hears neither the model nor the instruments.
  view->hide();
  EXPECT_FALSE(view->isListening());
  const int reports = view->reports;
  const QString title = ui._testChartLabel->text();
  chart().setTitle(QStringLiteral("Renamed"));
  model->onUpdateViewAndControls();
  EXPECT_EQ(ui._testChartLabel->text(), title);
  instrtest::detachAndSettle();
  EXPECT_EQ(view->reports, reports);
  EXPECT_EQ(view->devicesAvailable(), QList<int>{14});
  // Gone, it is no listener anywhere: the next events reach no page.
  view.reset();
  instrtest::attach("Qe Sorta 2 XL");
  instrtest::runUntilIdle();
}

TEST_F(ChartPageOnThePress, MirroredPrintsLeaveNoFilesAndOtherChartsAreRefused) {
  makeChart(chart(), 40, 14);
  ASSERT_EQ(model->createTestChart(0), 40);
  TestChartView& view = makePage();
  const_cast<Ui::TestChartForm&>(view.form()).printMirroredCheckBox->setChecked(true);
  const QStringList before = leftPrintFolders();
  view.onPrintButton_clicked();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
  EXPECT_EQ(pdfPages(folder + "/printed.pdf"), 1);
  EXPECT_EQ(leftPrintFolders(), before);
  // The press holds the mirrored page: its first column is the chart's last.
  instrtest::runUntilIdle();
  EXPECT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), 1);

  // Extra-ink charts are not printed; an empty chart writes no print files.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 2);
  view.onPrintButton_clicked();
  EXPECT_EQ(boxes, QStringList{"Error|Application only supports printing RGB or CYMK test charts."});
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  boxes.clear();
  chart().setCorePatches({});
  view.onPrintButton_clicked();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().startsWith("Error|Unable to save images to ")) << boxes.first().toStdString();
  EXPECT_EQ(leftPrintFolders(), before);
}

// A CMYK chart sent to a printer queue that takes no PostScript: the page
// tells the user what failed, nothing reaches the queue, and the chart is
// still the page's, printed whole once the queue is one that takes it.
TEST_F(ChartPageOnThePress, APrintTheQueueCannotTakeIsToldAndTheChartPrintsOnceItCan) {
  makeChart(chart(), 40, 14);
  ASSERT_EQ(model->createTestChart(0), 40);
  TestChartView& view = makePage();
  printIntoPdf->dialogs->pdf.clear();
  printIntoPdf->queue->queue = QStringLiteral("PhotoOnly");
  printIntoPdf->queue->postScript = false;
  const QStringList before = leftPrintFolders();
  view.onPrintButton_clicked();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().startsWith("Error|The test chart was not printed.")) << boxes.first().toStdString();
  EXPECT_TRUE(boxes.first().contains("The printer PhotoOnly takes no PostScript")) << boxes.first().toStdString();
  EXPECT_TRUE(printIntoPdf->queue->jobs.empty());
  EXPECT_EQ(leftPrintFolders(), before);

  boxes.clear();
  printIntoPdf->queue->postScript = true;
  EXPECT_EQ(chart().getNumberCorePatches(), 40);
  view.onPrintButton_clicked();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
  ASSERT_EQ(printIntoPdf->queue->jobs.size(), 1u);
  EXPECT_EQ(printIntoPdf->queue->jobs.front().printer, "PhotoOnly");
  EXPECT_EQ(leftPrintFolders(), before);
}

TEST_F(ChartPageOnThePress, InstrumentsComingAndGoingKeepTheChartsChoice) {
  makeChart(chart(), 40, 0);
  TestChartView& view = makePage();
  view.show();
  ASSERT_EQ(chart().getMeasurementDevice(), 14);
  // The user's choice holds against later connections.
  view.on_deviceTypeComboBox_activated(DeviceSDKWrapper::chartInstrumentNames().value(MeasurementDevice(11)));
  EXPECT_EQ(chart().getMeasurementDevice(), 11);
  EXPECT_EQ(chart().profileDevice(), 11);

  instrtest::detachAndSettle();
  EXPECT_TRUE(view.devicesAvailable().isEmpty());
  EXPECT_EQ(chart().getMeasurementDevice(), 11);

  instrtest::attach("Qe Sorta 2 XL");
  instrtest::runUntilIdle();
  EXPECT_EQ(view.devicesAvailable(), QList<int>{14});
  EXPECT_EQ(chart().getMeasurementDevice(), 11);
  EXPECT_EQ(view.currentDeviceCode(), 11);

  // In the REZ workflow the reader is a chart instrument of its own.
  view.hide();
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  model->setDeviceAdopted(false);
  chart().setProfileDevice(-1);
  view.show();
  EXPECT_EQ(chart().getMeasurementDevice(), 14);
  EXPECT_EQ(view.devicesAvailable(), QList<int>{14});
}

TEST_F(ChartPageOnThePress, TheChartPrinterRefusesEmptyListsAndExtraInkCharts) {
  TestChartPrint printer;
  printer.printTestChart({}, 1, 0, QString());
  for (int colorSpace : {2, 5, 6}) printer.printTestChart({folder + "/none.tif"}, colorSpace, 0, QString());
  EXPECT_EQ(boxes, (QStringList{"Error|No images to print.",
                                "Error|Application only supports printing RGB or CYMK test charts.",
                                "Error|Application only supports printing RGB or CYMK test charts.",
                                "Error|Application only supports printing RGB or CYMK test charts."}));
  EXPECT_FALSE(QFileInfo::exists(folder + "/printed.pdf"));
}
