#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The panel's end of the serial line: a pseudo-terminal or a real port.
class PanelLine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // False, with the reason, when the line cannot be opened.
    virtual bool open(QString* error) = 0;
    // The path a PC program opens to talk to the panel.
    virtual QString peerPath() const = 0;
    // Queues bytes for sending; they go out in order.
    virtual void write(const QByteArray& bytes) = 0;
    // Bytes handed to write that the PC side has not taken yet, as far as the
    // line can tell.
    virtual qint64 unsent() const = 0;

signals:
    void received(const QByteArray& bytes);
    void failed(const QString& reason);
};
