#include "ui/main_window/search_popup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace quillo {

namespace {

// Over the catalogue's top right, beside the page headers, below the title bar.
constexpr int kRightMargin = 10;
constexpr int kTop = 56;
constexpr int kWidth = 400;
constexpr int kMostRowsShown = 8;
constexpr int kPadding = 4;
// 6.3 : 1 on white, where WCAG asks 4.5 : 1.
constexpr QColor kHintText(96, 96, 96);

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A match is a line with its caption and group box, and for a match in the
// code a second, quieter line with the code. Each line gets room below its
// descent, where the Song face draws its underscores.
class MatchDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // The lines as given: the item's text has its line ends made into
        // line separators.
        const QStringList lines = index.data().toString().split(QLatin1Char('\n'));
        item.text.clear();
        const QWidget *const view = option.widget;
        QStyle *const style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);

        const bool selected = option.state & QStyle::State_Selected;
        const QColor text =
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        QColor quiet = text;
        quiet.setAlphaF(0.65f);
        const QFontMetrics metrics(item.font);
        const int step = metrics.lineSpacing() + kLineGap;
        QRect line = option.rect.adjusted(kPadding, kLineGap, -kPadding, 0);
        line.setHeight(step);
        painter->save();
        painter->setFont(item.font);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            painter->setPen(i == 0 ? text : quiet);
            painter->drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                              metrics.elidedText(lines[i], Qt::ElideRight, line.width()));
            line.translate(0, step);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const auto lines = index.data().toString().count(QLatin1Char('\n')) + 1;
        const int step = QFontMetrics(item.font).lineSpacing() + kLineGap;
        return {option.rect.width(), static_cast<int>(lines) * step + kLineGap};
    }

private:
    static constexpr int kLineGap = 3;
};

} // namespace

SearchPopup::SearchPopup(QWidget *window)
    : QFrame(window)
    , m_field(new QLineEdit(this))
    , m_list(new QListWidget(this))
    , m_nothing(new QLabel(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    look.setColor(QPalette::WindowText, QColor(3, 155, 229));
    setPalette(look);

    m_field->setPlaceholderText(QStringLiteral("搜索条目：标题、分组或代码"));
    // Qt's half-transparent text gives the hint only 4 : 1 on white.
    QPalette hint = m_field->palette();
    hint.setColor(QPalette::PlaceholderText, kHintText);
    m_field->setPalette(hint);
    m_field->setClearButtonEnabled(true);
    m_field->setAccessibleName(QStringLiteral("搜索"));
    m_field->installEventFilter(this);

    // The focus stays in the field; the list follows the arrow keys there.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setAccessibleName(QStringLiteral("搜索结果"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setUniformItemSizes(false);
    m_list->setItemDelegate(new MatchDelegate(m_list));
    m_list->hide();
    QPalette grey = m_nothing->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 96, 96));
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
    m_found = m_search.find(text);
    m_list->clear();
    for (const EntryMatch &match : m_found) {
        QString shown = QStringLiteral("%1　·　%2")
                            .arg(fromUtf8(match.entry->caption),
                                 fromUtf8(catalogueGroup(match.entry->group)->caption));
        if (match.place == MatchPlace::Code)
            shown += QLatin1Char('\n') + match.line;
        m_list->addItem(shown);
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
