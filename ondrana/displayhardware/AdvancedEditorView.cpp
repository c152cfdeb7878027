/*
 * Builds the page that edits a monitor's hue and saturation gains and passes the user's actions to
 * the workflow as signals. Choosing a display emits sgSelectDisplay2, a delayed step starts
 * connectionThread, and its success shows the load page and queries feature support, which unlocks
 * the preset box; choosing a preset then reads its gains into the twelve sliders. Slots are bound
 * by object name, so the names given in setupUi are part of the wiring. The workflow hears these
 * signals only after connectWorkflowSignals(true), and hiding the page cuts them again.
 */
#include "displayhardware/AdvancedEditorView.h"
#include "common/Pictures.h"

#include "display/AdvancedEditorWorkflow.h"
#include "core/Product.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "core/OverrideCursor.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace hardwarepage;

namespace {
// Texts built in setupUi are looked up under this context, while the tr() calls of the view use
// the context AdvancedEditorView. A text moved between the two needs its translation moved as
// well.
const char* const kEditorContext = "AdvancedEditorForm";
// Help keys such as "adedithueaxis" go through here too; translate() hands back the key itself
// when no translation is installed.
QString editorTr(const char* text) { return QCoreApplication::translate(kEditorContext, text); }

// The order is fixed by the sliders' slots: index 0 becomes "tssHueRed", whose slot calls
// emitHue(0, ...). The names also end up inside object names, so they must stay untranslated and
// match the slot names in the header.
const char* const kAxisNames[AdvancedEditorForm::kAxes] = {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"};
const char* const kAxisLetters[AdvancedEditorForm::kAxes] = {"R:", "G:", "B:", "C:", "M:", "Y:"};

// The button starts checked because the section below it starts visible; its clicked(bool) later
// carries the new checked state straight into setVisible().
QPushButton* expandButton(QWidget* parent, const char* name, const char* text, const char* help) {
  auto* button = new QPushButton(editorTr(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCheckable(true);
  button->setChecked(true);
  button->setFlat(true);
  button->setFixedHeight(24);
  button->setStyleSheet(QStringLiteral("expandablebutton"));
  QIcon icon;
  // QIcon picks the pixmap by the checked state: On, the section open, shows the closing picture,
  // and Off shows the opening one, so no slot has to swap icons.
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::On);
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::Off);
  button->setIcon(icon);
  button->setWhatsThis(editorTr(help));
  return button;
}

// One grid of six rows, "R:" to "Y:", each with its slider.
QWidget* axisGrid(QWidget* parent, const char* kind, const char* help, TobrenStyleSliderWidget** sliders) {
  auto* grid = new QWidget(parent);
  // Only the kind is lowered, so "Hue" gives "hueWidget" and "Saturation" gives
  // "saturationWidget".
  grid->setObjectName(QStringLiteral("%1Widget").arg(QString::fromLatin1(kind).toLower()));
  grid->setWhatsThis(editorTr(help));
  auto* layout = new QGridLayout(grid);
  layout->setHorizontalSpacing(20);
  for (int axis = 0; axis < AdvancedEditorForm::kAxes; ++axis) {
    auto* label = new QLabel(editorTr(kAxisLetters[axis]), grid);
    label->setObjectName(QStringLiteral("lbl%1%2").arg(QLatin1String(kind), QLatin1String(kAxisNames[axis])));
    label->setFixedWidth(100);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* slider = new TobrenStyleSliderWidget(grid);
    // connectSlotsByName matches this name: "tss" + "Hue" + "Red" pairs with
    // on_tssHueRed_dataChanged. A changed pattern would still compile, but the slider would no
    // longer reach its slot.
    slider->setObjectName(QStringLiteral("tss%1%2").arg(QLatin1String(kind), QLatin1String(kAxisNames[axis])));
    slider->setWhatsThis(editorTr(help));
    // The caller's array must have room for kAxes pointers from this address on; the widgets
    // themselves belong to the grid.
    sliders[axis] = slider;
    layout->addWidget(label, axis, 0);
    layout->addWidget(slider, axis, 1);
  }
  return grid;
}

QPushButton* workflowButton(QWidget* parent, const char* name, const char* text, int width, const char* help) {
  auto* button = new QPushButton(editorTr(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumSize(width, 24);
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("btn_workflow"));
  button->setWhatsThis(editorTr(help));
  return button;
}

QFrame* imageLine(QWidget* parent, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("imageline"));
  return line;
}

// A stacked page with "Connected to display:" and its read-only edit.
QWidget* connectedPage(QWidget* parent, const char* name, const char* labelName, QLineEdit*& edit,
                       const char* editName) {
  // The layout made here is a QVBoxLayout, which setupUi relies on when it casts the test image
  // page's layout back to add a stretched label.
  auto* page = new QWidget(parent);
  page->setObjectName(QString::fromLatin1(name));
  page->setStyleSheet(QStringLiteral("miniframe"));
  auto* layout = new QVBoxLayout(page);
  auto* label = new QLabel(editorTr("Connected to display:"), page);
  label->setObjectName(QString::fromLatin1(labelName));
  label->setAlignment(Qt::AlignCenter);
  edit = centredReadOnlyEdit(page, QString::fromLatin1(editName));
  edit->setWhatsThis(editorTr("loadselecteddisplay"));
  layout->addWidget(label);
  layout->addWidget(edit);
  return page;
}
}  // namespace

// Creates every widget first and binds the slots last. The form must be the view itself, since its
// meta-object is searched for the on_..._... slots.
void AdvancedEditorForm::setupUi(QWidget* form) {
  form->setObjectName(QStringLiteral("AdvancedEditorForm"));
  form->setWindowTitle(editorTr("Form"));
  form->setStyleSheet(QStringLiteral("setuppage"));
  auto* outer = new QHBoxLayout(form);

  controlWidget = new QWidget(form);
  controlWidget->setObjectName(QStringLiteral("controlWidget"));
  controlWidget->setMinimumWidth(400);
  auto* controls = new QVBoxLayout(controlWidget);
  controls->addWidget(titleRow(controlWidget, kEditorContext, "Advanced Calibration Editor"));
  controls->addWidget(imageLine(controlWidget, "lineTitle"));
  displaySelectorWidget2 = new MultipleDisplaySelectorWidget(controlWidget);
  displaySelectorWidget2->setObjectName(QStringLiteral("displaySelectorWidget2"));
  displaySelectorWidget2->setMinimumSize(100, 100);
  displaySelectorWidget2->setWhatsThis(editorTr("adeditselector"));
  controls->addWidget(displaySelectorWidget2);
  auto* presetRow = new QHBoxLayout;
  lblCalPreset = new QLabel(editorTr("Preset:"), controlWidget);
  lblCalPreset->setObjectName(QStringLiteral("lblCalPreset"));
  lblCalPreset->setFixedWidth(100);
  lblCalPreset->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cbxCalPreset = new QComboBox(controlWidget);
  cbxCalPreset->setObjectName(QStringLiteral("cbxCalPreset"));
  cbxCalPreset->setMinimumSize(150, 24);
  cbxCalPreset->setWhatsThis(editorTr("adeditpreset"));
  presetRow->addWidget(lblCalPreset);
  presetRow->addWidget(cbxCalPreset, 1);
  controls->addLayout(presetRow);
  btnHueControls = expandButton(controlWidget, "btnHueControls", "Hue", "adedithueaxis");
  controls->addWidget(btnHueControls);
  // The hue grid fills gainSliders 0 to 5; the saturation grid below is given gainSliders + kAxes
  // and fills 6 to 11. Both halves together follow the order of the gain vector.
  hueWidget = axisGrid(controlWidget, "Hue", "adedithueaxis", gainSliders);
  controls->addWidget(hueWidget);
  controls->addWidget(imageLine(controlWidget, "lineSaturation"));
  btnSaturationControls =
      expandButton(controlWidget, "btnSaturationControls", "Saturation", "adeditsaturationaxis");
  controls->addWidget(btnSaturationControls);
  saturationWidget = axisGrid(controlWidget, "Saturation", "adeditsaturationaxis", gainSliders + kAxes);
  controls->addWidget(saturationWidget);
  auto* buttons = new QHBoxLayout;
  btnSetDefaultValues =
      workflowButton(controlWidget, "btnSetDefaultValues", "Use Default Settings", 200, "adeditsetdefaults");
  btnEditingDone = workflowButton(controlWidget, "btnEditingDone", "Done", 50, "adeditdone");
  buttons->addWidget(btnSetDefaultValues);
  buttons->addStretch();
  buttons->addWidget(btnEditingDone);
  controls->addLayout(buttons);
  controls->addStretch();

  displayWidget = new QWidget(form);
  displayWidget->setObjectName(QStringLiteral("displayWidget"));
  displayWidget->setMinimumWidth(520);
  auto* display = new QVBoxLayout(displayWidget);
  stackedWidget = new QStackedWidget(displayWidget);
  stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
  display->addWidget(stackedWidget);

  // The stack's indexes are used as plain numbers later: 1 for the load page and 2 for the test
  // image page. They hold as long as the connection part adds its one page before these two.
  connection.setupUi(stackedWidget, kEditorContext, QStringLiteral("btnConnectRetry2"));
  QWidget* loadPage = connectedPage(stackedWidget, "loadPage", "lblConnectedDisplay", edConnectedDisplay,
                                    "edConnectedDisplay");
  txtSelectedFileData = messageArea(loadPage, QStringLiteral("txtSelectedFileData"));
  txtSelectedFileData->setWhatsThis(editorTr("loadcalparameters"));
  loadPage->layout()->addWidget(txtSelectedFileData);
  stackedWidget->addWidget(loadPage);
  QWidget* testImagePage = connectedPage(stackedWidget, "testImagePage", "lblConnectedDisplay_2",
                                         edConnectedDisplay_2, "edConnectedDisplay_2");
  lblTestImage = new QLabel(testImagePage);
  lblTestImage->setObjectName(QStringLiteral("lblTestImage"));
  // An explicit minimum takes the place of the label's size hint, which would otherwise be the
  // size of its pixmap and keep the window from shrinking again after it was enlarged.
  lblTestImage->setMinimumSize(200, 200);
  lblTestImage->setAlignment(Qt::AlignCenter);
  // QLayout::addWidget takes no stretch factor, hence the cast; the stretch of 1 gives the picture
  // the height the two rows above leave over.
  static_cast<QVBoxLayout*>(testImagePage->layout())->addWidget(lblTestImage, 1);
  stackedWidget->addWidget(testImagePage);
  stackedWidget->setCurrentIndex(2);

  outer->addWidget(controlWidget);
  outer->addWidget(displayWidget, 1);
  // Has to come after all children exist and carry their names, because only objects found at this
  // moment are connected.
  QMetaObject::connectSlotsByName(form);
}

AdvancedEditorView::AdvancedEditorView(QWidget* parent, AdvancedEditorWorkflow* workflow)
    : QWidget(parent),
      usbImage(QStringLiteral(":/Halvern/USB-connect.png")),
      testImage(QStringLiteral(":/TestImageComposition.jpg")),
      ownWorkflow(workflow) {
  ui.setupUi(this);
  ui.edConnectedDisplay->setReadOnly(true);
  ui.edConnectedDisplay_2->setReadOnly(true);
  ui.txtSelectedFileData->setReadOnly(true);
  ui.connection.txtErrorHelp->setReadOnly(true);
}

// The signals are cut before the wait, so a connection that ends meanwhile no longer calls
// onConnectionFinished on a page being destroyed. The wait blocks until the thread has ended.
AdvancedEditorView::~AdvancedEditorView() {
  connectWorkflowSignals(false);
  connectionThread.wait();
}

// Looked up anew on each call, so a page without its own workflow follows whichever instance is
// current. The result can be null, and callers test for it.
AdvancedEditorWorkflow* AdvancedEditorView::workflow() const {
  return ownWorkflow ? ownWorkflow : AdvancedEditorWorkflow::getInstance();
}

// Repeated calls with the same argument change nothing: workflowConnected guards against double
// connections, which would run each workflow slot twice per signal. This matters because both
// showEvent and the display selection ask for the connection.
void AdvancedEditorView::connectWorkflowSignals(bool connect) {
  AdvancedEditorWorkflow* flow = workflow();
  if (!flow)
    return;
  if (connect && !workflowConnected) {
    using W = AdvancedEditorWorkflow;
    using V = AdvancedEditorView;
    // The handles are kept so that exactly these connections are undone, leaving those made by
    // name alone. The thread's result is among them, so a connection that finishes after the page
    // was hidden is not acted on.
    workflowConnections = {QObject::connect(this, &V::sgGetFeatureSupport, flow, &W::onGetFeatureSupport),
                           QObject::connect(this, &V::sgSelectPreset, flow, &W::onSelectPreset),
                           QObject::connect(this, &V::sgSetHue, flow, &W::onSetHue),
                           QObject::connect(this, &V::sgSetSaturation, flow, &W::onSetSaturation),
                           QObject::connect(this, &V::sgSelectDisplay2, flow, &W::onSelectDisplay),
                           QObject::connect(this, &V::sgSetHueSaturation, flow, &W::onSetHueSaturation),
                           QObject::connect(this, &V::sgGetHueSaturation, flow, &W::onGetHueSaturation),
                           QObject::connect(this, &V::sgEditingDone, flow, &W::onEditingDone),
                           QObject::connect(&connectionThread, &ConnectionThread::sgConnectFinished, this,
                                            &V::onConnectionFinished)};
    workflowConnected = true;
  } else if (!connect && workflowConnected) {
    for (const QMetaObject::Connection& connection : workflowConnections)
      QObject::disconnect(connection);
    workflowConnections.clear();
    workflowConnected = false;
  }
}

// Brings the page to the state before a connection: no error, no texts, preset box and sliders
// locked. checkFeatureSupport and loadPresetValues unlock them again in that order.
void AdvancedEditorView::resetControls() {
  ui.connection.connectErrorWidget->hide();
  ui.connection.edSelectedDisplay->clear();
  ui.txtSelectedFileData->setHtml(QString());
  ui.cbxCalPreset->setEnabled(false);
  setEditControlsEnabled(false);
}

void AdvancedEditorView::showConnectionPage(const QString& prompt) { ui.connection.showPrompt(prompt); }

// Throws instead of returning an empty text when there is no workflow or no display is selected,
// so callers need a try block; an exception must not leave a slot into the Qt event loop.
QString AdvancedEditorView::connectedDisplayText() const {
  AdvancedEditorWorkflow* flow = workflow();
  if (!flow)
    throw Exception(QStringLiteral("AdvancedEditorWorkflow error."));
  if (!flow->selectedDisplay())
    throw Exception(QStringLiteral("No selected display."));
  return displayText(*flow->selectedDisplay());
}

void AdvancedEditorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  connectWorkflowSignals(true);
  resetControls();
}

// The end of editing is emitted while the workflow is still connected; after the disconnect it
// would reach nobody. It is sent even when Done was pressed before.
void AdvancedEditorView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  OverrideCursor wait(Qt::WaitCursor);
  emit sgEditingDone();
  connectWorkflowSignals(false);
}

void AdvancedEditorView::on_displaySelectorWidget2_displaySelected(const DisplayInfo& di) {
  // The selector may report a display before the page is shown, and without the connection
  // sgSelectDisplay2 would be lost.
  connectWorkflowSignals(true);
  AdvancedEditorWorkflow* flow = workflow();
  if (!flow)
    return;
  // With two or more displays the pending first choice only brings up the prompt, leaving the
  // decision to the user. A single display is connected at once. The pending state is asked first,
  // so the call is made whatever the number of displays.
  if (flow->takeFirstDisplayChoicePending() && ui.displaySelectorWidget2->displayCount() >= 2) {
    showConnectionPage(tr("Select a display to load."));
    return;
  }
  // The selection goes out before the timer is started, since the delayed step reads the display
  // back from the workflow through connectedDisplayText().
  emit sgSelectDisplay2(di);
  QTimer::singleShot(300, this, &AdvancedEditorView::onConnectToSelectedDisplay);
}

void AdvancedEditorView::on_displaySelectorWidget2_noDisplaysFound() {
  logDebug(LOG_LOCATION, QStringLiteral("No displays found."));
}

void AdvancedEditorView::on_btnConnectRetry2_clicked() { onConnectToSelectedDisplay(); }

void AdvancedEditorView::onConnectToSelectedDisplay() {
  try {
    // The reset clears the texts and error of an earlier attempt, so it must precede
    // startConnection. A retry takes this same path.
    resetControls();
    ui.connection.startConnection(connectionThread, window(), connectedDisplayText());
  } catch (const Exception& failure) {
    logDisplayError(LOG_LOCATION, failure.message());
  }
}

void AdvancedEditorView::onConnectionFinished(bool success) {
  logDebug(LOG_LOCATION, QStringLiteral("Connection finished ") + (success ? "true" : "false"));
  if (!success) {
    ui.connection.showFailure(connectionThread.connectionError());
    return;
  }
  try {
    // The list is filled on the first success only; a later connection would otherwise append the
    // same presets again.
    if (ui.cbxCalPreset->count() == 0)
      fillPresetList();
    // Setting the index from code does not emit activated(), so going back to the placeholder row
    // loads no preset.
    ui.cbxCalPreset->setCurrentIndex(0);
    ui.stackedWidget->setCurrentIndex(1);
    const QString text = connectedDisplayText();
    ui.edConnectedDisplay->setText(text);
    ui.edConnectedDisplay_2->setText(text);
    // The query runs from a timer so that the load page can be painted before it.
    QTimer::singleShot(50, this, &AdvancedEditorView::checkFeatureSupport);
  } catch (const Exception& failure) {
    logDisplayError(LOG_LOCATION, failure.message());
  }
}

// Each item carries its preset number as data, and -1 marks the placeholder. Code that needs the
// preset reads the data, not the row.
void AdvancedEditorView::fillPresetList() {
  ui.cbxCalPreset->addItem(tr("-- Select calibration preset --"), -1);
  ui.cbxCalPreset->addItem(tr("Calibration 1"), 1);
  ui.cbxCalPreset->addItem(tr("Calibration 2"), 2);
  if (Product::offersThirdCalibrationPreset())
    ui.cbxCalPreset->addItem(tr("Calibration 3"), 3);
}

void AdvancedEditorView::checkFeatureSupport() {
  OverrideCursor wait(Qt::WaitCursor);
  // The workflow answers through the reference during the emit, which works only with a direct
  // connection. If nobody is connected it stays false, and the page reports the feature as
  // unsupported.
  bool supported = false;
  emit sgGetFeatureSupport(supported);
  const QString message =
      supported ? QString()
                : kPageStart + kRow.arg(kLabelStyle, tr("This display does not support this feature.")) + kPageEnd;
  ui.txtSelectedFileData->setHtml(message);
  ui.cbxCalPreset->setEnabled(supported);
}

void AdvancedEditorView::on_cbxCalPreset_activated(int index) {
  // The number is stored for the delayed load, which leaves the combo box time to close its list.
  // Two quick choices both end up loading the later one.
  presetIndex = ui.cbxCalPreset->itemData(index).toInt();
  QTimer::singleShot(100, this, &AdvancedEditorView::loadPresetValues);
}

// For a real preset the selection is sent before the gains are asked for, so that they are those
// of the new preset. The placeholder, -1, sends nothing, shows 50 on all sliders and leaves them
// locked.
void AdvancedEditorView::loadPresetValues() {
  OverrideCursor wait(Qt::WaitCursor);
  std::vector<unsigned char> gains;
  bool editing = false;
  if (presetIndex != -1) {
    emit sgSelectPreset(static_cast<DisplayProfileOptionsInfo::eDisplayPreset>(presetIndex));
    emit sgGetHueSaturation(gains);
    editing = true;
  } else {
    gains = defaultGains;
  }
  applyGainsToSliders(gains);
  setEditControlsEnabled(editing);
  ui.stackedWidget->setCurrentIndex(2);
}

// Takes a vector of any length: with six values the hue sliders show them and sliders 6 to 11 show
// 50, with none all twelve show 50, and values past the twelfth are ignored.
void AdvancedEditorView::applyGainsToSliders(const std::vector<unsigned char>& gains) {
  // Gains the workflow could not read show the middle of the range.
  for (int i = 0; i < 2 * AdvancedEditorForm::kAxes; ++i)
    ui.gainSliders[i]->setData(i < static_cast<int>(gains.size()) ? gains[i] : defaultGains[i]);
}

void AdvancedEditorView::setEditControlsEnabled(bool enabled) {
  for (TobrenStyleSliderWidget* slider : ui.gainSliders)
    slider->setEnabled(enabled);
  ui.btnSetDefaultValues->setEnabled(enabled);
  ui.btnEditingDone->setEnabled(enabled);
}

void AdvancedEditorView::on_btnHueControls_clicked(bool checked) { ui.hueWidget->setVisible(checked); }

void AdvancedEditorView::on_btnSaturationControls_clicked(bool checked) {
  ui.saturationWidget->setVisible(checked);
}

void AdvancedEditorView::on_btnSetDefaultValues_clicked() {
  OverrideCursor wait(Qt::WaitCursor);
  // The signal takes a changeable reference while defaultGains is const, so a copy is sent; the
  // sliders are then set from the constant, whatever the receiver did to the copy.
  std::vector<unsigned char> gains = defaultGains;
  emit sgSetHueSaturation(gains);
  applyGainsToSliders(defaultGains);
}

void AdvancedEditorView::on_btnEditingDone_clicked() {
  OverrideCursor wait(Qt::WaitCursor);
  emit sgEditingDone();
  // Stays disabled until setEditControlsEnabled(true) runs again, which happens when a preset is
  // loaded.
  ui.btnEditingDone->setEnabled(false);
}

void AdvancedEditorView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!usbImage.isNull())
    ui.connection.lblConnectUsb->setPixmap(
        usbImage.scaled(468, 487, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // The label gets its new size from the layout, so the test image is scaled a little later, when
  // that size is settled.
  QTimer::singleShot(50, this, &AdvancedEditorView::onResizeTestImage);
}

// Scales from the stored original each time; scaling the shown pixmap again would lose sharpness
// with every resize.
void AdvancedEditorView::onResizeTestImage() {
  if (!testImage.isNull())
    ui.lblTestImage->setPixmap(
        testImage.scaled(ui.lblTestImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
