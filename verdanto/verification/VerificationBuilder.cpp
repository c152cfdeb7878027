/*
 * Lets the user put together a verification target from a table of patches and hands the result to
 * a chart view and a tolerance editor. One window exists at a time, reached through instance(),
 * and it starts with a built-in strip. Text pasted into the table replaces its rows; Build turns
 * the rows and the two counts into a chart grid, which both other tabs then receive as the same
 * object. The controls are children of the window and not of the tab pages, so the layout object
 * has to show and hide them on each page change.
 */
#include "VerificationBuilder.h"

#include "AnchoredLayout.h"
#include "Extensions.h"
#include "KvColorRef.h"
#include "MeasurementChart.h"
#include "QCSpecs.h"
#include "Vantor.h"
#include "kvListBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Returns a reference to the pointer, so instance() and the destructor can assign through it. Null
// means that no builder exists.
VerificationBuilder*& openBuilder() {
  static VerificationBuilder* builder = nullptr;
  return builder;
}

// These indices must follow the order of the titles given to makeTabPanel, because they serve both
// as tab indices and as page numbers in the layout.
constexpr int kPatchesTab = 0;
constexpr int kReviewTab = 1;
constexpr int kTolerancesTab = 2;
// One ID and seven numbers. The heading, the column widths, the built-in rows and the reading loop
// in buildChart all rely on this count, so change them together.
constexpr int kCells = 8;

// ID, C, M, Y, K (percent), L, a, b: a strip of 27 columns of two rows.
// Columns 1-12: cyan, magenta and yellow over 60 % black, then at 100, 70
// and 30 %, alone (A) and overprinted with the next ink (B); 13-20: mixtures,
// B20 the paper; 21-27: black tints (A) against grey balances (B).
const char* const kInitialRows[] = {
    "A1\t100\t0\t0\t60\t30.05\t-22.65\t-28.82",  "B1\t100\t100\t0\t60\t15.18\t8.84\t-24.61",
    "A2\t100\t0\t0\t0\t54.96\t-37.12\t-50",      "B2\t100\t100\t0\t0\t23.9\t22.1\t-46.2",
    "A3\t70\t0\t0\t0\t65.8\t-27.4\t-37.6",       "B3\t70\t70\t0\t0\t38.4\t12.3\t-34.1",
    "A4\t30\t0\t0\t0\t81.2\t-12.9\t-19.3",       "B4\t30\t30\t0\t0\t68.2\t5.6\t-16.4",
    "A5\t0\t100\t0\t60\t27.4\t38.2\t-3.1",       "B5\t0\t100\t100\t60\t25.3\t35.6\t21.8",
    "A6\t0\t100\t0\t0\t47.9\t74.2\t-3.4",        "B6\t0\t100\t100\t0\t47.2\t68.1\t47.9",
    "A7\t0\t70\t0\t0\t58.4\t53.6\t-6.2",         "B7\t0\t70\t70\t0\t58.1\t48.3\t34.2",
    "A8\t0\t30\t0\t0\t76.3\t24.1\t-7.1",         "B8\t0\t30\t30\t0\t78.2\t20.4\t14.3",
    "A9\t0\t0\t100\t60\t45.1\t-2.2\t45.3",       "B9\t100\t0\t100\t60\t27.2\t-38.1\t12.4",
    "A10\t0\t0\t100\t0\t88.9\t-4.9\t93.2",       "B10\t100\t0\t100\t0\t50.1\t-65.3\t27.2",
    "A11\t0\t0\t70\t0\t90.1\t-5.3\t65.4",        "B11\t70\t0\t70\t0\t60.2\t-46.1\t16.3",
    "A12\t0\t0\t30\t0\t92.8\t-3.1\t27.2",        "B12\t30\t0\t30\t0\t80.1\t-20.2\t6.1",
    "A13\t100\t70\t0\t0\t33.2\t10.1\t-50.3",     "B13\t100\t70\t0\t40\t24.1\t4.2\t-36.2",
    "A14\t70\t100\t0\t0\t32.1\t40.2\t-34.3",     "B14\t70\t100\t0\t40\t22.3\t26.1\t-24.2",
    "A15\t0\t70\t100\t0\t60.3\t45.2\t70.1",      "B15\t0\t70\t100\t40\t43.2\t30.1\t46.3",
    "A16\t70\t0\t100\t0\t58.2\t-50.1\t40.3",     "B16\t70\t0\t100\t40\t40.1\t-34.2\t24.1",
    "A17\t40\t70\t40\t0\t52.3\t36.1\t10.2",      "B17\t70\t40\t40\t0\t50.2\t-10.3\t-12.1",
    "A18\t40\t40\t70\t0\t60.1\t4.2\t30.3",       "B18\t40\t40\t70\t40\t43.2\t2.1\t18.2",
    "A19\t100\t40\t70\t0\t42.3\t-30.1\t-2.2",    "B19\t70\t100\t40\t0\t35.1\t38.2\t-4.3",
    "A20\t40\t100\t100\t0\t40.2\t50.1\t32.3",    "B20\t0\t0\t0\t0\t95\t-0.02\t-1.96",
    "A21\t0\t0\t0\t3\t92.88\t-0.08\t-1.96",      "B21\t3.1\t2.2\t2.2\t0\t92.43\t0.19\t-2.06",
    "A22\t0\t0\t0\t10\t88.5\t-0.21\t-1.89",      "B22\t10.2\t7.4\t7.4\t0\t88.21\t0.18\t-1.92",
    "A23\t0\t0\t0\t25\t78.8\t-0.34\t-1.81",      "B23\t25\t19\t19\t0\t78.52\t0.11\t-1.78",
    "A24\t0\t0\t0\t50\t59.77\t-0.53\t-1.61",     "B24\t50\t40\t40\t0\t57.54\t-0.12\t-1.44",
    "A25\t0\t0\t0\t75\t38.51\t-0.31\t-0.92",     "B25\t75\t66\t66\t0\t38.02\t0.05\t-0.88",
    "A26\t0\t0\t0\t90\t24.46\t0.02\t-0.49",      "B26\t100\t100\t100\t0\t23\t0.17\t-0.25",
    "A27\t0\t0\t0\t100\t14.95\t0.19\t-0.14",     "B27\t80\t70\t70\t100\t8.46\t0.34\t0.44",
};

QLineEdit* countField(QWidget* owner, const char* name, const QString& text) {
  auto* field = new QLineEdit(text, owner);
  field->setObjectName(QLatin1String(name));
  return field;
}

QLabel* builderLabel(QWidget* owner, const char* name, const QString& text) {
  auto* label = new QLabel(text, owner);
  label->setObjectName(QLatin1String(name));
  return label;
}

}  // namespace

// Held in a std::function, so the way messages appear can be replaced at run time. buildChart
// reports its refusals through it and passes the builder as parent.
std::function<void(const QString&, QWidget*)> VerificationBuilder::showMessage = [](const QString& message,
                                                                                   QWidget* parent) {
  QMessageBox::warning(parent, QString(), message);
};

// Converted once, on the first call, and then shared. The 54 rows go down the columns, A1, B1, A2,
// B2 and so on, which fits the preset 2 rows by 27 columns.
const QStringList& VerificationBuilder::initialRows() {
  static const QStringList rows = [] {
    QStringList out;
    for (const char* row : kInitialRows)
      out << QString::fromLatin1(row);
    return out;
  }();
  return rows;
}

// Creates the window on first use. Closing it deletes it, so a later call builds a new one that
// starts from the built-in rows and not from the earlier entries.
VerificationBuilder& VerificationBuilder::instance() {
  if (!openBuilder())
    openBuilder() = new VerificationBuilder();
  return *openBuilder();
}

bool VerificationBuilder::isOpen() { return openBuilder() != nullptr; }

void VerificationBuilder::showBuilder() {
  VerificationBuilder& builder = instance();
  builder.show();
  builder.raise();
  builder.activateWindow();
}

VerificationBuilder::VerificationBuilder() : QWidget(nullptr) {
  // A document window: resizable, with close and minimise buttons only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  // Needed for the single-window scheme: deletion on close runs the destructor, which clears the
  // pointer that isOpen() and instance() look at.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Verification Target Builder"));
  resize(692, 504);
  setMinimumSize(64, 64);
  applyDesignFont(this);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(255, 255, 255));
  setPalette(white);

  using L = AnchoredLayout;
  // The size must equal the one given to resize(), since the rectangles below are measured against
  // it. The Build button, for example, ends 692 - 595 - 60 = 37 pixels from the right edge, the
  // same margin as the table (692 - 37 - 618).
  layout_ = std::make_unique<AnchoredLayout>(QSize(692, 504));

  TabPanel1 = makeTabPanel(this, "TabPanel1",
                           {QStringLiteral("Patches"), QStringLiteral("Review Target"), QStringLiteral("Set Tolerances")});
  layout_->add(TabPanel1, QRect(20, 14, 652, 470), L::AllEdges);

  Label1 = builderLabel(this, "Label1", QStringLiteral("Rows"));
  layout_->add(Label1, QRect(45, 56, 62, 20), L::Left | L::Top, kPatchesTab);
  TheRowCount = countField(this, "TheRowCount", QStringLiteral("2"));
  layout_->add(TheRowCount, QRect(119, 56, 80, 22), L::Left | L::Top, kPatchesTab);
  Label2 = builderLabel(this, "Label2", QStringLiteral("Columns"));
  layout_->add(Label2, QRect(49, 82, 70, 20), L::Left | L::Top, kPatchesTab);
  theColumnCount = countField(this, "theColumnCount", QStringLiteral("27"));
  layout_->add(theColumnCount, QRect(119, 80, 80, 22), L::Left | L::Top, kPatchesTab);

  TheValues = new kvListBox(this);
  TheValues->setObjectName(QStringLiteral("TheValues"));
  TheValues->setColumnCount(kCells);
  TheValues->setHasHeading(true);
  TheValues->setHeading(QStringLiteral("ID\tC\tM\tY\tK\tL\ta\tb"));
  // The shares add up to the full width: 16 + 7 × 12 = 100.
  TheValues->setColumnWidths(QStringLiteral("16%,12%,12%,12%,12%,12%,12%,12%"));
  TheValues->setMultipleSelection(false);
  // Cells cannot be edited in place; in this window the rows change by pasting or by Clear All.
  TheValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TheValues->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TheValues->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Key presses go to the focused table and not to the window, so the paste shortcut has to be
  // caught with a filter.
  TheValues->installEventFilter(this);
  layout_->add(TheValues, QRect(37, 114, 618, 320), L::AllEdges, kPatchesTab);

  BevelButton2 = new QPushButton(QStringLiteral("Clear All"), this);
  BevelButton2->setObjectName(QStringLiteral("BevelButton2"));
  layout_->add(BevelButton2, QRect(37, 446, 82, 22), L::Left | L::Bottom, kPatchesTab);
  BevelButton1 = new QPushButton(QStringLiteral("Build"), this);
  BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
  layout_->add(BevelButton1, QRect(595, 446, 60, 22), L::Right | L::Bottom, kPatchesTab);

  ShowChart = new MeasurementChart(this);
  ShowChart->setObjectName(QStringLiteral("ShowChart"));
  ShowChart->isActive = [this] { return ShowChart_isActive(); };
  ShowChart->getBackgroundColor = [this] { return ShowChart_getBackgroundColor(); };
  layout_->add(ShowChart, QRect(40, 62, 612, 380), L::AllEdges, kReviewTab);

  CustTarget = new QCSpecs(this);
  CustTarget->setObjectName(QStringLiteral("CustTarget"));
  layout_->add(CustTarget, QRect(34, 58, 624, 411), L::AllEdges, kTolerancesTab);

  // The controls are siblings of the tab panel, so they must lie above it or it would cover them.
  // The casts give the braced list a single element type, without which the loop would not
  // compile.
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(TheRowCount), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(theColumnCount), static_cast<QWidget*>(TheValues),
                     static_cast<QWidget*>(BevelButton2), static_cast<QWidget*>(BevelButton1),
                     static_cast<QWidget*>(ShowChart), static_cast<QWidget*>(CustTarget)})
    w->raise();

  connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
  connect(BevelButton2, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });
  // Qt hides only what sits inside a tab page. As these controls do not, the layout must be told
  // of each change.
  connect(TabPanel1, &QTabWidget::currentChanged, this, [this](int page) { layout_->showPage(page); });

  // The canvas opens with the window: opening later would forget the
  // layout of a chart shown before.
  ShowChart->Event_Open();
  for (const QString& row : initialRows())
    TheValues->AddRow(row.split(QLatin1Char('\t')));
  TabPanel1->setCurrentIndex(kPatchesTab);
  // Called directly because Qt sends currentChanged only when the index really changes. If the
  // panel already stands on page 0, the line above triggers nothing and the controls of the other
  // pages would not be hidden.
  layout_->showPage(kPatchesTab);
  layout_->apply(size());
}

VerificationBuilder::~VerificationBuilder() {
  // Clears the pointer only if it refers to this object, so destroying any other instance leaves
  // the open one registered.
  if (openBuilder() == this)
    openBuilder() = nullptr;
}

void VerificationBuilder::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The constructor sizes the window before it creates layout_, so the pointer can still be null
  // if an event comes early.
  if (layout_)
    layout_->apply(size());
}

bool VerificationBuilder::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TheValues && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (TheValues_KeyDown(key->key(), key->modifiers()))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

QColor VerificationBuilder::ShowChart_getBackgroundColor() const { return QColor(255, 255, 255); }

// Returning true makes the filter swallow the key. That happens for Ctrl+V even when the clipboard
// holds no text, and other modifiers held along with Ctrl make no difference.
bool VerificationBuilder::TheValues_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // Command is Ctrl here, as in the logo's handler.
  if (!(modifiers & Qt::ControlModifier) || key != Qt::Key_V)
    return false;
  doPasteValues();
  return true;
}

void VerificationBuilder::doPasteValues() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText())
    return;
  pasteText(data->text());
}

// Replaces the whole table, and a text of blank lines only leaves it empty. Fields are kept as
// they are, with no trimming or number check; the numbers are read in buildChart.
void VerificationBuilder::pasteText(const QString& clipboardText) {
  QString text = clipboardText;
  text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  // One pass does not rescan its own output: four returns become two, and a second pass makes them
  // one. A Windows line end, turned into two returns by the line above, shrinks to one in the same
  // way.
  while (text.contains(QLatin1String("\r\r")))
    text.replace(QLatin1String("\r\r"), QLatin1String("\r"));
  QStringList lines = text.split(QLatin1Char('\r'));
  // Runs backwards so that removing a line does not shift those still to be checked. A line of
  // tabs alone also counts as blank.
  for (int i = lines.size() - 1; i >= 0; --i)
    if (lines[i].trimmed().isEmpty())
      lines.removeAt(i);

  // Holds back repainting while the rows are replaced; the matching call after the loop must be
  // reached, or the table would stay frozen.
  TheValues->setUpdatesEnabled(false);
  TheValues->DeleteAllRows();
  for (const QString& line : lines) {
    QStringList fields = line.split(QLatin1Char('\t'));
    // At most eight cells; cells without a field stay empty.
    while (fields.size() > kCells)
      fields.removeLast();
    while (fields.size() < kCells)
      fields << QString();
    TheValues->AddRow(fields);
  }
  TheValues->setUpdatesEnabled(true);
}

// Empties the table only. The two counts and a chart already built stay as they are.
void VerificationBuilder::BevelButton2_Action() { TheValues->DeleteAllRows(); }

// Returns null after showing a message if a count is below 1 or an ID holds a comma. All checks
// come before any colour is made, so a refusal leaves nothing half built.
kvChartMeasurementGridPtr VerificationBuilder::buildChart() {
  const int64_t columns = Extensions::LeadingInteger(theColumnCount->text().trimmed());
  const int64_t rows = Extensions::LeadingInteger(TheRowCount->text().trimmed());
  if (rows < 1 || columns < 1) {
    showMessage(QStringLiteral("The chart needs at least 1 row and 1 column. Enter whole numbers of 1 or more "
                               "in Rows and Columns."),
                this);
    return nullptr;
  }
  const int count = TheValues->RowCount();
  QStringList names;
  names.reserve(count);
  for (int r = 0; r < count; ++r) {
    const QString name = TheValues->CellText(r, 0);
    // The tolerance file keeps patch IDs as comma-separated lists.
    if (name.contains(QLatin1Char(','))) {
      showMessage(QStringLiteral("The patch ID \"%1\" in row %2 contains a comma. Patch IDs cannot contain commas.")
                      .arg(name)
                      .arg(r + 1),
                  this);
      return nullptr;
    }
    names << name;
  }
  // Names, sources and references are parallel lists: index r in each stands for table row r.
  QVector<KvColorRefPtr> sources, references;
  sources.reserve(count);
  references.reserve(count);
  for (int r = 0; r < count; ++r) {
    // Cell c + 1 goes to v[c], skipping the ID. For the built-in row A1 the first four values,
    // 100, 0, 0, 60, become the CMYK source, and the last three, 30.05, -22.65, -28.82, the Lab
    // reference.
    QVector<double> v(7);
    for (int c = 0; c < 7; ++c)
      v[c] = Extensions::LeadingNumber(TheValues->CellText(r, c + 1));
    sources << std::make_shared<KvColorRef>(QVector<double>{v[0], v[1], v[2], v[3]}, Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{v[4], v[5], v[6]}, Vantor::kvColorSpaceLab);
  }
  // Columns are passed before rows, the reverse of the order on screen. With the preset counts
  // that means 27, then 2.
  return std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, columns, rows,
                                                  Vantor::KvInstrumentLayoutTypes(3), true);
}

// If buildChart refuses, the chart view, the tolerances and the current tab keep their state.
// Otherwise both views get the same shared grid, and only then does the tab change, which makes
// the layout show the review page.
void VerificationBuilder::BevelButton1_Action() {
  const kvChartMeasurementGridPtr chart = buildChart();
  if (!chart)
    return;
  ShowChart->setMeasurementActive(false);
  ShowChart->setMeasurementGrid(chart, -1);
  CustTarget->SetTarget(chart);
  TabPanel1->setCurrentIndex(kReviewTab);
}
