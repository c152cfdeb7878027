#pragma once
// The damaged copies of documents (DocumentDamages.h), and what the
// profiling program's readers made of a patch list, to compare a copy's
// reading with the undamaged file's.

#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"

#include "DocumentDamages.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace structuredamage {

// What a reader made of a patch list: each patch's targets and, per
// measured colour, its condition and every value it holds.
inline QString readingsSummary(const QList<KvCT::Patch>& patches) {
  QStringList out;
  for (const KvCT::Patch& patch : patches) {
    QStringList values;
    auto add = [&values](const KvCT::ColorValue* value) {
      values << QStringLiteral("s%1").arg(int(value->colorSpace()));
      for (double v : value->coordinates())
        values << QString::number(v, 'g', 10);
    };
    for (int t = 0; t < patch.targetCount(); ++t) {
      KvCT::ColorValue* value = nullptr;
      if (patch.targetColorByIndex(t, value) && value)
        add(value);
    }
    for (int m = 0; m < patch.measuredColorCount(); ++m) {
      KvCT::MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColorByIndex(m, measured) || !measured)
        continue;
      values << QStringLiteral("M%1").arg(int(measured->measurementCondition()));
      for (int k = 0; k < measured->colorValueCount(); ++k) {
        KvCT::ColorValue* value = nullptr;
        if (measured->colorValueByIndex(k, value) && value)
          add(value);
      }
    }
    out << values.join(QLatin1Char(' '));
  }
  return out.join(QLatin1Char('|'));
}

}  // namespace structuredamage
