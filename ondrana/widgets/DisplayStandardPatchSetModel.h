#pragma once
// The patches of the display check against a printed standard or a known
// colour chart: the 24-patch Tabula chart straight from its spectra, or a
// standard's layout (control strip, media wedge, IT8 chart) filled with the
// readings of a reference measurement file. Every target ends up in the
// device colours of the display profile (the target colour profile).

#include "widgets/BasePatchSetModel.h"

#include <QString>

class DisplayStandardPatchSetModel : public BasePatchSetModel {
  Q_OBJECT
 public:
  DisplayStandardPatchSetModel();
  ~DisplayStandardPatchSetModel() override;

  // Type 4, no standard patches, no displayed patches (no signal).
  void reset();
  // Types 4 and 5 build the chart at once (*fromFile false); 0 to 3 read the
  // standard's layout from its test-chart file (*fromFile true). Another
  // type is stored but refused.
  bool loadStandard(int type, bool* fromFile);
  bool buildCheckerPatches();
  // Fills the standard's layout with the reference file of that name (in the
  // CMYK reference measurements folder, ".mxf" added) and shows it. A refused
  // reference leaves layout, patches and name as they were.
  bool loadReference(const QString& name);

  int standardPatchSetType() const { return standardPatchSetType_; }
  const KvCT::PatchList_t& standardPatches() const { return standardPatches_; }

  // The test-chart file of a file-based type (folder and name), empty for
  // the others.
  static QString standardFilePath(int type);
  // Copies the layouts and the reference sets that the program ships (in the
  // bundle's resources folder: the printing conditions' and the print-QA
  // control wedges', one CMYK reference folder for both) into the workspace,
  // each only where the workspace has no file of that name: a file already
  // there, the user's or an earlier copy, is kept. Run at start.
  static void installShippedStandards(const QString& resourcesFolder);
  // The text under which the reference page lists a type; empty when not
  // listed.
  static QString standardDisplayName(int type);

  static const char* const kCheckerResourcePath;  // ":/text/tabula24_spectral.cxf"

 private:
  bool loadStandardLayout(const QString& path);
  void selectConditionForDataSetB(int condition);

  int standardPatchSetType_ = 4;
  KvCT::PatchList_t standardPatches_;
};
