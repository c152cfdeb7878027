/*
 * Holds a gamut as a triangle mesh and prepares it for drawing. Vertices and faces come from the
 * constructor or from a comma-separated file; from them it derives a record per triangle with its
 * centroid, a consistent winding and averaged vertex normals. The order matters: records are built
 * first, then oriented, and only then sorted by depth, because orientation relies on records and
 * faces sharing the same index. Sorting reorders the records and leaves the face array alone. The
 * ownership flags decide which arrays are deleted on release.
 */
#include "core/GamutDescription.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

QList<QColor> gamutFacePalette;
QList<QColor> gamutEdgePalette;

void fillGamutPalette() {
  // Later calls return here, so colours changed in the palettes are kept. Until the first call the
  // palettes are empty and applyPalette sets no colours.
  if (!gamutFacePalette.isEmpty())
    return;
  gamutFacePalette = {QColor(49, 130, 189), QColor(244, 109, 67), QColor(35, 139, 69), QColor(106, 81, 163)};
  gamutEdgePalette = {QColor(8, 81, 156), QColor(215, 48, 39), QColor(0, 88, 36), QColor(74, 20, 134)};
}

GamutDescription::GamutDescription() = default;

GamutDescription::GamutDescription(float* vertices_, int vertexCount_, int* faces_, int faceCount_)
    : vertices(vertices_), vertexCount(vertexCount_), faces(faces_), faceCount(faceCount_) {
  // The records come first because orientFaces reads their centroids and swaps their indices.
  buildSortedFaces();
  orientFaces(sortedFaces, vertices, faces, faceCount, FrontFace::Clockwise);
  computeVertexNormals(vertices, vertexCount, faces, faceCount, normals);
}

GamutDescription::~GamutDescription() { releaseGeometry(); }

void GamutDescription::applyPalette(int paletteIndex, const QString& name_, const QString& profilePath_) {
  name = name_;
  profilePath = profilePath_;
  // An index outside the palettes leaves colours and draw mode as they were, but the name and
  // profile path above have already been replaced.
  if (gamutFacePalette.isEmpty() || paletteIndex < 0 || paletteIndex >= gamutFacePalette.size() ||
      paletteIndex >= gamutEdgePalette.size())
    return;
  faceColor = gamutFacePalette.at(paletteIndex);
  edgeColor = gamutEdgePalette.at(paletteIndex);
  drawMode = DrawFaces | DrawTranslucent | DrawEdges;
}

int GamutDescription::compareDepth(const SortedFace& a, const SortedFace& b) {
  if (a.depth < b.depth)
    return -1;
  if (a.depth > b.depth)
    return 1;
  return 0;
}

void GamutDescription::sortFacesByDepth(const float m[16]) {
  if (!sortedFaces)
    return;
  // Eye-space depth of a centroid: third row over fourth row of the
  // column-major modelview matrix.
  auto depthOf = [m](const SortedFace& f) {
    // With no rotation and m[14] = -5, a centroid at z = 1 gets depth -4 and one at z = -2 gets
    // -7, so the second sorts first and is drawn behind.
    const float z = m[2] * f.centroidX + m[6] * f.centroidY + m[10] * f.centroidZ + m[14];
    const float w = m[3] * f.centroidX + m[7] * f.centroidY + m[11] * f.centroidZ + m[15];
    return z / w;
  };
  // This reads record 0 even for a mesh without faces; buildSortedFaces allocates maxFaces zeroed
  // records in that case, so there is one to read.
  minDepth = maxDepth = depthOf(sortedFaces[0]);
  for (int i = 0; i < faceCount; ++i) {
    SortedFace& f = sortedFaces[i];
    f.depth = depthOf(f);
    minDepth = std::min(minDepth, f.depth);
    maxDepth = std::max(maxDepth, f.depth);
  }
  if (faceCount > 1)
    std::sort(sortedFaces, sortedFaces + faceCount,
              [](const SortedFace& a, const SortedFace& b) { return compareDepth(a, b) < 0; });
}

void GamutDescription::buildSortedFaces() {
  // An existing array is reused, so faceCount must not have grown beyond the number of records it
  // was allocated with.
  if (!sortedFaces) {
    const int records = faceCount > 0 ? faceCount : maxFaces;
    sortedFaces = new SortedFace[records]();
  }
  for (int i = 0; i < faceCount; ++i) {
    SortedFace& f = sortedFaces[i];
    // Reloading the indices from faces undoes any earlier depth order and winding swap.
    f.index0 = faces[3 * i];
    f.index1 = faces[3 * i + 1];
    f.index2 = faces[3 * i + 2];
    f.depth = 0;
    const float* a = vertices + 3 * f.index0;
    const float* b = vertices + 3 * f.index1;
    const float* c = vertices + 3 * f.index2;
    f.centroidX = (a[0] + b[0] + c[0]) / 3.0f;
    f.centroidY = (a[1] + b[1] + c[1]) / 3.0f;
    f.centroidZ = (a[2] + b[2] + c[2]) / 3.0f;
  }
}

// Recomputes everything derived after vertices or faces were edited in place. Borrowed normals are
// dropped without being deleted, and the new ones belong to this object.
void GamutDescription::rebuild() {
  buildSortedFaces();
  orientFaces(sortedFaces, vertices, faces, faceCount, FrontFace::Clockwise);
  if (ownsNormals)
    delete[] normals;
  normals = nullptr;
  computeVertexNormals(vertices, vertexCount, faces, faceCount, normals);
  ownsNormals = true;
}

// Applies the column-major matrix as an affine map: m[12] to m[14] are the shift, and the fourth
// row is not used. The coordinates are copied first because each result needs all three old
// values.
void GamutDescription::transformVertices(const double m[16]) {
  for (int i = 0; i < vertexCount; ++i) {
    float* v = vertices + 3 * i;
    const double x = v[0], y = v[1], z = v[2];
    v[0] = float(m[0] * x + m[4] * y + m[8] * z + m[12]);
    v[1] = float(m[1] * x + m[5] * y + m[9] * z + m[13]);
    v[2] = float(m[2] * x + m[6] * y + m[10] * z + m[14]);
  }
  buildSortedFaces();
}

// Deleted arrays are set to null, so a second call, such as the destructor's, does no harm.
// Borrowed arrays keep their pointers, but the counts go to zero either way.
void GamutDescription::releaseGeometry() {
  if (ownsGeometry) {
    delete[] vertices;
    delete[] faces;
    vertices = nullptr;
    faces = nullptr;
  }
  if (ownsNormals) {
    delete[] normals;
    normals = nullptr;
  }
  delete[] sortedFaces;
  sortedFaces = nullptr;
  vertexCount = 0;
  faceCount = 0;
}

// Takes the cross product of the edges p0 to p1 and p1 to p2. For (0,0,0), (1,0,0), (0,1,0) it
// gives (0,0,1). A triangle too thin to have a direction returns false and leaves normal
// untouched.
bool GamutDescription::faceNormal(const float p0[3], const float p1[3], const float p2[3], float normal[3]) {
  const float u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
  const float v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length < 1e-6f)
    return false;
  for (int k = 0; k < 3; ++k)
    normal[k] = n[k] / length;
  return true;
}

void GamutDescription::computeVertexNormals(const float* vertices, int vertexCount, const int* faces,
                                            int faceCount, float*& normals) {
  // Always allocates a new array and does not free the one passed in; rebuild deletes the old one
  // beforehand.
  normals = new float[3 * std::max(vertexCount, 0)]();
  std::vector<int> counts(std::max(vertexCount, 0), 0);
  for (int i = 0; i < faceCount; ++i) {
    const int* t = faces + 3 * i;
    float n[3];
    if (!faceNormal(vertices + 3 * t[0], vertices + 3 * t[1], vertices + 3 * t[2], n))
      continue;
    for (int k = 0; k < 3; ++k) {
      float* sum = normals + 3 * t[k];
      sum[0] += n[0];
      sum[1] += n[1];
      sum[2] += n[2];
      ++counts[t[k]];
    }
  }
  // The result is an average, not a unit vector: normals (1,0,0) and (0,1,0) give (0.5,0.5,0).
  // Vertices without a usable triangle keep the zero normal.
  for (int v = 0; v < vertexCount; ++v)
    if (counts[v] > 0)
      for (int k = 0; k < 3; ++k)
        normals[3 * v + k] /= float(counts[v]);
}

namespace {

void normaliseOrZero(float v[3]) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length > 0)
    for (int k = 0; k < 3; ++k)
      v[k] /= length;
}

} // namespace

void GamutDescription::orientFaces(SortedFace* sortedFaces, const float* vertices, const int* faces,
                                   int faceCount, FrontFace frontFace) {
  // A point cloud has no triangle to orient (and no face array to read).
  if (!sortedFaces || !faces || faceCount <= 0)
    return;
  // The triangle with the largest centroid X lies on the outside of the mesh, and the direction
  // from the smallest to the largest points outward there. That one triangle decides for the whole
  // mesh, so the faces must already be wound alike.
  int smallest = 0;
  int largest = 0;
  for (int i = 1; i < faceCount; ++i) {
    if (sortedFaces[i].centroidX < sortedFaces[smallest].centroidX)
      smallest = i;
    if (sortedFaces[i].centroidX > sortedFaces[largest].centroidX)
      largest = i;
  }
  const SortedFace& lo = sortedFaces[smallest];
  const SortedFace& hi = sortedFaces[largest];
  float d[3] = {(hi.centroidX - lo.centroidX) / 2, (hi.centroidY - lo.centroidY) / 2,
                (hi.centroidZ - lo.centroidZ) / 2};
  // A degenerate reference triangle has no normal: the zero vector leaves
  // the winding as it is.
  float n[3] = {0, 0, 0};
  // The index found in sortedFaces is used on faces, so the records must not have been
  // depth-sorted yet.
  const int* t = faces + 3 * largest;
  faceNormal(vertices + 3 * t[0], vertices + 3 * t[1], vertices + 3 * t[2], n);
  normaliseOrZero(d);
  normaliseOrZero(n);
  const float dot = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
  // A positive dot means the normal points outward, which is counter-clockwise seen from outside.
  // With d and n both (1,0,0) the dot is 1, so a clockwise request turns 0,1,2 into 2,1,0. A
  // single triangle gives a zero d and is left alone.
  const bool swap = (frontFace == FrontFace::Clockwise && dot > 0) ||
                    (frontFace == FrontFace::CounterClockwise && dot < 0);
  if (!swap)
    return;
  for (int i = 0; i < faceCount; ++i)
    std::swap(sortedFaces[i].index0, sortedFaces[i].index2);
}

bool GamutDescription::readGamutFile(const QString& path, float* vertices, int& vertexCount, int* faces,
                                     int& faceCount) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  const int vertexCapacity = vertexCount;
  const int faceCapacity = faceCount;
  vertexCount = 0;
  faceCount = 0;
  enum class Section { Vertices, Edges, Faces } section = Section::Vertices;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QStringList fields = in.readLine().split(QLatin1Char(','), Qt::KeepEmptyParts);
    const QString& first = fields.first();
    if (section == Section::Vertices) {
      if (first == QLatin1String("Vertices"))
        continue;
      if (first == QLatin1String("Edges")) {
        section = Section::Edges;
        continue;
      }
      bool ok = false;
      // The first field must equal the running count, so a gap, a repeat or a blank line ends the
      // read with false. The ok test is needed because "abc" converts to 0 and would pass as
      // vertex 0.
      if (fields.size() < 5 || first.toInt(&ok) != vertexCount || !ok || vertexCount >= vertexCapacity)
        return false;
      float* v = vertices + 3 * vertexCount;
      // The file has L* before a* and b*: a line "0,x,50,10,-20" is stored as (10,-20,50).
      v[0] = fields.at(3).toFloat();
      v[1] = fields.at(4).toFloat();
      v[2] = fields.at(2).toFloat();
      ++vertexCount;
    } else if (section == Section::Edges) {
      if (first == QLatin1String("Faces"))
        section = Section::Faces;
    } else {
      // A triangle line names its three vertices in fields 3 to 5, each of
      // which must be a vertex read above.
      bool ok = false;
      if (fields.size() < 6 || first.toInt(&ok) != faceCount || !ok || faceCount >= faceCapacity)
        return false;
      int* t = faces + 3 * faceCount;
      for (int k = 0; k < 3; ++k) {
        t[k] = fields.at(3 + k).toInt(&ok);
        if (!ok || t[k] < 0 || t[k] >= vertexCount)
          return false;
      }
      ++faceCount;
    }
  }
  return true;
}

bool GamutDescription::loadFromFile(const QString& path) {
  // Opening the file before anything is released keeps the current mesh when the path cannot be
  // read. A file that opens but fails to parse has already cost the old mesh.
  QFile probe(path);
  if (!probe.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  probe.close();
  // Must run before the ownership flags are set below, or it would delete borrowed arrays.
  releaseGeometry();
  // Borrowed arrays are of unknown size: the file goes into arrays of our own.
  if (!ownsGeometry) {
    vertices = nullptr;
    faces = nullptr;
    ownsGeometry = true;
  }
  if (!ownsNormals) {
    normals = nullptr;
    ownsNormals = true;
  }
  vertices = new float[3 * maxVertices]();
  normals = new float[3 * maxVertices]();
  faces = new int[3 * maxFaces]();
  sortedFaces = new SortedFace[maxFaces]();
  // The counts go in as capacities and come back as the numbers read. Normals and records stay
  // zeroed until rebuild() fills them.
  vertexCount = maxVertices;
  faceCount = maxFaces;
  return readGamutFile(path, vertices, vertexCount, faces, faceCount);
}
