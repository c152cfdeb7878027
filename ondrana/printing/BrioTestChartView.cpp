/*
 * Lets the chosen printer decide the chart's colour space and workflow kind, then tells the
 * patch-set model whether the colour space changed. When either model signals new patches, the
 * current page is rendered again to fit the preview. Printing first saves the pages as TIFF files
 * in a temporary folder and then hands their paths to the print session. colorSpace_ links the two
 * paths: selecting a printer sets it and printing reads it.
 */
#include "printing/BrioTestChartView.h"

#include "printing/BrioPatchSetModel.h"
#include "common/ConnectionHelpers.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "charts/PrinterListUtil.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "widgets/TestChartPrint.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

BrioTestChartView::BrioTestChartView(BrioPatchSetModel* patchSetModel, TestChartModel* testChartModel,
                                     QWidget* parent)
    : QWidget(parent), patchSetModel_(patchSetModel), testChartModel_(testChartModel) {
  ui.setupUi(this);
  printer_ = std::make_unique<TestChartPrint>();
  // Both models raise the same signal into the same slot. A null model is left unconnected, and
  // the slots test for null before using one.
  if (patchSetModel_)
    assertConnect(patchSetModel_, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateView()));
  if (testChartModel_)
    assertConnect(testChartModel_, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateView()));
  fillPrinterList();
  preview_ = new QLabel;
  preview_->setObjectName(QStringLiteral("_previewLabel"));
  preview_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  ui._reflectionContainerWidget->setContentWidget(preview_);
  ui.testChartWidget->hide();
  ui.measurementDeviceWidget->hide();
  ui.pageNumberWidget->hide();
}

// Defined here because the header only forward-declares types its unique_ptr members hold, and
// deleting them needs the full types.
BrioTestChartView::~BrioTestChartView() = default;

void BrioTestChartView::showColorSpace(int colorSpace) {
  colorSpace_ = colorSpace;
  ui.lblColorSpace->setPixmap(QPixmap(colorSpace == 1 ? QStringLiteral(":/CMYK.png") : QStringLiteral(":/RGB.png")));
}

void BrioTestChartView::fillPrinterList() {
  const QStringList names = PrinterListUtil::instance()->getPrinterNames();
  // With no printer names the combo box is left as it is and the page falls back to RGB.
  if (!names.isEmpty()) {
    ui.cbPrinter->clear();
    ui.cbPrinter->addItems(names);
    return;
  }
  showColorSpace(0);
  RunningWorkflow::set(WorkflowKind::PrinterProfileVariant3, 0);
}

void BrioTestChartView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Filling the combo box from code does not emit activated(), so the current printer is applied
  // here, again each time the page is shown.
  on_cbPrinter_activated(ui.cbPrinter->currentText());
}

void BrioTestChartView::on_cbPrinter_activated(const QString& printerName) {
  if (printerName.isEmpty()) return;
  bool changed = false;
  // A printer the finder cannot answer for counts as an RGB printer.
  if (PrinterListUtil::instance()->isCMYKPrinter(printerName)) {
    // colorSpace_ starts at -1, so the first printer counts as a change whether it is RGB or CMYK.
    if (colorSpace_ != 1) {
      showColorSpace(1);
      changed = true;
    }
    const WorkflowKind type = PrinterListUtil::isLanternaPrinter(printerName) ? WorkflowKind::PrinterProfileVariant2
                                                                              : WorkflowKind::PrinterProfileVariant3;
    RunningWorkflow::set(type, 1);
  } else {
    if (colorSpace_ != 0) {
      showColorSpace(0);
      changed = true;
    }
    RunningWorkflow::set(WorkflowKind::PrinterProfileVariant3, 0);
  }
  // Called even when the colour space stayed the same, since two CMYK printers can still differ in
  // workflow kind, Variant2 against Variant3.
  if (patchSetModel_) patchSetModel_->updateWorkflowType(changed);
}

void BrioTestChartView::onUpdateView() {
  if (!testChartModel_) return;
  const QSize area = ui._reflectionContainerWidget->contentSize();
  const QSize size = testChartModel_->fitPageToArea(area.width(), area.height());
  preview_->setPixmap(testChartModel_->getPageImage(testChartModel_->getCurrentPage(), size.width(), size.height()));
  ui._reflectionContainerWidget->repaintReflection();
}

QStringList BrioTestChartView::savePageImages() {
  // A folder of the page's own, never a name others in the shared
  // temporary folder could take or predict.
  pageFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/compact-chart-XXXXXX"));
  // Replacing pageFolder_ has just deleted the previous folder, so paths returned by an earlier
  // call no longer lead to files. An invalid folder gives an empty base, which counts as nothing
  // written.
  const QString base = pageFolder_->isValid() ? pageFolder_->filePath(QStringLiteral("Qechart")) : QString();
  const QString path = QDir::toNativeSeparators(base + QStringLiteral(".tif"));
  const int written = !base.isEmpty() && testChartModel_ ? testChartModel_->saveTestChartImages(path, 0) : 0;
  if (written < 1) {
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                           tr("Unable to save images to %1.").arg(path));
    return {};
  }
  // A single page keeps the plain name. Several pages carry their number and the total, so three
  // give Qechart_1_3.tif, Qechart_2_3.tif and Qechart_3_3.tif; these names must match the ones the
  // model writes.
  if (written == 1) return {path};
  QStringList paths;
  for (int page = 1; page <= written; ++page)
    paths << QDir::toNativeSeparators(base + QStringLiteral("_%1_%2.tif").arg(page).arg(written));
  return paths;
}

void BrioTestChartView::on__btnPrint_clicked() {
  const QString printerName = ui.cbPrinter->currentText();
  const QStringList pages = savePageImages();
  if (pages.isEmpty()) return;
  // The printer family's PostScript printers take the pages as every
  // printer does: the print session sets the application's colour
  // matching for CMYK pages itself.
  const int orientation = testChartModel_ && testChartModel_->testChartInfo()
                              ? testChartModel_->testChartInfo()->getPaperOrientation()
                              : 0;
  printer_->printTestChart(pages, colorSpace_ == 1 ? 1 : 0, orientation, printerName);
}

void BrioTestChartView::on_cbMeasurementDevices_activated(int) {}

void BrioTestChartView::on_cbTestChartSize_currentIndexChanged(int) {}
