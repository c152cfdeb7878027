#pragma once
// The names workflow files and settings carry for the workflow kinds and
// steps. Kinds and steps without a name have none (empty); a name that is
// none of them reads as 0.

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QString>

namespace WorkflowNames {

QString typeName(int type);
QString stepName(int step);
int typeForName(const QString& name);
int stepForName(const QString& name);

} // namespace WorkflowNames
