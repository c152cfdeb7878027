// The exported marshal pairs: parameters and measurement layouts to CxF3
// text and back.

#include "cxf3/Cxf3Exports.h"

using namespace vantor;
using namespace vantor::cxf3;

namespace {

Document newDocument() {
  Document doc;
  doc.created = utcNow();
  return doc;
}

KvHandle textHandle(const Document& doc) { return makeString(write(doc)); }

void addGroup(Document& doc, const char* group, const KvHandle* colors, int32_t count, std::string& msg) {
  if (count == 0)
    return;
  if (colors == nullptr)
    failWith(msg, KV_ERR_INVALID_PTR, std::string("no colours for the group \"") + group + "\"");
  try {
    addColors(doc, group, handleList(colors, count));
  } catch (const Error& e) {
    failWith(msg, e.code(), std::string("a colour of the group \"") + group + "\" has no CxF3 element");
  }
}

void addAttributes(Document& doc, KvHandle map, std::string& msg) {
  if (map == 0)
    return;
  const NameValuePairs pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
  for (const auto& p : pairs)
    if (!isXmlName(p.first))
      failWith(msg, KV_ERR_BAD_PARAMETER, "the custom attribute \"" + p.first + "\" is no XML name");
  if (!pairs.empty())
    doc.customAttributes = pairs;
}

// The document's pairs and, beneath them, those of its printer parameters:
// a chart written with KvCxf3AddData carries its attributes only there.
void giveAttributes(const Document& doc, KvHandle map) {
  if (map == 0)
    return;
  handles().get<NameValueMap>(map);
  const bool fromParams = doc.printerParams && doc.printerParams->customAttributes;
  if (!doc.customAttributes && !fromParams)
    return;
  handles().modify<NameValueMap>(map, [&](NameValueMap& m) {
    if (fromParams)
      for (const auto& [n, v] : *doc.printerParams->customAttributes)
        m.set(n, v);
    if (doc.customAttributes)
      for (const auto& [n, v] : *doc.customAttributes)
        m.set(n, v);
    return 0;
  });
}

Document documentOf(KvHandle stream) {
  return onStream(stream, [](Stream& s) { return s.doc; });
}

// An engine-owned array of the colours, never NULL (an empty group gives an
// empty array).
const KvHandle* handOut(std::vector<KvHandle>& array, const std::vector<Color>& colors) {
  handOutColors(array, colors);
  array.reserve(1);
  return array.data();
}

int32_t sameCount(const Document& doc, const std::vector<Color>& a, const std::vector<Color>& b, const char* what,
                  std::string& msg) {
  if (a.size() != b.size())
    failWith(msg, KV_ERR_CXF_DATA_SIZE_MISMATCH,
             std::string(what) + ": " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " colours" +
                 refusedNote(doc));
  return static_cast<int32_t>(a.size());
}

// Grey patches of REZ data from the colour groups the processing
// parameters name (or those of the version-1.0 layout).
void rezFromGroups(const Document& doc, KvHandle processParams, PrinterParams& params) {
  std::string target = "GrayTarget", m0 = "GrayUVMeasurement", m2 = "GrayVISMeasurement";
  if (processParams != 0) {
    const ProcessFileParams p = *handles().get<ProcessFileParams>(processParams);
    auto pick = [&](const char* key, std::string& name) {
      const std::string resolved = p.resolve(key);
      if (resolved != key)
        name = resolved;
    };
    pick("REZGrayValuesObjectType", target);
    pick("GrayUVIncludeObjectType", m0);
    pick("REZGrayUVExcludeObjectType", m2);
  }
  if (!doc.hasGroup(target) || !doc.hasGroup(m0) || !doc.hasGroup(m2))
    return;
  REZParams rez;
  rez.grayTargets = groupColors(doc, target);
  rez.grayM0 = groupColors(doc, m0);
  rez.grayM2 = groupColors(doc, m2);
  if (rez.grayM0.size() != rez.grayTargets.size() || rez.grayM2.size() != rez.grayTargets.size())
    return;
  rez.attributes = doc.customAttributes.value_or(NameValuePairs{});
  params.rez = std::move(rez);
}

}  // namespace

std::optional<std::vector<Color>> vantor::cxf3::chosenMeasurements(const Document& doc, KvHandle processParams,
                                                                   std::initializer_list<const char*> defaults,
                                                                   std::string& msg) {
  if (processParams != 0) {
    const ProcessFileParams p = *handles().get<ProcessFileParams>(processParams);
    if (!p.selectedSpec.empty() && doc.findSpec(p.resolve(p.selectedSpec)))
      return specColors(doc, p.resolve(p.selectedSpec), msg);
    if (!p.selectedGroup.empty())
      return requireGroup(doc, p.resolve(p.selectedGroup), msg);
  }
  for (const char* g : defaults)
    if (doc.hasGroup(g))
      return groupColors(doc, g);
  return std::nullopt;
}

KV_EXPORT KvHandle KvMarshalProfileParamsToCxf3(KvHandle params, KvHandle* message, int64_t* error) {
  return withMessage<int64_t>(error, message, 0, [&](std::string& msg) {
    if (params == 0)
      failWith(msg, KV_ERR_INVALID_HANDLE, "no profile parameters");
    Document doc = newDocument();
    addProfileParams(doc, params);
    return textHandle(doc);
  });
}

KV_EXPORT KvHandle KvUnmarshalProfileParamsFromCxf3(KvHandle stream, KvHandle text, KvHandle* message,
                                                    int64_t* error) {
  return withMessage<int64_t>(error, message, 0, [&](std::string& msg) {
    readInto(stream, text, msg);
    const Document doc = documentOf(stream);
    if (doc.printerParams)
      return handles().add(std::make_shared<PrinterParams>(*doc.printerParams));
    if (doc.displayParams)
      return handles().add(std::make_shared<DisplayParams>(*doc.displayParams));
    failWith(msg, KV_ERR_CXF_NO_DATA, "no kv:PrinterParams or kv:DisplayParams in cc:CustomResources");
  });
}

KV_EXPORT uint8_t KvDataUnmarshalFromCxf3(KvHandle stream, KvHandle text, const KvHandle** measurements,
                                          const KvHandle** targets, int32_t* count, KvHandle* params,
                                          KvHandle* message, KvHandle processParams, int64_t* error) {
  thread_local std::vector<KvHandle> targetArray, measurementArray;
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    require(measurements && targets && count, KV_ERR_INVALID_PTR);
    readInto(stream, text, msg);
    const Document doc = documentOf(stream);
    const std::vector<Color> t = requireGroup(doc, "Target", msg);
    const auto m = chosenMeasurements(doc, processParams, {"Measurement"}, msg);
    if (m)
      sameCount(doc, *m, t, "measurements and targets", msg);
    KvHandle p = 0;
    if (params && doc.printerParams) {
      PrinterParams copy = *doc.printerParams;
      if (!copy.rez)
        rezFromGroups(doc, processParams, copy);
      p = handles().add(std::make_shared<PrinterParams>(std::move(copy)));
    }
    *targets = handOut(targetArray, t);
    *measurements = m ? handOut(measurementArray, *m) : nullptr;
    *count = static_cast<int32_t>(t.size());
    if (params)
      *params = p;
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvPatchDataWithCustomAttributesUnmarshalFromCxf3(KvHandle stream, KvHandle text,
                                                                   const KvHandle** targets, int32_t* count,
                                                                   const KvHandle** measurements, KvHandle map,
                                                                   KvHandle* message, int64_t* error) {
  thread_local std::vector<KvHandle> targetArray, measurementArray;
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    require(targets && count, KV_ERR_INVALID_PTR);
    handles().get<NameValueMap>(map);
    readInto(stream, text, msg);
    const Document doc = documentOf(stream);
    const std::vector<Color> t = requireGroup(doc, "Target", msg);
    const auto m = chosenMeasurements(doc, 0, {"Measurement", "VISMeasurement"}, msg);
    if (m)
      sameCount(doc, *m, t, "measurements and targets", msg);
    giveAttributes(doc, map);
    *targets = handOut(targetArray, t);
    *count = static_cast<int32_t>(t.size());
    if (measurements)
      *measurements = m ? handOut(measurementArray, *m) : nullptr;
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(
    KvHandle stream, KvHandle text, const KvHandle** measurements, const KvHandle** targets, int32_t* count,
    KvHandle processParams, KvHandle map, KvHandle* message, int64_t* error) {
  thread_local std::vector<KvHandle> targetArray, measurementArray;
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    require(measurements && targets && count, KV_ERR_INVALID_PTR);
    readInto(stream, text, msg);
    const Document doc = documentOf(stream);
    const std::vector<Color> t = requireGroup(doc, "Target", msg);
    const auto m = chosenMeasurements(doc, processParams, {"Measurement"}, msg);
    if (!m)
      failWith(msg, KV_ERR_CXF_NO_DATA, "no colour group (cc:Object ObjectType) \"Measurement\"");
    sameCount(doc, *m, t, "measurements and targets", msg);
    giveAttributes(doc, map);
    *targets = handOut(targetArray, t);
    *measurements = handOut(measurementArray, *m);
    *count = static_cast<int32_t>(t.size());
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvREZDataUnMarshalFromCxf3(KvHandle stream, KvHandle text, int32_t* count,
                                             const KvHandle** targets, const KvHandle** m0, const KvHandle** m2,
                                             int32_t* grayCount, const KvHandle** grayTargets,
                                             const KvHandle** grayM0, const KvHandle** grayM2, KvHandle map,
                                             KvHandle* message, int64_t* error) {
  thread_local std::vector<KvHandle> a[6];
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    require(count && targets && m0 && m2 && grayCount && grayTargets && grayM0 && grayM2, KV_ERR_INVALID_PTR);
    readInto(stream, text, msg);
    const Document doc = documentOf(stream);
    const std::vector<Color> t = requireGroup(doc, "Target", msg), u = requireGroup(doc, "UVMeasurement", msg),
                             v = requireGroup(doc, "VISMeasurement", msg), gt = requireGroup(doc, "GrayTarget", msg),
                             gu = requireGroup(doc, "GrayUVMeasurement", msg),
                             gv = requireGroup(doc, "GrayVISMeasurement", msg);
    sameCount(doc, u, t, "M0 measurements and targets", msg);
    sameCount(doc, v, t, "M2 measurements and targets", msg);
    sameCount(doc, gu, gt, "grey M0 measurements and grey targets", msg);
    sameCount(doc, gv, gt, "grey M2 measurements and grey targets", msg);
    giveAttributes(doc, map);
    *targets = handOut(a[0], t);
    *m0 = handOut(a[1], u);
    *m2 = handOut(a[2], v);
    *grayTargets = handOut(a[3], gt);
    *grayM0 = handOut(a[4], gu);
    *grayM2 = handOut(a[5], gv);
    *count = static_cast<int32_t>(t.size());
    *grayCount = static_cast<int32_t>(gt.size());
    return uint8_t{1};
  });
}

KV_EXPORT KvHandle KvPrinterQAWorkflowMarshalToCxf3(int32_t wedgeCount, const KvHandle* wedgeTargets,
                                                    const KvHandle* wedgeM2, int32_t referenceCount,
                                                    const KvHandle* referenceTargets, const KvHandle* referenceM2,
                                                    KvHandle map, KvHandle* message, int64_t* error) {
  return withMessage<int64_t>(error, message, 0, [&](std::string& msg) {
    if (wedgeCount < 0 || referenceCount < 0)
      failWith(msg, KV_ERR_BAD_PARAMETER, "negative patch count");
    Document doc = newDocument();
    addGroup(doc, "WedgeTarget", wedgeTargets, wedgeCount, msg);
    addGroup(doc, "WedgeMeasurement", wedgeM2, wedgeCount, msg);
    addGroup(doc, "ReferenceTarget", referenceTargets, referenceCount, msg);
    addGroup(doc, "ReferenceMeasurement", referenceM2, referenceCount, msg);
    addAttributes(doc, map, msg);
    return textHandle(doc);
  });
}

KV_EXPORT uint8_t KvPrinterQAWorkflowUnMarshalFromCxf3(KvHandle stream, KvHandle text, int32_t* wedgeCount,
                                                       const KvHandle** wedgeTargets, const KvHandle** wedgeM2,
                                                       int32_t* referenceCount, const KvHandle** referenceTargets,
                                                       const KvHandle** referenceM2, KvHandle map,
                                                       KvHandle* message, int64_t* error) {
  thread_local std::vector<KvHandle> a[4];
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    require(wedgeCount && wedgeTargets && wedgeM2 && referenceCount && referenceTargets && referenceM2,
            KV_ERR_INVALID_PTR);
    readInto(stream, text, msg);
    const Document doc = documentOf(stream);
    auto optional = [&](const char* group) {
      return doc.hasGroup(group) ? groupColors(doc, group) : std::vector<Color>{};
    };
    const std::vector<Color> wt = optional("WedgeTarget"), wm = optional("WedgeMeasurement"),
                             rt = optional("ReferenceTarget"), rm = optional("ReferenceMeasurement");
    if (wt.empty() && rt.empty())
      failWith(msg, KV_ERR_CXF_NO_DATA, "no colour group \"WedgeTarget\" or \"ReferenceTarget\"");
    sameCount(doc, wm, wt, "wedge measurements and targets", msg);
    sameCount(doc, rm, rt, "reference measurements and targets", msg);
    giveAttributes(doc, map);
    *wedgeTargets = handOut(a[0], wt);
    *wedgeM2 = handOut(a[1], wm);
    *referenceTargets = handOut(a[2], rt);
    *referenceM2 = handOut(a[3], rm);
    *wedgeCount = static_cast<int32_t>(wt.size());
    *referenceCount = static_cast<int32_t>(rt.size());
    return uint8_t{1};
  });
}

KV_EXPORT KvHandle KvAmbientDataMarshalToCxf3(int32_t count, const KvHandle* colors, KvHandle displayParams,
                                              KvHandle* message, int64_t* error) {
  return withMessage<int64_t>(error, message, 0, [&](std::string& msg) {
    if (count <= 0)
      failWith(msg, KV_ERR_BAD_PARAMETER, "no ambient measurement");
    Document doc = newDocument();
    addGroup(doc, "AmbientMeasurement", colors, count, msg);
    if (displayParams != 0)
      doc.displayParams = *handles().get<DisplayParams>(displayParams);
    return textHandle(doc);
  });
}

KV_EXPORT uint8_t KvAmbientDataUnmarshalFromCxf3(KvHandle stream, KvHandle text, const KvHandle** colors,
                                                 int32_t* count, KvHandle* displayParams, KvHandle* message,
                                                 int64_t* error) {
  thread_local std::vector<KvHandle> array;
  return withMessage<uint8_t>(error, message, 0, [&](std::string& msg) {
    require(colors && count, KV_ERR_INVALID_PTR);
    readInto(stream, text, msg);
    const Document doc = documentOf(stream);
    const std::vector<Color> c = requireGroup(doc, "AmbientMeasurement", msg);
    const KvHandle p =
        displayParams && doc.displayParams ? handles().add(std::make_shared<DisplayParams>(*doc.displayParams)) : 0;
    *colors = handOut(array, c);
    *count = static_cast<int32_t>(c.size());
    if (displayParams)
      *displayParams = p;
    return uint8_t{1};
  });
}

KV_EXPORT KvHandle KvDisplayDataMarshalToCxf3(int32_t firstCount, const KvHandle* firstEmissive,
                                              const KvHandle* firstTargets, int32_t secondCount,
                                              const KvHandle* secondEmissive, const KvHandle* secondTargets,
                                              KvHandle displayParams, KvHandle* message, int64_t* error) {
  return withMessage<int64_t>(error, message, 0, [&](std::string& msg) {
    if (firstCount <= 0 || secondCount < 0)
      failWith(msg, KV_ERR_BAD_PARAMETER, "no display patches");
    Document doc = newDocument();
    addGroup(doc, "Target", firstTargets, firstCount, msg);
    if (firstEmissive)
      addGroup(doc, "Measurement", firstEmissive, firstCount, msg);
    if (secondTargets)
      addGroup(doc, "Target2", secondTargets, secondCount, msg);
    if (secondEmissive)
      addGroup(doc, "Measurement2", secondEmissive, secondCount, msg);
    addProfileParams(doc, displayParams);
    return textHandle(doc);
  });
}
