/*
 * Builds the widgets of the export options dialog and lays them out in rows. setupUi creates each
 * control under its object name, sets its starting state, has retranslateUi fill in the texts and
 * only then connects the slots by name. The dialog owns the widgets as their parent; the members
 * are plain pointers for reaching them and are null until setupUi has run. The private helpers
 * keep naming and row layout the same for all rows.
 */
#pragma once
// The custom CGATS export options form, written in code in the shape a form
// compiler would produce: setupUi builds the controls under the object
// names the dialog's slots are bound by, and retranslateUi sets the
// translatable texts in the "CGATSOptionsForm" context.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Ui {

// A plain class without a QObject base, so that a dialog can inherit it next to QDialog and use
// the controls as its own members.
class CGATSOptionsForm {
  // Supplies tr() with this class name as translation context, which a class without Q_OBJECT
  // would not have.
  Q_DECLARE_TR_FUNCTIONS(CGATSOptionsForm)

 public:
  QLabel* label_11 = nullptr;
  QLabel* label_5 = nullptr;
  // Starts empty; the dialog puts the entry for all data sets first and the conditions of the
  // first patch after it.
  QComboBox* _measurementConditionComboBox = nullptr;
  QLabel* label_12 = nullptr;
  QCheckBox* _idCheckBox = nullptr;
  QLabel* label_3 = nullptr;
  QCheckBox* _nameCheckBox = nullptr;
  QLabel* label_4 = nullptr;
  QComboBox* _sampleNameComboBox = nullptr;
  // This box and the button two members below depend on each other in the dialog: with device
  // values the box is enabled and the button hidden, without them the reverse.
  QCheckBox* _inkColorsCheckBox = nullptr;
  QLabel* lblColorSpace = nullptr;
  QPushButton* _generateTargetColorsButton = nullptr;
  QCheckBox* _xyzCheckBox = nullptr;
  QLabel* _xyzLabel = nullptr;
  QCheckBox* _xyYCheckBox = nullptr;
  QLabel* _xyYLabel = nullptr;
  QCheckBox* _spectrumCheckBox = nullptr;
  QLabel* _spectrumLabel = nullptr;
  QCheckBox* _LabCheckBox = nullptr;
  QLabel* _LabLabel = nullptr;
  QCheckBox* _LchCheckBox = nullptr;
  QLabel* _LchLabel = nullptr;
  // From here to _minusPaperLabel the controls make sense only with spectral data; the dialog
  // disables them when the first patch has no spectrum.
  QLabel* _label_Illuminant = nullptr;
  QComboBox* _cbCieIlluminants = nullptr;
  QLabel* _label_Observer = nullptr;
  QComboBox* _cbCieObservers = nullptr;
  QLabel* _label_Density = nullptr;
  QCheckBox* _densityCheckBox = nullptr;
  QComboBox* _densityStandardsComboBox = nullptr;
  QCheckBox* _minusPaperCheckBox = nullptr;
  QLabel* _minusPaperLabel = nullptr;
  QLabel* label_13 = nullptr;
  QRadioButton* _periodRadioButton = nullptr;
  QRadioButton* _commaRadioButton = nullptr;
  // Shown while the comma is chosen: CGATS numbers carry a full stop.
  QLabel* _commaNoteLabel = nullptr;
  QLabel* label_14 = nullptr;
  QRadioButton* _zeroToOneRadioButton = nullptr;
  QRadioButton* _zeroToHundredRadioButton = nullptr;
  QLabel* _label_Range = nullptr;
  QRadioButton* _380To730RadioButton = nullptr;
  QRadioButton* _400To700RadioButton = nullptr;
  QDialogButtonBox* _buttonBox = nullptr;

  // Call it once, before any member is used. The parameter has the same name as the class and
  // hides it inside this method. An object name the dialog already has is kept.
  void setupUi(QDialog* CGATSOptionsForm) {
    if (CGATSOptionsForm->objectName().isEmpty()) CGATSOptionsForm->setObjectName(QStringLiteral("CGATSOptionsForm"));
    CGATSOptionsForm->setWindowModality(Qt::ApplicationModal);
    CGATSOptionsForm->resize(475, 527);
    CGATSOptionsForm->setMinimumSize(QSize(475, 453));
    CGATSOptionsForm->setMaximumSize(QSize(4750, 4880));
    auto* layout = new QVBoxLayout(CGATSOptionsForm);
    label_11 = named<QLabel>(CGATSOptionsForm, "label_11");
    layout->addWidget(label_11);
    // addRow writes into grid_, so it must exist and be part of the outer layout before the first
    // row is added.
    grid_ = new QGridLayout;
    layout->addLayout(grid_);

    label_5 = named<QLabel>(CGATSOptionsForm, "label_5");
    _measurementConditionComboBox = named<QComboBox>(CGATSOptionsForm, "_measurementConditionComboBox");
    addRow(label_5, {_measurementConditionComboBox});
    label_12 = named<QLabel>(CGATSOptionsForm, "label_12");
    // The starting states set here run no slot, because the slots are not connected until the end
    // of setupUi; the dialog's options stay as the caller passed them.
    _idCheckBox = checked(CGATSOptionsForm, "_idCheckBox", true);
    label_3 = named<QLabel>(CGATSOptionsForm, "label_3");
    addRow(label_12, {_idCheckBox, label_3});
    _nameCheckBox = checked(CGATSOptionsForm, "_nameCheckBox", true);
    label_4 = named<QLabel>(CGATSOptionsForm, "label_4");
    _sampleNameComboBox = named<QComboBox>(CGATSOptionsForm, "_sampleNameComboBox");
    // Two empty items hold the places for retranslateUi, since setItemText can only change items
    // that exist. The dialog reads index 0 as the text and any other index as the location code.
    _sampleNameComboBox->addItem(QString());
    _sampleNameComboBox->addItem(QString());
    // No label of its own: the row continues the data fields, and its controls line up under those
    // of the row above.
    addRow(nullptr, {_nameCheckBox, label_4, _sampleNameComboBox});
    _inkColorsCheckBox = checked(CGATSOptionsForm, "_inkColorsCheckBox", true);
    lblColorSpace = named<QLabel>(CGATSOptionsForm, "lblColorSpace");
    _generateTargetColorsButton = named<QPushButton>(CGATSOptionsForm, "_generateTargetColorsButton");
    addRow(nullptr, {_inkColorsCheckBox, lblColorSpace, _generateTargetColorsButton});
    _xyzCheckBox = checked(CGATSOptionsForm, "_xyzCheckBox", false);
    _xyzLabel = named<QLabel>(CGATSOptionsForm, "_xyzLabel");
    _xyYCheckBox = checked(CGATSOptionsForm, "_xyYCheckBox", false);
    _xyYLabel = named<QLabel>(CGATSOptionsForm, "_xyYLabel");
    addRow(nullptr, {_xyzCheckBox, _xyzLabel, _xyYCheckBox, _xyYLabel});
    _spectrumCheckBox = checked(CGATSOptionsForm, "_spectrumCheckBox", true);
    _spectrumLabel = named<QLabel>(CGATSOptionsForm, "_spectrumLabel");
    addRow(nullptr, {_spectrumCheckBox, _spectrumLabel});
    _LabCheckBox = checked(CGATSOptionsForm, "_LabCheckBox", true);
    _LabLabel = named<QLabel>(CGATSOptionsForm, "_LabLabel");
    _LchCheckBox = checked(CGATSOptionsForm, "_LchCheckBox", false);
    _LchLabel = named<QLabel>(CGATSOptionsForm, "_LchLabel");
    addRow(nullptr, {_LabCheckBox, _LabLabel, _LchCheckBox, _LchLabel});
    _label_Illuminant = named<QLabel>(CGATSOptionsForm, "_label_Illuminant");
    _cbCieIlluminants = named<QComboBox>(CGATSOptionsForm, "_cbCieIlluminants");
    addRow(_label_Illuminant, {_cbCieIlluminants});
    _label_Observer = named<QLabel>(CGATSOptionsForm, "_label_Observer");
    _cbCieObservers = named<QComboBox>(CGATSOptionsForm, "_cbCieObservers");
    // Again places for the texts. Their order is fixed by the dialog, which stores observer 1 for
    // index 1 and 0 otherwise.
    _cbCieObservers->addItem(QString());
    _cbCieObservers->addItem(QString());
    addRow(_label_Observer, {_cbCieObservers});
    _label_Density = named<QLabel>(CGATSOptionsForm, "_label_Density");
    _densityCheckBox = checked(CGATSOptionsForm, "_densityCheckBox", true);
    _densityStandardsComboBox = named<QComboBox>(CGATSOptionsForm, "_densityStandardsComboBox");
    _minusPaperCheckBox = checked(CGATSOptionsForm, "_minusPaperCheckBox", false);
    _minusPaperLabel = named<QLabel>(CGATSOptionsForm, "_minusPaperLabel");
    addRow(_label_Density, {_densityCheckBox, _densityStandardsComboBox, _minusPaperCheckBox, _minusPaperLabel});
    label_13 = named<QLabel>(CGATSOptionsForm, "label_13");
    _periodRadioButton = named<QRadioButton>(CGATSOptionsForm, "_periodRadioButton");
    _commaRadioButton = named<QRadioButton>(CGATSOptionsForm, "_commaRadioButton");
    addRow(label_13, {_periodRadioButton, _commaRadioButton});
    _commaNoteLabel = named<QLabel>(CGATSOptionsForm, "_commaNoteLabel");
    // Without wrapping, the long sentence would force the whole dialog to the width of a single
    // line.
    _commaNoteLabel->setWordWrap(true);
    // Hidden at first; the dialog shows it as soon as the comma is the chosen separator.
    _commaNoteLabel->setVisible(false);
    addRow(nullptr, {_commaNoteLabel});
    label_14 = named<QLabel>(CGATSOptionsForm, "label_14");
    _zeroToOneRadioButton = named<QRadioButton>(CGATSOptionsForm, "_zeroToOneRadioButton");
    _zeroToHundredRadioButton = named<QRadioButton>(CGATSOptionsForm, "_zeroToHundredRadioButton");
    addRow(label_14, {_zeroToOneRadioButton, _zeroToHundredRadioButton});
    _label_Range = named<QLabel>(CGATSOptionsForm, "_label_Range");
    _380To730RadioButton = named<QRadioButton>(CGATSOptionsForm, "_380To730RadioButton");
    _380To730RadioButton->setChecked(true);
    _400To700RadioButton = named<QRadioButton>(CGATSOptionsForm, "_400To700RadioButton");
    addRow(_label_Range, {_380To730RadioButton, _400To700RadioButton});

    _buttonBox = named<QDialogButtonBox>(CGATSOptionsForm, "_buttonBox");
    _buttonBox->setOrientation(Qt::Horizontal);
    _buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    layout->addWidget(_buttonBox);

    // Needs all the controls and the placeholder items created above, as it uses them without
    // checking for null.
    retranslateUi(CGATSOptionsForm);
    // The button box only emits signals; without these two connections OK and Cancel would not
    // close the dialog.
    QObject::connect(_buttonBox, &QDialogButtonBox::accepted, CGATSOptionsForm, &QDialog::accept);
    QObject::connect(_buttonBox, &QDialogButtonBox::rejected, CGATSOptionsForm, &QDialog::reject);
    // Must stay last. It searches the children that exist now for names matching slots of the form
    // on_<object name>_<signal>; a control created later would not be connected, and connecting
    // earlier would let the starting states run the slots.
    QMetaObject::connectSlotsByName(CGATSOptionsForm);
  }

  // Sets texts only and leaves checks and selections alone.
  void retranslateUi(QDialog* CGATSOptionsForm) {
    CGATSOptionsForm->setWindowTitle(tr("CGATS file format options"));
    label_11->setText(tr("Custom CGATS Options"));
    label_5->setText(tr("Data sets:"));
    label_12->setText(tr("Data fields:"));
    label_3->setText(tr("SampleID"));
    label_4->setText(tr("SampleName"));
    _sampleNameComboBox->setItemText(0, tr("Text"));
    _sampleNameComboBox->setItemText(1, tr("Location Info"));
    // Only a starting text: updateColorSpaceLabel replaces it with the space found in the chart.
    // Running retranslateUi again brings CMYK back, so the label has to be updated afterwards.
    lblColorSpace->setText(tr("CMYK"));
    _generateTargetColorsButton->setText(tr("Generate Target Colors"));
    _xyzLabel->setText(tr("XYZ"));
    _xyYLabel->setText(tr("xyY"));
    _spectrumLabel->setText(tr("Reflectance Spectrum"));
    _LabLabel->setText(tr("L*a*b*"));
    _LchLabel->setText(tr("L*C*h"));
    _label_Illuminant->setText(tr("CIE Standard Illuminant:"));
    _cbCieIlluminants->setWhatsThis(tr("cieilluminant"));
    _label_Observer->setText(tr("CIE Standard Observer :"));
    _cbCieObservers->setWhatsThis(tr("cieilluminant"));
    // The observer names are numbers with a degree sign and are not translated; the escape keeps
    // the source plain ASCII.
    _cbCieObservers->setItemText(0, QStringLiteral("2\u00b0"));
    _cbCieObservers->setItemText(1, QStringLiteral("10\u00b0 "));
    _label_Density->setText(tr("Density:"));
    _minusPaperLabel->setText(tr("Minus Paper"));
    label_13->setText(tr("Decimal separator:"));
    _periodRadioButton->setText(tr("Period [ . ]"));
    _commaRadioButton->setText(tr("Comma [ , ]"));
    _commaNoteLabel->setText(tr("CGATS numbers use a full stop: other programs may not read a file written "
                                "with a decimal comma. This program reads it."));
    label_14->setText(tr("Output scale:"));
    _zeroToOneRadioButton->setText(tr("0.0 - 1.0"));
    _zeroToHundredRadioButton->setText(tr("0.0 - 100.0"));
    _label_Range->setText(tr("Spectral range:"));
    _380To730RadioButton->setText(tr("380 to 730 nm"));
    _400To700RadioButton->setText(tr("400 to 700 nm"));
  }

 private:
  // The name must equal the one in the dialog's slot. "_idCheckBox" belongs to
  // on__idCheckBox_stateChanged, where the double underscore comes from the leading one of the
  // name. If only one side is renamed the code still compiles, but the slot is no longer
  // connected.
  template <typename Widget>
  static Widget* named(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
  }
  static QCheckBox* checked(QWidget* parent, const char* name, bool on) {
    QCheckBox* box = named<QCheckBox>(parent, name);
    box->setChecked(on);
    return box;
  }
  // A label on the left and the row's controls on the right.
  void addRow(QWidget* label, std::initializer_list<QWidget*> controls) {
    // Read once before anything is added: placing the label makes rowCount grow, and reading it
    // again would put the controls one row lower than their label.
    const int row = grid_->rowCount();
    if (label) grid_->addWidget(label, row, 0);
    auto* line = new QHBoxLayout;
    for (QWidget* control : controls) line->addWidget(control);
    // The stretch takes up the spare width, so the controls stay together at the left.
    line->addStretch();
    grid_->addLayout(line, row, 1);
  }

  // Owned by the dialog's outer layout once setupUi has added it; kept here only so that addRow
  // can reach it.
  QGridLayout* grid_ = nullptr;
};

}  // namespace Ui
