/*
 * Writes printer and display parameters, with their colours, curves and illuminants, as XML
 * elements in the engine's namespace, and reads them back with each structure checked on the way
 * in. The writer's methods share one stream, the reader's another, and the position of that stream
 * is the state they pass along. A reading method that takes an element's content starts on its
 * start tag and returns on its end tag, so its caller goes straight on to the next sibling.
 * Attributes belong to the current start tag and have to be fetched before any child or text is
 * read. A missing attribute takes a fallback, while a malformed one ends the read through
 * broken(). Element and attribute names are repeated as literals on both sides and must stay in
 * step.
 */
#include "cxf3/Cxf3Engine.h"

#include "cxf3/Cxf3Text.h"
#include "VantorProfiling.h"
#include "ValueRanges.h"

#include <cmath>
#include <cstdio>

namespace vantor::cxf3 {

// ---- Writing ----------------------------------------------------------------------

void EngineWriter::start(const char* name) {
  // Elements carry the namespace, attributes are written without one. The reader looks both up by
  // plain local name, so this needs no counterpart there.
  w_.writeStartElement(QString::fromLatin1(kEngineNamespace), QLatin1String(name));
}

// Integers and the 0/1 flags come through here as well, converted to double. That is exact for
// 32-bit values, including unsigned codes up to 4294967295.
void EngineWriter::attr(const char* name, double v) {
  w_.writeAttribute(QLatin1String(name), QString::fromLatin1(number(v).c_str()));
}

// The value may be the user's text, so it is converted from UTF-8. The Latin-1 conversions
// elsewhere are for the engine's own names and for formatted numbers.
void EngineWriter::attr(const char* name, const std::string& v) {
  w_.writeAttribute(QLatin1String(name), QString::fromStdString(v));
}

// Here the pair names become attribute names, so each has to be an XML name and may occur only
// once. pairs() has no such limit, because it stores the name as an attribute value.
void EngineWriter::attributesElement(const char* name, const NameValuePairs& pairs) {
  start(name);
  for (const auto& [n, v] : pairs)
    w_.writeAttribute(QString::fromStdString(n), QString::fromStdString(v));
  w_.writeEndElement();
}

// Gives each pair an element of its own, so names with spaces or other characters not allowed in
// XML names survive. An empty list still writes the enclosing element, which lets a reader tell
// "empty" from "absent".
void EngineWriter::pairs(const NameValuePairs& pairs) {
  start("Attributes");
  for (const auto& [n, v] : pairs) {
    start("Attribute");
    attr("Name", n);
    attr("Value", v);
    w_.writeEndElement();
  }
  w_.writeEndElement();
}

// An empty vector writes an empty element. The numbers are text content, so attributes of the
// enclosing element must be written before this is called.
void EngineWriter::numbers(const char* name, const std::vector<double>& v) {
  start(name);
  w_.writeCharacters(QString::fromLatin1(numberList(v.data(), v.data() + v.size()).c_str()));
  w_.writeEndElement();
}

// One Color element per colour: the attributes say how to interpret the numbers, the coordinates
// are the text. An empty list leaves an empty element, read back as an empty list.
void EngineWriter::colors(const char* name, const std::vector<Color>& colors) {
  start(name);
  for (const Color& c : colors) {
    start("Color");
    attr("Space", c.space);
    // Only spectra have a wavelength range. For other spaces the reader fills in 380 and 10, which
    // then say nothing about the colour.
    if (c.space == KV_CS_SPECTRAL) {
      attr("Start", c.start);
      attr("Interval", c.interval);
    }
    // Written only when set; the reader takes a missing attribute as not emissive.
    if (c.emissive)
      attr("Emissive", 1);
    w_.writeCharacters(QString::fromLatin1(numberList(c.coords.begin(), c.coords.end()).c_str()));
    w_.writeEndElement();
  }
  w_.writeEndElement();
}

// The element name is a parameter because the same content serves as ViewIlluminant and as the
// Illuminant inside ViewingBacklight.
void EngineWriter::illuminant(const char* name, const Illuminant& il) {
  start(name);
  attr("StandardCode", il.standardCode);
  attr("Kelvin", il.kelvin);
  attr("Name", il.name);
  w_.writeCharacters(QString::fromLatin1(numberList(il.spd.data(), il.spd.data() + il.spd.size()).c_str()));
  w_.writeEndElement();
}

// All scalar settings go out first as attributes and the structured ones follow as children. The
// stream accepts attributes only directly after a start tag, so a new scalar has to be added
// before the first child.
void EngineWriter::printerParams(const PrinterParams& p) {
  start("PrinterParams");
  attr("ColorSpace", p.colorSpace);
  attr("TableSizeAToB", p.tableSizeAToB);
  attr("TableSizeBToA", p.tableSizeBToA);
  attr("Version", p.version);
  attr("MeasurementType", p.measurementType);
  attr("DeviceFilter", p.deviceFilter);
  attr("Geometry", p.geometry);
  attr("Saturation", p.saturation);
  attr("Contrast", p.contrast);
  // No attribute means no limit, which differs from a limit of 0. The space is meaningful only
  // together with a limit and is left out with it.
  if (p.inkLimit) {
    attr("InkLimit", *p.inkLimit);
    attr("InkLimitSpace", p.inkLimitSpace);
  }
  attr("Smoothness", p.smoothness);
  attr("UseMedianSmoothing", p.useMedianSmoothing ? 1 : 0);
  attr("MedianOverallSmoothing", p.medianOverallSmoothing);
  attr("NeutralizeGray", p.neutralizeGray);
  attr("TableBitDepth", p.tableBitDepth);
  attr("EmbeddedProfileVersion", p.embeddedProfileVersion);
  attr("ChromaticAdaptation", p.chromaticAdaptation);
  attr("EnableCxfData", p.enableCxfData ? 1 : 0);
  if (p.blackGeneration) {
    const BlackGeneration& bg = *p.blackGeneration;
    start("BlackGeneration");
    attr("CurveType", bg.curveType);
    attr("GCR", bg.gcr);
    attr("Intelligent", bg.intelligent ? 1 : 0);
    attr("UseMaximumBlack", bg.useMaximumBlack ? 1 : 0);
    numbers("K", bg.k);
    numbers("L", bg.l);
    w_.writeEndElement();
  }
  if (p.customAttributes)
    pairs(*p.customAttributes);
  for (const std::string& name : p.extraColorNames) {
    start("ExtraColorName");
    w_.writeCharacters(QString::fromStdString(name));
    w_.writeEndElement();
  }
  // Slots may be empty and are skipped, so the position has to travel with the element. Ink counts
  // from 1: a curve in slot 2 is written as Ink 3, and the reader puts it back in slot 3 - 1 = 2.
  for (size_t i = 0; i < p.extraInks.size(); ++i) {
    if (!p.extraInks[i])
      continue;
    const InkGeneration& g = *p.extraInks[i];
    start("InkGeneration");
    attr("Ink", static_cast<double>(i + 1));
    attr("PreserveGamut", g.preserveGamut ? 1 : 0);
    attr("NeutralAmount", g.neutralAmount);
    attr("HueLikeness", g.hueLikeness);
    numbers("First", g.first);
    numbers("Second", g.second);
    w_.writeEndElement();
  }
  if (p.viewEnvironment)
    illuminant("ViewIlluminant", p.viewEnvironment->illuminant);
  if (p.viewingBacklight) {
    start("ViewingBacklight");
    attr("Factor", p.viewingBacklight->factor);
    illuminant("Illuminant", p.viewingBacklight->illuminant);
    // The samples are copied into a vector only because numbers() takes one.
    numbers("Light", std::vector<double>(p.viewingBacklight->light.begin(), p.viewingBacklight->light.end()));
    w_.writeEndElement();
  }
  if (p.rez) {
    start("REZ");
    pairs(p.rez->attributes);
    colors("GrayTargets", p.rez->grayTargets);
    colors("GrayM0", p.rez->grayM0);
    colors("GrayM2", p.rez->grayM2);
    colors("ChartM0", p.rez->chartM0);
    colors("ChartM2", p.rez->chartM2);
    w_.writeEndElement();
  }
  w_.writeEndElement();
}

// Laid out like printerParams(): attributes first, then children.
void EngineWriter::displayParams(const DisplayParams& p) {
  start("DisplayParams");
  attr("Ambient", p.ambientLux);
  attr("UseCIECAM02", p.useCiecam02 ? 1 : 0);
  attr("ContrastRatio", p.contrastRatio);
  attr("BlackLuminance", p.blackLuminance);
  attr("IterativeGridPoints", p.iterativeGridPoints);
  attr("InitialPatchSet", p.initialPatchSet);
  attr("WriteMmod", p.writeMmodTag ? 1 : 0);
  attr("MmodManufacturer", p.mmod[0]);
  attr("MmodModel", p.mmod[1]);
  attr("MmodSerialNumber", p.mmod[2]);
  attr("MmodDate", p.mmod[3]);
  attr("ProfileVersion", p.profileVersion);
  attr("EmbeddedProfileVersion", p.embeddedProfileVersion);
  attr("ChromaticAdaptation", p.chromaticAdaptation);
  attr("ProfileType", p.profileType);
  attr("DisplayType", p.displayType);
  attr("ToneCurve", p.gammaType);
  attr("Gamma", p.gamma);
  attr("GammaScale", p.customGamma[0]);
  attr("GammaOffset", p.customGamma[1]);
  attr("GammaSlope", p.customGamma[2]);
  attr("GammaBreakpoint", p.customGamma[3]);
  attr("WhitePointType", p.whitePointType);
  attr("Illuminant", p.illuminant);
  attr("DaylightKelvin", p.daylightKelvin);
  attr("WhiteY", p.whiteYxy[0]);
  attr("Whitex", p.whiteYxy[1]);
  attr("Whitey", p.whiteYxy[2]);
  attr("LuminanceType", p.luminanceType);
  attr("TargetLuminance", p.targetLuminance);
  attr("HitTargetLuminance", p.hitTargetLuminance ? 1 : 0);
  attr("HasInternalLUTs", p.hasInternalLuts ? 1 : 0);
  attr("ApplyLinearVideoLUTs", p.applyLinearVideoLuts ? 1 : 0);
  pairs(p.customAttributes);
  // The wrapper keeps these pairs apart from the custom attributes, since pairs() names its
  // element Attributes in both cases.
  start("DictTag");
  pairs(p.dictTag);
  w_.writeEndElement();
  // The source name is stored only along with a measured colour; without one the name is dropped.
  if (p.measuredWhite) {
    start("MeasuredWhite");
    attr("Name", p.measuredWhiteName);
    colors("Colors", {*p.measuredWhite});
    w_.writeEndElement();
  }
  if (p.measuredLuminance) {
    start("MeasuredLuminance");
    attr("Name", p.measuredLuminanceName);
    colors("Colors", {*p.measuredLuminance});
    w_.writeEndElement();
  }
  w_.writeEndElement();
}

// ---- Reading ----------------------------------------------------------------------

void EngineReader::broken(const std::string& what) {
  // The message has to be set first because fail() throws. Callers rely on not getting control
  // back: they go on to index or cast the value they have just refused.
  message_ = what;
  fail(KV_ERR_CXF_EXCEPTION);
}

// Compares the local name only, so an element matches with or without the engine's namespace.
bool EngineReader::is(const char* local) const { return r_.name() == QLatin1String(local); }

bool EngineReader::has(const char* name) const { return r_.attributes().hasAttribute(QLatin1String(name)); }

// A missing attribute and an empty one both give an empty string; has() tells them apart.
std::string EngineReader::text(const char* name) const {
  return r_.attributes().value(QLatin1String(name)).toString().toStdString();
}

// The fallback is for a missing attribute only. One that is present but empty, not numeric, or
// holding several numbers is refused, so "10 20" does not pass as 10.
double EngineReader::number(const char* name, double fallback) {
  if (!has(name))
    return fallback;
  std::vector<double> v;
  if (!parseNumbers(r_.attributes().value(QLatin1String(name)).toLatin1(), v) || v.size() != 1)
    broken("kv:" + r_.name().toString().toStdString() + " has no number in " + name);
  return v[0];
}

// Both bounds are inclusive, and the fallback is checked too, so a default outside low..high would
// be refused when the attribute is missing. NaN fails the comparison with its floor and infinities
// fail a bound, which leaves only values the cast can represent. With bounds 8 and 16, 12 passes
// while 12.5 and 17 do not.
int32_t EngineReader::integer(const char* name, int32_t fallback, int32_t low, int32_t high) {
  const double v = number(name, fallback);
  if (v != std::floor(v) || v < low || v > high)
    broken("kv:" + r_.name().toString().toStdString() + " has a " + name + " out of range");
  return static_cast<int32_t>(v);
}

// Only 0 and 1 are accepted; 2 is an error and does not count as true.
bool EngineReader::flag(const char* name, bool fallback) { return integer(name, fallback ? 1 : 0, 0, 1) == 1; }

// Reads the children of the current element up to its end tag. Elements of other names are stepped
// over.
NameValuePairs EngineReader::pairs() {
  NameValuePairs out;
  while (r_.readNextStartElement()) {
    if (is("Attribute"))
      setNameValue(out, text("Name"), text("Value"));
    // Needed for a matched Attribute too: its values come from the start tag, and the reader must
    // still move past its end before looking for the next sibling.
    r_.skipCurrentElement();
  }
  return out;
}

std::vector<double> EngineReader::numbers() {
  // The name is kept for the messages before reading the text moves the stream on.
  const std::string element = r_.name().toString().toStdString();
  const QString t = r_.readElementText(QXmlStreamReader::SkipChildElements);
  std::vector<double> v;
  // Checked before parsing, so that broken XML is reported as such and not as a bad list of
  // numbers.
  if (r_.hasError())
    broken("XML error in kv:" + element + ": " + r_.errorString().toStdString());
  if (!parseNumbers(t.toLatin1(), v))
    broken("kv:" + element + " holds no list of numbers");
  return v;
}

std::vector<Color> EngineReader::colors() {
  std::vector<Color> out;
  while (r_.readNextStartElement()) {
    if (!is("Color")) {
      r_.skipCurrentElement();
      continue;
    }
    // The attributes are taken before numbers(), which moves the reader to the end tag where they
    // are no longer available.
    const int32_t space = integer("Space", KV_CS_LAB, 0, 29);
    const double start = number("Start", 380), interval = number("Interval", 10);
    const bool emissive = flag("Emissive", false);
    std::vector<double> v = numbers();
    // A colour the engine would refuse is reported as an error of the document, with a message
    // naming the element. The check comes before the Color is built from the values.
    try {
      validateColor(space, v.data(), static_cast<int64_t>(v.size()));
    } catch (const Error&) {
      broken("kv:Color holds no valid colour");
    }
    // Stated as what must hold and then negated, so NaN is refused as well. The interval may be
    // exactly 100, but the start must lie strictly between 0 and 2000.
    if (space == KV_CS_SPECTRAL && !(start > 0 && start < 2000 && interval > 0 && interval <= 100))
      broken("kv:Color has no valid spectral range");
    // Targets and readings keep to their kinds' ranges, as the objects' do.
    const bool factors = space == KV_CS_SPECTRAL && !emissive;
    // Ink spaces are held to the range for device values and non-emissive spectra to that for
    // factors. Emissive spectra and other spaces, such as Lab, skip this check.
    const bool device = space == KV_CS_CMYK || (space >= KV_CS_5COLOR && space <= KV_CS_8COLOR);
    if (factors || device)
      for (double x : v)
        if (const char* why = vdt::engine::valueOutOfRange(
                x, factors ? vdt::engine::ValueKind::Factor : vdt::engine::ValueKind::Device)) {
          // The longest text "%g" gives for a double, such as -1.79769e+308, is 13 characters and
          // fits.
          char text[32];
          std::snprintf(text, sizeof text, "%g", x);
          broken(std::string("kv:Color holds ") + text + ", " + why);
        }
    Color c(space, Coordinates(v));
    c.start = start;
    c.interval = interval;
    c.emissive = emissive;
    out.push_back(std::move(c));
  }
  return out;
}

// The count must match exactly, as the samples are copied into an array of fixed size. The element
// name is passed in for the message only.
science::Spd EngineReader::spd(const char* element) {
  const std::vector<double> v = numbers();
  if (v.size() != science::Spd().size())
    broken(std::string("kv:") + element + " holds no spectrum of 81 samples");
  science::Spd s{};
  std::copy(v.begin(), v.end(), s.begin());
  return s;
}

// Code, Kelvin and name are fetched before spd() consumes the element's text. A missing Kelvin
// counts as 0, which is accepted.
Illuminant EngineReader::illuminant() {
  const int32_t code = integer("StandardCode", 0, 0, 100);
  const double kelvin = number("Kelvin", 0);
  const std::string name = text("Name");
  if (!(kelvin >= 0 && kelvin < 100000))
    broken("kv:" + r_.name().toString().toStdString() + " has no valid Kelvin");
  Illuminant il(spd("Illuminant"), code, kelvin);
  // Without a stored name the one set by the constructor stays.
  if (!name.empty())
    il.name = name;
  return il;
}

// Starts from a default PrinterParams and passes its own values as fallbacks, so text lacking an
// attribute keeps the engine's default. The attributes are all read before the loop over the
// children, which leaves the start tag. Unknown children are skipped.
PrinterParams EngineReader::printerParams() {
  PrinterParams p;
  p.colorSpace = integer("ColorSpace", p.colorSpace, 0, 29);
  // The range 0 to 29 covers colour spaces in general; this narrows it to those a printer profile
  // can have.
  if (!printerColorSpace(p.colorSpace))
    broken("kv:PrinterParams has an unknown ColorSpace");
  p.tableSizeAToB = integer("TableSizeAToB", p.tableSizeAToB, 0, 3);
  p.tableSizeBToA = integer("TableSizeBToA", p.tableSizeBToA, 0, 3);
  p.version = integer("Version", p.version, 2, 4);
  // With the range 2 to 4 above, this leaves versions 2 and 4.
  if (p.version == 3)
    broken("kv:PrinterParams has an unknown Version");
  p.measurementType = integer("MeasurementType", p.measurementType, 0, 3);
  p.deviceFilter = integer("DeviceFilter", p.deviceFilter, 0, 1000);
  p.geometry = number("Geometry", p.geometry);
  p.saturation = number("Saturation", p.saturation);
  p.contrast = number("Contrast", p.contrast);
  if (!(p.saturation >= 0 && p.saturation <= 100 && p.contrast >= 0 && p.contrast <= 100))
    broken("kv:PrinterParams has a Saturation or Contrast out of range");
  // The limit stays unset if the attribute is missing. The space falls back to the profile's
  // colour space, which has to be read before this.
  if (has("InkLimit")) {
    p.inkLimit = integer("InkLimit", 0, 0, 800);
    p.inkLimitSpace = integer("InkLimitSpace", p.colorSpace, 0, 29);
  }
  auto percent = [&](const char* name, double fallback) {
    const double v = number(name, fallback);
    if (!(v >= 0 && v <= 100))
      broken(std::string("kv:PrinterParams has a ") + name + " out of range");
    return v;
  };
  p.smoothness = percent("Smoothness", p.smoothness);
  p.useMedianSmoothing = flag("UseMedianSmoothing", p.useMedianSmoothing);
  p.medianOverallSmoothing = percent("MedianOverallSmoothing", p.medianOverallSmoothing);
  p.neutralizeGray = percent("NeutralizeGray", p.neutralizeGray);
  p.tableBitDepth = integer("TableBitDepth", p.tableBitDepth, 8, 16);
  p.embeddedProfileVersion = integer("EmbeddedProfileVersion", p.embeddedProfileVersion, -1, 4);
  p.chromaticAdaptation = integer("ChromaticAdaptation", p.chromaticAdaptation, 2, 5);
  p.enableCxfData = flag("EnableCxfData", p.enableCxfData);
  // integer() checks only the outer bounds, so values between the permitted ones are caught here:
  // a depth of 12 or an embedded version of 3 gets that far and is refused.
  if ((p.tableBitDepth != 8 && p.tableBitDepth != 16) ||
      (p.embeddedProfileVersion != -1 && p.embeddedProfileVersion != 2 && p.embeddedProfileVersion != 4))
    broken("kv:PrinterParams has a TableBitDepth or EmbeddedProfileVersion out of range");

  while (r_.readNextStartElement()) {
    if (is("BlackGeneration")) {
      BlackGeneration bg;
      bg.curveType = integer("CurveType", bg.curveType, 0, 8);
      bg.gcr = number("GCR", bg.gcr);
      bg.intelligent = flag("Intelligent", bg.intelligent);
      bg.useMaximumBlack = flag("UseMaximumBlack", bg.useMaximumBlack);
      while (r_.readNextStartElement()) {
        if (is("K"))
          bg.k = numbers();
        else if (is("L"))
          bg.l = numbers();
        else
          r_.skipCurrentElement();
      }
      // The curve needs K and L of equal length with at least two points. The length test comes
      // first because the loop indexes both lists by one counter and the direction test uses L[1].
      bool ok = bg.k.size() == bg.l.size() && bg.k.size() >= 2 && bg.gcr >= 0 && bg.gcr <= 100;
      for (size_t i = 0; ok && i < bg.k.size(); ++i) {
        ok = bg.k[i] >= 0 && bg.k[i] <= 100 && bg.l[i] >= 0 && bg.l[i] <= 100;
        // The first two L values set the direction and each later step must follow it strictly.
        // For L = 100, 50, 60 the first step falls, so 60 < 50 is required and the curve is
        // refused. Equal neighbours fail too.
        if (i > 0)
          ok = ok && (bg.l[1] > bg.l[0] ? bg.l[i] > bg.l[i - 1] : bg.l[i] < bg.l[i - 1]);
      }
      if (!ok)
        broken("kv:BlackGeneration holds no valid curve");
      p.blackGeneration = std::move(bg);
    } else if (is("Attributes")) {
      // The optional is set even for an element without pairs, so an empty set of custom
      // attributes is kept as such.
      p.customAttributes = pairs();
    } else if (is("ExtraColorName")) {
      const QString name = r_.readElementText(QXmlStreamReader::SkipChildElements);
      if (p.extraColorNames.size() >= 4)
        broken("kv:PrinterParams has more than four kv:ExtraColorName");
      p.extraColorNames.push_back(name.toStdString());
    } else if (is("InkGeneration")) {
      const int32_t ink = integer("Ink", 1, 1, 4);
      InkGeneration g;
      g.preserveGamut = flag("PreserveGamut", false);
      g.neutralAmount = number("NeutralAmount", 0);
      g.hueLikeness = number("HueLikeness", 0);
      while (r_.readNextStartElement()) {
        if (is("First"))
          g.first = numbers();
        else if (is("Second"))
          g.second = numbers();
        else
          r_.skipCurrentElement();
      }
      // Between 1 and 256 points, with First in 0 to 1 but Second in 0 to 100. Unlike the black
      // curve, a single point is enough and no order is required.
      bool ok = g.first.size() == g.second.size() && !g.first.empty() && g.first.size() <= 256 &&
                g.neutralAmount >= 0 && g.neutralAmount <= 100 && g.hueLikeness >= 0 && g.hueLikeness <= 100;
      for (size_t i = 0; ok && i < g.first.size(); ++i)
        ok = g.first[i] >= 0 && g.first[i] <= 1 && g.second[i] >= 0 && g.second[i] <= 100;
      if (!ok)
        broken("kv:InkGeneration holds no valid curve");
      // Ink was limited to 1 to 4, so the slot is 0 to 3. If an ink occurs twice, the later
      // element replaces the earlier one.
      p.extraInks[static_cast<size_t>(ink - 1)] = std::move(g);
    } else if (is("ViewIlluminant")) {
      p.viewEnvironment = std::make_shared<ViewingEnvironment>(illuminant());
    } else if (is("ViewingBacklight")) {
      // Factor may be missing and is then 1, while both children are required. They are held as
      // optionals so that their order does not matter and a missing one is noticed at the end.
      const double factor = number("Factor", 1);
      std::optional<Illuminant> il;
      std::optional<science::Spd> light;
      while (r_.readNextStartElement()) {
        if (is("Illuminant"))
          il.emplace(illuminant());
        else if (is("Light"))
          light = spd("Light");
        else
          r_.skipCurrentElement();
      }
      if (!il || !light || !(factor >= 0 && factor < 1e6))
        broken("kv:ViewingBacklight needs kv:Illuminant, kv:Light and a Factor");
      p.viewingBacklight = std::make_shared<ViewingBacklight>(*il, *light, factor);
    } else if (is("REZ")) {
      REZParams rez;
      while (r_.readNextStartElement()) {
        if (is("Attributes"))
          rez.attributes = pairs();
        else if (is("GrayTargets"))
          rez.grayTargets = colors();
        else if (is("GrayM0"))
          rez.grayM0 = colors();
        else if (is("GrayM2"))
          rez.grayM2 = colors();
        else if (is("ChartM0"))
          rez.chartM0 = colors();
        else if (is("ChartM2"))
          rez.chartM2 = colors();
        else
          r_.skipCurrentElement();
      }
      // Readings belong to targets by position, so both gray lists must be as long as the targets,
      // and the two chart lists as long as each other. Lists that are all empty pass.
      if (rez.grayM0.size() != rez.grayTargets.size() || rez.grayM2.size() != rez.grayTargets.size() ||
          rez.chartM0.size() != rez.chartM2.size())
        broken("kv:REZ holds lists of different lengths");
      p.rez = std::move(rez);
    } else {
      r_.skipCurrentElement();
    }
  }
  // readNextStartElement() returns false both at the end tag and on an XML error. Without this
  // check, text cut off between children would pass as a complete set of parameters.
  if (r_.hasError())
    broken("XML error in kv:PrinterParams: " + r_.errorString().toStdString());
  return p;
}

// Follows the pattern of printerParams(): defaults as fallbacks, attributes first, then children
// in any order. Ambient and UseCIECAM02 have fixed fallbacks here in place of the structure's own.
DisplayParams EngineReader::displayParams() {
  DisplayParams p;
  p.ambientLux = number("Ambient", -1);
  p.useCiecam02 = flag("UseCIECAM02", false);
  p.contrastRatio = number("ContrastRatio", p.contrastRatio);
  p.blackLuminance = number("BlackLuminance", p.blackLuminance);
  p.iterativeGridPoints = integer("IterativeGridPoints", p.iterativeGridPoints, 0, 17);
  p.initialPatchSet = integer("InitialPatchSet", p.initialPatchSet, 0, 1000);
  p.writeMmodTag = flag("WriteMmod", p.writeMmodTag);
  // The make-and-model values are 32-bit codes with no range of their own
  // to clamp to: any number that is not one is refused.
  const auto code32 = [this](const char* name) {
    // integer() cannot serve here, since its bounds and result are signed 32-bit and end at
    // 2147483647. A double holds each unsigned code exactly, and NaN fails the range test before
    // the cast.
    const double v = number(name, 0);
    if (!(v >= 0 && v <= 4294967295.0) || v != std::floor(v))
      broken("kv:" + r_.name().toString().toStdString() + " has a " + name + " out of range");
    return static_cast<uint32_t>(v);
  };
  p.mmod[0] = code32("MmodManufacturer");
  p.mmod[1] = code32("MmodModel");
  p.mmod[2] = code32("MmodSerialNumber");
  p.mmod[3] = code32("MmodDate");
  p.profileVersion = integer("ProfileVersion", p.profileVersion, 2, 5);
  p.embeddedProfileVersion = integer("EmbeddedProfileVersion", p.embeddedProfileVersion, -1, 5);
  p.chromaticAdaptation = integer("ChromaticAdaptation", p.chromaticAdaptation, 2, 5);
  p.profileType = integer("ProfileType", p.profileType, 0, 2);
  p.displayType = integer("DisplayType", p.displayType, 0, 1);
  p.gammaType = integer("ToneCurve", p.gammaType, 0, 5);
  p.gamma = number("Gamma", p.gamma);
  // The fallbacks are scale 1 with offset, slope and breakpoint 0, in the order in which the
  // writer indexes the array.
  p.customGamma = {number("GammaScale", 1.0), number("GammaOffset", 0.0), number("GammaSlope", 0.0),
                   number("GammaBreakpoint", 0.0)};
  p.whitePointType = integer("WhitePointType", p.whitePointType, 0, 7);
  p.illuminant = integer("Illuminant", p.illuminant, 0, 3);
  p.daylightKelvin = integer("DaylightKelvin", p.daylightKelvin, 4000, 25000);
  p.whiteYxy = {number("WhiteY", p.whiteYxy[0]), number("Whitex", p.whiteYxy[1]), number("Whitey", p.whiteYxy[2])};
  p.luminanceType = integer("LuminanceType", p.luminanceType, 0, 5);
  p.targetLuminance = number("TargetLuminance", p.targetLuminance);
  p.hitTargetLuminance = flag("HitTargetLuminance", p.hitTargetLuminance);
  p.hasInternalLuts = flag("HasInternalLUTs", p.hasInternalLuts);
  p.applyLinearVideoLuts = flag("ApplyLinearVideoLUTs", p.applyLinearVideoLuts);
  // A measured colour: its source's name and exactly one colour.
  auto measured = [&](std::string& name, std::optional<Color>& color) {
    // The name is an attribute of the enclosing element and must be read before moving on to its
    // children. If no Colors child follows, the colour stays unset.
    name = text("Name");
    while (r_.readNextStartElement()) {
      if (is("Colors")) {
        std::vector<Color> c = colors();
        // The front element is taken below, so an empty list has to be refused as well as a longer
        // one.
        if (c.size() != 1)
          broken("kv:DisplayParams has a measured colour without exactly one colour");
        color = std::move(c.front());
      } else {
        r_.skipCurrentElement();
      }
    }
  };
  while (r_.readNextStartElement()) {
    if (is("Attributes")) {
      p.customAttributes = pairs();
    } else if (is("DictTag")) {
      while (r_.readNextStartElement()) {
        if (is("Attributes"))
          p.dictTag = pairs();
        else
          r_.skipCurrentElement();
      }
    } else if (is("MeasuredWhite")) {
      measured(p.measuredWhiteName, p.measuredWhite);
    } else if (is("MeasuredLuminance")) {
      measured(p.measuredLuminanceName, p.measuredLuminance);
    } else {
      r_.skipCurrentElement();
    }
  }
  // As for the printer parameters, this tells a loop ended by an XML error from one ended by the
  // end tag.
  if (r_.hasError())
    broken("XML error in kv:DisplayParams: " + r_.errorString().toStdString());
  return p;
}

}  // namespace vantor::cxf3
