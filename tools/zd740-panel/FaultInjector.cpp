/*
 * Applies a fault plan to the panel's replies: takeNak is asked before a frame is carried out, and
 * apply is asked afterwards on its reply. A silent or unanswered command returns before drop is
 * counted down. A flipped command byte and leading noise can both land on the same reply.
 */
#include "FaultInjector.h"

#include "DownloadFrame.h"

bool FaultInjector::takeNak()
{
    if (plan_.nak <= 0)
        return false;
    --plan_.nak;
    return true;
}

QByteArray FaultInjector::apply(int command, QByteArray reply, QString& note)
{
    if (plan_.silent || plan_.noReplyTo.contains(command)) {
        note += QStringLiteral(", not answered");
        return {};
    }
    if (plan_.drop > 0) {
        --plan_.drop;
        note += QStringLiteral(", reply dropped");
        return {};
    }
    if (plan_.wrongCommand > 0) {
        --plan_.wrongCommand;
        reply[2] = char(reply[2] ^ 0x80);
        // Keep the sum right, so that only the command byte is wrong.
        const qsizetype sumAt = reply.size() - 2;
        const quint16 sum = DownloadFrame::byteSum(reply, sumAt);
        reply[sumAt] = char(sum & 0xFF);
        reply[sumAt + 1] = char(sum >> 8);
        note += QStringLiteral(", wrong command byte");
    }
    if (plan_.garbage > 0) {
        // Noise that never looks like a reply start.
        QByteArray noise(plan_.garbage, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char(i * 0x11 + 0x01) == DownloadFrame::Sync ? char(0x5A) : char(i * 0x11 + 0x01);
        note += QStringLiteral(", %1 garbage bytes in front").arg(plan_.garbage);
        plan_.garbage = 0;
        reply.prepend(noise);
    }
    return reply;
}
