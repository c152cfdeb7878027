#pragma once
// Device links from two measured conditions: each side's chart is fitted
// with the printer model, every node of the link's input grid is read
// through the input side's model, mapped into the output side's gamut and
// separated by the output side's inversion.

#include "creator/ProfileBuilder.h"
#include "links/LinkParams.h"
#include "namevaluemap/NameValueMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::links {

// The link's table: grid^n nodes (first input channel slowest), each the
// output channels encoded 0..65535.
struct LinkTable {
  int inputs = 4, outputs = 4, grid = 17;
  std::vector<uint16_t> nodes;
};

// Throws vantor::Error (KV_ERR_NOT_PRESENT for a side without data,
// KV_ERR_BAD_VALUE for a chart that cannot be modelled) and
// creator::Cancelled. Reports progress 0..0.9.
LinkTable computeLink(const Settings& settings, const creator::BuildContext& context);

// The ICC device link of a table ('link' class, creator "kvcm", AToB0),
// with `meta` in its metadata dictionary; `description` names it. Throws
// vantor::Error.
std::vector<uint8_t> linkIccBytes(const Settings& settings, const LinkTable& table, const NameValuePairs& meta,
                                  const std::string& description);

} // namespace vantor::links
