#pragma once
// A small indicator of whether an instrument reports itself calibrated
// ("connected" or "disconnected" of the group "deviceconnection").

#include "KvDeviceObservers.h"
#include "kvCanvas.h"

#include <QColor>
#include <QImage>

#include <functional>

class kvDeviceConnectionStatusButton : public kvCanvas, public KvDeviceObserver {
  Q_OBJECT
 public:
  explicit kvDeviceConnectionStatusButton(QWidget* parent = nullptr);
  ~kvDeviceConnectionStatusButton() override;

  // Asked once at Open: the framework's name of the instrument shown.
  std::function<QString(kvDeviceConnectionStatusButton*)> GetDeviceIdentity;

  bool Connected() const { return stateConnected_; }
  // No redraw and no event.
  void setConnected(bool value) { stateConnected_ = value; }
  void deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) override;
  void doDraw() { redraw(); }
  void setBackgroundColor(const QColor& colour) { backgroundColor_ = colour; }
  QString identity() const { return identity_; }

  QImage PicConnected, PicDisconnected;

 signals:
  void WasUpdated(kvDeviceConnectionStatusButton* button);
  void Action(kvDeviceConnectionStatusButton* button);

 protected:
  void Open() override;
  void Close() override;
  void Paint(QPainter& g) override;
  bool MouseDown(int, int) override { return true; }
  void MouseUp(int, int) override { emit Action(this); }

 private:
  QColor backgroundColor_ = QColor(0, 0, 0);
  QString identity_;
  bool stateConnected_ = false;
  bool registered_ = false;
};
