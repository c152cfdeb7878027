#pragma once
// The status row of one measurement step: a picture, a text and a
// "Measure Again" button, in three looks: not measured (grey text, no
// button), measured and active (white text, the button shown).

#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

class TransmissiveMeasurementsStatusWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TransmissiveMeasurementsStatusWidget(QWidget* parent = nullptr);

  // The not-measured, measured and active pictures; an empty path leaves
  // its picture.
  void loadPictures(const QString& notMeasured, const QString& measured, const QString& active);
  void setActive(bool active);
  void setMeasured();
  void setNotMeasured();
  void setText(const QString& text);

  QString text() const;
  bool isMeasureAgainVisible() const;

 signals:
  void sgMeasurementsStatusBtnClicked();

 private:
  void showLook(const QPixmap& picture, const QString& textStyle, bool button);

  QLabel* picture_ = nullptr;
  QLabel* text_ = nullptr;
  QPushButton* measureAgain_ = nullptr;
  QPixmap notMeasured_;
  QPixmap measured_;
  QPixmap active_;
};
