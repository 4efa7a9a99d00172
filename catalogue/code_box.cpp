/*
 * Sets up the editable code box and its copy-all action. The action is enabled only while the
 * document holds text, kept in step by textChanged, and copyAll() itself does nothing on an empty
 * document. Search hits are shown with an extra selection, because the inactive palette hides the
 * ordinary selection without the focus.
 */
#include "catalogue/code_box.h"

#include "platform/flash_note.h"
#include "platform/look.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

#include <memory>

namespace quillo {

namespace {

constexpr qreal kTabStopPixels = 48; // half an inch, as rich edit boxes keep them
// The note stays for 1.5 seconds, inset 4 pixels down and left from the text area's top-right
// corner.
constexpr std::chrono::milliseconds kCopiedNoteShown{1500};
constexpr int kCopiedNoteInset = 4;

} // namespace

CodeBox::CodeBox(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_copyAll(new QAction(QStringLiteral("复制全部代码"), this))
    , m_copiedNote(new platform::FlashNote(this))
{
    setFont(platform::font(platform::Font::Code));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaks at word boundaries where it can, else anywhere, so a long unbroken token still wraps
    // and no horizontal scroll bar is needed.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setTabStopDistance(kTabStopPixels);
    // Tab and Shift+Tab move on, as everywhere else in the window; a tab
    // character comes in by pasting.
    setTabChangesFocus(true);

    // The selection shows only while the box has the focus.
    QPalette look = palette();
    // Highlight colours equal to the base and text colours make the unfocused selection invisible;
    // markFound() uses an extra selection, which this palette does not touch.
    look.setColor(QPalette::Inactive, QPalette::Highlight,
                  look.color(QPalette::Inactive, QPalette::Base));
    look.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  look.color(QPalette::Inactive, QPalette::Text));
    setPalette(look);

    // A window shortcut: it works wherever the focus is in the window.
    m_copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_copyAll->setShortcutContext(Qt::WindowShortcut);
    m_copyAll->setEnabled(false);
    addAction(m_copyAll);
    connect(m_copyAll, &QAction::triggered, this, &CodeBox::copyAll);
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { m_copyAll->setEnabled(!document()->isEmpty()); });
}

void CodeBox::setSnippet(const QString &text)
{
    // Cleared before the text changes so no mark from the old snippet lingers on the new one.
    setExtraSelections({});
    setPlainText(text);
}

void CodeBox::markFound(qsizetype at, qsizetype length)
{
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document());
    mark.cursor.setPosition(static_cast<int>(at));
    // The anchor is at `at` and the position at the end, so at 10 with length 4 marks characters
    // 10 to 13.
    mark.cursor.setPosition(static_cast<int>(at + length), QTextCursor::KeepAnchor);
    mark.format.setBackground(kFoundMark);
    setExtraSelections({mark});
    QTextCursor caret(document());
    caret.setPosition(static_cast<int>(at));
    // The caret goes to the mark's start with no selection of its own, and centerCursor() scrolls
    // that line to the middle of the box.
    setTextCursor(caret);
    centerCursor();
}

void CodeBox::copyAll()
{
    if (document()->isEmpty())
        return;
    const QString text = toPlainText();
    QClipboard *const clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // Middle-click pastes the X selection; it should give the same code.
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
    const QRect textArea = viewport()->geometry();
    m_copiedNote->flash(QStringLiteral("已复制全部代码"),
                        textArea.topRight() + QPoint(-kCopiedNoteInset, kCopiedNoteInset),
                        kCopiedNoteShown);
}

QMenu *CodeBox::createContextMenu(QPoint position)
{
    QMenu *const menu = createStandardContextMenu(position);
    menu->addSeparator();
    menu->addAction(m_copyAll);
    return menu;
}

void CodeBox::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu is created anew for each event and deleted once exec() returns.
    const std::unique_ptr<QMenu> menu(createContextMenu(event->pos()));
    menu->exec(event->globalPos());
}

} // namespace quillo
