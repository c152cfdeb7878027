#pragma once
// The page that writes a stored calibration back into a hardware-calibrated
// monitor: a display is chosen, its controller connected on a worker thread,
// the monitor's stored calibrations listed and described, and the chosen one
// sent into a preset with progress, messages and cancel.

#include "displayhardware/DisplayControllerThreads.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayhardware/HardwarePageParts.h"

#include <QPixmap>
#include <QWidget>

class BaseDisplayController;
class LoadCalibrationWorkflow;
class MultipleDisplaySelectorWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextEdit;
struct DisplayInfo;

struct LoadCalibrationForm {
  QWidget* controlWidget = nullptr;
  QWidget* displayWidget = nullptr;
  MultipleDisplaySelectorWidget* displaySelectorWidget = nullptr;
  QLabel* lblCalPreset = nullptr;
  QComboBox* cbxCalPreset = nullptr;
  QLabel* lblCalFile = nullptr;
  QComboBox* cbxCalFile = nullptr;
  QStackedWidget* stackedWidget = nullptr;
  hardwarepage::ConnectionPage connection;
  QWidget* loadPage = nullptr;
  QLabel* lblConnectedDisplay = nullptr;
  QLineEdit* edConnectedDisplay = nullptr;
  QLabel* lblSelectedFileData = nullptr;
  QTextEdit* txtSelectedFileData = nullptr;
  QLabel* lblLoadingStatusMessage = nullptr;
  QProgressBar* loadingProgressBar = nullptr;
  QPushButton* btnLoadCalibration = nullptr;
  QWidget* resultPage = nullptr;
  QLabel* lblResultPage = nullptr;

  void setupUi(QWidget* form);
};

class LoadCalibrationView : public QWidget {
  Q_OBJECT

 public:
  // `workflow` is the page's workflow in a configuration that makes the two
  // together; without one the current workflow is used.
  explicit LoadCalibrationView(QWidget* parent = nullptr, LoadCalibrationWorkflow* workflow = nullptr);
  // Waits for a running connection: the thread must not outlive the page.
  ~LoadCalibrationView() override;

  virtual void connectWorkflow();
  virtual void disconnectWorkflow();

 signals:
  void sgSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset);
  void sgSelectFile(QString path);
  void sgSelectDisplay(const DisplayInfo& display);
  void sgLoadCalibrationFinished(bool success);

 public slots:
  void onLoadProgress(float percent);
  void onLoadMessage(QString message);

 private slots:
  void on_btnConnectRetry_clicked();
  void on_cbxCalPreset_activated(int index);
  void on_cbxCalFile_activated(int index);
  void on_btnLoadCalibration_clicked();
  void on_displaySelectorWidget_displaySelected(const DisplayInfo& display);
  void on_displaySelectorWidget_noDisplaysFound();
  void onConnectToSelectedDisplay();
  void onConnectionFinished(bool success);
  void onLoadCalibrationFinished(bool success, QString message);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  LoadCalibrationWorkflow* workflow() const;
  BaseDisplayController* controller() const;
  void resetPage();
  void showConnectionPage(const QString& text);
  DisplayInfo selectedDisplay() const;
  QString selectedDisplayText() const;
  void fillPresets();
  void fillCalibrationFiles();
  bool describeCalibration(QString& html);
  QString fileErrorHtml(const QString& path) const;
  bool startLoad();
  void cancelLoad();
  void setLoadButtonMode(bool load);
  void setInputsEnabled(bool enabled);

  LoadCalibrationForm ui;
  QPixmap usbImage;
  ConnectionThread connectionThread;
  LoadCalibrationWorkflow* ownWorkflow = nullptr;
  bool workflowConnected = false;
  bool controllerConnected = false;
  bool loading = false;
};
