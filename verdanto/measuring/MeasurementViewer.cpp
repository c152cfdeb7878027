/*
 * Builds the measuring page and relays between the chart canvas, the instrument panel and the
 * host. The constructor makes the controls, hooks up the canvas and lays the page out; Open later
 * adds colours, the pass popup and the menu handlers. Canvas and panel events update the header or
 * go on to the host's callbacks, while buttons and menu commands go down to the canvas. Readings
 * stay in the chart, but the page remembers the condition chosen or given for it and a copy of the
 * readings last kept. These decide how the instrument is set and whether the user is asked before
 * readings go.
 */
#include "MeasurementViewer.h"

#include "Extensions.h"
#include "GlobalAccess.h"
#include "KvDeviceHelper.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "MeasuringDialogs.h"
#include "MenuBar1.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TheDeviceSelection.h"
#include "ZaDav2Status.h"
#include "kvLabel.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"
#include "kvSmallButton.h"
#include "pageShadow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// The preference holds the popup's row, not the number of passes: 0 stands for one pass, 2 for
// three. Storing a count here would shift every saved setting by one.
const char* const kViewerAveragingKey = "NoAveragingMeasurements";
constexpr int kViewerPageWidth = 625;
constexpr int kViewerPageHeight = 347;
constexpr int kViewerBandHeight = 90;
constexpr int kViewerPanelHeight = 62;
constexpr int kViewerShadowWidth = 8;

// The header band: a filled rectangle with a one-point bevel.
class HeaderBand : public QWidget {
 public:
  explicit HeaderBand(QWidget* parent) : QWidget(parent) {}
  // Black until Open() sets the workflow colour.
  QColor fill = QColor(0, 0, 0);

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.fillRect(rect(), fill);
    // The last pixel is one less than the size: a band 625 wide draws its right edge at 624. The
    // darker bottom and right edges are drawn last, so they own the corners they share with the
    // lighter ones.
    const int r = width() - 1, b = height() - 1;
    g.setPen(QColor(127, 127, 127));
    g.drawLine(0, 0, r, 0);
    g.drawLine(0, 0, 0, b);
    g.setPen(QColor(90, 90, 90));
    g.drawLine(0, b, r, b);
    g.drawLine(r, 0, r, b);
  }
};

} // namespace

MeasurementViewer::MeasurementViewer(QWidget* parent) : kvContainerControl(parent) {
  resize(kViewerPageWidth, kViewerPageHeight);
  createControls();
  wireCanvas();
  // A widget not yet shown gets its resize event only when it is about to be shown, so the first
  // layout is made by hand. It uses every control without a null check and must follow
  // createControls().
  layoutControls();
}

// Qt deletes the child widgets after this body has run, so Close() can still reach them.
MeasurementViewer::~MeasurementViewer() { Close(); }

// Runs its work once: the flag is set before the children are told, so a second call, such as the
// destructor's after an explicit close, does nothing.
void MeasurementViewer::Close() {
  if (closed_)
    return;
  closed_ = true;
  if (measureDisplay_)
    measureDisplay_->Event_Close();
  if (devControl_)
    devControl_->Event_Close();
  if (zaDav2Status1_)
    zaDav2Status1_->Event_Close();
}

void MeasurementViewer::createControls() {
  measurementPageShadow_ = new pageShadow(this);
  measurementPageShadow_->getBackgroundColor = [] { return GlobalAccess::workflowBackgroundColour(); };

  // Made before the labels and header buttons, which are its children: their positions count from
  // the band's corner and they move and hide with it.
  rectangle1_ = new HeaderBand(this);
  zaDav2Status1_ = new ZaDav2Status(rectangle1_);
  targetName_ = kvLabel::white(Localize::klNA(), rectangle1_, {}, true);
  nextPage_ = new kvSmallButton(rectangle1_);
  nextPage_->setEnabled(false);
  previousPage_ = new kvSmallButton(rectangle1_);
  previousPage_->setEnabled(false);
  stripNumber_ = kvLabel::white(Localize::klStripNumber(), rectangle1_);
  // The label's mouse presses and releases reach this page through eventFilter().
  stripNumber_->installEventFilter(this);
  pageNumber_ = kvLabel::white(Localize::klPageNumber(), rectangle1_);
  label1_ = kvLabel::white(Localize::klMeasurementAveraging(), rectangle1_);
  label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label1_->hide();
  numberOfAveragingPasses_ = new kvPopupMenu(rectangle1_);
  numberOfAveragingPasses_->hide();
  passNumber_ = kvLabel::white(Localize::klPassNumber(), rectangle1_);
  fakeMeasurementButton_ = new kvPushButton(rectangle1_);
  fakeMeasurementButton_->hide();

  devControl_ = new TheDeviceSelection(this);
  measureDisplay_ = new MeasurementChart(this);
  pbDebugFindWorstPatch_ = new QPushButton(QStringLiteral("Debug"), measureDisplay_);
  pbDebugFindWorstPatch_->hide();
  measurementPageShadow1_ = new pageShadow(this);
  measurementPageShadow1_->getBackgroundColor = [] { return GlobalAccess::workflowBackgroundColour(); };
  measurementPageShadow1_->isRight = [] { return true; };
  // The file buttons belong to the page, not the band, though they lie over the band's top right
  // corner. Being created after the band, they are stacked above it.
  saveCxFButton_ = new kvPushButton(this);
  loadCxFButton_ = new kvPushButton(this);

  connect(nextPage_, &kvSmallButton::Opened, this, [this] {
    nextPage_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    nextPage_->setButtonType(4);
  });
  connect(previousPage_, &kvSmallButton::Opened, this, [this] {
    previousPage_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    previousPage_->setButtonType(3);
  });
  connect(nextPage_, &kvSmallButton::Action, this, &MeasurementViewer::NextPage_Action);
  connect(previousPage_, &kvSmallButton::Action, this, &MeasurementViewer::PreviousPage_Action);
  connect(numberOfAveragingPasses_, &kvPopupMenu::Change, this, &MeasurementViewer::NumberOfAveragingPasses_Change);
  connect(fakeMeasurementButton_, &kvPushButton::Initialization, this,
          &MeasurementViewer::fakeMeasurementButton_Initialization);
  connect(fakeMeasurementButton_, &kvPushButton::Action, this, &MeasurementViewer::fakeMeasurementButton_Action);
  connect(pbDebugFindWorstPatch_, &QPushButton::clicked, this, &MeasurementViewer::PB_DebugFindWorstPatch_Action);
  connect(loadCxFButton_, &kvPushButton::Initialization, this, &MeasurementViewer::LoadCxFButton_Initialization);
  connect(loadCxFButton_, &kvPushButton::Action, this, &MeasurementViewer::LoadCxFButton_Action);
  connect(saveCxFButton_, &kvPushButton::Initialization, this, &MeasurementViewer::SaveCxFButton_Initialization);
  connect(saveCxFButton_, &kvPushButton::Action, this, &MeasurementViewer::SaveCxFButton_Action);
  connect(devControl_, &TheDeviceSelection::QeCalibrationCalled, this,
          &MeasurementViewer::DevControl_QeCalibrationCalled);
  connect(devControl_, &TheDeviceSelection::tarvoSetupCalled, this, &MeasurementViewer::DevControl_tarvoSetupCalled);
  connect(devControl_, &TheDeviceSelection::CancelCalled, this, &MeasurementViewer::DevControl_CancelCalled);
  // A callback rather than a signal because an answer is needed: false means the user refused to
  // clear the readings held under another condition.
  devControl_->conditionChosen = [this](qint64 condition) { return DevControl_conditionChosen(condition); };
}

// Most callbacks end in a handler of this class. The two busy states go straight to the instrument
// panel instead, whose Cancel comes back to the canvas through DevControl_CancelCalled(). The
// panel must therefore exist before the canvas raises anything.
void MeasurementViewer::wireCanvas() {
  MeasurementChart* c = measureDisplay_;
  c->pageNumberChanged = [this](int64_t n, int64_t count) { MeasureDisplay_pageNumberChanged(n, count); };
  c->getBackgroundColor = [] { return GlobalAccess::workflowBackgroundColour(); };
  c->DeviceMessage = [this](int64_t m) { MeasureDisplay_DeviceMessage(m); };
  c->RowSelected = [this](int64_t row) { MeasureDisplay_RowSelected(row); };
  c->patchSelected = [this](const kvMeasuredPatchPtr& patch) { MeasureDisplay_patchSelected(patch); };
  c->tarvoMeasuring = [this](bool measuring) { devControl_->settarvoMeasuring(measuring); };
  c->SortaActivity = [this](bool busy) { devControl_->setSortaCanCancel(busy); };
  c->isActive = [this] { return MeasureDisplay_isActive(); };
  c->pageMeasureComplete = [this] { MeasureDisplay_pageMeasureComplete(); };
  c->averagingIndexChanged = [this](int64_t i) { MeasureDisplay_averagingIndexChanged(i); };
}

void MeasurementViewer::layoutControls() {
  const int w = width(), h = height();
  const int chartTop = kViewerBandHeight;
  // At the initial size this is 347 - 90 - 62 = 195. A page lower than band and panel together
  // gives 0 instead of a negative height.
  const int chartHeight = std::max(0, h - kViewerBandHeight - kViewerPanelHeight);
  rectangle1_->setGeometry(0, 0, w, kViewerBandHeight);
  // The name ends 240 from the right edge, clear of the file buttons, which start at 210 from it.
  targetName_->setGeometry(10, 8, w - 250, 20);
  pageNumber_->setGeometry(10, 32, 110, 18);
  stripNumber_->setGeometry(125, 32, 90, 18);
  passNumber_->setGeometry(220, 32, 90, 18);
  previousPage_->setGeometry(w - 60, 40, 21, 21);
  nextPage_->setGeometry(w - 35, 40, 21, 21);
  label1_->setGeometry(w - 330, 42, 170, 18);
  numberOfAveragingPasses_->setGeometry(w - 155, 40, 60, 20);
  fakeMeasurementButton_->setGeometry(320, 32, 90, 24);
  zaDav2Status1_->setGeometry(1, kViewerBandHeight - 21, w - 2, 20);
  measurementPageShadow_->setGeometry(0, chartTop, kViewerShadowWidth, chartHeight);
  // The canvas takes what the two shadows leave: 625 - 2 * 8 = 609 at the initial width.
  measureDisplay_->setGeometry(kViewerShadowWidth, chartTop, std::max(0, w - 2 * kViewerShadowWidth), chartHeight);
  measurementPageShadow1_->setGeometry(w - kViewerShadowWidth, chartTop, kViewerShadowWidth, chartHeight);
  pbDebugFindWorstPatch_->setGeometry(4, 4, 60, 22);
  devControl_->setGeometry(0, h - kViewerPanelHeight, w, kViewerPanelHeight);
  loadCxFButton_->setGeometry(w - 105, 0, 105, 31);
  saveCxFButton_->setGeometry(w - 210, 0, 105, 31);
}

void MeasurementViewer::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  layoutControls();
}

void MeasurementViewer::Open() {
  // The member is a plain QWidget pointer because the band's class is local to this source file.
  // The cast holds as long as createControls() puts a HeaderBand there.
  static_cast<HeaderBand*>(rectangle1_)->fill =
      Extensions::ConvertColorForDisplay(GlobalAccess::workflowBackgroundColour());
  nextPage_->Event_Open();
  previousPage_->Event_Open();
  NumberOfAveragingPasses_Open();
  zaDav2Status1_->Event_Open();
  devControl_->Event_Open();
  measureDisplay_->Event_Open();
  fakeMeasurementButton_->Event_Open();
  PB_DebugFindWorstPatch_Open();
  measurementPageShadow_->Event_Open();
  measurementPageShadow1_->Event_Open();
  loadCxFButton_->Event_Open();
  saveCxFButton_->Event_Open();
  AddMenuHandlers();
}

bool MeasurementViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stripNumber_) {
    if (event->type() == QEvent::MouseButtonPress) {
      // The press only notes whether Shift was held; the simulated measurements start on release.
      // Both events are consumed, so the label itself never sees them.
      stripPressed_ = StripNumber_MouseDown();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      if (stripPressed_) {
        // Cleared before the call, so one press starts at most one run even if further events
        // arrive while it is under way.
        stripPressed_ = false;
        StripNumber_MouseUp();
      }
      return true;
    }
  }
  return kvContainerControl::eventFilter(watched, event);
}

// ---- Canvas events ---------------------------------------------------------------

void MeasurementViewer::MeasureDisplay_pageNumberChanged(int64_t pageNumber, int64_t pageCount) {
  if (pageNumber == 0)
    pageNumber_->setText(QString());
  else
    pageNumber_->setText(Localize::klPageNumber()
                             .replace(QStringLiteral("%1"), QString::number(pageNumber))
                             .replace(QStringLiteral("%2"), QString::number(pageCount)));
  // No page on display: neither neighbour can be reached.
  previousPage_->setEnabled(pageNumber > 1);
  // On page 1 of 3 only Next is enabled, on page 3 of 3 only Previous, and on a single page
  // neither.
  nextPage_->setEnabled(pageNumber > 0 && pageNumber < pageCount);
}

// The host hears the message first and is then told to refresh, whatever the message was.
void MeasurementViewer::MeasureDisplay_DeviceMessage(int64_t message) {
  if (DeviceMessage)
    DeviceMessage(message);
  if (MeasurementUpdated)
    MeasurementUpdated();
}

void MeasurementViewer::MeasureDisplay_RowSelected(int64_t row) {
  // Rows count from 1; zero or a negative row, meaning no real row, is shown as strip 1.
  const QString number = row <= 0 ? QStringLiteral("1") : QString::number(row);
  stripNumber_->setText(Localize::klStripNumber().replace(QStringLiteral("%1"), number));
}

// Speaks up only for a click that hit no patch or a blank one; an ordinary patch passes silently.
void MeasurementViewer::MeasureDisplay_patchSelected(const kvMeasuredPatchPtr& patch) {
  if (!patch)
    MeasuringAlerts::showMessage(Localize::klErrorNoPatchSelected());
  else if (patch->getIsBlank())
    MeasuringAlerts::showMessage(Localize::klBlankPatch());
}

bool MeasurementViewer::MeasureDisplay_isActive() { return isActive ? isActive() : false; }

void MeasurementViewer::MeasureDisplay_pageMeasureComplete() {
  if (MeasurementUpdated)
    MeasurementUpdated();
}

void MeasurementViewer::MeasureDisplay_averagingIndexChanged(int64_t index) {
  // Row 0 of the popup is a single pass, where a pass number would tell nothing. Otherwise the
  // index counts from 0 and the label from 1: index 2 reads as pass 3.
  if (numberOfAveragingPasses_->ListIndex() == 0)
    passNumber_->setText(QString());
  else
    passNumber_->setText(Localize::klPassNumber().replace(QStringLiteral("%1"), QString::number(index + 1)));
}

// ---- Instrument panel events ---------------------------------------------------

void MeasurementViewer::DevControl_QeCalibrationCalled() {
  if (DeviceMessage)
    DeviceMessage(KvDeviceHelper::kvNeedsCalibration);
}

void MeasurementViewer::DevControl_tarvoSetupCalled() {
  if (DeviceMessage)
    DeviceMessage(KvDeviceHelper::kvTableNeedsSetup);
}

// Only sets a flag on the canvas; no reading is cleared here.
void MeasurementViewer::DevControl_CancelCalled() { measureDisplay_->setCancelled(true); }

void MeasurementViewer::DevControl_EnableMenuItems() {
  for (const char* name : {"InstrumentClearAllMeasurements", "InstrumentClearPage"})
    if (QAction* item = MenuBar1::instance().item(QLatin1String(name)))
      item->setEnabled(true);
}

// ---- Header controls -----------------------------------------------------------

void MeasurementViewer::NextPage_Action() {
  // No range check here: the button is enabled only while a next page exists, which
  // MeasureDisplay_pageNumberChanged() keeps up to date. The same holds for PreviousPage_Action().
  measureDisplay_->setPageIndex(measureDisplay_->getCurrentPageIndex() + 1);
}

void MeasurementViewer::PreviousPage_Action() {
  measureDisplay_->setPageIndex(measureDisplay_->getCurrentPageIndex() - 1);
}

bool MeasurementViewer::StripNumber_MouseDown() { return MeasuringDialogs::shiftHeld(); }

void MeasurementViewer::StripNumber_MouseUp() { fakeMeasurements(); }

void MeasurementViewer::NumberOfAveragingPasses_Open() {
  numberOfAveragingPasses_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  // The page can be opened again, and without this the ten rows would be added a second time.
  numberOfAveragingPasses_->DeleteAllRows();
  for (int i = 1; i <= 10; ++i) {
    numberOfAveragingPasses_->addRow(QString::number(i));
    // Rows count from 0 and passes from 1, so row 0 carries the tag 1 and row 9 the tag 10.
    numberOfAveragingPasses_->setRowTag(i - 1, kvTag::of(std::make_shared<qint64>(i)));
  }
  qint64 stored = Preferences::userPrefs ? Preferences::userPrefs->IntegerValue(QLatin1String(kViewerAveragingKey)) : 0;
  // A negative count would leave the chart without a pass: one pass instead.
  if (stored < 0)
    stored = 0;
  numberOfAveragingPasses_->setListIndex(stored);
}

void MeasurementViewer::NumberOfAveragingPasses_Change() {
  // A negative row means nothing is selected; neither the preference nor the canvas is touched
  // then.
  const qint64 row = numberOfAveragingPasses_->ListIndex();
  if (row < 0)
    return;
  if (Preferences::userPrefs)
    Preferences::userPrefs->IntegerValue(QLatin1String(kViewerAveragingKey), row);
  const int64_t passes = row + 1;
  measureDisplay_->setNumberOfAveragingPasses(passes);
  // The current pass must stay below the number of passes. With the fifth pass current (index 4)
  // and the count cut to 2, 2 < 5 moves the index to 1, the last pass left. This comes before the
  // index is handed to the canvas, which would otherwise get the old one. Without a chart the
  // index is 0 and stays so.
  if (passes < getAveragingIndex() + 1)
    setAveragingIndex(passes - 1);
  measureDisplay_->setAveragingIndex(getAveragingIndex());
  measureDisplay_->ping();
}

// ---- Menu commands ---------------------------------------------------------------

void MeasurementViewer::AddMenuHandlers() {
  MenuBar1& bar = MenuBar1::instance();
  bar.setHandler(QStringLiteral("InstrumentClearAllMeasurements"),
                 [this] { return _InstrumentClearAllMeasurements_Action(); }, this);
  bar.setHandler(QStringLiteral("InstrumentClearPage"), [this] { return _InstrumentClearPage_Action(); }, this);
  bar.addEnabler([this] { DevControl_EnableMenuItems(); }, this);
}

QString MeasurementViewer::conditionChartKey(const kvChartMeasurementGrid& chart) {
  // Layout 4 and the name "Proof" give "4/Proof". The layout is part of the key because charts of
  // one name can exist for different instruments.
  return QString::number(chart.getInstrumentLayoutType()) + QLatin1Char('/') + chart.getTestChartName();
}

qint64 MeasurementViewer::heldMeasurementCondition() const {
  const auto chart = measureDisplay_->getTarget();
  return chart ? chart->getMeasuredCondition() : -1;
}

bool MeasurementViewer::DevControl_conditionChosen(qint64 condition) {
  // One measurement holds one condition: another one is measured only once
  // the user has agreed to clear the measurements held.
  const qint64 held = heldMeasurementCondition();
  // Readings held under 0 and a choice of 1 bring up the question; choosing 0 again, or having no
  // readings (-1), does not. A refusal leaves chart and remembered conditions as they were.
  if (held >= 0 && held != condition) {
    if (!MeasuringDialogs::confirm(Localize::klConfirmClearMeasurements()))
      return false;
    measureDisplay_->clearAllMeasurements();
  }
  // Remembered twice: by name and layout, so that a new object of the same chart finds it again,
  // and by the object itself, for when this very chart is shown again. Without a chart there is
  // nothing to remember, yet the choice is accepted.
  if (const auto chart = measureDisplay_->getTarget()) {
    chosenCondition_ = condition;
    chosenConditionChart_ = conditionChartKey(*chart);
    givenChart_ = chart;
    givenCondition_ = condition;
  }
  return true;
}

bool MeasurementViewer::_InstrumentClearAllMeasurements_Action() { return clearFromMenu(true); }

bool MeasurementViewer::_InstrumentClearPage_Action() { return clearFromMenu(false); }

// Returns false only when this page's canvas is not active. Without a chart, or when the user
// declines, the result is still true though nothing was cleared.
bool MeasurementViewer::clearFromMenu(bool wholeChart) {
  if (!measureDisplay_->getMeasurementActive())
    return false;
  if (!measureDisplay_->getTarget())
    return true;
  if (MeasuringDialogs::confirm(Localize::klConfirmClearMeasurements())) {
    if (wholeChart)
      measureDisplay_->clearAllMeasurements();
    else
      measureDisplay_->clearPageMeasurements();
  }
  return true;
}

// ---- Operations --------------------------------------------------------------------

int64_t MeasurementViewer::getAveragingIndex() const {
  const auto chart = measureDisplay_->getTarget();
  return chart ? chart->getAveragingIndex() : 0;
}

void MeasurementViewer::setAveragingIndex(int64_t index) {
  // The pass index lives in the chart, so without one the call has no effect and the getter goes
  // on answering 0.
  if (const auto chart = measureDisplay_->getTarget())
    chart->setAveragingIndex(index);
}

int64_t MeasurementViewer::getMeasurementCount() const {
  const auto chart = measureDisplay_->getTarget();
  return chart ? chart->getMeasurementCount() : 0;
}

std::shared_ptr<kvChartMeasurementGrid> MeasurementViewer::getTarget() { return measureDisplay_->getTarget(); }

void MeasurementViewer::measureQeTarvoChart() {
  // The page's old readings go without a question, so a caller that must not lose them has to ask
  // first.
  measureDisplay_->clearPageMeasurements();
  measureDisplay_->measureQeTarvoChart();
}

// More than a query: it also sets the Save and simulation buttons, and callers such as
// discardMeasurements() rely on that. A complete loaded chart with no unkept readings leaves Save
// as it was.
bool MeasurementViewer::measurementComplete() {
  const bool complete = measureDisplay_->measurementComplete();
  // A loaded file is not offered for saving again until the chart holds
  // readings it does not keep (a row asked for again and read anew).
  if (complete && (!measureDisplay_->wasImported || holdsUnkeptReadings()))
    saveCxFButton_->setEnabled(true);
  if (complete) {
    fakeMeasurementButton_->setEnabled(false);
  } else {
    saveCxFButton_->setEnabled(false);
    fakeMeasurementButton_->setEnabled(true);
  }
  return complete;
}

void MeasurementViewer::setActive(bool active) {
  // Taken before the next line changes the canvas's state. Only the step from off to on sets the
  // instrument; repeating an active state must not disturb it.
  const bool switchedOn = active && !measureDisplay_->getMeasurementActive();
  measureDisplay_->setMeasurementActive(active);
  const auto chart = measureDisplay_->getTarget();
  if (!switchedOn || !chart)
    return;
  // Another workflow may have set the instrument to its own condition
  // meanwhile.
  takeTheChartsCondition(*chart);
  const int layout = int(chart->getInstrumentLayoutType());
  if (layout >= 3 && layout <= 6)
    measureDisplay_->ZaDav2Updated();
}

// Works down a list and stops at the first source that fits: readings held, aims, the user's
// choice, the condition given earlier, the chart's name. With no readings, aims under 1 and an
// instrument that does not offer 1, the user's choice for this chart is tried next. If nothing
// fits, the instrument keeps its present condition.
void MeasurementViewer::takeTheChartsCondition(const kvChartMeasurementGrid& chart) {
  const qint64 held = chart.getMeasuredCondition();
  const qint64 aims = chart.getAimsCondition();
  // An instrument limited to M2 leaves no choice, so this comes before even the readings held.
  if (KvDeviceHelper::IsZaDavM2Only()) {
    TheDeviceSelection::ChangeMMode(2, true);
  } else if (held >= 0 && devControl_->offersCondition(held)) {
    // A chart never mixes conditions: the instrument measures on under the
    // one its readings hold.
    TheDeviceSelection::ChangeMMode(held, true);
  } else if (aims >= 0 && devControl_->offersCondition(aims)) {
    // Measurements are compared with the aims under the aims' condition.
    TheDeviceSelection::ChangeMMode(aims, true);
  } else if (chosenCondition_ >= 0 && chosenConditionChart_ == conditionChartKey(chart) &&
             devControl_->offersCondition(chosenCondition_)) {
    TheDeviceSelection::ChangeMMode(chosenCondition_, true);
  } else if (givenCondition_ >= 0 && givenChart_.lock().get() == &chart &&
             devControl_->offersCondition(givenCondition_)) {
    // An empty chart shown again: the condition it was given, not the one
    // another workflow set meanwhile.
    TheDeviceSelection::ChangeMMode(givenCondition_, true);
  } else {
    // Last resort: a name such as "Proof (m1)" selects condition 1, in either case of letter. A
    // name without a mark changes nothing.
    const QString name = chart.getTestChartName();
    if (name.contains(QStringLiteral("(M0)"), Qt::CaseInsensitive))
      TheDeviceSelection::ChangeMMode(0, true);
    else if (name.contains(QStringLiteral("(M1)"), Qt::CaseInsensitive))
      TheDeviceSelection::ChangeMMode(1, true);
  }
}

void MeasurementViewer::discardMeasurements() {
  if (!measureDisplay_->getTarget())
    return;
  measureDisplay_->clearAllMeasurementsForLoad();
  // Called for its effect on the buttons, which must follow the emptied chart; the result is not
  // needed.
  measurementComplete();
}

namespace {
// Every measured value of the chart, patch by patch: what a file keeps.
QVector<double> chartReadings(const kvChartMeasurementGrid& chart) {
  // The values are copied, so the list stays as it was when the chart is measured further. Patches
  // without a value add nothing.
  QVector<double> values;
  for (const kvMeasuredPatchPtr& patch : chart.getMeasuredPatches(false))
    if (const auto lab = patch->getMeasuredValue())
      values += lab->getCoordinates();
  return values;
}
} // namespace

void MeasurementViewer::markKept() {
  const auto chart = measureDisplay_->getTarget();
  // Held weakly: remembering what was kept does not keep a replaced chart alive. Without a chart
  // both members are emptied.
  keptChart_ = chart;
  keptReadings_ = chart ? chartReadings(*chart) : QVector<double>();
}

bool MeasurementViewer::holdsUnkeptReadings() {
  const auto chart = measureDisplay_->getTarget();
  if (!chart || chart->getMeasurementCount() == 0)
    return false;
  // Another chart object counts as unkept at once, even with equal values. For the same chart the
  // values are compared exactly, so a row read anew with one differing number is unkept, while a
  // repeat with identical numbers is not.
  return keptChart_.lock() != chart || chartReadings(*chart) != keptReadings_;
}

// Asks and, if wanted, saves, but drops nothing itself: the caller goes on only when this returns
// true.
bool MeasurementViewer::mayLetUnkeptGo() {
  if (!holdsUnkeptReadings())
    return true;
  const auto chart = measureDisplay_->getTarget();
  const QString name = chart ? chart->getTestChartName() : QString();
  // Save... is offered where the step has it (Optimize's step has none).
  const bool canSave = saveCxFButton_->visibleFlag();
  switch (MeasuringDialogs::askAboutUnkept(name, canSave)) {
    case MeasuringDialogs::UnkeptAnswer::Save:
      // A save that is cancelled or fails returns false and so counts as staying; the readings are
      // not lost.
      return saveMeasurements();
    case MeasuringDialogs::UnkeptAnswer::Leave:
      return true;
    case MeasuringDialogs::UnkeptAnswer::Stay:
      break;
  }
  return false;
}

// Does not ask about unkept readings, so callers settle that through mayLetUnkeptGo() beforehand.
// It leaves the kept record alone as well: readings in a newly given chart count as unkept until
// markKept() is called.
void MeasurementViewer::setTarget(const std::shared_ptr<kvChartMeasurementGrid>& chart) {
  measureDisplay_->setMeasurementGrid(chart, -1);
  if (!chart) {
    devControl_->setDeviceType(-1);
    targetName_->setText(Localize::klNA());
  } else {
    devControl_->setDeviceType(qint32(chart->getInstrumentLayoutType()));
    targetName_->setText(chart->getTestChartName());
    const qint64 aims = chart->getAimsCondition();
    // Runs before the two given members are overwritten, since it may need the condition this same
    // chart was given last time.
    takeTheChartsCondition(*chart);
    givenChart_ = chart;
    // Read back from the instrument rather than worked out, so it is right even when no source
    // fitted and the old condition stayed.
    givenCondition_ = TheDeviceSelection::GetCurrentMMode();
    // An instrument that cannot measure under the aims' condition measures
    // under another; the user is told before measuring.
    if (aims >= 0 && TheDeviceSelection::GetCurrentMMode() != aims)
      MeasuringAlerts::showMessage(Localize::klNotAllMConditionsMatch());
  }
  measureDisplay_->ping();
  if (chart) {
    const int layout = int(chart->getInstrumentLayoutType());
    if (layout >= 3 && layout <= 6)
      measureDisplay_->ZaDav2Updated();
  }
}
