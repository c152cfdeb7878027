#pragma once
// A page of its own for the measurement detail: the detail table with a Done
// button and the switches of its column groups (device colour, XYZ, Yxy,
// L*a*b*, spectrum) on the left, a scene fitted to a view on the right. The
// page never hides itself: Done only tells its host.

#include <QSortFilterProxyModel>
#include <QWidget>

class KvGlossyButton;
class MeasurementDetailControl;
class QGraphicsScene;
class QGraphicsView;

// Sorting and filtering as the standard proxy does them.
class MeasurementDetailProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
};

class MeasurementDetailView : public QWidget {
  Q_OBJECT
 public:
  explicit MeasurementDetailView(QWidget* parent = nullptr);

  MeasurementDetailControl* detailControl() const { return _measurementDetailControl; }
  void setScene(QGraphicsScene* scene, double width, double height);
  // 0 none, 1 CMYK(+N), 2 RGB: the device button names the kind and shows
  // its columns.
  void setDeviceColorKind(int kind);
  void setColorButtonsVisible(bool visible);

 signals:
  void sgCloseMeasurementDetailView();

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void on__btn_Done_clicked(bool checked);
  void on__btn_devColor_clicked(bool checked);
  void on__btn_XYZ_clicked(bool checked);
  void on__btn_YXY_clicked(bool checked);
  void on__btn_LAB_clicked(bool checked);
  void on__btn_Spectral_clicked(bool checked);

 private:
  void setupUi();
  void retranslateUi();
  void fitScene();

  MeasurementDetailControl* _measurementDetailControl = nullptr;
  KvGlossyButton* _btn_Done = nullptr;
  KvGlossyButton* _btn_devColor = nullptr;
  KvGlossyButton* _btn_XYZ = nullptr;
  KvGlossyButton* _btn_YXY = nullptr;
  KvGlossyButton* _btn_LAB = nullptr;
  KvGlossyButton* _btn_Spectral = nullptr;
  QGraphicsView* _displayView = nullptr;
  double _sceneWidth = 0.0;
  double _sceneHeight = 0.0;
};
