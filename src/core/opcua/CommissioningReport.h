#pragma once

#include "core/common/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class LangTable;
class VariableTable;

// The commissioning report: one self-contained HTML file (no outside files, the
// byte map as inline SVG) that an engineer keeps with the plant's papers or
// prints to PDF from a browser. It holds the configuration's name, the date, the
// program version, every communication parameter under its panel and caption, the
// variable list, the byte map with its warnings, the sizes of both banks and the
// parameter bank's checksum as a compile gives them, and the GSDML file name of
// the day.
struct ReportSource
{
    QString configurationName;
    QString configurationFolder;    // ParGen.xml is read from here
    const VariableTable *variables; // the list as shown, saved or not
    const LangTable *texts;         // the current language
    QDateTime when;
};

// The report, or why it cannot be made (ParGen.xml unreadable). The banks are
// compiled aside from the parameter file and the list given, so a list not yet
// saved is reported as it would be compiled; the configuration is not touched.
Result<QByteArray> commissioningReport(const ReportSource &source);

// Writes the report to path (write aside, then replace).
Result<void> writeCommissioningReport(const ReportSource &source, const QString &path);
