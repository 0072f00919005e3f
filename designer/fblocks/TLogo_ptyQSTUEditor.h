#pragma once

#include "TLogoGraphEditor.h"
#include "Tlcdqushitu.h"
#include "TptyQSTUEditor.h"

// The trend chart's property panel on the function-block model.
class TLogo_ptyQSTUEditor : public TLogoGraphEditor<TptyQSTUEditor, Tlcdqushitu>
{
public:
    explicit TLogo_ptyQSTUEditor(IPropertyHost& host, QWidget* parent = nullptr)
        : TLogoGraphEditor(host, parent)
    {
        setObjectName(QStringLiteral("TLogo_ptyQSTUEditor"));
    }
};
