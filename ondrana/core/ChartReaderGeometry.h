#pragma once
// The chart reader's sheet geometry; the field names are also the attribute
// keys of the chart's files. Lengths in millimetres; all zero when not set.
struct ChartReaderGeometry {
  int NumberOfRows = 0;
  int NumberOfColumns = 0;
  float ChartSizeX = 0;
  float BarSizeX = 0;
  float BarSizeY = 0;
  float DistancePaperEdgeToBar = 0;
  float DistBarToFirstLine = 0;
  float MarkersDistance = 0;
  float PatchSizeX = 0;
  float PatchSizeY = 0;
  float MarkerPatchDistance = 0;
};
