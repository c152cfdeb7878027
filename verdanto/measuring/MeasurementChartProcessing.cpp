// From an instrument's answer to stored patches: routing by source and chart
// layout, the readings of the selected condition, the page's conditions, one
// patch, a scanned row or a whole reader page, and moving on to the next row,
// page or averaging pass.
#include "MeasurementChart.h"

#include "KvColorRef.h"
#include "KvDeviceCommandResponseRef.h"
#include "KvMeasurementSetRef.h"
#include "Lab2SRGBTransformer.h"
#include "Localize.h"
#include "NavigationBar.h"
#include "TheDeviceSelection.h"

#include <cmath>
#include <stdexcept>

namespace {

// A reference is usable when both the wrapper and its handle are non-null, so a wrapper around
// handle 0 is treated like a null pointer.
bool present(const std::shared_ptr<KvTypeRef>& ref) { return ref && ref->handle() != 0; }

// An attribute's text as a whole number: blanks ignored, anything that is not
// a number reads 0, fractions truncated toward zero.
int64_t attributeNumber(const std::shared_ptr<KvStringRef>& text) {
  if (!text)
    return 0;
  bool ok = false;
  const double value = text->toText().trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? int64_t(std::trunc(value)) : 0;
}

QVector<double> coordinatesOf(const std::shared_ptr<KvArrayRef>& values) {
  QVector<double> out;
  if (!values)
    return out;
  for (double v : values->toDoubles())
    out.append(v);
  return out;
}

bool isHandheldLayout(int32_t layout) { return layout >= 3 && layout <= 6; }

} // namespace

// An answer must match both its source and the chart layout, otherwise it is dropped without a
// message: one from "Qe Sorta" while layout 8 is open reaches no handler. The handlers raise the
// result of processMeasurement themselves.
void MeasurementChart::commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  if (!present(response) || !measurementActive)
    return;
  // A canvas whose isActive callback was not set counts as inactive and takes no readings.
  if (!isActive || !isActive())
    return;
  if (deviceConfiguration == -1)
    return;
  const auto source = response->sourceDeviceName();
  if (!source)
    return;
  // Both handheld names share one handler, which passes the family "Za Dav" on for either. From
  // there the models are told apart by LastUsedZaDav, not by the device name.
  if (source->equals(QStringLiteral("Za Dav")) || source->equals(QStringLiteral("Za Dav 3"))) {
    if (isHandheldLayout(deviceConfiguration))
      handleZaDavCommandResponse(response);
  } else if (source->equals(QStringLiteral("Qe Tarvo"))) {
    if (deviceConfiguration == 8)
      handleQeTarvoCommandReponse(response);
  } else if (source->equals(QStringLiteral("Qe Sorta"))) {
    if (deviceConfiguration == 13 || deviceConfiguration == 14)
      handleQeSortaCommandResponse(response);
  }
}

// Does nothing for the other families, so the shared error exits can call it without asking which
// instrument answered. ResetZaDav2 then returns a second-generation handheld to the first pass its
// condition needs; for other models it returns at once.
void MeasurementChart::signalZaDav(const QString& indicator, const QString& family) {
  if (family != QLatin1String("Za Dav"))
    return;
  KvDeviceHelper::setZaDav2LEDStatus(indicator);
  ResetZaDav2();
}

void MeasurementChart::failAndTell() {
  MeasuringAlerts::beep();
  MeasuringAlerts::showMessage(Localize::klErrorMeasuring());
}

// Turns one answer into stored readings and returns the message for the handler to raise.
// kvNoMessage means either that readings were stored or that the first of two handheld scans
// passed its row check. The early exits come before the selection moves, so the same row or patch
// can be read again.
KvDeviceHelper::DeviceMessages MeasurementChart::processMeasurement(
    const std::shared_ptr<KvDeviceCommandResponseRef>& response, const QString& family) {
  using namespace KvDeviceHelper;
  const bool zaDav = family == QLatin1String("Za Dav");
  const bool sorta = family == QLatin1String("Qe Sorta");
  const bool tarvo = family == QLatin1String("Qe Tarvo");

  // 1. No usable response.
  if (!present(response)) {
    // After a cancel the reader's empty answer is the expected end of the run, so it is reported
    // as cancelled, with no beep or error box.
    if (UserDidCancel && sorta)
      return kvMeasurementCancelled;
    if (zaDav && LastUsedZaDav == 2)
      setZaDav2LEDStatus(QStringLiteral("IndicatorLedFailed"));
    ResetZaDav2();
    failAndTell();
    return kvScanFailed;
  }

  // 2. The measurement set.
  const auto set = response->measurementSet();
  if (!present(set)) {
    if (UserDidCancel && sorta)
      return kvMeasurementCancelled;
    if (zaDav && LastUsedZaDav == 2) {
      // ResetZaDav2 picks the pass anew from the condition, but it returns early when no row is
      // due. Dropping to pass 1 first keeps a half-finished pair of scans from surviving in that
      // case.
      if (TheQeMeasurementPass == 2 || TheQeMeasurementPass == 3)
        setQeMeasurementPass(1);
      ResetZaDav2();
      setZaDav2LEDStatus(QStringLiteral("IndicatorLedFailed"));
      return kvScanFailed;
    }
    failAndTell();
    ResetZaDav2();
    return kvScanFailed;
  }
  const int64_t n = set->measurementCount();

  // 3. Which pass of the handheld's reading this is.
  const int64_t condition = TheDeviceSelection::GetCurrentMMode();
  if (zaDav) {
    // An empty set ends here for the handheld alone; for the other families it falls through to
    // step 6, where the missing Lab readings give kvMessage5.
    if (n == 0) {
      ResetZaDav2();
      return kvScanFailed;
    }
    if (isQeInSpotMode()) {
      setQeMeasurementPass(0);
    } else if (LastUsedZaDav == 3) {
      setQeMeasurementPass(1);
    } else if (condition == 0) {
      if (TheQeMeasurementPass != 0 && TheQeMeasurementPass != 1)
        setQeMeasurementPass(1);
    } else if (condition == 1 || condition == 2) {
      // Pass 3 has to survive this point. Forcing it back to 2 would turn the second scan into
      // another row check, and the row would never be stored.
      if (TheQeMeasurementPass == 0 || TheQeMeasurementPass == 1)
        setQeMeasurementPass(2);
    }
  }

  // 4. The page's conditions. Without a page or chart this is a fault of the
  // caller, not of the reading.
  if (!currentPage || !Grid)
    throw std::logic_error("MeasurementChart.processMeasurement: no chart page on display");
  // A chart never mixes conditions: a reading made under another condition
  // than the one its readings hold is refused, before the page takes it.
  if (zaDav || sorta) {
    const int64_t held = Grid->getMeasuredCondition();
    // A negative held condition refuses nothing. With readings held under condition 0 and
    // condition 1 selected, the answer is refused.
    if (held >= 0 && held != condition) {
      signalZaDav(QStringLiteral("IndicatorLedFailed"), family);
      return kvWrongCondition;
    }
  }
  currentPage->setProperty(QStringLiteral("Profile"), Grid->getTestChartName());
  QString device;
  if (zaDav) {
    if (LastUsedZaDav == 1)
      device = QStringLiteral("ZaDav");
    else if (LastUsedZaDav == 2)
      device = QStringLiteral("ZaDav 2");
    else
      device = IsZaDav3LA() ? QStringLiteral("ZaDav 3 Plus") : QStringLiteral("ZaDav 3");
  } else if (sorta) {
    switch (LastUsedQeSorta) {
      case 1: device = QStringLiteral("QeSorta"); break;
      case 2: device = QStringLiteral("QeSorta XL"); break;
      case 3: device = QStringLiteral("QeSorta 2"); break;
      case 4: device = QStringLiteral("QeSorta 2 XL"); break;
      default: break;
    }
  }
  if (zaDav || sorta) {
    currentPage->setProperty(QStringLiteral("UVMode"), TheDeviceSelection::GetCurrentUVMode(sorta));
    currentPage->setProperty(QStringLiteral("MMode"), QString::number(condition));
    // A reader number outside 1 to 4 leaves the name empty, and the page then keeps the Device
    // property it had.
    if (!device.isEmpty())
      currentPage->setProperty(QStringLiteral("Device"), device);
  } else if (tarvo) {
    currentPage->setProperty(QStringLiteral("Device"), QStringLiteral("QeTarvo"));
    // The table's pages are labelled 0 for both modes whatever is selected, and step 5 likewise
    // takes its readings without matching them against the condition.
    currentPage->setProperty(QStringLiteral("UVMode"), QStringLiteral("0"));
    currentPage->setProperty(QStringLiteral("MMode"), QStringLiteral("0"));
  }

  // 5. The readings of the selected condition.
  QVector<KvColorRefPtr> labs, spectra;
  // Filled together with spectra, not with labs: entry k of both lists gives the position of
  // spectrum k.
  QVector<int64_t> rowNumbers, columnNumbers;
  // Condition 1 gives "M1". A condition outside 0 to 2 leaves this empty, and then every reading
  // counts as a match.
  QString wanted;
  if (condition >= 0 && condition <= 2)
    wanted = QStringLiteral("M%1").arg(condition);
  std::shared_ptr<KvDeviceRef> handheld;
  for (int64_t i = 0; i < n; ++i) {
    const auto measurement = set->measurementAtIndex(i);
    if (!present(measurement))
      continue;
    const auto mode = measurement->mode();
    const bool reflective = mode && (mode->equals(QStringLiteral("Reflective")) || mode->equals(QStringLiteral("REZ")));
    // For the handheld a missing mode counts as not reflective, and one such measurement refuses
    // the whole answer. The other families go on with whatever mode they report.
    if (!reflective && zaDav) {
      signalZaDav(QStringLiteral("IndicatorLedFailed"), family);
      return kvMessage4;
    }
    currentPage->setProperty(QStringLiteral("Mode"), mode ? mode->toText() : QString());
    for (int64_t j = 0; j < measurement->colorCount(); ++j) {
      const auto colour = measurement->colorAtIndex(j);
      if (!present(colour))
        continue;
      const auto space = colour->colorSpace();
      const bool isLab = space && space->equals(QStringLiteral("Lab"));
      const bool isSpectral = !isLab && space && space->equals(QStringLiteral("Spectral"));
      if (!isLab && !isSpectral)
        continue;
      const bool matches = wanted.isEmpty() || colour->attribute(QStringLiteral("Illumination"))->equals(wanted);
      bool accepted = true;
      // A reading of another condition taken for the row check alone: it is
      // not stored, so the page keeps naming the condition of those it holds.
      bool forRowCheckOnly = false;
      if (sorta) {
        accepted = matches;
      } else if (zaDav) {
        if (!present(handheld))
          handheld = getZaDav();
        // In pass 2 the scan only has to prove that the right row was read, so another condition
        // will do unless the device is in a single-reflectance mode. With condition 1 selected, an
        // "M0" reading in "ScanningReflectanceDual" is accepted for the check; in pass 3 the same
        // reading is skipped.
        if (LastUsedZaDav == 2) {
          accepted = matches;
          if (!accepted && TheQeMeasurementPass == 2 && present(handheld)) {
            const auto deviceMode = handheld->mode();
            accepted = !(deviceMode && (deviceMode->equals(QStringLiteral("SingleReflectance")) ||
                                        deviceMode->equals(QStringLiteral("SingleReflectanceDual"))));
            forRowCheckOnly = accepted;
          }
        } else if (LastUsedZaDav == 3) {
          accepted = matches;
        }
      }
      if (!accepted)
        continue;
      const QVector<double> values = coordinatesOf(colour->values());
      if (isLab) {
        labs.append(std::make_shared<KvColorRef>(values, Vantor::kvColorSpaceLab));
        if (forRowCheckOnly)
          continue;
        currentPage->setProperty(QStringLiteral("Geometry"), colour->attribute(QStringLiteral("Geometry"))->toText());
        currentPage->setProperty(QStringLiteral("Observer"), colour->attribute(QStringLiteral("Obs"))->toText());
        currentPage->setProperty(QStringLiteral("Illuminant"), colour->attribute(QStringLiteral("Ill"))->toText());
        currentPage->setProperty(QStringLiteral("Illumination"),
                                 colour->attribute(QStringLiteral("Illumination"))->toText());
        currentPage->setProperty(QStringLiteral("IlluminationMode"),
                                 colour->attribute(QStringLiteral("IlluminationMode"))->toText());
      } else {
        rowNumbers.append(attributeNumber(colour->attribute(QStringLiteral("Row"))));
        columnNumbers.append(attributeNumber(colour->attribute(QStringLiteral("Column"))));
        spectra.append(std::make_shared<KvColorRef>(values, Vantor::kvColorSpaceSpectral));
        currentPage->setProperty(QStringLiteral("Range"), colour->attribute(QStringLiteral("Range"))->toText());
      }
    }
  }

  // 6. Nothing of the selected condition.
  if (labs.isEmpty()) {
    signalZaDav(QStringLiteral("IndicatorLedFailed"), family);
    return kvMessage5;
  }

  // 7. The reader shows the page whose barcode it read. A page number outside
  // the chart means another chart lies in the reader: nothing is stored.
  if (sorta && currentPage->getPageIndex() + 1 != currentSortaPage) {
    const auto shown = Grid->getPageAtIndex(currentSortaPage - 1);
    if (!shown) {
      // The run ends here as after any other page.
      if (SortaActivity)
        SortaActivity(false);
      SortaBusy = false;
      readerStep_ = ReaderStep::Waiting;
      NavigationBar::SetLocked(false);
      return kvWrongTarget;
    }
    setPage(shown);
    ping();
  }

  // 8. The layout; the oldest handheld charts are read as the next model's.
  const int32_t layout = deviceConfiguration == 3 ? 4 : deviceConfiguration;

  // 9. One reading fills the selected patch.
  if (labs.size() == 1) {
    // Step 13 leaves the selection at -1 after a row, so a single reading that follows starts at
    // patch 0.
    if (selectedPatchIndex < 0)
      selectedPatchIndex = 0;
    const QColor display = Vantor::getLab2SRGBTransform()->doTransform(labs.first());
    const bool stored =
        currentPage->setMeasurementForPatchAtID(selectedPatchIndex, labs.first(), display,
                                                spectra.isEmpty() ? KvColorRefPtr() : spectra.first());
    if (!stored) {
      // No patch of the page bears the selection: as a failed reading.
      signalZaDav(QStringLiteral("IndicatorLedFailed"), family);
      return kvScanFailed;
    }
    rowAskedByUser_ = false;
    int64_t next = currentPage->GetNextPatchID(selectedPatchIndex);
    // Past the page's last patch, a further averaging pass starts again on the first page. With 3
    // passes and averaging index 2, 2 + 1 < 3 fails, next stays negative and the selection remains
    // on the last patch.
    if (next < 0 && Grid->getAveragingIndex() + 1 < numberOfAveragingPasses) {
      incrementAveragingIndex();
      setPageIndex(0);
      next = selectedPatchIndex;
    }
    if (next >= 0)
      selectedPatchIndex = next;
    MeasuringAlerts::beep();
    if (zaDav && LastUsedZaDav == 2)
      setZaDav2LEDStatus(QStringLiteral("IndicatorLedSucceeded"));
    return kvNoMessage;
  }

  // 10. A row or a page.
  kvPageGrid::MeasurementCodes code = kvPageGrid::Success;
  bool handheldRow = false;
  switch (layout) {
    case 4:
    case 5:
    case 6: {
      // Selected rows count from 1 and the page's rows from 0, hence the minus 1 below. In pass 2
      // of the second-generation handheld the row is checked but not stored; the scan of pass 3
      // stores it.
      const bool checkOnly = LastUsedZaDav == 2 && TheQeMeasurementPass == 2;
      code = currentPage->setMeasurementsForRowAtIndex(labs, spectra, getSelectedRow() - 1, checkOnly, true);
      handheldRow = true;
      break;
    }
    case 8:
      // commandQeTarvoRow sent this same index as RowToScan, so the selected row must not change
      // between the command and its answer.
      code = currentPage->setMeasurementsForRowAtIndex(labs, spectra, getSelectedRow() - 1, false, false);
      break;
    case 13:
    case 14:
      // A reader's answer covers a page, so each reading is placed by its own row and column
      // numbers and not by the selected row.
      code = currentPage->setMeasurementsByPosition(labs, spectra, rowNumbers, columnNumbers);
      break;
    default:
      break;
  }

  // 11. The two passes of the second-generation handheld.
  if (handheldRow) {
    // Whatever made the check fail, a wrong patch count included, is reported here as a wrong row.
    if (TheQeMeasurementPass == 2) {
      if (code != kvPageGrid::Success) {
        signalZaDav(QStringLiteral("IndicatorLedWrongRow"), family);
        return kvWrongRowMeasured;
      }
      // The row passed its check but holds no new readings yet. Returning before step 13 keeps it
      // selected for the second scan, which direction "2" asks for.
      setQeMeasurementPass(3);
      if (const auto dav = getZaDav(); present(dav))
        dav->SendSetAttributeCommand(QStringLiteral("ScanDirectionKey"), QStringLiteral("2"));
      return kvNoMessage;
    }
    if (TheQeMeasurementPass == 3) {
      // The pass and direction go back to the first scan before the result is looked at, so the
      // handheld is ready for a fresh pair whether this row was stored or has to be repeated.
      setQeMeasurementPass(2);
      if (const auto dav = getZaDav(); present(dav))
        dav->SendSetAttributeCommand(QStringLiteral("ScanDirectionKey"), QStringLiteral("1"));
      if (code != kvPageGrid::Success) {
        ResetZaDav2();
        return kvScanFailed;
      }
    }
  }

  // 12. The chart model's answer.
  switch (code) {
    case kvPageGrid::Success:
      break;
    case kvPageGrid::RowOutOfRange:
      // A cancelled reader run can leave rows that fit nowhere; that is reported as the cancel,
      // not as a failed scan.
      if (UserDidCancel && (layout == 13 || layout == 14))
        return kvMeasurementCancelled;
      signalZaDav(QStringLiteral("IndicatorLedFailed"), family);
      NavigationBar::SetLocked(false);
      return kvScanFailed;
    case kvPageGrid::ColumnMismatch:
      NavigationBar::SetLocked(false);
      signalZaDav(QStringLiteral("IndicatorLedFailed"), family);
      return kvWrongPatchCount;
    case kvPageGrid::WrongRow:
      NavigationBar::SetLocked(false);
      signalZaDav(QStringLiteral("IndicatorLedWrongRow"), family);
      return kvWrongRowMeasured;
  }

  // 13. On to the next row, page or averaging pass. A row the user asked
  // for again is read: the chart, whole again, asks for no other.
  rowAskedByUser_ = false;
  // The reader's row numbers count from 0, the selection from 1. A last row number of 9 is row 10,
  // so the next is 11; on a page of 10 rows that exceeds rows, and the page is done.
  const int64_t nextRow = (layout == 13 || layout == 14) ? rowNumbers.last() + 2 : getSelectedRow() + 1;
  if (nextRow <= rows) {
    selectedPatchIndex = -1;
    setSelectedRow(nextRow);
    if (zaDav)
      setZaDav2LEDStatus(QStringLiteral("IndicatorLedSucceeded"));
    return kvNoMessage;
  }
  // Pages advance before averaging passes. Two pages in two passes run page 0, page 1, then page 0
  // and page 1 again; after that the last page stays shown.
  if (currentPage->getPageIndex() < Grid->getPageCount() - 1) {
    setPageIndex(currentPage->getPageIndex() + 1);
  } else if (Grid->getAveragingIndex() + 1 < getNumberOfAveragingPasses()) {
    incrementAveragingIndex();
    setPageIndex(0);
  }
  doValidate();
  if (layout == 13 || layout == 14) {
    if (SortaActivity)
      SortaActivity(false);
    // handleSortaDeviceChange starts no prescan while SortaBusy is set, so the next page could not
    // be read without this. The step is set directly because the handler's ping() writes the
    // instruction afterwards.
    SortaBusy = false;
    readerStep_ = ReaderStep::Waiting;
  }
  NavigationBar::SetLocked(false);
  // Called after the move to the next page or pass, so the listener finds the new page current and
  // the navigation unlocked.
  if (pageMeasureComplete)
    pageMeasureComplete();
  if (zaDav)
    setZaDav2LEDStatus(QStringLiteral("IndicatorLedSucceeded"));
  return kvNoMessage;
}

// Stores one Lab colour, without a spectrum, in the selected patch and moves the selection on. It
// bypasses processMeasurement, so it raises its own messages and calls ping() itself.
void MeasurementChart::ReceiveOculaMeasurement(const KvColorRefPtr& colour) {
  if (!measurementActive)
    return;
  const auto transform = Vantor::getLab2SRGBTransform();
  if (selectedPatchIndex < 0)
    selectedPatchIndex = 0;
  const QColor display = transform->doTransform(colour);
  // Without a page, or when no patch bears the selected ID, nothing is stored and the selection
  // stays put for another try.
  if (!currentPage || !currentPage->setMeasurementForPatchAtID(selectedPatchIndex, colour, display, KvColorRefPtr())) {
    raiseDeviceMessage(KvDeviceHelper::kvScanFailed);
    return;
  }
  int64_t next = currentPage->GetNextPatchID(selectedPatchIndex);
  if (next < 0 && Grid && Grid->getAveragingIndex() + 1 < numberOfAveragingPasses) {
    incrementAveragingIndex();
    // The new pass starts on the page shown, at its own first patch.
    next = firstPatchID();
  }
  // After the last patch of the last pass next is still negative; the selection then stays, and a
  // further reading goes to that same patch.
  if (next >= 0)
    selectedPatchIndex = next;
  MeasuringAlerts::beep();
  raiseDeviceMessage(KvDeviceHelper::kvNoMessage);
  ping();
}
