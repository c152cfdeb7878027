#pragma once
// The steps of the base edition's walks that walks in other files take too:
// the film route's pages as its user goes through them, and the chart
// reader's first page read with the next pass cancelled. Each is the base
// walks' own (BasePrinterWalk.cpp), under the same words. Call them by
// their namespace: a unity batch puts the base walks' own helpers of the
// same names beside them.

#include "DisplayWalk.h"

#include <lcms2.h>

#include <QString>

#include <array>
#include <cstdint>

#include <functional>
#include <utility>
#include <vector>

class TestChartInfo;

namespace walk::route {

// The printer profile workflow's question over readings no file keeps.
QString keepQuestion();
// The path of a file of that name in the walk's home.
QString homeFile(const QString& name);
// The step of that workflow button shown, its page up.
void toTheStep(const char* button, int step);
// The film chart (with its template, or the print of that button) printed
// from its test chart step into a PDF file of the home.
void printTheFilmChart(DisplayWalk& walk, int step, const QString& pdfName,
                       const QString& button = QStringLiteral("_printChartsBtn"));
// A handheld page of the film route measured as its user does, past its
// instructions, calibration and set-up, the rows the simulated user's; with
// stopAt, until the first message it holds true.
void measureHandheldFilmPage(int step, int limitMs, const std::function<bool(const QString& message)>& stopAt = {});
// The film's back read by the page's own Measure, the simulated user let
// loose at the page's turn to the chart; true once the page sets up the
// chart's scan.
bool measureTheFilmsBackByThePage(DisplayWalk& walk);
// The light box's template read on every cell.
void expectTheTemplateReadOnItsCells(const char* when);
// Every reading of the chart the film page shows lies on its own patch.
void expectEveryReadingOnItsPatch(const char* chart);
// The row the film page's message asks for; 0 where it asks for none.
int measuringRow(const QString& message);
// The patches of the film page's chart that hold a reading; -1 without it.
int readingsOfTheFilmChart();
// The handheld page of the film route shown; none while neither is.
QWidget* shownHandheldFilmView();
// The user clicks that row (from 1) of the chart the measuring page shows.
void clickChartRow(int row);
// The film profile saved under that name and checked against the film.
void saveAndCheckTheFilmProfile(DisplayWalk& walk, const QString& name, double meanBound, double largestBound);
// XYZ (D50, Y 100 for all light passed) of the simulated film of that media
// at CMYK coverage in percent; false without it.
bool filmXyz(const std::array<double, 4>& percent, int64_t media, std::array<double, 3>& xyz);
// The limit of a chart's measuring in the base walks.
int measuringLimitMs();
// The ICC Profile step's profile saved under that name; its path.
void saveTheProfile(DisplayWalk& walk, const QString& name, QString& path);
// The film workflow's measurement record.
TestChartInfo* filmRecord();
// The film profile's L*a*b* of CMYK coverage in percent, relative
// colorimetric.
bool profileLab(const QString& profilePath, const std::array<double, 4>& percent, cmsCIELab& lab);
// What the shown label of that name says; empty where none is shown.
QString labelShows(const char* name);

// The workflow saved with the status bar's Save Workflow under that name.
void saveTheWorkflow(DisplayWalk& walk, const QString& name);
// The file of that name under the home once written; empty when not.
QString savedFile(const QString& fileName);

// The spectra the measuring page's chart holds, each by its place and
// condition; and the first place where two such lists differ (empty: none).
using HeldSpectra = std::vector<std::pair<QString, std::vector<double>>>;
HeldSpectra spectraOnThePage();
QString spectraDiffer(const HeldSpectra& read, const HeldSpectra& held);

// Printer profiling started from the landing page, to its first step.
void startPrinterProfiling(DisplayWalk& walk);
// Printer profiling with the chart reader alone: the chart saved under that
// name and printed, its first page read whole, and the second page's pass
// cancelled while it is read; the patches and rows read on the first page.
void cancelTheReadersSecondPage(DisplayWalk& walk, const QString& name, int& patches, int& rows);
// The chart reader's page after that cancel, its Measure offered again.
bool readerCancelShown(int rows);

}  // namespace walk::route
