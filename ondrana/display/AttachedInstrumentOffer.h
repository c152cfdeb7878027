#pragma once
// The line of the display measurement pages that offers the display
// instrument attached when the default display instrument is not: the
// landing page keeps the user's choice, which may name an instrument that is
// not there while another is. Its button makes the attached one the default,
// as choosing it in the landing page's list does. Hidden while there is
// nothing to offer.

#include "instruments/StepChangeListener.h"

#include <QWidget>

#include <string>

class QLabel;
class QPushButton;

class AttachedInstrumentOffer : public QWidget, public KorvelDevice::StepChangeListener {
  Q_OBJECT

 public:
  explicit AttachedInstrumentOffer(QWidget* parent = nullptr);
  ~AttachedInstrumentOffer() override;

  // The identifier of the display instrument offered; empty when none is.
  const std::string& offeredIdentifier() const { return offered_; }
  QPushButton* useButton() const { return use_; }
  // Looks again at what is attached and what is the default.
  void refresh();

  // Attached and detached instruments report through their steps.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidUpdate(KorvelDevice::DeviceController* controller) override;

 signals:
  // Whether there is something to offer now.
  void sgOffering(bool offering);

 private slots:
  void useOffered();

 private:
  QLabel* text_ = nullptr;
  QPushButton* use_ = nullptr;
  std::string offered_;
  std::vector<KorvelDevice::DeviceController*> watched_;
};
