#pragma once
// The illuminant's name as the analysis reports print it: "D50" for 0,
// "D65" for 2; any other value keeps the name given last (empty before the
// first). One text for the whole program.

#include <QString>

QString& reportIlluminantName(int illuminant);
