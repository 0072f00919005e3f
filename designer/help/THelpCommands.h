#pragma once

#include <QObject>
#include <QString>

class QAction;
class QWidget;

// Help for the whole application: the Help > Contents command (F1) of the
// main window opens the manual's contents; F1 inside a property panel or any
// dialog opens the page of that object or dialog instead, and so do the Help
// buttons of the property panels ("pty_help"). The manual is the one of the
// current language (HelpFile), shown through libmanview.so (TManview).
class THelpCommands : public QObject
{
    Q_OBJECT

public:
    static inline const QString HelpButtonName = QStringLiteral("pty_help");

    // Connects the contents command of a main window and watches the keys of
    // every window; a child of the main window.
    static THelpCommands* Install(QWidget& mainWindow, QAction& contents);

    // Opens the page of a topic (empty: the contents) in the current language.
    static void Open(const QString& topic);

    // The contents command's caption and hint for a language.
    void ApplyTexts(int language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THelpCommands(QWidget& mainWindow, QAction& contents);
    // The page for F1 in a widget: its panel's or dialog's, the contents in a
    // window other than the main one, empty (the contents command's own F1)
    // elsewhere in the main window.
    QString topicFor(const QWidget* w) const;
    void connectHelpButton(QObject* button);

    QWidget& mainWindow_;
    QAction& contents_;
};
