#pragma once
// The spot-colour page: a drop area for colour arrays and CxF3 colour-library
// files over a hint page and the patch grid, with buttons to load a file and
// to remove all spot colours.

#include "widgets/BasePatchSetView.h"
#include "widgets/DropAreaWidget.h"

#include <functional>

class BasePatchSetModel;
class SpotColorPatchSetModel;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QStackedWidget;

class SpotColorPatchSetView : public BasePatchSetView {
  Q_OBJECT
 public:
  // Answers the open-file question of the load button: (parent, caption,
  // folder, filter) -> chosen path, empty when cancelled.
  using FileChooser =
      std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;
  // Tests answer with a chooser of their own; an empty one restores the
  // modal file dialog.
  static void setFileChooser(FileChooser chooser);

  // The model (a SpotColorPatchSetModel) is not owned.
  explicit SpotColorPatchSetView(BasePatchSetModel* model, QWidget* parent = nullptr);
  ~SpotColorPatchSetView() override;

  KvCT::PatchList_t& patches() override;

  void loadFile(const QString& path);
  void updateControls();

  QGraphicsScene* scene() const { return scene_; }
  QString lastFolder() const { return lastFolder_; }

  static constexpr int kHintPage = 0;
  static constexpr int kDisplayPage = 1;

 public slots:
  void on__spotDropAreaWidget_filesDropped(QStringList& flist);
  void on__spotDropAreaWidget_colorsDropped(KvColorVec_t& clist);
  void resizeView() override;
  void onUpdateView() override;
  void on__loadSpotBtn_clicked();
  void on__removeSpotBtn_clicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setupForm();

  SpotColorPatchSetModel* model_;
  DropAreaWidget* _spotDropAreaWidget = nullptr;
  QStackedWidget* _spotStackWidget = nullptr;
  QWidget* _spotDropHint = nullptr;
  QWidget* _spotDropDisplay = nullptr;
  QGraphicsView* _spotPatchView = nullptr;
  QPushButton* _loadSpotBtn = nullptr;
  QPushButton* _removeSpotBtn = nullptr;
  QGraphicsScene* scene_ = nullptr;
  QString lastFolder_;
};
