#pragma once
// One measured test chart: every patch in chart order (this list owns them),
// the printed pages they lie on, the layout figures, the descriptive data,
// the verification reference and the averaging state.

#include "Dictionary.h"
#include "Vantor.h"
#include "XMLProvider.h"
#include "kvMeasuredPatch.h"
#include "kvPageGrid.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The chart from the engine's test-chart generator, and its page images,
// come with the generator's bindings.
#if __has_include("KvTestChartGeneratorRef.h") && __has_include("KvTransformRef.h")
#define VDT_CHART_HAS_GENERATOR 1
#include "KvTestChartGeneratorRef.h"
#endif

class QC;
class QCGroup;

class kvChartMeasurementGrid : public XMLProvider {
 public:
  kvChartMeasurementGrid() = default;
  // Reads a chart document ("Document" / "kvChart"). A file that cannot be
  // read whole leaves the chart empty and not valid; nothing is raised.
  explicit kvChartMeasurementGrid(const QString& file);
  // One patch per name: id and OriginalPatchID i + 1, the display colour of
  // the reference through the shared transformer; then the pages.
  kvChartMeasurementGrid(const QStringList& names, const QVector<KvColorRefPtr>& sources,
                         const QVector<KvColorRefPtr>& references, int64_t pageCount, int64_t columns, int64_t rows,
                         Vantor::KvInstrumentLayoutTypes layoutType, bool aim);
  // Reads a "kvChart" element; another element leaves the chart empty.
  explicit kvChartMeasurementGrid(const QDomElement& element);
#ifdef VDT_CHART_HAS_GENERATOR
  // The model of a chart laid out by the generator: its layout figures, one
  // patch per generated position (blank where the generator has no colour),
  // references through the generic CMYK profile of the resources.
  kvChartMeasurementGrid(const KvTestChartGeneratorRefPtr& generator, Vantor::KvColorSpace space);
  // Writes the pages through the generator: TIFF for ".tif"/".tiff", PDF for
  // ".pdf", otherwise ".tif" is appended. The number of page images, 0 for a
  // chart without generator.
  int64_t saveChart(const QString& file) const;

  // The generator the chart was laid out with; none for other charts.
  KvTestChartGeneratorRefPtr chartBuilder;
#endif

  // The tolerance sets of the chart's verification reference, read anew on
  // every call; none when the chart has no reference. Defined with the
  // tolerance sets (verdanto/verification), which this library does not link.
  std::shared_ptr<QCGroup> getQCGroup() const;
  // Set index of that group; copies the group's chart format to the chart.
  std::shared_ptr<QC> getQC(int64_t index);

  void clearMeasurements();
  // Every pass of every patch back to unmeasured; the conditions stay.
  void clearAllPassMeasurements();
  std::shared_ptr<kvChartMeasurementGrid> Copy() const;
  void CreateWorkingStandard();
  void fakeAllMeasurements(const QString& device, int64_t measurementCondition, const QString& uvMode);
  int64_t getAveragingIndex() const { return averagingIndex; }
  Vantor::KvInstrumentLayoutTypes getInstrumentLayoutType() const { return deviceType; }
  QVector<kvMeasuredPatchPtr> getMeasuredPatches(bool withoutBlanks) const;
  int64_t getMeasurementCount() const;
  int64_t getNumberOfAveragingPasses() const { return numberOfAveragingPasses; }
  int64_t getNumberPatchColumns() const { return Columns; }
  int64_t getNumberPatchRows() const { return Rows; }
  QString getOriginalFolder() const { return originalFolder; }
  kvMeasuredPatchPtr getOriginalPatch(int64_t index) const;
  kvPageGridPtr getPageAtIndex(int64_t index) const;
  int64_t getPageCount() const { return pages.size(); }
  QString GetPaperFormat() const;
  QString getPaperOrientation() const;
  int64_t getPatchCount() const { return OriginalPatches.size(); }
  double getPatchHeightAbsolute() const { return patchHeight; }
  double getPatchWidthAbsolute() const { return patchWidth; }
  Extensions::Dictionary getProperties() const;
  QString getTestChartFormat() const { return testChartFormat; }
  QString getTestChartName() const { return testChartName; }
  QString getVerificationReferenceName() const { return verificationReferenceName; }
  int64_t getVerificationReferenceType() const { return verificationReference; }
  // The measurement condition the reference colours (the aims) were measured
  // under, 0 M0, 1 M1, 2 M2; -1 when the chart does not say.
  int64_t getAimsCondition() const { return aimsCondition; }
  void setAimsCondition(int64_t condition) { aimsCondition = condition >= 0 && condition <= 2 ? condition : -1; }
  // The condition the chart's measurements were made under, as its pages
  // record it; -1 without measurements or without a record.
  int64_t getMeasuredCondition() const;
  QDomElement getXML(QDomNode parent) const override;
  bool isValid() const;
  bool MeasurementComplete() const;
  // Writes the chart document atomically once it reads back through the file
  // constructor as this chart, by value and place; raises SaveFailedException
  // when the file cannot be written and ReadBackFailedException when it does
  // not read back (the previous file then stays as it was).
  void Save(const QString& file) const;
  // How the chart read from the file differs from this one in what the chart
  // document holds; empty when alike.
  QString readBackDifference(const QString& file) const;
  void setAveragingIndex(int64_t index);
  void setCustomTolerance(const QString& name);
  void setDevice(Vantor::KvInstrumentLayoutTypes layoutType) { deviceType = layoutType; }
  void setNumberOfAveragingPasses(int64_t count);
  void setPaperFormat(Vantor::KvPaperFormats format) { paperFormat = format; }
  void setPaperOrientation(Vantor::KvPaperOrientations orientation) { paperOrientation = orientation; }
  void setProperty(const Extensions::Dictionary& conditions);
  void setTestChartFormat(const QString& format) { testChartFormat = format; }
  void setTestChartName(const QString& name) { testChartName = name; }
  void setVerificationType(int64_t type) { verificationReference = type; }

  // The rows of the last page (exposed for the layout tests).
  static int64_t calculateRowsOnLastPage(Vantor::KvInstrumentLayoutTypes layoutType, int64_t rows, int64_t columns,
                                         int64_t pageCount, int64_t patchCount);

 private:
  void buildTheGrid();
  void readChartElement(const QDomElement& element);

  int64_t aimsCondition = -1;
  int64_t averagingIndex = 0;
  int64_t Columns = 0;
  Vantor::KvInstrumentLayoutTypes deviceType = 0;
  int64_t numberOfAveragingPasses = 0;
  QString originalFolder;
  QVector<kvMeasuredPatchPtr> OriginalPatches;
  int64_t pageCount = 0;
  QVector<kvPageGridPtr> pages;
  Vantor::KvPaperFormats paperFormat = 0;
  Vantor::KvPaperOrientations paperOrientation = 0;
  double patchHeight = 0;
  double patchWidth = 0;
  int64_t Rows = 0;
  QString testChartFormat;
  QString testChartName;
  int64_t verificationReference = 0;
  QString verificationReferenceName;
};
using kvChartMeasurementGridPtr = std::shared_ptr<kvChartMeasurementGrid>;
