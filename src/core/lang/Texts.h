#pragma once

// Names for the entries of the language table that the code uses. The numbers are
// fixed: language files address entries by number, so an entry never moves. The
// table is divided into blocks of 100, one per form or topic; each block has its
// own namespace here, in the order of the table. A new text takes a free entry of
// its form's block and gets its name here before any code uses it.
//
//     state.tr(Text::NewProject::FolderExists)
//
// Where a row of four byte fields has one hint per byte, or a group of four values
// one message per value, the four entries follow each other; the names ending in 1
// to 4 say so, and code may step from the first one.
namespace Text {

// 0-99: the main window, and the messages of the bank compiler.
namespace Main {
inline constexpr int Begin = 0;
inline constexpr int Step1 = 1;
inline constexpr int Step2 = 2;
inline constexpr int Step3 = 3;
inline constexpr int Step4 = 4;
inline constexpr int Step5 = 5;
inline constexpr int NoConfiguration = 9;        // "None Configuration Opened "
inline constexpr int NoConfigurationAdvice = 10; // "Use Step1 to open or create new configuration"
inline constexpr int OpenedConfiguration = 11;   // followed by the configuration's name
inline constexpr int InformationHint = 12;
inline constexpr int OptionsHint = 13;
inline constexpr int CloseHint = 14;
inline constexpr int NewConfiguration = 15;
inline constexpr int OpenConfiguration = 16;
inline constexpr int UpdateDevice = 17;
inline constexpr int ProjectNotValid = 18;
inline constexpr int NewVersionLink = 19;
inline constexpr int SetCommunication = 20;
inline constexpr int OpcUaAccess = 21;
inline constexpr int NewConfigurationHint = 22;
inline constexpr int OpenConfigurationHint = 23;
inline constexpr int SetCommunicationHint = 24;
inline constexpr int OpcUaAccessHint = 25;
inline constexpr int UpdateDeviceHint = 26;
// The bank compiler's messages.
inline constexpr int VariableBankTooLarge = 27; // %1 to %6: sizes and counts
inline constexpr int NotAVariableList = 28;     // %1: the file
inline constexpr int NoVariablesElement = 29;   // %1: the file
inline constexpr int NoActiveConfiguration = 30;
inline constexpr int ProfinetXml = 55;
inline constexpr int ProfinetXmlHint = 56;
} // namespace Main

// 100-199: the new-configuration dialog.
namespace NewProject {
inline constexpr int Caption = 100;
inline constexpr int Description = 101;
inline constexpr int NameLabel = 102;
inline constexpr int Ok = 103;
inline constexpr int Cancel = 104;
inline constexpr int FolderNotCreated = 105; // the folder cannot be made, or lies outside PROJECTS
inline constexpr int FolderExists = 106;
inline constexpr int NameEmpty = 107;
inline constexpr int NameHint = 108;
inline constexpr int OkHint = 109;
inline constexpr int CancelHint = 110;
} // namespace NewProject

// 200-299: the open-configuration dialog.
namespace OpenConf {
inline constexpr int Caption = 200;
inline constexpr int Description = 201;
inline constexpr int ListLabel = 202;
inline constexpr int Ok = 203;
inline constexpr int Cancel = 204;
inline constexpr int ListHint = 205;
inline constexpr int OkHint = 206;
inline constexpr int CancelHint = 207;
} // namespace OpenConf

// 300-399: the options dialog.
namespace Options {
inline constexpr int Caption = 300;
inline constexpr int Description = 301;
inline constexpr int LanguageTab = 302;
inline constexpr int ConnectionTab = 303;
inline constexpr int SelectedLanguage = 304; // followed by the language's name
inline constexpr int Page = 305;             // "Page ", the page, PageOf, the page count
inline constexpr int PageOf = 306;
inline constexpr int Previous = 307;
inline constexpr int Next = 308;
inline constexpr int EnableInternet = 309;
inline constexpr int CheckAtStart = 310;
inline constexpr int CheckNow = 311;
inline constexpr int Ok = 312;
inline constexpr int Cancel = 313;
inline constexpr int NewVersionLink = 314;
inline constexpr int NoUpdate = 315;
// The question before a language change: ChangeLanguageFrom, the language in use,
// ChangeLanguageTo, the chosen language, ChangeLanguageEnd.
inline constexpr int ChangeLanguageFrom = 316;
inline constexpr int ChangeLanguageTo = 317;
inline constexpr int ChangeLanguageEnd = 318;
inline constexpr int SettingsTab = 319;
inline constexpr int EnterJumps = 320;
inline constexpr int DoubleClickAutoSize = 321;
} // namespace Options

// 400-1199: the communication parameter editor and its data check.
namespace Comm {
inline constexpr int Caption = 400;
inline constexpr int Description = 401;
inline constexpr int Ok = 402;
inline constexpr int Cancel = 403;
inline constexpr int OkHint = 404;
inline constexpr int CancelHint = 405;

// OPC UA Server panel.
inline constexpr int OpcUaPanel = 406;
inline constexpr int OpcUaIp = 407;
inline constexpr int OpcUaIpHint1 = 408;
inline constexpr int OpcUaIpHint2 = 409;
inline constexpr int OpcUaIpHint3 = 410;
inline constexpr int OpcUaIpHint4 = 411;
inline constexpr int OpcUaMask = 412;
inline constexpr int OpcUaMaskHint1 = 413;
inline constexpr int OpcUaMaskHint2 = 414;
inline constexpr int OpcUaMaskHint3 = 415;
inline constexpr int OpcUaMaskHint4 = 416;
inline constexpr int OpcUaGateway = 417;
inline constexpr int OpcUaGatewayHint = 418;
inline constexpr int OpcUaGatewayHint1 = 419;
inline constexpr int OpcUaGatewayHint2 = 420;
inline constexpr int OpcUaGatewayHint3 = 421;
inline constexpr int OpcUaGatewayHint4 = 422;
inline constexpr int OpcUaPort = 1134;
inline constexpr int OpcUaPortHint = 1135;
inline constexpr int ResetInactivity = 1178;
inline constexpr int ResetInactivityHint = 1179;

// NTP panel.
inline constexpr int NtpPanel = 564;
inline constexpr int NtpServerUrl = 565;
inline constexpr int NtpServerUrlHint = 566;
inline constexpr int NtpPollTime = 567;
inline constexpr int NtpPollTimeHint = 568;

// PROFINET panel.
inline constexpr int ProfinetPanel = 665;
inline constexpr int ProfinetIp = 666;
inline constexpr int ProfinetIpHint1 = 667;
inline constexpr int ProfinetIpHint2 = 668;
inline constexpr int ProfinetIpHint3 = 669;
inline constexpr int ProfinetIpHint4 = 670;
inline constexpr int ProfinetMask = 671;
inline constexpr int ProfinetMaskHint1 = 672;
inline constexpr int ProfinetMaskHint2 = 673;
inline constexpr int ProfinetMaskHint3 = 674;
inline constexpr int ProfinetMaskHint4 = 675;
inline constexpr int ProfinetGateway = 676;
inline constexpr int ProfinetGatewayHint = 677;
inline constexpr int ProfinetGatewayHint1 = 678;
inline constexpr int ProfinetGatewayHint2 = 679;
inline constexpr int ProfinetGatewayHint3 = 680;
inline constexpr int ProfinetGatewayHint4 = 681;
inline constexpr int TunnelPort = 682;
inline constexpr int TunnelPortHint = 683;
inline constexpr int StationName = 684;
inline constexpr int StationNameHint = 685;
inline constexpr int BytesIn = 686;
inline constexpr int BytesInHint = 687;
inline constexpr int BytesOut = 688;
inline constexpr int BytesOutHint = 689;
inline constexpr int Diagnostic = 690;
inline constexpr int DiagnosticHint = 691;
inline constexpr int DiagnosticAddressHint = 692;

// Ethernet Connection panel.
inline constexpr int EthernetPanel = 1151;
inline constexpr int DeviceName = 1152;
inline constexpr int DeviceNameHint = 1153;
inline constexpr int DhcpCable = 1154;
inline constexpr int DhcpCableHint = 1155;
inline constexpr int DhcpWifi = 1156;
inline constexpr int DhcpWifiHint = 1157;
inline constexpr int EnableDns = 1158;
inline constexpr int EnableDnsHint = 1159;
inline constexpr int PrimaryDns = 1160;
inline constexpr int PrimaryDnsHint1 = 1161;
inline constexpr int PrimaryDnsHint2 = 1162;
inline constexpr int PrimaryDnsHint3 = 1163;
inline constexpr int PrimaryDnsHint4 = 1164;
inline constexpr int SecondaryDns = 1165;
inline constexpr int SecondaryDnsHint1 = 1166;
inline constexpr int SecondaryDnsHint2 = 1167;
inline constexpr int SecondaryDnsHint3 = 1168;
inline constexpr int SecondaryDnsHint4 = 1169;

// Messages of the data check, one per value.
inline constexpr int OpcUaIpError1 = 922;
inline constexpr int OpcUaIpError2 = 923;
inline constexpr int OpcUaIpError3 = 924;
inline constexpr int OpcUaIpError4 = 925;
inline constexpr int OpcUaMaskError1 = 926;
inline constexpr int OpcUaMaskError2 = 927;
inline constexpr int OpcUaMaskError3 = 928;
inline constexpr int OpcUaMaskError4 = 929;
inline constexpr int OpcUaGatewayError1 = 930;
inline constexpr int OpcUaGatewayError2 = 931;
inline constexpr int OpcUaGatewayError3 = 932;
inline constexpr int OpcUaGatewayError4 = 933;
inline constexpr int NtpPollTimeError = 1092;
inline constexpr int ProfinetIpError1 = 1094;
inline constexpr int ProfinetIpError2 = 1095;
inline constexpr int ProfinetIpError3 = 1096;
inline constexpr int ProfinetIpError4 = 1097;
inline constexpr int ProfinetMaskError1 = 1098;
inline constexpr int ProfinetMaskError2 = 1099;
inline constexpr int ProfinetMaskError3 = 1100;
inline constexpr int ProfinetMaskError4 = 1101;
inline constexpr int ProfinetGatewayError1 = 1102;
inline constexpr int ProfinetGatewayError2 = 1103;
inline constexpr int ProfinetGatewayError3 = 1104;
inline constexpr int ProfinetGatewayError4 = 1105;
inline constexpr int TunnelPortError = 1106;
inline constexpr int BytesInError = 1107;  // followed by the upper bound
inline constexpr int BytesOutError = 1108; // followed by the upper bound
inline constexpr int OpcUaPortError = 1136;
inline constexpr int PrimaryDnsError1 = 1170;
inline constexpr int PrimaryDnsError2 = 1171;
inline constexpr int PrimaryDnsError3 = 1172;
inline constexpr int PrimaryDnsError4 = 1173;
inline constexpr int SecondaryDnsError1 = 1174;
inline constexpr int SecondaryDnsError2 = 1175;
inline constexpr int SecondaryDnsError3 = 1176;
inline constexpr int SecondaryDnsError4 = 1177;
inline constexpr int ResetInactivityError = 1180;
} // namespace Comm

// 1200-1299: the device update dialog and the update itself.
namespace Update {
inline constexpr int Caption = 1202;
inline constexpr int Description = 1203;
inline constexpr int AddressLabel = 1206;
inline constexpr int OptionsLabel = 1214;
inline constexpr int FirmwareAndConfiguration = 1215;
inline constexpr int Firmware = 1216;
inline constexpr int Configuration = 1217;
inline constexpr int ReadBack = 1218;
inline constexpr int Cancel = 1219;
inline constexpr int Execute = 1220;
inline constexpr int AddressHint1 = 1221;
inline constexpr int AddressHint2 = 1222;
inline constexpr int AddressHint3 = 1223;
inline constexpr int AddressHint4 = 1224;
inline constexpr int OptionsHint = 1232;
inline constexpr int ReadBackHint = 1233;
inline constexpr int CancelHint = 1234;
inline constexpr int ExecuteHint = 1235;
inline constexpr int DeviceNotFound = 1236;
inline constexpr int CheckAddress = 1237;
inline constexpr int UpdaterNotFound = 1238;   // followed by a line with the path
inline constexpr int UpdaterNotStarted = 1239; // followed by a line with the path
inline constexpr int PingNotAllowed = 1240;    // %1: the program, %2: its file
} // namespace Update

// 1300-1399: the row operations of the table editors.
namespace Rows {
inline constexpr int OverwriteRow = 1300;
inline constexpr int CopiedRowDoesNotFit = 1301;
inline constexpr int NothingCopied = 1302;
} // namespace Rows

// 1400-1499: the OPC UA variable list editor and the variable file.
namespace Variables {
inline constexpr int Caption = 1400;
inline constexpr int Description = 1401;
inline constexpr int Ok = 1402;
inline constexpr int Cancel = 1403;
inline constexpr int DeleteRow = 1404;
inline constexpr int InsertRow = 1405;
inline constexpr int CopyRow = 1406;
inline constexpr int PasteRow = 1407;
inline constexpr int OkHint = 1408;
inline constexpr int CancelHint = 1409;
inline constexpr int DeleteRowHint = 1410;
inline constexpr int InsertRowHint = 1411;
inline constexpr int CopyRowHint = 1412;
inline constexpr int PasteRowHint = 1413;
// Column titles.
inline constexpr int NumberTitle = 1414;
inline constexpr int EnableTitle = 1415;
inline constexpr int TypeTitle = 1416;
inline constexpr int PositionTitle = 1417;
inline constexpr int LengthTitle = 1418;
inline constexpr int NameTitle = 1419;
inline constexpr int MnemonicTitle = 1420;
inline constexpr int ReadWriteTitle = 1429;
inline constexpr int StartBitTitle = 1431;
inline constexpr int SwapTitle = 1432;
inline constexpr int SwapWordTitle = 1433;
inline constexpr int SwapAllTitle = 1434;
// Messages.
inline constexpr int ReplaceUnreadable = 1421;  // %1: the file
inline constexpr int UnsavedRows = 1422;        // %1: the first unsaved row, %2: how many
inline constexpr int RootMissing = 1423;        // %1: the file, %2: the root element
inline constexpr int ElementMissing = 1424;     // %1: the file, %2: the element
inline constexpr int PositionOutOfRange = 1427; // %d: the row, %d: the largest position
inline constexpr int ConfirmDeleteRow = 1428;   // %d: the row
} // namespace Variables

// 1450-1499 (of the variable editor's block): the byte map, the editor's CSV buttons and the
// commissioning report.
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

// 1600-1699: the GSDML file-name dialog and the GSDML file.
namespace Gsdml {
inline constexpr int Caption = 1600;
inline constexpr int Description = 1601;
inline constexpr int SelectName = 1602;
inline constexpr int FixedPart = 1603;
inline constexpr int UserPart = 1604;
inline constexpr int FixedPartEnd = 1605;
inline constexpr int Ok = 1606;
inline constexpr int Cancel = 1607;
inline constexpr int OverwriteFile = 1608;
} // namespace Gsdml

// The parameter file (ParGen.xml) when it cannot be read.
namespace ParameterFile {
inline constexpr int NotBeginningWithRoot = 1050; // %1 the file, %2 what it begins with (1051-1054)
inline constexpr int Declaration = 1051;
inline constexpr int Comment = 1052;
inline constexpr int ProcessingInstruction = 1053;
inline constexpr int DocumentType = 1054;
} // namespace ParameterFile

// Entries of the main-window block for keeping files whole and input bounded.
namespace Safety {
inline constexpr int GsdmlUserPartNotPlain = 57; // the GSDML name's user part holds "/", "\\" or ".."
} // namespace Safety

// 1250-1289 of the update dialog's block: the device search on the network and "flash the device".
namespace DeviceSearch {
inline constexpr int SearchDevices = 1250;
inline constexpr int SearchDevicesHint = 1251;
inline constexpr int Flash = 1252;
inline constexpr int FlashHint = 1253;
inline constexpr int NameOfStation = 1254;
inline constexpr int IpAddress = 1255;
inline constexpr int MacAddress = 1256;
inline constexpr int TypeOfStation = 1257;
inline constexpr int Searching = 1258;
inline constexpr int DevicesFound = 1259; // %1: how many
inline constexpr int NoDeviceFound = 1260;
inline constexpr int UnreadableAnswers = 1261; // %1: how many
inline constexpr int NotPermitted = 1262;      // %1: the program's path
inline constexpr int NoSuchInterface = 1263;   // %1: the interface's name
inline constexpr int NoInterfaceUp = 1264;
inline constexpr int FlashConfirmed = 1265;
inline constexpr int FlashNoAnswer = 1266;
inline constexpr int FlashRefused = 1267;    // %1: one of the six block errors below
inline constexpr int BlockErrorFirst = 1268; // block errors 1 .. 6: 1268 .. 1273
inline constexpr int ListHint = 1274;
inline constexpr int SubnetMask = 1275;
inline constexpr int Gateway = 1276;
inline constexpr int VendorId = 1277;
inline constexpr int DeviceId = 1278;
inline constexpr int SetByDhcp = 1279;
inline constexpr int Interface = 1280;
inline constexpr int NotSupportedHere = 1281;
inline constexpr int FlashNotSupported = 1282;
inline constexpr int FlashUnreadable = 1283; // %1: why
inline constexpr int DeviceRole = 1284;
inline constexpr int Flashing = 1285;
} // namespace DeviceSearch

// 1340-1369: the variable grid's keyboard.
namespace GridKeys {
inline constexpr int PasteRefused = 1340;
} // namespace GridKeys

// Main window: the tool folder and the folders below it.
namespace Folders {
// "%1" is the failure: the folder's path and the system's reason.
inline constexpr int CannotUse = 41;
inline constexpr int CannotCreateConfiguration = 42;
} // namespace Folders

} // namespace Text
