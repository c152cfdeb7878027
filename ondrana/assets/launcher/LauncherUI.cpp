/*
 * Builds the strip's widgets from the model's records and keeps the labels, menu actions and check
 * boxes in the order of those records, so that one index means the same application in each list.
 * Stored flags go into the records first; the labels take their visibility from the records, and
 * the check boxes take their state from the labels. A change by the user goes to the label and its
 * record, and the records are what is written to the store. A refresh searches again, stores the
 * new flags and rebuilds the widgets inside the same main layout.
 */
#include "assets/launcher/LauncherUI.h"
#include "common/Pictures.h"

#include "assets/launcher/LauncherLabel.h"
#include "assets/launcher/LauncherModel.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QWidgetAction>

// At file scope: Q_INIT_RESOURCE names the resource files' initialisers.
static void initLauncherResources() {
  // Resources linked in from a static library may stay unregistered unless their initialisers are
  // called, so this has to run before the pictures under ":/" are loaded.
  Q_INIT_RESOURCE(whitelist);
  Q_INIT_RESOURCE(launcher);
}

namespace {

const char* const kArray = "Applications To Launch";

// QSettings can be neither copied nor moved. This must stay a single return of a temporary, which
// C++17 builds directly in the caller; a named local would not compile.
QSettings launcherStore() { return QSettings(QStringLiteral("Korvel"), QStringLiteral("Ondrana")); }

} // namespace

LauncherUI::LauncherUI(LauncherModel* model, QWidget* labelParent) : model_(model), labelParent_(labelParent) {
  init();
  createUIObjects();
}

LauncherUI::~LauncherUI() {
  saveAttributes();
  cleanup();
  // The frame's bar holds the layout once it has taken it.
  if (!mainLayout_->parent()) delete mainLayout_;
}

void LauncherUI::init() {
  iconSize_ = 32;
  mainLayout_ = new QHBoxLayout;
  mainLayout_->setContentsMargins(0, 0, 0, 0);
  mainLayout_->setSpacing(5);
  mainLayout_->addStretch(0);
}

// The order matters: labels take the flags just loaded into the records, and the check boxes are
// made one per label from the labels' state.
void LauncherUI::createUIObjects() {
  loadAttributes();
  createAppLabels();
  createMenuLabel();
  createMenuActions();
  createRefreshAction();
}

void LauncherUI::loadAttributes() {
  QSettings store = launcherStore();
  bool stored = false;
  for (const QString& group : store.childGroups())
    if (group.compare(QLatin1String(kArray), Qt::CaseInsensitive) == 0) stored = true;
  if (!stored) return;
  // A later element replaces an earlier one with the same appID, and an appID without a record has
  // no effect. Records without a stored flag keep the one the search gave them.
  QMap<QString, bool> shown;
  const int size = store.beginReadArray(QLatin1String(kArray));
  for (int i = 0; i < size; ++i) {
    store.setArrayIndex(i);
    shown.insert(store.value(QStringLiteral("appID")).toString(), store.value(QStringLiteral("appVisible")).toBool());
  }
  store.endArray();
  for (AppInfo& app : *model_->getInfo())
    if (shown.contains(app.appID)) app.visible = shown.value(app.appID);
}

void LauncherUI::saveAttributes() {
  QSettings store = launcherStore();
  // No size is given, so QSettings derives it from the highest index written. Elements left over
  // from a longer list lie beyond that size and are not read back.
  store.beginWriteArray(QLatin1String(kArray));
  const QVector<AppInfo>& apps = *model_->getInfo();
  for (int i = 0; i < apps.size(); ++i) {
    store.setArrayIndex(i);
    store.setValue(QStringLiteral("appID"), apps[i].appID);
    store.setValue(QStringLiteral("appVisible"), apps[i].visible);
  }
  store.endArray();
}

void LauncherUI::createAppLabels() {
  appLabels_.clear();
  for (AppInfo& record : *model_->getInfo()) {
    auto* label = new LauncherLabel(record, labelParent_);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setText(record.name);
    QPixmap picture;
    // For a path ending in "Resources/icon" the suffix is empty, so the file is tried first and
    // the model's icon second. With a suffix such as "png" neither is tried, and the label keeps
    // the name set above as its text.
    if (!record.iconPath.isEmpty()) {
      const QString suffix = QFileInfo(record.iconPath).suffix();
      if (suffix == QLatin1String("ico") || suffix == QLatin1String("icns") || suffix.isEmpty()) {
        picture = QIcon(record.iconPath).pixmap(iconSize_, iconSize_, QIcon::Normal, QIcon::Off);
        if (picture.isNull()) {
          const QIcon icon = model_->ExtractAppIcon(record.path);
          if (!icon.isNull()) picture = icon.pixmap(iconSize_, iconSize_, QIcon::Normal, QIcon::Off);
        }
      }
    } else {
      const QIcon icon = model_->ExtractAppIcon(record.path);
      if (!icon.isNull()) picture = icon.pixmap(iconSize_, iconSize_, QIcon::Normal, QIcon::Off);
    }
    if (!picture.isNull()) label->setPixmap(picture);
    label->setToolTip(record.toolTip);
    label->setVisible(record.visible);
    mainLayout_->addWidget(label);
    appLabels_ << label;
    // The handlers hold their own copy because a new search clears the list, which would leave a
    // reference to the record dangling.
    const AppInfo copy = record;
    connect(label, &LauncherLabel::sgRemoveMe, this, [this, copy](int) { onRemoveMe(copy.appIndex); });
    connect(label, &LauncherLabel::sgShowLocation, this, [this, copy](int) { model_->showInFolder(copy.path); });
    connect(label, &LauncherLabel::sgClickedAppLabel, this,
            [this, copy](LauncherLabel*) { onAppLabelClicked(copy.path); });
    connect(label, &LauncherLabel::sgOpenFile, this, &LauncherUI::onOpenFile);
  }
}

void LauncherUI::createMenuLabel() {
  // Without applications there is no arrow: menuLabel_ and menuLayout_ stay null, which cleanup()
  // allows for.
  if (model_->getInfo()->isEmpty()) return;
  menuLayout_ = new QHBoxLayout;
  if (!menuLabel_) menuLabel_ = new LauncherLabel(nullptr);
  menuLabel_->setToolTip(tr("Show/Hide Applications"));
  menuLabel_->setPixmap(pictures::icon(QStringLiteral(":/arrowdowntransparent_16x16_icon.ico")).pixmap(8, 8, QIcon::Normal, QIcon::Off));
  menuLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(menuLabel_, &LauncherLabel::sgClickedMenuLabel, this, &LauncherUI::onMenuLabelClicked);
  menuLayout_->addWidget(menuLabel_);
  mainLayout_->addLayout(menuLayout_);
}

void LauncherUI::createMenuActions() {
  menuActions_.clear();
  checkBoxes_.clear();
  const QVector<AppInfo>& apps = *model_->getInfo();
  for (int i = 0; i < appLabels_.size(); ++i) {
    auto* box = new QCheckBox(&popupMenu_);
    auto* action = new QWidgetAction(&popupMenu_);
    box->setText(apps[i].name);
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false while
    // the window around it is not yet shown.
    box->setChecked(!appLabels_[i]->isHidden());
    action->setDefaultWidget(box);
    connect(box, &QCheckBox::clicked, this, &LauncherUI::onMenuItemClicked);
    menuActions_ << action;
    checkBoxes_ << box;
  }
}

void LauncherUI::createRefreshAction() {
  refreshButton_ = new QPushButton(pictures::icon(QStringLiteral(":/Refresh-button-23x17.png")), tr("Refresh"));
  refreshButton_->setStyleSheet(QStringLiteral("Text-align:left"));
  refreshAction_ = new QWidgetAction(&popupMenu_);
  refreshAction_->setDefaultWidget(refreshButton_);
  connect(refreshButton_, &QPushButton::clicked, this, &LauncherUI::onMenuItemClicked);
}

void LauncherUI::onMenuLabelClicked(QPoint& clickedPoint) {
  for (int i = 0; i < menuActions_.size(); ++i) {
    // Brings the box up to date after a label was hidden by other means. setChecked() does not
    // emit clicked, so onMenuItemClicked() does not run.
    checkBoxes_[i]->setChecked(!appLabels_[i]->isHidden());
    // Adding an action the menu already has moves it to the end instead of doubling it, so each
    // opening gives the same order with Refresh last.
    popupMenu_.addAction(menuActions_[i]);
  }
  popupMenu_.addAction(refreshAction_);
  popupMenu_.exec(clickedPoint);
}

void LauncherUI::onMenuItemClicked() {
  QObject* source = sender();
  if (source && source == refreshButton_) {
    // The refresh deletes the button whose click is being handled here, so it is put off until
    // this signal has returned.
    QTimer::singleShot(50, this, &LauncherUI::onRefresh);
    return;
  }
  auto* box = qobject_cast<QCheckBox*>(source);
  if (!box) return;
  QVector<AppInfo>& apps = *model_->getInfo();
  for (int i = 0; i < apps.size() && i < appLabels_.size(); ++i) {
    if (apps[i].name != box->text()) continue;
    appLabels_[i]->setVisible(box->isChecked());
    // The flag changes in memory here; it reaches the store with the next saveAttributes(), at the
    // latest in the destructor.
    apps[i].visible = box->isChecked();
    break;
  }
}

// Finds the label by its appIndex, then uses its position for the record, as both lists have the
// same order. Unlike a check box click, this saves at once.
void LauncherUI::onRemoveMe(int appIndex) {
  QVector<AppInfo>& apps = *model_->getInfo();
  for (int i = 0; i < appLabels_.size(); ++i) {
    if (appLabels_[i]->appIndex != appIndex) continue;
    appLabels_[i]->hide();
    if (i < apps.size()) apps[i].visible = false;
    break;
  }
  saveAttributes();
}

void LauncherUI::onAppLabelClicked(const QString& path) { model_->launchApp(path, QString()); }

void LauncherUI::onShowLocation(const QString& path) { model_->showInFolder(path); }

void LauncherUI::onOpenFile(int appIndex, QString& fileName) {
  const QVector<AppInfo>& apps = *model_->getInfo();
  if (appIndex < 0 || appIndex >= apps.size()) return;
  const QString path = apps[appIndex].path;
  // The label hands on a local file's path; another address keeps its text
  // but for "%5C", the backslash.
  if (fileName.startsWith(QLatin1String("file:///"), Qt::CaseInsensitive)) fileName.remove(0, 7);
  fileName.replace(QLatin1String("%5C"), QLatin1String("\\"), Qt::CaseInsensitive);
  model_->launchApp(path, fileName);
}

void LauncherUI::onRefresh() {
  model_->findApplications();
  // The search has set the flags anew. They must be stored before createUIObjects(), or
  // loadAttributes() would bring back the old ones and hide the same applications again.
  saveAttributes();
  cleanup();
  createUIObjects();
}

// Leaves the stretch as the sole item in mainLayout_, ready for createUIObjects() to fill again.
// Pointers are reset to null so that a second call, as in the destructor, finds nothing to delete
// twice.
void LauncherUI::cleanup() {
  for (LauncherLabel* label : appLabels_) {
    mainLayout_->removeWidget(label);
    delete label;
  }
  appLabels_.clear();
  // removeItem() gives the layout back without deleting it, hence the delete below.
  if (menuLayout_) mainLayout_->removeItem(menuLayout_);
  delete menuLabel_;
  menuLabel_ = nullptr;
  delete menuLayout_;
  menuLayout_ = nullptr;
  // A QWidgetAction deletes its default widget along with itself, so the check boxes, and the
  // Refresh button further down, are just forgotten and not deleted again.
  qDeleteAll(menuActions_);
  menuActions_.clear();
  checkBoxes_.clear();
  delete refreshAction_;
  refreshAction_ = nullptr;
  refreshButton_ = nullptr;
}

KvLauncher::KvLauncher() {
  initLauncherResources();
  model_ = new LauncherModel;
  ui_ = new LauncherUI(model_, this);
}

KvLauncher::~KvLauncher() {
  // The strip goes first because its destructor still reads the model's records to save the flags.
  delete ui_;
  delete model_;
}

QLayout* KvLauncher::getLayout() { return ui_->mainLayout(); }
