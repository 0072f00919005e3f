#include "TLogoPanelLayout.h"

#include "TLogo_ptydlg.h"

#include <QBoxLayout>
#include <QGroupBox>

void TLogoPanelLayout::Replace(QWidget& panel, QWidget& addressGroup, TLogo_ptydlg& blocks)
{
    // Hidden explicitly, so it stays hidden when the panel is shown.
    addressGroup.hide();
    auto* frame = panel.findChild<QGroupBox*>(QStringLiteral("PTY_GROUB"));
    auto* row = frame ? qobject_cast<QBoxLayout*>(frame->layout()) : nullptr;
    if (!row)
        return;
    blocks.setParent(frame);
    row->insertWidget(0, &blocks, 0, Qt::AlignTop);
}
