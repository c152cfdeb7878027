// Every kind of CxF3 document the engine writes validates against the
// project's schema of the core, and the files earlier versions wrote of
// each kind (tests/data/cxf3-older) still read with the same values.

#include "Cxf3Fixtures.h"

#include <QFile>

#include <cstdio>
#include <deque>
#include <functional>
#include <tuple>

using namespace vantor::test;

namespace {

// Owns the colours of a document while it is written.
struct Release {
  // Growing a deque at its end leaves the earlier elements in place, so the pointers add has
  // handed out stay valid while more lists are added, up to the destruction of the struct.
  std::deque<std::vector<KvHandle>> lists;
  ~Release() {
    // withStream turns the stream into text only after the fill function has returned and this
    // destructor has run, so the colours passed in must not be needed by then.
    for (auto& l : lists)
      KvReleaseChart(l.data(), static_cast<int32_t>(l.size()));
  }
  // Takes over the handles: callers must not release them. The pointer covers exactly the colours
  // passed, and the count goes to the engine separately, so a literal count at a call site has to
  // change together with its list.
  const KvHandle* add(std::vector<KvHandle> colors) { return lists.emplace_back(std::move(colors)).data(); }
};

// Marks the colour in place and returns the same handle, so it can wrap a creating call inside an
// initializer list without leaving a second handle to release.
KvHandle emissive(KvHandle c) {
  int64_t err = 0;
  KvColorSetEmmisive(c, 1, &err);
  return c;
}

// The caller releases the result. The map is released and the names go out of scope before anyone
// uses the parameters, so both setters have to be done with their arguments when they return.
KvHandle printerParams() {
  int64_t err = 0;
  KvHandle params = KvProfilePrinterParamsCreate(&err);
  Str orange("Orange"), green("Green");
  const KvHandle names[] = {orange.h, green.h};
  KvProfilePrinterParamsSetExtraColorNames(params, names, 2, &err);
  KvHandle map = attributeMap({{"Profile", "Coated 2"}});
  KvProfilePrinterParamsSetCustomAttributes(params, map, &err);
  KvNameValueMapRelease(map);
  return params;
}

// Consumes the handle: the characters are copied into t before the string is released. A zero
// handle gives an empty text.
std::string textOf(KvHandle string) {
  std::string t = string ? KvUniStringToUtf8(string) : "";
  KvUniStringRelease(string);
  return t;
}

// The streamed operands of a gtest check are evaluated only when it fails, so msg is turned into
// text only then. Parameters are optional, with 0 standing for none.
void addGroup(KvHandle stream, const char* group, const KvHandle* colors, int32_t count, KvHandle params = 0) {
  Str g(group);
  int64_t err = -1;
  KvHandle msg = 0;
  EXPECT_EQ(KvCxf3AddColors(stream, g.h, colors, count, params, &msg, &err), 1) << group << takeText(msg);
}

// Adds the condition under spec first, because the colours that follow refer to it by that name. A
// later call to condition must use the same spec to reach it.
void addMeasured(KvHandle stream, const char* group, const char* spec, const KvHandle* colors, int32_t count) {
  Str g(group), m(spec);
  int64_t err = -1;
  KvHandle msg = 0;
  EXPECT_EQ(KvCxf3AddMeasurementCondition(stream, m.h, &err), 1);
  EXPECT_EQ(KvCxf3AddMeasuredColors(stream, g.h, m.h, colors, count, &msg, &err), 1) << group << takeText(msg);
}

// Negative arguments leave a setting alone, and for the filter 0 does so too. Thus (1, -1, 2, 1)
// sets illumination 1 and type 2 with device class 1 but no filter, while (-1, -1, 0, 0) sets only
// type 0. The device class counts only together with a type.
void condition(KvHandle stream, const char* spec, int32_t illumination, int32_t filter, int32_t type,
               int32_t deviceClass) {
  Str m(spec);
  int64_t err = -1;
  if (illumination >= 0)
    EXPECT_EQ(KvCxf3SetMeasurementIllumination(stream, m.h, illumination, &err), 1);
  if (filter > 0)
    EXPECT_EQ(KvCxf3SetMeasurementFilterType(stream, m.h, filter, &err), 1);
  if (type >= 0)
    EXPECT_EQ(KvCxf3SetMeasurementType(stream, m.h, type, deviceClass, &err), 1);
}

// Each curve starts 0.01 above the one before, so a mixed-up order shows: spectra(3, 0.2) passes
// 0.2, 0.21 and 0.22, placed in rows 0 to 2. The default grid of 36 values from 380 by 10 ends at
// 730, since 380 + 35 * 10 = 730.
std::vector<KvHandle> spectra(int n, double first, double start = 380, double interval = 10, int count = 36) {
  std::vector<KvHandle> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(spectrum(ramp(count, first + 0.01 * i, 0.01), start, interval));
    locate(out.back(), i, 1);
  }
  return out;
}

// Each patch differs from the others in three channels: i = 2 gives 20, 98, 1 and 12.5. The first
// channel passes 100 once n is greater than 11.
std::vector<KvHandle> cmyk(int n) {
  std::vector<KvHandle> out;
  for (int i = 0; i < n; ++i)
    out.push_back(color(KV_CS_CMYK, {i * 10.0, 100.0 - i, 0.5 * i, 12.5}));
  return out;
}

// The kinds of documents, each written as today's engine writes it.
struct Kind {
  // Also the base name of the older file that olderFile opens, so renaming a kind means renaming
  // its file.
  const char* name;
  // Builds the document anew at each call and releases its handles before returning, so the tests
  // can call it in any order and as often as they like.
  std::function<std::string()> write;
};

// The text is taken while the stream still exists and after fill has returned, so fill only has to
// add content and may release its own handles.
std::string withStream(const std::function<void(KvHandle)>& fill) {
  OwnedStream s;
  fill(s.h);
  return streamText(s.h);
}

// The list is built once, on first use. Its first entry has to stay "measurement-conditions",
// because ConditionsKeepWhatTheySayUnderTheirNames fetches that kind with front().
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> list = {
      {"measurement-conditions",
       [] {
         return withStream([](KvHandle s) {
           Release r;
           addMeasured(s, "M3 Measurement", "M3 Measurement_spec", r.add(spectra(2, 0.2)), 2);
           addMeasured(s, "M0_Measurement", "M0_Measurement_spec", r.add(spectra(2, 0.3)), 2);
           // The condition names cover three cases for XML Ids: one with a space, one that is
           // already a valid name, and this one, which starts with a digit as well as having a
           // space.
           addMeasured(s, "First", "1st pass", r.add(spectra(1, 0.4)), 1);
           condition(s, "M3 Measurement_spec", 3, 4, 1, 2);
           condition(s, "M0_Measurement_spec", 0, 1, 1, 1);
           // Type -1 leaves the measurement type unset, so the device class 0 after it is not
           // used.
           condition(s, "1st pass", 2, 2, -1, 0);
           const KvHandle* white = r.add({color(KV_CS_LAB, {95.5, 0.25, -2.5})});
           // This group gets no illumination or filter, and the conditions test relies on that: it
           // expects -1 for both under "Paper White_spec".
           addGroup(s, "Paper White", white, 1);
           addGroup(s, "Target", r.add(cmyk(2)), 2);
           Str g("M3 Measurement");
           int64_t err = -1;
           // Only this group gets a calibration standard. The conditions test reads it back as
           // "KvGA" and expects an empty standard for the other groups.
           EXPECT_EQ(KvCxf3SetCalibrationStandard(s, g.h, 1, 0, &err), 1);
         });
       }},
      {"measurement-only",
       [] {
         return withStream([](KvHandle s) {
           Release r;
           Str app("Ondrana"), version("1.2.0");
           int64_t err = -1;
           KvCxf3SetAppVersion(s, app.h, version.h, &err);
           addGroup(s, "Measurement", r.add(spectra(3, 0.1)), 3);
         });
       }},
      {"workflow-m2",
       [] {
         return withStream([](KvHandle s) {
           Release r;
           KvHandle params = printerParams(), map = attributeMap({{"TitleString", "Chart A"}}), msg = 0;
           int64_t err = -1;
           const KvHandle* m = r.add(spectra(3, 0.2));
           const KvHandle* t = r.add(cmyk(3));
           // Measurements come before targets here, whereas KvCxf3AddUvInclUvExclData takes the
           // targets first. All lists are plain handle arrays, so the compiler would not notice a
           // swap.
           EXPECT_EQ(KvCxf3AddMeasurementDataWithCustomAttributes(s, 3, m, t, params, map, &msg, &err), 1);
           KvNameValueMapRelease(map);
           KvProfilePrinterParamsRelease(params);
         });
       }},
      {"workflow-uv",
       [] {
         return withStream([](KvHandle s) {
           Release r;
           KvHandle map = attributeMap({{"SelectedMeasurementCondition", "UV Excluded [M2]"}}), msg = 0;
           int64_t err = -1;
           const KvHandle* t = r.add(cmyk(2));
           const KvHandle* m0 = r.add(spectra(2, 0.25));
           const KvHandle* m2 = r.add(spectra(2, 0.2));
           EXPECT_EQ(KvCxf3AddUvInclUvExclData(s, 2, t, m0, m2, 0, map, &msg, &err), 1);
           KvNameValueMapRelease(map);
         });
       }},
      {"print-qa",
       [] {
         Release r;
         KvHandle map = attributeMap({{"WedgeName", "Media Wedge"}}), msg = 0;
         int64_t err = -1;
         const KvHandle* wt = r.add(cmyk(3));
         const KvHandle* wm = r.add({lab(90, 1, 2), lab(50.5, 60, -3), lab(20, 0, 0)});
         const KvHandle* rt = r.add(cmyk(2));
         const KvHandle* rm = r.add({lab(91, 0, 1), lab(48, 58, -2)});
         // Each count covers the two lists behind it: 3 for wt and wm, 2 for rt and rm. The call
         // returns the finished text as a string handle, so no stream is needed and textOf
         // releases it.
         std::string text = textOf(KvPrinterQAWorkflowMarshalToCxf3(3, wt, wm, 2, rt, rm, map, &msg, &err));
         KvNameValueMapRelease(map);
         return text;
       }},
      {"rez",
       [] {
         return withStream([](KvHandle s) {
           Release r;
           KvHandle map = attributeMap({{"REZVersion", "2"}}), msg = 0;
           int64_t err = -1;
           const KvHandle* t = r.add(cmyk(2));
           const KvHandle* m0 = r.add(spectra(2, 0.25));
           const KvHandle* m2 = r.add(spectra(2, 0.2));
           const KvHandle* gt = r.add({color(KV_CS_CMYK, {0, 0, 0, 50})});
           const KvHandle* g0 = r.add(spectra(1, 0.5));
           const KvHandle* g2 = r.add(spectra(1, 0.45));
           // The first count, 2, covers t, m0 and m2; the second, 1, covers the grey lists gt, g0
           // and g2.
           EXPECT_EQ(KvCxf3AddREZData(s, 2, t, m0, m2, 1, gt, g0, g2, 0, map, &msg, &err), 1);
           KvNameValueMapRelease(map);
         });
       }},
      {"printer-profile",
       [] {
         return withStream([](KvHandle s) {
           Release r;
           KvHandle params = printerParams(), msg = 0;
           int64_t err = -1;
           const KvHandle* m = r.add(spectra(2, 0.2));
           const KvHandle* t = r.add({color(KV_CS_6COLOR, {1, 2, 3, 4, 5, 6}), color(KV_CS_6COLOR, {0, 0, 0, 0, 100, 0})});
           EXPECT_EQ(KvCxf3AddData(s, 2, m, t, params, &msg, nullptr, &err), 1);
           KvProfilePrinterParamsRelease(params);
         });
       }},
      {"transmissive-film",
       [] {
         return withStream([](KvHandle s) {
           Release r;
           // One group mixes different wavelength grids. The third curve has 40 values from 340 by
           // 10 and ends at 730; the last has 20 from 383.5 by 3.3 and ends at 446.2, so neither
           // whole numbers nor a common start can be assumed.
           const KvHandle* film = r.add({spectrum(ramp(36, 0.05, 0.02)), spectrum(ramp(36, 0.5, 0.1)),
                                         spectrum(ramp(40, 0.1, 0.01), 340, 10), spectrum(ramp(20, 0.1, 0.01), 383.5, 3.3)});
           addMeasured(s, "Film", "Film_spec", film, 4);
           condition(s, "Film_spec", 1, -1, 2, 1);
           const KvHandle* light = r.add({spectrum(ramp(36, 0.0, 0.2))});
           addMeasured(s, "Backlight", "Backlight_spec", light, 1);
           // Type 0 is a real setting, as condition skips only negative types; illumination and
           // filter stay unset.
           condition(s, "Backlight_spec", -1, -1, 0, 0);
           addGroup(s, "Lamp", r.add({emissive(spectrum({0.0, 1.0, 2.0, 1.5}, 400, 20))}), 1);
         });
       }},
      {"display",
       [] {
         Release r;
         int64_t err = -1;
         KvHandle msg = 0;
         const KvHandle* t1 = r.add({color(KV_CS_RGB, {0, 0, 0}), color(KV_CS_RGB, {127.5, 127.5, 127.5}),
                                     color(KV_CS_RGB, {255, 63.75, 0})});
         const KvHandle* e1 = r.add({emissive(color(KV_CS_XYZ, {0.5, 0.52, 0.6})),
                                     emissive(color(KV_CS_XYZ, {40.1, 42.2, 45.3})),
                                     emissive(color(KV_CS_XYZ, {60, 30, 2}))});
         const KvHandle* t2 = r.add({color(KV_CS_RGB, {255, 255, 255})});
         const KvHandle* e2 = r.add({emissive(spectrum(ramp(36, 0.5, 0.1)))});
         KvHandle params = KvProfileDisplayParamsCreate(&err);
         // The emissive measurements go before the RGB targets in both sets, the first with three
         // patches and the second with one.
         std::string text = textOf(KvDisplayDataMarshalToCxf3(3, e1, t1, 1, e2, t2, params, &msg, &err));
         KvProfileDisplayParamsRelease(params);
         return text;
       }},
      {"ambient",
       [] {
         Release r;
         int64_t err = -1;
         KvHandle msg = 0;
         const KvHandle* c = r.add({emissive(color(KV_CS_YXY, {180.5, 0.3457, 0.3585}))});
         return textOf(KvAmbientDataMarshalToCxf3(1, c, 0, &msg, &err));
       }},
      {"patch-set",
       [] {
         return withStream([](KvHandle s) {
           Release r;
           // Values at and past the usual limits have to survive: an L of 100.4 and black here,
           // hues of 360 and 0.5 in the LCh group, a negative Z in the XYZ group and a fractional
           // 128.5 in the RGB group.
           addGroup(s, "Lab Patches", r.add({lab(100.4, -0.5, 1), lab(0, 0, 0), lab(52.25, -3.5, 17.125)}), 3);
           addGroup(s, "LCh", r.add({color(KV_CS_LCH, {60, 30, 360}), color(KV_CS_LCH, {60, 30, 0.5})}), 2);
           addGroup(s, "XYZ", r.add({color(KV_CS_XYZ, {41.24, 21.26, 1.93}), color(KV_CS_XYZ, {0.5, 0.2, -0.01})}), 2);
           addGroup(s, "Yxy", r.add({color(KV_CS_YXY, {21.26, 0.64, 0.33})}), 1);
           addGroup(s, "RGB", r.add({color(KV_CS_RGB, {255, 128.5, 0}), color(KV_CS_RGB, {10, 20, 30})}), 2);
         });
       }},
      {"extra-ink",
       [] {
         return withStream([](KvHandle s) {
           Release r;
           KvHandle params = printerParams();
           addGroup(s, "Target", r.add({color(KV_CS_6COLOR, {1, 2, 3, 4, 5, 6}), color(KV_CS_6COLOR, {0, 0, 0, 0, 0, 100})}), 2,
                    params);
           // No parameters go with this group, so its seven channels are written without ink
           // names, unlike the six-channel group before it.
           addGroup(s, "Seven Inks", r.add({color(KV_CS_7COLOR, {1, 2, 3, 4, 5, 6, 7})}), 1);
           KvProfilePrinterParamsRelease(params);
         });
       }},
  };
  return list;
}

// A file that can't be opened fails the check but does not stop the test: readAll then gives an
// empty text, which the caller goes on to compare.
std::string olderFile(const char* kind) {
  QFile f(QStringLiteral(VANTOR_CXF3_DATA_DIR "/cxf3-older/%1.cxf").arg(QLatin1String(kind)));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << kind;
  return f.readAll().toStdString();
}

std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const size_t a = text.find(open);
  if (a == std::string::npos)
    return "<none>";
  const size_t b = text.find(close, a + open.size());
  return text.substr(a + open.size(), b - a - open.size());
}

// What the stream API hands out of a text: every group's values of every
// colour space with their ranges, emissive marks and locations, the
// condition of each group and what it says, and the document's attributes.
std::string contents(const std::string& text) {
  OwnedStream s;
  int64_t err = -1;
  // Failures come back as text instead of failing a check, so a comparison of two documents prints
  // the reason in its difference.
  if (!KvCxf3ReadStream(s.h, text.c_str(), &err))
    return "unreadable: " + std::to_string(err);
  std::string out;
  char buf[64];
  const KvHandle* names = nullptr;
  int32_t count = 0;
  if (!KvCxf3GetVantorColorGroupNames(s.h, &names, &count, &err))
    return "no groups";
  std::vector<std::string> groups;
  // The names are copied out before more calls are made on the stream, so the loops below do not
  // depend on how long the returned array lasts. The colour spaces are copied for the same reason.
  for (int32_t i = 0; i < count; ++i)
    groups.push_back(take(names[i]));
  for (const std::string& group : groups) {
    Str g(group);
    out += "group " + group + "\n";
    KvHandle spec = 0;
    if (KvCxf3GetMeasurementID(s.h, g.h, &spec, &err)) {
      out += "  condition " + take(spec) + "\n";
    }
    const int32_t* spaces = nullptr;
    int32_t spaceCount = 0;
    if (!KvCxf3GetColorSpacesForGroupID(s.h, g.h, &spaces, &spaceCount, &err))
      continue;
    const std::vector<int32_t> list(spaces, spaces + spaceCount);
    for (int32_t space : list) {
      const KvHandle* colors = nullptr;
      int32_t n = 0;
      if (!KvCxf3GetColorsByColorSpace(s.h, g.h, space, &colors, &n, &err))
        continue;
      for (int32_t i = 0; i < n; ++i) {
        out += "  space " + std::to_string(space) + ":";
        for (double v : coordinates(colors[i])) {
          // Seventeen significant digits identify a double uniquely, so equal texts mean equal
          // values with no tolerance. Such a number takes at most 24 characters, and even the
          // longer format below, with two of them, fits the 64 bytes.
          std::snprintf(buf, sizeof buf, " %.17g", v);
          out += buf;
        }
        // Only spectral colours have a wavelength grid. Start and interval are enough here, since
        // the number of values printed before them fixes the end.
        if (space == KV_CS_SPECTRAL) {
          double start = 0, end = 0, interval = 0;
          KvColorGetSpectralParams(colors[i], &start, &end, &interval, &err);
          std::snprintf(buf, sizeof buf, " from %.17g by %.17g", start, interval);
          out += buf;
        }
        out += KvColorGetEmmisive(colors[i], &err) ? " emissive" : "";
        out += " at " + userMapValue(colors[i], "Location", "Row") + "," +
               userMapValue(colors[i], "Location", "Column") + "\n";
      }
      releaseAll(colors, n);
    }
  }
  KvHandle map = KvNameValueMapCreate(&err);
  KvCxf3GetCustomAttributes(s.h, map, &err);
  int32_t pairs = 0;
  const KvHandle* keys = KvNameValueMapGetNames(map, &pairs, &err);
  for (int32_t i = 0; i < pairs; ++i) {
    // The lookup needs the key, so it runs before the key itself is passed to take.
    const std::string value = take(KvNameValueMapGetValue(map, keys[i], &err));
    out += "attribute " + take(keys[i]) + "=" + value + "\n";
  }
  KvNameValueMapRelease(map);
  return out;
}

// A condition's illumination, filter and calibration as the API gives them.
std::string conditionOf(const std::string& text, const char* spec, const char* group) {
  OwnedStream s;
  int64_t err = -1;
  EXPECT_EQ(KvCxf3ReadStream(s.h, text.c_str(), &err), 1);
  Str m(spec), g(group);
  // A setting the document does not hold has to show as -1, which is also the starting value here.
  int32_t illumination = -1, filter = -1;
  KvCxf3GetMeasurementIllumination(s.h, m.h, &illumination, &err);
  KvCxf3GetMeasurementFilterType(s.h, m.h, &filter, &err);
  KvHandle standard = 0;
  std::string calibration = KvCxf3GetCalibrationStandard(s.h, g.h, &standard, &err) ? take(standard) : "<none>";
  return std::to_string(illumination) + " " + std::to_string(filter) + " " + calibration;
}

}  // namespace

TEST(Cxf3Kinds, EveryKindTheEngineWritesValidates) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    const std::string text = k.write();
    EXPECT_EQ(schemaErrors(text), "");
    EXPECT_EQ(text.find("<cc:CreationDate></cc:CreationDate>"), std::string::npos);
    EXPECT_EQ(text.find("<cc:CreationDate/>"), std::string::npos);
  }
}

TEST(Cxf3Kinds, EarlierFilesReadWithTheValuesOfTodaysFiles) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    const std::string older = olderFile(k.name), now = k.write();
    const std::string was = contents(older);
    // Two texts that failed in the same way would compare equal below, so the older one must first
    // show a group. The space in "group " matters: it keeps the answer "no groups" from matching.
    EXPECT_NE(was.find("group "), std::string::npos) << was;
    EXPECT_EQ(was, contents(now));
    // Written again, an earlier file keeps its values and its date and
    // keeps to the schema.
    OwnedStream s;
    int64_t err = -1;
    // ASSERT ends the whole test, so after a failure here the remaining kinds are not checked.
    ASSERT_EQ(KvCxf3ReadStream(s.h, older.c_str(), &err), 1);
    const std::string again = streamText(s.h);
    EXPECT_EQ(schemaErrors(again), "");
    EXPECT_EQ(contents(again), was);
    // contents leaves out the date, so it is compared here. Today's text is not part of this, as
    // only rewriting an earlier file has to keep its date.
    EXPECT_EQ(between(again, "<cc:CreationDate>", "<"), between(older, "<cc:CreationDate>", "<"));
  }
}

TEST(Cxf3Kinds, ConditionsKeepWhatTheySayUnderTheirNames) {
  const std::string older = olderFile("measurement-conditions");
  const std::string now = kinds().front().write();
  for (const auto& [spec, group, expected] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"M3 Measurement_spec", "M3 Measurement", "3 4 KvGA"},
           {"M0_Measurement_spec", "M0_Measurement", "0 1 "},
           {"1st pass", "First", "2 2 "},
           {"Paper White_spec", "Paper White", "-1 -1 "}}) {
    SCOPED_TRACE(spec);
    EXPECT_EQ(conditionOf(older, spec, group), expected);
    EXPECT_EQ(conditionOf(now, spec, group), expected);
  }
  // M3 is polarized, a boolean in the core; Ids are XML names, unique.
  EXPECT_NE(now.find("<cc:DevicePolarization>true</cc:DevicePolarization>"), std::string::npos);
  EXPECT_NE(now.find("Id=\"M3_Measurement_spec\""), std::string::npos);
  // An XML name can't start with a digit or contain a space, so "1st pass" gains a leading
  // underscore and its space becomes another.
  EXPECT_NE(now.find("Id=\"_1st_pass\""), std::string::npos);
}

TEST(Cxf3Kinds, ADocumentWithoutADateIsWrittenWithOne) {
  const std::string bare =
      "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources><cc:ObjectCollection>"
      "<cc:Object ObjectType=\"Target\" Name=\"T1\" Id=\"t1\"><cc:ColorValues>"
      "<cc:ColorCIELab ColorSpecification=\"cs\"><cc:L>50</cc:L><cc:A>1</cc:A><cc:B>2</cc:B></cc:ColorCIELab>"
      "</cc:ColorValues></cc:Object></cc:ObjectCollection></cc:Resources></cc:CxF>";
  OwnedStream s;
  int64_t err = -1;
  ASSERT_EQ(KvCxf3ReadStream(s.h, bare.c_str(), &err), 1);
  const std::string text = streamText(s.h);
  EXPECT_EQ(schemaErrors(text), "") << "a date everywhere, and the condition the value names";
  EXPECT_EQ(between(text, "<cc:CreationDate>", "<").size(), 20u) << text;
  // The source defines no condition "cs" and only names it in the Lab value, yet the group must
  // report it. The space after the last 2 keeps a value such as 2.5 from matching.
  EXPECT_NE(contents(text).find("group Target\n  condition cs\n  space 1: 50 1 2 "), std::string::npos);
}
