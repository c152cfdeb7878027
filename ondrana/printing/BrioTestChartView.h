#pragma once
// The chart page of the compact spectrophotometer's printer workflow: the
// user picks the printer, the printer decides whether the chart is RGB or
// CMYK, the patch-set model makes and lays out the chart, the page shows
// its current page and prints its pages. Made by the frame only in the
// edition that uses these pages.

#include "printing/BrioTestChartForm.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class BrioPatchSetModel;
class QLabel;
class QTemporaryDir;
class TestChartModel;
class TestChartPrint;

class BrioTestChartView : public QWidget {
  Q_OBJECT
 public:
  // Neither model is owned; both outlive the page.
  BrioTestChartView(BrioPatchSetModel* patchSetModel, TestChartModel* testChartModel, QWidget* parent = nullptr);
  ~BrioTestChartView() override;

  // -1 before the first printer, then 0 RGB or 1 CMYK.
  int chartColorSpace() const { return colorSpace_; }
  Ui::BrioTestChartForm& form() { return ui; }
  QLabel* previewLabel() const { return preview_; }

  // The chart's pages as TIFF images in the page's own temporary folder, in
  // page order; empty (after the "Error" box) when none was written.
  QStringList savePageImages();

 public slots:
  virtual void on_cbPrinter_activated(const QString& printerName);
  virtual void on__btnPrint_clicked();
  virtual void onUpdateView();
  virtual void on_cbMeasurementDevices_activated(int index);
  virtual void on_cbTestChartSize_currentIndexChanged(int index);

 protected:
  void showEvent(QShowEvent* event) override;
  BrioPatchSetModel* patchSetModel() const { return patchSetModel_; }
  TestChartModel* testChartModel() const { return testChartModel_; }

 private:
  void fillPrinterList();
  void showColorSpace(int colorSpace);

  Ui::BrioTestChartForm ui;
  BrioPatchSetModel* patchSetModel_ = nullptr;
  TestChartModel* testChartModel_ = nullptr;
  std::unique_ptr<TestChartPrint> printer_;
  int colorSpace_ = -1;
  QLabel* preview_ = nullptr;
  // The saved pages of the last print, removed with the next or the page.
  std::unique_ptr<QTemporaryDir> pageFolder_;
};
