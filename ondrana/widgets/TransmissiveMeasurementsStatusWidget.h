#pragma once
// The status row of one measuring step of the film pages: a picture, the
// step's text and a "Measure Again" button. The page sets every state; the
// row only shows it (pending: grey text without the button; current: black
// text; done: its picture, black text and the button) and reports clicks.

#include <QPixmap>
#include <QWidget>

#include <memory>

namespace Ui {
class TransmissiveMeasurementsStatusForm;
}

class TransmissiveMeasurementsStatusWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TransmissiveMeasurementsStatusWidget(QWidget* parent = nullptr);
  ~TransmissiveMeasurementsStatusWidget() override;

  // The pending, current and done pictures; an empty path leaves its
  // picture. Nothing shown changes until the next state.
  void setPictures(const QString& pending, const QString& current, const QString& done);
  void setStatusText(const QString& text);
  // A row of the film measuring pages: their three arrow pictures, the
  // text, not measured.
  void setUpMeasurementRow(const QString& text);

  void setNotMeasured();
  void setCurrent();
  void setDone(bool done);
  // Greys a row whose step cannot be measured now; the button stays as it is.
  void setDisabled();
  void showPendingPicture();

  QString statusText() const;
  bool isMeasureAgainVisible() const;
  Ui::TransmissiveMeasurementsStatusForm& form() const { return *ui_; }

 signals:
  void sgMeasurementsStatusBtnClicked();

 public slots:
  void on_measureAgainBtn_clicked();

 private:
  void showPicture(const QPixmap& picture);

  std::unique_ptr<Ui::TransmissiveMeasurementsStatusForm> ui_;
  QPixmap pending_;
  QPixmap current_;
  QPixmap done_;
};
