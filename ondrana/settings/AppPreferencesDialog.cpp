/*
 * Builds the settings dialog in code and keeps one choice, whether the tray application starts
 * with the system, in QSettings. The constructor lays out the widgets and ties the buttons to
 * their handlers; it does not read the setting. The stored value is loaded whenever the dialog is
 * shown and written back only through OK, so a change that was cancelled is gone the next time the
 * dialog opens.
 */
#include "settings/AppPreferencesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

AppPreferencesDialog::AppPreferencesDialog(QWidget* parent) : QDialog(parent) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("AppPreferencesForm"));
  resize(453, 228);
  setStyleSheet(QStringLiteral("setuppage"));
  // The texts are looked up under the context "AppPreferencesForm", which is not the class name;
  // tr() would search another context and miss the translations.
  setWindowTitle(QCoreApplication::translate("AppPreferencesForm", "Settings"));

  auto* verticalLayout = new QVBoxLayout(this);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  auto* reminderLayout = new QVBoxLayout;
  reminderLayout->setObjectName(QStringLiteral("ProfileReminderVLayout_2"));
  reminderLayout->setSpacing(10);
  {
    // Only the bottom margin is changed; the other three keep what the style gave them.
    const QMargins m = reminderLayout->contentsMargins();
    reminderLayout->setContentsMargins(m.left(), m.top(), m.right(), 10);
  }

  auto* heading = new QLabel(this);
  heading->setObjectName(QStringLiteral("LauchOptions"));
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setWeight(75);
  heading->setFont(bold);
  heading->setStyleSheet(QStringLiteral("noneexpandablebutton"));
  heading->setText(QCoreApplication::translate("AppPreferencesForm", "Tray:"));
  reminderLayout->addWidget(heading);

  auto* explanationLayout = new QHBoxLayout;
  explanationLayout->setObjectName(QStringLiteral("horizontalLayout"));
  explanationLayout->setContentsMargins(25, 0, 0, 0);
  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("label"));
  // Wrapping makes the label's height depend on its width, which is why the dialog's height is
  // worked out again once the layout is complete.
  label->setWordWrap(true);
  label->setText(QCoreApplication::translate(
      "AppPreferencesForm",
      "The Profile Reminder and Ambient Light Monitoring functions require the Ondrana Tray application to run "
      "continuously in the background. Enabling either of these features will launch the Tray and configure it to "
      "launch automatically at system startup.\n\nIf you are using Ambient Light Monitoring, the Ondrana Tray "
      "application will keep a connection open to the VaZorezor Ido device. This may prevent third party "
      "applications from connecting to the VaZorezor Ido."));
  explanationLayout->addWidget(label);
  reminderLayout->addLayout(explanationLayout);

  auto* checkLayout = new QHBoxLayout;
  checkLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
  checkLayout->setSpacing(0);
  checkLayout->setContentsMargins(25, 0, 0, 0);
  checkBox_ = new QCheckBox(this);
  checkBox_->setObjectName(QStringLiteral("launchTrayAtStartupChkBox"));
  checkBox_->setStyleSheet(QStringLiteral("font:bold 11px;\ncolor: rgb(255, 255, 255);"));
  checkBox_->setText(QCoreApplication::translate("AppPreferencesForm", "Start Tray on system startup"));
  checkLayout->addWidget(checkBox_);
  // The expanding spacer takes the spare width and keeps the check box at the left.
  checkLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  reminderLayout->addLayout(checkLayout);
  // The inner layouts are created without a parent; adding them here hands the whole branch to the
  // dialog's layout, which deletes it.
  verticalLayout->addLayout(reminderLayout);

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("line_2"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Raised);
  line->setStyleSheet(QStringLiteral("imageline"));
  verticalLayout->addWidget(line);

  buttonBox_ = new QDialogButtonBox(this);
  // The name is part of the wiring: connectSlotsByName() matches it with the on_buttonBox_
  // handlers, so renaming one without the other would leave OK without saving.
  buttonBox_->setObjectName(QStringLiteral("buttonBox"));
  buttonBox_->setOrientation(Qt::Horizontal);
  buttonBox_->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttonBox_->setStyleSheet(QStringLiteral("setuppage"));
  verticalLayout->addWidget(buttonBox_);

  // The word-wrapped explanation needs more height than the form gives it
  // with larger system fonts.
  resize(width(), std::max(height(), verticalLayout->totalHeightForWidth(width())));

  connect(buttonBox_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Has to come after the widgets are created and named, since it searches the children that exist
  // at this moment.
  QMetaObject::connectSlotsByName(this);
}

void AppPreferencesDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // With nothing stored yet the box appears ticked, but the default is not written until OK is
  // pressed.
  checkBox_->setChecked(QSettings().value(QLatin1String(kLaunchTrayAtStartupKey), true).toBool());
}

void AppPreferencesDialog::on_buttonBox_accepted() {
  {
    // The block ends the settings object before the dialog is closed below.
    QSettings settings;
    settings.setValue(QLatin1String(kLaunchTrayAtStartupKey), checkBox_->isChecked());
  }
  accept();
}

void AppPreferencesDialog::on_buttonBox_rejected() { reject(); }
