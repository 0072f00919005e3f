/*
 * Creates the editor's controls, each named and sized the same way wherever a page uses it, and
 * switches a spin field between the stored radixes.
 */
#include "EditorWidgets.h"

#include "THEXSpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

THEXSpinEdit* EditorWidgets::Spin(QWidget* parent, const QString& name, std::int64_t min, std::int64_t max)
{
    auto* spin = new THEXSpinEdit(parent);
    spin->setObjectName(name);
    spin->SetRange(min, max);
    spin->setMinimumWidth(110);
    return spin;
}

QLineEdit* EditorWidgets::Line(QWidget* parent, const QString& name, int maxWidth)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    // A maxWidth of 0 or less leaves the width uncapped.
    if (maxWidth > 0)
        line->setMaximumWidth(maxWidth);
    return line;
}

QCheckBox* EditorWidgets::Check(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QComboBox* EditorWidgets::Choice(QWidget* parent, const QString& name, const QStringList& entries)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(entries);
    return combo;
}

QFormLayout* EditorWidgets::Form(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    // Fields keep their size hint instead of stretching across the page.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return form;
}

void EditorWidgets::ShowInRadix(THEXSpinEdit* spin, int radix)
{
    // Radix 1 turns on hexadecimal and radix 2 the octal style. Any other value, 0 included, shows
    // plain decimal.
    spin->Sethex(radix == 1);
    spin->Setmvalstrtype(radix == 2 ? THexSpinModel::OctalStyle : THexSpinModel::PlainStyle);
}
