#pragma once
// The module ConfigurationUtilities: the product configuration of the user's
// region among the program's resources.

#include <QString>

namespace ConfigurationUtilities {

// "EU" or "NA"; empty until start-up has read the preference "userregion".
extern QString currentRegion;

// Sets currentRegion from the user preference "userregion" ("EU" when empty).
void loadCurrentRegion();

// The sub-folder of "versions" whose second blank-separated word is the
// region (letter case ignored); empty when there is none.
QString getConfigurationFolder();

} // namespace ConfigurationUtilities
