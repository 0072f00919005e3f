#pragma once

#include <QValidator>

class QLineEdit;

// Keeps a screen description within the bytes the file and the panel tools
// allow (a Chinese character takes two). A longer text that was loaded from
// a file stays as it is and may be shortened, but never lengthened.
class TScreenPropertyTextLimit : public QValidator
{
    Q_OBJECT

public:
    static constexpr int DescriptionBytes = 32;

    // Installs itself on field.
    TScreenPropertyTextLimit(QLineEdit& field, int maxBytes = DescriptionBytes);

    State validate(QString& input, int& pos) const override;

private:
    int maxBytes_;
    int shownBytes_ = 0; // bytes of the text the field held before the edit
};
