#include "cxf3/Cxf3Document.h"

#include "cxf3/Cxf3Engine.h"
#include "cxf3/Cxf3Text.h"
#include "cxf3/Cxf3XmlInput.h"
#include "SpectralGrid.h"
#include "ValueRanges.h"
#include "VantorProfiling.h"

#include <QByteArray>
#include <QIODevice>
#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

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
    c.objectType.clear();
    c.objectName.clear();
    c.objectId.clear();
    c.fromObject = false;
    o.values.push_back(Value{std::move(c), id, {}});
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
  c.objectType = o.type;
  c.objectName = o.name;
  c.objectId = o.id;
  c.fromObject = true;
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

// The core's bounds on colour values; a value beyond them is kept only in
// our namespace (cc:PrivateColorValues). L* is bounded below only:
// fluorescent samples read above 100, and the core holds them as they read.
bool inCoreBounds(const Color& c) {
  const Coordinates& v = c.coords;
  auto within = [](double x, double low, double high) { return x >= low && x <= high; };
  switch (c.space) {
    case KV_CS_LAB: return v[0] >= 0;
    case KV_CS_LCH: return v[0] >= 0 && v[1] >= 0 && within(v[2], 0, 360);
    case KV_CS_XYZ: return v[0] >= 0 && v[1] >= 0 && v[2] >= 0;
    case KV_CS_YXY: return v[0] >= 0 && within(v[1], 0, 1) && within(v[2], 0, 1);
    default:
      if (isDeviceSpace(c.space))
        return std::all_of(v.begin(), v.end(), [&](double x) { return within(x, 0, 100); });
      return true;
  }
}

// The nearest value the core holds, written as the standard value beside
// our exact one: a hue turned into 0 to 360, every other part held at the
// core's bounds.
Color nearestInCore(Color c) {
  double* v = c.coords.data();
  auto clamp = [](double& x, double low, double high) { x = std::clamp(x, low, high); };
  auto nonNegative = [](double& x) { x = std::max(x, 0.0); };
  switch (c.space) {
    case KV_CS_LAB: nonNegative(v[0]); break;
    case KV_CS_LCH:
      nonNegative(v[0]);
      nonNegative(v[1]);
      v[2] = std::fmod(v[2], 360.0);
      if (v[2] < 0)
        v[2] += 360;
      clamp(v[2], 0, 360);
      break;
    case KV_CS_XYZ: nonNegative(v[0]); nonNegative(v[1]); nonNegative(v[2]); break;
    case KV_CS_YXY: nonNegative(v[0]); clamp(v[1], 0, 1); clamp(v[2], 0, 1); break;
    default:
      if (isDeviceSpace(c.space))
        for (size_t i = 0; i < c.coords.size(); ++i)
          clamp(v[i], 0, 100);
      break;
  }
  return c;
}

// sRGB values the core holds exactly: whole numbers of 0 to 255.
bool exactRgb(const Color& c) {
  return std::all_of(c.coords.begin(), c.coords.end(),
                     [](double x) { return x >= 0 && x <= 255 && x == std::floor(x); });
}

bool isXmlDateTime(const std::string& text) {
  static const QRegularExpression form(
      QStringLiteral("^-?\\d{4,}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?(Z|[+-]\\d\\d:\\d\\d)?$"));
  return form.match(QString::fromStdString(text)).hasMatch();
}

// An XML name (xs:ID) made of `name`: characters other than ASCII letters,
// digits, '_', '-' and '.' become '_', and a name that cannot start one
// gets a leading '_'.
std::string xmlIdOf(const std::string& name) {
  std::string id;
  id.reserve(name.size() + 1);
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    id.push_back(std::isalnum(c) || c == '_' || c == '-' || c == '.' ? ch : '_');
  }
  if (id.empty() || !(std::isalpha(static_cast<unsigned char>(id[0])) || id[0] == '_'))
    id.insert(id.begin(), '_');
  return id;
}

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
    assignIds(doc);
    resources(doc);
    bool renamed = false;
    for (const Spec& s : specs_)
      renamed = renamed || specIds_.at(s.id) != s.id;
    const bool custom = (doc.customAttributes && !doc.customAttributes->empty()) || doc.printerParams ||
                        doc.displayParams || renamed || !own_.empty();
    if (custom) {
      core("CustomResources");
      EngineWriter e(w_);
      if (doc.customAttributes && !doc.customAttributes->empty())
        e.attributesElement("CustomAttributes", *doc.customAttributes);
      if (doc.printerParams)
        e.printerParams(*doc.printerParams);
      if (doc.displayParams)
        e.displayParams(*doc.displayParams);
      // The names of conditions whose Id had to differ from them.
      for (const Spec& s : specs_)
        if (specIds_.at(s.id) != s.id) {
          w_.writeEmptyElement(QString::fromLatin1(kEngineNamespace), QStringLiteral("ColorSpecificationName"));
          w_.writeAttribute(QStringLiteral("Id"), q(specIds_.at(s.id)));
          w_.writeAttribute(QStringLiteral("Name"), q(s.id));
        }
      // The exact values the core cannot hold, by the Id of their object:
      // the core has no place for them under the object itself.
      for (const auto& [objectId, values] : own_) {
        w_.writeStartElement(QString::fromLatin1(kEngineNamespace), QStringLiteral("PrivateColorValues"));
        w_.writeAttribute(QStringLiteral("ObjectId"), q(objectId));
        for (const Value* v : values)
          privateValue(*v);
        w_.writeEndElement();
      }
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

  // A date read from another program's file may be no date ("PAGE-TIME")
  // or none at all: it is written as now.
  std::string dateTime(const std::string& text) {
    if (!text.empty() && text == lastText_)
      return lastDate_;
    std::string date;
    if (isXmlDateTime(text)) {
      date = text;
    } else if (const QDateTime t = QDateTime::fromString(q(text), Qt::ISODate); !text.empty() && t.isValid()) {
      date = t.toString(Qt::ISODate).toStdString();
    } else {
      if (now_.empty())
        now_ = utcNow();
      date = now_;
    }
    lastText_ = text;
    lastDate_ = date;
    return date;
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

  std::string uniqueId(const std::string& wanted) {
    std::string id = xmlIdOf(wanted);
    for (int n = 2; !usedIds_.insert(id).second; ++n)
      id = xmlIdOf(wanted) + "_" + std::to_string(n);
    return id;
  }

  // XML Ids, unique across the document, for the objects and the
  // conditions; a condition every value refers to, made where missing.
  void assignIds(const Document& doc) {
    specs_ = doc.specs;
    for (const CxfObject& o : doc.objects)
      for (const Value& v : o.values)
        if (std::none_of(specs_.begin(), specs_.end(), [&](const Spec& s) { return s.id == v.spec; })) {
          Spec s;
          s.id = v.spec;
          s.unknownGeometry = true;
          s.measurementType = v.color.space == KV_CS_SPECTRAL
                                  ? (v.color.emissive ? "Spectrum_Emissive" : "Spectrum_Reflectance")
                                  : (v.color.emissive ? "Colorimetric_Emissive" : "Colorimetric_Reflectance");
          specs_.push_back(std::move(s));
        }
    // Our own Ids first, so that they stay as they are.
    for (const Spec& s : specs_)
      if (xmlIdOf(s.id) == s.id && usedIds_.insert(s.id).second)
        specIds_[s.id] = s.id;
    objectIds_.resize(doc.objects.size());
    for (size_t i = 0; i < doc.objects.size(); ++i)
      if (xmlIdOf(doc.objects[i].id) == doc.objects[i].id && usedIds_.insert(doc.objects[i].id).second)
        objectIds_[i] = doc.objects[i].id;
    for (const Spec& s : specs_)
      if (!specIds_.count(s.id))
        specIds_[s.id] = uniqueId(s.id.empty() ? "spec" : s.id);
    for (size_t i = 0; i < doc.objects.size(); ++i)
      if (objectIds_[i].empty())
        objectIds_[i] = uniqueId(doc.objects[i].id.empty() ? "c" : doc.objects[i].id);
  }

  void resources(const Document& doc) {
    if (doc.objects.empty() && specs_.empty())
      return;
    // The spot-colour objects of each group, which name its extra inks.
    for (const CxfObject& o : doc.objects)
      if (o.values.empty() && o.type.size() > 10 && o.type.compare(o.type.size() - 10, 10, "_SpotColor") == 0)
        inks_[o.type.substr(0, o.type.size() - 10)].push_back(o.name);
    core("Resources");
    if (!doc.objects.empty()) {
      core("ObjectCollection");
      for (size_t i = 0; i < doc.objects.size(); ++i)
        object(doc.objects[i], objectIds_[i]);
      w_.writeEndElement();
    }
    if (!specs_.empty()) {
      core("ColorSpecificationCollection");
      for (const Spec& s : specs_)
        spec(s);
      w_.writeEndElement();
    }
    w_.writeEndElement();
  }

  const Spec* findSpec(const std::string& id) const {
    for (const Spec& s : specs_)
      if (s.id == id)
        return &s;
    return nullptr;
  }

  void object(const CxfObject& o, const std::string& id) {
    core("Object");
    w_.writeAttribute(QStringLiteral("ObjectType"), q(o.type));
    w_.writeAttribute(QStringLiteral("Name"), q(o.name));
    w_.writeAttribute(QStringLiteral("Id"), q(id));
    coreText("CreationDate", q(dateTime(o.created)));
    // The values in their own order (the first is the object's colour);
    // what the core cannot hold exactly is written as the nearest value it
    // holds, and kept exactly in cc:CustomResources.
    std::vector<const Value*> measured, device, own;
    for (const Value& v : o.values) {
      const bool bounded = inCoreBounds(v.color);
      const Value* standard = &v;
      if (!bounded) {
        nearest_.push_back(Value{nearestInCore(v.color), v.spec, v.inks});
        standard = &nearest_.back();
      }
      (isDeviceSpace(v.color.space) ? device : measured).push_back(standard);
      if (!bounded || (v.color.space == KV_CS_RGB && !exactRgb(v.color)))
        own.push_back(&v);
    }
    if (!measured.empty()) {
      core("ColorValues");
      for (const Value* v : measured)
        v->color.space == KV_CS_SPECTRAL ? spectrum(*v) : colorimetric(*v);
      w_.writeEndElement();
    }
    if (!device.empty()) {
      core("DeviceColorValues");
      for (const Value* v : device)
        this->device(o, *v);
      w_.writeEndElement();
    }
    if (!own.empty())
      own_.emplace_back(id, std::move(own));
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

  void specAttribute(const Value& v) {
    w_.writeAttribute(QStringLiteral("ColorSpecification"), q(specIds_.at(v.spec)));
  }

  void colorimetric(const Value& v) {
    const Coordinates& c = v.color.coords;
    auto three = [&](const char* element, const char* a, const char* b, const char* d, double x, double y,
                     double z) {
      core(element);
      specAttribute(v);
      coreNumber(a, x);
      coreNumber(b, y);
      coreNumber(d, z);
      w_.writeEndElement();
    };
    auto whole = [](double x) { return QString::number(static_cast<int>(std::lround(std::clamp(x, 0.0, 255.0)))); };
    switch (v.color.space) {
      case KV_CS_RGB:
        core("ColorSRGB");
        specAttribute(v);
        coreText("MaxRange", QStringLiteral("255"));
        coreText("R", whole(c[0]));
        coreText("G", whole(c[1]));
        coreText("B", whole(c[2]));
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

  // The core's regular spectra for values on the condition's grid and
  // within the core's limits; any other as spectral points.
  void spectrum(const Value& v) {
    const Color& c = v.color;
    const Spec* s = findSpec(v.spec);
    const bool emissive = c.emissive || (s && s->emissive());
    const bool transmittance = !emissive && s && s->measurementType.find("Transmittance") != std::string::npos;
    const bool regular = s && s->hasRange && c.interval == s->increment && isCoreStart(c.start) &&
                         (emissive ? std::all_of(c.coords.begin(), c.coords.end(), [](double x) { return x > 0; })
                                   : std::all_of(c.coords.begin(), c.coords.end(),
                                                 [](double x) { return x > -0.1 && x < 3; }));
    if (regular) {
      core(emissive ? "EmissiveSpectrum" : transmittance ? "TransmittanceSpectrum" : "ReflectanceSpectrum");
      w_.writeAttribute(QStringLiteral("StartWL"), QString::number(static_cast<int>(c.start)));
      specAttribute(v);
      w_.writeCharacters(QString::fromLatin1(numberList(c.coords.begin(), c.coords.end()).c_str()));
      w_.writeEndElement();
      return;
    }
    core("CustomSpectrum");
    specAttribute(v);
    for (size_t i = 0; i < c.coords.size(); ++i) {
      core("SpectralPoint");
      w_.writeAttribute(QStringLiteral("WL"),
                        QString::fromLatin1(number(c.start + static_cast<double>(i) * c.interval).c_str()));
      w_.writeCharacters(QString::fromLatin1(number(c.coords[i]).c_str()));
      w_.writeEndElement();
    }
    w_.writeEndElement();
  }

  void device(const CxfObject& o, const Value& v) {
    const Coordinates& c = v.color.coords;
    core(v.color.space == KV_CS_CMYK ? "ColorCMYK" : "ColorCMYKPlusN");
    specAttribute(v);
    coreNumber("Cyan", c[0]);
    coreNumber("Magenta", c[1]);
    coreNumber("Yellow", c[2]);
    coreNumber("Black", c[3]);
    if (v.color.space != KV_CS_CMYK) {
      auto it = inks_.find(o.type);
      for (size_t i = 4; i < c.size(); ++i) {
        std::string name;
        if (i - 4 < v.inks.size())
          name = v.inks[i - 4];
        else if (it != inks_.end() && i - 4 < it->second.size())
          name = it->second[i - 4];
        if (name.empty())
          name = "Spot " + std::to_string(i - 3);
        core("SpotColor");
        coreText("Name", q(name));
        coreNumber("Percentage", c[i]);
        w_.writeEndElement();
      }
    }
    w_.writeEndElement();
  }

  // A value as it is, in our namespace.
  void privateValue(const Value& v) {
    const Color& c = v.color;
    w_.writeStartElement(QString::fromLatin1(kEngineNamespace), QStringLiteral("Color"));
    w_.writeAttribute(QStringLiteral("Space"), QString::number(c.space));
    specAttribute(v);
    if (c.space == KV_CS_SPECTRAL) {
      w_.writeAttribute(QStringLiteral("Start"), QString::fromLatin1(number(c.start).c_str()));
      w_.writeAttribute(QStringLiteral("Interval"), QString::fromLatin1(number(c.interval).c_str()));
    }
    if (c.emissive)
      w_.writeAttribute(QStringLiteral("Emissive"), QStringLiteral("1"));
    w_.writeCharacters(QString::fromLatin1(numberList(c.coords.begin(), c.coords.end()).c_str()));
    w_.writeEndElement();
  }

  void spec(const Spec& s) {
    core("ColorSpecification");
    w_.writeAttribute(QStringLiteral("Id"), q(specIds_.at(s.id)));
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
    if (s.hasRange && isCoreStart(s.startWL) && isSpectralStep(s.increment)) {
      core("WavelengthRange");
      w_.writeAttribute(QStringLiteral("StartWL"), QString::number(static_cast<int>(s.startWL)));
      w_.writeAttribute(QStringLiteral("Increment"), QString::number(static_cast<int>(s.increment)));
      w_.writeEndElement();
    }
    if (!s.calibration.empty())
      coreText("CalibrationStandard", q(s.calibration));
    // The core's order: class, filter, illumination, polarization.
    const bool polarization = s.polarization == "true" || s.polarization == "false";
    if (!s.illumination.empty() || !s.filter.empty() || polarization || !s.deviceClass.empty()) {
      core("Device");
      if (!s.deviceClass.empty())
        coreText("DeviceClass", q(s.deviceClass));
      if (!s.filter.empty())
        coreText("DeviceFilter", q(s.filter));
      if (!s.illumination.empty())
        coreText("DeviceIllumination", q(s.illumination));
      if (polarization)
        coreText("DevicePolarization", q(s.polarization));
      w_.writeEndElement();
    }
    w_.writeEndElement();
    w_.writeEndElement();
  }

  QXmlStreamWriter w_;
  std::string lastText_, lastDate_, now_;
  std::vector<Spec> specs_;
  std::unordered_map<std::string, std::string> specIds_;
  std::vector<std::string> objectIds_;
  std::unordered_set<std::string> usedIds_;
  std::unordered_map<std::string, std::vector<std::string>> inks_;
  // The standard values made for those beyond the core's bounds (a deque:
  // the objects' lists point into it), and the exact values by object Id.
  std::deque<Value> nearest_;
  std::vector<std::pair<std::string, std::vector<const Value*>>> own_;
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
enum class Pending : uint8_t { None, Range, Spectrum, Emissive };

// A value the reader refuses alone; the rest of the file is read.
struct Refused {
  std::string what;
};

// The first value of a colour that lies out of the range of its kind
// (ValueRanges.h: device values in percent, reflectance and transmittance
// factors), with why; none for a colour of other kinds. A spectrum whose
// specification may still make it emissive is held to the far bound only
// until it is known (`factorsKnown`). The same rule holds for the exact
// values kept in our namespace: a device value past the core's bounds by
// rounding alone is kept there and read.
struct OutOfRange {
  double value;
  const char* why;
};

std::optional<OutOfRange> outOfRange(const Color& c, bool factorsKnown) {
  using vdt::engine::ValueKind;
  const bool factors = c.space == KV_CS_SPECTRAL && !c.emissive;
  if (!factors && !isDeviceSpace(c.space))
    return std::nullopt;
  for (double v : c.coords) {
    if (factors && !factorsKnown) {
      if (std::fabs(v) > vdt::engine::kFarOutOfRange)
        return OutOfRange{v, "far out of the range of its values"};
    } else if (const char* why = vdt::engine::valueOutOfRange(v, factors ? ValueKind::Factor : ValueKind::Device)) {
      return OutOfRange{v, why};
    }
  }
  return std::nullopt;
}

// An ambient reading is the light itself: its spectrum, written with a
// reflectance specification in every file of ambient readings, holds the
// light's relative power, far above any factor. It is held to the far bound
// only.
bool holdsLight(const CxfObject& o) { return o.name.rfind("AmbientMeasurement", 0) == 0; }

std::string numberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// A spectrum of spectral points on our grid: points evenly spaced keep
// their own start and step; others are resampled every 10 nm; a single
// point stays as it is.
// Of points at one wavelength the first in the file is kept, and `note`
// says so.
bool spectrumOfPoints(std::vector<std::pair<double, double>> points, Color& c, std::string& why,
                      std::string& note) {
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t dropped = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!(points[i].first >= 100 && points[i].first <= 2000)) {
      why = "has a wavelength out of range";
      return false;
    }
  }
  const auto kept = std::unique(points.begin(), points.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; });
  dropped = static_cast<size_t>(points.end() - kept);
  points.erase(kept, points.end());
  if (dropped)
    note = "has " + std::to_string(dropped) +
           " more spectral points at a wavelength already given: the first of each is read";
  // One point is a spectrum of one value at its own wavelength; it has no
  // step, so it takes the grid's.
  if (points.size() == 1) {
    c.coords = Coordinates({points.front().second});
    c.start = points.front().first;
    c.interval = 10;
    return true;
  }
  const size_t n = points.size();
  const double first = points.front().first, last = points.back().first;
  double step = (last - first) / static_cast<double>(n - 1);
  bool even = true;
  for (size_t i = 0; i < n && even; ++i)
    even = std::fabs(points[i].first - (first + static_cast<double>(i) * step)) <= 1e-6 * std::max(1.0, step);
  std::vector<double> values;
  if (even) {
    // Steps written as decimals read back as those decimals.
    const double rounded = std::round(step * 1e6) / 1e6;
    if (std::fabs(rounded - step) <= 1e-9 * step)
      step = rounded;
    for (const auto& p : points)
      values.push_back(p.second);
    c.start = first;
  } else {
    step = 10;
    const double start = std::ceil(first / step) * step;
    size_t k = 0;
    for (double wl = start; wl <= last + 1e-9; wl += step) {
      while (k + 1 < n && points[k + 1].first < wl)
        ++k;
      const auto& [w0, v0] = points[k];
      const auto& [w1, v1] = points[std::min(k + 1, n - 1)];
      values.push_back(w1 == w0 ? v0 : v0 + (v1 - v0) * (wl - w0) / (w1 - w0));
    }
    if (values.size() < 2) {
      why = "spans less than two steps of 10 nm";
      return false;
    }
    c.start = start;
  }
  if (values.size() > 1024) {
    why = "holds too many spectral points";
    return false;
  }
  c.coords = Coordinates(values);
  c.interval = step;
  return true;
}

template <class Input>
class Reader {
 public:
  Reader(std::string_view text, std::string& message) : r_(text), message_(message) {}

  Document document() {
    root();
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
    rangesWithoutEnd();
    rename();
    settle();
    dropUnread();
    return std::move(doc_);
  }

  void headerOnly(std::string& creator, std::string& application, std::string& version) {
    root();
    // A file without a creator has none (not the engine's).
    doc_.creator.clear();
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
    // The core makes cc:FileInformation optional: a file without it has no
    // creator and no version, which makes its version unknown.
  }

 private:
  void root() {
    if (!r_.readNextStartElement()) {
      if (r_.hasError())
        xmlError();
      broken("no root element");
    }
    if (!r_.is("CxF") || !r_.inNamespace(kCoreNamespace))
      broken("the root element is " + r_.qualifiedName() + " of namespace '" + r_.namespaceUri() + "', not cc:CxF");
  }
  bool is(const char* local) const { return r_.is(local); }
  [[noreturn]] void broken(const std::string& what) {
    message_ = what;
    fail(KV_ERR_CXF_EXCEPTION);
  }
  [[noreturn]] void xmlError() {
    broken("XML error at line " + std::to_string(r_.lineNumber()) + ": " + r_.errorString());
  }
  std::string attr(const char* name) const { return r_.attribute(name); }
  std::string elementText() {
    std::string t = r_.readElementText();
    if (r_.hasError())
      xmlError();
    return t;
  }
  std::string text() {
    std::string t = r_.readTrimmedText();
    if (r_.hasError())
      xmlError();
    return t;
  }
  static std::optional<double> oneNumber(std::string_view t) {
    std::vector<double> v;
    if (!parseNumbers(t, v) || v.size() != 1)
      return std::nullopt;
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
    std::vector<Value> own;
    while (r_.readNextStartElement()) {
      if (is("CreationDate"))
        o.created = text();
      else if (is("ColorValues") || is("DeviceColorValues"))
        values(o);
      else if (is("PrivateColorValues"))
        privateValues(o, own);
      else if (is("TagCollection"))
        tags(o);
      else
        r_.skipCurrentElement();
    }
    merge(o, own);
    doc_.objects.push_back(std::move(o));
  }

  // A value of our own stands for the core's value of its space and
  // condition (an sRGB value made whole, one held at the core's bounds), or
  // is one the core cannot hold.
  static void merge(CxfObject& o, std::vector<Value>& own) {
    for (Value& v : own) {
      auto same = std::find_if(o.values.begin(), o.values.end(), [&](const Value& c) {
        return c.color.space == v.color.space && c.spec == v.spec;
      });
      if (same != o.values.end())
        same->color = std::move(v.color);
      else
        o.values.push_back(std::move(v));
    }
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

  void add(CxfObject& o, Color c, std::string spec, Pending pending, const std::string& element) {
    try {
      validateColor(c.space, c.coords.data(), static_cast<int64_t>(c.coords.size()));
    } catch (const Error&) {
      throw Refused{"cc:" + element + " holds no valid colour"};
    }
    if (const std::optional<OutOfRange> out = outOfRange(c, false))
      throw Refused{"cc:" + element + " holds " + numberText(out->value) + ", " + out->why};
    o.values.push_back(Value{std::move(c), std::move(spec), {}});
    if (pending != Pending::None)
      pending_.push_back({doc_.objects.size(), o.values.size() - 1, pending});
  }

  void values(CxfObject& o) {
    while (r_.readNextStartElement()) {
      const std::string element = r_.name();
      const std::string spec = attr("ColorSpecification");
      try {
        if (is("ReflectanceSpectrum") || is("TransmittanceSpectrum") || is("EmissiveSpectrum"))
          regularSpectrum(o, element, spec);
        else if (is("CustomSpectrum"))
          customSpectrum(o, spec);
        else if (is("ColorCIELab") || is("ColorCIELCh") || is("ColorCIEXYZ") || is("ColorCIExyY") ||
                 is("ColorSRGB") || is("ColorCMYK") || is("ColorCMYKPlusN"))
          composite(o, element, spec);
        else
          r_.skipCurrentElement();
      } catch (const Refused& r) {
        doc_.refused.push_back(r.what + " (object '" + o.name + "'): not read");
      }
    }
  }

  void regularSpectrum(CxfObject& o, const std::string& element, const std::string& spec) {
    const bool emissive = element == "EmissiveSpectrum";
    const std::string startText = attr("StartWL");
    const std::string t = elementText();
    std::vector<double> v;
    if (!parseNumbers(t, v))
      throw Refused{"cc:" + element + " holds no list of numbers"};
    Color c(KV_CS_SPECTRAL, Coordinates(v));
    c.emissive = emissive;
    c.start = std::nan("");
    c.interval = std::nan("");
    // A first wavelength that is none may be the range text of the main
    // program's earlier versions, which its specification's range repeats:
    // told once the specifications are read (rangesWithoutEnd).
    const auto n = startText.empty() ? std::nullopt : oneNumber(startText);
    const bool unread = !startText.empty() && !(n && vdt::engine::isFirstWavelength(*n));
    if (n && !unread)
      c.start = *n;
    add(o, std::move(c), spec, Pending::Range, element);
    if (unread) {
      pending_.back().startUnread = true;
      pending_.back().startText = startText;
      pending_.back().element = element;
    }
  }

  // Spectral points, or the text list with StartWL and Increment of our
  // earlier files.
  void customSpectrum(CxfObject& o, const std::string& spec) {
    const bool emissive = attr("SpectrumType") == "Emissive";
    const std::string startText = attr("StartWL");
    const std::string stepText = attr("Increment");
    std::vector<std::pair<double, double>> points;
    std::string list;
    bool bad = false;
    while (r_.readMixed(list)) {
      if (is("SpectralPoint")) {
        const auto wl = oneNumber(attr("WL"));
        const auto value = oneNumber(elementText());
        if (wl && value)
          points.emplace_back(*wl, *value);
        else
          bad = true;
      } else {
        r_.skipCurrentElement();
      }
    }
    if (r_.hasError())
      xmlError();
    if (bad)
      throw Refused{"cc:CustomSpectrum has a cc:SpectralPoint without a number or wavelength"};
    Color c(KV_CS_SPECTRAL, Coordinates());
    c.emissive = emissive;
    if (!points.empty()) {
      std::string why, note;
      if (!spectrumOfPoints(std::move(points), c, why, note))
        throw Refused{"cc:CustomSpectrum " + why};
      if (!note.empty())
        doc_.notes.push_back("cc:CustomSpectrum " + note + " (object '" + o.name + "')");
      add(o, std::move(c), spec, Pending::Spectrum, "CustomSpectrum");
      return;
    }
    std::vector<double> v;
    if (!parseNumbers(list, v))
      throw Refused{"cc:CustomSpectrum holds no list of numbers"};
    c.coords = Coordinates(v);
    const auto start = oneNumber(startText), step = oneNumber(stepText);
    if (!start || !vdt::engine::isFirstWavelength(*start))
      throw Refused{"cc:CustomSpectrum has no valid StartWL"};
    if (!step || !vdt::engine::isWavelengthStep(*step))
      throw Refused{"cc:CustomSpectrum has no valid Increment"};
    c.start = *start;
    c.interval = *step;
    add(o, std::move(c), spec, Pending::Spectrum, "CustomSpectrum");
  }

  // Elements of named numbers; extra inks as cc:SpotColor (name and
  // percentage) or, in our earlier files, cc:Spot.
  void composite(CxfObject& o, const std::string& element, const std::string& spec) {
    std::vector<std::pair<std::string, std::optional<double>>> parts;
    std::vector<std::optional<double>> spots;
    std::vector<std::string> inks;
    while (r_.readNextStartElement()) {
      const std::string name = r_.name();
      if (name == "SpotColor") {
        std::optional<double> percentage;
        std::string ink;
        while (r_.readNextStartElement()) {
          if (is("Percentage"))
            percentage = oneNumber(elementText());
          else if (is("Name"))
            ink = text();
          else
            r_.skipCurrentElement();
        }
        spots.push_back(percentage);
        inks.push_back(std::move(ink));
      } else if (name == "Spot") {
        spots.push_back(oneNumber(elementText()));
      } else {
        parts.emplace_back(name, oneNumber(elementText()));
      }
    }
    if (r_.hasError())
      xmlError();
    auto get = [&](const char* name) -> double {
      for (const auto& [n, v] : parts)
        if (n == name) {
          if (!v)
            throw Refused{"cc:" + element + " has no number in cc:" + name};
          return *v;
        }
      throw Refused{"cc:" + element + " has no cc:" + name};
    };
    auto three = [&](int32_t space, double a, double b, double c) {
      add(o, Color(space, Coordinates{a, b, c}), spec, space == KV_CS_RGB ? Pending::None : Pending::Emissive,
          element);
    };
    if (element == "ColorCIELab")
      three(KV_CS_LAB, get("L"), get("A"), get("B"));
    else if (element == "ColorCIELCh")
      three(KV_CS_LCH, get("L"), get("C"), get("H"));
    else if (element == "ColorCIEXYZ")
      three(KV_CS_XYZ, get("X"), get("Y"), get("Z"));
    else if (element == "ColorCIExyY")
      three(KV_CS_YXY, get("Y"), get("x"), get("y"));
    else if (element == "ColorSRGB") {
      double range = 255;
      for (const auto& [n, v] : parts)
        if (n == "MaxRange")
          range = v.value_or(0);
      if (!(range > 0))
        throw Refused{"cc:ColorSRGB has no valid cc:MaxRange"};
      const double f = 255.0 / range;
      three(KV_CS_RGB, get("R") * f, get("G") * f, get("B") * f);
    } else {
      std::vector<double> v = {get("Cyan"), get("Magenta"), get("Yellow"), get("Black")};
      for (const auto& s : spots) {
        if (!s)
          throw Refused{"cc:" + element + " has an extra ink without a number"};
        v.push_back(*s);
      }
      const size_t n = spots.size();
      if (element == "ColorCMYK" ? n != 0 : (n < 1 || n > 4))
        throw Refused{"cc:" + element + " has " + std::to_string(n) + " extra inks"};
      const int32_t space = n == 0 ? KV_CS_CMYK : KV_CS_5COLOR + static_cast<int32_t>(n) - 1;
      add(o, Color(space, Coordinates(v)), spec, Pending::None, element);
      if (std::any_of(inks.begin(), inks.end(), [](const std::string& n) { return !n.empty(); }))
        o.values.back().inks = std::move(inks);
    }
  }

  // Our own values (kv:Color), as the engine's own elements write them.
  void privateValues(CxfObject& o, std::vector<Value>& own) {
    while (r_.readNextStartElement()) {
      if (!is("Color") || !r_.inNamespace(kEngineNamespace)) {
        r_.skipCurrentElement();
        continue;
      }
      const std::string spec = attr("ColorSpecification");
      const auto space = oneNumber(attr("Space"));
      const auto start = oneNumber(attr("Start"));
      const auto interval = oneNumber(attr("Interval"));
      const bool emissive = attr("Emissive") == "1";
      std::vector<double> v;
      const bool numbers = parseNumbers(elementText(), v);
      try {
        if (!numbers || !space || *space != std::floor(*space) || *space < 0 || *space > 29)
          throw Error(KV_ERR_BAD_VALUE);
        const auto s = static_cast<int32_t>(*space);
        validateColor(s, v.data(), static_cast<int64_t>(v.size()));
        Color c(s, Coordinates(v));
        c.emissive = emissive;
        if (s == KV_CS_SPECTRAL) {
          if (!start || !interval || !(*start > 0 && *start < 2000 && *interval > 0 && *interval <= 100))
            throw Error(KV_ERR_BAD_VALUE);
          c.start = *start;
          c.interval = *interval;
        }
        if (const std::optional<OutOfRange> out = outOfRange(c, !holdsLight(o))) {
          doc_.refused.push_back("kv:Color holds " + numberText(out->value) + ", " + out->why + " (object '" + o.name +
                                 "'): not read");
          continue;
        }
        own.push_back(Value{std::move(c), spec, {}});
      } catch (const Error&) {
        doc_.refused.push_back("kv:Color holds no valid colour (object '" + o.name + "'): not read");
      }
    }
  }

  // A specification's wavelength range that is no range, as the file gives
  // it, and whether its spectra show it to be an earlier version's.
  struct UnreadRange {
    std::string spec, startText, stepText;
    bool shown = false, failed = false;
    double first = vdt::engine::kEngineGridFirst;
  };

  void spec() {
    Spec s;
    s.id = attr("Id");
    std::optional<UnreadRange> unread;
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
          const std::string startText = attr("StartWL"), stepText = attr("Increment");
          const auto start = oneNumber(startText), step = oneNumber(stepText);
          if (start && step && vdt::engine::isFirstWavelength(*start) && vdt::engine::isWavelengthStep(*step)) {
            s.hasRange = true;
            s.startWL = *start;
            s.increment = *step;
          } else {
            // Read as the default grid, the specification's spectra would
            // stand at other wavelengths: refused, unless its spectra show it
            // to be an earlier version's range (rangesWithoutEnd).
            unread = UnreadRange{s.id, startText, stepText};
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
            else if (is("DevicePolarization")) {
              // xs:boolean; our earlier files wrote "Polarized".
              const std::string p = text();
              s.polarization = p == "true" || p == "1" || p == "Polarized" ? "true"
                               : p == "false" || p == "0"                  ? "false"
                                                                           : "";
            } else if (is("DeviceClass"))
              s.deviceClass = text();
            else
              r_.skipCurrentElement();
          }
        } else
          r_.skipCurrentElement();
      }
    }
    const bool first = !doc_.findSpec(s.id);
    if (unread && first)
      unreadRanges_.push_back(std::move(*unread));
    else if (unread)
      refuseRange(*unread);
    if (first)
      doc_.specs.push_back(std::move(s));
  }

  // The refusal of a wavelength range that is no range, named.
  void refuseRange(const UnreadRange& u) {
    doc_.refused.push_back("cc:WavelengthRange StartWL=\"" + u.startText.substr(0, 40) + "\" Increment=\"" +
                           u.stepText.substr(0, 40) + "\" of specification '" + u.spec +
                           "' is no wavelength range: not read");
  }

  // The main program's earlier versions wrote a range without its end
  // (SpectralGrid.h): it is told by the spectra of its specification, each of
  // whose count of values must give its Increment, and read on the engine's
  // grid; the spectra repeat its StartWL text as their own. Any other range
  // that is no range refuses the document, and so does a spectrum's first
  // wavelength that is none (the spectrum is not read).
  void rangesWithoutEnd() {
    for (const PendingValue& p : pending_) {
      if (p.pending != Pending::Range)
        continue;
      Value& v = doc_.objects[p.object].values[p.value];
      const auto u = std::find_if(unreadRanges_.begin(), unreadRanges_.end(),
                                  [&](const UnreadRange& r) { return r.spec == v.spec; });
      std::optional<double> first;
      if (u != unreadRanges_.end()) {
        first = vdt::engine::firstWavelengthOfRangeWithoutEnd(u->startText, u->stepText, v.color.coords.size());
        (first ? u->shown : u->failed) = true;
        if (first) {
          u->first = *first;
          v.color.interval = vdt::engine::kEngineGridStep;
        }
      }
      if (p.startUnread && first && p.startText == u->startText) {
        v.color.start = *first;
      } else if (p.startUnread) {
        doc_.refused.push_back("cc:" + p.element + " has no valid StartWL (object '" + doc_.objects[p.object].name +
                               "'): not read");
        unreadValues_.emplace_back(p.object, p.value);
      } else if (first && std::isnan(v.color.start)) {
        v.color.start = *first;
      }
    }
    for (const UnreadRange& u : unreadRanges_) {
      Spec* s = doc_.findSpec(u.spec);
      if (u.shown && !u.failed && s) {
        s->hasRange = true;
        s->startWL = u.first;
        s->increment = vdt::engine::kEngineGridStep;
      } else {
        refuseRange(u);
      }
    }
  }

  // The values refused once every specification was read, taken out last.
  void dropUnread() {
    std::sort(unreadValues_.begin(), unreadValues_.end(), std::greater<>());
    for (const auto& [object, value] : unreadValues_) {
      auto& values = doc_.objects[object].values;
      values.erase(values.begin() + static_cast<std::ptrdiff_t>(value));
    }
  }

  void customResources() {
    while (r_.readNextStartElement()) {
      // The main program writes its attributes unqualified; the engine in
      // its own namespace.
      if (is("CustomAttributes")) {
        NameValuePairs pairs = doc_.customAttributes.value_or(NameValuePairs{});
        r_.forEachUnqualifiedAttribute(
            [&](const std::string& name, const std::string& value) { setNameValue(pairs, name, value); });
        doc_.customAttributes = std::move(pairs);
        r_.skipCurrentElement();
      } else if (is("PrinterParams") || is("DisplayParams")) {
        // The engine's own parameters are read with Qt's reader only.
        const bool printer = is("PrinterParams");
        auto take = [&](QXmlStreamReader& r) {
          EngineReader e(r, message_);
          if (printer)
            doc_.printerParams = e.printerParams();
          else
            doc_.displayParams = e.displayParams();
        };
        if constexpr (std::is_same_v<Input, QtXmlInput>) {
          take(r_.qt());
        } else {
          // The engine's parameters are read with Qt's reader, alone.
          const std::string element = r_.enclosedElement();
          QtXmlInput alone(element);
          if (!alone.readNextStartElement() || !alone.readNextStartElement())
            throw FastXmlInput::Unsupported{};
          take(alone.qt());
        }
      } else if (is("PrivateColorValues") && r_.inNamespace(kEngineNamespace)) {
        const std::string id = attr("ObjectId");
        auto object = std::find_if(doc_.objects.begin(), doc_.objects.end(),
                                   [&](const CxfObject& o) { return o.id == id; });
        if (object == doc_.objects.end()) {
          doc_.refused.push_back("kv:PrivateColorValues names no object ('" + id + "'): not read");
          r_.skipCurrentElement();
          continue;
        }
        std::vector<Value> own;
        privateValues(*object, own);
        merge(*object, own);
      } else if (is("ColorSpecificationName")) {
        const std::string id = attr("Id"), name = attr("Name");
        if (!id.empty() && !name.empty())
          names_[id] = name;
        r_.skipCurrentElement();
      } else {
        r_.skipCurrentElement();
      }
    }
  }

  // Conditions by the names they were given, where the file's Ids differ.
  void rename() {
    if (names_.empty())
      return;
    auto named = [&](const std::string& id) {
      auto it = names_.find(id);
      return it == names_.end() ? id : it->second;
    };
    for (Spec& s : doc_.specs)
      s.id = named(s.id);
    for (CxfObject& o : doc_.objects)
      for (Value& v : o.values)
        v.spec = named(v.spec);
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
      }
      if (p.pending == Pending::Emissive)
        v.color.emissive = s && s->emissive();
      else if (p.pending == Pending::Range || p.pending == Pending::Spectrum)
        v.color.emissive = v.color.emissive || (s && s->emissive());
    }
    // Factors out of their range, now that every spectrum is known to be
    // emissive or not.
    for (size_t object = 0; object < doc_.objects.size(); ++object) {
      const CxfObject& o = doc_.objects[object];
      for (size_t value = 0; value < o.values.size(); ++value) {
        const std::optional<OutOfRange> out = outOfRange(o.values[value].color, !holdsLight(o));
        if (!out || std::find(unreadValues_.begin(), unreadValues_.end(), std::pair{object, value}) != unreadValues_.end())
          continue;
        doc_.refused.push_back("a spectrum holds " + numberText(out->value) + ", " + out->why + " (object '" + o.name +
                               "'): not read");
        unreadValues_.emplace_back(object, value);
      }
    }
  }

  struct PendingValue {
    size_t object, value;
    Pending pending;
    // A spectrum's first wavelength that is none, as its element gives it.
    bool startUnread = false;
    std::string startText = {}, element = {};
  };
  Input r_;
  std::string& message_;
  Document doc_;
  std::vector<PendingValue> pending_;
  std::vector<UnreadRange> unreadRanges_;
  std::vector<std::pair<size_t, size_t>> unreadValues_;
  std::unordered_map<std::string, std::string> names_;
};

}  // namespace

namespace {

// The last text read and its document. One load reads its file several times
// (its kind, its damage, each of its lists), each time to the same document:
// the text alone makes it, so a copy serves. Only texts read whole are kept,
// and none larger than a few megabytes, whose document would stay in memory.
struct LastRead {
  std::mutex lock;
  std::string text;
  std::optional<Document> doc;
};
constexpr size_t kKeptText = size_t(4) << 20;

LastRead& lastRead() {
  static LastRead* last = new LastRead;  // never destroyed: read until the end
  return *last;
}

}  // namespace

Document read(std::string_view text, std::string& message) {
  require(text.size() < (1u << 30), KV_ERR_CXF_EXCEPTION);
  LastRead& last = lastRead();
  std::optional<Document> kept;
  {
    const std::lock_guard<std::mutex> hold(last.lock);
    if (last.doc && last.text == text)
      kept = last.doc;
  }
  // Read in place where the text allows it; Qt's reader takes the rest, and
  // speaks for a broken file.
  Document doc = kept ? std::move(*kept) : [&] {
    try {
      std::string fastMessage;
      return Reader<FastXmlInput>(text, fastMessage).document();
    } catch (const FastXmlInput::Unsupported&) {
    } catch (const Error&) {
    }
    return Reader<QtXmlInput>(text, message).document();
  }();
  if (!kept && text.size() <= kKeptText) {
    const std::lock_guard<std::mutex> hold(last.lock);
    last.text.assign(text);
    last.doc = doc;
  }
  // Nothing of a file is left out or taken otherwise without a line in the
  // log.
  for (const std::string& line : doc.refused)
    std::fprintf(stderr, "CxF3 read: %s\n", line.c_str());
  for (const std::string& line : doc.notes)
    std::fprintf(stderr, "CxF3 read: %s\n", line.c_str());
  return doc;
}

void readHeader(std::string_view text, std::string& creator, std::string& application, std::string& version) {
  std::string message;
  require(text.size() < (1u << 30), KV_ERR_CXF_EXCEPTION);
  Reader<QtXmlInput>(text, message).headerOnly(creator, application, version);
}

}  // namespace vantor::cxf3
