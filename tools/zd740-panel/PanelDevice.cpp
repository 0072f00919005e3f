/*
 * Carries out one checked frame per call of handle, which dispatches on the command byte to a
 * handler that returns the reply bytes and a note for the log. Erase and write change the shared
 * PanelMemory and record whether the system area or the picture index block was touched. prepare
 * clears those flags. End of download reads the touched areas back into the reported status and
 * then clears the flags again. Status, clock and factory data replies are built by longReply, the
 * others by shortReply.
 */
#include "PanelDevice.h"

#include "PanelSystemProgram.h"

#include <QDateTime>

namespace {

// A reply laid out like a frame: A5 A5, the command, the result byte, the
// body from byte 4 on, and the frame sum at the end.
QByteArray longReply(int command, int size, const QByteArray& body = {})
{
    QByteArray reply(size, '\0');
    reply[0] = DownloadFrame::Sync;
    reply[1] = DownloadFrame::Sync;
    reply[2] = char(command);
    // Long replies carry Ack here; refusals go out as short replies instead.
    reply[3] = char(PanelDevice::Ack);
    // The body fills at most size - 6 bytes from byte 4 on, so with size 108 up to 102 bytes fit
    // and the sum bytes at 106 and 107 are never overwritten.
    reply.replace(4, qMin(body.size(), qsizetype(size - 6)), body.left(size - 6));
    const quint16 sum = DownloadFrame::byteSum(reply, size - 2);
    reply[size - 2] = char(sum & 0xFF);
    reply[size - 1] = char(sum >> 8);
    return reply;
}

QString hex(quint16 address)
{
    return QStringLiteral("0x%1").arg(address, 4, 16, QLatin1Char('0'));
}

} // namespace

QByteArray PanelDevice::shortReply(int command, quint8 result)
{
    QByteArray reply(6, '\0');
    reply[0] = DownloadFrame::Sync;
    reply[1] = DownloadFrame::Sync;
    reply[2] = char(command);
    reply[3] = char(result);
    // Sums the four bytes before it: for command 2 done, A5 + A5 + 02 + AA = 0x1F6, sent as F6 01.
    const quint16 sum = DownloadFrame::byteSum(reply, 4);
    reply[4] = char(sum & 0xFF);
    reply[5] = char(sum >> 8);
    return reply;
}

PanelDevice::Answer PanelDevice::handle(const DownloadFrame& frame)
{
    switch (frame.command()) {
    case 1:
        return erase(PanelMemory::Area::System, frame);
    case 2:
        return write(PanelMemory::Area::System, frame);
    case 3:
        // n = 0xFF marks the prepare request that opens every conversation;
        // it erases nothing.
        return frame.count() == 0xFF ? prepare() : erase(PanelMemory::Area::Application, frame);
    case 4:
        return write(PanelMemory::Area::Application, frame);
    case 5:
        return statusReport();
    case 6:
        return endDownload();
    case 7:
        return writeFactoryData(frame);
    case 8:
        return readFactoryData();
    case 9:
        return setClock(frame);
    case 10:
        return readClock();
    default:
        // Commands outside 1 to 10 are refused and change nothing.
        return {shortReply(frame.command(), Nak), QStringLiteral("unknown command, nak")};
    }
}

PanelDevice::Answer PanelDevice::erase(PanelMemory::Area area, const DownloadFrame& frame)
{
    memory_.eraseBlock(area, frame.address());
    // Counts one block length from the frame's address, so an erase inside the index block marks
    // it as written.
    noteWrite(area, frame.address(), PanelMemory::BlockSize);
    // Clears the address bits below BlockSize, giving the block start named in the note.
    const quint16 block = frame.address() & ~(PanelMemory::BlockSize - 1);
    return {shortReply(frame.command(), Ack), QStringLiteral("erase %1, ack").arg(hex(block))};
}

PanelDevice::Answer PanelDevice::write(PanelMemory::Area area, const DownloadFrame& frame)
{
    // Refused here because data() would give an empty array for such n, and the write would then
    // be acknowledged.
    if (frame.count() > DownloadFrame::MaxData)
        return {shortReply(frame.command(), Nak), QStringLiteral("more data than a frame holds, nak")};
    if (!memory_.write(area, frame.address(), frame.data()))
        return {shortReply(frame.command(), Nak), QStringLiteral("write past the end of memory, nak")};
    noteWrite(area, frame.address(), frame.count());
    return {shortReply(frame.command(), Ack), QStringLiteral("ack")};
}

void PanelDevice::noteWrite(PanelMemory::Area area, quint16 address, int count)
{
    // Any erase or write to the system area counts, wherever it lands.
    if (area == PanelMemory::Area::System) {
        systemWritten_ = true;
        return;
    }
    // Kept as int so the end may pass 0xFFFF. A range that overlaps the index block sets the flag:
    // a write at 0xEFF0 with n 20 ends at 0xF004 and counts.
    const int end = address + count;
    if (address < PictureIndex + PanelMemory::BlockSize && end > PictureIndex)
        pictureIndexWritten_ = true;
}

PanelDevice::Answer PanelDevice::prepare()
{
    // Starts a fresh conversation, so changes from an earlier unfinished download are not read
    // back at this one's end.
    systemWritten_ = false;
    pictureIndexWritten_ = false;
    return {shortReply(3, Ack), QStringLiteral("prepare, ack")};
}

bool PanelDevice::applicationValid() const
{
    const QByteArray& app = memory_.bytes(PanelMemory::Area::Application);
    // The application counts as complete when its first two bytes at ApplicationStart read 55 AA.
    return quint8(app[ApplicationStart]) == 0x55 && quint8(app[ApplicationStart + 1]) == 0xAA;
}

PanelDevice::Answer PanelDevice::statusReport() const
{
    // Body from reply byte 4: byte 5 the application is complete, 6 system
    // version, 7 picture library version, 8 language, 9..38 the image name
    // field, 40 identifier, 41..42 the image checksum as stored.
    QByteArray body(102, '\0');
    const QByteArray& app = memory_.bytes(PanelMemory::Area::Application);
    // Body index i becomes reply byte i + 4, so body[1] is reply byte 5.
    body[1] = char(applicationValid() ? 1 : 0);
    body[2] = char(status_.systemVersion);
    body[3] = char(status_.picturesVersion);
    body[4] = char(status_.language);
    // The 30 name bytes follow the 55 AA marker and are copied as stored.
    body.replace(5, 30, app.mid(ApplicationStart + 2, 30));
    body[36] = char(status_.id);
    // The image checksum is copied from just behind the name field as is, not recomputed.
    body.replace(37, 2, app.mid(ApplicationStart + 32, 2));
    return {longReply(5, DownloadFrame::Size, body), QStringLiteral("status report")};
}

PanelDevice::Answer PanelDevice::endDownload()
{
    QString note = QStringLiteral("end of download");
    // Only areas touched since prepare or the last end of download are read back. A download that
    // wrote neither leaves the status unchanged.
    const QString adopted = adoptFromMemory(systemWritten_, pictureIndexWritten_);
    if (!adopted.isEmpty())
        note += QStringLiteral("; ") + adopted;
    systemWritten_ = false;
    pictureIndexWritten_ = false;
    // The set endOfDownload flag lets the caller save the memory and possibly finish.
    return {longReply(6, DownloadFrame::Size), note, true};
}

QString PanelDevice::adoptFromMemory(bool systemProgram, bool pictures)
{
    QStringList notes;
    if (systemProgram) {
        // When identify finds no intact program, the previous id and system version stay in the
        // status.
        if (const auto info = PanelSystemProgram::identify(memory_.bytes(PanelMemory::Area::System))) {
            status_.id = info->id;
            status_.systemVersion = info->version;
            notes << QStringLiteral("system program id %1 version %2").arg(info->id).arg(info->version);
        } else {
            notes << QStringLiteral("system area holds no intact system program");
        }
    }
    // The index block's first byte is read every time but is only adopted when pictures is set.
    const quint8 libraryVersion = quint8(memory_.bytes(PanelMemory::Area::Application)[PictureIndex]);
    // An erased index word means no library was ever written.
    if (pictures && libraryVersion != 0xFF) {
        status_.picturesVersion = libraryVersion;
        notes << QStringLiteral("picture library version %1").arg(libraryVersion);
    }
    return notes.join(QStringLiteral("; "));
}

PanelDevice::Answer PanelDevice::writeFactoryData(const DownloadFrame& frame)
{
    if (frame.count() > DownloadFrame::MaxData)
        return {shortReply(7, Nak), QStringLiteral("more data than a frame holds, nak")};
    // Clearing first means a shorter write leaves zeros behind it rather than older bytes.
    factoryData_.fill('\0');
    factoryData_.replace(0, frame.count(), frame.data());
    return {longReply(7, DownloadFrame::Size), QStringLiteral("factory data written")};
}

PanelDevice::Answer PanelDevice::readFactoryData() const
{
    // A 100-byte reply has room for 94 body bytes, so the last 6 stored factory bytes are not
    // sent.
    return {longReply(8, 100, factoryData_), QStringLiteral("factory data read")};
}

PanelDevice::Answer PanelDevice::setClock(const DownloadFrame& frame)
{
    // Data: year - 2000, month, day, hour, minute, second.
    const QByteArray given = frame.data();
    // Padded to six bytes so that at() never reads past a short frame; the size check below still
    // refuses such a frame.
    const QByteArray d = given.leftJustified(6, '\0');
    auto at = [&d](int i) {
        return int(quint8(d[i]));
    };
    // Out-of-range fields, such as month 13 or hour 24, give an invalid QDateTime and a NAK.
    const QDateTime set(QDate(2000 + at(0), at(1), at(2)), QTime(at(3), at(4), at(5)));
    if (given.size() < 6 || !set.isValid())
        return {shortReply(9, Nak), QStringLiteral("no valid date and time, nak")};
    // Only the offset to the host clock is kept. readClock adds it back, so the set time keeps
    // running.
    clockOffsetSeconds_ = QDateTime::currentDateTime().secsTo(set);
    return {shortReply(9, Ack), QStringLiteral("clock set, ack")};
}

PanelDevice::Answer PanelDevice::readClock() const
{
    const QDateTime now = QDateTime::currentDateTime().addSecs(clockOffsetSeconds_);
    // Reply bytes 6..11: year - 2000, month, day, hour, minute, second.
    QByteArray body(8, '\0');
    body[2] = char(now.date().year() - 2000);
    body[3] = char(now.date().month());
    body[4] = char(now.date().day());
    body[5] = char(now.time().hour());
    body[6] = char(now.time().minute());
    body[7] = char(now.time().second());
    return {longReply(10, DownloadFrame::Size, body), QStringLiteral("clock read")};
}
