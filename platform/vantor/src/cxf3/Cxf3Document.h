#pragma once
// CxF3 documents as the engine holds them: objects of colour groups
// (ObjectType), the colour specifications (measurement conditions) their
// values refer to, the file header, and the engine's own data (custom
// attributes, profile parameters) under cc:CustomResources in the engine's
// namespace. Read and written with Qt's namespace-aware XML streams.

#include "colors/Color.h"
#include "core/Handles.h"
#include "displays/DisplayProfiles.h"
#include "namevaluemap/NameValueMap.h"
#include "printer/PrinterParams.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::cxf3 {

inline constexpr const char* kCoreNamespace = "http://colorexchangeformat.com/CxF3-core";
inline constexpr const char* kEngineNamespace = "urn:korvel:vantor:cxf3";
inline constexpr const char* kCreator = "Korvel - Vantor";
inline constexpr const char* kDescription = "Vantor CXF3 file";
inline constexpr const char* kAppNameTag = "VantorAppName";
inline constexpr const char* kAppVersionTag = "VantorAppVersion";
// The specification of device values (targets) without a measurement.
inline constexpr const char* kDeviceSpec = "Unknown";

struct Value {
  Color color;
  std::string spec;  // ColorSpecification Id
  // The names of a device value's extra inks where its file named them.
  std::vector<std::string> inks;
};

struct CxfObject {
  std::string type, name, id, created;
  std::vector<Value> values;
  // Tag collections by name ("Location"), in document order.
  std::vector<std::pair<std::string, NameValuePairs>> tags;
};

struct Spec {
  std::string id;
  std::string measurementType;  // "Spectrum_Reflectance", "Colorimetric_Reflectance", ...
  bool unknownGeometry = false;  // device values: "UnknownGeometry" Target
  bool hasRange = false;
  double startWL = 380, increment = 10;
  std::string calibration, illumination, filter, polarization, deviceClass;
  bool emissive() const { return measurementType.find("Emissive") != std::string::npos; }
};

struct Document {
  std::string creator = kCreator;
  std::string created;  // UTC, ISO 8601
  std::string description = kDescription;
  NameValuePairs fileTags;
  std::vector<CxfObject> objects;
  std::vector<Spec> specs;
  std::optional<NameValuePairs> customAttributes;
  std::optional<PrinterParams> printerParams;
  std::optional<DisplayParams> displayParams;
  int nextId = 1;
  // What reading refused, one line per value, naming its object.
  std::vector<std::string> refused;
  // What reading took otherwise than the file gave it, one line per value.
  std::vector<std::string> notes;

  Spec* findSpec(std::string_view id);
  const Spec* findSpec(std::string_view id) const;
  Spec& addSpec(Spec spec);  // or the existing one of that Id
  bool hasGroup(std::string_view type) const;
  std::string newObjectId();
};

// The whole document as UTF-8 text.
std::string write(const Document& doc);
// Parses `text` (lenient as to order and the engine's elements being
// unqualified). Throws Error(KV_ERR_CXF_EXCEPTION) with `message` naming
// the element or the XML error for text that is no CxF3 document.
Document read(std::string_view text, std::string& message);
// The header only: creator and the application tags.
void readHeader(std::string_view text, std::string& creator, std::string& application, std::string& version);

// The current time in UTC as the documents write it.
std::string utcNow();

// Adds one object per colour to `group` under `spec` (empty: the group's
// own or the device specification, made as needed). Throws for bad colours.
void addColors(Document& doc, const std::string& group, const std::vector<int64_t>& colors,
               const std::string& spec = {});
// Specification Id the engine gives a group's measured values.
std::string groupSpecId(const std::string& group);

// The colours of the objects of a group (first value each); throws
// KV_ERR_COLORGROUP_ID_NOT_FOUND for an unknown group.
std::vector<Color> groupColors(const Document& doc, std::string_view group);
// A value as the colour handed out: with the object's tag collections as
// its user maps.
Color colorOf(const CxfObject& o, const Value& v);

// Validates the names of custom attributes (XML names).
bool isXmlName(std::string_view name);

// An engine-owned array handed out by an exported function: the handles of
// new colours made from `colors`.
const KvHandle* handOutColors(std::vector<KvHandle>& array, const std::vector<Color>& colors);

// A stream: one document behind a handle, with the text of its last write.
class Stream : public TypedObject<Kind::Cxf3Stream> {
 public:
  std::mutex mutex;
  Document doc;
  std::string written;
  // For streams of a profile's CxF3 data: the text as the profile carries it.
  std::optional<std::string> profileText;
  // Why the last read refused its text; empty after a read that succeeded.
  std::string readFailure;
};

class ProcessFileParams : public TypedObject<Kind::Cxf3ProcessFileParams> {
 public:
  NameValuePairs groupNames;
  std::string selectedGroup, selectedSpec;
  // A role key of the map resolves to its name; anything else is a name.
  std::string resolve(const std::string& keyOrName) const;
};

}  // namespace vantor::cxf3
