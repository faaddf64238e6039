/*
 * Builds the fixed-size About dialog: a clickable logo on the left, a grid of product texts taken
 * from Product, and an OK button. productDetails makes the labels and the link label and hands the
 * link back through an out-parameter so that the constructor can connect its click. The logo and
 * the link both open the home page through the LinkOpener; OK accepts the dialog.
 */
#include "gui/app/TFAbout.h"

#include "core/common/LinkOpener.h"
#include "core/common/Product.h"
#include "gui/widgets/ClickableLabel.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Logo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The product lines beside the logo: heading, description, code, version, document
// code and the maker's link, which is returned in *link.
QGridLayout *productDetails(QWidget *form, ClickableLabel **link)
{
    auto *heading = new QLabel(QStringLiteral("Software Tessera "), form);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    heading->setFont(bold);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(new QLabel(Product::SW_Desc, form), 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Software Code : "), form), 2, 0);
    grid->addWidget(new QLabel(Product::SW_Code, form), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Version :"), form), 3, 0);
    grid->addWidget(new QLabel(Product::SW_Version, form), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Document Code :"), form), 4, 0);
    grid->addWidget(new QLabel(Product::Document_Code, form), 4, 1);

    *link = new ClickableLabel(Product::makerAddress(), form);
    (*link)->setObjectName(QStringLiteral("LL_Web"));
    (*link)->setCursor(Qt::PointingHandCursor);
    FormStyle::styleLink(*link, false, FormStyle::PlainLink);
    grid->addWidget(*link, 5, 0, 1, 2);
    // Only the value column takes the spare width, so the captions in column 0 keep their natural
    // size.
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

TFAbout::TFAbout(LinkOpener &links, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFAbout"));
    // No minimize or maximize button; together with setFixedSize below, the user cannot resize the
    // box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About..."));
    FormStyle::applyForm(this);

    auto *logo = new ClickableLabel(this);
    logo->setObjectName(QStringLiteral("I_Logo"));
    logo->setPixmap(makerLogo(96));
    logo->setCursor(Qt::PointingHandCursor);

    // Filled in by productDetails before the connect calls below, which need it to be non-null.
    ClickableLabel *link = nullptr;
    QGridLayout *grid = productDetails(this, &link);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    FormStyle::applyButton(ok);
    ok->setMinimumSize(80, 26);
    ok->setDefault(true);

    auto *right = new QVBoxLayout;
    right->addLayout(grid);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(ok);
    right->addLayout(okRow);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(logo, 0, Qt::AlignTop);
    layout->addSpacing(10);
    layout->addLayout(right, 1);
    // The fixed 425 by 148 size takes precedence over the size the layouts would ask for.
    setFixedSize(425, 148);

    // links is captured by reference, so the LinkOpener must outlive the dialog for as long as the
    // logo or the link can still be clicked.
    auto openHome = [&links] { links.openLink(Product::homePageUrl()); };
    connect(logo, &ClickableLabel::clicked, this, openHome);
    connect(link, &ClickableLabel::clicked, this, openHome);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
