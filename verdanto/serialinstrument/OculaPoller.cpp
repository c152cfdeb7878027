/*
 * Runs one Poke per timeout while the instrument is connected; being single shot, the timer stays
 * off afterwards until something starts it again.
 */
#include "OculaPoller.h"

#include "Ocula.h"

OculaPoller::OculaPoller(Ocula* instrument) : instrument_(instrument) {
  // The pause is 1500 ms, not "about" 1500 ms.
  setTimerType(Qt::PreciseTimer);
  setSingleShot(true);
  setInterval(1500);
  connect(this, &QTimer::timeout, this, &OculaPoller::Event_Action);
}

void OculaPoller::Start() {
  setSingleShot(true);
  start(1500);
}

void OculaPoller::Stop() { stop(); }

void OculaPoller::Event_Action() {
  if (instrument_ && instrument_->isConnected())
    instrument_->Poke();
}
