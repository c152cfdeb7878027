/*
 * Destroying a group also destroys its nested groups, not its bands.
 */
#include "ReportGroup.h"

#include "ReportSection.h"

namespace Reports {

ReportGroup::ReportGroup(const QString& name) : name_(name) {}

ReportGroup::~ReportGroup() = default;

} // namespace Reports
