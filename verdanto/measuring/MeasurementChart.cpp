// The canvas's state: chart, page, selected row, averaging pass, clearing,
// and the registrations made when it opens and ended when it closes.
#include "MeasurementChart.h"

#include "GraphicsLibrary.h"
#include "KvDeviceCenter.h"
#include "KvDeviceHelper.h"
#include "ZaDav2Status.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cmath>

namespace MeasuringAlerts {
std::function<void()> beep = [] { QApplication::beep(); };
std::function<void(const QString& message)> showMessage = [](const QString& message) {
  QMessageBox box(QMessageBox::NoIcon, QString(), message, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
};
std::function<bool()> shiftKeyDown = [] {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
};
} // namespace MeasuringAlerts

namespace {

// The instrument names the canvas listens to, in registration order.
const char* const kCanvasSources[] = {"Za Dav", "Za Dav 3", "Qe Tarvo", "Qe Sorta"};

} // namespace

MeasurementChart::MeasurementChart(QWidget* parent) : kvCanvas(parent) {}

MeasurementChart::~MeasurementChart() {
  // A canvas that goes without its close event must not stay a receiver of
  // the serial instrument; the device centre forgets its observers itself.
  if (registered_)
    UnregisterOculaReceiver();
}

void MeasurementChart::Open() {
  backgroundColor = getBackgroundColor ? getBackgroundColor() : QColor(0, 0, 0);
  if (averagingIndexChanged)
    averagingIndexChanged(0);
  const QString display = QStringLiteral("measurement display");
  backGroundImage = GraphicsLibrary::NamedImage(QStringLiteral("wallpaper"), QStringLiteral("application"));
  TopLeftGlow = GraphicsLibrary::NamedImage(QStringLiteral("TopLeftGlow"), display);
  TopRightGlow = GraphicsLibrary::NamedImage(QStringLiteral("TopRightGlow"), display);
  BottomLeftGlow = GraphicsLibrary::NamedImage(QStringLiteral("BottomLeftGlow"), display);
  BottomRightGlow = GraphicsLibrary::NamedImage(QStringLiteral("BottomRightGlow"), display);
  LeftGlow = GraphicsLibrary::NamedImage(QStringLiteral("LeftGlow"), display);
  RightGLow = GraphicsLibrary::NamedImage(QStringLiteral("RightGlow"), display);
  TopGlow = GraphicsLibrary::NamedImage(QStringLiteral("TopGlow"), display);
  BottomGlow = GraphicsLibrary::NamedImage(QStringLiteral("BottomGlow"), display);
  deviceConfiguration = -1;
  const auto centre = KvDeviceCenter::sharedCenter();
  for (const char* source : kCanvasSources) {
    centre->registerCommandResponseObserver(this, QString::fromLatin1(source), true);
    centre->registerDeviceObserver(this, QString::fromLatin1(source));
  }
  // A white pixel whose mask lets 100/255 of it through: stretched over a
  // patch it lays a translucent veil.
  screenedImage = QImage(1, 1, QImage::Format_ARGB32);
  screenedImage.fill(QColor(255, 255, 255, 100));
  ValidationStatus = GraphicsLibrary::NamedImage(QStringLiteral("validationstatus"), display);
  PassIcon = GraphicsLibrary::NamedImage(QStringLiteral("pass"), display);
  FailIcon = GraphicsLibrary::NamedImage(QStringLiteral("fail"), display);
  ValidationResultsShowing = false;
  RegisterOculaReceiver();
  registered_ = true;
}

void MeasurementChart::Close() {
  const auto centre = KvDeviceCenter::sharedCenter();
  for (const char* source : kCanvasSources)
    centre->unregisterCommandResponseObserver(this, QString::fromLatin1(source));
  for (const char* source : kCanvasSources)
    centre->unregisterDeviceObserver(this, QString::fromLatin1(source));
  UnregisterOculaReceiver();
  registered_ = false;
}

void MeasurementChart::raiseDeviceMessage(int64_t message) {
  if (DeviceMessage)
    DeviceMessage(message);
}

void MeasurementChart::setMeasurementGrid(const std::shared_ptr<kvChartMeasurementGrid>& chart, int64_t pageIndex) {
  clearAll();
  if (!chart)
    return;
  Grid = chart;
  Grid->setAveragingIndex(getAveragingIndex());
  Grid->setNumberOfAveragingPasses(getNumberOfAveragingPasses());
  ValidationResultsShowing = false;
  deviceConfiguration = Grid->getInstrumentLayoutType();
  CanManuallySelectRow = deviceConfiguration >= 3 && deviceConfiguration <= 6;
  patchHeight = int64_t(std::trunc(Grid->getPatchHeightAbsolute()));
  patchWidth = int64_t(std::trunc(Grid->getPatchWidthAbsolute()));
  if (patchHeight == 0 || patchWidth == 0) {
    patchHeight = 10;
    patchWidth = 12;
  }
  setPageIndex(pageIndex == -1 ? 0 : pageIndex);
  redraw();
  if (measurementActive && readerLayout())
    handleSortaDeviceChange();
}

void MeasurementChart::setMeasurementActive(bool active) {
  const bool switchedOn = active && !measurementActive;
  measurementActive = active;
  if (!switchedOn)
    return;
  // The reader reports a page only when one goes in or comes out: a page
  // that lies in it already is read now, as a page inserted from here on.
  if (readerLayout())
    handleSortaDeviceChange();
  showInstruction();
}

void MeasurementChart::setCancelled(bool cancelled) {
  UserDidCancel = cancelled;
  if (cancelled && readerLayout() &&
      (readerStep_ == ReaderStep::Prescanning || readerStep_ == ReaderStep::Measuring))
    setReaderStep(ReaderStep::Cancelling);
}

void MeasurementChart::setPageIndex(int64_t index) {
  if (!Grid)
    return;
  setPage(Grid->getPageAtIndex(index));
}

int64_t MeasurementChart::firstPatchID() const {
  if (!currentPage)
    return 0;
  for (int64_t r = 0; r < currentPage->getRowCount(); ++r)
    for (int64_t c = 0; c < currentPage->getColumnCount(); ++c)
      if (const auto patch = currentPage->getPatchAtGridPosition(r, c))
        return patch->getIndex();
  return 0;
}

void MeasurementChart::setPage(const std::shared_ptr<kvPageGrid>& page) {
  setSelectedRow(1);
  currentPage = page;
  // The chart numbers its patches across all pages: a new page starts at its
  // own first patch, not at an identifier that lies on another page.
  selectedPatchIndex = firstPatchID();
  if (!page) {
    if (pageNumberChanged)
      pageNumberChanged(0, 0);
    ping();
    return;
  }
  columns = page->getColumnCount();
  rows = page->getRowCount();
  if (pageNumberChanged)
    pageNumberChanged(page->getPageIndex() + 1, Grid ? Grid->getPageCount() : 0);
  setSelectedRow(1);
  if (RowSelected)
    RowSelected(page->getDisplayRowNumberOfRowAtIndex(getSelectedRow()));
  ping();
}

int64_t MeasurementChart::getCurrentPageIndex() const { return currentPage ? currentPage->getPageIndex() : 0; }

int64_t MeasurementChart::getPageCount() const { return Grid ? Grid->getPageCount() : 0; }

void MeasurementChart::setSelectedRow(int64_t row) {
  if (row == theSelectedRow)
    return;
  theSelectedRow = row;
  if (!currentPage) {
    if (RowSelected)
      RowSelected(-1);
    return;
  }
  if (RowSelected)
    RowSelected(currentPage->getDisplayRowNumberOfRowAtIndex(row));
  ZaDav2Updated();
}

void MeasurementChart::setAveragingIndex(int64_t index) {
  averagingIndex = index;
  if (averagingIndexChanged)
    averagingIndexChanged(index);
  if (Grid)
    Grid->setAveragingIndex(index);
}

void MeasurementChart::incrementAveragingIndex() { setAveragingIndex(getAveragingIndex() + 1); }

void MeasurementChart::setNumberOfAveragingPasses(int64_t count) {
  numberOfAveragingPasses = count;
  if (Grid)
    Grid->setNumberOfAveragingPasses(count);
}

bool MeasurementChart::measurementComplete() const { return Grid ? Grid->MeasurementComplete() : false; }

void MeasurementChart::clearAll() {
  columns = 0;
  rows = 0;
  currentPage.reset();
  Grid.reset();
  patchHeight = 0;
  patchWidth = 0;
  setAveragingIndex(0);
  wasImported = false;
  loadedAskingNoRow_ = false;
  rowAskedByUser_ = false;
}

void MeasurementChart::clearAllMeasurements() {
  ValidationResultsShowing = false;
  if (Grid)
    Grid->clearAllPassMeasurements();
  setSelectedRow(1);
  setAveragingIndex(0);
  wasImported = false;
  // Measuring starts again at the chart's first row, which is on its first
  // page, not at the first row of the page the last measurement left shown.
  if (Grid && currentPage && getCurrentPageIndex() != 0)
    setPageIndex(0);
  ping();
  prepareFirstRow();
}

void MeasurementChart::clearAllMeasurementsForLoad() {
  handheldHeld_ = true;
  clearAllMeasurements();
  handheldHeld_ = false;
  loadedAskingNoRow_ = true;
}

bool MeasurementChart::goOnFromFirstRowWithoutReadings() {
  if (!Grid || Grid->MeasurementComplete())
    return false;
  for (int64_t p = 0; p < Grid->getPageCount(); ++p) {
    const auto page = Grid->getPageAtIndex(p);
    for (int64_t r = 0; page && r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c) {
        const auto patch = page->getPatchAtGridPosition(r, c);
        if (!patch || patch->getMeasuredValue())
          continue;
        // The rows read from now on complete the file's chart, which a
        // save then keeps whole.
        wasImported = false;
        loadedAskingNoRow_ = false;
        if (!currentPage || currentPage->getPageIndex() != p)
          setPageIndex(p);
        setSelectedRow(r + 1);
        ping();
        prepareFirstRow();
        return true;
      }
  }
  return false;
}

void MeasurementChart::clearPageMeasurements() {
  if (currentPage)
    currentPage->clearMeasurements();
  ValidationResultsShowing = false;
  setSelectedRow(1);
  wasImported = false;
  ping();
  prepareFirstRow();
}

void MeasurementChart::prepareFirstRow() {
  // The handheld is told of the row to scan again, as when measuring began:
  // without it the instrument goes on waiting for the row it last finished.
  // The table and the reader measure by themselves; they need no such word.
  if (deviceConfiguration < 3 || deviceConfiguration > 6 || handheldHeld_)
    return;
  if (KvDeviceHelper::LastUsedZaDav == 2)
    ResetZaDav2();
  else
    ZaDav2Updated();
}

void MeasurementChart::setQeMeasurementPass(int64_t pass) {
  if (pass == TheQeMeasurementPass)
    return;
  TheQeMeasurementPass = pass;
  ZaDav2Status::SetStatus(pass);
}
