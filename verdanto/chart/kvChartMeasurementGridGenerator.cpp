// The chart from the engine's test-chart generator and its page images.
#include "kvChartMeasurementGrid.h"

#ifdef VDT_CHART_HAS_GENERATOR

#include "ChartSupport.h"
#include "Extensions.h"
#include "KvProfileRef.h"
#include "KvTransformRef.h"

#include <QFileInfo>

// Index runs from 0 here, unlike in the constructor from names, while OriginalPatchID still starts
// at 1.
kvChartMeasurementGrid::kvChartMeasurementGrid(const KvTestChartGeneratorRefPtr& generator,
                                               Vantor::KvColorSpace space) {
  if (!generator)
    Vantor::missing("kvChartMeasurementGrid: no test-chart generator");
  chartBuilder = generator;
  const QVector<KvColorRefPtr> colours = generator->GetPatches();
  deviceType = generator->GetInstrumentLayoutType();
  patchHeight = generator->GetPatchHeightAbsolute();
  patchWidth = generator->GetPatchWidthAbsolute();
  paperOrientation = generator->GetPaperOrientation();
  paperFormat = generator->GetPaperFormat();
  // The second-generation handheld's aperture needs narrower patches.
  if (deviceType == 4 && patchWidth > 0.59055) {
    // A width of 0.8 becomes 0.56. The width kept is the one the generator reports afterwards, so
    // that the chart agrees with what will be printed.
    generator->SetPatchWidth(0.7 * patchWidth);
    patchWidth = generator->GetPatchWidthAbsolute();
  }
  // Columns, rows and pages are asked for only after the width is settled, because narrower
  // patches can change the layout.
  Columns = generator->GetNumberPatchColumns();
  Rows = generator->GetNumberPatchRows();
  testChartName = generator->getTestChartName();
  testChartFormat = testChartName;
  pageCount = generator->GetNumberOfPages();
  setAveragingIndex(0);

  // Stays null for a space other than CMYK and goes to the transform like that.
  KvProfileRefPtr source;
  if (space == Vantor::kvColorSpaceCMYK) {
    const QString resources = Extensions::GetResourceFolder();
    // Without a resource folder the path is empty, and the check below reports that case together
    // with a missing profile.
    source = std::make_shared<KvProfileRef>(
        resources.isEmpty() ? QString() : resources + QStringLiteral("/profiles/VDT Generic CMYK Profile.icc"));
    // Without the profile every reference would be missing and the chart
    // could not be measured: say so now.
    if (!source->isValid())
      Vantor::missing("kvChartMeasurementGrid: the profile \"VDT Generic CMYK Profile.icc\" is missing");
  }
  const KvTransformRef transform(QVector<KvProfileRefPtr>{source, Vantor::getLabProfile()},
                                 QVector<Vantor::KvRenderingIntent>{0, 0}, false);
  for (int i = 0; i < colours.size(); ++i) {
    kvMeasuredPatchPtr patch;
    if (!colours.at(i)) {
      // A blank patch still takes its place in the list; leaving it out would shift the patches
      // after it to wrong positions.
      patch = std::make_shared<kvMeasuredPatch>(i);
    } else {
      // The generator's colour becomes the source, and its Lab value through the transform becomes
      // the reference and the display colour.
      const KvColorRefPtr lab = transform.DoTransform(colours.at(i));
      patch = std::make_shared<kvMeasuredPatch>(i, colours.at(i), lab, ChartSupport::displayColour(lab), false);
    }
    OriginalPatches.append(patch);
    patch->OriginalPatchID = OriginalPatches.size();
  }
  buildTheGrid();
}

int64_t kvChartMeasurementGrid::saveChart(const QString& file) const {
  if (!chartBuilder)
    return 0;
  if (file.isEmpty())
    Vantor::missing("kvChartMeasurementGrid.saveChart: no file");
  // Only the file name is searched for the dot, so one in a folder name is not taken for the start
  // of an extension.
  const QString name = QFileInfo(file).fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? name : name.mid(dot + 1);
  QString target = file;
  Vantor::KvImageFileOuputType type = 0;
  if (extension.compare(QLatin1String("tif"), Qt::CaseInsensitive) == 0 ||
      extension.compare(QLatin1String("tiff"), Qt::CaseInsensitive) == 0) {
    type = 0;
  } else if (extension.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
    type = 1;
  } else {
    // The type is still 0, the one used for TIFF: "chart.v2" is written as "chart.v2.tif".
    target += QStringLiteral(".tif");
  }
  return chartBuilder->SaveBitmapFilesAs(target, type);
}

#endif
