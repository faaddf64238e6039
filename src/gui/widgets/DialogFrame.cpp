/*
 * Builds the layout pieces that dialogs share: a margin-free vertical layout with the title band
 * on top, and an OK/Cancel row whose layout has no parent, so the caller must add it.
 */
#include "gui/widgets/DialogFrame.h"

#include "gui/widgets/FormStyle.h"
#include "gui/widgets/TitlePanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogFrame {

QVBoxLayout *titled(QWidget *dialog, TitlePanel *title)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    return layout;
}

OkCancel okCancel(QWidget *parent)
{
    // The stretch before the buttons pushes both to the right; neither is auto-default, and OK
    // alone is made the default.
    OkCancel buttons{new QPushButton(parent), new QPushButton(parent), new QHBoxLayout};
    buttons.ok->setObjectName(QStringLiteral("Btn_OK"));
    buttons.cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    buttons.row->addStretch();
    for (QPushButton *b : {buttons.ok, buttons.cancel}) {
        FormStyle::applyButton(b);
        b->setAutoDefault(false);
        b->setMinimumSize(90, 28);
        buttons.row->addWidget(b);
    }
    buttons.ok->setDefault(true);
    return buttons;
}

} // namespace DialogFrame
