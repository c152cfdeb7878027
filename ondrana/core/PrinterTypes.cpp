/*
 * Hands out three maps from codes to display texts through one shared object. Each map is filled
 * on the first request and kept, so the texts stay in the language that was active then, and later
 * calls return the same map.
 */
#include "core/PrinterTypes.h"

PrinterTypes* PrinterTypes::instance() {
  // The object is created once and never deleted, so references to its maps stay valid until the
  // program ends.
  static PrinterTypes* types = new PrinterTypes();
  return types;
}

const QMap<int, QString>& PrinterTypes::getPrintingProcesses() {
  if (printingProcesses_.isEmpty()) {
    const char* const texts[] = {QT_TR_NOOP("Not specified (default)"), QT_TR_NOOP("Laser"),
                                 QT_TR_NOOP("Solvent inkjet"), QT_TR_NOOP("UV inkjet"),
                                 QT_TR_NOOP("Thermo transfer"), QT_TR_NOOP("Sheet-offset printing"),
                                 QT_TR_NOOP("Coldset-offset printing"), QT_TR_NOOP("Heatset-offset printing"),
                                 QT_TR_NOOP("Gravure"), QT_TR_NOOP("Screen Printing"), QT_TR_NOOP("Pad printing"),
                                 QT_TR_NOOP("Flexographic printing")};
    // The place in the array is the code: 1 is "Laser" and 11 is "Flexographic printing".
    // Reordering the texts would change the meaning of recorded codes, and the loop's limit must
    // grow with the array.
    for (int code = 0; code < 12; ++code)
      printingProcesses_.insert(code, tr(texts[code]));
  }
  return printingProcesses_;
}

const QMap<int, QString>& PrinterTypes::getPaperTypes() {
  if (paperTypes_.isEmpty()) {
    // QT_TR_NOOP only marks a text for the translation tools; the lookup happens in tr below.
    // Changing a literal, its "|" included, therefore loses its existing translation.
    const char* const texts[] = {QT_TR_NOOP("Not Specified (default)"),
                                 QT_TR_NOOP("Photo paper | glossy"),
                                 QT_TR_NOOP("Photo paper | semi-gloss"),
                                 QT_TR_NOOP("Photo paper | semi-matte"),
                                 QT_TR_NOOP("Photo paper | matte"),
                                 QT_TR_NOOP("Coated offset paper | glossy"),
                                 QT_TR_NOOP("Coated offset paper | matte"),
                                 QT_TR_NOOP("Copy paper | matte"),
                                 QT_TR_NOOP("Uncoated offset paper | matte"),
                                 QT_TR_NOOP("Light weight coated(LWC) | matte"),
                                 QT_TR_NOOP("Light weight coated(LWC) | glossy"),
                                 QT_TR_NOOP("Newsprint | uncoated"),
                                 QT_TR_NOOP("Improved newsprint | uncoated"),
                                 QT_TR_NOOP("Machine finished coated(MFC)"),
                                 QT_TR_NOOP("Super calandered(SC) | uncoated")};
    for (int code = 0; code < 15; ++code)
      paperTypes_.insert(code, tr(texts[code]));
  }
  return paperTypes_;
}

const QMap<int, QString>& PrinterTypes::getMediaTypes() {
  if (mediaTypes_.isEmpty()) {
    // Unspecified is -1 here but 0 in the other two maps, so an array index cannot serve as the
    // code and the entries are inserted one by one.
    mediaTypes_.insert(-1, tr("Not Specified (default)"));
    mediaTypes_.insert(0, tr("Clear Media"));
    mediaTypes_.insert(1, tr("Translucent Media"));
    mediaTypes_.insert(2, tr("Textile Media"));
  }
  return mediaTypes_;
}
