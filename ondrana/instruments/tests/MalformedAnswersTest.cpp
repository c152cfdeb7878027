// Answers that lack what they exist for (a list, a colour, any reading) end
// in an error to the listeners and step 6, never in a page that waits.

#include "instruments/BrioDeviceController.h"
#include "ExportedFunctions.h"
#include "instruments/tests/ConversationSupport.h"
#include "instruments/QeD3DeviceController.h"
#include "instruments/QeSortaDeviceController.h"
#include "instruments/QeTarvoDeviceController.h"
#include "instruments/ZaDavDeviceController.h"

#include <functional>
#include <memory>

using namespace convtest;
using KorvelDevice::Command;
using KorvelDevice::CommandResponse;

namespace {

// Wraps a framework Create result; the wrapper keeps the only reference.
template <class T>
T adopted(KorvelDevice::KvTypeRef created) {
  T wrapper(created, true);
  instrtest::kvCall(VDT_FN(KvRelease), created);
  return wrapper;
}

// A measurement without any colour.
KorvelDevice::Measurement colourlessMeasurement() {
  return adopted<KorvelDevice::Measurement>(instrtest::kvCall(VDT_FN(KvMeasurementCreate)));
}

using MalformedAnswers = SimulatedInstruments;

} // namespace

TEST_F(MalformedAnswers, CalibrationListWithoutData) {
  instrtest::attach("Qe Display 3");
  auto c = make<KorvelDevice::QeD3DeviceController>();
  PlainRecorder page;
  c->addListener(&page);
  {
    const Command command = Command::create(KorvelDevice::kKvDeviceQeDisplay3CommandGetCalibrations());
    const CommandResponse response = adopted<CommandResponse>(
        instrtest::kvCall(VDT_FN(KvDeviceCommandResponseCreate), command.reference()));
    KorvelDevice::DeviceController* base = c.get();
    EXPECT_TRUE(base->handleResponse(response));
  }
  EXPECT_EQ(page.errors, std::vector<int>{10});
  EXPECT_EQ(page.lastStep(), 6u);
  c->removeListener(&page);
}

TEST_F(MalformedAnswers, CornerReadingWithoutColour) {
  instrtest::attach("Qe Tarvo");
  auto c = make<KorvelDevice::QeTarvoDeviceController>(KorvelDevice::kKvDeviceIdentifierQeTarvo());
  PlainRecorder page;
  c->addListener(&page);
  c->setStep(101, false);
  {
    const Command command = Command::create(KorvelDevice::kKvDeviceCommandMeasure());
    KorvelDevice::DeviceController* base = c.get();
    base->didMeasure(command, {colourlessMeasurement()}, 0);
  }
  EXPECT_EQ(page.errors, std::vector<int>{10});
  EXPECT_EQ(page.lastStep(), 6u);
  EXPECT_FLOAT_EQ(c->topLeftX(), 0.0f);
  c->removeListener(&page);
}

TEST_F(MalformedAnswers, ReaderRowsWithoutColourOrWithoutAnyReading) {
  instrtest::attach("Qe Sorta");
  auto c = make<KorvelDevice::QeSortaDeviceController>();
  PlainRecorder page;
  c->addListener(&page);
  SortaChartGeometry g;
  g.barcodeChart = true;
  g.rowCount = 5;
  c->setStep(302, false);
  c->setChartGeometry(g);
  pump();
  page.steps.clear();
  c->setStep(4, false);
  KorvelDevice::DeviceController* base = c.get();
  {
    const Command command = Command::create(KorvelDevice::kKvDeviceCommandMeasure());
    base->didMeasure(command, {colourlessMeasurement()}, 0);
  }
  EXPECT_EQ(page.errors, std::vector<int>{10});
  EXPECT_EQ(page.lastStep(), 6u);

  // An empty answer with code 0 used to travel the detour as "no error".
  c->setStep(4, false);
  {
    const Command command = Command::create(KorvelDevice::kKvDeviceCommandMeasure());
    base->didMeasure(command, {}, 0);
  }
  pump();
  EXPECT_EQ(page.errors, (std::vector<int>{10, 10}));
  EXPECT_EQ(page.lastStep(), 6u);
  c->removeListener(&page);
}

// A reading without any measurement that the device calls no error is still
// an error, with the framework's "No data available", never code 0 (an error
// with no message).
TEST_F(MalformedAnswers, AnEmptyReadingWithoutAnErrorIsNoDataAvailable) {
  struct Case {
    const char* instrument;
    std::function<std::unique_ptr<KorvelDevice::DeviceController>()> make;
  };
  const Case cases[] = {
      {"Za Dav 3", [this] { return std::unique_ptr<KorvelDevice::DeviceController>(make<KorvelDevice::ZaDav3DeviceController>()); }},
      {"ColorBrio", [this] { return std::unique_ptr<KorvelDevice::DeviceController>(make<KorvelDevice::BrioDeviceController>()); }},
      {"Qe Display 3", [this] { return std::unique_ptr<KorvelDevice::DeviceController>(make<KorvelDevice::QeD3DeviceController>()); }},
      {"Qe Tarvo", [this] {
         return std::unique_ptr<KorvelDevice::DeviceController>(
             make<KorvelDevice::QeTarvoDeviceController>(KorvelDevice::kKvDeviceIdentifierQeTarvo()));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.instrument);
    instrtest::attach(k.instrument);
    auto c = k.make();
    PlainRecorder page;
    c->addListener(&page);
    c->setStep(3, false);
    c->didMeasure(Command::create(KorvelDevice::kKvDeviceCommandMeasure()), {}, 0);
    pump();
    EXPECT_EQ(page.errors, std::vector<int>{10});
    EXPECT_EQ(page.lastStep(), 6u);
    c->removeListener(&page);
  }
}
