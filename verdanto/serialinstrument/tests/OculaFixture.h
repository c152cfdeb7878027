#pragma once
// The serial instrument tests: the real engine and instrument framework of
// the build, a simulated instrument on a pseudo-terminal in this process,
// and receivers that record what reaches them.

#include "KvColorRef.h"
#include "Ocula.h"
#include "OculaMeasurementReceiver.h"
#include "OculaSimulator.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace ocutest {

// Points the binder at the build's libVantor and KorvelDevice.
void useBuiltLibraries();

// A receiver as the measuring views are one: active or not, recording.
class RecordingReceiver : public OculaMeasurementReceiver {
 public:
  explicit RecordingReceiver(std::vector<QString>* log = nullptr, QString name = QString())
      : log_(log), name_(std::move(name)) {}
  bool active = true;
  int asked = 0;
  std::vector<KvColorRefPtr> received;
  std::function<void()> onReceive;
  bool getMeasurementActive() override {
    ++asked;
    return active;
  }
  void ReceiveOculaMeasurement(const KvColorRefPtr& colour) override {
    received.push_back(colour);
    if (log_)
      log_->push_back(name_);
    if (onReceive)
      onReceive();
  }

 private:
  std::vector<QString>* log_;
  QString name_;
};

// Every test: libraries, a running simulator, an instrument object with
// short time-outs in OculaModule::ocl, and an empty receiver list.
class OculaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Connects to the simulator; the commands heard so far are then forgotten.
  void connectToSimulator();
  // The commands the simulator heard that begin with the text.
  QStringList heard(const QString& prefix) const;

  OculaSimulator sim;
  std::unique_ptr<Ocula> ocula;
};

} // namespace ocutest
