#pragma once

#include <QWidget>
#include <functional>
#include <initializer_list>

class IPropertyHost;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TLCDBlockObj;
class THEXSpinEdit;

// The common ground of the ten object property panels, which the main window
// docks in its property area. A panel edits the first selected object of the
// host's current screen when that object has the panel's type code; it never
// holds the object, because an undo step rebuilds every object of the
// project. The main window calls, in this order, PrepareForPlc, LoadObject
// and, after the object moved on the canvas, ShowPosition.
//
// Every user change runs one of the panel's rules (its presenter) and is then
// written into the object as one undoable step; the changes of one field
// while it keeps the focus join into one step.
class TObjectPanel : public QWidget
{
    Q_OBJECT

public:
    TObjectPanel(IPropertyHost& host, int typeCode, const char* objectName, QWidget* parent);

    int typeCode() const { return typeCode_; }

    // Devroll's rules of the model: station, address types, address parts.
    virtual void PrepareForPlc(int plcCode) = 0;
    // Fills every field from the object; an object of another type is ignored.
    void LoadObject(const TLCDBlockObj& object);
    // Refreshes only X and Y after the object moved on the canvas.
    void ShowPosition(const TLCDBlockObj& object);
    // The captions of the current language.
    virtual void applyTexts() = 0;

    // The text of a language key: the file's, the key's default when the file
    // lacks it, or builtIn when there is no language file.
    static QString caption(int key, const char* builtIn);
    // Puts a spin edit on a range, its value clamped, without writing back.
    static void setSpinRange(THEXSpinEdit* spin, qint64 min, qint64 max);
    // Shows a value; a field that already reads as it (an empty field being
    // typed into reads as its minimum) keeps the user's text. A value
    // outside the field's range (an old file, a PLC change) is shown as
    // stored and marked, with the range in its tooltip.
    static void showValue(THEXSpinEdit* spin, qint64 value);
    // Whether the field shows a stored value outside its range.
    static bool isOutOfRange(const THEXSpinEdit* spin);
    // A value the user gave the field, held to the field's own range.
    static qint64 typedValue(const THEXSpinEdit* spin, qint64 typed);

protected:
    // Field numbers of the position fields for joining undo steps; the
    // panels number their own fields below them.
    static constexpr int XField = 120;
    static constexpr int YField = 121;
    static constexpr int DoubleField = 122;
    static constexpr int ReverseField = 123;
    // The property-changed code every panel sends for a moved object.
    static constexpr int PositionCode = 417;

    virtual void loadFields(const TLCDBlockObj& object) = 0;
    virtual void loadPosition(const TLCDBlockObj& object) = 0;
    // Whether the presenter holds an object's fields (nothing is written before).
    virtual bool presenterLoaded() const = 0;
    // Shows the presenter's state in the widgets.
    virtual void showFields() = 0;
    // Writes the presenter's fields into the object.
    virtual void applyTo(TLCDBlockObj& object) = 0;

    // A user change: runs rule on the presenter, shows the result, and
    // writes the object as one step named what. field tells the fields apart
    // for joining steps; code and redraw go with the property-changed message.
    void change(int field, const QString& what, const std::function<void()>& rule, int code = 0,
                bool redraw = true);
    // Connects a field to a rule: each user change runs change() with the
    // field's caption as the step's name.
    void onToggled(QAbstractButton* button, int field, std::function<void(bool)> rule, int code = 0,
                   bool redraw = true);
    void onValue(THEXSpinEdit* spin, int field, const QString& what, std::function<void(qint64)> rule,
                 int code = 0, bool redraw = true);
    void onValue(THEXSpinEdit* spin, int field, const QLabel* label, std::function<void(qint64)> rule,
                 int code = 0, bool redraw = true);
    void onIndex(QComboBox* list, int field, const QLabel* label, std::function<void(int)> rule, int code = 0,
                 bool redraw = true);
    // Writes the object without a rule (a dialog's result, a button).
    void writeObject(int field, const QString& what, int code = 0, bool redraw = true);
    // The edited object, or null when the current screen's first selected
    // object is not of the panel's type.
    TLCDBlockObj* editedObject() const;
    IPropertyHost& host() const { return host_; }
    bool loading() const { return loading_; }

    // Runs fill with the loading flag set, so the widgets' signals write nothing.
    void whileLoading(const std::function<void()>& fill);

    // Widgets with their object names.
    THEXSpinEdit* makeSpin(const char* name);
    QCheckBox* makeCheck(const char* name);
    QComboBox* makeCombo(const char* name);
    QRadioButton* makeRadio(const char* name);
    QLineEdit* makeLine(const char* name);
    QLabel* makeLabel(const char* name);
    QGroupBox* makeGroup(const char* name);
    // The "Position" group with the X (0..191) and Y (0..63) fields; the
    // panel connects them to its rules.
    QGroupBox* makePositionGroup();
    // The "Style" group with "Double" and "Reverse" (more controls may be
    // added to its column).
    QGroupBox* makeStyleGroup();
    // The panel's title: the caption of the frame around its groups.
    void setTitleKey(int key, const char* builtIn);
    // Lays the panel's groups out side by side, tops aligned, in a frame
    // that carries the panel's title.
    void layOutGroups(std::initializer_list<QWidget*> groups);
    // Groups stacked in one column of the panel (the property area is short).
    QWidget* makeColumn(std::initializer_list<QWidget*> groups);
    // The captions of the title, the position and the style group.
    void applyPositionTexts();

    THEXSpinEdit* x_ = nullptr;
    THEXSpinEdit* y_ = nullptr;
    QLabel* xLabel_ = nullptr;
    QLabel* yLabel_ = nullptr;
    QGroupBox* style_ = nullptr;
    QCheckBox* double_ = nullptr;
    QCheckBox* reverse_ = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchFocus();

    IPropertyHost& host_;
    int typeCode_;
    int titleKey_ = 0;
    const char* titleBuiltIn_ = "";
    QGroupBox* frame_ = nullptr;
    QGroupBox* positionGroup_ = nullptr;
    bool loading_ = false;
    int visit_ = 0; // counts loads and focus visits: edits of one visit join
};
