// Profile creation: the usable patches, the output name, the callback record
// and the delivery of the engine's reports on the main thread.
#include "EngineFixture.h"
#include "Errors.h"
#include "KvProfileCreator.h"
#include "KvProfileRef.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

using namespace enginetest;

namespace {
// The three flags are independent, so each mix of blank, Lab and spectral can be built. Source and
// averaged values are returned whatever the flags say, which leaves the choice of usable patches
// to the code under test.
struct TestPatch : MeasuredPatch {
  bool blank = false, lab = false, spectral = false;
  TestPatch(bool b, bool l, bool s) : blank(b), lab(l), spectral(s) {}
  bool getIsBlank() const override { return blank; }
  bool getHasMeasuredValue(const QString& kind) const override {
    return kind == "lab" ? lab : kind == "spectral" ? spectral : false;
  }
  KvColorRefPtr getSourceValue() const override {
    return std::make_shared<KvColorRef>(QVector<double>{10, 20, 30, 40}, 9);
  }
  KvColorRefPtr getAveragedColour() const override {
    return std::make_shared<KvColorRef>(QVector<double>{50, 1, 2}, 1);
  }
  KvColorRefPtr getAveragedSpectral() const override {
    // Thirty-six equal values in colour space 12. That 12, against the 1 of the Lab colour, is how
    // the tests recognise which kind was handed to the engine.
    return std::make_shared<KvColorRef>(QVector<double>(36, 0.5), 12);
  }
};
using Patches = QVector<std::shared_ptr<MeasuredPatch>>;
std::shared_ptr<MeasuredPatch> patch(bool blank, bool lab, bool spectral) {
  return std::make_shared<TestPatch>(blank, lab, spectral);
}

// Everything is static so that the three functions can be registered without an object. The list
// therefore outlives a build and must be cleared before the next one, or waitForEnd would return
// at once on the old end.
struct Reports {
  static inline QStringList events;
  static inline bool onMain = true;
  static void note(const QString& e) {
    events << e;
    // Once a report has come in on another thread the flag stays false, so a single check after
    // the build covers all of them.
    onMain = onMain && QThread::currentThread() == QCoreApplication::instance()->thread();
  }
  static void begin(int64_t) { note("begin"); }
  // The cast cuts off the fraction, so 0.5 is noted as 50 and a value just below 1 as 99, not 100.
  static void update(int64_t, double f) { note(QString("progress %1").arg(int(100 * f))); }
  static void end(int64_t, int64_t status) { note(QString("end %1").arg(status)); }
};

// Reports are delivered on the main thread, so its events must be processed while waiting; a plain
// sleep here would block them. The limit keeps a lost end report from hanging the run.
bool waitForEnd() {
  return vdt::test::runEventsUntil(
      [] { return !Reports::events.isEmpty() && Reports::events.last().startsWith("end"); }, 10000);
}
} // namespace

// Surplus profile extensions at the end are dropped until one is left, and the one nearest the
// name stays: "P.icc.icm" becomes "P.icc" and "P.icc.icc.icc" becomes "P.icc". Its spelling is
// kept, and a name without one gets ".icc" added even after ".txt".
TEST(ProfileCreator, OutputNames) {
  const struct { const char* in; const char* out; } cases[] = {
      {"Printer", "Printer.icc"},       {"Printer.icc", "Printer.icc"},   {"Printer.ICM", "Printer.ICM"},
      {"P.icm.icm", "P.icm"},           {"P.icc.icm", "P.icc"},           {"P.icm.icc", "P.icm"},
      {"P.icc.icc.icc", "P.icc"},       {"P.ICC.icc", "P.ICC"},           {"P.txt", "P.txt.icc"}};
  for (const auto& c : cases)
    EXPECT_EQ(KvProfileCreator::settleOutputName(c.in), c.out) << c.in;
}

using FakeCreator = FakeEngine;

TEST_F(FakeCreator, UsablePatchesAndMeasurementKind) {
  const QString folder = vdt::test::makeTempFolder();
  struct Case {
    Patches patches;
    QString measured;
  };
  // Blank patches and those without a measurement are left out. In the first case one remaining
  // patch has no spectral value, so both are sent as Lab, 1. In the second both have one, so
  // spectral, 12, is sent although a Lab value exists too.
  const Case cases[] = {
      {{patch(true, true, true), patch(false, false, false), patch(false, true, false), patch(false, true, true)},
       "2 \"%1\" measured:[1,1] record:1,0"},
      {{patch(false, true, true), patch(false, false, true)}, "2 \"%1\" measured:[12,12] record:1,0"},
      {{patch(true, false, false), patch(false, false, false)}, "0 \"%1\" measured:[] record:1,0"},
  };
  for (const Case& c : cases) {
    // The string is both input and output: the constructor writes the settled name back into it.
    // It is made anew for each case because of that.
    QString file = folder + "/out.icc.icc";
    KvProfileCreator creator(&c.patches, &file);
    EXPECT_EQ(file, folder + "/out.icc");
    EXPECT_EQ(creator.getOutputPath(), file);
    EXPECT_EQ(calls("KvProfileCreatorCreate").last(), "KvProfileCreatorCreate " + c.measured.arg(file));
  }
}

TEST_F(FakeCreator, MissingLabMeasurementStopsBeforeTheEngine) {
  // The third patch has no spectral value and the second has no Lab value, so no single kind
  // covers all three. This is an exception, not a reason to skip a patch.
  Patches patches{patch(false, true, true), patch(false, false, true), patch(false, true, false)};
  QString file = vdt::test::makeTempFolder() + "/x";
  EXPECT_THROW(KvProfileCreator(&patches, &file), vdt::shell::OutOfRangeException);
  // A null entry within the list is refused just like a null list.
  Patches holes{patch(false, true, false), nullptr};
  EXPECT_THROW(KvProfileCreator(&holes, &file), vdt::shell::MissingObjectException);
  EXPECT_THROW(KvProfileCreator(nullptr, &file), vdt::shell::MissingObjectException);
  EXPECT_EQ(countOf("KvProfileCreatorCreate"), 0);
}

TEST_F(FakeCreator, ReportsArriveOnTheMainThreadInOrder) {
  // Registered before the build starts, so that the begin report is not lost.
  KvProfileCreator::setBuildCallbacks({&Reports::begin, &Reports::update, &Reports::end});
  Patches patches{patch(false, true, false)};
  QString file = vdt::test::makeTempFolder() + "/Built";
  auto creator = std::make_shared<KvProfileCreator>(&patches, &file);
  auto params = std::make_shared<KvProfilePrinterParams>();
  ASSERT_TRUE(creator->BuildProfileAsync(params));
  // One build at a time: a second start waits for the end of the first.
  auto second = std::make_shared<KvProfileCreator>(&patches, &file);
  // The limit is shared by all creators, not kept per object: a different one is refused, and the
  // count of 1 shows that the engine was not even asked.
  EXPECT_FALSE(second->BuildProfileAsync(params));
  EXPECT_EQ(countOf("KvProfileCreatorBuildProfileAsync"), 1);
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(Reports::events, (QStringList{"begin", "progress 50", "progress 99", "end 0"}));
  EXPECT_TRUE(Reports::onMain);
  EXPECT_FALSE(KvProfileCreator::buildRunning());
  EXPECT_TRUE(creator->IsDone());
  // The output path leads to a profile that can be opened, so the file is complete by the time the
  // end is reported.
  EXPECT_TRUE(KvProfileRef(creator->getOutputPath()).Valid());
  // The next build may start once the end has been delivered.
  Reports::events.clear();
  // An optimisation start goes through the same one-at-a-time rule, so this also shows that the
  // first build's end has cleared it.
  EXPECT_TRUE(second->CreateOptimizedAsync(file));
  ASSERT_TRUE(waitForEnd());
  // The worker thread is joined before the callbacks are taken away, so nothing can still report
  // through them or run on into the next test.
  vdt::binder::vantor().call<void()>("FakeJoinWorker");
  KvProfileCreator::setBuildCallbacks({});
}

// A start that the engine answers with 0 must not leave the running state set, or no later build
// could begin in this process.
TEST_F(FakeCreator, RefusedStartStartsNothing) {
  setInt("KvProfileCreatorBuildProfileAsync", 0);
  Patches patches{patch(false, true, false)};
  QString file = vdt::test::makeTempFolder() + "/p.icc";
  KvProfileCreator creator(&patches, &file);
  EXPECT_FALSE(creator.BuildProfileAsync(std::make_shared<KvProfilePrinterParams>()));
  EXPECT_FALSE(KvProfileCreator::buildRunning());
  EXPECT_THROW(creator.BuildProfileAsync(nullptr), vdt::shell::MissingObjectException);
}
