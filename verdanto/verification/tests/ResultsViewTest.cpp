// The results view: choosing the set of a group, the two lists and their
// painting, checked on the rendered widget.
#include "VerificationFixture.h"

#include "SkinFixture.h"
#include "VerificationResults.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

using namespace verifytest;

namespace {

using Attributes = QList<QPair<QString, QString>>;

// A group file of sets with the given attributes, read against the patches.
QCGroupPtr groupOf(const QList<Attributes>& sets, const QVector<kvMeasuredPatchPtr>& patches) {
  QDomDocument doc;
  QDomElement root = doc.createElement("Tolerances");
  root.setAttribute("Name", "Std");
  doc.appendChild(root);
  for (const auto& attributes : sets) {
    QDomElement e = doc.createElement("QCDescription");
    for (const auto& a : attributes)
      e.setAttribute(a.first, a.second);
    root.appendChild(e);
  }
  return std::make_shared<QCGroup>(writeTemp("Std.qet", doc.toByteArray()), patches, 4);
}

class ResultsView : public ::testing::Test {
 protected:
  void SetUp() override {
    skin = std::make_unique<skintest::TestSkin>();
    patches = patchesNamed({"B1", "A10", "A2", "A1"});
    const double dE[] = {1, 2.4, 0.5, 3};
    for (int i = 0; i < patches.size(); ++i) {
      setDeltaE(patches[i]->getDelta(), dE[i]);
      patches[i]->getDelta()->DeltaH = dE[i] / 2;
      patches[i]->getDelta()->SimulationColor = {QColor(10, 200, 30), QColor(250, 20, 120)};
    }
    view = std::make_unique<VerificationResults>();
    QObject::connect(view.get(), &VerificationResults::ResultsRefreshed, [this] { ++refreshes; });
  }
  QString cell(kvListBox* list, int row, int column) {
    auto* item = list->item(row, column);
    return item ? item->text() : QString("<none>");
  }
  int tag(int row, int column) {
    auto* item = view->BasicResults()->item(row, column);
    return item ? item->data(VerificationResults::kTagRole).toInt() : -1;
  }
  QStringList headings(kvListBox* list) {
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c)
      out << list->horizontalHeaderItem(c)->text();
    return out;
  }
  std::unique_ptr<skintest::TestSkin> skin;
  QVector<kvMeasuredPatchPtr> patches;
  std::unique_ptr<VerificationResults> view;
  int refreshes = 0;
};

TEST_F(ResultsView, NoGroupShowsNA) {
  view->SetTargetGroup(nullptr);
  EXPECT_EQ(view->TargetName()->text(), "NA");
  EXPECT_EQ(view->BasicResults()->rowCount(), 0);
  EXPECT_EQ(view->PatchResults()->rowCount(), 0);
  EXPECT_TRUE(view->pmQCGroup()->isHidden());
  EXPECT_EQ(view->pmQCGroup()->ListCount(), 0);
  EXPECT_EQ(view->q, nullptr);
  EXPECT_EQ(view->getQCGroup(), nullptr);
  EXPECT_EQ(refreshes, 1);
  // An empty group too.
  view->SetTargetGroup(groupOf({}, patches));
  EXPECT_EQ(view->TargetName()->text(), "NA");
  EXPECT_EQ(view->pmQCGroup()->ListCount(), 0);
}

TEST_F(ResultsView, ChoosingTheSetOfAGroup) {
  const auto one = groupOf({{{"GroupName", "Only"}, {"MaximumDeltaE", "5"}}}, patches);
  view->SetTargetGroup(one);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(view->pmQCGroup()->isHidden());
  EXPECT_EQ(view->pmQCGroup()->ListCount(), 1);
  EXPECT_EQ(view->q, one->fetchQC(0));
  EXPECT_EQ(view->TargetName()->text(), "Std");
  EXPECT_EQ(view->getQCGroup(), one);

  const auto three = groupOf({{{"GroupName", "G0"}}, {{"GroupName", "G1"}}, {{"GroupName", "G2"}}}, patches);
  const std::pair<int64_t, int64_t> cases[] = {{2, 2}, {-1, 0}, {3, 0}, {1, 1}};
  for (const auto& c : cases) {
    refreshes = 0;
    view->validationSetToDisplay = c.first;
    view->SetTargetGroup(three);
    EXPECT_EQ(refreshes, 1) << c.first;
    EXPECT_FALSE(view->pmQCGroup()->isHidden());
    EXPECT_EQ(view->pmQCGroup()->ListIndex(), c.second);
    EXPECT_EQ(view->pmQCGroup()->List(c.second), QString("G%1").arg(c.second));
    EXPECT_EQ(view->q, three->fetchQC(c.second)) << c.first;
    EXPECT_EQ(view->validationSetToDisplay, c.first);
  }
  refreshes = 0;
  view->pmQCGroup()->setListIndex(0);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(view->q, three->fetchQC(0));
}

TEST_F(ResultsView, SummaryColumnsPerLevel) {
  struct Case {
    QString setNames;
    QStringList headings;
  };
  const Case cases[] = {{"", {"Test", "Tolerance", "Actual"}},
                        {"A,,C", {"Test", "A", "Tolerance", "C", "Actual"}},
                        {"Gold,Silver", {"Test", "Gold", "Silver", "Actual"}}};
  for (const auto& c : cases) {
    view->SetTargetGroup(groupOf({{{"ToleranceSetNames", c.setNames}, {"MaximumDeltaE", "9"}}}, patches));
    EXPECT_EQ(headings(view->BasicResults()), c.headings);
    EXPECT_FALSE(view->BasicResults()->horizontalHeader()->sectionsClickable());
  }
}

TEST_F(ResultsView, SummaryRowsAndStatusCodes) {
  // Largest ΔE 3, mean 1.725, paper (C21) missing from this chart.
  view->SetTargetGroup(groupOf({{{"ToleranceSetNames", "A,B,C"},
                                 {"MaximumDeltaE", "1,2,3"},    // fails A and B, passes C
                                 {"AverageDeltaE", "1,1.5,1.6"},  // fails all
                                 {"MaximumDeltaCh", "4,4,4"},    // passes A
                                 {"AllPatchesQuantile", "9,9,9,0.95"},
                                 {"InGamutPatchesQuantile", "9,9,9,0.57"},
                                 {"InGamutIDs", "A1,A2"},
                                 {"PrimaryDeltaE", "0,1,1"},     // not judged at A, fails B and C
                                 {"PaperDeltaH", "5"}}},         // no paper patch: no row
                               patches));
  auto* list = view->BasicResults();
  ASSERT_EQ(list->rowCount(), 6);
  struct Row {
    QStringList texts;
    QVector<int> tags;
  };
  const Row rows[] = {
      {{"Max Delta E", "1", "2", "3", "3.00"}, {10, 10, 11, 20}},
      {{"Avg Delta E", "1", "1.5", "1.6", "1.73"}, {10, 10, 10, 10}},
      {{"Primary Delta E", "0", "1", "1", "3.00"}, {0, 10, 10, 10}},
      {{"Max Delta E for 95% of patches", "9", "9", "9", "2.91"}, {11, 11, 11, 11}},
      {{"Max Delta E for 57% of select patches", "9", "9", "9", "1.92"}, {11, 11, 11, 11}},
      {{"Max Delta Ch", "4", "4", "4", ".00"}, {11, 11, 11, 11}},
  };
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(cell(list, r, c), rows[r].texts[c]) << r << "," << c;
    for (int c = 1; c < 5; ++c)
      EXPECT_EQ(tag(r, c), rows[r].tags[c - 1]) << r << "," << c;
  }
  EXPECT_EQ(view->stDeltaEMethod()->text(), "Delta E Method: Delta E 76");
}

TEST_F(ResultsView, ATestFailedWhereverItIsJudgedShowsAsAFailure) {
  // The largest ΔE is 3. A level without a tolerance for the test neither
  // passes nor fails it, and keeps the list's colours (no tag: 0, no cell: -1).
  struct Case {
    const char* setNames;
    const char* list;
    QStringList texts;  // the level columns, then Actual
    QVector<int> tags;
  };
  const Case cases[] = {
      {"A,B", "1", {"1", "<none>", "3.00"}, {10, -1, 10}},
      {"A,B", "1,0", {"1", "0", "3.00"}, {10, 0, 10}},
      {"A,B", "0,2", {"0", "2", "3.00"}, {0, 10, 10}},
      {"A,B", "0,5", {"0", "5", "3.00"}, {0, 11, 11}},
      {"A,B,C", "1,0,4", {"1", "0", "4", "3.00"}, {10, 0, 11, 20}},
      {"A,B,C", "4,0,9", {"4", "0", "9", "3.00"}, {11, 11, 11, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    view->SetTargetGroup(groupOf({{{"ToleranceSetNames", c.setNames}, {"MaximumDeltaE", c.list}}}, patches));
    ASSERT_EQ(view->BasicResults()->rowCount(), 1);
    EXPECT_EQ(cell(view->BasicResults(), 0, 0), "Max Delta E");
    for (int k = 0; k < c.texts.size(); ++k) {
      EXPECT_EQ(cell(view->BasicResults(), 0, k + 1), c.texts[k]) << k;
      EXPECT_EQ(tag(0, k + 1), c.tags[k]) << k;
    }
  }
  // Judged at no level: no row.
  view->SetTargetGroup(groupOf({{{"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "0,0"}}}, patches));
  EXPECT_EQ(view->BasicResults()->rowCount(), 0);
}

TEST_F(ResultsView, ActualTexts) {
  struct Case {
    Attributes attributes;
    QString actual;
  };
  const Case cases[] = {
      {{{"MaximumDeltaE", "9"}, {"RoundingDeltaE", "True"}, {"DeltaEMethod", "3"}}, "3"},
      {{{"AverageDeltaE", "9"}, {"RoundingDeltaE", "True"}}, "2"},
      {{{"AverageDeltaE", "9"}}, "1.73"},
      {{{"PrimaryDeltaH", "9"}, {"PrimaryIDs", "A10"}, {"RoundingDeltaE", "True"}}, "1.20"},
      {{{"PrimaryDeltaE", "9"}, {"PrimaryIDs", "A2"}}, ".50"},
  };
  for (const auto& c : cases) {
    view->SetTargetGroup(groupOf({c.attributes}, patches));
    ASSERT_EQ(view->BasicResults()->rowCount(), 1);
    EXPECT_EQ(cell(view->BasicResults(), 0, 2), c.actual);
  }
  view->SetTargetGroup(groupOf({{{"DeltaEMethod", "7"}}}, patches));
  EXPECT_EQ(view->stDeltaEMethod()->text(), "Delta E Method: ");
  EXPECT_EQ(cell(view->PatchResults(), 0, 1), ".00");
}

TEST_F(ResultsView, PatchListInRowOrder) {
  view->SetTargetGroup(groupOf({{{"PaperIDs", "A1"}, {"InGamutIDs", "A1,A2"}}}, patches));
  auto* list = view->PatchResults();
  ASSERT_EQ(list->rowCount(), 4);
  const QStringList names{"A1", "A2", "A10", "B1"};
  const QStringList dE{"3.00", ".50", "2.40", "1.00"};
  const QStringList dH{"1.50", ".25", "1.20", ".50"};
  const QStringList types{"Paper Primary *", "*", "", ""};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(cell(list, r, 0), names[r]);
    EXPECT_EQ(cell(list, r, 1), dE[r]);
    EXPECT_EQ(cell(list, r, 2), dH[r]);
    EXPECT_EQ(cell(list, r, 3), types[r]);
    EXPECT_EQ(list->item(r, 0)->data(VerificationResults::kRowTagRole).value<DeltasPtr>(),
              deltasOf(patches, names[r]));
    const QImage swatch = list->item(r, 0)->data(VerificationResults::kTagRole).value<QImage>();
    EXPECT_EQ(swatch.size(), QSize(24, 24));
  }
  EXPECT_EQ(headings(list), QStringList({"Patch", "Delta E", "Delta H", "Type"}));
  // Delta H is the CIELAB hue difference whatever the Delta E formula: its
  // heading says so where the user points at it.
  EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString::fromUtf8("\u0394H*ab"));
}

TEST_F(ResultsView, Swatch) {
  Deltas d("A1");
  d.SimulationColor = {QColor(10, 200, 30), QColor(250, 20, 120)};
  const QImage s = VerificationResults::swatch(d);
  EXPECT_EQ(s.pixelColor(0, 0), QColor(0, 0, 0));      // outline
  EXPECT_EQ(s.pixelColor(23, 12), QColor(0, 0, 0));
  EXPECT_EQ(s.pixelColor(18, 4), QColor(250, 20, 120));  // above the diagonal: measured
  EXPECT_EQ(s.pixelColor(4, 18), QColor(10, 200, 30));    // below: reference
}

TEST_F(ResultsView, PaintingOnTheRenderedLists) {
  view->resize(610, 400);
  view->show();
  view->SetTargetGroup(groupOf({{{"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "1,3"}, {"AverageDeltaE", "9,9"}}},
                               patches));
  QApplication::processEvents();
  auto* summary = view->BasicResults();
  ASSERT_EQ(summary->rowCount(), 2);
  const QImage shot = summary->viewport()->grab().toImage();
  const auto colourAt = [&](int row, int column) {
    const QRect r = summary->visualItemRect(summary->item(row, column));
    return shot.pixelColor(r.right() - 1, r.center().y());
  };
  EXPECT_EQ(colourAt(0, 1), QColor(255, 0, 0));
  EXPECT_EQ(colourAt(0, 2), QColor(0, 192, 0));
  EXPECT_EQ(colourAt(0, 3), QColor(192, 192, 0));
  EXPECT_EQ(colourAt(1, 1), QColor(0, 192, 0));
  EXPECT_EQ(colourAt(1, 3), QColor(0, 192, 0));
  // The test names and the empty rows below keep the list's colour.
  EXPECT_EQ(colourAt(0, 0), kvListBox::backColor);
  const QRect last = summary->visualItemRect(summary->item(1, 1));
  EXPECT_EQ(shot.pixelColor(last.right() - 1, last.bottom() + 9), kvListBox::backColor);

  auto* patchList = view->PatchResults();
  const QImage rows = patchList->viewport()->grab().toImage();
  const QRect first = patchList->visualItemRect(patchList->item(0, 0));
  // The swatch at x 3, y 2 of the cell: outline, then the reference colour.
  EXPECT_EQ(rows.pixelColor(first.left() + 3, first.top() + 2), QColor(0, 0, 0));
  EXPECT_EQ(rows.pixelColor(first.left() + 7, first.top() + 20), QColor(10, 200, 30));
  EXPECT_EQ(rows.pixelColor(first.left() + 22, first.top() + 6), QColor(250, 20, 120));
  EXPECT_NE(rows.pixelColor(first.left() + 2, first.top() + 2), QColor(0, 0, 0));
  // The name is drawn from x 32 on, in the list's text colour.
  bool textAfterSwatch = false, textBeforeSwatchEnd = false;
  for (int x = first.left() + 28; x < first.left() + 60; ++x)
    for (int y = first.top(); y <= first.bottom(); ++y) {
      const bool ink = rows.pixelColor(x, y).blue() > 120 && rows.pixelColor(x, y).red() < 60;
      if (ink && x >= first.left() + 32)
        textAfterSwatch = true;
      if (ink && x < first.left() + 32)
        textBeforeSwatchEnd = true;
    }
  EXPECT_TRUE(textAfterSwatch);
  EXPECT_FALSE(textBeforeSwatchEnd);
}

} // namespace

// Three levels with long names (the North American standard's): every
// heading shows whole, the test column gives up what they need, and the
// columns still fill the list.
TEST_F(ResultsView, EveryLevelsHeadingShowsWhole) {
  view->resize(617, 454);
  view->show();
  view->SetTargetGroup(groupOf({{{"ToleranceSetNames", "Strict,Standard,Relaxed"}, {"MaximumDeltaE", "3,5,8"}}},
                               patches));
  kvListBox* list = view->BasicResults();
  ASSERT_EQ(headings(list), (QStringList{"Test", "Strict", "Standard", "Relaxed", "Actual"}));
  const QFontMetrics metrics(list->horizontalHeader()->font());
  int total = 0;
  for (int c = 0; c < list->columnCount(); ++c) {
    total += list->columnWidth(c);
    if (c > 0)
      EXPECT_GT(list->columnWidth(c), metrics.horizontalAdvance(headings(list)[c]) + 6) << headings(list)[c].toStdString();
  }
  const int room = list->contentsRect().width() -
                   (list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? list->verticalScrollBar()->sizeHint().width() : 0);
  EXPECT_NEAR(total, room, list->columnCount());
  // The test names still have the larger part.
  EXPECT_GT(list->columnWidth(0), room / 3);
}

// Widths come from the lists' own sizes, so a view that was never shown (as
// when a page builds it ahead of time) has full columns, not slivers.
TEST_F(ResultsView, ColumnsFillTheListsBeforeTheyAreShown) {
  view->SetTargetGroup(groupOf({{{"Name", "Set 1"}, {"MaxDeltaE", "2,3"}}}, patches));
  ASSERT_FALSE(view->isVisible());
  for (auto [list, share] : {std::pair{view->BasicResults(), 0.5}, std::pair{view->PatchResults(), 0.4}}) {
    ASSERT_GE(list->columnCount(), 2);
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c)
      total += list->columnWidth(c);
    const int room = list->contentsRect().width() -
                     (list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? list->verticalScrollBar()->sizeHint().width() : 0);
    EXPECT_NEAR(total, room, list->columnCount()) << list->objectName().toStdString();
    EXPECT_NEAR(list->columnWidth(0), room * share, 1) << list->objectName().toStdString();
  }
}

// The North American standard's set on its 72-patch chart: more tests than
// the summary shows at once, so its scroll bar comes up, and still every
// heading, "Actual" last, shows whole inside the list.
TEST_F(ResultsView, TheHeadingsShowWholeBesideTheScrollBar) {
  const Attributes northAmerican = {
      {"Name", "Coated Offset NA"},      {"GroupName", "Press check"},      {"RoundingDeltaE", "True"},
      {"DeltaEMethod", "3"},             {"ToleranceSetNames", "Strict,Standard,Relaxed"},
      {"AllPatchesQuantile", "3,4,5,0.95"}, {"MaximumDeltaE", "4,5,6"},  {"AverageDeltaE", "1,2,3"},
      {"PrimaryDeltaE", "2,3,5"},        {"PaperDeltaH", "1,2,3"},          {"ComposedGreyDeltaH", "1.5,2.5,3.5"},
      {"ComposedGreyAveDeltaCh", "1,2,3"}};
  // As the verification page does it: the group handed over, then the page
  // shown, when the lists take the skin's font.
  view->resize(577, 420);
  view->SetTargetGroup(groupOf({northAmerican}, chart72()));
  view->show();
  QApplication::processEvents();
  kvListBox* list = view->BasicResults();
  ASSERT_EQ(list->rowCount(), 7);
  ASSERT_TRUE(list->verticalScrollBar()->isVisible());
  QHeaderView* header = list->horizontalHeader();
  int total = 0;
  for (int c = 0; c < list->columnCount(); ++c) {
    total += list->columnWidth(c);
    if (c > 0)
      EXPECT_GE(list->columnWidth(c), header->sectionSizeHint(c)) << headings(list)[c].toStdString();
  }
  EXPECT_LE(total, list->viewport()->width());
  EXPECT_GT(list->columnWidth(0), list->viewport()->width() / 3);
}
