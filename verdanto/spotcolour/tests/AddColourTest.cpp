// The colour entry dialog: the profile pop-up and its remembered row, the page
// each profile's colour space shows, the fields' ranges, the live sample, and
// what OK and Cancel hand back, with real profiles on the real engine.
#include "AddColour.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "Extensions.h"
#include "GlobalAccess.h"
#include "GraphicsLibrary.h"
#include "Localize.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <lcms2.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace spottest;

namespace {

// LittleCMS's own relative-colorimetric Lab of a CMYK colour (0..100) through
// the profile file.
cmsCIELab littleCmsLab(const QString& file, const QVector<double>& cmyk) {
  // encodeName gives a temporary byte array that lives until the end of this statement, so the
  // pointer passed to LittleCMS is valid for the call and must not be kept longer.
  cmsHPROFILE source = cmsOpenProfileFromFile(QFile::encodeName(file).constData(), "r");
  cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
  // The double formats take inks as 0 to 100 and fill a cmsCIELab directly, so the percentages of
  // the dialog's fields go in without scaling.
  cmsHTRANSFORM t =
      cmsCreateTransform(source, TYPE_CMYK_DBL, labP, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  cmsCIELab out{0, 0, 0};
  // LittleCMS reads four doubles through the bare pointer, so cmyk must hold exactly C, M, Y and K
  // in that order; the 1 is the number of pixels.
  cmsDoTransform(t, cmyk.constData(), &out, 1);
  // LittleCMS leaves releasing these three handles to the caller. One test calls this helper for
  // seven ink sets, so a forgotten handle would add up.
  cmsDeleteTransform(t);
  cmsCloseProfile(labP);
  cmsCloseProfile(source);
  return out;
}

// Each test gets a skin of its own and the same five profiles. The dialogs read both while they
// are built, so a test makes its dialog only after this set-up has run.
class AddColourDialog : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    skin = std::make_unique<skintest::TestSkin>();
    // The skin's folder is the resources folder from here on.
    writeDisplayProfiles(skin->root());
    // The profiles made here are named after their descriptions, which lets a later test open
    // "Press B.icc" in this folder by path.
    folder = vdt::test::makeTempFolder("EntryProfiles");
    pressAFile = writeTestProfile(folder, "Press A", TestProfile::Cmyk);
    // Printers of three colour spaces and a display, none made by the engine.
    installProfiles({std::make_shared<KvProfileRef>(pressAFile),
                     std::make_shared<KvProfileRef>(writeTestProfile(folder, "Press B", TestProfile::Cmyk)),
                     std::make_shared<KvProfileRef>(writeTestProfile(folder, "RGB Printer", TestProfile::Rgb)),
                     std::make_shared<KvProfileRef>(writeTestProfile(folder, "Gray Gamma", TestProfile::Grey)),
                     std::make_shared<KvProfileRef>(skin->root() + "/profiles/sRGB-Profile.icc")});
  }
  // One test sets a German default locale. That setting belongs to the whole process, so it is put
  // back here even if the test stopped at a failed ASSERT. The skin goes before the base fixture
  // is torn down, the reverse of the set-up.
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    skin.reset();
    SpotTest::TearDown();
  }
  // The pop-up row of a description.
  static qint64 rowOf(AddColour& dialog, const QString& description) {
    // A row whose tag is no profile, such as row 0, gives a null pointer and is passed over. If
    // two profiles shared a description, the first row would win.
    for (qint64 row = 0; row < dialog.ProfileSelection->ListCount(); ++row) {
      const auto p = dialog.ProfileSelection->RowTag(row).as<KvProfileRef>();
      if (p && p->GetDescription() == description)
        return row;
    }
    // Not a valid row: checks that demand at least 1 fail on it, so a missing profile is not
    // mistaken for row 0.
    return -1;
  }
  // A missing colour gives an empty list, so comparing whole lists fails cleanly. Tests that index
  // the result must first assert that the colour exists.
  static QVector<double> coordinates(const KvColorRefPtr& c) { return c ? c->getCoordinates() : QVector<double>{}; }
  // The fill a sample shows for a Lab colour.
  static QColor shownFor(const KvColorRefPtr& colour) {
    // The expected fill comes from a second sample of the dialog's size, fed the colour directly.
    // Comparing the two shows which colour reached the dialog's sample, whatever the conversion to
    // screen colours does.
    SampleColour sample;
    sample.resize(100, 100);
    sample.SetSample(colour);
    return sample.FillColor();
  }

  // Held by pointer so that TearDown can end the skin at a chosen moment, before the base
  // fixture's own tear-down.
  std::unique_ptr<skintest::TestSkin> skin;
  // The path of Press A is kept because littleCmsLab must open the very file that the dialog
  // converts through.
  QString folder, pressAFile;
};

}  // namespace

TEST_F(AddColourDialog, FirstUseListsEveryProfileAndShowsTheLabPage) {
  AddColour dialog;
  // Every loaded profile, of any colour space and class, whoever made it.
  ASSERT_EQ(dialog.ProfileSelection->ListCount(), 6);
  // The six rows are the five installed profiles plus row 0. At least 1 therefore means both
  // listed and not row 0.
  EXPECT_GE(rowOf(dialog, "Gray Gamma"), 1);
  EXPECT_GE(rowOf(dialog, Vantor::Profiles.last()->GetDescription()), 1);
  // Row 0 is the "None" entry. Its tag holds no profile, which is why selectedProfile is null
  // while it is chosen.
  EXPECT_FALSE(dialog.ProfileSelection->RowTag(0).holds<KvProfileRef>());
  EXPECT_EQ(dialog.ProfileSelection->ListIndex(), 0);
  EXPECT_FALSE(dialog.selectedProfile);
  EXPECT_EQ(dialog.ColourPanel->currentIndex(), 0);
  // The sample starts white although OK on the same untouched fields gives L 0, a 0, b 0: the
  // fields are not previewed until one is edited.
  EXPECT_EQ(dialog.ColourSample->FillColor(), QColor(255, 255, 255));
  EXPECT_FALSE(dialog.colourRef);
  EXPECT_TRUE(dialog.colourName.isEmpty());
  // The placeholder stands in the field as real text while colourName is still empty; OK has to
  // turn that text back into an empty name.
  EXPECT_EQ(dialog.ColName->text(), "<Name Automatically>");
  EXPECT_EQ(dialog.windowTitle(), Localize::klAddColor());
  EXPECT_EQ(dialog.size(), QSize(562, 270));
  EXPECT_EQ(dialog.OKButton->Caption(), "OK");
  for (SelfValidating* f : {dialog.LABL, dialog.LABA, dialog.LABB, dialog.CMYKC, dialog.RGBR})
    EXPECT_TRUE(f->text().isEmpty());
  // The design's places, in window coordinates.
  EXPECT_EQ(dialog.LABL->mapTo(&dialog, QPoint(0, 0)), QPoint(152, 101));
  EXPECT_EQ(dialog.CMYKK->mapTo(&dialog, QPoint(0, 0)), QPoint(152, 197));
  EXPECT_EQ(dialog.RGBRLabel->mapTo(&dialog, QPoint(0, 0)), QPoint(40, 102));
  // The sample's centre is 373 + 50 and 82 + 50, the point (423, 132) that the picture test at the
  // end reads. Moving the sample means changing both places.
  EXPECT_EQ(dialog.ColourSample->geometry(), QRect(373, 82, 100, 100));
}

TEST_F(AddColourDialog, TheRememberedRowIsPreselected) {
  struct Case {
    const char* stored;
    const char* selected;  // empty: "None"
    // Index in ColourPanel: 0 holds the Lab fields, 1 the CMYK fields and 2 the RGB fields.
    int page;
  };
  // The stored description matches in any letter case, and one that is not installed falls back to
  // row 0. "Gray Gamma" also shows page 0, so the selected row has to be checked as well as the
  // page.
  const Case cases[] = {
      {"press b", "Press B", 1},     {"RGB PRINTER", "RGB Printer", 2}, {"Gray Gamma", "Gray Gamma", 0},
      {"Press Z", "", 0},            {"None", "", 0},                   {"", "", 0},
  };
  for (const Case& c : cases) {
    // Stored before the dialog is built, because the preselection happens in its constructor. With
    // two arguments StringValue writes, with one it reads.
    Preferences::user().StringValue("PickerProfile", QString::fromUtf8(c.stored));
    AddColour dialog;
    const QString expected = QString::fromUtf8(c.selected);
    if (expected.isEmpty()) {
      EXPECT_EQ(dialog.ProfileSelection->ListIndex(), 0) << c.stored;
      EXPECT_FALSE(dialog.selectedProfile) << c.stored;
    } else {
      // The row is looked up in this dialog, so the test does not depend on the order in which the
      // pop-up lists the profiles.
      EXPECT_EQ(dialog.ProfileSelection->ListIndex(), rowOf(dialog, expected)) << c.stored;
      ASSERT_TRUE(dialog.selectedProfile) << c.stored;
      EXPECT_EQ(dialog.selectedProfile->GetDescription(), expected);
    }
    EXPECT_EQ(dialog.ColourPanel->currentIndex(), c.page) << c.stored;
  }
}

// One dialog goes through all steps, so each page change starts from the page before. Grey has no
// page of its own and returns to Lab with its profile still selected; "Press B" then shows that
// the panel can leave page 0 again.
TEST_F(AddColourDialog, ThePageFollowsTheProfilesColourSpace) {
  AddColour dialog;
  const struct {
    const char* profile;
    int page;
  } steps[] = {{"Press A", 1}, {"RGB Printer", 2}, {"Gray Gamma", 0}, {"Press B", 1}};
  for (const auto& s : steps) {
    dialog.ProfileSelection->setListIndex(rowOf(dialog, s.profile));
    EXPECT_EQ(dialog.ColourPanel->currentIndex(), s.page) << s.profile;
    ASSERT_TRUE(dialog.selectedProfile);
    EXPECT_EQ(dialog.selectedProfile->GetDescription(), s.profile);
  }
  // Page 0 is shown for grey and for "None" alike; only the cleared selectedProfile tells them
  // apart.
  dialog.ProfileSelection->setListIndex(0);
  EXPECT_EQ(dialog.ColourPanel->currentIndex(), 0);
  EXPECT_FALSE(dialog.selectedProfile);
}

// A number outside a field's range is replaced by the nearest limit, written in that field's
// format: 150 becomes "100.00" for L, while 120 becomes "100" for cyan. Text within the range
// stays as typed, so "-12.5" gains no second decimal.
TEST_F(AddColourDialog, FieldsKeepTheirRangesAndTheSampleFollows) {
  AddColour dialog;
  struct Case {
    SelfValidating* field;
    const char* typed;
    const char* shown;
  };
  // The order matters, because the cases share one dialog and the sample is checked afterwards.
  // The last entry for each Lab field is what remains: -3 leaves L at 0, 200 leaves a at 127, and
  // b stays at -12.5.
  const Case cases[] = {
      {dialog.LABL, "150", "100.00"},   {dialog.LABL, "-3", "0.00"},    {dialog.LABA, "-200", "-128.00"},
      {dialog.LABA, "200", "127.00"},   {dialog.LABB, "128", "127.00"}, {dialog.LABB, "-12.5", "-12.5"},
      {dialog.RGBR, "300", "255"},      {dialog.RGBG, "-1", "0"},       {dialog.CMYKC, "120", "100"},
      {dialog.CMYKK, "55", "55"},
  };
  for (const Case& c : cases) {
    c.field->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(c.field->text(), c.shown) << c.typed;
  }
  // The Lab page shows what its fields hold now: L 0, a 127, b -12.5.
  EXPECT_EQ(dialog.ColourSample->FillColor(), shownFor(lab(0, 127, -12.5)));
  // The sample has to use the corrected value: 150 is previewed as L 100 with the a and b left by
  // the table.
  dialog.LABL->setText("150");
  EXPECT_EQ(dialog.ColourSample->FillColor(), shownFor(lab(100, 127, -12.5)));
}

TEST_F(AddColourDialog, OkOnUntouchedLabGivesBlackWithoutNameAndRemembersNone) {
  // A profile that is not installed opens the dialog on "None", and OK then replaces the stale
  // preference.
  Preferences::user().StringValue("PickerProfile", "Press Z");
  AddColour dialog;
  // A dialog that was never shown counts as hidden too. Showing it first makes the isHidden check
  // prove that OK closed it.
  dialog.show();
  dialog.OKButton_Action();
  EXPECT_TRUE(dialog.isHidden());
  ASSERT_TRUE(dialog.colourRef);
  EXPECT_EQ(dialog.colourRef->getColorSpace(), Vantor::kvColorSpaceLab);
  // Empty fields count as 0. No profile is involved, so the coordinates can be compared exactly.
  EXPECT_EQ(coordinates(dialog.colourRef), (QVector<double>{0, 0, 0}));
  EXPECT_TRUE(dialog.colourName.isEmpty());
  EXPECT_EQ(Preferences::user().StringValue("PickerProfile"), Localize::klNone());
}

TEST_F(AddColourDialog, TheNameComesBackAsTypedUnlessItIsThePlaceholder) {
  // Only the placeholder, in any letter case, becomes an empty name. Other text comes back
  // untouched, including the spaces around "  Sky Blue ".
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {{"<Name Automatically>", ""}, {"<name automatically>", ""}, {"", ""},
               {"  Sky Blue ", "  Sky Blue "}, {"Grün", "Grün"}};
  for (const auto& c : cases) {
    AddColour dialog;
    dialog.LABL->setText("60");
    dialog.ColName->setText(QString::fromUtf8(c.typed));
    dialog.OKButton_Action();
    ASSERT_TRUE(dialog.colourRef);
    EXPECT_EQ(dialog.colourName, QString::fromUtf8(c.name)) << c.typed;
  }
}

// A profile, a field and a name are all changed first. The preference still reads "Press A"
// afterwards, so choosing a row alone does not store it; that is left to OK.
TEST_F(AddColourDialog, CancelLeavesNoColourAndRemembersNothing) {
  Preferences::user().StringValue("PickerProfile", "Press A");
  AddColour dialog;
  dialog.ProfileSelection->setListIndex(rowOf(dialog, "RGB Printer"));
  dialog.RGBR->setText("200");
  dialog.ColName->setText("Mine");
  dialog.show();
  dialog.CancelButton_Action();
  EXPECT_TRUE(dialog.isHidden());
  EXPECT_FALSE(dialog.colourRef);
  EXPECT_EQ(Preferences::user().StringValue("PickerProfile"), "Press A");
}

TEST_F(AddColourDialog, OkReadsTheFieldsAsTheSampleDoesWhateverTheLocale) {
  // With a decimal comma the user's locale would read "52.25" as something
  // else; the colour kept must be the one the sample showed.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  AddColour dialog;
  dialog.LABL->setText(" 52.25 ");
  dialog.LABA->setText("-10.5");
  // The comma is not taken as a decimal sign even under the German locale. Reading stops there, so
  // "7,5" counts as 7, the value expected below.
  dialog.LABB->setText("7,5");
  // Taken before OK, so that the last check compares what the user saw with what was handed back.
  const QColor preview = dialog.ColourSample->FillColor();
  dialog.OKButton_Action();
  ASSERT_TRUE(dialog.colourRef);
  const QVector<double> got = coordinates(dialog.colourRef);
  ASSERT_EQ(got.size(), 3);
  EXPECT_NEAR(got[0], 52.25, 1e-9);
  EXPECT_NEAR(got[1], -10.5, 1e-9);
  EXPECT_NEAR(got[2], 7, 1e-9);
  EXPECT_EQ(shownFor(dialog.colourRef), preview);
}

TEST_F(AddColourDialog, CmykThroughAPrinterProfileGivesTheLabLittleCmsComputes) {
  Preferences::user().StringValue("PickerProfile", "Press A");
  // Bare paper, each ink alone at full strength, then two mixtures. The single inks would reveal
  // fields passed on in the wrong order.
  const QVector<double> inks[] = {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0},
                                  {0, 0, 0, 100}, {20, 40, 60, 10}, {73, 12, 5, 33}};
  for (const QVector<double>& cmyk : inks) {
    AddColour dialog;
    ASSERT_EQ(dialog.ColourPanel->currentIndex(), 1);
    dialog.CMYKC->setText(QString::number(cmyk[0]));
    dialog.CMYKM->setText(QString::number(cmyk[1]));
    dialog.CMYKY->setText(QString::number(cmyk[2]));
    dialog.CMYKK->setText(QString::number(cmyk[3]));
    dialog.OKButton_Action();
    ASSERT_TRUE(dialog.colourRef) << cmyk[0] << " " << cmyk[1] << " " << cmyk[2] << " " << cmyk[3];
    // The caller receives Lab even though CMYK was typed: the conversion through the profile
    // happens inside the dialog.
    EXPECT_EQ(dialog.colourRef->getColorSpace(), Vantor::kvColorSpaceLab);
    const cmsCIELab expected = littleCmsLab(pressAFile, cmyk);
    const QVector<double> got = coordinates(dialog.colourRef);
    ASSERT_EQ(got.size(), 3);
    // The dialog's engine and LittleCMS reach the value by separate paths, so a small rounding
    // difference is allowed.
    EXPECT_NEAR(got[0], expected.L, 0.02) << cmyk[0] << " " << cmyk[1] << " " << cmyk[2] << " " << cmyk[3];
    EXPECT_NEAR(got[1], expected.a, 0.02) << cmyk[0] << " " << cmyk[1] << " " << cmyk[2] << " " << cmyk[3];
    EXPECT_NEAR(got[2], expected.b, 0.02) << cmyk[0] << " " << cmyk[1] << " " << cmyk[2] << " " << cmyk[3];
    // The sample showed the same colour.
    EXPECT_EQ(dialog.ColourSample->FillColor(), shownFor(dialog.colourRef));
    // OK writes the preference again each time, which lets the next dialog of the loop open on the
    // CMYK page once more.
    EXPECT_EQ(Preferences::user().StringValue("PickerProfile"), "Press A");
  }
}

TEST_F(AddColourDialog, AnotherProfileChangesTheSampleOnlyAtTheNextEditButOkUsesIt) {
  AddColour dialog;
  dialog.ProfileSelection->setListIndex(rowOf(dialog, "Press A"));
  dialog.CMYKM->setText("80");
  const QColor throughA = dialog.ColourSample->FillColor();
  // Changing the profile keeps the typed ink and the old preview, since both profiles use the same
  // CMYK page.
  dialog.ProfileSelection->setListIndex(rowOf(dialog, "Press B"));
  EXPECT_EQ(dialog.ColourSample->FillColor(), throughA);
  EXPECT_EQ(dialog.CMYKM->text(), "80");
  dialog.OKButton_Action();
  ASSERT_TRUE(dialog.colourRef);
  // OK converts afresh through the profile selected now instead of returning the sampled colour.
  // The three fields left empty count as 0, hence 0, 80, 0, 0.
  const cmsCIELab expected = littleCmsLab(folder + "/Press B.icc", {0, 80, 0, 0});
  EXPECT_NEAR(coordinates(dialog.colourRef)[0], expected.L, 0.02);
  EXPECT_EQ(Preferences::user().StringValue("PickerProfile"), "Press B");
}

TEST_F(AddColourDialog, RgbThroughAProfileAndUntouchedCmykConvert) {
  AddColour dialog;
  dialog.ProfileSelection->setListIndex(rowOf(dialog, "RGB Printer"));
  dialog.RGBR->setText("255");
  dialog.RGBG->setText("255");
  dialog.RGBB->setText("255");
  dialog.OKButton_Action();
  ASSERT_TRUE(dialog.colourRef);
  // White of an sRGB printer, relative colorimetric: the paper.
  EXPECT_NEAR(coordinates(dialog.colourRef)[0], 100, 0.05);
  EXPECT_NEAR(coordinates(dialog.colourRef)[1], 0, 0.05);
  EXPECT_NEAR(coordinates(dialog.colourRef)[2], 0, 0.05);

  AddColour untouched;
  // The first dialog's OK stored "RGB Printer", so this one opens on the RGB page and Press A has
  // to be chosen explicitly. Its four empty fields then convert as no ink at all, the colour of
  // the paper.
  untouched.ProfileSelection->setListIndex(rowOf(untouched, "Press A"));
  untouched.OKButton_Action();
  ASSERT_TRUE(untouched.colourRef);
  const cmsCIELab paper = littleCmsLab(pressAFile, {0, 0, 0, 0});
  EXPECT_NEAR(coordinates(untouched.colourRef)[0], paper.L, 0.02);
}

namespace {

// The program's own resources (skin, profiles), as the user sees the dialog.
// With VDT_SCREENSHOT_DIR set, the dialog is also saved there.
class AddColourOnTheProgramsSkin : public SpotTest {
 protected:
  // The resource folder is switched before the graphics library is reset, so pictures are looked
  // up in the program's bundle and not in an earlier skin's folder.
  void SetUp() override {
    SpotTest::SetUp();
    Extensions::setResourceFolderOverride(bundleResources());
    GraphicsLibrary::Reset();
    Preferences::Initialize("VIZi3");
    // The order counts: the test below takes the CMYK profile as shipped[0].
    for (const char* name : {"VDT Generic CMYK Profile.icc", "sRGB-Profile.icc", "Korvel Generic Lab Profile.icm"})
      shipped.append(std::make_shared<KvProfileRef>(bundleResources() + "/profiles/" + QString::fromLatin1(name)));
    installProfiles(shipped);
  }
  void TearDown() override {
    // Both preference stores are static and would otherwise carry over into the next test.
    Preferences::userPrefs.reset();
    Preferences::GUI.reset();
    GraphicsLibrary::Reset();
    SpotTest::TearDown();
  }
  // The macro is joined to the path while compiling, so the build must define it as a quoted
  // string literal.
  static QString bundleResources() { return QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources"); }
  QVector<KvProfileRefPtr> shipped;
};

}  // namespace

TEST_F(AddColourOnTheProgramsSkin, ACmykColourThroughTheShippedPressProfile) {
  // Checked first because the next line uses the profile's description to preselect it.
  ASSERT_TRUE(shipped[0]->isValid());
  Preferences::user().StringValue("PickerProfile", shipped[0]->GetDescription());
  AddColour dialog;
  dialog.show();
  ASSERT_EQ(dialog.ColourPanel->currentIndex(), 1);
  dialog.CMYKC->setText("20");
  dialog.CMYKM->setText("85");
  dialog.CMYKY->setText("10");
  dialog.CMYKK->setText("0");
  dialog.ColName->setText("Festival Rose");
  // Lets the pending show, layout and paint events run before the picture is taken.
  QApplication::processEvents();
  const QImage shown = dialog.grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 5), GlobalAccess::workflowBackgroundColour());
  EXPECT_NE(dialog.ColourSample->FillColor(), QColor(255, 255, 255));
  // The centre of the sample in the grabbed picture. Window coordinates equal picture pixels only
  // at a device pixel ratio of 1.
  EXPECT_EQ(shown.pixelColor(423, 132), dialog.ColourSample->FillColor());
  // getenv returns null when the variable is unset, and then no picture is written.
  if (const char* dir = std::getenv("VDT_SCREENSHOT_DIR"))
    shown.save(QDir(QString::fromLocal8Bit(dir)).filePath("spot-add-colour.png"));
}
