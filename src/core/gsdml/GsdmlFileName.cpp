/*
 * Builds GSDML file names from the fixed part, the user's part and a date part, and checks that a
 * user part cannot lead out of the chosen folder.
 */
#include "core/gsdml/GsdmlFileName.h"

QString gsdmlDatePart(const QDate &date)
{
    return QStringLiteral("-%1%2%3.xml")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString formGsdmlFileName(const QString &userPart, const QString &datePart)
{
    if (userPart.trimmed().isEmpty())
        return GSDML_Fixed_Part + datePart;
    if (userPart.startsWith(u'_'))
        return GSDML_Fixed_Part + userPart + datePart;
    return GSDML_Fixed_Part + u'_' + userPart + datePart;
}

bool isPlainGsdmlUserPart(const QString &userPart)
{
    // Only the text is checked: "a..b" is refused as well, while ":" or a leading blank passes.
    return !userPart.contains(u'/') && !userPart.contains(u'\\') && !userPart.contains(QLatin1String(".."));
}
