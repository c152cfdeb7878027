/*
 * Checks the three choice tables of the shared PrinterTypes object: their key ranges, their end
 * texts, and that callers get the same maps each time.
 */
#include "core/PrinterTypes.h"

#include <gtest/gtest.h>

TEST(PrinterTypes, ThreeTablesFilledOnceEach) {
  PrinterTypes* types = PrinterTypes::instance();
  EXPECT_EQ(types, PrinterTypes::instance());
  EXPECT_STREQ(types->metaObject()->className(), "PrinterTypes");
  struct Case {
    // Held by reference, so that the address comparison at the end sees the real map and not a
    // copy.
    const QMap<int, QString>& table;
    int first, last;
    const char* firstText;
    const char* lastText;
  };
  const Case cases[] = {
      {types->getPrintingProcesses(), 0, 11, "Not specified (default)", "Flexographic printing"},
      {types->getPaperTypes(), 0, 14, "Not Specified (default)", "Super calandered(SC) | uncoated"},
      {types->getMediaTypes(), -1, 2, "Not Specified (default)", "Textile Media"},
  };
  for (const Case& c : cases) {
    // Together with the first and last key this proves there are no gaps: keys -1 to 2 need
    // exactly four entries.
    EXPECT_EQ(c.table.size(), c.last - c.first + 1);
    EXPECT_EQ(c.table.firstKey(), c.first);
    EXPECT_EQ(c.table.lastKey(), c.last);
    EXPECT_EQ(c.table.first(), QLatin1String(c.firstText));
    EXPECT_EQ(c.table.last(), QLatin1String(c.lastText));
  }
  EXPECT_EQ(types->getPaperTypes().value(9), "Light weight coated(LWC) | matte");
  // The shared map itself on every call.
  EXPECT_EQ(&types->getMediaTypes(), &types->getMediaTypes());
  EXPECT_EQ(&types->getPrintingProcesses(), &cases[0].table);
}
