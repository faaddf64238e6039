#pragma once

#include "cli/Cli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Prints one JSON document (indented, UTF-8) and a line end on standard output.
inline void printJson(Cli &cli, const QJsonObject &object)
{
    cli.out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}
