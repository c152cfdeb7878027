/*
 * Drives a device reset as a chain of timed steps that leave the event loop running.
 * resetDeviceConnection creates the trigger file, releaseTrigger removes it after the hold, and
 * checkTimerSlot then looks at the device status once a second until it is online or the time is
 * up. The run constructor starts this chain itself and builds no button or label, while the offer
 * constructor builds them and waits for a click. The methods shared by both forms therefore test
 * these pointers before use.
 */
#include "widgets/KvDReconnectWidget.h"
#include "common/Pictures.h"

#include "core/Product.h"
#include "widgets/DeviceStatus.h"
#include "Folders.h"
#include "widgets/InstrumentWidgetResources.h"
#include "settings/MessagePresenter.h"
#include "settings/Tracker.h"
#include "settings/Utilities.h"
#include "widgets/WaitingSpinnerWidget.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A steady clock is not moved when the system time is set, so such a change cannot shorten or
// stretch the wait.
qint64 steadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Creates the trigger without following a link planted at its name, private
// to the user. The runtime folder is the user's own, never the shared
// temporary folder where anyone could place that name first.
bool createTriggerFile(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  // Without O_EXCL a file already at this path is opened and counts as success, so a leftover
  // trigger does not block a new reset. Nothing is written to it. O_CLOEXEC keeps the descriptor
  // from programs started meanwhile.
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  ::close(fd);
  return true;
}

} // namespace

// Passing nullptr as the second argument selects this constructor, not the bool one, and so starts
// a reset at once. No status signal is connected here; the device's return is noticed by polling
// alone.
KvDReconnectWidget::KvDReconnectWidget(IDeviceStatus* status, QWidget* parent)
    : QWidget(nullptr), status_(status), resetButtonForm_(true) {
  // Without a parent the spinner belongs to this widget, so it is not lost.
  registerInstrumentWidgetImages();
  spinner_ = new WaitingSpinnerWidget(parent ? parent : this, true, false);
  setVisible(true);
  showResetNotice();
  spinner_->start();
  resetDeviceConnection();
}

KvDReconnectWidget::KvDReconnectWidget(IDeviceStatus* status, bool resetButtonForm)
    : QWidget(nullptr), status_(status), resetButtonForm_(resetButtonForm) {
  const QString name = Product::applicationName();
  connectText_ = resetButtonForm
                     ? tr("Reset Device")
                     : tr("Connect your device and wait for about 30 seconds. If %1 still does not see the device, "
                          "click \u2018Reconnect'")
                           .arg(name);
  resettingText_ = tr("Resetting device connection. Please wait...");
  registerInstrumentWidgetImages();
  spinner_ = new WaitingSpinnerWidget(this, true, false);
  buildLayout();
  // An explicit hide also keeps the widget hidden when a parent it is later placed in is shown.
  setVisible(false);
  if (status_)
    connect(status_, &IDeviceStatus::deviceStatusChanged, this, &KvDReconnectWidget::onDeviceStatusChanged);
}

KvDReconnectWidget::~KvDReconnectWidget() {
  // A trigger left behind would keep the instruments away for good.
  if (triggerTimer_ && triggerTimer_->isActive())
    QFile::remove(triggerFilePath());
}

void KvDReconnectWidget::buildLayout() {
  button_ = new QPushButton(this);
  button_->setObjectName(QStringLiteral("reconnectButton"));
  button_->setStyleSheet(QStringLiteral("btn_workflow"));
  label_ = new QLabel(this);
  if (resetButtonForm_) {
    label_->setText(tr("Reset Device"));
    label_->setAlignment(Qt::AlignTop);
    button_->setFlat(true);
    button_->setIcon(pictures::icon(QStringLiteral(":/Qeg2style/LandingPage/reset_device.png")));
    button_->setIconSize(QSize(38, 30));
    button_->setFixedSize(35, 35);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(button_, 0, Qt::AlignHCenter);
    auto* labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(30, 0, 20, 0);
    labelRow->addWidget(label_, 0, Qt::AlignHCenter);
    column->addLayout(buttonRow);
    column->addLayout(labelRow);
  } else {
    auto* row = new QHBoxLayout(this);
    row->setSpacing(4);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignTop);
    row->setSizeConstraint(QLayout::SetMinAndMaxSize);
    auto* mark = new QLabel(this);
    mark->setObjectName(QStringLiteral("markLabel"));
    mark->setPixmap(pictures::pixmap(QStringLiteral(":/glossycheckred.png")));
    label_->setText(connectText_);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button_->setText(QStringLiteral(" %1 ").arg(tr("Reconnect")));
    row->addWidget(mark);
    row->addWidget(label_);
    row->addWidget(button_);
  }
  label_->setObjectName(QStringLiteral("reconnectLabel"));
  // Connected by hand. Do not add connectSlotsByName to this class as well: the button's object
  // name fits the slot's name, and each click would then start two resets.
  connect(button_, &QPushButton::clicked, this, &KvDReconnectWidget::on_reconnectButton_clicked);
}

// In the offer forms the text lasts until showConnectText next puts connectText_ back; in the run
// form there is no label and the call does nothing.
void KvDReconnectWidget::setMessage(const QString& text) {
  if (!label_)
    return;
  label_->setText(text);
  label_->setVisible(!text.isEmpty());
}

QString KvDReconnectWidget::triggerFilePath() { return vdt::desktop::runtimeFolder() + QStringLiteral("/kvd"); }

// Replace the clock before polling starts: pollStartedMs_ is read from the clock then in use, and
// a difference between two clocks would make the time limit meaningless.
void KvDReconnectWidget::setClock(Clock clock) { clock_ = std::move(clock); }

qint64 KvDReconnectWidget::now() const { return clock_ ? clock_() : steadyMilliseconds(); }

void KvDReconnectWidget::onDeviceStatusChanged() {
  // status_ becomes null when the status object is destroyed, and the device then counts as
  // offline.
  const bool online = status_ && status_->isDeviceOnline();
  // The reset form only enables or disables its button here; the reconnect form also shows itself
  // while offline and hides when online.
  if (resetButtonForm_) {
    if (button_)
      button_->setEnabled(!online);
  } else {
    setVisible(!online);
    if (button_)
      button_->setEnabled(!online);
    showConnectText();
  }
  if (online)
    stopSpinner();
}

void KvDReconnectWidget::on_reconnectButton_clicked() {
  // Disabled before the notice and processEvents below, either of which may let events through, so
  // that a second click cannot start a reset inside this one.
  if (button_)
    button_->setEnabled(false);
  showResetNotice();
  if (!resetButtonForm_ && label_) {
    label_->setWordWrap(false);
    label_->setText(resettingText_);
  }
  // Lets the disabled button and the new text be painted before the reset begins.
  QCoreApplication::processEvents();
  if (spinner_)
    spinner_->start();
  resetDeviceConnection();
}

void KvDReconnectWidget::showResetNotice() {
  Utilities::showMessageWithDontAsk(
      tr("This procedure will reset your device connection and will take 30-45 seconds to complete. Please leave "
         "your device connected during this process."),
      QString(), QCoreApplication::translate("Utilities", "Don't show me this message again."));
}

void KvDReconnectWidget::resetDeviceConnection() {
  if (TrackerHolder* tracker = Tracker::instance())
    tracker->postButtonClicked(tr("Reset Device"));
  // Ends the wait of an earlier reset, which could otherwise run out and show its warning while
  // the new trigger is being held.
  if (pollTimer_)
    pollTimer_->stop();
  if (!createTriggerFile(triggerFilePath())) {
    qDebug() << "Could not create trigger file";
    // Without a trigger there is nothing to hold, but the device may still come back by itself, so
    // the wait begins at once and ends in the usual way.
    startPolling();
    return;
  }
  // Held with a timer, not a sleep: the device services (in this process,
  // for the simulated instruments) must get to see the file meanwhile.
  if (!triggerTimer_) {
    triggerTimer_ = new QTimer(this);
    triggerTimer_->setSingleShot(true);
    triggerTimer_->setInterval(kTriggerHoldMs);
    connect(triggerTimer_, &QTimer::timeout, this, &KvDReconnectWidget::releaseTrigger);
  }
  // Starting a running timer begins its interval again, so a repeated reset holds the file for the
  // full 5 seconds from now.
  triggerTimer_->start();
}

// Also callable before the hold is over. Stopping the timer then prevents a second removal, and
// polling starts whether or not the file could be removed.
void KvDReconnectWidget::releaseTrigger() {
  if (triggerTimer_)
    triggerTimer_->stop();
  if (QFile::remove(triggerFilePath()))
    qDebug() << "File successfully deleted";
  else
    qDebug() << "Error deleting file";
  startPolling();
}

void KvDReconnectWidget::startPolling() {
  if (!pollTimer_) {
    pollTimer_ = new QTimer(this);
    pollTimer_->setInterval(kPollIntervalMs);
    connect(pollTimer_, &QTimer::timeout, this, &KvDReconnectWidget::checkTimerSlot);
  }
  // The 45 seconds count from here, after the 5-second hold, so a failed reset takes about 50
  // seconds from its start to the warning.
  pollStartedMs_ = now();
  pollTimer_->start();
}

void KvDReconnectWidget::stopSpinner() {
  if (spinner_)
    spinner_->stop();
}

void KvDReconnectWidget::showConnectText() {
  if (!label_)
    return;
  label_->setWordWrap(true);
  label_->setText(connectText_);
}

void KvDReconnectWidget::checkTimerSlot() {
  if (status_ && status_->isDeviceOnline()) {
    stopSpinner();
    if (pollTimer_)
      pollTimer_->stop();
    return;
  }
  // Exactly 45000 ms still counts as waiting: with a start at 10000, a poll at 55000 returns here
  // and one at 56000 gives up.
  if (now() - pollStartedMs_ <= kGiveUpAfterMs)
    return;
  // Spinner and timer are stopped before the warning, so a tick arriving while it is open cannot
  // raise a second one. The button is enabled again to allow another try.
  stopSpinner();
  if (pollTimer_)
    pollTimer_->stop();
  if (button_)
    button_->setEnabled(true);
  showConnectText();
  showGiveUpWarning();
}

// Lets a caller that already knows the connection failed reach the same end state without the
// wait. If the device is online after all, nothing changes.
void KvDReconnectWidget::connectionFailedNotice() {
  if (status_ && status_->isDeviceOnline())
    return;
  stopSpinner();
  if (button_)
    button_->setEnabled(true);
  showConnectText();
  showGiveUpWarning();
}

void KvDReconnectWidget::showGiveUpWarning() {
  const QString name = Product::applicationName();
  MessagePresenter::warning(this, name,
                            tr("%1 cannot find a connected device. Leave your device connected and restart your "
                               "computer. If the device does not connect after the restart, please call "
                               "Application Support.")
                                .arg(name));
}
