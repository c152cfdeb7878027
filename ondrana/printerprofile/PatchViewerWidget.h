#pragma once
// The patch viewer: one patch of the current chart in detail, its target's
// device values, its identity and place, and per measurement condition its
// swatch, L*a*b* or LCh, XYZ or xyY, densities and spectrum. The main frame
// keeps one in a page of its sliding page area and hands it the patch a
// chart's grid asks to show.

#include "core/IlluminationModeList.h"
#include "core/Patch.h"
#include "printerprofile/PatchViewerWidgetForm.h"

#include <QWidget>

#include <array>

class LightingParametersModel;
namespace KvCT {
class SpectralColorValue;
}

class PatchViewerWidget : public QWidget, public Ui::PatchViewerWidgetForm {
  Q_OBJECT

 public:
  // The lighting model is not owned; plotMode is the spectral plot's mode.
  explicit PatchViewerWidget(LightingParametersModel* lightingModel, int plotMode = 0);
  ~PatchViewerWidget() override;

  // The patch is copied.
  void showPatch(const KvCT::Patch& patch);
  // 1 for emittance, any other value for reflectance; the next patch shown
  // draws accordingly.
  void setMeasurementKind(int kind);
  void setPlotMode(int mode);
  void updateCurves();
  void clearMeasurements();

  const KvCT::Patch& shownPatch() const { return _patch; }
  const KvCT::Patch& paperPatch() const { return _paperPatch; }
  const KvCT::IlluminationModeList& illuminationModes() const { return _illuminationModes; }
  int illuminantType() const { return _illuminantType; }
  int observerType() const { return _observerType; }
  int densityStatusIndex() const { return _densityStatusIndex; }
  int measurementKind() const { return _measurementKind; }
  double reflectanceMaximum() const { return _reflectanceMaximum; }
  double emittanceMaximum() const { return _emittanceMaximum; }

  // The frame's calls by name.
  Q_INVOKABLE void showPatch(KvCT::Patch* patch);
  Q_INVOKABLE void setEmissive(bool emissive);

 public slots:
  void on__cbDensityStandards_activated(const QString& densitySelected);
  void on__cbCieIlluminants_activated(int index);
  void on__cbCieObservers_activated(int index);
  void on__cbLabLch_activated(int index);
  void on__cbXYZxyY_activated(int index);
  void on__checkBoxMinusPaper_stateChanged(int state);
  void on__targetButton_clicked(bool checked);
  void on__reflectanceButton_clicked(bool checked);
  void on__cieLabButton_clicked(bool checked);
  void on__cieXYZButton_clicked(bool checked);
  void on__sampleVisualizationButton_clicked(bool checked);
  void on__densityButton_clicked(bool checked);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // One condition's column of value labels.
  struct Column {
    QLabel* header[4];  // swatch, L*a*b*, XYZ and density headers
    QLabel* swatch;
    QLabel* lab[3][2];  // name, value
    QLabel* xyz[3][2];
    QLabel* density[4][2];
  };

  void fillDensityStandards();
  void updateSectionVisibility();
  void updateDataAvailability();
  void updateTargetValues();
  void updateMeasuredPanels();
  void updateM3Panels(bool& fromSpectrum);
  void updateAchievedWhitePoint(eIlluminationMode condition);
  void updateEmittanceCurve();
  void updateReflectanceCurves();
  // Fills the column from the patch's reading of the condition; paper is
  // the paper patch's condition the densities are taken against.
  void fillCondition(eIlluminationMode condition, const Column& column, eIlluminationMode paper, bool& fromSpectrum);
  void fillDensities(const KvCT::SpectralColorValue& spectrum, const Column& column, eIlluminationMode paper);
  // Draws the condition's spectrum under the name, raising the maximum.
  void drawSpectrum(eIlluminationMode condition, const QString& name, double& maximum);
  void resetPlot();
  void sizePlot();
  Column column(int index) const;

  LightingParametersModel* _lightingModel = nullptr;
  KvCT::Patch _patch;
  KvCT::Patch _paperPatch;
  KvCT::IlluminationModeList _illuminationModes;
  int32_t _illuminantType = 1;
  int32_t _observerType = 0;
  int32_t _densityStatusIndex = 0;
  int32_t _measurementKind = 0;
  double _reflectanceMaximum = 1.0;
  double _emittanceMaximum = 1.0;
  int32_t _showTarget = -1;
  int32_t _hasMeasurement = -1;
  int32_t _hasSpectral = -1;
  int32_t _hasLab = -1;
  int32_t _hasXYZ = -1;
  int32_t _hasDensity = -1;
  int32_t _hasM0 = -1;
  int32_t _hasM1 = -1;
  int32_t _hasM2 = -1;
  int32_t _hasM3 = -1;
  int32_t _hasEmissive = -1;
  // Target, measurement, spectral, Lab, XYZ, density, Emissive.
  std::array<int32_t, 7> _appliedSections{-1, -1, -1, -1, -1, -1, -1};
};
