// The sixteen target kinds: their constants, texts and engine types, the
// factory and the registry of prototypes.

#include "scanner/HctTargetImages.h"
#include "scanner/ImageProcessor.h"
#include "core/Logger.h"
#include "scanner/TabulaTargetImages.h"
#include "scanner/TargetKinds.h"

#include "app/Customization.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One row of expected values. The two engine fields are the answers for 264 and for 288 patches,
// the latter being the field plus 24 grey steps; the last four are the auto-crop threshold and the
// grey ramp's margin, height and white tolerance.
struct Kind {
  int code;
  const char* className;
  const char* name;
  const char* description;
  int ppi;
  int engine264, engine288;
  int threshold, margin, height, tolerance;
};

// The table of the kinds as a user of the kind lists sees them.
const Kind kKinds[] = {
    {0, "KorvelTabula24Image", "Korvel Tabula 24", "Tabula 24  (reflective)", 300, 0, 0, 150, 45, 120, 50},
    {1, "KorvelTabulaSGImage", "Korvel Tabula SG", "Tabula SG  (reflective)", 300, 1, 1, 150, 45, 120, 50},
    {2, "KorvelReflectiveImage", "Korvel Reflective", "IT8.7/2 (reflective)", 200, 7, 10, 150, 45, 120, 50},
    {3, "KorvelTransmissiveImage", "Korvel Transparency 4x5", "IT8.7/1 (transmissive)", 300, 7, 10, 150, 50, 120, 75},
    {4, "KodakReflectiveImage", "Kodak Reflective", "IT8.7/2 (reflective), Q60", 200, 7, 7, 150, 50, 120, 80},
    {5, "KodakTransmissiveImage", "Kodak Transparency 4x5", "IT8.7/1 (transmissive), Q60", 300, 7, 7, 150, 50, 120, 80},
    {6, "Kodak35mmTransmissiveImage", "Kodak Transparency 35mm", "IT8.7/1 (transmissive), Q60E3", 800, 7, 7, 100, 40,
     85, 80},
    {7, "VarnholtReflectiveImage", "Varnholt Reflective", "IT8.7/2 (reflective)", 200, 7, 10, 150, 45, 120, 50},
    {8, "Varnholt4x5TransmissiveImage", "Varnholt Transparency 4x5", "IT8.7/1 (transmissive)", 300, 7, 10, 150, 50,
     120, 75},
    {9, "Varnholt35mmTransmissiveImage", "Varnholt Transparency 35mm", "IT8.7/1 (transmissive)", 800, 7, 10, 150, 50,
     120, 75},
    {10, "LaserSoftReflectiveImage", "LaserSoft Reflective", "IT8.7/2 (reflective)", 200, 7, 10, 150, 45, 120, 50},
    {11, "LaserSoft4x5TransmissiveImage", "LaserSoft Transparency 4x5", "IT8.7/1 (transmissive)", 300, 7, 10, 150, 50,
     120, 75},
    {12, "LaserSoft35mmTransmissiveImage", "LaserSoft Transparency 35mm", "IT8.7/1 (transmissive)", 800, 7, 10, 150,
     50, 120, 75},
    {13, "HutchColorHCTReflectiveImage", "HutchColor HCT Reflective", "HCT  (reflective)", 200, 11, 11, 150, 45, 120,
     50},
    {14, "HutchColorHCTTransmissiveImage", "HutchColor HCT 4x5 Transmissive", "HCT 4x5 (transmissive)", 300, 11, 11,
     150, 45, 120, 50},
    {15, "HutchColorHCT35mmTransmissiveImage", "HutchColor HCT 35mm Transmissive", "HCT 35mm (transmissive)", 800, 11,
     11, 150, 45, 120, 50},
};

// The targets are made with an empty path, so this also pins down that the constants can be read
// before a scan exists.
TEST(TargetKinds, EveryKindHasItsConstantsWithoutAnImage) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.code);
    std::unique_ptr<TargetImage> image(TargetImage::create(QString(), k.code));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixmap(), nullptr);
    // The name comes from Qt's meta-object, so a kind declared without Q_OBJECT would report its
    // base class here.
    EXPECT_STREQ(image->metaObject()->className(), k.className);
    EXPECT_EQ(image->targetType(), k.code);
    EXPECT_EQ(image->targetName(), QString::fromLatin1(k.name));
    EXPECT_EQ(image->targetDescription(), QString::fromLatin1(k.description));
    EXPECT_EQ(image->recommendedResolution(), k.ppi);
    // The engine type can depend on the patch count: the Korvel, Varnholt and LaserSoft IT8 kinds
    // go from 7 to 10 when the grey steps are included, while the Kodak, HCT and Tabula kinds
    // answer the same for both.
    EXPECT_EQ(image->engineTargetType(264), k.engine264);
    EXPECT_EQ(image->engineTargetType(288), k.engine288);
    EXPECT_EQ(image->autoCropThreshold(), k.threshold);
    EXPECT_EQ(image->grayRampMargin(), k.margin);
    EXPECT_EQ(image->grayRampHeight(), k.height);
    EXPECT_EQ(image->grayRampWhiteTolerance(), k.tolerance);
    // Only the Tabula kinds sample to the field's outer edges.
    EXPECT_EQ(image->imageProcessor()->edgeMode, k.code <= 1);
    // Without an image nothing else answers.
    double x = 0, y = 0;
    EXPECT_FALSE(image->resolution(x, y));
    EXPECT_FALSE(image->isCompressedTiff());
    EXPECT_FALSE(image->autoCrop());
    QList<QPoint> outlines;
    EXPECT_FALSE(image->patchOutlines(outlines));
    // Four distinct corners are passed so that the empty result comes from the lack of an image
    // and not from a wrong number of points.
    EXPECT_TRUE(image->extractColors({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 22, 12).isEmpty());
  }
}

// The list order is not the order of the codes: the HCT kinds 13 to 15 follow the Kodak ones, and
// for Varnholt and LaserSoft the 35mm film comes before the 4x5 one, 9 before 8 and 12 before 11.
// Code that has a list position must therefore ask the entry for its targetType().
TEST(TargetKinds, RegistryHoldsOnePrototypeOfEachKindInListOrder) {
  const QList<TargetImage*>& all = TargetImage::allTargetImages();
  QList<int> codes;
  for (TargetImage* image : all)
    codes.append(image->targetType());
  EXPECT_EQ(codes, (QList<int>{0, 1, 2, 3, 4, 5, 6, 13, 14, 15, 7, 9, 8, 10, 12, 11}));
  // Comparing addresses shows that a second call returns the same list instead of building new
  // prototypes.
  EXPECT_EQ(&TargetImage::allTargetImages(), &all);
  EXPECT_EQ(TargetImage::nameForType(6), QStringLiteral("Kodak Transparency 35mm"));
  EXPECT_EQ(TargetImage::descriptionForType(13), QStringLiteral("HCT  (reflective)"));
  // Codes just outside 0 to 15 give an empty text, so callers can look up a stored code without
  // checking its range first.
  EXPECT_EQ(TargetImage::nameForType(-1), QString());
  EXPECT_EQ(TargetImage::descriptionForType(16), QString());
}

// Both sides of the valid range are tried. The factory returns null, so a caller with a code from
// elsewhere has to test the result before using it.
TEST(TargetKinds, UnknownCodeIsNoKindAndAnErrorLine) {
  EXPECT_EQ(TargetImage::create(QString(), 16), nullptr);
  EXPECT_EQ(TargetImage::create(QString(), -1), nullptr);
  // The file is found through the logger registered under the application's name plus
  // "Logger.txt"; another name here would not lead to the lines the factory wrote.
  QFile log(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("Unsupported target type: 16.")));
  EXPECT_TRUE(text.contains(QStringLiteral("Unsupported target type: -1.")));
}

TEST(TargetKinds, OnlyTheSmallKodakFilmHasThreshold100AndA40By85Band) {
  for (const Kind& k : kKinds) {
    std::unique_ptr<TargetImage> image(TargetImage::create(QString(), k.code));
    // One matching value is enough to count as small, so the test mainly guards the other fifteen
    // kinds against picking up any of the three. That code 6 has all of them is checked by the
    // table test above.
    const bool small = image->autoCropThreshold() == 100 || image->grayRampMargin() == 40 ||
                       image->grayRampHeight() == 85;
    EXPECT_EQ(small, k.code == 6) << k.code;
  }
}

} // namespace
