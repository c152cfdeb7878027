/*
 * Builds and runs the page on which the user chooses chromatic adaptation, ICC version and profile
 * type. Choices go to the model by name, and the page reads them back from the model's options
 * record whenever the model signals a change or the page is shown. A choice made by hand unticks
 * the defaults box, while ticking it makes the model restore its defaults. Settings files and ICC
 * profiles come in by drop or import, pass through one loader for each sort, and give the page its
 * title.
 */
#include "displayprofile/DisplayProfileSettingsView.h"
#include "common/Pictures.h"

#include "core/BaseSettings.h"
#include "core/Product.h"
#include "displayprofile/DisplayOptionNames.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "settings/MessagePresenter.h"
#include "settings/OptionLists.h"
#include "core/OverrideCursor.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include <mutex>
#include <optional>

// At file scope: Q_INIT_RESOURCE names the resource files' initialisers,
// which must not end up inside a namespace.
static void initProfileSettingsImages() {
  Q_INIT_RESOURCE(WorkflowViewImages);
  Q_INIT_RESOURCE(LandingImages);
}

namespace profilesettingsview {

// Import and save requests carry a step; this page answers those for this one only.
constexpr Step kProfileSettingsStep = Step::DisplayProfileSettings;

// May be called for each page that is built; the resources are registered once, even with several
// threads.
void registerImages() {
  static std::once_flag once;
  std::call_once(once, initProfileSettingsImages);
}

// Looks the text up under the form's own context, not the view's as tr() would. The English text
// is the key, so changing it loses its translations.
QString formText(const char* text) { return QCoreApplication::translate("DisplayProfileSettingsForm", text); }

QFrame* imageLine(const char* name, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(QLatin1String(name));
  line->setMinimumSize(400, 10);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setStyleSheet(QStringLiteral("imageline"));
  return line;
}

// The fixed width of 180 lines up the boxes of all rows. The help argument is a keyword shared
// with the row's box, and the text itself comes later from retranslateUi.
QLabel* rowLabel(const char* name, const char* help, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setFixedSize(180, 24);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setWhatsThis(QLatin1String(help));
  return label;
}

// Fixed in height but free to grow beyond 170 in width for long names.
QComboBox* rowCombo(const char* name, const char* help, int height, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->setFixedHeight(height);
  combo->setMinimumWidth(170);
  combo->setWhatsThis(QLatin1String(help));
  return combo;
}

// The row is created without a parent, so the caller has to add it to a layout, which then owns
// it. After the label of 180 and the gap of 6 the box starts at 186; the expanding spacer at the
// end keeps both to the left.
QHBoxLayout* settingRow(const char* name, QLabel* label, QComboBox* combo) {
  auto* row = new QHBoxLayout;
  row->setObjectName(QLatin1String(name));
  row->setSpacing(0);
  row->addWidget(label);
  row->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  row->addWidget(combo);
  row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  return row;
}

void warn(const QString& text) {
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(), text);
}

// Only the full projector workflow has its own folder here; other kinds get the display folder.
QString settingsFolder(WorkflowKind kind) {
  return kind == WorkflowKind::ProjectorProfile ? WorkspaceUtilities::projectorProfileSettingsPath()
                                                : WorkspaceUtilities::displayProfileSettingsPath();
}

}  // namespace profilesettingsview

namespace psv = profilesettingsview;

// Builds the widgets from the outside in, each with a parent that deletes it. The object names are
// more than labels: connectSlotsByName ties chadComboBox to on_chadComboBox_activated, so renaming
// one without the other silently cuts the connection.
void DisplayProfileSettingsForm::setupUi(QWidget* page) {
  // Has to come first, since the pictures loaded below are in these resources.
  psv::registerImages();
  page->setObjectName(QStringLiteral("DisplayProfileSettingsForm"));
  page->resize(871, 609);
  page->setMaximumSize(5600, 4500);
  page->setStyleSheet(QStringLiteral("setuppage"));

  auto* horizontalLayout_8 = new QHBoxLayout(page);
  horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
  horizontalLayout_8->setContentsMargins(0, 0, 0, 0);
  horizontalLayout_8->setSpacing(0);
  auto* horizontalLayout_7 = new QHBoxLayout;
  horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
  horizontalLayout_7->setSpacing(0);
  horizontalLayout_8->addLayout(horizontalLayout_7);

  displayProfileSettingsWidget = new QWidget(page);
  displayProfileSettingsWidget->setObjectName(QStringLiteral("displayProfileSettingsWidget"));
  // The panel keeps its width of 450; the expanding spacer beside it takes up the rest of the
  // page.
  displayProfileSettingsWidget->setFixedWidth(450);
  auto* verticalLayout_2 = new QVBoxLayout(displayProfileSettingsWidget);
  verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
  verticalLayout_2->setContentsMargins(10, 10, 5, 0);
  verticalLayout_2->setSpacing(0);
  horizontalLayout_7->addWidget(displayProfileSettingsWidget);
  auto* horizontalLayout_6 = new QHBoxLayout;
  horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
  horizontalLayout_6->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  horizontalLayout_7->addLayout(horizontalLayout_6);

  QWidget* panel = displayProfileSettingsWidget;
  auto* horizontalLayout = new QHBoxLayout;
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  horizontalLayout->setSpacing(6);
  lblProfileSettingsIcon = new QLabel(panel);
  lblProfileSettingsIcon->setObjectName(QStringLiteral("lblProfileSettingsIcon"));
  lblProfileSettingsIcon->setMaximumSize(25, 25);
  // A first picture only: the view's constructor replaces it with the one for the product.
  lblProfileSettingsIcon->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/workflowbuttons/Profile-settings-75x75.png")));
  // Shrinks the 75 by 75 picture to the label, which is at most 25 by 25.
  lblProfileSettingsIcon->setScaledContents(true);
  displayProfileSettingsTitleLabel = new QLabel(panel);
  displayProfileSettingsTitleLabel->setObjectName(QStringLiteral("displayProfileSettingsTitleLabel"));
  displayProfileSettingsTitleLabel->setFixedHeight(26);
  // font() returns a copy, so the changes take effect only through setFont.
  QFont titleFont = displayProfileSettingsTitleLabel->font();
  titleFont.setPointSize(8);
  titleFont.setWeight(50);
  displayProfileSettingsTitleLabel->setFont(titleFont);
  displayProfileSettingsTitleLabel->setStyleSheet(QStringLiteral("headline"));
  horizontalLayout->addWidget(lblProfileSettingsIcon);
  horizontalLayout->addWidget(displayProfileSettingsTitleLabel);
  horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  verticalLayout_2->addLayout(horizontalLayout);

  line_3 = psv::imageLine("line_3", panel);
  verticalLayout_2->addWidget(line_3);

  auto* horizontalLayout_2 = new QHBoxLayout;
  horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
  horizontalLayout_2->setSpacing(0);
  generalSettingsButton = new QPushButton(panel);
  generalSettingsButton->setObjectName(QStringLiteral("generalSettingsButton"));
  generalSettingsButton->setFixedSize(180, 22);
  QFont bold = generalSettingsButton->font();
  bold.setBold(true);
  bold.setWeight(75);
  generalSettingsButton->setFont(bold);
  generalSettingsButton->setStyleSheet(QStringLiteral("expandablebutton"));
  // Checkable so that the button works as an expander: its state selects the open or closed icon
  // and is handed to the click handler. It starts checked to match the settings below it, which
  // start visible.
  generalSettingsButton->setCheckable(true);
  generalSettingsButton->setChecked(true);
  generalSettingsButton->setFlat(false);
  QIcon expander;
  expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
  expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
  generalSettingsButton->setIcon(expander);
  generalSettingsButton->setWhatsThis(QString());
  useDefaultCheckBox = new QCheckBox(panel);
  useDefaultCheckBox->setObjectName(QStringLiteral("useDefaultCheckBox"));
  useDefaultCheckBox->setFixedHeight(24);
  useDefaultCheckBox->setMinimumWidth(24);
  useDefaultCheckBox->setChecked(false);
  useDefaultCheckBox->setWhatsThis(QString());
  horizontalLayout_2->addWidget(generalSettingsButton);
  horizontalLayout_2->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  horizontalLayout_2->addWidget(useDefaultCheckBox);
  horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  verticalLayout_2->addLayout(horizontalLayout_2);

  // Holds the three setting rows in one widget, so that the expander can hide them together.
  generalSettingsWidget = new QWidget(panel);
  generalSettingsWidget->setObjectName(QStringLiteral("generalSettingsWidget"));
  auto* verticalLayout = new QVBoxLayout(generalSettingsWidget);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setContentsMargins(0, 0, 0, 0);
  verticalLayout->setSpacing(0);
  label_5 = psv::rowLabel("label_5", "chromaticadaptation", generalSettingsWidget);
  chadComboBox = psv::rowCombo("chadComboBox", "chromaticadaptation", 22, generalSettingsWidget);
  verticalLayout->addLayout(psv::settingRow("horizontalLayout_4", label_5, chadComboBox));
  label_2 = psv::rowLabel("label_2", "iccprofileversion", generalSettingsWidget);
  versionComboBox = psv::rowCombo("versionComboBox", "iccprofileversion", 22, generalSettingsWidget);
  verticalLayout->addLayout(psv::settingRow("horizontalLayout_3", label_2, versionComboBox));
  profileTypeWidget = new QWidget(generalSettingsWidget);
  profileTypeWidget->setObjectName(QStringLiteral("profileTypeWidget"));
  auto* verticalLayout_3 = new QVBoxLayout(profileTypeWidget);
  verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
  verticalLayout_3->setContentsMargins(0, 0, 0, 0);
  verticalLayout_3->setSpacing(0);
  label_15 = psv::rowLabel("label_15", "profiletype", profileTypeWidget);
  label_15->setLayoutDirection(Qt::LeftToRight);
  profileTypeComboBox = psv::rowCombo("profileTypeComboBox", "profiletype", 24, profileTypeWidget);
  verticalLayout_3->addLayout(psv::settingRow("horizontalLayout_12", label_15, profileTypeComboBox));
  verticalLayout->addWidget(profileTypeWidget);
  verticalLayout_2->addWidget(generalSettingsWidget);

  line_6 = psv::imageLine("line_6", panel);
  verticalLayout_2->addWidget(line_6);
  // Takes up the free height, so the rows stay at the top when the settings are folded away.
  verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

  // Qt tracks the mouse per widget, so the page alone is not enough. findChildren also finds
  // nested widgets, but only those that exist already, so this has to stay after the last one is
  // built.
  page->setMouseTracking(true);
  for (QWidget* child : page->findChildren<QWidget*>())
    child->setMouseTracking(true);
  // Needs the finished widgets, because it sets texts on them without checking the pointers.
  retranslateUi(page);
}

// Sets texts only, so it can be called again after a change of language. The title given here is
// replaced by the view's own at its next update.
void DisplayProfileSettingsForm::retranslateUi(QWidget* page) {
  page->setWindowTitle(psv::formText("Form"));
  displayProfileSettingsTitleLabel->setText(psv::formText("Default profile settings"));
  generalSettingsButton->setText(psv::formText("Profille Settings"));
  useDefaultCheckBox->setText(psv::formText("Use defaults"));
  label_5->setText(psv::formText("Chromatic Adaptation:"));
  label_2->setText(psv::formText("ICC Profile Version:"));
  label_15->setText(psv::formText("Profile Type:"));
}

// The order counts: widgets first, then the lists, then the defaults, then the connections.
// Setting boxes and ticks from code emits neither activated nor clicked, so filling the page does
// not look like a user's choice. The model is used but not owned.
DisplayProfileSettingsView::DisplayProfileSettingsView(DisplayProfileSettingsModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
  ui_.setupUi(this);
  setAcceptDrops(true);
  titleString_ = tr("Default Profile Settings");
  DisplayProfileOptionsInfo* options = model_->options();

  for (const QString& name : OptionLists::iccVersionNames())
    ui_.versionComboBox->addItem(name);
  // Item positions double as codes, so the names must be added in key order, as a QMap yields
  // them.
  ui_.versionComboBox->setCurrentIndex(options->profileVersion);
  for (const QString& name : BaseSettings::chromaticAdaptationNames())
    ui_.chadComboBox->addItem(name);
  ui_.chadComboBox->setCurrentIndex(options->chromaticAdaptation);

  useDefaultsTicked_ = model_->useDefaults();
  if (useDefaultsTicked_)
    model_->restoreDefaults();
  ui_.useDefaultCheckBox->setChecked(useDefaultsTicked_);
  model_->setUseDefaults(useDefaultsTicked_);
  fillProfileTypes();

  ui_.lblProfileSettingsIcon->setPixmap(
      QPixmap(Product::workflowButtonResourcePrefix() +
              QStringLiteral("Profile-settings-75x75.png")));
  connect(model_, &DisplayProfileSettingsModel::sgUpdateView, this, &DisplayProfileSettingsView::onUpdateView);
  // Finds the slots by object name, so it must follow setupUi.
  QMetaObject::connectSlotsByName(this);
}

DisplayProfileSettingsView::~DisplayProfileSettingsView() = default;

// Rebuilds the list each time, because the embedded version decides which names may be chosen:
// with version 2 only the table-based types.
void DisplayProfileSettingsView::fillProfileTypes() {
  const DisplayProfileOptionsInfo* options = model_->options();
  const QMap<int, QString> table = options->embeddedProfileVersion == 2 ? DisplayOptionNames::tableProfileTypeNames()
                                                                        : DisplayOptionNames::profileTypeNames();
  ui_.profileTypeComboBox->clear();
  for (const QString& name : table)
    ui_.profileTypeComboBox->addItem(name);
  const int index = ui_.profileTypeComboBox->findText(table.value(options->profileType));
  // A type missing from the table shows the first item. The contains test is needed because
  // value() gives an empty string for a missing key. Only the box changes, not the stored type.
  ui_.profileTypeComboBox->setCurrentIndex(table.contains(options->profileType) && index >= 0 ? index : 0);
}

// Copies the options record to the widgets and writes nothing back, so it can be run at any time.
void DisplayProfileSettingsView::onUpdateView() {
  const DisplayProfileOptionsInfo* options = model_->options();
  // The adaptation row is hidden, label and box together, while ambient light control is on.
  ui_.label_5->setVisible(!options->lumisense);
  ui_.chadComboBox->setVisible(!options->lumisense);
  ui_.displayProfileSettingsTitleLabel->setText(titleString_);
  const QMap<int, QString>& adaptations = BaseSettings::chromaticAdaptationNames();
  ui_.chadComboBox->setCurrentIndex(adaptations.contains(options->chromaticAdaptation)
                                        ? ui_.chadComboBox->findText(adaptations.value(options->chromaticAdaptation))
                                        : -1);
  // Undoes the split made by the model's setProfileVersion: version 1 with embedded version 2 is
  // item 2, version 1 without it is item 1. A value other than 0, 1 or 2 is shown as item 1.
  int version = 1;
  if (options->profileVersion == 0)
    version = 0;
  else if (options->profileVersion == 1)
    version = options->embeddedProfileVersion == 2 ? 2 : 1;
  else if (options->profileVersion == 2)
    version = 2;
  // Guards against a version list with fewer items than expected; -1 shows no selection.
  ui_.versionComboBox->setCurrentIndex(version < ui_.versionComboBox->count() ? version : -1);
  fillProfileTypes();
  emit sgEnableWorkflowButton(1, true);
  emit sgEnableWorkflowButton(2, true);
}

void DisplayProfileSettingsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The options are shared and may have changed while the page was hidden.
  onUpdateView();
}

// ---- User choices

void DisplayProfileSettingsView::untickDefaults() {
  // Saves a needless write to the settings on every later choice.
  if (!useDefaultsTicked_)
    return;
  useDefaultsTicked_ = false;
  // setChecked does not emit clicked, so on_useDefaultCheckBox_clicked is not run. The choice that
  // led here therefore stays.
  ui_.useDefaultCheckBox->setChecked(false);
  model_->setUseDefaults(false);
}

// Ticking restores the defaults, and the model's signal then refreshes the page through
// onUpdateView. Unticking changes the flag alone and leaves the settings as they are.
void DisplayProfileSettingsView::on_useDefaultCheckBox_clicked(bool checked) {
  useDefaultsTicked_ = checked;
  model_->setUseDefaults(checked);
  if (checked)
    model_->restoreDefaults();
}

void DisplayProfileSettingsView::on_chadComboBox_activated(const QString& chadSelected) {
  model_->setChromaticAdaptation(chadSelected);
  untickDefaults();
}

void DisplayProfileSettingsView::on_versionComboBox_activated(const QString& versionSelected) {
  model_->setProfileVersion(versionSelected);
  // Needed after every change of version: the iccMAX choice brings in another table of types and
  // resets the type, and leaving it brings the ordinary table back. It must follow the model's
  // update, whose result it reads.
  fillProfileTypes();
  untickDefaults();
}

void DisplayProfileSettingsView::on_profileTypeComboBox_activated(const QString& typeSelected) {
  model_->setProfileType(typeSelected);
  untickDefaults();
}

// Folds the rows in or out; no setting changes.
void DisplayProfileSettingsView::on_generalSettingsButton_clicked(bool checked) {
  ui_.generalSettingsWidget->setVisible(checked);
}

// ---- Files and profiles

void DisplayProfileSettingsView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

// Takes the first file of a drop and ignores the others.
void DisplayProfileSettingsView::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
  if (urls.isEmpty())
    return;
  // The URL decodes its own escapes; cutting its text would keep them.
  const QString path = urls.first().toLocalFile();
  // toLocalFile is empty for an address that is not a local file, and such a drop is ignored.
  if (!path.isEmpty())
    onLoadInDisplayProfileSettingsPage(path);
}

// The extension alone, in upper or lower case, decides which loader is used: Office.DPSF is read
// as a settings file, Monitor.icm as a profile. Other files are ignored without a message.
void DisplayProfileSettingsView::onLoadInDisplayProfileSettingsPage(QString filePath) {
  if (filePath.endsWith(QStringLiteral(".dpsf"), Qt::CaseInsensitive) ||
      filePath.endsWith(QStringLiteral(".ppsf"), Qt::CaseInsensitive))
    onDisplayProfileSettingsDropped(filePath);
  else if (filePath.endsWith(QStringLiteral(".icc"), Qt::CaseInsensitive) ||
           filePath.endsWith(QStringLiteral(".icm"), Qt::CaseInsensitive))
    onIccProfileDropped(filePath);
}

void DisplayProfileSettingsView::showLoadedFile(const QString& path) {
  ui_.useDefaultCheckBox->setChecked(false);
  useDefaultsTicked_ = false;
  // Kept as well as shown, because onUpdateView writes titleString_ back to the label. The load
  // has already caused one such update with the old title, so the label is set here too.
  // Office.v2.dpsf gives the title Office.v2.
  titleString_ = QFileInfo(path).completeBaseName();
  ui_.displayProfileSettingsTitleLabel->setText(titleString_);
}

void DisplayProfileSettingsView::onDisplayProfileSettingsDropped(QString displayProfileSettingsPath) {
  // Read once at the start, so the copy and the signal after the load refer to the same workflow.
  const WorkflowKind workflowType = RunningWorkflow::kind();
  std::optional<OverrideCursor> cursor(std::in_place, Qt::WaitCursor);
  const bool loaded = model_->loadProfileSettings(displayProfileSettingsPath);
  // The wait cursor ends here and not with the scope, so that it does not remain over the warning.
  cursor.reset();
  if (!loaded) {
    psv::warn(tr("Cannot load display profile settings file."));
    return;
  }
  showLoadedFile(displayProfileSettingsPath);
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (WorkspaceUtilities::copyFileToAssets(psv::settingsFolder(workflowType),
                                           displayProfileSettingsPath))
    emit sgRebuildAssetView(workflowType);
}

void DisplayProfileSettingsView::onIccProfileDropped(QString profilePath) {
  // A profile that does not pass the check ends the matter here, before anything is loaded.
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profilePath, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()))
    return;
  std::optional<OverrideCursor> cursor(std::in_place, Qt::WaitCursor);
  const bool loaded = model_->loadProfileSettingsFromProfile(profilePath);
  cursor.reset();
  // Unlike a settings file, the profile is not copied to the assets; it only gives the page its
  // title.
  if (loaded)
    showLoadedFile(profilePath);
  else
    psv::warn(tr("Cannot load profile"));
}

void DisplayProfileSettingsView::onSetDisplayProfileSettingsTitleString(QString titleString) {
  // Shown at the next onUpdateView, not at once.
  titleString_ = titleString;
}

// Only the full display and projector workflows open a dialog. In others the path stays empty,
// which is treated like a cancelled dialog.
void DisplayProfileSettingsView::onImportButtonPressed(Step workflowStep) {
  if (workflowStep != psv::kProfileSettingsStep)
    return;
  const WorkflowKind workflowType = RunningWorkflow::kind();
  QString path;
  if (workflowType == WorkflowKind::DisplayProfile)
    path = WorkflowFileDialog::getOpenFileName(this, tr("Select display profile settings"),
                                               WorkspaceUtilities::displayProfileSettingsPath(),
                                               tr("Profile settings (*.dpsf )"));
  else if (workflowType == WorkflowKind::ProjectorProfile)
    path = WorkflowFileDialog::getOpenFileName(this, tr("Select projector profile settings"),
                                               WorkspaceUtilities::projectorProfileSettingsPath(),
                                               tr("Profile settings (*.ppsf )"));
  if (!path.isEmpty())
    onDisplayProfileSettingsDropped(path);
}

// The title serves as the proposed file name, and the extension follows the workflow. Unlike the
// import, saving also works in the basic display workflow; the remaining kinds return without a
// dialog.
void DisplayProfileSettingsView::onSaveButtonPressed(Step workflowStep) {
  if (workflowStep != psv::kProfileSettingsStep)
    return;
  const WorkflowKind workflowType = RunningWorkflow::kind();
  QString path;
  if (workflowType == WorkflowKind::ProjectorProfile) {
    const QString extension = QStringLiteral(".ppsf");
    // Folder and title are joined as they stand, so the folder path has to end in a separator.
    path = WorkflowFileDialog::getSaveFileName(
        this, tr("Save File"),
        WorkspaceUtilities::projectorProfileSettingsPath() + ui_.displayProfileSettingsTitleLabel->text() + extension,
        tr("Projector profile settings files (*%1)").arg(extension));
  } else if (workflowType == WorkflowKind::DisplayProfile || workflowType == WorkflowKind::BasicDisplayProfile) {
    const QString extension = QStringLiteral(".dpsf");
    path = WorkflowFileDialog::getSaveFileName(
        this, tr("Save File"),
        WorkspaceUtilities::displayProfileSettingsPath() + ui_.displayProfileSettingsTitleLabel->text() + extension,
        tr("Display profile settings files (*%1)").arg(extension));
  } else {
    return;
  }
  // Empty after a cancelled dialog.
  if (path.isEmpty())
    return;
  std::optional<OverrideCursor> cursor(std::in_place, Qt::WaitCursor);
  const bool saved = model_->saveProfileSettings(path);
  // Put back before the message below can open.
  cursor.reset();
  if (saved) {
    // The page takes the name chosen in the dialog, which then becomes the proposal for the next
    // save. After a failure the old title stays.
    titleString_ = QFileInfo(path).completeBaseName();
    ui_.displayProfileSettingsTitleLabel->setText(titleString_);
    emit sgRebuildAssetView(workflowType);
  } else {
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                           tr("Unable to save profile settings."));
  }
}
