/*
 * Builds the title band as a frame 69 pixels high, styled as a title band, with the software code
 * above a bold description in a tight vertical layout; the description starts with no text.
 */
#include "gui/widgets/TitlePanel.h"

#include "core/common/Product.h"
#include "gui/widgets/FormStyle.h"

#include <QLabel>
#include <QVBoxLayout>

TitlePanel::TitlePanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("P_Title"));
    setFixedHeight(69);
    setAutoFillBackground(true);
    FormStyle::titleBand(this);

    L_SW_Code = new QLabel(Product::SW_Code, this);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    styleCode(L_SW_Code);

    L_SW_Desc = new QLabel(this);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont descFont = L_SW_Desc->font();
    descFont.setBold(true);
    L_SW_Desc->setFont(descFont);
    FormStyle::styleText(L_SW_Desc, FormStyle::SoftText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 4, 16, 6);
    layout->setSpacing(0);
    layout->addWidget(L_SW_Code);
    layout->addWidget(L_SW_Desc);
}

// Static so other windows can give a label the same 32-pixel bold muted look; the label keeps its
// font family.
void TitlePanel::styleCode(QLabel *label)
{
    QFont font = label->font();
    font.setPixelSize(32);
    font.setBold(true);
    label->setFont(font);
    FormStyle::styleText(label, FormStyle::MutedText);
}
