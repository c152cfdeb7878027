#pragma once
// The panel of spot-colour export options: file type (named-colour profile
// or ASE file), which colour values to write and, for the profile, its ICC
// version. It writes nothing: Export raises the event of the chosen file type
// with the chosen values, and the host exports. An event the host does not
// handle does nothing.

#include "Vantor.h"
#include "kvContainerControl.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QLabel>
#include <QStackedWidget>

class ExportSpotColours : public kvContainerControl {
  Q_OBJECT
 public:
  explicit ExportSpotColours(QWidget* parent = nullptr);

  static constexpr int kDesignWidth = 434;
  static constexpr int kDesignHeight = 159;

  QLabel* StaticText4() const { return StaticText4_; }
  kvPushButton* exportSelection() const { return exportSelection_; }
  QStackedWidget* options() const { return options_; }
  kvPopupMenu* spotColourExportLabValuesAdobe() const { return spotColourExportLabValuesAdobe_; }
  kvPopupMenu* profileVersion() const { return profileVersion_; }
  QLabel* StaticText1() const { return StaticText1_; }
  QLabel* StaticText2() const { return StaticText2_; }
  QLabel* StaticText5() const { return StaticText5_; }
  kvPopupMenu* spotColourExportLabValues() const { return spotColourExportLabValues_; }
  kvPopupMenu* spotColourExportFileType() const { return spotColourExportFileType_; }

 signals:
  // Data type: 0 device-achievable Lab, 1 original Lab, 2 simulated CMYK.
  void doExportAdobeSwatchExchange(qint64 dataType);
  // Data type: 0 device-achievable Lab, 1 original Lab; version 2 or 4.
  void doExportNCP(qint64 dataType, Vantor::KvICCProfileVersion version);

 protected:
  void Open() override;

 private:
  void exportSelection_Initialization();
  void exportSelection_Action();
  void spotColourExportLabValuesAdobe_Open();
  void profileVersion_Open();
  void spotColourExportLabValues_Open();
  void spotColourExportFileType_Open();
  void spotColourExportFileType_Change();

  QLabel* StaticText4_ = nullptr;
  kvPushButton* exportSelection_ = nullptr;
  QStackedWidget* options_ = nullptr;
  kvPopupMenu* spotColourExportLabValuesAdobe_ = nullptr;
  kvPopupMenu* profileVersion_ = nullptr;
  QLabel* StaticText1_ = nullptr;
  QLabel* StaticText2_ = nullptr;
  QLabel* StaticText5_ = nullptr;
  kvPopupMenu* spotColourExportLabValues_ = nullptr;
  kvPopupMenu* spotColourExportFileType_ = nullptr;
};
