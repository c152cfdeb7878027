#pragma once
// The display and projector option lists and their code conversions. A
// choice list is ordered pairs of code and label; the pair -1 "-" stands for
// a separator line.

#include "core/GlossLevelNames.h"
#include "core/WorkflowKind.h"

#include "core/DisplayTargetChoices.h"
#include "core/IccVersions.h"
#include "core/IlluminantNames.h"
#include "core/Product.h"
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>


using ChoiceList = QList<QPair<int, QString>>;

namespace OptionLists {

ChoiceList luminancePresets();
// The same for a given customisation (the one above asks the process's).
ChoiceList luminancePresets(const Product::Edition& edition);
// Preset 0 to 4 in cd/m² and back, luminanceForIndex and indexForLuminance,
// and measureSourceChoices are core's (core/DisplayTargetChoices.h).

QMap<int, QString> blackPointChoices();
QMap<int, QString> blackPointChoices(const Product::Edition& edition);

ChoiceList whitePointChoices();
ChoiceList whitePointChoicesWithMeasurement(bool savedMeasurementsExist, bool measurementEntry);
ChoiceList whitePointChoicesForWorkflow(WorkflowKind workflow, bool savedMeasurementsExist, bool measurementEntry);

// Built at program start (English).
extern const QMap<int, QString> cieIlluminantNames;

int cieIlluminantToEngine(int choice);
int cieIlluminantFromEngine(int engineIlluminant);
int validatedCieIlluminantChoice(int choice);
int cieIlluminantFromWhitePointChoice(int whitePointChoice);
int engineWhitePointType(int displayWhitePointKind);
int displayWhitePointKind(int engineWhitePointType);
// CIE choice 0 to 3 -> the engine's standard illuminant type (D50 1 .. D75 4).
const QMap<int, int>& cieIlluminantTypes();

// The paper gloss levels, glossLevelNames, are core's (core/GlossLevelNames.h).
// The print standards the data analysis compares against (fixed texts).
extern const QMap<int, QString> printStandardNames;

// ICC profile versions by list position: "Version 2", "Version 4 (default)",
// and "Version 4 (IccMAX Compatible)" only on an "x86_64" machine. Built on
// first use from the machine's architecture; the second form builds a new
// table for the architecture given.
QMap<int, QString> iccVersionNames();
QMap<int, QString> iccVersionNames(const QString& architecture);

} // namespace OptionLists

class LuminanceSourceTypes : public QObject {
 public:
  ChoiceList sourceChoices(bool savedMeasurementsExist, bool measurementEntry, bool basicDisplayWorkflow) const;
};
