#pragma once
// Resets the connection between the program and the instrument framework's
// device services: a trigger file the services watch, held for 5 seconds,
// then up to 45 seconds of waiting for the instrument to come back, with a
// busy spinner. The offer forms add the button and text that start it: the
// landing page's "Reset Device" icon button, or the measurement pages'
// notice shown while their instrument is offline.

// The guarded spinner pointer below needs the whole class.
#include "widgets/WaitingSpinnerWidget.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class IDeviceStatus;
class QLabel;
class QPushButton;
class QTimer;

class KvDReconnectWidget : public QWidget {
  Q_OBJECT
 public:
  // Run form: the reset starts at once; the spinner turns over parent. The
  // widget itself has no parent: callers put it in a layout of theirs.
  KvDReconnectWidget(IDeviceStatus* status, QWidget* parent);
  // Offer form, hidden until the status says the instrument is offline.
  KvDReconnectWidget(IDeviceStatus* status, bool resetButtonForm);
  ~KvDReconnectWidget() override;

  // The label shows the text and is visible only when it is not empty.
  void setMessage(const QString& text);

  // The trigger file: "kvd" in the user's private runtime folder.
  static QString triggerFilePath();
  static constexpr int kTriggerHoldMs = 5000;
  static constexpr int kPollIntervalMs = 1000;
  static constexpr qint64 kGiveUpAfterMs = 45000;

  // Milliseconds of a monotonic clock; tests replace it. Empty restores the
  // steady clock.
  using Clock = std::function<qint64()>;
  void setClock(Clock clock);

  QPushButton* button() const { return button_; }
  QLabel* label() const { return label_; }
  WaitingSpinnerWidget* spinner() const { return spinner_; }
  QTimer* triggerTimer() const { return triggerTimer_; }
  QTimer* pollTimer() const { return pollTimer_; }
  bool isResetButtonForm() const { return resetButtonForm_; }

 public slots:
  void onDeviceStatusChanged();
  void on_reconnectButton_clicked();
  void connectionFailedNotice();
  void checkTimerSlot();
  // Ends the 5-second hold: removes the trigger file and starts polling.
  void releaseTrigger();

 private:
  void buildLayout();
  void showResetNotice();
  void resetDeviceConnection();
  void startPolling();
  void stopSpinner();
  void showConnectText();
  void showGiveUpWarning();
  qint64 now() const;

  QPointer<IDeviceStatus> status_;
  bool resetButtonForm_ = true;
  QPointer<WaitingSpinnerWidget> spinner_;
  QLabel* label_ = nullptr;
  QPushButton* button_ = nullptr;
  QString connectText_;
  QString resettingText_;
  QTimer* triggerTimer_ = nullptr;
  QTimer* pollTimer_ = nullptr;
  qint64 pollStartedMs_ = 0;
  Clock clock_;
};
