// The exported CxF3 stream functions: opening, reading, writing, adding
// colours and conditions, reading colour groups back, processing
// parameters and the CxF3 data of profiles.

#include "cxf3/Cxf3Exports.h"
#include "profiles/CxfTag.h"
#include "profiles/Profile.h"

#include <algorithm>

using namespace vantor;
using namespace vantor::cxf3;

namespace vantor::cxf3 {

std::vector<Color> specColors(const Document& doc, const std::string& spec, std::string& message) {
  if (!doc.findSpec(spec))
    failWith(message, KV_ERR_COLORSPEC_ID_NOT_FOUND, "no cc:ColorSpecification Id \"" + spec + "\"");
  std::vector<Color> out;
  for (const CxfObject& o : doc.objects)
    for (const Value& v : o.values)
      if (v.spec == spec)
        out.push_back(colorOf(o, v));
  if (out.empty())
    failWith(message, KV_ERR_CXF_NO_DATA, "no colour measured under \"" + spec + "\"" + refusedNote(doc));
  return out;
}

void addProfileParams(Document& doc, KvHandle params) {
  if (params == 0)
    return;
  if (isKind(params, Kind::DisplayParams))
    doc.displayParams = *handles().get<DisplayParams>(params);
  else
    doc.printerParams = *handles().get<PrinterParams>(params);
}

void readInto(KvHandle stream, KvHandle text, std::string& message) {
  const std::string utf8 = stringText(text);
  Document doc = read(utf8, message);
  onStream(stream, [&](Stream& s) {
    s.doc = std::move(doc);
    s.profileText.reset();
    return 0;
  });
}

}  // namespace vantor::cxf3

namespace {

std::string textOf(KvHandle string, const char* what, std::string& message) {
  std::string t = stringText(string);
  if (t.empty())
    failWith(message, KV_ERR_BAD_PARAMETER, std::string("no ") + what);
  return t;
}

std::string textOf(KvHandle string, const char* what) {
  std::string message;
  return textOf(string, what, message);
}

// A group's specifications of measured values (not that of device values).
std::vector<Spec*> groupSpecs(Document& doc, const std::string& group) {
  require(doc.hasGroup(group), KV_ERR_COLORGROUP_ID_NOT_FOUND);
  std::vector<Spec*> out;
  for (const CxfObject& o : doc.objects)
    if (o.type == group)
      for (const Value& v : o.values)
        if (v.spec != kDeviceSpec)
          if (Spec* s = doc.findSpec(v.spec); s && std::find(out.begin(), out.end(), s) == out.end())
            out.push_back(s);
  require(!out.empty(), KV_ERR_NO_COLORSPEC_IN_COLORGROUP);
  return out;
}

Spec& conditionOf(Document& doc, KvHandle measurement) {
  Spec* s = doc.findSpec(stringText(measurement));
  require(s != nullptr, KV_ERR_COLORSPEC_ID_NOT_FOUND);
  return *s;
}

const char* const kIlluminations[] = {"M0_Incandescent", "M1_Daylight", "M2_UVExcluded", "M3_Polarized", "Ambient"};
const char* const kFilters[] = {"Filter_None", "Filter_UVExcluded", "Filter_UVD65", "Filter_Partial", "Filter_Custom"};
const char* const kMeasurementTypes[] = {"Spectrum_Emissive", "Spectrum_Reflectance", "Spectrum_Transmittance"};
const char* const kDeviceClasses[] = {"DeviceClass_Spot", "DeviceClass_Scanning"};
// M3 measures through polarizing filters (cc:DevicePolarization, a boolean).
constexpr const char* kPolarized = "true";

void adoptStrings(std::vector<KvHandle>& array, const std::vector<std::string>& texts) {
  array.clear();
  try {
    for (const std::string& t : texts)
      array.push_back(makeString(t));
  } catch (...) {
    for (KvHandle h : array)
      handles().release(h, Kind::String);
    array.clear();
    throw;
  }
}

void spotColorNames(Document& doc, const std::string& group, const PrinterParams& params) {
  const std::string type = group + "_SpotColor";
  doc.objects.erase(std::remove_if(doc.objects.begin(), doc.objects.end(),
                                   [&](const CxfObject& o) { return o.type == type; }),
                    doc.objects.end());
  const std::string created = utcNow();
  for (const std::string& name : params.extraColorNames) {
    CxfObject o;
    o.type = type;
    o.name = name;
    o.id = doc.newObjectId();
    o.created = created;
    doc.objects.push_back(std::move(o));
  }
}

}  // namespace

// ---- Streams ------------------------------------------------------------------------

KV_EXPORT KvHandle KvCxf3OpenStream(int64_t* error) {
  return guarded<int64_t>(error, 0, [] {
    auto s = std::make_shared<Stream>();
    s->doc.created = utcNow();
    return handles().add(std::move(s));
  });
}

KV_EXPORT uint8_t KvCxf3ReadStream(KvHandle stream, const char* utf8, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(utf8 != nullptr, KV_ERR_INVALID_PTR);
    handles().get<Stream>(stream);
    std::string message;
    std::optional<Document> doc;
    try {
      doc.emplace(read(std::string_view(utf8), message));
    } catch (const Error& e) {
      // The reason is kept for the caller's message; the document stays.
      onStream(stream, [&](Stream& s) {
        s.readFailure = message.empty() ? "CxF3 error " + std::to_string(e.code()) : message;
        return 0;
      });
      throw;
    }
    onStream(stream, [&](Stream& s) {
      s.doc = std::move(*doc);
      s.profileText.reset();
      s.readFailure.clear();
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetReadFailure(KvHandle stream, KvHandle* text, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(text != nullptr, KV_ERR_INVALID_PTR);
    const std::string why = onStream(stream, [](Stream& s) { return s.readFailure; });
    *text = why.empty() ? 0 : makeString(why);
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetRefusedValues(KvHandle stream, KvHandle* text, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(text != nullptr, KV_ERR_INVALID_PTR);
    const std::string lines = onStream(stream, [](Stream& s) {
      std::string out;
      for (const std::string& line : s.doc.refused)
        out += (out.empty() ? "" : "\n") + line;
      return out;
    });
    *text = lines.empty() ? 0 : makeString(lines);
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3WriteStream(KvHandle stream, const char** text, int64_t* length, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(text != nullptr, KV_ERR_INVALID_PTR);
    onStream(stream, [&](Stream& s) {
      s.written = write(s.doc);
      *text = s.written.c_str();
      if (length)
        *length = static_cast<int64_t>(s.written.size());
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3CloseStream(KvHandle stream, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(handles().release(stream, Kind::Cxf3Stream), KV_ERR_INVALID_HANDLE);
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetFileVersionOnly(const char* utf8, KvHandle* creator, KvHandle* application,
                                           KvHandle* version, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(utf8 && creator && application && version, KV_ERR_INVALID_PTR);
    std::string c, a, v;
    readHeader(utf8, c, a, v);
    const KvHandle hc = makeString(c), ha = makeString(a), hv = makeString(v);
    *creator = hc;
    *application = ha;
    *version = hv;
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3SetAppVersion(KvHandle stream, KvHandle application, KvHandle version, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string app = textOf(application, "application name");
    const std::string ver = textOf(version, "application version");
    onStream(stream, [&](Stream& s) {
      setNameValue(s.doc.fileTags, kAppNameTag, app);
      setNameValue(s.doc.fileTags, kAppVersionTag, ver);
      return 0;
    });
    return uint8_t{1};
  });
}

// ---- Adding -------------------------------------------------------------------------

KV_EXPORT uint8_t KvCxf3AddColors(KvHandle stream, KvHandle objectType, const KvHandle* colors, int32_t count,
                                  KvHandle params, KvHandle* message, int64_t* error) {
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    const std::string group = textOf(objectType, "object type", msg);
    const std::vector<int64_t> list = handleList(colors, count);
    if (list.empty())
      failWith(msg, KV_ERR_BAD_PARAMETER, "no colours for the group \"" + group + "\"");
    std::optional<PrinterParams> printer;
    if (params != 0 && !isKind(params, Kind::DisplayParams))
      printer = *handles().get<PrinterParams>(params);
    onStream(stream, [&](Stream& s) {
      Document doc = s.doc;
      try {
        addColors(doc, group, list);
      } catch (const Error& e) {
        failWith(msg, e.code(), "a colour of the group \"" + group + "\" has no CxF3 element");
      }
      if (printer && !printer->extraColorNames.empty() && !doc.hasGroup(group + "_SpotColor"))
        spotColorNames(doc, group, *printer);
      s.doc = std::move(doc);
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3AddMeasurementCondition(KvHandle stream, KvHandle measurement, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string id = textOf(measurement, "measurement name");
    onStream(stream, [&](Stream& s) {
      Spec spec;
      spec.id = id;
      spec.measurementType = "Spectrum_Reflectance";
      s.doc.addSpec(std::move(spec));
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3AddMeasuredColors(KvHandle stream, KvHandle group, KvHandle measurement,
                                          const KvHandle* colors, int32_t count, KvHandle* message,
                                          int64_t* error) {
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    const std::string name = textOf(group, "group name", msg);
    const std::string spec = textOf(measurement, "measurement name", msg);
    const std::vector<int64_t> list = handleList(colors, count);
    if (list.empty())
      failWith(msg, KV_ERR_BAD_PARAMETER, "no colours for the group \"" + name + "\"");
    onStream(stream, [&](Stream& s) {
      if (!s.doc.findSpec(spec))
        failWith(msg, KV_ERR_COLORSPEC_ID_NOT_FOUND, "no cc:ColorSpecification Id \"" + spec + "\"");
      Document doc = s.doc;
      try {
        addColors(doc, name, list, spec);
      } catch (const Error& e) {
        failWith(msg, e.code(), "a colour of the group \"" + name + "\" has no CxF3 element");
      }
      s.doc = std::move(doc);
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3AddProfileParams(KvHandle stream, KvHandle params, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(params != 0, KV_ERR_INVALID_HANDLE);
    onStream(stream, [&](Stream& s) {
      addProfileParams(s.doc, params);
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3AddSpotColorNames(KvHandle stream, KvHandle objectType, KvHandle params, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string group = textOf(objectType, "object type");
    const PrinterParams printer = *handles().get<PrinterParams>(params);
    onStream(stream, [&](Stream& s) {
      spotColorNames(s.doc, group, printer);
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3AddCustomAttributes(KvHandle stream, KvHandle map, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const NameValuePairs pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    for (const auto& p : pairs)
      require(isXmlName(p.first), KV_ERR_BAD_PARAMETER);
    onStream(stream, [&](Stream& s) {
      NameValuePairs all = s.doc.customAttributes.value_or(NameValuePairs{});
      for (const auto& [n, v] : pairs)
        setNameValue(all, n, v);
      s.doc.customAttributes = std::move(all);
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetCustomAttributes(KvHandle stream, KvHandle map, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    handles().get<NameValueMap>(map);
    const NameValuePairs pairs =
        onStream(stream, [](Stream& s) { return s.doc.customAttributes.value_or(NameValuePairs{}); });
    handles().modify<NameValueMap>(map, [&](NameValueMap& m) {
      for (const auto& [n, v] : pairs)
        m.set(n, v);
      return 0;
    });
    return uint8_t{1};
  });
}

namespace {

struct Group {
  const char* name;
  std::vector<int64_t> colors;
};

// Adds whole groups of equal length, the parameters and the attributes, all
// or nothing.
uint8_t addLayout(KvHandle stream, int32_t count, std::vector<Group> groups, KvHandle params, KvHandle map,
                  std::string& msg) {
  if (count <= 0)
    failWith(msg, KV_ERR_BAD_PARAMETER, "no patches");
  std::optional<NameValuePairs> attributes;
  if (map != 0) {
    attributes = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    for (const auto& p : *attributes)
      if (!isXmlName(p.first))
        failWith(msg, KV_ERR_BAD_PARAMETER, "the custom attribute \"" + p.first + "\" is no XML name");
  }
  if (params != 0 && !isKind(params, Kind::DisplayParams))
    handles().get<PrinterParams>(params);
  onStream(stream, [&](Stream& s) {
    Document doc = s.doc;
    for (const Group& g : groups) {
      if (g.colors.empty())
        continue;
      try {
        addColors(doc, g.name, g.colors);
      } catch (const Error& e) {
        failWith(msg, e.code(), std::string("a colour of the group \"") + g.name + "\" has no CxF3 element");
      }
    }
    addProfileParams(doc, params);
    if (attributes) {
      NameValuePairs all = doc.customAttributes.value_or(NameValuePairs{});
      for (const auto& [n, v] : *attributes)
        setNameValue(all, n, v);
      doc.customAttributes = std::move(all);
    }
    s.doc = std::move(doc);
    return 0;
  });
  return 1;
}

std::vector<int64_t> required(const KvHandle* colors, int32_t count, const char* what, std::string& msg) {
  if (colors == nullptr)
    failWith(msg, KV_ERR_INVALID_PTR, std::string("no ") + what);
  return handleList(colors, count);
}

}  // namespace

KV_EXPORT uint8_t KvCxf3AddData(KvHandle stream, int32_t count, const KvHandle* measurements,
                                const KvHandle* targets, KvHandle params, KvHandle* message, void* reserved,
                                int64_t* error) {
  (void)reserved;
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    std::vector<Group> groups{{"Target", required(targets, count, "targets", msg)}};
    if (measurements)
      groups.push_back({"Measurement", handleList(measurements, count)});
    return addLayout(stream, count, std::move(groups), params, 0, msg);
  });
}

KV_EXPORT uint8_t KvCxf3AddUvInclUvExclData(KvHandle stream, int32_t count, const KvHandle* targets,
                                            const KvHandle* m0, const KvHandle* m2, KvHandle params, KvHandle map,
                                            KvHandle* message, int64_t* error) {
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    return addLayout(stream, count,
                     {{"Target", required(targets, count, "targets", msg)},
                      {"UVMeasurement", required(m0, count, "M0 measurements", msg)},
                      {"VISMeasurement", required(m2, count, "M2 measurements", msg)}},
                     params, map, msg);
  });
}

KV_EXPORT uint8_t KvCxf3AddMeasurementDataWithCustomAttributes(KvHandle stream, int32_t count, const KvHandle* m2,
                                                               const KvHandle* targets, KvHandle params,
                                                               KvHandle map, KvHandle* message, int64_t* error) {
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    return addLayout(stream, count,
                     {{"Target", required(targets, count, "targets", msg)},
                      {"Measurement", required(m2, count, "M2 measurements", msg)}},
                     params, map, msg);
  });
}

KV_EXPORT uint8_t KvCxf3AddREZData(KvHandle stream, int32_t count, const KvHandle* targets, const KvHandle* m0,
                                   const KvHandle* m2, int32_t grayCount, const KvHandle* grayTargets,
                                   const KvHandle* grayM0, const KvHandle* grayM2, KvHandle params, KvHandle map,
                                   KvHandle* message, int64_t* error) {
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    if (grayCount <= 0)
      failWith(msg, KV_ERR_BAD_PARAMETER, "no grey patches");
    return addLayout(stream, count,
                     {{"Target", required(targets, count, "targets", msg)},
                      {"UVMeasurement", required(m0, count, "M0 measurements", msg)},
                      {"VISMeasurement", required(m2, count, "M2 measurements", msg)},
                      {"GrayTarget", required(grayTargets, grayCount, "grey targets", msg)},
                      {"GrayUVMeasurement", required(grayM0, grayCount, "grey M0 measurements", msg)},
                      {"GrayVISMeasurement", required(grayM2, grayCount, "grey M2 measurements", msg)}},
                     params, map, msg);
  });
}

// ---- Reading ------------------------------------------------------------------------

KV_EXPORT uint8_t KvCxf3GetVantorColorGroupNames(KvHandle stream, const KvHandle** names, int32_t* count,
                                                 int64_t* error) {
  thread_local std::vector<KvHandle> array;
  return guarded<uint8_t>(error, 0, [&] {
    require(names && count, KV_ERR_INVALID_PTR);
    const std::vector<std::string> groups = onStream(stream, [](Stream& s) {
      std::vector<std::string> out;
      for (const CxfObject& o : s.doc.objects)
        if (!o.values.empty() && std::find(out.begin(), out.end(), o.type) == out.end())
          out.push_back(o.type);
      return out;
    });
    require(!groups.empty(), KV_ERR_CXF_NO_DATA);
    adoptStrings(array, groups);
    *names = array.data();
    *count = static_cast<int32_t>(array.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetColorSpacesForGroupID(KvHandle stream, KvHandle group, const int32_t** spaces,
                                                 int32_t* count, int64_t* error) {
  thread_local std::vector<int32_t> array;
  return guarded<uint8_t>(error, 0, [&] {
    require(spaces && count, KV_ERR_INVALID_PTR);
    const std::string name = stringText(group);
    std::vector<int32_t> out = onStream(stream, [&](Stream& s) {
      require(s.doc.hasGroup(name), KV_ERR_COLORGROUP_ID_NOT_FOUND);
      std::vector<int32_t> list;
      for (const CxfObject& o : s.doc.objects)
        if (o.type == name)
          for (const Value& v : o.values)
            if (std::find(list.begin(), list.end(), v.color.space) == list.end())
              list.push_back(v.color.space);
      return list;
    });
    array = std::move(out);
    *spaces = array.data();
    *count = static_cast<int32_t>(array.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetColors(KvHandle stream, KvHandle group, const KvHandle** colors, int32_t* count,
                                  int64_t* error) {
  thread_local std::vector<KvHandle> array;
  return guarded<uint8_t>(error, 0, [&] {
    require(colors && count, KV_ERR_INVALID_PTR);
    const std::string name = stringText(group);
    const std::vector<Color> list = onStream(stream, [&](Stream& s) { return groupColors(s.doc, name); });
    *colors = handOutColors(array, list);
    *count = static_cast<int32_t>(array.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetColorsByColorSpace(KvHandle stream, KvHandle group, int32_t colorSpace,
                                              const KvHandle** colors, int32_t* count, int64_t* error) {
  thread_local std::vector<KvHandle> array;
  return guarded<uint8_t>(error, 0, [&] {
    require(colors && count, KV_ERR_INVALID_PTR);
    const std::string name = stringText(group);
    const std::vector<Color> list = onStream(stream, [&](Stream& s) {
      require(s.doc.hasGroup(name), KV_ERR_COLORGROUP_ID_NOT_FOUND);
      std::vector<Color> out;
      for (const CxfObject& o : s.doc.objects)
        if (o.type == name)
          for (const Value& v : o.values)
            if (v.color.space == colorSpace) {
              out.push_back(colorOf(o, v));
              break;
            }
      require(!out.empty(), KV_ERR_CXF_NO_DATA);
      return out;
    });
    *colors = handOutColors(array, list);
    *count = static_cast<int32_t>(array.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetColorsByMeasurementID(KvHandle stream, KvHandle measurement, const KvHandle** colors,
                                                 int32_t* count, int64_t* error) {
  thread_local std::vector<KvHandle> array;
  return guarded<uint8_t>(error, 0, [&] {
    require(colors && count, KV_ERR_INVALID_PTR);
    const std::string spec = stringText(measurement);
    std::string message;
    const std::vector<Color> list = onStream(stream, [&](Stream& s) { return specColors(s.doc, spec, message); });
    *colors = handOutColors(array, list);
    *count = static_cast<int32_t>(array.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetObjectCount(KvHandle stream, KvHandle objectType, int32_t* count, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    const std::string group = stringText(objectType);
    *count = onStream(stream, [&](Stream& s) {
      return static_cast<int32_t>(std::count_if(s.doc.objects.begin(), s.doc.objects.end(),
                                                [&](const CxfObject& o) { return o.type == group; }));
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetColorObject(KvHandle color, KvHandle* objectType, KvHandle* name, KvHandle* id,
                                       int64_t* error) {
  // Told by its code without throwing, as a colour without a user map is:
  // a reader asks it of every colour of a file.
  bool present = true;
  const uint8_t result = guarded<uint8_t>(error, 0, [&]() -> uint8_t {
    std::string type, object, identifier;
    present = handles().visit<Color>(color, [&](const Color& c) {
      type = c.objectType;
      object = c.objectName;
      identifier = c.objectId;
      return c.fromObject;
    });
    if (!present)
      return 0;
    if (objectType)
      *objectType = makeString(type);
    if (name)
      *name = makeString(object);
    if (id)
      *id = makeString(identifier);
    return uint8_t{1};
  });
  if (!present && error)
    *error = KV_ERR_NOT_PRESENT;
  return result;
}

KV_EXPORT uint8_t KvCxf3GetMeasurementID(KvHandle stream, KvHandle objectType, KvHandle* id, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(id != nullptr, KV_ERR_INVALID_PTR);
    const std::string group = stringText(objectType);
    const std::string spec = onStream(stream, [&](Stream& s) { return groupSpecs(s.doc, group).front()->id; });
    *id = makeString(spec);
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetMeasurementIDs(KvHandle stream, KvHandle objectType, const KvHandle** ids, int32_t* count,
                                          int64_t* error) {
  thread_local std::vector<KvHandle> array;
  return guarded<uint8_t>(error, 0, [&] {
    require(ids && count, KV_ERR_INVALID_PTR);
    const std::string group = stringText(objectType);
    const std::vector<std::string> names = onStream(stream, [&](Stream& s) {
      std::vector<std::string> out;
      for (const Spec* spec : groupSpecs(s.doc, group))
        out.push_back(spec->id);
      return out;
    });
    adoptStrings(array, names);
    *ids = array.data();
    *count = static_cast<int32_t>(array.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetGroupColorsByMeasurementID(KvHandle stream, KvHandle objectType, KvHandle measurement,
                                                      int32_t colorSpace, const KvHandle** colors, int32_t* count,
                                                      int64_t* error) {
  thread_local std::vector<KvHandle> array;
  return guarded<uint8_t>(error, 0, [&] {
    require(colors && count, KV_ERR_INVALID_PTR);
    const std::string group = stringText(objectType), spec = stringText(measurement);
    const std::vector<Color> list = onStream(stream, [&](Stream& s) {
      require(s.doc.hasGroup(group), KV_ERR_COLORGROUP_ID_NOT_FOUND);
      require(s.doc.findSpec(spec) != nullptr, KV_ERR_COLORSPEC_ID_NOT_FOUND);
      std::vector<Color> out;
      for (const CxfObject& o : s.doc.objects)
        if (o.type == group)
          for (const Value& v : o.values)
            if (v.spec == spec && v.color.space == colorSpace) {
              out.push_back(colorOf(o, v));
              break;
            }
      require(!out.empty(), KV_ERR_CXF_NO_DATA);
      return out;
    });
    *colors = handOutColors(array, list);
    *count = static_cast<int32_t>(array.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetColorGroupForMeasurement(KvHandle stream, KvHandle measurement, KvHandle* group,
                                                    int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(group != nullptr, KV_ERR_INVALID_PTR);
    const std::string spec = stringText(measurement);
    const std::string name = onStream(stream, [&](Stream& s) {
      require(s.doc.findSpec(spec) != nullptr, KV_ERR_COLORSPEC_ID_NOT_FOUND);
      for (const CxfObject& o : s.doc.objects)
        for (const Value& v : o.values)
          if (v.spec == spec)
            return o.type;
      fail(KV_ERR_NO_COLORGROUP_FOR_COLORSPEC);
    });
    *group = makeString(name);
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetDisplayProfileParams(KvHandle stream, KvHandle* params, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(params != nullptr, KV_ERR_INVALID_PTR);
    std::optional<DisplayParams> display;
    std::optional<PrinterParams> printer;
    onStream(stream, [&](Stream& s) {
      display = s.doc.displayParams;
      printer = s.doc.printerParams;
      return 0;
    });
    const KvHandle given = *params;
    if (given == 0) {
      require(display || printer, KV_ERR_CXF_NO_DATA);
      *params = display ? handles().add(std::make_shared<DisplayParams>(*display))
                        : handles().add(std::make_shared<PrinterParams>(*printer));
    } else if (isKind(given, Kind::DisplayParams)) {
      require(display.has_value(), KV_ERR_CXF_NO_DATA);
      handles().modify<DisplayParams>(given, [&](DisplayParams& p) { p = *display; });
    } else {
      handles().get<PrinterParams>(given);
      require(printer.has_value(), KV_ERR_CXF_NO_DATA);
      handles().modify<PrinterParams>(given, [&](PrinterParams& p) { p = *printer; });
    }
    return uint8_t{1};
  });
}

// ---- Measurement conditions -----------------------------------------------------

KV_EXPORT uint8_t KvCxf3SetMeasurementIllumination(KvHandle stream, KvHandle measurement, int32_t illumination,
                                                   int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(illumination >= 0 && illumination <= 4, KV_ERR_OUT_OF_RANGE);
    onStream(stream, [&](Stream& s) {
      Spec& spec = conditionOf(s.doc, measurement);
      spec.illumination = kIlluminations[illumination];
      spec.polarization = illumination == 3 ? kPolarized : "";
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetMeasurementIllumination(KvHandle stream, KvHandle measurement, int32_t* illumination,
                                                   int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(illumination != nullptr, KV_ERR_INVALID_PTR);
    *illumination = onStream(stream, [&](Stream& s) {
      const Spec& spec = conditionOf(s.doc, measurement);
      for (int32_t i = 0; i < 5; ++i)
        if (spec.illumination == kIlluminations[i])
          return i;
      fail(KV_ERR_NOT_PRESENT);
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3SetMeasurementFilterType(KvHandle stream, KvHandle measurement, int32_t filter,
                                                 int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(filter >= 1 && filter <= 5, KV_ERR_OUT_OF_RANGE);
    onStream(stream, [&](Stream& s) {
      conditionOf(s.doc, measurement).filter = kFilters[filter - 1];
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetMeasurementFilterType(KvHandle stream, KvHandle measurement, int32_t* filter,
                                                 int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(filter != nullptr, KV_ERR_INVALID_PTR);
    *filter = onStream(stream, [&](Stream& s) {
      const Spec& spec = conditionOf(s.doc, measurement);
      for (int32_t i = 0; i < 5; ++i)
        if (spec.filter == kFilters[i])
          return i + 1;
      fail(KV_ERR_NOT_PRESENT);
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3SetMeasurementType(KvHandle stream, KvHandle measurement, int32_t type,
                                           int32_t deviceClass, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(type >= 0 && type <= 2 && deviceClass >= 0 && deviceClass <= 2, KV_ERR_OUT_OF_RANGE);
    onStream(stream, [&](Stream& s) {
      Spec& spec = conditionOf(s.doc, measurement);
      spec.measurementType = kMeasurementTypes[type];
      spec.deviceClass = deviceClass == 0 ? "" : kDeviceClasses[deviceClass - 1];
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3SetCalibrationStandard(KvHandle stream, KvHandle group, int32_t type, KvHandle name,
                                               int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(type >= 0 && type <= 2, KV_ERR_BAD_PARAMETER);
    std::string standard = type == 1 ? "KvGA" : "";
    if (type == 2)
      standard = textOf(name, "calibration standard name");
    const std::string g = stringText(group);
    onStream(stream, [&](Stream& s) {
      for (Spec* spec : groupSpecs(s.doc, g))
        spec->calibration = standard;
      return 0;
    });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3GetCalibrationStandard(KvHandle stream, KvHandle group, KvHandle* name, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(name != nullptr, KV_ERR_INVALID_PTR);
    const std::string g = stringText(group);
    const std::string standard = onStream(stream, [&](Stream& s) {
      for (const Spec* spec : groupSpecs(s.doc, g))
        if (!spec->calibration.empty())
          return spec->calibration;
      return std::string();
    });
    *name = makeString(standard);
    return uint8_t{1};
  });
}

// ---- Processing parameters ------------------------------------------------------

KV_EXPORT KvHandle KvCxf3ProcessFileParamsCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [] { return makeHandle<ProcessFileParams>(); });
}

KV_EXPORT uint8_t KvCxf3ProcessFileParamsRelease(KvHandle params) {
  return quiet<uint8_t>(0, [&] { return handles().release(params, Kind::Cxf3ProcessFileParams) ? 1 : 0; });
}

KV_EXPORT uint8_t KvCxf3ProcessFileParamsSetColorGroupNames(KvHandle params, KvHandle map, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    NameValuePairs pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    handles().modify<ProcessFileParams>(params, [&](ProcessFileParams& p) { p.groupNames = std::move(pairs); });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3ProcessFileParamsSetSelectedColorGroupName(KvHandle params, KvHandle name,
                                                                   int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    std::string text = stringText(name);
    handles().modify<ProcessFileParams>(params, [&](ProcessFileParams& p) { p.selectedGroup = std::move(text); });
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3ProcessFileParamsSetSelectedColorSpecName(KvHandle params, KvHandle name,
                                                                  int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    std::string text = stringText(name);
    handles().modify<ProcessFileParams>(params, [&](ProcessFileParams& p) { p.selectedSpec = std::move(text); });
    return uint8_t{1};
  });
}

// ---- CxF3 data of profiles ---------------------------------------------------------

KV_EXPORT KvHandle KvCxf3ProfileOpenStream(KvHandle iccPath, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string file = stringText(iccPath);
    require(!file.empty(), KV_ERR_FILE_OPEN);
    const std::vector<uint8_t> bytes = readFile(file, kMaxProfileBytes);
    std::optional<std::string> text;
    {
      auto lock = lcmsLock();
      cmsHPROFILE h = openProfileBytes(bytes);
      try {
        text = readCxfTag(h);
      } catch (...) {
        cmsCloseProfile(h);
        throw;
      }
      cmsCloseProfile(h);
    }
    require(text.has_value(), KV_ERR_NOT_PRESENT);
    std::string message;
    auto s = std::make_shared<Stream>();
    s->doc = read(*text, message);
    s->profileText = std::move(*text);
    return handles().add(std::move(s));
  });
}

KV_EXPORT uint8_t KvCxf3ProfileGetVersionInfo(KvHandle stream, KvHandle* creator, KvHandle* application,
                                              KvHandle* version, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(creator && application && version, KV_ERR_INVALID_PTR);
    std::string c, a, v;
    onStream(stream, [&](Stream& s) {
      c = s.doc.creator;
      for (const auto& [n, value] : s.doc.fileTags) {
        if (n == kAppNameTag)
          a = value;
        else if (n == kAppVersionTag)
          v = value;
      }
      return 0;
    });
    const KvHandle hc = makeString(c), ha = makeString(a), hv = makeString(v);
    *creator = hc;
    *application = ha;
    *version = hv;
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvCxf3ProfileGetCxfData(KvHandle stream, KvHandle* text, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(text != nullptr, KV_ERR_INVALID_PTR);
    const std::string t = onStream(stream, [](Stream& s) {
      require(s.profileText.has_value(), KV_ERR_NOT_PRESENT);
      return *s.profileText;
    });
    *text = makeString(t);
    return uint8_t{1};
  });
}
