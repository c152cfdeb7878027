// Device links opened for reading: the link's first curves and the rest of
// its table, each evaluated through LittleCMS at the points asked for.

#include "links/LinkReading.h"

#include "VantorProfiling.h"
#include "core/Errors.h"
#include "inklimits/InkLimit.h"
#include "profiles/IccFile.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <lcms2_plugin.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vantor {

namespace {

// More nodes than any table the engine builds (33 per axis of four inputs is
// 1,185,921) by a wide margin; a header asking for more is damaged.
constexpr uint64_t kMaxLinkNodes = uint64_t{1} << 24;
// Nodes per axis where the rest of a link has no table of its own.
constexpr int32_t kSampledGrid = 17;

// Header fields are taken as numbers: a damaged header may hold any value,
// which LittleCMS's enumeration types cannot represent.
int32_t linkSpaceCode(uint32_t sig) {
  // Both signature families of a multi-ink space, MCHn and nCLR, give the same code. A signature
  // not listed, Lab for example, gives KV_CS_NONE, which sideAgrees accepts for tables of any
  // channel count.
  switch (sig) {
    case cmsSigRgbData: return KV_CS_RGB;
    case cmsSigCmykData: return KV_CS_CMYK;
    case cmsSigMCH5Data: case cmsSig5colorData: return KV_CS_5COLOR;
    case cmsSigMCH6Data: case cmsSig6colorData: return KV_CS_6COLOR;
    case cmsSigMCH7Data: case cmsSig7colorData: return KV_CS_7COLOR;
    case cmsSigMCH8Data: case cmsSig8colorData: return KV_CS_8COLOR;
    default: return KV_CS_NONE;
  }
}

// The owners made with this free their pipeline on every early exit. They have to go out of scope
// while lcmsLock is still held, so readLinkBytes declares its lock before them.
struct PipelineFree {
  void operator()(cmsPipeline* p) const { cmsPipelineFree(p); }
};
using PipelineOwner = std::unique_ptr<cmsPipeline, PipelineFree>;

// A new pipeline of copies of the stages [from, to) of `lut`.
PipelineOwner copyStages(cmsContext ctx, cmsUInt32Number in, cmsUInt32Number out, cmsStage* from, cmsStage* to) {
  // The stages are duplicated because the originals belong to the profile and go when it is
  // closed. An empty range gives a pipeline without stages, which hands its input through
  // unchanged.
  PipelineOwner p(cmsPipelineAlloc(ctx, in, out));
  require(p != nullptr, KV_ERR_MEM_ALLOC);
  for (cmsStage* st = from; st != to; st = cmsStageNext(st)) {
    cmsStage* copy = cmsStageDup(st);
    require(copy != nullptr, KV_ERR_NOT_VALID_ICC);
    if (!cmsPipelineInsertStage(p.get(), cmsAT_END, copy)) {
      cmsStageFree(copy);
      fail(KV_ERR_NOT_VALID_ICC);
    }
  }
  // LittleCMS derives a pipeline's channel counts from its first and last stages as they are
  // inserted, so this tests the copied run against the counts the caller counted on.
  require(cmsPipelineInputChannels(p.get()) == in && cmsPipelineOutputChannels(p.get()) == out,
          KV_ERR_NOT_VALID_ICC);
  return p;
}

// Nodes per axis of the first colour table among the stages, else the
// sampled grid.
int32_t gridOf(const cmsPipeline* rest, cmsUInt32Number inputs) {
  for (cmsStage* st = cmsPipelineGetPtrToFirstStage(rest); st; st = cmsStageNext(st)) {
    if (cmsStageType(st) != cmsSigCLutElemType)
      continue;
    const auto* data = static_cast<const _cmsStageCLutData*>(cmsStageData(st));
    require(data != nullptr && data->Params != nullptr, KV_ERR_NOT_VALID_ICC);
    // Axes may differ in their node counts, and the largest one wins: 33, 17 and 17 nodes give a
    // grid of 33. Such a table is uneven, so readLinkBytes leaves it to be evaluated by
    // interpolation.
    cmsUInt32Number most = 0;
    for (cmsUInt32Number i = 0; i < inputs && i < MAX_INPUT_DIMENSIONS; ++i)
      most = std::max(most, data->Params->nSamples[i]);
    // linkRenderedData divides by grid - 1, so a grid of one node must not get through.
    require(most >= 2, KV_ERR_NOT_VALID_ICC);
    return static_cast<int32_t>(most);
  }
  return kSampledGrid;
}

// A side the header names must have the table's channels.
bool sideAgrees(int32_t code, cmsUInt32Number channels) {
  // A header naming CMYK over a table of three channels fails here, as 4 differs from 3. RGB is
  // counted here by hand and the other spaces by inkCount.
  const int inks = code == KV_CS_RGB ? 3 : inkCount(code);
  return code == KV_CS_NONE || static_cast<cmsUInt32Number>(inks) == channels;
}

// Infinities and NaN become 0 before the clamp, which would let NaN through. An infinite value
// therefore reads as 0, not as 1.
double unit(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }


} // namespace

// The link owns its three pipelines as raw pointers. This runs wherever the last shared_ptr is
// dropped, which can be at the end of a query that outlived KvLinkClose, so it takes the LittleCMS
// lock itself.
OpenLink::~OpenLink() {
  auto lock = lcmsLock();
  if (curves)
    cmsPipelineFree(curves);
  if (rest)
    cmsPipelineFree(rest);
  if (tail)
    cmsPipelineFree(tail);
}

std::shared_ptr<OpenLink> readLinkBytes(const std::vector<uint8_t>& bytes) {
  // An ICC header is 128 bytes and the tag count after it 4, so the fixed offsets read below lie
  // within the buffer. In a link, the field at 20, otherwise the connection space, names the
  // output.
  require(bytes.size() >= 132, KV_ERR_NOT_VALID_ICC);
  require(readU32(bytes.data() + 12) == cmsSigLinkClass, KV_ERR_NOT_VALID_ICC);
  const uint32_t inSig = readU32(bytes.data() + 16);
  const uint32_t outSig = readU32(bytes.data() + 20);
  // Declared ahead of the profile and pipeline owners, so that it is released after they have
  // freed their LittleCMS objects, on failure too.
  auto lock = lcmsLock();
  cmsHPROFILE h = openProfileBytes(bytes);
  std::unique_ptr<void, decltype(&cmsCloseProfile)> profile(h, &cmsCloseProfile);
  // Channel counts come from the table itself; the header's spaces only name them.
  const auto* lut = static_cast<const cmsPipeline*>(cmsReadTag(h, cmsSigAToB0Tag));
  require(lut != nullptr, KV_ERR_NOT_VALID_ICC);
  const cmsUInt32Number inputs = cmsPipelineInputChannels(lut);
  const cmsUInt32Number outputs = cmsPipelineOutputChannels(lut);
  // These bounds also size the stack arrays that linkInputCurves and linkRenderedData evaluate
  // into.
  require(inputs >= 1 && inputs <= MAX_INPUT_DIMENSIONS && outputs >= 1 && outputs <= cmsMAXCHANNELS,
          KV_ERR_NOT_VALID_ICC);
  require(sideAgrees(linkSpaceCode(inSig), inputs) && sideAgrees(linkSpaceCode(outSig), outputs),
          KV_ERR_NOT_VALID_ICC);
  const cmsContext ctx = cmsGetProfileContextID(h);
  cmsStage* first = cmsPipelineGetPtrToFirstStage(lut);
  PipelineOwner curves;
  cmsStage* restStart = first;
  // A leading curve set is split off so that its curves can be sampled on their own. Without one,
  // curves stays null, linkInputCurves answers the identity and the rest holds every stage.
  if (first && cmsStageType(first) == cmsSigCurveSetElemType) {
    curves = copyStages(ctx, inputs, inputs, first, cmsStageNext(first));
    restStart = cmsStageNext(first);
  }
  PipelineOwner rest = copyStages(ctx, inputs, outputs, restStart, nullptr);
  const int32_t grid = gridOf(rest.get(), inputs);
  uint64_t nodes = 1;
  for (cmsUInt32Number i = 0; i < inputs; ++i)
    nodes *= static_cast<uint64_t>(grid);
  require(nodes * outputs <= kMaxLinkNodes * 4, KV_ERR_NOT_VALID_ICC);
  // A leading table with the same nodes on every axis is read as stored.
  std::vector<float> nodeValues;
  cmsUInt32Number nodeChannels = 0;
  // Stays null unless the stored nodes are taken below. linkRenderedData chooses its path by this
  // pointer, so it has to be set together with nodeValues and nodeChannels.
  PipelineOwner tail;
  cmsStage* table = cmsPipelineGetPtrToFirstStage(rest.get());
  // Only a table that comes first in the rest has nodes lying on the link's own inputs. After a
  // matrix, say, its nodes belong to other coordinates and the whole rest is evaluated instead.
  if (table && cmsStageType(table) == cmsSigCLutElemType) {
    const auto* data = static_cast<const _cmsStageCLutData*>(cmsStageData(table));
    bool even = true;
    for (cmsUInt32Number i = 0; i < inputs; ++i)
      even = even && data->Params->nSamples[i] == static_cast<cmsUInt32Number>(grid);
    nodeChannels = cmsStageOutputChannels(table);
    // linkRenderedData reads nodeChannels values at node * nodeChannels without a further check,
    // so the stored count has to match the grid exactly.
    if (even && static_cast<uint64_t>(data->nEntries) == nodes * nodeChannels) {
      nodeValues.resize(data->nEntries);
      for (cmsUInt32Number i = 0; i < data->nEntries; ++i)
        nodeValues[i] = data->HasFloatValues ? data->Tab.TFloat[i] : static_cast<float>(data->Tab.T[i] / 65535.0);
      // When the table is the last stage this is a pipeline without stages, not null, and the node
      // values pass through it as they are.
      tail = copyStages(ctx, nodeChannels, outputs, cmsStageNext(table), nullptr);
    }
  }
  auto link = std::make_shared<OpenLink>(linkSpaceCode(inSig), linkSpaceCode(outSig), curves.get(), rest.get(), grid,
                                         std::move(nodeValues), nodeChannels, tail.get());
  // The owners let go only once the link exists. If building it threw, they would still free the
  // pipelines.
  curves.release();
  rest.release();
  tail.release();
  return link;
}

// All channels are fed the same position, which samples every curve in one evaluation because a
// curve set treats its channels separately. With four inputs the result has 1024 values, and
// channel 2 at point 128 is element 128 * 4 + 2 = 514.
std::vector<double> linkInputCurves(const OpenLink& link) {
  const cmsUInt32Number n = cmsPipelineInputChannels(link.rest);
  std::vector<double> values(static_cast<size_t>(kLinkCurvePoints) * n);
  float in[cmsMAXCHANNELS] = {}, out[cmsMAXCHANNELS] = {};
  for (int k = 0; k < kLinkCurvePoints; ++k) {
    const float x = static_cast<float>(k) / (kLinkCurvePoints - 1);
    std::fill(in, in + n, x);
    if (link.curves)
      cmsPipelineEvalFloat(in, out, link.curves);
    else
      std::copy(in, in + n, out);
    for (cmsUInt32Number c = 0; c < n; ++c)
      values[static_cast<size_t>(k) * n + c] = unit(out[c]);
  }
  return values;
}

std::vector<double> linkRenderedData(const OpenLink& link) {
  const cmsUInt32Number inputs = cmsPipelineInputChannels(link.rest);
  const cmsUInt32Number outputs = cmsPipelineOutputChannels(link.rest);
  size_t nodes = 1;
  for (cmsUInt32Number i = 0; i < inputs; ++i)
    nodes *= static_cast<size_t>(link.grid);
  std::vector<double> values(nodes * outputs);
  // The node's index in each axis, the last input fastest.
  std::vector<int32_t> index(inputs, 0);
  float in[MAX_INPUT_DIMENSIONS] = {}, out[cmsMAXCHANNELS] = {};
  // The stored nodes follow the same order as the result, last input fastest, so node 2 of a table
  // with four channels is simply floats 8 to 11. Only the stages after the table still have to be
  // run.
  if (link.tail) {
    for (size_t node = 0; node < nodes; ++node) {
      cmsPipelineEvalFloat(link.nodes.data() + node * link.nodeChannels, out, link.tail);
      double* dst = values.data() + node * outputs;
      for (cmsUInt32Number c = 0; c < outputs; ++c)
        dst[c] = unit(out[c]);
    }
    return values;
  }
  const float step = 1.0f / static_cast<float>(link.grid - 1);
  for (size_t node = 0; node < nodes; ++node) {
    // The last node is set to exactly 1, since a multiple of the rounded float step may miss it
    // slightly.
    for (cmsUInt32Number i = 0; i < inputs; ++i)
      in[i] = index[i] == link.grid - 1 ? 1.0f : static_cast<float>(index[i]) * step;
    cmsPipelineEvalFloat(in, out, link.rest);
    double* dst = values.data() + node * outputs;
    for (cmsUInt32Number c = 0; c < outputs; ++c)
      dst[c] = unit(out[c]);
    // Counts up like an odometer. On a grid of 17 with four inputs, 0,0,0,16 is followed by
    // 0,0,1,0: the last axis returns to 0 and the carry moves one axis to the left.
    for (int i = static_cast<int>(inputs) - 1; i >= 0; --i) {
      if (++index[static_cast<size_t>(i)] < link.grid)
        break;
      index[static_cast<size_t>(i)] = 0;
    }
  }
  return values;
}

// Runs the same reading and evaluation as the exported calls, but without a handle. The sizes are
// tested so that both answers are really worked out.
int64_t exerciseLinkBytes(const uint8_t* data, size_t size) {
  int64_t error = 0;
  guarded<int>(&error, 0, [&] {
    const std::shared_ptr<OpenLink> link = readLinkBytes(std::vector<uint8_t>(data, data + size));
    require(linkInputCurves(*link).size() > 0, KV_ERR_BAD_VALUE);
    require(linkRenderedData(*link).size() > 0, KV_ERR_BAD_VALUE);
    return 0;
  });
  return error;
}

extern "C" {

KV_EXPORT KvHandle KvLinkOpen(KvHandle path, int64_t* error) {
  return guarded<KvHandle>(error, 0, [&] {
    const std::string file = stringText(path);
    require(!file.empty(), KV_ERR_FILE_OPEN);
    return handles().add(readLinkBytes(readFile(file, kMaxProfileBytes)));
  });
}

// A query already running holds its own shared_ptr, so the pipelines live until it ends. Pointers
// handed out by the two data calls end with the link.
KV_EXPORT uint8_t KvLinkClose(KvHandle link, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(handles().release(link, Kind::Link), KV_ERR_INVALID_HANDLE);
    return uint8_t{1};
  });
}

// KV_CS_NONE is the answer both on failure and for a space without a code, so the caller has to
// look at the error to tell them apart.
KV_EXPORT int32_t KvGetLinkInputColorSpace(KvHandle link, int64_t* error) {
  return guarded<int32_t>(error, KV_CS_NONE, [&] { return handles().get<OpenLink>(link)->inputSpace; });
}

KV_EXPORT int32_t KvGetLinkOutputColorSpace(KvHandle link, int64_t* error) {
  return guarded<int32_t>(error, KV_CS_NONE, [&] { return handles().get<OpenLink>(link)->outputSpace; });
}

KV_EXPORT uint8_t KvGetLinkInputCurve(KvHandle link, const double** values, int64_t* count, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(values != nullptr && count != nullptr, KV_ERR_INVALID_PTR);
    const std::shared_ptr<OpenLink> open = handles().get<OpenLink>(link);
    std::vector<double> curves = linkInputCurves(*open);
    // The curves are worked out before the lock is taken, which then covers only the exchange and
    // the pointers. The caller reads the link's own vector, so its values must be copied before
    // curves are asked for again on this link.
    std::lock_guard<std::mutex> guard(open->answerLock);
    open->curveAnswer = std::move(curves);
    *values = open->curveAnswer.data();
    *count = static_cast<int64_t>(open->curveAnswer.size());
    return uint8_t{1};
  });
}

// The count is of single values, not nodes: a grid of 17 from four inputs to four outputs gives
// 83,521 * 4 = 334,084. The table has its own vector, so asking for curves leaves this pointer
// valid.
KV_EXPORT uint8_t KvGetLinkRenderedData(KvHandle link, const double** values, int64_t* count,
                                        int32_t* gridPoints, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(values != nullptr && count != nullptr && gridPoints != nullptr, KV_ERR_INVALID_PTR);
    const std::shared_ptr<OpenLink> open = handles().get<OpenLink>(link);
    std::vector<double> table = linkRenderedData(*open);
    std::lock_guard<std::mutex> guard(open->answerLock);
    open->tableAnswer = std::move(table);
    *values = open->tableAnswer.data();
    *count = static_cast<int64_t>(open->tableAnswer.size());
    *gridPoints = open->grid;
    return uint8_t{1};
  });
}

} // extern "C"

} // namespace vantor
