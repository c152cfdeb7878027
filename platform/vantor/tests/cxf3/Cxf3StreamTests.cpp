// CxF3 streams: header, adding colours and conditions, reading groups back,
// calibration standards, processing parameters, profile data, the main
// program's files, and damaged text.

#include "Cxf3Fixtures.h"

#include "core/Handles.h"
#include "profiles/CxfTag.h"
#include "profiles/Profile.h"

#include <QDir>

#include <cmath>
#include <cstring>
#include <random>

using namespace vantor::test;

namespace {

// Exercises CxF3 streams through the engine's C interface: a test fills a stream with colour
// handles, turns it into text, in many cases checks that text against the schema, then reads it
// into a second stream and compares what comes back. Outcomes are judged by the returned value
// together with the code left in err. Colours a test creates stay its own until it releases them,
// while colour arrays from the getters go to releaseAll. Conditions have to exist in a stream
// before measured colours can refer to them. Hand-written, golden and deliberately broken texts
// cover what the engine would not write itself.
struct Colors {
  const KvHandle* colors = nullptr;
  int32_t count = 0;
  // Starts at -1 so that a 0 found after the call must have been written by it; an untouched
  // variable cannot pass for success.
  int64_t err = -1;
};

// Drops the return value, so callers judge the outcome by err or count. A group that is not found
// leaves KV_ERR_COLORGROUP_ID_NOT_FOUND in err. Tests that go on to use the handles in colors pass
// them to releaseAll.
Colors groupColors(KvHandle stream, const char* group) {
  Colors c;
  Str g(group);
  KvCxf3GetColors(stream, g.h, &c.colors, &c.count, &c.err);
  return c;
}

// Gives an empty list when the call fails, so a stream with no groups and a bad handle look alike
// here. The test that cares about the error code calls the function directly instead.
std::vector<std::string> groupNames(KvHandle stream) {
  const KvHandle* names = nullptr;
  int32_t count = 0;
  int64_t err = -1;
  std::vector<std::string> out;
  if (KvCxf3GetVantorColorGroupNames(stream, &names, &count, &err))
    for (int32_t i = 0; i < count; ++i)
      out.push_back(take(names[i]));
  return out;
}

// Returns the call's own result and leaves err to the caller. Passing an empty vector is allowed
// and reaches the engine as a count of 0, which is how the refusal of an empty call is tested.
uint8_t addColors(KvHandle stream, const char* group, const std::vector<KvHandle>& colors, int64_t* err,
                  KvHandle params = 0, std::string* message = nullptr) {
  Str g(group);
  KvHandle msg = 0;
  const uint8_t ok = KvCxf3AddColors(stream, g.h, colors.data(), static_cast<int32_t>(colors.size()), params,
                                     &msg, err);
  // The message is taken even when the caller gave no place for it, so the handle is not left
  // behind. If the call produces no message, msg is still 0 here.
  const std::string text = takeText(msg);
  if (message)
    *message = text;
  return ok;
}

// Reads `text` into a new stream (owned by the caller's OwnedStream).
void readText(const OwnedStream& s, const std::string& text) {
  int64_t err = -1;
  // A fatal assertion leaves this helper but not the test that called it, so after a failed read
  // the test runs on and its later checks may fail as well. ASSERT macros also require the
  // function to return void.
  ASSERT_EQ(KvCxf3ReadStream(s.h, text.c_str(), &err), 1) << err;
  ASSERT_EQ(err, 0);
}

// One row of the colour space table. The number of coordinates must fit the space: 4 for
// KV_CS_CMYK, 6 for KV_CS_6COLOR, 8 for KV_CS_8COLOR.
struct SpaceCase {
  const char* name;
  int32_t space;
  std::vector<double> coordinates;
};

}  // namespace

TEST(Cxf3Stream, HeaderCarriesCreatorApplicationAndUtcDate) {
  OwnedStream s;
  int64_t err = -1;
  Str app("Ondrana"), version("1.1.0");
  // Set before the text is produced, because the version check further down works from that text
  // and not from the stream.
  ASSERT_EQ(KvCxf3SetAppVersion(s.h, app.h, version.h, &err), 1);
  const std::string text = streamText(s.h);
  EXPECT_EQ(schemaErrors(text), "");
  EXPECT_NE(text.find("<cc:Creator>Korvel - Vantor</cc:Creator>"), std::string::npos);
  EXPECT_NE(text.find("<cc:Description>Vantor CXF3 file</cc:Description>"), std::string::npos);
  const size_t date = text.find("<cc:CreationDate>");
  ASSERT_NE(date, std::string::npos);
  // Takes the single character in front of the closing tag, which is the last one of the date. A
  // trailing Z is how XML dates mark UTC.
  EXPECT_EQ(text.substr(text.find("</cc:CreationDate>") - 1, 1), "Z") << "dates are UTC";

  KvHandle creator = 0, application = 0, ver = 0;
  // Works on the text itself and needs no open stream, so a caller can learn which program wrote a
  // file without loading it.
  ASSERT_EQ(KvCxf3GetFileVersionOnly(text.c_str(), &creator, &application, &ver, &err), 1);
  EXPECT_EQ(take(creator), "Korvel - Vantor");
  EXPECT_EQ(take(application), "Ondrana");
  EXPECT_EQ(take(ver), "1.1.0");
}

TEST(Cxf3Stream, FileVersionOfAnotherProgramsFileAndOfNoFile) {
  int64_t err = -1;
  KvHandle creator = 0, application = 0, version = 0;
  const std::string golden = goldenText("small-verdanto.cxf");
  ASSERT_EQ(KvCxf3GetFileVersionOnly(golden.c_str(), &creator, &application, &version, &err), 1);
  EXPECT_EQ(take(creator), "Korvel - Verdanto");
  // A header that names a creator but no application or version still counts as success; the
  // absent parts come back as empty text, not as an error.
  EXPECT_EQ(take(application), "");
  EXPECT_EQ(take(version), "");
  // Only the header is read: a file cut off after it still tells its version.
  const std::string ondrana = goldenText("small-ondrana.cxf");
  // Keeps 20 characters from the start of the tag: the 14 of the tag itself and 6 more. The text
  // therefore ends inside the content with its elements unclosed, and a parser that insisted on
  // the whole document would refuse it.
  const std::string cut = ondrana.substr(0, ondrana.find("<cc:Resources>") + 20);
  ASSERT_EQ(KvCxf3GetFileVersionOnly(cut.c_str(), &creator, &application, &version, &err), 1);
  EXPECT_EQ(take(creator), "Korvel - Vantor");
  EXPECT_EQ(take(application), "Ondrana");
  EXPECT_EQ(take(version), "1.1.0");
  // Well-formed markup with a foreign root is refused with the same code that unreadable text gets
  // from KvCxf3ReadStream.
  EXPECT_EQ(KvCxf3GetFileVersionOnly("<html/>", &creator, &application, &version, &err), 0);
  EXPECT_EQ(err, KV_ERR_CXF_EXCEPTION);
}

TEST(Cxf3Stream, AFileWithoutFileInformationHasNoVersion) {
  // The core makes the header optional: such a file has no creator and no
  // version, and it reads.
  const std::string text =
      "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources>"
      "<cc:ObjectCollection><cc:Object ObjectType=\"Standard\" Name=\"a\" Id=\"a\"><cc:ColorValues>"
      "<cc:ColorCIELab ColorSpecification=\"s\"><cc:L>50</cc:L><cc:A>1</cc:A><cc:B>2</cc:B></cc:ColorCIELab>"
      "</cc:ColorValues></cc:Object></cc:ObjectCollection></cc:Resources></cc:CxF>";
  int64_t err = -1;
  KvHandle creator = 0, application = 0, version = 0;
  // Success is required here, with three empty strings, so callers must not take an empty creator
  // as a sign of failure.
  ASSERT_EQ(KvCxf3GetFileVersionOnly(text.c_str(), &creator, &application, &version, &err), 1) << err;
  EXPECT_EQ(take(creator), "");
  EXPECT_EQ(take(application), "");
  EXPECT_EQ(take(version), "");
  OwnedStream s;
  EXPECT_EQ(KvCxf3ReadStream(s.h, text.c_str(), &err), 1) << err;
}

TEST(Cxf3Stream, CloseReleasesTheStream) {
  int64_t err = -1;
  // Opening returns the handle itself and not 1 or 0, so err tells whether it worked. A bare
  // handle is used instead of OwnedStream because the test closes the stream at a moment of its
  // own choosing.
  KvHandle s = KvCxf3OpenStream(&err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvCxf3CloseStream(s, &err), 1);
  // After the first close the handle is unknown to the engine. A second close and a write through
  // it both return 0 with KV_ERR_INVALID_HANDLE, so a double close is reported and not fatal.
  EXPECT_EQ(KvCxf3CloseStream(s, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  const char* text = nullptr;
  EXPECT_EQ(KvCxf3WriteStream(s, &text, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(Cxf3Stream, EveryColourSpaceRoundTripsAndValidates) {
  const std::vector<SpaceCase> cases = {
      {"Lab", KV_CS_LAB, {52.25, -3.5, 17.125}},
      {"LCh", KV_CS_LCH, {60, 30, 275.5}},
      {"XYZ", KV_CS_XYZ, {41.24, 21.26, 1.93}},
      {"Yxy", KV_CS_YXY, {21.26, 0.64, 0.33}},
      {"RGB", KV_CS_RGB, {255, 128.5, 0}},
      {"CMYK", KV_CS_CMYK, {0, 100, 0.3333333333333333, 12.5}},
      {"CMYK+2", KV_CS_6COLOR, {10, 20, 30, 40, 50, 60}},
      {"CMYK+4", KV_CS_8COLOR, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"Spectrum", KV_CS_SPECTRAL, ramp(36, 0.1, 0.01)},
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedStream s;
    // Two equal colours are added so that the second can be checked. Their locations differ in the
    // row, 0 and 1, which shows that attributes stay with their own object and that the order is
    // kept.
    KvHandle a = color(c.space, c.coordinates), b = color(c.space, c.coordinates);
    locate(a, 0, 3);
    locate(b, 1, 3);
    int64_t err = -1;
    ASSERT_EQ(addColors(s.h, "Target", {a, b}, &err), 1) << err;
    const std::string text = streamText(s.h);
    EXPECT_EQ(schemaErrors(text), "");
    // Objects are named after their group and their position counted from 1, so the second colour
    // of "Target" is "Target2".
    EXPECT_NE(text.find("Name=\"Target2\""), std::string::npos);

    OwnedStream back;
    readText(back, text);
    Colors got = groupColors(back.h, "Target");
    ASSERT_EQ(got.err, 0);
    ASSERT_EQ(got.count, 2);
    EXPECT_EQ(KvColorGetColorSpace(got.colors[1], &err), c.space);
    const std::vector<double> coords = coordinates(got.colors[1]);
    ASSERT_EQ(coords.size(), c.coordinates.size());
    // The tolerance leaves room for rounding but still demands precision: 0.3333333333333333
    // written with six digits would come back as 0.333333, about 3e-7 off, and fail against 1e-12.
    for (size_t i = 0; i < coords.size(); ++i)
      EXPECT_NEAR(coords[i], c.coordinates[i], 1e-12);
    // Row and column went in as numbers and come back as text in the colour's "Location" map.
    EXPECT_EQ(userMapValue(got.colors[1], "Location", "Row"), "1");
    EXPECT_EQ(userMapValue(got.colors[1], "Location", "Column"), "3");
    releaseAll(got.colors, got.count);
    KvColorRelease(a);
    KvColorRelease(b);
  }
}

TEST(Cxf3Stream, SpectraBeyondTheCoreLimitsBecomeCustomSpectraExactly) {
  struct Case {
    const char* name;
    std::vector<double> values;
    double start, interval;
    bool emissive;
    const char* element;
  };
  // The first two rows stay inside what the core's own spectrum elements can hold. The others each
  // step outside in one respect: a start at 340, a step of 3, a reflectance value of 3.5, an
  // emission value of 0. Those must switch to cc:CustomSpectrum, which still has to pass the
  // schema check.
  const std::vector<Case> cases = {
      {"core reflectance", ramp(31, 0.05, 0.02), 400, 10, false, "cc:ReflectanceSpectrum"},
      {"core emission", ramp(36, 0.5, 0.25), 380, 10, true, "cc:EmissiveSpectrum"},
      {"start 340", ramp(36, 0.1, 0.01), 340, 10, false, "cc:CustomSpectrum"},
      {"step 3", ramp(20, 0.1, 0.01), 380, 3, false, "cc:CustomSpectrum"},
      {"fluorescent 3.5", {0.2, 3.5, 0.4, 0.5}, 380, 10, false, "cc:CustomSpectrum"},
      {"emission 0", {0.0, 1.0, 2.0}, 380, 10, true, "cc:CustomSpectrum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedStream s;
    KvHandle sp = spectrum(c.values, c.start, c.interval, c.emissive);
    int64_t err = -1;
    ASSERT_EQ(addColors(s.h, "M1_Measurement", {sp}, &err), 1) << err;
    const std::string text = streamText(s.h);
    EXPECT_NE(text.find(c.element), std::string::npos);
    EXPECT_EQ(schemaErrors(text), "");
    OwnedStream back;
    readText(back, text);
    Colors got = groupColors(back.h, "M1_Measurement");
    ASSERT_EQ(got.count, 1);
    // Compared with exact equality, unlike the round trip of the colour spaces. The text must
    // carry enough digits to restore the same double; 17 significant digits are enough for that.
    EXPECT_EQ(coordinates(got.colors[0]), c.values);
    double start = 0, end = 0, interval = 0;
    KvColorGetSpectralParams(got.colors[0], &start, &end, &interval, &err);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(interval, c.interval);
    // Whether a spectrum is emissive cannot be told from its numbers, so the flag has to travel
    // separately. The "emission 0" row checks that the custom form keeps it too.
    EXPECT_EQ(KvColorGetEmmisive(got.colors[0], &err), c.emissive ? 1 : 0);
    releaseAll(got.colors, got.count);
    KvColorRelease(sp);
  }
}

TEST(Cxf3Stream, AddingRefusesWhatCxf3CannotHoldAndKeepsTheDocument) {
  OwnedStream s;
  int64_t err = -1;
  KvHandle ok = lab(50, 0, 0);
  ASSERT_EQ(addColors(s.h, "Target", {ok}, &err), 1);
  KvHandle grey = color(KV_CS_GREY, {128});
  std::string message;
  // The first colour is acceptable and the second is not. An engine that added them one by one
  // would leave the group with 2 colours before noticing; the count of 1 below shows that the list
  // is checked before anything is stored.
  EXPECT_EQ(addColors(s.h, "Target", {ok, grey}, &err, 0, &message), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_NE(message.find("\"Target\""), std::string::npos) << message;
  EXPECT_EQ(groupColors(s.h, "Target").count, 1) << "nothing of a refused call is added";
  // Adding nothing is an error of its own, KV_ERR_BAD_PARAMETER, not a silent success.
  EXPECT_EQ(addColors(s.h, "Target", {}, &err, 0, &message), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  KvColorRelease(ok);
  KvColorRelease(grey);
}

TEST(Cxf3Stream, MeasurementConditionsRoundTrip) {
  OwnedStream s;
  int64_t err = -1;
  Str spec("M3_Measurement_spec"), group("M3_Measurement"), other("M0_Measurement_spec");
  ASSERT_EQ(KvCxf3AddMeasurementCondition(s.h, spec.h, &err), 1);
  // This condition gets no colours and no settings. It serves the checks further down, where an
  // existing but bare condition must be told apart from an unknown one.
  ASSERT_EQ(KvCxf3AddMeasurementCondition(s.h, other.h, &err), 1);
  KvHandle a = spectrum(ramp(36, 0.2, 0.01)), b = spectrum(ramp(36, 0.3, 0.01));
  const KvHandle both[] = {a, b};
  KvHandle msg = 0;
  // The condition named by spec has to be in the stream already; the same call with an unknown ID
  // is refused near the end of this test.
  ASSERT_EQ(KvCxf3AddMeasuredColors(s.h, group.h, spec.h, both, 2, &msg, &err), 1) << err;
  EXPECT_EQ(KvCxf3SetMeasurementIllumination(s.h, spec.h, 3, &err), 1);
  EXPECT_EQ(KvCxf3SetMeasurementFilterType(s.h, spec.h, 4, &err), 1);
  EXPECT_EQ(KvCxf3SetMeasurementType(s.h, spec.h, 1, 2, &err), 1);
  // Refused after 3 was accepted for the same condition. Reading 3 back from the second stream
  // later shows that a rejected code does not disturb the stored one.
  EXPECT_EQ(KvCxf3SetMeasurementIllumination(s.h, spec.h, 5, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  const std::string text = streamText(s.h);
  EXPECT_EQ(schemaErrors(text), "");
  EXPECT_NE(text.find("<cc:DevicePolarization>"), std::string::npos);
  EXPECT_NE(text.find("<cc:DeviceClass>DeviceClass_Scanning</cc:DeviceClass>"), std::string::npos);

  OwnedStream back;
  readText(back, text);
  int32_t code = -1;
  ASSERT_EQ(KvCxf3GetMeasurementIllumination(back.h, spec.h, &code, &err), 1);
  EXPECT_EQ(code, 3);
  ASSERT_EQ(KvCxf3GetMeasurementFilterType(back.h, spec.h, &code, &err), 1);
  EXPECT_EQ(code, 4);
  // The condition exists but has no illumination, which gives KV_ERR_NOT_PRESENT. An ID that is
  // not in the document gives KV_ERR_COLORSPEC_ID_NOT_FOUND, so callers can tell the two apart.
  EXPECT_EQ(KvCxf3GetMeasurementIllumination(back.h, other.h, &code, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);

  const KvHandle* colors = nullptr;
  int32_t count = 0;
  ASSERT_EQ(KvCxf3GetColorsByMeasurementID(back.h, spec.h, &colors, &count, &err), 1);
  EXPECT_EQ(count, 2);
  releaseAll(colors, count);
  KvHandle id = 0, g = 0;
  // The link is followed both ways: from the group to its condition, then from the condition back
  // to the group. The second direction fails for a condition no colour refers to.
  ASSERT_EQ(KvCxf3GetMeasurementID(back.h, group.h, &id, &err), 1);
  EXPECT_EQ(take(id), "M3_Measurement_spec");
  ASSERT_EQ(KvCxf3GetColorGroupForMeasurement(back.h, spec.h, &g, &err), 1);
  EXPECT_EQ(take(g), "M3_Measurement");
  EXPECT_EQ(KvCxf3GetColorGroupForMeasurement(back.h, other.h, &g, &err), 0);
  EXPECT_EQ(err, KV_ERR_NO_COLORGROUP_FOR_COLORSPEC);

  Str unknown("M2_Measurement_spec");
  EXPECT_EQ(KvCxf3GetColorsByMeasurementID(back.h, unknown.h, &colors, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPEC_ID_NOT_FOUND);
  EXPECT_EQ(KvCxf3SetMeasurementFilterType(back.h, unknown.h, 1, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPEC_ID_NOT_FOUND);
  msg = 0;
  // Here a stream filled by reading is being written to, and it refuses the unknown condition as a
  // freshly built one would. The message has to name the missing ID.
  EXPECT_EQ(KvCxf3AddMeasuredColors(back.h, group.h, unknown.h, both, 2, &msg, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPEC_ID_NOT_FOUND);
  EXPECT_NE(takeText(msg).find("M2_Measurement_spec"), std::string::npos);
  KvColorRelease(a);
  KvColorRelease(b);
}

TEST(Cxf3Stream, CalibrationStandardOfAGroup) {
  OwnedStream s;
  int64_t err = -1;
  KvHandle m = spectrum(ramp(36, 0.2, 0.01)), t = color(KV_CS_CMYK, {0, 0, 0, 100});
  ASSERT_EQ(addColors(s.h, "UVMeasurement", {m}, &err), 1);
  ASSERT_EQ(addColors(s.h, "Target", {t}, &err), 1);
  Str group("UVMeasurement"), target("Target"), missing("Measurements"), name("NIST");
  struct Case {
    int32_t type;
    KvHandle name;
    const char* expected;
  };
  // The three passes work on the same stream, so each replaces what the one before it set. Type 1
  // needs no name and reads back as "KvGA", type 2 stores the given name, and type 0 comes last to
  // show that it removes "NIST" again.
  for (const Case& c : {Case{1, 0, "KvGA"}, Case{2, name.h, "NIST"}, Case{0, 0, ""}}) {
    SCOPED_TRACE(c.type);
    ASSERT_EQ(KvCxf3SetCalibrationStandard(s.h, group.h, c.type, c.name, &err), 1) << err;
    OwnedStream back;
    const std::string text = streamText(s.h);
    EXPECT_EQ(schemaErrors(text), "");
    readText(back, text);
    KvHandle got = 0;
    ASSERT_EQ(KvCxf3GetCalibrationStandard(back.h, group.h, &got, &err), 1);
    EXPECT_EQ(take(got), c.expected);
  }
  // Type 2 relies on the caller's name, so a handle of 0 is refused. The exact code is left open
  // here; the next call, with a type outside 0 to 2, must give KV_ERR_BAD_PARAMETER.
  EXPECT_EQ(KvCxf3SetCalibrationStandard(s.h, group.h, 2, 0, &err), 0);
  EXPECT_NE(err, 0);
  EXPECT_EQ(KvCxf3SetCalibrationStandard(s.h, group.h, 3, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  KvHandle got = 0;
  // A group that does not exist and a group whose colours have no measurement condition give
  // different codes; the CMYK group below is the second case.
  EXPECT_EQ(KvCxf3GetCalibrationStandard(s.h, missing.h, &got, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORGROUP_ID_NOT_FOUND);
  EXPECT_EQ(KvCxf3SetCalibrationStandard(s.h, target.h, 1, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_NO_COLORSPEC_IN_COLORGROUP) << "device targets have no measurement";
  KvColorRelease(m);
  KvColorRelease(t);
}

TEST(Cxf3Stream, GroupsAndTheirColourSpaces) {
  OwnedStream s;
  int64_t err = -1;
  const KvHandle* names = nullptr;
  int32_t count = 0;
  // A new stream has no groups, and that is reported as a failure with KV_ERR_CXF_NO_DATA, not as
  // success with a count of 0.
  EXPECT_EQ(KvCxf3GetVantorColorGroupNames(s.h, &names, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_CXF_NO_DATA);
  KvHandle t = color(KV_CS_CMYK, {10, 20, 30, 40}), m = lab(50, 1, 2);
  ASSERT_EQ(addColors(s.h, "Target", {t}, &err), 1);
  ASSERT_EQ(addColors(s.h, "Measurement", {m}, &err), 1);
  // Groups come in the order they were added. Sorting by name would put "Measurement" first, so
  // the expected list would catch that.
  EXPECT_EQ(groupNames(s.h), (std::vector<std::string>{"Target", "Measurement"}));
  Str target("Target"), nope("Nope");
  const int32_t* spaces = nullptr;
  ASSERT_EQ(KvCxf3GetColorSpacesForGroupID(s.h, target.h, &spaces, &count, &err), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(spaces[0], KV_CS_CMYK);
  EXPECT_EQ(KvCxf3GetColorSpacesForGroupID(s.h, nope.h, &spaces, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORGROUP_ID_NOT_FOUND);
  EXPECT_EQ(groupColors(s.h, "Nope").err, KV_ERR_COLORGROUP_ID_NOT_FOUND);
  const KvHandle* colors = nullptr;
  // The group exists but holds no Lab value, hence KV_ERR_CXF_NO_DATA. An unknown group name gives
  // KV_ERR_COLORGROUP_ID_NOT_FOUND instead.
  EXPECT_EQ(KvCxf3GetColorsByColorSpace(s.h, target.h, KV_CS_LAB, &colors, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_CXF_NO_DATA);
  KvColorRelease(t);
  KvColorRelease(m);
}

TEST(Cxf3Stream, SpotColourNamesNameTheExtraChannels) {
  OwnedStream s;
  int64_t err = -1;
  KvHandle params = KvProfilePrinterParamsCreate(&err);
  Str orange("Orange"), green("Green"), group("Target");
  const KvHandle names[] = {orange.h, green.h};
  // Two names for the two channels that a 6-colour device has beyond CMYK. Their order matters:
  // the first name goes to channel 5, the second to channel 6.
  KvProfilePrinterParamsSetExtraColorNames(params, names, 2, &err);
  KvHandle c = color(KV_CS_6COLOR, {1, 2, 3, 4, 5, 6});
  ASSERT_EQ(addColors(s.h, "Target", {c}, &err), 1);
  // Called after the colours are in the stream: the names must reach an object that was stored
  // before they were known.
  ASSERT_EQ(KvCxf3AddSpotColorNames(s.h, group.h, params, &err), 1);
  const std::string text = streamText(s.h);
  EXPECT_EQ(schemaErrors(text), "");
  EXPECT_NE(text.find("ObjectType=\"Target_SpotColor\" Name=\"Orange\""), std::string::npos);
  // The extra inks are the core's named spot colours.
  const size_t spot = text.find("<cc:SpotColor>");
  ASSERT_NE(spot, std::string::npos);
  // The comparisons of positions pin down the pairing of name and value. With channels 1 to 6 set
  // to the values 1 to 6, the text must run Black 4, then Orange, then 5, then Green, so swapped
  // names or values would break the order.
  EXPECT_LT(text.find("<cc:Black>4</cc:Black>"), spot);
  EXPECT_LT(spot, text.find("<cc:Name>Orange</cc:Name>"));
  EXPECT_LT(text.find("<cc:Name>Orange</cc:Name>"), text.find("<cc:Percentage>5</cc:Percentage>"));
  EXPECT_LT(text.find("<cc:Percentage>5</cc:Percentage>"), text.find("<cc:Name>Green</cc:Name>"));
  EXPECT_EQ(groupNames(s.h), std::vector<std::string>{"Target"}) << "ink names are no colour group";
  // A colour handle is passed where printer parameters are expected. It is a live handle, so the
  // refusal shows that the kind of handle is checked and not merely its existence.
  EXPECT_EQ(KvCxf3AddSpotColorNames(s.h, group.h, c, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  KvColorRelease(c);
  KvProfilePrinterParamsRelease(params);
}

TEST(Cxf3Stream, CustomAttributesInTheEnginesNamespace) {
  OwnedStream s;
  int64_t err = -1;
  KvHandle map = KvNameValueMapCreate(&err);
  // The value mixes characters that XML has to escape with letters outside ASCII, so both escaping
  // and encoding must survive the trip. The same literal is compared after reading.
  Str k1("Profile"), v1("Chart <A> & \"B\" \u2014 T\u00e2che"), k2("NumberCorePatches"), v2("2");
  KvNameValueMapAddValue(map, k1.h, v1.h, &err);
  KvNameValueMapAddValue(map, k2.h, v2.h, &err);
  ASSERT_EQ(KvCxf3AddCustomAttributes(s.h, map, &err), 1);
  KvNameValueMapRelease(map);
  KvHandle t = lab(50, 0, 0);
  ASSERT_EQ(addColors(s.h, "Target", {t}, &err), 1);
  const std::string text = streamText(s.h);
  EXPECT_EQ(schemaErrors(text), "");
  EXPECT_NE(text.find("<kv:CustomAttributes"), std::string::npos);

  OwnedStream back;
  readText(back, text);
  // The caller creates the map and the engine fills it, so the caller also releases it.
  KvHandle got = KvNameValueMapCreate(&err);
  ASSERT_EQ(KvCxf3GetCustomAttributes(back.h, got, &err), 1);
  EXPECT_EQ(take(KvNameValueMapGetValue(got, k1.h, &err)), "Chart <A> & \"B\" \u2014 T\u00e2che");
  EXPECT_EQ(take(KvNameValueMapGetValue(got, k2.h, &err)), "2");
  KvNameValueMapRelease(got);

  KvHandle bad = KvNameValueMapCreate(&err);
  // XML names cannot contain a space, so this key is refused with KV_ERR_BAD_PARAMETER although
  // its value is harmless.
  Str badKey("two words");
  KvNameValueMapAddValue(bad, badKey.h, v2.h, &err);
  EXPECT_EQ(KvCxf3AddCustomAttributes(s.h, bad, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  KvNameValueMapRelease(bad);
  KvColorRelease(t);
}

TEST(Cxf3Stream, TheProfilingProgramsGoldenFileReads) {
  OwnedStream s;
  readText(s, goldenText("small-ondrana.cxf"));
  EXPECT_EQ(groupNames(s.h), (std::vector<std::string>{"M1_Measurement", "Target"}));
  Str spec("M1_Measurement_spec");
  const KvHandle* colors = nullptr;
  int32_t count = 0;
  int64_t err = -1;
  ASSERT_EQ(KvCxf3GetColorsByMeasurementID(s.h, spec.h, &colors, &count, &err), 1);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(KvColorGetColorSpace(colors[0], &err), KV_CS_SPECTRAL);
  const std::vector<double> first = coordinates(colors[0]);
  // Stops the test if the spectrum is shorter, since first[35] below would read past its end.
  ASSERT_EQ(first.size(), 36u);
  EXPECT_DOUBLE_EQ(first[0], 0.1);
  // The value read must be this one and not a tidy 0.45. The two differ by about 4e-16, while the
  // comparison allows 4 steps of about 5.6e-17, roughly 2.2e-16, so a reader that rounded would
  // fail.
  EXPECT_DOUBLE_EQ(first[35], 0.4500000000000004);
  double start = 0, end = 0, interval = 0;
  // Taken from the second colour: 36 values from 380 in steps of 10 reach 730.
  KvColorGetSpectralParams(colors[1], &start, &end, &interval, &err);
  EXPECT_EQ(start, 380);
  EXPECT_EQ(interval, 10);
  EXPECT_EQ(userMapValue(colors[1], "Location", "Row"), "1");
  EXPECT_EQ(userMapValue(colors[1], "Location", "SampleID"), "2");
  releaseAll(colors, count);

  KvHandle map = KvNameValueMapCreate(&err);
  ASSERT_EQ(KvCxf3GetCustomAttributes(s.h, map, &err), 1);
  Str device("MeasurementDevice"), condition("SelectedMeasurementCondition");
  EXPECT_EQ(take(KvNameValueMapGetValue(map, device.h, &err)), "ZaDav 2");
  EXPECT_EQ(take(KvNameValueMapGetValue(map, condition.h, &err)), "UV Excluded [M1]");
  KvNameValueMapRelease(map);

  Str group("M1_Measurement");
  KvHandle standard = 0;
  ASSERT_EQ(KvCxf3GetCalibrationStandard(s.h, group.h, &standard, &err), 1);
  // The same text that calibration type 1 reads back as in CalibrationStandardOfAGroup, here
  // coming from a golden file.
  EXPECT_EQ(take(standard), "KvGA");
  int32_t illumination = -1;
  ASSERT_EQ(KvCxf3GetMeasurementIllumination(s.h, spec.h, &illumination, &err), 1);
  EXPECT_EQ(illumination, 1);
  Colors targets = groupColors(s.h, "Target");
  ASSERT_EQ(targets.count, 2);
  // The second target is compared exactly, including 0.3333333333333333, so device values must not
  // lose digits when they are read.
  EXPECT_EQ(coordinates(targets.colors[1]), (std::vector<double>{1.5, 99, 0.1, 0.3333333333333333}));
  releaseAll(targets.colors, targets.count);

  // What the engine writes of it keeps to the schema.
  EXPECT_EQ(schemaErrors(streamText(s.h)), "");
}

TEST(Cxf3Stream, TheMainProgramsGoldenFileReads) {
  OwnedStream s;
  readText(s, goldenText("small-verdanto.cxf"));
  EXPECT_EQ(groupNames(s.h), (std::vector<std::string>{"M1_Measurement", "Target"}));
  Str group("M1_Measurement");
  const int32_t* spaces = nullptr;
  int32_t count = 0;
  int64_t err = -1;
  // One group can hold values in several spaces. The getter lists the spaces themselves, and
  // KvCxf3GetColorsByColorSpace then picks the values of one of them.
  ASSERT_EQ(KvCxf3GetColorSpacesForGroupID(s.h, group.h, &spaces, &count, &err), 1);
  // In the order the file gives them: the screen colour first, as the main
  // program writes it among the colour values.
  EXPECT_EQ(std::vector<int32_t>(spaces, spaces + count),
            (std::vector<int32_t>{KV_CS_RGB, KV_CS_SPECTRAL, KV_CS_LAB, KV_CS_CMYK}));
  const KvHandle* colors = nullptr;
  ASSERT_EQ(KvCxf3GetColorsByColorSpace(s.h, group.h, KV_CS_LAB, &colors, &count, &err), 1);
  // Two Lab values, although the group has four spaces: the filter returns colours of the
  // requested space and leaves out the rest.
  ASSERT_EQ(count, 2);
  EXPECT_EQ(coordinates(colors[1]), (std::vector<double>{51.1, 0.1, -0.3333333333333333}));
  releaseAll(colors, count);
  KvHandle map = KvNameValueMapCreate(&err);
  ASSERT_EQ(KvCxf3GetCustomAttributes(s.h, map, &err), 1);
  Str title("TitleString");
  EXPECT_EQ(take(KvNameValueMapGetValue(map, title.h, &err)), "Chart A");
  KvNameValueMapRelease(map);
  KvHandle creator = 0, application = 0, version = 0;
  // Works for a stream that was read from text, not just for one opened from a profile.
  ASSERT_EQ(KvCxf3ProfileGetVersionInfo(s.h, &creator, &application, &version, &err), 1);
  EXPECT_EQ(take(creator), "Korvel - Verdanto");
  KvHandle a = application, v = version;
  EXPECT_EQ(take(a), "");
  EXPECT_EQ(take(v), "");
  EXPECT_EQ(schemaErrors(streamText(s.h)), "");
}

TEST(Cxf3Stream, DamagedTextNeverReplacesTheDocument) {
  OwnedStream s;
  const std::string good = goldenText("small-ondrana.cxf");
  // Gives the stream a document to lose. Its two groups are what the loop below counts after each
  // failed read.
  readText(s, good);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"no XML", "colour exchange"},
      {"foreign root", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
      {"wrong namespace", "<cc:CxF xmlns:cc=\"http://example.com/other\"><cc:Resources/></cc:CxF>"},
      {"no namespace", "<CxF><FileInformation/></CxF>"},
      {"truncated", good.substr(0, good.size() / 2)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    int64_t err = -1;
    EXPECT_EQ(KvCxf3ReadStream(s.h, text.c_str(), &err), 0);
    EXPECT_EQ(err, KV_ERR_CXF_EXCEPTION);
    // Still two groups after each failure, so new text must be accepted as a whole before it takes
    // the place of the old.
    EXPECT_EQ(groupNames(s.h).size(), 2u);
  }
  int64_t err = -1;
  // A null pointer is told apart from an empty text: it gives KV_ERR_INVALID_PTR, whereas the
  // empty string above gives KV_ERR_CXF_EXCEPTION.
  EXPECT_EQ(KvCxf3ReadStream(s.h, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
}

// Why a text does not read is kept for the caller's message: the element or
// value, or the XML error with its line; a read that succeeds clears it.
TEST(Cxf3Stream, TheReasonATextDoesNotReadIsKeptForTheCaller) {
  OwnedStream s;
  const std::string good = goldenText("small-ondrana.cxf");
  // A document without resources that carries display parameters and nothing else. The percent
  // sign marks where withGamma puts the value, so the cases built from it differ in Gamma alone.
  const std::string display = "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\" "
                              "xmlns:kv=\"urn:korvel:vantor:cxf3\"><cc:CustomResources>"
                              "<kv:DisplayParams Ambient=\"-1\" Gamma=\"%\"/></cc:CustomResources></cc:CxF>";
  const auto withGamma = [&display](const std::string& gamma) {
    std::string text = display;
    text.replace(text.find('%'), 1, gamma);
    return text;
  };
  // Asking for the reason is expected to succeed even when there is none; after a good read the
  // text is simply empty.
  const auto failure = [&s] {
    KvHandle text = 0;
    int64_t err = -1;
    EXPECT_EQ(KvCxf3GetReadFailure(s.h, &text, &err), 1);
    EXPECT_EQ(err, 0);
    return takeText(text);
  };
  readText(s, good);
  EXPECT_EQ(failure(), "");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {withGamma("2.x"), "kv:DisplayParams has no number in Gamma"},
      {withGamma(""), "kv:DisplayParams has no number in Gamma"},
      {good.substr(0, good.size() / 2), "XML error at line "},
      {"<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>", "the root element is svg"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(reason);
    int64_t err = -1;
    EXPECT_EQ(KvCxf3ReadStream(s.h, text.c_str(), &err), 0);
    // With a start of 0, rfind can match at the very beginning and nowhere else, so this asks
    // whether the message starts with the reason. That leaves the line number after "XML error at
    // line " open.
    EXPECT_EQ(failure().rfind(reason, 0), 0u) << failure();
    // The document read before stays.
    EXPECT_EQ(groupNames(s.h).size(), 2u);
  }
  // The same document with a valid number reads, which shows that Gamma was the cause of the
  // refusals above, and the earlier reason is gone afterwards.
  readText(s, withGamma("2.4"));
  EXPECT_EQ(failure(), "");
  KvHandle text = 0;
  int64_t err = -1;
  EXPECT_EQ(KvCxf3GetReadFailure(s.h, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  // 0 is not a stream handle, so the call fails even with valid places for its results.
  EXPECT_EQ(KvCxf3GetReadFailure(0, &text, &err), 0);
}

TEST(Cxf3Stream, FuzzedGoldenFilesNeverCrashTheReader) {
  // The seed is fixed so that a failing round comes back when the test is run again.
  std::mt19937 random(20261217);
  const std::vector<std::string> seeds = {goldenText("small-ondrana.cxf"), goldenText("small-verdanto.cxf")};
  // Mostly characters that mean something in XML or in numbers, which makes damage to the
  // structure likely. The last two bytes do not form valid UTF-8 on their own.
  const char alphabet[] = "<>/=\"' &;:-.0123456789eE+abcxyzCxF\n\t\x80\xff";
  int read = 0;
  for (int round = 0; round < 400; ++round) {
    // Alternates between the seeds, so each golden file is the starting point of 200 of the 400
    // rounds.
    std::string text = seeds[static_cast<size_t>(round) % seeds.size()];
    const int edits = 1 + static_cast<int>(random() % 8);
    // Makes 1 to 8 edits. The check for empty text is needed because an erase or a cut at position
    // 0 can leave nothing, and the modulo by text.size() would then divide by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      switch (random() % 4) {
        // Subtracting 1 keeps the terminating zero of the literal out of the choice; a zero byte
        // in the text would end it early at c_str().
        case 0: text[at] = alphabet[random() % (sizeof alphabet - 1)]; break;
        // Up to 40 characters go. Near the end of the text erase takes what is there, so the
        // length needs no check; substr in the next case behaves the same way.
        case 1: text.erase(at, 1 + random() % 40); break;
        // Repeats 1 to 60 characters from elsewhere in the text, which can duplicate tags or
        // attributes. substr makes a copy first, so inserting into the same string is well
        // defined.
        case 2: text.insert(at, text.substr(random() % text.size(), 1 + random() % 60)); break;
        default: text.resize(at); break;
      }
    }
    OwnedStream s;
    int64_t err = -1;
    if (KvCxf3ReadStream(s.h, text.c_str(), &err)) {
      ++read;
      EXPECT_EQ(err, 0);
      // Whatever was read can be written and read again.
      const std::string again = streamText(s.h);
      OwnedStream back;
      EXPECT_EQ(KvCxf3ReadStream(back.h, again.c_str(), &err), 1) << err;
    } else {
      // A refused text must leave an error code; a return of 0 with err at 0 would tell the caller
      // nothing.
      EXPECT_NE(err, 0);
    }
  }
  // Guards the test itself: if no mutated text were accepted, the write and read-again branch
  // would not have run.
  EXPECT_GT(read, 0) << "some mutations (in text or attribute values) still read";
}

TEST(Cxf3Stream, ProcessingParametersSelectTheMeasurementsRead) {
  OwnedStream s;
  int64_t err = -1;
  // The two measurements differ in their first value, 0.5 for M0 and 0.4 for M2. That number later
  // tells which group was read.
  KvHandle t = color(KV_CS_CMYK, {0, 0, 0, 0}), m0 = spectrum(ramp(36, 0.5, 0.001)),
           m2 = spectrum(ramp(36, 0.4, 0.001));
  Str m0spec("M0_Measurement_spec"), m2spec("M2_Measurement_spec"), m0group("M0_Measurement"),
      m2group("M2_Measurement");
  KvCxf3AddMeasurementCondition(s.h, m0spec.h, &err);
  KvCxf3AddMeasurementCondition(s.h, m2spec.h, &err);
  ASSERT_EQ(addColors(s.h, "Target", {t}, &err), 1);
  // The place for the message may be null when the caller does not want one.
  KvCxf3AddMeasuredColors(s.h, m0group.h, m0spec.h, &m0, 1, nullptr, &err);
  KvCxf3AddMeasuredColors(s.h, m2group.h, m2spec.h, &m2, 1, nullptr, &err);
  ASSERT_EQ(err, 0);
  const std::string text = streamText(s.h);

  KvHandle process = KvCxf3ProcessFileParamsCreate(&err);
  KvHandle names = KvNameValueMapCreate(&err);
  // These names act as keys that stand for the group and condition names used in the file. M2 has
  // a key for its group but none for its condition.
  Str k0("M0MeasurementsObjectType"), ks0("M0MeasurementsSpecObjectType"), k2("M2MeasurementsObjectType");
  KvNameValueMapAddValue(names, k0.h, m0group.h, &err);
  KvNameValueMapAddValue(names, ks0.h, m0spec.h, &err);
  KvNameValueMapAddValue(names, k2.h, m2group.h, &err);
  ASSERT_EQ(KvCxf3ProcessFileParamsSetColorGroupNames(process, names, &err), 1);
  KvNameValueMapRelease(names);
  struct Case {
    const char* group;
    const char* spec;
    double first;
  };
  // Three ways to select: by the key of a group, by the key of a condition, and by the group's
  // real name. "M0_Measurement" is not a key in the map, so it must be taken as it stands.
  for (const Case& c : {Case{"M2MeasurementsObjectType", "", 0.4}, Case{"", "M0MeasurementsSpecObjectType", 0.5},
                        Case{"M0_Measurement", "", 0.5}}) {
    SCOPED_TRACE(std::string(c.group) + c.spec);
    Str group(c.group), spec(c.spec);
    // Both selections are set in each pass because process is shared between passes, and what the
    // previous pass chose would otherwise carry over.
    ASSERT_EQ(KvCxf3ProcessFileParamsSetSelectedColorGroupName(process, group.h, &err), 1);
    ASSERT_EQ(KvCxf3ProcessFileParamsSetSelectedColorSpecName(process, spec.h, &err), 1);
    OwnedStream in;
    Str str(text);
    const KvHandle *measurements = nullptr, *targets = nullptr;
    int32_t count = 0;
    KvHandle params = 0, msg = 0;
    // One count covers both arrays: measurements and targets are parallel, entry for entry, and
    // both are released with it.
    ASSERT_EQ(KvDataUnmarshalFromCxf3(in.h, str.h, &measurements, &targets, &count, &params, &msg, process, &err), 1)
        << takeText(msg);
    ASSERT_EQ(count, 1);
    ASSERT_NE(measurements, nullptr);
    EXPECT_DOUBLE_EQ(coordinates(measurements[0])[0], c.first);
    EXPECT_EQ(params, 0) << "the text carries no parameters";
    releaseAll(measurements, count);
    releaseAll(targets, count);
  }
  EXPECT_EQ(KvCxf3ProcessFileParamsRelease(process), 1);
  // The second release finds nothing under the handle and returns 0, so releasing twice is
  // reported and not fatal.
  EXPECT_EQ(KvCxf3ProcessFileParamsRelease(process), 0);
  KvColorRelease(t);
  KvColorRelease(m0);
  KvColorRelease(m2);
}

TEST(Cxf3Stream, ProfileStreamReadsTheTextAProfileCarries) {
  OwnedStream s;
  int64_t err = -1;
  Str app("Ondrana"), version("1.1.0");
  KvCxf3SetAppVersion(s.h, app.h, version.h, &err);
  KvHandle t = lab(40, 10, 10);
  ASSERT_EQ(addColors(s.h, "Target", {t}, &err), 1);
  const std::string text = streamText(s.h);

  const QString dir = vdt::test::makeTempFolder(QStringLiteral("cxfprofile"));
  const std::string with = (dir + QStringLiteral("/with.icc")).toStdString();
  const std::string without = (dir + QStringLiteral("/without.icc")).toStdString();
  {
    // Held for the direct lcms calls. The block around it ends the lock before the stream calls
    // below go back into the engine.
    auto lock = vantor::lcmsLock();
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    // Saved before the tag is written. Both files come from the same profile, so the CxF tag is
    // the one thing set between the two saves, and changing the order would put the tag in both.
    ASSERT_TRUE(cmsSaveProfileToFile(h, without.c_str()));
    vantor::writeCxfTag(h, text);
    ASSERT_TRUE(cmsSaveProfileToFile(h, with.c_str()));
    cmsCloseProfile(h);
  }
  Str withPath(with), withoutPath(without);
  KvHandle ps = KvCxf3ProfileOpenStream(withPath.h, &err);
  ASSERT_EQ(err, 0);
  KvHandle creator = 0, application = 0, ver = 0, data = 0;
  ASSERT_EQ(KvCxf3ProfileGetVersionInfo(ps, &creator, &application, &ver, &err), 1);
  EXPECT_EQ(take(creator), "Korvel - Vantor");
  EXPECT_EQ(take(application), "Ondrana");
  EXPECT_EQ(take(ver), "1.1.0");
  ASSERT_EQ(KvCxf3ProfileGetCxfData(ps, &data, &err), 1);
  // The text must come back unchanged, character for character; a version rebuilt from the parsed
  // document would not do.
  EXPECT_EQ(take(data), text);
  Colors got = groupColors(ps, "Target");
  EXPECT_EQ(got.count, 1);
  releaseAll(got.colors, got.count);
  // A stream opened from a profile is closed with the same call as other streams.
  EXPECT_EQ(KvCxf3CloseStream(ps, &err), 1);

  // A profile without the tag yields no stream at all: the returned handle is 0 and err says
  // KV_ERR_NOT_PRESENT, so there is nothing to close.
  EXPECT_EQ(KvCxf3ProfileOpenStream(withoutPath.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  EXPECT_EQ(KvCxf3ProfileGetCxfData(s.h, &data, &err), 0) << "a stream of no profile";
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  KvColorRelease(t);
}

TEST(Cxf3Stream, TheSchemaRefusesWhatTheCoreForbids) {
  // The main program's own files break it (unqualified attributes, sRGB
  // among the device values): the validation is real.
  EXPECT_NE(schemaErrors(goldenText("small-ondrana.cxf")), "");
  EXPECT_NE(schemaErrors(goldenText("small-verdanto.cxf")), "");
  OwnedStream s;
  int64_t err = -1;
  KvHandle t = lab(50, 0, 0);
  ASSERT_EQ(addColors(s.h, "Target", {t}, &err), 1);
  std::string text = streamText(s.h);
  // Confirms that the text is valid before it is damaged, so the errors found later come from the
  // damage.
  ASSERT_EQ(schemaErrors(text), "");
  const std::string empty = "<cc:ObjectCollection/>";
  const size_t at = text.find("<cc:ColorSpecificationCollection>");
  ASSERT_NE(at, std::string::npos);
  // The core requires a creation date on the file and on every object.
  for (const char* holder : {"<cc:FileInformation", "<cc:Object "}) {
    // Starts from fresh text in each pass, so exactly one date is absent at a time and the two
    // requirements are tested apart.
    std::string undated = streamText(s.h);
    // Searches from the holder onwards, which finds the first date after it: the file's own in the
    // first pass and that of the first object in the second.
    const size_t from = undated.find("<cc:CreationDate>", undated.find(holder));
    const size_t to = undated.find("</cc:CreationDate>", from);
    ASSERT_NE(undated.find(holder), std::string::npos) << holder;
    ASSERT_NE(to, std::string::npos) << holder;
    undated.erase(from, to + std::strlen("</cc:CreationDate>") - from);
    EXPECT_NE(schemaErrors(undated), "") << "no creation date in " << holder;
  }
  // Changes text in place, at the position found earlier. That position stays right because the
  // loop above worked on copies.
  EXPECT_NE(schemaErrors(text.insert(at, empty)), "") << "no empty collections";
  KvColorRelease(t);
}

// A group measured under several conditions: each condition is listed, and
// the group's values of one space under each are given, one per object.
TEST(Cxf3Stream, EachConditionOfAGroupIsListedAndRead) {
  int64_t err = -1;
  Str group("Measurement");
  const char* const conditions[] = {"M0", "M1", "M2"};
  // Two objects, each with a Lab value under every condition.
  OwnedStream text;
  std::string doc =
      "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources>"
      "<cc:ObjectCollection>";
  for (int o = 0; o < 2; ++o) {
    doc += "<cc:Object ObjectType=\"Measurement\" Name=\"p" + std::to_string(o) + "\" Id=\"p" + std::to_string(o) +
           "\"><cc:ColorValues>";
    // The L value is 10 * o + c + 1, so it identifies both object and condition: the first object
    // under M0 has 1, the second under M2 has 10 + 2 + 1 = 13. A mix-up of either would show in
    // the number.
    for (int c = 0; c < 3; ++c)
      doc += std::string("<cc:ColorCIELab ColorSpecification=\"") + conditions[c] + "\"><cc:L>" +
             std::to_string(10 * o + c + 1) + "</cc:L><cc:A>0</cc:A><cc:B>0</cc:B></cc:ColorCIELab>";
    doc += "</cc:ColorValues></cc:Object>";
  }
  doc += "</cc:ObjectCollection><cc:ColorSpecificationCollection>";
  for (const char* c : conditions)
    doc += std::string("<cc:ColorSpecification Id=\"") + c +
           "\"><cc:MeasurementSpec><cc:MeasurementType>Colorimetric_Reflectance</cc:MeasurementType><cc:GeometryChoice>"
           "<cc:UnknownGeometry>Unknown</cc:UnknownGeometry></cc:GeometryChoice></cc:MeasurementSpec>"
           "</cc:ColorSpecification>";
  doc += "</cc:ColorSpecificationCollection></cc:Resources></cc:CxF>";
  ASSERT_EQ(KvCxf3ReadStream(text.h, doc.c_str(), &err), 1) << err;

  const KvHandle* ids = nullptr;
  int32_t count = 0;
  ASSERT_EQ(KvCxf3GetMeasurementIDs(text.h, group.h, &ids, &count, &err), 1) << err;
  std::vector<std::string> names;
  for (int32_t i = 0; i < count; ++i)
    names.push_back(KvUniStringToUtf8(ids[i]));
  // The IDs are string handles and are released one by one after their text has been copied. This
  // has to happen before count is reused below.
  for (int32_t i = 0; i < count; ++i)
    KvUniStringRelease(ids[i]);
  EXPECT_EQ(names, (std::vector<std::string>{"M0", "M1", "M2"}));
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(conditions[c]);
    Str m(conditions[c]);
    const KvHandle* colors = nullptr;
    ASSERT_EQ(KvCxf3GetGroupColorsByMeasurementID(text.h, group.h, m.h, KV_CS_LAB, &colors, &count, &err), 1) << err;
    ASSERT_EQ(count, 2);
    // One value per object, in document order. For M1, where c is 1, the pair is 2 and 12.
    EXPECT_EQ(coordinates(colors[0]).front(), c + 1);
    EXPECT_EQ(coordinates(colors[1]).front(), 10 + c + 1);
    releaseAll(colors, count);
    // The group and the condition both exist but there is no XYZ value under it, which gives
    // KV_ERR_CXF_NO_DATA.
    EXPECT_EQ(KvCxf3GetGroupColorsByMeasurementID(text.h, group.h, m.h, KV_CS_XYZ, &colors, &count, &err), 0);
    EXPECT_EQ(err, KV_ERR_CXF_NO_DATA);
  }
}

// A reader that must take a document whole asks what reading left out: the
// lines name each value and its object; a clean document gives none.
TEST(Cxf3Stream, RefusedValuesOfTheLastReadAreNamed) {
  OwnedStream s;
  int64_t err = -1;
  KvHandle m = spectrum(ramp(36, 0.2, 0.01)), t = color(KV_CS_CMYK, {0, 0, 0, 100});
  ASSERT_EQ(addColors(s.h, "Target", {t}, &err), 1);
  // The same handle is passed twice and gives two objects with equal spectra, so one of them can
  // be damaged while the other stays whole.
  ASSERT_EQ(addColors(s.h, "M2_Measurement", {m, m}, &err), 1);
  KvColorRelease(m);
  KvColorRelease(t);
  const std::string clean = streamText(s.h);
  // Begins at a value other than 0, since 0 is what a clean document must produce; the check below
  // then proves that the call wrote it.
  KvHandle lines = -1;
  {
    OwnedStream back;
    readText(back, clean);
    ASSERT_EQ(KvCxf3GetRefusedValues(back.h, &lines, &err), 1);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(lines, 0);
  }
  // One spectral value that is no number, and one device value.
  std::string damaged = clean;
  // find stops at the first match, the second value of the first spectrum, so the copy in the
  // other object keeps its number.
  const size_t spectral = damaged.find("0.21");
  ASSERT_NE(spectral, std::string::npos);
  damaged.replace(spectral, 4, "NaN");
  const size_t device = damaged.find(">100<");
  ASSERT_NE(device, std::string::npos);
  // Replaces the 100 and keeps the bracket before it. "1e" begins like a number but has no
  // exponent digits, so a parser content with a valid beginning would read it as 1.
  damaged.replace(device + 1, 3, "1e");
  OwnedStream back;
  // The read succeeds in spite of both damaged values: they are left out and the rest is kept.
  // This differs from a bad Gamma in the display parameters, which refuses the whole text, so
  // callers have to ask for the list.
  readText(back, damaged);
  ASSERT_EQ(KvCxf3GetRefusedValues(back.h, &lines, &err), 1);
  const std::string text = takeText(lines);
  EXPECT_NE(text.find("not read"), std::string::npos) << text;
  // Two refused values are expected as two lines with one line break between them and none at the
  // end.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_EQ(KvCxf3GetRefusedValues(back.h, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
}
