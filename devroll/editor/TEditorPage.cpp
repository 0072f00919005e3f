/*
 * Gives every page its object name and title, the shared change button that raises
 * changeRequested, and the GBK check over several fields.
 */
#include "TEditorPage.h"

#include "EditorChecks.h"

#include <QBoxLayout>
#include <QPushButton>

TEditorPage::TEditorPage(const QString& name, const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    setObjectName(name);
}

void TEditorPage::AddChangeButton(QBoxLayout* layout)
{
    auto* button = new QPushButton(QStringLiteral("更改"), this);
    button->setObjectName(QStringLiteral("ButtonChange"));
    button->setMinimumWidth(90);
    connect(button, &QPushButton::clicked, this, &TEditorPage::changeRequested);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    // The stretch above pushes the button row to the page's foot, and the stretch before the
    // button pushes it to the right.
    layout->addStretch();
    layout->addLayout(row);
}

QString TEditorPage::GbkRefusal(const std::vector<std::pair<QString, QString>>& fields)
{
    for (const auto& [field, text] : fields)
        if (const QString why = EditorChecks::GbkRefusal(field, text); !why.isEmpty())
            return why;
    return {};
}
