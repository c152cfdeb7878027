#pragma once
// Asks for the print job a quality-report XML export describes. Six of the
// texts are chosen from name lists the user keeps in the workflow settings
// (plus adds, minus removes, both saved at once); the printed-on date and a
// free description complete the record.

#include "formats/cgats/IDEAllianceOptionsInfo.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class IDEAllianceOptionsForm;
}
class QComboBox;
class QDate;
class QPushButton;
class QShowEvent;
class QStringList;

class IDEAllianceOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  IDEAllianceOptionsDialog(const IDEAllianceOptionsInfo& initial, QWidget* parent);
  ~IDEAllianceOptionsDialog() override;

  // The working record; the caller copies it after an accepted exec.
  const IDEAllianceOptionsInfo& options() const { return options_; }
  Ui::IDEAllianceOptionsForm* form() const { return ui_.get(); }

  // The add prompts' question (parent, title, label) → the typed text, empty
  // when cancelled. Replaceable so that no test blocks; an empty asker
  // restores QInputDialog::getText.
  using TextAsker = std::function<QString(QWidget* parent, const QString& title, const QString& label)>;
  static void setTextAsker(TextAsker asker);

 public slots:
  void on_btnCompanyPlus_clicked();
  void on_btnCompanyMinus_clicked();
  void onUpdateCompanyNameComboBox();
  void on_btnLocationPlus_clicked();
  void on_btnLocationMinus_clicked();
  void onUpdateLocationComboBox();
  void on_btnClientPlus_clicked();
  void on_btnClientMinus_clicked();
  void onUpdateClientComboBox();
  void on_btnBrandPlus_clicked();
  void on_btnBrandMinus_clicked();
  void onUpdateBrandComboBox();
  void on_btnJobIDPlus_clicked();
  void on_btnJobIDMinus_clicked();
  void onUpdateJobIDComboBox();
  void on_btnSubstratePlus_clicked();
  void on_btnSubstrateMinus_clicked();
  void onUpdateSubstrateComboBox();
  void on_dateEditPrintedOn_dateChanged(const QDate& date);
  void on_lineEditDescription_editingFinished();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // One name list: its controls, its record field, its settings pair and
  // its add prompt.
  struct NameList {
    QComboBox* box;
    QPushButton* minus;
    QString IDEAllianceOptionsInfo::*field;
    QStringList (*saved)();
    void (*save)(const QStringList&);
    const char* title;
    const char* label;
  };
  enum ListIndex { kCompany, kLocation, kClient, kBrand, kJobID, kSubstrate, kListCount };
  void refresh(ListIndex which);
  void add(ListIndex which);
  void remove(ListIndex which);

  std::unique_ptr<Ui::IDEAllianceOptionsForm> ui_;
  IDEAllianceOptionsInfo options_;
  NameList lists_[kListCount];
  bool refreshing_ = false;
};
