// Printer-profile parameters, ink limits, illuminants and black generation.
#include "EngineFixture.h"
#include "Errors.h"
#include "KvIlluminant.h"
#include "KvProfilePrinterParams.h"

using namespace enginetest;

using FakeParams = FakeEngine;
using RealParams = RealEngine;

// Checks that each setter makes one engine call with the handle first, in the order in which the
// setters were used.
TEST_F(FakeParams, WorkflowOrderReachesTheEngine) {
  auto black = std::make_shared<KvBlackGenerationRef>(true, 0.5, 5, 20.0, 95.0);
  auto ink = std::make_shared<KvInkLimitRef>(9, 300);
  KvProfilePrinterParams params;
  const QString h = QString::number(params.getHandle());
  // Creating the black generation, the ink limit and the parameters has already been recorded, so
  // the expected list starts after those calls.
  const int first = int(calls().size());
  params.SetColorSpace(9);
  params.SetBlackGeneration(black);
  params.SetInkLimit(ink);
  params.SetMeasurementType(1);
  params.SetTableSizeAToB(2, 9);
  params.SetTableSizeBToA(2);
  params.SetProfileVersion(4);
  params.SetCustomAttributes("creator", "Verdanto");
  const QStringList made = calls().mid(first);
  // Custom attributes also need calls for a name-value map. Filtering by prefix keeps these helper
  // calls out of the comparison.
  QStringList engineCalls;
  for (const QString& c : made)
    if (c.startsWith("KvProfilePrinterParams"))
      engineCalls << c;
  // The two table sizes differ in shape: the A-to-B call carries a second value, 9, while the
  // B-to-A call has the size alone. The attribute map is recorded as "creator=Verdanto;".
  EXPECT_EQ(engineCalls, (QStringList{
                             "KvProfilePrinterParamsSetColorSpace " + h + " 9",
                             QString("KvProfilePrinterParamsSetBlackGeneration %1 %2").arg(h).arg(black->getHandle()),
                             QString("KvProfilePrinterParamsSetInkLimit %1 %2").arg(h).arg(ink->getHandle()),
                             "KvProfilePrinterParamsSetMeasurementType " + h + " 1",
                             "KvProfilePrinterParamsSetTableSizeAToBWithEnum " + h + " 2 9",
                             "KvProfilePrinterParamsSetTableSizeBToAWithEnum " + h + " 2",
                             "KvProfilePrinterParamsSetProfileVersion " + h + " 4",
                             "KvProfilePrinterParamsSetCustomAttributes " + h + " creator=Verdanto;",
                         }));
  // The map of the custom attributes is released right after the call.
  EXPECT_EQ(countOf("KvNameValueMapRelease"), 1);
  // A null object is refused with an exception before its handle could be read.
  EXPECT_THROW(params.SetInkLimit(nullptr), vdt::shell::MissingObjectException);
  EXPECT_THROW(params.SetBlackGeneration(nullptr), vdt::shell::MissingObjectException);
}

// An object whose creation failed is not inert. Its setters still reach the engine with handle 0,
// and LastError then holds the setter's error, 21, in place of the 26 from creation.
TEST_F(FakeParams, FailedCreationKeepsNoHandleButStillCalls) {
  setError("KvProfilePrinterParamsCreate", 26);
  {
    KvProfilePrinterParams params;
    EXPECT_FALSE(params.isValid());
    setError("KvProfilePrinterParamsSetColorSpace", 21);
    params.SetColorSpace(9);
    EXPECT_EQ(calls("KvProfilePrinterParamsSetColorSpace"), QStringList{"KvProfilePrinterParamsSetColorSpace 0 9"});
    EXPECT_EQ(Vantor::LastError, 21);
  }
  // The block above has ended, so the destructor has run; with no handle it makes no release call.
  EXPECT_EQ(countOf("KvProfilePrinterParamsRelease"), 0);
}

// The results on error differ by kind: numbers fall back to 0.0, copies to a null pointer.
TEST_F(FakeParams, QueriesAndCopiesOnErrors) {
  KvProfilePrinterParams params;
  EXPECT_EQ(params.GetContrast(), 0.25);
  setError("KvProfilePrinterParamsGetContrast", 1);
  setError("KvProfilePrinterParamsGetSaturation", 1);
  EXPECT_EQ(params.GetContrast(), 0.0);
  EXPECT_EQ(params.GetSaturation(), 0.0);
  // An error does not turn this answer into false. Callers who need to know whether an ink limit
  // really exists have to look at LastError too.
  setError("KvProfilePrinterParamsHasInkLimit", 1);
  EXPECT_TRUE(params.HasInkLimit());
  EXPECT_EQ(Vantor::LastError, 1);
  setError("KvProfilePrinterParamsInkLimitCopy", 50);
  EXPECT_EQ(params.InkLimitCopy(), nullptr);
  EXPECT_EQ(Vantor::LastError, 50);
  setError("KvProfilePrinterParamsBlackGenerationCopy", 50);
  EXPECT_EQ(params.BlackGenerationCopy(), nullptr);
  // An error code of 0 removes the scripted failure, so the same query now delivers an object.
  setError("KvProfilePrinterParamsBlackGenerationCopy", 0);
  EXPECT_TRUE(params.BlackGenerationCopy()->isValid());
  EXPECT_EQ(params.GetTableSizeAToB(), 0);
  EXPECT_FALSE(params.HasBlackGeneration());
}

// theLimit records the constructor's argument and is not filled when copying: the original shows
// 400 and the copy 0. Use GetInkValue for the limit of a copy.
TEST_F(FakeParams, InkLimitsAndIlluminants) {
  auto limit = std::make_shared<KvInkLimitRef>(9, 400);
  EXPECT_EQ(limit->theLimit, 400);
  KvInkLimitRef copy(limit);
  EXPECT_EQ(copy.theLimit, 0);
  EXPECT_EQ(calls("KvInkLimitCopy"), QStringList{QString("KvInkLimitCopy %1").arg(limit->getHandle())});
  EXPECT_THROW(KvInkLimitRef(std::shared_ptr<KvInkLimitRef>()), vdt::shell::MissingObjectException);
  // The value still comes back as 400 under a scripted error; the failure can be seen in LastError
  // alone.
  setError("KvInkLimitGetInkValue", 3);
  EXPECT_EQ(limit->GetInkValue(), 400);
  EXPECT_EQ(Vantor::LastError, 3);
  {
    auto d50 = KvIlluminant::Constructor();
    auto daylight = KvIlluminant::Constructor2();
    EXPECT_TRUE(d50->isValid());
    // Set after the first two illuminants exist, so it hits the third one only. Of three objects,
    // two own a handle, which gives the two releases counted after the block.
    setError("KvIlluminantCreateForStandard", 15);
    KvIlluminant failed;
    EXPECT_FALSE(failed.isValid());
  }
  EXPECT_EQ(calls("KvIlluminantCreateForStandard").first(), "KvIlluminantCreateForStandard 1");
  EXPECT_EQ(calls("KvIlluminantCreateForDaylight").first(), "KvIlluminantCreateForDaylight 6100");
  EXPECT_EQ(countOf("KvIlluminantRelease"), 2);
}

TEST_F(RealParams, InkLimitsOfTheEngine) {
  auto limit = std::make_shared<KvInkLimitRef>(9, 300);
  ASSERT_TRUE(limit->isValid());
  EXPECT_EQ(limit->GetInkValue(), 300);
  EXPECT_EQ(limit->GetColorSpace(), 9);
  // The counterpart to the fake test: the engine does carry the limit over, so the copy answers
  // 300 when asked.
  KvInkLimitRef copy(limit);
  EXPECT_EQ(copy.GetInkValue(), 300);
  KvIlluminant d50;
  EXPECT_TRUE(d50.isValid());
}

// The constructor works in two steps. It first asks for the preset curve with 6, 10 and 90, then
// creates the object from the three points returned and keeps them for later use.
TEST_F(FakeParams, BlackGenerationFromSettings) {
  {
    KvBlackGenerationRef black(true, 0.6, 6, 10.0, 90.0);
    ASSERT_TRUE(black.isValid());
    EXPECT_EQ(calls("KvBlackGenerationGetPresetBlackCurve"), QStringList{"KvBlackGenerationGetPresetBlackCurve 6 10 90"});
    EXPECT_EQ(calls("KvBlackGenerationCreate"), QStringList{"KvBlackGenerationCreate 0 1 [10,50,90] [100,90,80] 3 6 0.6"});
    // Filled with text beforehand, so that a call which left the arrays alone, or added to them,
    // would fail the comparison.
    QByteArray k("unchanged"), l("unchanged");
    black.getPrecomputedPreseetCurve(k, l);
    EXPECT_EQ(Vantor::memoryBlockToDoubleArray(k), (QVector<double>{10, 50, 90}));
    EXPECT_EQ(Vantor::memoryBlockToDoubleArray(l), (QVector<double>{100, 90, 80}));
    // A failing preset query leaves the kept curve; a second one replaces it.
    setError("KvBlackGenerationGetPresetBlackCurve", 46);
    // The return value is the number of points, 0 on failure. The kept curve is replaced after a
    // successful query only, so a failed attempt does not lose the earlier one.
    EXPECT_EQ(black.GetPresetBlackCurve(0, 50, 0, k, l), 0);
    EXPECT_EQ(black.presetBlackK, (QVector<double>{10, 50, 90}));
    setError("KvBlackGenerationGetPresetBlackCurve", 0);
    setInt("presetPoints", 2);
    EXPECT_EQ(black.GetPresetBlackCurve(0, 50, 0, k, l), 2);
    EXPECT_EQ(black.presetBlackK, (QVector<double>{0, 50}));
  }
  // Taken after the block so that the destructor is included; the extra preset queries must not
  // have added a release.
  EXPECT_EQ(countOf("KvBlackGenerationRelease"), 1);
}

// Without preset points there is no curve to create from, so the constructor stops after the first
// step and both create and release stay at zero.
TEST_F(FakeParams, BlackGenerationWithoutPresetPoints) {
  setInt("presetPoints", 0);
  {
    KvBlackGenerationRef black(true, 0.6, 0, 10.0, 90.0);
    EXPECT_FALSE(black.isValid());
  }
  EXPECT_EQ(countOf("KvBlackGenerationCreate"), 0);
  EXPECT_EQ(countOf("KvBlackGenerationRelease"), 0);
  // With points available again the constructor gets as far as the create call, whose failure also
  // leaves the object invalid and sets LastError.
  setInt("presetPoints", 3);
  setError("KvBlackGenerationCreate", 27);
  KvBlackGenerationRef failed(true, 0.6, 0, 10.0, 90.0);
  EXPECT_FALSE(failed.isValid());
  EXPECT_EQ(Vantor::LastError, 27);
}

TEST_F(FakeParams, BlackGenerationCurvesAndCopies) {
  // Adopting a handle skips the preset step, so there is no kept curve and the arrays below come
  // back unchanged.
  KvBlackGenerationRef adopted(int64_t(900));
  QByteArray k("keep"), l("keep");
  adopted.getPrecomputedPreseetCurve(k, l);
  EXPECT_EQ(k, "keep");
  adopted.GetCurvePoints(k, l);
  EXPECT_EQ(Vantor::memoryBlockToDoubleArray(k), (QVector<double>{0, 10}));
  EXPECT_EQ(Vantor::memoryBlockToDoubleArray(l), (QVector<double>{100, 99}));
  // The two curve points, 0 and 10 with 100 and 99, are the input for interpolating at a single
  // position. Each array ends up with one double, hence the 8 bytes.
  adopted.GetCurveInterpolation(1, k, l);
  EXPECT_EQ(k.size(), 8);
  EXPECT_EQ(l.size(), 8);
  EXPECT_EQ(calls("KvBlackGenerationGetCurveInterpolation"), QStringList{"KvBlackGenerationGetCurveInterpolation [0,10] [100,99] 2 1"});
  // A failed query does not clear the caller's arrays. Whoever reuses them must check LastError,
  // or old points may pass for new ones.
  setError("KvBlackGenerationGetCurvePoints", 21);
  QByteArray k2("keep"), l2("keep");
  adopted.GetCurvePoints(k2, l2);
  EXPECT_EQ(k2, "keep");
  // Interpolation needs the curve points, and their query is still scripted to fail, so the call
  // throws instead of returning a made-up value.
  EXPECT_THROW(adopted.GetCurveInterpolation(4, k2, l2), vdt::shell::MissingObjectException);
  // The copy reports itself valid although an error was scripted. isValid alone does not show that
  // a copy succeeded; LastError has to be read as well.
  setError("KvBlackGenerationCopy", 21);
  KvBlackGenerationRef copy(std::make_shared<KvBlackGenerationRef>(int64_t(901)));
  EXPECT_TRUE(copy.isValid());
  EXPECT_EQ(Vantor::LastError, 21);
  EXPECT_EQ(adopted.GetBlackWidth(), 40);
  EXPECT_EQ(adopted.GetCurveType(), 5);
  EXPECT_TRUE(adopted.GetIsIntelligentBlackEnabled());
}
