#pragma once
// The proof chart: the 24-patch target from its reflectance spectra,
// previewed in sRGB and rendered through the active printer profile
// (absolute colorimetric) for printing or saving as a TIFF with that profile
// embedded. One for the program's life, made by the main frame; the proof
// page is its user.

#include "core/Step.h"
#include "widgets/TestChartPrint.h"

#include <QObject>
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

class CxfWrapper;
class GamutChecker;
class HoleyCheckerChart;

class HoleyCheckerModel : public QObject {
  Q_OBJECT
 public:
  // The workflow step of the proof.
  static constexpr Step kProofStep = Step::Tabula;
  static const char* const kTargetResource;  // ":/text/tabula24_spectral.cxf"

  explicit HoleyCheckerModel(CxfWrapper* cxf);
  ~HoleyCheckerModel() override;

  bool setActiveProfile(const QString& profilePath);
  bool initLabPatchesWithProfile();
  // The profile's chromatic adaptation matrix (nine numbers).
  bool getProfileChromaticAdaptation(double* matrix);
  bool createChartFromSpectralWithProfile();
  // The number of out-of-gamut patches, -1 before any profile was offered.
  int updateGamutWarnings(bool show);
  QPixmap previewPixmap(int width, int height);
  QPixmap refreshPreview();
  QString colorSpaceName() const;
  // Writes the print chart at the path with the active profile embedded, or
  // leaves whatever was there: a proof without its profile is no proof.
  // False (logged, with what to tell the user in problem) when the chart,
  // the profile or the embedding fails.
  bool saveImage(const QString& imagePath, int format, QString* problem = nullptr);
  // Failed with an empty problem when the chart printer has told the user
  // already; with a problem for the user when the model could not print.
  TestChartPrint::Result printTestChart(const QString& imagePath, QString* problem = nullptr);

  QString activeProfilePath() const { return activeProfilePath_; }
  // 0 RGB, 1 CMYK, 2..5 for 5 to 8 colours; -1 without a usable profile.
  int colorSpaceIndex() const { return colorSpaceIndex_; }
  int patchCount() const { return patchCount_; }
  int spectralColorCount() const { return int(spectralColors_.size()); }
  // The target's L*a*b* (D50, 2 degrees) and device colours through the
  // profile, as engine colour handles.
  const std::vector<int64_t>& labColors() const { return labColors_; }
  const std::vector<int64_t>& deviceColors() const { return deviceColors_; }
  const std::vector<int>& gamutMarks() const { return marks_; }
  HoleyCheckerChart* previewChart() const { return previewChart_.get(); }
  HoleyCheckerChart* printChart() const { return printChart_.get(); }

 signals:
  void sgWorkflowButtonPressed(Step step);
  void sgAnimateUpdate(Step step);

 private:
  void readChartResource();
  void convertToSRGB();
  void releaseProfile();
  void releaseColors(std::vector<int64_t>& colors);
  // The engine's colour-space code of the active profile; false (logged by
  // the caller) when it cannot be read.
  bool profileColorSpace(int32_t& code) const;

  CxfWrapper* cxf_;
  QString activeProfilePath_;
  int64_t activeProfile_ = 0;
  int64_t activeProfileName_ = 0;  // engine string of the path as offered
  int colorSpaceIndex_ = -1;
  std::vector<int64_t> spectralColors_;
  std::vector<int64_t> srgbColors_;
  std::vector<int64_t> labColors_;
  std::vector<int64_t> deviceColors_;
  int64_t stream_ = 0;
  int patchCount_ = 0;
  int64_t lastAdaptationStatus_ = 0;
  std::vector<int> marks_;
  std::unique_ptr<HoleyCheckerChart> previewChart_;
  std::unique_ptr<HoleyCheckerChart> printChart_;
  std::unique_ptr<GamutChecker> gamutChecker_;
};
