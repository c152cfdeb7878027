/*
 * Builds the two-sample panel, wires its controls and governs its life from opening to closing.
 * The constructor creates the controls, binds their callbacks and then places the stretching
 * parts; Open() later opens the children, registers for instrument responses and serial colours
 * and runs the first recomputation, and Event_Close() undoes the registrations. Focus drives the
 * sample choice: a FocusIn on a Lab field goes through eventFilter() to fieldGotFocus(), which
 * stores selectedSample_ and updates the frames, and clicks on a frame or colour area work by
 * moving that focus. The page index of pagePanel_ decides between comparison (0) and calibration
 * (1).
 */
#include "ColourComparisonWidget.h"

#include "Binder.h"
#include "GlobalAccess.h"
#include "KvDeviceCenter.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "QeCalibration.h"
#include "SampleColour.h"
#include "SelectedGroup.h"
#include "SelfValidating.h"
#include "TheDeviceSelection.h"
#include "kvLabel.h"
#include "kvSmallButton.h"

#include <QEvent>
#include <algorithm>
#include <QStackedWidget>

namespace {

// Frames of the two samples, in panel coordinates; the controls a frame holds
// are laid out in panel coordinates too and placed relative to their frame.
const QRect kSampleFrame0(54, 14, 100, 261);
// Starts where the first frame ends, 54 + 100 = 154, so the two frames touch without overlapping.
const QRect kSampleFrame1(154, 14, 100, 261);

// Qt places a child relative to its parent, so the frame's corner is subtracted and the size is
// kept. A field at (161, 209) in the second frame, whose corner is (154, 14), lands at (7, 195)
// inside it.
QRect inSampleFrame(const QRect& frame, int left, int top, int width, int height) {
  return QRect(left - frame.left(), top - frame.top(), width, height);
}

kvLabel* comparisonLabel(const QString& text, QWidget* parent, const QRect& place, bool bold = false,
                         bool centred = false) {
  kvLabel* label = kvLabel::white(text, parent, place, bold);
  label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
  // Keeps captions and results out of the keyboard's walk, which is meant for the six entry
  // fields.
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

// Makes one L*, a* or b* field; the lightness flag picks the range 0 to 100, otherwise -128 to 127
// with a pattern that allows a minus sign.
SelfValidating* comparisonLabEntry(QWidget* parent, const QRect& place, bool lightness, const QString& text) {
  auto* field = new SelfValidating(parent);
  field->setGeometry(place);
  field->setStyleSheet(QStringLiteral("QLineEdit { color: #000000; background: #FFFFFF; }"));
  // The field's Open: its range and pattern, before any text reaches it.
  if (lightness)
    field->setup(0, 100, QStringLiteral("##0.00"));
  else
    field->setup(-128, 127, QStringLiteral("-##0.00"));
  field->setText(text);
  return field;
}

SelectedGroup* comparisonFrame(QWidget* parent, const QRect& place) {
  auto* frame = new SelectedGroup(parent);
  frame->setGeometry(place);
  frame->setFocusPolicy(Qt::NoFocus);
  return frame;
}

// Runs a step that reaches the instrument framework; a framework that cannot
// be loaded, or lacks a function, is logged and the step skipped.
void withFramework(const char* what, const std::function<void()>& step) {
  // Only the missing-function exception is caught; any other one leaves through the caller. A step
  // that throws halfway loses its remaining statements, which Open() relies on for its
  // registration flags.
  try {
    step();
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    qWarning("Colour comparison: %s without the instrument framework: %s", what, e.what());
  }
}

}  // namespace

ColourComparisonWidget::ColourComparisonWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(kWidth, kHeight);
  setFocusPolicy(Qt::NoFocus);
  // The controls must exist before the handlers are bound. The fields also get their starting
  // texts here, before TextChange is connected, so building the panel triggers no recomputation.
  createControls();
  bindHandlers();
  // Qt holds back the resize event of a hidden widget until it is shown, so the resize() above
  // places nothing and the first layout is done by hand.
  placeAnchored();
}

// Covers a host that never closed the panel. One that was never opened has registered nothing and
// is left alone; after an earlier close, closed_ makes the call return at once.
ColourComparisonWidget::~ColourComparisonWidget() {
  if (isOpened())
    Event_Close();
}

void ColourComparisonWidget::createControls() {
  // In the design's creation order, each frame before what it holds.
  pagePanel_ = new QStackedWidget(this);
  pagePanel_->setObjectName(QStringLiteral("PagePanel1"));
  comparisonPage_ = new QWidget(pagePanel_);
  calibrationPage_ = new QWidget(pagePanel_);
  // The order of these two calls fixes the page numbers that showPage() and
  // QeCalibrationWidget_getIsActive() use: 0 comparison, 1 calibration.
  pagePanel_->addWidget(comparisonPage_);
  pagePanel_->addWidget(calibrationPage_);
  pagePanel_->setCurrentIndex(0);

  qeCalibration_ = new QeCalibration(calibrationPage_);
  qeCalibration_->setObjectName(QStringLiteral("QeCalibrationWidget"));
  deviceSelection_ = new TheDeviceSelection(comparisonPage_);
  deviceSelection_->setObjectName(QStringLiteral("TheDeviceSelection1"));

  QWidget* page = comparisonPage_;
  // Stands in the descriptions and Delta E values until the recomputation at the end of Open().
  const QString na = Localize::klNA();
  deltaCDescription_ = comparisonLabel(na, page, QRect(352, 236, 230, 20));
  deltaBDescription_ = comparisonLabel(na, page, QRect(352, 210, 230, 20));
  deltaADescription_ = comparisonLabel(na, page, QRect(352, 184, 230, 20));
  deltaLDescription_ = comparisonLabel(na, page, QRect(352, 158, 230, 20));
  deltaLBL12_ = comparisonLabel(Localize::klDescription(), page, QRect(352, 126, 116, 20), true);
  deltaLBL_ = comparisonLabel(Localize::klDelta(), page, QRect(281, 126, 80, 20), true);
  deltaL_ = comparisonLabel(QStringLiteral("0"), page, QRect(281, 158, 50, 20));
  deltaA_ = comparisonLabel(QStringLiteral("0"), page, QRect(281, 184, 50, 20));
  deltaB_ = comparisonLabel(QStringLiteral("0"), page, QRect(281, 210, 50, 20));
  deltaC_ = comparisonLabel(QStringLiteral("0"), page, QRect(281, 236, 50, 20));
  // Fixed captions, the same in every language.
  deltaLBL1_ = comparisonLabel(QStringLiteral("Delta E 76"), page, QRect(281, 14, 116, 20), true);
  deltaLBL11_ = comparisonLabel(QStringLiteral("Delta E CMC"), page, QRect(281, 34, 116, 20), true);
  deltaLBL111_ = comparisonLabel(QStringLiteral("Delta E 94"), page, QRect(281, 55, 116, 20), true);
  deltaLBL1111_ = comparisonLabel(QStringLiteral("Delta E 2000"), page, QRect(281, 76, 116, 20), true);
  deltaE76_ = comparisonLabel(na, page, QRect(409, 14, 74, 20), true);
  deltaECMC_ = comparisonLabel(na, page, QRect(409, 34, 74, 20), true);
  deltaE94_ = comparisonLabel(na, page, QRect(409, 55, 74, 20), true);
  deltaE2000_ = comparisonLabel(na, page, QRect(409, 76, 74, 20), true);

  // Frame and contents are parent and child, so the controls below move and hide with their frame,
  // and Qt deletes them with it; the member pointers own nothing.
  whichActive_[0] = comparisonFrame(page, kSampleFrame0);
  sample_ = new SampleColour(whichActive_[0]);
  sample_->setGeometry(inSampleFrame(kSampleFrame0, 54, 14, 98, 100));
  chroma1_ = comparisonLabel(QStringLiteral("0"), whichActive_[0], inSampleFrame(kSampleFrame0, 62, 236, 84, 20));
  b1_ = comparisonLabEntry(whichActive_[0], inSampleFrame(kSampleFrame0, 62, 209, 84, 22), false, QStringLiteral("0"));
  a1_ = comparisonLabEntry(whichActive_[0], inSampleFrame(kSampleFrame0, 62, 183, 84, 22), false, QStringLiteral("0"));
  l1_ = comparisonLabEntry(whichActive_[0], inSampleFrame(kSampleFrame0, 62, 157, 84, 22), true, QStringLiteral("100"));
  sample1LBL_ =
      comparisonLabel(Localize::klSample1(), whichActive_[0], inSampleFrame(kSampleFrame0, 62, 126, 84, 20), true, true);

  whichActive_[1] = comparisonFrame(page, kSampleFrame1);
  sample2_ = new SampleColour(whichActive_[1]);
  sample2_->setGeometry(inSampleFrame(kSampleFrame1, 154, 14, 98, 100));
  b2_ = comparisonLabEntry(whichActive_[1], inSampleFrame(kSampleFrame1, 161, 209, 84, 22), false, QStringLiteral("0"));
  a2_ = comparisonLabEntry(whichActive_[1], inSampleFrame(kSampleFrame1, 161, 183, 84, 22), false, QStringLiteral("0"));
  l2_ = comparisonLabEntry(whichActive_[1], inSampleFrame(kSampleFrame1, 161, 157, 84, 22), true, QStringLiteral("100"));
  sample2LBL_ =
      comparisonLabel(Localize::klSample2(), whichActive_[1], inSampleFrame(kSampleFrame1, 161, 126, 84, 20), true, true);
  chroma2_ = comparisonLabel(QStringLiteral("0"), whichActive_[1], inSampleFrame(kSampleFrame1, 161, 236, 84, 20));
  for (SampleColour* s : {sample_, sample2_})
    s->setFocusPolicy(Qt::NoFocus);

  staticText_[0] = comparisonLabel(Localize::klLabL(), page, QRect(20, 158, 25, 20));
  staticText_[1] = comparisonLabel(Localize::klLabA(), page, QRect(20, 184, 25, 20));
  staticText_[2] = comparisonLabel(Localize::klLabB(), page, QRect(20, 210, 25, 20));
  staticText_[3] = comparisonLabel(Localize::klLCHC(), page, QRect(20, 236, 25, 20));

  // The buttons are children of the page, not of a frame, so these are plain panel coordinates.
  // For sample 1 the load button covers 83 to 103 and the save button starts at 108.
  const int buttonLefts[2][2] = {{83, 108}, {182, 207}};  // load, save of each sample
  for (int i = 0; i < 2; ++i) {
    loadColour_[size_t(i)] = new kvSmallButton(page);
    loadColour_[size_t(i)]->setGeometry(buttonLefts[i][0], 284, 21, 21);
  }
  // Counts down, so the save button of sample 2 is created first, the same order in which Open()
  // opens them.
  for (int i = 1; i >= 0; --i) {
    saveColour_[size_t(i)] = new kvSmallButton(page);
    saveColour_[size_t(i)]->setGeometry(buttonLefts[i][1], 284, 21, 21);
  }
  for (int i = 0; i < 2; ++i)
    for (kvSmallButton* b : {loadColour_[size_t(i)], saveColour_[size_t(i)]})
      b->setFocusPolicy(Qt::NoFocus);

  // The keyboard walks the six fields, sample 1 first.
  setTabOrder(l1_, a1_);
  // Each call puts its second field right after its first, so the pairs have to run along the
  // chain. Without them Qt would follow creation order, which is b, a, L within each sample.
  setTabOrder(a1_, b1_);
  setTabOrder(b1_, l2_);
  setTabOrder(l2_, a2_);
  setTabOrder(a2_, b2_);
}

// Connects the controls to the handler methods. It runs once, from the constructor, so the
// callbacks are in place before Open() opens the controls that raise them.
void ColourComparisonWidget::bindHandlers() {
  qeCalibration_->cancelled = [this] { QeCalibrationWidget_cancelled(); };
  qeCalibration_->Result = [this](bool calibrated) { QeCalibrationWidget_Result(calibrated); };
  qeCalibration_->getIsActive = [this] { return QeCalibrationWidget_getIsActive(); };
  connect(deviceSelection_, &TheDeviceSelection::QeCalibrationCalled, this,
          [this] { TheDeviceSelection1_QeCalibrationCalled(); });
  connect(deviceSelection_, &TheDeviceSelection::Setup, this, [this] { TheDeviceSelection1_Setup(); });
  for (int i = 0; i < 2; ++i) {
    SelectedGroup* frame = whichActive_[size_t(i)];
    // The index is captured by value, so each frame and button keeps its own sample number after
    // the loop has ended.
    frame->MouseDown = [this, i](int x, int y) { return whichActive_MouseDown(i, x, y); };
    frame->MouseUp = [this, i](int x, int y) { whichActive_MouseUp(i, x, y); };
    frame->KeyDown = [this, i](const QString& key) { return whichActive_KeyDown(i, key); };
    connect(loadColour_[size_t(i)], &kvSmallButton::Opened, this, [this, i] { loadColour_Open(i); });
    connect(saveColour_[size_t(i)], &kvSmallButton::Opened, this, [this, i] { saveColour_Open(i); });
    connect(loadColour_[size_t(i)], &kvSmallButton::Action, this, [this, i] { loadColour_Action(i); });
    connect(saveColour_[size_t(i)], &kvSmallButton::Action, this, [this, i] { saveColour_Action(i); });
  }
  sample_->MouseDown = [this](int x, int y) { return Sample_MouseDown(x, y); };
  sample_->MouseUp = [this](int x, int y) { Sample_MouseUp(x, y); };
  sample2_->MouseDown = [this](int x, int y) { return Sample2_MouseDown(x, y); };
  sample2_->MouseUp = [this](int x, int y) { Sample2_MouseUp(x, y); };
  for (SelfValidating* field : {l1_, a1_, b1_, l2_, a2_, b2_}) {
    connect(field, &SelfValidating::TextChange, this, [this] { UpdateColours(); });
    // Lets eventFilter() see the field's focus changes; without it, tabbing or clicking into a
    // field would not change the selected sample.
    field->installEventFilter(this);
  }
}

void ColourComparisonWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  placeAnchored();
}

// Lays out the parts that follow the panel's size. At the design height of 386 the instrument
// panel starts at 386 - 62 = 324, and the calibration page is 386 - 14 - 20 = 352 high; below a
// height of 34 that height is held at 0.
void ColourComparisonWidget::placeAnchored() {
  const int w = width(), h = height();
  pagePanel_->setGeometry(0, 0, w, h);
  // The instrument panel keeps to the bottom and stretches in width; the
  // calibration page stretches in height.
  deviceSelection_->setGeometry(0, h - 62, w, 62);
  qeCalibration_->setGeometry(20, 14, 478, std::max(0, h - 14 - 20));
}

void ColourComparisonWidget::fitDescriptions() {
  // The descriptions are as wide as the longest of their texts in the skin's
  // font (the page's design leaves room to its right), so none is clipped.
  const QStringList texts{Localize::klIdentical(),       Localize::klSample2Darker(),      Localize::klSample2lighter(),
                          Localize::klSample2Greener(),  Localize::klSample2Redder(),      Localize::klSample2Bluer(),
                          Localize::klSample2Yellower(), Localize::klSample2LessChomatic(),
                          Localize::klSample2MoreChromatic()};
  for (kvLabel* label : {deltaLDescription_, deltaADescription_, deltaBDescription_, deltaCDescription_}) {
    int widest = 0;
    for (const QString& text : texts)
      widest = std::max(widest, label->fontMetrics().horizontalAdvance(text));
    // Space from the label's left edge to the panel's right edge, 625 - 352 = 273 at the design
    // width.
    const int room = std::max(0, width() - label->x());
    // Widens a label up to that room but never narrows it. With room 273 and a width of 230, a
    // longest text of 260 gives 262, and one of 300 is cut to 273. In a panel 500 wide the room is
    // 148, so the label stays at 230.
    label->resize(std::min(std::max(label->width(), widest + 2), std::max(room, label->width())), label->height());
  }
}

// Opens the children first, then takes up the registrations, and recomputes last, when every
// control that shows a result has been opened.
void ColourComparisonWidget::Open() {
  for (int i = 0; i < 2; ++i)
    whichActive_Open(i);
  for (kvLabel* label : {deltaCDescription_, deltaBDescription_, deltaADescription_, deltaLDescription_, deltaLBL12_,
                         deltaLBL_, deltaL_, deltaA_, deltaB_, deltaC_, deltaLBL1_, deltaLBL11_, deltaLBL111_,
                         deltaLBL1111_, deltaE76_, deltaECMC_, deltaE94_, deltaE2000_, chroma1_, sample1LBL_,
                         sample2LBL_, chroma2_})
    label->Event_Open();
  for (kvLabel* label : staticText_)
    label->Event_Open();
  // Comes after the labels' own opening, because it measures the texts with the font each label
  // has by then.
  fitDescriptions();
  for (kvSmallButton* button : {loadColour_[0], loadColour_[1], saveColour_[1], saveColour_[0]})
    button->Event_Open();
  // An unreachable instrument framework must not cost the serial receiver or
  // the first recomputation: each step that reaches it stands on its own.
  withFramework("calibration page", [this] { qeCalibration_->Event_Open(); });
  withFramework("instrument panel", [this] { deviceSelection_->Event_Open(); });
  withFramework("Za Dav", [this] {
    KvDeviceCenter::sharedCenter()->registerCommandResponseObserver(this, QStringLiteral("Za Dav"), true);
    // Reached only if the registration did not throw, so Event_Close() unregisters exactly what
    // was registered. The two names have separate steps and flags: if "Za Dav 3" fails, "Za Dav"
    // stays registered and is still undone.
    registeredZaDav_ = true;
  });
  withFramework("Za Dav 3", [this] {
    KvDeviceCenter::sharedCenter()->registerCommandResponseObserver(this, QStringLiteral("Za Dav 3"), true);
    registeredZaDav3_ = true;
  });
  RegisterOculaReceiver();
  UpdateColours();
}

// Undoes the registrations before closing the two child controls. The host's destructor and the
// panel's own can both lead here, and closed_ lets only the first call do the work.
void ColourComparisonWidget::Event_Close() {
  if (closed_)
    return;
  closed_ = true;
  if (registeredZaDav_)
    withFramework("Za Dav", [this] {
      KvDeviceCenter::sharedCenter()->unregisterCommandResponseObserver(this, QStringLiteral("Za Dav"));
    });
  if (registeredZaDav3_)
    withFramework("Za Dav 3", [this] {
      KvDeviceCenter::sharedCenter()->unregisterCommandResponseObserver(this, QStringLiteral("Za Dav 3"));
    });
  // Cleared even when a step above was skipped; unregistering is tried once and not repeated.
  registeredZaDav_ = registeredZaDav3_ = false;
  UnregisterOculaReceiver();
  withFramework("calibration page", [this] { qeCalibration_->Event_Close(); });
  withFramework("instrument panel", [this] { deviceSelection_->Event_Close(); });
}

// ---- Sample selection ------------------------------------------------------------

SelfValidating* ColourComparisonWidget::labField(int64_t sample, int coordinate) const {
  static constexpr int kL = 0, kA = 1;
  if (sample == 0)
    return coordinate == kL ? l1_ : (coordinate == kA ? a1_ : b1_);
  return coordinate == kL ? l2_ : (coordinate == kA ? a2_ : b2_);
}

// Watches FocusIn on the six fields, whether it came from the keyboard, the mouse or setFocus().
// The event is passed on in every case, so the field still handles its own focus.
bool ColourComparisonWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == l1_ || watched == a1_ || watched == b1_)
      fieldGotFocus(0);
    else if (watched == l2_ || watched == a2_ || watched == b2_)
      fieldGotFocus(1);
  }
  return kvContainerControl::eventFilter(watched, event);
}

void ColourComparisonWidget::fieldGotFocus(int64_t sample) {
  // Nothing resets this when the focus leaves, so the last sample used stays the target of the
  // next measurement.
  selectedSample_ = sample;
  showFrames(sample);
}

// Marks at most one frame: 0 or 1 activates that frame and turns the other off, any other value
// turns both off.
void ColourComparisonWidget::showFrames(int64_t selected) {
  whichActive_[0]->SetActive(selected == 0);
  whichActive_[1]->SetActive(selected == 1);
}

void ColourComparisonWidget::whichActive_Open(int index) {
  whichActive_[size_t(index)]->setFillColor(GlobalAccess::workflowBackgroundColour());
}

// A press does nothing but answer true; the sample is chosen on release, in whichActive_MouseUp().
bool ColourComparisonWidget::whichActive_MouseDown(int, int, int) { return true; }

// Every key that reaches a frame is consumed.
bool ColourComparisonWidget::whichActive_KeyDown(int, const QString&) { return true; }

void ColourComparisonWidget::whichActive_MouseUp(int index, int, int) {
  // The focus move selects the sample; the frames are drawn again in case
  // the field had the focus already.
  labField(index, 0)->setFocus(Qt::MouseFocusReason);
  showFrames(index);
}

bool ColourComparisonWidget::Sample_MouseDown(int, int) { return true; }
// The colour area lies on top of its frame and has its own mouse callbacks, so a click there has
// to select the sample here as well.
void ColourComparisonWidget::Sample_MouseUp(int, int) {
  l1_->setFocus(Qt::MouseFocusReason);
  showFrames(0);
}
bool ColourComparisonWidget::Sample2_MouseDown(int, int) { return true; }
void ColourComparisonWidget::Sample2_MouseUp(int, int) {
  l2_->setFocus(Qt::MouseFocusReason);
  showFrames(1);
}

// ---- Calibration hand-off -----------------------------------------------------------

void ColourComparisonWidget::showPage(int page) { pagePanel_->setCurrentIndex(page); }

void ColourComparisonWidget::TheDeviceSelection1_Setup() {
  deviceSelection_->setDeviceType(3);
  deviceSelection_->SetSpotEnabled(false);
}

void ColourComparisonWidget::TheDeviceSelection1_QeCalibrationCalled() { showPage(1); }

void ColourComparisonWidget::QeCalibrationWidget_cancelled() { showPage(0); }

// Success returns to the comparison. A failure shows the message and stays on page 1, where the
// user can calibrate again or cancel.
void ColourComparisonWidget::QeCalibrationWidget_Result(bool calibrated) {
  if (calibrated) {
    showPage(0);
    return;
  }
  MeasuringAlerts::showMessage(Localize::klErrorCalibratingZaDav() + QLatin1Char('\n') +
                               Localize::klErrorPleaseTryAgain());
}

// Needs both the calibration page in front and the host's workflow active, so a calibration page
// left open in a background workflow answers false.
bool ColourComparisonWidget::QeCalibrationWidget_getIsActive() {
  return pagePanel_->currentIndex() == 1 && getMeasurementActive();
}

// The first test has to stay in front: calling an empty std::function throws
// std::bad_function_call.
bool ColourComparisonWidget::getMeasurementActive() { return isMyWorkflowActive && isMyWorkflowActive(); }
