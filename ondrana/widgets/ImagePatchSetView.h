#pragma once
// The image patch-set page: a drop area for a picture, the picture next to
// the grid of the colours taken from it, and buttons to load or remove it.

#include "widgets/BasePatchSetView.h"
#include "widgets/DropAreaWidget.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class BasePatchSetModel;
class ImagePatchSetModel;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QShowEvent;
class QStackedWidget;

class ImagePatchSetView : public BasePatchSetView {
  Q_OBJECT
 public:
  // The open-file question of the Load button; tests answer it themselves.
  // An empty chooser restores the modal file dialog.
  using ImageFileChooser =
      std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;
  static void setImageFileChooser(ImageFileChooser chooser);

  // The model must be an ImagePatchSetModel; it is not owned.
  explicit ImagePatchSetView(BasePatchSetModel* model, QWidget* parent = nullptr);
  ~ImagePatchSetView() override;

  KvCT::PatchList_t& patches() override;

  // Starts the extraction of twenty colours from a picture of a supported
  // kind; any other kind is refused with a message.
  void loadImage(const QString& path);
  void updateControls();

  // Pages of the form's stacked widget.
  static constexpr int kHintPage = 0;
  static constexpr int kDisplayPage = 1;

 public slots:
  void resizeView() override;
  void onUpdateView() override;
  void on__loadImgBtn_clicked();
  void on__removeImgBtn_clicked();
  void on__imgDropAreaWidget_filesDropped(QStringList& flist);
  void onPatchesExtractedFromImage(const bool success, const QString& imageFilePath);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setupForm();

  ImagePatchSetModel* model_;
  DropAreaWidget* _imgDropAreaWidget = nullptr;
  QStackedWidget* _imgStackWidget = nullptr;
  QWidget* _imgDropHint = nullptr;
  QLabel* imgDropHintLbl = nullptr;
  QWidget* _imgDropDisplay = nullptr;
  QLabel* _imgFilenameLbl = nullptr;
  QGraphicsView* _imgImageView = nullptr;
  QGraphicsView* _imgPatchView = nullptr;
  QPushButton* _loadImgBtn = nullptr;
  QPushButton* _removeImgBtn = nullptr;
  QGraphicsScene* imageScene_ = nullptr;
  QGraphicsScene* patchScene_ = nullptr;
  QRect imageRect_;
  QString lastFolder_;
};
