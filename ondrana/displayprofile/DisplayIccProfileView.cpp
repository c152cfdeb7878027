/*
 * Drives the last page of display and projector profiling: it reacts when a build ends, shows
 * gamut, curves, results and the before / after picture, and passes the tray choices on. The model
 * holds the results and switches the display's profile, while this view reads them back into
 * labels and charts. A finished build passes through onProfileCreationFinish, which has the model
 * install the profile before any result is read. The picture choice lives in WorkflowSettings, and
 * every picture load goes through loadPreview. The checked state of afterButton decides which
 * profile the picture and the display use.
 */
#include "displayprofile/DisplayIccProfileView.h"

#include "widgets/AmbientMonitoringModes.h"
#include "widgets/ChromaticityWidget.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "profileviews/EditProfileList.h"
#include "widgets/KvShrinkWidget.h"
#include "core/Logger.h"
#include "display/LutsPlot.h"
#include "settings/MessagePresenter.h"
#include "core/MultiLogger.h"
#include "core/OverrideCursor.h"
#include "widgets/ReflectionContainerWidget.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QUrl>

#include <algorithm>
#include <array>

// The ambient-check intervals the user is offered (the application's table;
// its header pulls in the desktop session layer this library does not use).
QMap<int, QString> ambientMonitorIntervalNames();

namespace displayiccprofileview {

QString viewText(const char* text) { return QCoreApplication::translate("DisplayIccProfileView", text); }

// Three decimals are kept because black levels are small: 0.25 gives "0.250 cd/m" followed by a
// superscript two. That character is appended outside the translated text, so translations must
// not contain it.
QString blackLuminanceText(double luminance) {
  return viewText("%1 cd/m").arg(luminance, 0, 'f', 3) + QChar(0x00B2);
}

// The first key of the mode table whose text is the given one; 0 when none.
int ambientModeKey(const QString& text) {
  // The map is walked in ascending key order, so if two modes shared a text the smaller key would
  // win. The comparison is case-sensitive.
  const QMap<int, QString> modes = ambientMonitoringModeNames();
  for (auto it = modes.cbegin(); it != modes.cend(); ++it)
    if (it.value() == text)
      return it.key();
  // An unknown or empty text is therefore treated like mode 0, for which
  // on_cbAmbientMonitorMode_activated disables the interval choice.
  return 0;
}

}  // namespace displayiccprofileview

using namespace displayiccprofileview;

// Order matters here: the picture box is filled before restorePreviewChoice looks entries up in
// it, and the mode box is filled before the stored mode is selected. The model must outlive the
// view's use of it, as displayModel_ is a plain pointer.
DisplayIccProfileView::DisplayIccProfileView(DisplayIccProfileModel* model, QWidget* parent)
    : IccProfileView(model, parent), displayModel_(model) {
  setObjectName(QStringLiteral("gDisplayIccProfileView"));
  // With an automatic connection, a signal emitted on another thread is queued to the view's own
  // thread, so the slot touches widgets only there.
  assertConnect(displayModel_, SIGNAL(sgProfileCreationFinish(bool, const QString&, int)), this,
                SLOT(onProfileCreationFinish(bool, const QString&, int)), Qt::AutoConnection);
  assertConnect(displayModel_, SIGNAL(sgProfileLoaded()), this, SLOT(onProfileLoaded()), Qt::AutoConnection);
  // In place of the base's reset, which a loaded profile runs too.
  disconnect(displayModel_, SIGNAL(sgResetView()), this, SLOT(onResetView()));
  // onMeasurementsReplaced calls onResetView itself, so the base's reset still runs, together with
  // the clearing of the step's state and curves.
  assertConnect(displayModel_, SIGNAL(sgResetView()), this, SLOT(onMeasurementsReplaced()), Qt::AutoConnection);
  ui.profileVersionButton->hide();
  ui.versionLine->hide();
  ui.profileVersionWidget->hide();
  // Only the shown page sizes the stack: the result views a made profile
  // has grown would otherwise widen the page of the next run and move its
  // Save and Compare away from where a first run has them.
  QStackedWidget* stack = ui.profileViewStackedWidget;
  // A stacked layout takes the largest size hint of its pages but counts an Ignored direction as
  // zero, so marking every page except the current one Ignored leaves just that page to set the
  // size.
  const auto sizeByShownPage = [stack] {
    for (int i = 0; i < stack->count(); ++i)
      stack->widget(i)->setSizePolicy(i == stack->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                      i == stack->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  };
  connect(stack, &QStackedWidget::currentChanged, this, sizeByShownPage);
  // Run once by hand, because currentChanged fires only on a later change of page.
  sizeByShownPage();

  previewLabel_ = new QLabel(this);
  previewLabel_->setObjectName(QStringLiteral("previewLabel"));
  previewLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  ui._reflectionContainerWidgetImage->setContentWidget(previewLabel_);

  fillPreviewImages();
  restorePreviewChoice();

  ui.cbAmbientMonitorMode->clear();
  // The modes are added in key order but without item data, so the rest of the view finds a mode
  // by its text, never by its index.
  const QMap<int, QString> modes = ambientMonitoringModeNames();
  for (auto it = modes.cbegin(); it != modes.cend(); ++it)
    ui.cbAmbientMonitorMode->addItem(it.value());
  // Written by the tray program only.
  const int mode = ambientModeKey(QSettings().value(QStringLiteral("Ambient Mode")).toString());
  // The mode is stored as text. It is turned into a key and back, so a missing or unknown stored
  // text ends up selecting the text of mode 0.
  ui.cbAmbientMonitorMode->setCurrentIndex(ui.cbAmbientMonitorMode->findText(modes.value(mode), Qt::MatchExactly |
                                                                                                 Qt::MatchCaseSensitive));
  // Selecting an entry from code does not emit activated, so the model has to be told separately.
  displayModel_->setAmbientMonitorMode(mode);
  on_ambientMonitoringButton_clicked(true);

  ui.cbMonitorInterval->clear();
  // Here the key travels as item data, because intervals need not be numbered like the box's rows.
  // Reading and selecting an interval both go through this data.
  const QMap<int, QString> intervals = ambientMonitorIntervalNames();
  for (auto it = intervals.cbegin(); it != intervals.cend(); ++it)
    ui.cbMonitorInterval->addItem(it.value(), it.key());

  ui.customImagePage->setAcceptDrops(true);
  // Drops are accepted on the whole view, but dropEvent acts on them only while customImagePage is
  // the current page.
  setAcceptDrops(true);
  ui.chromaticityWidget->hide();
  // The form's own text is kept so that updateCreateHint can put it back after the warning has
  // replaced it.
  createHint_ = ui.label_5->text();
  ui.label_5->setWordWrap(true);
}

// Called on every show and every view update, since measurements can arrive or be replaced while
// the page exists.
void DisplayIccProfileView::updateCreateHint() {
  ui.label_5->setText(displayModel_->hasMeasurements()
                          ? createHint_
                          : tr("The display has not been measured yet. Measure it on the Measurement step first: "
                               "the profile is made from those measurements."));
}

DisplayIccProfileView::~DisplayIccProfileView() = default;

// This is the model's own record, not a copy: a write through it, such as the name set in
// takeProfileName, changes the run. The model must have a record, as the pointer is dereferenced
// unchecked.
DisplayProfileOptionsInfo& DisplayIccProfileView::options() const { return *displayModel_->optionsRecord(); }

// Gives a path without checking that it exists. Callers test it with isFile, which also turns down
// the path made from the "Custom..." entry.
QString DisplayIccProfileView::previewImagePath(const QString& name) {
  return WorkspaceUtilities::resourceSubfolderPath() + QDir::separator() + name;
}

// ---- Creation

void DisplayIccProfileView::on_createProfileButton_clicked() { onCreateAndSaveProfile(); }

void DisplayIccProfileView::on_cancelProfileButton_clicked() {}

// The edit field gets the full file name, the record and heading the name up to the last dot: for
// "Studio.v2.icc" that is "Studio.v2.icc" and "Studio.v2".
void DisplayIccProfileView::takeProfileName() {
  const QFileInfo info(displayModel_->profilePath());
  ui.profileNameLineEdit->setText(info.fileName());
  options().name = info.completeBaseName();
  // The heading names the profile just made, the second one from the same
  // measurements too.
  ui._titleLabel->setText(options().name);
}

void DisplayIccProfileView::onProfileCreationFinish(bool result, const QString& lastError, int status) {
  // The profile is installed before the box says it is saved: the user's
  // display shows it while the box is up, and a box left open installs
  // nothing late. A build that failed is never shown as saved.
  status = finishedStatus(result, status);
  // The page is rearranged and the step marked before the branch below, so a failed build also
  // leaves the page in its finished state.
  arrangeFinishedCreation(result, status);
  emit sgWorkflowStepSetGreen(Step::IccDisplayProfile, result);
  // On this path nothing is installed, the result views are left alone and display QA is switched
  // off. The error text is given after the finish has been announced.
  if (!isCreationAccepted(result, status)) {
    announceFinishedCreation(status);
    profileCreationErrorText(lastError, status);
    emit sgEnableDisplayQA(false);
    return;
  }
  // This also works out the white point, luminance and primaries, so it must come before
  // showResultsView, which only reads them.
  displayModel_->installCreatedProfile(result, status);
  std::array<double, 256> red{}, green{}, blue{};
  // The horizontal axis is the entry number 0 to 255, the same range as the curve values. If the
  // profile yields no curves, the plot is left as it was.
  if (displayModel_->profileLutCurves(red, green, blue)) {
    std::array<double, 256> x{};
    for (int i = 0; i < 256; ++i)
      x[i] = i;
    ui.lutsWidget->setRedCurve(x.data(), red.data(), 256);
    ui.lutsWidget->setGreenCurve(x.data(), green.data(), 256);
    ui.lutsWidget->setBlueCurve(x.data(), blue.data(), 256);
  }
  ui.lutsWidget->show();
  // Checked before a picture is loaded, because on_baButton_clicked passes this button's state to
  // loadPreview: a page left on Before would otherwise show the old profile's picture.
  ui.afterButton->setChecked(true);
  const WorkflowKind type = RunningWorkflow::kind();
  // The basic workflows end on the before / after picture, the others on the table of results.
  if (type == WorkflowKind::BasicDisplayProfile || type == WorkflowKind::BasicProjectorProfile) {
    on_baButton_clicked();
    ui.baButton->setChecked(true);
    ui.viewStackedWidget->setCurrentWidget(ui.baPage);
  } else {
    showResultsView();
    ui.resultsButton->setChecked(true);
  }
  emit sgRebuildAssetView(type);
  emit sgEnableDisplayQA(true);
  takeProfileName();
  // Comes last, when the display, views and name all match the new profile already.
  announceFinishedCreation(status);
}

// The base handles the load first. The name is then taken from the model's path, and the options
// page is brought back, in place of whatever page an earlier creation left.
void DisplayIccProfileView::onProfileLoaded() {
  IccProfileView::onProfileLoaded();
  takeProfileName();
  ui.profileViewStackedWidget->setCurrentWidget(ui.optionsPage);
  ui.chromaticityWidget->redraw();
  ui.chromaticityWidget->setProfileLoadedStyle();
}

// Adds a profile to the gamut comparison. It returns what addExtraProfileGamut reports, or false
// after a message when the profile is not optimizable or its data cannot be read.
bool DisplayIccProfileView::loadProfileData(const QString& path, bool replaceAll) {
  // Into a copy: a compared profile's data must not become the run's
  // targets, and a failed read leaves the page's record as it was.
  DisplayProfileOptionsInfo compared(options());
  DisplayMeasurementInfo store;
  bool read = false;
  if (VantorSDKWrapper::instance()->isOptimizableProfile(path)) {
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::getStream(1));
    read = file.loadFromProfile(path, compared, store, Step::DisplayMeasurement);
  }
  compared.releaseDisplayProfileObject();
  if (read) {
    KvCT::PatchList_t patches;
    // The readings are kept in four lists by type, 0 to 3, and are joined in that order into the
    // one list the gamut is built from.
    for (int type = 0; type < 4; ++type)
      patches += store.patches(type);
    return addExtraProfileGamut(patches, true, path, replaceAll);
  }
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                         Product::applicationName(),
                         viewText("Cxf Data is not found in the loaded profile."));
  return false;
}

// ---- The views on the right

void DisplayIccProfileView::setPreviewControlsVisible(bool visible) {
  // The casts give the list one element type: the buttons and the box are different classes, and a
  // braced list of mixed pointers would not compile.
  for (QWidget* w : {static_cast<QWidget*>(ui.beforeButton), static_cast<QWidget*>(ui.afterButton),
                     static_cast<QWidget*>(ui.cbPreviewImages), static_cast<QWidget*>(ui.btnLoadImage),
                     static_cast<QWidget*>(ui.btnRestoreImage)})
    w->setVisible(visible);
  // Done after the visibility changes, because a layout's minimum size leaves hidden widgets out.
  fitTitleBar();
}

// Controls needing 460 pixels give a minimum of 460, controls needing 310 give 400. The minimum
// can also shrink again when controls are hidden.
void DisplayIccProfileView::fitTitleBar() {
  // The bar and its column are at least 400 wide, and no narrower than the
  // controls now shown need, so that none is drawn over another.
  for (QWidget* w : {ui.titleBarWidget, ui.widget_4})
    w->setMinimumWidth(std::max(400, w->layout()->minimumSize().width()));
}

void DisplayIccProfileView::on_compareProfileButton_clicked() {
  profileList()->raise();
  profileList()->show();
}

void DisplayIccProfileView::on_gamutButton_clicked() {
  setPreviewControlsVisible(false);
  ui.viewStackedWidget->setCurrentWidget(ui.gamutPage);
  ui.gamutButton->setChecked(true);
  repaint();
}

void DisplayIccProfileView::on_lutsButton_clicked() {
  setPreviewControlsVisible(false);
  ui.viewStackedWidget->setCurrentWidget(ui.lutsPage);
  ui.lutsWidget->show();
  setChannelButtonsVisible(false);
  ui.lutsButton->setChecked(true);
}

void DisplayIccProfileView::on_resultsButton_clicked() { showResultsView(); }

void DisplayIccProfileView::on__enableCxfChk_clicked(bool checked) {
  IccProfileView::on__enableCxfChk_clicked(checked);
  displayModel_->setIncludeCxfData(checked);
}

// Fills the page anew from the model on each call, so it can be used both by the button and after
// a build.
void DisplayIccProfileView::showResultsView() {
  setPreviewControlsVisible(false);
  // These labels are only ever hidden here, never shown again, as the answer depends on the
  // product and not on the run.
  if (!Product::showsRgbPrimaries())
    for (QWidget* w : {ui.label_6, ui.label_20, ui.label_22, ui.label_27, ui.lblRedChroma, ui.label_29,
                       ui.lblGreenChroma, ui.label_31, ui.lblBlueChroma})
      w->hide();
  ui.viewStackedWidget->setCurrentWidget(ui.resultsPage);
  // Reuses the handler of the chart's coordinate switch, so the labels start in the same
  // coordinates the chart is showing.
  onChromaticityCoordinatesChanged(ui.chromaticityWidget->isUPrimeVPrimeShown());
  ui.lblTargetLuminance->setText(displayModel_->targetLuminanceText());
  ui.lblAchievedLuminance->setText(displayModel_->achievedLuminanceText());
  ui.lblTargetContrastRatio->setText(displayModel_->targetContrastText());
  ui.lblAchievedContrastRatio->setText(displayModel_->achievedContrastText());
  const bool contrast = Product::showsContrastRatio();
  for (QWidget* w : {ui.lblContrastRatio, ui.lblTargetContrastRatio, ui.lblAchievedContrastRatio})
    w->setVisible(contrast);
  QList<double> xy;
  // Each white point is set only when the model can supply it. Otherwise the chart keeps the point
  // it had.
  if (displayModel_->targetWhiteXy(xy))
    ui.chromaticityWidget->setWhitePoint(xy[0], xy[1], Qt::black);
  if (displayModel_->measuredWhiteXy(xy))
    ui.chromaticityWidget->setAchievedWhitePointUV(xy[0], xy[1], Qt::red);
  setChannelButtonsVisible(false);
  ui.resultsButton->setChecked(true);
}

// Names the black target by kind: some kinds have a fixed word, others show a luminance. Kind 1
// with a custom black of 0.3 gives "0.300 cd/m²", while kind 5 takes the measured black instead.
QString DisplayIccProfileView::targetBlackText(const DisplayProfileOptionsInfo& options) {
  switch (options.contrastKind) {
    case 0: return viewText("Native");
    case 1:
    case 4: return blackLuminanceText(options.customBlackLuminance);
    case 2: return viewText("ISO");
    case 3: return viewText("From profile");
    case 5: return blackLuminanceText(options.measuredBlackLuminance);
    default:
      // A kind outside 0 to 5 is logged and gives an empty label instead of stopping the page.
      logDisplayError(QStringLiteral("Sources/Display/DisplayIccProfileView:%1").arg(__LINE__),
                      QStringLiteral("Unknown Contrast Ratio type."));
      return QString();
  }
}

// The return values are not needed: the texts start empty, so whatever the model leaves unset
// clears its label. Both coordinate forms are fetched and the flag picks one, so switching needs
// no new calculation.
void DisplayIccProfileView::onChromaticityCoordinatesChanged(bool isUPrimeVPrime) {
  QString targetCct, targetXy, targetUpVp, cct, xy, upvp;
  displayModel_->targetWhitePointTexts(targetCct, targetXy, targetUpVp);
  displayModel_->whitePointResultTexts(cct, xy, upvp);
  ui.lblTargetWhitePoint->setText(targetCct);
  ui.lblAchievedWhitePoint->setText(cct);
  ui.lblRedChroma->setText(displayModel_->redPrimaryText());
  ui.lblGreenChroma->setText(displayModel_->greenPrimaryText());
  ui.lblBlueChroma->setText(displayModel_->bluePrimaryText());
  ui.lblTargetWhitexy->setText(isUPrimeVPrime ? targetUpVp : targetXy);
  ui.lblAchievedWhitexy->setText(isUPrimeVPrime ? upvp : xy);
  ui.lblTargetBlackPoint->setText(targetBlackText(options()));
  ui.lblAchievedBlackPoint->setText(blackLuminanceText(options().measuredBlack.Y()));
}

// The whole name is selected so that typing replaces it. The CxF choice is offered only when the
// running workflow's kind is Unknown.
void DisplayIccProfileView::onUpdateView() {
  updateCreateHint();
  ui._titleLabel->setText(options().name);
  ui.includecxfWidget->setVisible(RunningWorkflow::kind() == WorkflowKind::Unknown);
  ui.profileNameLineEdit->setText(displayModel_->profileName());
  ui.profileNameLineEdit->selectAll();
}

void DisplayIccProfileView::onMeasurementsReplaced() {
  // The profile saved from the earlier measurements is not this step's any more.
  emit sgWorkflowStepSetGreen(Step::IccDisplayProfile, false);
  clearExtraProfiles();
  // A null curve of length 0 empties each channel, so the plot does not show curves of a profile
  // made from the earlier readings.
  ui.lutsWidget->setRedCurve(nullptr, nullptr, 0);
  ui.lutsWidget->setGreenCurve(nullptr, nullptr, 0);
  ui.lutsWidget->setBlueCurve(nullptr, nullptr, 0);
  // Reset first, then update: the second call refills the name and hint, which must reflect the
  // new measurements.
  onResetView();
  onUpdateView();
}

// ---- Tray choices

void DisplayIccProfileView::on_cbAmbientMonitorMode_activated(QString mode) {
  // The box reports the text, the model stores the key. Key 0 leaves the interval choice disabled.
  const int key = ambientModeKey(mode);
  ui.checkIntervalWidget->setEnabled(key != 0);
  displayModel_->setAmbientMonitorMode(key);
  ui.lblAmbientMode->setText(mode);
}

// The row number is used directly as the number of weeks, and showEvent selects the row the same
// way. Entries must therefore stay in order from 0, with no gaps.
void DisplayIccProfileView::on_cbProfileReminder_activated(int index) { displayModel_->setReminderWeeks(index); }

// The label stands in for the choices while they are folded away, so the current mode stays
// readable; exactly one of the two is visible.
void DisplayIccProfileView::on_ambientMonitoringButton_clicked(bool checked) {
  ui.ambientMonitoringWidget->setVisible(checked);
  ui.lblAmbientMode->setVisible(!checked);
}

void DisplayIccProfileView::on_cbMonitorInterval_activated(int index) {
  // Passes the item's key rather than its row. A row without data gives 0.
  displayModel_->setMonitorInterval(ui.cbMonitorInterval->itemData(index, Qt::UserRole).toInt());
}

// A text not in the box gives row -1, which leaves nothing selected.
void DisplayIccProfileView::selectAmbientMode(const QString& text) {
  ui.cbAmbientMonitorMode->setCurrentIndex(
      ui.cbAmbientMonitorMode->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// ---- Showing and hiding

void DisplayIccProfileView::showEvent(QShowEvent* event) {
  IccProfileView::showEvent(event);
  updateCreateHint();
  setDisplayLayout(true);
  ui.viewStackedWidget->setCurrentWidget(ui.gamutPage);
  updatePreviewLabel(true);
  ui.chromaticityWidget->redraw();
  ui.gamutButton->setVisible(true);
  ui.compareProfileButton->setVisible(true);
  const auto hideTray = [this] {
    ui.ambientLightButtonWidget->hide();
    ui.ambientMonitoringWidget->hide();
    ui.profileReminderWidget->hide();
  };
  // The boxes are filled from the model on each show, so they follow the choices kept for the
  // current display.
  if (Product::supportsProfileReminder()) {
    ui.cbProfileReminder->setCurrentIndex(displayModel_->reminderWeeks());
    const QString mode = displayModel_->ambientMonitorModeText();
    selectAmbientMode(mode);
    // Called by hand because selecting from code emits no activated signal. It sets the interval's
    // enabled state and writes the same mode back to the model.
    on_cbAmbientMonitorMode_activated(mode);
    ui.lblAmbientMode->setText(mode);
    ui.cbMonitorInterval->setCurrentIndex(ui.cbMonitorInterval->findData(displayModel_->monitorInterval()));
  } else {
    hideTray();
  }
  if (!Product::supportsProfileReminder())
    hideTray();
}

void DisplayIccProfileView::hideEvent(QHideEvent* event) {
  IccProfileView::hideEvent(event);
  // Called on every hide, since checking a button that is already checked emits nothing and could
  // not be relied on to bring the new profile back.
  displayModel_->activateNewProfile();
  // A display left on "Before" switches back, its preview with it.
  ui.afterButton->setChecked(true);
}

// ---- Before / after preview

void DisplayIccProfileView::fillPreviewImages() {
  // "Custom..." must stay the last entry, as other methods recognise it by its position. Three
  // image names take rows 0 to 2, the separator row 3 and "Custom..." row 4; without images it is
  // alone on row 0.
  ui.cbPreviewImages->clear();
  const QStringList names = WorkspaceUtilities::resourceFileList();
  if (!names.isEmpty()) {
    ui.cbPreviewImages->addItems(names);
    ui.cbPreviewImages->insertSeparator(ui.cbPreviewImages->count());
  }
  ui.cbPreviewImages->addItem(viewText("Custom..."));
  // No layout squeezes the box below its longest name.
  ui.cbPreviewImages->setMinimumWidth(std::max(150, ui.cbPreviewImages->minimumSizeHint().width()));
}

// Brings the box in line with the stored choice and corrects the settings when that choice is no
// longer usable. It loads no picture: setCurrentIndex does not emit activated, so callers read the
// settings afterwards and load it themselves.
void DisplayIccProfileView::restorePreviewChoice() {
  WorkflowSettings* settings = WorkflowSettings::instance();
  const bool custom = settings->lastLoadedBAImageTypeCustom();
  const QString path = custom ? settings->lastLoadedCustomBAImage() : settings->lastLoadedBAImage();
  // Writes the flag and only the path that belongs to it. The remembered path of the other kind is
  // untouched.
  const auto store = [settings](bool customFlag, const QString& stored) {
    settings->setLastLoadedBAImageTypeCustom(customFlag);
    if (customFlag)
      settings->setLastLoadedCustomBAImage(stored);
    else
      settings->setLastLoadedBAImage(stored);
  };
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    // Without supplied images the first entry is "Custom...", which names no file. An empty custom
    // path is then stored, and loadPreview answers that with customImagePage.
    const QString first = previewImagePath(ui.cbPreviewImages->itemText(0));
    ui.cbPreviewImages->setCurrentIndex(0);
    if (QFileInfo(first).isFile())
      store(custom, first);
    else
      store(true, QString());
    return;
  }
  if (!custom) {
    // The box holds bare file names, so the stored path is reduced to its name for the search.
    const int index =
        ui.cbPreviewImages->findText(QFileInfo(path).fileName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
      ui.cbPreviewImages->setCurrentIndex(index);
      store(false, path);
    } else {
      ui.cbPreviewImages->setCurrentIndex(0);
      store(true, QString());
    }
    return;
  }
  ui.cbPreviewImages->setCurrentIndex(ui.cbPreviewImages->count() - 1);
  store(true, path);
}

// Returns true only when a picture is on the page. A missing file switches quietly to
// customImagePage, while an image that cannot be transformed brings a message and leaves the
// current page.
bool DisplayIccProfileView::loadPreview(const QString& path, bool after, bool useDefaultProfile) {
  ScopedWaitCursor wait;
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    ui.viewStackedWidget->setCurrentWidget(ui.customImagePage);
    ui.btnRestoreImage->setEnabled(false);
    return false;
  }
  previewPixmap_ = displayModel_->transformedPreview(path, after, useDefaultProfile);
  if (!previewPixmap_.isNull()) {
    // The page is switched before the label is updated, because updatePreviewLabel does nothing
    // unless a picture page is visible.
    ui.viewStackedWidget->setCurrentWidget(ui.baPage);
    updatePreviewLabel(true);
    return true;
  }
  // The wait cursor is taken back before the message opens, otherwise it would stay over a box the
  // user has to answer.
  wait.restore();
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), viewText("Image error"),
                         viewText("There was an error loading the specified image. Please make sure the image has "
                                  "an embedded profile and it is an 8-bit image."));
  return false;
}

void DisplayIccProfileView::on_cbPreviewImages_activated(int index) {
  WorkflowSettings* settings = WorkflowSettings::instance();
  const bool custom = index == ui.cbPreviewImages->count() - 1;
  ui.btnLoadImage->setVisible(custom);
  ui.btnRestoreImage->setVisible(custom);
  const QString customPath = settings->lastLoadedCustomBAImage();
  // Only "Custom..." without a remembered image skips this branch. It then shows the page for
  // choosing one, with Before and After disabled as there is nothing to compare.
  if (!custom || !customPath.isEmpty()) {
    ui.viewStackedWidget->setCurrentWidget(ui.baPage);
    ui.beforeButton->setEnabled(true);
    ui.afterButton->setEnabled(true);
    const QString path = custom ? customPath : previewImagePath(ui.cbPreviewImages->itemText(index));
    // The choice is stored only after a successful load, so a picture that failed does not come
    // back the next time.
    if (loadPreview(path, ui.afterButton->isChecked(), false)) {
      settings->setLastLoadedBAImageTypeCustom(custom);
      if (custom)
        settings->setLastLoadedCustomBAImage(path);
      else
        settings->setLastLoadedBAImage(path);
    }
    return;
  }
  ui.viewStackedWidget->setCurrentWidget(ui.customImagePage);
  ui.btnRestoreImage->setEnabled(false);
  ui.beforeButton->setEnabled(false);
  ui.afterButton->setEnabled(false);
}

void DisplayIccProfileView::on_btnLoadImage_clicked() {
  takeCustomImage(WorkflowFileDialog::getOpenFileName(this, viewText("Select Image"), QDir::homePath(),
                                                      viewText("Images (*.tif *.tiff)")));
}

// Shared by the file dialog and by drops. A cancelled dialog gives an empty path and changes
// nothing.
void DisplayIccProfileView::takeCustomImage(const QString& path) {
  if (path.isEmpty())
    return;
  const bool ok = loadPreview(path, ui.afterButton->isChecked(), false);
  if (ok) {
    WorkflowSettings::instance()->setLastLoadedBAImageTypeCustom(true);
    WorkflowSettings::instance()->setLastLoadedCustomBAImage(path);
  }
  // After a failed load all three buttons are disabled, even if an earlier picture had enabled
  // them.
  ui.btnRestoreImage->setEnabled(ok);
  ui.afterButton->setEnabled(ok);
  ui.beforeButton->setEnabled(ok);
}

// Forgets the custom image but leaves the stored path of the supplied one, so the next
// on_baButton_clicked returns to that if its file still exists.
void DisplayIccProfileView::on_btnRestoreImage_clicked() {
  ui.viewStackedWidget->setCurrentWidget(ui.customImagePage);
  ui.btnRestoreImage->setEnabled(false);
  ui.afterButton->setEnabled(false);
  ui.beforeButton->setEnabled(false);
  WorkflowSettings::instance()->setLastLoadedBAImageTypeCustom(false);
  WorkflowSettings::instance()->setLastLoadedCustomBAImage(QString());
}

// Unchecking means Before. In both directions the display's profile is switched first, and the
// picture is changed only if that worked, so the two do not disagree.
void DisplayIccProfileView::on_afterButton_toggled(bool checked) {
  WorkflowSettings* settings = WorkflowSettings::instance();
  const QString path =
      settings->lastLoadedBAImageTypeCustom() ? settings->lastLoadedCustomBAImage() : settings->lastLoadedBAImage();
  if (checked) {
    if (displayModel_->activateNewProfile())
      loadPreview(path, true, false);
  } else if (displayModel_->activateBeforeProfile()) {
    // Without the previous profile's file the picture goes through sRGB.
    loadPreview(path, false, !displayModel_->hasPreviousProfileFile());
  }
}

void DisplayIccProfileView::on_baButton_clicked() {
  for (QWidget* w : {static_cast<QWidget*>(ui.beforeButton), static_cast<QWidget*>(ui.afterButton),
                     static_cast<QWidget*>(ui.cbPreviewImages)})
    w->show();
  // Must run before the settings are read below, because it may replace a stored choice whose file
  // is gone.
  restorePreviewChoice();
  WorkflowSettings* settings = WorkflowSettings::instance();
  const bool custom = settings->lastLoadedBAImageTypeCustom();
  ui.btnLoadImage->setVisible(custom);
  ui.btnRestoreImage->setVisible(custom);
  if (custom) {
    ui.btnLoadImage->setEnabled(true);
    ui.btnRestoreImage->setEnabled(true);
  }
  const QString path = custom ? settings->lastLoadedCustomBAImage() : settings->lastLoadedBAImage();
  const bool ok = loadPreview(path, ui.afterButton->isChecked(), false);
  ui.beforeButton->setEnabled(ok);
  ui.afterButton->setEnabled(ok);
  ui.baButton->setChecked(true);
  setChannelButtonsVisible(false);
  // The load and restore buttons may have changed visibility above, so the bar's width is worked
  // out again.
  fitTitleBar();
  repaint();
}

void DisplayIccProfileView::updatePreviewLabel(bool scaled) {
  // The label keeps its last content when there is no picture. The visibility test also spares the
  // scaling while another view is shown.
  if (previewPixmap_.isNull() || !(ui.baPage->isVisible() || ui.customImagePage->isVisible()))
    return;
  ReflectionContainerWidget* container = ui._reflectionContainerWidgetImage;
  // Scaling starts from the full picture in previewPixmap_, not from the label's, so repeated
  // resizing does not degrade it. A 3000 x 2000 picture in a 600 x 600 area becomes 600 x 400.
  previewLabel_->setPixmap(scaled ? previewPixmap_.scaled(container->contentSize(), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation)
                                  : previewPixmap_);
  container->updateReflection();
}

void DisplayIccProfileView::resizeEvent(QResizeEvent* event) {
  IccProfileView::resizeEvent(event);
  updatePreviewLabel(true);
}

// Everything is accepted at this point; the file type is checked on the drop, where the user can
// be told why a file is refused.
void DisplayIccProfileView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void DisplayIccProfileView::dropEvent(QDropEvent* event) {
  if (ui.viewStackedWidget->currentWidget() != ui.customImagePage)
    return;
  const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
  if (urls.isEmpty())
    return;
  // Only the first of several dropped files is used. A non-local URL gives an empty path, whose
  // empty suffix leads to the message below.
  const QString path = urls.first().toLocalFile();
  const QString suffix = QFileInfo(path).suffix();
  // The test goes by the file's ending and ignores case: "photo.TIFF" passes, "photo.png" brings
  // the message.
  if (suffix.compare(QLatin1String("tif"), Qt::CaseInsensitive) != 0 &&
      suffix.compare(QLatin1String("tiff"), Qt::CaseInsensitive) != 0) {
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                           QCoreApplication::translate("QObject", "Loading image"),
                           QCoreApplication::translate(
                               "QObject", "There was an error loading the specified image. Only tiff images are supported."));
    return;
  }
  if (!path.isEmpty())
    takeCustomImage(path);
}
