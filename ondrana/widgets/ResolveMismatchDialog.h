#pragma once
// A generic two-sided chooser: the user settles a disagreement between two
// data sets (side 1, A, and side 2, B) by picking one value for each. A side
// with one choice shows it as plain text, a side with more offers a combo box.
// Cancel is offered only once a choice has been offered and preselected.

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QLabel;

class ResolveMismatchDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ResolveMismatchDialog(QWidget* parent = nullptr);

  void setProblemDescription(const QString& text);
  void setRemedyDescription(const QString& text);
  // What the dialog says instead of the problem and its remedy while both
  // sides show the same choice; without it the problem stays.
  void setAgreedDescription(const QString& text);
  // The side's label reads text followed by ":".
  void setChoiceLabel(int side, const QString& text);
  // Replaces the side's choices; an empty list is logged and changes nothing.
  void loadChoices(int side, const QStringList& choices);
  // Only for a side with two or more choices and an index below their count;
  // then Cancel is shown too.
  void setSelectedChoice(int side, int index);
  // 0 for a side with exactly one choice, else the combo box's index.
  int selectedChoice(int side) const;

  // Other callers' words for the same operations.
  void setMessage(const QString& text) { setProblemDescription(text); }
  void setAdvice(const QString& text) { setRemedyDescription(text); }
  void setRowLabel(int side, const QString& text) { setChoiceLabel(side, text); }

  QComboBox* choiceBox(int side) const;
  QLabel* singleChoiceLabel(int side) const;
  QDialogButtonBox* buttonBox() const { return buttons_; }

 public slots:
  void on_buttonBox_accepted();
  void on_buttonBox_rejected();

 private:
  struct Side {
    QLabel* label = nullptr;
    QComboBox* multi = nullptr;
    QLabel* single = nullptr;
    int count = 0;
  };
  Side& side(int which) { return which == 2 ? b_ : a_; }
  QString shownChoice(const Side& s) const;
  // The problem and remedy, or the agreement, as the sides now stand.
  void describeChoices();
  const Side& side(int which) const { return which == 2 ? b_ : a_; }

  QLabel* warningIcon_ = nullptr;
  QLabel* problem_ = nullptr;
  QLabel* remedy_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QString problemText_;
  QString remedyText_;
  QString agreedText_;
  Side a_;
  Side b_;
};
