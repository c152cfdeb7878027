#pragma once
// The colour engine's version as the information windows show it.

#include <QString>

// "major.minor.revision.build" of the engine, trimmed; the engine's build
// date goes to the debug output. Empty when the engine cannot be reached.
QString productVersionText();
