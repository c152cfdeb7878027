#pragma once
// The engine's three-dimensional gamut boundary of one profile under one
// rendering intent: a mesh of triangular faces over Lab vertices.

#include "KvColorRef.h"
#include "KvProfileRef.h"

#include <optional>

class KvColorsInGamut : public KvObject {
 public:
  // A null profile raises the null-object exception; so does a profile
  // without a file. The handle is kept only without an engine error.
  KvColorsInGamut(const KvProfileRefPtr& profile, Vantor::KvRenderingIntent intent);
  ~KvColorsInGamut() override;

  bool ColorInGamut(const KvColorRefPtr& colour) const;
  // 0.0 inside the gamut, else the engine's distance.
  double ColorInGamutGetDistance(const KvColorRefPtr& colour) const;
  // No behaviour of their own: no edges, no normals.
  std::optional<QVector<int64_t>> GetGamutBoundaryEdgeIDs(int64_t) const { return std::nullopt; }
  void GetGamutBoundaryFaceNormal() const {}
  // The three vertex indexes of the face, or empty.
  QVector<int64_t> GetGamutBoundaryFaceIDs(int32_t face) const;
  QVector<KvColorRefPtr> GetGamutBoundarySliceForL(double lightness) const;
  // L*, a*, b* of the vertex, or empty.
  QVector<double> GetGamutBoundaryVertex(int64_t vertex) const;
  int64_t GetNumberOfGamutBoundaryEdge() const;
  int64_t GetNumberOfGamutBoundaryFaces() const;
  int64_t GetNumberOfGamutBoundaryVertices() const;

 protected:
  void cleanup() override;
};
