/*
 * Keeps the shared instrument pointer and a list of receivers it does not own, which must
 * unregister before they are destroyed, and hands each measurement to those active at that moment.
 */
#include "OculaModule.h"

#include "OculaMeasurementReceiver.h"

namespace OculaModule {

Ocula* ocl = nullptr;

namespace {
QList<OculaMeasurementReceiver*>& receiverList() {
  static QList<OculaMeasurementReceiver*> list;
  return list;
}
} // namespace

const QList<OculaMeasurementReceiver*>& Receivers() { return receiverList(); }

void appendReceiver(OculaMeasurementReceiver* receiver) {
  QList<OculaMeasurementReceiver*>& list = receiverList();
  // A receiver registered twice would otherwise get each measurement twice.
  for (OculaMeasurementReceiver* r : list)
    if (r == receiver)
      return;
  list.append(receiver);
}

void removeReceiver(OculaMeasurementReceiver* receiver) {
  QList<OculaMeasurementReceiver*>& list = receiverList();
  // Going backwards, a removal shifts only entries already checked.
  for (int i = list.size() - 1; i >= 0; --i)
    if (list.at(i) == receiver)
      list.removeAt(i);
}

void sendMeasurement(const KvColorRefPtr& colour) {
  QList<OculaMeasurementReceiver*>& list = receiverList();
  // Reading size() on each pass takes in a receiver added during a call.
  for (int i = 0; i < list.size(); ++i) {
    OculaMeasurementReceiver* receiver = list.at(i);
    if (receiver->getMeasurementActive())
      receiver->ReceiveOculaMeasurement(colour);
  }
}

} // namespace OculaModule

void OculaMeasurementReceiver::RegisterOculaReceiver() { OculaModule::appendReceiver(this); }
void OculaMeasurementReceiver::UnregisterOculaReceiver() { OculaModule::removeReceiver(this); }
