#pragma once
// The custom CGATS export's options: the data set, the fields, the
// illuminant and observer of colours computed from spectra, densities, the
// decimal separator, the scale and the spectral range. It works on its own
// copy of the options, shaped at opening by what the chart's first patch
// holds; the caller reads options() after acceptance. When the patches carry
// no device values it can generate them from an ICC profile.

#include "widgets/CGATSOptionsForm.h"
#include "formats/cgats/CGATSOptionsInfo.h"

#include <QButtonGroup>
#include <QDialog>

class TestChartInfo;

class CGATSOptionsDialog : public QDialog, public Ui::CGATSOptionsForm {
  Q_OBJECT
 public:
  CGATSOptionsDialog(TestChartInfo* chart, const CGATSOptionsInfo& options, QWidget* parent);
  ~CGATSOptionsDialog() override;

  const CGATSOptionsInfo& options() const { return m_options; }

  // The custom export's chooser: the dialog run through the CGATS dialog
  // runner with any wait cursor taken down; on acceptance the options are
  // the chosen ones, on cancel false and the options as they were.
  static bool chooseCustomOptions(TestChartInfo& chart, CGATSOptionsInfo& options);

  // Generates the chart's target colours through the profile: false, logged,
  // when the profile's colour space is not a device space or a patch cannot
  // be converted; then the chart is left as it was.
  bool generateTargetColors(const QString& profilePath);

 private slots:
  void on__measurementConditionComboBox_currentIndexChanged(const QString& text);
  void on__idCheckBox_stateChanged(int state);
  void on__nameCheckBox_stateChanged(int state);
  void on__sampleNameComboBox_activated(int index);
  void on__xyzCheckBox_stateChanged(int state);
  void on__xyYCheckBox_stateChanged(int state);
  void on__inkColorsCheckBox_stateChanged(int state);
  void on__LabCheckBox_stateChanged(int state);
  void on__LchCheckBox_stateChanged(int state);
  void on__spectrumCheckBox_stateChanged(int state);
  void on__densityCheckBox_stateChanged(int state);
  void on__densityStandardsComboBox_activated(const QString& densitySelected);
  void on__cbCieIlluminants_activated(int index);
  void on__cbCieObservers_activated(int index);
  void on__minusPaperCheckBox_stateChanged(int state);
  void on__zeroToOneRadioButton_clicked(bool checked);
  void on__zeroToHundredRadioButton_clicked(bool checked);
  void on__380To730RadioButton_clicked(bool checked);
  void on__400To700RadioButton_clicked(bool checked);
  void on__periodRadioButton_clicked(bool checked);
  void on__commaRadioButton_clicked(bool checked);
  void on__generateTargetColorsButton_clicked();

 private:
  void updateControls();
  void setupForChartData();
  void updateColorSpaceLabel();
  void fillDensityStandards();
  void fillIlluminants();

  TestChartInfo* m_testChart;
  CGATSOptionsInfo m_options;
  QButtonGroup m_scaleGroup;
  QButtonGroup m_rangeGroup;
  QButtonGroup m_separatorGroup;
};
