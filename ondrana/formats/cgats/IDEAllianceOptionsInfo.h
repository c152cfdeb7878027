#pragma once
// The job information of a quality-report XML export, as the user typed it in
// the export's options dialog. The printed-on date is the dialog's date in
// Qt's text date format. The options dialog fills it; the field jobId holds
// the print process.

#include <QString>

struct IDEAllianceOptionsInfo {
  QString companyName;
  QString location;
  QString client;
  QString brand;
  QString jobId;
  QString substrate;
  QString printedOn;
  QString description;
};
