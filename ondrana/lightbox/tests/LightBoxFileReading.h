#pragma once
// The light-box files read back by this test program started afresh: the
// readings of a record as text, to compare with what the fresh process read.
#include <QString>

class TestChartInfo;

namespace lightboxfiles {

// The light-off and light-on spots and the template's spectra, one patch a line.
QString describeLightBox(TestChartInfo& chart);
// The viewing box's light-off and light-on spectra, one patch a line.
QString describeViewingBox(TestChartInfo& chart);
// What a fresh process of this program read from the ".lb1xf" or ".lb2xf"
// file, described as above; empty when it could not read it.
QString readInFreshProcess(const QString& file, const QString& resultFile);

}  // namespace lightboxfiles
