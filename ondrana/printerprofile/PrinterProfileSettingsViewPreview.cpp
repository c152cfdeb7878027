// The settings page's print preview: a standard or custom picture rendered
// through the settings as they stand, in colour or as one separation, and
// the switch between the preview and the black curve.
#include "printerprofile/PrinterProfileSettingsView.h"

#include "common/ConnectionHelpers.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

namespace printerpreview {

QString standardFolder() { return WorkspaceUtilities::resourceSubfolderPath() + QStringLiteral("/preview-images"); }

// Bare file names, sorted by name; callers put the folder in front before loading one.
QStringList standardImages() {
  return QDir(standardFolder()).entryList(QDir::Files, QDir::Name);
}

// QRect's right() is left plus width minus 1, hence the added 1: left 10 and right 109 make a
// width of 100.
int widthOf(const QWidget* widget) { return widget->geometry().right() - widget->geometry().left() + 1; }

} // namespace printerpreview

using namespace printerpreview;

// The string form of the connection is checked only at run time, so the signal and slot names here
// must follow any renaming.
void PrinterProfileSettingsView::setupPreviewLabel() {
  previewLabel = new QLabel(this);
  previewLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  _reflectionContainerWidgetImage->setContentWidget(previewLabel);
  assertConnect(model, SIGNAL(sgRefreshPreviewImage()), this, SLOT(onRefreshPreviewImage()));
}

// The combo box holds the standard pictures, a separator and the custom entry, always last. With
// three pictures they take 0 to 2, the separator 3 and the custom entry 4. With none, the custom
// entry stands alone at 0.
void PrinterProfileSettingsView::setupPreviewImages() {
  _cbPreviewImages->clear();
  const QStringList images = standardImages();
  if (!images.isEmpty()) {
    _cbPreviewImages->addItems(images);
    _cbPreviewImages->insertSeparator(_cbPreviewImages->count());
  }
  _cbPreviewImages->addItem(tr("Custom..."));

  _imageStackedWidget->setCurrentWidget(_standardImagePage);
  WorkflowSettings* stored = WorkflowSettings::instance();
  const bool custom = stored->lastPrintPreviewImageTypeCustom();
  QString path = custom ? stored->lastPrintPreviewCustomImageName() : stored->lastPrintPreviewStandardImageName();
  int index = 0;
  // A stored picture counts only while its file exists; otherwise the first entry is used.
  if (!path.isEmpty() && QFileInfo::exists(path)) {
    index = custom ? _cbPreviewImages->count() - 1
                   : std::max(0, _cbPreviewImages->findText(QFileInfo(path).fileName(),
                                                            Qt::MatchExactly | Qt::MatchCaseSensitive));
  } else {
    path = standardFolder() + QDir::separator() + _cbPreviewImages->itemText(0);
  }
  // Setting the index from code doesn't send Qt's activated signal, so
  // on__cbPreviewImages_activated stays out and the picture is loaded explicitly below.
  _cbPreviewImages->setCurrentIndex(index);
  _loadResetBtnWidget->setVisible(custom);
  if (model->loadPreviewImage(path)) {
    storeImageChoice(custom, path);
    onRefreshPreviewImage();
  } else {
    // No picture could be loaded, so the page for choosing one appears. The empty custom path
    // stored here makes a later choice of the custom entry show that page again.
    _imageStackedWidget->setCurrentWidget(_customImagePage);
    _loadResetBtnWidget->setVisible(true);
    storeImageChoice(true, QString());
  }
}

// Writes only the path of the given kind, so the last standard and the last custom picture are
// remembered side by side. It also puts the three folding sections into their stored state, on
// each call.
void PrinterProfileSettingsView::storeImageChoice(bool custom, const QString& path) {
  WorkflowSettings* stored = WorkflowSettings::instance();
  stored->setLastPrintPreviewImageTypeCustom(custom);
  if (custom)
    stored->setLastPrintPreviewCustomImageName(path);
  else
    stored->setLastPrintPreviewStandardImageName(path);
  const bool perceptual = stored->perceptualNodeExpanded();
  _perceptualRenderingButton->setChecked(perceptual);
  _perceptualRenderingWidget->setVisible(perceptual);
  const bool tables = stored->tablesNodeExpanded();
  _tablesButton->setChecked(tables);
  _tablesWidget->setVisible(tables);
  const bool advanced = stored->advancedNodeExpanded();
  _advancedSettingsButton->setChecked(advanced);
  _advancedSettingsWidget->setVisible(advanced);
}

// The separation buttons and the reset button make sense only with a picture loaded, so they go on
// and off together.
void PrinterProfileSettingsView::enablePreviewChoices(bool enable) {
  for (QPushButton* button : {_combinedButton, _cyanButton, _magentaButton, _yellowButton, _blackButton, btnResetImage})
    button->setEnabled(enable);
}

void PrinterProfileSettingsView::reportUnloadableImage(const QString& reason) {
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                         tr("Loading image"), reason);
}

// The custom entry is recognised by its place at the end, so nothing may be added after it in
// setupPreviewImages.
void PrinterProfileSettingsView::on__cbPreviewImages_activated(int index) {
  const bool custom = index == _cbPreviewImages->count() - 1;
  _loadResetBtnWidget->setVisible(custom);
  const QString customPath = WorkflowSettings::instance()->lastPrintPreviewCustomImageName();
  // No custom picture has been chosen yet: the user gets the page with the load button, and the
  // stored choice stays as it was.
  if (custom && customPath.isEmpty()) {
    _imageStackedWidget->setCurrentWidget(_customImagePage);
    enablePreviewChoices(false);
    return;
  }
  _imageStackedWidget->setCurrentWidget(_standardImagePage);
  enablePreviewChoices(true);
  const QString path = custom ? customPath : standardFolder() + QDir::separator() + _cbPreviewImages->itemText(index);
  // The choice is stored only after a successful load, so an unreadable picture doesn't become the
  // one to start with next time.
  if (model->loadPreviewImage(path)) {
    storeImageChoice(custom, path);
    onRefreshPreviewImage();
  } else {
    reportUnloadableImage(tr("There was an error loading the specified image. Please make sure the image has an "
                             "embedded profile."));
  }
}

void PrinterProfileSettingsView::on_btnLoadImage_clicked() {
  updateImage(WorkflowFileDialog::getOpenFileName(this, tr("Select Image"), QDir::homePath(),
                                                  tr("Images (*.tif *.tiff)")));
}

// An empty name is a cancelled dialog and is ignored.
void PrinterProfileSettingsView::updateImage(const QString& fileName) {
  if (fileName.isEmpty())
    return;
  // Declared outside the inner block, which ends the wait cursor before the error message opens.
  bool loaded = false;
  {
    ScopedWaitCursor wait;
    loaded = model->loadPreviewImage(fileName);
    if (loaded) {
      enablePreviewChoices(true);
      storeImageChoice(true, fileName);
      onRefreshPreviewImage();
      _imageStackedWidget->setCurrentWidget(_standardImagePage);
    }
  }
  if (!loaded)
    reportUnloadableImage(tr("There was an error loading the specified image. Please make sure the image has an "
                             "embedded profile."));
}

// Forgets the custom path and goes back to the standard kind, so the next setupPreviewImages
// starts from the stored standard picture.
void PrinterProfileSettingsView::on_btnResetImage_clicked() {
  _imageStackedWidget->setCurrentWidget(_customImagePage);
  enablePreviewChoices(false);
  WorkflowSettings::instance()->setLastPrintPreviewImageTypeCustom(false);
  WorkflowSettings::instance()->setLastPrintPreviewCustomImageName(QString());
}

// Does nothing unless the chart's colour space is 1.
void PrinterProfileSettingsView::onRefreshPreviewImage() {
  if (RunningWorkflow::testChartColorSpace() != 1)
    return;
  ScopedWaitCursor wait;
  // Just a starting image to hand to the model; whatever it holds after the call becomes the
  // preview.
  QImage image(10, 10, QImage::Format_ARGB32);
  model->refreshPreviewImage(image, previewChannel);
  // Kept at full size: updatePreviewSize scales from it each time, so repeated resizing doesn't
  // blur the picture step by step.
  previewPixmap = QPixmap::fromImage(image);
  updatePreviewSize();
  update();
}

// The channel is remembered because refreshes sent by the model have to render the same
// separation. 0 is the combined picture, 1 to 4 are cyan, magenta, yellow and black.
void PrinterProfileSettingsView::choosePreviewChannel(int channel, bool checked) {
  if (!checked)
    return;
  previewChannel = channel;
  onRefreshPreviewImage();
}

void PrinterProfileSettingsView::on__combinedButton_toggled(bool checked) { choosePreviewChannel(0, checked); }
void PrinterProfileSettingsView::on__cyanButton_toggled(bool checked) { choosePreviewChannel(1, checked); }
void PrinterProfileSettingsView::on__magentaButton_toggled(bool checked) { choosePreviewChannel(2, checked); }
void PrinterProfileSettingsView::on__yellowButton_toggled(bool checked) { choosePreviewChannel(3, checked); }
void PrinterProfileSettingsView::on__blackButton_toggled(bool checked) { choosePreviewChannel(4, checked); }

// Two buttons stand for this page and are kept in step. Checking the second one calls this method
// again through its toggled slot; that inner call finds both checked, no further signal is sent
// and the round ends.
void PrinterProfileSettingsView::showCurvePage(bool checked) {
  if (!checked)
    return;
  _stackedWidget->setCurrentWidget(_curveWidgetPage);
  updatePreviewSize();
  _curveButton->setChecked(true);
  _curveButton2->setChecked(true);
}

void PrinterProfileSettingsView::showPreviewPage(bool checked) {
  if (!checked)
    return;
  _stackedWidget->setCurrentWidget(_previewWidgetPage);
  _previewButton->setChecked(true);
  _previewButton2->setChecked(true);
}

void PrinterProfileSettingsView::on__curveButton_toggled(bool checked) { showCurvePage(checked); }
void PrinterProfileSettingsView::on__curveButton2_toggled(bool checked) { showCurvePage(checked); }
void PrinterProfileSettingsView::on__previewButton_toggled(bool checked) { showPreviewPage(checked); }
void PrinterProfileSettingsView::on__previewButton2_toggled(bool checked) { showPreviewPage(checked); }

// Resize events can arrive before the model is set, hence the first test.
void PrinterProfileSettingsView::updatePreviewSize() {
  if (!model)
    return;
  const int w = widthOf(_reflectionContainerWidgetImage);
  // A container 200 wide gives a label of 254, one of 400 gives 384.
  _inkCurveLabel->setFixedWidth(std::max(w, 270) - 16);
  if (!previewPixmap.isNull()) {
    previewLabel->setPixmap(previewPixmap.scaled(_reflectionContainerWidgetImage->contentAreaSize(),
                                                 Qt::KeepAspectRatio, Qt::SmoothTransformation));
    _reflectionContainerWidgetImage->updateReflection();
  }
  // Makes the curve area as wide as its content is high, as far as the page allows. With a page of
  // 500 and a height of 420 the width is 420; a page of 20 would give -10, which is raised to 0.
  const int square = std::min(widthOf(_stackedWidget) - 30, _reflectionContainerWidgetCurve->contentAreaSize().height());
  _reflectionContainerWidgetCurve->setFixedWidth(std::max(0, square));
}

void PrinterProfileSettingsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePreviewSize();
}
