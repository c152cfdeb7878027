// The printer finder on a test file of printers (no print server), the
// PPDs it reads, device URIs to hosts and addresses, and bad input.

#include "../TestHelpers.h"
#include "TestSupport.h"
#include "VantorPrinting.h"
#include "printerfinder/PrinterFinder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <random>

using namespace vantor::test;

namespace {

// A failed ASSERT leaves only this helper, so the calling test goes on, with the failure recorded.
void writeText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
}

// VDT_VANTOR_PRINTERS set for the test's time.
class PrinterFile : public ::testing::Test {
 protected:
  // Prepares the PPDs and names the printer file without creating it. Each test writes its own
  // text to path before it creates a finder, or leaves the file out to test its absence.
  void SetUp() override {
    folder = vdt::test::makeTempFolder(QStringLiteral("printers"));
    QDir(folder).mkpath(QStringLiteral("ppd"));
    // The two PPDs are opposites: this one offers a CMYK colour model and a raster filter but no
    // PSVersion, the next has a PSVersion and only an RGB model. The first must count as CMYK and
    // not PostScript, the second the other way round.
    writeText(folder + "/ppd/proofer.ppd",
              "*PPD-Adobe: \"4.3\"\n*OpenUI *ColorModel: PickOne\n*ColorModel Gray/Grey: \"\"\n"
              "*ColorModel CMYK/Colour: \"<</cupsColorSpace 6>>setpagedevice\"\n*CloseUI: *ColorModel\n"
              "*cupsFilter2: \"application/vnd.cups-raster application/x 0 rastertoproof\"\n");
    writeText(folder + "/ppd/laser.ppd", "*PPD-Adobe: \"4.3\"\n*PSVersion: \"(3010.000) 0\"\n*ColorModel RGB: \"\"\n");
    path = folder + "/printers.conf";
    ::setenv("VDT_VANTOR_PRINTERS", QFile::encodeName(path).constData(), 1);
  }
  // The environment belongs to the whole process, so a variable left set would still name this
  // folder in later tests.
  void TearDown() override { ::unsetenv("VDT_VANTOR_PRINTERS"); }
  QString folder, path;
};

// A null handle turns into a marker text, which keeps a missing string apart from an empty one:
// the USB printer's driver name must be an empty string, not a null handle.
std::string text(KvHandle h) { return h ? take(h) : std::string("<none>"); }

} // namespace

TEST_F(PrinterFile, ListsThePrintersOfTheFileWithTheirPpds) {
  // The PPD paths are relative to the folder of this file. The third printer follows without a
  // blank line, so a new printer key alone must begin a new entry. It has no driver and no PPD,
  // and its colour line must not make it a CMYK printer.
  writeText(path,
            "# printers for the tests\n"
            "printer = Studio Proofer\n"
            "driver = Proof RIP 5\n"
            "uri = socket://192.0.2.7:9100\n"
            "ppd = ppd/proofer.ppd\n"
            "\n"
            "printer = Office Laser\n"
            "driver = Generic PostScript Printer\n"
            "uri = ipp://localhost:631/printers/laser\n"
            "ppd = ppd/laser.ppd\n"
            "printer = USB Inkjet\n"
            "uri = usb://Maker/Inkjet?serial=42\n"
            "colour = yes\n");
  int64_t err = 0;
  const KvHandle finder = KvPrinterFinderObjectCreate(&err);
  ASSERT_GT(finder, 0);
  ASSERT_EQ(KvPrinterFinderGetNumberOfPrinters(finder, &err), 3);
  EXPECT_EQ(text(KvPrinterFinderGetPrinterName(finder, 0, &err)), "Studio Proofer");
  EXPECT_EQ(text(KvPrinterFinderGetPrinterName(finder, 2, &err)), "USB Inkjet");
  // A null host stands for a printer whose URI names none, where the call must report
  // KV_ERR_NOT_PRESENT. A missing driver is no error and gives an empty name.
  const struct {
    const char* name;
    const char* driver;
    bool cmyk, postScript;
    const char* host;
  } printers[] = {{"Studio Proofer", "Proof RIP 5", true, false, "192.0.2.7"},
                  {"Office Laser", "Generic PostScript Printer", false, true, "localhost"},
                  {"USB Inkjet", "", false, false, nullptr}};
  for (const auto& p : printers) {
    SCOPED_TRACE(p.name);
    Str name(p.name);
    EXPECT_EQ(text(KvPrinterFinderGetDriverName(finder, name.h, &err)), p.driver);
    EXPECT_EQ(KvPrinterFinderIsCMYKPrinter(finder, name.h, &err), p.cmyk);
    EXPECT_EQ(KvPrinterFinderIsPostscriptPrinter(finder, name.h, &err), p.postScript);
    EXPECT_EQ(err, 0);
    const std::string host = text(KvPrinterFinderGetHostName(finder, name.h, &err));
    if (p.host) {
      EXPECT_EQ(host, p.host);
      EXPECT_EQ(err, 0);
    } else {
      EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
    }
  }
  Str proofer("Studio Proofer"), laser("Office Laser"), usb("USB Inkjet");
  EXPECT_EQ(text(KvPrinterFinderGetIPAddress(finder, proofer.h, &err)), "192.0.2.7");
  const std::string local = text(KvPrinterFinderGetIPAddress(finder, laser.h, &err));
  // Which loopback address comes back depends on how the machine resolves localhost, so both forms
  // pass.
  EXPECT_TRUE(local == "127.0.0.1" || local == "::1") << local;
  EXPECT_EQ(KvPrinterFinderGetIPAddress(finder, usb.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);

  // Unknown printers, indexes, handles and names.
  Str unknown("studio proofer");
  // The name differs from a listed one only in case, so this also shows that names are matched
  // with case.
  EXPECT_EQ(KvPrinterFinderGetDriverName(finder, unknown.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  EXPECT_FALSE(KvPrinterFinderIsCMYKPrinter(finder, unknown.h, &err));
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  // Three printers have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(KvPrinterFinderGetPrinterName(finder, 3, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_EQ(KvPrinterFinderGetPrinterName(finder, -1, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_FALSE(KvPrinterFinderIsPostscriptPrinter(finder, finder, &err));  // a finder is no name
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  // Failure gives -1, since 0 is a valid count for an empty list.
  EXPECT_EQ(KvPrinterFinderGetNumberOfPrinters(proofer.h, &err), -1);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_TRUE(KvPrinterFinderObjectRelease(finder));
  // The first release ends the handle, so a second one must return false and later calls must
  // report an invalid handle.
  EXPECT_FALSE(KvPrinterFinderObjectRelease(finder));
  EXPECT_EQ(KvPrinterFinderGetNumberOfPrinters(finder, &err), -1);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST_F(PrinterFile, AMissingOrMangledFileListsWhatItCanRead) {
  int64_t err = 0;
  KvHandle finder = KvPrinterFinderObjectCreate(&err);  // no file yet
  EXPECT_EQ(KvPrinterFinderGetNumberOfPrinters(finder, &err), 0);
  KvPrinterFinderObjectRelease(finder);
  // The fixed seed yields the same 100 files on every run, so a failing round can be repeated.
  std::mt19937 rng(5);
  // The pieces are real keys, separators and broken values, so random joins often come close to
  // valid entries: "printer", "=", "x" and a line break in a row make a printer named x. Others
  // give a PPD path that climbs out of the folder or an address without its closing bracket.
  const char* pieces[] = {"printer", "driver", "uri", "ppd", " = ", "=", "\n", "#", "ppd/laser.ppd", "../..",
                          "socket://[::1", "é", "\x01", "x"};
  for (int round = 0; round < 100; ++round) {
    QByteArray junk;
    for (int i = 0; i < 30; ++i)
      junk += pieces[rng() % std::size(pieces)];
    writeText(path, junk);
    // A new finder is created after each rewrite, so every round reads its own file.
    finder = KvPrinterFinderObjectCreate(&err);
    ASSERT_GT(finder, 0);
    const int32_t n = KvPrinterFinderGetNumberOfPrinters(finder, &err);
    for (int32_t i = 0; i < n; ++i) {
      // Whatever name the finder lists, it must also accept as a key. The CMYK question therefore
      // has to succeed even if the entry's PPD is absent or unreadable.
      const KvHandle name = KvPrinterFinderGetPrinterName(finder, i, &err);
      ASSERT_EQ(err, 0);
      KvPrinterFinderIsCMYKPrinter(finder, name, &err);
      EXPECT_EQ(err, 0);
      // The error is not checked for host and address, because a mangled URI may have neither. The
      // release may then be handed a null handle.
      KvUniStringRelease(KvPrinterFinderGetHostName(finder, name, &err));
      KvUniStringRelease(KvPrinterFinderGetIPAddress(finder, name, &err));
      KvUniStringRelease(name);
    }
    KvPrinterFinderObjectRelease(finder);
  }
}

TEST(PrinterFinder, DeviceUrisNameTheirHosts) {
  // Port, path and the brackets of an IPv6 address must be dropped. URIs without a network host,
  // and text that is no URI, give an empty string here, where the exported call reports an error
  // instead.
  const std::pair<const char*, const char*> cases[] = {{"socket://10.0.0.5:9100", "10.0.0.5"},
                                                       {"ipp://print.example:631/printers/a", "print.example"},
                                                       {"lpd://[2001:db8::1]/queue", "2001:db8::1"},
                                                       {"usb://Maker/Model?serial=1", ""},
                                                       {"file:///dev/null", ""},
                                                       {"", ""},
                                                       {"not a uri", ""}};
  for (const auto& [uri, host] : cases)
    EXPECT_EQ(vantor::hostOfUri(uri), host) << uri;
  // A numeric address needs no name lookup, so this result does not depend on the machine's
  // network.
  EXPECT_EQ(vantor::addressOfHost("192.0.2.1"), "192.0.2.1");
  EXPECT_EQ(vantor::addressOfHost(""), "");
}

// Without the test file the system's print server is asked; with none
// running it lists no printers.
TEST(PrinterFinder, TheSystemsPrintersWithoutATestFile) {
  ::unsetenv("VDT_VANTOR_PRINTERS");
  int64_t err = 0;
  const KvHandle finder = KvPrinterFinderObjectCreate(&err);
  ASSERT_GT(finder, 0);
  // The number depends on the machine, so only the failure value -1 is ruled out.
  EXPECT_GE(KvPrinterFinderGetNumberOfPrinters(finder, &err), 0);
  EXPECT_EQ(err, 0);
  KvPrinterFinderObjectRelease(finder);
}
