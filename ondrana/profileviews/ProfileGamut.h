#pragma once
// The two gamut producers the profile model and the gamut window share: a
// profile's boundary mesh from the engine and the measured colours of
// patches as a point cloud. Both hand out new[] arrays that the
// GamutDescription made from them takes over.

#include "core/Patch.h"

#include <QList>
#include <QString>

// The boundary of the profile's gamut as (a*, b*, L*) vertices and
// vertex-index triangles. Sets the counts to -1 and the arrays to null
// first; throws a new Exception (the catcher deletes it) whose text starts
// with location when the engine fails, handing out nothing.
void extractProfileBoundary(const QString& profilePath, const QString& location, float** vertices, int** faces,
                            int* vertexCount, int* faceCount);

// The M2 colours of the patches as (a*, b*, L*) points. Sets the count to -1
// and the array to null first; a patch without an M2 colour that converts
// to Lab gives no points at all.
void measuredLabPoints(const QList<KvCT::Patch>& patches, float** points, int* pointCount);
