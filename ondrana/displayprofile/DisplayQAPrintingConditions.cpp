/*
 * Lists the printing conditions of a standard target from the front of one fixed table: targets 0
 * and 2 take the first three names, 1 and 3 take them all. A key is the name's place in the table,
 * so the press standards must stay first, and a name inserted midway shifts the keys after it.
 */
#include "displayprofile/DisplayQAPrintingConditions.h"

namespace {

// In listing order; "FOGRA9S" comes between the 47 and 48 conditions.
const char* const kPrintingConditions[] = {
    "GRACoL 2006 Coated 1", "SWOP 2006 Coated 3", "SWOP 2006 Coated 5", "FOGRA31L", "FOGRA32L", "FOGRA33L",
    "FOGRA34L",             "FOGRA35L",           "FOGRA36L",           "FOGRA37L", "FOGRA38L", "FOGRA39L",
    "FOGRA40L",             "FOGRA41L",           "FOGRA42L",           "FOGRA43L", "FOGRA44L", "FOGRA45L",
    "FOGRA46L",             "FOGRA47L",           "FOGRA9S",            "FOGRA48L", "FOGRA49L", "FOGRA50L",
    "FOGRA51",              "FOGRA52",
};
// Counted from the table, so a name added there is listed without a further change; 26 names give
// keys 0 to 25.
constexpr int kPrintingConditionCount = int(sizeof(kPrintingConditions) / sizeof(kPrintingConditions[0]));
// The American press standards only.
constexpr int kPressStandardCount = 3;

}  // namespace

QMap<int, QString> printingConditionNames(int standardIndex) {
  int count = 0;
  switch (standardIndex) {
    case 0:
    case 2:
      count = kPressStandardCount;
      break;
    case 1:
    case 3:
      count = kPrintingConditionCount;
      break;
    default:
      break;
  }
  QMap<int, QString> names;
  for (int key = 0; key < count; ++key)
    names.insert(key, QString::fromLatin1(kPrintingConditions[key]));
  return names;
}
