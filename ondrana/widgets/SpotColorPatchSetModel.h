#pragma once
// A patch set of named spot colours, dropped as colour handles or read from
// colour-library files. The colours live as the spot colours of a chart
// record the model owns; its "Spot" patches are the list the pages show.

#include "widgets/BasePatchSetModel.h"
#include "widgets/DropAreaWidget.h"

class CxfWrapper;
class TestChartInfo;

class SpotColorPatchSetModel : public BasePatchSetModel {
  Q_OBJECT
 public:
  // The wrapper is not owned and may be null (the process-wide one is used).
  explicit SpotColorPatchSetModel(CxfWrapper* cxfWrapper);
  ~SpotColorPatchSetModel() override;

  // The record keeps the same profile; the spot patches held are not
  // converted again.
  void setTargetColorProfilePath(const QString& path) override;
  // The record's "Spot" patches.
  KvCT::PatchList_t& patches() override;
  // The list replaces the record's spot colours.
  void setPatches(const KvCT::PatchList_t& patches, const QString& name) override;
  void clearPatches(bool emitChange) override;

  // Adds the colours that convert through the target profile, named
  // "Spot Colors"; false (nothing added, name cleared) when none converts.
  // The handles stay the caller's.
  bool addColors(KvColorVec_t& colors);
  // Adds the colours of a CxF3 colour-library file, named after the file;
  // false (nothing added, name cleared) when it cannot be read.
  bool loadFile(const QString& path);

  TestChartInfo* testChartInfo() const { return testChartInfo_; }

 private:
  CxfWrapper* wrapper() const;
  // Adds converted patches and tells the pages.
  void acceptSpotPatches(const KvCT::PatchList_t& converted, const QString& name);

  CxfWrapper* cxfWrapper_;
  TestChartInfo* testChartInfo_;
};
