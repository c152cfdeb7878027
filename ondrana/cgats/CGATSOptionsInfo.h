#pragma once
// The options a CGATS reader or writer is made for. Reading uses only the
// dialect code, which CGATSFile::openFile detects into the record.

class CGATSOptionsInfo {
 public:
  // 0 own spectral, 1 own CIELab, 2 own custom, 3 Gravenor5 spectral,
  // 4 Gravenor5 CIELab, 5 IT8.7 CIELab, 6 HCT CIELab, 7 own Japan Color
  // CIELab; -1 while none is chosen.
  int selectedCGATSVersion = -1;
  // The measurement condition a writer saves for; -1 none.
  int selectedMeasurementCondition = -1;
};
