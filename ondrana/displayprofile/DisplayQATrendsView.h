#pragma once
// The display QA trends page: a display picker, the trend plot of the
// chosen display against the QA threshold, and a reset of its whole trend.

#include <QWidget>

class DisplayQATrendsModel;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReflectionContainerWidget;
class TrendingCurvePlot;

struct DisplayQATrendsForm {
  void setupUi(QWidget* page);

  QWidget* widget_3 = nullptr;
  QLabel* lblTrendingIcon = nullptr;
  QLabel* _titleLabel = nullptr;
  QStackedWidget* _stackedWidget = nullptr;
  QWidget* _trendViewPage = nullptr;
  QWidget* _curveWidget = nullptr;
  QWidget* widget_5 = nullptr;
  QComboBox* _displayNamesComboBox = nullptr;
  QPushButton* _resetTrendDataButton = nullptr;
  QWidget* widget = nullptr;
  QWidget* widget_6 = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidgetCurve = nullptr;
  QWidget* _noEntryPage = nullptr;
  QLabel* label_4 = nullptr;
  // The checks whose colour difference does not read; hidden when none.
  QLabel* _damagedChecksLabel = nullptr;
  QWidget* _emptyWidgetPage = nullptr;
  QWidget* _emptyWidget = nullptr;
};

class DisplayQATrendsView : public QWidget {
  Q_OBJECT
 public:
  // The model is not owned; the frame places the page.
  explicit DisplayQATrendsView(DisplayQATrendsModel* model);
  ~DisplayQATrendsView() override;

  const DisplayQATrendsForm& form() const { return ui_; }
  TrendingCurvePlot* plot() const { return plot_; }

 public slots:
  void onUpdateView();
  void on__resetTrendDataButton_clicked(bool checked);
  void onEnableResetButton(bool enable);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DisplayQATrendsForm ui_;
  DisplayQATrendsModel* model_;
  TrendingCurvePlot* plot_ = nullptr;
};
