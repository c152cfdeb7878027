/*
 * Steps through the grid as a small state machine driven by the Next and Previous actions,
 * single-shot timers and instrument callbacks. cellPatches_ is a working copy of one cell's entry;
 * readings are added to it patch by patch, and the model takes it back once the last patch is
 * read. cellIndex_ names the cell waiting for Next, but Next advances it at once, so while
 * measuring_ is true the cell being read is cellIndex_ - 1. A failed reading therefore uses the
 * same step back as Previous, which reloads the copy and drops partial readings. Painting derives
 * the current cell from cellPatches_ and patchIndex_, not from cellIndex_.
 */
#include "uniformity/DisplayUniformityPageView.h"

#include "widgets/ConfirmationMessage.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "instruments/DeviceController.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayTimings.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformityPageModel.h"
#include "display/InstructionPageParts.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

DisplayUniformityPageView::DisplayUniformityPageView(DisplayUniformityPageModel* model, ScreenPatchesPainter* painter,
                                                     const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(painter, deviceIdentifier, parent), model_(model) {
  // Queued delivery stores the signal's argument in an event, so Qt's meta-type system has to know
  // this pointer type.
  qRegisterMetaType<ConfirmationMessage*>("ConfirmationMessage*");
  indicatorWindow_ = new MonitorCalibrationIndicatorWindow(this);
  auto* layout = new QVBoxLayout(this);
  pictureLabel_ = new QLabel(this);
  pictureLabel_->setObjectName(QStringLiteral("pictureLabel"));
  pictureLabel_->hide();
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(pictureLabel_);
  row->addStretch();
  auto* column = new QVBoxLayout;
  column->addStretch();
  column->addLayout(row);
  column->addStretch();
  layout->addLayout(column);

  notDetectedLabel_ = new QLabel;
  indicatorWindow_->setTask(DisplayMeasurePatchesUtility::instance()->captionPixmap(tr("Uniformity Page")));
  indicatorWindow_->setNextEnabled(true);
  // The instruction in the window's own text colour, as the other
  // full-screen pages show it: the window is light here.
  instructionLabel_ = InstructionPageParts::addInstructionText(indicatorWindow_);
  notDetectedLabel_->setWordWrap(true);
  QPalette yellow = notDetectedLabel_->palette();
  yellow.setColor(QPalette::All, QPalette::WindowText, Qt::yellow);
  notDetectedLabel_->setPalette(yellow);
  notDetectedLabel_->setAlignment(Qt::AlignCenter);
  notDetectedLabel_->setText(tr("Device not detected!!!"));
  indicatorWindow_->addIndicatorWidget(notDetectedLabel_);
  notDetectedLabel_->hide();

  assertConnect(indicatorWindow_, SIGNAL(sgNextPageClicked()), this, SLOT(onNextPageClicked()));
  assertConnect(indicatorWindow_, SIGNAL(sgPreviousPageClicked()), this, SLOT(onPreviousPageClicked()));
  // Signal to signal: the model's outcome is passed on unchanged, so listeners need to know just
  // the page.
  if (model_)
    assertConnect(model_, SIGNAL(sgUniformityComplete(bool)), this, SIGNAL(sgUniformityCorrectionComplete(bool)));
  QObject::connect(this, &DisplayUniformityPageView::sgShowConfirmationDialog, this,
                   &DisplayUniformityPageView::showConfirmationDialog, Qt::QueuedConnection);
}

DisplayUniformityPageView::~DisplayUniformityPageView() = default;

// ---- showing the page

void DisplayUniformityPageView::showPage(ePageAction action) {
  logDisplayInfo("DisplayUniformityPageView::showPage");
  BaseDeviceView::showPage(action);
  // Readings are taken only when this page asks for one.
  setReady(true);
  // The caller owns the message, so the unique_ptr frees it; the base implementation returns null,
  // which the test below allows for.
  std::unique_ptr<ConfirmationMessage> message(confirmationMessage());
  indicatorWindow_->setPreviousEnabled(true);
  indicatorWindow_->setNextEnabled(true);
  setWindowState(Qt::WindowFullScreen);
  Qt::WindowFlags flags = Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint;
  if (message && message->willAsk()) {
    indicatorWindow_->setNextEnabled(false);
    indicatorWindow_->setPreviousEnabled(false);
    flags = Qt::FramelessWindowHint;
  }
  message.reset();
  // Only a top-level page takes window flags; inside the host it is a page
  // of the stack.
  if (isWindow())
    setWindowFlags(flags);
  displayIndex_ = model_ ? model_->displayIndex() : 0;
  // The main window's screen; without a main window the page keeps its place.
  // In the full-screen host, which covers that screen, the page takes its
  // size now: the host's layout would size it only later, after the user has
  // put the instrument on the ring of a grid laid out for another size.
  if (Utilities::mainWindow()) {
    const QRect screen = Utilities::screenOfMainWindow();
    if (isWindow())
      setGeometry(screen);
    else
      setGeometry(QRect(QPoint(0, 0), screen.size()));
  }
  DisplayMeasurePatchesUtility::instance()->resetIndicatorPosition(indicatorWindow_, true);
  // Has to come before layoutCells: fitting the panel to its texts can change its frame size, and
  // that size decides which cells count as covered and go last.
  setupInstructions();
  show();
  indicatorWindow_->show();
  activateWindow();
  indicatorWindow_->activateWindow();
  indicatorWindow_->raise();
  notDetectedLabel_->hide();
  // Both indices restart before the first entry is loaded, because painting looks up cellPatches_
  // by patchIndex_ and a leftover index could select another patch or none.
  cellIndex_ = 0;
  patchIndex_ = 0;
  layoutCells();
  // findCellPatches leaves its output alone when it finds nothing, so without this clear the
  // patches of an earlier run would still be painted as the current cell.
  cellPatches_.clear();
  if (!cells_.isEmpty() && model_)
    model_->findCellPatches(cells_.front(), cellPatches_);
  update();
  indicatorWindow_->setPreviousEnabled(Product::allowsUniformityPrevious());
  indicatorWindow_->setNextEnabled(true);
  placeIndicator();
  // Space, the arrows and Escape reach keyPressEvent while the page has the keyboard focus.
  setFocusPolicy(Qt::StrongFocus);
  setFocus(Qt::OtherFocusReason);
}

void DisplayUniformityPageView::hidePage() {
  logDisplayInfo("hidePage");
  if (model_)
    model_->pageHidden();
  hide();
  indicatorWindow_->close();
  pictureLabel_->hide();
}

void DisplayUniformityPageView::setupInstructions() {
  showTitle();
  showInstruction();
  // The panel takes the room of the texts it shows now.
  indicatorWindow_->fitToContents();
}

void DisplayUniformityPageView::showTitle() {
  indicatorWindow_->setTitle(tr("Check My Display For Uniformity"));
  indicatorWindow_->setImage(DisplayMeasurePatchesUtility::instance()->lcdMonitorUniformityPixmap());
}

void DisplayUniformityPageView::showInstruction() {
  instructionLabel_->setText(tr("Please place the device at the center of the orange ring and press Next."));
  InstructionPageParts::fitText(instructionLabel_);
}

ConfirmationMessage* DisplayUniformityPageView::confirmationMessage() { return nullptr; }

// With cellIndex_ at 0 the step back has no earlier cell to offer, so it takes its leaving branch
// and emits sgChangePage with PageActionBack.
void DisplayUniformityPageView::restart() {
  cellIndex_ = 0;
  patchIndex_ = 0;
  onPreviousPageClicked();
}

void DisplayUniformityPageView::showUniformityMessage(bool show) {
  logDisplayInfo(QStringLiteral("showUniformityMessage(%1)").arg(show ? 1 : 0));
  if (show)
    emit sgShowMessage(tr("Applying uniformity correction..."));
  else
    emit sgHideMessage();
}

// Both buttons follow the answer: a refused confirmation leaves Previous and Next disabled.
void DisplayUniformityPageView::showConfirmationDialog(ConfirmationMessage* confirmationMessage) {
  const bool ok = confirmDeviceReady(confirmationMessage, QPoint(700, 0));
  indicatorWindow_->setPreviousEnabled(ok);
  indicatorWindow_->setNextEnabled(ok);
}

// ---- the cells

QList<UniformityCell> DisplayUniformityPageView::cellsFor(const QSize& page, int gridSize, const QRect& indicatorHome) {
  QList<UniformityCell> cells;
  const int n = std::max(gridSize, 1);
  const int w = page.width() / n;
  const int h = page.height() / n;
  for (int i = 0; i < n * n; ++i) {
    UniformityCell cell;
    cell.row = i / n;
    cell.column = i % n;
    cell.rect = QRect(cell.column * w, cell.row * h, w, h);
    cells.append(cell);
  }
  // Serpentine: even rows left to right, odd rows right to left.
  QList<int> order;
  for (int row = 0; row < n; ++row)
    for (int k = 0; k < n; ++k)
      order.append(row * n + (row % 2 == 0 ? k : n - 1 - k));
  QList<UniformityCell> ordered;
  for (int index : order)
    ordered.append(cells[index]);
  // The cells under the indicator window's home corner go last, in the
  // same order among themselves.
  QList<UniformityCell> covered;
  // Walking backwards keeps the indices still to be visited valid after takeAt, and prepending
  // restores the order. On a 1920 x 1080 page with n = 3, a 700 x 300 home corner touches cells 0
  // and 1: 1 is taken first, then 0 is put before it, giving 2 5 4 3 6 7 8 0 1.
  for (int k = ordered.size() - 1; k >= 0; --k)
    if (ordered[k].rect.intersects(indicatorHome))
      covered.prepend(ordered.takeAt(k));
  return ordered + covered;
}

// Uses the window's size but not its present position, so the result stays the same after
// placeIndicator has moved the window to the other side.
QRect DisplayUniformityPageView::indicatorHome() const {
  return QRect(QPoint(0, 0), indicatorWindow_->frameGeometry().size());
}

void DisplayUniformityPageView::layoutCells() {
  cells_ = cellsFor(size(), model_ ? model_->gridSize() : 3, indicatorHome());
}

void DisplayUniformityPageView::resizeEvent(QResizeEvent* event) {
  BaseDeviceView::resizeEvent(event);
  // Before the first layout there are no cells to adapt; showPage sets the geometry first and lays
  // the cells out afterwards.
  if (cells_.isEmpty())
    return;
  if (cellIndex_ == 0 && !measuring_) {
    layoutCells();
  } else {
    // Once the user has begun, the cells keep the order of the run and only
    // take the new size: a new order would skip a cell and measure another
    // twice.
    const QList<UniformityCell> resized = cellsFor(size(), model_ ? model_->gridSize() : 3, indicatorHome());
    for (UniformityCell& cell : cells_)
      for (const UniformityCell& fresh : resized)
        if (fresh.row == cell.row && fresh.column == cell.column)
          cell.rect = fresh.rect;
  }
  placeIndicator();
}

const UniformityCell* DisplayUniformityPageView::shownCell() const {
  // Undoes the early advance made by Next. While the first cell is measured cellIndex_ is 1, so
  // index 0 is returned; after the last of nine cells it is 9 with measuring_ false, which is out
  // of range and gives null.
  const int index = measuring_ ? cellIndex_ - 1 : cellIndex_;
  return index >= 0 && index < cells_.size() ? &cells_[index] : nullptr;
}

// Keeps the indicator window off the cell at cellIndex_: it sits at the top left unless that cell
// reaches under this corner, and then moves to the top right. A 500 pixel wide window on a 1920
// pixel page goes to x = 1420.
void DisplayUniformityPageView::placeIndicator() {
  const bool covered = cellIndex_ >= 0 && cellIndex_ < cells_.size() && cells_[cellIndex_].rect.intersects(indicatorHome());
  if (covered)
    indicatorWindow_->move(width() - indicatorWindow_->width(), 0);
  else
    indicatorWindow_->move(0, 0);
  raise();
  activateWindow();
}

void DisplayUniformityPageView::enableNavigation() {
  indicatorWindow_->setPreviousEnabled(Product::allowsUniformityPrevious());
  indicatorWindow_->setNextEnabled(true);
}

// ---- measuring

void DisplayUniformityPageView::onNextPageClicked() {
  // A second Next during a measurement would advance cellIndex_ again and skip a cell.
  if (measuring_ || cells_.isEmpty())
    return;
  patchIndex_ = 0;
  // From here on the index is one ahead of the cell being read; measureCellAgain and
  // onPreviousPageClicked rely on this when they step back.
  ++cellIndex_;
  showNextPatch();
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                     &DisplayUniformityPageView::onDelayedMeasureNextPatch);
  raise();
  activateWindow();
}

void DisplayUniformityPageView::showNextPatch() {
  indicatorWindow_->setPreviousEnabled(false);
  indicatorWindow_->setNextEnabled(false);
  // Set before the repaint and before events are pumped: paintEvent fills the cell with the patch
  // colour instead of the picture when this is true, and a Next that arrives meanwhile is turned
  // away.
  measuring_ = true;
  update();
  Utilities::pumpDeviceEvents();
  // Blocks for the settle time so that the display has reached the new colour before the reading
  // is requested.
  Utilities::sleepMs(unsigned(DisplayTimings::current().patchSettleMs));
  pictureLabel_->hide();
  notDetectedLabel_->hide();
}

void DisplayUniformityPageView::onDelayedMeasureNextPatch() {
  // Previous or an instrument error may have ended the measurement during the delay; the timer
  // still fires, but then no reading is asked for.
  if (measuring_)
    measureNextPatch();
}

void DisplayUniformityPageView::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!controller || measurements.empty())
    return;
  // Only the reading this page asked for: not one the instrument's button
  // started, nor one that arrives after the page moved on.
  if (!measuring_ || isReady())
    return;
  // Marks the request as answered, so another reading for the same patch is stopped by the isReady
  // test above.
  setReady(true);
  auto* value = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
  // The contains test comes before operator[] is used, which would otherwise insert an empty patch
  // under a missing key. On failure the value has not been handed to a patch, so it is deleted
  // here.
  if (!processMeasurements(measurements.front(), *value) || !cellPatches_.contains(patchIndex_)) {
    delete value;
    measureCellAgain();
    return;
  }
  cellPatches_[patchIndex_].addMeasuredColor(value);
  ++patchIndex_;
  // The count of patches serves as the limit for the keys, which matches the gapless numbering
  // from 0 that storeCellMeasurements demands. With four patches, indices 0 to 3 are read and 4
  // ends the cell.
  if (patchIndex_ < cellPatches_.size()) {
    update();
    QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                       &DisplayUniformityPageView::onDelayedMeasureNextPatch);
    return;
  }
  // Back to the white patch, by which the store identifies the cell and from which the next cell
  // starts.
  patchIndex_ = 0;
  if (model_ && model_->storeCellMeasurements(cellPatches_))
    onMeasurementReceived();
  else
    measureCellAgain();
}

void DisplayUniformityPageView::measureCellAgain() {
  // Next had moved on already; the cell measured is one back.
  logDisplayInfo("The cell is measured again.");
  onPreviousPageClicked();
}

void DisplayUniformityPageView::onMeasurementReceived() {
  measuring_ = false;
  // cellIndex_ already names the next cell, so it is not advanced here. The run ends when the
  // index is past the last cell or when the list has no entry for it.
  if (cellIndex_ < cells_.size() && model_ && model_->findCellPatches(cells_[cellIndex_], cellPatches_)) {
    placeIndicator();
    enableNavigation();
    update();
    return;
  }
  const WorkflowKind type = RunningWorkflow::kind();
  if (testPatchesModel_ && testPatchesModel_->uniformityCorrection() &&
      (type == WorkflowKind::DisplayProfile || type == WorkflowKind::BasicDisplayProfile)) {
    hidePage();
    emit sgUniformityCorrectionStart();
    showUniformityMessage(true);
    // The correction is the model's; without it nothing follows.
    if (model_)
      QTimer::singleShot(DisplayTimings::current().runStartMs, model_, SLOT(applyUniformityCorrection()));
    return;
  }
  emit sgChangePage(PageActionNext, RunningWorkflow::kind());
  hidePage();
}

void DisplayUniformityPageView::onPreviousPageClicked() {
  patchIndex_ = 0;
  // One decrement serves two cases. With cellIndex_ at 3 and nothing being measured, it goes back
  // to cell 2, already read; while cell 2 is being measured the index is also 3, so the same cell
  // is offered again. Loading the entry from the list discards readings not yet stored.
  if (cellIndex_ > 0) {
    --cellIndex_;
    if (model_ && model_->findCellPatches(cells_.value(cellIndex_), cellPatches_)) {
      // A step back while a cell was measured leaves the measuring state:
      // the cell can be measured again.
      measuring_ = false;
      setReady(true);
      placeIndicator();
      enableNavigation();
      update();
      raise();
      activateWindow();
      return;
    }
  }
  // Reached at the first cell, or when the list has no entry for the cell stepped back to: the
  // page is left backwards.
  measuring_ = false;
  emit sgChangePage(PageActionBack, RunningWorkflow::kind());
  hidePage();
  raise();
  activateWindow();
}

// ---- the instrument

void DisplayUniformityPageView::deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                                            KorvelDevice::DeviceControllerStep step) {
  if (!controller)
    return;
  if (step == 0)
    restart();
  else if (step == 1)
    controller->proceed();
  else if (step == 6)
    onPreviousPageClicked();
}

void DisplayUniformityPageView::deviceControllerModeChanged(KorvelDevice::DeviceController*, const std::string&) {}

void DisplayUniformityPageView::deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController*, bool) {}

void DisplayUniformityPageView::deviceControllerError(KorvelDevice::DeviceController* controller, int code) {
  const bool wasMeasuring = measuring_;
  // Logged, and for every code but the waiting one a step back, which offers
  // the cell again.
  BaseDeviceView::deviceControllerError(controller, code);
  // measuring_ is tested again because the base may already have stepped back and cleared it. A
  // second step would then leave the failed cell for the one before: index 3 to 2, then 2 to 1.
  if (wasMeasuring && measuring_)
    measureCellAgain();
}

// ---- keys and painting

void DisplayUniformityPageView::keyPressEvent(QKeyEvent* event) {
  // Accepted before the measuring test, so keys pressed during a reading are swallowed and do not
  // travel on to a parent widget.
  event->accept();
  if (measuring_)
    return;
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Right)
    onNextPageClicked();
  else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Escape)
    onPreviousPageClicked();
}

void DisplayUniformityPageView::setDiffuserShown(bool shown) {
  diffuserShown_ = shown;
  // repaint draws at once, where update would wait for the event loop; the new surface is painted
  // when this returns.
  repaint();
}

namespace {
bool uniformityLabelValues(const KvCT::Patch& patch, double& luminance, double& temperature) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* xyz = nullptr;
  if (!patch.measuredColor(eIlluminationEmissive, measured) || !measured || !measured->colorValue(KvCT::KvCS_XYZ, xyz) ||
      !xyz || xyz->coordinates().size() < 3)
    return false;
  // The Y of XYZ, at index 1, carries the luminance.
  luminance = xyz->coordinates()[1];
  return measured->colorTemperature(temperature);
}
}  // namespace

QString DisplayUniformityPageView::cellLabel(const QMap<int, KvCT::Patch>& entry, const QFontMetrics& metrics,
                                             int* boxWidth) {
  QString text;
  int width = 0;
  // Goes through the patches in key order and stops at the first without usable values, so a cell
  // with no reading at key 0 yields an empty text.
  const QList<int> keys = entry.keys();
  for (int k = 0; k < keys.size(); ++k) {
    double luminance = 0, temperature = 0;
    if (!uniformityLabelValues(entry[keys[k]], luminance, temperature))
      break;
    // Adding 0.5 before floor rounds to the nearest whole number: 119.6 shows as 120.
    const QString first = tr("Luminance:   %1 cd/m2\n").arg(int(std::floor(luminance + 0.5)));
    // arg replaces the lowest-numbered marker present, so a lone %2 is filled by the single
    // argument.
    const QString second = tr("White Point:  %2 K     ").arg(int(std::floor(temperature + 0.5)));
    text += first + second;
    // The newline is trimmed so that one line is measured, and a fifth is added as margin: 200
    // pixels of text give a box of 240.
    width = int(1.2 * std::max(metrics.horizontalAdvance(first.trimmed()), metrics.horizontalAdvance(second)));
    if (k != keys.size() - 1)
      text += QStringLiteral("\n\n");
  }
  if (boxWidth)
    *boxWidth = width;
  return text;
}

void DisplayUniformityPageView::paintEvent(QPaintEvent* event) {
  BaseDeviceView::paintEvent(event);
  QPainter painter(this);
  if (diffuserShown_) {
    // An empty rectangle withdraws the place while no cell is on show.
    setProperty("instrumentPlace", QRect());
    painter.fillRect(rect(), diffuserColor());
    return;
  }
  painter.fillRect(rect(), Qt::gray);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setPen(Qt::lightGray);
  if (cells_.isEmpty()) {
    setProperty("instrumentPlace", QRect());
    return;
  }
  // Tested with contains first, since operator[] on this non-const map would add a default patch
  // while painting.
  const KvCT::Patch* patch = cellPatches_.contains(patchIndex_) ? &cellPatches_[patchIndex_] : nullptr;
  const int currentRow = patch ? patch->location().row() : -1;
  const int currentColumn = patch ? patch->location().column() : -1;
  QImage picture;
  if (QImage* image = deviceImage(); image && !image->isNull())
    picture = image->scaledToHeight(std::min(cells_.front().rect.height(), image->height()), Qt::SmoothTransformation);
  // The cell painted as the current one is where the user puts the
  // instrument; the simulated user reads it from here.
  QRect asked;
  for (const UniformityCell& cell : cells_)
    if (cell.row == currentRow && cell.column == currentColumn) asked = cell.rect;
  setProperty("instrumentPlace", asked);
  for (const UniformityCell& cell : cells_) {
    QColor fill = Qt::gray;
    // With no patch the row and column are -1, which no cell from cellsFor has, so patch is
    // non-null wherever current is true.
    const bool current = cell.row == currentRow && cell.column == currentColumn;
    if (current && measuring_) {
      KvCT::ColorValue* target = nullptr;
      if (patch->targetColor(KvCT::KvCS_RGB, target) && target && target->coordinates().size() >= 3) {
        const std::vector<double>& rgb = target->coordinates();
        // fromRgbF takes components from 0 to 1. A target of 128 becomes about 0.502, and values
        // outside 0 to 255 are clamped so the colour stays valid.
        fill = QColor::fromRgbF(std::clamp(rgb[0] / 255.0, 0.0, 1.0), std::clamp(rgb[1] / 255.0, 0.0, 1.0),
                                std::clamp(rgb[2] / 255.0, 0.0, 1.0));
      }
    }
    painter.setBrush(QBrush(fill, Qt::SolidPattern));
    painter.drawRect(cell.rect);
    if (current && !measuring_ && !picture.isNull()) {
      const int cx = (cell.rect.left() + cell.rect.right()) / 2;
      const int cy = (cell.rect.top() + cell.rect.bottom()) / 2;
      painter.drawImage(QPoint(cx - picture.width() / 2, cy - picture.height() / 2), picture);
    }
  }
  // The readings of the measured cells.
  QFont font = painter.font();
  // The size follows the cell: a height of 360 gives 20 points. The lower bound matters because
  // setPointSize needs a value above zero, and a very low cell would round down to 0.
  font.setPointSize(std::max(1, cells_.value(std::max(cellIndex_ - 1, 0)).rect.height() / 18));
  painter.setFont(font);
  painter.setPen(Qt::white);
  const QFontMetrics metrics(font);
  if (!model_ || !model_->uniformityInfo())
    return;
  for (const QMap<int, KvCT::Patch>& entry : model_->uniformityInfo()->measurements) {
    if (entry.isEmpty())
      continue;
    const KvCT::PatchLocation& at = entry.first().location();
    // The current cell shows the picture or the patch colour instead, even if it has been read
    // before.
    if (at.row() == currentRow && at.column() == currentColumn)
      continue;
    int boxWidth = 0;
    const QString text = cellLabel(entry, metrics, &boxWidth);
    if (text.isEmpty())
      continue;
    for (const UniformityCell& cell : cells_) {
      if (cell.row != at.row() || cell.column != at.column())
        continue;
      // The box is centred across the cell while the text is left-aligned inside it, so the two
      // lines start at the same x. A 240 pixel box in a 640 pixel cell begins 200 pixels in.
      const QRect box(cell.rect.left() + (cell.rect.width() - boxWidth) / 2, cell.rect.top(), boxWidth,
                      cell.rect.height());
      painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
  }
}
