#pragma once
// One device link opened through the colour engine: the channel counts of
// its two sides, its input curves and its rendered colour table, as the
// PostScript calibration file is made from them. Errors go to "LinkLog.txt".

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

class LinkProfileReader : public QObject {
 public:
  LinkProfileReader() = default;
  ~LinkProfileReader() override;

  // Closes a link still open, then opens the file; false when it does not
  // exist (nothing logged) or the engine refuses it.
  bool open(const QString& path);
  // True when no link was open or the engine closed it.
  bool close();

  // 3 for RGB, 4 for CMYK; -1 for another space or without a link.
  int inputChannelCount() const;
  // 4 for CMYK; -1 otherwise (RGB included) or without a link.
  int outputChannelCount() const;
  // The engine's colour-space codes, 29 without a link.
  int inputColorSpaceCode() const;
  int outputColorSpaceCode() const;

  // The input curves, interleaved by channel; the list is untouched on failure.
  bool inputCurves(QList<double>& values);
  // Every grid point's output values, channel after channel, and the grid
  // points per input axis; both untouched on failure.
  bool renderedData(QList<double>& values, int& gridPoints);

 private:
  int64_t link_ = 0;
};
