#pragma once
// The printed standards of the display check and the test-chart files that
// hold their layouts. Shared by the model that reads a layout from the
// workspace and by the build tool that writes the copies the program ships;
// plain data, so the tool needs nothing of the program.

// Where the bundle keeps the shipped layouts: Contents/Resources, this
// folder, then the workspace folder name of the layout ("WedgeLayouts" or
// "TestCharts").
inline constexpr const char* kShippedStandardsFolder = "Standards";
// Beside the layouts: the reference sets of the printing conditions, each
// "<condition>.mxf", which the workspace keeps among its CMYK reference
// measurements.
inline constexpr const char* kShippedReferencesFolder = "ReferenceMeasurements";

struct StandardPatchSetFile {
  int type;
  bool wedgeLayout;  // "WedgeLayouts", else "TestCharts"
  const char* fileName;
  const char* listedAs;
};

inline constexpr StandardPatchSetFile kStandardPatchSetFiles[] = {
    {0, true, "IDEAlliance ISO 12647-7 Digital Control Strip 2009 ZaDav.txf", "IDEAlliance ISO 12647-7 2009"},
    {1, true, "Ugra-FOGRA Mediawedge CMYK v3 AED ZaDav.txf", "Ugra/Fogra Media Wedge CMYK v3"},
    {2, false, "IT8.7-4 CMYK visual 1P QeSorta.txf", "IT8.7-4 CMYK Visual"},
    {3, false, "IT8.7-3 CMYK visual 1P QeTarvo Scan GR5.txf", "IT8.7-3 CMYK Visual"},
};

inline constexpr const char* standardLayoutFolderName(const StandardPatchSetFile& file) {
  return file.wedgeLayout ? "WedgeLayouts" : "TestCharts";
}
