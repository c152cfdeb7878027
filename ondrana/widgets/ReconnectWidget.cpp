/*
 * Builds a fixed column of banner, warning picture, hint and button, with an empty row beneath the
 * button. A click creates a KvDReconnectWidget from the stored device status and puts it into that
 * row. The click reaches its slot by object name, not through an explicit connect.
 */
#include "widgets/ReconnectWidget.h"
#include "common/Pictures.h"

#include "widgets/DeviceStatus.h"
#include "widgets/InstrumentWidgetResources.h"
#include "widgets/KvDReconnectWidget.h"
#include "widgets/TitleWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ReconnectWidget::ReconnectWidget(QWidget* parent) : QWidget(parent) {
  registerInstrumentWidgetImages();
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ReconnectWidgetForm"));
  resize(432, 663);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("widget_11"));
  // The QWidget selector also reaches the panel's descendants, so the banner and the button set
  // their own colours further down.
  panel->setStyleSheet(QStringLiteral("QWidget { background-color: rgb(100,100,100);}"));
  outer->addWidget(panel);
  auto* column = new QVBoxLayout(panel);

  titleWidget_ = new TitleWidget(panel);
  titleWidget_->setObjectName(QStringLiteral("reconnectTitleWidget"));
  titleWidget_->setMinimumHeight(45);
  titleWidget_->setDevice(QStringLiteral(":/Transmissive/InstrumentStatus_NotConnected.png"),
                          tr("Connect your instrument"));
  titleWidget_->setStyleSheet(
      QStringLiteral("QWidget { background-color : rgb(255,212,0); color : black;border-radius: 5px;}"));
  column->addWidget(titleWidget_);

  auto* warning = new QLabel(panel);
  warning->setObjectName(QStringLiteral("warningLabel"));
  warning->setPixmap(pictures::pixmap(QStringLiteral(":/Transmissive/yellowwarning.png")));
  warning->setAlignment(Qt::AlignCenter);
  warning->setScaledContents(false);
  column->addWidget(warning);

  auto* hint = new QLabel(
      tr("Connect your device and wait 30\nseconds. If Ondrana still does not see the device,\nclick Reconnect"),
      panel);
  hint->setObjectName(QStringLiteral("label_6"));
  hint->setAlignment(Qt::AlignCenter);
  column->addWidget(hint);

  reconnectButton_ = new QPushButton(tr("Reconnect"), panel);
  // The name must match the middle part of on_reconnectButton_clicked(); renaming either one alone
  // leaves the button without effect.
  reconnectButton_->setObjectName(QStringLiteral("reconnectButton"));
  reconnectButton_->setMaximumWidth(150);
  QFont font = reconnectButton_->font();
  font.setPointSize(10);
  reconnectButton_->setFont(font);
  reconnectButton_->setStyleSheet(
      QStringLiteral("QPushButton{background-color: rgb(137,137,137); border: 1px solid #6593cf;\tborder-radius: "
                     "3px;border-color: transparent; color: white; width:100px; height: 20px;}"));
  column->addWidget(reconnectButton_, 0, Qt::AlignHCenter);

  reconnectLayout_ = new QHBoxLayout;
  reconnectLayout_->setObjectName(QStringLiteral("reconnectLayout"));
  column->addLayout(reconnectLayout_);
  // Takes up the spare height, so the column stays at the top and a run widget appears directly
  // under the button.
  column->addStretch(1);

  // Looks the children up by name, so it has to come after the button has been created, named and
  // placed under this widget.
  QMetaObject::connectSlotsByName(this);
}

// Held in a QPointer: the status is not owned, and the pointer turns null if the status object is
// destroyed first.
void ReconnectWidget::setDeviceStatus(IDeviceStatus* status) { status_ = status; }

void ReconnectWidget::on_reconnectButton_clicked() {
  // The spinner turns over the button; the run widget sits below it.
  auto* run = new KvDReconnectWidget(status_, reconnectButton_);
  // Adding it to the row makes the panel its parent, so it is deleted with the panel at the
  // latest.
  reconnectLayout_->addWidget(run);
  run->show();
}
