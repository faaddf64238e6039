#pragma once

// Names for the entries of the language table that the code uses. The numbers are
// fixed: language files address entries by number, so an entry never moves. The
// table is divided into blocks of 100, one per form or topic; each block has its
// own namespace here, in the order of the table. A new text takes a free entry of
// its form's block and gets its name here before any code uses it.
//
//     state.tr(Text::NewProject::NameNotValid)
namespace Text {

// The variable editor's byte map, its CSV buttons and the commissioning report.
namespace ByteMap {
inline constexpr int Button = 1450;
inline constexpr int ButtonHint = 1451;
inline constexpr int ImportCsv = 1452;
inline constexpr int ImportCsvHint = 1453;
inline constexpr int ExportCsv = 1454;
inline constexpr int ExportCsvHint = 1455;
inline constexpr int Title = 1456;
inline constexpr int ReadWriteArea = 1457; // %1: the area's bytes
inline constexpr int ReadOnlyArea = 1458;  // %1: the area's bytes
inline constexpr int Warnings = 1459;
inline constexpr int NoWarnings = 1460;
inline constexpr int SaveReport = 1461;
inline constexpr int SaveReportHint = 1462;
inline constexpr int Close = 1463;
inline constexpr int CsvFiles = 1464;
inline constexpr int OverlapBytes = 1465;   // %1..%2 bytes, %3 and %4 rows
inline constexpr int OverlapBit = 1466;     // %1 bit, %2 byte, %3 and %4 rows
inline constexpr int PastAreaEnd = 1467;    // %1 row, %2 last byte, %3 the area's last byte
inline constexpr int ZeroLength = 1468;     // %1 row
inline constexpr int WrongLength = 1469;    // %1 row, %2 length, %3 type, %4 the type's length
inline constexpr int BitOutOfRange = 1470;  // %1 row, %2 bit
inline constexpr int BitOnOtherType = 1471; // %1 row, %2 bit, %3 type
inline constexpr int SwapOnByte = 1472;     // %1 row, %2 type
inline constexpr int EmptyName = 1473;      // %1 row
inline constexpr int RepeatedName = 1474;   // %1 name, %2 the rows
inline constexpr int RowN = 1475;           // %1 row
inline constexpr int UnknownType = 1476;    // %1 row, %2 type
inline constexpr int ReportTitle = 1477;
inline constexpr int Configuration = 1478;
inline constexpr int Date = 1479;
inline constexpr int ProgramVersion = 1480;
inline constexpr int CommunicationParameters = 1481;
inline constexpr int Variables = 1482;
inline constexpr int Map = 1483;
inline constexpr int DeviceImage = 1484;
inline constexpr int ParameterBank = 1485;
inline constexpr int VariableBank = 1486;
inline constexpr int BytesAndChecksum = 1487; // %1 bytes, %2 checksum
inline constexpr int Bytes = 1488;            // %1 bytes
inline constexpr int GsdmlFileName = 1489;
inline constexpr int NotCompiled = 1490; // %1 why
inline constexpr int Yes = 1491;
inline constexpr int No = 1492;
inline constexpr int NotDrawn = 1493; // %1 the last byte drawn
inline constexpr int HtmlFiles = 1494;
inline constexpr int ReportFooter = 1495;
inline constexpr int OverlapByte = 1496; // %1 byte, %2 and %3 rows
} // namespace ByteMap

} // namespace Text
