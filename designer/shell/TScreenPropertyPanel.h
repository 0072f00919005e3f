#pragma once

#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormmatinLCDNEW;
class THEXSpinEdit;
class Tpageobj;

// The screen's property panel, shown in the main window's property area
// while no object is selected: the number (read only), the description and
// the screens the panel's up and down keys lead to. Every edit is written
// straight into the screen as an undoable step and reported to the window;
// "Change" runs the window's Set screen number command.
class TScreenPropertyPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TScreenPropertyPanel(TFormmatinLCDNEW& window, QWidget* parent = nullptr);

    // Shows screen; a null screen leaves the panel as it is.
    void LoadScreen(const Tpageobj* screen);
    int screenNo() const { return screenNo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Field
    {
        DescriptionField,
        UpField,
        DownField,
    };

    void Prepare();
    void applyTexts();
    void descriptionEdited(const QString& text);
    void linkChanged(Field field, qint64 value);
    // Runs edit on the shown screen as one step (joined with the previous
    // step of the same field while the field keeps the focus). edit answers
    // whether it changed anything.
    void write(Field field, const QString& what, const std::function<bool(Tpageobj&)>& edit);

    TFormmatinLCDNEW& window_;
    QGroupBox* group_ = nullptr;
    QLabel* numberLabel_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
    QLabel* upLabel_ = nullptr;
    QLabel* downLabel_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* description_ = nullptr;
    THEXSpinEdit* up_ = nullptr;
    THEXSpinEdit* down_ = nullptr;
    QPushButton* change_ = nullptr;

    int screenNo_ = 0;
    bool loading_ = false;
    int visit_ = 0; // counts loads and field visits: edits of one visit make one step
};
