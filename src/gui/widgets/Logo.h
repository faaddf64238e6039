#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

// The maker's logo, drawn at the given size.
QPixmap makerLogo(int size);

// The logo as an icon, drawn at each size when first asked for; it offers the
// usual icon sizes (16 to 256): the window's and the desktop's icon.
QIcon makerLogoIcon();

// The same logo as an SVG document (the scalable desktop icon), from the same
// geometry as makerLogo.
QByteArray makerLogoSvg(int size = 256);
