#include "catalogue/snippet_radio_button.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionButton>

namespace quillo {

namespace {

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// What an indicator's drawing depends on, as a key of Qt's pixmap cache.
// Every widget holds a palette of its own, so the colours are the key, not
// the palette's identity.
QString indicatorKey(const QStyleOptionButton &option, const QColor &under, qreal ratio,
                     const QStyle *style)
{
    QString key = QStringLiteral("quillo-radio-%1-%2x%3-%4-%5-%6")
                      .arg(int(option.state))
                      .arg(option.rect.width())
                      .arg(option.rect.height())
                      .arg(under.rgba(), 0, 16)
                      .arg(ratio)
                      .arg(quintptr(style), 0, 16);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        key += QLatin1Char('-')
               + QString::number(option.palette.color(QPalette::ColorRole(role)).rgba(), 16);
    }
    return key;
}

} // namespace

SnippetRadioButton::SnippetRadioButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            takeTabStop();
    });
}

void SnippetRadioButton::takeTabStop()
{
    // Qt gives its group's one Tab stop to the button that last had the
    // focus; an entry picked without it (by a program, not the keyboard or
    // the mouse) takes the stop too, so Tab lands on the selected entry.
    for (QRadioButton *sibling :
         parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        sibling->setFocusPolicy(sibling == this
                                    ? Qt::FocusPolicy(focusPolicy() | Qt::TabFocus)
                                    : Qt::FocusPolicy(sibling->focusPolicy() & ~Qt::TabFocus));
    }
}

QRect SnippetRadioButton::captionRect() const
{
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this);
    const int spacing = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    return rect().adjusted(indicator + spacing, 0, 0, 0);
}

void SnippetRadioButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);

    const int indicatorWidth =
        style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this);
    const int indicatorHeight =
        style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
    QStyleOptionButton indicator = option;
    indicator.rect = QRect(0, (height() - indicatorHeight) / 2, indicatorWidth, indicatorHeight);
    drawIndicator(painter, indicator);

    const QRect area = captionRect();
    painter.setPen(palette().color(QPalette::WindowText));
    QRect used;
    painter.drawText(area, kCaptionFlags, text(), &used);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = used.adjusted(-1, 0, 1, 0).intersected(rect());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void SnippetRadioButton::drawIndicator(QPainter &painter, const QStyleOptionButton &indicator) const
{
    // The style draws each indicator as antialiased paths, the dearest part
    // of a page's first paint after its text; most of them look alike. Drawn
    // once on the group box's own opaque background, the same pixels are
    // then copied, for every button that stands on such a background.
    const QWidget *const box = parentWidget();
    const QColor under = box ? box->palette().color(box->backgroundRole()) : QColor();
    if (!box || !box->autoFillBackground() || !under.isValid() || under.alpha() != 255) {
        style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &painter, this);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QString key = indicatorKey(indicator, under, ratio, style());
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(indicator.rect.size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(under);
        QStyleOptionButton atOrigin = indicator;
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QPainter onPixmap(&drawn);
        style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &atOrigin, &onPixmap, this);
        onPixmap.end();
        QPixmapCache::insert(key, drawn);
    }
    painter.drawPixmap(indicator.rect.topLeft(), drawn);
}

bool SnippetRadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace quillo
