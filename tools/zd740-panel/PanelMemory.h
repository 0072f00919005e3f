#pragma once

#include <QByteArray>
#include <QString>

// The two memories the download writes: the system program area (commands 1
// and 2) and the application memory (commands 3 and 4), 64 KiB each. Erased
// memory reads 0xFF, as the panel's flash does.
class PanelMemory
{
public:
    enum class Area
    {
        System,
        Application
    };

    static constexpr int AreaSize = 0x10000;
    static constexpr int BlockSize = 512;

    PanelMemory();

    // With flash set, a write can only clear bits, as on the panel's flash:
    // bytes written without an erase before come out as old AND new.
    void setFlashWrites(bool flash) { flash_ = flash; }

    // Erases the 512-byte block that holds address.
    void eraseBlock(Area area, quint16 address);
    // False, and nothing written, when the bytes would run past the end of the area.
    bool write(Area area, quint16 address, const QByteArray& bytes);

    const QByteArray& bytes(Area area) const { return area == Area::System ? system_ : application_; }

    // Fills the area from a file; a shorter file leaves the rest erased.
    // False, with the reason, when the file cannot be read or is larger than the area.
    bool load(Area area, const QString& path, QString* error);
    bool save(Area area, const QString& path, QString* error) const;

private:
    QByteArray& area(Area area) { return area == Area::System ? system_ : application_; }

    QByteArray system_;
    QByteArray application_;
    bool flash_ = false;
};
