#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// The line faults a test or a user asks for, applied to the panel's replies.
// Counters run down reply by reply; every injected fault is named for the log.
class FaultInjector
{
public:
    struct Plan
    {
        int nak = 0;          // refuse the next N frames (they are not carried out)
        int drop = 0;         // carry out the next N frames but lose their replies
        int wrongCommand = 0; // carry out the next N frames but garble the reply's command byte
        int garbage = 0;      // bytes of noise sent in front of the next reply
        bool silent = false;  // never answer
        QSet<int> noReplyTo;  // commands that are carried out and never answered
    };

    explicit FaultInjector(const Plan& plan) : plan_(plan) {}

    // Whether the next frame is to be refused; counts the refusal.
    bool takeNak();

    // The bytes to send for reply to command, possibly none; faults applied
    // are appended to note.
    QByteArray apply(int command, QByteArray reply, QString& note);

private:
    Plan plan_;
};
