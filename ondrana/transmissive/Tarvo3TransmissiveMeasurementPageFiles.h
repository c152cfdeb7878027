#pragma once
// What the table's light-box page (step 71) and chart page (step 72) do
// alike with their measurement files: the name, filter and folder of each
// kind, the open question, the save with its checks shared by both, the load
// with its clearing on failure and its CSV log, and the crop-mark pictures
// the light-box page shows while the user teaches the template's corners.
// Both files are film documents of the whole chart written and read by the
// one measurement model; only the name, the step and the log differ.

#include "core/Step.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;
class TestChartInfo;
class Tarvo3TransmissiveMeasurementModel;

namespace tablemeasurementfiles {

struct FileKind {
  // The translation context of the texts: the page's class name.
  const char* context;
  Step step;                 // the workflow step the file loads for
  const char* extension;     // ".lbxf" or ".tmxf"
  const char* filterText;    // translated, ends in a blank; "(*ext)" follows
  const char* proposedName;  // translated, the extension follows
  const char* openCaption;
  const char* saveFailure;   // in a box titled "Error"
  QString loggedKind;        // the collection written to the import log
  const char* importLog;     // the log's file name
  bool clearsCore;           // a loaded light-box file leaves "Core" unmeasured
};

const FileKind& lightBoxFiles();
const FileKind& chartFiles();

// The table's film measurements folder of the workflow's colour space.
QString measurementsFolder();
QString filter(const FileKind& kind);
QString proposedPath(const FileKind& kind);

// The open question; empty when cancelled.
QString chooseFileToImport(QWidget* parent, const FileKind& kind);

// The export's first two checks, common to both pages: the substrate's back
// and the light-off surface must be read. False after the information box.
bool spotReadingsToSave(QWidget* parent, TestChartInfo& chart);
// The export's save: the question (the proposed name in the folder), then the
// model's save under the wait cursor; the asset view is rebuilt after a
// save, the kind's failure box shown otherwise. The file is read back as the
// page opens it, and what it holds is kept; one that does not give the
// page's readings back is told as a failed save. False when cancelled, not
// written or not read back.
bool saveMeasurements(QWidget* parent, Tarvo3TransmissiveMeasurementModel& model, const FileKind& kind);

// A file dropped, picked in the asset tree or imported: the offered copy into
// the measurements folder, the model's load for the kind's step under the
// wait cursor; on success the kind's clearing, the white reference from the
// first "Core" patch and the import log; on failure every film measurement
// of the chart removed and "Cannot load measurement file.". True when read.
bool loadMeasurements(QWidget* parent, Tarvo3TransmissiveMeasurementModel& model, const FileKind& kind,
                      const QString& path);

// The pages' pictures in the resources (once; the pages call it when made).
void registerPictures();

// The information box of the pages (the program's name as title).
void inform(QWidget* parent, const char* context, const char* text, const char* title = nullptr);

// The crop-mark picture of corner 1, 2 or 3 with the text painted into one
// half: ":/TransmissiveTarvo3/Crop_Mark_%1_Light_Box_Template.jpg", the text
// kept 80 px from the top, the bottom and the near side edge.
QPixmap cropMarkTemplatePixmap(int corner, const QString& text);
QRect cropMarkTextRect(int corner, const QSize& picture);
int cropMarkTextFlags(int corner);

}  // namespace tablemeasurementfiles
