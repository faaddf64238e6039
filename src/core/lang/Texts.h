#pragma once

// Names for the entries of the language table that the code uses. The numbers are
// fixed: language files address entries by number, so an entry never moves. The
// table is divided into blocks of 100, one per form or topic; each block has its
// own namespace here, in the order of the table. A new text takes a free entry of
// its form's block and gets its name here before any code uses it.
//
//     state.tr(Text::NewProject::NameNotValid)
namespace Text {

// Device search on the network and "flash the device" in the update dialog.
namespace DeviceSearch {
constexpr int SearchDevices = 1250;
constexpr int SearchDevicesHint = 1251;
constexpr int Flash = 1252;
constexpr int FlashHint = 1253;
constexpr int NameOfStation = 1254;
constexpr int IpAddress = 1255;
constexpr int MacAddress = 1256;
constexpr int TypeOfStation = 1257;
constexpr int Searching = 1258;
constexpr int DevicesFound = 1259; // %1: how many
constexpr int NoDeviceFound = 1260;
constexpr int UnreadableAnswers = 1261; // %1: how many
constexpr int NotPermitted = 1262;      // %1: the program's path
constexpr int NoSuchInterface = 1263;   // %1: the interface's name
constexpr int NoInterfaceUp = 1264;
constexpr int FlashConfirmed = 1265;
constexpr int FlashNoAnswer = 1266;
constexpr int FlashRefused = 1267;    // %1: one of the six block errors below
constexpr int BlockErrorFirst = 1268; // block errors 1 .. 6: 1268 .. 1273
constexpr int ListHint = 1274;
constexpr int SubnetMask = 1275;
constexpr int Gateway = 1276;
constexpr int VendorId = 1277;
constexpr int DeviceId = 1278;
constexpr int SetByDhcp = 1279;
constexpr int Interface = 1280;
constexpr int NotSupportedHere = 1281;
constexpr int FlashNotSupported = 1282;
constexpr int FlashUnreadable = 1283; // %1: why
constexpr int DeviceRole = 1284;
constexpr int Flashing = 1285;
} // namespace DeviceSearch

} // namespace Text
