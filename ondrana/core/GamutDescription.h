#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <cstddef>

// One triangle of a gamut in drawing order. The index triple comes first, so
// an array of these is an index buffer with a stride of sizeof(SortedFace).
struct SortedFace {
  int index0;
  int index1;
  int index2;
  float depth;
  float centroidX;
  float centroidY;
  float centroidZ;
};
static_assert(sizeof(SortedFace) == 28, "the gamut window hands SortedFace arrays to GL with a stride of 28 bytes");
static_assert(offsetof(SortedFace, index0) == 0 && offsetof(SortedFace, index2) == 8,
              "the index triple leads the record");

// The colours of the source/destination and extra-profile gamuts, shared by
// every gamut window; filled once by fillGamutPalette.
extern QList<QColor> gamutFacePalette;
extern QList<QColor> gamutEdgePalette;
void fillGamutPalette();

// A gamut as a triangle mesh in L*a*b*: vertices are (a*, b*, L*) float
// triples, faces vertex-index triples, all flat heap arrays (new[]).
class GamutDescription {
public:
  enum DrawModeBits { DrawFaces = 1, DrawTranslucent = 2, DrawEdges = 4, DrawPoints = 8 };
  enum class FrontFace { Clockwise, CounterClockwise };

  GamutDescription();
  // Takes over the two arrays (3 × vertexCount floats, 3 × faceCount ints,
  // both allocated with new[]): the producers hand them over and nobody else
  // frees them. faces may be null with a count of 0 for a point cloud.
  GamutDescription(float* vertices, int vertexCount, int* faces, int faceCount);
  GamutDescription(const GamutDescription&) = delete;
  GamutDescription& operator=(const GamutDescription&) = delete;
  virtual ~GamutDescription();

  void applyPalette(int paletteIndex, const QString& name, const QString& profilePath);
  void sortFacesByDepth(const float modelview[16]);
  void buildSortedFaces();
  void rebuild();
  void transformVertices(const double matrix[16]);
  void releaseGeometry();
  bool loadFromFile(const QString& path);

  static bool faceNormal(const float p0[3], const float p1[3], const float p2[3], float normal[3]);
  static void computeVertexNormals(const float* vertices, int vertexCount, const int* faces, int faceCount,
                                   float*& normals);
  static void orientFaces(SortedFace* sortedFaces, const float* vertices, const int* faces, int faceCount,
                          FrontFace frontFace);
  // vertexCount and faceCount come in as the capacities of the two arrays
  // (in vertices and triangles) and go out as the numbers read.
  static bool readGamutFile(const QString& path, float* vertices, int& vertexCount, int* faces, int& faceCount);
  // Three-way order of the depth sort: far (smaller depth) first.
  static int compareDepth(const SortedFace& a, const SortedFace& b);

  float* vertices = nullptr;
  int vertexCount = 0;
  int* faces = nullptr;
  int faceCount = 0;
  float* normals = nullptr;
  SortedFace* sortedFaces = nullptr;
  int maxVertices = 20000;
  int maxFaces = 30000;
  QString name;
  QString profilePath;
  QColor faceColor{0, 255, 0};
  QColor edgeColor{255, 255, 255};
  bool visible = true;
  int drawMode = DrawFaces;
  int alpha = 100;
  float minDepth = 0;
  float maxDepth = 0;
  bool ownsGeometry = true;
  bool ownsNormals = true;
};
