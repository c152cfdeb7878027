// The Lanterna printers' calibration chart page: the device-link
// workflow's instruments in order, the first chosen; instrument and chart
// size choices as tables; its own panels when shown, without applying the
// printer again; and the chart it makes printed from the page into a PDF
// and onto the virtual press, read row by row and found the press's colours.
#include "charts/tests/FinderPrintersSupport.h"
#include "ExportedFunctions.h"
#include "measurement/tests/PressLoopSupport.h"

#include "printing/BrioPatchSetModel.h"
#include "devicelink/DeviceLinkRegistration.h"
#include "instruments/DeviceSDKWrapper.h"
#include "devicelink/LanternaCalTestChartView.h"
#include "app/MainFramePageMakers.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "workflow/WorkflowModel.h"
#include "TestPictures.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace calchart {

// Printer profiling entered by the frame, whose chart model the page works
// over with the compact spectrophotometer's patch-set model of the same
// record, and one Lanterna PostScript printer in the printer finder.
class CalibrationChartPage : public pressloop::PressLoopTest {
 protected:
  void SetUp() override {
    PressLoopTest::SetUp();
    printers = std::make_unique<FinderPrinters>();
    printers->use(FinderPrinters::cmykPrinter("Lanterna 7800DN PS"));
    patchSet.reset(frame->modelFactory()->createBrioPatchSetModel());
  }
  void TearDown() override {
    page.reset();
    patchSet.reset();
    printers.reset();
    PressLoopTest::TearDown();
  }
  LanternaCalTestChartView& makePage() {
    page = std::make_unique<LanternaCalTestChartView>(patchSet.get(), chartModel);
    page->resize(1130, 835);
    return *page;
  }
  TestChartInfo& chart() { return *measurement->testChartInfo(); }
  Ui::BrioTestChartForm& ui() { return page->form(); }

  std::unique_ptr<FinderPrinters> printers;
  std::unique_ptr<BrioPatchSetModel> patchSet;
  std::unique_ptr<LanternaCalTestChartView> page;
};

}  // namespace calchart

using namespace calchart;

TEST_F(CalibrationChartPage, ListsTheLinkInstrumentsAndStartsWithTheFirst) {
  ASSERT_TRUE(patchSet && chartModel);
  chart().setMeasurementDevice(eQeSorta2);
  makePage();
  const MeasurementDeviceMap_t table = DeviceSDKWrapper::linkWorkflowInstrumentNames();
  QStringList listed;
  for (int i = 0; i < ui().cbMeasurementDevices->count(); ++i) {
    listed << ui().cbMeasurementDevices->itemText(i);
    EXPECT_TRUE(ui().cbMeasurementDevices->itemIcon(i).isNull());
    EXPECT_FALSE(ui().cbMeasurementDevices->itemData(i).isValid());
  }
  EXPECT_EQ(listed, QStringList(table.values()));
  EXPECT_EQ(listed.first(), QStringLiteral("ZaDav 3 SA"));
  EXPECT_EQ(listed.last(), QStringLiteral("LanternaMeter"));
  EXPECT_EQ(chart().getMeasurementDevice(), int(table.firstKey()));
  EXPECT_EQ(ui().cbTestChartSize->currentText(), QStringLiteral("Small"));

  // The maker is the program's; this edition's frame has no compact
  // patch-set model for it.
  EXPECT_EQ(framepages::makeLanternaCalTestChartView(frame.get()), nullptr);
}

TEST_F(CalibrationChartPage, ShowingSwapsThePanelsAndLeavesThePrinterAlone) {
  makePage();
  EXPECT_TRUE(ui().testChartWidget->isHidden());
  EXPECT_TRUE(ui().measurementDeviceWidget->isHidden());
  const int patchesBefore = chart().getCorePatches().size();
  QSignalSpy remade(patchSet.get(), SIGNAL(sgUpdateColorPatchesView()));
  page->show();
  EXPECT_TRUE(ui().testChartWidget->isVisible());
  EXPECT_TRUE(ui().measurementDeviceWidget->isVisible());
  EXPECT_TRUE(ui().pageNumberWidget->isVisible());
  EXPECT_TRUE(ui().paperNameWidget->isHidden());
  // The compact page would make a chart for its printer when shown.
  EXPECT_EQ(page->chartColorSpace(), -1);
  EXPECT_EQ(remade.count(), 0);
  EXPECT_EQ(chart().getCorePatches().size(), patchesBefore);
  // The page panel sits above the preview and follows the chart's pages.
  EXPECT_LT(ui().pageNumberWidget->geometry().bottom(), ui()._reflectionContainerWidget->geometry().top() + 1);
  EXPECT_GE(ui().pageNumberWidget->x(), ui()._controlWidget->geometry().right());
  chart().setPatchSizeWidthPercent(30);
  chart().setPatchSizeHeightPercent(30);
  ASSERT_GT(chartModel->createTestChart(0), 0);
  const int pages = chartModel->getNumberOfPages();
  ASSERT_GE(pages, 2);
  chartModel->setCurrentPage(1);
  EXPECT_EQ(ui()._pageLabel->text(), QStringLiteral("Page 1 of %1").arg(pages));
  EXPECT_FALSE(ui().pageBackButton->isEnabled());
  ASSERT_TRUE(ui().pageForwardButton->isEnabled());
  ui().pageForwardButton->click();
  EXPECT_EQ(chartModel->getCurrentPage(), 2);
  EXPECT_EQ(ui()._pageLabel->text(), QStringLiteral("Page 2 of %1").arg(pages));
  EXPECT_TRUE(ui().pageBackButton->isEnabled());
  page->grab().save(vdt::test::picturePath(QStringLiteral("calchart/calibration_chart_pages.png")));
  ui().pageBackButton->click();
  EXPECT_EQ(chartModel->getCurrentPage(), 1);
}

TEST_F(CalibrationChartPage, AnInstrumentChosenBecomesTheChartsDevice) {
  makePage();
  ui().cbMeasurementDevices->addItem(QStringLiteral("Some other meter"));
  const struct {
    const char* name;
    int device;
  } cases[] = {
      {"ZaDav 3 PLUS", 1}, {"QeTarvo 2", 6},      {"QeSorta 2", 13},
      {"LanternaMeter", 16}, {"ZaDav 3 SA", 0}, {"Some other meter", 0},
  };
  for (const auto& c : cases) {
    chart().setMeasurementDevice(eQeSorta2XL);
    const int index = ui().cbMeasurementDevices->findText(QString::fromLatin1(c.name));
    ASSERT_GE(index, 0) << c.name;
    ui().cbMeasurementDevices->setCurrentIndex(index);
    QSignalSpy redraws(chartModel, SIGNAL(sgUpdateColorPatchesView()));
    QMetaObject::invokeMethod(ui().cbMeasurementDevices, "activated", Q_ARG(int, index));
    EXPECT_EQ(chart().getMeasurementDevice(), c.device) << c.name;
    EXPECT_EQ(redraws.count(), 1) << c.name;
  }
}

TEST_F(CalibrationChartPage, AChartSizeRemakesTheChartUnlessTheCountIsHeld) {
  makePage();
  page->on_cbPrinter_activated(QStringLiteral("Lanterna 7800DN PS"));
  ASSERT_EQ(page->chartColorSpace(), 1);
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfileVariant2);
  ASSERT_EQ(chart().getCorePatches().size(), 50);
  const struct {
    int index, count;
    bool held;  // the model already holds the count
  } cases[] = {{2, 1600, false}, {1, 800, false}, {0, 400, false}, {-1, 800, false}, {1, 800, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(LanternaCalTestChartView::patchCountOfSize(c.index), c.count) << c.index;
    patchSet->setNumberOfPatches(0);  // stored only: nothing remade
    if (c.held) {
      QList<KvCT::Patch> held;
      for (int i = 0; i < c.count; ++i) held << chart().getCorePatches().first();
      chart().setCorePatches(held);
    }
    QSignalSpy redraws(patchSet.get(), SIGNAL(sgUpdateColorPatchesView()));
    page->on_cbTestChartSize_currentIndexChanged(c.index);
    EXPECT_EQ(redraws.count(), c.held ? 0 : 1) << c.index;
    EXPECT_EQ(patchSet->requestedNumberOfPatches(), c.held ? 0 : c.count) << c.index;
    // The compact spectrophotometer's model makes its own chart whatever
    // the count.
    EXPECT_EQ(chart().getCorePatches().size(), c.held ? c.count : 50) << c.index;
  }
  // The combo box reaches the slot by its name.
  ui().cbTestChartSize->setCurrentIndex(2);
  EXPECT_EQ(patchSet->requestedNumberOfPatches(), 1600);
}

TEST_F(CalibrationChartPage, ItsChartPrintsOnThePressAndReadsAsThePress) {
  LanternaCalTestChartView& shown = makePage();
  shown.show();
  pump();
  // The user picks the printer, the instrument and the chart size.
  ui().cbPrinter->setCurrentIndex(0);
  QMetaObject::invokeMethod(ui().cbPrinter, "activated", Q_ARG(QString, ui().cbPrinter->currentText()));
  ASSERT_EQ(chart().getCorePatches().size(), 50);
  const int handheld = ui().cbMeasurementDevices->findText(QStringLiteral("ZaDav 3 PLUS"));
  ui().cbMeasurementDevices->setCurrentIndex(handheld);
  QMetaObject::invokeMethod(ui().cbMeasurementDevices, "activated", Q_ARG(int, handheld));
  ui().cbTestChartSize->setCurrentIndex(1);
  ASSERT_EQ(chart().getMeasurementDevice(), int(eZaDav3Plus));
  ASSERT_EQ(chart().getCorePatches().size(), 50);
  chart().setTitle(QStringLiteral("Lanterna calibration"));
  measurement->regenerateTestChart();
  measurement->updatePatchLayout();
  pump();
  page->grab().save(vdt::test::picturePath(QStringLiteral("calchart/calibration_chart_page.png")));

  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
  ui()._btnPrint->click();
  pump();
  ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_GT(QFileInfo(folder + "/printed.pdf").size(), 0);
  ASSERT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), chart().getNumberOfPages());

  pressloop::PressReading reading;
  ASSERT_NO_FATAL_FAILURE(readPrinted(chart(), reading));
  EXPECT_EQ(reading.filled, 50);
  double worst = 0;
  ASSERT_TRUE(pressloop::worstAgainstPress(chart().getCorePatches(), worst));
  EXPECT_LE(worst, 0.5);
  EXPECT_LE(reading.paperWorst, 0.5);
  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
}
