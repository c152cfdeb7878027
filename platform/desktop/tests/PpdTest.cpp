/*
 * Feeds short PPD texts to parsePpd and compares the flags, colour models and profile names it
 * finds. Two answers are derived from these: whether CMYK is offered, and whether the printer
 * takes plain PostScript.
 */
#include "Ppd.h"

#include <gtest/gtest.h>

using vdt::desktop::parsePpd;

TEST(Ppd, ReadsLanguageFiltersColourModelsAndProfiles) {
  struct Case {
    const char* ppd;
    bool psVersion, filter, cmyk;
    QStringList models, profiles;
  };
  // Lines may end in "\n" or "\r\n". A profile with an empty or unquoted value is skipped, as are
  // a colour model without a name and a PSVersion without its colon. Models keep their order and
  // spelling.
  const Case cases[] = {
      {"*PPD-Adobe: \"4.3\"\n*PSVersion: \"(3010.000) 0\"\n*cupsICCProfile RGB../Plain: \"plain.icc\"\n", true, false,
       false, {}, {QStringLiteral("plain.icc")}},
      {"*PSVersion: \"(3010.000) 0\"\n*cupsFilter2: \"application/vnd.cups-raster application/x-x 0 rastertox\"\n",
       true, true, false, {}, {}},
      {"*cupsFilter: \"application/vnd.cups-raster 0 rastertox\"\r\n"
       "*cupsICCProfile CMYK.Glossy.600dpi/Glossy Photo: \"/opt/profiles/glossy.icc\"\r\n"
       "*cupsICCProfile Gray../Grey: \"grey.icc\"\r\n"
       "*cupsICCProfile RGB../Broken: \"\"\r\n"
       "*cupsICCProfile RGB../No quotes: plain\r\n",
       false, true, false, {}, {QStringLiteral("/opt/profiles/glossy.icc"), QStringLiteral("grey.icc")}},
      {"*OpenUI *ColorModel/Color Mode: PickOne\n*DefaultColorModel: CMYK\n"
       "*ColorModel Gray/Grayscale: \"<</cupsColorSpace 3>>setpagedevice\"\n"
       "*ColorModel CMYK/Color: \"<</cupsColorSpace 6>>setpagedevice\"\n*CloseUI: *ColorModel\n",
       false, false, true, {QStringLiteral("Gray"), QStringLiteral("CMYK")}, {}},
      {"*ColorModel RGB/Colour: \"\"\n*ColorModel KGray: \"\"\n*PSVersion: \"(3011.104) 0\"\n", true, false, false,
       {QStringLiteral("RGB"), QStringLiteral("KGray")}, {}},
      {"*ColorModel cmyk/Proof: \"\"\n", false, false, true, {QStringLiteral("cmyk")}, {}},
      {"*ColorModel /Nothing: \"\"\n*PSVersion \"no colon\"\n\x01\xff*ColorModel", false, false, false, {}, {}},
      {"", false, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    const vdt::desktop::PpdInfo info = parsePpd(QByteArray(c.ppd));
    EXPECT_EQ(info.hasPsVersion, c.psVersion) << c.ppd;
    EXPECT_EQ(info.hasCupsFilter, c.filter) << c.ppd;
    // Only a colour model counts, in upper or lower case: the CMYK profile in the third case does
    // not make the printer offer CMYK.
    EXPECT_EQ(info.offersCmyk(), c.cmyk) << c.ppd;
    EXPECT_EQ(info.colorModels, c.models) << c.ppd;
    EXPECT_EQ(info.iccProfiles, c.profiles) << c.ppd;
    // A PostScript version is not enough: the second case has one but also names a filter, so it
    // is not plain.
    EXPECT_EQ(info.isPlainPostScript(), c.psVersion && !c.filter) << c.ppd;
  }
}
