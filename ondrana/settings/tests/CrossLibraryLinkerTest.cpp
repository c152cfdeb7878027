/*
 * Checks the delta E and density status tables, and the registry that lets a name stand for one
 * shared object. mappedValue() registers a pointer under a name on first use and afterwards
 * returns that first pointer, whatever is passed in. The lookup is static and works on whichever
 * registry is current, so switching registries changes what a name resolves to.
 */
#include "settings/CrossLibraryLinker.h"
#include "core/DensityStatusNames.h"
#include "core/tests/TranslatorSupport.h"

#include <gtest/gtest.h>

TEST(MeasurementTables, DeltaEAndDensity) {
  const QMap<int, QString>& formulas = CrossLibraryLinker::deltaEFormulaNames;
  EXPECT_FALSE(formulas.contains(2));
  EXPECT_EQ(formulas.size(), 7);
  // The three bytes are UTF-8 for U+2206, the increment sign, not the Greek capital delta. The
  // literal is split because E is a hex digit and would otherwise be read as part of the last
  // escape.
  EXPECT_EQ(formulas.value(5), QString::fromUtf8("\xE2\x88\x86" "E 2000(1:1:1)"));
  EXPECT_EQ(formulas.value(0).at(0).unicode(), 0x2206);
  EXPECT_EQ(formulas.value(6), QString::fromUtf8("Japan Color (\xE2\x88\x86" "E76)"));
  // Positions outside the table, here 8 and -1, both give 29. Position 7 has a value, 21, although
  // the names below have no entry for it.
  const std::pair<int, int> status[] = {{0, 26}, {1, 27}, {2, 28}, {3, 24}, {4, 25},
                                        {5, 22}, {6, 23}, {7, 21}, {8, 29}, {-1, 29}};
  for (const auto& [position, space] : status)
    EXPECT_EQ(DensityStatusNames::densityStatusForIndex(position), space) << position;
  InstalledTranslator translator;
  const QMap<int, QString>& names = DensityStatusNames::densityStatusNames();
  EXPECT_EQ(names.size(), 7);
  EXPECT_FALSE(names.contains(7));
  EXPECT_EQ(names.value(0), QStringLiteral("Status T"));
  EXPECT_EQ(names.value(5), QStringLiteral("«Type 1»"));
}

TEST(CrossLibraryLinker, FirstRegisteredObjectWins) {
  CrossLibraryLinker linker;
  CrossLibraryLinker::useOwnRegistry();
  int first = 1, second = 2;
  EXPECT_EQ(CrossLibraryLinker::mappedValue("PathHandler", &first), &first);
  EXPECT_EQ(CrossLibraryLinker::mappedValue("PathHandler", &second), &first);
  // A null pointer does not claim the name, so the next non-null object still can.
  EXPECT_EQ(CrossLibraryLinker::mappedValue("Empty", nullptr), nullptr);
  EXPECT_EQ(CrossLibraryLinker::mappedValue("Empty", &second), &second);
  EXPECT_EQ(CrossLibraryLinker::mappedValue("Empty", &first), &second);
}

TEST(CrossLibraryLinker, AnotherRegistryHidesTheOwnOne) {
  CrossLibraryLinker linker;
  int own = 1, other = 2;
  CrossLibraryLinker::mappedValue("Name", &own);
  CrossLibraryLinker::Registry* ownRegistry = linker.registry();
  CrossLibraryLinker::Registry elsewhere;
  linker.setRegistry(&elsewhere);
  EXPECT_EQ(linker.registry(), &elsewhere);
  EXPECT_EQ(CrossLibraryLinker::mappedValue("Name", &other), &other);
  linker.setRegistry(ownRegistry);
  // The own registry kept its entry while it was hidden, so the new pointer is ignored.
  EXPECT_EQ(CrossLibraryLinker::mappedValue("Name", &other), &own);
  EXPECT_EQ(elsewhere.at("Name"), &other);
}

TEST(CrossLibraryLinker, UsableBeforeSetUp) {
  int value = 7;
  EXPECT_EQ(CrossLibraryLinker::mappedValue("Early", &value), &value);
}
