/*
 * Builds the function-block address panel used by the register and graph editors. It has a form
 * for station, block type, block number and mode, one stacked page of item buttons per parameter
 * group, a current-value list and a live preview. User edits go through run, which passes a field
 * number, a caption and a rule lambda to the owner's change callback only while showing_ is false.
 * The rules change the shared TLogoBlockPresenter. showFields writes the presenter's state into
 * the widgets, emits RangeNotice and SelectionNotice, and restarts the preview only when its input
 * has changed.
 */
#include "TLogo_ptydlg.h"

#include "Devroll.h"
#include "THEXSpinEdit.h"
#include "TLanguage.h"
#include "TLogoBlockPresenter.h"
#include "TLogo_Formsim.h"
#include "TObjectPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Table = TLogoBlockTable;

QString rangeText(const Table::Range& range)
{
    return QStringLiteral("%1 .. %2").arg(range.min).arg(range.max);
}

// The two pre-warning items of the stairwell and the multi-function switch
// carry the chosen time base in their captions.
bool prewarningItem(int type, int item)
{
    // For type 8 every item from 1 on counts, and for type 9 every item from 2 on; for example,
    // type 9 item 1 does not.
    return (type == 8 && item >= 1) || (type == 9 && item >= 2);
}

// A caption of the language file, or its "unknown name" when the file lacks it.
QString namedCaption(int key)
{
    return TLanguage::caption(key, TObjectPanel::caption(469, "unknown name"));
}

} // namespace

TLogo_ptydlg::TLogo_ptydlg(TLogoBlockPresenter& presenter, QWidget* parent, Change change)
    : QWidget(parent), presenter_(presenter), change_(std::move(change))
{
    setObjectName(QStringLiteral("TLogo_ptydlg"));
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(makeAddressGroup());
    left->addWidget(makeParameterArea());
    left->addWidget(makeValueArea());
    left->addStretch(1);
    previewGroup_ = new QGroupBox(this);
    previewGroup_->setObjectName(QStringLiteral("GroupBoxPreview"));
    preview_ = new TLogo_Formsim(previewGroup_);
    auto* previewLayout = new QVBoxLayout(previewGroup_);
    previewLayout->addWidget(preview_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(left);
    // The left column holds the address, parameter and value areas, and the preview sits to its
    // right, aligned to the top.
    row->addWidget(previewGroup_, 0, Qt::AlignTop);
    // Fields are connected before applyTexts runs. applyTexts sets showing_, so filling the type
    // list sends no rule to the owner.
    connectFields();
    applyTexts();
}

QGroupBox* TLogo_ptydlg::makeAddressGroup()
{
    address_ = new QGroupBox(this);
    address_->setObjectName(QStringLiteral("GroupBoxBlockAddress"));
    stationLabel_ = new QLabel(address_);
    typeLabel_ = new QLabel(address_);
    numberLabel_ = new QLabel(address_);
    modeLabel_ = new QLabel(address_);
    station_ = new THEXSpinEdit(address_);
    station_->setObjectName(QStringLiteral("LogoStation"));
    // Shown for reference: the station is the one of the object's own binding.
    station_->setEnabled(false);
    type_ = new QComboBox(address_);
    type_->setObjectName(QStringLiteral("LogoBlockType"));
    type_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    number_ = new THEXSpinEdit(address_);
    number_->setObjectName(QStringLiteral("LogoBlockNo"));
    // The block number spin accepts only the table's MinNumber to MaxNumber range.
    number_->SetRange(Table::MinNumber, Table::MaxNumber);
    modeRow_ = new QWidget(address_);
    auto* modes = new QHBoxLayout(modeRow_);
    modes->setContentsMargins(0, 0, 0, 0);
    for (int mode : {Table::Parameter, Table::CurrentValue}) {
        auto* button = new QRadioButton(modeRow_);
        button->setObjectName(mode == Table::Parameter ? QStringLiteral("LogoParameterMode")
                                                       : QStringLiteral("LogoValueMode"));
        // modes_ is indexed by the mode value, so Parameter and CurrentValue serve directly as
        // indices.
        modes_[std::size_t(mode)] = button;
        modes->addWidget(button);
    }
    auto* form = new QFormLayout(address_);
    form->addRow(stationLabel_, station_);
    form->addRow(typeLabel_, type_);
    form->addRow(numberLabel_, number_);
    form->addRow(modeLabel_, modeRow_);
    return address_;
}

QComboBox* TLogo_ptydlg::makeTimeBaseList(const QString& name)
{
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    // Three blank entries are made here; fillTimeBaseTexts names them by index each time
    // applyTexts runs.
    list->addItems({QString(), QString(), QString()});
    return list;
}

QWidget* TLogo_ptydlg::makeParameterArea()
{
    parameterArea_ = new QWidget(this);
    parameterArea_->setObjectName(QStringLiteral("LogoParameterArea"));
    // The stack gets no parent here; setWidget below hands it to the scroll area.
    parameterStack_ = new QStackedWidget;
    // Pages are added in group order, so the index of a page equals its group number, and
    // showParameters picks it by that number.
    for (int group = 0; group < Table::groupCount(); ++group)
        makeParameterGroup(group);
    parameterScroll_ = new QScrollArea(parameterArea_);
    parameterScroll_->setWidget(parameterStack_);
    parameterScroll_->setWidgetResizable(true);
    parameterScroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    parameterNote_ = new QLabel(parameterArea_);
    parameterNote_->setObjectName(QStringLiteral("LogoParameterNote"));
    parameterNote_->setWordWrap(true);
    auto* column = new QVBoxLayout(parameterArea_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(parameterScroll_);
    column->addWidget(parameterNote_);
    return parameterArea_;
}

void TLogo_ptydlg::makeParameterGroup(int group)
{
    GroupFields fields;
    fields.box = new QGroupBox;
    fields.box->setObjectName(QStringLiteral("LogoGroup%1").arg(group));
    auto* grid = new QGridLayout(fields.box);
    // A type of the group tells which items are times; the groups' types agree on it.
    int type = 0;
    // Takes the lowest type code whose parameter group is this group. For example, if types 3 and
    // 5 both map to group 2, type 3 decides which items are times.
    while (Table::parameterGroup(type) != group)
        ++type;
    const QStringList items = Table::groupItems(group);
    for (int item = 0; item < int(items.size()); ++item) {
        auto* button = new QRadioButton(items[item], fields.box);
        button->setObjectName(QStringLiteral("LogoItem%1_%2").arg(group).arg(item));
        auto* range = new QLabel(fields.box);
        range->setObjectName(QStringLiteral("LogoRange%1_%2").arg(group).arg(item));
        // Only shown: the value itself is set on the panel.
        range->setEnabled(false);
        range->setFrameShape(QFrame::StyledPanel);
        grid->addWidget(button, item, 0);
        grid->addWidget(range, item, 1);
        QComboBox* timeBase = nullptr;
        // Column 2 holds one of three things: a time-base list for a time item, the cycles list
        // for the cycles item, or a fixed seconds label for type 12 item 2. All other rows leave
        // it empty.
        if (Table::isTimeItem(type, item)) {
            timeBase = makeTimeBaseList(QStringLiteral("LogoTimeBase%1_%2").arg(group).arg(item));
            timeBase->setParent(fields.box);
            grid->addWidget(timeBase, item, 2);
        } else if (type == Table::CyclesType && item == Table::CyclesItem) {
            cycles_ = new QComboBox(fields.box);
            cycles_->setObjectName(QStringLiteral("LogoCycles"));
            // Cycle counts 1 to 9 are listed but left disabled, so they are shown only.
            for (int n = 1; n <= 9; ++n)
                cycles_->addItem(QString::number(n));
            cycles_->setEnabled(false);
            grid->addWidget(cycles_, item, 2);
        } else if (type == 12 && item == 2) {
            auto* unit = new QLabel(Table::timeBaseName(Table::Seconds), fields.box);
            unit->setEnabled(false);
            grid->addWidget(unit, item, 2);
        }
        // The three vectors stay parallel: each item adds one button, one range label and either a
        // time-base list or null. showParameters and connectFields index them together.
        fields.items.push_back(button);
        fields.ranges.push_back(range);
        fields.timeBases.push_back(timeBase);
    }
    // The empty column 3 and the row after the last item take the spare room, so the items stay
    // packed at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(int(items.size()), 1);
    parameterStack_->addWidget(fields.box);
    groups_.push_back(fields);
}

QGroupBox* TLogo_ptydlg::makeValueArea()
{
    valueArea_ = new QGroupBox(this);
    valueArea_->setObjectName(QStringLiteral("LogoValueArea"));
    auto* column = new QVBoxLayout(valueArea_);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        values_[i] = new QRadioButton(valueArea_);
        values_[i]->setObjectName(QStringLiteral("LogoValue%1").arg(i));
        column->addWidget(values_[i]);
    }
    valueTimeBaseLabel_ = new QLabel(valueArea_);
    valueTimeBase_ = makeTimeBaseList(QStringLiteral("LogoValueTimeBase"));
    valueTimeBase_->setParent(valueArea_);
    auto* row = new QHBoxLayout;
    row->addWidget(valueTimeBaseLabel_);
    row->addWidget(valueTimeBase_);
    row->addStretch(1);
    column->addLayout(row);
    return valueArea_;
}

void TLogo_ptydlg::run(int field, const QString& what, const std::function<void()>& rule)
{
    // Rules are dropped while the widgets are being filled by code, so showFields and applyTexts
    // cannot send their own changes back as user edits.
    if (!showing_)
        change_(field, what, rule);
}

void TLogo_ptydlg::connectFields()
{
    // The list index is the block type number, the same order in which applyTexts adds the type
    // names.
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int type) {
        run(TypeField, typeLabel_->text(), [this, type] { presenter_.SetBlockType(type); });
    });
    // Block numbers go to the rule as typed; the spin's range limits them.
    connect(number_, &THEXSpinEdit::valueChanged, this, [this](qint64 n) {
        run(NumberField, numberLabel_->text(), [this, n] { presenter_.SetBlockNumber(n); });
    });
    for (int mode : {Table::Parameter, Table::CurrentValue}) {
        QRadioButton* button = modes_[std::size_t(mode)];
        // toggled fires for the button turned off as well, so only the one turned on runs a rule.
        connect(button, &QRadioButton::toggled, this, [this, button, mode](bool on) {
            if (on)
                run(ModeField, button->text(), [this, mode] { presenter_.SetMode(mode); });
        });
    }
    const auto onItem = [this](QRadioButton* button, int item) {
        connect(button, &QRadioButton::toggled, this, [this, button, item](bool on) {
            if (on)
                run(ItemField, button->text(), [this, item] { presenter_.SetItem(item); });
        });
    };
    const auto onTimeBase = [this](QComboBox* list) {
        connect(list, &QComboBox::currentIndexChanged, this, [this](int timeBase) {
            // Every time-base list, in any group or in the value area, reports under the value
            // area's time-base caption.
            run(TimeBaseField, valueTimeBaseLabel_->text(),
                [this, timeBase] { presenter_.SetTimeBase(timeBase); });
        });
    };
    // Item buttons of all groups report only the item index. The presenter's current block type
    // tells which group the index belongs to.
    for (const GroupFields& group : groups_) {
        for (std::size_t item = 0; item < group.items.size(); ++item) {
            onItem(group.items[item], int(item));
            if (group.timeBases[item])
                onTimeBase(group.timeBases[item]);
        }
    }
    // Current-value buttons use the same ItemField and SetItem as the parameter items, numbered
    // from 0.
    for (std::size_t i = 0; i < values_.size(); ++i)
        onItem(values_[i], int(i));
    onTimeBase(valueTimeBase_);
}

void TLogo_ptydlg::fillTimeBaseTexts(QComboBox* list)
{
    for (int timeBase = 0; timeBase < Table::TimeBaseCount; ++timeBase)
        list->setItemText(timeBase, Table::timeBaseName(timeBase));
}

void TLogo_ptydlg::applyTexts()
{
    // The old flag is saved and restored rather than cleared, so a call made while showing_ is
    // already set leaves it set.
    const bool was = showing_;
    showing_ = true;
    address_->setTitle(TObjectPanel::caption(440, "Function block address"));
    stationLabel_->setText(TObjectPanel::caption(464, "Station NO."));
    typeLabel_->setText(TObjectPanel::caption(459, "Block type"));
    numberLabel_->setText(TObjectPanel::caption(460, "Block NO."));
    modeLabel_->setText(TObjectPanel::caption(466, "Shows"));
    modes_[Table::Parameter]->setText(TObjectPanel::caption(461, "Parameter"));
    modes_[Table::CurrentValue]->setText(TObjectPanel::caption(462, "Current value"));
    // Clearing and refilling the list resets its current index, so the previous index is put back
    // while showing_ keeps the rule from running.
    const int type = type_->currentIndex();
    type_->clear();
    for (int t = 0; t < Table::TypeCount; ++t)
        type_->addItem(namedCaption(Table::nameKey(t)));
    type_->setCurrentIndex(type);
    for (int group = 0; group < Table::groupCount(); ++group) {
        const QString caption = Table::groupCaption(group);
        int first = 0;
        while (Table::parameterGroup(first) != group)
            ++first;
        // A group without a caption of its own takes the name of its lowest block type.
        groups_[std::size_t(group)].box->setTitle(caption.isEmpty() ? namedCaption(Table::nameKey(first))
                                                                    : caption);
        for (QComboBox* list : groups_[std::size_t(group)].timeBases)
            if (list)
                fillTimeBaseTexts(list);
    }
    for (GroupFields& fields : groups_)
        for (QLabel* range : fields.ranges)
            range->setToolTip(TObjectPanel::caption(468, "Range"));
    parameterNote_->setText(TObjectPanel::caption(732, "Shows the range of the limits only; cannot be set"));
    valueArea_->setTitle(TObjectPanel::caption(462, "Current value"));
    valueTimeBaseLabel_->setText(TObjectPanel::caption(463, "Time base"));
    fillTimeBaseTexts(valueTimeBase_);
    previewGroup_->setTitle(TObjectPanel::caption(465, "Preview"));
    showing_ = was;
}

void TLogo_ptydlg::SetOwnerType(int kind)
{
    owner_ = kind;
    // The mode row is shown only when the owner is a register; for other owners it is hidden.
    modeLabel_->setVisible(kind == TObjectKind::Register);
    modeRow_->setVisible(kind == TObjectKind::Register);
}

void TLogo_ptydlg::showPrepared()
{
    const Devroll::StationRange stations = Devroll::GetPlcAddress(presenter_.plcCode());
    // The blocker keeps the station spin from emitting while its display and range are set.
    const QSignalBlocker quiet(station_);
    station_->Sethex(stations.hex);
    // If the station range's max is below its min, the upper bound is raised to min, so the range
    // is never inverted.
    station_->SetRange(stations.min, std::max(stations.min, stations.max));
}

QWidget* TLogo_ptydlg::parameterArea() const
{
    return parameterArea_;
}

QWidget* TLogo_ptydlg::valueArea() const
{
    return valueArea_;
}

QRadioButton* TLogo_ptydlg::parameterButton(int item) const
{
    const int group = Table::parameterGroup(presenter_.blockType());
    // Returns null when the current type has no parameter group (group below 0) or the item is
    // outside that group.
    if (group < 0 || item < 0 || item >= int(groups_[std::size_t(group)].items.size()))
        return nullptr;
    return groups_[std::size_t(group)].items[std::size_t(item)];
}

QComboBox* TLogo_ptydlg::parameterTimeBase(int item) const
{
    const int group = Table::parameterGroup(presenter_.blockType());
    if (group < 0 || item < 0 || item >= int(groups_[std::size_t(group)].items.size()))
        return nullptr;
    // Null is also the result for an item that has no time-base list.
    return groups_[std::size_t(group)].timeBases[std::size_t(item)];
}

void TLogo_ptydlg::showFields(std::int32_t station, std::int64_t lower, std::int64_t upper,
                              const QString& unit)
{
    showing_ = true;
    {
        const QSignalBlocker quiet(station_);
        station_->SetValue(station);
    }
    // An index of -1 leaves the type list empty until a block type is chosen.
    type_->setCurrentIndex(presenter_.typeChosen() ? presenter_.blockType() : -1);
    number_->SetValue(presenter_.number());
    modes_[std::size_t(presenter_.mode() == Table::Parameter ? Table::Parameter : Table::CurrentValue)]
        ->setChecked(true);
    showSelection();
    showing_ = false;
    // Both notices go out after showing_ is cleared, range first and then selection. The owner's
    // handlers then adjust their own spins and checkboxes.
    emit notice(RangeNotice);
    emit notice(SelectionNotice);

    // The preview gets type -1 when no block type is chosen, along with the owner's limits and
    // unit.
    const PreviewInput input{presenter_.typeChosen() ? presenter_.blockType() : -1, lower, upper,
                             presenter_.previewTimeBase(), unit};
    // The preview restarts only when one of its inputs changed, so repeated showFields calls do
    // not reset the running demonstration value.
    if (!(input == previewInput_)) {
        previewInput_ = input;
        preview_->Restart(input.type, lower, upper, input.timeBase, unit);
    }
}

void TLogo_ptydlg::showSelection()
{
    const bool parameters = presenter_.mode() == Table::Parameter;
    // Neither area is shown before a block type is chosen, and only the one that matches the mode
    // is shown after that.
    parameterArea_->setVisible(parameters && presenter_.typeChosen());
    valueArea_->setVisible(!parameters && presenter_.typeChosen());
    if (parameters)
        showParameters();
    else
        showValues();
}

void TLogo_ptydlg::showParameters()
{
    const int type = presenter_.blockType();
    const int group = Table::parameterGroup(type);
    // A type without a parameter group leaves the page as it was.
    if (group < 0)
        return;
    parameterStack_->setCurrentIndex(group);
    GroupFields& fields = groups_[std::size_t(group)];
    const QStringList captions = Table::groupItems(group);
    for (std::size_t item = 0; item < fields.items.size(); ++item) {
        const int k = int(item);
        const bool chosen = k == presenter_.item();
        // Radio buttons of one group exclude each other: clear them all for an item out of range.
        fields.items[item]->setAutoExclusive(false);
        fields.items[item]->setChecked(chosen);
        fields.items[item]->setAutoExclusive(true);
        // Buttons past the presenter's itemCount stay visible but are disabled.
        fields.items[item]->setEnabled(k < presenter_.itemCount());
        QString caption = captions[k];
        if (prewarningItem(type, k))
            caption += QStringLiteral(" [%1]").arg(Table::timeBaseName(chosen ? presenter_.timeBase() : 0));
        fields.items[item]->setText(caption);
        // An item that is not chosen shows its range at time base 0, and its time-base list is
        // disabled and set to 0.
        const int timeBase = chosen ? presenter_.timeBase() : 0;
        fields.ranges[item]->setText(rangeText(Table::itemRange(type, k, timeBase)));
        if (QComboBox* list = fields.timeBases[item]) {
            list->setEnabled(chosen);
            list->setCurrentIndex(timeBase);
        }
    }
    // Each selection shown resets the scroll position to the top left.
    parameterScroll_->horizontalScrollBar()->setValue(0);
    parameterScroll_->verticalScrollBar()->setValue(0);
}

void TLogo_ptydlg::showValues()
{
    const int type = presenter_.blockType();
    const int count = Table::currentValueCount(type);
    for (int i = 0; i < int(values_.size()); ++i) {
        QRadioButton* button = values_[std::size_t(i)];
        // Buttons past the type's current-value count are hidden; with a count of 2, the third
        // button is hidden.
        button->setVisible(i < count);
        if (i < count)
            button->setText(namedCaption(Table::currentValueKey(type, i)));
        button->setAutoExclusive(false);
        // With one current value the single choice is selected.
        button->setChecked(count == 1 ? i == 0 : i == presenter_.item());
        button->setAutoExclusive(true);
    }
    // The time-base row appears only for a time item. Its index is set whether the row is shown or
    // not.
    const bool time = presenter_.timeItem();
    valueTimeBaseLabel_->setVisible(time);
    valueTimeBase_->setVisible(time);
    valueTimeBase_->setCurrentIndex(presenter_.timeBase());
}
