#include "TCapsLockState.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The X11 state mask bit of the lock modifier.
constexpr quint32 X11LockMask = 0x2;

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

void TCapsLockState::observe(const QKeyEvent& event)
{
    if (onX11() && event.nativeScanCode() != 0) {
        // The state is that before the event: a press of Caps Lock itself toggles it.
        bool locked = (event.nativeModifiers() & X11LockMask) != 0;
        if (event.key() == Qt::Key_CapsLock && event.type() == QEvent::KeyPress && !event.isAutoRepeat())
            locked = !locked;
        on_ = locked;
        fromEvents_ = true;
        return;
    }
    if (!fromEvents_ && event.key() == Qt::Key_CapsLock && event.type() == QEvent::KeyPress &&
        !event.isAutoRepeat())
        on_ = !on_;
}

bool TCapsLockState::on() const
{
#ifdef Q_OS_WIN
    return (GetKeyState(VK_CAPITAL) & 1) != 0;
#else
    return on_;
#endif
}
