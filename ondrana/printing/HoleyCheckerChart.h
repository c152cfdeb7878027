#pragma once
// The proof chart's generator: the 24-patch target on one portrait Letter
// page in the engine's target layout, with optional out-of-gamut marks. The
// proof model keeps two: the sRGB preview and the chart through the profile.

#include "widgets/TestChartPrint.h"
#include "widgets/TestChartWrapper.h"

#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class UniStringHolder;

class HoleyCheckerChart : public TestChartWrapper {
  Q_OBJECT
 public:
  // The engine's layout of the target and its code for Letter paper.
  static constexpr int kTargetLayout = 18;
  static constexpr int kLetterPaper = 24;

  HoleyCheckerChart();
  ~HoleyCheckerChart() override;

  // A new generator of the colours laid out as the proof chart; false when
  // either step fails (logged).
  bool createChart(const int64_t* colors, int count);
  bool setupLayout();
  // Page 1 at that size, kept as the last picture; without a generator the
  // last picture unchanged.
  QPixmap pagePixmap(int width, int height);
  QPixmap refreshPagePixmap();
  // Prints the image file through the chart printer, portrait, on the
  // printer of the print panel. A failure has been told to the user.
  virtual TestChartPrint::Result print(const QString& imagePath, int engineColorSpace);
  // One mark per patch (0 none, 1 on a light patch, 2 on a dark one); empty
  // clears them.
  void setGamutWarnings(const std::vector<int>& marks);

  QSize previewSize() const { return previewSize_; }

 private:
  std::unique_ptr<TestChartPrint> printer_;
  std::unique_ptr<UniStringHolder> infoFormat_;
  QSize previewSize_{0, 0};
};
