#pragma once

class QKeyEvent;

// Whether Caps Lock is on, for the key-state panel of the status bar. Qt
// does not tell; the key events do: on X11 each event carries the lock
// state of the keyboard, elsewhere the Caps Lock key itself toggles it.
class TCapsLockState
{
public:
    // Learns from every key event the application sees.
    void observe(const QKeyEvent& event);
    bool on() const;

private:
    bool on_ = false;
    bool fromEvents_ = false; // the events carry the state: no guessing from presses
};
