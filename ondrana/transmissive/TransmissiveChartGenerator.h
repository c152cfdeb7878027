#pragma once
// The optimised second chart of a film: from the first chart, the light box
// and the film's spots in the shared chart record, and the black generation
// of the film workflow's profile settings, the engine computes the second
// chart's targets. Main thread only; the engine call blocks until it ends.

#include "core/Patch.h"

#include <QList>
#include <QObject>

#include <cstdint>

class PrinterProfileSettingsModel;

class TransmissiveChartGenerator : public QObject {
  Q_OBJECT
 public:
  // The settings model is not owned; its chart record is the one read.
  explicit TransmissiveChartGenerator(PrinterProfileSettingsModel* settingsModel, QObject* parent = nullptr);

  // The generation reads everything from the record; the list and count
  // are the caller's view of it. On success `out` holds exactly the
  // engine's targets.
  bool generateOptimizedCmykTestChart(QList<KvCT::Patch> core, int count, QList<KvCT::Patch>& out);
  bool generateOptimizedRgbTestChart(QList<KvCT::Patch> core, int count, QList<KvCT::Patch>& out);

 signals:
  void sgOptimizedTestChartGenerationStart();
  void sgOptimizedTestChartGenerationEnd(int status);

 private:
  // Chart code 17 (CMYK) or 18 (RGB); the black generation or 0.
  bool generateOptimizedTestChart(QList<KvCT::Patch>& out, int64_t blackGeneration, int chartCode);

  PrinterProfileSettingsModel* settingsModel_;
};
