#pragma once

#include "core/common/Result.h"

#include <QString>

// The remembered values of the settings file Tessera.xml beside the executable.
// The file's elements: lastproj/projectname holds Conf_Name, lastipadd/ipaddress
// Last_IP_Address, lastlang/language Language_Name, and lastinternet the four
// flags under their own names.
struct ToolSettings
{
    QString Conf_Name; // the remembered configuration name
    QString Last_IP_Address = QStringLiteral("192.168.2.205");
    QString Language_Name = QStringLiteral("English");
    bool enable_internet = false;
    bool enable_update = false;
    bool enable_jump_field_tables = false;
    bool Double_Click_Auto_Size = false;
};

// Reads the settings file. A missing file, a file that is not well-formed XML and
// every missing value give the defaults; nothing is reported.
ToolSettings readToolSettings(const QString &path);

// The settings file's content: root Conf_Settings and its four groups, no
// declaration, no whitespace, UTF-8.
QByteArray toolSettingsXml(const ToolSettings &settings);

// Writes the settings file (aside, then replaced); a failure names the file and the reason.
Result<void> writeToolSettings(const QString &path, const ToolSettings &settings);
