#pragma once
// One patch of a measured test chart: its id and name, its device (source)
// colour, the Lab colour it should measure (its reference, with the display
// colour that simulates it and the aim flag), and per averaging pass the
// measured Lab colour, spectrum, display colour and differences.
//
// Colours are shared, never copied: the patch keeps the KvColorRef objects
// it is given. Pass slots come into being when a measurement is stored into a
// pass; MeasuredColour, SpectralColor and fauxMeasuredColourSimulation always
// have the same length, delta may be longer (a new patch has one Deltas and
// no slot).

#include "Deltas.h"
#include "KvColorRef.h"
#include "XMLProvider.h"

#include <QColor>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class kvMeasuredPatch : public XMLProvider {
 public:
  // A blank patch (no source colour).
  explicit kvMeasuredPatch(int64_t index);
  kvMeasuredPatch(int64_t index, const KvColorRefPtr& source, const KvColorRefPtr& reference,
                  const QColor& referenceDisplay, bool aim);
  // From a "kvPatch" element; an element of another name leaves the patch
  // unread. A null element raises the missing-object error.
  explicit kvMeasuredPatch(const QDomElement& node);

  void ClearMeasurement();
  // Empties every averaging pass, not only the current one.
  void ClearAllPasses();
  void CreateWorkingStandard();
  KvColorRefPtr getAnticipatedMeasurementLab() const { return ReferenceColour; }
  QColor GetAnticipatedReferenceRGB() const { return FauxReferenceSimulation; }
  KvColorRefPtr getAveragedColour() const;
  KvColorRefPtr getAveragedSpectral() const;
  int64_t getAveragingCount() const { return MeasuredColour.size(); }
  int64_t getAveragingIndex() const { return averagingIndex; }
  DeltasPtr getDelta() const;
  bool getHasAim() const { return hasAim; }
  bool getHasDeltas() const;
  // "lab" or "spectral" (any letter case): the current pass holds one.
  bool getHasMeasuredValue(const QString& kind) const;
  int64_t getIndex() const { return Index; }
  // How this patch, read back from a "kvPatch" element, differs from the
  // patch saved there in what the element holds (index, blank, name, device
  // and reference colours with the aim, the mean measurement and spectrum,
  // numbers to seven digits); empty when alike.
  QString readBackDifference(const kvMeasuredPatch& saved) const;
  bool getIsBlank() const { return !SourceColour; }
  KvColorRefPtr getMeasuredSpectralValue() const;
  KvColorRefPtr getMeasuredValue() const;
  QColor getMeasurementRGB() const;
  QString getPatchName() const { return patchName; }
  KvColorRefPtr getReferenceValue() const { return ReferenceColour; }
  KvColorRefPtr getSourceValue() const { return SourceColour; }
  // Source coordinates and the current pass's L*, a*, b* in "-##0.00#",
  // joined by the separator; on failure the message is shown and "" returned.
  QString getStringValue(const QString& separator) const;
  QDomElement getXML(QDomNode parent) const override;
  bool isWhite() const;
  bool removeMeasurement(int64_t pass);
  void setAveragingIndex(int64_t pass);
  void setHasAim(bool aim) { hasAim = aim; }
  // A spectrum that carries other wavelengths than the chart's grid is kept
  // resampled onto it (ChartSupport::spectrumOnChartGrid).
  void setMeasuredValue(const KvColorRefPtr& lab, const QColor& display, const KvColorRefPtr& spectrum);
  void setNumberOfAveragingPasses(int64_t count);
  void setPatchName(const QString& name) { patchName = name; }
  void setReferenceValue(const KvColorRefPtr& reference, const QColor& display, bool aim);
  void updateDeltas(int64_t pass);

  // Whether any pass holds a Lab measurement.
  bool hasAnyMeasurement() const;

  // Public marks of the averaging workflow, and the 1-based place in the
  // chart's patch list.
  bool inWorst10Percent = false;
  int64_t OriginalPatchID = 0;
  bool WorstDelta = false;

  // Where getStringValue's failure message goes; a modal message box when
  // not set and a GUI application runs.
  static std::function<void(const QString&)> messageHandler;

 private:
  bool hasSlot(int64_t pass) const { return pass >= 0 && pass < MeasuredColour.size(); }
  void appendEmptyPass();

  int64_t averagingIndex = 0;
  std::optional<QVector<DeltasPtr>> delta = QVector<DeltasPtr>();
  QVector<QColor> fauxMeasuredColourSimulation;
  QColor FauxReferenceSimulation{0, 0, 0};
  bool hasAim = false;
  int64_t Index = 0;
  QVector<KvColorRefPtr> MeasuredColour;
  int64_t numberOfAveragingPasses = 0;
  QString patchName;
  KvColorRefPtr ReferenceColour;
  KvColorRefPtr SourceColour;
  QVector<KvColorRefPtr> SpectralColor;
};
using kvMeasuredPatchPtr = std::shared_ptr<kvMeasuredPatch>;
