// Measurements, commands, receipts and responses built and read through the
// framework.
#include "InstrumentsFixture.h"

using namespace instest;

namespace {

using MeasurementsCommands = InstrumentsTest;
using vdt::shell::MissingObjectException;

std::shared_ptr<KvStringRef> str(const char* text) { return KvStringRef::fromText(QString::fromUtf8(text)); }

TEST_F(MeasurementsCommands, AMeasurementSetIsReadInOrder) {
  auto set = std::make_shared<KvMeasurementSetRef>();
  EXPECT_EQ(set->measurementCount(), 0);
  set->setName(str("Row 1"));
  for (int i = 0; i < 2; ++i) {
    auto measurement = std::make_shared<KvMeasurementRef>();
    measurement->setMode(str("Reflective"));
    measurement->setName(str(i ? "second" : "first"));
    auto lab = std::make_shared<KvMeasurementColorRef>();
    lab->setColorSpace(str("Lab"));
    lab->setValues(std::make_shared<KvArrayRef>(std::vector<double>{50.0 + i, 1.25, -3.5}));
    lab->setAttribute(str("Illumination"), str("M1"));
    measurement->addColor(lab);
    set->addMeasurement(measurement);
  }
  EXPECT_EQ(set->name()->toText(), QStringLiteral("Row 1"));
  ASSERT_EQ(set->measurementCount(), 2);
  auto second = set->measurementAtIndex(1);
  EXPECT_EQ(second->name()->toText(), QStringLiteral("second"));
  EXPECT_EQ(second->mode()->compare(QStringLiteral("Reflective")), 0);
  ASSERT_EQ(second->colorCount(), 1);
  auto colour = second->colorAtIndex(0);
  EXPECT_EQ(colour->colorSpace()->toText(), QStringLiteral("Lab"));
  EXPECT_EQ(colour->attribute(QStringLiteral("Illumination"))->toText(), QStringLiteral("M1"));
  EXPECT_EQ(colour->attribute(QStringLiteral("Geometry"))->toText(), QString());
  EXPECT_EQ(colour->values()->toDoubles(), (std::vector<double>{51.0, 1.25, -3.5}));

  // Two look-ups of one colour: two wrappers over one object.
  auto again = second->colorAtIndex(0);
  EXPECT_NE(again.get(), colour.get());
  EXPECT_EQ(again->handle(), colour->handle());
  // Each values() is a new array of the caller's; changing it leaves the colour.
  auto values = colour->values();
  EXPECT_NE(values->handle(), colour->values()->handle());
  values->removeAllValues();
  EXPECT_EQ(colour->values()->count(), 3);
}

TEST_F(MeasurementsCommands, AbsentArgumentsFailBeforeTheCall) {
  auto measurement = std::make_shared<KvMeasurementRef>();
  auto colour = std::make_shared<KvMeasurementColorRef>();
  auto set = std::make_shared<KvMeasurementSetRef>();
  const std::function<void()> calls[] = {
      [&] { measurement->addColor(nullptr); },
      [&] { set->addMeasurement(nullptr); },
      [&] { colour->attribute(std::shared_ptr<KvStringRef>()); },
      [&] { colour->setAttribute(str("Row"), nullptr); },
      [&] { colour->setAttribute(nullptr, str("1")); },
      [&] { colour->setColorSpace(nullptr); },
      [&] { measurement->setMode(nullptr); },
      [&] { measurement->setName(nullptr); },
      [&] { set->setName(nullptr); },
      [&] { colour->setValues(nullptr); },
  };
  for (size_t i = 0; i < std::size(calls); ++i)
    EXPECT_THROW(calls[i](), MissingObjectException) << i;
  EXPECT_EQ(measurement->colorCount(), 0);
  EXPECT_EQ(set->measurementCount(), 0);
  EXPECT_EQ(colour->attribute(QStringLiteral("Row"))->toText(), QString());
}

TEST_F(MeasurementsCommands, ReceiptsCompareThroughTheFramework) {
  auto receipt = std::make_shared<KvReceiptRef>(str("ticket"));
  const int64_t calls = KvSimulatorRetainCallCount();
  EXPECT_EQ(receipt->compare(std::shared_ptr<KvReceiptRef>()), -1);
  EXPECT_EQ(KvSimulatorRetainCallCount(), calls);
  EXPECT_EQ(receipt->compare(receipt), 0);
  auto other = std::make_shared<KvReceiptRef>();
  EXPECT_NE(receipt->compare(other), 0);
  receipt->setContext(str("mine"));
  EXPECT_EQ(receipt->context()->toText(), QStringLiteral("mine"));
  EXPECT_THROW(receipt->setContext(nullptr), MissingObjectException);
  EXPECT_THROW(KvReceiptRef{std::shared_ptr<KvStringRef>()}, MissingObjectException);
}

TEST_F(MeasurementsCommands, CommandsCarryNamedArguments) {
  KvDeviceCommandRef command(QStringLiteral("SetMode"));
  EXPECT_EQ(command.command()->toText(), QStringLiteral("SetMode"));
  command.setArgument(QStringLiteral("Mode"), QStringLiteral("ScanningReflectance"));
  command.setArgument(QStringLiteral("note"), QStringLiteral("Release"));
  EXPECT_EQ(command.argument(QStringLiteral("Mode"))->toText(), QStringLiteral("ScanningReflectance"));
  EXPECT_EQ(command.argument(QStringLiteral("note"))->toText(), QStringLiteral("Release"));
  EXPECT_EQ(command.argument(QStringLiteral("Rows"))->toText(), QString());
  EXPECT_THROW(command.setArgument(str("note"), nullptr), MissingObjectException);
  EXPECT_THROW(command.setArgument(nullptr, str("x")), MissingObjectException);
  EXPECT_EQ(command.argument(QStringLiteral("note"))->toText(), QStringLiteral("Release"));
  EXPECT_EQ(command.measurementSet(), nullptr);

  command.setMeasurementSet(std::make_shared<KvMeasurementSetRef>());
  auto set = command.measurementSet();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->measurementCount(), 0);
  EXPECT_TRUE(set->owns());

  KvDeviceCommandRef unnamed;
  EXPECT_EQ(unnamed.command()->toText(), QString());
}

TEST_F(MeasurementsCommands, AResponseAnswersItsCommand) {
  auto command = std::make_shared<KvDeviceCommandRef>(QStringLiteral("Measure"));
  command->setArgument(QStringLiteral("RowToScan"), QStringLiteral("3"));
  auto response = std::make_shared<KvDeviceCommandResponseRef>(command);
  EXPECT_THROW(KvDeviceCommandResponseRef{std::shared_ptr<KvDeviceCommandRef>()}, MissingObjectException);

  auto answered = response->command();
  EXPECT_TRUE(answered->owns());
  EXPECT_EQ(answered->command()->toText(), QStringLiteral("Measure"));
  EXPECT_EQ(answered->argument(QStringLiteral("RowToScan"))->toText(), QStringLiteral("3"));
  EXPECT_EQ(response->commandName(), QStringLiteral("Measure"));

  // The receipt outlives the command wrapper it came from.
  auto receipt = response->receipt();
  EXPECT_EQ(receipt->compare(command->receipt()), 0);

  EXPECT_EQ(response->measurementSet(), nullptr);
  EXPECT_FALSE(response->containsMeasurementSet());
  EXPECT_EQ(response->data(), nullptr);
  response->setMeasurementSet(std::make_shared<KvMeasurementSetRef>());
  EXPECT_TRUE(response->containsMeasurementSet());
  EXPECT_NE(response->measurementSet(), nullptr);

  response->setMessage(str("done"));
  EXPECT_EQ(response->message()->toText(), QStringLiteral("done"));
  for (int64_t code : {0, 1, -1, 7}) {
    response->setCode(code);
    EXPECT_EQ(response->code(), code);
  }
}

TEST_F(MeasurementsCommands, ResponseAndCommandWrappersGiveBackTheirReferences) {
  auto command = std::make_shared<KvDeviceCommandRef>(QStringLiteral("Measure"));
  auto response = std::make_shared<KvDeviceCommandResponseRef>(command);
  const int64_t releases = KvSimulatorReleaseCallCount();
  {
    KvDeviceCommandResponseRef borrowed(response->handle(), false);
  }
  EXPECT_EQ(KvSimulatorReleaseCallCount() - releases, 1);
  const int64_t before = KvSimulatorReleaseCallCount();
  response->command().reset();
  EXPECT_EQ(KvSimulatorReleaseCallCount() - before, 2);
}

} // namespace
