/*
 * Builds the verification card from one table: the constructor turns each row into a rectangle,
 * line, label or field, keeps it in items_ and adds it to the body band in the same order. When
 * the card prints, fields take their text from the data source by DataField; in the test table its
 * last two digits name the row. Handlers bound during construction set the smaller print sizes and
 * narrow the gaps in tolerance texts. Texts in the 0.08-inch rows draw themselves through RowText,
 * which fits and centres them. items_ owns the controls; the body gets plain pointers.
 */
#include "QCLabel.h"

#include "Dataset.h"
#include "Localize.h"
#include "ReportField.h"
#include "ReportGroup.h"
#include "ReportLabel.h"
#include "ReportLineShape.h"
#include "ReportRectangleShape.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

enum class LabelItemKind { Rectangle, Field, Label, Line };
// None keeps the size given in the table. Size replaces it at print time, and Tolerance does that
// and also narrows the gaps in the text.
enum class LabelHandler { None, Size, Tolerance };

// One item of the card, lengths in inches. For a line, left/top/width/height
// are its end points x1, y1, x2, y2.
struct LabelItem {
  // Becomes the control's name, which QCLabel::item looks up, so it must be unique in the table.
  // For a Field the prefix "Actual" also selects the class that prints failed results in red.
  const char* name;
  LabelItemKind kind;
  // Row n of the test table has its top at 0.26 + 0.08 · n: row 5 at 0.66, row 10 at 1.06. The
  // items of a row must share that top to stay in line.
  double left, top, width, height;
  const char* text;       // fixed text or placeholder
  // In the test table the name must end in a two-digit row number, as its readers take the last
  // two characters: "Tolerance05" asks for the sixth test in use.
  const char* dataField;  // fields only
  const char* font;
  // In points. It counts only where the handler is None: the 8 pt given for the fields of the test
  // table prints as 5 pt.
  double size;
  bool bold;
  int align;  // 0 left, 1 centre, 2 right
  LabelHandler handler;
};

constexpr LabelItemKind R = LabelItemKind::Rectangle;
constexpr LabelItemKind F = LabelItemKind::Field;
constexpr LabelItemKind L = LabelItemKind::Label;
constexpr LabelItemKind N = LabelItemKind::Line;
constexpr LabelHandler H0 = LabelHandler::None;
constexpr LabelHandler HS = LabelHandler::Size;
constexpr LabelHandler HT = LabelHandler::Tolerance;

// The drawing order matters: rectangles are filled white, so a band or box
// comes before the texts on it and the rules after every rectangle.
const LabelItem kLabelItems[] = {
    {"RectangleOuter", R, 0.08, 0.17, 1.75, 0.97, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"RectanglePrimarydH", R, 0.08, 0.58, 1.75, 0.08, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"RectanglePaper", R, 0.08, 0.42, 1.75, 0.08, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"TargetName", F, 0.08, 0.04, 2.29, 0.13, "The Title", "TargetName", "Arial", 11, true, 0, H0},
    {"DateAndTime", F, 2.38, 0.04, 1.03, 0.13, "Date and Time", "PrintDateStamp", "Arial", 10, false, 2, H0},
    {"LabelPrintedFrom", L, 1.9, 0.937, 1.5, 0.132, "Printed from Korvel Verdanto", nullptr, "Arial", 9, false, 2, HS},
    {"RectangleCompGreyMax", R, 0.08, 0.74, 1.75, 0.08, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"RectangleStatusFull", R, 1.9, 0.35, 1.5, 0.21, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"RectangleStatus", R, 1.9, 0.35, 0.4, 0.21, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"RectangleSignedFull", R, 1.9, 0.61, 1.5, 0.32, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"RectangleSigned", R, 1.9, 0.61, 0.4, 0.32, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"LabelActual", L, 1.5, 0.18, 0.33, 0.08, "Actual", nullptr, "arial", 9, false, 1, HS},
    {"Tolerance1", F, 0.95, 0.34, 0.55, 0.08, "NA", "Tolerance01", "arial", 8, false, 1, HT},
    {"Tolerance2", F, 0.95, 0.42, 0.55, 0.08, "NA", "Tolerance02", "arial", 8, false, 1, HT},
    {"Tolerance3", F, 0.95, 0.5, 0.55, 0.08, "NA", "Tolerance03", "arial", 8, false, 1, HT},
    {"Tolerance4", F, 0.95, 0.58, 0.55, 0.08, "NA", "Tolerance04", "arial", 8, false, 1, HT},
    {"Tolerance5", F, 0.95, 0.66, 0.55, 0.08, "NA", "Tolerance05", "arial", 8, false, 1, HT},
    {"Actual5", F, 1.5, 0.66, 0.33, 0.08, "NA", "Actual05", "arial", 8, false, 1, HS},
    {"Actual4", F, 1.5, 0.58, 0.33, 0.08, "NA", "Actual04", "arial", 8, false, 1, HS},
    {"Actual3", F, 1.5, 0.5, 0.33, 0.08, "NA", "Actual03", "arial", 8, false, 1, HS},
    {"Actual2", F, 1.5, 0.42, 0.33, 0.08, "NA", "Actual02", "arial", 8, false, 1, HS},
    {"Actual1", F, 1.5, 0.34, 0.33, 0.08, "NA", "Actual01", "arial", 8, false, 1, HS},
    {"LabelStatus", L, 1.92, 0.35, 0.35, 0.21, "Status", nullptr, "arial", 10, true, 0, H0},
    {"LabelSigned", L, 1.92, 0.68, 0.35, 0.18, "Signed", nullptr, "arial", 10, true, 0, H0},
    {"PassFail", F, 2.32, 0.35, 1.02, 0.21, "PassFail", "PassFail", "Arial", 12, true, 0, H0},
    {"RectangleMax", R, 0.08, 0.26, 1.75, 0.08, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"Actual0", F, 1.5, 0.26, 0.33, 0.08, "NA", "Actual00", "arial", 8, false, 1, HS},
    {"Tolerance0", F, 0.95, 0.26, 0.55, 0.08, "NA", "Tolerance00", "arial", 8, false, 1, HT},
    {"RectangleQuantile", R, 0.08, 0.9, 1.75, 0.08, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"Tolerance7", F, 0.95, 0.82, 0.55, 0.08, "NA", "Tolerance07", "arial", 8, false, 1, HT},
    {"Actual7", F, 1.5, 0.82, 0.33, 0.08, "NA", "Actual07", "arial", 8, false, 1, HS},
    {"Tolerance6", F, 0.95, 0.74, 0.55, 0.08, "NA", "Tolerance06", "arial", 8, false, 1, HT},
    {"Actual6", F, 1.5, 0.74, 0.33, 0.08, "NA", "Actual06", "arial", 8, false, 1, HS},
    {"ToleranceTitle", F, 0.95, 0.18, 0.55, 0.08, "Tolerance", "ToleranceTitle", "arial", 8, false, 1, HT},
    {"Actual9", F, 1.5, 0.98, 0.33, 0.08, "NA", "Actual09", "arial", 8, false, 1, HS},
    {"Tolerance9", F, 0.95, 0.98, 0.55, 0.08, "NA", "Tolerance09", "arial", 8, false, 1, HT},
    {"Actual8", F, 1.5, 0.9, 0.33, 0.08, "NA", "Actual08", "arial", 8, false, 1, HS},
    {"Tolerance8", F, 0.95, 0.9, 0.55, 0.08, "NA", "Tolerance08", "arial", 8, false, 1, HT},
    {"DeltaType8", F, 0.75, 0.9, 0.2, 0.08, "NA", "DeltaType08", "arial", 8, false, 1, HS},
    {"ToleranceGroupName", F, 1.92, 0.196, 1.4, 0.13, "Group Name", "ToleranceGroup", "Arial", 11, true, 0, H0},
    {"RectangleWhitePointDiff", R, 0.08, 1.06, 1.75, 0.08, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"Tolerance10", F, 0.95, 1.06, 0.55, 0.08, "NA", "Tolerance10", "arial", 8, false, 1, HT},
    {"Actual10", F, 1.5, 1.06, 0.33, 0.08, "NA", "Actual10", "arial", 8, false, 1, HS},
    {"LineShapeTA", N, 1.5, 0.17, 1.5, 1.13, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"DeltaType0", F, 0.75, 0.26, 0.2, 0.08, "NA", "DeltaType00", "arial", 8, false, 1, HS},
    {"DeltaType1", F, 0.75, 0.34, 0.2, 0.08, "NA", "DeltaType01", "arial", 8, false, 1, HS},
    {"DeltaType2", F, 0.75, 0.42, 0.2, 0.08, "NA", "DeltaType02", "arial", 8, false, 1, HS},
    {"DeltaType3", F, 0.75, 0.5, 0.2, 0.08, "NA", "DeltaType03", "arial", 8, false, 1, HS},
    {"DeltaType4", F, 0.75, 0.58, 0.2, 0.08, "NA", "DeltaType04", "arial", 8, false, 1, HS},
    {"DeltaType5", F, 0.75, 0.66, 0.2, 0.08, "NA", "DeltaType05", "arial", 8, false, 1, HS},
    {"DeltaType6", F, 0.75, 0.74, 0.2, 0.08, "NA", "DeltaType06", "arial", 8, false, 1, HS},
    {"DeltaType7", F, 0.75, 0.82, 0.2, 0.08, "NA", "DeltaType07", "arial", 8, false, 1, HS},
    {"DeltaType9", F, 0.75, 0.98, 0.2, 0.08, "NA", "DeltaType09", "arial", 8, false, 1, HS},
    {"DeltaType10", F, 0.75, 1.06, 0.2, 0.08, "NA", "DeltaType10", "arial", 8, false, 1, HS},
    {"Title0", F, 0.1, 0.26, 0.65, 0.08, "Title0", "Title00", "Arial", 8, true, 0, HS},
    {"Title1", F, 0.1, 0.34, 0.65, 0.08, "Title1", "Title01", "Arial", 8, true, 0, HS},
    {"Title2", F, 0.1, 0.42, 0.65, 0.08, "Title2", "Title02", "Arial", 8, true, 0, HS},
    {"Title3", F, 0.1, 0.5, 0.65, 0.08, "Title3", "Title03", "Arial", 8, true, 0, HS},
    {"Title4", F, 0.1, 0.58, 0.65, 0.08, "Title4", "Title04", "Arial", 8, true, 0, HS},
    {"Title5", F, 0.1, 0.66, 0.65, 0.08, "Title5", "Title05", "Arial", 8, true, 0, HS},
    {"Title6", F, 0.1, 0.74, 0.65, 0.08, "Title6", "Title06", "Arial", 8, true, 0, HS},
    {"Title7", F, 0.1, 0.82, 0.65, 0.08, "Title7", "Title07", "Arial", 8, true, 0, HS},
    {"Title8", F, 0.1, 0.9, 0.65, 0.08, "Title8", "Title08", "Arial", 8, true, 0, HS},
    {"Title9", F, 0.1, 0.98, 0.65, 0.08, "Title9", "Title09", "Arial", 8, true, 0, HS},
    {"Title10", F, 0.1, 1.06, 0.65, 0.08, "Title10", "Title10", "Arial", 8, true, 0, HS},
    {"LineShapeLD", N, 0.75, 0.17, 0.75, 1.13, nullptr, nullptr, nullptr, 0, false, 0, H0},
    {"LineShapeDT", N, 0.95, 0.17, 0.95, 1.13, nullptr, nullptr, nullptr, 0, false, 0, H0},
};

// Used by the one handled item taller than a row, LabelPrintedFrom: 7 pt is 7/72 = 0.097 in,
// within its box of 0.132 in.
constexpr double kLabelPrintSize = 7.0;
// The rows of the table are 0.08 in, less than a line of 7 pt: their texts
// print smaller, so that capitals and descenders stay clear of the rules.
constexpr double kRowHeight = 0.08;
// 5 pt is 5/72 = 0.069 in, which fits a row of 0.08 in.
constexpr double kRowTextSize = 5.0;
// What a row text keeps clear of the vertical rules on either side.
constexpr double kRowTextInset = 0.015;

// The slack of 1e-9 keeps a height of 0.08 that picked up a rounding error among the rows. The
// next taller text box is 0.13 in, far from the limit.
bool inARow(const Reports::ReportLabel& item) { return item.Height <= kRowHeight + 1e-9; }

// A text of a table row: the font fitted to the box less its inset, the
// glyphs from the ascenders' top to the descenders' foot centred between the
// row's rules (the line's own centre lies higher than its glyphs').
template <class Base>
class RowText : public Base {
 public:
  using Base::Base;

 protected:
  // Takes over the whole placing of the text, so VerticalAlign, Multiline and WordWrap are not
  // read here. The Prepare of the base class stays in force, which is how an actual value gets
  // both its colour and this drawing.
  void Draw(Reports::PrintContext& context) override {
    if (this->Text.isEmpty())
      return;
    const QRectF box = context.toDots(this->Left, this->Top, this->Width, this->Height);
    const double inset = kRowTextInset * context.scale;
    // At 600 dots per inch the inset is 9 dots, so a box 198 dots wide leaves 180 for the text.
    // The floor of one dot keeps the room positive in a box narrower than its two insets.
    const double room = std::max(box.width() - 2 * inset, 1.0);
    QFont font = this->DrawnFont(context.dpi, context.scale);
    // Shrinks the font pixel by pixel until the text fits. It stops at one pixel, since QFont
    // takes no pixel size of zero, and the text is then drawn however wide it is.
    while (font.pixelSize() > 1 && QFontMetricsF(font).horizontalAdvance(this->Text) > room)
      font.setPixelSize(font.pixelSize() - 1);
    const QFontMetricsF metrics(font);
    const double wide = metrics.horizontalAdvance(this->Text);
    // The ascenders reach higher than the capitals.
    const double above = -metrics.tightBoundingRect(QStringLiteral("bdfhklAM")).top();
    // Both extents come from fixed sample letters and not from the text, so cells of one row with
    // the same font share a baseline whatever they hold. Qt measures from the baseline with y
    // growing downwards, so the top is negative and needs the minus sign above.
    const double below = metrics.tightBoundingRect(QStringLiteral("gjpqy")).bottom();
    // In a row 48 dots high, with 28 dots above the baseline and 8 below, 12 are left over: 6 go
    // on top and the baseline lies 34 under the box top. Glyphs taller than the row give a
    // negative gap and stick out evenly on both sides.
    const double baseline = box.top() + (box.height() - above - below) / 2 + above;
    // Left-aligned text starts at the box edge without the inset. The titles, set this way, have
    // their boxes at 0.1 in, already 0.02 in clear of the card's left edge.
    double x = box.left();
    if (this->TextAlign == 1)
      x = box.center().x() - wide / 2;
    else if (this->TextAlign == 2)
      x = box.right() - inset - wide;
    context.ink.setFont(font);
    context.ink.setPen(QColor(this->TextColor));
    context.ink.painter.drawText(QPointF(x, baseline), this->Text);
  }
};

// An actual value of the label: the label has no status column, so a test
// that failed shows its result in red, as the report shows its status.
class LabelActualField : public Reports::ReportField {
 public:
  using Reports::ReportField::ReportField;

 protected:
  void Prepare(Reports::PrintContext& context) override {
    Reports::ReportField::Prepare(context);
    // "Actual05" asks for "Status05", so the verdict comes from the same row as the value. Without
    // a data source the status is empty and the value prints black.
    const QString status = context.data ? context.data->Field(QStringLiteral("Status") + DataField.right(2)).toString()
                                        : QString();
    // The match is against the translated word that QC::statusText returns for a failure, so both
    // must use the same text. Black is set as well as red, so that a field prepared again does not
    // keep the colour of an earlier failure.
    TextColor = status == Localize::klUnsuccessful() ? 0xFF0000 : 0x000000;
  }
};

// The settings every label and field of the card shares.
void shareTextSettings(Reports::ReportLabel& t, const LabelItem& row) {
  t.Text = QString::fromUtf8(row.text);
  t.TextFont = QString::fromLatin1(row.font);
  t.TextSize = row.size;
  t.Bold = row.bold;
  t.Italic = false;
  t.Underline = false;
  t.TextAlign = row.align;
  t.TextColor = 0x000000;
  t.BackColor = 0xFFFFFF;
  t.HasBackColor = false;
  t.VerticalAlign = 1;
  t.Multiline = false;
  t.WordWrap = false;
  t.Linespacing = 0;
}

} // namespace

// The unit must be inches, because the lengths of the table are passed on without conversion.
QCLabel::QCLabel() : Reports::Report(Reports::Unit::Inches) {
  items_.reserve(std::size(kLabelItems));
  for (const LabelItem& row : kLabelItems) {
    const QString name = QString::fromLatin1(row.name);
    // The cases below cover all four kinds, so this is not null after the switch.
    std::unique_ptr<Reports::ReportControl> made;
    switch (row.kind) {
      case LabelItemKind::Rectangle: {
        auto r = std::make_unique<Reports::ReportRectangleShape>(name);
        r->BorderWidth = 1;
        r->BorderColor = 0x000000;
        r->FillColor = 0xFFFFFF;
        made = std::move(r);
        break;
      }
      case LabelItemKind::Line: {
        auto l = std::make_unique<Reports::ReportLineShape>(name);
        // The columns width and height hold the second end point here: LineShapeTA runs straight
        // down at x = 1.5 from y = 0.17 to y = 1.13.
        l->X1 = row.left;
        l->Y1 = row.top;
        l->X2 = row.width;
        l->Y2 = row.height;
        l->LineColor = 0x000000;
        l->LineStyle = 0;
        made = std::move(l);
        break;
      }
      case LabelItemKind::Label:
      case LabelItemKind::Field: {
        // A ReportField is also a ReportLabel, so both kinds go through the same settings and
        // handlers below.
        std::unique_ptr<Reports::ReportLabel> t;
        if (row.kind == LabelItemKind::Field) {
          std::unique_ptr<Reports::ReportField> f;
          const bool actual = name.startsWith(QLatin1String("Actual"));
          // The same limit as inARow, applied to the table because no control exists yet. The two
          // must agree, or a text would get the row size without the fitting of RowText, or the
          // reverse.
          if (row.height <= kRowHeight + 1e-9)
            f = actual ? std::unique_ptr<Reports::ReportField>(std::make_unique<RowText<LabelActualField>>(name))
                       : std::make_unique<RowText<Reports::ReportField>>(name);
          else
            f = std::make_unique<Reports::ReportField>(name);
          f->DataField = QString::fromLatin1(row.dataField);
          f->OutputFormat.clear();
          t = std::move(f);
        } else if (row.height <= kRowHeight + 1e-9) {
          t = std::make_unique<RowText<Reports::ReportLabel>>(name);
        } else {
          t = std::make_unique<Reports::ReportLabel>(name);
        }
        shareTextSettings(*t, row);
        // The handlers are static and are given the item, so they need no pointer to this label.
        // They rely on the item's Height, which is set further down, before anything prints.
        if (row.handler == LabelHandler::Size)
          Reports::OnBeforePrinting(*t, &QCLabel::sizeHandler);
        else if (row.handler == LabelHandler::Tolerance)
          Reports::OnBeforePrinting(*t, &QCLabel::toleranceHandler);
        made = std::move(t);
        break;
      }
    }
    // A line already has its two end points; copying here would take x2 and y2 for a width and a
    // height.
    if (row.kind != LabelItemKind::Line) {
      made->Left = row.left;
      made->Top = row.top;
      made->Width = row.width;
      made->Height = row.height;
    }
    made->Parent = this;
    items_.push_back(std::move(made));
  }

  PageHeader.Height = 0;
  // The lowest items, RectangleOuter and the last table row, end at 1.14 in, so a row added below
  // them needs a taller body.
  Body.Height = 1.166;
  // Adding in table order keeps the drawing order. The body gets plain pointers, so items_ must
  // not drop a control while the body is in use.
  for (const auto& i : items_)
    Body.AddControl(i.get());
  PageFooter.Height = 0;
  AddHeader(&PageHeader);
  AddFooter(&PageFooter);
  auto group = std::make_unique<Reports::ReportGroup>(QStringLiteral("detailGroup"));
  // A set in label mode reports its end after one record, so this band prints a single card.
  group->AddDetail(&Body);
  AddGroup(std::move(group));
}

QCLabel::~QCLabel() = default;

// Compares names exactly, capitals included. The label keeps ownership, so the pointer is valid
// only as long as the label lives.
Reports::ReportControl* QCLabel::item(const QString& name) const {
  for (const auto& i : items_)
    if (i->Name() == name)
      return i.get();
  return nullptr;
}

// Works on a copy of the text. The gap of five blanks between tolerance values shrinks to three;
// the nine blanks between the set names in the title are one run of five and four over, which
// gives 3 + 4 = 7.
QString QCLabel::closeUpTolerances(const QString& text) {
  // QString::replace scans from the left and never rescans what it emitted.
  return QString(text).replace(tolPad(), tolPadSmall());
}

void QCLabel::sizeHandler(Reports::ReportLabel& item) {
  item.TextSize = inARow(item) ? kRowTextSize : kLabelPrintSize;
}

void QCLabel::toleranceHandler(Reports::ReportLabel& item) {
  item.TextSize = inARow(item) ? kRowTextSize : kLabelPrintSize;
  // Changes the text as it stands, so the data must be in it by now. It should run once per text:
  // a second pass would turn a gap of 7 into 3 + 2 = 5.
  item.Text = closeUpTolerances(item.Text);
}
