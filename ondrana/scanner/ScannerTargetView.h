#pragma once
// The crop page of scanner profiling (step 55): the loaded target with the
// four crop marks that bound its patch field, found automatically when the
// page is shown or placed by hand, and the patches sampled from them.

#include "core/Step.h"
#include "scanner/TargetView.h"

class ImageViewerScene;
class QLabel;
class QPushButton;
class QStackedWidget;
class ScannerTargetView;

// The main frame's page, made once for the run; null until it is made.
extern ScannerTargetView* gScannerTargetView;

struct ScannerTargetForm {
  QLabel* titleLabel = nullptr;
  QLabel* imgFilename = nullptr;
  QStackedWidget* stackedWidget = nullptr;
  QWidget* loadImagePage = nullptr;
  QLabel* imgDropHintLbl = nullptr;
  QWidget* imagePage = nullptr;
  ScanTargetGraphicsView* imgGraphicsView = nullptr;
  QPushButton* autoCropButton = nullptr;
  QPushButton* manualCropButton = nullptr;
  QPushButton* eraseButton = nullptr;
  QPushButton* zoomButton = nullptr;
  QPushButton* moveButton = nullptr;
  void setupUi(QWidget* page);
};

class ScannerTargetView : public TargetView {
  Q_OBJECT
 public:
  explicit ScannerTargetView(QWidget* parent = nullptr);
  ~ScannerTargetView() override;

  // The image's four crop points as marks, sampled, and step 55 reported;
  // a warning when there are not four.
  void showCropMarks();

  ScannerTargetForm ui;

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);

 public slots:
  void on_manualCropButton_clicked();
  void on_autoCropButton_clicked();
  void on_eraseButton_clicked();
  void onCropPointAdded();
  void onAutoCropComplete();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ImageViewerScene* scene_ = nullptr;
};
