#pragma once
// The machine's processor family as the program's choices need it.

#include <QString>

// "x86_64" or "arm64"; empty when the processor is neither or unknown.
QString machineArchitecture();
