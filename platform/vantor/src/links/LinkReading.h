#pragma once
// A device link opened for reading: its two colour spaces, its first curves
// and the rest of its table, evaluated through LittleCMS.

#include "core/Handles.h"

#include <lcms2.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace vantor {

class OpenLink : public TypedObject<Kind::Link> {
 public:
  OpenLink(int32_t inputSpace, int32_t outputSpace, cmsPipeline* curves, cmsPipeline* rest, int32_t grid,
           std::vector<float> nodes, cmsUInt32Number nodeChannels, cmsPipeline* tail)
      : inputSpace(inputSpace), outputSpace(outputSpace), curves(curves), rest(rest), grid(grid),
        nodes(std::move(nodes)), nodeChannels(nodeChannels), tail(tail) {}
  ~OpenLink() override;
  OpenLink(const OpenLink&) = delete;
  OpenLink& operator=(const OpenLink&) = delete;

  const int32_t inputSpace;   // KV_CS_* of the input, KV_CS_NONE for others
  const int32_t outputSpace;  // likewise of the output
  cmsPipeline* const curves;  // the link's first curve stage alone, null when it has none
  cmsPipeline* const rest;    // every stage after it
  const int32_t grid;         // nodes per input axis of the rest
  // When the rest starts with a table of `grid` nodes on every axis: its
  // node values (0..1, nodeChannels each) and the stages after it. The
  // nodes are taken as stored: evaluating the table at a node's position
  // would interpolate, as 16-bit positions do not fall on most grids' nodes.
  const std::vector<float> nodes;
  const cmsUInt32Number nodeChannels;
  cmsPipeline* const tail;

  // The last answers handed out, kept until the next ask or the close.
  std::mutex answerLock;
  std::vector<double> curveAnswer, tableAnswer;
};

// The number of points each first curve is sampled at.
constexpr int kLinkCurvePoints = 256;

// Reads a device link from its bytes: KV_ERR_NOT_VALID_ICC for bytes that
// are no profile or no 'link' profile, or whose table LittleCMS cannot use.
std::shared_ptr<OpenLink> readLinkBytes(const std::vector<uint8_t>& bytes);

// The first curves, kLinkCurvePoints values per input channel interleaved
// by channel (0..1; identity when the link has none).
std::vector<double> linkInputCurves(const OpenLink& link);
// The rest of the link at every node of its grid, the first input slowest,
// one value (0..1) per output channel.
std::vector<double> linkRenderedData(const OpenLink& link);

// The fuzz entry point of the link reader: reads the bytes and, when they
// are a link, every answer. 0 for a usable link, else the error code.
int64_t exerciseLinkBytes(const uint8_t* data, size_t size);

} // namespace vantor
