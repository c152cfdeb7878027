// The display profile object's flare readings and target preview, on the
// recording stand-in engine, which shows the calls and answers as scripted;
// its build and save are run by the profile-building thread's tests. (A
// preview's colours become patches only where the engine also gives the
// display list, which the stand-in does not.)

#include "engine/tests/RecordingEngine.h"
#include "workflow/tests/LogLines.h"

#include "Binder.h"
#include "build/DisplayProfileWrapper.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdlib>
#include <vector>

namespace {

// Short name for the one library object that the code under test calls too; resetting or scripting
// it here therefore affects those calls.
vdt::binder::Library& engine() { return vdt::binder::vantor(); }

class DisplayObject : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FAKE_VANTOR, 1);
    engine().reset();
    engine().call<void()>("FakeReset");
    // The log file is not emptied between tests; its length now marks where this test's lines
    // begin.
    logged_ = logFileText("DisplayLogger.txt").size();
  }
  void TearDown() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // Puts the bundled library back for tests that run later in the same process.
    engine().reset();
  }

  // The display profile object's calls, in order.
  static QStringList objectCalls() { return recordingengine::calls(QStringLiteral("ProfileObject")); }
  QString displayLogged() const { return logFileText("DisplayLogger.txt").mid(logged_); }
  // Scripts the code the named engine call will answer with; FakeReset removes it again.
  static void setError(const char* call, int64_t code) {
    engine().call<void(const char*, int64_t)>("FakeSetError", call, code);
  }

  int logged_ = 0;
};

}  // namespace

TEST_F(DisplayObject, FlareReadingsGoByTheirFirstSpectralOrXyzValueWithTheLux) {
  KvCT::MeasuredColorValue spectral(eIlluminationEmissive, nullptr);
  // The Lab value comes first on purpose: it must be skipped in favour of the spectral value
  // behind it.
  spectral.addColorValue(new KvCT::LabColorValue({50.0, 1.0, 2.0}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  spectral.addColorValue(new KvCT::SpectralColorValue(std::vector<double>(36, 0.5), kCalibrationStandardKvGA));
  KvCT::MeasuredColorValue xyz(eIlluminationEmissive, nullptr);
  xyz.addColorValue(new KvCT::XYZColorValue(0.5, 0.25, 0.125));
  EXPECT_TRUE(DisplayProfileWrapper::addFlareMeasurements(42, {&spectral, &xyz}, 12.5));
  const QStringList calls = objectCalls();
  ASSERT_EQ(calls.size(), 1);
  // The recorded line holds the object 42, then the readings in the order given, then their number
  // 2 and the lux 12.5. It opens with the spectrum's 0.5 values, so the Lab numbers 50, 1 and 2
  // were not sent.
  EXPECT_TRUE(calls[0].startsWith(QStringLiteral("KvDiplayProfileObjectAddFlareMeasurements 42 [12:[0.5,0.5,")))
      << calls[0].toStdString();
  EXPECT_TRUE(calls[0].endsWith(QStringLiteral(" 0:[0.5,0.25,0.125]] 2 12.5"))) << calls[0].toStdString();
  EXPECT_TRUE(displayLogged().isEmpty()) << displayLogged().toStdString();

  setError("KvDiplayProfileObjectAddFlareMeasurements", 5);
  // A lux of -1 is not refused beforehand: the logged code 5 shows that the call went through to
  // the engine.
  EXPECT_FALSE(DisplayProfileWrapper::addFlareMeasurements(42, {&xyz}, -1));
  EXPECT_TRUE(displayLogged().contains(QStringLiteral("KvDiplayProfileObjectAddFlareMeasurements returned error code: 5")))
      << displayLogged().toStdString();
}

TEST_F(DisplayObject, FlareReadingsTheObjectCannotTakeAreRefusedBeforeTheEngine) {
  KvCT::MeasuredColorValue lab(eIlluminationEmissive, nullptr);
  lab.addColorValue(new KvCT::LabColorValue({50.0, 1.0, 2.0}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  KvCT::MeasuredColorValue xyz(eIlluminationEmissive, nullptr);
  xyz.addColorValue(new KvCT::XYZColorValue(0.5, 0.25, 0.125));
  struct Case {
    int64_t object;
    std::vector<KvCT::MeasuredColorValue*> readings;
    const char* logged;
  };
  // A missing object and an empty list get the same message. In the last case one unusable Lab
  // reading makes the whole list fail, although the XYZ reading before it is good.
  const Case cases[] = {
      {0, {&xyz}, "Bad Parameters."},
      {42, {}, "Bad Parameters."},
      {42, {&xyz, &lab}, "KvDiplayProfileObjectAddFlareMeasurements: Not XYZ or Spectral flare measurement found"},
  };
  for (const Case& c : cases) {
    // Measured anew for each case: the first two expect the same text, so the line of the first
    // would otherwise satisfy the second.
    const int before = logFileText("DisplayLogger.txt").size();
    EXPECT_FALSE(DisplayProfileWrapper::addFlareMeasurements(c.object, c.readings, 3)) << c.logged;
    EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(before).contains(QString::fromLatin1(c.logged))) << c.logged;
  }
  // Checked after all cases: none of them got as far as an engine call.
  EXPECT_TRUE(objectCalls().isEmpty());
}

TEST_F(DisplayObject, APreviewTheEngineDoesNotGiveAppendsNothing) {
  struct Case {
    int64_t object;
    int64_t engineError;
    const char* logged;  // empty: no line
  };
  // Three ways to get no preview: no object, an engine error, and an engine that succeeds but
  // gives no colours. The last returns false as well, yet logs nothing.
  const Case cases[] = {
      {0, 0, "Bad Parameters."},
      {42, 9, "Failed to get display target. Error Code: 9"},
      {42, 0, ""},  // no colours
  };
  for (const Case& c : cases) {
    // Clears the recorded calls and the scripted error; without it the third case would still get
    // code 9 and find two calls.
    engine().call<void()>("FakeReset");
    if (c.engineError)
      setError("KvDisplayProfileObjectGetTargetPreview", c.engineError);
    const int before = logFileText("DisplayLogger.txt").size();
    QList<KvCT::Patch> patches;
    EXPECT_FALSE(DisplayProfileWrapper::targetPreview(c.object, 0, patches)) << c.logged;
    EXPECT_TRUE(patches.isEmpty());
    const QString logged = logFileText("DisplayLogger.txt").mid(before);
    if (*c.logged)
      EXPECT_TRUE(logged.contains(QString::fromLatin1(c.logged))) << logged.toStdString();
    else
      EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
    // With an object the engine is asked once even when it then fails; with object 0 it is not
    // asked.
    EXPECT_EQ(objectCalls(), c.object ? QStringList{QStringLiteral("KvDisplayProfileObjectGetTargetPreview 42 0")}
                                      : QStringList())
        << c.logged;
  }
}
