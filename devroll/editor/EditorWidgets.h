#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;
class THEXSpinEdit;

// Makers of the named controls the editor's pages are built from. Every
// control carries the name the tests and the pages find it by.
class EditorWidgets
{
public:
    static THEXSpinEdit* Spin(QWidget* parent, const QString& name, std::int64_t min, std::int64_t max);
    static QLineEdit* Line(QWidget* parent, const QString& name, int maxWidth = 0);
    static QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption);
    static QComboBox* Choice(QWidget* parent, const QString& name, const QStringList& entries);
    // A form layout with the editor's spacing.
    static QFormLayout* Form(QWidget* parent);
    // Shows a field in a stored radix: 0 decimal, 1 hexadecimal, 2 octal.
    static void ShowInRadix(THEXSpinEdit* spin, int radix);
};
