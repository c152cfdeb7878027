#pragma once
// How a measured chart fares against one tolerance set of a group: a title,
// the ΔE method, a chooser of the group's sets (shown for more than one), a
// summary list (one row per test, one column per tolerance level) and a list
// of every patch with its swatch. Also runs with no group at all.

#include "QCGroup.h"
#include "kvContainerControl.h"

#include <QLabel>
#include <QMetaType>

class kvListBox;
class kvPopupMenu;
class QPainter;

class VerificationResults : public kvContainerControl {
  Q_OBJECT
 public:
  explicit VerificationResults(QWidget* parent = nullptr);
  ~VerificationResults() override;

  QLabel* TargetName() const { return targetName_; }
  kvListBox* BasicResults() const { return basicResults_; }
  kvListBox* PatchResults() const { return patchResults_; }
  QLabel* stDeltaEMethod() const { return deltaEMethod_; }
  kvPopupMenu* pmQCGroup() const { return groupMenu_; }

  bool BasicResults_TextPaint(QPainter& g, int row, int column, int x, int y);
  bool BasicResults_CellBackgrounPaint(QPainter& g, int row, int column);
  bool PatchResults_TextPaint(QPainter& g, int row, int column, int x, int y);
  void PatchResults_Open();
  void pmQCGroup_Change();

  QCGroupPtr getQCGroup() const { return qg; }
  // Shows the group (none: "NA" and empty lists), selecting the set
  // validationSetToDisplay when it exists, else set 0.
  void SetTargetGroup(const QCGroupPtr& group);

  // The status codes of the summary cells.
  static constexpr int kNotFailed = 11;
  static constexpr int kFailed = 10;
  static constexpr int kPassedLater = 20;
  // Where the lists keep their cell tags (status codes, swatches) and row tags.
  static constexpr int kTagRole = Qt::UserRole + 1;
  static constexpr int kRowTagRole = Qt::UserRole + 2;

  // The 24 × 24 swatch: the reference colour, the measured colour in the
  // triangle above the diagonal, a black outline.
  static QImage swatch(const Deltas& patch);

  QCPtr q;
  QCGroupPtr qg;
  int64_t validationSetToDisplay = 0;

 signals:
  // Both lists were rebuilt from the current set.
  void ResultsRefreshed();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ProcesstheQCReport();
  void layoutControls();

  QLabel* targetName_ = nullptr;
  kvListBox* basicResults_ = nullptr;
  kvListBox* patchResults_ = nullptr;
  QLabel* deltaEMethod_ = nullptr;
  kvPopupMenu* groupMenu_ = nullptr;
};
Q_DECLARE_METATYPE(DeltasPtr)
