/*
 * Keeps the list of displays and the trend of the chosen one in step with the trend files. The
 * display of the last QA run and the page's picker both go through onDisplayIndexChanged, which
 * reads the file and then signals the page to fetch the result. Removing a day changes the file
 * first and the copy in memory after it. A position in displays_ is both the display's number and
 * its index in the picker.
 */
#include "displayprofile/DisplayQATrendsModel.h"

#include "Binder.h"
#include "display/DisplayQAReferenceInfo.h"
#include "displayprofile/DisplayQATrendingFile.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"

#include <QMap>

DisplayQATrendsModel::DisplayQATrendsModel(DisplayQAReferenceInfo* referenceInfo) : referenceInfo_(referenceInfo) {
  // By display number; a number without display keeps its place empty.
  QMap<int, DisplayInfo> byNumber;
  try {
    for (const DisplayInfo& display : VantorSDKWrapper::instance()->displayList())
      byNumber.insert(display.displayIndex, display);
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    // Without the engine the page lists no displays rather than failing
    // the frame that builds it.
    logDisplayError(LOG_LOCATION, QStringLiteral("No display list: %1").arg(QString::fromUtf8(missing.what())));
  }
  // operator[] inserts an empty entry for a missing number, so the map grows while the loop runs.
  // With displays 0 and 2 the size starts at 2, asking for 1 makes it 3, and 2 is still reached.
  for (int number = 0; number < byNumber.size(); ++number)
    displays_.append(byNumber[number]);
}

DisplayQATrendsModel::~DisplayQATrendsModel() = default;

QStringList DisplayQATrendsModel::displayNames() const {
  QStringList names;
  for (const DisplayInfo& display : displays_)
    names << display.name;
  return names;
}

void DisplayQATrendsModel::onViewShown() { onDisplayIndexChanged(referenceInfo_ ? referenceInfo_->displayNumber : -1); }

void DisplayQATrendsModel::onDisplayIndexChanged(int index) {
  // A number from the QA record that the list no longer holds shows none
  // rather than reading past its end.
  currentDisplay_ = index >= 0 && index < displays_.size() ? index : -1;
  if (currentDisplay_ < 0)
    return;
  trend_ = DisplayQATrendingFile::readTrend(displays_[currentDisplay_].hardwareId, &damaged_);
  // A file with nothing but damaged checks draws no point, yet it can still be reset.
  emit enableResetButton(!trend_.isEmpty() || !damaged_.isEmpty());
  emit sgUpdateView();
}

void DisplayQATrendsModel::onRemoveDate(const QString& day) {
  if (currentDisplay_ < 0)
    return;
  const QString key = displays_[currentDisplay_].hardwareId;
  if (!DisplayQATrendingFile::removeDate(key, day))
    return;
  // Rereading the file also picks up checks another copy of the program has added since.
  trend_ = DisplayQATrendingFile::readTrend(key, &damaged_);
  emit sgUpdateView();
}

void DisplayQATrendsModel::resetTrendData(QWidget* parent) {
  if (currentDisplay_ < 0)
    return;
  const DisplayInfo& display = displays_[currentDisplay_];
  if (!MessagePresenter::askYesNo(parent, tr("Delete Trend Data"),
                                  tr("Do you really want to reset all trend data for display %1?\n\nAll trend points "
                                     "will be deleted. This operation is not reversible.")
                                      .arg(display.name)))
    return;
  DisplayQATrendingFile::removeTrendFile(display.hardwareId);
  trend_.clear();
  damaged_.clear();
  emit sgUpdateView();
}
