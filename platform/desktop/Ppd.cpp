/*
 * Goes through the PPD text once, line by line, and gathers into a PpdInfo what the header's
 * questions are answered from. Choices and profiles keep the order of the file, and repeated ones
 * are kept.
 */
#include "Ppd.h"

namespace vdt::desktop {

bool PpdInfo::offersCmyk() const {
  for (const QString& model : colorModels)
    if (model.contains(QLatin1String("CMYK"), Qt::CaseInsensitive))
      return true;
  return false;
}

PpdInfo parsePpd(const QByteArray& ppd) {
  PpdInfo info;
  for (QByteArray line : ppd.split('\n')) {
    line = line.trimmed();
    if (line.startsWith("*cupsFilter:") || line.startsWith("*cupsFilter2:")) {
      info.hasCupsFilter = true;
    } else if (line.startsWith("*PSVersion:")) {
      info.hasPsVersion = true;
    } else if (line.startsWith("*ColorModel ")) {
      // *ColorModel CMYK/Colour: "<< ... >> setpagedevice"
      const QByteArray rest = line.mid(12).trimmed();
      // Cuts the keyword off before its translation: "CMYK/Colour: ..." yields CMYK. A rest that
      // starts with '/' or ':' yields nothing and is not added.
      int end = 0;
      while (end < rest.size() && rest[end] != '/' && rest[end] != ':' && rest[end] != ' ')
        ++end;
      if (end > 0)
        info.colorModels << QString::fromUtf8(rest.left(end));
    } else if (line.startsWith("*cupsICCProfile ")) {
      // *cupsICCProfile ColorModel.MediaType.Resolution/Text: "file"
      const int colon = line.indexOf(':');
      const int open = line.indexOf('"', colon + 1);
      const int close = line.indexOf('"', open + 1);
      // An empty "" has close == open + 1, and a missing closing quote has close == -1; both drop
      // the line.
      if (colon < 0 || open < 0 || close <= open + 1)
        continue;
      info.iccProfiles << QString::fromUtf8(line.mid(open + 1, close - open - 1));
    }
  }
  return info;
}

} // namespace vdt::desktop
