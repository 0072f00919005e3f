/*
 * Wires context help into the application: the contents action opens the manual's index, and an
 * application-wide event filter handles F1 and the Help buttons. Every Show event is checked for a
 * button carrying the help name, and such a button is connected once to open the topic of its
 * nearest known panel. F1 is claimed during ShortcutOverride so the contents shortcut does not
 * fire, then answered on the KeyPress. When topicFor gives an empty string, both events pass on
 * and the action's own F1 opens the contents.
 */
#include "THelpCommands.h"

#include "HelpFile.h"
#include "HelpTexts.h"
#include "HelpTopics.h"
#include "TLanguage.h"
#include "TManview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace {

// Set on a Help button once it is connected.
constexpr const char* ConnectedProperty = "zd740HelpConnected";

bool IsHelpKey(const QEvent* event)
{
    // The static_cast holds only because the filter calls this for ShortcutOverride and KeyPress,
    // which both carry key events.
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad flag is masked off; any other modifier, such as Shift+F1, makes the key not count
    // as help.
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

THelpCommands* THelpCommands::Install(QWidget& mainWindow, QAction& contents)
{
    // Ownership goes to mainWindow through the QObject parent, so the caller must not delete the
    // returned object.
    return new THelpCommands(mainWindow, contents);
}

THelpCommands::THelpCommands(QWidget& mainWindow, QAction& contents)
    : QObject(&mainWindow), mainWindow_(mainWindow), contents_(contents)
{
    setObjectName(QStringLiteral("HelpCommands"));
    connect(&contents_, &QAction::triggered, this, [] { Open(QString()); });
    ApplyTexts(TLanguage::number());
    // The filter on the application sees the events of every object, which is how Help buttons in
    // any dialog are found.
    qApp->installEventFilter(this);
}

void THelpCommands::Open(const QString& topic)
{
    TManview::Show(HelpFile::Page(TLanguage::number(), topic));
}

void THelpCommands::ApplyTexts(int language)
{
    contents_.setText(HelpTexts::ContentsCaption(language));
    const QString hint = HelpTexts::ContentsHint(language);
    // With no bar, indexOf gives -1, so left(-1) and mid(0) both return the whole hint.
    const int bar = hint.indexOf(u'|');
    contents_.setToolTip(hint.left(bar));
    contents_.setStatusTip(hint.mid(bar + 1));
}

QString THelpCommands::topicFor(const QWidget* w) const
{
    const QString topic = HelpTopics::ForWidget(w);
    // An empty topic inside the main window stays empty so its F1 reaches the contents shortcut; w
    // must be non-null here.
    if (!topic.isEmpty() || w->window() == &mainWindow_)
        return topic;
    return HelpFile::ContentsTopic;
}

void THelpCommands::connectHelpButton(QObject* object)
{
    auto* button = qobject_cast<QAbstractButton*>(object);
    // Show fires on every showing, so the property stops a button from being connected again each
    // time its dialog reopens.
    if (!button || button->objectName() != HelpButtonName || button->property(ConnectedProperty).toBool())
        return;
    button->setProperty(ConnectedProperty, true);
    connect(button, &QAbstractButton::clicked, this, [this, button] { Open(topicFor(button)); });
}

bool THelpCommands::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        connectHelpButton(watched);
        break;
    // F1 in a panel or dialog: taken from the contents command's shortcut
    // (the override), then answered when the key arrives.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !IsHelpKey(event))
            break;
        const QString topic = topicFor(w);
        if (topic.isEmpty())
            break;
        // Accepting the ShortcutOverride keeps the contents shortcut from taking F1, and the same
        // F1 then arrives as a KeyPress, which opens the page.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            Open(topic);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
