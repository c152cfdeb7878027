// The file types of the open and save dialogs.
#include "AppFileTypes.h"

#include <gtest/gtest.h>

TEST(FileTypes, FieldsAndIdentity) {
  const FileType& pdf = AppFileTypes::PDF();
  // Compares addresses, not contents: repeated calls must return the same object, which lets types
  // be handed around by pointer, as filter() does below.
  EXPECT_EQ(&pdf, &AppFileTypes::PDF());
  EXPECT_EQ(pdf.Name, "application/pdf");
  // Mac type codes have four characters, so the trailing blank belongs to the value and must not
  // be trimmed.
  EXPECT_EQ(pdf.MacType, "PDF ");
  EXPECT_EQ(pdf.MacCreator, "prvw");
  EXPECT_EQ(AppFileTypes::IccProfile().Extensions, ".icc;.icm");
  EXPECT_EQ(AppFileTypes::IccProfile().MimeType, "");
  EXPECT_EQ(AppFileTypes::ASE().UTI, "");
  EXPECT_EQ(AppFileTypes::CxF3().MacType, "");
  EXPECT_EQ(AppFileTypes::CxF3().UTI, "com.korvel.cxf3");
  EXPECT_TRUE(AppFileTypes::Text().Extensions.endsWith(";.txt;.csv"));
  EXPECT_TRUE(AppFileTypes::TIFF().Imported);
  EXPECT_EQ(AppFileTypes::SeparatorSettings().Extensions, ".verdantosettings");
}

TEST(FileTypes, AllRegisteredInTableOrderAndFilters) {
  EXPECT_EQ(AppFileTypes::registeredNames(),
            QStringList({"image/tiff", "iccProfile", "ASE", "XML", "application/pdf", "text/plain",
                         "comparisoncolor", "separatorsettings", "CxF3"}));
  // The filter is only a list of type names joined by semicolons. qtDialogFilter looks each name
  // up again, turns extensions into patterns such as *.tif, and separates types with the double
  // semicolon that Qt dialogs expect.
  const QString filter = AppFileTypes::filter({&AppFileTypes::TIFF(), &AppFileTypes::PDF()});
  EXPECT_EQ(filter, "image/tiff;application/pdf");
  EXPECT_EQ(AppFileTypes::qtDialogFilter(filter), "image/tiff (*.tif *.tiff);;application/pdf (*.pdf)");
  EXPECT_EQ(AppFileTypes::qtDialogFilter(AppFileTypes::IccProfile().filterName()), "iccProfile (*.icc *.icm)");
  EXPECT_EQ(AppFileTypes::ASE().qtFilter(), "ASE (*.ASE *.ase)");
}

// Only the end of the name counts, in any case: Spring.Ase stays, while Spring.ase.txt gains
// another .ase. Any listed extension is accepted, so Book.icm stays, but a bare Book gets .icc. An
// empty name stays empty instead of turning into a bare extension.
TEST(FileTypes, ASaveNameTypedWithoutTheExtensionGetsIt) {
  const struct {
    const FileType& type;
    const char* chosen;
    const char* written;
  } cases[] = {
      {AppFileTypes::ASE(), "/d/Spring", "/d/Spring.ase"},
      {AppFileTypes::ASE(), "/d/Spring.ASE", "/d/Spring.ASE"},
      {AppFileTypes::ASE(), "/d/Spring.Ase", "/d/Spring.Ase"},
      {AppFileTypes::ASE(), "/d/Spring.ase.txt", "/d/Spring.ase.txt.ase"},
      {AppFileTypes::IccProfile(), "/d/Book", "/d/Book.icc"},
      {AppFileTypes::IccProfile(), "/d/Book.icm", "/d/Book.icm"},
      {AppFileTypes::ASE(), "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.type.withExtension(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.written)) << c.chosen;
}
