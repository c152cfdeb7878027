#pragma once
// The first step of the handheld film workflow: the film material, the paper
// size, the ink limit of CMYK charts and a paged preview whose first page is
// the light-box template (cut out and taped to the light box) and whose
// further pages are the chart pages; printing, saving as images, and the
// film chart file's export and import. The page only learns from the
// handheld's controller that the instrument is there. The scanning-table
// variant derives from it and replaces the instrument hooks, in this order.

#include "core/Step.h"
#include "instruments/StepChangeListener.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QPainter;
class QTemporaryDir;
class TestChartPrint;
class TransmissiveTestChartModel;
class TriLabelsStyleWidget;

namespace Ui {
class TransmissiveTestChartForm;
}

class TransmissiveTestChartView : public QWidget, public KorvelDevice::StepChangeListener {
  Q_OBJECT
 public:
  explicit TransmissiveTestChartView(TransmissiveTestChartModel* model, QWidget* parent = nullptr);
  ~TransmissiveTestChartView() override;

  // Step 0: no instrument; any other: available.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;

  virtual void onDeviceBecameUnavailable(KorvelDevice::DeviceController* controller);
  virtual void onDeviceBecameAvailable(KorvelDevice::DeviceController* controller);
  virtual void selectFirstAvailableDevice();
  virtual int deviceTypeForController(KorvelDevice::DeviceController* controller);
  virtual void connectSignals();
  virtual void attachToDeviceController();
  virtual void disconnectSignals();
  virtual void detachFromDeviceController();
  virtual void updateChartTitle(int page);
  // -1: the model's current page; the number of patches the chart holds.
  virtual int prepareChartPage(int page);
  virtual void showCurrentPage();
  virtual void applyMeasurementDevice();
  virtual void setupDeviceSelector();
  virtual void drawCutArea(QPainter& painter, const QImage& picture);
  virtual QImage scaledCutArea(const QImage& picture, int height, int width);
  virtual QString defaultTestChartFolder();
  virtual QString testChartFileExtension();
  virtual QString saveImageFolder();
  virtual void initMaterialSelection();
  virtual void fillPaperFormats();

  // The page image as shown before scaling (page 1 with its cut-area overlay).
  QImage currentPageImage() const { return pageImage_; }
  QLabel* previewLabel() const { return previewLabel_; }
  Ui::TransmissiveTestChartForm& form() const { return *ui_; }
  TransmissiveTestChartModel* model() const { return model_; }
  const QList<int>& availableDeviceTypes() const { return availableDevices_; }
  int currentDeviceType() const { return currentDeviceType_; }

  // Writes the page images of the last prepared chart under a private
  // folder; the written files, none on failure.
  QStringList renderPageImages();
  // Shows the model's current page from the page images of the chart made
  // for it (`renderPageImages()`).
  void showPageImage(const QStringList& files);
  // The template page's overlay: the cut area drawn into the image and the
  // instruction in a band added below it.
  void drawTemplateOverlay(QImage& image);
  // 1 printed template, 2 chart, 3 both.
  void printCharts(int kind);
  // -1 cancelled, else the number of files written.
  int saveImagesAs(QString& folder, const QString& stem, int page, const QString& suffix);

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgUpdatePageNumInfo(QString pages);
  void sgEnableWorkflowButton(int button, bool enable);
  void sgUpdateTransmissiveCorePatches();
  void sgUpdateView();

 public slots:
  virtual void onLoadInTestChartPage(QString fileName);
  // True when the file or profile took the place of the chart.
  bool onTestChartDropped(QString fileName);
  bool onProfileDropped(QString profileName);
  virtual void onUpdateView();
  void onUpdateColorPatchesView();
  void onMaterialSelected(TriLabelsStyleWidget* widget);
  virtual bool saveTestChartImage(QString saveFileName, int fileFormat);
  virtual QString getSaveAsFilters();

  void on_importTestChartDataBtn_clicked();
  void on_exportTestChartDataBtn_clicked();
  void on_paperFormatComboBox_activated(QString text);
  void on_paperDimensionUnitsComboBox_activated(QString text);
  void on_pageBackButton_clicked();
  void on_pageForwardButton_clicked();
  void on__printChartsBtn_clicked();
  void on__templateOnlyBtn_clicked();
  void on__chartOnlyBtn_clicked();
  void on__saveChartAsBtn_clicked();
  void on__inkLimitingButton_clicked(bool checked);
  void on__inkLimitingTss_dataChanged(float data);

 protected:
  // The asset browser's chart or profile read by the page; true when it
  // took the place of the chart.
  bool loadInTestChartPage(const QString& fileName);
  // The page's current device, also added once to the devices seen (-1 is
  // never added).
  void rememberDevice(int type);
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void updatePageControls();
  void selectPaperEntry();
  void showSaveError(const QString& where);

  std::unique_ptr<Ui::TransmissiveTestChartForm> ui_;
  TransmissiveTestChartModel* model_;
  QList<int> availableDevices_;
  QLabel* previewLabel_ = nullptr;
  int currentDeviceType_ = -1;
  TestChartPrint* chartPrinter_ = nullptr;
  QImage cutArea_;
  QImage pageImage_;
  // The preview's page images: private to the user, gone with the page.
  std::unique_ptr<QTemporaryDir> previewFolder_;
};
