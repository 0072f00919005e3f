#include "TScreenPropertyTextLimit.h"

#include "GbkCodec.h"

#include <QLineEdit>
#include <algorithm>

TScreenPropertyTextLimit::TScreenPropertyTextLimit(QLineEdit& field, int maxBytes)
    : QValidator(&field), maxBytes_(maxBytes), shownBytes_(GbkCodec::byteCount(field.text()))
{
    // The field asks before it takes an edit, and says afterwards what it
    // holds now: that is the length the next edit is measured against.
    connect(&field, &QLineEdit::textChanged, this,
            [this](const QString& text) { shownBytes_ = GbkCodec::byteCount(text); });
    field.setValidator(this);
}

QValidator::State TScreenPropertyTextLimit::validate(QString& input, int&) const
{
    const int bytes = GbkCodec::byteCount(input);
    return bytes <= std::max(maxBytes_, shownBytes_) ? Acceptable : Invalid;
}
