#pragma once
// The modal box the display profile page shows when a profile could not be
// installed and activated on the display, so its curves were not loaded:
// the reason and a link to the product's information page.

#include <QDialog>

#include <functional>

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

  // Shows the box modally through one replaceable runner, so tests never
  // block; an empty runner restores the modal box.
  using Runner = std::function<void(LutsErrorView& box)>;
  static void setRunner(Runner runner);
  static void showModal(QWidget* parent, const QString& message);

 private slots:
  void on_lblUrl_linkActivated(const QString& link);

 private:
  LutsErrorForm ui_;
};
