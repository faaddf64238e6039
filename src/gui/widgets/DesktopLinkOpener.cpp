/*
 * Opens each link with the desktop's default handler through QDesktopServices.
 */
#include "gui/widgets/DesktopLinkOpener.h"

#include <QDesktopServices>

void DesktopLinkOpener::openLink(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
