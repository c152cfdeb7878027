#include "widgets/HeadsUpHelpWidget.h"
#include "common/Pictures.h"

#include "core/Product.h"
#include "widgets/HelpOverlayForms.h"
#include "settings/HiddenMessages.h"
#include "widgets/WidgetResources.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSettings>
#include <QPushButton>
#include <QVBoxLayout>

HeadsUpHelpWidget::HeadsUpHelpWidget(QWidget* parent) : HelpOverlayPanel(parent, 200) {
  registerWidgetImages();
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("OptimizeGuiHintForm"));
  setWindowTitle(tr("Form"));
  setMinimumHeight(150);
  setStyleSheet(QStringLiteral("color: white;"));

  close_ = helpoverlay::makeCloseButton(this);
  title_ = new QLabel(tr("%1 Help"), this);
  title_->setObjectName(QStringLiteral("_titleLabel"));
  title_->setAlignment(Qt::AlignCenter);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(close_);
  titleRow->addWidget(title_, 1);

  auto headline = [this](const char* name, const QString& text, bool tall) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("headline"));
    if (tall)
      label->setMinimumHeight(30);
    return label;
  };
  QLabel* lblTitle = headline("lblTitle", tr("Patch generation for profile optimization"), false);
  lblTitle->setAlignment(Qt::AlignCenter);
  QLabel* lblLine1 = headline("lblLine1", tr("1. Select an ICC profile for optimization"), true);
  QLabel* lblLine2 = headline("lblLine2", tr("2. Select source for patches"), true);

  auto* legend = new QWidget(this);
  legend->setObjectName(QStringLiteral("legendWidget"));
  legend->setMinimumHeight(70);
  auto* grid = new QGridLayout(legend);
  grid->setContentsMargins(0, 0, 0, 0);
  const struct {
    const char* picture;
    QString text;
  } rows[] = {{":/IconAllPatches_20x11.png", tr("Sum of all patches")},
              {":/IconGenPatches_15x11.png", tr("Smart patch generation")},
              {":/IconSpotColors_9x13.png", tr("Patches from spot colors")},
              {":/Icon_Image.png", tr("Patches from image")}};
  int row = 0;
  for (const auto& r : rows) {
    auto* picture = new QLabel(legend);
    picture->setFixedWidth(25);
    picture->setPixmap(pictures::pixmap(QLatin1String(r.picture)));
    grid->addWidget(picture, row, 0);
    grid->addWidget(new QLabel(r.text, legend), row, 1);
    ++row;
  }

  QLabel* lblLine3 = headline("lblLine3", tr("3. Adjust number of patches"), true);
  showAtStartup_ = new QCheckBox(tr("Show this window on startup"), this);
  showAtStartup_->setObjectName(QStringLiteral("_showAtStartupCheckBox"));
  showAtStartup_->setChecked(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(titleRow);
  layout->addWidget(lblTitle);
  layout->addWidget(lblLine1);
  layout->addWidget(lblLine2);
  layout->addWidget(legend);
  layout->addWidget(lblLine3);
  layout->addWidget(showAtStartup_);

  title_->setText(title_->text().arg(Product::applicationName()));
  QMetaObject::connectSlotsByName(this);
}

void HeadsUpHelpWidget::showHelp() {
  showAtStartup_->setChecked(isHelpEnabled());
  fadeIn();
}

void HeadsUpHelpWidget::hideHelp() { fadeOut(); }

bool HeadsUpHelpWidget::isHelpEnabled() const {
  if (settingsKey.isEmpty())
    return true;
  return HiddenMessages::openStore().value(settingsKey, true).toBool();
}

void HeadsUpHelpWidget::on__showAtStartupCheckBox_stateChanged(int state) {
  if (settingsKey.isEmpty())
    return;
  QSettings store = HiddenMessages::openStore();
  store.setValue(settingsKey, state == Qt::Checked);
  store.sync();
}

void HeadsUpHelpWidget::on__closeButton_clicked() { hideHelp(); }
