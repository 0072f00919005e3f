#pragma once

#include <QStatusBar>
#include <array>

class QLabel;
class QProgressBar;

// The main window's status bar: five panels (hints and short results, the
// PLC model, the mouse position, the object counts, the key states), the
// language name at the right end and a progress bar over the first panel.
class TMainStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int PanelCount = 5;

    explicit TMainStatusBar(QWidget* parent = nullptr);

    // Plain text; panel 0 loses the warning colour.
    void setPanelText(int panel, const QString& text);
    // Panel 0 in red: the overlap warning and error texts, nothing else.
    void showWarning(const QString& text);
    bool warningShown() const { return warning_; }
    QString panelText(int panel) const;
    void setLanguageName(const QString& name);
    QString languageName() const;

    // The progress message: 0 starts (maximum value) and shows the bar, 1
    // sets the position, 2 adds to it, 3 hides the bar; others do nothing.
    void progress(int value, int action);
    QProgressBar* progressBar() const { return progress_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeProgressBar();

    std::array<QLabel*, PanelCount> panels_{};
    QLabel* language_ = nullptr;
    QProgressBar* progress_ = nullptr;
    bool warning_ = false;
};
