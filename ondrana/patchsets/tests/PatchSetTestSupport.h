#pragma once
// What the patch-set tests share: targets compared patch by patch, a
// profile that carries anchor data, the anchor data themselves and a picture
// of twenty flat blocks.

#include "charts/tests/ChartTestSupport.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/LabColorValue.h"
#include "core/ProfilesDirectory.h"
#include "core/TestChartInfo.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <vector>

namespace patchsettest {

using Targets = QList<std::vector<double>>;

inline Targets targetsOf(const QList<KvCT::Patch>& patches, KvCT::KvColorSpace space) {
  Targets out;
  for (const KvCT::Patch& patch : patches) {
    KvCT::ColorValue* target = nullptr;
    out << (patch.targetColor(space, target) ? target->coordinates() : std::vector<double>{});
  }
  return out;
}

inline ::testing::AssertionResult sameTargets(const Targets& a, const Targets& b, double tolerance) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " vs " << b.size() << " patches";
  for (int i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size() || a[i].empty())
      return ::testing::AssertionFailure() << "patch " << i << ": " << a[i].size() << " vs " << b[i].size();
    for (size_t k = 0; k < a[i].size(); ++k)
      if (std::abs(a[i][k] - b[i][k]) > tolerance)
        return ::testing::AssertionFailure() << "patch " << i << " channel " << k << ": " << a[i][k] << " vs "
                                             << b[i][k];
  }
  return ::testing::AssertionSuccess();
}

// A copy of the program's CMYK profile that carries the CxF3 text in its
// CxF3 tag, as a profile built from measurements does.
inline QString cmykProfileWithCxf(const QString& path, const QByteArray& cxf) {
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(ProfilesDirectory::instance()->cmykProfile()), "r");
  if (!profile) return QString();
  QByteArray tag("data\0\0\0\0\0\0\0\1", 12);
  tag += cxf;
  cmsWriteRawTag(profile, cmsTagSignature(0x43784620u), tag.constData(), cmsUInt32Number(tag.size()));
  const bool saved = cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
  cmsCloseProfile(profile);
  return saved ? path : QString();
}

// The anchor chart of a profile: CMYK targets measured as L*a*b* under M2.
inline QByteArray anchorCxf(int count) {
  TestChartInfo anchor;
  makeChart(anchor, count);
  for (int i = 0; i < count; ++i)
    anchor.getCorePatches()[i].addMeasuredColor(
        eIlluminationM2,
        new KvCT::LabColorValue({90.0 - i * 0.5, 1.0 + i % 7, -2.0 + i % 5}, KvCT::KvIlluminantType(1),
                                KvCT::KvObserverType(0)));
  anchor.updateAllPatches();
  anchor.setCalibrationStandard(1, WorkflowKind::PrinterProfilePro);  // KvGA: nothing to ask on reading
  return CxfWrapper::instance()->serializeTestChartInfoToCxf(anchor, 3).toUtf8();
}

// Twenty flat blocks of distinct colours.
inline QImage twentyBlocks() {
  QImage picture(500, 400, QImage::Format_RGB32);
  QPainter painter(&picture);
  for (int i = 0; i < 20; ++i)
    painter.fillRect((i % 5) * 100, (i / 5) * 100, 100, 100, QColor::fromHsv(i * 18, 200, 80 + (i % 4) * 50));
  return picture;
}

} // namespace patchsettest
