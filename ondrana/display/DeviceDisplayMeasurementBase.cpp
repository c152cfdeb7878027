/*
 * Builds the panel's form in code and runs what does not depend on the kind of instrument: wiring,
 * focus handling, patch window, wait cursor, and keeping, saving or cancelling a reading. The
 * constructor only lays out the pages; resetPanel then sets the titles, clears the reading and
 * starts listening. From there a click on Measure asks the controller for a reading, and a keep, a
 * successful save or a cancel stops the listening. Three pieces of state pair each start with its
 * undoing: signalsConnected, focusTracking and the count of wait cursors.
 */
#include "display/DeviceDisplayMeasurementBase.h"
#include "common/Pictures.h"

#include "widgets/ChromaticityWidget.h"
#include "core/Product.h"
#include "instruments/DeviceStatusControlBase.h"
#include "display/DisplayPatchMeasureDelegate.h"
#include "widgets/InstrumentWidgetResources.h"
#include "core/LightingInfo.h"
#include "formats/cxf3/CxfLightingExport.h"
#include "widgets/M3MismatchDialog.h"
#include "settings/MessagePresenter.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TitleWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initDisplayPanelImages() { Q_INIT_RESOURCE(DisplayPanelImages); }

// The flag is shared by all panels, so only the first call runs the initialiser; a call from
// another thread meanwhile waits until it is done.
void DeviceDisplayMeasurementBase::registerDisplayPanelImages() {
  static std::once_flag once;
  std::call_once(once, initDisplayPanelImages);
}

namespace {

// The context under which the form's texts are looked up in the translations, and also the panel's
// object name: a change here loses both the translations and any style rule that goes by that
// name.
const char* const kFormContext = "ZaDavDisplayMeasurementBaseForm";
const char* const kYellowTitle = "QWidget { background-color : rgb(255,212,0); color : black;border-radius: 5px;}";

// Without a matching translation Qt hands back the source text, so the form then shows the English
// wording.
QString formText(const char* source) { return QCoreApplication::translate(kFormContext, source); }

// A null style leaves the label without a style sheet of its own, so it takes its parents' look.
QLabel* textLabel(QWidget* parent, const char* name, const char* text, const char* style, bool centred) {
  auto* l = new QLabel(formText(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  if (style)
    l->setStyleSheet(QString::fromLatin1(style));
  if (centred)
    l->setAlignment(Qt::AlignCenter);
  return l;
}

QLabel* pictureLabel(QWidget* parent, const char* name, const char* resource) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setPixmap(pictures::pixmap(QString::fromLatin1(resource)));
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// A minimumWidth of 0 means that no minimum is set and the layout decides.
QPushButton* button(QWidget* parent, const char* name, const char* text, const char* style, int minimumWidth,
                    bool flat = true) {
  auto* b = new QPushButton(formText(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setStyleSheet(QString::fromLatin1(style));
  b->setFlat(flat);
  if (minimumWidth > 0)
    b->setMinimumWidth(minimumWidth);
  return b;
}

TitleWidget* titleWidget(QWidget* parent, const char* name) {
  auto* t = new TitleWidget(parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setMinimumHeight(45);
  // A banner: the pages' spare height goes to their pictures.
  t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  return t;
}

// The minimum is the same 350 x 200 that pictureSize falls back to, so a picture of the smallest
// size fits the box. With sized false the box has no minimum of its own.
ReflectionContainerWidget* container(QWidget* parent, const char* name, bool sized = true) {
  auto* c = new ReflectionContainerWidget(parent);
  c->setObjectName(QString::fromLatin1(name));
  if (sized)
    c->setMinimumSize(350, 200);
  return c;
}

// addWidget appends, so a page's index is simply the order of the calls on its stack. The page
// enums depend on that: the fifth call on deviceStackedWidget makes errorPage index 4, which is
// ErrorPage. A page inserted between others shifts all that follow.
QWidget* page(QStackedWidget* stack, const char* name) {
  auto* p = new QWidget(stack);
  p->setObjectName(QString::fromLatin1(name));
  stack->addWidget(p);
  return p;
}

// True when the typed name stays a plain file name inside the folder.
bool isPlainFileName(const QString& name) {
  // Refuses more than paths: "a..b" fails just as "../a" does, and " a" fails because trimming
  // would change it. The empty name is refused too, though it survives the trimming unchanged.
  return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QLatin1String("..")) && name.trimmed() == name && !name.isEmpty();
}

}  // namespace

// Leaves the panel built but deaf. Listening starts with resetPanel, which has to be called on the
// finished object: virtual calls made from here would reach this class's versions and not the
// subclass's.
DeviceDisplayMeasurementBase::DeviceDisplayMeasurementBase(bool saveButtonHidden, bool isWhite, QWidget* statusControl,
                                                           const std::string& deviceIdentifier)
    : QWidget(nullptr),
      saveButtonHidden(saveButtonHidden),
      isWhite(isWhite),
      deviceIdentifier(deviceIdentifier),
      statusControl(statusControl) {
  // Both picture sets come before setupForm, because the labels load their pixmaps from the
  // resource paths while the form is being built.
  registerInstrumentWidgetImages();
  registerDisplayPanelImages();
  setupForm();
  errMeasureWidget->hide();
  lastSavedPath.clear();
  lastMeasurement.setMeasurementCondition(eIlluminationEmissive);
}

DeviceDisplayMeasurementBase::~DeviceDisplayMeasurementBase() {
  // QWidget's destructor hides the panel, which moves the focus: the panel
  // must not hear of it half destroyed.
  if (focusTracking) {
    disconnect(qApp, &QApplication::focusChanged, this, &DeviceDisplayMeasurementBase::onFocusChanged);
    focusTracking = false;
  }
  // The subclass part is already gone here, so controllerListener() answers with this object. A
  // subclass that registers another listener must therefore disconnect in its own destructor,
  // while its override still counts; this call then finds the flag cleared and does nothing.
  DeviceDisplayMeasurementBase::disconnectSignals();
  // The window is a child of the panel. Deleting it here takes it off the parent's list, so
  // QWidget's destructor does not delete it a second time.
  if (whitePatchWindow) {
    whitePatchWindow->hide();
    delete whitePatchWindow;
  }
  // Override cursors belong to the application, not to the panel: any that stayed pushed would
  // leave the whole program with the wait cursor after the panel is gone.
  while (cursorPushes_ > 0)
    restoreCursor();
}

// Runs once, from the constructor, and the other methods use the form's members without a null
// check on the strength of that. Every widget gets a parent or goes into a layout of one, so Qt
// deletes the form with the panel.
void DeviceDisplayMeasurementBase::setupForm() {
  setObjectName(QString::fromLatin1(kFormContext));
  setWindowTitle(formText("Form"));
  setStyleSheet(QString());
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  deviceStackedWidget = new QStackedWidget(this);
  deviceStackedWidget->setObjectName(QStringLiteral("deviceStackedWidget"));
  outer->addWidget(deviceStackedWidget);

  // 0: reconnect.
  reconnectPage = page(deviceStackedWidget, "reconnectPage");
  {
    auto* v = new QVBoxLayout(reconnectPage);
    reconnectTitleWidget = titleWidget(reconnectPage, "reconnectTitleWidget");
    warningLabel = pictureLabel(reconnectPage, "warningLabel", ":/Transmissive/yellowwarning.png");
    warningLabel->setScaledContents(false);
    label_4 = textLabel(reconnectPage, "label_4",
                        "\nConnect your device and wait 30\nseconds. If Ondrana still does not see the device,\n"
                        "click Reconnect\n                          ",
                        nullptr, true);
    reconnectButton = button(reconnectPage, "reconnectButton", "Reconnect", "btn_transmissive", 0, false);
    reconnectButton->setMaximumWidth(150);
    QFont f = reconnectButton->font();
    f.setPointSize(10);
    reconnectButton->setFont(f);
    cancelButton = button(reconnectPage, "cancelButton", "Cancel", "btn_transmissive", 0, false);
    reconnectLayout = new QHBoxLayout();
    reconnectLayout->setObjectName(QStringLiteral("reconnectLayout"));
    v->addWidget(reconnectTitleWidget);
    v->addWidget(warningLabel);
    v->addWidget(label_4);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(reconnectButton);
    buttons->addWidget(cancelButton);
    v->addLayout(buttons);
    v->addLayout(reconnectLayout);
  }

  // 1: connection.
  connectionPage = page(deviceStackedWidget, "connectionPage");
  {
    auto* v = new QVBoxLayout(connectionPage);
    label = pictureLabel(connectionPage, "label", ":/Qeg2style/Devices/Device-Status-not-connected-64x52.png");
    label_2 = textLabel(connectionPage, "label_2", "Please connect a measurement device to your computer.",
                        "gray_text", true);
    cancelDeviceConnectionButton =
        button(connectionPage, "cancelDeviceConnectionButton", "Cancel", "mac_btn_single", 80);
    v->addWidget(label);
    v->addWidget(label_2);
    v->addWidget(cancelDeviceConnectionButton, 0, Qt::AlignHCenter);
  }

  // 2: calibration.
  calibrationPage = page(deviceStackedWidget, "calibrationPage");
  {
    auto* v = new QVBoxLayout(calibrationPage);
    calibrationTitleWidget = titleWidget(calibrationPage, "calibrationTitleWidget");
    calibrationStackedWidget = new QStackedWidget(calibrationPage);
    calibrationStackedWidget->setObjectName(QStringLiteral("calibrationStackedWidget"));
    // Takes the member pointers by reference, so one call both builds a page and fills in its two
    // members. The three calls give the indexes 0, 1 and 2, the same numbers as the values of
    // eMeasureMode, and must keep that order.
    auto fill = [this](const char* pageName, QLabel*& instructions, const char* labelName, const char* text,
                       ReflectionContainerWidget*& box, const char* boxName) {
      QWidget* p = page(calibrationStackedWidget, pageName);
      auto* l = new QVBoxLayout(p);
      instructions = textLabel(p, labelName, text, "gray_text", true);
      box = container(p, boxName);
      l->addWidget(instructions);
      l->addWidget(box);
    };
    fill("ambientPage", ambientInstructionsLabel, "ambientInstructionsLabel",
         "Please attach the ambient light calibration head and the black calibration cap to the ZaDav device. Then "
         "push the measurement button on the device or the 'Calibrate' button below. When the device is calibrated "
         "remove the black calibration cap.",
         reflectionContainerAmbientCalWidget, "reflectionContainerAmbientCalWidget");
    fill("secondDisplayPage", secondDisplayInstructionsLabel, "secondDisplayInstructionsLabel",
         "Please position your device on the white calibration plate and push the measurement button on the device "
         "or the calibrate button below.",
         secondDisplayCalReflWidget, "secondDisplayCalReflWidget");
    fill("paperInBoothPage", boothInstructionsLabel, "boothInstructionsLabel",
         "Please attach your ZaDav to the beamer holder and point it to a piece of paper in your viewing booth. "
         "Close the dark calibration shutter and push measure button on device or the calibrate button below. "
         "After calibration put the shutter back in measurement position.",
         paperInBoothCalReflWidget, "paperInBoothCalReflWidget");
    calibrateButton = button(calibrationPage, "calibrateButton", "Calibrate", "btn_transmissive", 80);
    cancelCalibrationButton = button(calibrationPage, "cancelCalibrationButton", "Cancel", "btn_transmissive", 80);
    v->addWidget(calibrationTitleWidget);
    v->addWidget(calibrationStackedWidget);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(calibrateButton);
    buttons->addWidget(cancelCalibrationButton);
    v->addLayout(buttons);
  }

  // 3: measurement.
  measurementPage = page(deviceStackedWidget, "measurementPage");
  {
    auto* v = new QVBoxLayout(measurementPage);
    measurementStackedWidget = new QStackedWidget(measurementPage);
    measurementStackedWidget->setObjectName(QStringLiteral("measurementStackedWidget"));
    measurementStackedWidget->setMinimumSize(200, 200);

    // The five pages of this stack have to be made in the order of MeasurePage; the first three
    // also match eMeasureMode, so a mode's number is its page's index.
    QWidget* ambient = page(measurementStackedWidget, "ambientMeasurePage");
    {
      auto* l = new QVBoxLayout(ambient);
      auto* holder = new QWidget(ambient);
      holder->setMinimumHeight(100);
      auto* h = new QVBoxLayout(holder);
      measurementTitleWidget = titleWidget(holder, "measurementTitleWidget");
      ambMeasureReflWidget = container(holder, "ambMeasureReflWidget");
      h->addWidget(measurementTitleWidget);
      h->addWidget(ambMeasureReflWidget);
      ambientMeasureInstructionsLabel = textLabel(ambient, "ambientMeasureInstructionsLabel",
                                                  "Remove the black calibration cap and aim the device at the "
                                                  "target light source. Click the Measure button when you are ready",
                                                  "gray_text", true);
      noAmbientWidget = new QWidget(ambient);
      noAmbientWidget->setObjectName(QStringLiteral("noAmbientWidget"));
      noAmbientWidget->setMinimumSize(20, 20);
      auto* n = new QHBoxLayout(noAmbientWidget);
      label_12 = pictureLabel(noAmbientWidget, "label_12", ":/warning.png");
      noAmbientLabel = textLabel(noAmbientWidget, "noAmbientLabel",
                                 "This device does not support ambient measurements.", "gray_text", false);
      n->addWidget(label_12);
      n->addWidget(noAmbientLabel);
      l->addWidget(holder);
      l->addWidget(ambientMeasureInstructionsLabel);
      l->addWidget(noAmbientWidget);
    }
    QWidget* second = page(measurementStackedWidget, "secondDisplayMeasurePage");
    {
      auto* l = new QVBoxLayout(second);
      auto* holder = new QWidget(second);
      holder->setMinimumHeight(50);
      auto* h = new QVBoxLayout(holder);
      secondDisplayMeasureReflWidget = container(holder, "secondDisplayMeasureReflWidget");
      h->addWidget(secondDisplayMeasureReflWidget);
      secondDisplayMeasureInstructionsLabel =
          textLabel(second, "secondDisplayMeasureInstructionsLabel",
                    "Click the White Patch button and drag the white patch window to the target display. Mount the "
                    "device in the center of the white patch window and click the Measure button.",
                    "gray_text", true);
      // Button text and instructions here are the defaults; setMeasureDelegate replaces them when
      // the delegate has its own.
      whitePatchButton = button(second, "whitePatchButton", "White Patch...", "mac_btn_single", 80);
      l->addWidget(holder);
      l->addWidget(secondDisplayMeasureInstructionsLabel);
      l->addWidget(whitePatchButton, 0, Qt::AlignHCenter);
    }
    QWidget* booth = page(measurementStackedWidget, "paperInBoothMeasurePage");
    {
      auto* l = new QVBoxLayout(booth);
      paperInBoothMeasureReflWidget = container(booth, "paperInBoothMeasureReflWidget");
      boothMeasureInstructionsLabel =
          textLabel(booth, "boothMeasureInstructionsLabel",
                    "Place your paper in the light booth. Point your device at the paper and click the Measure button.",
                    "gray_text", true);
      l->addWidget(paperInBoothMeasureReflWidget);
      l->addWidget(boothMeasureInstructionsLabel);
    }
    QWidget* shoeSole = page(measurementStackedWidget, "shoeSolePage");
    {
      auto* l = new QVBoxLayout(shoeSole);
      chromaticityWidget = new ChromaticityWidget(shoeSole);
      chromaticityWidget->setObjectName(QStringLiteral("chromaticityWidget"));
      // The reading's diagram offers both views, as the options page's does:
      // u'v' alone, once chosen, would leave no way back to xy.
      chromaticityWidget->setDiagramSelectorVisible(Product::showsDiagramSelector());
      chromaticityWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      l->addWidget(chromaticityWidget);
    }
    QWidget* illuminant = page(measurementStackedWidget, "illuminantPage");
    {
      auto* l = new QVBoxLayout(illuminant);
      // Made without the 350 x 200 minimum: with the expanding policy it takes whatever room the
      // stack has.
      _reflectionContainerWidget = container(illuminant, "_reflectionContainerWidget", false);
      _reflectionContainerWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      _reflectionContainerWidget->setFont(QFont(QStringLiteral("Arial"), 12));
      l->addWidget(_reflectionContainerWidget);
    }

    measureButton = button(measurementPage, "measureButton", "Measure", "btn_transmissive", 80);
    // Lies outside the stack, below the Measure button, so the same message can appear under
    // whichever measurement page is current. The constructor hides it at the start.
    errMeasureWidget = new QWidget(measurementPage);
    errMeasureWidget->setObjectName(QStringLiteral("errMeasureWidget"));
    errMeasureWidget->setMinimumSize(20, 20);
    {
      auto* h = new QHBoxLayout(errMeasureWidget);
      label_13 = pictureLabel(errMeasureWidget, "label_13", ":/Qeg2style/LandingPage/Update-27x27 Kopie.png");
      label_13->setFixedSize(24, 24);
      errMeasureLabel = textLabel(errMeasureWidget, "errMeasureLabel",
                                  "Invalid measurement. Please ensure that the device is positioned correctly and "
                                  "measure again.",
                                  "gray_text", false);
      h->addWidget(label_13);
      h->addWidget(errMeasureLabel, 1);
    }
    line = new QFrame(measurementPage);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    keepMeasurementButton =
        button(measurementPage, "keepMeasurementButton", "Keep Measurement", "btn_transmissive", 80);
    saveButton = button(measurementPage, "saveButton", "Save As...", "btn_transmissive", 80);
    cancelMeasurementButton = button(measurementPage, "cancelMeasurementButton", "Cancel", "btn_transmissive", 80);
    // The only entry with a stretch factor, so extra height goes to the picture or diagram and the
    // rows below keep their natural size.
    v->addWidget(measurementStackedWidget, 1);
    v->addWidget(measureButton, 0, Qt::AlignHCenter);
    v->addWidget(errMeasureWidget);
    v->addWidget(line);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(keepMeasurementButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelMeasurementButton);
    v->addLayout(buttons);
  }

  // 4: error.
  errorPage = page(deviceStackedWidget, "errorPage");
  {
    auto* v = new QVBoxLayout(errorPage);
    label_3 = pictureLabel(errorPage, "label_3", ":/Qeg2style/REZ_No.png");
    lbDeviceError =
        textLabel(errorPage, "lbDeviceError", "Device does not support single ambient measurements", "gray_text", true);
    cancelSingleAmbientButton = button(errorPage, "cancelSingleAmbientButton", "Cancel", "mac_btn_single", 80);
    v->addWidget(label_3);
    v->addWidget(lbDeviceError);
    v->addWidget(cancelSingleAmbientButton, 0, Qt::AlignHCenter);
  }

  // The page shown until something switches it. Index 1 of the calibration stack is
  // secondDisplayPage, the second one that fill made.
  deviceStackedWidget->setCurrentIndex(CalibrationPage);
  calibrationStackedWidget->setCurrentIndex(1);
  measurementStackedWidget->setCurrentIndex(IlluminantPage);
}

// Looked up by identifier on each call and not kept, so no pointer to a controller outlives its
// use. The result can be null, and callers have to test it before use.
KorvelDevice::DeviceController* DeviceDisplayMeasurementBase::controller() const {
  return KorvelDevice::DeviceController::controllerForDevice(deviceIdentifier);
}

// The cast also gives null when there is no status widget at all, so one test by the caller covers
// both cases.
DeviceStatusControlBase* DeviceDisplayMeasurementBase::statusPanel() const {
  return qobject_cast<DeviceStatusControlBase*>(statusControl);
}

// Qt keeps override cursors on a stack, and each push needs its own pop; the counter records how
// many of them are this panel's.
void DeviceDisplayMeasurementBase::pushWaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ++cursorPushes_;
}

// With a count of 0 it returns at once, which lets onCancel call it whether or not a measurement
// is running. Popping regardless would remove a cursor that other code had set.
void DeviceDisplayMeasurementBase::restoreCursor() {
  if (cursorPushes_ == 0)
    return;
  --cursorPushes_;
  QApplication::restoreOverrideCursor();
}

// One side that is too small replaces both: content of 400 x 150 gives 350 x 200, not 400 x 200,
// while 500 x 300 is used as it is.
QSize DeviceDisplayMeasurementBase::pictureSize(ReflectionContainerWidget* container) {
  const QSize size = container->contentSize();
  return size.width() < 350 || size.height() < 200 ? QSize(350, 200) : size;
}

// The result fits inside the size and seldom fills it: a 700 x 700 picture scaled to 350 x 200
// comes out as 200 x 200. Smaller pictures are enlarged in the same way. The null test comes first
// because Qt prints a warning when asked to scale a null pixmap.
QPixmap DeviceDisplayMeasurementBase::scaledPicture(const QPixmap& picture, const QSize& size) {
  return picture.isNull() ? QPixmap() : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Nothing watches the flag, so code that changes measurementAccepted has to call this afterwards,
// or the buttons keep their former state.
void DeviceDisplayMeasurementBase::updateKeepAndSave() {
  saveButton->setEnabled(measurementAccepted);
  keepMeasurementButton->setEnabled(measurementAccepted);
}

// The condition is set after the reset, so that it holds whatever the reset leaves behind.
void DeviceDisplayMeasurementBase::resetLastMeasurement() {
  lastMeasurement.reset();
  lastMeasurement.setMeasurementCondition(eIlluminationEmissive);
}

// Prepares the panel for a new round without choosing a page. measurementAccepted is left as it
// stands, and Keep and Save As are merely brought in line with it.
void DeviceDisplayMeasurementBase::resetPanel() {
  updateKeepAndSave();
  // Both the host and the delegate can rule out saving: with saveButtonHidden set the button stays
  // hidden whatever the delegate says, and without a delegate the host's choice alone decides. The
  // delegate is asked only here, so it has to be set before the reset.
  const bool delegateAllows = !measureDelegate || measureDelegate->saveEnabled();
  saveButton->setVisible(!saveButtonHidden && delegateAllows);
  calibrationTitleWidget->setDevice(QStringLiteral(":/Transmissive/InstrumentStatus_NotConnected.png"),
                                    tr("ZaDav 3 PLUS connected. Calibration needed."));
  calibrationTitleWidget->setStyleSheet(QString::fromLatin1(kYellowTitle));
  measurementTitleWidget->setDevice(QStringLiteral(":/Transmissive/InstrumentStatus_Connected.png"),
                                    tr("ZaDav 3 PLUS connected. Ready to measure."));
  measurementTitleWidget->setStyleSheet(QStringLiteral(
      "QLabel{background-color=rgb(55,132,233);}QWidget { background-color : rgb(55,132,233); color : "
      "white;border-radius: 5px;}"));
  reconnectTitleWidget->setDevice(QStringLiteral(":/Transmissive/InstrumentStatus_NotConnected.png"),
                                  tr("Connect your instrument"));
  reconnectTitleWidget->setStyleSheet(QString::fromLatin1(kYellowTitle));
  deviceStackedWidget->show();
  resetLastMeasurement();
  // Comes last because the controller reports its state while the listener is being added: the
  // callbacks then find the titles set and the former reading cleared.
  connectSignals();
}

// Connecting and disconnecting share one list, so a link added here is also undone. The slots are
// virtual, and a subclass's override is reached through the same link. Reconnect, Calibrate and
// the reconnect page's Cancel are not linked here.
void DeviceDisplayMeasurementBase::wireButtons(bool on) {
  auto link = [on](QObject* sender, const char* signal, QObject* receiver, const char* slot) {
    if (on)
      connect(sender, signal, receiver, slot);
    else
      disconnect(sender, signal, receiver, slot);
  };
  link(measureButton, SIGNAL(clicked()), this, SLOT(onTakeMeasurement()));
  link(saveButton, SIGNAL(clicked()), this, SLOT(onSave()));
  link(keepMeasurementButton, SIGNAL(clicked()), this, SLOT(onKeepMeasurementClicked()));
  for (QPushButton* b : {cancelMeasurementButton, cancelCalibrationButton, cancelSingleAmbientButton,
                         cancelDeviceConnectionButton})
    link(b, SIGNAL(clicked()), this, SLOT(onCancel()));
  link(whitePatchButton, SIGNAL(clicked()), this, SLOT(onWhitePatch()));
  // The dialog is a single shared instance that lives on beside the panel. Its links have to go
  // with the others, or its cancel signal would still cancel a panel that has stopped listening.
  M3MismatchDialog* mismatch = M3MismatchDialog::instance();
  link(mismatch, SIGNAL(sgCancelMeasurement()), this, SLOT(onCancel()));
  // After onTakeMeasurement, so the dialog hears of the reading second.
  link(measureButton, SIGNAL(clicked()), mismatch, SLOT(onStartMeasurement()));
}

// Can be called repeatedly, as resetPanel and a return to the program both do. Qt would make a
// second connection each time, and one click would then run its slot twice; the flag stops that.
void DeviceDisplayMeasurementBase::connectSignals() {
  if (signalsConnected)
    return;
  // Set first: the controller reports its state at once, and the panel's
  // answer may be to stop listening again.
  signalsConnected = true;
  wireButtons(true);
  if (KorvelDevice::DeviceController* c = controller())
    c->addListener(controllerListener());
}

// Undoes connectSignals and does nothing on a second call. Afterwards the panel's linked buttons
// have no effect, even if they still look enabled, until connectSignals runs again.
void DeviceDisplayMeasurementBase::disconnectSignals() {
  if (!signalsConnected)
    return;
  // Asks for the controller anew, since the instrument may have gone since the listener was added;
  // with none there, only the buttons are left to unlink.
  if (KorvelDevice::DeviceController* c = controller())
    c->removeListener(controllerListener());
  wireButtons(false);
  signalsConnected = false;
}

// The status panel learns of the controller before the signal goes out, so a host that reacts to
// the signal finds it up to date.
void DeviceDisplayMeasurementBase::deviceConnected(KorvelDevice::DeviceController* controller) {
  if (auto* status = statusPanel())
    status->deviceAvailable(controller);
  emit sgDeviceOnline(true);
}

// A null delegate is ignored and leaves an earlier one in place. Empty texts keep whatever the
// form shows at that moment. The panel stores the pointer and does not delete the delegate, which
// therefore has to stay alive as long as the panel may use it.
void DeviceDisplayMeasurementBase::setMeasureDelegate(DisplayPatchMeasureDelegate* delegate) {
  if (!delegate)
    return;
  measureDelegate = delegate;
  if (!delegate->patchButtonText().isEmpty())
    whitePatchButton->setText(delegate->patchButtonText());
  if (!delegate->instructions().isEmpty())
    secondDisplayMeasureInstructionsLabel->setText(delegate->instructions());
}

void DeviceDisplayMeasurementBase::setCancelConnectionVisible(bool visible) {
  cancelDeviceConnectionButton->setVisible(visible);
}

void DeviceDisplayMeasurementBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Keeps the link single when a show event comes without a hide event before it; with two links
  // each focus change would be handled twice.
  if (!focusTracking) {
    connect(qApp, &QApplication::focusChanged, this, &DeviceDisplayMeasurementBase::onFocusChanged);
    focusTracking = true;
  }
}

// A hidden panel no longer follows the focus, so switching back to the program does not make it
// listen again. Hiding alone does not stop a panel that is listening: that takes
// disconnectSignals.
void DeviceDisplayMeasurementBase::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (focusTracking) {
    disconnect(qApp, &QApplication::focusChanged, this, &DeviceDisplayMeasurementBase::onFocusChanged);
    focusTracking = false;
  }
}

void DeviceDisplayMeasurementBase::showWhitePatchWindow() {
  if (!whitePatchWindow) {
    whitePatchWindow = new QDialog(this);
    whitePatchWindow->resize(500, 500);
    auto* layout = new QVBoxLayout(whitePatchWindow);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    // Without margins and spacing the patch reaches the window's edges, so no strip of another
    // colour shows around it.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* patch = new QLabel(whitePatchWindow);
    patch->setObjectName(QStringLiteral("label"));
    // White is the fallback both without a delegate and for an empty colour. The text goes
    // straight into a style sheet, so a delegate has to give it in that notation. It is read only
    // when the window is first made; a delegate set later does not recolour it.
    const QString colour = measureDelegate && !measureDelegate->patchColor().isEmpty()
                               ? measureDelegate->patchColor()
                               : QStringLiteral("rgb(255, 255, 255)");
    patch->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
    layout->addWidget(patch);
    connect(whitePatchWindow, &QDialog::finished, this, &DeviceDisplayMeasurementBase::onWhitePatchFinished);
  }
  // Shown with show() and not run with exec(), so the panel stays usable and Measure can be
  // clicked while the patch is on the display.
  whitePatchWindow->show();
  measureButton->setEnabled(true);
}

// Closing only hides the dialog and leaves the pointer set, so the pointer alone does not tell
// whether the patch is on screen.
bool DeviceDisplayMeasurementBase::isWhitePatchWindowVisible() const {
  return whitePatchWindow && whitePatchWindow->isVisible();
}

// hide() does not emit QDialog::finished, so onWhitePatchFinished is not called this way, unlike
// when the user closes the window.
void DeviceDisplayMeasurementBase::hideWhitePatchWindow() {
  if (isWhitePatchWindowVisible())
    whitePatchWindow->hide();
}

// Focus going from nothing to a widget is taken as a return to the program, from a widget to
// nothing as leaving it; a move between two widgets changes nothing. A panel that was kept, saved
// or cancelled but is still visible also listens again on such a return.
void DeviceDisplayMeasurementBase::onFocusChanged(QWidget* oldWidget, QWidget* newWidget) {
  if (!oldWidget && newWidget) {
    // Listening comes before the restart, so that the listener hears what the restart brings
    // about. On the way back from the patch window the panel is still connected: this call returns
    // at once and only the restart takes effect.
    connectSignals();
    restartDevice();
  } else if (oldWidget && !newWidget && !QApplication::activeWindow()) {
    // Qt also reports a null focus when one of the program's windows without
    // a focusable widget (the patch window) becomes active: only a loss of
    // every window is the program's.
    disconnectSignals();
  }
}

void DeviceDisplayMeasurementBase::onTakeMeasurement() {
  // Cleared even when no instrument is found, so savedPath() does not name a file from an earlier
  // reading once Measure has been clicked.
  lastSavedPath.clear();
  KorvelDevice::DeviceController* c = controller();
  // Without an instrument nothing starts, so nothing would take the wait
  // cursor down again.
  if (!c)
    return;
  // At most one cursor is pushed however often Measure is clicked, which matches the single
  // restore in onCancel. It is pushed before measure(), so that a callback arriving during that
  // call already finds it there to take down.
  if (cursorPushes_ == 0)
    pushWaitCursor();
  c->measure();
}

// The delegate takes the place of the signal: with one set, sgMeasurementKept is not emitted. The
// panel is still used after the hand-over, so a receiver must not delete it on the spot;
// deleteLater() does no harm.
void DeviceDisplayMeasurementBase::onKeepMeasurementClicked() {
  if (measureDelegate)
    measureDelegate->emitKeepMeasurement(lastMeasurement);
  else
    emit sgMeasurementKept(lastMeasurement, isWhite);
  disconnectSignals();
}

// Each early return leaves the panel listening and the reading untouched, so the user can click
// Save As again. Only a file that was written ends the round.
void DeviceDisplayMeasurementBase::onSave() {
  const QString folder = measurementsFolder();
  const QString title = Product::applicationName();
  QString name;
  if (!MessagePresenter::askText(this, title, tr("Save Measurement As:"), name) || name.isEmpty())
    return;
  // The typed name names a file in the measurements folder, nowhere else.
  if (!isPlainFileName(name)) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), title,
                              tr("\"%1\" cannot be used as a file name. Please use a name without \"/\", \"\\\" "
                                 "or \"..\".")
                                  .arg(name));
    return;
  }
  // The extension is added before the check for an existing file, so the question concerns the
  // file that would really be replaced: "Lamp" asks about Lamp.cxf in the measurements folder.
  const QString path = QDir(folder).filePath(name + QStringLiteral(".cxf"));
  if (QFileInfo::exists(path) &&
      !MessagePresenter::askYesNo(this, title, tr("%1 already exists. Do you want to replace it?").arg(path)))
    return;
  if (saveMeasuredColorToCxf(lastMeasurement, path)) {
    lastSavedPath = path;
  } else {
    lastSavedPath.clear();
    MessagePresenter::warning(MessagePresenter::ownerWindow(), title, tr("Error saving %1").arg(path));
  }
  // The path is non-empty here only after a successful write, so a failed one sends no signal and
  // keeps the panel connected for another try.
  if (!lastSavedPath.isEmpty()) {
    emit sgSavedMeasurements(lastSavedPath, isWhite);
    disconnectSignals();
  }
}

// Reached from the linked Cancel buttons and from the mismatch dialog. Slots connected directly to
// the signal run before the two calls that follow, so the panel must still exist when they return.
// restoreCursor takes down the cursor of a measurement still under way, if there is one.
void DeviceDisplayMeasurementBase::onCancel() {
  emit sgCancelled(isWhite);
  disconnectSignals();
  restoreCursor();
}
