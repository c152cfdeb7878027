/*
 * Drives DeviceSDKWrapper against simulated instruments and observes it through its signals, its
 * return values and the log files it writes. Commands are answered later: a test sends one, runs
 * the loop until idle and then looks at its signal spies. Most tests share a fixture that opens a
 * wrapper beside a handheld and compares the number of live framework objects at the end. The
 * remaining ones build their own wrapper, to cover one that is unopened, destroyed early, served
 * by the Qt event loop or left without the framework.
 */
#include "instruments/DeviceSDKWrapper.h"
#include "ExportedFunctions.h"
#include "Folders.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <new>

using namespace instrtest;

namespace {

// The argument is the tail of the file name, so "Logger.txt" and "DisplayLogger.txt" are separate
// logs. A missing file gives an empty list, which a caller cannot tell from an empty log.
QStringList wrapperLogLines(const char* file) {
  const QString path = vdt::desktop::logsFolder() + QStringLiteral("/Verdanto Display/Verdanto Display") +
                       QString::fromLatin1(file);
  if (!QFile::exists(path))
    return QStringList();
  return QString::fromUtf8(vdt::test::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Compares the end of a line, so callers may leave out whatever precedes the message. Trailing
// spaces count, as in "Exiting... ".
bool logHas(const char* file, const QString& text) {
  for (const QString& line : wrapperLogLines(file))
    if (line.endsWith(text))
      return true;
  return false;
}

} // namespace

// An opened wrapper beside a second-generation handheld; every framework
// object it took is given back at the end.
class InstrumentWrapper : public ::testing::Test {
 protected:
  // The baseline is taken before the handheld is attached, so that the instrument's own objects
  // are not part of it. The closing loop run delivers the events of attaching, which would
  // otherwise reach the spies of the test.
  void SetUp() override {
    useSimulator("");
    wrapper_ = std::make_unique<DeviceSDKWrapper>();
    wrapper_->open();
    baseline_ = emptyFrameworkObjects();
    attach("Za Dav 2");
    runUntilIdle();
  }
  // The wrapper goes first, so that the references it holds are given back before the count; then
  // the instruments are detached.
  void TearDown() override {
    wrapper_.reset();
    detachAndSettle();
    EXPECT_EQ(liveObjects(), baseline_);
  }
  int64_t baseline_ = 0;
  std::unique_ptr<DeviceSDKWrapper> wrapper_;
};

TEST_F(InstrumentWrapper, RegistersTheProgramAsOndrana) {
  // The simulator is told to attach "Za Dav 2", but the instrument is found under "Za Dav", the
  // name used in the tests below as well. The command is sent past the wrapper, because its
  // receipt is what names the registered program.
  const KvTypeRef receipt = kvCall(VDT_FN(KvDeviceSendMeasureCommand), deviceNamed("Za Dav"));
  ASSERT_NE(receipt, 0);
  const KvTypeRef source = kvCall(VDT_FN(KvReceiptGetSource), receipt);
  EXPECT_EQ(KorvelDevice::textOf(source), "Ondrana");
  runUntilIdle();
}

// Three codes lead to the one attached handheld. Whichever code a measurement was asked with, its
// set is reported under eZaDav.
TEST_F(InstrumentWrapper, EveryHandheldCodeMeasuresWithTheHandheld) {
  QSignalSpy sets(wrapper_.get(), &DeviceSDKWrapper::sgMeasurementSetReceived);
  QSignalSpy errors(wrapper_.get(), &DeviceSDKWrapper::sgDeviceError);
  // Not calibrated: the reading fails and brings no set.
  ASSERT_TRUE(wrapper_->measure(eZaDav));
  runUntilIdle();
  ASSERT_EQ(errors.count(), 1);
  // Taking the entry out empties the spy, so the later check for no errors covers the calibrated
  // readings alone.
  EXPECT_EQ(errors.takeFirst().at(0).toInt(), 3);
  EXPECT_EQ(sets.count(), 0);
  EXPECT_TRUE(logHas("Logger.txt", QStringLiteral("measurement set is NULL Exiting... ")));

  kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav", true);
  for (MeasurementDevice code : {eZaDav3SA, eZaDav3Plus, eZaDav}) {
    ASSERT_TRUE(wrapper_->setMode(QStringLiteral("SingleReflectance"), code));
    // The mode is settled before the measurement is sent. Commands sent back to back can hide an
    // answer, as AnswersToOtherReceiptsEmitNothing shows.
    runUntilIdle();
    ASSERT_TRUE(wrapper_->measure(code));
    runUntilIdle();
  }
  EXPECT_EQ(errors.count(), 0);
  ASSERT_EQ(sets.count(), 3);
  int spot = 0;
  for (const QList<QVariant>& args : sets) {
    // The signal carries a bare pointer and the receiver has to delete it. The unique_ptr does so
    // at the end of each round, before the fixture counts the live objects.
    std::unique_ptr<KvMeasurementSetWrapper> set(args.at(0).value<KvMeasurementSetWrapper*>());
    EXPECT_EQ(args.at(1).value<MeasurementDevice>(), eZaDav);
    ASSERT_GE(set->count(), 1);
    EXPECT_EQ(set->labValues(0).size(), 3);
    EXPECT_EQ(set->spectralValues(0).size(), 36);
    EXPECT_TRUE(set->xyzValues(0).isEmpty());
    EXPECT_DOUBLE_EQ(set->luxValue(0), -1.0);
    // Attributes come from the first colour, the Lab one, which carries the
    // condition and the chart position: the simulated user reads the first
    // row patch by patch.
    EXPECT_EQ(set->row(0), 0);
    // The three sets arrive in order, with columns 0, 1 and 2 of row 0.
    EXPECT_EQ(set->column(0), spot++);
    EXPECT_GE(set->intAttribute(0, QStringLiteral("IlluminationMode")), 0);
    // The count is one past the last valid index. An index out of range and an unknown attribute
    // both give -1, so neither needs a check beforehand.
    EXPECT_EQ(set->intAttribute(set->count(), QStringLiteral("Row")), -1);
    EXPECT_EQ(set->intAttribute(0, QStringLiteral("NoSuchAttribute")), -1);
  }
}

TEST_F(InstrumentWrapper, LockAnswersAndErrors) {
  QSignalSpy locks(wrapper_.get(), &DeviceSDKWrapper::sgLockCommand);
  QSignalSpy errors(wrapper_.get(), &DeviceSDKWrapper::sgDeviceError);
  ASSERT_TRUE(wrapper_->lock(eZaDav));
  // The unlock is not tracked: the lock's answer still matches.
  ASSERT_TRUE(wrapper_->unlock(eZaDav));
  runUntilIdle();
  ASSERT_EQ(locks.count(), 1);
  EXPECT_TRUE(locks.at(0).at(0).toBool());
  EXPECT_EQ(errors.count(), 0);

  // The instrument goes before it answers: "not connected".
  ASSERT_TRUE(wrapper_->lock(eZaDav));
  // Detached before the loop runs, so the lock is still unanswered. The failure is reported twice:
  // as error 1 with the device code, and as a second lock signal carrying false.
  kvCall(VDT_FN(KvSimulatorDetach), "Za Dav");
  runUntilIdle();
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(0).toInt(), 1);
  EXPECT_EQ(errors.at(0).at(1).value<MeasurementDevice>(), eZaDav);
  ASSERT_EQ(locks.count(), 2);
  EXPECT_FALSE(locks.at(1).at(0).toBool());
  EXPECT_TRUE(logHas("Logger.txt", QStringLiteral(
                                       "INFO  DeviceSDKWrapper::onControlResponseCallbackImpl - Error response code: 1 "
                                       "emitting sgDeviceError... ")));
}

TEST_F(InstrumentWrapper, AnswersToOtherReceiptsEmitNothing) {
  QSignalSpy modes(wrapper_.get(), &DeviceSDKWrapper::sgSetModeCommand);
  QSignalSpy errors(wrapper_.get(), &DeviceSDKWrapper::sgDeviceError);
  // True means that the command was sent, not that the mode was accepted; the refusal comes with
  // the answer.
  ASSERT_TRUE(wrapper_->setMode(QStringLiteral("NoSuchMode"), eZaDav));
  // A later tracked command: the refused mode's answer no longer counts.
  ASSERT_TRUE(wrapper_->enable(eZaDav));
  runUntilIdle();
  // Neither the refusal nor its error is reported, since enable is now the command being followed.
  // Sent alone, the same mode below gives a false mode signal and error 7.
  EXPECT_EQ(modes.count(), 0);
  EXPECT_EQ(errors.count(), 0);

  ASSERT_TRUE(wrapper_->setMode(QStringLiteral("NoSuchMode"), eZaDav));
  runUntilIdle();
  ASSERT_EQ(modes.count(), 1);
  EXPECT_FALSE(modes.at(0).at(0).toBool());
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(0).toInt(), 7);
}

TEST_F(InstrumentWrapper, QueriesOfTheHandheld) {
  EXPECT_TRUE(wrapper_->isAvailable(eZaDav));
  EXPECT_TRUE(wrapper_->isConnected(eZaDav3SA));
  EXPECT_TRUE(wrapper_->isEnabled(eZaDav3Plus));
  EXPECT_EQ(wrapper_->calibrationStatus(eZaDav), 0);
  EXPECT_TRUE(wrapper_->modes(eZaDav).contains(QStringLiteral("ScanningReflectance")));
  EXPECT_FALSE(wrapper_->currentMode(eZaDav).isEmpty());
  EXPECT_FALSE(wrapper_->isBlackCalibrated(eZaDav));
  // Three spellings count as true. The check before the loop and the one with "yes" show that
  // anything else tried here reads as false.
  for (const char* value : {"TRUE", "True", "true"}) {
    setAttribute("Za Dav", "IsBlackCalibrated", value);
    EXPECT_TRUE(wrapper_->isBlackCalibrated(eZaDav)) << value;
  }
  setAttribute("Za Dav", "IsBlackCalibrated", "yes");
  EXPECT_FALSE(wrapper_->isBlackCalibrated(eZaDav));
  // Lets the events of the attribute changes arrive while the wrapper still exists.
  runUntilIdle();
}

TEST_F(InstrumentWrapper, CodesWithoutADeviceAreLogged) {
  // The log gives the number of the enumerator, here 16. This code is not served by getDevice,
  // although deviceForName returns it for "ColorBrio"; that instrument has a lookup of its own,
  // getColorBrioDevice.
  EXPECT_EQ(wrapper_->getDevice(eLanternaMeter), 0);
  EXPECT_TRUE(logHas("Logger.txt", QStringLiteral(": DeviceSDKWrapper::getDevice(): device 16 not handled")));
  // Only the handheld is attached, so the reader and the colorimeter are not found. The calls then
  // return false or an empty value at once and write a log line, with no answer to wait for.
  EXPECT_FALSE(wrapper_->measure(eQeSorta));
  EXPECT_TRUE(logHas("Logger.txt", QStringLiteral("INFO  DeviceSDKWrapper::measure - Failed to get device Exiting... ")));
  EXPECT_FALSE(wrapper_->isBlackCalibrated(eQeDisplay));
  EXPECT_TRUE(logHas("DisplayLogger.txt", QStringLiteral(": Got NULL for device reference.")));
  EXPECT_EQ(wrapper_->currentMode(eQeDisplay), QString());
  EXPECT_TRUE(logHas("Logger.txt", QStringLiteral(": Got NULL for device reference when trying to get current mode.")));
  EXPECT_TRUE(wrapper_->modes(eQeDisplay).isEmpty());
  EXPECT_TRUE(logHas("Logger.txt", QStringLiteral(": Got NULL for device reference when trying to get mode.")));
  EXPECT_FALSE(wrapper_->setMode(QStringLiteral("SingleEmission"), eQeDisplay));
  EXPECT_EQ(wrapper_->getColorBrioDevice(), 0);
}

TEST_F(InstrumentWrapper, TheColorimeterIsFoundOnceAndKept) {
  attach("Qe Display");
  runUntilIdle();
  const KvTypeRef found = wrapper_->getQeDisplayDevice();
  ASSERT_NE(found, 0);
  EXPECT_EQ(wrapper_->getDevice(eQeDisplay), found);
  // Two lookups but one "Found Device" line: the second call returned the kept reference without
  // searching. The exact count needs a log that holds no such line from an earlier test.
  EXPECT_EQ(wrapperLogLines("Logger.txt").filter(QStringLiteral("getQeDisplayDevice(): Found Device")).size(), 1);
}

TEST_F(InstrumentWrapper, DeviceEventsNameTheInstrument) {
  QSignalSpy states(wrapper_.get(), &DeviceSDKWrapper::sgDeviceState);
  attach("Za Dav 3");
  runUntilIdle();
  ASSERT_GE(states.count(), 1);
  // The last signal is taken because attaching may bring several. "Za Dav 3" is reported as
  // eZaDav3Plus, the same pairing that deviceForName makes.
  EXPECT_EQ(states.last().at(0).value<MeasurementDevice>(), eZaDav3Plus);
  // The response option starts false: asking for false changes nothing.
  wrapper_->setCommandResponseOption(false);
  EXPECT_FALSE(wrapper_->commandResponseOption());
  wrapper_->setCommandResponseOption(true);
  EXPECT_TRUE(wrapper_->commandResponseOption());
}

// Names must match exactly, including case: "za dav" gives none. So does "Qe Tarvo", although the
// framework has an identifier with that text.
TEST(InstrumentWrapperNames, DeviceForName) {
  useSimulator("");
  const struct {
    const char* name;
    MeasurementDevice device;
  } cases[] = {{"ColorBrio", eLanternaMeter}, {"Qe Display", eQeDisplay}, {"Za Dav", eZaDav},
               {"Za Dav 3", eZaDav3Plus},     {"Qe Tarvo", eMeasurementDeviceNone}, {"za dav", eMeasurementDeviceNone}};
  for (const auto& c : cases) {
    Str name(c.name);
    EXPECT_EQ(DeviceSDKWrapper::deviceForName(name.h), c.device) << c.name;
  }
  // A null reference is accepted and gives none.
  EXPECT_EQ(DeviceSDKWrapper::deviceForName(0), eMeasurementDeviceNone);
}

// An instrument is there to be found, yet an unopened wrapper has no device center to ask. Lookups
// give 0 and setMode gives false, each with a log line.
TEST(InstrumentWrapperUnopened, LookupsReportTheMissingCentre) {
  useSimulator("Za Dav 2");
  DeviceSDKWrapper wrapper;
  EXPECT_EQ(wrapper.getZaDavDevice(), 0);
  EXPECT_EQ(wrapper.getQeDisplayDevice(), 0);
  EXPECT_FALSE(wrapper.setMode(QStringLiteral("SingleReflectance"), eZaDav));
  const QStringList lines = wrapperLogLines("Logger.txt");
  EXPECT_TRUE(lines.filter(QStringLiteral("Got NULL for device center for ZaDav.")).size() >= 2);
  EXPECT_EQ(lines.filter(QStringLiteral("Got NULL for device center when trying to get Qe Display reference.")).size(),
            1);
  EXPECT_EQ(lines.filter(QStringLiteral("Got NULL for device center when trying to set current mode.")).size(), 1);
}

// The wrapper lives in storage of the test's own. Once it is destroyed, an
// unopened wrapper takes its place: whatever the framework still sent to the
// old registration would reach this one's signals. A second wrapper, open
// all along, shows that the events did come.
TEST(InstrumentWrapperLifetime, ADeletedWrapperHearsNothingMore) {
  useSimulator("");
  // Raw storage lets the test choose when each wrapper is built and destroyed, and puts the second
  // at the address of the first. The alignment is required for constructing the object in a byte
  // array.
  alignas(DeviceSDKWrapper) unsigned char storage[sizeof(DeviceSDKWrapper)];
  auto* wrapper = new (storage) DeviceSDKWrapper;
  wrapper->open();
  DeviceSDKWrapper witness;
  witness.open();
  const int64_t baseline = emptyFrameworkObjects();
  QSignalSpy witnessStates(&witness, &DeviceSDKWrapper::sgDeviceState);
  attach("Za Dav 2");
  runUntilIdle();
  // Sent without running the loop, so the answer is still outstanding when the wrapper is
  // destroyed on the next line.
  ASSERT_TRUE(wrapper->lock(eZaDav));
  wrapper->~DeviceSDKWrapper();
  auto* successor = new (storage) DeviceSDKWrapper;
  QSignalSpy states(successor, &DeviceSDKWrapper::sgDeviceState);
  QSignalSpy locks(successor, &DeviceSDKWrapper::sgLockCommand);
  QSignalSpy errors(successor, &DeviceSDKWrapper::sgDeviceError);
  // Drops what the first instrument caused, so that the witness counts only events from after the
  // destruction.
  witnessStates.clear();

  // Events and the lock's answer arrive after the destruction.
  attach("Za Dav 3");
  // The loop must have handled something; otherwise the zero counts on the successor would prove
  // nothing.
  EXPECT_GT(runUntilIdle(), 0);
  ASSERT_GE(witnessStates.count(), 1);
  EXPECT_EQ(witnessStates.last().at(0).value<MeasurementDevice>(), eZaDav3Plus);
  EXPECT_EQ(states.count(), 0);
  EXPECT_EQ(locks.count(), 0);
  EXPECT_EQ(errors.count(), 0);

  // Placement new has no matching delete, so the destructor is called by hand. The baseline was
  // taken with two wrappers open and must still hold with the witness alone.
  successor->~DeviceSDKWrapper();
  detachAndSettle();
  // The lock's receipt was given back with the wrapper.
  EXPECT_EQ(liveObjects(), baseline);
}

// As the program starts: the wrapper opened after the application object,
// answers delivered by the application's event loop, the wrapper deleted
// after it.
TEST(InstrumentWrapperStartUp, RegistersOndranaAndHearsThroughTheEventLoop) {
  useSimulator("");
  auto* wrapper = new DeviceSDKWrapper;
  wrapper->open();
  const int64_t baseline = emptyFrameworkObjects();
  attach("Za Dav 2");
  {
    // The spy lives in a block of its own, so it is gone before the wrapper is deleted.
    QSignalSpy locks(wrapper, &DeviceSDKWrapper::sgLockCommand);
    ASSERT_TRUE(wrapper->lock(eZaDav));
    // Runs the Qt event loop until the signal comes, for ten seconds at most. Unlike in the tests
    // above, nothing here drives the framework's loop by hand.
    ASSERT_TRUE(locks.wait(10000));
    EXPECT_TRUE(locks.at(0).at(0).toBool());
  }
  const KvTypeRef receipt = kvCall(VDT_FN(KvDeviceSendEnableCommand), deviceNamed("Za Dav"), true);
  EXPECT_EQ(KorvelDevice::textOf(kvCall(VDT_FN(KvReceiptGetSource), receipt)), "Ondrana");
  // No event loop runs between this command and the delete, so the wrapper goes while answers may
  // still be due. The object count must return to the baseline all the same.
  wrapper->unlock(eZaDav);
  delete wrapper;
  detachAndSettle();
  EXPECT_EQ(liveObjects(), baseline);
}

TEST(InstrumentWrapperStartUp, WithoutTheFrameworkTheProgramRunsOn) {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", "/nonexistent/libKorvelDevice.so", 1);
  // The reset makes the binder forget a library loaded before. The variable keeps its value after
  // the test, so a later one that needs the framework has to set its own.
  vdt::binder::korvelDevice().reset();
  DeviceSDKWrapper wrapper;
  wrapper.open();
  EXPECT_EQ(wrapper.getZaDavDevice(), 0);
  EXPECT_FALSE(wrapper.measure(eZaDav));
  EXPECT_FALSE(wrapperLogLines("Logger.txt").filter(QStringLiteral("libKorvelDevice")).isEmpty());
}
