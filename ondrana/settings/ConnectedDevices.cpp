/*
 * Fills a table with the instruments found by a fixed list of controllers, for a dialog and for a
 * settings page. Both forms inherit the table logic from ConnectedDevicesTable. Showing a form
 * registers it as a listener, connects Refresh and rebuilds the table; Refresh and the
 * controllers' step changes then lead to the same refreshDevices. Registration lasts until the
 * form is destroyed, so a hidden form still rebuilds. The controllers are used through plain
 * pointers and are not deleted here.
 */
#include "settings/ConnectedDevices.h"

#include "settings/DarkTableStyle.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/QeD3DeviceController.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using KorvelDevice::DeviceController;

namespace {

// Translation context shared by both forms, since ConnectedDevicesTable is no QObject and has no
// tr() of its own.
const char* const kDevicesContext = "ConnectedDevicesDialog";

// The controllers the table lists, in row order.
std::vector<DeviceController*> listedControllers() {
  using namespace KorvelDevice;
  const std::string identifiers[] = {KorvelDevice::kKvDeviceIdentifierZaDav(),    KorvelDevice::kKvDeviceIdentifierZaDav3(),
                                     KorvelDevice::kKvDeviceIdentifierQeTarvo(),  KorvelDevice::kKvDeviceIdentifierQeTarvo3(),
                                     kQed3DeviceIdentifier(),       KorvelDevice::kKvDeviceIdentifierColorBrio(),
                                     KorvelDevice::kKvDeviceIdentifierQeSorta()};
  std::vector<DeviceController*> list;
  // A controller that is not found stays in the list as null; refreshDevices skips it.
  for (const std::string& identifier : identifiers)
    list.push_back(DeviceController::controllerForDevice(identifier));
  return list;
}

// The kinds that tell the table when they come and go.
std::vector<DeviceController*> announcingControllers() {
  using namespace KorvelDevice;
  const std::string identifiers[] = {KorvelDevice::kKvDeviceIdentifierZaDav(), KorvelDevice::kKvDeviceIdentifierZaDav3(),
                                     kQed3DeviceIdentifier(), KorvelDevice::kKvDeviceIdentifierQeTarvo3(),
                                     KorvelDevice::kKvDeviceIdentifierQeSorta()};
  std::vector<DeviceController*> list;
  // Null controllers are left out here because registerListeners calls each entry without a check.
  for (const std::string& identifier : identifiers)
    if (DeviceController* controller = DeviceController::controllerForDevice(identifier))
      list.push_back(controller);
  return list;
}

} // namespace

// The owner becomes the table's Qt parent and deletes it. Both forms name their widget base before
// this class, so the widget exists by the time it is passed in.
ConnectedDevicesTable::ConnectedDevicesTable(QWidget* owner)
    : table_(new QTableWidget(owner)), controllers_(listedControllers()) {
  table_->setObjectName(QStringLiteral("devicesWidget"));
  table_->setColumnCount(3);
  table_->setHorizontalHeaderLabels({QCoreApplication::translate(kDevicesContext, "Device Name"),
                                     QCoreApplication::translate(kDevicesContext, "Serial number"),
                                     QCoreApplication::translate(kDevicesContext, "Firmware")});
  table_->setRowCount(10);
  table_->setStyleSheet(darkTableStyle());
}

// Also covers a form whose own destructor has already unregistered: the list is then empty and
// nothing happens.
ConnectedDevicesTable::~ConnectedDevicesTable() { unregisterListeners(); }

QDialogButtonBox* ConnectedDevicesTable::makeButtonBox(QWidget* owner, bool withClose) {
  buttonBox_ = new QDialogButtonBox(owner);
  buttonBox_->setOrientation(Qt::Horizontal);
  buttonBox_->setStandardButtons(withClose ? QDialogButtonBox::Apply | QDialogButtonBox::Close
                                           : QDialogButtonBox::Apply);
  // Refresh is the standard Apply button under another label, so the forms look it up as Apply
  // when they connect it.
  buttonBox_->button(QDialogButtonBox::Apply)->setText(QCoreApplication::translate(kDevicesContext, "Refresh"));
  if (withClose)
    buttonBox_->button(QDialogButtonBox::Close)->setText(QCoreApplication::translate(kDevicesContext, "Close"));
  return buttonBox_;
}

// A scanning table keeps its name and shows in brackets what it holds; for other instruments a
// known type replaces the name. "QeTarvo" with a mode gives "QeTarvo(ZaDav 2)", "QeTarvo 3"
// without a type gives "QeTarvo 3(No device)". A handheld of the 3LA type reads "ZaDav 3 PLUS".
QString ConnectedDevicesTable::deviceNameText(const std::string& name, const std::string& deviceType,
                                              const std::string& controllerMode) {
  QString typeName;
  // An empty type means the instrument reports none; a type that is not empty and not 3LA counts
  // as SA.
  if (!deviceType.empty())
    typeName = deviceType == KorvelDevice::kKvDeviceZaDavDeviceTypeZaDav3LA() ? QStringLiteral("ZaDav 3 PLUS")
                                                                              : QStringLiteral("ZaDav 3 SA");
  const QString displayName = QString::fromUtf8(name.c_str());
  if (displayName.contains(QLatin1String("QeTarvo"))) {
    QString inner = QCoreApplication::translate(kDevicesContext, "No device");
    if (displayName == QLatin1String("QeTarvo") && !controllerMode.empty())
      inner = QStringLiteral("ZaDav 2");
    // The framework names the third-generation table "QeTarvo 3"; the
    // shorter form is kept for instruments that report it.
    else if ((displayName == QLatin1String("QeTarvo3") || displayName == QLatin1String("QeTarvo 3")) &&
             !typeName.isEmpty())
      inner = typeName;
    return displayName + QLatin1Char('(') + inner + QLatin1Char(')');
  }
  return typeName.isEmpty() ? displayName : typeName;
}

void ConnectedDevicesTable::refreshDevices() {
  table_->clearContents();
  // clearContents leaves the row count alone, so rows added for an earlier, longer list are
  // dropped here.
  table_->setRowCount(10);
  // The next free row, carried on from one controller to the next so that their instruments follow
  // each other without gaps.
  rowCount_ = 0;
  for (DeviceController* controller : controllers_)
    if (controller)
      addControllerDevices(controller);
  table_->resizeColumnsToContents();
}

void ConnectedDevicesTable::addControllerDevices(DeviceController* controller) {
  std::vector<KorvelDevice::Device> devices;
  // A failed search leaves out this controller's rows only; the other controllers are still
  // listed.
  if (!controller->findDevices(devices))
    return;
  // The mode belongs to the controller, so all its instruments get the same one.
  const std::string mode = controller->mode();
  for (const KorvelDevice::Device& device : devices) {
    const QString name =
        deviceNameText(device.displayName(), device.stringAttributeForKey(KorvelDevice::kKvDeviceZaDavDeviceTypeKey()),
                       mode);
    // More instruments than the ten rows the table starts with get rows of
    // their own.
    if (rowCount_ >= table_->rowCount())
      table_->setRowCount(rowCount_ + 1);
    // The table takes ownership of the items; clearContents deletes them at the next rebuild. With
    // ten rows filled, the eleventh instrument has rowCount_ 10 and the table has just grown to
    // 11.
    table_->setItem(rowCount_, 0, new QTableWidgetItem(name));
    table_->setItem(rowCount_, 1, new QTableWidgetItem(QString::fromUtf8(device.serialNumber().c_str())));
    table_->setItem(rowCount_, 2, new QTableWidgetItem(QCoreApplication::translate(kDevicesContext, "Unknown")));
    ++rowCount_;
  }
  // Goes over the whole table, including rows of earlier controllers, for which clearing the flag
  // again changes nothing. Cells without an item give null and are skipped.
  for (int row = 0; row < table_->rowCount(); ++row)
    for (int column = 0; column < table_->columnCount(); ++column)
      if (QTableWidgetItem* item = table_->item(row, column))
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

void ConnectedDevicesTable::deviceControllerStepChanged(DeviceController* controller,
                                                        KorvelDevice::DeviceControllerStep step) {
  // Only the handhelds and the colorimeters announce their coming and going.
  const bool announces = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(controller) ||
                         dynamic_cast<KorvelDevice::QeD3DeviceController*>(controller);
  if (!announces)
    return;
  const QString name = QString::fromUtf8(controller->identifier().c_str());
  // Step 0 means gone and 1 means available; other steps leave the table as it is.
  if (step == 0)
    deviceKindUnavailable(name);
  else if (step == 1)
    deviceKindAvailable(name);
}

// The name is not used: the whole table is rebuilt, whichever kind changed. Being virtual, both
// handlers can be replaced by a form.
void ConnectedDevicesTable::deviceKindUnavailable(const QString&) { refreshDevices(); }

void ConnectedDevicesTable::deviceKindAvailable(const QString&) { refreshDevices(); }

void ConnectedDevicesTable::registerListeners() {
  for (DeviceController* controller : announcingControllers()) {
    // Runs at every show, so a controller already noted is not noted again. The list is what
    // unregisterListeners works from.
    if (std::find(listenedTo_.begin(), listenedTo_.end(), controller) == listenedTo_.end())
      listenedTo_.push_back(controller);
    controller->addListener(this);
  }
}

void ConnectedDevicesTable::unregisterListeners() {
  for (DeviceController* controller : listenedTo_)
    controller->removeListener(this);
  // Emptying the list makes a second call harmless, as happens when a form's destructor is
  // followed by the base's.
  listenedTo_.clear();
}

// ---- The dialog

ConnectedDevicesDialog::ConnectedDevicesDialog(QWidget* parent) : QDialog(parent), ConnectedDevicesTable(this) {
  setWindowTitle(tr("Ondrana: Connected Devices"));
  resize(662, 474);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(makeButtonBox(this, true));
  // Close has the reject role, so pressing it arrives here as rejected.
  connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Unregisters while the object is still a complete dialog, so that no callback reaches it once its
// destruction has moved on to the bases.
ConnectedDevicesDialog::~ConnectedDevicesDialog() { unregisterListeners(); }

void ConnectedDevicesDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Listening starts before the table is filled, so an instrument that arrives after the search
  // still causes a rebuild.
  registerListeners();
  // showEvent runs at each showing; without UniqueConnection one click would rebuild the table
  // once for every time the dialog was shown.
  connect(buttonBox_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
          &ConnectedDevicesDialog::on_applyButtonBox_clicked, Qt::UniqueConnection);
  refreshDevices();
}

void ConnectedDevicesDialog::on_applyButtonBox_clicked() { refreshDevices(); }

// ---- The page

SettingsConnectedDevicesTab::SettingsConnectedDevicesTab(QWidget* parent)
    : QWidget(parent), ConnectedDevicesTable(this) {
  setWindowTitle(tr("Ondrana: Connected Devices"));
  resize(662, 474);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(makeButtonBox(this, false));
}

SettingsConnectedDevicesTab::~SettingsConnectedDevicesTab() { unregisterListeners(); }

void SettingsConnectedDevicesTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  registerListeners();
  // Unique for the same reason as in the dialog: the page is shown again whenever the user returns
  // to it.
  connect(buttonBox_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
          &SettingsConnectedDevicesTab::on_applyButtonBox_clicked, Qt::UniqueConnection);
  refreshDevices();
}

void SettingsConnectedDevicesTab::on_applyButtonBox_clicked() { refreshDevices(); }
