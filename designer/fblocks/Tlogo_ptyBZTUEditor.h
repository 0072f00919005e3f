#pragma once

#include "TLcdBZTU.h"
#include "TLogoGraphEditor.h"
#include "TptyBZTUEditor.h"

// The bar graph's property panel on the function-block model.
class Tlogo_ptyBZTUEditor : public TLogoGraphEditor<TptyBZTUEditor, TLcdBZTU>
{
public:
    explicit Tlogo_ptyBZTUEditor(IPropertyHost& host, QWidget* parent = nullptr)
        : TLogoGraphEditor(host, parent)
    {
        setObjectName(QStringLiteral("Tlogo_ptyBZTUEditor"));
    }
};
