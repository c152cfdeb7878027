#include "cxf3/Cxf3Document.h"

#include "cxf3/Cxf3Engine.h"
#include "cxf3/Cxf3Text.h"
#include "VantorProfiling.h"

#include <QByteArray>
#include <QIODevice>
#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vantor::cxf3 {

// ---- The document -----------------------------------------------------------

Spec* Document::findSpec(std::string_view id) {
  for (Spec& s : specs)
    if (s.id == id)
      return &s;
  return nullptr;
}

const Spec* Document::findSpec(std::string_view id) const {
  for (const Spec& s : specs)
    if (s.id == id)
      return &s;
  return nullptr;
}

Spec& Document::addSpec(Spec spec) {
  if (Spec* s = findSpec(spec.id))
    return *s;
  specs.push_back(std::move(spec));
  return specs.back();
}

bool Document::hasGroup(std::string_view type) const {
  for (const CxfObject& o : objects)
    if (o.type == type && !o.values.empty())
      return true;
  return false;
}

std::string Document::newObjectId() { return "c" + std::to_string(nextId++); }

std::string utcNow() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

std::string groupSpecId(const std::string& group) { return group + "_spec"; }

bool isXmlName(std::string_view name) {
  if (name.empty())
    return false;
  // ASCII names only: what every caller uses, and safe without a table.
  auto start = [](unsigned char c) { return std::isalpha(c) || c == '_'; };
  auto rest = [&](unsigned char c) { return start(c) || std::isdigit(c) || c == '-' || c == '.'; };
  if (!start(static_cast<unsigned char>(name[0])))
    return false;
  return std::all_of(name.begin() + 1, name.end(), [&](char c) { return rest(static_cast<unsigned char>(c)); });
}

namespace {

bool isSpectralStep(double step) {
  return step == 1 || step == 2 || step == 5 || step == 10 || step == 20;
}

bool isCoreStart(double start) { return start >= 360 && start <= 400 && start == std::floor(start); }

bool isDeviceSpace(int32_t space) {
  return space == KV_CS_CMYK || (space >= KV_CS_5COLOR && space <= KV_CS_8COLOR);
}

bool isColorimetricSpace(int32_t space) {
  return space == KV_CS_LAB || space == KV_CS_XYZ || space == KV_CS_LCH || space == KV_CS_YXY;
}

// Whether a spectrum can be written as the core's own spectrum element of
// its specification: range on the core's grid and values inside its limits.
bool coreSpectrum(const Color& c, const Spec* spec) {
  if (!spec || !spec->hasRange || c.interval != spec->increment || !isCoreStart(c.start))
    return false;
  if (c.emissive)
    return std::all_of(c.coords.begin(), c.coords.end(), [](double v) { return v > 0; });
  return std::all_of(c.coords.begin(), c.coords.end(), [](double v) { return v > -0.1 && v < 3; });
}

}  // namespace

void addColors(Document& doc, const std::string& group, const std::vector<int64_t>& colors,
               const std::string& specId) {
  require(!group.empty(), KV_ERR_BAD_PARAMETER);
  std::vector<Color> copies;
  copies.reserve(colors.size());
  for (int64_t h : colors) {
    require(h != 0, KV_ERR_INVALID_HANDLE);
    copies.push_back(*handles().get<Color>(h));
    const Color& c = copies.back();
    require(c.space == KV_CS_SPECTRAL || c.space == KV_CS_RGB || isDeviceSpace(c.space) ||
                isColorimetricSpace(c.space),
            KV_ERR_COLORSPACE_NOT_SUPPORTED);
  }
  size_t index = 0;
  for (const CxfObject& o : doc.objects)
    if (o.type == group)
      ++index;
  const std::string created = utcNow();
  doc.objects.reserve(doc.objects.size() + copies.size());
  for (Color& c : copies) {
    std::string id = specId;
    if (id.empty())
      id = isDeviceSpace(c.space) || c.space == KV_CS_RGB ? std::string(kDeviceSpec) : groupSpecId(group);
    Spec* spec = doc.findSpec(id);
    if (!spec) {
      Spec s;
      s.id = id;
      if (id == kDeviceSpec) {
        s.measurementType = "Colorimetric_Reflectance";
        s.unknownGeometry = true;
      } else if (c.space == KV_CS_SPECTRAL) {
        s.measurementType = c.emissive ? "Spectrum_Emissive" : "Spectrum_Reflectance";
      } else {
        s.measurementType = c.emissive ? "Colorimetric_Emissive" : "Colorimetric_Reflectance";
        s.unknownGeometry = true;
      }
      spec = &doc.addSpec(std::move(s));
    }
    if (c.space == KV_CS_SPECTRAL && !spec->hasRange && isCoreStart(c.start) && isSpectralStep(c.interval)) {
      spec->hasRange = true;
      spec->startWL = c.start;
      spec->increment = c.interval;
    }
    CxfObject o;
    o.type = group;
    o.name = group + std::to_string(++index);
    o.id = doc.newObjectId();
    o.created = created;
    // A colour's user maps become the object's tag collections.
    for (auto& [name, pairs] : c.userMaps)
      if (!pairs.empty())
        o.tags.emplace_back(name, pairs);
    c.userMaps.clear();
    c.locations.clear();
    o.values.push_back(Value{std::move(c), id});
    doc.objects.push_back(std::move(o));
  }
}

std::vector<Color> groupColors(const Document& doc, std::string_view group) {
  std::vector<Color> out;
  bool found = false;
  for (const CxfObject& o : doc.objects) {
    if (o.type != group || o.values.empty())
      continue;
    found = true;
    out.push_back(colorOf(o, o.values.front()));
  }
  require(found, KV_ERR_COLORGROUP_ID_NOT_FOUND);
  return out;
}

Color colorOf(const CxfObject& o, const Value& v) {
  Color c = v.color;
  c.userMaps = o.tags;
  return c;
}

const KvHandle* handOutColors(std::vector<KvHandle>& array, const std::vector<Color>& colors) {
  array.clear();  // the previous array's colours belong to the caller
  array.reserve(colors.size());
  try {
    for (const Color& c : colors)
      array.push_back(handles().add(std::make_shared<Color>(c)));
  } catch (...) {
    for (KvHandle h : array)
      handles().release(h, Kind::Color);
    array.clear();
    throw;
  }
  return array.data();
}

std::string ProcessFileParams::resolve(const std::string& keyOrName) const {
  for (const auto& [key, value] : groupNames)
    if (key == keyOrName)
      return value;
  return keyOrName;
}

// ---- Writing ----------------------------------------------------------------------

namespace {

class Writer {
 public:
  explicit Writer(QIODevice* out) : w_(out) {}

  void document(const Document& doc) {
    w_.setAutoFormatting(true);
    w_.setAutoFormattingIndent(2);
    w_.setCodec("UTF-8");
    w_.writeStartDocument();
    w_.writeNamespace(QString::fromLatin1(kCoreNamespace), QStringLiteral("cc"));
    w_.writeNamespace(QString::fromLatin1(kEngineNamespace), QStringLiteral("kv"));
    w_.writeStartElement(QString::fromLatin1(kCoreNamespace), QStringLiteral("CxF"));
    header(doc);
    resources(doc);
    const bool custom = (doc.customAttributes && !doc.customAttributes->empty()) || doc.printerParams ||
                        doc.displayParams;
    if (custom) {
      core("CustomResources");
      EngineWriter e(w_);
      if (doc.customAttributes && !doc.customAttributes->empty())
        e.attributesElement("CustomAttributes", *doc.customAttributes);
      if (doc.printerParams)
        e.printerParams(*doc.printerParams);
      if (doc.displayParams)
        e.displayParams(*doc.displayParams);
      w_.writeEndElement();
    }
    w_.writeEndElement();
    w_.writeEndDocument();
  }

 private:
  void core(const char* name) { w_.writeStartElement(QString::fromLatin1(kCoreNamespace), QLatin1String(name)); }
  void coreText(const char* name, const QString& text) {
    w_.writeTextElement(QString::fromLatin1(kCoreNamespace), QLatin1String(name), text);
  }
  void coreNumber(const char* name, double v) { coreText(name, QString::fromLatin1(number(v).c_str())); }
  static QString q(const std::string& s) { return QString::fromStdString(s); }
  // A date read from another program's file may be no date ("PAGE-TIME"):
  // it is written as now.
  const std::string& dateTime(const std::string& text) {
    if (text == lastDate_)
      return lastDate_;
    if (QDateTime::fromString(QString::fromStdString(text), Qt::ISODate).isValid()) {
      lastDate_ = text;
      return lastDate_;
    }
    if (now_.empty())
      now_ = utcNow();
    return now_;
  }

  void header(const Document& doc) {
    core("FileInformation");
    // The engine signs every document it writes.
    coreText("Creator", QLatin1String(kCreator));
    coreText("CreationDate", q(dateTime(doc.created)));
    coreText("Description", QLatin1String(kDescription));
    for (const auto& [name, value] : doc.fileTags) {
      core("Tag");
      w_.writeAttribute(QStringLiteral("Name"), q(name));
      w_.writeAttribute(QStringLiteral("Value"), q(value));
      w_.writeEndElement();
    }
    w_.writeEndElement();
  }

  void resources(const Document& doc) {
    if (doc.objects.empty() && doc.specs.empty())
      return;
    // The spot-colour objects of each group, which its n-colour values name.
    for (const CxfObject& o : doc.objects)
      if (o.values.empty() && o.type.size() > 10 && o.type.compare(o.type.size() - 10, 10, "_SpotColor") == 0)
        inks_[o.type.substr(0, o.type.size() - 10)].push_back(o.id);
    core("Resources");
    if (!doc.objects.empty()) {
      core("ObjectCollection");
      for (const CxfObject& o : doc.objects)
        object(doc, o);
      w_.writeEndElement();
    }
    if (!doc.specs.empty()) {
      core("ColorSpecificationCollection");
      for (const Spec& s : doc.specs)
        spec(s);
      w_.writeEndElement();
    }
    w_.writeEndElement();
  }

  void object(const Document& doc, const CxfObject& o) {
    core("Object");
    w_.writeAttribute(QStringLiteral("ObjectType"), q(o.type));
    w_.writeAttribute(QStringLiteral("Name"), q(o.name));
    w_.writeAttribute(QStringLiteral("Id"), q(o.id));
    coreText("CreationDate", q(dateTime(o.created)));
    // Core order: sRGB, the spectra, CIELab, CIELCh, CIEXYZ, CIExyY.
    bool open = false;
    auto openValues = [&] {
      if (!open)
        core("ColorValues");
      open = true;
    };
    for (const Value& v : o.values)
      if (v.color.space == KV_CS_RGB) {
        openValues();
        colorimetric(v);
      }
    for (int kind = 0; kind < 3; ++kind)
      for (const Value& v : o.values) {
        if (v.color.space != KV_CS_SPECTRAL)
          continue;
        const bool core = coreSpectrum(v.color, doc.findSpec(v.spec));
        const int k = !core ? 2 : v.color.emissive ? 1 : 0;
        if (k != kind)
          continue;
        openValues();
        spectrum(v, k);
      }
    static const int order[] = {KV_CS_LAB, KV_CS_LCH, KV_CS_XYZ, KV_CS_YXY};
    for (int space : order)
      for (const Value& v : o.values)
        if (v.color.space == space) {
          openValues();
          colorimetric(v);
        }
    if (open)
      w_.writeEndElement();
    open = false;
    for (const Value& v : o.values)
      if (isDeviceSpace(v.color.space)) {
        if (!open)
          core("DeviceColorValues");
        open = true;
        device(o, v);
      }
    if (open)
      w_.writeEndElement();
    for (const auto& [name, pairs] : o.tags) {
      if (pairs.empty())
        continue;
      core("TagCollection");
      w_.writeAttribute(QStringLiteral("Name"), q(name));
      for (const auto& [n, value] : pairs) {
        core("Tag");
        w_.writeAttribute(QStringLiteral("Name"), q(n));
        w_.writeAttribute(QStringLiteral("Value"), q(value));
        w_.writeEndElement();
      }
      w_.writeEndElement();
    }
    w_.writeEndElement();
  }

  void colorimetric(const Value& v) {
    const Coordinates& c = v.color.coords;
    auto three = [&](const char* element, const char* a, const char* b, const char* d, double x, double y,
                     double z) {
      core(element);
      w_.writeAttribute(QStringLiteral("ColorSpecification"), q(v.spec));
      coreNumber(a, x);
      coreNumber(b, y);
      coreNumber(d, z);
      w_.writeEndElement();
    };
    switch (v.color.space) {
      case KV_CS_RGB:
        core("ColorSRGB");
        w_.writeAttribute(QStringLiteral("ColorSpecification"), q(v.spec));
        coreNumber("MaxRange", 255);
        coreNumber("R", c[0]);
        coreNumber("G", c[1]);
        coreNumber("B", c[2]);
        w_.writeEndElement();
        break;
      case KV_CS_LAB: three("ColorCIELab", "L", "A", "B", c[0], c[1], c[2]); break;
      case KV_CS_LCH: three("ColorCIELCh", "L", "C", "H", c[0], c[1], c[2]); break;
      case KV_CS_XYZ: three("ColorCIEXYZ", "X", "Y", "Z", c[0], c[1], c[2]); break;
      // Engine order Y, x, y; the element's x, y, Y.
      case KV_CS_YXY: three("ColorCIExyY", "x", "y", "Y", c[1], c[2], c[0]); break;
      default: break;
    }
  }

  void spectrum(const Value& v, int kind) {
    static const char* names[] = {"ReflectanceSpectrum", "EmissiveSpectrum", "CustomSpectrum"};
    core(names[kind]);
    if (kind == 2) {
      w_.writeAttribute(QStringLiteral("StartWL"), QString::fromLatin1(number(v.color.start).c_str()));
      w_.writeAttribute(QStringLiteral("Increment"), QString::fromLatin1(number(v.color.interval).c_str()));
      w_.writeAttribute(QStringLiteral("SpectrumType"),
                        v.color.emissive ? QStringLiteral("Emissive") : QStringLiteral("Reflectance"));
    } else {
      w_.writeAttribute(QStringLiteral("StartWL"), QString::number(static_cast<int>(v.color.start)));
    }
    w_.writeAttribute(QStringLiteral("ColorSpecification"), q(v.spec));
    w_.writeCharacters(QString::fromLatin1(numberList(v.color.coords.begin(), v.color.coords.end()).c_str()));
    w_.writeEndElement();
  }

  void device(const CxfObject& o, const Value& v) {
    const Coordinates& c = v.color.coords;
    if (v.color.space == KV_CS_CMYK) {
      core("ColorCMYK");
    } else {
      core("ColorCMYKPlusN");
    }
    w_.writeAttribute(QStringLiteral("ColorSpecification"), q(v.spec));
    coreNumber("Cyan", c[0]);
    coreNumber("Magenta", c[1]);
    coreNumber("Yellow", c[2]);
    coreNumber("Black", c[3]);
    if (v.color.space != KV_CS_CMYK) {
      auto it = inks_.find(o.type);
      for (size_t i = 4; i < c.size(); ++i) {
        core("Spot");
        if (it != inks_.end() && i - 4 < it->second.size())
          w_.writeAttribute(QStringLiteral("ObjectRef"), q(it->second[i - 4]));
        w_.writeCharacters(QString::fromLatin1(number(c[i]).c_str()));
        w_.writeEndElement();
      }
    }
    w_.writeEndElement();
  }

  void spec(const Spec& s) {
    core("ColorSpecification");
    w_.writeAttribute(QStringLiteral("Id"), q(s.id));
    core("MeasurementSpec");
    coreText("MeasurementType", q(s.measurementType.empty() ? "Spectrum_Reflectance" : s.measurementType));
    core("GeometryChoice");
    if (s.unknownGeometry) {
      coreText("UnknownGeometry", s.id == kDeviceSpec ? QStringLiteral("Target") : QStringLiteral("Unknown"));
    } else {
      core("SingleAngle");
      coreText("SingleAngleConfiguration", QStringLiteral("Uniplanar"));
      coreText("IlluminationAngle", QStringLiteral("0"));
      coreText("MeasurementAngle", QStringLiteral("45"));
      w_.writeEndElement();
    }
    w_.writeEndElement();
    if (s.hasRange) {
      core("WavelengthRange");
      w_.writeAttribute(QStringLiteral("StartWL"), QString::number(static_cast<int>(s.startWL)));
      w_.writeAttribute(QStringLiteral("Increment"), QString::number(static_cast<int>(s.increment)));
      w_.writeEndElement();
    }
    if (!s.calibration.empty())
      coreText("CalibrationStandard", q(s.calibration));
    if (!s.illumination.empty() || !s.filter.empty() || !s.polarization.empty() || !s.deviceClass.empty()) {
      core("Device");
      if (!s.illumination.empty())
        coreText("DeviceIllumination", q(s.illumination));
      if (!s.filter.empty())
        coreText("DeviceFilter", q(s.filter));
      if (!s.polarization.empty())
        coreText("DevicePolarization", q(s.polarization));
      if (!s.deviceClass.empty())
        coreText("DeviceClass", q(s.deviceClass));
      w_.writeEndElement();
    }
    w_.writeEndElement();
    w_.writeEndElement();
  }

  QXmlStreamWriter w_;
  std::string lastDate_, now_;
  std::unordered_map<std::string, std::vector<std::string>> inks_;
};

}  // namespace

namespace {

// The writer's device: appends the UTF-8 bytes to a string that grows by
// doubling (a QByteArray target is resized on every write, and a QString
// target costs a second copy and an encoding pass of the whole text).
class StringDevice : public QIODevice {
 public:
  explicit StringDevice(std::string& out) : out_(out) { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    out_.append(data, static_cast<size_t>(length));
    return length;
  }

 private:
  std::string& out_;
};

}  // namespace

std::string write(const Document& doc) {
  std::string out;
  out.reserve(std::min<size_t>(4096 + doc.objects.size() * 900, size_t{1} << 28));
  StringDevice device(out);
  Writer(&device).document(doc);
  return out;
}

// ---- Reading ----------------------------------------------------------------------

namespace {

// How a value read still takes its range or emissive mark from its
// specification, which may come later in the file.
enum class Pending : uint8_t { None, Range, Emissive };

class Reader {
 public:
  Reader(std::string_view text, std::string& message)
      : r_(QByteArray::fromRawData(text.data(), static_cast<int>(text.size()))), message_(message) {}

  Document document() {
    if (!r_.readNextStartElement())
      broken("no root element");
    if (r_.name() != QLatin1String("CxF") || r_.namespaceUri() != QLatin1String(kCoreNamespace))
      broken("the root element is " + r_.qualifiedName().toString().toStdString() +
             " of namespace '" + r_.namespaceUri().toString().toStdString() + "', not cc:CxF");
    doc_.creator.clear();
    doc_.description.clear();
    while (r_.readNextStartElement()) {
      if (is("FileInformation"))
        header();
      else if (is("Resources"))
        resources();
      else if (is("CustomResources"))
        customResources();
      else
        r_.skipCurrentElement();
    }
    if (r_.hasError())
      xmlError();
    settle();
    return std::move(doc_);
  }

  void headerOnly(std::string& creator, std::string& application, std::string& version) {
    if (!r_.readNextStartElement())
      broken("no root element");
    if (r_.name() != QLatin1String("CxF") || r_.namespaceUri() != QLatin1String(kCoreNamespace))
      broken("the root element is " + r_.qualifiedName().toString().toStdString() + ", not cc:CxF");
    while (r_.readNextStartElement()) {
      if (is("FileInformation")) {
        header();
        if (r_.hasError())
          xmlError();
        creator = doc_.creator;
        for (const auto& [n, v] : doc_.fileTags) {
          if (n == kAppNameTag)
            application = v;
          else if (n == kAppVersionTag)
            version = v;
        }
        return;
      }
      r_.skipCurrentElement();
    }
    if (r_.hasError())
      xmlError();
    broken("no cc:FileInformation");
  }

 private:
  bool is(const char* local) const { return r_.name() == QLatin1String(local); }
  [[noreturn]] void broken(const std::string& what) {
    message_ = what;
    fail(KV_ERR_CXF_EXCEPTION);
  }
  [[noreturn]] void xmlError() {
    broken("XML error at line " + std::to_string(r_.lineNumber()) + ": " + r_.errorString().toStdString());
  }
  std::string attr(const char* name) const { return r_.attributes().value(QLatin1String(name)).toString().toStdString(); }
  std::string text() {
    std::string t = r_.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toStdString();
    if (r_.hasError())
      xmlError();
    return t;
  }
  double numberText(const char* element) {
    const QString t = r_.readElementText(QXmlStreamReader::SkipChildElements);
    if (r_.hasError())
      xmlError();
    std::vector<double> v;
    if (!parseNumbers(t.toLatin1(), v) || v.size() != 1)
      broken(std::string("cc:") + element + " holds no number");
    return v[0];
  }

  void header() {
    while (r_.readNextStartElement()) {
      if (is("Creator"))
        doc_.creator = text();
      else if (is("CreationDate"))
        doc_.created = text();
      else if (is("Description"))
        doc_.description = text();
      else if (is("Tag")) {
        setNameValue(doc_.fileTags, attr("Name"), attr("Value"));
        r_.skipCurrentElement();
      } else
        r_.skipCurrentElement();
    }
  }

  void resources() {
    while (r_.readNextStartElement()) {
      if (is("ObjectCollection")) {
        while (r_.readNextStartElement()) {
          if (is("Object"))
            object();
          else
            r_.skipCurrentElement();
        }
      } else if (is("ColorSpecificationCollection")) {
        while (r_.readNextStartElement()) {
          if (is("ColorSpecification"))
            spec();
          else
            r_.skipCurrentElement();
        }
      } else {
        r_.skipCurrentElement();
      }
    }
  }

  void object() {
    CxfObject o;
    o.type = attr("ObjectType");
    o.name = attr("Name");
    o.id = attr("Id");
    if (o.id.size() > 1 && o.id[0] == 'c') {
      int n = 0;
      auto [p, ec] = std::from_chars(o.id.data() + 1, o.id.data() + o.id.size(), n);
      if (ec == std::errc() && p == o.id.data() + o.id.size() && n >= doc_.nextId && n < (1 << 30))
        doc_.nextId = n + 1;
    }
    while (r_.readNextStartElement()) {
      if (is("CreationDate"))
        o.created = text();
      else if (is("ColorValues") || is("DeviceColorValues"))
        values(o);
      else if (is("TagCollection"))
        tags(o);
      else
        r_.skipCurrentElement();
    }
    doc_.objects.push_back(std::move(o));
  }

  void tags(CxfObject& o) {
    const std::string name = attr("Name");
    NameValuePairs pairs;
    while (r_.readNextStartElement()) {
      if (is("Tag"))
        setNameValue(pairs, attr("Name"), attr("Value"));
      r_.skipCurrentElement();
    }
    if (!pairs.empty())
      o.tags.emplace_back(name, std::move(pairs));
  }

  void add(CxfObject& o, int32_t space, std::vector<double> v, std::string spec, Pending pending, const char* element) {
    try {
      validateColor(space, v.data(), static_cast<int64_t>(v.size()));
    } catch (const Error&) {
      broken(std::string("cc:") + element + " of object '" + o.name + "' holds no valid colour");
    }
    Color c(space, Coordinates(v));
    o.values.push_back(Value{std::move(c), std::move(spec)});
    pending_.push_back({doc_.objects.size(), o.values.size() - 1, pending});
  }

  void values(CxfObject& o) {
    while (r_.readNextStartElement()) {
      const std::string spec = attr("ColorSpecification");
      if (is("ReflectanceSpectrum") || is("EmissiveSpectrum") || is("CustomSpectrum")) {
        const bool custom = is("CustomSpectrum");
        const bool emissive = is("EmissiveSpectrum") || (custom && attr("SpectrumType") == "Emissive");
        const char* element = custom ? "CustomSpectrum" : emissive ? "EmissiveSpectrum" : "ReflectanceSpectrum";
        const QString startText = r_.attributes().value(QLatin1String("StartWL")).toString();
        const QString stepText = r_.attributes().value(QLatin1String("Increment")).toString();
        const QString t = r_.readElementText(QXmlStreamReader::SkipChildElements);
        if (r_.hasError())
          xmlError();
        std::vector<double> v;
        if (!parseNumbers(t.toLatin1(), v))
          broken(std::string("cc:") + element + " of object '" + o.name + "' holds no list of numbers");
        add(o, KV_CS_SPECTRAL, std::move(v), spec, Pending::Range, element);
        Color& c = o.values.back().color;
        c.emissive = emissive;
        c.start = std::nan("");
        c.interval = std::nan("");
        std::vector<double> n;
        if (!startText.isEmpty()) {
          if (!parseNumbers(startText.toLatin1(), n) || n.size() != 1 || n[0] < 100 || n[0] > 2000)
            broken(std::string("cc:") + element + " has no valid StartWL");
          c.start = n[0];
        }
        if (custom && !stepText.isEmpty()) {
          if (!parseNumbers(stepText.toLatin1(), n) || n.size() != 1 || !(n[0] > 0) || n[0] > 100)
            broken("cc:CustomSpectrum has no valid Increment");
          c.interval = n[0];
        }
      } else if (is("ColorCIELab") || is("ColorCIELCh") || is("ColorCIEXYZ") || is("ColorCIExyY") ||
                 is("ColorSRGB") || is("ColorCMYK") || is("ColorCMYKPlusN")) {
        composite(o, spec);
      } else {
        r_.skipCurrentElement();
      }
    }
  }

  // Elements of named numbers.
  void composite(CxfObject& o, const std::string& spec) {
    const std::string element = r_.name().toString().toStdString();
    std::vector<std::pair<std::string, double>> parts;
    while (r_.readNextStartElement()) {
      const std::string name = r_.name().toString().toStdString();
      parts.emplace_back(name, numberText(name.c_str()));
    }
    auto get = [&](const char* name) {
      for (const auto& [n, v] : parts)
        if (n == name)
          return v;
      broken("cc:" + element + " of object '" + o.name + "' has no cc:" + name);
    };
    if (element == "ColorCIELab")
      add(o, KV_CS_LAB, {get("L"), get("A"), get("B")}, spec, Pending::Emissive, "ColorCIELab");
    else if (element == "ColorCIELCh")
      add(o, KV_CS_LCH, {get("L"), get("C"), get("H")}, spec, Pending::Emissive, "ColorCIELCh");
    else if (element == "ColorCIEXYZ")
      add(o, KV_CS_XYZ, {get("X"), get("Y"), get("Z")}, spec, Pending::Emissive, "ColorCIEXYZ");
    else if (element == "ColorCIExyY")
      add(o, KV_CS_YXY, {get("Y"), get("x"), get("y")}, spec, Pending::Emissive, "ColorCIExyY");
    else if (element == "ColorSRGB") {
      double range = 255;
      for (const auto& [n, v] : parts)
        if (n == "MaxRange")
          range = v;
      if (!(range > 0))
        broken("cc:ColorSRGB of object '" + o.name + "' has no valid cc:MaxRange");
      const double f = 255.0 / range;
      add(o, KV_CS_RGB, {get("R") * f, get("G") * f, get("B") * f}, spec, Pending::None, "ColorSRGB");
    } else {
      std::vector<double> v = {get("Cyan"), get("Magenta"), get("Yellow"), get("Black")};
      for (const auto& [n, x] : parts)
        if (n == "Spot")
          v.push_back(x);
      const size_t spots = v.size() - 4;
      if (element == "ColorCMYK" ? spots != 0 : (spots < 1 || spots > 4))
        broken("cc:" + element + " of object '" + o.name + "' has " + std::to_string(spots) + " extra inks");
      const int32_t space = spots == 0 ? KV_CS_CMYK : KV_CS_5COLOR + static_cast<int32_t>(spots) - 1;
      add(o, space, std::move(v), spec, Pending::None, element.c_str());
    }
  }

  void spec() {
    Spec s;
    s.id = attr("Id");
    while (r_.readNextStartElement()) {
      if (!is("MeasurementSpec")) {
        r_.skipCurrentElement();
        continue;
      }
      while (r_.readNextStartElement()) {
        if (is("MeasurementType"))
          s.measurementType = text();
        else if (is("GeometryChoice")) {
          while (r_.readNextStartElement()) {
            if (is("UnknownGeometry"))
              s.unknownGeometry = true;
            r_.skipCurrentElement();
          }
        } else if (is("WavelengthRange")) {
          std::vector<double> a, b;
          if (parseNumbers(r_.attributes().value(QLatin1String("StartWL")).toLatin1(), a) && a.size() == 1 &&
              parseNumbers(r_.attributes().value(QLatin1String("Increment")).toLatin1(), b) && b.size() == 1 &&
              a[0] >= 100 && a[0] <= 2000 && b[0] > 0 && b[0] <= 100) {
            s.hasRange = true;
            s.startWL = a[0];
            s.increment = b[0];
          }
          r_.skipCurrentElement();
        } else if (is("CalibrationStandard"))
          s.calibration = text();
        else if (is("Device")) {
          while (r_.readNextStartElement()) {
            if (is("DeviceIllumination"))
              s.illumination = text();
            else if (is("DeviceFilter"))
              s.filter = text();
            else if (is("DevicePolarization"))
              s.polarization = text();
            else if (is("DeviceClass"))
              s.deviceClass = text();
            else
              r_.skipCurrentElement();
          }
        } else
          r_.skipCurrentElement();
      }
    }
    if (!doc_.findSpec(s.id))
      doc_.specs.push_back(std::move(s));
  }

  void customResources() {
    while (r_.readNextStartElement()) {
      // The main program writes its attributes unqualified; the engine in
      // its own namespace.
      if (is("CustomAttributes")) {
        NameValuePairs pairs = doc_.customAttributes.value_or(NameValuePairs{});
        for (const QXmlStreamAttribute& a : r_.attributes())
          if (a.namespaceUri().isEmpty())
            setNameValue(pairs, a.name().toString().toStdString(), a.value().toString().toStdString());
        doc_.customAttributes = std::move(pairs);
        r_.skipCurrentElement();
      } else if (is("PrinterParams") || is("DisplayParams")) {
        EngineReader e(r_, message_);
        if (is("PrinterParams"))
          doc_.printerParams = e.printerParams();
        else
          doc_.displayParams = e.displayParams();
      } else {
        r_.skipCurrentElement();
      }
    }
  }

  // Ranges and emissive marks from the specifications, now all read.
  void settle() {
    for (const auto& p : pending_) {
      Value& v = doc_.objects[p.object].values[p.value];
      const Spec* s = doc_.findSpec(v.spec);
      if (p.pending == Pending::Range) {
        if (std::isnan(v.color.interval))
          v.color.interval = s && s->hasRange ? s->increment : 10.0;
        if (std::isnan(v.color.start))
          v.color.start = s && s->hasRange ? s->startWL : 380.0;
      } else if (p.pending == Pending::Emissive) {
        v.color.emissive = s && s->emissive();
      }
    }
  }

  struct PendingValue {
    size_t object, value;
    Pending pending;
  };
  QXmlStreamReader r_;
  std::string& message_;
  Document doc_;
  std::vector<PendingValue> pending_;
};

}  // namespace

Document read(std::string_view text, std::string& message) {
  require(text.size() < (1u << 30), KV_ERR_CXF_EXCEPTION);
  return Reader(text, message).document();
}

void readHeader(std::string_view text, std::string& creator, std::string& application, std::string& version) {
  std::string message;
  require(text.size() < (1u << 30), KV_ERR_CXF_EXCEPTION);
  Reader(text, message).headerOnly(creator, application, version);
}

}  // namespace vantor::cxf3
