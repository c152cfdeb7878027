#pragma once
// The control-wedge step of print QA: the user picks the wedge printed
// beside the job, the print-QA model lays it out for its instrument, and
// the page draws the wedge's patches as a square grid of samples.

#include "core/PatchList.h"
#include "core/Step.h"
#include "printing/PatchWedgeForm.h"

#include <QWidget>

class AssetsModel;
class ColorChart;
class ColorChartView;
class MeasurementModel;
class ReferenceQASettingsModel;
class TestChartModel;

class PatchWedgeView : public QWidget {
  Q_OBJECT
 public:
  // The assets and measurement models are kept for the frame and not used;
  // the test-chart model re-applies the shared chart's instrument after the
  // wedge list is rebuilt.
  PatchWedgeView(ReferenceQASettingsModel* model, AssetsModel* assets, MeasurementModel* measurement,
                 TestChartModel* chartModel, QWidget* parent = nullptr);
  ~PatchWedgeView() override;

  Ui::PatchWedgeForm* form() { return &ui_; }
  ColorChart* scene() const { return scene_; }
  ColorChartView* view() const { return view_; }
  // The type last loaded and drawn, -1 none.
  int drawnType() const { return drawnType_; }

  // Loads and draws the wedge of a combo entry; an entry already drawn only
  // marks the wedge chosen. No entry clears the mark.
  void selectWedge(int index, bool keepDevice);
  // The combo entry of a type (by its name), -1 none.
  int entryOfType(int type) const;

 signals:
  void sgEnableWorkflowButton(int button, bool enable);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgUpdateMetaInfo(const QString& text);
  void sgReferenceFileSelected(const QString& fileName);

 public slots:
  void onControlWedgeDropped(int type, KvCT::PatchList_t& patches);
  void onControlWedgeMeasurementDropped(int type, KvCT::PatchList_t& patches);
  void on__controlWedgeComboBox_activated(int index);
  void onDrawControlWedgePatches();
  void onUpdateView();
  // Entering print QA: forget the drawn wedge, then refill the list and
  // reload the model's wedge for the instrument it has.
  void resetWedgeSelection();
  void fillWedgeComboBox();
  // The list of wedges alone, nothing loaded: a reopened print-QA workflow
  // brings its wedge with it.
  void fillWedgeEntries();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showComboTextAsTitle();
  void fitScene();

  Ui::PatchWedgeForm ui_;
  ReferenceQASettingsModel* model_;
  AssetsModel* assets_;
  MeasurementModel* measurement_;
  TestChartModel* chartModel_;
  ColorChart* scene_ = nullptr;
  ColorChartView* view_ = nullptr;
  int drawnType_ = -1;
};
