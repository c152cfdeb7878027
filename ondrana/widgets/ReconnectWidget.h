#pragma once
// The measurement pages' panel for an instrument the program does not see:
// a banner, a hint and a Reconnect button that starts a connection reset.

#include <QPointer>
#include <QWidget>

class IDeviceStatus;
class QHBoxLayout;
class QPushButton;
class TitleWidget;

class ReconnectWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ReconnectWidget(QWidget* parent = nullptr);

  // Must be set before the button is pressed; the reset polls it.
  void setDeviceStatus(IDeviceStatus* status);
  IDeviceStatus* deviceStatus() const { return status_; }

 public slots:
  void on_reconnectButton_clicked();

 private:
  QPointer<IDeviceStatus> status_;
  TitleWidget* titleWidget_ = nullptr;
  QPushButton* reconnectButton_ = nullptr;
  QHBoxLayout* reconnectLayout_ = nullptr;
};
