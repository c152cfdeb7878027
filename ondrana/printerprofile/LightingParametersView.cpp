/*
 * Turns the user's choices into calls on the lighting model and redraws the page from the model's
 * answer. A choice slot changes the model, its sgUpdateView comes back to onUpdateView, and that
 * method sets the combo boxes, pages and curve from the getters. These connections exist only
 * while the page is shown, so showEvent refreshes once by hand before it connects. Measuring runs
 * through a replaceable panel whose signals end in the two onDone slots or onSavedMeasurements,
 * each of which returns to the curve page and lets go of the instrument.
 */
#include "printerprofile/LightingParametersView.h"

#include "core/AssetFileNames.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/FolderUtils.h"
#include "printerprofile/LightingParametersModel.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "settings/OptionLists.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/SpectralCurvePlot.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"
#include "display/ZaDavIlluminant.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <algorithm>

namespace {
constexpr Step kLightingStep = Step::LightingParameters;
// The choice's key has a role of its own, so a slot can tell the choice without relying on the
// translated text.
constexpr int kKeyRole = Qt::UserRole + 1;

// Shows the wait cursor for the length of a file operation.
class WaitCursor {
 public:
  // Override cursors form a stack, so each set needs exactly one restore. Copying is deleted
  // because a copy would restore a second time.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The item has no owner until the caller puts it into typeModel_, which then deletes it.
QStandardItem* illuminantChoiceItem(int key) {
  auto* item = new QStandardItem(OptionLists::illuminantChoices().value(key));
  item->setData(key, kKeyRole);
  return item;
}
}  // namespace

// The parent argument is ignored and the page starts without one, so whoever embeds it has to
// place it in a layout or give it a parent.
LightingParametersView::LightingParametersView(LightingParametersModel* model, QWidget* /*parent*/, int plotMode)
    : QWidget(nullptr), model_(model), title_(tr("Default Lighting")) {
  typeModel_ = new QStandardItemModel(this);
  ui.setupUi(this);
  plot_ = new SpectralCurvePlot(this);
  setObjectName(QStringLiteral("_lightingParametersView"));
  setAcceptDrops(true);

  plot_->spectrumBackground = true;
  plot_->setupPlot(plotMode, true);
  ui._reflectionContainerWidget->updateReflection();
  // The limits go in before the value, so that 5000 already lies inside the range when it is set.
  ui.colorTempTss->setLowerLimit(2500);
  ui.colorTempTss->setUpperLimit(9500);
  ui.colorTempTss->setData(5000);
  ui.cbCieIlluminants->clear();
  if (model_) {
    const QMap<int, LightingInfo>& illuminants = model_->standardIlluminants();
    // The map's key travels as item data, from which on_cbCieIlluminants_activated gets the code
    // back.
    for (auto it = illuminants.constBegin(); it != illuminants.constEnd(); ++it)
      ui.cbCieIlluminants->addItem(it.value().name(), it.key());
  }
  // Key 4, the choice for a fresh measurement, is left out here and added by onUpdateView once an
  // ambient spectrum exists.
  for (int key = 0; key <= 3; ++key) typeModel_->appendRow(illuminantChoiceItem(key));
  ui.cbIlluminantType->setModel(typeModel_);
  ui.cbIlluminantType->setCurrentIndex(-1);

  ui.ambientLightMeasureStatus->setUpMeasurementRow(tr("Measure Ambient Light"));
  setMeasureStatusVisible(false);

  ui._reflectionContainerWidget->setContentWidget(plot_);
  // The page is not visible yet, so this creates the panel but connects nothing; showEvent does
  // that.
  setupAmbientMeasurement(QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav()));
  ui.illuminantStackedWidget->setCurrentWidget(ui.illuminantCurvePage);
}

LightingParametersView::~LightingParametersView() {
  // Done here while the panel still exists: child widgets are deleted only later, by the base
  // class destructor, and the panel must drop its instrument signals first.
  if (connected_) makeConnections(false);
}

bool LightingParametersView::isTransmissiveWorkflow() const {
  const WorkflowKind type = RunningWorkflow::kind();
  return type == WorkflowKind::PrinterTransmissiveProfile || type == WorkflowKind::PrinterTarvoTransmissiveProfile;
}

void LightingParametersView::setMeasureStatusVisible(bool visible) {
  ui.measureStatusWidget->setVisible(visible);
  ui.measurementsNeededLabel->setVisible(visible);
}

// Replaces the panel by one for the given device. The old panel is disconnected and taken out of
// both layouts before it is deleted, and the new one is connected only if the page was connected
// or is visible.
void LightingParametersView::setupAmbientMeasurement(const QString& identifier) {
  // Remembered first, because makeConnections(false) below clears connected_.
  const bool wasConnected = connected_;
  if (measurementPanel_) {
    if (connected_) makeConnections(false);
    // The status control sits in the left column, apart from the panel, and so has to be taken out
    // of its layout separately.
    if (QWidget* status = measurementPanel_->statusControlWidget()) ui.verticalLayout_2->removeWidget(status);
    ui.verticalLayout_6->removeWidget(measurementPanel_);
    delete measurementPanel_;
    measurementPanel_ = nullptr;
  }
  measurementPanel_ = new ZaDavIlluminant(false, false, identifier.toStdString(), this);
  if (QWidget* status = measurementPanel_->statusControlWidget()) ui.verticalLayout_2->addWidget(status);
  ui.verticalLayout_6->addWidget(measurementPanel_);
  ui.deviceStatusWidget->setVisible(!isTransmissiveWorkflow());
  // A hidden page stays disconnected; it connects when shown.
  if (wasConnected || isVisible()) makeConnections(true);
}

void LightingParametersView::makeConnections(bool connect) {
  // Makes repeated calls harmless. Connecting twice would run each slot twice per signal, for
  // instance when a panel is replaced during showing and showEvent connects as well.
  if (connect == connected_ || !measurementPanel_) return;
  ZaDavIlluminant* panel = measurementPanel_;
  if (connect) {
    // The two branches must mirror each other: a connection added here needs its disconnect below,
    // or it survives hiding and doubles at the next show. The signatures are compared as text at
    // run time, so a changed parameter type has to be changed in the strings too.
    if (model_) assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
    assertConnect(panel, SIGNAL(sgSavedMeasurements(QString, bool)), this, SLOT(onSavedMeasurements(QString, bool)));
    assertConnect(panel, SIGNAL(sgMeasurementKept(KvCT::MeasuredColorValue, bool)), this,
                  SLOT(onDone(KvCT::MeasuredColorValue, bool)));
    // Cancelling goes to the onDone overload with a single bool, keeping a measurement to the one
    // with the colour value.
    assertConnect(panel, SIGNAL(sgCancelled(bool)), this, SLOT(onDone(bool)));
    assertConnect(panel, SIGNAL(sgMeasurementReceived()), this, SLOT(onMeasurementReceived()));
    assertConnect(ui.ambientLightMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this, SLOT(onReMeasure()));
    // The view's own signal carries the request, so onReMeasure needs no knowledge of the current
    // panel.
    assertConnect(this, SIGNAL(sgReMeasure()), panel, SLOT(onTakeMeasurement()));
  } else {
    if (model_) disconnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
    disconnect(panel, SIGNAL(sgSavedMeasurements(QString, bool)), this, SLOT(onSavedMeasurements(QString, bool)));
    disconnect(panel, SIGNAL(sgMeasurementKept(KvCT::MeasuredColorValue, bool)), this,
               SLOT(onDone(KvCT::MeasuredColorValue, bool)));
    disconnect(panel, SIGNAL(sgCancelled(bool)), this, SLOT(onDone(bool)));
    disconnect(panel, SIGNAL(sgMeasurementReceived()), this, SLOT(onMeasurementReceived()));
    disconnect(ui.ambientLightMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this, SLOT(onReMeasure()));
    disconnect(this, SIGNAL(sgReMeasure()), panel, SLOT(onTakeMeasurement()));
    // A hidden page keeps no instrument.
    panel->disconnectSignals();
  }
  connected_ = connect;
}

// ---- Showing

void LightingParametersView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const WorkflowKind type = RunningWorkflow::kind();
  if (type == WorkflowKind::PrinterProfileEasy) {
    ui.label_4->hide();
    ui._lightingParametersLabel->setText(tr("Select Lighting Settings"));
  } else {
    ui.label_4->show();
    ui._lightingParametersLabel->setText(title_);
  }
  const bool transmissive = isTransmissiveWorkflow();
  ui.lightingTitleWidget->setVisible(!transmissive);
  ui.line_4->setVisible(!transmissive);
  ui.importButtonWidget->setVisible(transmissive);
  ui.exportButtonWidget->setVisible(transmissive);
  // Called directly because the page was disconnected while hidden and has missed any sgUpdateView
  // sent in the meantime.
  onUpdateView();
  adjustPlotSize();
  makeConnections(true);
}

void LightingParametersView::hideEvent(QHideEvent* event) {
  // Disconnecting also makes the panel let go of its instrument, so nothing is measured for a page
  // out of sight.
  makeConnections(false);
  QWidget::hideEvent(event);
}

void LightingParametersView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  adjustPlotSize();
}

void LightingParametersView::adjustPlotSize() {
  // Square where there is room; never wider than the frame around it (its
  // margins and the two fixed spacers), which would cut the plot's right side.
  const int room = ui.widget->width() - 2 * 20 - 2 * 40;
  // The smallest of three limits wins. With a content height of 500, a frame 620 wide and
  // ui.widget 600 wide they are 500, 590 and 600 - 40 - 80 = 480, so the plot becomes 480 wide.
  const int width = std::min({ui._reflectionContainerWidget->contentAreaSize().height(),
                              ui._blackCurveWidget->width() - 30, room});
  // The minimum width has the last word, so a very small or negative result cannot collapse the
  // plot.
  ui._reflectionContainerWidget->setFixedWidth(std::max(width, ui._reflectionContainerWidget->minimumWidth()));
  ui._reflectionContainerWidget->updateReflection();
}

QWidget* LightingParametersView::measurementPage() { return ui.devicePage; }

QString LightingParametersView::lightingFolder() { return WorkspaceUtilities::lightingParametersPath(); }

void LightingParametersView::drawCurve(const KvCT::SpectralColorValue& curve, const QString& name) {
  const std::vector<double>& values = curve.coordinates();
  // Only a full 36-point spectrum is drawn. Others, such as the empty one of a lighting without
  // spectral data, are skipped without a message.
  if (values.size() != 36) return;
  QVector<double> drawn;
  drawn.reserve(36);
  for (double value : values) {
    // Negative readings are drawn as zero; the spectrum itself is not changed.
    drawn << std::max(0.0, value);
    // The maximum only grows here, so curves drawn one after another share a scale: after a peak
    // of 120, a curve peaking at 90 still gets an axis up to 120.
    maxValue_ = std::max(maxValue_, drawn.back());
  }
  plot_->setValueAxisMaximum(maxValue_);
  plot_->addSpectrum(drawn, name);
  ui._reflectionContainerWidget->updateReflection();
}

// Brings every control in line with the model. Setting a combo box's index from code does not send
// activated, so the choice slots are not triggered by this.
void LightingParametersView::onUpdateView() {
  if (!model_) return;
  ui._lightingParametersLabel->setText(title_);
  const QString fromMeasurement = OptionLists::illuminantChoices().value(4);
  // The search by text keeps the choice from being inserted again at each update.
  if (model_->hasMeasuredAmbient() && typeModel_->findItems(fromMeasurement).isEmpty())
    typeModel_->insertRow(4, illuminantChoiceItem(4));
  ui.removeMeasurementButton->setEnabled(model_->hasSavedIlluminants(false));

  plot_->clearCurves();
  ui._reflectionContainerWidget->updateReflection();
  drawCurve(model_->lighting().spectrum, ui.cbCieIlluminants->currentText());

  const QStringList saved = model_->listSavedIlluminants(false);
  ui.cbAmbientMeasurements->clear();
  ui.cbAmbientMeasurements->addItems(saved);
  const QString last = model_->lastIlluminantSelection();
  // A last selection that is not among the saved files gives index -1, which leaves the box
  // without a current entry.
  ui.cbAmbientMeasurements->setCurrentIndex(saved.indexOf(last));

  // Row 2 loads a saved measurement and is of no use while the list is empty.
  typeModel_->item(2)->setEnabled(!saved.isEmpty());
  TestChartInfo* chart = model_->testChartInfo();
  const int device = chart ? int(chart->getMeasurementDevice()) : -1;
  // Devices 2 and 9 cannot be used for the measuring choice; without a chart the device is -1 and
  // the choice stays enabled.
  typeModel_->item(3)->setEnabled(device != 2 && device != 9);

  // The page about to be left must stop claiming space before the switch. Its counterpart at the
  // end gives the space to whichever page is current by then.
  ui.stackedWidget->currentWidget()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  const int kind = model_->lightingKind();
  // The kind serves directly as the row number, and a kind without a row clears the selection.
  ui.cbIlluminantType->setCurrentIndex(kind >= 0 && kind < typeModel_->rowCount() ? kind : -1);
  if (isTransmissiveWorkflow()) setMeasureStatusVisible(false);
  if (kind == LightingInfo::kStandardIlluminant) {
    ui.cbCieIlluminants->setCurrentIndex(ui.cbCieIlluminants->findData(model_->illuminantType()));
    ui.stackedWidget->setCurrentWidget(ui.ciePage);
  } else if (kind == LightingInfo::kDaylight) {
    ui.colorTempTss->setData(float(model_->colorTemperature()));
    ui.stackedWidget->setCurrentWidget(ui.colorTempPage);
  } else if (kind == LightingInfo::kSpectrum) {
    if (!last.isEmpty()) {
      if (model_->isMeasuredLighting() && saved.isEmpty())
        on_cbCieIlluminants_activated(ui.cbCieIlluminants->currentIndex());
      ui.stackedWidget->setCurrentWidget(ui.saveMeasurementsPage);
    } else {
      // A spectrum without a stored name is a fresh measurement, so the row taken from its kind is
      // replaced by row 4.
      ui.cbIlluminantType->setCurrentIndex(4);
      ui.stackedWidget->setCurrentWidget(ui.fromMeasurementPage);
    }
  }
  ui.stackedWidget->currentWidget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ui.stackedWidget->adjustSize();
}

// ---- Choices

void LightingParametersView::on_cbIlluminantType_activated(int index) {
  if (!model_) return;
  ui.illuminantStackedWidget->setCurrentWidget(ui.illuminantCurvePage);
  QStandardItem* item = typeModel_->item(index);
  // A row without an item gives -1, which falls through to the default case and changes nothing in
  // the model.
  const int key = item ? item->data(kKeyRole).toInt() : -1;
  const bool transmissive = isTransmissiveWorkflow();
  if (transmissive) setMeasureStatusVisible(false);
  if (key == 3) {
    ui.stackedWidget->currentWidget()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ui.stackedWidget->setCurrentWidget(ui.deviceStatusPage);
    ui.illuminantStackedWidget->setCurrentWidget(measurementPage());
    ui.stackedWidget->currentWidget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui.stackedWidget->adjustSize();
    // The panel takes up the instrument only when measuring is chosen, not when the page is merely
    // shown.
    if (measurementPanel_) measurementPanel_->connectSignals();
    if (transmissive) {
      setMeasureStatusVisible(true);
      ui.ambientLightMeasureStatus->setCurrent();
    }
    emit sgMeasurementInProgress(true);
  } else {
    // Also sent when no measurement was running, so receivers must accept a repeated false.
    emit sgMeasurementInProgress(false);
    switch (key) {
      case 0:
        on_cbCieIlluminants_activated(ui.cbCieIlluminants->currentIndex());
        break;
      case 1:
        model_->setColorTemperature(ui.colorTempTss->data());
        break;
      case 2:
        // With nothing selected but files present, the first one is taken, since an empty name
        // would be refused by the model and the choice would have no effect.
        if (ui.cbAmbientMeasurements->currentIndex() < 0 && ui.cbAmbientMeasurements->count() > 0)
          ui.cbAmbientMeasurements->setCurrentIndex(0);
        model_->loadSavedIlluminant(ui.cbAmbientMeasurements->currentText(), false);
        break;
      case 4:
        ui.stackedWidget->setCurrentWidget(ui.fromMeasurementPage);
        model_->useMeasuredAmbient();
        break;
      default:
        break;
    }
  }
  Utilities::pumpDeviceEvents();
  emit sgUpdateWhitePointValues();
}

void LightingParametersView::on_cbCieIlluminants_activated(int index) {
  if (!model_) return;
  // The code comes from the item data, not from the row. Without a current entry the data is empty
  // and the code becomes 0, which is then looked up like any other.
  model_->setStandardIlluminant(ui.cbCieIlluminants->itemData(index, Qt::UserRole).toInt());
  emit sgUpdateWhitePointValues();
}

void LightingParametersView::on_colorTempTss_dataChanged(float data) {
  if (model_) model_->setColorTemperature(data);
}

void LightingParametersView::on_cbAmbientMeasurements_activated(const QString& text) {
  if (model_) model_->loadSavedIlluminant(text, false);
}

void LightingParametersView::on_removeMeasurementButton_clicked() {
  if (model_) model_->removeSavedIlluminant(ui.cbAmbientMeasurements->currentText(), false);
}

void LightingParametersView::onIlluminantSaveAsFilename(const QString& illuminantFileName) {
  if (model_) model_->loadIlluminantFile(illuminantFileName, false);
}

// Only stores the title; the label follows at the next onUpdateView or showEvent.
void LightingParametersView::onSetLightingParametersTitleString(const QString& titleString) { title_ = titleString; }

void LightingParametersView::on_instructionContinueBtn_clicked() {}

// ---- Measuring

void LightingParametersView::onMeasurementReceived() {
  // Other workflows do not use this status row, so it stays hidden for them.
  if (!isTransmissiveWorkflow()) return;
  setMeasureStatusVisible(true);
  ui.ambientLightMeasureStatus->setDone(true);
}

void LightingParametersView::onReMeasure() { emit sgReMeasure(); }

void LightingParametersView::onDone(const KvCT::MeasuredColorValue& mc, bool /*isWhite*/) {
  if (isTransmissiveWorkflow()) setMeasureStatusVisible(false);
  // The model's signal redraws the page within this call. A measurement without a spectrum sends
  // none, yet the return to the curve page below still happens.
  if (model_) model_->onDone(mc);
  ui.illuminantStackedWidget->setCurrentWidget(ui.illuminantCurvePage);
  // Releases only the panel's instrument; the view's own connections stay in place for the next
  // measurement.
  if (measurementPanel_) measurementPanel_->disconnectSignals();
  emit sgMeasurementInProgress(false);
}

void LightingParametersView::onDone(bool /*isWhite*/) {
  ui.illuminantStackedWidget->setCurrentWidget(ui.illuminantCurvePage);
  // Cancelling changes nothing in the model, so no signal comes. This call moves the type box from
  // the measuring row back to the lighting that is really set.
  onUpdateView();
  if (measurementPanel_) measurementPanel_->disconnectSignals();
  emit sgMeasurementInProgress(false);
}

void LightingParametersView::onSavedMeasurements(const QString& fileName, bool /*isWhite*/) {
  // The panel has already written the file; the model takes its base name and loads it from the
  // ambient folder.
  if (model_) model_->loadIlluminantFile(fileName, false);
  ui.illuminantStackedWidget->setCurrentWidget(ui.illuminantCurvePage);
  if (measurementPanel_) measurementPanel_->disconnectSignals();
  emit sgMeasurementInProgress(false);
}

// ---- Files

void LightingParametersView::on_importDataBtn_clicked() { onImportButtonPressed(kLightingStep); }

void LightingParametersView::on_exportDataBtn_clicked() { onSaveButtonPressed(kLightingStep); }

void LightingParametersView::onImportButtonPressed(Step workflowStep) {
  if (workflowStep != kLightingStep) return;
  const QString path = WorkflowFileDialog::getOpenFileName(this, tr("Select Lighting Settings"), lightingFolder(),
                                                           tr("Lighting Settings (*.lxf )"));
  // An empty path means that the dialog was cancelled. The rest is shared with dropped files,
  // copying into the assets included.
  if (!path.isEmpty()) onLightingParametersDropped(path);
}

void LightingParametersView::onSaveButtonPressed(Step step) {
  if (step != kLightingStep || !model_) return;
  QString name = ui._lightingParametersLabel->text();
  if (name.isEmpty()) name = tr("My lighting parameters");
  const QString path = saveLightingSettingsAs(name);
  // Empty covers both a cancelled dialog and a failed save, which has already been reported, so
  // nothing more is shown here.
  if (path.isEmpty()) return;
  ui._lightingParametersLabel->setText(QFileInfo(path).completeBaseName());
  emit sgRebuildAssetView(RunningWorkflow::kind());
}

QString LightingParametersView::saveLightingSettingsAs(const QString& proposedName) {
  if (!model_) return QString();
  const QString path =
      WorkflowFileDialog::getSaveFileName(this, tr("Save Lighting Settings"), lightingFolder() + proposedName + ".lxf",
                                          tr("Lighting Settings files (*%1)").arg(".lxf"));
  if (path.isEmpty()) return QString();
  // The flag lives outside the inner block so that the wait cursor is gone before the message box
  // opens.
  bool saved = false;
  {
    WaitCursor wait;
    saved = model_->saveToFile(path);
  }
  if (saved) return path;
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                         tr("Unable to save Lighting Settings."));
  return QString();
}

// Accepts every drag without looking at it; the file type is checked only at the drop.
void LightingParametersView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void LightingParametersView::dropEvent(QDropEvent* event) {
  // The first URL as a local path, decoded.
  const QString path = FolderUtils::filePathFromDrop(event);
  if (path.endsWith(QStringLiteral(".lxf"), Qt::CaseSensitive)) onLightingParametersDropped(path);
}

// Sorts by file name: lighting settings with ".lxf" in any case, profiles by isIccProfileFileName.
// Other files are ignored without a message.
void LightingParametersView::onLoadInLightingParametersPage(const QString& filePath) {
  if (filePath.endsWith(QStringLiteral(".lxf"), Qt::CaseInsensitive))
    onLightingParametersDropped(filePath);
  else if (isIccProfileFileName(filePath))
    onIccProfileDropped(filePath);
}

void LightingParametersView::onLightingParametersDropped(const QString& fileName) {
  if (!model_) return;
  if (fileName.endsWith(QStringLiteral(".lxf"), Qt::CaseInsensitive)) {
    bool loaded = false;
    {
      WaitCursor wait;
      loaded = model_->readLightingSettings(fileName);
    }
    // Only a file that was read joins the assets: a foreign one must not
    // replace a lighting file of the same name there.
    if (loaded && WorkspaceUtilities::copyFileToAssets(lightingFolder(), fileName))
      emit sgRebuildAssetView(RunningWorkflow::kind());
    // Comes after the model's own update, so the title set there is what the label finally shows.
    reportLoad(loaded, fileName);
    return;
  }
  // An ASCII measurement, shown beside the lighting for comparison only.
  plot_->spectrumBackground = true;
  // Prepares the plot for comparison curves before the file is read, so it has already changed
  // when the reading fails.
  plot_->setupPlot(2, false);
  KvCT::MeasuredColorValue measured(eIlluminationAmbient, nullptr);
  // A failure is logged but does not return: the value then holds no spectrum, and the check
  // further down shows the message.
  if (!model_->readMeasurementFromAscii(fileName, measured))
    logError(LOG_LOCATION,
             QStringLiteral("LightingParametersView::onLightingParametersDropped(%1): File open error.").arg(fileName));
  KvCT::ColorValue* value = nullptr;
  auto* spectral = measured.colorValue(KvCT::KvCS_Spectral, value) ? dynamic_cast<KvCT::SpectralColorValue*>(value)
                                                                    : nullptr;
  if (!spectral) {
    logError(LOG_LOCATION,
             QStringLiteral("LightingParametersView::onLightingParametersDropped(%1): No spectral data.").arg(fileName));
  }
  // A file of three numbers reads without error yet ends here, because it yields XYZ and no
  // spectrum.
  if (!spectral || spectral->coordinates().size() < 31) {
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                           tr("Unable to read illuminant data from %1").arg(QFileInfo(fileName).fileName()));
    return;
  }
  plot_->showUvMarker(false);
  // Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole name is shown;
  // "/data/lamp.txt" gives "lamp.txt".
  plot_->setTitle(fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1));
  // The spectrum is kept beyond this call, so a further drop draws all spectra dropped so far, not
  // just the latest.
  droppedSpectra_.append(*spectral);
  for (const KvCT::SpectralColorValue& spectrum : droppedSpectra_) drawCurve(spectrum, QString());
  ui._reflectionContainerWidget->updateReflection();
}

void LightingParametersView::onIccProfileDropped(const QString& fullFilePath) {
  if (!model_) return;
  // The profile has to suit the running workflow and the test chart's colour space. One that does
  // not is left here before the model is touched, without a message from this method.
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(fullFilePath, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()))
    return;
  // A path that lost its leading slash gets it back: "Users/me/p.icc" becomes "/Users/me/p.icc".
  const QString path = fullFilePath.startsWith(QLatin1Char('/')) ? fullFilePath : QLatin1Char('/') + fullFilePath;
  bool loaded = false;
  {
    WaitCursor wait;
    loaded = model_->loadFromProfile(path);
  }
  reportLoad(loaded, path);
}

void LightingParametersView::reportLoad(bool loaded, const QString& path) {
  const QFileInfo info(path);
  if (loaded) {
    // The title is stored as well as shown, since onUpdateView writes title_ into the label each
    // time. The label is set here too because the model's update ran before the title changed.
    title_ = info.completeBaseName();
    ui._lightingParametersLabel->setText(title_);
    emit sgRefreshAssetView(RunningWorkflow::kind(), Step::LightingParameters);
  } else {
    // On failure the title stays, matching the lighting that is still in force.
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("Failed to load %1 Lighting Settings file.").arg(info.fileName()));
  }
}
