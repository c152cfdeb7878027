#pragma once
// The modal box the display profile page shows when a profile could not be
// installed and activated on the display, so its curves were not loaded:
// the reason and a link to the product's information page.

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QVBoxLayout;

struct LutsErrorForm {
  void setupUi(QDialog* dialog);

  QVBoxLayout* verticalLayout = nullptr;
  QLabel* lblMsg = nullptr;
  QLabel* lblUrl = nullptr;
  QDialogButtonBox* buttonBox = nullptr;
};

class LutsErrorView : public QDialog {
  Q_OBJECT
 public:
  LutsErrorView(QWidget* parent, const QString& message);
  ~LutsErrorView() override;

  const LutsErrorForm& form() const { return ui_; }

 private slots:
  void on_lblUrl_linkActivated(const QString& link);

 private:
  LutsErrorForm ui_;
};
