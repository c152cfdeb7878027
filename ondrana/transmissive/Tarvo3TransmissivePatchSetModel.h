#pragma once
// The patch set of the film workflow on the scanning table: 420 patches of
// 16 × 16 mm, 10 rows × 14 columns a page, at least 280, the template's
// grid and the two reflective spots beside them, kept as ".pxf" film
// documents in the table's own folders.

#include "transmissive/TransmissivePatchSetModel.h"

class Tarvo3TransmissivePatchSetModel : public TransmissivePatchSetModel {
  Q_OBJECT
 public:
  static constexpr int kDefaultPatchCount = 420;
  static constexpr int kLeastPatchCount = 280;
  static constexpr int kDefaultDarkLightRatio = 15;
  static constexpr int kPatchSize = 16;
  static constexpr int kRowsPerPage = 10;
  static constexpr int kColumnsPerPage = 14;

  Tarvo3TransmissivePatchSetModel(TestChartWrapper* chartGenerator, CxfWrapper* cxfWrapper, TestChartInfo* chart,
                                  QObject* parent = nullptr);
  ~Tarvo3TransmissivePatchSetModel() override;

 public slots:
  void resetToDefaults() override;
  int getMinimumNumberOfPatches() override;
  int generatePatches() override;
  // ".pxf" only; any other path is refused.
  bool savePatchSet(const QString& path, const QString& selectedFilter) override;
  // The chart's pages and the template's.
  int getNumberOfPages() override;
  bool loadPatchSet(const QString& path) override;
  // Keeps the template's readings ("LightTable") the profile carries.
  bool loadPatchSetFromProfile(const QString& profilePath) override;
  void applyPatchSize() override;
  void applyLightTemplateSize() override;
};
