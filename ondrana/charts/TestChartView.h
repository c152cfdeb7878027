#pragma once
// The printer test chart page: where printer profiling starts. The user picks
// the instrument and its measurement mode, the paper, the margins and the
// patch layout, pages through the preview of the laid-out chart, and prints
// or saves it. The easy-mode and control wedge pages derive from it and reuse
// its form.

#include "TestChartForm.h"

#include <QList>
#include <QWidget>

class KvShrinkWidget;
class QLabel;
class TestChartModel;

class TestChartView : public QWidget {
  Q_OBJECT
 public:
  TestChartView(TestChartModel* model, QWidget* parent = nullptr);
  ~TestChartView() override;

  const Ui::TestChartForm& form() const { return ui; }
  TestChartModel* chartModel() const { return model; }
  QLabel* preview() const { return previewLabel; }
  int currentDeviceCode() const { return currentDevice; }
  bool isDevicePresent() const { return devicePresent; }
  const QList<int>& devicesAvailable() const { return availableDevices; }

 public slots:
  // The expanding sections; the instrument, paper and patch layout sections
  // remember their state in the workflow settings.
  void on_deviceSetupButton_clicked(bool checked);
  void on_paperSetupButton_clicked(bool checked);
  void widget_Expander(KvShrinkWidget* widget, bool checked);
  void on_patchLayoutButton_clicked(bool checked);
  void on_printOptionsButton_clicked(bool checked);

 protected:
  // Puts the controls into their state before the page is first shown. The
  // constructor calls this class's own version, also for a variant.
  virtual void initControlState();

  Ui::TestChartForm ui;
  TestChartModel* model = nullptr;
  QList<int> availableDevices;
  QLabel* previewLabel = nullptr;
  bool devicePresent = false;
  int currentDevice = -1;
  double shownPatchWidth = 0.0;
  double shownPatchHeight = 0.0;
  // While set, a patch refresh does not redraw the preview.
  bool showingGuard = false;
};
