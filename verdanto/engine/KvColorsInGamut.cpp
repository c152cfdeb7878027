/*
 * Has the engine build a gamut boundary from a profile's file, then answers questions about
 * colours and about the mesh. A face gives three vertex indexes, and each of these can be looked
 * up for its coordinates. Only the constructor and the lightness slice set Vantor::LastError; the
 * other queries show failure, if at all, in their result.
 */
#include "KvColorsInGamut.h"
#include "ExportedFunctions.h"

#include "KvUniString.h"

KvColorsInGamut::KvColorsInGamut(const KvProfileRefPtr& profile, Vantor::KvRenderingIntent intent) {
  if (!profile)
    Vantor::missing("KvColorsInGamut: no profile");
  // A named local, so that the path object outlives the engine call that uses its handle.
  KvUniString path(KvUniString::FileTag{}, profile->GetLocation());
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvExtractGamutBoundary3DFromProfile), path.getHandle(), intent, nullptr, &error);
  Vantor::LastError = error;
  if (error == 0)
    handle = h;
}

KvColorsInGamut::~KvColorsInGamut() { destroy(); }

void KvColorsInGamut::cleanup() {
  if (handle != 0)
    Vantor::call(VDT_FN(KvGamutBoundary3DRelease), handle);
}

bool KvColorsInGamut::ColorInGamut(const KvColorRefPtr& colour) const {
  auto fn = Vantor::bind(VDT_FN(KvColorInGamut));
  if (!colour)
    Vantor::missing("KvColorsInGamut.ColorInGamut: no colour");
  return fn(handle, colour->getHandle()) != 0;
}

double KvColorsInGamut::ColorInGamutGetDistance(const KvColorRefPtr& colour) const {
  auto fn = Vantor::bind(VDT_FN(KvColorInGamutGetDistance));
  if (!colour)
    Vantor::missing("KvColorsInGamut.ColorInGamutGetDistance: no colour");
  double distance = 0;
  const bool inside = fn(handle, colour->getHandle(), &distance) != 0;
  // The engine's distance counts only for a colour outside; inside, whatever it wrote is dropped.
  return inside ? 0.0 : distance;
}

int64_t KvColorsInGamut::GetNumberOfGamutBoundaryFaces() const {
  return Vantor::call(VDT_FN(KvGetNumberOfGamutBoundaryFaces), handle);
}
int64_t KvColorsInGamut::GetNumberOfGamutBoundaryVertices() const {
  return Vantor::call(VDT_FN(KvGetNumberOfGamutBoundaryVertices), handle);
}
int64_t KvColorsInGamut::GetNumberOfGamutBoundaryEdge() const {
  return Vantor::call(VDT_FN(KvGetNumberOfGamutBoundaryEdge), handle);
}

QVector<int64_t> KvColorsInGamut::GetGamutBoundaryFaceIDs(int32_t face) const {
  int64_t ids[3] = {0, 0, 0};
  const bool ok =
      Vantor::call(VDT_FN(KvGetGamutBoundaryFaceIDs), handle, int64_t(face), ids) != 0;
  // Callers must test for an empty result before indexing the three entries.
  if (!ok)
    return {};
  return {ids[0], ids[1], ids[2]};
}

QVector<double> KvColorsInGamut::GetGamutBoundaryVertex(int64_t vertex) const {
  int64_t colourHandle = 0;
  const bool ok =
      Vantor::call(VDT_FN(KvGetGamutBoundaryVertex), handle, vertex, &colourHandle) != 0;
  if (!ok)
    return {};
  // The local wrapper takes the vertex colour over and releases it on return, once the coordinates
  // have been copied out.
  KvColorRef colour(colourHandle);
  if (!colour.isValid())
    return {};
  return colour.getCoordinates();
}

QVector<KvColorRefPtr> KvColorsInGamut::GetGamutBoundarySliceForL(double lightness) const {
  // Passed by address: 18 goes in, and the value after the call bounds the loop below.
  int32_t count = 18;
  int64_t error = 0;
  const int64_t* list = Vantor::call(VDT_FN(KvGetGamutBoundarySliceForL), handle, lightness, &count, &error);
  Vantor::LastError = error;
  QVector<KvColorRefPtr> out;
  if (error != 0 || !list)
    return out;
  // Each handle in the list gets its own KvColorRef, which releases it later. A count of zero or
  // less gives an empty result.
  for (int32_t i = 0; i < count; ++i)
    out << std::make_shared<KvColorRef>(list[i]);
  return out;
}
