#pragma once
// The patches of the handheld film workflow in the shared chart record: the
// first film chart's "Core" patches, white first, the light-box template
// ("LightTable") and a placeholder for each of the three spot readings. The
// scanning-table film workflow derives its own model from this one, so the
// film model's two operations follow the base's virtual operations.

#include "patchsets/PatchSetModel.h"

class TransmissivePatchSetModel : public PatchSetModel {
  Q_OBJECT
 public:
  TransmissivePatchSetModel(TestChartWrapper* chartGenerator, CxfWrapper* cxfWrapper, TestChartInfo* chart,
                            QObject* parent = nullptr);
  ~TransmissivePatchSetModel() override;

  // The frame's call when the workflow becomes film: the base's workflow
  // change, with its reset flag.
  Q_INVOKABLE void resetForWorkflow(bool reset);

  // The first "Core" patch made white: the first later white patch takes
  // the former first patch's place.
  void makeFirstPatchWhite();

 public slots:
  void resetToDefaults() override;
  int getMinimumNumberOfPatches() override;
  int generatePatches() override;
  void applyColorSpaceDefaults() override;
  void initializePatchSet(int count) override;
  virtual void applyPatchSize();
  virtual void applyLightTemplateSize();
};
