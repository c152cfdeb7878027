/*
 * Tests how an image is matched to the ICC output intents of a printer and how it is handed over
 * for printing. The table tests call chooseIntent and modelOf with values alone, without files.
 * The PrinterFolders tests write PPD and profile files into a temporary folder, build a target on
 * those two folders and then ask it by printer name, so the files must be written before the first
 * question. The last test swaps the print engine of a QPrinter for one that only remembers
 * properties, to see which job options were set.
 */
#include "settings/PrintColorTarget.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Intent = PrintColorTarget::Intent;
using Model = PrintColorTarget::ImageModel;
using Facts = PrintColorTarget::PrinterFacts;

namespace {

// Takes the flags by position so that a table row fits on one line; 1 and 0 convert to bool.
// facts(1, 0, 1, 1, 0, 1, 0) is a printer without PostScript that supports matching and has an RGB
// intent alone. hasOutputIntents is not derived from the last three flags, so a new row must keep
// them consistent.
Facts facts(bool printer, bool postScript, bool matching, bool intents, bool cmyk, bool rgb, bool gray) {
  Facts f;
  f.hasPrinter = printer;
  f.postScript = postScript;
  f.supportsApplicationMatching = matching;
  f.hasOutputIntents = intents;
  f.hasCmykIntent = cmyk;
  f.hasRgbIntent = rgb;
  f.hasGrayIntent = gray;
  return f;
}

} // namespace

// An intent is expected only when its kind equals the image's model: a CMYK or grey image never
// falls back to an RGB intent. PostScript rules out the RGB intent alone, while CMYK and grey are
// still chosen there. Without a printer or without application matching the answer is None, even
// with each of the three intents present.
TEST(PrintColorTarget, DecisionTable) {
  struct Case {
    const char* what;
    Facts f;
    Model model;
    Intent expected;
  };
  const Case cases[] = {
      {"PostScript printer, RGB image, RGB intent", facts(1, 1, 1, 1, 0, 1, 0), Model::Rgb, Intent::None},
      {"other printer, RGB image, RGB intent", facts(1, 0, 1, 1, 0, 1, 0), Model::Rgb, Intent::Rgb},
      {"CMYK image, only an RGB intent", facts(1, 0, 1, 1, 0, 1, 0), Model::Cmyk, Intent::None},
      {"no application matching", facts(1, 0, 0, 1, 1, 1, 1), Model::Rgb, Intent::None},
      {"no application matching, CMYK", facts(1, 0, 0, 1, 1, 1, 1), Model::Cmyk, Intent::None},
      {"no printer", facts(0, 0, 1, 1, 1, 1, 1), Model::Rgb, Intent::None},
      {"no intents at all", facts(1, 0, 1, 0, 0, 0, 0), Model::Rgb, Intent::None},
      {"CMYK image, CMYK intent, PostScript", facts(1, 1, 1, 1, 1, 1, 1), Model::Cmyk, Intent::Cmyk},
      {"CMYK image, CMYK intent", facts(1, 0, 1, 1, 1, 0, 0), Model::Cmyk, Intent::Cmyk},
      {"grey image, grey intent", facts(1, 1, 1, 1, 0, 1, 1), Model::Monochrome, Intent::Gray},
      {"grey image, only an RGB intent", facts(1, 0, 1, 1, 0, 1, 0), Model::Monochrome, Intent::None},
      {"RGB image, only CMYK and grey intents", facts(1, 0, 1, 1, 1, 0, 1), Model::Rgb, Intent::None},
      {"another model", facts(1, 0, 1, 1, 1, 1, 1), Model::Other, Intent::None},
  };
  // The rows share one test, so the row's text goes into the message to tell which one failed.
  for (const Case& c : cases)
    EXPECT_EQ(PrintColorTarget::chooseIntent(c.f, c.model), c.expected) << c.what;
}

TEST(PrintColorTarget, ImageModels) {
  struct Case {
    QImage image;
    Model expected;
  };
  // Both indexed images have the same format and size, so the expected difference can come only
  // from their colour tables: black and white have equal red, green and blue parts, pure red and
  // pure blue do not.
  QImage greyIndexed(4, 4, QImage::Format_Indexed8);
  greyIndexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  QImage colourIndexed(4, 4, QImage::Format_Indexed8);
  colourIndexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  const Case cases[] = {
      {QImage(4, 4, QImage::Format_RGB32), Model::Rgb},      {QImage(4, 4, QImage::Format_ARGB32), Model::Rgb},
      {QImage(4, 4, QImage::Format_RGB888), Model::Rgb},     {QImage(4, 4, QImage::Format_Grayscale8), Model::Monochrome},
      {QImage(4, 4, QImage::Format_Mono), Model::Monochrome}, {greyIndexed, Model::Monochrome},
      {colourIndexed, Model::Rgb},                            {QImage(), Model::Other},
  };
  // The null image gives Model::Other, for which the table above expects no intent.
  for (const Case& c : cases)
    EXPECT_EQ(PrintColorTarget::modelOf(c.image), c.expected) << c.image.format();
}

// The PPD's own reading is the desktop's (platform/desktop/tests/PpdTest.cpp).

namespace {

// A folder of PPD files and one of profiles, as CUPS keeps them.
class PrinterFolders : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the tests can rely on both
  // folders and the four profiles.
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QDir root(root_.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("cups/ppd")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("profiles")));
    ppdFolder = root.filePath(QStringLiteral("cups/ppd"));
    profileFolder = root.filePath(QStringLiteral("profiles"));
    rgbProfile = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    // An ICC header is 128 bytes long; withSpace writes inside it and needs it to be there.
    ASSERT_GE(rgbProfile.size(), 128);
    writeProfile(QStringLiteral("adobe.icc"), rgbProfile);
    writeProfile(QStringLiteral("press.icc"), withSpace(rgbProfile, "CMYK"));
    writeProfile(QStringLiteral("grey.icc"), withSpace(rgbProfile, "GRAY"));
    writeProfile(QStringLiteral("srgb.icc"), QColorSpace(QColorSpace::SRgb).iccProfile());
  }

  // Bytes 16 to 19 of an ICC header name the profile's colour space. The argument must be four
  // characters long, as in "CMYK", or the bytes behind it would shift. Only the header changes:
  // the rest still describes Adobe RGB, which is enough to tell the kinds apart. The profile is
  // taken by value, so rgbProfile keeps its own bytes.
  static QByteArray withSpace(QByteArray profile, const char* space) {
    profile.replace(16, 4, space);
    return profile;
  }
  void writeProfile(const QString& name, const QByteArray& bytes) { write(profileFolder + QLatin1Char('/') + name, bytes); }
  // The file's base name is the printer's name: outputIntentsOf("Inkjet") is answered from
  // Inkjet.ppd.
  void writePpd(const QString& printer, const QByteArray& text) {
    write(ppdFolder + QLatin1Char('/') + printer + QStringLiteral(".ppd"), text);
  }
  // The file is closed when f goes out of scope, so the bytes are on disk before a target reads
  // them.
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Owns the folder on disk and removes it with the fixture, so each test starts with empty
  // folders.
  QTemporaryDir root_;
  QString ppdFolder;
  QString profileFolder;
  QByteArray rgbProfile;
};

// The order of the RGB lines matters. The first names no file, the second leads out of the profile
// folder to a PPD that does exist, and only the third and fourth name usable profiles. Adobe RGB
// as the result therefore shows both that the bad names were skipped and that the search stopped
// before sRGB.
const QByteArray kInkjetPpd =
    "*PPD-Adobe: \"4.3\"\n"
    "*cupsFilter2: \"application/vnd.cups-raster application/vnd.x 0 rastertojet\"\n"
    "*cupsICCProfile RGB.Plain.600dpi/Plain: \"missing.icc\"\n"
    "*cupsICCProfile RGB.Plain.300dpi/Escape: \"../cups/ppd/Inkjet.ppd\"\n"
    "*cupsICCProfile RGB.Glossy.600dpi/Glossy: \"adobe.icc\"\n"
    "*cupsICCProfile RGB.Matte.600dpi/Matte: \"srgb.icc\"\n"
    "*cupsICCProfile CMYK.Glossy.600dpi/Press: \"press.icc\"\n";

// Has an RGB and a grey intent but no CMYK one, so that the same printer can be asked with a
// colour and with a grey chart.
const QByteArray kPostScriptPpd =
    "*PPD-Adobe: \"4.3\"\n*PSVersion: \"(3010.000) 0\"\n"
    "*cupsICCProfile RGB../Default: \"adobe.icc\"\n*cupsICCProfile Gray../Grey: \"grey.icc\"\n";

// Gives each pixel its own colour, so that a changed or moved pixel shows in a comparison. The
// factors keep the parts below 256: the last pixel, x 7 and y 5, is (210, 200, 200).
QImage chart() {
  QImage image(8, 6, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(x * 30, y * 40, 200));
  return image;
}

} // namespace

TEST_F(PrinterFolders, OutputIntentsComeFromThePpdsProfiles) {
  writePpd(QStringLiteral("Inkjet"), kInkjetPpd);
  PrintColorTarget target(ppdFolder, profileFolder);
  const PrintColorTarget::OutputIntents intents = target.outputIntentsOf(QStringLiteral("Inkjet"));
  EXPECT_TRUE(intents.facts.hasPrinter);
  EXPECT_TRUE(intents.facts.supportsApplicationMatching);
  EXPECT_FALSE(intents.facts.postScript);
  EXPECT_TRUE(intents.facts.hasOutputIntents);
  EXPECT_TRUE(intents.facts.hasRgbIntent);
  EXPECT_TRUE(intents.facts.hasCmykIntent);
  // grey.icc lies in the profile folder, but this PPD does not name it: the PPD decides, not the
  // folder's content.
  EXPECT_FALSE(intents.facts.hasGrayIntent);
  // Unreadable and escaping names are passed over; the first RGB profile wins.
  EXPECT_EQ(intents.rgb, rgbProfile);
  EXPECT_EQ(intents.cmyk, withSpace(rgbProfile, "CMYK"));
}

TEST_F(PrinterFolders, PrinterNamesNeverLeaveThePpdFolder) {
  writePpd(QStringLiteral("Inkjet"), kInkjetPpd);
  // A complete PPD one level above the PPD folder. Simply joining the folder and "../Outside"
  // would find it, so the refusal below is not due to a missing file.
  write(QDir(root_.path()).filePath(QStringLiteral("cups/Outside.ppd")), kInkjetPpd);
  PrintColorTarget target(ppdFolder, profileFolder);
  for (const QString& name : {QStringLiteral("../Outside"), QStringLiteral("sub/Inkjet"), QStringLiteral(".Inkjet"),
                              QString(), QStringLiteral("NoSuchPrinter")}) {
    EXPECT_FALSE(target.outputIntentsOf(name).facts.hasPrinter) << name.toStdString();
    // An unknown or refused name must not fail the print: the chart comes back without a colour
    // space.
    EXPECT_FALSE(target.imageForPrinter(chart(), name).colorSpace().isValid()) << name.toStdString();
  }
}

TEST_F(PrinterFolders, ChartCopiesByPrinter) {
  writePpd(QStringLiteral("Inkjet"), kInkjetPpd);
  writePpd(QStringLiteral("Laser"), kPostScriptPpd);
  writePpd(QStringLiteral("Plain"), "*PPD-Adobe: \"4.3\"\n*cupsFilter: \"application/vnd.cups-raster 0 x\"\n");
  PrintColorTarget target(ppdFolder, profileFolder);
  const QImage image = chart();

  // Not PostScript, RGB intent: tagged with the intent's colour space.
  const QImage tagged = target.imageForPrinter(image, QStringLiteral("Inkjet"));
  EXPECT_EQ(tagged.colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
  EXPECT_EQ(QImage(tagged).convertToFormat(QImage::Format_RGB32).copy(), image);  // pixels untouched

  // PostScript with an RGB intent: a plain copy.
  const QImage plain = target.imageForPrinter(image, QStringLiteral("Laser"));
  EXPECT_FALSE(plain.colorSpace().isValid());
  EXPECT_EQ(plain, image);
  // Copies of a QImage share their pixels until one is changed. Different addresses show that the
  // result is a deep copy, independent of the caller's image.
  EXPECT_NE(plain.constBits(), image.constBits());

  // A grey chart on the PostScript printer: its grey intent is chosen, but
  // a grey profile is no colour space Qt can tag with: a plain copy.
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  EXPECT_FALSE(target.imageForPrinter(grey, QStringLiteral("Laser")).colorSpace().isValid());

  // No intents at all, and no image.
  EXPECT_EQ(target.imageForPrinter(image, QStringLiteral("Plain")), image);
  EXPECT_TRUE(target.imageForPrinter(QImage(), QStringLiteral("Inkjet")).isNull());
}

// The PPD in the folder offers an RGB intent, yet a chart printed to a PDF file is expected to
// stay untagged.
TEST_F(PrinterFolders, PdfPrinterGetsAPlainCopy) {
  writePpd(QStringLiteral("Inkjet"), kInkjetPpd);
  PrintColorTarget target(ppdFolder, profileFolder);
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setPrinterName(QStringLiteral("Inkjet"));
  const QImage copy = target.imageForPrinting(chart(), pdf);
  EXPECT_EQ(copy, chart());
  EXPECT_FALSE(copy.colorSpace().isValid());
  target.setApplicationColorMatching(pdf);  // no job options to set on a file
  EXPECT_TRUE(PrintColorTarget::jobOptions(pdf).isEmpty());
}

namespace {

// A print engine that keeps its properties, as Qt's CUPS engine keeps the
// job options.
class PropertyKeepingEngine : public QPaintEngine, public QPrintEngine {
 public:
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }
  // Shares the map with property(), so what a caller sets can be read back. A key that was not set
  // gives an invalid QVariant.
  void setProperty(PrintEnginePropertyKey key, const QVariant& value) override { properties[int(key)] = value; }
  QVariant property(PrintEnginePropertyKey key) const override { return properties.value(int(key)); }
  bool newPage() override { return true; }
  bool abort() override { return true; }
  int metric(QPaintDevice::PaintDeviceMetric) const override { return 1; }
  QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
  // Public so that a test can put job options in or clear them without going through QPrinter.
  QMap<int, QVariant> properties;
};

// setEngines is protected in QPrinter, hence the subclass. One object serves as both print and
// paint engine. QPrinter does not take ownership of it, so it can be a plain member.
class EnginePrinter : public QPrinter {
 public:
  EnginePrinter() { setEngines(&engine, &engine); }
  PropertyKeepingEngine engine;
};

} // namespace

TEST(PrintColorTarget, CalibrationModeIsOneJobOption) {
  EnginePrinter printer;
  // Job options are a flat list of names and values in turn. The option is already there as
  // "false", so its value must change in place, with no second entry and with media and A4 kept.
  printer.engine.properties[0xfe00] = QStringList{QStringLiteral("media"), QStringLiteral("A4"),
                                                  QStringLiteral("cm-calibration"), QStringLiteral("false")};
  PrintColorTarget target;
  target.setApplicationColorMatching(printer);
  EXPECT_EQ(PrintColorTarget::jobOptions(printer),
            (QStringList{QStringLiteral("media"), QStringLiteral("A4"), QStringLiteral("cm-calibration"),
                         QStringLiteral("true")}));
  // Starting from nothing, the first call must add the pair and the second must leave it single.
  printer.engine.properties.clear();
  target.setApplicationColorMatching(printer);
  target.setApplicationColorMatching(printer);
  EXPECT_EQ(PrintColorTarget::jobOptions(printer), (QStringList{QStringLiteral("cm-calibration"), QStringLiteral("true")}));
}
