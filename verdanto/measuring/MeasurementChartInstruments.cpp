// The per-family conversations of the canvas: the handheld instrument's
// answers, its two-pass row reading and indicator; the chart reader's
// prescan, size check and page measurement; device changes; the refresh.
#include "MeasurementChart.h"

#include "App.h"
#include "KvDeviceCommandResponseRef.h"
#include "KvDeviceRef.h"
#include "KvDeviceCommandRef.h"
#include "Localize.h"
#include "NavigationBar.h"
#include "TarvoCoordinate.h"
#include "TheDeviceSelection.h"
#include "ZaDav2Status.h"

#include <cmath>

namespace {

bool presentDevice(const std::shared_ptr<KvDeviceRef>& device) { return device && device->handle() != 0; }

// A whole number from an instrument's text: blanks ignored, anything that is
// not a number reads 0, truncated toward zero.
int64_t instrumentNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? int64_t(std::trunc(value)) : 0;
}

QString textOf(const std::shared_ptr<KvStringRef>& text) { return text ? text->toText() : QString(); }

} // namespace

// ---- Handheld ------------------------------------------------------------------

void MeasurementChart::handleZaDavCommandResponse(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  if (!response || response->handle() == 0 || !measurementActive)
    return;
  const auto device = KvDeviceHelper::getZaDav();
  if (!presentDevice(device))
    return;
  if (!device->calibrated()) {
    raiseDeviceMessage(KvDeviceHelper::kvNeedsCalibration);
    return;
  }
  if (takestatus) {
    takestatus = false;
    ZaDav2SignalLight();
  }
  if (response->commandName().compare(QLatin1String("Measure"), Qt::CaseInsensitive) == 0) {
    takestatus = true;
    if (loadedAskingNoRow_) {
      // A row the handheld was asked for before the load (the file read
      // whole or not): the file's values stay, and a box for each such
      // reading would only repeat itself.
      qInfo("A reading after the load was refused: the chart holds the loaded file, and no row was asked for.");
      return;
    }
    if (noRowDue()) {
      // A chart read whole asked for none: the scan is the user's over a
      // print whose readings the chart holds already. The user is told, as
      // of every scan turned away; the readings stay.
      qInfo("A reading over a chart read whole was refused: no row was asked for.");
      raiseDeviceMessage(KvDeviceHelper::kvChartReadWhole);
      return;
    }
    const auto result = processMeasurement(response, QStringLiteral("Za Dav"));
    raiseDeviceMessage(result);
    ping();
  }
}

bool MeasurementChart::noRowDue() const { return Grid && Grid->MeasurementComplete() && !rowAskedByUser_; }

void MeasurementChart::ZaDav2Updated() {
  if (!measurementActive || deviceConfiguration < 3 || deviceConfiguration > 6 || !Grid || handheldHeld_)
    return;
  // Shown again, another condition or a calibration: a chart read whole
  // asks the handheld for nothing.
  if (noRowDue())
    return;
  loadedAskingNoRow_ = false;
  const auto device = KvDeviceHelper::getZaDav();
  if (!presentDevice(device))
    return;
  const QString columnsText = QString::number(Grid->getNumberPatchColumns());
  // A mode asked of the handheld and still on its way is the one it is
  // going to measure in: a step that takes strips back from a spot-measuring
  // workflow says so at once, not "Spot Measurement Mode" until the
  // handheld answers.
  const QString mode = TheDeviceSelection::HandheldModeToCome(device);
  const auto isMode = [&mode](const char* name) { return mode.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  if (isMode("SingleReflectanceDual") || isMode("SingleReflectance")) {
    setQeMeasurementPass(0);
  } else if (KvDeviceHelper::LastUsedZaDav == 3) {
    device->SendSetAttributeCommand(QStringLiteral("RecognitionKey"), QStringLiteral("RecognitionPosition"));
    device->SendSetAttributeCommand(QStringLiteral("PatchesPerLine"), columnsText);
    setQeMeasurementPass(1);
  } else if (KvDeviceHelper::LastUsedZaDav != 2) {
    setQeMeasurementPass(1);
  } else {
    device->SendSetAttributeCommand(QStringLiteral("RecognitionKey"), QStringLiteral("RecognitionPosition"));
    device->SendSetAttributeCommand(QStringLiteral("PatchesPerLine"), columnsText);
    if (isMode("ScanningReflectanceDual")) {
      device->SendSetAttributeCommand(QStringLiteral("ScanDirectionKey"), QStringLiteral("1"));
      setQeMeasurementPass(2);
    } else {
      setQeMeasurementPass(1);
    }
  }
  // Shown again even when unchanged: another panel may have opened since.
  ZaDav2Status::SetStatus(TheQeMeasurementPass);
}

void MeasurementChart::ResetZaDav2() {
  const auto device = KvDeviceHelper::getZaDav();
  if (!measurementActive || KvDeviceHelper::LastUsedZaDav != 2 || noRowDue())
    return;
  if (TheDeviceSelection::GetCurrentMMode() != 0) {
    setQeMeasurementPass(2);
    if (presentDevice(device))
      device->SendSetAttributeCommand(QStringLiteral("ScanDirectionKey"), QStringLiteral("1"));
  } else {
    setQeMeasurementPass(1);
  }
  ZaDav2Updated();
}

void MeasurementChart::ZaDav2SignalLight() {
  const auto device = KvDeviceHelper::getZaDav();
  if (!presentDevice(device) || KvDeviceHelper::LastUsedZaDav != 2)
    return;
  const auto direction = device->GetAttribute(QStringLiteral("ScanDirectionKey"));
  if (!direction || !direction->equals(QStringLiteral("2")))
    return;
  const auto last = device->GetAttribute(QStringLiteral("LastScanDirectionKey"));
  switch (instrumentNumber(textOf(last))) {
    case 0:
    case -1:
      KvDeviceHelper::setZaDav2LEDStatus(QStringLiteral("IndicatorLedWait4RightScan"));
      break;
    case 1:
      KvDeviceHelper::setZaDav2LEDStatus(QStringLiteral("IndicatorLedWait4LeftScan"));
      break;
    default:
      break;
  }
}

// ---- Scanning table --------------------------------------------------------------

void MeasurementChart::measureQeTarvoChart() {
  if (!measurementActive)
    return;
  UserDidCancel = false;
  commandQeTarvoRow();
}

void MeasurementChart::commandQeTarvoRow() {
  if (!measurementActive)
    return;
  const auto table = KvDeviceHelper::getQeTarvo();
  if (!presentDevice(table))
    return;
  const auto& topLeft = TarvoCoordinate::TopLeftPosition;
  const auto& bottomLeft = TarvoCoordinate::BottomLeftPosition;
  const auto& bottomRight = TarvoCoordinate::BottomRightPosition;
  // The table scans only the grid the three taught corners span: without
  // all three it would read somewhere else, so the user is sent to set-up.
  if (!topLeft || !bottomLeft || !bottomRight) {
    NavigationBar::SetLocked(false);
    raiseDeviceMessage(KvDeviceHelper::kvTableNeedsSetup);
    return;
  }
  auto measure = std::make_shared<KvDeviceCommandRef>(QStringLiteral("Measure"));
  measure->setArgument(QStringLiteral("TopLeftX"), topLeft->getX());
  measure->setArgument(QStringLiteral("TopLeftY"), topLeft->getY());
  measure->setArgument(QStringLiteral("BotLeftX"), bottomLeft->getX());
  measure->setArgument(QStringLiteral("BotLeftY"), bottomLeft->getY());
  measure->setArgument(QStringLiteral("BotRightX"), bottomRight->getX());
  measure->setArgument(QStringLiteral("BotRightY"), bottomRight->getY());
  measure->setArgument(KvStringRef::fromText(QStringLiteral("Rows")), KvStringRef::fromNumber(double(rows)));
  measure->setArgument(KvStringRef::fromText(QStringLiteral("Columns")), KvStringRef::fromNumber(double(columns)));
  measure->setArgument(QStringLiteral("RowToScan"), QString::number(getSelectedRow() - 1));
  if (tarvoMeasuring)
    tarvoMeasuring(true);
  table->doCommand(measure);
}

void MeasurementChart::resetQeTarvo() {
  if (!measurementActive)
    return;
  if (tarvoMeasuring)
    tarvoMeasuring(false);
  KvDeviceHelper::SetHomePosition(QStringLiteral("SetToHomePosition"));
  NavigationBar::SetLocked(false);
}

void MeasurementChart::handleQeTarvoCommandReponse(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  if (!measurementActive)
    return;
  const int64_t pageBefore = getCurrentPageIndex();
  const int64_t rowBefore = getSelectedRow();
  const QString name = response->commandName();
  if (name.compare(QLatin1String("measure"), Qt::CaseInsensitive) != 0 || !KvDeviceHelper::isMine(response) ||
      response->code() != 0)
    return;
  const auto result = processMeasurement(response, QStringLiteral("Qe Tarvo"));
  raiseDeviceMessage(result);
  ping();
  if (result != KvDeviceHelper::kvNoMessage && result != KvDeviceHelper::kvScanFailed &&
      result != KvDeviceHelper::kvMessage4 && result != KvDeviceHelper::kvMessage5) {
    NavigationBar::SetLocked(false);
    resetQeTarvo();
    return;
  }
  if (getCurrentPageIndex() != pageBefore || getSelectedRow() == rowBefore) {
    // The page or the whole chart is done: the table has stopped, and there
    // is nothing left to cancel.
    if ((getCurrentPageIndex() != pageBefore || measurementComplete()) && tarvoMeasuring)
      tarvoMeasuring(false);
    return;
  }
  if (UserDidCancel) {
    resetQeTarvo();
    clearPageMeasurements();
    UserDidCancel = false;
    return;
  }
  commandQeTarvoRow();
}

// ---- Chart reader ----------------------------------------------------------------

void MeasurementChart::handleSortaDeviceChange() {
  if (!measurementActive || KvDeviceHelper::SortaBusy || !KvDeviceHelper::isChartInSorta())
    return;
  KvDeviceHelper::hasCancelledSorta = false;
  KvDeviceHelper::SortaBusy = true;
  // A new run: a cancel of an earlier one must not silence this one.
  UserDidCancel = false;
  setReaderStep(ReaderStep::Prescanning);
  KvDeviceHelper::triggerSortaPrescan();
}

void MeasurementChart::setReaderStep(ReaderStep step) {
  readerStep_ = step;
  showInstruction();
}

QString MeasurementChart::readerInstruction() const {
  switch (readerStep_) {
    case ReaderStep::Prescanning:
      return Localize::lookup(QStringLiteral("MeasurementChart.klReaderPrescanning"),
                              QStringLiteral("The chart reader is reading the page's layout..."));
    case ReaderStep::Measuring:
      return Localize::lookup(QStringLiteral("MeasurementChart.klReaderMeasuring"),
                              QStringLiteral("The chart reader is measuring page %1..."))
          .replace(QLatin1String("%1"), QString::number(KvDeviceHelper::currentSortaPage));
    case ReaderStep::Cancelling:
      return Localize::lookup(QStringLiteral("MeasurementChart.klReaderCancelling"),
                              QStringLiteral("Cancelling the chart reader's measurement..."));
    case ReaderStep::Waiting:
      break;
  }
  const auto reader = KvDeviceHelper::getQeSorta();
  if (!presentDevice(reader) || !reader->connected())
    return Localize::lookup(QStringLiteral("MeasurementChart.klReaderConnect"),
                            QStringLiteral("Connect the chart reader to measure this chart."));
  if (getPageCount() > 1)
    return Localize::lookup(QStringLiteral("MeasurementChart.klReaderInsertPage"),
                            QStringLiteral("Insert page %1 of the chart into the chart reader."))
        .replace(QLatin1String("%1"), QString::number(getCurrentPageIndex() + 1));
  return Localize::lookup(QStringLiteral("MeasurementChart.klReaderInsertChart"),
                          QStringLiteral("Insert the chart into the chart reader."));
}

void MeasurementChart::showInstruction() {
  // One line serves every open measuring step: only the canvas that measures
  // writes it.
  if (!measurementActive || !Grid)
    return;
  if (measurementComplete() || deviceConfiguration == 8)
    ZaDav2Status::SetText(QString());
  else if (readerLayout())
    ZaDav2Status::SetText(readerInstruction());
}

void MeasurementChart::handleQeSortaCommandResponse(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  if (!measurementActive)
    return;
  const int64_t code = response->code();
  const QString name = response->commandName().toLower();
  const auto reader = KvDeviceHelper::getQeSorta();
  if (!presentDevice(reader) || !KvDeviceHelper::isMine(response))
    return;
  if (name == QLatin1String("cancelmeasure")) {
    KvDeviceHelper::SortaBusy = false;
    setReaderStep(ReaderStep::Waiting);
  } else if (name == QLatin1String("prescan")) {
    if (code != 0) {
      if (SortaActivity)
        SortaActivity(false);
      setReaderStep(ReaderStep::Waiting);
      raiseDeviceMessage(KvDeviceHelper::kvPrescanFailed);
      KvDeviceHelper::SortaBusy = false;
      NavigationBar::SetLocked(false);
      return;
    }
    const int64_t rowsRead = instrumentNumber(textOf(reader->GetAttribute(QStringLiteral("NumberOfRows"))));
    const int64_t columnsRead = instrumentNumber(textOf(reader->GetAttribute(QStringLiteral("NumberOfColumns"))));
    const QString barcode = textOf(reader->GetAttribute(QStringLiteral("BarcodeText")));
    KvDeviceHelper::currentSortaPage = instrumentNumber(barcode.section(QLatin1Char(' '), 0, 0));
    // A page number that is no page of this chart is another chart.
    const bool pageOfChart =
        Grid && KvDeviceHelper::currentSortaPage >= 1 && KvDeviceHelper::currentSortaPage <= Grid->getPageCount();
    if (rowsRead != rows || columnsRead != columns || !pageOfChart) {
      KvDeviceHelper::CancelSorta();
      setReaderStep(ReaderStep::Cancelling);
      raiseDeviceMessage(KvDeviceHelper::kvWrongTarget);
      return;
    }
    if (SortaActivity)
      SortaActivity(true);
    NavigationBar::SetLocked(true);
    setReaderStep(ReaderStep::Measuring);
    KvDeviceHelper::TriggerSortaMeasurePage();
  } else if (name == QLatin1String("measure")) {
    if (code != 0) {
      NavigationBar::SetLocked(false);
      readerStep_ = ReaderStep::Waiting;
      clearPageMeasurements();
      if (!UserDidCancel)
        raiseDeviceMessage(KvDeviceHelper::kvScanFailed);
      KvDeviceHelper::SortaBusy = false;
      if (SortaActivity)
        SortaActivity(false);
      ping();
    } else if (KvDeviceHelper::hasCancelledSorta) {
      KvDeviceHelper::hasCancelledSorta = false;
      readerStep_ = ReaderStep::Waiting;
      clearPageMeasurements();
      ping();
    } else {
      const auto result = processMeasurement(response, QStringLiteral("Qe Sorta"));
      raiseDeviceMessage(result);
      ping();
    }
  }
}

// ---- Device changes and refresh --------------------------------------------------

void MeasurementChart::deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) {
  Q_UNUSED(event)
  if (!presentDevice(device) || !measurementActive || deviceConfiguration == -1)
    return;
  const auto name = device->name();
  if (!name)
    return;
  if (name->equals(QStringLiteral("Za Dav")) || name->equals(QStringLiteral("Za Dav 3"))) {
    const bool handheldChart = deviceConfiguration >= 3 && deviceConfiguration <= 6;
    const bool follows = name->equals(QStringLiteral("Za Dav 3")) || KvDeviceHelper::LastUsedZaDav == 2;
    if (!handheldChart || !follows)
      return;
    const QString mode = textOf(device->mode());
    if (mode.compare(lastZaDavMode, Qt::CaseInsensitive) != 0)
      ZaDav2Updated();
    lastZaDavMode = mode;
  } else if (name->equals(QStringLiteral("Qe Sorta"))) {
    if (readerLayout()) {
      handleSortaDeviceChange();
      // Connected or gone: the waiting line says which.
      showInstruction();
    }
  }
}

void MeasurementChart::ping() {
  redraw();
  doValidate();
  raiseDeviceMessage(KvDeviceHelper::kvNoMessage);
  if (App* app = App::instance())
    app->Event_EnableMenuItems();
  showInstruction();
}
