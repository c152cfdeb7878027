/*
 * Builds a printed verification report: a page header with a logo, a summary table with tolerance,
 * actual value and status per test, a table of patches, and a page footer. The constructor creates
 * the controls at fixed places, then the bands, puts the controls into their bands, and last nests
 * the bands in three groups with the patch row as the detail. Just before printing, handlers swap
 * English captions for localized ones, set headings bold, or colour a status by its wording.
 * Controls and bands belong to the report object; bands and groups get plain pointers to them.
 */
#include "ValidationReport.h"

#include "Localize.h"

#include <iterator>

// Goes into Label3 of the page footer. That label has no handler, so this text prints unchanged in
// any language.
const char* const ValidationReport::kNotice = "Printed from Korvel Verdanto";

template <class T>
std::unique_ptr<T> ValidationReport::item(const char* name, double left, double top, double width, double height) {
  auto made = std::make_unique<T>(QString::fromLatin1(name));
  made->Left = left;
  made->Top = top;
  made->Width = width;
  made->Height = height;
  made->Parent = this;
  return made;
}

// Sets the text properties in one place, so that labels, fields and the page number share the same
// basics: one line, no wrapping, no italics or underline. The caption is read as UTF-8, the font
// name as Latin-1. Fields and the page number label are passed through the ReportLabel reference
// too. Bold may still change later, as the two tolerance headings show.
void ValidationReport::text(Reports::ReportLabel& label, const char* caption, const char* font, double size,
                            bool bold, int align, QRgb textColour, bool hasBackColour, QRgb backColour) {
  label.Text = QString::fromUtf8(caption);
  label.TextFont = QString::fromLatin1(font);
  label.TextSize = size;
  label.TextUnit = 0;
  label.Bold = bold;
  label.Italic = false;
  label.Underline = false;
  label.TextAlign = align;
  label.VerticalAlign = 1;
  label.TextColor = textColour;
  // The back colour is stored even when the flag is false; in this report the flag is true just
  // for the white texts on the black strips.
  label.HasBackColor = hasBackColour;
  label.BackColor = backColour;
  label.Multiline = false;
  label.WordWrap = false;
  label.Linespacing = 0;
}

namespace {

struct BandHeight {
  const char* name;
  double height;
};

// The order must match the bands array in the constructor, which pairs the two by index: entry 4
// here is Body, and so is the fifth pointer there. A new band needs an entry in both at the same
// place, because the loop runs over the length of the array there and would read past the end of a
// shorter table here. The three group footers get no controls, so they add just a sliver of space,
// 0.01 to 0.09 high.
constexpr BandHeight kBands[] = {
    {"PageHeader", 1.16},     {"Summary", 5.258},      {"DetailSeparator", 0.39},
    {"PatchDetailHeader", 0.54}, {"Body", 0.2},        {"GroupFooter3", 0.09},
    {"GroupFooter2", 0.01},   {"GroupFooter1", 0.04},  {"PageFooter", 1},
};

// Wraps a header and a footer band in a new group. The bands are handed over as plain pointers and
// stay owned by the report, while the group itself goes to the caller, who passes it on to its
// parent group or to the report. No field is set to split the group by, so the groups serve to
// nest the bands.
std::unique_ptr<Reports::ReportGroup> group(const char* name, Reports::ReportSection* header,
                                            Reports::ReportSection* footer) {
  auto made = std::make_unique<Reports::ReportGroup>(QString::fromLatin1(name));
  made->BreakOnChangeOf.clear();
  made->AddHeader(header);
  made->StartNewPageAtEndOfGroup = false;
  made->AddFooter(footer);
  return made;
}

} // namespace

// Controls are created band by band: page header, summary, separator, patch header, patch row,
// page footer. The captions given here are English design texts; where a label has a handler, it
// replaces the caption before printing. Places and sizes are in the unit handed to the base class,
// inches, and the full-width boxes run from about 0.5 to about 7.49.
ValidationReport::ValidationReport() : Report(Reports::Unit::Inches) {
  // The box ends at 0.46 + 0.63 = 1.09, inside the 1.16 of the page header. A taller logo box
  // needs a taller band in kBands as well.
  Picture1 = item<Reports::ReportPicture>("Picture1", 0.5, 0.46, 2, 0.63);
  Picture1->DataField = QStringLiteral("Logo");
  Picture1->Stretch = true;
  Picture1->BackColor = 0xFFFFFF;
  Label1 = item<Reports::ReportLabel>("Label1", 4.19, 0.81, 3.25, 0.27);
  text(*Label1, "VerificationPrint", "Arial", 18, true, 2, 0x000000, false, 0xFFFFFF);
  // The lambda keeps this and calls the member function when the control is about to print. The
  // report therefore has to be alive, and at the same address, whenever its controls are printed.
  Reports::OnBeforePrinting(*Label1, [this](Reports::ReportLabel& c) { Label1_BeforePrinting(c); });
  // The boxes behind the summary table, created out of order. From top to bottom they are 2 to 7,
  // 20 to 26, 30 and 31, white and grey in turn, one box for each of the fifteen tests. A row
  // inserted in the middle means moving the boxes and texts below it, changing their colours over
  // and raising the Summary height.
  RectangleShape24 = item<Reports::ReportRectangleShape>("RectangleShape24", 0.498, 3.938, 6.99, 0.22);
  RectangleShape24->FillColor = 0xFFFFFF;
  RectangleShape24->BorderColor = 0x000000;
  RectangleShape23 = item<Reports::ReportRectangleShape>("RectangleShape23", 0.498, 3.729, 6.99, 0.22);
  RectangleShape23->FillColor = 0xE1E1E1;
  RectangleShape23->BorderColor = 0x000000;
  RectangleShape22 = item<Reports::ReportRectangleShape>("RectangleShape22", 0.498, 3.519, 6.99, 0.22);
  RectangleShape22->FillColor = 0xFFFFFF;
  RectangleShape22->BorderColor = 0x000000;
  // This box and the next three are 0.223 high and overlap their neighbours slightly: 4.365 +
  // 0.223 = 4.588, while box 30 starts at 4.576. The overlap leaves no gap between the rows.
  RectangleShape26 = item<Reports::ReportRectangleShape>("RectangleShape26", 0.498, 4.365, 6.991, 0.223);
  RectangleShape26->FillColor = 0xFFFFFF;
  RectangleShape26->BorderColor = 0x000000;
  RectangleShape25 = item<Reports::ReportRectangleShape>("RectangleShape25", 0.498, 4.149, 6.991, 0.223);
  RectangleShape25->FillColor = 0xE1E1E1;
  RectangleShape25->BorderColor = 0x000000;
  RectangleShape31 = item<Reports::ReportRectangleShape>("RectangleShape31", 0.498, 4.794, 6.991, 0.223);
  RectangleShape31->FillColor = 0xFFFFFF;
  RectangleShape31->BorderColor = 0x000000;
  RectangleShape30 = item<Reports::ReportRectangleShape>("RectangleShape30", 0.498, 4.576, 6.991, 0.223);
  RectangleShape30->FillColor = 0xE1E1E1;
  RectangleShape30->BorderColor = 0x000000;
  RectangleShape21 = item<Reports::ReportRectangleShape>("RectangleShape21", 0.502, 3.302, 6.99, 0.22);
  RectangleShape21->FillColor = 0xE1E1E1;
  RectangleShape21->BorderColor = 0x000000;
  RectangleShape20 = item<Reports::ReportRectangleShape>("RectangleShape20", 0.502, 3.092, 6.99, 0.22);
  RectangleShape20->FillColor = 0xFFFFFF;
  RectangleShape20->BorderColor = 0x000000;
  RectangleShape3 = item<Reports::ReportRectangleShape>("RectangleShape3", 0.5, 2.06, 6.99, 0.22);
  RectangleShape3->FillColor = 0xE1E1E1;
  RectangleShape3->BorderColor = 0x000000;
  // Box 2 covers both the heading strip and the first row, from 1.59 to 2.07. Box 1 has the same
  // top but is black and 0.23 high, which leaves 1.82 to 2.07 as the white row for the maximum
  // Delta E.
  RectangleShape2 = item<Reports::ReportRectangleShape>("RectangleShape2", 0.5, 1.59, 6.99, 0.48);
  RectangleShape2->FillColor = 0xFFFFFF;
  RectangleShape2->BorderColor = 0x000000;
  RectangleShape1 = item<Reports::ReportRectangleShape>("RectangleShape1", 0.5, 1.59, 6.99, 0.23);
  RectangleShape1->FillColor = 0x000000;
  RectangleShape1->BorderColor = 0x000000;
  // The head of the summary is laid out in pairs. A label starts at 0.5 and is 1.68 wide, so it
  // ends at 2.18, exactly where its field begins. A translated caption has that width and a single
  // line to fit in.
  Label2 = item<Reports::ReportLabel>("Label2", 0.5, 0.63, 1.68, 0.16);
  text(*Label2, "Verification Target", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*Label2, [this](Reports::ReportLabel& c) { Label2_BeforePrinting(c); });
  TargetName = item<Reports::ReportField>("TargetName", 2.18, 0.63, 2.75, 0.16);
  text(*TargetName, "Target Name", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  TargetName->DataField = QStringLiteral("TargetName");
  Label4 = item<Reports::ReportLabel>("Label4", 0.5, 0.39, 1.68, 0.16);
  text(*Label4, "Report Summary", "Arial", 12, true, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*Label4, [this](Reports::ReportLabel& c) { Label4_BeforePrinting(c); });
  Label5 = item<Reports::ReportLabel>("Label5", 0.5, 1.38, 1.68, 0.16);
  text(*Label5, "Customer", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*Label5, [this](Reports::ReportLabel& c) { Label5_BeforePrinting(c); });
  // The control is called CustomerName, yet its data name is Customer.
  CustomerName = item<Reports::ReportField>("CustomerName", 2.18, 1.38, 2.75, 0.16);
  text(*CustomerName, "Customer", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  CustomerName->DataField = QStringLiteral("Customer");
  // Despite its name this field is bound to Printer and stands beside the printer label at the
  // same height. MeasurementDevice is bound to Field3, one line higher. Swapping the two DataField
  // strings to suit the control names would print both values next to the wrong label.
  measurementDevice = item<Reports::ReportField>("measurementDevice", 2.18, 1.18, 5.38, 0.15);
  text(*measurementDevice, "Printer", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  measurementDevice->DataField = QStringLiteral("Printer");
  Label7 = item<Reports::ReportLabel>("Label7", 0.5, 1.18, 1.68, 0.16);
  text(*Label7, "Printer", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*Label7, [this](Reports::ReportLabel& c) { Label7_BeforePrinting(c); });
  // This field has no handler, so ColourByVerdict does not touch it and it stays black, unlike the
  // status column of the table. It is set apart by a larger bold face and a slightly taller box.
  PassFail = item<Reports::ReportField>("PassFail", 2.18, 0.39, 2.75, 0.2);
  text(*PassFail, "Success Status", "Arial", 14, true, 0, 0x000000, false, 0xFFFFFF);
  PassFail->DataField = QStringLiteral("PassFail");
  // The column headings are white on black and lie on box 1, their top of 1.62 being just inside
  // its 1.59. The headings for tolerance and group come from the data and are created further
  // down.
  Label8 = item<Reports::ReportLabel>("Label8", 0.61, 1.62, 1.5, 0.16);
  text(*Label8, "Test", "Arial", 12, true, 0, 0xFFFFFF, true, 0x000000);
  Reports::OnBeforePrinting(*Label8, [this](Reports::ReportLabel& c) { Label8_BeforePrinting(c); });
  Label10 = item<Reports::ReportLabel>("Label10", 4.77, 1.62, 0.75, 0.16);
  text(*Label10, "Actual", "Arial", 12, true, 0, 0xFFFFFF, true, 0x000000);
  Reports::OnBeforePrinting(*Label10, [this](Reports::ReportLabel& c) { Label10_BeforePrinting(c); });
  Label11 = item<Reports::ReportLabel>("Label11", 5.63, 1.62, 1.63, 0.16);
  text(*Label11, "Status", "Arial", 12, true, 0, 0xFFFFFF, true, 0x000000);
  Reports::OnBeforePrinting(*Label11, [this](Reports::ReportLabel& c) { Label11_BeforePrinting(c); });
  // First row of the table, in the part of box 2 that box 1 leaves free. The label ends at 0.57 +
  // 2.625 = 3.195, short of the tolerance column at 3.242.
  MaximumDeltaE = item<Reports::ReportLabel>("MaximumDeltaE", 0.57, 1.882, 2.625, 0.156);
  text(*MaximumDeltaE, "Maximum Delta E", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*MaximumDeltaE, [this](Reports::ReportLabel& c) { MaximumDeltaE_BeforePrinting(c); });
  AverageDeltaE = item<Reports::ReportLabel>("AverageDeltaE", 0.57, 2.086, 2.625, 0.151);
  text(*AverageDeltaE, "Average Delta E", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  Reports::OnBeforePrinting(*AverageDeltaE, [this](Reports::ReportLabel& c) { AverageDeltaE_BeforePrinting(c); });
  // The method line stands under the table: box 31 ends at 5.017, this label runs from 5.057 to
  // 5.217, and the Summary band is 5.258 high.
  Label18 = item<Reports::ReportLabel>("Label18", 0.573, 5.057, 1.133, 0.16);
  text(*Label18, "Delta E Method:", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*Label18, [this](Reports::ReportLabel& c) { Label18_BeforePrinting(c); });
  TheDeltaEMethod = item<Reports::ReportField>("TheDeltaEMethod", 1.75, 5.053, 5.741, 0.16);
  text(*TheDeltaEMethod, "Delta E Method", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  TheDeltaEMethod->DataField = QStringLiteral("TheDeltaEMethod");
  // Boxes 4 to 7 hold rows three to six: maximum and average Delta Ch, paper Delta E and primary
  // Delta E. The controls of the two Delta Ch rows are created near the end of the summary part,
  // as Field4 to Field9 with two labels.
  RectangleShape4 = item<Reports::ReportRectangleShape>("RectangleShape4", 0.5, 2.26, 6.99, 0.22);
  RectangleShape4->FillColor = 0xFFFFFF;
  RectangleShape4->BorderColor = 0x000000;
  RectangleShape5 = item<Reports::ReportRectangleShape>("RectangleShape5", 0.5, 2.46, 6.99, 0.22);
  RectangleShape5->FillColor = 0xE1E1E1;
  RectangleShape5->BorderColor = 0x000000;
  RectangleShape6 = item<Reports::ReportRectangleShape>("RectangleShape6", 0.5, 2.67, 6.99, 0.22);
  RectangleShape6->FillColor = 0xFFFFFF;
  RectangleShape6->BorderColor = 0x000000;
  RectangleShape7 = item<Reports::ReportRectangleShape>("RectangleShape7", 0.5, 2.88, 6.99, 0.22);
  RectangleShape7->FillColor = 0xE1E1E1;
  RectangleShape7->BorderColor = 0x000000;
  // These labels are created from the lower row up. A text's top lies about 0.035 below the top of
  // its box, as here: 3.302 + 0.035 = 3.337. The four texts of a row share this top, so the
  // controls of a row can be found by that number.
  Label17 = item<Reports::ReportLabel>("Label17", 0.57, 3.337, 2.625, 0.151);
  text(*Label17, "Composed Grey Delta H", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  Reports::OnBeforePrinting(*Label17, [this](Reports::ReportLabel& c) { Label17_BeforePrinting(c); });
  Label16 = item<Reports::ReportLabel>("Label16", 0.57, 3.132, 2.625, 0.151);
  text(*Label16, "Primary Delta H", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*Label16, [this](Reports::ReportLabel& c) { Label16_BeforePrinting(c); });
  Label15 = item<Reports::ReportLabel>("Label15", 0.57, 2.916, 2.625, 0.151);
  text(*Label15, "Primary Delta E", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  Reports::OnBeforePrinting(*Label15, [this](Reports::ReportLabel& c) { Label15_BeforePrinting(c); });
  Label14 = item<Reports::ReportLabel>("Label14", 0.57, 2.703, 2.625, 0.151);
  text(*Label14, "Paper Delta E", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*Label14, [this](Reports::ReportLabel& c) { Label14_BeforePrinting(c); });
  // The tolerance column. Its data names are not uniform: this row uses MaxDE, the next one
  // AvgDeltaE and the maximum Delta Ch row MaxDCh. A DataField has to be spelled as the data
  // supplies it, whatever the control is called.
  MaxDETolerance = item<Reports::ReportField>("MaxDETolerance", 3.242, 1.882, 1.195, 0.156);
  text(*MaxDETolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  MaxDETolerance->DataField = QStringLiteral("MaxDETolerance");
  AvgDeltaETolerance = item<Reports::ReportField>("AvgDeltaETolerance", 3.242, 2.086, 1.195, 0.156);
  text(*AvgDeltaETolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  AvgDeltaETolerance->DataField = QStringLiteral("AvgDeltaETolerance");
  PaperDeltaETolerance = item<Reports::ReportField>("PaperDeltaETolerance", 3.242, 2.703, 1.196, 0.151);
  text(*PaperDeltaETolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  PaperDeltaETolerance->DataField = QStringLiteral("PaperDeltaETolerance");
  PrimaryDeltaETolerance = item<Reports::ReportField>("PrimaryDeltaETolerance", 3.242, 2.916, 1.196, 0.151);
  text(*PrimaryDeltaETolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  PrimaryDeltaETolerance->DataField = QStringLiteral("PrimaryDeltaETolerance");
  PrimaryDeltaHTolerance = item<Reports::ReportField>("PrimaryDeltaHTolerance", 3.242, 3.132, 1.196, 0.151);
  text(*PrimaryDeltaHTolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  PrimaryDeltaHTolerance->DataField = QStringLiteral("PrimaryDeltaHTolerance");
  ComposedGreyDeltaHTolerance = item<Reports::ReportField>("ComposedGreyDeltaHTolerance", 3.242, 3.337, 1.196, 0.151);
  text(*ComposedGreyDeltaHTolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  ComposedGreyDeltaHTolerance->DataField = QStringLiteral("ComposedGreyDeltaHTolerance");
  // In this row the names part ways: the tolerance is ComposedGreyDeltaH, while the actual value
  // and the status are ComposedDeltaH without Grey. The DataField strings follow the same split.
  ComposedDeltaHActual = item<Reports::ReportField>("ComposedDeltaHActual", 4.75, 3.337, 0.5, 0.16);
  text(*ComposedDeltaHActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  ComposedDeltaHActual->DataField = QStringLiteral("ComposedDeltaHActual");
  PrimaryDeltaHActual = item<Reports::ReportField>("PrimaryDeltaHActual", 4.75, 3.132, 0.5, 0.16);
  text(*PrimaryDeltaHActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  PrimaryDeltaHActual->DataField = QStringLiteral("PrimaryDeltaHActual");
  PrimaryDeltaEActual = item<Reports::ReportField>("PrimaryDeltaEActual", 4.75, 2.916, 0.5, 0.16);
  text(*PrimaryDeltaEActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  PrimaryDeltaEActual->DataField = QStringLiteral("PrimaryDeltaEActual");
  PaperDeltaEActual = item<Reports::ReportField>("PaperDeltaEActual", 4.75, 2.703, 0.5, 0.16);
  text(*PaperDeltaEActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  PaperDeltaEActual->DataField = QStringLiteral("PaperDeltaEActual");
  AvgDeltaEActual = item<Reports::ReportField>("AvgDeltaEActual", 4.75, 2.086, 0.5, 0.16);
  text(*AvgDeltaEActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  AvgDeltaEActual->DataField = QStringLiteral("AvgDeltaEActual");
  MaxDeltaEActual = item<Reports::ReportField>("MaxDeltaEActual", 4.75, 1.882, 0.5, 0.16);
  text(*MaxDeltaEActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  MaxDeltaEActual->DataField = QStringLiteral("MaxDeltaEActual");
  // The capital M inside the name appears in the member, the control name and the DataField alike.
  // The DataField is the string that has to agree with the data source, so change its spelling in
  // both places or in neither.
  MaximuMDeltaEStatus = item<Reports::ReportField>("MaximuMDeltaEStatus", 5.64, 1.882, 1.7, 0.16);
  text(*MaximuMDeltaEStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  MaximuMDeltaEStatus->DataField = QStringLiteral("MaximuMDeltaEStatus");
  // Status fields get a handler because their colour depends on the wording, which comes with the
  // data and is not known while the report is being built.
  Reports::OnBeforePrinting(*MaximuMDeltaEStatus, [this](Reports::ReportField& c) { MaximuMDeltaEStatus_BeforePrinting(c); });
  AvgDeltaEStatus = item<Reports::ReportField>("AvgDeltaEStatus", 5.64, 2.086, 1.7, 0.16);
  text(*AvgDeltaEStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  AvgDeltaEStatus->DataField = QStringLiteral("AvgDeltaEStatus");
  Reports::OnBeforePrinting(*AvgDeltaEStatus, [this](Reports::ReportField& c) { AvgDeltaEStatus_BeforePrinting(c); });
  PaperDeltaEStatus = item<Reports::ReportField>("PaperDeltaEStatus", 5.64, 2.703, 1.696, 0.16);
  text(*PaperDeltaEStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  PaperDeltaEStatus->DataField = QStringLiteral("PaperDeltaEStatus");
  Reports::OnBeforePrinting(*PaperDeltaEStatus, [this](Reports::ReportField& c) { PaperDeltaEStatus_BeforePrinting(c); });
  PrimaryDeltaEStatus = item<Reports::ReportField>("PrimaryDeltaEStatus", 5.64, 2.916, 1.696, 0.16);
  text(*PrimaryDeltaEStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  PrimaryDeltaEStatus->DataField = QStringLiteral("PrimaryDeltaEStatus");
  Reports::OnBeforePrinting(*PrimaryDeltaEStatus, [this](Reports::ReportField& c) { PrimaryDeltaEStatus_BeforePrinting(c); });
  PrimaryDeltaHStatus = item<Reports::ReportField>("PrimaryDeltaHStatus", 5.64, 3.132, 1.696, 0.16);
  text(*PrimaryDeltaHStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  PrimaryDeltaHStatus->DataField = QStringLiteral("PrimaryDeltaHStatus");
  Reports::OnBeforePrinting(*PrimaryDeltaHStatus, [this](Reports::ReportField& c) { PrimaryDeltaHStatus_BeforePrinting(c); });
  ComposedDeltaHStatus = item<Reports::ReportField>("ComposedDeltaHStatus", 5.64, 3.337, 1.696, 0.16);
  text(*ComposedDeltaHStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  ComposedDeltaHStatus->DataField = QStringLiteral("ComposedDeltaHStatus");
  Reports::OnBeforePrinting(*ComposedDeltaHStatus, [this](Reports::ReportField& c) { ComposedDeltaHStatus_BeforePrinting(c); });
  // Holds the print date stamp and shares the line at 0.39 with PassFail, which ends at 4.93; this
  // field starts at 5.08.
  Field1 = item<Reports::ReportField>("Field1", 5.08, 0.39, 2.35, 0.16);
  text(*Field1, "Untitled", "Arial", 10, false, 2, 0x000000, false, 0xFFFFFF);
  Field1->DataField = QStringLiteral("PrintDateStamp");
  Label31 = item<Reports::ReportLabel>("Label31", 0.5, 0.82, 1.68, 0.16);
  text(*Label31, "Chart Format", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*Label31, [this](Reports::ReportLabel& c) { Label31_BeforePrinting(c); });
  Field2 = item<Reports::ReportField>("Field2", 2.18, 0.82, 2.75, 0.16);
  text(*Field2, "ChartFormat", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field2->DataField = QStringLiteral("ChartFormat");
  // Black strip with the section title on it: the strip runs from 0.08 to 0.32 and the text from
  // 0.13 to 0.29. The title has a black back colour of its own as well. The separator band repeats
  // the pattern with box 8 and Label6.
  RectangleShape19 = item<Reports::ReportRectangleShape>("RectangleShape19", 0.5, 0.08, 6.99, 0.24);
  RectangleShape19->FillColor = 0x000000;
  RectangleShape19->BorderColor = 0x000000;
  Label32 = item<Reports::ReportLabel>("Label32", 0.61, 0.13, 6.79, 0.16);
  text(*Label32, "General Results", "Arial", 12, true, 0, 0xFFFFFF, true, 0x000000);
  Reports::OnBeforePrinting(*Label32, [this](Reports::ReportLabel& c) { Label32_BeforePrinting(c); });
  Field3 = item<Reports::ReportField>("Field3", 2.18, 1, 2.75, 0.16);
  text(*Field3, "Measurement Device", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field3->DataField = QStringLiteral("MeasurementDevice");
  Label33 = item<Reports::ReportLabel>("Label33", 0.5, 1, 1.68, 0.16);
  text(*Label33, "Measurement Device", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*Label33, [this](Reports::ReportLabel& c) { Label33_BeforePrinting(c); });
  // The two composed grey Delta Ch rows, ninth and tenth in the table, take boxes 22 and 23. The
  // average row is spelled Ave where other rows say Avg, and its DataField strings do the same.
  ComposedGreyMaxDeltaChActual = item<Reports::ReportField>("ComposedGreyMaxDeltaChActual", 4.75, 3.554, 0.5, 0.16);
  text(*ComposedGreyMaxDeltaChActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  ComposedGreyMaxDeltaChActual->DataField = QStringLiteral("ComposedGreyMaxDeltaChActual");
  ComposedGreyMaxDeltaChStatus = item<Reports::ReportField>("ComposedGreyMaxDeltaChStatus", 5.64, 3.554, 1.696, 0.16);
  text(*ComposedGreyMaxDeltaChStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  ComposedGreyMaxDeltaChStatus->DataField = QStringLiteral("ComposedGreyMaxDeltaChStatus");
  Reports::OnBeforePrinting(*ComposedGreyMaxDeltaChStatus, [this](Reports::ReportField& c) { ComposedGreyMaxDeltaChStatus_BeforePrinting(c); });
  ComposedGreyMaxDeltaChTolerance = item<Reports::ReportField>("ComposedGreyMaxDeltaChTolerance", 3.242, 3.554, 1.205, 0.151);
  text(*ComposedGreyMaxDeltaChTolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  ComposedGreyMaxDeltaChTolerance->DataField = QStringLiteral("ComposedGreyMaxDeltaChTolerance");
  ComposedGreyAveDeltaChLabel = item<Reports::ReportLabel>("ComposedGreyAveDeltaChLabel", 0.57, 3.767, 2.625, 0.151);
  text(*ComposedGreyAveDeltaChLabel, "Composed Grey Avg Delta Ch", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*ComposedGreyAveDeltaChLabel, [this](Reports::ReportLabel& c) { ComposedGreyAveDeltaChLabel_BeforePrinting(c); });
  ComposedGreyMaxDeltaChLabel = item<Reports::ReportLabel>("ComposedGreyMaxDeltaChLabel", 0.57, 3.554, 2.625, 0.151);
  text(*ComposedGreyMaxDeltaChLabel, "Composed Grey Max Delta Ch", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  Reports::OnBeforePrinting(*ComposedGreyMaxDeltaChLabel, [this](Reports::ReportLabel& c) { ComposedGreyMaxDeltaChLabel_BeforePrinting(c); });
  ComposedGreyAveDeltaChActual = item<Reports::ReportField>("ComposedGreyAveDeltaChActual", 4.75, 3.767, 0.5, 0.16);
  text(*ComposedGreyAveDeltaChActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  ComposedGreyAveDeltaChActual->DataField = QStringLiteral("ComposedGreyAveDeltaChActual");
  ComposedGreyAveDeltaChStatus = item<Reports::ReportField>("ComposedGreyAveDeltaChStatus", 5.64, 3.767, 1.696, 0.16);
  text(*ComposedGreyAveDeltaChStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  ComposedGreyAveDeltaChStatus->DataField = QStringLiteral("ComposedGreyAveDeltaChStatus");
  Reports::OnBeforePrinting(*ComposedGreyAveDeltaChStatus, [this](Reports::ReportField& c) { ComposedGreyAveDeltaChStatus_BeforePrinting(c); });
  ComposedGreyAveDeltaChTolerance = item<Reports::ReportField>("ComposedGreyAveDeltaChTolerance", 3.242, 3.767, 1.205, 0.151);
  text(*ComposedGreyAveDeltaChTolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  ComposedGreyAveDeltaChTolerance->DataField = QStringLiteral("ComposedGreyAveDeltaChTolerance");
  // The tolerance heading is a field, so its wording comes with the data and no localized caption
  // is set for it. It is created with bold off; its handler turns bold on before printing.
  ToleranceTitle = item<Reports::ReportField>("ToleranceTitle", 3.241, 1.62, 1.195, 0.156);
  text(*ToleranceTitle, "Tolerance", "Arial", 12, false, 0, 0xFFFFFF, true, 0x000000);
  ToleranceTitle->DataField = QStringLiteral("ToleranceTitle");
  Reports::OnBeforePrinting(*ToleranceTitle, [this](Reports::ReportField& c) { ToleranceTitle_BeforePrinting(c); });
  // The group name stands in the same black strip and ends at 3.0, before the tolerance heading at
  // 3.241. It too becomes bold in its handler.
  ToleranceGroup = item<Reports::ReportField>("ToleranceGroup", 1.5, 1.62, 1.5, 0.156);
  text(*ToleranceGroup, "Group Name", "Arial", 12, false, 2, 0xFFFFFF, true, 0x000000);
  ToleranceGroup->DataField = QStringLiteral("ToleranceGroup");
  Reports::OnBeforePrinting(*ToleranceGroup, [this](Reports::ReportField& c) { ToleranceGroup_BeforePrinting(c); });
  BlackPointDiffActual = item<Reports::ReportField>("BlackPointDiffActual", 4.75, 4.613, 0.5, 0.16);
  text(*BlackPointDiffActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  BlackPointDiffActual->DataField = QStringLiteral("BlackPointDiffActual");
  BlackPointDiffLabel = item<Reports::ReportLabel>("BlackPointDiffLabel", 0.57, 4.613, 2.625, 0.151);
  text(*BlackPointDiffLabel, "Black Point Difference", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*BlackPointDiffLabel, [this](Reports::ReportLabel& c) { BlackPointDiffLabel_BeforePrinting(c); });
  BlackPointDiffStatus = item<Reports::ReportField>("BlackPointDiffStatus", 5.64, 4.613, 1.696, 0.16);
  text(*BlackPointDiffStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  BlackPointDiffStatus->DataField = QStringLiteral("BlackPointDiffStatus");
  Reports::OnBeforePrinting(*BlackPointDiffStatus, [this](Reports::ReportField& c) { BlackPointDiffStatus_BeforePrinting(c); });
  BlackPointDiffTolerance = item<Reports::ReportField>("BlackPointDiffTolerance", 3.242, 4.613, 1.205, 0.151);
  text(*BlackPointDiffTolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  BlackPointDiffTolerance->DataField = QStringLiteral("BlackPointDiffTolerance");
  AllPatchesQuantileActual = item<Reports::ReportField>("AllPatchesQuantileActual", 4.75, 3.979, 0.5, 0.16);
  text(*AllPatchesQuantileActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  AllPatchesQuantileActual->DataField = QStringLiteral("AllPatchesQuantileActual");
  AllPatchesQuantileStatus = item<Reports::ReportField>("AllPatchesQuantileStatus", 5.64, 3.979, 1.696, 0.16);
  text(*AllPatchesQuantileStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  AllPatchesQuantileStatus->DataField = QStringLiteral("AllPatchesQuantileStatus");
  Reports::OnBeforePrinting(*AllPatchesQuantileStatus, [this](Reports::ReportField& c) { AllPatchesQuantileStatus_BeforePrinting(c); });
  AllPatchesQuantileTolerance = item<Reports::ReportField>("AllPatchesQuantileTolerance", 3.242, 3.979, 1.205, 0.151);
  text(*AllPatchesQuantileTolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  AllPatchesQuantileTolerance->DataField = QStringLiteral("AllPatchesQuantileTolerance");
  // The name of a quantile row is a field too, placed in the label column. Its text comes with the
  // data, so no handler sets a localized name, unlike for the rows that have a ReportLabel in that
  // column.
  AllPatchesQuantilePercent = item<Reports::ReportField>("AllPatchesQuantilePercent", 0.57, 3.979, 2.625, 0.151);
  text(*AllPatchesQuantilePercent, "Overall Quantile", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  AllPatchesQuantilePercent->DataField = QStringLiteral("AllPatchesQuantilePercent");
  WhitePointDiffLabel = item<Reports::ReportLabel>("WhitePointDiffLabel", 0.57, 4.831, 2.625, 0.151);
  text(*WhitePointDiffLabel, "White Point Difference", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*WhitePointDiffLabel, [this](Reports::ReportLabel& c) { WhitePointDiffLabel_BeforePrinting(c); });
  WhitePointDiffTolerance = item<Reports::ReportField>("WhitePointDiffTolerance", 3.242, 4.831, 1.205, 0.151);
  text(*WhitePointDiffTolerance, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  WhitePointDiffTolerance->DataField = QStringLiteral("WhitePointDiffTolerance");
  WhitePointDiffActual = item<Reports::ReportField>("WhitePointDiffActual", 4.75, 4.831, 0.5, 0.16);
  text(*WhitePointDiffActual, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  WhitePointDiffActual->DataField = QStringLiteral("WhitePointDiffActual");
  WhitePointDiffStatus = item<Reports::ReportField>("WhitePointDiffStatus", 5.64, 4.831, 1.696, 0.16);
  text(*WhitePointDiffStatus, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  WhitePointDiffStatus->DataField = QStringLiteral("WhitePointDiffStatus");
  Reports::OnBeforePrinting(*WhitePointDiffStatus, [this](Reports::ReportField& c) { WhitePointDiffStatus_BeforePrinting(c); });
  // Third row of the table. Its fields are numbered, so the DataField string says what a field
  // shows. The row uses three different stems: MaxDeltaCh for the actual value, MaxDCh for the
  // tolerance and MaximumDeltaCh for the status.
  MaximumDeltaCh = item<Reports::ReportLabel>("MaximumDeltaCh", 0.57, 2.297, 2.625, 0.151);
  text(*MaximumDeltaCh, "Maximum Delta Ch", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*MaximumDeltaCh, [this](Reports::ReportLabel& c) { MaximumDeltaCh_BeforePrinting(c); });
  Field4 = item<Reports::ReportField>("Field4", 4.75, 2.297, 0.5, 0.16);
  text(*Field4, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field4->DataField = QStringLiteral("MaxDeltaChActual");
  Field5 = item<Reports::ReportField>("Field5", 3.242, 2.297, 1.196, 0.151);
  text(*Field5, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field5->DataField = QStringLiteral("MaxDChTolerance");
  Field6 = item<Reports::ReportField>("Field6", 5.64, 2.297, 1.696, 0.16);
  text(*Field6, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field6->DataField = QStringLiteral("MaximumDeltaChStatus");
  Reports::OnBeforePrinting(*Field6, [this](Reports::ReportField& c) { Field6_BeforePrinting(c); });
  // Fourth row, average Delta Ch, on the grey box 5. Field7 is the actual value, Field8 the status
  // and Field9 the tolerance, so the numbers do not follow the columns from left to right.
  Field7 = item<Reports::ReportField>("Field7", 4.75, 2.502, 0.5, 0.16);
  text(*Field7, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  Field7->DataField = QStringLiteral("AvgDeltaChActual");
  Field8 = item<Reports::ReportField>("Field8", 5.64, 2.502, 1.696, 0.16);
  text(*Field8, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  Field8->DataField = QStringLiteral("AvgDeltaChStatus");
  Reports::OnBeforePrinting(*Field8, [this](Reports::ReportField& c) { Field8_BeforePrinting(c); });
  Field9 = item<Reports::ReportField>("Field9", 3.242, 2.502, 1.196, 0.151);
  text(*Field9, "NA", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  Field9->DataField = QStringLiteral("AvgDeltaChTolerance");
  AverageDeltaCh = item<Reports::ReportLabel>("AverageDeltaCh", 0.561, 2.502, 2.625, 0.151);
  text(*AverageDeltaCh, "Average Delta Ch", "Arial", 12, false, 0, 0x000000, false, 0xE1E1E1);
  Reports::OnBeforePrinting(*AverageDeltaCh, [this](Reports::ReportLabel& c) { AverageDeltaCh_BeforePrinting(c); });
  // Twelfth row, the in-gamut quantile. Field11 is its name, taken from the data like that of the
  // other quantile row; Field13, Field10 and Field12 are tolerance, actual value and status.
  Field10 = item<Reports::ReportField>("Field10", 4.75, 4.192, 0.5, 0.16);
  text(*Field10, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field10->DataField = QStringLiteral("InGamutPatchesQuantileActual");
  Field11 = item<Reports::ReportField>("Field11", 0.57, 4.192, 2.625, 0.151);
  text(*Field11, "In Gamut Quantile", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field11->DataField = QStringLiteral("InGamutPatchesQuantilePercent");
  Field12 = item<Reports::ReportField>("Field12", 5.64, 4.192, 1.696, 0.16);
  text(*Field12, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field12->DataField = QStringLiteral("InGamutPatchesQuantileStatus");
  Reports::OnBeforePrinting(*Field12, [this](Reports::ReportField& c) { Field12_BeforePrinting(c); });
  Field13 = item<Reports::ReportField>("Field13", 3.242, 4.192, 1.205, 0.151);
  text(*Field13, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field13->DataField = QStringLiteral("InGamutPatchesQuantileTolerance");
  // Thirteenth row, the in-gamut average: Field17 is the tolerance, Field14 the actual value and
  // Field16 the status. The numbering goes from 14 straight to 16.
  Field14 = item<Reports::ReportField>("Field14", 4.75, 4.405, 0.5, 0.16);
  text(*Field14, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field14->DataField = QStringLiteral("InGamutAverageDeltaEActual");
  Field16 = item<Reports::ReportField>("Field16", 5.64, 4.405, 1.696, 0.16);
  text(*Field16, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field16->DataField = QStringLiteral("InGamutAverageDeltaEStatus");
  Reports::OnBeforePrinting(*Field16, [this](Reports::ReportField& c) { Field16_BeforePrinting(c); });
  Field17 = item<Reports::ReportField>("Field17", 3.233, 4.405, 1.205, 0.151);
  text(*Field17, "NA", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Field17->DataField = QStringLiteral("InGamutAverageDeltaETolerance");
  InGamutAverageDeltaE = item<Reports::ReportLabel>("InGamutAverageDeltaE", 0.57, 4.405, 2.625, 0.151);
  text(*InGamutAverageDeltaE, "In Gamut Average Delta E", "Arial", 12, false, 0, 0x000000, false, 0xFFFFFF);
  Reports::OnBeforePrinting(*InGamutAverageDeltaE, [this](Reports::ReportLabel& c) { InGamutAverageDeltaE_BeforePrinting(c); });
  // Controls of the separator band, which is 0.39 high. The tops now count from that band, and the
  // strip ends at 0.09 + 0.24 = 0.33.
  RectangleShape8 = item<Reports::ReportRectangleShape>("RectangleShape8", 0.5, 0.09, 6.99, 0.24);
  RectangleShape8->FillColor = 0x000000;
  RectangleShape8->BorderColor = 0x000000;
  Label6 = item<Reports::ReportLabel>("Label6", 0.61, 0.14, 6.79, 0.16);
  text(*Label6, "Patch Specifications and Measurement Details", "Arial", 12, true, 0, 0xFFFFFF, true, 0x000000);
  Reports::OnBeforePrinting(*Label6, [this](Reports::ReportLabel& c) { Label6_BeforePrinting(c); });
  // Background of the patch table's heading; 0.04 + 0.5 = 0.54 fills the band to its end. Boxes 28
  // and 29 lie within box 27 and have the same fill and border colour, so they do not stand out
  // from it.
  RectangleShape27 = item<Reports::ReportRectangleShape>("RectangleShape27", 0.5, 0.04, 6.99, 0.5);
  RectangleShape27->FillColor = 0x505050;
  RectangleShape27->BorderColor = 0x505050;
  RectangleShape28 = item<Reports::ReportRectangleShape>("RectangleShape28", 1.5, 0.04, 1.74, 0.5);
  RectangleShape28->FillColor = 0x505050;
  RectangleShape28->BorderColor = 0x505050;
  RectangleShape29 = item<Reports::ReportRectangleShape>("RectangleShape29", 4.33, 0.04, 2, 0.5);
  RectangleShape29->FillColor = 0x505050;
  RectangleShape29->BorderColor = 0x505050;
  // The headings from here to Label30 have no handler and print as written, whatever the language.
  // They form two lines: group names at 0.1 and column names at 0.34.
  PatchLBL = item<Reports::ReportLabel>("PatchLBL", 0.61, 0.34, 0.85, 0.16);
  text(*PatchLBL, "Patch", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label19 = item<Reports::ReportLabel>("Label19", 1.5, 0.34, 1.14, 0.16);
  text(*Label19, "CMYK", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label20 = item<Reports::ReportLabel>("Label20", 2.7, 0.34, 0.85, 0.16);
  text(*Label20, "L*a*b*", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  // Spans the two target columns: 1.5 + 2.05 = 3.55, which is where the target L*a*b* column ends
  // (2.7 + 0.85).
  Label21 = item<Reports::ReportLabel>("Label21", 1.5, 0.1, 2.05, 0.16);
  text(*Label21, "Target", "Arial", 12, true, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label22 = item<Reports::ReportLabel>("Label22", 3.59, 0.34, 0.84, 0.16);
  text(*Label22, "L*a*b*", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label23 = item<Reports::ReportLabel>("Label23", 3.59, 0.1, 0.84, 0.16);
  text(*Label23, "Measured", "Arial", 12, true, 1, 0xFFFFFF, false, 0xFFFFFF);
  // Spans the five difference columns, from E at 4.51 to the end of b* at 6.13 + 0.34 = 6.47. A
  // further difference column would mean widening this heading.
  Label24 = item<Reports::ReportLabel>("Label24", 4.51, 0.1, 1.96, 0.16);
  text(*Label24, "Delta", "Arial", 12, true, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label25 = item<Reports::ReportLabel>("Label25", 4.51, 0.34, 0.4, 0.16);
  text(*Label25, "E", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label26 = item<Reports::ReportLabel>("Label26", 4.98, 0.34, 0.33, 0.16);
  text(*Label26, "H", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label27 = item<Reports::ReportLabel>("Label27", 5.36, 0.34, 0.33, 0.16);
  text(*Label27, "L*", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label28 = item<Reports::ReportLabel>("Label28", 5.75, 0.34, 0.33, 0.16);
  text(*Label28, "a*", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label29 = item<Reports::ReportLabel>("Label29", 6.13, 0.34, 0.34, 0.16);
  text(*Label29, "b*", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  Label30 = item<Reports::ReportLabel>("Label30", 6.53, 0.34, 0.89, 0.16);
  text(*Label30, "Patch Type", "Arial", 12, false, 1, 0xFFFFFF, false, 0xFFFFFF);
  // A level line, since Y1 and Y2 are both 0.3, between the two heading lines: the upper texts end
  // at 0.26 and the lower ones start at 0.34.
  LineShape5 = item<Reports::ReportLineShape>("LineShape5", 0.5, 0.3, 7.49, 0.3);
  LineShape5->X1 = 0.5;
  LineShape5->Y1 = 0.3;
  LineShape5->X2 = 7.49;
  LineShape5->Y2 = 0.3;
  LineShape5->LineColor = 0xFFFFFF;
  // The grid of one patch row. From box to box the left edge moves further right, and that left
  // border serves as a column line: 1.48 before the CMYK values, 2.66 before the target L*a*b*,
  // 6.49 before the type. The right edges differ (7.41 for box 12, 7.33 for box 16), but the last
  // two boxes end at 7.49. The boxes overlap, so the order in which they join the band matters.
  RectangleShape9 = item<Reports::ReportRectangleShape>("RectangleShape9", 0.5, 0, 6.99, 0.2);
  RectangleShape9->FillColor = 0xFFFFFF;
  RectangleShape9->BorderColor = 0x000000;
  RectangleShape10 = item<Reports::ReportRectangleShape>("RectangleShape10", 1.48, 0, 6.01, 0.2);
  RectangleShape10->FillColor = 0xFFFFFF;
  RectangleShape10->BorderColor = 0x000000;
  RectangleShape11 = item<Reports::ReportRectangleShape>("RectangleShape11", 2.66, 0, 4.83, 0.2);
  RectangleShape11->FillColor = 0xFFFFFF;
  RectangleShape11->BorderColor = 0x000000;
  RectangleShape12 = item<Reports::ReportRectangleShape>("RectangleShape12", 3.57, 0, 3.84, 0.2);
  RectangleShape12->FillColor = 0xFFFFFF;
  RectangleShape12->BorderColor = 0x000000;
  RectangleShape13 = item<Reports::ReportRectangleShape>("RectangleShape13", 4.46, 0, 2.98, 0.2);
  RectangleShape13->FillColor = 0xFFFFFF;
  RectangleShape13->BorderColor = 0x000000;
  RectangleShape14 = item<Reports::ReportRectangleShape>("RectangleShape14", 4.94, 0, 2.47, 0.2);
  RectangleShape14->FillColor = 0xFFFFFF;
  RectangleShape14->BorderColor = 0x000000;
  RectangleShape15 = item<Reports::ReportRectangleShape>("RectangleShape15", 5.33, 0, 2.1, 0.2);
  RectangleShape15->FillColor = 0xFFFFFF;
  RectangleShape15->BorderColor = 0x000000;
  RectangleShape16 = item<Reports::ReportRectangleShape>("RectangleShape16", 5.72, 0, 1.61, 0.2);
  RectangleShape16->FillColor = 0xFFFFFF;
  RectangleShape16->BorderColor = 0x000000;
  RectangleShape17 = item<Reports::ReportRectangleShape>("RectangleShape17", 6.09, 0, 1.4, 0.2);
  RectangleShape17->FillColor = 0xFFFFFF;
  RectangleShape17->BorderColor = 0x000000;
  RectangleShape18 = item<Reports::ReportRectangleShape>("RectangleShape18", 6.49, 0, 1, 0.2);
  RectangleShape18->FillColor = 0xFFFFFF;
  RectangleShape18->BorderColor = 0x000000;
  // Patch texts use a smaller, narrower face than the headings and must fit a row 0.2 high; they
  // end at 0.01 + 0.17 = 0.18. Moving a column means changing its box, its text here and its
  // heading above together.
  PatchName = item<Reports::ReportField>("PatchName", 0.88, 0.01, 0.59, 0.17);
  text(*PatchName, "PatchName", "Arial Narrow", 9, true, 0, 0x000000, false, 0xFFFFFF);
  PatchName->DataField = QStringLiteral("PatchName");
  TargetCMYK = item<Reports::ReportField>("TargetCMYK", 1.51, 0.01, 1.13, 0.17);
  text(*TargetCMYK, "CMYK", "Arial Narrow", 9, false, 0, 0x000000, false, 0xFFFFFF);
  TargetCMYK->DataField = QStringLiteral("TargetCMYK");
  TargetLab = item<Reports::ReportField>("TargetLab", 2.7, 0.01, 0.85, 0.17);
  text(*TargetLab, "Lab", "Arial Narrow", 9, false, 0, 0x000000, false, 0xFFFFFF);
  TargetLab->DataField = QStringLiteral("TargetLab");
  measuredLab = item<Reports::ReportField>("measuredLab", 3.59, 0.01, 0.85, 0.17);
  text(*measuredLab, "MeasuredLab", "Arial Narrow", 9, false, 0, 0x000000, false, 0xFFFFFF);
  measuredLab->DataField = QStringLiteral("MeasuredLab");
  PatchDeltaE = item<Reports::ReportField>("PatchDeltaE", 4.51, 0.01, 0.4, 0.17);
  text(*PatchDeltaE, "DeltaE", "Arial Narrow", 9, false, 1, 0x000000, false, 0xFFFFFF);
  PatchDeltaE->DataField = QStringLiteral("PatchDeltaE");
  // The data name is DeltaH, without the Patch that the E, L, A and B columns carry.
  PatchDeltaH = item<Reports::ReportField>("PatchDeltaH", 4.98, 0.01, 0.33, 0.17);
  text(*PatchDeltaH, "DeltaH", "Arial Narrow", 9, false, 1, 0x000000, false, 0xFFFFFF);
  PatchDeltaH->DataField = QStringLiteral("DeltaH");
  PatchDeltaL = item<Reports::ReportField>("PatchDeltaL", 5.37, 0.01, 0.33, 0.17);
  text(*PatchDeltaL, "L", "Arial Narrow", 9, false, 1, 0x000000, false, 0xFFFFFF);
  PatchDeltaL->DataField = QStringLiteral("PatchDeltaL");
  PatchDeltaA = item<Reports::ReportField>("PatchDeltaA", 5.75, 0.01, 0.33, 0.17);
  text(*PatchDeltaA, "a", "Arial Narrow", 9, false, 1, 0x000000, false, 0xFFFFFF);
  PatchDeltaA->DataField = QStringLiteral("PatchDeltaA");
  PatchDeltaB = item<Reports::ReportField>("PatchDeltaB", 6.12, 0.01, 0.35, 0.17);
  text(*PatchDeltaB, "b", "Arial Narrow", 9, false, 1, 0x000000, false, 0xFFFFFF);
  PatchDeltaB->DataField = QStringLiteral("PatchDeltaB");
  PatchType = item<Reports::ReportField>("PatchType", 6.53, 0.01, 0.91, 0.17);
  text(*PatchType, "type", "Arial Narrow", 9, true, 1, 0x000000, false, 0xFFFFFF);
  PatchType->DataField = QStringLiteral("PatchType");
  // A small picture at the start of the row, bound to Simulation. It ends at 0.83, just before the
  // patch name at 0.88, and both share the first grid column, which runs from 0.5 to 1.48.
  Picture2 = item<Reports::ReportPicture>("Picture2", 0.58, 0.05, 0.25, 0.13);
  Picture2->DataField = QStringLiteral("Simulation");
  Picture2->Stretch = true;
  Picture2->BackColor = 0xFFFFFF;
  Label3 = item<Reports::ReportLabel>("Label3", 0.5, 0.02, 6.5, 0.16);
  text(*Label3, kNotice, "Arial", 10, true, 0, 0x000000, false, 0xFFFFFF);
  // The empty caption leaves the text to the page number control itself; text() is called for the
  // font, alignment and colour.
  PageNumberLabel1 = item<Reports::ReportPageNumberLabel>("PageNumberLabel1", 6.91, 0.01, 0.53, 0.17);
  text(*PageNumberLabel1, "", "Arial", 10, false, 2, 0x000000, false, 0xFFFFFF);

  // Pointers to the band members, so that one loop can create them. The order is that of kBands;
  // swapping two entries in one of the lists gives a band the wrong name and height without any
  // error.
  std::unique_ptr<Reports::ReportSection>* bands[] = {&PageHeader, &Summary, &DetailSeparator,
                                                       &PatchDetailHeader, &Body, &GroupFooter3,
                                                       &GroupFooter2, &GroupFooter1, &PageFooter};
  // The bands must exist before the first AddControl below, as the members are dereferenced there.
  for (size_t i = 0; i < std::size(bands); ++i) {
    *bands[i] = std::make_unique<Reports::ReportSection>(QString::fromLatin1(kBands[i].name));
    (*bands[i])->Height = kBands[i].height;
  }
  // The bands are given plain pointers; the controls stay owned by the members. A control that is
  // created above but not added here belongs to no band.
  PageHeader->AddControl(Picture1.get());
  PageHeader->AddControl(Label1.get());
  // Boxes are added before the texts that lie on them, because a filled box added later could
  // cover the text. Box 2 also precedes box 1, since both start at the same top and the black
  // strip has to show over the white box. A new control belongs after its box.
  Summary->AddControl(RectangleShape24.get());
  Summary->AddControl(RectangleShape23.get());
  Summary->AddControl(RectangleShape22.get());
  Summary->AddControl(RectangleShape26.get());
  Summary->AddControl(RectangleShape25.get());
  Summary->AddControl(RectangleShape31.get());
  Summary->AddControl(RectangleShape30.get());
  Summary->AddControl(RectangleShape21.get());
  Summary->AddControl(RectangleShape20.get());
  Summary->AddControl(RectangleShape3.get());
  Summary->AddControl(RectangleShape2.get());
  Summary->AddControl(RectangleShape1.get());
  Summary->AddControl(Label2.get());
  Summary->AddControl(TargetName.get());
  Summary->AddControl(Label4.get());
  Summary->AddControl(Label5.get());
  Summary->AddControl(CustomerName.get());
  Summary->AddControl(measurementDevice.get());
  Summary->AddControl(Label7.get());
  Summary->AddControl(PassFail.get());
  Summary->AddControl(Label8.get());
  Summary->AddControl(Label10.get());
  Summary->AddControl(Label11.get());
  Summary->AddControl(MaximumDeltaE.get());
  Summary->AddControl(AverageDeltaE.get());
  Summary->AddControl(Label18.get());
  Summary->AddControl(TheDeltaEMethod.get());
  Summary->AddControl(RectangleShape4.get());
  Summary->AddControl(RectangleShape5.get());
  Summary->AddControl(RectangleShape6.get());
  Summary->AddControl(RectangleShape7.get());
  Summary->AddControl(Label17.get());
  Summary->AddControl(Label16.get());
  Summary->AddControl(Label15.get());
  Summary->AddControl(Label14.get());
  Summary->AddControl(MaxDETolerance.get());
  Summary->AddControl(AvgDeltaETolerance.get());
  Summary->AddControl(PaperDeltaETolerance.get());
  Summary->AddControl(PrimaryDeltaETolerance.get());
  Summary->AddControl(PrimaryDeltaHTolerance.get());
  Summary->AddControl(ComposedGreyDeltaHTolerance.get());
  Summary->AddControl(ComposedDeltaHActual.get());
  Summary->AddControl(PrimaryDeltaHActual.get());
  Summary->AddControl(PrimaryDeltaEActual.get());
  Summary->AddControl(PaperDeltaEActual.get());
  Summary->AddControl(AvgDeltaEActual.get());
  Summary->AddControl(MaxDeltaEActual.get());
  Summary->AddControl(MaximuMDeltaEStatus.get());
  Summary->AddControl(AvgDeltaEStatus.get());
  Summary->AddControl(PaperDeltaEStatus.get());
  Summary->AddControl(PrimaryDeltaEStatus.get());
  Summary->AddControl(PrimaryDeltaHStatus.get());
  Summary->AddControl(ComposedDeltaHStatus.get());
  Summary->AddControl(Field1.get());
  Summary->AddControl(Label31.get());
  Summary->AddControl(Field2.get());
  Summary->AddControl(RectangleShape19.get());
  Summary->AddControl(Label32.get());
  Summary->AddControl(Field3.get());
  Summary->AddControl(Label33.get());
  Summary->AddControl(ComposedGreyMaxDeltaChActual.get());
  Summary->AddControl(ComposedGreyMaxDeltaChStatus.get());
  Summary->AddControl(ComposedGreyMaxDeltaChTolerance.get());
  Summary->AddControl(ComposedGreyAveDeltaChLabel.get());
  Summary->AddControl(ComposedGreyMaxDeltaChLabel.get());
  Summary->AddControl(ComposedGreyAveDeltaChActual.get());
  Summary->AddControl(ComposedGreyAveDeltaChStatus.get());
  Summary->AddControl(ComposedGreyAveDeltaChTolerance.get());
  Summary->AddControl(ToleranceTitle.get());
  Summary->AddControl(ToleranceGroup.get());
  Summary->AddControl(BlackPointDiffActual.get());
  Summary->AddControl(BlackPointDiffLabel.get());
  Summary->AddControl(BlackPointDiffStatus.get());
  Summary->AddControl(BlackPointDiffTolerance.get());
  Summary->AddControl(AllPatchesQuantileActual.get());
  Summary->AddControl(AllPatchesQuantileStatus.get());
  Summary->AddControl(AllPatchesQuantileTolerance.get());
  Summary->AddControl(AllPatchesQuantilePercent.get());
  Summary->AddControl(WhitePointDiffLabel.get());
  Summary->AddControl(WhitePointDiffTolerance.get());
  Summary->AddControl(WhitePointDiffActual.get());
  Summary->AddControl(WhitePointDiffStatus.get());
  Summary->AddControl(MaximumDeltaCh.get());
  Summary->AddControl(Field4.get());
  Summary->AddControl(Field5.get());
  Summary->AddControl(Field6.get());
  Summary->AddControl(Field7.get());
  Summary->AddControl(Field8.get());
  Summary->AddControl(Field9.get());
  Summary->AddControl(AverageDeltaCh.get());
  Summary->AddControl(Field10.get());
  Summary->AddControl(Field11.get());
  Summary->AddControl(Field12.get());
  Summary->AddControl(Field13.get());
  Summary->AddControl(Field14.get());
  Summary->AddControl(Field16.get());
  Summary->AddControl(Field17.get());
  Summary->AddControl(InGamutAverageDeltaE.get());
  DetailSeparator->AddControl(RectangleShape8.get());
  DetailSeparator->AddControl(Label6.get());
  PatchDetailHeader->AddControl(RectangleShape27.get());
  PatchDetailHeader->AddControl(RectangleShape28.get());
  PatchDetailHeader->AddControl(RectangleShape29.get());
  PatchDetailHeader->AddControl(PatchLBL.get());
  PatchDetailHeader->AddControl(Label19.get());
  PatchDetailHeader->AddControl(Label20.get());
  PatchDetailHeader->AddControl(Label21.get());
  PatchDetailHeader->AddControl(Label22.get());
  PatchDetailHeader->AddControl(Label23.get());
  PatchDetailHeader->AddControl(Label24.get());
  PatchDetailHeader->AddControl(Label25.get());
  PatchDetailHeader->AddControl(Label26.get());
  PatchDetailHeader->AddControl(Label27.get());
  PatchDetailHeader->AddControl(Label28.get());
  PatchDetailHeader->AddControl(Label29.get());
  PatchDetailHeader->AddControl(Label30.get());
  PatchDetailHeader->AddControl(LineShape5.get());
  // The grid boxes have to go in from left to right. Box 9 is white and as wide as the whole row,
  // so if it were added last it could hide the column lines and the texts.
  Body->AddControl(RectangleShape9.get());
  Body->AddControl(RectangleShape10.get());
  Body->AddControl(RectangleShape11.get());
  Body->AddControl(RectangleShape12.get());
  Body->AddControl(RectangleShape13.get());
  Body->AddControl(RectangleShape14.get());
  Body->AddControl(RectangleShape15.get());
  Body->AddControl(RectangleShape16.get());
  Body->AddControl(RectangleShape17.get());
  Body->AddControl(RectangleShape18.get());
  Body->AddControl(PatchName.get());
  Body->AddControl(TargetCMYK.get());
  Body->AddControl(TargetLab.get());
  Body->AddControl(measuredLab.get());
  Body->AddControl(PatchDeltaE.get());
  Body->AddControl(PatchDeltaH.get());
  Body->AddControl(PatchDeltaL.get());
  Body->AddControl(PatchDeltaA.get());
  Body->AddControl(PatchDeltaB.get());
  Body->AddControl(PatchType.get());
  Body->AddControl(Picture2.get());
  PageFooter->AddControl(Label3.get());
  PageFooter->AddControl(PageNumberLabel1.get());
  AddHeader(PageHeader.get());
  AddFooter(PageFooter.get());
  // The groups nest from the outside in: summary, separator, patches. The footers are numbered the
  // same way, GroupFooter1 closing the outermost group, although kBands lists them from 3 down to
  // 1, the order in which they close.
  auto summary = group("Summary_Group", Summary.get(), GroupFooter1.get());
  auto separator = group("DetailSeparator_Group", DetailSeparator.get(), GroupFooter2.get());
  auto patches = group("PatchDetailHeader_Group", PatchDetailHeader.get(), GroupFooter3.get());
  // The patch row is the detail of the innermost group, under the headings of the bands around it.
  // It has to be attached before the move that follows, since patches no longer holds the group
  // afterwards.
  patches->AddDetail(Body.get());
  // Built from the inside out: a group is complete before it is moved into its parent, and the
  // outermost goes to the report last.
  separator->AddSubGroup(std::move(patches));
  summary->AddSubGroup(std::move(separator));
  AddGroup(std::move(summary));
}

// Defaulted in the source file, where the control and band types are complete, as std::unique_ptr
// needs them to be when it destroys its object.
ValidationReport::~ValidationReport() = default;

// Colours a status field by the words in its text: dark green for the success word, red for the
// failure word, grey for NA. The text is searched, not compared, so it may hold more than the
// word. The three tests are independent, so the last match decides. With words such as "OK" and
// "Not OK", the text "Not OK" holds both: it turns green first and then red. A text that matches
// none keeps the colour the field already has.
void ValidationReport::ColourByVerdict(Reports::ReportField& field) {
  const QString& status = field.Text;
  // An empty word is rejected first, since QString finds an empty string in any text and a blank
  // translation would then colour each status. Upper and lower case count as different.
  const auto holds = [&status](const QString& word) {
    return !word.isEmpty() && status.contains(word, Qt::CaseSensitive);
  };
  if (holds(Localize::klSuccessful()))
    field.TextColor = 0x006400;
  // Must follow the success test: in a language where the failure word contains the success word,
  // this overwrites the green.
  if (holds(Localize::klUnsuccessful()))
    field.TextColor = 0xFF0000;
  // NA is a fixed text and not looked up in Localize, so the status must arrive with these two
  // letters in capitals to turn grey. Being last, it outranks both verdicts.
  if (holds(QStringLiteral("NA")))
    field.TextColor = 0x5A5A5A;
}

// Pattern for the label handlers: the caption is fetched when the label is about to print, so the
// report shows the text Localize gives at that time and not the one at construction.
void ValidationReport::Label1_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klVerificationPrint(); }

void ValidationReport::Label2_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klVerificationTarget(); }

void ValidationReport::Label4_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klReportSummary(); }

void ValidationReport::Label5_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klCustomer(); }

void ValidationReport::Label7_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klPrinter(); }

void ValidationReport::Label8_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klTest(); }

void ValidationReport::Label10_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klActual(); }

void ValidationReport::Label11_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klStatus(); }

// The same Localize text names test 0 in ToleranceRows::label, so the report and the tolerance
// table call the test by one name. The other labelled rows of the summary table work the same way,
// and a new wording reaches both places.
void ValidationReport::MaximumDeltaE_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klMaxDeltaE(); }

void ValidationReport::AverageDeltaE_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klAvgDeltaE(); }

void ValidationReport::Label18_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klDeltaEMethod(); }

// Composed grey is reported by Delta H and by the two Delta Ch tests; test 6 of the specification
// table, composed grey Delta E, has no row in this report.
void ValidationReport::Label17_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klComposedGreyDeltaH(); }

void ValidationReport::Label16_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klPrimaryDeltaH(); }

void ValidationReport::Label15_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klPrimaryDeltaE(); }

void ValidationReport::Label14_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klPaperDeltaE(); }

// Pattern for the status handlers: by this time the field's Text has to hold the status from the
// data, since ColourByVerdict judges by that text.
void ValidationReport::MaximuMDeltaEStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::AvgDeltaEStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::PaperDeltaEStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::PrimaryDeltaEStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::PrimaryDeltaHStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::ComposedDeltaHStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::Label31_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klChartFormat(); }

void ValidationReport::Label32_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klGeneralResults(); }

void ValidationReport::Label33_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klMeasurementDevice(); }

void ValidationReport::ComposedGreyMaxDeltaChStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::ComposedGreyAveDeltaChLabel_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klComposedGreyAveDeltaCh(); }

void ValidationReport::ComposedGreyMaxDeltaChLabel_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klComposedGreyMaxDeltaCh(); }

void ValidationReport::ComposedGreyAveDeltaChStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

// The heading's text comes from the data and is left alone; the handler just switches on the bold
// that text() was told to leave off.
void ValidationReport::ToleranceTitle_BeforePrinting(Reports::ReportField& control) { control.Bold = true; }

void ValidationReport::ToleranceGroup_BeforePrinting(Reports::ReportField& control) { control.Bold = true; }

void ValidationReport::BlackPointDiffLabel_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klBlackPointDiff(); }

void ValidationReport::BlackPointDiffStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::AllPatchesQuantileStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::WhitePointDiffLabel_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klWhitePointDiff(); }

void ValidationReport::WhitePointDiffStatus_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::MaximumDeltaCh_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klMaxDeltaCh(); }

// Status of the maximum Delta Ch row.
void ValidationReport::Field6_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

// Status of the average Delta Ch row.
void ValidationReport::Field8_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

void ValidationReport::AverageDeltaCh_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klAvgDeltaCh(); }

// Status of the in-gamut quantile row.
void ValidationReport::Field12_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

// Status of the in-gamut average row.
void ValidationReport::Field16_BeforePrinting(Reports::ReportField& control) { ColourByVerdict(control); }

// The English design text calls this row in-gamut, but the printed name is the select-patches text
// that also names test 13.
void ValidationReport::InGamutAverageDeltaE_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klSelectPatchesAvgDeltaE(); }

// Belongs to the title strip of the separator band, above the patch table; the column headings
// below it have no such handler.
void ValidationReport::Label6_BeforePrinting(Reports::ReportLabel& control) { control.Text = Localize::klPatchSpecificationsandMeasurementDetails(); }
