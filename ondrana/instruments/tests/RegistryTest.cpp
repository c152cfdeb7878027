/*
 * Checks how controllers are handed out: the first request for an identifier calls the installed
 * maker, and later requests get the stored controller back. The fixture installs a maker that
 * counts its calls and builds recording controllers, so the tests can tell a new controller from a
 * stored one. Refused identifiers give null, with a log line if the kind is unknown. The last test
 * leaves the registry aside and checks the class createKnownController() builds for each
 * identifier.
 */
#include "instruments/BrioDeviceController.h"
#include "instruments/tests/ControllerTestSupport.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "instruments/QeD3DeviceController.h"
#include "instruments/QeSortaDeviceController.h"
#include "instruments/QeTarvoDeviceController.h"
#include "instruments/ZaDavDeviceController.h"
#include "Folders.h"
#include "TestSupport.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace instrtest;

namespace {

// Atomic because a test asks from eight threads; madeFor is a plain vector and relies on the
// registry letting one thread at a time into the maker.
std::atomic<int> makerCalls{0};
std::vector<std::string> madeFor;
bool makerThrows = false;

DeviceController* recordingMaker(const std::string& identifier) {
  // Counted before the throw, so a failed attempt counts too.
  ++makerCalls;
  if (makerThrows) {
    // Cleared before the throw, so just one call fails and the retry succeeds.
    makerThrows = false;
    throw std::runtime_error("construction failed");
  }
  madeFor.push_back(identifier);
  return new RecordingController(identifier);
}

QStringList generalLogLines() {
  const QString path = vdt::desktop::logsFolder() + QStringLiteral("/Verdanto Display/Verdanto DisplayLogger.txt");
  // No log file yet means nothing was logged, not a failure.
  if (!QFile::exists(path))
    return QStringList();
  return QString::fromUtf8(vdt::test::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Checks such as makerCalls == 1 need a registry that holds no controller from an earlier test.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    useSimulator("");
    makerCalls = 0;
    madeFor.clear();
    DeviceController::setControllerMaker(&recordingMaker);
  }
  void TearDown() override { DeviceController::setControllerMaker(nullptr); }
};

TEST_F(Registry, OneRegisteredControllerPerIdentifier) {
  const std::string& zadav = KorvelDevice::kKvDeviceIdentifierZaDav();
  DeviceController* first = DeviceController::controllerForDevice(zadav);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DeviceController::controllerForDevice(zadav), first);
  EXPECT_EQ(makerCalls, 1);
  EXPECT_TRUE(first->isRegistered());
  EXPECT_EQ(first->identifier(), zadav);
  // Registered with the device centre: it hears its instrument.
  attach("Za Dav 2");
  runUntilIdle();
  EXPECT_TRUE(first->isAvailable());
  detachAndSettle();
}

TEST_F(Registry, SupportedKindsInTheirOrder) {
  const struct {
    const std::string& identifier;
    bool made;
  } cases[] = {
      {KorvelDevice::kKvDeviceIdentifierColorBrio(), false}, {KorvelDevice::kQed3DeviceIdentifier(), true},
      {KorvelDevice::kKvDeviceIdentifierZaDav(), true},      {KorvelDevice::kKvDeviceIdentifierQeTarvo(), true},
      {KorvelDevice::kKvDeviceIdentifierQeSorta(), true},    {KorvelDevice::kKvDeviceIdentifierZaDav3(), true},
      {KorvelDevice::kKvDeviceIdentifierQeTarvo3(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    EXPECT_EQ(DeviceController::isDeviceSupported(c.identifier), c.made);
    EXPECT_EQ(DeviceController::controllerForDevice(c.identifier) != nullptr, c.made);
  }
  // Both calls above asked for each kind, yet each made kind appears once, in the table's order,
  // and the refused first kind does not reach the maker.
  EXPECT_EQ(madeFor, (std::vector<std::string>{"Qed3", "Za Dav", "Qe Tarvo", "Qe Sorta", "Za Dav 3", "Qe Tarvo 3"}));
  // A kind the customisation turns off leaves no log line.
  EXPECT_TRUE(generalLogLines().filter(QStringLiteral("Unhandled device")).isEmpty());
}

TEST_F(Registry, UnknownKindsAreLoggedEachTime) {
  EXPECT_EQ(DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeDisplay()), nullptr);
  EXPECT_EQ(DeviceController::controllerForDevice(""), nullptr);
  EXPECT_EQ(DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeDisplay()), nullptr);
  EXPECT_EQ(makerCalls, 0);
  const QStringList lines = generalLogLines().filter(QStringLiteral("Unhandled device"));
  // A null result is not stored, so the repeated identifier is logged again. ASSERT stops here on
  // a wrong count, before the list is indexed.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": Unhandled device: Qe Display"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("ERROR  DeviceControllerRegistry.cpp:")));
  // An empty identifier ends the line with the space after the colon, which the split keeps.
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": Unhandled device: ")));
}

TEST_F(Registry, AFailedCreationReleasesTheLockAndIsTriedAgain) {
  makerThrows = true;
  EXPECT_THROW(DeviceController::controllerForDevice("Za Dav"), std::runtime_error);
  // The lock was released on the way out, and nothing was stored.
  DeviceController* made = DeviceController::controllerForDevice("Za Dav");
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(makerCalls, 2);
}

TEST_F(Registry, ThreadsAskingTogetherShareOneController) {
  std::vector<std::thread> threads;
  // Sized before the threads start, so each writes its own slot and nothing is reallocated under
  // them.
  std::vector<DeviceController*> seen(8, nullptr);
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = DeviceController::controllerForDevice("Qe Sorta"); });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(std::set<DeviceController*>(seen.begin(), seen.end()).size(), 1u);
  // Eight null results would also make a set of one.
  EXPECT_NE(seen[0], nullptr);
  EXPECT_EQ(makerCalls, 1);
}

TEST(RegistryControllerClasses, EachKindGetsItsOwnController) {
  useSimulator("");
  // kind passes just a type; the null pointers given below are not dereferenced.
  auto made = [](const std::string& identifier, auto* kind) {
    std::unique_ptr<DeviceController> c(DeviceController::createKnownController(identifier));
    using Kind = std::remove_pointer_t<decltype(kind)>;
    // c is tested first because typeid on a null pointer's target throws. typeid compares the
    // exact class, so a controller of a derived class would not pass.
    return c && typeid(*c) == typeid(Kind) && c->identifier() == identifier;
  };
  EXPECT_TRUE(made(KorvelDevice::kKvDeviceIdentifierZaDav(), (KorvelDevice::ZaDavGen2DeviceController*)nullptr));
  EXPECT_TRUE(made(KorvelDevice::kKvDeviceIdentifierZaDav3(), (KorvelDevice::ZaDav3DeviceController*)nullptr));
  EXPECT_TRUE(made(KorvelDevice::kKvDeviceIdentifierQeTarvo(), (KorvelDevice::QeTarvoDeviceController*)nullptr));
  EXPECT_TRUE(made(KorvelDevice::kKvDeviceIdentifierQeTarvo3(), (KorvelDevice::QeTarvo3DeviceController*)nullptr));
  EXPECT_TRUE(made(KorvelDevice::kKvDeviceIdentifierQeSorta(), (KorvelDevice::QeSortaDeviceController*)nullptr));
  EXPECT_TRUE(made("Qed3", (KorvelDevice::QeD3DeviceController*)nullptr));
  // The registry refuses this kind, but the refusal is not made here: createKnownController()
  // still builds it.
  EXPECT_TRUE(made(KorvelDevice::kKvDeviceIdentifierColorBrio(), (KorvelDevice::BrioDeviceController*)nullptr));
  EXPECT_EQ(DeviceController::createKnownController(KorvelDevice::kKvDeviceIdentifierQeDisplay()), nullptr);
  EXPECT_EQ(DeviceController::createKnownController("No Such Instrument"), nullptr);
}
