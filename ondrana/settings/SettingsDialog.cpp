/*
 * Builds the settings window from up to three pages: usage data, product information and tools.
 * There is no apply step: a click on a page acts at once on the stored settings, the tracker, the
 * hidden messages or a folder, and the dialog's button merely closes it. Buttons are mostly
 * connected by object name, so the names set in the constructors must match the on_..._clicked
 * slots.
 */
#include "settings/SettingsDialog.h"

#include "core/Product.h"
#include "settings/DarkTableStyle.h"
#include "core/FolderUtils.h"
#include "settings/HiddenMessages.h"
#include "settings/OndranaSettings.h"
#include "settings/ProductInfo.h"
#include "settings/Tracker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One context for both calls: the message list is fetched with it when the page is built and
// handed back with it when the messages are restored.
const char* const kToolsContext = "SettingsToolsTab";

QLabel* explanation(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPointSize(10);
  label->setFont(font);
  label->setWordWrap(true);
  return label;
}

} // namespace

// ---- Usage data

SettingsAnalyticsTab::SettingsAnalyticsTab(QWidget* parent, TrackerHolder* tracker)
    : QWidget(parent), checkBox_(new QCheckBox(this)), tracker_(tracker) {
  resize(590, 426);
  checkBox_->setObjectName(QStringLiteral("analyticsCheckBox"));
  // Shows the stored choice at the time the page is built; a change made elsewhere while it is
  // open does not appear.
  checkBox_->setChecked(OndranaSettings::instance()->allowAnalytics());
  QLabel* label = explanation(tr("Enable Korvel to collect anonymous usage data for analytics and diagnostic purposes. "
                                 "The data is anonymized and does not include any image data."),
                              this);
  label->setMinimumHeight(100);
  auto* row = new QHBoxLayout;
  row->addWidget(checkBox_);
  row->addWidget(label, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addStretch(1);
  // clicked() comes from a user's click and not from setChecked(), so loading the stored choice
  // neither writes it back nor touches the tracker.
  connect(checkBox_, &QCheckBox::clicked, this, &SettingsAnalyticsTab::onCheckBoxClicked);
}

void SettingsAnalyticsTab::onCheckBoxClicked(bool checked) {
  OndranaSettings::instance()->setAllowAnalytics(checked);
  // Without a tracker in the build the holder does nothing: only the stored
  // choice changes.
  TrackerHolder* holder = tracker_ ? tracker_ : Tracker::instance();
  holder->setTrackingEnabled(checked);
}

// ---- Tools

SettingsToolsTab::SettingsToolsTab(QWidget* parent)
    : QWidget(parent), messages_(HiddenMessages::restorableMessages(kToolsContext)) {
  resize(563, 426);
  auto* restore = new QPushButton(tr("Show All Messages"), this);
  // Must stay in step with on_restoreMsgsBtn_clicked, as "showLogsBtn" must with its slot; no
  // explicit connect() backs them up.
  restore->setObjectName(QStringLiteral("restoreMsgsBtn"));
  restore->setMinimumWidth(107);
  QLabel* restoreLabel = explanation(tr("Click to restore hidden messages and dialogs."), this);
  restoreLabel->setMinimumHeight(100);
  auto* logs = new QPushButton(tr("Open Logging Folder"), this);
  logs->setObjectName(QStringLiteral("showLogsBtn"));
  QLabel* logsLabel = explanation(tr("Click to open the folder containing application logs."), this);

  auto* layout = new QVBoxLayout(this);
  auto* first = new QHBoxLayout;
  first->addWidget(restore);
  first->addWidget(restoreLabel, 1);
  auto* second = new QHBoxLayout;
  second->addWidget(logs);
  second->addWidget(logsLabel, 1);
  layout->addLayout(first);
  layout->addLayout(second);
  layout->addStretch(1);
  // Runs last because it searches the children that exist now; a button added below this call
  // would stay unconnected.
  QMetaObject::connectSlotsByName(this);
}

void SettingsToolsTab::on_restoreMsgsBtn_clicked() {
  // Opened anew for each click, while messages_ is the list made when the page was built.
  QSettings store = HiddenMessages::openStore();
  HiddenMessages::showAll(store, messages_, kToolsContext);
}

void SettingsToolsTab::on_showLogsBtn_clicked() {
  FolderUtils* folders = FolderUtils::instance();
  folders->revealInFinder(folders->logFolder());
}

// ---- The dialog

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent), tabWidget_(new QTabWidget(this)), buttonBox_(new QDialogButtonBox(this)) {
  setWindowTitle(tr("Settings Dialog"));
  resize(750, 426);
  // A widget has one style sheet and a second setStyleSheet() would replace the first, so the
  // table style and the tab rules are joined in one string. Child widgets, and so the pages,
  // inherit it.
  setStyleSheet(darkTableStyle() +
                QStringLiteral("QTabWidget, QTabWidget::pane{background-color: rgb(100,100,100);}"
                               "QTabBar{background-color: rgb(100,100,100);}"
                               "QTabBar::tab{background-color: rgb(80,80,80); padding: 6px 14px;}"
                               "QTabBar::tab:selected{background-color: rgb(100,100,100);}"));
  tabWidget_->setObjectName(QStringLiteral("tabWidget"));
  buttonBox_->setObjectName(QStringLiteral("buttonBox"));
  buttonBox_->setOrientation(Qt::Horizontal);
  buttonBox_->setStandardButtons(QDialogButtonBox::Close);

  // The pages are made without a parent; addTab() gives them to the tab widget, which then owns
  // them.
  if (Product::allowsUsageTracking())
    tabWidget_->addTab(new SettingsAnalyticsTab, tr("Analytics"));
  tabWidget_->addTab(new SettingsGeneralTab, tr("General"));
  tabWidget_->addTab(new SettingsToolsTab, tr("Tools"));
  // The first page is Analytics where usage tracking is allowed and General otherwise, so the
  // index does not stand for a fixed page.
  tabWidget_->setCurrentIndex(0);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabWidget_);
  layout->addWidget(buttonBox_);
  QMetaObject::connectSlotsByName(this);
}

void SettingsDialog::on_buttonBox_clicked(QAbstractButton* button) {
  // The box's rejected() signal is not connected here, so this slot is what makes the Close button
  // work. Comparing the pointer keeps other buttons, if some are added, from closing the dialog.
  if (button == buttonBox_->button(QDialogButtonBox::Close))
    close();
}
