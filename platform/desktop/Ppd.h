#pragma once
// What a printer's PPD file says about its colour and language: the one PPD
// reader of the suite (the chart printing's output intents, the engine's
// printer finder).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vdt::desktop {

struct PpdInfo {
  // "*PSVersion": the printer reads PostScript.
  bool hasPsVersion = false;
  // "*cupsFilter" or "*cupsFilter2": CUPS converts jobs for it with a filter
  // of its own.
  bool hasCupsFilter = false;
  // The choices of its "*ColorModel" option, in order (option keywords).
  QStringList colorModels;
  // The profile files of its "*cupsICCProfile" entries, in order.
  QStringList iccProfiles;

  // A ColorModel choice that names CMYK.
  bool offersCmyk() const;
  // A PostScript printer that takes jobs as they are (no filter of its own).
  bool isPlainPostScript() const { return hasPsVersion && !hasCupsFilter; }
};

// Reads the PPD text; lines it does not know are passed over.
PpdInfo parsePpd(const QByteArray& ppd);

} // namespace vdt::desktop
