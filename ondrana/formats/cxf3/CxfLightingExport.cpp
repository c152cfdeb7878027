#include "formats/cxf3/CxfLightingExport.h"

#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/LightingInfo.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {
const QString kViewingIlluminantKey = QStringLiteral("ViewingIlluminant");
}  // namespace

bool exportViewingIlluminant(LightingInfo& lighting, const QMap<QString, QString>& values, const QString& folder) {
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    if (it.key() != kViewingIlluminantKey)
      continue;
    const QString path = folder + LightingInfo::fileNameFor(it.value()) + QStringLiteral(".cxf");
    if (!QFile::exists(path)) {
      KvCT::MeasuredColorValue ambient(eIlluminationAmbient, nullptr);
      ambient.addColorValue(new KvCT::SpectralColorValue(lighting.spectrum));
      // A failed write leaves the description as it is.
      saveMeasuredColorToCxf(ambient, path);
    }
    lighting.setName(it.value());
  }
  return true;
}

bool saveMeasuredColorToCxf(const KvCT::MeasuredColorValue& measurement, const QString& path) {
  QString document;
  // The conversion logs why it failed.
  if (!CxfWrapper::instance()->serializeAmbientMeasurementToCxf(measurement, document))
    return false;
  // Written whole or not at all: an interrupted write keeps the old file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  QTextStream out(&file);
  out.setCodec("UTF-8");
  out << document;
  out.flush();
  return file.commit();
}
