/*
 * Draws an animated preview of a function block. Restart loads the block's picture, starts the
 * preview model over the given limits and sets the timer interval from the time base. Each timer
 * tick advances the model and repaints. showEvent starts the timer and hideEvent stops it.
 * paintEvent draws the picture and then one filled box per text line that TLogoPreviewModel gives
 * for the current value.
 */
#include "TLogo_Formsim.h"

#include "TPictureLibrary.h"

#include <QFontDatabase>
#include <QPainter>

namespace {

constexpr QPoint PictureAt{10, 5};
constexpr int TextLeft = 5;
constexpr int TextGap = 10;     // between the picture and the first line
constexpr int PictureSize = 64; // room kept when a picture is missing

} // namespace

TLogo_Formsim::TLogo_Formsim(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TLogo_Formsim"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    setFont(font);
    connect(&timer_, &QTimer::timeout, this, &TLogo_Formsim::step);
}

QImage TLogo_Formsim::blockPicture(int blockType)
{
    // The picture name is "mfblock" followed by the type number, so block type 3 asks for
    // "mfblock3".
    return TPictureLibrary::instance().Picture(QStringLiteral("mfblock%1").arg(blockType));
}

void TLogo_Formsim::Restart(int blockType, std::int64_t lower, std::int64_t upper, int timeBase,
                            const QString& unit)
{
    picture_ = blockPicture(blockType);
    timeBase_ = timeBase;
    unit_ = unit;
    model_.Start(lower, upper);
    // The interval is set before the timer may start, so an already running timer goes on at the
    // new pace.
    timer_.setInterval(TLogoPreviewModel::tickInterval(timeBase));
    updateGeometry(); // another picture may take other room
    // A hidden preview does not start here; showEvent starts it once the preview is shown.
    if (isVisible())
        timer_.start();
    update();
}

QStringList TLogo_Formsim::lines() const
{
    return TLogoPreviewModel::lines(model_.value(), timeBase_, unit_);
}

QSize TLogo_Formsim::sizeHint() const
{
    const int lineHeight = fontMetrics().height() + 4;
    // A picture smaller than 64 pixels still reserves 64: a 48-pixel-wide picture gives a width of
    // 64 + 2·10 = 84. The height also leaves room for two text lines.
    return {std::max(PictureSize, picture_.width()) + 2 * PictureAt.x(),
            PictureAt.y() + std::max(PictureSize, picture_.height()) + TextGap + 2 * lineHeight + 6};
}

void TLogo_Formsim::step()
{
    model_.Tick();
    update();
}

void TLogo_Formsim::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    timer_.start();
}

void TLogo_Formsim::hideEvent(QHideEvent* event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}

void TLogo_Formsim::paintEvent(QPaintEvent*)
{
    // A preview that cannot be drawn is left as it is; the panel still works.
    try {
        QPainter p(this);
        p.fillRect(rect(), Ground);
        int y = PictureAt.y();
        if (!picture_.isNull()) {
            p.drawImage(PictureAt, picture_);
            y += picture_.height();
        } else {
            // A missing picture still takes PictureSize, so the text starts at the same height
            // that sizeHint allows for.
            y += PictureSize;
        }
        y += TextGap;
        const QFontMetrics metrics = fontMetrics();
        for (const QString& line : lines()) {
            // Each box is 6 pixels wider and 2 pixels taller than its text, and the next line
            // starts 2 pixels below it.
            const QRect box(TextLeft, y, metrics.horizontalAdvance(line) + 6, metrics.height() + 2);
            p.fillRect(box, Box);
            p.setPen(Qt::yellow);
            p.drawText(box, Qt::AlignCenter, line);
            y += box.height() + 2;
        }
    } catch (...) {
    }
}
