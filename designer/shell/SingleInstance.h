#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalSocket;

// Tells running copies of Designer of the same user about each other. A copy
// that starts while another runs asks that one to bring its main window
// forward, and then starts all the same: two editors side by side are allowed.
//
// Every copy stays connected to the one that answers the name; when that one
// ends, a remaining copy takes the name over, so a third start still finds a
// window to bring forward.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static inline const QString BaseName = QStringLiteral("ZD740-VANTOQEM");

    // The user's name for BaseName: a socket in $XDG_RUNTIME_DIR when there
    // is one, else in the temporary folder with the user id in its name.
    static QString userServerName();

    explicit SingleInstance(const QString& serverName = userServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Looks for a running copy and, when there is one, asks it to bring its
    // window forward; otherwise answers the name from now on. True when
    // another copy was running.
    bool start();
    // Stops answering and lets go of the running copy (shutdown).
    void close();

    bool isListening() const { return server_.isListening(); }
    const QString& serverName() const { return name_; }

    // Brings forward the visible top-level window whose caption is exactly
    // caption: restored when minimised, else raised and activated. False when
    // there is none.
    static bool raiseWindow(const QString& caption);

signals:
    // Another copy started and asked for the window.
    void raiseRequested();
    // This copy answers the name now, after the one that did has ended.
    void tookOver();

private:
    bool contact(const QByteArray& request);
    void listen();
    void acceptConnections();
    void readRequests(QLocalSocket* socket);
    void takeOver();

    QString name_;
    QLocalServer server_;
    QPointer<QLocalSocket> link_; // to the copy that answers the name
    bool closing_ = false;
};
