/*
 * Makes the inputs the spot-colour tests work on: ICC profiles built in memory and saved to disk,
 * Lab colours, and colour books written through the bound library. The CMYK, RGB and grey builders
 * hand their open handle to one helper that adds the description, saves and closes it, so they
 * must finish their tags first. SetUp points the engine at temporary folders and empties the
 * shared profile list, and TearDown undoes this. Those settings outlive the fixture object, so the
 * two must stay paired.
 */
#include "SpotFixture.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "Extensions.h"
#include "TestSupport.h"
#include "Vantor.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

#include <algorithm>
#include <cstdlib>

namespace spottest {

namespace {

void describe(cmsHPROFILE p, const QString& description) {
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", description.toUtf8().constData());
  cmsWriteTag(p, cmsSigProfileDescriptionTag, text);
  // The tag write stored its own copy of the text, so this one can go.
  cmsMLUfree(text);
}

// Takes over the handle: it is closed here and must not be used afterwards. The description is
// also the file name, so a second profile of the same description in one folder replaces the
// first.
QString saved(cmsHPROFILE p, const QString& folder, const QString& description) {
  describe(p, description);
  const QString file = folder + "/" + description + ".icc";
  cmsSaveProfileToFile(p, QFile::encodeName(file).constData());
  cmsCloseProfile(p);
  return file;
}

// A press: ink darkens and tints the paper, black darkens everything.
int pressSampler(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
  const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
  cmsCIELab lab;
  // Bare paper gives L 95, a 2, b -4. Full cyan, magenta and yellow leave 1 - 0.30 - 0.45 - 0.10 -
  // 0.1 = 0.05, so L is 7.6; full black gives L 3 with a and b at 0.
  lab.L = 3 + 92 * (1 - k) * std::max(0.0, 1 - 0.30 * c - 0.45 * m - 0.10 * y - 0.1 * c * m);
  lab.a = (1 - k) * (-35 * c + 62 * m - 6 * y + 2);
  lab.b = (1 - k) * (-48 * c - 18 * m + 78 * y - 4);
  cmsFloat2LabEncoded(out, &lab);
  // A zero would stop the sampling.
  return 1;
}

// The way back, only roughly, so the profile converts both ways.
int inverseSampler(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
  cmsCIELab lab;
  cmsLabEncoded2Float(&lab, in);
  // Full cyan shows how rough this is: the press gives L 67.4, a -33, b -52, which comes back as
  // 0.47 cyan, 0.29 black and no magenta or yellow. The sign of a picks cyan or magenta, never
  // both.
  const double k = std::clamp(1 - lab.L / 95, 0.0, 1.0);
  out[0] = cmsUInt16Number(65535 * std::clamp(-lab.a / 70, 0.0, 1.0));
  out[1] = cmsUInt16Number(65535 * std::clamp(lab.a / 62, 0.0, 1.0));
  out[2] = cmsUInt16Number(65535 * std::clamp(lab.b / 78, 0.0, 1.0));
  out[3] = cmsUInt16Number(65535 * k);
  return 1;
}

// An output-class CMYK profile with Lab as its connection space, made by
// LittleCMS, as a printer profile is.
QString cmykPrinterProfile(const QString& folder, const QString& description) {
  cmsHPROFILE p = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(p, 2.1);
  cmsSetDeviceClass(p, cmsSigOutputClass);
  cmsSetColorSpace(p, cmsSigCmykData);
  cmsSetPCS(p, cmsSigLabData);
  cmsWriteTag(p, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  cmsPipeline* toLab = cmsPipelineAlloc(nullptr, 4, 3);
  // Nine grid points on each of four inks make 6561 nodes, which the sampler fills because no
  // table is passed.
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
  cmsStageSampleCLut16bit(clut, pressSampler, nullptr, 0);
  // The pipeline owns the stage from here, so freeing the pipeline frees the grid too. The tag
  // gets its own copy, made before that free.
  cmsPipelineInsertStage(toLab, cmsAT_END, clut);
  cmsWriteTag(p, cmsSigAToB0Tag, toLab);
  cmsPipelineFree(toLab);
  cmsPipeline* fromLab = cmsPipelineAlloc(nullptr, 3, 4);
  cmsStage* back = cmsStageAllocCLut16bit(nullptr, 17, 3, 4, nullptr);
  cmsStageSampleCLut16bit(back, inverseSampler, nullptr, 0);
  cmsPipelineInsertStage(fromLab, cmsAT_END, back);
  cmsWriteTag(p, cmsSigBToA0Tag, fromLab);
  cmsPipelineFree(fromLab);
  return saved(p, folder, description);
}

QString rgbPrinterProfile(const QString& folder, const QString& description) {
  cmsHPROFILE p = cmsCreate_sRGBProfile();
  // LittleCMS creates this as a display profile; only the class changes, not its matrix or curves.
  cmsSetDeviceClass(p, cmsSigOutputClass);
  return saved(p, folder, description);
}

QString greyProfile(const QString& folder, const QString& description) {
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsHPROFILE p = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
  cmsFreeToneCurve(gamma);
  cmsSetDeviceClass(p, cmsSigOutputClass);
  return saved(p, folder, description);
}

}  // namespace

QString writeTestProfile(const QString& folder, const QString& description, TestProfile kind, const char* creator) {
  QString file;
  switch (kind) {
    case TestProfile::Cmyk:
      file = cmykPrinterProfile(folder, description);
      break;
    case TestProfile::Rgb:
      file = rgbPrinterProfile(folder, description);
      break;
    case TestProfile::Grey:
      file = greyProfile(folder, description);
      break;
  }
  if (creator) {
    // The header's creator field, bytes 80 to 83.
    QFile out(file);
    // ReadWrite keeps the saved profile; WriteOnly alone would truncate it.
    EXPECT_TRUE(out.open(QIODevice::ReadWrite));
    out.seek(80);
    // Copies exactly four bytes without a terminator, so creator must hold at least four.
    out.write(creator, 4);
  }
  return file;
}

void installProfiles(const QVector<KvProfileRefPtr>& profiles) { Vantor::Profiles = profiles; }

QString spotFile(const QString& name) { return ColourCollection::spotFolder() + "/" + name + ".xml"; }

// The first match wins, and the comparison is case-sensitive.
int rowNamed(const kvListBox& list, const QString& text) {
  for (int row = 0; row < list.RowCount(); ++row)
    if (list.CellText(row, 0) == text)
      return row;
  return -1;
}

KvColorRefPtr lab(double L, double a, double b) {
  return std::make_shared<KvColorRef>(QVector<double>{L, a, b}, Vantor::kvColorSpaceLab);
}

kvNamedColourPtr named(const QString& name, double L, double a, double b, bool autoNamed) {
  return std::make_shared<kvNamedColour>(lab(L, a, b), name, autoNamed);
}

QString fileText(const QString& path) { return QString::fromUtf8(vdt::test::readFile(path)); }

void writeDisplayProfiles(const QString& resources) {
  // Saving a profile creates no folders, so the path has to exist first.
  QDir().mkpath(resources + "/profiles");
  cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
  cmsSaveProfileToFile(labP, QFile::encodeName(resources + "/profiles/Korvel Generic Lab Profile.icm").constData());
  cmsCloseProfile(labP);
  cmsHPROFILE srgbP = cmsCreate_sRGBProfile();
  cmsSaveProfileToFile(srgbP, QFile::encodeName(resources + "/profiles/sRGB-Profile.icc").constData());
  cmsCloseProfile(srgbP);
}

void useMarluneColor() {
  ::setenv("VDT_MARLUNECOLOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libMarluneColor.so", 1);
  vdt::binder::marluneColor().reset();
}

QString writeDeck(const QString& file, const QString& title, const QVector<DeckColour>& colours, int perPage) {
  auto& library = vdt::binder::marluneColor();
  void* deck = library.call(VDT_FN(MCFandeckCreateEmpty));
  EXPECT_TRUE(deck);
  library.call(VDT_FN(MCFandeckSetTitle), deck, title.toUtf8().constData());
  if (perPage > 0)
    library.call(VDT_FN(MCFandeckSetMaxPatchPerPage), deck, uint64_t(perPage));
  for (const DeckColour& colour : colours)
    if (!colour.spectrum.isEmpty()) {
      // The deck gets one spectral layout, taken from the first colour with a spectrum: 31 values
      // give 400 to 700 in steps of 10. Other spectra in the book need the same length to match
      // it.
      const int32_t n = int32_t(colour.spectrum.size());
      library.call(VDT_FN(MCFandeckSetSpectralDataInfo), deck, 400, 400 + 10 * (n - 1),
                   10);
      break;
    }
  for (const DeckColour& colour : colours) {
    void* swatch = library.call(VDT_FN(MCSwatchCreate));
    library.call(VDT_FN(MCSwatchSetNumber), swatch, colour.number.toUtf8().constData());
    library.call(VDT_FN(MCSwatchSetCompanyName), swatch, colour.company.toUtf8().constData());
    if (colour.hasLab) {
      const double values[3] = {colour.L, colour.a, colour.b};
      library.call(VDT_FN(MCSwatchSetColor), swatch, 0, 3, values);
    }
    if (!colour.spectrum.isEmpty())
      library.call(VDT_FN(MCSwatchSetSpectralData), swatch,
                   uint64_t(colour.spectrum.size()), colour.spectrum.constData());
    if (colour.bookOrder > 0)
      library.call(VDT_FN(MCSwatchSetBookOrderNumber), swatch, colour.bookOrder);
    library.call(VDT_FN(MCFandeckAppendSwatch), deck, swatch);
  }
  // A failed save is recorded but does not return, so the deck is still destroyed.
  EXPECT_TRUE((library.call(VDT_FN(MCFandeckSaveToDatabase), deck, file.toUtf8().constData())));
  library.call(VDT_FN(MCFandeckDestroy), deck);
  return file;
}

void SpotTest::SetUp() {
  // Static, so the engine library is chosen once per process and not again for each test.
  static bool loaded = false;
  if (!loaded) {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    loaded = true;
  }
  resources = vdt::test::makeTempFolder("Resources");
  writeDisplayProfiles(resources);
  Extensions::setResourceFolderOverride(resources);
  const QString user = vdt::test::makeTempFolder("UserProfiles");
  // The folder is captured by value because the engine calls this after SetUp has returned.
  Vantor::setProfileFolderSource([] { return QStringList(); }, [user] { return user; });
  Vantor::Profiles.clear();
}

void SpotTest::TearDown() {
  Vantor::Profiles.clear();
  Vantor::setProfileFolderSource({}, {});
  Extensions::setResourceFolderOverride(QString());
}

} // namespace spottest
