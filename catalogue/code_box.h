// The code box TXT: plain text that wraps at the box's width, editable,
// in the code font (platform/look.h), with no limit on its length. Tab and
// Shift+Tab move the focus on and back; a tab character is pasted in. Its copy-all
// action (Ctrl+Shift+C anywhere in its window, and in its context menu) puts
// the whole text on the clipboard and says so for a moment.
#pragma once

#include <QColor>
#include <QPlainTextEdit>

class QAction;
class QMenu;

namespace quillo {

// A marker pen's yellow, behind what a search found: in the code box, where
// the selection's colour shows only with the focus, and in the search's rows.
inline constexpr QColor kFoundMark(255, 232, 115);

namespace platform {
class FlashNote;
}

class CodeBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CodeBox(QWidget *parent);

    // Replaces the whole content; the caret and scroll position stay
    // wherever the replacement leaves them. A mark goes with the old text.
    void setSnippet(const QString &text);

    // Marks `length` characters from `at` in a way that shows with or without
    // the focus, and scrolls them into the middle of the box.
    void markFound(qsizetype at, qsizetype length);

    // Enabled while the box holds text.
    QAction *copyAllAction() const { return m_copyAll; }
    // The whole text to the clipboard and the X selection, with "\n" line
    // ends, and a note near the box; nothing at all while the box is empty.
    void copyAll();

    // Qt's own menu with the copy-all action at its end; the caller owns it.
    QMenu *createContextMenu(QPoint position);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QAction *const m_copyAll;
    platform::FlashNote *const m_copiedNote;
};

} // namespace quillo
