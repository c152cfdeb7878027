/*
 * Checks which colour a compare item shows for data sets A and B, and how it paints the two.
 * Helpers build patches with chosen values and conditions and put them into row 0 of a detail
 * model; the item is pointed at that row and its colours are compared with the display colour of
 * the value expected to win. The condition comes from a hook shared by the whole process, with a
 * default when none is set. The paint test renders the item enlarged and samples single pixels.
 */
#include "widgets/AnnotationData.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"
#include "widgets/PatchCompareItem.h"
#include "widgets/WidgetHooks.h"
#include "widgets/tests/AnalysisServices.h"
#include "core/XYZColorValue.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QImage>
#include <QPainter>
#include <QStandardItem>
#include <QStyleOptionGraphicsItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What a patch was measured with, under which condition.
enum class CompareValue { None, Lab, XyzOnly, LabAndXyz };

// None gives a patch without any measurement, not a null pointer. For LabAndXyz both branches
// below run, so XYZ is added before Lab. Nothing here deletes the raw objects after they are
// handed to the add calls.
std::unique_ptr<KvCT::Patch> compareTestPatch(CompareValue kind, eIlluminationMode condition) {
  auto patch = std::make_unique<KvCT::Patch>();
  if (kind == CompareValue::None)
    return patch;
  auto* measured = new KvCT::MeasuredColorValue(condition, nullptr);
  if (kind == CompareValue::XyzOnly || kind == CompareValue::LabAndXyz)
    measured->addColorValue(new KvCT::XYZColorValue(20, 40, 10));
  if (kind == CompareValue::Lab || kind == CompareValue::LabAndXyz)
    measured->addColorValue(new KvCT::LabColorValue(55, 60, 40, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
  patch->addMeasuredColor(measured);
  return patch;
}

// The display colour of the patch's first value of the given kind.
QColor compareTestExpected(KvCT::Patch& patch, eIlluminationMode condition, int space) {
  KvCT::MeasuredColorValue* measured = nullptr;
  // White is also what the item shows when it finds nothing, so a wrong condition or space passed
  // here could make a comparison succeed for the wrong reason.
  if (!patch.measuredColor(condition, measured))
    return Qt::white;
  for (KvCT::ColorValue* value : measured->color().colorValues())
    if (value->colorSpace() == space)
      return value->displayRGB(-1);
  return Qt::white;
}

// A detail model whose row 0 holds the patches of data sets A and B.
struct CompareTestModel {
  // Its cells hold plain pointers to the patches and annotations below, so an item may read
  // colours only while this struct is alive.
  MeasurementDetailModel model;
  std::unique_ptr<KvCT::Patch> a;
  std::unique_ptr<KvCT::Patch> b;
  AnnotationData annotationA;
  AnnotationData annotationB;

  CompareTestModel(std::unique_ptr<KvCT::Patch> patchA, std::unique_ptr<KvCT::Patch> patchB)
      : a(std::move(patchA)), b(std::move(patchB)) {
    model.setColumnCount(2);
    auto* cellA = new QStandardItem;
    auto* cellB = new QStandardItem;
    // For a null patch the role stays unset, which gives a cell that exists but has no patch.
    if (a)
      cellA->setData(QVariant::fromValue(a.get()), MeasurementDetailModel::kPatchRole);
    if (b)
      cellB->setData(QVariant::fromValue(b.get()), MeasurementDetailModel::kPatchRole);
    cellA->setData(QVariant::fromValue(&annotationA), MeasurementDetailModel::kAnnotationRole);
    cellB->setData(QVariant::fromValue(&annotationB), MeasurementDetailModel::kAnnotationRole);
    model.appendRow({cellA, cellB});
  }
};

// The item painted eight times enlarged on grey, so that the shapes are many
// pixels wide.
QImage compareTestPaint(PatchCompareItem& item) {
  // The default item measures 25 units, and 25 * 8 = 200 pixels, so it fills the image exactly.
  QImage image(200, 200, QImage::Format_ARGB32);
  image.fill(QColor(128, 128, 128));
  QPainter painter(&image);
  painter.scale(8, 8);
  QStyleOptionGraphicsItem option;
  item.paint(&painter, &option, nullptr);
  // Painting must be finished before the image is handed to the caller.
  painter.end();
  return image;
}

// Makes the protected hover handlers callable without a scene or mouse. They receive a null event,
// so this works only while they do not read it.
class HoverablePatchCompareItem : public PatchCompareItem {
 public:
  void enter() { hoverEnterEvent(nullptr); }
  void leave() { hoverLeaveEvent(nullptr); }
};

// The hook outlives a test; left set, it would change the condition in tests that rely on the
// default.
struct CompareSourceGuard {
  ~CompareSourceGuard() { WidgetHooks::compareIlluminationMode = nullptr; }
};

}  // namespace

TEST(PatchCompareItem, IsA25UnitSquareThatCarriesItsModelAndRow) {
  AnalysisServices services;
  PatchCompareItem item;
  EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 25, 25));
  EXPECT_TRUE(item.acceptHoverEvents());
  EXPECT_FALSE(item.hasFrame());
  EXPECT_FALSE(item.frameColor().isValid());
  EXPECT_EQ(item.modelRow(), 0);
  EXPECT_FALSE(item.data(PatchCompareItem::kModelDataKey).isValid());

  MeasurementDetailModel model;
  // The model is empty, so row 7 does not exist; the item stores the row as given, without
  // checking it.
  item.setModelRow(&model, nullptr, 7);
  EXPECT_EQ(item.model(), &model);
  EXPECT_EQ(item.modelRow(), 7);
  const QVariant stored = item.data(PatchCompareItem::kModelDataKey);
  // A QVariant returns a stored pointer only for a matching type, so readers depend on this exact
  // pointer type.
  EXPECT_STREQ(stored.typeName(), "MeasurementDetailModel*");
  EXPECT_EQ(stored.value<MeasurementDetailModel*>(), &model);
  EXPECT_EQ(item.data(PatchCompareItem::kRowDataKey).toInt(), 7);
  EXPECT_EQ(PatchCompareItem(40, 40).boundingRect(), QRectF(0, 0, 40, 40));
}

TEST(PatchCompareItem, EachDataSetShowsItsOwnListOfColourSpaces) {
  struct Case {
    const char* name;
    CompareValue a;
    CompareValue b;
    int spaceA;  // the value shown, -1 for white
    int spaceB;
  };
  // A shows Lab and does not fall back to XYZ. B prefers XYZ and takes Lab otherwise. A patch
  // holding both therefore gives space 1 for A but 0 for B.
  const Case cases[] = {
      {"Lab in both", CompareValue::Lab, CompareValue::Lab, 1, 1},
      {"XYZ only: B shows it, A stays white", CompareValue::XyzOnly, CompareValue::XyzOnly, -1, 0},
      {"XYZ before Lab: B takes the first listed it holds", CompareValue::LabAndXyz, CompareValue::LabAndXyz, 1, 0},
      {"no measurement", CompareValue::None, CompareValue::None, -1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CompareTestModel data(compareTestPatch(k.a, eIlluminationM2), compareTestPatch(k.b, eIlluminationM2));
    PatchCompareItem item;
    item.setModelRow(&data.model, nullptr, 0);
    const QColor a = k.spaceA < 0 ? QColor(Qt::white) : compareTestExpected(*data.a, eIlluminationM2, k.spaceA);
    const QColor b = k.spaceB < 0 ? QColor(Qt::white) : compareTestExpected(*data.b, eIlluminationM2, k.spaceB);
    EXPECT_EQ(item.dataSetAColor(), a);
    EXPECT_EQ(item.dataSetBColor(), b);
    // Both patches hold the same values here, so differing colours prove that the choice of space
    // differs.
    if (k.spaceA == 1 && k.spaceB == 0)
      EXPECT_NE(a, b);
  }
}

TEST(PatchCompareItem, CellsWithoutPatchesOrModelsAreWhite) {
  CompareTestModel data(nullptr, nullptr);
  PatchCompareItem item;
  // The cells exist but hold no patch; the calls below add a missing row and a missing model,
  // which must end in white as well.
  item.setModelRow(&data.model, nullptr, 0);
  EXPECT_EQ(item.dataSetAColor(), QColor(Qt::white));
  EXPECT_EQ(item.dataSetBColor(), QColor(Qt::white));
  item.setModelRow(&data.model, nullptr, 5);  // no such row
  EXPECT_EQ(item.dataSetAColor(), QColor(Qt::white));
  item.setModelRow(nullptr, nullptr, 0);
  EXPECT_EQ(item.dataSetBColor(), QColor(Qt::white));
  EXPECT_EQ(MeasurementDetailModel::patchAt(nullptr, QModelIndex()), nullptr);
}

TEST(PatchCompareItem, TheShownConditionIsTheDataSetsOwn) {
  CompareSourceGuard guard;
  CompareTestModel data(compareTestPatch(CompareValue::Lab, eIlluminationM2),
                        compareTestPatch(CompareValue::Lab, eIlluminationM0));
  PatchCompareItem item;
  item.setModelRow(&data.model, nullptr, 0);
  // Without a hook the mode is 2, which matches A's patch measured under M2; B's patch has only M0
  // and stays white.
  EXPECT_EQ(PatchCompareItem::illuminationMode(nullptr, 1), 2);
  EXPECT_NE(item.dataSetAColor(), QColor(Qt::white));
  EXPECT_EQ(item.dataSetBColor(), QColor(Qt::white));
  // Role 1 stands for A, and B gets mode 0. B's colour changes without another setModelRow, so the
  // hook is asked when the colour is read, not when the row is set.
  WidgetHooks::compareIlluminationMode = [](DataAnalysisModel*, int role) { return role == 1 ? 2 : 0; };
  EXPECT_NE(item.dataSetBColor(), QColor(Qt::white));
  EXPECT_EQ(item.dataSetBColor(), compareTestExpected(*data.b, eIlluminationM0, 1));
}

TEST(PatchCompareItem, ADisplaysReadingIsDrawnFromItsColourNotItsSpectrum) {
  CompareSourceGuard guard;
  // A spectrophotometer's reading of a display: its radiance, and the
  // L*a*b* against the display's white.
  auto patch = std::make_unique<KvCT::Patch>();
  auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
  // The 36 samples run from 380 in steps of 10, so the last is at 380 + 35 * 10 = 730. The
  // vector's length has to match the count in the range.
  auto* spectrum = new KvCT::SpectralColorValue(std::vector<double>(36, 0.0004), KvCT::SpectralRange(36, 380, 10),
                                                kCalibrationStandardUnknown);
  spectrum->setEmissive(true);
  // Added ahead of the Lab value, so simply taking the patch's first value would pick the spectrum
  // and fail the test.
  measured->addColorValue(spectrum);
  measured->addColorValue(new KvCT::LabColorValue(55, 60, 40, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
  patch->addMeasuredColor(measured);
  CompareTestModel data(std::move(patch), compareTestPatch(CompareValue::Lab, eIlluminationEmissive));
  WidgetHooks::compareIlluminationMode = [](DataAnalysisModel*, int) { return int(eIlluminationEmissive); };
  PatchCompareItem item;
  item.setModelRow(&data.model, nullptr, 0);
  EXPECT_EQ(item.dataSetAColor(), compareTestExpected(*data.a, eIlluminationEmissive, KvCT::KvCS_Lab));
  EXPECT_EQ(item.dataSetBColor(), compareTestExpected(*data.b, eIlluminationEmissive, KvCT::KvCS_Lab));
}

TEST(PatchCompareItem, PaintsTheDiagonalSplitTheFrameAndTheHoverOutline) {
  auto a = compareTestPatch(CompareValue::Lab, eIlluminationM2);
  auto b = std::make_unique<KvCT::Patch>();
  auto* measured = new KvCT::MeasuredColorValue(eIlluminationM2, nullptr);
  // A Lab value far from A's, since equal halves could not show which side belongs to which data
  // set.
  measured->addColorValue(new KvCT::LabColorValue(60, -50, -30, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
  b->addMeasuredColor(measured);
  CompareTestModel data(std::move(a), std::move(b));
  HoverablePatchCompareItem item;
  item.setModelRow(&data.model, nullptr, 0);
  const QColor colorA = item.dataSetAColor();
  const QColor colorB = item.dataSetBColor();
  ASSERT_NE(colorA, colorB);

  // Scaled by 8: the split square's corners at 21 and 174; the hover outline
  // along 19 and 181 (32 pixels wide), the frame along 7 and 193 (16 wide),
  // the triangles' black edges 8 wide.
  struct Case {
    const char* name;
    bool hovered;
    bool framed;
    QColor ring;  // at the hover outline
    QColor edge;  // at the frame
  };
  const QColor grey(128, 128, 128);
  const QColor frame(255, 200, 0);
  const Case cases[] = {
      {"plain", false, false, grey, grey},
      {"hovered without a frame", true, false, Qt::white, grey},
      {"framed", false, true, grey, frame},
      {"hovered and framed", true, true, frame, frame},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // One item serves all the cases, so frame, frame colour and hover are set anew each time and
    // nothing carries over.
    item.setHasFrame(k.framed);
    item.setFrameColor(k.framed ? frame : QColor());
    if (k.hovered)
      item.enter();
    else
      item.leave();
    EXPECT_EQ(item.isHovered(), k.hovered);
    const QImage image = compareTestPaint(item);
    // The split runs from (21, 174) to (174, 21), where x + y = 195: 300 lies on A's side and 100
    // on B's. Both points also stay clear of the hover outline, whose inner edges are at 35 and
    // 165.
    EXPECT_EQ(image.pixelColor(150, 150), colorA);  // lower right
    EXPECT_EQ(image.pixelColor(50, 50), colorB);    // upper left
    // The outline covers 165 to 197 and the frame begins at 185, so 181 and 183 meet the outline
    // alone. The triangles' black edge ends near 178, which leaves plain grey here when not
    // hovered.
    EXPECT_EQ(image.pixelColor(183, 60), k.ring);
    EXPECT_EQ(image.pixelColor(181, 100), k.ring);
    // Row 199 lies beyond the outline's end at 197, and column 0 before its start at 3, so only
    // the frame can colour these two points.
    EXPECT_EQ(image.pixelColor(100, 199), k.edge);
    EXPECT_EQ(image.pixelColor(0, 100), k.edge);
  }
}
