#pragma once
// The G7 patch names of the control charts of 54, 300, 1617 and 1650
// samples by the names the CGATS and QA code use; the tables are the
// settings' grey-balance targets (BaseSettings::g7GreyTargets54 and so on).
// Key: the patch's C, M, Y and K with two decimals, joined by ","
// ("50.00,40.00,40.00,0.00"); value: its name and G7 type joined by ","
// ("C50 M40 Y40 K0,G7_HR").

#include <QMap>
#include <QString>

const QMap<QString, QString>& g7PatchNames54();
const QMap<QString, QString>& g7PatchNames300();
const QMap<QString, QString>& g7PatchNames1617();
const QMap<QString, QString>& g7PatchNames1650();
