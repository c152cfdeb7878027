#pragma once
// The names of lightings: the standard illuminants by the engine's code and
// the kinds a lighting is chosen by. Part of the option lists; here so the
// lighting record reads them without the settings folder.

#include <QMap>
#include <QString>

namespace OptionLists {

// Lighting descriptions. Standard illuminant names by engine code (1 "D50"
// .. 21 "F12"; translated, built on first use).
QMap<int, QString> standardIlluminantNames();
// The fixed names, with "Tungsten" under 6 and no D55 or D75.
QMap<int, QString> untranslatedIlluminantNames();
// The lighting kinds and actions of the lighting page: 0 standard, 1
// daylight, 2 spectrum, 3 measure, 4 from a measurement.
QMap<int, QString> illuminantChoices();
// The light-box page's choices: 2, 3 and 4 of the above.
QMap<int, QString> lightSourceChoices();

} // namespace OptionLists
