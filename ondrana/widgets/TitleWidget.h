#pragma once
// The instrument banner of the measurement pages: a picture of the
// instrument state beside a bold status text. The banner takes no input
// (it is built disabled); its colours are those of the last look set.

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class TitleWidgetForm;
}

class TitleWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TitleWidget(QWidget* parent = nullptr);
  ~TitleWidget() override;

  // A missing picture leaves the picture label empty.
  void setDevice(const QString& picturePath, const QString& text);
  void setDevicePicture(const QString& picturePath);
  void setStatusText(const QString& text);
  void setText(const QString& text) { setStatusText(text); }
  QString text() const;

  // The yellow strip with black text and the not-connected picture; the
  // blue strip with white text and the connected picture.
  void setNotReadyLook();
  void setReadyLook();
  // The look and the text of the three instrument states.
  void showNotConnected(const QString& instrumentName);
  void showReadyToMeasure(const QString& instrumentName);
  void showCalibrationNeeded(const QString& instrumentName);
  // One of the three above by the instrument's state.
  void showInstrumentState(const QString& instrumentName, bool connected, bool calibrated);

  static const QString& notReadyStyleSheet();
  static const QString& readyStyleSheet();
  // The green strip with black text of a step measured.
  static const QString& doneStyleSheet();
  // The instrument-state pictures every measuring page's banners show.
  static const QString& connectedPicture();
  static const QString& notConnectedPicture();

  QLabel* pictureLabel() const;
  QLabel* textLabel() const;

 private:
  std::unique_ptr<Ui::TitleWidgetForm> ui_;
};
