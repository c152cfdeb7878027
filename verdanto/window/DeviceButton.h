#pragma once
// A picture button for one instrument family ("Za Dav", "Qe Tarvo" or
// "Qe Sorta"): the picture of the model met last, a frame that shows the
// selection and a white veil while the instrument is not ready.

#include "KvDeviceObservers.h"
#include "kvCanvas.h"

#include <QImage>
#include <QVector>

#include <functional>

class DeviceButton : public kvCanvas, public KvDeviceObserver {
  Q_OBJECT
 public:
  explicit DeviceButton(QWidget* parent = nullptr);
  ~DeviceButton() override;

  // Asked once at Open; unanswered: "" and false.
  std::function<QString(DeviceButton*)> getDeviceIdentity;
  std::function<bool(DeviceButton*)> getAcceptsButtonPress;

  static QVector<DeviceButton*> deviceButtons;
  // loadDeviceImages on every open button, first to last.
  static void updateImages();
  // The picture name for an identity by the last-used model codes
  // (KvDeviceHelper.LastUsedZaDav, LastUsedQeSorta, lastUsedTarvoZaDav).
  static QString pictureName(const QString& identity);

  // The device centre's events of the instruments the button shows.
  void deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) override;
  void DoDraw() { redraw(); }
  bool getIsEnabled() const { return isEnabled_; }
  bool GetIsSelected() const { return isSelected_; }
  void loadDeviceImages();
  void setEnabled(bool value);
  void setIsSelected(bool value, bool notify);
  void SimulationChecked(const QString& name, bool checked);

  QString deviceName() const { return deviceName_; }
  QString lastImageID() const { return lastImageID_; }
  const QImage& img() const { return img_; }
  const QImage& screenImage() const { return screenImage_; }

 signals:
  void DeviceChanged(DeviceButton* button);
  void EnabledChanged(DeviceButton* button);
  void Action(DeviceButton* button);

 protected:
  void Open() override;
  void Close() override;
  void Paint(QPainter& g) override;
  bool MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;

 private:
  void unregister();

  bool acceptsButtonPress_ = false;
  QString deviceName_;
  QImage img_;
  bool isEnabled_ = false;
  bool isSelected_ = false;
  QString lastImageID_;
  QImage screenImage_;
  bool registered_ = false;
};
