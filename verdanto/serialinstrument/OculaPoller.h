#pragma once
// The timer that drives the instrument's polling: armed once, it fires a
// single time 1500 ms later; the instrument's Poke arms it again at its end,
// so one cycle follows the other with a pause measured from the cycle's end.

#include <QTimer>

class Ocula;

class OculaPoller : public QTimer {
  Q_OBJECT
 public:
  explicit OculaPoller(Ocula* instrument);

  Ocula* instrument() const { return instrument_; }
  // Single shot, 1500 ms from now.
  void Start();
  // Off.
  void Stop();
  // The timer's action: one cycle while the instrument is connected.
  void Event_Action();

 private:
  Ocula* instrument_;
};
