/*
 * Keeps the constants of the sixteen target kinds in one table, indexed by type code, and answers
 * the kinds' questions from it. A kind's constructor passes its code to setTargetKindTexts, which
 * builds the translated name and description once and stores them in the object. The numeric
 * operations go back to the table on each call, through targetKindConstants, and the engine type
 * also depends on the patch count. The macro near the end turns a class name and a code into the
 * whole implementation of an IT8.7 kind, so a new kind of that sort needs a row, a class
 * declaration and one macro line.
 */
#include "scanner/TargetKinds.h"

#include <QCoreApplication>

#include <stdexcept>

namespace targetkinds {

// One row a kind, by code.
const TargetKindConstants kKinds[16] = {
    {0, "KorvelTabula24Image", QT_TRANSLATE_NOOP("KorvelTabula24Image", "Korvel Tabula 24"),
     QT_TRANSLATE_NOOP("KorvelTabula24Image", "Tabula 24 "), false, nullptr, 300, 0, 150, 45, 120, 50},
    {1, "KorvelTabulaSGImage", QT_TRANSLATE_NOOP("KorvelTabulaSGImage", "Korvel Tabula SG"),
     QT_TRANSLATE_NOOP("KorvelTabulaSGImage", "Tabula SG "), false, nullptr, 300, 1, 150, 45, 120, 50},
    {2, "KorvelReflectiveImage", QT_TRANSLATE_NOOP("KorvelReflectiveImage", "Korvel Reflective"),
     QT_TRANSLATE_NOOP("KorvelReflectiveImage", "IT8.7/2"), false, nullptr, 200, -1, 150, 45, 120, 50},
    {3, "KorvelTransmissiveImage", QT_TRANSLATE_NOOP("KorvelTransmissiveImage", "Korvel Transparency 4x5"),
     QT_TRANSLATE_NOOP("KorvelTransmissiveImage", "IT8.7/1"), true, nullptr, 300, -1, 150, 50, 120, 75},
    {4, "KodakReflectiveImage", QT_TRANSLATE_NOOP("KodakReflectiveImage", "Kodak Reflective"), "IT8.7/2", false,
     "Q60", 200, 7, 150, 50, 120, 80},
    {5, "KodakTransmissiveImage", QT_TRANSLATE_NOOP("KodakTransmissiveImage", "Kodak Transparency 4x5"), "IT8.7/1",
     true, "Q60", 300, 7, 150, 50, 120, 80},
    {6, "Kodak35mmTransmissiveImage", QT_TRANSLATE_NOOP("Kodak35mmTransmissiveImage", "Kodak Transparency 35mm"),
     "IT8.7/1", true, "Q60E3", 800, 7, 100, 40, 85, 80},
    {7, "VarnholtReflectiveImage", QT_TRANSLATE_NOOP("VarnholtReflectiveImage", "Varnholt Reflective"),
     QT_TRANSLATE_NOOP("VarnholtReflectiveImage", "IT8.7/2"), false, nullptr, 200, -1, 150, 45, 120, 50},
    {8, "Varnholt4x5TransmissiveImage",
     QT_TRANSLATE_NOOP("Varnholt4x5TransmissiveImage", "Varnholt Transparency 4x5"),
     QT_TRANSLATE_NOOP("Varnholt4x5TransmissiveImage", "IT8.7/1"), true, nullptr, 300, -1, 150, 50, 120, 75},
    {9, "Varnholt35mmTransmissiveImage",
     QT_TRANSLATE_NOOP("Varnholt35mmTransmissiveImage", "Varnholt Transparency 35mm"),
     QT_TRANSLATE_NOOP("Varnholt35mmTransmissiveImage", "IT8.7/1"), true, nullptr, 800, -1, 150, 50, 120, 75},
    {10, "LaserSoftReflectiveImage", QT_TRANSLATE_NOOP("LaserSoftReflectiveImage", "LaserSoft Reflective"),
     QT_TRANSLATE_NOOP("LaserSoftReflectiveImage", "IT8.7/2"), false, nullptr, 200, -1, 150, 45, 120, 50},
    {11, "LaserSoft4x5TransmissiveImage",
     QT_TRANSLATE_NOOP("LaserSoft4x5TransmissiveImage", "LaserSoft Transparency 4x5"),
     QT_TRANSLATE_NOOP("LaserSoft4x5TransmissiveImage", "IT8.7/1"), true, nullptr, 300, -1, 150, 50, 120, 75},
    {12, "LaserSoft35mmTransmissiveImage",
     QT_TRANSLATE_NOOP("LaserSoft35mmTransmissiveImage", "LaserSoft Transparency 35mm"),
     QT_TRANSLATE_NOOP("LaserSoft35mmTransmissiveImage", "IT8.7/1"), true, nullptr, 800, -1, 150, 50, 120, 75},
    {13, "HutchColorHCTReflectiveImage",
     QT_TRANSLATE_NOOP("HutchColorHCTReflectiveImage", "HutchColor HCT Reflective"),
     QT_TRANSLATE_NOOP("HutchColorHCTReflectiveImage", "HCT "), false, nullptr, 200, 11, 150, 45, 120, 50},
    {14, "HutchColorHCTTransmissiveImage",
     QT_TRANSLATE_NOOP("HutchColorHCTTransmissiveImage", "HutchColor HCT 4x5 Transmissive"),
     QT_TRANSLATE_NOOP("HutchColorHCTTransmissiveImage", "HCT 4x5"), true, nullptr, 300, 11, 150, 45, 120, 50},
    {15, "HutchColorHCT35mmTransmissiveImage",
     QT_TRANSLATE_NOOP("HutchColorHCT35mmTransmissiveImage", "HutchColor HCT 35mm Transmissive"),
     QT_TRANSLATE_NOOP("HutchColorHCT35mmTransmissiveImage", "HCT 35mm"), true, nullptr, 800, 11, 150, 45, 120, 50},
};

} // namespace targetkinds

// The code is used directly as the index and is not compared with the row's own type field, so a
// row must stand at the position of its code. Adding a kind means changing the array size and the
// upper bound of 15 together.
const TargetKindConstants& targetKindConstants(int type) {
  // TargetImage::None is -1, so it ends in the exception too, before the table is touched.
  if (type < 0 || type > 15)
    throw std::out_of_range("no target kind " + std::to_string(type));
  return targetkinds::kKinds[type];
}

// A type fixed in the row wins whatever the patch count. Zero is a real type here (the Tabula 24
// row has it), which is why the test is for 0 or more and only a negative value leads on to the
// count.
int targetKindEngineType(const TargetKindConstants& kind, int patchCount) {
  if (kind.engineType >= 0)
    return kind.engineType;
  // 264 is the 12 x 22 field alone. A Korvel reflective target with 264 patches gives 7, and with
  // the 24 grey-ramp steps added, 288 patches, it gives 10.
  return patchCount == 264 ? 7 : 10;
}

// Reads the suffixes from the image, so the base class must be constructed before the call. The
// results are plain strings in the language active at that moment, and they do not follow a later
// change of translator.
void setTargetKindTexts(const TargetImage& image, int type, QString& name, QString& description) {
  const TargetKindConstants& kind = targetKindConstants(type);
  // The lookup finds a translation only if className equals the context given to QT_TRANSLATE_NOOP
  // in the same row; otherwise Qt returns the source text.
  name = QCoreApplication::translate(kind.className, kind.name);
  const QString& suffix = kind.transmissive ? image.transmissiveSuffix() : image.reflectiveSuffix();
  // The Kodak kinds' standard name and code are fixed texts.
  if (kind.kodakCode)
    description = QLatin1String(kind.fixedText) + suffix + QStringLiteral(", ") + QLatin1String(kind.kodakCode);
  else
    description = QCoreApplication::translate(kind.className, kind.fixedText) + suffix;
}

// The constructor calls setTargetKindTexts in its body, when the base part with its suffixes is
// already complete. The code is passed as a plain number, so no virtual call is needed during
// construction.
#define VDT_IT8_TARGET_KIND_BODY(Class, code)                                  \
  Class::Class(const QString& path) : TargetImage(path) {                      \
    setTargetKindTexts(*this, code, name_, description_);                      \
  }                                                                            \
  Class::~Class() = default;                                                   \
  VDT_TARGET_KIND_DEFINE(Class, code)

// The number ties each class to its row. The compiler does not check the pairing, so a wrong code
// would give a class the texts and constants of another kind.
VDT_IT8_TARGET_KIND_BODY(KorvelReflectiveImage, 2)
VDT_IT8_TARGET_KIND_BODY(KorvelTransmissiveImage, 3)
VDT_IT8_TARGET_KIND_BODY(KodakReflectiveImage, 4)
VDT_IT8_TARGET_KIND_BODY(KodakTransmissiveImage, 5)
VDT_IT8_TARGET_KIND_BODY(Kodak35mmTransmissiveImage, 6)
VDT_IT8_TARGET_KIND_BODY(VarnholtReflectiveImage, 7)
VDT_IT8_TARGET_KIND_BODY(Varnholt4x5TransmissiveImage, 8)
VDT_IT8_TARGET_KIND_BODY(Varnholt35mmTransmissiveImage, 9)
VDT_IT8_TARGET_KIND_BODY(LaserSoftReflectiveImage, 10)
VDT_IT8_TARGET_KIND_BODY(LaserSoft4x5TransmissiveImage, 11)
VDT_IT8_TARGET_KIND_BODY(LaserSoft35mmTransmissiveImage, 12)
