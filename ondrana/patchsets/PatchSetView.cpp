// The patch-set page: construction, drops and the colour sources (spot
// colours, colours dropped on the ink block, image colours), the sub-page
// and section buttons and the write protection of the options.
#include "patchsets/PatchSetView.h"
#include "widgets/WidgetHooks.h"

#include "widgets/ChartFileDialog.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "widgets/ConfirmationMessage.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "core/FolderUtils.h"
#include "widgets/HeadsUpHelpWidget.h"
#include "widgets/KvGlossyButton.h"
#include "widgets/KvShrinkWidget.h"
#include "core/LabColorValue.h"
#include "widgets/LockLabel.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "patchsets/PatchSetModel.h"
#include "widgets/PatchSetScene.h"
#include "core/PatchVec.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>
#include <memory>
#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource files' initialisers,
// which must not end up inside a namespace.
static void initPatchSetPageImages() {
  // Qt resources linked in from a static library are registered at run time only when something
  // names them, so each set is named here explicitly. A new image set used by the page needs its
  // own line.
  Q_INIT_RESOURCE(PatchSetPageImages);
  Q_INIT_RESOURCE(AssetIcons);
  Q_INIT_RESOURCE(LandingImages);
  Q_INIT_RESOURCE(DialogImages);
  Q_INIT_RESOURCE(SpotColorImages);
  Q_INIT_RESOURCE(ImagePatchSetImages);
  Q_INIT_RESOURCE(DisplayFilesImages);
  Q_INIT_RESOURCE(DisplayPanelImages);
}

namespace patchsetview {

void registerPatchSetPageImages() {
  // The constructor calls this for every page built, and the flag keeps the registration to the
  // first call, even if two threads arrive together.
  static std::once_flag once;
  std::call_once(once, initPatchSetPageImages);
}

// A free function has no tr() of its own, so the translation context is given by name. It has to
// stay the class name, or the texts are looked up under a different context and come out
// untranslated.
QString viewTr(const char* text) { return QCoreApplication::translate("PatchSetView", text); }

void patchSetBox(MessagePresenter::Kind kind, const QString& title, const QString& text) {
  MessagePresenter::show(kind, MessagePresenter::ownerWindow(), title, text);
}

QString patchSetAppName() { return Product::applicationName(); }

// A typed entry that is no number, or lies outside the slider's limits, goes
// back to the value shown before it; the slider never reads it, so the model
// never sees it.
class SliderEntryGuard : public QObject {
 public:
  // The slider is both the guard's parent and the object it works on, so the guard is deleted with
  // the slider and nobody else has to own it. The filter sits on the line edit inside the slider,
  // because that is where the key and focus events arrive.
  explicit SliderEntryGuard(TobrenStyleSliderWidget* slider) : QObject(slider), slider_(slider) {
    slider->lineEdit()->installEventFilter(this);
  }

  // A filter runs before the watched object handles the event. A bad entry is therefore already
  // replaced when the line edit reacts to Return, Enter or the loss of focus. The event itself is
  // never swallowed: each path returns the base class result.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Not while the slider is being destroyed.
    if (!qobject_cast<TobrenStyleSliderWidget*>(watched->parent())) return QObject::eventFilter(watched, event);
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (event->type() == QEvent::FocusOut || (key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)))
      revertIfInvalid();
    return QObject::eventFilter(watched, event);
  }

  void revertIfInvalid() {
    QLineEdit* edit = slider_->lineEdit();
    // The modified flag is set by typing and cleared when code sets the text, so values written by
    // a refresh are not tested. A slider that currently shows text instead of a number is left
    // alone as well.
    if (!edit->isModified() || slider_->useText()) return;
    bool ok = false;
    // The number is read with the system locale, so the decimal separator the user expects is
    // accepted, such as "12,5" on a German system.
    const float value = QLocale::system().toFloat(edit->text().trimmed(), &ok);
    // With the zero position switched on, 0 is a valid entry even when it lies below the lower
    // limit. With limits 6 to 30, a typed 0 then passes, while 45 still goes back to the value
    // shown before.
    const bool zeroPosition = ok && value == 0.0f && slider_->useZeroValueAsFirstValue();
    if (ok && (zeroPosition || (value >= slider_->lowerLimit() && value <= slider_->upperLimit()))) return;
    slider_->showValue(slider_->data());
    // Clearing the flag marks the restored text as untouched, so a FocusOut that follows Return
    // does not test it a second time.
    edit->setModified(false);
  }

 private:
  TobrenStyleSliderWidget* slider_;
};

} // namespace patchsetview

using namespace patchsetview;

PatchSetView::PatchSetView(PatchSetModel* model, QWidget* parent) : QWidget(parent), model(model) {
  registerPatchSetPageImages();
  setObjectName(QStringLiteral("_patchSetView"));

  allPatchesChart = new ColorChart(this);
  generatedPatchesChart = new ColorChart(this);
  imagePatchScene = new PatchSetScene(this);
  // The lambda captures the constructor's parameter, not the page, so it holds a plain pointer to
  // the model. The model has to stay alive as long as the scene may ask for patches. Without a
  // model the scene gets an empty list.
  imagePatchScene->setPatchListSource(
      [model](const QString& collection) { return model ? model->getPatches(collection) : QList<KvCT::Patch>(); });
  imageScene = new QGraphicsScene(this);
  spotChart = new ColorChart(this);
  allPatchesView = new ColorChartView(this);
  allPatchesView->setObjectName(QStringLiteral("allPatchesView"));
  generatedPatchesView = new ColorChartView(this);
  generatedPatchesView->setObjectName(QStringLiteral("generatedPatchesView"));

  ui.setupUi(this);

  helpWidget = new HeadsUpHelpWidget(ui._displayWidget);
  helpWidget->settingsKey = QStringLiteral("ShowOptimizeGuiHint");
  helpWidget->hide();
  showHelpOnFirstShow = true;

  // A QGraphicsView accepts drops by default and would take the drag for itself. Switched off, the
  // drag passes on to the widget behind the view, so files can also be dropped on a chart that
  // already shows patches.
  ui._spotPatchView->setAcceptDrops(false);
  ui._imgImageView->setAcceptDrops(false);

  // Inserting at 0 and then at 1 moves the pages already in the stack up by two places. The
  // defaults of spotPageIndex (2) and imagePageIndex (3) count on that shift, so these insertions
  // and those numbers have to change together.
  allPatchesPageIndex = ui._stackWidget->insertWidget(0, allPatchesView);
  generatedPatchesPageIndex = ui._stackWidget->insertWidget(1, generatedPatchesView);

  setupPatchView(allPatchesChart, allPatchesView);
  setupPatchView(generatedPatchesChart, generatedPatchesView);
  setupPatchView(imageScene, ui._imgImageView);
  setupPatchView(imagePatchScene, ui._imgPatchView);
  setupPatchView(spotChart, ui._spotPatchView);

  ui._reflectionContainerWidget->setContentWidget(ui._stackWidget);
  ui._stackWidget->setCurrentIndex(allPatchesPageIndex);
  // dropAreaPages holds two pairs: entries 0 and 1 are the empty and the filled page of the spot
  // stack, entries 2 and 3 the same for the image stack. Its values are 0, 1, 0, 1, so
  // dropAreaPages[2] is page 0 of the image stack, not page 2.
  ui._spotStackWidget->setCurrentIndex(dropAreaPages[0]);
  ui._imgStackWidget->setCurrentIndex(dropAreaPages[2]);

  ui._darkLightRatioTss->setLowerLimit(-50);
  ui._darkLightRatioTss->setUpperLimit(50);
  ui._spotColorSlider->setLowerLimit(0);
  ui._spotColorSlider->setUpperLimit(3);
  ui._spotColorSlider->setData(0);
  ui._imagesSlider->setLowerLimit(6);
  ui._imagesSlider->setUpperLimit(30);
  ui._LSlider->setNumDecimal(1);
  ui._LSlider->setLowerLimit(1);
  ui._LSlider->setUpperLimit(100);
  ui._LSlider->setData(100);
  for (TobrenStyleSliderWidget* slider : {ui._ASlider, ui._BSlider}) {
    slider->setNumDecimal(1);
    slider->setLowerLimit(-120);
    slider->setUpperLimit(120);
    slider->setData(0);
  }

  // The guards read the limits at the moment of each entry, so limits changed later count at once.
  // The new objects need no pointer here, since each belongs to its slider.
  for (TobrenStyleSliderWidget* slider : {ui._numberPatchesTss, ui._darkLightRatioTss, ui._inkLimitingTss,
                                          ui._spotColorSlider, ui._imagesSlider, ui._LSlider, ui._ASlider, ui._BSlider})
    new SliderEntryGuard(slider);

  ui.lblC->setShownText(QStringLiteral("C"));
  ui.lblM->setShownText(QStringLiteral("M"));
  ui.lblY->setShownText(QStringLiteral("Y"));
  ui.lblK->setShownText(QStringLiteral("K"));

  if (model) {
    // These connections match signatures as text at run time. A renamed or changed slot still
    // compiles and fails only when the page is built, so signal, slot and text have to be edited
    // together.
    assertConnect(model, SIGNAL(sgWorkFlowTypeChanged()), this, SLOT(onWorkFlowTypeChanged()), Qt::AutoConnection);
    assertConnect(model, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()),
                  Qt::AutoConnection);
    assertConnect(model, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()), Qt::AutoConnection);
    assertConnect(model, SIGNAL(sgUpdateSpotColorView()), this, SLOT(onUpdateSpotColorView()), Qt::AutoConnection);
    assertConnect(model, SIGNAL(sgUpdateColorGroupsView(bool, bool)), this, SLOT(onUpdateColorGroupsView(bool, bool)),
                  Qt::AutoConnection);
    assertConnect(model, SIGNAL(sgUpdateWriteProtection(bool, bool)), this, SLOT(onUpdateWriteProtection(bool, bool)),
                  Qt::AutoConnection);
  }
  assertConnect(&helpTimer, SIGNAL(timeout()), this, SLOT(onHideHelpWidget()), Qt::AutoConnection);
  // Connected after the first setCurrentIndex above, so choosing the start page during
  // construction does not reach onOptimizeStackChanged.
  assertConnect(ui._stackWidget, SIGNAL(currentChanged(int)), this, SLOT(onOptimizeStackChanged(int)),
                Qt::AutoConnection);

  // While this is off, Qt delivers no drags to the page itself, and dragEnterEvent and dropEvent
  // stay idle until drops are enabled again.
  setAcceptDrops(false);

  ui._plusNColorWidget->hide();
  ui._plusNColorNameLineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
  for (QWidget* widget : std::initializer_list<QWidget*>{ui._lblNumberOfPatches, ui._patchAmountWarningIcon,
                                                         ui._patchAmountWarningLabel, ui._patchSmallCountWarningIcon,
                                                         ui._patchSmallCountWarningLabel})
    widget->hide();
}

// The warning box is not a child of the page, so it has to be deleted by hand. If its own parent
// went first, the QPointer is already null, and deleting null does nothing.
PatchSetView::~PatchSetView() { delete measuredDataWarning.data(); }

void PatchSetView::setupPatchView(QGraphicsScene* scene, QGraphicsView* view) {
  view->setInteractive(true);
  view->setAlignment(Qt::AlignCenter);
  view->setFrameStyle(0);
  view->setRenderHints(QPainter::Antialiasing);
  view->setBackgroundBrush(QBrush(Qt::black, Qt::SolidPattern));
  // The side of 10000 is the same number showCollection divides into cells. Changing one without
  // the other leaves the grid too small for the scene or running out of it.
  scene->setSceneRect(0, 0, 10000, 10000);
  scene->setBackgroundBrush(QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
  view->setScene(scene);
}

void PatchSetView::showCollection(QGraphicsView* view, const QString& collection) {
  QGraphicsScene* scene = view ? view->scene() : nullptr;
  if (!scene || !model) return;
  // Samples the scene has not yet polished and indexed (a second drawing in
  // the same handler) make its clear quadratic in their number: the scene's
  // own queued work is done first.
  QCoreApplication::sendPostedEvents(scene, QEvent::MetaCall);
  for (QObject* child : scene->children()) QCoreApplication::sendPostedEvents(child, QEvent::MetaCall);
  // The scene owns its samples, and clear() deletes them. Because this happens before the count is
  // tested, an empty collection leaves a blank view instead of the old patches.
  scene->clear();
  const QList<KvCT::Patch>& patches = model->getPatches(collection);
  const int n = patches.size();
  if (n <= 0) return;
  // One column more than the whole root guarantees that the rows fit too, since (side + 1) squared
  // is greater than n. For 10 patches side is 3, columns 4 and cell 2500, so the last patch, k =
  // 9, lands in column 1, row 2, at (2500, 5000).
  const int side = int(std::sqrt(double(n)));
  const int columns = side + 1;
  const int cell = 10000 / columns;
  for (int k = 0; k < n; ++k) {
    // The sample keeps a copy of its own; only a measured patch needs a
    // second one without its measurements.
    const KvCT::Patch& patch = patches.at(k);
    ColorSample* sample = nullptr;
    if (patch.measuredColorCount() == 0) {
      sample = new ColorSample(patch, cell, view);
    } else {
      KvCT::Patch bare(patch);
      bare.clearMeasurements();
      sample = new ColorSample(bare, cell, view);
    }
    sample->setPos((k % columns) * cell, (k / columns) * cell);
    scene->addItem(sample);
  }
  // The views are fitted after the last sample is in place, so the fit sees the finished grid.
  fitPatchViews();
}

// ---- Files dropped and handed over

void PatchSetView::onFilesDropped(QStringList& flist) {
  // The loop works on a copy of each name, so cutting the prefix leaves the caller's list as it
  // was. The ending decides the route, in upper or lower case, and a file with any other ending is
  // passed over without a message.
  for (QString name : flist) {
    if (name.isEmpty()) return;
    if (name.startsWith(QLatin1String("file:///"), Qt::CaseInsensitive)) name = name.mid(7);
    if (name.endsWith(QLatin1String(".pxf"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
      onPatchSetDropped(name);
    else if (name.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
             name.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
      onProfileDropped(name);
  }
}

void PatchSetView::on_dropAreaWidget_filesDropped(QStringList& flist) { onFilesDropped(flist); }

// Any drag is accepted here without a look at its content. The sorting out happens on the drop,
// where a drop without file paths is ignored and onFilesDropped picks by file ending.
void PatchSetView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void PatchSetView::dropEvent(QDropEvent* event) {
  // Every URL as its local path: cutting the URL's text left encoded or
  // shortened names.
  QStringList names = FolderUtils::filePathsFromDrop(event);
  if (names.isEmpty()) return;
  onFilesDropped(names);
}

bool PatchSetView::onPatchSetDropped(const QString& path) {
  if (RunningWorkflow::kind() == WorkflowKind::PrinterQA || !model) return false;
  // Another patch set is another chart: the readings of this one go.
  if (!WidgetHooks::readingsMayGo()) return false;
  ScopedWaitCursor cursor;
  const bool loaded = model->loadPatchSet(path);
  // Restored before the message box can open, which would otherwise appear under the wait cursor.
  cursor.restore();
  // Only a file that was read joins the assets: a foreign one must not
  // replace a patch set of the same name there.
  if (loaded && WorkspaceUtilities::copyFileToAssets(patchSetFolder(), path)) WidgetHooks::assetsChanged();
  // The result depends on the reading alone. A patch set that was read but could not be copied to
  // the assets still counts as loaded, gets its title shown and returns true.
  if (loaded)
    ui._patchSetLabel->setText(model->testChartInfo()->getTitle());
  else
    patchSetBox(MessagePresenter::Kind::Warning, patchSetAppName(), viewTr("Cannot load patch set file"));
  return loaded;
}

bool PatchSetView::onProfileDropped(const QString& profileName) {
  if (!model) return false;
  const WorkflowKind kind = RunningWorkflow::kind();
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profileName, RunningWorkflow::testChartColorSpace(), kind))
    return false;
  // In this workflow a profile is a source to choose, not a carrier of patches. It is selected in
  // the list and the answer is false, because no patch set was replaced. The readings are left out
  // of it, so their check comes after this branch.
  if (kind == WorkflowKind::PrinterProfileOptimization) {
    const int index = ui.cbSourceProfiles->findText(QFileInfo(profileName).fileName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui.cbSourceProfiles->setCurrentIndex(index);
    // A combo box emits activated() for a choice by the user, not for setCurrentIndex(), so the
    // handler is called by hand. Without this call the list would show the new profile while the
    // page still worked with the old one.
    on_cbSourceProfiles_activated(index);
    return false;
  }
  if (!WidgetHooks::readingsMayGo()) return false;
  ScopedWaitCursor cursor;
  const bool loaded = model->loadPatchSetFromProfile(profileName);
  cursor.restore();
  if (loaded)
    emit sgWorkflowStepSetGreen(Step::PatchSet, true);
  else
    patchSetBox(MessagePresenter::Kind::Warning, patchSetAppName(), viewTr("Cannot load patch set from profile."));
  return loaded;
}

// ---- Colours dropped on the ink block

void PatchSetView::on_dropAreaWidget_colorsDropped(KvColorVec_t& clist) {
  const WorkflowKind kind = RunningWorkflow::kind();
  if (kind == WorkflowKind::PrinterProfileOptimization)
    addDroppedSpotColors(clist);
  else if (kind == WorkflowKind::PrinterProfilePro)
    setPlusNColorFromDroppedColor(clist);
}

void PatchSetView::addDroppedSpotColors(KvColorVec_t& colors) {
  if (!ui._additionalPatchesWidget->isEnabled() || !model) return;
  QList<KvCT::Patch> patches;
  KvCT::PatchVec vec(patches);
  std::vector<_KvColor*> handles;
  // The drop hands over colour handles as 64-bit integers, which are turned back into pointers
  // here. The handles are only passed on; this method does not free them.
  for (int64_t color : colors) handles.push_back(reinterpret_cast<_KvColor*>(color));
  // The vector works on the patches list, so that list holds the converted colours afterwards. The
  // && skips the conversion if adding the targets failed. The model gets the list only when both
  // steps succeeded, so a failure leaves its present spot colours untouched.
  const bool ok = vec.kvAddTargets(handles.data(), int(handles.size())) &&
                  vec.updateTargetsWithProfile(model->getOptimizeProfile());
  if (ok) {
    model->setSpotColors(patches);
    return;
  }
  logError(LOG_LOCATION,
           QStringLiteral("Failed to convert spectral color to lab or lab to profile color space with profile : [%1]")
               .arg(model->getOptimizeProfile()));
  patchSetBox(MessagePresenter::Kind::Critical, patchSetAppName(),
          viewTr("Error converting spot colors to RGB using the current profile."));
}

void PatchSetView::setPlusNColorFromDroppedColor(KvColorVec_t& colors) {
  if (colors.isEmpty()) return;
  // An ink has one colour, so the first dropped one is used and the rest are ignored. The
  // unique_ptr frees the created value on every way out, including the early returns below.
  std::unique_ptr<KvCT::ColorValue> value(
      KvCT::ColorValue::colorValueFactory(reinterpret_cast<_KvColor*>(colors.first())));
  if (!value) {
    logError(LOG_LOCATION, QStringLiteral("Failed to convert the dropped colors to standard measurements."));
    return;
  }
  KvCT::SpectralColorValue* spectral = nullptr;
  KvCT::LabColorValue lab;
  // The colour goes to Lab by way of its spectrum, under the default illuminant and observer. A
  // colour that yields no spectrum ends here, before any slider has been touched.
  if (!value->toSpectral(spectral) || !spectral ||
      !spectral->convertTo(lab, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to convert the dropped spectrals to labs"));
    return;
  }
  ui._LSlider->setData(float(lab.L()));
  ui._ASlider->setData(float(lab.a()));
  ui._BSlider->setData(float(lab.b()));
  // The preview is refreshed once, after all three sliders are set, so it never shows a mix of old
  // and new coordinates.
  updateColorPreview();
  // The name is selected and given the focus so that the user's next keystrokes replace it.
  ui._plusNColorNameLineEdit->selectAll();
  ui._plusNColorNameLineEdit->setFocus(Qt::OtherFocusReason);
  ui.dropBoxLabel->hide();
  ui.dropIconLabel->hide();
}

void PatchSetView::updateColorPreview() { ui.updateColorPreview(); }

// ---- Spot colours

void PatchSetView::on__loadSpotBtn_clicked(bool) {
  if (lastSpotFolder.isEmpty()) lastSpotFolder = WorkspaceUtilities::spotColorsPath();
  const QString path =
      ChartFileDialog::getOpenFileName(this, viewTr("Select a CxF File"), lastSpotFolder, viewTr("CxF Library (*.cxf )"));
  // A cancelled dialog returns an empty path, which also empties the remembered folder, so the
  // next dialog starts in the standard spot colour folder again. The load below then returns at
  // once.
  lastSpotFolder = path.isEmpty() ? QString() : QFileInfo(path).canonicalPath();
  loadSpotColorsFromFile(path);
}

void PatchSetView::on__spotDropAreaWidget_filesDropped(QStringList& flist) {
  if (!flist.isEmpty()) loadSpotColorsFromFile(flist.first());
}

void PatchSetView::loadSpotColorsFromFile(const QString& path) {
  if (path.isEmpty() || !model) return;
  ScopedWaitCursor cursor;
  const bool added = model->addSpotColorsFromFile(path, true);
  cursor.restore();
  if (!added) {
    patchSetBox(MessagePresenter::Kind::Information, viewTr("Error"),
            viewTr("Unable to extract color(s) from file %1").arg(QFileInfo(path).fileName()));
    return;
  }
  // The chart is redrawn from the model before its page comes to the front. onUpdateView comes
  // last so that the other controls are refreshed with the new colours already in the model.
  showCollection(ui._spotPatchView, QStringLiteral("Spot"));
  ui._spotStackWidget->setCurrentIndex(dropAreaPages[1]);
  onUpdateView();
}

void PatchSetView::on__spotDropAreaWidget_colorsDropped(KvColorVec_t& clist) {
  if (!ui._additionalPatchesWidget->isEnabled() || !model) return;
  model->setSpotColorsFromColors(clist);
  showCollection(ui._spotPatchView, QStringLiteral("Spot"));
  ui._spotStackWidget->setCurrentIndex(dropAreaPages[1]);
  onUpdateView();
}

void PatchSetView::on__removeSpotBtn_clicked(bool) {
  if (!model) return;
  model->clearSpotColors();
  // The colours are already gone from the model, so this call just empties the chart. Then the
  // empty drop page replaces it.
  showCollection(ui._spotPatchView, QStringLiteral("Spot"));
  ui._spotStackWidget->setCurrentIndex(dropAreaPages[0]);
}

void PatchSetView::onUpdateSpotColorView() {
  showCollection(ui._spotPatchView, QStringLiteral("Spot"));
  ui._spotStackWidget->setCurrentIndex(dropAreaPages[1]);
  onUpdateView();
}

// ---- Image colours

void PatchSetView::on__loadImgBtn_clicked(bool) {
  if (lastImageFolder.isEmpty()) lastImageFolder = FolderUtils::instance()->picturesFolder();
  const QString path = ChartFileDialog::getOpenFileName(this, viewTr("Select Image"), lastImageFolder,
                                                        viewTr("Image Files (*.jpg *.jpeg *.tif *.TIFF *.png)"));
  lastImageFolder = path.isEmpty() ? QString() : QFileInfo(path).canonicalPath();
  loadPatchesFromImage(path);
}

void PatchSetView::on__imgDropAreaWidget_filesDropped(QStringList& flist) {
  if (!flist.isEmpty()) loadPatchesFromImage(flist.first());
}

void PatchSetView::drawImagePatches() {
  imagePatchScene->setPage(this);
  // The scene is told its page before it draws. Afterwards its rectangle is cut from the 10000
  // square down to the drawn items, so the view has no empty area to show around them.
  imagePatchScene->drawPatchesByColumn(QStringLiteral("Image"), 2);
  imagePatchScene->setSceneRect(imagePatchScene->itemsBoundingRect());
}

void PatchSetView::loadPatchesFromImage(const QString& path) {
  if (path.isEmpty() || !model) return;
  static const QStringList kSuffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"),
                                        QStringLiteral("tiff"), QStringLiteral("png")};
  // Dropped files never pass through the dialog's filter, so the format is checked here for both
  // ways in. The suffix is compared in lower case, so "SCAN.TIFF" is accepted like "scan.tiff".
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (!kSuffixes.contains(suffix)) {
    patchSetBox(MessagePresenter::Kind::Critical, patchSetAppName(),
            viewTr("Image file format '%1' not supported. Supported extensions are (%2).")
                .arg(suffix, kSuffixes.join(QStringLiteral(", "))));
    return;
  }
  ScopedWaitCursor cursor;
  // The slider holds a float, and the cast cuts off any fraction: 12.7 asks for 12 colours.
  const bool extracted = model->setImage(path, int(ui._imagesSlider->data()), true);
  cursor.restore();
  if (!extracted)
    patchSetBox(MessagePresenter::Kind::Information, viewTr("Error"),
            viewTr("Unable to extract color from image %1").arg(QFileInfo(path).fileName()));
  drawImagePatches();

  // The scene owns the pixmap item of the previous image, and clear() deletes it. Without this,
  // the images would pile up on top of each other.
  imageScene->clear();
  const QPixmap pixmap(path);
  imageRect = pixmap.rect();
  ui._imgImageView->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
  ui._imgPatchView->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
  imageScene->addPixmap(pixmap);
  imageScene->setSceneRect(imageRect);

  ui._imgFilenameLbl->setText(QFileInfo(path).fileName());
  ui._imgStackWidget->setCurrentIndex(dropAreaPages[3]);
  // onUpdateColorGroupsView hides the file name and the image, so both have to be shown again for
  // a newly loaded image.
  ui._imgFilenameLbl->show();
  ui._imgImageView->show();
  onUpdateView();
}

void PatchSetView::on__removeImgBtn_clicked(bool) {
  if (!model) return;
  model->clearImageColors();
  showCollection(ui._imgPatchView, QStringLiteral("Image"));
  ui._imgStackWidget->setCurrentIndex(dropAreaPages[2]);
}

// ---- Sub-page and section buttons

void PatchSetView::showSubPage(int page, QPushButton* button, int expandedSection, bool clicked) {
  // A checkable button reports false when the click switched it off. In that case buttons and
  // sections stay as they are and just the page is set.
  if (clicked) {
    // Exactly the given button ends up checked. setChecked() does not emit clicked(), so the
    // handlers of the other buttons do not run in turn.
    for (QPushButton* other : {ui._allBtn, ui._genBtn, ui._spotBtn, ui._imgBtn}) other->setChecked(other == button);
    struct Sec {
      QPushButton* header;
      QWidget* body;
      QLabel* count;
    };
    // The order of these rows has to match the Section enum: 0 generator, 1 image, 2 spot.
    // kNoSection is -1 and equals no index, so the "all" page collapses the three sections.
    const Sec sections[3] = {{ui._numberOfPatchesButton, ui._numberOfPatchesWidget, ui._lblNumberOfPatches},
                             {ui._patchesFromImageBtn, ui._patchesFromImageWidget, ui._lblImageColorTotal},
                             {ui._additionalPatchesButton, ui._additionalPatchesWidget, ui._lblSpotColorTotal}};
    for (int i = 0; i < 3; ++i) {
      const bool expanded = i == expandedSection;
      sections[i].header->setChecked(expanded);
      sections[i].body->setVisible(expanded);
      // The total stands in for a collapsed section and disappears when its body is open.
      sections[i].count->setVisible(!expanded);
    }
  }
  ui._stackWidget->setCurrentIndex(page);
}

void PatchSetView::on__allBtn_clicked(bool clicked) { showSubPage(allPatchesPageIndex, ui._allBtn, kNoSection, clicked); }
void PatchSetView::on__genBtn_clicked(bool clicked) {
  showSubPage(generatedPatchesPageIndex, ui._genBtn, kGeneratorSection, clicked);
}
void PatchSetView::on__imgBtn_clicked(bool clicked) { showSubPage(imagePageIndex, ui._imgBtn, kImageSection, clicked); }
void PatchSetView::on__spotBtn_clicked(bool clicked) { showSubPage(spotPageIndex, ui._spotBtn, kSpotSection, clicked); }

// This runs for a click on the header. Code that calls setChecked() on it does not get here, which
// is why showSubPage and onUpdateWriteProtection set the visibility of the widgets themselves.
void PatchSetView::on__numberOfPatchesButton_clicked(bool checked) {
  ui._numberOfPatchesWidget->setVisible(checked);
  ui._lblNumberOfPatches->setVisible(!checked);
}

void PatchSetView::on__patchesFromImageBtn_clicked(bool checked) {
  ui._patchesFromImageWidget->setVisible(checked);
  ui._lblImageColorTotal->setVisible(!checked);
}

void PatchSetView::on__additionalPatchesButton_clicked(bool checked) {
  ui._additionalPatchesWidget->setVisible(checked);
  ui._lblSpotColorTotal->setVisible(!checked);
}

void PatchSetView::showOptimizePatches(bool show) {
  ui._selectorWidget->setVisible(show);
  ui._patchesFromImageBtn->setVisible(show);
  // Passing true gives the full effect of a click: the other page buttons are released and the
  // sections collapsed. It comes before the model check, so the page is reset even without a
  // model.
  on__allBtn_clicked(true);
  if (!model) return;
  ui._spotStackWidget->setCurrentIndex(dropAreaPages[model->getNumberOfSpotPatches() > 0 ? 1 : 0]);
  ui._imgStackWidget->setCurrentIndex(dropAreaPages[model->getNumberOfImagePatches() > 0 ? 3 : 2]);
}

void PatchSetView::onShowPatchAmountWarning(bool bShow) {
  ui._patchAmountWarningIcon->setVisible(bShow);
  ui._patchAmountWarningLabel->setVisible(bShow);
}

void PatchSetView::onShowSmallPatchCountWarning(bool show) {
  ui._patchSmallCountWarningIcon->setVisible(show);
  ui._patchSmallCountWarningLabel->setVisible(show);
}

void PatchSetView::onUpdateWriteProtection(bool, bool isWriteProtected) {
  const WorkflowKind kind = RunningWorkflow::kind();
  if (kind == WorkflowKind::PrinterProfileOptimization) return;
  if (kind == WorkflowKind::PrinterQA) {
    ui._additionalPatchesWidget->hide();
    ui._additionalPatchesButton->hide();
    return;
  }
  const bool wp = isWriteProtected;
  if (!wp) ui._numberOfPatchesButton->setChecked(true);
  ui._numberOfPatchesButton->setDisabled(wp);
  if (!wp) ui._numberOfPatchesWidget->show();
  if (wp) ui._lblNumberOfPatches->show();
  ui._lblSpotColorTotal->hide();
  ui._lblImageColorTotal->hide();
  if (kind != WorkflowKind::PrinterProfilePro && kind != WorkflowKind::PrinterProfileREZ) return;
  const int cs = RunningWorkflow::testChartColorSpace();
  // Header and body have to change together. A locked section is closed and its header disabled,
  // so the user cannot open it; an unlocked one is opened and can be clicked again.
  auto protect = [wp](QPushButton* header, QWidget* body) {
    header->setChecked(!wp);
    body->setVisible(!wp);
    header->setDisabled(wp);
  };
  // Colour space 1 gets both the ink limiting and the linearization section, 2 to 5 get ink
  // limiting alone, and for other values neither section is touched here.
  if (cs >= 1 && cs <= 5) protect(ui._inkLimitingButton, ui._inkLimitingWidget);
  if (cs == 1) protect(ui._linearizationButton, ui._linearizationWidget);
}

// The three collections are redrawn whatever the flags say. The flags just choose between the
// empty and the filled page of the spot and image stacks.
void PatchSetView::onUpdateColorGroupsView(bool showSpotColors, bool showImageColors) {
  showCollection(generatedPatchesView, QStringLiteral("Core"));
  showCollection(ui._spotPatchView, QStringLiteral("Spot"));
  ui._spotStackWidget->setCurrentIndex(dropAreaPages[showSpotColors ? 1 : 0]);
  showCollection(ui._imgPatchView, QStringLiteral("Image"));
  ui._imgStackWidget->setCurrentIndex(dropAreaPages[showImageColors ? 3 : 2]);
  // The patches drawn here come from the model, not from an image opened on this page, so the name
  // and preview of an earlier image are hidden. loadPatchesFromImage shows them again.
  ui._imgFilenameLbl->hide();
  ui._imgImageView->hide();
  ui._imgPatchView->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
  onUpdateView();
}

void PatchSetView::fillLinearizationFiles() {
  ui._linearizationComboBox->clear();
  // The folder depends on the chart's colour space, so the list has to be filled again when that
  // changes. If the folder does not exist, the file list is empty and "None" remains the single
  // entry.
  QDir folder(WorkspaceUtilities::linearizationResultsPath(RunningWorkflow::testChartColorSpace()));
  const QFileInfoList files =
      folder.entryInfoList({QStringLiteral("*.rxf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  // "None" goes in first and so has index 0; the files follow from 1, sorted by name without
  // regard to case. completeBaseName() cuts just the last ending, so "matt.v2.rxf" is listed as
  // "matt.v2".
  ui._linearizationComboBox->addItem(viewTr("None"));
  for (const QFileInfo& file : files) ui._linearizationComboBox->addItem(file.completeBaseName());
}
