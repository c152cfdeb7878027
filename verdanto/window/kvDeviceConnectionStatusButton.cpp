/*
 * Observes one instrument from Open to Close and shows one of two pictures for its calibrated
 * state. Updates from the device centre arrive in deviceUpdated, which stores a changed state and
 * emits WasUpdated.
 */
#include "kvDeviceConnectionStatusButton.h"

#include "GraphicsLibrary.h"
#include "KvDeviceCenter.h"
#include "KvDeviceRef.h"

#include <QPainter>

kvDeviceConnectionStatusButton::kvDeviceConnectionStatusButton(QWidget* parent) : kvCanvas(parent) {
  PicConnected = GraphicsLibrary::NamedImage(QStringLiteral("connected"), QStringLiteral("deviceconnection"));
  PicDisconnected = GraphicsLibrary::NamedImage(QStringLiteral("disconnected"), QStringLiteral("deviceconnection"));
}

kvDeviceConnectionStatusButton::~kvDeviceConnectionStatusButton() {
  // Destroyed without its Close: no callback may reach it any more.
  if (registered_ && !isClosed())
    Close();
}

void kvDeviceConnectionStatusButton::Open() {
  setTransparent(true);
  identity_ = GetDeviceIdentity ? GetDeviceIdentity(this) : QString();
  // Without an identity nothing is registered, and registered_ stays false so that Close has
  // nothing to undo.
  if (!identity_.isEmpty()) {
    KvDeviceCenter::sharedCenter()->registerDeviceObserver(this, identity_);
    registered_ = true;
  }
}

void kvDeviceConnectionStatusButton::Close() {
  if (!registered_)
    return;
  // The flag is cleared first, so a repeated Close does not unregister twice; identity_ is kept
  // because unregistering needs the same name.
  registered_ = false;
  KvDeviceCenter::sharedCenter()->unregisterDeviceObserver(this, identity_);
}

void kvDeviceConnectionStatusButton::Paint(QPainter& g) {
  const QImage& picture = stateConnected_ ? PicConnected : PicDisconnected;
  if (!picture.isNull())
    g.drawImage(0, 0, picture);
}

void kvDeviceConnectionStatusButton::deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t) {
  if (!device)
    return;
  const bool calibrated = device->calibrated();
  // Updates that leave the calibration as it was end here, so WasUpdated marks a change only.
  // Neither path redraws; doDraw does that.
  if (calibrated == Connected())
    return;
  setConnected(calibrated);
  emit WasUpdated(this);
}
