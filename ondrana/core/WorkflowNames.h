#pragma once
// The names workflow files and settings carry for the workflow kinds and
// steps. Kinds and steps without a name have none (empty); a name that is
// none of them reads as Unknown.

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QString>

namespace WorkflowNames {

QString typeName(WorkflowKind kind);
QString stepName(Step step);
WorkflowKind typeForName(const QString& name);
Step stepForName(const QString& name);

} // namespace WorkflowNames
