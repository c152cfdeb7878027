// Other programs' CxF3 files (tests/data/cxf3-foreign): files valid against
// the core read completely, and a value the reader cannot take is refused
// alone, named in the failure it causes.

#include "Cxf3Fixtures.h"

#include <QFile>

#include <array>
#include <cmath>

using namespace vantor::test;

namespace {

std::string foreignText(const char* name) {
  QFile f(QStringLiteral(VANTOR_CXF3_DATA_DIR "/cxf3-foreign/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll().toStdString();
}

struct Got {
  std::vector<std::vector<double>> coords;
  std::vector<std::array<double, 2>> ranges;  // start, interval
  std::vector<bool> emissive;
  int64_t err = -1;
};

Got collect(const KvHandle* colors, int32_t count) {
  Got g;
  int64_t err = 0;
  for (int32_t i = 0; i < count; ++i) {
    g.coords.push_back(coordinates(colors[i]));
    double start = 0, end = 0, interval = 0;
    KvColorGetSpectralParams(colors[i], &start, &end, &interval, &err);
    g.ranges.push_back({start, interval});
    g.emissive.push_back(KvColorGetEmmisive(colors[i], &err) == 1);
  }
  releaseAll(colors, count);
  return g;
}

// The colours one engine query gives, or its error.
template <typename Query>
Got fetch(Query query) {
  const KvHandle* colors = nullptr;
  int32_t count = 0;
  int64_t err = -1;
  if (!query(&colors, &count, &err)) {
    Got none;
    none.err = err;
    return none;
  }
  Got got = collect(colors, count);
  got.err = 0;
  return got;
}

Got bySpace(KvHandle stream, const char* group, int32_t space) {
  Str g(group);
  return fetch([&](const KvHandle** colors, int32_t* count, int64_t* err) {
    return KvCxf3GetColorsByColorSpace(stream, g.h, space, colors, count, err);
  });
}

Got byCondition(KvHandle stream, const char* spec) {
  Str m(spec);
  return fetch([&](const KvHandle** colors, int32_t* count, int64_t* err) {
    return KvCxf3GetColorsByMeasurementID(stream, m.h, colors, count, err);
  });
}

}  // namespace

// The schema the files are checked against is as strict as the published
// core where validating readers refuse: a single angle names its
// configuration, and the tristimulus method is one of the listed ones.
TEST(Cxf3ForeignFile, TheSchemaRefusesWhatValidatingReadersRefuse) {
  const std::string text = foreignText("several-values.cxf");
  ASSERT_EQ(schemaErrors(text), "");
  const struct {
    const char* what;
    std::string from, to;
  } cases[] = {
      {"a single angle without configuration",
       "<cc:SingleAngleConfiguration>Uniplanar</cc:SingleAngleConfiguration>", ""},
      {"a method not in the list", "<cc:Method>E308_Table5</cc:Method>", "<cc:Method>E308</cc:Method>"},
      {"a free method text", "<cc:Method>E308_Table5</cc:Method>", "<cc:Method>ASTM E308</cc:Method>"},
  };
  for (const auto& c : cases) {
    std::string broken = text;
    const size_t at = broken.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    broken.replace(at, c.from.size(), c.to);
    EXPECT_NE(schemaErrors(broken), "") << c.what;
  }
  for (const char* method : {"E308_Table5", "E308_Table6", "E308_1nm", "unknown"}) {
    std::string listed = text;
    const std::string from = "<cc:Method>E308_Table5</cc:Method>";
    listed.replace(listed.find(from), from.size(), std::string("<cc:Method>") + method + "</cc:Method>");
    EXPECT_EQ(schemaErrors(listed), "") << method;
  }
}

TEST(Cxf3ForeignFile, AValidFileReadsCompletely) {
  const std::string text = foreignText("several-values.cxf");
  ASSERT_EQ(schemaErrors(text), "") << "the fixture keeps to the core";
  OwnedStream s;
  int64_t err = -1;
  ASSERT_EQ(KvCxf3ReadStream(s.h, text.c_str(), &err), 1) << err;

  // Several values of one object: both spectra, Lab, XYZ and the inks.
  const Got m0 = byCondition(s.h, "M0"), m2 = byCondition(s.h, "M2");
  ASSERT_EQ(m0.err, 0);
  ASSERT_EQ(m0.coords.size(), 3u) << "Patch 1 and the two spectra of spectral points";
  ASSERT_EQ(m2.coords.size(), 1u);
  EXPECT_EQ(m0.coords[0].size(), 16u);
  EXPECT_EQ(m2.coords[0].front(), 0.05);
  EXPECT_EQ(m2.ranges[0], (std::array<double, 2>{400, 20}));
  EXPECT_EQ(bySpace(s.h, "Standard", KV_CS_LAB).coords, (std::vector<std::vector<double>>{{61.5, 12.25, -4}}));
  EXPECT_EQ(bySpace(s.h, "Standard", KV_CS_XYZ).coords, (std::vector<std::vector<double>>{{30.1, 29.8, 24.6}}));
  EXPECT_EQ(bySpace(s.h, "Standard", KV_CS_6COLOR).coords,
            (std::vector<std::vector<double>>{{10, 20, 30, 0, 55.5, 100}}));

  // Spectral points evenly spaced keep their grid; others are resampled
  // every 10 nm.
  EXPECT_EQ(m0.coords[1], (std::vector<double>{0.2, 0.3, 0.4, 0.5}));
  EXPECT_EQ(m0.ranges[1], (std::array<double, 2>{400, 20}));
  ASSERT_EQ(m0.coords[2].size(), 4u);
  EXPECT_EQ(m0.ranges[2], (std::array<double, 2>{400, 10}));
  EXPECT_NEAR(m0.coords[2][0], 0.15, 1e-12);
  EXPECT_NEAR(m0.coords[2][1], 0.25, 1e-12);
  EXPECT_NEAR(m0.coords[2][2], 0.35, 1e-12);
  EXPECT_NEAR(m0.coords[2][3], 0.4 + 0.2 * 5 / 7.5, 1e-12);

  // Transmittance is read; emission under an emissive condition is emissive.
  const Got film = bySpace(s.h, "Film", KV_CS_SPECTRAL);
  ASSERT_EQ(film.err, 0);
  EXPECT_EQ(film.coords[0], (std::vector<double>{0.01, 0.02, 0.04, 0.08, 0.16, 0.32}));
  EXPECT_EQ(film.ranges[0], (std::array<double, 2>{380, 10}));
  EXPECT_FALSE(film.emissive[0]);
  const Got lamp = bySpace(s.h, "Light", KV_CS_SPECTRAL);
  ASSERT_EQ(lamp.err, 0);
  EXPECT_EQ(lamp.coords[0], (std::vector<double>{0, 1.5, 2.5}));
  EXPECT_EQ(lamp.ranges[0], (std::array<double, 2>{380, 5}));
  EXPECT_TRUE(lamp.emissive[0]);

  // Written again, it keeps to the schema and to its values.
  const std::string again = streamText(s.h);
  EXPECT_EQ(schemaErrors(again), "");
  EXPECT_NE(again.find("<cc:CreationDate>2019-11-05T08:30:00+01:00</cc:CreationDate>"), std::string::npos);
  EXPECT_NE(again.find("<cc:TransmittanceSpectrum"), std::string::npos);
  EXPECT_NE(again.find("<cc:Name>Pantone Orange 021</cc:Name>"), std::string::npos) << "ink names are kept";
  OwnedStream back;
  ASSERT_EQ(KvCxf3ReadStream(back.h, again.c_str(), &err), 1);
  EXPECT_EQ(byCondition(back.h, "M0").coords, m0.coords);
  EXPECT_EQ(bySpace(back.h, "Light", KV_CS_SPECTRAL).emissive, lamp.emissive);
}

TEST(Cxf3ForeignFile, TheVersionOfAFileWithoutACreatorIsNoneOfOurs) {
  int64_t err = -1;
  KvHandle creator = 0, application = 0, version = 0;
  for (const auto& [file, expected] : std::vector<std::pair<const char*, const char*>>{
           {"several-values.cxf", ""}, {"bad-values.cxf", "Another Program 4.1"}}) {
    SCOPED_TRACE(file);
    const std::string text = foreignText(file);
    ASSERT_EQ(KvCxf3GetFileVersionOnly(text.c_str(), &creator, &application, &version, &err), 1);
    EXPECT_EQ(take(creator), expected);
    EXPECT_EQ(take(application), "");
    EXPECT_EQ(take(version), "");
  }
}

TEST(Cxf3ForeignFile, ABadValueIsRefusedAloneAndNamed) {
  const std::string text = foreignText("bad-values.cxf");
  OwnedStream s;
  int64_t err = -1;
  ASSERT_EQ(KvCxf3ReadStream(s.h, text.c_str(), &err), 1) << "the good objects are read";
  EXPECT_EQ(bySpace(s.h, "Lab", KV_CS_LAB).coords, (std::vector<std::vector<double>>{{50, 1, 2}}));
  EXPECT_EQ(bySpace(s.h, "Measurement", KV_CS_SPECTRAL).coords, (std::vector<std::vector<double>>{{0.5, 0.6, 0.7}}));

  // Where a refused value leaves lists unequal, the failure names it.
  Str str(text);
  const KvHandle *measurements = nullptr, *targets = nullptr;
  int32_t count = 0;
  KvHandle message = 0;
  EXPECT_EQ(KvDataUnmarshalFromCxf3(s.h, str.h, &measurements, &targets, &count, nullptr, &message, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_CXF_DATA_SIZE_MISMATCH);
  const std::string why = takeText(message);
  EXPECT_NE(why.find("cc:ReflectanceSpectrum holds no valid colour (object 'Measurement2')"), std::string::npos)
      << why;
  EXPECT_NE(why.find("cc:ColorCIELab has no number in cc:L (object 'Lab1')"), std::string::npos) << why;
}

// The core takes a spectrum of a single value: it is read as one wavelength
// and one value, kept through a write and a read, and gives no colorimetry
// (Lab, XYZ, densities or a colour difference fail, saying the spectrum
// does not fit) rather than a made-up colour.
TEST(Cxf3ForeignFile, ASpectrumOfOneValueIsReadAndKeptButGivesNoColorimetry) {
  const std::string text = foreignText("one-value-spectra.cxf");
  ASSERT_EQ(schemaErrors(text), "") << "the fixture keeps to the core";
  OwnedStream s;
  int64_t err = -1;
  ASSERT_EQ(KvCxf3ReadStream(s.h, text.c_str(), &err), 1) << err;

  const Got m1 = byCondition(s.h, "M1");
  ASSERT_EQ(m1.err, 0);
  ASSERT_EQ(m1.coords.size(), 4u) << "no spectrum is refused";
  EXPECT_EQ(m1.coords[0], (std::vector<double>{0.375}));
  EXPECT_EQ(m1.ranges[0][0], 400) << "its own first wavelength";
  EXPECT_EQ(m1.coords[1], (std::vector<double>{0.625}));
  EXPECT_EQ(m1.ranges[1][0], 550);
  EXPECT_EQ(m1.coords[2], (std::vector<double>{0.0625}));
  EXPECT_EQ(m1.ranges[2][0], 512.5) << "a point off the grid stays where it is";
  EXPECT_EQ(m1.coords[3], (std::vector<double>{0.5, 0.25, 0.125}));
  EXPECT_EQ(m1.ranges[3], (std::array<double, 2>{380, 10}));

  // Written again it keeps to the schema, and reads back the same.
  const std::string again = streamText(s.h);
  EXPECT_EQ(schemaErrors(again), "") << again;
  EXPECT_NE(again.find("StartWL=\"400\" ColorSpecification=\"M1\">0.375</cc:ReflectanceSpectrum>"), std::string::npos)
      << again;
  EXPECT_NE(again.find("<cc:SpectralPoint WL=\"512.5\">0.0625</cc:SpectralPoint>"), std::string::npos) << again;
  OwnedStream back;
  ASSERT_EQ(KvCxf3ReadStream(back.h, again.c_str(), &err), 1) << err;
  const Got read = byCondition(back.h, "M1");
  EXPECT_EQ(read.coords, m1.coords);
  EXPECT_EQ(read.ranges, m1.ranges);
  EXPECT_EQ(bySpace(back.h, "Measurement", KV_CS_LAB).coords, (std::vector<std::vector<double>>{{41.5, 3.25, -7}}));

  // One value gives no colorimetry; the spectrum of several values still does.
  KvHandle one = spectrum({0.375}, 400, 10);
  KvHandle several = spectrum({0.5, 0.25, 0.125}, 380, 10);
  KvHandle grey = KvColorCreate(std::array<double, 3>{50, 0, 0}.data(), 3, KV_CS_LAB, 0, &err);
  KvHandle labDefinition = KvCreateD502degLabColorSpaceDefinition();
  KvHandle densityDefinition = KvCreate_ISO_Density_Status_T_ColorSpaceDefinition(0);
  const auto refused = [&](const char* what, auto call) {
    int64_t e = 0;
    const auto got = call(&e);
    EXPECT_EQ(e, KV_ERR_SPECTRAL_PARAMS_MISMATCH) << what;
    return got;
  };
  EXPECT_TRUE(std::isnan(refused("colour difference", [&](int64_t* e) { return KvCalculateDeltaE(one, grey, e); })));
  EXPECT_EQ(refused("Lab", [&](int64_t* e) { return KvConvertColorWithColorSpaceDefinition(one, labDefinition, e); }), 0);
  EXPECT_EQ(
      refused("density", [&](int64_t* e) { return KvConvertColorWithColorSpaceDefinition(one, densityDefinition, e); }),
      0);
  const double value = 0.375;
  EXPECT_EQ(refused("raw spectrum",
                    [&](int64_t* e) { return KvConvertSpectralToLabWithIlluminant(&value, "D50", 2, 400, 400, 10, e); }),
            0);
  err = -1;
  EXPECT_TRUE(std::isfinite(KvCalculateDeltaE(several, grey, &err)));
  EXPECT_EQ(err, 0);
  KvColorSpaceDefinitionRelease(labDefinition);
  KvColorSpaceDefinitionRelease(densityDefinition);
  for (KvHandle h : {one, several, grey})
    KvColorRelease(h);
}
