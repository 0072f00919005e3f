#pragma once

class QWidget;
class TLogo_ptydlg;

// Puts the function-block panel in place of a standard property panel's
// address group: the group is hidden and the block panel goes to the top
// left of the panel's frame, the panel's own groups to its right.
class TLogoPanelLayout
{
public:
    static void Replace(QWidget& panel, QWidget& addressGroup, TLogo_ptydlg& blocks);
};
