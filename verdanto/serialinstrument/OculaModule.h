#pragma once
// The serial handheld instrument's module: the one instrument object and the
// receivers of its measurements, in the order they registered.

#include "KvColorRef.h"

#include <QList>

class Ocula;
class OculaMeasurementReceiver;

namespace OculaModule {

// The single instrument object; null unless the start-up made one.
extern Ocula* ocl;

// The registered receivers, each at most once, in registration order.
const QList<OculaMeasurementReceiver*>& Receivers();

// Appends the receiver unless that very object is already registered.
void appendReceiver(OculaMeasurementReceiver* receiver);
// Removes every entry that is that very object.
void removeReceiver(OculaMeasurementReceiver* receiver);
// Hands the colour to every registered receiver that is active, in order.
// The list length is read again at each step: a receiver that removes itself
// (or another) while it takes the colour changes what the loop serves next.
// An error a receiver raises ends the delivery and reaches the caller.
void sendMeasurement(const KvColorRefPtr& colour);

} // namespace OculaModule
