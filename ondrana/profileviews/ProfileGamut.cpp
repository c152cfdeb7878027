#include "profileviews/ProfileGamut.h"
#include "ExportedFunctions.h"

#include "core/EngineStrings.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"

#include <Binder.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// The engine's boundary, released when it goes (also when a call throws).
struct GamutBoundaryHandle {
  int64_t handle = 0;
  ~GamutBoundaryHandle() {
    if (handle)
      vdt::binder::vantor().call(VDT_FN(KvGamutBoundary3DRelease), handle);
  }
};

} // namespace

void extractProfileBoundary(const QString& profilePath, const QString& location, float** vertices, int** faces,
                            int* vertexCount, int* faceCount) {
  *vertexCount = -1;
  *vertices = nullptr;
  *faces = nullptr;
  *faceCount = -1;
  auto& engine = vdt::binder::vantor();
  const int64_t path = createUniStringFromText(profilePath);
  int64_t error = 0;
  GamutBoundaryHandle boundary;
  // The engine's declaration has no slot for a further flag: its third
  // argument is reserved and null.
  boundary.handle = engine.call(VDT_FN(KvExtractGamutBoundary3DFromProfile),
                                path, 3, nullptr, &error);
  engine.call(VDT_FN(KvUniStringRelease), path);
  if (!boundary.handle || error != 0)
    throw new Exception(QStringLiteral("%1 ---> Error generating gamut boundary in function "
                                       "KvCreateGamutBoundaryFromTarget() with Error status %2")
                            .arg(location)
                            .arg(error));
  const auto n = engine.call(VDT_FN(KvGetNumberOfGamutBoundaryVertices), boundary.handle);
  std::unique_ptr<float[]> v(new float[3 * std::max<int64_t>(n, 0)]);
  for (int64_t i = 0; i < n; ++i) {
    int64_t color = 0;
    if (!engine.call(VDT_FN(KvGetGamutBoundaryVertex), boundary.handle, i, &color))
      throw new Exception(
          QStringLiteral("%1 ---> Error generating gamut boundary in function KvGetGamutBoundaryVertex()")
              .arg(location));
    double lab[3] = {0, 0, 0};
    int64_t colorError = 0;
    engine.call(VDT_FN(KvColorGetCoordinates), color, lab, &colorError);
    engine.call(VDT_FN(KvColorRelease), color);
    v[3 * i] = float(lab[1]);
    v[3 * i + 1] = float(lab[2]);
    v[3 * i + 2] = float(lab[0]);
  }
  const auto m = engine.call(VDT_FN(KvGetNumberOfGamutBoundaryFaces), boundary.handle);
  std::unique_ptr<int[]> f(new int[3 * std::max<int64_t>(m, 0)]);
  for (int64_t i = 0; i < m; ++i) {
    int64_t ids[3] = {0, 0, 0};
    if (!engine.call(VDT_FN(KvGetGamutBoundaryFaceIDs), boundary.handle, i, ids))
      throw new Exception(
          QStringLiteral("%1 ---> Error generating gamut boundary in function KvGetGamutBoundaryFaceIDs()")
              .arg(location));
    for (int k = 0; k < 3; ++k)
      f[3 * i + k] = int(ids[k]);
  }
  *vertices = v.release();
  *vertexCount = int(n);
  *faces = f.release();
  *faceCount = int(m);
}

void measuredLabPoints(const QList<KvCT::Patch>& patches, float** points, int* pointCount) {
  *pointCount = -1;
  *points = nullptr;
  if (patches.isEmpty())
    return;
  std::unique_ptr<float[]> p(new float[3 * patches.size()]);
  for (int i = 0; i < patches.size(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::LabColorValue lab;
    if (!patches.at(i).measuredColor(eIlluminationMode(2), measured) || !measured ||
        !measured->convertToDefaultLab(lab))
      return;
    p[3 * i] = float(lab.a());
    p[3 * i + 1] = float(lab.b());
    p[3 * i + 2] = float(lab.L());
  }
  *points = p.release();
  *pointCount = int(patches.size());
}
