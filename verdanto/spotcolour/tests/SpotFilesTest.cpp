// Palette files in and out of the spot-colour page: an exported swatch
// exchange file read back by the import, device colours converted through a
// chosen printer profile, unreadable files, and collections written as the
// user's own colour books read back by the colour-book library.
#include "SpotColourWidget.h"
#include "ExportedFunctions.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "ACPalette.h"
#include "Binder.h"
#include "FandeckCoverSelector.h"
#include "Localize.h"
#include "MarluneLibrary.h"
#include "ProfilePopup.h"
#include "TestSupport.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdlib>

using namespace spottest;

namespace {

// An open cover list of the conversion page: the books it was handed since
// it opened, by file.
struct CoversHeard {
  CoversHeard() {
    list.Event_Open();
    before = list.RowCount();
  }
  QStringList added() const {
    QStringList files;
    for (int r = before; r < list.RowCount(); ++r)
      files << list.CellTag(r, 0).value<std::shared_ptr<Fandeck>>()->getLocation();
    return files;
  }
  FandeckCoverSelector list;
  int before = 0;
};

// What LittleCMS gives for one device colour through the profile into the
// engine's Lab reference profile, relative colorimetric.
cmsCIELab referenceLab(const QString& profile, const QString& labProfile, cmsUInt32Number format,
                       const QVector<double>& device) {
  cmsHPROFILE in = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
  cmsHPROFILE out = cmsOpenProfileFromFile(QFile::encodeName(labProfile).constData(), "r");
  cmsHTRANSFORM t = cmsCreateTransform(in, format, out, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  cmsCIELab lab{};
  if (t) {
    cmsDoTransform(t, device.constData(), &lab, 1);
    cmsDeleteTransform(t);
  }
  cmsCloseProfile(in);
  cmsCloseProfile(out);
  return lab;
}

ACColorPtr paletteColour(Swatchform::ACColorSpace space, const QString& name, const QVector<double>& units) {
  auto colour = std::make_shared<ACColor>(space);
  colour->SetName(name);
  colour->SetCoordinates(units);
  return colour;
}

class SpotFiles : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    ::setenv("VDT_SWATCHFORM_LIBRARY", VDT_FRAMEWORKS_DIR "/Swatchform.so", 1);
    vdt::binder::swatchform().reset();
    ::setenv("VDT_MARLUNECOLOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libMarluneColor.so", 1);
    vdt::binder::marluneColor().reset();
    skin = std::make_unique<skintest::TestSkin>();
    writeDisplayProfiles(skin->root());
    folder = vdt::test::makeTempFolder("palettes");
    press = writeTestProfile(folder, "Test Press", TestProfile::Cmyk);
    rgbPrinter = writeTestProfile(folder, "Test RGB Printer", TestProfile::Rgb);
    grayPrinter = writeTestProfile(folder, "Test Gray Printer", TestProfile::Grey);
    installProfiles({std::make_shared<KvProfileRef>(press), std::make_shared<KvProfileRef>(rgbPrinter),
                     std::make_shared<KvProfileRef>(grayPrinter)});

    page = std::make_unique<SpotColourWidget>();
    page->showMessage = [this](const QString& m) { shown << m; };
    page->chooseOpenFile = [this](const QString&) { return openAnswer; };
    page->chooseSaveFile = [this](const QString& proposed, const QString&) {
      proposedNames << proposed;
      return saveAnswer;
    };
    page->runProfileSelector = [this](ProfileSelector& chooser) {
      ++choosersShown;
      chooserFlags = {chooser.CMYKProfileSelection->isEnabled(), chooser.RGBProfileSelection->isEnabled(),
                      chooser.GrayscaleProfileSelection->isEnabled()};
      if (!pickCMYK && !pickRGB && !pickGray) {
        chooser.CancelButton_Action();
        return;
      }
      // Row 0 is "None", row 1 the one profile offered.
      if (pickCMYK)
        chooser.CMYKProfileSelection->setListIndex(1);
      if (pickRGB)
        chooser.RGBProfileSelection->setListIndex(1);
      if (pickGray)
        chooser.GrayscaleProfileSelection->setListIndex(1);
      chooser.OKButton_Action();
    };
    page->show();
  }
  void TearDown() override {
    page.reset();
    skin.reset();
    SpotTest::TearDown();
  }

  QString labProfileFile() const { return resources + "/profiles/Korvel Generic Lab Profile.icm"; }
  int rowOf(const QString& name) const { return rowNamed(*page->Collections(), name); }

  std::unique_ptr<skintest::TestSkin> skin;
  std::unique_ptr<SpotColourWidget> page;
  QString folder, press, rgbPrinter, grayPrinter, openAnswer, saveAnswer;
  QStringList shown, proposedNames;
  int choosersShown = 0;
  QVector<bool> chooserFlags;
  bool pickCMYK = false, pickRGB = false, pickGray = false;
};

void expectLab(const kvNamedColourPtr& colour, double L, double a, double b, double within) {
  ASSERT_TRUE(colour);
  ASSERT_TRUE(colour->getLab());
  const QVector<double> v = colour->getLab()->getCoordinates();
  ASSERT_EQ(v.size(), 3);
  EXPECT_NEAR(v[0], L, within) << colour->getName().toStdString();
  EXPECT_NEAR(v[1], a, within) << colour->getName().toStdString();
  EXPECT_NEAR(v[2], b, within) << colour->getName().toStdString();
}

}  // namespace

TEST_F(SpotFiles, ExportedSwatchExchangeFileImportsWithTrimmedNamesAndTheSameLab) {
  {
    ColourCollection spring(QStringLiteral("Spring"));
    spring.addNamedColour(named("  Red 1  ", 48.25, 62.5, 40.75), false);
    spring.addNamedColour(named("Sky blue", 70, -10.5, -35.25), false);
    spring.addNamedColour(named("Edge", 50, -128, 127), false);
    spring.Save(true);
  }
  page->Collections()->Load();
  page->Collections()->setListIndex(rowOf("Spring"));
  ASSERT_TRUE(page->ExportButton()->isEnabled());
  saveAnswer = folder + "/Spring.ASE";
  page->ExportButton_Action();
  EXPECT_EQ(proposedNames, QStringList{"Spring.ASE"});
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
  ASSERT_TRUE(QFileInfo::exists(saveAnswer));
  EXPECT_TRUE(QFile::permissions(saveAnswer) & QFileDevice::ReadOther);
  // Nothing but the chosen file stays in the folder.
  EXPECT_EQ(QDir(folder).entryList({"Spring*"}, QDir::Files), QStringList{"Spring.ASE"});

  openAnswer = saveAnswer;
  page->ImportButton_Action();
  EXPECT_EQ(choosersShown, 0);  // Lab colours only: nothing to ask
  const auto imported = page->getColours();
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->GetName(), "Spring.ASE");
  ASSERT_EQ(imported->Count(), 3);
  EXPECT_EQ(page->Colours()->RowCount(), 3);
  EXPECT_TRUE(page->ExportButton()->isEnabled());
  const QStringList names{"Red 1", "Sky blue", "Edge"};
  const double lab[3][3] = {{48.25, 62.5, 40.75}, {70, -10.5, -35.25}, {50, -128, 127}};
  // The stored collection file holds what the page shows.
  ColourCollection reopened{QFileInfo(spotFile("Spring.ASE"))};
  ASSERT_EQ(reopened.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(imported->GetItemAtIndex(i)->getName(), names[i]);
    EXPECT_FALSE(imported->GetItemAtIndex(i)->isAutoNamed());
    expectLab(imported->GetItemAtIndex(i), lab[i][0], lab[i][1], lab[i][2], 0.01);
    EXPECT_EQ(reopened.GetItemAtIndex(i)->getName(), names[i]);
    expectLab(reopened.GetItemAtIndex(i), lab[i][0], lab[i][1], lab[i][2], 0.01);
  }
  // The same file again gets the next free name.
  page->ImportButton_Action();
  ASSERT_TRUE(page->getColours());
  EXPECT_EQ(page->getColours()->GetName(), "Spring.ASE 1");
}

// A name typed without the extension: the exported file has it.
TEST_F(SpotFiles, AnExportNamedWithoutItsExtensionGetsIt) {
  {
    ColourCollection spring(QStringLiteral("Spring"));
    spring.addNamedColour(named("Red 1", 48.25, 62.5, 40.75), false);
    spring.Save(true);
  }
  page->Collections()->Load();
  page->Collections()->setListIndex(rowOf("Spring"));
  saveAnswer = folder + "/Typed";
  page->ExportButton_Action();
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
  EXPECT_EQ(QDir(folder).entryList({"Typed*"}, QDir::Files), QStringList{"Typed.ase"});
}

TEST_F(SpotFiles, ExportWritesNothingWithoutColoursOrAnswerAndReportsAFailedWrite) {
  ColourCollection{QStringLiteral("Empty")};
  {
    ColourCollection full(QStringLiteral("Full"));
    full.addNamedColour(named("One", 50, 0, 0), true);
  }
  page->Collections()->Load();
  page->Collections()->setListIndex(rowOf("Empty"));
  saveAnswer = folder + "/Empty.ASE";
  page->ExportButton_Action();
  EXPECT_FALSE(QFileInfo::exists(saveAnswer));
  EXPECT_TRUE(shown.isEmpty());

  page->Collections()->setListIndex(rowOf("Full"));
  saveAnswer.clear();  // cancelled
  page->ExportButton_Action();
  EXPECT_TRUE(QDir(folder).entryList({"*.ASE"}).isEmpty());
  EXPECT_TRUE(shown.isEmpty());

  // A folder that does not exist cannot take the file.
  saveAnswer = folder + "/missing/Full.ASE";
  page->ExportButton_Action();
  EXPECT_EQ(shown, QStringList{Localize::klExportOfASEFailed()});
  EXPECT_FALSE(QFileInfo::exists(saveAnswer));

  // A successful export replaces an older file of the name.
  shown.clear();
  saveAnswer = folder + "/Full.ASE";
  vdt::test::writeFile(saveAnswer, "older");
  page->ExportButton_Action();
  EXPECT_TRUE(shown.isEmpty());
  ACPalette back(saveAnswer);
  ASSERT_TRUE(back.isValid());
  EXPECT_EQ(back.GetColorCount(), 1);
}

struct DeviceCase {
  const char* file;  // the content decides, not the extension
  Swatchform::ACFileType type;
};

class SpotFilesDevice : public SpotFiles, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SpotFilesDevice, CmykColoursGetTheLabOfTheChosenPrinterProfile) {
  const QVector<QVector<double>> inks{{0.1, 0.6, 0.9, 0.05}, {0.8, 0.2, 0.0, 0.3}, {0, 0, 0, 0}};
  const QString file = folder + "/" + GetParam().file;
  {
    ACPalette palette;
    for (int i = 0; i < inks.size(); ++i)
      palette.AddColor(paletteColour(Swatchform::ACColorSpace::CMYK, QString("Ink %1").arg(i), inks[i]));
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::RGB, "Screen red", {1, 0, 0}));
    ASSERT_TRUE(palette.WriteToFile(GetParam().type, file));
  }
  // The chooser cancelled: nothing at all is created.
  const int before = page->Collections()->RowCount();
  openAnswer = file;
  page->ImportButton_Action();
  EXPECT_EQ(choosersShown, 1);
  EXPECT_EQ(chooserFlags, (QVector<bool>{true, true, false}));
  EXPECT_EQ(page->Collections()->RowCount(), before);
  EXPECT_FALSE(QFileInfo::exists(spotFile(GetParam().file)));

  // Only a CMYK profile chosen: the RGB colour is left out, and the user is
  // told which.
  pickCMYK = true;
  page->ImportButton_Action();
  const auto imported = page->getColours();
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->GetName(), GetParam().file);
  ASSERT_EQ(imported->Count(), inks.size());
  for (int i = 0; i < inks.size(); ++i) {
    const QVector<double> percent{inks[i][0] * 100, inks[i][1] * 100, inks[i][2] * 100, inks[i][3] * 100};
    const cmsCIELab want = referenceLab(press, labProfileFile(), TYPE_CMYK_DBL, percent);
    EXPECT_EQ(imported->GetItemAtIndex(i)->getName(), QString("Ink %1").arg(i));
    expectLab(imported->GetItemAtIndex(i), want.L, want.a, want.b, 0.05);
  }
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0], QString("1 of the 4 colours of \"%1\" could not be imported: \"Screen red\" (RGB, no profile "
                              "chosen).")
                          .arg(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpotFilesDevice,
                         ::testing::Values(DeviceCase{"press.ase", Swatchform::ACFileType::ASE},
                                           DeviceCase{"press-aco.ase", Swatchform::ACFileType::ACO}),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           return info.param.type == Swatchform::ACFileType::ACO ? std::string("Aco") : std::string("Ase");
                         });

TEST_F(SpotFiles, GrayColoursNeedOnlyAGrayProfile) {
  const QString file = folder + "/grays.ase";
  {
    ACPalette palette;
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::Gray, "Quarter", {0.25}));
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::Gray, "Three quarters", {0.75}));
    ASSERT_TRUE(palette.WriteToFile(Swatchform::ACFileType::ASE, file));
  }
  pickGray = true;
  openAnswer = file;
  page->ImportButton_Action();
  EXPECT_EQ(chooserFlags, (QVector<bool>{false, false, true}));
  const auto imported = page->getColours();
  ASSERT_TRUE(imported);
  ASSERT_EQ(imported->Count(), 2);
  const double levels[2] = {0.25, 0.75};
  const double lightness[2] = {26.0, 77.9};  // gamma 2.2 through CIE L*
  for (int i = 0; i < 2; ++i) {
    const cmsCIELab want = referenceLab(grayPrinter, labProfileFile(), TYPE_GRAY_DBL, {levels[i]});
    EXPECT_NEAR(want.L, lightness[i], 0.5);
    expectLab(imported->GetItemAtIndex(i), want.L, want.a, want.b, 0.05);
  }
}

TEST_F(SpotFiles, RgbColoursReachTheEngineOnItsOwnScale) {
  const QString file = folder + "/screen.ase";
  {
    ACPalette palette;
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::RGB, "Red", {1, 0, 0}));
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::RGB, "Mid", {0.5, 0.5, 0.5}));
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::Lab, " Lab kept ", {0.5, 0, 1}));
    ASSERT_TRUE(palette.WriteToFile(Swatchform::ACFileType::ASE, file));
  }
  pickRGB = true;
  openAnswer = file;
  page->ImportButton_Action();
  const auto imported = page->getColours();
  ASSERT_TRUE(imported);
  ASSERT_EQ(imported->Count(), 3);
  const cmsCIELab red = referenceLab(rgbPrinter, labProfileFile(), TYPE_RGB_DBL, {1, 0, 0});
  const cmsCIELab mid = referenceLab(rgbPrinter, labProfileFile(), TYPE_RGB_DBL, {0.5, 0.5, 0.5});
  expectLab(imported->GetItemAtIndex(0), red.L, red.a, red.b, 0.05);
  expectLab(imported->GetItemAtIndex(1), mid.L, mid.a, mid.b, 0.05);
  // Imported names are kept exactly as the file has them.
  EXPECT_EQ(imported->GetItemAtIndex(2)->getName(), " Lab kept ");
  expectLab(imported->GetItemAtIndex(2), 50, -128, 127, 0.01);
}

// An ACO palette of Lab colours and a screen colour, as image editors write
// them: the chooser offers the program's own sRGB for the RGB colour, which
// then imports with the Lab colours; left at "None", the Lab colours import
// all the same and the user hears which colour did not.
TEST_F(SpotFiles, APaletteWithAScreenColourImportsThroughTheProgramsSRGB) {
  // The profiles as the program finds them: here only its own.
  installProfiles({});
  openAnswer = VDT_TEST_DATA_DIR "/tests/fixtures/Brand Swatches.aco";
  pickRGB = true;
  page->ImportButton_Action();
  EXPECT_EQ(chooserFlags, (QVector<bool>{false, true, false}));
  const auto imported = page->getColours();
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->GetName(), "Brand Swatches.aco");
  ASSERT_EQ(imported->Count(), 3);
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
  const QStringList names{"Brand Red", "Screen Green", "Deep Blue"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(imported->GetItemAtIndex(i)->getName(), names[i]);
  expectLab(imported->GetItemAtIndex(0), 48.25, 62.5, 40.75, 0.01);
  const cmsCIELab green = referenceLab(skin->root() + "/profiles/sRGB-Profile.icc", labProfileFile(), TYPE_RGB_DBL,
                                       {0, 200 / 255.0, 80 / 255.0});
  expectLab(imported->GetItemAtIndex(1), green.L, green.a, green.b, 0.05);
  expectLab(imported->GetItemAtIndex(2), 30, 10, -50, 0.01);

  // The choice is remembered: the user puts the pop-up back to "None".
  page->runProfileSelector = [](ProfileSelector& chooser) {
    EXPECT_TRUE(chooser.selectedRGBProfile);
    chooser.RGBProfileSelection->setListIndex(0);
    chooser.OKButton_Action();
  };
  page->ImportButton_Action();
  const auto labOnly = page->getColours();
  ASSERT_TRUE(labOnly);
  EXPECT_EQ(labOnly->GetName(), "Brand Swatches.aco 1");
  ASSERT_EQ(labOnly->Count(), 2);
  EXPECT_EQ(labOnly->GetItemAtIndex(1)->getName(), "Deep Blue");
  EXPECT_EQ(shown, QStringList{"1 of the 3 colours of \"Brand Swatches.aco\" could not be imported: \"Screen Green\" "
                               "(RGB, no profile chosen)."});
  EXPECT_EQ(ColourCollection(QFileInfo(spotFile("Brand Swatches.aco 1"))).Count(), 2);
}

// The named second block of an ACO palette damaged (a name's length out of
// range): every colour of the first block imports, not the named ones read
// before the damage.
TEST_F(SpotFiles, APaletteWhoseNamedBlockIsDamagedImportsEveryColour) {
  installProfiles({});
  QByteArray bytes = vdt::test::readFile(VDT_TEST_DATA_DIR "/tests/fixtures/Brand Swatches.aco");
  QByteArray name;
  for (const QChar c : QStringLiteral("Screen Green"))
    name.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
  const int at = bytes.indexOf(name);
  ASSERT_GT(at, 2);
  bytes[at - 2] = char(0x80);
  bytes[at - 1] = 0;
  openAnswer = folder + "/Damaged Swatches.aco";
  vdt::test::writeFile(openAnswer, bytes);
  pickRGB = true;
  page->ImportButton_Action();
  const auto imported = page->getColours();
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->GetName(), "Damaged Swatches.aco");
  ASSERT_EQ(imported->Count(), 3);
  expectLab(imported->GetItemAtIndex(0), 48.25, 62.5, 40.75, 0.01);
  expectLab(imported->GetItemAtIndex(2), 30, 10, -50, 0.01);
  EXPECT_EQ(vdt::test::readFile(openAnswer), bytes);
}

TEST_F(SpotFiles, UnreadableFilesAndUnusableNamesCreateNoCollection) {
  const int before = page->Collections()->RowCount();
  struct Bad {
    const char* name;
    QByteArray content;
  };
  // A swatch-exchange start with a version the library does not read, and a
  // good file whose name cannot become a collection's file name.
  const QByteArray version2("ASEF\x00\x02\x00\x00\x00\x00\x00\x00", 12);
  // Files that are no palette, or a palette with nothing to import: empty,
  // text, NUL bytes, a swatch-exchange file cut short, a colour book of no
  // colours, and a grey whose value is NaN.
  QByteArray good;
  {
    const QString made = folder + "/made.ase";
    ACPalette palette;
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::Lab, "One", {0.5, 0.5, 0.5}));
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::Lab, "Two", {0.25, 0.5, 0.75}));
    ASSERT_TRUE(palette.WriteToFile(Swatchform::ACFileType::ASE, made));
    good = vdt::test::readFile(made);
  }
  QByteArray greyNaN;
  {
    const QString made = folder + "/grey.ase";
    ACPalette palette;
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::Gray, "Half", {0.5}));
    ASSERT_TRUE(palette.WriteToFile(Swatchform::ACFileType::ASE, made));
    greyNaN = vdt::test::readFile(made);
    const QByteArray half("\x3f\x00\x00\x00", 4);  // 0.5 as a big-endian float
    ASSERT_EQ(greyNaN.count(half), 1);
    greyNaN.replace(half, QByteArray("\x7f\xc0\x00\x00", 4));
  }
  const Bad cases[] = {{"future.ase", version2},
                       {"empty.ase", QByteArray()},
                       {"text.ase", "Just some text, not a palette."},
                       {"zeros.ase", QByteArray(64, '\0')},
                       {"cut.ase", good.left(good.size() - 9)},
                       {"no-colours.aco", QByteArray("\x00\x01\x00\x00", 4)},
                       {"nan.ase", greyNaN}};
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.name);
    openAnswer = folder + "/" + bad.name;
    vdt::test::writeFile(openAnswer, bad.content);
    shown.clear();
    page->ImportButton_Action();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(bad.name)) << shown[0].toStdString();
    EXPECT_EQ(page->Collections()->RowCount(), before);
  }
  openAnswer = folder + "/.hidden.ase";
  {
    ACPalette palette;
    palette.AddColor(paletteColour(Swatchform::ACColorSpace::Lab, "One", {0.5, 0.5, 0.5}));
    ASSERT_TRUE(palette.WriteToFile(Swatchform::ACFileType::ASE, openAnswer));
  }
  shown.clear();
  page->ImportButton_Action();
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(page->Collections()->RowCount(), before);
  EXPECT_TRUE(QDir(ColourCollection::spotFolder()).entryList({"*.xml"}, QDir::Files | QDir::Hidden).isEmpty());
  // Cancelling the dialog does nothing.
  openAnswer.clear();
  shown.clear();
  page->ImportButton_Action();
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(page->Collections()->RowCount(), before);
}

TEST_F(SpotFiles, SendToConvertWritesNumberedColourBooksTheLibraryReadsBack) {
  {
    ColourCollection spring(QStringLiteral("Spring"));
    spring.addNamedColour(named("Leaf", 60.5, -40.25, 45.75), false);
    spring.addNamedColour(named("Blossom", 80, 20.5, -5.25), false);
    spring.addNamedColour(named("", 40, 1, 2), false);
    spring.Save(true);
  }
  CoversHeard covers;
  page->Collections()->Load();
  page->Collections()->setListIndex(rowOf("Spring"));
  page->exportToLibrary_Action();
  page->exportToLibrary_Action();
  const QString decks = MarluneLibrary::getCustomFandeckFolder();
  ASSERT_EQ(covers.added(), (QStringList{decks + "/Spring.deck", decks + "/Spring_1.deck"})) << shown.join('\n').toStdString();
  const QString saved = Localize::klSavedCustomLibrary();
  EXPECT_EQ(shown, (QStringList{QString(saved).replace("%1", "Spring"), QString(saved).replace("%1", "Spring_1")}));

  auto& library = vdt::binder::marluneColor();
  const QStringList titles{"Spring", "Spring_1"};
  for (int d = 0; d < 2; ++d) {
    void* deck = library.call(VDT_FN(MCFandeckCreate), covers.added()[d].toUtf8().constData(), true);
    ASSERT_TRUE(deck);
    EXPECT_STREQ(library.call(VDT_FN(MCFandeckGetTitle), deck), titles[d].toUtf8().constData());
    ASSERT_EQ(library.call(VDT_FN(MCFandeckGetSwatchCount), deck), 3u);
    // A colour without a name is listed by its place.
    EXPECT_STREQ(library.call(VDT_FN(MCSwatchGetNumber),
                              library.call(VDT_FN(MCFandeckGetSwatch), deck, 2)),
                 "3");
    const char* names[2] = {"Leaf", "Blossom"};
    const double want[2][3] = {{60.5, -40.25, 45.75}, {80, 20.5, -5.25}};
    for (uint64_t i = 0; i < 2; ++i) {
      void* swatch = library.call(VDT_FN(MCFandeckGetSwatch), deck, i);
      ASSERT_TRUE(swatch);
      EXPECT_STREQ(library.call(VDT_FN(MCSwatchGetName), swatch), names[i]);
      double got[3] = {};
      ASSERT_TRUE((library.call(VDT_FN(MCSwatchGetColor), swatch, 0, 3, got)));
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[i][c], 1e-6);
    }
    library.call(VDT_FN(MCFandeckDestroy), deck);
  }
  // A freed number is taken again; the older books stay as they were.
  ASSERT_TRUE(QFile::remove(decks + "/Spring_1.deck"));
  page->exportToLibrary_Action();
  EXPECT_EQ(covers.added().last(), decks + "/Spring_1.deck");
  EXPECT_EQ(QDir(decks).entryList({"*.deck"}, QDir::Files), (QStringList{"Spring.deck", "Spring_1.deck"}));
}

// An export whose file would not give the collection's colours back is told
// as a failed save, for the swatch-exchange file and the colour book alike,
// and leaves the file that was there and no other. Mended, both write.
TEST_F(SpotFiles, AnExportThatDoesNotReadBackIsToldAndLeavesTheFileThatWasThere) {
  {
    ColourCollection kept(QStringLiteral("Kept"));
    kept.addNamedColour(named("Sky", 80, -5, -20), true);
  }
  page->Collections()->Load();
  page->Collections()->setListIndex(rowOf("Kept"));
  ASSERT_TRUE(page->getColours());
  // Half of a character pair, which neither file holds; the collection's own
  // file would not take it either, so it stays unsaved.
  page->getColours()->addNamedColour(named(QStringLiteral("Deep") + QChar(0xD800), 20.125, 10, -50), false);
  const QString decks = MarluneLibrary::getCustomFandeckFolder();
  saveAnswer = folder + "/Kept.ASE";
  vdt::test::writeFile(saveAnswer, "the file that was there");
  CoversHeard covers;
  const struct {
    const char* what;
    void (SpotColourWidget::*action)();
    QString told;
  } exports[] = {
      {"the swatch-exchange file", &SpotColourWidget::ExportButton_Action,
       "The Adobe Swatch Exchange file (ASE) could not be exported: " + saveAnswer +
           " does not read back as the colours exported: colour 2 (\"Deep"},
      {"the colour book", &SpotColourWidget::exportToLibrary_Action,
       "The colour book could not be saved: " + decks +
           "/Kept.deck does not read back as the colour book \"Kept\": colour 2 (\"Deep"},
  };
  for (const auto& e : exports) {
    SCOPED_TRACE(e.what);
    shown.clear();
    (page.get()->*e.action)();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(e.told)) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("\") reads with the name \"Deep")) << shown[0].toStdString();
  }
  EXPECT_EQ(vdt::test::readFile(saveAnswer), QByteArray("the file that was there"));
  EXPECT_EQ(QDir(folder).entryList({"*Kept*"}, QDir::Files | QDir::Hidden), QStringList{"Kept.ASE"});
  EXPECT_TRUE(covers.added().isEmpty());
  EXPECT_TRUE(QDir(decks).entryList(QDir::Files | QDir::Hidden).isEmpty());

  page->getColours()->replaceNamedColorAtIndex(1, named("Deep", 20.125, 10, -50), false);
  shown.clear();
  page->ExportButton_Action();
  page->exportToLibrary_Action();
  EXPECT_EQ(shown, QStringList{QString(Localize::klSavedCustomLibrary()).replace("%1", "Kept")});
  ACPalette back(saveAnswer);
  ASSERT_EQ(back.GetColorCount(), 2);
  EXPECT_EQ(back.GetColorAtIndex(1)->CopyName()->CopyCString(), "Deep");
  EXPECT_EQ(covers.added(), QStringList{decks + "/Kept.deck"});
}

TEST_F(SpotFiles, SendToConvertRefusesANameThatCannotBeAColourBookFile) {
  // A collection file the user put there under a hidden name.
  vdt::test::writeFile(ColourCollection::spotFolder() + "/.secret.xml", "<ColourCollection/>");
  CoversHeard covers;
  page->Collections()->Load();
  const int row = rowOf(".secret");
  ASSERT_GE(row, 0);
  page->Collections()->setListIndex(row);
  page->exportToLibrary_Action();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(".secret")) << shown[0].toStdString();
  EXPECT_TRUE(covers.added().isEmpty());
  EXPECT_TRUE(QDir(MarluneLibrary::getCustomFandeckFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SpotFiles, SendToConvertWithoutSelectionOrFolderDoesNothing) {
  CoversHeard covers;
  page->exportToLibrary_Action();
  EXPECT_TRUE(covers.added().isEmpty());
  EXPECT_TRUE(shown.isEmpty());
}
