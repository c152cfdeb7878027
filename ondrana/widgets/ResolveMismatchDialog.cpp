/*
 * Shows two rows, each holding a combo box and a plain label of which loadChoices() leaves one
 * visible. Texts set by the caller are stored first, and describeChoices() then decides which of
 * them to display. It runs after each change of text, list or combo selection, so the setters may
 * be called in any order. The count in each Side tells which of the two widgets holds the valid
 * choice.
 */
#include "widgets/ResolveMismatchDialog.h"
#include "common/Pictures.h"

#include "core/Logger.h"
#include "widgets/WidgetResources.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

ResolveMismatchDialog::ResolveMismatchDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint) {
  registerWidgetImages();
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ResolveMismatchDlg"));
  resize(450, 260);
  setMinimumSize(450, 260);
  setProperty("styleSheet", QStringLiteral("setuppage"));
  setWindowTitle(tr("Resolve Mismatch"));

  warningIcon_ = new QLabel(this);
  warningIcon_->setObjectName(QStringLiteral("warningIcon"));
  warningIcon_->setPixmap(pictures::pixmap(QStringLiteral(":/Warning-Icon-60x54.png")));
  auto* iconColumn = new QVBoxLayout;
  iconColumn->addWidget(warningIcon_);
  iconColumn->addStretch(1);

  problemText_ = tr("<Problem Description>");
  remedyText_ = tr("<Remedy>");
  problem_ = new QLabel(problemText_, this);
  problem_->setObjectName(QStringLiteral("problemDescription"));
  problem_->setWordWrap(true);
  problem_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* grid = new QGridLayout;
  grid->setSpacing(7);
  // Pairs each Side with its name suffix and placeholder texts, so one loop builds both rows and
  // fills the widget pointers of a_ and b_.
  const struct {
    Side* side;
    const char* suffix;
    QString label, single;
  } rows[] = {{&a_, "A", tr("<LabelA>:"), tr("<ChoiceA>")}, {&b_, "B", tr("<LabelB>:"), tr("<ChoiceB>")}};
  int row = 0;
  for (const auto& r : rows) {
    r.side->label = new QLabel(r.label, this);
    r.side->label->setObjectName(QStringLiteral("label") + QLatin1String(r.suffix));
    r.side->label->setMinimumWidth(10);
    r.side->label->setMaximumWidth(180);
    r.side->label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    r.side->multi = new QComboBox(this);
    r.side->multi->setObjectName(QStringLiteral("multiChoice") + QLatin1String(r.suffix));
    // describeChoices() uses remedy_, which is created only after this loop. That works because
    // the boxes are still empty and send no index change during construction.
    connect(r.side->multi, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ResolveMismatchDialog::describeChoices);
    r.side->single = new QLabel(r.single, this);
    r.side->single->setObjectName(QStringLiteral("singleChoice") + QLatin1String(r.suffix));
    // A hidden widget takes no room in a layout, so the row closes up around the one that
    // loadChoices() leaves visible.
    auto* stack = new QVBoxLayout;
    stack->addWidget(r.side->multi);
    stack->addWidget(r.side->single);
    grid->addWidget(r.side->label, row, 0);
    grid->addLayout(stack, row, 1);
    ++row;
  }

  remedy_ = new QLabel(remedyText_, this);
  remedy_->setObjectName(QStringLiteral("remedyDescription"));
  remedy_->setWordWrap(true);
  remedy_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  buttons_->setObjectName(QStringLiteral("buttonBox"));
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* column = new QVBoxLayout;
  column->addWidget(problem_);
  column->addLayout(grid);
  column->addWidget(remedy_);
  column->addWidget(buttons_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(iconColumn);
  layout->addLayout(column, 1);

  // Finds on_buttonBox_accepted() and on_buttonBox_rejected() through the object name buttonBox,
  // so it must follow the naming above.
  QMetaObject::connectSlotsByName(this);
  // The button is created and hidden, not left out, because setSelectedChoice() looks it up later
  // to show it.
  buttons_->button(QDialogButtonBox::Cancel)->hide();
}

void ResolveMismatchDialog::setProblemDescription(const QString& text) {
  // Stored and not put straight into the label, as the agreed text may be on display; the problem
  // text returns once the sides differ.
  problemText_ = text;
  describeChoices();
}

void ResolveMismatchDialog::setRemedyDescription(const QString& text) {
  remedyText_ = text;
  describeChoices();
}

void ResolveMismatchDialog::setAgreedDescription(const QString& text) {
  agreedText_ = text;
  describeChoices();
}

// Empty for a side with nothing loaded yet, which describeChoices() never counts as agreement.
QString ResolveMismatchDialog::shownChoice(const Side& s) const {
  if (s.count == 1)
    return s.single->text();
  return s.count > 1 ? s.multi->currentText() : QString();
}

void ResolveMismatchDialog::describeChoices() {
  const QString choiceA = shownChoice(a_);
  // The texts must match exactly. With "M1" on both sides and an agreed text set, that text
  // replaces the problem; "M1" against "m1" keeps the problem and remedy.
  const bool agreed = !agreedText_.isEmpty() && !choiceA.isEmpty() && choiceA == shownChoice(b_);
  problem_->setText(agreed ? agreedText_ : problemText_);
  remedy_->setText(agreed ? QString() : remedyText_);
  // Tested after the new text is set, so an empty remedy leaves no blank line in the column.
  remedy_->setVisible(!remedy_->text().isEmpty());
  // Sides that agree are nothing to warn of.
  warningIcon_->setVisible(!agreed);
}

// Sides are numbered from 1: 2 means B, and any other number falls to A.
void ResolveMismatchDialog::setChoiceLabel(int which, const QString& text) {
  side(which).label->setText(text + QLatin1Char(':'));
}

void ResolveMismatchDialog::loadChoices(int which, const QStringList& choices) {
  if (choices.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("ResolveMismatchDialog::loadChoices(): no choices."));
    return;
  }
  Side& s = side(which);
  s.count = choices.size();
  // A second load replaces the first list: the box must hold exactly the
  // choices the count describes, or the index read back names another value.
  s.multi->clear();
  if (s.count == 1) {
    s.single->setText(choices.first());
    s.single->show();
    s.multi->hide();
    // Setting a label's text sends no index change, so the comparison has to be renewed by hand
    // here.
    describeChoices();
    return;
  }
  for (const QString& choice : choices)
    s.multi->addItem(choice);
  // Preselects the first entry, so a side with several choices has a valid index as soon as it is
  // loaded.
  s.multi->setCurrentIndex(0);
  s.single->hide();
  s.multi->show();
  describeChoices();
}

void ResolveMismatchDialog::setSelectedChoice(int which, int index) {
  Side& s = side(which);
  // With three choices, index 2 is taken and 3 is ignored. A side with a single choice is skipped
  // because its combo box is empty. In both ignored cases Cancel stays as it was.
  if (s.count < 2 || index >= s.count)
    return;
  s.multi->setCurrentIndex(index);
  // Nothing in this class hides Cancel again, not even a later loadChoices().
  buttons_->button(QDialogButtonBox::Cancel)->show();
}

int ResolveMismatchDialog::selectedChoice(int which) const {
  const Side& s = side(which);
  // The combo box of such a side is empty and would report -1, while 0 is the position of its only
  // choice. A side that was never loaded does give -1.
  if (s.count == 1)
    return 0;
  return s.multi->currentIndex();
}

QComboBox* ResolveMismatchDialog::choiceBox(int which) const { return side(which).multi; }

QLabel* ResolveMismatchDialog::singleChoiceLabel(int which) const { return side(which).single; }

// The codes 1 and 0 equal QDialog::Accepted and QDialog::Rejected, so callers can test the result
// of exec() as usual.
void ResolveMismatchDialog::on_buttonBox_accepted() { done(1); }

void ResolveMismatchDialog::on_buttonBox_rejected() { done(0); }
