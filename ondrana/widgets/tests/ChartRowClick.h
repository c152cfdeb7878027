#pragma once
// A user's click on a row of a chart a measuring page shows: the row's first
// patch, scrolled into view first. Shared by the page tests and the walks.

#include "widgets/PatchControlItem.h"
#include "core/Patch.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QTest>

#include <gtest/gtest.h>

namespace chartclick {

// The patch item of the row (counted from 1, as the page prints it) at its
// first column, or null when the chart shows no such row.
inline PatchControlItem* firstPatchOfRow(QGraphicsView& view, int row) {
  if (!view.scene())
    return nullptr;
  for (QGraphicsItem* item : view.scene()->items()) {
    auto* patch = dynamic_cast<PatchControlItem*>(item);
    if (patch && patch->patch() && patch->patch()->location().row() + 1 == row &&
        patch->patch()->location().column() == 0)
      return patch;
  }
  return nullptr;
}

inline void clickRow(QGraphicsView& view, int row) {
  PatchControlItem* patch = firstPatchOfRow(view, row);
  ASSERT_NE(patch, nullptr) << "the chart shows no row " << row;
  view.ensureVisible(patch);
  QCoreApplication::processEvents();
  // A reading the events brought may have redrawn the chart: the row's
  // patch is looked up again, not clicked through the item it replaced.
  patch = firstPatchOfRow(view, row);
  ASSERT_NE(patch, nullptr) << "the chart shows no row " << row << " once redrawn";
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                    view.mapFromScene(patch->sceneBoundingRect().center()));
}

}  // namespace chartclick
