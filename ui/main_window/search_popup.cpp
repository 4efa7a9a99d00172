#include "ui/main_window/search_popup.h"

#include "platform/colours.h"
#include "platform/look.h"
#include "platform/plain_label.h"
#include "ui/main_window/main_window_layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(quillo::EntryMatch)

namespace quillo {

namespace {

// Over the catalogue's top right, beside the page headers, below the title bar.
constexpr int kRightMargin = 10;
constexpr int kTop = main_window::kCatalogue.top;
constexpr int kWidth = 400;
constexpr int kMostRowsShown = 8;
constexpr int kPadding = 4;

// The match a row shows.
constexpr int kMatchRole = Qt::UserRole;
// Characters kept before a mark when the head of a long line is cut off.
constexpr qsizetype kContext = 8;

// Between a row's caption and its group box.
constexpr char16_t kSeparator[] = u"　·　";

// A line of text with the characters to mark, put together from pieces.
struct MarkedLine {
    QString text;
    QList<MarkedSpan> marks;

    void append(QStringView piece, const QList<MarkedSpan> &pieceMarks = {})
    {
        for (const MarkedSpan &mark : pieceMarks)
            marks.append({text.size() + mark.at, mark.length});
        text += piece;
    }
};

// A row's first line: the entry's caption and its group box's.
MarkedLine captionLine(const EntryMatch &match)
{
    MarkedLine line;
    line.append(QString::fromUtf8(match.entry->caption), match.captionMarks);
    line.append(kSeparator);
    line.append(QString::fromUtf8(catalogueGroup(match.entry->group)->caption), match.groupMarks);
    return line;
}

// A row's note on its entry's deprecation; empty for most.
QString noteLine(const EntryMatch &match)
{
    return QString::fromStdString(deprecationNote(*match.entry));
}

QTextCharFormat markFormat()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setBackground(kSearchColours.markBackground);
    format.setForeground(kSearchColours.markText);
    return format;
}

// One unwrapped line of text with its marks; returns its natural width.
qreal layOut(QTextLayout &layout, const QString &text, const QList<MarkedSpan> &marks)
{
    QList<QTextLayout::FormatRange> ranges;
    const QTextCharFormat format = markFormat();
    for (const MarkedSpan &mark : marks)
        ranges.append({static_cast<int>(mark.at), static_cast<int>(mark.length), format});
    layout.clearLayout();
    layout.setText(text);
    layout.setFormats(ranges);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return line.naturalTextWidth();
}

// Marks moved by `shift` characters and cut to [0, size).
QList<MarkedSpan> shifted(const QList<MarkedSpan> &marks, qsizetype shift, qsizetype size)
{
    QList<MarkedSpan> out;
    for (const MarkedSpan &mark : marks) {
        const qsizetype at = std::max<qsizetype>(mark.at + shift, 0);
        const qsizetype end = std::min(mark.at + mark.length + shift, size);
        if (end > at)
            out.append({at, end - at});
    }
    return out;
}

// Draws a line into `width`, its marks bold on their background. A line too
// long loses its end, and its head too when the first mark would not show.
void drawMarked(QPainter *painter, const QFont &font, QPointF at, qreal width, QString text,
                QList<MarkedSpan> marks)
{
    const QString ellipsis = QStringLiteral("…");
    const qreal ellipsisWidth = QFontMetricsF(font).horizontalAdvance(ellipsis);
    QTextLayout layout(QString(), font);
    if (layOut(layout, text, marks) > width && !marks.isEmpty()) {
        const MarkedSpan &first = marks.first();
        const qreal firstEnd = layout.lineAt(0).cursorToX(int(first.at + first.length));
        if (firstEnd > width - 2 * ellipsisWidth && first.at > kContext) {
            const qsizetype from = first.at - kContext;
            text = ellipsis + text.mid(from);
            marks = shifted(marks, 1 - from, text.size());
            layOut(layout, text, marks);
        }
    }
    if (layout.lineAt(0).naturalTextWidth() > width) {
        const int cut = layout.lineAt(0).xToCursor(width - ellipsisWidth);
        text = text.left(cut) + ellipsis;
        marks = shifted(marks, 0, cut);
        layOut(layout, text, marks);
    }
    layout.draw(painter, at);
}

// A match is a line with its caption and group box, for a match in the code
// a second, quieter line with the code, and for a deprecated entry a last
// quiet line with what to use instead; what matched is marked. Each line
// gets room below its descent, where the Song face draws its underscores.
class MatchDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        item.text.clear();
        const QWidget *const view = option.widget;
        QStyle *const style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);

        const auto match = index.data(kMatchRole).value<EntryMatch>();
        const bool selected = option.state & QStyle::State_Selected;
        QPointF at = option.rect.topLeft() + QPointF(kPadding, kLineGap);
        const qreal width = option.rect.width() - 2 * kPadding;
        painter->save();
        const MarkedLine caption = captionLine(match);
        painter->setPen(selected ? kSearchColours.selectedText : kSearchColours.text);
        drawMarked(painter, item.font, at, width, caption.text, caption.marks);
        if (!match.line.isEmpty()) {
            at.ry() += QFontMetrics(item.font).lineSpacing() + kLineGap;
            painter->setPen(selected ? kSearchColours.selectedQuiet : kSearchColours.quiet);
            drawMarked(painter, m_codeFont, at, width, match.line, match.lineMarks);
            at.ry() += QFontMetrics(m_codeFont).lineSpacing() + kLineGap;
        } else {
            at.ry() += QFontMetrics(item.font).lineSpacing() + kLineGap;
        }
        if (const QString note = noteLine(match); !note.isEmpty()) {
            painter->setPen(selected ? kSearchColours.selectedQuiet : kSearchColours.quiet);
            drawMarked(painter, item.font, at, width, note, {});
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        int height = QFontMetrics(item.font).lineSpacing() + 2 * kLineGap;
        const auto match = index.data(kMatchRole).value<EntryMatch>();
        if (!match.line.isEmpty())
            height += QFontMetrics(m_codeFont).lineSpacing() + kLineGap;
        if (!noteLine(match).isEmpty())
            height += QFontMetrics(item.font).lineSpacing() + kLineGap;
        return {option.rect.width(), height};
    }

private:
    static constexpr int kLineGap = 3;
    // Code reads as the code box shows it: "$" is no "S".
    const QFont m_codeFont = platform::codeFont();
};

} // namespace

SearchPopup::SearchPopup(QWidget *window)
    : QFrame(window)
    , m_field(new QLineEdit(this))
    , m_list(new QListWidget(this))
    , m_nothing(new platform::PlainLabel(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, kSearchColours.background);
    look.setColor(QPalette::WindowText, platform::kBrandBlue.toColor());
    setPalette(look);

    // What is typed is mostly code: in the code box's faces.
    m_field->setFont(platform::codeFont());
    m_field->setPlaceholderText(QStringLiteral("搜索条目：标题、分组或代码"));
    QPalette field = m_field->palette();
    field.setColor(QPalette::Base, kSearchColours.background);
    field.setColor(QPalette::Text, kSearchColours.text);
    field.setColor(QPalette::PlaceholderText, kSearchColours.quiet);
    m_field->setPalette(field);
    m_field->setClearButtonEnabled(true);
    m_field->setMaxLength(int(kMostQueryLength));
    m_field->setAccessibleName(QStringLiteral("搜索"));
    m_field->installEventFilter(this);

    // The focus stays in the field; the list follows the arrow keys there.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setAccessibleName(QStringLiteral("搜索结果"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setUniformItemSizes(false);
    m_list->setItemDelegate(new MatchDelegate(m_list));
    QPalette rows = m_list->palette();
    rows.setColor(QPalette::Base, kSearchColours.background);
    rows.setColor(QPalette::Text, kSearchColours.text);
    rows.setColor(QPalette::Highlight, kSearchColours.selection);
    rows.setColor(QPalette::HighlightedText, kSearchColours.selectedText);
    m_list->setPalette(rows);
    m_list->hide();
    QPalette grey = m_nothing->palette();
    grey.setColor(QPalette::WindowText, kSearchColours.quiet);
    m_nothing->setPalette(grey);
    m_nothing->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_nothing->hide();

    auto *const layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(kPadding);
    layout->addWidget(m_field);
    layout->addWidget(m_list);
    layout->addWidget(m_nothing);

    connect(m_field, &QLineEdit::textChanged, this, &SearchPopup::filter);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pick(m_list->row(item)); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (isVisible() && now && !isAncestorOf(now))
            hide();
    });
    hide();
}

void SearchPopup::open()
{
    if (!isVisible()) {
        m_focusBefore = QApplication::focusWidget();
        fit();
        raise();
        show();
    }
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void SearchPopup::dismiss()
{
    hide();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
}

void SearchPopup::filter(const QString &text)
{
    // The length limit may have cut a pasted character in two: its first
    // half goes too, and the search runs again on what is left.
    const qsizetype cursor = m_field->cursorPosition();
    if (text.size() == kMostQueryLength && cursor > 0 && text.at(cursor - 1).isHighSurrogate()
        && (cursor == text.size() || !text.at(cursor).isLowSurrogate())) {
        m_field->backspace();
        return;
    }
    m_found = m_search.find(text);
    m_list->clear();
    for (const EntryMatch &match : m_found) {
        // The row's text is what a screen reader says of it; the delegate
        // draws the match.
        QString said = captionLine(match).text;
        if (!match.line.isEmpty())
            said += QLatin1Char('\n') + match.line;
        if (const QString note = noteLine(match); !note.isEmpty())
            said += QLatin1Char('\n') + note;
        auto *const item = new QListWidgetItem(said, m_list);
        item->setData(kMatchRole, QVariant::fromValue(match));
    }
    if (!m_found.empty())
        m_list->setCurrentRow(0);
    m_nothing->setText(QStringLiteral("没有找到与“%1”相符的条目").arg(text.trimmed()));
    fit();
}

void SearchPopup::fit()
{
    const bool searched = !m_field->text().trimmed().isEmpty();
    m_list->setVisible(searched && !m_found.empty());
    m_nothing->setVisible(searched && m_found.empty());
    if (m_list->isVisible()) {
        int height = 2 * m_list->frameWidth();
        for (int row = 0; row < m_list->count() && row < kMostRowsShown; ++row)
            height += m_list->sizeHintForRow(row);
        m_list->setFixedHeight(height);
    }
    const QWidget *const window = parentWidget();
    layout()->activate();
    const int height = layout()->sizeHint().height();
    setGeometry(window->width() - kWidth - kRightMargin, kTop, kWidth, height);
}

void SearchPopup::pick(int row)
{
    if (row < 0 || row >= static_cast<int>(m_found.size()))
        return;
    const EntryMatch match = m_found[static_cast<std::size_t>(row)];
    hide();
    Q_EMIT picked(match);
}

bool SearchPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto *const key = static_cast<QKeyEvent *>(event);
    const int count = m_list->count();
    switch (key->key()) {
    case Qt::Key_Down:
        if (count > 0)
            m_list->setCurrentRow(std::min(m_list->currentRow() + 1, count - 1));
        return true;
    case Qt::Key_Up:
        if (count > 0)
            m_list->setCurrentRow(std::max(m_list->currentRow() - 1, 0));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick(m_list->currentRow());
        return true;
    case Qt::Key_Escape:
        dismiss();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

} // namespace quillo
