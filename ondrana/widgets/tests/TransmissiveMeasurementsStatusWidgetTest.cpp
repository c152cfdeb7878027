/*
 * Checks one status row made of a picture, a text and a "Measure Again" button, driven by calls
 * such as setNotMeasured, setCurrent and setDone. The fixture shows a fresh row and reads its
 * parts through form(). Some calls change only a few of the parts, so what is seen also depends on
 * the calls before. A separate test puts the row into a narrow column and measures text contrast
 * and geometry after a real layout.
 */
#include "widgets/TransmissiveMeasurementsStatusWidget.h"

#include "ui_TransmissiveMeasurementsStatusWidget.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

const char* const kPending = ":/Transmissive/MeasureRowArrow.png";
const char* const kCurrent = ":/Transmissive/MeasureRowArrow_Done.png";
const char* const kDone = ":/Transmissive/MeasureRow_Good.png";

QImage image(const char* path) { return QPixmap(QString::fromLatin1(path)).toImage(); }

QImage shown(const TransmissiveMeasurementsStatusWidget& row) {
  return row.form().iconLabel->pixmap(Qt::ReturnByValue).toImage();
}

class StatusRow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A picture that fails to load gives a null image, and two of those compare equal; a fatal
    // failure here makes gtest skip the test body.
    for (const char* path : {kPending, kCurrent, kDone}) ASSERT_FALSE(image(path).isNull()) << path;
    row.show();
  }
  TransmissiveMeasurementsStatusWidget row;
  // Refers into row, so row has to be declared first.
  Ui::TransmissiveMeasurementsStatusForm& ui = row.form();
};

}  // namespace

TEST_F(StatusRow, FormAtStart) {
  EXPECT_EQ(row.objectName(), QStringLiteral("TransmissiveMeasurementsStatusForm"));
  EXPECT_EQ(row.windowTitle(), QStringLiteral("Form"));
  EXPECT_EQ(ui.iconLabel->text(), QStringLiteral("R"));
  EXPECT_EQ(ui.textLabel->text(), QStringLiteral("Light box surface (LIGHT OFF)"));
  EXPECT_EQ(ui.textLabel->styleSheet(), QStringLiteral("color: gray"));
  EXPECT_TRUE(ui.textLabel->wordWrap());
  EXPECT_EQ(ui.measureAgainBtn->text(), QStringLiteral("Measure Again"));
  EXPECT_EQ(ui.measureAgainBtn->styleSheet(), QStringLiteral("btn_measure_again"));
  EXPECT_TRUE(row.isMeasureAgainVisible());
}

// Each state call sets picture, picture enabling, text colour and button as
// the table of states says.
TEST_F(StatusRow, States) {
  row.setPictures(QString::fromLatin1(kPending), QString::fromLatin1(kCurrent), QString::fromLatin1(kDone));
  struct Step {
    std::function<void()> call;
    const char* picture;
    bool iconEnabled;
    const char* textStyle;
    bool button;
  };
  // The rows run on the same widget in this order. setDone leaves the icon's enabling as it finds
  // it: true in the first row, false in the fifth, after setDisabled turned it off. setDisabled in
  // turn keeps the button shown, and showPendingPicture changes the picture alone, so the text
  // stays black from setCurrent.
  const Step steps[] = {
      {[&] { row.setDone(true); }, kDone, true, "color: black", true},
      {[&] { row.setDisabled(); }, kPending, false, "color: gray", true},
      {[&] { row.setNotMeasured(); }, kPending, false, "color: gray", false},
      {[&] { row.setCurrent(); }, kCurrent, false, "color: black", false},
      {[&] { row.setDone(true); }, kDone, false, "color: black", true},
      {[&] { row.setDone(false); }, kPending, false, "color: gray", false},
      {[&] { row.setCurrent(); }, kCurrent, false, "color: black", false},
      {[&] { row.showPendingPicture(); }, kPending, false, "color: black", false},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    s.call();
    EXPECT_EQ(shown(row), image(s.picture));
    EXPECT_EQ(ui.iconLabel->isEnabled(), s.iconEnabled);
    EXPECT_EQ(ui.textLabel->styleSheet(), QString::fromLatin1(s.textStyle));
    EXPECT_EQ(row.isMeasureAgainVisible(), s.button);
  }
}

TEST_F(StatusRow, PicturesAndText) {
  // Before any picture: an empty picture, and the placeholder gone.
  row.setCurrent();
  EXPECT_TRUE(ui.iconLabel->pixmap(Qt::ReturnByValue).isNull());
  EXPECT_TRUE(ui.iconLabel->text().isEmpty());
  row.setPictures(QString::fromLatin1(kPending), QString::fromLatin1(kCurrent), QString::fromLatin1(kDone));
  // An empty path keeps that picture; the others are replaced.
  row.setPictures(QString::fromLatin1(kDone), QString(), QString::fromLatin1(kPending));
  // Pending and done have swapped pictures by now, so setNotMeasured must show kDone and
  // setDone(true) kPending.
  row.setCurrent();
  EXPECT_EQ(shown(row), image(kCurrent));
  row.setNotMeasured();
  EXPECT_EQ(shown(row), image(kDone));
  row.setDone(true);
  EXPECT_EQ(shown(row), image(kPending));
  row.setStatusText(QStringLiteral("Light box measurement (light on)"));
  EXPECT_EQ(row.statusText(), QStringLiteral("Light box measurement (light on)"));
  // A picture that does not load leaves the label empty.
  row.setPictures(QStringLiteral(":/no/such.png"), QString(), QString());
  row.setNotMeasured();
  EXPECT_TRUE(ui.iconLabel->pixmap(Qt::ReturnByValue).isNull());
}

TEST_F(StatusRow, EveryClickIsReported) {
  row.setDone(true);
  QSignalSpy clicked(&row, &TransmissiveMeasurementsStatusWidget::sgMeasurementsStatusBtnClicked);
  ui.measureAgainBtn->click();
  ui.measureAgainBtn->click();
  EXPECT_EQ(clicked.count(), 2);
}

// On the film pages' light panels, in a column as narrow as the table's spot
// page: the text in a colour that stands out from the panel, wrapped whole
// within its label, and the whole of "Measure Again" beside it, not over it.
TEST(StatusRowInAColumn, ReadableAndWholeBesideMeasureAgain) {
  QWidget column;
  // A sheet without a selector also reaches the child widgets, so the row's text lies on this
  // near-white panel as well.
  column.setStyleSheet(QStringLiteral("background-color: rgb(250, 250, 250);"));
  auto* layout = new QVBoxLayout(&column);
  auto* row = new TransmissiveMeasurementsStatusWidget(&column);
  layout->addWidget(row);
  row->setUpMeasurementRow(QStringLiteral("Substrate measurement (without light box)"));
  column.setFixedWidth(380);
  column.show();
  // Wrapped in std::function because a braced list needs one type and each lambda has its own.
  for (const auto& state : {std::function<void()>([&] { row->setNotMeasured(); }),
                            std::function<void()>([&] { row->setCurrent(); }),
                            std::function<void()>([&] { row->setDone(true); })}) {
    state();
    // The width is fixed, so this fits the height to the wrapped text; running the events lets the
    // layout settle before sizes are read.
    column.adjustSize();
    QApplication::processEvents();
    QLabel* text = row->form().textLabel;
    QPushButton* again = row->form().measureAgainBtn;
    const QColor ink = text->palette().color(QPalette::WindowText);
    // The panel's lightness is 250; gray at 128 is 122 away and black 250, both above 90.
    EXPECT_GT(std::abs(ink.lightness() - QColor(250, 250, 250).lightness()), 90) << ink.name().toStdString();
    // A label lower than this would cut off part of the wrapped text.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_LE(text->geometry().right(), row->width());
    if (!again->isHidden()) {
      EXPECT_GE(again->width(), again->fontMetrics().horizontalAdvance(again->text()) + 20);
      // right() is the last pixel inside the label, so the strict comparison rules out even one
      // shared pixel column.
      EXPECT_GT(again->geometry().left(), text->geometry().right());
      EXPECT_LE(again->geometry().right(), row->width());
    }
  }
}
