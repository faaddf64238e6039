#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

class VariableTable;

// Written by hand: Qt has no CSV reader or writer, and the format is small (fields,
// quotes, separators, line ends), so a library would bring more than it saves.
//
// The variable list as CSV for spreadsheet programs: a header row with the
// attribute names of OPC_UA_Server.xml in file order, then one line per variable,
// each value as the editor shows it (check boxes as "Y" or "N"). Fields holding
// the separator, a quote, a line break or outer blanks are quoted, quotes doubled;
// lines end with CR LF; UTF-8.

// Rows 1 to rows of the table, with a UTF-8 byte-order mark in front when asked.
QByteArray variablesToCsv(const VariableTable &table, int rows, QChar separator, bool byteOrderMark);

struct CsvRead
{
    bool ok = false;
    int rows = 0;  // the variables read
    QString error; // what is wrong, naming the line
};

// Fills a reset table from CSV: UTF-8 with or without the byte-order mark, UTF-16
// with it, or else Windows-1252; comma, semicolon or tab (the one the header line
// uses); lines ending in CR LF, LF or CR; columns matched by the header's names,
// each line read as the editor reads a `row` of the file (a missing column gives
// that attribute's default). Refuses, naming the line, a header with an unknown or repeated name, broken quoting, a
// line with another number of fields than the header, and more than 250 variables.
CsvRead readVariablesCsv(const QByteArray &data, VariableTable &table);
