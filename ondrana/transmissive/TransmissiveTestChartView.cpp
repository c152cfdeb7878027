/*
 * Runs the film workflow's first chart page, where page 1 is the light box template and the pages
 * from 2 on are patch charts. A setting goes to the model, whose signals lead back to onUpdateView
 * and onUpdateColorPatchesView; they are connected only while the page is shown. To show, save or
 * print a page, prepareChartPage has to make it first, and the model then writes its images, from
 * which the preview is read. The chart record is shared with the rest of the workflow, so steps
 * that discard readings ask the user before they change it.
 */
#include "transmissive/TransmissiveTestChartView.h"
#include "widgets/WidgetHooks.h"

#include "ui_TransmissiveTestChartForm.h"

#include "core/AssetFileNames.h"
#include "core/BaseSettings.h"
#include "widgets/ChartFileDialog.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "engine/EnginePictures.h"
#include "core/FolderUtils.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "core/PaperSizes.h"
#include "core/PatchCollection.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TabDelimitedFileDialog.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartPrint.h"
#include "charts/TestChartView.h"
#include "transmissive/TransmissiveResources.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "widgets/TriLabelsStyleWidget.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"
#include "core/Step.h"

#include <QSignalBlocker>
#include <QApplication>
#include <QFontMetrics>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

using KorvelDevice::DeviceController;

namespace {

// The step of the first film chart and the device code of the PLUS handheld.
constexpr Step kFirstChartStep = Step::TransmissiveTestChart1;
constexpr int kHandheldDevice = 1;

// Qt keeps override cursors on a stack, so each set needs its restore. Tying the pair to a scope
// covers early returns and lets one wait nest inside another.
struct FilmChartWaitCursor {
  FilmChartWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~FilmChartWaitCursor() { QApplication::restoreOverrideCursor(); }
};

QWidget* filmChartBoxParent() { return MessagePresenter::ownerWindow(); }
QString filmChartApplicationName() { return Product::applicationName(); }
Step filmChartWorkflowStep() { return RunningWorkflow::step(); }

}  // namespace

TransmissiveTestChartView::TransmissiveTestChartView(TransmissiveTestChartModel* model, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TransmissiveTestChartForm>()), model_(model) {
  // Comes ahead of initMaterialSelection, which names pictures under ":/Transmissive".
  registerTransmissiveImages();
  ui_->setupUi(this);
  setObjectName(QStringLiteral("_TransmissiveTestChartView"));
  chartPrinter_ = new TestChartPrint;
  initMaterialSelection();
  setAcceptDrops(true);
  previewLabel_ = new QLabel;
  previewLabel_->setAlignment(Qt::AlignCenter);
  ui_->_reflectionContainerWidget->setContentWidget(previewLabel_);
  ui_->_inkLimitingTss->setUpperLimit(400);
  ui_->_inkLimitingTss->setLowerLimit(120);
}

// The printer object is created without a parent, so nothing in Qt's object tree deletes it.
TransmissiveTestChartView::~TransmissiveTestChartView() { delete chartPrinter_; }

// ---- The instrument

void TransmissiveTestChartView::deviceControllerStepChanged(DeviceController* controller,
                                                            KorvelDevice::DeviceControllerStep step) {
  if (step != 0)
    onDeviceBecameAvailable(controller);
  else
    onDeviceBecameUnavailable(controller);
}

void TransmissiveTestChartView::onDeviceBecameUnavailable(DeviceController* controller) {
  const int type = deviceTypeForController(controller);
  // A controller of another kind maps to -1 and leaves the list untouched.
  if (type != -1) availableDevices_.removeOne(type);
}

void TransmissiveTestChartView::onDeviceBecameAvailable(DeviceController* controller) {
  const int type = deviceTypeForController(controller);
  if (model_) model_->setMeasurementDevice(type);
  rememberDevice(type);
  // A hidden page needs no refresh now, since showEvent brings it up to date.
  if (isVisible()) onUpdateView();
}

void TransmissiveTestChartView::rememberDevice(int type) {
  currentDeviceType_ = type;
  // Each type is listed once, which is why a single removeOne is enough when the instrument goes.
  if (type != -1 && !availableDevices_.contains(type)) availableDevices_ << type;
}

void TransmissiveTestChartView::selectFirstAvailableDevice() {
  if (availableDevices_.isEmpty() || !model_) return;
  const int first = availableDevices_.first();
  // A device already in use is not set again, so the model is spared a needless change.
  if (first == -1 || first == currentDeviceType_) return;
  // The film workflow offers only the PLUS handheld.
  if (first != kHandheldDevice) return;
  model_->setMeasurementDevice(first);
  currentDeviceType_ = first;
}

int TransmissiveTestChartView::deviceTypeForController(DeviceController* controller) {
  // A null controller and one with any other identifier both give -1, which callers take as "not
  // ours".
  return controller && controller->identifier() == KorvelDevice::kKvDeviceIdentifierZaDav3() ? kHandheldDevice : -1;
}

// Called from showEvent and undone by disconnectSignals in hideEvent. A link added here needs its
// counterpart there, or it stays live on a hidden page and may be made twice at the next show.
void TransmissiveTestChartView::connectSignals() {
  for (TriLabelsStyleWidget* row : {ui_->_clearMediaWidget, ui_->_translucentMediaWidget, ui_->_fabricWidget})
    assertConnect(row, SIGNAL(sgSelected(TriLabelsStyleWidget*)), this, SLOT(onMaterialSelected(TriLabelsStyleWidget*)));
  if (model_) {
    assertConnect(model_, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()));
    assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  }
  attachToDeviceController();
}

void TransmissiveTestChartView::attachToDeviceController() {
  // The lookup can come back empty; the page then simply has no instrument to listen to.
  if (DeviceController* controller = DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()))
    controller->addListener(this);
}

void TransmissiveTestChartView::disconnectSignals() {
  for (TriLabelsStyleWidget* row : {ui_->_clearMediaWidget, ui_->_translucentMediaWidget, ui_->_fabricWidget})
    assertDisconnect(row, SIGNAL(sgSelected(TriLabelsStyleWidget*)), this,
                     SLOT(onMaterialSelected(TriLabelsStyleWidget*)));
  if (model_) {
    // String-based connections are matched by signature, so these texts must stay equal to those
    // in connectSignals.
    assertDisconnect(model_, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()));
    assertDisconnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  }
  detachFromDeviceController();
}

void TransmissiveTestChartView::detachFromDeviceController() {
  if (DeviceController* controller = DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()))
    controller->removeListener(this);
}

// ---- Showing

void TransmissiveTestChartView::setupDeviceSelector() {
  // Without its arrow and disabled, the box reads as a plain label: the device is shown here, not
  // chosen.
  ui_->deviceTypeComboBox->setStyleSheet(QStringLiteral(
      "QComboBox::drop-down {border-width: 0px;} QComboBox::down-arrow {image: url(noimg); border-width: 0px;}"));
  ui_->deviceTypeComboBox->setEnabled(false);
}

void TransmissiveTestChartView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setupDeviceSelector();
  // Colour space code 1 is treated as CMYK, the one case in which the ink limit controls appear.
  // The slider itself shows only if its button was left checked.
  const bool cmyk = RunningWorkflow::testChartColorSpace() == 1;
  ui_->_inkLimitingButton->setVisible(cmyk);
  ui_->_inkLimitingWidget->setVisible(cmyk && ui_->_inkLimitingButton->isChecked());
  if (cmyk && model_) ui_->_inkLimitingTss->setData(float(model_->getInkLimit()));
  // Connected before the patch settings are applied, so that what the model emits in answer
  // already reaches this page.
  connectSignals();
  if (model_) model_->applyPatchSettings(model_->getUsePatchSettingDefaults(), true);
}

void TransmissiveTestChartView::hideEvent(QHideEvent* event) {
  // From here on neither the model nor the instrument calls this page, until it is shown again.
  disconnectSignals();
  QWidget::hideEvent(event);
}

void TransmissiveTestChartView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Fitting the new size goes through the whole path of making, writing and reading the page, not
  // just a rescale, so a resize is not cheap.
  if (isVisible()) showCurrentPage();
}

// ---- Refresh

void TransmissiveTestChartView::applyMeasurementDevice() {
  if (model_) model_->testChartInfo()->setMeasurementDevice(kHandheldDevice);
}

void TransmissiveTestChartView::onUpdateView() {
  if (!model_) return;
  TestChartInfo* chart = model_->testChartInfo();
  applyMeasurementDevice();
  const int media = chart->getMediaType();
  // Codes other than 0 and 2 fall to translucent. As onMaterialSelected writes the choice back, a
  // record holding 5, say, leaves here holding 1.
  onMaterialSelected(media == 0   ? ui_->_clearMediaWidget
                     : media == 2 ? ui_->_fabricWidget
                                  : ui_->_translucentMediaWidget);
  ui_->_inkLimitingTss->setData(float(model_->getInkLimit()));
  const QString unit = BaseSettings::paperDimensionUnits().value(chart->getDimensionUnit());
  // The record's unit code becomes its display text, and the text its index. A text the box does
  // not hold gives index -1, which clears the selection.
  ui_->paperDimensionUnitsComboBox->setCurrentIndex(ui_->paperDimensionUnitsComboBox->findText(unit));
  fillPaperFormats();
  // Read after fillPaperFormats, because that ends in a render which may set a new page count. The
  // lower bound keeps the label from saying "of 0".
  const int pages = qMax(chart->getNumberPatchPages(), 1);
  ui_->_pageLabel->setText(tr("Page %1 of %2").arg(model_->getCurrentPage()).arg(pages));
  emit sgUpdatePageNumInfo(QString::number(pages));
  emit sgEnableWorkflowButton(1, true);
  emit sgEnableWorkflowButton(2, true);
}

void TransmissiveTestChartView::selectPaperEntry() {
  const bool metric = model_->getDimensionUnit() != 0;
  const int index = ui_->paperFormatComboBox->findText(PaperSizes::getName(metric, model_->getPaperFormat()));
  // A size missing from the reduced list shows the first entry, while the record keeps its own.
  // Setting the index in code does not emit activated, so the paper slot with its question is not
  // run.
  ui_->paperFormatComboBox->setCurrentIndex(qMax(index, 0));
}

void TransmissiveTestChartView::fillPaperFormats() {
  if (!model_) return;
  // Names depend on the unit, so the list is rebuilt whole and the record's size picked again,
  // before the preview is refreshed.
  ui_->paperFormatComboBox->clear();
  for (const QString& name : PaperSizes::getReducedNames(model_->getDimensionUnit() != 0))
    ui_->paperFormatComboBox->addItem(name);
  selectPaperEntry();
  onUpdateColorPatchesView();
}

// ---- Preview

QStringList TransmissiveTestChartView::renderPageImages() {
  // The folder is made at the first render and reused by later ones, so successive renders write
  // under the same names.
  if (!previewFolder_) previewFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Qechart-XXXXXX"));
  if (!previewFolder_->isValid() || !model_) return {};
  const QString first = QDir::toNativeSeparators(previewFolder_->path() + QStringLiteral("/Qechart.tif"));
  // The model returns how many pages it wrote, and the file names are derived from that count.
  // Zero or less gives an empty list, which callers take as failure.
  const int written = model_->saveTestChartImages(first, 0);
  return written < 1 ? QStringList() : TestChartView::pageFileNames(first, written);
}

void TransmissiveTestChartView::updatePageControls() {
  TestChartInfo* chart = model_->testChartInfo();
  const int pages = qMax(chart->getNumberPatchPages(), 1);
  ui_->pageBackButton->setEnabled(model_->getCurrentPage() > 1);
  // With 3 pages, page 1 allows only forward, page 2 both ways and page 3 only back. The raw count
  // is compared, so a count of 0 leaves forward disabled.
  ui_->pageForwardButton->setEnabled(model_->getCurrentPage() < chart->getNumberPatchPages());
  ui_->_pageLabel->setText(tr("Page %1 of %2").arg(model_->getCurrentPage()).arg(pages));
  emit sgUpdatePageNumInfo(QString::number(pages));
}

void TransmissiveTestChartView::onUpdateColorPatchesView() {
  // The frame refreshes this page with the measurement model also while
  // another step is shown; a hidden page would set the record's page count
  // from the images of that step's chart. Showing the page renders it.
  if (!model_ || !isVisible()) return;
  FilmChartWaitCursor wait;
  // Page 2 is made whatever page is in view, because the images of the patch charts are what the
  // page count is taken from.
  prepareChartPage(2);
  const QStringList files = renderPageImages();
  // A failed render leaves the old count, controls and picture standing.
  if (files.isEmpty()) return;
  TestChartInfo* chart = model_->testChartInfo();
  // The template has no file among these, hence the one added: 2 chart images make 3 pages.
  chart->setNumberPatchPages(int(files.size()) + 1);
  // A new layout may need fewer sheets. Someone on page 4 of a chart that now has 3 is taken back
  // to page 1.
  if (model_->getCurrentPage() > chart->getNumberPatchPages()) model_->setCurrentPage(1);
  // A chart page in view is made as page 2 was, from the same patches under
  // the same title: it is shown from the images just written. The template
  // page is made again, as its own.
  if (model_->getCurrentPage() >= 2)
    showPageImage(files);
  else
    showCurrentPage();
  updatePageControls();
}

int TransmissiveTestChartView::prepareChartPage(int page) {
  if (!model_) return 0;
  // -1 stands for the page in view; other values are page numbers starting at 1.
  const int shown = page == -1 ? model_->getCurrentPage() : page;
  TestChartInfo* chart = model_->testChartInfo();
  const QString chartTitle = chart->getTitle();
  // The title has to be in the record before createTestChart, since the engine takes it from
  // there.
  updateChartTitle(shown);
  const int made = model_->createTestChart(shown);
  // The template's name belongs to its sheet alone: the engine has taken it,
  // and the record keeps the chart's own title, which names the profile.
  if (shown == 1 && filmChartWorkflowStep() == kFirstChartStep) chart->setTitle(chartTitle);
  return made;
}

void TransmissiveTestChartView::updateChartTitle(int page) {
  const Step step = filmChartWorkflowStep();
  TestChartInfo* chart = model_->testChartInfo();
  QString title;
  // Page 1 counts as the template only in the first chart's step; in other steps it gets a patch
  // chart's title.
  if (page == 1 && step == kFirstChartStep) {
    title = tr("Light Box Template");
  } else {
    // The number comes from the session's core patches: 100 of them give "Chart 100 Patches", and
    // in the second chart's step "Chart 100 Patches (Set 2)".
    title = tr("Chart %1 Patches").arg(chart->getPatches(KvCT::kPatchKindCore, RunningWorkflow::session()).size());
    if (step == Step::TransmissiveTestChart2) title += tr(" (Set 2)");
  }
  chart->setTitle(title);
}

void TransmissiveTestChartView::showCurrentPage() {
  if (!model_) return;
  prepareChartPage(-1);
  // The images are written from the page just made, so the two calls cannot change places. If
  // writing fails, the list is empty and the picture shown before remains.
  showPageImage(renderPageImages());
}

void TransmissiveTestChartView::showPageImage(const QStringList& files) {
  if (files.isEmpty()) return;
  const int page = model_->getCurrentPage();
  // Files start at chart page 2, so page 2 takes index 0 and page 3 index 1. Page 1 would give -1
  // and is raised to 0, where the template's own image lies after showCurrentPage; a page past the
  // end takes the last file.
  const int index = qBound(0, page - 2, int(files.size()) - 1);
  QImage image = enginePictureFromFile(files.at(index));
  if (image.isNull()) return;
  // QPainter cannot draw on some image formats, indexed ones among them, and the overlay below
  // paints straight onto this image.
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (page == 1) drawTemplateOverlay(image);
  pageImage_ = image;
  const QSize area = ui_->_reflectionContainerWidget->contentSize();
  // Before the first layout the area can be empty, and scaling to it would give a null image; the
  // picture then goes in at full size.
  const QImage shown = area.isEmpty() ? image : image.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  previewLabel_->setPixmap(QPixmap::fromImage(shown));
  ui_->_reflectionContainerWidget->repaintReflection();
}

// Height comes before width in the parameters. On a sheet 1000 wide and 800 high the picture
// becomes 836 by 656; drawn by drawCutArea at (84, 100), it leaves 80 free at the right and 44 at
// the bottom. These figures and that offset belong together.
QImage TransmissiveTestChartView::scaledCutArea(const QImage& picture, int height, int width) {
  if (width - 164 < 0) return picture;
  return picture.scaled(width - 164, height - 144, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TransmissiveTestChartView::drawCutArea(QPainter& painter, const QImage& picture) {
  painter.drawImage(QPoint(84, 100), picture);
}

void TransmissiveTestChartView::drawTemplateOverlay(QImage& image) {
  // Loaded at the first template and kept, as each refresh of page 1 needs it again.
  if (cutArea_.isNull()) cutArea_ = QImage(QStringLiteral(":/Transmissive/TestChartCutArea.png"));
  const int w = image.width();
  const int h = image.height();
  {
    // The inner block ends this painter before the image is drawn into the framed copy below.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    drawCutArea(painter, scaledCutArea(cutArea_, h, w));
  }
  // The instruction goes in a band below the sheet: over the grid it would
  // hide the cells and their numbers.
  const QFont font(QStringLiteral("Times"), 18, QFont::Bold);
  // A tenth of the width stays free on each side: 1000 wide gives a text column of 800 starting at
  // 100.
  const int d = int(0.1 * w);
  const QString instruction = tr("Cut out this area and tape the outer template to the light box. For best results, "
                                 "choose the most visible uniform area of the table.");
  const QRect room(d, 0, qMax(1, w - 2 * d), h);
  // Measured against the image, not the screen, so that the height fits the resolution the text is
  // drawn at. Translations wrap to different numbers of lines, so it cannot be a fixed figure.
  const int textHeight = QFontMetrics(font, &image).boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap, instruction).height();
  const int gap = textHeight / 3 + 1;
  // The band holds the text with one gap above and one below. A text 60 high has a gap of 21 and
  // adds 102 to the sheet's height.
  QImage framed(w, h + textHeight + 2 * gap, image.format());
  framed.fill(Qt::white);
  QPainter painter(&framed);
  painter.drawImage(QPoint(0, 0), image);
  painter.setPen(Qt::red);
  painter.setFont(font);
  painter.drawText(QRect(d, h + gap, room.width(), textHeight), Qt::AlignHCenter | Qt::TextWordWrap, instruction);
  // Painting on the framed image is closed before it is handed over as the caller's image.
  painter.end();
  image = framed;
}

void TransmissiveTestChartView::on_pageBackButton_clicked() {
  if (!model_) return;
  const int page = model_->getCurrentPage();
  // Stepping back stops at the template: page 3 goes to 2, and page 1 stays.
  model_->setCurrentPage(page < 2 ? 1 : page - 1);
}

void TransmissiveTestChartView::on_pageForwardButton_clicked() {
  if (!model_) return;
  const int pages = model_->testChartInfo()->getNumberPatchPages();
  const int page = model_->getCurrentPage();
  // The last page stays where it is: with 3 pages, 2 goes to 3 and 3 remains.
  model_->setCurrentPage(page < pages ? page + 1 : pages);
}

// ---- Material

void TransmissiveTestChartView::initMaterialSelection() {
  ui_->_clearMediaWidget->setContent(QStringLiteral(":/Transmissive/Icon_ClearMedia.png"), tr("Clear Media"));
  ui_->_translucentMediaWidget->setContent(QStringLiteral(":/Transmissive/Icon_TranslucentMedia.png"),
                                           tr("Translucent Media"));
  ui_->_fabricWidget->setContent(QStringLiteral(":/Transmissive/Icon_Fabric.png"), tr("Textile"));
  ui_->_clearMediaWidget->setSelected(false);
  // Must agree with the media code 1 written below, or the highlighted row and the record would
  // differ from the start.
  ui_->_translucentMediaWidget->setSelected(true);
  ui_->_fabricWidget->setSelected(false);
  if (model_) {
    model_->testChartInfo()->setMediaType(1);
    // A starting value only: the first successful render replaces it with the count of images plus
    // one.
    model_->testChartInfo()->setNumberPatchPages(3);
  }
}

void TransmissiveTestChartView::onMaterialSelected(TriLabelsStyleWidget* widget) {
  // All rows are cleared first, so at most one is ever highlighted. A null widget therefore leaves
  // none selected and the record's media unchanged.
  for (TriLabelsStyleWidget* row : {ui_->_clearMediaWidget, ui_->_translucentMediaWidget, ui_->_fabricWidget})
    row->setSelected(false);
  if (!widget) return;
  widget->setSelected(true);
  int media = -1;
  if (widget == ui_->_clearMediaWidget) media = 0;
  if (widget == ui_->_translucentMediaWidget) media = 1;
  if (widget == ui_->_fabricWidget) media = 2;
  // Reached by a row that is not one of the three; the record keeps its former media type.
  if (media == -1) {
    MessagePresenter::show(MessagePresenter::Kind::Information, this, tr("Title"),
                           tr("Error: deviceType for %1 not found").arg(widget->objectName()));
    return;
  }
  if (model_) model_->testChartInfo()->setMediaType(media);
}

// ---- Paper and ink

void TransmissiveTestChartView::on_paperFormatComboBox_activated(QString text) {
  if (text.isEmpty() || !model_) return;
  // The box hands over a display name, which is looked up backwards to its code. A name not in the
  // list counts as code 0.
  const int code = PaperSizes::getReducedNames(model_->getDimensionUnit() != 0).key(text, 0);
  // Picking the size already set is no change, so it neither asks nor clears anything.
  if (code == model_->getPaperFormat()) return;
  // The charts are laid out anew on the paper, and the light box's rows
  // with them: readings no file keeps go only after the question, and kept,
  // the paper they were read on is shown again.
  if (!WidgetHooks::readingsMayGoForASetting()) {
    selectPaperEntry();
    return;
  }
  // Happens only after consent and before the new size is set, so that no reading is left attached
  // to a patch of the old layout.
  model_->testChartInfo()->clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindSecondChart,
                                              KvCT::kPatchKindLightTable});
  model_->setPaperFormat(code);
}

void TransmissiveTestChartView::on_paperDimensionUnitsComboBox_activated(QString text) {
  if (!model_) return;
  model_->setDimensionUnit(BaseSettings::paperDimensionUnits().key(text, 0));
}

void TransmissiveTestChartView::on__inkLimitingButton_clicked(bool checked) {
  // Only shows or hides the slider; the limit in the record stays in force either way.
  ui_->_inkLimitingWidget->setVisible(checked);
}

void TransmissiveTestChartView::on__inkLimitingTss_dataChanged(float data) {
  if (!model_) return;
  // The chart's patches are made anew at the limit: a chart read that no
  // file keeps goes only after the question, and kept, the limit it was
  // made with is shown again.
  if (!WidgetHooks::readingsMayGoForASetting()) {
    // Setting the old value would emit dataChanged and enter this slot again, putting the same
    // question a second time. The blocker lasts until the return.
    const QSignalBlocker shown(ui_->_inkLimitingTss);
    ui_->_inkLimitingTss->setData(float(model_->getInkLimit()));
    return;
  }
  FilmChartWaitCursor wait;
  // Fractions are cut off, not rounded: 279.6 is stored as 279. The limit is stored ahead of the
  // signal, so its receivers find the new one.
  model_->setInkLimit(int(data));
  emit sgUpdateTransmissiveCorePatches();
  model_->onUpdateViewAndControls();
}

// ---- Loading

void TransmissiveTestChartView::onLoadInTestChartPage(QString fileName) { loadInTestChartPage(fileName); }

bool TransmissiveTestChartView::loadInTestChartPage(const QString& fileName) {
  // The file name alone decides between the two loaders; both return true only when a chart was
  // loaded.
  return isIccProfileFileName(fileName) ? onProfileDropped(fileName) : onTestChartDropped(fileName);
}

bool TransmissiveTestChartView::onTestChartDropped(QString fileName) {
  // Another chart takes the place of the one measured: its readings go.
  if (!model_ || !WidgetHooks::readingsMayGo()) return false;
  int result = 1;
  {
    // The wait ends with this block, so the warning below appears under a normal cursor.
    FilmChartWaitCursor wait;
    result = model_->loadChartFile(fileName, toStep(toNumber(kFirstChartStep)));
    TestChartInfo* chart = model_->testChartInfo();
    chart->setInkLimit(chart->getInkLimit());
  }
  if (result != TestChartModel::Loaded) {
    // A chart of another colour space has had its box with the reason.
    if (result != TestChartModel::RefusedForColorSpace)
      MessagePresenter::warning(filmChartBoxParent(), filmChartApplicationName(), tr("Cannot load test chart file"));
    return false;
  }
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (WorkspaceUtilities::copyFileToAssets(defaultTestChartFolder(), fileName)) WidgetHooks::assetsChanged();
  emit sgUpdateView();
  emit sgWorkflowStepSetGreen(kFirstChartStep, true);
  return true;
}

bool TransmissiveTestChartView::onProfileDropped(QString profileName) {
  if (!model_) return false;
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  // The profile is checked before the question about readings, so the user is not asked to give
  // them up for one that does not suit the workflow.
  if (!engine ||
      !engine->checkProfileForWorkflow(profileName, RunningWorkflow::testChartColorSpace(), RunningWorkflow::kind()) ||
      !WidgetHooks::readingsMayGo())
    return false;
  bool failed = true;
  {
    FilmChartWaitCursor wait;
    failed = model_->loadChartFromProfile(profileName, toStep(toNumber(kFirstChartStep)));
  }
  if (failed)
    MessagePresenter::warning(filmChartBoxParent(), filmChartApplicationName(),
                              tr("Cannot load test chart from profile"));
  else
    emit sgWorkflowStepSetGreen(kFirstChartStep, true);
  // Sent after a failure too, so the views show whatever the record now holds.
  emit sgUpdateView();
  return !failed;
}

void TransmissiveTestChartView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void TransmissiveTestChartView::dropEvent(QDropEvent* event) {
  // A local path from the drop's URL (any host or encoding), never the text cut.
  const QString path = FolderUtils::filePathFromDrop(event);
  if (path.isEmpty()) return;
  if (path.endsWith(QLatin1String(".txf"), Qt::CaseInsensitive)) onTestChartDropped(path);
}

QString TransmissiveTestChartView::defaultTestChartFolder() {
  return WorkspaceUtilities::testChartsPath(RunningWorkflow::testChartColorSpace());
}

QString TransmissiveTestChartView::testChartFileExtension() { return QStringLiteral(".t1xf"); }

void TransmissiveTestChartView::on_importTestChartDataBtn_clicked() {
  const QString filter = tr("Test Chart Files ") + QStringLiteral("(*%1)").arg(testChartFileExtension());
  const QString name = ChartFileDialog::getOpenFileName(this, tr("Select Test Chart"), defaultTestChartFolder(), filter);
  // Cancelling gives an empty name. A typed name without a file behind it is dropped without a
  // message.
  if (!name.isEmpty() && QFileInfo::exists(name)) onTestChartDropped(name);
}

void TransmissiveTestChartView::on_exportTestChartDataBtn_clicked() {
  if (!model_) return;
  const QString filter = tr("Test Chart Files ") + QStringLiteral("(*%1)").arg(testChartFileExtension());
  QString folder = defaultTestChartFolder();
  // The separator is added only where it is missing. An empty folder stays empty, as a lone slash
  // would point the suggestion at the root.
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
    folder += QLatin1Char('/');
  // saveTestChart accepts or refuses by this text, so it starts as the one filter offered and not
  // as an empty string.
  QString selected = filter;
  const QString fileName = ChartFileDialog::getSaveFileName(
      this, tr("Save File"), folder + tr("Transmissive Test Chart") + testChartFileExtension(), filter, &selected);
  if (fileName.isEmpty()) return;
  FilmChartWaitCursor wait;
  if (model_->saveTestChart(fileName, selected)) {
    emit sgWorkflowStepSetGreen(kFirstChartStep, true);
    WidgetHooks::assetsChanged();
  } else {
    // The wait cursor is lifted for the box and set again afterwards, because the guard above will
    // still restore one when it goes.
    QApplication::restoreOverrideCursor();
    MessagePresenter::show(MessagePresenter::Kind::Information, filmChartBoxParent(), tr("Error"),
                           tr("Unable to save test chart"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  TestChartInfo* chart = model_->testChartInfo();
  const struct {
    const char* file;
    const QString& kind;
  } logs[] = {{"TestChart1_RefectiveSpot_import.csv", KvCT::kPatchKindReflectiveSpot},
              {"TestChart1_EmissiveSpot_import.csv", KvCT::kPatchKindEmissiveSpot},
              {"TestChart1_EmissiveScan_import.csv", KvCT::kPatchKindCore}};
  // The readings are logged whether or not the chart was saved: reflective spots, emissive spots
  // and the scanned core patches, one file each.
  for (const auto& log : logs) {
    QString name = QString::fromLatin1(log.file);
    Utilities::writeMeasurementLog(chart->getCollectionPatches(log.kind), name, false);
  }
}

// ---- Images and printing

QString TransmissiveTestChartView::saveImageFolder() {
  const QString stored = OndranaSettings::instance()->value(QStringLiteral("SaveImagePath")).toString();
  // The folder of the last complete save wins; until there is one, the folder of the test charts
  // is offered.
  return stored.isEmpty() ? defaultTestChartFolder() : stored;
}

void TransmissiveTestChartView::showSaveError(const QString& where) {
  MessagePresenter::show(MessagePresenter::Kind::Information, filmChartBoxParent(), tr("Error"),
                         tr("Unable to save images to %1.").arg(where));
}

void TransmissiveTestChartView::on__saveChartAsBtn_clicked() {
  QString folder = saveImageFolder();
  const QString stem = FolderUtils::cleanFileName(tr("Light_Box"));
  // Only 0, a failed write, ends the whole save. Cancelling the template's dialog gives -1 and
  // still leads on to the chart's. The folder is updated by the call, so the second dialog opens
  // where the first one saved.
  if (saveImagesAs(folder, stem, 1, tr("_Template")) == 0) {
    showSaveError(folder);
    return;
  }
  const int written = saveImagesAs(folder, stem, 2, tr("_Chart"));
  if (written == 0)
    showSaveError(folder);
  else if (written > 0)
    OndranaSettings::instance()->setValue(QStringLiteral("SaveImagePath"), folder);
}

int TransmissiveTestChartView::saveImagesAs(QString& folder, const QString& stem, int page, const QString& suffix) {
  const QString chosen = ChartFileDialog::getSaveFileName(this, tr("Save test chart image as"),
                                                          folder + QDir::separator() + stem + suffix,
                                                          getSaveAsFilters());
  // -1 means cancelled, 0 that nothing was written and a positive number how many pages were.
  // Callers must keep the first two apart, as only 0 is an error.
  if (chosen.isEmpty()) return -1;
  folder = QFileInfo(chosen).absolutePath();
  const int format = TabDelimitedInfo::chartImageFormatForFileName(chosen);
  // Made only after a name is chosen, so cancelling costs no work and leaves the record's title
  // alone.
  prepareChartPage(page);
  return model_ ? model_->saveTestChartImages(chosen, format) : 0;
}

QString TransmissiveTestChartView::getSaveAsFilters() {
  return TabDelimitedInfo::getChartImageFilters(RunningWorkflow::testChartColorSpace()).join(QLatin1Char('\n'));
}

bool TransmissiveTestChartView::saveTestChartImage(QString saveFileName, int fileFormat) {
  return model_ && model_->saveTestChartImages(saveFileName, fileFormat) > 0;
}

void TransmissiveTestChartView::on__printChartsBtn_clicked() { printCharts(3); }
void TransmissiveTestChartView::on__templateOnlyBtn_clicked() { printCharts(1); }
void TransmissiveTestChartView::on__chartOnlyBtn_clicked() { printCharts(2); }

// The kind is 1 for the template, 2 for the charts and 3 for both. Files are gathered first and
// sent as one print job, and readings are cleared only when that job was printed.
void TransmissiveTestChartView::printCharts(int kind) {
  if (!model_) return;
  // A print of the chart is a new chart: the rows read on the sheet before
  // it are not of its patches. A print of the template is a new template,
  // read again on the light box from its first row. Print All makes both,
  // so both go, after one question over both.
  const bool newChart = kind == 2 || kind == 3;
  const bool newTemplate = kind == 1 || kind == 3;
  TestChartInfo* chart = model_->testChartInfo();
  // Taken before printing and used again after it, where it decides whether the light box readings
  // are cleared.
  const bool templateRead =
      chart->getNumberLightTablePatches() > 0 && chart->hasAnyMeasuredColor(chart->getLightTablePatches());
  using Of = WidgetHooks::ReadingsOf;
  // A template alone that was never read goes to print without a question. If it was read, the
  // question covers the light box; charts alone ask about the chart, and both together about
  // everything.
  if ((newChart || templateRead) &&
      !WidgetHooks::readingsMayGo(!newTemplate ? Of::TheChart : !newChart ? Of::TheLightBox : Of::Everything))
    return;
  // The sheets go through a folder of the user's own, gone after printing:
  // fixed names in the shared temporary folder would be open to others.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/Qechart-XXXXXX"));
  QStringList files;
  // Charts follow the template's sheets: one template image makes 2 the first chart page, two
  // would make it 3.
  int firstChartPage = 2;
  if (kind == 1 || kind == 3) {
    prepareChartPage(1);
    const QString stem = QDir::toNativeSeparators(folder.path() + QStringLiteral("/Qebacklight.tif"));
    // A folder that could not be created counts as nothing written and ends in the same error
    // message.
    const int n = folder.isValid() ? model_->saveTestChartImages(stem, 0) : 0;
    if (n < 1) {
      showSaveError(stem);
      return;
    }
    files << TestChartView::pageFileNames(stem, n);
    firstChartPage = n + 1;
  }
  if (kind == 2 || kind == 3) {
    prepareChartPage(firstChartPage);
    const QString stem = QDir::toNativeSeparators(folder.path() + QStringLiteral("/Qechart.tif"));
    const int n = folder.isValid() ? model_->saveTestChartImages(stem, 0) : 0;
    if (n < 1) {
      showSaveError(stem);
      return;
    }
    files << TestChartView::pageFileNames(stem, n);
  }
  if (files.isEmpty()) return;
  // Cancelled or failed printing returns here with all readings intact, since the old sheets are
  // still the valid ones. The files vanish with the folder when this method ends, so the printer
  // must be done with them on return.
  if (chartPrinter_->printTestChart(files, RunningWorkflow::testChartColorSpace(), chart->getPaperOrientation(),
                                    chart->getPrinterName()) != TestChartPrint::Result::Printed)
    return;
  if (newTemplate && templateRead) {
    // The light box's step scans the template just printed from its first row.
    chart->clearMeasurements({KvCT::kPatchKindLightTable});
    emit sgWorkflowStepSetGreen(Step::TransmissiveLightSource, false);
  }
  // With no core patch read there is nothing to clear, and the measurement step keeps its mark.
  if (!newChart || !chart->hasAnyMeasuredColor(chart->getCorePatches()))
    return;
  // The first chart's step starts from none, on the sheets just printed.
  chart->clearMeasurements({KvCT::kPatchKindCore});
  // The step loses its green mark together with its readings, so it does not look finished for a
  // chart not yet measured.
  emit sgWorkflowStepSetGreen(Step::TransmissiveMeasurement1, false);
}
