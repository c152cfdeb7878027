#pragma once
// The generic statistics rows of the quality standards. Each builder makes
// one tolerance with its filters, stores it in the standard under its
// criterion kind and maps the row slot (1 to 17 of the statistics panel) to
// that kind.

#include <QMap>
#include <QString>

class QSortFilterProxyModel;
class StandardCriteria;

// Row slot -> criterion kind of one standard.
using RowKindMap = QMap<int, int>;

namespace CriteriaRows {

// A row text translated in the page's context with "%1" filled with the
// increment sign.
QString rowText(const char* text);

void addAllPatchesAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second);
void addIsoBoundaryFreeAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second);
void addIdeAllianceBoundaryFreeAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first,
                                          double second);
void addPaperRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second);
void addOuterGamutAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second);
void addLowest90AverageRow(int slot, RowKindMap& rows, StandardCriteria& standard);
void addHighest10AverageRow(int slot, RowKindMap& rows, StandardCriteria& standard);
void addLowest95AverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second);
void addIsoBoundaryFreeLowest95Row(int slot, RowKindMap& rows, StandardCriteria& standard, double first,
                                   double second);
void addIdeAllianceBoundaryFreeLowest95Row(int slot, RowKindMap& rows, StandardCriteria& standard, double first,
                                           double second);
void addAllPatchesMaximumRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second);
void addPrimariesMaximumRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second);
void addLowest90MaximumRow(int slot, RowKindMap& rows, StandardCriteria& standard);
void addPrimariesHueRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second);
// The grey set belongs to the row from now on.
void addCompositeGraysAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard,
                                 QSortFilterProxyModel* grays, double first, double second);
void addCompositeGraysMaximumRow(int slot, RowKindMap& rows, StandardCriteria& standard,
                                 QSortFilterProxyModel* grays, double first, double second);
// Slots 15, 16 and 17: the standard deviations of all patches, the lowest 90 %
// and the highest 10 %.
void addStandardDeviationRows(RowKindMap& rows, StandardCriteria& standard);

}  // namespace CriteriaRows
