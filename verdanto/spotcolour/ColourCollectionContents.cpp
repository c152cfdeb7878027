/*
 * Shows a colour collection as a table that can be edited, and adds readings from a handheld
 * instrument and from Ocula to it. Row i stands for entry i, so row numbers serve directly as
 * collection indexes. Handheld readings run from commandResponseReceived through
 * ProcessMeasurement to addLab and addColour; typed changes arrive in onCellAction. Additions and
 * removals are saved before the table follows, and a file that does not read back equal is
 * reported by the refused signal. Opening the table registers it with the device center, and Close
 * takes it off again.
 */
#include "ColourCollectionContents.h"

#include "Errors.h"
#include "Extensions.h"
#include "KvDeviceCenter.h"
#include "KvDeviceCommandResponseRef.h"
#include "KvDeviceRef.h"
#include "KvMeasurementColorRef.h"
#include "KvMeasurementRef.h"
#include "KvMeasurementSetRef.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "TheDeviceSelection.h"
#include "Vantor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Used both to register and to unregister, so the names given to the device center match.
const QString kZaDav = QStringLiteral("Za Dav");
const QString kZaDav3 = QStringLiteral("Za Dav 3");

// "##0.00" or "-##0.00", always with two decimals, so that the numbers of a
// column line up: -7.00 beside -6.98, not -7.
QString labText(double value, bool signedValue) {
  return Extensions::FormatNumber(value, signedValue ? QStringLiteral("-##0.00") : QStringLiteral("##0.00"));
}

// A null array gives an empty list, which the test for three values in ProcessMeasurement then
// drops.
QVector<double> doublesOf(const std::shared_ptr<KvArrayRef>& values) {
  QVector<double> out;
  if (values)
    for (double v : values->toDoubles())
      out.append(v);
  return out;
}

// A refused reading: failure light, beep and the message.
KvDeviceHelper::DeviceMessages refuse(const QString& message) {
  KvDeviceHelper::setZaDav2LEDStatus(QStringLiteral("IndicatorLedFailed"));
  MeasuringAlerts::beep();
  MeasuringAlerts::showMessage(message);
  return KvDeviceHelper::kvScanFailed;
}

}  // namespace

ColourCollectionContents::ColourCollectionContents(QWidget* parent) : kvListBox(parent) {
  setColumnCount(5);
  setMultipleSelection(true);
  CellBackgrounPaint = [this](QPainter& g, int row, int column) { return paintSample(g, row, column); };
  // Long names, and values such as -100.00, are drawn whole, condensed.
  condenseLongText = true;
  CellKeyDown = [this](int row, int column, QKeyEvent* key) { return onKey(row, column, key); };
  connect(this, &kvListBox::Open, this, &ColourCollectionContents::onOpen);
  connect(this, &kvListBox::CellAction, this, &ColourCollectionContents::onCellAction);
}

// The device center was given this object as an observer, so it must be taken off before the
// object goes, even if nobody called Close.
ColourCollectionContents::~ColourCollectionContents() { Close(); }

void ColourCollectionContents::onOpen() {
  setHeading(QStringList{QStringLiteral(" "), Localize::klName(), Localize::klLabL(), Localize::klLabA(),
                         Localize::klLabB()}
                 .join(QLatin1Char('\t')));
  setHasHeading(true);
  // A click on a heading never sorts: row i must stay entry i.
  horizontalHeader()->setSectionsClickable(false);
  setSortingEnabled(false);
  RegisterOculaReceiver();
  auto center = KvDeviceCenter::sharedCenter();
  center->registerCommandResponseObserver(this, kZaDav, true);
  center->registerCommandResponseObserver(this, kZaDav3, true);
  registered_ = true;
}

void ColourCollectionContents::Close() {
  // Makes Close harmless when the table was not opened or was closed before, as when the
  // destructor follows an explicit call.
  if (!registered_)
    return;
  registered_ = false;
  auto center = KvDeviceCenter::sharedCenter();
  center->unregisterCommandResponseObserver(this, kZaDav);
  center->unregisterCommandResponseObserver(this, kZaDav3);
  UnregisterOculaReceiver();
}

kvNamedColourPtr ColourCollectionContents::colourAt(int row) const {
  if (row < 0 || row >= RowCount())
    return nullptr;
  // A row without a colour tag gives null too, because QVariant::value then returns a
  // default-built pointer.
  return RowTag(row).value<kvNamedColourPtr>();
}

void ColourCollectionContents::SetCollection(const std::shared_ptr<ColourCollection>& collection) {
  myCollection = collection;
  DisplayCollection();
}

void ColourCollectionContents::DisplayCollection() {
  DeleteAllRows();
  if (!myCollection)
    return;
  // Passing false only shows the colours; true would append each one to the collection again and
  // save it.
  for (int64_t i = 0; i < myCollection->Count(); ++i)
    addColour(myCollection->GetItemAtIndex(i), false);
}

// The colour must have a Lab: addColour returns before this call if there is none, and
// onCellAction calls it just after setting one. A coordinate missing from the list is shown as
// zero.
void ColourCollectionContents::showValues(int row, const kvNamedColourPtr& colour) {
  setCellTag(row, 0, colour->getSimulation());
  setCellText(row, 1, colour->getName());
  const QVector<double> lab = colour->getLab()->getCoordinates();
  setCellText(row, 2, labText(lab.value(0), false));
  setCellText(row, 3, labText(lab.value(1), true));
  setCellText(row, 4, labText(lab.value(2), true));
}

// Tells the user through the signal as well as the caller through the result, so callers just
// return on true. onCellAction tests the same condition without the signal.
bool ColourCollectionContents::refusesChanges() {
  const QString why = myCollection ? myCollection->keptAsItIs() : QString();
  if (why.isEmpty())
    return false;
  emit refused(why);
  return true;
}

void ColourCollectionContents::addColour(const kvNamedColourPtr& colour, bool addToCollection) {
  if (!colour)
    return;
  if (addToCollection) {
    if (!myCollection)
      throw vdt::shell::MissingObjectException("no collection to add the colour to");
    // The row is added below only if the collection accepted and saved the colour.
    if (refusesChanges() || !saved([&] { myCollection->addNamedColour(colour, true); }))
      return;
  }
  AddRow({QString(), colour->getName()});
  const int row = LastIndex();
  setRowTag(row, QVariant::fromValue(colour));
  setCellTag(row, 0, colour->getSimulation());
  // A colour without Lab keeps its row with sample and name, but gets no numbers and no cells to
  // edit.
  if (!colour->getLab())
    return;
  showValues(row, colour);
  // The colours of a collection kept as it is are shown, not edited.
  if (!myCollection || myCollection->keptAsItIs().isEmpty())
    for (int column = 1; column <= 4; ++column)
      setCellType(row, column, TypeEditable);
  // A colour just added is shown, however long the collection.
  if (addToCollection)
    scrollToItem(item(row, 1));
  emit passSelectionChanged();
}

void ColourCollectionContents::addLab(const KvColorRefPtr& lab, bool selectRow) {
  // Asked here already, so that a collection that takes no changes costs no name lookup.
  if (!myCollection || !lab || refusesChanges())
    return;
  const QString name = Vantor::LookupCentroidNameFromLab(lab);
  addColour(std::make_shared<kvNamedColour>(lab, name, true), true);
  if (selectRow)
    setListIndex(LastIndex());
}

void ColourCollectionContents::removeSelectedColour() {
  if (ListIndex() < 0 || !myCollection || refusesChanges())
    return;
  // Goes from the last row to the first, so a removal does not shift rows still to be visited.
  // With rows 1 and 3 selected, 3 goes first and 1 stays in place; forwards, removing 1 would turn
  // 3 into 2.
  for (int row = RowCount() - 1; row >= 0; --row) {
    if (!Selected(row))
      continue;
    // Each removal is saved by itself; the first that fails ends the loop, and the rows already
    // removed stay removed.
    if (!saved([&] { myCollection->removeColourAtIndex(row, true); }))
      return;
    RemoveRow(row);
  }
}

void ColourCollectionContents::onCellAction(int row, int column) {
  // The updating flag keeps cell texts written back below from being handled as new edits.
  if (updating || !myCollection || row < 0 || row >= RowCount() || column == 0 ||
      !myCollection->keptAsItIs().isEmpty())
    return;
  // This is the object the collection itself holds. Changing it in place does not mark the
  // collection dirty, which is why the save at the end is forced.
  const kvNamedColourPtr colour = colourAt(row);
  if (!colour)
    return;
  updating = true;
  // The flag is reset by a destructor because saved lets some exceptions through; left set, it
  // would make the table ignore every later edit.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{updating};
  const QString text = CellText(row, column);
  bool labChanged = false;
  QVector<double> coords = colour->getLab() ? colour->getLab()->getCoordinates() : QVector<double>{};
  if (column == 1) {
    if (text.compare(colour->getName(), Qt::CaseInsensitive) != 0)
      colour->setName(text);
  } else if (column >= 2 && column <= 4 && coords.size() >= 3) {
    const int index = column - 2;
    // L runs from 0 to 100, a and b from -128 to 128, limits included. Typing 101 for L puts the
    // former number back in the cell and leaves the colour as it was.
    const double low = index == 0 ? 0 : -128, high = index == 0 ? 100 : 128;
    const double value = Extensions::LeadingNumber(text);
    if (value < low || value > high) {
      setCellText(row, column, labText(coords[index], index != 0));
    } else {
      coords[index] = value;
      labChanged = true;
    }
  }
  if (labChanged) {
    // The colour gets the number as typed, and showValues then refreshes the sample and the texts:
    // 45.678 goes into the Lab, while the cell shows 45.68.
    colour->updatelab(std::make_shared<KvColorRef>(coords, Vantor::kvColorSpaceLab));
    showValues(row, colour);
  }
  // Written whatever changed, also after a refused number.
  saved([&] { myCollection->Save(true); });
}

// Only a failed read-back becomes a message and false; other save failures pass through to the
// caller.
bool ColourCollectionContents::saved(const std::function<void()>& change) {
  try {
    change();
    return true;
  } catch (const vdt::shell::ReadBackFailedException& failure) {
    // The file keeps what it held and the collection stays unsaved: the
    // user hears why, as for a collection kept as it is.
    emit refused(QStringLiteral("The collection could not be saved: %1").arg(QString::fromUtf8(failure.what())));
    return false;
  }
}

bool ColourCollectionContents::onKey(int row, int column, QKeyEvent* key) {
  if (row < 0 || row >= RowCount())
    return false;
  // Qt usually reports Shift+Tab as Backtab, but Tab with the Shift modifier is accepted as well.
  const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
  if (!back && key->key() != Qt::Key_Tab)
    return false;
  int next = back ? column - 1 : column + 1;
  // Tab runs round columns 1 to 4 within the row and never enters the sample: from 4 it goes on to
  // 1, and backwards from 1 to 4.
  if (next < 1)
    next = 4;
  if (next > 4)
    next = 1;
  EditCell(row, next, false);
  return true;
}

bool ColourCollectionContents::paintSample(QPainter& g, int row, int column) {
  if (column != 0 || row < 0 || row >= RowCount())
    return false;
  const QRect box(1, 1, g.device()->width() - 2, DefaultRowHeight() - 2);
  g.fillRect(box, CellTag(row, 0).value<QColor>());
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(Qt::NoBrush);
  // With a pen one pixel wide, drawRect reaches one pixel past the rectangle to the right and
  // below; the adjustment keeps the frame on the filled box.
  g.drawRect(box.adjusted(0, 0, -1, -1));
  return true;
}

void ColourCollectionContents::commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  if (!response || !measurementActive)
    return;
  const QString command = response->commandName();
  const auto handheld = KvDeviceHelper::getZaDav();
  if (!handheld)
    return;
  if (!myCollection) {
    // Nowhere to keep it: the page says once what to do, and neither the
    // instrument's light nor a box per reading holds the user up, so the
    // readings after a collection is chosen come in as ever.
    if (command == QLatin1String("Measure") && handheld->calibrated())
      emit readingNotKept();
    return;
  }
  // Tested before the command is looked at, so any response from an uncalibrated handheld asks for
  // calibration, not just a measurement.
  if (!handheld->calibrated()) {
    emit DeviceMessage(KvDeviceHelper::kvNeedsCalibration);
    return;
  }
  if (command == QLatin1String("Measure"))
    emit DeviceMessage(ProcessMeasurement(response));
}

KvDeviceHelper::DeviceMessages ColourCollectionContents::ProcessMeasurement(
    const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  // A collection kept as it is takes no reading: the page says why once,
  // on its own, as it does with no collection shown; a box and a beep per
  // reading would stop the user at every press of the handheld.
  if (myCollection && !myCollection->keptAsItIs().isEmpty()) {
    emit readingNotKept();
    return KvDeviceHelper::kvNoMessage;
  }
  const auto set = response ? response->measurementSet() : nullptr;
  if (!set) {
    // Without a measurement set the handheld's mode picks the message. A mode that cannot be had
    // is an empty text and so counts as other than SingleReflectance.
    const auto handheld = KvDeviceHelper::getZaDav();
    const QString mode = handheld && handheld->mode() ? handheld->mode()->toText() : QString();
    return refuse(mode != QLatin1String("SingleReflectance") ? Localize::klErrorCheckQeMode()
                                                               : Localize::klErrorMeasuring());
  }
  const int64_t count = set->measurementCount();
  if (count == 0)
    return KvDeviceHelper::kvMessage5;
  if (count > 1)
    return refuse(Localize::klERRORSpotColourMeasurementsOnly());
  const auto measurement = set->measurementAtIndex(0);
  if (!measurement)
    return KvDeviceHelper::kvNoMessage;
  const QString mode = measurement->mode() ? measurement->mode()->toText() : QString();
  // Refused by the light and the result code alone, without the beep and message box of refuse.
  if (mode != QLatin1String("Reflective") && mode != QLatin1String("REZ")) {
    KvDeviceHelper::setZaDav2LEDStatus(QStringLiteral("IndicatorLedFailed"));
    return KvDeviceHelper::kvScanFailed;
  }
  // The text to match in the Illumination attribute, "M1" for mode 1.
  const QString condition = QStringLiteral("M%1").arg(TheDeviceSelection::GetCurrentMMode());
  // Each colour that passes the tests is added, so a measurement with two matching Lab colours
  // makes two entries.
  for (int64_t i = 0; i < measurement->colorCount(); ++i) {
    const auto colour = measurement->colorAtIndex(i);
    if (!colour || !colour->colorSpace() || colour->colorSpace()->toText() != QLatin1String("Lab"))
      continue;
    const auto attribute = colour->attribute(QStringLiteral("Illumination"));
    const QString illumination = attribute ? attribute->toText() : QString();
    // Skips Lab values taken under another condition, except when LastUsedZaDav is 1, where the
    // attribute is not decisive.
    if (illumination != condition && KvDeviceHelper::LastUsedZaDav != 1)
      continue;
    const QVector<double> values = doublesOf(colour->values());
    // A colour without its three values is no reading.
    if (values.size() < 3)
      continue;
    KvDeviceHelper::setZaDav2LEDStatus(QStringLiteral("IndicatorLedSucceeded"));
    addLab(std::make_shared<KvColorRef>(values.mid(0, 3), Vantor::kvColorSpaceLab), false);
  }
  return KvDeviceHelper::kvNoMessage;
}

void ColourCollectionContents::ReceiveOculaMeasurement(const KvColorRefPtr& colour) {
  // Tested here although addLab has its own tests: that one would return silently without a
  // collection and emit refused for a kept one, while a reading should lead to readingNotKept in
  // both cases.
  if (!myCollection || !myCollection->keptAsItIs().isEmpty()) {
    emit readingNotKept();
    return;
  }
  addLab(colour, false);
}

QString ColourCollectionContents::noCollectionMessage() {
  return Localize::lookup(QStringLiteral("ColourCollectionContents.klNoCollectionForReading"),
                          QStringLiteral("To keep readings, choose or add a collection."));
}
