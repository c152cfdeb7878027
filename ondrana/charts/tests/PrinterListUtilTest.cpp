#include "PrinterListUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterListUtil, AnswersForTheListedPrintersInTheirOrder) {
  PrinterListUtil::setPrinters({{"Studio Proofer", "Proof RIP", true, false},
                                {"Office Laser", "Generic PostScript", false, true}});
  const QList<PrinterListEntry>& printers = PrinterListUtil::printers();
  ASSERT_EQ(printers.size(), 2);
  EXPECT_EQ(printers[0].name, "Studio Proofer");
  EXPECT_EQ(printers[1].name, "Office Laser");
  const std::pair<const char*, bool> cases[] = {
      {"Studio Proofer", true}, {"Office Laser", false}, {"studio proofer", false}, {"", false}, {"Gone", false}};
  for (const auto& [name, cmyk] : cases) EXPECT_EQ(PrinterListUtil::isCMYKPrinter(QLatin1String(name)), cmyk) << name;
}

TEST(PrinterListUtil, AnEmptyListHasNoCmykPrinter) {
  PrinterListUtil::setPrinters({});
  EXPECT_TRUE(PrinterListUtil::printers().isEmpty());
  EXPECT_FALSE(PrinterListUtil::isCMYKPrinter(QStringLiteral("Studio Proofer")));
}

} // namespace
