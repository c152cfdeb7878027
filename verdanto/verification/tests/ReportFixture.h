#pragma once
// Measured charts for the printed report: patches with known differences,
// target colours and values, a skin that holds the report's logo, and the
// sets judged on them.

#include "VerificationFixture.h"

#include <QString>

#include <memory>

namespace verifytest {

// n patches named A1, A2, ... in rows of 24, with ΔE growing from 0.5 in
// steps of 0.1, their CMYK and L*a*b* values and a simulation colour.
QVector<kvMeasuredPatchPtr> measuredChart(int n);

// A set judged on the patches, from its attributes (layout 4).
std::unique_ptr<QC> judgedSet(const QList<QPair<QString, QString>>& attributes,
                              const QVector<kvMeasuredPatchPtr>& patches);

// Points the skin at a private resource folder that holds the report's
// logo, for the lifetime of the object.
class LogoSkin {
 public:
  LogoSkin();
  ~LogoSkin();
};

} // namespace verifytest
