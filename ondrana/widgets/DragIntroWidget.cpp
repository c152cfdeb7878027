#include "widgets/DragIntroWidget.h"
#include "common/Pictures.h"

#include "core/Product.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowKind.h"
#include "widgets/HelpOverlayForms.h"
#include "settings/HiddenMessages.h"
#include "widgets/WidgetResources.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSettings>
#include <QPushButton>
#include <QVBoxLayout>

DragIntroWidget::DragIntroWidget(QWidget* parent) : HelpOverlayPanel(parent, 240) {
  registerWidgetImages();
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("DragIntroForm"));
  setWindowTitle(tr("Form"));
  resize(684, 150);
  setMinimumHeight(150);
  setMaximumHeight(150);
  setStyleSheet(QStringLiteral("color: white;"));

  title_ = new QLabel(tr(" Help: How to use assets?"), this);
  title_->setObjectName(QStringLiteral("_titleLabel"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setStyleSheet(QStringLiteral("help_font"));
  close_ = helpoverlay::makeCloseButton(this);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(title_, 1);
  titleRow->addWidget(close_);

  image_ = new QLabel(this);
  image_->setObjectName(QStringLiteral("_imageLabel"));
  image_->setAlignment(Qt::AlignCenter);
  image_->setPixmap(pictures::pixmap(QStringLiteral(":/DragIntro-icon-30x48.png")));

  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("_messageLabel"));
  QFont small = message_->font();
  small.setPointSize(8);
  message_->setFont(small);
  message_->setStyleSheet(QStringLiteral("help_font"));
  message_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  message_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  message_->setWordWrap(true);
  message_->setScaledContents(false);
  showMessage();

  showAtStartup_ = new QCheckBox(tr("Show this window on startup"), this);
  showAtStartup_->setObjectName(QStringLiteral("_showAtStartupCheckBox"));
  showAtStartup_->setStyleSheet(QStringLiteral("help_font"));
  showAtStartup_->setChecked(true);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(6, 6, 6, 0);
  layout->addLayout(titleRow);
  layout->addWidget(image_);
  layout->addWidget(message_);
  layout->addWidget(showAtStartup_);

  title_->setText(Product::applicationName() + title_->text());
  QMetaObject::connectSlotsByName(this);
}

QString DragIntroWidget::settingsKey() { return QStringLiteral("Show Drag Intro"); }

bool DragIntroWidget::showAtStartup() { return HiddenMessages::openStore().value(settingsKey(), true).toBool(); }

void DragIntroWidget::showIntro() {
  emit sgDragIntroWidgetUpdate(true);
  showAtStartup_->setChecked(showAtStartup());
  fadeIn();
}

void DragIntroWidget::hideIntro() { fadeOut(); }

void DragIntroWidget::showMessage() {
  // No blank line above the message: the panel is as tall as the workflow
  // pane, and at the pane's width the printer workflows' message takes all
  // the lines the panel has.
  const QString assets = tr("        To configure your workflow drag and drop assets from the asset window on these "
                            "workflow buttons\n        or configure each step manually.");
  message_->setText(isDisplayWorkflow(RunningWorkflow::kind())
                        ? assets
                        : assets + tr(" To average printer measurements select multiple printer measurements and drag "
                                      "and drop them onto the measurement button."));
}

void DragIntroWidget::showEvent(QShowEvent* event) {
  showMessage();
  HelpOverlayPanel::showEvent(event);
}

void DragIntroWidget::fadeFinished(bool shown) { emit sgDragIntroWidgetUpdate(shown); }

void DragIntroWidget::on__showAtStartupCheckBox_stateChanged(int state) {
  QSettings store = HiddenMessages::openStore();
  store.setValue(settingsKey(), state == Qt::Checked);
  store.sync();
}

void DragIntroWidget::on__closeButton_clicked() { hideIntro(); }
