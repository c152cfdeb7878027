#pragma once
// The reference page of scanner profiling (step 54): which reference file is
// in force for the loaded target image, the choice of another one, and a
// close-up of one region of the scanned target.

#include "core/Step.h"
#include "scanner/TargetView.h"

#include <QPoint>
#include <QString>

class ImageViewerScene;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class ScannerReferenceView;

// The main frame's page, made once for the run; null until it is made.
extern ScannerReferenceView* gScannerReferenceView;

// The controls of the page, by the names the page's logic uses.
struct ScannerReferenceForm {
  QPushButton* btnSelectReference = nullptr;
  QLabel* lblReferenceFileName = nullptr;
  QLabel* lblReferenceTargetType = nullptr;
  QLabel* lblReferenceTargetName = nullptr;
  QLabel* lblCalibrationStandard = nullptr;
  QLabel* lblReferenceFileDate = nullptr;
  QStackedWidget* stackedWidget = nullptr;
  QWidget* loadImagePage = nullptr;
  QLabel* imgDropHintLbl = nullptr;
  QWidget* imagePage = nullptr;
  ScanTargetGraphicsView* imgGraphicsView = nullptr;
  QSlider* zoomSlider = nullptr;
  void setupUi(QWidget* page);
};

class ScannerReferenceView : public TargetView {
  Q_OBJECT
 public:
  explicit ScannerReferenceView(QWidget* parent = nullptr);
  ~ScannerReferenceView() override;

  // Same as onResetZoom; a new scanner workflow calls it.
  void resetZoom();
  // Stores a chosen reference under the key of the image's kind (nothing for
  // the Tabula kinds) and makes the model's type the image's.
  void storeReferenceFileSetting(int targetType, const QString& path);

  ScannerReferenceForm ui;

 signals:
  void sgWorkflowStepSetGreen(Step step, bool isGreen);

 public slots:
  void on_btnSelectReference_clicked();
  QPoint getFocusRectangleOrigin();
  void onUpdateView();
  void onResetZoom();
  void onResizeImage();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Loads the reference for the image in force; false after the box.
  bool selectReference(const QString& path);

  ImageViewerScene* scene_ = nullptr;
};
