#include "catalogue/snippet_radio_button.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace quillo {

namespace {

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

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
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &painter, this);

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

bool SnippetRadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace quillo
