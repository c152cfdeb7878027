/*
 * Tests GamutDescription, a triangle mesh with normals and a second set of face records that can
 * be rewound and depth-sorted. Meshes built by makeMesh have their normals and records ready after
 * construction, whereas a mesh loaded from a file is followed by rebuild before its records are
 * read. The input triangles keep their order and winding; orientation and sorting act on the
 * records. Matrices are column-major, with the translation in elements 12 to 14.
 */
#include "core/GamutDescription.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The normals test passes the address of x where three consecutive floats are read, so the order
// and type of these members matter.
struct Vec {
  float x, y, z;
};

// A description over copies of the given mesh, handed over as the
// producers hand theirs.
std::unique_ptr<GamutDescription> makeMesh(const std::vector<Vec>& points, const std::vector<int>& triangles) {
  // Flattened to x, y, z, so point i starts at 3 * i. The array comes from new[] and isn't
  // released here, since the description receives it.
  auto* v = new float[3 * points.size()];
  for (size_t i = 0; i < points.size(); ++i) {
    v[3 * i] = points[i].x;
    v[3 * i + 1] = points[i].y;
    v[3 * i + 2] = points[i].z;
  }
  // Stays null when there are no triangles, which together with a face count of 0 makes a point
  // cloud.
  int* f = nullptr;
  if (!triangles.empty()) {
    f = new int[triangles.size()];
    std::copy(triangles.begin(), triangles.end(), f);
  }
  return std::make_unique<GamutDescription>(v, int(points.size()), f, int(triangles.size() / 3));
}

// A tetrahedron around the origin with outward counter-clockwise faces.
const std::vector<Vec> kTetra = {{1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}};
// Three indices per face. For the first, (0, 2, 1), the cross product of the edges is (-4, 4, 4),
// the same direction as its centroid (-1/3, 1/3, 1/3), hence outward.
const std::vector<int> kTetraFaces = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};

// The file is flushed and closed when QFile goes out of scope, before the caller reads it. The
// name is fixed, so a second call with the same folder overwrites the first file, and the caller
// must keep the folder object alive while using the path.
QString writeFile(const QTemporaryDir& dir, const QByteArray& text) {
  const QString path = dir.filePath(QStringLiteral("gamut.txt"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return path;
}

} // namespace

TEST(GamutDescription, DefaultsOfAnEmptyDescription) {
  GamutDescription d;
  EXPECT_EQ(d.vertices, nullptr);
  EXPECT_EQ(d.vertexCount, 0);
  EXPECT_EQ(d.faceCount, 0);
  // The two maxima are capacities and are set even though the description holds no vertices yet.
  EXPECT_EQ(d.maxVertices, 20000);
  EXPECT_EQ(d.maxFaces, 30000);
  EXPECT_EQ(d.faceColor, QColor(0, 255, 0));
  EXPECT_EQ(d.edgeColor, QColor(255, 255, 255));
  EXPECT_TRUE(d.visible);
  EXPECT_EQ(d.drawMode, GamutDescription::DrawFaces);
  EXPECT_EQ(d.alpha, 100);
  EXPECT_TRUE(d.ownsGeometry);
  EXPECT_TRUE(d.ownsNormals);
}

// A record is three int indices, then four floats for depth and centroid: 7 * 4 = 28 bytes. With
// the indices in front, the array can be read as an index buffer that steps 28 bytes per triangle.
// Adding or moving a member breaks this.
TEST(GamutDescription, SortedFacesAreAnIndexBufferWithStride28) {
  SortedFace faces[2] = {{1, 2, 3, 0, 0, 0, 0}, {4, 5, 6, 0, 0, 0, 0}};
  const auto* indices = reinterpret_cast<const int*>(faces);
  EXPECT_EQ(indices[0], 1);
  EXPECT_EQ(indices[2], 3);
  const auto* second = reinterpret_cast<const int*>(reinterpret_cast<const char*>(faces) + 28);
  EXPECT_EQ(second[0], 4);
  EXPECT_EQ(second[2], 6);
}

TEST(GamutDescription, FaceNormals) {
  struct Case {
    Vec p0, p1, p2;
    bool ok;
    Vec normal;
  };
  // The normal follows (p1 - p0) x (p2 - p0): in the first row (1,0,0) x (1,1,0) = (0,0,1). A
  // repeated point or three points on a line have no normal, so the call returns false and the
  // output keeps its starting value of 9.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, true, {0, 0, 1}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, false, {9, 9, 9}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, true, {0, -1, 0}},
      {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, false, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    float n[3] = {9, 9, 9};
    EXPECT_EQ(GamutDescription::faceNormal(&c.p0.x, &c.p1.x, &c.p2.x, n), c.ok);
    EXPECT_FLOAT_EQ(n[0], c.normal.x);
    EXPECT_FLOAT_EQ(n[1], c.normal.y);
    EXPECT_FLOAT_EQ(n[2], c.normal.z);
  }
}

TEST(GamutDescription, VertexNormalsAverageTheTrianglesAndSkipDegenerateOnes) {
  // Two triangles in the z = 0 plane sharing vertices 0 and 2, one
  // degenerate triangle over vertices 3 and 4, vertex 5 unused.
  auto d = makeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}},
                    {0, 1, 2, 0, 2, 1, 3, 4, 4});
  // Vertex 0 and 2 get (0,0,1) and (0,0,-1): the mean (0,0,0), not renormalised.
  EXPECT_FLOAT_EQ(d->normals[2], 0);
  // Element 8 is the z of vertex 2, at 3 * 2 + 2.
  EXPECT_FLOAT_EQ(d->normals[8], 0);
  // Vertices 3 and 4 belong only to the degenerate triangle and vertex 5 to none, so their normals
  // must be zero and not a division by zero.
  for (int v : {3, 4, 5})
    for (int k = 0; k < 3; ++k)
      EXPECT_FLOAT_EQ(d->normals[3 * v + k], 0) << v;

  auto one = makeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 2});
  EXPECT_FLOAT_EQ(one->normals[2], 1);
  EXPECT_FLOAT_EQ(one->normals[5], 1);
}

TEST(GamutDescription, SortedFacesCarryIndicesAndCentroids) {
  auto d = makeMesh({{0, 0, 0}, {3, 0, 0}, {0, 3, 6}}, {0, 1, 2});
  // The centroid is the mean of the corners: x = (0 + 3 + 0) / 3 = 1 and z = (0 + 0 + 6) / 3 = 2.
  EXPECT_FLOAT_EQ(d->sortedFaces[0].centroidX, 1);
  EXPECT_FLOAT_EQ(d->sortedFaces[0].centroidY, 1);
  EXPECT_FLOAT_EQ(d->sortedFaces[0].centroidZ, 2);
  // The middle index is the one a change of winding leaves in place, so this holds for either
  // orientation.
  EXPECT_EQ(d->sortedFaces[0].index1, 1);
  // The input triangles are never rewound.
  EXPECT_EQ(d->faces[0], 0);
  EXPECT_EQ(d->faces[2], 2);
}

TEST(GamutDescription, OrientationMakesOutwardFacesClockwise) {
  auto d = makeMesh(kTetra, kTetraFaces);
  // The outward counter-clockwise faces are swapped to clockwise.
  for (int i = 0; i < 4; ++i) {
    // Rewinding exchanges index0 and index2: face (0, 2, 1) becomes (1, 2, 0).
    EXPECT_EQ(d->sortedFaces[i].index0, kTetraFaces[3 * i + 2]) << i;
    EXPECT_EQ(d->sortedFaces[i].index2, kTetraFaces[3 * i]) << i;
  }
  // Asked for counter-clockwise front faces the same records stay.
  d->buildSortedFaces();
  // Runs on records freshly built by the call before it. Face 0 must start with 0 again, where the
  // clockwise pass had put 1.
  GamutDescription::orientFaces(d->sortedFaces, d->vertices, d->faces, d->faceCount,
                                GamutDescription::FrontFace::CounterClockwise);
  EXPECT_EQ(d->sortedFaces[0].index0, kTetraFaces[0]);
}

TEST(GamutDescription, CoincidentCentroidsAndDegenerateReferencesLeaveTheWinding) {
  // Two triangles of one centroid; then a degenerate triangle as the reference.
  auto same = makeMesh({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}}, {0, 1, 2, 0, 2, 1});
  // Both centroids are (1, 1, 0), so there is no direction from one triangle to the other to judge
  // the winding by. A swap would have put 2 and 1 here.
  EXPECT_EQ(same->sortedFaces[0].index0, 0);
  EXPECT_EQ(same->sortedFaces[1].index0, 0);
  // Triangle (3, 3, 3) has no normal to judge by, so the first triangle keeps 0 in front, where a
  // swap would give 2.
  auto flat = makeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {9, 0, 0}}, {0, 1, 2, 3, 3, 3});
  EXPECT_EQ(flat->sortedFaces[0].index0, 0);
  EXPECT_EQ(flat->sortedFaces[1].index0, 3);
}

TEST(GamutDescription, PointCloudGetsZeroedRecordsAndSortsNothing) {
  auto d = makeMesh({{10, 20, 30}, {-5, 0, 50}}, {});
  ASSERT_NE(d->sortedFaces, nullptr);
  EXPECT_EQ(d->faceCount, 0);
  // The records are allocated for maxFaces and not for faceCount, so the last slot can be read and
  // is zero even without a single triangle.
  EXPECT_EQ(d->sortedFaces[d->maxFaces - 1].index2, 0);
  // Element 14 is -7 and element 15 is 2, so the origin lands at depth -7 / 2 = -3.5. With no
  // faces to measure, both depth limits take that value, whatever the z of the points.
  const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -7, 2};
  d->sortFacesByDepth(view);
  EXPECT_FLOAT_EQ(d->minDepth, -3.5f);
  EXPECT_FLOAT_EQ(d->maxDepth, -3.5f);
}

TEST(GamutDescription, DepthSortPutsTheFarthestFirst) {
  // Three triangles at z = -1, -9 and -4 after a translation by -2 in z.
  auto d = makeMesh({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, -7}, {1, 0, -7}, {0, 1, -7}, {0, 0, -2}, {1, 0, -2},
                     {0, 1, -2}},
                    {0, 1, 2, 3, 4, 5, 6, 7, 8});
  const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -2, 1};
  d->sortFacesByDepth(view);
  // The translation moves z = 1, -7 and -2 to -1, -9 and -4. Smaller means farther away, so
  // minDepth belongs to the farthest triangle, which comes first.
  EXPECT_FLOAT_EQ(d->minDepth, -9);
  EXPECT_FLOAT_EQ(d->maxDepth, -1);
  const float depths[3] = {d->sortedFaces[0].depth, d->sortedFaces[1].depth, d->sortedFaces[2].depth};
  EXPECT_FLOAT_EQ(depths[0], -9);
  EXPECT_FLOAT_EQ(depths[1], -4);
  EXPECT_FLOAT_EQ(depths[2], -1);
  // Orientation may have exchanged the outer indices of triangle (3, 4, 5), so the smaller of the
  // two identifies it in either winding.
  EXPECT_EQ(std::min({d->sortedFaces[0].index0, d->sortedFaces[0].index2}), 3);
}

TEST(GamutDescription, DepthComparisonIsThreeWay) {
  const SortedFace a{0, 0, 0, -2, 0, 0, 0};
  const SortedFace b{0, 0, 0, 1, 0, 0, 0};
  // Has the same depth as b and differs in the other members, which must not affect the result.
  const SortedFace c{1, 1, 1, 1, 5, 5, 5};
  EXPECT_EQ(GamutDescription::compareDepth(a, b), -1);
  EXPECT_EQ(GamutDescription::compareDepth(b, a), 1);
  EXPECT_EQ(GamutDescription::compareDepth(b, c), 0);
}

TEST(GamutDescription, TransformMovesVerticesAndCentroidsNotNormals) {
  auto d = makeMesh({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}}, {0, 1, 2});
  const float normalBefore = d->normals[2];
  // Scale x by 2, swap nothing, translate by (1, 2, 3).
  const double m[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
  d->transformVertices(m);
  // Vertex 1 was (3, 0, 0): x = 2 * 3 + 1 = 7, y = 0 + 2 and z = 0 + 3.
  EXPECT_FLOAT_EQ(d->vertices[3], 7);
  EXPECT_FLOAT_EQ(d->vertices[4], 2);
  EXPECT_FLOAT_EQ(d->vertices[5], 3);
  // The centroid moves with the vertices, from x = 1 to 2 * 1 + 1 = 3, so no rebuild is needed
  // before sorting.
  EXPECT_FLOAT_EQ(d->sortedFaces[0].centroidX, 3);
  EXPECT_FLOAT_EQ(d->sortedFaces[0].centroidZ, 3);
  EXPECT_FLOAT_EQ(d->normals[2], normalBefore);
}

TEST(GamutDescription, PaletteSetsColoursAndModeOnlyForItsEntries) {
  GamutDescription before;
  // Has to come before fillGamutPalette: while the palette is empty, even index 0 leaves the
  // drawing mode at its default.
  before.applyPalette(0, QStringLiteral("a"), QStringLiteral("/a.icc"));
  EXPECT_EQ(before.drawMode, GamutDescription::DrawFaces);

  fillGamutPalette();
  struct Case {
    int index;
    QColor face, edge;
    int mode;
  };
  // Indices 0 to 3 have palette entries. Index 4 and index -1 lie outside, so colours and mode
  // keep their defaults, though the name and path are still set.
  const Case cases[] = {
      {0, QColor(49, 130, 189), QColor(8, 81, 156), 7},   {1, QColor(244, 109, 67), QColor(215, 48, 39), 7},
      {2, QColor(35, 139, 69), QColor(0, 88, 36), 7},     {3, QColor(106, 81, 163), QColor(74, 20, 134), 7},
      {4, QColor(0, 255, 0), QColor(255, 255, 255), 1},  {-1, QColor(0, 255, 0), QColor(255, 255, 255), 1},
  };
  for (const Case& c : cases) {
    GamutDescription d;
    d.applyPalette(c.index, QStringLiteral("Extra.icc"), QStringLiteral("/p/Extra.icc"));
    EXPECT_EQ(d.name, QStringLiteral("Extra.icc"));
    EXPECT_EQ(d.profilePath, QStringLiteral("/p/Extra.icc"));
    EXPECT_EQ(d.faceColor, c.face) << c.index;
    EXPECT_EQ(d.edgeColor, c.edge) << c.index;
    EXPECT_EQ(d.drawMode, c.mode) << c.index;
  }
}

TEST(GamutDescription, ReadsGamutFiles) {
  // The first field of vertex and triangle lines is a running number from 0. The last three fields
  // of a vertex line are L, a and b, those of a triangle line its vertex indices.
  const QByteArray good = "Vertices,x,L,a,b\n"
                          "0,0,50,1,2\n"
                          "1,0,60,3,4\n"
                          "2,0,70,5,6\n"
                          "Edges\n"
                          "0,0,1\n"
                          "Faces\n"
                          "0,0,0,0,1,2\n";
  struct Case {
    const char* what;
    QByteArray text;
    bool ok;
    int vertices, faces;
  };
  // The counts on a failed read are the records accepted before the bad line, such as 3 and 1 when
  // only the added second triangle is wrong. The heading line for the vertices may be absent, and
  // a file may end before its faces.
  const Case cases[] = {
      {"whole file", good, true, 3, 1},
      {"vertex index out of step", "0,0,50,1,2\n5,0,60,3,4\n", false, 1, 0},
      {"blank vertex line", "0,0,50,1,2\n\n1,0,60,3,4\n", false, 1, 0},
      {"ends inside the edges", "0,0,50,1,2\nEdges\n0,0,1\n", true, 1, 0},
      {"triangle index out of step", good + "3,0,0,0,1,2\n", false, 3, 1},
      {"five-field triangle line", good + "1,0,0,0,1\n", false, 3, 1},
      {"triangle names a vertex not read", good + "1,0,0,0,1,3\n", false, 3, 1},
      {"negative vertex index", good + "1,0,0,-1,1,2\n", false, 3, 1},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    GamutDescription d;
    EXPECT_EQ(d.loadFromFile(writeFile(dir, c.text)), c.ok) << c.what;
    EXPECT_EQ(d.vertexCount, c.vertices) << c.what;
    EXPECT_EQ(d.faceCount, c.faces) << c.what;
  }

  QTemporaryDir dir;
  GamutDescription d;
  ASSERT_TRUE(d.loadFromFile(writeFile(dir, good)));
  // Stored as (a*, b*, L*).
  EXPECT_FLOAT_EQ(d.vertices[3], 3);
  EXPECT_FLOAT_EQ(d.vertices[4], 4);
  EXPECT_FLOAT_EQ(d.vertices[5], 60);
  EXPECT_EQ(d.faces[2], 2);
  // Derives the face records from the loaded arrays. The centroid's z is then the mean of the L
  // values, (50 + 60 + 70) / 3 = 60.
  d.rebuild();
  EXPECT_FLOAT_EQ(d.sortedFaces[0].centroidZ, 60);
}

TEST(GamutDescription, ReaderRefusesMoreThanTheCapacity) {
  QTemporaryDir dir;
  const QString path = writeFile(dir, "0,0,50,1,2\n1,0,60,3,4\n2,0,70,5,6\nEdges\nFaces\n0,0,0,0,1,2\n1,0,0,2,1,0\n");
  float vertices[6];
  int faces[3];
  // These counts go in as the capacity of the arrays and come back as the number read. The third
  // vertex doesn't fit into six floats, so reading stops with 2.
  int vertexCount = 2, faceCount = 1;
  EXPECT_FALSE(GamutDescription::readGamutFile(path, vertices, vertexCount, faces, faceCount));
  EXPECT_EQ(vertexCount, 2);

  GamutDescription d;
  // Now the three vertices fit but only one triangle does, so the second triangle line makes the
  // load fail with one face kept.
  d.maxVertices = 3;
  d.maxFaces = 1;
  EXPECT_FALSE(d.loadFromFile(path));
  EXPECT_EQ(d.faceCount, 1);
}

TEST(GamutDescription, UnreadableFileChangesNothing) {
  auto d = makeMesh({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}}, {0, 1, 2});
  EXPECT_FALSE(d->loadFromFile(QStringLiteral("/nonexistent/gamut.txt")));
  EXPECT_EQ(d->vertexCount, 3);
  EXPECT_EQ(d->faceCount, 1);
}

TEST(GamutDescription, FileGoesIntoOwnArraysNotBorrowedOnes) {
  float borrowed[9] = {0, 0, 0, 3, 0, 0, 0, 3, 0};
  int borrowedFaces[3] = {0, 1, 2};
  GamutDescription d;
  d.vertices = borrowed;
  d.vertexCount = 3;
  d.faces = borrowedFaces;
  d.faceCount = 1;
  // The arrays live on the stack, so the description must not free them. Loading allocates new
  // arrays and turns the flag back on, because those are its own to free.
  d.ownsGeometry = false;
  QTemporaryDir dir;
  ASSERT_TRUE(d.loadFromFile(writeFile(dir, "0,0,50,1,2\n1,0,60,3,4\n")));
  EXPECT_NE(d.vertices, borrowed);
  EXPECT_TRUE(d.ownsGeometry);
  EXPECT_FLOAT_EQ(borrowed[3], 3);
}
