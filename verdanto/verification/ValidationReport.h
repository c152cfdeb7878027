/*
 * Holds the whole printed page as one object: bands, shapes, captions, pictures and data fields
 * are members that the report itself owns. The members fall into three groups that work together:
 * bands that divide the page, items that lie on them, and handlers that receive an item just
 * before it prints. Two private helpers serve the building of items, one to create an item at a
 * position and one to dress a label. ColourByVerdict stands apart from any instance, since it
 * needs nothing but the field it is given. The order of the item members carries meaning, so treat
 * it as part of the layout.
 */
#pragma once
// The printed verification report of one tolerance set on one measured
// chart: a page header with logo and title, a summary band (general results,
// the overall verdict and the fifteen metric rows), the per-patch table with
// one row per patch, and a page footer with the page number. Run it once over
// a QC with a printer set-up, then print Document()'s pages in order.
//
// The items keep the names a designer gave them and are drawn in the order
// they are declared: the title bars and the ruled tables rely on later items
// covering earlier ones. A few data field names are odd ("MaximuMDeltaEStatus",
// "MaxDChTolerance", "DeltaH", "ComposedDeltaHActual"); the data source
// answers exactly these names.

#include "Report.h"
#include "ReportField.h"
#include "ReportLabel.h"
#include "ReportLineShape.h"
#include "ReportPageNumberLabel.h"
#include "ReportPicture.h"
#include "ReportRectangleShape.h"
#include "ReportSection.h"

#include <memory>

// A report can be neither copied nor moved. The unique_ptr members rule out copying, and the
// declared destructor keeps the compiler from adding a move. Pass it by reference or hold it
// through a pointer.
class ValidationReport : public Reports::Report {
 public:
  // Takes no tolerance set and no chart, so a new report is layout only. Values reach the fields
  // by data field name when the report is run.
  ValidationReport();
  // The override compiles only because the base destructor is virtual, so deleting a report
  // through a Reports::Report pointer also releases the bands and items held here.
  ~ValidationReport() override;

  // Colours a status text by the verdict it holds: success 0x006400,
  // failure 0xFF0000, "NA" 0x5A5A5A, each later test overriding an earlier
  // one, so "NA" wins over failure over success. The words are sought with
  // their letter case, so a level whose name merely holds "na" ("Final")
  // keeps its success green. A text with none of them keeps its colour.
  static void ColourByVerdict(Reports::ReportField& field);

  // The fixed notice line of the page footer.
  static const char* const kNotice;

  // ---- Bands ----
  std::unique_ptr<Reports::ReportSection> PageHeader;
  // Bands are declared ahead of the items, and C++ destroys members in reverse order. The items
  // are therefore gone before the first band is destroyed; moving a band below the items would
  // turn that round.
  std::unique_ptr<Reports::ReportSection> Summary;
  std::unique_ptr<Reports::ReportSection> DetailSeparator;
  std::unique_ptr<Reports::ReportSection> PatchDetailHeader;
  std::unique_ptr<Reports::ReportSection> Body;
  // The three group footers are declared from 3 down to 1. Go by the name, not the position, when
  // you need a particular one.
  std::unique_ptr<Reports::ReportSection> GroupFooter3;
  std::unique_ptr<Reports::ReportSection> GroupFooter2;
  std::unique_ptr<Reports::ReportSection> GroupFooter1;
  std::unique_ptr<Reports::ReportSection> PageFooter;

  // ---- Items, in drawing order band by band ----
  std::unique_ptr<Reports::ReportPicture> Picture1;
  // The members are public but owned by the report. Borrow an item with get() or a reference;
  // moving the unique_ptr out leaves a null member behind, which a later use of that member would
  // dereference.
  std::unique_ptr<Reports::ReportLabel> Label1;
  // The numbers in the shape names say nothing about stacking; the place in this list does.
  // RectangleShape24 comes before RectangleShape1, so where the two overlap, RectangleShape1 lies
  // on top in spite of its lower number. Sorting these lines by number would change the picture.
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape24;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape23;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape22;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape26;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape25;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape31;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape30;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape21;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape20;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape3;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape2;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape1;
  std::unique_ptr<Reports::ReportLabel> Label2;
  std::unique_ptr<Reports::ReportField> TargetName;
  std::unique_ptr<Reports::ReportLabel> Label4;
  std::unique_ptr<Reports::ReportLabel> Label5;
  std::unique_ptr<Reports::ReportField> CustomerName;
  std::unique_ptr<Reports::ReportField> measurementDevice;
  std::unique_ptr<Reports::ReportLabel> Label7;
  std::unique_ptr<Reports::ReportField> PassFail;
  std::unique_ptr<Reports::ReportLabel> Label8;
  std::unique_ptr<Reports::ReportLabel> Label10;
  std::unique_ptr<Reports::ReportLabel> Label11;
  // A caption, not a value, as its type ReportLabel shows. The figures of this row are in
  // MaxDETolerance, MaxDeltaEActual and MaximuMDeltaEStatus. AverageDeltaE, MaximumDeltaCh,
  // AverageDeltaCh and InGamutAverageDeltaE are labels too.
  std::unique_ptr<Reports::ReportLabel> MaximumDeltaE;
  std::unique_ptr<Reports::ReportLabel> AverageDeltaE;
  std::unique_ptr<Reports::ReportLabel> Label18;
  std::unique_ptr<Reports::ReportField> TheDeltaEMethod;
  // These four shapes come after the captions above and before the tolerance fields below. Where
  // one overlaps a caption it is drawn over it, while the later fields are drawn over the shape.
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape4;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape5;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape6;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape7;
  std::unique_ptr<Reports::ReportLabel> Label17;
  std::unique_ptr<Reports::ReportLabel> Label16;
  std::unique_ptr<Reports::ReportLabel> Label15;
  std::unique_ptr<Reports::ReportLabel> Label14;
  // Six metrics are declared column by column here: first their tolerances, then their measured
  // values, then their verdicts. A new metric in this block needs a member in each of the three
  // runs.
  std::unique_ptr<Reports::ReportField> MaxDETolerance;
  std::unique_ptr<Reports::ReportField> AvgDeltaETolerance;
  std::unique_ptr<Reports::ReportField> PaperDeltaETolerance;
  std::unique_ptr<Reports::ReportField> PrimaryDeltaETolerance;
  std::unique_ptr<Reports::ReportField> PrimaryDeltaHTolerance;
  std::unique_ptr<Reports::ReportField> ComposedGreyDeltaHTolerance;
  // The measured values run in the opposite order to the tolerances and the verdicts. The first
  // tolerance is MaxDETolerance, but the first actual is ComposedDeltaHActual, and MaxDeltaEActual
  // comes last. Match the columns by name; pairing them by position would set the composed grey
  // value against the maximum Delta E limit.
  std::unique_ptr<Reports::ReportField> ComposedDeltaHActual;
  std::unique_ptr<Reports::ReportField> PrimaryDeltaHActual;
  std::unique_ptr<Reports::ReportField> PrimaryDeltaEActual;
  std::unique_ptr<Reports::ReportField> PaperDeltaEActual;
  std::unique_ptr<Reports::ReportField> AvgDeltaEActual;
  std::unique_ptr<Reports::ReportField> MaxDeltaEActual;
  // The capital M in the middle is part of the name, and the handler
  // MaximuMDeltaEStatus_BeforePrinting repeats it. C++ names are case-sensitive, so change both
  // together or neither.
  std::unique_ptr<Reports::ReportField> MaximuMDeltaEStatus;
  std::unique_ptr<Reports::ReportField> AvgDeltaEStatus;
  std::unique_ptr<Reports::ReportField> PaperDeltaEStatus;
  std::unique_ptr<Reports::ReportField> PrimaryDeltaEStatus;
  std::unique_ptr<Reports::ReportField> PrimaryDeltaHStatus;
  std::unique_ptr<Reports::ReportField> ComposedDeltaHStatus;
  std::unique_ptr<Reports::ReportField> Field1;
  std::unique_ptr<Reports::ReportLabel> Label31;
  std::unique_ptr<Reports::ReportField> Field2;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape19;
  std::unique_ptr<Reports::ReportLabel> Label32;
  std::unique_ptr<Reports::ReportField> Field3;
  std::unique_ptr<Reports::ReportLabel> Label33;
  std::unique_ptr<Reports::ReportField> ComposedGreyMaxDeltaChActual;
  std::unique_ptr<Reports::ReportField> ComposedGreyMaxDeltaChStatus;
  std::unique_ptr<Reports::ReportField> ComposedGreyMaxDeltaChTolerance;
  // From the grey Delta Ch fields on, members are grouped by metric instead of by column. The two
  // labels stand together between the groups, average before maximum, although the maximum's
  // fields come first.
  std::unique_ptr<Reports::ReportLabel> ComposedGreyAveDeltaChLabel;
  std::unique_ptr<Reports::ReportLabel> ComposedGreyMaxDeltaChLabel;
  std::unique_ptr<Reports::ReportField> ComposedGreyAveDeltaChActual;
  std::unique_ptr<Reports::ReportField> ComposedGreyAveDeltaChStatus;
  std::unique_ptr<Reports::ReportField> ComposedGreyAveDeltaChTolerance;
  std::unique_ptr<Reports::ReportField> ToleranceTitle;
  std::unique_ptr<Reports::ReportField> ToleranceGroup;
  // The black point and white point groups each have a label, tolerance, actual and status, but
  // list them in different orders. Here the actual comes first, there the label.
  std::unique_ptr<Reports::ReportField> BlackPointDiffActual;
  std::unique_ptr<Reports::ReportLabel> BlackPointDiffLabel;
  std::unique_ptr<Reports::ReportField> BlackPointDiffStatus;
  std::unique_ptr<Reports::ReportField> BlackPointDiffTolerance;
  std::unique_ptr<Reports::ReportField> AllPatchesQuantileActual;
  std::unique_ptr<Reports::ReportField> AllPatchesQuantileStatus;
  std::unique_ptr<Reports::ReportField> AllPatchesQuantileTolerance;
  // Where the black and white point groups have a ReportLabel, the quantile group has this fourth
  // ReportField, so there is no label handler for it.
  std::unique_ptr<Reports::ReportField> AllPatchesQuantilePercent;
  std::unique_ptr<Reports::ReportLabel> WhitePointDiffLabel;
  std::unique_ptr<Reports::ReportField> WhitePointDiffTolerance;
  std::unique_ptr<Reports::ReportField> WhitePointDiffActual;
  std::unique_ptr<Reports::ReportField> WhitePointDiffStatus;
  std::unique_ptr<Reports::ReportLabel> MaximumDeltaCh;
  // Numbered fields are names, not a sequence to loop over: there is a Field14 and a Field16 but
  // no Field15.
  std::unique_ptr<Reports::ReportField> Field4;
  std::unique_ptr<Reports::ReportField> Field5;
  std::unique_ptr<Reports::ReportField> Field6;
  std::unique_ptr<Reports::ReportField> Field7;
  std::unique_ptr<Reports::ReportField> Field8;
  std::unique_ptr<Reports::ReportField> Field9;
  std::unique_ptr<Reports::ReportLabel> AverageDeltaCh;
  std::unique_ptr<Reports::ReportField> Field10;
  std::unique_ptr<Reports::ReportField> Field11;
  std::unique_ptr<Reports::ReportField> Field12;
  std::unique_ptr<Reports::ReportField> Field13;
  std::unique_ptr<Reports::ReportField> Field14;
  std::unique_ptr<Reports::ReportField> Field16;
  std::unique_ptr<Reports::ReportField> Field17;
  std::unique_ptr<Reports::ReportLabel> InGamutAverageDeltaE;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape8;
  std::unique_ptr<Reports::ReportLabel> Label6;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape27;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape28;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape29;
  // None of the labels from here to Label30 has a print-time handler, unlike most captions of the
  // summary.
  std::unique_ptr<Reports::ReportLabel> PatchLBL;
  std::unique_ptr<Reports::ReportLabel> Label19;
  std::unique_ptr<Reports::ReportLabel> Label20;
  std::unique_ptr<Reports::ReportLabel> Label21;
  std::unique_ptr<Reports::ReportLabel> Label22;
  std::unique_ptr<Reports::ReportLabel> Label23;
  std::unique_ptr<Reports::ReportLabel> Label24;
  std::unique_ptr<Reports::ReportLabel> Label25;
  std::unique_ptr<Reports::ReportLabel> Label26;
  std::unique_ptr<Reports::ReportLabel> Label27;
  std::unique_ptr<Reports::ReportLabel> Label28;
  std::unique_ptr<Reports::ReportLabel> Label29;
  std::unique_ptr<Reports::ReportLabel> Label30;
  std::unique_ptr<Reports::ReportLineShape> LineShape5;
  // Ten shapes, RectangleShape9 to RectangleShape18, precede the ten patch fields, so the fields
  // are drawn over them. Declared after the fields, a filled shape would hide the text it
  // overlaps.
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape9;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape10;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape11;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape12;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape13;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape14;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape15;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape16;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape17;
  std::unique_ptr<Reports::ReportRectangleShape> RectangleShape18;
  // There is one field per column, not one per patch. For a chart of 54 patches the same ten
  // objects serve all 54 rows, so a pointer to one of them does not identify a patch.
  std::unique_ptr<Reports::ReportField> PatchName;
  std::unique_ptr<Reports::ReportField> TargetCMYK;
  std::unique_ptr<Reports::ReportField> TargetLab;
  std::unique_ptr<Reports::ReportField> measuredLab;
  std::unique_ptr<Reports::ReportField> PatchDeltaE;
  std::unique_ptr<Reports::ReportField> PatchDeltaH;
  std::unique_ptr<Reports::ReportField> PatchDeltaL;
  std::unique_ptr<Reports::ReportField> PatchDeltaA;
  std::unique_ptr<Reports::ReportField> PatchDeltaB;
  std::unique_ptr<Reports::ReportField> PatchType;
  std::unique_ptr<Reports::ReportPicture> Picture2;
  // Despite its low number this label belongs near the end of the drawing order, beside the second
  // picture and the page number.
  std::unique_ptr<Reports::ReportLabel> Label3;
  std::unique_ptr<Reports::ReportPageNumberLabel> PageNumberLabel1;

  // ---- Print-time handlers ----
  void Label1_BeforePrinting(Reports::ReportLabel& control);
  // A handler is named after its item plus _BeforePrinting and is handed the control as a
  // parameter. Label handlers take a ReportLabel and field handlers a ReportField, so an item that
  // changes type needs its handler's signature changed as well.
  void Label2_BeforePrinting(Reports::ReportLabel& control);
  void Label4_BeforePrinting(Reports::ReportLabel& control);
  void Label5_BeforePrinting(Reports::ReportLabel& control);
  void Label7_BeforePrinting(Reports::ReportLabel& control);
  void Label8_BeforePrinting(Reports::ReportLabel& control);
  void Label10_BeforePrinting(Reports::ReportLabel& control);
  void Label11_BeforePrinting(Reports::ReportLabel& control);
  void MaximumDeltaE_BeforePrinting(Reports::ReportLabel& control);
  void AverageDeltaE_BeforePrinting(Reports::ReportLabel& control);
  void Label18_BeforePrinting(Reports::ReportLabel& control);
  void Label17_BeforePrinting(Reports::ReportLabel& control);
  void Label16_BeforePrinting(Reports::ReportLabel& control);
  void Label15_BeforePrinting(Reports::ReportLabel& control);
  void Label14_BeforePrinting(Reports::ReportLabel& control);
  // Seventeen handlers take a ReportField. Two are for ToleranceTitle and ToleranceGroup; the
  // other fifteen equal the number of metric rows.
  void MaximuMDeltaEStatus_BeforePrinting(Reports::ReportField& control);
  void AvgDeltaEStatus_BeforePrinting(Reports::ReportField& control);
  void PaperDeltaEStatus_BeforePrinting(Reports::ReportField& control);
  void PrimaryDeltaEStatus_BeforePrinting(Reports::ReportField& control);
  void PrimaryDeltaHStatus_BeforePrinting(Reports::ReportField& control);
  void ComposedDeltaHStatus_BeforePrinting(Reports::ReportField& control);
  void Label31_BeforePrinting(Reports::ReportLabel& control);
  void Label32_BeforePrinting(Reports::ReportLabel& control);
  void Label33_BeforePrinting(Reports::ReportLabel& control);
  void ComposedGreyMaxDeltaChStatus_BeforePrinting(Reports::ReportField& control);
  void ComposedGreyAveDeltaChLabel_BeforePrinting(Reports::ReportLabel& control);
  void ComposedGreyMaxDeltaChLabel_BeforePrinting(Reports::ReportLabel& control);
  void ComposedGreyAveDeltaChStatus_BeforePrinting(Reports::ReportField& control);
  void ToleranceTitle_BeforePrinting(Reports::ReportField& control);
  void ToleranceGroup_BeforePrinting(Reports::ReportField& control);
  void BlackPointDiffLabel_BeforePrinting(Reports::ReportLabel& control);
  void BlackPointDiffStatus_BeforePrinting(Reports::ReportField& control);
  void AllPatchesQuantileStatus_BeforePrinting(Reports::ReportField& control);
  void WhitePointDiffLabel_BeforePrinting(Reports::ReportLabel& control);
  void WhitePointDiffStatus_BeforePrinting(Reports::ReportField& control);
  void MaximumDeltaCh_BeforePrinting(Reports::ReportLabel& control);
  // Of the numbered fields only 6, 8, 12 and 16 have handlers. Renumbering a field means renaming
  // its handler too.
  void Field6_BeforePrinting(Reports::ReportField& control);
  void Field8_BeforePrinting(Reports::ReportField& control);
  void AverageDeltaCh_BeforePrinting(Reports::ReportLabel& control);
  void Field12_BeforePrinting(Reports::ReportField& control);
  void Field16_BeforePrinting(Reports::ReportField& control);
  void InGamutAverageDeltaE_BeforePrinting(Reports::ReportLabel& control);
  void Label6_BeforePrinting(Reports::ReportLabel& control);

 private:
  // Hands ownership to the caller through the returned unique_ptr, which must be stored in a
  // member or the item is destroyed at once. T cannot be deduced from the arguments, so each call
  // has to name it, as in item<Reports::ReportField>(...).
  template <class T>
  std::unique_ptr<T> item(const char* name, double left, double top, double width, double height);
  // Static, so it can touch only the label passed in. Keep the argument order exactly: bool, int
  // and QRgb convert into one another silently, so swapped arguments still compile. Every QRgb
  // value is a colour, hence the separate flag for having a background.
  static void text(Reports::ReportLabel& label, const char* caption, const char* font, double size, bool bold,
                   int align, QRgb textColour, bool hasBackColour, QRgb backColour);
};
