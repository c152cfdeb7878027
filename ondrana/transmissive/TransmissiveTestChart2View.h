#pragma once
// The second test chart of the handheld film workflow: from what the first
// chart, the light box and the film's spots measured, the engine computes an
// optimised second patch set, which the page previews page by page, prints,
// saves as images and exports or imports as a second chart file (".t2xf").
// The page drives no instrument. The scanning-table workflow may derive from
// it, so its hooks are virtual, in this order.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "instruments/StepChangeListener.h"

#include <QList>
#include <QWidget>

#include <memory>

class KvShrinkWidget;
class PrinterProfileSettingsModel;
class QLabel;
class QTemporaryDir;
class QTimer;
class TestChartPrint;
class TransmissiveChartGenerator;
class TransmissiveTestChartModel;

namespace Ui {
class TransmissiveTestChart2Form;
}

class TransmissiveTestChart2View : public QWidget, public KorvelDevice::StepChangeListener {
  Q_OBJECT
 public:
  // Neither model is owned; the settings model's chart record is the one
  // the generation reads.
  TransmissiveTestChart2View(TransmissiveTestChartModel* model, PrinterProfileSettingsModel* settingsModel,
                             QWidget* parent = nullptr);
  ~TransmissiveTestChart2View() override;

  // Step 0: no instrument; any other: available. The page registers with
  // no controller, so nothing calls it in the program.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;

  virtual void onDeviceBecameUnavailable(KorvelDevice::DeviceController* controller);
  virtual void onDeviceBecameAvailable(KorvelDevice::DeviceController* controller);
  virtual void selectFirstAvailableDevice();
  virtual int deviceTypeForController(KorvelDevice::DeviceController* controller);
  virtual void connectSignals();
  virtual void disconnectSignals();
  virtual bool showsSecondChart();
  virtual void showCurrentPage();
  virtual void initControls();

  // The names an image save of `name` writes, one per chart page.
  QStringList pageFileNames(const QString& name) const;
  bool anyPageFileExists(const QString& name) const;
  // Writes the current chart's pages into the page's private folder; the
  // files written, none on failure.
  QStringList renderPageImages();

  Ui::TransmissiveTestChart2Form& form() const { return *ui_; }
  QLabel* previewLabel() const { return previewLabel_; }
  TransmissiveChartGenerator* generator() const { return generator_; }
  QTimer* progressTimer() const { return progressTimer_; }

 signals:
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgUpdatePageNumInfo(QString pages);
  void sgEnableWorkflowButton(int button, bool enable);
  void sgUpdatePatchWedgeView();
  void sgRunProgressTimer(bool run);
  void sgUpdateProgressValue(int value);
  void sgUpdateMetaInfo(QString text);

 public slots:
  void onTestChartDropped(QString fileName);
  void onLoadInTestChartPage(QString fileName);
  void onProfileDropped(QString profileName);
  void onUpdateColorPatchesView();
  void onDisplaySecondTestChart();
  virtual void onRunProgressTimer(bool run);
  void onTimeout();
  void on_rbPatchCount50_clicked();
  void on_rbPatchCount100_clicked();
  void on_rbPatchCount200_clicked();
  void on_rbPatchCountCustom_clicked(bool checked);
  void on_generateFirstPatchSetButton_clicked();
  void on_generateNewPatchSetButton_clicked();
  void onOptimizedTestChartGenerationStart();
  void onOptimizedTestChartGenerationEnd(int status);
  virtual void onUpdateView();
  virtual bool saveTestChartImage(QString saveFileName, int fileFormat);
  virtual QString getSaveAsFilters();
  void on_customPatchWidget_dataChanged(float data);
  void on_pageBackButton_clicked();
  void on_pageForwardButton_clicked();
  void on_patchCountButton_clicked(bool checked);
  void widget_Expander(KvShrinkWidget* widget, bool expand);
  void on_patchLayoutDefaultCheckBox_clicked(bool checked);
  void on_importTestChartDataBtn_clicked();
  void on_exportTestChartDataBtn_clicked();
  void onPageSetupButton_clicked();
  void on__btnPrint_clicked();
  void on__btnSaveAs_clicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void generateSecondPatchSet();
  void updateCustomSlider();
  void showPaperLabels();
  void titleSecondChart();
  QString testChartFolder() const;

  std::unique_ptr<Ui::TransmissiveTestChart2Form> ui_;
  TransmissiveTestChartModel* model_;
  PrinterProfileSettingsModel* settingsModel_;
  QList<int> availableDevices_;
  QLabel* previewLabel_ = nullptr;
  bool deviceFound_ = false;
  int currentDeviceType_ = -1;
  TransmissiveChartGenerator* generator_ = nullptr;
  TestChartPrint* chartPrinter_ = nullptr;
  QTimer* progressTimer_ = nullptr;
  // The preview's and the print's page images: private to the user, gone
  // with the page.
  std::unique_ptr<QTemporaryDir> pageFolder_;
};
