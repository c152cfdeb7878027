#pragma once
// What a view implements to receive the serial handheld instrument's
// measurements: it registers when it opens and unregisters when it closes,
// whether or not the instrument exists.

#include "KvColorRef.h"

class OculaMeasurementReceiver {
 public:
  virtual ~OculaMeasurementReceiver() = default;
  // True while the view wants the instrument's measurements.
  virtual bool getMeasurementActive() = 0;
  // A Lab colour under D50, the same object for every receiver.
  virtual void ReceiveOculaMeasurement(const KvColorRefPtr& colour) = 0;
  virtual void RegisterOculaReceiver();
  virtual void UnregisterOculaReceiver();
};
