// Simulated colours written out and read back: ASE palettes through
// Swatchform and named-colour profiles through LittleCMS, with the scripted
// save dialog and message box.
#include "SimulationExport.h"
#include "SpotFixture.h"

#include "ACPalette.h"
#include "AppFileTypes.h"
#include "Binder.h"
#include "CMYKSwatch.h"
#include "Extensions.h"
#include "KvSpotColorOptimization.h"
#include "Localize.h"
#include "TestSupport.h"

#include <lcms2.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

using namespace spottest;

namespace {

// Stands in for the user. The answer is the path "chosen", and an empty one means Cancel.
// Questions are recorded as "type|name" and messages in the order they came, so a test can also
// prove that nothing was asked or told.
class ScriptedExportDialogs : public SimulationExportDialogs {
 public:
  QString chooseSaveFile(const QString& fileType, const QString& defaultName) override {
    asked << fileType + "|" + defaultName;
    return answer;
  }
  void showMessage(const QString& message) override { shown << message; }
  QString answer;
  QStringList asked, shown;
};

class SimulationExports : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    useMarluneColor();
    ::setenv("VDT_SWATCHFORM_LIBRARY", VDT_FRAMEWORKS_DIR "/Swatchform.so", 1);
    // Reset after the variable is set, so that a library bound by an earlier test does not stay in
    // use.
    vdt::binder::swatchform().reset();
    folder = vdt::test::makeTempFolder("exports");
    // The file becomes "Test Press.icc" in the export folder. A later test builds that path
    // itself, and another expects the file in the folder listing.
    const QString press = writeTestProfile(folder, "Test Press", TestProfile::Cmyk);
    // Some numbers carry blanks at their ends, to tell the trimmed names of palettes from the
    // untouched ones of profiles. "Edge 1" lies at the ends of the Lab ranges.
    const QVector<DeckColour> colours{{"Aqua 12  ", "Marlune", 60, -30, -20}, {"Mid 3", "Marlune", 55, 20, 10},
                                      {" Pale 7", "Marlune", 85, -5, 15},    {"Edge 1", "Marlune", 100, -128, 127},
                                      {"Leaf 4", "Marlune", 50, -30, 35},    {"Violet 9", "Marlune", 45, 80, -95}};
    book = std::make_shared<Fandeck>(writeDeck(folder + "/Sample.deck", "Sample Book", colours), false);
    // The reference profile has to be set before the differences are read below, as each
    // difference is measured against it.
    book->setReferenceProfile(std::make_shared<KvProfileRef>(press), Vantor::kvDeltaE2000, 3.0);
    // A tolerance between the colour differences, so some colours are
    // print-safe and some are not.
    QVector<double> deltas;
    for (const auto& s : book->getSwatches())
      deltas << s->getDigitalBridge()->getDeltaE();
    // With six sorted differences, the middle of the third and the fourth lets exactly three
    // colours pass. Differences of 1, 2, 3, 5, 8 and 9 would give a tolerance of 4 and pass the
    // first three.
    std::sort(deltas.begin(), deltas.end());
    book->SetDeltaETolerance((deltas[2] + deltas[3]) / 2, book->getDeltaEMethod());
  }
  void TearDown() override {
    SpotTest::TearDown();
  }
  QString folder;
  FandeckPtr book;
  ScriptedExportDialogs dialogs;
};

// One colour as LittleCMS reads it from the profile, its device amounts in per cent and in the
// order of the channels.
struct NamedEntry {
  QString name;
  QVector<double> device;
};

// Reads a named-colour profile with LittleCMS alone, independently of the exporter. A file that
// cannot be opened gives an empty list and leaves the version untouched. The version pointer is
// required, the description optional.
QVector<NamedEntry> namedColours(const QString& file, double* version, QString* description = nullptr) {
  QVector<NamedEntry> out;
  cmsHPROFILE p = cmsOpenProfileFromFile(QFile::encodeName(file).constData(), "r");
  if (!p)
    return out;
  *version = cmsGetProfileVersion(p);
  if (description) {
    char text[256] = {};
    cmsGetProfileInfoASCII(p, cmsInfoDescription, "en", "US", text, sizeof text);
    *description = QString::fromLatin1(text);
  }
  // The list belongs to the profile: it must not be freed here and is valid only until the profile
  // is closed. It is null when the tag is missing, which the loop condition tests before counting.
  auto* list = static_cast<cmsNAMEDCOLORLIST*>(cmsReadTag(p, cmsSigNamedColor2Tag));
  for (cmsUInt32Number i = 0; list && i < cmsNamedColorCount(list); ++i) {
    char name[256] = {};
    // The number of channels comes from the file, so the array has room for the most LittleCMS can
    // hold.
    cmsUInt16Number pcs[3] = {}, colorant[cmsMAXCHANNELS] = {};
    cmsNamedColorInfo(list, i, name, nullptr, nullptr, pcs, colorant);
    // Device amounts are stored in 16 bits with 65535 as 100 per cent, so 13107 reads as 20.
    out << NamedEntry{QString::fromUtf8(name), {colorant[0] * 100.0 / 65535, colorant[1] * 100.0 / 65535,
                                                colorant[2] * 100.0 / 65535, colorant[3] * 100.0 / 65535}};
  }
  cmsCloseProfile(p);
  return out;
}

}  // namespace

// Blanks at the ends of the number go, those inside stay. The blank between the two parts is put
// in even if one of them is empty, hence " 12" and "Marlune ".
TEST(SimulationExportNames, CompanyBlankAndTrimmedNumber) {
  EXPECT_EQ(SimulationExport::paletteName("Marlune", "  A 1  "), "Marlune A 1");
  EXPECT_EQ(SimulationExport::paletteName("", "12 "), " 12");
  EXPECT_EQ(SimulationExport::paletteName("Marlune", ""), "Marlune ");
}

TEST_F(SimulationExports, PrintSafeDeviceLabAseHoldsExactlyThoseColoursInBookOrder) {
  dialogs.answer = folder + "/out.ase";
  ASSERT_TRUE(SimulationExport::exportAdobeSwatchExchange(book, true, SimulationExport::DeviceLab, dialogs));
  // The dialog is asked once, with the book's name and the extension as the suggested file name.
  EXPECT_EQ(dialogs.asked, QStringList{AppFileTypes::ASE().filterName() + "|Sample Book.ASE"});
  EXPECT_TRUE(dialogs.shown.isEmpty());
  // True asks for the print-safe colours alone. The fixture's tolerance makes them three of the
  // six, so a wrong filter changes the count.
  const QVector<SwatchPtr> safe = book->getPrintSafeSwatches(true);
  ASSERT_EQ(safe.size(), 3);
  ACPalette back(dialogs.answer);
  ASSERT_TRUE(back.isValid());
  ASSERT_EQ(back.GetColorCount(), safe.size());
  for (int i = 0; i < safe.size(); ++i) {
    const ACColorPtr colour = back.GetColorAtIndex(i);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->GetColorSpace(), Swatchform::ACColorSpace::Lab);
    EXPECT_EQ(colour->CopyName()->CopyCString(), "Marlune " + safe[i]->GetName().trimmed());
    // The palette keeps a and b on a scale from 0 to 100, which the checks below turn back with
    // times 2.55 minus 128. An a of 20 is stored as about 58.04, and 58.04 times 2.55 minus 128
    // gives 20 again.
    const QVector<double> want = safe[i]->getDigitalBridge()->getDeviceLab()->getCoordinates();
    const QVector<double> got = colour->CopyCoordinates();
    ASSERT_EQ(got.size(), 3);
    EXPECT_NEAR(got[0], want[0], 1e-3);
    EXPECT_NEAR(got[1] * 2.55 - 128, want[1], 1e-3);
    EXPECT_NEAR(got[2] * 2.55 - 128, want[2], 1e-3);
  }
}

TEST_F(SimulationExports, AllColoursAsOriginalLabOrCMYK) {
  // False takes every colour whatever its difference, in the order of the book, so the fixed
  // indexes below match the deck's list.
  const QVector<SwatchPtr> all = book->getPrintSafeSwatches(false);
  ASSERT_EQ(all.size(), 6);
  dialogs.answer = folder + "/lab.ase";
  ASSERT_TRUE(SimulationExport::exportAdobeSwatchExchange(book, false, SimulationExport::OriginalLab, dialogs));
  ACPalette labs(dialogs.answer);
  ASSERT_EQ(labs.GetColorCount(), 6);
  EXPECT_EQ(labs.GetColorAtIndex(0)->CopyName()->CopyCString(), "Marlune Aqua 12");
  EXPECT_EQ(labs.GetColorAtIndex(2)->CopyName()->CopyCString(), "Marlune Pale 7");
  // L 100, a -128, b 127 are the ends of the palette's ranges.
  EXPECT_EQ(labs.GetColorAtIndex(3)->CopyCoordinates(), (QVector<double>{100, 0, 100}));

  dialogs.answer = folder + "/cmyk.ase";
  ASSERT_TRUE(SimulationExport::exportAdobeSwatchExchange(book, false, SimulationExport::CMYK, dialogs));
  ACPalette inks(dialogs.answer);
  ASSERT_EQ(inks.GetColorCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const ACColorPtr colour = inks.GetColorAtIndex(i);
    EXPECT_EQ(colour->GetColorSpace(), Swatchform::ACColorSpace::CMYK);
    // Inks are in per cent on both sides and need no conversion, unlike a and b of a Lab colour.
    const QVector<double> want = all[i]->getDigitalBridge()->getCMYK()->getCoordinates();
    const QVector<double> got = colour->CopyCoordinates();
    ASSERT_EQ(got.size(), 4);
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(got[c], want[c], 1e-3);
  }
}

// A name typed without the extension: the file written has it.
TEST_F(SimulationExports, ANameTypedWithoutItsExtensionGetsIt) {
  // The extension added is the lower-case .ase, although the name suggested by the dialog ends in
  // .ASE.
  dialogs.answer = folder + "/typed";
  ASSERT_TRUE(SimulationExport::exportAdobeSwatchExchange(book, false, SimulationExport::DeviceLab, dialogs));
  EXPECT_TRUE(ACPalette(folder + "/typed.ase").isValid());
  dialogs.answer = folder + "/named";
  // Receives the path actually written, which differs from the chosen one when an extension was
  // added.
  QString written;
  ASSERT_TRUE(
      SimulationExport::exportNamedColourProfile(book, false, SimulationExport::DeviceLab, 4, dialogs, &written));
  EXPECT_EQ(written, folder + "/named.icc");
  EXPECT_TRUE(QFileInfo::exists(folder + "/named.icc"));
  EXPECT_FALSE(QFileInfo::exists(folder + "/typed"));
  EXPECT_FALSE(QFileInfo::exists(folder + "/named"));
}

TEST_F(SimulationExports, NamedColourProfilesOfBothVersionsHoldEveryColourWithItsCMYK) {
  const QVector<SwatchPtr> all = book->getPrintSafeSwatches(false);
  for (const int version : {2, 4}) {
    dialogs.answer = folder + QString("/v%1.icc").arg(version);
    ASSERT_TRUE(SimulationExport::exportNamedColourProfile(book, false, SimulationExport::DeviceLab, version, dialogs));
    double read = 0;
    QString description;
    const QVector<NamedEntry> entries = namedColours(dialogs.answer, &read, &description);
    // The version has a minor part as well; the cast cuts it off, so any 2.x or 4.x will do.
    EXPECT_EQ(int(read), version);
    // Named after the book, as profile lists show it.
    EXPECT_EQ(description, "Sample Book");
    ASSERT_EQ(entries.size(), all.size());
    for (int i = 0; i < all.size(); ++i) {
      // The numbers go as they stand, blanks and all.
      EXPECT_EQ(entries[i].name, all[i]->GetName());
      // One 16-bit step is about 0.0015 per cent of ink, so a tolerance of 0.01 leaves room for
      // rounding but not for a wrong amount.
      const QVector<double> cmyk = all[i]->getDigitalBridge()->getCMYK()->getCoordinates();
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(entries[i].device[c], cmyk[c], 0.01);
    }
  }
  EXPECT_EQ(dialogs.asked.first(), AppFileTypes::IccProfile().filterName() + "|Sample Book.ICC");
  EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A colour the named-colour profile cannot hold as given makes a profile
// that does not read back: the export is told as a failed save and the file
// that was there stays. The swatch-exchange file holds the same colours.
TEST_F(SimulationExports, AProfileThatDoesNotReadBackIsToldAndLeavesTheFileThatWasThere) {
  const QString press = folder + "/Test Press.icc";
  // The first name has 36 characters. 31 come back, the 26 up to the last blank and then 12345,
  // which is the name quoted in the message. The second case has an a of -150, below the -128 at
  // which the range ends.
  const struct {
    const char* what;
    DeckColour colour;
    const char* told;
  } cases[] = {
      {"a colour number longer than the profile's 31 bytes",
       {"Marlune Extra Long Number 1234567890", "Marlune", 50, 10, 10},
       "colour 2 (\"Marlune Extra Long Number 1234567890\") reads with the name \"Marlune Extra Long Number 12345\"."},
      {"an a* beyond the profile's range", {"Vivid 1", "Marlune", 60, -150, 40},
       "colour 2 (\"Vivid 1\") reads with another L*a*b*."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An ordinary colour comes first, so the message has to pick out the second one, counted from
    // 1. The deck lies in a folder of its own, because its name would otherwise turn up in the
    // listing of the export folder below.
    const auto odd = std::make_shared<Fandeck>(
        writeDeck(vdt::test::makeTempFolder("odd") + "/Odd.deck", "Odd", {{"Plain 1", "Marlune", 55, 20, 10}, c.colour}),
        false);
    odd->setReferenceProfile(std::make_shared<KvProfileRef>(press), Vantor::kvDeltaE2000, 3.0);
    dialogs.answer = folder + "/Odd.icc";
    vdt::test::writeFile(dialogs.answer, "the file that was there");
    dialogs.shown.clear();
    EXPECT_FALSE(SimulationExport::exportNamedColourProfile(odd, false, SimulationExport::OriginalLab, 4, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].toStdString(), ("The Named Color Profile could not be exported: " + dialogs.answer +
                                               " does not read back as the colours exported: " + c.told)
                                                  .toStdString());
    EXPECT_EQ(vdt::test::readFile(dialogs.answer), QByteArray("the file that was there"));
    // Hidden files are listed too, and the pattern allows text on both sides of the name, so a
    // temporary file left beside the target would be found.
    EXPECT_EQ(QDir(folder).entryList({"*Odd*"}, QDir::Files | QDir::Hidden), QStringList{"Odd.icc"});

    dialogs.answer = folder + "/Odd.ase";
    dialogs.shown.clear();
    EXPECT_TRUE(SimulationExport::exportAdobeSwatchExchange(odd, false, SimulationExport::OriginalLab, dialogs));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
    // Removed so that the listing in the next round again finds Odd.icc alone.
    ASSERT_TRUE(QFile::remove(dialogs.answer));
  }
}

TEST_F(SimulationExports, NothingToWriteTellsTheUserAndLeavesTheChosenFile) {
  // At a tolerance of 0 none of the book's colours counts as print-safe, so both exports, asked
  // for print-safe colours, have nothing to write.
  book->SetDeltaETolerance(0.0, book->getDeltaEMethod());
  for (const bool ase : {true, false}) {
    dialogs.answer = folder + (ase ? "/old.ase" : "/old.icc");
    vdt::test::writeFile(dialogs.answer, "earlier file");
    dialogs.shown.clear();
    const bool written =
        ase ? SimulationExport::exportAdobeSwatchExchange(book, true, SimulationExport::DeviceLab, dialogs)
            : SimulationExport::exportNamedColourProfile(book, true, SimulationExport::DeviceLab, 4, dialogs);
    EXPECT_FALSE(written);
    EXPECT_EQ(dialogs.shown, QStringList{SimulationExport::noColoursMessage()});
    // The chosen file already existed, and its content must survive an export that ends without a
    // result.
    EXPECT_EQ(vdt::test::readFile(dialogs.answer), QByteArray("earlier file"));
  }
}

TEST_F(SimulationExports, ACancelledDialogEndsSilently) {
  // The empty answer is what a cancelled dialog returns. Each export asks once, then ends without
  // a message or a file.
  dialogs.answer.clear();
  EXPECT_FALSE(SimulationExport::exportAdobeSwatchExchange(book, false, SimulationExport::CMYK, dialogs));
  EXPECT_FALSE(SimulationExport::exportNamedColourProfile(book, false, SimulationExport::OriginalLab, 2, dialogs));
  EXPECT_EQ(dialogs.asked.size(), 2);
  EXPECT_TRUE(dialogs.shown.isEmpty());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"Sample.deck", "Test Press.icc"}));
  // Without a book the export gives up before the dialog, so the count of questions stays at two.
  EXPECT_FALSE(SimulationExport::exportAdobeSwatchExchange(nullptr, false, SimulationExport::CMYK, dialogs));
  EXPECT_EQ(dialogs.asked.size(), 2);
}

TEST_F(SimulationExports, AFailedWriteSaysSoAndKeepsNoPartFile) {
  // The folder in this path does not exist. Both exports must report the failure, each with the
  // text for its own format, and must not create the folder.
  dialogs.answer = folder + "/missing/out.ase";
  EXPECT_FALSE(SimulationExport::exportAdobeSwatchExchange(book, false, SimulationExport::DeviceLab, dialogs));
  EXPECT_EQ(dialogs.shown, QStringList{Localize::klExportOfASEFailed()});
  dialogs.shown.clear();
  dialogs.answer = folder + "/missing/out.icc";
  EXPECT_FALSE(SimulationExport::exportNamedColourProfile(book, false, SimulationExport::DeviceLab, 4, dialogs));
  EXPECT_EQ(dialogs.shown, QStringList{Localize::klExportOfNCPFailed()});
  EXPECT_FALSE(QDir(folder + "/missing").exists());
}

// The program's save dialog of the exports starts in the documents folder
// the program keeps its other files in, with the book's name.
TEST(SimulationExportDialogs, TheSaveDialogStartsInTheDocumentsFolder) {
  QString seen;
  // chooseSaveFile blocks in the dialog's own event loop. The timer is set before the call and
  // fires inside that loop, where the dialog is the active modal widget and can be read and
  // closed.
  QTimer::singleShot(0, [&seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no file dialog";
      return;
    }
    // value(0) gives an empty string if nothing is selected, where an index would be out of range.
    seen = dialog->selectedFiles().value(0);
    // Ends the dialog as Cancel does, so chooseSaveFile returns and gives the empty string
    // expected below.
    dialog->reject();
  });
  SimulationExportQtDialogs dialogs;
  EXPECT_EQ(dialogs.chooseSaveFile(AppFileTypes::IccProfile().filterName(), "Sample Book.ICC"), QString());
  EXPECT_EQ(seen, Extensions::getDocumentsFolder() + "/Sample Book.ICC");
}
