#include "charts/PrinterListUtil.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "charts/tests/ChartTestSupport.h"
#include "core/UniStringHolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// The engine's printer finder reads the printers of a file instead of the
// print server's.
class PrinterList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkpath(QStringLiteral("ppd"));
    writeText(folder.filePath("ppd/cmyk.ppd"),
              "*PPD-Adobe: \"4.3\"\n*OpenUI *ColorModel: PickOne\n"
              "*ColorModel CMYK/Colour: \"<</cupsColorSpace 6>>setpagedevice\"\n*CloseUI: *ColorModel\n");
    writeText(folder.filePath("ppd/ps.ppd"), "*PPD-Adobe: \"4.3\"\n*PSVersion: \"(3010.000) 0\"\n");
    path = folder.filePath("printers.conf");
    writeText(path, "");
    ::setenv("VDT_VANTOR_PRINTERS", QFile::encodeName(path).constData(), 1);
    ASSERT_TRUE(vdt::binder::vantor().available());
    // The process's one list starts empty for each test, also when the
    // tests run one after another in one process.
    PrinterListUtil::setPrinters({});
  }
  void TearDown() override { ::unsetenv("VDT_VANTOR_PRINTERS"); }

  void writePrinters(const QByteArray& text) { writeText(path, text); }

  QTemporaryDir folder;
  QString path;
};

const QByteArray kThreePrinters =
    "printer = Studio Proofer\ndriver = Proof RIP 5\nuri = socket://192.0.2.7:9100\nppd = ppd/cmyk.ppd\n"
    "printer = Big Proofer\ndriver = LANTERNA 7800 PS\nuri = usb://Lanterna/7800\nppd = ppd/ps.ppd\n"
    "printer = Desk Inkjet\nuri = usb://Maker/Inkjet\n";

}  // namespace

TEST_F(PrinterList, ListsTheFindersPrintersWithTheirKinds) {
  writePrinters(kThreePrinters);
  PrinterListUtil* util = PrinterListUtil::instance();
  const QList<PrinterInfo> printers = util->getPrinterList();
  ASSERT_EQ(printers.size(), 3);
  EXPECT_EQ(printers[0].printerName, "Studio Proofer");
  EXPECT_EQ(printers[0].driverName, "Proof RIP 5");
  EXPECT_TRUE(printers[0].isCMYK);
  EXPECT_FALSE(printers[0].isPostscript);
  EXPECT_FALSE(printers[1].isCMYK);
  EXPECT_TRUE(printers[1].isPostscript);
  EXPECT_TRUE(printers[2].driverName.isEmpty());
  EXPECT_EQ(util->getPrinterNames(), (QStringList{"Studio Proofer", "Big Proofer", "Desk Inkjet"}));
  EXPECT_EQ(util->getCMYKPrinterNames(), QStringList{"Studio Proofer"});
  EXPECT_EQ(util->getRGBPrinterNames(), (QStringList{"Big Proofer", "Desk Inkjet"}));
  EXPECT_EQ(util->getLanternaPrinterNames(), QStringList{"Big Proofer"});
  EXPECT_EQ(util->getLanternaPrinters().keys(), QStringList{"Big Proofer"});
  EXPECT_TRUE(util->isListedCMYKPrinter("Studio Proofer"));
  EXPECT_FALSE(util->isListedCMYKPrinter("studio proofer"));
  EXPECT_TRUE(mainLogLines().contains("INFO  1 DriverName: LANTERNA 7800 PS"));
  EXPECT_TRUE(mainLogLines().contains("INFO  2 PrinterName: Desk Inkjet"));

  // The first list that found printers stays for the run.
  writePrinters("printer = Other\n");
  EXPECT_EQ(util->getPrinterList().size(), 3);
  EXPECT_EQ(util->getNumberOfPrinters(), 1);
}

TEST_F(PrinterList, AnEmptyListAsksTheFinderAgain) {
  PrinterListUtil* util = PrinterListUtil::instance();
  EXPECT_TRUE(util->getPrinterList().isEmpty());
  EXPECT_TRUE(util->getCMYKPrinterNames().isEmpty());
  EXPECT_TRUE(util->getLanternaPrinters().isEmpty());
  EXPECT_EQ(util->getNumberOfPrinters(), 0);
  writePrinters(kThreePrinters);
  EXPECT_EQ(util->getPrinterNames().size(), 3);
  // The tests' seam replaces what the finder gave.
  PrinterListUtil::setPrinters({{"Seam Printer", "", false, true}});
  EXPECT_EQ(util->getCMYKPrinterNames(), QStringList{"Seam Printer"});
}

TEST_F(PrinterList, SinglePrinterQuestionsAskANewFinder) {
  writePrinters(kThreePrinters);
  PrinterListUtil* util = PrinterListUtil::instance();
  PrinterListUtil::setPrinters({{"Seam Printer", "", false, true}});
  EXPECT_TRUE(util->isCMYKPrinter("Studio Proofer"));
  EXPECT_FALSE(util->isCMYKPrinter("Big Proofer"));
  EXPECT_TRUE(util->isPostscriptPrinter("Big Proofer"));
  // A name the finder does not know is an error there: false.
  EXPECT_FALSE(util->isCMYKPrinter("Seam Printer"));
  EXPECT_FALSE(util->isPostscriptPrinter("Gone"));
  EXPECT_EQ(util->getPrinterNames(), QStringList{"Seam Printer"});
}

TEST_F(PrinterList, HostNameOrAddressOfAPrinter) {
  writePrinters(kThreePrinters);
  auto& engine = vdt::binder::vantor();
  int64_t error = 0;
  const int64_t finder = engine.call(VDT_FN(KvPrinterFinderObjectCreate), &error);
  ASSERT_NE(finder, 0);
  UniStringHolder proofer(QStringLiteral("Studio Proofer"));
  const int64_t prooferName = proofer.handle();
  EXPECT_EQ(PrinterListUtil::instance()->getHostNameOrIPAddress(false, finder, prooferName), "192.0.2.7");
  EXPECT_TRUE(mainLogLines().contains("INFO  Printer: Studio Proofer -> IP address: 192.0.2.7"));
  UniStringHolder inkjet(QStringLiteral("Desk Inkjet"));
  EXPECT_TRUE(PrinterListUtil::instance()->getHostNameOrIPAddress(true, finder, inkjet.handle()).isEmpty());
  bool logged = false;
  for (const QString& line : mainLogLines())
    logged = logged || line.contains("Failed to get host name / ip address for Desk Inkjet). Error Code: ");
  EXPECT_TRUE(logged);
  engine.call(VDT_FN(KvPrinterFinderObjectRelease), finder);
}

TEST(PrinterListUtil, LanternaPattern) {
  const std::pair<const char*, bool> cases[] = {{"LANTERNA 7800 PS", true},  {"Lanterna7800-PS", true},
                                                {"My lanterna  7800 driver PS3", true},
                                                {"Lanterna 7800", false},    {"Lanterna 7700 PS", false},
                                                {"", false}};
  for (const auto& [text, match] : cases)
    EXPECT_EQ(PrinterListUtil::isLanternaPrinter(QLatin1String(text)), match) << text;
}
