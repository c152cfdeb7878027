// Values the core cannot hold (fractional sRGB, values beyond its bounds)
// are written as the nearest value it holds, kept exactly in
// cc:CustomResources and read back exactly; files that kept them under the
// object read as before; spectral points at one wavelength keep the first.

#include "Cxf3Fixtures.h"

using namespace vantor::test;

namespace {

// Most of these tests drive the library's C calls in a round trip: build a colour, add it to a
// stream, take the stream's text, check the text, then read it into a second stream and compare
// the numbers. The later ones start from hand-written XML instead, to reach inputs the writer is
// not asked to produce. This helper is the common last step, turning the colours of one group and
// space into plain coordinate lists. The second stream matters: reading back from the first would
// not show that the text alone carries the values.
std::vector<std::vector<double>> valuesOf(KvHandle stream, const char* group, int32_t space) {
  Str g(group);
  const KvHandle* colors = nullptr;
  int32_t count = 0;
  int64_t err = -1;
  std::vector<std::vector<double>> out;
  // A failed call gives the same empty list as a group with no such colours, and the error code is
  // dropped. Each caller compares with a non-empty list, so a failure still shows as a mismatch.
  if (!KvCxf3GetColorsByColorSpace(stream, g.h, space, &colors, &count, &err))
    return out;
  for (int32_t i = 0; i < count; ++i)
    out.push_back(coordinates(colors[i]));
  // The coordinates are held as plain doubles by now, so the handles can go before the list is
  // returned.
  releaseAll(colors, count);
  return out;
}

// The search resumes one character after each hit, so overlapping matches would count too; the
// tags searched for here cannot overlap themselves. Closing tags do not count, as they start with
// "</".
size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// The exact coordinates serve twice, as the input to the writer and as what reading must give
// back. The standard text also labels the case in failure output.
struct BeyondCase {
  int32_t space;
  std::vector<double> exact;
  std::string standard;  // the core value written beside it
};

}  // namespace

TEST(Cxf3PrivateValues, ValuesBeyondTheCoreAreWrittenNearestAndReadExactly) {
  // Nearest means clamped to the bound for most of these: an L of -0.5 becomes 0, an x of 1.25
  // becomes 1, a G of 300 becomes 255. A hue is an angle and wraps instead, so -10 becomes 350 and
  // not 0. Each case checks one component in the text, even where several are out of bounds, as
  // with L -1 and C -3.
  const std::vector<BeyondCase> cases = {
      {KV_CS_LAB, {-0.5, 3, -2}, "<cc:L>0</cc:L>"},
      {KV_CS_LCH, {-0.5, 20, 30}, "<cc:L>0</cc:L>"},
      {KV_CS_LCH, {50, 20, -10}, "<cc:H>350</cc:H>"},
      {KV_CS_LCH, {-1, -3, 30}, "<cc:C>0</cc:C>"},
      {KV_CS_XYZ, {-0.5, 20, 30}, "<cc:X>0</cc:X>"},
      {KV_CS_YXY, {20, 1.25, 0.3}, "<cc:x>1</cc:x>"},
      // Device values past 0 to 100 % by rounding alone; further out they
      // are no device values (AValueOutOfTheRangeOfItsKindIsRefused).
      {KV_CS_CMYK, {100.0004, 0, -0.0002, 10}, "<cc:Cyan>100</cc:Cyan>"},
      {KV_CS_RGB, {127.5, 300, 0}, "<cc:G>255</cc:G>"},
  };
  for (const BeyondCase& c : cases) {
    SCOPED_TRACE(c.standard);
    OwnedStream s;
    Str g("Beyond");
    KvHandle colour = color(c.space, c.exact);
    int64_t err = -1;
    KvHandle msg = 0;
    ASSERT_EQ(KvCxf3AddColors(s.h, g.h, &colour, 1, 0, &msg, &err), 1) << takeText(msg);
    // The colour is released before the stream is turned into text, so everything checked below
    // must hold without the caller's handle.
    KvReleaseChart(&colour, 1);
    const std::string text = streamText(s.h);
    // The private copy must leave the file valid against the schema.
    EXPECT_EQ(schemaErrors(text), "");
    EXPECT_NE(text.find(c.standard), std::string::npos) << text;
    // The two counts are added because the container depends on the space: CMYK goes under device
    // values, the others under colour values. With one object in the stream the sum must be 1, so
    // the private copy neither replaces the standard value nor doubles it.
    EXPECT_EQ(countOf(text, "<cc:ColorValues>") + countOf(text, "<cc:DeviceColorValues>"), 1u)
        << "the object keeps a standard value: " << text;
    // The private values stand outside the object, so the ObjectId is what ties them back to it.
    EXPECT_NE(text.find("<kv:PrivateColorValues ObjectId="), std::string::npos) << text;

    OwnedStream back;
    ASSERT_EQ(KvCxf3ReadStream(back.h, text.c_str(), &err), 1) << err;
    // The comparison is of doubles without tolerance. A reader that took the core value would give
    // L 0 for the first case instead of -0.5, and 100.0004 has to survive the trip through text
    // unrounded.
    EXPECT_EQ(valuesOf(back.h, "Beyond", c.space), (std::vector<std::vector<double>>{c.exact}));
  }
}

// The core bounds L* below only: a fluorescent sample's L* above 100 is
// written as it reads, where every CxF3 reader takes it, with no private copy.
TEST(Cxf3PrivateValues, AnLAbove100IsWrittenInTheCoreAsItReads) {
  for (const auto& [space, exact, standard] :
       {std::tuple{KV_CS_LAB, std::vector<double>{100.3, 3, -2}, "<cc:L>100.3</cc:L>"},
        std::tuple{KV_CS_LCH, std::vector<double>{104.5, 20, 30}, "<cc:L>104.5</cc:L>"}}) {
    SCOPED_TRACE(standard);
    OwnedStream s;
    Str g("Fluorescent");
    KvHandle colour = color(space, exact);
    int64_t err = -1;
    KvHandle msg = 0;
    ASSERT_EQ(KvCxf3AddColors(s.h, g.h, &colour, 1, 0, &msg, &err), 1) << takeText(msg);
    KvReleaseChart(&colour, 1);
    const std::string text = streamText(s.h);
    EXPECT_EQ(schemaErrors(text), "");
    EXPECT_NE(text.find(standard), std::string::npos) << text;
    // With no private copy in the text, the value read back below can only come from the core
    // element.
    EXPECT_EQ(text.find("PrivateColorValues"), std::string::npos) << text;
    OwnedStream back;
    ASSERT_EQ(KvCxf3ReadStream(back.h, text.c_str(), &err), 1) << err;
    EXPECT_EQ(valuesOf(back.h, "Fluorescent", space), (std::vector<std::vector<double>>{exact}));
  }
}

TEST(Cxf3PrivateValues, FractionalSrgbKeepsTheWholeValueBesideTheExactOne) {
  OwnedStream s;
  Str g("Display");
  // The second colour is the control: its components are whole and within 0 to 255, so it needs no
  // private copy.
  KvHandle colours[] = {color(KV_CS_RGB, {127.5, 63.75, 0}), color(KV_CS_RGB, {10, 20, 30})};
  int64_t err = -1;
  KvHandle msg = 0;
  ASSERT_EQ(KvCxf3AddColors(s.h, g.h, colours, 2, 0, &msg, &err), 1) << takeText(msg);
  KvReleaseChart(colours, 2);
  const std::string text = streamText(s.h);
  EXPECT_EQ(schemaErrors(text), "");
  // 127.5 lies halfway between two whole values and is written as the upper one, 128.
  EXPECT_NE(text.find("<cc:R>128</cc:R>"), std::string::npos) << text;
  EXPECT_EQ(countOf(text, "<kv:PrivateColorValues "), 1u) << "only the fractional value: " << text;
  OwnedStream back;
  ASSERT_EQ(KvCxf3ReadStream(back.h, text.c_str(), &err), 1) << err;
  // The first colour comes from its private copy and the second from the core, yet both return in
  // the order they were added.
  EXPECT_EQ(valuesOf(back.h, "Display", KV_CS_RGB),
            (std::vector<std::vector<double>>{{127.5, 63.75, 0}, {10, 20, 30}}));
}

TEST(Cxf3PrivateValues, AFileKeepingThemUnderTheObjectStillReads) {
  // Here the private values sit inside the object itself. The RGB one stands beside a rounded core
  // value of 128, while the Lab one has no core counterpart. The Space attribute holds the number
  // of the library's own constant, so it is spliced in and not typed out.
  const std::string older = R"(<?xml version="1.0" encoding="UTF-8"?>
<cc:CxF xmlns:cc="http://colorexchangeformat.com/CxF3-core" xmlns:kv="urn:korvel:vantor:cxf3">
  <cc:FileInformation><cc:CreationDate>2024-03-01T10:00:00Z</cc:CreationDate></cc:FileInformation>
  <cc:Resources>
    <cc:ObjectCollection>
      <cc:Object ObjectType="Display" Name="grey" Id="c1">
        <cc:ColorValues>
          <cc:ColorSRGB ColorSpecification="Target"><cc:MaxRange>255</cc:MaxRange><cc:R>128</cc:R><cc:G>128</cc:G><cc:B>128</cc:B></cc:ColorSRGB>
        </cc:ColorValues>
        <cc:PrivateColorValues>
          <kv:Color Space=")" + std::to_string(KV_CS_RGB) + R"(" ColorSpecification="Target">127.5 127.5 127.5</kv:Color>
          <kv:Color Space=")" + std::to_string(KV_CS_LAB) + R"(" ColorSpecification="Target">101 0 0</kv:Color>
        </cc:PrivateColorValues>
      </cc:Object>
    </cc:ObjectCollection>
    <cc:ColorSpecificationCollection>
      <cc:ColorSpecification Id="Target">
        <cc:MeasurementSpec><cc:MeasurementType>Colorimetric_Reflectance</cc:MeasurementType>
          <cc:GeometryChoice><cc:UnknownGeometry>Target</cc:UnknownGeometry></cc:GeometryChoice></cc:MeasurementSpec>
      </cc:ColorSpecification>
    </cc:ColorSpecificationCollection>
  </cc:Resources>
</cc:CxF>
)";
  OwnedStream s;
  int64_t err = -1;
  ASSERT_EQ(KvCxf3ReadStream(s.h, older.c_str(), &err), 1) << err;
  // One entry, not two: the private 127.5 takes the place of the core's 128 and is not listed
  // beside it.
  EXPECT_EQ(valuesOf(s.h, "Display", KV_CS_RGB), (std::vector<std::vector<double>>{{127.5, 127.5, 127.5}}));
  // No core element gives this Lab value, so it shows that the private element is read on its own
  // account.
  EXPECT_EQ(valuesOf(s.h, "Display", KV_CS_LAB), (std::vector<std::vector<double>>{{101, 0, 0}}));
  // Written again, the same values in today's places.
  const std::string again = streamText(s.h);
  EXPECT_EQ(schemaErrors(again), "");
  // The second reading shows that converting the older layout on writing loses neither value.
  OwnedStream back;
  ASSERT_EQ(KvCxf3ReadStream(back.h, again.c_str(), &err), 1) << err;
  EXPECT_EQ(valuesOf(back.h, "Display", KV_CS_RGB), (std::vector<std::vector<double>>{{127.5, 127.5, 127.5}}));
  EXPECT_EQ(valuesOf(back.h, "Display", KV_CS_LAB), (std::vector<std::vector<double>>{{101, 0, 0}}));
}

TEST(Cxf3PrivateValues, SpectralPointsAtOneWavelengthKeepTheFirst) {
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<cc:CxF xmlns:cc="http://colorexchangeformat.com/CxF3-core">
  <cc:FileInformation><cc:CreationDate>2024-03-01T10:00:00Z</cc:CreationDate></cc:FileInformation>
  <cc:Resources>
    <cc:ObjectCollection>
      <cc:Object ObjectType="Measured" Name="p1" Id="p1">
        <cc:CreationDate>2024-03-01T10:00:00Z</cc:CreationDate>
        <cc:ColorValues>
          <cc:CustomSpectrum ColorSpecification="M0">
            <cc:SpectralPoint WL="400">0.2</cc:SpectralPoint>
            <cc:SpectralPoint WL="420">0.3</cc:SpectralPoint>
            <cc:SpectralPoint WL="420">0.9</cc:SpectralPoint>
            <cc:SpectralPoint WL="440">0.4</cc:SpectralPoint>
          </cc:CustomSpectrum>
        </cc:ColorValues>
      </cc:Object>
    </cc:ObjectCollection>
    <cc:ColorSpecificationCollection>
      <cc:ColorSpecification Id="M0">
        <cc:MeasurementSpec><cc:MeasurementType>Spectrum_Reflectance</cc:MeasurementType>
          <cc:GeometryChoice><cc:UnknownGeometry>Unknown</cc:UnknownGeometry></cc:GeometryChoice></cc:MeasurementSpec>
      </cc:ColorSpecification>
    </cc:ColorSpecificationCollection>
  </cc:Resources>
</cc:CxF>
)";
  // The input is checked first, so the repeated wavelength is known to be valid and the reader has
  // to settle it.
  ASSERT_EQ(schemaErrors(text), "") << "the core allows it";
  OwnedStream s;
  int64_t err = -1;
  ASSERT_EQ(KvCxf3ReadStream(s.h, text.c_str(), &err), 1) << err;
  // Of 0.3 and 0.9 at 420 nm only 0.3 remains, neither the later value nor a mean of 0.6. That
  // leaves one value each for 400, 420 and 440.
  EXPECT_EQ(valuesOf(s.h, "Measured", KV_CS_SPECTRAL), (std::vector<std::vector<double>>{{0.2, 0.3, 0.4}}));
}

// A device value outside 0 to 100 % (past rounding) or a reflectance factor
// no instrument reads is refused, in the core and in our namespace alike,
// with the value and its object; an emissive spectrum, whose values are no
// factors, is read whatever its scale, also where only its specification
// says it is emissive.
TEST(Cxf3PrivateValues, AValueOutOfTheRangeOfItsKindIsRefused) {
  // The three parts vary independently: the core values inside the object, the private values tied
  // to it by its Id, and the measurement type of the specification both refer to.
  const auto document = [](const std::string& values, const std::string& own, const std::string& type) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<cc:CxF xmlns:cc="http://colorexchangeformat.com/CxF3-core" xmlns:kv="urn:korvel:vantor:cxf3">
  <cc:FileInformation><cc:CreationDate>2024-03-01T10:00:00Z</cc:CreationDate></cc:FileInformation>
  <cc:Resources>
    <cc:ObjectCollection>
      <cc:Object ObjectType="Measured" Name="p1" Id="p1">)" +
           values + R"(</cc:Object>
    </cc:ObjectCollection>
    <cc:ColorSpecificationCollection>
      <cc:ColorSpecification Id="S">
        <cc:MeasurementSpec><cc:MeasurementType>)" +
           type + R"(</cc:MeasurementType>
          <cc:GeometryChoice><cc:UnknownGeometry>S</cc:UnknownGeometry></cc:GeometryChoice></cc:MeasurementSpec>
      </cc:ColorSpecification>
    </cc:ColorSpecificationCollection>
  </cc:Resources>
  <cc:CustomResources><kv:PrivateColorValues ObjectId="p1">)" +
           own + R"(</kv:PrivateColorValues></cc:CustomResources>
</cc:CxF>
)";
  };
  // Only black varies and the other inks stay in range, so a refusal can only concern the value
  // passed in.
  const auto cmyk = [](const std::string& k) {
    return "<cc:DeviceColorValues><cc:ColorCMYK ColorSpecification=\"S\"><cc:Cyan>10</cc:Cyan><cc:Magenta>0</cc:Magenta>"
           "<cc:Yellow>0</cc:Yellow><cc:Black>" +
           k + "</cc:Black></cc:ColorCMYK></cc:DeviceColorValues>";
  };
  // The value under test stands between two ordinary factors of 0.5.
  const auto reflectance = [](const std::string& v) {
    return "<cc:ColorValues><cc:ReflectanceSpectrum StartWL=\"400\" ColorSpecification=\"S\">0.5 " + v +
           " 0.5</cc:ReflectanceSpectrum></cc:ColorValues>";
  };
  const auto ownCmyk = [](const std::string& k) {
    return "<kv:Color Space=\"" + std::to_string(KV_CS_CMYK) + "\" ColorSpecification=\"S\">100 0 0 " + k +
           "</kv:Color>";
  };
  // The element is a reflectance spectrum in both uses, so 9999 is refused or read by the
  // specification's type alone.
  const std::string reflective = "Spectrum_Reflectance", emissive = "Spectrum_Emissive";
  const struct {
    std::string text;
    const char* refused;  // empty: read
  } cases[] = {
      {document(cmyk("101"), "", reflective), "holds 101, outside 0 to 100 %, the range of a device value (object 'p1')"},
      {document(cmyk("-50"), "", reflective), "holds -50, outside 0 to 100 %"},
      {document(cmyk("9999"), "", reflective), "holds 9999, outside 0 to 100 %"},
      {document(cmyk("100"), ownCmyk("120"), reflective), "kv:Color holds 120, outside 0 to 100 %, the range of a device value (object 'p1')"},
      {document(reflectance("-100"), "", reflective),
       "holds -100, outside -0.5 to 10, the range of a reflectance or transmittance factor an instrument reads "
       "(object 'p1')"},
      {document(reflectance("9999"), "", reflective), "holds 9999, outside -0.5 to 10"},
      // What instruments read: a slight negative over a black, a
      // fluorescent ink's peak; a device value past 100 by rounding.
      {document(reflectance("-0.04"), "", reflective), ""},
      {document(reflectance("2.8"), "", reflective), ""},
      {document(cmyk("100.0005"), "", reflective), ""},
      {document(cmyk("100"), ownCmyk("100.0005"), reflective), ""},
      // Light, in its own scale.
      {document(reflectance("9999"), "", emissive), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    OwnedStream s;
    int64_t err = -1;
    // Reading succeeds even when a value is refused; refusals are reported through the separate
    // call below.
    ASSERT_EQ(KvCxf3ReadStream(s.h, c.text.c_str(), &err), 1) << err;
    KvHandle refused = 0;
    ASSERT_EQ(KvCxf3GetRefusedValues(s.h, &refused, &err), 1) << err;
    const std::string text = takeText(refused);
    // A refusal is matched by a part of its message, but an accepted value must leave the report
    // wholly empty, so an unrelated refusal fails the case too.
    if (*c.refused)
      EXPECT_NE(text.find(c.refused), std::string::npos) << text;
    else
      EXPECT_EQ(text, "");
  }
}
