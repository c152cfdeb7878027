#pragma once
// The one dark look of the information and settings windows' tables.

#include <QString>

// headerPointSize is the text size of the header sections (14 pt; the hidden
// messages window uses 12).
inline QString darkTableStyle(int headerPointSize = 14) {
  return QStringLiteral(
             "QWidget{background-color: rgb(60, 60, 60); color: rgb(255, 255, 255);}"
             "QTableWidget{background-color: rgb(40, 40, 40); alternate-background-color: rgb(50, 50, 50);"
             " gridline-color: rgb(90, 90, 90); color: rgb(230, 230, 230);"
             " selection-background-color: rgb(30, 144, 255); selection-color: rgb(255, 255, 255);}"
             "QHeaderView::section{background-color: rgb(80, 80, 80); color: rgb(255, 255, 255);"
             " font-size: %1pt; padding: 4px; border: 1px solid rgb(100, 100, 100);}"
             "QTableCornerButton::section{background-color: rgb(80, 80, 80); border: 1px solid rgb(100, 100, 100);}"
             "QPushButton{background-color: rgb(90, 90, 90); color: rgb(255, 255, 255);"
             " border: 1px solid rgb(120, 120, 120); padding: 4px 12px;}"
             "QPushButton:hover{background-color: rgb(110, 110, 110);}")
      .arg(headerPointSize);
}
