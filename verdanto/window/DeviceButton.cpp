/*
 * Keeps a picture button in step with the device centre. Open asks the owner for the identity,
 * registers as observer under the matching device names, loads the picture and joins a static
 * list, through which updateImages refreshes the open buttons; Close and the destructor undo the
 * registration and the listing. Device events switch the veil, a click emits Action, and the
 * selection changes through setIsSelected alone.
 */
#include "DeviceButton.h"

#include "GlobalAccess.h"
#include "GraphicsLibrary.h"
#include "KvDeviceCenter.h"
#include "KvDeviceHelper.h"
#include "KvDeviceRef.h"

#include <QPainter>

QVector<DeviceButton*> DeviceButton::deviceButtons;

namespace {
const QString kZaDav = QStringLiteral("Za Dav"), kZaDav3 = QStringLiteral("Za Dav 3"),
              kQeTarvo = QStringLiteral("Qe Tarvo"), kQeSorta = QStringLiteral("Qe Sorta");
}  // namespace

DeviceButton::DeviceButton(QWidget* parent) : kvCanvas(parent) {}

// By the time the base destructor runs, a virtual call no longer reaches this class's Close, so
// the cleanup is done here.
DeviceButton::~DeviceButton() {
  // Destroyed without its Close: it must not stay registered or listed.
  if (isOpened() && !isClosed()) {
    deviceButtons.removeOne(this);
    unregister();
  }
}

// Code 0 shares the picture of code 3 for Za Dav and of code 2 for Qe Tarvo. Other unlisted codes
// give an empty name there, while Qe Sorta falls back to QeSortaBig.
QString DeviceButton::pictureName(const QString& identity) {
  if (identity == kZaDav) {
    switch (KvDeviceHelper::LastUsedZaDav) {
      case 1: return QStringLiteral("ZaDavBig");
      case 2: return QStringLiteral("ZaDav2Big");
      case 0:
      case 3: return QStringLiteral("ZaDav3Big");
      default: return QString();
    }
  }
  if (identity == kQeTarvo) {
    switch (KvDeviceHelper::lastUsedTarvoZaDav) {
      case 1: return QStringLiteral("QeTarvoBig");
      case 0:
      case 2: return QStringLiteral("QeTarvo2Big");
      default: return QString();
    }
  }
  if (identity == kQeSorta) {
    const int64_t c = KvDeviceHelper::LastUsedQeSorta;
    return c == 2 || c == 4 ? QStringLiteral("QeSorta2xlBig") : QStringLiteral("QeSortaBig");
  }
  return QString();
}

void DeviceButton::updateImages() {
  // The size is read anew on each pass, so a DeviceChanged listener that alters the list leaves no
  // stale iterator behind.
  for (int i = 0; i < deviceButtons.size(); ++i)
    deviceButtons[i]->loadDeviceImages();
}

void DeviceButton::Open() {
  setTransparent(true);
  deviceName_ = getDeviceIdentity ? getDeviceIdentity(this) : QString();
  acceptsButtonPress_ = getAcceptsButtonPress ? getAcceptsButtonPress(this) : false;
  isEnabled_ = false;
  QStringList names;
  if (deviceName_ == kQeTarvo)
    names = QStringList{kQeTarvo};
  else if (deviceName_ == kZaDav)
    names = QStringList{kZaDav, kZaDav3};
  else if (deviceName_ == kQeSorta)
    names = QStringList{kQeSorta};
  // deviceName_ is set and isEnabled_ reset beforehand, so an event arriving from within the
  // registration would be matched correctly and its result kept.
  for (const QString& n : names)
    KvDeviceCenter::sharedCenter()->registerDeviceObserver(this, n);
  registered_ = true;
  loadDeviceImages();
  // The veil: white at an opacity of (255 - 75) / 255.
  screenImage_ = QImage(qMax(width(), 1), qMax(height(), 1), QImage::Format_ARGB32);
  screenImage_.fill(QColor(255, 255, 255, 255 - 75));
  deviceButtons.append(this);
}

void DeviceButton::unregister() {
  if (!registered_)
    return;
  registered_ = false;
  if (deviceName_.isEmpty())
    return;
  const auto centre = KvDeviceCenter::sharedCenter();
  centre->unregisterDeviceObserver(this, deviceName_);
  if (deviceName_ == kZaDav)
    centre->unregisterDeviceObserver(this, kZaDav3);
}

void DeviceButton::Close() {
  deviceButtons.removeOne(this);
  unregister();
}

// Redraws and emits only when the picture name changes. An unknown identity yields an empty name,
// equal to the initial lastImageID_, so nothing is loaded.
void DeviceButton::loadDeviceImages() {
  const QString name = pictureName(deviceName_);
  if (name == lastImageID_)
    return;
  lastImageID_ = name;
  img_ = GraphicsLibrary::NamedImage(name, QStringLiteral("device"));
  redraw();
  emit DeviceChanged(this);
}

void DeviceButton::Paint(QPainter& g) {
  if (img_.isNull())
    return;
  const int W = g.device() ? g.device()->width() : width();
  const int H = g.device() ? g.device()->height() : height();
  QImage off = kvTransparentPicture(width(), height());
  QPainter p(&off);
  p.drawImage(0, 0, img_);
  if (!isEnabled_)
    p.drawImage(0, 0, screenImage_);
  const QColor frame = isSelected_ ? GlobalAccess::highlightColour() : QColor(100, 100, 100);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(frame, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(QRectF(1, 1, W - 2, H - 2));  // a 2-pixel line inside 0,0 W x H
  p.setPen(QPen(frame, 1));
  // A 1-pixel pen covers one pixel more than the given width: with W = 100 the line spans x = 4 to
  // 95, leaving pixels 2 and 3 free between the frames.
  p.drawRect(4, 4, W - 8 - 1, H - 8 - 1);
  p.end();
  g.drawImage(0, 0, off);
}

// The border coordinate 0 does not count: a width of 50 takes x from 1 to 49. The veil plays no
// part, so a button that is not ready still takes presses.
bool DeviceButton::MouseDown(int x, int y) {
  return acceptsButtonPress_ && x > 0 && x < width() && y > 0 && y < height();
}

void DeviceButton::MouseUp(int, int) {
  if (acceptsButtonPress_ && !isSelected_)
    emit Action(this);
}

void DeviceButton::setEnabled(bool value) {
  if (value == isEnabled_)
    return;
  isEnabled_ = value;
  redraw();
  emit EnabledChanged(this);
}

// Emits even if the button was already selected, so a listener of Action that calls back here must
// pass notify as false or it recurses without end.
void DeviceButton::setIsSelected(bool value, bool notify) {
  isSelected_ = value;
  redraw();
  if (notify && value)
    emit Action(this);
}

void DeviceButton::deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) {
  if (!device)
    return;
  // Event 2 veils the button before the device's name is looked at; events 1 and 3 work out
  // readiness afresh, and other events change nothing.
  if (event == 2) {
    setEnabled(false);
    return;
  }
  if (event != 1 && event != 3)
    return;
  if (event == 1) {
    KvDeviceHelper::checkZaDav(device);
    KvDeviceHelper::checkQeSorta(device);
    KvDeviceHelper::checkQeTarvo(device);
  }
  const auto deviceName = device->name();
  const QString name = deviceName ? deviceName->toText() : QString();
  if (!(name == deviceName_ || (name == kZaDav3 && deviceName_ == kZaDav)))
    return;
  bool ready = device->connected() && device->available() && device->enabled();
  // A Qe Tarvo also needs a ZaDavSerialNumber; one made only of spaces is trimmed to empty and
  // keeps the veil.
  if (ready && name == kQeTarvo)
    ready = !device->GetAttribute(QStringLiteral("ZaDavSerialNumber"))->toText().trimmed().isEmpty();
  setEnabled(ready);
}

// Can only lift the veil, and only on the Za Dav button; the checked flag is not read.
void DeviceButton::SimulationChecked(const QString& name, bool) {
  if (name != deviceName_ || deviceName_ != kZaDav)
    return;
  const auto handheld = KvDeviceHelper::getZaDav();
  if (handheld && handheld->enabled())
    setEnabled(true);
}
