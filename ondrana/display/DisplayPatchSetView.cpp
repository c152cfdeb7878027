/*
 * Builds the patch-set page and keeps its four sub-page models in step with the run's patch lists.
 * Data flows two ways: after a load or a choice of size the sub-pages are refilled from the
 * measurement info, while an edit on a sub-page clears the run, builds the default patches again
 * and writes the spot and image lists back. The flag busy_ keeps a refill from being taken for an
 * edit. Both ways end by signalling the state of the measurement step and then renewing the
 * counts.
 */
#include "display/DisplayPatchSetView.h"
#include "widgets/WidgetHooks.h"
#include "common/Pictures.h"

#include "widgets/BasePatchSetModel.h"
#include "core/Product.h"
#include "settings/DisplayCalibrationStatus.h"
#include "display/DisplayPatchSetModel.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "widgets/GenericPatchSetView.h"
#include "widgets/ImagePatchSetModel.h"
#include "widgets/ImagePatchSetView.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "core/PatchVec.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/SpotColorPatchSetModel.h"
#include "widgets/SpotColorPatchSetView.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initDisplayFilesImages() { Q_INIT_RESOURCE(DisplayFilesImages); }

namespace {

// Has to run before pictures are asked for by their ":/" paths, so the constructor calls it ahead
// of setupUi; with the once flag a second page can call it again.
void registerDisplayFilesImages() {
  static std::once_flag once;
  std::call_once(once, initDisplayFilesImages);
}

QString patchSetExtension() { return QString::fromLatin1(DisplayPatchSetModel::kPatchSetExtension); }

void warn(const QString& text) {
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(), text);
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* widget = new QLabel(text, parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QFrame* separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("imageline"));
  return line;
}

// The off picture belongs to the disabled state, not to the unchecked one. The buttons form no
// exclusive group; selectMode sets their checks.
QToolButton* modeButton(const char* name, const QString& on, const QString& off, const QString& tip,
                        const char* style, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setCheckable(true);
  button->setMinimumWidth(26);
  QIcon icon;
  icon.addPixmap(pictures::pixmap(on), QIcon::Normal);
  icon.addPixmap(pictures::pixmap(off), QIcon::Disabled);
  button->setIcon(icon);
  button->setToolTip(tip);
  button->setStyleSheet(QLatin1String(style));
  return button;
}

QPushButton* expandableButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("expandablebutton"));
  return button;
}

}  // namespace

void DisplayPatchSetForm::setupUi(QWidget* page) {
  page->setObjectName(QStringLiteral("DisplayPatchSetForm"));
  page->setStyleSheet(QStringLiteral("setuppage"));
  auto* layout = new QVBoxLayout(page);

  auto* title = new QHBoxLayout;
  lblDisplayPatchSetIcon = label("lblDisplayPatchSetIcon", QString(), page);
  displayPatchSetTitleLabel = label("displayPatchSetTitleLabel", QObject::tr("Default Patch Set"), page);
  displayPatchSetTitleLabel->setStyleSheet(QStringLiteral("headline"));
  title->addWidget(lblDisplayPatchSetIcon);
  title->addWidget(displayPatchSetTitleLabel, 1);
  layout->addLayout(title);
  layout->addWidget(separator(page));

  auto* profile = new QHBoxLayout;
  currentDisplayProfileLabel = label("_currentDisplayProfileLabel", QObject::tr("Current display profile:"), page);
  displayProfileLabel = label("displayProfileLabel", QObject::tr("Default profile name"), page);
  lineProfileName = new QFrame(page);
  lineProfileName->setObjectName(QStringLiteral("lineProfileName"));
  currentDisplayProfileLabel->setWhatsThis(QStringLiteral("currentdisplayprofile"));
  displayProfileLabel->setWhatsThis(QStringLiteral("currentdisplayprofile"));
  profile->addWidget(currentDisplayProfileLabel);
  profile->addWidget(displayProfileLabel, 1);
  layout->addLayout(profile);
  layout->addWidget(lineProfileName);

  auto* defaults = new QHBoxLayout;
  defaultPatchesBtn = expandableButton("defaultPatchesBtn", QObject::tr("Default Patches"), page);
  defaultPatchesBtn->setCheckable(true);
  defaultPatchesBtn->setChecked(true);
  defaultPatchesBtn->setFixedSize(180, 24);
  QIcon expander;
  expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::On);
  expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::Off);
  defaultPatchesBtn->setIcon(expander);
  defaultPatchesBtn->setWhatsThis(QStringLiteral("displaypatchset"));
  defaultOptimizationPatchesLabel = label("_defaultOptimizationPatchesLabel", QStringLiteral("75"), page);
  defaultOptimizationPatchesLabel->setWhatsThis(QStringLiteral("displaypatchset"));
  defaults->addWidget(defaultPatchesBtn);
  defaults->addStretch(1);
  defaults->addWidget(defaultOptimizationPatchesLabel);
  layout->addLayout(defaults);

  patchesTypeWidget = new QWidget(page);
  patchesTypeWidget->setObjectName(QStringLiteral("patchesTypeWidget"));
  auto* sizeRow = new QHBoxLayout(patchesTypeWidget);
  label_2 = label("label_2", QObject::tr("Patch set size:"), patchesTypeWidget);
  label_2->setWhatsThis(QStringLiteral("displaypatchset"));
  defaultOptimizationPatchesComboBox = new QComboBox(patchesTypeWidget);
  defaultOptimizationPatchesComboBox->setObjectName(QStringLiteral("_defaultOptimizationPatchesComboBox"));
  defaultOptimizationPatchesComboBox->setMinimumWidth(232);
  defaultOptimizationPatchesComboBox->setWhatsThis(QStringLiteral("displaypatchset"));
  sizeRow->addWidget(label_2);
  sizeRow->addWidget(defaultOptimizationPatchesComboBox, 1);
  layout->addWidget(patchesTypeWidget);

  // button and count are references to the form's pointers, so each call fills two fields of the
  // form and adds its row below the previous one.
  const auto countRow = [&](const char* buttonName, const QString& text, const char* countName, const char* help,
                            QPushButton*& button, QLabel*& count) {
    auto* row = new QHBoxLayout;
    button = expandableButton(buttonName, text, page);
    button->setWhatsThis(QLatin1String(help));
    count = label(countName, QStringLiteral("0"), page);
    count->setWhatsThis(QLatin1String(help));
    row->addWidget(button);
    row->addStretch(1);
    row->addWidget(count);
    layout->addLayout(row);
  };
  countRow("pushButton_2", QObject::tr("Patches from spot colors"), "_lblSpotColorTotal",
           "displaypatchesfromspotcolors", pushButton_2, lblSpotColorTotal);
  countRow("pushButton_3", QObject::tr("Patches from Image"), "_lblImageColorTotal", "patchesfromimage", pushButton_3,
           lblImageColorTotal);
  layout->addWidget(separator(page));

  displayWidget = new QWidget(page);
  displayWidget->setObjectName(QStringLiteral("_displayWidget"));
  displayWidget->setStyleSheet(QStringLiteral("miniframe"));
  auto* display = new QVBoxLayout(displayWidget);
  auto* bar = new QWidget(displayWidget);
  bar->setObjectName(QStringLiteral("miniTitleBar"));
  bar->setStyleSheet(QStringLiteral("minititlebar"));
  auto* modes = new QHBoxLayout(bar);
  modes->setSpacing(0);
  allBtn = modeButton("_allBtn", QStringLiteral(":/IconAllPatches_20x11.png"),
                      QStringLiteral(":/IconAllPatchesDisabled_20x11.png"), QObject::tr("All patches."),
                      "minibutton_left", bar);
  genBtn = modeButton("_genBtn", QStringLiteral(":/IconGenPatches_15x11.png"),
                      QStringLiteral(":/IconGenPatchesDisabled_15x11.png"), QObject::tr("Default optimization patches"),
                      "minibutton_center", bar);
  spotBtn = modeButton("_spotBtn", QStringLiteral(":/IconSpotColors_9x13.png"),
                       QStringLiteral(":/IconSpotColorsDisabled_9x13.png"), QObject::tr("Load spot color patches."),
                       "minibutton_center", bar);
  imgBtn = modeButton("_imgBtn", QStringLiteral(":/Icon_Image.png"), QStringLiteral(":/Icon_ImageDisabled_24x16.png"),
                      QObject::tr("Extract patches from an image."), "minibutton_right", bar);
  allBtn->setChecked(true);
  modes->addStretch(1);
  for (QToolButton* button : {allBtn, genBtn, spotBtn, imgBtn})
    modes->addWidget(button);
  modes->addStretch(1);
  display->addWidget(bar);
  reflectionContainerWidget = new ReflectionContainerWidget(displayWidget);
  reflectionContainerWidget->setObjectName(QStringLiteral("_reflectionContainerWidget"));
  reflectionContainerWidget->setStyleSheet(QStringLiteral("miniframe"));
  display->addWidget(reflectionContainerWidget, 1);
  // Goes into no layout here: the constructor hands the stack to reflectionContainerWidget once
  // the pages are in it.
  stackWidget = new QStackedWidget(page);
  stackWidget->setObjectName(QStringLiteral("_stackWidget"));
  layout->addWidget(displayWidget, 1);
}

DisplayPatchSetView::DisplayPatchSetView(DisplayPatchSetModel* model, CxfWrapper* cxfWrapper, QWidget* parent)
    : QWidget(parent), model_(model) {
  registerDisplayFilesImages();
  ui_.setupUi(this);
  // A QMap runs in ascending key order, so the rows follow the size numbers. The box holds the
  // names alone, so sizes are matched by name later on.
  const QMap<int, QString> sizes = DisplayCalibrationStatus::patchSizeNames();
  for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
    ui_.defaultOptimizationPatchesComboBox->addItem(it.value());
  ui_.currentDisplayProfileLabel->hide();
  ui_.displayProfileLabel->hide();
  ui_.lineProfileName->hide();
  ui_.lblDisplayPatchSetIcon->setPixmap(QPixmap(Product::resourcePrefix() +
                                                QStringLiteral("IconPatchSet.png")));

  // Kinds 0 and 1 share one page. The page of all patches starts with these alone; spot and image
  // colours join it at the next refresh or edit.
  QList<KvCT::Patch> defaults = model_->patches(0) + model_->patches(1);
  allModel_ = new BasePatchSetModel;
  allModel_->setPatches(defaults, model_->pageTitle());
  allView_ = new GenericPatchSetView(allModel_);
  // The index has to equal the Page value, since selectMode passes that value to setCurrentIndex.
  // insertWidget appends when the index lies beyond the end, so the pages go in from 0 up to 3.
  ui_.stackWidget->insertWidget(AllPatches, allView_);
  defaultModel_ = new BasePatchSetModel;
  defaultModel_->setPatches(defaults, QString());
  defaultView_ = new GenericPatchSetView(defaultModel_);
  ui_.stackWidget->insertWidget(DefaultPatches, defaultView_);
  spotModel_ = new SpotColorPatchSetModel(cxfWrapper);
  spotView_ = new SpotColorPatchSetView(spotModel_);
  ui_.stackWidget->insertWidget(SpotColors, spotView_);
  imageModel_ = new ImagePatchSetModel;
  imageView_ = new ImagePatchSetView(imageModel_);
  ui_.stackWidget->insertWidget(ImageColors, imageView_);
  ui_.stackWidget->setCurrentIndex(AllPatches);
  ui_.reflectionContainerWidget->setContentWidget(ui_.stackWidget);

  connect(model_, &DisplayPatchSetModel::sgWorkflowChanged, this, &DisplayPatchSetView::onWorkflowChanged);
  connect(model_, &DisplayPatchSetModel::sgSetPageTitle, this, &DisplayPatchSetView::onSetPageTitle);
  // allModel_ is left out, as it only holds the other lists joined together. Connecting after the
  // default patches are filled in keeps that first fill from being taken for an edit.
  for (BasePatchSetModel* edited : {defaultModel_, static_cast<BasePatchSetModel*>(spotModel_),
                                    static_cast<BasePatchSetModel*>(imageModel_)})
    connect(edited, &BasePatchSetModel::sgPatchesChanged, this, &DisplayPatchSetView::onIterativePatchesChanged);

  connect(ui_.allBtn, &QToolButton::clicked, this, &DisplayPatchSetView::on__allBtn_clicked);
  connect(ui_.genBtn, &QToolButton::clicked, this, &DisplayPatchSetView::on__genBtn_clicked);
  connect(ui_.spotBtn, &QToolButton::clicked, this, &DisplayPatchSetView::on__spotBtn_clicked);
  connect(ui_.imgBtn, &QToolButton::clicked, this, &DisplayPatchSetView::on__imgBtn_clicked);
  connect(ui_.defaultPatchesBtn, &QPushButton::clicked, this, &DisplayPatchSetView::on_defaultPatchesBtn_clicked);
  // textActivated comes only from a choice by the user, so the setCurrentIndex in updateCounts
  // does not lead back into this slot.
  connect(ui_.defaultOptimizationPatchesComboBox, &QComboBox::textActivated, this,
          &DisplayPatchSetView::on__defaultOptimizationPatchesComboBox_activated);
}

// The models are created without a parent and have to be deleted here. A deleted view leaves its
// parent widget at once, so the base destructor does not delete it a second time.
DisplayPatchSetView::~DisplayPatchSetView() {
  // Each page goes before its model; the stack no longer holds them.
  delete allView_;
  delete allModel_;
  delete defaultView_;
  delete defaultModel_;
  delete spotView_;
  delete spotModel_;
  delete imageView_;
  delete imageModel_;
}

// ---- Refreshing -------------------------------------------------------------

void DisplayPatchSetView::refreshFromMeasurementInfo() {
  // While the flag is set, onIterativePatchesChanged returns at once. Without it, a
  // sgPatchesChanged raised by these setters would start a rebuild that clears the run, with the
  // readings just loaded, halfway through the refill.
  busy_ = true;
  defaultModel_->setPatches(model_->patches(0) + model_->patches(1), model_->pageTitle());
  defaultView_->onUpdateView();
  spotModel_->setPatches(model_->patches(2), model_->pageTitle());
  spotView_->onUpdateView();
  imageModel_->setPatchesWithoutImage(model_->patches(3));
  imageModel_->setImageFilePath(model_->options()->extractedImageFilePath);
  imageView_->onUpdateView();
  allModel_->setPatches(model_->patches(0) + model_->patches(1) + model_->patches(2) + model_->patches(3), QString());
  allView_->onUpdateView();
  busy_ = false;
}

void DisplayPatchSetView::updateCounts() {
  // Whole names are compared, with case. If the name is not found the box shows row 0, while the
  // size stored in the options stays as it is.
  const QString sizeName = DisplayCalibrationStatus::patchSizeNames().value(model_->patchSetSize());
  const int index =
      ui_.defaultOptimizationPatchesComboBox->findData(sizeName, Qt::DisplayRole, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  ui_.defaultOptimizationPatchesComboBox->setCurrentIndex(index >= 0 ? index : 0);
  // With 50 patches of kind 0, 25 of kind 1, 4 spot and 6 image colours the labels read 75, 4 and
  // 6, and the signal carries "85".
  const int defaults = model_->patches(0).size() + model_->patches(1).size();
  const int spots = model_->patches(2).size();
  const int images = model_->patches(3).size();
  ui_.defaultOptimizationPatchesLabel->setText(QString::number(defaults));
  ui_.lblSpotColorTotal->setText(QString::number(spots));
  ui_.lblImageColorTotal->setText(QString::number(images));
  allView_->onUpdateView();
  emit sgUpdateMetaInfo(QString::number(defaults + spots + images));
}

// Only kind 0 is asked for readings, so readings of spot or image colours alone do not turn the
// step green. The signal goes out either way; false takes the green back.
void DisplayPatchSetView::markMeasurementStep() {
  emit sgWorkflowStepSetGreen(DisplayPatchSetModel::kMeasurementStep, model_->hasDefaultMeasurements());
}

// Common end of the loads: the records are filled already, and the page now follows them. The
// refresh comes first, as it renews the list behind allView_, which updateCounts updates again.
void DisplayPatchSetView::finishLoad() {
  if (busy_)
    return;
  refreshFromMeasurementInfo();
  markMeasurementStep();
  updateCounts();
  if (isVisible())
    emit sgEnableSaveButton(true);
}

void DisplayPatchSetView::onWorkflowDropped() { finishLoad(); }

void DisplayPatchSetView::onDisplayMeasurementsUpdated(QString) { finishLoad(); }

// Runs the opposite way from refreshFromMeasurementInfo: here the sub-pages hold the newest spot
// and image lists. Readings are cleared before the lists are stored, and the joined page is filled
// last, from the stored lists.
void DisplayPatchSetView::storeEditedPatchSets() {
  KvCT::PatchList_t spots = spotModel_->patches();
  KvCT::PatchVec(spots).clearMeasurements();
  model_->setPatches(2, spots);
  KvCT::PatchList_t images = imageModel_->patches();
  KvCT::PatchVec(images).clearMeasurements();
  model_->setPatches(3, images);
  model_->options()->extractedImageFilePath = imageModel_->imageFilePath();
  busy_ = true;
  allModel_->setPatches(model_->patches(0) + model_->patches(1) + model_->patches(2) + model_->patches(3),
                        model_->pageTitle());
  busy_ = false;
  allView_->onUpdateView();
}

// The order matters: rebuildDefaultPatches empties the whole run and builds kinds 0 and 1, then
// storeEditedPatchSets puts the spot and image lists back from their sub-pages. Stored first, they
// would be lost in the clearing.
void DisplayPatchSetView::onIterativePatchesChanged() {
  if (busy_)
    return;
  model_->rebuildDefaultPatches();
  storeEditedPatchSets();
  markMeasurementStep();
  updateCounts();
}

void DisplayPatchSetView::on__defaultOptimizationPatchesComboBox_activated(const QString& text) {
  const QMap<int, QString> sizes = DisplayCalibrationStatus::patchSizeNames();
  // A text that matches no name leaves 0. The loop runs on to the end, so if two sizes shared a
  // name the higher key would win.
  int size = 0;
  for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
    if (it.value() == text)
      size = it.key();
  // Another size replaces the patches read: readings that no file keeps go
  // only after the question, and kept, the size read stays chosen.
  if (size != model_->patchSetSize() && !WidgetHooks::readingsMayGo()) {
    // The box already shows the row just picked; updateCounts sets it back to the size still
    // stored in the options.
    updateCounts();
    return;
  }
  // Rebuilds kinds 0 and 1 and leaves 2 and 3 in the measurement info, so unlike an edit this path
  // has nothing to store back.
  model_->setPatchSetSize(size);
  refreshFromMeasurementInfo();
  markMeasurementStep();
  updateCounts();
}

// ---- Modes ------------------------------------------------------------------

void DisplayPatchSetView::selectMode(int page, bool checked) {
  if (checked) {
    if (page == AllPatches)
      allView_->onUpdateView();
    else if (page == DefaultPatches)
      defaultView_->onUpdateView();
    // The order has to follow the Page values, as the loop compares index and page: for SpotColors
    // (2) the third button is checked and the other three are released. setChecked emits no
    // clicked signal, so this does not call itself again.
    const QToolButton* buttons[] = {ui_.allBtn, ui_.genBtn, ui_.spotBtn, ui_.imgBtn};
    for (int i = 0; i < 4; ++i)
      const_cast<QToolButton*>(buttons[i])->setChecked(i == page);
  }
  ui_.stackWidget->setCurrentIndex(page);
}

void DisplayPatchSetView::on__allBtn_clicked(bool clicked) { selectMode(AllPatches, clicked); }
void DisplayPatchSetView::on__genBtn_clicked(bool clicked) { selectMode(DefaultPatches, clicked); }
void DisplayPatchSetView::on__spotBtn_clicked(bool clicked) { selectMode(SpotColors, clicked); }
void DisplayPatchSetView::on__imgBtn_clicked(bool clicked) { selectMode(ImageColors, clicked); }

void DisplayPatchSetView::on_defaultPatchesBtn_clicked(bool checked) { ui_.patchesTypeWidget->setVisible(checked); }

void DisplayPatchSetView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Looked up at every show, so a default profile that changed while the page was hidden is picked
  // up now. Models that already have this path are not set again.
  const QString profile = model_->currentDisplayProfilePath();
  for (BasePatchSetModel* patchModel : {defaultModel_, static_cast<BasePatchSetModel*>(imageModel_),
                                        static_cast<BasePatchSetModel*>(spotModel_)})
    if (patchModel->targetColorProfilePath() != profile)
      patchModel->setTargetColorProfilePath(profile);
  updateCounts();
  defaultView_->onUpdateView();
  allView_->onUpdateView();
}

// With initData the spot and image sub-pages are emptied and the measurement step loses its green;
// without it their lists stay. busy_ is not set here, so a sgPatchesChanged from clearPatches
// counts as an edit and carries the emptied lists into the measurement info.
void DisplayPatchSetView::onWorkflowChanged(WorkflowKind, bool initData) {
  if (initData) {
    imageModel_->clearPatches(true);
    spotModel_->clearPatches(true);
    emit sgWorkflowStepSetGreen(DisplayPatchSetModel::kMeasurementStep, false);
  }
  allView_->onUpdateView();
  selectMode(AllPatches, true);
}

// When the model signals, it has stored the title already and only the label changes; a direct
// caller's title is stored first. setPageTitle emits nothing, so no loop arises. The label also
// supplies the file name proposed on saving.
void DisplayPatchSetView::onSetPageTitle(QString pageTitle) {
  if (pageTitle != model_->pageTitle())
    model_->setPageTitle(pageTitle);
  ui_.displayPatchSetTitleLabel->setText(model_->pageTitle());
}

// ---- Files ------------------------------------------------------------------

void DisplayPatchSetView::onImportButtonPressed(Step workflowStep) {
  // A press for another step or in another workflow is ignored. The chosen file takes the same way
  // as one passed to onLoadInDisplayPatchSetPage, with the question about the readings included.
  if (workflowStep != DisplayPatchSetModel::kPatchSetStep ||
      RunningWorkflow::kind() != WorkflowKind::DisplayProfile)
    return;
  const QString path = WorkflowFileDialog::getOpenFileName(this, tr("Select Patch Set File"),
                                                           WorkspaceUtilities::displayPatchSetsPath(),
                                                           tr("Patch Set Files (*%1)").arg(patchSetExtension()));
  if (!path.isEmpty())
    onLoadInDisplayPatchSetPage(path);
}

// Does nothing, and shows no message, in the two QA workflows or for another extension. Case is
// ignored, so "Office.DPTF" is taken.
void DisplayPatchSetView::onLoadInDisplayPatchSetPage(QString filePath) {
  const WorkflowKind workflow = RunningWorkflow::kind();
  if (workflow == WorkflowKind::DisplayQA || workflow == WorkflowKind::ProjectorQA)
    return;
  if (filePath.endsWith(patchSetExtension(), Qt::CaseInsensitive))
    onDisplayPatchSetDropped(filePath);
}

void DisplayPatchSetView::onDisplayPatchSetDropped(QString filePath) {
  // The file's patches replace those read, after the question.
  if (!WidgetHooks::readingsMayGo())
    return;
  const bool loaded = loadDisplayPatchSetFile(filePath);
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (loaded && WorkspaceUtilities::copyFileToAssets(WorkspaceUtilities::displayPatchSetsPath(), filePath))
    emit sgRebuildAssetView(RunningWorkflow::kind());
  // Sent after a failed read too, which takes the green back. If the user declines the question
  // above, this is not reached and the step keeps its state.
  emit sgWorkflowStepSetGreen(DisplayPatchSetModel::kPatchSetStep, loaded);
}

// Shows its own messages and returns false after them. It does not ask about existing readings, so
// the caller has to do that first, as onDisplayPatchSetDropped does.
bool DisplayPatchSetView::loadDisplayPatchSetFile(const QString& path) {
  ScopedWaitCursor cursor;
  // A path without a leading slash is taken from the root: "data/set.dptf" becomes
  // "/data/set.dptf".
  const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
  // Opened only to tell an unreadable file from an invalid one, as each has its own message;
  // closed again because the model reads the file by its path.
  QFile file(absolute);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    cursor.restore();
    warn(tr("Unable to open %1 file").arg(absolute));
    return false;
  }
  file.close();
  // The extension is tested first, so a file with another one never reaches the model and the
  // records stay untouched.
  if (!absolute.endsWith(patchSetExtension(), Qt::CaseInsensitive) || !model_->loadPatchSetFile(absolute)) {
    cursor.restore();
    warn(tr("Invalid display patch set file"));
    return false;
  }
  finishLoad();
  return true;
}

void DisplayPatchSetView::onIccProfileDropped(QString profilePath) {
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profilePath, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()))
    return;
  ScopedWaitCursor cursor;
  const bool ok = model_->loadFromIccProfile(profilePath);
  // Restored ahead of both branches, so the warning does not appear under the wait cursor.
  cursor.restore();
  if (ok)
    finishLoad();
  else
    warn(tr("Cannot load profile"));
}

void DisplayPatchSetView::onSaveButtonPressed(Step workflowStep) {
  if (workflowStep != DisplayPatchSetModel::kPatchSetStep)
    return;
  // The parts are joined as they are, so the folder has to end with a slash: "sets/", "Office" and
  // ".dptf" give "sets/Office.dptf".
  const QString start =
      WorkspaceUtilities::displayPatchSetsPath() + ui_.displayPatchSetTitleLabel->text() + patchSetExtension();
  const QString path = WorkflowFileDialog::getSaveFileName(this, tr("Save Patch Set File"), start,
                                                           tr("Patch Set files (*%1)").arg(patchSetExtension()));
  // An empty path means a cancelled dialog. baseName stops at the first dot, so a bare ".dptf",
  // with the title deleted, counts as empty and nothing is saved.
  if (path.isEmpty() || QFileInfo(path).baseName().isEmpty())
    return;
  ScopedWaitCursor cursor;
  // Only a successful save marks the step and has the asset view rebuilt; a failed one leaves the
  // mark as it was.
  if (model_->savePatchSetFile(path)) {
    emit sgWorkflowStepSetGreen(DisplayPatchSetModel::kPatchSetStep, true);
    emit sgRebuildAssetView(RunningWorkflow::kind());
  } else {
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                           tr("Unable to save the patch set data."));
  }
}
