#pragma once

#include "PanelLine.h"

class QSocketNotifier;

// A pseudo-terminal: the panel holds the master side, and Designer (or a test)
// opens the slave path as its serial port. The terminal is raw, so every byte
// passes unchanged.
class PtyLine : public PanelLine
{
    Q_OBJECT

public:
    using PanelLine::PanelLine;
    ~PtyLine() override;

    bool open(QString* error) override;
    QString peerPath() const override { return slavePath_; }
    void write(const QByteArray& bytes) override;
    qint64 unsent() const override;

private:
    void readAvailable();
    void flushPending();

    int master_ = -1;
    // The panel keeps a slave descriptor of its own: without it the master
    // reports a hang-up each time the PC side closes the port, and bytes could
    // no longer be exchanged when it opens it again.
    int slaveHold_ = -1;
    QString slavePath_;
    QByteArray pending_;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
};
