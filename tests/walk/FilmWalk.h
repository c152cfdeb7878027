#pragma once
// The handheld film route's steps as the film walks of BasePrinterWalk.cpp
// take them, for the film walks of other files: the same prints, pages and
// user, so that a walk elsewhere goes the route those walks go.

#include "DisplayWalk.h"

#include <lcms2.h>

#include <QString>

#include <array>
#include <functional>

class TestChartInfo;

namespace walk::film {

// The film page's message as shown ("Measuring row 9 of 17 on page 1").
QString shownMessage();
// The row a handheld film page's message asks for; 0 where it asks none.
int rowAsked(const QString& message);
// The film chart printed from its test chart step into that PDF file of the
// home; with another button, that print (the template or the chart alone).
void printChart(DisplayWalk& walk, int step, const QString& pdfName,
                const QString& button = QStringLiteral("_printChartsBtn"));
// A handheld page of the film route run as its user runs it until it says it
// is measured, or until stopAt holds for its message.
void measureHandheldPage(int step, int limitMs, const std::function<bool(const QString& message)>& stopAt = {});
// The step of that workflow-pane button in view.
void showStep(const char* button, int step);
// Save Workflow under that name; the file once written (empty if not).
void saveWorkflow(DisplayWalk& walk, const QString& name);
QString savedFile(const QString& fileName);
// The ICC Profile step's profile saved under that name; its path.
void saveProfile(DisplayWalk& walk, const QString& name, QString& path);
// The film workflow's measurement record.
TestChartInfo* record();
// Every cell of the light box's template holds the box's light there.
void expectTheTemplateReadOnItsCells(const char* when);
// What the simulator's film of that media passes at CMYK coverage in
// percent: XYZ under D50, Y 100 for all light passed.
bool filmXyz(const std::array<double, 4>& percent, int64_t media, std::array<double, 3>& xyz);
// The film profile's L*a*b* of CMYK coverage in percent, relative
// colorimetric.
bool profileLab(const QString& profilePath, const std::array<double, 4>& percent, cmsCIELab& lab);

} // namespace walk::film
