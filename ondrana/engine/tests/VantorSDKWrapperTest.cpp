/*
 * Checks the wrapper's display list and black curves, and the free string conversion functions,
 * against the built engine. Results are compared with a second source where there is one: Qt's
 * screen list for the displays, a direct engine call for the curve. Failures are read from the
 * general log file, so the error test also depends on that log holding nothing before it starts.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/EngineStrings.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
void useBuiltEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
}
// Reads the log under XDG_STATE_HOME and cuts the first 27 characters from each line, so that what
// remains begins with the level word, as in "ERROR  BlackCurves.cpp:". A line shorter than that
// becomes empty.
QStringList generalLog() {
  const QString path = QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto DisplayLogger.txt";
  QStringList lines = QString::fromUtf8(vdt::test::readFile(path)).split('\n', Qt::SkipEmptyParts);
  for (QString& line : lines)
    line = line.mid(27);
  return lines;
}
} // namespace

TEST(VantorSDKWrapper, DisplaysOfTheDesktop) {
  useBuiltEngine();
  const QList<DisplayInfo> displays = VantorSDKWrapper::instance()->displayList();
  // These two are assertions because the lines below index displays[0] and screens()[0].
  ASSERT_EQ(displays.size(), QGuiApplication::screens().size());
  ASSERT_FALSE(displays.isEmpty());
  EXPECT_EQ(displays[0].displayIndex, 0);
  // A display the engine gives no name is listed as "Display <n>".
  const QString screenName = QGuiApplication::screens()[0]->name();
  // Indexes count from 0 but the substitute names count from 1, so display 0 without a name
  // becomes "Display 1".
  EXPECT_EQ(displays[0].name, screenName.isEmpty() ? QStringLiteral("Display 1") : screenName);
  EXPECT_EQ(VantorSDKWrapper::instance()->adapterIdForDisplayIndex(0), displays[0].adapterId);
  EXPECT_GE(displays[0].adapterId, 0);
  // With n displays the valid indexes are 0 to n - 1; n is the first one past the end, and it
  // gives -1 just as a negative index does.
  EXPECT_EQ(VantorSDKWrapper::instance()->adapterIdForDisplayIndex(displays.size()), -1);
  EXPECT_EQ(VantorSDKWrapper::instance()->adapterIdForDisplayIndex(-1), -1);
}

TEST(VantorSDKWrapper, PresetBlackCurve) {
  useBuiltEngine();
  const QList<BlackCoordinate> curve = VantorSDKWrapper::instance()->presetBlackCurve(10.0, 3, 90);
  ASSERT_GE(curve.size(), 2);
  EXPECT_EQ(curve.first().y(), 100.0);  // from L 100 down to L 0
  EXPECT_EQ(curve.last().y(), 0.0);
  for (const BlackCoordinate& p : curve) {
    EXPECT_GE(p.x(), 0.0);
    // The small allowance lets a point computed at the limit of 90 differ by floating-point
    // rounding.
    EXPECT_LE(p.x(), 90.0 + 1e-9);
  }
  // The same engine call with the same arguments gives the same points.
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t count = 0;
  // The argument order differs from the wrapper's: the preset 3 comes first, then the three
  // outputs, then 10.0 and 90.0. The engine sets k and l to its arrays and count to their common
  // length.
  ASSERT_EQ((vdt::binder::vantor().call(VDT_FN(KvBlackGenerationGetPresetBlackCurve), 3, &k, &l, &count, 10.0, 90.0)),
            0);
  ASSERT_EQ(count, curve.size());
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(curve[i], BlackCoordinate(k[i], l[i]));
}

TEST(VantorSDKWrapper, EngineErrorGivesAnEmptyCurveAndALogLine) {
  useBuiltEngine();
  // The engine refuses preset 99; the wrapper turns that into an empty list, so a caller sees the
  // reason only in the log.
  EXPECT_TRUE(VantorSDKWrapper::instance()->presetBlackCurve(10.0, 99, 90).isEmpty());
  const QStringList log = generalLog();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith(QLatin1String("ERROR  BlackCurves.cpp:"))) << log[0].toStdString();
  EXPECT_TRUE(log[0].endsWith(QLatin1String(" : Failed to obtain black curve points")));
}

TEST(EngineStrings, RoundTripThroughTheEngine) {
  useBuiltEngine();
  for (const QString& text : {QString(), QStringLiteral("Profil M\u00FCller \u2206E"), QStringLiteral("/a b/c.icc")}) {
    // toNewUtf8 hands over an array made for the caller, hence the char[] form of unique_ptr,
    // which frees it with delete[].
    std::unique_ptr<char[]> utf8(toNewUtf8(text));
    EXPECT_EQ(QByteArray(utf8.get()), text.toUtf8());
    const int64_t handle = createUniString(text);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(uniStringToText(handle), text);
    EXPECT_EQ(QString::fromUtf8(copyUniStringCString(handle)), text);
    // The caller owns the handle from createUniString, so it is released in each pass, after the
    // last read from it.
    vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), handle);
  }
  std::unique_ptr<char[]> empty(toNewUtf8String(QString()));
  EXPECT_EQ(empty[0], '\0');
  const int64_t second = createUniStringFromText(QStringLiteral("x"));
  EXPECT_EQ(uniStringToText(second), QStringLiteral("x"));
  vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), second);
  // A null pointer is accepted and gives an empty text; QString comparison does not tell null from
  // empty.
  EXPECT_EQ(textFromUtf8(nullptr), QString());
  EXPECT_EQ(textFromUtf8("\xC3\xA4"), QStringLiteral("\u00E4"));
}

TEST(EngineStrings, NullHandleNeedsNoEngine) {
  ::setenv("VDT_VANTOR_LIBRARY", "/nonexistent/libVantor.so", 1);
  // The reset drops any engine loaded earlier, so the empty text for handle 0 has to come without
  // one.
  vdt::binder::vantor().reset();
  EXPECT_EQ(uniStringToText(0), QString());
}
