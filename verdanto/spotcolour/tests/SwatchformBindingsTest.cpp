// The palette-file wrappers against the real library: round trips through
// files, the x100 reading scale, and wrappers that hold no library object.
#include "ACPalette.h"

#include "Binder.h"
#include "Errors.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cstdlib>

namespace {

// Runs the palette, colour and string wrappers against the library file that an environment
// variable names, with a temporary folder made afresh for each test. SetUp sets the variable again
// and resets the binder, so a test that points it elsewhere leaves no trace in the next one.
// Colours are set as fractions of 1 and read back times 100, which is why expected readings differ
// from the values set. Wrappers whose isValid() is false must answer calls by themselves, with
// empty results or no effect.
class SwatchformBindings : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_SWATCHFORM_LIBRARY", VDT_FRAMEWORKS_DIR "/Swatchform.so", 1);
    // The reset follows the change of the variable, so that the library is looked up at the new
    // path instead of staying bound to an earlier one.
    vdt::binder::swatchform().reset();
    folder = vdt::test::makeTempFolder("palettes");
  }
  QString folder;
};

ACColorPtr labSwatch(const QString& name, double L, double a, double b) {
  auto colour = std::make_shared<ACColor>(Swatchform::ACColorSpace::Lab);
  colour->SetName(name);
  colour->SetCoordinates({L / 100.0, (a + 128) / 255.0, (b + 128) / 255.0});
  return colour;
}

} // namespace

TEST_F(SwatchformBindings, AseRoundTripKeepsNamesAndLab) {
  const QString file = folder + "/spots.ase";
  {
    // The inner scope ends the writing palette before the file is opened again, so the checks
    // below can only see what the file kept.
    ACPalette palette;
    ASSERT_TRUE(palette.isValid());
    // Letters outside ASCII make a wrong text encoding on either way show up in the name
    // comparison.
    palette.AddColor(labSwatch("Größe Blau", 40, -10.5, -60));
    auto cmyk = std::make_shared<ACColor>(Swatchform::ACColorSpace::CMYK);
    cmyk->SetCoordinates({0.1, 0.2, 0.3, 0.4});
    cmyk->SetName("Ink");
    palette.AddColor(cmyk);
    EXPECT_EQ(palette.GetColorCount(), 2);
    EXPECT_TRUE(palette.WriteToFile(Swatchform::ACFileType::ASE, file));
  }
  ACPalette back(file);
  ASSERT_TRUE(back.isValid());
  ASSERT_EQ(back.GetColorCount(), 2);
  auto first = back.GetColorAtIndex(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetColorSpace(), Swatchform::ACColorSpace::Lab);
  const QVector<double> lab = first->CopyCoordinates();
  ASSERT_EQ(lab.size(), 3);
  EXPECT_NEAR(lab[0], 40, 1e-3);
  // Undoes both scales: the reading is the fraction times 100, so times 2.55 gives the fraction
  // times 255, and taking off 128 gives a. A reading of about 46.078 comes back as -10.5.
  EXPECT_NEAR(lab[1] * 2.55 - 128, -10.5, 1e-3);
  EXPECT_NEAR(lab[2] * 2.55 - 128, -60, 1e-3);
  ASSERT_TRUE(first->CopyName());
  EXPECT_EQ(first->CopyName()->CopyCString(), "Größe Blau");
  auto second = back.GetColorAtIndex(1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetColorSpace(), Swatchform::ACColorSpace::CMYK);
  const QVector<double> inks = second->CopyCoordinates();
  ASSERT_EQ(inks.size(), 4);
  EXPECT_NEAR(inks[3], 40, 1e-3);
}

TEST_F(SwatchformBindings, ColourOutlivesItsPalette) {
  ACColorPtr kept;
  {
    ACPalette palette;
    palette.AddColor(labSwatch("Kept", 50, 0, 0));
    // Taken inside the scope and used after the palette is gone, so the colour must stay usable
    // without the palette it came from.
    kept = palette.GetColorAtIndex(0);
  }
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->CopyName()->CopyCString(), "Kept");
}

TEST_F(SwatchformBindings, SetCoordinatesIsUnscaledAndNeedsTheFullCount) {
  ACColor colour(Swatchform::ACColorSpace::Gray);
  ASSERT_EQ(colour.GetCoordinateCount(), 1);
  colour.SetCoordinates({0.25});
  EXPECT_EQ(colour.CopyCoordinates(), QVector<double>{25.0});
  colour.SetCoordinates({0.5, 0.5});  // wrong count: unchanged
  EXPECT_EQ(colour.CopyCoordinates(), QVector<double>{25.0});
  colour.SetCoordinates(colour.CopyCoordinates());  // read values handed back grow a hundredfold
  // The reading 25 is taken as a fraction and read back as 25 * 100 = 2500; nothing clamps it to
  // 1. Code that copies coordinates has to divide the readings by 100 first.
  EXPECT_EQ(colour.CopyCoordinates(), QVector<double>{2500.0});
}

TEST_F(SwatchformBindings, IndexOutsideThePaletteGivesNoColour) {
  ACPalette palette;
  palette.AddColor(labSwatch("Only", 50, 0, 0));
  // With one colour only index 0 exists: -1 lies before it and 1 is the first index past the end.
  for (int32_t index : {-1, 1, 1000})
    EXPECT_FALSE(palette.GetColorAtIndex(index)) << index;
}

TEST_F(SwatchformBindings, WrappersWithoutLibraryObjectStayOutOfTheLibrary) {
  ACColor unknown(static_cast<Swatchform::ACColorSpace>(5));
  EXPECT_FALSE(unknown.isValid());
  EXPECT_EQ(unknown.GetCoordinateCount(), 0);
  EXPECT_TRUE(unknown.CopyCoordinates().isEmpty());
  EXPECT_FALSE(unknown.CopyName());
  unknown.SetName("x");
  unknown.SetCoordinates({1, 2, 3});

  ACPalette palette;
  // A colour without a library object is skipped and the count stays 0, whereas a null pointer
  // throws.
  palette.AddColor(std::make_shared<ACColor>(static_cast<Swatchform::ACColorSpace>(5)));
  EXPECT_EQ(palette.GetColorCount(), 0);
  EXPECT_THROW(palette.AddColor(nullptr), vdt::shell::MissingObjectException);

  const QString bad = folder + "/bad.ase";
  // The explicit length keeps the zero bytes; without it the array would end before the first of
  // them.
  vdt::test::writeFile(bad, QByteArray("ASEF\x00\x02\x00\x00", 8));
  ACPalette unreadable(bad);
  EXPECT_FALSE(unreadable.isValid());
  EXPECT_EQ(unreadable.GetColorCount(), 0);
  EXPECT_FALSE(unreadable.GetColorAtIndex(0));
  EXPECT_FALSE(unreadable.WriteToFile(Swatchform::ACFileType::ASE, folder + "/out.ase"));
  EXPECT_FALSE(QFileInfo::exists(folder + "/out.ase"));

  ACColor lent(int64_t(0));
  EXPECT_FALSE(lent.isValid());
  ACString none(int64_t(0));
  EXPECT_FALSE(none.isValid());
  EXPECT_EQ(none.CopyCString(), "");
  EXPECT_EQ(none.GetLength(), 0);
  EXPECT_FALSE(none.Copy());
}

TEST_F(SwatchformBindings, WritingNeedsAKnownTypeAndAFile) {
  ACPalette palette;
  palette.AddColor(labSwatch("A", 50, 0, 0));
  EXPECT_FALSE(palette.WriteToFile(static_cast<Swatchform::ACFileType>(7), folder + "/x.pal"));
  EXPECT_FALSE(QFileInfo::exists(folder + "/x.pal"));
  // A null file name counts as a missing argument and throws, on writing and on opening alike,
  // while an unknown type or an absent folder just returns false.
  EXPECT_THROW(palette.WriteToFile(Swatchform::ACFileType::ASE, QString()), vdt::shell::MissingObjectException);
  EXPECT_THROW(ACPalette{QString()}, vdt::shell::MissingObjectException);
  EXPECT_FALSE(palette.WriteToFile(Swatchform::ACFileType::ASE, folder + "/missing/x.ase"));
}

TEST_F(SwatchformBindings, Strings) {
  const ACString path(QStringLiteral("/a/b/Blues.ase"), false);
  EXPECT_EQ(path.GetLength(), 14);
  // The empty piece before the leading slash counts too: "", "a", "b" and "Blues.ase" make 4.
  EXPECT_EQ(path.GetNumberOfComponentsSeparatedByString("/"), 4);
  ASSERT_TRUE(path.CopyLastComponentSeparatedByString("/"));
  EXPECT_EQ(path.CopyLastComponentSeparatedByString("/")->CopyCString(), "Blues.ase");
  EXPECT_EQ(path.Copy()->CopyCString(), "/a/b/Blues.ase");
  const ACString wide(QStringLiteral("Grün"), true);
  EXPECT_EQ(wide.CopyCString(), "Grün");
  EXPECT_EQ(ACString().CopyCString(), "");
}

TEST_F(SwatchformBindings, MissingLibraryNamesTheFunction) {
  ::setenv("VDT_SWATCHFORM_LIBRARY", "/nonexistent/Swatchform.so", 1);
  // Drops the library bound in SetUp; otherwise the palette would still find its functions and
  // nothing would be thrown.
  vdt::binder::swatchform().reset();
  try {
    ACPalette palette;
    FAIL() << "no exception";
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    EXPECT_NE(std::string(e.what()).find("ACPaletteCreate"), std::string::npos);
  }
}
