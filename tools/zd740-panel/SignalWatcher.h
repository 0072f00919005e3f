#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a Qt signal delivered on the event loop, so
// that the panel can save its memory before it ends.
class SignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

    bool install();

signals:
    void stopRequested(int signalNumber);

private:
    static void onSignal(int signalNumber);
    void readSignal();

    static int writeEnd_;
    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
