#pragma once
// Asks for a custom white point of a display target, as a correlated colour
// temperature in kelvin or as CIE 1931 x, y, and marks the x, y point on the
// chromaticity diagram. The choice travels only in sgSetCustomWhitePoint:
// the dialog always closes with the result code 0.

#include <QDialog>
#include <QImage>
#include <QList>

class QButtonGroup;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The dialog's widgets, by their object names.
struct CustomWhitePointDialogForm {
  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);

  QLabel* shoeSoleLabel = nullptr;
  QRadioButton* rbColorTemp = nullptr;
  QLineEdit* lEditColorTemp = nullptr;
  QLabel* label = nullptr;
  QRadioButton* rbXy = nullptr;
  QLineEdit* lEditX = nullptr;
  QLabel* label_2 = nullptr;
  QLineEdit* lEditY = nullptr;
  QDialogButtonBox* buttonBox = nullptr;
};

class CustomWhitePointDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CustomWhitePointDialog(QWidget* parent = nullptr);
  ~CustomWhitePointDialog() override;

  // The diagram as last painted: the plain picture, or with the marker.
  QImage picture() const { return picture_; }
  QList<double> point() const { return point_; }

 public slots:
  void accept() override;

 signals:
  void sgSetCustomWhitePoint(int whitePointTemp);
  void sgSetCustomWhitePoint(double whitePointX, double whitePointY);

 private slots:
  void on_lEditX_editingFinished();
  void on_lEditY_editingFinished();
  void on_lEditColorTemp_editingFinished();

 private:
  void updateWhitePoint();
  void drawWhitePointMarker();

  CustomWhitePointDialogForm ui_;
  QButtonGroup* group_ = nullptr;
  QList<double> point_;
  QImage picture_;
};
