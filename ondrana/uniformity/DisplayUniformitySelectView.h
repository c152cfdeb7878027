#pragma once
// The first page of the uniformity workflow: the display to test, the grid
// of areas, the profile in use on that display and a preview of the grid.

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QWidget>

class ColorChart;
class ColorChartView;
class DisplayUniformitySelectModel;
class MultipleDisplaySelectorWidget;
class QComboBox;
class QLabel;
class ReflectionContainerWidget;
struct DisplayInfo;

// The page's form, written in code in the shape a form compiler would
// produce: every control under the object name the page's slots bind by.
struct DisplayUniformitySelectForm {
  QWidget* controlWidget = nullptr;
  QLabel* lblDisplaySelectIcon = nullptr;
  QLabel* displayNameTitleLabel = nullptr;
  MultipleDisplaySelectorWidget* multipleDisplayWidget = nullptr;
  QLabel* lblMeasurementCondition_5 = nullptr;
  QLabel* displayProfileLabel = nullptr;
  QWidget* gridSizeWidget = nullptr;
  QLabel* lblMeasurementCondition_6 = nullptr;
  QComboBox* cbGridType = nullptr;
  QLabel* lblMeasurementCondition_3 = nullptr;
  QLabel* chartNameLabel = nullptr;
  QWidget* measurementInstrumentWidget = nullptr;
  QWidget* deltaEWidget = nullptr;
  QWidget* toleranceWidget = nullptr;
  QWidget* _colorChartWidget = nullptr;
  ReflectionContainerWidget* reflectionContainerWidget = nullptr;
  ColorChartView* _colorChartView = nullptr;

  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);
};

class DisplayUniformitySelectView : public QWidget {
  Q_OBJECT
 public:
  // The model is not owned.
  explicit DisplayUniformitySelectView(DisplayUniformitySelectModel* model, QWidget* parent = nullptr);
  ~DisplayUniformitySelectView() override;

  const DisplayUniformitySelectForm& form() const { return ui_; }
  ColorChart* previewScene() const { return scene_; }

 signals:
  void sgWorkflowStepSetGreen(Step workflowStep, bool setGreen);

 public slots:
  void onUpdateView();
  void on_multipleDisplayWidget_displaySelected(const DisplayInfo& display);
  void onWorkflowChanged(WorkflowKind workflowType);
  void on_cbGridType_activated(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fillGridTypes();
  // The grid kinds offered, the measured grid's chosen.
  void fillGridTypesKeepingTheGrid();
  void drawGridPreview();
  void fitPreview();

  DisplayUniformitySelectForm ui_;
  DisplayUniformitySelectModel* model_;
  ColorChart* scene_ = nullptr;
};
