#pragma once
// A lighting as the engine writes it, for telling whether a lighting has
// changed: without the document's creation date, which the engine stamps to
// the second, so two writings of one lighting a second apart still match.
#include "formats/cxf3/CxfWrapper.h"
#include "core/LightingInfo.h"

#include <QRegularExpression>
#include <QString>

inline QString lightingText(LightingInfo lighting) {
  QString text = CxfWrapper::instance()->serializeLightingToCxf(lighting);
  static const QRegularExpression creationDate(
      QStringLiteral("<(\\w+:)?CreationDate>[^<]*</(\\w+:)?CreationDate>"));
  text.remove(creationDate);
  return text;
}
