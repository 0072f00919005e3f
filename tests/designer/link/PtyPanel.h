/*
 * Plays the panel for serial-link tests on the master side of a pseudo-terminal. The constructor
 * opens and unlocks the master, and a socket notifier calls readable when bytes arrive; readable
 * gathers them and hands each complete 108-byte frame to take, which records it, changes memory as
 * the command says and writes the answer back through the master. Public fields set by a test
 * change how take answers, and frames and memory show what arrived.
 */
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

// A tiny panel on the master side of a pseudo-terminal: it takes 108-byte
// frames, keeps the memory they write and answers as the panel does. The
// device under test opens slavePath() like any serial port.
class PtyPanel : public QObject
{
public:
    PtyPanel()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // If any step fails, slave_ stays empty, so ok() is false and no notifier is made.
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        slave_ = QString::fromLocal8Bit(ptsname(master_));
        // Non-blocking, so the read in readable returns at once instead of stalling the event
        // loop.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &PtyPanel::readable);
    }
    ~PtyPanel() override
    {
        notifier_.reset();
        if (master_ >= 0)
            ::close(master_);
    }

    bool ok() const { return !slave_.isEmpty(); }
    QString slavePath() const { return slave_; }

    std::vector<QByteArray> frames; // every frame received, in order
    QByteArray memory = QByteArray(0x10000, '\xFF');
    int refuseFirstWrites = 0; // answer 55 to that many write frames
    bool silent = false;
    unsigned char systemVersion = 23, pictureVersion = 4, languageCode = 1, identifier = 17;

private:
    void readable()
    {
        char buffer[512];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            // The other side closed: the master only reports errors from now on.
            notifier_->setEnabled(false);
            return;
        }
        pending_.append(buffer, n);
        // Frames may arrive split or joined; fewer than 108 leftover bytes wait in pending_ for
        // the next read.
        while (pending_.size() >= 108) {
            const QByteArray frame = pending_.left(108);
            pending_.remove(0, 108);
            take(frame);
        }
    }

    void take(const QByteArray& frame)
    {
        frames.push_back(frame);
        if (silent)
            return;
        const auto command = static_cast<unsigned char>(frame[2]);
        // The address is little-endian in bytes 3 and 4, the count in byte 5, the data from byte
        // 6: bytes 00 08 give 0x0800.
        const int address = static_cast<unsigned char>(frame[3]) | static_cast<unsigned char>(frame[4]) << 8;
        const int count = static_cast<unsigned char>(frame[5]);
        QByteArray reply = QByteArray::fromHex("A5A5");
        reply += static_cast<char>(command);
        reply += '\xAA';
        reply += QByteArray(2, '\0');
        // A refused write frame only gets code 55 and leaves memory unchanged.
        if (command == 4 && refuseFirstWrites > 0) {
            --refuseFirstWrites;
            reply[3] = '\x55';
        } else if ((command == 1 || command == 3) && count == 0) {
            // A zero count on commands 1 and 3 fills 512 bytes from the address with FF.
            memory.replace(address, 512, QByteArray(512, '\xFF'));
        } else if ((command == 2 || command == 4) && count <= 100) {
            memory.replace(address, count, frame.mid(6, count));
        } else if (command == 5 || command == 6) {
            // Commands 5 and 6 get the full 108-byte status answer, with the versions and
            // identifier at bytes 6, 7, 8 and 40.
            reply.resize(108, '\0');
            reply[6] = static_cast<char>(systemVersion);
            reply[7] = static_cast<char>(pictureVersion);
            reply[8] = static_cast<char>(languageCode);
            reply[40] = static_cast<char>(identifier);
        }
        ::write(master_, reply.constData(), reply.size());
    }

    int master_ = -1;
    QString slave_;
    QByteArray pending_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
