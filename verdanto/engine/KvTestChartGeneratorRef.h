#pragma once
// One test-chart generator of the engine: patch colours laid out on pages for
// an instrument layout, paper format and orientation, patch size and margins,
// with an optional barcode, a copyright line and a slug line. The wrapper
// keeps the layout type, chart name, copyright text, patch count and cover
// picture itself, corrects the engine's page count, converts absolute patch
// sizes into the engine's percentages, and reads and writes the chart's
// settings file (dictionary XML, object name "KvTestChartGenerator").

#include "KvColorRef.h"

#include <QDomDocument>
#include <QImage>

#include <optional>

// A page image rendered by the engine.
class KvImage : public KvObject {
 public:
  explicit KvImage(int64_t handle);
  ~KvImage() override;

 protected:
  void cleanup() override;
};

class KvTestChartGeneratorRef : public KvObject {
 public:
  // The engine generator of these patch colours (their handles, in order); a
  // null array or colour raises the null-object exception.
  explicit KvTestChartGeneratorRef(const QVector<KvColorRefPtr>* patches);
  // The engine's default chart of a colour space.
  explicit KvTestChartGeneratorRef(Vantor::KvColorSpace space);
  ~KvTestChartGeneratorRef() override;

  std::shared_ptr<KvImage> BITMAPCreate(int32_t page, int32_t width, int32_t height);
  // A new generator from a settings file, or none; never raises.
  std::shared_ptr<KvTestChartGeneratorRef> FromXMLFileWithPatches(const QString& file) const;
  Vantor::KvInstrumentLayoutTypes GetInstrumentLayoutType() const { return deviceType; }
  int32_t GetMaximumNumberPatchRows() const;
  double GetMaximumPatchHeight() const;
  double GetMaximumPatchWidth() const;
  double GetMinimalPatchHeight() const;
  double GetMinimalPatchWidth() const;
  int64_t GetNumberOfPages() const;
  int64_t GetNumberPatchColumns() const;
  int64_t GetNumberPatchRows() const;
  Vantor::KvPaperFormats GetPaperFormat() const;
  Vantor::KvPaperOrientations GetPaperOrientation() const;
  // Fresh colours, one per engine patch; none where the engine has no colour.
  QVector<KvColorRefPtr> GetPatches() const;
  double GetPatchHeightAbsolute() const;
  int64_t GetPatchHeightPercent() const;
  double GetPatchWidthAbsolute() const;
  int64_t GetPatchWidthPercent() const;
  int64_t GetPreviewPageNumber() const;
  double GetPrintablePaperHeight() const;
  double GetPrintablePaperWidth() const;
  void GetPrintMargins(double& top, double& left, double& bottom, double& right) const;
  QString getTestChartName() const { return testChartName; }
  bool IsDSCABarcodeEnabled() const;
  void Save(const QString& file);
  // The settings file's document; written to the file when one is given.
  std::optional<QDomDocument> SaveAsXML(const QString& file) const;
  // The path of the page file written, or empty.
  QString SaveBitmapFile(const QString& file, int32_t page);
  int64_t SaveBitmapFiles(const QString& file);
  int64_t SaveBitmapFilesAs(const QString& file, Vantor::KvImageFileOuputType type);
  void SetCopyrightString(const QString& text);
  void setCover(const std::optional<QImage>& picture) { coverGraphic = picture; }
  std::optional<QImage> getCoverGraphic() const { return coverGraphic; }
  void SetDimensionsUnit(Vantor::KvDimensionUnits unit);
  void SetDSCABarcode(bool on);
  void SetInfoFormat();
  void SetInstrumentLayoutType(Vantor::KvInstrumentLayoutTypes layout);
  void SetPageDimensions(double width, double height);
  void SetPaperFormat(Vantor::KvPaperFormats format);
  void SetPaperOrientation(Vantor::KvPaperOrientations orientation);
  void SetPatchHeight(double height);
  virtual void SetPatchHeightPercent(double percent);
  void SetPatchWidth(double width);
  virtual void SetPatchWidthPercent(double percent);
  void SetPrintMargins(double top, double left, double bottom, double right);
  void SetTestChartName(const QString& name);

  QString Copyright;
  std::optional<QImage> coverGraphic;
  Vantor::KvInstrumentLayoutTypes deviceType = -1;
  QString testChartName;
  int64_t theCount = 0;

 protected:
  void cleanup() override;

 private:
  void setDouble(vdt::binder::Exported<void(int64_t, double, int64_t*)> function, double value);
  void setText(vdt::binder::Exported<void(int64_t, int64_t, int64_t*)> function, const QString& text);
  static double percentOf(double value, double minimum, double maximum);
};
using KvTestChartGeneratorRefPtr = std::shared_ptr<KvTestChartGeneratorRef>;
