#pragma once
// The load-target page of scanner profiling (step 53): the target kind, the
// scan loaded by dialog or drop, quarter turns, and the four crop marks
// placed by auto crop or by hand and judged by the target image.

#include "core/Step.h"
#include "scanner/TargetView.h"

#include <QString>

class HeadsUpHelpWidget;
class ImageViewerScene;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class ScannerLoadTargetView;

// The main frame's page, made once for the run; null until it is made.
extern ScannerLoadTargetView* gScannerLoadTargetView;

// The controls of the page, by the names the page's logic uses.
struct ScannerLoadTargetForm {
  QLabel* scannerReferenceTitleLabel = nullptr;
  QLabel* label_2 = nullptr;
  QComboBox* cbTargetType = nullptr;
  QWidget* messageWidget = nullptr;
  QLabel* imgWarning = nullptr;
  QLabel* lblAutoCropMessage = nullptr;
  QLabel* lblImg = nullptr;
  QStackedWidget* stackedWidget = nullptr;
  QWidget* loadImagePage = nullptr;
  QLabel* label_8 = nullptr;
  QLabel* imgDropHintLbl = nullptr;
  QPushButton* btnLoadImage1 = nullptr;
  QWidget* imagePage = nullptr;
  ScanTargetGraphicsView* imgGraphicsView = nullptr;
  QLabel* lblFilename = nullptr;
  QPushButton* btnLoadImage2 = nullptr;
  QWidget* ScannerTargetWidget = nullptr;
  QPushButton* btnAutoCrop = nullptr;
  QPushButton* btnManualCrop = nullptr;
  QPushButton* btnEraseCrop = nullptr;
  QLabel* label = nullptr;
  QSlider* zoomSlider = nullptr;
  QPushButton* btnRotateClockwise = nullptr;
  QPushButton* btnRotateAntiClockwise = nullptr;
  void setupUi(QWidget* page);
};

class ScannerLoadTargetView : public TargetView {
  Q_OBJECT
 public:
  explicit ScannerLoadTargetView(QWidget* parent = nullptr);
  ~ScannerLoadTargetView() override;

  // Back to "no image": every new scanner workflow and every load call it.
  void resetPage();
  void loadImage(const QString& path);
  virtual void showHelpPanel();

  int targetKind() const { return targetKind_; }
  bool manualCrop() const { return manualCrop_; }
  HeadsUpHelpWidget* helpPanel() const { return helpPanel_; }
  // The example picture of a kind; empty outside 0..15.
  static QString previewPicture(int kind);

  ScannerLoadTargetForm ui;

 signals:
  void sgWorkflowStepSetGreen(Step step, bool isGreen);

 public slots:
  void on_cbTargetType_activated(int index);
  void promptAndLoadImage();
  void on_btnAutoCrop_clicked();
  void on_btnManualCrop_clicked();
  void on_btnEraseCrop_clicked();
  void onEraseCropPoints();
  void on_btnRotateClockwise_clicked();
  void on_btnRotateAntiClockwise_clicked();
  void onCropPointAdded();
  void onResizeImage();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void fillTargetTypes();
  bool confirmWorkflowReset();
  void showTargetPreview(int kind);
  bool checkUncompressed();
  void placeCropMarks();
  void showCropMessage(bool failed);
  void checkScanResolution();
  void rotateImage(double degrees);
  void showImageInScene();
  void zoomReset();
  void placeHelpPanel();

  ImageViewerScene* scene_ = nullptr;
  HeadsUpHelpWidget* helpPanel_ = nullptr;
  bool helpPending_ = false;
  int showCount_ = 0;
  int targetKind_ = 2;
  bool manualCrop_ = false;
};
